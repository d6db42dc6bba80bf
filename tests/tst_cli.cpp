// vexlo-ratta run as the user runs it, its report held against the window's for the same rows.
#include "WindowTest.h"

#include "cli/Grader.h"
#include "grading/Grading.h"
#include "grading/Payouts.h"
#include "entry/TickedNumbers.h"

#include <QCheckBox>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <new>
#include <sstream>
#include <stdexcept>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using namespace vexlo;

namespace {

// The exit code starts at -1, which no run of the program is expected to give. A helper that
// returns early, because the program did not start, hung or crashed, leaves it there and puts the
// reason in err, so a test comparing the exit code or standard error fails with that reason at
// hand.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the built program from a shell that first redirects its standard input (e.g. "<&-").
// Windows has no such shell: there a file ("< 'path'", "< /dev/null") becomes the program's
// standard input through QProcess, which is what a redirection there does; the other
// redirections have no Windows form (see windowsRedirection).
Run rattaRedirected(const QString& redirect, const QStringList& args)
{
    // The process object is local, so both output streams are read into the Run before the
    // function returns. Nothing is written to the program here; its standard input comes from the
    // redirection alone.
    QProcess process;
#ifdef Q_OS_WIN
    // Two shapes of redirect are understood on Windows. The first is the null device. The other is
    // a path in single quotes: for "< 'a.txt'", nine characters long, the three leading ones and
    // the closing quote are cut, so mid(3, 5) leaves a.txt.
    if (redirect == QStringLiteral("< /dev/null"))
        process.setStandardInputFile(QProcess::nullDevice());
    else
        process.setStandardInputFile(redirect.mid(3, redirect.size() - 4));
    // The redirection is already set on the process object. It has to be set before the start,
    // since a running process keeps the standard input it was started with.
    process.start(QStringLiteral(VEXLO_RATTA), args);
#else
    // With "sh -c", the first word after the script becomes $0 and the rest become "$@", so
    // arguments reach the program unchanged, blanks included. The redirect is pasted in as shell
    // text, which is why callers put paths in single quotes themselves. Because of exec the
    // program takes the shell's place, so the exit status and a later kill concern the program and
    // not a shell around it.
    process.start(QStringLiteral("/bin/sh"),
                  QStringList{QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\" ") + redirect,
                              QStringLiteral(VEXLO_RATTA)} + args);
#endif
    Run run;
    // A file that blocks the program shows here as a time-out, not as a test that never ends.
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit) {
        // After the 20 seconds the program may still be running. It is killed and then waited for,
        // so that the QProcess is not destroyed while its child is alive. The exit code stays at
        // -1.
        process.kill();
        process.waitForFinished();
        run.err = "did not end by itself";
        return run;
    }
    // Reached after a normal exit only, so the code is the program's own. Both streams are
    // complete by now, as the process has ended.
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Runs the built program; input, when given, is its standard input.
Run ratta(const QStringList& args, const QByteArray& input = {})
{
    // Unlike rattaRedirected, this starts the program directly and feeds it through a pipe. Tests
    // that need a closed, write-only or device standard input use the other function.
    QProcess process;
    process.start(QStringLiteral(VEXLO_RATTA), args);
    Run run;
    // Without this check a missing or unbuilt program would look like one that gave no output. The
    // message names the path it was started by.
    if (!process.waitForStarted()) {
        run.err = "could not start " VEXLO_RATTA;
        return run;
    }
    // QProcess buffers the bytes and sends them while waiting for the program to finish, so large
    // inputs such as the 20 million bytes of one test need no loop here. Closing the write channel
    // gives the program its end of input; without it, a run that reads "-" would wait until the
    // time-out.
    process.write(input);
    process.closeWriteChannel();
    // Two minutes, against 20 seconds in rattaRedirected: the input here may be several megabytes.
    // A crash counts as a failure too, even if output was written before it.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        run.err = "did not end normally";
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// VEXLO_FIXTURES comes from the build and is joined as a literal, so the path does not depend on
// the folder the test is started in. The names passed in are plain ASCII.
QString fixture(const char* name)
{
    return QStringLiteral(VEXLO_FIXTURES "/") + QString::fromLatin1(name);
}

// The bytes are read without text mode, so line breaks and encodings stay as they are in the file.
// A file that cannot be opened gives an empty array, just as an empty file does.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Turns a message as the window shows it into what the command line writes: line breaks CR LF
// become LF, and one LF ends the message. Tests use it to hold both programs to the same wording.
QByteArray terminal(const char* windowText)
{
    return QByteArray(windowText).replace("\r\n", "\n") + '\n';
}

// Taken from the grader at run time, so a changed usage text needs no change here; the help test
// checks its first line literally.
QByteArray usage()
{
    return QByteArray::fromStdString(graderUsage());
}

// vexlo-ratta's entry function run in this process.
Run grade(const std::vector<std::string>& args, const QByteArray& input = {})
{
    // The streams in memory stand for the program's three standard streams. The result has the
    // same form as ratta gives, so a test can use either; this one starts no process and is
    // quicker for the many runs some tests make.
    std::istringstream in(input.toStdString());
    std::ostringstream out;
    std::ostringstream err;
    Run run;
    run.exitCode = runGrader(args, in, out, err);
    run.out = QByteArray::fromStdString(out.str());
    run.err = QByteArray::fromStdString(err.str());
    return run;
}

// Converts to UTF-8, which suits names that are text. A name with bytes that are not UTF-8 must go
// through the overload taking std::string, since QString could not carry them. A braced list of
// plain literals fits both overloads, which is why callers spell out QStringList.
Run grade(const QStringList& args, const QByteArray& input = {})
{
    std::vector<std::string> arguments;
    for (const QString& arg : args)
        arguments.push_back(arg.toStdString());
    return grade(arguments, input);
}

// Rows 1 to 4 of pool_stryk.txt have 13, 5, 4 and 12 right against 1X21X21X21X21.
const QByteArray PoolStrykSummary = "13 rätt: 1\n12 rätt: 1\n11 rätt: 0\n10 rätt: 0\n9 rätt: 0\n8 rätt: 0\n"
                                    "7 rätt: 0\n6 rätt: 0\n5 rätt: 1\n4 rätt: 1\n3 rätt: 0\n2 rätt: 0\n"
                                    "1 rätt: 0\n0 rätt: 0\nRader: 4\n";
// Worked out against 1X21X21X21X21. The counts add up to the last line: 2 + 4 + 3 + 1 + 4 + 1 = 15
// rows.
const QByteArray CliStrykSummary = "13 rätt: 2\n12 rätt: 0\n11 rätt: 0\n10 rätt: 0\n9 rätt: 0\n8 rätt: 0\n"
                                   "7 rätt: 0\n6 rätt: 4\n5 rätt: 3\n4 rätt: 1\n3 rätt: 4\n2 rätt: 1\n"
                                   "1 rätt: 0\n0 rätt: 0\nRader: 15\n";
// The two summaries above added level by level: 13 right is 1 + 2 = 3, 5 right is 1 + 3 = 4, 4
// right is 1 + 1 = 2, and the rows 4 + 15 = 19. Change one of the files and both its own summary
// and this one must follow.
const QByteArray BothStrykSummary = "13 rätt: 3\n12 rätt: 1\n11 rätt: 0\n10 rätt: 0\n9 rätt: 0\n8 rätt: 0\n"
                                    "7 rätt: 0\n6 rätt: 4\n5 rätt: 4\n4 rätt: 2\n3 rätt: 4\n2 rätt: 1\n"
                                    "1 rätt: 0\n0 rätt: 0\nRader: 19\n";

// numbers_eurojackpot.txt against 3,8,14,19,22+5,9, worked out by hand: rows 1 and 7 have 5+2
// (row 7 is a system of six rows: the five drawn numbers once, 23 in place of each of them five
// times, 4+2), row 2 5+1, row 4 5+0, row 3 4+2, row 8 2+1, row 5 nothing; line 6 is blank, and
// row 9 no row (51 is no number), graded 4+2 by the four drawn numbers before its "+" and the two
// after it.
const QByteArray EurojackpotSummary = "5+2 rätt: 2\n5+1 rätt: 1\n5+0 rätt: 1\n4+2 rätt: 7\n4+1 rätt: 0\n4+0 rätt: 0\n"
                                      "3+2 rätt: 0\n2+2 rätt: 0\n3+1 rätt: 0\n3+0 rätt: 0\n1+2 rätt: 0\n2+1 rätt: 1\n"
                                      "Ingen vinst: 1\nRader: 13\n";
// Two messages with a blank line between them: first the row taken as a system, then the row that
// could not be read. The unread row is still graded and counted, so it is one of the 13 rows in
// the summary above.
const QByteArray EurojackpotNotice = "Rad 7 har fler nummer än en rad och rättades som ett system av 6 enkelrader.\n\n"
                                     "1 rad kunde inte läsas som en enkel rad: rad 9.\n"
                                     "Den rättades ändå efter numren efter varje kommatecken, så dess antal rätt kan vara fel.\n";

// The row numbers of one hit list in a text report: its first line with the label.
std::vector<std::int64_t> listedRows(const QByteArray& report, int hits)
{
    // The label is asked of the report's own code, so this finds the list whatever the words for a
    // count are. For 0 hits it is "Noll ratt pa rader: ".
    const QByteArray label = QByteArray::fromStdString(hitLabel(hits));
    for (const QByteArray& line : report.split('\n')) {
        if (!line.startsWith(label))
            continue;
        // The report ends its lists with a comma, so "1,5," splits into "1", "5" and an empty
        // piece, which is skipped, giving {1, 5}. A list without rows gives an empty vector.
        std::vector<std::int64_t> rows;
        for (const QByteArray& entry : line.mid(label.size()).split(','))
            if (!entry.isEmpty())
                rows.push_back(entry.toLongLong());
        // Returning at the first match matters: the winning levels are listed again further down
        // in the report under the same label, and reading on would give their rows twice.
        return rows;
    }
    // A report without the label gives the same answer as one whose list is empty.
    return {};
}

} // namespace

// The program's arguments, output, warnings and exit codes are held against the window, against
// texts worked out by hand, or against another form of the same output. Qt Test runs the private
// slots as tests; a slot ending in _data fills the table for the slot of the same name before it
// runs, one run per row. Most tests start the built program through ratta, the larger tables call
// the entry function through grade, and newFormsAsAProcess ties the two together.
class CliTest : public QObject {
    Q_OBJECT
private slots:
    void reportIsTheWindowsReport_data();
    void reportIsTheWindowsReport();
    void refusals_data();
    void refusals();
    void standardInputIsReadAsAFile_data();
    void standardInputIsReadAsAFile();
    void summary_data();
    void summary();
    void wrongArguments_data();
    void wrongArguments();
    void noArgumentsGiveTheUsage();
    void extraNumbers_data();
    void extraNumbers();
    void help_data();
    void help();
    void rowStartingWithDashIsNoOption();
    void encodingsGradeAlike();
    void filesFromOtherTools_data();
    void filesFromOtherTools();
    void linesLongerThanAPiece_data();
    void linesLongerThanAPiece();
    void manyFiles_data();
    void manyFiles();
    void payouts_data();
    void payouts();
    void wrongPayouts_data();
    void wrongPayouts();
    void winningsPastSixtyFourBits();
    void jsonMatchesTheTextReport_data();
    void jsonMatchesTheTextReport();
    void jsonForAnyFileName();
    void eurojackpotJson();
    void outcomesAreEachOutcomeGraded_data();
    void outcomesAreEachOutcomeGraded();
    void outcomesInJson();
    void newFormsAsAProcess_data();
    void newFormsAsAProcess();
    void onlyReadableInputIsRead_data();
    void onlyReadableInputIsRead();
    void failuresAreExplained_data();
    void failuresAreExplained();

private:
    // A member and not a local, because onlyReadableInputIsRead_data creates the FIFO and the
    // folder in it and the test opens them afterwards. It is removed with the test object.
    QTemporaryDir dir_;
};

