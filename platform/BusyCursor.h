#pragma once

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace vexlo {

// Shows the busy cursor while work that keeps the window from answering is under way, such as
// opening or grading a large file. Ends before any dialog is shown.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // The desktop's busy cursor can be an animated theme file of megabytes, read the first time it
    // is shown: have it read once the window is up, not while the player waits for a file.
    static void prepareFor(QWidget* window)
    {
        QTimer::singleShot(200, window, [window = QPointer<QWidget>(window)] {
            if (!window || !window->isVisible() || window->testAttribute(Qt::WA_SetCursor))
                return;
            window->setCursor(Qt::WaitCursor);
            window->unsetCursor();
        });
    }
};

} // namespace vexlo
