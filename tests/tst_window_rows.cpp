// Opening row files into the four tabs, through the window's open buttons.
#include "WindowTest.h"

#include <QDir>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using namespace vexlo;

namespace {

// Clicks a tab's open button on a window built for the test and then compares the tab's count
// caption, its memo text and the RowsNumbered flags with expected values. A fake holds what the
// user would supply: file paths in files, Yes or No in answers, and a whileAsking hook for the
// moment the question is open. It also records file choices, questions and errors for the checks.
// These queues must be filled before the click that uses them. The _data functions supply rows to
// the test of the same name, while the other tests set up their own files.
const QString Question = QStringLiteral(
    "Vill du numrera dina öppnade rader?\r\nDetta för att lätt hitta eventuella\r\n"
    "vinstrader och andra intressanta rader!\r\nObservera att ju fler rader desto längre tid tar det\r\n"
    "att numrera raderna!");

} // namespace

class WindowRowsTest : public QObject {
    Q_OBJECT
private slots:
    void open_data();
    void open();
    void noAnswerKeepsOtherTabsFlag();
    void cancelledChoiceKeepsEarlierLoad();
    void loadingTwiceReplaces();
    void failedReadChangesNothing_data();
    void failedReadChangesNothing();
    void failureAtTheQuestionChangesNothing();
    void numberedRowsAreDrawnNotCopied();

private:
    QString write(const QString& name, const QByteArray& bytes) { return files_.write(name, bytes); }
    // The window is local to a test function, but these files last as long as the test object.
    // Names such as r.txt, ok.txt and rader.txt are therefore used more than once, and a test must
    // write its file before it clicks.
    TemporaryFiles files_;
};

void WindowRowsTest::open_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("flag"); // RowsNumbered of the tab afterwards: the number tabs always number

    // One header line and ten rows. Stryk takes the first line as a header, so it expects a count
    // of 10 and numbers from 0. Supertoto takes the same line as a row, so it expects 11 and
    // numbers from 1.
    const QByteArray eleven = "Stryktipset\r\nE,1\r\nE,2\r\nE,3\r\nE,4\r\nE,5\r\nE,6\r\nE,7\r\nE,8\r\nE,9\r\nE,10\r\n";
    QString numbered0, numbered1;
    // Skipping empty parts drops the piece after the last line break, which would otherwise add an
    // expected line "11: ".
    const QStringList lines = QString::fromLatin1(eleven).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (int i = 0; i < lines.size(); ++i) {
        numbered0 += QStringLiteral("%1: %2\n").arg(i).arg(lines[i]);
        numbered1 += QStringLiteral("%1: %2\n").arg(i + 1).arg(lines[i]);
    }
    // The memo text is compared with plain \n line ends, whatever the file used.
    const QString plain = QString::fromLatin1(eleven).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTest::newRow("Stryk, Yes") << 0 << eleven << true << "10" << numbered0 << true << 1;
    QTest::newRow("Stryk, No") << 0 << eleven << false << "10" << plain << true << 0;
    // The count is of rows: a first line that is a row counts, a header and blank lines do not.
    const QByteArray noHeader = "1X21X21X21X21\n\n1111111111111\n \n";
    QTest::newRow("Stryk, no header") << 0 << noHeader << false << "2" << QString::fromLatin1(noHeader) << true << 0;
    // With a first line that Supertoto does take as a header, the count is 1 for two lines.
    const QByteArray totoHeader = "Supertoto omg 12\n2211X221121X22\n";
    QTest::newRow("Supertoto, a header") << 1 << totoHeader << false << "1" << QString::fromLatin1(totoHeader) << true << 0;
    QTest::newRow("Supertoto, Yes") << 1 << eleven << true << "11" << numbered1 << true << 1;
    QTest::newRow("Supertoto, No") << 1 << eleven << false << "11" << plain << true << 0;

    const QByteArray lotto = "Lotto\nA,1,2,3,4,5,6,7\nA,8,9,10,11,12,13,14\n\nA,1,5,9,12,20,30,35\nA,2\nA,3\nA,4";
    // Empty parts are kept here, so the blank line becomes "3: " and the last row is "7: A,4". The
    // eight lines hold one header and one blank, which leaves the count of 6. The file has no
    // final line break, but the expected text ends with one.
    QString lottoNumbered;
    const QStringList lottoLines = QString::fromLatin1(lotto).split(QLatin1Char('\n'));
    for (int i = 0; i < lottoLines.size(); ++i)
        lottoNumbered += QStringLiteral("%1: %2\n").arg(i).arg(lottoLines[i]);
    // The empty line keeps its number and is no row.
    QTest::newRow("Lotto, 8 lines, no question") << 2 << lotto << true << "6" << lottoNumbered << false << 1;
    QTest::newRow("Måltips, 8 lines, no question") << 3 << lotto << true << "6" << lottoNumbered << false << 1;

    // An empty file still brings up the question on tabs 0 and 1, and the flag ends as 1 on all
    // four tabs although there is nothing to number.
    for (int tab = 0; tab < 4; ++tab)
        QTest::addRow("empty file, tab %d", tab) << tab << QByteArray() << true << "0" << QString()
                                                  << (tab < 2) << 1;
    // The bytes E5, E4 and F6 do not form valid UTF-8 in these places, so the expected å, ä and ö
    // come out only if the text is read as Windows-1252.
    QTest::newRow("Stryk, Windows-1252 header")
        << 0 << QByteArray("M\xe5ltips \xe4\xf6\r\nE,1\r\n") << true << "1" << QStringLiteral("0: Måltips äö\n1: E,1\n")
        << true << 1;
    // Not a row file at all: NUL bytes and bytes that are no UTF-8 still open, as Windows-1252.
    QTest::newRow("Lotto, binary bytes")
        << 2 << QByteArray("\0\xff\x80" "ab\r\n\0", 8) << true
        << "1" << (QStringLiteral("0: ") + QChar(0) + QStringLiteral("ÿ€ab\n1: ") + QChar(0) + QStringLiteral("\n"))
        << false << 1;
    // Numbers already in the file are ordinary text: "1: 1,X" becomes "1: 1: 1,X" and nothing is
    // stripped.
    QTest::newRow("Supertoto, lines already numbered")
        << 1 << QByteArray("1: 1,X\n2: X,2\n") << true << "2" << QStringLiteral("1: 1: 1,X\n2: 2: X,2\n") << true << 1;
}

