// "Sammanfattning och vinst…": the counts of the grading that wrote the report, the amounts a
// player types, and the text "Kopiera" gives, which is vexlo-ratta's.
#include "WindowTest.h"

#include "cli/Grader.h"
#include "grading/Payouts.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>
#include <sstream>

using namespace vexlo;

// Makes a Game storable in a QVariant, which is how addColumn<Game> hands the value to
// QFETCH(Game, game). The macro belongs at global scope, hence the qualified name before the
// namespace below.
Q_DECLARE_METATYPE(vexlo::Game)

namespace {

// Compared whole with the text of the menu's actions, so the ellipsis must be the single character
// used here and not three dots.
const QString Summary = QString::fromUtf8("Sammanfattning och vinst…");

// VEXLO_FIXTURES must be a string literal: the slash is joined to it at compile time.
QString fixture(const char* name)
{
    return QStringLiteral(VEXLO_FIXTURES "/") + QString::fromLatin1(name);
}

// Builds the memo's menu anew at each call and leaves it with the caller, so that the action found
// can still be examined or triggered after the search. Null when no action has the text.
QAction* summaryCommand(Memo* report, std::unique_ptr<QMenu>& menu)
{
    menu.reset(report->createContextMenu());
    for (QAction* action : menu->actions())
        if (action->text() == Summary)
            return action;
    return nullptr;
}

// Opens the dialog through the result memo's menu and runs `inside` while it is open.
void withSummary(Memo* report, const std::function<void(QDialog*)>& inside)
{
    std::unique_ptr<QMenu> menu;
    QAction* command = summaryCommand(report, menu);
    // A failed check here leaves only this function: the calling test goes on after withSummary,
    // already marked as failed.
    QVERIFY(command);
    QVERIFY(command->isEnabled());
    bool seen = false;
    // Queued before trigger(), which does not come back until the dialog is closed: the timer
    // fires inside the dialog's own event loop. Were it started after trigger(), nothing would
    // ever look into the dialog or close it.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Ends the whole run. A QVERIFY would only leave the lambda, and trigger() could then wait
        // for ever on a window that nobody closes.
        if (!dialog || dialog->objectName() != QLatin1String("SummaryDialog"))
            qFatal("no summary dialog");
        seen = true;
        // A check that fails in `inside` returns from `inside` alone, so the click on closeButton
        // below still comes and the event loop ends.
        inside(dialog);
        dialog->findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
    });
    command->trigger();
    // Still false if trigger() came back without running an event loop, that is, without any
    // dialog: `inside` and all its checks would then have been skipped unnoticed.
    QVERIFY(seen);
}

// How many rows each list of a report names: counted from the report's text.
std::map<int, qint64> listedRows(const QString& report)
{
    // The place in the list is the number of right: "Noll" is 0 and "Fjorton" 14. The words are
    // spelled as the report spells them, without å, ä and ö.
    static const QStringList labels{"Noll", "Ett", "Tva", "Tre", "Fyra", "Fem", "Sex", "Sju", "Atta",
                                    "Nio", "Tio", "Elva", "Tolv", "Tretton", "Fjorton"};
    std::map<int, qint64> counts;
    for (const QString& line : report.split(QLatin1Char('\n'))) {
        // Despite its name, the position of the blank before "ratt", so that everything to the
        // left of it is the level's word.
        const qsizetype colon = line.indexOf(QStringLiteral(" ratt pa rader: "));
        if (colon < 0)
            continue;
        const int hits = int(labels.indexOf(line.left(colon)));
        // The marker is 16 characters long, and what follows has one comma for each row: "Tre ratt
        // pa rader: 4,9," gives counts[3] = 2. A level without rows gets an entry of 0. Assigned
        // and not added, since adding would count the repeated lines twice.
        counts[hits] = line.mid(colon + 16).count(QLatin1Char(','));  // the closing block repeats, alike
    }
    return counts;
}

// Runs the command-line grader within the test, with an empty standard input, and returns only
// what it writes to standard output. Messages on the error stream and the result of the run are
// dropped, so a refused command shows as a text that differs from the expected one.
QByteArray ratta(const std::vector<std::string>& args)
{
    std::istringstream in;
    std::ostringstream out, err;
    runGrader(args, in, out, err);
    return QByteArray::fromStdString(out.str());
}

// Opens a fixture on the game's tab and grades it against `row`, where "-" leaves a match open.
const GameTab& graded(WindowUnderTest& w, Game game, const char* file, const QString& row)
{
    const GameTab& tab = w->tab(game);
    // The path has to be waiting before the click on `open`, which takes its file from this list.
    w.fake->files.push_back(fixture(file));
    QTest::mouseClick(tab.open, Qt::LeftButton);
    w.chooseRow(row);
    // Set from the row both ways: ticked when some match is open, cleared when all have a sign. It
    // must be in place before the click on `grade`.
    tab.incomplete->setChecked(row.contains(QLatin1Char('-')));
    QTest::mouseClick(tab.grade, Qt::LeftButton);
    return tab;
}

// The outcomes table as vexlo-ratta --utfall writes its lines: the whole row, then the levels.
QByteArray outcomeLines(QTableWidget* table)
{
    QByteArray lines;
    // Column 0 holds the row, columns 1 to 4 the counts under their levels' headings, and column 5
    // the amount, which is left out when empty. Taking the headings from the table means that a
    // wrong heading fails the comparison as surely as a wrong count.
    for (int line = 0; line < table->rowCount(); ++line) {
        lines += table->item(line, 0)->text().toUtf8();
        for (int level = 1; level <= 4; ++level)
            lines += "  " + table->horizontalHeaderItem(level)->text().toUtf8() + ": " + table->item(line, level)->text().toUtf8();
        if (!table->item(line, 5)->text().isEmpty())
            lines += "  Vinst: " + table->item(line, 5)->text().toUtf8() + " kr";
        lines += '\n';
    }
    return lines;
}

