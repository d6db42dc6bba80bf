#include "grading/GameGrading.h"

#include "rows/Utf8.h"

#include "rows/Bits.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexlo {

NumberScorer::NumberScorer(const TickedNumbers& ticks, Game game) : rules_(rulesOf(game))
{
    const GameRules& rules = rules_;
    // Numbers above the game's highest are never searched for.
    for (int n = 1; n <= rules.highest; ++n)
        if (ticks.ticked[static_cast<std::size_t>(n)])
            tickedMask_ |= std::uint64_t{1} << n;
    for (int n = 1; n <= HighestInLine; ++n)
        if (tickedMask_ >> n & 1)
            std::memset(ticked_[tickedCount_++], n, sizeof ticked_[0]);
    // Lists for every count a row can reach, even when too many numbers were ticked.
    maxHits_ = std::max(rules.required, countBits(tickedMask_));
}

// Bit k is set when number k stands in the line: a comma, then the number without a leading zero.
// 4..9 count wherever ",k" stands (",45" holds 4), 10..35 wherever ",kk" stands (",123" holds 12),
// and 1..3 only when no digit follows, so that ",12" is not taken for 1. The number prefix holds
// no comma, so a numbered line scores as its text alone.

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

#if defined(__SSE2__)
// All fields of a line of up to 32 bytes at once: at every comma the two bytes after it are read
// as the number they spell, and whether the field ends after one or two of them.
NumberScorer::Score NumberScorer::assessShort(const char* line, std::size_t size, bool countIrregular) const
{
    const Bytes32 raw = loadBytes32(line, size);
    const __m128i limit = _mm_set1_epi8(static_cast<char>(size));
    const __m128i low = _mm_and_si128(
        raw.low, _mm_cmplt_epi8(_mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15), limit));
    const __m128i high = _mm_and_si128(
        raw.high, _mm_cmplt_epi8(_mm_setr_epi8(16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31), limit));

    const auto byteSet = [](int value) { return _mm_set1_epi8(static_cast<char>(value)); };
    if (!countIrregular) {
        const auto commaBits = [&](__m128i v) { return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, byteSet(',')))); };
        if (countBits(commaBits(low) | commaBits(high) << 16) != rules_.required)
            return {-1, false};
    }
    const __m128i highest = byteSet(std::min(rules_.highest, 127));
    struct Half {
        std::uint64_t commas, single, pair;  // fields of one digit and of two that are plain numbers in range
        __m128i numbers;                      // at a comma, the number that counts there, else 0
    };
    // bytes, and the bytes one and two places on.
    const auto half = [&](__m128i bytes, __m128i next, __m128i afterNext) {
        const __m128i comma = _mm_cmpeq_epi8(bytes, byteSet(','));
        const __m128i first = _mm_sub_epi8(next, byteSet('0'));
        const __m128i second = _mm_sub_epi8(afterNext, byteSet('0'));
        const __m128i firstLessOne = _mm_sub_epi8(first, byteSet(1));
        // A digit without a leading zero, then maybe a second digit.
        const __m128i leads = _mm_and_si128(comma, _mm_cmpeq_epi8(_mm_min_epu8(firstLessOne, byteSet(8)), firstLessOne));
        const __m128i twoDigits = _mm_and_si128(leads, _mm_cmpeq_epi8(_mm_min_epu8(second, byteSet(9)), second));
        const __m128i twice = _mm_add_epi8(first, first);
        const __m128i eightTimes = _mm_add_epi8(_mm_add_epi8(twice, twice), _mm_add_epi8(twice, twice));
        const __m128i value = _mm_add_epi8(_mm_add_epi8(eightTimes, twice), second);  // 10..99 where twoDigits
        // 1..3 count only without a digit after them; from 40 on no two digits count.
        const __m128i single = _mm_andnot_si128(_mm_andnot_si128(_mm_cmpgt_epi8(first, byteSet(3)), twoDigits), leads);
        const __m128i pair = _mm_andnot_si128(_mm_cmpgt_epi8(value, byteSet(HighestInLine)), twoDigits);
        const auto bits = [](__m128i mask) { return static_cast<std::uint64_t>(_mm_movemask_epi8(mask)); };
        return Half{bits(comma), bits(_mm_andnot_si128(_mm_cmpgt_epi8(first, highest), leads)),
                    bits(_mm_andnot_si128(_mm_cmpgt_epi8(value, highest), twoDigits)),
                    _mm_or_si128(_mm_and_si128(single, first), _mm_and_si128(pair, value))};
    };
    const Half lowHalf = half(low, _mm_or_si128(_mm_srli_si128(low, 1), _mm_slli_si128(high, 15)),
                              _mm_or_si128(_mm_srli_si128(low, 2), _mm_slli_si128(high, 14)));
    const Half highHalf = half(high, _mm_srli_si128(high, 1), _mm_srli_si128(high, 2));

    int hits = 0;
    for (int i = 0; i < tickedCount_; ++i) {
        const __m128i number = _mm_load_si128(reinterpret_cast<const __m128i*>(ticked_[i]));
        hits += _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(lowHalf.numbers, number),
                                               _mm_cmpeq_epi8(highHalf.numbers, number))) != 0;
    }
    // A field ends at the next comma or at the end of the line.
    const std::uint64_t commas = lowHalf.commas | highHalf.commas << 16;
    const std::uint64_t ends = commas | std::uint64_t{1} << size;
    const std::uint64_t plain = ((lowHalf.single | highHalf.single << 16) & ends >> 2)
                              | ((lowHalf.pair | highHalf.pair << 16) & ends >> 3);
    return {hits, countBits(commas) == rules_.required && (commas & ~plain) == 0};
}
#endif