// The rows vary the game, the case of the letters, the order of the numbers, the encoding and the
// missing parts of a file. The last two columns describe how the window is used.
void CliTest::reportIsTheWindowsReport_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("correct");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("incomplete");      // --ofullstandig, the window's box ticked
    QTest::addColumn<bool>("windowNumbers");   // the pool tab's question answered Yes

    QTest::newRow("stryk") << "stryk" << "1X21X21X21X21" << fixture("cli_stryk.txt") << false << false;
    // The command line gets no counterpart to the window's question, so the report must come out
    // the same whichever way it is answered. The small x in the correct row must be taken as X
    // too.
    QTest::newRow("stryk, numbered in the window") << "stryk" << "1x21x21x21x21" << fixture("cli_stryk.txt")
                                                   << false << true;
    // Matches 4 and 11 have no result, which is accepted because --ofullstandig is given. Without
    // it such a row is refused, as the refusals test shows.
    QTest::newRow("stryk incomplete") << "stryk" << "1X2-1X21X2-21" << fixture("cli_stryk.txt") << true << false;
    QTest::newRow("supertoto") << "supertoto" << "1X21X21X21X21X" << fixture("pool_supertoto.txt") << false << false;
    // The game is written in capitals here and with one capital in the next rows: its name is
    // taken in any case.
    QTest::newRow("lotto") << "LOTTO" << "1,5,12,20,27,30,33" << fixture("numbers_lotto.txt") << false << false;
    // The drawn numbers are given in falling order. The order they are typed in must not matter,
    // since the window has only ticked boxes and no order.
    QTest::newRow("maltips") << "Maltips" << "8,7,6,5,4,3,2,1" << fixture("numbers_maltips.txt") << false << false;
    QTest::newRow("maltips, numbers 10 and up") << "maltips" << "10,20,30,3,5,7,9,11"
                                                << fixture("numbers_maltips.txt") << false << false;
    // Which encoding a file has is known only at its end; letters before the signs move them.
    QTest::newRow("stryk, Windows-1252 letters before the signs")
        << "stryk" << "1X21X21X21X21" << fixture("pool_stryk_cp1252.txt") << false << false;
    // The same letters take more bytes in UTF-8 than in Windows-1252. The signs must still be
    // counted from the same places.
    QTest::newRow("stryk, the same letters in UTF-8")
        << "stryk" << "1X21X21X21X21" << fixture("pool_stryk_utf8.txt") << false << true;
    QTest::newRow("supertoto, byte-order mark on a Windows-1252 file")
        << "supertoto" << "1X21X21X21X21X" << fixture("pool_supertoto_bom_cp1252.txt") << false << false;
    // The pair of files differs in what follows the mark: the row above has Windows-1252 bytes
    // after it, this one UTF-8.
    QTest::newRow("supertoto, byte-order mark on a UTF-8 file")
        << "supertoto" << "1X21X21X21X21X" << fixture("pool_supertoto_bom_utf8.txt") << false << true;
    // Files as other tools write them: the window's messages are vexlo-ratta's warnings.
    QTest::newRow("stryk, no header") << "stryk" << "1X21X21X21X21" << fixture("tool_stryk_no_header.txt") << false << true;
    // The compact system brings a warning on standard error, so this row also checks that the
    // window shows that text in its message boxes.
    QTest::newRow("stryk, compact system") << "stryk" << "1X21X21X21X21" << fixture("tool_stryk_compact.txt") << false << false;
    QTest::newRow("lotto, no header") << "lotto" << "1,5,12,20,27,30,33" << fixture("tool_lotto_no_header.txt") << false << false;
    QTest::newRow("maltips, no header") << "maltips" << "1,5,9,12,20,26,29,30" << fixture("tool_maltips_no_header.txt") << false << false;
}

void CliTest::reportIsTheWindowsReport()
{
    QFETCH(QString, game);
    QFETCH(QString, correct);
    QFETCH(QString, file);
    QFETCH(bool, incomplete);
    QFETCH(bool, windowNumbers);

    QStringList args;
    if (incomplete)
        args << QStringLiteral("--ofullstandig");
    args << game << correct << file;
    // The command line goes first with the spelling of the table. The window is then driven by
    // clicks to the same point, and the two results are compared at the end.
    const Run cli = ratta(args);

    // The game is looked up by its name in small letters, because the table spells it in other
    // ways on purpose.
    const QString name = game.toLower();
    WindowUnderTest w;
    const GameTab& tab = w->tab(gameNamed(name.toStdString())->game);
    w.clickTab(w->PageControl1->indexOf(tab.sheet));
    // The file and the answer are queued before the button is clicked, since opening is when the
    // window asks for them.
    w.fake->files.push_back(file);
    w.fake->answers.push_back(windowNumbers);
    QTest::mouseClick(tab.open, Qt::LeftButton);
    // The incomplete box exists on the pool tabs only, so its presence tells the two kinds of game
    // apart. A pool game has its correct row chosen sign by sign from the text in capitals; a
    // number game has one box ticked for each drawn number.
    if (tab.incomplete) {
        tab.incomplete->setChecked(incomplete);
        w.chooseRow(correct.toUpper());
    } else {
        for (const QString& number : correct.split(QLatin1Char(',')))
            w->numberBox(number.toInt())->setChecked(true);
    }
    QTest::mouseClick(tab.grade, Qt::LeftButton);
    // Read after the grading click, as the memo is filled by it.
    const QString report = w.memoText(tab.report);

    QCOMPARE(cli.exitCode, ExitDone);
    // Without this, two empty reports would count as equal.
    QVERIFY(report.count(QLatin1Char('\n')) >= 15);  // the window did grade
    QCOMPARE(QString::fromUtf8(cli.out), report);
    // The window's messages after opening and grading are what vexlo-ratta writes to standard error.
    QByteArray boxes;
    // The boxes are joined in the order they were shown, each with CR LF turned into LF and a
    // final LF, which is the form the command line writes. A warning that one side gives and the
    // other does not, or gives in another order, fails the comparison after it.
    for (const FakeServices::Box& box : w.fake->boxes)
        boxes += box.text.toUtf8().replace("\r\n", "\n") + '\n';
    QCOMPARE(cli.err, boxes);
    // For lotto the reminder must be there and come last; for the other games the text must not
    // end with it. The comparison before it would not notice if both sides lost the reminder.
    QCOMPARE(boxes.endsWith(terminal(LottoReminder)), name == QLatin1String("lotto"));
}

// These arguments are well formed but describe a row that cannot be graded. That gives the
// window's own message and ExitRefused, unlike the cases of wrongArguments_data, which give a
// message about the argument and ExitWrongArguments.
void CliTest::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("message");  // the whole of standard error

    const QString stryk = fixture("pool_stryk.txt");
    const QString lotto = fixture("numbers_lotto.txt");
    const QString maltips = fixture("numbers_maltips.txt");
    // The command line has its own text for an incomplete row, while the texts for too many and
    // too few numbers below are spelled out in full.
    const QByteArray incomplete = terminal(IncompleteRowCommandLineMessage);
    const QByteArray tooMany = terminal("Du har klickat i för många nummer!Försök igen!");
    const QByteArray tooFew = terminal("Du har klickat i för några nummer!Försök igen!");

    // The first and the last match are tried, here and in the next row, so that a check that
    // misses either end of the row is found.
    QTest::newRow("stryk, match 1 without result") << QStringList{"stryk", "-X21X21X21X21", stryk} << incomplete;
    QTest::newRow("stryk, match 13 without result") << QStringList{"stryk", "1X21X21X21X2-", stryk} << incomplete;
    QTest::newRow("supertoto, match 14 without result")
        << QStringList{"supertoto", "1X21X21X21X21-", fixture("pool_supertoto.txt")} << incomplete;
    // One number more and one fewer than the seven of lotto; the rows for maltips do the same
    // around eight.
    QTest::newRow("lotto, eight numbers") << QStringList{"lotto", "1,2,3,4,5,6,7,8", lotto} << tooMany;
    QTest::newRow("lotto, six numbers") << QStringList{"lotto", "1,2,3,4,5,6", lotto} << tooFew;
    QTest::newRow("maltips, seven numbers") << QStringList{"maltips", "1,2,3,4,5,6,7", maltips} << tooFew;
    QTest::newRow("maltips, nine numbers") << QStringList{"maltips", "1,2,3,4,5,6,7,8,9", maltips} << tooMany;
    // Refused before the file is looked at, as the window refuses with rows already open.
    QTest::newRow("refusal wins over a missing file")
        << QStringList{"lotto", "1,2,3", QStringLiteral("/nonexistent/rader.txt")} << tooFew;
}

// The comparison covers the whole of standard error, so neither a usage hint nor a warning about
// the file may be added to the refusal, and nothing may reach standard output.
void CliTest::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);
    const Run run = ratta(args);
    QCOMPARE(run.err, message);
    QCOMPARE(run.exitCode, ExitRefused);
    QCOMPARE(run.out, QByteArray());
}

// The files are chosen for what could go wrong when bytes come through a pipe: CR LF and lone CR
// breaks, a byte-order mark, letters that are not ASCII, and no bytes at all.
void CliTest::standardInputIsReadAsAFile_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("correct");
    QTest::addColumn<QString>("file");

    QTest::newRow("stryk, Windows-1252 and CR LF") << "stryk" << "1X21X21X21X21" << fixture("cli_stryk.txt");
    QTest::newRow("maltips, Windows-1252 header") << "maltips" << "1,2,3,4,5,6,7,8" << fixture("numbers_maltips.txt");
    QTest::newRow("lotto, UTF-8 with BOM") << "lotto" << "1,5,12,20,27,30,33" << fixture("rows_utf8_bom.txt");
    // An empty file is still graded: the report must come out with its empty lists, and the check
    // for output in the test applies to this row too.
    QTest::newRow("supertoto, nothing at all") << "supertoto" << "1X21X21X21X21X" << fixture("rows_empty.txt");
    QTest::newRow("supertoto, lone CR breaks") << "supertoto" << "1X21X21X21X21X" << fixture("rows_cr.txt");
    QTest::newRow("stryk, Windows-1252 letters before the signs")
        << "stryk" << "1X21X21X21X21" << fixture("pool_stryk_cp1252.txt");
}

void CliTest::standardInputIsReadAsAFile()
{
    QFETCH(QString, game);
    QFETCH(QString, correct);
    QFETCH(QString, file);
    const QByteArray bytes = fileBytes(file);
    // The same bytes reach the program in three ways: by a path, through a pipe and by a
    // redirected file. The last two both use "-", but one is a pipe without a known size and the
    // other a regular file.
    const Run fromFile = ratta({game, correct, file});
    const Run fromInput = ratta({game, correct, QStringLiteral("-")}, bytes);
    const Run redirected = rattaRedirected(QStringLiteral("< '%1'").arg(file), {game, correct, QStringLiteral("-")});
    QCOMPARE(fromFile.exitCode, ExitDone);
    QCOMPARE(fromInput.exitCode, ExitDone);
    QCOMPARE(redirected.exitCode, ExitDone);
    // Keeps the comparisons below from passing on three empty outputs.
    QVERIFY(!fromFile.out.isEmpty());
    QCOMPARE(fromInput.out, fromFile.out);
    QCOMPARE(fromInput.err, fromFile.err);
    QCOMPARE(redirected.out, fromFile.out);
    QCOMPARE(redirected.err, fromFile.err);
}

// The two files hold the same text in different encodings. A letter such as å is one byte in
// Windows-1252 and two in UTF-8, so counting bytes would move the signs behind it in one of the
// files.
void CliTest::encodingsGradeAlike()
{
    const Run windows1252 = ratta({"stryk", "1X21X21X21X21", fixture("pool_stryk_cp1252.txt")});
    const Run utf8 = ratta({"stryk", "1X21X21X21X21", fixture("pool_stryk_utf8.txt")});
    QCOMPARE(windows1252.exitCode, ExitDone);
    // An empty first list means that no row has 0 right. Equal reports alone could also come from
    // both files being misread in the same way.
    QVERIFY(windows1252.out.startsWith("Noll ratt pa rader: \n"));
    QCOMPARE(utf8.out, windows1252.out);
}

// The warnings are written out in full, so their wording, their order and the blank lines between
// them are all fixed here.
void CliTest::filesFromOtherTools_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("warnings");  // all of standard error

    const QByteArray gradedOne = "Den rättades ändå efter tecknens platser i raden, så dess antal rätt kan vara fel.\n";
    const auto header = [](const char* example) {
        Q_UNUSED(example);
        // Row numbers count from the line after the header. When the first line is itself a played
        // row it gets number 0, and the rows after it keep the numbers they would have had below a
        // header.
        return QByteArray("Filen har ingen rubrikrad: dess första rad är en spelad rad och rättades som rad 0.\n");
    };
    const QString stryk = QStringLiteral("1X21X21X21X21");
    // Neither this layout nor semicolons between the fields is anything to warn about: standard
    // error must be empty.
    QTest::newRow("operator's format") << QStringList{"stryk", stryk, fixture("tool_stryk_operator.txt")} << QByteArray();
    QTest::newRow("semicolons") << QStringList{"stryk", stryk, fixture("tool_stryk_semicolons.txt")} << QByteArray();
    QTest::newRow("stryk, no header, LF, no final break")
        << QStringList{"stryk", stryk, fixture("tool_stryk_no_header.txt")} << header("Stryktipset");
    // The warning about the file comes first and the reminder last.
    QTest::newRow("lotto, no header")
        << QStringList{"lotto", "1,5,12,20,27,30,33", fixture("tool_lotto_no_header.txt")}
        << header("Lotto") + terminal(LottoReminder);
    QTest::newRow("maltips, no header")
        << QStringList{"maltips", "1,5,9,12,20,26,29,30", fixture("tool_maltips_no_header.txt")} << header("Måltips");
    // With a blank after each comma the signs no longer stand at the expected places, so the rows
    // are read by their fields. They are then graded in full, and the message only tells which
    // rows it was.
    QTest::newRow("spaces after commas")
        << QStringList{"stryk", stryk, fixture("tool_stryk_spaces.txt")}
        << QByteArray("3 rader lästes efter sina fält: rad 1, 2, 3.\n");
    // The row starts with "M" but lacks the fields of a system, so it is graded by the places of
    // its signs. Two messages follow: that the row was not understood, and how a system should be
    // written.
    QTest::newRow("compact system among single rows")
        << QStringList{"stryk", stryk, fixture("tool_stryk_compact.txt")}
        << "1 rad kunde inte läsas som en enkel rad: rad 2.\n" + gradedOne
               + "\nEn rad som börjar med \"M\" ser ut som ett matematiskt system men kunde inte läsas som ett: "
                 "efter \"M\" (och antalet rader, om det står där) ska det stå ett fält per match med ett till tre av "
                 "tecknen 1, X och 2, t.ex. M,1,1X,1X2,2,...\n";
}

