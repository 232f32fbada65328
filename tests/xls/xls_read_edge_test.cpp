// The spreadsheet reader on small workbooks built here, one behaviour each:
// worksheet selection, dates, formula results, shared strings split across
// records, format renumbering, and records that do not hold what they claim.

#include "platform/dialog_port.h"
#include "platform/error.h"
#include "xls_read_support.h"

#include <gtest/gtest.h>

using namespace xlstest;
using okv::xls::TXLSRead;

namespace {

// The workbooks written here go when the tests end.
class TempFolderCleanup : public ::testing::Environment {
public:
    // Runs once after all tests. The error_code overload keeps a missing or busy folder from
    // throwing.
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(tempFolder(), ignored);
    }
};
// gtest owns and calls the environment once it is registered; the pointer itself is never read.
[[maybe_unused]] ::testing::Environment* const cleanup = ::testing::AddGlobalTestEnvironment(new TempFolderCleanup);

// Builds a version-8 XF body in which only the font and format numbers are set and every other
// field is zero. Tests overwrite single bytes of it, such as the fill colour at byte 18.
Bytes xf8(unsigned font, unsigned format)
{
    Bytes b;
    b.u16(font).u16(format).u16(0).u8(0).u8(0).u8(0).u8(0).u32(0).u32(0).u16(0);
    return b;
}

// The height is in twentieths of a point, so 280 reads back as size 14. The third u16 is the
// colour index, which FillColoursComeFromTheFilePalette overwrites. The name's length byte is
// followed by a flag byte of 0 for 8-bit text.
Bytes fontRecord(const std::string& name, unsigned height, unsigned weight)
{
    return Bytes().u16(height).u16(0).u16(0x7FFF).u16(weight).u16(0).u8(0).u8(0).u8(0).u8(0)
        .u8(static_cast<unsigned>(name.size())).u8(0).text8(name);
}

// Globals with two fonts, a FORMAT record and XFs 0..16 (15: general,
// 16: format 14, a date).
Bytes standardGlobals()
{
    Bytes g;
    g.rec(0x0031, fontRecord("Arial", 200, 400));
    // Sixteen XFs with format 0 take indexes 0 to 15, so the XF with format 14 is index 16, the
    // date XF used by the cells.
    for (int i = 0; i < 16; ++i)
        g.rec(0x00E0, xf8(0, 0));
    g.rec(0x00E0, xf8(0, 14));
    return g;
}

// collect installs its handlers before Read, and those handlers fill events while the file is
// walked. allSheets decides whether every worksheet is accepted.
std::vector<Event> read(const std::string& path, bool allSheets, TXLSRead& r)
{
    std::vector<Event> events;
    collect(r, events, allSheets);
    r.FileName = path;
    r.Read();
    return events;
}

// Drops the sheet events so that tests can count cells alone.
std::vector<Event> cellsOnly(const std::vector<Event>& events)
{
    std::vector<Event> out;
    for (const auto& e : events)
        if (e.type != "sheet")
            out.push_back(e);
    return out;
}

// Two worksheets holding the number 1.5 and 2.5 in A1.
std::string twoSheets()
{
    Bytes s1, s2;
    // Both cells use XF 15, whose format is general, so they are reported as numbers.
    s1.rec(0x0203, cellHeader(0, 0, 15).f64(1.5));
    s2.rec(0x0203, cellHeader(0, 0, 15).f64(2.5));
    return writeWorkbook("two-sheets.xls", workbook(standardGlobals(), {s1, s2}));
}

} // namespace

// With no OnSheet handler, only the first worksheet is read. OnRecord shows that the walk stops at
// the second worksheet's BOF instead of passing over it.
TEST(XlsReadEdges, TwoWorksheetsWithoutSheetHandlerReportOnlyTheFirst)
{
    auto path = twoSheets();
    TXLSRead r;
    std::vector<double> numbers;
    std::vector<int> records;
    r.OnNumberCell = [&](TXLSRead&, int, int, int, double v, bool) { numbers.push_back(v); };
    r.OnRecord = [&](TXLSRead&, int id, int, const std::uint8_t*) { records.push_back(id); };
    r.FileName = path;
    r.Read();
    EXPECT_EQ(numbers, std::vector<double>{1.5});
    // The walk ends at the second worksheet's BOF.
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back(), 0x0809);

    // Accepting every sheet gives the cells of all of them, in file order.
    TXLSRead all;
    auto events = read(path, true, all);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, "sheet");
    EXPECT_EQ(events[0].text, "Sheet1");
    EXPECT_EQ(events[1].number, 1.5);
    EXPECT_EQ(events[2].type, "sheet");
    // The sheet index counts from 0, so the second worksheet is 1.
    EXPECT_EQ(events[2].sheet, 1);
    EXPECT_EQ(events[2].text, "Sheet2");
    EXPECT_EQ(events[3].number, 2.5);
    EXPECT_EQ(events[3].sheet, 1);
}

