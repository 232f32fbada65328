#pragma once
// A window's first size, kept within the screen it opens on: what it wants,
// but never larger than the screen's free area less room for the window
// frame, so that small screens (1024 x 600) show the whole window.

#include <QSize>

class QWidget;

namespace okv {

QSize sizeOnScreen(const QWidget* window, QSize wanted);

} // namespace okv
