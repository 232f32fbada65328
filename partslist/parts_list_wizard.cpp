/*
 * Models the parts-list wizard as a step counter from 1 to 9 that Next and Back move, and that
 * showStep walks through in one ascending pass per call. Each block of that pass may run checks,
 * move the counter back or past its step, and set what the view shows. User changes arrive through
 * setSpin, setChecked, select, setChassis and the answer overloads. put holds each spin value to
 * its range and runs a change handler only on a real change, so handlers that put other spins
 * chain until values settle. Questions go through the DialogPort: Retry sets retry_, which
 * showStep reads to send the counter back, and Abort sets closed_. open must run before
 * navigating, since it resets the counter, totals and many answers from the calculator's
 * configuration.
 */
#include "partslist/parts_list_wizard.h"

#include "partslist/parts_list_texts.h"
#include "platform/dialog_port.h"
#include "platform/error.h"
#include "state/desktop_settings.h"
#include "state/resource_calculator.h"

#include <algorithm>
#include <limits>

namespace okv {

namespace {

// Spins whose change recomputes the digital total; Clear_BtnClick zeroes them.
constexpr Spin digitalSets[] = {Spin::Alto,    Spin::BreamC,  Spin::BreamP,  Spin::CraneC,
                                Spin::CraneP,  Spin::DunlinC, Spin::DunlinP, Spin::EiderBL,
                                Spin::EiderG,  Spin::EiderBE};
// Their sum always becomes the SAPS value through GannetBL_SpinChange.
constexpr Spin keyModules[] = {Spin::GannetBL, Spin::GannetG, Spin::GannetBE};
// A change to any of these re-derives power supplies, the IP total and resets the LAN power spins.
constexpr Spin ipSets[] = {Spin::Lark, Spin::Lark_Char, Spin::Wren, Spin::Wren_Char};
// Their change recomputes the DECT total, and at step 5 each is enabled or disabled by
// handsetOffered.
constexpr Spin handsets[] = {Spin::Egret_EU,  Spin::Egret_UK, Spin::Heron_Sth, Spin::Heron_Nth, Spin::Heron_Int,
                             Spin::Ibis_Sth,  Spin::Ibis_Nth, Spin::Ibis_Int,  Spin::IbisEx};
// Cleared with the handsets, but a change to these runs no handler.
constexpr Spin dectHardware[] = {Spin::BStn, Spin::Wtrprf_Cab, Spin::Pole, Spin::Egret_Rack1};
constexpr Spin callCentreSpins[] = {Spin::Cfg_Agt, Spin::Log_Agt, Spin::Q, Spin::Lines};
// On Abort in the fax question all three are cleared together.
constexpr Check faxBoxes[] = {Check::FAX_Mess, Check::FAX_Ovrflw, Check::FAX_OD};

// Digital sets and key modules not offered in the region Australia - Marlow.
constexpr Spin notInMarlow[] = {Spin::Alto,    Spin::BreamP,  Spin::CraneP,   Spin::DunlinP,
                                Spin::EiderBL, Spin::EiderBE, Spin::GannetBL, Spin::GannetBE};

// N is deduced from the array reference, so the whole fixed list is searched linearly.
template <std::size_t N>
bool among(Spin s, const Spin (&list)[N])
{
    return std::find(std::begin(list), std::end(list), s) != std::end(list);
}

// The handsets offered per region: Europe all; Middle East, CIS, Africa the
// international Egret, southern Heron and Ibis; the Pacific regions the
// international models.
bool handsetOffered(Spin s, Region r)
{
    // Any region other than Europe and MEA falls to the default list, for example Heron_Sth in NZ
    // gives false and is greyed at step 5.
    switch (r) {
    case Region::Europe: return true;
    case Region::MEA: return s == Spin::Egret_EU || s == Spin::Heron_Sth || s == Spin::Ibis_Sth || s == Spin::IbisEx;
    default: return s == Spin::Egret_EU || s == Spin::Heron_Int || s == Spin::Ibis_Int || s == Spin::IbisEx;
    }
}

// Clamping happens in long long before narrowing, so 5000000000 with max 99 gives 99 and a
// negative input gives 0 instead of a wrapped int.
int clampTo(long long v, int max) { return static_cast<int>(std::clamp<long long>(v, 0, max)); }

} // namespace

// Every spin and choice starts enabled; the step blocks and click handlers narrow them later.
PartsListWizard::PartsListWizard(ResourceCalculator& state, DialogPort& dialogs, std::string settingsFile)
    : state_(state), dialogs_(dialogs), settingsFile_(std::move(settingsFile))
{
    spinEnabled_.fill(true);
    choiceEnabled_.fill(true);
}

Language PartsListWizard::language() const { return state_.language(); }

// Pacific regions restrict the MDF panel index and preselect the Australian power cord.
bool PartsListWizard::pacific() const
{
    const Region r = state_.region();
    return r == Region::Aus || r == Region::Brgd || r == Region::NZ;
}

// These configuration counts are the specified numbers that the step checks compare against the
// entered totals.
int PartsListWizard::Spec_Label() const { return countOf(state_.config.Dig_Sets); }
int PartsListWizard::Prev_IP_Lbl() const { return countOf(state_.config.IP_Sets); }
int PartsListWizard::Prev_DECT_Lbl() const { return countOf(state_.config.DECT_Sets); }

std::string PartsListWizard::Sum_Users_Lbl(Language l) const
{
    return plmsg::SumUsersBefore.in(l) + std::to_string(totalSets_) + plmsg::SumUsersAfter.in(l);
}

// A spin edit paired with a check box shows the window colour only while its box is checked, and
// the four call-centre spins all follow ACD; unpaired spins always use the window colour.
PartsListWizard::SpinColour PartsListWizard::colour(Spin s) const
{
    auto by = [](bool checked) { return checked ? SpinColour::Window : SpinColour::ButtonFace; };
    switch (s) {
    case Spin::VM: return by(a_[Check::VM]);
    case Spin::Uni_Mess: return by(a_[Check::Uni_Mess]);
    case Spin::IP_Clnt: return by(a_[Check::IP_Clnt]);
    case Spin::Tapline: return by(a_[Check::Tapline]);
    case Spin::IVR: return by(a_[Check::IVR]);
    case Spin::IP_Trk: return by(a_[Check::IP_Trk]);
    case Spin::Cfg_Agt:
    case Spin::Log_Agt:
    case Spin::Q:
    case Spin::Lines: return by(a_[Check::ACD]);
    default: return SpinColour::Window;
    }
}

// ---------------------------------------------------------------------------
// Values

void PartsListWizard::put(Spin s, int v)
{
    // Comparing against the held value stops the handler chains, for example raising Log_Agt
    // raises Cfg_Agt, whose handler then finds Cfg_Agt not below Log_Agt and puts nothing.
    const int held = std::clamp(v, 0, spinMax(s));
    if (held == a_[s])
        return;
    a_.spin(s) = held;
    spinChanged(s);
}

void PartsListWizard::setSpin(Spin s, int v) { put(s, v); }

void PartsListWizard::spinChanged(Spin s)
{
    // Spins not listed here, such as SAPS, Wren_PSU and Splitter, run no handler, so handlers that
    // put them never recurse.
    if (among(s, digitalSets) || s == Spin::ATA)
        Alto_SpinChange();
    else if (among(s, keyModules))
        GannetBL_SpinChange();
    else if (among(s, ipSets))
        Wren_SpinChange();
    else if (s == Spin::USB)
        USB_SpinChange();
    else if (s == Spin::Tarn24 || s == Spin::PIPP)
        Tarn24_SpinChange();
    else if (among(s, handsets))
        Egret_EU_SpinChange();
    else if (s == Spin::Log_Agt)
        Log_Agt_SpinChange();
    else if (s == Spin::Cfg_Agt)
        Cfg_Agt_SpinChange();
}

void PartsListWizard::setChecked(Check c, bool on)
{
    // As with put, an unchanged box runs no click handler.
    if (a_[c] == on)
        return;
    a_.check(c) = on;
    clicked(c);
}

void PartsListWizard::clicked(Check c)
{
    switch (c) {
    case Check::ACD: ACD_ChkbxClick(); break;
    case Check::MIS:
    case Check::MMCC: MIS_ChkbxClick(); break;
    case Check::FAX_Mess:
    case Check::FAX_Ovrflw:
    case Check::FAX_OD: FAX_Mess_ChkbxClick(); break;
    case Check::WAN_Card: WAN_Card_ChkBxClick(); break;
    case Check::Netvane_CD: Netvane_CD_ChkBxClick(); break;
    case Check::Select_Silver: Select_SilverClick(); break;
    case Check::Select_Gold: Select_GoldClick(); break;
    case Check::Bundle_Content: Bundle_ContentClick(); break;
    default: break; // the other boxes only colour their spin edit, which follows the box
    }
}

void PartsListWizard::select(Choice c, int index)
{
    // Clamps the index to the list but runs no handler; MDF_PnlExit runs only through answer.
    a_.choice(c) = std::clamp(index, 0, choiceItemCount(c) - 1);
}

void PartsListWizard::setChassis(ChassisButton b, bool on)
{
    // Turning on a button replaces the single stored selection, and turning off a button that is
    // not selected changes nothing.
    if (on)
        a_.chassis = b;
    else if (a_.chassis == b)
        a_.chassis = ChassisButton::None;
}

void PartsListWizard::answer(const WizardControl& c, long long number)
{
    switch (c.kind) {
    case WizardControl::Kind::Spin: {
        const Spin s = static_cast<Spin>(c.index);
        // The first clamp only fits the number into int; put then holds it to the spin's range
        // again.
        put(s, clampTo(number, spinMax(s)));
        break;
    }
    case WizardControl::Kind::Choice: {
        const Choice ch = static_cast<Choice>(c.index);
        const int index = clampTo(number, choiceItemCount(ch) - 1);
        // Returning early on an unchanged index keeps MDF_PnlExit from running, and from showing
        // its message, when nothing moved.
        if (index == a_[ch])
            return;
        select(ch, index);
        if (ch == Choice::MDF_Pnl)
            MDF_PnlExit();
        break;
    }
    default: break;
    }
}

void PartsListWizard::answer(const WizardControl& c, bool on)
{
    if (c.kind == WizardControl::Kind::Check)
        setChecked(static_cast<Check>(c.index), on);
    else if (c.kind == WizardControl::Kind::Radio)
        setChassis(static_cast<ChassisButton>(c.index), on);
}

// ---------------------------------------------------------------------------
// Change handlers

void PartsListWizard::Alto_SpinChange() { totDigital_ = a_.digitalTotal(); }

// One SAPS per key module.
void PartsListWizard::GannetBL_SpinChange() { put(Spin::SAPS, a_.keyModules()); }

// Each IP set first gets its own power supply; then resetting Tarn24 and PIPP in turn re-runs
// Tarn24_SpinChange, whose last run sees zero units and leaves Wren_PSU at the set count, with
// splitters at 0.
void PartsListWizard::Wren_SpinChange()
{
    const int sets = a_.ipSets();
    put(Spin::Wren_PSU, sets);
    totIp_ = a_.ipTotal();
    put(Spin::Tarn24, 0);
    put(Spin::PIPP, 0);
    put(Spin::Splitter, 0);
}

void PartsListWizard::USB_SpinChange() { totIp_ = a_.ipTotal(); }

// Each Tarn24 or PIPP unit powers 24 sets: 30 sets with 1 unit gives 6 supplies and 2 splitters;
// 30 sets with 2 units gives rest 6, so 3 splitters; 48 sets with 2 units gives rest 0, so 4.
void PartsListWizard::Tarn24_SpinChange()
{
    const int sets = a_.ipSets();
    const int units = a_[Spin::Tarn24] + a_[Spin::PIPP];
    const int connections = 24 * units;
    if (sets > connections) {
        put(Spin::Wren_PSU, sets - connections);
        put(Spin::Splitter, 2 * units);
    } else {
        put(Spin::Wren_PSU, 0);
        const int rest = sets % 24;
        put(Spin::Splitter, rest >= 1 && rest <= 12 ? 2 * units - 1 : 2 * units);
    }
}

void PartsListWizard::Egret_EU_SpinChange() { totDect_ = a_.dectTotal(); }

// Keeps logged agents at or below configured agents: raising Log_Agt raises Cfg_Agt, while
// lowering Cfg_Agt lowers Log_Agt in the next handler.
void PartsListWizard::Log_Agt_SpinChange()
{
    if (a_[Spin::Log_Agt] > a_[Spin::Cfg_Agt])
        put(Spin::Cfg_Agt, a_[Spin::Log_Agt]);
}

void PartsListWizard::Cfg_Agt_SpinChange()
{
    if (a_[Spin::Cfg_Agt] < a_[Spin::Log_Agt])
        put(Spin::Log_Agt, a_[Spin::Cfg_Agt]);
}

// Asks only when the box was just checked, the configuration has no call-centre channels and the
// wizard moves forward; OK keeps the box checked and Abort closes the window.
void PartsListWizard::ACD_ChkbxClick()
{
    if (!a_[Check::ACD])
        return;
    if (state_.config.ACD_Chans == 0 && direction_ == Direction::Up &&
        dialogs_.warning(plmsg::NoCallCentrePorts.in(language()), DialogButtons::OkAbort) == DialogButton::Abort)
        closed_ = true;
}

// Sets ACD directly rather than through setChecked, so ACD_ChkbxClick and its question do not run.
void PartsListWizard::MIS_ChkbxClick() { a_.check(Check::ACD) = true; }

// Any of the three boxes triggers one shared question; unchecking all of them, or having fax
// channels, asks nothing.
void PartsListWizard::FAX_Mess_ChkbxClick()
{
    const bool anyFax = a_[Check::FAX_Mess] || a_[Check::FAX_Ovrflw] || a_[Check::FAX_OD];
    if (state_.config.FAX_Chans != 0 || direction_ != Direction::Up || !anyFax)
        return;
    if (dialogs_.warning(plmsg::NoFaxPorts.in(language()), DialogButtons::OkAbort) == DialogButton::Abort) {
        // The boxes are cleared by direct assignment, so the handler does not run again for each
        // box.
        for (Check c : faxBoxes)
            a_.check(c) = false;
        closed_ = true;
    }
}

// X21 and V35 are usable only with a WAN card, and unchecking the card also unchecks both.
void PartsListWizard::WAN_Card_ChkBxClick()
{
    const bool on = a_[Check::WAN_Card];
    for (Check c : {Check::X21, Check::V35}) {
        a_.checkEnabled[static_cast<std::size_t>(idx(c))] = on;
        if (!on)
            a_.check(c) = false;
    }
}

// Enabling the drop-down resets it to its first item and checks Netvane; disabling it leaves both
// values as they are.
void PartsListWizard::Netvane_CD_ChkBxClick()
{
    const bool on = a_[Check::Netvane_CD];
    choiceEnabled_[static_cast<std::size_t>(idx(Choice::Netvane_Drop_Dwn))] = on;
    if (on) {
        a_.choice(Choice::Netvane_Drop_Dwn) = 0;
        a_.check(Check::Netvane) = true;
    }
}

// Both bundle selections are done by the free functions of the same name, working on the answers
// alone.
void PartsListWizard::Select_SilverClick() { okv::Select_SilverClick(a_); }

void PartsListWizard::Select_GoldClick() { okv::Select_GoldClick(a_); }

// In Pacific regions only index 1 or MdfNone may stay; any other index is replaced by 1 after an
// information message, without re-running this handler.
void PartsListWizard::MDF_PnlExit()
{
    const int mdf = a_[Choice::MDF_Pnl];
    if (!pacific() || mdf == 1 || mdf == MdfNone)
        return;
    dialogs_.information(plmsg::MdfRegion.in(language()));
    a_.choice(Choice::MDF_Pnl) = 1;
}

// Each put runs its change handler, so SAPS and the digital total follow; totDigital_ is then set
// to zero explicitly.
void PartsListWizard::Clear_BtnClick()
{
    for (Spin s : digitalSets)
        put(s, 0);
    put(Spin::ATA, 0);
    for (Spin s : keyModules)
        put(s, 0);
    put(Spin::SAPS, 0);
    totDigital_ = 0;
}

// Zeroing the IP sets first runs Wren_SpinChange, which already resets the LAN power spins; the
// later puts cover Wren_PSU when no IP set changed.
void PartsListWizard::Clear_IPClick()
{
    for (Spin s : ipSets)
        put(s, 0);
    put(Spin::USB, 0);
    totIp_ = 0;
    for (Spin s : {Spin::Wren_PSU, Spin::Tarn24, Spin::PIPP, Spin::Splitter})
        put(s, 0);
}

void PartsListWizard::Clear_DECTClick()
{
    for (Spin s : handsets)
        put(s, 0);
    for (Spin s : dectHardware)
        put(s, 0);
    totDect_ = 0;
}

// ---------------------------------------------------------------------------
// Pricing switches

bool PartsListWizard::Pricing_Item() const { return state_.Price_List; }
bool PartsListWizard::Dis_Prc_Item() const { return state_.Disc_Pric_List; }

// The toggle, message and settings write happen in that order, so a failing write throws after the
// state already flipped.
void PartsListWizard::Pricing_ItemClick()
{
    // The wizard's item and the main window's are one state while the wizard is open.
    const bool on = state_.Price_List = !state_.Price_List;
    dialogs_.information((on ? plmsg::FullPricesOn : plmsg::FullPricesOff).in(language()));
    writeOutputPrice(settingsFile_, on);
    // The step counter is 9 while the generated list is shown; the warning appears only then.
    if (step_ == 9)
        dialogs_.warning(plmsg::PricingBeforeStep9.in(language()), DialogButtons::Ok);
}

void PartsListWizard::Dis_Prc_ItemClick()
{
    const bool on = state_.Disc_Pric_List = !state_.Disc_Pric_List;
    dialogs_.information((on ? plmsg::DiscountPricesOn : plmsg::DiscountPricesOff).in(language()));
    writeOutputDiscountPrice(settingsFile_, on);
    if (step_ == 9)
        dialogs_.warning(plmsg::PricingBeforeStep9.in(language()), DialogButtons::Ok);
}

// ---------------------------------------------------------------------------
// Opening and navigation

void PartsListWizard::open()
{
    // Clears run through put so the change handlers zero the dependent spins and totals.
    closed_ = false;
    retry_ = false;
    Clear_BtnClick();
    Clear_IPClick();
    Clear_DECTClick();

    step_ = 1;
    shownStep_ = 0;
    nextGrey_ = false;
    direction_ = Direction::Up;

    const Configuration& config = state_.config;
    // DECT sets are not included; this total seeds Tapline and the agents here and voicemail at
    // step 7.
    totalSets_ = countOf(config.Dig_Sets) + countOf(config.IP_Sets);
    put(Spin::Tapline, totalSets_);
    a_.check(Check::Tapline) = false;
    // Cfg_Agt is put before Log_Agt, so Log_Agt_SpinChange never needs to raise it.
    put(Spin::Cfg_Agt, totalSets_);
    put(Spin::Log_Agt, totalSets_);
    // Call-centre defaults: two queues and five lines.
    put(Spin::Q, 2);
    put(Spin::Lines, 5);

    // Assigned directly, not through setChecked, so no click handler or question runs at the
    // opening.
    for (Check c : {Check::FAX_Ovrflw, Check::FAX_OD, Check::MIS, Check::MMCC, Check::VPIM, Check::Linkway,
                    Check::DPNSS, Check::IP_Sec, Check::WAN_Card, Check::Netvane, Check::Netvane_CD})
        a_.check(c) = false;
    a_.choice(Choice::Netvane_Drop_Dwn) = 0;
    choiceEnabled_[static_cast<std::size_t>(idx(Choice::Netvane_Drop_Dwn))] = false;
    for (Check c : {Check::X21, Check::V35}) {
        a_.check(c) = false;
        a_.checkEnabled[static_cast<std::size_t>(idx(c))] = false;
    }
    exportVisible_ = false;
    nextVisible_ = true;
    // Export and Print act on the list of step 9 only, never on one left
    // from an earlier opening.
    exportEnabled_ = false;

    const int ipSetCount = countOf(config.IP_Sets);
    // Preselects IP clients and IP trunks from the configuration; without any, the box is cleared
    // and the spin put to 0.
    a_.check(Check::IP_Clnt) = ipSetCount > 0;
    put(Spin::IP_Clnt, ipSetCount > 0 ? ipSetCount : 0);
    const int ipTrunks = countOf(config.IP_Trunks);
    a_.check(Check::IP_Trk) = ipTrunks > 0;
    put(Spin::IP_Trk, ipTrunks > 0 ? ipTrunks : 0);

    // Direct assignment again, so the fax and ACD questions are not asked just for opening.
    a_.check(Check::FAX_Mess) = config.FAX_Chans > 0;
    a_.check(Check::ACD) = config.ACD_Chans > 0;

    showStep();
}

void PartsListWizard::NextClick()
{
    // No upper bound here; showStep pulls a counter past 9 back to 9.
    ++step_;
    direction_ = Direction::Up;
    showStep();
}

void PartsListWizard::BackClick()
{
    // A skipped step can move the counter into a block the pass has passed, e.g. Back from 6 with
    // no DECT sets but some IP sets: block 5 sets 4, the loop runs again, and block 4 shows.
    if (step_ <= 1)
        return;
    --step_;
    direction_ = Direction::Down;
    // A backward skip lowers the counter in a block the pass has already left:
    // the next pass shows the lower step. Every pass lowers the counter or
    // shows its panel, so this ends.
    while (shownStep_ != step_)
        showStep();
}

// With once set, later questions in the same pass are skipped after a Retry; questions passed with
// once false are always asked. Ignore leaves the flag as it was.
void PartsListWizard::ask(const Text& t, bool once)
{
    if (once && retry_)
        return;
    if (dialogs_.warning(t.in(language()), DialogButtons::RetryIgnore) == DialogButton::Retry)
        retry_ = true;
}

// Set totals are compared only when the configuration specifies digital sets; each key-module
// colour must not outnumber sets of the matching colour.
void PartsListWizard::checksOfStep3()
{
    const int specified = Spec_Label();
    if (specified > 0) {
        totDigital_ = a_.digitalTotal();
        if (specified < totDigital_)
            ask(plmsg::MoreSets);
        if (totDigital_ < specified)
            ask(plmsg::LessSets);
    }
    if (a_[Spin::EiderBL] < a_[Spin::GannetBL])
        ask(plmsg::MoreBlackGannets);
    if (a_[Spin::EiderG] < a_[Spin::GannetG])
        ask(plmsg::MoreGreyGannets);
    if (a_[Spin::EiderBE] < a_[Spin::GannetBE])
        ask(plmsg::MoreBeigeGannets);
}

// Power connections are compared with sets; too much power is raised only while separate power
// supplies are present.
void PartsListWizard::checksOfStep4()
{
    const int specified = Prev_IP_Lbl();
    const int sets = a_.ipSets();
    const int total = a_.ipTotal();
    const int power = a_.powerConnections();
    if (specified < total)
        ask(plmsg::MoreIpSets);
    if (total < specified)
        ask(plmsg::LessIpSets);
    if (power < sets)
        ask(plmsg::TooFewPower);
    if (sets < power && a_[Spin::Wren_PSU] > 0)
        ask(plmsg::TooMuchPower);
}

// A base station is required whenever the configuration has DECT sets.
void PartsListWizard::checksOfStep5()
{
    const int specified = Prev_DECT_Lbl();
    const int handsetCount = totDect_;
    if (handsetCount < specified)
        ask(plmsg::LessDect);
    if (specified < handsetCount)
        ask(plmsg::MoreDect);
    if (a_[Spin::BStn] == 0 && specified > 0)
        ask(plmsg::NoBaseStation);
}

// The voicemail question offers Ok or Abort and ignores the retry flag, while the other three
// questions are asked even after a Retry.
void PartsListWizard::checksOfStep7()
{
    const Configuration& config = state_.config;
    const Language l = language();
    if (a_[Check::VM] && a_[Spin::VM] > 0 && config.VM_Chans == 0 &&
        dialogs_.warning(plmsg::NoVoicemailPorts.in(l), DialogButtons::OkAbort) == DialogButton::Abort)
        closed_ = true;
    if (a_[Check::Uni_Mess] && a_[Spin::VM] < a_[Spin::Uni_Mess])
        ask(plmsg::MoreUnifiedThanVoicemail, false);
    if (a_[Check::IVR] && config.IVR_Chans < a_[Spin::IVR])
        ask(plmsg::MoreIvr, false);
    const bool anyFax = a_[Check::FAX_Mess] || a_[Check::FAX_Ovrflw] || a_[Check::FAX_OD];
    if (anyFax && (a_[Spin::VM] == 0 || !a_[Check::VM]))
        ask(plmsg::FaxWithoutMailboxes, false);
}

// Show step: the blocks in ascending order in one pass; a block may change the
// counter and the blocks after it see the new value.
void PartsListWizard::showStep()
{
    // Configuration counts are read once, so every block of this pass sees the same numbers.
    const Configuration& config = state_.config;
    const bool up = direction_ == Direction::Up;
    const int digital = countOf(config.Dig_Sets);
    const int ip = countOf(config.IP_Sets);
    const int dect = countOf(config.DECT_Sets);

    if (step_ == 1)
        showStep1();
    if (step_ == 2)
        showStep2();
    // Shown only when the configuration has digital sets; in the Aus region spins listed in
    // notInMarlow, among those indexed up to ATA, are disabled and the rest enabled.
    if (step_ == 3) {
        if (digital >= 1) {
            shownStep_ = 3;
            const bool marlow = state_.region() == Region::Aus;
            for (int i = 0; i <= idx(Spin::ATA); ++i) {
                const Spin s = static_cast<Spin>(i);
                spinEnabled_[static_cast<std::size_t>(i)] = !(marlow && among(s, notInMarlow));
            }
        } else {
            // Going down this lands on 2, whose block has already passed, so BackClick's loop runs
            // another pass to show it.
            step_ = up ? 4 : 2;
        }
    }
    // Forward entry runs the step 3 checks; a Retry sets the counter back to 3, whose panel is
    // still on screen, so shownStep_ needs no change.
    if (step_ == 4) {
        retry_ = false;
        if (up)
            checksOfStep3();
        if (retry_)
            step_ = 3;
        else if (ip >= 1)
            shownStep_ = 4;
        else
            step_ = up ? 5 : 3;
    }
    if (step_ == 5) {
        retry_ = false;
        if (up)
            checksOfStep4();
        if (retry_) {
            // Without IP sets the IP panel was skipped, so a Retry returns to the digital panel.
            step_ = ip < 1 ? 3 : 4;
        } else if (dect >= 1) {
            shownStep_ = 5;
            for (Spin s : handsets)
                spinEnabled_[static_cast<std::size_t>(idx(s))] = handsetOffered(s, state_.region());
        } else {
            step_ = up ? 6 : (ip < 1 ? 3 : 4);
        }
    }
    // Step 6 has no entry condition and is always shown when reached.
    if (step_ == 6) {
        retry_ = false;
        if (up)
            checksOfStep5();
        if (retry_)
            step_ = 5;
        else
            shownStep_ = 6;
    }
    // Voicemail and unified messaging are reset to the set total on every entry, and IVR is
    // preselected only when the configuration has IVR channels.
    if (step_ == 7) {
        retry_ = false;
        shownStep_ = 7;
        put(Spin::VM, totalSets_);
        put(Spin::Uni_Mess, totalSets_);
        if (config.IVR_Chans > 0) {
            a_.check(Check::IVR) = true;
            put(Spin::IVR, config.IVR_Chans);
        }
    }
    // Checks run only when moving forward, so stepping back from 9 to 8 asks nothing.
    if (step_ == 8) {
        retry_ = false;
        if (up)
            checksOfStep7();
        if (retry_)
            step_ = 7;
        else
            showStep8();
    }
    if (step_ == 9)
        showStep9();
    // Keeps Next at step 9 from pushing the counter further.
    if (step_ > 9)
        step_ = 9;
}

// Preselects the chassis from the derived requirement: OKV200 when required, otherwise the
// standard OKV400, whose button is then the only one enabled of the two.
void PartsListWizard::showStep1()
{
    backGrey_ = true;
    shownStep_ = 1;
    const Chassis need = state_.config.derived().Exp_Req;
    okv200Enabled_ = need == Chassis::OKV200;
    a_.chassis = need == Chassis::OKV200 ? ChassisButton::OKV200_Button : ChassisButton::OKV400_Std_Button;
    expLabel_ = need == Chassis::Expansion ? plmsg::ExpChoose : plmsg::ExpNotNeeded;
    choiceEnabled_[static_cast<std::size_t>(idx(Choice::Exp_Panel))] = need == Chassis::Expansion;
}

// Without digital sets the MDF choice is greyed and set to MdfNone; otherwise Pacific regions get
// index 1 and others 0.
void PartsListWizard::showStep2()
{
    backGrey_ = false;
    shownStep_ = 2;
    const bool mdf = countOf(state_.config.Dig_Sets) >= 1;
    mdfLabel_ = mdf ? plmsg::MdfChoose : plmsg::MdfNotNeeded;
    choiceEnabled_[static_cast<std::size_t>(idx(Choice::MDF_Pnl))] = mdf;
    a_.choice(Choice::MDF_Pnl) = !mdf ? MdfNone : pacific() ? 1 : 0;
    a_.choice(Choice::Power_Cord_Pnl) = pacific() ? CordAustralia : 0;
}

// Undoes step 9's navigation state; bundle preselection runs only forward, so choices made before
// going on to step 9 survive a Back to 8.
void PartsListWizard::showStep8()
{
    nextGrey_ = false;
    nextVisible_ = true;
    shownStep_ = 8;
    exportEnabled_ = false;
    exportVisible_ = false;
    coverage_ = bundleCoverage(a_, totalSets_);
    if (direction_ == Direction::Up)
        preselectBundles(a_, coverage_);
}

// Next is greyed and the bundle tree hidden while the list is shown.
void PartsListWizard::showStep9()
{
    nextGrey_ = true;
    a_.check(Check::Bundle_Content) = false;
    shownStep_ = 9;
    // Resetting before generation makes partsList() null if generation throws.
    list_.reset();
    nextVisible_ = false;
    // A stored price that stops the generation leaves step 9 without a list
    // to export; the error goes on to the caller.
    try {
        list_ = generatePartsList(state_, a_, {state_.Price_List, state_.Disc_Pric_List}, settingsFile_, dialogs_);
    } catch (...) {
        // The serial rises on both paths so a view notices that the earlier list is gone.
        ++listSerial_;
        throw;
    }
    ++listSerial_;
    exportEnabled_ = true;
    exportVisible_ = true;
}

} // namespace okv
