// The layer over Qt: the application object's error display, the desktop dialogs, and the controls
// that behave as the window's design expects.
#include "platform/Application.h"
#include "platform/EdgeAlign.h"
#include "platform/Fonts.h"
#include "platform/PageControl.h"
#include "platform/ProgressBar.h"
#include "platform/RadioGroup.h"
#include "platform/Services.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QToolButton>
#include <QTreeView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <new>
#include <stdexcept>
#include <vector>

using namespace vexlo;

namespace {

// Hidden boxes are left out, so a box that has closed but still exists doesn't count as open. The
// order is that of topLevelWidgets(), which promises none, so callers that compare several boxes
// sort them first.
std::vector<QMessageBox*> openBoxes()
{
    std::vector<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            boxes.push_back(box);
    return boxes;
}

// Gives null when no box is open. With several open it takes whichever comes first, so it suits a
// test that expects a single box.
QMessageBox* openBox()
{
    const std::vector<QMessageBox*> boxes = openBoxes();
    return boxes.empty() ? nullptr : boxes.front();
}

} // namespace

// QTest runs the private slots in the order declared here. A slot ending in _data isn't a test of
// its own: it fills the table whose rows the slot of the same name is run with, once per row.
class PlatformTest : public QObject {
    Q_OBJECT
private slots:
    void escapedExceptionIsShownAndTheProgramGoesOn_data();
    void escapedExceptionIsShownAndTheProgramGoesOn();
    void messageBoxLeavesTheWindowUsable();
    void messageBoxesNeverTwoOfAKind();
    void questionAnswers_data();
    void questionAnswers();
    void questionIconsAreKept();
    void fileFilterTheQtWay();
    void fileDialogSpeaksSwedish();
    void layoutFontsAreTheRealOnes();
    void radioGroupStartsWithNoItemAndClicksOnChoice();
    void progressBarWithEmptyRange();
    void pageControlTellsOnlyOfUserChanges();
};

// Shown in Swedish whatever was thrown; only the detail of an error of ours is passed on.
void PlatformTest::escapedExceptionIsShownAndTheProgramGoesOn_data()
{
    // The kind picks what the click handler throws: 0 a runtime_error, 1 a bad_alloc, 2 a plain
    // int, which has no what() to take a detail from.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("an error with its detail") << 0 << QStringLiteral("Ett oväntat fel inträffade:\nNågot gick fel");
    QTest::newRow("out of memory") << 1 << QStringLiteral("Minnet räckte inte till.");
    QTest::newRow("not an exception class") << 2 << QStringLiteral("Ett oväntat fel inträffade.");
}

