/*
 * Shows one help window: a modal dialog whose plain-text view is created on first use, and whose
 * title and text are rebuilt from helpLayout and buildHelp in the model's current language each
 * time it is shown. showModal places the window and runs exec. Showing calls setVisible, which
 * creates the view, and then showEvent, which rebuilds the text.
 */
#include "reports/help_window.h"

#include "state/resource_calculator.h"
#include "platform/qt/rich_text_document.h"
#include "reports/rich_text_window.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace okv {

HelpWindow::HelpWindow(HelpKind kind, const ResourceCalculator& model, QWidget* parent)
    : QDialog(parent), kind_(kind), model_(model)
{
    setCloseBoxOnly(this);
    setModal(true);
    const HelpWindowLayout& l = helpLayout(kind);
    resize(l.width, l.height);
}

// Const so a const window can hand out its view; view_ is mutable, and the casts make this window
// the Qt parent that owns the new widgets.
QPlainTextEdit* HelpWindow::view() const
{
    // Made when first needed: the program starts without it.
    if (!view_) {
        view_ = new QPlainTextEdit(const_cast<HelpWindow*>(this));
        auto* layout = new QVBoxLayout(const_cast<HelpWindow*>(this));
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view_);
        view_->setFont(reportFont());
        view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view_->setReadOnly(!helpLayout(kind_).editable);
    }
    return view_;
}

void HelpWindow::rebuild()
{
    const Language l = model_.language();
    setWindowTitle(qt::fromUtf8(helpLayout(kind_).title.in(l)));
    QStringList lines;
    for (const std::string& p : buildHelp(kind_, l))
        lines << qt::fromUtf8(p);
    // Paragraphs become lines, and the cursor goes back to the start so that each showing opens at
    // the top.
    view()->setPlainText(lines.join('\n'));
    view()->moveCursor(QTextCursor::Start);
}

int HelpWindow::showModal()
{
    const HelpWindowLayout& l = helpLayout(kind_);
    if (l.centred)
        centreOnScreen(this);
    else
        move(l.left, l.top);
    return exec();
}

void HelpWindow::setVisible(bool visible)
{
    // Made before the window shows, so that the view shows with it.
    if (visible)
        view();
    QDialog::setVisible(visible);
}

void HelpWindow::showEvent(QShowEvent* e)
{
    rebuild();
    QDialog::showEvent(e);
}

} // namespace okv
