// Export of a generated parts list: the spreadsheet walked record by record
// and opened by python3-xlrd, the plain text byte for byte, the rich text
// read back by the tests' own RTF reader, and failures that leave nothing.

#include "partslist/catalog.h"
#include "partslist/parts_list_export.h"
#include "partslist/parts_list_generation.h"
#include "platform/error.h"
#include "platform/file_write.h"
#include "tests/reports/rtf_reader.h"
#include "tests/support/command.h"
#include "tests/xls/biff_record_walker.h"
#include "wizard_fixture.h"
#include "xls/xls_write.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <map>

namespace okv {
namespace {

using xls::test::BiffRecord;

// Copies an order code into a std::string so it can be joined into the "Net_" and "List_" keys of
// the pricing file.
std::string code(int key) { return std::string(catalogEntry(key).orderCode); }

// A French list with both prices: the chassis (key 1) has no full price, the
// power cords (key 34, x3) and the analog adapters (key 111, x2) have both.
struct FrenchList {
    test::Wizard f;
    PartsList list;
    FrenchList()
    {
        // A Net_ price for key 1 only, and both List_ and Net_ prices for keys 34 and 111, keyed
        // by order code; the expected cells below multiply these by quantity, e.g. 3 × 1299 =
        // 3897.
        test::writeFile(f.ini, "[Pricing]\nNet_" + code(1) + "=900\nList_" + code(34) + "=1299\nNet_" + code(34) +
                                   "=1000\nList_" + code(111) + "=50\nNet_" + code(111) + "=40\n");
        // The French language is chosen before generation, so the title and headings come out in
        // French.
        f.state.Fren_LangClick();
        WizardAnswers a;
        a.spin(Spin::ATA) = 2;
        // The two flags ask for both price columns; 2 ATA gives the two analog adapters of key
        // 111.
        list = generatePartsList(f.state, a, {true, true}, f.ini, f.dialogs);
    }
};

// Cells of the first worksheet: (row, col) -> (kind, value text, XF index).
struct Cell {
    // Record kind ("text" or "number"), the value as text, and the XF index that sets the cell's
    // format.
    std::string kind;
    std::string value;
    unsigned xf;
    bool operator==(const Cell&) const = default;
};

// Walks the BIFF records of the sheet: LABELSST (0x00FD) holds row, column and XF at offsets 0, 2
// and 4 and a 32-bit shared-string index at 6, and NUMBER (0x0203) holds a double at 6; a later
// record for the same cell overwrites an earlier one.
std::map<std::pair<int, int>, Cell> cellsOf(const std::vector<BiffRecord>& rs)
{
    std::vector<std::u16string> sst = xls::test::readSst(rs).texts;
    std::map<std::pair<int, int>, Cell> cells;
    for (const auto& r : rs) {
        if (r.id == 0x00FD) {
            const std::u16string& t = sst.at(r.u32(6));
            std::string v;
            for (char16_t ch : t)
                v += ch < 0x80 ? static_cast<char>(ch) : '?';
            cells[{static_cast<int>(r.u16(0)), static_cast<int>(r.u16(2))}] = {"text", v, r.u16(4)};
        } else if (r.id == 0x0203) {
            cells[{static_cast<int>(r.u16(0)), static_cast<int>(r.u16(2))}] = {
                "number", std::to_string(static_cast<long long>(r.f64(6))), r.u16(4)};
        }
    }
    return cells;
}

TEST(Export, SpreadsheetLaysTheTableDownWithBoldHeadingsAndTotals)
{
    FrenchList l;
    test::TempDir dir;
    xls::TXLSWrite writer;
    exportSpreadsheet(writer, l.list, dir.file("list.xls"));
    const auto rs = xls::test::walkRecords(xls::test::workbookStream(dir.file("list.xls")));

    // One cell format added, bold: XF 16 + 0.
    ASSERT_EQ(writer.Formats.Count(), 1);
    // Cells with no added format carry XF 15, while the one bold format added by the export is XF
    // 16.
    const unsigned bold = 16, none = 15;
    const auto cells = cellsOf(rs);
    // The totals add whatever prices exist: full price 3897 + 100 = 3997, since the chassis has
    // none, and reduced price 900 + 3000 + 80 = 3980.
    const std::map<std::pair<int, int>, Cell> expected = {
        {{0, 0}, {"text", "Liste d?taill?e des ?quipements - Europe", bold}},
        {{1, 0}, {"text", "Qty", bold}},
        {{1, 1}, {"text", "Eng Code", bold}},
        {{1, 2}, {"text", "CPC Code", bold}},
        {{1, 3}, {"text", "Description", bold}},
        {{1, 4}, {"text", "Prix", bold}},
        {{1, 5}, {"text", "Prix reduit", bold}},
        {{2, 0}, {"text", "1", none}},
        {{2, 1}, {"text", std::string(catalogEntry(1).partNumber), none}},
        {{2, 2}, {"text", code(1), none}},
        {{2, 3}, {"text", std::string(catalogEntry(1).description), none}},
        // The chassis' missing full price: no cell.
        {{2, 5}, {"number", "900", none}},
        {{3, 0}, {"text", "3", none}},
        {{3, 1}, {"text", std::string(catalogEntry(34).partNumber), none}},
        {{3, 2}, {"text", code(34), none}},
        {{3, 3}, {"text", std::string(catalogEntry(34).description), none}},
        {{3, 4}, {"number", "3897", none}},
        {{3, 5}, {"number", "3000", none}},
        {{4, 0}, {"text", "2", none}},
        {{4, 1}, {"text", std::string(catalogEntry(111).partNumber), none}},
        {{4, 2}, {"text", code(111), none}},
        {{4, 3}, {"text", std::string(catalogEntry(111).description), none}},
        {{4, 4}, {"number", "100", none}},
        {{4, 5}, {"number", "80", none}},
        // Row 5 empty; the totals two rows below the last item, in bold.
        {{6, 3}, {"text", "Total:", bold}},
        {{6, 4}, {"number", "3997", bold}},
        {{6, 5}, {"number", "3980", bold}},
    };
    EXPECT_EQ(cells, expected);

    // The four widths, each column's own.
    std::vector<std::array<unsigned, 3>> widths;
    // Each COLINFO (0x007D) record gives first column, last column and width, so four records
    // cover all six columns, with columns 1–2 and 4–5 sharing a width.
    for (const auto& r : xls::test::recordsWithId(rs, 0x007D))
        widths.push_back({r.u16(0), r.u16(2), r.u16(4)});
    EXPECT_EQ(widths, (std::vector<std::array<unsigned, 3>>{{0, 0, 900}, {1, 2, 3700}, {3, 3, 12000}, {4, 5, 2500}}));
}

TEST(Export, EachExportAddsABoldFormatAndUsesIt)
{
    FrenchList l;
    test::TempDir dir;
    xls::TXLSWrite writer;
    exportSpreadsheet(writer, l.list, dir.file("a.xls"));
    exportSpreadsheet(writer, l.list, dir.file("b.xls"));
    // The same writer keeps the format from the first export, so the second export adds another
    // bold format and uses that one.
    ASSERT_EQ(writer.Formats.Count(), 2);
    EXPECT_TRUE(writer.Formats[1].Font.Style & xls::xfsBold);
    const auto rs = xls::test::walkRecords(xls::test::workbookStream(dir.file("b.xls")));
    // The 16 base XF records plus one for each added format are written into the second file.
    EXPECT_EQ(xls::test::recordsWithId(rs, 0x00E0).size(), 16u + 2u) << "both formats in the second file";
    const auto cells = cellsOf(rs);
    // The heading and the total both use the second bold format, XF 17, not the first one left
    // over from the earlier export.
    EXPECT_EQ(cells.at({1, 0}).xf, 17u);
    EXPECT_EQ(cells.at({6, 4}).xf, 17u);
}

TEST(Export, AListWithoutPricesFillsFourColumnsAndStillSetsSixWidths)
{
    test::Wizard f;
    const PartsList list = generatePartsList(f.state, WizardAnswers{}, {false, false}, f.ini, f.dialogs);
    test::TempDir dir;
    xls::TXLSWrite writer;
    exportSpreadsheet(writer, list, dir.file("plain.xls"));
    const auto rs = xls::test::walkRecords(xls::test::workbookStream(dir.file("plain.xls")));
    // Without prices every cell lies in columns 0–3, and nothing lies below the last item row, so
    // no totals row is written.
    for (const auto& [pos, cell] : cellsOf(rs)) {
        EXPECT_LT(pos.second, 4) << pos.first;
        EXPECT_LE(pos.first, list.lastItemRow) << "no totals row";
    }
    EXPECT_EQ(xls::test::recordsWithId(rs, 0x007D).size(), 4u);
}

// What python3-xlrd, an independent reader, makes of the file.
std::string xlrdDump(const std::string& file)
{
    // The file name goes through shellQuoted; stderr is appended to stdout, so a failing script's
    // message shows up in the assertion output.
    const test::CommandRun r = test::runCommand("/usr/bin/python3 '" OKV_SOURCE_DIR "/tests/xls/xlrd_dump.py' " +
                                                test::shellQuoted(file) + " 1");
    return r.out + r.err;
}

TEST(Export, AnIndependentReaderSeesTheValuesAndTheBold)
{
    FrenchList l;
    test::TempDir dir;
    xls::TXLSWrite writer;
    exportSpreadsheet(writer, l.list, dir.file("list.xls"));
    const std::string dump = xlrdDump(dir.file("list.xls"));
    // Each expected line is matched together with its newline, so it must end where the dump's
    // line ends; unlike cellsOf, xlrd reports the real accents.
    for (const std::string line :
         {"sheet Sheet1", "0,0 text Liste détaillée des équipements - Europe bold", "1,4 text Prix bold",
          "3,4 number 3897.0", "4,5 number 80.0", "6,3 text Total: bold", "6,4 number 3997.0 bold",
          "6,5 number 3980.0 bold", "width 3 12000"})
        EXPECT_NE(dump.find(line + "\n"), std::string::npos) << line << "\n" << dump;
    // The trailing space stops "2,4 " from matching longer coordinates such as a column 40.
    EXPECT_EQ(dump.find("2,4 "), std::string::npos) << "the missing price has no cell";
}

TEST(Export, PlainTextIsWindows1252WithCrLf)
{
    FrenchList l;
    test::TempDir dir;
    exportPlainText(l.list, dir.file("list.txt"));
    std::string expected;
    for (const auto& p : l.list.Parts_List.paragraphs())
        expected += p.text + "\r\n";
    // The accents in Windows-1252, one byte each.
    auto pos = expected.find("Liste détaillée des équipements");
    ASSERT_NE(pos, std::string::npos);
    // The literal is split after \xE9 because "\xE9e" would be read as a single hex escape and
    // lose the "e".
    expected.replace(pos, std::string("Liste détaillée des équipements").size(),
                     "Liste d\xE9taill\xE9" "e des \xE9quipements");
    // The French missing-price note must appear in the text.
    std::size_t note = expected.find("*Note: certains prix sont manquant.");
    EXPECT_NE(note, std::string::npos);
    EXPECT_EQ(test::readFile(dir.file("list.txt")), expected);
    // The file begins with two paragraphs holding a single space, each ended by CR LF.
    EXPECT_EQ(expected.substr(0, 6), " \r\n \r\n");
}

TEST(Export, PlainTextReplacesWhatTheCodePageLacks)
{
    PartsList list;
    // The input is UTF-8: the euro sign must become byte 0x80 of Windows-1252, the square root,
    // which has no byte there, becomes '?', and the single paragraph still ends in CR LF.
    list.Parts_List.append("Prix 10 \xE2\x82\xAC, \xE2\x88\x9A 2"); // the euro sign is in the page, the root sign not
    EXPECT_EQ(plainTextBytes(list), "Prix 10 \x80, ? 2\r\n");
}

TEST(Export, RichTextReadsBackWithTheTitleBoldAndUnderlined)
{
    FrenchList l;
    test::TempDir dir;
    exportRichText(l.list, dir.file("list.rtf"));
    const test::RtfRead read = test::readRtf(test::readFile(dir.file("list.rtf")));
    ASSERT_TRUE(read.ok) << read.error;
    const auto& shown = l.list.Parts_List.paragraphs();
    // The paragraph count must match before the indexed loop, or the loop would read past the end
    // of read.paragraphs.
    ASSERT_EQ(read.paragraphs.size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(read.paragraphs[i].text, shown[i].text) << i;
        EXPECT_EQ(read.paragraphs[i].bold, shown[i].style.bold) << i;
        EXPECT_EQ(read.paragraphs[i].underline, shown[i].style.underline) << i;
    }
    // Paragraph 2 is the list's title, which the loop above checks only against the in-memory
    // style.
    EXPECT_EQ(read.paragraphs[2].text, "Liste détaillée des équipements - Europe");
    EXPECT_TRUE(read.paragraphs[2].bold && read.paragraphs[2].underline);
}

TEST(Export, AFailedExportLeavesNoFileAndTheWriterUsable)
{
    FrenchList l;
    test::TempDir dir;
    test::writeFile(dir.file("plain"), "x");
    // A regular file named "plain" makes "plain/list" impossible to create, so every export type
    // must fail at open time.
    const std::string blocked = dir.file("plain") + "/list";
    xls::TXLSWrite writer;
    for (ExportType t : {ExportType::Spreadsheet, ExportType::RichText, ExportType::PlainText})
        EXPECT_THROW(exportPartsList(t, writer, l.list, blocked), Error);
    EXPECT_FALSE(writer.FileIsOpen());
    // A write that fails at the last moment leaves the old file as it was,
    // whatever the type, and no temporary file.
    seam::setReplaceHook([](const std::string&) { return ENOSPC; });
    for (ExportType t : {ExportType::Spreadsheet, ExportType::RichText, ExportType::PlainText}) {
        test::writeFile(dir.file("old"), "old");
        EXPECT_THROW(exportPartsList(t, writer, l.list, dir.file("old")), Error);
        EXPECT_EQ(test::readFile(dir.file("old")), "old");
    }
    // Clearing the hook with an empty function lets the later export in this test write normally.
    seam::setReplaceHook({});
    EXPECT_FALSE(writer.FileIsOpen());
    // Only the two files the test wrote itself may remain, so a failed export leaves neither a
    // temporary file nor a partial target.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"old", "plain"}));
    // And the writer exports again.
    exportSpreadsheet(writer, l.list, dir.file("again.xls"));
    EXPECT_TRUE(std::filesystem::exists(dir.file("again.xls")));
}

} // namespace
} // namespace okv
