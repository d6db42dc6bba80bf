// The pool games' line scorer: a line scored by the signs at its places after its number prefix,
// or read by its fields as a row or a mathematical system, with the short system's reading all at
// once and its plain twin a byte at a time.

#include "grading/GameGrading.h"
#include "grading/LineScorers.h"

#include "rows/Bits.h"
#include "rows/Numbering.h"
#include "rows/Utf8.h"

#include <algorithm>
#include <array>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vexlo {

// Where the signs start and how a line is read with its number prefix stay beside the line scorer,
// which has them inlined.
std::size_t PoolScorer::firstSign(std::int64_t rowNumber, bool numbered) const
{
    // A numbered line starts with its number and ": ".
    return lead_ + (numbered ? decimalDigits(rowNumber) + 2 : 0);
}

namespace {

// Reads a line as a memo shows it, its number prefix included, with `read(text, firstSign)`.
template <typename Read>
auto readShown(const LineView& line, std::size_t firstSign, int matches, Read read)
{
    if (line.number < 0)
        return read(line.text, firstSign);
    const std::size_t hidden = decimalDigits(line.number) + 2;  // "n: ", never stored
    if (firstSign >= hidden)  // the prefix is plain ASCII, one byte per character
        return read(line.text, firstSign - hidden);
    // A line moved by edits above it can show a longer number than its row's: read it as shown.
    char prefix[24];
    std::string shown(prefix, writeNumberPrefix(prefix, line.number));
    shown.append(line.text.substr(0, 4 * (firstSign + 2 * static_cast<std::size_t>(matches))));
    return read(std::string_view(shown), firstSign);
}

} // namespace

PoolScorer::Score PoolScorer::assess(const LineView& line, std::size_t firstSign, std::uint64_t* openSigns) const
{
    return readShown(line, firstSign, matches_, [this, openSigns](std::string_view text, std::size_t first) {
        return assess(text, first, true, openSigns);
    });
}

