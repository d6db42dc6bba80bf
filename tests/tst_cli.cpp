// vexlo-ratta run as the user runs it, its report held against the window's for the same rows.
#include "WindowTest.h"

#include "Grader.h"
#include "Grading.h"
#include "TickedNumbers.h"

#include <QCheckBox>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <new>
#include <sstream>
#include <stdexcept>

#include <sys/stat.h>

using namespace vexlo;

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the built program from a shell that first redirects its standard input (e.g. "<&-").
Run rattaRedirected(const QString& redirect, const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral("/bin/sh"),
                  QStringList{QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\" ") + redirect,
                              QStringLiteral(VEXLO_RATTA)} + args);
    Run run;
    // A file that blocks the program shows here as a time-out, not as a test that never ends.
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        run.err = "did not end by itself";
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Runs the built program; input, when given, is its standard input.
Run ratta(const QStringList& args, const QByteArray& input = {})
{
    QProcess process;
    process.start(QStringLiteral(VEXLO_RATTA), args);
    Run run;
    if (!process.waitForStarted()) {
        run.err = "could not start " VEXLO_RATTA;
        return run;
    }
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        run.err = "did not end normally";
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QString fixture(const char* name)
{
    return QStringLiteral(VEXLO_FIXTURES "/") + QString::fromLatin1(name);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray terminal(const char* windowText)
{
    return QByteArray(windowText).replace("\r\n", "\n") + '\n';
}

QByteArray usage()
{
    return QByteArray::fromStdString(graderUsage());
}

struct Tab {
    int index;
    QPushButton* TForm1::*open;
    QPushButton* TForm1::*grade;
    Memo* TForm1::*result;
    QCheckBox* TForm1::*incomplete;  // pool tabs only
};

Tab tabOf(const QString& game)
{
    if (game == QLatin1String("stryk"))
        return {0, &TForm1::Button1, &TForm1::Button2, &TForm1::Memo1, &TForm1::CheckBox1};
    if (game == QLatin1String("supertoto"))
        return {1, &TForm1::Button4, &TForm1::Button5, &TForm1::Memo3, &TForm1::CheckBox2};
    if (game == QLatin1String("lotto"))
        return {2, &TForm1::Button7, &TForm1::Button8, &TForm1::Memo2, nullptr};
    return {3, &TForm1::Button9, &TForm1::Button10, &TForm1::Memo4, nullptr};
}

} // namespace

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
    void help_data();
    void help();
    void rowStartingWithDashIsNoOption();
    void onlyReadableInputIsRead_data();
    void onlyReadableInputIsRead();
    void failuresAreExplained_data();
    void failuresAreExplained();

private:
    QTemporaryDir dir_;
};

void CliTest::reportIsTheWindowsReport_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("correct");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("incomplete");      // --ofullstandig, the window's box ticked
    QTest::addColumn<bool>("windowNumbers");   // the pool tab's question answered Yes

    QTest::newRow("stryk") << "stryk" << "1X21X21X21X21" << fixture("cli_stryk.txt") << false << false;
    QTest::newRow("stryk, numbered in the window") << "stryk" << "1x21x21x21x21" << fixture("cli_stryk.txt")
                                                   << false << true;
    QTest::newRow("stryk incomplete") << "stryk" << "1X2-1X21X2-21" << fixture("cli_stryk.txt") << true << false;
    QTest::newRow("supertoto") << "supertoto" << "1X21X21X21X21X" << fixture("pool_supertoto.txt") << false << false;
    QTest::newRow("lotto") << "LOTTO" << "1,5,12,20,27,30,33" << fixture("numbers_lotto.txt") << false << false;
    QTest::newRow("maltips") << "Maltips" << "8,7,6,5,4,3,2,1" << fixture("numbers_maltips.txt") << false << false;
    QTest::newRow("maltips, numbers 10 and up") << "maltips" << "10,20,30,3,5,7,9,11"
                                                << fixture("numbers_maltips.txt") << false << false;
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
    const Run cli = ratta(args);

    const QString name = game.toLower();
    const Tab tab = tabOf(name);
    WindowUnderTest w;
    w.clickTab(tab.index);
    w.fake->files.push_back(file);
    w.fake->answers.push_back(windowNumbers);
    QTest::mouseClick(w.window.get()->*tab.open, Qt::LeftButton);
    if (tab.incomplete) {
        (w.window.get()->*tab.incomplete)->setChecked(incomplete);
        w.chooseRow(correct.toUpper());
    } else {
        for (const QString& number : correct.split(QLatin1Char(',')))
            w->numberBox(number.toInt())->setChecked(true);
    }
    QTest::mouseClick(w.window.get()->*tab.grade, Qt::LeftButton);
    const QString report = w.memoText(w.window.get()->*tab.result);

    QCOMPARE(cli.exitCode, ExitDone);
    QVERIFY(report.count(QLatin1Char('\n')) >= 15);  // the window did grade
    QCOMPARE(QString::fromUtf8(cli.out), report);
    if (name == QLatin1String("lotto")) {
        QCOMPARE(w.fake->boxes.size(), std::size_t(1));
        QCOMPARE(cli.err, w.fake->boxes[0].text.toUtf8() + '\n');
    } else {
        QVERIFY(w.fake->boxes.empty());
        QCOMPARE(cli.err, QByteArray());
    }
}

