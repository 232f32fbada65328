// The top-level error handler: an error escaping an event handler is shown
// and the program goes on.

#include "platform/error.h"
#include "platform/qt/guarded_application.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Raises the error of a failed write when it receives a user event.
class FailingObject : public QObject {
public:
    int handled = 0;
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++handled;
        throw okv::Error("Unable to write to /nowhere/Site_A.okv");
    }
};

} // namespace

int main(int argc, char** argv)
{
    okv::GuardedApplication app(argc, argv);
    std::vector<std::string> shown;
    app.setErrorHandler([&](const std::string& text) { shown.push_back(text); });

    FailingObject target;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    app.guard([] { throw okv::Error("Unable to write to OKV.INI"); });

    const std::vector<std::string> expected = {"Unable to write to /nowhere/Site_A.okv",
                                               "Unable to write to /nowhere/Site_A.okv",
                                               "Unable to write to OKV.INI"};
    if (target.handled != 2 || shown != expected) {
        std::fprintf(stderr, "top-level handler: %d events handled, %zu errors shown\n", target.handled,
                     shown.size());
        return 1;
    }
    return 0;
}
