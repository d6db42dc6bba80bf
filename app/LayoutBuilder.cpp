// Builds the window from its layout table: the controls, the members bound to them, the menu,
// the connections to the handlers and the tab order.
#include "app/Unit1.h"

#include "app/Layout.h"
#include "platform/Colours.h"
#include "platform/EdgeAlign.h"
#include "platform/Fonts.h"

#include <QIcon>
#include <QMenuBar>
#include <QWindow>

#include <algorithm>
#include <stdexcept>

using namespace vexlo;

namespace {

std::vector<std::string> splitCaption(const char* caption)
{
    std::vector<std::string> lines;
    std::string_view rest(caption);
    for (;;) {
        const std::size_t end = rest.find('\n');
        lines.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos)
            return lines;
        rest.remove_prefix(end + 1);
    }
}

QFont fontOf(FontKind kind, qreal devicePixelRatio)
{
    switch (kind) {
    case FontKind::Bold:
        return boldWindowFont();
    case FontKind::MsSansSerif:
        return msSansSerifFont(devicePixelRatio);
    default:
        return windowFont();
    }
}

using Handler = void (TForm1::*)();

// A member of the window and the object name it is bound from.
template <class T> struct Member {
    const char* name;
    T* TForm1::*member;
};

// Match group n is RadioGroup<n>, with the handler RadioGroup<n>Click.
RadioGroup* TForm1::* const MatchGroupMembers[] = {
    &TForm1::RadioGroup1, &TForm1::RadioGroup2, &TForm1::RadioGroup3, &TForm1::RadioGroup4, &TForm1::RadioGroup5,
    &TForm1::RadioGroup6, &TForm1::RadioGroup7, &TForm1::RadioGroup8, &TForm1::RadioGroup9, &TForm1::RadioGroup10,
    &TForm1::RadioGroup11, &TForm1::RadioGroup12, &TForm1::RadioGroup13, &TForm1::RadioGroup14,
};
const Handler MatchHandlers[] = {
    &TForm1::RadioGroup1Click,  &TForm1::RadioGroup2Click,  &TForm1::RadioGroup3Click,
    &TForm1::RadioGroup4Click,  &TForm1::RadioGroup5Click,  &TForm1::RadioGroup6Click,
    &TForm1::RadioGroup7Click,  &TForm1::RadioGroup8Click,  &TForm1::RadioGroup9Click,
    &TForm1::RadioGroup10Click, &TForm1::RadioGroup11Click, &TForm1::RadioGroup12Click,
    &TForm1::RadioGroup13Click, &TForm1::RadioGroup14Click,
};
// The box of number n is CheckBox<n + 2>.
QCheckBox* TForm1::* const NumberBoxMembers[] = {
    &TForm1::CheckBox3, &TForm1::CheckBox4, &TForm1::CheckBox5, &TForm1::CheckBox6, &TForm1::CheckBox7, &TForm1::CheckBox8, &TForm1::CheckBox9, &TForm1::CheckBox10, &TForm1::CheckBox11, &TForm1::CheckBox12,
    &TForm1::CheckBox13, &TForm1::CheckBox14, &TForm1::CheckBox15, &TForm1::CheckBox16, &TForm1::CheckBox17, &TForm1::CheckBox18, &TForm1::CheckBox19, &TForm1::CheckBox20, &TForm1::CheckBox21, &TForm1::CheckBox22,
    &TForm1::CheckBox23, &TForm1::CheckBox24, &TForm1::CheckBox25, &TForm1::CheckBox26, &TForm1::CheckBox27, &TForm1::CheckBox28, &TForm1::CheckBox29, &TForm1::CheckBox30, &TForm1::CheckBox31, &TForm1::CheckBox32,
    &TForm1::CheckBox33, &TForm1::CheckBox34, &TForm1::CheckBox35, &TForm1::CheckBox36, &TForm1::CheckBox37,
};
constexpr int NumberBoxOffset = 2;

