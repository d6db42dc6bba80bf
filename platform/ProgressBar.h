#pragma once

#include <QProgressBar>

namespace vexlo {

// A progress bar with the Min, Max and Position of a Windows one. An empty range shows an empty bar
// (Qt would show a busy indicator). Position is kept as set, even outside the range.
class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);

    qint64 min() const { return min_; }
    qint64 max() const { return max_; }
    qint64 position() const { return position_; }
    void setMin(qint64 value);
    void setMax(qint64 value);
    void setPosition(qint64 value);

private:
    void refresh();
    qint64 min_ = 0;
    qint64 max_ = 100;
    qint64 position_ = 0;
};

} // namespace vexlo
