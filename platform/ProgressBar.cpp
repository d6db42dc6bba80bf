#include "platform/ProgressBar.h"

#include <algorithm>

namespace vexlo {

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setTextVisible(false);
    refresh();
}

void ProgressBar::setMin(qint64 value)
{
    min_ = value;
    refresh();
}

void ProgressBar::setMax(qint64 value)
{
    max_ = value;
    refresh();
}

void ProgressBar::setPosition(qint64 value)
{
    position_ = value;
    refresh();
}

// QProgressBar counts in int: scale large ranges down to a thousand steps.
void ProgressBar::refresh()
{
    if (max_ <= min_) {
        setRange(0, 1);
        setValue(0);
        return;
    }
    const qint64 clamped = std::clamp(position_, min_, max_);
    setRange(0, 1000);
    setValue(int((clamped - min_) * 1000 / (max_ - min_)));
}

} // namespace vexlo
