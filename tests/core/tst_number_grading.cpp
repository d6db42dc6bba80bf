#include "grading/Grading.h"
#include "grading/Scorers.h"
#include "GradingSupport.h"
#include "PageEdgeLines.h"
#include "core/Printing.h"
#include "NumberedLines.h"
#include "rows/RowFile.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace vexlo;

namespace {

TickedNumbers ticked(const std::vector<int>& numbers)
{
    TickedNumbers ticks;
    for (int n : numbers) {
        ticks.ticked[size_t(n)] = true;
        ++ticks.count;
    }
    return ticks;
}

// As the window holds a number game's file: read, split, every line numbered from 0.
std::vector<std::string> numberedFixture(const char* name)
{
    const OpenedRows read = readRowText(std::string(VEXLO_FIXTURES).append("/").append(name));
    REQUIRE_MESSAGE(read.ok, read.error);
    return numberLines(splitLines(read.rows.text()), 0);
}

// A line as a failed check shows it: bytes outside printable ASCII as \xNN.
std::string shown(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c >= ' ' && c <= '~') {
            out.push_back(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", unsigned(static_cast<unsigned char>(c)));
            out.append(escaped);
        }
    }
    return out;
}

// The hit count of the one graded row, found from the list that holds "1,".
int hitsOfRow(const Grades& hits)
{
    int found = -1;
    for (size_t k = 0; k < std::size_t(hits.maxHits) + 1; ++k) {
        if (hitList(hits, int(k)) == hitLabel(int(k)) + "1,") {
            if (found != -1)
                return -2;
            found = int(k);
        } else if (hitList(hits, int(k)) != hitLabel(int(k))) {
            return -3;
        }
    }
    return found;
}

// The hit count of the list that names this row, or -1.
int listedAt(const Grades& grades, std::int64_t row)
{
    const std::int64_t index = row - grades.firstRow;
    if (index < 0 || index >= std::int64_t(grades.hits.size()) || grades.hits[std::size_t(index)] == Grades::NoRow)
        return -1;
    return grades.hits[std::size_t(index)];
}

// The numbers of a line, written plainly: the digits between any other characters.
struct LineFieldsForTest {
    explicit LineFieldsForTest(std::string_view line)
    {
        int value = -1;
        // One blank past the end closes the last number.
        for (std::size_t i = 0; i <= line.size(); ++i) {
            const char c = i < line.size() ? line[i] : ' ';
            if (c >= '0' && c <= '9') {
                value = (value < 0 ? 0 : value * 10) + (c - '0');
            } else if (value >= 0) {
                numbers.push_back(value);
                value = -1;
            }
        }
        // "Rad 10" names the row; it is no number of the system.
        if (line.starts_with("Rad"))
            numbers.erase(numbers.begin());
    }
    std::vector<int> numbers;
};

// "A,35,34,...,1", or with another first field: a line of every Lotto number, the highest first.
std::string allLottoNumbers(std::string line, char separator)
{
    for (int n = 35; n >= 1; --n)
        line.append(1, separator).append(std::to_string(n));
    return line;
}

const std::string Rule = "-------------------------------------------------------";
const std::vector<int> LottoExample{1, 5, 12, 20, 27, 30, 33};

// A system line and the drawn numbers it is graded against, with its rows by hits from 0 up.
struct SystemCase {
    std::string_view name;
    Game game;
    std::vector<int> drawn;
    std::string line;
    std::vector<std::int64_t> counts;  // rows by hits, from 0 up
};

// A system of n numbers holding h of the drawn ones has C(h, k) · C(n − h, 7 − k) rows with k
// right (Måltips: 8 − k); the counts here are worked out by hand. The line stands on row 10.
std::vector<SystemCase> numberSystems()
{
    const std::vector<int> lotto{3, 8, 14, 19, 22, 27, 33};
    return {
        {"lotto 8, all seven drawn", Game::Lotto, lotto, "3 8 14 19 22 27 33 35", {0, 0, 0, 0, 0, 0, 7, 1}},
        {"maltips 9, all eight drawn", Game::Maltips, {2, 6, 9, 13, 17, 21, 25, 30}, "2 6 9 13 17 21 25 30 1",
         {0, 0, 0, 0, 0, 0, 0, 8, 1}},
        // h = 5 of n = 9: 5 right C(5,5)·C(4,2) = 6, 4 right C(5,4)·C(4,3) = 20, 3 right C(5,3)·C(4,4) = 10.
        {"lotto 9, five drawn", Game::Lotto, LottoExample, "A,27,20,12,5,1,2,3,4,6", {0, 0, 0, 10, 20, 6, 0, 0}},
        // h = 7 of n = 10: 1, C(7,6)·3 = 21, C(7,5)·3 = 63, C(7,4)·1 = 35.
        {"lotto 10, all drawn", Game::Lotto, lotto, "35;34;33;27;22;19;14;8;3;1", {0, 0, 0, 0, 35, 63, 21, 1}},
        // h = 0 of n = 8: every row 0 right.
        {"lotto 8, none drawn", Game::Lotto, lotto, "1-2-4-5-6-7-9-10", {8, 0, 0, 0, 0, 0, 0, 0}},
        {"lotto 35, every number", Game::Lotto, lotto, allLottoNumbers("Rad 10", ','),
         {1184040, 2637180, 2063880, 716625, 114660, 7938, 196, 1}},
    };
}

} // namespace

