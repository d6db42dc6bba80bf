/*
 * Exercises LineStore, which holds text as lines and can show rows with a number prefix such as
 * "2: ". The tests fill a store with setText() or setRows(), change it with replace(),
 * appendLine() or restore(), and compare what it shows with what a reader of LineSource gets. Two
 * counts run through them all: heldLines() includes the line after the final break, while
 * lineCount() leaves that line out when it is empty. A numbered row that an edit touches becomes
 * plain text with number -1, its prefix now part of the text.
 */
#include "rows/LineStore.h"

#include <QtTest>

#include <memory>
#include <string>

using namespace vexlo;

namespace {

// The range runs from the first position up to, but not including, the second, and text takes its
// place. Equal positions make a pure insertion, and an empty text a pure removal. Offsets count
// the shown prefix, so offset 3 in "1: A" is just before the A.
struct Edit {
    std::size_t fromLine, fromOffset, toLine, toOffset;
    QByteArray text;
};
using Edits = QList<Edit>;

std::string bytes(const QByteArray& a) { return std::string(a.constData(), std::size_t(a.size())); }
// A string_view need not end in a zero byte, so the size has to be passed along.
QByteArray toBytes(std::string_view s) { return QByteArray(s.data(), qsizetype(s.size())); }

SharedRowText rowsOf(const QByteArray& text) { return std::make_shared<const RowText>(RowText::copyOf(bytes(text))); }

// Goes by heldLines() and shownLine(), so the result has the prefixes and also the empty line
// after a final break.
QByteArrayList held(const LineStore& store)
{
    QByteArrayList out;
    for (std::size_t i = 0; i < store.heldLines(); ++i)
        out << toBytes(store.shownLine(i));
    return out;
}

// Goes by lineCount(), so an empty last line gives no entry. Lines without a number give -1.
QList<qint64> numbers(const LineStore& store)
{
    QList<qint64> out;
    for (std::size_t i = 0; i < store.lineCount(); ++i)
        out << store.line(i).number;
    return out;
}

// What a graded line reads as: its number prefix, then its text.
QByteArrayList graded(const LineSource& lines)
{
    QByteArrayList out;
    for (std::size_t i = 0; i < lines.lineCount(); ++i) {
        const LineView v = lines.line(i);
        // Row 0 is a real number, hence the test for >= 0. An edited line has -1 and already
        // carries its old prefix in its text, so adding one here would double it.
        out << (v.number >= 0 ? QByteArray::number(v.number) + ": " : QByteArray()) + toBytes(v.text);
    }
    return out;
}

} // namespace

// Declaring Edit is enough for the Edits column too, because Qt handles a QList of a known type by
// itself.
Q_DECLARE_METATYPE(Edit)

class TestLineStore : public QObject {
    Q_OBJECT

private slots:
    void setTextKeepsTheLastLine_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArrayList>("lines");
        QTest::addColumn<int>("count");

