#include "platform/qt/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace okv {

namespace {
// Room left for the title bar and the frame the window manager adds.
constexpr int FrameWidth = 16;
constexpr int FrameHeight = 48;
} // namespace

QSize sizeOnScreen(const QWidget* window, QSize wanted)
{
    const QWidget* shown = window->parentWidget() ? window->parentWidget()->window() : window;
    const QScreen* screen = shown->screen() ? shown->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return wanted;
    const QSize room = screen->availableGeometry().size() - QSize(FrameWidth, FrameHeight);
    return wanted.boundedTo(room).expandedTo(window->minimumSizeHint().boundedTo(room));
}

} // namespace okv
