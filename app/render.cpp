// Renders the main window to a PNG, for the README's picture and for checking the layout by eye;
// with a row file and a correct row, after opening the file (numbered) and grading it.
// Run it with QT_QPA_PLATFORM=offscreen where there is no display.
#include "platform/Application.h"
#include "platform/Services.h"
#include "app/Layout.h"
#include "app/Unit1.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

namespace {

// Says yes to the numbering question and keeps every message to itself.
class AnsweringServices : public vexlo::QtServices {
public:
    using QtServices::QtServices;
    void messageBox(const QString&, const QString&) override {}
    void notice(const QString&, const QString&, int) override {}
    bool askYesNo(const QString&) override { return true; }
};

// Enters the correct row as a player pastes it into the entry panel ("Klistra in rätt rad"): the
// match groups or the number boxes of the tab shown.
void enterRow(TForm1& window, const QString& row)
{
    QGuiApplication::clipboard()->setText(row);
    if (auto* paste = window.findChild<QAction*>(QStringLiteral("pasteCorrectRow")))
        paste->trigger();
}

} // namespace

int main(int argc, char** argv)
{
    vexlo::Application application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: vexlo_render FILE.png [TAB 0-N [WIDTHxHEIGHT [ROWS.txt CORRECT]]]\n");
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
    if (args.size() > 5) { // the rows opened and graded
        window.setServices(std::make_unique<AnsweringServices>(&window));
        const vexlo::GameTab* tab = window.tabAt(args[2].toInt());
        if (!tab)
            return 2;
        window.openGivenFiles({args[4]});
        application.processEvents();
        enterRow(window, args[5]);
        tab->grade->click();
    }
    application.processEvents();
    if (!window.grab().save(args[1])) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
