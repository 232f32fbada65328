// Writes pictures of the price-import and saved-pricing windows, in both
// languages, to the folder given as argument, with a coloured, bordered price
// list imported through the window:
//   import-empty-<en|fr>.png    the window as first shown
//   import-notice-<en|fr>.png   the notice before every import, as a message box
//   import-working-<en|fr>.png  the progress bar over the instruction line
//   import-<en|fr>.png          the imported list, drawn in its own colours
//   import-right-<en|fr>.png    the same scrolled to the last columns
//   import-bottom-<en|fr>.png   the same scrolled to the last rows
//   import-menu-<en|fr>.png     the File menu
//   editor-<en|fr>.png          the saved prices after Save and exit
//   editor-editing-<en|fr>.png  a price cell being typed
//   editor-saving-<en|fr>.png   the progress bar of the save
//   editor-menu-<en|fr>.png     the File menu

#include "platform/dialog_port.h"
#include "platform/qt/qt_dialog_port.h"
#include "pricing/price_import_window.h"
#include "pricing/saved_pricing_window.h"
#include "state/resource_calculator.h"

#include "coloured_price_list.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProgressBar>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

void save(QWidget& w, const QString& folder, const QString& name)
{
    w.grab().save(QDir(folder).filePath(name));
    std::printf("%s %dx%d\n", qPrintable(name), w.width(), w.height());
}

void saveMenu(QDialog& w, QMenu* menu, const QString& folder, const QString& name)
{
    menu->popup(w.mapToGlobal(QPoint(10, 20)));
    QTest::qWait(50);
    save(*menu, folder, name);
    menu->hide();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: pricing_screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    QTemporaryDir settings;
    qputenv("OKV_SETTINGS_DIR", settings.path().toLocal8Bit());
    const QString xls = settings.filePath(QStringLiteral("prices.xls"));
    okv::test::writeColouredPriceList(xls.toStdString());

    okv::RecordingDialogPort appDialogs;
    okv::ResourceCalculator calc(appDialogs);
    for (const bool french : {false, true}) {
        calc.selectLanguage(french ? okv::Language::French : okv::Language::English);
        const QString lang = french ? QStringLiteral("fr") : QStringLiteral("en");
        okv::RecordingDialogPort dialogs;

        okv::PriceImportWindow w(calc, nullptr, &dialogs);
        w.show();
        QTest::qWait(50);
        save(w, out, QStringLiteral("import-empty-%1.png").arg(lang));
        {
            okv::QtDialogPort boxes;
            boxes.setParent(&w);
            QTimer::singleShot(200, &w, [&] {
                if (QWidget* box = QApplication::activeModalWidget(); box && box != &w) {
                    save(*box, out, QStringLiteral("import-notice-%1.png").arg(lang));
                    box->close();
                }
            });
            boxes.information(okv::PriceImport::importNotice(calc.language()));
        }
        w.chooseFile = [&](QWidget*, const okv::FileRequest&) {
            w.Progress()->setValue(40);
            save(w, out, QStringLiteral("import-working-%1.png").arg(lang));
            return std::optional<okv::FileChoice>(okv::FileChoice{xls, 0});
        };
        w.OpenBtnClick();
        QTest::qWait(50);
        w.grab(); // the first drawing grows the rows and columns
        QTest::qWait(50);
        save(w, out, QStringLiteral("import-%1.png").arg(lang));
        QScrollBar* across = w.StringGrid1()->horizontalScrollBar();
        across->setValue(across->maximum());
        QTest::qWait(50);
        save(w, out, QStringLiteral("import-right-%1.png").arg(lang));
        across->setValue(0);
        w.StringGrid1()->scrollToBottom();
        QTest::qWait(50);
        save(w, out, QStringLiteral("import-bottom-%1.png").arg(lang));
        w.StringGrid1()->scrollToTop();
        saveMenu(w, w.File1(), out, QStringLiteral("import-menu-%1.png").arg(lang));
        w.OkBtnClick();

        okv::SavedPricingWindow e(calc, nullptr, &dialogs);
        e.show();
        QTest::qWait(50);
        save(e, out, QStringLiteral("editor-%1.png").arg(lang));
        QTableView* grid = e.SavedPrcGrd();
        const QModelIndex cell = grid->model()->index(3, 3);
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        QTest::qWait(50);
        save(e, out, QStringLiteral("editor-editing-%1.png").arg(lang));
        saveMenu(e, e.File1(), out, QStringLiteral("editor-menu-%1.png").arg(lang));
        auto shown = e.model().onChanged;
        bool saved = false;
        e.model().onChanged = [&] {
            shown();
            if (!saved && e.model().ProgressBar1Visible && e.model().ProgressBar1Position >= 50) {
                saved = true;
                save(e, out, QStringLiteral("editor-saving-%1.png").arg(lang));
            }
        };
        e.OkButtonClick();
        for (const auto& s : dialogs.texts())
            std::printf("%s: %s\n", qPrintable(lang), s.c_str());
    }
    return 0;
}
