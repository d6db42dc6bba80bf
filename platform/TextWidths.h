#pragma once

#include "rows/LineStore.h"

#include <QFont>
#include <QString>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <unordered_map>

namespace vexlo {

// What is drawn for a character: control characters and broken bytes must show as something.
void appendDisplayed(QString& out, char32_t cp);

// How wide runs of UTF-8 text are drawn when every character advances by its own width (no
// kerning, no shaping), as the memo draws them.
class TextWidths {
public:
    // Widths are kept in 1/64 pixel so that sums of character advances are exact.
    using Fixed = std::int64_t;
    static Fixed toFixed(double px) { return std::llround(px * 64.0); }
    // The advance of one character as drawn (utf8::Invalid for a byte that starts no character).
    using Advance = std::function<Fixed(char32_t)>;
    // The advances of a font as the memo draws its characters (see appendDisplayed).
    static Advance advancesOf(const QFont& font);

    // Every character 0 wide, until a font is set.
    TextWidths();
    explicit TextWidths(Advance advance);

    Fixed advanceOf(char32_t cp) const { return cp < 128 ? ascii_[cp] : otherAdvance(cp); }
    // Walks the characters from `from` (a character start) while they start before stopAt, adding
    // their advances to x; bytes from `end` on count as absent. Returns where it stopped.
    std::size_t scan(std::string_view s, std::size_t from, std::size_t stopAt, std::size_t end, Fixed& x) const;
    // The width of bytes [from, to) of s (from a character start; bytes from `to` on count as absent).
    Fixed widthRange(std::string_view s, std::size_t from, std::size_t to) const;
    Fixed width(std::string_view s) const { return widthRange(s, 0, s.size()); }

private:
    Fixed otherAdvance(char32_t cp) const;

    Advance advance_;
    std::array<Fixed, 128> ascii_{};
    Fixed invalid_ = 0;
    bool digitsAlike_ = false; // '0' to '9' all as wide
    mutable std::unordered_map<char32_t, Fixed> other_;
};

// The widths of the lines of a LineStore as shown (number prefix included), measured when first
// asked for and kept until the line changes. A text of few lines is measured whole and its widest
// line is exact. A longer one is measured line by line as lines are asked for, and its widest is
// the widest measured so far: it grows as lines are shown and does not shrink when they are edited.
// Whoever edits the store tells the widths which lines changed.
class LineWidths {
public:
    using Width = std::int64_t;
    // How wide a piece of a line is drawn; the prefix and the text are measured apart.
    using WidthFunction = std::function<Width(std::string_view)>;

    explicit LineWidths(const LineStore& lines) : lines_(lines) {}

    void setWidthFunction(WidthFunction width);
    Width width(std::size_t index) const;
    // A width the caller worked out itself (from the width before an edit).
    void setWidth(std::size_t index, Width width);
    bool known(std::size_t index) const { return widths_.count(index) != 0; }
    // The widest line measured so far (a short text is measured whole first).
    Width widest() const;

    // The whole text was replaced.
    void forgetAll();
    // Held lines [first, last] were replaced by what the store holds there now, and the lines after
    // them moved along; the store held heldBefore lines before the edit.
    void linesReplaced(std::size_t first, std::size_t last, std::size_t heldBefore);

    // Texts of at most this many lines have all their widths measured.
    static constexpr std::size_t MeasuredWhole = 2000;
    // At most so many widths are kept at once.
    static constexpr std::size_t WidthsKept = 1 << 16;

private:
    void widestLost();

    const LineStore& lines_;
    WidthFunction widthOf_;
    mutable std::map<std::size_t, Width> widths_;
    mutable Width widest_ = 0;
    mutable bool exact_ = true;  // widest_ is the widest of all lines measured, not a bound
};

} // namespace vexlo
