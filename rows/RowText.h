#pragma once

#include "rows/Block.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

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

    // The lines in turn from one of them on, each found from the one before.
    class Walk {
    public:
        Walk(const RowText& rows, std::size_t index)
            : rows_(&rows), index_(index), start_(rows.startOf(index)), region_(rows.regionOf(index)) {}
        std::string_view line() const { return rows_->lineAt(start_, region_); }
        void next()
        {
            start_ += region_;
            region_ = rows_->regionOf(++index_);
        }

    private:
        const RowText* rows_;
        std::size_t index_;
        std::size_t start_;
        std::size_t region_;
    };

    // The bytes a text of so many lines takes to hold where they are, besides the text.
    static std::uint64_t indexBytes(std::uint64_t lines);

private:
    // Where every so many lines start, and each line's length with its break in one byte, keep
    // a file's lines in a little over one byte each: four bytes a line was a sixth of a file of
    // short rows. Lines of LongLine bytes or more are listed apart.
    static constexpr std::size_t MarkEvery = 64;
    static constexpr std::uint8_t LongLine = 255;

    void findLines(std::size_t lines);
    std::size_t startOf(std::size_t index) const;
    // The bytes of a line with its break; 0 past the last line.
    std::size_t regionOf(std::size_t index) const
    {
        const std::uint8_t bytes = regions_[index];
        return bytes != LongLine ? bytes : longRegionOf(index);
    }
    std::size_t longRegionOf(std::size_t index) const;
    // A line's text: its region without the break that ends it.
    std::string_view lineAt(std::size_t start, std::size_t region) const
    {
        const char* const line = text_.data() + from_ + start;
        // The region ends in its line break, except for a last line without one.
        if (region > 0 && line[region - 1] == '\n')
            --region;
        if (region > 0 && line[region - 1] == '\r')
            --region;
        return {line, region};
    }

    Block text_;
    std::size_t from_ = 0;
    std::size_t size_ = 0;
    std::size_t lines_ = 0;
    BlockArray<std::uint32_t> marks_;    // where lines 0, MarkEvery, 2 * MarkEvery, ... start
    BlockArray<std::uint8_t> regions_;   // each line's region, then zeros to a whole MarkEvery
    std::vector<std::pair<std::uint32_t, std::uint32_t>> longRegions_;  // line and region, in order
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
