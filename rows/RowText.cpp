/*
 * Turns one block of UTF-8 text into lines found by index, without copying them. adopt takes the
 * block over and findLines records the offset where each line starts, closed by the text's end;
 * lineText then cuts a line out between two neighbouring offsets. countLines and findBreak have to
 * agree on what a break is, because the count sizes the offset array that the search fills. With
 * SSE2 both take 16 bytes at a time and leave the tail to a byte loop.
 */
#include "rows/RowText.h"

#include "rows/Bits.h"

#include <bit>
#include <cstring>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexlo {

const char* findBreak(const char* p, const char* end)
{
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    while (end - p >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr)));
        // Bit i of the mask is byte i of the block, so the lowest set bit is the first break:
        // "ab\ncd\r" sets bits 2 and 5, and p + 2 is returned.
        if (mask)
            return p + std::countr_zero(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p < end && *p != '\n' && *p != '\r')
        ++p;
    return p;
}

std::size_t countLines(std::string_view text)
{
    // Every LF and every CR ends a line, except a CR whose LF ends the same line.
    const char* p = text.data();
    const char* const end = p + text.size();
    std::size_t breaks = 0;
    bool crBefore = false;  // the byte before p was a CR
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    while (end - p >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lf)));
        const auto crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, cr)));
        // Shifting the CRs up one puts each on the byte after it, so the AND keeps the LFs that
        // complete a CR LF. For "a\r\nb\n", crs is 00010 and lfs 10100, giving 00100 and 2 + 1 - 1
        // = 2 breaks.
        const unsigned crBeforeLf = ((crs << 1) | (crBefore ? 1u : 0u)) & lfs;
        breaks += static_cast<std::size_t>(countBits(lfs) + countBits(crs)
                                           - countBits(crBeforeLf));
        // A CR in the block's last byte is carried over, or a CR LF split across two blocks would
        // count twice.
        crBefore = (crs >> 15) & 1u;
        p += 16;
    }
#endif
    for (; p < end; ++p) {
        if (*p == '\n') {
            if (!crBefore)
                ++breaks;
            crBefore = false;
        } else if (*p == '\r') {
            ++breaks;
            crBefore = true;
        } else {
            crBefore = false;
        }
    }
    // Text after the last break is a line too: "a\nb" has 2 lines, "a\n" has 1.
    const bool endsInBreak = !text.empty() && (text.back() == '\n' || text.back() == '\r');
    return breaks + (text.empty() || endsInBreak ? 0 : 1);
}

namespace plain {

std::size_t countLines(std::string_view text)
{
    // A line ends at each LF, and at each CR that no LF follows.
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++breaks;
    const bool lastLineOpen = !text.empty() && text.back() != '\n' && text.back() != '\r';
    return breaks + (lastLineOpen ? 1 : 0);
}

const char* findBreak(const char* p, const char* end)
{
    while (p < end && *p != '\n' && *p != '\r')
        ++p;
    return p;
}

} // namespace plain

RowText RowText::copyOf(std::string_view utf8)
{
    Block block(utf8.size());
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!utf8.empty())
        std::memcpy(block.data(), utf8.data(), utf8.size());
    return adopt(std::move(block), 0, utf8.size());
}

RowText RowText::adopt(Block text, std::size_t from, std::size_t size, std::size_t lines)
{
    // Offsets are held in 32 bits, the end of the text included.
    if (size >= UINT32_MAX)
        throw std::length_error("text of 4 GB or more");
    RowText rows;
    rows.text_ = std::move(text);
    rows.from_ = from;
    rows.size_ = size;
    rows.findLines(lines);
    return rows;
}

void RowText::findLines(std::size_t lines)
{
    const std::string_view all = text();
    // A count handed in must equal what countLines would give: the loop below runs exactly that
    // often, so a smaller one merges the remaining lines into the last.
    lines_ = lines == UnknownLines ? countLines(all) : lines;
    starts_ = BlockArray<std::uint32_t>(lines_ + 1);
    const char* const base = all.data();
    const char* const end = base + all.size();
    const char* p = base;
    for (std::size_t i = 0; i < lines_; ++i) {
        starts_.push_back(static_cast<std::uint32_t>(p - base));
        const char* stop = findBreak(p, end);
        // "a\r\nb" gets the starts 0 and 3, then the end 4.
        if (stop < end)
            stop += (*stop == '\r' && stop + 1 < end && stop[1] == '\n') ? 2 : 1;
        p = stop;
    }
    starts_.push_back(static_cast<std::uint32_t>(all.size()));
}

// Needs index < lineCount(). The view points into the held block and lives no longer than it.
std::string_view RowText::lineText(std::size_t index) const
{
    const char* const base = text_.data() + from_;
    const std::uint32_t start = starts_[index];
    std::uint32_t stop = starts_[index + 1];
    // The region ends in its line break, except for a last line without one.
    if (stop > start && base[stop - 1] == '\n') {
        --stop;
        if (stop > start && base[stop - 1] == '\r')
            --stop;
    } else if (stop > start && base[stop - 1] == '\r') {
        --stop;
    }
    return {base + start, stop - start};
}

} // namespace vexlo
