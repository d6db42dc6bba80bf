// The memo's edits: typing and deleting, what undo returns to, and undo itself.
#include "platform/Memo.h"

#include "platform/MemoAccessible.h"
#include "platform/MemoUtf8.h"

#include <algorithm>
#include <utility>

namespace vexlo {

namespace {

// Undo goes back this many edits.
constexpr std::size_t UndoSteps = 100;

using memoutf8::hardBefore;
using memoutf8::hardAfter;

std::string_view bytesOf(const QByteArray& b) { return {b.constData(), static_cast<std::size_t>(b.size())}; }

} // namespace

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

void Memo::deleteSelected()
{
    if (!hasSelection())
        return;
    beginEdit(EditKind::Other);
    const MemoEdit told = memoEditStarts(this, toStore(std::min(anchor_, caret_)), toStore(std::max(anchor_, caret_)));
    deleteSelection();
    endEdit(told, {});
}

} // namespace vexlo
