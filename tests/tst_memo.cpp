/*
 * Drives a Memo as a user would, with simulated keys, mouse, wheel, clipboard and accessibility
 * calls, and compares the text, caret, scroll ranges and painted pixels with what is expected. The
 * slots ending in _data fill tables, and QTest runs the slot of the same name once per row, which
 * fetches its columns by name. Tests build their own Memo, so widget state does not pass from one
 * to the next; the clipboard does, so tests that check or paste its contents set or clear it
 * first. Several tests take a freshly filled Memo as the reference for an edited one, so that
 * widths or positions gone stale while editing show up as a difference.
 */
#include "platform/Memo.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

using vexlo::Memo;

namespace {

// The length is passed along with the pointer, so a NUL inside the data survives; from the pointer
// alone the string would end at the first NUL.
std::string bytes(const QByteArray& b) { return std::string(b.constData(), static_cast<std::size_t>(b.size())); }
// Goes by length as well, for the same reason, so that results holding a NUL compare in full.
QByteArray toBytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

// Reads what the store holds, which can be one line more than lineCount() tells: for "abc\n" this
// gives {"abc", ""} while the count is 1.
QByteArrayList raw(const Memo& m)
{
    QByteArrayList out;
    for (std::size_t i = 0; i < m.store().heldLines(); ++i)
        out << toBytes(m.store().shownLine(i));
    return out;
}

// Waits until the window is exposed, because scroll ranges, page sizes and grabbed pictures depend
// on a laid-out widget. A wait that runs out gives a warning and the test goes on, so a later
// check may fail for that reason. The size is that of the whole widget; tests that need a position
// ask the viewport for its own size.
std::unique_ptr<Memo> shownMemo(int width, int height)
{
    auto m = std::make_unique<Memo>();
    m->resize(width, height);
    m->show();
    if (!QTest::qWaitForWindowExposed(m.get()))
        qWarning("memo window not exposed");
    return m;
}

// Does any pixel in the band differ from the background?
bool hasInk(const QImage& img, int top, int bottom, int left, int right)
{
    // The bottom right pixel stands for the background, so nothing may be painted in that corner.
    // The band includes top and left, excludes bottom and right, and is clipped to the image, so
    // callers may pass bounds outside it.
    const QRgb bg = img.pixel(img.width() - 1, img.height() - 1);
    for (int y = std::max(0, top); y < std::min(bottom, img.height()); ++y)
        for (int x = std::max(0, left); x < std::min(right, img.width()); ++x)
            if (img.pixel(x, y) != bg)
                return true;
    return false;
}

// Records the clicks without sending them. The list can therefore be stored in a table row and
// played later with simulate().
QTestEventList keys(std::initializer_list<Qt::Key> ks, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTestEventList l;
    for (Qt::Key k : ks)
        l.addKeyClick(k, mods);
    return l;
}

// A QTestEventList deletes its events when it is destroyed, so they are cloned here. Sharing the
// pointers would have two lists delete the same event.
QTestEventList& operator<<(QTestEventList& l, const QTestEventList& more)
{
    for (QTestEvent* e : more)
        l.append(e->clone());
    return l;
}

// Joins lists in the order given, which lets one row mix plain keys, keys with modifiers and typed
// text. The parts are usually temporaries that die after the call; the clones made by operator<<
// outlive them.
QTestEventList chain(std::initializer_list<QTestEventList> parts)
{
    QTestEventList l;
    for (const auto& p : parts)
        l << p;
    return l;
}

// Makes one key click for each QChar of the string, so a character outside the basic plane would
// arrive as two halves; typedNonLatinCharacterIsWhole sends such a character in another way.
QTestEventList typed(const QString& s)
{
    QTestEventList l;
    l.addKeyClicks(s);
    return l;
}

QTestEventList ctrl(Qt::Key k) { return keys({k}, Qt::ControlModifier); }
QTestEventList shift(std::initializer_list<Qt::Key> ks) { return keys(ks, Qt::ShiftModifier); }

// The rows are copied out of the view, so a string literal or a temporary will do as the argument.
vexlo::SharedRowText rowsOf(std::string_view text)
{
    return std::make_shared<const vexlo::RowText>(vexlo::RowText::copyOf(text));
}

QString clipboardText() { return QGuiApplication::clipboard()->text(); }

// The menu entry with this text, as a right-click shows it.
QAction* entry(QMenu* menu, const QString& text)
{
    // The texts must match exactly, and a mnemonic ampersand in an entry would count as a
    // difference. Without a match the result is null, which the caller has to check.
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Null if the widget has no accessible interface or that interface has no text part, so callers
// verify the result before use. Qt keeps the interface in its own cache; it must not be deleted
// here.
QAccessibleTextInterface* textInterfaceOf(Memo* m)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(m);
    return a ? a->textInterface() : nullptr;
}

} // namespace

// QTest finds the private slots through the meta-object, so a new test must be declared here to
// run, and its table must bear the same name with _data added. There are no data members: what a
// test needs, it builds itself.
class TestMemo : public QObject {
    Q_OBJECT
private slots:
    void setTextSplitsLines_data();
    void setTextSplitsLines();
    void setLinesEndsEveryLine_data();
    void setLinesEndsEveryLine();
    void appendLineAddsAtEnd_data();
    void appendLineAddsAtEnd();
    void keysEdit_data();
    void keysEdit();
    void typedNonLatinCharacterIsWhole();
    void clickPlacesCaret_data();
    void clickPlacesCaret();
    void dragSelects();
    void caretKeptInView();
    void pageDownMovesByAPage();
    void tabLeavesTheMemo();
    void textChangedOnEveryChange();
    void hugeLinePaintsItsMiddle();
    void editedLongLinePaintsAsFresh_data();
    void editedLongLinePaintsAsFresh();
    void oddBytesPaintVisibly_data();
    void oddBytesPaintVisibly();
    void editedNumberedLineReadsWithItsEdit();
    void copyOfNumberedMemoIsNumbered_data();
    void copyOfNumberedMemoIsNumbered();
    void contextMenuEntries();
    void contextMenuActs_data();
    void contextMenuActs();
    void undoRestores_data();
    void undoRestores();
    void clicksSelectWordAndLine_data();
    void clicksSelectWordAndLine();
    void dragPastTheEdgeScrolls();
    void wheelScrollsBothWays();
    void accessibleTextReadsRanges_data();
    void accessibleTextReadsRanges();
    void accessibleCaretAndSelection();
    void primarySelectionBothWays();
};

// "lines" is what the store holds and "count" what lineCount() reports. The two differ when the
// text is empty or ends in a break: the store then holds a last empty line that is not counted.
// "abc\n" is held as "abc" and "", and counts as 1.
void TestMemo::setTextSplitsLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<int>("count");

    QTest::newRow("empty") << QByteArray() << QByteArrayList{""} << 0;
    QTest::newRow("one line, no break") << QByteArray("abc") << QByteArrayList{"abc"} << 1;
    QTest::newRow("final break not counted") << QByteArray("abc\n") << QByteArrayList{"abc", ""} << 1;
    QTest::newRow("CR LF, CR and LF") << QByteArray("a\r\nb\rc\nd") << QByteArrayList{"a", "b", "c", "d"} << 4;
    QTest::newRow("empty line inside counted") << QByteArray("a\n\nb") << QByteArrayList{"a", "", "b"} << 3;
    QTest::newRow("only a break") << QByteArray("\r\n") << QByteArrayList{"", ""} << 1;
    // The first CR is not followed by LF, so it ends "a" by itself; the CR LF after it is one
    // break and ends an empty line. With "b" that makes three lines.
    QTest::newRow("CR before CR LF") << QByteArray("a\r\r\nb") << QByteArrayList{"a", "", "b"} << 3;
    // LF ends "a" and the CR ends an empty line, as the pair is one break only in the order CR LF.
    // The third held line is what follows the last break, so the count is 2.
    QTest::newRow("LF CR is two breaks") << QByteArray("a\n\r") << QByteArrayList{"a", "", ""} << 2;
    QTest::newRow("empty line before final break") << QByteArray("x\n\n") << QByteArrayList{"x", "", ""} << 2;
    // The lengths 4 and 3 are spelled out because QByteArray would otherwise stop at the NUL and
    // hold just "a".
    QTest::newRow("NUL kept") << QByteArray("a\0b\n", 4) << QByteArrayList{QByteArray("a\0b", 3), ""} << 1;
}

