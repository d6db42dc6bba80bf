// The main window: its layout, the state it opens in, match entry, tab switching and the links.
#include "platform/Colours.h"
#include "platform/Label.h"
#include "WindowTest.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>

#include <set>

using namespace vexlo;

namespace {

// One control of the expected layout. Names, kinds, parents and font families are read as Latin-1,
// captions as UTF-8. The name is also the control's object name, by which the tests find it.
struct Expected {
    const char* name;
    const char* kind;
    const char* parent;
    // In the parent's coordinates, as QWidget::geometry() gives them. For a Label the width and
    // height are approximate, since its size follows the font.
    int left, top, width, height;
    // A memo's caption leaves out the newline its text ends with; "NINE_LINES" stands for
    // Memo2Initial.
    const char* caption;
    const char* family;
    bool bold;
    // The place among the controls of the same parent; a negative value keeps the control out of
    // the expected tab order.
    int tabOrder;
};

// The included rows fill the fields of Expected in the order they are declared, so a field added
// or moved there has to be matched in the rows. Row order counts too: it settles equal tab orders
// in tabOrder().
const Expected ExpectedLayout[] = {
#include "expected_layout.inc"
};

// Names a control's class in the table's words. The first cast that succeeds decides, so a class
// derived from another in this list would have to be tried before it. "?" marks a control of none
// of these kinds.
QString kindOf(QWidget* w)
{
    if (qobject_cast<Label*>(w)) return QStringLiteral("Label");
    if (qobject_cast<PageControl*>(w)) return QStringLiteral("PageControl");
    if (qobject_cast<RadioGroup*>(w)) return QStringLiteral("RadioGroup");
    if (qobject_cast<QCheckBox*>(w)) return QStringLiteral("CheckBox");
    if (qobject_cast<ProgressBar*>(w)) return QStringLiteral("ProgressBar");
    if (qobject_cast<Memo*>(w)) return QStringLiteral("Memo");
    if (qobject_cast<QPushButton*>(w)) return QStringLiteral("Button");
    return QStringLiteral("?");
}

// The text a control shows, whatever its class calls it. QAbstractButton covers check boxes and
// push buttons alike. A control without text gives a null string, which compares equal to an empty
// caption.
QString captionOf(QWidget* w)
{
    if (auto* label = qobject_cast<Label*>(w)) return label->caption();
    if (auto* group = qobject_cast<RadioGroup*>(w)) return group->caption();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    if (auto* memo = qobject_cast<Memo*>(w)) return QString::fromStdString(memo->text());
    return QString();
}

// Nine newlines end nine lines, the last two of them blank. Besides standing for "NINE_LINES" in
// the layout, this is what Lotto's report must still hold after tab changes.
const QString Memo2Initial = QStringLiteral(
    "Här visas resultatet av rättningen.\n\nOBSERVERA att den rad du klickar i\n"
    "ska INTE bestå av tilläggs nummer!!!\n\nTilläggs nummer får du kolla efter rättningen\n"
    "på de rader som kan vara ifråga!\n\n\n");

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. Every test builds its own WindowUnderTest, once per data row, so no choice, text or
// active tab carries over from one to the next.
class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void enlargedWindowGivesTheTabsItsSpace();
    void windowAndSheets();
    void tabTable();
    void tabOrder();
    void startState();

    void matchEntry_data();
    void matchEntry();
    void hiddenGroupKeepsItsChoice();

    void tabSwitching_data();
    void tabSwitching();
    void tabChangeKeepsEverything();
    void clickingActiveTabRunsNothing();
    void keyboardChangesTab();

    void links_data();
    void links();
    void menusOpenNoLink();
};

// A row for each control, so that a failed comparison ends the check of that control and the
// others are still reported. The row carries just an index into ExpectedLayout.
void WindowTest::layout_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(ExpectedLayout)); ++i)
        QTest::newRow(ExpectedLayout[i].name) << i;
}

