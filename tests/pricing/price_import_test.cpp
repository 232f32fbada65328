// The price-import model: headings and captions, the reader's events as the
// grid takes them, imports of real files (other programs' and our writer's,
// BIFF8, BIFF5 and BIFF4), Save and exit into the store, a store that cannot
// be written, and files that are not price lists at all.

#include "pricing/price_import.h"

#include "platform/dialog_port.h"
#include "pricing_support.h"
#include "xls/xls_write.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <random>

namespace okv {
namespace {

using namespace okv::test;
using Outcome = PriceImport::ImportOutcome;
using Saved = PriceImport::SaveOutcome;
using Keys = std::vector<std::pair<std::string, std::string>>;
// Expected data cells by spreadsheet row (1-based) and column letter index (0 = A).
using Grid = std::map<std::pair<int, int>, std::string>;

// Declaration order builds the dialog port before the PriceImport that is given it.
struct Fixture {
    SettingsFolder settings;
    RecordingDialogPort dialogs;
    PriceImport m{dialogs};

    // OpenBtnClick asks the callback for a path; this one always answers with path, while an empty
    // optional means the user cancelled, as the notice test shows.
    Outcome import(const std::string& path)
    {
        return m.OpenBtnClick([path] { return std::optional<std::string>(path); });
    }
    // Every data cell against `expected` (all others empty).
    void expectGrid(const Grid& expected) const
    {
        // Grid column c shows spreadsheet column c - 1 and grid row r spreadsheet row r, so a
        // reader event at zero-based column x, row y lands in Cells(x + 1, y + 1); headings are
        // not checked.
        for (int r = 1; r < PriceImport::RowCount; ++r)
            for (int c = 1; c < PriceImport::ColCount; ++c) {
                const auto it = expected.find({r, c - 1});
                EXPECT_EQ(m.Cells(c, r), it == expected.end() ? "" : it->second)
                    << "spreadsheet cell " << char('A' + c - 1) << r;
            }
    }
};

// ------------------------------------------------------------------ window

TEST(PriceImport, CreationSetsHeadingsAndWidths)
{
    RecordingDialogPort d;
    PriceImport m(d);
    // The corner cell is blank, columns 1 to 5 are lettered A to E, and rows are numbered 1 to
    // 499.
    EXPECT_EQ(m.Cells(0, 0), "");
    const char* letters[] = {"A", "B", "C", "D", "E"};
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(m.Cells(c, 0), letters[c - 1]);
    for (int r = 1; r <= 499; ++r)
        EXPECT_EQ(m.Cells(0, r), std::to_string(r));
    EXPECT_EQ(m.rowCount(), 500);
    EXPECT_EQ(m.colCount(), 6);
    // Column 0 is the narrow row-number column; column 3, spreadsheet column C, is the wide one.
    const int widths[] = {24, 64, 64, 296, 64, 64};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(m.colWidth(c), widths[c]) << c;
    EXPECT_EQ(m.rowHeight(1), 16);
    // An unwritten cell carries format 0, and no cell can be typed into.
    EXPECT_EQ(m.formatIndex(1, 1), 0);
    EXPECT_FALSE(PriceImport::editable(1, 1));
    // isFixed holds for column 0 and for row 0, the headings.
    EXPECT_TRUE(PriceImport::isFixed(0, 3) && PriceImport::isFixed(3, 0) && !PriceImport::isFixed(1, 1));
    // The reader's settings of this window.
    const auto& r = m.XLSRead1();
    // StrTRUE and StrFALSE become the texts of boolean cells, and FuncArgSeparator appears in
    // formula texts such as "=DATE(2023;3;15)" in the events test.
    EXPECT_EQ(r.StrTRUE, "TRUE");
    EXPECT_EQ(r.StrFALSE, "FALSE");
    EXPECT_EQ(r.ErrorLevel, xls::xelMessage);
    EXPECT_EQ(r.FuncArgSeparator, ";");
    EXPECT_EQ(r.Codepage(), 936);
}

TEST(PriceImport, CaptionsFollowTheLanguageAtEveryActivation)
{
    RecordingDialogPort d;
    PriceImport m(d);
    const std::array<std::array<const char*, 3>, 9> table = {{
        {"TPricing_Form", "Import Pricing", "Importer Chiffrage"},
        {"File1", "&File", "&Fichier"},
        {"OpenItem", "&Import...", "&Importer..."},
        {"OpenBtn", "&Import...", "&Importer..."},
        {"SaveItem", "&Save && Exit", "&Sauver && Quitter"},
        {"CloseItem", "&Exit without saving", "&Quitter sans sauver"},
        {"Label1", "Use this screen to import prices for the parts list, from an Excel spreadsheet.",
         "Utilisez cet écran pour importer les prix  d'un fichier Excel."},
        {"OkBtn", "OK", "OK"},
        {"CancelBtn", "Cancel", "Annuler"},
    }};
    // As in the editor tests, equal sizes mean the table covers every caption.
    EXPECT_EQ(PriceImport::captions().size(), table.size());
    for (Language l : {Language::French, Language::English}) {
        m.FormActivate(l);
        for (const auto& row : table)
            EXPECT_EQ(m.caption(row[0]), row[l == Language::English ? 1 : 2]) << row[0];
    }
    // An unknown name gives an empty caption rather than failing.
    EXPECT_EQ(m.caption("Nothing"), "");
}

TEST(PriceImport, NoticeBeforeEveryImportAndCancelLeavesAnEmptiedGrid)
{
    Fixture f;
    // Activated in French, so the notice checked below is the French one.
    f.m.FormActivate(Language::French);
    ASSERT_EQ(f.import(fixture("lo-biff8-pricelist-dev.xls")), Outcome::Read);
    EXPECT_EQ(f.m.Cells(2, 2), "P0TEST0");
    // On success the notice, shown before the file is chosen, is the import's only dialog.
    const std::vector<RecordingDialogPort::Shown>& shown = f.dialogs.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, DialogKind::Information);
    EXPECT_EQ(shown[0].buttons, DialogButtons::Ok);
    // \r\r separates the paragraphs of the notice.
    EXPECT_EQ(shown[0].text,
              "SVP assurez vous que le fichier  d'où vous importez  les prix n'est pas ouvert avec Excel.\r\r"
              "Les colonnes doivent être dans cet ordre:  Colonne A - Quor Code, Colonne B - A0 Code, Colonne C - "
              "Description, Colonne D - Prix, Colonne E - Prix Réduit.\r\r"
              "Si le fichier Excel ne s'ouvre pas, vous devez peut-être déplacer la feuille \"Price List\" en "
              "première position (en utilisant Excel).");