void TestMemo::setTextSplitsLines()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArrayList, lines);
    QFETCH(int, count);

    Memo m;
    m.setText(bytes(text));
    QCOMPARE(raw(m), lines);
    QCOMPARE(m.lineCount(), count);
    QCOMPARE(static_cast<int>(m.lines().lineCount()), count);
    // Goes up to count and not to the number of held lines, leaving out the empty one after a
    // final break.
    for (int i = 0; i < count; ++i)
        QCOMPARE(toBytes(m.line(i)), lines[i]);
    // Breaks come back as LF whatever they were: "a\r\nb\rc\nd" is read back as "a\nb\nc\nd". A
    // final break is kept, as joining "abc" and "" gives "abc\n".
    QCOMPARE(toBytes(m.text()), lines.join('\n'));
}

// Unlike setText, setLines ends each given line with a break, so {"a"} becomes "a\n" and two empty
// lines become "\n\n". The store thus holds one empty line more than was given, and an empty list
// leaves the single empty line of an empty memo.
void TestMemo::setLinesEndsEveryLine_data()
{
    QTest::addColumn<QByteArrayList>("given");
    QTest::addColumn<QByteArrayList>("held");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("none") << QByteArrayList{} << QByteArrayList{""} << QByteArray("");
    QTest::newRow("one") << QByteArrayList{"a"} << QByteArrayList{"a", ""} << QByteArray("a\n");
    QTest::newRow("empty one inside") << QByteArrayList{"a", "", "b"} << QByteArrayList{"a", "", "b", ""} << QByteArray("a\n\nb\n");
    QTest::newRow("empty lines only") << QByteArrayList{"", ""} << QByteArrayList{"", "", ""} << QByteArray("\n\n");
}

void TestMemo::setLinesEndsEveryLine()
{
    QFETCH(QByteArrayList, given);
    QFETCH(QByteArrayList, held);
    QFETCH(QByteArray, text);

    std::vector<std::string> v;
    for (const auto& g : given)
        v.push_back(bytes(g));
    Memo m;
    // The memo is filled first so that anything left over from the old text would show in the
    // comparison.
    m.setText("something there before\nand more");
    m.setLines(v);
    QCOMPARE(raw(m), held);
    // The count equals the number of lines given, although the store holds one more.
    QCOMPARE(m.lineCount(), static_cast<int>(given.size()));
    QCOMPARE(toBytes(m.text()), text);
}

// A break is put in before the new line just where the text lacks one. "abc" and "abc\n" therefore
// both end up as "abc", "s" and the empty last line, with a count of 2.
void TestMemo::appendLineAddsAtEnd_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArrayList>("added");
    QTest::addColumn<QByteArrayList>("held");
    QTest::addColumn<int>("count");

    QTest::newRow("to an empty memo") << QByteArray() << QByteArrayList{"s"} << QByteArrayList{"s", ""} << 1;
    QTest::newRow("after a line without a break") << QByteArray("abc") << QByteArrayList{"s"} << QByteArrayList{"abc", "s", ""} << 2;
    QTest::newRow("after a final break") << QByteArray("abc\n") << QByteArrayList{"s"} << QByteArrayList{"abc", "s", ""} << 2;
    // An empty memo already holds one empty line, yet appending an empty line must still be seen:
    // the count goes from 0 to 1 and the store holds two empty lines.
    QTest::newRow("an empty line") << QByteArray() << QByteArrayList{""} << QByteArrayList{"", ""} << 1;
    QTest::newRow("several") << QByteArray() << QByteArrayList{"a", "", "b"} << QByteArrayList{"a", "", "b", ""} << 3;
}

void TestMemo::appendLineAddsAtEnd()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArrayList, added);
    QFETCH(QByteArrayList, held);
    QFETCH(int, count);

    Memo m;
    m.setText(bytes(before));
    for (const auto& a : added)
        m.appendLine(bytes(a));
    QCOMPARE(raw(m), held);
    QCOMPARE(m.lineCount(), count);
}

