// The memo and the clipboard: copy, cut and paste, and the X11 primary selection that each
// selection the user makes is offered on (a middle click pastes it, in MemoMouse.cpp).
#include "platform/Memo.h"

#include "platform/MemoAccessible.h"
#include "platform/StoredText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

namespace vexlo {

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

} // namespace vexlo
