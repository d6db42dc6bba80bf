// The memo on screen: the scroll bars and keeping the caret in view, painting the lines in view,
// and the blinking caret with the focus and the timers.
#include "platform/Memo.h"

#include "rows/Utf8.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimerEvent>

#include <algorithm>
#include <climits>

namespace vexlo {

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