    f.m.FormActivate(Language::English);
    // A widened column, which the next import sets back to 64 even though the user cancels.
    f.m.growColWidth(4, 180);
    bool asked = false;
    // The chooser returns no path, so the import stops after the notice and after the grid has
    // been emptied.
    EXPECT_EQ(f.m.OpenBtnClick([&] {
        asked = true;
        // The grid is emptied before the dialog shows.
        EXPECT_EQ(f.m.Cells(2, 2), "");
        return std::optional<std::string>();
    }),
              Outcome::Cancelled);
    EXPECT_TRUE(asked);
    ASSERT_EQ(f.dialogs.shown().size(), 2u);
    EXPECT_EQ(f.dialogs.shown()[1].text,
              "Please make sure the spreadsheet you are importing from is NOT currently open with Excel.\r\r"
              "Make sure the columns are as follows: Column A - Quor Code, Column B - A0 Code, Column C - "
              "Description, Column D - List Price, Column E - Discounted Price.\r\r"
              "If the correct worksheet page doesn't open, you may need to move your Price List worksheet to be "
              "the first worksheet in the file (using Excel).");
    // Cancelling leaves no data and every format back at 0, while the heading letters stay.
    f.expectGrid({});
    for (int r = 1; r < 500; ++r)
        EXPECT_EQ(f.m.formatIndex(3, r), 0);
    EXPECT_EQ(f.m.colWidth(4), 64);
    EXPECT_EQ(f.m.Cells(4, 0), "D");
    // busy off, the label showing and the progress bar hidden: the state of an idle window.
    EXPECT_FALSE(f.m.busy);
    EXPECT_TRUE(f.m.Label1Visible);
    EXPECT_FALSE(f.m.ProgressVisible);

