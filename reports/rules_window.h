#pragma once
// The engineering rules window: a fixed document in the language current when
// the window is shown.

#include "reports/rich_text_window.h"

namespace okv {

class ResourceCalculator;

class RulesWindow : public RichTextWindow {
    Q_OBJECT
public:
    RulesWindow(const ResourceCalculator& model, QWidget* parent = nullptr);

    // Shows the window modally until it is closed.
    int showModal();
    void rebuild();

protected:
    void showEvent(QShowEvent* e) override;

private:
    const ResourceCalculator& model_;
};

} // namespace okv
