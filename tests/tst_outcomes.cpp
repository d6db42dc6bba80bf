#include "grading/Grading.h"
#include "grading/Outcomes.h"
#include "GradingSupport.h"

#include <QtTest>

#include <random>

using namespace vexlo;

Q_DECLARE_METATYPE(vexlo::Game)

namespace {

DrawnRow drawnRow(Game game, std::string_view text)
{
    auto parsed = parseDrawnRow(rulesOf(game), text);
    if (const auto* problem = std::get_if<std::string>(&parsed))
        qFatal("%s", problem->c_str());
    return std::get<DrawnRow>(parsed);
}

// Rows of every layout the games read, some near `correct` so that every level has rows.
std::vector<std::string> mixedLines(Game game, const std::string& correct, unsigned seed)
{
    const GameRules& rules = rulesOf(game);
    const auto matches = static_cast<std::size_t>(rules.matches);
    std::vector<std::string> lines;
    if (rules.header)
        lines.push_back(std::string(rules.headerExample));
    const std::string lead = game == Game::Stryk ? "E," : "";
    const auto layout = [&](const std::string& signs, const std::string& between) {
        std::string line = lead;
        for (std::size_t m = 0; m < signs.size(); ++m)
            line.append(m ? between : "").push_back(signs[m]);
        return line;
    };
    std::mt19937 random(seed);
    const char signs[] = {'1', 'X', '2'};
    for (int i = 0; i < 120; ++i) {
        std::string row = correct;
        for (char& c : row)
            if (c == '-' || random() % 4 == 0)
                c = signs[random() % 3];
        switch (i % 6) {
        case 0: case 1: case 2: lines.push_back(layout(row, ",")); break;
        case 3: lines.push_back(layout(row, ", ")); break;  // read by its fields
        case 4: lines.push_back(row); break;                // one word of signs
        default: {
            std::string line = "Rad ";
            line.append(std::to_string(i)).append(" ").append(layout(row, " ").substr(lead.size()));
            lines.push_back(line);
            break;
        }
        }
    }
    // Systems, lines of no single row, an empty line and a letter beyond ASCII at a sign place.
    std::string system = "M";
    for (std::size_t m = 0; m < matches; ++m) {
        system += ',';
        if (m < 6)
            system += m < 4 ? "1X2" : "X2";
        else
            system += correct[m] == '-' ? '1' : correct[m];
    }
    lines.push_back(system);
    lines.push_back("M,1X2,1,X,2,1X,2,1,X,2,1,X,2,1X2" + std::string(matches == 14 ? ",X" : ""));
    lines.push_back(layout(std::string(correct.size(), '1'), ",").substr(0, lead.size() + 9));
    lines.push_back("");
    std::string stray = layout(std::string(matches, 'X'), ",");
    stray.pop_back();
    stray += "Å";
    lines.push_back(stray);
    lines.push_back(layout(std::string(matches, '2'), ","));
    // No sign at an open match: a miss whatever the outcome. The first open match, then all.
    std::string unsigned1 = correct;
    std::string unsignedAll = correct;
    for (char& c : unsignedAll)
        if (c == '-')
            c = '?';
    std::replace(unsigned1.begin(), unsigned1.end(), '-', '1');
    unsigned1[std::min(correct.find('-'), correct.size() - 1)] = '?';
    for (int copies = 0; copies < 3; ++copies) {
        lines.push_back(layout(unsigned1, ","));
        lines.push_back(layout(unsignedAll, ","));
    }
    return lines;
}

// Grades lines as a file's bytes, the way vexlo-ratta does, counting the outcomes.
Grades gradeAsFile(const std::vector<std::string>& lines, Game game, const DrawnRow& drawn, bool utf8)
{
    RowGrader grader(rulesOf(game), drawn);
    grader.countOutcomes();
    for (const std::string& line : lines)
        grader.undecidedLine(line);
    return grader.finish(utf8);
}

// The rows at the four highest levels when the matches are played so, by grading once more.
LevelRows bruteForce(const std::vector<std::string>& lines, Game game, const std::string& row)
{
    const Grades grades = gradeRows(StringLines(lines), rulesOf(game), drawnRow(game, row));
    const std::vector<std::int64_t> counts = grades.rowCounts();
    LevelRows levels{};
    for (int m = 0; m < OutcomeLevels; ++m)
        levels[static_cast<std::size_t>(m)] = counts[static_cast<std::size_t>(rulesOf(game).maxHits - m)];
    return levels;
}

QString levelText(const LevelRows& rows)
{
    return QStringLiteral("%1 %2 %3 %4").arg(rows[0]).arg(rows[1]).arg(rows[2]).arg(rows[3]);
}

} // namespace

