#include "grading/Grading.h"
#include "grading/Scorers.h"
#include "GradingSupport.h"
#include "PageEdgeLines.h"
#include "rows/Numbering.h"
#include "rows/RowFile.h"

#include <QtTest>

#include <random>

using namespace vexlo;

Q_DECLARE_METATYPE(vexlo::Game)

namespace {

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
    if (!read.ok)
        qFatal("%s", read.error.c_str());
    return numberLines(splitLines(read.rows.text()), 0);
}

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
    int found = -1;
    for (size_t k = 0; k < std::size_t(hits.maxHits) + 1; ++k) {
        if (hitList(hits, int(k)) == hitLabel(int(k)) + "1,") {
            if (found != -1)
                return -2;
            found = int(k);
        } else if (hitList(hits, int(k)) != hitLabel(int(k))) {
            return -3;
        }
    }
    return found;
}

const QString Rule = QStringLiteral("-------------------------------------------------------");
const QList<int> LottoExample{1, 5, 12, 20, 27, 30, 33};

} // namespace

class TestNumberGrading : public QObject {
    Q_OBJECT

private slots:
    // A row is a first field, then the game's count of plain numbers in its range after commas.
    // How a line is read: as the operators' layout has it, by its fields, as a system of more
    // numbers than a row has, as neither (graded by the comma patterns and named in the notice), or
    // as no row at all (nothing but blanks). The line is row 1; ticked: 1, 5, 12, 20, 27, 30, 33.
    void reading_data()
    {
        QTest::addColumn<Game>("game");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<int>("hits");
        QTest::addColumn<qint64>("rows");
        const Game lotto = Game::Lotto;
        QTest::newRow("operator's format") << lotto << QByteArray("A,1,5,9,12,20,30,35") << "layout" << 5 << 1LL;
        QTest::newRow("any first field") << lotto << QByteArray("Rad 7: Å,1,5,9,12,20,30,35") << "layout" << 5 << 1LL;
        QTest::newRow("maltips") << Game::Maltips << QByteArray("A,1,5,9,12,20,26,29,30") << "layout" << 5 << 1LL;
        QTest::newRow("spaces after commas") << lotto << QByteArray("A, 1, 5, 9, 12, 20, 30, 35") << "fields" << 5 << 1LL;
        QTest::newRow("semicolons") << lotto << QByteArray("A;1;5;9;12;20;30;35") << "fields" << 5 << 1LL;
        QTest::newRow("hyphens") << lotto << QByteArray("1-5-9-12-20-30-35") << "fields" << 5 << 1LL;
        QTest::newRow("quoted fields") << lotto << QByteArray("\"1\",\"5\",\"9\",\"12\",\"20\",\"30\",\"35\"") << "fields" << 5
                                       << 1LL;
        QTest::newRow("tabs") << lotto << QByteArray("1\t5\t9\t12\t20\t30\t35") << "fields" << 5 << 1LL;
        QTest::newRow("leading zero") << lotto << QByteArray("A,01,5,9,12,20,30,35") << "fields" << 5 << 1LL;
        QTest::newRow("no lead field") << lotto << QByteArray("1,5,9,12,20,30,35") << "fields" << 5 << 1LL;
        QTest::newRow("blanks only") << lotto << QByteArray("1 5 9 12 20 30 35") << "fields" << 5 << 1LL;
        QTest::newRow("the row's own number first") << lotto << QByteArray("1,5,9,12,20,27,30,33") << "layout" << 6 << 1LL;
        QTest::newRow("the row's own number first, blanks") << lotto << QByteArray("1 5 9 12 20 27 30 33") << "fields" << 6 << 1LL;
        QTest::newRow("the row's own number plus one") << lotto << QByteArray("2,5,9,12,20,27,30,33") << "layout" << 6 << 1LL;
        QTest::newRow("a prefix is the row's number") << lotto << QByteArray("9:3,5,9,12,20,27,30,33") << "system" << 6 << 8LL;
        QTest::newRow("the row's own number after a lead") << lotto << QByteArray("A,1,5,9,12,20,30,33,35") << "fields" << 5 << 1LL;
        QTest::newRow("another number first: a system") << lotto << QByteArray("7,1,5,12,20,27,30,33") << "system" << 7 << 8LL;
        QTest::newRow("another number after a lead: a system") << lotto << QByteArray("A,7,1,5,12,20,27,30,33") << "system" << 7
                                                               << 8LL;
        QTest::newRow("after Rad the number is the row's") << lotto << QByteArray("Rad 7, 1, 5, 12, 20, 27, 30, 33") << "fields"
                                                           << 7 << 1LL;
        QTest::newRow("after Rad, semicolons") << lotto << QByteArray("Rad;7;1;5;12;20;27;30;33") << "fields" << 7 << 1LL;
        QTest::newRow("system of nine") << lotto << QByteArray("3 5 9 12 20 27 30 33 35") << "system" << 6 << 36LL;
        QTest::newRow("system of all 35") << lotto << [] {
            QByteArray all("A");
            for (int n = 35; n >= 1; --n)
                all += "," + QByteArray::number(n);
            return all;
        }() << "system" << 7 << 6724520LL;
        QTest::newRow("maltips system") << Game::Maltips << QByteArray("3 6 9 13 17 21 25 30 1") << "system" << 2 << 9LL;
        QTest::newRow("trailing comma") << lotto << QByteArray("A,1,5,9,12,20,30,35,") << "fields" << 5 << 1LL;
        QTest::newRow("six numbers") << lotto << QByteArray("A,1,5,9,12,20,30") << "none" << 5 << 1LL;
        QTest::newRow("a number twice") << lotto << QByteArray("1 5 5 12 20 30 35") << "none" << 0 << 1LL;
        QTest::newRow("above the range") << lotto << QByteArray("A,1,5,9,12,20,30,36") << "none" << 5 << 1LL;
        QTest::newRow("maltips above its range") << Game::Maltips << QByteArray("A,1,5,9,12,20,26,29,31") << "none" << 4 << 1LL;
        QTest::newRow("a stray word") << lotto << QByteArray("1 5 9 x 12 20 30 35") << "none" << 0 << 1LL;
        QTest::newRow("no comma") << lotto << QByteArray("Lotto") << "none" << 0 << 1LL;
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
        QCOMPARE(grades.irregular.first, reading == "none" ? std::vector<std::int64_t>{1} : std::vector<std::int64_t>{});
        QCOMPARE(grades.byFields.first, reading == "fields" ? std::vector<std::int64_t>{1} : std::vector<std::int64_t>{});
        QCOMPARE(grades.systems.count, reading == "system" ? 1 : 0);
        QCOMPARE(grades.rows(), std::int64_t(rows));
    }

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
        QTest::newRow("12 is not 1 or 2") << lotto << low << QByteArray("1: A,12,21,13,31") << 0;
        QTest::newRow("leading zero") << lotto << low << QByteArray("1: A,07,01") << 0;
        QTest::newRow("space after the comma") << lotto << low << QByteArray("1: A, 7, 1") << 0;
        QTest::newRow("repeat counts once") << lotto << low << QByteArray("1: A,5,5,5") << 1;
        QTest::newRow("4 inside 45") << lotto << low << QByteArray("1: A,45") << 1;
        QTest::newRow("12 inside 123") << lotto << QList<int>{12, 1, 2, 3, 4, 5, 6} << QByteArray("1: A,123") << 1;
        QTest::newRow("35 inside 350") << lotto << QList<int>{35, 3, 1, 2, 4, 5, 6} << QByteArray("1: A,350") << 1;
        QTest::newRow("36 is neither 3 nor 36") << lotto << low << QByteArray("1: A,36") << 0;
        QTest::newRow("prefix and first field are no numbers") << lotto << low << QByteArray("5: 7") << 0;
        QTest::newRow("first field before the comma") << lotto << QList<int>{12, 1, 2, 3, 4, 5, 6}
                                                      << QByteArray("12: 6A,1") << 1;
        QTest::newRow("comma at the end") << lotto << low << QByteArray("1: A,") << 0;
        QTest::newRow("empty line: no row") << lotto << low << QByteArray() << -1;
        QTest::newRow("no cut after 59 characters") << lotto << QList<int>{35, 1, 2, 3, 4, 5, 6}
                                                    << QByteArray("1: ") + QByteArray(100, 'A') + ",35" << 1;
        QTest::newRow("letters do not disturb") << lotto << low << QByteArray("1: Måltips,å,1,ö,2") << 2;
        QTest::newRow("Lotto 31 to 35") << lotto << QList<int>{31, 32, 33, 34, 35, 1, 2}
                                        << QByteArray("1: A,31,32,33,34,35") << 5;
        QTest::newRow("Måltips all eight") << maltips << QList<int>{1, 2, 3, 4, 5, 6, 7, 8}
                                           << QByteArray("1: A,1,2,3,4,5,6,7,8") << 8;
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
        QCOMPARE(hits.rowCounts()[0], std::int64_t(36));
        QCOMPARE(hits.rows(), std::int64_t(39));
    }

    // Row numbers of every length, where a number gains a digit, and past eight digits.
    void rowNumbersOfEveryLength_data()
    {
        QTest::addColumn<qint64>("firstRow");
        for (const qint64 first : {0LL, 1LL, 8LL, 98LL, 9998LL, 99998LL, 9999998LL, 99999998LL, 123456789LL,
                                   999999999998LL})
            QTest::newRow(std::to_string(first).c_str()) << first;
    }

    void rowNumbersOfEveryLength()
    {
        QFETCH(qint64, firstRow);
        Grades grades;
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
        const char alphabet[] = {',', ',', ',', '0', '1', '2', '3', '3', '4', '5', '9', 'A', ' ', '\0', '\xC3', '\xA5'};
        // Bytes after a line read as numbers and commas, so that any of them taken in would score.
        forLinesAtAPageEnd(std::string_view(alphabet, sizeof alphabet), "1,5,12,20,27,30,33,", 40, 7,
                           [&](std::string_view text, std::mt19937&) {
            const NumberScorer::Score fast = scorer.assess(text);
            const NumberScorer::Score plain = scorer.assessByFields(text);
            if (fast.hits == plain.hits && fast.regular == plain.regular)
                return true;
            QTest::qFail(qPrintable(QStringLiteral("\"%1\": %2 right, regular %3; field by field %4, %5")
                                 .arg(QString::fromLatin1(text.data(), qsizetype(text.size())))
                                 .arg(fast.hits).arg(fast.regular).arg(plain.hits).arg(plain.regular)), __FILE__, __LINE__);
            return false;
        });
    }

    void tooManyTicksDoNotBreakTheLists()
    {
        // Graded without the count check: a row can then hold more numbers than the game's lists.
        const std::vector<std::string> lines{"0: header", "1: A,1,2,3,4,5,6,7,8,9,x"};
        const Grades hits = gradeNumberRows(lines, ticked({1, 2, 3, 4, 5, 6, 7, 8, 9}), Game::Lotto);
        QCOMPARE(hitsOfRow(hits), 9);
        QCOMPARE(int(reportLines(hits, Game::Lotto).size()), 19);
    }


    void progress()
    {
        struct Recorder : GradingProgress {
            void begin(std::int64_t n) override { calls.append(QStringLiteral("begin %1").arg(n)); }
            void at(std::int64_t i) override { calls.append(QString::number(i)); }
            QStringList calls;
        } recorder;
        gradeNumberRows(std::vector<std::string>(4), ticked(LottoExample), Game::Lotto, &recorder);
        QCOMPARE(recorder.calls, (QStringList{"begin 4", "1", "2", "3"}));
        recorder.calls.clear();
        gradeNumberRows(std::vector<std::string>(1), ticked(LottoExample), Game::Maltips, &recorder);
        QCOMPARE(recorder.calls, QStringList{"begin 1"});
    }

    void reminder()
    {
        QCOMPARE(QString::fromUtf8(LottoReminder), QStringLiteral("Kom ihåg att kolla tilläggs nummer!"));
        QCOMPARE(QString::fromUtf8(LottoReminderCaption), QStringLiteral("Rättning!!"));
    }
};

QTEST_APPLESS_MAIN(TestNumberGrading)
#include "tst_number_grading.moc"
