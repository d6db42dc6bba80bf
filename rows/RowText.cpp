#include "rows/RowText.h"

#include "rows/Bits.h"

#include <algorithm>
#include <array>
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
        if (mask)
            return p + std::countr_zero(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p < end && *p != '\n' && *p != '\r')
        ++p;
    return p;
}

#if defined(__SSE2__)
namespace {

// The LFs and the CRs among 64 bytes from p, as a word each (bit i: byte i).
struct BreakBits {
    std::uint64_t lfs = 0;
    std::uint64_t crs = 0;
};
[[gnu::always_inline]] inline BreakBits breakBits64(const char* p)
{
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    BreakBits bits;
    for (int i = 0; i < 4; ++i) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        bits.lfs |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lf)))} << (16 * i);
        bits.crs |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, cr)))} << (16 * i);
    }
    return bits;
}

} // namespace
#endif

VEXLO_COUNTS_BITS std::size_t countLines(std::string_view text)
{
    // Every LF and every CR ends a line, except a CR whose LF ends the same line.
    const char* p = text.data();
    const char* const end = p + text.size();
    std::size_t breaks = 0;
    bool crBefore = false;  // the byte before p was a CR
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    // Sixty-four bytes at a time, their breaks as one word each, and then sixteen.
    while (end - p >= 64) {
        const auto [lfs, crs] = breakBits64(p);
        const std::uint64_t crBeforeLf = ((crs << 1) | (crBefore ? 1u : 0u)) & lfs;
        breaks += static_cast<std::size_t>(countBits(lfs) + countBits(crs) - countBits(crBeforeLf));
        crBefore = (crs >> 63) & 1u;
        p += 64;
    }
    while (end - p >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lf)));
        const auto crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, cr)));
        const unsigned crBeforeLf = ((crs << 1) | (crBefore ? 1u : 0u)) & lfs;
        breaks += static_cast<std::size_t>(countBits(lfs) + countBits(crs)
                                           - countBits(crBeforeLf));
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

std::uint64_t RowText::indexBytes(std::uint64_t lines)
{
    return lines + MarkEvery + 4 * (lines / MarkEvery + 1);
}

VEXLO_COUNTS_BITS void RowText::findLines(std::size_t lines)
{
    const std::string_view all = text();
    lines_ = lines == UnknownLines ? countLines(all) : lines;
    marks_ = BlockArray<std::uint32_t>(lines_ / MarkEvery + 1);
    // Whole groups of MarkEvery, so that a group is read in whole loads of sixteen.
    const std::size_t capacity = (lines_ / MarkEvery + 1) * MarkEvery;
    regions_ = BlockArray<std::uint8_t>(capacity);
    const char* const base = all.data();
    const std::size_t size = all.size();
    std::size_t start = 0;  // where the next line starts
    std::size_t found = 0;  // lines found
    // Written through pointers of their own: a byte stored may be any object to the compiler,
    // which would read the arrays' sizes again after each.
    std::uint32_t* const marks = marks_.data();
    std::uint8_t* const regions = regions_.data();
    // The next line runs up to `next`, its break included.
    const auto lineTo = [&](std::size_t next) {
        if (found % MarkEvery == 0)
            marks[found / MarkEvery] = static_cast<std::uint32_t>(start);
        const std::size_t region = next - start;
        if (region >= LongLine) {
            longRegions_.emplace_back(static_cast<std::uint32_t>(found), static_cast<std::uint32_t>(region));
            regions[found] = LongLine;
        } else {
            regions[found] = static_cast<std::uint8_t>(region);
        }
        start = next;
        ++found;
    };
#if defined(__SSE2__)
    // Sixty-four bytes at a time: the last byte of each break is an LF, or a CR that no LF follows.
    for (std::size_t at = 0; at + 64 <= size && found < lines_; at += 64) {
        const auto [lfs, crs] = breakBits64(base + at);
        const std::uint64_t lfAfter = (lfs >> 1) | std::uint64_t{at + 64 < size && base[at + 64] == '\n'} << 63;
        for (std::uint64_t ends = lfs | (crs & ~lfAfter); ends != 0 && found < lines_; ends &= ends - 1)
            lineTo(at + static_cast<std::size_t>(std::countr_zero(ends)) + 1);
    }
#endif
    // The rest a line at a time (no break stands between `start` and where the blocks ended).
    const char* const end = base + size;
    while (found < lines_) {
        const char* const p = base + start;
        const char* stop = findBreak(p, end);
        if (stop < end)
            stop += (*stop == '\r' && stop + 1 < end && stop[1] == '\n') ? 2 : 1;
        lineTo(static_cast<std::size_t>(stop - base));
    }
    if (lines_ % MarkEvery == 0)
        marks[lines_ / MarkEvery] = static_cast<std::uint32_t>(size);
    marks_.resize(lines_ / MarkEvery + 1);
    std::fill(regions + lines_, regions + capacity, std::uint8_t{0});
    regions_.resize(capacity);
}

std::size_t RowText::longRegionOf(std::size_t index) const
{
    const auto it = std::lower_bound(longRegions_.begin(), longRegions_.end(), index,
                                     [](const auto& entry, std::size_t line) { return entry.first < line; });
    return it->second;
}

std::size_t RowText::startOf(std::size_t index) const
{
    const std::size_t group = index / MarkEvery;
    const std::size_t before = index % MarkEvery;  // lines of its group before it
    std::size_t start = marks_[group];
    const std::uint8_t* const regions = regions_.data() + group * MarkEvery;
#if defined(__SSE2__)
    // The group's regions before the line summed sixteen at once, where none of them is long.
    static constexpr std::array<std::uint8_t, 16> Order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    static_assert(MarkEvery % Order.size() == 0);
    const __m128i order = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Order.data()));
    __m128i sums = _mm_setzero_si128();
    int longs = 0;
    for (std::size_t at = 0; at < before; at += Order.size()) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(regions + at));
        const auto here = static_cast<char>(std::min(Order.size(), before - at));
        const __m128i counted = _mm_and_si128(chunk, _mm_cmplt_epi8(order, _mm_set1_epi8(here)));
        longs |= _mm_movemask_epi8(_mm_cmpeq_epi8(counted, _mm_set1_epi8(static_cast<char>(LongLine))));
        sums = _mm_add_epi64(sums, _mm_sad_epu8(counted, _mm_setzero_si128()));
    }
    if (longs == 0)
        return start + static_cast<std::size_t>(_mm_cvtsi128_si32(sums))
             + static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
#endif
    for (std::size_t k = 0; k < before; ++k)
        start += regionOf(group * MarkEvery + k);
    return start;
}

std::string_view RowText::lineText(std::size_t index) const
{
    return lineAt(startOf(index), regionOf(index));
}

} // namespace vexlo