class OutcomeTest : public QObject {
    Q_OBJECT
private slots:
    void countsAsGradingEachOutcome_data()
    {
        QTest::addColumn<Game>("game");
        QTest::addColumn<QString>("correct");
        QTest::newRow("stryk, one open") << Game::Stryk << "1X21X21X2-X21";
        QTest::newRow("stryk, first and last open") << Game::Stryk << "-X21X21X21X2-";
        QTest::newRow("stryk, three open") << Game::Stryk << "1-21X2-X-1X21";
        QTest::newRow("stryk, four open, systems among them") << Game::Stryk << "--2-1X21X21X2";
        QTest::newRow("supertoto, two open") << Game::Supertoto << "1X21X-1X21X21-";
        QTest::newRow("supertoto, four open") << Game::Supertoto << "-X21X21X-1X-1-";
    }
    // Every outcome counts as the file graded once against that outcome's whole row: as the
    // window grades a memo, and as vexlo-ratta reads a file in either encoding.
    void countsAsGradingEachOutcome()
    {
        QFETCH(Game, game);
        QFETCH(QString, correct);
        const std::string row = correct.toStdString();
        const DrawnRow drawn = drawnRow(game, row);
        const std::vector<std::string> lines = mixedLines(game, row, 7);
        const Grades grades = gradeRows(StringLines(lines), rulesOf(game), drawn, false, nullptr, true);
        const OutcomeTable& table = grades.outcomes;
        const auto open = static_cast<std::size_t>(std::count(row.begin(), row.end(), '-'));
        QCOMPARE(table.openMatches.size(), open);
        QCOMPARE(table.outcomes(), static_cast<std::size_t>(std::pow(3, open)));
        const Grades asUtf8 = gradeAsFile(lines, game, drawn, true);
        std::vector<std::string> windows1252 = lines;
        for (std::string& line : windows1252)
            if (const auto at = line.find("Å"); at != std::string::npos)
                line = line.substr(0, at).append(1, '\xC5').append(line.substr(at + 2));
        const Grades asWindows1252 = gradeAsFile(windows1252, game, drawn, false);
        bool anyTop = false;
        for (std::size_t outcome = 0; outcome < table.outcomes(); ++outcome) {
            const std::string whole = outcomeRow(table, rulesOf(game), drawn, outcome);
            const LevelRows expected = bruteForce(lines, game, whole);
            QVERIFY2(table.rows[outcome] == expected,
                     qPrintable(QString::fromStdString(whole) + ": " + levelText(table.rows[outcome]) + " != " + levelText(expected)));
            QCOMPARE(levelText(asUtf8.outcomes.rows[outcome]), levelText(expected));
            QCOMPARE(levelText(asWindows1252.outcomes.rows[outcome]), levelText(bruteForce(windows1252, game, whole)));
            anyTop = anyTop || expected[0] > 0;
        }
        QVERIFY(anyTop);  // the fixture reaches the top level
        // The grades themselves are the grading's as ever.
        const Grades plain = gradeRows(StringLines(lines), rulesOf(game), drawn);
        QCOMPARE(grades.hits, plain.hits);
        QCOMPARE(grades.rowCounts(), plain.rowCounts());
    }