// A row is a first field, then the game's count of plain numbers in its range after commas.
// How a line is read: as the operators' layout has it, by its fields, as a system of more
// numbers than a row has, as neither (graded by the comma patterns and named in the notice), or
// as no row at all (nothing but blanks). The line is row 1; ticked: 1, 5, 12, 20, 27, 30, 33.
TEST_CASE("reading")
{
    struct Case {
        std::string_view name;
        Game game;
        std::string line;
        std::string reading;
        int hits;
        std::int64_t rows;
    };
    const Game lotto = Game::Lotto;
    const Case cases[] = {
        {"operator's format", lotto, "A,1,5,9,12,20,30,35", "layout", 5, 1},
        {"any first field", lotto, "Rad 7: Å,1,5,9,12,20,30,35", "layout", 5, 1},
        {"maltips", Game::Maltips, "A,1,5,9,12,20,26,29,30", "layout", 5, 1},
        {"spaces after commas", lotto, "A, 1, 5, 9, 12, 20, 30, 35", "fields", 5, 1},
        {"semicolons", lotto, "A;1;5;9;12;20;30;35", "fields", 5, 1},
        {"hyphens", lotto, "1-5-9-12-20-30-35", "fields", 5, 1},
        {"quoted fields", lotto, "\"1\",\"5\",\"9\",\"12\",\"20\",\"30\",\"35\"", "fields", 5, 1},
        {"tabs", lotto, "1\t5\t9\t12\t20\t30\t35", "fields", 5, 1},
        {"leading zero", lotto, "A,01,5,9,12,20,30,35", "fields", 5, 1},
        {"no lead field", lotto, "1,5,9,12,20,30,35", "fields", 5, 1},
        {"blanks only", lotto, "1 5 9 12 20 30 35", "fields", 5, 1},
        {"the row's own number first", lotto, "1,5,9,12,20,27,30,33", "layout", 6, 1},
        {"the row's own number first, blanks", lotto, "1 5 9 12 20 27 30 33", "fields", 6, 1},
        {"the row's own number plus one", lotto, "2,5,9,12,20,27,30,33", "layout", 6, 1},
        {"a prefix is the row's number", lotto, "9:3,5,9,12,20,27,30,33", "system", 6, 8},
        {"the row's own number after a lead", lotto, "A,1,5,9,12,20,30,33,35", "fields", 5, 1},
        {"another number first: a system", lotto, "7,1,5,12,20,27,30,33", "system", 7, 8},
        {"another number after a lead: a system", lotto, "A,7,1,5,12,20,27,30,33", "system", 7, 8},
        {"after Rad the number is the row's", lotto, "Rad 7, 1, 5, 12, 20, 27, 30, 33", "fields", 7, 1},
        {"after Rad, semicolons", lotto, "Rad;7;1;5;12;20;27;30;33", "fields", 7, 1},
        {"system of nine", lotto, "3 5 9 12 20 27 30 33 35", "system", 6, 36},
        {"system of all 35", lotto, allLottoNumbers("A", ','), "system", 7, 6724520},
        {"maltips system", Game::Maltips, "3 6 9 13 17 21 25 30 1", "system", 2, 9},
        {"trailing comma", lotto, "A,1,5,9,12,20,30,35,", "fields", 5, 1},
        {"six numbers", lotto, "A,1,5,9,12,20,30", "none", 5, 1},
        {"a number twice", lotto, "1 5 5 12 20 30 35", "none", 0, 1},
        {"above the range", lotto, "A,1,5,9,12,20,30,36", "none", 5, 1},
        {"maltips above its range", Game::Maltips, "A,1,5,9,12,20,26,29,31", "none", 4, 1},
        {"a stray word", lotto, "1 5 9 x 12 20 30 35", "none", 0, 1},
        {"no comma", lotto, "Lotto", "none", 0, 1},
        {"empty", lotto, "", "blank", -1, 0},
        {"blanks and tabs", lotto, " \t  ", "blank", -1, 0},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const std::vector<std::string> lines{"Lotto", c.line};
        const Grades grades = gradeNumberRows(lines, ticked(LottoExample), c.game);
        CHECK(grades.firstRow == 1);
        CHECK(int(grades.hits.at(0)) == (c.hits < 0 ? int(Grades::NoRow) : c.hits));
        CHECK(grades.irregular.first == (c.reading == "none" ? std::vector<std::int64_t>{1} : std::vector<std::int64_t>{}));
        CHECK(grades.byFields.first == (c.reading == "fields" ? std::vector<std::int64_t>{1} : std::vector<std::int64_t>{}));
        CHECK(grades.systems.count == (c.reading == "system" ? 1 : 0));
        CHECK(grades.rows() == c.rows);
    }
}