void PlatformTest::escapedExceptionIsShownAndTheProgramGoesOn()
{
    QFETCH(int, kind);
    QFETCH(QString, message);
    QStringList shown;
    // The display is one function held by the application, reached by reference, so this auto
    // makes a copy to put back later. The replacement below refers to this function's locals and
    // must not outlive them.
    auto saved = Application::errorDisplay();
    Application::errorDisplay() = [&](const QString& text) { shown << text; };
    QPushButton button(QStringLiteral("fel"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        // Counted before the throw, since nothing after it in the handler runs.
        ++clicks;
        if (kind == 0)
            throw std::runtime_error("Något gick fel");
        if (kind == 1)
            throw std::bad_alloc();
        throw 7;
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    // The second click shows that the first exception left event handling working: both must reach
    // the handler and both must be displayed.
    QTest::mouseClick(&button, Qt::LeftButton);
    // Put back before the comparisons, because a failing QCOMPARE returns at once and would leave
    // a display that points at dead locals.
    Application::errorDisplay() = saved;
    QCOMPARE(clicks, 2);
    QCOMPARE(shown, (QStringList{message, message}));
}

// A box over the window, centred on it, not modal: the window takes clicks while it is open, and
// the caller waits for the box.
void PlatformTest::messageBoxLeavesTheWindowUsable()
{
    QWidget window;
    // A fixed place gives a known centre to compare with: without a frame, x is (200 + 839) / 2 =
    // 519 and y is (150 + 629) / 2 = 389.
    window.setGeometry(200, 150, 640, 480);
    auto* button = new QPushButton(QStringLiteral("Tryck"), &window);
    int pressed = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QtServices services(&window);

    QString text, caption;
    // Each flag starts at the value that fails the checks below, so a callback that didn't run, or
    // gave up halfway, can't pass for a good result.
    bool iconless = false, oneButton = false, modal = true, owned = false;
    QPoint boxCentre;
    bool returnedEarly = true;
    // messageBox() doesn't return until the box closes, so the box has to be examined from a timer
    // set beforehand, which fires in the event loop run inside that call.
    QTimer::singleShot(50, [&] {
        QMessageBox* box = openBox();
        QVERIFY(box);
        text = box->text();
        caption = box->windowTitle();
        iconless = box->icon() == QMessageBox::NoIcon;
        oneButton = box->buttons().size() == 1 && box->standardButtons() == QMessageBox::Ok;
        modal = QApplication::activeModalWidget() != nullptr || box->isModal();
        owned = box->parentWidget() == &window;
        boxCentre = box->frameGeometry().center();
        QTest::mouseClick(button, Qt::LeftButton); // the window still answers
        returnedEarly = false;
        // Last in the callback, because it closes the box and lets the waiting call return. What
        // is checked later has been copied into locals by then.
        box->button(QMessageBox::Ok)->click();
    });
    services.messageBox(QStringLiteral("Kom ihåg att kolla tilläggs nummer!"), QStringLiteral("Rättning!!"));
    QVERIFY(!returnedEarly);
    QCOMPARE(text, QStringLiteral("Kom ihåg att kolla tilläggs nummer!"));
    QCOMPARE(caption, QStringLiteral("Rättning!!"));
    QVERIFY(iconless);
    QVERIFY(oneButton);
    QVERIFY(!modal);
    QVERIFY(owned);
    // The distance is |dx| + |dy|; the four pixels leave room for rounding when odd and even sizes
    // are halved.
    QVERIFY2((boxCentre - window.frameGeometry().center()).manhattanLength() <= 4,
             qPrintable(QStringLiteral("box centred at %1,%2").arg(boxCentre.x()).arg(boxCentre.y())));
    QCOMPARE(pressed, 1);
}

// A second box under a caption whose box is still open takes its place (a grading repeated while
// its reminder is open); a box of another kind stays beside it. Each caller returns as its box
// closes.
void PlatformTest::messageBoxesNeverTwoOfAKind()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QtServices services(&window);
    QStringList shownWithSecond, shownWithOther, returned;
    // Three timers, each set before the call that blocks: the first fires while "första" waits and
    // opens "andra", the second fires while "andra" waits and opens "annan"'s box, and the third
    // closes what is left. Set after its blocking call, a timer would start only once the box had
    // closed.
    QTimer::singleShot(50, [&] {
        QTimer::singleShot(50, [&] {
            QTimer::singleShot(50, [&] {
                for (QMessageBox* box : openBoxes())
                    shownWithOther << box->windowTitle() + QLatin1Char('/') + box->text();
                // openBoxes() returns a list of its own, so boxes that disappear from the screen
                // as they are clicked don't disturb the loop.
                for (QMessageBox* box : openBoxes())
                    box->button(QMessageBox::Ok)->click();
            });
            for (QMessageBox* box : openBoxes())
                shownWithSecond << box->windowTitle() + QLatin1Char('/') + box->text();
            services.messageBox(QStringLiteral("Raden saknas."), QStringLiteral("Gå till rad"));
            returned << QStringLiteral("annan");
        });
        services.messageBox(QStringLiteral("andra"), QStringLiteral("Rättning!!"));
        returned << QStringLiteral("andra");
    });
    services.messageBox(QStringLiteral("första"), QStringLiteral("Rättning!!"));
    returned << QStringLiteral("första");
    // Only the second box is left under this caption, though the first caller hasn't returned yet.
    QCOMPARE(shownWithSecond, QStringList{QStringLiteral("Rättning!!/andra")});
    shownWithOther.sort();
    QCOMPARE(shownWithOther, (QStringList{QStringLiteral("Gå till rad/Raden saknas."), QStringLiteral("Rättning!!/andra")}));
    // The waits are nested inside one another, so they end from the innermost out. "första" comes
    // last even though its box was the first to go.
    QCOMPARE(returned, (QStringList{QStringLiteral("annan"), QStringLiteral("andra"), QStringLiteral("första")}));
    QVERIFY(openBoxes().empty());
}

void PlatformTest::questionAnswers_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("yes");
    QTest::newRow("Enter takes the default, Yes") << int(Qt::Key_Return) << true;
    QTest::newRow("Escape is No") << int(Qt::Key_Escape) << false;
}

void PlatformTest::questionAnswers()
{
    QFETCH(int, key);
    QFETCH(bool, yes);
    QWidget window;
    window.show();
    QtServices services(&window);
    bool questionIcon = false;
    // Unlike messageBox(), the question is modal, so the callback finds it as the active modal
    // widget. The key press closes it and so gives askYesNo() its answer.
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        questionIcon = box->icon() == QMessageBox::Question;
        QTest::keyClick(box, Qt::Key(key));
    });
    QCOMPARE(services.askYesNo(QStringLiteral("Vill du numrera dina öppnade rader?")), yes);
    QVERIFY(questionIcon);
}