namespace {

// A short system's fields counted: all of them, those of two and of three signs, and those that
// hold their match's correct sign, by their count of signs. Packed a byte each into one word, which
// is returned in a register: counts stored apart and read back together wait for every store.
class FieldCounts {
public:
    FieldCounts(int fields, int pairs, int threes, int hitSingle, int hitPair, int hitThree)
        : packed_(byte(fields) | byte(pairs) << 8 | byte(threes) << 16 | byte(hitSingle) << 24 | byte(hitPair) << 32
                  | byte(hitThree) << 40)
    {
    }
    int fields() const { return at(0); }
    int pairs() const { return at(1); }
    int threes() const { return at(2); }
    int hitBy(int signs) const { return at(2 + signs); }

private:
    static std::uint64_t byte(int count) { return static_cast<std::uint64_t>(count) & 0xFF; }  // at most 64
    int at(int place) const { return static_cast<int>(packed_ >> (8 * place) & 0xFF); }
    std::uint64_t packed_;
};

// A short system's fields by their first bytes (`starts`), what they hold at them: each sign's
// fields (`signsAt`, by the sign's bit) and those of two and of three signs.
struct FieldStarts {
    std::uint64_t starts;
    std::uint64_t signsAt[5];
    std::uint64_t pairs, threes;
};

#if defined(__x86_64__) && defined(__SSE2__)
// The fields put in match order by the processor's bit gathering, where it has it fast: each
// sign's fields as one bit a match, against the matches whose correct sign it is, and the hits
// put back at the fields' first bytes. `matchesWith` has the matches by their correct sign's bit.
__attribute__((target("bmi2,popcnt"))) FieldCounts countGathered(const FieldStarts& at, const std::uint64_t (&matchesWith)[5])
{
    std::uint64_t hitMatches = 0;
    for (const int sign : {1, 2, 4})
        hitMatches |= _pext_u64(at.signsAt[sign], at.starts) & matchesWith[sign];
    const std::uint64_t hit = _pdep_u64(hitMatches, at.starts);
    const auto count = [](std::uint64_t bits) { return __builtin_popcountll(bits); };
    return {count(at.starts), count(at.pairs), count(at.threes), count(hit & ~(at.pairs | at.threes)), count(hit & at.pairs),
            count(hit & at.threes)};
}
#endif

// The same one match at a time: the i-th field is the i-th match.
FieldCounts countOneByOne(const FieldStarts& at, const unsigned* correct, int matches)
{
    std::uint64_t hit = 0;
    std::uint64_t left = at.starts;
    for (int m = 0; m < matches; ++m) {
        const std::uint64_t first = left & (0 - left);
        hit |= at.signsAt[correct[m]] & first;
        left ^= first;
    }
    const auto count = [](std::uint64_t bits) { return countBits(bits); };
    return {count(at.starts), count(at.pairs), count(at.threes), count(hit & ~(at.pairs | at.threes)), count(hit & at.pairs),
            count(hit & at.threes)};
}

// Pool lines: the signs at their places, after the number prefix where the rows are numbered.
class PoolLineScorer final : public LineScorer {
public:
    PoolLineScorer(const GameRules& game, const DrawnRow& drawn, bool numbered)
        : scorer_(drawn.signs, game.game), numbered_(numbered), maxHits_(game.maxHits), matches_(game.matches),
          plainFirstSign_(scorer_.firstSign(1, false))
    {
        for (int m = 1; m <= matches_; ++m) {
            correct_[m - 1] = signBit(drawn.signs.sign(m));
            matchesWith_[correct_[m - 1]] |= std::uint64_t{1} << (m - 1);
        }
        matchesWith_[0] = 0;  // an open match has no correct sign
    }
    LineScore score(const LineView& line, std::int64_t row, std::uint64_t* openSigns) override
    {
        // A line shown under its own row's number, or unnumbered where no numbers are shown, has
        // its signs where the stored text has them; a line the edits moved is read as shown.
        if (line.number == (numbered_ ? row : -1))
            return marked(scorer_.assess(line.text, plainFirstSign_, true, openSigns), line.text);
        return marked(scorer_.assess(line, scorer_.firstSign(row, numbered_), openSigns), line.text);
    }
    LineScore scoreBytes(std::string_view bytes, bool utf8, std::uint64_t* openSigns) const override
    {
        return marked(scorer_.assess(bytes, plainFirstSign_, utf8, openSigns), bytes);
    }
    std::optional<FieldRow> readFields(std::string_view text, std::int64_t row) const override;
    std::optional<LineScore> scoreAlike(std::string_view bytes, std::uint64_t* openSigns) const override
    {
        // The readings differ only where a letter beyond ASCII stands before the last sign.
        if (!utf8::isAscii(bytes.substr(0, scorer_.reach(plainFirstSign_))))
            return std::nullopt;
        return scoreBytes(bytes, false, openSigns);
    }
    int maxHits() const override { return maxHits_; }
    PlainRows plainRows() const override { return {&scorer_, nullptr}; }