TEST_CASE("hits per row")
{
    struct Case {
        std::string_view name;
        Game game;
        std::vector<int> numbers;
        std::string line;
        int hits;
    };
    const Game lotto = Game::Lotto;
    const Game maltips = Game::Maltips;
    const std::vector<int> low{1, 2, 3, 4, 5, 6, 7};
    const Case cases[] = {
        {"the example row", lotto, LottoExample, "3: A,1,5,9,12,20,30,35", 5},
        {"all seven", lotto, LottoExample, "1: A,1,5,12,20,27,30,33", 7},
        {"3 last in the line", lotto, low, "1: A,3", 1},
        {"1 last in the line", lotto, low, "1: A,20,1", 1},
        {"2 before a letter", lotto, low, "1: A,2x", 1},
        {"7 last in the line", lotto, low, "1: A,10,7", 1},
        {"1, 2, 3 in the middle", lotto, low, "1: A,1,2,3,20", 3},
        {"12 is not 1 or 2", lotto, low, "1: A,12,21,13,31", 0},
        {"leading zero", lotto, low, "1: A,07,01", 0},
        {"space after the comma", lotto, low, "1: A, 7, 1", 0},
        {"repeat counts once", lotto, low, "1: A,5,5,5", 1},
        {"4 inside 45", lotto, low, "1: A,45", 1},
        {"12 inside 123", lotto, {12, 1, 2, 3, 4, 5, 6}, "1: A,123", 1},
        {"35 inside 350", lotto, {35, 3, 1, 2, 4, 5, 6}, "1: A,350", 1},
        {"36 is neither 3 nor 36", lotto, low, "1: A,36", 0},
        {"prefix and first field are no numbers", lotto, low, "5: 7", 0},
        {"first field before the comma", lotto, {12, 1, 2, 3, 4, 5, 6}, "12: 6A,1", 1},
        {"comma at the end", lotto, low, "1: A,", 0},
        {"empty line: no row", lotto, low, "", -1},
        {"no cut after 59 characters", lotto, {35, 1, 2, 3, 4, 5, 6}, std::string("1: ").append(100, 'A').append(",35"), 1},
        {"letters do not disturb", lotto, low, "1: Måltips,å,1,ö,2", 2},
        {"Lotto 31 to 35", lotto, {31, 32, 33, 34, 35, 1, 2}, "1: A,31,32,33,34,35", 5},
        {"Måltips all eight", maltips, {1, 2, 3, 4, 5, 6, 7, 8}, "1: A,1,2,3,4,5,6,7,8", 8},
        {"Måltips never searches 31 to 35", maltips, {1, 2, 3, 4, 5, 6, 7, 8, 31, 32, 33, 34, 35},
         "1: A,30,31,32,33,34,35", 0},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const std::vector<std::string> lines{"0: header,1,2,3,4,5", c.line};
        CHECK(hitsOfRow(gradeNumberRows(lines, ticked(c.numbers), c.game)) == c.hits);
    }
}

TEST_CASE("the Lotto fixture's report")
{
    // Rows: the example (5 hits), all seven, an empty line (no row), none ticked, and "07" and
    // " 5", read by the fields.
    const auto lines = numberedFixture("numbers_lotto.txt");
    const auto report = reportLines(gradeNumberRows(lines, ticked(LottoExample), Game::Lotto), Game::Lotto);
    const std::vector<std::string> expected{"Noll ratt pa rader: 4,", Rule, "Ett ratt pa rader: 5,", Rule,
                                            "Tva ratt pa rader: ", Rule, "Tre ratt pa rader: ", Rule,
                                            "Fyra ratt pa rader: ", Rule, "Fem ratt pa rader: 1,", Rule,
                                            "Sex ratt pa rader: ", Rule, "Sju ratt pa rader: 2,"};
    CHECK(report == expected);
}

TEST_CASE("the Måltips fixture's report")
{
    // Ticks on 31 to 35 are left from Lotto; rows: all eight, seven and 31, only 10..35.
    const auto lines = numberedFixture("numbers_maltips.txt");
    const TickedNumbers ticks = ticked({1, 2, 3, 4, 5, 6, 7, 8, 31, 32, 33, 34, 35});
    const auto report = reportLines(gradeNumberRows(lines, ticks, Game::Maltips), Game::Maltips);
    const std::vector<std::string> expected{"Noll ratt pa rader: 3,", Rule, "Ett ratt pa rader: ", Rule,
                                            "Tva ratt pa rader: ", Rule, "Tre ratt pa rader: ", Rule,
                                            "Fyra ratt pa rader: ", Rule, "Fem ratt pa rader: ", Rule,
                                            "Sex ratt pa rader: ", Rule, "Sju ratt pa rader: 2,", Rule,
                                            "Atta ratt pa rader: 1,"};
    CHECK(report == expected);
}

