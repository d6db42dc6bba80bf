#pragma once

#include "platform/TextWidths.h"
#include "rows/LineStore.h"
#include "rows/RowText.h"

#include <QAbstractScrollArea>
#include <QKeySequence>
#include <QBasicTimer>
#include <QFont>
#include <QPointF>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QMenu;

namespace vexlo {

struct MemoEdit;

// An editable multi-line text box in the manner of a Windows memo: both scroll bars,
// no wrapping (a long line scrolls sideways), Enter makes a line break, no length limit.
// Its lines live in a LineStore that refers to the shown rows instead of copying them, and it
// paints only what is in view, so files of millions of rows and report lines of many megabytes
// stay fast. It has the editing a user expects of a text box: a context menu, undo, word and
// line selection, the X11 primary selection, and an accessible text interface.
// Where a command of the window's own stands in a memo's context menu, its keys and when it acts.
struct MenuCommandOptions {
    bool first = false;             // before the editing entries, else after them
    QKeySequence keys;              // run it while the memo has the focus
    std::function<bool()> enabled;  // greyed, and its keys do nothing, while this says no
};

class Memo : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit Memo(QWidget* parent = nullptr);

    // Shows rows without copying them, each line ending in a line break; numbered "n: " from
    // firstNumber when it is 0 or more.
    void setRowText(SharedRowText rows, std::int64_t firstNumber = -1);
    // Shows again a text kept from store().content(), as setRowText does.
    void setContent(LineStore::Content content);
    // Replaces the whole text with these lines, each ending in a line break
    // (as a memo holds a loaded file or lines added one by one).
    void setLines(const std::vector<std::string>& lines);
    // Replaces the whole text; "\r\n", "\n" and "\r" break lines.
    void setText(std::string_view utf8);
    // The text as shown, with "\n" between lines.
    std::string text() const;
    void clear();
    // Adds a line at the end, as a memo's Lines.Add does.
    void appendLine(std::string_view line);

    // The number of lines; an empty last line (what a final line break leaves) is not counted.
    int lineCount() const;
    // A line as shown, number prefix included.
    std::string line(int index) const;
    // The memo as it stands, edits included, as the graders read it.
    const LineSource& lines() const { return store_; }
    const LineStore& store() const { return store_; }

    // Caret and selection, in lines held and bytes into a line as shown.
    LineStore::Pos caretPosition() const;
    LineStore::Pos anchorPosition() const;
    bool hasSelection() const { return anchor_ != caret_; }
    std::string selectedText() const;
    void select(LineStore::Pos anchor, LineStore::Pos caret);
    // Where a place in the text is drawn, in the memo's coordinates, and the character under a point.
    QRect placeRect(LineStore::Pos p) const;
    LineStore::Pos placeAt(QPoint memoPoint) const;
    void scrollToPlace(LineStore::Pos p);
    // Changes with every change of the text.
    std::uint64_t textVersion() const { return version_; }
    // How many first lines are as they were at that version (0 when that is no longer known).
    std::size_t linesKeptSince(std::uint64_t version) const;

