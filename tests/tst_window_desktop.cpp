// The window among the desktop's tools: a file given on the command line, links that cannot be
// handed over, the report saved.
#include "WindowTest.h"

#include "app/Links.h"

#include <QAccessible>
#include <QDate>
#include <QDir>
#include <QMenu>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>

#ifndef Q_OS_WIN
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

// The result memo's menu command of that text, as a right-click shows it.
QAction* menuCommand(vexlo::Memo* memo, const QString& text, std::unique_ptr<QMenu>& menu)
{
    // The menu passed in owns the returned action, so the caller must keep that pointer alive
    // until the command has been triggered. A second call with the same pointer deletes the
    // earlier menu together with its actions.
    menu.reset(memo->createContextMenu());
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    // Null means the menu has no such command. The menu test relies on this for the row memos, and
    // other callers check it before they trigger.
    return nullptr;
}

// Matched against the action's whole text, so the single ellipsis character at the end counts:
// three full stops would find nothing.
const QString SaveReport = QString::fromUtf8("Spara rapport…");

// A file that cannot be opened gives a marker text instead of empty bytes, so a failed comparison
// tells a missing file from an empty one.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

} // namespace

using namespace vexlo;

// Each test builds its own window, so no window state passes from one to the next. What the user
// would choose is put in the window's fake beforehand (files, saves, answers, linksTaken, print),
// then the action is triggered, then what the window asked or showed is read back from the same
// fake (boxes, errors, questions, links, suggestedNames).
class WindowDesktopTest : public QObject {
    Q_OBJECT
private slots:
    void givenFileOpensOnItsTab_data();
    void givenFileOpensOnItsTab();
    void unreadableGivenFile();
    void severalGivenFiles();
    void linkNotTakenIsWrittenOut_data();
    void linkNotTakenIsWrittenOut();
    void reportMenuKeepsTheEditingEntries();
    void saveReport_data();
    void saveReport();
    void failedSaveLeavesTheEarlierFileWhole();
    void printReportToPdf();
    void printedFileNameIsAFileName();
    void keptReportStartsWithItsResult();
    void assistiveToolsReadTheControls_data();
    void assistiveToolsReadTheControls();

private:
    QString write(const QString& name, const QByteArray& bytes) { return files_.write(name, bytes); }
    // Shared by the test functions of this object, so file names are too: "mina rader.txt" is
    // written by three tests with different contents, each writing its own just before opening it.
    TemporaryFiles files_;
};

