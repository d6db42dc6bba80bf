// Grading through the window: open a file, enter the correct row, press "RÄTTA!", read the report.
#include "WindowTest.h"

#include "grading/Grading.h"
#include "platform/Colours.h"

#include <QCheckBox>
#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <map>

using namespace vexlo;

namespace {

const QString Labels[] = {"Noll", "Ett", "Tva", "Tre", "Fyra", "Fem", "Sex", "Sju", "Atta",
                          "Nio", "Tio", "Elva", "Tolv", "Tretton", "Fjorton"};
const QString Rule(55, QLatin1Char('-'));

QString list(int hits, const std::map<int, QString>& rows)
{
    const auto found = rows.find(hits);
    return Labels[hits] + QStringLiteral(" ratt pa rader: ") + (found == rows.end() ? QString() : found->second);
}

// A pool report: every list with a rule line under it, then the closing block of the top four.
QString poolReport(int matches, const std::map<int, QString>& rows)
{
    QStringList lines;
    for (int k = 0; k <= matches; ++k)
        lines << list(k, rows) << Rule;
    lines << Rule << QStringLiteral("Mojliga vinstrader: ") << Rule;
    for (int k = matches - 3; k <= matches; ++k)
        lines << list(k, rows);
    lines << Rule;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// A number report: the lists with rule lines between them.
QString numberReport(int maxHits, const std::map<int, QString>& rows)
{
    QStringList lines;
    for (int k = 0; k <= maxHits; ++k) {
        if (k > 0)
            lines << Rule;
        lines << list(k, rows);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

const QString Incomplete = QStringLiteral(
    "Du MÅSTE kryssa i alla matcher för att kunna rätta!\r\n\r\nOm du har en ofullständig rad du vill rätta:\r\n"
    "klicka i 'Rätta ofullständig rad' och försök igen!");

QString fixture(const char* name)
{
    return QStringLiteral(VEXLO_FIXTURES "/") + QString::fromLatin1(name);
}

} // namespace

class WindowGradingTest : public QObject {
    Q_OBJECT
private slots:
    void strykEndToEnd_data();
    void strykEndToEnd();
    void supertotoEndToEnd();
    void eachPoolTabReadsItsOwnNumbering();
    void completenessCheck_data();
    void completenessCheck();
    void emptyMemoGivesFullReport();
    void lottoEndToEnd();
    void maltipsEndToEnd();
    void countCheck_data();
    void countCheck();
    void eurojackpotEndToEnd();
    void eurojackpotCountCheck_data();
    void eurojackpotCountCheck();
    void rowsFromOtherTools();
    void byteOrderMarkAloneIsEmpty();
    void staleNoticesClose();
    void doubleClickGoesToTheRow_data();
    void doubleClickGoesToTheRow();
    void goToRowByNumber();
    void rowZeroWhereNoHeaderIs();
    void correctRowPasted_data();
    void correctRowPasted();
    void correctRowCopied();
};

void WindowGradingTest::strykEndToEnd_data()
{
    QTest::addColumn<bool>("numbered");
    QTest::newRow("rows numbered") << true;
    QTest::newRow("rows as opened") << false;
}

void WindowGradingTest::strykEndToEnd()
{
    QFETCH(bool, numbered);
    WindowUnderTest w;
    w.fake->files.push_back(fixture("window_stryk.txt"));
    w.fake->answers.push_back(numbered);
    QTest::mouseClick(w->tab(Game::Stryk).open, Qt::LeftButton);
    QCOMPARE(w->tab(Game::Stryk).count->caption(), QStringLiteral("5"));
    w.chooseRow(QStringLiteral("1X21X21X21X21"));
    w->tab(Game::Stryk).report->setText("gammalt resultat");

    QTest::mouseClick(w->tab(Game::Stryk).grade, Qt::LeftButton);

    // Row 5 has "x" where "X" is right: read by its fields, and the player is told after the report.
    QCOMPARE(int(w.fake->boxes.size()), 1);
    QCOMPARE(w.fake->boxes[0].text, QStringLiteral("1 rad lästes efter sina fält: rad 5."));
    QCOMPARE(w.fake->boxes[0].caption, QStringLiteral("Rättning!"));
    QCOMPARE(w.memoText(w->tab(Game::Stryk).report),
             poolReport(13, {{4, "3,"}, {5, "2,"}, {12, "4,"}, {13, "1,5,"}}));
    QCOMPARE(w->tab(Game::Stryk).report->lineCount(), 36);
    QCOMPARE(w->ProgressBar1->min(), 0);
    QCOMPARE(w->ProgressBar1->max(), 6);
    QCOMPARE(w->ProgressBar1->position(), 5);

    // A second press gives the same report.
    const QString first = w.memoText(w->tab(Game::Stryk).report);
    QTest::mouseClick(w->tab(Game::Stryk).grade, Qt::LeftButton);
    QCOMPARE(w.memoText(w->tab(Game::Stryk).report), first);
}

void WindowGradingTest::supertotoEndToEnd()
{
    WindowUnderTest w;
    w.clickTab(1);
    w.fake->files.push_back(fixture("window_supertoto.txt"));
    w.fake->answers.push_back(true);
    QTest::mouseClick(w->tab(Game::Supertoto).open, Qt::LeftButton);
    QCOMPARE(w->tab(Game::Supertoto).count->caption(), QStringLiteral("3"));
    w.chooseRow(QStringLiteral("1X21X21X21X21X"));

    QTest::mouseClick(w->tab(Game::Supertoto).grade, Qt::LeftButton);

    QCOMPARE(w.memoText(w->tab(Game::Supertoto).report), poolReport(14, {{4, "2,"}, {13, "3,"}, {14, "1,"}}));
    QCOMPARE(w->tab(Game::Supertoto).report->lineCount(), 38);
    QCOMPARE(w->ProgressBar1->max(), 3);
    QCOMPARE(w->ProgressBar1->position(), 2);
}

// Rows numbered on one pool tab are not read as numbered on the other, whatever order the loads came in.
void WindowGradingTest::eachPoolTabReadsItsOwnNumbering()
{
    WindowUnderTest w;
    w.fake->files = {fixture("window_stryk.txt"), fixture("window_supertoto.txt")};
    w.fake->answers = {true, false};
    QTest::mouseClick(w->tab(Game::Stryk).open, Qt::LeftButton);
    w.clickTab(1);
    QTest::mouseClick(w->tab(Game::Supertoto).open, Qt::LeftButton);
    w.chooseRow(QStringLiteral("1X21X21X21X21X"));
    QTest::mouseClick(w->tab(Game::Supertoto).grade, Qt::LeftButton);
    w.clickTab(0);
    QTest::mouseClick(w->tab(Game::Stryk).grade, Qt::LeftButton);
    QCOMPARE(w.memoText(w->tab(Game::Stryk).report), poolReport(13, {{4, "3,"}, {5, "2,"}, {12, "4,"}, {13, "1,5,"}}));
    QCOMPARE(w.memoText(w->tab(Game::Supertoto).report), poolReport(14, {{4, "2,"}, {13, "3,"}, {14, "1,"}}));
}

void WindowGradingTest::completenessCheck_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("signs");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("caption"); // empty: grading goes on
    QTest::newRow("nothing chosen") << 0 << "" << false << "Rättning!!";
    QTest::newRow("match 1 cleared") << 0 << "-X21X21X21X21" << false << "Rättning!!";
    QTest::newRow("5 and 9 missing") << 0 << "1X21-21X-1X21" << false << "Rättning!";
    QTest::newRow("13 missing") << 0 << "1X21X21X21X2" << false << "Rättning!";
    QTest::newRow("Stryk ignores 14") << 0 << "1X21X21X21X21" << false << "";
    QTest::newRow("Supertoto needs 14") << 1 << "1X21X21X21X21" << false << "Rättning!";
    QTest::newRow("Supertoto complete") << 1 << "1X21X21X21X21X" << false << "";
    QTest::newRow("ticked, nothing chosen") << 0 << "" << true << "";
    QTest::newRow("Supertoto ticked") << 1 << "-" << true << "";
}

void WindowGradingTest::completenessCheck()
{
    QFETCH(int, tab);
    QFETCH(QString, signs);
    QFETCH(bool, ticked);
    QFETCH(QString, caption);
    WindowUnderTest w;
    w.clickTab(1); // every match group shown while choosing
    w.chooseRow(signs);
    w.clickTab(tab);
    const GameTab& poolTab = w->tabs()[std::size_t(tab)];
    poolTab.incomplete->setChecked(ticked);
    Memo* result = poolTab.report;
    const QString before = w.memoText(result);

    QTest::mouseClick(poolTab.grade, Qt::LeftButton);

    if (caption.isEmpty()) {
        // Graded: no refusal (Supertoto's start-up text is no row, and the player is told so).
        for (const FakeServices::Box& box : w.fake->boxes)
            QVERIFY(box.text != Incomplete);
        QCOMPARE(result->lineCount(), tab == 0 ? 36 : 38);
        return;
    }
    QCOMPARE(int(w.fake->boxes.size()), 1);
    QCOMPARE(w.fake->boxes[0].caption, caption);
    QCOMPARE(w.fake->boxes[0].text, Incomplete);
    QCOMPARE(w.memoText(result), before);
    QCOMPARE(w->ProgressBar1->max(), 100);
    QCOMPARE(w->ProgressBar1->position(), 0);
}

void WindowGradingTest::emptyMemoGivesFullReport()
{
    WindowUnderTest w;
    w->tab(Game::Supertoto).incomplete->setChecked(true);
    w->tab(Game::Supertoto).rows->clear();
    w.clickTab(1);
    QTest::mouseClick(w->tab(Game::Supertoto).grade, Qt::LeftButton);
    QCOMPARE(w.memoText(w->tab(Game::Supertoto).report), poolReport(14, {}));
    QCOMPARE(w->ProgressBar1->min(), 0);
    QCOMPARE(w->ProgressBar1->max(), 0);

    // The start-up text on Supertoto is graded as row 1.
    w->tab(Game::Supertoto).rows->setText("Här visas dina öppnade rader!\n");
    QTest::mouseClick(w->tab(Game::Supertoto).grade, Qt::LeftButton);
    QCOMPARE(w.memoText(w->tab(Game::Supertoto).report), poolReport(14, {{0, "1,"}}));
}

void WindowGradingTest::lottoEndToEnd()
{
    WindowUnderTest w;
    w.clickTab(2);
    for (int number : {1, 5, 12, 20, 27, 30, 33})
        w->numberBox(number)->setChecked(true);
    w.fake->files.push_back(fixture("window_lotto.txt"));
    QTest::mouseClick(w->tab(Game::Lotto).open, Qt::LeftButton);
    QCOMPARE(w->tab(Game::Lotto).count->caption(), QStringLiteral("4"));  // the empty line is no row
    QVERIFY(w.fake->questions.isEmpty());
    QString reportWhileReminded;
    w.fake->whileBoxOpen = [&] { reportWhileReminded = w.memoText(w->tab(Game::Lotto).report); };

    QTest::mouseClick(w->tab(Game::Lotto).grade, Qt::LeftButton);

    // A row's 1 counts also when it stands last; the empty line is in no list.
    const QString expected = numberReport(7, {{0, "3,"}, {1, "5,"}, {5, "1,"}, {7, "2,"}});
    QCOMPARE(w.memoText(w->tab(Game::Lotto).report), expected);
    QCOMPARE(w->tab(Game::Lotto).report->lineCount(), 15);
    QCOMPARE(int(w.fake->boxes.size()), 1);
    QCOMPARE(w.fake->boxes[0].text, QStringLiteral("Kom ihåg att kolla tilläggs nummer!"));
    QCOMPARE(w.fake->boxes[0].caption, QStringLiteral("Rättning!!"));
    QCOMPARE(reportWhileReminded, expected); // the report stands before the reminder
    QCOMPARE(w->ProgressBar1->max(), 6);
    QCOMPARE(w->ProgressBar1->position(), 5);
}

void WindowGradingTest::maltipsEndToEnd()
{
    WindowUnderTest w;
    w.clickTab(2);
    w->numberBox(33)->setChecked(true); // left from Lotto: Måltips never reads it
    w.clickTab(3);
    for (int number : {1, 5, 9, 12, 20, 27, 30, 4})
        w->numberBox(number)->setChecked(true);
    w.fake->files.push_back(fixture("window_lotto.txt"));
    QTest::mouseClick(w->tab(Game::Maltips).open, Qt::LeftButton);

    QTest::mouseClick(w->tab(Game::Maltips).grade, Qt::LeftButton);

    QCOMPARE(w.memoText(w->tab(Game::Maltips).report),
             numberReport(8, {{2, "3,5,"}, {6, "1,2,"}}));
    QCOMPARE(w->tab(Game::Maltips).report->lineCount(), 17);
    // Lotto rows of seven numbers are no Måltips rows.
    QCOMPARE(int(w.fake->boxes.size()), 1);
    QVERIFY(w.fake->boxes[0].text.startsWith(QStringLiteral("4 rader kunde inte läsas som enkla rader: rad 1, 2, 3 och 5.")));
}

void WindowGradingTest::countCheck_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QList<int>>("ticks");
    QTest::addColumn<QString>("message"); // empty: grading goes on
    const QString few = QStringLiteral("Du har klickat i för några nummer!Försök igen!");
    const QString many = QStringLiteral("Du har klickat i för många nummer!Försök igen!");
    QTest::newRow("Lotto, none") << 2 << QList<int>{} << few;
    QTest::newRow("Lotto, 6") << 2 << QList<int>{1, 2, 3, 4, 5, 6} << few;
    QTest::newRow("Lotto, 7") << 2 << QList<int>{1, 2, 3, 4, 5, 6, 35} << "";
    QTest::newRow("Lotto, 8") << 2 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << many;
    QTest::newRow("Måltips, 7") << 3 << QList<int>{1, 2, 3, 4, 5, 6, 7} << few;
    QTest::newRow("Måltips, 8") << 3 << QList<int>{1, 2, 3, 4, 5, 6, 7, 30} << "";
    QTest::newRow("Måltips, 9") << 3 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << many;
    QTest::newRow("Måltips, 8 and 31-35") << 3 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 31, 35} << "";
    QTest::newRow("Måltips, 6 and 31-32") << 3 << QList<int>{1, 2, 3, 4, 5, 6, 31, 32} << few;
    QTest::newRow("Lotto counts 31-35") << 2 << QList<int>{1, 2, 3, 4, 5, 6, 7, 31} << many;
}

