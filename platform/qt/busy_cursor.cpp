/*
 * Keeps a busy flag and a count of live Pauses; the cursor is shown only while busy with no Pause
 * alive. apply() pushes or pops the override cursor only on a change, so each push meets one pop.
 */
#include "platform/qt/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace okv {

BusyCursor::~BusyCursor() { apply(false); }

void BusyCursor::set(bool busy)
{
    busy_ = busy;
    apply(busy_ && pauses_ == 0);
}

void BusyCursor::apply(bool shown)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    if (shown)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

BusyCursor::Pause::Pause(BusyCursor& c) : c_(c)
{
    ++c_.pauses_;
    c_.apply(false);
}

BusyCursor::Pause::~Pause()
{
    --c_.pauses_;
    c_.apply(c_.busy_ && c_.pauses_ == 0);
}

} // namespace okv