void WindowDesktopTest::givenFileOpensOnItsTab_data()
{
    QTest::addColumn<int>("shown");      // the tab shown when the file comes
    QTest::addColumn<QByteArray>("file");
    // Tabs are given by index: 0 Stryk-/Europatips, 1 Supertoto, 2 Lotto, 3 Måltips. Apart from
    // the rows where no game can be told, the tab shown differs from the one expected, so the
    // switch itself is tested.
    QTest::addColumn<int>("opensOn");
    QTest::addColumn<QString>("told");   // a piece of the one message shown, empty for none

    // One row of each kind: a letter and 13 signs, 14 signs without a letter, and a letter and
    // seven numbers.
    const QByteArray stryk = "E,1,X,2,1,X,2,1,X,2,1,X,2,1\r\n";
    const QByteArray supertoto = "1,X,2,1,X,2,1,X,2,1,X,2,1,X\r\n";
    const QByteArray lotto = "A,1,5,9,12,20,30,35\r\n";
    QTest::newRow("Stryktipset header") << 2 << "Stryktipset\r\n" + stryk << 0 << QString();
    QTest::newRow("Europatipset header, lower case") << 1 << "europatipset 12 maj\n" + stryk << 0 << QString();
    QTest::newRow("Lotto header with more words") << 0 << "Lotto dragning 12\n" + lotto << 2 << QString();
    // The byte E5 is å in Windows-1252 but is not valid UTF-8 before an l, so the header is
    // recognised only if the encoding is worked out first. The rows below have seven numbers like
    // the Lotto ones, which shows that a header outweighs the shape of the rows.
    QTest::newRow("Måltips header, Windows-1252") << 0 << "M\xe5ltips\r\n" + lotto << 3 << QString();
    QTest::newRow("MÅLTIPS header, UTF-8") << 2 << "  MÅLTIPS\n" + lotto << 3 << QString();
    QTest::newRow("rows of 14 signs, no header") << 2 << supertoto + supertoto << 1 << QString();
    // Without a header the rows tell the game, read as the grader reads them.
    QTest::newRow("rows of 13 signs, no header") << 1 << stryk + stryk << 0 << QString();
    // Here the signs stand together without commas, and the length of the word tells the game: 13
    // signs go to tab 0, while 14, with a small x as well, go to tab 1 in the next case.
    QTest::newRow("one word of 13 signs") << 1 << QByteArray("1X21X21X21X21\n1111111111111\n") << 0 << QString();
    QTest::newRow("one word of 14 signs") << 0 << QByteArray("2211x221121x22\n2211x221121x21\n") << 1 << QString();
    QTest::newRow("a header word of no game, then rows") << 0 << "Lottorader\n" + lotto << 2 << QString();
    QTest::newRow("number rows, no header") << 3 << lotto + lotto << 2 << QString();
    QTest::newRow("Måltips rows, no header") << 0 << QByteArray("A,1,5,9,12,20,26,29,30\n") << 3 << QString();
    // Eight numbers, as in the Måltips row above, yet this belongs to Lotto: no letter comes first
    // and the numbers go up to 35.
    QTest::newRow("a Lotto system, no header") << 0 << QByteArray("3 8 14 19 22 27 33 35\n") << 2 << QString();
    // When the game cannot be told, the file opens on the tab already shown and a message names
    // that tab. A valid Lotto row on the third line does not prevent the message.
    QTest::newRow("two lines of no game") << 2 << QByteArray("Mina rader\n1 2 3\n" + lotto) << 2 << "fliken \"Lotto\"";
    QTest::newRow("plain text") << 0 << QByteArray("Hej!\nInga rader här.\n") << 0
                                << "fliken \"Stryk-/Europatips\"";
    // An empty file is handled like one of unknown game: no error, the tab stays, and the message
    // names it.
    QTest::newRow("empty file") << 1 << QByteArray() << 1 << "fliken \"Supertoto\"";
}

// The file opens as the open button of that tab opens it, the tab brought to the front with its
// entry controls; the numbering question comes as for any open.
void WindowDesktopTest::givenFileOpensOnItsTab()
{
    QFETCH(int, shown);
    QFETCH(QByteArray, file);
    QFETCH(int, opensOn);
    QFETCH(QString, told);
    const QString path = write(QStringLiteral("rader"), file);

    // This window opens the same file through the tab's own button and serves as the expected
    // result. Rows, count, questions and numbering are compared with it, so the test holds no copy
    // of how a file is read.
    WindowUnderTest byButton;
    byButton.clickTab(opensOn);
    byButton.fake->files.push_back(path);
    QTest::mouseClick(byButton->tabs()[std::size_t(opensOn)].open, Qt::LeftButton);

    WindowUnderTest w;
    w.clickTab(shown);
    w->openGivenFiles({path});

    const GameTab& t = w->tabs()[std::size_t(opensOn)];
    QCOMPARE(w->PageControl1->activePageIndex(), opensOn);
    // The entry controls must follow the tab: the fourteenth match group shows only for a game of
    // 14 matches, and the number boxes only for games that are not pools.
    QCOMPARE(w->matchGroup(14)->isVisible(), t.game->matches == 14);
    QCOMPARE(w->numberBox(1)->isVisible(), !t.game->pool());
    QCOMPARE(w.memoText(t.rows), byButton.memoText(byButton->tabs()[std::size_t(opensOn)].rows));
    QCOMPARE(t.count->caption(), byButton->tabs()[std::size_t(opensOn)].count->caption());
    QCOMPARE(w.fake->questions, byButton.fake->questions);
    QCOMPARE(w->RowsNumbered, byButton->RowsNumbered);
    // The path was already given, so no file dialog may have been asked for.
    QCOMPARE(w.fake->fileChoices, 0);
    QVERIFY(w.fake->errors.isEmpty());
    if (told.isEmpty()) {
        QVERIFY(w.fake->boxes.empty());
    } else {
        QCOMPARE(w.fake->boxes.size(), std::size_t(1));
        QVERIFY2(w.fake->boxes[0].text.contains(told), qPrintable(w.fake->boxes[0].text));
    }
    // The other tabs must still hold their opening text, which shows that the rows went to one tab
    // only.
    for (const GameTab& other : w->tabs())
        if (&other != &t)
            QCOMPARE(w.memoText(other.rows), QStringLiteral("Här visas dina öppnade rader!\n"));
}