// What vexlo-ratta --utfall lists, without its first line.
QByteArray outcomesOfRatta(const std::vector<std::string>& args)
{
    const QByteArray out = ratta(args);
    return out.mid(out.indexOf('\n') + 1);
}

} // namespace

// Drives the real window by its widgets, found by object name, and takes many of its expected
// texts from the command-line grader run on the same file, so that the two cannot drift apart. Qt
// Test runs each private slot as a test; one ending in _data fills the table for the test it is
// named after. The tests that open a window make their own, so the clipboard is what they share,
// and those that copy clear it first.
class SummaryTest : public QObject {
    Q_OBJECT
private slots:
    void countsOfEveryGame_data();
    void countsOfEveryGame();
    void copiedTextIsVexloRattas();
    void typedRightAfterAClick();
    void rowsBesideTheFilesLines();
    void systemLinesAtPrizeLevels();
    void lottoSystemWithExtraNumbers();
    void greyedUntilGraded();
    void staleAfterEdits();
    void lottoExtraNumbersSplitSix();
    void amounts_data();
    void amounts();
    void outcomesOfTheOpenMatches();
    void outcomesOnlyWhileMatchesAreOpen();
    void outcomesCanceledAndStale();
    void manyOpenMatchesShowTheBest();
    void stakeFromTheHeader();
    void eurojackpotLevelsByName();
};

// `correct` has two forms: one sign per match for the games with matches (13 for Stryk, 14 for
// Supertoto, 8 for Topptips) and a comma-separated list for the games with numbers. The numbers
// stand in the order the dialog's label gives them, because the label is later compared with this
// same text.
void SummaryTest::countsOfEveryGame_data()
{
    QTest::addColumn<Game>("game");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("correct");
    QTest::newRow("stryk") << Game::Stryk << fixture("cli_stryk.txt") << "1X21X21X21X21";
    QTest::newRow("supertoto") << Game::Supertoto << fixture("pool_supertoto.txt") << "1X21X21X21X21X";
    QTest::newRow("lotto") << Game::Lotto << fixture("numbers_lotto.txt") << "1,5,12,20,27,30,33";
    QTest::newRow("maltips") << Game::Maltips << fixture("numbers_maltips.txt") << "1,2,3,4,5,6,7,8";
    QTest::newRow("topptips") << Game::Topptips << fixture("topptips_europa.txt") << "1X21X21X";
}

// The table's counts are those the report lists, level by level, and its rows add up.
void SummaryTest::countsOfEveryGame()
{
    QFETCH(Game, game);
    QFETCH(QString, file);
    QFETCH(QString, correct);
    WindowUnderTest w;
    const GameTab& tab = w->tab(game);
    w.clickTab(w->PageControl1->indexOf(tab.sheet));
    w.fake->files.push_back(file);
    QTest::mouseClick(tab.open, Qt::LeftButton);
    // A game without matches is one where numbers are drawn: its correct row is set by ticking
    // boxes instead of choosing signs.
    if (tab.game->matches > 0)
        w.chooseRow(correct);
    else
        for (const QString& number : correct.split(QLatin1Char(',')))
            w->numberBox(number.toInt())->setChecked(true);
    QTest::mouseClick(tab.grade, Qt::LeftButton);
    // Read before the dialog opens, so that the expected counts come from the memo's text and not
    // from anything the dialog does.
    const std::map<int, qint64> listed = listedRows(w.memoText(tab.report));

    withSummary(tab.report, [&](QDialog* dialog) {
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("summaryTable"));
        QCOMPARE(table->rowCount(), tab.game->maxHits + 1);
        qint64 rows = 0;
        for (int line = 0; line < table->rowCount(); ++line) {
            const int hits = table->item(line, 0)->text().toInt();
            QCOMPARE(hits, tab.game->maxHits - line);
            // at() throws if the report has no line for the level, so the report must name the
            // levels without rows too. Reading with [] would quietly turn a missing line into 0.
            QCOMPARE(table->item(line, 1)->text().toLongLong(), listed.at(hits));
            rows += listed.at(hits);
        }
        // Plain digits with nothing after them. That holds for files with few rows and no systems;
        // a larger total is written in groups and systems add a bracket, as
        // rowsBesideTheFilesLines shows.
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("totalRows"))->text(), QStringLiteral("Rader: %1").arg(rows));
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("fileLabel"))->text().contains(QFileInfo(file).fileName()));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("drawnLabel"))->text(),
                 QStringLiteral("Rättad mot: ") + (tab.game->matches > 0 ? correct : QString(correct).replace(",", ", ")));
    });
    // The path as the system writes it (on Windows with backslashes).
    QCOMPARE(tab.count->toolTip(), QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
}

