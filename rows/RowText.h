#pragma once

#include "rows/Block.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace vexlo {

// A line as the graders read it: the text held, and the number drawn in front of it as "n: ".
struct LineView {
    std::string_view text;
    std::int64_t number = -1;  // -1 when the line shows no number
};

class RowText;

// Lines by index, as the graders walk them.
class LineSource {
public:
    virtual ~LineSource() = default;
    virtual std::size_t lineCount() const = 0;
    virtual LineView line(std::size_t index) const = 0;
    // Where the lines from `index` on are lines of one row text as it holds them: that text, its
    // line that `index` is, how many of its lines follow on from there (that one included), and
    // the number shown before its line 0 (-1 where none are shown). No text where they are not.
    struct HeldRun {
        const RowText* rows = nullptr;
        std::size_t from = 0;
        std::size_t count = 0;
        std::int64_t firstNumber = -1;
    };
    virtual HeldRun heldRun(std::size_t) const { return {}; }
};

// The rows of a tab, or a report: one UTF-8 text and where each of its lines starts. Lines break
// at CR LF, a lone LF and a lone CR; the empty line after a final line break is not a line, and an
// empty text has no lines. Nothing is copied per line.
class RowText : public LineSource {
public:
    RowText() = default;
    // Copies the text into a block of its own.
    static RowText copyOf(std::string_view utf8);
    // Takes a block holding the text in its bytes [from, from + size); `lines` is its line count
    // when the caller knows it already.
    static constexpr std::size_t UnknownLines = static_cast<std::size_t>(-1);
    static RowText adopt(Block text, std::size_t from, std::size_t size, std::size_t lines = UnknownLines);

    std::size_t lineCount() const override { return lines_; }
    LineView line(std::size_t index) const override { return {lineText(index)}; }
    HeldRun heldRun(std::size_t index) const override { return {this, index, lines_ - index, -1}; }
    std::string_view lineText(std::size_t index) const;
    // The whole text, line breaks as held.
    std::string_view text() const { return {text_.data() + from_, size_}; }

private:
    void findLines(std::size_t lines);

    Block text_;
    std::size_t from_ = 0;
    std::size_t size_ = 0;
    BlockArray<std::uint32_t> starts_;  // one per line, then the end of the text
    std::size_t lines_ = 0;
};

using SharedRowText = std::shared_ptr<const RowText>;

// The number of lines a text has, breaks counted as RowText splits them.
std::size_t countLines(std::string_view text);
// The first CR or LF at or after p, or end.
const char* findBreak(const char* p, const char* end);

// The same two, a byte at a time: the reference the fast ones above are tested against.
namespace plain {
std::size_t countLines(std::string_view text);
const char* findBreak(const char* p, const char* end);
} // namespace plain

} // namespace vexlo
