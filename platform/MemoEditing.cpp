// The memo as a text box: caret and selection, editing and undo, the clipboard.
#include "platform/Memo.h"

#include "platform/MemoAccessible.h"
#include "platform/StoredText.h"
#include "rows/Utf8.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>

#include <algorithm>
#include <utility>
#include <cctype>
#include <cmath>

namespace vexlo {

namespace {

// Undo goes back this many edits.
constexpr std::size_t UndoSteps = 100;

using utf8::isContinuation;

// The nearest byte at or before p where a character must start.
std::size_t hardBefore(std::string_view s, std::size_t p)
{
    while (p > 0 && p < s.size() && isContinuation(static_cast<unsigned char>(s[p])))
        --p;
    return p;
}

std::size_t hardAfter(std::string_view s, std::size_t p)
{
    while (p < s.size() && isContinuation(static_cast<unsigned char>(s[p])))
        ++p;
    return p;
}

// The start of the character that holds byte p (p itself when a character starts there).
std::size_t unitStart(std::string_view s, std::size_t p)
{
    p = std::min(p, s.size());
    std::size_t q = hardBefore(s, p);
    while (q < p) {
        const std::size_t n = utf8::nextBoundary(s, q);
        if (n > p)
            return q;
        q = n;
    }
    return q;
}

bool isWordByte(unsigned char c) { return c >= 0x80 || std::isalnum(c) || c == '_'; }

std::string_view bytesOf(const QByteArray& b) { return {b.constData(), static_cast<std::size_t>(b.size())}; }


} // namespace

// ---- Caret and selection ----

Memo::Pos Memo::clampPos(Pos p) const
{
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

void Memo::moveCaret(Pos p, bool select)
{
    const Pos before = caret_;
    caret_ = clampPos(p);
    if (!select)
        anchor_ = caret_;
    ensureCaretVisible();
    restartBlink();
    viewport()->update();
    if (caret_ != before)
        memoCaretMoved(this);
}

LineStore::Pos Memo::caretPosition() const { return toStore(caret_); }
LineStore::Pos Memo::anchorPosition() const { return toStore(anchor_); }

void Memo::select(LineStore::Pos anchor, LineStore::Pos caret)
{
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

// A selection the user made: the X11 primary selection gets it, read only when pasted.
void Memo::selectionMade()
{
    memoSelectionChanged(this);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!hasSelection() || !clipboard->supportsSelection())
        return;
    clipboard->setMimeData(new StoredText(store_.content(), toStore(std::min(anchor_, caret_)), toStore(std::max(anchor_, caret_))),
                           QClipboard::Selection);
}

Memo::Pos Memo::wordLeft(Pos p) const
{
    if (p.offset == 0)
        return p.line > 0 ? Pos{p.line - 1, lineAt(p.line - 1).size()} : p;
    const std::string_view s = lineAt(p.line);
    std::size_t q = p.offset;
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
    moveCaret({p.line, lineAt(p.line).size()}, true);
    selectionMade();
}

// ---- Editing ----

// An edit continues the one before when it is more of the same at the place the last one left
// the caret (a typed run, a run of deletions); else undo gets a step of its own for it.
void Memo::beginEdit(EditKind kind)
{
    if (kind != EditKind::Other && kind == lastEdit_ && caret_ == lastEditCaret_ && !hasSelection())
        return;
    undo_.push_back({store_.content(), caret_, anchor_});
    if (undo_.size() > UndoSteps)
        undo_.erase(undo_.begin());
    lastEdit_ = kind;
}

// Shows the edited text with the caret in view, and tells assistive tools what changed.
void Memo::endEdit(const MemoEdit& told, std::string_view inserted)
{
    goalX_ = -1;
    edited();
    ensureCaretVisible();
    restartBlink();
    memoEditEnds(this, told, inserted);
    lastEditCaret_ = caret_;
    memoCaretMoved(this);
}

void Memo::undo()
{
    if (undo_.empty())
        return;
    UndoStep step = std::move(undo_.back());
    undo_.pop_back();
    store_.restore(std::move(step.content));
    lineWidths_.forgetAll();
    linesChanged(0);
    lastEdit_ = EditKind::None;
    caret_ = clampPos(step.caret);
    anchor_ = clampPos(step.anchor);
    goalX_ = -1;
    edited();
    ensureCaretVisible();
    restartBlink();
    memoCaretMoved(this);
}

// Replaces bytes [from, to) of one line; its width changes only around the edit.
void Memo::replaceInLine(int index, std::size_t from, std::size_t to, std::string_view insert)
{
    const auto i = static_cast<std::size_t>(index);
    const std::string_view s = lineAt(index);
    // A broken sequence just before the edit may take up continuation bytes that follow it now.
    const std::size_t a = from > 0 ? hardBefore(s, from - 1) : 0;
    const std::size_t b = hardAfter(s, to);
    const Fixed before = textWidths_.widthRange(s, a, b);
    const Fixed oldWidth = lineWidths_.width(i);
    store_.replace({i, from}, {i, to}, insert);
    lineWidths_.linesReplaced(i, i, store_.heldLines());
    textEdited(i);
    const Fixed after = textWidths_.widthRange(lineAt(index), a, b - (to - from) + insert.size());
    // Checkpoints before the edit still hold; typing at the end of a long line keeps nearly all.
    if (auto it = checkpoints_.find(index); it != checkpoints_.end()) {
        Checkpoints& c = it->second;
        const auto keep = std::upper_bound(c.offsets.begin(), c.offsets.end(), a) - c.offsets.begin();
        c.offsets.resize(keep);
        c.xs.resize(keep);
        c.complete = false;
    }
    lineWidths_.setWidth(i, oldWidth - before + after);
}

void Memo::removeRange(Pos from, Pos to)
{
    if (from.line == to.line) {
        replaceInLine(from.line, from.offset, to.offset, {});
        return;
    }
    const std::size_t held = store_.heldLines();
    store_.remove(toStore(from), toStore(to));
    lineWidths_.linesReplaced(toStore(from).line, toStore(to).line, held);
    linesChanged(toStore(from).line);
}

bool Memo::deleteSelection()
{
    if (!hasSelection())
        return false;
    const Pos a = std::min(anchor_, caret_);
    const Pos b = std::max(anchor_, caret_);
    removeRange(a, b);
    caret_ = anchor_ = clampPos(a);
    return true;
}

void Memo::insertAtCaret(std::string_view utf8, EditKind kind)
{
    beginEdit(kind);
    const MemoEdit told = memoEditStarts(this, toStore(std::min(anchor_, caret_)), toStore(std::max(anchor_, caret_)));
    deleteSelection();
    const bool oneLine = utf8.find_first_of("\r\n") == std::string_view::npos;
    if (oneLine) {
        replaceInLine(caret_.line, caret_.offset, caret_.offset, utf8);
        caret_ = {caret_.line, caret_.offset + utf8.size()};
    } else {
        const std::size_t line = toStore(caret_).line;
        const std::size_t held = store_.heldLines();
        caret_ = fromStore(store_.insert(toStore(caret_), utf8));
        lineWidths_.linesReplaced(line, line, held);
        linesChanged(line);
    }
    caret_ = clampPos(caret_);
    anchor_ = caret_;
    endEdit(told, utf8);
}

void Memo::insertText(const QString& text, EditKind kind)
{
    if (text.isEmpty())
        return;
    const QByteArray bytes = text.toUtf8();
    insertAtCaret(bytesOf(bytes), kind);
}

void Memo::copy()
{
    if (!hasSelection())
        return;
    // The clipboard reads the text only when it is pasted, from the text as it was copied.
    QGuiApplication::clipboard()->setMimeData(
        new StoredText(store_.content(), toStore(std::min(anchor_, caret_)), toStore(std::max(anchor_, caret_))));
}

void Memo::cut()
{
    if (!hasSelection())
        return;
    copy();
    deleteSelected();
}

void Memo::paste()
{
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    if (!clip || !clip->hasText())
        return;
    insertText(clip->text(), EditKind::Other);
}

void Memo::deleteSelected()
{
    if (!hasSelection())
        return;
    beginEdit(EditKind::Other);
    const MemoEdit told = memoEditStarts(this, toStore(std::min(anchor_, caret_)), toStore(std::max(anchor_, caret_)));
    deleteSelection();
    endEdit(told, {});
}

void Memo::selectAll()
{
    anchor_ = Pos{};
    moveCaret(lastPos(), true);
    goalX_ = -1;
    selectionMade();
}

} // namespace vexlo
