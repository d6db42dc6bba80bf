// Row files dropped onto the window open into the tab shown, as its open button opens them.
#include "WindowTest.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>

using namespace vexlo;

namespace {

// A drag that enters the window at the given widget's centre, delivered as the desktop delivers
// it: to the window, which hands it to the widget under the cursor or its parent. Returns whether
// the cursor shows the drop as taken; if so, the file is let go there.
bool dragAndDrop(TForm1* window, QWidget* onto, const QList<QUrl>& urls, const QString& text = {})
{
    // Both events keep only a pointer to this data, so it has to outlive them. sendEvent returns
    // after delivery, which makes a local variable enough.
    QMimeData data;
    if (!urls.isEmpty())
        data.setUrls(urls);
    if (!text.isEmpty())
        data.setText(text);
    // Drag positions count from the window's corner, not the widget's, hence the mapping. The
    // widget must be on the tab shown, or the centre falls on something else.
    const QPointF at = onto->mapTo(window, onto->rect().center());
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at.toPoint(), actions, &data, Qt::LeftButton, Qt::NoModifier);
    // Sent to the QWindow rather than the widget, so that Qt itself looks up the child under the
    // point and passes the event up to parents that accept drops.
    QCoreApplication::sendEvent(window->windowHandle(), &enter);
    // An accepted event can still carry IgnoreAction, which also means a refusal, so both are
    // looked at.
    if (!enter.isAccepted() || enter.dropAction() == Qt::IgnoreAction) {
        // Ends the drag that the enter event began, as a real cursor leaving the window would.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(window->windowHandle(), &leave);
        return false;
    }
    QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &drop);
    // True says only that the drag was taken. What the drop led to may come later, so callers wait
    // for it with QTRY_COMPARE.
    return true;
}

QList<QUrl> localFiles(const QStringList& paths)
{
    QList<QUrl> urls;
    // fromLocalFile doesn't look at the disk, so a missing file or a folder gets a URL too.
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    return urls;
}

// The parts of the window a file is let go on.
enum class Onto { Rows, Report, Sheet, Open, Count, MatchGroup };

QWidget* dropTarget(const TForm1& window, const GameTab& tab, Onto onto)
{
    // Only MatchGroup is looked up in the window; the other targets belong to the tab given.
    switch (onto) {
    case Onto::Rows: return tab.rows;
    case Onto::Report: return tab.report;
    case Onto::Sheet: return tab.sheet;
    case Onto::Open: return tab.open;
    case Onto::Count: return tab.count;
    case Onto::MatchGroup: return window.matchGroup(3);
    }
    return nullptr;
}

} // namespace

// Each test builds its own windows, so no state passes between them except the files on disk in
// files_.
class WindowDropTest : public QObject {
    Q_OBJECT
private slots:
    void dropOpensLikeTheButton_data();
    void dropOpensLikeTheButton();
    void unreadableFileChangesNothing();
    void refusedDropChangesNothing_data();
    void refusedDropChangesNothing();

private:
    QString write(const QString& name, const QByteArray& bytes) { return files_.write(name, bytes); }
    TemporaryFiles files_;
};

void WindowDropTest::dropOpensLikeTheButton_data()
{
    QTest::addColumn<int>("tab");
    // Held as int, since Onto is not registered as a metatype; the test casts it back.
    QTest::addColumn<int>("onto"); // where on the window the file is let go
    QTest::addColumn<bool>("yes");
    QTest::newRow("Stryk, on the row memo, Yes") << 0 << int(Onto::Rows) << true;
    QTest::newRow("Stryk, on the entry panel, No") << 0 << int(Onto::MatchGroup) << false;
    QTest::newRow("Supertoto, on the sheet, Yes") << 1 << int(Onto::Sheet) << true;
    QTest::newRow("Supertoto, on the result memo, No") << 1 << int(Onto::Report) << false;
    QTest::newRow("Lotto, on the open button") << 2 << int(Onto::Open) << true;
    QTest::newRow("Måltips, on the count label") << 3 << int(Onto::Count) << true;
}

void WindowDropTest::dropOpensLikeTheButton()
{
    QFETCH(int, tab);
    QFETCH(int, onto);
    QFETCH(bool, yes);
    // A header, two rows and an empty line between them, with CRLF line ends.
    const QString path = write(QStringLiteral("rader.txt"), "Stryktipset\r\nE,1,X,2\r\n\r\nE,2,2,2\r\n");

    WindowUnderTest byButton;
    // Both windows start from the same nonzero values, so an entry that one of them clears and the
    // other leaves shows up in the comparison.
    byButton->RowsNumbered.fill(1);
    byButton.clickTab(tab);
    byButton.fake->files.push_back(path);
    byButton.fake->answers.push_back(yes);
    QTest::mouseClick(byButton->tabs()[std::size_t(tab)].open, Qt::LeftButton);

    WindowUnderTest byDrop;
    byDrop->RowsNumbered.fill(1);
    byDrop.clickTab(tab);
    // No file is queued here, unlike for the button: the path can come only from the drop.
    byDrop.fake->answers.push_back(yes);
    const GameTab& t = byDrop->tabs()[std::size_t(tab)];
    QString countWhileAsking;
    // Set before the drop, because the question is put while the file is being opened.
    byDrop.fake->whileAsking = [&] { countWhileAsking = t.count->caption(); };
    QWidget* target = dropTarget(*byDrop.window, t, Onto(onto));
    QVERIFY(dragAndDrop(byDrop.window.get(), target, localFiles({path})));

    // This wait must come first: the comparisons below read what the opening leaves behind.
    QTRY_COMPARE(t.count->caption(), byButton->tabs()[std::size_t(tab)].count->caption());
    QCOMPARE(byDrop.memoText(t.rows), byButton.memoText(byButton->tabs()[std::size_t(tab)].rows));
    QCOMPARE(byDrop->RowsNumbered, byButton->RowsNumbered);
    QCOMPARE(byDrop.fake->questions, byButton.fake->questions);
    // Where a question was put, the count already had its final value by then.
    if (!byDrop.fake->questions.isEmpty())
        QCOMPARE(countWhileAsking, t.count->caption());
    QCOMPARE(byDrop.fake->fileChoices, 0); // no dialog
    QVERIFY(byDrop.fake->errors.isEmpty());
    QVERIFY(byDrop.fake->boxes.empty());
    // Without this, two windows that both opened nothing would compare as equal.
    QCOMPARE(byDrop.memoText(t.rows).isEmpty(), false);
}

