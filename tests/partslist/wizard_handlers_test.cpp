// The wizard's change handlers, ranges, colours and pricing switches.

#include "partslist/parts_list_texts.h"
#include "platform/error.h"
#include "platform/ini_file.h"
#include "wizard_fixture.h"

namespace okv {
namespace {

using test::Wizard;

// Same English-text helper as in the flow tests, for comparing recorded messages.
std::string en(const Text& t) { return std::string(t.en); }

// Each Wren set starts with one supply. The expectations match a rule where each switch or panel
// powers up to 24 sets and supplies cover the rest, for example 90 − 2·24 − 24 = 18. Splitters
// come to one per 12 powered sets, rounded up: 13 sets on one switch need 2, and 72 powered sets
// need 6.
TEST(WizardHandlers, LanPowerCascade)
{
    struct PowerCase {
        int sets, switches, panels;
        int supplies, splitters;
    };
    const PowerCase cases[] = {
        {48, 2, 0, 0, 4}, {10, 1, 0, 0, 1}, {12, 1, 0, 0, 1}, {13, 1, 0, 0, 2}, {24, 1, 0, 0, 2},
        {25, 1, 0, 1, 2}, {30, 1, 0, 6, 2}, {25, 1, 1, 0, 3}, {90, 4, 0, 0, 8}, {90, 2, 1, 18, 6},
        {5, 0, 0, 5, 0},
    };
    for (const PowerCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.sets) + " sets, " + std::to_string(c.switches) + " switches, " +
                     std::to_string(c.panels) + " panels");
        // 90 IP sets are configured, so 90 Wren sets are within range for every case.
        Wizard f(Region::Europe, {"IP_Sets=90"});
        f.w.open();
        f.w.setSpin(Spin::Wren, c.sets);
        EXPECT_EQ(f.w.value(Spin::Wren_PSU), c.sets);
        f.w.setSpin(Spin::Tarn24, c.switches);
        f.w.setSpin(Spin::PIPP, c.panels);
        EXPECT_EQ(f.w.value(Spin::Wren_PSU), c.supplies);
        EXPECT_EQ(f.w.value(Spin::Splitter), c.splitters);
        // The IP total follows the Wren sets only; the switches, panels and supplies do not add to
        // it.
        EXPECT_EQ(f.w.Tot_IP_Lbl(), c.sets);
    }

    // A change of the IP sets gives one supply per set again and clears the LAN power.
    Wizard f(Region::Europe, {"IP_Sets=90"});
    f.w.open();
    f.w.setSpin(Spin::Lark, 30);
    f.w.setSpin(Spin::Tarn24, 1);
    f.w.setSpin(Spin::PIPP, 1);
    f.w.setSpin(Spin::Wren_Char, 2);
    // Changing the chargers recomputes the supplies as 30 sets plus 2 chargers = 32 and clears the
    // switch, panel and splitter counts.
    EXPECT_EQ(f.w.value(Spin::Wren_PSU), 32);
    EXPECT_EQ(f.w.value(Spin::Tarn24), 0);
    EXPECT_EQ(f.w.value(Spin::PIPP), 0);
    EXPECT_EQ(f.w.value(Spin::Splitter), 0);
    f.w.setSpin(Spin::USB, 3);
    // 30 Lark sets, 2 chargers and 3 USB kits total 35.
    EXPECT_EQ(f.w.Tot_IP_Lbl(), 35);
    f.w.Clear_IPClick();
    EXPECT_EQ(f.w.Tot_IP_Lbl(), 0);
    for (Spin s : {Spin::Lark, Spin::Wren_Char, Spin::USB, Spin::Wren_PSU})
        EXPECT_EQ(f.w.value(s), 0) << controlName(s);
}

