#pragma once
// The price-import window's model (TPricing_Form): a grid laid out like the
// spreadsheet (lettered columns A to E, numbered rows 1 to 499), filled from
// the spreadsheet reader's events, and Save and exit, which stores the prices
// it finds in the grid into the price store.
//
// Grid cell (c, r): column 0 and row 0 are the fixed headings; data cell
// (c, r), c 1..5, r 1..499, shows spreadsheet column c - 1 and row r. Each data
// cell holds a text and a format index (the reader's cell-format number, 0
// until set; negative for none), used only for drawing.
//
// The window forwards its events to the operations below and redraws from the
// state; `onChanged`, when set, is called inside the long operations (the walk
// of a file, the save) whenever the progress or the busy state moves, so the
// view can repaint while they run.

#include "calculator/language.h"
#include "pricing/control_caption.h"
#include "xls/xls_read.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace okv {

class DialogPort;

// The import's price text rule: the digits met before the first full stop
// (or the end), every other character skipped; the value when there are 1 to
// 10 of them, nothing otherwise. "$1,234.56" gives "1234", ".50" nothing.
std::optional<std::string> importedPrice(std::string_view cellText);

class PriceImport {
public:
    static constexpr std::string_view WindowName = "TPricing_Form";
    static constexpr int ColCount = 6;  // the fixed column and spreadsheet columns A to E
    static constexpr int RowCount = 500; // the fixed row and spreadsheet rows 1 to 499
    static constexpr int DefaultColWidth = 64;
    static constexpr int DefaultRowHeight = 16;
    static constexpr int ProgressMax = 100;
    // The open dialog OpenXLS (not translated).
    static constexpr std::string_view OpenXLSTitle = "Import Price List";
    static constexpr std::string_view OpenXLSFilterDescription = "Excel (.xls)";
    static constexpr std::string_view OpenXLSFilterPattern = "*.xls";

    enum class ImportOutcome { Read, Cancelled, OpenFailed };
    enum class SaveOutcome { Imported, NothingFound, WriteFailed };

    // Creation: the headings and the reader's settings. `settingsFile` is the
    // price store's file (bare: in the settings folder); `locale` the number,
    // currency and date settings used for formatted cells.
    explicit PriceImport(DialogPort& dialogs, std::string settingsFile = "OKV.INI", xls::NumberLocale locale = {});
    PriceImport(const PriceImport&) = delete;
    PriceImport& operator=(const PriceImport&) = delete;

    // ----------------------------------------------------------- captions
    // Every time the window is shown: the captions of the language.
    void FormActivate(Language l);
    Language language() const { return language_; }
    // The caption of a control in the current language: the window
    // (WindowName), "File1", "OpenItem", "OpenBtn", "SaveItem", "CloseItem",
    // "Label1", "OkBtn", "CancelBtn". Empty for any other name.
    std::string caption(std::string_view control) const;
    static std::span<const ControlCaption> captions();
    // The information message shown before every import, in a language.
    static std::string importNotice(Language l);

    // --------------------------------------------------------------- grid
    int rowCount() const { return RowCount; }
    int colCount() const { return ColCount; }
    static bool isFixed(int col, int row) { return col == 0 || row == 0; }
    static bool editable(int, int) { return false; }
    // The text of any cell, headings included; empty outside the grid.
    const std::string& Cells(int col, int row) const;
    // The format index of a data cell; 0 for headings and outside the grid.
    int formatIndex(int col, int row) const;
    // Column widths and row heights: the grid's own, grown while drawing
    // (they never shrink there; an import resets the data columns to 64).
    int colWidth(int col) const;
    int rowHeight(int row) const;
    void growColWidth(int col, int width);
    void growRowHeight(int row, int height);
    // The user sized a data column (the grid's column sizing): its width
    // from now on, until drawing or an import changes it. At least 1.
    void setColWidth(int col, int width);