void WindowGradingTest::countCheck()
{
    QFETCH(int, tab);
    QFETCH(QList<int>, ticks);
    QFETCH(QString, message);
    WindowUnderTest w;
    w.clickTab(2);
    for (int number : ticks)
        w->numberBox(number)->setChecked(true); // 31-35 are ticked while Lotto shows them
    w.clickTab(tab);
    const GameTab& numberTab = w->tabs()[std::size_t(tab)];
    Memo* result = numberTab.report;
    const QString before = w.memoText(result);

    QTest::mouseClick(numberTab.grade, Qt::LeftButton);

    if (message.isEmpty()) {
        QCOMPARE(result->lineCount(), tab == 2 ? 15 : 17);
        return;
    }
    QCOMPARE(int(w.fake->boxes.size()), 1);
    QCOMPARE(w.fake->boxes[0].text, message);
    QCOMPARE(w.fake->boxes[0].caption, QStringLiteral("Rättning!!"));
    QCOMPARE(w.memoText(result), before);
    QCOMPARE(w->ProgressBar1->max(), 100);
    for (int number : ticks)
        QVERIFY(w->numberBox(number)->isChecked());
}


// Eurojackpot's numbers do not fit the laid-out boxes: its tab shows a panel of its own, 50 numbers
// and 12 euro numbers, read for the grading; the report is the one vexlo-ratta prints.
void WindowGradingTest::eurojackpotEndToEnd()
{
    WindowUnderTest w;
    const GameTab& tab = w->tab(Game::Eurojackpot);
    NumberEntry* entry = w->entryOf(Game::Eurojackpot);
    QVERIFY(entry);
    QVERIFY(!entry->isVisible());
    w.clickTab(w->PageControl1->indexOf(tab.sheet));
    QVERIFY(entry->isVisible());
    for (int number = 1; number <= 35; ++number)
        QVERIFY(!w->numberBox(number)->isVisible());
    for (int match = 1; match <= 14; ++match)
        QVERIFY(!w->matchGroup(match)->isVisible());
    QCOMPARE(entry->findChild<QLabel*>(QStringLiteral("eurojackpot_NumberHeading"))->text(), QStringLiteral("Välj 5 nummer"));
    QCOMPARE(entry->findChild<QLabel*>(QStringLiteral("eurojackpot_EuroNumberHeading"))->text(),
             QStringLiteral("Välj 2 euronummer"));
    // Every box within the panel, beside the page control.
    for (QCheckBox* box : entry->boxes())
        QVERIFY2(entry->mapTo(w->centralWidget(), box->geometry().bottomRight()).x() < w->PageControl1->x(),
                 qPrintable(box->objectName()));
    QCOMPARE(int(entry->boxes().size()), 62);

    for (int number : {3, 8, 14, 19, 22})
        QTest::mouseClick(entry->numberBox(number), Qt::LeftButton, {}, QPoint(6, 8));
    for (int number : {5, 9})
        QTest::mouseClick(entry->euroBox(number), Qt::LeftButton, {}, QPoint(6, 8));
    w.fake->files.push_back(fixture("numbers_eurojackpot.txt"));
    QTest::mouseClick(tab.open, Qt::LeftButton);
    QTest::mouseClick(tab.grade, Qt::LeftButton);

    QFile expected(QStringLiteral(VEXLO_FIXTURES "/../outputs/expected/eurojackpot.out"));
    QVERIFY(expected.open(QIODevice::ReadOnly));
    QCOMPARE(w.memoText(tab.report), QString::fromUtf8(expected.readAll()));
    // The tab's report starts with no word of tilläggsnummer, which Eurojackpot draws none of.
    WindowUnderTest fresh;
    QCOMPARE(fresh.memoText(fresh->tab(Game::Eurojackpot).report), QStringLiteral("Här visas resultatet av rättningen.\n"));
}

