// The summary, rules, help and about windows, offscreen: each showing rebuilds
// its text in the language of the moment; the summary saves RTF, reports a
// failed save through the top-level handler and prints to a PDF.

#include "mainwindow/main_window.h"
#include "cli/replay_actions.h"
#include "state/resource_calculator.h"
#include "platform/dialog_port.h"
#include "reports/about_window.h"
#include "reports/help_window.h"
#include "reports/rules_text.h"
#include "reports/rules_window.h"
#include "reports/summary.h"
#include "reports/summary_window.h"
#include "rtf_reader.h"

#include "platform/qt/file_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <fstream>
#include <sstream>

using namespace okv;

namespace {

// Converts with the explicit byte length so accented French text comes through as UTF-8.
QString q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The document's plain text as the view shows it (no final line break).
QString viewText(const RichText& doc)
{
    // The report's plain text ends with a line break that the text view does not hold, so one
    // character is dropped before comparing.
    QString t = q(doc.plainText());
    t.chop(1);
    return t;
}

std::string readFile(const QString& path)
{
    // Binary mode returns the file's bytes unchanged, which the RTF reader then parses.
    std::ifstream f(path.toStdString(), std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

// Text and metadata of a PDF through poppler's tools.
QString runTool(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    // Waits up to 60 seconds; a timeout or non-zero exit returns a marker carrying the tool's
    // stderr, which no expected text contains, so the check fails and shows it.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString("<%1 failed: %2>").arg(tool, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Same replay helper as the summary tests; dialogs is declared before the calculator built with
// it.
struct Model {
    RecordingDialogPort dialogs;
    ResourceCalculator model{dialogs};
    Model() { model.EuropeClick(); }
    // QVERIFY2 here returns only from run; the test slot carries on after a refused line.
    void run(const std::string& line) { QVERIFY2(runAction(model, line), line.c_str()); }
};

} // namespace

class ReportWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void summaryShowsTheReportOfTheMomentInTheCurrentLanguage()
    {
        Model m;
        m.run("Dig_Sets=40");
        SummaryWindow w(m.model);
        // The window has its fixed size before it is first shown.
        QCOMPARE(w.size(), QSize(594, 451));
        w.show();
        QCOMPARE(w.windowTitle(), QString("Summary"));
        QCOMPARE(w.fileMenu()->title(), QString("&File"));
        // The view must hold exactly the English summary built from the same model.
        QCOMPARE(w.view()->toPlainText(), viewText(buildSummary(m.model, Language::English)));
        QVERIFY(w.view()->isReadOnly());
        // Block 1 is the title, bold and underlined; block 3 is a bold heading without underline
        // and block 4 is plain text. Weight may sit on the block or on its first fragment, so
        // either is accepted for the title.
        const QTextBlock title = w.view()->document()->findBlockByNumber(1);
        QCOMPARE(title.text(), QString("SYSTEM SUMMARY"));
        QVERIFY(title.charFormat().fontWeight() == QFont::Bold || title.begin().fragment().charFormat().fontWeight() == QFont::Bold);
        QVERIFY(title.begin().fragment().charFormat().fontUnderline());
        const QTextBlock heading = w.view()->document()->findBlockByNumber(3);
        QCOMPARE(heading.begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
        QVERIFY(!heading.begin().fragment().charFormat().fontUnderline());
        QCOMPARE(w.view()->document()->findBlockByNumber(4).begin().fragment().charFormat().fontWeight(),
                 int(QFont::Normal));
        w.hide();

        // The model changes while the window is hidden; showing again must rebuild title, menus
        // and text from the new state and language.
        m.run("DECT_Sets=9");
        m.run("lang fr");
        w.show();
        QCOMPARE(w.windowTitle(), QString::fromUtf8("Généralités système"));
        QCOMPARE(w.fileMenu()->title(), QString("&Fichier"));
        QCOMPARE(w.saveAction()->text(), QString("&Sauver..."));
        QCOMPARE(w.printAction()->text(), QString("&Imprimer..."));
        QCOMPARE(w.exitAction()->text(), QString("&Quitter"));
        QCOMPARE(w.view()->toPlainText(), viewText(buildSummary(m.model, Language::French)));
        QVERIFY(w.view()->toPlainText().contains("9 combinés DECT"));
        // Exit leaves the window not visible.
        w.exitAction()->trigger();
        QVERIFY(!w.isVisible());
    }

    void printModePrintsTheReportToAPdf_data()
    {
        // Each row gives the language, the title expected in the PDF text, and the print job name,
        // which must also appear in the PDF metadata.
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("jobTitle");
        QTest::newRow("en") << "en" << "SYSTEM SUMMARY" << "OKV 3.0 Resource Calculator";
        QTest::newRow("fr") << "fr" << "GENERALITES SYSTEME" << QString::fromUtf8("Règles d'ingénierie OKV 3.0");
    }

    void printModePrintsTheReportToAPdf()
    {
        QFETCH(QString, lang);
        QFETCH(QString, title);
        QFETCH(QString, jobTitle);
        Model m;
        m.run("lang " + lang.toStdString());
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pdf = dir.filePath("summary.pdf");
        SummaryWindow w(m.model);
        QString docName;
        bool visibleWhenAsked = false;
        // Replaces the print dialog: records whether the window is already on screen and the job
        // name set on the printer, then sends the output to a PDF file.
        w.choosePrinter = [&](QPrinter& printer, QWidget*) {
            visibleWhenAsked = w.isVisible();
            docName = printer.docName();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            // The close is queued, so it runs inside showModal's event loop after printing and
            // lets showModal return.
            QTimer::singleShot(0, &w, [&w] { w.close(); });
            return true;
        };
        // Print mode asks for a printer while the window is shown and returns once the queued
        // close has run.
        w.showModal(true);
        QVERIFY(visibleWhenAsked);
        // Print mode is off again once the modal showing ends.
        QVERIFY(!w.printMode());
        QCOMPARE(docName, jobTitle);
        // The printed PDF is read back to check the title and the first section heading in the
        // chosen language.
        const QString text = runTool("pdftotext", {pdf, "-"});
        QVERIFY2(text.contains(title), qPrintable(text.left(300)));
        QVERIFY(text.contains(lang == "en" ? "Stations and Lines:" : "Postes et lignes:"));
        QVERIFY2(runTool("pdfinfo", {pdf}).contains(jobTitle), qPrintable(runTool("pdfinfo", {pdf})));
        // The next dialog opens where the PDF went.
        QCOMPARE(lastDocumentFolder(), dir.path());
        // Resets the remembered folder so later tests start without it.
        setLastDocumentFolder(QString());
    }

    // Reuses the same rows; only lang and jobTitle are fetched.
    void printingToAFileProposesTheWholeJobName_data() { printModePrintsTheReportToAPdf_data(); }
    void printingToAFileProposesTheWholeJobName()
    {
        QFETCH(QString, lang);
        QFETCH(QString, jobTitle);
        Model m;
        m.run("lang " + lang.toStdString());
        QTemporaryDir dir;
        // The remembered folder is where the dialog's proposed file name should start.
        setLastDocumentFolder(dir.path());
        SummaryWindow w(m.model);
        QString proposed;
        // Without a choosePrinter hook the real print dialog opens; the probe polls every 10 ms
        // until that dialog is the active modal widget.
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            probe.stop();
            // Reads the dialog's output file field by its object name; if none is found, proposed
            // stays empty and the comparison fails.
            if (auto* file = d->findChild<QLineEdit*>("filename"))
                proposed = file->text();
            // Rejecting cancels printing; the window is then closed by a queued call so showModal
            // returns.
            d->reject();
            QTimer::singleShot(0, &w, [&w] { w.close(); });
        });
        probe.start(10);
        w.showModal(true);
        // Expected is the remembered folder, the whole job name including its spaces, and ".pdf".
        QCOMPARE(proposed, dir.filePath(jobTitle + ".pdf"));
        setLastDocumentFolder(QString());
    }

    void cancellingThePrintDialogLeavesTheSummaryOnScreen()
    {
        Model m;
        SummaryWindow w(m.model);
        int asked = 0;
        bool stillVisible = false;
        // Returning false cancels; the queued lambda records that the summary is still shown after
        // the cancel, then closes it.
        w.choosePrinter = [&](QPrinter&, QWidget*) {
            ++asked;
            QTimer::singleShot(0, &w, [&] {
                stillVisible = w.isVisible();
                w.close();
            });
            return false;
        };
        w.showModal(true);
        QCOMPARE(asked, 1);
        QVERIFY(stillVisible);
        // Shown normally, no print dialog.
        QTimer::singleShot(0, &w, [&w] { w.close(); });
        // A normal showing must not call choosePrinter, so the count stays at 1.
        w.showModal(false);
        QCOMPARE(asked, 1);
    }

    void savingWritesTheReportAsRtf()
    {
        Model m;
        m.run("lang fr");
        SummaryWindow w(m.model);
        w.show();
        QTemporaryDir dir;
        // The chosen name has no extension, so the save must write report.rtf, the file read
        // below.
        w.chooseFile = [&](QWidget*, const FileRequest&) { return std::optional<FileChoice>(FileChoice{QString::fromStdString(dir.filePath("report").toStdString())}); };
        w.saveAction()->trigger();
        // The saved RTF is parsed back and must match the window's document in paragraph count,
        // texts, and bold and underline flags.
        const auto read = test::readRtf(readFile(dir.filePath("report.rtf")));
        QVERIFY2(read.ok, read.error.c_str());
        const auto& doc = w.document().paragraphs();
        QCOMPARE(read.paragraphs.size(), doc.size());
        for (std::size_t i = 0; i < doc.size(); ++i) {
            QCOMPARE(q(read.paragraphs[i].text), q(doc[i].text));
            QCOMPARE(read.paragraphs[i].bold, doc[i].style.bold);
            QCOMPARE(read.paragraphs[i].underline, doc[i].style.underline);
        }
        QCOMPARE(q(read.paragraphs[1].text), QString("GENERALITES SYSTEME"));
        QVERIFY(read.paragraphs[1].bold && read.paragraphs[1].underline);
        // Saving remembers the folder of the saved file.
        QCOMPARE(lastDocumentFolder(), dir.path());
        setLastDocumentFolder(QString());
    }

    void aFailedSaveGoesToTheTopLevelHandlerAndKeepsTheReport()
    {
        Model m;
        SummaryWindow w(m.model);
        w.show();
        QTemporaryDir dir;
        {
            // A regular file named "file" blocks any path beneath it, so the save below must fail.
            std::ofstream(dir.filePath("file").toStdString()) << "x";
        }
        const std::string target = dir.filePath("file/summary.rtf").toStdString();
        w.chooseFile = [&](QWidget*, const FileRequest&) { return std::optional<FileChoice>(FileChoice{QString::fromStdString(target)}); };
        std::vector<std::string> errors;
        // Errors are captured here instead of reaching the top-level handler.
        w.onError = [&](const std::string& text) { errors.push_back(text); };
        const QString before = w.view()->toPlainText();
        w.saveAction()->trigger();
        QCOMPARE(errors.size(), std::size_t(1));
        // The message quotes the full target path and ends with the system's reason.
        QCOMPARE(q(errors[0]), q("Cannot create file \"" + target + "\". Not a directory"));
        QVERIFY(w.isVisible());
        QCOMPARE(w.view()->toPlainText(), before);
        // The failed save leaves nothing beside the blocking file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"file"});
        // Cancel does nothing.
        w.chooseFile = [](QWidget*, const FileRequest&) { return std::optional<FileChoice>(); };
        w.saveAction()->trigger();
        QCOMPARE(errors.size(), std::size_t(1));
    }

    void rulesAndHelpWindowsShowTheLanguageOfTheMomentWhenOpened()
    {
        Model m;
        // One rules window and one help window per help kind are built once and reused across the
        // language switches.
        RulesWindow rules(m.model);
        QCOMPARE(rules.size(), QSize(562, 489));
        std::vector<std::unique_ptr<HelpWindow>> helps;
        for (int k = 0; k < HelpKindCount; ++k)
            helps.push_back(std::make_unique<HelpWindow>(static_cast<HelpKind>(k), m.model));

        // English, French, then English again, so switching back is checked too.
        for (Language l : {Language::English, Language::French, Language::English}) {
            m.run(l == Language::English ? "lang en" : "lang fr");
            // Each modal showing is ended by a queued close; the texts are then compared with
            // freshly built ones.
            QTimer::singleShot(0, &rules, [&rules] { rules.close(); });
            rules.showModal();
            QCOMPARE(rules.windowTitle(), q(rules_text::WindowTitle.in(l)));
            QCOMPARE(rules.view()->toPlainText(), viewText(buildRules(l)));
            for (auto& h : helps) {
                QTimer::singleShot(0, h.get(), [&h] { h->close(); });
                h->showModal();
                const HelpWindowLayout& layout = helpLayout(h->kind());
                QCOMPARE(h->windowTitle(), q(layout.title.in(l)));
                QStringList lines;
                for (const auto& p : buildHelp(h->kind(), l))
                    lines << q(p);
                // Help text is the built lines joined by line breaks, with none after the last.
                QCOMPARE(h->view()->toPlainText(), lines.join('\n'));
                // Only layouts marked editable give a writable view.
                QCOMPARE(h->view()->isReadOnly(), !layout.editable);
                QCOMPARE(h->size(), QSize(layout.width, layout.height));
            }
        }
        // The first help window's position is checked after all its showings.
        QCOMPARE(helps[0]->pos(), QPoint(448, 301));
    }

    void typingIntoTheSimultaneousHelpIsGoneOnTheNextShowing()
    {
        Model m;
        HelpWindow h(HelpKind::Simultaneous, m.model);
        h.show();
        const QString original = h.view()->toPlainText();
        h.view()->setFocus();
        // Typing changes the view; hiding and showing again must put the built text back.
        QTest::keyClicks(h.view(), "typed by the user");
        QVERIFY(h.view()->toPlainText() != original);
        h.hide();
        h.show();
        QCOMPARE(h.view()->toPlainText(), original);
    }

    // The main window's Print button and a help button, once handed their
    // windows, open them on the main window's state of the moment.
    void mainWindowCommandsOpenTheReportWindows()
    {
        QTemporaryDir settings;
        // Settings are pointed at a temporary directory before the main window is built, and unset
        // at the end.
        qputenv("OKV_SETTINGS_DIR", settings.path().toLocal8Bit());
        RecordingDialogPort dialogs;
        MainWindow mw(dialogs);
        mw.show();
        SummaryWindow summary(mw.model(), &mw);
        HelpWindow simultaneous(HelpKind::Simultaneous, mw.model(), &mw);
        auto* print = mw.findChild<QAction*>("Print_Button");
        auto* help = mw.findChild<QToolButton*>("Simul_Help_Button");
        QVERIFY(print && help);
        // Print stays disabled until a command is handed to it.
        QVERIFY(!print->isEnabled());
        // Commands are plain callbacks; Print opens the summary in print mode and the help button
        // opens the help window modally.
        mw.setCommand(Command::Print, [&] { summary.showModal(true); });
        mw.setCommand(Command::HelpSimultaneous, [&] { simultaneous.showModal(); });
        QVERIFY(print->isEnabled());

        // Changes go through the main window's own model, so the summary opened next must show 40
        // digital sets in French.
        QVERIFY(runAction(mw.model(), "Dig_Sets=40"));
        QVERIFY(runAction(mw.model(), "lang fr"));
        const QString pdf = settings.filePath("print.pdf");
        summary.choosePrinter = [&](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            QTimer::singleShot(0, &summary, [&summary] { summary.close(); });
            return true;
        };
        // The command returns only after the queued close, so the PDF exists by the next line.
        print->trigger();
        QVERIFY(!summary.isVisible());
        QVERIFY(runTool("pdftotext", {pdf, "-"}).contains(QString::fromUtf8("(40 numériques")));

        QString shownTitle;
        // The title is read while the help window is shown, inside its modal loop, before it is
        // closed.
        QTimer::singleShot(0, &simultaneous, [&] {
            shownTitle = simultaneous.windowTitle();
            simultaneous.close();
        });
        help->click();
        QCOMPARE(shownTitle, QString::fromUtf8("Usage Simultané"));
        qunsetenv("OKV_SETTINGS_DIR");
    }

    void aboutBoxKeepsItsItemsCentred()
    {
        AboutBox box;
        // The box has its fixed size and title before it is shown.
        QCOMPARE(box.size(), QSize(531, 383));
        QCOMPARE(box.windowTitle(), QString("About"));
        box.show();
        // At the original, a wider and a narrower width, each item must be centred and stacked
        // from y 20 with 20 pixels between items; for example a 200-wide item in the 531-wide box
        // sits at 265 - 100 = 165.
        for (int width : {531, 900, 300}) {
            box.resize(width, 383);
            box.layOut();
            int expectedTop = 20;
            for (QWidget* item : box.items()) {
                // Both halves use integer division, so odd widths must round exactly as the layout
                // does.
                QCOMPARE(item->x(), box.width() / 2 - item->width() / 2);
                QCOMPARE(item->y(), expectedTop);
                expectedTop += item->height() + 20;
            }
        }
        auto* first = qobject_cast<QLabel*>(box.items().front());
        // The first item is a label with a bold 19-pixel font.
        QVERIFY(first && first->font().bold() && first->font().pixelSize() == 19);
        QCOMPARE(first->text(), QString("OKV 3.0 Engineering Rules Calculator"));
        // The close button leaves the box not visible.
        box.closeButton()->click();
        QVERIFY(!box.isVisible());
    }
};

QTEST_MAIN(ReportWindowsTest)
#include "report_windows_test.moc"