TEST(XlsReadEdges, SecondSheetAloneWhenTheHandlerSkipsTheFirst)
{
    auto path = twoSheets();
    TXLSRead r;
    std::vector<double> numbers;
    // readIt is set per sheet, so only index 1 is read.
    r.OnSheet = [](TXLSRead&, const std::string&, int index, bool& readIt) { readIt = index == 1; };
    r.OnNumberCell = [&](TXLSRead&, int, int, int, double v, bool) { numbers.push_back(v); };
    r.FileName = path;
    r.Read();
    EXPECT_EQ(numbers, std::vector<double>{2.5});
}

TEST(XlsReadEdges, Format14IsADate)
{
    Bytes s;
    s.rec(0x0203, cellHeader(0, 0, 16).f64(45351));
    // The low two bits of the RK value are flags, and 2 marks an integer, so the stored value is
    // 45351. Both the NUMBER cell and the RK cell must come out as datetime.
    s.rec(0x027E, cellHeader(0, 1, 16).u32((45351u << 2) | 2));
    auto path = writeWorkbook("date.xls", workbook(standardGlobals(), {s}));
    TXLSRead withDates;
    auto events = cellsOnly(read(path, true, withDates));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, "datetime");
    EXPECT_EQ(events[1].type, "datetime");
    EXPECT_EQ(events[1].number, 45351);
    EXPECT_TRUE(withDates.IsDateFormat(16));
    EXPECT_FALSE(withDates.IsDateFormat(15));
    EXPECT_EQ(withDates.FormatValue(16, 45351), "2/29/2024");

    // Without collect's handlers, only OnNumberCell is set, so the same date cells arrive as plain
    // numbers.
    TXLSRead noDates;
    std::vector<std::string> seen;
    noDates.OnNumberCell = [&](TXLSRead&, int, int, int, double, bool) { seen.push_back("number"); };
    noDates.FileName = path;
    noDates.Read();
    EXPECT_EQ(seen, (std::vector<std::string>{"number", "number"}));
}

TEST(XlsReadEdges, FormulaResults)
{
    // The body holds the cell header, 8 result bytes, an options u16, a u32, the token length and
    // the tokens. When the result ends in 0xFFFF, its first byte gives the kind: 0 is a string
    // taken from the next STRING record, 1 a boolean, 2 an error (0x07 gives #DIV/0!) and 3 an
    // empty string.
    auto formula = [](unsigned row, std::array<std::uint8_t, 8> result, const Bytes& tokens) {
        Bytes b = cellHeader(row, 1, 15);
        for (auto x : result)
            b.u8(x);
        b.u16(0).u32(0).u16(static_cast<unsigned>(tokens.b.size())).add(tokens);
        return b;
    };
    Bytes one = Bytes().u8(0x1E).u16(1); // tInt 1
    Bytes s;
    s.rec(0x0006, formula(0, {0, 0, 0, 0, 0, 0, 0xFF, 0xFF}, one));
    s.rec(0x04BC, Bytes().u16(0).u16(0).u8(1).u8(1).u8(0).u8(1).u16(0)); // passed over
    // The STRING record follows an unrelated record, yet it must still give row 0's result.
    s.rec(0x0207, ustr("text result"));
    s.rec(0x0006, formula(1, {1, 0, 1, 0, 0, 0, 0xFF, 0xFF}, one));
    s.rec(0x0006, formula(2, {2, 0, 0x07, 0, 0, 0, 0xFF, 0xFF}, one));
    s.rec(0x0006, formula(3, {3, 0, 0, 0, 0, 0, 0xFF, 0xFF}, one));
    Bytes num = formula(4, {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}, Bytes().u8(0x01).u16(0).u16(0)); // 1.5, shared member
    s.rec(0x0006, num);
    auto path = writeWorkbook("formulas.xls", workbook(standardGlobals(), {s}));
    TXLSRead r;
    auto events = cellsOnly(read(path, true, r));
    std::vector<std::string> got;
    for (const auto& e : events) {
        std::string line = e.type + " " + std::to_string(e.row) + " ";
        if (e.type == "formula" || e.type == "string")
            line += e.text;
        else if (e.type == "bool")
            line += e.flag ? "true" : "false";
        else
            line += std::to_string(e.number);
        // formulaValue adds " (result)" to events that carry a formula's result, as opposed to the
        // formula event itself.
        if (e.type != "formula")
            line += e.formulaValue ? " (result)" : "";
        got.push_back(line);
    }
    EXPECT_EQ(got, (std::vector<std::string>{
                       "formula 0 1", "string 0 text result (result)", "formula 1 1", "bool 1 true (result)",
                       "formula 2 1", "string 2 #DIV/0! (result)", "formula 3 1", "string 3  (result)",
                       "number 4 1.500000 (result)"}));
}

