#include "platform/Application.h"
#include "platform/FileNames.h"
#include "app/Unit1.h"

#include <QStringList>
#include <QTimer>

int main(int argc, char** argv)
{
    // The arguments are row files to open, nothing else: not even Qt's own (such as -reverse) may
    // change the program, so Qt sees none of them.
    const QStringList files = vexlo::programArguments(argc, argv);
    int noArguments = 1;
    vexlo::Application application(noArguments, argv);
    try {
        Form1 = new TForm1(nullptr);
        Form1->show();
        // Once the window is up, so that the numbering question and any message stand over it.
        QTimer::singleShot(0, Form1, [files] { Form1->openGivenFiles(files); });
        application.exec();
    } catch (...) {
        vexlo::Application::showException(vexlo::Application::exceptionMessage(std::current_exception()));
    }
    delete Form1;
    return 0;
}
