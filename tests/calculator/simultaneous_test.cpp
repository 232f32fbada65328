// Simultaneous activities: the scaling of the seven values and the user's
// steps within the 62 voice-bus paths and the DSP power.

#include "calc_fixture.h"

#include "calculator/messages.h"

#include <random>

using namespace okv;
using okv::test::Calc;
using okv::test::Case;

namespace {

// Checks the simultaneous activities: the spin values the engine scales down from the inputs to
// fit 62 voice-bus paths and the DSP power of the cards, and the user's arrow steps within those
// limits. The scaling cases run through checkCase like the engine table. The SpinSteps tests keep
// one Calc, step controls, and check the messages, values and bars each step leaves. A random test
// then runs 300 seeded sequences of 25 actions and rechecks the capacity rules and sums after
// every action.
const Case scaling[] = {
    // 70 clients: K = 88 gives 54 of 62; 432 units on 96 give F = 22 and 11.
    {"ip_clients_70", {"IP_Sets=70"}, {{"IP_Sets_SpinEdit", "11/62:17"}, {"DSP_Usage_Bar", "91"},
                                       {"Voice_Bus_Bar", "11"}}},
    {"fax_2_alone", {"FAX_Chans=2"}, {{"FAX_Chans_SpinEdit", "2/2:100"}, {"DSP_Usage_Bar", "50"}}},
    {"within_dsp", {"IP_Sets=10", "VM_Chans=2"}, {{"IP_Sets_SpinEdit", "10/10:100"}, {"VM_Chans_SpinEdit", "2/2:100"},
                                                   {"DSP_Usage_Bar", "89"}}},
    {"dsp_scaled", {"IP_Sets=12", "VM_Chans=3"}, {{"IP_Sets_SpinEdit", "10/12:83"}, {"VM_Chans_SpinEdit", "2/3:66"},
                                                  {"DSP_Usage_Bar", "89"}, {"Voice_Bus_Bar", "12"}}},
    // The fax drops to one channel when the DSP power runs short; the rest is
    // then within it and is not raised.
    {"fax_drops_to_one", {"FAX_Chans=2", "IP_Sets=7"}, {{"FAX_Chans_SpinEdit", "1/2:50"},
                                                          {"IP_Sets_SpinEdit", "7/7:100"}, {"DSP_Usage_Bar", "83"}}},
    {"fax_1_drops_to_0", {"FAX_Chans=1", "IP_Sets=10"}, {{"FAX_Chans_SpinEdit", "0/1:0"}}},
    {"over_62_paths", {"Client_Codec=0", "Dexas_Box=2", "IP_Sets=63"}, {{"IP_Sets_SpinEdit", "60/62:96"},
                                                                        {"Voice_Bus_Bar", "60"}}},
    {"codec_g711_grows_back", {"IP_Sets=20", "Client_Codec=0"}, {{"IP_Sets_SpinEdit", "20/20:100"}}},
    {"codec_g729_scales", {"IP_Sets=20"}, {{"IP_Sets_SpinEdit", "12/20:60"}}},
    {"more_cards", {"IP_Sets=20", "Dexas_Box=1"}, {{"IP_Sets_SpinEdit", "20/20:100"}, {"DSP_Usage_Bar", "83"}}},
    {"trunk_codec", {"IP_Trunks=10", "Trunk_Codec=2"}, {{"IP_Trunks_SpinEdit", "8/10:80"}}},
};

// Percent is value times 100 over maximum, cut to a whole number: 10/12 reads 83 and 2/3 reads 66,
// as in dsp_scaled; the DSP bar reads the same way, so 86 units of 96 reads 89.
class SimultaneousTest : public ::testing::TestWithParam<Case> {};
// Same checkCase as the engine cases: no message, every named figure as written.
TEST_P(SimultaneousTest, Figures) { okv::test::checkCase(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Scaling, SimultaneousTest, ::testing::ValuesIn(scaling),
                         [](const auto& info) { return std::string(info.param.name); });

// With client codec 0 and two cards, two steps up take 60 clients plus 2 voice-mail to 62 paths,
// and the third step is refused with the media-path message.
TEST(SpinSteps, VoiceBusOf62)
{
    Calc calc;
    calc.run({"Client_Codec=0", "Dexas_Box=2", "IP_Sets=61", "VM_Chans=3"}); // 58 + 2 paths
    calc.run({"IP_Sets_SpinEdit+3"});
    ASSERT_EQ(calc.messages(), std::vector<std::string>{std::string(msg::MediaPaths.en)});
    EXPECT_EQ(calc.sim(Activity::IP_Sets), 60);
    EXPECT_EQ(okv::test::figure(calc, "Voice_Bus_Bar"), "62");
    // A step down of one activity lets another step up.
    calc.run({"VM_Chans_SpinEdit-", "IP_Sets_SpinEdit+"});
    EXPECT_EQ(calc.messages().size(), 1u);
    EXPECT_EQ(calc.sim(Activity::IP_Sets), 61);
    EXPECT_EQ(okv::test::figure(calc, "Voice_Bus_Bar"), "62");
}

// IP trunks share the 62 paths but have a message of their own; here its French text is expected.
TEST(SpinSteps, IpTrunksHaveTheirOwnFrenchPathMessage)
{
    Calc calc;
    calc.run({"IP_Trunks=60", "Trunk_Codec=0", "Dexas_Box=2", "VM_Chans=4", "lang fr"});
    ASSERT_EQ(calc.sim(Activity::IP_Trunks), 57);
    // 57 trunks rise to 59 in two steps, and the third is refused.
    calc.run({"IP_Trunks_SpinEdit+3"});
    ASSERT_EQ(calc.messages(), std::vector<std::string>{std::string(msg::MediaPathsIpTrunks.fr)});
    EXPECT_EQ(calc.sim(Activity::IP_Trunks), 59);
}

TEST(SpinSteps, DspPowerForEachStepUp)
{
    // The traced numbers give 8 DSP units per client and 3 per voice-mail channel: 10 clients and
    // 2 voice-mail, scaled from 12 and 3, make 86.
    Calc calc;
    calc.run({"IP_Sets=12", "VM_Chans=3"}); // demand 86 of 96
    calc.run({"IP_Sets_SpinEdit+2"});       // 94, then 2 free: refused
    EXPECT_EQ(calc.sim(Activity::IP_Sets), 11);
    ASSERT_EQ(calc.messages(), std::vector<std::string>{std::string(msg::DspPower.en)});
    // Each voice-mail step down frees 3 units, so 2 free become 5 and then 8, the cost of one more
    // client.
    calc.run({"VM_Chans_SpinEdit-", "IP_Sets_SpinEdit+"}); // 5 free: still refused
    EXPECT_EQ(calc.sim(Activity::IP_Sets), 11);
    EXPECT_EQ(calc.messages().size(), 2u);
    calc.run({"VM_Chans_SpinEdit-", "IP_Sets_SpinEdit+"}); // 8 free: accepted
    EXPECT_EQ(calc.sim(Activity::IP_Sets), 12);
    EXPECT_EQ(calc.sim(Activity::VM_Chans), 0);
    EXPECT_EQ(calc.messages().size(), 2u);
    // 12 clients at 8 units fill all 96, so the DSP bar reads 100 and voice-mail reads 0 of its
    // maximum 3.
    EXPECT_EQ(okv::test::figure(calc, "DSP_Usage_Bar"), "100");
    EXPECT_EQ(okv::test::figure(calc, "VM_Chans_SpinEdit"), "0/3:0");
}

TEST(SpinSteps, FaxNeeds24Units)
{
    // The fax is scaled to one channel and 7 clients take 56 units, so 80 of 96 are used and 16
    // are free.
    Calc calc;
    calc.run({"FAX_Chans=2", "IP_Sets=7", "lang fr", "FAX_Chans_SpinEdit+"}); // 16 free
    ASSERT_EQ(calc.messages(), std::vector<std::string>{std::string(msg::DspPower.fr)});
    // One client fewer frees 8 units, giving the 24 a fax step needs, so the fax reaches 2 with no
    // new message.
    calc.run({"IP_Sets_SpinEdit-", "FAX_Chans_SpinEdit+"}); // 24 free
    EXPECT_EQ(calc.sim(Activity::FAX_Chans), 2);
    EXPECT_EQ(calc.messages().size(), 1u);
    calc.run({"FAX_Chans_SpinEdit-2"}); // down to 0: bar 0, units freed at once
    EXPECT_EQ(okv::test::figure(calc, "FAX_Chans_SpinEdit"), "0/2:0");
    EXPECT_EQ(okv::test::figure(calc, "DSP_Usage_Bar"), "50"); // 6 clients x 8 of 96
}

TEST(SpinSteps, ArrowsStayWithinTheRange)
{
    // A fresh Calc has every spin maximum at 0.
    Calc calc;
    // Maximum 0: the step up is put back to 0 without a message.
    const std::string before = calc.snapshot();
    // The step up and the step down below 0 are both undone without a message, so the snapshot
    // still matches.
    calc.run({"IP_Sets_SpinEdit+", "ISDN_Chans_SpinEdit-"});
    EXPECT_EQ(calc.snapshot(), before);
    EXPECT_TRUE(calc.messages().empty());
    // At the maximum the control holds; at 0 it does not go below.
    calc.run({"IP_Sets=5", "IP_Sets_SpinEdit+3"});
    EXPECT_EQ(calc.sim(Activity::IP_Sets), 5);
    // Nine steps down from 5 would reach -4; the control stops at 0 and still shows no message.
    calc.run({"IP_Sets_SpinEdit-9"});
    EXPECT_EQ(calc.sim(Activity::IP_Sets), 0);
    EXPECT_TRUE(calc.messages().empty());
}

TEST(SpinSteps, RecalculationRunsNoUserStep)
{
    Calc calc;
    // Stepping clients from 10 down to 6 is a user step; a later edit of another input
    // recalculates and scales clients back to 10.
    calc.run({"IP_Sets=12", "VM_Chans=3", "IP_Sets_SpinEdit-4"});
    EXPECT_EQ(calc.sim(Activity::IP_Sets), 6);
    // Leaving the IP-client box clears the editing flag; the next input replaces the trade.
    calc.run({"DECT_Sets=1"});
    EXPECT_EQ(calc.sim(Activity::IP_Sets), 10);
    // ActivityPrev keeps 6, the last value stepped by hand, in the slot the client steps used.
    EXPECT_EQ(calc.d().ActivityPrev[0], 6);
    EXPECT_FALSE(calc.d().ActivityEditing[0]);
}

// Random sequences of actions, also hostile texts: after every action the
// capacity rules hold and the figures agree with the inputs.
TEST(Invariants, HoldAfterEveryAction)
{
    // A fixed seed makes every run of the test draw the same 300 sequences, so a failing line can
    // be reproduced.
    std::mt19937 rng(20261212);
    const char* edits[] = {"Dig_Sets", "IP_Sets", "DECT_Sets", "PRI_Loops", "BRI_Loops", "IP_Trunks", "Analog_Trunks"};
    const char* lists[] = {"FEM_Combo", "VM_Chans", "ACD_Chans", "FAX_Chans", "IVR_Chans", "ISDN_WAN_Chans",
                           "Client_Codec", "Trunk_Codec", "Dexas_Box"};
    // Entry counts per list, in the order of lists, so each pick stays within that list's entries.
    const int listSize[] = {7, 17, 17, 3, 25, 17, 3, 3, 3};
    // Upper bounds for drawn edit values, above the accepted maxima (200 digital sets against
    // 192), so refusals are drawn too.
    const int editMax[] = {200, 99, 40, 5, 40, 70, 70};
    // Texts outside plain digits, used for one edit in ten; whether each is refused or accepted,
    // the rules below must still hold.
    const char* junk[] = {"", "abc", "-3", " 7", "99999999999999999999", "1e3", "+1"};
    // Returns a number from 0 to n - 1 taken from the generator's next output.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };

    for (int run = 0; run < 300; ++run) {
        Calc calc;
        for (int step = 0; step < 25; ++step) {
            std::string line;
            // One in four each: an edit, a list selection, a spin step, or else a restart (one
            // time in eight) or a card count.
            switch (pick(4)) {
            case 0: {
                int e = pick(7);
                line = std::string(edits[e]) + "=" + (pick(10) == 0 ? junk[pick(7)] : std::to_string(pick(editMax[e] + 1)));
                break;
            }
            case 1: {
                int l = pick(9);
                line = std::string(lists[l]) + "=" + std::to_string(pick(listSize[l]));
                break;
            }
            case 2: {
                // A script may step a control at most as far as it can ever move.
                const auto a = static_cast<Activity>(pick(7));
                line = std::string(spinEditName(a)) + (pick(2) ? "+" : "-") +
                       std::to_string(1 + pick(std::min(5, spinLimit(a))));
                break;
            }
            default:
                line = pick(8) == 0 ? "restart" : std::string("Dexas_Box=") + std::to_string(pick(3));
            }
            // Only the line must be understood; refusals leave messages, which are not checked
            // here.
            ASSERT_TRUE(runAction(calc.model, line)) << line;
            const Configuration& c = calc.c;
            const DerivedFields& d = c.derived();
            auto num = [&](Input in) { return static_cast<int>(c.value(in)); };
            // Adds the action line to every failure reported below.
            SCOPED_TRACE(line);
            // At most 8 Strands in all and at most 10 modules, whatever sequence came before.
            ASSERT_LE(d.Strand_Bar.value(), 8);
            ASSERT_LE(d.Mod_Strand_Bar.value() + d.IP_Strand_Bar.value(), 8);
            ASSERT_LE(c.moduleTotal(), 10);
            // Module Strands: one per Vega module, DTM, DECT module and FEM port, plus the BRI and
            // cask table values.
            ASSERT_EQ(d.Mod_Strand_Bar.value(), d.Vega16_Req + d.Vega32_Req + d.DTM_Req + d.DECT_Req +
                                                    briStrandsFor(d.BRIM_Req) + caskStrandsFor(d.Cask8_Req) +
                                                    c.FEM_Combo);
            // Signalling: clients and application channels one each, one for all IP trunks
            // together, 27 once ISDN is on; for instance 20 clients with ISDN make 47.
            const int sig = num(Input::IP_Sets) + c.VM_Chans + c.ACD_Chans + c.FAX_Chans + c.IVR_Chans +
                            (num(Input::IP_Trunks) > 0 ? 1 : 0) + (c.ISDN_WAN_Chans > 0 ? 27 : 0);
            ASSERT_EQ(d.Sig_Bar.value(), sig);
            ASSERT_LE(sig, d.Sig_Bar.max());
            // Media is 27 with ISDN, else 1 when any DECT set is present, else 0.
            ASSERT_EQ(d.Med_Bar.value(), c.ISDN_WAN_Chans > 0 ? 27 : (num(Input::DECT_Sets) > 0 ? 1 : 0));
            // Voice-mail, ACD and fax share 16 channels; with IVR the four share 32.
            ASSERT_LE(c.VM_Chans + c.ACD_Chans + c.FAX_Chans, 16);
            ASSERT_LE(c.VM_Chans + c.ACD_Chans + c.FAX_Chans + c.IVR_Chans, 32);
            ASSERT_EQ(d.Total_Sets, num(Input::Dig_Sets) + num(Input::IP_Sets) + num(Input::DECT_Sets));
            // Each PRI loop counts 30 lines, each BRI loop 2 and each trunk 1, so 3 PRI loops give
            // 90.
            ASSERT_EQ(d.Total_Lines, 30 * num(Input::PRI_Loops) + 2 * num(Input::BRI_Loops) +
                                         num(Input::IP_Trunks) + num(Input::Analog_Trunks));
            int sum = 0;
            // Each spin value lies between 0 and its maximum; together they must fit the 62 paths
            // and equal the voice-bus bar.
            for (int i = 0; i < ActivityCount; ++i) {
                ASSERT_GE(d.spin[i].value(), 0);
                ASSERT_LE(d.spin[i].value(), d.spin[i].max());
                sum += d.spin[i].value();
            }
            ASSERT_LE(sum, 62);
            ASSERT_EQ(d.Voice_Bus_Bar.value(), sum);
        }
    }
}

} // namespace
