#pragma once
// Inside the grading layer: what each kind of game does differently, in one table indexed by the
// kind. Nothing outside grading/ includes this.

#include "grading/Grading.h"
#include "grading/Scorers.h"

#include <array>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexlo {

// A line read by its fields: the row it is, or the rows of the system it stands for.
struct FieldRow {
    int hits = 0;           // the most hits of any row it stands for
    // A number system: its count of numbers, and of the drawn numbers among them (in hitBy[1]);
    // 0 on a single row and on the pool games' systems.
    int numbers = 0;
    std::int64_t rows = 1;  // the single rows it stands for
    // A system's rows by their hits: missing · x^hitBy[1] · (x + 1)^hitBy[2] · (x + 2)^hitBy[3],
    // where hitBy[n] counts the matches of n signs of which one is right, and missing is the
    // product of the signs of the other matches.
    int hitBy[4] = {};
    std::int64_t missing = 1;

    std::uint64_t numberSet = 0;  // a number system's numbers (bit n: number n)
    // A system of numbers and euro numbers: its count of euro numbers, and of the drawn ones among
    // them in hitBy[2]; 0 elsewhere.
    int euros = 0;

    // Adds the rows to counts, by their hits; counts has room for every hit count.
    void addRows(std::int64_t* counts) const;
    // The same for a pool system or a number system of rows of `required` numbers; counts has
    // room for MostHits + 1 entries.
    static constexpr int MostHits = 64;
    void addSystemRows(std::int64_t* counts, int required) const;
};

// Pascal's triangle up to the most numbers a line can hold: every entry fits 64 bits.
struct BinomialTable {
    static constexpr int Most = 64;
    std::int64_t at[Most + 1][Most + 1]{};
    constexpr BinomialTable()
    {
        for (int n = 0; n <= Most; ++n) {
            at[n][0] = 1;
            for (int k = 1; k <= n; ++k)
                at[n][k] = at[n - 1][k - 1] + (k < n ? at[n - 1][k] : 0);
        }
    }
};
inline constexpr BinomialTable Binomials;

// n over k, 0 where k is out of 0..n.
inline std::int64_t choose(int n, int k)
{
    if (k < 0 || n < 0 || k > n || n > BinomialTable::Most)
        return 0;
    return Binomials.at[n][k];
}

// A number line's fields as the row they read, against the ticked numbers `ticked`: a row, or a
// system of every row of the game's count of its numbers. Nothing where the fields are no row.
inline std::optional<FieldRow> numberRowOf(const NumberScorer::Fields& fields, std::uint64_t ticked, int required)
{
    if (fields.count == 0)
        return std::nullopt;
    FieldRow read;
    const int drawn = countBits(fields.set & ticked);
    if (fields.count == required) {
        read.hits = drawn;
        return read;
    }
    read.hits = std::min(drawn, required);
    read.rows = choose(fields.count, required);
    read.numbers = fields.count;
    read.hitBy[1] = drawn;
    read.numberSet = fields.set;
    return read;
}

// The signs of a pool line read by its fields, three bits a match from match 1's (1 for "1", 2 for
// "X", 4 for "2"): one sign a match on a single row, one to three on a system's.
struct FieldSigns {
    std::uint64_t sets = 0;
    bool system = false;
    std::int64_t rows = 1;
};

// The fields of a line read by its fields: after a number prefix "n: ", the words between commas,
// semicolons, hyphens, quotes, blanks and tabs. A line of more than MaxFields fields is no row of
// any game.
class LineFields {
public:
    static constexpr std::size_t MaxFields = 48;
    explicit LineFields(std::string_view line);
    bool tooMany() const { return tooMany_; }
    std::size_t size() const { return count_; }
    std::string_view operator[](std::size_t i) const { return {line_ + start_[i], length_[i]}; }
    static bool separator(char c) { return Separators[static_cast<unsigned char>(c)]; }
    static constexpr std::array<bool, 256> Separators = [] {
        std::array<bool, 256> table{};
        for (const char c : {',', ';', ' ', '\t', '-', '"'})
            table[static_cast<unsigned char>(c)] = true;
        return table;
    }();

private:
    const char* line_;
    // Left as they are until a field is found: a line is read by its fields often.
    std::array<std::uint32_t, MaxFields> start_;
    std::array<std::uint32_t, MaxFields> length_;
    std::size_t count_ = 0;
    bool tooMany_ = false;
};