void WindowGradingTest::eurojackpotCountCheck_data()
{
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QList<int>>("euroNumbers");
    QTest::addColumn<QString>("message");  // empty: grading goes on
    const QList<int> five{3, 8, 14, 19, 50};
    QTest::newRow("right") << five << QList<int>{1, 12} << QString();
    QTest::newRow("four numbers") << QList<int>{3, 8, 14, 19} << QList<int>{1, 12}
                                  << QStringLiteral("Du har klickat i för några nummer!Försök igen!");
    QTest::newRow("six numbers") << QList<int>{3, 8, 14, 19, 36, 50} << QList<int>{1, 12}
                                 << QStringLiteral("Du har klickat i för många nummer!Försök igen!");
    QTest::newRow("one euro number") << five << QList<int>{12}
                                     << QStringLiteral("Du har klickat i för få euronummer!Försök igen!");
    QTest::newRow("three euro numbers") << five << QList<int>{1, 2, 12}
                                        << QStringLiteral("Du har klickat i för många euronummer!Försök igen!");
}

void WindowGradingTest::eurojackpotCountCheck()
{
    QFETCH(QList<int>, numbers);
    QFETCH(QList<int>, euroNumbers);
    QFETCH(QString, message);
    WindowUnderTest w;
    const GameTab& tab = w->tab(Game::Eurojackpot);
    w.clickTab(w->PageControl1->indexOf(tab.sheet));
    NumberEntry* entry = w->entryOf(Game::Eurojackpot);
    for (int number : numbers)
        entry->numberBox(number)->setChecked(true);
    for (int number : euroNumbers)
        entry->euroBox(number)->setChecked(true);
    const QString before = w.memoText(tab.report);

    QTest::mouseClick(tab.grade, Qt::LeftButton);

    if (message.isEmpty()) {
        QVERIFY(w.memoText(tab.report).startsWith(QStringLiteral("5+2 ratt pa rader: ")));
        QVERIFY(w.fake->boxes.empty());
        return;
    }
    QCOMPARE(int(w.fake->boxes.size()), 1);
    QCOMPARE(w.fake->boxes[0].text, message);
    QCOMPARE(w.fake->boxes[0].caption, QStringLiteral("Rättning!!"));
    QCOMPARE(w.memoText(tab.report), before);
}