void WindowRowsTest::open()
{
    QFETCH(int, tab);
    QFETCH(QByteArray, file);
    QFETCH(bool, yes);
    QFETCH(QString, count);
    QFETCH(QString, memo);
    QFETCH(bool, asked);
    QFETCH(int, flag);
    WindowUnderTest w;
    // 7 is neither of the flag values the rows expect, 0 and 1, so a stray write to another tab
    // shows up in the loop at the end.
    w->RowsNumbered.fill(7); // no tab may change another tab's flag
    const GameTab& t = w->tabs()[std::size_t(tab)];
    w.fake->files.push_back(write(QStringLiteral("rader.txt"), file));
    w.fake->answers.push_back(yes);
    QString countWhileAsking;
    // The caption has to be read from inside the question, because a check after the click could
    // not tell which came first. Without a question the string stays empty, so it is compared only
    // when asked is set.
    w.fake->whileAsking = [&] { countWhileAsking = t.count->caption(); };

    QTest::mouseClick(t.open, Qt::LeftButton);

    QCOMPARE(w.fake->fileChoices, 1);
    QCOMPARE(t.count->caption(), count);
    QCOMPARE(w.memoText(t.rows), memo);
    // Comparing the whole list checks the wording and also that the question came exactly once, or
    // not at all.
    QCOMPARE(w.fake->questions, asked ? QStringList{Question} : QStringList{});
    if (asked)
        QCOMPARE(countWhileAsking, count); // the count shows before the question
    for (int other = 0; other < int(w->RowsNumbered.size()); ++other)
        QCOMPARE(w->RowsNumbered[std::size_t(other)], other == tab ? flag : 7);
    QVERIFY(w.fake->errors.isEmpty());
}

