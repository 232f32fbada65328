#pragma once
// The application state every window and okvcalc read: the one
// Configuration, the language, the region, the view, the price-column
// options, and the window position kept in the desktop settings. The menus'
// check marks are derived from these values, never stored beside them.

#include "calculator/configuration.h"

#include <optional>
#include <string>
#include <string_view>

namespace okv {

class DialogPort;

enum class Region { Europe, MEA, Aus, Brgd, NZ };
inline constexpr int RegionCount = 5;
// The value stored in OKV.INI ("Europe", "MEA", "Oz", "Brgd", "NZ").
std::string_view regionSettingsValue(Region r);
std::optional<Region> regionBySettingsValue(std::string_view value);
// Short names used by okvcalc: europe, mea, marlow, brigand, nz.
std::string_view regionCliName(Region r);
std::optional<Region> regionByCliName(std::string_view name);

enum class View { Basic, Advanced };

class ResourceCalculator {
    // Declared first: the configuration reads it from its construction on.
    Language language_ = Language::English;
    Region region_ = Region::Europe;
    View view_ = View::Basic;

public:
    static constexpr const char* SettingsFile = "OKV.INI";
    static constexpr const char* ApplicationTitle = "OKV 3.0 Resource Calculator";
    // The name of every print job (the summary, the parts list).
    static constexpr Text PrintJobTitle{"OKV 3.0 Resource Calculator", "Règles d'ingénierie OKV 3.0"};

    // Applies the start values (the initial window state).
    explicit ResourceCalculator(DialogPort& dialogs);
    ResourceCalculator(const ResourceCalculator&) = delete;
    ResourceCalculator& operator=(const ResourceCalculator&) = delete;

    Configuration config;

    Language language() const { return language_; }
    Region region() const { return region_; }
    View view() const { return view_; }

    // The menus' check marks.
    bool Eng_Lang() const { return language_ == Language::English; }
    bool Fren_Lang() const { return language_ == Language::French; }
    bool regionChecked(Region r) const { return region_ == r; }
    bool Basic_Item() const { return view_ == View::Basic; }
    bool Adv_Item() const { return view_ == View::Advanced; }
    bool AdvancedView() const { return view_ == View::Advanced; }
    // Analog_Trunks with its label, and the Cask8 count with its label, are
    // shown only in the region Middle East, CIS, Africa.
    bool analogVisible() const { return region_ == Region::MEA; }

    // The price-column options of the parts list (two independent check marks).
    bool Price_List = false, Disc_Pric_List = false;

    // Window position, handed in by the window and read back by it.
    int Top = 10, Left = 10;

    // Start over.
    void Restart_BtnClick() { config.Restart_BtnClick(); }

    // Language.
    void Eng_LangClick() { selectLanguage(Language::English); }
    void Fren_LangClick() { selectLanguage(Language::French); }
    void selectLanguage(Language l);

    // Region: each clears the configuration.
    void EuropeClick() { selectRegion(Region::Europe); }
    void MEAClick() { selectRegion(Region::MEA); }
    void AusClick() { selectRegion(Region::Aus); }
    void BrgdClick() { selectRegion(Region::Brgd); }
    void NZClick() { selectRegion(Region::NZ); }
    void selectRegion(Region r);

    // View mode and price options.
    void Change_ViewClick();
    void Basic_ItemClick() { view_ = View::Basic; }
    void Adv_ItemClick() { view_ = View::Advanced; }
    void Price_ListClick() { Price_List = !Price_List; }
    void Disc_Pric_ListClick() { Disc_Pric_List = !Disc_Pric_List; }

    // The Desktop section of OKV.INI: read once at creation, written at close
    // in one rewrite. Writing raises okv::Error when the file cannot be written.
    void loadSettings();
    void storeSettings();

    // Configuration files (*.okv). Writing is one atomic rewrite and raises
    // okv::Error on failure; reading raises okv::Error for a file that cannot
    // be read, before anything changes (a missing file reads as empty).
    void WriteConfigFile(const std::string& path);
    void ReadConfigFile(const std::string& path);

private:
    DialogPort& dialogs_;
};

} // namespace okv
