#include "Memo.h"

#include "Fonts.h"
#include "MemoAccessible.h"
#include "StoredText.h"
#include "rows/Utf8.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimerEvent>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <memory>

namespace vexlo {

namespace {

// Room left of the text, as a Windows edit box leaves it.
constexpr int LeftMargin = 2;
// Lines at least this long keep checkpoints so that painting a slice of them stays cheap.
constexpr std::size_t CheckpointMinBytes = 8192;
constexpr std::size_t CheckpointStride = 1024;
// Undo goes back this many edits.
constexpr std::size_t UndoSteps = 100;
// While a selection is dragged past an edge, the view moves on this often (ms).
constexpr int DragScrollInterval = 50;

constexpr char16_t Replacement = 0xFFFD;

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

// What is drawn for a character: control characters and broken bytes must show as something.
void appendDisplayed(QString& out, char32_t cp)
{
    if (cp == '\t' || cp == 0x2028 || cp == 0x2029) {
        out += QLatin1Char(' ');
    } else if (cp == utf8::Invalid || cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
        out += QChar(Replacement);
    } else if (cp > 0xFFFF) {
        out += QChar(QChar::highSurrogate(cp));
        out += QChar(QChar::lowSurrogate(cp));
    } else {
        out += QChar(static_cast<char16_t>(cp));
    }
}

std::int64_t toFixed(qreal px) { return std::llround(px * 64.0); }

bool isWordByte(unsigned char c) { return c >= 0x80 || std::isalnum(c) || c == '_'; }

std::string_view bytesOf(const QByteArray& b) { return {b.constData(), static_cast<std::size_t>(b.size())}; }

// Text a key press types, or nothing for a command key.
QString typedText(const QKeyEvent* e)
{
    const Qt::KeyboardModifiers m = e->modifiers();
    const bool ctrl = m & Qt::ControlModifier;
    const bool alt = m & Qt::AltModifier;
    // AltGr comes as Ctrl+Alt on Windows and types text.
    if ((ctrl != alt) || (m & Qt::MetaModifier))
        return {};
    const QString t = e->text();
    if (t.isEmpty())
        return {};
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
    store_.appendLine(line);
    ++version_;
    checkpoints_.clear();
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
    if (!store_.hasPrefix(i)) {
        std::string unused;
        return store_.shownLine(i, unused);
    }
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
    ++version_;
    checkpoints_.clear();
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

// After an edit of part of the text.
void Memo::edited()
{
    caret_ = clampPos(caret_);
    anchor_ = clampPos(anchor_);
    updateScrollBars();
    viewport()->update();
    emit textChanged();
}

// ---- Widths ----

void Memo::updateMetrics()
{
    drawFont_ = font();
    // Drawing and caret agree only when each character advances by its own width.
    drawFont_.setKerning(false);
    drawFont_.setStyleStrategy(QFont::StyleStrategy(drawFont_.styleStrategy() | QFont::PreferNoShaping));
    const QFontMetrics fm(drawFont_);
    lineHeight_ = std::max(1, textHeight(drawFont_));
    ascent_ = lineHeight_ - fm.descent();
    const QFontMetricsF fmf(drawFont_);
    for (int c = 0; c < 128; ++c) {
        QString shown;
        appendDisplayed(shown, static_cast<char32_t>(c));
        asciiAdvance_[c] = toFixed(fmf.horizontalAdvance(shown));
    }
    replacementAdvance_ = toFixed(fmf.horizontalAdvance(QString(QChar(Replacement))));
    spaceAdvance_ = asciiAdvance_[' '];
    otherAdvance_.clear();
    checkpoints_.clear();
    store_.setWidthFunction([this](std::string_view s) { return widthRange(s, 0, s.size()); });
}

Memo::Fixed Memo::advanceOf(char32_t cp) const
{
    if (cp < 128)
        return asciiAdvance_[cp];
    if (cp == utf8::Invalid)
        return replacementAdvance_;
    auto it = otherAdvance_.find(cp);
    if (it != otherAdvance_.end())
        return it->second;
    QString shown;
    appendDisplayed(shown, cp);
    const Fixed w = toFixed(QFontMetricsF(drawFont_).horizontalAdvance(shown));
    otherAdvance_.emplace(cp, w);
    return w;
}

// Walks the characters from `from` (a character start) while they start before stopAt, adding
// their advances to x; bytes from `end` on count as absent. Returns where it stopped.
std::size_t Memo::scan(std::string_view s, std::size_t from, std::size_t stopAt, std::size_t end, Fixed& x) const
{
    const std::string_view within = s.substr(0, end);
    const char* d = s.data();
    std::size_t p = from;
    Fixed w = x;
    while (p < stopAt) {
        auto c = static_cast<unsigned char>(d[p]);
        if (c < 0x80) {
            w += asciiAdvance_[c];
            ++p;
            continue;
        }
        const utf8::Unit u = utf8::decodeAt(within, p);
        w += advanceOf(u.cp);
        p += u.len;
    }
    x = w;
    return p;
}

Memo::Fixed Memo::widthRange(std::string_view s, std::size_t from, std::size_t to) const
{
    Fixed x = 0;
    scan(s, from, to, to, x);
    return x;
}

const Memo::Checkpoints* Memo::checkpointsFor(int index) const
{
    const std::string_view s = lineAt(index);
    if (s.size() < CheckpointMinBytes)
        return nullptr;
    Checkpoints& c = checkpoints_[index];
    if (c.complete)
        return &c;
    std::size_t p = 0;
    Fixed x = 0;
    if (!c.offsets.empty()) {
        p = c.offsets.back();
        x = c.xs.back();
        c.offsets.pop_back();
        c.xs.pop_back();
    }
    c.offsets.reserve(s.size() / CheckpointStride + 1);
    c.xs.reserve(s.size() / CheckpointStride + 1);
    while (p < s.size()) {
        c.offsets.push_back(p);
        c.xs.push_back(x);
        p = scan(s, p, std::min(s.size(), p + CheckpointStride), s.size(), x);
    }
    c.complete = true;
    return &c;
}

Memo::Fixed Memo::xAt(int index, std::size_t offset) const
{
    const std::string_view s = lineAt(index);
    offset = std::min(offset, s.size());
    std::size_t from = 0;
    Fixed x = 0;
    if (const Checkpoints* c = checkpointsFor(index)) {
        const auto k = std::upper_bound(c->offsets.begin(), c->offsets.end(), offset) - c->offsets.begin() - 1;
        from = c->offsets[k];
        x = c->xs[k];
    }
    scan(s, from, offset, s.size(), x);
    return x;
}

// The character under x (its start and, in startX, its x); the line's end when x lies past it.
std::size_t Memo::locate(int index, Fixed x, Fixed& startX) const
{
    const std::string_view s = lineAt(index);
    std::size_t p = 0;
    Fixed px = 0;
    if (const Checkpoints* c = checkpointsFor(index)) {
        const auto k = std::upper_bound(c->xs.begin(), c->xs.end(), x) - c->xs.begin() - 1;
        if (k >= 0) {
            p = c->offsets[k];
            px = c->xs[k];
        }
    }
    while (p < s.size()) {
        const utf8::Unit u = utf8::decodeAt(s, p);
        const Fixed adv = advanceOf(u.cp);
        if (px + adv > x)
            break;
        px += adv;
        p += u.len;
    }
    startX = px;
    return p;
}

// The caret position nearest to x.
std::size_t Memo::hitOffset(int index, Fixed x) const
{
    const std::string_view s = lineAt(index);
    Fixed startX = 0;
    std::size_t p = locate(index, x, startX);
    if (p < s.size()) {
        const utf8::Unit u = utf8::decodeAt(s, p);
        if (x - startX > advanceOf(u.cp) / 2)
            p += u.len;
    }
    return p;
}

// ---- Scrolling ----

int Memo::fullRowsVisible() const
{
    return std::max(1, viewport()->height() / lineHeight_);
}

// The sideways range covers the widest line measured so far: a short text is measured whole,
// a long one as its lines come into view, so the range grows as the user scrolls.
void Memo::updateScrollBars()
{
    const int rows = fullRowsVisible();
    const long long vmax = std::max<long long>(0, static_cast<long long>(store_.heldLines()) - rows);
    verticalScrollBar()->setRange(0, static_cast<int>(std::min<long long>(vmax, INT_MAX)));
    verticalScrollBar()->setPageStep(rows);
    verticalScrollBar()->setSingleStep(1);

    rangeWidest_ = store_.widest();
    const long long contentWidth = LeftMargin + (rangeWidest_ + 63) / 64 + 3; // the caret fits after the widest line
    const long long hmax = std::max<long long>(0, contentWidth - viewport()->width());
    horizontalScrollBar()->setRange(0, static_cast<int>(std::min<long long>(hmax, INT_MAX)));
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
    horizontalScrollBar()->setSingleStep(std::max<int>(1, static_cast<int>(spaceAdvance_ * 4 / 64)));
}

void Memo::widestMayHaveGrown()
{
    if (store_.widest() != rangeWidest_)
        updateScrollBars();
}

void Memo::scrollContentsBy(int, int)
{
    viewport()->update();
}

void Memo::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    updateScrollBars();
}

void Memo::changeEvent(QEvent* e)
{
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        updateMetrics();
        updateScrollBars();
        viewport()->update();
    } else if (e->type() == QEvent::PaletteChange) {
        viewport()->update();
    }
}

void Memo::ensureCaretVisible()
{
    QScrollBar* v = verticalScrollBar();
    const int rows = fullRowsVisible();
    if (caret_.line < v->value())
        v->setValue(caret_.line);
    else if (caret_.line >= v->value() + rows)
        v->setValue(caret_.line - rows + 1);

    // The caret's line must lie within the sideways range before the view can follow it.
    store_.width(static_cast<std::size_t>(caret_.line));
    widestMayHaveGrown();
    QScrollBar* h = horizontalScrollBar();
    const int width = viewport()->width();
    const long long x = LeftMargin + xAt(caret_.line, caret_.offset) / 64;
    // Jump by a quarter of the view, as an edit box does, so typing does not scroll on every key.
    if (x - LeftMargin < h->value())
        h->setValue(static_cast<int>(std::clamp<long long>(x - LeftMargin - width / 4, 0, INT_MAX)));
    else if (x + 2 > static_cast<long long>(h->value()) + width)
        h->setValue(static_cast<int>(std::clamp<long long>(x + 2 - width + width / 4, 0, INT_MAX)));
}

// ---- Painting ----

QRect Memo::caretRect() const
{
    const int row = caret_.line - verticalScrollBar()->value();
    const Fixed x = Fixed(LeftMargin) * 64 + xAt(caret_.line, caret_.offset) - Fixed(horizontalScrollBar()->value()) * 64;
    const long long px = std::clamp<long long>(x / 64, -10, viewport()->width() + 10);
    return QRect(static_cast<int>(px), row * lineHeight_, 1, lineHeight_);
}

void Memo::paintEvent(QPaintEvent* e)
{
    QPainter p(viewport());
    const QPalette& pal = palette();
    const QRect area = e->rect();
    p.fillRect(area, pal.brush(QPalette::Base));
    p.setFont(drawFont_);

    const int first = verticalScrollBar()->value();
    const int width = viewport()->width();
    const int height = viewport()->height();
    const Fixed scrollX = Fixed(horizontalScrollBar()->value()) * 64;
    // The visible stretch of each line, in the line's own x (0 = its first character).
    const Fixed viewLeft = std::max<Fixed>(0, scrollX - Fixed(LeftMargin) * 64);
    const Fixed viewRight = scrollX + Fixed(width) * 64;
    auto toScreen = [&](Fixed x) { return (x + Fixed(LeftMargin) * 64 - scrollX) / 64.0; };

    const Pos selFrom = std::min(anchor_, caret_);
    const Pos selTo = std::max(anchor_, caret_);
    const bool selecting = hasSelection();
    const int held = heldLines();

    for (int row = 0;; ++row) {
        const long long index = static_cast<long long>(first) + row;
        const int top = row * lineHeight_;
        if (index >= held || top >= height)
            break;
        const int i = static_cast<int>(index);
        // Lines that come into view are measured, so that the sideways range reaches them.
        store_.width(static_cast<std::size_t>(i));
        if (top + lineHeight_ <= area.top() || top > area.bottom())
            continue;
        const std::string_view s = lineAt(i);

        Fixed startX = 0;
        const std::size_t start = locate(i, viewLeft, startX);
        QString shown;
        Fixed x = startX;
        for (std::size_t q = start; q < s.size() && x < viewRight;) {
            const utf8::Unit u = utf8::decodeAt(s, q);
            appendDisplayed(shown, u.cp);
            x += advanceOf(u.cp);
            q += u.len;
        }
        const QPointF origin(toScreen(startX), top + ascent_);
        p.setPen(pal.color(QPalette::Text));
        if (!shown.isEmpty())
            p.drawText(origin, shown);

        if (selecting && i >= selFrom.line && i <= selTo.line) {
            const Fixed a = xAt(i, i == selFrom.line ? selFrom.offset : 0);
            Fixed b = xAt(i, i == selTo.line ? selTo.offset : s.size());
            if (i < selTo.line)
                b += spaceAdvance_; // the line break is selected too
            const double left = std::max(-1.0, toScreen(a));
            const double right = std::min(width + 1.0, toScreen(b));
            if (right > left) {
                const QRectF band(left, top, right - left, lineHeight_);
                p.save();
                p.setClipRect(band);
                p.fillRect(band, pal.brush(QPalette::Highlight));
                p.setPen(pal.color(QPalette::HighlightedText));
                if (!shown.isEmpty())
                    p.drawText(origin, shown);
                p.restore();
            }
        }
    }

    if (hasFocus() && caretShown_) {
        const int row = caret_.line - first;
        if (row >= 0 && row * lineHeight_ < height)
            p.fillRect(caretRect(), pal.brush(QPalette::Text));
    }
    widestMayHaveGrown();
}

void Memo::restartBlink()
{
    caretShown_ = true;
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0)
        blinkTimer_.start(flash / 2, this);
    else
        blinkTimer_.stop();
}

