#pragma once
// The parts-list wizard TParts_Lst as a model: the step counter, the
// direction, the retry flag, every answer of steps 1 to 8 with its range, the
// opening, Show step, the checks and questions, every change handler, and
// what the window shows (enabled controls, grey captions, spin-edit colours,
// visible panels and buttons). The window is its view; okvcalc drives it the
// same way.
//
// The wizard lives for the whole run: answers that the opening does not
// reset keep their values from one opening to the next. It reads the
// application state it is given and writes back only the two price options.

#include "calculator/language.h"
#include "partslist/keycode_bundles.h"
#include "partslist/parts_list_generation.h"
#include "partslist/wizard_controls.h"

#include <array>
#include <optional>
#include <string>

namespace okv {

class DialogPort;
class ResourceCalculator;

class PartsListWizard {
public:
    enum class Direction { Up, Down };
    enum class SpinColour { Window, ButtonFace };
    static constexpr int StepCount = 9;

    // `settingsFile` is the settings and price file (OKV.INI by bare name).
    // Of `state` the wizard writes only the two price options.
    PartsListWizard(ResourceCalculator& state, DialogPort& dialogs, std::string settingsFile = "OKV.INI");
    PartsListWizard(const PartsListWizard&) = delete;
    PartsListWizard& operator=(const PartsListWizard&) = delete;

    // ---- navigation ----
    // The opening, every time the window is shown: re-initialises and shows step 1.
    void open();
    // Next: counter + 1, direction Up, Show step (the generation at step 9).
    void NextClick();
    // Back: counter - 1, direction Down, Show step until the counter's panel
    // is on screen. Nothing on step 1.
    void BackClick();
    // CloseBtn and Cls_Item.
    void CloseBtnClick() { closed_ = true; }
    void next() { NextClick(); }
    void back() { BackClick(); }

    int step() const { return step_; }                // the step counter
    int Step_No() const { return shownStep_; }        // the step on screen (9: the list)
    Direction direction() const { return direction_; }
    bool retry() const { return retry_; }
    // Closed by Close or by Abort in a question: the window closes.
    bool closed() const { return closed_; }

    // ---- answers ----
    const WizardAnswers& answers() const { return a_; }
    int value(Spin s) const { return a_[s]; }
    bool checked(Check c) const { return a_[c]; }
    int selected(Choice c) const { return a_[c]; }
    ChassisButton chassis() const { return a_.chassis; }

    // The user's changes. A spin value is held to its range and an item index
    // to its list; the change or click handler runs when the value changed.
    void setSpin(Spin s, int v);
    void setChecked(Check c, bool on);
    void select(Choice c, int index);
    // A radio button of the main chassis: selecting one clears the others;
    // clearing the selected one leaves none selected.
    void setChassis(ChassisButton b, bool on);

    // An answer of okvcalc: a user's change as above, and for MDF_Pnl also
    // its rule on leaving. Numbers beyond int are held to the range first.
    void answer(const WizardControl& c, long long number);
    void answer(const WizardControl& c, bool on);

    // ---- change handlers ----
    void Alto_SpinChange();     // the ten digital sets and ATA_Spin: Tot_Label
    void GannetBL_SpinChange(); // the three key modules: SAPS_Spin
    void Wren_SpinChange();     // the four IP sets: power supplies, Tot_IP_Lbl, LAN power reset
    void USB_SpinChange();      // Tot_IP_Lbl
    void Tarn24_SpinChange();   // Tarn24_Spin, PIPP_Spin: power supplies and splitters
    void Egret_EU_SpinChange(); // the nine handsets: Tot_DECT_Lbl
    void Log_Agt_SpinChange();
    void Cfg_Agt_SpinChange();
    void ACD_ChkbxClick();
    void MIS_ChkbxClick(); // MIS_Chkbx and MMCC_Chkbx
    void FAX_Mess_ChkbxClick(); // the three fax boxes
    void WAN_Card_ChkBxClick();
    void Netvane_CD_ChkBxClick();
    void Select_SilverClick();
    void Select_GoldClick();
    void Bundle_ContentClick() {} // the tree follows Bundle_Content (bundleTreeVisible)
    void MDF_PnlExit();           // MDF_Pnl on leaving the control
    void Clear_BtnClick();
    void Clear_IPClick();
    void Clear_DECTClick();

