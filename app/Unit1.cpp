#include "app/Unit1.h"

#include "app/Texts.h"

#include "platform/BusyCursor.h"
#include "platform/Fonts.h"
#include "app/Links.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

using namespace vexlo;

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* owner) : QMainWindow(owner), services_(std::make_unique<QtServices>(this))
{
    registerLayoutFonts();
    buildLayout();
    buildMenu();
    bindHandlers();
    chainTabOrder();
    setAcceptDrops(true); // a row file dropped anywhere opens into the tab shown
    addReportCommands();
    addEntryCommands();
    describeForAssistiveTools();

    // The window opens on its first tab, "Stryk-/Europatips": match 14 and the numbers wait for a
    // change of tab.
    const GameTab& first = tabs_.front();
    showEntryOf(*first.game);
    showControl(first.rows);
    BusyCursor::prepareFor(this);
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::setServices(std::unique_ptr<Services> services)
{
    services_ = std::move(services);
}

const GameTab* TForm1::tabAt(int pageIndex) const
{
    QWidget* sheet = PageControl1->sheet(pageIndex);
    for (const GameTab& tab : tabs_)
        if (sheet && tab.sheet == sheet)
            return &tab;
    return nullptr;
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    fitFontsToScale();
    if (QWindow* handle = windowHandle())
        connect(handle, &QWindow::screenChanged, this, &TForm1::fitFontsToScale);
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// ---- Tabs ----

void TForm1::PageControl1Change()
{
    const GameTab* shown = tabAt(PageControl1->activePageIndex());
    if (!shown)
        return;
    showEntryOf(*shown->game);
}

// A pool tab shows a group for each of its matches, a number tab a box for each of its numbers.
// A number game the boxes cannot hold shows its own panel in their place.
void TForm1::showEntryOf(const GameRules& game)
{
    NumberEntry* own = entryOf(game.game);
    for (int match = 1; match <= CorrectRow::Matches; ++match)
        matchGroup(match)->setVisible(!own && match <= game.matches);
    for (int number = 1; number < int(numberBoxes_.size()); ++number)
        numberBox(number)->setVisible(!own && number <= game.highest);
    for (NumberEntry* entry : ownEntries_)
        if (entry)
            entry->setVisible(entry == own);
    // "Klicka i den rätta raden" labels what is shown under it, for assistive tools.
    entryHeading()->setBuddy(own                ? static_cast<QWidget*>(own->numberBox(1))
                             : game.matches > 0 ? static_cast<QWidget*>(matchGroup(1))
                                                : numberBox(1));
}

// ---- Assistive tools ----

// A screen reader names each memo by its role and game, and reads a count with its heading.
void TForm1::describeForAssistiveTools()
{
    for (const GameTab& tab : tabs_) {
        const QString game = fromUtf8(tab.game->caption);
        tab.rows->setAccessibleName(QStringLiteral("Rader, ") + game);
        tab.report->setAccessibleName(QStringLiteral("Rapport, ") + game);
        tab.countHeading->setBuddy(tab.count);
    }
}

// ---- Links ----

void TForm1::Kontakt1Click() { openLink(supportMailLink()); }
void TForm1::GtillVexlosidan1Click() { openLink(webSiteLink()); }
void TForm1::GtillVexloFORUM1Click() { openLink(forumLink()); }

// A link the desktop takes is its affair; one it cannot take is written out for the player.
void TForm1::openLink(const QString& link)
{
    if (!services_->openLink(link))
        services_->messageBox(linkNotHandedOverMessage(link), linkCaption());
}
