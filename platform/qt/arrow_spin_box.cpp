/*
 * Turns each step of a spin box, from its buttons or the Up and Down keys, into calls to the
 * owner's step callback, one call per unit step, and never changes its own value. The owner shows
 * the result through showValue, which emits no valueChanged signal. Typing, page keys and the
 * wheel do not step it.
 */
#include "platform/qt/arrow_spin_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>

namespace okv {

ArrowSpinBox::ArrowSpinBox(QWidget* parent) : QSpinBox(parent)
{
    setRange(-1000000, 1000000);
    setValue(0);
    // With the text read-only, the number cannot be typed; only the owner sets it.
    lineEdit()->setReadOnly(true);
    setAccelerated(false);
    setKeyboardTracking(false);
    // The wheel never takes the focus (nor steps: wheelEvent).
    setFocusPolicy(Qt::StrongFocus);
}

void ArrowSpinBox::showValue(int v)
{
    if (value() == v)
        return;
    // Blocking signals keeps valueChanged from firing for a value the owner already knows; the
    // earlier blocking state is restored, not cleared.
    const bool blocked = blockSignals(true);
    setValue(v);
    blockSignals(blocked);
}

void ArrowSpinBox::stepBy(int steps)
{
    if (!step_)
        return;
    const int dir = steps > 0 ? 1 : -1;
    // For example, steps = -3 calls step_(-1) three times, and steps = 0 calls nothing.
    for (int i = 0; i < (steps > 0 ? steps : -steps); ++i)
        step_(dir);
}

void ArrowSpinBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up: stepBy(1); event->accept(); return;
    case Qt::Key_Down: stepBy(-1); event->accept(); return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: event->accept(); return; // one step at a time only
    default: QSpinBox::keyPressEvent(event);
    }
}

// Ignored, the wheel event goes on to the parent widget.
void ArrowSpinBox::wheelEvent(QWheelEvent* event) { event->ignore(); }

QRect ArrowSpinBox::upArrowRect() const
{
    QStyleOptionSpinBox opt;
    initStyleOption(&opt);
    return style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxUp, this);
}

QRect ArrowSpinBox::downArrowRect() const
{
    QStyleOptionSpinBox opt;
    initStyleOption(&opt);
    return style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxDown, this);
}

} // namespace okv