// The digital total adds Altos and ATAs (3 + 2 = 5). SAPS is derived from the Gannet key modules
// (2 + 1 = 3) but can be overridden afterwards. Each Clear button zeroes its own totals and
// counts.
TEST(WizardHandlers, TotalsKeyModulesAndAgents)
{
    Wizard f(Region::Europe, {"Dig_Sets=50", "DECT_Sets=4"});
    f.w.open();
    f.w.setSpin(Spin::Alto, 3);
    f.w.setSpin(Spin::ATA, 2);
    EXPECT_EQ(f.w.Tot_Label(), 5);
    f.w.setSpin(Spin::GannetBL, 2);
    f.w.setSpin(Spin::GannetBE, 1);
    EXPECT_EQ(f.w.value(Spin::SAPS), 3);
    f.w.setSpin(Spin::SAPS, 7); // the user may change it afterwards
    EXPECT_EQ(f.w.value(Spin::SAPS), 7);
    f.w.Clear_BtnClick();
    EXPECT_EQ(f.w.Tot_Label(), 0);
    EXPECT_EQ(f.w.value(Spin::SAPS), 0);
    EXPECT_EQ(f.w.value(Spin::GannetBL), 0);

    f.w.setSpin(Spin::Egret_UK, 2);
    f.w.setSpin(Spin::IbisEx, 1);
    f.w.setSpin(Spin::BStn, 1);
    EXPECT_EQ(f.w.Tot_DECT_Lbl(), 3);
    f.w.Clear_DECTClick();
    EXPECT_EQ(f.w.Tot_DECT_Lbl(), 0);
    EXPECT_EQ(f.w.value(Spin::BStn), 0);

    // Agents: logged-in agents above the configured ones raise them; configured below lowers logged-in.
    f.w.setSpin(Spin::Cfg_Agt, 20);
    f.w.setSpin(Spin::Log_Agt, 30);
    EXPECT_EQ(f.w.value(Spin::Cfg_Agt), 30);
    f.w.setSpin(Spin::Cfg_Agt, 12);
    EXPECT_EQ(f.w.value(Spin::Log_Agt), 12);
}

// One fixture takes every case in turn, and each value is clamped to its spin's range, for example
// 300 Taplines to 255 and −3 Altos to 0. List selections are clamped too: MDF index 9 to 4 and
// cord index −1 to 0.
TEST(WizardHandlers, ValuesHeldToTheirRanges)
{
    Wizard f;
    f.w.open();
    const std::tuple<Spin, int, int> cases[] = {
        {Spin::Tarn24, 9, 4},     {Spin::Alto, -3, 0},    {Spin::Alto, 193, 192},   {Spin::Lark, 91, 90},
        {Spin::Egret_EU, 40, 32}, {Spin::BStn, 9, 8},     {Spin::IP_Trk, 61, 60},   {Spin::VM, 1001, 1000},
        {Spin::Tapline, 300, 255}, {Spin::IVR, 25, 24},   {Spin::Cfg_Agt, 101, 100}, {Spin::Q, 51, 50},
    };
    for (const auto& [s, v, held] : cases) {
        f.w.setSpin(s, v);
        EXPECT_EQ(f.w.value(s), held) << controlName(s);
    }
    f.w.select(Choice::MDF_Pnl, 9);
    EXPECT_EQ(f.w.selected(Choice::MDF_Pnl), 4);
    f.w.select(Choice::Power_Cord_Pnl, -1);
    EXPECT_EQ(f.w.selected(Choice::Power_Cord_Pnl), 0);
}

// Checking the call-centre or a fax box without configured ports asks a question at once. Abort
// closes the wizard and unchecks a fax box. With ports configured nothing is asked, and when step
// 7 is shown again after Back the check asks nothing either.
TEST(WizardHandlers, CallCentreAndFaxQuestions)
{
    struct QuestionCase {
        const char* name;
        std::vector<std::string> config;
        Check box;
        bool goingBack;
        DialogButton answer;
        std::vector<std::string> asked;
        bool closed;
    };
    const QuestionCase cases[] = {
        {"call centre without ports, OK", {}, Check::ACD, false, DialogButton::Ok, {en(plmsg::NoCallCentrePorts)}, false},
        {"call centre without ports, Abort", {}, Check::ACD, false, DialogButton::Abort,
         {en(plmsg::NoCallCentrePorts)}, true},
        {"call centre with ports", {"ACD_Chans=2"}, Check::ACD, false, DialogButton::Ok, {}, false},
        {"call centre, coming back", {}, Check::ACD, true, DialogButton::Abort, {}, false},
        {"fax without ports, Abort", {}, Check::FAX_OD, false, DialogButton::Abort, {en(plmsg::NoFaxPorts)}, true},
        {"fax with ports", {"FAX_Chans=2"}, Check::FAX_Ovrflw, false, DialogButton::Ok, {}, false},
        {"fax, coming back", {}, Check::FAX_Mess, true, DialogButton::Abort, {}, false},
    };
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Wizard f(Region::Europe, c.config);
        f.w.open();
        f.walkTo(7);
        // Next to step 8 and Back brings step 7 up through a Back; the recorder is then emptied so
        // only the check's own messages count.
        if (c.goingBack) {
            f.w.NextClick();
            f.w.BackClick();
            f.dialogs.clear();
        }
        f.dialogs.queueAnswer(c.answer);
        f.w.setChecked(c.box, true);
        EXPECT_EQ(f.messages(), c.asked);
        EXPECT_EQ(f.w.closed(), c.closed);
        // Only the fax boxes are asserted unchecked after Abort; the ACD case asserts the closing
        // alone.
        if (c.closed && c.box != Check::ACD) {
            EXPECT_FALSE(f.w.checked(c.box)) << "Abort unchecks the fax boxes";
        }
    }

    // Unchecking asks nothing; reporting and multimedia check the call centre.
    Wizard f;
    f.w.open();
    f.w.setChecked(Check::MIS, true);
    EXPECT_TRUE(f.w.checked(Check::ACD));
    f.w.setChecked(Check::ACD, false);
    f.w.setChecked(Check::MMCC, true);
    EXPECT_TRUE(f.w.checked(Check::ACD));
}

