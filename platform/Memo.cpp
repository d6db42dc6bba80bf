#include "Memo.h"

#include "Fonts.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimerEvent>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

namespace vexlo {

namespace {

// Room left of the text, as a Windows edit box leaves it.
constexpr int LeftMargin = 2;
// Lines at least this long keep checkpoints so that painting a slice of them stays cheap.
constexpr std::size_t CheckpointMinBytes = 8192;
constexpr std::size_t CheckpointStride = 1024;

constexpr char32_t Invalid = 0xFFFFFFFF;
constexpr char16_t Replacement = 0xFFFD;

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

struct Unit {
    char32_t cp;
    std::size_t len;
};

// The character at s[p], with bytes up to `end` available. A byte that starts no valid UTF-8
// sequence is a character of its own, so any bytes can be stepped through one by one.
// A byte that is not a continuation byte therefore always starts a character.
inline Unit decodeAt(const std::string& s, std::size_t p, std::size_t end)
{
    const auto c = static_cast<unsigned char>(s[p]);
    if (c < 0x80)
        return {c, 1};
    if (c < 0xC2)
        return {Invalid, 1};
    std::size_t need;
    char32_t cp;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c < 0xE0) {
        need = 1;
        cp = c & 0x1F;
    } else if (c < 0xF0) {
        need = 2;
        cp = c & 0x0F;
        if (c == 0xE0)
            lo = 0xA0;
        else if (c == 0xED)
            hi = 0x9F; // no surrogates
    } else if (c < 0xF5) {
        need = 3;
        cp = c & 0x07;
        if (c == 0xF0)
            lo = 0x90;
        else if (c == 0xF4)
            hi = 0x8F;
    } else {
        return {Invalid, 1};
    }
    if (end - p <= need)
        return {Invalid, 1};
    const auto c1 = static_cast<unsigned char>(s[p + 1]);
    if (c1 < lo || c1 > hi)
        return {Invalid, 1};
    cp = (cp << 6) | (c1 & 0x3F);
    for (std::size_t k = 2; k <= need; ++k) {
        const auto ck = static_cast<unsigned char>(s[p + k]);
        if (!isContinuation(ck))
            return {Invalid, 1};
        cp = (cp << 6) | (ck & 0x3F);
    }
    return {cp, need + 1};
}

std::size_t nextBoundary(const std::string& s, std::size_t p)
{
    return p >= s.size() ? s.size() : p + decodeAt(s, p, s.size()).len;
}

std::size_t prevBoundary(const std::string& s, std::size_t p)
{
    if (p == 0)
        return 0;
    std::size_t start = p - 1;
    for (int k = 0; k < 3 && start > 0 && isContinuation(static_cast<unsigned char>(s[start])); ++k)
        --start;
    if (!isContinuation(static_cast<unsigned char>(s[start]))) {
        const Unit u = decodeAt(s, start, s.size());
        if (u.cp != Invalid && start + u.len == p)
            return start;
    }
    return p - 1;
}

// The nearest byte at or before p where a character must start.
std::size_t hardBefore(const std::string& s, std::size_t p)
{
    while (p > 0 && p < s.size() && isContinuation(static_cast<unsigned char>(s[p])))
        --p;
    return p;
}

std::size_t hardAfter(const std::string& s, std::size_t p)
{
    while (p < s.size() && isContinuation(static_cast<unsigned char>(s[p])))
        ++p;
    return p;
}

// The start of the character that holds byte p (p itself when a character starts there).
std::size_t unitStart(const std::string& s, std::size_t p)
{
    p = std::min(p, s.size());
    std::size_t q = hardBefore(s, p);
    while (q < p) {
        const std::size_t n = nextBoundary(s, q);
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
    } else if (cp == Invalid || cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
        out += QChar(Replacement);
    } else if (cp > 0xFFFF) {
        out += QChar(QChar::highSurrogate(cp));
        out += QChar(QChar::lowSurrogate(cp));
    } else {
        out += QChar(static_cast<char16_t>(cp));
    }
}

std::int64_t toFixed(qreal px) { return std::llround(px * 64.0); }

std::vector<std::string> splitText(std::string_view text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            out.emplace_back(text.substr(start, i - start));
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    out.emplace_back(text.substr(start));
    return out;
}

bool isWordByte(unsigned char c) { return c >= 0x80 || std::isalnum(c) || c == '_'; }

} // namespace