// The same error as the file dialog's open gives; the window stays as it was.
void WindowDesktopTest::unreadableGivenFile()
{
    // Only the path is made up here; nothing is written to it, so opening it must fail.
    const QString missing = files_.path(QStringLiteral("finns-inte.txt"));
    WindowUnderTest byButton;
    byButton.fake->files = {missing};
    QTest::mouseClick(byButton->tab(Game::Stryk).open, Qt::LeftButton);
    QCOMPARE(byButton.fake->errors.size(), 1);

    WindowUnderTest w;
    // A tab is chosen first so that an unwanted switch to another tab would show in the active
    // page below.
    w.clickTab(2);
    w->openGivenFiles({missing});
    QCOMPARE(w.fake->errors, byButton.fake->errors);
    QVERIFY(w.fake->errors.constFirst().contains(QStringLiteral("finns-inte.txt")));
    QCOMPARE(w->PageControl1->activePageIndex(), 2);
    QVERIFY(w.fake->boxes.empty());
    QVERIFY(w.fake->questions.isEmpty());
    // A failed open must not leave any tab with counted rows.
    for (const GameTab& tab : w->tabs())
        QCOMPARE(tab.count->caption(), QStringLiteral("0"));
}

// Each file names a different game in its header, so opening the second one as well would show as
// a count of 1 on the Måltips tab or as a different active page.
void WindowDesktopTest::severalGivenFiles()
{
    const QString lotto = write(QStringLiteral("lotto.txt"), "Lotto\nA,1,2,3,4,5,6,7\n");
    const QString maltips = write(QStringLiteral("maltips.txt"), "Måltips\nA,1,2,3,4,5,6,7,8\n");
    WindowUnderTest w;
    w->openGivenFiles({lotto, maltips});
    QCOMPARE(w.fake->boxes.size(), std::size_t(1));
    QCOMPARE(w.fake->boxes[0].text, QStringLiteral("Programmet öppnar en fil i taget. Bara den första filen öppnades."));
    QCOMPARE(w->PageControl1->activePageIndex(), 2);
    QCOMPARE(w->tab(Game::Lotto).count->caption(), QStringLiteral("1"));
    QCOMPARE(w->tab(Game::Maltips).count->caption(), QStringLiteral("0"));
}

void WindowDesktopTest::linkNotTakenIsWrittenOut_data()
{
    // The item is the object name of the menu action, which the test looks it up by, so a renamed
    // action must be renamed here too.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("taken");
    QTest::newRow("mail, no mail program") << "Skickaettmail1" << supportMailLink() << false;
    QTest::newRow("site, no browser") << "GtillVexlosidan1" << webSiteLink() << false;
    QTest::newRow("forum, no browser") << "GtillVexloFORUM1" << forumLink() << false;
    QTest::newRow("forum, taken") << "GtillVexloFORUM1" << forumLink() << true;
}

