// Writes pictures of the main window, in both views and both languages, with
// a configuration that fills every gauge, to the folder given as argument:
// main-<basic|advanced>-<en|fr>.png, menu-tools-<en|fr>.png, main-advanced-mea-en.png
// and main-small.png (a window smaller than its content).

#include "mainwindow/main_window.h"
#include "platform/dialog_port.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: mainwindow_screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    QTemporaryDir settings;
    qputenv("OKV_SETTINGS_DIR", settings.path().toLocal8Bit());

    // Enough of everything to fill the Strand, channel, DSP and voice-bus gauges.
    const QString okv = settings.filePath(QStringLiteral("site.okv"));
    QFile f(okv);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    f.write("[Configuration]\nDigital Sets=64\nIP Sets=30\nDECT Sets=8\nPRI Loops=1\nBRI Loops=4\n"
            "IP Trunks=10\nAnalog Loops=0\nFEM ports=0\nVM Chans=8\nACD Chans=4\nFAX Chans=2\n"
            "IVR Chans=4\nISDN WAN Chans=0\nClient Codec=1\nTrunk Codec=1\nDexas Box=1\n");
    f.close();

    for (const bool french : {false, true}) {
        for (const bool advanced : {false, true}) {
            okv::RecordingDialogPort dialogs;
            okv::MainWindow w(dialogs);
            if (french)
                w.findChild<QAction*>(QStringLiteral("Fren_Lang"))->trigger();
            w.findChild<QAction*>(advanced ? QStringLiteral("Adv_Item") : QStringLiteral("Basic_Item"))->trigger();
            w.openConfiguration(okv);
            w.show();
            QTest::qWait(50);
            const QString name = QStringLiteral("main-%1-%2.png")
                                     .arg(advanced ? QStringLiteral("advanced") : QStringLiteral("basic"),
                                          french ? QStringLiteral("fr") : QStringLiteral("en"));
            w.grab().save(QDir(out).filePath(name));
            for (const auto& s : dialogs.texts())
                std::printf("%s: %s\n", qPrintable(name), s.c_str());
            if (!advanced) {
                auto* tools = w.findChild<QMenu*>(QStringLiteral("Tools_Menu"));
                tools->popup(w.mapToGlobal(QPoint(40, 20)));
                QTest::qWait(50);
                tools->grab().save(
                    QDir(out).filePath(QStringLiteral("menu-tools-%1.png").arg(french ? "fr" : "en")));
                tools->hide();
            }
            w.close();
        }
    }
    // Middle East, CIS, Africa: the analog row and the Cask8 count, the
    // signalling number over the bar in white, left of the centre.
    const QString mea = settings.filePath(QStringLiteral("mea.okv"));
    QFile g(mea);
    if (!g.open(QIODevice::WriteOnly))
        return 1;
    g.write("[Configuration]\nDigital Sets=32\nIP Sets=60\nIP Trunks=4\nAnalog Loops=16\nDexas Box=2\n");
    g.close();
    okv::RecordingDialogPort dialogs;
    okv::MainWindow w(dialogs);
    w.findChild<QAction*>(QStringLiteral("MEA"))->trigger();
    w.findChild<QAction*>(QStringLiteral("Eng_Lang"))->trigger();
    w.findChild<QAction*>(QStringLiteral("Adv_Item"))->trigger();
    w.openConfiguration(mea);
    w.show();
    QTest::qWait(50);
    w.grab().save(QDir(out).filePath(QStringLiteral("main-advanced-mea-en.png")));
    for (const auto& s : dialogs.texts())
        std::printf("main-advanced-mea-en.png: %s\n", s.c_str());
    // Smaller than its content: the window scrolls.
    w.resize(w.width() / 2, w.height() / 2);
    QTest::qWait(50);
    w.grab().save(QDir(out).filePath(QStringLiteral("main-small.png")));
    return 0;
}
