/*
 * Counts, for each possible result of the undrawn matches, how many rows end at each level, with
 * levels held as misses from the top. OutcomeCounter files single rows in a 3^k table under their
 * own signs at the open matches and holds systems apart by their sign sets. finish() spreads those
 * systems into the table and then turns "rows by their own signs" into "rows by outcome", so it is
 * the last call on a counter. The free functions rank, price and print the finished OutcomeTable
 * without changing it.
 */
#include "grading/Outcomes.h"

#include "grading/GameGrading.h"

#include <algorithm>
#include <bit>

namespace vexlo {

namespace {

// Indexed by a base-3 digit; the order has to agree with OutcomeCounter::Digit, which maps the
// sign bits to the same digits.
constexpr char Signs[3] = {'1', 'X', '2'};

std::size_t powerOf3(std::size_t k)
{
    // For k = 0 this stays 1, which gives a table without open matches its single outcome.
    std::size_t p = 1;
    while (k-- > 0)
        p *= 3;
    return p;
}

// Rows by misses as a polynomial in z (one miss), cut after z^3: a row that misses moves up one.
LevelRows oneMissMore(const LevelRows& rows)
{
    LevelRows moved{};
    // Entry 0 stays zero, and the last entry of rows drops out: those rows now miss too often to
    // be counted.
    for (std::size_t m = 1; m < moved.size(); ++m)
        moved[m] = rows[m - 1];
    return moved;
}

void addTo(LevelRows& to, const LevelRows& rows, std::int64_t sign)
{
    // With sign -1 the same loop takes rows away again.
    for (std::size_t m = 0; m < to.size(); ++m)
        to[m] += sign * rows[m];
}

bool empty(const LevelRows& rows)
{
    return rows == LevelRows{};
}

} // namespace

char OutcomeTable::sign(std::size_t outcome, std::size_t open) const
{
    // Reads one base-3 digit of the outcome, the first open match being the most significant. With
    // three open matches outcome 5 is 012 in base 3: 5/9%3 = 0 gives '1', 5/3%3 = 1 gives 'X' and
    // 5/1%3 = 2 gives '2'.
    return Signs[outcome / powerOf3(openMatches.size() - 1 - open) % 3];
}

void OutcomeTable::add(const OutcomeTable& other)
{
    // A table not yet counted takes over the other one whole, match numbers and levels included,
    // so a sum can start from a default table.
    if (rows.empty()) {
        *this = other;
        return;
    }
    for (std::size_t i = 0; i < rows.size() && i < other.rows.size(); ++i)
        addTo(rows[i], other.rows[i], 1);
}

OutcomeCounter::OutcomeCounter(const GameRules& game, const DrawnRow& drawn)
    : topLevel_(game.maxHits), levels_(game.prizeLevels)
{
    // Matches are numbered from 1 but stored from 0, since the stored index is also the position
    // of the match's three sign bits. The loop leaves open_ ascending, which the digit order
    // relies on.
    for (int m = 1; m <= game.matches; ++m) {
        if (drawn.signs.sign(m))
            ++played_;
        else
            open_.push_back(m - 1);
    }
    // Three open matches give 9, 3, 1, the same weights OutcomeTable::sign divides by, so a
    // pattern's index and an outcome's index are read alike.
    for (std::size_t j = 0; j < open_.size(); ++j)
        powers_.push_back(powerOf3(open_.size() - 1 - j));
    byPattern_.assign(powerOf3(open_.size()), LevelRows{});
}

OutcomeCounter::Line OutcomeCounter::lineOf(const FieldRow& graded, std::uint64_t signs) const
{
    Line line;
    // Moves each open match's three bits from its place in the row to its place among the open
    // matches. With open_ = {3, 8}, bits 9-11 go to 0-2 and bits 24-26 go to 3-5.
    for (std::size_t j = 0; j < open_.size(); ++j)
        line.openSigns |= (signs >> (3 * open_[j]) & 7) << (3 * j);
    // A single row needs no product: it has one number of misses. Beyond the counted levels
    // byMisses stays all zero, and add() then drops the line.
    if (graded.rows == 1) {
        const int misses = played_ - graded.hits;
        if (misses < MostPoolPrizeLevels)
            line.byMisses[static_cast<std::size_t>(misses)] = 1;
        return line;
    }
    // A system: its rows by their hits on the played matches. The open matches are among those
    // that no sign hits, so their signs leave the product of the rest.
    FieldRow played = graded;
    // Divides out the number of signs at each open match, so byMisses counts the rows for one
    // choice of signs there. With two signs at one open match and three at another, a product of
    // 12 becomes 2. A match without signs counts as 1, which also avoids dividing by zero.
    for (std::size_t j = 0; j < open_.size(); ++j)
        played.missing /= std::max(1, std::popcount(static_cast<unsigned>(line.openSigns >> (3 * j) & 7)));
    std::int64_t byHits[CorrectRow::Matches + 1] = {};
    played.addRows(byHits);
    // Turns hits into misses: with 10 played matches, 0 misses reads byHits[10] and 1 miss reads
    // byHits[9]. The bound on played_ keeps the index from going below zero when few matches are
    // played.
    for (int m = 0; m < MostPoolPrizeLevels && m <= played_; ++m)
        line.byMisses[static_cast<std::size_t>(m)] = byHits[played_ - m];
    return line;
}

void OutcomeCounter::add(const Line& line, std::int64_t sign)
{
    if (empty(line.byMisses))
        return;
    // Most lines have one sign at every open match: their rows go straight to their pattern.
    std::size_t index = 0;
    for (std::size_t j = 0; j < open_.size(); ++j) {
        const auto set = static_cast<unsigned>(line.openSigns >> (3 * j) & 7);
        // A match with no sign also ends up here, not just one with several. Lines with equal sign
        // sets share one entry, so finish() spreads each distinct set once, and a line taken away
        // cancels against the same entry it was added to.
        if (std::popcount(set) != 1) {
            addTo(systems_[line.openSigns], line.byMisses, sign);
            return;
        }
        index += Digit[set] * powers_[j];
    }
    addTo(byPattern_[index], line.byMisses, sign);
}

void OutcomeCounter::addRow(int hits, std::uint64_t signs)
{
    const int misses = played_ - hits;
    if (misses >= MostPoolPrizeLevels)
        return;
    std::size_t index = 0;
    for (std::size_t j = 0; j < open_.size(); ++j) {
        // The digit is 3 unless exactly one sign is set, so a single comparison picks out the rows
        // that have no direct pattern.
        const std::size_t digit = Digit[signs >> (3 * open_[j]) & 7];
        if (digit > 2) {
            add(lineOf(FieldRow{hits}, signs));  // no sign at an open match
            return;
        }
        index += digit * powers_[j];
    }
    ++byPattern_[index][static_cast<std::size_t>(misses)];
}

// Puts rows with these signs at the open matches into their patterns: a system's rows split by
// the sign they have at each match of several.
void OutcomeCounter::spread(std::uint64_t openSigns, const LevelRows& byMisses, std::int64_t sign)
{
    struct Step {
        // Walks the open matches one at a time, with index collecting the digits chosen so far.
        // Each pattern reached gets the rows in full, not a share, because lineOf has divided out
        // the number of signs. With two open matches, signs 1 and X at the first and 2 at the
        // second, patterns 0*3+2 = 2 and 1*3+2 = 5 both get them.
        static void go(OutcomeCounter& counter, std::uint64_t signs, std::size_t j, std::size_t index,
                       const LevelRows& rows, std::int64_t sign)
        {
            // Rows can become all zero on the way down, when a match without a sign pushes them
            // past the last level; the rest of the branch is then skipped.
            if (empty(rows))
                return;
            if (j == counter.open_.size()) {
                addTo(counter.byPattern_[index], rows, sign);
                return;
            }
            const auto set = static_cast<unsigned>(signs >> (3 * j) & 7);
            if (set == 0) {
                // No sign: a miss whatever the outcome. Spread evenly as y over the three signs,
                // an outcome gets y (1 + 2z); y = z·rows / (1 + 2z) makes that z·rows.
                const LevelRows missed = oneMissMore(rows);
                // Solved entry by entry from the top. Rows {1, 0, 0, 0} give missed {0, 1, 0, 0}
                // and y = {0, 1, -2, 4}; y (1 + 2z) is then {0, 1, 0, 0} again. Patterns may
                // therefore hold negative counts until finish() has combined them.
                LevelRows y{};
                for (std::size_t m = 0; m < y.size(); ++m)
                    y[m] = missed[m] - (m > 0 ? 2 * y[m - 1] : 0);
                for (std::size_t d = 0; d < 3; ++d)
                    go(counter, signs, j + 1, index + d * counter.powers_[j], y, sign);
                return;
            }
            for (unsigned bit = 1; bit <= 4; bit <<= 1)
                if (set & bit)
                    go(counter, signs, j + 1, index + Digit[bit] * counter.powers_[j], rows, sign);
        }
    };
    Step::go(*this, openSigns, 0, 0, byMisses, sign);
}

OutcomeTable OutcomeCounter::finish()
{
    OutcomeTable table;
    table.topLevel = topLevel_;
    table.levels = levels_;
    for (const int m : open_)
        table.openMatches.push_back(m + 1);
    // Has to come before the passes below, which read a pattern as rows with exactly one sign at
    // each open match.
    for (const auto& [signs, rows] : systems_)
        spread(signs, rows, 1);
    systems_.clear();
    // Match by match, the rows' sign becomes the outcome's: a row keeps its misses where the two
    // agree and gains one where they differ.
    std::vector<LevelRows> rows = std::move(byPattern_);
    const std::size_t count = rows.size();
    // Each pass settles one open match, from the last (power 1) to the first. This takes k passes
    // over the table instead of comparing every pattern with every outcome; with no open match
    // there is one entry and no pass.
    for (std::size_t power = 1; power < count; power *= 3) {
        for (std::size_t base = 0; base < count; base += 3 * power) {
            for (std::size_t at = base; at < base + power; ++at) {
                LevelRows& a = rows[at];
                LevelRows& b = rows[at + power];
                LevelRows& c = rows[at + 2 * power];
                // The shifted copies are taken before a, b and c are overwritten, as each of the
                // three sums needs the old values of the others.
                const LevelRows ab = oneMissMore(a);
                const LevelRows bb = oneMissMore(b);
                const LevelRows cb = oneMissMore(c);
                for (std::size_t m = 0; m < a.size(); ++m) {
                    // One row with X here and no misses so far, b = {1, 0, ...}, becomes {0, 1,
                    // ...} under outcomes 1 and 2 and stays {1, 0, ...} under X.
                    const std::int64_t x = a[m] + bb[m] + cb[m];
                    const std::int64_t y = b[m] + ab[m] + cb[m];
                    const std::int64_t z = c[m] + ab[m] + bb[m];
                    a[m] = x;
                    b[m] = y;
                    c[m] = z;
                }
            }
        }
    }
    table.rows = std::move(rows);
    return table;
}

std::string outcomeRow(const OutcomeTable& table, const GameRules& game, const DrawnRow& drawn, std::size_t outcome)
{
    std::string row = correctRowText(game, drawn);
    // Relies on the row text having one character per match, so that match 4 is at index 3.
    for (std::size_t j = 0; j < table.openMatches.size(); ++j)
        row[static_cast<std::size_t>(table.openMatches[j] - 1)] = table.sign(outcome, j);
    return row;
}

std::string outcomeSigns(const OutcomeTable& table, std::size_t outcome)
{
    std::string text;
    for (std::size_t j = 0; j < table.openMatches.size(); ++j) {
        if (!text.empty())
            text += "  ";
        text += "Match " + std::to_string(table.openMatches[j]) + ": " + table.sign(outcome, j);
    }
    return text;
}

std::int64_t outcomesWithTopRows(const OutcomeTable& table)
{
    return std::count_if(table.rows.begin(), table.rows.end(), [](const LevelRows& rows) { return rows[0] > 0; });
}

std::int64_t outcomeWinnings(const OutcomeTable& table, std::size_t outcome, const Payouts& payouts)
{
    std::int64_t total = 0;
    for (const Payout& payout : payouts) {
        // The entry is the distance from the top: with topLevel 13, a payout for 11 hits reads
        // entry 2. Payouts outside the counted levels add nothing here; payoutBelowOutcomeLevels
        // tells of those below.
        const int level = table.topLevel - payout.hits;
        if (level < 0 || level >= table.levels)
            continue;
        std::int64_t amount = 0;
        if (__builtin_mul_overflow(table.rows[outcome][static_cast<std::size_t>(level)], payout.ore, &amount)
            || __builtin_add_overflow(total, amount, &total))
            throw WinningsTooLarge{};
    }
    return total;
}

std::optional<std::string> payoutBelowOutcomeLevels(const OutcomeTable& table, const Payouts& payouts)
{
    // With topLevel 13 and 4 levels the lowest counted is 10. The first payout below it is the one
    // named in the message.
    const int lowest = table.topLevel - table.levels + 1;
    for (const Payout& payout : payouts) {
        if (payout.hits >= lowest)
            continue;
        std::string counted = "Utfallen räknar ";
        if (table.levels == 1)
            counted.append("den högsta nivån, ").append(std::to_string(table.topLevel));
        else
            counted.append("de ").append(countWord(table.levels))
                .append(" högsta nivåerna, ").append(std::to_string(table.topLevel)).append(" till ").append(std::to_string(lowest));
        return counted.append(" rätt; utdelningen för ").append(std::to_string(payout.hits)).append(" rätt räknas inte med.");
    }
    return std::nullopt;
}

std::vector<std::uint32_t> outcomeOrder(const OutcomeTable& table, const Payouts& payouts, std::size_t limit)
{
    std::vector<std::uint32_t> order(table.outcomes());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::uint32_t>(i);
    const std::size_t shown = std::min(limit, order.size());
    if (!payouts.empty()) {
        // Worked out once per outcome, since the sort compares the same outcome many times. An
        // overflow throws here, before any sorting.
        std::vector<std::int64_t> winnings(table.outcomes());
        for (std::size_t i = 0; i < winnings.size(); ++i)
            winnings[i] = outcomeWinnings(table, i, payouts);
        std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
                          [&](std::uint32_t a, std::uint32_t b) {
                              if (winnings[a] != winnings[b])
                                  return winnings[a] > winnings[b];
                              // Arrays compare from the first entry on, so one more row at the
                              // highest level outweighs any number further down. The final tie on
                              // the outcome number makes the order the same on every run.
                              if (table.rows[a] != table.rows[b])
                                  return table.rows[a] > table.rows[b];
                              return a < b;
                          });
    } else {
        std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
                          [&](std::uint32_t a, std::uint32_t b) {
                              if (table.rows[a] != table.rows[b])
                                  return table.rows[a] > table.rows[b];
                              return a < b;
                          });
    }
    order.resize(shown);
    return order;
}