TEST(XlsReadEdges, SharedStringSplitWithA16BitSecondHalf)
{
    // "Hello wörld": "Hello " in the SST record as 8-bit characters, the rest
    // in a CONTINUE record as 16-bit characters.
    Bytes sst;
    // The SST's second count is 2. The length 11 counts the characters of both halves. The
    // CONTINUE record starts with its own option byte, 1, which switches the rest of the text to
    // 16-bit characters.
    sst.u32(1).u32(2);
    sst.u16(11).u8(0).text8("Hello ");
    Bytes cont;
    cont.u8(1);
    for (char16_t c : std::u16string(u"w\u00f6rld"))
        cont.u16(c);
    // Second string, with formatting runs and phonetic data (skipped).
    cont.u16(3).u8(0x0C).u16(1).u32(4).text8("abc").u16(1).u16(5).u32(0xDEADBEEF);
    Bytes g = standardGlobals();
    g.rec(0x00FC, sst).rec(0x003C, cont);
    Bytes s;
    s.rec(0x00FD, cellHeader(0, 0, 15).u32(0));
    s.rec(0x00FD, cellHeader(0, 1, 15).u32(1));
    // Index 2 is past both strings. It gives exactly one "out of range" message and no event, and
    // the walk goes on.
    s.rec(0x00FD, cellHeader(0, 2, 15).u32(2)); // no such string
    auto path = writeWorkbook("sst-split.xls", workbook(g, {s}));
    TXLSRead r;
    okv::RecordingDialogPort dialogs;
    // The recording port collects messages and their texts instead of showing them.
    r.Dialogs = &dialogs;
    auto events = cellsOnly(read(path, true, r));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, "string");
    EXPECT_EQ(events[0].text, "Hello w\xC3\xB6rld");
    EXPECT_EQ(events[1].type, "rich");
    EXPECT_EQ(events[1].text, "abc");
    EXPECT_EQ(events[1].runs, (okv::xls::TXLSRuns{{1, 5}}));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_NE(dialogs.texts()[0].find("out of range"), std::string::npos);
}

TEST(XlsReadEdges, SharedStringErrors)
{
    struct Case {
        const char* name;
        Bytes sst;
        Bytes cont;
        std::string error;
    };
    std::vector<Case> cases;
    cases.push_back({"bad option byte", Bytes().u32(1).u32(1).u16(4).u8(0).text8("ab"), Bytes().u8(7).text8("cd"),
                     "Unknown string [13] in SST"});
    cases.push_back({"bad flags", Bytes().u32(1).u32(1).u16(2).u8(0x20).text8("ab"), Bytes(), "Unhandled string in SST [20]"});
    cases.push_back({"missing continue", Bytes().u32(1).u32(2).u16(2).u8(0).text8("ab"), Bytes(),
                     "CONTINUE record missing"});
    cases.push_back({"phonetic past the end", Bytes().u32(1).u32(1).u16(2).u8(0x04).u32(0xFFFFFF).text8("ab"), Bytes(),
                     "SST Buffer owerflow (17)"});
    // Each malformed SST must give exactly one message, with the listed text, when ErrorLevel is
    // xelException.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes g = standardGlobals();
        g.rec(0x00FC, c.sst);
        // An empty cont means the workbook gets no CONTINUE record. In "missing continue", the SST
        // promises a second string that never comes.
        if (!c.cont.b.empty())
            g.rec(0x003C, c.cont);
        auto path = writeWorkbook("sst-error.xls", workbook(g, {Bytes()}));
        TXLSRead r;
        okv::RecordingDialogPort dialogs;
        r.Dialogs = &dialogs;
        r.ErrorLevel = okv::xls::xelException;
        r.FileName = path;
        r.Read();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.texts()[0], c.error);
    }
}

