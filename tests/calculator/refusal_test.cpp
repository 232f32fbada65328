// Every refusal of the input operations: one message in the current language,
// the configuration as it was, the focus back on the input, and the steps that
// still run after the refusal.

#include "calc_fixture.h"

#include "calculator/messages.h"

#include <optional>

using namespace okv;
using okv::test::Calc;

namespace {

// Checks every input refusal in both languages. Each Refusal gives setup lines that must all be
// accepted silently, then one action line that runAction takes but the model refuses. The test
// demands exactly one message with the expected text in the chosen language, the focus back on the
// input named before the '=', and every input and figure as they stood before the action. Entries
// with recalcRuns set first step the voice-mail control down by hand, to show whether the
// recalculation after the refusal restores it. Two further tests cover refused list selections,
// which return to the last accepted entry or, for ISDN, to zero.
struct Refusal {
    // Becomes the test name, with _en or _fr appended.
    const char* name;
    // Run first; none may be refused or leave a message.
    std::vector<std::string> setup;
    // Written as Input=text; the part before the first '=' must name the input that holds the
    // focus afterwards.
    std::string action;
    // The expected message; in(lang) selects its English or French text.
    Text message;
    // When set, the setup leaves one voice-mail channel, which is stepped down
    // by hand before the action: the recalculation after a refusal puts it
    // back (true) or leaves the hand-made step alone (false).
    std::optional<bool> recalcRuns;
};

// Each entry with recalcRuns set begins its setup with VM_Chans=1, as that field needs. Limits
// read off the table: 193 digital sets, 91 IP clients, 33 DECT sets, 4 PRI loops, 37 BRI loops, 65
// analog trunks and 61 IP trunks are refused, and a list index past the list counts as an
// incorrect number.
const Refusal refusals[] = {
    {"digital_not_a_number", {"VM_Chans=1"}, "Dig_Sets=1a", msg::IncorrectNumeric, true},
    {"digital_empty", {}, "Dig_Sets=", msg::IncorrectNumeric, {}},
    {"digital_signed", {}, "Dig_Sets=+5", msg::IncorrectNumeric, {}},
    {"digital_negative", {}, "Dig_Sets=-1", msg::IncorrectNumeric, {}},
    {"digital_blank_padded", {}, "Dig_Sets= 5", msg::IncorrectNumeric, {}},
    {"digital_far_too_large", {"VM_Chans=1"}, "Dig_Sets=99999999999999999999", msg::MaxDigitalSets, true},
    {"digital_193", {"Dig_Sets=40"}, "Dig_Sets=193", msg::MaxDigitalSets, {}},
    {"digital_media_bays", {"FEM_Combo=1", "PRI_Loops=3", "BRI_Loops=20"}, "Dig_Sets=33", msg::NoMediaBays, {}},
    {"digital_strands", {"VM_Chans=1", "FEM_Combo=1", "PRI_Loops=3", "BRI_Loops=20"}, "Dig_Sets=1",
     msg::DigitalStrands, true},
    {"digital_strands_split_5_3", {"IP_Sets=60", "Dig_Sets=129"}, "Dig_Sets=161", msg::DigitalStrands, {}},
    {"ip_clients_not_a_number", {"VM_Chans=1"}, "IP_Sets=x", msg::IncorrectNumeric, false},
    {"ip_clients_91", {}, "IP_Sets=91", msg::IpSignalling, {}},
    {"ip_clients_signalling", {"VM_Chans=1"}, "IP_Sets=90", msg::IpSignalling, false},
    {"ip_clients_three_digits", {}, "IP_Sets=150", msg::IpSignalling, {}},
    {"dect_33", {"VM_Chans=1", "DECT_Sets=5"}, "DECT_Sets=33", msg::MaxDect, true},
    {"dect_no_strand", {"Dig_Sets=192"}, "DECT_Sets=1", msg::DectStrand, {}},
    {"dect_media_bays", {"PRI_Loops=1", "BRI_Loops=36"}, "DECT_Sets=1", msg::NoMediaBays, {}},
    {"pri_not_a_number", {"VM_Chans=1"}, "PRI_Loops=a", msg::IncorrectNumeric, false},
    {"pri_4", {"VM_Chans=1"}, "PRI_Loops=4", msg::MaxPri, false},
    {"pri_strands", {"VM_Chans=1", "Dig_Sets=192"}, "PRI_Loops=1", msg::DtmStrands, true},
    {"pri_media_bays", {"BRI_Loops=36"}, "PRI_Loops=1", msg::NoMediaBays, {}},
    {"bri_37", {"VM_Chans=1"}, "BRI_Loops=37", msg::MaxBri, false},
    {"bri_media_bays", {"Dig_Sets=192"}, "BRI_Loops=20", msg::NoMediaBays, {}},
    {"bri_strands", {"VM_Chans=1", "Dig_Sets=192"}, "BRI_Loops=1", msg::BriStrands, true},
    {"bri_strands_split_5_3", {"IP_Sets=60", "Dig_Sets=160"}, "BRI_Loops=1", msg::BriStrands, {}},
    {"analog_65", {"VM_Chans=1"}, "Analog_Trunks=65", msg::MaxAnalog, false},
    {"analog_media_bays", {"Dig_Sets=160"}, "Analog_Trunks=48", msg::NoMediaBays, {}},
    {"analog_strands", {"VM_Chans=1", "Dig_Sets=192"}, "Analog_Trunks=1", msg::CaskStrands, true},
    {"ip_trunks_not_a_number", {"VM_Chans=1"}, "IP_Trunks=q", msg::IncorrectNumeric, false},
    {"ip_trunks_61", {"VM_Chans=1"}, "IP_Trunks=61", msg::MaxIpTrunks, true},
    {"ip_trunks_signalling", {"IP_Sets=90"}, "IP_Trunks=1", msg::IpTrunkSignalling, {}},
    {"fem_strands", {"VM_Chans=1", "Dig_Sets=192"}, "FEM_Combo=1", msg::FemStrands, false},
    {"fem_media_bays", {"PRI_Loops=1", "BRI_Loops=36"}, "FEM_Combo=1", msg::NoMediaBays, {}},
    {"vm_signalling", {"IP_Sets=90"}, "VM_Chans=1", msg::VmSignalling, {}},
    {"acd_signalling", {"IP_Sets=90"}, "ACD_Chans=1", msg::AcdSignalling, {}},
    {"fax_signalling", {"IP_Sets=90"}, "FAX_Chans=1", msg::FaxSignalling, {}},
    {"ivr_signalling", {"IP_Sets=89"}, "IVR_Chans=2", msg::IvrSignalling, {}},
    {"acd_over_16", {"VM_Chans=16"}, "ACD_Chans=1", msg::Combined16, {}},
    {"fax_over_16", {"VM_Chans=15", "ACD_Chans=1"}, "FAX_Chans=1", msg::Combined16, {}},
    {"ivr_over_32", {"VM_Chans=8", "ACD_Chans=8", "IVR_Chans=16"}, "IVR_Chans=17", msg::Combined32, {}},
    {"vm_over_32", {"ACD_Chans=8", "IVR_Chans=24"}, "VM_Chans=1", msg::Combined32, {}},
    {"isdn_signalling", {"IP_Sets=64"}, "ISDN_WAN_Chans=1", msg::IsdnSignalling, {}},
    {"list_index_outside_list", {"VM_Chans=1"}, "FAX_Chans=9", msg::IncorrectNumeric, false},
};

// Lets gtest print a Refusal as its name in failure output.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

// Each parameter pairs one Refusal with one Language.
class RefusalTest : public ::testing::TestWithParam<std::tuple<Refusal, Language>> {};

TEST_P(RefusalTest, OneMessageNothingChangedFocusBack)
{
    const auto& [r, lang] = GetParam();
    Calc calc;
    calc.run({});
    for (const auto& line : r.setup)
        ASSERT_TRUE(runAction(calc.model, line)) << line;
    // The streamed front() is evaluated only when the assertion fails, that is when the message
    // vector is not empty.
    ASSERT_TRUE(calc.messages().empty()) << "setup refused: " << calc.messages().front();
    // The language is switched after setup and before the snapshot, so the switch belongs to the
    // state the refusal must leave alone.
    if (lang == Language::French)
        calc.model.Fren_LangClick();

    const std::string before = calc.snapshot();
    std::string afterTrade = before;
    // The hand-made step takes the voice-mail control from 1 to 0; afterTrade records that state
    // so both outcomes can be told apart.
    if (r.recalcRuns) {
        calc.run({"VM_Chans_SpinEdit-"});
        ASSERT_EQ(calc.sim(Activity::VM_Chans), 0);
        afterTrade = calc.snapshot();
    }
    // True only means the line was understood; the refusal itself shows up as a message.
    ASSERT_TRUE(runAction(calc.model, r.action));

    ASSERT_EQ(calc.messages().size(), 1u);
    EXPECT_EQ(calc.messages()[0], r.message.in(lang));
    // For "Dig_Sets=1a" this gives "Dig_Sets".
    const std::string input = r.action.substr(0, r.action.find('='));
    EXPECT_EQ(inputName(calc.c.focus), input);
    // true: the recalculation put the voice-mail channel back, giving the state before the trade;
    // false: the trade stays; unset: no trade was made, so afterTrade equals before.
    if (r.recalcRuns && *r.recalcRuns)
        EXPECT_EQ(calc.snapshot(), before);
    else
        EXPECT_EQ(calc.snapshot(), afterTrade);
}

// Combine runs every refusal once in each language, named for example digital_193_en and
// digital_193_fr.
INSTANTIATE_TEST_SUITE_P(All, RefusalTest,
                         ::testing::Combine(::testing::ValuesIn(refusals),
                                            ::testing::Values(Language::English, Language::French)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Language::English ? "_en" : "_fr");
                         });

