/*
 * Exercises the grading of number games, Lotto and Måltips, from the reading of one line to the
 * finished report. Most tests hand a few lines with a header at index 0 to gradeNumberRows, then
 * check the Grades by their hit counts, their notes on how lines were read, or the report text
 * made from them. Two tests go below that and hold NumberScorer's fast paths against its plain
 * ones on generated lines. Another fills a Grades by hand to reach row numbers no test could grade
 * its way to. Expected values are literals or worked out by a second, simpler route.
 */
#include "grading/Grading.h"
#include "grading/Scorers.h"
#include "GradingSupport.h"
#include "PageEdgeLines.h"
#include "rows/Numbering.h"
#include "rows/RowFile.h"

#include <QtTest>

#include <random>

using namespace vexlo;

// The data tables store a Game inside a QVariant, which needs the type declared to Qt. The macro
// has to stand at global scope, outside any namespace.
Q_DECLARE_METATYPE(vexlo::Game)

namespace {

// Each number sets its own flag, but count goes up once per list entry, so the numbers must differ
// from each other for the two to agree. They index the flags directly: 5 sets ticked[5], and
// nothing is subtracted.
TickedNumbers ticked(const QList<int>& numbers)
{
    TickedNumbers ticks;
    for (int n : numbers) {
        ticks.ticked[size_t(n)] = true;
        ++ticks.count;
    }
    return ticks;
}

// As the window holds a number game's file: read, split, every line numbered from 0.
std::vector<std::string> numberedFixture(const char* name)
{
    const OpenedRows read = readRowText(std::string(VEXLO_FIXTURES) + "/" + name);
    // Ends the whole run at once, since an unreadable fixture would otherwise be graded as a file
    // without rows and fail with a misleading difference.
    if (!read.ok)
        qFatal("%s", read.error.c_str());
    return numberLines(splitLines(read.rows.text()), 0);
}

// QCOMPARE on two QStringLists names the first index that differs and prints both strings there,
// which a vector of std::string would not give.
QStringList toQt(const std::vector<std::string>& lines)
{
    QStringList list;
    for (const std::string& line : lines)
        list.append(QString::fromStdString(line));
    return list;
}

// The hit count of the one graded row, found from the list that holds "1,".
int hitsOfRow(const Grades& hits)
{
    // Besides a hit count it can return -1 when no list holds the row, -2 when two lists do, and
    // -3 when a list holds something other than row 1. The odd values make a failing comparison
    // tell which of these happened.
    int found = -1;
    // There is one list more than maxHits, because 0 right has a list too. Going by maxHits and
    // not by the game's own count also covers a row with more hits than the game allows.
    for (size_t k = 0; k < std::size_t(hits.maxHits) + 1; ++k) {
        if (hitList(hits, int(k)) == hitLabel(int(k)) + "1,") {
            if (found != -1)
                return -2;
            found = int(k);
        } else if (hitList(hits, int(k)) != hitLabel(int(k))) {
            // A list must be either its bare label or the label with "1,". A graded header would
            // show up here as "0,".
            return -3;
        }
    }
    return found;
}

// The hit count of the list that names this row, or -1.
int listedAt(const Grades& grades, std::int64_t row)
{
    // The hits start at firstRow, not at row 0: with firstRow 1, row 10 is at index 9. The bounds
    // are tested before the element is read, so a row outside the graded range gives -1 just as a
    // blank line does.
    const std::int64_t index = row - grades.firstRow;
    if (index < 0 || index >= std::int64_t(grades.hits.size()) || grades.hits[std::size_t(index)] == Grades::NoRow)
        return -1;
    return grades.hits[std::size_t(index)];
}

// The numbers of a line, written plainly: the digits between any other characters.
struct LineFieldsForTest {
    // A second reader, kept apart from the one under test, so that the two can't share a mistake.
    // It checks neither range nor repeats and suits only the well-formed lines of the system
    // tables.
    explicit LineFieldsForTest(const QByteArray& line)
    {
        int value = -1;
        // The blank added at the end closes a number that runs up to the end of the line, as only
        // a character that is no digit stores the value.
        for (const char c : line + ' ') {
            if (c >= '0' && c <= '9') {
                // A value of -1 means no number is open. For "27" the 2 opens it as 0 + 2, and the
                // 7 makes it 2 * 10 + 7 = 27.
                value = (value < 0 ? 0 : value * 10) + (c - '0');
            } else if (value >= 0) {
                numbers.push_back(value);
                value = -1;
            }
        }
        // "Rad 10" names the row; it is no number of the system.
        if (line.startsWith("Rad"))
            numbers.erase(numbers.begin());
    }
    std::vector<int> numbers;
};

const QString Rule = QStringLiteral("-------------------------------------------------------");
// Seven different numbers, five of them within Måltips' range as well, so the same ticks also
// serve for Måltips lines; 33 lies above that range and never counts there.
const QList<int> LottoExample{1, 5, 12, 20, 27, 30, 33};

} // namespace