void CliTest::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("message");  // the whole of standard error

    const QString stryk = fixture("pool_stryk.txt");
    const QString lotto = fixture("numbers_lotto.txt");
    const QString maltips = fixture("numbers_maltips.txt");
    const QByteArray incomplete = terminal(IncompleteRowMessage);
    const QByteArray tooMany = terminal("Du har klickat i för många nummer!Försök igen!");
    const QByteArray tooFew = terminal("Du har klickat i för några nummer!Försök igen!");

    QTest::newRow("stryk, match 1 without result") << QStringList{"stryk", "-X21X21X21X21", stryk} << incomplete;
    QTest::newRow("stryk, match 13 without result") << QStringList{"stryk", "1X21X21X21X2-", stryk} << incomplete;
    QTest::newRow("supertoto, match 14 without result")
        << QStringList{"supertoto", "1X21X21X21X21-", fixture("pool_supertoto.txt")} << incomplete;
    QTest::newRow("lotto, eight numbers") << QStringList{"lotto", "1,2,3,4,5,6,7,8", lotto} << tooMany;
    QTest::newRow("lotto, six numbers") << QStringList{"lotto", "1,2,3,4,5,6", lotto} << tooFew;
    QTest::newRow("maltips, seven numbers") << QStringList{"maltips", "1,2,3,4,5,6,7", maltips} << tooFew;
    QTest::newRow("maltips, nine numbers") << QStringList{"maltips", "1,2,3,4,5,6,7,8,9", maltips} << tooMany;
    // Refused before the file is looked at, as the window refuses with rows already open.
    QTest::newRow("refusal wins over a missing file")
        << QStringList{"lotto", "1,2,3", QStringLiteral("/nonexistent/rader.txt")} << tooFew;
}

void CliTest::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);
    const Run run = ratta(args);
    QCOMPARE(run.err, message);
    QCOMPARE(run.exitCode, ExitRefused);
    QCOMPARE(run.out, QByteArray());
}

void CliTest::standardInputIsReadAsAFile_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("correct");
    QTest::addColumn<QString>("file");

    QTest::newRow("stryk, Windows-1252 and CR LF") << "stryk" << "1X21X21X21X21" << fixture("cli_stryk.txt");
    QTest::newRow("maltips, Windows-1252 header") << "maltips" << "1,2,3,4,5,6,7,8" << fixture("numbers_maltips.txt");
    QTest::newRow("lotto, UTF-8 with BOM") << "lotto" << "1,5,12,20,27,30,33" << fixture("rows_utf8_bom.txt");
    QTest::newRow("supertoto, nothing at all") << "supertoto" << "1X21X21X21X21X" << fixture("rows_empty.txt");
    QTest::newRow("supertoto, lone CR breaks") << "supertoto" << "1X21X21X21X21X" << fixture("rows_cr.txt");
}

void CliTest::standardInputIsReadAsAFile()
{
    QFETCH(QString, game);
    QFETCH(QString, correct);
    QFETCH(QString, file);
    const QByteArray bytes = fileBytes(file);
    const Run fromFile = ratta({game, correct, file});
    const Run fromInput = ratta({game, correct, QStringLiteral("-")}, bytes);
    const Run redirected = rattaRedirected(QStringLiteral("< '%1'").arg(file), {game, correct, QStringLiteral("-")});
    QCOMPARE(fromFile.exitCode, ExitDone);
    QCOMPARE(fromInput.exitCode, ExitDone);
    QCOMPARE(redirected.exitCode, ExitDone);
    QVERIFY(!fromFile.out.isEmpty());
    QCOMPARE(fromInput.out, fromFile.out);
    QCOMPARE(fromInput.err, fromFile.err);
    QCOMPARE(redirected.out, fromFile.out);
    QCOMPARE(redirected.err, fromFile.err);
}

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
    // An empty line and numbers written "07" or " 5" score nothing; the reminder still follows.
    QTest::newRow("lotto") << QStringList{"lotto", "1,5,12,20,27,30,33", "--summering", fixture("numbers_lotto.txt")}
                           << QByteArray("7 rätt: 1\n6 rätt: 0\n5 rätt: 1\n4 rätt: 0\n3 rätt: 0\n2 rätt: 0\n"
                                         "1 rätt: 0\n0 rätt: 3\nRader: 5\n")
                           << terminal(LottoReminder);
    QTest::newRow("supertoto, header alone is a row")
        << QStringList{"--summering", "--ofullstandig", "supertoto", "--------------", fixture("rows_one_break.txt")}
        << QByteArray("14 rätt: 0\n13 rätt: 0\n12 rätt: 0\n11 rätt: 0\n10 rätt: 0\n9 rätt: 0\n8 rätt: 0\n"
                      "7 rätt: 0\n6 rätt: 0\n5 rätt: 0\n4 rätt: 0\n3 rätt: 0\n2 rätt: 0\n1 rätt: 0\n"
                      "0 rätt: 1\nRader: 1\n")
        << QByteArray();
}

