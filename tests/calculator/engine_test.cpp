// The engine's rules through accepted inputs: modules, Strands, channels,
// chassis and utilisation.

#include "calc_fixture.h"

using namespace okv;
using okv::test::Calc;
using okv::test::Case;

namespace {

// Checks the engine's figures for accepted inputs. Each Case starts from a fresh Calc and runs its
// action lines through runAction. checkCase then demands that no message was shown and that every
// named figure reads as expected, in figureText form: a bar as "value/maximum", a simultaneous
// activity as "value/maximum:percent", anything else as its number or text. Lines within one case
// build on each other, so "Dig_Sets=192" then "Dig_Sets=20" tests the way back down. Table tests
// then sweep the station-module rule over every digital count and check the BRI and cask Strand
// tables, and one test walks the label colours across their thresholds.
const Case cases[] = {
    {"start_values", {}, {{"Exp_Req", "OKV200"}, {"Strand_Split", "6/2"}, {"Sig_Bar", "0/90"}, {"Med_Bar", "0/90"},
                          {"Mod_Strand_Bar", "0/6"}, {"IP_Strand_Bar", "0/3"}, {"Sys_Ut_Bar", "0/155"},
                          {"Util_Label", "System Utilisation (OKV200):"}, {"DSP_Inuse", "1 x Dexa3"},
                          {"Client_Codec", "1"}, {"Trunk_Codec", "1"}, {"Dexas_Box", "0"}}},
    // Station modules by digital sets.
    {"digital_16", {"Dig_Sets=16"}, {{"Vega16_Req", "1"}, {"Vega32_Req", "0"}, {"Used_Mod_Strand", "1"}}},
    {"digital_17", {"Dig_Sets=17"}, {{"Vega16_Req", "0"}, {"Vega32_Req", "1"}, {"Used_Mod_Strand", "1"}}},
    {"digital_40", {"Dig_Sets=40"}, {{"Vega16_Req", "1"}, {"Vega32_Req", "1"}, {"Mod_Strand_Bar", "2/6"},
                                      {"Strand_Bar", "2"}, {"Total_Sets", "40"}, {"Sys_Ut_Bar", "40/155"}}},
    {"digital_96", {"Dig_Sets=96"}, {{"Vega16_Req", "0"}, {"Vega32_Req", "3"}, {"Exp_Req", "OKV400"},
                                      {"Dexas_Box", "1"}, {"DSP_Inuse", "2 x Dexa3"}}},
    {"digital_leading_zeros", {"Dig_Sets=007"}, {{"Dig_Sets", "007"}, {"Vega16_Req", "1"}, {"Total_Sets", "7"}}},
    {"digital_176", {"Dig_Sets=176"}, {{"Vega16_Req", "1"}, {"Vega32_Req", "5"}, {"Exp_Req",
                                        "OKV400 with Expansion Chassis"}}},
    // 192 sets: six modules, the module side full, utilisation on the OKV400 scale.
    {"digital_192", {"Dig_Sets=192"}, {{"Vega32_Req", "6"}, {"Mod_Strand_Bar", "6/6"}, {"IP_Strand_Bar", "0/2"},
                                        {"Sig_Bar", "0/59"}, {"Med_Bar", "0/59"}, {"Strand_Split", "6/2"},
                                        {"Sys_Ut_Bar", "192/251"}, {"Util_Label", "System Utilisation (OKV400):"}}},
    {"digital_down_again", {"Dig_Sets=192", "Dig_Sets=20"}, {{"Vega32_Req", "1"}, {"Mod_Strand_Bar", "1/6"},
                                                             {"Sig_Bar", "0/90"}, {"IP_Strand_Bar", "0/3"},
                                                             {"Exp_Req", "OKV200"}, {"Dexas_Box", "0"}}},
    // Chassis: three modules with one card switch to two cards; back again.
    {"chassis_three_modules", {"Dig_Sets=65"}, {{"Exp_Req", "OKV400"}, {"Dexas_Box", "1"}}},
    {"chassis_back_to_two", {"Dig_Sets=65", "Dig_Sets=33"}, {{"Exp_Req", "OKV200"}, {"Dexas_Box", "0"}}},
    {"chassis_four_cards_kept", {"Dexas_Box=2", "Dig_Sets=65", "Dig_Sets=33"},
     {{"Exp_Req", "OKV400"}, {"Dexas_Box", "2"}, {"DSP_Inuse", "4 x Dexa3"}}},
    {"chassis_four_cards_two_modules", {"Dig_Sets=33", "Dexas_Box=2"}, {{"Exp_Req", "OKV400"},
                                                                          {"Sys_Ut_Bar", "33/251"}}},
    {"chassis_one_card_again", {"Dig_Sets=33", "Dexas_Box=2", "Dexas_Box=0"}, {{"Exp_Req", "OKV200"}}},
    // The plain form leaves the cards alone.
    {"chassis_plain_bri", {"BRI_Loops=12"}, {{"BRIM_Req", "3"}, {"Exp_Req", "OKV400"}, {"Dexas_Box", "0"}}},
    // IP clients and signalling.
    {"ip_90", {"IP_Sets=90"}, {{"Sig_Bar", "90/90"}, {"Used_Sig", "90"}, {"IP_Strand_Bar", "3/3"},
                               {"Mod_Strand_Bar", "0/5"}, {"Strand_Split", "5/3"}, {"Strand_Bar", "3"}}},
    {"signalling_60", {"IP_Sets=60"}, {{"Used_IP_Strand", "3"}, {"Strand_Split", "5/3"}, {"Mod_Strand_Bar", "0/5"}}},
    {"signalling_59", {"IP_Sets=59"}, {{"Used_IP_Strand", "2"}, {"Strand_Split", "6/2"}, {"Mod_Strand_Bar", "0/6"}}},
    {"signalling_32_33", {"IP_Sets=32"}, {{"Used_IP_Strand", "1"}}},
    {"signalling_33", {"IP_Sets=33"}, {{"Used_IP_Strand", "2"}}},
    // DECT: one module Strand and one media channel.
    {"dect_1", {"DECT_Sets=1"}, {{"DECT_Req", "1"}, {"Mod_Strand_Bar", "1/6"}, {"Med_Bar", "1/90"},
                                 {"Used_Med", "1"}, {"Sys_Ut_Bar", "32/155"}, {"Total_Sets", "1"}}},
    {"dect_back_to_0", {"DECT_Sets=1", "DECT_Sets=0"}, {{"DECT_Req", "0"}, {"Mod_Strand_Bar", "0/6"},
                                                         {"Med_Bar", "0/90"}, {"Total_Sets", "0"}}},
    {"dect_5_to_20", {"DECT_Sets=5", "DECT_Sets=20"}, {{"Total_Sets", "20"}, {"Med_Bar", "1/90"},
                                                        {"Mod_Strand_Bar", "1/6"}}},
    {"dect_sixth_strand", {"Dig_Sets=160", "DECT_Sets=1"}, {{"Mod_Strand_Bar", "6/6"}, {"IP_Strand_Bar", "0/2"},
                                                             {"Sig_Bar", "0/59"}, {"Med_Bar", "1/59"}}},
    {"dect_removed_at_5_3", {"IP_Sets=60", "Dig_Sets=128", "DECT_Sets=1", "DECT_Sets=0"},
     {{"Mod_Strand_Bar", "4/5"}, {"Strand_Split", "5/3"}, {"Sig_Bar", "60/90"}}},
    // PRI.
    {"pri_3", {"PRI_Loops=3"}, {{"DTM_Req", "3"}, {"Total_Lines", "90"}, {"Mod_Strand_Bar", "3/6"},
                                {"Exp_Req", "OKV400"}, {"Sys_Ut_Bar", "96/251"}}},
    {"pri_ninth_module", {"BRI_Loops=32", "PRI_Loops=1"}, {{"DTM_Req", "1"}, {"BRIM_Req", "8"}}},
    // BRI.
    {"bri_12", {"BRI_Loops=12"}, {{"BRIM_Req", "3"}, {"Mod_Strand_Bar", "1/6"}, {"Total_Lines", "24"}}},
    {"bri_13", {"BRI_Loops=13"}, {{"BRIM_Req", "4"}, {"Mod_Strand_Bar", "2/6"}}},
    {"bri_36", {"BRI_Loops=36"}, {{"BRIM_Req", "9"}, {"Mod_Strand_Bar", "3/6"}, {"Total_Lines", "72"},
                                  {"Exp_Req", "OKV400 with Expansion Chassis"}, {"Sys_Ut_Bar", "96/251"}}},
    {"bri_with_5_3", {"IP_Sets=60", "Dig_Sets=128", "BRI_Loops=4"}, {{"BRIM_Req", "1"}, {"Mod_Strand_Bar", "5/5"}}},
    // Analog trunks.
    {"analog_17", {"region mea", "Analog_Trunks=17"}, {{"Cask8_Req", "3"}, {"Mod_Strand_Bar", "2/6"},
                                                        {"Total_Lines", "17"}, {"Sys_Ut_Bar", "32/251"}}},
    {"analog_64", {"Analog_Trunks=64"}, {{"Cask8_Req", "8"}, {"Mod_Strand_Bar", "4/6"}, {"Total_Lines", "64"}}},
    // IP trunks: one signalling channel for all.
    {"ip_trunks_5", {"IP_Trunks=5"}, {{"Sig_Bar", "1/90"}, {"Total_Lines", "5"}, {"Used_IP_Strand", "1"},
                                      {"Sys_Ut_Bar", "1/155"}}},
    {"ip_trunks_5_to_10", {"IP_Trunks=5", "IP_Trunks=10"}, {{"Sig_Bar", "1/90"}, {"Total_Lines", "10"}}},
    {"ip_trunks_back_to_0", {"IP_Trunks=5", "IP_Trunks=0"}, {{"Sig_Bar", "0/90"}, {"Used_IP_Strand", "0"}}},
    // FEM ports: one Strand a port, one bay for the module.
    {"fem_3", {"FEM_Combo=3"}, {{"FEM_Req", "1"}, {"Mod_Strand_Bar", "3/6"}, {"Sys_Ut_Bar", "96/155"}}},
    {"fem_3_to_6", {"FEM_Combo=3", "FEM_Combo=6"}, {{"FEM_Req", "1"}, {"Mod_Strand_Bar", "6/6"},
                                                     {"Sig_Bar", "0/59"}, {"Exp_Req", "OKV200"}}},
    {"fem_back_to_0", {"FEM_Combo=3,0"}, {{"FEM_Req", "0"}, {"Mod_Strand_Bar", "0/6"}}},
    // Application channels.
    {"vm_16", {"VM_Chans=16"}, {{"Sig_Bar", "16/90"}, {"Used_IP_Strand", "1"}, {"Sys_Ut_Bar", "16/155"}}},
    {"apps_32", {"VM_Chans=8", "ACD_Chans=8", "IVR_Chans=16"}, {{"Sig_Bar", "32/90"}}},
    {"isdn_on_at_63", {"IP_Sets=63", "ISDN_WAN_Chans=1"}, {{"Sig_Bar", "90/90"}, {"Med_Bar", "27/90"},
                                                            {"Sys_Ut_Bar", "90/155"}}},
    {"isdn_2_to_16", {"ISDN_WAN_Chans=2", "ISDN_WAN_Chans=16"}, {{"Sig_Bar", "27/90"}, {"Med_Bar", "27/90"}}},
    {"isdn_off", {"ISDN_WAN_Chans=2", "ISDN_WAN_Chans=0"}, {{"Sig_Bar", "0/90"}, {"Med_Bar", "0/90"}}},
    {"isdn_with_dect", {"DECT_Sets=4", "ISDN_WAN_Chans=1"}, {{"Med_Bar", "27/90"}}},
    {"isdn_off_with_dect", {"DECT_Sets=4", "ISDN_WAN_Chans=1", "ISDN_WAN_Chans=0"}, {{"Med_Bar", "1/90"}}},
    {"dect_with_isdn_on", {"ISDN_WAN_Chans=1", "DECT_Sets=4"}, {{"Med_Bar", "27/90"}}},
    // Utilisation terms.
    {"utilisation_mixed", {"Dig_Sets=10", "IP_Sets=5", "DECT_Sets=2", "BRI_Loops=16", "IP_Trunks=3",
                           "VM_Chans=2", "FAX_Chans=1"},
     {{"Sys_Ut_Bar", "115/251"}}},
    {"restart_clears", {"Dig_Sets=100", "IP_Sets=20", "VM_Chans=4", "restart"},
     {{"Dig_Sets", "0"}, {"Vega32_Req", "0"}, {"Sig_Bar", "0/90"}, {"Used_Sig", "0"}, {"Exp_Req", "OKV200"},
      {"IP_Sets_SpinEdit", "0/0:0"}, {"VM_Chans_SpinEdit", "0/0:0"}, {"Voice_Bus_Bar", "0"},
      {"Sys_Ut_Bar", "0/155"}}},
};

// One gtest instance per entry of cases; a failing case prints as its name through the PrintTo
// overload for Case.
class EngineTest : public ::testing::TestWithParam<Case> {};
// checkCase builds its own Calc, so no state passes from one case to the next.
TEST_P(EngineTest, Figures) { okv::test::checkCase(GetParam()); }
// The generator turns each Case name into the test name, so names must stay unique and made only
// of letters, digits and underscores, as gtest requires of parameterised test names.
INSTANTIATE_TEST_SUITE_P(Accepted, EngineTest, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Sweeps 0 to 192, the highest digital count accepted (193 is refused), so every remainder from 0
// to 31 is met several times.
TEST(EngineTables, StationModulesForEveryCount)
{
    // n -> (Vega16+, Vega32+): a Vega32+ per 32, one Vega16+ for 1-16 left, one Vega32+ for 17-31 left.
    for (int n = 0; n <= 192; ++n) {
        // A fresh Calc for each count, so no chassis or module choice from an earlier count
        // carries over.
        Calc calc;
        calc.run({"Dig_Sets=" + std::to_string(n)});
        // Worked through: n = 40 gives rest 8, so one Vega16+ and one Vega32+; n = 48 gives rest
        // 16, still one of each; n = 49 gives rest 17, so two Vega32+ and no Vega16+; n = 64 gives
        // rest 0 and exactly two Vega32+.
        const int rest = n % 32;
        const int v16 = (rest >= 1 && rest <= 16) ? 1 : 0;
        const int v32 = n / 32 + (rest > 16 ? 1 : 0);
        ASSERT_EQ(calc.d().Vega16_Req, v16) << n;
        ASSERT_EQ(calc.d().Vega32_Req, v32) << n;
        // Each station module takes one module Strand, so the Strand count is the sum of both
        // module counts.
        ASSERT_EQ(calc.d().Used_Mod_Strand, v16 + v32) << n;
    }
}

TEST(EngineTables, BriAndCaskStrands)
{
    // Pairs of (BRI modules, Strands): the listed values follow one Strand per three modules
    // rounded up, never above 6, so 16 and 40 both give 6.
    const int bri[][2] = {{0, 0}, {1, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}, {9, 3}, {10, 4}, {13, 5}, {16, 6}, {40, 6}};
    for (auto [m, s] : bri)
        EXPECT_EQ(briStrandsFor(m), s) << m;
    // Pairs of (cask modules, Strands): one Strand per two modules rounded up, so 9 and 10 both
    // give 5.
    const int cask[][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {7, 4}, {8, 4}, {9, 5}, {10, 5}, {11, 6}};
    for (auto [m, s] : cask)
        EXPECT_EQ(caskStrandsFor(m), s) << m;
}

// One Calc carries through the whole test, so each run adds to the inputs set before it; the
// signalling label changes between 51 and 52 used channels.
TEST(EngineLabels, ColoursFollowThresholds)
{
    Calc calc;
    // 51 IP clients give 51 signalling channels; the DECT set adds only one media channel and no
    // signalling.
    calc.run({"IP_Sets=51", "DECT_Sets=1"});
    EXPECT_EQ(calc.d().Used_Sig_Colour, LabelColour::Black);
    EXPECT_FALSE(calc.d().Used_Sig_LeftOfCentre);
    // At 52 clients the signalling label turns white and moves left of centre, while the media
    // label, still at one channel, stays black.
    calc.run({"IP_Sets=52"});
    EXPECT_EQ(calc.d().Used_Sig_Colour, LabelColour::White);
    EXPECT_TRUE(calc.d().Used_Sig_LeftOfCentre);
    EXPECT_EQ(calc.d().Used_Med_Colour, LabelColour::Black);
    // Clients down to 20 leave room for ISDN, which adds 27 to signalling (47 in all) and raises
    // media to 27.
    calc.run({"IP_Sets=20", "ISDN_WAN_Chans=1"});
    EXPECT_EQ(calc.d().Used_Med_Colour, LabelColour::Black); // 27 media
    // Dig_Sets 64 brings two Vega32+, PRI 2 two DTMs, and the DECT set from before one more module
    // Strand.
    calc.run({"Dig_Sets=64", "PRI_Loops=2"});
    EXPECT_EQ(calc.d().Strand_Inuse, 7); // 5 module Strands + 2 IP Strands (47 signalling)
    // Seven Strands in use are enough to turn the Strand label white.
    EXPECT_EQ(calc.d().Strand_Inuse_Colour, LabelColour::White);
    // restart zeroes every input, which brings each label checked here back to black.
    calc.run({"restart"});
    EXPECT_EQ(calc.d().Strand_Inuse_Colour, LabelColour::Black);
    EXPECT_EQ(calc.d().Used_Sig_Colour, LabelColour::Black);
}

} // namespace