// The icons of a question box, its buttons and the file dialog are looked for in the icon themes
// once: the program's style gives the same icon each time after, whether a theme had it or not,
// drawn at the sizes the window shows and none of the larger ones Qt's own come with.
void PlatformTest::questionIconsAreKept()
{
    QStyle* style = QApplication::style();
    for (const QStyle::StandardPixmap icon :
         {QStyle::SP_MessageBoxQuestion, QStyle::SP_DialogYesButton, QStyle::SP_DialogNoButton, QStyle::SP_FileDialogToParent,
          QStyle::SP_FileDialogNewFolder, QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogListView, QStyle::SP_ArrowBack}) {
        const QIcon first = style->standardIcon(icon);
        QVERIFY2(!first.isNull(), qPrintable(QString::number(icon)));
        // Equal cache keys mean the very same icon data. An icon built anew on the second call
        // would look alike but carry another key.
        QCOMPARE(style->standardIcon(icon).cacheKey(), first.cacheKey());
        // An icon can be non-null and still have nothing to draw, so a pixmap is asked for as
        // well.
        QVERIFY2(!first.pixmap(16).isNull(), qPrintable(QString::number(icon)));
        for (const QSize size : first.availableSizes())
            QVERIFY2(size.width() <= 64 && size.height() <= 64, qPrintable(QStringLiteral("%1: %2 px").arg(icon).arg(size.width())));
    }
}

void PlatformTest::fileFilterTheQtWay()
{
    // The filter string alternates names and patterns, parted by "|". "Rader|*.txt;*.csv|Alla|*"
    // has four parts and gives two filters, with each ";" between patterns turned into a space.
    QCOMPARE(QtServices::qtFilters(QStringLiteral("text files|*.txt")), QStringList{"text files (*.txt)"});
    QCOMPARE(QtServices::qtFilters(QStringLiteral("Rader|*.txt;*.csv|Alla|*")),
             (QStringList{"Rader (*.txt *.csv)", "Alla (*)"}));
}

// The real file dialog, as the open buttons show it: every text the user reads is Swedish, the
// filter's own words apart.
void PlatformTest::fileDialogSpeaksSwedish()
{
    QWidget window;
    window.show();
    QtServices services(&window);
    QString title, accept, reject, filter;
    QStringList labels, headers, tips, places;
    bool seen = false;
    QTimer::singleShot(100, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        seen = true;
        title = dialog->windowTitle();
        // The parts are found by the object names Qt gives them in its own widget dialog, so this
        // also needs that dialog and not the system's native one.
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(buttons);
        accept = buttons->button(QDialogButtonBox::Open)->text();
        reject = buttons->button(QDialogButtonBox::Cancel)->text();
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
            auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
            QVERIFY(label);
            labels << label->text();
        }
        filter = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
        auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(details);
        for (int column = 0; column < details->header()->count(); ++column)
            headers << details->model()->headerData(column, Qt::Horizontal).toString();
        for (const char* name : {"sidebar", "lookInCombo"}) {
            auto* view = dialog->findChild<QWidget*>(QString::fromLatin1(name));
            QVERIFY(view);
            // The sidebar is an item view and lookInCombo a combo box. They share no base class
            // with a model() function, so the cast decides which one to ask.
            const QAbstractItemModel* model = qobject_cast<QAbstractItemView*>(view)
                                                  ? qobject_cast<QAbstractItemView*>(view)->model()
                                                  : qobject_cast<QComboBox*>(view)->model();
            for (int row = 0; row < model->rowCount(); ++row)
                places << model->index(row, 0).data().toString();
        }
        // Buttons without a tip are skipped, so the count checked below covers just those that
        // show the user a text.
        for (QToolButton* tool : dialog->findChildren<QToolButton*>())
            if (!tool->toolTip().isEmpty())
                tips << tool->toolTip();
        // Ends the dialog as Cancel would, which is why executeOpenDialog() must return false.
        dialog->reject();
    });
    OpenDialog settings;
    QVERIFY(!services.executeOpenDialog(settings));
    // A failing QVERIFY inside the callback leaves only the callback, so this confirms here that
    // the dialog was really found.
    QVERIFY(seen);
    QCOMPARE(accept, QStringLiteral("Öppna"));
    QCOMPARE(reject, QStringLiteral("Avbryt"));
    QCOMPARE(labels, (QStringList{"Leta i:", "Filnamn:", "Filformat:"}));
    QCOMPARE(filter, QStringLiteral("text files (*.txt)"));
    QCOMPARE(title, QStringLiteral("Öppna"));
    QCOMPARE(headers, (QStringList{"Namn", "Storlek", "Typ", "Ändringsdatum"}));
    // Back, Forward, Parent Directory, Create New Folder, List View, Detail View: none in English.
    // Qt names the computer "My Computer" on Windows, which its catalogue has as "Min dator".
#ifdef Q_OS_WIN
    QVERIFY2(places.contains(QStringLiteral("Min dator")), qPrintable(places.join(QLatin1Char('|'))));
