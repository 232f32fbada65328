// The main window on a small screen (1024 x 600, run once at a device pixel
// ratio of 1 and once of 2): it stays within the screen with its content
// scrolling inside, the input Enter moves to is scrolled into view, the
// wheel over an input without the focus scrolls, and the window shrinks again
// when the Middle East rows go away.

#include "mainwindow/main_window.h"
#include "platform/dialog_port.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <memory>

using namespace okv;

class SmallScreenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> settings_;
    RecordingDialogPort dialogs_;
    std::unique_ptr<MainWindow> w_;

    QAction* action(const char* name) const { return w_->findChild<QAction*>(QString::fromLatin1(name)); }
    QScrollArea* scroll() const { return w_->findChild<QScrollArea*>(QStringLiteral("ScrollBox")); }
    QRect area() const { return w_->screen()->availableGeometry(); }
    // The whole of `w` lies inside the scrolling view's visible part.
    bool inView(const QWidget* w) const
    {
        const QWidget* viewport = scroll()->viewport();
        return viewport->rect().contains(QRect(w->mapTo(viewport, QPoint(0, 0)), w->size()));
    }

private slots:
    void init()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 600));
        settings_ = std::make_unique<QTemporaryDir>();
        qputenv("OKV_SETTINGS_DIR", settings_->path().toLocal8Bit());
        dialogs_.clear();
        w_ = std::make_unique<MainWindow>(dialogs_);
        w_->show();
        QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    }
    void cleanup()
    {
        w_.reset();
        settings_.reset();
    }

    void theBasicViewFitsWhole()
    {
        QVERIFY(area().contains(w_->frameGeometry()));
        QVERIFY(!scroll()->verticalScrollBar()->isVisible());
        QVERIFY(!scroll()->horizontalScrollBar()->isVisible());
        QCOMPARE(w_->size(), w_->sizeHint());
    }

    void theAdvancedViewStaysOnScreenAndScrolls()
    {
        action("Adv_Item")->trigger();
        QTest::qWait(20);
        QVERIFY2(area().contains(w_->frameGeometry()),
                 qPrintable(QStringLiteral("window %1x%2 at %3,%4")
                                .arg(w_->frameGeometry().width())
                                .arg(w_->frameGeometry().height())
                                .arg(w_->x())
                                .arg(w_->y())));
        QScrollBar* bar = scroll()->verticalScrollBar();
        QVERIFY(bar->isVisible() && bar->maximum() > 0);
        // Nothing is lost sideways: the vertical bar has its own room.
        QVERIFY(!scroll()->horizontalScrollBar()->isVisible());

        // Enter walks every input into view, down to the DSP cards and back up.
        QWidget* dig = w_->inputWidget(Input::Dig_Sets);
        dig->setFocus(Qt::TabFocusReason);
        Input in = Input::Dig_Sets;
        for (int i = 0; i < 15; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            in = nextInput(in);
            if (in == Input::Analog_Trunks)
                in = nextInput(in);
            QCOMPARE(QApplication::focusWidget(), w_->inputWidget(in));
            QVERIFY2(inView(w_->inputWidget(in)), inputName(in).data());
        }
        QCOMPARE(in, Input::Dig_Sets);
        QVERIFY(dialogs_.shown().size() == 1); // the first-run message only

        // The wheel over a list without the focus scrolls the window.
        bar->setValue(0);
        auto* isdn = qobject_cast<QComboBox*>(w_->inputWidget(Input::ISDN_WAN_Chans));
        const QPointF at(isdn->width() / 2.0, isdn->height() / 2.0);
        QWheelEvent e(at, isdn->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&e);
        qApp->notify(isdn, &e);
        QVERIFY(bar->value() > 0);
        QCOMPARE(isdn->currentIndex(), 0);
    }

    void theWindowShrinksWhenTheMiddleEastRowsGo()
    {
        for (const char* view : {"Basic_Item", "Adv_Item"}) {
            action(view)->trigger();
            const QSize europe = w_->size();
            action("MEA")->trigger();
            QVERIFY(w_->inputWidget(Input::Analog_Trunks)->isVisible());
            QVERIFY(area().contains(w_->frameGeometry()));
            action("Europe")->trigger();
            QCOMPARE(w_->size(), europe);
            QVERIFY(area().contains(w_->frameGeometry()));
        }
    }
};

QTEST_MAIN(SmallScreenTest)
#include "small_screen_test.moc"
