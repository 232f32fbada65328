// The file dialog every window uses: where it opens, which suffix a typed
// name gets, and that special files around it cannot block it.

#include "platform/qt/file_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

using namespace okv;

namespace {

// Runs `act` on the file dialog once it is on screen.
void whenShown(const std::function<void(QFileDialog*)>& act)
{
    // A zero-delay timer fires only once an event loop runs, which is the modal dialog's own loop,
    // so the dialog is already showing. The timer must therefore be set before `showFileDialog` is
    // called. A failing QVERIFY here leaves only the lambda.
    QTimer::singleShot(0, [act] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(d);
        act(d);
    });
}

} // namespace

class FileDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // A file maps to its folder and a folder to itself. /proc, /sys, /dev, a missing folder and an
    // empty path all map to the home folder.
    void opensOnlyInFoldersForDocuments()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("site.okv"));
        QCOMPARE(documentFolderFor(file), dir.path());
        QCOMPARE(documentFolderFor(dir.path()), dir.path());
        // After a failed save in /proc, or a folder since removed, or /dev: home.
        for (const QString& bad : {QStringLiteral("/proc/site.okv"), QStringLiteral("/proc/self/"),
                                   QStringLiteral("/sys/kernel"), QStringLiteral("/dev/null"),
                                   dir.filePath(QStringLiteral("gone/site.okv")), QString()})
            QCOMPARE(documentFolderFor(bad), QDir::homePath());
    }

    void aDialogAskedForProcOpensAtHome()
    {
        FileRequest r;
        r.save = true;
        r.filters = {QStringLiteral("okv (*.okv)")};
        r.initialName = QStringLiteral("/proc/Site_A.okv");
        QString opened;
        whenShown([&](QFileDialog* d) {
            opened = d->directory().absolutePath();
            d->reject();
        });
        // A rejected dialog gives a false result. The name under /proc still makes the dialog open
        // at home.
        QVERIFY(!showFileDialog(nullptr, r));
        QCOMPARE(opened, QDir(QDir::homePath()).absolutePath());
    }

    void aFolderWithANamedPipeDoesNotBlockTheDialog()
    {
        QTemporaryDir dir;
        // A named pipe with no writer blocks anyone who opens it for reading. The test only ends
        // if the dialog still lists the folder and returns after `reject`.
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe"))).constData(), 0600) == 0);
        FileRequest r;
        r.filters = {QStringLiteral("All (*)")};
        r.initialName = dir.filePath(QStringLiteral("pipe"));
        whenShown([](QFileDialog* d) {
            // Let the folder be listed and drawn, then leave.
            QTest::qWait(200);
            d->reject();
        });
        QVERIFY(!showFileDialog(nullptr, r));
    }

    // Configuration files are saved over without a question; an export asks.
    void overwritingAsksOnlyWhenTheRequestSaysSo()
    {
        for (const bool confirm : {false, true}) {
            FileRequest r;
            r.save = true;
            r.confirmOverwrite = confirm;
            r.filters = {QStringLiteral("okv (*.okv)")};
            // `asks` starts as the opposite of the expected value, so a dialog that never appears
            // fails the compare.
            bool asks = !confirm;
            whenShown([&](QFileDialog* d) {
                asks = !d->testOption(QFileDialog::DontConfirmOverwrite);
                d->reject();
            });
            showFileDialog(nullptr, r);
            QCOMPARE(asks, confirm);
        }
    }

    void aNameTypedWithoutExtensionTakesTheChosenType()
    {
        // The suffix is taken from the filter text; here that is "rtf".
        QCOMPARE(filterSuffix(QStringLiteral(".rtf -  Rich Text Format (Word) (*.rtf)")), QStringLiteral("rtf"));
        QTemporaryDir dir;
        FileRequest r;
        r.save = true;
        r.suffixFromFilter = true;
        // Filters with double blanks, which the dialog shows simplified.
        r.filters = {QStringLiteral(".xls -  Sheet (*.xls)"), QStringLiteral(".txt -  Text (*.txt)")};
        r.initialName = dir.filePath(QStringLiteral("list"));
        whenShown([](QFileDialog* d) {
            // The filter is selected by its simplified text with single blanks. `filterSelected`
            // is emitted by hand so that whatever listens to it hears the choice as if the user
            // made it.
            d->selectNameFilter(QStringLiteral(".txt - Text (*.txt)"));
            emit d->filterSelected(QStringLiteral(".txt - Text (*.txt)"));
            auto* name = d->findChild<QLineEdit*>();
            name->setText(QStringLiteral("list"));
            // Return accepts the typed name "list". With no extension, it takes the suffix of the
            // second filter, index 1.
            QTest::keyClick(name, Qt::Key_Return);
        });
        const auto choice = showFileDialog(nullptr, r);
        QVERIFY(choice);
        QCOMPARE(choice->filterIndex, 1);
        QCOMPARE(choice->path, dir.filePath(QStringLiteral("list.txt")));
    }
    void aBareNameOpensInTheLastDocumentFolder()
    {
        QTemporaryDir dir;
        QStringList heard;
        // The listener hears folder changes. Two files in the same folder give one call, as the
        // compare below checks.
        setDocumentFolderListener([&heard](const QString& f) { heard << f; });
        setLastDocumentFolder(QString());
        rememberDocumentFolder(dir.filePath(QStringLiteral("site.okv")));
        rememberDocumentFolder(dir.filePath(QStringLiteral("other.okv")));
        QCOMPARE(lastDocumentFolder(), dir.path());
        QCOMPARE(heard, QStringList{dir.path()}); // once per change
        setDocumentFolderListener({});

        FileRequest r;
        r.save = true;
        r.filters = {QStringLiteral("okv (*.okv)")};
        // A bare name has no folder, so the dialog opens in the last document folder and keeps the
        // name in the field.
        r.initialName = QStringLiteral("Site_A");
        QString opened, name;
        whenShown([&](QFileDialog* d) {
            opened = d->directory().absolutePath();
            name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            d->reject();
        });
        QVERIFY(!showFileDialog(nullptr, r));
        QCOMPARE(opened, QDir(dir.path()).absolutePath());
        QCOMPARE(name, QStringLiteral("Site_A"));
        // A folder since removed: home.
        setLastDocumentFolder(dir.filePath(QStringLiteral("gone/deeper")));
        whenShown([&](QFileDialog* d) {
            opened = d->directory().absolutePath();
            d->reject();
        });
        QVERIFY(!showFileDialog(nullptr, r));
        QCOMPARE(opened, QDir(QDir::homePath()).absolutePath());
        // The last document folder is shared by every test, so it is cleared on the way out.
        setLastDocumentFolder(QString());
    }

    void printingToAFileProposesTheWholeJobNameInTheLastFolder()
    {
        QTemporaryDir dir;
        setLastDocumentFolder(dir.path());
        const QString job = QStringLiteral("OKV 3.0 Resource Calculator");
        // The proposed name is the last folder plus the whole job name plus ".pdf". Accents are
        // kept and a slash becomes '-', so "a/b" gives "a-b.pdf".
        QCOMPARE(proposedPdfName(job), dir.filePath(job + QStringLiteral(".pdf")));
        QCOMPARE(proposedPdfName(QStringLiteral("Règles d'ingénierie OKV 3.0")),
                 dir.filePath(QStringLiteral("Règles d'ingénierie OKV 3.0.pdf")));
        QCOMPARE(proposedPdfName(QStringLiteral("a/b")), dir.filePath(QStringLiteral("a-b.pdf")));

        // The dialog itself: the file field, then printing to it.
        QPrinter printer;
        printer.setDocName(job);
        QString proposed;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            auto* file = d->findChild<QLineEdit*>(QStringLiteral("filename"));
            QVERIFY(file);
            proposed = file->text();
            // The file printer is the last entry of the list.
            auto* printers = d->findChild<QComboBox*>(QStringLiteral("printers"));
            QVERIFY(printers);
            // Choosing the file printer and accepting should leave the printer in PDF format,
            // writing to the proposed name.
            printers->setCurrentIndex(printers->count() - 1);
            d->accept();
        });
        QVERIFY(showPrintDialog(printer, nullptr));
        QCOMPARE(proposed, dir.filePath(job + QStringLiteral(".pdf")));
        QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(printer.outputFileName(), dir.filePath(job + QStringLiteral(".pdf")));
        setLastDocumentFolder(QString());
    }
};

QTEST_MAIN(FileDialogsTest)
#include "file_dialogs_test.moc"