    // A line of fewer than 64 bytes that starts with "M", all fields at once: a system where its
    // first field is a system's mark ("M" and maybe the count of its rows), else, with `row`, as
    // readByFields reads it, or without nothing.
    std::optional<FieldRow> shortSystem(std::string_view text, std::optional<std::int64_t> row = std::nullopt) const;
    // Whether shortSystem puts the fields in match order by the processor's bit gathering.
    void gatherFields(bool gather) { gather_ = gather; }
    // The same a byte at a time: the reference shortSystem is tested against, never graded with.
    std::optional<FieldRow> shortSystemByBytes(std::string_view text) const;

private:
    // A system line may have its characters at the sign places by chance: it is read by its fields.
    static LineScore marked(LineScore score, std::string_view text)
    {
        score.fieldsFirst = !text.empty() && startsWithSystemMark(text);
        return score;
    }
    // "1", "X" (or "x") and "2" as the bits 1, 2 and 4; 0 for anything else.
    static unsigned signBit(char c)
    {
        switch (c) {
        case '1': return 1;
        case 'X': case 'x': return 2;
        case '2': return 4;
        default: return 0;
        }
    }
    // The signs of a field as bits, each at most once; 0 when it is no set of signs.
    static unsigned signSet(std::string_view field)
    {
        unsigned set = 0;
        for (const char c : field) {
            const unsigned bit = signBit(c);
            if (bit == 0 || (set & bit))
                return 0;
            set |= bit;
        }
        return set;
    }
    std::optional<FieldSigns> fieldSigns(std::string_view text, std::int64_t row) const override;
    // readFields on any line, field by field.
    std::optional<FieldRow> readByFields(std::string_view text, std::int64_t row) const;
    std::optional<FieldSigns> singleRow(const LineFields& fields, std::size_t from) const;
    // Whether the fields from `from` are a whole row of signs: one a field, or all in one word.
    bool wholeRowFrom(const LineFields& fields, std::size_t from) const
    {
        const std::size_t left = fields.size() - from;
        return left == static_cast<std::size_t>(matches_) || (left == 1 && fields[from].size() == static_cast<std::size_t>(matches_));
    }
    std::optional<FieldSigns> system(const LineFields& fields) const;
    // The rows of a system from how many matches one sign in one, two or three hits, and the
    // product of the signs of the matches that no sign hits.
    // Written where the caller's result stands: a row built aside and copied there costs its
    // stores' forwarding on every system line.
    static std::optional<FieldRow> systemRows(const int (&hitBy)[4], std::int64_t missing, std::int64_t rows);
    // Whether the stated count after "M" (digits, maybe none) agrees with the rows.
    static bool statedCountIs(std::string_view digits, std::int64_t rows);

    PoolScorer scorer_;
    bool numbered_;
    int maxHits_;
    int matches_;
    std::array<unsigned, CorrectRow::Matches> correct_{};  // the correct sign's bit, 0 where none
    std::uint64_t matchesWith_[5] = {};  // the matches by their correct sign's bit, one bit each
    std::size_t plainFirstSign_;
    bool gather_ = fastBitGathering();
};

std::optional<FieldRow> PoolLineScorer::readFields(std::string_view text, std::int64_t rowNumber) const
{
#if defined(__SSE2__)
    // A short line that may start with a system's mark. The readings are returned as they stand,
    // uncopied.
    if (text.size() < 64 && (text[0] == 'M' || text[0] == 'm'))
        return shortSystem(text, rowNumber);
#endif
    return readByFields(text, rowNumber);
}

std::optional<FieldRow> PoolLineScorer::readByFields(std::string_view text, std::int64_t rowNumber) const
{
    const std::optional<FieldSigns> signs = fieldSigns(text, rowNumber);
    if (!signs)
        return std::nullopt;
    if (!signs->system) {
        FieldRow row;
        for (int m = 0; m < matches_; ++m)
            row.hits += (signs->sets >> (3 * m) & 7) == correct_[static_cast<std::size_t>(m)];
        return row;
    }
    // Each match is a factor (x + misses) where one of its signs is right, else its count of signs.
    int hitBy[4] = {};  // matches that one sign hits, by the count of signs
    std::int64_t missing = 1;
    for (int m = 0; m < matches_; ++m) {
        const auto set = static_cast<unsigned>(signs->sets >> (3 * m) & 7);
        const int choices = std::popcount(set);
        if (set & correct_[static_cast<std::size_t>(m)])
            ++hitBy[choices];
        else
            missing *= choices;
    }
    return systemRows(hitBy, missing, signs->rows);
}

std::optional<FieldSigns> PoolLineScorer::fieldSigns(std::string_view text, std::int64_t rowNumber) const
{
    const LineFields fields(text);
    if (fields.tooMany() || fields.size() == 0)
        return std::nullopt;
    const std::string_view first = fields[0];
    if ((first[0] == 'M' || first[0] == 'm') && (first.size() == 1 || allDigits(first.substr(1))))
        return system(fields);
    // Lead words such as "E", "A" or "Rad" go before the signs.
    std::size_t at = 0;
    const auto word = [](std::string_view field) {
        for (const char c : field)
            if (signBit(c) == 0 && (c < '0' || c > '9'))
                return true;
        return false;
    };
    while (at < fields.size() && word(fields[at]))
        ++at;
    // The row's own number may stand before a whole row of signs, after a lead word ("Rad 7",
    // "E;7;1;X;…") or first; a 1 or 2 there, which is a sign too, only where it is the line's own
    // number (or that plus one, in files numbered from 1).
    if (at < fields.size() && allDigits(fields[at]) && wholeRowFrom(fields, at + 1)) {
        const bool sign = fields[at].size() == 1 && signBit(fields[at][0]) != 0;
        const std::int64_t value = fieldValue(fields[at], rowNumber + 1);
        if (!sign || (rowNumber >= 0 && value >= rowNumber))
            ++at;
    }
    return singleRow(fields, at);
}

// One sign per field, or every sign in one word ("1X21X21X21X21").
std::optional<FieldSigns> PoolLineScorer::singleRow(const LineFields& fields, std::size_t from) const
{
    const auto matches = static_cast<std::size_t>(matches_);
    const std::size_t left = fields.size() - from;
    const auto signAt = [&](std::size_t m) -> unsigned {
        return left == 1 ? signBit(fields[from][m]) : fields[from + m].size() == 1 ? signBit(fields[from + m][0]) : 0;
    };
    if (left != matches && !(left == 1 && fields[from].size() == matches))
        return std::nullopt;
    FieldSigns row;
    for (std::size_t m = 0; m < matches; ++m) {
        const unsigned sign = signAt(m);
        if (sign == 0)
            return std::nullopt;
        row.sets |= std::uint64_t{sign} << (3 * m);
    }
    return row;
}

// "M" or "M<rows>", then one field of one to three signs per match: every row those choices make.
// How many rows have each count of hits is the product over the matches of (hit·x + misses),
// worked out without writing the rows.
std::optional<FieldRow> PoolLineScorer::systemRows(const int (&hitBy)[4], std::int64_t missing, std::int64_t rows)
{
    std::optional<FieldRow> result(std::in_place);
    FieldRow& row = *result;
    for (int n = 1; n <= 3; ++n)
        row.hitBy[n] = hitBy[n];
    row.missing = missing;
    row.hits = hitBy[1] + hitBy[2] + hitBy[3];
    row.rows = rows;
    return result;
}

bool PoolLineScorer::statedCountIs(std::string_view digits, std::int64_t rows)
{
    if (digits.empty())
        return true;
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        if (value > rows)
            return false;
    }
    return value == rows;
}

