// The number games' line scorer: a line scored by its numbers after commas, or read by its fields
// as a row or a system of every row of the game's count of its numbers, with a short line's fields
// found all at once and the plain twin a field at a time.

#include "grading/CommaNumbers.h"
#include "grading/GameGrading.h"
#include "grading/LineScorers.h"

#include "rows/Bits.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexlo {

// Which way a line is scored, and its numbers found, stay beside the line scorer, which has them
// inlined.
NumberScorer::Score NumberScorer::assess(std::string_view line, bool countIrregular) const
{
#if defined(__SSE2__)
    if (line.size() <= 32)
        return assessShort(line.data(), line.size(), countIrregular);
#endif
    if (!countIrregular && std::count(line.begin(), line.end(), ',') != rules_.required)
        return {-1, false};
    return assessByFields(line);
}

std::uint64_t NumberScorer::numbersIn(std::string_view line) const
{
    std::uint64_t numbers = 0;
    assessByFields(line, &numbers);
    return numbers & ((std::uint64_t{2} << rules_.highest) - 2);
}

namespace {

constexpr std::size_t MostFields = LineFields::MaxFields;
// Digits beyond any row's number leave a value too large to be one.
constexpr std::int64_t TooLarge = std::int64_t{1} << 48;

// A line's numbers as they come: the first apart, for it may be the row's own number, the others
// as a set, and whether any of those is out of range or twice.
struct NumberList {
    std::int64_t first = 0;
    std::uint64_t rest = 0;
    bool wrong = false;
    std::size_t count = 0;

    void add(std::int64_t value, int highest)
    {
        if (count++ == 0) {
            first = value;
            return;
        }
        const bool inRange = value >= 1 && value <= highest;
        const std::uint64_t bit = std::uint64_t{inRange} << (value & 63);
        wrong |= !inRange || (rest & bit);
        rest |= bit;
    }
};

// The row the numbers make: the first is the row's own number where it is the line's (or that
// plus one) and more numbers than a row has follow, and always after "Rad"; else one of the row's.
inline NumberScorer::Fields rowOf(const NumberList& numbers, bool rad, std::int64_t row, const GameRules& rules, int mostInSystem)
{
    const auto required = static_cast<std::size_t>(rules.required);
    if (numbers.count == 0 || numbers.wrong)
        return {};
    std::uint64_t set = numbers.rest;
    std::size_t count = numbers.count;
    if (count > required && (rad || numbers.first == row || numbers.first == row + 1)) {
        --count;
    } else {
        if (numbers.first < 1 || numbers.first > rules.highest || (set >> numbers.first & 1))
            return {};
        set |= std::uint64_t{1} << numbers.first;
    }
    if (required == 0 || count < required || count > static_cast<std::size_t>(std::max(mostInSystem, rules.required)))
        return {};
    return {set, static_cast<int>(count)};
}

} // namespace

