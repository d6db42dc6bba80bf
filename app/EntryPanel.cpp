// The window's entry panel: the match groups, the number boxes and the correct row pasted or copied whole.
#include "app/Unit1.h"

#include "app/Texts.h"

#include "platform/Colours.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>

#include <algorithm>

using namespace vexlo;

// ---- Match entry ----

void TForm1::matchChosen(int match)
{
    RadioGroup* group = matchGroup(match);
    // A match with a sign turns gray; cleared, it takes the window's colour again.
    switch (CorrectRow.choose(match, group->itemIndex())) {
    case Choice::Sign:
        group->setColor(clGray);
        break;
    case Choice::Cleared:
        group->setColor(clActiveCaption);
        break;
    case Choice::Unchanged:
        break;
    }
}

// The correct row whole, from the clipboard into the entry panel or from it: on every match group,
// number box and the panel's heading, by its menu and Ctrl+V where the focus is in the panel.
void TForm1::addEntryCommands()
{
    auto* paste = new QAction(QStringLiteral("Klistra in rätt rad"), this);
    paste->setObjectName(QStringLiteral("pasteCorrectRow"));
    paste->setShortcut(QKeySequence::Paste);
    paste->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(paste, &QAction::triggered, this, &TForm1::pasteCorrectRow);
    auto* copy = new QAction(QStringLiteral("Kopiera rätt rad"), this);
    copy->setObjectName(QStringLiteral("copyCorrectRow"));
    connect(copy, &QAction::triggered, this, &TForm1::copyCorrectRow);
    std::vector<QWidget*> panel{entryHeading()};
    for (int match = 1; match <= CorrectRow::Matches; ++match)
        panel.push_back(matchGroup(match));
    for (int number = 1; number < int(numberBoxes_.size()); ++number)
        panel.push_back(numberBox(number));
    for (const NumberEntry* entry : ownEntries_)
        if (entry)
            for (QCheckBox* box : entry->boxes())
                panel.push_back(box);
    for (QWidget* control : panel) {
        control->addAction(paste);
        control->addAction(copy);
        control->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
}

// A text that is no correct row of the tab's game changes nothing and says why.
void TForm1::pasteCorrectRow()
{
    const GameTab* shown = tabAt(PageControl1->activePageIndex());
    if (!shown)
        return;
    const GameRules& game = *shown->game;
    const QByteArray text = QApplication::clipboard()->text().toUtf8();
    const auto parsed = parsePastedRow(game, std::string_view(text.constData(), std::size_t(text.size())));
    if (const std::string* problem = std::get_if<std::string>(&parsed)) {
        services_->messageBox(fromUtf8(*problem), QStringLiteral("Klistra in rätt rad"));
        return;
    }
    const DrawnRow& drawn = std::get<DrawnRow>(parsed);
    // A game's row has its matches or its numbers, and the other count 0.
    for (int match = 1; match <= game.matches; ++match) {
        const char sign = drawn.signs.sign(match);
        matchGroup(match)->setItemIndex(sign == '1' ? 0 : sign == 'X' ? 1 : sign == '2' ? 2 : 3);
        matchChosen(match);
    }
    if (NumberEntry* own = entryOf(game.game)) {
        own->setNumbers(drawn.numbers, drawn.euroNumbers);
        return;
    }
    for (int number = 1; number <= game.highest; ++number)
        numberBox(number)->setChecked(drawn.numbers.ticked[std::size_t(number)]);
}

void TForm1::copyCorrectRow()
{
    const GameTab* shown = tabAt(PageControl1->activePageIndex());
    if (!shown)
        return;
    const GameRules& game = *shown->game;
    QApplication::clipboard()->setText(fromUtf8(drawnRowText(game, drawnRow(*shown))));
}

void TForm1::RadioGroup1Click() { matchChosen(1); }
void TForm1::RadioGroup2Click() { matchChosen(2); }
void TForm1::RadioGroup3Click() { matchChosen(3); }
void TForm1::RadioGroup4Click() { matchChosen(4); }
void TForm1::RadioGroup5Click() { matchChosen(5); }
void TForm1::RadioGroup6Click() { matchChosen(6); }
void TForm1::RadioGroup7Click() { matchChosen(7); }
void TForm1::RadioGroup8Click() { matchChosen(8); }
void TForm1::RadioGroup9Click() { matchChosen(9); }
void TForm1::RadioGroup10Click() { matchChosen(10); }
void TForm1::RadioGroup11Click() { matchChosen(11); }
void TForm1::RadioGroup12Click() { matchChosen(12); }
void TForm1::RadioGroup13Click() { matchChosen(13); }
void TForm1::RadioGroup14Click() { matchChosen(14); }