// Qt Test pairs the slots by name: a slot ending in _data fills a table, and the slot without the
// ending runs once for each row of it. A new case is mostly a new table row.
class TestNumberGrading : public QObject {
    Q_OBJECT

private slots:
    // A row is a first field, then the game's count of plain numbers in its range after commas.
    // How a line is read: as the operators' layout has it, by its fields, as a system of more
    // numbers than a row has, as neither (graded by the comma patterns and named in the notice), or
    // as no row at all (nothing but blanks). The line is row 1; ticked: 1, 5, 12, 20, 27, 30, 33.
    void reading_data()
    {
        // The column types must match the QFETCH types in reading() exactly. That is why the row
        // counts are written 1LL: a plain 1 would be stored as an int and the fetch as qint64
        // would fail.
        QTest::addColumn<Game>("game");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<int>("hits");
        QTest::addColumn<qint64>("rows");
        const Game lotto = Game::Lotto;
        // Of the ticked numbers the line holds 1, 5, 12, 20 and 30, hence 5 hits; 9 and 35 are not
        // ticked.
        QTest::newRow("operator's format") << lotto << QByteArray("A,1,5,9,12,20,30,35") << "layout" << 5 << 1LL;
        QTest::newRow("any first field") << lotto << QByteArray("Rad 7: Å,1,5,9,12,20,30,35") << "layout" << 5 << 1LL;
        QTest::newRow("maltips") << Game::Maltips << QByteArray("A,1,5,9,12,20,26,29,30") << "layout" << 5 << 1LL;
        QTest::newRow("spaces after commas") << lotto << QByteArray("A, 1, 5, 9, 12, 20, 30, 35") << "fields" << 5 << 1LL;
        QTest::newRow("semicolons") << lotto << QByteArray("A;1;5;9;12;20;30;35") << "fields" << 5 << 1LL;
        QTest::newRow("hyphens") << lotto << QByteArray("1-5-9-12-20-30-35") << "fields" << 5 << 1LL;
        QTest::newRow("quoted fields") << lotto << QByteArray("\"1\",\"5\",\"9\",\"12\",\"20\",\"30\",\"35\"") << "fields" << 5
                                       << 1LL;
        QTest::newRow("tabs") << lotto << QByteArray("1\t5\t9\t12\t20\t30\t35") << "fields" << 5 << 1LL;
        // With seven numbers present the line is read by its fields, and 01 counts as 1. In
        // hitsPerRow the same spelling scores nothing, because there the line has too few numbers
        // and falls to the comma patterns.
        QTest::newRow("leading zero") << lotto << QByteArray("A,01,5,9,12,20,30,35") << "fields" << 5 << 1LL;
        QTest::newRow("no lead field") << lotto << QByteArray("1,5,9,12,20,30,35") << "fields" << 5 << 1LL;
        QTest::newRow("blanks only") << lotto << QByteArray("1 5 9 12 20 30 35") << "fields" << 5 << 1LL;
        // Eight numbers, but the leading 1 is the line's own row, so it is the first field and not
        // a hit. The other seven hold 5, 12, 20, 27, 30 and 33, which gives 6; read as a system it
        // would be 7 hits and 8 rows.
        QTest::newRow("the row's own number first") << lotto << QByteArray("1,5,9,12,20,27,30,33") << "layout" << 6 << 1LL;
        QTest::newRow("the row's own number first, blanks") << lotto << QByteArray("1 5 9 12 20 27 30 33") << "fields" << 6 << 1LL;
        // The line is row 1 counted from 0, and a file that counts its rows from 1 would call it
        // 2. Both values are therefore taken as the row's own number.
        QTest::newRow("the row's own number plus one") << lotto << QByteArray("2,5,9,12,20,27,30,33") << "layout" << 6 << 1LL;
        // The number before the colon already names the row, so 3 belongs to the system. Eight
        // numbers give C(8,7) = 8 rows, the best of which holds all 6 ticked ones.
        QTest::newRow("a prefix is the row's number") << lotto << QByteArray("9:3,5,9,12,20,27,30,33") << "system" << 6 << 8LL;
        // The rule about the row's own number also holds behind a lead field: 1 is dropped, and 5,
        // 12, 20, 30 and 33 are the 5 hits.
        QTest::newRow("the row's own number after a lead") << lotto << QByteArray("A,1,5,9,12,20,30,33,35") << "fields" << 5 << 1LL;
        // 7 is neither this row nor the next, so it counts as a number. The hits would be 7 either
        // way; the 8 rows are what tells a system from a single row.
        QTest::newRow("another number first: a system") << lotto << QByteArray("7,1,5,12,20,27,30,33") << "system" << 7 << 8LL;
        QTest::newRow("another number after a lead: a system") << lotto << QByteArray("A,7,1,5,12,20,27,30,33") << "system" << 7
                                                               << 8LL;
        // After "Rad" the number need not match the line's position: 7 is dropped although the
        // line is row 1.
        QTest::newRow("after Rad the number is the row's") << lotto << QByteArray("Rad 7, 1, 5, 12, 20, 27, 30, 33") << "fields"
                                                           << 7 << 1LL;
        QTest::newRow("after Rad, semicolons") << lotto << QByteArray("Rad;7;1;5;12;20;27;30;33") << "fields" << 7 << 1LL;
        // Nine numbers make C(9,7) = 36 rows. Six of the nine are ticked, and a row of seven has
        // room for them all.
        QTest::newRow("system of nine") << lotto << QByteArray("3 5 9 12 20 27 30 33 35") << "system" << 6 << 36LL;
        // Written from 35 down, so that the first number can't be taken for row 1 or 2. C(35,7) =
        // 6 724 520 rows.
        QTest::newRow("system of all 35") << lotto << [] {
            QByteArray all("A");
            for (int n = 35; n >= 1; --n)
                all += "," + QByteArray::number(n);
            return all;
        }() << "system" << 7 << 6724520LL;
        QTest::newRow("maltips system") << Game::Maltips << QByteArray("3 6 9 13 17 21 25 30 1") << "system" << 2 << 9LL;
        QTest::newRow("trailing comma") << lotto << QByteArray("A,1,5,9,12,20,30,35,") << "fields" << 5 << 1LL;
        // One number short of a row, so the comma patterns grade it and still find 1, 5, 12, 20
        // and 30. The line is both scored and reported as irregular.
        QTest::newRow("six numbers") << lotto << QByteArray("A,1,5,9,12,20,30") << "none" << 5 << 1LL;
        // A repeat spoils the reading by fields, and the patterns that take over need a comma
        // before a number. A line with blanks only therefore scores 0.
        QTest::newRow("a number twice") << lotto << QByteArray("1 5 5 12 20 30 35") << "none" << 0 << 1LL;
        QTest::newRow("above the range") << lotto << QByteArray("A,1,5,9,12,20,30,36") << "none" << 5 << 1LL;
        QTest::newRow("maltips above its range") << Game::Maltips << QByteArray("A,1,5,9,12,20,26,29,31") << "none" << 4 << 1LL;
        QTest::newRow("a stray word") << lotto << QByteArray("1 5 9 x 12 20 30 35") << "none" << 0 << 1LL;
        QTest::newRow("no comma") << lotto << QByteArray("Lotto") << "none" << 0 << 1LL;
        // Hits of -1 stand for Grades::NoRow in this table. A blank line adds no row, whereas
        // "Lotto" above is one row with 0 right.
        QTest::newRow("empty") << lotto << QByteArray() << "blank" << -1 << 0LL;
        QTest::newRow("blanks and tabs") << lotto << QByteArray(" \t  ") << "blank" << -1 << 0LL;
    }

