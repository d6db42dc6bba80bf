/*
 * Keeps an editable text as a list of segments, either stretches of a shared row text or lines of
 * their own, and edits it without copying the large texts. Reads go through locate, which turns a
 * line index into a segment and a place in it with the help of starts_. Edits build new segments
 * in replace and splice them in with replaceLines, which splits the runs at the edges. At least
 * one line is always held, and reindex must follow each change in how many lines the segments
 * hold.
 */
#include "rows/LineStore.h"
#include "rows/Numbering.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace vexlo {

namespace {

// Runs of pasted lines longer than this are held as a row text of their own, not line by line.
constexpr std::size_t OwnLinesAtMost = 8;

// The pieces of a text between its line breaks (CR LF, LF, CR), and where each starts.
struct Pieces {
    std::vector<std::string_view> parts;
    std::vector<std::size_t> starts;
};

// Gives one piece more than there are breaks, so parts is never empty: "a\r\nb" gives "a" and "b"
// with starts 0 and 3, and "a\n" gives "a" and an empty piece. The pieces are views into text,
// which must outlive them.
Pieces splitAtBreaks(std::string_view text)
{
    Pieces out;
    std::size_t start = 0;
    const char* const base = text.data();
    const char* const end = base + text.size();
    for (const char* p = findBreak(base, end); p < end; p = findBreak(p, end)) {
        const auto at = static_cast<std::size_t>(p - base);
        out.parts.push_back(text.substr(start, at - start));
        out.starts.push_back(start);
        // CR LF is one break; stepping over the CR alone would make an extra empty piece between
        // the two.
        p += (*p == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
        start = static_cast<std::size_t>(p - base);
    }
    out.parts.push_back(text.substr(start));
    out.starts.push_back(start);
    return out;
}

} // namespace

// A store without segments would have no starts for locate and heldLines to read, so it begins
// with one empty line.
LineStore::LineStore()
{
    clear();
}

void LineStore::setRows(SharedRowText rows, std::int64_t firstNumber)
{
    content_.segments_.clear();
    // Null or empty rows leave just the empty last line, the same state as after clear.
    if (rows && rows->lineCount() > 0) {
        Content::Segment run;
        // The count is read before rows is moved away below.
        run.count = rows->lineCount();
        run.firstNumber = firstNumber < 0 ? -1 : firstNumber;
        run.rows = std::move(rows);
        content_.segments_.push_back(std::move(run));
    }
    // Rows of three lines thus hold four lines, while lineCount still gives three.
    Content::Segment last;
    last.own.emplace_back();
    content_.segments_.push_back(std::move(last));
    reindex();
}

void LineStore::setText(std::string_view utf8)
{
    // An empty text takes the setRows path, so that it too ends up with one empty line.
    const bool endsInBreak = utf8.empty() || utf8.back() == '\n' || utf8.back() == '\r';
    if (endsInBreak) {
        setRows(std::make_shared<const RowText>(RowText::copyOf(utf8)));
        return;
    }
    // Without a final break the last line is a line of the text itself.
    Content::Segment run;
    run.rows = std::make_shared<const RowText>(RowText::copyOf(utf8));
    run.count = run.rows->lineCount();
    content_.segments_.clear();
    content_.segments_.push_back(std::move(run));
    reindex();
}

void LineStore::clear()
{
    content_.segments_.clear();
    Content::Segment only;
    only.own.emplace_back();
    content_.segments_.push_back(std::move(only));
    reindex();
}

// The segments share their row texts, so going back to an earlier state doesn't copy them; starts_
// is worked out anew from the segments.
void LineStore::restore(Content content)
{
    content_ = std::move(content);
    reindex();
}

// Segments of 5 and 1 lines give starts 0, 5 and 6, the last being the total that heldLines
// returns.
void LineStore::reindex()
{
    auto& starts = content_.starts_;
    starts.clear();
    starts.reserve(content_.segments_.size() + 1);
    std::size_t at = 0;
    for (const auto& s : content_.segments_) {
        starts.push_back(at);
        at += s.size();
    }
    starts.push_back(at);
}

// ---- Reading ----

LineStore::Where LineStore::locate(const Content& content, std::size_t line)
{
    const auto& starts = content.starts_;
    const auto it = std::upper_bound(starts.begin(), starts.end() - 1, line);
    const auto segment = static_cast<std::size_t>(it - starts.begin()) - 1;
    return {segment, line - starts[segment]};
}

LineStore::Where LineStore::locate(std::size_t line) const
{
    return locate(content_, line);
}

std::size_t LineStore::lineCount() const
{
    const std::size_t held = heldLines();
    // At least one line is held, so held - 1 can't wrap; a store with a single empty line counts
    // 0.
    return lengthOf(held - 1) == 0 ? held - 1 : held;
}

// The number is given apart from the text here, unlike in shownLine. An edited line has its old
// prefix inside its text and so reports -1.
LineView LineStore::line(std::size_t index) const
{
    const Where w = locate(index);
    const Content::Segment& s = content_.segments_[w.segment];
    if (!s.rows)
        return {s.own[w.index], -1};
    const std::size_t row = s.from + w.index;
    return {s.rows->lineText(row), s.firstNumber < 0 ? -1 : s.firstNumber + static_cast<std::int64_t>(row)};
}

LineSource::HeldRun LineStore::heldRun(std::size_t index) const
{
    const Where w = locate(index);
    const Content::Segment& s = content_.segments_[w.segment];
    if (!s.rows)
        return {};
    // The last line held is not counted, and is never graded.
    const std::size_t counted = std::min(s.count - w.index, lineCount() - index);
    return {s.rows.get(), s.from + w.index, counted, s.firstNumber};
}

// The view points into the content or into scratch, so it lasts only until the content changes or
// scratch is used again.
std::string_view LineStore::shownLine(const Content& content, std::size_t index, std::string& scratch)
{
    const Where w = locate(content, index);
    const Content::Segment& s = content.segments_[w.segment];
    if (!s.rows)
        return s.own[w.index];
    const std::size_t row = s.from + w.index;
    const std::string_view text = s.rows->lineText(row);
    if (s.firstNumber < 0)
        return text;
    // The largest 64-bit number has 19 digits, which with ": " makes 21 bytes.
    char prefix[24];
    const std::size_t n = writeNumberPrefix(prefix, s.firstNumber + static_cast<std::int64_t>(row));
    scratch.assign(prefix, n);
    scratch.append(text);
    return scratch;
}

std::string_view LineStore::shownLine(std::size_t index, std::string& scratch) const
{
    return shownLine(content_, index, scratch);
}

std::string LineStore::shownLine(std::size_t index) const
{
    std::string scratch;
    const std::string_view shown = shownLine(index, scratch);
    return shown.data() == scratch.data() ? scratch : std::string(shown);
}

std::size_t LineStore::lengthOf(const Content& content, std::size_t index)
{
    const Where w = locate(content, index);
    const Content::Segment& s = content.segments_[w.segment];
    if (!s.rows)
        return s.own[w.index].size();
    const std::size_t row = s.from + w.index;
    const std::size_t size = s.rows->lineText(row).size();
    // Must agree with what writeNumberPrefix writes, since offsets count the prefix: number 12
    // before "abc" is 2 + 2 + 3 = 7 bytes.
    return s.firstNumber < 0 ? size : size + decimalDigits(s.firstNumber + static_cast<std::int64_t>(row)) + 2;
}

std::size_t LineStore::lengthOf(std::size_t index) const
{
    return lengthOf(content_, index);
}

// From offset 1 of "abc" over "de" to offset 2 of "fgh", the size is 3 - 1 + 2 + 2 breaks, plus 2
// for the middle line: the 8 bytes of "bc\nde\nfg".
std::string LineStore::textBetween(const Content& content, Pos from, Pos to)
{
    std::string scratch;
    if (from.line == to.line)
        return std::string(shownLine(content, from.line, scratch).substr(from.offset, to.offset - from.offset));
    // Sized first: a long text is written into one allocation, not into ever larger copies.
    std::size_t size = lengthOf(content, from.line) - from.offset + to.offset + (to.line - from.line);
    for (std::size_t i = from.line + 1; i < to.line; ++i)
        size += lengthOf(content, i);
    std::string out;
    out.reserve(size);
    out += shownLine(content, from.line, scratch).substr(from.offset);
    for (std::size_t i = from.line + 1; i < to.line; ++i) {
        out += '\n';
        out += shownLine(content, i, scratch);
    }
    out += '\n';
    out += shownLine(content, to.line, scratch).substr(0, to.offset);
    return out;
}

std::string LineStore::textBetween(Pos from, Pos to) const
{
    return textBetween(content_, from, to);
}

std::string LineStore::text() const
{
    return textBetween(Pos{}, endPos());
}

// ---- Editing ----

LineStore::Pos LineStore::replace(Pos from, Pos to, std::string_view utf8)
{
    const Pieces pieces = splitAtBreaks(utf8);
    const std::size_t n = pieces.parts.size();
    const Where at = locate(from.line);

    // Typing into a line of its own changes that line alone.
    if (n == 1 && from.line == to.line && !content_.segments_[at.segment].rows) {
        std::string& s = content_.segments_[at.segment].own[at.index];
        s.replace(from.offset, to.offset - from.offset, utf8);
        // The number of lines is unchanged, so starts_ still holds and no reindex is needed.
        return {from.line, from.offset + utf8.size()};
    }

    std::string scratch;
    // Both ends are copied, because scratch is used again for the second and replaceLines later
    // moves the lines they come from.
    const std::string left(shownLine(from.line, scratch).substr(0, from.offset));
    const std::string right(shownLine(to.line, scratch).substr(to.offset));
    std::vector<Content::Segment> added;
    // Collects neighbouring lines in one segment and begins a new one after a run of rows.
    auto addOwn = [&](std::string line) {
        if (added.empty() || added.back().rows)
            added.emplace_back();
        added.back().own.push_back(std::move(line));
    };
    Pos end;
    if (n == 1) {
        // The joined line takes left and right as shown, so a number prefix outside the replaced
        // part becomes plain text.
        addOwn(left + std::string(pieces.parts[0]) + right);
        end = {from.line, left.size() + pieces.parts[0].size()};
    } else {
        addOwn(left + std::string(pieces.parts[0]));
        const std::size_t middle = n - 2;
        // Eleven pieces have nine in the middle and become a run; ten have eight and stay separate
        // lines.
        if (middle > OwnLinesAtMost) {
            // Every middle piece ends in a break, so the stretch holds exactly that many lines.
            const std::size_t a = pieces.starts[1];
            Content::Segment run;
            run.rows = std::make_shared<const RowText>(RowText::copyOf(utf8.substr(a, pieces.starts[n - 1] - a)));
            run.count = run.rows->lineCount();
            added.push_back(std::move(run));
        } else {
            for (std::size_t k = 1; k + 1 < n; ++k)
                addOwn(std::string(pieces.parts[k]));
        }
        addOwn(std::string(pieces.parts[n - 1]) + right);
        end = {from.line + n - 1, pieces.parts[n - 1].size()};
    }
    replaceLines(from.line, to.line, std::move(added));
    return end;
}

void LineStore::appendLine(std::string_view line)
{
    const Pos end = endPos();
    std::string added;
    added.reserve(line.size() + 2);
    // An unfinished last line is closed first: "a" plus line "b" becomes "a\nb\n", while after an
    // empty last line only "b\n" is added.
    if (end.offset > 0)
        added += '\n';
    added.append(line);
    added += '\n';
    replace(end, end, added);
}

// Replaces held lines [first, last] with the added segments.
void LineStore::replaceLines(std::size_t first, std::size_t last, std::vector<Content::Segment> added)
{
    auto& segments = content_.segments_;
    const Where a = locate(first);
    const Where b = locate(last);
    auto part = [](const Content::Segment& s, std::size_t from, std::size_t to) {
        Content::Segment p;
        if (s.rows) {
            p.rows = s.rows;
            p.from = s.from + from;
            p.count = to - from;
            p.firstNumber = s.firstNumber;
        } else {
            p.own.assign(s.own.begin() + static_cast<std::ptrdiff_t>(from), s.own.begin() + static_cast<std::ptrdiff_t>(to));
        }
        return p;
    };

    std::vector<Content::Segment> out;
    out.reserve(segments.size() + added.size() + 2);
    auto push = [&out](Content::Segment s) {
        // Empty heads and tails are dropped, so every segment kept has at least one line.
        if (s.size() == 0)
            return;
        // Lines of their own next to each other form one segment.
        if (!s.rows && !out.empty() && !out.back().rows) {
            auto& own = out.back().own;
            own.insert(own.end(), std::make_move_iterator(s.own.begin()), std::make_move_iterator(s.own.end()));
            return;
        }
        out.push_back(std::move(s));
    };
    for (std::size_t k = 0; k < a.segment; ++k)
        push(std::move(segments[k]));
    // Head and tail may come from the same segment, so both are cut before anything is pushed, and
    // that segment itself is never moved from.
    Content::Segment head = part(segments[a.segment], 0, a.index);
    Content::Segment tail = part(segments[b.segment], b.index + 1, segments[b.segment].size());
    push(std::move(head));
    for (auto& s : added)
        push(std::move(s));
    push(std::move(tail));
    for (std::size_t k = b.segment + 1; k < segments.size(); ++k)
        push(std::move(segments[k]));
    segments = std::move(out);
    reindex();
}

} // namespace vexlo
