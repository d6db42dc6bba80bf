#pragma once
// The entry panel of a number game whose numbers the window's laid-out boxes cannot hold: a box for
// each of its numbers and, where it draws them, each of its euro numbers, under what to tick.

#include "entry/Games.h"
#include "entry/TickedNumbers.h"

#include <QWidget>

#include <vector>

class QCheckBox;

namespace vexlo {

class NumberEntry : public QWidget {
    Q_OBJECT
public:
    // Stands where the laid-out boxes stand, in the panel at the window's left.
    NumberEntry(const GameRules& game, QWidget* parent);

    // Whether the game's numbers need a panel of their own: more than `laidOutBoxes`, or euro numbers.
    static bool needed(const GameRules& game, int laidOutBoxes);

    const GameRules& game() const { return game_; }
    QCheckBox* numberBox(int number) const { return numbers_.at(std::size_t(number)); }
    QCheckBox* euroBox(int number) const { return euros_.at(std::size_t(number)); }
    // The boxes in the order Tab moves through them.
    std::vector<QCheckBox*> boxes() const;

    TickedNumbers numbers() const;
    TickedNumbers euroNumbers() const;
    void setNumbers(const TickedNumbers& numbers, const TickedNumbers& euroNumbers);

private:
    // Boxes 1..count in rows of Columns under a heading at `top`; returns where the next part goes.
    int addPart(const QString& heading, int count, std::vector<QCheckBox*>& boxes, const QString& namePrefix, int top);

    const GameRules& game_;
    std::vector<QCheckBox*> numbers_;  // index = number; index 0 unused
    std::vector<QCheckBox*> euros_;
};

} // namespace vexlo