void Memo::timerEvent(QTimerEvent* e)
{
    if (e->timerId() == blinkTimer_.timerId()) {
        caretShown_ = !caretShown_;
        viewport()->update(caretRect());
        return;
    }
    if (e->timerId() == dragScrollTimer_.timerId()) {
        // Still outside the view while dragging: the selection goes on and takes the view along.
        if (dragging_)
            moveCaret(posAt(dragPoint_), true);
        else
            dragScrollTimer_.stop();
        return;
    }
    if (e->timerId() == tripleClickTimer_.timerId()) {
        tripleClickTimer_.stop();
        return;
    }
    QAbstractScrollArea::timerEvent(e);
}

void Memo::focusInEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusInEvent(e);
    restartBlink();
    viewport()->update();
}

void Memo::focusOutEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusOutEvent(e);
    blinkTimer_.stop();
    caretShown_ = false;
    viewport()->update();
}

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
    const Fixed x = toFixed(point.x() - LeftMargin) + Fixed(horizontalScrollBar()->value()) * 64;
    const int i = static_cast<int>(index);
    return {i, hitOffset(i, std::max<Fixed>(0, x))};
}

// The character under a point, not the nearest place between two.
Memo::Pos Memo::charAt(QPointF point) const
{
    Pos under = posAt(point);
    const Fixed x = toFixed(point.x() - LeftMargin) + Fixed(horizontalScrollBar()->value()) * 64;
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
    const Fixed w = p.offset < s.size() ? advanceOf(utf8::decodeAt(s, p.offset).cp) : spaceAdvance_;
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

void Memo::endEdit()
{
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
    ++version_;
    checkpoints_.clear();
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
    const Fixed before = widthRange(s, a, b);
    const Fixed oldWidth = store_.width(i);
    store_.replace({i, from}, {i, to}, insert);
    ++version_;
    const Fixed after = widthRange(lineAt(index), a, b - (to - from) + insert.size());
    // Checkpoints before the edit still hold; typing at the end of a long line keeps nearly all.
    if (auto it = checkpoints_.find(index); it != checkpoints_.end()) {
        Checkpoints& c = it->second;
        const auto keep = std::upper_bound(c.offsets.begin(), c.offsets.end(), a) - c.offsets.begin();
        c.offsets.resize(keep);
        c.xs.resize(keep);
        c.complete = false;
    }
    store_.setWidth(i, oldWidth - before + after);
}

void Memo::removeRange(Pos from, Pos to)
{
    if (from.line == to.line) {
        replaceInLine(from.line, from.offset, to.offset, {});
        return;
    }
    store_.replace(toStore(from), toStore(to), {});
    ++version_;
    checkpoints_.clear();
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
        caret_ = fromStore(store_.replace(toStore(caret_), toStore(caret_), utf8));
        ++version_;
        checkpoints_.clear();
    }
    caret_ = clampPos(caret_);
    anchor_ = caret_;
    goalX_ = -1;
    edited();
    ensureCaretVisible();
    restartBlink();
    memoEditEnds(this, told, utf8);
    endEdit();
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
    goalX_ = -1;
    edited();
    ensureCaretVisible();
    restartBlink();
    memoEditEnds(this, told, {});
    endEdit();
}