    // ---- pricing switches (menu Options > Pricing) ----
    // Copied from the main window's price options at every opening and
    // copied back at every click: while the wizard is open they are the same.
    bool Pricing_Item() const;
    bool Dis_Prc_Item() const;
    // Toggle, message, copy to the main window's option, "Output Price" /
    // "Output Discount Price" in OKV.INI, and at step 9 the warning. A write
    // that fails raises okv::Error "Unable to write to ..." after the check
    // mark and the main window's option followed the click.
    void Pricing_ItemClick();
    void Dis_Prc_ItemClick();

    // ---- what the window shows ----
    bool enabled(Spin s) const { return spinEnabled_[static_cast<std::size_t>(idx(s))]; }
    bool enabled(Check c) const { return a_.enabled(c); }
    bool enabled(Choice c) const { return choiceEnabled_[static_cast<std::size_t>(idx(c))]; }
    bool enabled(ChassisButton b) const { return b != ChassisButton::OKV200_Button || okv200Enabled_; }
    bool Exp_labelEnabled() const { return enabled(Choice::Exp_Panel); }
    bool MDF_LabelEnabled() const { return enabled(Choice::MDF_Pnl); }
    Text Exp_label() const { return expLabel_; }
    Text MDF_Label() const { return mdfLabel_; }
    SpinColour colour(Spin s) const;
    bool backGrey() const { return backGrey_; }
    bool nextGrey() const { return nextGrey_; }
    bool nextVisible() const { return nextVisible_; }
    bool exportVisible() const { return exportVisible_; } // Export_Btn and Prt_Btn
    bool exportEnabled() const { return exportEnabled_; } // Export_Itm and Prt_Item
    bool bundleTreeVisible() const { return a_[Check::Bundle_Content]; }

    int totalSets() const { return totalSets_; } // T, taken at the opening
    int Spec_Label() const;    // digital sets of the configuration
    int Prev_IP_Lbl() const;   // IP sets
    int Prev_DECT_Lbl() const; // DECT sets
    int Tot_Label() const { return totDigital_; }
    int Tot_IP_Lbl() const { return totIp_; }
    int Tot_DECT_Lbl() const { return totDect_; }
    std::string Sum_Users_Lbl(Language l) const;
    const BundleCoverage& bundles() const { return coverage_; }

    // The list generated at the last showing of step 9; nothing before the
    // first one or when a stored price stopped it.
    const PartsList* partsList() const { return list_ ? &*list_ : nullptr; }
    // Counts the showings of step 9: a view shows the list again when it changed.
    int listSerial() const { return listSerial_; }

private:
    void showStep();
    void showStep1();
    void showStep2();
    void showStep8();
    void showStep9();
    // A value put in by the program: held to the range; the change handler
    // runs when it changed.
    void put(Spin s, int v);
    void spinChanged(Spin s);
    void clicked(Check c);
    // A Retry/Ignore question; not asked once the retry flag is set when `once`.
    void ask(const Text& t, bool once = true);
    void checksOfStep3();
    void checksOfStep4();
    void checksOfStep5();
    void checksOfStep7();
    Language language() const;
    bool pacific() const; // the regions Aus, Brgd and NZ

    ResourceCalculator& state_;
    DialogPort& dialogs_;
    std::string settingsFile_;

    WizardAnswers a_;
    int step_ = 1;
    int shownStep_ = 0;
    Direction direction_ = Direction::Up;
    bool retry_ = false;
    bool closed_ = false;
    int totalSets_ = 0;
    int totDigital_ = 0, totIp_ = 0, totDect_ = 0;

    std::array<bool, SpinCount> spinEnabled_{};
    std::array<bool, ChoiceCount> choiceEnabled_{};
    bool okv200Enabled_ = true;
    Text expLabel_{};
    Text mdfLabel_{};
    bool backGrey_ = true, nextGrey_ = false, nextVisible_ = true;
    bool exportVisible_ = false, exportEnabled_ = false;
    BundleCoverage coverage_;
    std::optional<PartsList> list_;
    int listSerial_ = 0;
};

} // namespace okv