// The WAN card enables X21 and V35, and unchecking it also unchecks and disables X21. Checking
// Netvane_CD enables the drop-down, resets it to 0 and checks Netvane. Unchecking Netvane_CD
// disables the drop-down but leaves Netvane checked.
TEST(WizardHandlers, WanCardAndNetvane)
{
    Wizard f;
    f.w.open();
    f.w.setChecked(Check::WAN_Card, true);
    EXPECT_TRUE(f.w.enabled(Check::X21));
    EXPECT_TRUE(f.w.enabled(Check::V35));
    f.w.setChecked(Check::X21, true);
    f.w.setChecked(Check::WAN_Card, false);
    EXPECT_FALSE(f.w.checked(Check::X21));
    EXPECT_FALSE(f.w.enabled(Check::X21));
    EXPECT_FALSE(f.w.enabled(Check::V35));

    f.w.select(Choice::Netvane_Drop_Dwn, 2);
    f.w.setChecked(Check::Netvane_CD, true);
    EXPECT_TRUE(f.w.enabled(Choice::Netvane_Drop_Dwn));
    EXPECT_EQ(f.w.selected(Choice::Netvane_Drop_Dwn), 0);
    EXPECT_TRUE(f.w.checked(Check::Netvane));
    f.w.setChecked(Check::Netvane_CD, false);
    EXPECT_FALSE(f.w.enabled(Choice::Netvane_Drop_Dwn));
    EXPECT_TRUE(f.w.checked(Check::Netvane));
}

// An edit is Window-coloured while its box is checked and ButtonFace otherwise. IP_Clnt starts
// checked from the configured IP sets, and checking ACD colours all four agent spins. Alto is not
// tied to any of these boxes.
TEST(WizardHandlers, SpinEditsColouredByTheirBoxes)
{
    Wizard f(Region::Europe, {"IP_Sets=4"});
    f.w.open();
    using C = PartsListWizard::SpinColour;
    EXPECT_EQ(f.w.colour(Spin::IP_Clnt), C::Window);
    EXPECT_EQ(f.w.colour(Spin::Tapline), C::ButtonFace);
    EXPECT_EQ(f.w.colour(Spin::Q), C::ButtonFace);
    f.w.setChecked(Check::ACD, true);
    for (Spin s : {Spin::Cfg_Agt, Spin::Log_Agt, Spin::Q, Spin::Lines})
        EXPECT_EQ(f.w.colour(s), C::Window) << controlName(s);
    f.w.setChecked(Check::IP_Clnt, false);
    EXPECT_EQ(f.w.colour(Spin::IP_Clnt), C::ButtonFace);
    EXPECT_EQ(f.w.colour(Spin::Alto), C::Window);
}