// Each game's tab: its controls as the window's members, and the handlers of its buttons. A tab's
// controls are bound through this table alone.
struct TabMembers {
    Game game;
    Member<QWidget> sheet;
    Member<QPushButton> open;
    Member<QPushButton> grade;
    Member<Memo> rows;
    Member<Memo> report;
    Member<Label> count;
    Member<Label> countHeading;
    Member<QCheckBox> incomplete; // pool tabs only; none elsewhere
    Handler openClick;
    Handler gradeClick;
};
const TabMembers TabTable[] = {
    {Game::Stryk, {"TabSheet1", &TForm1::TabSheet1}, {"Button1", &TForm1::Button1}, {"Button2", &TForm1::Button2},
     {"Memo5", &TForm1::Memo5}, {"Memo1", &TForm1::Memo1}, {"Label3", &TForm1::Label3}, {"Label2", &TForm1::Label2},
     {"CheckBox1", &TForm1::CheckBox1}, &TForm1::Button1Click, &TForm1::Button2Click},
    {Game::Supertoto, {"TabSheet2", &TForm1::TabSheet2}, {"Button4", &TForm1::Button4}, {"Button5", &TForm1::Button5},
     {"Memo6", &TForm1::Memo6}, {"Memo3", &TForm1::Memo3}, {"Label5", &TForm1::Label5}, {"Label4", &TForm1::Label4},
     {"CheckBox2", &TForm1::CheckBox2}, &TForm1::Button4Click, &TForm1::Button5Click},
    {Game::Lotto, {"TabSheet3", &TForm1::TabSheet3}, {"Button7", &TForm1::Button7}, {"Button8", &TForm1::Button8},
     {"Memo7", &TForm1::Memo7}, {"Memo2", &TForm1::Memo2}, {"Label7", &TForm1::Label7}, {"Label6", &TForm1::Label6},
     {nullptr, nullptr}, &TForm1::Button7Click, &TForm1::Button8Click},
    {Game::Maltips, {"TabSheet4", &TForm1::TabSheet4}, {"Button9", &TForm1::Button9}, {"Button10", &TForm1::Button10},
     {"Memo8", &TForm1::Memo8}, {"Memo4", &TForm1::Memo4}, {"Label9", &TForm1::Label9}, {"Label8", &TForm1::Label8},
     {nullptr, nullptr}, &TForm1::Button9Click, &TForm1::Button10Click},
};

// The row of the game's tab in the layout, or nullptr where the layout has no sheet for it.
const TabMembers* laidOutTab(Game game)
{
    for (const TabMembers& row : TabTable)
        if (row.game == game)
            return &row;
    return nullptr;
}

// The tab a game without a sheet of its own is made like: the first laid-out tab of a game of the
// same kind, else of a pool game or a number game as it is one.
const TabMembers& modelTab(const GameRules& game)
{
    for (const TabMembers& row : TabTable)
        if (rulesOf(row.game).kind == game.kind)
            return row;
    for (const TabMembers& row : TabTable)
        if (rulesOf(row.game).pool() == game.pool())
            return row;
    return TabTable[0];
}

bool isSheet(const char* name)
{
    for (const ControlLayout& entry : mainWindowControls())
        if (entry.kind == ControlKind::TabSheet && qstrcmp(entry.name, name) == 0)
            return true;
    return false;
}

const ControlLayout& entryNamed(const char* name)
{
    for (const ControlLayout& entry : mainWindowControls())
        if (qstrcmp(entry.name, name) == 0)
            return entry;
    throw std::logic_error(std::string("no control ").append(name).append(" in the layout"));
}
} // namespace

template <class T> T* TForm1::control(const char* name) const
{
    return qobject_cast<T*>(controls_.at(QString::fromLatin1(name)));
}

