// The memo's caret and selection: where a point or a place in the text lies, moving the caret,
// and selecting by words, lines or the whole text.
#include "platform/Memo.h"

#include "platform/MemoAccessible.h"
#include "platform/MemoUtf8.h"
#include "rows/Utf8.h"

#include <QScrollBar>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace vexlo {

namespace {

using memoutf8::hardBefore;
using memoutf8::hardAfter;

// The start of the character that holds byte p (p itself when a character starts there).
std::size_t unitStart(std::string_view s, std::size_t p)
{
    p = std::min(p, s.size());
    // hardBefore backs up over continuation bytes, and the walk then steps by whole characters
    // until one would pass p. For a two-byte character at 0, p = 1 gives q = 0, whose next
    // boundary 2 lies past 1, so the result is 0.
    std::size_t q = hardBefore(s, p);
    while (q < p) {
        const std::size_t n = utf8::nextBoundary(s, q);
        if (n > p)
            return q;
        q = n;
    }
    return q;
}

// Bytes from 0x80 up count as word bytes, so a word with accented letters is not broken inside a
// character. The parameter must be unsigned, as isalnum is undefined for negative values other
// than EOF.
bool isWordByte(unsigned char c) { return c >= 0x80 || std::isalnum(c) || c == '_'; }

} // namespace

// ---- Caret and selection ----

Memo::Pos Memo::clampPos(Pos p) const
{
    // At least one line must be held: std::clamp needs a low bound that is not above the high one.
    p.line = std::clamp(p.line, 0, heldLines() - 1);
    p.offset = unitStart(lineAt(p.line), p.offset);
    return p;
}

Memo::Pos Memo::lastPos() const
{
    return fromStore(store_.endPos());
}

Memo::Pos Memo::posAt(QPointF point) const
{
    const long long row = static_cast<long long>(std::floor(point.y() / lineHeight_));
    const long long index = std::clamp<long long>(verticalScrollBar()->value() + row, 0, static_cast<long long>(heldLines()) - 1);
    // The scroll bar counts whole pixels and Fixed counts 64ths of one, hence the factor.
    const Fixed x = TextWidths::toFixed(point.x() - LeftMargin) + Fixed(horizontalScrollBar()->value()) * 64;
    const int i = static_cast<int>(index);
    return {i, hitOffset(i, std::max<Fixed>(0, x))};
}

// The character under a point, not the nearest place between two.
Memo::Pos Memo::charAt(QPointF point) const
{
    Pos under = posAt(point);
    const Fixed x = TextWidths::toFixed(point.x() - LeftMargin) + Fixed(horizontalScrollBar()->value()) * 64;
    Fixed startX = 0;
    under.offset = locate(under.line, std::max<Fixed>(0, x), startX);
    return under;
}

// goalX_ is left alone here, so vertical movement can keep its column; a caller that ends such a
// run must reset it to -1 itself.
void Memo::moveCaret(Pos p, bool select)
{
    const Pos before = caret_;
    caret_ = clampPos(p);
    if (!select)
        anchor_ = caret_;
    ensureCaretVisible();
    restartBlink();
    viewport()->update();
    // Compared after clamping, so a move that the text's edge stops reports nothing.
    if (caret_ != before)
        memoCaretMoved(this);
}

LineStore::Pos Memo::caretPosition() const { return toStore(caret_); }
LineStore::Pos Memo::anchorPosition() const { return toStore(anchor_); }

void Memo::select(LineStore::Pos anchor, LineStore::Pos caret)
{
    // The anchor has to be in place first: moveCaret with select set keeps it, and already
    // schedules the repaint.
    anchor_ = clampPos(fromStore(anchor));
    moveCaret(fromStore(caret), true);
    goalX_ = -1;
    selectionMade();
}

QRect Memo::placeRect(LineStore::Pos place) const
{
    const Pos p = clampPos(fromStore(place));
    const int row = p.line - verticalScrollBar()->value();
    const Fixed x = Fixed(LeftMargin) * 64 + xAt(p.line, p.offset) - Fixed(horizontalScrollBar()->value()) * 64;
    const std::string_view s = lineAt(p.line);
    // At the end of a line there is no character to measure, so a space stands in. The width below
    // is at least one pixel, even where w / 64 comes to 0.
    const Fixed w = p.offset < s.size() ? textWidths_.advanceOf(utf8::decodeAt(s, p.offset).cp) : textWidths_.advanceOf(' ');
    const QRect inView(static_cast<int>(x / 64), row * lineHeight_, static_cast<int>(std::max<Fixed>(1, w / 64)), lineHeight_);
    return inView.translated(viewport()->pos());
}