std::uint64_t NumberScorer::numbersIn(std::string_view line) const
{
    std::uint64_t numbers = 0;
    assessByFields(line, &numbers);
    return numbers & ((std::uint64_t{2} << rules_.highest) - 2);
}

NumberScorer::Score NumberScorer::assessByFields(std::string_view line, std::uint64_t* numbers) const
{
    const std::size_t n = line.size();
    const char* const p = line.data();
    const auto at = [&](std::size_t i) -> unsigned { return i < n ? static_cast<unsigned char>(p[i]) : 0u; };

    // Each field after a comma is looked at once, when the next comma or the end shows where it
    // ends. Numbers count wherever a comma and their digits stand (",45" holds 4, ",123" holds 12;
    // 1 to 3 only without a digit after them); a regular row is a first field, then the game's
    // count of plain numbers within its range.
    std::uint64_t present = 0;
    int fields = 0;
    bool regular = true;
    const auto highest = static_cast<unsigned>(rules_.highest);
    std::size_t start = 0;  // where the field after the last comma begins; 0 before the first comma
    const auto field = [&](std::size_t end) {
        const unsigned first = at(start) - unsigned('0');
        const unsigned second = at(start + 1) - unsigned('0');
        const bool leads = first >= 1 && first <= 9;  // a digit, and no leading zero
        const bool twoDigits = second <= 9;
        const unsigned two = first * 10 + second;
        present |= std::uint64_t(leads && (first >= 4 || !twoDigits)) << (first & 63);
        present |= std::uint64_t(leads && twoDigits && two <= HighestInLine) << (two & 63);
        const std::size_t length = end - start;
        regular &= leads && ((length == 1 && first <= highest) || (length == 2 && twoDigits && two <= highest));
        ++fields;
    };
    for (std::size_t base = 0; base < n; base += 32) {
        const std::size_t left = n - base;
#if defined(__SSE2__)
        // The commas of up to 32 bytes at a time.
        const Bytes32 bytes = loadBytes32(p + base, std::min<std::size_t>(left, 32));
        const __m128i comma = _mm_set1_epi8(',');
        unsigned commas = (static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes.low, comma)))
                           | static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes.high, comma))) << 16)
                        & firstBits(left);
#else
        unsigned commas = 0;
        for (std::size_t i = 0; i < std::min<std::size_t>(left, 32); ++i)
            commas |= unsigned(p[base + i] == ',') << i;