// Text, truncated headers and an empty buffer all throw okv::Error with the same message.
TEST(XlsReadEdges, AFewJunkBytes)
{
    const std::vector<std::vector<std::uint8_t>> files = {
        {'a', ';', 'b', '\n'}, {0x09}, {0x09, 0x10, 0x04, 0x00, 0x02}, {0x09, 0x00, 0xFF, 0xFF, 0x00}, {}};
    for (const auto& bytes : files) {
        TXLSRead r;
        try {
            r.ReadMemory(bytes);
            ADD_FAILURE() << "no error";
        } catch (const okv::Error& e) {
            EXPECT_STREQ(e.what(), "File is not a Excel file");
        }
    }
}

TEST(XlsReadEdges, NoMessageAnsweredNoEndsTheWalk)
{
    Bytes s;
    s.rec(0x00BD, Bytes().u16(0).u16(5).u16(15).u32(2).u16(2)); // last column before the first
    s.rec(0x0203, cellHeader(1, 0, 15).f64(3));
    auto path = writeWorkbook("no-answer.xls", workbook(standardGlobals(), {s}));
    // The MULRK message must name the record and hold "\rRec# ". Answering Yes goes on to the
    // following NUMBER, and answering No ends the walk with no cells.
    for (auto answer : {okv::DialogButton::Yes, okv::DialogButton::No}) {
        TXLSRead r;
        okv::RecordingDialogPort dialogs;
        dialogs.queueAnswer(answer);
        r.Dialogs = &dialogs;
        auto events = cellsOnly(read(path, true, r));
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_NE(dialogs.texts()[0].find("MULRK"), std::string::npos);
        EXPECT_NE(dialogs.texts()[0].find("\rRec# "), std::string::npos);
        EXPECT_EQ(events.size(), answer == okv::DialogButton::Yes ? 1u : 0u);
    }
}

TEST(XlsReadEdges, ShortRecordsAreRecordErrors)
{
    // Each record is cut short of what its header and fields claim.
    const std::vector<std::pair<unsigned, Bytes>> records = {
        {0x0203, cellHeader(0, 0, 15).u32(1)},                        // NUMBER without its double
        {0x00FD, cellHeader(0, 0, 15)},                               // LABELSST without its index
        {0x0204, cellHeader(0, 0, 15).u16(50).u8(0).text8("short")}, // LABEL longer than its record
        {0x00BE, Bytes().u16(0).u16(0).u16(15).u16(200)},            // MULBLANK of 201 columns in 8 bytes
        {0x0006, cellHeader(0, 0, 15).u32(0)},                        // FORMULA without tokens
        {0x0208, Bytes().u16(1)},                                     // ROW
        {0x00E0, Bytes().u16(0).u16(0)},                              // XF
    };
    // Each short record must give one message, and the NUMBER written after it must still be
    // reported.
    for (const auto& [id, data] : records) {
        SCOPED_TRACE(id);
        Bytes s;
        s.rec(id, data).rec(0x0203, cellHeader(5, 5, 15).f64(9));
        auto path = writeWorkbook("short.xls", workbook(standardGlobals(), {s}));
        TXLSRead r;
        okv::RecordingDialogPort dialogs;
        r.Dialogs = &dialogs;
        auto events = cellsOnly(read(path, true, r));
        EXPECT_EQ(dialogs.shown().size(), 1u);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().number, 9); // the walk went on
    }
}

TEST(XlsReadEdges, FormatRenumberingHoldsForEverySheet)
{
    // A user format numbered 50 and one numbered 51: XFs take 49 + n, and a
    // second worksheet does not renumber again.
    Bytes g;
    g.rec(0x0031, fontRecord("Arial", 200, 400));
    g.rec(0x041E, Bytes().u16(50).add(ustr("0.0")));
    g.rec(0x041E, Bytes().u16(51).add(ustr("yyyy-mm-dd")));
    for (int i = 0; i < 15; ++i)
        g.rec(0x00E0, xf8(0, 0));
    g.rec(0x00E0, xf8(0, 51)); // XF 15: the second FORMAT record
    g.rec(0x00E0, xf8(0, 60)); // XF 16: a number no record defines
    Bytes s;
    s.rec(0x0203, cellHeader(0, 0, 15).f64(45000));
    // Both worksheets hold the same cell with XF 15. Both must read as dates, which shows that the
    // second sheet does not shift format numbers again.
    auto path = writeWorkbook("renumber.xls", workbook(g, {s, s}));
    TXLSRead r;
    auto events = cellsOnly(read(path, true, r));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, "datetime");
    EXPECT_EQ(events[1].type, "datetime");
    // XF 15 points at the second FORMAT record, "yyyy-mm-dd", so 45000 gives 2023-03-15. XF 16
    // names a format no record defines, so it is not a date and is formatted in the general form.
    EXPECT_EQ(r.FormatValue(15, 45000), "2023-03-15");
    EXPECT_FALSE(r.IsDateFormat(16));
    EXPECT_EQ(r.FormatValue(16, 45000), "45000");
}

