// The memo's keys: which keys it keeps from the window's shortcuts, moving and editing by key,
// and text from an input method.
#include "platform/Memo.h"

#include "platform/MemoAccessible.h"
#include "rows/Utf8.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace vexlo {

namespace {

// Text a key press types, or nothing for a command key.
QString typedText(const QKeyEvent* e)
{
    const Qt::KeyboardModifiers m = e->modifiers();
    // Exactly one of Ctrl and Alt makes a command; both together or neither may type.
    const bool ctrl = m & Qt::ControlModifier;
    const bool alt = m & Qt::AltModifier;
    // AltGr comes as Ctrl+Alt on Windows and types text.
    if ((ctrl != alt) || (m & Qt::MetaModifier))
        return {};
    const QString t = e->text();
    if (t.isEmpty())
        return {};
    // One control character rejects the whole text. This keeps out the codes that keys such as
    // Escape (0x1B) and Delete (0x7F) carry.
    for (QChar c : t) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0))
            return {};
    }
    return t;
}

bool isEditingKey(int key)
{
    switch (key) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Backspace: case Qt::Key_Delete:
        return true;
    default:
        return false;
    }
}

// Shift with a key that moves the caret. Return, Backspace and Delete are left out, as they edit
// the text and extend no selection.
bool isSelectingKey(const QKeyEvent* e)
{
    if (!(e->modifiers() & Qt::ShiftModifier))
        return false;
    switch (e->key()) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

bool Memo::event(QEvent* e)
{
    // Keys that edit or move the caret belong to the memo, not to the window's shortcuts.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Accepting the override makes Qt send the key on as an ordinary press, which
        // keyPressEvent then handles. Editing keys with Alt are not claimed, so a window shortcut
        // such as Alt+Left still works.
        if (k == QKeySequence::Copy || k == QKeySequence::Cut || k == QKeySequence::Paste
            || k == QKeySequence::SelectAll || k == QKeySequence::Undo || !typedText(k).isEmpty()
            || (isEditingKey(k->key()) && !(k->modifiers() & Qt::AltModifier))) {
            k->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

void Memo::keyPressEvent(QKeyEvent* e)
{
    // The edits the context menu offers, by their usual keys.
    static constexpr std::pair<QKeySequence::StandardKey, void (Memo::*)()> Edits[] = {
        {QKeySequence::SelectAll, &Memo::selectAll}, {QKeySequence::Copy, &Memo::copy},
        {QKeySequence::Cut, &Memo::cut},             {QKeySequence::Paste, &Memo::paste},
        {QKeySequence::Undo, &Memo::undo},
    };
    // These come before the switch, so where the platform also binds Cut to Shift+Delete, that
    // press cuts and does not reach the Delete case.
    for (const auto& [key, edit] : Edits) {
        if (e == key) {
            (this->*edit)();
            return;
        }
    }

    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    // The caret and its line as they were before the key; the cases below work out their targets
    // from these.
    const Pos c = caret_;
    const std::string_view s = lineAt(c.line);
    const std::size_t size = s.size();
    const int last = heldLines() - 1;

    // Up and down keep to the column where vertical movement began.
    auto vertical = [&](int lines) {
        // A negative goalX_ means that no vertical run is under way. Passing through a short line
        // does not lose the goal: from x = 640, the next long line puts the caret near 640 again.
        if (goalX_ < 0)
            goalX_ = xAt(c.line, c.offset);
        const Fixed goal = goalX_;
        const int target = static_cast<int>(std::clamp<long long>(static_cast<long long>(c.line) + lines, 0, last));
        moveCaret({target, hitOffset(target, goal)}, shift);
        goalX_ = goal;
    };
    // Sideways moves end the vertical run, so the next Up or Down takes its goal from the new
    // place.
    auto horizontal = [&](Pos p) {
        goalX_ = -1;
        moveCaret(p, shift);
    };

    switch (e->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        e->ignore(); // Tab moves on to the next control
        return;
    case Qt::Key_Left:
        // Without Shift, a selection collapses to its left end and the caret goes no further, even
        // with Ctrl held. Right does the same with the right end.
        if (!shift && hasSelection())
            horizontal(std::min(anchor_, caret_));
        else if (ctrl)
            horizontal(wordLeft(c));
        else if (c.offset > 0)
            horizontal({c.line, utf8::prevBoundary(s, c.offset)});
        else if (c.line > 0)
            horizontal({c.line - 1, lineAt(c.line - 1).size()});
        else
            horizontal(c);
        break;
    case Qt::Key_Right:
        if (!shift && hasSelection())
            horizontal(std::max(anchor_, caret_));
        else if (ctrl)
            horizontal(wordRight(c));
        else if (c.offset < size)
            horizontal({c.line, utf8::nextBoundary(s, c.offset)});
        else if (c.line < last)
            horizontal({c.line + 1, 0});
        else
            horizontal(c);
        break;
    case Qt::Key_Up:
        vertical(-1);
        break;
    case Qt::Key_Down:
        vertical(1);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int rows = fullRowsVisible();
        const int step = e->key() == Qt::Key_PageUp ? -rows : rows;
        QScrollBar* v = verticalScrollBar();
        v->setValue(static_cast<int>(std::clamp<long long>(static_cast<long long>(v->value()) + step, 0, v->maximum())));
        vertical(step);
        break;
    }
    case Qt::Key_Home:
        horizontal(ctrl ? Pos{} : Pos{c.line, 0});
        break;
    case Qt::Key_End:
        horizontal(ctrl ? lastPos() : Pos{c.line, size});
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // EditKind::Other gives each line break an undo step of its own, and typing after it
        // starts another.
        insertAtCaret("\n", EditKind::Other);
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
        if (hasSelection()) {
            deleteSelected();
            return;
        }
        const bool back = e->key() == Qt::Key_Backspace;
        // Nothing to delete at the text's very start or end; returning before beginEdit avoids an
        // undo step that changes nothing.
        if (back ? (c.offset == 0 && c.line == 0) : (c.offset == size && c.line == last))
            return;
        // Must come before the removal, since it stores the content and caret that undo returns
        // to. Backspace and Delete share one kind, so an unbroken run of both is a single step.
        beginEdit(EditKind::Deleting);
        // At a line's edge the range covers the line break and so joins two lines: with "ab" above
        // "cd" and the caret at the start of "cd", Backspace removes from {0, 2} to {1, 0} and
        // leaves the caret at {0, 2}.
        const Pos from = !back ? c
            : c.offset > 0     ? Pos{c.line, utf8::prevBoundary(s, c.offset)}
                               : Pos{c.line - 1, lineAt(c.line - 1).size()};
        const Pos to = back ? c : c.offset < size ? Pos{c.line, utf8::nextBoundary(s, c.offset)} : Pos{c.line + 1, 0};
        // Told before the removal, while both places still exist in the text; endEdit then passes
        // the result on.
        const MemoEdit told = memoEditStarts(this, toStore(from), toStore(to));
        removeRange(from, to);
        // Set before endEdit, which scrolls to the caret and remembers it as the place where a run
        // of deletions may continue.
        caret_ = anchor_ = clampPos(from);
        endEdit(told, {});
        return;
    }
    default: {
        const QString t = typedText(e);
        if (!t.isEmpty()) {
            insertText(t, EditKind::Typing);
            return;
        }
        // An ignored key goes on to the parent widget.
        e->ignore();
        return;
    }
    }
    // Only the caret-moving keys get this far, as the others have returned. Without Shift no
    // selection was made, so the primary selection is left as it is.
    if (isSelectingKey(e))
        selectionMade();
}

void Memo::inputMethodEvent(QInputMethodEvent* e)
{
    // An event that commits nothing gives an empty string, which insertText drops without an undo
    // step.
    insertText(e->commitString(), EditKind::Typing);
    e->accept();
}

QVariant Memo::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        // caretRect is in the viewport's coordinates, while the input method asks in the memo's.
        return QRectF(caretRect().translated(viewport()->pos()));
    case Qt::ImFont:
        return drawFont_;
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

} // namespace vexlo
