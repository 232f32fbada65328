// Writes pictures of the main window, in both views and both languages, with
// a configuration that fills every gauge, to the folder given as argument:
// main-<basic|advanced>-<en|fr>.png, menu-tools-<en|fr>.png, main-advanced-mea-en.png
// and main-small.png (a window smaller than its content).
//
// With --small-screen first (a 1024 x 600 display): the screen as the user
// sees it, screen-<basic|advanced>-<en|fr>.png, the advanced view scrolled to
// its end, screen-advanced-end-en.png, and a French refusal box over the
// window, screen-refusal-fr.png.

#include "mainwindow/main_window.h"
#include "platform/dialog_port.h"
#include "platform/qt/qt_dialog_port.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// The whole screen, as the user sees it.
void grabScreen(const QString& path)
{
    QGuiApplication::primaryScreen()->grabWindow(0).save(path);
}

// The window on a small screen: both views, both languages, and a refusal box.
int smallScreen(const QString& out, const QString& okv, const QString& settingsFolder)
{
    // Settings of an earlier run: no first-run message.
    QFile ini(QDir(settingsFolder).filePath(QStringLiteral("OKV.INI")));
    if (!ini.open(QIODevice::WriteOnly))
        return 1;
    ini.write("[Desktop]\nRegion=Europe\n");
    ini.close();
    for (const bool french : {false, true}) {
        for (const bool advanced : {false, true}) {
            okv::QtDialogPort dialogs;
            okv::MainWindow w(dialogs);
            dialogs.setParent(&w);
            dialogs.setLanguage([&w] { return w.model().language(); });
            w.findChild<QAction*>(french ? QStringLiteral("Fren_Lang") : QStringLiteral("Eng_Lang"))->trigger();
            w.findChild<QAction*>(advanced ? QStringLiteral("Adv_Item") : QStringLiteral("Basic_Item"))->trigger();
            w.openConfiguration(okv);
            w.show();
            w.activateWindow();
            if (!QTest::qWaitForWindowActive(&w))
                std::printf("the window did not become active\n");
            // The top of the window (opening a file leaves the focus on its last input).
            w.inputWidget(okv::Input::Dig_Sets)->setFocus(Qt::OtherFocusReason);
            QTest::qWait(100);
            const QString tag = QStringLiteral("%1-%2").arg(advanced ? QStringLiteral("advanced") : QStringLiteral("basic"),
                                                           french ? QStringLiteral("fr") : QStringLiteral("en"));
            grabScreen(QDir(out).filePath(QStringLiteral("screen-%1.png").arg(tag)));
            std::printf("screen-%s: window %dx%d at %d,%d on %dx%d\n", qPrintable(tag), w.frameGeometry().width(),
                        w.frameGeometry().height(), w.x(), w.y(), w.screen()->geometry().width(),
                        w.screen()->geometry().height());
            if (advanced && !french) {
                // Enter down to the last input: the view follows.
                QWidget* in = w.inputWidget(okv::Input::Client_Codec);
                in->setFocus(Qt::TabFocusReason);
                QTest::keyClick(in, Qt::Key_Return);
                QTest::qWait(50);
                grabScreen(QDir(out).filePath(QStringLiteral("screen-advanced-end-en.png")));
            }
            if (french && !advanced) {
                // A refusal, its box over the window.
                auto* dig = qobject_cast<QLineEdit*>(w.inputWidget(okv::Input::Dig_Sets));
                dig->setFocus(Qt::TabFocusReason);
                dig->selectAll();
                QTest::keyClicks(dig, QStringLiteral("999"));
                QTimer::singleShot(300, [&out] {
                    grabScreen(QDir(out).filePath(QStringLiteral("screen-refusal-fr.png")));
                    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                        std::printf("screen-refusal-fr: \"%s\": %s\n", qPrintable(box->windowTitle()),
                                    qPrintable(box->text()));
                        box->accept();
                    }
                });
                QTest::keyClick(dig, Qt::Key_Return);
            }
            // Any question on closing is answered No.
            QTimer closer;
            QObject::connect(&closer, &QTimer::timeout, [] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    if (QAbstractButton* no = box->button(QMessageBox::No))
                        no->click();
            });
            closer.start(50);
            w.close();
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool small = argc > 1 && std::strcmp(argv[1], "--small-screen") == 0;
    if (argc < 2 + (small ? 1 : 0)) {
        std::fprintf(stderr, "usage: mainwindow_screenshots [--small-screen] OUTPUT_FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[small ? 2 : 1]);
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
    if (small)
        return smallScreen(out, okv, settings.path());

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