// Amounts typed in the table, a refused one among them, and "Kopiera": exactly what
// vexlo-ratta --utdelning prints for the same file and amounts.
void SummaryTest::copiedTextIsVexloRattas()
{
    WindowUnderTest w;
    const GameTab& tab = w->tab(Game::Stryk);
    w.fake->files.push_back(fixture("cli_stryk.txt"));
    QTest::mouseClick(tab.open, Qt::LeftButton);
    w.chooseRow(QStringLiteral("1X21X21X21X21"));
    QTest::mouseClick(tab.grade, Qt::LeftButton);

    // Otherwise a text copied by an earlier test could pass for this one's.
    QApplication::clipboard()->clear();
    withSummary(tab.report, [&](QDialog* dialog) {
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("summaryTable"));
        // Column 2 takes the amount for one row and column 3 shows the level's sum. The line is 13
        // less the number of right, and setting the text has the dialog recount as typing does.
        table->item(0, 2)->setText(QStringLiteral("1 250 000"));   // 13 right
        table->item(7, 2)->setText(QStringLiteral("333 333,33"));  // 6 right
        table->item(10, 2)->setText(QStringLiteral("0,50"));       // 3 right
        auto* total = dialog->findChild<QLabel*>(QStringLiteral("totalWinnings"));
        auto* problem = dialog->findChild<QLabel*>(QStringLiteral("amountProblem"));
        auto* copy = dialog->findChild<QPushButton*>(QStringLiteral("copyButton"));
        // An amount that cannot be read: marked and told under the table, no total and no copy.
        table->item(2, 2)->setText(QStringLiteral("12 50"));       // 11 right
        QVERIFY(table->item(2, 2)->toolTip().contains(QStringLiteral("är inget belopp")));
        QVERIFY(problem->isVisible());
        QCOMPARE(problem->text(), table->item(2, 2)->toolTip());
        QVERIFY(problem->text().startsWith(QStringLiteral("Beloppet \"12 50\" för 11 rätt är inget belopp.")));
        QCOMPARE(total->text(), QStringLiteral("Vinst: –"));
        QVERIFY(!copy->isEnabled());
        // An emptied cell means that the level has no amount. It is not a refused one, although
        // parseAmount itself refuses an empty text.
        table->item(2, 2)->setText(QString());
        QVERIFY(!problem->isVisible());
        QVERIFY(copy->isEnabled());
        // Two rows have 13 right: 2 × 1 250 000.
        QCOMPARE(table->item(0, 3)->text(), QStringLiteral("2 500 000,00"));
        // 2 × 1 250 000,00 + 4 × 333 333,33 + 4 × 0,50 = 2 500 000,00 + 1 333 333,32 + 2,00. The
        // odd öre show that the sum is exact and not rounded to whole kronor.
        QCOMPARE(total->text(), QStringLiteral("Vinst: 3 833 335,32 kr"));
        copy->click();
    });
    // The same amounts, written in other ways than in the table: a decimal point for 6 right, and
    // for 3 right a decimal comma inside a list that is itself separated by commas. Both must come
    // out as the same sums.
    const QByteArray expected = ratta({"--utdelning", "13=1 250 000,6=333333.33,3=0,50", "stryk", "1X21X21X21X21",
                                       fixture("cli_stryk.txt").toStdString()});
    QCOMPARE(QApplication::clipboard()->text().toUtf8(), expected);

    // The amounts stay with the tab.
    withSummary(tab.report, [&](QDialog* dialog) {
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("summaryTable"));
        // While the dialog is open a cell keeps the text as typed; opened again, it shows the
        // stored amount in full, with two decimals.
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("1 250 000,00"));
        // The refused "12 50" was emptied before closing, and nothing of it is kept.
        QCOMPARE(table->item(2, 2)->text(), QString());
    });
}

// A click on the amount cell already chosen, then typing at an ordinary pace: no key is lost.
void SummaryTest::typedRightAfterAClick()
{
    WindowUnderTest w;
    const GameTab& tab = graded(w, Game::Stryk, "cli_stryk.txt", QStringLiteral("1X21X21X21X21"));
    withSummary(tab.report, [&](QDialog* dialog) {
        // The keys below go to the dialog's focus widget, so the window must be active before the
        // first click moves the focus.
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("summaryTable"));
        const QPoint cell = table->visualItemRect(table->item(0, 2)).center();
        // The second amount is typed over the first, so this also shows that typing replaces the
        // old amount instead of adding to it.
        for (const QString& typed : {QStringLiteral("47 500"), QStringLiteral("12 000 000")}) {
            // The first click chooses the cell. Where a view starts editing on a click on a chosen
            // cell, Qt first waits to see whether a double-click follows, and the keys come during
            // that wait.
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell);
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell);  // the cell already chosen
            for (const QChar c : typed) {
                // The key goes where the dialog's focus is, as the player's key does.
                QTest::keyClick(dialog->focusWidget(), c.toLatin1());
                // Runs the event loop between the keys, so that a delayed start of editing gets
                // its chance to fall in the middle of the amount, which is the case under test.
                QTest::qWait(150);
            }
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
            // Lets anything still waiting on the double-click time happen before the text is
            // compared, and keeps the next round's clicks apart from this round's.
            QTest::qWait(QApplication::doubleClickInterval());
            QCOMPARE(table->item(0, 2)->text(), typed);
        }
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("totalWinnings"))->text(),
                 QStringLiteral("Vinst: 24 000 000,00 kr"));  // two rows with 13 right
    });
}

// Where systems stand for more rows than the file has lines, "Rader" says so.
void SummaryTest::rowsBesideTheFilesLines()
{
    WindowUnderTest w;
    const GameTab& tab = w->tab(Game::Stryk);
    TemporaryFiles files;
    // The E line is one row. The M line has nine matches with all three signs and four with one:
    // 3^9 = 19 683 rows, so 19 684 together from two lines.
    w.fake->files.push_back(files.write(QStringLiteral("rader.txt"), "Stryktipset\nE,1,X,2,1,X,2,1,X,2,1,X,2,1\n"
                                                                        "M,1X2,1X2,1X2,1X2,1X2,1X2,1X2,1X2,1X2,1,X,2,1\n"));
    w.fake->answers.push_back(false);
    QTest::mouseClick(tab.open, Qt::LeftButton);
    w.chooseRow(QStringLiteral("1X21X21X21X21"));
    QTest::mouseClick(tab.grade, Qt::LeftButton);
    withSummary(tab.report, [&](QDialog* dialog) {
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("totalRows"))->text(),
                 QStringLiteral("Rader: 19 684 (2 rader i filen, varav 1 system)"));
    });
}