// The fake records every link it is offered and answers with linksTaken. The window must offer the
// link once in either case, and show a message only when the answer is no.
void WindowDesktopTest::linkNotTakenIsWrittenOut()
{
    QFETCH(QString, item);
    QFETCH(QString, link);
    QFETCH(bool, taken);
    WindowUnderTest w;
    w.fake->linksTaken = taken;
    w->findChild<QAction*>(item)->trigger();
    QCOMPARE(w.fake->links, QStringList{link});
    if (taken) {
        QVERIFY(w.fake->boxes.empty());
        return;
    }
    QCOMPARE(w.fake->boxes.size(), std::size_t(1));
    // The message ends with the link itself, so that the user can still copy it by hand.
    QCOMPARE(w.fake->boxes[0].text, QStringLiteral("Länken kunde inte öppnas: ingen e-postklient eller webbläsare "
                                                   "tog emot den.\n\nKopiera länken härifrån:\n")
                                        + link);
    QCOMPARE(w.fake->boxes[0].caption, QStringLiteral("Länk"));
}

// The editing entries stay as they were; the report's own commands follow them after a separator,
// on the result memos only.
void WindowDesktopTest::reportMenuKeepsTheEditingEntries()
{
    WindowUnderTest w;
    for (const GameTab& tab : w->tabs()) {
        std::unique_ptr<QMenu> menu(tab.report->createContextMenu());
        QStringList texts;
        // Separators are written as a bar, so that the comparison covers the grouping as well as
        // the order of the entries.
        for (QAction* action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
        // The whole menu is fixed here, including the summary command that stands before the
        // editing entries, so a new entry has to be added to this list.
        QCOMPARE(texts, (QStringList{QString::fromUtf8("Sammanfattning och vinst…"), "|", "Ångra", "|", "Klipp ut", "Kopiera", "Klistra in", "Ta bort", "|",
                                     "Markera allt", "|", SaveReport, QString::fromUtf8("Skriv ut…")}));
        std::unique_ptr<QMenu> rowsMenu;
        QVERIFY(!menuCommand(tab.rows, SaveReport, rowsMenu));
    }
}

void WindowDesktopTest::saveReport_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("encoding"); // -1: the dialog is cancelled
    QTest::addColumn<QByteArray>("file"); // empty: no file
    QTest::addColumn<QString>("told");    // a piece of the one message shown, empty for none

    // The text has no line break at its end, yet the expected files do: saving closes the last
    // line.
    const QString report = QStringLiteral("Tre ratt pa rader: 1,2,\nHär är å och €");
    QTest::newRow("UTF-8") << 0 << report << int(TextEncoding::Utf8)
                           << QByteArray("Tre ratt pa rader: 1,2,\nH\xc3\xa4r \xc3\xa4r \xc3\xa5 och \xe2\x82\xac\n")
                           << QString();
    // Windows-1252 also changes the line ends to CR LF, whereas UTF-8 keeps LF. The euro sign is
    // the single byte 80 here and the three bytes E2 82 AC in the row above.
    QTest::newRow("Windows-1252, CR LF") << 2 << report << int(TextEncoding::Windows1252)
                                         << QByteArray("Tre ratt pa rader: 1,2,\r\nH\xe4r \xe4r \xe5 och \x80\r\n")
                                         << QString();
    // One character that cannot be written stops the whole save: no file is made, and the message
    // names the character and its code point instead of replacing it silently.
    QTest::newRow("a character Windows-1252 lacks")
        << 1 << QStringLiteral("Rader: 3\nPil \u2192 hit\n") << int(TextEncoding::Windows1252) << QByteArray()
        << QStringLiteral("tecknet \"\u2192\" (U+2192), som inte finns i Windows-1252");
    QTest::newRow("cancelled") << 3 << report << -1 << QByteArray() << QString();
}

