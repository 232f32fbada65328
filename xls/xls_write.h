#pragma once
// The spreadsheet writer: .xls workbooks in the binary record format of the
// spreadsheet program, as a plain version-4 worksheet file or as a version-5
// or version-8 workbook stream inside a compound document.
//
// The caller sets the properties, opens a file, writes number and text cells
// and column widths into the current worksheet, optionally moves on to more
// worksheets and closes the file; every other record is the writer's own.
// The whole stream is built in memory and reaches the disk at CloseFile, in
// one atomic step: a failure never leaves a half-written file behind.

#include "xls/number_locale.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace okv::xls {

enum TXLSVersion { xls40, xls50, xls97 };

// The 65 colours of the writer, in this order; xcNoColor last.
enum TExcelColor : std::uint8_t {
    xcBlack, xc1, xc2, xc3, xc4, xc5, xc6, xc7, xc8, xc9, xc10, xc11, xc12, xc13, xc14,
    xc15, xc16, xc17, xc18, xc19, xc20, xc21, xc22, xc23, xc24, xc25, xc26, xc27, xc28,
    xc29, xc30, xc31, xc32, xc33, xc34, xc35, xc36, xc37, xc38, xcWhite, xc40, xc41, xc42,
    xc43, xc44, xc45, xc46, xc47, xc48, xc49, xc50, xc51, xc52, xc53, xc54, xc55, xc56,
    xc57, xc58, xc59, xc60, xc61, xc62, xc63, xcNoColor
};
inline constexpr int ExcelColorCount = xcNoColor + 1;

// The colour index written into the file for a colour (8 for xcBlack, 9 for
// xcWhite, 64 for xcNoColor).
int excelColorIndex(TExcelColor c);

// Sets are bit masks of these values.
enum TFontStyle : unsigned { xfsBold = 1, xfsItalic = 2, xfsStrikeOut = 4 };
enum TSubSuperScript { xssNone, xssSuperscript, xssSubscript };
enum TUnderline { xulNone, xulSingle, xulDouble, xulSingleAccount, xulDoubleAccount };
enum TTextFormat {
    tfGeneral, tf2Dec, tf0Dec1000, tf2Dec1000, tfPercent, tfCurrency0Dec, tfCurrency2Dec,
    tfDate, tfTime, tfText, tfUser
};
enum TCellProtection : unsigned { cpLocked = 1, cpHidden = 2 };
enum TCellHorizAlignment { chaGeneral, chaLeft, chaCenter, chaRight, chaFill, chaJustify, chaCenterAcross };
enum TCellVertAlignment { cvaTop, cvaCenter, cvaBottom, cvaJustify };
enum TCellBorder : unsigned { cbLeft = 1, cbTop = 2, cbRight = 4, cbBottom = 8, cbDiag = 16 };
enum TSheetOption : unsigned { soGridlines = 1, soRowColHeadings = 2, soProtected = 4 };
enum TPageSetupOption : unsigned {
    psoLeftToRight = 1, psoPortrait = 2, psoNoColor = 4, psoDraftQuality = 8, psoPrintNotes = 16
};

struct TExcelFont {
    std::uint8_t Charset = 0;
    TExcelColor Color = xcBlack;
    std::string Name = "Arial"; // UTF-8
    int Size = 10;              // points
    unsigned Style = 0;         // TFontStyle bits
    TSubSuperScript SubSuperScript = xssNone; // kept, not written
    TUnderline Underline = xulNone;

    bool operator==(const TExcelFont&) const = default;
};

struct TCellFormat {
    std::string Name;
    TExcelFont Font;
    TTextFormat TextFormat = tfGeneral;
    std::string TextFormatUser; // format text used with tfUser
    bool WrapText = false;
    TExcelColor CellColor = xcNoColor;
    unsigned Protection = 0; // TCellProtection bits
    TCellHorizAlignment HorizAlignment = chaGeneral;
    TCellVertAlignment VertAlignment = cvaTop;
    unsigned Border = 0; // TCellBorder bits
};

// The collection of cell formats; cell format k is referred to by index k.
class TCellFormats {
public:
    // Appends a format named "Format <index>" and returns it.
    TCellFormat& Add();
    int Count() const { return static_cast<int>(items_.size()); }
    TCellFormat& operator[](int i) { return items_.at(static_cast<std::size_t>(i)); }
    const TCellFormat& operator[](int i) const { return items_.at(static_cast<std::size_t>(i)); }
    void Clear() { items_.clear(); }

private:
    std::deque<TCellFormat> items_;
};

