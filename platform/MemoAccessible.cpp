/*
 * Translates between the memo's places (a line and a byte in it) and the flat character offsets
 * that assistive tools use, and sends those tools events about the caret, the selection and edits.
 * The translation rests on starts_, a table of line starts that startsUpTo trims after a change of
 * the text and extends on demand. The free functions reach a memo's object through Qt's registry,
 * so the factory must be installed first. An edit is reported in two halves, memoEditStarts before
 * the text changes and memoEditEnds after it.
 */
#include "platform/MemoAccessible.h"

#include "platform/Memo.h"
#include "rows/Utf8.h"

#include <QAccessible>

#include <algorithm>
#include <climits>

namespace vexlo {

namespace {

// The value of a long memo names its first lines only; the text interface reads any range.
constexpr std::size_t ValueLines = LineWidths::MeasuredWhole;

// UTF-16 units of a character: a byte that starts no valid sequence shows as one.
int unitsOf(char32_t cp) { return cp != utf8::Invalid && cp > 0xFFFF ? 2 : 1; }

// Counts by the same rule as unitsOf, with a short cut for pure ASCII, where bytes and units
// agree. "aé😀" is 7 bytes but 1 + 1 + 2 = 4 units.
int unitsIn(std::string_view s)
{
    if (utf8::isAscii(s))
        return static_cast<int>(s.size());
    int units = 0;
    for (std::size_t p = 0; p < s.size();) {
        if (static_cast<unsigned char>(s[p]) < 0x80) {
            ++units;
            ++p;
            continue;
        }
        const utf8::Unit u = utf8::decodeAt(s, p);
        units += unitsOf(u.cp);
        p += u.len;
    }
    return units;
}

// The byte where the character holding unit `units` starts.
std::size_t byteAtUnit(std::string_view s, int units)
{
    // For "a😀b" and unit 2, 'a' uses up one, and the 1 left is less than the emoji's 2, so the
    // answer is byte 1, where the emoji starts. Units past the end give the string's size.
    std::size_t p = 0;
    while (p < s.size()) {
        const utf8::Unit u = utf8::decodeAt(s, p);
        const int n = unitsOf(u.cp);
        if (units < n)
            break;
        units -= n;
        p += u.len;
    }
    return p;
}

// Must yield as many units as unitsIn counts, one U+FFFD for an invalid sequence and a surrogate
// pair above 0xFFFF, or the strings handed out would not fit the offsets given with them.
QString decoded(std::string_view s)
{
    QString out;
    out.reserve(static_cast<qsizetype>(s.size()));
    for (std::size_t p = 0; p < s.size();) {
        const utf8::Unit u = utf8::decodeAt(s, p);
        if (u.cp == utf8::Invalid)
            out += QChar(char16_t(0xFFFD));
        else if (u.cp > 0xFFFF)
            out += QString::fromUcs4(&u.cp, 1);
        else
            out += QChar(static_cast<char16_t>(u.cp));
        p += u.len;
    }
    return out;
}

QAccessibleInterface* memoFactory(const QString& className, QObject* object)
{
    // Qt passes the class name from the meta-object, namespace included, so renaming the class or
    // its namespace means changing this string too. Null leaves the object to other factories.
    if (className == QLatin1String("vexlo::Memo") && object && object->isWidgetType())
        return new MemoAccessible(static_cast<Memo*>(object));
    return nullptr;
}

// The downcast holds because memoFactory makes the interface for a memo and interface_cast returns
// that same object as its text interface.
MemoAccessible* accessibleOf(Memo* memo)
{
    return static_cast<MemoAccessible*>(QAccessible::queryAccessibleInterface(memo)->textInterface());
}

} // namespace

void installMemoAccessibility()
{
    // Every memo's constructor comes here; the static's initializer runs only the first time.
    static const bool installed = [] {
        QAccessible::installFactory(memoFactory);
        return true;
    }();
    (void)installed;
}

void memoCaretMoved(Memo* memo)
{
    // Leaving early also spares working out the offset, which can mean measuring every line up to
    // the caret.
    if (!QAccessible::isActive())
        return;
    QAccessibleTextCursorEvent event(memo, accessibleOf(memo)->cursorPosition());
    QAccessible::updateAccessibility(&event);
}

void memoSelectionChanged(Memo* memo)
{
    if (!QAccessible::isActive())
        return;
    MemoAccessible* a = accessibleOf(memo);
    int start = 0;
    int end = 0;
    // Without a selection this gives 0 and 0, so a selection that was just dropped is told as an
    // empty range.
    a->selection(0, &start, &end);
    QAccessibleTextSelectionEvent event(memo, start, end);
    event.setCursorPosition(a->cursorPosition());
    QAccessible::updateAccessibility(&event);
}

MemoEdit memoEditStarts(Memo* memo, LineStore::Pos from, LineStore::Pos to)
{
    MemoEdit edit;
    if (!QAccessible::isActive())
        return edit;
    // The offset and the removed text can only be read while the store still holds the old text.
    // The offset stays right after the edit, since nothing before it changes.
    edit.told = true;
    edit.offset = accessibleOf(memo)->offsetOf(from);
    if (from != to)
        edit.removed = decoded(memo->store().textBetween(from, to));
    return edit;
}

void memoEditEnds(Memo* memo, const MemoEdit& edit, std::string_view inserted)
{
    if (!edit.told || !QAccessible::isActive())
        return;
    // Removal goes first and both events use the same offset: replacing "abc" at 5 by "xy" is told
    // as "abc" removed at 5, then "xy" inserted at 5.
    if (!edit.removed.isEmpty()) {
        QAccessibleTextRemoveEvent event(memo, edit.offset, edit.removed);
        QAccessible::updateAccessibility(&event);
    }
    if (!inserted.empty()) {
        QAccessibleTextInsertEvent event(memo, edit.offset, decoded(inserted));
        QAccessible::updateAccessibility(&event);
    }
}

MemoAccessible::MemoAccessible(Memo* memo)
    : QAccessibleWidget(memo, QAccessible::EditableText)
{
}

Memo* MemoAccessible::memo() const
{
    return static_cast<Memo*>(widget());
}

void* MemoAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast picks the text interface's own part of this object before the pointer becomes
    // void*; with two base classes, a plain this could point at the wrong one.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State MemoAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.multiLine = true;
    s.selectableText = true;
    return s;
}