void WindowDesktopTest::saveReport()
{
    QFETCH(int, tab);
    QFETCH(QString, report);
    QFETCH(int, encoding);
    QFETCH(QByteArray, file);
    QFETCH(QString, told);
    // The data tag is part of the name, so a file saved by one data row cannot satisfy or upset
    // the existence check of another.
    const QString path = files_.path(QStringLiteral("rapport-%1.txt").arg(QTest::currentDataTag()));

    WindowUnderTest w;
    const GameTab& t = w->tabs()[std::size_t(tab)];
    t.report->setText(report.toStdString());
    // An empty optional stands for a cancelled dialog, after which neither a file nor a message
    // may appear.
    if (encoding < 0)
        w.fake->saves.push_back(std::nullopt);
    else
        w.fake->saves.push_back(SaveChoice{path, TextEncoding(encoding)});
    std::unique_ptr<QMenu> menu;
    QAction* save = menuCommand(t.report, SaveReport, menu);
    QVERIFY(save);
    save->trigger();

    // The suggested name is built from the game's name and is checked for the cancelled row too,
    // since it is offered before the user chooses. The length is passed along with the data, so
    // the conversion does not depend on a closing null.
    QCOMPARE(w.fake->suggestedNames, QStringList{QStringLiteral("rapport-%1.txt").arg(QString::fromUtf8(t.game->name.data(), qsizetype(t.game->name.size())))});
    QCOMPARE(QFile::exists(path), !file.isEmpty());
    if (!file.isEmpty())
        QCOMPARE(contents(path), file);
    if (told.isEmpty()) {
        QVERIFY(w.fake->boxes.empty());
    } else {
        QCOMPARE(w.fake->boxes.size(), std::size_t(1));
        QVERIFY2(w.fake->boxes[0].text.contains(told), qPrintable(w.fake->boxes[0].text));
        QCOMPARE(w.fake->boxes[0].caption, QStringLiteral("Spara rapport"));
    }
    QCOMPARE(w.memoText(t.report), report); // saving changes nothing shown
}

// The disk fills half-way through the report (the process's file size limit stands in for a full
// disk: the kernel refuses the write all the same): the earlier report stays whole, no half-written
// file is left beside it, and the player is told why.
void WindowDesktopTest::failedSaveLeavesTheEarlierFileWhole()
{
    // A folder of its own, so that the listing further down shows only what this save left behind.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("rapport.txt"));
    const QByteArray earlier = "Tretton ratt pa rader: 7,\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(earlier) == earlier.size());
    }
    WindowUnderTest w;
    const GameTab& t = w->tab(Game::Stryk);
    // The numbers 1 to 20000 with their commas make a report of 108,914 bytes, far above the
    // 16,384 allowed below, so the write is sure to hit the limit.
    std::string report = "Noll ratt pa rader: ";
    for (int row = 1; row <= 20000; ++row)
        report += std::to_string(row) + ",";
    t.report->setText(report);
    w.fake->saves.push_back(SaveChoice{path, TextEncoding::Utf8});
    std::unique_ptr<QMenu> menu;
    QAction* save = menuCommand(t.report, SaveReport, menu);
    QVERIFY(save);

#ifdef Q_OS_WIN
    QSKIP("Windows has no file size limit of a process to stand in for a full disk");
#else
    rlimit before{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &before) == 0);
    rlimit small = before;
    // Only the soft limit is lowered. The hard limit stays, which is what lets the process raise
    // the soft one again afterwards.
    small.rlim_cur = 16384;
    // Passing the limit raises SIGXFSZ, which by default ends the process. When it is ignored, the
    // write returns an error instead, and that error is what the save has to handle.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    save->trigger();
    // The limit and the signal handler are put back before anything is checked, because a failing
    // check returns from the function at once and would leave the limit on for the tests that
    // follow.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldSignal);
#endif

    QCOMPARE(contents(path), earlier);
    // Hidden files are listed too, so a temporary file with a leading dot would also be found.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("rapport.txt")});
    QCOMPARE(w.fake->boxes.size(), std::size_t(1));
    QCOMPARE(w.fake->boxes[0].text, QStringLiteral("Filen kunde inte sparas:\n%1\n\nFilen blev större än systemet "
                                                   "tillåter.\nEn tidigare fil med samma namn är orörd.").arg(path));

    // With room again the same save goes through.
    w.fake->boxes.clear();
    // Each save takes its own choice from the fake, so a new one is queued before the same action
    // is triggered again.
    w.fake->saves.push_back(SaveChoice{path, TextEncoding::Utf8});
    save->trigger();
    QVERIFY(w.fake->boxes.empty());
    QCOMPARE(contents(path), QByteArray::fromStdString(report + "\n"));
}