// Each pool tab keeps its own numbering flag.
void WindowRowsTest::noAnswerKeepsOtherTabsFlag()
{
    WindowUnderTest w;
    const QString path = write(QStringLiteral("r.txt"), "Stryktipset\nE,1\n");
    // The same file goes to both tabs, so the differing memo texts and flags can come only from
    // the answers, Yes for Stryk and then No for Supertoto.
    w.fake->files = {path, path};
    w.fake->answers = {true, false};
    QTest::mouseClick(w->tab(Game::Stryk).open, Qt::LeftButton);
    QTest::mouseClick(w->tab(Game::Supertoto).open, Qt::LeftButton);
    QCOMPARE(w->RowsNumbered[0], 1);
    QCOMPARE(w->RowsNumbered[1], 0);
    QCOMPARE(w.memoText(w->tab(Game::Stryk).rows), QStringLiteral("0: Stryktipset\n1: E,1\n"));
    QCOMPARE(w.memoText(w->tab(Game::Supertoto).rows), QStringLiteral("Stryktipset\nE,1\n"));
}

void WindowRowsTest::cancelledChoiceKeepsEarlierLoad()
{
    WindowUnderTest w;
    // The nullopt stands for a file dialog that was cancelled. The second click still counts as a
    // file choice but must not reach the question, so one answer is enough.
    w.fake->files = {write(QStringLiteral("r.txt"), "H\nE,1\nE,2\n"), std::nullopt};
    w.fake->answers = {true};
    QTest::mouseClick(w->tab(Game::Stryk).open, Qt::LeftButton);
    QTest::mouseClick(w->tab(Game::Stryk).open, Qt::LeftButton);
    QCOMPARE(w.fake->fileChoices, 2);
    QCOMPARE(w.fake->questions.size(), 1);
    QCOMPARE(w->tab(Game::Stryk).count->caption(), QStringLiteral("2"));
    QCOMPARE(w.memoText(w->tab(Game::Stryk).rows), QStringLiteral("0: H\n1: E,1\n2: E,2\n"));
    QCOMPARE(w->RowsNumbered[0], 1);
}

void WindowRowsTest::loadingTwiceReplaces()
{
    WindowUnderTest w;
    // No answers are queued because the Lotto tab does not ask. The second file is shorter than
    // the first, so leftover lines or an old count of 3 would show.
    w.fake->files = {write(QStringLiteral("a.txt"), "Lotto\nA,1\nA,2\nA,3\n"), write(QStringLiteral("b.txt"), "Lotto\nB,9\n")};
    QTest::mouseClick(w->tab(Game::Lotto).open, Qt::LeftButton);
    QTest::mouseClick(w->tab(Game::Lotto).open, Qt::LeftButton);
    QCOMPARE(w.memoText(w->tab(Game::Lotto).rows), QStringLiteral("0: Lotto\n1: B,9\n"));
    QCOMPARE(w->tab(Game::Lotto).count->caption(), QStringLiteral("1"));
}

void WindowRowsTest::failedReadChangesNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    QDir().mkdir(files_.path(QStringLiteral("en-mapp")));
    // The path is built on all platforms because the "a FIFO" row uses it even where the test then
    // skips that row.
    const QString fifo = files_.path(QStringLiteral("rader.fifo"));
#ifndef Q_OS_WIN
    // On failure QVERIFY returns from this function at once, before any row is added.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
#endif
    QTest::newRow("missing file") << files_.path(QStringLiteral("finns-inte.txt")) << "Filen finns inte.";
    QTest::newRow("a folder") << files_.path(QStringLiteral("en-mapp")) << "Det är en mapp, inte en fil.";
    // Nobody writes to the FIFO: a loader that waited for a writer would never come back.
    QTest::newRow("a FIFO") << fifo << "Det är en namngiven rörledning (FIFO), inte en vanlig fil.";
    // Reading /dev/zero never reaches an end, so a loader has to refuse it by its kind and not by
    // its content.
    QTest::newRow("/dev/zero") << "/dev/zero" << "Det är en enhet, inte en vanlig fil.";
}

