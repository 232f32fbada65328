#pragma once
// A spin control changed only by its arrows (the arrow buttons and the arrow
// keys), one step at a time. The number is not typed and not clamped here: each
// step is handed to the owner, which sets the value shown.

#include <QSpinBox>

#include <functional>

namespace okv {

class ArrowSpinBox : public QSpinBox {
public:
    explicit ArrowSpinBox(QWidget* parent = nullptr);

    // +1 for an up step, -1 for a down step.
    void onStep(std::function<void(int)> step) { step_ = std::move(step); }
    void showValue(int v);

    // Where the arrow buttons are, for pointing at them.
    QRect upArrowRect() const;
    QRect downArrowRect() const;

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    std::function<void(int)> step_;
};

} // namespace okv
