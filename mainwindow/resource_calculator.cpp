/*
 * Implements the main window's model: language and region switches, the view toggle, the Desktop
 * section of OKV.INI, and configuration files. The region flags are always set together by
 * selectRegion, which also restarts the configuration, and region() reads them back. loadSettings
 * goes through the same click methods the menus call, so flags and configuration end as they would
 * after those clicks. Configuration files are written in configKeys order and read back in
 * loadOrder, one input at a time through the configuration's enter, exit and select calls.
 */
#include "mainwindow/resource_calculator.h"

#include "platform/dialog_port.h"
#include "platform/ini_file.h"

#include <array>
#include <filesystem>

namespace okv {

namespace {

// A configuration file is named by a path: a name without a folder is in the
// current folder, not in the settings folder of bare INI names.
std::string configPath(const std::string& path)
{
    // When absolute() fails, the path is used as given instead of raising.
    std::error_code ec;
    auto abs = std::filesystem::absolute(path, ec);
    return ec ? path : abs.string();
}

// Both arrays are indexed by the value of Region, so their order must follow the enum: Europe,
// MEA, Aus, Brgd, NZ.
constexpr std::array<std::string_view, RegionCount> settingsValues = {"Europe", "MEA", "Oz", "Brgd", "NZ"};
constexpr std::array<std::string_view, RegionCount> cliNames = {"europe", "mea", "marlow", "brigand", "nz"};

constexpr const char* ConfigSection = "Configuration";
constexpr const char* DesktopSection = "Desktop";

// The keys of a configuration file, in the order they are written.
struct ConfigKey {
    const char* key;
    Input input;
    int defaultIndex; // for drop-downs
};
// defaultIndex is used only when a drop-down key is missing from the file; a missing edit input
// reads as the text "0".
constexpr ConfigKey configKeys[] = {
    {"Digital Sets", Input::Dig_Sets, 0},  {"IP Sets", Input::IP_Sets, 0},
    {"DECT Sets", Input::DECT_Sets, 0},    {"PRI Loops", Input::PRI_Loops, 0},
    {"BRI Loops", Input::BRI_Loops, 0},    {"IP Trunks", Input::IP_Trunks, 0},
    {"Analog Loops", Input::Analog_Trunks, 0}, {"FEM ports", Input::FEM_Combo, 0},
    {"VM Chans", Input::VM_Chans, 0},      {"ACD Chans", Input::ACD_Chans, 0},
    {"FAX Chans", Input::FAX_Chans, 0},    {"IVR Chans", Input::IVR_Chans, 0},
    {"ISDN WAN Chans", Input::ISDN_WAN_Chans, 0}, {"Client Codec", Input::Client_Codec, 1},
    {"Trunk Codec", Input::Trunk_Codec, 1}, {"Dexas Box", Input::Dexas_Box, 1},
};
// Loading takes "FEM ports" before "Analog Loops".
constexpr int loadOrder[] = {0, 1, 2, 3, 4, 5, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};

constexpr const char* FirstRunMessage =
    "No saved settings found. Please use the Tools menu to select your region.\r\r"
    "Pas de paramètres par défaut. Utilisez SVP le menu outils pour sélectionner la région.";

} // namespace

std::string_view regionSettingsValue(Region r) { return settingsValues[static_cast<int>(r)]; }
std::string_view regionCliName(Region r) { return cliNames[static_cast<int>(r)]; }

// Exact, case-sensitive match on the short names, so "Mea" or "oz" give nullopt.
std::optional<Region> regionByCliName(std::string_view name)
{
    for (int i = 0; i < RegionCount; ++i)
        if (cliNames[i] == name)
            return static_cast<Region>(i);
    return std::nullopt;
}

ResourceCalculator::ResourceCalculator(DialogPort& dialogs)
    : config(dialogs, [this] { return Eng_Lang; }), dialogs_(dialogs)
{
}

// The flags are tested in a fixed order, so MEA wins if several were set; Europe is the fallback
// when none of the other four is set.
Region ResourceCalculator::region() const
{
    if (MEA)
        return Region::MEA;
    if (Aus)
        return Region::Aus;
    if (Brgd)
        return Region::Brgd;
    if (NZ)
        return Region::NZ;
    return Region::Europe;
}

void ResourceCalculator::Eng_LangClick()
{
    Eng_Lang = true;
    Fren_Lang = false;
    config.translateChassis();
    config.RecalcUtilisation();
}

void ResourceCalculator::Fren_LangClick()
{
    Eng_Lang = false;
    Fren_Lang = true;
    config.translateChassis();
    config.RecalcUtilisation();
}

void ResourceCalculator::selectRegion(Region r)
{
    // Analog_Trunks and the Cask8 count are shown for MEA only.
    analogVisible = r == Region::MEA;
    Europe = r == Region::Europe;
    MEA = r == Region::MEA;
    Aus = r == Region::Aus;
    Brgd = r == Region::Brgd;
    NZ = r == Region::NZ;
    config.Restart_BtnClick();
}

// Basic_Item and Adv_Item always mirror the new AdvancedView, so exactly one check mark is set.
void ResourceCalculator::Change_ViewClick()
{
    AdvancedView = !AdvancedView;
    Basic_Item = !AdvancedView;
    Adv_Item = AdvancedView;
}

void ResourceCalculator::Basic_ItemClick()
{
    // The toggle flips this true to false, so the window always lands in basic view; Adv_ItemClick
    // mirrors this and lands in advanced view.
    AdvancedView = true;
    Change_ViewClick();
}

void ResourceCalculator::Adv_ItemClick()
{
    AdvancedView = false;
    Change_ViewClick();
}

void ResourceCalculator::loadSettings()
{
    IniFile ini(SettingsFile);
    // The toggle is primed so that it ends in the stored view.
    AdvancedView = !ini.readBool(DesktopSection, "Advanced View", false);
    // Trace: a stored true primes AdvancedView to false, and the toggle turns it to true.
    Change_ViewClick();
    Top = ini.readInteger(DesktopSection, "Top", 10);
    Left = ini.readInteger(DesktopSection, "Left", 10);

    // The "None" default matches no stored value, so a missing or unknown Region shows the
    // first-run message and falls back to Europe.
    const std::string stored = ini.readString(DesktopSection, "Region", "None");
    bool matched = false;
    for (int i = 0; i < RegionCount && !matched; ++i) {
        if (stored == settingsValues[i]) {
            selectRegion(static_cast<Region>(i));
            matched = true;
        }
    }
    if (!matched) {
        dialogs_.information(FirstRunMessage);
        EuropeClick();
    }
    // Only the exact text "French" switches language; any other value keeps English.
    // Fren_LangClick also retranslates the chassis and recalculates utilisation.
    if (ini.readString(DesktopSection, "Language", "English") == "French")
        Fren_LangClick();
    Price_List = ini.readBool(DesktopSection, "Show Price", false);
    Disc_Pric_List = ini.readBool(DesktopSection, "Show Discount Price", false);
}

void ResourceCalculator::storeSettings()
{
    IniFile ini(SettingsFile);
    ini.writeBool(DesktopSection, "Advanced View", AdvancedView);
    ini.writeInteger(DesktopSection, "Top", Top);
    ini.writeInteger(DesktopSection, "Left", Left);
    // Writes the same values loadSettings matches, so the region survives a restart.
    ini.writeString(DesktopSection, "Region", regionSettingsValue(region()));
    ini.writeString(DesktopSection, "Language", Eng_Lang ? "English" : "French");
    ini.writeBool(DesktopSection, "Show Price", Price_List);
    ini.writeBool(DesktopSection, "Show Discount Price", Disc_Pric_List);
}

void ResourceCalculator::WriteConfigFile(const std::string& path)
{
    IniFile ini(configPath(path));
    for (const auto& k : configKeys) {
        if (isEditInput(k.input))
            ini.writeString(ConfigSection, k.key, config.text(k.input));
        else
            ini.writeInteger(ConfigSection, k.key, config.index(k.input));
    }
}

void ResourceCalculator::ReadConfigFile(const std::string& path)
{
    // The restart clears the current values before any key is read.
    config.Restart_BtnClick();
    IniFile ini(configPath(path));
    // loadOrder takes index 7 (FEM ports) before index 6 (Analog Loops); every other key keeps its
    // written order.
    for (int i : loadOrder) {
        const ConfigKey& k = configKeys[i];
        // Each input is entered, then committed with exit for an edit or set with select for a
        // drop-down, one input at a time.
        config.enter(k.input);
        if (isEditInput(k.input)) {
            config.text(k.input) = ini.readString(ConfigSection, k.key, "0");
            config.exit(k.input);
        } else {
            config.select(k.input, ini.readInteger(ConfigSection, k.key, k.defaultIndex));
        }
    }
}

} // namespace okv