// The PDF a report prints to is named without the tab's slash, and lies beside the row file where no
// printer is there to print to.
void WindowDesktopTest::printedFileNameIsAFileName()
{
    WindowUnderTest w;
    const QString rows = write(QStringLiteral("mina rader.txt"), "Stryktipset\nE,1,X,2,1,X,2,1,X,2,1,X,2,1\n");
    w.fake->files = {rows};
    w.fake->answers = {false};
    QTest::mouseClick(w->tab(Game::Stryk).open, Qt::LeftButton);
    QString docName, outputFile;
    // Stands in for the print dialog. It reads the document name and output file that the window
    // has already set on the printer, then returns false so that no printing follows; this must
    // not bring up a message.
    w.fake->print = [&](QPrinter& printer) {
        docName = printer.docName();
        outputFile = printer.outputFileName();
        return false;
    };
    std::unique_ptr<QMenu> menu;
    QAction* print = menuCommand(w->tab(Game::Stryk).report, QString::fromUtf8("Skriv ut…"), menu);
    QVERIFY(print);
    print->trigger();
    // The tab is called "Stryk-/Europatips"; the slash would split a file name into a folder and a
    // file, so it is left out.
    QCOMPARE(docName, QStringLiteral("Rapport Stryk-Europatips"));
    // The output file is checked only on a machine without printers, since the result depends on
    // what is installed there.
    if (QPrinterInfo::availablePrinters().isEmpty())
        QCOMPARE(outputFile, QFileInfo(rows).absoluteDir().filePath(QStringLiteral("Rapport Stryk-Europatips.pdf")));
    QVERIFY(w.fake->boxes.empty());
}

