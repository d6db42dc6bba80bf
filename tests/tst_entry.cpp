/*
 * Exercises CorrectRow, which keeps at most one sign for a match, and the pair readTicks() and
 * countCheckMessage(), which gather ticked numbers and judge how many there are. The row tests
 * change a row through choose() and read it back through flag(), sign(), hasSign() and
 * firstMatchWithoutSign(). The number tests give readTicks() a callback in place of real boxes and
 * pass its TickedNumbers on to countCheckMessage(), where an empty optional lets grading go on. No
 * object outlives its test function, so the tests can run in any order.
 */
#include "entry/CorrectRow.h"
#include "entry/TickedNumbers.h"

#include <QtTest>

#include <vector>

using namespace vexlo;

// QTest keeps table cells as QVariant, so both enums must be known to the meta-type system before
// addColumn() and QFETCH can use them.
Q_DECLARE_METATYPE(vexlo::GroupColour)
Q_DECLARE_METATYPE(vexlo::Game)

namespace {

// The three flags of a match as "100", "010", "001" or "000".
QByteArray flagsOf(const CorrectRow& row, int match)
{
    QByteArray flags;
    // The order fixes the position in the result: 1 first, X second, 2 last. Digits other than 0
    // and 1 would show up as well, since the flag is added to '0' unchecked.
    for (Sign s : {Sign::One, Sign::X, Sign::Two})
        flags.append(char('0' + row.flag(match, s)));
    return flags;
}

} // namespace

// QTest finds the tests through the private slots. A slot ending in _data fills the table for the
// slot of the same name, which then runs once per row.
class TestEntry : public QObject {
    Q_OBJECT

private slots:
    void startsWithoutSigns()
    {
        const CorrectRow row;
        // Matches count from 1, so the last valid number is Matches itself.
        for (int m = 1; m <= CorrectRow::Matches; ++m) {
            QCOMPARE(flagsOf(row, m), QByteArray("000"));
            QCOMPARE(row.sign(m), char(0));
        }
        QCOMPARE(row.firstMatchWithoutSign(13), 1);
    }

    void choose_data()
    {
        QTest::addColumn<QList<int>>("items");  // item indexes chosen one after another in match 5
        QTest::addColumn<QByteArray>("flags");
        QTest::addColumn<char>("sign");
        QTest::addColumn<GroupColour>("lastColour");

        QTest::newRow("1") << QList<int>{0} << QByteArray("100") << '1' << GroupColour::Gray;
        QTest::newRow("X") << QList<int>{1} << QByteArray("010") << 'X' << GroupColour::Gray;
        QTest::newRow("2") << QList<int>{2} << QByteArray("001") << '2' << GroupColour::Gray;
        // Item 3 is the choice without a sign: it leaves 000, sign 0 and the window colour instead
        // of gray.
        QTest::newRow("- alone") << QList<int>{3} << QByteArray("000") << char(0) << GroupColour::WindowColour;
        QTest::newRow("1 then 2 keeps only 2") << QList<int>{0, 2} << QByteArray("001") << '2' << GroupColour::Gray;
        QTest::newRow("X then - clears") << QList<int>{1, 3} << QByteArray("000") << char(0)
                                         << GroupColour::WindowColour;
        QTest::newRow("same item twice") << QList<int>{1, 1} << QByteArray("010") << 'X' << GroupColour::Gray;
        // An index outside 0 to 3 must keep the earlier sign: after 2 and then -1 the flags are
        // still 001, and Unchanged tells the caller to leave the colour alone.
        QTest::newRow("no item chosen changes nothing") << QList<int>{2, -1} << QByteArray("001") << '2'
                                                        << GroupColour::Unchanged;
        QTest::newRow("index 4 changes nothing") << QList<int>{0, 4} << QByteArray("100") << '1'
                                                 << GroupColour::Unchanged;
    }

