#pragma once
// The answers of the parts-list wizard: every control the user sets in steps
// 1 to 8, named as the window names them, with its range and its step, and
// the plain record of their values that the generation and the keycode
// bundles read.

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace okv {

// Spin edits, in the order of the wizard's table of answers.
enum class Spin {
    // step 3: digital sets, key modules, power supplies and adapters
    Alto, BreamC, BreamP, CraneC, CraneP, DunlinC, DunlinP, EiderBL, EiderG, EiderBE,
    GannetBL, GannetG, GannetBE,
    SAPS, ATA,
    // step 4: IP sets and their accessories
    Lark, Lark_Char, Wren, Wren_Char, USB, Wren_PSU, Tarn24, PIPP, Splitter,
    // step 5: DECT handsets and hardware
    Egret_EU, Egret_UK, Heron_Sth, Heron_Nth, Heron_Int, Ibis_Sth, Ibis_Nth, Ibis_Int, IbisEx,
    BStn, Wtrprf_Cab, Pole, Egret_Rack1,
    // step 6
    IP_Trk,
    // step 7
    VM, Uni_Mess, IP_Clnt, Tapline, IVR, Cfg_Agt, Log_Agt, Q, Lines,
};
inline constexpr int SpinCount = static_cast<int>(Spin::Lines) + 1;

// Check boxes.
enum class Check {
    // step 6
    IP_Trk, VPIM, Linkway, DPNSS, IP_Sec, PPPoE, Netvane, Netvane_CD, WAN_Card, X21, V35,
    // step 7
    VM, Uni_Mess, IP_Clnt, Tapline, IVR, FAX_Mess, FAX_Ovrflw, FAX_OD, ACD, MIS, MMCC,
    // step 8
    Select_Silver, Select_Gold, Bundle_Content,
};
inline constexpr int CheckCount = static_cast<int>(Check::Bundle_Content) + 1;

// Radio groups and the one drop-down list: a selected item index.
enum class Choice { Exp_Panel, Power_Cord_Pnl, MDF_Pnl, Netvane_Drop_Dwn };
inline constexpr int ChoiceCount = 4;

// The three radio buttons of the main chassis (`Chassis_Panel`); none may be
// selected, as the toolkit allows when a selected button is cleared.
enum class ChassisButton { None, OKV200_Button, OKV400_Std_Button, OKV400_Redun_Button };

inline constexpr int MdfNone = 4;         // MDF_Pnl item "None"
inline constexpr int CordAustralia = 5;   // Power_Cord_Pnl item "Australia / New Zealand"
inline constexpr int CordUK = 1;          // Power_Cord_Pnl item "UK"

constexpr int idx(Spin s) { return static_cast<int>(s); }
constexpr int idx(Check c) { return static_cast<int>(c); }
constexpr int idx(Choice c) { return static_cast<int>(c); }

std::string_view controlName(Spin s);   // "Alto_Spin", ..., "IVR_SpinEdit", "Egret_Rack1"
std::string_view controlName(Check c);  // "IP_Trk_Chkbx", ..., "PPPoE_ChkBx", "Select_Silver"
std::string_view controlName(Choice c); // "Exp_Panel", ...
std::string_view controlName(ChassisButton b);
int spinMax(Spin s);
int choiceItemCount(Choice c);

// The values of every answer. Plain data: the wizard keeps it in range.
struct WizardAnswers {
    std::array<int, SpinCount> spins{};
    std::array<bool, CheckCount> checks{};
    std::array<bool, CheckCount> checkEnabled{};
    std::array<int, ChoiceCount> choices{};
    ChassisButton chassis = ChassisButton::OKV200_Button;

    WizardAnswers() { checkEnabled.fill(true); }

    int operator[](Spin s) const { return spins[static_cast<std::size_t>(idx(s))]; }
    bool operator[](Check c) const { return checks[static_cast<std::size_t>(idx(c))]; }
    int operator[](Choice c) const { return choices[static_cast<std::size_t>(idx(c))]; }
    bool enabled(Check c) const { return checkEnabled[static_cast<std::size_t>(idx(c))]; }
    int& spin(Spin s) { return spins[static_cast<std::size_t>(idx(s))]; }
    bool& check(Check c) { return checks[static_cast<std::size_t>(idx(c))]; }
    int& choice(Choice c) { return choices[static_cast<std::size_t>(idx(c))]; }

    // Sums the wizard's checks and labels use.
    int digitalTotal() const;  // D: the ten digital sets and the analog terminal adapters
    int keyModules() const;    // the three Gannet key modules
    int ipSets() const;        // S: the four IP sets
    int ipTotal() const;       // S + U (USB kits)
    int powerConnections() const; // P: 24 per Tarn24 switch or patch panel, plus set power supplies
    int dectTotal() const;     // H: the nine handsets
    // The call centre counts as professional (keycode and bundle rules).
    bool professionalCallCentre(bool countMultimedia) const;
};

// One control of the table of answers.
struct WizardControl {
    enum class Kind { Spin, Check, Choice, Radio };
    std::string_view name;
    Kind kind;
    int step; // 1 to 8
    int index; // into its enum (Spin, Check, Choice, ChassisButton)
};

// Every control of the table of answers, step by step in the table's order.
std::span<const WizardControl> wizardControls();
std::optional<WizardControl> wizardControlByName(std::string_view name);

} // namespace okv
