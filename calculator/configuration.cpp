/*
 * Holds the state behind the calculator's entry form: seven text inputs, nine drop-downs, the
 * modules they need, the strand, signalling, media, utilisation and DSP gauges, and seven
 * simultaneous-activity spins. A caller runs enter() when focus reaches an input, which keeps its
 * current value as a snapshot. It then runs exit() for a text input or select() for a drop-down.
 * Each handler checks the new value against bays, strands, signalling and limits. A refused value
 * is reported through DialogPort and put back from the snapshot. An accepted value updates module
 * counts, strands and chassis, and most handlers end in finalSteps(), which recalculates the
 * activities and utilisation. The spins run spinEnter(), then steps or setSpinValue(), then
 * spinExit(), and each change is checked against the 62 media paths and DSP capacity.
 */
#include "calculator/configuration.h"

#include "calculator/messages.h"
#include "platform/dialog_port.h"


namespace okv {

namespace {

// The order must match the Input enumeration: inputName() indexes this array by idx(in), and
// inputByName() turns a position back into an Input.
constexpr std::string_view inputNames[InputCount] = {
    "Dig_Sets",  "IP_Sets",   "DECT_Sets", "PRI_Loops", "BRI_Loops",      "IP_Trunks",    "FEM_Combo",   "Analog_Trunks",
    "VM_Chans",  "ACD_Chans", "FAX_Chans", "IVR_Chans", "ISDN_WAN_Chans", "Client_Codec", "Trunk_Codec", "Dexas_Box",
};

// The same order rule applies here for Activity: spinEditName() and activityBySpinEditName() both
// go by position.
constexpr std::string_view spinNames[ActivityCount] = {
    "IP_Sets_SpinEdit",   "IP_Trunks_SpinEdit", "VM_Chans_SpinEdit",   "ACD_Chans_SpinEdit",
    "FAX_Chans_SpinEdit", "IVR_Chans_SpinEdit", "ISDN_Chans_SpinEdit",
};

// Codec indices 0, 1 and 2 name these three. codecCost() charges them 3, 8 and 12 DSP units per
// activity.
constexpr const char* codecNames[3] = {"G.711", "G.729", "G.723"};
// Dexas indices 0, 1 and 2 give dspCapacityFor() values of 96, 192 and 384.
constexpr const char* dexasNames[3] = {"1 x Dexa3", "2 x Dexa3", "4 x Dexa3"};

constexpr int MaxIpTrunks = 60;
// IP clients in simultaneous use: at most the 62 media paths.
constexpr int MaxSimultaneousIpSets = 62;

// Far above every limit of the calculator, and far from overflowing in sums.
constexpr long long Saturated = 1'000'000'000'000LL;

constexpr int idx(Input in) { return static_cast<int>(in); }
constexpr int idx(Activity a) { return static_cast<int>(a); }

// Station modules for n digital sets: as many Vega32+ as whole groups of 32,
// one Vega16+ more when 1 to 16 remain, one Vega32+ more when 17 to 31 remain.
std::pair<int, int> stationModules(int n)
{
    // Example: 50 sets give 1 group of 32 with 18 left, so v32 becomes 2 and v16 stays 0. 40 sets
    // leave 8, so the result is {1, 1}. The pair holds Vega16 first.
    int v32 = n / 32;
    int rest = n % 32;
    int v16 = 0;
    if (rest >= 1 && rest <= 16)
        v16 = 1;
    else if (rest > 16)
        ++v32;
    return {v16, v32};
}

} // namespace

std::string chassisText(Chassis c, Language l)
{
    switch (c) {
    case Chassis::OKV200: return "OKV200";
    case Chassis::OKV400: return "OKV400";
    // Any value other than the two fixed chassis gets the translated expansion text.
    default: return msg::ExpansionChassis.in(l);
    }
}

std::string utilisationLabel(Chassis scale, Language l)
{
    return (scale == Chassis::OKV200 ? msg::UtilOkv200 : msg::UtilOkv400).in(l);
}

std::string_view inputName(Input in) { return inputNames[idx(in)]; }

// The match is exact and case-sensitive, and an unknown name gives nullopt.
std::optional<Input> inputByName(std::string_view name)
{
    for (int i = 0; i < InputCount; ++i)
        if (inputNames[i] == name)
            return static_cast<Input>(i);
    return std::nullopt;
}

// These seven inputs hold text. All the others are drop-downs whose value is an item index below
// itemCount().
bool isEditInput(Input in)
{
    switch (in) {
    case Input::Dig_Sets:
    case Input::IP_Sets:
    case Input::DECT_Sets:
    case Input::PRI_Loops:
    case Input::BRI_Loops:
    case Input::IP_Trunks:
    case Input::Analog_Trunks:
        return true;
    default:
        return false;
    }
}

// Items run from 0 to the count less one, so 17 offers 0 to 16. Text inputs give 0, so itemText()
// returns an empty string for them.
int itemCount(Input in)
{
    switch (in) {
    case Input::FEM_Combo: return 7;
    case Input::VM_Chans:
    case Input::ACD_Chans: return 17;
    case Input::FAX_Chans: return 3;
    case Input::IVR_Chans: return 25;
    case Input::ISDN_WAN_Chans: return 17;
    case Input::Client_Codec:
    case Input::Trunk_Codec:
    case Input::Dexas_Box: return 3;
    default: return 0;
    }
}

std::string itemText(Input in, int index)
{
    if (index < 0 || index >= itemCount(in))
        return {};
    switch (in) {
    case Input::Client_Codec:
    case Input::Trunk_Codec: return codecNames[index];
    case Input::Dexas_Box: return dexasNames[index];
    case Input::ISDN_WAN_Chans:
        if (index == 0)
            return "0";
        // Example: index 2 gives "2   (128 kbps)", since each channel is 64 kbps.
        return std::to_string(index) + "   (" + std::to_string(64 * index) + " kbps)";
    default: return std::to_string(index);
    }
}

// Sets the tab order. IP_Trunks jumps to FEM_Combo, FEM_Combo and Analog_Trunks both lead to
// VM_Chans, Dexas_Box wraps round to Dig_Sets, and every other input goes to the next enumerator.
Input nextInput(Input in)
{
    switch (in) {
    case Input::IP_Trunks: return Input::FEM_Combo;
    case Input::FEM_Combo:
    case Input::Analog_Trunks: return Input::VM_Chans;
    case Input::Dexas_Box: return Input::Dig_Sets;
    default: return static_cast<Input>(idx(in) + 1);
    }
}

std::string_view spinEditName(Activity a) { return spinNames[idx(a)]; }

std::optional<Activity> activityBySpinEditName(std::string_view name)
{
    for (int i = 0; i < ActivityCount; ++i)
        if (spinNames[i] == name)
            return static_cast<Activity>(i);
    return std::nullopt;
}

// The channel limits are each drop-down's top item: VM and ACD 16, FAX 2, IVR 24. The default case
// gives the ISDN limit of 16.
int spinLimit(Activity a)
{
    switch (a) {
    case Activity::IP_Sets: return MaxSimultaneousIpSets;
    case Activity::IP_Trunks: return MaxIpTrunks;
    case Activity::VM_Chans: return itemCount(Input::VM_Chans) - 1;
    case Activity::ACD_Chans: return itemCount(Input::ACD_Chans) - 1;
    case Activity::FAX_Chans: return itemCount(Input::FAX_Chans) - 1;
    case Activity::IVR_Chans: return itemCount(Input::IVR_Chans) - 1;
    default: return itemCount(Input::ISDN_WAN_Chans) - 1;
    }
}

// Accepts only ASCII digits, with no sign or spaces. An empty text gives nullopt. Once v reaches
// Saturated, later digits are still checked but no longer added, so a 30-digit count returns
// Saturated instead of overflowing.
std::optional<long long> parseCount(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        if (v < Saturated)
            v = v * 10 + (c - '0');
    }
    return v < Saturated ? v : Saturated;
}

