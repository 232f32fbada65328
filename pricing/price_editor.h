#pragma once
// The saved-pricing editor's model (TSaved_Pricing): a grid of the catalog's
// 211 entries with their two stored prices, every data cell editable; save
// stores the grid's prices, Clear removes them all.
//
// Grid SavedPrcGrd: 5 columns (0 part number, 1 order code, 2 description,
// 3 full price, 4 discounted price), row 0 the headings, rows 1 to 211 the
// catalog entries 1 to 211, row 212 an empty spare row.
//
// The window forwards its events to the operations below and redraws from the
// state; `onChanged`, when set, is called inside the save whenever the
// progress moves, so the view can repaint while it runs.

#include "calculator/language.h"
#include "pricing/control_caption.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace okv {

class DialogPort;

// The editor's price rule: decimal digits are kept and commas skipped; a full
// stop or a space ends the number silently; any other character ends it and
// is a bad character. The value when there are 1 to 10 digits, nothing
// otherwise. "1,299" gives "1299", "12.50" "12", "12a4" "12" (bad).
struct EditorPrice {
    std::optional<std::string> digits;
    bool badCharacter = false;
};
EditorPrice editorPrice(std::string_view cellText);

class PriceEditor {
public:
    static constexpr std::string_view WindowName = "TSaved_Pricing";
    static constexpr int ColCount = 5;
    static constexpr int RowCount = 213; // headings, 211 catalog entries, one spare row
    static constexpr int DefaultRowHeight = 16;
    static constexpr std::array<int, ColCount> ColWidths = {87, 66, 337, 64, 58};
    static constexpr int ProgressMax = 100;

    enum class SaveOutcome { Saved, BadCharacter, WriteFailed };

    // `settingsFile` is the price store's file (bare: in the settings folder).
    explicit PriceEditor(DialogPort& dialogs, std::string settingsFile = "OKV.INI");
    PriceEditor(const PriceEditor&) = delete;
    PriceEditor& operator=(const PriceEditor&) = delete;

    // Every time the window is shown: the captions and headings of the
    // language, then the grid filled from the catalog and the store.
    void FormActivate(Language l);
    Language language() const { return language_; }
    // The caption of a control in the current language: the window
    // (WindowName), "File1", "SaveItem", "CancelItem", "OkButton", "CancelBtn",
    // "ClearBtn". Empty for any other name.
    std::string caption(std::string_view control) const;
    static std::span<const ControlCaption> captions();
    // The heading of a column in a language.
    static std::string heading(int col, Language l);

    // --------------------------------------------------------------- grid
    int rowCount() const { return RowCount; }
    int colCount() const { return ColCount; }
    static bool isFixed(int, int row) { return row == 0; }
    static bool editable(int col, int row) { return col >= 0 && col < ColCount && row >= 1 && row < RowCount; }
    // The text of any cell, headings included; empty outside the grid.
    const std::string& Cells(int col, int row) const;
    // An edit by the user; false (and nothing changed) for a cell that is
    // not editable.
    bool setCell(int col, int row, std::string text);
    // Goes up whenever a cell's text changes.
    std::uint64_t generation() const { return generation_; }

    // ------------------------------------------------- state for the view
    bool ProgressBar1Visible = false;
    int ProgressBar1Position = 0; // 0 to 100
    // Set when the window should close (the modal result); cleared at activation.
    bool closeRequested = false;
    std::function<void()> onChanged;

    // ---------------------------------------------------------- operations
    // Save (OkButton, SaveItem): the prices of rows 1 to 211 in one rewrite of
    // the settings file, then close, unless a price cell held a bad character
    // (its message, the window stays open). A file that cannot be written:
    // its error message once, nothing stored, the window stays open.
    SaveOutcome OkButtonClick();
    SaveOutcome SaveItemClick() { return OkButtonClick(); }
    // Clear (ClearBtn): every stored price removed, and the window closes at
    // once. A file that cannot be written: its error message, nothing
    // removed, the window stays open.
    void ClearBtnClick();
    // Exit without saving (CancelBtn, CancelItem).
    void CancelBtnClick() { closeRequested = true; }
    void CancelItemClick() { CancelBtnClick(); }

private:
    std::string& cell(int col, int row) { return cells_[static_cast<std::size_t>(row * ColCount + col)]; }
    void notify();

    DialogPort& dialogs_;
    std::string settingsFile_;
    Language language_ = Language::English;
    std::vector<std::string> cells_;
    std::uint64_t generation_ = 0;
};

} // namespace okv