QString MemoAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Value)
        return QAccessibleWidget::text(t);
    const LineStore& store = memo()->store();
    if (store.heldLines() <= ValueLines)
        return text(0, characterCount());
    // The start of the first line left out, so the value ends with the break of the last line it
    // includes.
    return text(0, offsetOf({ValueLines, 0}));
}

// ---- Offsets ----

void MemoAccessible::startsUpTo(std::size_t line) const
{
    if (version_ != memo()->textVersion()) {
        // Where a line starts depends only on the lines before it: those starts still hold.
        const std::size_t kept = memo()->linesKeptSince(version_);
        starts_.resize(std::max<std::size_t>(1, std::min(starts_.size(), kept + 1)));
        starts_[0] = 0;
        version_ = memo()->textVersion();
    }
    const LineStore& store = memo()->store();
    line = std::min(line, store.heldLines() - 1);
    std::string scratch;
    while (starts_.size() <= line) {
        const std::size_t i = starts_.size() - 1;
        // The extra 1 is the line break: a line "ab" starting at 10 puts the next start at 13. The
        // sum is made in long long and capped at INT_MAX, so a huge text cannot overflow an int.
        const long long next = static_cast<long long>(starts_.back()) + unitsIn(store.shownLine(i, scratch)) + 1;
        starts_.push_back(static_cast<int>(std::min<long long>(next, INT_MAX)));
    }
}

// A line past the last counts as the last, and a byte offset past the line's end as its end.
int MemoAccessible::offsetOf(LineStore::Pos place) const
{
    const LineStore& store = memo()->store();
    place.line = std::min(place.line, store.heldLines() - 1);
    startsUpTo(place.line);
    std::string scratch;
    const std::string_view s = store.shownLine(place.line, scratch);
    return starts_[place.line] + unitsIn(s.substr(0, std::min(place.offset, s.size())));
}

LineStore::Pos MemoAccessible::placeOf(int offset) const
{
    const LineStore& store = memo()->store();
    offset = std::max(0, offset);
    // Find the lines' starts as far as the offset reaches.
    startsUpTo(0);
    // Asking for about twice as many lines each round keeps the measuring near the offset wanted
    // instead of running through the whole memo. It ends once a known start lies beyond the offset
    // or every line has its start.
    while (starts_.back() <= offset && starts_.size() < store.heldLines())
        startsUpTo(std::min(store.heldLines() - 1, starts_.size() * 2));
    const auto it = std::upper_bound(starts_.begin(), starts_.end(), offset);
    const auto line = static_cast<std::size_t>(it - starts_.begin()) - 1;
    std::string scratch;
    const std::string_view s = store.shownLine(line, scratch);
    return {line, byteAtUnit(s, offset - starts_[line])};
}

// Needs the start of the last line, so after a change it measures all lines not yet known; in a
// long memo it is best avoided.
int MemoAccessible::characterCount() const
{
    return offsetOf(memo()->store().endPos());
}

QString MemoAccessible::text(int startOffset, int endOffset) const
{
    if (endOffset <= startOffset)
        return {};
    // An offset inside a surrogate pair moves back to the character's start, so half a pair is
    // never returned.
    const LineStore::Pos from = placeOf(startOffset);
    const LineStore::Pos to = placeOf(endOffset);
    const std::string bytes = memo()->store().textBetween(from, to);
    return decoded(bytes);
}

