// The memo as a view: its lines, scrolling and painting.
#include "platform/Memo.h"

#include "platform/Fonts.h"
#include "platform/MemoAccessible.h"
#include "rows/Utf8.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimerEvent>

#include <algorithm>
#include <climits>
#include <limits>
#include <memory>

namespace vexlo {

namespace {

// Lines at least this long keep checkpoints so that painting a slice of them stays cheap.
constexpr std::size_t CheckpointMinBytes = 8192;
constexpr std::size_t CheckpointStride = 1024;

} // namespace

Memo::Memo(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    installMemoAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    updateMetrics();
    updateScrollBars();
}

// ---- The lines ----

void Memo::setRowText(SharedRowText rows, std::int64_t firstNumber)
{
    store_.setRows(std::move(rows), firstNumber);
    textReplaced();
}

void Memo::setContent(LineStore::Content content)
{
    store_.restore(std::move(content));
    textReplaced();
}

void Memo::setLines(const std::vector<std::string>& lines)
{
    // Held as one text, so that later edits and undo need not copy the lines one by one.
    std::size_t total = 0;
    for (const auto& l : lines)
        total += l.size() + 1;
    std::string joined;
    joined.reserve(total);
    for (const auto& l : lines) {
        joined += l;
        joined += '\n';
    }
    setRowText(std::make_shared<const RowText>(RowText::copyOf(joined)));
}

void Memo::setText(std::string_view utf8)
{
    store_.setText(utf8);
    textReplaced();
}

std::string Memo::text() const
{
    return store_.text();
}

void Memo::clear()
{
    store_.clear();
    textReplaced();
}

void Memo::appendLine(std::string_view line)
{
    const std::size_t held = store_.heldLines();
    store_.appendLine(line);
    lineWidths_.linesReplaced(held - 1, held - 1, held);
    linesChanged(0);
    edited();
}

int Memo::lineCount() const
{
    return static_cast<int>(std::min<std::size_t>(store_.lineCount(), INT_MAX));
}

std::string Memo::line(int index) const
{
    return store_.shownLine(static_cast<std::size_t>(index));
}

int Memo::heldLines() const
{
    return static_cast<int>(std::min<std::size_t>(store_.heldLines(), INT_MAX));
}

// A line as shown. Numbered lines are built on demand and kept for a while, so that the paint
// and the caret work on the same text without building it for every look.
std::string_view Memo::lineAt(int index) const
{
    const auto i = static_cast<std::size_t>(index);
    const LineView line = store_.line(i);
    if (line.number < 0)
        return line.text;
    for (const BuiltLine& b : built_)
        if (b.line == index && b.version == version_)
            return b.text;
    BuiltLine& b = built_[nextBuilt_++ % built_.size()];
    b.line = index;
    b.version = version_;
    b.text.clear();
    store_.shownLine(i, b.text);
    return b.text;
}

// A whole new text: caret to the start, view to the top, nothing to undo.
void Memo::textReplaced()
{
    lineWidths_.forgetAll();
    linesChanged(0);
    undo_.clear();
    lastEdit_ = EditKind::None;
    caret_ = anchor_ = Pos{};
    goalX_ = -1;
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    emit textChanged();
}

// The text changed from this line on, and the places kept along long lines no longer hold.
void Memo::linesChanged(std::size_t firstLine)
{
    textEdited(firstLine);
    checkpoints_.clear();
}

// The text changed from this line on.
void Memo::textEdited(std::size_t firstLine)
{
    ++version_;
    changes_.push_back({version_, firstLine});
    if (changes_.size() > ChangesKept)
        changes_.erase(changes_.begin());
}

std::size_t Memo::linesKeptSince(std::uint64_t version) const
{
    if (version == version_)
        return store_.heldLines();
    // Every change since then must still be known, or nothing is known to be kept.
    if (changes_.empty() || changes_.front().version > version + 1)
        return 0;
    std::size_t kept = store_.heldLines();
    for (const Change& c : changes_)
        if (c.version > version)
            kept = std::min(kept, c.firstLine);
    return kept;
}

// After an edit of part of the text.
void Memo::edited()
{
    caret_ = clampPos(caret_);
    anchor_ = clampPos(anchor_);
    updateScrollBars();
    viewport()->update();
    emit textChanged();
}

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

// ---- Scrolling ----

int Memo::fullRowsVisible() const
{
    return std::max(1, viewport()->height() / lineHeight_);
}

// The sideways range covers the widest line measured so far: a short text is measured whole,
// a long one as its lines come into view, so the range grows as the user scrolls.
void Memo::updateScrollBars()
{
    const int rows = fullRowsVisible();
    const long long vmax = std::max<long long>(0, static_cast<long long>(store_.heldLines()) - rows);
    verticalScrollBar()->setRange(0, static_cast<int>(std::min<long long>(vmax, INT_MAX)));
    verticalScrollBar()->setPageStep(rows);
    verticalScrollBar()->setSingleStep(1);

    rangeWidest_ = lineWidths_.widest();
    const long long contentWidth = LeftMargin + (rangeWidest_ + 63) / 64 + 3; // the caret fits after the widest line
    const long long hmax = std::max<long long>(0, contentWidth - viewport()->width());
    horizontalScrollBar()->setRange(0, static_cast<int>(std::min<long long>(hmax, INT_MAX)));
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
    horizontalScrollBar()->setSingleStep(std::max<int>(1, static_cast<int>(textWidths_.advanceOf(' ') * 4 / 64)));
}

void Memo::widestMayHaveGrown()
{
    if (lineWidths_.widest() != rangeWidest_)
        updateScrollBars();
}

void Memo::scrollContentsBy(int, int)
{
    viewport()->update();
}

void Memo::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    updateScrollBars();
}

