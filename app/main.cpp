#include "Application.h"
#include "Unit1.h"

int main(int argc, char** argv)
{
    // Arguments are not used; Qt's own (such as -platform) still reach Qt.
    vexlo::Application application(argc, argv);
    try {
        Form1 = new TForm1(nullptr);
        Form1->show();
        application.exec();
    } catch (const std::exception& error) {
        vexlo::Application::showException(QString::fromUtf8(error.what()));
    } catch (...) {
        vexlo::Application::showException(QString());
    }
    delete Form1;
    return 0;
}