#else
    QVERIFY2(places.contains(QStringLiteral("Dator")), qPrintable(places.join(QLatin1Char('|'))));
#endif
    QVERIFY2(!places.contains(QStringLiteral("Computer")), qPrintable(places.join(QLatin1Char('|'))));
    // The count matters: if the tips were missing altogether, the search for English ones below
    // would pass with nothing to look at.
    QCOMPARE(tips.size(), 6);
    for (const char* english : {"Back", "Forward", "Parent Directory", "Create New Folder", "List View", "Detail View"})
        QVERIFY2(!tips.contains(QLatin1String(english)), qPrintable(tips.join(QLatin1Char('|'))));
}

void PlatformTest::layoutFontsAreTheRealOnes()
{
    // QFontInfo tells which font was actually matched, not which was asked for, so a substitute
    // for a missing font shows up here.
    QCOMPARE(QFontInfo(windowFont()).family(), QStringLiteral("Tahoma"));
    QVERIFY(QFontInfo(boldWindowFont()).bold());
    QCOMPARE(QFontInfo(layoutFont(QStringLiteral("MS Sans Serif"))).family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(QFontInfo(windowFont()).pixelSize(), 11);
}

void PlatformTest::radioGroupStartsWithNoItemAndClicksOnChoice()
{
    RadioGroup group;
    group.setItems({"1", "X", "2", "-"}, 4);
    group.resize(114, 33);
    group.show();
    QSignalSpy clicks(&group, &RadioGroup::clicked);
    QCOMPARE(group.itemIndex(), -1);
    group.setItemIndex(2); // by the program: no click
    QCOMPARE(clicks.count(), 0);
    // Four pixels in from the left edge and halfway down, towards the item's round button.
    QTest::mouseClick(group.item(1), Qt::LeftButton, {}, QPoint(4, group.item(1)->height() / 2));
    QCOMPARE(group.itemIndex(), 1);
    QCOMPARE(clicks.count(), 1);
    group.setItemIndex(-1);
    QCOMPARE(group.itemIndex(), -1);
    // Four items side by side inside the frame.
    for (int i = 1; i < 4; ++i) {
        QCOMPARE(group.item(i)->y(), group.item(0)->y());
        QVERIFY(group.item(i)->x() > group.item(i - 1)->x());
    }
    // right() is the last pixel inside the item, so in a group 114 wide it may be at most 113.
    QVERIFY(group.item(3)->geometry().right() < 114);
}

void PlatformTest::progressBarWithEmptyRange()
{
    ProgressBar bar;
    bar.setMin(0);
    bar.setMax(0);
    QCOMPARE(bar.max(), 0);
    // max() is the range the program set, maximum() the one Qt draws with. Qt takes 0 to 0 as
    // "busy", so the two must differ for an empty range.
    QVERIFY(bar.maximum() > bar.minimum()); // never Qt's busy indicator
    QCOMPARE(bar.value(), bar.minimum());
    // More than an int holds (2,147,483,647), while QProgressBar counts in int. The position must
    // therefore be kept apart and scaled: 1.5 of 3 thousand million lands halfway through Qt's
    // range.
    bar.setMax(3'000'000'000LL);
    bar.setPosition(1'500'000'000LL);
    QCOMPARE(bar.position(), 1'500'000'000LL);
    QCOMPARE(bar.value(), (bar.minimum() + bar.maximum()) / 2);
}

void PlatformTest::pageControlTellsOnlyOfUserChanges()
{
    QWidget parent;
    auto* pages = new PageControl(&parent);
    pages->setGeometry(0, 0, 373, 476);
    QWidget* first = pages->addSheet(QStringLiteral("Ett"));
    QWidget* second = pages->addSheet(QStringLiteral("Två"));
    auto* onSecond = new QWidget(second);
    onSecond->hide();
    parent.show();
    // The sheet is what the tabs and border leave: 373 - 4 - 4 = 365 wide and 476 - 24 - 4 = 448
    // high.
    QCOMPARE(first->geometry(), QRect(4, 24, 365, 448));
    QSignalSpy changes(pages, &PageControl::changed);
    showControl(onSecond); // a control shown on a sheet brings the sheet to the front
    QCOMPARE(pages->activePageIndex(), 1);
    // isVisible() also depends on every parent being shown, so the window has to be shown before
    // this can hold.
    QVERIFY(second->isVisible() && !first->isVisible());
    QCOMPARE(changes.count(), 0);
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(0).center());
    QCOMPARE(pages->activePageIndex(), 0);
    // One in all: the click on the tab counts, the earlier switch by showControl() doesn't.
    QCOMPARE(changes.count(), 1);
}

int main(int argc, char** argv)
{
    // Must exist before any widget is made, and being declared first it also outlives the test
    // object.
    Application application(argc, argv);
    PlatformTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_platform.moc"