void WindowTest::layout()
{
    QFETCH(int, row);
    const Expected& e = ExpectedLayout[row];
    WindowUnderTest w;
    // The search goes through the whole widget tree, so a control is found however deep it sits;
    // its parent is checked separately below.
    auto* control = w->findChild<QWidget*>(QString::fromLatin1(e.name));
    QVERIFY2(control, e.name);
    QCOMPARE(kindOf(control), QString::fromLatin1(e.kind));
    const QString parent = control->parentWidget()->objectName();
    // Controls placed directly on the form have the widget "Form1Client" as their parent, while
    // the table calls that parent "Form1".
    QCOMPARE(parent == QLatin1String("Form1Client") ? QStringLiteral("Form1") : parent, QString::fromLatin1(e.parent));
    if (auto* label = qobject_cast<Label*>(control)) {
        // A label sizes itself to its caption in the font at hand; the layout's size is a guide.
        QCOMPARE(control->pos(), QPoint(e.left, e.top));
        // The two checks on the width allow the text's advance rounded up to whole pixels: an
        // advance of 42.3 admits 43 but neither 42 nor 44.
        const QFontMetricsF metrics(control->font());
        QVERIFY(control->width() >= metrics.horizontalAdvance(label->caption()));
        QVERIFY(control->width() <= metrics.horizontalAdvance(label->caption()) + 1);
        QVERIFY2(qAbs(control->width() - e.width) <= 6, qPrintable(QString::number(control->width())));
        QVERIFY2(qAbs(control->height() - e.height) <= 1, qPrintable(QString::number(control->height())));
    } else {
        QCOMPARE(control->geometry(), QRect(e.left, e.top, e.width, e.height));
    }
    // Three cases: the long memo text kept in Memo2Initial, another memo, whose text has a final
    // newline the table omits ("abc" is expected as "abc\n"), and the rest, compared as written.
    if (QString::fromLatin1(e.caption) == QLatin1String("NINE_LINES"))
        QCOMPARE(captionOf(control), Memo2Initial);
    else if (qobject_cast<Memo*>(control))
        QCOMPARE(captionOf(control), QString::fromUtf8(e.caption) + QLatin1Char('\n'));
    else
        QCOMPARE(captionOf(control), QString::fromUtf8(e.caption));
    // The real fonts, not a substitute: the set-up installs them.
    QCOMPARE(QFontInfo(control->font()).family(), QString::fromLatin1(e.family));
    QCOMPARE(control->font().bold(), e.bold);
    // pixelSize() is -1 for a font sized in points, so this also requires that the size was set in
    // pixels.
    QCOMPARE(control->font().pixelSize(), 11);
}

// Enlarged, the window gives the tab sheets all it adds; each sheet's report takes its added width
// and half its added height, its rows the other half; the entry panel and the buttons stay. Back at
// its first size, every control stands where the layout puts it.
void WindowTest::enlargedWindowGivesTheTabsItsSpace()
{
    WindowUnderTest w;
    // A made tab's controls ("topptips_Button1") stand where those of the tab it is made like do.
    const auto layoutOf = [](const QWidget* control) {
        // The part after the last underscore: "topptips_Button1" gives "Button1", and a name
        // without an underscore is kept whole.
        const QString name = control->objectName().section(u'_', -1);
        for (const Expected& e : ExpectedLayout)
            if (name == QLatin1String(e.name))
                return QRect(e.left, e.top, e.width, e.height);
        // A name the table lacks gives an empty rectangle, so the comparison shows the mismatch.
        return QRect();
    };
    const QSize first = w->size();
    // The added height is even, so the halves given to rows and report are exactly 100 pixels each
    // and the expected values need no rounding rule.
    const QSize added(300, 200);
    w->resize(first + added);
    // A resize may reach the child widgets only once events are processed, so this waits for the
    // page control to settle. The plain comparisons after it rely on that wait.
    QTRY_COMPARE(w->PageControl1->geometry(), layoutOf(w->PageControl1).adjusted(0, 0, added.width(), added.height()));
    // The bar moves down by the full 200 pixels and widens by 300; its height stays.
    QCOMPARE(w->ProgressBar1->geometry(), layoutOf(w->ProgressBar1).translated(0, added.height()).adjusted(0, 0, added.width(), 0));
    for (const GameTab& tab : w->tabs()) {
        QCOMPARE(tab.sheet->size(), QSize(365, 448) + added);  // each sheet's size in the layout
        const QRect report = layoutOf(tab.report);
        // The report starts 100 pixels lower, because the rows above it have grown by that much,
        // and grows by 100 itself: together the 200 added. Its left edge is expected at 0.
        QCOMPARE(tab.report->geometry(), QRect(0, report.top() + added.height() / 2, report.width() + added.width(),
                                               report.height() + added.height() / 2));
        // The rows grow downwards only and keep their width.
        QCOMPARE(tab.rows->geometry(), layoutOf(tab.rows).adjusted(0, 0, 0, added.height() / 2));
        QCOMPARE(tab.open->geometry(), layoutOf(tab.open));
        QCOMPARE(tab.grade->geometry(), layoutOf(tab.grade));
    }
    // Group 14 is hidden while the first tab is in front, but its geometry can be checked all the
    // same.
    QCOMPARE(w->matchGroup(14)->geometry(), layoutOf(w->matchGroup(14)));
    w->resize(first);
    QTRY_COMPARE(w->PageControl1->geometry(), layoutOf(w->PageControl1));
    for (const Expected& e : ExpectedLayout)
        if (QString::fromLatin1(e.kind) != QLatin1String("Label"))
            QCOMPARE(w->findChild<QWidget*>(QString::fromLatin1(e.name))->geometry(), QRect(e.left, e.top, e.width, e.height));
}