// A graded report, saved or printed, starts with what it is of and what it came to: the file, the
// game, the correct row, the day and the counts per level; then the report as the memo holds it.
void WindowDesktopTest::keptReportStartsWithItsResult()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext missing: apt-get install poppler-utils");
    WindowUnderTest w;
    const GameTab& t = w->tab(Game::Stryk);
    // The first row equals the correct row chosen below and the second is all ones, which matches
    // it in five places. That gives one row with 13 right out of two rows.
    w.fake->files = {write(QStringLiteral("mina rader.txt"), "Stryktipset\nE,1,X,2,1,X,2,1,X,2,1,X,2,1\nE,1,1,1,1,1,1,1,1,1,1,1,1,1\n")};
    w.fake->answers = {false};
    QTest::mouseClick(t.open, Qt::LeftButton);
    w.chooseRow(QStringLiteral("1X21X21X21X21"));
    QTest::mouseClick(t.grade, Qt::LeftButton);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QStringList block{QStringLiteral("Fil: mina rader.txt"), QStringLiteral("Spel: Stryk-/Europatips"),
                            QStringLiteral("Rätt rad: 1X21X21X21X21"), QStringLiteral("Datum: ") + today,
                            QStringLiteral("13 rätt: 1")};

    const QString saved = files_.path(QStringLiteral("sparad.txt"));
    w.fake->saves.push_back(SaveChoice{saved, TextEncoding::Utf8});
    std::unique_ptr<QMenu> menu;
    menuCommand(t.report, SaveReport, menu)->trigger();
    const QStringList lines = QString::fromUtf8(contents(saved)).split(QLatin1Char('\n'));
    // In the saved file an empty line parts the four lines about the report from the counts, so
    // the fifth line of the block is expected at index 5.
    QCOMPARE(lines.mid(0, 6), block.mid(0, 4) + (QStringList{QString(), block[4]}));
    const qsizetype report = lines.indexOf(QStringLiteral("Rader: 2")) + 2;  // after the counts and an empty line
    // Splitting and joining at the same character loses nothing, so this compares the rest of the
    // file with the memo exactly, closing line break included.
    QCOMPARE(lines.mid(report).join(QLatin1Char('\n')), QString::fromStdString(t.report->text()));

    const QString pdf = files_.path(QStringLiteral("utskrift.pdf"));
    // Turns the printer to a PDF file and returns true so that the printing goes ahead, which lets
    // the result be read without a real printer.
    w.fake->print = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    menuCommand(t.report, QString::fromUtf8("Skriv ut…"), menu)->trigger();
    QProcess reader;
    // The final dash sends the text to standard output, and the layout option keeps the printed
    // lines as they stand on the page.
    reader.start(pdftotext, {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    QVERIFY(reader.waitForFinished(30000));
    QStringList printed;
    // Empty lines and the page headings, known by "Sida ", are dropped. The empty line after the
    // fourth line goes with them, so here the five lines of the block follow each other directly.
    for (const QString& line : QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty() && !line.contains(QStringLiteral("Sida ")))
            printed << line.trimmed();
    QCOMPARE(printed.mid(0, 5), block);
}

// Printed to a PDF file and read back: the heading names the file, the game and the day; a long
// hit list is wrapped at the page's edge after a comma and nothing of it is lost.
void WindowDesktopTest::printReportToPdf()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext missing: apt-get install poppler-utils");
    WindowUnderTest w;
    w.clickTab(3);
    w.fake->files = {write(QStringLiteral("mina rader.txt"), "Måltips\nA,1,2,3,4,5,6,7,8\n")};
    QTest::mouseClick(w->tab(Game::Maltips).open, Qt::LeftButton);
    // The list is 13,913 characters long. With fewer than 120 on a printed line it takes over a
    // hundred lines, enough to force both wrapping and a second page.
    QString hitList = QStringLiteral("Noll ratt pa rader: ");
    for (int row = 1; row <= 3000; ++row)
        hitList += QString::number(row) + QLatin1Char(',');
    const GameTab& t = w->tab(Game::Maltips);
    // The text is put straight into the memo without grading, so the printed body is expected to
    // begin with the hit list and not with a block of results.
    t.report->setText((hitList + QStringLiteral("\n-------\nÅtta ratt pa rader: 7,\n")).toStdString());

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("rapport.pdf"));
    w.fake->print = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    std::unique_ptr<QMenu> menu;
    QAction* print = menuCommand(t.report, QString::fromUtf8("Skriv ut…"), menu);
    QVERIFY(print);
    print->trigger();
    QVERIFY(w.fake->boxes.empty());

    QProcess reader;
    reader.start(pdftotext, {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    QVERIFY(reader.waitForFinished(30000));
    QCOMPARE(reader.exitCode(), 0);
    QStringList lines = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'));
    QStringList headings, body;
    for (QString line : lines) {
        // A form feed marks each page break in the extracted text and would otherwise stick to the
        // first line of the next page.
        line.remove(QLatin1Char('\f'));
        if (line.trimmed().isEmpty())
            continue;
        (line.contains(QStringLiteral("Sida ")) ? headings : body) << line.trimmed();
    }
    QVERIFY2(headings.size() >= 2, qPrintable(headings.join(QLatin1Char('|'))));
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // Every page has one heading with its own number and the total, so the number of headings
    // found must equal the total printed in each of them.
    for (qsizetype page = 0; page < headings.size(); ++page)
        QVERIFY2(headings[page].contains(QStringLiteral("mina rader.txt")) && headings[page].contains(QStringLiteral("Måltips"))
                     && headings[page].contains(today)
                     && headings[page].contains(QStringLiteral("Sida %1 av %2").arg(page + 1).arg(headings.size())),
                 qPrintable(headings[page]));
    // The hit list's printed lines, each but the last ending after a comma, make up the list again.
    const qsizetype rule = body.indexOf(QStringLiteral("-------"));
    // This also catches a separator that was not found, since the index would then be -1.
    QVERIFY2(rule > 10, qPrintable(body.join(QLatin1Char('|'))));
    for (qsizetype i = 0; i < rule; ++i)
        QVERIFY2(body[i].endsWith(QLatin1Char(',')) && body[i].size() < 120, qPrintable(body[i]));
    // Spaces are removed on both sides because trimming the printed lines may have taken some
    // away. The digits and commas must match in full, so a number lost or doubled at a line or
    // page break shows up. The list is copied first, as remove changes the string it is called on.
    QCOMPARE(body.mid(0, rule).join(QString()).remove(QLatin1Char(' ')), QString(hitList).remove(QLatin1Char(' ')));
    // After the hit list come exactly the separator and the last line, and nothing more.
    QCOMPARE(body.mid(rule), (QStringList{"-------", "Åtta ratt pa rader: 7,"}));
}

void WindowDesktopTest::assistiveToolsReadTheControls_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("Stryk-/Europatips") << 0;
    QTest::newRow("Supertoto") << 1;
    QTest::newRow("Lotto") << 2;
    QTest::newRow("Måltips") << 3;
}