// The system lines with rows at the four highest levels are listed with those rows; a double-click
// on one closes the summary and shows its line among the rows.
void SummaryTest::systemLinesAtPrizeLevels()
{
    WindowUnderTest w;
    const GameTab& tab = w->tab(Game::Stryk);
    TemporaryFiles files;
    // Four lines, each for its own case: a single row with 13 right, which is no system and is not
    // listed; a large system that holds the right row; one of 2^13 = 8 192 rows with every sign
    // wrong, which reaches none of the levels; and a small one of two rows.
    w.fake->files.push_back(files.write(QStringLiteral("rader.txt"), "Stryktipset\nE,1,X,2,1,X,2,1,X,2,1,X,2,1\n"
                                                                        "M,1X2,1X2,1X2,1X2,1X2,1X2,1X2,1X2,1X2,1,X,2,1\n"
                                                                        "M,X2,12,1X,X2,12,1X,X2,12,1X,X2,12,1X,X2\n"
                                                                        "M,1X,X,2,1,X,2,1,X,2,1,X,2,1\n"));
    w.fake->answers.push_back(false);
    QTest::mouseClick(tab.open, Qt::LeftButton);
    w.chooseRow(QStringLiteral("1X21X21X21X21"));
    QTest::mouseClick(tab.grade, Qt::LeftButton);
    withSummary(tab.report, [&](QDialog* dialog) {
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("systemsHeading"))->text(),
                 QStringLiteral("System med rader på vinstnivåerna: 2. Dubbelklicka för att visa raden."));
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("systemsTable"));
        QVERIFY(table);
        // Each line is written out as heading=value, so one comparison covers the headings, the
        // counts, the order of the lines and which systems are left out.
        QStringList shown;
        for (int line = 0; line < table->rowCount(); ++line) {
            QStringList cells;
            for (int column = 0; column < table->columnCount(); ++column)
                cells << table->horizontalHeaderItem(column)->text() + QLatin1Char('=') + table->item(line, column)->text();
            shown << cells.join(QLatin1Char(' '));
        }
        // Row 2: 9 matches of three signs, the rest right; row 3 has no right sign at all.
        QCOMPARE(shown, (QStringList{QString::fromUtf8("Rad=2 13 rätt=1 12 rätt=18 11 rätt=144 10 rätt=672"),
                                     QString::fromUtf8("Rad=4 13 rätt=1 12 rätt=1 11 rätt=0 10 rätt=0")}));
        table->scrollToItem(table->item(1, 1));
        const QPoint at = table->visualItemRect(table->item(1, 1)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
        // The double-click closes the dialog by itself, before withSummary comes to its own click
        // on closeButton.
        QVERIFY(!dialog->isVisible());
    });
    // Looked at once the dialog is gone: the whole line is selected, as it stands in the file.
    QCOMPARE(tab.rows->selectedText(), std::string("M,1X,X,2,1,X,2,1,X,2,1,X,2,1"));
}

// Goes through the menu directly, since withSummary demands an enabled command. On every tab of a
// new window the command is there, first in the menu and with its shortcut, but greyed, for there
// is no grading yet to sum up.
void SummaryTest::greyedUntilGraded()
{
    WindowUnderTest w;
    for (const GameTab& tab : w->tabs()) {
        std::unique_ptr<QMenu> menu;
        QAction* command = summaryCommand(tab.report, menu);
        QVERIFY(command);
        QVERIFY(!command->isEnabled());
        QCOMPARE(command->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        QCOMPARE(menu->actions().indexOf(command), 0);
    }
}

// After another file is opened, or the rows are edited, the dialog says its counts are the last grading's.
void SummaryTest::staleAfterEdits()
{
    WindowUnderTest w;
    const GameTab& tab = w->tab(Game::Stryk);
    // Taken in turn by the two clicks on `open`: the first file is graded, the second is only
    // opened.
    w.fake->files = {fixture("pool_stryk.txt"), fixture("cli_stryk.txt")};
    QTest::mouseClick(tab.open, Qt::LeftButton);
    w.chooseRow(QStringLiteral("1X21X21X21X21"));
    QTest::mouseClick(tab.grade, Qt::LeftButton);
    // While the counts are current the notice does not exist at all, so the search gives null; it
    // is not merely hidden.
    withSummary(tab.report, [](QDialog* dialog) { QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("staleNotice"))); });
    QTest::mouseClick(tab.open, Qt::LeftButton);
    withSummary(tab.report, [](QDialog* dialog) {
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("staleNotice")));
        // Still the rows of the first file, the one that was graded, although the second is now
        // open.
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("totalRows"))->text(), QStringLiteral("Rader: 4"));
    });
    // Grading what is open now makes the counts current again, and the notice goes.
    QTest::mouseClick(tab.grade, Qt::LeftButton);
    withSummary(tab.report, [](QDialog* dialog) { QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("staleNotice"))); });
    tab.rows->setFocus();
    // One letter typed among the rows is enough: any file opened or key typed after the grading
    // sets the notice apart from the counts, which stay.
    QTest::keyClick(tab.rows, Qt::Key_A);
    withSummary(tab.report, [](QDialog* dialog) { QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("staleNotice"))); });
}