    void choose()
    {
        QFETCH(QList<int>, items);
        QFETCH(QByteArray, flags);
        QFETCH(char, sign);
        QFETCH(GroupColour, lastColour);

        CorrectRow row;
        // Only the colour of the last choose() survives the loop, so lastColour describes the
        // final step and not the ones before it.
        GroupColour colour = GroupColour::Unchanged;
        for (int item : items)
            colour = row.choose(5, item);
        QCOMPARE(colour, lastColour);
        QCOMPARE(flagsOf(row, 5), flags);
        QCOMPARE(row.sign(5), sign);
        QCOMPARE(row.hasSign(5), sign != 0);
        // A choice in match 5 must not reach the flags of its neighbours.
        for (int m = 1; m <= CorrectRow::Matches; ++m)
            if (m != 5)
                QCOMPARE(flagsOf(row, m), QByteArray("000"));
    }

    void matchOutsideTheTableIsIgnored()
    {
        CorrectRow row;
        // 0 and 15 lie just below and just above the table, which catches an index that is off by
        // one.
        QCOMPARE(row.choose(0, 0), GroupColour::Unchanged);
        QCOMPARE(row.choose(15, 1), GroupColour::Unchanged);
        QCOMPARE(row.flag(0, Sign::One), 0);
        QCOMPARE(row.flag(15, Sign::X), 0);
        QCOMPARE(row.sign(15), char(0));
        for (int m = 1; m <= CorrectRow::Matches; ++m)
            QCOMPARE(flagsOf(row, m), QByteArray("000"));
    }

