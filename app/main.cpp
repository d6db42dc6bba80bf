#include "platform/Application.h"
#include "app/Unit1.h"

int main(int argc, char** argv)
{
    // The program takes no arguments: not even Qt's own (such as -reverse) may change it.
    (void)argc;
    int noArguments = 1;
    vexlo::Application application(noArguments, argv);
    try {
        Form1 = new TForm1(nullptr);
        Form1->show();
        application.exec();
    } catch (...) {
        vexlo::Application::showException(vexlo::Application::exceptionMessage(std::current_exception()));
    }
    delete Form1;
    return 0;
}
