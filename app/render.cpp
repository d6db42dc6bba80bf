// Renders the main window to a PNG, for the README's picture and for checking the layout by eye.
// Run it with QT_QPA_PLATFORM=offscreen where there is no display.
#include "platform/Application.h"
#include "app/Unit1.h"

#include <QPixmap>
#include <cstdio>

int main(int argc, char** argv)
{
    vexlo::Application application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: vexlo_render FILE.png [TAB 0-3 [WIDTHxHEIGHT]]\n");
        return 2;
    }
    TForm1 window;
    window.show();
    if (args.size() > 2) // as if the user had clicked the tab
        window.PageControl1->tabBar()->setCurrentIndex(args[2].toInt());
    if (args.size() > 3) { // the window enlarged to this size
        const QStringList size = args[3].split(QLatin1Char('x'));
        if (size.size() == 2)
            window.resize(size[0].toInt(), size[1].toInt());
    }
    application.processEvents();
    if (!window.grab().save(args[1])) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
