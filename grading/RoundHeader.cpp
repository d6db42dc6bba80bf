/*
 * Turns the comma-separated header line of a round into its product, round number and stake, then
 * words these for the summary. Parsing goes through stakeNamed, so a stake out of range leaves 0
 * and a notice; stakeOf later settles which stake counts, and summaryRoundOf joins it with the
 * heading.
 */
#include "grading/RoundHeader.h"

#include "grading/GameGrading.h"
#include "rows/Utf8.h"

#include <algorithm>

namespace vexlo {

namespace {

// Changes A to Z only; other bytes pass through, so UTF-8 letters such as "å" stay whole.
std::string lowered(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

bool isWord(std::string_view text)
{
    return !text.empty() && text.size() <= 32
        && std::all_of(text.begin(), text.end(), [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; });
}

} // namespace

RoundHeader roundHeaderOf(std::string_view line, const GameRules& game)
{
    RoundHeader header;
    if (!game.headerFields)
        return header;
    // The first field names the game; the others are the product and "key=value" pairs.
    std::size_t comma = line.find(',');
    // Each turn drops the text up to a comma. After the last comma find gives npos, so substr
    // takes the rest and the loop ends; a line without commas yields an empty header.
    while (comma != std::string_view::npos) {
        line.remove_prefix(comma + 1);
        comma = line.find(',');
        const std::string_view field = trimmed(line.substr(0, comma));
        const std::size_t equals = field.find('=');
        if (equals == std::string_view::npos) {
            // The first plain word wins; later ones are ignored.
            if (header.product.empty() && isWord(field))
                header.product = field;
            continue;
        }
        const std::string key = lowered(trimmed(field.substr(0, equals)));
        const std::string_view value = trimmed(field.substr(equals + 1));
        if ((key == "omg" || key == "omgång" || key == "omgang") && allDigits(value) && value.size() <= 9) {
            header.round = value;
        } else if (key == "insats" && game.takesStake()) {
            // The last stake field decides: a good one clears an earlier notice, a bad one resets
            // an earlier stake to 0.
            if (const int stake = stakeNamed(value, game)) {
                header.stake = stake;
                header.notice.clear();
            } else {
                header.stake = 0;
                header.notice = "Rubrikraden har \"";
                header.notice.append(field.substr(0, 40)).append("\", men insatsen är 1 till ");
                header.notice.append(std::to_string(game.mostStake)).append(" kr per rad: den lästes inte.");
            }
        }
    }
    return header;
}

std::string RoundHeader::heading(const GameRules& game) const
{
    if (product.empty() && round.empty())
        return {};
    std::string text(game.caption);
    if (!product.empty())
        text.append(" ").append(product);
    // The comma is set only after a product: "Stryk, omgång 4711", but " omgång 4711" straight
    // after the caption.
    if (!round.empty())
        text.append(product.empty() ? " omgång " : ", omgång ").append(round);
    return text;
}

int stakeNamed(std::string_view text, const GameRules& game)
{
    const std::int64_t stake = fieldValue(text, game.mostStake);
    return stake >= 1 ? static_cast<int>(stake) : 0;
}

int stakeOf(const GameRules& game, const RoundHeader& header, int given)
{
    if (!game.takesStake())
        return 0;
    // A given stake of 0 or less counts as none given.
    return given > 0 ? given : header.stake > 0 ? header.stake : 1;
}

SummaryRound summaryRoundOf(const GameRules& game, const RoundHeader& header, int givenStake)
{
    SummaryRound round{header.heading(game), {}};
    // stakeOf gives at least 1 where the game takes a stake, so stakes stays empty only where it
    // takes none.
    if (const int stake = stakeOf(game, header, givenStake))
        round.stakes.push_back(stake);
    return round;
}

} // namespace vexlo