void Memo::selectAll()
{
    anchor_ = Pos{};
    moveCaret(lastPos(), true);
    goalX_ = -1;
    selectionMade();
}

QMenu* Memo::createContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    const bool clipboardHasText = clip && clip->hasText();
    struct Entry {
        const char* text;
        QKeySequence keys;
        void (Memo::*act)();
        bool enabled;
    };
    const Entry entries[] = {
        {"Ångra", QKeySequence::Undo, &Memo::undo, canUndo()},
        {nullptr, {}, nullptr, false},
        {"Klipp ut", QKeySequence::Cut, &Memo::cut, hasSelection()},
        {"Kopiera", QKeySequence::Copy, &Memo::copy, hasSelection()},
        {"Klistra in", QKeySequence::Paste, &Memo::paste, clipboardHasText},
        {"Ta bort", QKeySequence(Qt::Key_Delete), &Memo::deleteSelected, hasSelection()},
        {nullptr, {}, nullptr, false},
        {"Markera allt", QKeySequence::SelectAll, &Memo::selectAll, !store_.empty()},
    };
    for (const Entry& e : entries) {
        if (!e.text) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(e.text));
        action->setShortcut(e.keys);
        // The memo handles these keys itself; the menu only shows them.
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setEnabled(e.enabled);
        connect(action, &QAction::triggered, this, e.act);
    }
    return menu;
}

