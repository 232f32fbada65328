/*
 * Names every control of the parts-list wizard and builds, from per-kind tables, the ordered table
 * of answers the wizard walks step by step. Each lookup indexes its table directly by the enum's
 * value, so every table must list its entries in the enum's order. The `sp`, `ck`, `ch` and `rb`
 * helpers combine a table name with a kind, a step and an index into one `WizardControl` at
 * compile time. The `WizardAnswers` totals add up fixed groups of spin values.
 * `professionalCallCentre` compares agent, queue and line counts with fixed thresholds.
 */
#include "partslist/wizard_controls.h"

namespace okv {

namespace {

// The window name of a spin edit and its upper bound, which `spinMax` returns.
struct SpinInfo {
    std::string_view name;
    int max;
};

// Indexed by idx(Spin), so the rows must follow the Spin enum; e.g. Spin::Lark is 15 and reads
// {"Lark_Spin", 90}, after GannetBE (12), SAPS (13) and ATA (14).
constexpr std::array<SpinInfo, SpinCount> spinInfo = {{
    {"Alto_Spin", 192},      {"BreamC_Spin", 192},     {"BreamP_Spin", 192},    {"CraneC_Spin", 192},
    {"CraneP_Spin", 192},    {"DunlinC_Spin", 192},    {"DunlinP_Spin", 192},   {"EiderBL_Spin", 192},
    {"EiderG_Spin", 192},    {"EiderBE_Spin", 192},    {"GannetBL_Spin", 192},  {"GannetG_Spin", 192},
    {"GannetBE_Spin", 192},  {"SAPS_Spin", 192},       {"ATA_Spin", 192},       {"Lark_Spin", 90},
    {"Lark_Char_Spin", 90},  {"Wren_Spin", 90},        {"Wren_Char_Spin", 90},  {"USB_Spin", 90},
    {"Wren_PSU_Spin", 90},   {"Tarn24_Spin", 4},       {"PIPP_Spin", 4},        {"Splitter_Spin", 90},
    {"Egret_EU_Spin", 32},   {"Egret_UK_Spin", 32},    {"Heron_Sth_Spin", 32},  {"Heron_Nth_Spin", 32},
    {"Heron_Int_Spin", 32},  {"Ibis_Sth_Spin", 32},    {"Ibis_Nth_Spin", 32},   {"Ibis_Int_Spin", 32},
    {"IbisEx_Spin", 32},     {"BStn_Spin", 8},         {"Wtrprf_Cab_Spin", 8},  {"Pole_Spin", 8},
    {"Egret_Rack1", 8},      {"IP_Trk_Spin", 60},      {"VM_Spin", 1000},       {"Uni_Mess_Spin", 1000},
    {"IP_Clnt_Spin", 90},    {"Tapline_Spin", 255},    {"IVR_SpinEdit", 24},    {"Cfg_Agt_Spin", 100},
    {"Log_Agt_Spin", 80},    {"Q_Spin", 50},           {"Lines_Spin", 100},
}};

// Indexed by idx(Check); the names must keep the Check enum's order.
constexpr std::array<std::string_view, CheckCount> checkNames = {
    "IP_Trk_Chkbx",   "VPIM_Chkbx",       "Linkway_Chkbx",  "DPNSS_Chkbx",      "IP_Sec_Chkbx",
    "PPPoE_ChkBx",    "Netvane_ChkBx",    "Netvane_CD_ChkBx", "WAN_Card_ChkBx", "X21_ChkBx",
    "V35_ChkBx",      "VM_Chkbx",         "Uni_Mess_Chkbx", "IP_Clnt_Chkbx",    "Tapline_Chkbx",
    "IVR_ChkBx",      "FAX_Mess_Chkbx",   "FAX_Ovrflw_Chkbx", "FAX_OD_Chkbx",   "ACD_Chkbx",
    "MIS_Chkbx",      "MMCC_Chkbx",       "Select_Silver",  "Select_Gold",      "Bundle_Content",
};

// Indexed by idx(Choice), in the Choice enum's order.
constexpr std::array<std::string_view, ChoiceCount> choiceNames = {"Exp_Panel", "Power_Cord_Pnl", "MDF_Pnl",
                                                                   "Netvane_Drop_Dwn"};
// Item counts parallel to choiceNames; e.g. MDF_Pnl has 5 items, so its last index 4 is MdfNone,
// and Power_Cord_Pnl's 6 items end at CordAustralia (5).
constexpr std::array<int, ChoiceCount> choiceItems = {2, 6, 5, 3};

// Indexed by the ChassisButton value; entry 0 stands for ChassisButton::None, which has no radio
// control in the table of answers.
constexpr std::array<std::string_view, 4> chassisNames = {"", "OKV200_Button", "OKV400_Std_Button",
                                                          "OKV400_Redun_Button"};

using K = WizardControl::Kind;
// Each helper takes its name from the matching table and stores the enum index, so a table entry
// leads back to its answer in WizardAnswers.
constexpr WizardControl sp(Spin s, int step) { return {spinInfo[static_cast<std::size_t>(idx(s))].name, K::Spin, step, idx(s)}; }
constexpr WizardControl ck(Check c, int step) { return {checkNames[static_cast<std::size_t>(idx(c))], K::Check, step, idx(c)}; }
constexpr WizardControl ch(Choice c, int step) { return {choiceNames[static_cast<std::size_t>(idx(c))], K::Choice, step, idx(c)}; }
// All chassis radio buttons belong to step 1; their index is the ChassisButton value, 1 to 3.
constexpr WizardControl rb(ChassisButton b)
{
    return {chassisNames[static_cast<std::size_t>(b)], K::Radio, 1, static_cast<int>(b)};
}

// The wizard's table of answers, in its order.
constexpr WizardControl controls[] = {
    rb(ChassisButton::OKV200_Button), rb(ChassisButton::OKV400_Std_Button), rb(ChassisButton::OKV400_Redun_Button),
    ch(Choice::Exp_Panel, 1),
    ch(Choice::Power_Cord_Pnl, 2), ch(Choice::MDF_Pnl, 2),
    sp(Spin::Alto, 3), sp(Spin::BreamC, 3), sp(Spin::BreamP, 3), sp(Spin::CraneC, 3), sp(Spin::CraneP, 3),
    sp(Spin::DunlinC, 3), sp(Spin::DunlinP, 3), sp(Spin::EiderBL, 3), sp(Spin::EiderG, 3), sp(Spin::EiderBE, 3),
    sp(Spin::GannetBL, 3), sp(Spin::GannetG, 3), sp(Spin::GannetBE, 3),
    sp(Spin::SAPS, 3), sp(Spin::ATA, 3),
    sp(Spin::Lark, 4), sp(Spin::Lark_Char, 4), sp(Spin::Wren, 4), sp(Spin::Wren_Char, 4),
    sp(Spin::USB, 4), sp(Spin::Wren_PSU, 4), sp(Spin::Tarn24, 4), sp(Spin::PIPP, 4), sp(Spin::Splitter, 4),
    sp(Spin::Egret_EU, 5), sp(Spin::Egret_UK, 5), sp(Spin::Heron_Sth, 5), sp(Spin::Heron_Nth, 5),
    sp(Spin::Heron_Int, 5), sp(Spin::Ibis_Sth, 5), sp(Spin::Ibis_Nth, 5), sp(Spin::Ibis_Int, 5), sp(Spin::IbisEx, 5),
    sp(Spin::BStn, 5), sp(Spin::Wtrprf_Cab, 5), sp(Spin::Pole, 5), sp(Spin::Egret_Rack1, 5),
    ck(Check::IP_Trk, 6), sp(Spin::IP_Trk, 6),
    ck(Check::VPIM, 6), ck(Check::Linkway, 6), ck(Check::DPNSS, 6), ck(Check::IP_Sec, 6), ck(Check::PPPoE, 6),
    ck(Check::Netvane, 6),
    ck(Check::Netvane_CD, 6), ch(Choice::Netvane_Drop_Dwn, 6),
    ck(Check::WAN_Card, 6), ck(Check::X21, 6), ck(Check::V35, 6),
    ck(Check::VM, 7), sp(Spin::VM, 7),
    ck(Check::Uni_Mess, 7), sp(Spin::Uni_Mess, 7),
    ck(Check::IP_Clnt, 7), sp(Spin::IP_Clnt, 7),
    ck(Check::Tapline, 7), sp(Spin::Tapline, 7),
    ck(Check::IVR, 7), sp(Spin::IVR, 7),
    ck(Check::FAX_Mess, 7), ck(Check::FAX_Ovrflw, 7), ck(Check::FAX_OD, 7),
    ck(Check::ACD, 7), ck(Check::MIS, 7), ck(Check::MMCC, 7),
    sp(Spin::Cfg_Agt, 7), sp(Spin::Log_Agt, 7), sp(Spin::Q, 7), sp(Spin::Lines, 7),
    ck(Check::Select_Silver, 8), ck(Check::Select_Gold, 8), ck(Check::Bundle_Content, 8),
};
// Only the count is checked: as many entries as spins, checks and choices together, plus the three
// chassis buttons.
static_assert(std::size(controls) == SpinCount + CheckCount + ChoiceCount + 3);

// Adds the answers of the listed spins; an empty list gives 0.
int sum(const WizardAnswers& a, std::initializer_list<Spin> spins)
{
    int s = 0;
    for (Spin x : spins)
        s += a[x];
    return s;
}

} // namespace

std::string_view controlName(Spin s) { return spinInfo[static_cast<std::size_t>(idx(s))].name; }
std::string_view controlName(Check c) { return checkNames[static_cast<std::size_t>(idx(c))]; }
std::string_view controlName(Choice c) { return choiceNames[static_cast<std::size_t>(idx(c))]; }
// ChassisButton::None returns entry 0 of chassisNames.
std::string_view controlName(ChassisButton b) { return chassisNames[static_cast<std::size_t>(b)]; }
int spinMax(Spin s) { return spinInfo[static_cast<std::size_t>(idx(s))].max; }
int choiceItemCount(Choice c) { return choiceItems[static_cast<std::size_t>(idx(c))]; }

// A view of the static table, valid for the whole run.
std::span<const WizardControl> wizardControls() { return controls; }

// A linear, case-sensitive search of the table in its order; the first entry with an equal name is
// returned, and an unknown name gives nullopt.
std::optional<WizardControl> wizardControlByName(std::string_view name)
{
    for (const WizardControl& c : controls)
        if (c.name == name)
            return c;
    return std::nullopt;
}

int WizardAnswers::digitalTotal() const
{
    using enum Spin;
    // The ten digital sets plus ATA; the Gannet key modules and SAPS are left out.
    return sum(*this, {Alto, BreamC, BreamP, CraneC, CraneP, DunlinC, DunlinP, EiderBL, EiderG, EiderBE, ATA});
}

int WizardAnswers::keyModules() const { return sum(*this, {Spin::GannetBL, Spin::GannetG, Spin::GannetBE}); }

int WizardAnswers::ipSets() const { return sum(*this, {Spin::Lark, Spin::Lark_Char, Spin::Wren, Spin::Wren_Char}); }

// Example: 3 Lark and 2 Wren sets with 1 USB kit give ipSets() 5 and ipTotal() 6.
int WizardAnswers::ipTotal() const { return ipSets() + (*this)[Spin::USB]; }

int WizardAnswers::powerConnections() const
{
    // Example: 2 Tarn24, 1 PIPP and 3 Wren_PSU give 24 * (2 + 1) + 3 = 75.
    return 24 * ((*this)[Spin::Tarn24] + (*this)[Spin::PIPP]) + (*this)[Spin::Wren_PSU];
}

int WizardAnswers::dectTotal() const
{
    using enum Spin;
    // Base stations, cabinets, poles and Egret_Rack1 are not handsets and are left out.
    return sum(*this, {Egret_EU, Egret_UK, Heron_Sth, Heron_Nth, Heron_Int, Ibis_Sth, Ibis_Nth, Ibis_Int, IbisEx});
}

bool WizardAnswers::professionalCallCentre(bool countMultimedia) const
{
    const WizardAnswers& a = *this;
    // The bounds are strict: 20 configured agents, 10 logged agents, 2 queues and 15 lines give
    // false, and one more of any gives true; MMCC counts only when countMultimedia is set.
    return a[Spin::Cfg_Agt] > 20 || a[Spin::Log_Agt] > 10 || a[Spin::Q] > 2 || a[Spin::Lines] > 15 ||
           (countMultimedia && a[Check::MMCC]);
}

} // namespace okv
