#pragma once
// A modal window holding one read-only rich-text view that fills it, with a
// vertical scroll bar and a white background. The summary and the engineering
// rules build on it.

#include "calculator/language.h"
#include "platform/rich_text.h"

#include <QDialog>
#include <QFont>

class QTextEdit;
class QVBoxLayout;

namespace okv {

class RichTextWindow : public QDialog {
    Q_OBJECT
public:
    RichTextWindow(int width, int height, QWidget* parent);

    QTextEdit* view() const { return view_; }
    // The document last shown.
    const RichText& document() const { return document_; }

protected:
    void showDocument(RichText doc);
    QVBoxLayout* mainLayout() const { return layout_; }

private:
    QVBoxLayout* layout_;
    QTextEdit* view_;
    RichText document_;
};

// The standard 8-point sans-serif font of the report and help texts.
QFont reportFont();
// Title bar with a close box only.
void setCloseBoxOnly(QWidget* w);
// Places a window in the middle of its screen.
void centreOnScreen(QWidget* w);

} // namespace okv