    // OK now finds nothing, and the window closes; nothing is written.
    f.dialogs.clear();
    // With no prices in the grid, OK shows an error yet still closes, and it creates no settings
    // file.
    EXPECT_EQ(f.m.OkBtnClick(), Saved::NothingFound);
    ASSERT_EQ(f.dialogs.shown().size(), 1u);
    EXPECT_EQ(f.dialogs.shown()[0].kind, DialogKind::Error);
    EXPECT_EQ(f.dialogs.shown()[0].text, "No pricing information was found.");
    EXPECT_TRUE(f.m.closeRequested);
    EXPECT_FALSE(std::filesystem::exists(f.settings.ini()));
}

// ------------------------------------------------------------------ events

TEST(PriceImport, ReaderEventsAsTheGridTakesThem)
{
    RecordingDialogPort d;
    PriceImport m(d);
    // The reader's event handlers are called directly, just as the reader calls them while reading
    // a file, so no file is opened.
    xls::TXLSRead& r = m.XLSRead1();

    // Text, inside and at the edges of the grid; outside it nothing changes.
    r.OnStringCell(r, 1, 0, 5, "A0123", false);
    EXPECT_EQ(m.Cells(2, 1), "A0123");
    EXPECT_EQ(m.formatIndex(2, 1), 5);
    // Column 4, row 498 is the last reader position the grid holds.
    r.OnStringCell(r, 4, 498, 6, "last", false);
    EXPECT_EQ(m.Cells(5, 499), "last");
    // Each event below falls outside the grid (column 5, row 499, a far position, a formula in
    // column 5, a row description for row 499), so none may count as a change.
    const std::uint64_t before = m.generation();
    r.OnStringCell(r, 5, 0, 7, "column F", false);
    r.OnStringCell(r, 0, 499, 7, "row 500", false);
    r.OnNumberCell(r, 5, 3, 7, 1.0, false);
    r.OnBlankCell(r, 200, 60000, 7);
    r.OnFormulaCell(r, 5, 3, "A1");
    r.OnRow(r, 499, 0, 4, 7, 255);
    EXPECT_EQ(m.generation(), before);
    EXPECT_EQ(m.Cells(0, 500), "");
    EXPECT_EQ(m.Cells(6, 1), "");

    // A formula shows its text; its value is ignored but its format kept.
    r.OnFormulaCell(r, 4, 1, "D2*0.8");
    r.OnNumberCell(r, 4, 1, 9, 1039.2, true);
    EXPECT_EQ(m.Cells(5, 2), "=D2*0.8");
    EXPECT_EQ(m.formatIndex(5, 2), 9);
    r.OnFormulaCell(r, 2, 1, "B2&\"x\"");
    r.OnStringCell(r, 2, 1, 3, "A0123x", true);
    EXPECT_EQ(m.Cells(3, 2), "=B2&\"x\"");
    EXPECT_EQ(m.formatIndex(3, 2), 3);
    r.OnFormulaCell(r, 3, 1, "TRUE()");
    r.OnBoolCell(r, 3, 1, 4, true, true);
    EXPECT_EQ(m.Cells(4, 2), "=TRUE()");
    // The arguments keep the ';' separator set at creation.
    r.OnFormulaCell(r, 0, 1, "DATE(2023;3;15)");
    r.OnDateTimeCell(r, 0, 1, 4, 45000, true);
    EXPECT_EQ(m.Cells(1, 2), "=DATE(2023;3;15)");

    // Numbers without a format: the general form; dates: the short date.
    r.OnNumberCell(r, 3, 2, -1, 1299.5, false);
    EXPECT_EQ(m.Cells(4, 3), "1299.5");
    EXPECT_EQ(m.formatIndex(4, 3), -1);
    // 45000 as a date with no format shows as 3/15/2023 here.
    r.OnDateTimeCell(r, 2, 2, -1, 45000, false);
    EXPECT_EQ(m.Cells(3, 3), "3/15/2023");
    // An eleven-digit whole number shows in full rather than in exponent form.
    r.OnNumberCell(r, 1, 2, -1, 12345678901.0, false);
    EXPECT_EQ(m.Cells(2, 3), "12345678901");

    // Booleans take the reader's words.
    r.OnBoolCell(r, 0, 3, 2, true, false);
    r.OnBoolCell(r, 1, 3, 2, false, false);
    EXPECT_EQ(m.Cells(1, 4), "TRUE");
    EXPECT_EQ(m.Cells(2, 4), "FALSE");

    // A blank cell and a row description set formats only.
    r.OnBlankCell(r, 3, 3, 11);
    EXPECT_EQ(m.formatIndex(4, 4), 11);
    // The description of reader row 9 sets format 12 on grid row 10 from reader column 1 on, cut
    // at the grid's edge, so column A keeps format 0.
    r.OnRow(r, 9, 1, 300, 12, 255);
    for (int c = 2; c <= 5; ++c)
        EXPECT_EQ(m.formatIndex(c, 10), 12) << c;
    EXPECT_EQ(m.formatIndex(1, 10), 0);
    // A second description that starts at column 0 with format -1 reaches column A and still
    // writes no text.
    r.OnRow(r, 9, 0, 4, -1, 255);
    EXPECT_EQ(m.formatIndex(1, 10), -1);
    EXPECT_EQ(m.Cells(1, 10), "");

    // A later cell at the same place (a later worksheet) replaces the text.
    r.OnStringCell(r, 1, 0, 8, "B0999", false);
    EXPECT_EQ(m.Cells(2, 1), "B0999");
    EXPECT_EQ(m.formatIndex(2, 1), 8);

    // Every worksheet is read; progress is shown as reported.
    bool readIt = false;
    // The handler sets readIt to true for each sheet, so the reader goes on through every
    // worksheet.
    r.OnSheet(r, "Sheet2", 1, readIt);
    EXPECT_TRUE(readIt);
    // The percentage the reader reports is stored in Progress as it is.
    r.OnProgress(r, 42);
    EXPECT_EQ(m.Progress, 42);
    // Rich texts reach the grid as plain texts.
    EXPECT_FALSE(r.OnRichCell);
}

// ------------------------------------------------------- other programs' files

const Grid priceListGrid = {
    {{1, 0}, "Part Number"}, {{1, 1}, "Order Code"}, {{1, 2}, "Description"}, {{1, 3}, "List Price"},
    {{1, 4}, "Discounted Price"},
    {{2, 0}, "50000"}, {{2, 1}, "P0TEST0"}, {{2, 2}, "Desk phone 1"}, {{2, 3}, "$190.87"}, {{2, 4}, "153"},
    {{3, 0}, "QX-1007"}, {{3, 1}, "B0121558"}, {{3, 2}, "Conference unit 2"}, {{3, 3}, "$1,065.45"}, {{3, 4}, "852"},
    {{4, 0}, "QX-1014"}, {{4, 1}, "A0794319"}, {{4, 2}, "Passerelle RNIS 3"}, {{4, 3}, "$2,532.79"},
    {{4, 4}, "=D4*0.8"},
    {{5, 0}, "QX-1021"}, {{5, 1}, "P0TEST3"}, {{5, 2}, "Module d'écoute 4"}, {{5, 4}, "834"},
    {{6, 0}, "50004"}, {{6, 1}, "B0463037"}, {{6, 2}, "Battery pack 5"}, {{6, 3}, "$1,122.31"}, {{6, 4}, "898"},
    {{7, 0}, "QX-1035"}, {{7, 1}, "D0765432"}, {{7, 2}, "Wall mount 6"}, {{7, 3}, "$3,051.29"}, {{7, 4}, "2,441"},
    {{8, 0}, "QX-1042"}, {{8, 1}, "P0TEST6"}, {{8, 2}, "Fibre patch 7"}, {{8, 3}, "$3,634.10"},
    {{9, 0}, "QX-1049"}, {{9, 1}, "B0465093"}, {{9, 2}, "Clé USB licence 8"}, {{9, 3}, "$860.05"},
    {{9, 4}, "=D9*0.8"},
    {{10, 0}, "50008"}, {{10, 1}, "A0906884"}, {{10, 2}, "Desk phone 9"}, {{10, 3}, "$709.55"}, {{10, 4}, "568"},
    {{11, 0}, "QX-1063"}, {{11, 1}, "P0TEST9"}, {{11, 2}, "Conference unit 10"}, {{11, 3}, "$1,847.21"},
    {{11, 4}, "1,478"},
    {{12, 0}, "QX-1070"}, {{12, 1}, "B0411088"}, {{12, 2}, "Passerelle RNIS 11"}, {{12, 4}, "3,037"},
    {{13, 0}, "QX-1077"}, {{13, 1}, "B7654321"}, {{13, 2}, "Module d'écoute 12"}, {{13, 3}, "$1,908.99"},
    {{13, 4}, "1,527"},
    {{14, 0}, "50012"}, {{14, 1}, "P0TEST12"}, {{14, 2}, "Battery pack 13"}, {{14, 3}, "$3,504.10"},
    {{14, 4}, "=D14*0.8"},
    {{15, 0}, "QX-1091"}, {{15, 1}, "B0441055"}, {{15, 2}, "Wall mount 14"}, {{15, 3}, "$10,617.79"},
    {{15, 4}, "8,494"},
    {{16, 0}, "FX-1"}, {{16, 1}, "P0KIT2"}, {{16, 2}, "Text prices"}, {{16, 3}, "2,500.75"}, {{16, 4}, "$1,999"},
    {{17, 0}, "FX-2"}, {{17, 1}, "A0000042"}, {{17, 2}, "Huge"}, {{17, 3}, "$98,765,432,109.00"}, {{17, 4}, "1"},
    {{18, 0}, "FX-3"}, {{18, 1}, "7654321"}, {{18, 2}, "Numeric order code"}, {{18, 3}, "$3.00"}, {{18, 4}, "2"},
};

// The settings file before the import: another section, a comment, a price
// the import replaces, one it keeps (its new value has 11 digits) and one of
// an entry the list does not hold.
const std::string iniBefore = "; settings\n"
                              "[Desktop]\n"
                              "Language=1\n"
                              "\n"
                              "[Pricing]\n"
                              "List_P0TEST0=1\n"
                              "List_A0000042=77\n"
                              "Net_Z0OLD=5\n"
                              "; kept\n"
                              "[Other]\n"
                              "x=y\n";

// Replaced keys keep their place; new keys follow the section's last line, "; kept", in row order;
// other sections stay untouched. A price is the digits before any '.', other characters skipped:
// "$1,065.45" gives 1065 and "=D4*0.8" gives 40. Rows with a code not starting A0, B0 or P0, or
// with either price cell empty, add nothing, as D0765432, P0TEST3 and P0TEST6 show; the
// eleven-digit list price of A0000042 leaves its 77.
const std::string iniAfter = "; settings\n"
                             "[Desktop]\n"
                             "Language=1\n"
                             "\n"
                             "[Pricing]\n"
                             "List_P0TEST0=190\n"
                             "List_A0000042=77\n"
                             "Net_Z0OLD=5\n"
                             "; kept\n"
                             "Net_P0TEST0=153\n"
                             "List_B0121558=1065\n"
                             "Net_B0121558=852\n"
                             "List_A0794319=2532\n"
                             "Net_A0794319=40\n"
                             "List_B0463037=1122\n"
                             "Net_B0463037=898\n"
                             "List_B0465093=860\n"
                             "Net_B0465093=90\n"
                             "List_A0906884=709\n"
                             "Net_A0906884=568\n"
                             "List_P0TEST9=1847\n"
                             "Net_P0TEST9=1478\n"
                             "List_P0TEST12=3504\n"
                             "Net_P0TEST12=140\n"
                             "List_B0441055=10617\n"
                             "Net_B0441055=8494\n"
                             "List_P0KIT2=2500\n"
                             "Net_P0KIT2=1999\n"
                             "Net_A0000042=1\n"
                             "[Other]\n"
                             "x=y\n";

// Runs the same checks on the same list as written by two producers, named in the instantiation
// below.
class PriceListFile : public ::testing::TestWithParam<const char*> {};

TEST_P(PriceListFile, GridCellByCellAndStoreKeyByKey)
{
    Fixture f;
    f.settings.writeIni(iniBefore);
    std::vector<int> progress;
    // Besides collecting the distinct progress values, checks on every change that busy goes with
    // the visible bar and that the label and the bar are never shown together.
    f.m.onChanged = [&] {
        if (f.m.ProgressVisible && (progress.empty() || progress.back() != f.m.Progress))
            progress.push_back(f.m.Progress);
        EXPECT_EQ(f.m.busy, f.m.ProgressVisible);
        EXPECT_NE(f.m.Label1Visible, f.m.ProgressVisible);
    };
    // Reading moves the bar from 0 to 100 in order and hides it again at the end.
    ASSERT_EQ(f.import(fixture(GetParam())), Outcome::Read);
    f.expectGrid(priceListGrid);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FALSE(f.m.busy || f.m.ProgressVisible);

    // The format index is the cell's own: the reader formats its value back.
    EXPECT_EQ(f.m.XLSRead1().FormatValue(f.m.formatIndex(4, 2), 190.87), "$190.87");
    EXPECT_EQ(f.m.XLSRead1().FormatValue(f.m.formatIndex(5, 2), 152.7), "153");

    progress.clear();
    f.dialogs.clear();
    // OK stores the prices, shows one information message and closes.
    EXPECT_EQ(f.m.OkBtnClick(), Saved::Imported);
    EXPECT_EQ(readFile(f.settings.ini()), iniAfter);
    EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{"The Pricing information has been imported."});
    EXPECT_EQ(f.dialogs.shown()[0].kind, DialogKind::Information);
    EXPECT_TRUE(f.m.closeRequested);
    // Row by row: the last found row is 17 (17 div 5).
    EXPECT_EQ(progress, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(f.m.busy || f.m.ProgressVisible);
    EXPECT_TRUE(f.m.Label1Visible);
    // The grid stays for the next opening.
    EXPECT_EQ(f.m.Cells(2, 2), "P0TEST0");
}

// Each case is named after its producer by the first letter of its file name.
INSTANTIATE_TEST_SUITE_P(Producers, PriceListFile,
                         ::testing::Values("lo-biff8-pricelist-dev.xls", "xlwt-biff8-pricelist-dev.xls"),
                         [](const auto& info) { return std::string(info.param[0] == 'l' ? "LibreOffice" : "xlwt"); });

TEST(PriceImport, LaterWorksheetsReplaceEarlierOnes)
{
    // Three worksheets: "Read me", "Price List", then "Totals", whose formulas
    // in column B replace the order codes of rows 1 to 5.
    Fixture f;
    // French, for the French success message below.
    f.m.FormActivate(Language::French);
    ASSERT_EQ(f.import(fixture("gnumeric-biff5-multisheet-dev.xls")), Outcome::Read);
    Grid g;
    // Rows 1 to 5 join the later sheet's columns A and B to the earlier sheet's C to E: a later
    // cell replaces an earlier one only where the later sheet has a cell.
    const std::vector<std::array<const char*, 5>> rows = {
        {"Total list", "=SUM('Price List'!D2:D13)", "Description", "List Price", "Discounted Price"},
        {"First code", "='Price List'!B2", "Desk phone 1", "$190.87", "153"},
        {"Max discounted", "=MAX('Price List'!E2:E13)", "Conference unit 2", "$1,065.45", "852"},
        {"Rows", "=COUNTA('Price List'!A2:A13)", "Passerelle RNIS 3", "$2,532.79", "=D4*0.8"},
        {"Note cell", "='Read me'!A1", "Module d'écoute 4", "", "834"},
        {"50004", "B0463037", "Battery pack 5", "$1,122.31", "898"},
        {"QX-1035", "D0765432", "Wall mount 6", "$3,051.29", "2,441"},
        {"QX-1042", "P0TEST6", "Fibre patch 7", "$3,634.10", ""},
        {"QX-1049", "B0465093", "Clé USB licence 8", "$860.05", "=D9*0.8"},
        {"50008", "A0906884", "Desk phone 9", "$709.55", "568"},
        {"QX-1063", "P0TEST9", "Conference unit 10", "$1,847.21", "1,478"},
        {"QX-1070", "B0411088", "Passerelle RNIS 11", "", "3,037"},
        {"QX-1077", "B7654321", "Module d'écoute 12", "$1,908.99", "1,527"},
        {"FX-1", "P0KIT2", "Text prices", "2,500.75", "$1,999"},
        {"FX-2", "A0000042", "Huge", "$98,765,432,109.00", "1"},
        {"FX-3", "7654321", "Numeric order code", "$3.00", "2"},
    };
    // Empty strings stay out of the map, so expectGrid requires those cells to be empty.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 5; ++c)
            if (*rows[r][static_cast<std::size_t>(c)])
                g[{static_cast<int>(r) + 1, c}] = rows[r][static_cast<std::size_t>(c)];
    f.expectGrid(g);

    f.dialogs.clear();
    EXPECT_EQ(f.m.OkBtnClick(), Saved::Imported);
    EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{"Le chiffrage a été importé."});
    // Rows 2 to 5 now hold formulas in column B, which are not order codes, so their prices are
    // dropped; the remaining rows follow the rules of the single-sheet list.
    EXPECT_EQ(f.settings.prices(), (Keys{{"List_B0463037", "1122"}, {"Net_B0463037", "898"},
                                         {"List_B0465093", "860"}, {"Net_B0465093", "90"},
                                         {"List_A0906884", "709"}, {"Net_A0906884", "568"},
                                         {"List_P0TEST9", "1847"}, {"Net_P0TEST9", "1478"},
                                         {"List_P0KIT2", "2500"}, {"Net_P0KIT2", "1999"},
                                         {"Net_A0000042", "1"}}));
}

