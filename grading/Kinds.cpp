// The one place that looks up which kind of game a game is: each kind's grading, and what only
// passes a question on to it.
#include "grading/GameGrading.h"

#include <array>

namespace vexlo {

extern const KindGrading PoolKind;
extern const KindGrading NumberKind;
extern const KindGrading EuroKind;

namespace {

const std::array<const KindGrading*, 3> Kinds{&PoolKind, &NumberKind, &EuroKind};  // in the order of GameKind

} // namespace

const KindGrading& gradingOf(const GameRules& game)
{
    return *Kinds[static_cast<std::size_t>(game.kind)];
}

std::optional<Refusal> refusalOf(const GameRules& game, const DrawnRow& drawn, bool incompleteAllowed)
{
    return gradingOf(game).refusal(game, drawn, incompleteAllowed);
}

std::variant<DrawnRow, std::string> parseDrawnRow(const GameRules& game, std::string_view text)
{
    return gradingOf(game).parse(game, text);
}

std::string drawnRowUsage()
{
    std::string text;
    for (const KindGrading* kind : Kinds)
        text += (text.empty() ? "" : "         ") + kind->usage();
    return text;
}

} // namespace vexlo