// A Supertoto file written in the Stryktipset layout and a mathematical system on Stryk-/Europatips:
// every row counted right, and the player told how the lines were read.
void WindowGradingTest::rowsFromOtherTools()
{
    TemporaryFiles files;
    WindowUnderTest w;
    w.clickTab(1);
    w.fake->files.push_back(files.write(QStringLiteral("super.txt"), "E,1,X,2,1,X,2,1,X,2,1,X,2,1,X\n"
                                                                    "E,2,X,2,1,X,2,1,X,2,1,X,2,1,X\n"
                                                                    "1,X,2,1,X,2,1,X,2,1,X,2,1,X\n"));
    w.fake->answers.push_back(false);
    QTest::mouseClick(w->tab(Game::Supertoto).open, Qt::LeftButton);
    w.chooseRow(QStringLiteral("1X21X21X21X21X"));
    QTest::mouseClick(w->tab(Game::Supertoto).grade, Qt::LeftButton);
    QCOMPARE(w.memoText(w->tab(Game::Supertoto).report), poolReport(14, {{13, "2,"}, {14, "1,3,"}}));
    QCOMPARE(int(w.fake->boxes.size()), 1);
    QCOMPARE(w.fake->boxes[0].text, QStringLiteral("2 rader lästes efter sina fält: rad 1, 2."));

    w.clickTab(0);
    w.fake->files.push_back(files.write(QStringLiteral("system.txt"), "Stryktipset\r\n"
                                                                     "M6,1X2,X2,2,1,X,2,1,X,2,1,X,2,1\r\n"
                                                                     "E,1,X,2,1,X,2,1,X,2,1,X,2,2\r\n"));
    w.fake->answers.push_back(true);
    QTest::mouseClick(w->tab(Game::Stryk).open, Qt::LeftButton);
    w.chooseRow(QStringLiteral("1X21X21X21X21"));
    QTest::mouseClick(w->tab(Game::Stryk).grade, Qt::LeftButton);
    // The system's line stands once, under its best row.
    QCOMPARE(w.memoText(w->tab(Game::Stryk).report), poolReport(13, {{12, "2,"}, {13, "1,"}}));
    QCOMPARE(int(w.fake->boxes.size()), 2);
    QCOMPARE(w.fake->boxes[1].text, QStringLiteral("Rad 1 är ett matematiskt system och rättades som 6 enkelrader."));
}

