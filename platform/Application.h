#pragma once

#include <QApplication>

#include <exception>
#include <functional>

namespace vexlo {

// The application object: an exception that escapes an event handler is shown in an error box
// and the program goes on, the window keeping whatever state the handler left.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // How an escaped exception is shown; a real error box unless replaced.
    static std::function<void(const QString& message)>& errorDisplay();
    static void showException(const QString& message);
    // The Swedish text for an exception: running out of memory, or anything else with its detail.
    static QString exceptionMessage(const std::exception_ptr& error);

private:
    void installSwedishTranslations();
};

} // namespace vexlo
