// The about box layout: items centred one under the other.

#include "reports/about.h"

#include <gtest/gtest.h>

namespace okv {
namespace {

// Each item is placed at x = windowWidth/2 - width/2, with each half rounded down, and the first
// top is 20; each later top adds the previous height plus 20. In the first case, 531/2 - 300/2 =
// 265 - 150 = 115, then 20 + 23 + 20 = 63. Halving separately puts an 11-wide item in 530 at 265 -
// 5 = 260, and a 300-wide item in 200 at 100 - 150 = -50.
TEST(AboutLayout, CentredWithTwentyPixelGaps)
{
    struct Case {
        int windowWidth;
        std::vector<ItemSize> items;
        std::vector<ItemPos> expected;
    };
    const Case cases[] = {
        {531, {{300, 23}, {101, 19}, {480, 15}, {420, 60}, {75, 25}},
         {{115, 20}, {215, 63}, {25, 102}, {55, 137}, {228, 217}}},
        {531, {{531, 10}}, {{0, 20}}},
        {530, {{11, 5}, {10, 5}}, {{260, 20}, {260, 45}}},  // integer halves
        {200, {{300, 10}}, {{-50, 20}}},                    // wider than the window: still centred
        {531, {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(centredColumn(c.windowWidth, c.items), c.expected) << c.windowWidth;
}

TEST(AboutLayout, TextsOfTheBox)
{
    ASSERT_EQ(std::size(about_text::Items), 4u);
    EXPECT_STREQ(about_text::Items[0].text, "OKV 3.0 Engineering Rules Calculator");
    EXPECT_EQ(about_text::Items[0].pixelHeight, 19);
    EXPECT_STREQ(about_text::Items[1].text, "Version 1.02");
    EXPECT_EQ(about_text::Items[1].pixelHeight, 16);
    EXPECT_STREQ(about_text::Items[2].text,
                 "This calculator is meant to perform calculations of OKV 3.0 (released in Q1-2003).");
    EXPECT_EQ(about_text::Items[3].pixelHeight, 12);
}

} // namespace
} // namespace okv
