#include "Application.h"

#include "Fonts.h"
#include "Services.h"

#include <QMessageBox>
#include <exception>
#include <new>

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

QString Application::exceptionMessage(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Minnet räckte inte till.");
    } catch (const std::exception& other) {
        return QStringLiteral("Ett oväntat fel inträffade:\n") + QString::fromUtf8(other.what());
    } catch (...) {
        return QStringLiteral("Ett oväntat fel inträffade.");
    }
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showException(exceptionMessage(std::current_exception()));
    }
    return false;
}

} // namespace vexlo
