/*
 * Records each dialog shown, and answers questions from the scripted queue or with a default
 * button that lets the work go on.
 */
#include "platform/dialog_port.h"

namespace okv {

DialogButton RecordingDialogPort::show(DialogKind kind, const std::string& text, DialogButtons buttons)
{
    shown_.push_back({kind, text, buttons});
    // An OK-only box is answered at once and never consumes a queued answer.
    if (buttons == DialogButtons::Ok)
        return DialogButton::Ok;
    if (!answers_.empty()) {
        DialogButton b = answers_.front();
        answers_.pop_front();
        return b;
    }
    // The defaults for an empty queue: Ignore, OK, Yes, and No for Yes/No/Cancel.
    switch (buttons) {
    case DialogButtons::RetryIgnore: return DialogButton::Ignore;
    case DialogButtons::OkAbort: return DialogButton::Ok;
    case DialogButtons::YesNo: return DialogButton::Yes;
    case DialogButtons::YesNoCancel: return DialogButton::No;
    case DialogButtons::Ok: break;
    }
    return DialogButton::Ok;
}

std::vector<std::string> RecordingDialogPort::texts() const
{
    std::vector<std::string> out;
    out.reserve(shown_.size());
    for (const auto& s : shown_)
        out.push_back(s.text);
    return out;
}

} // namespace okv
