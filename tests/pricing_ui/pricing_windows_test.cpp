// The price-import and saved-pricing windows, offscreen: an import through the
// real window with the file chosen by the test, the grid drawn in the file's
// colours, borders, alignment and fonts, Save and exit into the store; the
// editor filled from the store and the catalog, edited with the keyboard,
// saved with a bad character, cleared. Both grids under Qt's model tester.

#include "mainwindow/main_window.h"
#include "partslist/catalog.h"
#include "platform/dialog_port.h"
#include "platform/ini_file.h"
#include "pricing/price_import_window.h"
#include "pricing/saved_pricing_window.h"
#include "state/resource_calculator.h"
#include "tests/support/temp_dir.h"

#include "coloured_price_list.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <map>

using namespace okv;
using namespace okv::test;

namespace {

// Builds the QString from the view's pointer and length, not from a terminating null, so a view
// cut out of a longer text converts only its own characters; catalog fields and file paths both go
// through it.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Joins the fixture folder fixed at compile time by OKV_PRICING_FIXTURES with a file name, so
// "junk-csv.xls" becomes that folder plus "/junk-csv.xls".
std::string fixture(const char* name) { return std::string(OKV_PRICING_FIXTURES) + "/" + name; }

// Texts the tests expect word for word: the box after a good import and the error box when a saved
// price holds a character the editor refuses; comparisons are whole-string, so new wording must be
// copied here.
const std::string importedText = "The Pricing information has been imported.";
const std::string badCharacterText =
    "There is an invalid character in a pricing cell. Please do not use currency symbols or other characters.";

// A settings folder of its own, the main window's state, and the boxes shown.
struct Setup {
    // Members are built in declaration order: env points into dir, and app takes appDialogs, so
    // these must stay in this order; dialogs is separate from appDialogs, so the boxes a test
    // reads come only from the window under test.
    TempDir dir;
    SettingsDir env{dir.file("settings")};
    RecordingDialogPort appDialogs;
    ResourceCalculator app{appDialogs};
    RecordingDialogPort dialogs;

    // writeIni creates the settings folder before writing, because a test may write the file
    // before anything else has made that folder.
    std::string ini() const { return dir.file("settings/OKV.INI"); }
    void writeIni(const std::string& text) const
    {
        std::filesystem::create_directories(dir.file("settings"));
        writeFile(ini(), text);
    }
    // Reads the Pricing section into a sorted map, so a repeated key keeps its last value; the
    // tests treat an empty map as "nothing was saved".
    std::map<std::string, std::string> prices() const
    {
        std::map<std::string, std::string> m;
        for (const auto& [k, v] : IniFile(ini()).readSection("Pricing"))
            m[k] = v;
        return m;
    }
};

// The boxes of the import, without the reader's questions about records it
// cannot take (our writer's BIFF8 files hold one), which are answered Yes.
std::vector<std::string> notices(const RecordingDialogPort& d)
{
    // Every box except a Yes/No question is kept, in the order shown, so front() is the first
    // notice and back() the last.
    std::vector<std::string> v;
    for (const auto& s : d.shown())
        if (s.buttons != DialogButtons::YesNo)
            v.push_back(s.text);
    return v;
}

// The import window with the coloured price list chosen in its open dialog.
struct ImportSetup : Setup {
    // chosen is set from xls, so xls must stay declared above it; w gets dialogs, so its boxes are
    // what notices() and the tests read.
    std::string xls = dir.file("prices.xls");
    PriceImportWindow w{app, nullptr, &dialogs};
    std::vector<FileRequest> asked;
    std::string chosen = xls;

    // The price list is written before any import, and chooseFile is replaced so no real dialog
    // opens: each request is kept in asked, and an empty chosen returns no choice, as if the user
    // had cancelled.
    ImportSetup()
    {
        writeColouredPriceList(xls);
        w.chooseFile = [this](QWidget*, const FileRequest& r) -> std::optional<FileChoice> {
            asked.push_back(r);
            if (chosen.empty())
                return std::nullopt;
            return FileChoice{q(chosen), 0};
        };
    }
    // Cells are read through the grid's own model, so what is tested is what the view shows.
    QModelIndex cell(int row, int column) const { return w.StringGrid1()->model()->index(row, column); }
    QString text(int row, int column) const { return cell(row, column).data().toString(); }
    // True only while the progress bar is shown in place of the instruction line.
    bool working() const { return w.Progress()->isVisible() && !w.Label1()->isVisible(); }
};

// Types a text into the grid's current cell: the first key opens the editor.
void typeIntoCell(QTableView* grid, const QString& text)
{
    // The first character goes to the grid as a key press and must fit in Latin-1; the editor it
    // opens then has focus and takes the rest; a failed QVERIFY leaves only this helper, and
    // QtTest still records the failure.
    QTest::keyClick(grid, text.at(0).toLatin1());
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != grid);
    QTest::keyClicks(editor, text.mid(1));
}

} // namespace