// The rows rely on the caret standing at the start of the text after setText. Two Rights in "abcd"
// thus bring it between b and c, and a Backspace sent at once has nothing to remove.
void TestMemo::keysEdit_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<QByteArray>("after");

    // In a QString this character takes two units, in the memo's text four bytes, so code that
    // steps by byte or by unit would cut it apart.
    const QByteArray smile("\xF0\x9F\x98\x80"); // a character of four bytes

    QTest::newRow("type into empty") << QByteArray() << typed("abc") << QByteArray("abc");
    QTest::newRow("Enter splits a line") << QByteArray("abcd") << keys({Qt::Key_Right, Qt::Key_Right, Qt::Key_Return})
                                         << QByteArray("ab\ncd");
    QTest::newRow("Enter at the end") << QByteArray("ab") << chain({keys({Qt::Key_End, Qt::Key_Enter}), typed("c")})
                                      << QByteArray("ab\nc");
    QTest::newRow("Backspace joins lines") << QByteArray("ab\ncd") << keys({Qt::Key_Down, Qt::Key_Backspace})
                                           << QByteArray("abcd");
    QTest::newRow("Backspace at the start") << QByteArray("ab") << keys({Qt::Key_Backspace}) << QByteArray("ab");
    QTest::newRow("Delete at a line's end joins") << QByteArray("ab\ncd") << keys({Qt::Key_End, Qt::Key_Delete})
                                                  << QByteArray("abcd");
    // End stops in front of the break, and Delete takes the break itself. The text then no longer
    // ends in one.
    QTest::newRow("Delete the final break") << QByteArray("ab\n") << keys({Qt::Key_End, Qt::Key_Delete})
                                            << QByteArray("ab");
    QTest::newRow("Delete at the text's end") << QByteArray("ab") << chain({ctrl(Qt::Key_End), keys({Qt::Key_Delete})})
                                              << QByteArray("ab");
    // End puts the caret after "world" and five Shift+Left select those five letters. The first
    // typed letter replaces them, and the rest follow it.
    QTest::newRow("typing replaces the selection")
        << QByteArray("hello world")
        << chain({keys({Qt::Key_End}), shift({Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left}),
                  typed("there")})
        << QByteArray("hello there");
    // From column 1 of "ab", two Shift+Down reach column 1 of "ef". The selection is "b\ncd\ne",
    // and deleting it joins "a" and "f".
    QTest::newRow("selection over lines deleted")
        << QByteArray("ab\ncd\nef") << chain({keys({Qt::Key_Right}), shift({Qt::Key_Down, Qt::Key_Down}), keys({Qt::Key_Delete})})
        << QByteArray("af");
    QTest::newRow("Shift+Home selects to the line's start")
        << QByteArray("ab\nhello") << chain({keys({Qt::Key_Down, Qt::Key_End}), shift({Qt::Key_Home}), typed("x")})
        << QByteArray("ab\nx");
    QTest::newRow("Shift+Ctrl+End selects to the text's end")
        << QByteArray("ab\ncd") << chain({keys({Qt::Key_Right}), keys({Qt::Key_End}, Qt::ShiftModifier | Qt::ControlModifier),
                                          keys({Qt::Key_Delete})})
        << QByteArray("a");
    // Holds for any page of two lines or more: the caret must stop in the last line at column 0,
    // not at the text's end, or the Delete would take "c" too.
    QTest::newRow("Shift+PageDown selects down a page")
        << QByteArray("a\nb\nc") << chain({shift({Qt::Key_PageDown}), keys({Qt::Key_Delete})}) << QByteArray("c");
    QTest::newRow("select all and type") << QByteArray("a\nb\nc") << chain({ctrl(Qt::Key_A), typed("x")}) << QByteArray("x");
    // The literal is split before the b because a hex escape takes in all hex digits that follow;
    // "\xA5b" would be read as one escape.
    QTest::newRow("Backspace removes a whole å") << QByteArray("a\xC3\xA5" "b")
                                                << keys({Qt::Key_End, Qt::Key_Left, Qt::Key_Backspace}) << QByteArray("ab");
    // The first Left passes b and the second the whole å. A caret that moved by bytes would stop
    // inside å, and the x would break it in two.
    QTest::newRow("arrows step over å") << QByteArray("\xC3\xA5" "b")
                                       << chain({keys({Qt::Key_End, Qt::Key_Left, Qt::Key_Left}), typed("x")})
                                       << QByteArray("x\xC3\xA5" "b");
    QTest::newRow("typed å is UTF-8") << QByteArray("ab") << chain({keys({Qt::Key_Right}), typed(QStringLiteral("å"))})
                                     << QByteArray("a\xC3\xA5" "b");
    QTest::newRow("Backspace removes four bytes") << QByteArray("a" + smile)
                                                  << keys({Qt::Key_End, Qt::Key_Backspace}) << QByteArray("a");
    QTest::newRow("Delete removes four bytes") << QByteArray(smile + "b") << keys({Qt::Key_Delete}) << QByteArray("b");
    // E4 starts a sequence of three bytes, but just one continuation byte follows. Both then count
    // as characters of their own, so three Backspaces remove b, A5 and E4 in turn.
    QTest::newRow("broken bytes go one at a time")
        << QByteArray("a\xE4\xA5" "b") << keys({Qt::Key_End, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace})
        << QByteArray("a");
    // E4 stands alone at first, so Right goes past it and Delete removes the x. The three bytes
    // now form one character and the caret would be inside it; it has to move to the front, where
    // the y lands.
    QTest::newRow("a mended sequence is one character")
        << QByteArray("\xE4x\xA5\xA4") << chain({keys({Qt::Key_Right, Qt::Key_Delete}), typed("y")})
        << QByteArray("y\xE4\xA5\xA4");
    QTest::newRow("NUL deleted like any character") << QByteArray("a\0b", 3)
                                                    << keys({Qt::Key_End, Qt::Key_Left, Qt::Key_Backspace}) << QByteArray("ab");
    // Four Rights set the column. The line "x" is too short for it, but the column is remembered,
    // and the second Down comes to stand after "abcd".
    QTest::newRow("up and down keep the column")
        << QByteArray("abcdef\nx\nabcdef")
        << chain({keys({Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down}), typed("Z")})
        << QByteArray("abcdef\nx\nabcdZef");
    QTest::newRow("Ctrl+Home and Ctrl+End")
        << QByteArray("ab\ncd") << chain({ctrl(Qt::Key_End), typed("x"), ctrl(Qt::Key_Home), typed("y")})
        << QByteArray("yab\ncdx");
    // The caret goes to the text's end before pasting. The copied "a\nb" is joined to the last
    // line, which gives "ba" in the middle.
    QTest::newRow("copy and paste lines")
        << QByteArray("a\nb") << chain({ctrl(Qt::Key_A), ctrl(Qt::Key_C), ctrl(Qt::Key_End), ctrl(Qt::Key_V)})
        << QByteArray("a\nba\nb");
    // The copy "12\n34" goes in after the first 1. Its first line joins what stands before the
    // caret and its last line what stands after, which makes "112", "342" and the untouched "34".
    QTest::newRow("paste lines inside a line")
        << QByteArray("12\n34")
        << chain({ctrl(Qt::Key_A), ctrl(Qt::Key_C), ctrl(Qt::Key_Home), keys({Qt::Key_Right}), ctrl(Qt::Key_V)})
        << QByteArray("112\n342\n34");
    // With "a" cut, the text is "bc". The paste at the end must bring back the cut letter.
    QTest::newRow("cut and paste") << QByteArray("abc")
                                   << chain({shift({Qt::Key_Right}), ctrl(Qt::Key_X), keys({Qt::Key_End}), ctrl(Qt::Key_V)})
                                   << QByteArray("bca");
    QTest::newRow("Ctrl+letter types nothing") << QByteArray("ab") << ctrl(Qt::Key_B) << QByteArray("ab");
    // Looks at the text alone; tabLeavesTheMemo checks that the focus moves on.
    QTest::newRow("Tab types nothing") << QByteArray("ab") << keys({Qt::Key_Tab}) << QByteArray("ab");
}

void TestMemo::keysEdit()
{
    QFETCH(QByteArray, before);
    QFETCH(QTestEventList, events);
    QFETCH(QByteArray, after);

    // Cleared so that a paste can bring just what the same row has copied or cut, not something
    // from an earlier row.
    QGuiApplication::clipboard()->clear();
    // Narrow, so that the lines are wider than the view and the sideways range tells their widths.
    auto m = shownMemo(60, 90);
    m->setText(bytes(before));
    // The keys are sent to the memo itself, while the mouse tests send to its viewport, where
    // clicks arrive.
    events.simulate(m.get());
    QCOMPARE(toBytes(m->text()), after);

    // Widths kept up while editing must equal those of the same text set afresh.
    auto fresh = shownMemo(60, 90);
    fresh->setText(m->text());
    QCOMPARE(m->horizontalScrollBar()->maximum(), fresh->horizontalScrollBar()->maximum());
}

void TestMemo::typedNonLatinCharacterIsWhole()
{
    auto m = shownMemo(200, 90);
    m->setText("ab");
    QTest::keyClick(m.get(), Qt::Key_Right);
    // Sent as one key event with both units in its text. QTest::keyClicks would make two events of
    // it, each with half a character.
    QTest::sendKeyEvent(QTest::Click, m.get(), Qt::Key_unknown, QString::fromUtf8("\xF0\x9F\x98\x80"), Qt::NoModifier);
    QCOMPARE(m->text(), std::string("a\xF0\x9F\x98\x80" "b"));
    // A single Backspace must remove all four bytes, since the caret stands behind the whole
    // character.
    QTest::keyClick(m.get(), Qt::Key_Backspace);
    QCOMPARE(m->text(), std::string("ab"));
}

// The X typed after the click marks where the caret went. The text has three lines, so row 5 lies
// below them; a click there must put the caret at the end of the last line.
void TestMemo::clickPlacesCaret_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("right"); // far right of the row, else at its left edge
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("end of the second line") << 1 << true << QByteArray("aaaa\nbbbbX\ncccc");
    QTest::newRow("start of the third line") << 2 << false << QByteArray("aaaa\nbbbb\nXcccc");
    QTest::newRow("below the last line") << 5 << true << QByteArray("aaaa\nbbbb\nccccX");
}