std::optional<FieldSigns> PoolLineScorer::system(const LineFields& fields) const
{
    const auto matches = static_cast<std::size_t>(matches_);
    if (fields.size() != matches + 1)
        return std::nullopt;
    FieldSigns signs;
    signs.system = true;
    for (std::size_t m = 0; m < matches; ++m) {
        const unsigned set = signSet(fields[m + 1]);
        if (set == 0)
            return std::nullopt;
        signs.rows *= std::popcount(set);
        signs.sets |= std::uint64_t{set} << (3 * m);
    }
    if (!statedCountIs(fields[0].substr(1), signs.rows))
        return std::nullopt;
    return signs;
}

#if defined(__SSE2__)
std::optional<FieldRow> PoolLineScorer::shortSystem(std::string_view text, std::optional<std::int64_t> row) const
{
    const std::size_t n = text.size();
    const Bytes32 low = loadBytes32(text.data(), std::min<std::size_t>(n, 32));
    const Bytes32 high = n > 32 ? loadBytes32(text.data() + 32, n - 32) : Bytes32{_mm_setzero_si128(), _mm_setzero_si128()};
    const std::uint64_t inLine = (std::uint64_t{1} << n) - 1;  // n is below 64: a field ends by then
    // The places of the bytes that `matches` picks out of each 16, as one 64-bit mask.
    const auto where = [&](auto matches) {
        const auto bits = [&](__m128i v) { return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(matches(v)))); };
        return (bits(low.low) | bits(low.high) << 16 | bits(high.low) << 32 | bits(high.high) << 48) & inLine;
    };
    const auto is = [](char c) { return [wanted = _mm_set1_epi8(c)](__m128i v) { return _mm_cmpeq_epi8(v, wanted); }; };
    const std::uint64_t oneBytes = where(is('1'));
    // "X" and "x" alike: no other byte is "x" with its 0x20 bit set.
    const std::uint64_t exBytes = where([](__m128i v) { return _mm_cmpeq_epi8(_mm_or_si128(v, _mm_set1_epi8(0x20)), _mm_set1_epi8('x')); });
    const std::uint64_t twoBytes = where(is('2'));
    // Most systems part their fields by commas alone: where every byte but the mark is a sign, a
    // comma or a digit of the count, the commas are all the separators there are.
    const std::uint64_t commaBytes = where(is(','));
    const auto countDigits = static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(
        _mm_cmplt_epi8(_mm_add_epi8(low.low, _mm_set1_epi8(0x50)), _mm_set1_epi8(-118)))));  // digits plus 0x50 are -128 to -119
    const std::uint64_t others = inLine & ~(oneBytes | exBytes | twoBytes | commaBytes | countDigits | 1);
    const std::uint64_t inFields = inLine & ~(others == 0 ? commaBytes : where([](__m128i v) { return separatorBytes(v); }));
    std::uint64_t starts = inFields & ~(inFields << 1);
    // The first field is "M" and the stated count, if any (digits up to its last byte, firstEnd);
    // the matches' fields follow. A count of more than 15 digits is left to the reading by fields.
    const auto firstEnd = static_cast<std::size_t>(std::countr_zero(inFields & ~(inFields >> 1)));
    const std::uint64_t stated = ((std::uint64_t{2} << firstEnd) - 1) & ~std::uint64_t{1};
    if (firstEnd > 15 || (stated & ~countDigits) != 0)
        return row ? readByFields(text, *row) : std::nullopt;
    starts &= starts - 1;
    const std::uint64_t fields = inFields & ~(~std::uint64_t{0} >> (63 - firstEnd));
    const std::uint64_t one = oneBytes & fields;
    const std::uint64_t ex = exBytes & fields;
    const std::uint64_t two = twoBytes & fields;
    // Signs only, none twice in a field (fields are runs, so two alike one or two places apart
    // share one), and no field longer than three.
    const auto twice = [&](std::uint64_t sign) { return (sign & sign >> 1) | (sign & sign >> 2 & inFields >> 1); };
    if ((fields & ~(one | ex | two)) || twice(one) || twice(ex) || twice(two)
        || (fields & fields >> 1 & fields >> 2 & fields >> 3))
        return std::nullopt;
    // Each field's signs gathered at its first byte: a sign one or two bytes on is in the same
    // field where the bytes up to it are.
    const auto atStart = [&](std::uint64_t sign) { return starts & (sign | sign >> 1 | (sign >> 2 & fields >> 1)); };
    // The fields by their count of signs, by their first bytes.
    const std::uint64_t twoOrMore = starts & fields >> 1;
    const std::uint64_t three = twoOrMore & fields >> 2;
    const FieldStarts at{starts, {0, atStart(one), atStart(ex), 0, atStart(two)}, twoOrMore & ~three, three};