// Warnings go to standard error; the report and the exit code stay as without them.
void CliTest::filesFromOtherTools()
{
    // The exit code stays ExitDone and the report still starts with its first list: a warning
    // alone does not make the run a failure.
    QFETCH(QStringList, args);
    QFETCH(QByteArray, warnings);
    std::vector<std::string> arguments;
    for (const QString& arg : args)
        arguments.push_back(arg.toStdString());
    std::istringstream in;
    std::ostringstream out, err;
    QCOMPARE(runGrader(arguments, in, out, err), ExitDone);
    QCOMPARE(QByteArray::fromStdString(err.str()), warnings);
    QVERIFY(QByteArray::fromStdString(out.str()).startsWith("Noll ratt pa rader: "));
}

void CliTest::linesLongerThanAPiece_data()
{
    // The file is built around the break of each row: two bytes, which can be cut in the middle,
    // or one, which can be the last byte of a piece.
    QTest::addColumn<QByteArray>("breakBytes");
    QTest::addColumn<bool>("finalBreak");
    QTest::newRow("CR LF") << QByteArray("\r\n") << true;
    QTest::newRow("LF, no final break") << QByteArray("\n") << false;
    QTest::newRow("CR") << QByteArray("\r") << true;
}

// vexlo-ratta reads a megabyte at a time; a line may run over many pieces and a CR LF may be cut.
void CliTest::linesLongerThanAPiece()
{
    // Four rows are made so that a long line covers several pieces and a break falls on the border
    // between two of them. The same bytes are then graded from a file and from standard input.
    QFETCH(QByteArray, breakBytes);
    QFETCH(bool, finalBreak);
    // Fourteen signs with commas between them, 27 bytes, equal to the correct row given below.
    const QByteArray row = "1,X,2,1,X,2,1,X,2,1,X,2,1,X";
    // The first row is short and lies well inside the first piece, so an error in the long rows
    // shows against a plain one.
    QByteArray text = row + breakBytes;                                             // row 1: 14 right
    // The signs are read at every second place: "2", "X" and then twelve times "2". Against
    // 1X21X21X21X21X match 1 is wrong, match 2 right, and of the rest the matches 3, 6, 9 and 12
    // are right: five in all. The line runs over three full megabytes, so its start must be kept
    // while the rest passes.
    text += "2,X" + QByteArray(3 * 1024 * 1024 + 7, '2') + breakBytes;              // row 2: 5 right
    // Fills up to one byte short of a whole number of megabytes. With CR LF the text is 3145769
    // bytes long here, 41 past three megabytes, so 1048534 letters are added and the length
    // becomes 4194303. The CR is then the last byte of the fourth piece and the LF the first of
    // the fifth, which must still be one break.
    text += QByteArray(1024 * 1024 - text.size() % (1024 * 1024) - 1, 'x') + breakBytes;  // row 3 ends a piece
    // Only if the border was handled rightly does this row start at its first sign and have 14
    // right.
    text += row;                                                                    // row 4: 14 right
    if (finalBreak)
        text += breakBytes;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("lang.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    // QFile buffers what is written. The file must be closed before the program opens it, or the
    // end of the text could be missing.
    file.close();

    // Rows 1 and 4 have 14 right, row 2 has 5 and the row of letters 0. A line split at a piece
    // border would raise the number of rows above 4.
    const QByteArray expected = "14 rätt: 2\n13 rätt: 0\n12 rätt: 0\n11 rätt: 0\n10 rätt: 0\n9 rätt: 0\n8 rätt: 0\n"
                                "7 rätt: 0\n6 rätt: 0\n5 rätt: 1\n4 rätt: 0\n3 rätt: 0\n2 rätt: 0\n1 rätt: 0\n"
                                "0 rätt: 1\nRader: 4\n";
    const Run fromFile = ratta({"--summering", "supertoto", "1X21X21X21X21X", file.fileName()});
    QCOMPARE(fromFile.out, expected);
    const Run fromInput = ratta({"--summering", "supertoto", "1X21X21X21X21X", "-"}, text);
    QCOMPARE(fromInput.out, expected);
}

// What every outcome of the open matches gives, as summary_data's rows.
static void addOutcomeRows()
{
    // Rows 1 and 4 of pool_stryk.txt have every played match right and differ at match 13.
    const QString file = fixture("pool_stryk.txt");
    // Outcomes alike stand as their rows are read, the first open match changing last.
    QTest::newRow("by the rows, highest level first")
        << QStringList{"--utfall", "stryk", "1X21X21X21X--", file}
        << QByteArray("2 matcher återstår (match 12 och 13): 9 utfall. 2 av dem ger minst en rad med 13 rätt.\n"
                      "1X21X21X21X21  13 rätt: 1  12 rätt: 1  11 rätt: 0  10 rätt: 0\n"
                      "1X21X21X21X22  13 rätt: 1  12 rätt: 1  11 rätt: 0  10 rätt: 0\n"
                      "1X21X21X21X2X  13 rätt: 0  12 rätt: 2  11 rätt: 0  10 rätt: 0\n"
                      "1X21X21X21X11  13 rätt: 0  12 rätt: 1  11 rätt: 1  10 rätt: 0\n"
                      "1X21X21X21X12  13 rätt: 0  12 rätt: 1  11 rätt: 1  10 rätt: 0\n"
                      "1X21X21X21XX1  13 rätt: 0  12 rätt: 1  11 rätt: 1  10 rätt: 0\n"
                      "1X21X21X21XX2  13 rätt: 0  12 rätt: 1  11 rätt: 1  10 rätt: 0\n"
                      "1X21X21X21X1X  13 rätt: 0  12 rätt: 0  11 rätt: 2  10 rätt: 0\n"
                      "1X21X21X21XXX  13 rätt: 0  12 rätt: 0  11 rätt: 2  10 rätt: 0\n")
        << QByteArray();
    // A 12 paid above a 13 puts the outcome with two 12s first; 9 right is no level of the outcomes.
    QTest::newRow("by the winnings")
        << QStringList{"--utfall", "--utdelning", "13=10,12=1000,9=1", "stryk", "1X21X21X21X2-", file}
        << QByteArray("1 match återstår (match 13): 3 utfall. 2 av dem ger minst en rad med 13 rätt.\n"
                      "1X21X21X21X2X  13 rätt: 0  12 rätt: 2  11 rätt: 0  10 rätt: 0  Vinst: 2 000,00 kr\n"
                      "1X21X21X21X21  13 rätt: 1  12 rätt: 1  11 rätt: 0  10 rätt: 0  Vinst: 1 010,00 kr\n"
                      "1X21X21X21X22  13 rätt: 1  12 rätt: 1  11 rätt: 0  10 rätt: 0  Vinst: 1 010,00 kr\n")
        << QByteArray("Utfallen räknar de fyra högsta nivåerna, 13 till 10 rätt; utdelningen för 9 rätt räknas "
                      "inte med.\n");
    // With nothing open there are 3 to the power 0, that is one, outcome: the correct row itself.
    // --utfall is still accepted and has its own wording for this case.
    QTest::newRow("every match played")
        << QStringList{"--utfall", "stryk", "1X21X21X21X21", file}
        << QByteArray("Inga matcher återstår: 1 utfall, den rätta raden. Det ger minst en rad med 13 rätt.\n"
                      "1X21X21X21X21  13 rätt: 1  12 rätt: 1  11 rätt: 0  10 rätt: 0\n")
        << QByteArray();
    // Four levels of zeros give nothing to sort by, so the outcomes stand in the order of the
    // signs 1, X, 2. Outcomes without a winning row are listed all the same.
    QTest::newRow("no winning row in any outcome")
        << QStringList{"--utfall", "stryk", "XXXXXXXXXXXX-", file}
        << QByteArray("1 match återstår (match 13): 3 utfall. 0 av dem ger minst en rad med 13 rätt.\n"
                      "XXXXXXXXXXXX1  13 rätt: 0  12 rätt: 0  11 rätt: 0  10 rätt: 0\n"
                      "XXXXXXXXXXXXX  13 rätt: 0  12 rätt: 0  11 rätt: 0  10 rätt: 0\n"
                      "XXXXXXXXXXXX2  13 rätt: 0  12 rätt: 0  11 rätt: 0  10 rätt: 0\n")
        << QByteArray();
    // The file is given twice, so the total must show each outcome with doubled counts: 1 + 1 = 2
    // with 13 right for ...21, and 2 + 2 = 4 with 12 right for ...2X. The number of outcomes is
    // not added up, since it is the same three outcomes that are counted over both files.
    QTest::newRow("two files and their total")
        << QStringList{"--utfall", "stryk", "1X21X21X21X2-", file, file}
        << QByteArray("==> " + file.toUtf8() + " <==\n"
                      "1 match återstår (match 13): 3 utfall. 2 av dem ger minst en rad med 13 rätt.\n"
                      "1X21X21X21X21  13 rätt: 1  12 rätt: 1  11 rätt: 0  10 rätt: 0\n"
                      "1X21X21X21X22  13 rätt: 1  12 rätt: 1  11 rätt: 0  10 rätt: 0\n"
                      "1X21X21X21X2X  13 rätt: 0  12 rätt: 2  11 rätt: 0  10 rätt: 0\n\n"
                      "==> " + file.toUtf8() + " <==\n"
                      "1 match återstår (match 13): 3 utfall. 2 av dem ger minst en rad med 13 rätt.\n"
                      "1X21X21X21X21  13 rätt: 1  12 rätt: 1  11 rätt: 0  10 rätt: 0\n"
                      "1X21X21X21X22  13 rätt: 1  12 rätt: 1  11 rätt: 0  10 rätt: 0\n"
                      "1X21X21X21X2X  13 rätt: 0  12 rätt: 2  11 rätt: 0  10 rätt: 0\n\n"
                      "==> totalt <==\n"
                      "1 match återstår (match 13): 3 utfall. 2 av dem ger minst en rad med 13 rätt.\n"
                      "1X21X21X21X21  13 rätt: 2  12 rätt: 2  11 rätt: 0  10 rätt: 0\n"
                      "1X21X21X21X22  13 rätt: 2  12 rätt: 2  11 rätt: 0  10 rätt: 0\n"
                      "1X21X21X21X2X  13 rätt: 0  12 rätt: 4  11 rätt: 0  10 rätt: 0\n")
        << QByteArray();
}

// The outcomes are tested through the same table, because they too are a fixed text on standard
// output with warnings on standard error and ExitDone.
void CliTest::summary_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("errors");

    // Rows 1 to 4 of pool_stryk.txt have 13, 5, 4 and 12 right.
    QTest::newRow("stryk") << QStringList{"--summering", "stryk", "1X21X21X21X21", fixture("pool_stryk.txt")}
                           << QByteArray("13 rätt: 1\n12 rätt: 1\n11 rätt: 0\n10 rätt: 0\n9 rätt: 0\n8 rätt: 0\n"
                                         "7 rätt: 0\n6 rätt: 0\n5 rätt: 1\n4 rätt: 1\n3 rätt: 0\n2 rätt: 0\n"
                                         "1 rätt: 0\n0 rätt: 0\nRader: 4\n")
                           << QByteArray();
    // An empty line is no row; numbers written "07" or " 5" are read by the fields. The reminder
    // still follows.
    QTest::newRow("lotto") << QStringList{"lotto", "1,5,12,20,27,30,33", "--summering", fixture("numbers_lotto.txt")}
                           << QByteArray("7 rätt: 1\n6 rätt: 0\n5 rätt: 1\n4 rätt: 0\n3 rätt: 0\n2 rätt: 0\n"
                                         "1 rätt: 1\n0 rätt: 1\nRader: 4\n")
                           << QByteArray("1 rad lästes efter sina fält: rad 5.\n") + terminal(LottoReminder);
    // The levels are pairs of hits, main numbers and euro numbers, so they are listed by name and
    // rows below the lowest winning pair are gathered in a line of their own.
    QTest::newRow("eurojackpot, its levels by their names")
        << QStringList{"--summering", "eurojackpot", "3,8,14,19,22+5,9", fixture("numbers_eurojackpot.txt")}
        << EurojackpotSummary << EurojackpotNotice;
    // Every match is without a result and the file holds one line break. A line without text must
    // not be counted as a row with 0 right, so both the last level and the number of rows are 0.
    QTest::newRow("supertoto, an empty line is no row")
        << QStringList{"--summering", "--ofullstandig", "supertoto", "--------------", fixture("rows_one_break.txt")}
        << QByteArray("14 rätt: 0\n13 rätt: 0\n12 rätt: 0\n11 rätt: 0\n10 rätt: 0\n9 rätt: 0\n8 rätt: 0\n"
                      "7 rätt: 0\n6 rätt: 0\n5 rätt: 0\n4 rätt: 0\n3 rätt: 0\n2 rätt: 0\n1 rätt: 0\n"
                      "0 rätt: 0\nRader: 0\n")
        << QByteArray();
    // Added last; the rows use the same three columns as those above.
    addOutcomeRows();
}

