/*
 * The engineering rules window: each time it is shown, showEvent rebuilds the title and the
 * document from buildRules in the model's current language. showModal centres the window first.
 */
#include "reports/rules_window.h"

#include "state/resource_calculator.h"
#include "platform/qt/rich_text_document.h"
#include "reports/rules_text.h"

namespace okv {

RulesWindow::RulesWindow(const ResourceCalculator& model, QWidget* parent)
    : RichTextWindow(562, 489, parent), model_(model)
{
}

void RulesWindow::rebuild()
{
    const Language l = model_.language();
    setWindowTitle(qt::fromUtf8(rules_text::WindowTitle.in(l)));
    showDocument(buildRules(l));
}

int RulesWindow::showModal()
{
    centreOnScreen(this);
    return exec();
}

void RulesWindow::showEvent(QShowEvent* e)
{
    rebuild();
    RichTextWindow::showEvent(e);
}

} // namespace okv