void Memo::contextMenuEvent(QContextMenuEvent* e)
{
    const std::unique_ptr<QMenu> menu(createContextMenu(this));
    menu->exec(e->globalPos());
}

bool Memo::event(QEvent* e)
{
    // Keys that edit or move the caret belong to the memo, not to the window's shortcuts.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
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
    if (e == QKeySequence::SelectAll) {
        selectAll();
        return;
    }
    if (e == QKeySequence::Copy) {
        copy();
        return;
    }
    if (e == QKeySequence::Cut) {
        cut();
        return;
    }
    if (e == QKeySequence::Paste) {
        paste();
        return;
    }
    if (e == QKeySequence::Undo) {
        undo();
        return;
    }

    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const Pos c = caret_;
    const std::string_view s = lineAt(c.line);
    const std::size_t size = s.size();
    const int last = heldLines() - 1;

    // Up and down keep to the column where vertical movement began.
    auto vertical = [&](int lines) {
        if (goalX_ < 0)
            goalX_ = xAt(c.line, c.offset);
        const Fixed goal = goalX_;
        const int target = static_cast<int>(std::clamp<long long>(static_cast<long long>(c.line) + lines, 0, last));
        moveCaret({target, hitOffset(target, goal)}, shift);
        goalX_ = goal;
    };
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
        insertAtCaret("\n", EditKind::Other);
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
        const bool back = e->key() == Qt::Key_Backspace;
        MemoEdit told;
        if (!hasSelection()) {
            if (back ? (c.offset == 0 && c.line == 0) : (c.offset == size && c.line == last))
                return;
            beginEdit(EditKind::Deleting);
            const Pos from = !back ? c
                : c.offset > 0     ? Pos{c.line, utf8::prevBoundary(s, c.offset)}
                                   : Pos{c.line - 1, lineAt(c.line - 1).size()};
            const Pos to = back ? c : c.offset < size ? Pos{c.line, utf8::nextBoundary(s, c.offset)} : Pos{c.line + 1, 0};
            told = memoEditStarts(this, toStore(from), toStore(to));
            removeRange(from, to);
            caret_ = anchor_ = clampPos(from);
        } else {
            beginEdit(EditKind::Other);
            told = memoEditStarts(this, toStore(std::min(anchor_, caret_)), toStore(std::max(anchor_, caret_)));
            deleteSelection();
        }
        goalX_ = -1;
        edited();
        ensureCaretVisible();
        restartBlink();
        memoEditEnds(this, told, {});
        endEdit();
        return;
    }
    default: {
        const QString t = typedText(e);
        if (!t.isEmpty()) {
            insertText(t, EditKind::Typing);
            return;
        }
        e->ignore();
        return;
    }
    }
    if (isSelectingKey(e))
        selectionMade();
}

void Memo::inputMethodEvent(QInputMethodEvent* e)
{
    insertText(e->commitString(), EditKind::Typing);
    e->accept();
}

QVariant Memo::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return QRectF(caretRect().translated(viewport()->pos()));
    case Qt::ImFont:
        return drawFont_;
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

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
}

} // namespace vexlo