// Each game's tab holds its own controls, each the one its role names.
void WindowTest::tabTable()
{
    WindowUnderTest w;
    // Checked first, so that the index used below is valid for both the page control and the tab
    // table.
    QCOMPARE(std::size_t(w->PageControl1->count()), w->tabs().size());
    for (std::size_t i = 0; i < w->tabs().size(); ++i) {
        const GameTab& tab = w->tabs()[i];
        // Compares addresses: a tab must point at the very entry of Games with its own index,
        // which also fixes the order of the tabs to that of Games.
        QCOMPARE(tab.game, &Games[i]);
        QCOMPARE(w->tabAt(int(i)), &tab);
        QCOMPARE(tab.sheet, w->PageControl1->sheet(int(i)));
        QCOMPARE(w->PageControl1->tabBar()->tabText(int(i)), QString::fromUtf8(tab.game->caption));
        const QList<QWidget*> onSheet{tab.open, tab.grade, tab.rows, tab.report, tab.count, tab.countHeading};
        for (QWidget* control : onSheet)
            QCOMPARE(control->parentWidget(), tab.sheet);
        QVERIFY(tab.open->text().startsWith(QStringLiteral("Öppna rader")));
        QCOMPARE(tab.grade->text(), QStringLiteral("RÄTTA!"));
        QCOMPARE(w.memoText(tab.rows), QStringLiteral("Här visas dina öppnade rader!\n"));
        QCOMPARE(tab.count->caption(), QStringLiteral("0"));
        QCOMPARE(tab.countHeading->caption(), QStringLiteral("Antal öppnade rader:"));
        // Only a pool game has the check box for incomplete rows; for other games the pointer is
        // null and must be tested before use.
        QCOMPARE(tab.incomplete != nullptr, tab.game->pool());
        if (tab.incomplete) {
            QCOMPARE(tab.incomplete->parentWidget(), tab.sheet);
            QCOMPARE(tab.incomplete->text(), QStringLiteral("Rätta ofullständig rad"));
        }
    }
    // Qt's tab bar reports -1 when no tab is current, so that index must give null and not reach
    // into the table.
    QCOMPARE(w->tabAt(-1), nullptr);
}

