#pragma once

#include "rows/RowText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo {

// The lines of a memo as the user sees and edits them, without the widget.
//
// The text comes as a shared row text, optionally numbered: line i of it then shows "n: " in front
// (n = the first number + i), produced when asked for and never stored. The user's edits live in a
// short list of segments: runs of lines of a row text left as they were, and lines of their own.
// An edited line keeps its whole text as shown, number prefix included, as its own text; lines
// inserted or removed shift the lines after them, while untouched lines keep their numbers.
//
// The lines held always end in one last line, which may be empty: the line after a final line
// break. Like a Windows memo, that empty last line is not counted.
class LineStore : public LineSource {
public:
    struct Pos {
        std::size_t line = 0;
        std::size_t offset = 0;  // bytes into the line as shown
        friend bool operator==(const Pos&, const Pos&) = default;
        friend auto operator<=>(const Pos&, const Pos&) = default;
    };

    // Everything the text is made of: cheap to keep, since the big texts inside are shared.
    class Content {
        friend class LineStore;
        struct Segment {
            SharedRowText rows;             // a run of rows' lines; null for lines of its own
            std::size_t from = 0;           // its first line in rows
            std::size_t count = 0;          // lines in the run
            std::int64_t firstNumber = -1;  // number of rows' line 0, -1 when not numbered
            std::vector<std::string> own;   // lines of its own
            std::size_t size() const { return rows ? count : own.size(); }
        };
        std::vector<Segment> segments_;
        std::vector<std::size_t> starts_;  // index of each segment's first line, then the total
    };

    LineStore();

    // Shows the lines of rows, each ending in a line break (as a memo holds a loaded file), so
    // that an empty last line follows them. Numbered from firstNumber when it is 0 or more.
    void setRows(SharedRowText rows, std::int64_t firstNumber = -1);
    // Shows the text as given: a final line break leaves an empty last line, no break none.
    void setText(std::string_view utf8);
    void clear();

    // LineSource: the counted lines, as the graders read them.
    std::size_t lineCount() const override;
    LineView line(std::size_t index) const override;
    HeldRun heldRun(std::size_t index) const override;

    // Every line held, the empty last line included (at least one).
    std::size_t heldLines() const { return content_.starts_.back(); }
    // A line as shown, number prefix included.
    std::string shownLine(std::size_t index) const;
    // The same without a copy where the line is held as shown; else built in scratch.
    std::string_view shownLine(std::size_t index, std::string& scratch) const;
    // The whole text as shown, with "\n" between lines.
    std::string text() const;
    // The text from one place to another (from <= to), with "\n" between lines.
    std::string textBetween(Pos from, Pos to) const;
    bool empty() const { return heldLines() == 1 && lengthOf(0) == 0; }
    // The length in bytes of a line as shown.
    std::size_t lengthOf(std::size_t index) const;
    Pos endPos() const { return {heldLines() - 1, lengthOf(heldLines() - 1)}; }

    // Replaces the text between two places (from <= to) with text that may hold line breaks.
    // Returns where the inserted text ends.
    Pos replace(Pos from, Pos to, std::string_view utf8);
    Pos insert(Pos at, std::string_view utf8) { return replace(at, at, utf8); }
    void remove(Pos from, Pos to) { replace(from, to, {}); }
    // Adds a line at the end, as a memo's Lines.Add does.
    void appendLine(std::string_view line);

    // Segments the text is held in (to see that edits stay small).
    std::size_t segmentCount() const { return content_.segments_.size(); }

    // What undo returns to, and what a copy made now reads later.
    const Content& content() const { return content_; }
    void restore(Content content);
    static std::string textBetween(const Content& content, Pos from, Pos to);

private:
    struct Where {
        std::size_t segment;
        std::size_t index;  // within the segment
    };
    Where locate(std::size_t line) const;
    static Where locate(const Content& content, std::size_t line);
    static std::string_view shownLine(const Content& content, std::size_t index, std::string& scratch);
    static std::size_t lengthOf(const Content& content, std::size_t index);
    void replaceLines(std::size_t first, std::size_t last, std::vector<Content::Segment> added);
    void reindex();

    Content content_;
};

} // namespace vexlo
