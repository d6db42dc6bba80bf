#pragma once

#include "grading/Payouts.h"
#include "grading/Grading.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo {

// Writes a run's report as one JSON document while the files are graded, a file at a time:
//   {"spel":"stryk","ratt_rad":"1X2…" | "dragna_nummer":[1,5,…],
//    "filer":[{"namn":…,"antal_rader":N,["insats":K,]"nivaer":[{"ratt":13,"antal_rader":n,"radnummer":[…]},…],
//              "utdelning":{"nivaer":[{"ratt":13,"antal_rader":n,"belopp_ore":…,"summa_ore":…}],"vinst_ore":…}}
//             | {"namn":…,"fel":"…"}, …],
//    "totalt":{"filer":F,"antal_rader":N,"nivaer":[{"ratt":13,"antal_rader":n},…],"utdelning":{…}}}
// With the outcomes counted, each file and the total have
//    "utfall":{"oppna_matcher":[4,9],"antal":9,"med_hogsta_nivan":n,
//              "lista":[{"rad":"1X2…","nivaer":[{"ratt":13,"antal_rader":n},…4],"vinst_ore":…},…]}
// with the list in the order vexlo-ratta --utfall prints it, "vinst_ore" where payouts are given.
// Levels run from the highest down to 0. Where the game names its levels, "ratt" is the level's
// name ("5+2", and "ingen vinst" for the rows that win nothing), and the drawn numbers are followed
// by "euronummer":[5,9]. Names are written as UTF-8; bytes that are not UTF-8 become
// U+FFFD, so that the document is valid whatever the file is called.
class JsonReport {
public:
    // correctRow for the pool games, drawnNumbers (and euroNumbers) for the number games.
    JsonReport(std::ostream& out, const GameRules& game, std::string_view correctRow, const std::vector<int>& drawnNumbers,
               const std::vector<int>& euroNumbers = {});

    // counts: how many rows have each hit count, as Grades::rowCounts gives them.
    // split: the rows at the tilläggsnummer level that hold one, where they were given.
    // stake: kronor per row on a game played at a stake ("insats"), else 0.
    void file(std::string_view name, const Grades& grades, const std::vector<std::int64_t>& counts,
              const Winnings* winnings, const ExtraSplit& split = {}, const OutcomeTable* outcomes = nullptr,
              int stake = 0);
    void failedFile(std::string_view name, std::string_view error);
    void finish(int filesGraded, const std::vector<std::int64_t>& rowCounts, std::int64_t rows, const Winnings* winnings,
                const ExtraSplit& split = {}, const OutcomeTable* outcomes = nullptr);
    // The outcomes are written of this correct row, with winnings at these payouts where there are any.
    void countsOutcomes(const GameRules& game, const DrawnRow& drawn, const Payouts& payouts);

private:
    void put(std::string_view text) { out_.write(text.data(), static_cast<std::streamsize>(text.size())); }
    void beginFile();
    void putOutcomes(const OutcomeTable& outcomes);
    // The value of "ratt" for a level: its count of right, or the game's name for it.
    std::string levelValue(int level) const;

    std::ostream& out_;
    bool firstFile_ = true;
    const GameRules& rules_;
    const GameRules* game_ = nullptr;
    DrawnRow drawn_;
    Payouts payouts_;
};

} // namespace vexlo