void WindowTest::windowAndSheets()
{
    WindowUnderTest w;
    QCOMPARE(w->windowTitle(),
             QStringLiteral("Vexlo_resultat, programmet för att rätta dina rader    V1.02  2008-01-14"));
    // The area inside the frame and below the menu bar, not the size of the whole window.
    QCOMPARE(w->centralWidget()->size(), QSize(501, 493));
    QVERIFY(!w->windowIcon().isNull());
    QCOMPARE(w->centralWidget()->palette().color(QPalette::Window), clActiveCaption);
    // The laid-out tabs, then those made like the first tab of their kind.
    const QStringList captions{QStringLiteral("Stryk-/Europatips"), QStringLiteral("Supertoto"),
                               QStringLiteral("Lotto"), QStringLiteral("Måltips"), QStringLiteral("Topptipset"),
                               QStringLiteral("Eurojackpot")};
    // In step with the captions above. A made tab's sheet is named by a prefix for its game, an
    // underscore and the name of the sheet it is made like; layoutOf and tabOrder() take such
    // names apart at the last underscore.
    const QStringList sheets{QStringLiteral("TabSheet1"), QStringLiteral("TabSheet2"), QStringLiteral("TabSheet3"),
                             QStringLiteral("TabSheet4"), QStringLiteral("topptips_TabSheet1"),
                             QStringLiteral("eurojackpot_TabSheet3")};
    QCOMPARE(w->PageControl1->count(), captions.size());
    for (int i = 0; i < captions.size(); ++i) {
        QCOMPARE(w->PageControl1->tabBar()->tabText(i), captions[i]);
        QCOMPARE(w->PageControl1->sheet(i)->objectName(), sheets[i]);
        // Sheets that are not in front must have their full size too, before anyone has switched
        // to them.
        QCOMPARE(w->PageControl1->sheet(i)->size(), QSize(365, 448));
    }
    // The menu: two menus, three commands.
    const QList<QAction*> menus = w->MainMenu1->actions();
    QCOMPARE(menus.size(), 2);
    QCOMPARE(menus[0]->text(), QStringLiteral("Kontakt"));
    QCOMPARE(menus[1]->text(), QStringLiteral("Info"));
    QCOMPARE(w->Kontakt1->actions(), QList<QAction*>{w->Skickaettmail1});
    QCOMPARE(w->Skickaettmail1->text(), QStringLiteral("Skicka ett mail"));
    QCOMPARE(w->Info1->actions(), (QList<QAction*>{w->GtillVexlosidan1, w->GtillVexloFORUM1}));
    QCOMPARE(w->GtillVexlosidan1->text(), QStringLiteral("Gå till Vexlo sidan"));
    QCOMPARE(w->GtillVexloFORUM1->text(), QStringLiteral("Gå till Vexlo FORUM"));
    QCOMPARE(w->OpenDialog1->Filter, QStringLiteral("text files|*.txt"));
    QCOMPARE(w->OpenDialog1->DefaultExt, QStringLiteral("txt"));
    // Every match group: items "1", "X", "2", "-" side by side.
    for (int match = 1; match <= 14; ++match) {
        RadioGroup* group = w->matchGroup(match);
        QCOMPARE(group->items(), (QStringList{"1", "X", "2", "-"}));
        QCOMPARE(group->columns(), 4);
        // Equal heights of the first and last item show that the four really stand in one line,
        // which the column count alone does not.
        QCOMPARE(group->item(0)->y(), group->item(3)->y());
    }
}

// Tab goes through each parent's controls in their tab order, a page control's sheets after it.
void WindowTest::tabOrder()
{
    WindowUnderTest w;
    // Focus may sit on a widget inside a control, such as a radio button in its group. This climbs
    // from there to the nearest widget the table names and returns its full name, prefix included,
    // or an empty string if there is none.
    auto owner = [&](QWidget* focus) -> QString {
        for (QWidget* x = focus; x; x = x->parentWidget())
            if (std::any_of(std::begin(ExpectedLayout), std::end(ExpectedLayout), [&](const Expected& e) {
                    return x->objectName().section(u'_', -1) == QLatin1String(e.name);
                }))
                return x->objectName();
        return QString();
    };
    QStringList visited;
    QWidget* start = w->PageControl1->tabBar();
    QWidget* focus = start;
    do {
        const QString name = owner(focus);
        // Neighbouring steps inside the same control count once, so a group with four items adds
        // one name.
        if (!name.isEmpty() && (visited.isEmpty() || visited.last() != name))
            visited << name;
        // The focus chain is a ring that includes hidden widgets, so the sheets behind the active
        // one are walked as well. The limit of 500 names ends the loop should the walk fail to
        // return to its start.
        focus = focus->nextInFocusChain();
    } while (focus != start && visited.size() < 500);

    QStringList expected;
    // The names of a parent's direct children that have a place in the tab order, sorted by it.
    // The sort is stable, so children with equal numbers keep the table's order.
    auto inTabOrder = [&](const QString& parent) {
        std::vector<const Expected*> children;
        for (const Expected& e : ExpectedLayout)
            if (parent == QLatin1String(e.parent) && e.tabOrder >= 0)
                children.push_back(&e);
        std::stable_sort(children.begin(), children.end(),
                         [](const Expected* a, const Expected* b) { return a->tabOrder < b->tabOrder; });
        QStringList names;
        for (const Expected* e : children)
            names << QString::fromLatin1(e->name);
        return names;
    };
    // The walk above starts at the tab bar, so this list matches only if PageControl1 comes first
    // among the controls of Form1. Were that order changed, the starting widget would have to
    // change with it.
    for (const QString& name : inTabOrder(QStringLiteral("Form1"))) {
        if (name == QLatin1String("ProgressBar1"))
            continue; // a progress bar takes no focus
        expected << name;
        // Each sheet's controls; a made tab's as those of the sheet it is made like, under its
        // game's prefix ("topptips_TabSheet1": "topptips_Memo5", …).
        if (name == QLatin1String("PageControl1"))
            for (int sheet = 0; sheet < w->PageControl1->count(); ++sheet) {
                const QString sheetName = w->PageControl1->sheet(sheet)->objectName();
                // Everything up to and including the last underscore: "topptips_" for
                // "topptips_TabSheet1", and nothing for "TabSheet1", whose controls go by their
                // plain names.
                const QString prefix = sheetName.section(u'_', 0, -2, QString::SectionIncludeTrailingSep);
                for (const QString& control : inTabOrder(sheetName.section(u'_', -1)))
                    expected << prefix + control;
            }
    }
    // Only the start of the walk is compared; named widgets that come later in the ring are not
    // checked.
    QCOMPARE(visited.mid(0, expected.size()), expected);
}

