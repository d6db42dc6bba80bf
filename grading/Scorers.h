#pragma once
// The two ways a line is scored, one per kind of game. Code outside grading/ reaches them through
// the one row grader (grading/Grading.h); tests and the fuzz targets reach them to check the fast
// paths against their plain twins.

#include "entry/CorrectRow.h"
#include "entry/Games.h"
#include "entry/TickedNumbers.h"
#include "rows/Bits.h"
#include "rows/RowText.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vexlo {

// A line's hits, and whether the game's layout reads it as one single row.
struct LineScore {
    int hits;
    bool regular;
    bool fieldsFirst = false;  // read by its fields even where the layout reads it: a system line
};

// Scores pool rows: a hit for each match whose correct sign stands at its place in the line.
class PoolScorer {
public:
    using Score = LineScore;  // regular: "1", "X" or "2" stands at the place of every match of the game
    PoolScorer(const CorrectRow& correct, Game game);
    // Hits of a line whose first sign stands at character `firstSign`. Characters are UTF-8
    // characters when utf8, else bytes (a Windows-1252 text read as it is).
    // With openSigns, also the sign at the place of every match without a correct sign, three
    // bits a match from match 1's: 1 for "1", 2 for "X", 4 for "2", 0 for anything else or
    // nothing (and for the other matches).
    Score assess(std::string_view line, std::size_t firstSign, bool utf8 = true, std::uint64_t* openSigns = nullptr) const;
    // The same, one sign place at a time: the way a line is assessed where the faster way does not
    // apply, and the measure that way is tested against.
    Score assessByPlaces(std::string_view line, std::size_t firstSign, bool utf8 = true) const;
    // The same for a line as a memo shows it, its number prefix included.
    Score assess(const LineView& line, std::size_t firstSign, std::uint64_t* openSigns = nullptr) const;
    // Where match 1's sign stands in the line of this row number.
    std::size_t firstSign(std::int64_t rowNumber, bool numbered) const;
    // The characters of a line its score depends on, from its start.
    std::size_t reach(std::size_t firstSign) const { return firstSign + 2 * static_cast<std::size_t>(matches_ - 1) + 1; }

    // The hits of a line that is a plain row where it stands unnumbered: every character up to
    // the last sign plain ASCII, a sign at every place, and no system's mark first. -1 for any
    // other line, which assess reads the long way. (Most lines of a file are plain rows.)
    int plainRowHits(const char* line, std::size_t size) const;
#if defined(__SSE2__)
    // The same where `bytes` are the 32 bytes from the line's start already loaded (loadBytes32).
    int plainRowHits(const char* line, const Bytes32& bytes, std::size_t size) const;
#endif

    // The signs at the places of the matches without a correct sign, as assess gives them in
    // openSigns, one place at a time: the way they are read where the faster way does not apply,
    // and the measure that way is tested against.
    std::uint64_t signsByPlaces(std::string_view line, std::size_t firstSign, bool utf8) const;

private:
    struct WantedSign {
        std::size_t distance;  // characters after the first sign
        char sign;
    };
    WantedSign wanted_[CorrectRow::Matches]{};
    int wantedCount_ = 0;
    int open_[CorrectRow::Matches]{};  // the matches without a correct sign, from 0
    int openCount_ = 0;
    std::size_t lead_;
    int matches_;
    std::uint32_t placesBits_ = 0;  // the places of all the game's signs, from the first
    // The wanted signs laid out as in a plain row, to compare sixteen characters at a time.
    char pattern_[32]{};
    std::uint32_t patternBits_ = 0;
    // The same from the start of an unnumbered line, and where its last sign ends.
    alignas(16) char linePattern_[64]{};
    std::uint32_t linePatternBits_ = 0;
    std::uint32_t linePlaces_ = 0;
    std::size_t lineReach_ = 0;
};

// A pool game's system line read by its fields: the rows it stands for, the most hits of any of
// them and, for their count by hits, how many of its matches one sign in one, two or three hits and
// the product of the signs of the other matches.
struct PoolSystemRows {
    int hits = 0;
    std::int64_t rows = 0;
    std::array<int, 4> hitBy{};
    std::int64_t missing = 0;
    bool operator==(const PoolSystemRows&) const = default;
};
#if defined(__SSE2__)
// How a short system's fields are put in match order: one match at a time, or by the processor's
// bit gathering (only where fastBitGathering() says it has it; the grading uses it there).
enum class FieldOrder { OneByOne, Gathered };
// A system line of fewer than 64 bytes that starts with its "M" (or "m"), as the grading reads it:
// all its fields at once. Nothing where it is no system of the game.
std::optional<PoolSystemRows> readShortPoolSystem(Game game, const CorrectRow& correct, std::string_view line,
                                                  FieldOrder order);
#endif
// The same a byte at a time: the plain reading the fast one is tested against.
std::optional<PoolSystemRows> readShortPoolSystemByBytes(Game game, const CorrectRow& correct, std::string_view line);

