/*
 * Writes the report as one JSON document straight to the stream, building only the small parts as
 * json values and joining the large lists by hand, so that memory stays small. The constructor
 * opens the document and its list of files, each graded or failed file adds one element, and
 * finish closes the list and adds the totals, so it must be called once and last. countsOutcomes
 * must come before a call that is given outcomes, because putOutcomes uses the game, row and
 * payouts it stored. Write errors are left in the stream's state for the caller to check.
 */
#include "cli/JsonReport.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace vexlo {

namespace {

using json = nlohmann::ordered_json;  // keys in the order written

// Replacing bytes that are not UTF-8 keeps dump() from throwing on any name.
std::string dumped(const json& value)
{
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The value of "ratt": a level's count of right, or the game's name for it.
json levelJson(const GameRules& game, int level)
{
    if (!namesLevels(game))
        return level;
    // Several levels may lack a name, and each of them then reads "ingen vinst".
    const std::string name = levelName(game, level);
    return name.empty() ? std::string("ingen vinst") : name;
}

json winningsJson(const GameRules& game, const Winnings& winnings)
{
    // Made an array from the start, since an untouched json value would be written as null and not
    // [] when there are no lines.
    json levels = json::array();
    for (const Winnings::Line& line : winnings.lines) {
        json level = {{"ratt", levelJson(game, line.hits)}};
        if (line.withExtra)
            level["tillaggsnummer"] = true;
        level["antal_rader"] = line.rows;
        level["belopp_ore"] = line.ore;
        level["summa_ore"] = line.total;
        levels.push_back(std::move(level));
    }
    return {{"nivaer", std::move(levels)}, {"vinst_ore", winnings.total}};
}

} // namespace

JsonReport::JsonReport(std::ostream& out, const GameRules& game, std::string_view correctRow,
                       const std::vector<int>& drawnNumbers, const std::vector<int>& euroNumbers)
    : out_(out), rules_(game)
{
    put("{\"spel\":");
    put(dumped(std::string(game.name)));
    // Which of the two keys is written depends only on whether there are drawn numbers; correctRow
    // is ignored when there are.
    if (drawnNumbers.empty()) {
        put(",\"ratt_rad\":");
        put(dumped(std::string(correctRow)));
    } else {
        put(",\"dragna_nummer\":");
        put(dumped(drawnNumbers));
    }
    if (!euroNumbers.empty()) {
        put(",\"euronummer\":");
        put(dumped(euroNumbers));
    }
    put(",\"filer\":[");
}

void JsonReport::beginFile()
{
    // The comma goes before an element and not after it, because nobody knows at that point
    // whether another file follows. Graded and failed files share the flag, so they can come in
    // any order.
    if (!firstFile_)
        put(",");
    firstFile_ = false;
}

void JsonReport::failedFile(std::string_view name, std::string_view error)
{
    beginFile();
    put(dumped({{"namn", std::string(name)}, {"fel", std::string(error)}}));
}

// The row numbers are written as they are found: a full cover has millions of them.
void JsonReport::file(std::string_view name, const Grades& grades, const std::vector<std::int64_t>& counts,
                      const Winnings* winnings, const ExtraSplit& split, const OutcomeTable* outcomes, int stake)
{
    beginFile();
    put("{\"namn\":");
    put(dumped(std::string(name)));
    put(",\"antal_rader\":" + std::to_string(grades.rows()));
    if (stake > 0)
        put(",\"insats\":" + std::to_string(stake));
    put(",\"nivaer\":[");
    std::string buffer;
    buffer.reserve(1 << 16);
    // A 64-bit number takes at most 20 characters with its sign, and to_chars adds no terminating
    // zero.
    char number[24];
    // Counts down without letting the unsigned index pass below zero in the body: 14 counts give
    // levels 13 to 0, and an empty vector gives an empty list.
    for (std::size_t level = counts.size(); level-- > 0;) {
        buffer.append("{\"ratt\":").append(levelValue(static_cast<int>(level))).append(",\"antal_rader\":").append(std::to_string(counts[level]));
        if (static_cast<int>(level) == split.level) {
            buffer += ",\"med_tillaggsnummer\":" + std::to_string(split.withExtra) + ",\"rader_med_tillaggsnummer\":[";
            for (std::size_t i = 0; i < split.rows.size(); ++i)
                buffer += (i ? ",{\"rad\":" : "{\"rad\":") + std::to_string(split.rows[i].first) + ",\"antal\":"
                        + std::to_string(split.rows[i].second) + "}";
            buffer += "]";
        }
        buffer += ",\"radnummer\":[";
        bool first = true;
        // The hits are gone through once per level, which costs time but needs no index of rows by
        // level, and leaves the row numbers of a level in rising order.
        for (std::size_t i = 0; i < grades.hits.size(); ++i) {
            if (grades.hits[i] != level)
                continue;
            if (!first)
                buffer.push_back(',');
            first = false;
            // The index counts from 0 within the grades, so with firstRow 1 the fifth entry is
            // written as row 5.
            char* end = std::to_chars(number, number + sizeof number, grades.firstRow + static_cast<std::int64_t>(i)).ptr;
            buffer.append(number, static_cast<std::size_t>(end - number));
            // Emptied 32 bytes short of the reserved 65,536: at most 65,504 are left after this
            // test, and the next comma and number add 21 at most, so adding numbers does not make
            // the buffer grow.
            if (buffer.size() > (1 << 16) - 32) {
                put(buffer);
                buffer.clear();
            }
        }
        // Level 0 comes last, so it alone is closed without a comma.
        buffer += level > 0 ? "]}," : "]}";
    }
    buffer += "]";
    put(buffer);
    if (winnings) {
        put(",\"utdelning\":");
        put(dumped(winningsJson(rules_, *winnings)));
    }
    if (outcomes)
        putOutcomes(*outcomes);
    put("}");
}

std::string JsonReport::levelValue(int level) const
{
    // Gives JSON text ready to append: 13 stays a bare number, while a name such as 5+2 gets its
    // quotes.
    return dumped(levelJson(rules_, level));
}

void JsonReport::countsOutcomes(const GameRules& game, const DrawnRow& drawn, const Payouts& payouts)
{
    // The game is kept as a pointer and must outlive the report, while the row and payouts are
    // copied. A later call replaces them, which lets the payouts follow each file's stake.
    game_ = &game;
    drawn_ = drawn;
    payouts_ = payouts;
}

// Written a piece at a time: 13 open matches have 1,594,323 outcomes.
void JsonReport::putOutcomes(const OutcomeTable& outcomes)
{
    put(",\"utfall\":{\"oppna_matcher\":");
    put(dumped(outcomes.openMatches));
    put(",\"antal\":" + std::to_string(outcomes.outcomes()) + ",\"med_hogsta_nivan\":"
        + std::to_string(outcomesWithTopRows(outcomes)) + ",\"lista\":[");
    std::string buffer;
    bool first = true;
    // The limit is the number of outcomes itself, so the whole list is written; each entry is an
    // index into the table's rows.
    for (const std::uint32_t outcome : outcomeOrder(outcomes, payouts_, outcomes.outcomes())) {
        buffer += first ? "{\"rad\":\"" : ",{\"rad\":\"";
        first = false;
        // The row is put between the quotes without escaping, so it may hold no quote, backslash
        // or control character.
        buffer += outcomeRow(outcomes, *game_, drawn_, outcome);
        buffer += "\",\"nivaer\":[";
        // Column m holds the level m below the top: with topLevel 13 and 4 levels the entries are
        // 13, 12, 11 and 10.
        for (int m = 0; m < outcomes.levels; ++m)
            buffer.append(m ? ",{\"ratt\":" : "{\"ratt\":").append(std::to_string(outcomes.topLevel - m))
                .append(",\"antal_rader\":").append(std::to_string(outcomes.rows[outcome][static_cast<std::size_t>(m)]))
                .append("}");
        buffer += "]";
        if (!payouts_.empty())
            buffer.append(",\"vinst_ore\":").append(std::to_string(outcomeWinnings(outcomes, outcome, payouts_)));
        buffer += "}";
        // Tested between outcomes, so a piece may run past 64 KiB by part of one outcome.
        if (buffer.size() > (1 << 16)) {
            put(buffer);
            buffer.clear();
        }
    }
    buffer += "]}";
    put(buffer);
}

void JsonReport::finish(int filesGraded, const std::vector<std::int64_t>& rowCounts, std::int64_t rows,
                        const Winnings* winnings, const ExtraSplit& split, const OutcomeTable* outcomes)
{
    json levels = json::array();
    for (std::size_t level = rowCounts.size(); level-- > 0;) {
        json entry = {{"ratt", levelJson(rules_, static_cast<int>(level))}, {"antal_rader", rowCounts[level]}};
        if (static_cast<int>(level) == split.level)
            entry["med_tillaggsnummer"] = split.withExtra;
        levels.push_back(std::move(entry));
    }
    json total = {{"filer", filesGraded}, {"antal_rader", rows}, {"nivaer", std::move(levels)}};
    if (winnings)
        total["utdelning"] = winningsJson(rules_, *winnings);
    // The bracket ends the list of files that the constructor opened.
    put("],\"totalt\":");
    std::string totalText = dumped(total);
    // putOutcomes begins with a comma, which fits here because the total already has members
    // before it.
    if (outcomes) {
        totalText.pop_back();  // the outcomes go inside the total's braces
        put(totalText);
        putOutcomes(*outcomes);
        put("}");
    } else {
        put(totalText);
    }
    put("}\n");
}

} // namespace vexlo
