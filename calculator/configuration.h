#pragma once
// The Configuration edited by the main window: the sixteen inputs, everything
// derived from them, and one operation per input event. The engineering rules
// live here; windows only forward events and show the fields.

#include "calculator/counters.h"
#include "calculator/language.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace okv {

class DialogPort;

// The inputs, in screen order.
enum class Input {
    Dig_Sets,
    IP_Sets,
    DECT_Sets,
    PRI_Loops,
    BRI_Loops,
    IP_Trunks,
    FEM_Combo,
    Analog_Trunks,
    VM_Chans,
    ACD_Chans,
    FAX_Chans,
    IVR_Chans,
    ISDN_WAN_Chans,
    Client_Codec,
    Trunk_Codec,
    Dexas_Box,
};
inline constexpr int InputCount = 16;

std::string_view inputName(Input in);
std::optional<Input> inputByName(std::string_view name);
bool isEditInput(Input in);
// Number of items of a drop-down input (0 for edit inputs).
int itemCount(Input in);
// The text of a drop-down item ("0", "1   (64 kbps)", "G.729", "2 x Dexa3", ...).
std::string itemText(Input in, int index);
// The input the Enter key moves the focus to.
Input nextInput(Input in);

// The seven simultaneous activities, in the order of the panel.
enum class Activity { IP_Sets, IP_Trunks, VM_Chans, ACD_Chans, FAX_Chans, IVR_Chans, ISDN_Chans };
inline constexpr int ActivityCount = 7;
std::string_view spinEditName(Activity a); // "IP_Sets_SpinEdit", ...
std::optional<Activity> activityBySpinEditName(std::string_view name);
// The greatest maximum a simultaneous-activity spin control can ever have.
int spinLimit(Activity a);

enum class LabelColour { Black, White };

// The chassis a configuration needs (`Exp_Req`); its text is made in the
// language in force when it is shown.
enum class Chassis { OKV200, OKV400, Expansion };
std::string chassisText(Chassis c, Language l);
// The caption of the utilisation gauge for the chassis whose scale it uses
// (OKV200, else OKV400).
std::string utilisationLabel(Chassis scale, Language l);

// A text of digits of any length: its value, saturated far above every limit.
// Nothing for an empty text or one holding anything but the digits 0 to 9.
std::optional<long long> parseCount(std::string_view text);
// The count an edit field's text stands for in sums: 0 for a text the input
// operations refuse, at most a billion.
int countOf(std::string_view text);

// DSP units offered by the card choice and the cost of one call by codec.
int dspCapacityFor(int dexasIndex);
int codecCost(int codecIndex);
int briStrandsFor(int modules);
int caskStrandsFor(int modules);

// Everything the operations derive from the inputs. Readable from outside
// through Configuration::derived(); only the engine writes it.
struct DerivedFields {
    int Total_Sets = 0, Total_Lines = 0;
    int Vega16_Req = 0, Vega32_Req = 0, DECT_Req = 0, DTM_Req = 0, BRIM_Req = 0, Cask8_Req = 0, FEM_Req = 0;
    Chassis Exp_Req = Chassis::OKV200;

    BoundedCounter Mod_Strand_Bar{0, 6};
    int Used_Mod_Strand = 0;
    BoundedCounter IP_Strand_Bar{0, 3};
    int Used_IP_Strand = 0;
    BoundedCounter Strand_Bar{0, 8};
    int Strand_Inuse = 0;
    LabelColour Strand_Inuse_Colour = LabelColour::Black;
    std::string Strand_Split = "6/2";

    BoundedCounter Sig_Bar{0, 90};
    int Used_Sig = 0;
    LabelColour Used_Sig_Colour = LabelColour::Black;
    bool Used_Sig_LeftOfCentre = false; // drawn left of the bar's centre from 52 on
    BoundedCounter Med_Bar{0, 90};
    int Used_Med = 0;
    LabelColour Used_Med_Colour = LabelColour::Black;

    std::array<SpinValue, ActivityCount> spin{};       // the seven spin controls
    std::array<BoundedCounter, ActivityCount> spinBar; // value x 100 div maximum
    std::array<int, ActivityCount> ActivityPrev{};
    std::array<bool, ActivityCount> ActivityEditing{};

