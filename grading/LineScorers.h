#pragma once
// Inside the grading layer: the line scorer of each kind of game, as the kind's entry in the table
// makes it.

#include "grading/GameGrading.h"

#include <memory>

namespace vexlo {

std::unique_ptr<LineScorer> poolLineScorer(const GameRules& game, const DrawnRow& drawn, bool numbered);
std::unique_ptr<LineScorer> numberLineScorer(const GameRules& game, const DrawnRow& drawn, bool numbered);
std::unique_ptr<LineScorer> euroLineScorer(const GameRules& game, const DrawnRow& drawn, bool numbered);

} // namespace vexlo