    void numbered()
    {
        // The window's numbered memo moves the signs; the outcomes are the same.
        const std::string row = "1X2-1X21X2-X1";
        const std::vector<std::string> lines = mixedLines(Game::Stryk, row, 11);
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < lines.size(); ++i)
            shown.push_back(std::to_string(i) + ": " + lines[i]);
        const DrawnRow drawn = drawnRow(Game::Stryk, row);
        const Grades plain = gradeRows(StringLines(lines), rulesOf(Game::Stryk), drawn, false, nullptr, true);
        const Grades numbered = gradeRows(StringLines(shown), rulesOf(Game::Stryk), drawn, true, nullptr, true);
        QVERIFY(plain.outcomes.rows == numbered.outcomes.rows);
    }

    void everyMatchPlayed()
    {
        // The one outcome is the correct row, and its rows are the grading's.
        const std::vector<std::string> lines = mixedLines(Game::Stryk, "1X21X21X21X21", 3);
        const DrawnRow drawn = drawnRow(Game::Stryk, "1X21X21X21X21");
        const Grades grades = gradeRows(StringLines(lines), rulesOf(Game::Stryk), drawn, false, nullptr, true);
        QCOMPARE(grades.outcomes.outcomes(), std::size_t{1});
        QVERIFY(!grades.outcomes.anyOpen());
        QCOMPARE(levelText(grades.outcomes.rows[0]), levelText(bruteForce(lines, Game::Stryk, "1X21X21X21X21")));
    }

    void notCountedOnNumberGames_data()
    {
        QTest::addColumn<Game>("game");
        QTest::addColumn<QString>("correct");
        QTest::newRow("lotto") << Game::Lotto << "1,5,12,20,27,30,33";
        QTest::newRow("måltips") << Game::Maltips << "1,4,9,12,17,22,25,30";
    }
    void notCountedOnNumberGames()
    {
        QFETCH(Game, game);
        QFETCH(QString, correct);
        const std::vector<std::string> lines = {"header", "E,1,X,2,1,X,2,1,X,2,1,X,2,1", "1,5,12,20,27,30,33"};
        const Grades grades = gradeRows(StringLines(lines), rulesOf(game), drawnRow(game, correct.toStdString()),
                                        false, nullptr, true);
        QVERIFY(!grades.outcomes.counted());
    }

    // Highest level first, then the next; an outcome without winning rows last; ties in outcome
    // order. With amounts, by winnings.
    void order()
    {
        const std::vector<std::string> lines = {"Stryktipset", "E,1,X,2,1,X,2,1,X,2,1,X,2,1", "E,1,X,2,1,X,2,1,X,2,1,X,2,1",
                                                "E,2,X,2,1,X,2,1,X,2,1,X,2,X", "E,2,X,2,1,X,2,1,X,2,1,X,2,2"};
        const DrawnRow drawn = drawnRow(Game::Stryk, "-X21X21X21X2-");
        const OutcomeTable table =
            gradeRows(StringLines(lines), rulesOf(Game::Stryk), drawn, false, nullptr, true).outcomes;
        const auto named = [&](const std::vector<std::uint32_t>& order) {
            QStringList list;
            for (const std::uint32_t outcome : order)
                list << QString::fromStdString(outcomeSigns(table, outcome));
            return list;
        };
        // 1…1 gives two 13s; 2…X and 2…2 a 13 each and a 12; 2…1 four 12s.
        const QStringList byRows = named(outcomeOrder(table, {}, ListedOutcomes));
        QCOMPARE(byRows.mid(0, 4), (QStringList{"Match 1: 1  Match 13: 1", "Match 1: 2  Match 13: X",
                                                 "Match 1: 2  Match 13: 2", "Match 1: 2  Match 13: 1"}));
        QCOMPARE(byRows.size(), 9);
        QCOMPARE(outcomesWithTopRows(table), 3);
        // X…X and X…2 give one 12 and three 11s, the later of them last.
        const std::size_t last = outcomeOrder(table, {}, ListedOutcomes).back();
        QCOMPARE(levelText(table.rows[last]), QStringLiteral("0 1 3 0"));
        // Amounts turn the order: a 12 paid far above a 13 puts the outcomes with most 12s first.
        const Payouts payouts = {{13, 100}, {12, 1'000'000}};
        const std::vector<std::uint32_t> byWinnings = outcomeOrder(table, payouts, ListedOutcomes);
        for (std::size_t i = 1; i < byWinnings.size(); ++i)
            QVERIFY(outcomeWinnings(table, byWinnings[i - 1], payouts) >= outcomeWinnings(table, byWinnings[i], payouts));
        QCOMPARE(QString::fromStdString(outcomeSigns(table, byWinnings.front())), QStringLiteral("Match 1: 2  Match 13: 1"));
        // A limit keeps the best.
        QCOMPARE(named(outcomeOrder(table, {}, 2)), byRows.mid(0, 2));
    }

    void noWinningRow()
    {
        // Every row misses four played matches: no outcome gives a winning row.
        const std::vector<std::string> lines = {"Stryktipset", "E,2,2,1,1,X,2,1,X,2,1,X,2,1"};
        const DrawnRow drawn = drawnRow(Game::Stryk, "1X2X1X21X21X-");
        const OutcomeTable table =
            gradeRows(StringLines(lines), rulesOf(Game::Stryk), drawn, false, nullptr, true).outcomes;
        QCOMPARE(table.outcomes(), std::size_t{3});
        for (const LevelRows& rows : table.rows)
            QCOMPARE(levelText(rows), QStringLiteral("0 0 0 0"));
        QCOMPARE(outcomesWithTopRows(table), 0);
        QCOMPARE(QString::fromStdString(outcomeTotals(table)),
                 QStringLiteral("1 match återstår (match 13): 3 utfall. 0 av dem ger minst en rad med 13 rätt.\n"));
    }

    void payoutBelowTheLevels()
    {
        OutcomeTable table;
        table.topLevel = 13;
        QVERIFY(!payoutBelowOutcomeLevels(table, {{13, 100}, {10, 5}}));
        QCOMPARE(QString::fromStdString(*payoutBelowOutcomeLevels(table, {{13, 100}, {9, 5}})),
                 QStringLiteral("Utfallen räknar de fyra högsta nivåerna, 13 till 10 rätt; utdelningen för 9 rätt räknas inte med."));
    }
};

QTEST_GUILESS_MAIN(OutcomeTest)
#include "tst_outcomes.moc"
