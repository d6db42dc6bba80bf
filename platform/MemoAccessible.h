#pragma once

#include "rows/LineStore.h"

#include <QAccessibleWidget>

#include <cstdint>
#include <vector>

namespace vexlo {

class Memo;

// What assistive tools read of a memo: its text by ranges of characters, the caret and the
// selection. Offsets count UTF-16 units with "\n" between lines, as Qt's own text boxes do; where
// each line starts is worked out only as far as a question reaches, and kept until the text changes,
// so no question copies the whole text of a long memo.
class MemoAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit MemoAccessible(Memo* memo);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset, int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // Offsets and places in the memo's text, one for the other.
    int offsetOf(LineStore::Pos place) const;
    LineStore::Pos placeOf(int offset) const;

private:
    Memo* memo() const;
    void startsUpTo(std::size_t line) const;
    std::pair<int, int> rangeAt(int offset, QAccessible::TextBoundaryType type) const;

    mutable std::vector<int> starts_;  // where each line starts, as far as asked
    mutable std::uint64_t version_ = 0;
};

// Registers the interface for every memo (once).
void installMemoAccessibility();
// Tell assistive tools that the caret or the selection moved (when any are listening).
void memoCaretMoved(Memo* memo);
void memoSelectionChanged(Memo* memo);

// An edit of the text between two places, told to assistive tools when any are listening: taken
// before the edit (what goes, and where), told after it (what came in).
struct MemoEdit {
    bool told = false;
    int offset = 0;
    QString removed;
};
MemoEdit memoEditStarts(Memo* memo, LineStore::Pos from, LineStore::Pos to);
void memoEditEnds(Memo* memo, const MemoEdit& edit, std::string_view inserted);

} // namespace vexlo
