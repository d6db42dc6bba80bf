// The euro-number games' line scorer: a line read as its numbers and its euro numbers, a row's
// level from how many of each are right, systems of more of either.

#include "grading/GameGrading.h"
#include "grading/LineScorers.h"

#include "rows/Bits.h"
#include "rows/Utf8.h"

#include <algorithm>
#include <bit>

namespace vexlo {

namespace {

// Digits beyond any number of a line leave a value too large to be one.
constexpr std::int64_t TooLarge = std::int64_t{1} << 48;

// The numbers of a line in order, and where its euro numbers may start: after its one "+" or
// "|", or after its one semicolon between numbers. Lead words stand before the numbers.
struct EuroLine {
    static constexpr int Most = 24;  // more than any row or system holds
    std::int64_t values[Most];
    int count = 0;
    int marks = 0;         // "+" and "|" after the first number
    int markAt = -1;       // the numbers before the first of them
    int semicolons = 0;    // semicolons between two numbers
    int semicolonAt = -1;  // the numbers before the last of them
    bool rad = false;      // a lead word "Rad"
    bool wrong = false;    // a word among the numbers, a mark before them, or too many numbers

    bool euroMark(char c) const { return c == '+' || c == '|'; }

    // Reads the line after its number prefix. `loose` reads on past what makes it no row: the
    // numbers it holds anyway, as far as there is room.
    EuroLine(std::string_view text, bool loose)
    {
        const std::size_t n = text.size();
        bool semicolonSince = false;  // a semicolon since the last number
        for (std::size_t i = afterNumberPrefix(text); i < n;) {
            const char c = text[i];
            if (euroMark(c)) {
                if (count == 0 && !loose) {
                    wrong = true;
                    return;
                }
                if (marks++ == 0)
                    markAt = count;
                ++i;
                continue;
            }
            if (LineFields::separator(c)) {
                semicolonSince |= c == ';' && count > 0;
                ++i;
                continue;
            }
            const std::size_t start = i;
            std::int64_t value = 0;
            bool digits = true;
            for (; i < n && !LineFields::separator(text[i]) && !euroMark(text[i]); ++i) {
                const auto digit = static_cast<unsigned>(static_cast<unsigned char>(text[i]) - '0');
                digits &= digit <= 9;
                if (value < TooLarge)
                    value = value * 10 + digit;
            }
            if (!digits) {
                if (count > 0 && !loose) {
                    wrong = true;  // a word among the numbers
                    return;
                }
                rad |= count == 0 && isRadWord(text.substr(start, i - start));
                continue;
            }
            if (count == Most) {
                wrong = true;
                if (!loose)
                    return;
                continue;
            }
            if (semicolonSince) {
                ++semicolons;
                semicolonAt = count;
                semicolonSince = false;
            }
            values[count++] = value;
        }
    }
};

// A line's numbers and euro numbers as a row or a system; counts 0 where the line is neither.
struct EuroFields {
    std::uint64_t numbers = 0;  // bit n: number n
    std::uint64_t euros = 0;    // bit n: euro number n
    int numberCount = 0;
    int euroCount = 0;
};

// Whether a first number is the row's own: always after "Rad", else where it is the line's number
// (or that plus one). Without the line's number (row < 0), only after "Rad".
bool ownNumber(const EuroLine& line, std::int64_t row)
{
    return line.rad || (row >= 0 && (line.values[0] == row || line.values[0] == row + 1));
}

// The values from..to as a set of distinct numbers of 1..highest; 0 where one is out of range or twice.
std::uint64_t numberSet(const EuroLine& line, int from, int to, int highest)
{
    std::uint64_t set = 0;
    for (int i = from; i < to; ++i) {
        const std::int64_t value = line.values[i];
        if (value < 1 || value > highest)
            return 0;
        const std::uint64_t bit = std::uint64_t{1} << value;
        if (set & bit)
            return 0;
        set |= bit;
    }
    return set;
}

// The row or system the line's numbers make, by the game's rules. `row` is the line's number, or
// -1 where it is not known and no number is taken for the row's own but after "Rad".
EuroFields fieldsOf(const EuroLine& line, std::int64_t row, const GameRules& rules)
{
    if (line.wrong || line.count == 0 || line.marks > 1)
        return {};
    int first = 0;
    int split;  // where the euro numbers start
    if (line.marks == 1 || line.semicolons == 1) {
        split = line.marks == 1 ? line.markAt : line.semicolonAt;
        if (split > rules.required && ownNumber(line, row))
            first = 1;
    } else {
        // Without a mark the line is one row: its last numbers are the euro numbers.
        const int rowCount = rules.required + rules.euroRequired;
        if (line.count == rowCount + 1 && ownNumber(line, row))
            first = 1;
        else if (line.count != rowCount)
            return {};
        split = line.count - rules.euroRequired;
    }
    const int numberCount = split - first;
    const int euroCount = line.count - split;
    if (numberCount < rules.required || numberCount > std::max(rules.mostInSystem, rules.required)
        || euroCount < rules.euroRequired || euroCount > std::max(rules.mostEuroInSystem, rules.euroRequired))
        return {};
    const std::uint64_t numbers = numberSet(line, first, split, rules.highest);
    const std::uint64_t euros = numberSet(line, split, line.count, rules.euroHighest);
    if (numbers == 0 || euros == 0)
        return {};
    return {numbers, euros, numberCount, euroCount};
}

// The most numbers right and euro numbers right a level can be named by.
constexpr int MostRight = 16;

// Lines of numbers and euro numbers. A row's level is looked up by how many of each are right.
class EuroLineScorer final : public LineScorer {
public:
    EuroLineScorer(const GameRules& game, const DrawnRow& drawn) : rules_(game)
    {
        for (int n = 1; n <= game.highest; ++n)
            if (drawn.numbers.ticked[static_cast<std::size_t>(n)])
                drawnNumbers_ |= std::uint64_t{1} << n;
        for (int n = 1; n <= game.euroHighest && n < static_cast<int>(drawn.euroNumbers.ticked.size()); ++n)
            if (drawn.euroNumbers.ticked[static_cast<std::size_t>(n)])
                drawnEuros_ |= std::uint64_t{1} << n;
        // The levels by their names, "5+2" the highest; every other pair of counts wins nothing.
        for (int level = game.maxHits; level > 0; --level) {
            const std::string name = levelName(game, level);
            const std::size_t plus = name.find('+');
            if (plus == std::string::npos)
                continue;
            const int numbers = std::stoi(name.substr(0, plus));
            const int euros = std::stoi(name.substr(plus + 1));
            if (numbers < MostRight && euros < MostRight)
                level_[static_cast<std::size_t>(numbers)][static_cast<std::size_t>(euros)] = static_cast<std::uint8_t>(level);
        }
    }

