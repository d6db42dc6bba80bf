/*
 * Watches the application's paint events and, as the event loop is about to block, writes one time
 * line if anything was painted since the last. startIdleReport needs a running QApplication, which
 * owns the reporter.
 */
#include "platform/IdleReport.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QFile>

#include <chrono>

namespace vexlo {

namespace {

class IdleReporter : public QObject {
public:
    explicit IdleReporter(int fd) : QObject(qApp)
    {
        // Unbuffered, so a line goes out at once and not when a buffer fills; the descriptor is
        // left open when out_ is destroyed.
        if (!out_.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
            return;
        qApp->installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (!painted_)
                return;
            painted_ = false;
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            const QByteArray line =
                "idle " + QByteArray::number(qint64(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count())) + '\n';
            out_.write(line);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted_ = true;
        return QObject::eventFilter(watched, event);
    }

private:
    QFile out_;
    bool painted_ = false;
};

} // namespace

void startIdleReport()
{
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue("VEXLO_IDLE_FD", &ok);
    // 0 to 2 are the standard streams; an unset or non-numeric variable leaves ok false.
    if (ok && fd > 2)
        new IdleReporter(fd);
}

} // namespace vexlo