void CliTest::summary()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, errors);
    const Run run = ratta(args);
    QCOMPARE(run.out, expected);
    QCOMPARE(run.err, errors);
    QCOMPARE(run.exitCode, ExitDone);
}

void CliTest::wrongArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("mentions");  // part of the message on standard error
    QTest::addColumn<bool>("withUsage");

    const QString rows = fixture("pool_stryk.txt");
    const int wrong = ExitWrongArguments;
    QTest::newRow("nothing") << QStringList{} << wrong << QByteArray("SPEL, RÄTT och FIL saknas.") << true;
    QTest::newRow("file missing") << QStringList{"stryk", "1X21X21X21X21"} << wrong << QByteArray("FIL saknas.") << true;
    QTest::newRow("one too many") << QStringList{"stryk", "1X21X21X21X21", rows, "extra"} << wrong
                                  << QByteArray("\"extra\"") << true;
    QTest::newRow("unknown game") << QStringList{"keno", "1,2,3", rows} << wrong
                                  << QByteArray("Okänt spel \"keno\"") << true;
    QTest::newRow("unknown option") << QStringList{"--snabbt", "stryk", "1X21X21X21X21", rows} << wrong
                                    << QByteArray("Okänt val \"--snabbt\"") << true;
    QTest::newRow("stryk row too short") << QStringList{"stryk", "1X21X21X21X2", rows} << wrong
                                         << QByteArray("ska ha 13 tecken") << true;
    QTest::newRow("stryk row of supertoto length") << QStringList{"stryk", "1X21X21X21X21X", rows} << wrong
                                                   << QByteArray("men \"1X21X21X21X21X\" har 14") << true;
    QTest::newRow("supertoto row too short") << QStringList{"supertoto", "1X21X21X21X21", rows} << wrong
                                             << QByteArray("ska ha 14 tecken") << true;
    QTest::newRow("other sign") << QStringList{"stryk", "1X21X0" "1X21X21", rows} << wrong
                                << QByteArray("Match 6 i den rätta raden har \"0\"") << true;
    QTest::newRow("a letter å counts once") << QStringList{"stryk", "1X21Xå1X21X21", rows} << wrong
                                            << QByteArray("Match 6 i den rätta raden har \"å\"") << true;
    QTest::newRow("lotto 36") << QStringList{"lotto", "1,5,12,20,27,30,36", rows} << wrong
                              << QByteArray("Numret 36 finns inte i lotto. Numren går från 1 till 35.") << true;
    QTest::newRow("maltips 31") << QStringList{"maltips", "1,2,3,4,5,6,7,31", rows} << wrong
                                << QByteArray("Numret 31 finns inte i maltips. Numren går från 1 till 30.") << true;
    QTest::newRow("lotto 0") << QStringList{"lotto", "0,5,12,20,27,30,33", rows} << wrong
                             << QByteArray("Numret 0 finns inte i lotto") << true;
    QTest::newRow("lotto huge") << QStringList{"lotto", "1,5,12,20,27,30,99999999999999999999", rows} << wrong
                                << QByteArray("Numret 99999999999999999999 finns inte") << true;
    QTest::newRow("lotto twice") << QStringList{"lotto", "1,5,12,20,27,30,05", rows} << wrong
                                 << QByteArray("Numret 5 står två gånger") << true;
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
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.startsWith("vexlo-ratta: "), run.err.constData());
    QVERIFY2(run.err.contains(mentions), run.err.constData());
    QCOMPARE(run.err.endsWith(usage()), withUsage);
}

void CliTest::help_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("-h") << QStringList{"-h"};
    QTest::newRow("among other arguments") << QStringList{"stryk", "--help", "1X2", "/nonexistent"};
}