void TestMemo::clickPlacesCaret()
{
    QFETCH(int, row);
    QFETCH(bool, right);
    QFETCH(QByteArray, after);

    auto m = shownMemo(200, 150);
    m->setText("aaaa\nbbbb\ncccc");
    const int lineHeight = QFontMetrics(m->font()).lineSpacing();
    // Aims at the middle of the row's height, so rounding at the row's edges does not matter.
    // Three pixels in from the right edge is well past the four letters, and x 0 is left of the
    // first one.
    const QPoint at(right ? m->viewport()->width() - 3 : 0, row * lineHeight + lineHeight / 2);
    QTest::mouseClick(m->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::keyClicks(m.get(), "X");
    QCOMPARE(toBytes(m->text()), after);
}

// The drag runs from before the first letter to past the end of the second row. It selects
// "aaaa\nbbbb" without the break after it, so typing Z leaves "Z\ncccc".
void TestMemo::dragSelects()
{
    auto m = shownMemo(200, 150);
    m->setText("aaaa\nbbbb\ncccc");
    const int lineHeight = QFontMetrics(m->font()).lineSpacing();
    const int right = m->viewport()->width() - 3;
    QTest::mousePress(m->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(0, lineHeight / 2));
    QTest::mouseMove(m->viewport(), QPoint(right, lineHeight + lineHeight / 2));
    QTest::mouseRelease(m->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(right, lineHeight + lineHeight / 2));
    QTest::keyClicks(m.get(), "Z");
    QCOMPARE(m->text(), std::string("Z\ncccc"));

    // Shift+click stretches a selection too.
    QTest::mouseClick(m->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(0, lineHeight / 2));
    // The text is now "Z" and "cccc". The plain click sets the fixed end before the Z and the
    // Shift+click the other end behind the last c, so that Delete empties the memo.
    QTest::mouseClick(m->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(right, lineHeight + lineHeight / 2));
    QTest::keyClick(m.get(), Qt::Key_Delete);
    QCOMPARE(m->text(), std::string());
}

void TestMemo::caretKeptInView()
{
    auto m = shownMemo(150, 120);
    std::vector<std::string> v;
    for (int i = 0; i < 1000; ++i)
        v.push_back(std::to_string(i));
    // This is by far the widest line, so the sideways range follows from it. End in this line must
    // then scroll to the very maximum.
    v[500] = std::string(3000, 'w');
    m->setLines(v);
    QScrollBar* vbar = m->verticalScrollBar();
    QScrollBar* hbar = m->horizontalScrollBar();

    // The first jump goes the whole way down and the second back up, so both ends of the vertical
    // range are reached from far off.
    QTest::keyClick(m.get(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(vbar->value(), vbar->maximum());
    QTest::keyClick(m.get(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(vbar->value(), 0);

    for (int i = 0; i < 500; ++i)
        QTest::keyClick(m.get(), Qt::Key_Down);
    QVERIFY(vbar->value() <= 500 && 500 < vbar->value() + vbar->pageStep());
    QTest::keyClick(m.get(), Qt::Key_End);
    QCOMPARE(hbar->value(), hbar->maximum());
    QTest::keyClick(m.get(), Qt::Key_Home);
    QCOMPARE(hbar->value(), 0);
}

void TestMemo::pageDownMovesByAPage()
{
    auto m = shownMemo(150, 120);
    std::vector<std::string> v;
    for (int i = 0; i < 100; ++i)
        v.push_back(std::to_string(i));
    m->setLines(v);
    // The page depends on the font and the window, so the expected lines are worked out from it
    // instead of being fixed.
    const int page = m->verticalScrollBar()->pageStep();
    // With a page of one line, PageDown could not be told from Down.
    QVERIFY(page > 1);
    QTest::keyClick(m.get(), Qt::Key_PageDown);
    QTest::keyClick(m.get(), Qt::Key_PageDown);
    QTest::keyClicks(m.get(), "X");
    QCOMPARE(m->line(2 * page), std::string("X").append(std::to_string(2 * page)));
    // Typing X moved the caret to column 1. Home takes it back, or the Y would go in behind the
    // line's first digit.
    QTest::keyClick(m.get(), Qt::Key_Home);
    QTest::keyClick(m.get(), Qt::Key_PageUp);
    QTest::keyClicks(m.get(), "Y");
    QCOMPARE(m->line(page), std::string("Y").append(std::to_string(page)));
}

// Needs a second widget that can take the focus, as Tab would otherwise have nowhere to go. The
// layout makes both widgets children of w, which deletes them.
void TestMemo::tabLeavesTheMemo()
{
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* m = new Memo;
    auto* next = new QLineEdit;
    layout->addWidget(m);
    layout->addWidget(next);
    w.show();
    w.activateWindow();
    // hasFocus() holds only in the active window, so the test waits for that before setting the
    // focus.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    m->setText("ab");
    m->setFocus();
    QVERIFY(m->hasFocus());
    QTest::keyClick(m, Qt::Key_Tab);
    QCOMPARE(m->text(), std::string("ab"));
    QVERIFY(next->hasFocus());
}

// The counts run on from step to step. The spy must be connected before the first change, or all
// of them would be off.
void TestMemo::textChangedOnEveryChange()
{
    auto m = shownMemo(200, 90);
    QSignalSpy spy(m.get(), &Memo::textChanged);

    m->setText("ab\ncd");
    QCOMPARE(spy.count(), 1);
    m->setLines({"x", "y"});
    QCOMPARE(spy.count(), 2);
    m->appendLine("z");
    QCOMPARE(spy.count(), 3);
    m->clear();
    QCOMPARE(spy.count(), 4);

    QTest::keyClicks(m.get(), "ab");
    // Each typed character is a change by itself, although undo takes back such a run in one step.
    QCOMPARE(spy.count(), 6);
    QTest::keyClick(m.get(), Qt::Key_Return);
    QTest::keyClick(m.get(), Qt::Key_Backspace);
    QCOMPARE(spy.count(), 8);
    // Moving, selecting and copying change nothing.
    QTest::keyClick(m.get(), Qt::Key_Left);
    QTest::keyClick(m.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(spy.count(), 8);
    // Ctrl+A before the copy selected the whole "ab" and copying kept it selected. The cut
    // therefore empties the memo, and counts as a single change.
    QTest::keyClick(m.get(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(spy.count(), 9);
    QCOMPARE(m->text(), std::string());
}

// Checks that a line of some five million characters is painted right at its middle. Because the
// line repeats one period, that part can be compared with the start of a short line.
void TestMemo::hugeLinePaintsItsMiddle()
{
    const std::string period = "0123456789,";
    std::string huge;
    huge.reserve(5'000'000 + period.size());
    // Adds whole periods and so stops at the first multiple of 11 that is large enough, 5,000,006.
    // The reserve leaves room for that last step.
    while (huge.size() < 5'000'000)
        huge += period;

    // The pixel width of 64 periods, read off the sideways range of two short memos.
    auto probe = [&](int periods) {
        auto m = shownMemo(300, 120);
        std::string s;
        for (int i = 0; i < periods; ++i)
            s += period;
        m->setText(s);
        return m->horizontalScrollBar()->maximum();
    };
    // The scroll maximum also depends on the view's width and margins, which are the same in both
    // probes. Subtracting cancels them, and the width of the 64 extra periods remains.
    const int width64 = probe(128) - probe(64);
    // Also guards the division by width64 further down.
    QVERIFY(width64 > 0);

    auto big = shownMemo(300, 120);
    big->setLines({huge, "second"});
    QScrollBar* hbar = big->horizontalScrollBar();
    QVERIFY(hbar->maximum() > 1'000'000);
    // Scroll to the middle, to where a period starts exactly at the left of the text.
    const int middle = (hbar->maximum() / 2 / width64) * width64;
    hbar->setValue(middle);
    // Makes sure that the bar took the value as it is, since a shifted view would spoil the
    // picture comparison.
    QCOMPARE(hbar->value(), middle);
    const QImage seen = big->viewport()->grab().toImage();

    // What a short line of the same periods shows unscrolled.
    auto small = shownMemo(300, 120);
    std::string shortLine;
    for (int i = 0; i < 64; ++i)
        shortLine += period;
    // Given the same second line, so that the two memos are built alike. Just the first row of the
    // pictures is compared.
    small->setLines({shortLine, "second"});
    const QImage expected = small->viewport()->grab().toImage();

    const int lineHeight = QFontMetrics(big->font()).lineSpacing();
    // Looks at the left and the right quarter of the row, so that text reaching over part of the
    // view is not enough.
    QVERIFY(hasInk(seen, 0, lineHeight, 0, seen.width() / 4));
    QVERIFY(hasInk(seen, 0, lineHeight, seen.width() * 3 / 4, seen.width()));
    // The second line is far off to the left: nothing of it shows.
    QVERIFY(!hasInk(seen, lineHeight, seen.height(), 0, seen.width()));
    // Left of the text the tail of the previous period may show; compare from a few pixels in.
    QCOMPARE(seen.copy(4, 0, seen.width() - 4, lineHeight), expected.copy(4, 0, expected.width() - 4, lineHeight));

    // Selected, the middle of the line shows the highlight.
    QTest::keyClick(big.get(), Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A may move the view along with the caret, so the middle is set again before the picture
    // is taken.
    hbar->setValue(middle);
    const QImage selected = big->viewport()->grab().toImage();
    const QColor highlight = big->palette().color(QPalette::Highlight);
    // Looks at the topmost pixel row, above the digits, where the colour is that of the highlight
    // and not of a glyph.
    QCOMPARE(selected.pixelColor(selected.width() / 2, 0).rgb(), highlight.rgb());
}

void TestMemo::editedLongLinePaintsAsFresh_data()
{
    QTest::addColumn<QTestEventList>("events"); // after a click in the middle of the view

    QTest::newRow("typing in the middle") << typed("xyz");
    QTest::newRow("Backspace in the middle") << keys({Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace});
    // Splits the long line, so the sideways range must shrink to the wider of the two parts.
    QTest::newRow("Enter in the middle") << keys({Qt::Key_Return});
    // The start is the hardest place for an edit, because all characters after it shift sideways.
    QTest::newRow("typing at the start") << chain({keys({Qt::Key_Home}), typed("WWWW")});
    // The å adds two bytes but one character, so a mix-up of the two would show in the width.
    QTest::newRow("typing at the end") << chain({keys({Qt::Key_End}), typed(QStringLiteral("xyzå"))});
    QTest::newRow("deleting at the start") << chain({keys({Qt::Key_Home}), keys({Qt::Key_Delete, Qt::Key_Delete})});
}

// A long line is painted from what is known of its earlier characters; edits must not leave that stale.
void TestMemo::editedLongLinePaintsAsFresh()
{
    QFETCH(QTestEventList, events);

    std::string line;
    // The two-byte å makes byte offsets differ from character counts, and the running number makes
    // each stretch of text different. A picture taken from a wrong offset can then not look right
    // by chance. The loop's limit is in bytes.
    for (int i = 0; line.size() < 40'000; ++i)
        line += std::string("r\xC3\xA5" "d") + std::to_string(i) + ' ';
    auto m = shownMemo(300, 90);
    m->setText(line);
    QScrollBar* hbar = m->horizontalScrollBar();
    hbar->setValue(hbar->maximum() / 2);
    // Painting the middle before the edit lets the memo gather what it keeps about the line;
    // without this step there might be nothing yet that could become stale.
    m->viewport()->grab();
    QTest::mouseClick(m->viewport(), Qt::LeftButton, Qt::NoModifier, m->viewport()->rect().center());
    events.simulate(m.get());
    // Both memos give up the focus, so that a caret in one picture and not in the other cannot
    // make them differ.
    m->clearFocus();

    auto fresh = shownMemo(300, 90);
    fresh->setText(m->text());
    fresh->clearFocus();
    // Compared first, because the positions below come from this memo's range and have to mean the
    // same in the other.
    QCOMPARE(hbar->maximum(), fresh->horizontalScrollBar()->maximum());
    for (int at : {0, hbar->maximum() / 3, hbar->maximum() / 2, hbar->maximum()}) {
        for (Memo* memo : {m.get(), fresh.get()}) {
            // An edit such as Enter may have moved the view down, while the fresh memo stands at
            // the top.
            memo->verticalScrollBar()->setValue(0);
            memo->horizontalScrollBar()->setValue(at);
        }
        QCOMPARE(m->viewport()->grab().toImage(), fresh->viewport()->grab().toImage());
    }
}

// Holds bytes that have no glyph of their own or are not valid UTF-8. ED A0 80 would encode the
// surrogate D800, and C0 AF and E0 80 AF are both a "/" in more bytes than it needs; UTF-8 forbids
// such forms.
void TestMemo::oddBytesPaintVisibly_data()
{
    QTest::addColumn<QByteArray>("text");
    // The length keeps the NUL; without it the text would be empty and there would be nothing to
    // paint.
    QTest::newRow("NUL") << QByteArray("\0", 1);
    QTest::newRow("control characters") << QByteArray("\x01\x02\x1b\x7f");
    QTest::newRow("broken UTF-8") << QByteArray("\xff\xfe\xc3");
    QTest::newRow("lone continuation bytes") << QByteArray("\x80\xbf\xa5");
    QTest::newRow("surrogate encoded") << QByteArray("\xed\xa0\x80");
    QTest::newRow("overlong") << QByteArray("\xc0\xaf\xe0\x80\xaf");
}

void TestMemo::oddBytesPaintVisibly()
{
    QFETCH(QByteArray, text);
    auto m = shownMemo(200, 90);
    m->setText(bytes(text));
    const QImage img = m->viewport()->grab().toImage();
    QVERIFY(hasInk(img, 0, QFontMetrics(m->font()).lineSpacing(), 0, img.width()));

    // Each odd byte is a character of its own: as many Backspaces as bytes empty the line.
    QTest::keyClick(m.get(), Qt::Key_End);
    // Counts bytes: the surrogate row takes three Backspaces. If the memo took several bytes as
    // one character, the extra Backspaces would do no harm, but one that left a byte behind fails
    // the check below.
    for (qsizetype i = 0; i < text.size(); ++i)
        QTest::keyClick(m.get(), Qt::Key_Backspace);
    QCOMPARE(m->text(), std::string());
}

// The number before a row is shown and can be edited like text, but is kept apart from the row
// until the line is changed. From then on the line is plain text with the number written into it,
// and its number reads -1.
void TestMemo::editedNumberedLineReadsWithItsEdit()
{
    auto m = shownMemo(200, 120);
    m->setRowText(rowsOf("Stryktipset\nE,1,X\nE,2,2\n"), 0);
    QCOMPARE(m->text(), std::string("0: Stryktipset\n1: E,1,X\n2: E,2,2\n"));
    QCOMPARE(m->lineCount(), 3);

    QTest::keyClick(m.get(), Qt::Key_Down);
    QTest::keyClick(m.get(), Qt::Key_End);
    QTest::keyClicks(m.get(), "2");
    // The reference is taken once and read again after the second edit, so what it refers to has
    // to follow the memo's changes.
    const vexlo::LineSource& lines = m->lines();
    QCOMPARE(lines.lineCount(), std::size_t(3));
    // The rows that were not edited still give number and text apart, without the "0: " that the
    // memo shows.
    QCOMPARE(lines.line(0).number, std::int64_t(0));
    QCOMPARE(lines.line(0).text, std::string_view("Stryktipset"));
    // The edited line holds what the user sees, its number included.
    QCOMPARE(lines.line(1).number, std::int64_t(-1));
    QCOMPARE(lines.line(1).text, std::string_view("1: E,1,X2"));
    QCOMPARE(lines.line(2).number, std::int64_t(2));
    QCOMPARE(lines.line(2).text, std::string_view("E,2,2"));

    // A line broken in two shifts the rows after it; they keep their numbers.
    QTest::keyClick(m.get(), Qt::Key_Left);
    QTest::keyClick(m.get(), Qt::Key_Return);
    // Left brought the caret between the X and the typed 2, so the break leaves "1: E,1,X" above a
    // line with just "2". Three lines become four.
    QCOMPARE(lines.lineCount(), std::size_t(4));
    QCOMPARE(lines.line(1).text, std::string_view("1: E,1,X"));
    QCOMPARE(lines.line(2).text, std::string_view("2"));
    // This row is now at index 3 and still has number 2: the number belongs to the row and is not
    // worked out from its place.
    QCOMPARE(lines.line(3).number, std::int64_t(2));
    QCOMPARE(m->text(), std::string("0: Stryktipset\n1: E,1,X\n2\n2: E,2,2\n"));
}

// The copy must hold what the user sees, so the numbers go along. They take part in caret steps
// too: the three characters of "0: " need three Shift+Right.
void TestMemo::copyOfNumberedMemoIsNumbered_data()
{
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<QString>("copied");

    QTest::newRow("everything") << chain({ctrl(Qt::Key_A), ctrl(Qt::Key_C)}) << QStringLiteral("0: H\n1: E,1,X\n");
    QTest::newRow("one line") << chain({keys({Qt::Key_Down}), shift({Qt::Key_End}), ctrl(Qt::Key_C)}) << QStringLiteral("1: E,1,X");
    QTest::newRow("the number alone") << chain({shift({Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}), ctrl(Qt::Key_C)})
                                      << QStringLiteral("0: ");
    // From the end of the first line, the first step selects the break and the next two the "1"
    // and the ":" of the line below.
    QTest::newRow("over a line break")
        << chain({keys({Qt::Key_End}), shift({Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}), ctrl(Qt::Key_C)}) << QStringLiteral("\n1:");
    // Shift+Down goes from the start of the last row to the empty line after it, so the row is cut
    // together with its break.
    QTest::newRow("cut") << chain({keys({Qt::Key_Down}), shift({Qt::Key_Down}), ctrl(Qt::Key_X)}) << QStringLiteral("1: E,1,X\n");
}

void TestMemo::copyOfNumberedMemoIsNumbered()
{
    QFETCH(QTestEventList, events);
    QFETCH(QString, copied);

    QGuiApplication::clipboard()->clear();
    auto m = shownMemo(200, 120);
    m->setRowText(rowsOf("H\nE,1,X\n"), 0);
    events.simulate(m.get());
    QCOMPARE(clipboardText(), copied);
}

void TestMemo::contextMenuEntries()
{
    Memo m;
    // The caller owns the menu that createContextMenu returns, hence the unique_ptr.
    const std::unique_ptr<QMenu> menu(m.createContextMenu());
    QStringList texts;
    QList<QKeySequence> shortcuts;
    for (QAction* a : menu->actions()) {
        // Separators have no text or shortcut to compare. Where they stand is not checked.
        if (a->isSeparator())
            continue;
        texts << a->text();
        shortcuts << a->shortcut();
    }
    // The labels are in Swedish, in order: undo, cut, copy, paste, delete and select all.
    // Comparing whole lists checks the order and that there are no further entries.
    QCOMPARE(texts, (QStringList{QStringLiteral("Ångra"), QStringLiteral("Klipp ut"), QStringLiteral("Kopiera"),
                                 QStringLiteral("Klistra in"), QStringLiteral("Ta bort"), QStringLiteral("Markera allt")}));
    QCOMPARE(shortcuts, (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_X),
                                             QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_V),
                                             QKeySequence(Qt::Key_Delete), QKeySequence(Qt::CTRL | Qt::Key_A)}));
}

// Entries come in pairs where it matters: once with nothing to act on, when the entry must be
// greyed and the text left alone, and once with something. "selected" is the selection left
// afterwards: copying keeps it, while cutting, pasting and deleting use it up.
void TestMemo::contextMenuActs_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<QString>("clipboard"); // a null text: the clipboard is empty
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("clipboardAfter");
    QTest::addColumn<QByteArray>("selected");

    const QString undo = QStringLiteral("Ångra");
    const QString cut = QStringLiteral("Klipp ut");
    const QString copy = QStringLiteral("Kopiera");
    const QString paste = QStringLiteral("Klistra in");
    const QString remove = QStringLiteral("Ta bort");
    const QString all = QStringLiteral("Markera allt");
    // Left null on purpose: the test tells it from a text by isNull() and clears the clipboard.
    const QString none;
    // A marker in the clipboard: if an entry that should not touch the clipboard wrote to it, this
    // text would be gone.
    const QString keep = QStringLiteral("keep");
    const QTestEventList nothing;

    QTest::newRow("undo, nothing done") << QByteArray("ab") << nothing << none << undo << false << QByteArray("ab") << none << QByteArray();
    QTest::newRow("undo typing") << QByteArray("ab") << chain({keys({Qt::Key_End}), typed("cd")}) << none << undo << true
                                 << QByteArray("ab") << none << QByteArray();
    QTest::newRow("cut, nothing selected") << QByteArray("ab") << nothing << keep << cut << false << QByteArray("ab") << keep << QByteArray();
    QTest::newRow("cut") << QByteArray("abc") << shift({Qt::Key_Right}) << keep << cut << true << QByteArray("bc")
                         << QStringLiteral("a") << QByteArray();
    QTest::newRow("copy, nothing selected") << QByteArray("abc") << nothing << keep << copy << false << QByteArray("abc") << keep << QByteArray();
    // Down and Right from the start lead to column 1 of the second line, so the copy crosses the
    // break and ends in "d".
    QTest::newRow("copy") << QByteArray("abc\ndef") << shift({Qt::Key_Down, Qt::Key_Right}) << keep << copy << true
                          << QByteArray("abc\ndef") << QStringLiteral("abc\nd") << QByteArray("abc\nd");
    QTest::newRow("paste, clipboard empty") << QByteArray("ab") << nothing << none << paste << false << QByteArray("ab") << none << QByteArray();
    QTest::newRow("paste") << QByteArray("ab") << keys({Qt::Key_End}) << QStringLiteral("x\ny") << paste << true
                           << QByteArray("abx\ny") << QStringLiteral("x\ny") << QByteArray();
    QTest::newRow("paste over a selection") << QByteArray("abc") << shift({Qt::Key_Right}) << QStringLiteral("z") << paste << true
                                            << QByteArray("zbc") << QStringLiteral("z") << QByteArray();
    QTest::newRow("delete, nothing selected") << QByteArray("ab") << nothing << keep << remove << false << QByteArray("ab") << keep << QByteArray();
    QTest::newRow("delete") << QByteArray("abc") << chain({keys({Qt::Key_End}), shift({Qt::Key_Left})}) << keep << remove << true
                            << QByteArray("ab") << keep << QByteArray();
    QTest::newRow("select all, empty memo") << QByteArray() << nothing << none << all << false << QByteArray() << none << QByteArray();
    QTest::newRow("select all") << QByteArray("ab\ncd") << nothing << none << all << true << QByteArray("ab\ncd") << none
                                << QByteArray("ab\ncd");
}

void TestMemo::contextMenuActs()
{
    QFETCH(QByteArray, before);
    QFETCH(QTestEventList, events);
    QFETCH(QString, clipboard);
    QFETCH(QString, entry);
    QFETCH(bool, enabled);
    QFETCH(QByteArray, after);
    QFETCH(QString, clipboardAfter);
    QFETCH(QByteArray, selected);

    auto m = shownMemo(200, 120);
    m->setText(bytes(before));
    events.simulate(m.get());
    // Set after the keys, which might change the clipboard, and before the menu is made, so that
    // the paste entry can be greyed or not by what the clipboard holds.
    if (clipboard.isNull())
        QGuiApplication::clipboard()->clear();
    else
        QGuiApplication::clipboard()->setText(clipboard);

    const std::unique_ptr<QMenu> menu(m->createContextMenu());
    // The local string hides the function of the same name; the leading :: reaches the function.
    QAction* action = ::entry(menu.get(), entry);
    QVERIFY(action);
    QCOMPARE(action->isEnabled(), enabled);
    action->trigger(); // a greyed entry does nothing
    QCOMPARE(toBytes(m->text()), after);
    QCOMPARE(clipboardText(), clipboardAfter.isNull() ? QString() : clipboardAfter);
    // Checked after the trigger, so it shows what the entry did to the selection made by the keys.
    QCOMPARE(toBytes(m->selectedText()), selected);
}

// The rows fix what counts as one step. Typed letters in a row are undone together, and so are
// Backspaces in a row, while a paste, a cut or a line break is a step by itself, and moving the
// caret ends a run.
void TestMemo::undoRestores_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QTestEventList>("events"); // then one Ctrl+Z
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("a paste") << QByteArray("ab") << QStringLiteral("XY\nZ") << chain({keys({Qt::Key_Right}), ctrl(Qt::Key_V)})
                             << QByteArray("ab");
    QTest::newRow("a paste after typing") << QByteArray("ab") << QStringLiteral("XY")
                                          << chain({keys({Qt::Key_End}), typed("c"), ctrl(Qt::Key_V)}) << QByteArray("abc");
    QTest::newRow("a typed run at once") << QByteArray() << QString() << typed("abc") << QByteArray();
    // Left makes the c start a new step. It goes in as "acb", and the undo takes out the c alone.
    QTest::newRow("typing after a move is a step of its own")
        << QByteArray() << QString() << chain({typed("ab"), keys({Qt::Key_Left}), typed("c")}) << QByteArray("ab");
    QTest::newRow("a cut") << QByteArray("abc") << QString() << chain({shift({Qt::Key_Right}), ctrl(Qt::Key_X)}) << QByteArray("abc");
    // The three Backspaces leave "a", and one undo brings back all three letters.
    QTest::newRow("a run of Backspaces") << QByteArray("abcd") << QString()
                                         << keys({Qt::Key_End, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace})
                                         << QByteArray("abcd");
    QTest::newRow("a line break") << QByteArray("ab") << QString() << keys({Qt::Key_Right, Qt::Key_Return}) << QByteArray("ab");
    // The row has one Ctrl+Z of its own and the test adds another. "dabc" goes back to "abc" and
    // then to "ab".
    QTest::newRow("two steps back") << QByteArray("ab") << QString()
                                    << chain({keys({Qt::Key_End}), typed("c"), keys({Qt::Key_Home}), typed("d"), ctrl(Qt::Key_Z)})
                                    << QByteArray("ab");
    // Setting the text is not a step that can be undone; otherwise the Ctrl+Z would empty the
    // memo.
    QTest::newRow("nothing to undo") << QByteArray("ab") << QString() << QTestEventList() << QByteArray("ab");
}

void TestMemo::undoRestores()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, clipboard);
    QFETCH(QTestEventList, events);
    QFETCH(QByteArray, after);

    // Must come before the keys, since the paste rows read it. For rows without a paste it takes
    // away what earlier tests left.
    QGuiApplication::clipboard()->setText(clipboard);
    auto m = shownMemo(200, 120);
    m->setText(bytes(before));
    events.simulate(m.get());
    QTest::keyClick(m.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(toBytes(m->text()), after);
    // Widths come back with the text.
    auto fresh = shownMemo(200, 120);
    fresh->setText(m->text());
    QCOMPARE(m->horizontalScrollBar()->maximum(), fresh->horizontalScrollBar()->maximum());
}

// The place to click is given as the text to its left, which the test turns into pixels. A double
// click selects a run of the same kind: letters, blanks, or a comma by itself.
void TestMemo::clicksSelectWordAndLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("before"); // what stands left of the character clicked on
    QTest::addColumn<bool>("triple");
    QTest::addColumn<QByteArray>("selected");

    QTest::newRow("a word") << QByteArray("alpha beta gamma") << QStringLiteral("alpha ") << false << QByteArray("beta");
    QTest::newRow("the first word") << QByteArray("alpha beta") << QString() << false << QByteArray("alpha");
    QTest::newRow("the last letter of a word") << QByteArray("alpha beta") << QStringLiteral("alph") << false << QByteArray("alpha");
    QTest::newRow("blanks") << QByteArray("ab   cd") << QStringLiteral("ab") << false << QByteArray("   ");
    // The sign stands between a blank and a comma, and neither may be taken along.
    QTest::newRow("a sign of a row") << QByteArray("7: E,1,X") << QStringLiteral("7: ") << false << QByteArray("E");
    QTest::newRow("a comma alone") << QByteArray("7: E,1,X") << QStringLiteral("7: E") << false << QByteArray(",");
    // å and ä are letters like the rest. Splitting at bytes outside ASCII would cut the word
    // short.
    QTest::newRow("letters with ring and dots") << QByteArray("ab m\xC3\xA5lt\xC3\xA4vling") << QStringLiteral("ab m")
                                                << false << QByteArray("m\xC3\xA5lt\xC3\xA4vling");
    // Three clicks take the whole line, blanks included, but not the break after it.
    QTest::newRow("a line by three clicks") << QByteArray("alpha beta\nsecond") << QStringLiteral("al") << true
                                            << QByteArray("alpha beta");
}

void TestMemo::clicksSelectWordAndLine()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, before);
    QFETCH(bool, triple);
    QFETCH(QByteArray, selected);

    auto m = shownMemo(300, 120);
    m->setText(bytes(text));
    QFont plain = m->font();
    // Kerning is turned off for measuring, so the width is the plain sum of the characters' own
    // widths. One pixel more then falls inside the character and not on the border before it.
    plain.setKerning(false);
    const int lineHeight = QFontMetrics(m->font()).lineSpacing();
    // Inside the character after `before` (the text starts 2 pixels in).
    const QPoint at(2 + qRound(QFontMetricsF(plain).horizontalAdvance(before)) + 1, lineHeight / 2);
    QTest::mouseDClick(m->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // The further click comes at once and at the same point, so that the memo can take it as the
    // third of a series.
    if (triple)
        QTest::mouseClick(m->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(toBytes(m->selectedText()), selected);
}

void TestMemo::dragPastTheEdgeScrolls()
{
    auto m = shownMemo(150, 120);
    std::vector<std::string> v;
    for (int i = 0; i < 200; ++i)
        v.push_back(std::to_string(i));
    m->setLines(v);
    QScrollBar* vbar = m->verticalScrollBar();
    QTest::mousePress(m->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 2));
    // The mouse goes ten pixels below the viewport with the button held, and this move alone must
    // already scroll.
    QTest::mouseMove(m->viewport(), QPoint(5, m->viewport()->height() + 10));
    // From here on no mouse event is sent until the release, so any further scrolling must come
    // from the memo itself.
    const int reached = vbar->value();
    QVERIFY(reached > 0);
    // Held still below the edge, the view keeps moving and the selection with it.
    QTRY_VERIFY(vbar->value() > reached + 2);
    QTest::mouseRelease(m->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, m->viewport()->height() + 10));
    const int stopped = vbar->value();
    // Leaves time for a scroll that had not been stopped by the release to show itself.
    QTest::qWait(200);
    QCOMPARE(vbar->value(), stopped);
    // The selection must still begin at the line where the button went down, although that line
    // has long left the view.
    QVERIFY(m->selectedText().starts_with("0\n1\n2\n"));
    // The caret must have followed the view. If it had stayed where the move put it, it would
    // stand above the first line in view.
    QVERIFY(m->caretPosition().line >= std::size_t(stopped));
}

void TestMemo::wheelScrollsBothWays()
{
    auto m = shownMemo(150, 120);
    std::vector<std::string> v;
    // The hundred w's make the lines wider than the view, so there is a sideways range for the
    // wheel to move in.
    for (int i = 0; i < 200; ++i)
        v.push_back(std::to_string(i) + std::string(100, 'w'));
    m->setLines(v);
    auto wheel = [&](QPoint delta) {
        const QPointF at = m->viewport()->rect().center();
        // The pixel delta is left empty, so the memo has to use the angle delta. It is in eighths
        // of a degree, and 120 is one notch of a common wheel.
        QWheelEvent e(at, m->viewport()->mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m->viewport(), &e);
    };
    QScrollBar* vbar = m->verticalScrollBar();
    QScrollBar* hbar = m->horizontalScrollBar();
    wheel(QPoint(0, -120));
    QVERIFY(vbar->value() > 0);
    wheel(QPoint(0, 120));
    QCOMPARE(vbar->value(), 0);
    // A negative x scrolls to the right, just as a negative y scrolls down.
    wheel(QPoint(-120, 0));
    QVERIFY(hbar->value() > 0);
    wheel(QPoint(120, 0));
    QCOMPARE(hbar->value(), 0);
}

// Offsets count UTF-16 units over the whole shown text, numbers included, with one unit for a
// break; the end is not included. The lines start at 0, 5 and 13: "1: " takes 5 to 7, å is 8, the
// smile 9 and 10, b is 11 and the break 12. The last break is 19, so the total is 20.
void TestMemo::accessibleTextReadsRanges_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");

    // Shown: "0: H", "1: å😀b", "2: E,1", "" (😀 takes two units).
    QTest::newRow("the first line") << 0 << 4 << QStringLiteral("0: H");
    QTest::newRow("over a line break") << 1 << 8 << QStringLiteral(": H\n1: ");
    QTest::newRow("a character of two units") << 9 << 11 << QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("past the character of two units") << 8 << 12 << QString::fromUtf8("\xC3\xA5\xF0\x9F\x98\x80" "b");
    QTest::newRow("to the end") << 13 << 20 << QStringLiteral("2: E,1\n");
    QTest::newRow("everything") << 0 << 20 << QString::fromUtf8("0: H\n1: \xC3\xA5\xF0\x9F\x98\x80" "b\n2: E,1\n");
    QTest::newRow("nothing") << 5 << 5 << QString();
}