void Memo::changeEvent(QEvent* e)
{
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        updateMetrics();
        updateScrollBars();
        viewport()->update();
    } else if (e->type() == QEvent::PaletteChange) {
        viewport()->update();
    }
}

void Memo::ensureCaretVisible()
{
    QScrollBar* v = verticalScrollBar();
    const int rows = fullRowsVisible();
    if (caret_.line < v->value())
        v->setValue(caret_.line);
    else if (caret_.line >= v->value() + rows)
        v->setValue(caret_.line - rows + 1);

    // The caret's line must lie within the sideways range before the view can follow it.
    lineWidths_.width(static_cast<std::size_t>(caret_.line));
    widestMayHaveGrown();
    QScrollBar* h = horizontalScrollBar();
    const int width = viewport()->width();
    const long long x = LeftMargin + xAt(caret_.line, caret_.offset) / 64;
    // Jump by a quarter of the view, as an edit box does, so typing does not scroll on every key.
    if (x - LeftMargin < h->value())
        h->setValue(static_cast<int>(std::clamp<long long>(x - LeftMargin - width / 4, 0, INT_MAX)));
    else if (x + 2 > static_cast<long long>(h->value()) + width)
        h->setValue(static_cast<int>(std::clamp<long long>(x + 2 - width + width / 4, 0, INT_MAX)));
}

// ---- Painting ----

QRect Memo::caretRect() const
{
    const int row = caret_.line - verticalScrollBar()->value();
    const Fixed x = Fixed(LeftMargin) * 64 + xAt(caret_.line, caret_.offset) - Fixed(horizontalScrollBar()->value()) * 64;
    const long long px = std::clamp<long long>(x / 64, -10, viewport()->width() + 10);
    return QRect(static_cast<int>(px), row * lineHeight_, 1, lineHeight_);
}

