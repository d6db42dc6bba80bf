#pragma once

#include <QGuiApplication>

namespace vexlo {

// Shows the busy cursor while work that keeps the window from answering is under way, such as
// opening or grading a large file. Ends before any dialog is shown.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace vexlo