// With ACD at 8, voice-mail 8 makes the combined 16 and 9 would make 17, so only 9 is refused and
// the selection returns to 8, leaving 16 signalling channels.
TEST(DropDownEntryValue, RefusalReturnsToLastAcceptedSelection)
{
    Calc calc;
    calc.run({"ACD_Chans=8", "VM_Chans=4,8,9"});
    ASSERT_EQ(calc.messages().size(), 1u);
    EXPECT_EQ(calc.messages()[0], msg::Combined16.en);
    EXPECT_EQ(calc.c.VM_Chans, 8);
    EXPECT_EQ(calc.d().Sig_Bar.value(), 16);
}

// ISDN takes 27 signalling channels: 64 clients plus 27 is 91, over the 90 available, so the
// selection is refused and the list set to 0 rather than kept.
TEST(IsdnRefusal, ListGoesToZeroAndEntryFollows)
{
    Calc calc;
    calc.run({"IP_Sets=64", "ISDN_WAN_Chans=3"});
    EXPECT_EQ(calc.c.ISDN_WAN_Chans, 0);
    // Now with room: accepted from 0.
    calc.run({"IP_Sets=63", "ISDN_WAN_Chans=3"});
    // 63 plus 27 is exactly 90, the signalling maximum, so the entry is accepted.
    EXPECT_EQ(calc.c.ISDN_WAN_Chans, 3);
    EXPECT_EQ(calc.d().Sig_Bar.value(), 90);
}

} // namespace