#if defined(__x86_64__)
    const FieldCounts counts = gather_ ? countGathered(at, matchesWith_) : countOneByOne(at, correct_.data(), matches_);
#else
    const FieldCounts counts = countOneByOne(at, correct_.data(), matches_);
#endif
    if (counts.fields() != matches_)
        return std::nullopt;
    // Products of twos and threes, from their counts.
    static constexpr std::int64_t PowersOf3[CorrectRow::Matches + 1] = {
        1, 3, 9, 27, 81, 243, 729, 2187, 6561, 19683, 59049, 177147, 531441, 1594323, 4782969};
    const auto product = [](int twos, int threes) { return PowersOf3[threes] << twos; };
    const std::int64_t rows = product(counts.pairs(), counts.threes());
    if (firstEnd > 8) {
        if (!statedCountIs(text.substr(1, firstEnd), rows))
            return std::nullopt;
    } else if (firstEnd > 0) {
        // Up to eight digits read at once, after as many "0"s as make eight: pairs of digits
        // as numbers, then pairs of those, then the two halves.
        std::uint64_t digits = 0;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(&digits), _mm_srli_si128(low.low, 1));
        const auto pad = static_cast<unsigned>(8 * (8 - firstEnd));
        if (pad != 0)
            digits = digits << pad | 0x3030303030303030ull >> (64 - pad);
        std::uint64_t value = digits - 0x3030303030303030ull;
        value = (value * 10 + (value >> 8)) & 0x00FF00FF00FF00FFull;
        value = (value * 100 + (value >> 16)) & 0x0000FFFF0000FFFFull;
        value = (value * 10000 + (value >> 32)) & 0xFFFFFFFFull;
        if (static_cast<std::int64_t>(value) != rows)
            return std::nullopt;
    }
    const int counted[4] = {0, counts.hitBy(1), counts.hitBy(2), counts.hitBy(3)};
    return systemRows(counted, product(counts.pairs() - counted[2], counts.threes() - counted[3]), rows);
}
#endif