void CliTest::summary()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, errors);
    // Runs the built program, so the bytes compared are those a terminal or a pipe would get.
    const Run run = ratta(args);
    QCOMPARE(run.out, expected);
    QCOMPARE(run.err, errors);
    QCOMPARE(run.exitCode, ExitDone);
}

// The message is checked in part, by the words that name the fault, and the exit code in full.
// Where a rule has a highest or lowest value, the rows lie just outside it.
void CliTest::wrongArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("mentions");  // part of the message on standard error
    // True where the message must end with the pointer to --help. The full usage must be missing
    // in both cases.
    QTest::addColumn<bool>("withUsage");

    const QString rows = fixture("pool_stryk.txt");
    const int wrong = ExitWrongArguments;
    QTest::newRow("no file") << QStringList{"stryk", "1X21X21X21X21"} << wrong << QByteArray("FIL saknas.") << true;
    // An empty argument is told from a missing one, since it usually comes from an unset variable
    // in a script and the two call for different messages.
    QTest::newRow("an empty file name") << QStringList{"stryk", "1X21X21X21X21", ""} << wrong
                                        << QByteArray("Ett filnamn är tomt") << true;
    QTest::newRow("file missing") << QStringList{"stryk", "1X21X21X21X21"} << wrong << QByteArray("FIL saknas.") << true;
    // Files after the first are graded too; only standard input cannot come twice.
    QTest::newRow("standard input twice") << QStringList{"stryk", "1X21X21X21X21", "-", rows, "-"} << wrong
                                          << QByteArray("Standard input (-) kan bara läsas en gång.") << true;
    // The game is checked before the rest, as nothing is known about the form of the correct row
    // until the game is.
    QTest::newRow("unknown game") << QStringList{"keno", "1,2,3", rows} << wrong
                                  << QByteArray("Okänt spel \"keno\"") << true;
    // Open matches exist in pool games only; a draw of numbers has no three outcomes to run
    // through.
    QTest::newRow("outcomes of a number game") << QStringList{"--utfall", "lotto", "1,5,12,20,27,30,33", rows} << wrong
                                               << QByteArray("--utfall gäller bara stryk, supertoto och topptips.") << true;
    QTest::newRow("a stake on a game of one stake") << QStringList{"--insats", "5", "stryk", "1X21X21X21X21", rows} << wrong
                                                    << QByteArray("--insats gäller bara topptips.") << true;
    // The stakes 0 and 11 lie just outside 1 to 10; the others are a word, nothing and an amount
    // that is not whole. The form with "=" lets an empty value be given at all. A stake that is
    // wrong in a file's header is only noted, as the Topptipset tests show, while one given as an
    // argument stops the run.
    for (const char* stake : {"11", "0", "fem", "", "2,5"})
        QTest::newRow(qPrintable(QStringLiteral("stake \"%1\"").arg(QLatin1String(stake))))
            << QStringList{QStringLiteral("--insats=%1").arg(QLatin1String(stake)), "topptips", "1X21X21X", rows} << wrong
            << QByteArray("Insatsen \"") + stake + "\" i --insats ska vara ett helt antal kronor från 1 till 10." << true;
    QTest::newRow("outcomes of eurojackpot") << QStringList{"--utfall", "eurojackpot", "3,8,14,19,22+5,9", rows} << wrong
                                             << QByteArray("--utfall gäller bara stryk, supertoto och topptips.") << true;
    // Five numbers without "+" are read as a draw whose second part was left out, so the message
    // names the missing euro numbers and not a wrong count.
    QTest::newRow("eurojackpot without euro numbers")
        << QStringList{"eurojackpot", "3,8,14,19,22", rows} << wrong
        << QByteArray("De dragna numren \"3,8,14,19,22\" saknar euronumren efter +.") << true;
    QTest::newRow("eurojackpot, lotto's numbers")
        << QStringList{"eurojackpot", "1,5,12,20,27,30,33", rows} << wrong
        << QByteArray("saknar euronumren efter +") << true;
    // The two parts have ranges of their own: 13 would do as a main number but is one above the
    // highest euro number, 12.
    QTest::newRow("eurojackpot, a euro number out of range")
        << QStringList{"eurojackpot", "3,8,14,19,22+5,13", rows} << wrong
        << QByteArray("Euronumret 13 finns inte i eurojackpot. Euronumren går från 1 till 12.") << true;
    // A wrong count is an argument fault here with ExitWrongArguments. For lotto and maltips it is
    // a refusal in the words of the window.
    QTest::newRow("eurojackpot, four numbers")
        << QStringList{"eurojackpot", "3,8,14,19+5,9", rows} << wrong
        << QByteArray("De dragna numren \"3,8,14,19\" är 4, men eurojackpot drar 5.") << true;
    QTest::newRow("unknown option") << QStringList{"--snabbt", "stryk", "1X21X21X21X21", rows} << wrong
                                    << QByteArray("Okänt val \"--snabbt\"") << true;
    // Twelve signs, one short of stryk; the next row has fourteen, which is the length of
    // supertoto. The length is held against the game named, so no other game is tried.
    QTest::newRow("stryk row too short") << QStringList{"stryk", "1X21X21X21X2", rows} << wrong
                                         << QByteArray("ska ha 13 tecken") << true;
    QTest::newRow("stryk row of supertoto length") << QStringList{"stryk", "1X21X21X21X21X", rows} << wrong
                                                   << QByteArray("men \"1X21X21X21X21X\" har 14") << true;
    QTest::newRow("supertoto row too short") << QStringList{"supertoto", "1X21X21X21X21", rows} << wrong
                                             << QByteArray("ska ha 14 tecken") << true;
    // The two literals join to 1X21X01X21X21: thirteen signs, so the length is right and the
    // message can point at the "0" in match 6.
    QTest::newRow("other sign") << QStringList{"stryk", "1X21X0" "1X21X21", rows} << wrong
                                << QByteArray("Match 6 i den rätta raden har \"0\"") << true;
    // In UTF-8 the letter is two bytes, so the row has 14 bytes but 13 signs. Counting bytes would
    // give a message about the length, and match 6 would be shown as half a letter.
    QTest::newRow("a letter å counts once") << QStringList{"stryk", "1X21Xå1X21X21", rows} << wrong
                                            << QByteArray("Match 6 i den rätta raden har \"å\"") << true;
    // One above the highest number of the game; the row for maltips does the same with 31, and the
    // one with 0 tries the lower end.
    QTest::newRow("lotto 36") << QStringList{"lotto", "1,5,12,20,27,30,36", rows} << wrong
                              << QByteArray("Numret 36 finns inte i lotto. Numren går från 1 till 35.") << true;
    QTest::newRow("maltips 31") << QStringList{"maltips", "1,2,3,4,5,6,7,31", rows} << wrong
                                << QByteArray("Numret 31 finns inte i maltips. Numren går från 1 till 30.") << true;
    QTest::newRow("lotto 0") << QStringList{"lotto", "0,5,12,20,27,30,33", rows} << wrong
                             << QByteArray("Numret 0 finns inte i lotto") << true;
    // Twenty digits, more than 64 bits hold. The number must be told as out of range with its
    // digits as typed, not as some other number it wrapped around to.
    QTest::newRow("lotto huge") << QStringList{"lotto", "1,5,12,20,27,30,99999999999999999999", rows} << wrong
                                << QByteArray("Numret 99999999999999999999 finns inte") << true;
    // The numbers are compared by value: 05 is 5, which is already there, and the message shows it
    // without the zero.
    QTest::newRow("lotto twice") << QStringList{"lotto", "1,5,12,20,27,30,05", rows} << wrong
                                 << QByteArray("Numret 5 står två gånger") << true;
    // Two commas in a row leave an empty piece. It is a fault and is not skipped, since a number
    // was probably forgotten there.
    QTest::newRow("lotto empty number") << QStringList{"lotto", "1,5,,20,27,30,33", rows} << wrong
                                        << QByteArray("har ett tomt nummer") << true;
    QTest::newRow("lotto not a number") << QStringList{"lotto", "1,5,tolv,20,27,30,33", rows} << wrong
                                        << QByteArray("\"tolv\" är inget nummer") << true;
    QTest::newRow("pool signs for lotto") << QStringList{"lotto", "1X21X21X21X21", rows} << wrong
                                          << QByteArray("\"1X21X21X21X21\" är inget nummer") << true;
    // A file that cannot be read is no argument fault: its own message, no usage, exit 1.
    QTest::newRow("file does not exist") << QStringList{"stryk", "1X21X21X21X21", "/nonexistent/rader.txt"}
                                         << ExitRefused
                                         << QByteArray("/nonexistent/rader.txt\n\nFilen finns inte.") << false;
    // The folder exists, so the message has to tell that it is the wrong kind of thing and not
    // that it is missing.
    QTest::newRow("file is a folder") << QStringList{"lotto", "1,5,12,20,27,30,33", QStringLiteral(VEXLO_FIXTURES)}
                                      << ExitRefused << QByteArray("Det är en mapp, inte en fil.") << false;
}

void CliTest::wrongArguments()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, mentions);
    QFETCH(bool, withUsage);
    const Run run = ratta(args);
    QCOMPARE(run.exitCode, exitCode);
    // Nothing may be printed before a fault is found, or a script reading standard output would
    // get half a result.
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.startsWith("vexlo-ratta: "), run.err.constData());
    QVERIFY2(run.err.contains(mentions), run.err.constData());
    // Wrong arguments point to --help; the usage itself is for --help and no arguments.
    QCOMPARE(run.err.endsWith(QByteArray("\n") + HelpPointer), withUsage);
    QVERIFY(!run.err.contains(usage()));
}

// The extra numbers split the level of six right in two. The rows try that split in the summary,
// in JSON and in the payouts, and then the faults the option itself can have.
void CliTest::extraNumbers_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("mentions");  // in standard output, or in standard error when refused
    const QString file = fixture("lotto_extra.txt");
    const QString drawn = QStringLiteral("1,5,12,20,27,30,33");
    // Rows 1 and 4 hold 4 and 9 besides six drawn numbers, row 2 none.
    QTest::newRow("summary") << QStringList{"--summering", "--tillaggsnummer", "4,9,17,28", "lotto", drawn, file} << ExitDone
                             << QByteArray("7 rätt: 1\n6 + 1 rätt: 2\n6 rätt: 1\n5 rätt: 1\n");
    // JSON does not split the level: it gives three rows with 6 right and tells beside it that two
    // of them have an extra number. The summary above shows the same rows as 2 and 1.
    QTest::newRow("json") << QStringList{"--json", "--tillaggsnummer=4,9,17,28", "lotto", drawn, file} << ExitDone
                          << QByteArray("{\"ratt\":6,\"antal_rader\":3,\"med_tillaggsnummer\":2,");
    // The level is named with blanks around "+", as the summary prints it. Two rows at 10 kr and
    // one at 1 kr show that a row is paid at one of the two levels and not at both.
    QTest::newRow("payouts") << QStringList{"--tillaggsnummer", "4,9,17,28", "--utdelning", "6 + 1=10,6=1", "lotto", drawn, file}
                             << ExitDone << QByteArray("6 + 1 rätt: 2 × 10,00 kr = 20,00 kr\n6 rätt: 1 × 1,00 kr = 1,00 kr\n");
    QTest::newRow("not lotto") << QStringList{"--tillaggsnummer", "4,9,17,28", "maltips", "1,2,3,4,5,6,7,8", file}
                               << ExitWrongArguments << QByteArray("Tilläggsnummer finns bara i lotto.");
    QTest::newRow("three") << QStringList{"--tillaggsnummer", "4,9,17", "lotto", drawn, file} << ExitWrongArguments
                           << QByteArray("Skriv 4 tilläggsnummer");
    // 33 is among the drawn numbers, and one number cannot be drawn in both roles.
    QTest::newRow("a drawn number") << QStringList{"--tillaggsnummer", "4,9,17,33", "lotto", drawn, file}
                                    << ExitWrongArguments << QByteArray("Numret 33 är både");
    // Without the extra numbers no row could be told to belong to this level, so its payout is
    // refused and not left out of the sum without a word.
    QTest::newRow("6 + 1 without them") << QStringList{"--utdelning", "6+1=10", "lotto", drawn, file} << ExitWrongArguments
                                        << QByteArray("kräver --tillaggsnummer");
    // Blanks serve as separators as well as commas, with one in front and two in a row counting
    // for nothing.
    QTest::newRow("separated by blanks") << QStringList{"--summering", "--tillaggsnummer", " 4 9  17 28", "lotto", drawn, file}
                                         << ExitDone << QByteArray("6 + 1 rätt: 2\n");
}