Memo::Memo(QWidget* parent)
    : QAbstractScrollArea(parent)
{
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

void Memo::setLines(std::vector<std::string> lines)
{
    lines_ = std::move(lines);
    lines_.emplace_back();
    textReplaced();
}

void Memo::setText(std::string_view utf8)
{
    lines_ = splitText(utf8);
    textReplaced();
}

std::string Memo::text() const
{
    std::size_t total = lines_.size() - 1;
    for (const auto& l : lines_)
        total += l.size();
    std::string out;
    out.reserve(total);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i)
            out += '\n';
        out += lines_[i];
    }
    return out;
}

void Memo::clear()
{
    lines_.assign(1, std::string());
    textReplaced();
}

void Memo::appendLine(std::string line)
{
    const Fixed w = widthRange(line, 0, line.size());
    if (lines_.back().empty()) {
        lines_.back() = std::move(line);
        checkpoints_.erase(static_cast<int>(lines_.size()) - 1);
        setLineWidth(static_cast<int>(lines_.size()) - 1, w);
    } else {
        lines_.push_back(std::move(line));
        widths_.push_back(w);
        widest_ = std::max(widest_, w);
    }
    lines_.emplace_back();
    widths_.push_back(0);
    edited();
}

int Memo::lineCount() const
{
    const std::size_t n = lines_.size() - (lines_.back().empty() ? 1 : 0);
    return static_cast<int>(std::min<std::size_t>(n, INT_MAX));
}

const std::string& Memo::line(int index) const
{
    return lines_.at(static_cast<std::size_t>(index));
}

std::span<const std::string> Memo::countedLines() const
{
    return {lines_.data(), lines_.size() - (lines_.back().empty() ? 1 : 0)};
}

// A whole new text: caret to the start, view to the top.
void Memo::textReplaced()
{
    checkpoints_.clear();
    recomputeAllWidths();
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
}

Memo::Fixed Memo::advanceOf(char32_t cp) const
{
    if (cp < 128)
        return asciiAdvance_[cp];
    if (cp == Invalid)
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
std::size_t Memo::scan(const std::string& s, std::size_t from, std::size_t stopAt, std::size_t end, Fixed& x) const
{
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
        const Unit u = decodeAt(s, p, end);
        w += advanceOf(u.cp);
        p += u.len;
    }
    x = w;
    return p;
}

Memo::Fixed Memo::widthRange(const std::string& s, std::size_t from, std::size_t to) const
{
    Fixed x = 0;
    scan(s, from, to, to, x);
    return x;
}

// The width of two pieces written together, from their widths apart: only the characters
// around the seam can read differently (a broken sequence may become whole).
Memo::Fixed Memo::joinedWidth(const std::string& joined, std::size_t seam, Fixed leftWidth, Fixed rightWidth) const
{
    const std::size_t s = hardBefore(joined, seam);
    const std::size_t e = hardAfter(joined, seam);
    if (s == seam && e == seam)
        return leftWidth + rightWidth;
    return leftWidth + rightWidth - widthRange(joined, s, seam) - widthRange(joined, seam, e) + widthRange(joined, s, e);
}

void Memo::recomputeAllWidths()
{
    widths_.resize(lines_.size());
    for (std::size_t i = 0; i < lines_.size(); ++i)
        widths_[i] = widthRange(lines_[i], 0, lines_[i].size());
    recomputeWidest();
}

void Memo::recomputeWidest()
{
    widest_ = widths_.empty() ? 0 : *std::max_element(widths_.begin(), widths_.end());
}

void Memo::setLineWidth(int index, Fixed width)
{
    const Fixed old = widths_[index];
    widths_[index] = width;
    if (width >= widest_)
        widest_ = width;
    else if (old == widest_)
        recomputeWidest();
}

