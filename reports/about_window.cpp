/*
 * Builds the about box's bold labels and its Close button, and positions them whenever the box is
 * shown or resized. layOut sizes each label to its widest line, limited to the window width less
 * the margins, then centres every item with centredColumn.
 */
#include "reports/about_window.h"

#include "reports/about.h"
#include "reports/rich_text_window.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace okv {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    setWindowTitle(about_text::WindowTitle);
    for (const auto& item : about_text::Items) {
        auto* label = new QLabel(QString::fromUtf8(item.text), this);
        QFont f = label->font();
        f.setBold(true);
        f.setPixelSize(item.pixelHeight);
        label->setFont(f);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        items_.push_back(label);
    }
    // The Close button is added last so it lands below the texts.
    close_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("&Close"), this);
    close_->adjustSize();
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    items_.push_back(close_);
    resize(about_text::Width, about_text::Height);
}

void AboutBox::layOut()
{
    // A text wider than the window (less a margin each side) wraps.
    const int room = std::max(1, width() - 2 * 12);
    std::vector<ItemSize> sizes;
    for (QWidget* w : items_) {
        if (auto* label = qobject_cast<QLabel*>(w)) {
            int natural = 0;
            for (const QString& line : label->text().split('\n'))
                natural = std::max(natural, label->fontMetrics().horizontalAdvance(line) + 2);
            const int textWidth = std::min(natural, room);
            // heightForWidth gives the wrapped height once the width is limited.
            label->resize(textWidth, label->heightForWidth(textWidth));
        }
        sizes.push_back({w->width(), w->height()});
    }
    const auto places = centredColumn(width(), sizes);
    for (std::size_t i = 0; i < items_.size(); ++i)
        items_[i]->move(places[i].left, places[i].top);
}

int AboutBox::showModal()
{
    centreOnScreen(this);
    return exec();
}

void AboutBox::showEvent(QShowEvent* e)
{
    layOut();
    QDialog::showEvent(e);
}

void AboutBox::resizeEvent(QResizeEvent* e)
{
    // The base handles the resize first, so layOut reads the new width.
    QDialog::resizeEvent(e);
    layOut();
}

} // namespace okv