    void reading()
    {
        QFETCH(Game, game);
        QFETCH(QByteArray, line);
        QFETCH(QString, reading);
        QFETCH(int, hits);
        QFETCH(qint64, rows);
        const std::vector<std::string> lines{"Lotto", std::string(line.constData(), std::size_t(line.size()))};
        const Grades grades = gradeNumberRows(lines, ticked(LottoExample), game);
        QCOMPARE(grades.firstRow, std::int64_t(1));
        QCOMPARE(int(grades.hits.at(0)), hits < 0 ? int(Grades::NoRow) : hits);
        // The three notes exclude each other, so each is compared on every run: "layout" and
        // "blank" must leave all of them empty, and the other readings must set just their own.
        QCOMPARE(grades.irregular.first, reading == "none" ? std::vector<std::int64_t>{1} : std::vector<std::int64_t>{});
        QCOMPARE(grades.byFields.first, reading == "fields" ? std::vector<std::int64_t>{1} : std::vector<std::int64_t>{});
        QCOMPARE(grades.systems.count, reading == "system" ? 1 : 0);
        // The cast is needed because qint64 and std::int64_t may be different types of the same
        // size, and QCOMPARE takes two values of one type.
        QCOMPARE(grades.rows(), std::int64_t(rows));
    }

    // Mostly lines with too few numbers to be a row, which pins down how the comma patterns score.
    // Here a number counts only straight after a comma.
    void hitsPerRow_data()
    {
        QTest::addColumn<Game>("game");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("hits");

        const Game lotto = Game::Lotto;
        const Game maltips = Game::Maltips;
        const QList<int> low{1, 2, 3, 4, 5, 6, 7};

        QTest::newRow("the example row") << lotto << LottoExample << QByteArray("3: A,1,5,9,12,20,30,35") << 5;
        QTest::newRow("all seven") << lotto << LottoExample << QByteArray("1: A,1,5,12,20,27,30,33") << 7;
        QTest::newRow("3 last in the line") << lotto << low << QByteArray("1: A,3") << 1;
        QTest::newRow("1 last in the line") << lotto << low << QByteArray("1: A,20,1") << 1;
        QTest::newRow("2 before a letter") << lotto << low << QByteArray("1: A,2x") << 1;
        QTest::newRow("7 last in the line") << lotto << low << QByteArray("1: A,10,7") << 1;
        QTest::newRow("1, 2, 3 in the middle") << lotto << low << QByteArray("1: A,1,2,3,20") << 3;
        // A 1 or 2 with another digit behind it is a different number within the range and must
        // not score.
        QTest::newRow("12 is not 1 or 2") << lotto << low << QByteArray("1: A,12,21,13,31") << 0;
        QTest::newRow("leading zero") << lotto << low << QByteArray("1: A,07,01") << 0;
        QTest::newRow("space after the comma") << lotto << low << QByteArray("1: A, 7, 1") << 0;
        QTest::newRow("repeat counts once") << lotto << low << QByteArray("1: A,5,5,5") << 1;
        // Unlike 1, 2 and 3, a 4 scores even with a digit after it: ",45" is a hit for 4, while
        // ",36" further down is none for 3.
        QTest::newRow("4 inside 45") << lotto << low << QByteArray("1: A,45") << 1;
        // Only the first two digits are matched, so ",123" scores for 12. The ticked 1 gets
        // nothing from it, as a digit follows.
        QTest::newRow("12 inside 123") << lotto << QList<int>{12, 1, 2, 3, 4, 5, 6} << QByteArray("1: A,123") << 1;
        QTest::newRow("35 inside 350") << lotto << QList<int>{35, 3, 1, 2, 4, 5, 6} << QByteArray("1: A,350") << 1;
        QTest::newRow("36 is neither 3 nor 36") << lotto << low << QByteArray("1: A,36") << 0;
        QTest::newRow("prefix and first field are no numbers") << lotto << low << QByteArray("5: 7") << 0;
        // Both 12 and 6 are ticked and both stand in the line, yet only the 1 after the comma
        // counts: neither the prefix nor the first field is searched.
        QTest::newRow("first field before the comma") << lotto << QList<int>{12, 1, 2, 3, 4, 5, 6}
                                                      << QByteArray("12: 6A,1") << 1;
        QTest::newRow("comma at the end") << lotto << low << QByteArray("1: A,") << 0;
        QTest::newRow("empty line: no row") << lotto << low << QByteArray() << -1;
        // The 35 begins past the hundredth byte, so any fixed limit on the length searched would
        // lose it.
        QTest::newRow("no cut after 59 characters") << lotto << QList<int>{35, 1, 2, 3, 4, 5, 6}
                                                    << QByteArray("1: ") + QByteArray(100, 'A') + ",35" << 1;
        QTest::newRow("letters do not disturb") << lotto << low << QByteArray("1: Måltips,å,1,ö,2") << 2;
        QTest::newRow("Lotto 31 to 35") << lotto << QList<int>{31, 32, 33, 34, 35, 1, 2}
                                        << QByteArray("1: A,31,32,33,34,35") << 5;
        QTest::newRow("Måltips all eight") << maltips << QList<int>{1, 2, 3, 4, 5, 6, 7, 8}
                                           << QByteArray("1: A,1,2,3,4,5,6,7,8") << 8;
        // The ticks for 31 to 35 are set but lie outside this game, and the 3 they begin with must
        // not score either.
        QTest::newRow("Måltips never searches 31 to 35")
            << maltips << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 31, 32, 33, 34, 35}
            << QByteArray("1: A,30,31,32,33,34,35") << 0;
    }

    void hitsPerRow()
    {
        QFETCH(Game, game);
        QFETCH(QList<int>, numbers);
        QFETCH(QByteArray, line);
        QFETCH(int, hits);
        // The header carries numbers on purpose. If it were graded, row 0 would turn up in a list
        // and hitsOfRow would return -3.
        const std::vector<std::string> lines{"0: header,1,2,3,4,5", line.toStdString()};
        QCOMPARE(hitsOfRow(gradeNumberRows(lines, ticked(numbers), game)), hits);
    }

    void lottoFixtureReport()
    {
        // Rows: the example (5 hits), all seven, an empty line (no row), none ticked, and "07" and
        // " 5", read by the fields.
        const auto lines = numberedFixture("numbers_lotto.txt");
        const auto report = reportLines(gradeNumberRows(lines, ticked(LottoExample), Game::Lotto),
                                         Game::Lotto);
        // Eight lists for 0 to 7 right, with a rule between them but none after the last. Row 3,
        // the empty line, must be missing from all of them.
        const QStringList expected{"Noll ratt pa rader: 4,", Rule, "Ett ratt pa rader: 5,", Rule,
                                   "Tva ratt pa rader: ", Rule, "Tre ratt pa rader: ", Rule,
                                   "Fyra ratt pa rader: ", Rule, "Fem ratt pa rader: 1,", Rule,
                                   "Sex ratt pa rader: ", Rule, "Sju ratt pa rader: 2,"};
        QCOMPARE(toQt(report), expected);
    }

    void maltipsFixtureReport()
    {
        // Ticks on 31 to 35 are left from Lotto; rows: all eight, seven and 31, only 10..35.
        const auto lines = numberedFixture("numbers_maltips.txt");
        // Row 2 holds seven of the eight and 31. It has to stay at 7 right, since a leftover tick
        // on 31 would lift it to 8.
        const TickedNumbers ticks = ticked({1, 2, 3, 4, 5, 6, 7, 8, 31, 32, 33, 34, 35});
        const auto report = reportLines(gradeNumberRows(lines, ticks, Game::Maltips), Game::Maltips);
        const QStringList expected{"Noll ratt pa rader: 3,", Rule, "Ett ratt pa rader: ", Rule,
                                   "Tva ratt pa rader: ", Rule, "Tre ratt pa rader: ", Rule,
                                   "Fyra ratt pa rader: ", Rule, "Fem ratt pa rader: ", Rule,
                                   "Sex ratt pa rader: ", Rule, "Sju ratt pa rader: 2,", Rule,
                                   "Atta ratt pa rader: 1,"};
        QCOMPARE(toQt(report), expected);
    }

    void noRowsGivesLabelsOnly_data()
    {
        QTest::addColumn<Game>("game");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("lineCount");
        // Lotto has labels for 0 to 7 right, 8 lines, and 7 rules between them, 15 in all. Måltips
        // has one label more and so 9 + 8 = 17.
        QTest::newRow("Lotto empty") << Game::Lotto << 0 << 15;
        QTest::newRow("Lotto header only") << Game::Lotto << 1 << 15;
        QTest::newRow("Måltips empty") << Game::Maltips << 0 << 17;
        QTest::newRow("Måltips header only") << Game::Maltips << 1 << 17;
    }

    void noRowsGivesLabelsOnly()
    {
        QFETCH(Game, game);
        QFETCH(int, lines);
        QFETCH(int, lineCount);
        const std::vector<std::string> rows(size_t(lines), "Lotto");
        const TickedNumbers ticks = game == Game::Lotto ? ticked({1, 2, 3, 4, 5, 6, 7})
                                                              : ticked({1, 2, 3, 4, 5, 6, 7, 8});
        const auto report = reportLines(gradeNumberRows(rows, ticks, game), game);
        // A failed QCOMPARE leaves the test function, so the loop below never indexes a report
        // shorter than expected.
        QCOMPARE(int(report.size()), lineCount);
        for (int i = 0; i < lineCount; ++i) {
            if (i % 2)
                QCOMPARE(QString::fromStdString(report[size_t(i)]), Rule);
            else
                QCOMPARE(report[size_t(i)], hitLabel(i / 2));
        }
    }

    void entriesInRowOrder()
    {
        // Rows 2, 15 and 40 hold 5; every other row holds none; blank lines are no rows.
        std::vector<std::string> lines(45, "A,2");
        for (size_t i : {2, 15, 40})
            lines[i] = std::to_string(i) + ": A,5";
        for (size_t i : {3, 41, 42, 43, 44})
            lines[i] = i == 3 ? "3: " : "";
        const Grades hits = gradeNumberRows(lines, ticked(LottoExample), Game::Lotto);
        QCOMPARE(hitList(hits, 1), std::string("Ett ratt pa rader: 2,15,40,"));
        QCOMPARE(hits.rowCounts()[1], std::int64_t(3));
        // Of the 44 lines after the header, 5 are blank, which leaves 39 rows. Three of them hold
        // 5, so 36 have 0 right.
        QCOMPARE(hits.rowCounts()[0], std::int64_t(36));
        QCOMPARE(hits.rows(), std::int64_t(39));
    }

    // Row numbers of every length, where a number gains a digit, and past eight digits.
    void rowNumbersOfEveryLength_data()
    {
        QTest::addColumn<qint64>("firstRow");
        // Mostly starts two below a power of ten, so that the list crosses it: 98 gives 98, 100
        // and 101.
        for (const qint64 first : {0LL, 1LL, 8LL, 98LL, 9998LL, 99998LL, 9999998LL, 99999998LL, 123456789LL,
                                   999999999998LL})
            QTest::newRow(std::to_string(first).c_str()) << first;
    }

    void rowNumbersOfEveryLength()
    {
        QFETCH(qint64, firstRow);
        Grades grades;
        // Set by hand, as grading up to such row numbers would take that many lines. The second
        // row has 0 right, so the list must also skip a number.
        grades.hits = {1, 0, 1, 1};
        grades.firstRow = firstRow;
        grades.maxHits = 7;
        const std::string expected = "Ett ratt pa rader: " + std::to_string(firstRow) + ","
                                   + std::to_string(firstRow + 2) + "," + std::to_string(firstRow + 3) + ",";
        QCOMPARE(hitList(grades, 1), expected);
        const RowText report = reportText(grades, rulesOf(Game::Lotto));
        QCOMPARE(std::string(report.lineText(2)), expected);
    }

    // Short lines are assessed all at once; every line must score as it does field by field,
    // whatever the bytes after it in memory and wherever it stands against a page's end.
    void shortLinesScoreAsByFields_data()
    {
        QTest::addColumn<Game>("game");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("lotto") << Game::Lotto << LottoExample;
        QTest::newRow("lotto, low numbers") << Game::Lotto << QList<int>{1, 2, 3, 4, 5, 6, 7};
        // With all numbers ticked, any number that one path finds and the other misses changes the
        // score.
        QTest::newRow("lotto, every number") << Game::Lotto << [] {
            QList<int> all;
            for (int n = 1; n <= 35; ++n)
                all.append(n);
            return all;
        }();
        QTest::newRow("maltips") << Game::Maltips << QList<int>{3, 9, 10, 13, 19, 23, 29, 30};
    }

    void shortLinesScoreAsByFields()
    {
        QFETCH(Game, game);
        QFETCH(QList<int>, numbers);
        const NumberScorer scorer(ticked(numbers), game);
        // Repeated commas and 3s make numbers after commas, and 3s before another digit, come up
        // more often. The last two bytes are the UTF-8 form of å, which puts bytes above 127 into
        // the lines.
        const char alphabet[] = {',', ',', ',', '0', '1', '2', '3', '3', '4', '5', '9', 'A', ' ', '\0', '\xC3', '\xA5'};
        // Bytes after a line read as numbers and commas, so that any of them taken in would score.
        forLinesAtAPageEnd(std::string_view(alphabet, sizeof alphabet), "1,5,12,20,27,30,33,", 40, 7,
                           [&](std::string_view text, std::mt19937&) {
            const NumberScorer::Score fast = scorer.assess(text);
            const NumberScorer::Score plain = scorer.assessByFields(text);
            if (fast.hits == plain.hits && fast.regular == plain.regular)
                return true;
            // QFAIL can't be used here: it expands to a plain return, which doesn't fit a lambda
            // that returns bool. qFail records the failure and the false after it carries the
            // result back.
            QTest::qFail(qPrintable(QStringLiteral("\"%1\": %2 right, regular %3; field by field %4, %5")
                                 .arg(QString::fromLatin1(text.data(), qsizetype(text.size())))
                                 .arg(fast.hits).arg(fast.regular).arg(plain.hits).arg(plain.regular)), __FILE__, __LINE__);
            return false;
        });
    }

    // Lines of up to 64 bytes are read by their fields all at once; every line must read as it does
    // a byte at a time, on any row, whatever the bytes after it and wherever it ends against a page.
    // The lines are rows and systems as players' tools write them, with now and then a flaw.
    void shortLinesReadAsByBytes_data()
    {
        QTest::addColumn<Game>("game");
        QTest::newRow("lotto") << Game::Lotto;
        QTest::newRow("maltips") << Game::Maltips;
    }

    void shortLinesReadAsByBytes()
    {
        QFETCH(Game, game);
        const NumberScorer scorer(ticked(LottoExample), game);
        const GameRules& rules = rulesOf(game);
        const auto make = [&](std::mt19937& random) {
            static const char* const leads[] = {"", "", "A,", "Rad ", "Rad;", "E ", "7: ", "12:", "Å,", "x "};
            static const char* const separators[] = {",", ",", ", ", ";", " ", "-", "\t", "\",\""};
            std::string line = leads[random() % std::size(leads)];
            // From two numbers too few to five more than a row needs: 5 to 12 where a row takes 7.
            // Short lines, single rows and systems all come up.
            const int count = rules.required - 2 + int(random() % 8);
            for (int i = 0; i < count; ++i) {
                if (i > 0)
                    line += separators[random() % std::size(separators)];
                const auto kind = random() % 40;
                // One number in 40 has three digits. The rest run from 0 to one above the highest,
                // 0 to 36 for a highest of 35, so both ends of the range are overstepped by one
                // now and then.
                const int number = kind == 0 ? 100 + int(random() % 900) : int(random() % unsigned(rules.highest + 2));
                line += (kind == 1 ? "0" : "") + std::to_string(number) + (kind == 2 ? "x" : "");
            }
            // The cut keeps the line within the 64 bytes that the fast reading takes. It may fall
            // inside a number or a quoted separator, which is one more flaw to agree on.
            return line.substr(0, 64);
        };
        int rows = 0;
        forMadeLinesAtAPageEnd(make, "1,5,12,20,27,30,33,", 11, [&](std::string_view text, std::mt19937& random) {
            // Small row numbers, so that a line's first number often equals its row or the next
            // one and the rule for the row's own number gets used.
            const std::int64_t row = std::int64_t(random() % 40);
            const NumberScorer::Fields fast = scorer.readFields(text, row, rules.mostInSystem);
            const NumberScorer::Fields plain = scorer.readFieldsByBytes(text, row, rules.mostInSystem);
            // Counts the lines the plain reader accepts. The final check needs this, since two
            // readers that refused every line would agree as well.
            rows += plain.count > 0;
            if (fast.set != plain.set || fast.count != plain.count) {
                QTest::qFail(qPrintable(QStringLiteral("\"%1\" on row %2: %3 numbers; byte by byte %4")
                                     .arg(QString::fromUtf8(text.data(), qsizetype(text.size())))
                                     .arg(row).arg(fast.count).arg(plain.count)), __FILE__, __LINE__);
                return false;
            }
            return true;
        }, 30000);
        QVERIFY2(rows > 1000, "the lines are rows and systems often enough to test their reading");
    }

    void tooManyTicksDoNotBreakTheLists()
    {
        // Graded without the count check: a row can then hold more numbers than the game's lists.
        const std::vector<std::string> lines{"0: header", "1: A,1,2,3,4,5,6,7,8,9,x"};
        const Grades hits = gradeNumberRows(lines, ticked({1, 2, 3, 4, 5, 6, 7, 8, 9}), Game::Lotto);
        QCOMPARE(hitsOfRow(hits), 9);
        // The lists grow with the hits: 0 to 9 right makes 10 labels, and with 9 rules between
        // them 19 lines.
        QCOMPARE(int(reportLines(hits, Game::Lotto).size()), 19);
    }


    // A system of n numbers holding h of the drawn ones has C(h, k) · C(n − h, 7 − k) rows with k
    // right (Måltips: 8 − k); the counts here are worked out by hand. The line stands on row 10.
    void numberSystems_data()
    {
        QTest::addColumn<Game>("game");
        QTest::addColumn<QList<int>>("drawn");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QList<qint64>>("counts");  // rows by hits, from 0 up
        const QList<int> lotto{3, 8, 14, 19, 22, 27, 33};
        // n = 8 and h = 7: one row leaves out 35 and has 7 right, and the other C(7,6) · C(1,1) =
        // 7 rows each miss one drawn number.
        QTest::newRow("lotto 8, all seven drawn") << Game::Lotto << lotto << QByteArray("3 8 14 19 22 27 33 35")
                                                  << QList<qint64>{0, 0, 0, 0, 0, 0, 7, 1};
        QTest::newRow("maltips 9, all eight drawn") << Game::Maltips << QList<int>{2, 6, 9, 13, 17, 21, 25, 30}
                                                    << QByteArray("2 6 9 13 17 21 25 30 1")
                                                    << QList<qint64>{0, 0, 0, 0, 0, 0, 0, 8, 1};
        // h = 5 of n = 9: 5 right C(5,5)·C(4,2) = 6, 4 right C(5,4)·C(4,3) = 20, 3 right C(5,3)·C(4,4) = 10.
        QTest::newRow("lotto 9, five drawn") << Game::Lotto << LottoExample << QByteArray("A,27,20,12,5,1,2,3,4,6")
                                             << QList<qint64>{0, 0, 0, 10, 20, 6, 0, 0};
        // h = 7 of n = 10: 1, C(7,6)·3 = 21, C(7,5)·3 = 63, C(7,4)·1 = 35.
        QTest::newRow("lotto 10, all drawn") << Game::Lotto << lotto << QByteArray("35;34;33;27;22;19;14;8;3;1")
                                             << QList<qint64>{0, 0, 0, 0, 35, 63, 21, 1};
        // h = 0 of n = 8: every row 0 right.
        QTest::newRow("lotto 8, none drawn") << Game::Lotto << lotto << QByteArray("1-2-4-5-6-7-9-10")
                                             << QList<qint64>{8, 0, 0, 0, 0, 0, 0, 0};
        // For example 6 right: C(7,6) · C(28,1) = 7 · 28 = 196. The 10 after "Rad" is the row's
        // number, while the 10 among the numbers is part of the system.
        QTest::newRow("lotto 35, every number") << Game::Lotto << lotto << [] {
            QByteArray all("Rad 10");
            for (int n = 35; n >= 1; --n)
                all += "," + QByteArray::number(n);
            return all;
        }() << QList<qint64>{1184040, 2637180, 2063880, 716625, 114660, 7938, 196, 1};
    }

    void numberSystems()
    {
        QFETCH(Game, game);
        QFETCH(QList<int>, drawn);
        QFETCH(QByteArray, line);
        QFETCH(QList<qint64>, counts);
        // "A," is not blank, so each of the nine lines between header and system is a row with 0
        // right. They put the system on row 10 and are taken off the counts again below.
        std::vector<std::string> lines(10, "A,");
        lines[0] = "Lotto";
        lines.push_back(line.toStdString());
        const Grades grades = gradeNumberRows(lines, ticked(drawn), game);
        std::vector<std::int64_t> rowCounts = grades.rowCounts();
        rowCounts[0] -= 9;  // the nine lines before it
        QCOMPARE(QList<qint64>(rowCounts.begin(), rowCounts.end()), counts);
        QCOMPARE(grades.systems.count, std::int64_t(1));
        QCOMPARE(grades.systems.first.at(0).first, std::int64_t(10));
        std::int64_t rows = 0;
        // Ends as the highest hit count that has any rows, because k only rises. For the counts 0,
        // 0, 0, 10, 20, 6, 0, 0 it is 5.
        int most = 0;
        for (qsizetype k = 0; k < counts.size(); ++k) {
            rows += counts[k];
            if (counts[k] > 0)
                most = int(k);
        }
        QCOMPARE(grades.rows(), rows + 9);
        QCOMPARE(grades.systems.rows, rows);
        QCOMPARE(listedAt(grades, 10), most);  // listed once, under the most any of its rows has
        // The summary names the line with its rows at the prize levels, where it has any there.
        const int top = int(counts.size()) - 1;
        const SystemLines::AtPrizeLevels& listed = grades.systems.atPrizeLevels;
        // The prize levels are the OutcomeLevels highest hit counts, from top down. The system is
        // named there only if its best row reaches the lowest of them.
        QCOMPARE(listed.count, std::int64_t(most > top - OutcomeLevels ? 1 : 0));
        if (listed.count == 1) {
            QCOMPARE(listed.first.at(0).first, std::int64_t(10));
            // The levels are stored from the best down: m = 0 is all right, m = 1 one wrong, the
            // reverse of the order in counts.
            for (int m = 0; m < OutcomeLevels; ++m)
                QCOMPARE(listed.first[0].second[std::size_t(m)], counts[top - m]);
        }
        QVERIFY(gradingNotice(grades).find("Rad 10 har fler nummer än en rad och rättades som ett system av ")
                != std::string::npos);
    }

    // The same systems against their rows written out one by one, as single rows.
    void numberSystemsAreTheirRows_data() { numberSystems_data(); }
    void numberSystemsAreTheirRows()
    {
        QFETCH(Game, game);
        QFETCH(QList<int>, drawn);
        QFETCH(QByteArray, line);
        std::vector<int> numbers;
        const LineFieldsForTest fields(line);
        for (const int n : fields.numbers)
            numbers.push_back(n);
        // Twelve numbers would make C(12,7) = 792 Lotto rows. The 35-number case would need 6 724
        // 520 lines and is left to the counts worked out by hand.
        if (numbers.size() > 12)
            QSKIP("too many rows to write out");
        const auto required = std::size_t(rulesOf(game).required);
        std::vector<std::string> lines{"Lotto"};
        std::vector<bool> pick(numbers.size(), false);
        // Starting with all the true values in front gives the last permutation in sorted order.
        // prev_permutation then visits each choice of numbers once and returns false after the
        // final one. There must be at least as many numbers as a row needs, or the fill would run
        // past the end.
        std::fill(pick.begin(), pick.begin() + std::ptrdiff_t(required), true);
        do {
            std::string row = "A";
            for (std::size_t i = 0; i < numbers.size(); ++i)
                if (pick[i])
                    row.append(",").append(std::to_string(numbers[i]));
            lines.push_back(row);
        } while (std::prev_permutation(pick.begin(), pick.end()));
        const Grades single = gradeNumberRows(lines, ticked(drawn), game);
        // Makes sure that the written rows were taken as ordinary single rows, since otherwise the
        // comparison below would prove nothing.
        QCOMPARE(single.systems.count, std::int64_t(0));
        QCOMPARE(single.irregular.count, std::int64_t(0));
        // Ten header-like lines: the first is skipped and the other nine are rows with 0 right,
        // hence the 9 subtracted from counts[0].
        std::vector<std::string> withSystem(10, "Lotto");
        withSystem.push_back(line.toStdString());
        std::vector<std::int64_t> counts = gradeNumberRows(withSystem, ticked(drawn), game).rowCounts();
        counts[0] -= 9;
        QCOMPARE(counts, single.rowCounts());
    }

    // Of a system's rows with 6 right, C(h, 6) · t hold a tilläggsnummer, t being the system's
    // numbers among them; a single row holds one or none.
    void extraNumbersInSystems_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QList<int>>("extra");
        QTest::addColumn<qint64>("withExtra");
        // Four extra numbers are given, but beside six drawn numbers the row has one place left,
        // so it counts at most once.
        QTest::newRow("single row") << QByteArray("A,3,8,14,19,22,27,10") << QList<int>{10, 11, 12, 13} << 1LL;
        QTest::newRow("single row, none") << QByteArray("A,3,8,14,19,22,27,9") << QList<int>{10, 11, 12, 13} << 0LL;
        // h = 6: C(6,6) = 1 row per other number; two of them are tilläggsnummer.
        QTest::newRow("system, h 6, t 2") << QByteArray("35 10 3 8 14 19 22 27") << QList<int>{10, 35, 1, 2} << 2LL;
        QTest::newRow("system, h 6, t 1") << QByteArray("35 10 3 8 14 19 22 27") << QList<int>{35, 1, 2, 4} << 1LL;
        // h = 7: C(7,6) = 7 rows of six drawn and 35.
        QTest::newRow("system, h 7, t 1") << QByteArray("35 3 8 14 19 22 27 33") << QList<int>{35, 1, 2, 4} << 7LL;
        // h = 5: no row has 6 right.
        QTest::newRow("system, h 5") << QByteArray("35 10 3 8 14 19 22 1") << QList<int>{35, 10, 2, 4} << 0LL;
    }

    void extraNumbersInSystems()
    {
        QFETCH(QByteArray, line);
        QFETCH(QList<int>, extra);
        QFETCH(qint64, withExtra);
        const Grades grades = gradeNumberRows(std::vector<std::string>{"Lotto", line.toStdString()}, ticked({3, 8, 14, 19, 22, 27, 33}), Game::Lotto);
        // Bit n stands for number n, with bit 0 unused. The shifted one has to be 64 bits wide, as
        // numbers go up to 35.
        std::uint64_t mask = 0;
        for (const int n : extra)
            mask |= std::uint64_t{1} << n;
        QCOMPARE(rowsWithExtraNumbers(grades, mask), std::int64_t(withExtra));
    }

    // Counts stay exact past 32 bits: a thousand systems of all 35 numbers are 6 724 520 000 rows.
    void systemCountsPastThirtyTwoBits()
    {
        // After "Rad" the first number is the row's own, whatever its value.
        QByteArray all("Rad 1");
        for (int n = 35; n >= 1; --n)
            all += " " + QByteArray::number(n);
        std::vector<std::string> lines{"Lotto"};
        lines.insert(lines.end(), 1000, all.toStdString());
        const Grades grades = gradeNumberRows(lines, ticked(LottoExample), Game::Lotto);
        QCOMPARE(grades.rows(), std::int64_t(6'724'520'000));
        std::int64_t sum = 0;
        for (const std::int64_t n : grades.rowCounts())
            sum += n;
        QCOMPARE(sum, grades.rows());
        // Each system holds all seven ticked numbers together in exactly one of its rows, so a
        // thousand systems give a thousand rows with 7 right.
        QCOMPARE(grades.rowCounts()[7], std::int64_t(1000));
        // Only the opening is compared, up to the first row named; what follows for the other rows
        // is left open.
        QVERIFY2(gradingNotice(grades).starts_with("1000 rader har fler nummer än en rad och rättades som system av "
                                                  "sammanlagt 6 724 520 000 enkelrader: rad 1 (6 724 520 rader), "),
                 gradingNotice(grades).c_str());
    }

    void progress()
    {
        // Records the calls as text in the order they come, so one list comparison checks the
        // values, the order and that there are no extra calls.
        struct Recorder : GradingProgress {
            void begin(std::int64_t n) override { calls.append(QStringLiteral("begin %1").arg(n)); }
            void at(std::int64_t i) override { calls.append(QString::number(i)); }
            QStringList calls;
        } recorder;
        gradeNumberRows(std::vector<std::string>(4), ticked(LottoExample), Game::Lotto, &recorder);
        // begin gets the number of lines with the header, but at is called only for the lines
        // after it. The lines are empty, so blank ones are reported too. A lone header gives begin
        // and nothing more.
        QCOMPARE(recorder.calls, (QStringList{"begin 4", "1", "2", "3"}));
        recorder.calls.clear();
        gradeNumberRows(std::vector<std::string>(1), ticked(LottoExample), Game::Maltips, &recorder);
        QCOMPARE(recorder.calls, QStringList{"begin 1"});
    }

    void reminder()
    {
        // The texts are stored as UTF-8, and decoding them before the comparison checks that å and
        // ä come through intact.
        QCOMPARE(QString::fromUtf8(LottoReminder), QStringLiteral("Kom ihåg att kolla tilläggs nummer!"));
        QCOMPARE(QString::fromUtf8(LottoReminderCaption), QStringLiteral("Rättning!!"));
    }
};

// Runs the tests without creating an application object, so nothing added here may depend on one.
// The moc include has to follow the class, because the generated code needs its full definition.
QTEST_APPLESS_MAIN(TestNumberGrading)
#include "tst_number_grading.moc"
