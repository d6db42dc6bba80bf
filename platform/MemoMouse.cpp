// The memo's mouse: placing the caret and selecting by clicks and drags, and the X11 middle-click paste.
#include "platform/Memo.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>

namespace vexlo {

namespace {

// While a selection is dragged past an edge, the view moves on this often (ms).
constexpr int DragScrollInterval = 50;

} // namespace

// ---- Mouse ----

void Memo::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::MiddleButton) {
        // The X11 way of pasting: what is selected anywhere goes in where the middle button points.
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection()) {
            const QString t = clipboard->text(QClipboard::Selection);
            if (!t.isEmpty()) {
                goalX_ = -1;
                moveCaret(posAt(e->position()), false);
                insertText(t, EditKind::Other);
            }
        }
        e->accept();
        return;
    }
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(e);
        return;
    }
    goalX_ = -1;
    if (tripleClickTimer_.isActive()
        && (e->position() - doubleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
        tripleClickTimer_.stop();
        selectLineAt(posAt(e->position()));
        return;
    }
    dragging_ = true;
    dragPoint_ = e->position();
    moveCaret(posAt(e->position()), e->modifiers() & Qt::ShiftModifier);
}

void Memo::mouseMoveEvent(QMouseEvent* e)
{
    if (!dragging_ || !(e->buttons() & Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(e);
        return;
    }
    dragPoint_ = e->position();
    moveCaret(posAt(dragPoint_), true);
    if (viewport()->rect().contains(dragPoint_.toPoint()))
        dragScrollTimer_.stop();
    else if (!dragScrollTimer_.isActive())
        dragScrollTimer_.start(DragScrollInterval, this);
}

void Memo::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::MiddleButton) {
        e->accept();
        return;
    }
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(e);
        return;
    }
    dragScrollTimer_.stop();
    if (dragging_) {
        dragging_ = false;
        selectionMade();
    }
}

void Memo::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(e);
        return;
    }
    dragging_ = false;
    goalX_ = -1;
    selectWordAt(charAt(e->position()));
    doubleClickPoint_ = e->position();
    tripleClickTimer_.start(QApplication::doubleClickInterval(), this);
    emit wordDoubleClicked();
}

} // namespace vexlo