void WindowDropTest::unreadableFileChangesNothing()
{
    WindowUnderTest w;
    w.fake->files = {write(QStringLiteral("ok.txt"), "H\nE,1\n")};
    w.fake->answers = {true};
    QTest::mouseClick(w->tab(Game::Stryk).open, Qt::LeftButton);
    const QString before = w.memoText(w->tab(Game::Stryk).rows);
    const QString missing = files_.path(QStringLiteral("finns-inte.txt"));

    // The same error as the open button gives for the same name.
    WindowUnderTest byButton;
    byButton.fake->files = {missing};
    QTest::mouseClick(byButton->tab(Game::Stryk).open, Qt::LeftButton);
    QCOMPARE(byButton.fake->errors.size(), 1);

    // The drag is taken although the file is missing; the error comes only once it is let go.
    QVERIFY(dragAndDrop(w.window.get(), w->tab(Game::Stryk).sheet, localFiles({missing})));
    QTRY_COMPARE(w.fake->errors.size(), 1);
    QCOMPARE(w.fake->errors, byButton.fake->errors);
    QCOMPARE(w.memoText(w->tab(Game::Stryk).rows), before);
    // Still the count of ok.txt: "H" is the header and "E,1" the one row.
    QCOMPARE(w->tab(Game::Stryk).count->caption(), QStringLiteral("1"));
    QCOMPARE(w->RowsNumbered[0], 1);
    // The one question is from opening ok.txt; the failed drop adds none.
    QCOMPARE(w.fake->questions.size(), 1);
}

void WindowDropTest::refusedDropChangesNothing_data()
{
    // An index into the urls array in the test, so the two must keep the same order.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message"); // none where the cursor refuses the drag
    QTest::newRow("two files") << 0 << "Släpp en fil i taget.";
    QTest::newRow("a folder") << 1 << "En mapp kan inte öppnas. Släpp en fil med rader.";
    QTest::newRow("a web address") << 2 << "Bara en fil på den här datorn kan öppnas.";
    QTest::newRow("text, no file") << 3 << QString();
}

void WindowDropTest::refusedDropChangesNothing()
{
    QFETCH(int, kind);
    QFETCH(QString, message);
    // One row in a and two in b, so a count of 1 at the end shows that b was not opened.
    const QString a = write(QStringLiteral("a.txt"), "Lotto\nA,1\n");
    const QString b = write(QStringLiteral("b.txt"), "Lotto\nB,1\nB,2\n");
    QDir().mkdir(files_.path(QStringLiteral("mapp")));
    const QList<QUrl> urls[] = {
        localFiles({a, b}),
        localFiles({files_.path(QStringLiteral("mapp"))}),
        {QUrl(QStringLiteral("https://example.org/rader.txt"))},
        {},
    };
    WindowUnderTest w;
    w.clickTab(2);
    w.fake->files = {a};
    QTest::mouseClick(w->tab(Game::Lotto).open, Qt::LeftButton);
    const QString before = w.memoText(w->tab(Game::Lotto).rows);

    // The path of b goes along as text in every case. In the last it is all the drag holds, and a
    // path as plain text must not count as a file.
    const bool taken = dragAndDrop(w.window.get(), w->tab(Game::Lotto).rows, urls[kind], b);
    QCOMPARE(taken, !message.isEmpty());
    if (taken) {
        QTRY_COMPARE(w.fake->boxes.size(), std::size_t(1));
        QCOMPARE(w.fake->boxes[0].text, message);
        QCOMPARE(w.fake->boxes[0].caption, QStringLiteral("Öppna rader"));
    } else {
        // There is nothing to wait for when no box is expected, so the event loop runs for 50 ms
        // to let a late one appear.
        QTest::qWait(50);
        QVERIFY(w.fake->boxes.empty());
    }
    QCOMPARE(w.memoText(w->tab(Game::Lotto).rows), before);
    QCOMPARE(w->tab(Game::Lotto).count->caption(), QStringLiteral("1"));
    QVERIFY(w.fake->errors.isEmpty());
    QVERIFY(w.fake->questions.isEmpty());
}

QTEST_MAIN(WindowDropTest)
#include "tst_window_drop.moc"
