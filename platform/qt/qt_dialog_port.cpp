/*
 * Shows one modal QMessageBox per request and maps the button the user pressed back to a
 * DialogButton. The title comes from the small English/French text table below, and the icon and
 * button set come from the kind and the button set asked for. The text is shown as plain text,
 * with carriage returns turned into line feeds.
 */
#include "platform/qt/qt_dialog_port.h"

#include <QMessageBox>

namespace okv {

namespace {

constexpr Text ErrorTitle{"Error", "Erreur"};
constexpr Text InformationTitle{"Information", "Information"};
constexpr Text WarningTitle{"Warning", "Avertissement"};

} // namespace

QString messageBoxTitle(DialogKind kind, Language l)
{
    // Any kind other than Error or Information falls to the Warning title.
    const Text& t = kind == DialogKind::Error ? ErrorTitle : kind == DialogKind::Information ? InformationTitle : WarningTitle;
    return QString::fromStdString(t.in(l));
}

QString messageBoxText(const std::string& text)
{
    QString s = QString::fromStdString(text);
    // Pairs go first, so "A\r\nB" gives one break and not two; then each lone carriage return
    // becomes a break of its own.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

DialogButton QtDialogPort::show(DialogKind kind, const std::string& text, DialogButtons buttons)
{
    // With the parent pointer null, because it was never set or the window is gone, the box opens
    // as its own window.
    QMessageBox box(parent_);
    switch (kind) {
    case DialogKind::Error: box.setIcon(QMessageBox::Critical); break;
    case DialogKind::Information: box.setIcon(QMessageBox::Information); break;
    case DialogKind::Warning: box.setIcon(QMessageBox::Warning); break;
    }
    // An unset language callback reads as English.
    box.setWindowTitle(messageBoxTitle(kind, language_ ? language_() : Language::English));
    // Plain text, so markup-like characters in a message show as written.
    box.setTextFormat(Qt::PlainText);
    box.setText(messageBoxText(text));
    switch (buttons) {
    case DialogButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case DialogButtons::RetryIgnore: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Ignore); break;
    case DialogButtons::OkAbort: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Abort); break;
    case DialogButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case DialogButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Retry: return DialogButton::Retry;
    case QMessageBox::Ignore: return DialogButton::Ignore;
    case QMessageBox::Abort: return DialogButton::Abort;
    case QMessageBox::Yes: return DialogButton::Yes;
    case QMessageBox::No: return DialogButton::No;
    case QMessageBox::Ok: return DialogButton::Ok;
    case QMessageBox::Cancel: return DialogButton::Cancel;
    default:
        // Closed by Escape or the close box: the answer that stops the work.
        switch (buttons) {
        case DialogButtons::RetryIgnore: return DialogButton::Ignore;
        case DialogButtons::OkAbort: return DialogButton::Abort;
        case DialogButtons::YesNo: return DialogButton::No;
        case DialogButtons::YesNoCancel: return DialogButton::Cancel;
        case DialogButtons::Ok: return DialogButton::Ok;
        }
        return DialogButton::Ok;
    }
}

} // namespace okv
