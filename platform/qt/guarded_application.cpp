/*
 * Catches a standard exception thrown while an event is delivered, or while guard() runs an
 * operation, and hands its message to the error handler, or to standard error when none is set.
 */
#include "platform/qt/guarded_application.h"

#include <cstdio>
#include <exception>

namespace okv {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void GuardedApplication::report(const std::string& text) const
{
    if (handler_)
        handler_(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

void GuardedApplication::guard(const std::function<void()>& op) const
{
    try {
        op();
    } catch (const std::exception& e) {
        report(e.what());
    }
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        report(e.what());
    }
    // After a caught error the event counts as not handled.
    return false;
}

} // namespace okv