// Four tilläggsnummer split 6 right into "6 + 1" and "6", as vexlo-ratta --tillaggsnummer does.
void SummaryTest::lottoExtraNumbersSplitSix()
{
    WindowUnderTest w;
    const GameTab& tab = w->tab(Game::Lotto);
    w.clickTab(w->PageControl1->indexOf(tab.sheet));
    w.fake->files.push_back(fixture("lotto_extra.txt"));
    QTest::mouseClick(tab.open, Qt::LeftButton);
    for (const int number : {1, 5, 12, 20, 27, 30, 33})
        w->numberBox(number)->setChecked(true);
    QTest::mouseClick(tab.grade, Qt::LeftButton);

    QApplication::clipboard()->clear();
    withSummary(tab.report, [&](QDialog* dialog) {
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("summaryTable"));
        // From 7 right down to 0, with 6 right still a single line.
        QCOMPARE(table->rowCount(), 8);
        auto* extra = dialog->findChild<QLineEdit*>(QStringLiteral("extraNumbers"));
        QVERIFY(extra);
        // One number that cannot be used stops the split altogether: the other three are not used
        // on their own, and the table keeps its eight lines.
        extra->setText(QStringLiteral("4,9,17,33"));  // 33 is drawn: no split, marked
        QCOMPARE(table->rowCount(), 8);
        QVERIFY(extra->toolTip().contains(QStringLiteral("33")));
        extra->setText(QStringLiteral("4, 9, 17, 28"));
        QCOMPARE(table->rowCount(), 9);
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("6 + 1"));
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("2"));  // rows 1 and 4
        QCOMPARE(table->item(2, 0)->text(), QStringLiteral("6"));
        QCOMPARE(table->item(2, 1)->text(), QStringLiteral("1"));  // row 2
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("extraRows"))->text(), QStringLiteral("6 + 1 rätt: rad 1 och 4."));
        // Separated by blanks, as players type them, too.
        extra->setText(QStringLiteral("4 9 17 28"));
        QCOMPARE(table->rowCount(), 9);
        // Entered only now, when the two kinds of 6 right have a line each to take an amount.
        table->item(1, 2)->setText(QStringLiteral("50 000"));
        table->item(2, 2)->setText(QStringLiteral("5000"));
        // 2 × 50 000 for "6 + 1" and 1 × 5 000 for the plain 6.
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("totalWinnings"))->text(), QStringLiteral("Vinst: 105 000,00 kr"));
        dialog->findChild<QPushButton*>(QStringLiteral("copyButton"))->click();
    });
    // On the command line the level is written "6+1", without the blanks it has in the table and
    // in the printed summary.
    const QByteArray expected = ratta({"--tillaggsnummer", "4,9,17,28", "--utdelning", "6+1=50000,6=5000", "lotto",
                                       "1,5,12,20,27,30,33", fixture("lotto_extra.txt").toStdString()});
    // Checked apart from the comparison below, since two empty texts would be equal as well.
    QVERIFY(expected.contains("6 + 1 rätt: 2 × 50 000,00 kr = 100 000,00 kr\n"));
    QCOMPARE(QApplication::clipboard()->text().toUtf8(), expected);
}

// A system's rows with a tilläggsnummer: named once, with how many of its rows hold one; in the
// dialog as in vexlo-ratta's JSON.
void SummaryTest::lottoSystemWithExtraNumbers()
{
    WindowUnderTest w;
    const GameTab& tab = w->tab(Game::Lotto);
    w.clickTab(w->PageControl1->indexOf(tab.sheet));
    TemporaryFiles files;
    // Row 2 is a system of 8 holding all seven drawn: seven rows of six drawn and 35.
    const QString path = files.write(QStringLiteral("rader.txt"), "Lotto\nA,1,5,12,20,27,30,4\n35 1 5 12 20 27 30 33\n");
    w.fake->files.push_back(path);
    QTest::mouseClick(tab.open, Qt::LeftButton);
    for (const int number : {1, 5, 12, 20, 27, 30, 33})
        w->numberBox(number)->setChecked(true);
    QTest::mouseClick(tab.grade, Qt::LeftButton);
    withSummary(tab.report, [&](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("extraNumbers"))->setText(QStringLiteral("4,35,17,28"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("extraRows"))->text(),
                 QStringLiteral("6 + 1 rätt: rad 1 och 2 (7 rader)."));
        // 1 + 8 rows, from two lines.
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("totalRows"))->text(),
                 QStringLiteral("Rader: 9 (2 rader i filen, varav 1 system)"));
    });
    const QByteArray json = ratta({"--json", "--tillaggsnummer", "4,35,17,28", "lotto", "1,5,12,20,27,30,33", path.toStdString()});
    // 1 + 7 = 8 rows have 6 right and a tilläggsnummer. The list then gives each line of the file
    // once, with its share of the 8.
    QVERIFY2(json.contains("\"med_tillaggsnummer\":8,\"rader_med_tillaggsnummer\":[{\"rad\":1,\"antal\":1},{\"rad\":2,\"antal\":7}]"),
             json.constData());
}