struct TPageSetup {
    int Copies = 0;
    double FooterMargin = 0;
    double HeaderMargin = 0;
    unsigned Options = psoPortrait; // TPageSetupOption bits
    int ScalingFactor = 46;
    int StartingPage = 1;
    // A negative margin is left out of the file.
    double MarginLeft = -1.0;
    double MarginRight = -1.0;
    double MarginTop = -1.0;
    double MarginBottom = -1.0;
};

// Header of a record about to be written, as OnWriteData sees it.
struct TRecordHeader {
    std::uint16_t Id = 0;
    std::uint16_t Length = 0;
};

class TCustomXLSWrite;
using TWriteDataEvent =
    std::function<void(TCustomXLSWrite& Sender, TRecordHeader& Header, std::span<std::uint8_t> Data)>;

class TCustomXLSWrite {
public:
    TCustomXLSWrite();
    TCustomXLSWrite(const TCustomXLSWrite&) = delete;
    TCustomXLSWrite& operator=(const TCustomXLSWrite&) = delete;
    // Closes an open file first; an error at that point is swallowed.
    virtual ~TCustomXLSWrite();

    // --- properties -----------------------------------------------------
    TXLSVersion XLSVersion() const { return version_; }
    void SetXLSVersion(TXLSVersion v);
    int MaxBuffsize() const { return maxBuffsize_; }
    int ReservedExtnamesSize() const { return reservedExtnamesSize_; }
    void SetReservedExtnamesSize(int size);
    int CurrSheetIndex() const { return currSheet_; }
    bool FileIsOpen() const { return state_ != nullptr; }

    std::string FileName;
    std::vector<std::string> Sheets{"Sheet1"};
    TExcelFont Font;
    TCellFormats Formats;
    unsigned Options = soGridlines | soRowColHeadings; // TSheetOption bits
    char FuncArgSeparator = ';';
    std::string StrTRUE = "TRUE";
    std::string StrFALSE = "FALSE";
    bool RecalcFormulas = true;
    bool WriteGlobalData = false;
    TPageSetup PageSetup;
    TWriteDataEvent OnWriteData;
    // Currency symbol and patterns, short date and short time of the
    // platform, for the formats 54 to 57.
    NumberLocale Locale;

    // Fails as OpenFile does on a list of worksheet names that cannot be
    // written: empty, longer than 31 characters, used twice (letter case
    // aside), or holding one of the characters [ ] : * ? / \ that
    // spreadsheet programs refuse in a name.
    static void CheckSheetNames(const std::vector<std::string>& names);

    // --- operations -----------------------------------------------------
    void OpenFile();
    void NextSheet();
    // Column and row are zero-based; format is a cell format index, -1 none.
    void WriteNumber(int col, int row, double value, int format);
    // Text is UTF-8; an empty text writes nothing (its position is checked
    // all the same, with or without a file).
    void WriteString(int col, int row, std::string_view text, int format);
    // Width in 1/256 of a character.
    void SetColumnWidth(int firstCol, int lastCol, int width, int format);
    // Merges a range of the current worksheet (version 8 only).
    void MergeCells(int firstCol, int firstRow, int lastCol, int lastRow);
    void CloseFile();
    // Drops an open file without writing anything (after a failure, say).
    void AbandonFile();

private:
    struct State;

    void openBiff4();
    void writeGlobals();
    void endSheet();
    void writeSheetHeader();
    void closeBiff4();
    void keepColumnWidths();
    using PieceSink = std::function<void(const std::uint8_t*, std::size_t)>;
    void finishStream(std::string& path, const PieceSink& sink);
    void checkCellArgs(int col, int row) const;
    void checkCellPosition(int col, int row) const;
    std::uint16_t xfIndex(int format) const;
    void writeRecord(std::uint16_t id, std::size_t length);
    void writeRecord(std::uint16_t id, std::span<const std::uint8_t> data);
    void writeAndClear(std::uint16_t id, std::vector<std::uint8_t>& data);
    void writeU16Record(std::uint16_t id, std::uint16_t value);
    void writeFormatRecord(std::uint16_t number, const std::string& text);

    TXLSVersion version_ = xls50;
    int maxBuffsize_ = 2080;
    int reservedExtnamesSize_ = 256;
    int currSheet_ = -1;
    std::unique_ptr<State> state_;
};

class TXLSWrite : public TCustomXLSWrite {
public:
    using TCustomXLSWrite::TCustomXLSWrite;
};

} // namespace okv::xls