TEST_CASE("no rows gives the labels only")
{
    struct Case {
        std::string_view name;
        Game game;
        int lines;
        int lineCount;
    };
    const Case cases[] = {
        {"Lotto empty", Game::Lotto, 0, 15},
        {"Lotto header only", Game::Lotto, 1, 15},
        {"Måltips empty", Game::Maltips, 0, 17},
        {"Måltips header only", Game::Maltips, 1, 17},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const std::vector<std::string> rows(size_t(c.lines), "Lotto");
        const TickedNumbers ticks = c.game == Game::Lotto ? ticked({1, 2, 3, 4, 5, 6, 7}) : ticked({1, 2, 3, 4, 5, 6, 7, 8});
        const auto report = reportLines(gradeNumberRows(rows, ticks, c.game), c.game);
        REQUIRE(int(report.size()) == c.lineCount);
        for (int i = 0; i < c.lineCount; ++i) {
            CAPTURE(i);
            if (i % 2)
                CHECK(report[size_t(i)] == Rule);
            else
                CHECK(report[size_t(i)] == hitLabel(i / 2));
        }
    }
}

TEST_CASE("entries in row order")
{
    // Rows 2, 15 and 40 hold 5; every other row holds none; blank lines are no rows.
    std::vector<std::string> lines(45, "A,2");
    for (size_t i : {2, 15, 40})
        lines[i] = std::to_string(i).append(": A,5");
    for (size_t i : {3, 41, 42, 43, 44})
        lines[i] = i == 3 ? "3: " : "";
    const Grades hits = gradeNumberRows(lines, ticked(LottoExample), Game::Lotto);
    CHECK(hitList(hits, 1) == "Ett ratt pa rader: 2,15,40,");
    CHECK(hits.rowCounts()[1] == 3);
    CHECK(hits.rowCounts()[0] == 36);
    CHECK(hits.rows() == 39);
}

// Row numbers of every length, where a number gains a digit, and past eight digits.
TEST_CASE("row numbers of every length")
{
    for (const std::int64_t firstRow : {0LL, 1LL, 8LL, 98LL, 9998LL, 99998LL, 9999998LL, 99999998LL, 123456789LL,
                                        999999999998LL}) {
        CAPTURE(firstRow);
        Grades grades;
        grades.hits = {1, 0, 1, 1};
        grades.firstRow = firstRow;
        grades.maxHits = 7;
        const std::string expected = std::string("Ett ratt pa rader: ")
                                         .append(std::to_string(firstRow))
                                         .append(",")
                                         .append(std::to_string(firstRow + 2))
                                         .append(",")
                                         .append(std::to_string(firstRow + 3))
                                         .append(",");
        CHECK(hitList(grades, 1) == expected);
        const RowText report = reportText(grades, rulesOf(Game::Lotto));
        CHECK(std::string(report.lineText(2)) == expected);
    }
}