void WindowTest::startState()
{
    WindowUnderTest w;
    QCOMPARE(w->PageControl1->activePageIndex(), 0);
    QVERIFY(w->entryHeading()->isVisible());
    for (int match = 1; match <= 14; ++match) {
        // The first tab's game has 13 matches, so group 14 exists but is not shown.
        QCOMPARE(w->matchGroup(match)->isVisible(), match <= 13);
        // -1 means that nothing is picked, which differs from the item "-" at index 3.
        QCOMPARE(w->matchGroup(match)->itemIndex(), -1);
        QCOMPARE(w->matchGroup(match)->color(), clActiveCaption);
        QVERIFY(!w->CorrectRow.hasSign(match));
    }
    for (int number = 1; number <= 35; ++number) {
        // isHidden() asks about the box itself; a box that was merely inside a hidden parent would
        // not pass.
        QVERIFY(w->numberBox(number)->isHidden());
        QVERIFY(!w->numberBox(number)->isChecked());
    }
    QVERIFY(!w->tab(Game::Stryk).incomplete->isChecked());
    QVERIFY(!w->tab(Game::Supertoto).incomplete->isChecked());
    for (Label* count : {w->tab(Game::Stryk).count, w->tab(Game::Supertoto).count, w->tab(Game::Lotto).count, w->tab(Game::Maltips).count})
        QCOMPARE(count->caption(), QStringLiteral("0"));
    QCOMPARE(w->ProgressBar1->min(), 0);
    QCOMPARE(w->ProgressBar1->max(), 100);
    QCOMPARE(w->ProgressBar1->position(), 0);
    for (const int numbered : w->RowsNumbered)
        QCOMPARE(numbered, 0);
    QVERIFY(w.fake->boxes.empty());
}

void WindowTest::matchEntry_data()
{
    QTest::addColumn<QList<int>>("items"); // items picked one after another in match group 5
    QTest::addColumn<QList<int>>("flags"); // then the flags "1", "X", "2" of match 5
    // Whether the group ends up gray, the colour of a match that has a sign.
    QTest::addColumn<bool>("gray");
    QTest::newRow("1") << QList<int>{0} << QList<int>{1, 0, 0} << true;
    QTest::newRow("X") << QList<int>{1} << QList<int>{0, 1, 0} << true;
    QTest::newRow("2") << QList<int>{2} << QList<int>{0, 0, 1} << true;
    // A later pick replaces the earlier sign and is not added to it.
    QTest::newRow("1 then 2") << QList<int>{0, 2} << QList<int>{0, 0, 1} << true;
    // "-" takes the sign away and gives the group its first colour back.
    QTest::newRow("X then -") << QList<int>{1, 3} << QList<int>{0, 0, 0} << false;
    QTest::newRow("- alone") << QList<int>{3} << QList<int>{0, 0, 0} << false;
    QTest::newRow("same twice") << QList<int>{1, 1} << QList<int>{0, 1, 0} << true;
}