    void firstMatchWithoutSign_data()
    {
        QTest::addColumn<QList<int>>("withSign");  // matches given a sign
        QTest::addColumn<int>("matches");
        QTest::addColumn<int>("expected");

        const QList<int> first13{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        QTest::newRow("none") << QList<int>{} << 13 << 1;
        // Both 5 and 9 lack a sign, and the lowest one is the answer.
        QTest::newRow("1 to 4, not 5 and 9") << QList<int>{1, 2, 3, 4, 6, 7, 8, 10, 11, 12, 13} << 13 << 5;
        // 0 can mean that nothing is missing because no match has that number.
        QTest::newRow("all 13 of Stryk") << first13 << 13 << 0;
        QTest::newRow("Supertoto still needs 14") << first13 << 14 << 14;
        // Match 14 is the only one with a sign, so the search already stops at 1.
        QTest::newRow("only 14 missing from 1") << QList<int>{14} << 14 << 1;
    }

    void firstMatchWithoutSign()
    {
        QFETCH(QList<int>, withSign);
        QFETCH(int, matches);
        QFETCH(int, expected);
        CorrectRow row;
        // The remainder stays within 0 to 2, so each listed match gets a real sign and never the
        // clearing item 3. Match 3 gets item 0, match 4 item 1 and match 14 item 2.
        for (int m : withSign)
            row.choose(m, m % 3);
        QCOMPARE(row.firstMatchWithoutSign(matches), expected);
    }

    void clearedMatchCountsAsWithoutSign()
    {
        CorrectRow row;
        for (int m = 1; m <= 13; ++m)
            row.choose(m, 0);
        row.choose(7, 3);
        QCOMPARE(row.firstMatchWithoutSign(13), 7);
    }

    void rules()
    {
        QCOMPARE(rulesOf(Game::Lotto).highest, 35);
        QCOMPARE(rulesOf(Game::Lotto).required, 7);
        QCOMPARE(rulesOf(Game::Maltips).highest, 30);
        QCOMPARE(rulesOf(Game::Maltips).required, 8);
    }

    void readTicksReadsOnlyTheGamesBoxes_data()
    {
        QTest::addColumn<Game>("game");
        QTest::addColumn<int>("highest");
        QTest::newRow("Lotto") << Game::Lotto << 35;
        QTest::newRow("Måltips") << Game::Maltips << 30;
    }

    void readTicksReadsOnlyTheGamesBoxes()
    {
        QFETCH(Game, game);
        QFETCH(int, highest);
        std::vector<int> asked;
        // Every box ticked, 31 to 35 included.
        const TickedNumbers ticks = readTicks(game, [&](int n) {
            asked.push_back(n);
            return true;
        });
        std::vector<int> expected;
        for (int n = 1; n <= highest; ++n)
            expected.push_back(n);
        // Comparing the whole list proves that each box is asked once, in rising order, and that
        // Måltips never asks for 31 to 35.
        QCOMPARE(asked, expected);
        QCOMPARE(ticks.count, highest);
        QVERIFY(!ticks.ticked[0]);
        // The loop goes to 35 for both games, so on Måltips it also checks that the flags above 30
        // stay false.
        for (int n = 1; n <= 35; ++n)
            QCOMPARE(ticks.ticked[n], n <= highest);
    }

    void countCheck_data()
    {
        QTest::addColumn<Game>("game");
        QTest::addColumn<QList<int>>("boxes");  // the ticked boxes, by number
        QTest::addColumn<QString>("message");   // empty: grading goes on

        const QString tooMany = QStringLiteral("Du har klickat i för många nummer!Försök igen!");
        const QString tooFew = QStringLiteral("Du har klickat i för några nummer!Försök igen!");
        QTest::newRow("Lotto none") << Game::Lotto << QList<int>{} << tooFew;
        QTest::newRow("Lotto 6") << Game::Lotto << QList<int>{1, 2, 3, 4, 5, 6} << tooFew;
        QTest::newRow("Lotto 7") << Game::Lotto << QList<int>{1, 2, 3, 4, 5, 6, 35} << QString();
        QTest::newRow("Lotto 8") << Game::Lotto << QList<int>{1, 2, 3, 4, 5, 6, 7, 35} << tooMany;
        QTest::newRow("Lotto counts 31 to 35") << Game::Lotto << QList<int>{1, 2, 31, 32, 33, 34, 35}
                                               << QString();
        QTest::newRow("Måltips none") << Game::Maltips << QList<int>{} << tooFew;
        QTest::newRow("Måltips 7") << Game::Maltips << QList<int>{1, 2, 3, 4, 5, 6, 30} << tooFew;
        QTest::newRow("Måltips 8") << Game::Maltips << QList<int>{1, 2, 3, 4, 5, 6, 7, 30} << QString();
        QTest::newRow("Måltips 9") << Game::Maltips << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 30} << tooMany;
        // Thirteen boxes are ticked, but the five above 30 are not read, which leaves exactly the
        // required 8.
        QTest::newRow("Måltips 8 and 31 to 35 left from Lotto")
            << Game::Maltips << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 31, 32, 33, 34, 35} << QString();
        // Eight boxes are ticked, yet only 1 to 6 count on Måltips.
        QTest::newRow("Måltips 6 and 2 of 31 to 35")
            << Game::Maltips << QList<int>{1, 2, 3, 4, 5, 6, 31, 35} << tooFew;
    }

    void countCheck()
    {
        QFETCH(Game, game);
        QFETCH(QList<int>, boxes);
        QFETCH(QString, message);
        const TickedNumbers ticks = readTicks(game, [&](int n) { return boxes.contains(n); });
        const auto refusal = countCheckMessage(game, ticks);
        if (message.isEmpty()) {
            // The conditional keeps an empty optional from being dereferenced when there is no
            // refusal.
            QVERIFY2(!refusal, refusal ? refusal->c_str() : "");
        } else {
            // QVERIFY leaves the function on failure, so the dereference below is reached only
            // with a value.
            QVERIFY(refusal.has_value());
            QCOMPARE(QString::fromStdString(*refusal), message);
        }
        QCOMPARE(QString::fromUtf8(CountCheckCaption), QStringLiteral("Rättning!!"));
    }

    void countCheckIgnoresFlagsAboveTheGame()
    {
        // Flags set on 31..35 by hand, as if read with Lotto's range, still do not count on Måltips.
        TickedNumbers ticks;
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 31, 32})
            ticks.ticked[n] = true;
        ticks.count = 10;
        // The count says 10, but only 1 to 8 lie within Måltips' range. Accepting this shows that
        // the check goes by the flags up to the game's highest number and not by count alone.
        QVERIFY(!countCheckMessage(Game::Maltips, ticks));
        QVERIFY(countCheckMessage(Game::Lotto, ticks));
    }
};

QTEST_APPLESS_MAIN(TestEntry)
#include "tst_entry.moc"