    // Every layout of a row is read as it is: a line is regular where it is one row of five
    // numbers and two euro numbers. Any other line is read by its fields, which know its number.
    LineScore score(const LineView& line, std::int64_t, std::uint64_t*) override { return scoreOf(line.text, false); }
    LineScore scoreBytes(std::string_view bytes, bool, std::uint64_t*) const override { return scoreOf(bytes, true); }
    // Digits, separators and marks read alike in UTF-8 and Windows-1252.
    std::optional<LineScore> scoreAlike(std::string_view bytes, std::uint64_t*) const override
    {
        return scoreOf(bytes, false);
    }
    int maxHits() const override { return rules_.maxHits; }

    std::optional<FieldRow> readFields(std::string_view text, std::int64_t row) const override
    {
        const EuroFields fields = fieldsOf(EuroLine(text, false), row, rules_);
        if (fields.numberCount == 0)
            return std::nullopt;
        const int numbersRight = countBits(fields.numbers & drawnNumbers_);
        const int eurosRight = countBits(fields.euros & drawnEuros_);
        FieldRow read;
        if (fields.numberCount == rules_.required && fields.euroCount == rules_.euroRequired) {
            read.hits = levelOf(numbersRight, eurosRight);
            return read;
        }
        read.numbers = fields.numberCount;
        read.hitBy[1] = numbersRight;
        read.euros = fields.euroCount;
        read.hitBy[2] = eurosRight;
        read.numberSet = fields.numbers;
        read.rows = choose(fields.numberCount, rules_.required) * choose(fields.euroCount, rules_.euroRequired);
        // Listed under the best level any of its rows has.
        std::int64_t byLevel[FieldRow::MostHits + 1] = {};
        addSystemRows(read, byLevel);
        read.hits = 0;
        for (int level = rules_.maxHits; level > 0 && read.hits == 0; --level)
            if (byLevel[level] > 0)
                read.hits = level;
        return read;
    }

