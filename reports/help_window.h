#pragma once
// One of the six help windows: a plain-text area filling the window, its text
// rebuilt in the current language each time the window is shown.

#include "reports/help_texts.h"

#include <QDialog>

class QPlainTextEdit;

namespace okv {

class ResourceCalculator;

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    HelpWindow(HelpKind kind, const ResourceCalculator& model, QWidget* parent = nullptr);

    HelpKind kind() const { return kind_; }
    QPlainTextEdit* view() const;

    // Shows the window modally until it is closed.
    int showModal();
    void rebuild();

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    HelpKind kind_;
    const ResourceCalculator& model_;
    mutable QPlainTextEdit* view_ = nullptr;
};

} // namespace okv
