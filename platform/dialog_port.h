#pragma once
// The one way model code shows a message box or asks a question.
// The desktop program shows real message boxes; tests and okvcalc record them.

#include <deque>
#include <string>
#include <vector>

namespace okv {

enum class DialogKind { Error, Information, Warning };

// Buttons a message box can return.
enum class DialogButton { Ok, Retry, Ignore, Abort, Yes, No, Cancel };

// The button sets the system uses.
enum class DialogButtons { Ok, RetryIgnore, OkAbort, YesNo, YesNoCancel };

class DialogPort {
public:
    virtual ~DialogPort() = default;

    // Shows a modal box and returns the button chosen. Texts are UTF-8 and may
    // hold line breaks.
    virtual DialogButton show(DialogKind kind, const std::string& text, DialogButtons buttons) = 0;

    void error(const std::string& text) { show(DialogKind::Error, text, DialogButtons::Ok); }
    void information(const std::string& text) { show(DialogKind::Information, text, DialogButtons::Ok); }
    DialogButton warning(const std::string& text, DialogButtons buttons)
    {
        return show(DialogKind::Warning, text, buttons);
    }
};

// Records every box instead of showing it. A question is answered from the
// queue of scripted answers when one is left, otherwise with the button that
// lets the work go on (Ignore, OK, Yes; No to Yes/No/Cancel, which goes on
// without saving).
class RecordingDialogPort final : public DialogPort {
public:
    struct Shown {
        DialogKind kind;
        std::string text;
        DialogButtons buttons;
    };

    DialogButton show(DialogKind kind, const std::string& text, DialogButtons buttons) override;

    void queueAnswer(DialogButton b) { answers_.push_back(b); }
    const std::vector<Shown>& shown() const { return shown_; }
    std::vector<std::string> texts() const;
    void clear() { shown_.clear(); }

private:
    std::vector<Shown> shown_;
    std::deque<DialogButton> answers_;
};

} // namespace okv
