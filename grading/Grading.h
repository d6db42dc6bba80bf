#pragma once

#include "CorrectRow.h"
#include "TickedNumbers.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vexlo {

enum class PoolGame { Stryk, Supertoto };

// Told of the walk over the lines, so a window can show it on its progress bar.
class GradingProgress {
public:
    virtual ~GradingProgress() = default;
    virtual void begin(std::int64_t lineCount) = 0;  // Min 0, Max lineCount
    virtual void at(std::int64_t lineIndex) = 0;     // once per graded line, ascending
};

// One list per hit count 0..maxHits: its label, then "n," for every row with that many hits.
struct HitLists {
    std::vector<std::string> lists;      // index = hits; each starts with its label
    std::vector<std::int64_t> rowCounts; // index = hits; how many rows have that many hits
};

// The label of a hit count, e.g. "Tre ratt pa rader: ".
const std::string& hitLabel(int hits);
inline constexpr std::string_view RuleLine = "-------------------------------------------------------";
inline constexpr std::string_view ClosingHeading = "Mojliga vinstrader: ";

int poolMatches(PoolGame game);  // 13 or 14

// Grades the row memo's lines (the empty last line already left out) against the correct row.
// numbered: every line starts with its number prefix.
HitLists gradePoolRows(std::span<const std::string> lines, const CorrectRow& correct, PoolGame game,
                       bool numbered, GradingProgress* progress = nullptr);
// The report of 36 (Supertoto 38) lines.
std::vector<std::string> poolReport(const HitLists& hits, PoolGame game);

// Line 0 is the header; every other line is searched for each ticked number.
HitLists gradeNumberRows(std::span<const std::string> lines, const TickedNumbers& ticks, NumberGame game,
                         GradingProgress* progress = nullptr);
// The report of 15 (Måltips 17) lines.
std::vector<std::string> numberReport(const HitLists& hits, NumberGame game);

// The incomplete-row refusal of the pool games.
extern const char* const IncompleteRowMessage;
// "Rättning!!" when match 1 is the first without a sign, "Rättning!" otherwise.
const char* incompleteRowCaption(int firstMatchWithoutSign);

inline constexpr const char* LottoReminder = "Kom ihåg att kolla tilläggs nummer!";
inline constexpr const char* LottoReminderCaption = "Rättning!!";

} // namespace vexlo