    // The edits a user reaches by keys and by the context menu.
    bool canUndo() const { return !undo_.empty(); }
    void undo();
    void cut();
    void copy();
    void paste();
    void deleteSelected();
    void selectAll();
    // The context menu as a right-click shows it, entries greyed where they cannot act.
    QMenu* createContextMenu(QWidget* parent = nullptr);
    // A command of the window's own, shown in the context menu after the editing entries, or
    // before them where first; its keys, if any, run it while the memo has the focus, and it is
    // greyed while enabled says no.
    void addMenuCommand(const QString& text, std::function<void()> act, MenuCommandOptions options = {});

signals:
    void textChanged();
    // A word was double-clicked and is now the selection.
    void wordDoubleClicked();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    // Widths are kept in 1/64 pixel so that sums of character advances are exact.
    using Fixed = TextWidths::Fixed;
    // Room left of the text, as a Windows edit box leaves it.
    static constexpr int LeftMargin = 2;
    struct Pos {
        int line = 0;
        std::size_t offset = 0; // bytes into the line as shown, always at the start of a character
        friend bool operator==(const Pos&, const Pos&) = default;
        friend auto operator<=>(const Pos&, const Pos&) = default;
    };
    // Every so many bytes of a long line: where a character starts and its x there.
    struct Checkpoints {
        std::vector<std::size_t> offsets;
        std::vector<Fixed> xs;
        bool complete = false; // else they end before the line does and are extended when needed
    };
    // A numbered line built for drawing, kept while the text stays as it is.
    struct BuiltLine {
        int line = -1;
        std::uint64_t version = 0;
        std::string text;
    };
    // What undo returns to.
    struct UndoStep {
        LineStore::Content content;
        Pos caret;
        Pos anchor;
    };
    enum class EditKind { None, Typing, Deleting, Other };
    // The first line a change of the text touched.
    struct Change {
        std::uint64_t version;
        std::size_t firstLine;
    };
    static constexpr std::size_t ChangesKept = 64;

    static LineStore::Pos toStore(Pos p) { return {static_cast<std::size_t>(p.line), p.offset}; }
    static Pos fromStore(LineStore::Pos p) { return {static_cast<int>(p.line), p.offset}; }
    int heldLines() const;
    std::string_view lineAt(int index) const;

    void updateMetrics();
    void textReplaced();
    void textEdited(std::size_t firstLine);
    void linesChanged(std::size_t firstLine);
    void edited();
    void updateScrollBars();
    void widestMayHaveGrown();
    int fullRowsVisible() const;

    const Checkpoints* checkpointsFor(int index, std::size_t uptoOffset, Fixed uptoX) const;
    Fixed xAt(int index, std::size_t offset) const;
    std::size_t locate(int index, Fixed x, Fixed& startX) const;
    std::size_t hitOffset(int index, Fixed x) const;

    Pos clampPos(Pos p) const;
    Pos posAt(QPointF point) const;
    Pos charAt(QPointF point) const;
    Pos lastPos() const;
    void moveCaret(Pos p, bool select);
    void ensureCaretVisible();
    void restartBlink();
    QRect caretRect() const;
    void selectionMade();

    void beginEdit(EditKind kind);
    void endEdit(const MemoEdit& told, std::string_view inserted);
    void replaceInLine(int index, std::size_t from, std::size_t to, std::string_view insert);
    void removeRange(Pos from, Pos to);
    void insertAtCaret(std::string_view utf8, EditKind kind);
    bool deleteSelection();
    void insertText(const QString& text, EditKind kind);

    Pos wordLeft(Pos p) const;
    Pos wordRight(Pos p) const;
    void selectWordAt(Pos p);
    void selectLineAt(Pos p);

    LineStore store_;
    std::uint64_t version_ = 1;
    std::vector<Change> changes_;
    mutable std::array<BuiltLine, 8> built_;
    mutable std::size_t nextBuilt_ = 0;
    Fixed rangeWidest_ = -1; // the widest width the sideways range was set from

    QFont drawFont_;
    int lineHeight_ = 1;
    int ascent_ = 0;
    TextWidths textWidths_;
    LineWidths lineWidths_{store_};
    mutable std::unordered_map<int, Checkpoints> checkpoints_;

    Pos caret_;
    Pos anchor_;
    Fixed goalX_ = -1; // the x that up/down movement keeps to, -1 when none
    bool caretShown_ = true;
    bool dragging_ = false;
    QPointF dragPoint_;
    QBasicTimer blinkTimer_;
    QBasicTimer dragScrollTimer_;
    QBasicTimer tripleClickTimer_;
    QPointF doubleClickPoint_;

    struct MenuCommand {
        QString text;
        std::function<void()> act;
        MenuCommandOptions options;
    };
    std::vector<MenuCommand> menuCommands_;

    std::vector<UndoStep> undo_;
    EditKind lastEdit_ = EditKind::None;
    Pos lastEditCaret_;
};

} // namespace vexlo