void WindowTest::matchEntry()
{
    QFETCH(QList<int>, items);
    QFETCH(QList<int>, flags);
    QFETCH(bool, gray);
    WindowUnderTest w;
    for (int item : items)
        w.choose(5, item);
    // After "-" the index is 3 and not -1: the item stays picked although the match has no sign.
    QCOMPARE(w->matchGroup(5)->itemIndex(), items.last());
    // Turns the flags into the expected character: {0, 0, 1} gives '2', and three zeros give
    // char(0), which is what sign() returns for a match without a sign.
    QCOMPARE(w->CorrectRow.sign(5), flags[0] ? '1' : flags[1] ? 'X' : flags[2] ? '2' : char(0));
    QCOMPARE(w->matchGroup(5)->color(), gray ? clGray : clActiveCaption);
    // No other match moves.
    for (int match = 1; match <= 14; ++match) {
        if (match == 5)
            continue;
        QVERIFY(!w->CorrectRow.hasSign(match));
        QCOMPARE(w->matchGroup(match)->color(), clActiveCaption);
    }
}

void WindowTest::hiddenGroupKeepsItsChoice()
{
    WindowUnderTest w;
    w.clickTab(1);
    QVERIFY(w->matchGroup(14)->isVisible());
    w.choose(14, 2);
    w.clickTab(0);
    QVERIFY(w->matchGroup(14)->isHidden());
    // Hiding a group leaves its sign in CorrectRow. Code working for a tab with 13 matches can
    // therefore find a sign for match 14 and must not take its absence for granted.
    QCOMPARE(w->CorrectRow.sign(14), '2');
    w.clickTab(1);
    QVERIFY(w->matchGroup(14)->isVisible());
    QCOMPARE(w->matchGroup(14)->itemIndex(), 2);
    QCOMPARE(w->matchGroup(14)->color(), clGray);
}

// The first tab is in front at the start, so a single click tests the change from there. The
// longer sequences test that the tab before leaves nothing behind: from Lotto to Måltips boxes 31
// to 35 must go, and the other way they must come back.
void WindowTest::tabSwitching_data()
{
    QTest::addColumn<QList<int>>("tabs"); // clicked one after another
    QTest::addColumn<int>("groupsShown");
    QTest::addColumn<int>("boxesShown");
    QTest::newRow("Supertoto") << QList<int>{1} << 14 << 0;
    QTest::newRow("Lotto") << QList<int>{2} << 0 << 35;
    QTest::newRow("Måltips directly") << QList<int>{3} << 0 << 30;
    QTest::newRow("Supertoto back to Stryk") << QList<int>{1, 0} << 13 << 0;
    QTest::newRow("Lotto to Måltips") << QList<int>{2, 3} << 0 << 30;
    QTest::newRow("Måltips to Lotto") << QList<int>{3, 2} << 0 << 35;
    QTest::newRow("Lotto to Supertoto") << QList<int>{2, 1} << 14 << 0;
}

void WindowTest::tabSwitching()
{
    QFETCH(QList<int>, tabs);
    QFETCH(int, groupsShown);
    QFETCH(int, boxesShown);
    WindowUnderTest w;
    for (int tab : tabs)
        w.clickTab(tab);
    QCOMPARE(w->PageControl1->activePageIndex(), tabs.last());
    QVERIFY(w->entryHeading()->isVisible());
    // Exactly the first groupsShown groups are visible; with 0 there is none. The number boxes
    // below follow the same rule.
    for (int match = 1; match <= 14; ++match)
        QCOMPARE(w->matchGroup(match)->isVisible(), match <= groupsShown);
    for (int number = 1; number <= 35; ++number)
        QCOMPARE(w->numberBox(number)->isVisible(), number <= boxesShown);
}

