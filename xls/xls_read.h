#pragma once
// The spreadsheet reader: walks an .xls workbook (BIFF2 to BIFF8) once, from
// the first record to the end, and reports worksheets, rows, columns and cells
// through events. It keeps the workbook's fonts, cell formats, number formats
// and palette so that a caller can ask how a cell looks and how its number is
// shown. Files come from anywhere: every length, offset, count and index is
// checked before use.

#include "xls/format_value.h"
#include "xls/number_locale.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace okv {
class DialogPort;
}

namespace okv::xls {

enum TXLSErrorLevel { xelException, xelMessage, xelIgnore };

// A font as the screen shows it.
struct TXLSFont {
    std::string name = "Arial";
    int size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int colorIndex = 0x7FFF;
    std::uint32_t color = 0; // 0xRRGGBB
};

// Formatting runs of a text: (character position, font index) pairs.
using TXLSRuns = std::vector<std::pair<int, int>>;

class TXLSRead {
public:
    TXLSRead();
    ~TXLSRead();
    TXLSRead(const TXLSRead&) = delete;
    TXLSRead& operator=(const TXLSRead&) = delete;

    // Properties.
    std::string FileName;
    std::string StrTRUE = "TRUE";
    std::string StrFALSE = "FALSE";
    TXLSErrorLevel ErrorLevel = xelMessage;
    std::string FuncArgSeparator = ";";
    // Code page of 8-bit texts when the file names none (0: Windows-1252).
    // 16-bit texts are kept whole (UTF-8), whatever the code page.
    int Codepage() const { return codepage_; }
    void SetCodepage(int cp) { codepage_ = cp < 0 ? 0 : cp; }
    // Separators, currency and date patterns used by FormatValue.
    NumberLocale Locale;
    // Where record errors are shown (ErrorLevel); none: xelException ends the
    // walk, xelMessage goes on as if answered Yes.
    DialogPort* Dialogs = nullptr;

    // Events. An event left empty is skipped, and what only it needs is not computed.
    std::function<void(TXLSRead&, int value)> OnProgress;
    std::function<void(TXLSRead&, int id, int length, const std::uint8_t* data)> OnRecord;
    std::function<void(TXLSRead&, int id, int length, const std::uint8_t* data)> OnUnhandled;
    std::function<void(TXLSRead&, const std::string& name, int index, bool& readIt)> OnSheet;
    std::function<void(TXLSRead&, int row, int col1, int col2, int formatIndex, int height)> OnRow;
    std::function<void(TXLSRead&, int col1, int col2, int formatIndex, int width)> OnCol;
    std::function<void(TXLSRead&, int col, int row, int formatIndex)> OnBlankCell;
    std::function<void(TXLSRead&, int col, int row, int formatIndex, double value, bool isFormulaValue)> OnNumberCell;
    std::function<void(TXLSRead&, int col, int row, int formatIndex, double value, bool isFormulaValue)> OnDateTimeCell;
    std::function<void(TXLSRead&, int col, int row, int formatIndex, const std::string& value, bool isFormulaValue)>
        OnStringCell;
    std::function<void(TXLSRead&, int col, int row, int formatIndex, bool value, bool isFormulaValue)> OnBoolCell;
    std::function<void(TXLSRead&, int col, int row, int formatIndex, const std::string& value, const TXLSRuns& runs)>
        OnRichCell;
    std::function<void(TXLSRead&, int col, int row, const std::string& formula)> OnFormulaCell;

    // Opens FileName, walks it firing the events and closes it. Opening errors
    // throw okv::Error; record errors are handled as ErrorLevel says. Does
    // nothing while a read is in progress.
    void Read();
    // The same on a file already in memory (FileName is not used).
    void ReadMemory(std::span<const std::uint8_t> file);

    // Format queries on the tables of the last read. A format index outside
    // the XF table throws okv::Error.
    TXLSFont GetFormatFont(int formatIndex) const;
    std::uint32_t GetFormatColor(int formatIndex) const; // 0xRRGGBB
    int GetFormatHorizAlignment(int formatIndex) const;
    int GetFormatBorder(int formatIndex, int side) const; // 0 left, 1 top, 2 right, 3 bottom, 4 diagonal
    std::string FormatValue(int formatIndex, double value) const;
    bool IsDateFormat(int formatIndex) const;

    // What the last read found.
    int Grade() const { return grade_; }
    // The used range of the last DIMENSIONS record ("last" values are last + 1).
    struct Range {
        int firstRow, lastRow, firstCol, lastCol;
    };
    Range UsedRange() const;
    int XFCount() const;
    int FontCount() const;
    // The last record error: its text and the record number (from 1).
    const std::string& LastErrorText() const { return lastErrorText_; }
    int LastErrorRecord() const { return lastErrorRecord_; }

    struct Tables; // the tables built while reading

private:
    class Walker;
    friend class Walker;
    struct XFRecord;

    void readFrom(const std::span<const std::uint8_t>* memory);
    const XFRecord& xfAt(int formatIndex) const; // throws when out of range
    const NumberMask* maskOf(const XFRecord& xf) const;
    bool isDateXf(int formatIndex) const; // index already checked
    std::uint32_t colorOf(int colorIndex) const;

    int codepage_ = 0;
    int grade_ = 0;
    bool reading_ = false;
    std::string lastErrorText_;
    int lastErrorRecord_ = 0;
    std::unique_ptr<Tables> t_;
};

} // namespace okv::xls
