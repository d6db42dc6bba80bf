// Text measurement for the memo: widths of runs of text, and the widths of its lines kept.
#include "platform/TextWidths.h"

#include "rows/Bits.h"
#include "rows/Numbering.h"
#include "rows/Utf8.h"

#include <QFontMetricsF>

#include <algorithm>

namespace vexlo {

namespace {

constexpr char16_t Replacement = 0xFFFD;

} // namespace

void appendDisplayed(QString& out, char32_t cp)
{
    if (cp == '\t' || cp == 0x2028 || cp == 0x2029) {
        out += QLatin1Char(' ');
    } else if (cp == utf8::Invalid || cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
        out += QChar(Replacement);
    } else if (cp > 0xFFFF) {
        out += QChar(QChar::highSurrogate(cp));
        out += QChar(QChar::lowSurrogate(cp));
    } else {
        out += QChar(static_cast<char16_t>(cp));
    }
}

// ---- Widths of runs ----

TextWidths::Advance TextWidths::advancesOf(const QFont& font)
{
    return [metrics = QFontMetricsF(font)](char32_t cp) {
        QString shown;
        appendDisplayed(shown, cp);
        return toFixed(metrics.horizontalAdvance(shown));
    };
}

TextWidths::TextWidths()
    : TextWidths([](char32_t) { return Fixed(0); })
{
}

TextWidths::TextWidths(Advance advance)
    : advance_(std::move(advance))
{
    for (char32_t c = 0; c < 128; ++c)
        ascii_[c] = advance_(c);
    invalid_ = advance_(utf8::Invalid);
    digitsAlike_ = std::all_of(ascii_.begin() + '0', ascii_.begin() + '9' + 1, [&](Fixed w) { return w == ascii_['0']; });
}

TextWidths::Fixed TextWidths::otherAdvance(char32_t cp) const
{
    if (cp == utf8::Invalid)
        return invalid_;
    auto it = other_.find(cp);
    if (it != other_.end())
        return it->second;
    const Fixed w = advance_(cp);
    other_.emplace(cp, w);
    return w;
}

std::size_t TextWidths::scan(std::string_view s, std::size_t from, std::size_t stopAt, std::size_t end, Fixed& x) const
{
    const std::string_view within = s.substr(0, end);
    const char* d = s.data();
    std::size_t p = from;
    Fixed w = x;
    while (p < stopAt) {
        auto c = static_cast<unsigned char>(d[p]);
        if (c < 0x80) {
            w += ascii_[c];
            ++p;
            continue;
        }
        const utf8::Unit u = utf8::decodeAt(within, p);
        w += otherAdvance(u.cp);
        p += u.len;
    }
    x = w;
    return p;
}

TextWidths::Fixed TextWidths::widthRange(std::string_view s, std::size_t from, std::size_t to) const
{
    Fixed x = 0;
#if defined(__SSE2__)
    // A report line is megabytes of row numbers and commas: where the digits are all as wide,
    // sixteen of those characters are measured by counting them.
    if (to - from >= 256 && digitsAlike_) {
        const __m128i belowZero = _mm_set1_epi8('0' - 1), aboveNine = _mm_set1_epi8('9' + 1);
        const __m128i comma = _mm_set1_epi8(',');
        while (to - from >= 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + from));
            const auto digits = static_cast<unsigned>(_mm_movemask_epi8(
                _mm_and_si128(_mm_cmpgt_epi8(block, belowZero), _mm_cmplt_epi8(block, aboveNine))));
            const auto commas = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, comma)));
            if ((digits | commas) != 0xFFFF) {
                // Something else: measure up to the next block start one character at a time.
                from = scan(s, from, from + 1, to, x);
                continue;
            }
            x += countBits(digits) * ascii_['0'] + countBits(commas) * ascii_[','];
            from += 16;
        }
    }
#endif
    scan(s, from, to, to, x);
    return x;
}

// ---- Widths of lines ----

void LineWidths::setWidthFunction(WidthFunction width)
{
    widthOf_ = std::move(width);
    forgetAll();
}

void LineWidths::forgetAll()
{
    widths_.clear();
    widest_ = 0;
    exact_ = true;
}

LineWidths::Width LineWidths::width(std::size_t index) const
{
    if (const auto it = widths_.find(index); it != widths_.end())
        return it->second;
    if (!widthOf_)
        return 0;
    const LineView v = lines_.line(index);
    Width w = widthOf_(v.text);
    if (v.number >= 0) {
        char prefix[24];
        w += widthOf_(std::string_view(prefix, writeNumberPrefix(prefix, v.number)));
    }
    // A long text scrolled through keeps no more than so many widths; the widest stays a bound.
    if (widths_.size() >= WidthsKept) {
        widths_.clear();
        exact_ = false;
    }
    widths_.emplace(index, w);
    widest_ = std::max(widest_, w);
    return w;
}

void LineWidths::setWidth(std::size_t index, Width width)
{
    auto [it, added] = widths_.try_emplace(index, width);
    const Width old = added ? -1 : it->second;
    it->second = width;
    if (width >= widest_) {
        widest_ = width;
    } else if (old == widest_) {
        widestLost();
    }
}

// The widest line changed or went. A short text finds its widest again among its widths; a long
// one, whose widths are not all known, keeps the widest it had as a bound.
void LineWidths::widestLost()
{
    if (lines_.heldLines() > MeasuredWhole) {
        exact_ = false;
        return;
    }
    widest_ = 0;
    for (const auto& [i, w] : widths_)
        widest_ = std::max(widest_, w);
}

LineWidths::Width LineWidths::widest() const
{
    // A short text is measured whole, so that its widest line is known before it is shown.
    const std::size_t held = lines_.heldLines();
    if (widthOf_ && held <= MeasuredWhole && (widths_.size() < held || !exact_)) {
        for (std::size_t i = 0; i < held; ++i)
            width(i);
        widest_ = 0;
        for (const auto& [i, w] : widths_)
            widest_ = std::max(widest_, w);
        exact_ = true;
    }
    return widest_;
}

void LineWidths::linesReplaced(std::size_t first, std::size_t last, std::size_t heldBefore)
{
    const auto shift = static_cast<std::ptrdiff_t>(lines_.heldLines()) - static_cast<std::ptrdiff_t>(heldBefore);
    bool widestGone = false;
    auto it = widths_.lower_bound(first);
    while (it != widths_.end() && it->first <= last) {
        widestGone = widestGone || it->second == widest_;
        it = widths_.erase(it);
    }
    if (shift != 0 && it != widths_.end()) {
        std::map<std::size_t, Width> moved;
        for (auto m = it; m != widths_.end(); ++m)
            moved.emplace_hint(moved.end(), static_cast<std::size_t>(static_cast<std::ptrdiff_t>(m->first) + shift), m->second);
        widths_.erase(it, widths_.end());
        widths_.merge(moved);
    }
    if (widestGone)
        widestLost();
}

} // namespace vexlo
