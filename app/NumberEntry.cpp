/*
 * Builds a panel of tick boxes for a number game and converts between the boxes' state and
 * TickedNumbers. The constructor lays out the main numbers and then any euro numbers below them,
 * filling two vectors in which a box's index is its number. Reading, setting and tab order all
 * walk those vectors from 1, since slot 0 holds a null pointer.
 */
#include "app/NumberEntry.h"

#include "platform/Fonts.h"

#include <QCheckBox>
#include <QLabel>

namespace vexlo {

namespace {

// Four boxes a row across the panel, each as wide as a bold "50" beside its box needs; rows as close
// as the boxes are high.
constexpr int Columns = 4;
constexpr int Left = 0;
constexpr int ColumnWidth = 32;
constexpr int RowHeight = 17;
constexpr int HeadingHeight = 16;

TickedNumbers ticksOf(const std::vector<QCheckBox*>& boxes)
{
    TickedNumbers ticks;
    // Bounded by both sizes, so an empty vector, as for a game without euro numbers, gives no
    // ticks.
    for (std::size_t n = 1; n < boxes.size() && n < ticks.ticked.size(); ++n)
        if (boxes[n]->isChecked()) {
            ticks.ticked[n] = true;
            ++ticks.count;
        }
    return ticks;
}

} // namespace

// Keeps a reference to the game's rules, which must outlive the panel.
NumberEntry::NumberEntry(const GameRules& game, QWidget* parent) : QWidget(parent), game_(game)
{
    setObjectName(QString::fromUtf8(game.name.data(), qsizetype(game.name.size())) + QStringLiteral("_NumberEntry"));
    const QString prefix = QString::fromUtf8(game.name.data(), qsizetype(game.name.size())) + u'_';
    int top = addPart(QStringLiteral("Välj %1 nummer").arg(game.required), game.highest, numbers_,
                      prefix + QStringLiteral("Number"), 0);
    if (game.euroHighest > 0)
        top = addPart(QStringLiteral("Välj %1 euronummer").arg(game.euroRequired), game.euroHighest, euros_,
                      prefix + QStringLiteral("EuroNumber"), top + 4);
    // A euro box shows the same bare number as a main box, so the accessible name tells them
    // apart.
    for (std::size_t n = 1; n < euros_.size(); ++n)
        euros_[n]->setAccessibleName(QStringLiteral("Euronummer %1").arg(n));
    resize(Left + Columns * ColumnWidth, top);
}

bool NumberEntry::needed(const GameRules& game, int laidOutBoxes)
{
    return game.highest > laidOutBoxes || game.euroHighest > 0;  // 0 and 0 on a pool game
}

int NumberEntry::addPart(const QString& heading, int count, std::vector<QCheckBox*>& boxes, const QString& namePrefix,
                         int top)
{
    auto* label = new QLabel(heading, this);
    label->setObjectName(namePrefix + QStringLiteral("Heading"));
    label->move(8, top);
    label->adjustSize();
    top += HeadingHeight;
    // One slot more than the count lets the number itself be the index.
    boxes.assign(std::size_t(count) + 1, nullptr);
    for (int n = 1; n <= count; ++n) {
        auto* box = new QCheckBox(QString::number(n), this);
        box->setObjectName(namePrefix + QString::number(n));
        box->setFont(boldWindowFont());
        // Number 6 falls in column 5 % 4 = 1 and row 5 / 4 = 1, so at x 32 and 17 below the first
        // row.
        box->setGeometry(Left + (n - 1) % Columns * ColumnWidth, top + (n - 1) / Columns * RowHeight, ColumnWidth, RowHeight);
        boxes[std::size_t(n)] = box;
    }
    // With no boxes there is only slot 0, and boxes[1] would be out of range.
    if (count > 0)
        label->setBuddy(boxes[1]);
    // Rounds up to whole rows: 50 numbers take 53 / 4 = 13 rows, 221 pixels.
    return top + (count + Columns - 1) / Columns * RowHeight;
}

std::vector<QCheckBox*> NumberEntry::boxes() const
{
    std::vector<QCheckBox*> all(numbers_.begin() + 1, numbers_.end());
    // An empty vector has no slot 0 to step over.
    if (!euros_.empty())
        all.insert(all.end(), euros_.begin() + 1, euros_.end());
    return all;
}

TickedNumbers NumberEntry::numbers() const { return ticksOf(numbers_); }

TickedNumbers NumberEntry::euroNumbers() const { return ticksOf(euros_); }

void NumberEntry::setNumbers(const TickedNumbers& numbers, const TickedNumbers& euroNumbers)
{
    // Each box is set or cleared, so earlier ticks do not linger.
    for (std::size_t n = 1; n < numbers_.size(); ++n)
        numbers_[n]->setChecked(numbers.ticked[n]);
    for (std::size_t n = 1; n < euros_.size(); ++n)
        euros_[n]->setChecked(euroNumbers.ticked[n]);
}

} // namespace vexlo