// ---- Ranges by boundary ----

std::pair<int, int> MemoAccessible::rangeAt(int offset, QAccessible::TextBoundaryType type) const
{
    const LineStore& store = memo()->store();
    const LineStore::Pos place = placeOf(offset);
    std::string scratch;
    const std::string_view s = store.shownLine(place.line, scratch);
    // placeOf has already extended starts_ as far as this line.
    const int lineStart = starts_[place.line];
    const bool last = place.line + 1 == store.heldLines();
    switch (type) {
    case QAccessible::CharBoundary: {
        // Behind the last character stands the line break, a character of one unit, except on the
        // last line, where the range is empty.
        if (place.offset >= s.size())
            return {offset, last ? offset : offset + 1};
        const int units = unitsOf(utf8::decodeAt(s, place.offset).cp);
        // Taken from the place and not from offset, which may point at the second unit of a pair.
        const int at = offsetOf(place);
        return {at, at + units};
    }
    case QAccessible::WordBoundary: {
        const QString line = decoded(s);
        // Counted in UTF-16 units, as QString indexes the decoded line.
        const int within = offset - lineStart;
        auto isWord = [&](int k) { return k >= 0 && k < line.size() && (line[k].isLetterOrNumber() || line[k] == u'_'); };
        int from = within;
        int to = within;
        // An offset just behind a word still belongs to it: in "ab, c", offset 2 gives 0 to 2,
        // while offset 3, the space, gives only itself, 3 to 4.
        if (isWord(within) || isWord(within - 1)) {
            while (isWord(from - 1))
                --from;
            while (isWord(to))
                ++to;
        } else {
            to = std::min<int>(within + 1, static_cast<int>(line.size()));
        }
        return {lineStart + from, lineStart + to};
    }
    case QAccessible::NoBoundary:
        return {0, characterCount()};
    default: // sentences, paragraphs and lines: a line with its break
        return {lineStart, lineStart + unitsIn(s) + (last ? 0 : 1)};
    }
}

QString MemoAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset, int* endOffset) const
{
    const auto [from, to] = rangeAt(offset, type);
    *startOffset = from;
    *endOffset = to;
    return text(from, to);
}

QString MemoAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset, int* endOffset) const
{
    const int start = rangeAt(offset, type).first;
    // The unit before this range lies in the previous one, so at 0 there is none, and -1 for both
    // ends says so.
    if (start <= 0) {
        *startOffset = *endOffset = -1;
        return {};
    }
    return textAtOffset(start - 1, type, startOffset, endOffset);
}

QString MemoAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset, int* endOffset) const
{
    const int end = rangeAt(offset, type).second;
    // At the end of the text nothing follows; found without counting the characters of every line.
    if (end <= offset || placeOf(end) == memo()->store().endPos()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    return textAtOffset(end, type, startOffset, endOffset);
}

// ---- Caret and selection ----

void MemoAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !memo()->hasSelection())
        return;
    // The anchor lies behind the caret when the user selected backwards, so the two are put in
    // order for the tool.
    const LineStore::Pos a = memo()->anchorPosition();
    const LineStore::Pos c = memo()->caretPosition();
    *startOffset = offsetOf(std::min(a, c));
    *endOffset = offsetOf(std::max(a, c));
}

int MemoAccessible::selectionCount() const
{
    return memo()->hasSelection() ? 1 : 0;
}

// The memo has a single selection, so adding one replaces it.
void MemoAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void MemoAccessible::removeSelection(int selectionIndex)
{
    // Anchor and caret on the same place make an empty selection; the caret stays where it was.
    if (selectionIndex == 0)
        memo()->select(memo()->caretPosition(), memo()->caretPosition());
}

void MemoAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // The anchor goes to the start and the caret to the end, even when the start is the larger
    // offset.
    if (selectionIndex == 0)
        memo()->select(placeOf(startOffset), placeOf(endOffset));
}

int MemoAccessible::cursorPosition() const
{
    return offsetOf(memo()->caretPosition());
}

void MemoAccessible::setCursorPosition(int position)
{
    const LineStore::Pos p = placeOf(position);
    memo()->select(p, p);
}

QRect MemoAccessible::characterRect(int offset) const
{
    const QRect r = memo()->placeRect(placeOf(offset));
    // The memo answers in its own coordinates, but assistive tools work in those of the screen.
    return QRect(memo()->mapToGlobal(r.topLeft()), r.size());
}

int MemoAccessible::offsetAtPoint(const QPoint& point) const
{
    return offsetOf(memo()->placeAt(memo()->mapFromGlobal(point)));
}

// Only the start is brought into view; the end index is not used.
void MemoAccessible::scrollToSubstring(int startIndex, int)
{
    memo()->scrollToPlace(placeOf(startIndex));
}

// Reports no text attributes, with an empty range at the offset asked for.
QString MemoAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = offset;
    return {};
}

} // namespace vexlo