// The hit lists are written by a fast path that carries each number's count of digits from one
// entry to the next and writes up to eight digits at once; the plain report writes every entry by
// std::to_string. On random grades of every game the two must agree byte for byte: row numbers
// that cross a power of ten anywhere up to the largest an int64 holds, lists long enough to fill
// the writer's buffer many times over, every hit count, bytes above every list, lines that are no
// row, and grades of real lines with systems among them.
TEST_CASE("the report's lists as the plain report writes them")
{
    constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();
    std::mt19937_64 random(20261216);
    const auto below = [&](std::uint64_t n) { return n == 0 ? 0 : random() % n; };

    // Where two texts first differ, with a little of each around it.
    const auto difference = [](const std::string& a, const std::string& b) {
        std::size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at])
            ++at;
        const std::size_t from = at < 40 ? 0 : at - 40;
        return std::string("byte ")
            .append(std::to_string(at))
            .append(": \"")
            .append(shown(std::string_view(a).substr(std::min(from, a.size()), 80)))
            .append("\" against \"")
            .append(shown(std::string_view(b).substr(std::min(from, b.size()), 80)))
            .append("\"");
    };

    // Lines of a number game: single rows, systems of more numbers, rows of too few numbers, blank lines.
    const auto gameLines = [&](const GameRules& rules, std::size_t count) {
        std::vector<std::string> lines{std::string(rules.headerExample)};
        for (std::size_t i = 0; i < count; ++i) {
            const auto kind = below(10);
            if (kind == 0) {
                lines.emplace_back(below(2) ? "" : " \t");
                continue;
            }
            const int numbers = kind < 6 ? rules.required : kind < 9 ? rules.required + 1 + int(below(4)) : rules.required - 1;
            std::vector<int> all(std::size_t(rules.highest));
            for (std::size_t n = 0; n < all.size(); ++n)
                all[n] = int(n) + 1;
            std::shuffle(all.begin(), all.end(), random);
            std::string line = "A";
            for (int n = 0; n < numbers; ++n)
                line.append(",").append(std::to_string(all[std::size_t(n)]));
            lines.push_back(line);
        }
        return lines;
    };

    int graded = 0;
    int systems = 0;
    int noRows = 0;
    std::int64_t longest = 0;
    int large = 0;
    bool alike = true;
    for (int round = 0; round < 600; ++round) {
        const GameRules& rules = Games[below(Games.size())];
        // Now and then a report of megabytes, which is written in two parts at once.
        const auto size = below(100) == 0 ? 600000 + below(600000)
                        : below(20) == 0  ? 20000 + below(40000)
                        : below(4) == 0   ? 300 + below(5000)
                                          : below(300);

        Grades grades;
        grades.maxHits = rules.maxHits;
        if (!rules.pool() && below(3) == 0) {
            // Graded lines: the drawn numbers 1..required, some lines systems.
            std::vector<int> drawn;
            for (int n = 1; n <= rules.required; ++n)
                drawn.push_back(n);
            grades = gradeNumberRows(gameLines(rules, std::min<std::uint64_t>(size, 3000)), ticked(drawn), rules.game);
            ++graded;
            systems += grades.systems.count > 0;
        } else {
            // Drawn bytes: every count of the game, one above its last list, and no row; now and
            // then one count far more often than the others, so that its list grows long.
            if (!rules.pool())
                grades.maxHits += int(below(3));  // more ticked than the game draws
            const int dominant = int(below(std::uint64_t(grades.maxHits) + 2));
            const auto often = below(3);  // in 20: none, half of the rows, nineteen of them
            grades.hits.resize(size);
            for (std::uint8_t& hits : grades.hits) {
                if (often > 0 && below(20) < (often == 1 ? 10u : 19u))
                    hits = std::uint8_t(dominant);
                else if (const auto drawnHits = below(std::uint64_t(grades.maxHits) + 3); drawnHits > std::uint64_t(grades.maxHits) + 1)
                    hits = Grades::NoRow;
                else
                    hits = std::uint8_t(drawnHits);
            }
        }
        noRows += std::count(grades.hits.begin(), grades.hits.end(), Grades::NoRow) > 0;
        const auto rows = std::int64_t(grades.hits.size());

        // The rows around a power of ten (10 to 10^18), or from 0 or 1, or up to the largest row.
        const auto where = below(24);
        if (where < 18) {
            std::int64_t power = 10;
            for (std::uint64_t d = 0; d < where; ++d)
                power *= 10;
            grades.firstRow = std::max<std::int64_t>(0, power - 1 - std::int64_t(below(std::uint64_t(rows) + 2)));
        } else if (where < 22) {
            grades.firstRow = std::int64_t(where % 2);
        } else {
            grades.firstRow = Largest - std::max<std::int64_t>(rows, 1) + 1 - std::int64_t(below(3));
        }
        const std::int64_t last = grades.firstRow - 1 + rows;  // firstRow + rows may be past the largest
        longest = std::max(longest, last);

        CAPTURE(round);
        CAPTURE(rules.name);
        CAPTURE(grades.firstRow);
        CAPTURE(rows);
        CAPTURE(grades.maxHits);
        const std::string plain = plainReportText(grades, rules);
        std::string written;
        writeReport(grades, rules, [&](std::string_view piece) { written.append(piece); });
        if (written != plain) {
            FAIL_CHECK("the written report, against the plain one, from ", difference(written, plain));
            alike = false;
            break;
        }
        // The memo's text is sized beforehand by the rows' digits, as far as 18 of them.
        if (last < 1'000'000'000'000'000'000) {
            const RowText memo = reportText(grades, rules);
            large += memo.text().size() >= (std::size_t{1} << 22);
            if (memo.text() != plain) {
                FAIL_CHECK("the memo's text, against the plain report, from ", difference(std::string(memo.text()), plain));
                alike = false;
                break;
            }
        }
    }
    // The rounds reach what they are meant to (when they all ran).
    if (alike) {
        CHECK(graded > 50);
        CHECK(systems > 20);
        CHECK(noRows > 100);
        CHECK(longest == Largest);
        CHECK(large > 1);
    }
}