const Memo::Checkpoints* Memo::checkpointsFor(int index) const
{
    const std::string& s = lines_[index];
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
    const std::string& s = lines_[index];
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

Memo::Fixed Memo::prefixWidth(int index, std::size_t offset) const
{
    const std::string& s = lines_[index];
    if (offset <= s.size() / 2 || checkpointsFor(index))
        return xAt(index, offset);
    return widths_[index] - widthRange(s, offset, s.size());
}

// The character under x (its start and, in startX, its x); the line's end when x lies past it.
std::size_t Memo::locate(int index, Fixed x, Fixed& startX) const
{
    const std::string& s = lines_[index];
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
        const Unit u = decodeAt(s, p, s.size());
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
    const std::string& s = lines_[index];
    Fixed startX = 0;
    std::size_t p = locate(index, x, startX);
    if (p < s.size()) {
        const Unit u = decodeAt(s, p, s.size());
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

void Memo::updateScrollBars()
{
    const int rows = fullRowsVisible();
    const std::size_t lineTotal = lines_.size();
    const long long vmax = std::max<long long>(0, static_cast<long long>(lineTotal) - rows);
    verticalScrollBar()->setRange(0, static_cast<int>(std::min<long long>(vmax, INT_MAX)));
    verticalScrollBar()->setPageStep(rows);
    verticalScrollBar()->setSingleStep(1);

    const long long contentWidth = LeftMargin + (widest_ + 63) / 64 + 3; // the caret fits after the widest line
    const long long hmax = std::max<long long>(0, contentWidth - viewport()->width());
    horizontalScrollBar()->setRange(0, static_cast<int>(std::min<long long>(hmax, INT_MAX)));
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
    horizontalScrollBar()->setSingleStep(std::max<int>(1, static_cast<int>(spaceAdvance_ * 4 / 64)));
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
        checkpoints_.clear();
        recomputeAllWidths();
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

    for (int row = 0;; ++row) {
        const std::size_t index = static_cast<std::size_t>(first) + row;
        const int top = row * lineHeight_;
        if (index >= lines_.size() || top >= height)
            break;
        if (top + lineHeight_ <= area.top() || top > area.bottom())
            continue;
        const int i = static_cast<int>(index);
        const std::string& s = lines_[index];

        Fixed startX = 0;
        const std::size_t start = locate(i, viewLeft, startX);
        QString shown;
        Fixed x = startX;
        for (std::size_t q = start; q < s.size() && x < viewRight;) {
            const Unit u = decodeAt(s, q, s.size());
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
    p.line = std::clamp(p.line, 0, static_cast<int>(lines_.size()) - 1);
    p.offset = unitStart(lines_[p.line], p.offset);
    return p;
}

Memo::Pos Memo::lastPos() const
{
    const int last = static_cast<int>(lines_.size()) - 1;
    return {last, lines_[last].size()};
}

Memo::Pos Memo::posAt(QPointF point) const
{
    const long long row = static_cast<long long>(std::floor(point.y() / lineHeight_));
    const long long index = std::clamp<long long>(verticalScrollBar()->value() + row, 0, static_cast<long long>(lines_.size()) - 1);
    const Fixed x = toFixed(point.x() - LeftMargin) + Fixed(horizontalScrollBar()->value()) * 64;
    const int i = static_cast<int>(index);
    return {i, hitOffset(i, std::max<Fixed>(0, x))};
}

void Memo::moveCaret(Pos p, bool select)
{
    caret_ = clampPos(p);
    if (!select)
        anchor_ = caret_;
    ensureCaretVisible();
    restartBlink();
    viewport()->update();
}

std::string Memo::selectedText() const
{
    const Pos a = std::min(anchor_, caret_);
    const Pos b = std::max(anchor_, caret_);
    if (a.line == b.line)
        return lines_[a.line].substr(a.offset, b.offset - a.offset);
    std::string out = lines_[a.line].substr(a.offset);
    for (int i = a.line + 1; i < b.line; ++i) {
        out += '\n';
        out += lines_[i];
    }
    out += '\n';
    out.append(lines_[b.line], 0, b.offset);
    return out;
}

Memo::Pos Memo::wordLeft(Pos p) const
{
    if (p.offset == 0)
        return p.line > 0 ? Pos{p.line - 1, lines_[p.line - 1].size()} : p;
    const std::string& s = lines_[p.line];
    std::size_t q = p.offset;
    while (q > 0 && !isWordByte(static_cast<unsigned char>(s[q - 1])))
        --q;
    while (q > 0 && isWordByte(static_cast<unsigned char>(s[q - 1])))
        --q;
    return {p.line, unitStart(s, q)};
}

Memo::Pos Memo::wordRight(Pos p) const
{
    const std::string& s = lines_[p.line];
    if (p.offset >= s.size())
        return p.line + 1 < static_cast<int>(lines_.size()) ? Pos{p.line + 1, 0} : p;
    std::size_t q = p.offset;
    while (q < s.size() && isWordByte(static_cast<unsigned char>(s[q])))
        ++q;
    while (q < s.size() && !isWordByte(static_cast<unsigned char>(s[q])))
        ++q;
    return {p.line, unitStart(s, q)};
}

// ---- Editing ----

// Replaces bytes [from, to) of one line; its width changes only around the edit.
void Memo::replaceInLine(int index, std::size_t from, std::size_t to, std::string_view insert)
{
    std::string& s = lines_[index];
    // A broken sequence just before the edit may take up continuation bytes that follow it now.
    const std::size_t a = from > 0 ? hardBefore(s, from - 1) : 0;
    const std::size_t b = hardAfter(s, to);
    const Fixed before = widthRange(s, a, b);
    s.replace(from, to - from, insert);
    const Fixed after = widthRange(s, a, b - (to - from) + insert.size());
    // Checkpoints before the edit still hold; typing at the end of a long line keeps nearly all.
    if (auto it = checkpoints_.find(index); it != checkpoints_.end()) {
        Checkpoints& c = it->second;
        const auto keep = std::upper_bound(c.offsets.begin(), c.offsets.end(), a) - c.offsets.begin();
        c.offsets.resize(keep);
        c.xs.resize(keep);
        c.complete = false;
    }
    setLineWidth(index, widths_[index] - before + after);
}

void Memo::removeRange(Pos from, Pos to)
{
    if (from.line == to.line) {
        replaceInLine(from.line, from.offset, to.offset, {});
        return;
    }
    const Fixed left = prefixWidth(from.line, from.offset);
    const Fixed right = widths_[to.line] - prefixWidth(to.line, to.offset);
    std::string& s = lines_[from.line];
    s.resize(from.offset);
    s.append(lines_[to.line], to.offset);
    const Fixed joined = joinedWidth(s, from.offset, left, right);
    bool widestGone = false;
    for (int i = from.line; i <= to.line; ++i)
        widestGone = widestGone || widths_[i] == widest_;
    lines_.erase(lines_.begin() + from.line + 1, lines_.begin() + to.line + 1);
    widths_.erase(widths_.begin() + from.line + 1, widths_.begin() + to.line + 1);
    checkpoints_.clear();
    widths_[from.line] = joined;
    if (widestGone)
        recomputeWidest();
    else
        widest_ = std::max(widest_, joined);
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

void Memo::insertAtCaret(std::string_view utf8)
{
    deleteSelection();
    const std::vector<std::string> parts = splitText(utf8);
    const int index = caret_.line;
    const std::size_t at = caret_.offset;
    if (parts.size() == 1) {
        replaceInLine(index, at, at, parts[0]);
        caret_ = {index, at + parts[0].size()};
    } else {
        std::string& s = lines_[index];
        const Fixed left = prefixWidth(index, at);
        const Fixed right = widths_[index] - left;
        std::string tail = s.substr(at);
        s.resize(at);
        s += parts.front();
        const Fixed firstWidth = joinedWidth(s, at, left, widthRange(parts.front(), 0, parts.front().size()));

        std::vector<std::string> added(parts.begin() + 1, parts.end());
        std::vector<Fixed> addedWidths(added.size());
        for (std::size_t k = 0; k + 1 < added.size(); ++k)
            addedWidths[k] = widthRange(added[k], 0, added[k].size());
        std::string& last = added.back();
        const std::size_t seam = last.size();
        const Fixed lastLeft = widthRange(last, 0, seam);
        last += tail;
        addedWidths.back() = joinedWidth(last, seam, lastLeft, right);

        widths_[index] = firstWidth;
        lines_.insert(lines_.begin() + index + 1, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
        widths_.insert(widths_.begin() + index + 1, addedWidths.begin(), addedWidths.end());
        checkpoints_.clear();
        recomputeWidest();
        caret_ = {index + static_cast<int>(parts.size()) - 1, seam};
    }
    caret_ = clampPos(caret_);
    anchor_ = caret_;
    goalX_ = -1;
    edited();
    ensureCaretVisible();
    restartBlink();
}

void Memo::copySelection()
{
    if (!hasSelection())
        return;
    const std::string s = selectedText();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
}

void Memo::paste()
{
    const QString t = QGuiApplication::clipboard()->text();
    if (t.isEmpty())
        return;
    const QByteArray bytes = t.toUtf8();
    insertAtCaret(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

namespace {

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

} // namespace

bool Memo::event(QEvent* e)
{
    // Keys that edit or move the caret belong to the memo, not to the window's shortcuts.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k == QKeySequence::Copy || k == QKeySequence::Cut || k == QKeySequence::Paste
            || k == QKeySequence::SelectAll || !typedText(k).isEmpty()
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
        anchor_ = Pos{};
        caret_ = lastPos();
        goalX_ = -1;
        ensureCaretVisible();
        restartBlink();
        viewport()->update();
        return;
    }
    if (e == QKeySequence::Copy) {
        copySelection();
        return;
    }
    if (e == QKeySequence::Cut) {
        copySelection();
        if (deleteSelection())
            edited();
        return;
    }
    if (e == QKeySequence::Paste) {
        paste();
        return;
    }

    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const Pos c = caret_;
    const std::string& s = lines_[c.line];
    const int last = static_cast<int>(lines_.size()) - 1;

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
            horizontal({c.line, prevBoundary(s, c.offset)});
        else if (c.line > 0)
            horizontal({c.line - 1, lines_[c.line - 1].size()});
        else
            horizontal(c);
        return;
    case Qt::Key_Right:
        if (!shift && hasSelection())
            horizontal(std::max(anchor_, caret_));
        else if (ctrl)
            horizontal(wordRight(c));
        else if (c.offset < s.size())
            horizontal({c.line, nextBoundary(s, c.offset)});
        else if (c.line < last)
            horizontal({c.line + 1, 0});
        else
            horizontal(c);
        return;
    case Qt::Key_Up:
        vertical(-1);
        return;
    case Qt::Key_Down:
        vertical(1);
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int rows = fullRowsVisible();
        const int step = e->key() == Qt::Key_PageUp ? -rows : rows;
        QScrollBar* v = verticalScrollBar();
        v->setValue(static_cast<int>(std::clamp<long long>(static_cast<long long>(v->value()) + step, 0, v->maximum())));
        vertical(step);
        return;
    }
    case Qt::Key_Home:
        horizontal(ctrl ? Pos{} : Pos{c.line, 0});
        return;
    case Qt::Key_End:
        horizontal(ctrl ? lastPos() : Pos{c.line, s.size()});
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        insertAtCaret("\n");
        return;
    case Qt::Key_Backspace:
        if (!deleteSelection()) {
            if (c.offset == 0 && c.line == 0)
                return;
            const Pos from = c.offset > 0 ? Pos{c.line, prevBoundary(s, c.offset)}
                                          : Pos{c.line - 1, lines_[c.line - 1].size()};
            removeRange(from, c);
            caret_ = anchor_ = clampPos(from);
        }
        goalX_ = -1;
        edited();
        ensureCaretVisible();
        restartBlink();
        return;
    case Qt::Key_Delete:
        if (!deleteSelection()) {
            if (c.offset == s.size() && c.line == last)
                return;
            const Pos to = c.offset < s.size() ? Pos{c.line, nextBoundary(s, c.offset)} : Pos{c.line + 1, 0};
            removeRange(c, to);
            caret_ = anchor_ = clampPos(c);
        }
        goalX_ = -1;
        edited();
        ensureCaretVisible();
        restartBlink();
        return;
    default:
        break;
    }

    const QString t = typedText(e);
    if (!t.isEmpty()) {
        const QByteArray bytes = t.toUtf8();
        insertAtCaret(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        return;
    }
    e->ignore();
}

void Memo::inputMethodEvent(QInputMethodEvent* e)
{
    const QString t = e->commitString();
    if (!t.isEmpty()) {
        const QByteArray bytes = t.toUtf8();
        insertAtCaret(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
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
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(e);
        return;
    }
    dragging_ = true;
    goalX_ = -1;
    moveCaret(posAt(e->position()), e->modifiers() & Qt::ShiftModifier);
}

void Memo::mouseMoveEvent(QMouseEvent* e)
{
    if (!dragging_ || !(e->buttons() & Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(e);
        return;
    }
    moveCaret(posAt(e->position()), true);
}

void Memo::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(e);
        return;
    }
    dragging_ = false;
}

} // namespace vexlo