    // A system of n numbers holding h drawn ones and m euro numbers holding e: C(h, k) · C(n − h, 5 − k)
    // · C(e, j) · C(m − e, 2 − j) rows with k numbers and j euro numbers right.
    bool addSystemRows(const FieldRow& system, std::int64_t* counts) const override
    {
        const int n = system.numbers, h = system.hitBy[1], m = system.euros, e = system.hitBy[2];
        for (int k = 0; k <= h && k <= rules_.required; ++k) {
            const std::int64_t withNumbers = choose(h, k) * choose(n - h, rules_.required - k);
            if (withNumbers == 0)
                continue;
            for (int j = 0; j <= e && j <= rules_.euroRequired; ++j)
                counts[levelOf(k, j)] += withNumbers * choose(e, j) * choose(m - e, rules_.euroRequired - j);
        }
        return true;
    }

private:
    int levelOf(int numbers, int euros) const
    {
        return numbers < MostRight && euros < MostRight ? level_[static_cast<std::size_t>(numbers)][static_cast<std::size_t>(euros)] : 0;
    }

    // A row of five numbers and two euro numbers in any layout is regular; any other line is not,
    // its level counted (with `countIrregular`) from the numbers it holds as they stand.
    LineScore scoreOf(std::string_view text, bool countIrregular) const
    {
#if defined(__SSE2__)
        if (int level = 0; scoreShort(text, level))
            return {level, true};
#endif
        return scoreByFields(text, countIrregular);
    }