// Short lines are assessed all at once; every line must score as it does field by field,
// whatever the bytes after it in memory and wherever it stands against a page's end.
TEST_CASE("short lines score as by fields")
{
    struct Case {
        std::string_view name;
        Game game;
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {"lotto", Game::Lotto, LottoExample},
        {"lotto, low numbers", Game::Lotto, {1, 2, 3, 4, 5, 6, 7}},
        {"lotto, every number", Game::Lotto, [] {
             std::vector<int> all;
             for (int n = 1; n <= 35; ++n)
                 all.push_back(n);
             return all;
         }()},
        {"maltips", Game::Maltips, {3, 9, 10, 13, 19, 23, 29, 30}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const NumberScorer scorer(ticked(c.numbers), c.game);
        const char alphabet[] = {',', ',', ',', '0', '1', '2', '3', '3', '4', '5', '9', 'A', ' ', '\0', '\xC3', '\xA5'};
        // Bytes after a line read as numbers and commas, so that any of them taken in would score.
        forLinesAtAPageEnd(std::string_view(alphabet, sizeof alphabet), "1,5,12,20,27,30,33,", 40, 7,
                           [&](std::string_view text, std::mt19937&) {
            const NumberScorer::Score fast = scorer.assess(text);
            const NumberScorer::Score plain = scorer.assessByFields(text);
            if (fast.hits == plain.hits && fast.regular == plain.regular)
                return true;
            INFO("line: \"", shown(text), "\"");
            CHECK(fast.hits == plain.hits);
            CHECK(fast.regular == plain.regular);
            return false;
        });
    }
}

// A plain row is scored at once, before any other reading: where that gives hits, the line must
// be a regular row field by field with those hits, and start with no number, which would have it
// read by its fields. Rows as tools write them, a byte or two changed.
TEST_CASE("plain rows score at once as by fields")
{
    for (const Game game : {Game::Lotto, Game::Maltips}) {
        const GameRules& rules = rulesOf(game);
        CAPTURE(rules.name);
        const NumberScorer scorer(ticked(game == Game::Lotto ? std::vector<int>{3, 11, 17, 20, 25, 30, 33}
                                                             : std::vector<int>{3, 9, 10, 13, 19, 23, 29, 30}),
                                  game);
        const auto make = [&](std::mt19937& random) {
            static const char changes[] = {',', '0', '1', '3', '9', 'M', 'm', ' ', 'A', '\xC3', '\xA5'};
            std::string line = "A";
            for (int n = 0; n < rules.required; ++n)
                line.append(",").append(std::to_string(1 + random() % static_cast<unsigned>(rules.highest + 2)));
            for (auto n = random() % 3; n > 0; --n)
                line[random() % line.size()] = changes[random() % sizeof changes];
            return line;
        };
        int atOnce = 0;
        forMadeLinesAtAPageEnd(make, "1,5,12,20,27,30,33,", 7, [&](std::string_view text, std::mt19937&) {
            const int hits = scorer.plainRowHits(text.data(), text.size());
            if (hits < 0)
                return true;
            ++atOnce;
            const NumberScorer::Score byFields = scorer.assessByFields(text);
            const bool numberFirst = text[0] >= '0' && text[0] <= '9';
            if (byFields.regular && !numberFirst && byFields.hits == hits)
                return true;
            INFO("line: \"", shown(text), "\"");
            CHECK(byFields.regular);
            CHECK(!numberFirst);
            CHECK(byFields.hits == hits);
            return false;
        });
        CHECK(atOnce > 3000);  // plain rows are scored at once often enough to be tested
    }
}

// Lines of up to 64 bytes are read by their fields all at once; every line must read as it does
// a byte at a time, on any row, whatever the bytes after it and wherever it ends against a page.
// The lines are rows and systems as players' tools write them, with now and then a flaw.
TEST_CASE("short lines read as by bytes")
{
    struct Case {
        std::string_view name;
        Game game;
    };
    const Case cases[] = {
        {"lotto", Game::Lotto},
        {"maltips", Game::Maltips},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const NumberScorer scorer(ticked(LottoExample), c.game);
        const GameRules& rules = rulesOf(c.game);
        const auto make = [&](std::mt19937& random) {
            static const char* const leads[] = {"", "", "A,", "Rad ", "Rad;", "E ", "7: ", "12:", "Å,", "x ", "Rad,", "rAd,", "Ra,", "A7,", ","};
            static const char* const separators[] = {",", ",", ", ", ";", " ", "-", "\t", "\",\""};
            std::string line = leads[random() % std::size(leads)];
            const int count = rules.required - 2 + int(random() % 8);
            // Half the lines as most tools write them, a comma between every two numbers.
            const bool commas = random() % 2 == 0;
            for (int i = 0; i < count; ++i) {
                if (i > 0)
                    line += commas ? "," : separators[random() % std::size(separators)];
                const auto kind = random() % 40;
                const int number = kind == 0 ? 100 + int(random() % 900) : int(random() % unsigned(rules.highest + 2));
                line.append(kind == 1 ? "0" : "").append(std::to_string(number)).append(kind == 2 ? "x" : "");
            }
            return line.substr(0, 64);
        };
        int rows = 0;
        forMadeLinesAtAPageEnd(make, "1,5,12,20,27,30,33,", 11, [&](std::string_view text, std::mt19937& random) {
            const std::int64_t row = std::int64_t(random() % 40);
            const NumberScorer::Fields fast = scorer.readFields(text, row, rules.mostInSystem);
            const NumberScorer::Fields plain = scorer.readFieldsByBytes(text, row, rules.mostInSystem);
            rows += plain.count > 0;
            if (fast.set != plain.set || fast.count != plain.count) {
                INFO("line: \"", shown(text), "\" on row ", row);
                CHECK(fast.count == plain.count);
                CHECK(fast.set == plain.set);
                return false;
            }
            return true;
        }, 30000);
        CHECK_MESSAGE(rows > 1000, "the lines are rows and systems often enough to test their reading");
    }
}

// The window and vexlo-ratta read a file's lines alike: the memo's lines as the window grades
// them, and the file's bytes as vexlo-ratta reads them a piece at a time, give the same grades.
// A line that starts with a word, "M" among them, is read at its commas where it is regular there.
TEST_CASE("a file's lines grade as the window grades them")
{
    const std::vector<std::string> lines{"Lotto",
                                         "M 1 2 3,4,5,6,7,8,9,10",
                                         "m,14,9,26,34,5,30,24",
                                         "M,1,2,3,4,5,6,7,8,9",
                                         "M1,2,3,4,5,6,7,8",
                                         "M 1 2 3 4 5 6 7 8 9",
                                         "A 1 2 3,4,5,6,7,8,9,10",
                                         "A,1,2,3,4,5,6,7",
                                         "A,1,2,3,4,5,6,7,8",
                                         "12,3,11,17,20,25,30,33",
                                         "Rad 5 1 2 3 4 5 6 7",
                                         "",
                                         "A,1,2"};
    std::string text;
    for (const std::string& line : lines)
        text.append(line).append("\r\n");
    for (const Game game : {Game::Lotto, Game::Maltips}) {
        CAPTURE(rulesOf(game).name);
        const TickedNumbers ticks = ticked({1, 2, 3, 4, 5, 6, 7, 8});
        const Grades window = gradeNumberRows(lines, ticks, game);
        for (const std::size_t piece : {std::size_t(3), std::size_t(4096)}) {
            CAPTURE(piece);
            const std::optional<Grades> read = gradeFileBytes(text, rulesOf(game), DrawnRow{{}, ticks, {}}, piece);
            REQUIRE(read);
            const Grades& file = *read;
            CHECK(file.hits == window.hits);
            CHECK(file.rowCounts() == window.rowCounts());
            CHECK(file.systems.count == window.systems.count);
            CHECK(file.systems.first == window.systems.first);
            CHECK(file.irregular.first == window.irregular.first);
            CHECK(file.byFields.first == window.byFields.first);
        }
    }
}

TEST_CASE("too many ticks do not break the lists")
{
    // Graded without the count check: a row can then hold more numbers than the game's lists.
    const std::vector<std::string> lines{"0: header", "1: A,1,2,3,4,5,6,7,8,9,x"};
    const Grades hits = gradeNumberRows(lines, ticked({1, 2, 3, 4, 5, 6, 7, 8, 9}), Game::Lotto);
    CHECK(hitsOfRow(hits) == 9);
    CHECK(int(reportLines(hits, Game::Lotto).size()) == 19);
}

TEST_CASE("number systems")
{
    for (const SystemCase& c : numberSystems()) {
        CAPTURE(c.name);
        std::vector<std::string> lines(10, "A,");
        lines[0] = "Lotto";
        lines.push_back(c.line);
        const Grades grades = gradeNumberRows(lines, ticked(c.drawn), c.game);
        std::vector<std::int64_t> rowCounts = grades.rowCounts();
        rowCounts[0] -= 9;  // the nine lines before it
        CHECK(rowCounts == c.counts);
        CHECK(grades.systems.count == 1);
        CHECK(grades.systems.first.at(0).first == 10);
        std::int64_t rows = 0;
        int most = 0;
        for (std::size_t k = 0; k < c.counts.size(); ++k) {
            rows += c.counts[k];
            if (c.counts[k] > 0)
                most = int(k);
        }
        CHECK(grades.rows() == rows + 9);
        CHECK(grades.systems.rows == rows);
        CHECK(listedAt(grades, 10) == most);  // listed once, under the most any of its rows has
        // The summary names the line with its rows at the prize levels, where it has any there.
        const int top = int(c.counts.size()) - 1;
        const SystemLines::AtPrizeLevels& listed = grades.systems.atPrizeLevels;
        const int levels = rulesOf(c.game).prizeLevels;
        CHECK(listed.count == (most > top - levels ? 1 : 0));
        if (listed.count == 1) {
            CHECK(listed.first.at(0).first == 10);
            for (int m = 0; m < levels; ++m) {
                CAPTURE(m);
                CHECK(listed.first[0].second[std::size_t(m)] == c.counts[std::size_t(top - m)]);
            }
        }
        CHECK(gradingNotice(grades).find("Rad 10 har fler nummer än en rad och rättades som ett system av ")
              != std::string::npos);
    }
}

// The same systems against their rows written out one by one, as single rows.
TEST_CASE("number systems are their rows")
{
    for (const SystemCase& c : numberSystems()) {
        CAPTURE(c.name);
        std::vector<int> numbers;
        const LineFieldsForTest fields(c.line);
        for (const int n : fields.numbers)
            numbers.push_back(n);
        if (numbers.size() > 12)
            continue;  // too many rows to write out
        const auto required = std::size_t(rulesOf(c.game).required);
        std::vector<std::string> lines{"Lotto"};
        std::vector<bool> pick(numbers.size(), false);
        std::fill(pick.begin(), pick.begin() + std::ptrdiff_t(required), true);
        do {
            std::string row = "A";
            for (std::size_t i = 0; i < numbers.size(); ++i)
                if (pick[i])
                    row.append(",").append(std::to_string(numbers[i]));
            lines.push_back(row);
        } while (std::prev_permutation(pick.begin(), pick.end()));
        const Grades single = gradeNumberRows(lines, ticked(c.drawn), c.game);
        CHECK(single.systems.count == 0);
        CHECK(single.irregular.count == 0);
        std::vector<std::string> withSystem(10, "Lotto");
        withSystem.push_back(c.line);
        std::vector<std::int64_t> counts = gradeNumberRows(withSystem, ticked(c.drawn), c.game).rowCounts();
        counts[0] -= 9;
        CHECK(counts == single.rowCounts());
    }
}

// Of a system's rows with 6 right, C(h, 6) · t hold a tilläggsnummer, t being the system's
// numbers among them; a single row holds one or none.
TEST_CASE("extra numbers in systems")
{
    struct Case {
        std::string_view name;
        std::string line;
        std::vector<int> extra;
        std::int64_t withExtra;
    };
    const Case cases[] = {
        {"single row", "A,3,8,14,19,22,27,10", {10, 11, 12, 13}, 1},
        {"single row, none", "A,3,8,14,19,22,27,9", {10, 11, 12, 13}, 0},
        // h = 6: C(6,6) = 1 row per other number; two of them are tilläggsnummer.
        {"system, h 6, t 2", "35 10 3 8 14 19 22 27", {10, 35, 1, 2}, 2},
        {"system, h 6, t 1", "35 10 3 8 14 19 22 27", {35, 1, 2, 4}, 1},
        // h = 7: C(7,6) = 7 rows of six drawn and 35.
        {"system, h 7, t 1", "35 3 8 14 19 22 27 33", {35, 1, 2, 4}, 7},
        // h = 5: no row has 6 right.
        {"system, h 5", "35 10 3 8 14 19 22 1", {35, 10, 2, 4}, 0},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const Grades grades = gradeNumberRows(std::vector<std::string>{"Lotto", c.line}, ticked({3, 8, 14, 19, 22, 27, 33}),
                                              Game::Lotto);
        std::uint64_t mask = 0;
        for (const int n : c.extra)
            mask |= std::uint64_t{1} << n;
        CHECK(rowsWithExtraNumbers(grades, mask) == c.withExtra);
    }
}

// Counts stay exact past 32 bits: a thousand systems of all 35 numbers are 6 724 520 000 rows.
TEST_CASE("system counts past thirty-two bits")
{
    // After "Rad" the first number is the row's own, whatever its value.
    std::vector<std::string> lines{"Lotto"};
    lines.insert(lines.end(), 1000, allLottoNumbers("Rad 1", ' '));
    const Grades grades = gradeNumberRows(lines, ticked(LottoExample), Game::Lotto);
    CHECK(grades.rows() == 6'724'520'000);
    std::int64_t sum = 0;
    for (const std::int64_t n : grades.rowCounts())
        sum += n;
    CHECK(sum == grades.rows());
    CHECK(grades.rowCounts()[7] == 1000);
    CHECK_MESSAGE(gradingNotice(grades).starts_with("1000 rader har fler nummer än en rad och rättades som system av "
                                                   "sammanlagt 6 724 520 000 enkelrader: rad 1 (6 724 520 rader), "),
                  gradingNotice(grades));
}

TEST_CASE("progress")
{
    struct Recorder : GradingProgress {
        void begin(std::int64_t n) override { calls.push_back(std::string("begin ").append(std::to_string(n))); }
        void at(std::int64_t i) override { calls.push_back(std::to_string(i)); }
        std::vector<std::string> calls;
    } recorder;
    gradeNumberRows(std::vector<std::string>(4), ticked(LottoExample), Game::Lotto, &recorder);
    CHECK(recorder.calls == std::vector<std::string>{"begin 4", "1", "2", "3"});
    recorder.calls.clear();
    gradeNumberRows(std::vector<std::string>(1), ticked(LottoExample), Game::Maltips, &recorder);
    CHECK(recorder.calls == std::vector<std::string>{"begin 1"});
}

TEST_CASE("reminder")
{
    CHECK(std::string(LottoReminder) == "Kom ihåg att kolla tilläggs nummer!");
    CHECK(std::string(LottoReminderCaption) == "Rättning!!");
}