NumberScorer::Fields NumberScorer::readFieldsByBytes(std::string_view text, std::int64_t row, int mostInSystem) const
{
    // One pass over the fields: lead words first, then numbers only.
    NumberList numbers;
    bool rad = false;
    const std::size_t n = text.size();
    for (std::size_t i = afterNumberPrefix(text); i < n;) {
        if (LineFields::separator(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        std::int64_t value = 0;
        bool digits = true;
        for (; i < n && !LineFields::separator(text[i]); ++i) {
            const auto digit = static_cast<unsigned>(static_cast<unsigned char>(text[i]) - '0');
            digits &= digit <= 9;
            if (value < TooLarge)
                value = value * 10 + digit;
        }
        if (!digits) {
            if (numbers.count > 0)
                return {};  // a word among the numbers
            rad |= isRadWord(text.substr(start, i - start));
            continue;
        }
        if (numbers.count == MostFields)
            return {};
        numbers.add(value, rules_.highest);
    }
    return rowOf(numbers, rad, row, rules_, mostInSystem);
}

NumberScorer::Fields NumberScorer::readFields(std::string_view text, std::int64_t row, int mostInSystem) const
{
#if defined(__SSE2__)
    if (text.size() <= 64)
        return readShortFields(text, row, mostInSystem);
#endif
    return readFieldsByBytes(text, row, mostInSystem);
}

#if defined(__SSE2__)
// Every field of a line of up to 64 bytes found at once from where its separators and digits stand;
// a number of one or two digits is read from its bytes, a longer one digit by digit.
NumberScorer::Fields NumberScorer::readShortFields(std::string_view text, std::int64_t row, int mostInSystem) const
{
    const std::size_t n = text.size();
    const char* const p = text.data();
    const Bytes32 low = loadBytes32(p, std::min<std::size_t>(n, 32));
    if (Fields fields; readCommaFields(text, low, row, mostInSystem, fields))
        return fields;
    const Bytes32 high = n > 32 ? loadBytes32(p + 32, n - 32) : Bytes32{_mm_setzero_si128(), _mm_setzero_si128()};
    const __m128i parts[4] = {low.low, low.high, high.low, high.high};
    const int used = n > 32 ? 4 : 2;
    const std::uint64_t inLine = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
    const __m128i zero = _mm_set1_epi8('0'), nine = _mm_set1_epi8(9);
    std::uint64_t separators = 0, digits = 0;
    for (int i = 0; i < used; ++i) {
        const __m128i v = parts[i];
        const __m128i d = _mm_sub_epi8(v, zero);
        const auto shift = 16 * i;
        separators |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(separatorBytes(v)))) << shift;
        digits |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(d, nine), d)))) << shift;
    }
    // The bytes as loaded, and one more, so that the byte after a field can be read wherever it ends.
    alignas(16) char bytes[65];
    _mm_store_si128(reinterpret_cast<__m128i*>(bytes), low.low);
    _mm_store_si128(reinterpret_cast<__m128i*>(bytes + 16), low.high);
    _mm_store_si128(reinterpret_cast<__m128i*>(bytes + 32), high.low);
    _mm_store_si128(reinterpret_cast<__m128i*>(bytes + 48), high.high);
    bytes[64] = 0;
    const std::size_t from = afterNumberPrefix(text);
    const std::uint64_t prefix = from >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << from) - 1;
    const std::uint64_t fields = inLine & ~separators & ~prefix;
    std::uint64_t starts = fields & ~(fields << 1);
    const std::uint64_t ends = fields & ~(fields >> 1);  // each field's last byte
    // Lead words: the fields before the first of digits only.
    bool rad = false;
    while (starts) {
        const int start = std::countr_zero(starts);
        const int end = start + std::countr_zero(ends >> start);
        const std::uint64_t field = (~std::uint64_t{0} >> (63 - end)) & ~((std::uint64_t{1} << start) - 1);
        if ((field & ~digits) == 0)
            break;
        rad |= end - start == 2 && isRadWord(text.substr(static_cast<std::size_t>(start), 3));
        starts &= starts - 1;
    }
    if (starts == 0)
        return {};
    // Then numbers only; of more than two digits only a row's own number, read byte by byte.
    const std::uint64_t numberFields = fields & ~((std::uint64_t{1} << std::countr_zero(starts)) - 1);
    if (numberFields & ~digits)
        return {};  // a word among the numbers
    if (numberFields & numberFields >> 1 & numberFields >> 2)
        return readFieldsByBytes(text, row, mostInSystem);
    // Numbers of one digit and of two come in any order: read without a branch between them.
    const auto number = [&](int start) {
        const auto one = static_cast<std::int64_t>(bytes[start] - '0');
        const auto two = static_cast<std::int64_t>(bytes[start + 1] - '0');
        const auto twoDigits = static_cast<std::int64_t>(numberFields >> start >> 1 & 1);
        return one + twoDigits * (9 * one + two);
    };
    NumberList numbers;  // at most 32 in 64 bytes
    for (; starts; starts &= starts - 1)
        numbers.add(number(std::countr_zero(starts)), rules_.highest);
    return rowOf(numbers, rad, row, rules_, mostInSystem);
}
#endif