void CliTest::extraNumbers()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, mentions);
    const Run run = ratta(args);
    QCOMPARE(run.exitCode, exitCode);
    // The same column serves both kinds of row: the exit code tells which stream the text is
    // expected in. On failure both streams are shown.
    QVERIFY2((exitCode == ExitDone ? run.out : run.err).contains(mentions), (run.out + run.err).constData());
    // Given the tilläggsnummer, the player is not reminded of them.
    QVERIFY(!run.err.contains(terminal(LottoReminder)));
}

// With no arguments at all, the usage is what there is to say.
void CliTest::noArgumentsGiveTheUsage()
{
    const Run run = ratta({});
    // The text is the same as for --help, but here it goes to standard error with the exit code
    // for wrong arguments, since nothing was graded.
    QCOMPARE(run.exitCode, ExitWrongArguments);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, usage());
}

void CliTest::help_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("-h") << QStringList{"-h"};
    // --help wins wherever it stands: the correct row is too short and the file does not exist,
    // yet neither is reported.
    QTest::newRow("among other arguments") << QStringList{"stryk", "--help", "1X2", "/nonexistent"};
}

void CliTest::help()
{
    QFETCH(QStringList, args);
    const Run run = ratta(args);
    QCOMPARE(run.exitCode, ExitDone);
    QCOMPARE(run.out, usage());
    // The comparison above holds the output against the grader's own text; this line fixes how
    // that text begins.
    QVERIFY(run.out.startsWith("Användning: vexlo-ratta [--ofullstandig] [--summering] SPEL RÄTT FIL\n"));
    QCOMPARE(run.err, QByteArray());
}

// "-" is standard input and "-X2..." a correct row whose match 1 has no result: neither is an option.
void CliTest::rowStartingWithDashIsNoOption()
{
    std::istringstream in("1,X,2,1,X,2,1,X,2,1,X,2,1,X\r\n2,X,2,1,X,2,1,X,2,1,X,2,1,X\r\n");
    std::ostringstream out;
    std::ostringstream err;
    // Match 1 is not counted, so the two rows, which differ in match 1 only, both have 13 right
    // and none can have 14. The first line is a played row and is counted too, giving two rows.
    const int status = runGrader({"--summering", "--ofullstandig", "supertoto", "-X21X21X21X21X", "-"}, in, out, err);
    QCOMPARE(err.str(), std::string());
    QCOMPARE(status, ExitDone);
    QVERIFY(out.str().starts_with("14 rätt: 0\n13 rätt: 2\n"));
    QVERIFY(out.str().ends_with("\nRader: 2\n"));
}

// Standard output and standard error are both compared whole, which fixes where the file headings,
// the blank lines, the totals and the warnings stand.
void CliTest::manyFiles_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");     // standard input
    QTest::addColumn<QByteArray>("expected");  // the whole of standard output
    QTest::addColumn<QByteArray>("errors");    // the whole of standard error
    QTest::addColumn<int>("exitCode");

    const QString row = QStringLiteral("1X21X21X21X21");
    const QString stryk = fixture("pool_stryk.txt");
    const QString cli = fixture("cli_stryk.txt");
    const QString lotto = fixture("numbers_lotto.txt");
    const QString missing = QStringLiteral("/nonexistent/rader.txt");
    // The name in the heading is the argument as it was given, not a shortened path.
    const QByteArray headerStryk = "==> " + stryk.toUtf8() + " <==\n";
    const QByteArray headerCli = "==> " + cli.toUtf8() + " <==\n";
    // Warnings about lines that are no single rows follow all reports, each named by its file.
    // Row 10 of cli_stryk.txt has "x" for "X": read by its fields.
    const auto cliWarning = [&](const QByteArray& name) { return name + ": 1 rad lästes efter sina fält: rad 10.\n"; };
    // With several files a warning starts with the file's name. For a single file, as in
    // summary_data, the same warning has no name before it.
    const QByteArray lottoWarning = lotto.toUtf8() + ": 1 rad lästes efter sina fält: rad 5.\n";

    // Totals follow the last file because counts can be added. The next row asks for full reports,
    // whose lists hold row numbers within a file, and there no totals are printed.
    QTest::newRow("two files, summaries and totals")
        << QStringList{"--summering", "stryk", row, stryk, cli} << QByteArray()
        << headerStryk + PoolStrykSummary + "\n" + headerCli + CliStrykSummary + "\n==> totalt <==\n" + BothStrykSummary
        << cliWarning(cli.toUtf8()) << int(ExitDone);
    // Each report exactly as the file alone gives it.
    QTest::newRow("two files, reports") << QStringList{"stryk", row, stryk, cli} << QByteArray()
                                        << headerStryk + grade(QStringList{"stryk", row, stryk}).out + "\n" + headerCli
                                               + grade(QStringList{"stryk", row, cli}).out + "\n"
                                        << cliWarning(cli.toUtf8()) << int(ExitDone);
    // The second file comes through standard input and is named "-" in its heading and its
    // warning. The counts must be the same as when it is read by its path.
    QTest::newRow("standard input among the files")
        << QStringList{"--summering", "stryk", row, stryk, "-"} << fileBytes(cli)
        << headerStryk + PoolStrykSummary + "\n==> - <==\n" + CliStrykSummary + "\n==> totalt <==\n" + BothStrykSummary
        << cliWarning("-") << int(ExitDone);
    // The missing file has no heading and adds nothing to the totals, and the files after it are
    // still graded. The run then ends with ExitRefused, so a script can tell that something was
    // left out. Its message comes before the warnings, which wait until the reports are done.
    QTest::newRow("a missing file among three")
        << QStringList{"--summering", "stryk", row, stryk, missing, cli} << QByteArray()
        << headerStryk + PoolStrykSummary + "\n" + headerCli + CliStrykSummary + "\n==> totalt <==\n" + BothStrykSummary
        << QByteArray("vexlo-ratta: Filen kunde inte öppnas:\n/nonexistent/rader.txt\n\nFilen finns inte.\n")
               + cliWarning(cli.toUtf8())
        << int(ExitRefused);
    // The faulty name stands first here, so the first heading must belong to the next file,
    // without a blank line before it.
    QTest::newRow("a folder among three, reports")
        << QStringList{"stryk", row, QStringLiteral(VEXLO_FIXTURES), stryk, cli} << QByteArray()
        << headerStryk + grade(QStringList{"stryk", row, stryk}).out + "\n" + headerCli
               + grade(QStringList{"stryk", row, cli}).out + "\n"
        << QByteArray("vexlo-ratta: Filen kunde inte öppnas:\n" VEXLO_FIXTURES "\n\nDet är en mapp, inte en fil.\n")
               + cliWarning(cli.toUtf8())
        << int(ExitRefused);
    // The counts of the lotto file alone; below they appear twice and then doubled, 4 + 4 = 8 rows
    // in the total.
    const QByteArray lottoSummary = "7 rätt: 1\n6 rätt: 0\n5 rätt: 1\n4 rätt: 0\n3 rätt: 0\n2 rätt: 0\n"
                                    "1 rätt: 1\n0 rätt: 1\nRader: 4\n";
    const QByteArray lottoHeader = "==> " + lotto.toUtf8() + " <==\n";
    // The warning is about the file and comes once for each time it is given, while the reminder
    // is about the draw and comes once for the run.
    QTest::newRow("lotto twice, one reminder")
        << QStringList{"--summering", "lotto", "1,5,12,20,27,30,33", lotto, lotto} << QByteArray()
        << lottoHeader + lottoSummary + "\n" + lottoHeader + lottoSummary + "\n==> totalt <==\n"
               + "7 rätt: 2\n6 rätt: 0\n5 rätt: 2\n4 rätt: 0\n3 rätt: 0\n2 rätt: 0\n1 rätt: 2\n0 rätt: 2\nRader: 8\n"
        << lottoWarning + lottoWarning + terminal(LottoReminder) << int(ExitDone);
    // The reminder belongs to graded rows. With no file graded there is nothing to remind of, and
    // standard output stays empty without even the totals.
    QTest::newRow("lotto, every file missing: no reminder")
        << QStringList{"lotto", "1,5,12,20,27,30,33", missing, missing + "2"} << QByteArray() << QByteArray()
        << QByteArray("vexlo-ratta: Filen kunde inte öppnas:\n/nonexistent/rader.txt\n\nFilen finns inte.\n"
                      "vexlo-ratta: Filen kunde inte öppnas:\n/nonexistent/rader.txt2\n\nFilen finns inte.\n")
        << int(ExitRefused);
}

void CliTest::manyFiles()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, errors);
    QFETCH(int, exitCode);
    // Run in this process, as the expected texts above were partly made by grade too; that the
    // program itself agrees is tested by newFormsAsAProcess.
    const Run run = grade(args, input);
    QCOMPARE(run.out, expected);
    QCOMPARE(run.err, errors);
    QCOMPARE(run.exitCode, exitCode);
}