// What an editor saves for an empty UTF-8 file opens as an empty file on every tab.
void WindowGradingTest::byteOrderMarkAloneIsEmpty()
{
    TemporaryFiles files;
    const QString path = files.write(QStringLiteral("tom.txt"), "\xEF\xBB\xBF");
    WindowUnderTest w;
    for (const GameTab& tab : w->tabs()) {
        w.clickTab(w->PageControl1->indexOf(tab.sheet));
        w.fake->files.push_back(path);
        QTest::mouseClick(tab.open, Qt::LeftButton);
        QCOMPARE(tab.rows->lineCount(), 0);
        QCOMPARE(tab.count->caption(), QStringLiteral("0"));
    }
    w.chooseRow(QStringLiteral("1X21X21X21X21X"));
    QTest::mouseClick(w->tab(Game::Supertoto).grade, Qt::LeftButton);
    QCOMPARE(w.memoText(w->tab(Game::Supertoto).report), poolReport(14, {}));
    QVERIFY(w.fake->boxes.empty());
}

// A notice about a tab's rows closes when that tab opens other rows or grades again, and only then.
void WindowGradingTest::staleNoticesClose()
{
    TemporaryFiles files;
    WindowUnderTest w;
    const QString odd = files.write(QStringLiteral("odd.txt"), "Stryktipset\nE,1,X\n");
    w.fake->files = {odd, odd};
    QTest::mouseClick(w->tab(Game::Stryk).open, Qt::LeftButton);
    w.chooseRow(QStringLiteral("1X21X21X21X21"));
    QTest::mouseClick(w->tab(Game::Stryk).grade, Qt::LeftButton);
    QCOMPARE(int(w.fake->boxes.size()), 1);
    QVERIFY(!w.fake->boxes[0].closed);

    // Grading another tab leaves it open; grading its own tab again closes it.
    w.clickTab(1);
    QTest::mouseClick(w->tab(Game::Supertoto).grade, Qt::LeftButton);
    QVERIFY(!w.fake->boxes[0].closed);
    w.clickTab(0);
    // The same rows graded again are not told of again: the notice stays, and no second comes.
    const int told = int(w.fake->boxes.size());  // Stryk's, and Supertoto's of its start-up text
    QTest::mouseClick(w->tab(Game::Stryk).grade, Qt::LeftButton);
    QCOMPARE(int(w.fake->boxes.size()), told);
    QVERIFY(!w.fake->boxes[0].closed);
    // Rows edited so that another notice holds: the old one closes, the new one shows.
    w->tab(Game::Stryk).rows->setText("Stryktipset\nE,1,X\nE,2\n");
    QTest::mouseClick(w->tab(Game::Stryk).grade, Qt::LeftButton);
    QCOMPARE(int(w.fake->boxes.size()), told + 1);
    QVERIFY(w.fake->boxes[0].closed);
    QVERIFY(!w.fake->boxes.back().closed);

    // So does opening another file on the tab.
    QTest::mouseClick(w->tab(Game::Stryk).open, Qt::LeftButton);
    QVERIFY(w.fake->boxes.back().closed);
}

