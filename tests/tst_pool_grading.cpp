/*
 * Checks how rows of the games Stryk and Supertoto are graded against a correct row: the hits of a
 * line, the way the line was read, the report text and the notices. In the table-driven tests a
 * function ending in _data lists the cases, and the function of the same name runs once per case.
 * The usual path is to build lines, pass them with correctRow() to gradePoolRows() and compare the
 * returned Grades, directly or through reportLines() and hitList(). Line index 0 is row 0 in
 * Stryk, where it is normally a header, and row 1 in Supertoto, so row numbers and line indexes
 * differ between the games. The tests share constants but no changing state, so none depends on
 * another having run.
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

// Lets a Game be stored in a QVariant-like data column and fetched back with QFETCH. The macro has
// to stand outside any namespace, hence the full name.
Q_DECLARE_METATYPE(vexlo::Game)

namespace {

// One character per match from match 1: "1", "X", "2", or "-" for a match without a sign.
CorrectRow correctRow(const char* signs)
{
    // Matches count from 1 and characters from 0, and the terminating NUL ends the loop, so the
    // length of the string decides how many matches are chosen. For "1-2" match 1 gets index 0,
    // match 2 gets 3 (no sign) and match 3 gets 2.
    CorrectRow row;
    for (int m = 1; signs[m - 1]; ++m) {
        const char s = signs[m - 1];
        row.choose(m, s == '1' ? 0 : s == 'X' ? 1 : s == '2' ? 2 : 3);
    }
    return row;
}

// A fixture that cannot be read ends the whole run through qFatal, because every comparison made
// with its lines would be meaningless.
std::vector<std::string> fixtureLines(const char* name)
{
    const OpenedRows read = readRowText(std::string(VEXLO_FIXTURES) + "/" + name);
    if (!read.ok)
        qFatal("%s", read.error.c_str());
    return splitLines(read.rows.text());
}

// Turns report lines into the type of the expected lists, so that one QCOMPARE covers the whole
// report and a failure shows the first line that differs. The bytes are taken as UTF-8.
QStringList toQt(const std::vector<std::string>& lines)
{
    QStringList list;
    for (const std::string& line : lines)
        list.append(QString::fromStdString(line));
    return list;
}

// The hit count under which a row number is listed, or -1 when it is in no list.
int listedUnder(const Grades& hits, std::int64_t rowNumber)
{
    // The comma is part of the search text, so that row 1 is not found at the start of row 10.
    const std::string entry = std::to_string(rowNumber) + ",";
    // There is one list for each count from 0 up to and including maxHits, hence the extra one.
    for (size_t k = 0; k < std::size_t(hits.maxHits) + 1; ++k) {
        const std::string list = hitList(hits, int(k));
        // With the label cut off, position 0 of the body is the start of the first entry, which
        // the check below relies on.
        const std::string body = list.substr(hitLabel(int(k)).size());
        // Entries are "n," one after another; match whole entries only.
        size_t at = 0;
        // The comma in the entry guards its end, this loop its beginning. Looking for row 1 in
        // "11,21," finds "1," at 1 and at 4, but the characters before are "1" and "2", so neither
        // is taken; in "11,1," the hit at 3 follows a comma and is.
        while ((at = body.find(entry, at)) != std::string::npos) {
            if (at == 0 || body[at - 1] == ',')
                return int(k);
            // Moves on by one character, not past the entry, so that no later match can be
            // skipped.
            ++at;
        }
    }
    // A row that was not graded, such as a blank line or a header, ends here. The tests use -1 as
    // the expected value for it.
    return -1;
}

// The separator is compared character for character as part of the report, so its length matters.
const QString Rule = QStringLiteral("-------------------------------------------------------");

// The Stryk report with no rows in it, 36 lines. The label for k hits stands at index 2k with a
// rule after it, which fills 0 to 27. After the heading for possible wins the labels for 10 to 13
// hits stand at 31 to 34 without rules between them. Tests overwrite lines by these indexes, so
// the order here must not change alone.
QStringList strykLabelsOnly()
{
    return {"Noll ratt pa rader: ", Rule, "Ett ratt pa rader: ", Rule, "Tva ratt pa rader: ", Rule,
            "Tre ratt pa rader: ", Rule, "Fyra ratt pa rader: ", Rule, "Fem ratt pa rader: ", Rule,
            "Sex ratt pa rader: ", Rule, "Sju ratt pa rader: ", Rule, "Atta ratt pa rader: ", Rule,
            "Nio ratt pa rader: ", Rule, "Tio ratt pa rader: ", Rule, "Elva ratt pa rader: ", Rule,
            "Tolv ratt pa rader: ", Rule, "Tretton ratt pa rader: ", Rule,
            Rule, "Mojliga vinstrader: ", Rule,
            "Tio ratt pa rader: ", "Elva ratt pa rader: ", "Tolv ratt pa rader: ", "Tretton ratt pa rader: ",
            Rule};
}

// The same layout with one more match, 38 lines. The labels for 0 to 14 hits stand at the even
// indexes 0 to 28, and the second list holds 11 to 14 hits at 33 to 36.
QStringList supertotoLabelsOnly()
{
    return {"Noll ratt pa rader: ", Rule, "Ett ratt pa rader: ", Rule, "Tva ratt pa rader: ", Rule,
            "Tre ratt pa rader: ", Rule, "Fyra ratt pa rader: ", Rule, "Fem ratt pa rader: ", Rule,
            "Sex ratt pa rader: ", Rule, "Sju ratt pa rader: ", Rule, "Atta ratt pa rader: ", Rule,
            "Nio ratt pa rader: ", Rule, "Tio ratt pa rader: ", Rule, "Elva ratt pa rader: ", Rule,
            "Tolv ratt pa rader: ", Rule, "Tretton ratt pa rader: ", Rule, "Fjorton ratt pa rader: ", Rule,
            Rule, "Mojliga vinstrader: ", Rule,
            "Elva ratt pa rader: ", "Tolv ratt pa rader: ", "Tretton ratt pa rader: ", "Fjorton ratt pa rader: ",
            Rule};
}

// Writes down the progress calls in the order they arrive, as text, so that a test can compare the
// whole sequence in one go. The line count is marked with "begin" to tell it from a line index.
class Recorder : public GradingProgress {
public:
    void begin(std::int64_t lineCount) override { calls.append(QStringLiteral("begin %1").arg(lineCount)); }
    void at(std::int64_t lineIndex) override { calls.append(QString::number(lineIndex)); }
    QStringList calls;
};

// Report lines by their index.
using ReportLines = QMap<int, QString>;

// The signs repeat 1, X, 2, so a row with the same signs read one match too early or too late gets
// no hit at all. A reader that is off by one place therefore shows up as 0 and not as a slightly
// lower score.
const char* const AllStryk = "1X21X21X21X21";
const char* const AllSupertoto = "1X21X21X21X21X";
// With a comma between the signs, match m stands at character 2(m - 1). The Stryk layout has a
// lead such as "E," before them, which moves match m to character 2m.
const std::string StrykSigns = "1,X,2,1,X,2,1,X,2,1,X,2,1";       // every sign of AllStryk
const std::string SupertotoSigns = "1,X,2,1,X,2,1,X,2,1,X,2,1,X";  // every sign of AllSupertoto

} // namespace

// The private slots are the tests. Columns are looked up by name at run time, so the name and type
// in a QFETCH must agree with the addColumn in the matching _data function; the compiler does not
// check this.
class TestPoolGrading : public QObject {
    Q_OBJECT

private slots:
    // Stryk rows: 13 hits, five "1" right, four "2" right, all but match 13 right.
    // Supertoto rows: all 14 right, lower-case "x" everywhere (read by its fields, where "x" is
    // "X": five right), all but match 14 right.
    void fixtureReport_data()
    {
        QTest::addColumn<Game>("game");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("correct");
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<ReportLines>("lists");  // report lines that hold rows
        // The keys are indexes into strykLabelsOnly(). Rows with 12 and 13 hits appear twice, at
        // 24 and 26 and again at 33 and 34 among the possible wins; 4 and 5 hits are too few for
        // the second list.
        const ReportLines stryk{{8, "Fyra ratt pa rader: 3,"},     {10, "Fem ratt pa rader: 2,"},
                                       {24, "Tolv ratt pa rader: 4,"},    {26, "Tretton ratt pa rader: 1,"},
                                       {33, "Tolv ratt pa rader: 4,"},    {34, "Tretton ratt pa rader: 1,"}};
        // Indexes into supertotoLabelsOnly(): 13 hits at 26 and 35, 14 hits at 28 and 36, and 5
        // hits just once at 10.
        const ReportLines supertoto{{10, "Fem ratt pa rader: 2,"},     {26, "Tretton ratt pa rader: 3,"},
                                           {28, "Fjorton ratt pa rader: 1,"}, {35, "Tretton ratt pa rader: 3,"},
                                           {36, "Fjorton ratt pa rader: 1,"}};
        // Both forms expect the same lists, so a number prefix must change neither the hits nor
        // the row numbers.
        for (const bool numbered : {false, true}) {
            const char* const form = numbered ? "numbered" : "plain";
            QTest::addRow("stryk, %s", form) << Game::Stryk << QString("pool_stryk.txt") << QString(AllStryk) << numbered << stryk;
            QTest::addRow("supertoto, %s", form)
                << Game::Supertoto << QString("pool_supertoto.txt") << QString(AllSupertoto) << numbered
                << supertoto;
        }
    }

    void fixtureReport()
    {
        QFETCH(Game, game);
        QFETCH(QString, fixture);
        QFETCH(QString, correct);
        QFETCH(bool, numbered);
        QFETCH(ReportLines, lists);
        auto lines = fixtureLines(qPrintable(fixture));
        // The numbering starts at the game's own number for line index 0, so the number written in
        // a line is the one the report lists it under.
        if (numbered)
            lines = numberLines(lines, rulesOf(game).lineZeroNumber);
        const Grades hits = gradePoolRows(lines, correctRow(qPrintable(correct)), game, numbered);
        // Starting from the complete label list also checks that no other line got a row: what the
        // case does not replace has to come out as a bare label.
        QStringList expected = game == Game::Stryk ? strykLabelsOnly() : supertotoLabelsOnly();
        for (auto it = lists.cbegin(); it != lists.cend(); ++it)
            expected[it.key()] = it.value();
        QCOMPARE(toQt(reportLines(hits, game)), expected);
        // The counts are indexed by hits, so the entry at the number of matches holds the rows
        // with everything right. Each fixture has one such row.
        QCOMPARE(hits.rowCounts()[std::size_t(rulesOf(game).matches)], std::int64_t(1));
    }

    void noRowsGivesLabelsOnly_data()
    {
        QTest::addColumn<Game>("game");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("report");

        QTest::newRow("Stryk empty") << Game::Stryk << QStringList{} << strykLabelsOnly();
        QTest::newRow("Stryk header only") << Game::Stryk << QStringList{"Stryktipset"} << strykLabelsOnly();
        // A line of blanks and a line holding nothing but a number prefix give no row, even though
        // the case is graded as unnumbered.
        QTest::newRow("Stryk header and blank lines") << Game::Stryk << QStringList{"Stryktipset", "", " \t", "3: "}
                                                      << strykLabelsOnly();
        QTest::newRow("Stryk initial memo text") << Game::Stryk
                                                 << QStringList{"Här visas dina öppnade rader!"} << strykLabelsOnly();
        QTest::newRow("Supertoto empty") << Game::Supertoto << QStringList{} << supertotoLabelsOnly();
        QStringList initial = supertotoLabelsOnly();
        initial[0] = "Noll ratt pa rader: 1,";
        QTest::newRow("Supertoto initial memo text is row 1")
            << Game::Supertoto << QStringList{"Här visas dina öppnade rader!"} << initial;
    }

    void noRowsGivesLabelsOnly()
    {
        QFETCH(Game, game);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, report);
        std::vector<std::string> rows;
        for (const QString& line : lines)
            rows.push_back(line.toStdString());
        const char* correct = game == Game::Stryk ? AllStryk : AllSupertoto;
        QCOMPARE(toQt(reportLines(gradePoolRows(rows, correctRow(correct), game, false), game)), report);
        // Guards the templates themselves: 14 labels with rules plus 8 closing lines is 36, and 15
        // labels with rules plus 8 is 38.
        QCOMPARE(report.size(), game == Game::Stryk ? 36 : 38);
    }

    void hitsPerLine_data()
    {
        QTest::addColumn<Game>("game");
        QTest::addColumn<QByteArray>("correct");
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<int>("lineIndex");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("hits");

        const QByteArray s = QByteArray::fromStdString(StrykSigns);
        const QByteArray t = QByteArray::fromStdString(SupertotoSigns);
        const Game stryk = Game::Stryk;
        const Game toto = Game::Supertoto;

        // The line index decides the row number, and with it the prefix a numbered line is
        // expected to have. In Stryk the two are equal; in Supertoto the row number is one higher.
        QTest::newRow("Stryk plain") << stryk << QByteArray(AllStryk) << false << 1 << "E," + s << 13;
        QTest::newRow("Stryk any lead and separators") << stryk << QByteArray(AllStryk) << false << 1
                                                       << QByteArray("ab1;X;2;1;X;2;1;X;2;1;X;2;1 and more") << 13;
        QTest::newRow("Stryk without lead, read by its fields") << stryk << QByteArray(AllStryk) << false << 1 << s << 13;
        // The numbered cases cross the points where the number gains a digit. "9: " is 3
        // characters and "10: " is 4, so the first sign moves, and a prefix length taken from the
        // wrong row number would miss every sign.
        QTest::newRow("Stryk numbered 9") << stryk << QByteArray(AllStryk) << true << 9 << "9: E," + s << 13;
        QTest::newRow("Stryk numbered 10") << stryk << QByteArray(AllStryk) << true << 10 << "10: E," + s << 13;
        QTest::newRow("Stryk numbered 99") << stryk << QByteArray(AllStryk) << true << 99 << "99: E," + s << 13;
        QTest::newRow("Stryk numbered 100") << stryk << QByteArray(AllStryk) << true << 100 << "100: E," + s << 13;
        QTest::newRow("Stryk numbered 999999") << stryk << QByteArray(AllStryk) << true << 999999
                                               << "999999: E," + s << 13;
        QTest::newRow("Stryk numbered 1000000") << stryk << QByteArray(AllStryk) << true << 1000000
                                                << "1000000: E," + s << 13;
        // The grading is told the lines are numbered, but this one has no "1: " in front. The sign
        // places are then wrong for it, and the row is found through its fields.
        QTest::newRow("Stryk plain row among numbered, by its fields") << stryk << QByteArray(AllStryk) << true << 1
                                                                       << "E," + s << 13;
        // Supertoto has no lead before the first sign, and line index 0 is graded.
        QTest::newRow("Supertoto plain") << toto << QByteArray(AllSupertoto) << false << 0 << t << 14;
        QTest::newRow("Supertoto numbered 9") << toto << QByteArray(AllSupertoto) << true << 8 << "9: " + t << 14;
        QTest::newRow("Supertoto numbered 10") << toto << QByteArray(AllSupertoto) << true << 9 << "10: " + t << 14;
        QTest::newRow("Supertoto numbered 99") << toto << QByteArray(AllSupertoto) << true << 98 << "99: " + t << 14;
        QTest::newRow("Supertoto numbered 100") << toto << QByteArray(AllSupertoto) << true << 99 << "100: " + t
                                                << 14;
        QTest::newRow("Supertoto numbered 1000000") << toto << QByteArray(AllSupertoto) << true << 999999
                                                    << "1000000: " + t << 14;

        QTest::newRow("x is X when read by its fields") << stryk << QByteArray(AllStryk) << false << 1
                                                        << QByteArray("E,1,x,2,1,x,2,1,X,2,1,X,2,1") << 13;
        // The same signs as in the case before, but the text at the end keeps the line from being
        // read by its fields. At the fixed places a small x is no sign, so matches 2 and 5 are
        // lost: 13 - 2 = 11.
        QTest::newRow("x is not X at the sign places") << stryk << QByteArray(AllStryk) << false << 1
                                                       << QByteArray("E,1,x,2,1,x,2,1,X,2,1,X,2,1 å") << 11;
        // Matches 1 and 3 have a result and the row is right on both. The open matches count
        // neither for nor against it.
        QTest::newRow("only set matches score") << stryk << QByteArray("1-2-----------") << false << 1
                                                << "E," + s << 2;
        QTest::newRow("no sign set scores nothing") << toto << QByteArray("--------------") << false << 0 << t << 0;
        // The only result is set for match 14. Stryk has 13 matches, so even a row with a 1
        // everywhere gets 0.
        QTest::newRow("Stryk never reads match 14") << stryk << QByteArray("-------------1") << false << 1
                                                    << QByteArray("E,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1") << 0;
        QTest::newRow("Supertoto reads match 14") << toto << QByteArray("-------------1") << false << 0
                                                  << QByteArray("1,1,1,1,1,1,1,1,1,1,1,1,1,1") << 1;
        // Places beyond the end of the line count as misses, and the signs that are there still
        // score.
        QTest::newRow("line ends before the signs") << stryk << QByteArray(AllStryk) << false << 1
                                                    << QByteArray("E,1,X,2") << 3;
        // Here -1 is what listedUnder() gives for a row in no list, which is different from a
        // graded row with 0 hits.
        QTest::newRow("empty line: no row") << stryk << QByteArray(AllStryk) << false << 1 << QByteArray() << -1;
        QTest::newRow("empty numbered line: no row") << stryk << QByteArray(AllStryk) << true << 1 << QByteArray("1: ") << -1;
        // Places are counted in characters, not bytes. Å takes two bytes in UTF-8, and counting
        // bytes would move every sign one place.
        QTest::newRow("letters count as one character") << stryk << QByteArray(AllStryk) << false << 1
                                                        << "Å," + s << 13;
        QTest::newRow("letters as separators") << toto << QByteArray(AllSupertoto) << false << 0
                                               << QByteArray("1åXä2ö1åXä2ö1åXä2ö1åXä2ö1åX") << 14;
        // The last sign place holds a letter, so match 13 is missed and the other 12 stand.
        QTest::newRow("a letter where a sign should be") << stryk << QByteArray(AllStryk) << false << 1
                                                         << QByteArray("E,1,X,2,1,X,2,1,X,2,1,X,2,ö") << 12;
        QTest::newRow("letters after the last sign") << stryk << QByteArray(AllStryk) << false << 1
                                                     << "E," + s + " åäö" << 13;
        // 4 MiB of text after the last sign must not change the score.
        QTest::newRow("a line of megabytes") << toto << QByteArray(AllSupertoto) << false << 0
                                             << t + QByteArray(4 * 1024 * 1024, 'z') << 14;
        // A 1 or 2 before a whole row of signs is the row's number only where it is the line's own.
        QTest::newRow("a 2 that is not the row's number") << stryk << QByteArray(AllStryk) << false << 5
                                                          << QByteArray("Rad 2 1 X 2 1 X 2 1 X 2 1 X 2 1") << 0;
        // The line is row 5, and 6 is accepted as its number too, being one more. It is set aside
        // and the 13 signs after it are graded. In the case before, the 2 is neither 5 nor 6, so
        // the line is graded at the fixed places, where each sign falls on a neighbouring match
        // and gets 0.
        QTest::newRow("a 6 before the row, the row's number plus one") << stryk << QByteArray(AllStryk) << false << 5
                                                                       << QByteArray("Rad;6;1;X;2;1;X;2;1;X;2;1;X;2;1") << 13;
        // The length is given because a NUL would otherwise end the literal. As a lead character
        // it takes one place like any other.
        QTest::newRow("NUL before the signs") << stryk << QByteArray(AllStryk) << false << 1
                                              << QByteArray("\0,", 2) + s << 13;
    }

    void hitsPerLine()
    {
        QFETCH(Game, game);
        QFETCH(QByteArray, correct);
        QFETCH(bool, numbered);
        QFETCH(int, lineIndex);
        QFETCH(QByteArray, line);
        QFETCH(int, hits);

        // Empty lines around it score 0, so the tested row is the only one above 0 hits.
        std::vector<std::string> lines(size_t(lineIndex) + 2);
        // The conversion keeps the full length, so a NUL inside the line survives. The vector is
        // two longer than the index, which leaves one empty line after the tested one.
        lines[size_t(lineIndex)] = line.toStdString();
        const Grades result = gradePoolRows(lines, correctRow(correct.constData()), game, numbered);
        // The number of line index 0 is 0 in Stryk and 1 in Supertoto.
        const std::int64_t rowNumber = game == Game::Stryk ? lineIndex : lineIndex + 1;
        QCOMPARE(listedUnder(result, rowNumber), hits);
        // The empty lines are no rows; only the tested line is, where it is not blank too.
        std::int64_t graded = 0;
        for (std::int64_t n : result.rowCounts())
            graded += n;
        // A line with 0 hits is still a graded row; a blank one, expected as -1, must not be
        // counted under any number of hits.
        QCOMPARE(graded, std::int64_t(hits >= 0 ? 1 : 0));
        QCOMPARE(result.rows(), graded);
    }

    // A file without a header loses no row: its first line is graded as row 0 and the notice says
    // so; a header is not graded, and nothing is told of it.
    void firstLineIsAHeaderOrARow_data()
    {
        QTest::addColumn<Game>("game");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<bool>("graded");
        QTest::newRow("stryk, operator's layout") << Game::Stryk << QByteArray::fromStdString("E," + StrykSigns) << true;
        QTest::newRow("stryk, one word") << Game::Stryk << QByteArray("1X21X21X21X21") << true;
        QTest::newRow("stryk, by fields") << Game::Stryk << QByteArray("2,1,2,2,X,1,1,1,X,2,1,1,1") << true;
        // A system line also proves that there is no header. Its field 1X gives two rows, which
        // the row count in the test allows for.
        QTest::newRow("stryk, a system") << Game::Stryk << QByteArray("M,1X,X,2,1,X,2,1,X,2,1,X,2,1") << true;
        QTest::newRow("stryk, header") << Game::Stryk << QByteArray("Stryktipset") << false;
        QTest::newRow("stryk, header with fields") << Game::Stryk << QByteArray("Stryktipset,Omg=4711") << false;
        QTest::newRow("stryk, blank") << Game::Stryk << QByteArray("  ") << false;
        QTest::newRow("supertoto, a row") << Game::Supertoto << QByteArray("2211x221121x22") << true;
        QTest::newRow("supertoto, header") << Game::Supertoto << QByteArray("Supertoto") << false;
        QTest::newRow("supertoto, round") << Game::Supertoto << QByteArray("Supertoto omgång 12") << false;
        // In Supertoto a first line is skipped when it is recognised as the header; other text is
        // graded, however poorly it reads.
        QTest::newRow("supertoto, another word is a row read badly") << Game::Supertoto << QByteArray("Hej") << true;
    }

    void firstLineIsAHeaderOrARow()
    {
        QFETCH(Game, game);
        QFETCH(QByteArray, first);
        QFETCH(bool, graded);
        const bool stryk = game == Game::Stryk;
        const std::string row = stryk ? "E," + StrykSigns : SupertotoSigns;
        // Two good rows follow the line in question, so the total is 3 when it is graded and 2
        // when it is not.
        const std::vector<std::string> lines{first.toStdString(), row, row};
        const Grades hits = gradePoolRows(lines, correctRow(stryk ? AllStryk : AllSupertoto), game, false);
        const std::int64_t zero = rulesOf(game).lineZeroNumber;
        // A header moves the first graded row one up: in Stryk from 0 to 1, in Supertoto from 1 to
        // 2.
        QCOMPARE(hits.firstRow, graded ? zero : zero + 1);
        // The cases that begin with M hold a system of two rows, which adds one to the total.
        QCOMPARE(hits.rows(), std::int64_t(graded ? 3 : 2) + (first.startsWith('M') ? 1 : 0));
        // A skipped first line must be missing from every list, not merely listed with 0 hits.
        QCOMPARE(listedUnder(hits, zero) >= 0, graded);
        // The flag and the notice belong to Stryk alone. A Supertoto file that starts with a row
        // is graded in full without any remark.
        QCOMPARE(hits.noHeader, stryk && graded);
        QCOMPARE(gradingNotice(hits).starts_with("Filen har ingen rubrikrad"), stryk && graded);
    }

    void listsInRowOrder()
    {
        // Rows 1, 2, 3 with 2, 0 and 2 hits.
        const std::vector<std::string> lines{"header", "E,1,X", "E,2,2", "E,1,X,x"};
        // Row 3 has a small x at match 3. The line is too short to be read by its fields, so it
        // counts as a miss and the row stays at 2 hits, like row 1.
        const Grades hits = gradePoolRows(lines, correctRow(AllStryk), Game::Stryk, false);
        QCOMPARE(hitList(hits, 2), std::string("Tva ratt pa rader: 1,3,"));
        QCOMPARE(hitList(hits, 0), std::string("Noll ratt pa rader: 2,"));
    }

    void listsHaveNoSizeLimit()
    {
        // Far past the 2,800 rows an old fixed list could hold.
        std::vector<std::string> lines(50001, "E,2,2,2");
        const Grades hits = gradePoolRows(lines, correctRow(AllStryk), Game::Stryk, false);
        QCOMPARE(hits.rowCounts()[1], std::int64_t(50000));
        const std::string list = hitList(hits, 1);
        QVERIFY(list.starts_with("Ett ratt pa rader: 1,2,3,"));
        QVERIFY(list.ends_with(",49999,50000,"));
    }


    void progress_data()
    {
        QTest::addColumn<Game>("game");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QStringList>("calls");

        // The count given at the start includes the header, while the calls that follow name the
        // indexes of the graded lines. With 4 lines that is "begin 4" and then 1, 2 and 3.
        QTest::newRow("Stryk skips the header") << Game::Stryk << 4 << QStringList{"begin 4", "1", "2", "3"};
        QTest::newRow("Supertoto from 0") << Game::Supertoto << 3 << QStringList{"begin 3", "0", "1", "2"};
        QTest::newRow("Stryk header only") << Game::Stryk << 1 << QStringList{"begin 1"};
        // With no lines at all the start is still reported, with the count 0.
        QTest::newRow("empty") << Game::Supertoto << 0 << QStringList{"begin 0"};
    }

    void progress()
    {
        QFETCH(Game, game);
        QFETCH(int, lines);
        QFETCH(QStringList, calls);
        Recorder recorder;
        gradePoolRows(std::vector<std::string>(size_t(lines), "E,1"), correctRow(AllSupertoto), game, false,
                      &recorder);
        QCOMPARE(recorder.calls, calls);
    }


    // Lines that cannot mean one single row are counted while grading, and named by row number.
    // How a line is read: at the fixed sign places, by its fields, as a system, or as none of them
    // (graded at the fixed places and named in the notice). Correct row 1X21X21X21X21(X).
    void reading_data()
    {
        // The reading column takes the values layout, fields, system, none and blank, and the test
        // turns each into the lists and counters it must show up in. The tested line is row 1 in
        // both games.
        QTest::addColumn<Game>("game");
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<int>("hits");

        const Game stryk = Game::Stryk;
        const Game supertoto = Game::Supertoto;
        QTest::newRow("operator's format") << stryk << false << QByteArray("E,1,X,2,1,X,2,1,X,2,1,X,2,1") << "layout" << 13;
        QTest::newRow("semicolons") << stryk << false << QByteArray("E;1;X;2;1;X;2;1;X;2;1;X;2;1") << "layout" << 13;
        QTest::newRow("text after the signs") << stryk << false << QByteArray("E,1,X,2,1,X,2,1,X,2,1,X,2,1 Åsa") << "layout" << 13;
        QTest::newRow("a letter in the lead") << stryk << false << QByteArray("Å,1,X,2,1,X,2,1,X,2,1,X,2,1") << "layout" << 13;
        QTest::newRow("numbered") << stryk << true << QByteArray("1: E,1,X,2,1,X,2,1,X,2,1,X,2,1") << "layout" << 13;
        QTest::newRow("supertoto") << supertoto << false << QByteArray("1,X,2,1,X,2,1,X,2,1,X,2,1,X") << "layout" << 14;
        QTest::newRow("spaces after commas") << stryk << false << QByteArray("E, 1, X, 2, 1, X, 2, 1, X, 2, 1, X, 2, 2")
                                             << "fields" << 12;
        // The lead pushes the signs two characters away from the Supertoto places, so the fixed
        // places do not fit and the fields are used.
        QTest::newRow("supertoto in the Stryktipset layout") << supertoto << false
                                                            << QByteArray("E,1,X,2,1,X,2,1,X,2,1,X,2,1,X") << "fields" << 14;
        QTest::newRow("blanks only") << stryk << false << QByteArray("1 X 2 1 X 2 1 X 2 1 X 2 1") << "fields" << 13;
        QTest::newRow("one word of signs") << stryk << false << QByteArray("1X21X21X21X22") << "fields" << 12;
        // Seven cannot be a sign, so it can be set aside as a number although the line is row 1.
        QTest::newRow("a lead word and the row's number") << stryk << false
                                                         << QByteArray("Rad 7 1 X 2 1 X 2 1 X 2 1 X 2 1") << "fields" << 13;
        QTest::newRow("the row's number after a comma") << stryk << false
                                                       << QByteArray("Rad,7,1,X,2,1,X,2,1,X,2,1,X,2,1") << "fields" << 13;
        QTest::newRow("the row's number after a semicolon") << stryk << false
                                                           << QByteArray("E;7;1;X;2;1;X;2;1;X;2;1;X;2;1") << "fields" << 13;
        QTest::newRow("the row's number, then a word of signs") << stryk << false << QByteArray("Rad 7 1X21X21X21X21")
                                                               << "fields" << 13;
        QTest::newRow("the row's number first") << stryk << false << QByteArray("7 1X21X21X21X21") << "fields" << 13;
        // A 1 before the signs could itself be a sign. It is taken as the number here because the
        // line is row 1, and the 14 signs after it make a whole row.
        QTest::newRow("a 1 that is the row's number") << supertoto << false
                                                     << QByteArray("Rad 1 1 X 2 1 X 2 1 X 2 1 X 2 1 X") << "fields" << 14;
        QTest::newRow("a 2 that is the row's number plus one") << supertoto << false
                                                              << QByteArray("Rad 2 1 X 2 1 X 2 1 X 2 1 X 2 1 X") << "fields" << 14;
        QTest::newRow("hyphens") << stryk << false << QByteArray("1-X-2-1-X-2-1-X-2-1-X-2-1") << "fields" << 13;
        QTest::newRow("quoted fields") << stryk << false
                                       << QByteArray("\"1\",\"X\",\"2\",\"1\",\"X\",\"2\",\"1\",\"X\",\"2\",\"1\",\"X\",\"2\",\"1\"")
                                       << "fields" << 13;
        // The line is graded as unnumbered, yet a prefix that is part of the text does not stop
        // the row from being read.
        QTest::newRow("a number prefix in the file") << supertoto << false
                                                    << QByteArray("12: 1,X,2,1,X,2,1,X,2,1,X,2,1,X") << "fields" << 14;
        QTest::newRow("small x") << stryk << false << QByteArray("E,1,x,2,1,X,2,1,X,2,1,X,2,1") << "fields" << 13;
        // With one sign per match the system has one row, so it is graded as a single row and is
        // not counted among the systems.
        QTest::newRow("a system of one row") << stryk << false << QByteArray("M,1,X,2,1,X,2,1,X,2,1,X,2,1") << "fields" << 13;
        QTest::newRow("a system of one row, its count") << stryk << false << QByteArray("M01,1,X,2,1,X,2,1,X,2,1,X,2,1")
                                                        << "fields" << 13;
        QTest::newRow("a system, a match short") << stryk << false << QByteArray("M,1X2,X,2,1,X,2,1,X,2,1,X,2") << "none"
                                                 << 1;
        // Graded at the fixed places after failing as a system. The field 1X shifts the signs to
        // odd characters, so after match 1 they are missed; the extra 1 in "11" shifts them back,
        // and match 10 finds a 1 at character 20. That makes 2 hits.
        QTest::newRow("a system, a field of eleven") << stryk << false << QByteArray("M,1X,X,2,1,X,2,1,X,11,1,X,2,1")
                                                     << "none" << 2;
        // The hits of a system are those of its best row. Match 1 is covered in full and match 13
        // has a 2 where 1 is right, so the best of the three rows has 12.
        QTest::newRow("a system") << stryk << false << QByteArray("M,1X2,X,2,1,X,2,1,X,2,1,X,2,2") << "system" << 12;
        QTest::newRow("a system with its count") << stryk << false << QByteArray("M6,1X2,X2,2,1,X,2,1,X,2,1,X,2,1") << "system" << 13;
        // The number after M must equal the product of the signs per match. Here it is 3 · 2 = 6,
        // so M6 is read as a system and M7 is not.
        QTest::newRow("a system, wrong count") << stryk << false << QByteArray("M7,1X2,X2,2,1,X,2,1,X,2,1,X,2,1") << "none" << 1;
        QTest::newRow("a system, a sign twice") << stryk << false << QByteArray("M,11,X,2,1,X,2,1,X,2,1,X,2,1") << "none" << 1;
        QTest::newRow("too short") << stryk << false << QByteArray("E,1,X,2") << "none" << 3;
        // A blank line keeps its place in the hits with the value NoRow, so the entries after it
        // still belong to the right rows.
        QTest::newRow("empty: no row") << stryk << false << QByteArray() << "blank" << int(Grades::NoRow);
        QTest::newRow("blanks: no row") << stryk << false << QByteArray(" \t ") << "blank" << int(Grades::NoRow);
        // The 13 places Stryk looks at are in order, so the fourteenth sign is treated like other
        // text after the row.
        QTest::newRow("fourteen signs on Stryk") << stryk << false << QByteArray("E,1,X,2,1,X,2,1,X,2,1,X,2,1,X") << "layout" << 13;
        // Its signs happen to stand at the sign places, one match late: the layout reads it so.
        QTest::newRow("fourteen signs without lead on Stryk") << stryk << false << QByteArray("1 X 2 1 X 2 1 X 2 1 X 2 1 X")
                                                              << "layout" << 0;
        QTest::newRow("a stray word") << stryk << false << QByteArray("E, 1, X, 2, 1, X, jo, 1, X, 2, 1, X, 2, 1") << "none" << 0;
        QTest::newRow("a letter at a sign place") << stryk << false << QByteArray("E,1,X,2,1,X,2,1,X,2,1,X,2,Å")
                                                  << "none" << 12;
        // 13 signs, 13 commas and the NUL make 27 bytes; without the length the literal would lose
        // the NUL that this case is about.
        QTest::newRow("NUL at a sign place") << supertoto << false << QByteArray("1,X,2,1,X,2,1,X,2,1,X,2,1,\0", 27)
                                             << "none" << 13;
        // The lead-free layout has 14 places and the last is missing, so the row is named in the
        // notice while its 13 hits stand.
        QTest::newRow("supertoto, thirteen signs") << supertoto << false << QByteArray("1,X,2,1,X,2,1,X,2,1,X,2,1")
                                                   << "none" << 13;
    }

    void reading()
    {
        QFETCH(Game, game);
        QFETCH(bool, numbered);
        QFETCH(QByteArray, line);
        QFETCH(QString, reading);
        QFETCH(int, hits);
        const bool stryk = game == Game::Stryk;
        std::vector<std::string> lines;
        // Stryk gets a header so that the tested line becomes row 1. Supertoto starts at row 1
        // without one.
        if (stryk)
            lines.emplace_back(numbered ? "0: Stryktipset" : "Stryktipset");
        lines.emplace_back(line.constData(), std::size_t(line.size()));
        const Grades grades = gradePoolRows(lines, correctRow(stryk ? AllStryk : AllSupertoto), game, numbered);
        // The hits begin with the first graded row, so index 0 is the tested line in both games.
        QCOMPARE(int(grades.hits.at(0)), hits);
        // The expected list of row numbers: row 1 where the reading applies, otherwise empty.
        // Checking both lists for each case shows that a line is not named under two readings.
        const auto named = [](bool is) { return is ? std::vector<std::int64_t>{1} : std::vector<std::int64_t>{}; };
        QCOMPARE(grades.irregular.first, named(reading == "none"));
        QCOMPARE(grades.byFields.first, named(reading == "fields"));
        QCOMPARE(grades.systems.count, std::int64_t(reading == "system"));
        // Set for a line that starts with M and could not be read as a system; a system that was
        // understood does not set it.
        QCOMPARE(grades.irregular.compactSystem, reading == "none" && line.startsWith('M'));
        // A blank line adds no row and a system adds all its rows. Any other line adds one, even
        // when it could not be read properly.
        QCOMPARE(grades.rows(), std::int64_t(reading == "blank" ? 0 : reading == "system" ? grades.systems.rows : 1));
    }

    // A system line's rows by their hits: the product over the matches of (hit·x + misses), here
    // worked out by hand.
    void systemLines_data()
    {
        // The factors are multiplied over the 13 matches and the power of x is the number of hits,
        // so the coefficient of x^12 is the number of rows with 12 right. A match with no result
        // adds no power of x, just its number of signs.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("correct");
        QTest::addColumn<QList<qint64>>("counts");  // 13 right first, down to 0
        // Match 1 all three signs (one hit, two misses), match 2 X2 (one hit, one miss), the rest right:
        // (x + 2)(x + 1)x^11 = x^13 + 3x^12 + 2x^11.
        QTest::newRow("six rows") << QByteArray("M6,1X2,X2,2,1,X,2,1,X,2,1,X,2,1") << QByteArray(AllStryk)
                                  << QList<qint64>{1, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        // Match 1 "X2" misses twice, match 2 "1X2" hits once in three: 2(x + 2)x^11 = 2x^12 + 4x^11.
        QTest::newRow("a match missed on every row") << QByteArray("m,X2,1X2,2,1,X,2,1,X,2,1,X,2,1") << QByteArray(AllStryk)
                                                     << QList<qint64>{0, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        // Matches without a result score for no row: 3 · 3 rows, (x + 2)·3 for matches 1 and 2 only.
        QTest::newRow("an incomplete correct row") << QByteArray("M9,1X2,1X2,2,1,X,2,1,X,2,1,X,2,1")
                                                   << QByteArray("1------------")
                                                   << QList<qint64>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 6};
        // Every match 1X2: (x + 2)^13 rows, 3^13 of them; 13 right once, 12 right 26 times.
        QTest::newRow("a full cover") << QByteArray("M1594323,1X2,1X2,1X2,1X2,1X2,1X2,1X2,1X2,1X2,1X2,1X2,1X2,1X2")
                                      << QByteArray(AllStryk)
                                      << QList<qint64>{1, 26, 312, 2288, 11440, 41184, 109824, 219648, 329472, 366080,
                                                       292864, 159744, 53248, 8192};
    }

    void systemLines()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, correct);
        QFETCH(QList<qint64>, counts);
        // A plain row stands before the system, so the test also shows that the counts of the two
        // kinds of line are added together.
        const std::vector<std::string> lines{"Stryktipset", "E,1,X,2,1,X,2,1,X,2,1,X,2,1", line.toStdString()};
        const Grades grades = gradePoolRows(lines, correctRow(correct.constData()), Game::Stryk, false);
        // The table lists 13 hits first, while rowCounts() is indexed by hits from 0, so the order
        // is turned around.
        std::vector<std::int64_t> expected(counts.rbegin(), counts.rend());
        // This row has 13 hits against the full correct row, but 1 in the case where only match 1
        // has a result.
        expected[std::size_t(grades.hits[0])] += 1;  // the single row before it
        QCOMPARE(grades.rowCounts(), expected);
        std::int64_t rows = 0;
        for (const qint64 n : counts)
            rows += n;
        QCOMPARE(grades.rows(), rows + 1);
        QCOMPARE(grades.systems.rows, rows);
        // The line is listed once, under the most any of its rows has.
        int most = 13;
        // Finds the highest count that has rows. The loop ends because each case has at least one
        // count above 0. In the case that starts 0, 2, 4 it stops at 12.
        while (counts[13 - most] == 0)
            --most;
        QCOMPARE(int(grades.hits[1]), most);
        // The summary names the line with its rows at the prize levels, where it has any there.
        const SystemLines::AtPrizeLevels& listed = grades.systems.atPrizeLevels;
        // The prize levels are the top OutcomeLevels counts, from 13 downwards. A system whose
        // best row is below them must not be listed, as when only match 1 has a result and the
        // best row has 1 hit.
        if (most <= 13 - OutcomeLevels) {
            QCOMPARE(listed.count, std::int64_t(0));
            QVERIFY(listed.first.empty());
            return;
        }
        QCOMPARE(listed.count, std::int64_t(1));
        // The entry pairs the row number of the line with its counts. The system is at line index
        // 2, which is row 2 in Stryk.
        QCOMPARE(listed.first.at(0).first, std::int64_t(2));
        // The counts in the entry begin with 13 hits, the same order as in the table, so the first
        // part of it can be compared directly.
        QCOMPARE(QList<qint64>(listed.first[0].second.begin(), listed.first[0].second.end()), counts.first(OutcomeLevels));
    }

    // The fast way of reading the sign places against the plain one, place by place, on random
    // lines that end anywhere around a page's end; the bytes after a line are signs, so a byte read
    // past the line would change the score.
    void linesScoreAsByPlaces_data()
    {
        // The text encoding decides what a place is: in UTF-8 a letter such as å is two bytes and
        // one character, in Windows-1252 it is one byte. The same bytes can therefore score
        // differently, and both ways of reading must agree in either case.
        QTest::addColumn<Game>("game");
        QTest::addColumn<QByteArray>("correct");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("stryk") << Game::Stryk << QByteArray(AllStryk) << true;
        QTest::newRow("stryk, some matches open") << Game::Stryk << QByteArray("1-2-X-1-2-X-1") << true;
        QTest::newRow("supertoto") << Game::Supertoto << QByteArray(AllSupertoto) << true;
        QTest::newRow("supertoto, Windows-1252") << Game::Supertoto << QByteArray(AllSupertoto) << false;
    }

    void linesScoreAsByPlaces()
    {
        QFETCH(Game, game);
        QFETCH(QByteArray, correct);
        QFETCH(bool, utf8);
        const PoolScorer scorer(correctRow(correct.constData()), game);
        // Signs and commas are listed twice to make them more likely. The bytes C3 and A5 form å
        // when they come together and are broken UTF-8 when they do not. The array holds a NUL and
        // has no terminator, so its size must be passed along.
        const char alphabet[] = {'1', '1', 'X', 'X', '2', '2', ',', ',', 'x', 'E', ' ', '\0', '\xC3', '\xA5', '9', ':'};
        forLinesAtAPageEnd(std::string_view(alphabet, sizeof alphabet), "1X2", 47, 11, [&](std::string_view text, std::mt19937& random) {
            // The signs start at a random place from 0 to 11, so the scorer is tried with prefixes
            // of different lengths and also with lines that end before the first sign.
            const std::size_t firstSign = random() % 12;
            const PoolScorer::Score fast = scorer.assess(text, firstSign, utf8);
            const PoolScorer::Score plain = scorer.assessByPlaces(text, firstSign, utf8);
            // Both results count: the hits, and whether the line was regular. A difference in the
            // second alone would put a row in or out of the notice.
            if (fast.hits == plain.hits && fast.regular == plain.regular)
                return true;
            QTest::qFail(qPrintable(QStringLiteral("\"%1\" from %2: %3 right, regular %4; place by place %5, %6")
                                 .arg(QString::fromLatin1(text.data(), qsizetype(text.size()))).arg(firstSign)
                                 .arg(fast.hits).arg(fast.regular).arg(plain.hits).arg(plain.regular)), __FILE__, __LINE__);
            return false;
        });
    }

    void irregularRowsNamedByTheFirstFew()
    {
        std::vector<std::string> lines{"Stryktipset"};
        // Odd rows are too short and have spaces, even rows are complete. That makes 6 irregular
        // rows: 1, 3, 5, 7, 9 and 11.
        for (int i = 1; i <= 12; ++i)
            lines.push_back(i % 2 ? "E, 1, X" : "E,1,X,2,1,X,2,1,X,2,1,X,2,1");
        const Grades grades = gradePoolRows(lines, correctRow(AllStryk), Game::Stryk, false);
        QCOMPARE(grades.irregular.count, std::int64_t(6));
        // The count goes on after the list of numbers is full. Row 11 is counted but not named,
        // which the text below expresses with "med flera".
        QCOMPARE(grades.irregular.first, (std::vector<std::int64_t>{1, 3, 5, 7, 9}));
        QCOMPARE(QString::fromStdString(vexlo::irregularRowsWarning(grades.irregular)),
                 QStringLiteral("6 rader kunde inte läsas som enkla rader: rad 1, 3, 5, 7, 9 med flera.\r\n"
                                "De rättades ändå efter tecknens platser i raden, så deras antal rätt kan vara fel."));
        // Irregular or not, the report is the same as before.
        QCOMPARE(hitList(grades, 0), std::string("Noll ratt pa rader: 1,3,5,7,9,11,"));
    }

    void irregularRowsWarning_data()
    {
        // The texts differ by number: one row is in the singular, up to the last sentence, and
        // several rows are joined with commas and "och" before the last. No rows give an empty
        // text.
        QTest::addColumn<QList<qint64>>("rows");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QString>("text");
        const QString graded = QStringLiteral(".\r\nDe rättades ändå efter tecknens platser i raden, så deras antal rätt kan vara fel.");
        const QString gradedOne = QStringLiteral(".\r\nDen rättades ändå efter tecknens platser i raden, så dess antal rätt kan vara fel.");
        QTest::newRow("none") << QList<qint64>{} << false << QString();
        QTest::newRow("one") << QList<qint64>{7} << false
                             << QStringLiteral("1 rad kunde inte läsas som en enkel rad: rad 7") + gradedOne;
        QTest::newRow("three") << QList<qint64>{2, 5, 9} << false
                               << QStringLiteral("3 rader kunde inte läsas som enkla rader: rad 2, 5 och 9") + graded;
        QTest::newRow("a compact system")
            << QList<qint64>{1} << true
            << QStringLiteral("1 rad kunde inte läsas som en enkel rad: rad 1") + gradedOne
                   + QStringLiteral("\r\n\r\nEn rad som börjar med \"M\" ser ut som ett matematiskt system men kunde inte "
                                    "läsas som ett: efter \"M\" (och antalet rader, om det står där) ska det stå ett fält "
                                    "per match med ett till tre av tecknen 1, X och 2, t.ex. M,1,1X,1X2,2,...");
    }

    void irregularRowsWarning()
    {
        QFETCH(QList<qint64>, rows);
        QFETCH(bool, compact);
        QFETCH(QString, text);
        IrregularRows irregular;
        // The line is passed along with the number because its start decides whether the advice
        // about systems is added; "M1728,1" sets it off and "E,1" does not.
        for (const qint64 row : rows)
            irregular.add(row, compact ? "M1728,1" : "E,1");
        // The namespace is written out because the plain name would find the test function of the
        // same name in this class.
        QCOMPARE(QString::fromStdString(vexlo::irregularRowsWarning(irregular)), text);
    }

    void readsAsRow_data()
    {
        // The other games share this check of a first line, each with its own rules for what makes
        // a row.
        QTest::addColumn<Game>("game");
        QTest::addColumn<QByteArray>("firstLine");
        QTest::addColumn<bool>("row");
        QTest::newRow("stryk header") << Game::Stryk << QByteArray("Stryktipset") << false;
        QTest::newRow("stryk row") << Game::Stryk << QByteArray("E,1,X,2,1,X,2,1,X,2,1,X,2,1") << true;
        QTest::newRow("stryk row, semicolons") << Game::Stryk << QByteArray("E;1;X;2;1;X;2;1;X;2;1;X;2;1") << true;
        QTest::newRow("stryk, one word") << Game::Stryk << QByteArray("1X21X21X21X21") << true;
        QTest::newRow("stryk, system") << Game::Stryk << QByteArray("M,1X2,1,X,2,1,X,2,1,X,2,1,X,2") << true;
        QTest::newRow("stryk, blanks") << Game::Stryk << QByteArray(" \t ") << false;
        QTest::newRow("supertoto row") << Game::Supertoto << QByteArray("1,X,2,1,X,2,1,X,2,1,X,2,1,X") << true;
        QTest::newRow("supertoto header") << Game::Supertoto << QByteArray("Supertoto omgång 12") << false;
        // Eight numbers are accepted for Lotto as a system, although a single row, as in the case
        // with the lead A, has seven.
        QTest::newRow("lotto system") << Game::Lotto << QByteArray("3 8 14 19 22 27 33 35") << true;
        QTest::newRow("lotto header") << Game::Lotto << QByteArray("Lotto") << false;
        QTest::newRow("lotto row") << Game::Lotto << QByteArray("A,1,5,9,12,20,30,35") << true;
        // The highest number allowed is 35, as the case before shows, so a single 36 makes the
        // whole line unreadable as a row.
        QTest::newRow("lotto, a number too high") << Game::Lotto << QByteArray("A,1,5,9,12,20,30,36") << false;
        QTest::newRow("maltips row") << Game::Maltips << QByteArray("A,1,5,9,12,20,26,29,30") << true;
        // Maltips needs eight numbers; this line has one too few.
        QTest::newRow("maltips, seven numbers") << Game::Maltips << QByteArray("A,1,5,9,12,20,26,29") << false;
    }

    void readsAsRow()
    {
        QFETCH(Game, game);
        QFETCH(QByteArray, firstLine);
        QFETCH(bool, row);
        const GameRules& rules = rulesOf(game);
        // The view is built from pointer and length, and the line is judged with the row number
        // that line index 0 has in the game.
        QCOMPARE(vexlo::readsAsRow(std::string_view(firstLine.constData(), std::size_t(firstLine.size())), rules,
                                   rules.lineZeroNumber),
                 row);
    }

    void incompleteRowMessage()
    {
        // The line breaks are part of the comparison and are CR LF, and the message is stored as
        // UTF-8.
        QCOMPARE(QString::fromUtf8(IncompleteRowMessage),
                 QStringLiteral("Du MÅSTE kryssa i alla matcher för att kunna rätta!\r\n"
                                "\r\n"
                                "Om du har en ofullständig rad du vill rätta:\r\n"
                                "klicka i 'Rätta ofullständig rad' och försök igen!"));
    }

    void incompleteRowCaption_data()
    {
        QTest::addColumn<int>("match");
        QTest::addColumn<QString>("caption");
        // The caption has two exclamation marks for match 1 and one for the other matches tried,
        // so the first case must be kept apart from the rest.
        QTest::newRow("match 1") << 1 << QStringLiteral("Rättning!!");
        QTest::newRow("match 2") << 2 << QStringLiteral("Rättning!");
        QTest::newRow("match 5") << 5 << QStringLiteral("Rättning!");
        QTest::newRow("match 14") << 14 << QStringLiteral("Rättning!");
    }

    void incompleteRowCaption()
    {
        QFETCH(int, match);
        QFETCH(QString, caption);
        QCOMPARE(QString::fromUtf8(vexlo::incompleteRowCaption(match)), caption);
    }
};

// Runs the tests without creating an application object, since nothing here needs an event loop or
// a window. The moc file has to be included after the class because the class is defined in a
// source file and not in a header.
QTEST_APPLESS_MAIN(TestPoolGrading)
#include "tst_pool_grading.moc"