#endif
        while (commas) {
            const std::size_t comma = base + static_cast<std::size_t>(std::countr_zero(commas));
            commas &= commas - 1;
            if (start > 0)
                field(comma);
            start = comma + 1;
        }
    }
    if (start > 0)
        field(n);
    if (numbers)
        *numbers = present;
    return {countBits(present & tickedMask_), regular && fields == rules_.required};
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
NumberScorer::Fields rowOf(const NumberList& numbers, bool rad, std::int64_t row, const GameRules& rules, int mostInSystem)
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

    // A row, or a system of every row of the game's count of its numbers.
    std::optional<FieldRow> fieldRow(const NumberScorer::Fields& fields) const
    {
        if (fields.count == 0)
            return std::nullopt;
        FieldRow read;
        const int drawn = countBits(fields.set & ticked_);
        if (fields.count == required_) {
            read.hits = drawn;
            return read;
        }
        read.hits = std::min(drawn, required_);
        read.rows = choose(fields.count, required_);
        read.numbers = fields.count;
        read.hitBy[1] = drawn;
        read.numberSet = fields.set;
        return read;
    }

    NumberScorer scorer_;
    int highest_;
    int required_;
    int mostInSystem_;
    std::uint64_t ticked_ = 0;
};

std::optional<Refusal> numberRefusal(const GameRules& game, const DrawnRow& drawn, bool)
{
    if (auto message = countCheckMessage(game.game, drawn.numbers))
        return Refusal{std::move(*message), CountCheckCaption};
    return std::nullopt;
}

std::variant<DrawnRow, std::string> parseDrawnNumbers(const GameRules& game, std::string_view text)
{
    const int highest = game.highest;
    const std::string range = "från 1 till " + std::to_string(highest);
    DrawnRow drawn;
    TickedNumbers& ticks = drawn.numbers;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string_view item = trimmed(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (item.empty())
            return "De dragna numren \"" + std::string(text)
                 + "\" har ett tomt nummer. Skriv numren med komma emellan, t.ex. 1,5,12,20,27,30,33.";
        // Leading zeros are skipped; anything longer than two digits is out of range anyway.
        int value = 0;
        bool tooLarge = false;
        for (const char c : item) {
            if (c < '0' || c > '9')
                return std::string("\"").append(item) + "\" är inget nummer. Numren för " + std::string(game.name)
                     + " är hela tal " + range + ".";
            if (!tooLarge) {
                value = value * 10 + (c - '0');
                tooLarge = value > highest;
            }
        }
        if (tooLarge || value < 1)
            return "Numret " + std::string(item) + " finns inte i " + std::string(game.name) + ". Numren går " + range + ".";
        if (ticks.ticked[static_cast<std::size_t>(value)])
            return "Numret " + std::to_string(value) + " står två gånger bland de dragna numren.";
        ticks.ticked[static_cast<std::size_t>(value)] = true;
        ++ticks.count;
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return drawn;
}

// The lists with a rule line between each two, none after the last.
std::vector<ReportLine> numberLayout(const GameRules& game, int maxHits)
{
    const int lastList = std::max(game.maxHits, maxHits);
    std::vector<ReportLine> layout;
    for (int k = 0; k <= lastList; ++k) {
        if (k > 0)
            layout.push_back({-1, RuleLine});
        layout.push_back({k, {}});
    }
    return layout;
}

std::string numberUsage()
{
    std::string counts;
    for (const GameRules& game : Games) {
        if (game.kind != GameKind::Numbers)
            continue;
        counts += (counts.empty() ? "" : ",\n         ") + std::string(game.name) + " " + std::to_string(game.required)
                + " nummer av 1-" + std::to_string(game.highest);
    }
    return gameNames(" och ", GameKind::Numbers) + ": de dragna numren med komma emellan,\n"
           "         t.ex. 1,5,12,20,27,30,33 (" + counts + ")\n";
}

} // namespace

extern const KindGrading NumberKind{
    [](const GameRules& game, const DrawnRow& drawn, bool) -> std::unique_ptr<LineScorer> {
        return std::make_unique<NumberLineScorer>(game, drawn);
    },
    numberRefusal, parseDrawnNumbers, numberLayout, numberUsage};

} // namespace vexlo
