/*
 * Exercises TXLSWrite and the pieces it is built from (record builders, text encoders and the
 * shared-string table) by writing workbooks into a per-test temporary folder and reading them back
 * with walkRecords and workbookStream. Most tests drive a writer through writeBook, which applies
 * `setup` before OpenFile and `body` between OpenFile and CloseFile. They then compare record id
 * sequences, built from globals8, globals5 and sheetHeader, or the bytes of chosen records.
 * Lower-level tests call cellFormatXf, fontRecord, currencyFormatText, encodeUnicodeText and
 * SharedStrings directly and check exact bytes. Failure tests check the okv::Error text and that
 * no file or temporary is left in the folder.
 */
#include "xls/xls_write.h"

#include "biff_record_walker.h"
#include "platform/error.h"
#include "xls/write_records.h"
#include "xls/write_sst.h"
#include "xls/write_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sys/inotify.h>
#include <unistd.h>

using namespace okv::xls;
using namespace okv::xls::test;
namespace fs = std::filesystem;

namespace {

using Ids = std::vector<std::uint16_t>;
using Bytes = std::vector<std::uint8_t>;

// Creates a fresh folder, named after the process and the test, on construction and deletes it
// with its contents on destruction.
class TempDir {
public:
    TempDir()
    {
        path_ = fs::temp_directory_path() /
                ("okv_xls_write_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes anything left over from an earlier run with the same name.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    // Joins a name onto the folder path, so `dir / "book.xls"` reads like a path.
    fs::path operator/(const std::string& name) const { return path_ / name; }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Writes a workbook with `body` between OpenFile and CloseFile and returns its records.
std::vector<BiffRecord> writeBook(const TempDir& dir, TXLSVersion v, const std::function<void(TXLSWrite&)>& body,
                                  const std::function<void(TXLSWrite&)>& setup = {})
{
    // A fresh writer per call. The version is set first, so `setup` may change anything that
    // depends on it.
    TXLSWrite w;
    w.SetXLSVersion(v);
    w.FileName = (dir / "book.xls").string();
    // `setup` runs with the file still closed. The tests set sheet names, formats, page setup and
    // OnWriteData here.
    if (setup)
        setup(w);
    w.OpenFile();
    if (body)
        body(w);
    w.CloseFile();
    // The records are read back from the file on disk that CloseFile produced, not from the
    // writer.
    return walkRecords(workbookStream(dir / "book.xls"));
}

// `n` copies of one id.
Ids repeat(std::uint16_t id, int n) { return Ids(static_cast<std::size_t>(n), id); }
// `a` is taken by value, so a + b + c concatenates without changing its operands.
Ids operator+(Ids a, const Ids& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Global-stream ids of an empty version 8 workbook with its one default sheet: 9 FORMAT records
// (0x041E), 16 XFs, 4 fonts, 6 of 0x0293 and one 0x0085 BOUNDSHEET.
Ids globals8()
{
    return Ids{0x0809, 0x005C, 0x0042, 0x0161, 0x013D, 0x009C, 0x0019, 0x0012, 0x0013, 0x01AF, 0x01BC,
               0x003D, 0x0040, 0x008D, 0x0022, 0x000E, 0x01B7, 0x00DA} +
           repeat(0x041E, 9) + repeat(0x00E0, 16) + repeat(0x0031, 4) + repeat(0x0293, 6) +
           Ids{0x0092, 0x0160, 0x0085, 0x008C, 0x00FC, 0x000A};
}
// The version 5 globals: 6 fonts instead of 4, no 0x00FC shared-string record, and none of several
// other version 8 records.
Ids globals5()
{
    return Ids{0x0809, 0x005C, 0x0042, 0x009C, 0x0016, 0x0017, 0x0019, 0x0012, 0x0013, 0x003D, 0x0040,
               0x008D, 0x0022, 0x000E, 0x01B7, 0x00DA} +
           repeat(0x041E, 9) + repeat(0x00E0, 16) + repeat(0x0031, 6) + repeat(0x0293, 6) + Ids{0x0092, 0x0085, 0x000A};
}
// Ids that every version 5 and 8 worksheet starts with, before any column width or cell.
Ids sheetHeader()
{
    return Ids{0x0809, 0x005E, 0x000D, 0x000C, 0x000F, 0x0011, 0x0010, 0x005F, 0x002A, 0x002B, 0x0082,
               0x0080, 0x0225, 0x008C, 0x0081, 0x0014, 0x0015, 0x0083, 0x0084, 0x00A1, 0x0016, 0x0017,
               0x0000, 0x0055};
}

} // namespace

// --- the order of the records ------------------------------------------------

TEST(XlsWrite, EmptyWorkbookIsCompleteInEachVersion)
{
    TempDir dir;
    struct Case {
        TXLSVersion v;
        Ids expected;
    } cases[] = {
        {xls97, globals8() + sheetHeader() + Ids{0x0200, 0x023E, 0x001D, 0x000A}},
        {xls50, globals5() + sheetHeader() + Ids{0x003D, 0x023E, 0x001D, 0x000A}},
        {xls40, Ids{0x0409} + repeat(0x0443, 21) + Ids{0x0200, 0x003D, 0x023E, 0x000A}},
    };
    // Version 5 ends each sheet with 0x003D, the WINDOW1 named in the version 5 test, where
    // version 8 has 0x0200. Version 4 writes one stream: its own first record, 21 of 0x0443, then
    // the sheet part without 0x001D.
    for (const auto& c : cases) {
        auto rs = writeBook(dir, c.v, {});
        EXPECT_EQ(recordIds(rs), c.expected) << "version " << c.v;
    }
    // In version 4 the column width record also goes before 0x0200 and the number after it,
    // although the width call follows the number call.
    auto biff4 = writeBook(dir, xls40, [](TXLSWrite& w) {
        w.WriteNumber(0, 0, 1, -1);
        w.SetColumnWidth(0, 1, 900, -1);
    });
    EXPECT_EQ(recordIds(biff4), (Ids{0x0409} + repeat(0x0443, 21) + Ids{0x007D, 0x0200, 0x0203, 0x003D, 0x023E, 0x000A}));
    // Version 4 is a plain file; the others are compound documents.
    writeBook(dir, xls40, {});
    EXPECT_FALSE(isCompoundDocument(slurpFile(dir / "book.xls")));
    writeBook(dir, xls50, {});
    EXPECT_TRUE(isCompoundDocument(slurpFile(dir / "book.xls")));
}

TEST(XlsWrite, CellsFollowTheHeaderInCallOrder)
{
    TempDir dir;
    auto rs = writeBook(dir, xls97, [](TXLSWrite& w) {
        w.WriteString(0, 0, "Title", -1);
        w.SetColumnWidth(0, 0, 900, -1);
        w.WriteNumber(4, 3, 1299.5, -1);
        w.WriteString(1, 1, "", -1); // writes nothing
        w.NextSheet();
        w.WriteNumber(0, 0, 1, -1);
    }, [](TXLSWrite& w) { w.Sheets = {"Parts", "Notes"}; });
    // The column width goes before the cells: readers apply a column's
    // format over the cells they have read before it.
    Ids sheet1 = sheetHeader() + Ids{0x007D, 0x0200, 0x00FD, 0x0203, 0x023E, 0x001D, 0x000A};
    // The second sheet has no column width, so it has no 0x007D.
    Ids sheet2 = sheetHeader() + Ids{0x0200, 0x0203, 0x023E, 0x001D, 0x000A};
    Ids g = globals8();
    // Two sheets: two TABID entries in one record, two BOUNDSHEETs.
    auto bs = std::find(g.begin(), g.end(), 0x0085);
    // Inserting at the found position puts the second 0x0085 next to the first.
    g.insert(bs, 0x0085);
    EXPECT_EQ(recordIds(rs), g + sheet1 + sheet2);
}

// --- field values -------------------------------------------------------------

TEST(XlsWrite, GlobalsFieldValuesVersion8)
{
    TempDir dir;
    auto rs = writeBook(dir, xls97, {});
    // Returns the data of the first record with this id. at() fails the test if there is none.
    auto first = [&](std::uint16_t id) { return recordsWithId(rs, id).at(0).data; };
    EXPECT_EQ(first(0x0809), (Bytes{0x00, 0x06, 0x05, 0x00, 0x00, 0x00, 0xCE, 0x07, 0, 0, 0, 0, 6, 0, 0, 0}));
    Bytes wa = first(0x005C);
    ASSERT_EQ(wa.size(), 112u);
    // Only the first five bytes and the last one are fixed by this test.
    EXPECT_EQ(Bytes(wa.begin(), wa.begin() + 5), (Bytes{0x01, 0x00, 0x00, 'X', ' '}));
    EXPECT_EQ(wa.back(), ' ');
    EXPECT_EQ(first(0x0042), (Bytes{0xB0, 0x04}));
    EXPECT_EQ(first(0x013D), (Bytes{0x01, 0x00}));
    EXPECT_EQ(first(0x009C), (Bytes{14, 0}));
    EXPECT_EQ(first(0x000E), (Bytes{1, 0}));
    EXPECT_EQ(first(0x003D), (Bytes{120, 0, 120, 0, 0x0C, 0x5D, 0x68, 0x3D, 0x38, 0, 0, 0, 0, 0, 1, 0, 0x58, 0x02}));
    EXPECT_EQ(first(0x0160), (Bytes{1, 0}));
    EXPECT_EQ(first(0x008C), (Bytes{1, 0, 1, 0}));

    std::vector<std::string> formats;
    for (const auto& r : recordsWithId(rs, 0x041E)) {
        // FORMAT records are numbered from 50 in the order they are written.
        EXPECT_EQ(r.u16(0), 50 + formats.size());
        // u16(2) is the character count. Data size = 5 header bytes + one byte per character,
        // since the byte at 4 is 0.
        EXPECT_EQ(r.u16(2) + 5, r.data.size());
        EXPECT_EQ(r.u8(4), 0);
        formats.emplace_back(r.data.begin() + 5, r.data.end());
    }
    // With a default NumberLocale the two currency texts match pattern 0 of CurrencyFormats, and
    // the date and time texts appear as given.
    EXPECT_EQ(formats, (std::vector<std::string>{"0.00", "#,##0", "#,##0.00", "0.00%", "$ #,##0;($#,##0)",
                                                 "$ #,##0.00;($#,##0.00)", "M/d/yyyy", "h:mm AM/PM", "@"}));

    // XF 15, checked last, is the one unformatted cells use (see CellRecordsAndXfIndexes). It
    // differs from XF 0 only in bytes 4 and 5.
    auto xfs = recordsWithId(rs, 0x00E0);
    ASSERT_EQ(xfs.size(), 16u);
    EXPECT_EQ(xfs[0].data, (Bytes{0, 0, 0, 0, 0xF5, 0xFF, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20}));
    EXPECT_EQ(xfs[2].data, (Bytes{1, 0, 0, 0, 0xF5, 0xFF, 0x20, 0, 0, 0xF4, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20}));
    EXPECT_EQ(xfs[3].data, (Bytes{2, 0, 0, 0, 0xF5, 0xFF, 0x20, 0, 0, 0xF4, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20}));
    EXPECT_EQ(xfs[14].data, (Bytes{0, 0, 0, 0, 0xF5, 0xFF, 0x20, 0, 0, 0xF4, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20}));
    EXPECT_EQ(xfs[15].data, (Bytes{0, 0, 0, 0, 0x01, 0x00, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20}));

    auto fonts = recordsWithId(rs, 0x0031);
    // The four default fonts are identical records. The first u16 is 200, twenty times the 10 in
    // the variable's name, the same scale as FontRecord's size 12 giving 240.
    const Bytes arial10 = {0xC8, 0, 0, 0, 8, 0, 0x90, 0x01, 0, 0, 0, 0, 0, 0, 5, 1,
                           'A',  0, 'r', 0, 'i', 0, 'a', 0, 'l', 0};
    for (const auto& f : fonts)
        EXPECT_EQ(f.data, arial10);

    const Bytes styles[] = {{0x10, 0x80, 0x03, 0xFF}, {0x11, 0x80, 0x06, 0xFF}, {0x12, 0x80, 0x04, 0xFF},
                            {0x13, 0x80, 0x07, 0xFF}, {0x00, 0x80, 0x00, 0xFF}, {0x14, 0x80, 0x05, 0xFF}};
    auto st = recordsWithId(rs, 0x0293);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(st.at(i).data, styles[i]);

    Bytes pal = first(0x0092);
    // A 2-byte count of 56, then 4 bytes per colour.
    ASSERT_EQ(pal.size(), 2u + 56 * 4);
    EXPECT_EQ(pal[0], 56);
    // Palette indexes start at 8, so colour(10) reads bytes 2 + 2×4 = 10 to 13.
    auto colour = [&](int index) { return Bytes(pal.begin() + 2 + (index - 8) * 4, pal.begin() + 6 + (index - 8) * 4); };
    EXPECT_EQ(colour(8), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(colour(10), (Bytes{0xFF, 0, 0, 0}));
    EXPECT_EQ(colour(47), (Bytes{0xE3, 0xE3, 0xE3, 0}));
    EXPECT_EQ(colour(63), (Bytes{0x33, 0x33, 0x33, 0}));

    Bytes sheet = first(0x0085);
    // The default sheet name is "Sheet1". The 4 skipped bytes are the stream offset that
    // SheetOffsetsPointAtTheirBofAfterTheSharedStrings checks.
    EXPECT_EQ(Bytes(sheet.begin() + 4, sheet.end()), (Bytes{0, 0, 6, 0, 'S', 'h', 'e', 'e', 't', '1'}));
    // Even with no text the 0x00FC record is written, as eight zero bytes.
    EXPECT_EQ(first(0x00FC), (Bytes{0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(XlsWrite, GlobalsFieldValuesVersion5)
{
    TempDir dir;
    auto rs = writeBook(dir, xls50, {}, [](TXLSWrite& w) { w.Sheets = {"Parts", "Notes"}; });
    auto first = [&](std::uint16_t id) { return recordsWithId(rs, id).at(0).data; };
    // The version 5 BOF holds 8 bytes, half the 16 of version 8.
    EXPECT_EQ(first(0x0809), (Bytes{0x00, 0x05, 0x05, 0x00, 0xBB, 0x0D, 0xCE, 0x07}));
    Bytes wa = first(0x005C);
    // 32 bytes: a zero, then spaces.
    Bytes expectedWa(32, ' ');
    expectedWa[0] = 0;
    EXPECT_EQ(wa, expectedWa);
    EXPECT_EQ(first(0x0042), (Bytes{0xE4, 0x04}));
    // Two sheets give one 0x0016 record holding 2 and one 0x0017 record per sheet name, in sheet
    // order.
    EXPECT_EQ(first(0x0016), (Bytes{2, 0}));
    auto ext = recordsWithId(rs, 0x0017);
    ASSERT_GE(ext.size(), 2u);
    EXPECT_EQ(ext[0].data, (Bytes{6, 3, 'P', 'a', 'r', 't', 's'}));
    EXPECT_EQ(ext[1].data, (Bytes{6, 3, 'N', 'o', 't', 'e', 's'}));
    auto bs = recordsWithId(rs, 0x0085);
    ASSERT_EQ(bs.size(), 2u);
    // In version 5 the 8-bit name follows its length byte directly, with no option byte as in
    // version 8.
    EXPECT_EQ(Bytes(bs[1].data.begin() + 4, bs[1].data.end()), (Bytes{0, 0, 5, 'N', 'o', 't', 'e', 's'}));
    // Version 5 XFs hold 16 bytes, against 20 in version 8.
    EXPECT_EQ(recordsWithId(rs, 0x00E0)[15].data,
              (Bytes{0, 0, 0, 0, 0x01, 0x00, 0x20, 0, 0xC0, 0x20, 0, 0, 0, 0, 0, 0}));
    // The font name is 8-bit with no option byte after its length 5.
    EXPECT_EQ(recordsWithId(rs, 0x0031)[5].data,
              (Bytes{0xC8, 0, 0, 0, 8, 0, 0x90, 0x01, 0, 0, 0, 0, 0, 0, 5, 'A', 'r', 'i', 'a', 'l'}));
    // FORMAT: 8-bit length and characters.
    EXPECT_EQ(recordsWithId(rs, 0x041E)[0].data, (Bytes{50, 0, 4, '0', '.', '0', '0'}));
    // The first sheet active, the second not; WINDOW1 inside each sheet.
    auto w2 = recordsWithId(rs, 0x023E);
    ASSERT_EQ(w2.size(), 2u);
    // The two records differ only in byte 1.
    EXPECT_EQ(w2[0].data, (Bytes{0xB6, 0x06, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(w2[1].data, (Bytes{0xB6, 0x04, 0, 0, 0, 0, 0, 0, 0, 0}));
    // One 0x003D in the globals plus one per sheet: 1 + 2 = 3.
    EXPECT_EQ(recordsWithId(rs, 0x003D).size(), 3u);
}

TEST(XlsWrite, WorksheetHeaderFieldValues)
{
    TempDir dir;
    auto rs = writeBook(dir, xls97, {}, [](TXLSWrite& w) {
        w.PageSetup.MarginLeft = 0.5;
        w.PageSetup.MarginBottom = 0;
        w.Options = soProtected;
    });
    auto first = [&](std::uint16_t id) { return recordsWithId(rs, id).at(0).data; };
    // Index 0 is the globals' BOF. Index 1 is the first sheet's.
    auto sheetBof = recordsWithId(rs, 0x0809).at(1);
    // A sheet BOF carries 0x0010 in this field. The BOUNDSHEET offset test checks the same value.
    EXPECT_EQ(sheetBof.u16(2), 0x0010u);
    EXPECT_DOUBLE_EQ(recordsWithId(rs, 0x0010).at(0).f64(0), 0.001);
    EXPECT_EQ(first(0x000C), (Bytes{100, 0}));
    EXPECT_EQ(first(0x0225), (Bytes{0, 0, 255, 0}));
    EXPECT_EQ(first(0x0080), Bytes(8, 0));
    EXPECT_EQ(first(0x0081), (Bytes{0xC1, 0x04}));
    EXPECT_TRUE(first(0x0014).empty());
    // MarginLeft 0.5 is written as a 0x0026 record. Of the other margin ids checked, only 0x0029
    // appears, once.
    EXPECT_DOUBLE_EQ(recordsWithId(rs, 0x0026).at(0).f64(0), 0.5);
    EXPECT_TRUE(recordsWithId(rs, 0x0027).empty());
    EXPECT_TRUE(recordsWithId(rs, 0x0028).empty());
    EXPECT_EQ(recordsWithId(rs, 0x0029).size(), 1u);
    Bytes setup = first(0x00A1);
    EXPECT_EQ(setup, (Bytes{0, 0, 46, 0, 1, 0, 1, 0, 1, 0, 2, 0, 0x52, 0xCA, 0x12, 0, 0, 0, 0, 0, 0, 0, 0,
                            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(recordsWithId(rs, 0x0016).back().data, (Bytes{1, 0}));
    EXPECT_EQ(recordsWithId(rs, 0x0017).back().data, (Bytes{1, 2}));
    // With no reserved size set, the 0x0000 record holds 256 zero bytes (see
    // ReservedExtnamesSize).
    EXPECT_EQ(first(0x0000), Bytes(256, 0));
    EXPECT_EQ(first(0x0055), (Bytes{8, 0}));
    EXPECT_EQ(first(0x0200), (Bytes{0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
    // Protected workbook, no gridlines, no headings.
    EXPECT_EQ(first(0x0012), (Bytes{1, 0}));
    EXPECT_EQ(first(0x023E), (Bytes{0xB0, 0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(first(0x001D), (Bytes{3, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
}

// --- record builders, exact bytes ----------------------------------------------

TEST(XlsWriteRecords, CellFormatXf)
{
    TCellFormat bold;
    bold.Font.Style = xfsBold;
    TCellFormat all;
    all.TextFormat = tfCurrency2Dec;
    all.CellColor = xcWhite;
    all.Border = cbLeft | cbTop | cbRight | cbBottom | cbDiag;
    all.HorizAlignment = chaCenter;
    all.WrapText = true;
    all.VertAlignment = cvaCenter;
    all.Protection = cpHidden;
    TCellFormat user;
    user.TextFormat = tfUser;
    // `k` is the format's position in Formats and `font` the font index it uses. The first two
    // bytes of each expected XF hold that font index.
    struct Case {
        TXLSVersion v;
        const TCellFormat* f;
        int k, font;
        Bytes expected;
    } cases[] = {
        {xls97, &bold, 0, 5, {5, 0, 0, 0, 1, 0, 0, 0, 0, 0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20}},
        {xls97, &all, 2, 6,
         {6, 0, 55, 0, 2, 0, 0x1A, 0, 0, 0xFC, 0x11, 0x11, 0x08, 0xC4, 0x08, 0x04, 0x22, 0x04, 0x89, 0x20}},
        {xls97, &user, 3, 5, {5, 0, 62, 0, 1, 0, 0, 0, 0, 0x0C, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20}},
        {xls50, &bold, 0, 7, {7, 0, 0, 0, 1, 0, 0, 0x08, 0xC0, 0x20, 0, 0, 0, 0, 0, 0}},
        {xls50, &all, 2, 8, {8, 0, 55, 0, 2, 0, 0x1A, 0xFC, 0x89, 0x20, 0x41, 0x10, 0x49, 0x10, 0x08, 0x04}},
    };
    // Bytes 2 and 3 hold the number format: 55 for tfCurrency2Dec, and 59 + k for tfUser. So k = 3
    // gives 62, and in DistinctFontsAndUserFormats k = 2 gives 61.
    for (const auto& c : cases)
        EXPECT_EQ(cellFormatXf(c.v, *c.f, c.k, c.font), c.expected) << "version " << c.v << " format " << c.k;
}

TEST(XlsWriteRecords, FontRecord)
{
    TExcelFont f;
    f.Name = "Tahoma";
    // Size 12 is stored as 0xF0 = 240, twenty units per point.
    f.Size = 12;
    f.Style = xfsBold | xfsItalic | xfsStrikeOut;
    f.Color = xc2;
    f.Underline = xulDoubleAccount;
    f.Charset = 238;
    // The weight field 0x02BC = 700 is the value the other tests read for bold fonts.
    EXPECT_EQ(fontRecord(xls97, f), (Bytes{0xF0, 0, 0x0A, 0, 59, 0, 0xBC, 0x02, 0, 0, 0x22, 0, 238, 0, 6, 1,
                                           'T', 0, 'a', 0, 'h', 0, 'o', 0, 'm', 0, 'a', 0}));
    f.Style = 0;
    f.Underline = xulSingle;
    f.Color = xcNoColor;
    // Without bold the weight is 0x0190 = 400. Version 5 puts the name right after its length,
    // with no option byte.
    EXPECT_EQ(fontRecord(xls50, f),
              (Bytes{0xF0, 0, 0, 0, 64, 0, 0x90, 0x01, 0, 0, 1, 0, 238, 0, 6, 'T', 'a', 'h', 'o', 'm', 'a'}));
    f.Size = 0;
    // A size of 0 is rejected.
    EXPECT_THROW(fontRecord(xls97, f), okv::Error);
    f.Size = 10;
    f.Name = std::string(256, 'x');
    // A 256-character name cannot be stored behind a one-byte length.
    EXPECT_THROW(fontRecord(xls50, f), okv::Error);
}

TEST(XlsWriteRecords, ColourIndexes)
{
    // Black and white take palette slots 8 and 9, the first two in the palette. Both xcNoColor and
    // a colour found in no slot give 64.
    EXPECT_EQ(excelColorIndex(xcBlack), 8);
    EXPECT_EQ(excelColorIndex(xcWhite), 9);
    EXPECT_EQ(excelColorIndex(xcNoColor), 64);
    EXPECT_EQ(excelColorIndex(xc1), 60);
    EXPECT_EQ(excelColorIndex(xc63), 1); // first of two places
    EXPECT_EQ(excelColorIndex(xc56), 0);
    EXPECT_EQ(excelColorIndex(xc57), 64); // in no place
}

TEST(XlsWriteRecords, CurrencyFormats)
{
    // `pos` and `neg` pick the positive and negative patterns by number, and `decimals` adds
    // ".00".
    struct Case {
        std::string symbol;
        int pos, neg;
        bool decimals;
        std::string expected;
    } cases[] = {
        {"$", 0, 0, false, "$ #,##0;($#,##0)"},
        {"$", 1, 1, true, "#,##0.00 $;-$#,##0.00"},
        {"$", 2, 2, false, "$  #,##0;$-#,##0"},
        {"$", 3, 3, false, "#,##0  $;$#,##0-"},
        {"\xC2\xA3", 1, 5, false, "#,##0 \xC2\xA3;-#,##0\xC2\xA3"},
        {"\xE2\x82\xAC", 3, 8, true, "#,##0.00  ;-#,##0.00 "}, // euro sign dropped
        {"kr", 3, 8, true, "#,##0.00  \"kr\";-#,##0.00 \"kr\""},
        {"$", 0, 4, false, "$ #,##0;(#,##0$)"},
        {"$", 0, 6, false, "$ #,##0;#,##0-$"},
        {"$", 0, 7, false, "$ #,##0;#,##0$-"},
        {"$", 0, 9, false, "$ #,##0;-$ #,##0"},
        {"$", 0, 10, false, "$ #,##0;#,##0 $-"},
        {"$", 0, 11, false, "$ #,##0;$ #,##0-"},
        {"$", 0, 12, false, "$ #,##0;$ -#,##0"},
        {"$", 0, 13, false, "$ #,##0;#,##0- $"},
        {"$", 0, 14, false, "$ #,##0;($ #,##0)"},
        {"$", 0, 15, false, "$ #,##0;(#,##0 $)"},
        {"$", 99, -1, false, "$ #,##0;($#,##0)"}, // out of range: the first pattern
    };
    for (const auto& c : cases) {
        okv::xls::NumberLocale loc;
        loc.currencySymbol = c.symbol;
        loc.currencyFormat = c.pos;
        loc.negCurrFormat = c.neg;
        EXPECT_EQ(currencyFormatText(loc, c.decimals), c.expected) << c.symbol << ' ' << c.pos << ' ' << c.neg;
    }
    okv::xls::NumberLocale loc;
    loc.shortDateFormat = "dd.MM.yyyy";
    loc.shortTimeFormat = "hh:nn";
    // The texts come in FORMAT order. Index 6 is the date, copied as given, and index 7 the time,
    // with "nn" turned into "mm".
    auto texts = builtinFormatTexts(loc);
    EXPECT_EQ(texts.at(6), "dd.MM.yyyy");
    EXPECT_EQ(texts.at(7), "hh:mm");
}

// --- cells ----------------------------------------------------------------------

TEST(XlsWrite, CellRecordsAndXfIndexes)
{
    TempDir dir;
    // Two user formats: 0 is bold, 1 is plain.
    auto setup = [](TXLSWrite& w) {
        w.Formats.Add().Font.Style = xfsBold;
        w.Formats.Add();
    };
    // WriteNumber and WriteString take the column first and the row second. The records store row
    // then column, so (4, 2) reads back as u16(0) = 2 and u16(2) = 4.
    auto body = [](TXLSWrite& w) {
        w.WriteNumber(4, 2, 1299.5, -1);
        w.WriteNumber(5, 2, 7, 0);
        w.WriteString(1, 3, "Qty", 1);
        w.SetColumnWidth(1, 2, 3700, -1);
    };
    struct Case {
        TXLSVersion v;
        unsigned xfNone, xf0, xf1;
    } cases[] = {{xls97, 15, 16, 17}, {xls50, 15, 16, 17}, {xls40, 0, 0, 0}};
    for (const auto& c : cases) {
        auto rs = writeBook(dir, c.v, body, setup);
        auto numbers = recordsWithId(rs, 0x0203);
        ASSERT_EQ(numbers.size(), 2u);
        // 14 bytes: row, column and XF, then the 8-byte double at offset 6.
        EXPECT_EQ(numbers[0].data.size(), 14u);
        EXPECT_EQ(numbers[0].u16(0), 2u);
        EXPECT_EQ(numbers[0].u16(2), 4u);
        EXPECT_EQ(numbers[0].u16(4), c.xfNone);
        EXPECT_EQ(numbers[0].f64(6), 1299.5);
        EXPECT_EQ(numbers[1].u16(4), c.xf0);
        auto colinfo = recordsWithId(rs, 0x007D);
        ASSERT_EQ(colinfo.size(), 1u);
        // Columns 1 to 2, width 3700 = 0x0E74 stored low byte first, then the XF of unformatted
        // cells.
        EXPECT_EQ(colinfo[0].data, (Bytes{1, 0, 2, 0, 0x74, 0x0E, static_cast<std::uint8_t>(c.xfNone), 0, 0, 0, 0}));
        if (c.v == xls97) {
            auto labels = recordsWithId(rs, 0x00FD);
            ASSERT_EQ(labels.size(), 1u);
            // Version 8: row 3, column 1, XF 17, then shared-string index 0 in four bytes.
            EXPECT_EQ(labels[0].data, (Bytes{3, 0, 1, 0, 17, 0, 0, 0, 0, 0}));
        } else {
            auto labels = recordsWithId(rs, 0x0204);
            ASSERT_EQ(labels.size(), 1u);
            // The other versions: the text follows the XF inline, after a 2-byte length.
            EXPECT_EQ(labels[0].data,
                      (Bytes{3, 0, 1, 0, static_cast<std::uint8_t>(c.xf1), 0, 3, 0, 'Q', 't', 'y', 0}));
        }
    }
}

TEST(XlsWrite, SameTextIsStoredOnce)
{
    TempDir dir;
    auto rs = writeBook(dir, xls97, [](TXLSWrite& w) {
        for (int r = 0; r < 50; ++r) {
            w.WriteString(0, r, "NTAB1234", -1);
            w.WriteString(1, r, r % 2 ? "odd" : "even", -1);
        }
    });
    SstContent sst = readSst(rs);
    // 100 writes give only three entries.
    EXPECT_EQ(sst.distinct, 3u);
    EXPECT_EQ(sst.total, 3u);
    // Indexes follow first use: "NTAB1234" is 0, "even" (row 0) is 1, "odd" is 2.
    EXPECT_EQ(sst.texts, (std::vector<std::u16string>{u"NTAB1234", u"even", u"odd"}));
    for (const auto& l : recordsWithId(rs, 0x00FD))
        EXPECT_EQ(l.u32(6), l.u16(2) == 0 ? 0u : (l.u16(0) % 2 ? 2u : 1u));
}

TEST(XlsWrite, LongTextContinuesWithOptionByte)
{
    TempDir dir;
    // 8300 one-byte characters, more than one record can hold.
    const std::string text(8300, 'x');
    std::string wide;
    for (int i = 0; i < 5000; ++i)
        wide += "\xE2\x82\xAC"; // euro sign, stored as 16-bit characters
    auto rs = writeBook(dir, xls97, [&](TXLSWrite& w) {
        w.WriteString(0, 0, text, -1);
        w.WriteString(0, 1, wide, -1);
    });
    auto sst = recordsWithId(rs, 0x00FC);
    auto cont = recordsWithId(rs, 0x003C);
    ASSERT_EQ(sst.size(), 1u);
    ASSERT_EQ(cont.size(), 2u);
    // A full record: 8 bytes of counts + 3 bytes of string header + 8213 characters = 8224.
    EXPECT_EQ(sst[0].data.size(), 8224u);
    EXPECT_EQ(sst[0].u16(8), 8300u);
    EXPECT_EQ(sst[0].u8(10), 0u);
    // 8213 characters in the SST record, 87 in the continuation after byte 0;
    // then the 16-bit text starts in the same record and continues with byte 1.
    EXPECT_EQ(cont[0].u8(0), 0u);
    // 1 option byte + the remaining 87 characters = 88 bytes. Then come the wide text's 3-byte
    // header and 8132 bytes (4066 characters). Using the one byte still free, 8224 − 88 − 3 =
    // 8133, would cut a character in half.
    EXPECT_EQ(cont[0].data.size(), 88u + 3 + 8132); // no half character
    EXPECT_EQ(cont[0].u16(88), 5000u);
    EXPECT_EQ(cont[0].u8(90), 1u);
    EXPECT_EQ(cont[1].u8(0), 1u);
    // Option byte 1, then the remaining 10000 − 8132 = 1868 bytes of the 5000 two-byte characters.
    EXPECT_EQ(cont[1].data.size(), 1u + 10000 - 8132);
    SstContent c = readSst(rs);
    ASSERT_EQ(c.texts.size(), 2u);
    EXPECT_EQ(c.texts[0], u16(text));
    EXPECT_EQ(c.texts[1], std::u16string(5000, u'\u20AC'));
}

TEST(XlsWrite, ManyTextsNeverSplitTheirHeaders)
{
    TempDir dir;
    std::vector<std::u16string> expected;
    auto rs = writeBook(dir, xls97, [&](TXLSWrite& w) {
        for (int r = 0; r < 3000; ++r) {
            // Lengths that vary with r % 37 move each record boundary, so many texts meet one.
            std::string t = "Item " + std::to_string(r) + std::string(static_cast<std::size_t>(r % 37), '.');
            w.WriteString(0, r, t, -1);
            expected.push_back(u16(t));
        }
    });
    SstContent c = readSst(rs);
    // readSst sets headerSplit when a string header is cut across two records.
    EXPECT_FALSE(c.headerSplit);
    EXPECT_EQ(c.texts, expected);
    EXPECT_GE(recordsWithId(rs, 0x003C).size(), 5u);
    for (const auto& r : recordsWithId(rs, 0x003C))
        EXPECT_LE(r.data.size(), 8224u);
}

TEST(XlsWrite, TextsAreStoredInTheVersionsCharacterSet)
{
    TempDir dir;
    const std::string text = "Prix \xC3\xA9t\xC3\xA9 \xE2\x82\xAC"; // "Prix été €"
    auto rs8 = writeBook(dir, xls97, [&](TXLSWrite& w) {
        w.WriteString(0, 0, "d\xC3\xA9j\xC3\xA0", -1); // "déjà": 8-bit
        w.WriteString(0, 1, text, -1);                 // has €: 16-bit
    });
    SstContent c = readSst(rs8);
    ASSERT_EQ(c.texts.size(), 2u);
    EXPECT_EQ(c.texts[0], u"d\u00E9j\u00E0");
    EXPECT_EQ(c.texts[1], u"Prix \u00E9t\u00E9 \u20AC");
    // Version 5 has no shared strings. The text goes into the label record in the 8-bit code page.
    auto rs5 = writeBook(dir, xls50, [&](TXLSWrite& w) { w.WriteString(0, 0, text, -1); });
    Bytes label = recordsWithId(rs5, 0x0204).at(0).data;
    // From byte 8 on: é as 0xE9, € as 0x80, then the trailing 0 that each label text in these
    // tests ends with.
    EXPECT_EQ(Bytes(label.begin() + 8, label.end()), (Bytes{'P', 'r', 'i', 'x', ' ', 0xE9, 't', 0xE9, ' ', 0x80, 0}));
}

TEST(XlsWrite, ReservedExtnamesSize)
{
    struct Case {
        TXLSVersion v;
        int set, expected;
    } cases[] = {{xls97, 100, 256}, {xls97, 9000, 8224}, {xls50, 9000, 2080}, {xls97, 1000, 1000}};
    for (const auto& c : cases) {
        TXLSWrite w;
        w.SetXLSVersion(c.v);
        w.SetReservedExtnamesSize(c.set);
        EXPECT_EQ(w.ReservedExtnamesSize(), c.expected) << c.set;
    }
    TXLSWrite w;
    // A new writer starts at version 5.
    EXPECT_EQ(w.XLSVersion(), xls50);
    EXPECT_EQ(w.MaxBuffsize(), 2080);
    w.SetXLSVersion(xls97);
    EXPECT_EQ(w.MaxBuffsize(), 8224);
    w.SetReservedExtnamesSize(8224);
    w.SetXLSVersion(xls50); // re-applied under the smaller buffer
    EXPECT_EQ(w.ReservedExtnamesSize(), 2080);

    TempDir dir;
    auto rs = writeBook(dir, xls97, {}, [](TXLSWrite& x) { x.SetReservedExtnamesSize(9000); });
    // The setting sizes the 0x0000 record: 9000 is cut to 8224.
    EXPECT_EQ(recordsWithId(rs, 0x0000).at(0).data.size(), 8224u);
}

TEST(XlsWrite, SheetOffsetsPointAtTheirBofAfterTheSharedStrings)
{
    TempDir dir;
    // 2000 texts push the shared strings into continuation records. These come before the sheets
    // and so move every sheet's start.
    auto rs = writeBook(dir, xls97, [](TXLSWrite& w) {
        for (int r = 0; r < 2000; ++r)
            w.WriteString(0, r, "Text number " + std::to_string(r), -1);
        w.SetColumnWidth(0, 0, 5000, -1);
        w.NextSheet();
        w.SetColumnWidth(0, 0, 5000, -1);
        w.SetColumnWidth(1, 1, 5000, -1);
        w.NextSheet();
        w.WriteString(0, 0, "Last", -1);
    }, [](TXLSWrite& w) { w.Sheets = {"One", "Two", "Three"}; });
    ASSERT_GE(recordsWithId(rs, 0x003C).size(), 1u);
    // Maps each record's stream offset to the record, so each BOUNDSHEET offset can be checked to
    // land on a record start.
    std::map<std::size_t, const BiffRecord*> byOffset;
    for (const auto& r : rs)
        byOffset[r.offset] = &r;
    auto sheets = recordsWithId(rs, 0x0085);
    ASSERT_EQ(sheets.size(), 3u);
    std::size_t previous = 0;
    for (const auto& s : sheets) {
        auto it = byOffset.find(s.u32(0));
        ASSERT_NE(it, byOffset.end()) << "offset " << s.u32(0) << " is not a record";
        EXPECT_EQ(it->second->id, 0x0809);
        EXPECT_EQ(it->second->u16(2), 0x0010u);
        // Offsets grow in sheet order.
        EXPECT_GT(s.u32(0), previous);
        previous = s.u32(0);
    }
    // One BOF for the globals and one per sheet: 1 + 3.
    EXPECT_EQ(recordsWithId(rs, 0x0809).size(), 4u);
    // One 0x007D per SetColumnWidth call, three in all.
    EXPECT_EQ(recordsWithId(rs, 0x007D).size(), 3u);
}

TEST(XlsWrite, SecondExportAddsASecondBoldFormat)
{
    TempDir dir;
    TXLSWrite w;
    // The same writer is reused and Formats is not cleared between files, so the second file has
    // two bold formats.
    for (int run = 0; run < 2; ++run) {
        w.Formats.Add().Font.Style = xfsBold;
        const int h = w.Formats.Count() - 1;
        w.SetXLSVersion(xls97);
        w.FileName = (dir / ("export" + std::to_string(run) + ".xls")).string();
        w.OpenFile();
        w.WriteString(0, 0, "Parts list", h);
        w.WriteNumber(4, 2, 12, -1);
        w.CloseFile();
    }
    // Formats[1], added without a name, reads back as "Format 1".
    EXPECT_EQ(w.Formats[1].Name, "Format 1");
    auto rs = walkRecords(workbookStream(dir / "export1.xls"));
    auto xfs = recordsWithId(rs, 0x00E0);
    // 16 built-in XFs + 2 user XFs.
    ASSERT_EQ(xfs.size(), 18u);
    // Both formats use the one bold font (index 5).
    EXPECT_EQ(xfs[16].data, xfs[17].data);
    EXPECT_EQ(xfs[17].u16(0), 5u);
    auto fonts = recordsWithId(rs, 0x0031);
    // Five fonts: the four defaults and one bold font shared by both formats.
    ASSERT_EQ(fonts.size(), 5u);
    EXPECT_EQ(fonts[4].u16(6), 700u);
    // In the second run h = 1, so the text uses XF 16 + 1 = 17.
    EXPECT_EQ(recordsWithId(rs, 0x00FD).at(0).u16(4), 17u);
}

TEST(XlsWrite, DistinctFontsAndUserFormats)
{
    TempDir dir;
    auto rs = writeBook(dir, xls97, {}, [](TXLSWrite& w) {
        w.Formats.Add().Font.Style = xfsBold;
        w.Formats.Add().Font.Style = xfsItalic;
        TCellFormat& u = w.Formats.Add();
        u.Font.Style = xfsBold;
        u.TextFormat = tfUser;
        u.TextFormatUser = "0.000";
    });
    auto fonts = recordsWithId(rs, 0x0031);
    // Bold and italic need a font each. The bold user-format entry reuses font 5.
    ASSERT_EQ(fonts.size(), 6u);
    auto xfs = recordsWithId(rs, 0x00E0);
    EXPECT_EQ(xfs[16].u16(0), 5u);
    EXPECT_EQ(xfs[17].u16(0), 6u);
    EXPECT_EQ(xfs[18].u16(0), 5u);
    // The third format (k = 2) gets number format 61.
    EXPECT_EQ(xfs[18].u16(2), 61u);
    auto formats = recordsWithId(rs, 0x041E);
    ASSERT_EQ(formats.size(), 10u);
    // The tenth FORMAT record: index 61, 2-byte length 5, option byte 0, then the text.
    EXPECT_EQ(formats[9].data, (Bytes{61, 0, 5, 0, 0, '0', '.', '0', '0', '0'}));
}

TEST(XlsWrite, MergedRanges)
{
    TempDir dir;
    auto rs = writeBook(dir, xls97, [](TXLSWrite& w) {
        w.MergeCells(0, 0, 3, 1);
        for (int i = 0; i < 1100; ++i)
            w.MergeCells(0, 2 + i, 1, 2 + i);
    });
    auto merged = recordsWithId(rs, 0x00E5);
    ASSERT_EQ(merged.size(), 2u);
    // 2 + 1027 × 8 = 8218 bytes fits in 8224, while 1028 ranges would need 8226. The second record
    // holds the other 74.
    EXPECT_EQ(merged[0].u16(0), 1027u);
    EXPECT_EQ(merged[1].u16(0), 1101u - 1027u);
    // The first range as four 2-byte values, from MergeCells(0, 0, 3, 1): rows 0 to 1, then
    // columns 0 to 3.
    EXPECT_EQ(Bytes(merged[0].data.begin() + 2, merged[0].data.begin() + 10), (Bytes{0, 0, 1, 0, 0, 0, 3, 0}));
    auto ids = recordIds(rs);
    auto sel = std::find(ids.begin(), ids.end(), 0x001D);
    // The merged-range records come right after 0x001D.
    EXPECT_EQ(*(sel + 1), 0x00E5);
}

TEST(XlsWrite, WriteGlobalDataLeavesTheFirstSheetToTheCaller)
{
    TempDir dir;
    TXLSWrite w;
    w.SetXLSVersion(xls97);
    w.FileName = (dir / "book.xls").string();
    // With this set, OpenFile writes the global records but starts no sheet.
    w.WriteGlobalData = true;
    w.OpenFile();
    EXPECT_EQ(w.CurrSheetIndex(), -1);
    // Before the first NextSheet there is no sheet to hold a cell.
    EXPECT_THROW(w.WriteNumber(0, 0, 1, -1), okv::Error);
    w.NextSheet();
    EXPECT_EQ(w.CurrSheetIndex(), 0);
    w.WriteNumber(0, 0, 1, -1);
    w.CloseFile();
    EXPECT_FALSE(w.FileIsOpen());
    auto rs = walkRecords(workbookStream(dir / "book.xls"));
    EXPECT_EQ(recordsWithId(rs, 0x0203).size(), 1u);
    // The file still ends with 0x000A.
    EXPECT_EQ(rs.back().id, 0x000A);
}

TEST(XlsWrite, OnWriteDataSeesAndMayChangeEveryRecord)
{
    TempDir dir;
    int calls = 0;
    auto rs = writeBook(dir, xls97, [](TXLSWrite& w) { w.WriteString(0, 0, "a", -1); },
                        [&](TXLSWrite& w) {
                            w.OnWriteData = [&](TCustomXLSWrite& sender, TRecordHeader& h,
                                                std::span<std::uint8_t> data) {
                                EXPECT_EQ(&sender, &w);
                                // The span covers the whole record buffer, 8224 bytes in version
                                // 8, not only the record's own length.
                                EXPECT_EQ(data.size(), 8224u);
                                ++calls;
                                if (h.Id == 0x0042)
                                    data[0] = 0xE4; // codepage 1252
                                if (h.Id == 0x0055)
                                    h.Length = 4; // one more field
                            };
                        });
    // Every record but the shared strings, which are inserted at the end.
    EXPECT_EQ(static_cast<std::size_t>(calls), rs.size() - 1);
    EXPECT_EQ(recordsWithId(rs, 0x0042).at(0).data, (Bytes{0xE4, 0x04}));
    EXPECT_EQ(recordsWithId(rs, 0x0055).at(0).data.size(), 4u);
}

TEST(XlsWrite, DestroyingTheWriterClosesTheFile)
{
    TempDir dir;
    {
        TXLSWrite w;
        w.FileName = (dir / "book.xls").string();
        w.OpenFile();
        // No CloseFile here. The destructor completes the workbook.
        w.WriteNumber(0, 0, 3, -1);
    }
    EXPECT_EQ(recordsWithId(walkRecords(workbookStream(dir / "book.xls")), 0x0203).size(), 1u);
}

// --- failures -----------------------------------------------------------------------

TEST(XlsWrite, ErrorMessages)
{
    TempDir dir;
    const std::string file = (dir / "book.xls").string();
    // Each case runs on a new writer. Unless a case sets another version, it runs at version 5,
    // hence the 255 limit and the refused merge.
    struct Case {
        const char* name;
        std::function<void(TXLSWrite&)> act;
        std::string message;
    } cases[] = {
        {"version while open", [&](TXLSWrite& w) { w.FileName = file; w.OpenFile(); w.SetXLSVersion(xls97); },
         "Version can not be changed while file is open"},
        {"open twice", [&](TXLSWrite& w) { w.FileName = file; w.OpenFile(); w.OpenFile(); }, "File is allready open"},
        {"open twice, version 4",
         [&](TXLSWrite& w) { w.SetXLSVersion(xls40); w.FileName = file; w.OpenFile(); w.OpenFile(); },
         "File is already open"},
        {"no file name", [](TXLSWrite& w) { w.FileName = "   "; w.OpenFile(); }, "Filename is missing"},
        {"no file name, version 4", [](TXLSWrite& w) { w.SetXLSVersion(xls40); w.OpenFile(); }, "Filename is missing"},
        {"empty sheet name", [&](TXLSWrite& w) { w.FileName = file; w.Sheets = {"A", ""}; w.OpenFile(); },
         "Sheet Name is missing"},
        {"next sheet closed", [](TXLSWrite& w) { w.NextSheet(); }, "Call to NextSheet without OpenFile"},
        {"next sheet past the last", [&](TXLSWrite& w) { w.FileName = file; w.OpenFile(); w.NextSheet(); },
         "Sheet index out of range"},
        {"cells closed", [](TXLSWrite& w) { w.WriteNumber(0, 0, 1, -1); }, "Can not write cells when file is closed"},
        {"text closed", [](TXLSWrite& w) { w.WriteString(0, 0, "x", -1); }, "Can not write cells when file is closed"},
        {"width closed", [](TXLSWrite& w) { w.SetColumnWidth(0, 0, 10, -1); },
         "Can not write cells when file is closed"},
        {"long text 8",
         [&](TXLSWrite& w) { w.SetXLSVersion(xls97); w.FileName = file; w.OpenFile();
             // 32768 is one past the version 8 limit. The message names row 3 and column 2 from
             // WriteString(2, 3, ...).
             w.WriteString(2, 3, std::string(32768, 'a'), -1); },
         "Cell R3,C2: String length more than 32767 bytes"},
        {"long text 5", [&](TXLSWrite& w) { w.FileName = file; w.OpenFile(); w.WriteString(2, 3, std::string(256, 'a'), -1); },
         "Cell R3,C2: String length more than 255 bytes"},
        {"merged in version 5", [&](TXLSWrite& w) { w.FileName = file; w.OpenFile(); w.MergeCells(0, 0, 1, 1); },
         "Merged cells is not allowed in Excel 5.0/95 files"},
        {"record made too large",
         [&](TXLSWrite& w) {
             w.SetXLSVersion(xls97);
             w.FileName = file;
             // Every record claims one byte past the 8224 limit, so OpenFile fails on its first
             // record.
             w.OnWriteData = [](TCustomXLSWrite&, TRecordHeader& h, std::span<std::uint8_t>) { h.Length = 8225; };
             w.OpenFile();
         },
         "Data size to large, max 8224 bytes"},
        {"unknown cell format", [&](TXLSWrite& w) { w.FileName = file; w.OpenFile(); w.WriteNumber(0, 0, 1, 0); },
         "Cell format 0 does not exist"},
        {"row outside the sheet",
         [&](TXLSWrite& w) { w.SetXLSVersion(xls97); w.FileName = file; w.OpenFile(); w.WriteNumber(0, 65536, 1, -1); },
         "Cell R65536,C0: outside the worksheet"},
        {"column outside the sheet", [&](TXLSWrite& w) { w.FileName = file; w.OpenFile(); w.WriteNumber(256, 0, 1, -1); },
         "Cell R0,C256: outside the worksheet"},
        {"sheet name too long", [&](TXLSWrite& w) { w.FileName = file; w.Sheets = {std::string(32, 's')}; w.OpenFile(); },
         "Sheet name is longer than 31 characters: " + std::string(32, 's')},
        {"duplicate sheet name", [&](TXLSWrite& w) { w.FileName = file; w.Sheets = {"Parts", "PARTS"}; w.OpenFile(); },
         "Sheet name is used twice: PARTS"},
        {"empty text above the sheet", [&](TXLSWrite& w) { w.WriteString(0, -1, "", -1); },
         "Cell R-1,C0: outside the worksheet"},
        {"empty text right of the sheet",
         [&](TXLSWrite& w) { w.FileName = file; w.OpenFile(); w.WriteString(256, 3, "", -1); },
         "Cell R3,C256: outside the worksheet"},
    };
    for (const auto& c : cases) {
        TXLSWrite w;
        try {
            c.act(w);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const okv::Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
        // Called even when the case threw, to release what the case opened before the next case.
        w.AbandonFile();
    }
    // An empty text writes nothing, with or without a file.
    TXLSWrite w;
    EXPECT_NO_THROW(w.WriteString(0, 0, "", -1));
    // The abandoned cases left no file at `file` either.
    EXPECT_FALSE(fs::exists(file));
    // Names spreadsheet programs refuse.
    for (const char* name : {"Q1:Q2", "[Parts]", "Parts*", "Why?", "A/B", "A\\B", "Sheet]"}) {
        TXLSWrite named;
        named.FileName = file;
        named.Sheets = {"Parts", name};
        try {
            named.OpenFile();
            ADD_FAILURE() << name << ": no error";
        } catch (const okv::Error& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("Sheet name holds a character that is not allowed ([ ] : * ? / \\): ") + name);
        }
        // Refused names fail at OpenFile, before any file is created.
        EXPECT_FALSE(fs::exists(file));
    }
}

TEST(XlsWrite, AFileThatCannotBeCreatedFailsAtOpenAndLeavesNothing)
{
    TempDir dir;
    // A plain file, so a path through it cannot be a folder.
    std::ofstream(dir / "plain").put('x');
    // Three paths that cannot be created: below a plain file, in a missing folder, and a name
    // longer than the 255 bytes common file systems allow.
    const std::string paths[] = {(dir / "plain" / "book.xls").string(), (dir / "missing" / "book.xls").string(),
                                 (dir / (std::string(300, 'n') + ".xls")).string()};
    for (TXLSVersion v : {xls97, xls50, xls40}) {
        for (const auto& p : paths) {
            TXLSWrite w;
            w.SetXLSVersion(v);
            w.FileName = p;
            try {
                w.OpenFile();
                ADD_FAILURE() << p << ": no error";
            } catch (const okv::Error& e) {
                EXPECT_NE(std::string(e.what()).find("Cannot create file"), std::string::npos) << e.what();
            }
            // After a failed open the writer stays closed.
            EXPECT_FALSE(w.FileIsOpen());
        }
    }
    // Only the plain file remains, so failed opens leave no temporary.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(XlsWrite, AFailedWriteAtCloseIsReportedAndLeavesNoHalfFile)
{
    TempDir dir;
    for (TXLSVersion v : {xls97, xls40}) {
        const fs::path target = dir / "book.xls";
        TXLSWrite w;
        w.SetXLSVersion(v);
        w.FileName = target.string();
        w.OpenFile();
        w.WriteNumber(0, 0, 1, -1);
        // The name is taken by a folder by the time the file is written.
        fs::create_directory(target);
        // A folder with a child in it cannot be replaced by a rename, so writing the workbook must
        // fail.
        fs::create_directory(target / "keep");
        // The error surfaces at CloseFile, where the file is written.
        EXPECT_THROW(w.CloseFile(), okv::Error) << "version " << v;
        EXPECT_FALSE(w.FileIsOpen());
        EXPECT_TRUE(fs::is_directory(target / "keep"));
        // Only the folder remains, with no temporary beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
        fs::remove_all(target);
    }
}

// Every name that appears in the folder while a workbook is written is the
// workbook's or a temporary of the program's own naming (".okv-"), which the
// program knows to clean up: the container library's own temporary
// (".gsf-save-") never shows, so a kill cannot leave one behind.
TEST(XlsWrite, NoOtherFileThanTheWorkbookAndTheProgramsOwnTemporary)
{
    TempDir dir;
    // Non-blocking, so read returns once no events remain instead of waiting.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // Records names created in or moved into the folder, which also catches temporaries renamed
    // into place.
    ASSERT_GE(inotify_add_watch(watch, dir.path().c_str(), IN_CREATE | IN_MOVED_TO), 0);
    for (TXLSVersion v : {xls97, xls50, xls40}) {
        TXLSWrite w;
        w.SetXLSVersion(v);
        w.FileName = (dir / "book.xls").string();
        w.OpenFile();
        w.WriteString(0, 0, "Qty", -1);
        w.CloseFile();
    }
    std::vector<std::string> names;
    alignas(inotify_event) char buf[4096];
    // Reading stops when read returns 0 or −1 (no events left). Each event is a fixed header
    // followed by e->len bytes of name.
    for (ssize_t n; (n = ::read(watch, buf, sizeof buf)) > 0;)
        for (char* p = buf; p < buf + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            // An event without a name is recorded as empty, which fails the check below.
            names.emplace_back(e->len ? e->name : "");
            p += sizeof(inotify_event) + e->len;
        }
    ::close(watch);
    ASSERT_FALSE(names.empty());
    for (const auto& name : names)
        EXPECT_TRUE(name == "book.xls" || name.rfind(".okv-", 0) == 0) << name;
    // After three writes only book.xls remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(XlsWrite, AnExistingFileIsReplaced)
{
    TempDir dir;
    std::ofstream(dir / "book.xls") << "old content";
    auto rs = writeBook(dir, xls97, [](TXLSWrite& w) { w.WriteNumber(0, 0, 2, -1); });
    // The old text is gone and a readable workbook stands in its place.
    EXPECT_EQ(recordsWithId(rs, 0x0203).size(), 1u);
}

// --- texts and the shared-string layout, exact bytes ------------------------------

TEST(XlsWriteText, Encodings)
{
    struct Case {
        std::string utf8;
        std::string unicode; // stored bytes, version 8
        bool wide;
        std::string ansi; // version 4 and 5
    } cases[] = {
        {"Qty", "Qty", false, "Qty"},
        {"d\xC3\xA9j\xC3\xA0", "d\xE9j\xE0", false, "d\xE9j\xE0"},
        {"\xE2\x82\xAC" "5", std::string("\xAC\x20" "5\0", 4), true, "\x80" "5"},
        {"\xE2\x88\x9A", std::string("\x1A\x22", 2), true, "?"},            // square root: not in 1252
        {"a\xFF", std::string("a\0\xFD\xFF", 4), true, "a?"},               // malformed byte
        {"\xF0\x9F\x98\x80", std::string("\x3D\xD8\x00\xDE", 4), true, "?"}, // outside the BMP: a pair
        {"\xC0\xAF", std::string("\xFD\xFF\xFD\xFF", 4), true, "??"},        // overlong form
    };
    // A text whose characters all fit in one byte is stored one byte per character. Any other
    // character makes the whole text 16-bit little-endian, including replacement characters for
    // malformed or overlong input.
    for (const auto& c : cases) {
        XlsText t = encodeUnicodeText(c.utf8);
        EXPECT_EQ(t.bytes, c.unicode) << c.utf8;
        EXPECT_EQ(t.wide, c.wide) << c.utf8;
        // `chars` counts 16-bit units, so the surrogate pair for a character outside the BMP
        // counts as 2.
        EXPECT_EQ(t.chars, c.wide ? c.unicode.size() / 2 : c.unicode.size());
        // encodeAnsiText maps into code page 1252 and writes '?' for each character it cannot
        // hold.
        EXPECT_EQ(encodeAnsiText(c.utf8), c.ansi) << c.utf8;
    }
}

TEST(XlsWriteSst, RecordLayoutWithSmallRecords)
{
    // 20 is the largest record data size here, in place of 8224.
    SharedStrings sst(20);
    EXPECT_EQ(sst.add({"abcdefg", 7, false}), 0u); // fits the first record
    EXPECT_EQ(sst.add({"xy", 2, false}), 1u);      // does not fit: a new record, no option byte
    const std::string thirty = "0123456789ABCDEFGHIJKLMNOPQRST";
    EXPECT_EQ(sst.add({thirty, 30, false}), 2u); // larger than a record: split after 12 characters
    EXPECT_EQ(sst.add({"xy", 2, false}), 1u);    // found again
    EXPECT_EQ(sst.add({"z", 1, false}), 3u);
    // First record: 8 bytes of counts + 3 + 7 = 18. "xy" needs 5 more, so it starts a new record,
    // which then takes thirty's 3-byte header and first 12 characters: 5 + 3 + 12 = 20. The rest
    // follows as 1 option byte + 18 = 19. "z" needs 4, and 19 + 4 > 20, so it starts the last
    // record.
    EXPECT_EQ(sst.recordSizes(), (std::vector<std::size_t>{18, 20, 19, 4}));
    // streamSize also counts each record's 4-byte header.
    std::vector<std::uint8_t> out(sst.streamSize());
    sst.write(out.data());
    // The first record has id 0x00FC and each continuation 0x003C, each followed by its 2-byte
    // length. Only the continuation that splits a string opens with an option byte.
    std::string expected = std::string("\xFC\x00\x12\x00", 4) + std::string("\x04\0\0\0\x04\0\0\0", 8) +
                           std::string("\x07\0\0", 3) + "abcdefg" + std::string("\x3C\x00\x14\x00", 4) +
                           std::string("\x02\0\0", 3) + "xy" + std::string("\x1E\0\0", 3) + thirty.substr(0, 12) +
                           std::string("\x3C\x00\x13\x00\x00", 5) + thirty.substr(12) +
                           std::string("\x3C\x00\x04\x00", 4) + std::string("\x01\0\0", 3) + "z";
    EXPECT_EQ(std::string(out.begin(), out.end()), expected);

    // 16-bit characters are never cut: a new record holds the header and 8
    // characters (19 of 20 bytes), the last 2 follow the option byte.
    SharedStrings wide(20);
    wide.add({"abcde", 5, false});
    wide.add({std::string(20, '\x41'), 10, true});
    // 16 = 8 bytes of counts + 3 + 5.
    EXPECT_EQ(wide.recordSizes(), (std::vector<std::size_t>{16, 19, 5}));
}