// Amounts are compared in öre, a hundred to the krona. -1 can stand for "refused" because no
// negative amount is accepted.
void SummaryTest::amounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("ore");  // -1: refused
    QTest::newRow("whole") << "1250000" << qint64(125000000);
    QTest::newRow("thousands") << "1 250 000" << qint64(125000000);
    QTest::newRow("decimal comma") << "3400,50" << qint64(340050);
    QTest::newRow("thousands, decimal comma") << "3 400,50" << qint64(340050);
    QTest::newRow("decimal point") << "3400.50" << qint64(340050);
    QTest::newRow("one decimal") << "12,5" << qint64(1250);
    QTest::newRow("no-break space") << QString::fromUtf8("3\u00A0400") << qint64(340000);
    QTest::newRow("blanks around") << " 210 " << qint64(21000);
    // The limit itself is accepted: 10 000 000 000 kr is 1 000 000 000 000 öre. One öre more is
    // refused, in "too large" below.
    QTest::newRow("the largest") << "10 000 000 000" << qint64(1000000000000);
    // After the first group each group must have three digits. Without that rule "12 50", perhaps
    // meant as 12,50, would be read as 1 250 kr.
    QTest::newRow("groups of two") << "12 50" << qint64(-1);
    QTest::newRow("a group of four") << "1 2500" << qint64(-1);
    QTest::newRow("two blanks") << "1  250" << qint64(-1);
    QTest::newRow("three decimals") << "3,505" << qint64(-1);
    QTest::newRow("negative") << "-5" << qint64(-1);
    // As players write amounts.
    QTest::newRow("kronor after") << "1 234 567 kr" << qint64(123456700);
    QTest::newRow("kr, no blank") << "12kr" << qint64(1200);
    QTest::newRow("colon and dash") << "8 945:-" << qint64(894500);
    QTest::newRow("comma and dash") << "100,-" << qint64(10000);
    // A dot is read by what follows it: here groups of three digits, so it separates thousands,
    // while in "3400.50" above two digits follow and it is the decimal sign.
    QTest::newRow("dots between groups") << "1.234.567" << qint64(123456700);
    QTest::newRow("a dot between groups, decimal comma") << "1.234,50" << qint64(123450);
    QTest::newRow("thin space") << QString::fromUtf8("47\u2009500") << qint64(4750000);
    QTest::newRow("narrow no-break space") << QString::fromUtf8("12\u202F000\u202F000") << qint64(1200000000);
    QTest::newRow("dots in groups of two") << "1.23.456" << qint64(-1);
    QTest::newRow("a letter") << "12 kronor" << qint64(-1);
    QTest::newRow("kr alone") << "kr" << qint64(-1);
    QTest::newRow("too large") << "10 000 000 000,01" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
}

void SummaryTest::amounts()
{
    QFETCH(QString, text);
    QFETCH(qint64, ore);
    // Needs a name of its own: the string_view below only points into these bytes, so they must
    // live until parseAmount has returned.
    const QByteArray utf8 = text.toUtf8();
    const auto amount = parseAmount(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    // parseAmount gives either the amount in öre or the message to show. The message quotes the
    // text without the blanks around it, so that an empty one reads "".
    if (ore < 0) {
        QVERIFY(std::holds_alternative<std::string>(amount));
        QVERIFY(std::get<std::string>(amount).starts_with("Beloppet \"" + text.trimmed().toStdString() + "\""));
    } else {
        QVERIFY(std::holds_alternative<std::int64_t>(amount));
        QCOMPARE(qint64(std::get<std::int64_t>(amount)), ore);
    }
}


// With matches open, the dialog lists every outcome of them as vexlo-ratta --utfall does, in its
// order, by the rows and then by the amounts typed.
void SummaryTest::outcomesOfTheOpenMatches()
{
    WindowUnderTest w;
    // Matches 4 and 13 are open, which makes 3 × 3 = 9 outcomes.
    const GameTab& tab = graded(w, Game::Stryk, "cli_stryk.txt", QStringLiteral("1X2-1X21X21X-"));
    const std::string file = fixture("cli_stryk.txt").toStdString();
    withSummary(tab.report, [&](QDialog* dialog) {
        auto* outcomes = dialog->findChild<QTableWidget*>(QStringLiteral("outcomesTable"));
        QVERIFY(outcomes);
        // The outcomes are counted while the dialog is already open, and the table stays hidden
        // until they are there. QTRY_VERIFY keeps the event loop running meanwhile; a plain
        // QVERIFY would look too early.
        QTRY_VERIFY(outcomes->isVisible());
        QVERIFY(!dialog->findChild<QProgressBar*>(QStringLiteral("outcomesProgress"))->isVisible());
        // The label is the first line that --utfall prints; the other lines are compared with the
        // table further down.
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("outcomeTotals"))->text(),
                 QString::fromUtf8(ratta({"--utfall", "stryk", "1X2-1X21X21X-", file})).section(QLatin1Char('\n'), 0, 0));
        QCOMPARE(outcomes->item(0, 0)->toolTip().left(8), QStringLiteral("Match 4:"));
        // During the round no level wins yet: the counts are so far, and there is no total.
        auto* levelTable = dialog->findChild<QTableWidget*>(QStringLiteral("summaryTable"));
        QCOMPARE(levelTable->horizontalHeaderItem(0)->text(), QStringLiteral("Rätt hittills"));
        levelTable->item(2, 2)->setText(QStringLiteral("63"));
        QCOMPARE(levelTable->item(2, 3)->text(), QString());
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("totalWinnings"))->text().startsWith(
            QStringLiteral("Matcher återstår: vinsten räknas när alla matcher har ett tecken.")));
        // Taken away again before copying: amounts count in the outcomes too, and the runs of
        // vexlo-ratta compared with below are given none.
        levelTable->item(2, 2)->setText(QString());
        // "Kopiera": the counts so far, then the outcomes as vexlo-ratta --utfall lists them.
        QApplication::clipboard()->clear();
        dialog->findChild<QPushButton*>(QStringLiteral("copyButton"))->click();
        const QByteArray counts = ratta({"--summering", "--ofullstandig", "stryk", "1X2-1X21X21X-", file});
        QCOMPARE(QApplication::clipboard()->text().toUtf8(), counts + ratta({"--utfall", "stryk", "1X2-1X21X21X-", file}));
        QCOMPARE(outcomeLines(outcomes), outcomesOfRatta({"--utfall", "stryk", "1X2-1X21X21X-", file}));
        // Tab goes from the levels to the outcomes, then to the buttons.
        auto* levels = dialog->findChild<QTableWidget*>(QStringLiteral("summaryTable"));
        levels->setFocus();
        QTest::keyClick(levels, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), outcomes);
        QTest::keyClick(outcomes, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog->findChild<QPushButton*>(QStringLiteral("copyButton")));
        // A 12 paid above a 13 turns the order.
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("summaryTable"));
        // With 13 right at 10 kr and 12 right at 1 000 kr, an outcome with more 12s can be worth
        // more than one with a 13. The table must sort itself again and fill column 5, all in the
        // open dialog.
        table->item(0, 2)->setText(QStringLiteral("10"));
        table->item(1, 2)->setText(QStringLiteral("1000"));
        QCOMPARE(outcomeLines(outcomes),
                 outcomesOfRatta({"--utfall", "--utdelning", "13=10,12=1000", "stryk", "1X2-1X21X21X-", file}));
    });
    // Counted once per grading: opened again, the dialog has them at once.
    withSummary(tab.report, [&](QDialog* dialog) {
        // A plain check, with no waiting, since the outcomes must be there from the start.
        // isVisibleTo asks whether the table itself is shown within the dialog, whatever the state
        // of the dialog.
        QVERIFY(dialog->findChild<QTableWidget*>(QStringLiteral("outcomesTable"))->isVisibleTo(dialog));
    });
}

