// Language switching and region selection on the main window's model.

#include "../calculator/calc_fixture.h"

#include "calculator/messages.h"

using namespace okv;
using okv::test::Calc;

namespace {

// Switching to French translates the chassis and label texts; switching back must restore the
// exact English snapshot.
TEST(Language, SwitchKeepsEveryFigureAndTranslatesTheChassis)
{
    Calc calc;
    calc.run({"BRI_Loops=36", "IP_Sets=20", "VM_Chans=3"}); // nine modules: expansion chassis
    ASSERT_EQ(okv::test::figure(calc, "Exp_Req"), "OKV400 with Expansion Chassis");
    const std::string english = calc.snapshot();

    calc.run({"lang fr"});
    EXPECT_TRUE(calc.model.Fren_Lang() && !calc.model.Eng_Lang());
    EXPECT_EQ(okv::test::figure(calc, "Exp_Req"), "OKV400 avec Cabinet d'Extension");
    EXPECT_EQ(okv::test::figure(calc, "Util_Label"), "Utilisation système (OKV400):");
    calc.run({"lang fr"}); // again: the same texts
    EXPECT_EQ(okv::test::figure(calc, "Exp_Req"), "OKV400 avec Cabinet d'Extension");

    // A refusal right after the switch speaks French; the chassis rules write French too.
    calc.run({"PRI_Loops=4"});
    // The refusal comes out in French straight after the switch.
    EXPECT_EQ(calc.messages().back(), msg::MaxPri.fr);
    calc.run({"BRI_Loops=35"});
    EXPECT_EQ(okv::test::figure(calc, "Exp_Req"), "OKV400 avec Cabinet d'Extension");
    // Restores the BRI value so the final snapshot can equal the English one.
    calc.run({"BRI_Loops=36"});

    calc.run({"lang en"});
    EXPECT_EQ(calc.snapshot(), english);
}

// The OKV400 and OKV200 names stay as they are in French, while the label around them is
// translated.
TEST(Language, ShortChassisNamesAreNotTranslated)
{
    Calc calc;
    calc.run({"Dig_Sets=65", "lang fr"});
    EXPECT_EQ(okv::test::figure(calc, "Exp_Req"), "OKV400");
    calc.run({"Dig_Sets=10"});
    EXPECT_EQ(okv::test::figure(calc, "Exp_Req"), "OKV200");
    EXPECT_EQ(okv::test::figure(calc, "Util_Label"), "Utilisation système (OKV200):");
}

// Only mea shows analog trunks. Each region's command name round-trips through regionCliName, and
// exactly one region is checked.
TEST(Region, AnalogTrunksOnlyInMiddleEast)
{
    const std::pair<const char*, bool> regions[] = {
        {"europe", false}, {"mea", true}, {"marlow", false}, {"brigand", false}, {"nz", false}};
    for (auto [name, visible] : regions) {
        Calc calc;
        calc.run({std::string("region ") + name});
        EXPECT_EQ(calc.model.analogVisible(), visible) << name;
        EXPECT_EQ(regionCliName(calc.model.region()), name);
        int checked = 0;
        for (int r = 0; r < RegionCount; ++r)
            checked += calc.model.regionChecked(static_cast<Region>(r));
        EXPECT_EQ(checked, 1) << name;
    }
}

// Selecting a region clears all figures, even the region already selected: the result must equal a
// fresh model.
TEST(Region, EverySelectionStartsOver)
{
    Calc calc;
    const std::string empty = calc.snapshot();
    calc.run({"region mea", "Analog_Trunks=20", "Dig_Sets=40", "lang fr"});
    ASSERT_EQ(calc.d().Cask8_Req, 3);
    calc.run({"region mea"}); // the same region again
    // Snapshot texts follow the language, so English is restored before the comparison.
    calc.run({"lang en"});
    EXPECT_EQ(calc.snapshot(), empty);
    // Hidden analog trunks still count where the region hides them.
    calc.run({"region nz", "Analog_Trunks=8"});
    EXPECT_EQ(calc.d().Cask8_Req, 1);
    EXPECT_EQ(calc.d().Total_Lines, 8);
}

} // namespace