void Memo::paintEvent(QPaintEvent* e)
{
    QPainter p(viewport());
    const QPalette& pal = palette();
    const QRect area = e->rect();
    p.fillRect(area, pal.brush(QPalette::Base));
    p.setFont(drawFont_);

    const int first = verticalScrollBar()->value();
    const int width = viewport()->width();
    const int height = viewport()->height();
    const Fixed scrollX = Fixed(horizontalScrollBar()->value()) * 64;
    // The visible stretch of each line, in the line's own x (0 = its first character).
    const Fixed viewLeft = std::max<Fixed>(0, scrollX - Fixed(LeftMargin) * 64);
    const Fixed viewRight = scrollX + Fixed(width) * 64;
    auto toScreen = [&](Fixed x) { return double(x + Fixed(LeftMargin) * 64 - scrollX) / 64.0; };

    const Pos selFrom = std::min(anchor_, caret_);
    const Pos selTo = std::max(anchor_, caret_);
    const bool selecting = hasSelection();
    const int held = heldLines();

    for (int row = 0;; ++row) {
        const long long index = static_cast<long long>(first) + row;
        const int top = row * lineHeight_;
        if (index >= held || top >= height)
            break;
        const int i = static_cast<int>(index);
        // Lines that come into view are measured, so that the sideways range reaches them.
        lineWidths_.width(static_cast<std::size_t>(i));
        if (top + lineHeight_ <= area.top() || top > area.bottom())
            continue;
        const std::string_view s = lineAt(i);

        Fixed startX = 0;
        const std::size_t start = locate(i, viewLeft, startX);
        QString shown;
        Fixed x = startX;
        for (std::size_t q = start; q < s.size() && x < viewRight;) {
            const utf8::Unit u = utf8::decodeAt(s, q);
            appendDisplayed(shown, u.cp);
            x += textWidths_.advanceOf(u.cp);
            q += u.len;
        }
        const QPointF origin(toScreen(startX), top + ascent_);
        p.setPen(pal.color(QPalette::Text));
        if (!shown.isEmpty())
            p.drawText(origin, shown);

        if (selecting && i >= selFrom.line && i <= selTo.line) {
            const Fixed a = xAt(i, i == selFrom.line ? selFrom.offset : 0);
            Fixed b = xAt(i, i == selTo.line ? selTo.offset : s.size());
            if (i < selTo.line)
                b += textWidths_.advanceOf(' '); // the line break is selected too
            const double left = std::max(-1.0, toScreen(a));
            const double right = std::min(width + 1.0, toScreen(b));
            if (right > left) {
                const QRectF band(left, top, right - left, lineHeight_);
                p.save();
                p.setClipRect(band);
                p.fillRect(band, pal.brush(QPalette::Highlight));
                p.setPen(pal.color(QPalette::HighlightedText));
                if (!shown.isEmpty())
                    p.drawText(origin, shown);
                p.restore();
            }
        }
    }

    if (hasFocus() && caretShown_) {
        const int row = caret_.line - first;
        if (row >= 0 && row * lineHeight_ < height)
            p.fillRect(caretRect(), pal.brush(QPalette::Text));
    }
    widestMayHaveGrown();
}

void Memo::restartBlink()
{
    caretShown_ = true;
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0)
        blinkTimer_.start(flash / 2, this);
    else
        blinkTimer_.stop();
}

void Memo::timerEvent(QTimerEvent* e)
{
    if (e->timerId() == blinkTimer_.timerId()) {
        caretShown_ = !caretShown_;
        viewport()->update(caretRect());
        return;
    }
    if (e->timerId() == dragScrollTimer_.timerId()) {
        // Still outside the view while dragging: the selection goes on and takes the view along.
        if (dragging_)
            moveCaret(posAt(dragPoint_), true);
        else
            dragScrollTimer_.stop();
        return;
    }
    if (e->timerId() == tripleClickTimer_.timerId()) {
        tripleClickTimer_.stop();
        return;
    }
    QAbstractScrollArea::timerEvent(e);
}

void Memo::focusInEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusInEvent(e);
    restartBlink();
    viewport()->update();
}

void Memo::focusOutEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusOutEvent(e);
    blinkTimer_.stop();
    caretShown_ = false;
    viewport()->update();
}

} // namespace vexlo