void writeOutcomes(const OutcomeTable& table, const GameRules& game, const DrawnRow& drawn, const Payouts& payouts,
                   const std::vector<std::uint32_t>& order, const std::function<void(std::string_view)>& sink)
{
    std::string buffer;
    for (const std::uint32_t outcome : order) {
        buffer += outcomeRow(table, game, drawn, outcome);
        for (int m = 0; m < table.levels; ++m)
            buffer.append("  ").append(std::to_string(table.topLevel - m)).append(" rätt: ")
                .append(std::to_string(table.rows[outcome][static_cast<std::size_t>(m)]));
        if (!payouts.empty())
            buffer.append("  Vinst: ").append(kronor(outcomeWinnings(table, outcome, payouts))).append(" kr");
        buffer.push_back('\n');
        // Pieces end on whole lines. The buffer is reused, so the sink has to be done with the
        // view, or have copied it, before it returns.
        if (buffer.size() > (1 << 16)) {
            sink(buffer);
            buffer.clear();
        }
    }
    // Also called when nothing is left, so the sink has to accept an empty piece.
    sink(buffer);
}

std::string outcomeTotals(const OutcomeTable& table)
{
    const std::size_t open = table.openMatches.size();
    const std::string top = std::to_string(table.topLevel) + " rätt.\n";
    if (open == 0)
        return "Inga matcher återstår: 1 utfall, den rätta raden. Det ger "
             + std::string(outcomesWithTopRows(table) > 0 ? "minst en rad" : "ingen rad") + " med " + top;
    std::string matches;
    // Joins as "4, 9 och 12": nothing before the first number, "och" before the last, commas
    // between the others.
    for (std::size_t j = 0; j < open; ++j)
        matches += (j == 0 ? "" : j + 1 == open ? " och " : ", ") + std::to_string(table.openMatches[j]);
    return std::to_string(open) + (open == 1 ? " match återstår (match " : " matcher återstår (match ") + matches
         + "): " + groupedCount(table.outcomes()) + " utfall. " + groupedCount(outcomesWithTopRows(table))
         + " av dem ger minst en rad med " + top;
}

} // namespace vexlo
