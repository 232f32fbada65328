#pragma once
// Start-up timing: with OKV_EXIT_WHEN_SHOWN set in the environment, the
// program ends as soon as its main window has been painted once, so that a
// benchmark can time "start until the window is on screen" as a whole
// command (bench/startup).

class QWidget;

namespace okv {

// Does nothing unless the variable is set.
void exitWhenPainted(QWidget* window);

} // namespace okv
