/*
 * Checks that a LineStore keeps its different views of one text in step. The cases fill a store
 * with plain text or numbered rows, change it by replacing and appending, then compare the lines
 * it shows, the lines it counts, their numbers and the joined text. The number prefixes are part
 * of the shown text, so edits and offsets reach into them. What is after the last break is held as
 * a line even when empty, but is counted only when it has text.
 */
#include "rows/LineStore.h"

#include "core/Printing.h"

#include <doctest/doctest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace vexlo;

namespace {

using Lines = std::vector<std::string>;
using Numbers = std::vector<std::int64_t>;

// One call of replace: the range from the first position up to the second gives way to text.
// Offsets count bytes of the shown line, prefix included, so in "1: A" offset 3 is just before the
// A.
struct Edit {
    std::size_t fromLine, fromOffset, toLine, toOffset;
    std::string text;
};
using Edits = std::vector<Edit>;

SharedRowText rowsOf(std::string_view text) { return std::make_shared<const RowText>(RowText::copyOf(text)); }

// Runs to heldLines, so an empty last line is included; numbers and graded stop at lineCount and
// leave it out.
Lines held(const LineStore& store)
{
    Lines out;
    for (std::size_t i = 0; i < store.heldLines(); ++i)
        out.emplace_back(store.shownLine(i));
    return out;
}

// The number is -1 for a line that has none, such as one an edit has touched.
Numbers numbers(const LineStore& store)
{
    Numbers out;
    for (std::size_t i = 0; i < store.lineCount(); ++i)
        out.push_back(store.line(i).number);
    return out;
}

// What a graded line reads as: its number prefix, then its text.
Lines graded(const LineSource& lines)
{
    Lines out;
    for (std::size_t i = 0; i < lines.lineCount(); ++i) {
        const LineView v = lines.line(i);
        // An untouched row has its number beside its text, an edited one has its old prefix within
        // the text and -1 as number. Putting the prefix back for the first kind alone makes both
        // read as shown.
        std::string shown = v.number >= 0 ? std::to_string(v.number).append(": ") : std::string();
        out.push_back(shown.append(v.text));
    }
    return out;
}

// The separator goes between lines only, so a final empty line is what gives the text its last
// break: {"abc", ""} becomes "abc\n".
std::string joined(const Lines& lines, char separator)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i)
            out.push_back(separator);
        out.append(lines[i]);
    }
    return out;
}

// The count must not exceed the number of lines, as the end iterator would then lie past the
// vector.
Lines firstOf(const Lines& lines, std::size_t count) { return Lines(lines.begin(), lines.begin() + std::ptrdiff_t(count)); }

} // namespace

// CR LF is one break, while CR or LF alone is one each, so "a\n\r" holds three lines. The text is
// given back with LF, whichever break was read.
TEST_CASE("setText keeps the last line")
{
    struct Case {
        std::string name;
        std::string text;
        Lines lines;
        std::size_t count;
    };
    const Case cases[] = {
        {"empty", "", {""}, 0},
        {"one line, no break", "abc", {"abc"}, 1},
        {"final break not counted", "abc\n", {"abc", ""}, 1},
        {"CR LF, CR and LF", "a\r\nb\rc\nd", {"a", "b", "c", "d"}, 4},
        {"only a break", "\r\n", {"", ""}, 1},
        {"empty line before final break", "x\n\n", {"x", "", ""}, 2},
        {"LF CR is two breaks", "a\n\r", {"a", "", ""}, 2},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        LineStore store;
        store.setText(c.text);
        CHECK(held(store) == c.lines);
        CHECK(store.lineCount() == c.count);
        CHECK(store.text() == joined(c.lines, '\n'));
    }
}