// One control of the layout, made on its parent under this name.
QWidget* TForm1::makeControl(const ControlLayout& entry, QWidget* parent, const QString& name)
{
    const QString caption = QString::fromUtf8(entry.caption);
    QWidget* widget = nullptr;
    switch (entry.kind) {
    case ControlKind::Label: {
        auto* label = new Label(parent);
        label->setCaption(caption);
        widget = label;
        break;
    }
    case ControlKind::PageControl:
        widget = new PageControl(parent);
        break;
    case ControlKind::TabSheet:
        widget = qobject_cast<PageControl*>(parent)->addSheet(caption);
        break;
    case ControlKind::RadioGroup: {
        auto* group = new RadioGroup(parent);
        group->setCaption(caption);
        QStringList items;
        for (const char* item : MatchItems)
            items << QString::fromLatin1(item);
        group->setItems(items, MatchColumns);
        widget = group;
        break;
    }
    case ControlKind::CheckBox:
        widget = new QCheckBox(caption, parent);
        break;
    case ControlKind::ProgressBar:
        widget = new ProgressBar(parent);
        break;
    case ControlKind::Memo: {
        auto* memo = new Memo(parent);
        memo->setLines(splitCaption(entry.caption));
        widget = memo;
        break;
    }
    case ControlKind::Button:
        widget = new QPushButton(caption, parent);
        break;
    }
    widget->setObjectName(name);
    if (entry.font != FontKind::Window)
        widget->setFont(fontOf(entry.font, devicePixelRatioF()));
    if (entry.kind == ControlKind::Label) // a label sizes itself to its caption
        widget->move(entry.left, entry.top);
    else if (entry.kind != ControlKind::TabSheet) // a sheet's place is its page control's affair
        widget->setGeometry(entry.left, entry.top, entry.width, entry.height);
    setAlign(widget, entry.align);
    controls_[name] = widget;
    laidOut_.push_back({&entry, widget});
    return widget;
}

// A game's tab: the sheet the layout gives it, its controls bound to the window's members of their
// names; a game the layout has no sheet for gets one made like the first tab of its kind, the same
// controls at the same places, named after the game ("topptips_Button1").
GameTab TForm1::makeTab(const GameRules& game)
{
    const TabMembers* laidOut = laidOutTab(game.game);
    const TabMembers& model = laidOut ? *laidOut : modelTab(game);
    const QString prefix = laidOut ? QString() : QString::fromUtf8(game.name.data(), qsizetype(game.name.size())) + u'_';
    QWidget* sheet = nullptr;
    if (laidOut) {
        sheet = makeControl(entryNamed(model.sheet.name), PageControl1, QString::fromLatin1(model.sheet.name));
    } else {
        sheet = PageControl1->addSheet(QString::fromUtf8(game.caption.data(), qsizetype(game.caption.size())));
        sheet->setObjectName(prefix + QString::fromLatin1(model.sheet.name));
        controls_[sheet->objectName()] = sheet;
    }
    for (const ControlLayout& entry : mainWindowControls())
        if (qstrcmp(entry.parent, model.sheet.name) == 0)
            makeControl(entry, sheet, prefix + QString::fromLatin1(entry.name));
    // The model's report opens with a note on tilläggsnummer; a game that draws none keeps only
    // the report's first line.
    if (!laidOut && !game.drawsExtraNumbers())
        if (auto* report = qobject_cast<Memo*>(controls_.at(prefix + QString::fromLatin1(model.report.name))))
            report->setLines({splitCaption(entryNamed(model.report.name).caption).front()});
    // A laid-out tab's controls are the window's members of their names too.
    const auto bind = [&]<class T>(const Member<T>& m) -> T* {
        if (!m.name)
            return nullptr;
        T* made = qobject_cast<T*>(controls_.at(prefix + QString::fromLatin1(m.name)));
        if (laidOut)
            this->*m.member = made;
        return made;
    };
    return {&game, bind(model.sheet), bind(model.open), bind(model.grade), bind(model.rows), bind(model.report),
            bind(model.count), bind(model.countHeading), bind(model.incomplete)};
}

