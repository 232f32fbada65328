/*
 * Holds the application-wide state and turns menu clicks into changes to it: language, region and
 * view. Region changes restart the configuration and language changes recalculate its utilisation.
 * loadSettings and storeSettings carry the view, window position, region, language and price
 * options between this state and the Desktop section of OKV.INI, and configuration files pass
 * straight to config_file's functions.
 */
#include "state/resource_calculator.h"

#include "platform/dialog_port.h"
#include "state/config_file.h"
#include "state/desktop_settings.h"

#include <array>

namespace okv {

namespace {

// Both tables follow the Region enum's order, so a region's index is its position here; Aus is
// stored as "Oz" and named "marlow" on the command line.
constexpr std::array<std::string_view, RegionCount> settingsValues = {"Europe", "MEA", "Oz", "Brgd", "NZ"};
constexpr std::array<std::string_view, RegionCount> cliNames = {"europe", "mea", "marlow", "brigand", "nz"};

constexpr const char* FirstRunMessage =
    "No saved settings found. Please use the Tools menu to select your region.\r\r"
    "Pas de paramètres par défaut. Utilisez SVP le menu outils pour sélectionner la région.";

std::optional<Region> findRegion(const std::array<std::string_view, RegionCount>& names, std::string_view name)
{
    // Exact, case-sensitive match; an unknown name gives nullopt.
    for (int i = 0; i < RegionCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name)
            return static_cast<Region>(i);
    return std::nullopt;
}

} // namespace

std::string_view regionSettingsValue(Region r) { return settingsValues[static_cast<std::size_t>(r)]; }
std::optional<Region> regionBySettingsValue(std::string_view value) { return findRegion(settingsValues, value); }
std::string_view regionCliName(Region r) { return cliNames[static_cast<std::size_t>(r)]; }
std::optional<Region> regionByCliName(std::string_view name) { return findRegion(cliNames, name); }

ResourceCalculator::ResourceCalculator(DialogPort& dialogs) : config(dialogs, language_), dialogs_(dialogs) {}

void ResourceCalculator::selectLanguage(Language l)
{
    language_ = l;
    config.RecalcUtilisation();
}

void ResourceCalculator::selectRegion(Region r)
{
    region_ = r;
    config.Restart_BtnClick();
}

void ResourceCalculator::Change_ViewClick()
{
    view_ = view_ == View::Basic ? View::Advanced : View::Basic;
}

void ResourceCalculator::loadSettings()
{
    const DesktopSettings s = readDesktopSettings(SettingsFile);
    view_ = s.advancedView ? View::Advanced : View::Basic;
    Top = s.top;
    Left = s.left;
    if (const auto r = regionBySettingsValue(s.region)) {
        selectRegion(*r);
    } else {
        // A region value not in the table, including the default "None", shows the first-run
        // message and falls back to Europe.
        dialogs_.information(FirstRunMessage);
        EuropeClick();
    }
    // Only "French" changes the language; any other value keeps the current one.
    if (s.language == "French")
        Fren_LangClick();
    Price_List = s.showPrice;
    Disc_Pric_List = s.showDiscountPrice;
}

void ResourceCalculator::storeSettings()
{
    DesktopSettings s;
    s.advancedView = AdvancedView();
    s.top = Top;
    s.left = Left;
    s.region = regionSettingsValue(region_);
    s.language = Eng_Lang() ? "English" : "French";
    s.showPrice = Price_List;
    s.showDiscountPrice = Disc_Pric_List;
    writeDesktopSettings(s, SettingsFile);
}

void ResourceCalculator::WriteConfigFile(const std::string& path) { writeConfigFile(config, path); }

void ResourceCalculator::ReadConfigFile(const std::string& path) { readConfigFile(config, path); }

} // namespace okv
