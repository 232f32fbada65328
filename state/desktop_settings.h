#pragma once
// The Desktop section of OKV.INI: window position, view, region, language and
// the price-column options, read once when the main window is created and
// written back in one rewrite when the program closes; and the parts list's
// own price options, written each time the user toggles them there.

#include <string>

namespace okv {

struct DesktopSettings {
    bool advancedView = false;       // "Advanced View"
    int top = 10, left = 10;         // "Top", "Left"
    std::string region = "None";     // "Region": "Europe", "MEA", "Oz", "Brgd", "NZ"
    std::string language = "English"; // "Language": "English" or "French"
    bool showPrice = false;          // "Show Price"
    bool showDiscountPrice = false;  // "Show Discount Price"
};

// The stored settings, each absent key at its default.
DesktopSettings readDesktopSettings(const std::string& file);
// One rewrite of the file; okv::Error "Unable to write to <file>" on failure.
void writeDesktopSettings(const DesktopSettings& s, const std::string& file);

// "Output Price" / "Output Discount Price": "1" or "0".
void writeOutputPrice(const std::string& file, bool on);
void writeOutputDiscountPrice(const std::string& file, bool on);

} // namespace okv