void TestMemo::accessibleTextReadsRanges()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);

    auto m = shownMemo(200, 120);
    m->setRowText(rowsOf("H\n\xC3\xA5\xF0\x9F\x98\x80" "b\nE,1\n"), 0);
    QAccessibleTextInterface* a = textInterfaceOf(m.get());
    QVERIFY(a);
    QCOMPARE(a->characterCount(), 20);
    QCOMPARE(a->text(start, end), text);

    int from = -1;
    int to = -1;
    // Offset 15 lies in the third line. A line's range includes its break, so it ends at 20 and
    // not at 19.
    QCOMPARE(a->textAtOffset(15, QAccessible::LineBoundary, &from, &to), QStringLiteral("2: E,1\n"));
    QCOMPARE(from, 13);
    QCOMPARE(to, 20);
    // "2: " takes 13 to 15, so 16 is the E. The word stops before the comma, as with a double
    // click.
    QCOMPARE(a->textAtOffset(16, QAccessible::WordBoundary, &from, &to), QStringLiteral("E"));
    QCOMPARE(from, 16);
    QCOMPARE(to, 17);
    // Offset 2 is in the first line, so the answer is the whole second line and not the rest of
    // the first.
    QCOMPARE(a->textAfterOffset(2, QAccessible::LineBoundary, &from, &to),
             QString::fromUtf8("1: \xC3\xA5\xF0\x9F\x98\x80" "b\n"));
    QCOMPARE(from, 5);
    QCOMPARE(to, 13);
    // Nothing follows the last line.
    QCOMPARE(a->textAfterOffset(15, QAccessible::LineBoundary, &from, &to), QString());
    // Both still held 5 and 13 from the call before, so the call itself must have set them to -1.
    QCOMPARE(from, -1);
    QCOMPARE(to, -1);
    // The text follows edits.
    QTest::keyClicks(m.get(), "Q");
    // The Q goes in at the caret, which stands at the start, and moves all later offsets up by
    // one.
    QCOMPARE(a->characterCount(), 21);
    QCOMPARE(a->text(0, 5), QStringLiteral("Q0: H"));
    // An edit further down moves what follows it.
    QCOMPARE(a->text(14, 20), QStringLiteral("2: E,1"));
    // "Q0: H" and its break take 0 to 5, so 6 is the start of the second line. The two Z's typed
    // there push the third line from 14 to 16 and must leave the first where it is.
    a->setCursorPosition(6);
    QTest::keyClicks(m.get(), "ZZ");
    QCOMPARE(a->text(0, 5), QStringLiteral("Q0: H"));
    QCOMPARE(a->text(16, 22), QStringLiteral("2: E,1"));
    QCOMPARE(a->characterCount(), 23);
}

