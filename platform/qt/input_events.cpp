#include "platform/qt/input_events.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace okv {

void InputEvents::watch(QWidget* input, Handlers handlers)
{
    handlers_[input] = std::move(handlers);
    owners_[input] = input;
    input->installEventFilter(this);
    if (QWidget* proxy = input->focusProxy()) {
        owners_[proxy] = input;
        proxy->installEventFilter(this);
    }
}

QWidget* InputEvents::inputOf(QObject* o) const
{
    auto it = owners_.find(o);
    return it == owners_.end() ? nullptr : it->second;
}

void InputEvents::gain(QWidget* input)
{
    if (input == current_)
        return;
    if (current_)
        lose(current_); // its focus-lost event never came through
    current_ = input;
    if (auto& h = handlers_[input].gained)
        h();
}

void InputEvents::lose(QWidget* input)
{
    if (input != current_)
        return;
    current_ = nullptr;
    losing_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{losing_};
    if (auto& h = handlers_[input].lost)
        h();
}

bool InputEvents::holdsFocus(const QWidget* input)
{
    const QWidget* f = input->window()->focusWidget();
    return f && (f == input || input->isAncestorOf(f));
}

void InputEvents::settle()
{
    if (losing_)
        return;
    if (QWidget* input = inputOf(QApplication::focusWidget()))
        gain(input);
}

bool InputEvents::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* input = inputOf(watched);
    if (!input)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (!losing_)
            gain(input);
        break;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
            reason == Qt::MenuBarFocusReason || losing_)
            break;
        lose(input);
        // The focus event of the input taking over may have been left aside.
        settle();
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The press has already moved the focus (or tried to): an input that
        // takes focus by click and does not hold its window's focus now was
        // refused it.
        if ((input->focusPolicy() & Qt::ClickFocus) && !holdsFocus(input)) {
            event->accept();
            return true;
        }
        break;
    case QEvent::Wheel:
        if (!holdsFocus(input)) {
            // Left ignored, the event goes on to the parents: the scrolling view.
            event->ignore();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            break;
        if (auto& h = handlers_[input].enterKey) {
            h();
            return true;
        }
        break;
    }
    default: break;
    }
    return false;
}

} // namespace okv