// Scores number rows: how many of the ticked numbers stand in the line.
class NumberScorer {
public:
    // regular: the line is a first field, then the game's count of numbers after commas, each
    // written plainly and within the game's range.
    using Score = LineScore;
    NumberScorer(const TickedNumbers& ticks, Game game);
    // Without `countIrregular`, a line of another count of commas than the game's, which the layout
    // surely does not read, is told with hits -1, not counted.
    Score assess(std::string_view line, bool countIrregular = true) const;
    int maxHits() const { return maxHits_; }
    // The same, a field after a comma at a time: the way every line is assessed where the faster
    // way for short lines does not apply, and the measure that way is tested against.
    Score assessByFields(std::string_view line) const { return assessByFields(line, nullptr); }
    // The hits of a line that is a plain row: at most PlainRowBytes, no number first, and regular.
    // -1 for any other line, which assess reads the long way.
    static constexpr std::size_t PlainRowBytes = 32;
    int plainRowHits(const char* line, std::size_t size) const;
#if defined(__SSE2__)
    // The same where `bytes` are the 32 bytes from the line's start already loaded (loadBytes32).
    int plainRowHits(const char* line, const Bytes32& bytes, std::size_t size) const;
#endif
    // The numbers that count in a line, as its score finds them (bit n: number n).
    std::uint64_t numbersIn(std::string_view line) const;

    // A line read by its fields: lead words ("A", "Rad"), then numbers only, distinct and in the
    // game's range, a row's count of them or more (a system, up to `mostInSystem`). A number before
    // them is the row's own where it equals `row` or `row` + 1, and always after "Rad".
    struct Fields {
        std::uint64_t set = 0;  // bit n: number n
        int count = 0;          // 0 when the fields are no row
    };
    Fields readFields(std::string_view line, std::int64_t row, int mostInSystem) const;
    // The same a field at a time: the way long lines are read, and the measure the faster way for
    // short lines is tested against.
    Fields readFieldsByBytes(std::string_view line, std::int64_t row, int mostInSystem) const;
#if defined(__SSE2__)
    // A line of up to PlainRowBytes that is one lead word of letters and then numbers after
    // commas only (of one or two digits, none from 0), read at once into `fields` as readFields
    // reads it; false for any other line. `bytes` are the line's first 32 as loaded (loadBytes32).
    bool readCommaFields(std::string_view line, const Bytes32& bytes, std::int64_t row, int mostInSystem, Fields& fields) const;
#endif
    // The ticked numbers a line can hold (bit n: number n).
    std::uint64_t tickedNumbers() const { return tickedMask_; }

private:
#if defined(__SSE2__)
    Fields readShortFields(std::string_view line, std::int64_t row, int mostInSystem) const;  // at most 64 bytes
    // The commas among a line's first 32 bytes, as bits.
    static std::uint32_t commasIn(const Bytes32& bytes)
    {
        const __m128i comma = _mm_set1_epi8(',');
        return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes.low, comma)))
             | static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes.high, comma))) << 16;
    }
    // The numbers after the commas of a line of up to 32 bytes (the bytes past it zeroed), at
    // sixteen places, one for each two bytes; where after the first comma stand only commas and
    // numbers of one or two digits, none with a leading 0 and none above the game's highest.
    // False for any other line.
    bool commaNumbers(const Bytes32& bytes, std::size_t size, std::uint32_t commas, __m128i& numbers) const;
#endif

    Score assessShort(const char* line, std::size_t size, bool countIrregular) const;  // size at most 32
    Score assessByFields(std::string_view line, std::uint64_t* numbers) const;

    // No number above this counts in a line: two digits count only up to it.
    static constexpr int HighestInLine = 35;
    std::uint64_t tickedMask_ = 0;
    // The ticked numbers a line can hold, ascending, each sixteen times over; up to the first
    // PlainTicked, 0xFF after them.
    static constexpr int PlainTicked = 8;
    alignas(16) std::uint8_t ticked_[HighestInLine][16]{};
    int tickedCount_ = 0;
    int maxHits_ = 0;
    GameRules rules_;
};

#if defined(__SSE2__)
inline int PoolScorer::plainRowHits(const char* line, std::size_t size) const
{
    if (size < lineReach_ || lineReach_ > 32)
        return -1;
    return plainRowHits(line, loadBytes32(line, size < 32 ? size : 32), size);
}

inline int PoolScorer::plainRowHits(const char* line, const Bytes32& row, std::size_t size) const
{
    // A system's mark first, maybe after a number prefix "n:", has the line read by its fields.
    if (size < lineReach_ || lineReach_ > 32 || line[0] == 'M' || line[0] == 'm')
        return -1;
    const auto bits = [](__m128i mask) { return static_cast<unsigned>(_mm_movemask_epi8(mask)); };
    const auto same = [&](__m128i want_low, __m128i want_high) {
        return bits(_mm_cmpeq_epi8(row.low, want_low)) | bits(_mm_cmpeq_epi8(row.high, want_high)) << 16;
    };
    const auto signs = [&](char c) { return same(_mm_set1_epi8(c), _mm_set1_epi8(c)); };
    const std::uint32_t anySign = signs('1') | signs('X') | signs('2');
    const std::uint32_t beyondAscii = (bits(row.low) | bits(row.high) << 16) & firstBits(lineReach_);
    if (beyondAscii != 0 || (anySign & linePlaces_) != linePlaces_)
        return -1;
    std::size_t digits = 0;
    while (digits < size && line[digits] >= '0' && line[digits] <= '9')
        ++digits;
    if (digits > 0 && digits < size && line[digits] == ':')
        return -1;
    const auto* want = reinterpret_cast<const __m128i*>(linePattern_);
    return countBits(same(_mm_load_si128(want), _mm_load_si128(want + 1)) & linePatternBits_);
}
#else
inline int PoolScorer::plainRowHits(const char*, std::size_t) const { return -1; }
#endif

} // namespace vexlo
