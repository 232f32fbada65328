/*
 * Shared pieces of the report windows: the report font, a close-box-only title bar, centring on
 * the screen, and a modal dialog filled by a read-only rich-text view whose last document is kept.
 */
#include "reports/rich_text_window.h"

#include "platform/qt/rich_text_document.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScrollBar>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

namespace okv {

QFont reportFont()
{
    QFont f = QGuiApplication::font();
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(8);
    return f;
}

void setCloseBoxOnly(QWidget* w)
{
    // Replaces every window flag; with CustomizeWindowHint, only the title and the close button
    // listed here appear.
    w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

RichTextWindow::RichTextWindow(int width, int height, QWidget* parent)
    : QDialog(parent), layout_(new QVBoxLayout(this)), view_(new QTextEdit(this))
{
    setCloseBoxOnly(this);
    setModal(true);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->addWidget(view_);
    view_->setReadOnly(true);
    view_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view_->setFont(reportFont());
    view_->document()->setDefaultFont(reportFont());
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view_->setLineWrapMode(QTextEdit::WidgetWidth);
    QPalette p = view_->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    view_->setPalette(p);
    resize(width, height);
}

void RichTextWindow::showDocument(RichText doc)
{
    document_ = std::move(doc);
    qt::fillDocument(*view_->document(), document_);
    view_->moveCursor(QTextCursor::Start);
    view_->verticalScrollBar()->setValue(0);
}

void centreOnScreen(QWidget* w)
{
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect frame = w->frameGeometry();
    // frameGeometry includes the title bar, so the whole frame is centred in the available area.
    // For an area of 1920 by 1040 at the origin, the centre is (959, 519), and a 562 by 489 frame
    // moves to (678, 275).
    w->move(s->availableGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
}

} // namespace okv