LineStore::Pos Memo::placeAt(QPoint memoPoint) const
{
    return toStore(charAt(QPointF(memoPoint - viewport()->pos())));
}

void Memo::scrollToPlace(LineStore::Pos place)
{
    // ensureCaretVisible works from caret_, so the caret is lent to the place and then put back.
    // moveCaret would instead restart the blink and report a move.
    const Pos keepCaret = caret_;
    const Pos keepAnchor = anchor_;
    caret_ = clampPos(fromStore(place));
    ensureCaretVisible();
    caret_ = keepCaret;
    anchor_ = keepAnchor;
    viewport()->update();
}

std::string Memo::selectedText() const
{
    return store_.textBetween(toStore(std::min(anchor_, caret_)), toStore(std::max(anchor_, caret_)));
}

Memo::Pos Memo::wordLeft(Pos p) const
{
    // The line break is a stop of its own: from a line's start the caret goes to the end of the
    // line above, not into its last word.
    if (p.offset == 0)
        return p.line > 0 ? Pos{p.line - 1, lineAt(p.line - 1).size()} : p;
    const std::string_view s = lineAt(p.line);
    std::size_t q = p.offset;
    // Going left skips the gap first, then the word: in "foo  bar", 8 leads to 5, and 5 leads over
    // the blanks to 0.
    while (q > 0 && !isWordByte(static_cast<unsigned char>(s[q - 1])))
        --q;
    while (q > 0 && isWordByte(static_cast<unsigned char>(s[q - 1])))
        --q;
    return {p.line, unitStart(s, q)};
}

Memo::Pos Memo::wordRight(Pos p) const
{
    const std::string_view s = lineAt(p.line);
    if (p.offset >= s.size())
        return p.line + 1 < heldLines() ? Pos{p.line + 1, 0} : p;
    std::size_t q = p.offset;
    // Going right skips the word first, then the gap, so it stops where the next word starts: in
    // "foo  bar", 0 leads to 5.
    while (q < s.size() && isWordByte(static_cast<unsigned char>(s[q])))
        ++q;
    while (q < s.size() && !isWordByte(static_cast<unsigned char>(s[q])))
        ++q;
    return {p.line, unitStart(s, q)};
}

// The word that holds the character at p, or the run of blanks there, or that one sign: what a
// double-click selects.
void Memo::selectWordAt(Pos p)
{
    const std::string_view s = lineAt(p.line);
    if (s.empty())
        return;
    // A place past the last character falls back to the line's last byte.
    const std::size_t at = std::min(p.offset, s.size() - 1);
    const bool word = isWordByte(static_cast<unsigned char>(s[at]));
    const bool blank = s[at] == ' ' || s[at] == '\t';
    auto same = [&](unsigned char c) {
        if (word)
            return isWordByte(c);
        if (blank)
            return c == ' ' || c == '\t';
        return !isWordByte(c) && c != ' ' && c != '\t';
    };
    std::size_t from = at;
    std::size_t to = at + 1;
    // A sign does not grow: in "a((b", the place 1 selects only bytes 1 to 2.
    if (word || blank) {
        while (from > 0 && same(static_cast<unsigned char>(s[from - 1])))
            --from;
        while (to < s.size() && same(static_cast<unsigned char>(s[to])))
            ++to;
    }
    anchor_ = clampPos({p.line, from});
    moveCaret({p.line, hardAfter(s, to)}, true);
    selectionMade();
}

void Memo::selectLineAt(Pos p)
{
    anchor_ = {p.line, 0};
    // The selection ends before the line break, so deleting it leaves an empty line behind.
    moveCaret({p.line, lineAt(p.line).size()}, true);
    selectionMade();
}

void Memo::selectAll()
{
    anchor_ = Pos{};
    moveCaret(lastPos(), true);
    goalX_ = -1;
    selectionMade();
}

} // namespace vexlo