// ------------------------------------------------------------ our own writer

// A price list written by our writer: headings in bold, order codes to keep
// and to reject, numbers with and without formats, texts with currency signs,
// a cell beyond column E and rows beyond 499; in the versions with several
// worksheets a second one replaces one price and adds a row.
void writePriceList(const std::string& path, xls::TXLSVersion version)
{
    using namespace okv::xls;
    TXLSWrite w;
    w.SetXLSVersion(version);
    w.FileName = path;
    // The version-4 file gets one worksheet and the others a second one named "Changes".
    const bool twoSheets = version != xls40;
    if (twoSheets)
        w.Sheets = {"Price List", "Changes"};
    // Formats are numbered in the order added: 0 is this bold one, which the headings use, and 1
    // the money format that 2450 uses.
    TCellFormat& bold = w.Formats.Add();
    bold.Font.Style = xfsBold;
    TCellFormat& money = w.Formats.Add();
    money.TextFormat = tf2Dec1000;
    w.OpenFile();
    const char* head[] = {"Part Number", "Order Code", "Description", "List Price", "Discounted Price"};
    for (int c = 0; c < 5; ++c)
        w.WriteString(c, 0, head[c], 0);
    // Writes texts from column A on in one row, with no format.
    auto text = [&](int row, std::initializer_list<const char*> cells) {
        int c = 0;
        for (const char* s : cells)
            w.WriteString(c++, row, s, -1);
    };
    text(1, {"QCH20001", "A0747361", "OKV200 Base Unit"});
    w.WriteNumber(3, 1, 2450, 1);
    w.WriteNumber(4, 1, 1715, -1);
    // Column F lies outside the grid and must not show.
    w.WriteString(5, 1, "beyond E", -1);
    // (A version-4 file names no code page: its 8-bit texts are read in the
    // reader's own, 936 for the import, so its texts here are plain ASCII.)
    text(2, {"X-1", "P0TEST1", version == xls40 ? "Cle" : "Clé", "1,299.00", "$975"});
    // A lower-case prefix, which the save rejects.
    text(3, {"X-2", "a0lower", "lower case", "10", "9"});
    text(4, {"X-3", "B0NONET", "no discount", "12"});
    // The inner blank stays in the key; ".50" has no digit before the point and gives no list
    // price.
    text(5, {"X-4", "P0 SP", "inner blank", ".50", "0.99"});
    text(6, {"X-5", "A0BIG", "eleven digits"});
    // Eleven digits: this row's list price is dropped while its discounted price 1 is stored.
    w.WriteNumber(3, 6, 12345678901.0, -1);
    w.WriteNumber(4, 6, 1, -1);
    text(7, {"X-6", "Z0OTHER", "other letter", "5", "4"});
    // Row index 498 is grid row 499, the last; index 499 falls outside.
    text(498, {"X-7", "B0LAST", "row 499", "7", "6"});
    text(499, {"X-8", "B0BEYOND", "row 500", "7", "6"});
    if (twoSheets) {
        w.NextSheet();
        // From the second sheet, this replaces P0TEST1's list price in D3.
        w.WriteString(3, 2, "777", -1);
        text(10, {"X-9", "B0SHEET2", "second sheet", "10.99", "8"});
    }
    w.CloseFile();
}