void WindowRowsTest::failedReadChangesNothing()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
#ifdef Q_OS_WIN
    // The tags must match the row names in the _data function. QSKIP leaves out the current row
    // and the others still run.
    if (QByteArray(QTest::currentDataTag()) == "a FIFO")
        QSKIP("Windows has no FIFOs in its file system");
    if (QByteArray(QTest::currentDataTag()) == "/dev/zero")
        QSKIP("Windows has no /dev/zero");
#endif
    WindowUnderTest w;
    w.fake->files = {write(QStringLiteral("ok.txt"), "H\nE,1\n"), path};
    w.fake->answers = {true};
    QTest::mouseClick(w->tab(Game::Stryk).open, Qt::LeftButton);
    // The added line makes the memo differ from ok.txt, so clearing it or loading the old file
    // again would be noticed. The count stays at 1, as it belongs to the load.
    w->tab(Game::Stryk).rows->appendLine("ändrad för hand");
    const QString before = w.memoText(w->tab(Game::Stryk).rows);

    QTest::mouseClick(w->tab(Game::Stryk).open, Qt::LeftButton);

    QCOMPARE(w.memoText(w->tab(Game::Stryk).rows), before);
    QCOMPARE(w->tab(Game::Stryk).count->caption(), QStringLiteral("1"));
    QCOMPARE(w->RowsNumbered[0], 1);
    QCOMPARE(w.fake->questions.size(), 1);
    QCOMPARE(w.fake->errors, QStringList{QStringLiteral("Filen kunde inte öppnas:\n") + path + QStringLiteral("\n\n") + reason});
}

// Running out of memory while the question is open must not leave new rows under the old flag.
void WindowRowsTest::failureAtTheQuestionChangesNothing()
{
    WindowUnderTest w;
    // The second file has two rows against one in the first, so a count updated too early would
    // show as 2.
    w.fake->files = {write(QStringLiteral("ok.txt"), "H\nE,1\n"), write(QStringLiteral("ny.txt"), "H\nE,2\nE,X\n")};
    w.fake->answers = {true};
    QTest::mouseClick(w->tab(Game::Stryk).open, Qt::LeftButton);
    w->tab(Game::Stryk).rows->appendLine("ändrad för hand");
    const QString before = w.memoText(w->tab(Game::Stryk).rows);

    w.fake->whileAsking = [] { throw std::bad_alloc(); };
    // The handler is called directly, since Qt does not support exceptions passing through its
    // event delivery, as they would after a mouse click.
    QVERIFY_THROWS_EXCEPTION(std::bad_alloc, w->Button1Click());

    QCOMPARE(w.memoText(w->tab(Game::Stryk).rows), before);
    QCOMPARE(w->tab(Game::Stryk).count->caption(), QStringLiteral("1"));
    QCOMPARE(w->RowsNumbered[0], 1);
}

// A numbered tab shows, copies and grades the numbered text while holding the file's text once.
void WindowRowsTest::numberedRowsAreDrawnNotCopied()
{
    WindowUnderTest w;
    w.fake->files = {write(QStringLiteral("rader.txt"), "Stryktipset\r\nE,1,X,2,1,X,2,1,X,2,1,X,2,1\r\n")};
    w.fake->answers = {true};
    QTest::mouseClick(w->tab(Game::Stryk).open, Qt::LeftButton);
    QCOMPARE(w->tab(Game::Stryk).rows->line(1), std::string("1: E,1,X,2,1,X,2,1,X,2,1,X,2,1"));
    const LineView held = w->tab(Game::Stryk).rows->lines().line(1);
    QCOMPARE(held.number, std::int64_t(1));
    QCOMPARE(std::string(held.text), std::string("E,1,X,2,1,X,2,1,X,2,1,X,2,1"));
    w->tab(Game::Stryk).rows->selectAll();
    w->tab(Game::Stryk).rows->copy();
    // The copied text carries the numbers and uses \n, though the file has \r\n.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("0: Stryktipset\n1: E,1,X,2,1,X,2,1,X,2,1,X,2,1\n"));
}

// The moc file is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header.
QTEST_MAIN(WindowRowsTest)
#include "tst_window_rows.moc"