void TestMemo::accessibleCaretAndSelection()
{
    auto m = shownMemo(200, 120);
    m->setRowText(rowsOf("H\n\xC3\xA5\xF0\x9F\x98\x80" "b\nE,1\n"), 0);
    QAccessibleTextInterface* a = textInterfaceOf(m.get());
    QVERIFY(a);
    QTest::keyClick(m.get(), Qt::Key_Down);
    QTest::keyClick(m.get(), Qt::Key_Right);
    QTest::keyClick(m.get(), Qt::Key_Right);
    // Down leads to the start of the second line, offset 5, and two Rights to 7, in front of the
    // blank after "1:".
    QCOMPARE(a->cursorPosition(), 7);
    QCOMPARE(a->selectionCount(), 0);
    QTest::keyClick(m.get(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(m.get(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(a->selectionCount(), 1);
    int from = -1;
    int to = -1;
    a->selection(0, &from, &to);
    QCOMPARE(from, 7);
    // The selection covers the blank and the å. The å is two bytes in the memo's text but one unit
    // here, so the end is 9 and not 10.
    QCOMPARE(to, 9);
    // The caret is at the moving end of the selection, not at its start.
    QCOMPARE(a->cursorPosition(), 9);

    a->setSelection(0, 0, 4);
    QCOMPARE(m->selectedText(), std::string("0: H"));
    a->setCursorPosition(13);
    QCOMPARE(m->caretPosition().line, std::size_t(2));
    // Offset 13 is the start of the third line, so the caret is at offset 0 there. Setting it also
    // drops the selection made just before.
    QCOMPARE(m->caretPosition().offset, std::size_t(0));
    QVERIFY(!m->hasSelection());
    QCOMPARE(a->offsetAtPoint(m->mapToGlobal(a->characterRect(16).center())), 16);
}

// Run on a display with a primary selection (X11); elsewhere there is nothing to check.
void TestMemo::primarySelectionBothWays()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection())
        QSKIP("this platform has no primary selection");
    // A marker in the ordinary clipboard, which must still be there after text has been selected
    // with keys and mouse.
    clipboard->setText(QStringLiteral("kept"));
    auto m = shownMemo(200, 120);
    m->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m.get()));
    m->setRowText(rowsOf("H\nE,1,X\n"), 0);

    QTest::keyClick(m.get(), Qt::Key_Down);
    QTest::keyClick(m.get(), Qt::Key_End, Qt::ShiftModifier);
    // The primary selection goes through the display server and may arrive late, so the check is
    // repeated until it holds or time runs out.
    QTRY_COMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("1: E,1,X"));
    const int lineHeight = QFontMetrics(m->font()).lineSpacing();
    // Four pixels in falls on the "0", as the text starts two pixels in. The double click takes
    // the number without its colon.
    QTest::mouseDClick(m->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(4, lineHeight / 2));
    QTRY_COMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("0"));
    // Selecting leaves the clipboard alone.
    QCOMPARE(clipboard->text(), QStringLiteral("kept"));

    clipboard->setText(QStringLiteral("P"), QClipboard::Selection);
    // Waits until the new owner's text can be read back; the middle click would otherwise paste
    // what was selected before.
    QTRY_COMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("P"));
    QTest::mouseClick(m->viewport(), Qt::MiddleButton, Qt::NoModifier, QPoint(1, lineHeight + lineHeight / 2));
    // The P goes in where the click was, at the start of the second line. The "0" selected before
    // it is not replaced, as typing would have done.
    QCOMPARE(m->text(), std::string("0: H\nP1: E,1,X\n"));
}

// Provides main() with the application object that widgets need. The class is declared in a .cpp,
// so the output of moc has to be included after it.
QTEST_MAIN(TestMemo)
#include "tst_memo.moc"