struct WriterCase {
    const char* name;
    xls::TXLSVersion version;
    const char* money; // 2450 in the "#,##0.00" format as the version shows it
};

class OwnWriterFile : public ::testing::TestWithParam<WriterCase> {};

TEST_P(OwnWriterFile, GridCellByCellAndStoreKeyByKey)
{
    const WriterCase& wc = GetParam();
    Fixture f;
    const std::string path = f.settings.dir.file("prices.xls");
    writePriceList(path, wc.version);
    ASSERT_EQ(f.import(path), Outcome::Read);
    // The notice, and nothing else: the reader takes every record our writer writes.
    ASSERT_EQ(f.dialogs.shown().size(), 1u) << f.dialogs.shown().back().text;
    EXPECT_EQ(f.dialogs.shown()[0].kind, DialogKind::Information);

    const bool twoSheets = wc.version != xls::xls40;
    Grid g = {
        {{1, 0}, "Part Number"}, {{1, 1}, "Order Code"}, {{1, 2}, "Description"}, {{1, 3}, "List Price"},
        {{1, 4}, "Discounted Price"},
        {{2, 0}, "QCH20001"}, {{2, 1}, "A0747361"}, {{2, 2}, "OKV200 Base Unit"}, {{2, 3}, wc.money},
        {{2, 4}, "1715"},
        {{3, 0}, "X-1"}, {{3, 1}, "P0TEST1"}, {{3, 2}, wc.version == xls::xls40 ? "Cle" : "Clé"}, {{3, 3}, twoSheets ? "777" : "1,299.00"},
        {{3, 4}, "$975"},
        {{4, 0}, "X-2"}, {{4, 1}, "a0lower"}, {{4, 2}, "lower case"}, {{4, 3}, "10"}, {{4, 4}, "9"},
        {{5, 0}, "X-3"}, {{5, 1}, "B0NONET"}, {{5, 2}, "no discount"}, {{5, 3}, "12"},
        {{6, 0}, "X-4"}, {{6, 1}, "P0 SP"}, {{6, 2}, "inner blank"}, {{6, 3}, ".50"}, {{6, 4}, "0.99"},
        {{7, 0}, "X-5"}, {{7, 1}, "A0BIG"}, {{7, 2}, "eleven digits"}, {{7, 3}, "12345678901"}, {{7, 4}, "1"},
        {{8, 0}, "X-6"}, {{8, 1}, "Z0OTHER"}, {{8, 2}, "other letter"}, {{8, 3}, "5"}, {{8, 4}, "4"},
        {{499, 0}, "X-7"}, {{499, 1}, "B0LAST"}, {{499, 2}, "row 499"}, {{499, 3}, "7"}, {{499, 4}, "6"},
    };
    if (twoSheets) {
        g[{11, 0}] = "X-9", g[{11, 1}] = "B0SHEET2", g[{11, 2}] = "second sheet";
        g[{11, 3}] = "10.99", g[{11, 4}] = "8";
    }
    f.expectGrid(g);
    // The bold headings: the reader knows the cell's font from version 5 on.
    const xls::TXLSFont font = f.m.XLSRead1().GetFormatFont(f.m.formatIndex(2, 1));
    EXPECT_EQ(font.bold, wc.version != xls::xls40);

    EXPECT_EQ(f.m.OkBtnClick(), Saved::Imported);
    // P0 SP stores Net 0 from "0.99" and no list price, and A0BIG stores only its Net; a0lower,
    // B0NONET, Z0OTHER and the row past 499 store nothing.
    Keys expected = {{"List_A0747361", "2450"}, {"Net_A0747361", "1715"},
                     {"List_P0TEST1", twoSheets ? "777" : "1299"}, {"Net_P0TEST1", "975"},
                     {"Net_P0 SP", "0"},        {"Net_A0BIG", "1"},
                     {"List_B0LAST", "7"},      {"Net_B0LAST", "6"}};
    if (twoSheets)
        expected.insert(expected.end() - 2, {{"List_B0SHEET2", "10"}, {"Net_B0SHEET2", "8"}});
    EXPECT_EQ(f.settings.prices(), expected);
}