void TForm1::buildLayout()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(MainWindowLayout.caption));
    setWindowIcon(QIcon(QStringLiteral(":/vexlo_resultat.png")));
    setFont(windowFont());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Form1Client"));
    QPalette windowColour = client->palette();
    windowColour.setColor(QPalette::Window, clActiveCaption);
    client->setPalette(windowColour);
    client->setAutoFillBackground(true);
    client->resize(MainWindowLayout.clientWidth, MainWindowLayout.clientHeight);
    setCentralWidget(client);
    controls_[QStringLiteral("Form1")] = client;

    // The window's own controls; then each game's tab, its sheet and the controls on it.
    for (const ControlLayout& entry : mainWindowControls())
        if (entry.kind != ControlKind::TabSheet && !isSheet(entry.parent))
            makeControl(entry, controls_.at(QString::fromLatin1(entry.parent)), QString::fromLatin1(entry.name));
    PageControl1 = control<PageControl>("PageControl1");
    for (const GameRules& game : Games)
        tabs_[std::size_t(game.game)] = makeTab(game);
    PageControl1->setActivePage(MainWindowLayout.activeSheetInLayout);

    Label1 = control<Label>("Label1");
    ProgressBar1 = control<ProgressBar>("ProgressBar1");
    for (int match = 1; match <= CorrectRow::Matches; ++match) {
        const QString name = QStringLiteral("RadioGroup%1").arg(match);
        matchGroups_[std::size_t(match)] = this->*MatchGroupMembers[match - 1] = control<RadioGroup>(qPrintable(name));
    }
    for (int number = 1; number < int(numberBoxes_.size()); ++number) {
        const QString name = QStringLiteral("CheckBox%1").arg(number + NumberBoxOffset);
        numberBoxes_[std::size_t(number)] = this->*NumberBoxMembers[number - 1] = control<QCheckBox>(qPrintable(name));
    }
    // A number game the boxes cannot hold has a panel of its own where they stand, shown with its tab.
    for (const GameRules& game : Games)
        if (NumberEntry::needed(game, int(numberBoxes_.size()) - 1)) {
            auto* entry = new NumberEntry(game, centralWidget());
            entry->move(0, numberBox(1)->y() - entry->numberBox(1)->y());  // its first row on theirs
            entry->hide();
            ownEntries_[std::size_t(game.game)] = entry;
        }
    // Enlarged, the window gives what it adds to the tab sheets (the entry panel stays as it is), and
    // a sheet half of what it adds in height to its report, the other half to its rows.
    const auto sizeInLayout = [this](const QWidget* control) {
        for (const auto& [entry, widget] : laidOut_)
            if (widget == control)
                return QSize(entry->width, entry->height);
        return control->size();  // a made tab's sheet: as large as the page control makes it
    };
    setGrowth(PageControl1, QSize(MainWindowLayout.clientWidth, MainWindowLayout.clientHeight), 1.0);
    for (const GameTab& tab : tabs_)
        setGrowth(tab.report, sizeInLayout(tab.sheet), 0.5);

    OpenDialog1 = new OpenDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
}

void TForm1::buildMenu()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    Kontakt1 = MainMenu1->addMenu(QStringLiteral("Kontakt"));
    Kontakt1->setObjectName(QStringLiteral("Kontakt1"));
    Skickaettmail1 = Kontakt1->addAction(QStringLiteral("Skicka ett mail"));
    Skickaettmail1->setObjectName(QStringLiteral("Skickaettmail1"));
    Info1 = MainMenu1->addMenu(QStringLiteral("Info"));
    Info1->setObjectName(QStringLiteral("Info1"));
    GtillVexlosidan1 = Info1->addAction(QStringLiteral("Gå till Vexlo sidan"));
    GtillVexlosidan1->setObjectName(QStringLiteral("GtillVexlosidan1"));
    GtillVexloFORUM1 = Info1->addAction(QStringLiteral("Gå till Vexlo FORUM"));
    GtillVexloFORUM1->setObjectName(QStringLiteral("GtillVexloFORUM1"));

    // The client area below the menu bar is what the layout measures; the menu bar is as high as
    // the window's layout makes it at that width (a style may add to its size hint there).
    const int width = MainWindowLayout.clientWidth;
    const int menuHeight = MainMenu1->heightForWidth(width);
    resize(width, MainWindowLayout.clientHeight + (menuHeight >= 0 ? menuHeight : MainMenu1->sizeHint().height()));
}

