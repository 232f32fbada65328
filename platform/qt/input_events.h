#pragma once
// The calculator's input events on Qt widgets: focus gained, focus lost and
// the Enter key.
//
// A focus move made by the user or the program (mouse, Tab, Enter, setFocus)
// ends the input that had the focus (its focus-lost event runs, also when
// nothing changed) and starts the next one. The window losing activation (a
// message box, another program), a drop-down's list or a menu opening, or the
// menu bar taking the keyboard is no focus move: the input keeps its turn and
// is not started again when the focus comes back. Focus events that arrive
// while a focus-lost event runs (around the message box of a refusal, or when
// the handler moves the focus back) are left aside; afterwards the input that
// then has the focus is started.
//
// A mouse press on an input that did not get the focus from it (the input
// being left refused its value and took the focus back) is dropped: a
// drop-down does not open its list, a spin arrow does not step. The mouse
// wheel over an input without the focus is the scrolling view's, never a
// change of the input.

#include <QObject>

#include <functional>
#include <map>

class QWidget;

namespace okv {

class InputEvents : public QObject {
public:
    struct Handlers {
        std::function<void()> gained;
        std::function<void()> lost;
        std::function<void()> enterKey; // empty: the key is left to the widget
    };

    explicit InputEvents(QObject* parent = nullptr) : QObject(parent) {}

    // Watches `input` (and its focus proxy, for a spin box's text part).
    void watch(QWidget* input, Handlers handlers);

    // The input whose focus-gained event ran last, while it has the turn.
    QWidget* current() const { return current_; }

    // Starts the input that has the focus now if its turn has not begun.
    void settle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* inputOf(QObject* o) const;
    // The input (or its text part) is its window's focus widget.
    static bool holdsFocus(const QWidget* input);
    void gain(QWidget* input);
    void lose(QWidget* input);

    std::map<QObject*, QWidget*> owners_;
    std::map<QWidget*, Handlers> handlers_;
    QWidget* current_ = nullptr;
    bool losing_ = false;
};

} // namespace okv