// Index 0 and any unlisted index both give the smallest capacity.
int dspCapacityFor(int dexasIndex)
{
    switch (dexasIndex) {
    case 1: return 192;
    case 2: return 384;
    default: return 96;
    }
}

int codecCost(int codecIndex)
{
    switch (codecIndex) {
    case 0: return 3;
    case 2: return 12;
    default: return 8;
    }
}

// Three BRI modules share a strand up to 15 modules. For example, 4 modules give (3)/3+1 = 2
// strands, 13 to 15 give 5, and more than 15 take all 6.
int briStrandsFor(int modules)
{
    if (modules <= 0)
        return 0;
    if (modules > 15)
        return 6;
    return (modules - 1) / 3 + 1;
}

// Two cask modules share a strand. For example, 7 modules give 4 strands, 9 or 10 give 5, and more
// than 10 take 6.
int caskStrandsFor(int modules)
{
    if (modules <= 0)
        return 0;
    if (modules > 10)
        return 6;
    return (modules - 1) / 2 + 1;
}

// The language is held by reference, so messages follow later changes to it. Spin bars show
// percentages, hence their maximum of 100, and the codec snapshots start at index 1, as the codec
// fields do after Restart_BtnClick.
Configuration::Configuration(DialogPort& dialogs, const Language& language)
    : dialogs_(dialogs), language_(language)
{
    for (auto& b : spinBar)
        b.setMax(100);
    entryText_.fill("0");
    entryIndex_[idx(Input::Client_Codec)] = 1;
    entryIndex_[idx(Input::Trunk_Codec)] = 1;
}

void Configuration::show(const Text& t) { dialogs_.error(t.in(language())); }