void TForm1::bindHandlers()
{
    connect(PageControl1, &PageControl::changed, this, &TForm1::PageControl1Change);
    // A laid-out tab's buttons have their handlers of its names; a made tab's go to the same
    // actions with the tab.
    for (const GameTab& tab : tabs_) {
        if (const TabMembers* laidOut = laidOutTab(tab.game->game))
            connect(tab.open, &QPushButton::clicked, this, laidOut->openClick);
        else
            connect(tab.open, &QPushButton::clicked, this, [this, &tab] { openRows(tab); });
    }
    for (int match = 1; match <= CorrectRow::Matches; ++match)
        connect(matchGroup(match), &RadioGroup::clicked, this, MatchHandlers[match - 1]);
    for (const GameTab& tab : tabs_) {
        if (const TabMembers* laidOut = laidOutTab(tab.game->game))
            connect(tab.grade, &QPushButton::clicked, this, laidOut->gradeClick);
        else
            connect(tab.grade, &QPushButton::clicked, this, [this, &tab] { grade(tab); });
    }
    connect(Skickaettmail1, &QAction::triggered, this, &TForm1::Kontakt1Click);
    connect(GtillVexlosidan1, &QAction::triggered, this, &TForm1::GtillVexlosidan1Click);
    connect(GtillVexloFORUM1, &QAction::triggered, this, &TForm1::GtillVexloFORUM1Click);
}

// Tab moves through each parent's controls in their tab order; a page control's sheets follow it.
void TForm1::chainTabOrder()
{
    std::map<const QWidget*, std::vector<std::pair<const ControlLayout*, QWidget*>>> byParent;
    for (const auto& [entry, widget] : laidOut_)
        if (entry->tabOrder != NoTabStop)
            byParent[widget->parentWidget()].emplace_back(entry, widget);
    for (auto& [parent, entries] : byParent)
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.first->tabOrder < b.first->tabOrder; });

    std::vector<QWidget*> chain;
    auto addParent = [&](auto&& self, const QWidget* parent) -> void {
        for (const auto& [entry, widget] : byParent[parent]) {
            if (auto* pages = qobject_cast<PageControl*>(widget)) {
                chain.push_back(pages->tabBar());
                for (int i = 0; i < pages->count(); ++i)
                    self(self, pages->sheet(i));
            } else if (auto* group = qobject_cast<RadioGroup*>(widget)) {
                for (int i = 0; i < group->count(); ++i)
                    chain.push_back(group->item(i));
            } else if (widget->focusPolicy() != Qt::NoFocus) {
                chain.push_back(widget);
            }
        }
    };
    addParent(addParent, centralWidget());
    // A number game's own panel stands where the boxes do, and comes where they come.
    const auto afterBoxes = std::find(chain.begin(), chain.end(), numberBox(int(numberBoxes_.size()) - 1));
    std::vector<QWidget*> ownBoxes;
    for (const NumberEntry* entry : ownEntries_)
        if (entry)
            for (QCheckBox* box : entry->boxes())
                ownBoxes.push_back(box);
    chain.insert(afterBoxes == chain.end() ? chain.end() : afterBoxes + 1, ownBoxes.begin(), ownBoxes.end());
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// A face that cannot be drawn at every scale is chosen anew when the window moves to a screen of
// another scale.
void TForm1::fitFontsToScale()
{
    for (const auto& [entry, widget] : laidOut_)
        if (entry->font == FontKind::MsSansSerif)
            widget->setFont(fontOf(entry->font, devicePixelRatioF()));
}