// Each pricing switch flips its flag, shows a message and writes the Desktop keys of the wizard's
// own settings file. On step 9 the switch adds a warning and does not rebuild the list that was
// already made.
TEST(WizardHandlers, PricingSwitches)
{
    Wizard f(Region::Europe, {"Dig_Sets=2"});
    f.state.Price_List = true;
    f.w.open();
    EXPECT_TRUE(f.w.Pricing_Item());
    EXPECT_FALSE(f.w.Dis_Prc_Item());

    f.w.Pricing_ItemClick();
    f.w.Dis_Prc_ItemClick();
    EXPECT_EQ(f.messages(), (std::vector<std::string>{en(plmsg::FullPricesOff), en(plmsg::DiscountPricesOn)}));
    EXPECT_FALSE(f.state.Price_List);
    EXPECT_TRUE(f.state.Disc_Pric_List);
    EXPECT_EQ(IniFile(f.ini).readString("Desktop", "Output Price", "?"), "0");
    EXPECT_EQ(IniFile(f.ini).readString("Desktop", "Output Discount Price", "?"), "1");

    // At step 9: the message, then the warning; the list is not made again.
    f.walkTo(9);
    f.dialogs.clear();
    f.w.Pricing_ItemClick();
    EXPECT_EQ(f.messages(), (std::vector<std::string>{en(plmsg::FullPricesOn), en(plmsg::PricingBeforeStep9)}));
    EXPECT_EQ(f.dialogs.shown().back().kind, DialogKind::Warning);
    // The list was built while full prices were off, so it still has no prices after the switch.
    EXPECT_FALSE(f.w.partsList()->prices);
    EXPECT_TRUE(f.state.Price_List);

    // French.
    f.state.Fren_LangClick();
    f.dialogs.clear();
    f.w.Dis_Prc_ItemClick();
    EXPECT_EQ(f.messages(), (std::vector<std::string>{std::string(plmsg::DiscountPricesOff.fr),
                                                      std::string(plmsg::PricingBeforeStep9.fr)}));
}

// The settings path lies under an ordinary file, so the write fails with an Error. The flag, the
// check mark and the message change before the throw, and the wizard stays usable.
TEST(WizardHandlers, PricingSwitchWhenTheSettingsCannotBeWritten)
{
    test::TempDir dir;
    test::writeFile(dir.file("plain"), "a file, not a folder");
    RecordingDialogPort dialogs;
    ResourceCalculator state(dialogs);
    PartsListWizard w(state, dialogs, dir.file("plain") + "/OKV.INI");
    w.open();
    try {
        w.Pricing_ItemClick();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("Unable to write to"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(w.Pricing_Item()) << "the check mark follows the click";
    EXPECT_TRUE(state.Price_List);
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{en(plmsg::FullPricesOn)});
    // The wizard goes on.
    w.NextClick();
    EXPECT_EQ(w.Step_No(), 2);
}

TEST(WizardHandlers, AnswersActAsTheUsersChanges)
{
    Wizard f(Region::Aus, {"Dig_Sets=10"});
    f.w.open();
    f.w.NextClick();
    // An equal value changes nothing, so no region message for the preselected 25 ft.
    f.w.answer(*wizardControlByName("MDF_Pnl"), 1LL);
    EXPECT_TRUE(f.messages().empty());
    // Another length: the rule on leaving runs.
    f.w.answer(*wizardControlByName("MDF_Pnl"), 3LL);
    EXPECT_EQ(f.w.selected(Choice::MDF_Pnl), 1);
    EXPECT_EQ(f.messages(), std::vector<std::string>{en(plmsg::MdfRegion)});
    // 99 is held to 5, the last cord index.
    f.w.answer(*wizardControlByName("Power_Cord_Pnl"), 99LL);
    EXPECT_EQ(f.w.selected(Choice::Power_Cord_Pnl), 5);
    // The value is far past int range, yet it ends at Alto's upper bound 192 rather than wrapping,
    // and the total follows it.
    f.w.answer(*wizardControlByName("Alto_Spin"), 1'000'000'000'000LL);
    EXPECT_EQ(f.w.value(Spin::Alto), 192);
    EXPECT_EQ(f.w.Tot_Label(), 192);
    f.w.answer(*wizardControlByName("OKV400_Redun_Button"), true);
    EXPECT_EQ(f.w.chassis(), ChassisButton::OKV400_Redun_Button);
    f.w.answer(*wizardControlByName("OKV400_Redun_Button"), false);
    // Unsetting the selected chassis button leaves no chassis selected.
    EXPECT_EQ(f.w.chassis(), ChassisButton::None);
    f.w.answer(*wizardControlByName("Select_Gold"), true);
    EXPECT_TRUE(f.w.checked(Check::Select_Silver));
}

} // namespace
} // namespace okv
