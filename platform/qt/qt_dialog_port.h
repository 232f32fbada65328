#pragma once
// The dialog port shown as QMessageBox boxes: modal, one icon and title per
// kind in the current language, the button set asked for (their captions are
// Qt's own, French while the French translations are in force).

#include "calculator/language.h"
#include "platform/dialog_port.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace okv {

class QtDialogPort final : public DialogPort {
public:
    // Boxes are centred on `parent` once it is set (the main window).
    void setParent(QWidget* parent) { parent_ = parent; }
    // The current language, asked each time a box is shown (English until set).
    void setLanguage(std::function<Language()> language) { language_ = std::move(language); }
    DialogButton show(DialogKind kind, const std::string& text, DialogButtons buttons) override;

private:
    QPointer<QWidget> parent_;
    std::function<Language()> language_;
};

// The title of a box of that kind: "Error"/"Erreur", "Information",
// "Warning"/"Avertissement".
QString messageBoxTitle(DialogKind kind, Language l);

// A message text as a box shows it: carriage returns (alone or before a line
// feed) become line breaks, so "A\r\rB" reads as two paragraphs.
QString messageBoxText(const std::string& text);

} // namespace okv