// Invalid or empty text counts as 0. The cap of one billion sits below Saturated and keeps the int
// cast in range.
int countOf(std::string_view text)
{
    auto v = parseCount(text);
    return v ? static_cast<int>(std::min<long long>(*v, 1'000'000'000)) : 0;
}

int Configuration::count(const std::string& text) const { return countOf(text); }

std::string& Configuration::text(Input in)
{
    switch (in) {
    case Input::Dig_Sets: return Dig_Sets;
    case Input::IP_Sets: return IP_Sets;
    case Input::DECT_Sets: return DECT_Sets;
    case Input::PRI_Loops: return PRI_Loops;
    case Input::BRI_Loops: return BRI_Loops;
    case Input::IP_Trunks: return IP_Trunks;
    default: return Analog_Trunks;
    }
}

int& Configuration::index(Input in)
{
    switch (in) {
    case Input::FEM_Combo: return FEM_Combo;
    case Input::VM_Chans: return VM_Chans;
    case Input::ACD_Chans: return ACD_Chans;
    case Input::FAX_Chans: return FAX_Chans;
    case Input::IVR_Chans: return IVR_Chans;
    case Input::ISDN_WAN_Chans: return ISDN_WAN_Chans;
    case Input::Client_Codec: return Client_Codec;
    case Input::Trunk_Codec: return Trunk_Codec;
    default: return Dexas_Box;
    }
}

long long Configuration::value(Input in) const
{
    // The cast only lets the const method reuse the reference accessors text() and index();
    // neither is written through here.
    auto& self = const_cast<Configuration&>(*this);
    if (isEditInput(in))
        return count(self.text(in));
    return self.index(in);
}

// Counts the modules that take media bays. The exit handlers compare such counts with 10 bays.
int Configuration::moduleTotal() const
{
    return Vega16_Req + Vega32_Req + DECT_Req + DTM_Req + BRIM_Req + Cask8_Req + FEM_Req;
}

// ---------------------------------------------------------------------------
// Start over

void Configuration::Restart_BtnClick()
{
    // Resets the snapshots as well, so a later putBack() restores the start values and not those
    // from before the restart. Only utilisation is recalculated at the end; the activity spins are
    // zeroed directly.
    focus = Input::Dig_Sets;
    Dig_Sets = IP_Sets = DECT_Sets = PRI_Loops = BRI_Loops = IP_Trunks = Analog_Trunks = std::string(1, '0');
    Total_Sets = Total_Lines = 0;
    FEM_Combo = VM_Chans = ACD_Chans = FAX_Chans = IVR_Chans = ISDN_WAN_Chans = 0;
    Client_Codec = Trunk_Codec = 1;
    Dexas_Box = 0;

    Strand_Split = "6/2";
    Vega16_Req = Vega32_Req = DECT_Req = DTM_Req = BRIM_Req = Cask8_Req = FEM_Req = 0;
    Exp_Req = Chassis::OKV200;
    // Runs after Dexas_Box is zeroed, so the DSP field shows the reset choice.
    DSP_Inuse = Dexas_Box;

    Mod_Strand_Bar.setMax(6);
    Mod_Strand_Bar.set(0);
    Used_Mod_Strand = 0;
    IP_Strand_Bar.setMax(3);
    IP_Strand_Bar.set(0);
    Used_IP_Strand = 0;
    Strand_Bar.set(0);
    Strand_Inuse = 0;
    Strand_Inuse_Colour = LabelColour::Black;

    Sig_Bar.set(0);
    Sig_Bar.setMax(90);
    Med_Bar.set(0);
    Med_Bar.setMax(90);
    Used_Sig = Used_Med = 0;
    Used_Sig_Colour = Used_Med_Colour = LabelColour::Black;
    Used_Sig_LeftOfCentre = false;

    for (int i = 0; i < ActivityCount; ++i) {
        spin[i].setMax(0);
        spin[i].set(0);
        spinBar[i].set(0);
        ActivityPrev[i] = 0;
        ActivityEditing[i] = false;
    }
    DSP_Usage_Bar.set(0);
    Voice_Bus_Bar.set(0);
    VBus_in_Use = 0;
    DspCapacity = dspCapacityFor(Dexas_Box);
    DspDemand = 0;

    entryText_.fill("0");
    entryIndex_.fill(0);
    entryIndex_[idx(Input::Client_Codec)] = 1;
    entryIndex_[idx(Input::Trunk_Codec)] = 1;
    entryVega16_ = entryVega32_ = 0;

    RecalcUtilisation();
}

// ---------------------------------------------------------------------------
// Shared engine steps

bool Configuration::CheckNumeric(std::string_view t)
{
    // Shows the message itself on failure. Callers only have to put the entry back.
    if (parseCount(t))
        return true;
    show(msg::IncorrectNumeric);
    return false;
}

// Returns nullopt after showing a message and restoring the snapshot, so callers just return.
// Example: Dig_Sets "200" with max 192 shows MaxDigitalSets and puts back the text from enter().
std::optional<int> Configuration::checkedEntry(Input in, long long max, const Text& tooLarge)
{
    if (!CheckNumeric(text(in))) {
        putBack(in);
        return std::nullopt;
    }
    const long long n = *parseCount(text(in));
    if (n > max) {
        show(tooLarge);
        putBack(in);
        return std::nullopt;
    }
    return static_cast<int>(n);
}

int Configuration::totalSets() const
{
    return count(Dig_Sets) + count(IP_Sets) + count(DECT_Sets);
}

int Configuration::totalLines() const
{
    // A PRI loop carries 30 lines and a BRI loop 2. For example, 1 PRI plus 4 BRI gives 38.
    return 30 * count(PRI_Loops) + 2 * count(BRI_Loops) + count(IP_Trunks) + count(Analog_Trunks);
}

// Restores what enter() saved, including the Vega counts for digital sets, and moves focus back to
// the input for correction.
void Configuration::putBack(Input in)
{
    if (isEditInput(in))
        text(in) = entryText_[idx(in)];
    else
        index(in) = entryIndex_[idx(in)];
    if (in == Input::Dig_Sets) {
        Vega16_Req = entryVega16_;
        Vega32_Req = entryVega32_;
    }
    focus = in;
}

void Configuration::showSig()
{
    Used_Sig = Sig_Bar.value();
    // Both labels turn white from 52 upward. Only the signalling label also moves left of centre.
    bool high = Used_Sig >= 52;
    Used_Sig_Colour = high ? LabelColour::White : LabelColour::Black;
    Used_Sig_LeftOfCentre = high;
}

void Configuration::showMed()
{
    Used_Med = Med_Bar.value();
    Used_Med_Colour = Used_Med >= 52 ? LabelColour::White : LabelColour::Black;
}

// Module strands decide the shared capacity. Above 5 they pin the bar at 6, leave IP at most 2
// strands and cut signalling and media to 59. Otherwise IP may take 3 strands and capacity is 90,
// with the split "5/3" only once signalling reaches 60.
void Configuration::RefreshModuleStrands(int total)
{
    Mod_Strand_Bar.set(total);
    Used_Mod_Strand = Mod_Strand_Bar.value();
    if (Mod_Strand_Bar.value() > 5) {
        IP_Strand_Bar.setMax(2);
        Mod_Strand_Bar.setMax(6);
        Mod_Strand_Bar.set(6);
        Strand_Split = "6/2";
        Sig_Bar.setMax(59);
        Med_Bar.setMax(59);
    } else {
        IP_Strand_Bar.setMax(3);
        Mod_Strand_Bar.set(Used_Mod_Strand);
        Sig_Bar.setMax(90);
        Med_Bar.setMax(90);
        Strand_Split = Sig_Bar.value() < 60 ? "6/2" : "5/3";
    }
    RefreshStrandTotal();
}

void Configuration::ipStrandsFromSignalling()
{
    int s = Sig_Bar.value();
    // Maps signalling to IP strands: 0 gives 0, 1–32 gives 1, 33–59 gives 2 and 60 or more gives
    // 3. For example, 45 gives 2. Three IP strands leave five for modules.
    int ip = s == 0 ? 0 : s <= 32 ? 1 : s <= 59 ? 2 : 3;
    IP_Strand_Bar.set(ip);
    Used_IP_Strand = IP_Strand_Bar.value();
    Mod_Strand_Bar.setMax(ip == 3 ? 5 : 6);
    Strand_Split = ip == 3 ? "5/3" : "6/2";
}

void Configuration::RefreshIpStrands()
{
    // Chooses capacity the same way as RefreshModuleStrands(), then derives IP strands from
    // signalling instead of the split.
    if (Mod_Strand_Bar.value() > 5) {
        IP_Strand_Bar.setMax(2);
        Sig_Bar.setMax(59);
        Med_Bar.setMax(59);
    } else {
        IP_Strand_Bar.setMax(3);
        Sig_Bar.setMax(90);
        Med_Bar.setMax(90);
    }
    ipStrandsFromSignalling();
    RefreshStrandTotal();
}

void Configuration::RefreshStrandTotal()
{
    Strand_Bar.set(Mod_Strand_Bar.value() + IP_Strand_Bar.value());
    Strand_Inuse = Strand_Bar.value();
    // The label turns white once 5 strands are in use.
    Strand_Inuse_Colour = Strand_Inuse >= 5 ? LabelColour::White : LabelColour::Black;
}

// The larger chassis is OKV400 for up to 4 modules and Expansion beyond. Index 2 (4 x Dexa3)
// always takes the larger. When adjusting, more than 2 modules also set Dexas to 1, and otherwise
// OKV200 with Dexas 0. Without adjusting, Dexas_Box stays, and 3 modules give OKV400.
void Configuration::RefreshChassis(bool adjusting)
{
    const int m = moduleTotal();
    const Chassis large = m <= 4 ? Chassis::OKV400 : Chassis::Expansion;
    if (Dexas_Box == 2) {
        Exp_Req = large;
    } else if (adjusting) {
        if (m > 2) {
            Exp_Req = large;
            Dexas_Box = 1;
        } else {
            Exp_Req = Chassis::OKV200;
            Dexas_Box = 0;
        }
    } else {
        Exp_Req = m <= 2 ? Chassis::OKV200 : large;
    }
}

void Configuration::ComputeDspCapacity() { DspCapacity = dspCapacityFor(Dexas_Box); }

// Costs 3 units per VM, ACD, IVR or ISDN channel and 24 per fax, plus the codec cost per IP set or
// trunk. For example, 4 VM, 1 fax and 10 G.711 sets give 12+24+30 = 66 against 96.
void Configuration::ComputeDspDemand()
{
    auto v = [this](Activity a) { return spin[idx(a)].value(); };
    DspDemand = 3 * (v(Activity::VM_Chans) + v(Activity::ACD_Chans) + v(Activity::IVR_Chans)) +
                24 * v(Activity::FAX_Chans) + 3 * v(Activity::ISDN_Chans) +
                codecCost(Client_Codec) * v(Activity::IP_Sets) + codecCost(Trunk_Codec) * v(Activity::IP_Trunks);
}

int Configuration::activitySum() const
{
    int sum = 0;
    for (const auto& s : spin)
        sum += s.value();
    return sum;
}

void Configuration::refreshActivityBar(Activity a)
{
    const auto& s = spin[idx(a)];
    // A zero maximum shows 0 instead of dividing by zero. For example, 5 of 16 gives 31.
    spinBar[idx(a)].set(s.value() == 0 || s.max() == 0 ? 0 : s.value() * 100 / s.max());
}

// Sets each spin's maximum from the inputs, fills the spins to those maxima scaled to the 62 media
// paths, trims any excess, then scales down again to fit DSP capacity.
void Configuration::RecalcSimultaneous()
{
    const int ipSets = count(IP_Sets);
    const int ipTrunks = count(IP_Trunks);
    spin[idx(Activity::IP_Sets)].setMax(std::min(ipSets, MaxSimultaneousIpSets));
    spin[idx(Activity::IP_Trunks)].setMax(ipTrunks);
    spin[idx(Activity::VM_Chans)].setMax(VM_Chans);
    spin[idx(Activity::ACD_Chans)].setMax(ACD_Chans);
    spin[idx(Activity::FAX_Chans)].setMax(FAX_Chans);
    spin[idx(Activity::IVR_Chans)].setMax(IVR_Chans);
    spin[idx(Activity::ISDN_Chans)].setMax(ISDN_WAN_Chans);

    const int t = VM_Chans + ACD_Chans + FAX_Chans + IVR_Chans + ISDN_WAN_Chans + ipSets + ipTrunks;
    // Gives the percentage of each maximum that fits in 62 paths. For example, a total of 124
    // gives k = 50, so every scaled spin gets half its maximum, truncated.
    const int k = t <= 62 ? 100 : 6200 / t;

    static constexpr Activity scaled[] = {Activity::IP_Sets,   Activity::IP_Trunks, Activity::VM_Chans,
                                          Activity::ACD_Chans, Activity::ISDN_Chans, Activity::IVR_Chans};
    // Values set here run no user step: ActivityEditing is false for them.
    for (Activity a : scaled)
        setSpinValue(a, k * spin[idx(a)].max() / 100);
    // Fax is not scaled, so the sum can still exceed 62 after this step.
    setSpinValue(Activity::FAX_Chans, spin[idx(Activity::FAX_Chans)].max());

    static constexpr Activity lowering[] = {Activity::IP_Sets,    Activity::IP_Trunks, Activity::VM_Chans,
                                            Activity::ACD_Chans,  Activity::ISDN_Chans, Activity::IVR_Chans,
                                            Activity::FAX_Chans};
    // Takes one from the first non-zero activity in this order until the sum fits. A sum above 62
    // guarantees some non-zero spin, so the loop ends.
    while (activitySum() > 62) {
        for (Activity a : lowering) {
            if (spin[idx(a)].value() > 0) {
                setSpinValue(a, spin[idx(a)].value() - 1);
                break;
            }
        }
    }

    ComputeDspCapacity();
    ComputeDspDemand();
    int f = 100;
    // When demand reaches capacity, fax drops to 1 if its maximum is 2, or else to 0. The other
    // activities then scale by f. For example, 96 capacity against 120 demand gives f = 80.
    if (DspCapacity <= DspDemand) {
        setSpinValue(Activity::FAX_Chans, spin[idx(Activity::FAX_Chans)].max() == 2 ? 1 : 0);
        ComputeDspDemand();
        // Scaling never raises a value.
        f = DspDemand > 0 ? std::min(100, DspCapacity * 100 / DspDemand) : 100;
    }
    for (Activity a : scaled)
        setSpinValue(a, f * spin[idx(a)].value() / 100);
    ComputeDspDemand();

    for (int i = 0; i < ActivityCount; ++i)
        refreshActivityBar(static_cast<Activity>(i));
    // Capacity is at least 96 here, since ComputeDspCapacity() ran above.
    DSP_Usage_Bar.set(DspDemand * 100 / DspCapacity);
    Voice_Bus_Bar.set(activitySum());
    VBus_in_Use = Voice_Bus_Bar.value();
}

// Utilisation units: one per digital or IP set and per channel, 32 per PRI loop and per FEM index,
// and a flat 32 for any DECT. BRI adds 32 per three modules, up to 128. Cask adds 32 per four, up
// to 96. Any IP trunk adds 1 and any ISDN adds 27. For example, 40 digital sets and 1 PRI give 72
// of 155.
void Configuration::RecalcUtilisation()
{
    const int bri = BRIM_Req;
    const int cask = Cask8_Req;
    int u = count(Dig_Sets) + count(IP_Sets) + 32 * count(PRI_Loops) + 32 * FEM_Combo + VM_Chans + ACD_Chans +
            FAX_Chans + IVR_Chans;
    if (count(DECT_Sets) > 0)
        u += 32;
    u += bri == 0 ? 0 : bri <= 3 ? 32 : bri <= 6 ? 64 : bri <= 9 ? 96 : 128;
    u += cask == 0 ? 0 : cask <= 4 ? 32 : cask <= 8 ? 64 : 96;
    if (count(IP_Trunks) > 0)
        u += 1;
    if (ISDN_WAN_Chans > 0)
        u += 27;
    if (Exp_Req == Chassis::OKV200) {
        Sys_Ut_Bar.setMax(155);
        Util_Label = Chassis::OKV200;
    } else {
        Sys_Ut_Bar.setMax(251);
        Util_Label = Chassis::OKV400;
    }
    Sys_Ut_Bar.set(u);
}

void Configuration::finalSteps()
{
    // DSP_Inuse is copied before the recalculation, so the shown DSP choice includes any change
    // RefreshChassis() made.
    DSP_Inuse = Dexas_Box;
    RecalcSimultaneous();
    RecalcUtilisation();
}

// ---------------------------------------------------------------------------
// Focus and dispatch

void Configuration::enter(Input in)
{
    // Codec and Dexas drop-downs get no snapshot. For them, select()'s out-of-range path only
    // moves focus and leaves the index as it was.
    focus = in;
    if (isEditInput(in))
        entryText_[idx(in)] = text(in);
    else if (in != Input::Client_Codec && in != Input::Trunk_Codec && in != Input::Dexas_Box)
        entryIndex_[idx(in)] = index(in);
    if (in == Input::Dig_Sets) {
        entryVega16_ = Vega16_Req;
        entryVega32_ = Vega32_Req;
    }
}

void Configuration::exit(Input in)
{
    switch (in) {
    case Input::Dig_Sets: Dig_SetsExit(); break;
    case Input::IP_Sets: IP_SetsExit(); break;
    case Input::DECT_Sets: DECT_SetsExit(); break;
    case Input::PRI_Loops: PRI_LoopsExit(); break;
    case Input::BRI_Loops: BRI_LoopsExit(); break;
    case Input::IP_Trunks: IP_TrunksExit(); break;
    case Input::Analog_Trunks: Analog_TrunksExit(); break;
    default: break; // drop-downs commit on selection
    }
}

void Configuration::select(Input in, int newIndex)
{
    // Text inputs are ignored here. They change through exit().
    if (isEditInput(in))
        return;
    if (newIndex < 0 || newIndex >= itemCount(in)) {
        // Only a stored file can name an item outside the list.
        show(msg::IncorrectNumeric);
        if (in == Input::Client_Codec || in == Input::Trunk_Codec || in == Input::Dexas_Box)
            focus = in;
        else
            putBack(in);
        return;
    }
    // The index is set before the handler runs, so each handler compares the new value with the
    // entryIndex_ snapshot.
    index(in) = newIndex;
    switch (in) {
    case Input::FEM_Combo: FEM_ComboChange(); break;
    case Input::VM_Chans: VM_ChansChange(); break;
    case Input::ACD_Chans: ACD_ChansChange(); break;
    case Input::FAX_Chans: FAX_ChansChange(); break;
    case Input::IVR_Chans: IVR_ChansChange(); break;
    case Input::ISDN_WAN_Chans: ISDN_WAN_ChansChange(); break;
    case Input::Client_Codec: Client_CodecChange(); break;
    case Input::Trunk_Codec: Trunk_CodecChange(); break;
    case Input::Dexas_Box: Dexas_BoxChange(); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Stations

void Configuration::Dig_SetsExit()
{
    // The lambda lets refusals return early while the lines after it still run. The snapshot takes
    // the current, possibly restored, value and finalSteps() always recalculates.
    [&] {
        const auto n = checkedEntry(Input::Dig_Sets, 192, msg::MaxDigitalSets);
        if (!n)
            return;
        auto [a, b] = stationModules(*n);
        const int s = a + b;
        // Example: 100 sets need 1 Vega16 and 3 Vega32. With 1 DECT and 2 DTM modules that makes 7
        // of the 10 bays.
        const int g = DECT_Req + DTM_Req + BRIM_Req + Cask8_Req + FEM_Req;
        if (g + a + b > 10) {
            show(msg::NoMediaBays);
            putBack(Input::Dig_Sets);
            return;
        }
        // The strands the current Vega modules hold are counted as free, since the new modules
        // replace them.
        if (Max_Mod_Strand() + entryVega16_ + entryVega32_ - Used_Mod_Strand < s) {
            show(msg::DigitalStrands);
            putBack(Input::Dig_Sets);
            return;
        }
        Vega16_Req = a;
        Vega32_Req = b;
        // Swaps the old digital modules' strands for the new ones.
        Used_Mod_Strand = Used_Mod_Strand + s - entryVega16_ - entryVega32_;
        Total_Sets = totalSets();
        RefreshModuleStrands(Used_Mod_Strand);
        RefreshStrandTotal();
        RefreshChassis(true);
    }();
    entryText_[idx(Input::Dig_Sets)] = Dig_Sets;
    entryVega16_ = Vega16_Req;
    entryVega32_ = Vega32_Req;
    finalSteps();
}

void Configuration::IP_SetsExit()
{
    [&] {
        if (!CheckNumeric(IP_Sets)) {
            putBack(Input::IP_Sets);
            return;
        }
        const long long n = *parseCount(IP_Sets);
        const int e = count(entryText_[idx(Input::IP_Sets)]);
        // The box holds two digits; a larger count from a file is refused the same way.
        if (n > 99 || Max_Sig() + e - Sig_Bar.value() < n) {
            show(msg::IpSignalling);
            putBack(Input::IP_Sets);
            return;
        }
        Sig_Bar.set(Sig_Bar.value() + static_cast<int>(n) - e);
        showSig();
        Total_Sets = totalSets();
        RefreshIpStrands();
        DSP_Inuse = Dexas_Box;
        RecalcSimultaneous();
    }();
    // Runs even after a refusal, with RecalcUtilisation(). The activity recalculation runs only on
    // acceptance.
    ActivityEditing[idx(Activity::IP_Sets)] = false;
    RecalcUtilisation();
}

void Configuration::DECT_SetsExit()
{
    [&] {
        if (!CheckNumeric(DECT_Sets)) {
            putBack(Input::DECT_Sets);
            return;
        }
        const long long n = *parseCount(DECT_Sets);
        const int e = count(entryText_[idx(Input::DECT_Sets)]);
        // The first DECT set needs a free module strand. A refusal here sets the text to 0 instead
        // of restoring the snapshot.
        if (Max_Mod_Strand() - Used_Mod_Strand < 1 && n > 0 && e == 0) {
            show(msg::DectStrand);
            DECT_Sets.assign(1, '0');
            focus = Input::DECT_Sets;
            return;
        }
        if (n >= 33) {
            show(msg::MaxDect);
            putBack(Input::DECT_Sets);
            return;
        }
        if (Vega16_Req + Vega32_Req + DTM_Req + BRIM_Req + Cask8_Req + FEM_Req > 9 && n > 0) {
            show(msg::NoMediaBays);
            putBack(Input::DECT_Sets);
            return;
        }
        // Only a change between zero and non-zero adds or removes the one DECT module. For
        // example, going from 5 to 8 only updates the total.
        if (n > 0 && e == 0) {
            Total_Sets = totalSets();
            DECT_Req = 1;
            ++Used_Mod_Strand;
            Mod_Strand_Bar.set(Used_Mod_Strand);
            if (Used_Mod_Strand == 6) {
                IP_Strand_Bar.setMax(2);
                Strand_Split = "6/2";
                Sig_Bar.setMax(59);
                Med_Bar.setMax(59);
            }
            // DECT takes one media path unless ISDN is on. ISDN in turn adds 26 instead of 27
            // media when DECT sets exist, so together they always hold 27.
            if (ISDN_WAN_Chans == 0) {
                Med_Bar.set(Med_Bar.value() + 1);
                showMed();
            }
            RefreshChassis(true);
            RefreshStrandTotal();
        } else if (n == 0 && e > 0) {
            Total_Sets = count(Dig_Sets) + count(IP_Sets);
            DECT_Req = 0;
            --Used_Mod_Strand;
            Mod_Strand_Bar.set(Used_Mod_Strand);
            // With three IP strands, removing DECT leaves five module strands and the "5/3" split.
            if (Used_IP_Strand == 3) {
                Mod_Strand_Bar.setMax(5);
                Strand_Split = "5/3";
            } else {
                Mod_Strand_Bar.setMax(6);
                Strand_Split = "6/2";
            }
            IP_Strand_Bar.setMax(3);
            Sig_Bar.setMax(90);
            Med_Bar.setMax(90);
            RefreshStrandTotal();
            if (ISDN_WAN_Chans == 0) {
                Med_Bar.set(Med_Bar.value() - 1);
                showMed();
            }
            RefreshChassis(true);
        } else if (n > 0 && e > 0) {
            Total_Sets = totalSets();
        }
    }();
    entryText_[idx(Input::DECT_Sets)] = DECT_Sets;
    finalSteps();
}

// ---------------------------------------------------------------------------
// Trunks

void Configuration::PRI_LoopsExit()
{
    // Numeric and size refusals return before finalSteps(). Strand and bay refusals below still
    // fall through to it.
    const auto n = checkedEntry(Input::PRI_Loops, 3, msg::MaxPri);
    if (!n)
        return;
    const int e = count(entryText_[idx(Input::PRI_Loops)]);
    const int ni = *n;
    // Each PRI loop is one DTM module on its own strand, so the change needs ni - e free strands.
    if (Max_Mod_Strand() - Mod_Strand_Bar.value() < ni - e) {
        show(msg::DtmStrands);
        putBack(Input::PRI_Loops);
    } else if (Vega16_Req + Vega32_Req + BRIM_Req + Cask8_Req + DECT_Req + FEM_Req >= 10 - ni && ni > 0) {
        show(msg::NoMediaBays);
        putBack(Input::PRI_Loops);
    } else {
        // Strands are summed afresh from every module kind. BRI and cask go through their sharing
        // rules, and the FEM index counts as strands.
        RefreshModuleStrands(Vega16_Req + Vega32_Req + ni + DECT_Req + briStrandsFor(BRIM_Req) +
                             caskStrandsFor(Cask8_Req) + FEM_Combo);
        DTM_Req = ni;
        Total_Lines = totalLines();
        RefreshChassis(true);
        entryText_[idx(Input::PRI_Loops)] = PRI_Loops;
    }
    finalSteps();
}

void Configuration::BRI_LoopsExit()
{
    const auto n = checkedEntry(Input::BRI_Loops, 36, msg::MaxBri);
    if (!n)
        return;
    // Four loops per module. For example, 10 loops give 3 modules, which need 1 strand.
    const int m = (*n + 3) / 4;
    const int t = briStrandsFor(m);
    const int c = m + Vega16_Req + Vega32_Req + DECT_Req + DTM_Req + Cask8_Req + FEM_Req;
    // Free strands are 5 when IP holds three strands, or else 6, less those of every other module
    // kind.
    const int free = (Used_IP_Strand == 3 ? 5 : 6) - Vega16_Req - Vega32_Req - DECT_Req - DTM_Req -
                     caskStrandsFor(Cask8_Req) - FEM_Combo;
    if (c > 10) {
        show(msg::NoMediaBays);
        putBack(Input::BRI_Loops);
    } else if (free < t) {
        show(msg::BriStrands);
        putBack(Input::BRI_Loops);
    } else {
        RefreshModuleStrands(Vega16_Req + Vega32_Req + count(PRI_Loops) + DECT_Req + t + caskStrandsFor(Cask8_Req) +
                             FEM_Combo);
        BRIM_Req = m;
        Total_Lines = totalLines();
        // Without adjusting, the user's Dexas choice stays, unlike the PRI, DECT and FEM handlers.
        RefreshChassis(false);
        entryText_[idx(Input::BRI_Loops)] = BRI_Loops;
    }
    finalSteps();
}

void Configuration::Analog_TrunksExit()
{
    const auto n = checkedEntry(Input::Analog_Trunks, 64, msg::MaxAnalog);
    if (!n)
        return;
    // Eight trunks per cask module. For example, 20 trunks give 3 modules and 2 strands.
    const int k = (*n + 7) / 8;
    const int t = caskStrandsFor(k);
    const int c = k + Vega16_Req + Vega32_Req + DECT_Req + DTM_Req + BRIM_Req + FEM_Req;
    const int free = (Used_IP_Strand == 3 ? 5 : 6) - Vega16_Req - Vega32_Req - DECT_Req - DTM_Req -
                     briStrandsFor(BRIM_Req) - FEM_Combo;
    if (c > 10) {
        show(msg::NoMediaBays);
        putBack(Input::Analog_Trunks);
    } else if (free < t) {
        show(msg::CaskStrands);
        putBack(Input::Analog_Trunks);
    } else {
        Cask8_Req = k;
        Total_Lines = totalLines();
        RefreshModuleStrands(Vega16_Req + Vega32_Req + count(PRI_Loops) + DECT_Req + briStrandsFor(BRIM_Req) + t +
                             FEM_Combo);
        RefreshChassis(false);
        entryText_[idx(Input::Analog_Trunks)] = Analog_Trunks;
    }
    finalSteps();
}

void Configuration::IP_TrunksExit()
{
    [&] {
        if (!CheckNumeric(IP_Trunks)) {
            putBack(Input::IP_Trunks);
            return;
        }
        const long long n = *parseCount(IP_Trunks);
        const int e = count(entryText_[idx(Input::IP_Trunks)]);
        // Any number of IP trunks takes one signalling slot. Only changes between zero and
        // non-zero move the bar.
        if (n > MaxIpTrunks) {
            show(msg::MaxIpTrunks);
            putBack(Input::IP_Trunks);
        } else if (e == 0 && n > 0) {
            if (Sig_Bar.value() == Max_Sig()) {
                show(msg::IpTrunkSignalling);
                putBack(Input::IP_Trunks);
            } else {
                Sig_Bar.set(Sig_Bar.value() + 1);
            }
        } else if (e > 0 && n == 0) {
            Sig_Bar.set(Sig_Bar.value() - 1);
        }
        // Runs after a refusal too, storing the restored text as the snapshot.
        entryText_[idx(Input::IP_Trunks)] = IP_Trunks;
        Total_Lines = totalLines();
        showSig();
        ipStrandsFromSignalling();
        RefreshStrandTotal();
        finalSteps();
    }();
    ActivityEditing[idx(Activity::IP_Trunks)] = false;
}

void Configuration::FEM_ComboChange()
{
    const int n = FEM_Combo;
    const int e = entryIndex_[idx(Input::FEM_Combo)];
    // The FEM index counts as that many strands but one bay. For example, going from 0 to 3 needs
    // 3 free strands.
    if (Max_Mod_Strand() - Mod_Strand_Bar.value() < n - e) {
        show(msg::FemStrands);
        putBack(Input::FEM_Combo);
        return;
    }
    // Choosing 0 ports takes no bay, so it is never refused for lack of bays.
    if (e == 0 && n > 0 && Vega16_Req + Vega32_Req + BRIM_Req + Cask8_Req + DECT_Req + DTM_Req >= 10) {
        show(msg::NoMediaBays);
        putBack(Input::FEM_Combo);
        return;
    }
    RefreshModuleStrands(caskStrandsFor(Cask8_Req) + briStrandsFor(BRIM_Req) + Vega16_Req + Vega32_Req +
                         count(PRI_Loops) + DECT_Req + n);
    FEM_Req = n == 0 ? 0 : 1;
    RefreshChassis(true);
    entryIndex_[idx(Input::FEM_Combo)] = n;
    finalSteps();
}

// ---------------------------------------------------------------------------
// Application channels, codecs and DSP cards

void Configuration::channelChange(Input in, const Text& signallingMessage)
{
    const int n = index(in);
    const int e = entryIndex_[idx(in)];
    // Each channel takes one signalling slot, and those of the entered value count as free.
    if (Max_Sig() + e - Sig_Bar.value() < n) {
        show(signallingMessage);
        putBack(in);
        return;
    }
    // The current values already include n, since select() set it. For example, VM 10 plus ACD 7
    // reaches 17 and is refused.
    if (VM_Chans + ACD_Chans + FAX_Chans >= 17) {
        show(msg::Combined16);
        putBack(in);
        return;
    }
    if (VM_Chans + ACD_Chans + FAX_Chans + IVR_Chans >= 33) {
        show(msg::Combined32);
        putBack(in);
        return;
    }
    Sig_Bar.set(Sig_Bar.value() + n - e);
    showSig();
    RefreshIpStrands();
    entryIndex_[idx(in)] = n;
    finalSteps();
}

void Configuration::VM_ChansChange() { channelChange(Input::VM_Chans, msg::VmSignalling); }
void Configuration::ACD_ChansChange() { channelChange(Input::ACD_Chans, msg::AcdSignalling); }
void Configuration::FAX_ChansChange() { channelChange(Input::FAX_Chans, msg::FaxSignalling); }
void Configuration::IVR_ChansChange() { channelChange(Input::IVR_Chans, msg::IvrSignalling); }

void Configuration::ISDN_WAN_ChansChange()
{
    const int n = ISDN_WAN_Chans;
    const int e = entryIndex_[idx(Input::ISDN_WAN_Chans)];
    const int dectMedia = count(DECT_Sets) > 0 ? 26 : 27;
    // Any non-zero ISDN count takes a flat 27 signalling, and media as noted. This refusal resets
    // the drop-down to 0 instead of putting it back.
    if (e == 0 && n > 0) {
        if (Max_Sig() - Sig_Bar.value() < 27) {
            show(msg::IsdnSignalling);
            ISDN_WAN_Chans = 0;
            entryIndex_[idx(Input::ISDN_WAN_Chans)] = 0;
            focus = Input::ISDN_WAN_Chans;
            return;
        }
        Sig_Bar.set(Sig_Bar.value() + 27);
        Med_Bar.set(Med_Bar.value() + dectMedia);
    } else if (n == 0 && e >= 1) {
        Sig_Bar.set(Sig_Bar.value() - 27);
        Med_Bar.set(Med_Bar.value() - dectMedia);
    }
    entryIndex_[idx(Input::ISDN_WAN_Chans)] = n;
    showSig();
    showMed();
    RefreshIpStrands();
    finalSteps();
}

void Configuration::Client_CodecChange()
{
    DSP_Inuse = Dexas_Box;
    RecalcSimultaneous();
}

void Configuration::Trunk_CodecChange() { RecalcSimultaneous(); }

void Configuration::Dexas_BoxChange()
{
    DSP_Inuse = Dexas_Box;
    // Without adjusting, choosing index 2 moves the chassis to the larger model.
    RefreshChassis(false);
    RecalcSimultaneous();
    RecalcUtilisation();
}

// ---------------------------------------------------------------------------
// Simultaneous activities

int Configuration::activityCost(Activity a) const
{
    // Per-unit DSP costs, matching the weights in ComputeDspDemand().
    switch (a) {
    case Activity::IP_Sets: return codecCost(Client_Codec);
    case Activity::IP_Trunks: return codecCost(Trunk_Codec);
    case Activity::FAX_Chans: return 24;
    default: return 3;
    }
}

void Configuration::spinEnter(Activity a)
{
    // The value saved here is what spinChange() restores on refusal. The editing flag makes later
    // changes get checked.
    ActivityPrev[idx(a)] = spin[idx(a)].value();
    ComputeDspDemand();
    ActivityEditing[idx(a)] = true;
}

void Configuration::spinExit(Activity a) { ActivityEditing[idx(a)] = false; }

void Configuration::setSpinValue(Activity a, int v)
{
    auto& s = spin[idx(a)];
    const int before = s.value();
    s.set(v);
    // spinChange() runs only on a real change. Restoring p inside spinChange() meets none of its
    // branches, so it does not recurse further.
    if (s.value() != before)
        spinChange(a);
}

void Configuration::spinStepUp(Activity a)
{
    const auto& s = spin[idx(a)];
    // A maximum of 0 does not stop the step here. While editing, spinChange() then brings the
    // value back to the maximum.
    if (s.max() > 0 && s.value() >= s.max())
        return;
    setSpinValue(a, s.value() + 1);
}

void Configuration::spinStepDown(Activity a)
{
    const auto& s = spin[idx(a)];
    if (s.value() <= 0)
        return;
    setSpinValue(a, s.value() - 1);
}

void Configuration::spinChange(Activity a)
{
    // Values set by RecalcSimultaneous() arrive with the flag false and are not checked.
    if (!ActivityEditing[idx(a)])
        return;
    const int i = idx(a);
    const int v = spin[i].value();
    const int p = ActivityPrev[i];
    ComputeDspCapacity();
    // The media-path limit is checked first, before the maximum and DSP room.
    if (activitySum() > 62) {
        setSpinValue(a, p);
        show(a == Activity::IP_Trunks ? msg::MediaPathsIpTrunks : msg::MediaPaths);
        return;
    }
    if (v > spin[i].max()) {
        setSpinValue(a, spin[i].max());
        return;
    }
    auto refresh = [&] {
        refreshActivityBar(a);
        ComputeDspDemand();
        DSP_Usage_Bar.set(DspDemand * 100 / DspCapacity);
        Voice_Bus_Bar.set(activitySum());
        VBus_in_Use = Voice_Bus_Bar.value();
        ActivityPrev[i] = spin[i].value();
    };
    if (v <= 0) {
        spin[i].set(0);
        refresh();
        return;
    }
    if (v < p) {
        refresh();
        return;
    }
    if (v > p) {
        // DspDemand still holds the demand before this step. For example, with 96 capacity and 90
        // demand, a G.729 IP set (8) is refused and a G.711 one (3) accepted. Decreases are always
        // accepted.
        if (DspCapacity - DspDemand < activityCost(a)) {
            setSpinValue(a, p);
            show(msg::DspPower);
            return;
        }
        refresh();
    }
}

} // namespace okv
