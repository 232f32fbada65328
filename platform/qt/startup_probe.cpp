/*
 * When the environment variable is set, quits the event loop with exit code 0 after the watched
 * window's first paint event.
 */
#include "platform/qt/startup_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace okv {

namespace {

class PaintWatch final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // done_ keeps a later paint from queuing a second exit.
        if (e->type() == QEvent::Paint && !done_) {
            done_ = true;
            // After this paint has finished.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, e);
    }

private:
    bool done_ = false;
};

} // namespace

void exitWhenPainted(QWidget* window)
{
    if (qEnvironmentVariableIsEmpty("OKV_EXIT_WHEN_SHOWN"))
        return;
    // The filter is a child of the window and goes with it.
    window->installEventFilter(new PaintWatch(window));
}

} // namespace okv
