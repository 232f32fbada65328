#include "platform/qt/gauge_bar.h"

#include <QPainter>

#include <algorithm>

namespace okv {

GaugeBar::GaugeBar(QWidget* parent) : QProgressBar(parent)
{
    setTextVisible(false);
    setRange(0, 1);
    setValue(0);
}

void GaugeBar::setCounter(int value, int maximum)
{
    const int max = maximum <= 0 ? 1 : maximum;
    const int v = maximum <= 0 ? 0 : std::clamp(value, 0, maximum);
    if (max == this->maximum() && v == this->value())
        return;
    setRange(0, max);
    setValue(v);
    // QProgressBar repaints only when it judges the change visible (a whole
    // chunk of its style); a gauge shows every value it holds.
    update();
}

void GaugeBar::setLabel(const QString& text, bool white, int offset)
{
    if (text == label_ && white == white_ && offset == offset_)
        return;
    label_ = text;
    white_ = white;
    offset_ = offset;
    update();
}

QSize GaugeBar::sizeHint() const
{
    const int h = fontMetrics().height() + 4;
    return {fontMetrics().horizontalAdvance(QLatin1Char('0')) * 14, h};
}

QSize GaugeBar::minimumSizeHint() const
{
    return {fontMetrics().horizontalAdvance(QLatin1Char('0')) * 6, fontMetrics().height() + 4};
}

void GaugeBar::paintEvent(QPaintEvent* event)
{
    QProgressBar::paintEvent(event);
    if (label_.isEmpty())
        return;
    QPainter p(this);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    QRect r = rect();
    r.translate(offset_, 0);
    // A faint halo of the other colour keeps the number readable where it
    // crosses the end of the filled part.
    QColor halo = white_ ? QColor(0, 0, 0, 90) : QColor(255, 255, 255, 150);
    p.setPen(halo);
    for (const QPoint d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
        p.drawText(r.translated(d), Qt::AlignCenter, label_);
    p.setPen(white_ ? Qt::white : Qt::black);
    p.drawText(r, Qt::AlignCenter, label_);
}

} // namespace okv