// The six FONT records give FontCount 7, and number 5 names the fifth record, so the numbering has
// one slot that no record fills. Font 9 throws instead of returning a default.
TEST(XlsReadEdges, FontsFollowTheFileNumbering)
{
    Bytes g;
    for (int i = 0; i < 6; ++i)
        g.rec(0x0031, fontRecord("Font" + std::to_string(i), static_cast<unsigned>(200 + 20 * i), i == 5 ? 700 : 400));
    for (int i = 0; i < 15; ++i)
        g.rec(0x00E0, xf8(0, 0));
    g.rec(0x00E0, xf8(5, 0)); // font number 5 = the fifth FONT record
    g.rec(0x00E0, xf8(9, 0)); // no such font
    auto path = writeWorkbook("fonts.xls", workbook(g, {Bytes()}));
    TXLSRead r;
    r.FileName = path;
    r.Read();
    EXPECT_EQ(r.FontCount(), 7);
    EXPECT_EQ(r.GetFormatFont(15).name, "Font4");
    EXPECT_EQ(r.GetFormatFont(15).size, 14);
    try {
        r.GetFormatFont(16);
        ADD_FAILURE() << "no error";
    } catch (const okv::Error& e) {
        EXPECT_STREQ(e.what(), "Font index out of range");
    }
}

// The numbers 1 and 2 surround an embedded chart's BOF. The cell inside the chart is not reported,
// and the cell after the chart's closing record is still read.
TEST(XlsReadEdges, EmbeddedChartDoesNotHideTheRestOfTheSheet)
{
    Bytes s;
    s.rec(0x0203, cellHeader(0, 0, 15).f64(1));
    s.rec(0x0809, bof8(0x0020)).rec(0x0203, cellHeader(7, 7, 15).f64(99)).rec(0x000A, Bytes());
    s.rec(0x0203, cellHeader(1, 0, 15).f64(2));
    auto path = writeWorkbook("chart.xls", workbook(standardGlobals(), {s}));
    TXLSRead r;
    auto events = cellsOnly(read(path, true, r));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].number, 1);
    EXPECT_EQ(events[1].number, 2);
}

// Progress with 300 NUMBER records must be called at least 50 times, never decrease and end at
// 100. UsedRange gives 300 and 1 for 300 rows in one column.
TEST(XlsReadEdges, ProgressRisesTo100)
{
    Bytes s;
    s.rec(0x0200, Bytes().u32(0).u32(300).u16(0).u16(1).u16(0));
    for (unsigned i = 0; i < 300; ++i)
        s.rec(0x0203, cellHeader(i, 0, 15).f64(i));
    auto path = writeWorkbook("progress.xls", workbook(standardGlobals(), {s}));
    TXLSRead r;
    std::vector<int> values;
    r.OnProgress = [&](TXLSRead&, int v) { values.push_back(v); };
    r.FileName = path;
    r.Read();
    ASSERT_GE(values.size(), 50u);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(values.back(), 100);
    auto used = r.UsedRange();
    EXPECT_EQ(used.lastRow, 300);
    EXPECT_EQ(used.lastCol, 1);
}

// A Read called from inside a handler returns without walking again, so numbers stays at 1. An
// unused record goes to OnUnhandled with its body length: 2 + 4 + 2 + 2 + 4 + 4 is 18 bytes.
TEST(XlsReadEdges, ReadWhileReadingDoesNothingAndUnusedRecordsGoToOnUnhandled)
{
    Bytes s;
    s.rec(0x023E, Bytes().u16(0x06B6).u32(0).u16(64).u16(0).u32(0).u32(0)); // WINDOW2: not used
    s.rec(0x0203, cellHeader(0, 0, 15).f64(1));
    auto path = writeWorkbook("reentry.xls", workbook(standardGlobals(), {s}));
    TXLSRead r;
    std::vector<int> unhandled;
    r.OnUnhandled = [&](TXLSRead&, int id, int length, const std::uint8_t*) {
        if (id == 0x023E)
            unhandled.push_back(length);
    };
    int numbers = 0;
    r.OnNumberCell = [&](TXLSRead& self, int, int, int, double, bool) {
        ++numbers;
        self.Read();
    };
    r.FileName = path;
    r.Read();
    EXPECT_EQ(numbers, 1);
    EXPECT_EQ(unhandled, std::vector<int>{18});
}