        // Even an empty text holds one line, though none is counted.
        QTest::newRow("empty") << QByteArray() << QByteArrayList{""} << 0;
        QTest::newRow("one line, no break") << QByteArray("abc") << QByteArrayList{"abc"} << 1;
        QTest::newRow("final break not counted") << QByteArray("abc\n") << QByteArrayList{"abc", ""} << 1;
        // CR LF is a single break, so three breaks give four lines. The last one counts without a
        // break because it is not empty.
        QTest::newRow("CR LF, CR and LF") << QByteArray("a\r\nb\rc\nd") << QByteArrayList{"a", "b", "c", "d"} << 4;
        QTest::newRow("only a break") << QByteArray("\r\n") << QByteArrayList{"", ""} << 1;
        QTest::newRow("empty line before final break") << QByteArray("x\n\n") << QByteArrayList{"x", "", ""} << 2;
        QTest::newRow("LF CR is two breaks") << QByteArray("a\n\r") << QByteArrayList{"a", "", ""} << 2;
    }
    void setTextKeepsTheLastLine()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArrayList, lines);
        QFETCH(int, count);

        LineStore store;
        store.setText(bytes(text));
        QCOMPARE(held(store), lines);
        QCOMPARE(store.lineCount(), std::size_t(count));
        // Breaks come back as LF whatever they were: "a\r\nb\rc\nd" reads as "a\nb\nc\nd".
        QCOMPARE(toBytes(store.text()), lines.join('\n'));
    }

    void setRowsEndsEveryLine_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<qint64>("firstNumber");
        QTest::addColumn<QByteArrayList>("lines");

        QTest::newRow("empty") << QByteArray() << qint64(-1) << QByteArrayList{""};
        QTest::newRow("empty, numbered") << QByteArray() << qint64(0) << QByteArrayList{""};
        // Unlike setText(), setRows() ends the last row as well, so "a\nb" is followed by an empty
        // line.
        QTest::newRow("no final break") << QByteArray("a\nb") << qint64(-1) << QByteArrayList{"a", "b", ""};
        QTest::newRow("final break") << QByteArray("a\r\nb\r\n") << qint64(-1) << QByteArrayList{"a", "b", ""};
        QTest::newRow("numbered from 0") << QByteArray("H\nE,1\n\n") << qint64(0) << QByteArrayList{"0: H", "1: E,1", "2: ", ""};
        QTest::newRow("numbered from 1") << QByteArray("x\ny") << qint64(1) << QByteArrayList{"1: x", "2: y", ""};
        // A row that already looks numbered is not parsed; its own "9: " stays as text behind the
        // added prefix.
        QTest::newRow("prefix before a prefix") << QByteArray("9: x") << qint64(9) << QByteArrayList{"9: 9: x", ""};
    }
    void setRowsEndsEveryLine()
    {
        QFETCH(QByteArray, rows);
        QFETCH(qint64, firstNumber);
        QFETCH(QByteArrayList, lines);

        LineStore store;
        // Text put in beforehand shows that setRows() replaces the content and does not add to it.
        store.setText("something before\nand more");
        store.setRows(rowsOf(rows), firstNumber);
        QCOMPARE(held(store), lines);
        QCOMPARE(store.lineCount(), std::size_t(lines.size() - 1));
        QCOMPARE(graded(store), lines.mid(0, lines.size() - 1));
        QCOMPARE(toBytes(store.text()), lines.join('\n'));
    }

    void editsKeepUntouchedNumbers_data()
    {
        QTest::addColumn<Edits>("edits");
        QTest::addColumn<QByteArrayList>("lines");
        QTest::addColumn<QList<qint64>>("numbers");
        // The expected counts are exact, so a change in how the store splits or merges segments
        // needs new numbers here. With one edited line in the middle, 4 fits the rows before it,
        // the line itself, the rows after it and the empty last line.
        QTest::addColumn<int>("segments");

        // Edited on "0: H", "1: A", "2: B", "3: C", "4: D", "".
        QTest::newRow("typing in a numbered line")
            << Edits{{1, 3, 1, 3, "x"}} << QByteArrayList{"0: H", "1: xA", "2: B", "3: C", "4: D", ""}
            << QList<qint64>{0, -1, 2, 3, 4} << 4;
        QTest::newRow("typing twice in one line")
            << Edits{{1, 3, 1, 3, "x"}, {1, 4, 1, 4, "y"}} << QByteArrayList{"0: H", "1: xyA", "2: B", "3: C", "4: D", ""}
            << QList<qint64>{0, -1, 2, 3, 4} << 4;
        // The typed 7 does not become the line's number: the line turns into the plain text "7: B"
        // with -1.
        QTest::newRow("editing the prefix")
            << Edits{{2, 0, 2, 1, "7"}} << QByteArrayList{"0: H", "1: A", "7: B", "3: C", "4: D", ""}
            << QList<qint64>{0, 1, -1, 3, 4} << 4;
        // The break goes in at the end of "2: B", and both halves lose the number. Row C keeps 3
        // although it is now at index 4.
        QTest::newRow("a break shifts the lines after it")
            << Edits{{2, 4, 2, 4, "\n"}} << QByteArrayList{"0: H", "1: A", "2: B", "", "3: C", "4: D", ""}
            << QList<qint64>{0, 1, -1, -1, 3, 4} << 4;
        // The range ends at offset 0 of "3: C", so that line looks the same but was joined to the
        // edit and gets -1.
        QTest::newRow("lines removed across")
            << Edits{{1, 0, 3, 0, ""}} << QByteArrayList{"0: H", "3: C", "4: D", ""} << QList<qint64>{0, -1, 4} << 4;
        // Ten pasted lines and the "2: B" they were pushed in front of make eleven entries of -1.
        QTest::newRow("many lines pasted")
            << Edits{{2, 0, 2, 0, "p1\np2\np3\np4\np5\np6\np7\np8\np9\np10\n"}}
            << QByteArrayList{"0: H", "1: A", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9", "p10", "2: B", "3: C", "4: D", ""}
            << QList<qint64>{0, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 3, 4} << 6;
        // The second edit takes the x out again. The text is back to "1: A", but the number is
        // not.
        QTest::newRow("an edit undone by hand stays an edit")
            << Edits{{1, 3, 1, 3, "x"}, {1, 3, 1, 4, ""}} << QByteArrayList{"0: H", "1: A", "2: B", "3: C", "4: D", ""}
            << QList<qint64>{0, -1, 2, 3, 4} << 4;
        QTest::newRow("everything removed") << Edits{{0, 0, 5, 0, ""}} << QByteArrayList{""} << QList<qint64>{} << 1;
        QTest::newRow("text typed on the empty last line")
            << Edits{{5, 0, 5, 0, "E"}} << QByteArrayList{"0: H", "1: A", "2: B", "3: C", "4: D", "E"}
            << QList<qint64>{0, 1, 2, 3, 4, -1} << 2;
        // With its break gone, "4: D" becomes the last line. It is not empty, so it still counts,
        // now without a number.
        QTest::newRow("the last row's break removed")
            << Edits{{4, 4, 5, 0, ""}} << QByteArrayList{"0: H", "1: A", "2: B", "3: C", "4: D"}
            << QList<qint64>{0, 1, 2, 3, -1} << 2;
    }
    void editsKeepUntouchedNumbers()
    {
        QFETCH(Edits, edits);
        QFETCH(QByteArrayList, lines);
        QFETCH(QList<qint64>, numbers);
        QFETCH(int, segments);

        LineStore store;
        store.setRows(rowsOf("H\nA\nB\nC\nD\n"), 0);
        // Each edit's positions refer to the text as the edits before it left it.
        for (const Edit& e : edits)
            store.replace({e.fromLine, e.fromOffset}, {e.toLine, e.toOffset}, bytes(e.text));
        QCOMPARE(held(store), lines);
        // The fetched variable hides the helper of the same name, so the call needs the leading
        // colons.
        QCOMPARE(::numbers(store), numbers);
        QCOMPARE(store.lineCount(), std::size_t(numbers.size()));
        // The graders read exactly what is shown.
        QCOMPARE(graded(store), lines.mid(0, numbers.size()));
        QCOMPARE(int(store.segmentCount()), segments);
    }

    void replaceReturnsTheEndOfTheInsertion_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("offset");

        QTest::newRow("within the line") << QByteArray("xy") << 1 << 5;
        QTest::newRow("ending in a break") << QByteArray("xy\n") << 2 << 0;
        QTest::newRow("over lines") << QByteArray("x\r\nyz") << 2 << 2;
    }
    void replaceReturnsTheEndOfTheInsertion()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, line);
        QFETCH(int, offset);

        LineStore store;
        store.setRows(rowsOf("H\nA\n"), 0);
        const LineStore::Pos end = store.replace({1, 3}, {1, 3}, bytes(text));
        QCOMPARE(end.line, std::size_t(line));
        QCOMPARE(end.offset, std::size_t(offset));
    }

    void appendLineAddsAtEnd_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArrayList>("added");
        QTest::addColumn<QByteArrayList>("lines");

        QTest::newRow("to an empty text") << QByteArray() << QByteArrayList{"s"} << QByteArrayList{"s", ""};
        // An unfinished line is ended first, so "s" gets a line of its own and does not become
        // "abcs".
        QTest::newRow("after a line without a break") << QByteArray("abc") << QByteArrayList{"s"} << QByteArrayList{"abc", "s", ""};
        QTest::newRow("after a final break") << QByteArray("abc\n") << QByteArrayList{"s"} << QByteArrayList{"abc", "s", ""};
        // The first empty line uses up the held one and the second adds another, giving two
        // counted lines and the empty last one.
        QTest::newRow("empty lines") << QByteArray() << QByteArrayList{"", ""} << QByteArrayList{"", "", ""};
    }
    void appendLineAddsAtEnd()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArrayList, added);
        QFETCH(QByteArrayList, lines);

        LineStore store;
        store.setText(bytes(before));
        for (const QByteArray& a : added)
            store.appendLine(bytes(a));
        QCOMPARE(held(store), lines);
    }

    void textBetweenGivesTheShownText()
    {
        LineStore store;
        store.setRows(rowsOf("H\nE,1,X\nE,2,2\n"), 0);
        QCOMPARE(store.textBetween({1, 0}, {2, 3}), std::string("1: E,1,X\n2: "));
        QCOMPARE(store.textBetween({0, 1}, {0, 3}), std::string(": "));
        QCOMPARE(store.text(), std::string("0: H\n1: E,1,X\n2: E,2,2\n"));
    }

    void restoredContentReadsAsBefore()
    {
        LineStore store;
        store.setRows(rowsOf("H\nA\nB\n"), 0);
        const LineStore::Content before = store.content();
        // Removes "1: A", the break and "2:", which leaves " B" to follow the new text.
        store.replace({1, 0}, {2, 2}, "new\ntext");
        QCOMPARE(store.text(), std::string("0: H\nnew\ntext B\n"));
        // What was kept reads as it was, even after the store has changed.
        QCOMPARE(LineStore::textBetween(before, {0, 0}, {2, 4}), std::string("0: H\n1: A\n2: B"));
        store.restore(before);
        QCOMPARE(store.text(), std::string("0: H\n1: A\n2: B\n"));
        // Restoring brings the row numbers back too, not just the text.
        QCOMPARE(store.line(2).number, std::int64_t(2));
    }

    void emptyText()
    {
        LineStore store;
        QCOMPARE(store.lineCount(), std::size_t(0));
        QCOMPARE(store.heldLines(), std::size_t(1));
        QVERIFY(store.empty());
        QCOMPARE(store.text(), std::string());
        // The break gives two held lines, and the first now counts although it is empty.
        store.replace({0, 0}, {0, 0}, "\n");
        QCOMPARE(store.lineCount(), std::size_t(1));
        QVERIFY(!store.empty());
    }
};

QTEST_MAIN(TestLineStore)
#include "tst_line_store.moc"
