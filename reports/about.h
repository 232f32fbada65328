#pragma once
// The about box: the program's name, version and disclaimer (English only),
// and the layout that centres its items one under the other.

#include <vector>

namespace okv {

namespace about_text {
inline constexpr const char* WindowTitle = "About";
inline constexpr int Width = 531, Height = 383;

struct Item {
    const char* text;
    int pixelHeight; // character height; 0 for the Close button
};
inline constexpr Item Items[] = {
    {"OKV 3.0 Engineering Rules Calculator", 19},
    {"Version 1.02", 16},
    {"This calculator is meant to perform calculations of OKV 3.0 (released in Q1-2003).", 12},
    {"This application is not endorsed by the manufacturer of the OKV telephone system.\n"
     "No guarantee is made as to the accuracy of its results.\n"
     "It is for internal distribution only, or for partners who accept these statements.\n"
     "Always check the latest OKV product structure.",
     12},
};
} // namespace about_text

struct ItemSize {
    int width, height;
};
struct ItemPos {
    int left, top;
    bool operator==(const ItemPos&) const = default;
};

// Each item centred on a window `windowWidth` wide (integer halves), the first
// at top 20, each next one 20 below the bottom of the one before.
std::vector<ItemPos> centredColumn(int windowWidth, const std::vector<ItemSize>& items);

} // namespace okv