// Most systems are written as a lead word and the numbers after commas, as a plain row is: such a
// line's numbers are the plain row's masks' (commaNumbers), the first of them apart.
VEXLO_COUNTS_BITS bool NumberScorer::readCommaFields(std::string_view text, const Bytes32& raw, std::int64_t row, int mostInSystem,
                                   Fields& fields) const
{
    const std::size_t n = text.size();
    if (n == 0 || n > PlainRowBytes)
        return false;
    const Bytes32 bytes = zeroedPast(raw, n);
    const std::uint32_t commas = commasIn(bytes);
    // The lead word: letters only, up to the first comma.
    const auto letters = [](__m128i v) {
        const __m128i lower = _mm_or_si128(v, _mm_set1_epi8(0x20));
        return static_cast<std::uint32_t>(_mm_movemask_epi8(
            _mm_cmplt_epi8(_mm_add_epi8(lower, _mm_set1_epi8(static_cast<char>(0x80 - 'a'))), _mm_set1_epi8(static_cast<char>(-128 + 26)))));
    };
    const int lead = std::countr_zero(commas);
    const std::uint32_t leadBits = firstBits(static_cast<std::size_t>(lead));
    __m128i numbers;
    if (commas == 0 || lead == 0 || ((letters(bytes.low) | letters(bytes.high) << 16) & leadBits) != leadBits
        || !commaNumbers(bytes, n, commas, numbers))
        return false;
    alignas(16) std::uint8_t places[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(places), numbers);
    // The first number apart, for it may be the row's own; the others as a set, none twice.
    NumberList list;
    const int firstPlace = lead / 2;
    list.first = places[firstPlace];
    places[firstPlace] = 0;
    for (const std::uint8_t number : places)
        list.rest |= std::uint64_t{1} << number;
    list.rest &= ~std::uint64_t{1};  // the places without a number
    list.count = static_cast<std::size_t>(countBits(commas));
    if (static_cast<std::size_t>(countBits(list.rest)) != list.count - 1)
        return false;  // a number twice: read the long way, which tells how
    fields = rowOf(list, lead == 3 && isRadWord(text.substr(0, 3)), row, rules_, mostInSystem);
    return true;
}

namespace {

// Number lines: the ticked numbers after commas. The number prefix holds no comma, and commas and
// digits read alike in UTF-8 and Windows-1252, so a line scores as its text alone.
class NumberLineScorer final : public LineScorer {
public:
    NumberLineScorer(const GameRules& game, const DrawnRow& drawn)
        : scorer_(drawn.numbers, game.game), highest_(game.highest), required_(game.required),
          mostInSystem_(std::max(game.mostInSystem, game.required))
    {
        for (int n = 1; n <= highest_; ++n)
            if (drawn.numbers.ticked[static_cast<std::size_t>(n)])
                ticked_ |= std::uint64_t{1} << n;
    }
    // Lines the layout surely does not read are read by their fields first: their hits at the
    // places are counted (by scoreBytes) only where the fields are no row either.
    LineScore score(const LineView& line, std::int64_t, std::uint64_t*) override
    {
        return marked(scorer_.assess(line.text, false), line.text);
    }
    LineScore scoreBytes(std::string_view bytes, bool, std::uint64_t*) const override
    {
        return marked(scorer_.assess(bytes), bytes);
    }
    std::optional<LineScore> scoreAlike(std::string_view bytes, std::uint64_t*) const override
    {
        return marked(scorer_.assess(bytes, false), bytes);
    }
    int maxHits() const override { return scorer_.maxHits(); }
    PlainRows plainRows() const override { return {nullptr, &scorer_}; }

    // Lead words ("A", "Rad"), then the game's count of distinct numbers in its range, leading zeros
    // allowed; or more of them, a system of every row of the game's count of them. A number before
    // the row is its own number where it equals the line's (or that plus one), and always after "Rad".
    std::optional<FieldRow> readFields(std::string_view text, std::int64_t row) const override
    {
        return fieldRow(scorer_.readFields(text, row, mostInSystem_));
    }
    // A row's numbers as its fields give them where they are one, else as its score finds them.
    std::uint64_t numbersIn(std::string_view text, std::int64_t row) const override
    {
        const NumberScorer::Fields fields = scorer_.readFields(text, row, mostInSystem_);
        return fields.count == required_ ? fields.set : scorer_.numbersIn(text);
    }

private:
    // A line whose first field is a number may hold a row's own number or be a system: it is read
    // by its fields, which tell.
    static LineScore marked(LineScore score, std::string_view text)
    {
        score.fieldsFirst = !text.empty() && text[0] >= '0' && text[0] <= '9';
        return score;
    }

    std::optional<FieldRow> fieldRow(const NumberScorer::Fields& fields) const { return numberRowOf(fields, ticked_, required_); }

    NumberScorer scorer_;
    int highest_;
    int required_;
    int mostInSystem_;
    std::uint64_t ticked_ = 0;
};

} // namespace

std::unique_ptr<LineScorer> numberLineScorer(const GameRules& game, const DrawnRow& drawn, bool)
{
    return std::make_unique<NumberLineScorer>(game, drawn);
}

} // namespace vexlo