// Giving payouts prints the summary and not the full report, so the expected text is the counts
// followed by one line for each level given and the sum.
void CliTest::payouts_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("expected");  // the whole of standard output

    const QString row = QStringLiteral("1X21X21X21X21");
    const QString stryk = fixture("pool_stryk.txt");
    const QString cli = fixture("cli_stryk.txt");
    // Thousands as Swedes write them, with a blank or a no-break space between the groups.
    QTest::newRow("thousands with blanks")
        << QStringList{"--utdelning", "13=1 250 000,12=3\u00A0400,50", "stryk", row, stryk}
        << PoolStrykSummary + "13 rätt: 1 × 1 250 000,00 kr = 1 250 000,00 kr\n"
                              "12 rätt: 1 × 3 400,50 kr = 3 400,50 kr\n"
                              "Vinst: 1 253 400,50 kr\n";
    // A comma separates the levels and also the öre. It starts a new level when a number and "="
    // follow, as in "210,13=1250000", and belongs to the amount otherwise, as in "3400,50". The
    // point in 0.05 is read as a decimal sign. The sum is 1250000 + 3400,50 + 0,05.
    QTest::newRow("levels in any order, öre, a count of zero")
        << QStringList{"--utdelning", "4=0.05,11=210,13=1250000,12=3400,50", "stryk", row, stryk}
        << PoolStrykSummary + "13 rätt: 1 × 1 250 000,00 kr = 1 250 000,00 kr\n"
                              "12 rätt: 1 × 3 400,50 kr = 3 400,50 kr\n"
                              "11 rätt: 0 × 210,00 kr = 0,00 kr\n"
                              "4 rätt: 1 × 0,05 kr = 0,05 kr\n"
                              "Vinst: 1 253 400,55 kr\n";
    // cli_stryk.txt has four rows with 6 right and four with 3.
    QTest::newRow("öre carried over into kronor and thousands")
        << QStringList{"stryk", row, cli, "--utdelning=6=333333,33", "--utdelning", "3=0,5"}
        << CliStrykSummary + "6 rätt: 4 × 333 333,33 kr = 1 333 333,32 kr\n"
                             "3 rätt: 4 × 0,50 kr = 2,00 kr\n"
                             "Vinst: 1 333 335,32 kr\n";
    // The highest amount that is accepted; one öre more is refused in wrongPayouts_data. Levels
    // with no rows or an amount of 0 keep their lines, so that the reader sees they were taken
    // into account.
    QTest::newRow("the largest amount, nothing won")
        << QStringList{"--summering", "--utdelning", "12=10000000000,13=0", "stryk", row, cli}
        << CliStrykSummary + "13 rätt: 2 × 0,00 kr = 0,00 kr\n"
                             "12 rätt: 0 × 10 000 000 000,00 kr = 0,00 kr\n"
                             "Vinst: 0,00 kr\n";
    // The highest and the lowest level of the game are both allowed, and they are listed highest
    // first although they were given the other way round.
    QTest::newRow("lotto, levels 7 and 0")
        << QStringList{"--utdelning", "0=1,7=10000000", "lotto", "1,5,12,20,27,30,33", fixture("numbers_lotto.txt")}
        << QByteArray("7 rätt: 1\n6 rätt: 0\n5 rätt: 1\n4 rätt: 0\n3 rätt: 0\n2 rätt: 0\n1 rätt: 1\n0 rätt: 1\nRader: 4\n"
                      "7 rätt: 1 × 10 000 000,00 kr = 10 000 000,00 kr\n"
                      "0 rätt: 1 × 1,00 kr = 1,00 kr\n"
                      "Vinst: 10 000 001,00 kr\n");
    // Eurojackpot's levels given by their names, blanks around "+" allowed, listed highest first.
    QTest::newRow("eurojackpot, levels by their names")
        << QStringList{"--utdelning", "2+1=90,5+2=120 000 000,4 + 2=3000,50", "eurojackpot", "3,8,14,19,22+5,9",
                       fixture("numbers_eurojackpot.txt")}
        << EurojackpotSummary + "5+2 rätt: 2 × 120 000 000,00 kr = 240 000 000,00 kr\n"
                                "4+2 rätt: 7 × 3 000,50 kr = 21 003,50 kr\n"
                                "2+1 rätt: 1 × 90,00 kr = 90,00 kr\n"
                                "Vinst: 240 021 093,50 kr\n";
    // The total multiplies the added counts by the amount: 3 × 100 + 1 × 0,99 = 300,99, which is
    // also the sum of 100,99 and 200,00.
    QTest::newRow("two files: each, then the totals")
        << QStringList{"--utdelning", "13=100,12=0.99", "stryk", row, stryk, cli}
        << "==> " + stryk.toUtf8() + " <==\n" + PoolStrykSummary
               + "13 rätt: 1 × 100,00 kr = 100,00 kr\n12 rätt: 1 × 0,99 kr = 0,99 kr\nVinst: 100,99 kr\n\n"
               + "==> " + cli.toUtf8() + " <==\n" + CliStrykSummary
               + "13 rätt: 2 × 100,00 kr = 200,00 kr\n12 rätt: 0 × 0,99 kr = 0,00 kr\nVinst: 200,00 kr\n\n"
               + "==> totalt <==\n" + BothStrykSummary
               + "13 rätt: 3 × 100,00 kr = 300,00 kr\n12 rätt: 1 × 0,99 kr = 0,99 kr\nVinst: 300,99 kr\n";

    // topptips.txt, at 5 kr a row: 8 right on row 1, 7 on row 2 and two rows of the system on row
    // 3, 6 on its other two, none on row 4. topptips_europa.txt, at 2 kr: one row, all right.
    const QString topp = fixture("topptips.txt");
    // This file gives the other stake and another round, for the run that mixes the two.
    const QString europa = fixture("topptips_europa.txt");
    // The system on row 3 counts with its four rows: 1 + 3 + 2 + 1 = 7 rows from four lines.
    const QByteArray toppCounts = "8 rätt: 1\n7 rätt: 3\n6 rätt: 2\n5 rätt: 0\n4 rätt: 0\n3 rätt: 0\n2 rätt: 0\n1 rätt: 0\n"
                                  "0 rätt: 1\nRader: 7\n";
    const QByteArray europaCounts = "8 rätt: 1\n7 rätt: 0\n6 rätt: 0\n5 rätt: 0\n4 rätt: 0\n3 rätt: 0\n2 rätt: 0\n"
                                    "1 rätt: 0\n0 rätt: 0\nRader: 1\n";
    // The payout is given for a stake of 1 kr and multiplied by the 5 kr of the file's header:
    // 42000 × 5 = 210000.
    QTest::newRow("topptips at the header's stake")
        << QStringList{"--utdelning", "8=42000", "topptips", "1X21X21X", topp}
        << "Topptipset Stryk, omgång 4711\n" + toppCounts
               + "Insats 5 kr per rad\n8 rätt: 1 × 210 000,00 kr = 210 000,00 kr\nVinst: 210 000,00 kr\n";
    // The option goes before the header: 42000 × 3 = 126000, and the line with the stake shows 3.
    // The round is still the one of the header.
    QTest::newRow("topptips at the stake given")
        << QStringList{"--insats", "3", "--utdelning", "8=42000", "topptips", "1X21X21X", topp}
        << "Topptipset Stryk, omgång 4711\n" + toppCounts
               + "Insats 3 kr per rad\n8 rätt: 1 × 126 000,00 kr = 126 000,00 kr\nVinst: 126 000,00 kr\n";
    // In the total the winnings are kept apart by amount per row: two rows at 210000 and one at
    // 84000 make 504000. The stakes are listed once each, lowest first. The line with product and
    // round is left out there, as the files are of different rounds.
    QTest::newRow("topptips files at two stakes")
        << QStringList{"--utdelning", "8=42000", "topptips", "1X21X21X", topp, europa, topp}
        << "==> " + topp.toUtf8() + " <==\nTopptipset Stryk, omgång 4711\n" + toppCounts
               + "Insats 5 kr per rad\n8 rätt: 1 × 210 000,00 kr = 210 000,00 kr\nVinst: 210 000,00 kr\n\n"
               + "==> " + europa.toUtf8() + " <==\nTopptipset Europa, omgång 12\n" + europaCounts
               + "Insats 2 kr per rad\n8 rätt: 1 × 84 000,00 kr = 84 000,00 kr\nVinst: 84 000,00 kr\n\n"
               + "==> " + topp.toUtf8() + " <==\nTopptipset Stryk, omgång 4711\n" + toppCounts
               + "Insats 5 kr per rad\n8 rätt: 1 × 210 000,00 kr = 210 000,00 kr\nVinst: 210 000,00 kr\n\n"
               + "==> totalt <==\n8 rätt: 3\n7 rätt: 6\n6 rätt: 4\n5 rätt: 0\n4 rätt: 0\n3 rätt: 0\n2 rätt: 0\n"
                 "1 rätt: 0\n0 rätt: 2\nRader: 15\nInsats 2 och 5 kr per rad\n"
                 "8 rätt: 2 × 210 000,00 kr = 420 000,00 kr\n8 rätt: 1 × 84 000,00 kr = 84 000,00 kr\n"
                 "Vinst: 504 000,00 kr\n";
}

void CliTest::payouts()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, expected);
    // Standard error is not compared here: some of these files give warnings, which other tests
    // cover.
    const Run run = grade(args);
    QCOMPARE(run.out, expected);
    QCOMPARE(run.exitCode, ExitDone);
}

// Each row has one fault in the value of --utdelning, and the message must repeat the piece it
// concerns. Nothing may be graded with a payout that was only half understood.
void CliTest::wrongPayouts_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("mentions");  // part of the message on standard error

    const QString row = QStringLiteral("1X21X21X21X21");
    const QString rows = fixture("pool_stryk.txt");
    // Places the value under test in arguments that are otherwise right, so the fault can come
    // from nowhere else.
    const auto stryk = [&](const QString& payouts) { return QStringList{"--utdelning", payouts, "stryk", row, rows}; };
    QTest::newRow("no equals sign") << stryk("13") << QByteArray("\"13\" i --utdelning saknar \"=\".");
    QTest::newRow("no level") << stryk("=100") << QByteArray("Nivån \"\" i --utdelning är inget antal rätt.");
    QTest::newRow("level not a number") << stryk("tretton=100") << QByteArray("Nivån \"tretton\" i --utdelning");
    // One above the highest level of stryk, which has 13 matches.
    QTest::newRow("level stryk cannot have")
        << stryk("14=100") << QByteArray("Nivån 14 rätt finns inte i stryk. Nivåerna i stryk går från 0 till 13 rätt.");
    QTest::newRow("level lotto cannot have")
        << QStringList{"--utdelning", "8=5", "lotto", "1,5,12,20,27,30,33", rows}
        << QByteArray("Nivån 8 rätt finns inte i lotto.");
    // Rows with 7 right are counted and printed, yet the level pays nothing, so an amount for it
    // is refused even though the level for 8 beside it is right.
    QTest::newRow("a level topptips pays nothing for")
        << QStringList{"--utdelning", "8=42000,7=100", "topptips", "1X21X21X", fixture("topptips.txt")}
        << QByteArray("Nivån 7 rätt ger ingen vinst i topptips: bara 8 rätt ger vinst.");
    QTest::newRow("huge level") << stryk("99999999999999999999=1") << QByteArray("finns inte i stryk");
    const auto eurojackpot = [&](const QString& payouts) {
        return QStringList{"--utdelning", payouts, "eurojackpot", "3,8,14,19,22+5,9", rows};
    };
    // A number alone does not tell how many euro numbers were right, so the levels of this game
    // are accepted by their names only.
    QTest::newRow("eurojackpot, a level by its count")
        << eurojackpot("5=100") << QByteArray("Nivån \"5\" finns inte i eurojackpot. Nivåerna i eurojackpot är 5+2, 5+1, 5+0, "
                                             "4+2, 4+1, 4+0, 3+2, 2+2, 3+1, 3+0, 1+2 eller 2+1.");
    // The pair exists as a result but lies among the rows that win nothing, so it cannot be given
    // an amount.
    QTest::newRow("eurojackpot, a level that wins nothing") << eurojackpot("2+0=1") << QByteArray("Nivån \"2+0\" finns inte");
    // The names are compared without their blanks, otherwise "5 + 2" would pass as a second level
    // and the rows would be paid twice.
    QTest::newRow("eurojackpot, a level twice")
        << eurojackpot("5+2=1,5 + 2=2") << QByteArray("Nivån 5+2 rätt står två gånger i --utdelning.");
    QTest::newRow("eurojackpot, a negative amount")
        << eurojackpot("3+0=-5") << QByteArray("Beloppet \"-5\" för 3+0 rätt är negativt.");
    // The minus sign gets a message of its own and is not just called unreadable.
    QTest::newRow("negative amount") << stryk("10=-35") << QByteArray("Beloppet \"-35\" för 10 rätt är negativt.");
    QTest::newRow("amount in words") << stryk("13=tusen") << QByteArray("Beloppet \"tusen\" för 13 rätt är inget belopp.");
    QTest::newRow("no amount") << stryk("13=") << QByteArray("Beloppet \"\" för 13 rätt är inget belopp.");
    // No "=" follows the comma, so 505 is taken as part of the amount, and an amount has at most
    // two decimals. It is not rounded.
    QTest::newRow("three decimals") << stryk("12=3400,505") << QByteArray("Beloppet \"3400,505\" för 12 rätt är inget belopp.");
    QTest::newRow("a dot, then a group of two") << stryk("12=1.00,50") << QByteArray("\"1.00,50\" för 12 rätt är inget belopp.");
    // A decimal sign needs digits on both sides: this row lacks them after it, the next row before
    // it.
    QTest::newRow("point without decimals") << stryk("12=5.") << QByteArray("\"5.\" för 12 rätt är inget belopp.");
    QTest::newRow("decimals alone") << stryk("12=,5") << QByteArray("\",5\" för 12 rätt är inget belopp.");
    // Blanks are accepted between groups of three digits only. "1 25 000" could be a mistyped 125
    // 000 or 1 250 000, and a guess would give a wrong sum.
    QTest::newRow("thousands in groups of two") << stryk("13=1 25 000") << QByteArray("är inget belopp");
    QTest::newRow("a blank among the decimals") << stryk("12=3 400,5 0") << QByteArray("är inget belopp");
    QTest::newRow("level twice") << stryk("13=1,12=2,13=3") << QByteArray("Nivån 13 rätt står två gånger i --utdelning.");
    // Several --utdelning options add up to one list of levels, so the same level is found twice
    // even across them. The second option also shows that the first "=" ends the option's name and
    // the next one belongs to the value.
    QTest::newRow("level twice, two options")
        << QStringList{"--utdelning", "13=1", "--utdelning=13=2", "stryk", row, rows}
        << QByteArray("Nivån 13 rätt står två gånger");
    // One öre above the highest amount. The next row has 24 digits, more than 64 bits hold, and
    // must give the same message and not wrap around to an amount that passes.
    QTest::newRow("above the largest amount")
        << stryk("13=10000000000,01") << QByteArray("är för stort. Högst 10 000 000 000,00 kr per rad.");
    QTest::newRow("amount past 64 bits") << stryk("13=999999999999999999999999") << QByteArray("är för stort.");
    QTest::newRow("empty") << stryk("") << QByteArray("--utdelning har en tom nivå");
    // The option is the last argument, so there is no value to take after it.
    QTest::newRow("value missing") << QStringList{"stryk", row, rows, "--utdelning"}
                                   << QByteArray("--utdelning saknar NIVÅ=BELOPP");
}

void CliTest::wrongPayouts()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, mentions);
    const Run run = grade(args);
    QCOMPARE(run.exitCode, ExitWrongArguments);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.startsWith("vexlo-ratta: "), run.err.constData());
    QVERIFY2(run.err.contains(mentions), run.err.constData());
    // The pointer to --help must end the message, as for the other wrong arguments.
    QVERIFY(run.err.endsWith(QByteArray("\n") + HelpPointer));
}

// Ten million empty rows at the largest amount are 10^19 öre, past what 64 bits hold: the run
// stops rather than print a sum that wrapped around.
void CliTest::winningsPastSixtyFourBits()
{
    // Rows that are no row of the game, each graded with 0 right.
    QByteArray rows;
    // Two bytes for each row, which the shorter run further down relies on when it cuts the text
    // by bytes.
    for (int i = 0; i < 10'000'000; ++i)
        rows += "0\n";
    // With no match played every row has 0 right, so all ten million rows fall on the level that
    // is given the largest amount.
    const Run run = grade(QStringList{"--utdelning", "0=10000000000", "--ofullstandig", "supertoto", "--------------", "-"}, rows);
    QCOMPARE(run.exitCode, ExitRefused);
    // The sum has to be known to fit before anything is printed, so not even the counts come out.
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, QByteArray("vexlo-ratta: Vinsten blir för stor för att räknas ut.\n"));
    // As many rows as still fit sum exactly.
    const Run below = grade(QStringList{"--utdelning", "0=10000000000", "--ofullstandig", "supertoto", "--------------", "-"},
                            rows.left(2 * 9'223'372));
    // 9223372 rows at 10^12 öre make 9223372000000000000, just below the limit
    // 9223372036854775807; one row more would pass it. In kronor that is the sum below, so the
    // limit is neither drawn too early nor reached by rounding.
    QCOMPARE(below.exitCode, ExitDone);
    QVERIFY2(below.out.endsWith("\nVinst: 92 233 720 000 000 000,00 kr\n"), below.out.constData());
}

