// The memo's widths: the font it draws with, and where along a line each character lies (with
// checkpoints along long lines, so that a slice of one is measured without the rest).
#include "platform/Memo.h"

#include "platform/Fonts.h"
#include "rows/Utf8.h"

#include <QFontMetrics>

#include <algorithm>
#include <limits>

namespace vexlo {

namespace {

// Lines at least this long keep checkpoints so that painting a slice of them stays cheap.
constexpr std::size_t CheckpointMinBytes = 8192;
constexpr std::size_t CheckpointStride = 1024;

} // namespace

// ---- Widths ----

void Memo::updateMetrics()
{
    drawFont_ = font();
    // Drawing and caret agree only when each character advances by its own width.
    drawFont_.setKerning(false);
    drawFont_.setStyleStrategy(QFont::StyleStrategy(drawFont_.styleStrategy() | QFont::PreferNoShaping));
    const QFontMetrics fm(drawFont_);
    lineHeight_ = std::max(1, textHeight(drawFont_));
    ascent_ = lineHeight_ - fm.descent();
    textWidths_ = TextWidths(TextWidths::advancesOf(drawFont_));
    checkpoints_.clear();
    lineWidths_.setWidthFunction([this](std::string_view s) { return textWidths_.width(s); });
}

// Checkpoints are laid as far as asked for: up to the offset, or up to the x, whichever comes first.
const Memo::Checkpoints* Memo::checkpointsFor(int index, std::size_t uptoOffset, Fixed uptoX) const
{
    const std::string_view s = lineAt(index);
    if (s.size() < CheckpointMinBytes)
        return nullptr;
    Checkpoints& c = checkpoints_[index];
    if (c.complete || (!c.offsets.empty() && (c.offsets.back() > uptoOffset || c.xs.back() > uptoX)))
        return &c;
    std::size_t p = 0;
    Fixed x = 0;
    if (!c.offsets.empty()) {
        p = c.offsets.back();
        x = c.xs.back();
        c.offsets.pop_back();
        c.xs.pop_back();
    }
    while (p < s.size()) {
        c.offsets.push_back(p);
        c.xs.push_back(x);
        if (p > uptoOffset || x > uptoX)
            return &c;
        // The next checkpoint is where the next character starts.
        std::size_t next = std::min(s.size(), p + CheckpointStride);
        while (next < s.size() && utf8::isContinuation(static_cast<unsigned char>(s[next])))
            ++next;
        x += textWidths_.widthRange(s, p, next);
        p = next;
    }
    c.complete = true;
    return &c;
}

Memo::Fixed Memo::xAt(int index, std::size_t offset) const
{
    const std::string_view s = lineAt(index);
    offset = std::min(offset, s.size());
    std::size_t from = 0;
    Fixed x = 0;
    if (const Checkpoints* c = checkpointsFor(index, offset, std::numeric_limits<Fixed>::max())) {
        const auto k = std::upper_bound(c->offsets.begin(), c->offsets.end(), offset) - c->offsets.begin() - 1;
        from = c->offsets[k];
        x = c->xs[k];
    }
    textWidths_.scan(s, from, offset, s.size(), x);
    return x;
}

// The character under x (its start and, in startX, its x); the line's end when x lies past it.
std::size_t Memo::locate(int index, Fixed x, Fixed& startX) const
{
    const std::string_view s = lineAt(index);
    std::size_t p = 0;
    Fixed px = 0;
    if (const Checkpoints* c = checkpointsFor(index, std::numeric_limits<std::size_t>::max(), x)) {
        const auto k = std::upper_bound(c->xs.begin(), c->xs.end(), x) - c->xs.begin() - 1;
        if (k >= 0) {
            p = c->offsets[k];
            px = c->xs[k];
        }
    }
    while (p < s.size()) {
        const utf8::Unit u = utf8::decodeAt(s, p);
        const Fixed adv = textWidths_.advanceOf(u.cp);
        if (px + adv > x)
            break;
        px += adv;
        p += u.len;
    }
    startX = px;
    return p;
}

// The caret position nearest to x.
std::size_t Memo::hitOffset(int index, Fixed x) const
{
    const std::string_view s = lineAt(index);
    Fixed startX = 0;
    std::size_t p = locate(index, x, startX);
    if (p < s.size()) {
        const utf8::Unit u = utf8::decodeAt(s, p);
        if (x - startX > textWidths_.advanceOf(u.cp) / 2)
            p += u.len;
    }
    return p;
}

} // namespace vexlo