// QTest runs each private slot in turn; every slot builds its own Setup, so the slots share only
// the application and its override cursor.
class PricingWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // ------------------------------------------------------------- import

    void importThroughTheWindowThenSaveAndExit()
    {
        ImportSetup s;
        // The tester checks the grid model's rules while the import fills it and reports a broken
        // rule as a QtTest failure.
        QAbstractItemModelTester tester(s.w.StringGrid1()->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        s.w.show();
        QCOMPARE(s.w.objectName(), QStringLiteral("TPricing_Form"));
        QCOMPARE(s.w.windowTitle(), QStringLiteral("Import Pricing"));
        QCOMPARE(s.w.File1()->title(), QStringLiteral("&File"));
        QCOMPARE(s.w.OpenItem()->text(), QStringLiteral("&Import..."));
        QCOMPARE(s.w.SaveItem()->text(), QStringLiteral("&Save && Exit"));
        QCOMPARE(s.w.CloseItem()->text(), QStringLiteral("&Exit without saving"));
        QCOMPARE(s.w.OpenBtn()->text(), QStringLiteral("&Import..."));
        QCOMPARE(s.w.OkBtn()->text(), QStringLiteral("OK"));
        QCOMPARE(s.w.CancelBtn()->text(), QStringLiteral("Cancel"));
        QCOMPARE(s.w.Label1()->text(),
                 QStringLiteral("Use this screen to import prices for the parts list, from an Excel spreadsheet."));
        QVERIFY(s.w.Label1()->font().bold());
        QVERIFY(s.w.Label1()->isVisible() && !s.w.Progress()->isVisible());

        // The open dialog comes after the notice, with the progress bar over
        // the instruction line and the busy cursor set aside for the user.
        bool workingWhileAsked = false;
        // Both flags start at the value that fails, so the checks fail too if the open dialog is
        // never asked for.
        bool cursorWhileAsked = true;
        // The first chooseFile is copied before it is replaced, because the new one calls it;
        // calling through s.w.chooseFile inside the new lambda would call itself.
        auto choose = s.w.chooseFile;
        s.w.chooseFile = [&](QWidget* parent, const FileRequest& r) {
            workingWhileAsked = s.working();
            cursorWhileAsked = QGuiApplication::overrideCursor() != nullptr;
            return choose(parent, r);
        };
        // A real click goes through the button's signal: exactly one open request, and the import
        // notice as the only box.
        QTest::mouseClick(s.w.OpenBtn(), Qt::LeftButton);
        QCOMPARE(s.asked.size(), std::size_t(1));
        QCOMPARE(s.asked[0].title, QStringLiteral("Import Price List"));
        QCOMPARE(s.asked[0].filters, QStringList{QStringLiteral("Excel (.xls) (*.xls)")});
        QVERIFY(!s.asked[0].save);
        QVERIFY(workingWhileAsked);
        QVERIFY(!cursorWhileAsked);
        QCOMPARE(notices(s.dialogs), std::vector<std::string>{PriceImport::importNotice(Language::English)});
        QVERIFY(!s.working());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        // The grid as the spreadsheet lays it out: lettered columns, numbered rows.
        QCOMPARE(s.w.tableModel().rowCount(), 499);
        QCOMPARE(s.w.tableModel().columnCount(), 5);
        QCOMPARE(s.w.tableModel().headerData(0, Qt::Horizontal).toString(), QStringLiteral("A"));
        QCOMPARE(s.w.tableModel().headerData(4, Qt::Horizontal).toString(), QStringLiteral("E"));
        QCOMPARE(s.w.tableModel().headerData(498, Qt::Vertical).toString(), QStringLiteral("499"));
        QCOMPARE(s.text(0, 1), QStringLiteral("A0 Code"));
        QCOMPARE(s.text(1, 0), QStringLiteral("Chassis and modules"));
        QCOMPARE(s.text(5, 1), QStringLiteral("P0TEST1"));
        QCOMPARE(s.text(5, 3), QStringLiteral("1,299.00"));
        QCOMPARE(s.text(3, 4), QStringLiteral("2,782.50"));
        QVERIFY(!(s.w.tableModel().flags(s.cell(5, 3)) & Qt::ItemIsEditable));

        // OK stores two keys per line, List_ and Net_ joined with the column B code, so 9 lines
        // give 18 keys; the stored value drops the fraction: 2199.99 becomes "2199" and 2782.5
        // becomes "2782".
        QTest::mouseClick(s.w.OkBtn(), Qt::LeftButton);
        QCOMPARE(notices(s.dialogs).back(), importedText);
        QCOMPARE(s.dialogs.shown().back().kind, DialogKind::Information);
        QVERIFY(!s.w.isVisible());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        const auto prices = s.prices();
        QCOMPARE(prices.size(), 2 * priceLines().size());
        QCOMPARE(prices.at("List_P0TEST1"), std::string("1299"));
        QCOMPARE(prices.at("Net_P0TEST1"), std::string("975"));
        QCOMPARE(prices.at("List_P0TEST2"), std::string("2199"));
        QCOMPARE(prices.at("Net_A0747362"), std::string("2782"));
    }

    void gridIsDrawnInTheFilesColoursFontsAndBorders()
    {
        ImportSetup s;
        // Wide enough that every column has a visible rect; a column scrolled out of view would
        // give empty rects and pixels from elsewhere.
        s.w.resize(1100, 700); // every column in view
        s.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.w));
        s.w.OpenBtnClick();
        QTableView* grid = s.w.StringGrid1();
        // The selection highlight and the focus frame would cover the fills and borders being
        // sampled.
        grid->clearSelection();
        grid->selectionModel()->clearCurrentIndex();
        grid->setFocus(); // no dotted frame: the current cell is none
        // Cleared again after setFocus, because taking focus may give the view a current cell.
        grid->selectionModel()->clearCurrentIndex();
        // The first drawing grows rows and columns to the texts; the second
        // shows the grown grid.
        grid->viewport()->grab();
        // Lets the resized rows and columns settle before the second grab that is tested.
        QCoreApplication::processEvents();
        const QImage image = grid->viewport()->grab().toImage();
        // The alpha byte is masked off, so a pixel compares with the 0xRRGGBB fill constants.
        const auto pixel = [&](int x, int y) { return image.pixelColor(x, y).rgb() & 0xFFFFFF; };

        // A list price: the light-yellow fill, a black pixel line on each
        // side, the text right-aligned in black.
        const QRect price = grid->visualRect(s.cell(5, 3));
        // Row 5, column D holds 1299 shown as "1,299.00"; its left and right edges and its top and
        // bottom must be black border pixels.
        const int midY = price.center().y();
        QCOMPARE(pixel(price.left() + 3, midY), QRgb(ListFill));
        QCOMPARE(pixel(price.right() - 1, price.top() + 1), QRgb(ListFill));
        QCOMPARE(pixel(price.left(), midY), QRgb(0));
        QCOMPARE(pixel(price.right(), midY), QRgb(0));
        QCOMPARE(pixel(price.center().x(), price.top()), QRgb(0));
        QCOMPARE(pixel(price.center().x(), price.bottom()), QRgb(0));
        // Walks each pixel column strictly inside the rect and records its x once, at the first
        // pixel darker than grey 100; the result is in ascending x and empty when the cell has no
        // dark text.
        const auto inkColumns = [&](const QRect& r) {
            std::vector<int> xs;
            for (int x = r.left() + 1; x < r.right(); ++x)
                for (int y = r.top() + 1; y < r.bottom(); ++y)
                    if (qGray(image.pixel(x, y)) < 100) {
                        xs.push_back(x);
                        break;
                    }
            return xs;
        };
        const std::vector<int> ink = inkColumns(price);
        QVERIFY(!ink.empty());
        const int textWidth = QFontMetrics(s.w.cellDelegate().cellFont(s.cell(5, 3))).horizontalAdvance("1,299.00");
        // Right-aligned means the last dark column lies within 3 pixels of the right edge and the
        // first lies no further left than the text width plus 4 from it.
        QVERIFY2(ink.back() >= price.right() - 3 && ink.front() > price.right() - textWidth - 4,
                 "the price is not right-aligned");

        // The heading row: grey, bold, centred; the discounted prices bold on green.
        const QRect heading = grid->visualRect(s.cell(0, 2));
        // Row 0, column C is the heading "Description"; its ink's midpoint must lie within 3
        // pixels of the cell centre.
        QCOMPARE(pixel(heading.left() + 2, heading.center().y()), QRgb(HeadingFill));
        QVERIFY(s.w.cellDelegate().cellFont(s.cell(0, 2)).bold());
        const std::vector<int> headingInk = inkColumns(heading);
        QVERIFY(!headingInk.empty());
        QVERIFY(std::abs((headingInk.front() + headingInk.back()) / 2 - heading.center().x()) <= 3);
        const QRect net = grid->visualRect(s.cell(5, 4));
        QCOMPARE(pixel(net.left() + 3, net.center().y()), QRgb(NetFill));
        QVERIFY(s.w.cellDelegate().cellFont(s.cell(5, 4)).bold());
        QVERIFY(!s.w.cellDelegate().cellFont(s.cell(5, 3)).bold());
        // The title: pale blue, bold italics, a larger font, no borders.
        const QRect title = grid->visualRect(s.cell(1, 0));
        // The title's very first pixel column is already fill, which holds only because its format
        // has no left border.
        QCOMPARE(pixel(title.left(), title.center().y()), QRgb(TitleFill));
        QVERIFY(s.w.cellDelegate().cellFont(s.cell(1, 0)).italic());
        // A cell without a fill draws white over the view's grid lines.
        const QRect empty = grid->visualRect(s.cell(20, 2));
        // Row 20 is past every written row, so white at its edges shows that no view grid line
        // shows through.
        QCOMPARE(pixel(empty.left(), empty.center().y()), QRgb(0xFFFFFF));
        QCOMPARE(pixel(empty.right(), empty.bottom()), QRgb(0xFFFFFF));

        // Rows and columns grew to what was drawn: the long descriptions
        // widen column C, the 12-point title its row; an import resets the widths.
        const QFontMetrics text(s.w.cellDelegate().cellFont(s.cell(4, 2)));
        // Row 4, column C holds the long expansion chassis description; the column must fit it
        // with 4 pixels to spare.
        QVERIFY(grid->columnWidth(2) >= text.horizontalAdvance(s.text(4, 2)) + 4);
        QVERIFY(grid->columnWidth(2) > 297);
        QVERIFY(grid->rowHeight(1) > grid->rowHeight(5));
        QVERIFY(grid->rowHeight(5) >= QFontMetrics(s.w.cellDelegate().cellFont(s.cell(5, 3))).height() + 3);
        // Row 400 was never painted, so it keeps the height it had before any drawing.
        QCOMPARE(grid->rowHeight(400), 17); // never drawn
        // A cancelled choice still empties the grid and puts column widths back to 65.
        s.chosen.clear();
        s.w.OpenBtnClick();
        QCOMPARE(grid->columnWidth(2), 65);
        QCOMPARE(s.text(5, 1), QString());
    }

    void gridKeepsItsContentsAndTakesTheLanguageAtEveryShowing()
    {
        ImportSetup s;
        // Cancel hides without storing; the grid keeps the rows read, and the next show takes the
        // language selected meanwhile.
        s.w.show();
        s.w.OpenBtnClick();
        QTest::mouseClick(s.w.CancelBtn(), Qt::LeftButton);
        QVERIFY(!s.w.isVisible());
        QVERIFY(s.prices().empty());

        s.app.selectLanguage(Language::French);
        s.w.show();
        QCOMPARE(s.w.windowTitle(), QStringLiteral("Importer Chiffrage"));
        QCOMPARE(s.w.File1()->title(), QStringLiteral("&Fichier"));
        QCOMPARE(s.w.SaveItem()->text(), QStringLiteral("&Sauver && Quitter"));
        QCOMPARE(s.w.CloseItem()->text(), QStringLiteral("&Quitter sans sauver"));
        QCOMPARE(s.w.OpenBtn()->text(), QStringLiteral("&Importer..."));
        QCOMPARE(s.w.CancelBtn()->text(), QStringLiteral("Annuler"));
        QCOMPARE(s.w.Label1()->text(), QStringLiteral("Utilisez cet écran pour importer les prix  d'un fichier Excel."));
        QCOMPARE(s.text(5, 1), QStringLiteral("P0TEST1"));
        // Escape leaves without saving, as Cancel does.
        QTest::keyClick(&s.w, Qt::Key_Escape);
        // Escape hides the window and stores nothing, like Cancel.
        QVERIFY(!s.w.isVisible());
        QVERIFY(s.prices().empty());

        // The menu items run the same operations; the notice comes in French.
        s.w.show();
        // Emptied so front() is the notice of this import and not one left from the first.
        s.dialogs.clear();
        s.w.OpenItem()->trigger();
        QCOMPARE(notices(s.dialogs).front(), PriceImport::importNotice(Language::French));
        // The Save menu item stores and closes as the OK button does, with the success text in
        // French.
        s.w.SaveItem()->trigger();
        QCOMPARE(notices(s.dialogs).back(), std::string("Le chiffrage a été importé."));
        QVERIFY(!s.w.isVisible());
        QCOMPARE(s.prices().at("List_A0747361"), std::string("2450"));
    }

    void readerFailuresLeaveTheWindowUsable_data()
    {
        // Each row gives a fixture, the error text expected to start the last box (empty when none
        // is expected), and the code expected in B2 afterwards.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("kept"); // the order code in B2 still shown
        QTest::newRow("not a spreadsheet") << "junk-csv.xls" << "File is not a Excel file" << "";
        QTest::newRow("no workbook") << "cfb-no-workbook.xls" << "File is not a Excel Workbook" << "";
        QTest::newRow("encrypted") << "lo-biff8-encrypted-dev.xls" << "Can not read, file is encrypted" << "";
        // This file ends with a record past its end, yet what was read is kept: no error box is
        // expected and B2 still shows its code.
        QTest::newRow("record past the end") << "reclen-past-end-biff8.xls" << "" << "P0TEST0";
        // An empty name makes the test choose the temporary folder itself instead of a file.
        QTest::newRow("folder") << "" << "Cannot read the file: Is a directory" << "";
    }

    void readerFailuresLeaveTheWindowUsable()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        QFETCH(QString, kept);
        ImportSetup s;
        // fixture() needs a C string, so the QString is turned into UTF-8 first.
        s.chosen = file.isEmpty() ? s.dir.path().string() : fixture(file.toUtf8().constData());
        s.w.show();
        // Every box the reader shows comes without the busy cursor.
        s.w.OpenBtnClick();
        QVERIFY(s.w.isVisible());
        QVERIFY(!s.working());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // Only the start of the text is compared, since the box may add more after it.
        if (!message.isEmpty()) {
            QCOMPARE(s.dialogs.shown().back().kind, DialogKind::Error);
            QVERIFY2(q(s.dialogs.shown().back().text).startsWith(message), s.dialogs.shown().back().text.c_str());
        }
        QCOMPARE(s.text(1, 1), kept);
        // The window goes on: another import reads the good list.
        s.chosen = s.xls;
        s.w.OpenBtnClick();
        QCOMPARE(s.text(5, 1), QStringLiteral("P0TEST1"));
    }

    void boxesDuringTheReadComeWithoutTheBusyCursor()
    {
        // A port that notes the cursor and the progress bar at each box.
        class Noting final : public DialogPort {
        public:
            // Each box is noted as a pair (cursor set, progress shown) and answered Yes, which
            // also says Yes to the reader's questions.
            PriceImportWindow* w = nullptr;
            std::vector<std::pair<bool, bool>> seen; // cursor shown, progress shown
            DialogButton show(DialogKind, const std::string&, DialogButtons) override
            {
                seen.emplace_back(QGuiApplication::overrideCursor() != nullptr, w->Progress()->isVisible());
                return DialogButton::Yes;
            }
        } noting;
        Setup s;
        PriceImportWindow w(s.app, nullptr, &noting);
        noting.w = &w;
        w.chooseFile = [](QWidget*, const FileRequest&) {
            return std::optional<FileChoice>(FileChoice{q(fixture("reclen-past-end-biff8.xls")), 0});
        };
        w.show();
        bool busyWhileReading = false;
        // readIt = true makes the sheet be read, and the flag proves the busy cursor and progress
        // bar are on while reading, so their absence at the boxes shows they were lifted for each
        // box.
        w.model().XLSRead1().OnSheet = [&](xls::TXLSRead&, const std::string&, int, bool& readIt) {
            readIt = true;
            busyWhileReading = QGuiApplication::overrideCursor() != nullptr && w.Progress()->isVisible();
        };
        w.OpenBtnClick();
        QVERIFY(busyWhileReading);
        QVERIFY(noting.seen.size() >= 2); // the notice and the reader's record error
        // The notice comes before the progress bar is shown; the record error comes with the bar
        // still up but the cursor lifted.
        QCOMPARE(noting.seen.front(), std::make_pair(false, false));
        QCOMPARE(noting.seen.back(), std::make_pair(false, true));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void cancelledDialogThenOkFindsNothing()
    {
        // After a loaded import, a cancelled second choice empties the grid, so OK finds no
        // prices, shows the error and still closes.
        ImportSetup s;
        s.w.show();
        s.w.OpenBtnClick();
        s.chosen.clear();
        s.w.OpenBtnClick();
        QCOMPARE(s.text(5, 1), QString());
        s.w.OkBtnClick();
        QCOMPARE(s.dialogs.shown().back().text, std::string("No pricing information was found."));
        QCOMPARE(s.dialogs.shown().back().kind, DialogKind::Error);
        QVERIFY(!s.w.isVisible());
    }

    void modalShowingEndsWithTheWindow()
    {
        ImportSetup s;
        // A zero-delay timer runs only once showModal's loop is running; the close item must end
        // that loop, or the test never returns.
        QTimer::singleShot(0, &s.w, [&] { s.w.CloseItem()->trigger(); });
        s.w.showModal();
        QVERIFY(!s.w.isVisible());
    }

    void mainWindowItemsShowBothWindowsModally()
    {
        Setup s;
        MainWindow main(s.appDialogs);
        // Both items stay disabled until a command is bound, and setCommand both binds and enables
        // them.
        auto* importItem = main.findChild<QAction*>(QStringLiteral("Import_Prc"));
        auto* savedItem = main.findChild<QAction*>(QStringLiteral("Saved_Prc"));
        QVERIFY(importItem && savedItem);
        QVERIFY(!importItem->isEnabled() && !savedItem->isEnabled());
        PriceImportWindow importPricing(main.model(), &main, &s.dialogs);
        SavedPricingWindow savedPricing(main.model(), &main, &s.dialogs);
        main.setCommand(Command::ImportPricing, [&] { importPricing.showModal(); });
        main.setCommand(Command::SavedPricing, [&] { savedPricing.showModal(); });
        QVERIFY(importItem->isEnabled() && savedItem->isEnabled());

        // Each showing is modal and takes the main window's language.
        main.findChild<QAction*>(QStringLiteral("Fren_Lang"))->trigger();
        // Each timer fires inside the modal loop its trigger starts: it notes the title, checks
        // modality, and cancels so trigger() can return.
        QString title;
        QTimer::singleShot(0, &importPricing, [&] {
            title = importPricing.windowTitle();
            QVERIFY(importPricing.isModal() && importPricing.isVisible());
            importPricing.CancelBtn()->click();
        });
        importItem->trigger();
        QCOMPARE(title, QStringLiteral("Importer Chiffrage"));
        QTimer::singleShot(0, &savedPricing, [&] {
            title = savedPricing.windowTitle();
            savedPricing.CancelBtn()->click();
        });
        savedItem->trigger();
        QCOMPARE(title, QStringLiteral("Chiffrage Sauvé"));
        QVERIFY(!importPricing.isVisible() && !savedPricing.isVisible());
    }

    // ------------------------------------------------------------- editor

    void editorIsFilledFromTheCatalogAndTheStore()
    {
        Setup s;
        const CatalogEntry& first = catalogEntry(1);
        // The tests index catalogEntry from 1, so entry 1 is row 0 and the last entry is row 210.
        const CatalogEntry& last = catalogEntry(CatalogDefinedCount);
        const std::string firstCode(first.orderCode);
        const std::string lastCode(last.orderCode);
        // The last entry gets only a net price, so its list cell must show empty.
        s.writeIni("[Desktop]\nLanguage=0\n[Pricing]\nList_" + firstCode + "=1299\nNet_" + firstCode + "=975\nNet_" +
                   lastCode + "=12\n");
        SavedPricingWindow w(s.app, nullptr, &s.dialogs);
        QAbstractItemModelTester tester(&w.tableModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        w.show();
        QCOMPARE(w.objectName(), QStringLiteral("TSaved_Pricing"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Saved Pricing"));
        QCOMPARE(w.File1()->title(), QStringLiteral("&File"));
        QCOMPARE(w.SaveItem()->text(), QStringLiteral("&Save && Exit"));
        QCOMPARE(w.CancelItem()->text(), QStringLiteral("&Exit without saving"));
        QCOMPARE(w.OkButton()->text(), QStringLiteral("&OK"));
        QCOMPARE(w.CancelBtn()->text(), QStringLiteral("&Cancel"));
        QCOMPARE(w.ClearBtn()->text(), QStringLiteral("&Clear"));
        QVERIFY(!w.ProgressBar1()->isVisible());

        QAbstractItemModel& m = w.tableModel();
        // One row per catalog entry, with row 211 a spare row, editable in every column.
        QCOMPARE(m.rowCount(), 212);
        QCOMPARE(m.columnCount(), 5);
        const QStringList headings = {"Eng Code", "CPC Code", "Description", "Full Price", "Discounted Price"};
        const int widths[] = {87, 66, 337, 64, 58};
        for (int c = 0; c < 5; ++c) {
            QCOMPARE(m.headerData(c, Qt::Horizontal).toString(), headings[c]);
            // Each width is a minimum; the column may grow but must not shrink below it plus one.
            QVERIFY(w.SavedPrcGrd()->columnWidth(c) >= widths[c] + 1);
        }
        // Every order code and heading is shown whole, whatever the font.
        const QFontMetrics font(w.SavedPrcGrd()->font());
        for (const CatalogEntry& e : catalogEntries())
            QVERIFY2(font.horizontalAdvance(q(e.orderCode)) + 4 < w.SavedPrcGrd()->columnWidth(1), e.orderCode.data());
        QVERIFY(font.horizontalAdvance(headings[4]) < w.SavedPrcGrd()->columnWidth(4));
        QVERIFY(!w.SavedPrcGrd()->verticalHeader()->isVisible());
        QCOMPARE(m.index(0, 0).data().toString(), q(first.partNumber));
        QCOMPARE(m.index(0, 1).data().toString(), q(first.orderCode));
        QCOMPARE(m.index(0, 2).data().toString(), q(first.description));
        QCOMPARE(m.index(0, 3).data().toString(), QStringLiteral("1299"));
        QCOMPARE(m.index(0, 4).data().toString(), QStringLiteral("975"));
        QCOMPARE(m.index(210, 1).data().toString(), q(last.orderCode));
        QCOMPARE(m.index(210, 3).data().toString(), QString());
        QCOMPARE(m.index(210, 4).data().toString(), QStringLiteral("12"));
        QCOMPARE(m.index(211, 1).data().toString(), QString()); // the spare row
        for (int c = 0; c < 5; ++c)
            QVERIFY(m.flags(m.index(211, c)) & Qt::ItemIsEditable);

        // An edit not saved is gone at the next showing, which reads the store
        // again, in the language of the moment.
        QVERIFY(m.setData(m.index(0, 3), QStringLiteral("5")));
        // setData changes only the grid; Cancel drops it, and the next show reads the file again.
        w.CancelBtn()->click();
        QVERIFY(!w.isVisible());
        s.app.selectLanguage(Language::French);
        w.show();
        QCOMPARE(m.index(0, 3).data().toString(), QStringLiteral("1299"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Chiffrage Sauvé"));
        QCOMPARE(w.File1()->title(), QStringLiteral("&Fichier"));
        QCOMPARE(w.SaveItem()->text(), QStringLiteral("&Sauver && Quitter"));
        QCOMPARE(w.CancelItem()->text(), QStringLiteral("&Quitter sans sauver"));
        QCOMPARE(w.CancelBtn()->text(), QStringLiteral("&Annuler"));
        QCOMPARE(w.ClearBtn()->text(), QStringLiteral("&Effacer"));
        QCOMPARE(m.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Prix"));
        QCOMPARE(m.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Prix Reduit"));
        // Nothing in this test may raise a box.
        QVERIFY(s.dialogs.shown().empty());
    }

    void editorEditsWithTheKeyboardAndSaves()
    {
        Setup s;
        s.writeIni("[Desktop]\nLanguage=0\n");
        SavedPricingWindow w(s.app, nullptr, &s.dialogs);
        QAbstractItemModelTester tester(&w.tableModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        w.show();
        // The window must be active so the key events reach the grid and its editors.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTableView* grid = w.SavedPrcGrd();
        const QAbstractItemModel& m = w.tableModel();

        // Typing starts an edit; Tab takes it to the next cell, where typing goes on.
        grid->setFocus();
        // Row 1 is the second catalog entry, column D its full price.
        grid->setCurrentIndex(m.index(1, 3));
        typeIntoCell(grid, QStringLiteral("1,250.75"));
        // Tab commits the typed text, moves to column E and opens an editor there, so keyClicks go
        // straight to the focus widget.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(grid->currentIndex(), m.index(1, 4));
        QCOMPARE(m.index(1, 3).data().toString(), QStringLiteral("1,250.75"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("990"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The Return key's commit is polled for, since it lands after the key event.
        QTRY_COMPARE(m.index(1, 4).data().toString(), QStringLiteral("990")); // Enter ends the edit after the key
        QVERIFY(!grid->indexWidget(m.index(1, 4)));

        // A cell still being typed when Save is chosen from the menu is saved too.
        grid->setFocus();
        // 77 is committed when the current cell moves; 66 is still in its editor when Save runs,
        // and must be stored too.
        grid->setCurrentIndex(m.index(2, 3));
        typeIntoCell(grid, QStringLiteral("77"));
        grid->setCurrentIndex(m.index(2, 4));
        typeIntoCell(grid, QStringLiteral("66"));
        w.SaveItem()->trigger();
        QVERIFY(!w.isVisible());
        QVERIFY(s.dialogs.shown().empty());
        const std::string code1(catalogEntry(2).orderCode);
        const std::string code2(catalogEntry(3).orderCode);
        const auto prices = s.prices();
        // Only the four edited cells are stored: "1,250.75" becomes 1250 because commas are
        // skipped and the digits stop at the point; the Language entry must survive the save.
        QCOMPARE(prices.size(), std::size_t(4));
        QCOMPARE(prices.at("List_" + code1), std::string("1250"));
        QCOMPARE(prices.at("Net_" + code1), std::string("990"));
        QCOMPARE(prices.at("List_" + code2), std::string("77"));
        QCOMPARE(prices.at("Net_" + code2), std::string("66"));
        QCOMPARE(IniFile(s.ini()).readString("Desktop", "Language", "?"), std::string("0"));
    }

    void editorKeepsTheWindowOpenOnABadCharacter()
    {
        Setup s;
        SavedPricingWindow w(s.app, nullptr, &s.dialogs);
        w.show();
        QAbstractItemModel& m = w.tableModel();
        // The outcomes checked below show the rule: digits up to the first character other than a
        // digit or comma are kept, "$1299" keeps nothing, "12a4" keeps 12, "1 250" keeps 1; a
        // point stops the digits without a box, and three bad cells still raise one box.
        QVERIFY(m.setData(m.index(0, 3), QStringLiteral("$1299")));
        QVERIFY(m.setData(m.index(0, 4), QStringLiteral("975")));
        QVERIFY(m.setData(m.index(4, 3), QStringLiteral("12a4")));
        QVERIFY(m.setData(m.index(4, 4), QStringLiteral("1 250")));
        QVERIFY(m.setData(m.index(7, 3), QStringLiteral("1,299")));
        QVERIFY(m.setData(m.index(7, 4), QStringLiteral("12.50")));
        QTest::mouseClick(w.OkButton(), Qt::LeftButton);
        QVERIFY(w.isVisible());
        QVERIFY(!w.ProgressBar1()->isVisible());
        QCOMPARE(s.dialogs.texts(), std::vector<std::string>{badCharacterText});
        QCOMPARE(s.dialogs.shown()[0].kind, DialogKind::Error);
        // The other prices, and the digits before the bad character, are stored.
        const auto prices = s.prices();
        const auto code = [](int row) { return std::string(catalogEntry(row + 1).orderCode); };
        QCOMPARE(prices.count("List_" + code(0)), std::size_t(0));
        QCOMPARE(prices.at("Net_" + code(0)), std::string("975"));
        QCOMPARE(prices.at("List_" + code(4)), std::string("12"));
        QCOMPARE(prices.at("Net_" + code(4)), std::string("1"));
        QCOMPARE(prices.at("List_" + code(7)), std::string("1299"));
        QCOMPARE(prices.at("Net_" + code(7)), std::string("12"));
        // Corrected, the save closes the window.
        QVERIFY(m.setData(m.index(0, 3), QStringLiteral("1299")));
        // With the bad characters gone, OK closes the window.
        QVERIFY(m.setData(m.index(4, 3), QStringLiteral("124")));
        QTest::mouseClick(w.OkButton(), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(s.prices().at("List_" + code(0)), std::string("1299"));
    }

    void clearRemovesEveryPriceAndClosesAtOnce()
    {
        Setup s;
        const std::string code(catalogEntry(5).orderCode);
        // P0OTHER is no catalog code, yet Clear must remove it too, leaving the Desktop section
        // untouched.
        s.writeIni("[Desktop]\nLanguage=0\n[Pricing]\nList_" + code + "=10\nNet_" + code + "=9\nList_P0OTHER=3\n");
        SavedPricingWindow w(s.app, nullptr, &s.dialogs);
        w.show();
        QCOMPARE(w.tableModel().index(4, 3).data().toString(), QStringLiteral("10"));
        // Clear asks nothing: no box, and the window closes straight away.
        QTest::mouseClick(w.ClearBtn(), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QVERIFY(s.dialogs.shown().empty());
        QVERIFY(s.prices().empty());
        QCOMPARE(IniFile(s.ini()).readString("Desktop", "Language", "?"), std::string("0"));
        w.show();
        // The reopened editor reads the emptied store, so the fifth entry's full price is blank.
        QCOMPARE(w.tableModel().index(4, 3).data().toString(), QString());
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }
};

// QTEST_MAIN builds the QApplication and runs every slot; the moc include follows because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(PricingWindowsTest)
#include "pricing_windows_test.moc"
