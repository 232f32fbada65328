/*
 * Maps the Desktop section of the settings file to DesktopSettings and back, each key read with
 * the same default the struct holds; the two price-output flags are written on their own, one key
 * each, outside that rewrite.
 */
#include "state/desktop_settings.h"

#include "platform/ini_file.h"

namespace okv {

namespace {
constexpr const char* Section = "Desktop";
}

DesktopSettings readDesktopSettings(const std::string& file)
{
    const IniSection ini = IniFile(file).section(Section);
    DesktopSettings s;
    s.advancedView = ini.readBool("Advanced View", false);
    s.top = ini.readInteger("Top", 10);
    s.left = ini.readInteger("Left", 10);
    s.region = ini.readString("Region", "None");
    s.language = ini.readString("Language", "English");
    s.showPrice = ini.readBool("Show Price", false);
    s.showDiscountPrice = ini.readBool("Show Discount Price", false);
    return s;
}

void writeDesktopSettings(const DesktopSettings& s, const std::string& file)
{
    // Booleans are stored as "1" or "0".
    auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    IniFile(file).writeStrings(Section, {
                                            {"Advanced View", flag(s.advancedView)},
                                            {"Top", std::to_string(s.top)},
                                            {"Left", std::to_string(s.left)},
                                            {"Region", s.region},
                                            {"Language", s.language},
                                            {"Show Price", flag(s.showPrice)},
                                            {"Show Discount Price", flag(s.showDiscountPrice)},
                                        });
}

// "Output Price" and "Output Discount Price" are written here, but readDesktopSettings reads "Show
// Price" and "Show Discount Price" instead.
void writeOutputPrice(const std::string& file, bool on) { IniFile(file).writeBool(Section, "Output Price", on); }

void writeOutputDiscountPrice(const std::string& file, bool on)
{
    IniFile(file).writeBool(Section, "Output Discount Price", on);
}

} // namespace okv
