/*
 * Saves and loads the sixteen configuration inputs in one INI section keyed by configKeys. Saving
 * collects each input's current value as a string, edit inputs by their text and drop-downs by
 * their index, and writes them together. Loading checks the file state first, restarts the
 * configuration, then replays each stored value through enter and exit or select in loadOrder, so
 * the configuration's own rules run as they would for user entry.
 */
#include "state/config_file.h"

#include "calculator/configuration.h"
#include "platform/error.h"
#include "platform/ini_file.h"

#include <filesystem>

namespace okv {

namespace {

// A configuration file is named by a path: a name without a folder is in the
// current folder, not in the settings folder of bare INI names.
std::string configPath(const std::string& path)
{
    std::error_code ec;
    auto abs = std::filesystem::absolute(path, ec);
    // When the absolute path cannot be formed, the path is used as given.
    return ec ? path : abs.string();
}

constexpr const char* Section = "Configuration";

// The keys of a configuration file, in the order they are written.
struct ConfigKey {
    const char* key;
    Input input;
    int defaultIndex; // for drop-downs
};
// A missing edit key reads as "0"; a missing drop-down key reads as its defaultIndex, which is 1
// for both codecs and the Dexas box and 0 for the rest.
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

const Text CannotRead{"The file %s cannot be read.", "Le fichier %s ne peut pas être lu."};
const Text TooLarge{"The file %s is too large to be a configuration.",
                    "Le fichier %s est trop volumineux pour être une configuration."};

std::string withPath(const Text& t, Language l, const std::string& path)
{
    std::string s = t.in(l);
    // Puts the path in place of the first "%s" in the translated text.
    s.replace(s.find("%s"), 2, path);
    return s;
}

} // namespace

std::vector<std::pair<std::string, std::string>> configFileValues(const Configuration& c)
{
    auto& inputs = const_cast<Configuration&>(c);
    std::vector<std::pair<std::string, std::string>> keys;
    for (const auto& k : configKeys)
        keys.emplace_back(k.key, isEditInput(k.input) ? inputs.text(k.input) : std::to_string(inputs.index(k.input)));
    return keys;
}

void writeConfigFile(const Configuration& c, const std::string& path)
{
    IniFile(configPath(path)).writeStrings(Section, configFileValues(c));
}

void readConfigFile(Configuration& c, const std::string& path)
{
    const IniSection ini = IniFile(configPath(path)).section(Section);
    switch (ini.fileState()) {
    // Both errors are raised before Restart_BtnClick, so a file that cannot be read leaves the
    // configuration as it was.
    case IniFile::FileState::Unusable: throw Error(withPath(CannotRead, c.language(), path));
    case IniFile::FileState::TooLarge: throw Error(withPath(TooLarge, c.language(), path));
    default: break;
    }
    c.Restart_BtnClick();
    for (int i : loadOrder) {
        const ConfigKey& k = configKeys[i];
        c.enter(k.input);
        if (isEditInput(k.input)) {
            // An edit input gets its stored text between enter and exit, the same steps as a
            // user's entry.
            c.text(k.input) = ini.readString(k.key, "0");
            c.exit(k.input);
        } else {
            c.select(k.input, ini.readInteger(k.key, k.defaultIndex));
        }
    }
}

} // namespace okv