// What a screen reader is told of the controls on each tab (the accessibility test reads the same
// through the real bus).
void WindowDesktopTest::assistiveToolsReadTheControls()
{
    QFETCH(int, tab);
    WindowUnderTest w;
    w.clickTab(tab);
    const GameTab& t = w->tabs()[std::size_t(tab)];
    const QString game = QString::fromUtf8(t.game->caption.data(), qsizetype(t.game->caption.size()));
    QCOMPARE(QAccessible::queryAccessibleInterface(t.rows)->text(QAccessible::Name), QStringLiteral("Rader, ") + game);
    QCOMPARE(QAccessible::queryAccessibleInterface(t.report)->text(QAccessible::Name), QStringLiteral("Rapport, ") + game);
    // Collects the names of the labels tied to a control. An empty list means that a screen reader
    // would meet the control without its caption, even if one stands beside it on the screen.
    const auto labelledBy = [](QWidget* widget) {
        QStringList labels;
        for (const auto& relation : QAccessible::queryAccessibleInterface(widget)->relations(QAccessible::Label))
            labels << relation.first->text(QAccessible::Name);
        return labels;
    };
    QCOMPARE(labelledBy(t.count), QStringList{QStringLiteral("Antal öppnade rader:")});
    // Pool games are entered through match groups and the others through number boxes. The cast
    // gives both branches the same pointer type, which the conditional operator needs.
    QWidget* firstEntry = t.game->pool() ? static_cast<QWidget*>(w->matchGroup(1)) : w->numberBox(1);
    QCOMPARE(labelledBy(firstEntry), QStringList{QStringLiteral("Klicka i den rätta raden")});
    if (!t.game->pool())
        return;
    // The game's last match is used, so its number differs between the two pools: a group with a
    // fixed or miscounted name would fail on one of them.
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(w->matchGroup(t.game->matches));
    QCOMPARE(group->text(QAccessible::Name), QStringLiteral("Match %1").arg(t.game->matches));
    QCOMPARE(group->role(), QAccessible::Grouping);
    QCOMPARE(group->childCount(), 4);
    QAccessibleInterface* x = group->child(1);
    QCOMPARE(x->role(), QAccessible::RadioButton);
    QCOMPARE(x->text(QAccessible::Name), QStringLiteral("X"));
    // The button must start unchecked, or the check after the press would prove nothing.
    QVERIFY(x->state().checkable && !x->state().checked);
    // Pressed through the accessibility interface and not by a mouse event. The choice must still
    // reach the correct row, where matches count from 1, and the group's colour.
    x->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(x->state().checked);
    QCOMPARE(w->CorrectRow.sign(t.game->matches), 'X');
    QCOMPARE(w->matchGroup(t.game->matches)->color(), QColor(128, 128, 128)); // grey, as after a click
}

// The macro supplies main with the application object that the widgets need. The generated moc
// code is included after it because the class with Q_OBJECT is declared in a source file, not in a
// header.
QTEST_MAIN(WindowDesktopTest)
#include "tst_window_desktop.moc"