void SummaryTest::outcomesOnlyWhileMatchesAreOpen()
{
    WindowUnderTest w;
    const GameTab& tab = graded(w, Game::Stryk, "cli_stryk.txt", QStringLiteral("1X21X21X21X21"));
    // With a sign for every match there is nothing to foresee, so heading and table are not made
    // at all.
    withSummary(tab.report, [](QDialog* dialog) {
        QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("outcomesHeading")));
        QVERIFY(!dialog->findChild<QTableWidget*>(QStringLiteral("outcomesTable")));
    });
}

void SummaryTest::outcomesCanceledAndStale()
{
    WindowUnderTest w;
    // Supertoto has 14 matches, and the last two are open here.
    const GameTab& tab = graded(w, Game::Supertoto, "pool_supertoto.txt", QStringLiteral("1X21X21X21X2--"));
    // Canceled before it counts anything: it says so, and counts when opened again.
    withSummary(tab.report, [](QDialog* dialog) {
        // withSummary runs this as soon as the dialog's event loop starts, so the click comes
        // before the counting has got anywhere.
        dialog->findChild<QPushButton*>(QStringLiteral("cancelOutcomes"))->click();
        auto* totals = dialog->findChild<QLabel*>(QStringLiteral("outcomeTotals"));
        QTRY_VERIFY(totals->text().startsWith(QStringLiteral("Räkningen avbröts.")));
        // After a cancel the table exists but is hidden; when the rows have changed, in the last
        // step below, it does not exist.
        QVERIFY(!dialog->findChild<QTableWidget*>(QStringLiteral("outcomesTable"))->isVisible());
    });
    withSummary(tab.report, [](QDialog* dialog) {
        auto* outcomes = dialog->findChild<QTableWidget*>(QStringLiteral("outcomesTable"));
        // A canceled count leaves no result behind, so opening the dialog again starts a new one,
        // which now runs to its end: 3 × 3 outcomes.
        QTRY_VERIFY(outcomes->isVisible());
        QCOMPARE(outcomes->rowCount(), 9);
    });
    // Once counted, they stay the last grading's like the counts above them; rows changed before
    // they were counted cannot be counted as graded.
    tab.rows->setFocus();
    QTest::keyClick(tab.rows, Qt::Key_A);
    withSummary(tab.report, [](QDialog* dialog) {
        // Read at once, without waiting: these are the outcomes already counted, not a new count
        // of the edited rows.
        QCOMPARE(dialog->findChild<QTableWidget*>(QStringLiteral("outcomesTable"))->rowCount(), 9);
    });
    // A new grading drops the outcomes counted for the old one. The key typed next changes the
    // rows before the dialog has been opened, so there is neither a stored result nor the graded
    // rows to count from.
    QTest::mouseClick(tab.grade, Qt::LeftButton);
    QTest::keyClick(tab.rows, Qt::Key_A);
    withSummary(tab.report, [](QDialog* dialog) {
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("outcomesNote"))->text().startsWith(QStringLiteral("Raderna har ändrats")));
        QVERIFY(!dialog->findChild<QTableWidget*>(QStringLiteral("outcomesTable")));
    });
}

