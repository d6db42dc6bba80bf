#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QFont>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vexlo {

// An editable multi-line text box in the manner of a Windows memo: both scroll bars,
// no wrapping (a long line scrolls sideways), Enter makes a line break, no length limit.
// It holds its text as UTF-8 lines and paints only what is in view, so files of millions
// of rows and report lines of many megabytes stay fast.
class Memo : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit Memo(QWidget* parent = nullptr);

    // Replaces the whole text with these lines, each ending in a line break
    // (as a memo holds a loaded file or lines added one by one).
    void setLines(std::vector<std::string> lines);
    // Replaces the whole text; "\r\n", "\n" and "\r" break lines.
    void setText(std::string_view utf8);
    // The text with "\n" between lines.
    std::string text() const;
    void clear();
    // Adds a line at the end, as a memo's Lines.Add does.
    void appendLine(std::string line);

    // The number of lines; an empty last line (what a final line break leaves) is not counted.
    int lineCount() const;
    const std::string& line(int index) const;
    // The lines as a memo's Lines would list them (the uncounted empty last line left out).
    std::span<const std::string> countedLines() const;
    // Every line as held, the empty last line included.
    const std::vector<std::string>& rawLines() const { return lines_; }

signals:
    void textChanged();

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
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    // Widths are kept in 1/64 pixel so that sums of character advances are exact.
    using Fixed = std::int64_t;
    struct Pos {
        int line = 0;
        std::size_t offset = 0; // bytes into the line, always at the start of a character
        friend bool operator==(const Pos&, const Pos&) = default;
        friend auto operator<=>(const Pos&, const Pos&) = default;
    };
    // Every so many bytes of a long line: where a character starts and its x there.
    struct Checkpoints {
        std::vector<std::size_t> offsets;
        std::vector<Fixed> xs;
        bool complete = false; // else they end before the line does and are extended when needed
    };

    void updateMetrics();
    void recomputeAllWidths();
    void recomputeWidest();
    void setLineWidth(int index, Fixed width);
    void textReplaced();
    void edited();
    void updateScrollBars();
    int fullRowsVisible() const;

    Fixed advanceOf(char32_t cp) const;
    std::size_t scan(const std::string& s, std::size_t from, std::size_t stopAt, std::size_t end, Fixed& x) const;
    Fixed widthRange(const std::string& s, std::size_t from, std::size_t to) const;
    Fixed joinedWidth(const std::string& joined, std::size_t seam, Fixed leftWidth, Fixed rightWidth) const;
    Fixed prefixWidth(int index, std::size_t offset) const;
    const Checkpoints* checkpointsFor(int index) const;
    Fixed xAt(int index, std::size_t offset) const;
    std::size_t locate(int index, Fixed x, Fixed& startX) const;
    std::size_t hitOffset(int index, Fixed x) const;

    Pos clampPos(Pos p) const;
    Pos posAt(QPointF point) const;
    Pos lastPos() const;
    bool hasSelection() const { return anchor_ != caret_; }
    std::string selectedText() const;
    void moveCaret(Pos p, bool select);
    void ensureCaretVisible();
    void restartBlink();
    QRect caretRect() const;

    void replaceInLine(int index, std::size_t from, std::size_t to, std::string_view insert);
    void removeRange(Pos from, Pos to);
    void insertAtCaret(std::string_view utf8);
    bool deleteSelection();
    void copySelection();
    void paste();

    Pos wordLeft(Pos p) const;
    Pos wordRight(Pos p) const;

    std::vector<std::string> lines_{std::string()};
    std::vector<Fixed> widths_{0}; // one per line
    Fixed widest_ = 0;

    QFont drawFont_;
    int lineHeight_ = 1;
    int ascent_ = 0;
    std::array<Fixed, 128> asciiAdvance_{};
    Fixed replacementAdvance_ = 0;
    Fixed spaceAdvance_ = 0;
    mutable std::unordered_map<char32_t, Fixed> otherAdvance_;
    mutable std::unordered_map<int, Checkpoints> checkpoints_;

    Pos caret_;
    Pos anchor_;
    Fixed goalX_ = -1; // the x that up/down movement keeps to, -1 when none
    bool caretShown_ = true;
    bool dragging_ = false;
    QBasicTimer blinkTimer_;
};

} // namespace vexlo
