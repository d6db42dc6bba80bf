#pragma once

#include <QApplication>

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

private:
    void installSwedishTranslations();
};

} // namespace vexlo
