#pragma once
// The dialog port shown as QMessageBox boxes: modal, one icon and title per
// kind, the button set asked for.

#include "platform/dialog_port.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace okv {

class QtDialogPort final : public DialogPort {
public:
    // Boxes are centred on `parent` once it is set (the main window).
    void setParent(QWidget* parent) { parent_ = parent; }
    DialogButton show(DialogKind kind, const std::string& text, DialogButtons buttons) override;

private:
    QPointer<QWidget> parent_;
};

// A message text as a box shows it: carriage returns (alone or before a line
// feed) become line breaks, so "A\r\rB" reads as two paragraphs.
QString messageBoxText(const std::string& text);

} // namespace okv
