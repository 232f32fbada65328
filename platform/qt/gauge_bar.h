#pragma once
// A gauge: a progress bar with a whole-number value and maximum, and an
// optional number drawn over it in black or white, centred or moved a few
// pixels off the centre.

#include <QProgressBar>
#include <QString>

namespace okv {

class GaugeBar : public QProgressBar {
public:
    explicit GaugeBar(QWidget* parent = nullptr);

    // A maximum of 0 shows an empty bar (never the busy indicator). Every
    // change is repainted, however small.
    void setCounter(int value, int maximum);

    // The number over the bar; `offset` in pixels from the centre (negative is left).
    void setLabel(const QString& text, bool white, int offset = 0);
    QString label() const { return label_; }
    bool labelWhite() const { return white_; }
    int labelOffset() const { return offset_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    bool white_ = false;
    int offset_ = 0;
};

} // namespace okv