void WindowTest::tabChangeKeepsEverything()
{
    WindowUnderTest w;
    w.choose(3, 1);
    w->tab(Game::Stryk).incomplete->setChecked(true);
    w->tab(Game::Stryk).rows->setText("Stryktipset\nE,1,X,2");
    w->tab(Game::Stryk).report->setText("ett resultat");
    w.clickTab(2);
    // Måltips shows boxes up to 30, so 33 is hidden on the way and 4 is not; both must keep their
    // tick.
    w->numberBox(33)->setChecked(true);
    w->numberBox(4)->setChecked(true);
    w.clickTab(3);
    QVERIFY(w->numberBox(33)->isHidden());
    w.clickTab(2);
    QVERIFY(w->numberBox(33)->isVisible());
    QVERIFY(w->numberBox(33)->isChecked());
    QVERIFY(w->numberBox(4)->isChecked());
    w.clickTab(0);
    QCOMPARE(w->matchGroup(3)->itemIndex(), 1);
    QCOMPARE(w->matchGroup(3)->color(), clGray);
    QCOMPARE(w->CorrectRow.sign(3), 'X');
    QVERIFY(w->tab(Game::Stryk).incomplete->isChecked());
    QCOMPARE(w.memoText(w->tab(Game::Stryk).rows), QStringLiteral("Stryktipset\nE,1,X,2"));
    QCOMPARE(w.memoText(w->tab(Game::Stryk).report), QStringLiteral("ett resultat"));
    // Lotto was visited twice without grading, so its report still holds the opening text.
    QCOMPARE(w.memoText(w->tab(Game::Lotto).report), Memo2Initial);
    QCOMPARE(w->ProgressBar1->position(), 0);
}

void WindowTest::clickingActiveTabRunsNothing()
{
    WindowUnderTest w;
    // Counts the page control's own signal, so the test sees whether a change was announced and
    // not just which sheet is in front.
    QSignalSpy changes(w->PageControl1, &PageControl::changed);
    w.clickTab(0);
    QCOMPARE(changes.count(), 0);
    // The program bringing a sheet to the front tells nothing either.
    w->PageControl1->setActivePage(2);
    QCOMPARE(changes.count(), 0);
    // Lotto's sheet is now in front, yet its number boxes are still hidden: setActivePage() by
    // itself does not switch the entry controls.
    QVERIFY(w->numberBox(1)->isHidden());
    w.clickTab(3);
    QCOMPARE(changes.count(), 1);
}

void WindowTest::keyboardChangesTab()
{
    WindowUnderTest w;
    w->tab(Game::Stryk).open->setFocus();
    // The key goes to a button on the sheet, not to the tab bar, so the page control has to act on
    // Ctrl+Tab while focus is inside a sheet.
    QTest::keyClick(w->tab(Game::Stryk).open, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(w->PageControl1->activePageIndex(), 1);
    // A change by keyboard must bring out the new tab's entry controls just as a click does.
    QVERIFY(w->matchGroup(14)->isVisible());
    QTest::keyClick(w->PageControl1->tabBar(), Qt::Key_Right);
    QCOMPARE(w->PageControl1->activePageIndex(), 2);
    QVERIFY(w->numberBox(35)->isVisible());
}

void WindowTest::links_data()
{
    // The action's object name, by which links() finds it in the window.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("link");
    QTest::newRow("mail") << "Skickaettmail1" << "mailto:support@vexlo.example?subject=VEXLO_RESULTAT";
    QTest::newRow("site") << "GtillVexlosidan1" << "https://www.vexlo.example";
    QTest::newRow("forum") << "GtillVexloFORUM1" << "https://www.vexlo.example/Forum";
}

void WindowTest::links()
{
    QFETCH(QString, item);
    QFETCH(QString, link);
    WindowUnderTest w;
    // Known text in a memo, to show afterwards that opening a link leaves the contents alone.
    w->tab(Game::Supertoto).rows->setText("rader");
    auto* action = w->findChild<QAction*>(item);
    QVERIFY(action);
    action->trigger();
    // The fake collects the links asked for. Comparing the whole list also catches a link opened
    // twice.
    QCOMPARE(w.fake->links, QStringList{link});
    QCOMPARE(w.memoText(w->tab(Game::Supertoto).rows), QStringLiteral("rader"));
}

void WindowTest::menusOpenNoLink()
{
    WindowUnderTest w;
    // menuAction() is the entry that stands for the menu in the menu bar. Triggering it sends the
    // signal of that entry, not of the commands inside the menu.
    w->Kontakt1->menuAction()->trigger();
    w->Info1->menuAction()->trigger();
    QVERIFY(w.fake->links.isEmpty());
}

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