std::optional<FieldRow> PoolLineScorer::shortSystemByBytes(std::string_view text) const
{
    const std::size_t n = text.size();
    // The first field is "M" and the stated count, if any; the matches' fields follow.
    std::size_t i = 1;
    while (i < n && !LineFields::separator(text[i]))
        ++i;
    const std::string_view stated = text.substr(1, i - 1);
    int hitBy[4] = {};
    std::int64_t missing = 1;
    std::int64_t rows = 1;
    int m = 0;
    for (;;) {
        while (i < n && LineFields::separator(text[i]))
            ++i;
        if (i == n)
            break;
        if (m == matches_)
            return std::nullopt;  // more fields than matches
        // Signs only, none twice (so no more than three).
        unsigned set = 0;
        int choices = 0;
        for (; i < n && !LineFields::separator(text[i]); ++i) {
            const unsigned bit = signBit(text[i]);
            if (bit == 0 || (set & bit))
                return std::nullopt;
            set |= bit;
            ++choices;
        }
        rows *= choices;
        if (set & correct_[static_cast<std::size_t>(m)])
            ++hitBy[choices];
        else
            missing *= choices;
        ++m;
    }
    if (m != matches_ || !statedCountIs(stated, rows))
        return std::nullopt;
    return systemRows(hitBy, missing, rows);
}

PoolSystemRows systemRowsOf(const FieldRow& row)
{
    return {row.hits, row.rows, {row.hitBy[0], row.hitBy[1], row.hitBy[2], row.hitBy[3]}, row.missing};
}

// A short system read by shortSystem in the order asked for, or byte by byte without one.
std::optional<PoolSystemRows> readSystem(Game game, const CorrectRow& correct, std::string_view line,
                                         [[maybe_unused]] const std::optional<FieldOrder>& order)
{
    PoolLineScorer scorer(rulesOf(game), DrawnRow{correct, {}, {}}, false);
#if defined(__SSE2__)
    std::optional<FieldRow> row;
    if (order) {
        scorer.gatherFields(*order == FieldOrder::Gathered);
        row = scorer.shortSystem(line);
    } else {
        row = scorer.shortSystemByBytes(line);
    }
#else
    const std::optional<FieldRow> row = scorer.shortSystemByBytes(line);
#endif
    if (!row)
        return std::nullopt;
    return systemRowsOf(*row);
}

} // namespace

#if defined(__SSE2__)
std::optional<PoolSystemRows> readShortPoolSystem(Game game, const CorrectRow& correct, std::string_view line, FieldOrder order)
{
    return readSystem(game, correct, line, order);
}
#endif

std::optional<PoolSystemRows> readShortPoolSystemByBytes(Game game, const CorrectRow& correct, std::string_view line)
{
    return readSystem(game, correct, line, std::nullopt);
}

std::unique_ptr<LineScorer> poolLineScorer(const GameRules& game, const DrawnRow& drawn, bool numbered)
{
    return std::make_unique<PoolLineScorer>(game, drawn, numbered);
}

} // namespace vexlo
