#pragma once
// The main window's model: the one Configuration, the language, the region,
// the view mode, the price-column options, the configuration file and the
// desktop settings. The window shows these fields and forwards its events.

#include "calculator/configuration.h"

#include <string>
#include <string_view>

namespace okv {

class DialogPort;

enum class Region { Europe, MEA, Aus, Brgd, NZ };
inline constexpr int RegionCount = 5;
// The value stored in OKV.INI ("Europe", "MEA", "Oz", "Brgd", "NZ").
std::string_view regionSettingsValue(Region r);
// Short names used by okvcalc: europe, mea, marlow, brigand, nz.
std::string_view regionCliName(Region r);
std::optional<Region> regionByCliName(std::string_view name);

class ResourceCalculator {
public:
    static constexpr const char* SettingsFile = "OKV.INI";
    static constexpr const char* ApplicationTitle = "OKV 3.0 Resource Calculator";

    // Applies the start values (the initial window state).
    explicit ResourceCalculator(DialogPort& dialogs);
    ResourceCalculator(const ResourceCalculator&) = delete;
    ResourceCalculator& operator=(const ResourceCalculator&) = delete;

    Configuration config;

    // Menu check marks.
    bool Eng_Lang = true, Fren_Lang = false;
    bool Europe = true, MEA = false, Aus = false, Brgd = false, NZ = false;
    bool Basic_Item = true, Adv_Item = false;
    bool Price_List = false, Disc_Pric_List = false;
    bool AdvancedView = false;

    // Shown only in the region Middle East, CIS, Africa: Analog_Trunks with
    // its label, and the Cask8 count with its label.
    bool analogVisible = false;

    // Window position, handed in by the window and read back by it.
    int Top = 10, Left = 10;

    Language language() const { return Eng_Lang ? Language::English : Language::French; }
    Region region() const;

    // Start over.
    void Restart_BtnClick() { config.Restart_BtnClick(); }

    // Language.
    void Eng_LangClick();
    void Fren_LangClick();

    // Region: each clears the configuration.
    void EuropeClick() { selectRegion(Region::Europe); }
    void MEAClick() { selectRegion(Region::MEA); }
    void AusClick() { selectRegion(Region::Aus); }
    void BrgdClick() { selectRegion(Region::Brgd); }
    void NZClick() { selectRegion(Region::NZ); }
    void selectRegion(Region r);

    // View mode and price options.
    void Change_ViewClick();
    void Basic_ItemClick();
    void Adv_ItemClick();
    void Price_ListClick() { Price_List = !Price_List; }
    void Disc_Pric_ListClick() { Disc_Pric_List = !Disc_Pric_List; }

    // The Desktop section of OKV.INI: read once at creation, written at close.
    // Writing raises okv::Error when the file cannot be written.
    void loadSettings();
    void storeSettings();

    // Configuration files (*.okv). Writing raises okv::Error on failure.
    void WriteConfigFile(const std::string& path);
    void ReadConfigFile(const std::string& path);

private:
    DialogPort& dialogs_;
};

} // namespace okv
