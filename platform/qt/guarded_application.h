#pragma once
// The application object with the program's top-level error handler: an
// error that escapes an event handler is shown and the program goes on.

#include <QApplication>

#include <functional>
#include <string>

namespace okv {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    void setErrorHandler(std::function<void(const std::string&)> handler) { handler_ = std::move(handler); }
    // Runs `op`; an error it raises goes to the error handler.
    void guard(const std::function<void()>& op) const;

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void report(const std::string& text) const;

    std::function<void(const std::string&)> handler_;
};

} // namespace okv