#if defined(__SSE2__)
// The separators LineFields knows, sixteen bytes at a time: 0xFF where one stands.
inline __m128i separatorBytes(__m128i v)
{
    const auto is = [v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    return _mm_or_si128(_mm_or_si128(_mm_or_si128(is(','), is(';')), _mm_or_si128(is(' '), is('\t'))),
                        _mm_or_si128(is('-'), is('"')));
}
#endif

bool allDigits(std::string_view field);
// A field's digits as a number, or -1 beyond `most` (or no digits).
std::int64_t fieldValue(std::string_view digits, std::int64_t most);
// Whether a field is the word "Rad" in any case.
bool isRadWord(std::string_view field);
// Where a line's text starts after a number prefix "n: " (or "n:") as a numbered memo writes it;
// 0 without one.
std::size_t afterNumberPrefix(std::string_view line);
// Whether a line starts with the mark of a mathematical system, "M" or "m", after any number prefix.
bool startsWithSystemMark(std::string_view line);
// Whether a line's first field is a system's mark: "M" and maybe a row count, as "M" or "M96".
bool startsWithSystemField(std::string_view line);

// Scores the lines of one game against one drawn row.
class LineScorer {
public:
    virtual ~LineScorer() = default;
    // A line as the window holds it: UTF-8, maybe with its number drawn in front of it. Rows come
    // in ascending order. The hits of a line the layout reads as no row may be left uncounted (-1),
    // to be counted with scoreBytes where its fields are no row either. With openSigns, the pool games give the signs at the places of the
    // matches without a correct sign too (as in FieldSigns, 0 for no sign).
    virtual LineScore score(const LineView& line, std::int64_t row, std::uint64_t* openSigns = nullptr) = 0;
    // A line of a file as its bytes, read as UTF-8 or as Windows-1252.
    virtual LineScore scoreBytes(std::string_view bytes, bool utf8, std::uint64_t* openSigns = nullptr) const = 0;
    // Where both readings of these bytes score alike for certain, their score; else nothing. (One
    // call for the line, as most lines are.)
    virtual std::optional<LineScore> scoreAlike(std::string_view bytes, std::uint64_t* openSigns = nullptr) const = 0;
    // A line that the layout does not read as one row (or that is marked as a system), read by its
    // fields; nothing when they are no row of the game either. Letters beyond ASCII are never signs,
    // numbers or separators, so both readings of a file read a line alike.
    // `row` is the number the line gets: a number before the row that equals it (or it plus one) is
    // the row's own number.
    virtual std::optional<FieldRow> readFields(std::string_view text, std::int64_t row) const = 0;
    // The report has a list for every count 0..maxHits.
    virtual int maxHits() const = 0;
    // On the pool games, the signs of a line that readFields reads.
    virtual std::optional<FieldSigns> fieldSigns(std::string_view, std::int64_t) const { return std::nullopt; }
    // The numbers a line holds (bit n: number n), on the number games; 0 elsewhere.
    virtual std::uint64_t numbersIn(std::string_view, std::int64_t) const { return 0; }
    // Where the kind counts a system's rows line by line: adds the rows of a system that readFields
    // read to counts, by their levels, and says so. False where the grader adds the systems up by
    // their shape (FieldRow::addSystemRows).
    virtual bool addSystemRows(const FieldRow&, std::int64_t*) const { return false; }
    // Where the kind scores a plain row at once, the scorer that does (see plainRowHits): the
    // grader asks it first, and the line scorer only where it says the line is no plain row.
    struct PlainRows {
        const PoolScorer* pool = nullptr;
        const NumberScorer* numbers = nullptr;
    };
    virtual PlainRows plainRows() const { return {}; }
};

// The report's lines in order: a hit list by its count, or a fixed line.
struct ReportLine {
    int list;               // the hit count whose list this line is, or -1
    std::string_view text;  // the fixed line when list is -1
};

struct KindGrading {
    std::unique_ptr<LineScorer> (*scorer)(const GameRules& game, const DrawnRow& drawn, bool numbered);
    std::optional<Refusal> (*refusal)(const GameRules& game, const DrawnRow& drawn, bool incompleteAllowed);
    std::variant<DrawnRow, std::string> (*parse)(const GameRules& game, std::string_view text);
    std::vector<ReportLine> (*layout)(const GameRules& game, int maxHits);
    std::string (*usage)();  // lines of the help, each indented past "  RÄTT   "
};

const KindGrading& gradingOf(const GameRules& game);

} // namespace vexlo
