// Writes pictures of the parts-list wizard, every step in both languages, to
// the folder given as argument: wizard-<step>-<en|fr>.png, the bundle tree
// (wizard-8-tree-<lang>.png), Marlow's step 3 and step 5
// (wizard-3-marlow-en.png, wizard-5-marlow-en.png) and the Options menu.

#include "mainwindow/main_window.h"
#include "partslist/parts_list_window.h"
#include "platform/dialog_port.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// The 60 ms wait lets pending layout and paint events run before the widget is grabbed.
void save(QWidget* w, const QString& folder, const QString& name)
{
    QTest::qWait(60);
    w->grab().save(QDir(folder).filePath(name));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Without an output folder the program stops with exit code 2 before writing anything.
    if (argc < 2) {
        std::fprintf(stderr, "usage: partslist_screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    // Settings are read and written in a temporary folder, removed at exit.
    QTemporaryDir settings;
    qputenv("OKV_SETTINGS_DIR", settings.path().toLocal8Bit());

    const QString okv = settings.filePath(QStringLiteral("site.okv"));
    QFile f(okv);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    // A configuration with nonzero counts, so every step has something to show.
    f.write("[Configuration]\nDigital Sets=40\nIP Sets=20\nDECT Sets=8\nPRI Loops=1\nIP Trunks=10\nVM Chans=4\n"
            "ACD Chans=2\nFAX Chans=2\nIVR Chans=2\nDexas Box=1\n");
    f.close();

    struct Shot {
        const char* lang;
        const char* region;
    };
    // Three runs: English and French for Europe, and English for the Aus region, named Marlow in
    // the file names.
    for (const Shot s : {Shot{"en", "Europe"}, Shot{"fr", "Europe"}, Shot{"en", "Aus"}}) {
        // Each run gets its own dialog recorder and main window, destroyed at the end of the
        // iteration.
        okv::RecordingDialogPort dialogs;
        okv::MainWindow main(dialogs);
        // Region, then language, are chosen through the main window's actions before the
        // configuration is opened.
        main.findChild<QAction*>(QString::fromLatin1(s.region))->trigger();
        main.findChild<QAction*>(QString::fromLatin1(s.lang) == QStringLiteral("en") ? QStringLiteral("Eng_Lang")
                                                                                   : QStringLiteral("Fren_Lang"))
            ->trigger();
        main.openConfiguration(okv);
        // Pricing is switched on in the model before the wizard is built over it.
        main.model().Price_List = true;
        okv::PartsListWindow w(main.model(), dialogs, &main);
        const QString lang = QString::fromLatin1(s.lang);
        const bool marlow = QString::fromLatin1(s.region) == QStringLiteral("Aus");
        // Queued before showModal, the timer runs its body inside the wizard's modal loop; its
        // reject() ends that loop.
        QTimer::singleShot(100, &w, [&] {
            for (int step = 1; step <= 9; ++step) {
                const QString name = marlow ? QStringLiteral("wizard-%1-marlow-%2.png").arg(step).arg(lang)
                                            : QStringLiteral("wizard-%1-%2.png").arg(step).arg(lang);
                // The Aus run saves only steps 3 and 5.
                if (!marlow || step == 3 || step == 5)
                    save(&w, out, name);
                if (step == 8 && !marlow) {
                    // On step 8 the bundle-content check box is clicked to show the tree for a
                    // second picture.
                    w.checkBox(okv::Check::Bundle_Content)->click();
                    save(&w, out, QStringLiteral("wizard-8-tree-%1.png").arg(lang));
                }
                if (step == 9 && !marlow) {
                    auto* options = w.findChild<QMenu*>(QStringLiteral("Options_menu"));
                    options->popup(w.mapToGlobal(QPoint(60, 20)));
                    QTest::qWait(60);
                    auto* pricing = w.findChild<QMenu*>(QStringLiteral("Inv_Prc"));
                    // The pricing submenu is opened at the Options menu's top right corner and
                    // grabbed on its own.
                    pricing->popup(options->geometry().topRight());
                    QTest::qWait(60);
                    pricing->grab().save(QDir(out).filePath(QStringLiteral("wizard-pricing-menu-%1.png").arg(lang)));
                    pricing->hide();
                    options->hide();
                }
                // On steps 1 to 8 Next is clicked; step 9 is the last and has no Next.
                if (step < 9)
                    w.nextButton()->click();
            }
            w.reject();
        });
        w.showModal();
        // Prints the final window size and every message text recorded during the run.
        std::printf("%s %s: window %dx%d\n", s.lang, s.region, w.width(), w.height());
        for (const auto& t : dialogs.texts())
            std::printf("  message: %s\n", t.c_str());
    }
    return 0;
}
