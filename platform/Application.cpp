#include "Application.h"

#include "Fonts.h"
#include "Services.h"

#include <QMessageBox>
#include <exception>

namespace vexlo {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(applicationTitle());
    registerLayoutFonts();
}

std::function<void(const QString&)>& Application::errorDisplay()
{
    static std::function<void(const QString&)> display = [](const QString& message) {
        QMessageBox box(QMessageBox::Critical, applicationTitle(), message, QMessageBox::Ok);
        box.exec();
    };
    return display;
}

void Application::showException(const QString& message)
{
    errorDisplay()(message);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showException(QString::fromUtf8(error.what()));
    } catch (...) {
        showException(QString());
    }
    return false;
}

} // namespace vexlo