void CliTest::help()
{
    QFETCH(QStringList, args);
    const Run run = ratta(args);
    QCOMPARE(run.exitCode, ExitDone);
    QCOMPARE(run.out, usage());
    QVERIFY(run.out.startsWith("Användning: vexlo-ratta [--ofullstandig] [--summering] SPEL RÄTT FIL\n"));
    QCOMPARE(run.err, QByteArray());
}

// "-" is standard input and "-X2..." a correct row whose match 1 has no result: neither is an option.
void CliTest::rowStartingWithDashIsNoOption()
{
    std::istringstream in("1,X,2,1,X,2,1,X,2,1,X,2,1,X\r\n2,X,2,1,X,2,1,X,2,1,X,2,1,X\r\n");
    std::ostringstream out;
    std::ostringstream err;
    const int status = runGrader({"--summering", "--ofullstandig", "supertoto", "-X21X21X21X21X", "-"}, in, out, err);
    QCOMPARE(err.str(), std::string());
    QCOMPARE(status, ExitDone);
    QVERIFY(out.str().starts_with("14 rätt: 0\n13 rätt: 2\n"));
    QVERIFY(out.str().ends_with("\nRader: 2\n"));
}

// Nothing but a regular file is read from a path, and standard input must be open and readable;
// everything else is refused at once with exit status 1.
void CliTest::onlyReadableInputIsRead_data()
{
    QVERIFY(dir_.isValid());
    QTest::addColumn<QString>("redirect");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("message");  // the whole of standard error

    const QString fifo = dir_.filePath(QStringLiteral("rader.fifo"));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    const QString folder = dir_.filePath(QStringLiteral("en mapp"));
    QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("en mapp")));
    const QByteArray cannotOpen = "vexlo-ratta: Filen kunde inte öppnas:\n";

    // No writer ever opens the FIFO: an open that waited for one would never end.
    QTest::newRow("a FIFO") << QString() << fifo
                            << cannotOpen + fifo.toUtf8()
                                   + "\n\nDet är en namngiven rörledning (FIFO), inte en vanlig fil.\n";
    QTest::newRow("/dev/zero") << QString() << QStringLiteral("/dev/zero")
                               << cannotOpen + "/dev/zero\n\nDet är en enhet, inte en vanlig fil.\n";
    QTest::newRow("a folder") << QString() << folder
                              << cannotOpen + folder.toUtf8() + "\n\nDet är en mapp, inte en fil.\n";
    QTest::newRow("a folder on standard input")
        << QStringLiteral("< '%1'").arg(folder) << QStringLiteral("-")
        << QByteArray("vexlo-ratta: Standard input kunde inte läsas. Det är en mapp, inte en fil.\n");
    QTest::newRow("standard input closed")
        << QStringLiteral("<&-") << QStringLiteral("-")
        << QByteArray("vexlo-ratta: Standard input kunde inte läsas. Den är stängd.\n");
    QTest::newRow("standard input open for writing only")
        << QStringLiteral("0>'%1'").arg(dir_.filePath(QStringLiteral("ut.txt"))) << QStringLiteral("-")
        << QByteArray("vexlo-ratta: Standard input kunde inte läsas. Den är inte öppen för läsning.\n");
    QTest::newRow("/dev/zero on standard input")
        << QStringLiteral("< /dev/zero") << QStringLiteral("-")
        << QByteArray("vexlo-ratta: Standard input kunde inte läsas. Det är en enhet, inte en vanlig fil.\n");
}

void CliTest::onlyReadableInputIsRead()
{
    QFETCH(QString, redirect);
    QFETCH(QString, file);
    QFETCH(QByteArray, message);
    const Run run = rattaRedirected(redirect.isEmpty() ? QStringLiteral("< /dev/null") : redirect,
                                    {QStringLiteral("stryk"), QStringLiteral("1X21X21X21X21"), file});
    QCOMPARE(run.err, message);
    QCOMPARE(run.exitCode, ExitRefused);
    QCOMPARE(run.out, QByteArray());
}

// vexlo-ratta's main runs the grader through this: no exception ends the program unexplained.
void CliTest::failuresAreExplained_data()
{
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
    const int status = explainFailures(
        [kind]() -> int {
            if (kind == 0)
                throw std::bad_alloc();
            if (kind == 1)
                throw std::runtime_error("Något gick fel");
            throw 7;
        },
        err);
    QCOMPARE(status, ExitRefused);
    QCOMPARE(QByteArray::fromStdString(err.str()), message);

    std::ostringstream quiet;
    QCOMPARE(explainFailures([] { return ExitWrongArguments; }, quiet), ExitWrongArguments);
    QCOMPARE(quiet.str(), std::string());
}

QTEST_MAIN(CliTest)
#include "tst_cli.moc"