TEST(XlsReadEdges, CodePageOfEightBitTexts)
{
    // A BIFF2 file with one text "\xE9t\xE9" and no CODEPAGE record.
    Bytes file;
    // The file has no CODEPAGE record, so SetCodepage decides how the 8-bit text is read. Code
    // pages 0 and -4 give the same text, 1251 gives a different one, and Codepage() is never
    // negative afterwards.
    file.rec(0x0009, Bytes().u16(2).u16(0x10));
    file.rec(0x0004, Bytes().u16(0).u16(0).u8(0).u8(0).u8(0).u8(3).u8(0xE9).u8('t').u8(0xE9));
    file.rec(0x000A, Bytes());
    std::vector<std::pair<int, std::string>> cases = {{0, "\xC3\xA9t\xC3\xA9"}, {1251, "\xD0\xB9t\xD0\xB9"}, {-4, "\xC3\xA9t\xC3\xA9"}};
    for (const auto& [page, text] : cases) {
        TXLSRead r;
        r.SetCodepage(page);
        EXPECT_GE(r.Codepage(), 0);
        std::vector<Event> events;
        collect(r, events);
        r.ReadMemory(file.b);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].text, text) << page;
        EXPECT_EQ(events[0].format, -1);
        EXPECT_EQ(r.Grade(), 1);
    }
    // A CODEPAGE record in the file wins.
    Bytes withPage;
    withPage.rec(0x0009, Bytes().u16(2).u16(0x10)).rec(0x0042, Bytes().u16(1251));
    // The first 8 bytes are the BOF, a 4-byte header and a 4-byte body. Copying from there puts
    // the same cells after the new BOF and CODEPAGE records.
    withPage.b.insert(withPage.b.end(), file.b.begin() + 8, file.b.end());
    TXLSRead r;
    std::vector<Event> events;
    collect(r, events);
    r.ReadMemory(withPage.b);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].text, "\xD0\xB9t\xD0\xB9");
}

TEST(XlsReadEdges, FillColoursComeFromTheFilePalette)
{
    Bytes g;
    Bytes font = fontRecord("Arial", 200, 400);
    font.b[4] = 11; // colour index 11
    font.b[5] = 0;
    g.rec(0x0031, font);
    Bytes palette = Bytes().u16(56);
    // The palette is a count of 56 followed by 4 bytes per colour. Colour index 10 is entry 2 and
    // index 11 is entry 3, so index 10 reads as 0x123456.
    for (int i = 0; i < 56; ++i)
        palette.u8(i == 2 ? 0x12 : 0).u8(i == 2 ? 0x34 : 0).u8(i == 2 ? 0x56 : 0).u8(0);
    // 2 + 3 * 4 is 14: the offset passes the count and three entries to reach the red byte of
    // entry 3.
    palette.b[2 + 3 * 4] = 0xAB; // colour 11: red AB
    g.rec(0x0092, palette);
    for (int i = 0; i < 15; ++i)
        g.rec(0x00E0, xf8(0, 0));
    auto withFill = [](unsigned color) {
        Bytes b = xf8(0, 0);
        b.b[18] = static_cast<std::uint8_t>(color);
        return b;
    };
    // The fill colour of XF 15 is 10, that of XF 16 is 3, and that of XF 17 is 64, which lies
    // outside the palette.
    g.rec(0x00E0, withFill(10)).rec(0x00E0, withFill(3)).rec(0x00E0, withFill(64));
    auto path = writeWorkbook("palette.xls", workbook(g, {Bytes()}));
    TXLSRead r;
    r.FileName = path;
    r.Read();
    EXPECT_EQ(r.GetFormatColor(15), 0x123456u); // the file's colour 10, not the default red
    EXPECT_EQ(r.GetFormatColor(16), 0x00FF00u); // colours 0 to 7 are fixed
    EXPECT_EQ(r.GetFormatColor(17), 0u);        // outside the palette
    EXPECT_EQ(r.GetFormatFont(15).color, 0xAB0000u);
}