    // The same a field at a time, apart so that the short lines' way stays small.
    [[gnu::noinline]] LineScore scoreByFields(std::string_view text, bool countIrregular) const
    {
        const EuroLine line(text, false);
        const EuroFields fields = fieldsOf(line, -1, rules_);
        if (fields.numberCount == rules_.required && fields.euroCount == rules_.euroRequired)
            return {levelOf(countBits(fields.numbers & drawnNumbers_), countBits(fields.euros & drawnEuros_)), true};
        if (!countIrregular)
            return {-1, false};
        return {looseLevel(text), false};
    }

#if defined(__SSE2__)
    // The usual row of up to 32 bytes, "A,3,8,14,19,22,5,9" or "3 8 14 19 22 + 5 9": a lead word or
    // none, then seven numbers of one or two digits, the euro numbers the last two or after one "+"
    // or "|"; its fields found all at once from where its separators and digits stand. Nothing for
    // any other line (a semicolon, a number prefix, "Rad", a system), which is read field by field.
    // The level is told apart from whether the line was read: a small struct handed back through
    // memory in pieces costs more than the reading.
    bool scoreShort(std::string_view text, int& level) const
    {
        const std::size_t n = text.size();
        if (n == 0 || n > 32)
            return false;
        const Bytes32 raw = loadBytes32(text.data(), n);
        const std::uint64_t inLine = firstBits(n);
        const auto where = [&](auto test) {
            return (static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(test(raw.low))))
                    | static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(test(raw.high)))) << 16)
                 & inLine;
        };
        const auto is = [](char c) { return [c](__m128i v) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); }; };
        const std::uint64_t marks = where(is('+')) | where(is('|'));
        if (where(is(';')) != 0 || (marks & (marks - 1)) != 0)
            return false;
        const std::uint64_t digits = where([](__m128i v) {
            const __m128i d = _mm_sub_epi8(v, _mm_set1_epi8('0'));
            return _mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(9)), d);
        });
        std::uint64_t fields = inLine & ~where([](__m128i v) { return separatorBytes(v); }) & ~marks;
        std::uint64_t starts = fields & ~(fields << 1);
        if (const std::uint64_t other = fields & ~digits; other != 0) {
            // Only a first field of no digits, a lead word other than "Rad".
            const int start = std::countr_zero(starts);
            const int end = start + std::countr_zero(~(fields >> start));  // past its last byte
            const std::uint64_t first = ((std::uint64_t{1} << end) - 1) & ~((std::uint64_t{1} << start) - 1);
            if ((other & ~first) != 0 || (first & digits) != 0
                || isRadWord(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start))))
                return false;
            fields &= ~first;
            starts &= starts - 1;
        }
        const int required = rules_.required;
        if (countBits(starts) != required + rules_.euroRequired || (fields & fields >> 1 & fields >> 2) != 0
            || (marks != 0 && countBits(starts & (marks - 1)) != required))
            return false;
        alignas(16) char bytes[48] = {};
        _mm_store_si128(reinterpret_cast<__m128i*>(bytes), raw.low);
        _mm_store_si128(reinterpret_cast<__m128i*>(bytes + 16), raw.high);
        // Each number of one digit or two read without a branch between them; one out of range
        // marks the line.
        bool outOfRange = false;
        const auto take = [&](std::uint64_t& set, int highest) {
            const int start = std::countr_zero(starts);
            starts &= starts - 1;
            const int one = bytes[start] - '0';
            const int two = bytes[start + 1] - '0';
            const int value = one + static_cast<int>(fields >> (start + 1) & 1) * (9 * one + two);
            outOfRange |= static_cast<unsigned>(value - 1) >= static_cast<unsigned>(highest);
            set |= std::uint64_t{1} << (value & 63);
        };
        std::uint64_t numbers = 0, euros = 0;
        for (int i = 0; i < required; ++i)
            take(numbers, rules_.highest);
        while (starts != 0)
            take(euros, rules_.euroHighest);
        if (outOfRange || countBits(numbers) != required || countBits(euros) != rules_.euroRequired)
            return false;
        level = levelOf(countBits(numbers & drawnNumbers_), countBits(euros & drawnEuros_));
        return true;
    }
#endif

    // The level of a line that is no row, from the drawn numbers it holds: those after its first
    // mark, or its last two, taken for euro numbers.
    int looseLevel(std::string_view text) const
    {
        const EuroLine line(text, true);
        const int split = line.marks > 0 ? line.markAt
                        : line.semicolons == 1 ? line.semicolonAt
                                               : std::max(0, line.count - rules_.euroRequired);
        std::uint64_t numbers = 0, euros = 0;
        for (int i = 0; i < line.count; ++i) {
            const std::int64_t value = line.values[i];
            if (value >= 1 && value < 64)
                (i < split ? numbers : euros) |= std::uint64_t{1} << value;
        }
        return levelOf(std::min(countBits(numbers & drawnNumbers_), rules_.required),
                       std::min(countBits(euros & drawnEuros_), rules_.euroRequired));
    }

    const GameRules& rules_;
    std::uint64_t drawnNumbers_ = 0;
    std::uint64_t drawnEuros_ = 0;
    std::uint8_t level_[MostRight][MostRight]{};
};

} // namespace

std::unique_ptr<LineScorer> euroLineScorer(const GameRules& game, const DrawnRow& drawn, bool)
{
    return std::make_unique<EuroLineScorer>(game, drawn);
}

} // namespace vexlo