void CliTest::outcomesAreEachOutcomeGraded_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("correct");
    QTest::addColumn<QString>("file");
    // Four open matches give 81 outcomes, and the test grades the file once for each of them in a
    // process of its own. More open matches would triple the time for every match added.
    QTest::newRow("stryk, four open") << "stryk" << "1X-1X2-X2-X2-" << fixture("cli_stryk.txt");
    QTest::newRow("stryk, Windows-1252") << "stryk" << "1X21X21X2-X2-" << fixture("pool_stryk_cp1252.txt");
    // Match 1 is open here. Signs at both ends of the row are tried, in files where letters before
    // the signs move them.
    QTest::newRow("stryk, UTF-8") << "stryk" << "-X21X21X21X2-" << fixture("pool_stryk_utf8.txt");
    QTest::newRow("supertoto, byte-order mark") << "supertoto" << "1X21X21X-1X21-" << fixture("pool_supertoto_bom_cp1252.txt");
    QTest::newRow("supertoto, three open") << "supertoto" << "1-21X2-X21X-1X" << fixture("pool_supertoto.txt");
}

// Each outcome's line holds what grading the file against that outcome's row gives.
void CliTest::outcomesAreEachOutcomeGraded()
{
    QFETCH(QString, game);
    QFETCH(QString, correct);
    QFETCH(QString, file);
    // The outcomes are computed in one run over the file; the test then does the slow thing, one
    // grading for each outcome, and compares.
    const Run run = ratta({"--utfall", game, correct, file});
    QCOMPARE(run.exitCode, ExitDone);
    QList<QByteArray> lines = run.out.split('\n');
    // The output ends with a line break, so splitting leaves an empty last piece. It is checked
    // and removed before the lines are counted.
    QVERIFY(lines.takeLast().isEmpty());
    lines.removeFirst();  // how many outcomes there are
    // Each open match can end in three ways, so two open matches give 9 lines and four give 81.
    const int open = int(correct.count('-'));
    QCOMPARE(lines.size(), int(std::pow(3, open)));
    QByteArray previous;
    for (const QByteArray& line : lines) {
        // A line begins with the complete row of its outcome, followed by blanks. That row is then
        // used as the correct row in a grading of its own.
        const QByteArray row = line.left(line.indexOf(' '));
        const Run graded = ratta({"--summering", game, QString::fromLatin1(row), file});
        QByteArray levels;
        // The first four lines of a summary are the four highest levels, for stryk 13 to 10 right,
        // which are those an outcome's line shows, two blanks before each.
        for (const QByteArray& level : graded.out.split('\n').mid(0, 4))
            levels += "  " + level;
        QCOMPARE(line, row + levels);
        // Highest level first, then the next.
        QByteArray counts;
        for (const QByteArray& level : graded.out.split('\n').mid(0, 4))
            counts += level.mid(level.indexOf(':') + 1).rightJustified(8, '0');
        // Outcomes with the same counts may follow each other, hence "or equal". The first line
        // has nothing before it to be compared with.
        QVERIFY2(previous.isEmpty() || counts <= previous, line.constData());
        previous = counts;
    }
}

void CliTest::outcomesInJson()
{
    // Matches 4 and 13 are open, nine outcomes in all. Two files are given so that there is a
    // total, and payouts so that each outcome has its winnings.
    const QStringList args{"--utfall", "--utdelning", "13=1250000,12=3400,50", "stryk", "1X2-1X21X21X-",
                           fixture("cli_stryk.txt"), fixture("pool_stryk.txt")};
    const Run text = ratta(args);
    const Run asJson = ratta(QStringList{"--json"} + args);
    QCOMPARE(asJson.exitCode, ExitDone);
    const auto json = nlohmann::json::parse(asJson.out.toStdString());
    // The total's list is the text's last: the same rows, counts and winnings in the same order.
    QList<QByteArray> lines = text.out.split('\n');
    // Skips the heading of the total and the line that tells how many outcomes there are, leaving
    // the outcomes themselves.
    lines = lines.mid(lines.indexOf("==> totalt <==") + 2);
    lines.removeAll(QByteArray());
    const auto& outcomes = json["totalt"]["utfall"];
    // The matches are numbered from 1, as on the coupon and in the text form.
    QVERIFY(outcomes["oppna_matcher"] == nlohmann::json({4, 13}));
    QCOMPARE(outcomes["antal"].get<int>(), 9);
    QCOMPARE(outcomes["lista"].size(), std::size_t(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        const auto& entry = outcomes["lista"][std::size_t(i)];
        // Builds the text line again from the JSON fields and compares it with the printed one, so
        // the row, the four counts, the winnings and the order of the list are all tested at once.
        QByteArray line = QByteArray::fromStdString(entry["rad"].get<std::string>());
        for (const auto& level : entry["nivaer"])
            line += "  " + QByteArray::number(level["ratt"].get<int>()) + " rätt: "
                  + QByteArray::number(level["antal_rader"].get<qint64>());
        // JSON gives whole öre. The same function that formats amounts for the text turns them
        // into kronor here.
        const qint64 ore = entry["vinst_ore"].get<qint64>();
        line += "  Vinst: " + QByteArray::fromStdString(kronor(ore)) + " kr";
        QCOMPARE(line, lines[i]);
    }
    // Each file has its own outcomes.
    QCOMPARE(json["filer"][1]["utfall"]["lista"][0]["rad"].get<std::string>(), "1X211X21X21X1");
}

// One row for each kind of result: several files, a file that cannot be opened, a game of numbers,
// and runs with and without payouts.
void CliTest::jsonMatchesTheTextReport_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("correct");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("payouts");  // empty: none

    // The correct row has a small x, to show that the document gives the row with capitals.
    QTest::newRow("stryk, two files and payouts")
        << "stryk" << "1x21X21X21X21" << QStringList{fixture("pool_stryk.txt"), fixture("cli_stryk.txt")}
        << "13=1250000,12=3400,50,6=0.05";
    QTest::newRow("stryk, a missing file") << "stryk" << "1X21X21X21X21"
                                           << QStringList{"/nonexistent/rader.txt", fixture("cli_stryk.txt")} << "";
    QTest::newRow("supertoto") << "supertoto" << "1X21X21X21X21X" << QStringList{fixture("pool_supertoto.txt")} << "";
    // 33 is given first, while the test expects the drawn numbers in rising order in the document.
    QTest::newRow("lotto") << "lotto" << "33,1,5,12,20,27,30" << QStringList{fixture("numbers_lotto.txt")} << "7=1,0=2";
    QTest::newRow("maltips") << "maltips" << "8,7,6,5,4,3,2,1" << QStringList{fixture("numbers_maltips.txt")} << "";
}

// The document is held against the text forms, each run separately for one file: the report for
// the row numbers, the summary for the counts and the payouts for the winnings.
void CliTest::jsonMatchesTheTextReport()
{
    QFETCH(QString, game);
    QFETCH(QString, correct);
    QFETCH(QStringList, files);
    QFETCH(QString, payouts);

    QStringList options{QStringLiteral("--json")};
    if (!payouts.isEmpty())
        options << QStringLiteral("--utdelning") << payouts;
    const Run run = grade(options + QStringList{game, correct} + files);
    // One missing file decides the exit code of the run, but the document must still be complete
    // and readable.
    const bool anyMissing = files.contains(QStringLiteral("/nonexistent/rader.txt"));
    QCOMPARE(run.exitCode, anyMissing ? ExitRefused : ExitDone);
    const nlohmann::json doc = nlohmann::json::parse(run.out.toStdString());

    QCOMPARE(doc.at("spel").get<std::string>(), game.toStdString());
    if (game.startsWith(QLatin1String("lotto")))
        QVERIFY(doc.at("dragna_nummer") == nlohmann::json({1, 5, 12, 20, 27, 30, 33}));
    else if (game == QLatin1String("stryk"))
        QCOMPARE(doc.at("ratt_rad").get<std::string>(), correct.toUpper().toStdString());

    const nlohmann::json& entries = doc.at("filer");
    // A file that could not be read keeps its place in the list, so entries can be matched with
    // the arguments by position.
    QCOMPARE(entries.size(), std::size_t(files.size()));
    std::int64_t totalRows = 0;
    for (int f = 0; f < files.size(); ++f) {
        const nlohmann::json& entry = entries[std::size_t(f)];
        QCOMPARE(entry.at("namn").get<std::string>(), files[f].toStdString());
        const Run text = grade(QStringList{game, correct, files[f]});
        if (text.exitCode != ExitDone) {
            // The entry holds the same text as standard error, without the program's name before
            // it and the line break after it. Such an entry has no levels, and its rows do not
            // count in the total.
            QCOMPARE(entry.at("fel").get<std::string>() + "\n", text.err.mid(int(strlen("vexlo-ratta: "))).toStdString());
            QVERIFY(!entry.contains("nivaer"));
            continue;
        }
        const Run summary = grade(QStringList{"--summering", game, correct, files[f]});
        const QList<QByteArray> summaryLines = summary.out.split('\n');
        const nlohmann::json& levels = entry.at("nivaer");
        // The summary of stryk splits into 16 pieces: 14 levels, the line with the number of rows
        // and the empty piece after the last break. 16 - 2 = 14 levels must be in the document.
        QCOMPARE(levels.size(), std::size_t(summaryLines.size() - 2));  // less "Rader:" and the end
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const int hits = levels[i].at("ratt").get<int>();
            const std::int64_t count = levels[i].at("antal_rader").get<std::int64_t>();
            // Both lists go from the highest level down, so they can be compared by index.
            QCOMPARE(QByteArray::number(hits) + " rätt: " + QByteArray::number(qint64(count)), summaryLines[int(i)]);
            const auto rows = levels[i].at("radnummer").get<std::vector<std::int64_t>>();
            // The numbers come from the report's list for the same count of hits. The check after
            // it makes sure that the list is as long as the count says.
            QCOMPARE(rows, listedRows(text.out, hits));
            QCOMPARE(std::int64_t(rows.size()), count);
        }
        const std::int64_t rows = entry.at("antal_rader").get<std::int64_t>();
        QCOMPARE("Rader: " + QByteArray::number(qint64(rows)), summaryLines[summaryLines.size() - 2]);
        totalRows += rows;
        // Without payouts the field must be missing, not there with a sum of 0, which would read
        // as nothing won.
        if (payouts.isEmpty()) {
            QVERIFY(!entry.contains("utdelning"));
            continue;
        }
        // The öre as the text shows them in kronor.
        const nlohmann::json& won = entry.at("utdelning");
        const Run textWinnings = grade(QStringList{"--utdelning", payouts, game, correct, files[f]});
        std::int64_t sum = 0;
        for (const nlohmann::json& line : won.at("nivaer")) {
            // Each level is checked as count times amount, and the levels are then added, so an
            // error in a product cannot hide behind a right sum.
            const std::int64_t total = line.at("summa_ore").get<std::int64_t>();
            QCOMPARE(total, line.at("antal_rader").get<std::int64_t>() * line.at("belopp_ore").get<std::int64_t>());
            sum += total;
        }
        QCOMPARE(won.at("vinst_ore").get<std::int64_t>(), sum);
        // 125340050 öre become "1253400,50", and the two digits keep 5 öre from being written as
        // ",5". The text has blanks between the thousands, so all its blanks are removed before
        // the search; the copy is needed because replace changes the array it is called on.
        const QByteArray vinst = QByteArray::number(qint64(sum / 100)) + "," + QByteArray::number(qint64(sum % 100)).rightJustified(2, '0');
        QVERIFY2(QByteArray(textWinnings.out).replace(' ', "").contains("\nVinst:" + vinst + "kr\n"), textWinnings.out.constData());
    }
    // Only the files that were read have added to the sum.
    QCOMPARE(doc.at("totalt").at("antal_rader").get<std::int64_t>(), totalRows);
}

