// The window among the desktop's tools: a file given on the command line, links that cannot be
// handed over.
#include "WindowTest.h"

#include "app/Links.h"

using namespace vexlo;

class WindowDesktopTest : public QObject {
    Q_OBJECT
private slots:
    void givenFileOpensOnItsTab_data();
    void givenFileOpensOnItsTab();
    void unreadableGivenFile();
    void severalGivenFiles();
    void linkNotTakenIsWrittenOut_data();
    void linkNotTakenIsWrittenOut();

private:
    QString write(const QString& name, const QByteArray& bytes) { return files_.write(name, bytes); }
    TemporaryFiles files_;
};

void WindowDesktopTest::givenFileOpensOnItsTab_data()
{
    QTest::addColumn<int>("shown");      // the tab shown when the file comes
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("opensOn");
    QTest::addColumn<QString>("told");   // a piece of the one message shown, empty for none

    const QByteArray stryk = "E,1,X,2,1,X,2,1,X,2,1,X,2,1\r\n";
    const QByteArray supertoto = "1,X,2,1,X,2,1,X,2,1,X,2,1,X\r\n";
    const QByteArray lotto = "A,1,5,9,12,20,30,35\r\n";
    QTest::newRow("Stryktipset header") << 2 << "Stryktipset\r\n" + stryk << 0 << QString();
    QTest::newRow("Europatipset header, lower case") << 1 << "europatipset 12 maj\n" + stryk << 0 << QString();
    QTest::newRow("Lotto header with more words") << 0 << "Lotto dragning 12\n" + lotto << 2 << QString();
    QTest::newRow("Måltips header, Windows-1252") << 0 << "M\xe5ltips\r\n" + lotto << 3 << QString();
    QTest::newRow("MÅLTIPS header, UTF-8") << 2 << "  MÅLTIPS\n" + lotto << 3 << QString();
    QTest::newRow("rows of 14 signs, no header") << 2 << supertoto + supertoto << 1 << QString();
    QTest::newRow("rows of 13 signs, no header") << 1 << stryk + stryk << 0 << "ser ut som en spelad rad";
    QTest::newRow("a header word of no game") << 2 << "Lottorader\n" + lotto << 2 << "fliken \"Lotto\"";
    QTest::newRow("number rows, no header") << 3 << lotto + lotto << 3 << "fliken \"Måltips\"";
    QTest::newRow("plain text") << 0 << QByteArray("Hej!\nInga rader här.\n") << 0
                                << "fliken \"Stryk-/Europatips\"";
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

    WindowUnderTest byButton;
    byButton.clickTab(opensOn);
    byButton.fake->files.push_back(path);
    QTest::mouseClick(byButton->tabs()[std::size_t(opensOn)].open, Qt::LeftButton);

    WindowUnderTest w;
    w.clickTab(shown);
    w->openGivenFiles({path});

    const GameTab& t = w->tabs()[std::size_t(opensOn)];
    QCOMPARE(w->PageControl1->activePageIndex(), opensOn);
    QCOMPARE(w->matchGroup(14)->isVisible(), t.game->matches == 14);
    QCOMPARE(w->numberBox(1)->isVisible(), !t.game->pool());
    QCOMPARE(w.memoText(t.rows), byButton.memoText(byButton->tabs()[std::size_t(opensOn)].rows));
    QCOMPARE(t.count->caption(), byButton->tabs()[std::size_t(opensOn)].count->caption());
    QCOMPARE(w.fake->questions, byButton.fake->questions);
    QCOMPARE(w->RowsNumbered, byButton->RowsNumbered);
    QCOMPARE(w.fake->fileChoices, 0);
    QVERIFY(w.fake->errors.isEmpty());
    if (told.isEmpty()) {
        QVERIFY(w.fake->boxes.empty());
    } else {
        QCOMPARE(w.fake->boxes.size(), std::size_t(1));
        QVERIFY2(w.fake->boxes[0].text.contains(told), qPrintable(w.fake->boxes[0].text));
    }
    for (const GameTab& other : w->tabs())
        if (&other != &t)
            QCOMPARE(w.memoText(other.rows), QStringLiteral("Här visas dina öppnade rader!\n"));
}

// The same error as the file dialog's open gives; the window stays as it was.
void WindowDesktopTest::unreadableGivenFile()
{
    const QString missing = files_.path(QStringLiteral("finns-inte.txt"));
    WindowUnderTest byButton;
    byButton.fake->files = {missing};
    QTest::mouseClick(byButton->tab(Game::Stryk).open, Qt::LeftButton);
    QCOMPARE(byButton.fake->errors.size(), 1);

    WindowUnderTest w;
    w.clickTab(2);
    w->openGivenFiles({missing});
    QCOMPARE(w.fake->errors, byButton.fake->errors);
    QVERIFY(w.fake->errors.constFirst().contains(QStringLiteral("finns-inte.txt")));
    QCOMPARE(w->PageControl1->activePageIndex(), 2);
    QVERIFY(w.fake->boxes.empty());
    QVERIFY(w.fake->questions.isEmpty());
    for (const GameTab& tab : w->tabs())
        QCOMPARE(tab.count->caption(), QStringLiteral("0"));
}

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
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("taken");
    QTest::newRow("mail, no mail program") << "Skickaettmail1" << supportMailLink() << false;
    QTest::newRow("site, no browser") << "GtillVexlosidan1" << webSiteLink() << false;
    QTest::newRow("forum, no browser") << "GtillVexloFORUM1" << forumLink() << false;
    QTest::newRow("forum, taken") << "GtillVexloFORUM1" << forumLink() << true;
}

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
    QCOMPARE(w.fake->boxes[0].text, QStringLiteral("Länken kunde inte öppnas: ingen e-postklient eller webbläsare "
                                                   "tog emot den.\n\nKopiera länken härifrån:\n")
                                        + link);
    QCOMPARE(w.fake->boxes[0].caption, QStringLiteral("Länk"));
}

QTEST_MAIN(WindowDesktopTest)
#include "tst_window_desktop.moc"