INSTANTIATE_TEST_SUITE_P(Versions, OwnWriterFile,
                         ::testing::Values(WriterCase{"BIFF8", xls::xls97, "2,450.00"},
                                           WriterCase{"BIFF5", xls::xls50, "2,450.00"},
                                           WriterCase{"BIFF4", xls::xls40, "2450"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ failing saves

// A grid of many prices: rows 2 to 301 of column B hold order codes.
void fillPrices(PriceImport& m)
{
    xls::TXLSRead& r = m.XLSRead1();
    // Reader rows 1 to 300 become grid rows 2 to 301, each with its own A0 code, a list price of
    // 1000 + row and a discounted price of 800 + row.
    for (int row = 1; row <= 300; ++row) {
        r.OnStringCell(r, 1, row, -1, "A0" + std::to_string(100000 + row), false);
        r.OnNumberCell(r, 3, row, -1, 1000 + row, false);
        r.OnNumberCell(r, 4, row, -1, 800 + row, false);
    }
}

TEST(PriceImport, SaveThatCannotWriteStoresNothingAndReportsOnce)
{
    // The settings folder lies under a regular file: nothing can be written.
    TempDir dir;
    writeFile(dir.file("plain"), "not a folder");
    // The settings location lies below a regular file, so its folder cannot be created.
    SettingsDir env(dir.file("plain") + "/okv");
    RecordingDialogPort d;
    PriceImport m(d);
    fillPrices(m);
    std::vector<int> progress;
    m.onChanged = [&] {
        if (m.ProgressVisible)
            progress.push_back(m.Progress);
    };
    EXPECT_EQ(m.OkBtnClick(), Saved::WriteFailed);
    EXPECT_EQ(d.texts(), std::vector<std::string>{"Unable to write to " + dir.file("plain") + "/okv/OKV.INI"});
    EXPECT_EQ(d.shown()[0].kind, DialogKind::Error);
    // The last found row is 301, and 301 div 5 gives 60.
    EXPECT_EQ(progress.back(), 60); // the rows were walked one by one
    EXPECT_FALSE(m.busy || m.ProgressVisible);
    EXPECT_TRUE(m.Label1Visible);
    EXPECT_FALSE(m.closeRequested);
    // The failed save creates no folder.
    EXPECT_FALSE(std::filesystem::exists(dir.file("plain") + "/okv"));
}

TEST(PriceImport, SaveThatFailsHalfWayLeavesTheOldFileIntact)
{
    Fixture f;
    f.settings.writeIni(iniBefore);
    fillPrices(f.m);
    {
        // The new file would outgrow the limit half-way through its writing.
        FileSizeLimit limit(iniBefore.size() + 200);
        EXPECT_EQ(f.m.OkBtnClick(), Saved::WriteFailed);
    }
    // The old file is intact and no other file is left in the folder.
    EXPECT_EQ(readFile(f.settings.ini()), iniBefore);
    EXPECT_EQ(f.settings.folderNames(), std::vector<std::string>{"OKV.INI"});
    EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{"Unable to write to " + f.settings.ini()});
    EXPECT_FALSE(f.m.closeRequested);

    // Saved again once the disk has room: all of the prices.
    f.dialogs.clear();
    EXPECT_EQ(f.m.OkBtnClick(), Saved::Imported);
    const auto p = f.settings.priceMap();
    // The three keys of iniBefore, plus a List and a Net key for each of the 300 rows;
    // Net_A0100300 is 800 + 300.
    EXPECT_EQ(p.size(), 3u + 600u);
    EXPECT_EQ(p.at("List_A0100001"), "1001");
    EXPECT_EQ(p.at("Net_A0100300"), "1100");
}

TEST(PriceImport, OrderCodesTheFileCannotHoldAreLeftOut)
{
    Fixture f;
    xls::TXLSRead& r = f.m.XLSRead1();
    // Codes holding '=' or a line break cannot be keys and are left out; an inner blank and lower
    // case after the prefix are kept.
    const char* codes[] = {"A0=1", "B0\nP0X", "P0ok", "A0 two words", "B0lower"};
    for (int row = 0; row < 5; ++row) {
        r.OnStringCell(r, 1, row, -1, codes[row], false);
        // Prices given as text are taken the same way as numbers.
        r.OnStringCell(r, 3, row, -1, "10", false);
        r.OnStringCell(r, 4, row, -1, "9", false);
    }
    EXPECT_EQ(f.m.OkBtnClick(), Saved::Imported);
    EXPECT_EQ(f.settings.prices(), (Keys{{"List_P0ok", "10"}, {"Net_P0ok", "9"}, {"List_A0 two words", "10"},
                                         {"Net_A0 two words", "9"}, {"List_B0lower", "10"}, {"Net_B0lower", "9"}}));
}

// ----------------------------------------------------------------- bad files

TEST(PriceImport, FilesThatAreNotPriceLists)
{
    Fixture f;
    const std::string empty = f.settings.dir.file("empty.xls");
    writeFile(empty, "");
    const std::string folder = f.settings.dir.file("folder.xls");
    std::filesystem::create_directories(folder);
    // A fixed seed makes the noise the same on every run.
    std::mt19937 noise(14);
    // 4 << 20 bytes, 4 MiB of noise.
    std::string bytes(4 << 20, '\0');
    for (char& b : bytes)
        b = static_cast<char>(noise() & 0xFF);
    bytes[0] = 0x01; // no record identifier of a workbook
    const std::string noiseFile = f.settings.dir.file("noise.xls");
    writeFile(noiseFile, bytes);
    // The same noise behind a compound-document signature.
    const std::string cfbNoise = f.settings.dir.file("cfb-noise.xls");
    writeFile(cfbNoise, std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + bytes);

    struct Case {
        std::string path;
        std::string message; // empty: any opening error
    };
    // Text, a compound file without a workbook, an empty file, plain noise, noise after the
    // signature, a folder, a path that does not exist and a truncated list.
    const Case cases[] = {
        {fixture("junk-csv.xls"), "File is not a Excel file"},
        {fixture("cfb-no-workbook.xls"), "File is not a Excel Workbook"},
        {empty, "File is not a Excel file"},
        {noiseFile, "File is not a Excel file"},
        {cfbNoise, ""},
        {folder, "Cannot read the file: Is a directory"},
        {f.settings.dir.file("missing.xls"), ""},
        {fixture("trunc-lo-biff8-pricelist-dev-5461.xls"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A previous import's cells are cleared first.
        f.m.XLSRead1().OnStringCell(f.m.XLSRead1(), 1, 1, -1, "A0STALE", false);
        f.dialogs.clear();
        EXPECT_EQ(f.import(c.path), Outcome::OpenFailed);
        // Each case gives two dialogs, the notice and an error, and the error text is never empty.
        ASSERT_EQ(f.dialogs.shown().size(), 2u);
        EXPECT_EQ(f.dialogs.shown()[1].kind, DialogKind::Error);
        if (!c.message.empty()) {
            EXPECT_EQ(f.dialogs.shown()[1].text, c.message);
        }
        EXPECT_FALSE(f.dialogs.shown()[1].text.empty());
        EXPECT_FALSE(f.m.busy || f.m.ProgressVisible);
        EXPECT_TRUE(f.m.Label1Visible);
        f.expectGrid({});
    }
    // No failed import writes any settings.
    EXPECT_FALSE(std::filesystem::exists(f.settings.ini()));
}

TEST(PriceImport, CellsReadBeforeAReaderErrorStay)
{
    // The last cell record of this list runs past the end of the file.
    Fixture f;
    // No is the answer to the reader's Continue question below.
    f.dialogs.queueAnswer(DialogButton::No);
    // The import still counts as read, and the cells read before the error stay in the grid.
    ASSERT_EQ(f.import(fixture("reclen-past-end-biff8.xls")), Outcome::Read);
    ASSERT_EQ(f.dialogs.shown().size(), 2u);
    EXPECT_EQ(f.dialogs.shown()[1].kind, DialogKind::Error);
    EXPECT_EQ(f.dialogs.shown()[1].buttons, DialogButtons::YesNo);
    EXPECT_EQ(f.dialogs.shown()[1].text, "Record 00BD runs past the end of the file\rRec# 195\rContinue?");
    EXPECT_FALSE(f.m.busy || f.m.ProgressVisible);
    EXPECT_EQ(f.m.Cells(2, 2), "P0TEST0");
    EXPECT_EQ(f.m.Cells(4, 2), "$190.87");
    // The kept cells are enough to save: "$190.87" becomes 190.
    EXPECT_EQ(f.m.OkBtnClick(), Saved::Imported);
    EXPECT_EQ(f.settings.priceMap().at("List_P0TEST0"), "190");

    // An encrypted list: the reader's message, nothing in the grid, nothing found.
    Fixture g;
    // The encrypted file also counts as read, but the reader stops before any cell.
    ASSERT_EQ(g.import(fixture("lo-biff8-encrypted-dev.xls")), Outcome::Read);
    ASSERT_EQ(g.dialogs.shown().size(), 2u);
    EXPECT_EQ(g.dialogs.shown()[1].text, "Can not read, file is encrypted\rRec# 2\rContinue?");
    g.expectGrid({});
    EXPECT_EQ(g.m.OkBtnClick(), Saved::NothingFound);
    EXPECT_FALSE(std::filesystem::exists(g.settings.ini()));
}

// ------------------------------------------------------------------ drawing

// A list whose cells carry fills, fonts, alignments and borders: row 1 a bold
// centred heading on grey boxed all round, row 2 a right-aligned price on
// light yellow with left and bottom borders, row 3 a plain text.
void writeFormattedList(const std::string& path, xls::TXLSVersion version)
{
    using namespace okv::xls;
    // Format 0 is the heading look and format 1 the price look, used by the writes below.
    TXLSWrite w;
    w.SetXLSVersion(version);
    w.FileName = path;
    TCellFormat& heading = w.Formats.Add();
    heading.Font.Style = xfsBold;
    heading.CellColor = xc31;
    heading.HorizAlignment = chaCenter;
    heading.Border = cbLeft | cbTop | cbRight | cbBottom;
    TCellFormat& price = w.Formats.Add();
    price.Font.Style = xfsItalic;
    price.Font.Size = 14;
    price.CellColor = xc34;
    price.HorizAlignment = chaRight;
    price.Border = cbLeft | cbBottom;
    w.OpenFile();
    w.WriteString(0, 0, "Order Code", 0);
    w.WriteNumber(3, 1, 1299, 1);
    w.WriteString(1, 2, "P0TEST1", -1);
    w.CloseFile();
}

TEST(PriceImport, CellLooksComeFromTheReadersFormatTables)
{
    // Both BIFF8 and BIFF5 store the format tables that the looks come from.
    for (const xls::TXLSVersion version : {xls::xls97, xls::xls50}) {
        SCOPED_TRACE(version);
        Fixture f;
        const std::string path = f.settings.dir.file("formatted.xls");
        writeFormattedList(path, version);
        ASSERT_EQ(f.import(path), Outcome::Read);

        // cellLook takes the grid column and row as Cells does, so (1, 1) is A1.
        const PriceImport::CellLook heading = f.m.cellLook(1, 1);
        EXPECT_TRUE(heading.formatted);
        EXPECT_EQ(heading.background, 0xC0C0C0u);
        EXPECT_TRUE(heading.font.bold);
        // The writer set no font name or size, so these are Arial and 10.
        EXPECT_EQ(heading.font.name, "Arial");
        EXPECT_EQ(heading.font.size, 10);
        // Alignment 2 is the centring set for the heading; 3 below is the price's right alignment.
        EXPECT_EQ(heading.alignment, 2);
        // The borders run from left first to bottom last, as the price case shows with left and
        // bottom only.
        EXPECT_EQ(heading.borders, (std::array<bool, 4>{true, true, true, true}));

        const PriceImport::CellLook price = f.m.cellLook(4, 2);
        EXPECT_EQ(price.background, 0xFFFF99u);
        EXPECT_FALSE(price.font.bold);
        EXPECT_TRUE(price.font.italic);
        EXPECT_EQ(price.font.size, 14);
        EXPECT_EQ(price.alignment, 3);
        EXPECT_EQ(price.borders, (std::array<bool, 4>{true, false, false, true}));

        // No fill: the black of the pattern colour draws white.
        const PriceImport::CellLook plain = f.m.cellLook(2, 3);
        // Written with -1, the cell still reads as formatted.
        EXPECT_TRUE(plain.formatted);
        EXPECT_EQ(plain.background, 0xFFFFFFu);
        EXPECT_EQ(plain.borders, (std::array<bool, 4>{}));
        // A cell never written has format 0, the file's first.
        EXPECT_TRUE(f.m.cellLook(5, 499).formatted);

        // No format, or one the file does not hold: plain, and it sizes nothing.
        xls::TXLSRead& r = f.m.XLSRead1();
        // Format -1 and format 4000, past the file's table, both draw with the defaults below.
        r.OnStringCell(r, 0, 5, -1, "none", false);
        r.OnStringCell(r, 1, 5, 4000, "outside the table", false);
        for (const int col : {1, 2}) {
            const PriceImport::CellLook look = f.m.cellLook(col, 6);
            EXPECT_FALSE(look.formatted);
            EXPECT_EQ(look.background, 0xFFFFFFu);
            EXPECT_EQ(look.font.name, "Arial");
            EXPECT_FALSE(look.font.bold);
            EXPECT_EQ(look.font.color, 0u);
            EXPECT_EQ(look.alignment, 0);
        }
        // Headings and places outside the grid are no data cells.
        EXPECT_FALSE(f.m.cellLook(0, 1).formatted);
        EXPECT_FALSE(f.m.cellLook(1, 0).formatted);
        EXPECT_FALSE(f.m.cellLook(6, 1).formatted);
        EXPECT_FALSE(f.m.cellLook(1, 500).formatted);
    }
}

TEST(PriceImport, VersionsWithoutFormatsDrawPlain)
{
    Fixture f;
    ASSERT_EQ(f.import(std::string(OKV_SOURCE_DIR) + "/tests/xls/fixtures/sheetjs-biff2-values-dev.xls"),
              Outcome::Read);
    // Checks that the reader grades this file below 4, the case under test.
    ASSERT_LT(f.m.XLSRead1().Grade(), 4);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c) {
            const PriceImport::CellLook look = f.m.cellLook(c, r);
            EXPECT_EQ(look.background, 0xFFFFFFu);
            EXPECT_FALSE(look.font.bold);
            EXPECT_EQ(look.font.name, "Arial");
            EXPECT_EQ(look.font.size, 10);
            EXPECT_EQ(look.alignment, 0);
            EXPECT_EQ(look.borders, (std::array<bool, 4>{}));
        }
}

TEST(PriceImport, DrawnCellsGrowRowsAndColumnsUntilTheNextImport)
{
    Fixture f;
    // The text height + 2 and the text width + 4, never smaller.
    EXPECT_FALSE(f.m.fitCell(3, 7, 290, 14));
    EXPECT_EQ(f.m.colWidth(3), 296);
    EXPECT_EQ(f.m.rowHeight(7), 16);
    // 300 + 4 = 304 and 15 + 2 = 17 both exceed the current sizes, so both grow and fitCell
    // returns true.
    EXPECT_TRUE(f.m.fitCell(3, 7, 300, 15));
    EXPECT_EQ(f.m.colWidth(3), 304);
    EXPECT_EQ(f.m.rowHeight(7), 17);
    // A smaller text never shrinks the cell, and row 8 is left as it was.
    EXPECT_FALSE(f.m.fitCell(3, 7, 10, 5));
    EXPECT_EQ(f.m.colWidth(3), 304);
    EXPECT_EQ(f.m.rowHeight(7), 17);
    EXPECT_EQ(f.m.rowHeight(8), 16);
    EXPECT_FALSE(f.m.fitCell(0, 7, 500, 50)); // the headings are the grid's own
    EXPECT_FALSE(f.m.fitCell(1, 0, 500, 50));
    EXPECT_EQ(f.m.colWidth(0), 24);
    // A text thousands of characters long widens its column to a limit.
    EXPECT_TRUE(f.m.fitCell(2, 7, 250000, 15));
    EXPECT_EQ(f.m.colWidth(2), PriceImport::MaxDrawnColWidth);
    // At the limit already, the same text changes nothing and returns false.
    EXPECT_FALSE(f.m.fitCell(2, 7, 250000, 15));
    // The user sizes a column (never below one pixel); drawing grows it again.
    f.m.setColWidth(3, 40);
    EXPECT_EQ(f.m.colWidth(3), 40);
    f.m.setColWidth(3, -5);
    EXPECT_EQ(f.m.colWidth(3), 1);
    // Column 0 keeps its width whatever the user sets.
    f.m.setColWidth(0, 90);
    EXPECT_EQ(f.m.colWidth(0), 24);
    // An import puts the data columns back to 64; rows keep their height.
    f.m.fitCell(5, 2, 200, 10);
    EXPECT_EQ(f.import(fixture("junk-csv.xls")), Outcome::OpenFailed);
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(f.m.colWidth(c), 64) << c;
    EXPECT_EQ(f.m.rowHeight(7), 17);
}

TEST(PriceImport, TextPlacementByAlignment)
{
    struct Case {
        int alignment, expected;
    };
    // A cell spanning [100, 166): a text 20 wide.
    const Case cases[] = {{0, 102}, {1, 102}, {2, 123}, {3, 144}, {4, 102}, {5, 102}, {6, 102}, {7, 102}};
    for (const Case& c : cases)
        EXPECT_EQ(PriceImport::textLeft(100, 166, 20, c.alignment), c.expected) << c.alignment;
    EXPECT_EQ(PriceImport::textLeft(100, 166, 21, 2), 123); // 100 + 33 - 10
    EXPECT_EQ(PriceImport::textLeft(100, 120, 40, 3), 78);  // wider than the cell: clipped by the view
}

} // namespace
} // namespace okv