// Eurojackpot's JSON: the drawn numbers and euro numbers, every level by its name as the summary
// names it, with the rows the report lists there, and the winnings by the same names.
void CliTest::eurojackpotJson()
{
    const QString file = fixture("numbers_eurojackpot.txt");
    const QStringList drawn{"eurojackpot", "3,8,14,19,22+5,9", file};
    // The amounts are 100 kr and 0,50 kr, given by the names of two levels that have rows in the
    // file.
    const Run run = grade(QStringList{"--json", "--utdelning", "5+2=100,2+1=0.5"} + drawn);
    QCOMPARE(run.exitCode, ExitDone);
    // The warnings are the same as for the text form and go to standard error, so they do not end
    // up inside the document.
    QCOMPARE(run.err, EurojackpotNotice);
    const nlohmann::json doc = nlohmann::json::parse(run.out.toStdString());
    QVERIFY(doc.at("dragna_nummer") == nlohmann::json({3, 8, 14, 19, 22}));
    QVERIFY(doc.at("euronummer") == nlohmann::json({5, 9}));

    const QByteArray report = grade(drawn).out;
    const QList<QByteArray> summary = EurojackpotSummary.split('\n');
    // Twelve winning levels and one for the rows that win nothing.
    const nlohmann::json& levels = doc.at("filer").at(0).at("nivaer");
    QCOMPARE(levels.size(), std::size_t(13));
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string name = levels[i].at("ratt").get<std::string>();
        const std::int64_t count = levels[i].at("antal_rader").get<std::int64_t>();
        // The last entry stands for no win. JSON writes it with a small letter and the summary
        // with a capital one, so it is compared apart; the others have the same name in both,
        // followed by the word for right.
        const bool none = i + 1 == levels.size();
        if (none)
            QCOMPARE(name, std::string("ingen vinst"));
        QCOMPARE((none ? QByteArray("Ingen vinst") : QByteArray::fromStdString(name) + " rätt") + ": " + QByteArray::number(qint64(count)),
                 summary[int(i)]);
        // The rows of the report's list of that level.
        const QByteArray label = (none ? QByteArray("Ingen vinst") : QByteArray::fromStdString(name) + " ratt") + " pa rader: ";
        std::vector<std::int64_t> listed;
        // Gathers the row numbers from the lines that start with the label, skipping the empty
        // piece after the last comma. The full label with its colon is needed to tell the levels
        // apart.
        for (const QByteArray& line : report.split('\n'))
            if (line.startsWith(label))
                for (const QByteArray& entry : line.mid(label.size()).split(','))
                    if (!entry.isEmpty())
                        listed.push_back(entry.toLongLong());
        QCOMPARE(levels[i].at("radnummer").get<std::vector<std::int64_t>>(), listed);
    }
    QCOMPARE(doc.at("totalt").at("nivaer").at(0).at("ratt").get<std::string>(), std::string("5+2"));
    QCOMPARE(doc.at("totalt").at("nivaer").at(12).at("ratt").get<std::string>(), std::string("ingen vinst"));
    const nlohmann::json& won = doc.at("filer").at(0).at("utdelning");
    // In öre: 2 × 10000 = 20000 and 1 × 50 = 50, together 20050. The level is a string here, where
    // the games with a single count of hits have a number.
    QVERIFY(won.at("nivaer") == nlohmann::json::parse(R"([{"ratt":"5+2","antal_rader":2,"belopp_ore":10000,"summa_ore":20000},)"
                                                      R"({"ratt":"2+1","antal_rader":1,"belopp_ore":50,"summa_ore":50}])"));
    QCOMPARE(won.at("vinst_ore").get<std::int64_t>(), std::int64_t(20050));
}

// Quotes, backslashes, control characters and bytes that are not UTF-8 in a name still give a
// document that a strict reader takes.
void CliTest::jsonForAnyFileName()
{
#ifdef Q_OS_WIN
    QSKIP("a Windows file name holds no \" and no control character, and \\ separates folders there");
#endif
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The name holds a quote, a backslash, the control character 1 and the byte FF, which cannot
    // occur in UTF-8. It is kept as a std::string, because a QString could not hold that last
    // byte.
    const std::string name = dir.path().toStdString() + "/rad\"er\\\x01\xff.txt";
    {
        // The C functions take the name as bytes, which QFile would not. The block ends with the
        // file closed, so its content is written out before the program reads it.
        std::FILE* file = std::fopen(name.c_str(), "wb");
        QVERIFY(file);
        const QByteArray bytes = fileBytes(fixture("pool_stryk.txt"));
        QCOMPARE(std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), file), std::size_t(bytes.size()));
        std::fclose(file);
    }
    // The second name has a byte that is not UTF-8 either and belongs to no file, so the name has
    // to be shown both as a field and inside the error text.
    const std::string missing = dir.path().toStdString() + "/saknas\xe5.txt";
    // Uses the overload with std::string arguments, which hands the bytes on as they are.
    const Run run = grade({"--json", "stryk", "1X21X21X21X21", name, missing});
    QCOMPARE(run.exitCode, ExitRefused);
    nlohmann::json doc;
    // The parser throws on broken escapes and on bytes that are not UTF-8. Caught here, its
    // message tells where the document went wrong.
    try {
        doc = nlohmann::json::parse(run.out.toStdString());
    } catch (const nlohmann::json::exception& e) {
        QFAIL(e.what());
    }
    // The byte that is no UTF-8 comes out as the replacement character U+FFFD, in bytes EF BF BD;
    // the rest of the name is unchanged after parsing.
    const std::string shown = dir.path().toStdString() + "/rad\"er\\\x01\xEF\xBF\xBD.txt";
    QCOMPARE(doc.at("filer")[0].at("namn").get<std::string>(), shown);
    QCOMPARE(doc.at("filer")[0].at("antal_rader").get<int>(), 4);
    QCOMPARE(doc.at("filer")[1].at("namn").get<std::string>(), dir.path().toStdString() + "/saknas\xEF\xBF\xBD.txt");
    QVERIFY(doc.at("filer")[1].at("fel").get<std::string>().ends_with("Filen finns inte."));
    QVERIFY(run.out.contains("\\\"er\\\\\\u0001"));
}

// The tests of these forms call the entry function directly. One run of each kind as a process is
// enough to show that the program passes its arguments, streams and exit code through unchanged.
void CliTest::newFormsAsAProcess_data()
{
    QTest::addColumn<QStringList>("args");
    const QString row = QStringLiteral("1X21X21X21X21");
    const QString stryk = fixture("pool_stryk.txt");
    const QString cli = fixture("cli_stryk.txt");
    // Includes a file that is missing, so the exit code and standard error are not the plain ones.
    QTest::newRow("many files") << QStringList{"--summering", "stryk", row, stryk, "/nonexistent/rader.txt", cli};
    QTest::newRow("payouts") << QStringList{"--utdelning", "13=1250000,12=3400,50", "stryk", row, stryk};
    QTest::newRow("json") << QStringList{"--json", "--utdelning", "7=10", "lotto", "1,5,12,20,27,30,33",
                                         fixture("numbers_lotto.txt"), fixture("numbers_lotto.txt")};
}

// The program itself gives what its entry function gives.
void CliTest::newFormsAsAProcess()
{
    QFETCH(QStringList, args);
    const Run process = ratta(args);
    const Run inProcess = grade(args);
    // Two empty outputs would be equal as well.
    QVERIFY(!process.out.isEmpty());
    QCOMPARE(process.out, inProcess.out);
    QCOMPARE(process.err, inProcess.err);
    QCOMPARE(process.exitCode, inProcess.exitCode);
}

// Nothing but a regular file is read from a path, and standard input must be open and readable;
// everything else is refused at once with exit status 1.
void CliTest::onlyReadableInputIsRead_data()
{
    // The FIFO and the folder are made here, before the test's rows run, and lie in the directory
    // that belongs to the test object.
    QVERIFY(dir_.isValid());
    QTest::addColumn<QString>("redirect");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("message");  // the whole of standard error

    // The path is needed on every platform, because the table below names it; the FIFO itself is
    // made only where there are such things, and its row is skipped on Windows.
    const QString fifo = dir_.filePath(QStringLiteral("rader.fifo"));
#ifndef Q_OS_WIN
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
#endif
    const QString folder = dir_.filePath(QStringLiteral("en mapp"));
    // The name has a blank in it, so the redirection below also depends on its quotes.
    QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("en mapp")));
    const QByteArray cannotOpen = "vexlo-ratta: Filen kunde inte öppnas:\n";

    // No writer ever opens the FIFO: an open that waited for one would never end.
    QTest::newRow("a FIFO") << QString() << fifo
                            << cannotOpen + fifo.toUtf8()
                                   + "\n\nDet är en namngiven rörledning (FIFO), inte en vanlig fil.\n";
    // This device gives bytes without end, so reading it as a file would not finish.
    QTest::newRow("/dev/zero") << QString() << QStringLiteral("/dev/zero")
                               << cannotOpen + "/dev/zero\n\nDet är en enhet, inte en vanlig fil.\n";
    QTest::newRow("a folder") << QString() << folder
                              << cannotOpen + folder.toUtf8() + "\n\nDet är en mapp, inte en fil.\n";
    QTest::newRow("a folder on standard input")
        << QStringLiteral("< '%1'").arg(folder) << QStringLiteral("-")
        << QByteArray("vexlo-ratta: Standard input kunde inte läsas. Det är en mapp, inte en fil.\n");
    // The shell starts the program with descriptor 0 closed. This must be told from an empty
    // input, which would give an empty report.
    QTest::newRow("standard input closed")
        << QStringLiteral("<&-") << QStringLiteral("-")
        << QByteArray("vexlo-ratta: Standard input kunde inte läsas. Den är stängd.\n");
    // Descriptor 0 is open here, but for writing. The shell creates the file in the temporary
    // directory, so a check that it is open is not enough to know that it can be read.
    QTest::newRow("standard input open for writing only")
        << QStringLiteral("0>'%1'").arg(dir_.filePath(QStringLiteral("ut.txt"))) << QStringLiteral("-")
        << QByteArray("vexlo-ratta: Standard input kunde inte läsas. Den är inte öppen för läsning.\n");
    // The kind of the input is checked for standard input as it is for a path, with the same words
    // after another beginning.
    QTest::newRow("/dev/zero on standard input")
        << QStringLiteral("< /dev/zero") << QStringLiteral("-")
        << QByteArray("vexlo-ratta: Standard input kunde inte läsas. Det är en enhet, inte en vanlig fil.\n");
}

void CliTest::onlyReadableInputIsRead()
{
    QFETCH(QString, redirect);
    QFETCH(QString, file);
    QFETCH(QByteArray, message);
#ifdef Q_OS_WIN
    // Of the rows, only the folder given by its path is left to run on Windows: the others need a
    // FIFO, the device or a shell.
    const QByteArray tag = QTest::currentDataTag();
    if (tag == "a FIFO")
        QSKIP("Windows has no FIFOs in its file system");
    if (tag.contains("/dev/zero"))
        QSKIP("Windows has no /dev/zero");
    if (!redirect.isEmpty())
        QSKIP("a closed, write-only or folder standard input is made by a POSIX shell's redirection");
#endif
    // A row without a redirection gets the null device, so that the program cannot end up waiting
    // for the input of whoever runs the tests. A program that blocks is stopped by the time-out in
    // rattaRedirected, and the comparison then shows its reason.
    const Run run = rattaRedirected(redirect.isEmpty() ? QStringLiteral("< /dev/null") : redirect,
                                    {QStringLiteral("stryk"), QStringLiteral("1X21X21X21X21"), file});
    QCOMPARE(run.err, message);
    QCOMPARE(run.exitCode, ExitRefused);
    QCOMPARE(run.out, QByteArray());
}

// vexlo-ratta's main runs the grader through this: no exception ends the program unexplained.
void CliTest::failuresAreExplained_data()
{
    // The kind picks what is thrown in the test, since an exception itself cannot be a column of
    // the table.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("out of memory") << 0 << QByteArray("vexlo-ratta: Minnet räckte inte till.\n");
    QTest::newRow("an error with its detail")
        << 1 << QByteArray("vexlo-ratta: Ett oväntat fel inträffade: Något gick fel\n");
    QTest::newRow("not an exception class") << 2 << QByteArray("vexlo-ratta: Ett oväntat fel inträffade.\n");
}

void CliTest::failuresAreExplained()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, message);
    std::ostringstream err;
    // The return type is written out because each path through the function throws, and
    // explainFailures needs an int back from what it runs.
    const int status = explainFailures(
        [kind]() -> int {
            if (kind == 0)
                throw std::bad_alloc();
            if (kind == 1)
                throw std::runtime_error("Något gick fel");
            // An int has no message to show and is not caught as std::exception, so it takes a
            // handler for anything else.
            throw 7;
        },
        err);
    QCOMPARE(status, ExitRefused);
    QCOMPARE(QByteArray::fromStdString(err.str()), message);

    // When nothing is thrown, the function's own status must come back unchanged and nothing may
    // be written. ExitWrongArguments is used because it differs from the status given for an
    // exception.
    std::ostringstream quiet;
    QCOMPARE(explainFailures([] { return ExitWrongArguments; }, quiet), ExitWrongArguments);
    QCOMPARE(quiet.str(), std::string());
}

// Supplies the main function with the application object that the window in
// reportIsTheWindowsReport needs. The class is declared in this source and not in a header, so the
// code moc makes for its slots is included after it.
QTEST_MAIN(CliTest)
#include "tst_cli.moc"