void WindowGradingTest::doubleClickGoesToTheRow_data()
{
    QTest::addColumn<bool>("numbered");
    QTest::newRow("numbered rows") << true;
    QTest::newRow("rows as opened") << false;
}

// A double-click on a row number in a hit list selects that row in the row memo and shows it; one
// on a label selects no row.
void WindowGradingTest::doubleClickGoesToTheRow()
{
    QFETCH(bool, numbered);
    WindowUnderTest w;
    const GameTab& tab = w->tab(Game::Stryk);
    w.fake->files.push_back(fixture("window_stryk.txt"));
    w.fake->answers.push_back(numbered);
    QTest::mouseClick(tab.open, Qt::LeftButton);
    w.chooseRow(QStringLiteral("1X21X21X21X21"));
    QTest::mouseClick(tab.grade, Qt::LeftButton);
    const QString line = QString::fromStdString(tab.report->line(26));
    QCOMPARE(line, QStringLiteral("Tretton ratt pa rader: 1,5,"));
    const auto clickAt = [&](qsizetype offset) {
        const QRect place = tab.report->placeRect({26, std::size_t(offset)});
        QTest::mouseDClick(tab.report->viewport(), Qt::LeftButton, {}, place.center() + QPoint(1, 0));
    };

    clickAt(line.indexOf(QStringLiteral("Tretton")));
    QVERIFY(!tab.rows->hasSelection());

    clickAt(line.indexOf(QStringLiteral("5,")));
    QCOMPARE(tab.rows->caretPosition().line, std::size_t(5));
    QCOMPARE(QString::fromStdString(tab.rows->selectedText()),
             (numbered ? QStringLiteral("5: ") : QString()) + QStringLiteral("E,1,x,2,1,X,2,1,X,2,1,X,2,1"));
}

