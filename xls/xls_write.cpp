/*
 * Writes an .xls workbook in the xls97 (BIFF8), Excel 5.0/95 or xls40 (BIFF4) layout into an
 * in-memory stream and then to disk. OpenFile checks the settings and writes the workbook globals.
 * NextSheet ends the globals or the previous worksheet and starts the next one, and the cell
 * methods append records to the current worksheet. CloseFile finishes the sheets that are left and
 * hands the stream on. The shared strings and each worksheet's column widths are kept aside and
 * spliced in by finishStream, which also writes each sheet's final offset into its BOUNDSHEET
 * record. Apart from the shared strings, every record is built in one buffer of maxBuffsize_ bytes
 * and goes out through writeRecord.
 */
#include "xls/xls_write.h"

#include "platform/error.h"
#include "platform/utf8.h"
#include "xls/compound_document.h"
#include "xls/write_file.h"
#include "xls/write_records.h"
#include "xls/write_sst.h"
#include "xls/write_stream.h"
#include "xls/write_text.h"

#include <algorithm>
#include <cstring>

namespace okv::xls {

namespace {

// Record identifiers.
enum : std::uint16_t {
    rDimensions = 0x0200, rBof8 = 0x0809, rBof4 = 0x0409, rEof = 0x000A, rWriteAccess = 0x005C,
    rCodepage = 0x0042, rDsf = 0x0161, rTabId = 0x013D, rFnGroupCount = 0x009C, rWindowProtect = 0x0019,
    rProtect = 0x0012, rPassword = 0x0013, rProt4Rev = 0x01AF, rProt4RevPass = 0x01BC, rWindow1 = 0x003D,
    rBackup = 0x0040, rHideObj = 0x008D, rDateMode = 0x0022, rPrecision = 0x000E, rRefreshAll = 0x01B7,
    rBookBool = 0x00DA, rFormat = 0x041E, rXf = 0x00E0, rXf4 = 0x0443, rFont = 0x0031, rStyle = 0x0293,
    rPalette = 0x0092, rUsesElfs = 0x0160, rBoundSheet = 0x0085, rCountry = 0x008C, rExternCount = 0x0016,
    rExternSheet = 0x0017, rUncalced = 0x005E, rCalcMode = 0x000D, rCalcCount = 0x000C, rRefMode = 0x000F,
    rIteration = 0x0011, rDelta = 0x0010, rSaveRecalc = 0x005F, rPrintHeaders = 0x002A,
    rPrintGridlines = 0x002B, rGridSet = 0x0082, rGuts = 0x0080, rDefaultRowHeight = 0x0225,
    rWsBool = 0x0081, rHeader = 0x0014, rFooter = 0x0015, rHCenter = 0x0083, rVCenter = 0x0084,
    rLeftMargin = 0x0026, rRightMargin = 0x0027, rTopMargin = 0x0028, rBottomMargin = 0x0029,
    rSetup = 0x00A1, rDefColWidth = 0x0055, rWindow2 = 0x023E, rSelection = 0x001D, rMergedCells = 0x00E5,
    rNumber = 0x0203, rLabelSst = 0x00FD, rLabel = 0x0204, rColInfo = 0x007D
};

// Counted in UTF-8 characters (utf8::length), not in bytes.
constexpr int MaxSheetNameLength = 31;
// Cell formats above this many would run the XF numbers past what readers take.
constexpr int MaxCellFormats = 4000;

// "Cell R<row>,C<col>: " and the rest of a message.
std::string cellText(int row, int col, const char* rest)
{
    // Example: cellText(3, 7, "outside the worksheet") gives "Cell R3,C7: outside the worksheet".
    return "Cell R" + std::to_string(row) + ",C" + std::to_string(col) + ": " + rest;
}

std::string trimmedSpaces(const std::string& s)
{
    // Only the space character is trimmed, not tabs or other white space. Example: "  a b " gives
    // "a b", and "   " gives "".
    auto b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

bool sameNameIgnoringCase(const std::string& a, const std::string& b)
{
    // Compares byte by byte through std::tolower. Names of different byte length never match.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Writes fields straight into the record buffer.
struct Fields {
    // Points into State::buf. Nothing here checks bounds, so each caller keeps its fields within
    // maxBuffsize_ bytes.
    std::uint8_t* p;
    std::size_t n = 0;
    // Multi-byte fields are stored low byte first, whatever the host's byte order.
    void u8(unsigned v) { p[n++] = static_cast<std::uint8_t>(v); }
    void u16(unsigned v)
    {
        p[n++] = static_cast<std::uint8_t>(v & 0xFF);
        p[n++] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    }
    void u32(std::uint32_t v)
    {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void f64(double v)
    {
        // Copies the double's 8 bytes as they are held in memory.
        std::memcpy(p + n, &v, 8);
        n += 8;
    }
    void raw(const std::string& s)
    {
        std::memcpy(p + n, s.data(), s.size());
        n += s.size();
    }
};

} // namespace

struct TCustomXLSWrite::State {
    TXLSVersion version = xls97;
    std::string path;
    ChunkedStream stream;
    // The record buffer shared by all record writers, sized to maxBuffsize_ in OpenFile or
    // openBiff4.
    std::vector<std::uint8_t> buf;
    SharedStrings sst;
    std::vector<std::string> sheetNames;
    std::vector<std::size_t> boundSheetField; // stream position of each sheet's offset field
    std::vector<std::size_t> sheetBof;        // stream position of each sheet's BOF
    // Stream position where the shared strings table goes: right after the globals that OpenFile
    // writes, before any later global data and before the globals' EOF.
    std::size_t sstPos = 0;
    bool sheetOpen = false;
    // The number of cell formats when the file was opened. xfIndex checks format numbers against
    // this count.
    int formatCount = 0;
    std::vector<TExcelFont> fonts;
    // Several formats with equal fonts share one file font, so this maps each format to its font's
    // number in the file.
    std::vector<int> formatFont; // font index in the file of each cell format
    struct Range {
        std::uint16_t r1, r2, c1, c2;
    };
    // Merged ranges of the current worksheet. endSheet writes them and then clears the list.
    std::vector<Range> merged;
    // Column widths go before the cells whenever they are set, as readers
    // apply a column's format over the cells read before it: they are kept
    // aside and inserted at colInfoPos when the worksheet ends.
    std::size_t colInfoPos = 0;
    std::vector<std::uint8_t> colInfo;
    // Set only while SetColumnWidth writes its record. When it is null, records go to the stream.
    std::vector<std::uint8_t>* side = nullptr; // records go here instead of the stream
    // Blocks inserted into the stream when it is finished, in stream order.
    struct Insert {
        std::size_t pos;
        std::vector<std::uint8_t> bytes;
    };
    // Filled by keepColumnWidths at each sheet end, so the positions rise in stream order.
    // finishStream relies on that order.
    std::vector<Insert> inserts;
};

TCellFormat& TCellFormats::Add()
{
    TCellFormat& f = items_.emplace_back();
    // Names count from 0: the first Add gives "Format 0".
    f.Name = "Format " + std::to_string(items_.size() - 1);
    return f;
}

TCustomXLSWrite::TCustomXLSWrite() = default;

TCustomXLSWrite::~TCustomXLSWrite()
{
    try {
        // An open file is written out on destruction. Only AbandonFile drops it unwritten.
        CloseFile();
    } catch (...) {
        // A destructor cannot report; the file is simply not written.
    }
}

void TCustomXLSWrite::SetXLSVersion(TXLSVersion v)
{
    if (FileIsOpen())
        throw Error("Version can not be changed while file is open");
    version_ = v;
    // The largest record body for the new version. The reserved name size is clamped to it again,
    // so 4000 drops to 2080 when switching away from xls97.
    maxBuffsize_ = v == xls97 ? 8224 : 2080;
    SetReservedExtnamesSize(reservedExtnamesSize_);
}

void TCustomXLSWrite::SetReservedExtnamesSize(int size)
{
    // Sizes under 256 are ignored and the previous value stays.
    if (size < 256)
        return;
    reservedExtnamesSize_ = std::min(size, maxBuffsize_);
}

// --- records ----------------------------------------------------------------

void TCustomXLSWrite::writeRecord(std::uint16_t id, std::size_t length)
{
    State& s = *state_;
    // The length is cut to 16 bits here. Callers keep it within maxBuffsize_, the size of buf.
    TRecordHeader h{id, static_cast<std::uint16_t>(length)};
    if (OnWriteData) {
        // The hook may change the header and the buffer. The length is checked again afterwards
        // because the hook may have grown it.
        OnWriteData(*this, h, std::span<std::uint8_t>(s.buf));
        if (h.Length > maxBuffsize_)
            throw Error("Data size to large, max " + std::to_string(maxBuffsize_) + " bytes");
    }
    const std::uint8_t head[4] = {static_cast<std::uint8_t>(h.Id & 0xFF), static_cast<std::uint8_t>(h.Id >> 8),
                                  static_cast<std::uint8_t>(h.Length & 0xFF),
                                  static_cast<std::uint8_t>(h.Length >> 8)};
    // Column width records go to the side buffer, so they can be inserted before the cells when
    // the sheet ends.
    if (s.side) {
        s.side->insert(s.side->end(), head, head + 4);
        s.side->insert(s.side->end(), s.buf.begin(), s.buf.begin() + h.Length);
        return;
    }
    s.stream.append(head, 4);
    s.stream.append(s.buf.data(), h.Length);
}

void TCustomXLSWrite::writeRecord(std::uint16_t id, std::span<const std::uint8_t> data)
{
    // Checked before copying, since buf holds only maxBuffsize_ bytes.
    if (data.size() > static_cast<std::size_t>(maxBuffsize_))
        throw Error("Data size to large, max " + std::to_string(maxBuffsize_) + " bytes");
    std::copy(data.begin(), data.end(), state_->buf.begin());
    writeRecord(id, data.size());
}

void TCustomXLSWrite::writeAndClear(std::uint16_t id, std::vector<std::uint8_t>& data)
{
    writeRecord(id, data);
    // Clearing lets the caller reuse the same Bytes object for its next record.
    data.clear();
}

void TCustomXLSWrite::writeU16Record(std::uint16_t id, std::uint16_t value)
{
    Fields f{state_->buf.data()};
    f.u16(value);
    writeRecord(id, f.n);
}

// A FORMAT record: number and text.
void TCustomXLSWrite::writeFormatRecord(std::uint16_t number, const std::string& text)
{
    Bytes b;
    putU16(b, number);
    if (version_ == xls97) {
        XlsText t = encodeUnicodeText(text);
        // The 5 bytes are the number (2), the character count (2) and the flag byte (1) that come
        // before the text.
        if (t.chars > 0xFFFF || t.bytes.size() + 5 > static_cast<std::size_t>(maxBuffsize_))
            throw Error("Number format is too long: " + text);
        putU16(b, static_cast<unsigned>(t.chars));
        putU8(b, t.wide ? 1 : 0);
        b.insert(b.end(), t.bytes.begin(), t.bytes.end());
    } else {
        std::string t = encodeAnsiText(text);
        // In the 8-bit form, one length byte limits the encoded text to 255 bytes.
        if (t.size() > 255)
            throw Error("Number format is too long: " + text);
        putU8(b, static_cast<unsigned>(t.size()));
        b.insert(b.end(), t.begin(), t.end());
    }
    writeRecord(rFormat, b);
}

// --- opening ----------------------------------------------------------------

void TCustomXLSWrite::CheckSheetNames(const std::vector<std::string>& names)
{
    // An empty list, an empty name, an over-long name, a forbidden character or a repeat all
    // throw, on the first name that fails.
    if (names.empty())
        throw Error("Sheet Name is missing");
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        if (name.empty())
            throw Error("Sheet Name is missing");
        if (utf8::length(name) > MaxSheetNameLength)
            throw Error("Sheet name is longer than 31 characters: " + name);
        if (name.find_first_of("[]:*?/\\") != std::string::npos)
            throw Error("Sheet name holds a character that is not allowed ([ ] : * ? / \\): " + name);
        // Each name is compared with every earlier one, ignoring case, so "Data" after "data"
        // throws.
        for (std::size_t j = 0; j < i; ++j)
            if (sameNameIgnoringCase(names[j], name))
                throw Error("Sheet name is used twice: " + name);
    }
}

void TCustomXLSWrite::OpenFile()
{
    // The xls40 path goes its own way and skips the sheet name and format count checks below.
    if (version_ == xls40) {
        openBiff4();
        return;
    }
    if (FileIsOpen())
        throw Error("File is allready open");
    if (trimmedSpaces(FileName).empty())
        throw Error("Filename is missing");
    CheckSheetNames(Sheets);
    if (Formats.Count() > MaxCellFormats)
        throw Error("Too many cell formats (at most " + std::to_string(MaxCellFormats) + ")");
    checkCanCreate(FileName);

    state_ = std::make_unique<State>();
    try {
        State& s = *state_;
        s.version = version_;
        s.path = FileName;
        s.buf.assign(static_cast<std::size_t>(maxBuffsize_), 0);
        s.sst.reset(static_cast<std::size_t>(maxBuffsize_));
        s.sheetNames = Sheets;
        s.formatCount = Formats.Count();
        currSheet_ = -1;
        // File font numbers for the formats start after the default FONT records written in
        // writeGlobals, skipping number 4, which BIFF does not use. Four defaults take 0–3, so the
        // next is 5. Six defaults take 0–3, 5 and 6, so the next is 7.
        const int firstFont = version_ == xls97 ? 5 : 7;
        for (int k = 0; k < s.formatCount; ++k) {
            const TExcelFont& font = Formats[k].Font;
            // Equal fonts are kept once. Example (xls97): formats with fonts A, B, A give fonts
            // [A, B] and formatFont [5, 6, 5].
            auto it = std::find(s.fonts.begin(), s.fonts.end(), font);
            if (it == s.fonts.end())
                it = s.fonts.insert(s.fonts.end(), font);
            s.formatFont.push_back(firstFont + static_cast<int>(it - s.fonts.begin()));
        }
        writeGlobals();
        // The shared strings are inserted here later. Any global records the caller writes after
        // OpenFile come after them.
        s.sstPos = s.stream.size();
        // With WriteGlobalData set, the caller can add global records before calling NextSheet
        // itself.
        if (!WriteGlobalData)
            NextSheet();
    } catch (...) {
        // On any failure the partly built state is dropped before the exception goes on, and
        // nothing is written.
        state_.reset();
        throw;
    }
}

void TCustomXLSWrite::writeGlobals()
{
    State& s = *state_;
    const bool b8 = version_ == xls97;
    Bytes b;

    writeRecord(rBof8, bofRecord(version_, 0x0005));

    if (b8) {
        putU16(b, 1);
        putU8(b, 0);
        putU8(b, 'X');
        b.resize(112, ' ');
    } else {
        putU8(b, 0);
        b.resize(32, ' ');
    }
    writeAndClear(rWriteAccess, b);
    // 1200 is written for xls97 and 1252 for the older layout.
    writeU16Record(rCodepage, b8 ? 1200 : 1252);
    if (b8) {
        writeU16Record(rDsf, 0);
        // The TABID record holds 1, 2, … n, one entry per sheet.
        for (std::size_t i = 0; i < s.sheetNames.size(); ++i)
            putU16(b, static_cast<unsigned>(i + 1));
        writeAndClear(rTabId, b);
    }
    writeU16Record(rFnGroupCount, 14);
    if (!b8) {
        writeU16Record(rExternCount, static_cast<std::uint16_t>(s.sheetNames.size()));
        for (const std::string& name : s.sheetNames) {
            std::string n = encodeAnsiText(name);
            putU8(b, static_cast<unsigned>(n.size() + 1));
            putU8(b, 3);
            b.insert(b.end(), n.begin(), n.end());
            writeAndClear(rExternSheet, b);
        }
    }
    writeU16Record(rWindowProtect, 0);
    writeU16Record(rProtect, (Options & soProtected) ? 1 : 0);
    writeU16Record(rPassword, 0);
    if (b8) {
        writeU16Record(rProt4Rev, 0);
        writeU16Record(rProt4RevPass, 0);
    }
    writeRecord(rWindow1, window1Record());
    writeU16Record(rBackup, 0);
    writeU16Record(rHideObj, 0);
    writeU16Record(rDateMode, 0);
    writeU16Record(rPrecision, 1);
    writeU16Record(rRefreshAll, 0);
    writeU16Record(rBookBool, 0);

    std::vector<std::string> builtin = builtinFormatTexts(Locale);
    for (std::size_t i = 0; i < builtin.size(); ++i)
        writeFormatRecord(static_cast<std::uint16_t>(50 + i), builtin[i]);
    for (int k = 0; k < s.formatCount; ++k)
        if (Formats[k].TextFormat == tfUser)
            writeFormatRecord(static_cast<std::uint16_t>(59 + k), Formats[k].TextFormatUser);

    // The default XF records come first. Cell format k is therefore XF number DefaultXfCount + k,
    // as xfIndex computes.
    for (int i = 0; i < DefaultXfCount; ++i)
        writeRecord(rXf, defaultXf(version_, i));
    for (int k = 0; k < s.formatCount; ++k)
        writeRecord(rXf, cellFormatXf(version_, Formats[k], k, s.formatFont[static_cast<std::size_t>(k)]));

    const Bytes defaultFont = fontRecord(version_, Font);
    // The count of default fonts here fixes firstFont in OpenFile, so the two must change
    // together.
    for (int i = 0; i < (b8 ? 4 : 6); ++i)
        writeRecord(rFont, defaultFont);
    for (const TExcelFont& f : s.fonts)
        writeRecord(rFont, fontRecord(version_, f));

    static constexpr std::uint8_t styles[6][4] = {{0x10, 0x80, 0x03, 0xFF}, {0x11, 0x80, 0x06, 0xFF},
                                                  {0x12, 0x80, 0x04, 0xFF}, {0x13, 0x80, 0x07, 0xFF},
                                                  {0x00, 0x80, 0x00, 0xFF}, {0x14, 0x80, 0x05, 0xFF}};
    for (const auto& st : styles)
        writeRecord(rStyle, std::span<const std::uint8_t>(st, 4));
    writeRecord(rPalette, paletteRecord());
    if (b8)
        writeU16Record(rUsesElfs, 1);

    for (const std::string& name : s.sheetNames) {
        // The sheet's stream offset is not known yet. finishStream fills it in through
        // boundSheetField.
        putU32(b, 0); // offset, filled in later
        putU16(b, 0);
        if (b8) {
            XlsText t = encodeUnicodeText(name);
            // One byte is enough for the character count, because sheet names were checked to 31
            // characters.
            putU8(b, static_cast<unsigned>(t.chars));
            putU8(b, t.wide ? 1 : 0);
            b.insert(b.end(), t.bytes.begin(), t.bytes.end());
        } else {
            std::string n = encodeAnsiText(name);
            putU8(b, static_cast<unsigned>(n.size()));
            b.insert(b.end(), n.begin(), n.end());
        }
        // The record header takes 4 bytes, so the offset field starts 4 bytes after the record's
        // own position.
        s.boundSheetField.push_back(s.stream.size() + 4);
        writeAndClear(rBoundSheet, b);
    }
    if (b8) {
        putU16(b, 1);
        putU16(b, 1);
        writeAndClear(rCountry, b);
    }
}

// --- worksheets -------------------------------------------------------------

void TCustomXLSWrite::NextSheet()
{
    if (!FileIsOpen())
        throw Error("Call to NextSheet without OpenFile");
    State& s = *state_;
    // xls40 files hold just the one worksheet started in openBiff4, and no more than the declared
    // sheet names can be started.
    if (version_ == xls40 || currSheet_ + 1 >= static_cast<int>(s.sheetNames.size()))
        throw Error("Sheet index out of range");
    if (s.sheetOpen)
        endSheet();
    // The external-name region keeps its filler: this writer defines no
    // external names.
    writeRecord(rEof, 0);
    ++currSheet_;
    // The BOF position is kept before any insertion. finishStream moves it by whatever is spliced
    // in ahead of it.
    s.sheetBof.push_back(s.stream.size());
    writeSheetHeader();
    s.sheetOpen = true;
}

void TCustomXLSWrite::writeSheetHeader()
{
    State& s = *state_;
    const bool b8 = version_ == xls97;
    Bytes b;
    // Each worksheet starts with its own BOF, in the same record form as the globals.
    writeRecord(rBof8, bofRecord(version_, 0x0010));
    writeU16Record(rUncalced, 0);
    writeU16Record(rCalcMode, 1);
    writeU16Record(rCalcCount, 100);
    writeU16Record(rRefMode, 1);
    writeU16Record(rIteration, 0);
    putF64(b, 0.001);
    writeAndClear(rDelta, b);
    writeU16Record(rSaveRecalc, 1);
    writeU16Record(rPrintHeaders, 0);
    writeU16Record(rPrintGridlines, 0);
    writeU16Record(rGridSet, 1);
    b.assign(8, 0);
    writeAndClear(rGuts, b);
    putU16(b, 0);
    putU16(b, 255);
    writeAndClear(rDefaultRowHeight, b);
    putU16(b, 1);
    putU16(b, 1);
    writeAndClear(rCountry, b);
    writeU16Record(rWsBool, 0x04C1);
    writeRecord(rHeader, 0);
    writeRecord(rFooter, 0);
    writeU16Record(rHCenter, 0);
    writeU16Record(rVCenter, 0);
    const std::pair<std::uint16_t, double> margins[] = {{rLeftMargin, PageSetup.MarginLeft},
                                                        {rRightMargin, PageSetup.MarginRight},
                                                        {rTopMargin, PageSetup.MarginTop},
                                                        {rBottomMargin, PageSetup.MarginBottom}};
    for (const auto& [id, margin] : margins) {
        // A negative margin writes no margin record at all.
        if (margin >= 0) {
            putF64(b, margin);
            writeAndClear(id, b);
        }
    }
    unsigned opts = PageSetup.Options;
    putU16(b, 0);
    putU16(b, static_cast<unsigned>(PageSetup.ScalingFactor));
    putU16(b, static_cast<unsigned>(PageSetup.StartingPage));
    putU16(b, 1);
    putU16(b, 1);
    // Only the five listed PageSetup options reach the flag word. Other bits of Options are
    // dropped.
    putU16(b, ((opts & psoLeftToRight) ? 0x01u : 0u) | ((opts & psoPortrait) ? 0x02u : 0u) |
                  ((opts & psoNoColor) ? 0x08u : 0u) | ((opts & psoDraftQuality) ? 0x10u : 0u) |
                  ((opts & psoPrintNotes) ? 0x20u : 0u));
    putU16(b, 0xCA52);
    putU16(b, 0x0012);
    putF64(b, PageSetup.HeaderMargin);
    putF64(b, PageSetup.FooterMargin);
    putU16(b, static_cast<unsigned>(PageSetup.Copies));
    writeAndClear(rSetup, b);
    writeU16Record(rExternCount, 1);
    putU8(b, 0x01);
    putU8(b, 0x02);
    writeAndClear(rExternSheet, b);

    // Room for external names, which only formulas would need: it stays a
    // filler of zero bytes, read as an empty range by readers that take
    // identifier 0 for an old dimensions record.
    std::fill_n(s.buf.begin(), reservedExtnamesSize_, 0);
    writeRecord(0x0000, static_cast<std::size_t>(reservedExtnamesSize_));

    writeU16Record(rDefColWidth, 8);
    // Column widths are inserted here: after DEFCOLWIDTH and, for xls97, before DIMENSIONS and
    // every cell.
    s.colInfoPos = s.stream.size();
    if (b8) {
        putU32(b, 0);
        putU32(b, 1);
        putU16(b, 0);
        putU16(b, 1);
        putU16(b, 0);
        writeAndClear(rDimensions, b);
    }
}

void TCustomXLSWrite::endSheet()
{
    State& s = *state_;
    const bool b8 = version_ == xls97;
    Bytes b;
    if (!b8)
        writeRecord(rWindow1, window1Record());
    // The first worksheet gets a different WINDOW2 flag word from the others. The gridline and
    // heading options add 0x0002 and 0x0004.
    putU16(b, (currSheet_ == 0 ? 0x06B0u : 0x04B0u) | ((Options & soGridlines) ? 0x0002u : 0u) |
                  ((Options & soRowColHeadings) ? 0x0004u : 0u));
    b.resize(b8 ? 18 : 10, 0);
    writeAndClear(rWindow2, b);
    putU8(b, 3);
    putU16(b, 0);
    putU16(b, 0);
    putU16(b, 0);
    putU16(b, 1);
    putU16(b, 0);
    putU16(b, 0);
    putU8(b, 0);
    putU8(b, 0);
    writeAndClear(rSelection, b);
    // Each range takes 8 bytes after a 2-byte count. With 8224 bytes that is 1027 ranges per
    // record, so 2500 ranges go out as 1027, 1027 and 446.
    const std::size_t perRecord = static_cast<std::size_t>((maxBuffsize_ - 2) / 8);
    for (std::size_t i = 0; i < s.merged.size(); i += perRecord) {
        std::size_t n = std::min(perRecord, s.merged.size() - i);
        putU16(b, static_cast<unsigned>(n));
        for (std::size_t j = i; j < i + n; ++j) {
            putU16(b, s.merged[j].r1);
            putU16(b, s.merged[j].r2);
            putU16(b, s.merged[j].c1);
            putU16(b, s.merged[j].c2);
        }
        writeAndClear(rMergedCells, b);
    }
    s.merged.clear();
    // Moves the sheet's column width records into the insert list before the next sheet starts.
    keepColumnWidths();
    s.sheetOpen = false;
}

// --- cells ------------------------------------------------------------------

void TCustomXLSWrite::checkCellPosition(int col, int row) const
{
    // Rows go up to 65535 in xls97 and 16383 otherwise. Columns go up to 255.
    const int maxRow = version_ == xls97 ? 65535 : 16383;
    if (row < 0 || row > maxRow || col < 0 || col > 255)
        throw Error(cellText(row, col, "outside the worksheet"));
}

void TCustomXLSWrite::checkCellArgs(int col, int row) const
{
    if (!FileIsOpen())
        throw Error("Can not write cells when file is closed");
    if (!state_->sheetOpen)
        throw Error("Can not write cells before the first worksheet is started");
    checkCellPosition(col, row);
}

std::uint16_t TCustomXLSWrite::xfIndex(int format) const
{
    // Format -1 picks the default cell XF, 15. Format k picks DefaultXfCount + k. An xls40 file
    // always uses XF 0.
    if (format < -1 || format >= state_->formatCount)
        throw Error("Cell format " + std::to_string(format) + " does not exist");
    if (version_ == xls40)
        return 0;
    return static_cast<std::uint16_t>(format < 0 ? 15 : DefaultXfCount + format);
}

void TCustomXLSWrite::WriteNumber(int col, int row, double value, int format)
{
    checkCellArgs(col, row);
    Fields f{state_->buf.data()};
    f.u16(static_cast<unsigned>(row));
    f.u16(static_cast<unsigned>(col));
    f.u16(xfIndex(format));
    f.f64(value);
    writeRecord(rNumber, f.n);
}

void TCustomXLSWrite::WriteString(int col, int row, std::string_view text, int format)
{
    // An empty text writes no record. Only the position is checked, not whether a worksheet is
    // open.
    if (text.empty()) {
        checkCellPosition(col, row);
        return;
    }
    checkCellArgs(col, row);
    State& s = *state_;
    const std::uint16_t xf = xfIndex(format);
    Fields f{s.buf.data()};
    f.u16(static_cast<unsigned>(row));
    f.u16(static_cast<unsigned>(col));
    f.u16(xf);
    if (version_ == xls97) {
        std::uint32_t at;
        // ASCII text is passed on as it is. Other text is encoded, and its character count is what
        // the limit applies to.
        if (utf8::isAscii(text)) { // stored as it is, without a copy
            if (text.size() > 32767)
                throw Error(cellText(row, col, "String length more than 32767 bytes"));
            at = s.sst.add(text, text.size(), false);
        } else {
            const XlsText t = encodeUnicodeText(text);
            if (t.chars > 32767)
                throw Error(cellText(row, col, "String length more than 32767 bytes"));
            at = s.sst.add(t);
        }
        // The cell stores the string's index in the shared table. The table itself is written at
        // sstPos when the file closes.
        f.u32(at);
        writeRecord(rLabelSst, f.n);
    } else {
        // The older layouts store the text inline, with a 16-bit length. Its encoded length must
        // stay below 256.
        std::string t = encodeAnsiText(text);
        if (t.size() >= 256)
            throw Error(cellText(row, col, "String length more than 255 bytes"));
        f.u16(static_cast<unsigned>(t.size()));
        f.raw(t);
        f.u8(0);
        writeRecord(rLabel, f.n);
    }
}

void TCustomXLSWrite::SetColumnWidth(int firstCol, int lastCol, int width, int format)
{
    // Checks that a sheet is open and that firstCol lies in 0..255. Row 0 only satisfies the row
    // check.
    checkCellArgs(firstCol, 0);
    if (lastCol < firstCol || lastCol > 255)
        throw Error("Column range " + std::to_string(firstCol) + " to " + std::to_string(lastCol) +
                    " is not valid");
    if (width < 0 || width > 65535)
        throw Error("Column width " + std::to_string(width) + " is not valid");
    Fields f{state_->buf.data()};
    f.u16(static_cast<unsigned>(firstCol));
    f.u16(static_cast<unsigned>(lastCol));
    f.u16(static_cast<unsigned>(width));
    f.u16(xfIndex(format));
    f.u16(0);
    f.u8(0);
    State& s = *state_;
    // Redirects this one record into colInfo. The redirect is undone on both paths, so a throw
    // cannot send later cells aside.
    s.side = &s.colInfo;
    try {
        writeRecord(rColInfo, f.n);
    } catch (...) {
        s.side = nullptr;
        throw;
    }
    s.side = nullptr;
}

void TCustomXLSWrite::MergeCells(int firstCol, int firstRow, int lastCol, int lastRow)
{
    // Both corners must lie on the worksheet and a sheet must be open before the version is
    // checked.
    checkCellArgs(firstCol, firstRow);
    checkCellArgs(lastCol, lastRow);
    if (version_ != xls97)
        throw Error("Merged cells is not allowed in Excel 5.0/95 files");
    if (lastCol < firstCol || lastRow < firstRow)
        throw Error("Merged range is not valid");
    // Overlaps with earlier ranges are not checked. The range is only kept until endSheet writes
    // it.
    state_->merged.push_back({static_cast<std::uint16_t>(firstRow), static_cast<std::uint16_t>(lastRow),
                              static_cast<std::uint16_t>(firstCol), static_cast<std::uint16_t>(lastCol)});
}

// --- closing ----------------------------------------------------------------

void TCustomXLSWrite::CloseFile()
{
    if (!FileIsOpen())
        return;
    if (version_ == xls40) {
        closeBiff4();
        return;
    }
    State& s = *state_;
    // Every declared sheet is written, even one that never got a cell.
    while (currSheet_ + 1 < static_cast<int>(s.sheetNames.size()))
        NextSheet();
    if (s.sheetOpen)
        endSheet();
    // The last EOF ends the final worksheet.
    writeRecord(rEof, 0);

    // The container is built in memory and reaches the disk through the
    // program's own atomic write: no temporary file of another's naming is
    // ever left behind, whatever stops the program.
    std::string path;
    CompoundDocumentBuilder doc(version_ == xls97 ? "Workbook" : "Book");
    // finishStream releases the state first, so the file counts as closed from here on, even if a
    // later step throws.
    finishStream(path, [&doc](const std::uint8_t* p, std::size_t n) { doc.write({p, n}); });
    writeFileAtomically(path, doc.finish());
}

// The whole stream with the blocks kept aside in their places: the shared
// strings at the end of the globals (version 8) and each worksheet's column
// widths before its cells. Sheet offsets move by what goes in before them.
// The stream goes to `sink` in order, in pieces, each chunk of it released
// as soon as it is handed over, so it is never held twice. Releases the
// writer's state; the file is closed from here on.
void TCustomXLSWrite::finishStream(std::string& path, const PieceSink& sink)
{
    // Taking the state out first means a throw below still leaves the writer closed, with nothing
    // written.
    std::unique_ptr<State> done = std::move(state_);
    State& s = *done;
    path = s.path;
    const std::size_t sstSize = version_ == xls97 ? s.sst.streamSize() : 0;
    std::size_t total = s.stream.size() + sstSize;
    for (const auto& ins : s.inserts)
        total += ins.bytes.size();
    // Sheet offsets are 32-bit fields, so the whole stream must fit below 2^31 bytes.
    if (total > 0x7FFFFFFF)
        throw Error("Workbook too large");
    for (std::size_t i = 0; i < s.sheetBof.size(); ++i) {
        // Example: a BOF at 1000 with sstPos 800, 300 bytes of shared strings and a 40-byte insert
        // at 500 gives an offset of 1340. Inserts after the BOF, such as the sheet's own column
        // widths, do not count.
        std::size_t offset = s.sheetBof[i] + (s.sstPos <= s.sheetBof[i] ? sstSize : 0);
        for (const auto& ins : s.inserts)
            if (ins.pos <= s.sheetBof[i])
                offset += ins.bytes.size();
        const std::uint8_t field[4] = {static_cast<std::uint8_t>(offset), static_cast<std::uint8_t>(offset >> 8),
                                       static_cast<std::uint8_t>(offset >> 16),
                                       static_cast<std::uint8_t>(offset >> 24)};
        s.stream.overwrite(s.boundSheetField[i], field, 4);
    }

    std::size_t from = 0;
    // Each call hands over the stream bytes from the previous cut up to pos, so the positions must
    // not go down.
    auto moveUpTo = [&](std::size_t pos) {
        s.stream.moveOut(from, pos - from, sink);
        from = pos;
    };
    // sstPos lies before every worksheet and so before every insert. The shared strings therefore
    // go out first.
    if (sstSize) {
        moveUpTo(s.sstPos);
        std::vector<std::uint8_t> sst(sstSize);
        s.sst.write(sst.data());
        sink(sst.data(), sst.size());
    }
    for (const auto& ins : s.inserts) {
        moveUpTo(ins.pos);
        sink(ins.bytes.data(), ins.bytes.size());
    }
    moveUpTo(s.stream.size());
}

void TCustomXLSWrite::keepColumnWidths()
{
    State& s = *state_;
    // After std::move the vector's contents are unspecified, so it is cleared explicitly for the
    // next sheet.
    if (!s.colInfo.empty())
        s.inserts.push_back({s.colInfoPos, std::move(s.colInfo)});
    s.colInfo.clear();
}

void TCustomXLSWrite::AbandonFile()
{
    // Drops the stream and all kept blocks. No file is written.
    state_.reset();
}

// --- version 4 --------------------------------------------------------------

void TCustomXLSWrite::openBiff4()
{
    if (FileIsOpen())
        throw Error("File is already open");
    if (trimmedSpaces(FileName).empty())
        throw Error("Filename is missing");
    checkCanCreate(FileName);
    // No shared strings table is set up, since text cells take the inline LABEL path for this
    // version.
    state_ = std::make_unique<State>();
    State& s = *state_;
    s.version = xls40;
    s.path = FileName;
    s.buf.assign(static_cast<std::size_t>(maxBuffsize_), 0);
    s.formatCount = Formats.Count();
    // The single worksheet counts as the current one at once. NextSheet refuses this version.
    currSheet_ = 0;
    Bytes b;
    for (unsigned v : {0x0400u, 0x0010u, 0u, 0u})
        putU16(b, v);
    writeRecord(rBof4, b);
    for (int i = 0; i < Biff4XfCount; ++i)
        writeRecord(rXf4, biff4Xf(i));
    // Column widths are inserted before DIMENSIONS, ahead of all cells.
    s.colInfoPos = s.stream.size();
    b.assign(10, 0);
    writeRecord(rDimensions, b);
    s.sheetOpen = true;
}

void TCustomXLSWrite::closeBiff4()
{
    Bytes b;
    for (unsigned v : {120u, 45u, 6450u, 5565u})
        putU16(b, v);
    putU8(b, 0);
    writeRecord(rWindow1, b);
    b.clear();
    putU16(b, 0x00B0u | ((Options & soGridlines) ? 0x0002u : 0u) | ((Options & soRowColHeadings) ? 0x0004u : 0u));
    b.resize(10, 0);
    writeRecord(rWindow2, b);
    writeRecord(rEof, 0);

    // The sheet ends here rather than in endSheet, so its column widths are moved aside at this
    // point.
    keepColumnWidths();
    std::string path, bytes;
    // The bare stream is the whole file for this version, without the compound document that
    // CloseFile builds.
    finishStream(path, [&bytes](const std::uint8_t* p, std::size_t n) {
        bytes.append(reinterpret_cast<const char*>(p), n);
    });
    writeFileAtomically(path, bytes);
}

} // namespace okv::xls