// Unlike setText, setRows closes a last row that has no break: "a\nb" gives "a", "b" and an empty
// line. A first number of -1 means no numbering, and a prefix already in the rows stays as text
// after the new one.
TEST_CASE("setRows ends every line")
{
    struct Case {
        std::string name;
        std::string rows;
        std::int64_t firstNumber;
        Lines lines;
    };
    const Case cases[] = {
        {"empty", "", -1, {""}},
        {"empty, numbered", "", 0, {""}},
        {"no final break", "a\nb", -1, {"a", "b", ""}},
        {"final break", "a\r\nb\r\n", -1, {"a", "b", ""}},
        {"numbered from 0", "H\nE,1\n\n", 0, {"0: H", "1: E,1", "2: ", ""}},
        {"numbered from 1", "x\ny", 1, {"1: x", "2: y", ""}},
        {"prefix before a prefix", "9: x", 9, {"9: 9: x", ""}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        LineStore store;
        // Gives the store earlier content, which setRows has to replace and not add to.
        store.setText("something before\nand more");
        store.setRows(rowsOf(c.rows), c.firstNumber);
        CHECK(held(store) == c.lines);
        CHECK(store.lineCount() == c.lines.size() - 1);
        CHECK(graded(store) == firstOf(c.lines, c.lines.size() - 1));
        CHECK(store.text() == joined(c.lines, '\n'));
    }
}

// A line keeps its number unless an edit begins, ends or lies within it. Removing from {1, 0} to
// {3, 0} leaves "3: C" looking the same, yet its number becomes -1 because the edit ended there.
TEST_CASE("edits keep untouched numbers")
{
    struct Case {
        std::string name;
        Edits edits;
        Lines lines;
        Numbers numbers;
        std::size_t segments;
    };
    // Edited on "0: H", "1: A", "2: B", "3: C", "4: D", "".
    const Case cases[] = {
        {"typing in a numbered line", {{1, 3, 1, 3, "x"}}, {"0: H", "1: xA", "2: B", "3: C", "4: D", ""},
         {0, -1, 2, 3, 4}, 4},
        {"typing twice in one line", {{1, 3, 1, 3, "x"}, {1, 4, 1, 4, "y"}},
         {"0: H", "1: xyA", "2: B", "3: C", "4: D", ""}, {0, -1, 2, 3, 4}, 4},
        {"editing the prefix", {{2, 0, 2, 1, "7"}}, {"0: H", "1: A", "7: B", "3: C", "4: D", ""},
         {0, 1, -1, 3, 4}, 4},
        {"a break shifts the lines after it", {{2, 4, 2, 4, "\n"}}, {"0: H", "1: A", "2: B", "", "3: C", "4: D", ""},
         {0, 1, -1, -1, 3, 4}, 4},
        {"lines removed across", {{1, 0, 3, 0, ""}}, {"0: H", "3: C", "4: D", ""}, {0, -1, 4}, 4},
        {"many lines pasted", {{2, 0, 2, 0, "p1\np2\np3\np4\np5\np6\np7\np8\np9\np10\n"}},
         {"0: H", "1: A", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9", "p10", "2: B", "3: C", "4: D", ""},
         {0, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 3, 4}, 6},
        {"an edit undone by hand stays an edit", {{1, 3, 1, 3, "x"}, {1, 3, 1, 4, ""}},
         {"0: H", "1: A", "2: B", "3: C", "4: D", ""}, {0, -1, 2, 3, 4}, 4},
        {"everything removed", {{0, 0, 5, 0, ""}}, {""}, {}, 1},
        {"text typed on the empty last line", {{5, 0, 5, 0, "E"}}, {"0: H", "1: A", "2: B", "3: C", "4: D", "E"},
         {0, 1, 2, 3, 4, -1}, 2},
        {"the last row's break removed", {{4, 4, 5, 0, ""}}, {"0: H", "1: A", "2: B", "3: C", "4: D"},
         {0, 1, 2, 3, -1}, 2},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        LineStore store;
        store.setRows(rowsOf("H\nA\nB\nC\nD\n"), 0);
        // The edits run in order, and later positions refer to the text the earlier ones left: "x"
        // at offset 3, then "y" at offset 4, gives "1: xyA".
        for (const Edit& e : c.edits)
            store.replace({e.fromLine, e.fromOffset}, {e.toLine, e.toOffset}, e.text);
        CHECK(held(store) == c.lines);
        CHECK(numbers(store) == c.numbers);
        CHECK(store.lineCount() == c.numbers.size());
        // The graders read exactly what is shown.
        CHECK(graded(store) == firstOf(c.lines, c.numbers.size()));
        // An edit in the middle is expected to give four segments, which fits the rows before it,
        // the edited lines, the rows after it and the empty last line. The ten pasted lines give
        // six.
        CHECK(store.segmentCount() == c.segments);
    }
}

// After a break in the inserted text the offset counts from the last break, otherwise from the
// start of the line: "xy" at offset 3 ends at 5, while "x\r\nyz" ends one line down at 2.
TEST_CASE("replace returns the end of the insertion")
{
    struct Case {
        std::string name;
        std::string text;
        std::size_t line;
        std::size_t offset;
    };
    const Case cases[] = {
        {"within the line", "xy", 1, 5},
        {"ending in a break", "xy\n", 2, 0},
        {"over lines", "x\r\nyz", 2, 2},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        LineStore store;
        store.setRows(rowsOf("H\nA\n"), 0);
        const LineStore::Pos end = store.replace({1, 3}, {1, 3}, c.text);
        CHECK(end.line == c.line);
        CHECK(end.offset == c.offset);
    }
}

// The added line gets its own break. A last line with text is closed first, whereas an empty last
// line is filled, so no blank line comes between.
TEST_CASE("appendLine adds at the end")
{
    struct Case {
        std::string name;
        std::string before;
        Lines added;
        Lines lines;
    };
    const Case cases[] = {
        {"to an empty text", "", {"s"}, {"s", ""}},
        {"after a line without a break", "abc", {"s"}, {"abc", "s", ""}},
        {"after a final break", "abc\n", {"s"}, {"abc", "s", ""}},
        {"empty lines", "", {"", ""}, {"", "", ""}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        LineStore store;
        store.setText(c.before);
        for (const std::string& a : c.added)
            store.appendLine(a);
        CHECK(held(store) == c.lines);
    }
}

TEST_CASE("textBetween gives the shown text")
{
    LineStore store;
    store.setRows(rowsOf("H\nE,1,X\nE,2,2\n"), 0);
    // The end position is exclusive and may fall right after a prefix, which then comes out
    // without its row's text.
    CHECK(store.textBetween({1, 0}, {2, 3}) == "1: E,1,X\n2: ");
    CHECK(store.textBetween({0, 1}, {0, 3}) == ": ");
    CHECK(store.text() == "0: H\n1: E,1,X\n2: E,2,2\n");
}

TEST_CASE("restored content reads as before")
{
    LineStore store;
    store.setRows(rowsOf("H\nA\nB\n"), 0);
    const LineStore::Content before = store.content();
    // Ends at offset 2, inside the prefix "2: ", so the space before B survives and the joined
    // line reads "text B".
    store.replace({1, 0}, {2, 2}, "new\ntext");
    CHECK(store.text() == "0: H\nnew\ntext B\n");
    // What was kept reads as it was, even after the store has changed.
    CHECK(LineStore::textBetween(before, {0, 0}, {2, 4}) == "0: H\n1: A\n2: B");
    store.restore(before);
    CHECK(store.text() == "0: H\n1: A\n2: B\n");
    // The number has to come back as a number, not merely as text in the line; the text comparison
    // above could not tell these apart.
    CHECK(store.line(2).number == 2);
}

TEST_CASE("empty text")
{
    LineStore store;
    CHECK(store.lineCount() == 0);
    CHECK(store.heldLines() == 1);
    CHECK(store.empty());
    CHECK(store.text() == "");
    // A lone break turns the uncounted empty line into a counted one, with a new empty line held
    // after it.
    store.replace({0, 0}, {0, 0}, "\n");
    CHECK(store.lineCount() == 1);
    CHECK(!store.empty());
}