// "Gå till rad…" in the row memo's menu: a row number, then the same jump; no such row is told.
void WindowGradingTest::goToRowByNumber()
{
    WindowUnderTest w;
    const GameTab& tab = w->tab(Game::Supertoto);
    w.clickTab(1);
    w.fake->files.push_back(fixture("window_supertoto.txt"));
    QTest::mouseClick(tab.open, Qt::LeftButton);
    std::unique_ptr<QMenu> menu(tab.rows->createContextMenu());
    QAction* goTo = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QString::fromUtf8("Gå till rad…"))
            goTo = action;
    QVERIFY(goTo);
    QCOMPARE(goTo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));

    w.fake->texts = {QStringLiteral(" 3 "), QStringLiteral("4"), QStringLiteral("tre"), std::nullopt};
    goTo->trigger();
    QCOMPARE(tab.rows->caretPosition().line, std::size_t(2));  // Supertoto's row 3 is its line 2
    QVERIFY(w.fake->boxes.empty());
    goTo->trigger();
    goTo->trigger();
    QCOMPARE(int(w.fake->boxes.size()), 2);
    QCOMPARE(w.fake->boxes[0].text, QString::fromUtf8("Rad \"4\" finns inte bland raderna under fliken \"Supertoto\"."));
    QCOMPARE(w.fake->boxes[1].caption, QString::fromUtf8("Gå till rad"));
    goTo->trigger();  // cancelled: nothing
    QCOMPARE(int(w.fake->boxes.size()), 2);
    QCOMPARE(tab.rows->caretPosition().line, std::size_t(2));
}

// A file without a header: its first line is graded as row 0, told so, and can be gone to; with a
// header, row 0 is no row.
void WindowGradingTest::rowZeroWhereNoHeaderIs()
{
    for (const bool header : {false, true}) {
        WindowUnderTest w;
        const GameTab& tab = w->tab(Game::Stryk);
        TemporaryFiles files;
        w.fake->files.push_back(files.write(QStringLiteral("rader.txt"), QByteArray(header ? "Stryktipset\n" : "")
                                                                            + "1X21X21X21X21\n\n1111111111111\n"));
        w.fake->answers.push_back(false);
        QTest::mouseClick(tab.open, Qt::LeftButton);
        QCOMPARE(tab.count->caption(), QStringLiteral("2"));
        w.chooseRow(QStringLiteral("1X21X21X21X21"));
        QTest::mouseClick(tab.grade, Qt::LeftButton);
        const QString report = w.memoText(tab.report);
        QVERIFY2(report.contains(header ? QStringLiteral("Tretton ratt pa rader: 1,\n") : QStringLiteral("Tretton ratt pa rader: 0,\n")),
                 qPrintable(report));
        QVERIFY(report.contains(header ? QStringLiteral("Fem ratt pa rader: 3,\n") : QStringLiteral("Fem ratt pa rader: 2,\n")));
        QCOMPARE(int(w.fake->boxes.size()), 1);  // the notice of the lines read by their fields
        // Graded again, the same rows are not told of again.
        QTest::mouseClick(tab.grade, Qt::LeftButton);
        QCOMPARE(int(w.fake->boxes.size()), 1);
        if (!header)
            QVERIFY(w.fake->boxes[0].text.startsWith(
                QStringLiteral("Filen har ingen rubrikrad: dess första rad är en spelad rad och rättades som rad 0.")));
        std::unique_ptr<QMenu> menu(tab.rows->createContextMenu());
        for (QAction* action : menu->actions())
            if (action->text() == QString::fromUtf8("Gå till rad…")) {
                w.fake->texts = {QStringLiteral("0")};
                action->trigger();
            }
        QCOMPARE(int(w.fake->boxes.size()), header ? 2 : 1);  // and the refusal
        QCOMPARE(w.fake->boxes.back().text.startsWith(QStringLiteral("Rad \"0\" finns inte")), header);
        if (!header)
            QCOMPARE(QString::fromStdString(tab.rows->selectedText()), QStringLiteral("1X21X21X21X21"));
    }
}