    // How a data cell is drawn, from the reader's format tables: the fill
    // colour (white in place of black), the font, the horizontal alignment
    // and which sides have a border. A negative format index, or one the
    // file's tables do not hold, draws plain: white, the reader's default
    // font in black, left-aligned, no borders, and the cell does not size
    // the grid.
    struct CellLook {
        bool formatted = false;
        std::uint32_t background = 0xFFFFFF; // 0xRRGGBB
        xls::TXLSFont font;                   // size kept within 1 to MaxFontSize points
        int alignment = 0;                    // the reader's horizontal alignment, 0 to 7
        std::array<bool, 4> borders{};        // left, top, right, bottom
    };
    static constexpr int MaxFontSize = 72;
    CellLook cellLook(int col, int row) const;
    // A formatted cell was drawn with a text `textWidth` wide in a font
    // `textHeight` high (the height of "Åj"): its row grows to the text
    // height + 2 and its column to the text width + 4 when they are smaller.
    // A column grows to MaxDrawnColWidth at most (a file's text may be
    // thousands of characters long). True when a size changed.
    static constexpr int MaxDrawnColWidth = 2000;
    bool fitCell(int col, int row, int textWidth, int textHeight);
    // The left edge of a cell's text in a cell spanning [left, right)
    // (the rectangle widened by one pixel each side): right-aligned (3) at
    // right - width - 2, centred (2) about the middle, all others at left + 2.
    static int textLeft(int left, int right, int textWidth, int alignment);
    // Goes up whenever a cell's text or format index changes.
    std::uint64_t generation() const { return generation_; }

    // ------------------------------------------------- state for the view
    bool Label1Visible = true;
    bool ProgressVisible = false;
    int Progress = 0;
    bool busy = false; // the hourglass cursor
    // Set when the window should close (the modal result); cleared at activation.
    bool closeRequested = false;
    std::function<void()> onChanged;

    // ---------------------------------------------------------- operations
    // Shows the open dialog OpenXLS: the chosen path, or nothing when cancelled.
    using FileChooser = std::function<std::optional<std::string>()>;

    // Import (OpenBtn, OpenItem): the notice, the emptied grid, the dialog,
    // the walk of the chosen file. An opening error of the reader is shown
    // as an error message; the cells read before a reader error stay.
    ImportOutcome OpenBtnClick(const FileChooser& choose);
    ImportOutcome OpenItemClick(const FileChooser& choose) { return OpenBtnClick(choose); }

    // Save and exit (OkBtn, SaveItem): every price of the grid in one rewrite
    // of the settings file, the closing message and the close. A file that
    // cannot be written: its error message once, nothing stored, the window
    // stays open.
    SaveOutcome OkBtnClick();
    SaveOutcome SaveItemClick() { return OkBtnClick(); }

    // Exit without saving (CancelBtn, CloseItem): the grid is kept.
    void CancelBtnClick() { closeRequested = true; }
    void CloseItemClick() { CancelBtnClick(); }

    // The reader: its format tables answer the drawing's questions, and its
    // events are the ones this window handles.
    xls::TXLSRead& XLSRead1() { return reader_; }
    const xls::TXLSRead& XLSRead1() const { return reader_; }

private:
    struct Cell {
        std::string text;
        int format = 0;
    };
    static bool inGrid(int col, int row);
    Cell& dataCell(int col, int row); // zero-based spreadsheet position, inside the grid
    void setFormat(int col, int row, int format);
    void setText(int col, int row, std::string text);
    std::string numberText(int format, double value, bool date) const;
    void clearData();
    void notify();
    void connectReader();

    DialogPort& dialogs_;
    std::string settingsFile_;
    Language language_ = Language::English;
    xls::TXLSRead reader_;
    std::array<Cell, ColCount * RowCount> cells_;
    std::array<int, ColCount> colWidths_{};
    std::array<int, RowCount> rowHeights_{};
    std::uint64_t generation_ = 0;
};

} // namespace okv
