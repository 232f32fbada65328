// The wizard's steps: skipped steps forward and back, Back on step 1, the
// checks with Retry and Ignore, the questions with OK and Abort.

#include "partslist/parts_list_texts.h"
#include "platform/error.h"
#include "wizard_fixture.h"

namespace okv {
namespace {

using test::Wizard;

// Turns a Text into its English string, so expected messages can be compared with the texts the
// recording port captured; every test here stays in English.
std::string en(const Text& t) { return std::string(t.en); }

// One scripted walk: a configuration, a string of moves, and the step expected on screen after
// each move. The test asserts that moves and shown have the same length before using them.
struct FlowCase {
    const char* name;
    std::vector<std::string> config;
    std::string moves;     // N (Next) and B (Back)
    std::vector<int> shown; // the step on screen after each move
};

// Steps 3, 4 and 5 belong to digital, IP and DECT sets, and a step whose set kind is not
// configured is skipped both ways. With only digital sets, Next goes 1, 2, 3, 6 and Back retraces
// 3, 2, 1. Back on step 1 stays on 1, and Next on step 9 stays on 9.
TEST(WizardFlow, SkippedStepsForwardAndBack)
{
    // All three set kinds are configured, so no step is skipped and the walk passes through every
    // step from 1 to 9.
    const std::vector<std::string> all = {"Dig_Sets=10", "IP_Sets=4", "DECT_Sets=2"};
    const FlowCase cases[] = {
        {"digital sets only", {"Dig_Sets=10"}, "NNNBBBB", {2, 3, 6, 3, 2, 1, 1}},
        {"no sets at all", {}, "NNBB", {2, 6, 2, 1}},
        {"IP sets only", {"IP_Sets=4"}, "NNNBB", {2, 4, 6, 4, 2}},
        {"DECT sets only", {"DECT_Sets=2"}, "NNNBB", {2, 5, 6, 5, 2}},
        {"digital and DECT", {"Dig_Sets=10", "DECT_Sets=2"}, "NNNBB", {2, 3, 5, 3, 2}},
        {"digital and IP", {"Dig_Sets=10", "IP_Sets=4"}, "NNNNBB", {2, 3, 4, 6, 4, 3}},
        {"every step", all, "NNNNNNNNBBBBBBBBB", {2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1}},
        {"Next at 9 keeps 9", all, "NNNNNNNNN", {2, 3, 4, 5, 6, 7, 8, 9, 9}},
    };
    // Each case builds a fresh fixture, so moves and answers from one case cannot carry into the
    // next.
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        Wizard f(Region::Europe, c.config);
        f.w.open();
        // Opening always shows step 1, whatever the configuration.
        ASSERT_EQ(f.w.Step_No(), 1);
        // Guards the table itself: a case whose moves and shown differ in length would read past
        // the end of shown.
        ASSERT_EQ(c.moves.size(), c.shown.size());
        for (std::size_t i = 0; i < c.moves.size(); ++i) {
            // Any character other than 'N' counts as Back.
            c.moves[i] == 'N' ? f.w.NextClick() : f.w.BackClick();
            EXPECT_EQ(f.w.Step_No(), c.shown[i]) << "move " << i + 1;
            // Both the displayed step and the internal step are checked after every move, so the
            // two must never drift apart.
            EXPECT_EQ(f.w.step(), c.shown[i]) << "move " << i + 1;
        }
    }
}

// Back stays grey on step 1 and is enabled once Next has moved on. The direction is Up after
// opening and becomes Down after a real Back.
TEST(WizardFlow, DirectionAndCaptionsFollowTheMoves)
{
    Wizard f(Region::Europe, {"Dig_Sets=10"});
    f.w.open();
    // Opening sets the direction to Up before any move.
    EXPECT_EQ(f.w.direction(), PartsListWizard::Direction::Up);
    EXPECT_TRUE(f.w.backGrey());
    f.w.BackClick(); // nothing on step 1, not even the direction
    EXPECT_EQ(f.w.direction(), PartsListWizard::Direction::Up);
    f.w.NextClick();
    EXPECT_FALSE(f.w.backGrey());
    f.w.BackClick();
    // The Back from step 2 counts, unlike the one on step 1, so the direction changes.
    EXPECT_EQ(f.w.direction(), PartsListWizard::Direction::Down);
    EXPECT_TRUE(f.w.backGrey());
}

// The step-3 checks with one answer scripted for the first question.
struct CheckCase {
    const char* name;
    std::vector<std::pair<Spin, int>> answers;
    DialogButton first;
    std::vector<std::string> asked;
    int after;
};

// With 10 digital sets configured, 11 Altos ask MoreSets and 9 ask LessSets. Retry stops the
// checks and keeps step 3, while Ignore lets the later checks ask their own questions and then
// moves to step 6. 8 Altos plus 2 ATAs make 10, so the ATAs count as sets and nothing is asked.
TEST(WizardFlow, ChecksOfStep3AskAtMostOneRetryQuestion)
{
    const CheckCase cases[] = {
        {"more sets, Retry keeps step 3", {{Spin::Alto, 11}, {Spin::GannetBL, 3}}, DialogButton::Retry,
         {en(plmsg::MoreSets)}, 3},
        {"more sets, Ignore asks the next check too", {{Spin::Alto, 11}, {Spin::GannetBL, 3}}, DialogButton::Ignore,
         {en(plmsg::MoreSets), en(plmsg::MoreBlackGannets)}, 6},
        {"less sets", {{Spin::Alto, 9}}, DialogButton::Ignore, {en(plmsg::LessSets)}, 6},
        {"two black Eiders, three black Gannets", {{Spin::Alto, 8}, {Spin::EiderBL, 2}, {Spin::GannetBL, 3}},
         DialogButton::Retry, {en(plmsg::MoreBlackGannets)}, 3},
        {"grey and beige", {{Spin::Alto, 10}, {Spin::GannetG, 1}, {Spin::GannetBE, 1}}, DialogButton::Ignore,
         {en(plmsg::MoreGreyGannets), en(plmsg::MoreBeigeGannets)}, 6},
        {"the analog adapters count as sets", {{Spin::Alto, 8}, {Spin::ATA, 2}}, DialogButton::Ignore, {}, 6},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Only digital sets are configured, so a passed check goes straight from step 3 to step 6.
        Wizard f(Region::Europe, {"Dig_Sets=10"});
        f.w.open();
        f.walkTo(3);
        // Each scripted value goes through setSpin, so the change handlers run just as they would
        // for a user.
        for (const auto& [s, v] : c.answers)
            f.w.setSpin(s, v);
        f.dialogs.queueAnswer(c.first);
        f.w.NextClick();
        EXPECT_EQ(f.messages(), c.asked);
        EXPECT_EQ(f.w.Step_No(), c.after);
        EXPECT_EQ(f.w.step(), c.after);
        // The retry flag is set exactly when the wizard stayed on step 3.
        EXPECT_EQ(f.w.retry(), c.after == 3);
    }
}

// With IP and DECT sets configured, Retry keeps step 4 or step 5. A corrected value passes on the
// next Next. On step 5, a Next with no answer queued asks both DECT questions and moves on.
TEST(WizardFlow, RetryKeepsStep4And5AndTheNextTryGoesOn)
{
    // Step 6 follows step 5 because no digital sets are configured and steps run forward here.
    Wizard f(Region::Europe, {"IP_Sets=10", "DECT_Sets=4"});
    f.w.open();
    f.walkTo(4);
    f.w.setSpin(Spin::Lark, 12); // two more sets than configured
    f.dialogs.queueAnswer(DialogButton::Retry);
    f.w.NextClick();
    EXPECT_EQ(f.messages(), std::vector<std::string>{en(plmsg::MoreIpSets)});
    EXPECT_EQ(f.w.Step_No(), 4);
    // The recorder is emptied so the next assertion sees only the messages of the second try.
    f.dialogs.clear();
    f.w.setSpin(Spin::Lark, 10);
    f.w.NextClick();
    EXPECT_TRUE(f.messages().empty()) << f.messages().front();
    EXPECT_EQ(f.w.Step_No(), 5);

    // No handset and no base station: the first question only, with Retry.
    f.dialogs.queueAnswer(DialogButton::Retry);
    f.w.NextClick();
    EXPECT_EQ(f.messages(), std::vector<std::string>{en(plmsg::LessDect)});
    EXPECT_EQ(f.w.Step_No(), 5);
    f.dialogs.clear();
    f.w.NextClick();
    // LessDect is asked again because the handsets are still 0 of 4. NoBaseStation follows, since
    // this time the first question did not stop the checks.
    EXPECT_EQ(f.messages(), (std::vector<std::string>{en(plmsg::LessDect), en(plmsg::NoBaseStation)}));
    EXPECT_EQ(f.w.Step_No(), 6);
}

// Each Wren set starts with one supply. 9 or 11 supplies for 10 sets ask TooFewPower or
// TooMuchPower. One switch leaves 0 supplies through the cascade, and that result passes. 8 Wrens
// plus 3 USB kits make 11 of 10 configured sets, so MoreIpSets is asked.
TEST(WizardFlow, ChecksOfStep4OnPowerConnections)
{
    struct PowerCase {
        const char* name;
        std::vector<std::pair<Spin, int>> answers;
        std::vector<std::string> asked;
    };
    const PowerCase cases[] = {
        {"one supply per set", {{Spin::Wren, 10}}, {}},
        {"too few supplies", {{Spin::Wren, 10}, {Spin::Wren_PSU, 9}}, {en(plmsg::TooFewPower)}},
        {"too many supplies", {{Spin::Wren, 10}, {Spin::Wren_PSU, 11}}, {en(plmsg::TooMuchPower)}},
        {"a switch and no supplies", {{Spin::Wren, 10}, {Spin::Tarn24, 1}}, {}},
        {"USB kits count as sets", {{Spin::Wren, 8}, {Spin::USB, 3}}, {en(plmsg::MoreIpSets)}},
    };
    for (const PowerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // 10 IP sets are configured, so step 4 is reachable and step 3 is skipped on the way
        // there.
        Wizard f(Region::Europe, {"IP_Sets=10"});
        f.w.open();
        f.walkTo(4);
        for (const auto& [s, v] : c.answers)
            f.w.setSpin(s, v);
        f.w.NextClick();
        EXPECT_EQ(f.messages(), c.asked);
    }
}

// Step 7 runs every check even after the first answer is Abort. Abort closes the wizard, and the
// step stays at 7.
TEST(WizardFlow, Step7AsksEveryCheckAndAbortCloses)
{
    // Voicemail boxes without ports, more unified-messaging seats than boxes,
    // more IVR channels than configured: three questions, whatever the answers.
    Wizard f(Region::Europe, {"Dig_Sets=5"});
    f.w.open();
    f.walkTo(7);
    // Drops any message raised while walking to step 7, so only the step-7 checks are compared.
    f.dialogs.clear();
    // The voicemail spin starts at the 5 configured digital sets.
    EXPECT_EQ(f.w.value(Spin::VM), 5);
    f.w.setChecked(Check::VM, true);
    f.w.setChecked(Check::Uni_Mess, true);
    // 6 unified-messaging seats against 5 voicemail boxes triggers MoreUnifiedThanVoicemail.
    f.w.setSpin(Spin::Uni_Mess, 6);
    f.w.setChecked(Check::IVR, true);
    f.w.setSpin(Spin::IVR, 2);
    f.dialogs.queueAnswer(DialogButton::Abort);
    f.dialogs.queueAnswer(DialogButton::Retry);
    f.w.NextClick();
    EXPECT_EQ(f.messages(), (std::vector<std::string>{en(plmsg::NoVoicemailPorts), en(plmsg::MoreUnifiedThanVoicemail),
                                                      en(plmsg::MoreIvr)}));
    EXPECT_TRUE(f.w.closed());
    EXPECT_EQ(f.w.Step_No(), 7);

    // The fax question needs mailboxes.
    Wizard g(Region::Europe, {"Dig_Sets=5", "FAX_Chans=2", "VM_Chans=2"});
    g.w.open();
    g.walkTo(7);
    g.dialogs.clear();
    EXPECT_TRUE(g.w.checked(Check::FAX_Mess));
    g.w.NextClick();
    EXPECT_EQ(g.messages(), std::vector<std::string>{en(plmsg::FaxWithoutMailboxes)});
    EXPECT_EQ(g.w.Step_No(), 8);
    g.w.BackClick();
    g.dialogs.clear();
    // Checking VM supplies the mailboxes, so the next Next asks nothing and the wizard stays open.
    g.w.setChecked(Check::VM, true);
    g.w.NextClick();
    EXPECT_TRUE(g.messages().empty());
    EXPECT_FALSE(g.w.closed());
}

// Opening fills the controls from the configuration. The set total is 150 digital plus 40 IP =
// 190, and the IP client and trunk spins take the IP sets and trunks. Opening again resets most
// answers from the previous opening, while the boxes listed at the end keep their state.
TEST(WizardFlow, OpeningStartsAgainFromTheConfiguration)
{
    Wizard f(Region::Europe, {"Dig_Sets=150", "IP_Sets=40", "IP_Trunks=6", "FAX_Chans=1", "ACD_Chans=1"});
    f.w.open();
    const int t = 190;
    EXPECT_EQ(f.w.totalSets(), t);
    // The Tapline spin holds the total while its box stays unchecked.
    EXPECT_EQ(f.w.value(Spin::Tapline), t);
    EXPECT_FALSE(f.w.checked(Check::Tapline));
    EXPECT_EQ(f.w.value(Spin::Cfg_Agt), 100); // held to the ranges
    EXPECT_EQ(f.w.value(Spin::Log_Agt), 80);
    EXPECT_EQ(f.w.value(Spin::Q), 2);
    EXPECT_EQ(f.w.value(Spin::Lines), 5);
    EXPECT_TRUE(f.w.checked(Check::IP_Clnt));
    EXPECT_EQ(f.w.value(Spin::IP_Clnt), 40);
    EXPECT_TRUE(f.w.checked(Check::IP_Trk));
    EXPECT_EQ(f.w.value(Spin::IP_Trk), 6);
    EXPECT_TRUE(f.w.checked(Check::FAX_Mess));
    EXPECT_TRUE(f.w.checked(Check::ACD));
    EXPECT_FALSE(f.w.enabled(Choice::Netvane_Drop_Dwn));
    EXPECT_FALSE(f.w.enabled(Check::X21));

    // Answers of one opening, then the next opening.
    f.walkTo(3);
    f.w.setSpin(Spin::Alto, 150);
    // Step 3 accepts 150 Altos, matching the 150 digital sets, so walkTo can pass it without a
    // question.
    f.walkTo(6);
    for (Check c : {Check::VPIM, Check::PPPoE, Check::WAN_Card, Check::X21, Check::Netvane_CD})
        f.w.setChecked(c, true);
    f.w.select(Choice::Netvane_Drop_Dwn, 2);
    f.walkTo(7);
    for (Check c : {Check::VM, Check::Uni_Mess, Check::IVR, Check::FAX_Ovrflw, Check::MIS, Check::Tapline})
        f.w.setChecked(c, true);
    f.walkTo(9);
    // The second opening happens from step 9 and must bring back step 1.
    f.w.open();
    EXPECT_EQ(f.w.Step_No(), 1);
    // The Altos entered on step 3 are not kept, and opening does not fill them from the
    // configuration either.
    EXPECT_EQ(f.w.value(Spin::Alto), 0);
    EXPECT_EQ(f.w.Tot_Label(), 0);
    for (Check c : {Check::VPIM, Check::WAN_Card, Check::X21, Check::Netvane_CD, Check::Netvane, Check::FAX_Ovrflw,
                    Check::MIS, Check::Tapline})
        EXPECT_FALSE(f.w.checked(c)) << controlName(c);
    EXPECT_EQ(f.w.selected(Choice::Netvane_Drop_Dwn), 0);
    for (Check c : {Check::VM, Check::Uni_Mess, Check::IVR, Check::PPPoE})
        EXPECT_TRUE(f.w.checked(c)) << controlName(c) << " keeps its state";
    EXPECT_FALSE(f.w.exportEnabled());
    EXPECT_FALSE(f.w.exportVisible());
    EXPECT_TRUE(f.w.nextVisible());
}

// Step 1 derives the chassis from the requirement each time it is shown. A redundant chassis
// picked by hand is replaced after Next and Back. 10 sets keep the OKV200 available, 100 sets
// force the standard OKV400, and 150 sets also need the expansion panel choice.
TEST(WizardFlow, Step1ChassisByRequirement)
{
    struct ChassisCase {
        std::vector<std::string> config;
        ChassisButton selected;
        bool okv200Enabled;
        std::string label;
        bool expansionEnabled;
    };
    const ChassisCase cases[] = {
        {{"Dig_Sets=10"}, ChassisButton::OKV200_Button, true, en(plmsg::ExpNotNeeded), false},
        {{"Dig_Sets=100"}, ChassisButton::OKV400_Std_Button, false, en(plmsg::ExpNotNeeded), false},
        {{"Dig_Sets=150"}, ChassisButton::OKV400_Std_Button, false, en(plmsg::ExpChoose), true},
    };
    for (const ChassisCase& c : cases) {
        // The single configuration line names the case in the trace.
        SCOPED_TRACE(c.config.front());
        Wizard f(Region::Europe, c.config);
        f.w.open();
        f.w.setChassis(ChassisButton::OKV400_Redun_Button, true);
        f.w.NextClick();
        f.w.BackClick(); // step 1 shown again: its selection again
        EXPECT_EQ(f.w.chassis(), c.selected);
        EXPECT_EQ(f.w.enabled(ChassisButton::OKV200_Button), c.okv200Enabled);
        EXPECT_EQ(en(f.w.Exp_label()), c.label);
        EXPECT_EQ(f.w.Exp_labelEnabled(), c.expansionEnabled);
        EXPECT_EQ(f.w.enabled(Choice::Exp_Panel), c.expansionEnabled);
    }
}

// Entering step 2 sets the cord and MDF defaults by region, replacing the cord selected while on
// step 1. Europe and MEA get 0 and 0, while Aus, Brgd and NZ get 5 and 1. Without sets, the MDF is
// MdfNone and its label is greyed with MdfNotNeeded.
TEST(WizardFlow, Step2DefaultsAndTheMdfRegionRule)
{
    struct CableCase {
        Region region;
        std::vector<std::string> config;
        int cord, mdf;
        bool mdfEnabled;
    };
    const CableCase cases[] = {
        {Region::Europe, {"Dig_Sets=10"}, 0, 0, true}, {Region::MEA, {"Dig_Sets=10"}, 0, 0, true},
        {Region::Aus, {"Dig_Sets=10"}, 5, 1, true},    {Region::Brgd, {"Dig_Sets=10"}, 5, 1, true},
        {Region::NZ, {"Dig_Sets=10"}, 5, 1, true},     {Region::Europe, {}, 0, MdfNone, false},
        {Region::NZ, {}, 5, MdfNone, false},
    };
    for (const CableCase& c : cases) {
        // The trace names the region, adding "no sets" for the cases with an empty configuration.
        SCOPED_TRACE(std::string(regionCliName(c.region)) + (c.config.empty() ? " no sets" : ""));
        Wizard f(c.region, c.config);
        f.w.open();
        f.w.select(Choice::Power_Cord_Pnl, 3);
        f.w.NextClick();
        EXPECT_EQ(f.w.selected(Choice::Power_Cord_Pnl), c.cord);
        EXPECT_EQ(f.w.selected(Choice::MDF_Pnl), c.mdf);
        EXPECT_EQ(f.w.MDF_LabelEnabled(), c.mdfEnabled);
        EXPECT_EQ(en(f.w.MDF_Label()), en(c.mdfEnabled ? plmsg::MdfChoose : plmsg::MdfNotNeeded));
    }

    // Marlow: 50 ft goes back to 25 ft with the message; "None" stays.
    for (const auto& [choice, after, message] : {std::tuple{2, 1, true}, {0, 1, true}, {3, 1, true},
                                                 {MdfNone, MdfNone, false}, {1, 1, false}}) {
        // Each tuple holds the selected length, the length expected after leaving the list, and
        // whether MdfRegion is shown. A fresh Aus fixture per tuple keeps the messages apart.
        Wizard f(Region::Aus, {"Dig_Sets=10"});
        f.w.open();
        f.w.NextClick();
        f.w.select(Choice::MDF_Pnl, choice);
        // Leaving the list applies the region rule. In Aus every length other than 1 becomes 1
        // with the message, and MdfNone is left as it is.
        f.w.MDF_PnlExit();
        EXPECT_EQ(f.w.selected(Choice::MDF_Pnl), after) << choice;
        EXPECT_EQ(f.messages(), message ? std::vector<std::string>{en(plmsg::MdfRegion)} : std::vector<std::string>{});
    }
    // Europe has no such rule, so length 2 stays.
    Wizard europe(Region::Europe, {"Dig_Sets=10"});
    europe.w.open();
    europe.w.NextClick();
    europe.w.select(Choice::MDF_Pnl, 2);
    europe.w.MDF_PnlExit();
    EXPECT_EQ(europe.w.selected(Choice::MDF_Pnl), 2);
}

// In Aus the eight spins in marlowOff are disabled on step 3, and every other spin up to ATA is
// enabled. On step 5 the handset pattern follows the region: MEA "10100100" offers Egret_EU,
// Heron_Sth and Ibis_Sth, and Aus, Brgd and NZ offer Egret_EU, Heron_Int and Ibis_Int. The
// accessories are offered in every region.
TEST(WizardFlow, SetsOfferedPerRegion)
{
    const std::vector<Spin> marlowOff = {Spin::Alto,    Spin::BreamP,  Spin::CraneP,   Spin::DunlinP,
                                         Spin::EiderBL, Spin::EiderBE, Spin::GannetBL, Spin::GannetBE};
    const std::vector<Spin> handsets = {Spin::Egret_EU, Spin::Egret_UK, Spin::Heron_Sth, Spin::Heron_Nth,
                                        Spin::Heron_Int, Spin::Ibis_Sth, Spin::Ibis_Nth, Spin::Ibis_Int};
    const std::vector<std::pair<Region, std::string>> dectByRegion = {
        {Region::Europe, "11111111"}, {Region::MEA, "10100100"}, {Region::Aus, "10001001"},
        {Region::Brgd, "10001001"},   {Region::NZ, "10001001"},
    };
    for (const auto& [region, onOff] : dectByRegion) {
        SCOPED_TRACE(std::string(regionCliName(region)));
        Wizard f(region, {"Dig_Sets=10", "DECT_Sets=2"});
        f.w.open();
        f.walkTo(3);
        // Walks every Spin whose index is at most ATA's, casting each index back to the enum.
        for (int i = 0; i <= idx(Spin::ATA); ++i) {
            const Spin s = static_cast<Spin>(i);
            const bool off = region == Region::Aus && std::count(marlowOff.begin(), marlowOff.end(), s);
            EXPECT_EQ(f.w.enabled(s), !off) << controlName(s);
        }
        // 10 Altos match the 10 configured digital sets, so walkTo(5) passes step 3 silently; step
        // 4 is skipped because no IP sets are configured.
        f.w.setSpin(Spin::Alto, 10);
        f.walkTo(5);
        std::string got;
        for (Spin s : handsets)
            got += f.w.enabled(s) ? '1' : '0';
        EXPECT_EQ(got, onOff);
        for (Spin s : {Spin::IbisEx, Spin::BStn, Spin::Wtrprf_Cab, Spin::Pole, Spin::Egret_Rack1})
            EXPECT_TRUE(f.w.enabled(s)) << controlName(s);
    }
}

// Step 7 fills its values each time it is shown, not only on opening. The label counts 10 digital
// plus 5 IP = 15 sets. After Back from step 8, the user's 3, 2 and 1 are replaced by 15, 15 and
// the configured 4 IVR channels.
TEST(WizardFlow, Step7TakesItsValuesEachTimeItIsShown)
{
    Wizard f(Region::Europe, {"Dig_Sets=10", "IP_Sets=5", "IVR_Chans=4"});
    f.w.open();
    f.walkTo(7);
    EXPECT_EQ(f.w.Sum_Users_Lbl(Language::English), "Your system has 15 telsets (Digital and IP).");
    EXPECT_EQ(f.w.Sum_Users_Lbl(Language::French), "Votre système a 15 postes (numériques et IP).");
    EXPECT_TRUE(f.w.checked(Check::IVR));
    EXPECT_EQ(f.w.value(Spin::IVR), 4);
    f.w.setSpin(Spin::VM, 3);
    f.w.setSpin(Spin::Uni_Mess, 2);
    f.w.setSpin(Spin::IVR, 1);
    f.w.NextClick();
    ASSERT_EQ(f.w.Step_No(), 8);
    f.w.BackClick();
    EXPECT_EQ(f.w.value(Spin::VM), 15);
    EXPECT_EQ(f.w.value(Spin::Uni_Mess), 15);
    EXPECT_EQ(f.w.value(Spin::IVR), 4);
}

// Step 8 shows Next and hides Export. Next builds the parts list on step 9, which hides Next and
// the bundle tree and shows Export. Back to step 8 disables Export again.
TEST(WizardFlow, Steps8And9ShowTheirButtons)
{
    Wizard f(Region::Europe, {"Dig_Sets=10"});
    f.w.open();
    f.walkTo(8);
    EXPECT_TRUE(f.w.nextVisible());
    EXPECT_FALSE(f.w.nextGrey());
    EXPECT_FALSE(f.w.exportVisible());
    EXPECT_FALSE(f.w.exportEnabled());
    f.w.setChecked(Check::Bundle_Content, true);
    EXPECT_TRUE(f.w.bundleTreeVisible());
    f.w.NextClick();
    EXPECT_EQ(f.w.Step_No(), 9);
    EXPECT_FALSE(f.w.nextVisible());
    EXPECT_TRUE(f.w.nextGrey());
    EXPECT_TRUE(f.w.exportVisible());
    EXPECT_TRUE(f.w.exportEnabled());
    EXPECT_FALSE(f.w.bundleTreeVisible());
    ASSERT_NE(f.w.partsList(), nullptr);
    // The title cell carries the region name of the configuration.
    EXPECT_EQ(f.w.partsList()->PartsGrid.cell(0, 0), "PARTS LIST - Europe");
    f.w.BackClick();
    EXPECT_EQ(f.w.Step_No(), 8);
    EXPECT_FALSE(f.w.exportEnabled());
    EXPECT_TRUE(f.w.nextVisible());
}

// A stored price that is not an integer makes the list throw out of NextClick. By then the wizard
// already shows step 9, with no list and Export off. Back and a valid price then build the list
// normally.
TEST(WizardFlow, AStoredPriceThatStopsTheListLeavesStep9Usable)
{
    Wizard f(Region::Europe, {"Dig_Sets=10"});
    test::writeFile(f.ini, "[Pricing]\nList_A0747361=12.50\n");
    // Full prices must be on for the stored price to be read.
    f.state.Price_List = true;
    f.w.open();
    f.walkTo(8);
    try {
        f.w.NextClick();
        ADD_FAILURE() << "the list did not stop";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "'12.50' is not a valid integer value");
    }
    EXPECT_EQ(f.w.Step_No(), 9);
    EXPECT_EQ(f.w.partsList(), nullptr);
    EXPECT_FALSE(f.w.exportEnabled());
    EXPECT_FALSE(f.w.exportVisible());
    f.w.BackClick();
    EXPECT_EQ(f.w.Step_No(), 8);
    test::writeFile(f.ini, "[Pricing]\nList_A0747361=1250\n");
    f.dialogs.clear();
    f.w.NextClick();
    ASSERT_NE(f.w.partsList(), nullptr);
    // With full prices on, the stored price appears in the grid as written.
    EXPECT_EQ(f.w.partsList()->PartsGrid.cell(2, 4), "1250");
    EXPECT_TRUE(f.w.exportEnabled());
}

} // namespace
} // namespace okv
