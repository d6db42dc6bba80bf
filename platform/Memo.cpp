// The memo's text: making the memo, setting and reading its lines, and keeping track of which
// lines each change touched. The rest of the class is spread by job over the other Memo*.cpp files.
#include "platform/Memo.h"

#include "platform/MemoAccessible.h"

#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <memory>

namespace vexlo {

Memo::Memo(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    installMemoAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    updateMetrics();
    updateScrollBars();
}

// ---- The lines ----

void Memo::setRowText(SharedRowText rows, std::int64_t firstNumber)
{
    store_.setRows(std::move(rows), firstNumber);
    textReplaced();
}

void Memo::setContent(LineStore::Content content)
{
    store_.restore(std::move(content));
    textReplaced();
}

void Memo::setLines(const std::vector<std::string>& lines)
{
    // Held as one text, so that later edits and undo need not copy the lines one by one.
    std::size_t total = 0;
    for (const auto& l : lines)
        total += l.size() + 1;
    std::string joined;
    joined.reserve(total);
    for (const auto& l : lines) {
        joined += l;
        joined += '\n';
    }
    setRowText(std::make_shared<const RowText>(RowText::copyOf(joined)));
}

void Memo::setText(std::string_view utf8)
{
    store_.setText(utf8);
    textReplaced();
}

std::string Memo::text() const
{
    return store_.text();
}

void Memo::clear()
{
    store_.clear();
    textReplaced();
}

void Memo::appendLine(std::string_view line)
{
    const std::size_t held = store_.heldLines();
    store_.appendLine(line);
    lineWidths_.linesReplaced(held - 1, held - 1, held);
    linesChanged(0);
    edited();
}

int Memo::lineCount() const
{
    return static_cast<int>(std::min<std::size_t>(store_.lineCount(), INT_MAX));
}

std::string Memo::line(int index) const
{
    return store_.shownLine(static_cast<std::size_t>(index));
}

int Memo::heldLines() const
{
    return static_cast<int>(std::min<std::size_t>(store_.heldLines(), INT_MAX));
}

// A line as shown. Numbered lines are built on demand and kept for a while, so that the paint
// and the caret work on the same text without building it for every look.
std::string_view Memo::lineAt(int index) const
{
    const auto i = static_cast<std::size_t>(index);
    const LineView line = store_.line(i);
    if (line.number < 0)
        return line.text;
    for (const BuiltLine& b : built_)
        if (b.line == index && b.version == version_)
            return b.text;
    BuiltLine& b = built_[nextBuilt_++ % built_.size()];
    b.line = index;
    b.version = version_;
    b.text.clear();
    store_.shownLine(i, b.text);
    return b.text;
}

// A whole new text: caret to the start, view to the top, nothing to undo.
void Memo::textReplaced()
{
    lineWidths_.forgetAll();
    linesChanged(0);
    undo_.clear();
    lastEdit_ = EditKind::None;
    caret_ = anchor_ = Pos{};
    goalX_ = -1;
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    emit textChanged();
}

// The text changed from this line on, and the places kept along long lines no longer hold.
void Memo::linesChanged(std::size_t firstLine)
{
    textEdited(firstLine);
    checkpoints_.clear();
}

// The text changed from this line on.
void Memo::textEdited(std::size_t firstLine)
{
    ++version_;
    changes_.push_back({version_, firstLine});
    if (changes_.size() > ChangesKept)
        changes_.erase(changes_.begin());
}

std::size_t Memo::linesKeptSince(std::uint64_t version) const
{
    if (version == version_)
        return store_.heldLines();
    // Every change since then must still be known, or nothing is known to be kept.
    if (changes_.empty() || changes_.front().version > version + 1)
        return 0;
    std::size_t kept = store_.heldLines();
    for (const Change& c : changes_)
        if (c.version > version)
            kept = std::min(kept, c.firstLine);
    return kept;
}

// After an edit of part of the text.
void Memo::edited()
{
    caret_ = clampPos(caret_);
    anchor_ = clampPos(anchor_);
    updateScrollBars();
    viewport()->update();
    emit textChanged();
}

} // namespace vexlo