    BoundedCounter DSP_Usage_Bar{0, 100};
    int DSP_Inuse = 0; // the Dexas_Box item it repeats
    BoundedCounter Voice_Bus_Bar{0, 62};
    int VBus_in_Use = 0;
    BoundedCounter Sys_Ut_Bar{0, 155};
    Chassis Util_Label = Chassis::OKV200; // the scale the gauge uses

    int DspCapacity = 96;
    int DspDemand = 0;


    // Maxima shown beside the bars.
    int Max_Mod_Strand() const { return Mod_Strand_Bar.max(); }
    int Max_IP_Strand() const { return IP_Strand_Bar.max(); }
    int Max_Sig() const { return Sig_Bar.max(); }
    int Max_Med() const { return Med_Bar.max(); }
};

class Configuration : private DerivedFields {
public:
    // Messages go through `dialogs`, in the language `language` names (the
    // owner's one language value).
    Configuration(DialogPort& dialogs, const Language& language);

    // ---- inputs (edit inputs hold their text, drop-downs their index; -1 none) ----
    std::string Dig_Sets = "0", IP_Sets = "0", DECT_Sets = "0", PRI_Loops = "0", BRI_Loops = "0",
                IP_Trunks = "0", Analog_Trunks = "0";
    int FEM_Combo = 0, VM_Chans = 0, ACD_Chans = 0, FAX_Chans = 0, IVR_Chans = 0, ISDN_WAN_Chans = 0;
    int Client_Codec = 1, Trunk_Codec = 1, Dexas_Box = 0;

    // The input that should have the focus after the last operation.
    Input focus = Input::Dig_Sets;

    const DerivedFields& derived() const { return *this; }

    // ---- operations ----
    void Restart_BtnClick();

    // Focus gained: records the entry value (codecs and DSP cards have none).
    void enter(Input in);
    // Edit inputs: the commit on leaving the box.
    void exit(Input in);
    // Drop-downs: the user selects `index`, then the change operation runs.
    // An index outside the list is refused like a malformed number.
    void select(Input in, int index);
    std::string& text(Input in);
    int& index(Input in);
    // The current value of an input as a count (edit text or index; 0 if unreadable).
    long long value(Input in) const;

    void Dig_SetsExit();
    void IP_SetsExit();
    void DECT_SetsExit();
    void PRI_LoopsExit();
    void BRI_LoopsExit();
    void IP_TrunksExit();
    void Analog_TrunksExit();
    void FEM_ComboChange();
    void VM_ChansChange();
    void ACD_ChansChange();
    void FAX_ChansChange();
    void IVR_ChansChange();
    void ISDN_WAN_ChansChange();
    void Client_CodecChange();
    void Trunk_CodecChange();
    void Dexas_BoxChange();

    // Simultaneous-activity spin controls.
    void spinEnter(Activity a);
    void spinExit(Activity a);
    // The value set (by an arrow or by the program); runs the change operation
    // when the value changed.
    void setSpinValue(Activity a, int v);
    void spinChange(Activity a);
    // One arrow step; at a maximum above 0 the control holds, never below 0.
    void spinStepUp(Activity a);
    void spinStepDown(Activity a);

    // ---- engine steps ----
    bool CheckNumeric(std::string_view text);
    void RefreshModuleStrands(int total);
    void RefreshIpStrands();
    void RefreshStrandTotal();
    void RefreshChassis(bool adjusting);
    void RecalcSimultaneous();
    void ComputeDspCapacity();
    void ComputeDspDemand();
    void RecalcUtilisation();

    Language language() const { return language_; }
    int moduleTotal() const;

private:
    void show(const Text& t);
    void putBack(Input in);
    // A commit's first two checks: a whole number, within the input's own
    // maximum. Nothing (the input put back) when either refuses.
    std::optional<int> checkedEntry(Input in, long long max, const Text& tooLarge);
    int totalSets() const;
    int totalLines() const;
    void showSig();
    void showMed();
    void ipStrandsFromSignalling();
    void finalSteps(); // DSP_Inuse, RecalcSimultaneous, RecalcUtilisation
    void channelChange(Input in, const Text& signallingMessage);
    int activitySum() const;
    int activityCost(Activity a) const;
    void refreshActivityBar(Activity a);
    int count(const std::string& text) const;

    DialogPort& dialogs_;
    const Language& language_;
    std::array<std::string, InputCount> entryText_{};
    std::array<int, InputCount> entryIndex_{};
    int entryVega16_ = 0, entryVega32_ = 0;
};

} // namespace okv
