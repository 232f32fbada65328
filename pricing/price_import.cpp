/*
 * Backs the price-import window with a fixed 6 by 500 grid. The spreadsheet reader fills it
 * through the handlers set in connectReader, each writing a text or format index one row and one
 * column in from the reader's zero-based position. OpenBtnClick empties the grid and runs the
 * reader on a chosen file. OkBtnClick takes rows with an order code in column B and prices in D
 * and E, parses them with importedPrice and rewrites the store once. BusyState brackets both long
 * operations.
 */
#include "pricing/price_import.h"

#include "platform/dialog_port.h"
#include "platform/error.h"
#include "pricing/price_store.h"
#include "xls/format_value.h"

#include <algorithm>
#include <vector>

namespace okv {

namespace {

constexpr ControlCaption captionTable[] = {
    {PriceImport::WindowName, {"Import Pricing", "Importer Chiffrage"}},
    {"File1", {"&File", "&Fichier"}},
    {"OpenItem", {"&Import...", "&Importer..."}},
    {"OpenBtn", {"&Import...", "&Importer..."}},
    {"SaveItem", {"&Save && Exit", "&Sauver && Quitter"}},
    {"CloseItem", {"&Exit without saving", "&Quitter sans sauver"}},
    {"Label1",
     {"Use this screen to import prices for the parts list, from an Excel spreadsheet.",
      "Utilisez cet écran pour importer les prix  d'un fichier Excel."}},
    {"OkBtn", {"OK", "OK"}},
    {"CancelBtn", {"Cancel", "Annuler"}},
};

constexpr Text noticeParagraphs[] = {
    {"Please make sure the spreadsheet you are importing from is NOT currently open with Excel.",
     "SVP assurez vous que le fichier  d'où vous importez  les prix n'est pas ouvert avec Excel."},
    {"Make sure the columns are as follows: Column A - Quor Code, Column B - A0 Code, Column C - Description, "
     "Column D - List Price, Column E - Discounted Price.",
     "Les colonnes doivent être dans cet ordre:  Colonne A - Quor Code, Colonne B - A0 Code, Colonne C - "
     "Description, Colonne D - Prix, Colonne E - Prix Réduit."},
    {"If the correct worksheet page doesn't open, you may need to move your Price List worksheet to be the first "
     "worksheet in the file (using Excel).",
     "Si le fichier Excel ne s'ouvre pas, vous devez peut-être déplacer la feuille \"Price List\" en première "
     "position (en utilisant Excel)."},
};

constexpr Text importedMessage = {"The Pricing information has been imported.", "Le chiffrage a été importé."};
constexpr Text notFoundMessage = {"No pricing information was found.", "Le chiffrage n'as pas été trouvé."};

// Column 0 starts 24 wide and grid column 3 starts 296 wide. These widths hold only until the
// first import, since clearData resets the data columns to DefaultColWidth.
constexpr std::array<int, PriceImport::ColCount> createdColWidths = {24, 64, 64, 296, 64, 64};

const std::string emptyText;

// The heading of data column i (0 for spreadsheet column A): the letters of
// the spreadsheet, a first letter only from the 27th column on.
std::string columnLetters(int i)
{
    // Only i from 0 to 4 occurs here, giving A to E. Past 25 a leading letter is added, so 26
    // gives "AA" and 27 gives "AB".
    std::string s;
    if (i / 26 != 0)
        s += static_cast<char>('A' + i / 26 - 1);
    s += static_cast<char>('A' + i % 26);
    return s;
}

// Whether a column B text is an order code the import takes: "A", "B" or "P"
// followed by the digit 0.
bool isOrderCode(std::string_view code)
{
    // The size check keeps code[1] in range. "A0123" and "P0" pass; "A1" and "0A" do not.
    return code.size() >= 2 && (code[0] == 'A' || code[0] == 'B' || code[0] == 'P') && code[1] == '0';
}

} // namespace

std::optional<std::string> importedPrice(std::string_view cellText)
{
    std::string digits;
    for (char c : cellText) {
        if (c == '.')
            break;
        if (c >= '0' && c <= '9') {
            // The eleventh digit returns nothing at once, so "12345678901" gives no value rather
            // than its first ten digits.
            if (digits.size() == 10)
                return std::nullopt; // more than 10 digits
            digits += c;
        }
    }
    if (digits.empty())
        return std::nullopt;
    return digits;
}

PriceImport::PriceImport(DialogPort& dialogs, std::string settingsFile, xls::NumberLocale locale)
    : dialogs_(dialogs), settingsFile_(std::move(settingsFile))
{
    // The reader's settings of this window.
    reader_.StrTRUE = std::string("TRUE");
    reader_.StrFALSE = std::string("FALSE");
    reader_.ErrorLevel = xls::xelMessage;
    reader_.FuncArgSeparator = std::string(";");
    reader_.SetCodepage(936);
    reader_.Locale = std::move(locale);
    reader_.Dialogs = &dialogs_;
    // The handlers capture this, so the reader's events always write into this object's cells.
    connectReader();

    // Headings: letters over the data columns, row numbers in column 0.
    colWidths_ = createdColWidths;
    rowHeights_.fill(DefaultRowHeight);
    // Row 0 gets the letters of grid columns 1 to 5, and column 0 gets the numbers 1 to 499; cell
    // (0, 0) stays empty. clearData never touches these headings.
    for (int c = 1; c < ColCount; ++c)
        cells_[static_cast<std::size_t>(c)].text = columnLetters(c - 1);
    for (int r = 1; r < RowCount; ++r)
        cells_[static_cast<std::size_t>(r * ColCount)].text = std::to_string(r);
}

void PriceImport::FormActivate(Language l)
{
    language_ = l;
    closeRequested = false;
    notify();
}

std::string PriceImport::caption(std::string_view control) const { return captionOf(captionTable, control, language_); }

std::span<const ControlCaption> PriceImport::captions() { return captionTable; }

std::string PriceImport::importNotice(Language l)
{
    std::string s;
    for (const Text& p : noticeParagraphs) {
        if (!s.empty())
            s += "\r\r";
        s += p.in(l);
    }
    return s;
}

// ------------------------------------------------------------------- grid

bool PriceImport::inGrid(int col, int row) { return col >= 0 && row >= 0 && col < ColCount - 1 && row < RowCount - 1; }

PriceImport::Cell& PriceImport::dataCell(int col, int row)
{
    // Maps a zero-based spreadsheet position to a grid index: A1, (0, 0), lands at index 7, which
    // is grid cell (1, 1). Nothing is checked here; callers test inGrid first.
    return cells_[static_cast<std::size_t>((row + 1) * ColCount + col + 1)];
}

const std::string& PriceImport::Cells(int col, int row) const
{
    if (col < 0 || row < 0 || col >= ColCount || row >= RowCount)
        return emptyText;
    return cells_[static_cast<std::size_t>(row * ColCount + col)].text;
}

int PriceImport::formatIndex(int col, int row) const
{
    if (col < 1 || row < 1 || col >= ColCount || row >= RowCount)
        return 0;
    return cells_[static_cast<std::size_t>(row * ColCount + col)].format;
}

int PriceImport::colWidth(int col) const
{
    return col >= 0 && col < ColCount ? colWidths_[static_cast<std::size_t>(col)] : 0;
}

int PriceImport::rowHeight(int row) const
{
    return row >= 0 && row < RowCount ? rowHeights_[static_cast<std::size_t>(row)] : 0;
}

void PriceImport::growColWidth(int col, int width)
{
    if (col >= 0 && col < ColCount)
        colWidths_[static_cast<std::size_t>(col)] = std::max(colWidths_[static_cast<std::size_t>(col)], width);
}

void PriceImport::growRowHeight(int row, int height)
{
    if (row >= 0 && row < RowCount)
        rowHeights_[static_cast<std::size_t>(row)] = std::max(rowHeights_[static_cast<std::size_t>(row)], height);
}

void PriceImport::setColWidth(int col, int width)
{
    // Only data columns can be sized by the user, so column 0 keeps its width; any width below 1
    // becomes 1.
    if (col >= 1 && col < ColCount)
        colWidths_[static_cast<std::size_t>(col)] = std::max(width, 1);
}

PriceImport::CellLook PriceImport::cellLook(int col, int row) const
{
    CellLook look;
    if (col < 1 || row < 1 || col >= ColCount || row >= RowCount)
        return look;
    const int format = formatIndex(col, row);
    // A negative format index means no format, so the default look is returned with formatted left
    // false.
    if (format < 0)
        return look;
    try {
        const std::uint32_t fill = reader_.GetFormatColor(format);
        look.background = fill == 0 ? 0xFFFFFF : fill;
        look.font = reader_.GetFormatFont(format);
        look.alignment = reader_.GetFormatHorizAlignment(format);
        for (int side = 0; side < 4; ++side)
            look.borders[static_cast<std::size_t>(side)] = reader_.GetFormatBorder(format, side) != 0;
    } catch (const Error&) {
        // A cell naming a format or font the file does not hold draws plain.
        return CellLook{};
    }
    // The clamp runs only when every lookup succeeded: a font of size 0 draws at 1 point, and one
    // of 100 draws at 72.
    look.font.size = std::clamp(look.font.size, 1, MaxFontSize);
    look.formatted = true;
    return look;
}

bool PriceImport::fitCell(int col, int row, int textWidth, int textHeight)
{
    if (col < 1 || row < 1 || col >= ColCount || row >= RowCount)
        return false;
    // The old sizes are kept so the result can report a change. With a column 64 wide, a text 100
    // wide grows it to 104 and returns true; a text 50 wide changes nothing.
    const int width = colWidth(col);
    const int height = rowHeight(row);
    growRowHeight(row, textHeight + 2);
    growColWidth(col, std::min(textWidth + 4, MaxDrawnColWidth));
    return colWidth(col) != width || rowHeight(row) != height;
}

int PriceImport::textLeft(int left, int right, int textWidth, int alignment)
{
    // With left 0, right 64 and a text 20 wide, right-aligned gives 42, centred gives 22 (32 -
    // 10), and any other alignment gives 2.
    switch (alignment) {
    case 3: return right - textWidth - 2;
    case 2: return left + (right - left) / 2 - textWidth / 2;
    default: return left + 2;
    }
}

void PriceImport::setFormat(int col, int row, int format)
{
    // Events outside the grid are dropped, so a sheet wider than five columns or longer than 499
    // rows fills only the part that fits.
    if (!inGrid(col, row))
        return;
    dataCell(col, row).format = format;
    ++generation_;
}

void PriceImport::setText(int col, int row, std::string text)
{
    if (!inGrid(col, row))
        return;
    dataCell(col, row).text = std::move(text);
    ++generation_;
}

void PriceImport::clearData()
{
    // Data column widths return to 64, but row heights grown by drawing are kept.
    for (int c = 1; c < ColCount; ++c) {
        colWidths_[static_cast<std::size_t>(c)] = DefaultColWidth;
        for (int r = 1; r < RowCount; ++r) {
            Cell& cell = cells_[static_cast<std::size_t>(r * ColCount + c)];
            cell.text.clear();
            cell.format = 0;
        }
    }
    ++generation_;
}

void PriceImport::notify()
{
    if (onChanged)
        onChanged();
}

// ---------------------------------------------------------- reader events

std::string PriceImport::numberText(int format, double value, bool date) const
{
    // Without a format index the reader's tables are not consulted; the date flag alone chooses
    // the builtin formatting.
    if (format < 0)
        return date ? xls::formatBuiltin(14, value, reader_.Locale) : xls::formatGeneral(value, reader_.Locale);
    try {
        return reader_.FormatValue(format, value);
    } catch (const Error&) {
        // A cell naming a format the file does not hold shows its plain value.
        return xls::formatGeneral(value, reader_.Locale);
    }
}

void PriceImport::connectReader()
{
    using xls::TXLSRead;
    // Every sheet the reader reports is read. Cells are placed by position alone, so a later
    // sheet's cell overwrites an earlier one's at the same position.
    reader_.OnSheet = [](TXLSRead&, const std::string&, int, bool& readIt) { readIt = true; };
    // A row's format is spread over columns col1 to col2, clipped to the five data columns; a
    // negative col1 starts at 0.
    reader_.OnRow = [this](TXLSRead&, int row, int col1, int col2, int format, int) {
        if (row < 0 || row >= RowCount - 1)
            return;
        for (int col = std::max(col1, 0); col <= col2 && col < ColCount - 1; ++col)
            setFormat(col, row, format);
    };
    reader_.OnBlankCell = [this](TXLSRead&, int col, int row, int format) { setFormat(col, row, format); };
    reader_.OnNumberCell = [this](TXLSRead&, int col, int row, int format, double value, bool formulaValue) {
        setFormat(col, row, format);
        // The format is always recorded, but a value flagged as computed by a formula is not
        // written. OnFormulaCell writes the formula text with a leading "=" instead.
        if (inGrid(col, row) && !formulaValue)
            setText(col, row, numberText(format, value, false));
    };
    reader_.OnDateTimeCell = [this](TXLSRead&, int col, int row, int format, double value, bool formulaValue) {
        setFormat(col, row, format);
        if (inGrid(col, row) && !formulaValue)
            setText(col, row, numberText(format, value, true));
    };
    reader_.OnStringCell = [this](TXLSRead&, int col, int row, int format, const std::string& value,
                                  bool formulaValue) {
        setFormat(col, row, format);
        if (inGrid(col, row) && !formulaValue)
            setText(col, row, value);
    };
    reader_.OnBoolCell = [this](TXLSRead& r, int col, int row, int format, bool value, bool formulaValue) {
        setFormat(col, row, format);
        if (inGrid(col, row) && !formulaValue)
            setText(col, row, value ? r.StrTRUE : r.StrFALSE);
    };
    reader_.OnFormulaCell = [this](TXLSRead&, int col, int row, const std::string& formula) {
        if (inGrid(col, row))
            setText(col, row, "=" + formula);
    };
    reader_.OnProgress = [this](TXLSRead&, int value) {
        Progress = std::clamp(value, 0, ProgressMax);
        notify();
    };
}

// ------------------------------------------------------------- operations

namespace {

// Shows the progress bar over the instruction line with the busy cursor, and
// always undoes both, whatever ends the operation.
class BusyState {
public:
    // The instruction line is hidden and an empty bar shown before any work starts.
    BusyState(PriceImport& m, std::function<void()> notify) : m_(m), notify_(std::move(notify))
    {
        m_.Progress = 0;
        m_.Label1Visible = false;
        m_.ProgressVisible = true;
        m_.busy = true;
        notify_();
    }
    ~BusyState() { end(); }
    BusyState(const BusyState&) = delete;
    BusyState& operator=(const BusyState&) = delete;
    // Runs at most once, whether called before a dialog or from the destructor on an early return
    // such as a cancelled file choice.
    void end()
    {
        if (ended_)
            return;
        ended_ = true;
        m_.busy = false;
        m_.ProgressVisible = false;
        m_.Label1Visible = true;
        notify_();
    }

private:
    PriceImport& m_;
    std::function<void()> notify_;
    bool ended_ = false;
};

} // namespace

PriceImport::ImportOutcome PriceImport::OpenBtnClick(const FileChooser& choose)
{
    // The notice shows before the busy state starts, and the grid is emptied before the file
    // dialog. Cancelling therefore leaves an empty grid.
    dialogs_.information(importNotice(language_));
    BusyState state(*this, [this] { notify(); });
    clearData();
    notify();
    const std::optional<std::string> path = choose ? choose() : std::nullopt;
    if (!path)
        return ImportOutcome::Cancelled;
    reader_.FileName = *path;
    std::string failure;
    try {
        reader_.Read();
    } catch (const Error& e) {
        failure = e.what();
    }
    // The busy state ends before the error dialog, so the bar and hourglass are gone while it
    // shows. Cells read before the error stay in the grid.
    if (!failure.empty()) {
        state.end();
        dialogs_.error(failure);
        return ImportOutcome::OpenFailed;
    }
    return ImportOutcome::Read;
}

PriceImport::SaveOutcome PriceImport::OkBtnClick()
{
    PriceStore store(settingsFile_);
    BusyState state(*this, [this] { notify(); });
    std::vector<PriceStore::Prices> prices;
    bool found = false;
    // Grid column 2 is spreadsheet B, 4 is D and 5 is E. A row counts as found once its code is
    // valid and both price cells hold text, even when neither yields digits, so found can be true
    // with nothing collected.
    for (int r = 1; r < RowCount; ++r) {
        const std::string& code = Cells(2, r);
        if (!isOrderCode(code))
            continue;
        const std::string& list = Cells(4, r);
        const std::string& net = Cells(5, r);
        if (list.empty() || net.empty())
            continue;
        PriceStore::Prices p{code, importedPrice(list), importedPrice(net)};
        if (p.full || p.discounted)
            prices.push_back(std::move(p));
        // Progress is row / 5 and moves only on rows that reach this line. Row 499 gives 99, so
        // the bar never reaches ProgressMax here.
        if (Progress != r / 5) {
            Progress = r / 5;
            notify();
        }
        found = true;
    }
    try {
        store.writePrices(prices);
    } catch (const Error& e) {
        // The busy state ends before the message, and closeRequested stays false, so the grid is
        // kept for another try.
        state.end();
        dialogs_.error(e.what());
        return SaveOutcome::WriteFailed;
    }
    state.end();
    // writePrices runs even with an empty list. The window then closes either way; only the
    // message and the outcome differ.
    if (found)
        dialogs_.information(importedMessage.in(language_));
    else
        dialogs_.error(notFoundMessage.in(language_));
    closeRequested = true;
    notify();
    return found ? SaveOutcome::Imported : SaveOutcome::NothingFound;
}

} // namespace okv