// Beyond 8 open matches the dialog shows the best 1,000 outcomes and says so.
void SummaryTest::manyOpenMatchesShowTheBest()
{
    WindowUnderTest w;
    // Nine open matches, one above the limit, give 3^9 = 19 683 outcomes.
    const GameTab& tab = graded(w, Game::Stryk, "cli_stryk.txt", QStringLiteral("1X2---------1"));
    const std::string file = fixture("cli_stryk.txt").toStdString();
    withSummary(tab.report, [&](QDialog* dialog) {
        auto* outcomes = dialog->findChild<QTableWidget*>(QStringLiteral("outcomesTable"));
        QTRY_VERIFY(outcomes->isVisible());
        QCOMPARE(outcomes->rowCount(), 1000);
        // The full number is told although only 1 000 are shown, so the totals cover outcomes that
        // the table leaves out.
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("outcomeTotals"))->text().endsWith(
            QStringLiteral(": 19 683 utfall. 1 av dem ger minst en rad med 13 rätt. Här visas de 1 000 bästa.")));
        const QByteArray all = outcomesOfRatta({"--utfall", "stryk", "1X2---------1", file});
        // join puts a line break between the lines only, while outcomeLines ends each line with
        // one; hence the last '\n'.
        QCOMPARE(outcomeLines(outcomes), all.split('\n').mid(0, 1000).join('\n') + '\n');  // vexlo-ratta's first 1,000
    });
}

// Topptipset: the round and the stake from the file's header; only 8 right takes an amount, won
// five times over at 5 kr a row; "Kopiera" gives what vexlo-ratta prints.
void SummaryTest::stakeFromTheHeader()
{
    WindowUnderTest w;
    const GameTab& tab = w->tab(Game::Topptips);
    w.clickTab(w->PageControl1->indexOf(tab.sheet));
    // All eight matches have a sign, so the row is graded as complete and the amounts below give a
    // total.
    graded(w, Game::Topptips, "topptips.txt", QStringLiteral("1X21X21X"));
    QApplication::clipboard()->clear();
    withSummary(tab.report, [&](QDialog* dialog) {
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("roundLabel"))->text(), QStringLiteral("Topptipset Stryk, omgång 4711"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("stakeLabel"))->text(), QStringLiteral("Insats 5 kr per rad"));
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("summaryTable"));
        QCOMPARE(table->rowCount(), 9);
        for (int line = 1; line < table->rowCount(); ++line)
            QVERIFY2(!(table->item(line, 2)->flags() & Qt::ItemIsEditable), qPrintable(table->item(line, 0)->text()));
        QVERIFY(table->item(0, 2)->flags() & Qt::ItemIsEditable);
        table->item(0, 2)->setText(QStringLiteral("42 000"));
        // One row with 8 right at 5 kr: 1 × 5 × 42 000. The amount typed is thus for each krona
        // staked.
        QCOMPARE(table->item(0, 3)->text(), QStringLiteral("210 000,00"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("totalWinnings"))->text(), QStringLiteral("Vinst: 210 000,00 kr"));
        dialog->findChild<QPushButton*>(QStringLiteral("copyButton"))->click();
    });
    // The command is not told the stake: it has to find the 5 kr in the same file's header to
    // reach the same sum.
    QCOMPARE(QApplication::clipboard()->text().toUtf8(),
             ratta({"--utdelning", "8=42000", "topptips", "1X21X21X", fixture("topptips.txt").toStdString()}));
}

// Eurojackpot's levels by their names, best first, and the rows that win nothing last, without an
// amount; the copied summary is vexlo-ratta's.
void SummaryTest::eurojackpotLevelsByName()
{
    WindowUnderTest w;
    const GameTab& tab = w->tab(Game::Eurojackpot);
    w.clickTab(w->PageControl1->indexOf(tab.sheet));
    // The five numbers and the two euro numbers have separate sets of boxes: 5 and 9 are ticked
    // among the euro numbers alone.
    NumberEntry* entry = w->entryOf(Game::Eurojackpot);
    for (int number : {3, 8, 14, 19, 22})
        entry->numberBox(number)->setChecked(true);
    for (int number : {5, 9})
        entry->euroBox(number)->setChecked(true);
    w.fake->files.push_back(fixture("numbers_eurojackpot.txt"));
    QTest::mouseClick(tab.open, Qt::LeftButton);
    QTest::mouseClick(tab.grade, Qt::LeftButton);
    QApplication::clipboard()->clear();
    withSummary(tab.report, [&](QDialog* dialog) {
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("summaryTable"));
        // Twelve winning levels and one line for all the rows that win nothing.
        QCOMPARE(table->rowCount(), 13);
        QStringList levels;
        for (int line = 0; line < table->rowCount(); ++line)
            levels << table->item(line, 0)->text();
        // The order is that of the prize levels and does not follow the number of hits: "2+2"
        // comes before "3+1", and "1+2" before "2+1".
        QCOMPARE(levels, (QStringList{"5+2", "5+1", "5+0", "4+2", "4+1", "4+0", "3+2", "2+2", "3+1", "3+0", "1+2", "2+1",
                                      "Ingen vinst"}));
        QVERIFY(!(table->item(12, 2)->flags() & Qt::ItemIsEditable));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("drawnLabel"))->text(),
                 QStringLiteral("Rättad mot: 3, 8, 14, 19, 22 + 5, 9"));
        table->item(0, 2)->setText(QStringLiteral("120 000 000"));
        table->item(11, 2)->setText(QStringLiteral("90"));
        dialog->findChild<QPushButton*>(QStringLiteral("copyButton"))->click();
    });
    QCOMPARE(QApplication::clipboard()->text().toUtf8(),
             ratta({"--utdelning", "5+2=120000000,2+1=90", "eurojackpot", "3,8,14,19,22+5,9",
                    fixture("numbers_eurojackpot.txt").toStdString()}));
}

QTEST_MAIN(SummaryTest)
#include "tst_summary.moc"