// The correct row pasted with Ctrl+V where the focus is in the entry panel: the match groups or the
// number boxes take it whole; a text that is no correct row of the game changes nothing and says why.
void WindowGradingTest::correctRowPasted_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("entered");  // as "Kopiera rätt rad" gives it, empty when refused
    QTest::addColumn<QString>("told");     // the start of the refusal
    QTest::newRow("one word") << 0 << "1X21X21X21X21" << "1X21X21X21X21" << QString();
    QTest::newRow("commas, small x") << 0 << "1,x,2,1,X,2,1,X,2,1,X,2,1" << "1X21X21X21X21" << QString();
    QTest::newRow("blanks, an open match") << 0 << " 1 X 2 1 X 2 1 X 2 1 X 2 - " << "1X21X21X21X2-" << QString();
    QTest::newRow("supertoto") << 1 << "2211X221121X22" << "2211X221121X22" << QString();
    QTest::newRow("a sign short") << 0 << "1X21X21X21X2" << QString()
                                  << QString::fromUtf8("Den rätta raden för Stryk-/Europatips ska ha 13 tecken");
    QTest::newRow("a letter") << 0 << "1X21X21X21X2A" << QString() << QString::fromUtf8("Match 13 i den rätta raden har \"A\"");
    QTest::newRow("lotto, commas") << 2 << "3,8,14,19,22,27,33" << "3,8,14,19,22,27,33" << QString();
    QTest::newRow("lotto, blanks") << 2 << "33 27 22 19 14 8 3\n" << "3,8,14,19,22,27,33" << QString();
    QTest::newRow("maltips") << 3 << "1;2;3;4;5;6;7;30" << "1,2,3,4,5,6,7,30" << QString();
    QTest::newRow("lotto, six") << 2 << "3,8,14,19,22,27" << QString() << QString::fromUtf8("Raden har 6 nummer, men Lotto drar 7.");
    QTest::newRow("lotto, 36") << 2 << "3,8,14,19,22,27,36" << QString() << QString::fromUtf8("Numret 36 finns inte i Lotto.");
    QTest::newRow("nothing") << 2 << "  " << QString() << QString::fromUtf8("Det finns inga dragna nummer att klistra in");
    QTest::newRow("eurojackpot, a plus") << 5 << "3,8,14,19,22+5,9" << "3,8,14,19,22+5,9" << QString();
    QTest::newRow("eurojackpot, blanks") << 5 << "22 19 14 8 3 + 9 5" << "3,8,14,19,22+5,9" << QString();
    QTest::newRow("eurojackpot, no euro numbers") << 5 << "3,8,14,19,22" << QString()
                                                  << QString::fromUtf8("De dragna numren \"3,8,14,19,22\" saknar euronumren");
}

void WindowGradingTest::correctRowPasted()
{
    QFETCH(int, tab);
    QFETCH(QString, text);
    QFETCH(QString, entered);
    QFETCH(QString, told);
    WindowUnderTest w;
    w.clickTab(tab);
    const GameTab& shown = w->tabs()[std::size_t(tab)];
    // What stood there before: a refusal leaves it as it was.
    NumberEntry* own = w->entryOf(shown.game->game);
    if (shown.game->pool())
        w.choose(2, 2);
    else if (own)
        own->numberBox(5)->setChecked(true);
    else
        w->numberBox(5)->setChecked(true);
    QAction* copy = w->findChild<QAction*>(QStringLiteral("copyCorrectRow"));
    QVERIFY(copy);
    copy->trigger();
    const QString before = QApplication::clipboard()->text();

    QApplication::clipboard()->setText(text);
    QWidget* panel = shown.game->pool() ? static_cast<QWidget*>(w->matchGroup(1)->item(0))
                   : own                ? own->numberBox(1)
                                        : w->numberBox(1);
    panel->setFocus();
    QVERIFY(w->findChild<QAction*>(QStringLiteral("pasteCorrectRow"))->shortcut() == QKeySequence(QKeySequence::Paste));
    QTest::keyClick(panel, Qt::Key_V, Qt::ControlModifier);

    copy->trigger();
    QCOMPARE(QApplication::clipboard()->text(), entered.isEmpty() ? before : entered);
    QCOMPARE(int(w.fake->boxes.size()), told.isEmpty() ? 0 : 1);
    if (!told.isEmpty())
        QVERIFY2(w.fake->boxes[0].text.startsWith(told), qPrintable(w.fake->boxes[0].text));
    // A match given a sign turns grey, as by a click; one given "-" does not.
    if (shown.game->pool() && !entered.isEmpty()) {
        const int last = shown.game->matches;
        QCOMPARE(w->matchGroup(1)->color(), QColor(clGray));
        QCOMPARE(w->matchGroup(last)->color() == QColor(clGray), entered.back() != QLatin1Char('-'));
    }
}

// "Kopiera rätt rad" in a match group's menu gives the row as the player would type it.
void WindowGradingTest::correctRowCopied()
{
    WindowUnderTest w;
    w.chooseRow(QStringLiteral("1X2-1X21X21X2"));
    QList<QAction*> menu = w->matchGroup(7)->actions();
    QStringList texts;
    for (QAction* action : menu)
        texts << action->text();
    QCOMPARE(texts, (QStringList{QStringLiteral("Klistra in rätt rad"), QStringLiteral("Kopiera rätt rad")}));
    QCOMPARE(w->matchGroup(7)->contextMenuPolicy(), Qt::ActionsContextMenu);
    menu[1]->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1X2-1X21X21X2"));
}

QTEST_MAIN(WindowGradingTest)
#include "tst_window_grading.moc"
