#include "Unit1.h"

#include "BusyCursor.h"
#include "Colours.h"
#include "EdgeAlign.h"
#include "Fonts.h"
#include "Layout.h"
#include "Links.h"
#include "RowDrop.h"
#include "RowFile.h"
#include "TickedNumbers.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

using namespace vexlo;

TForm1* Form1 = nullptr;

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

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

// Shows the walk of a grading on the progress bar. Painting every line would cost more than the
// grading itself, so the bar is repainted at most a hundred times and no oftener than the eye can
// follow; no other input is handled meanwhile.
class BarProgress : public GradingProgress {
public:
    explicit BarProgress(ProgressBar* bar) : bar_(bar) { sincePaint_.start(); }
    ~BarProgress() override
    {
        if (last_ >= 0)
            bar_->setPosition(last_);
    }
    void begin(std::int64_t lineCount) override
    {
        bar_->setMin(0);
        bar_->setMax(lineCount);
        step_ = std::max<std::int64_t>(1, lineCount / 100);
        next_ = 0;
    }
    void at(std::int64_t lineIndex) override
    {
        last_ = lineIndex;
        if (lineIndex >= next_) {
            next_ = lineIndex + step_;
            if (sincePaint_.elapsed() >= 40) {
                bar_->setPosition(lineIndex);
                bar_->repaint();
                sincePaint_.restart();
            }
        }
    }

private:
    ProgressBar* bar_;
    std::int64_t step_ = 1;
    std::int64_t next_ = 0;
    std::int64_t last_ = -1;
    QElapsedTimer sincePaint_;
};

// What differs between the tabs: which entry controls each shows (match groups 1..n and number
// boxes 1..m), and its game with the memo and count label its rows open into.
struct TabEntry {
    int matchGroupsShown;
    int numberBoxesShown;
    Game game;
    Memo* TForm1::*rowMemo;
    Label* TForm1::*countLabel;
};
constexpr TabEntry TabEntries[] = {
    {13, 0, Game::Stryk, &TForm1::Memo5, &TForm1::Label3},     // "Stryk-/Europatips"
    {14, 0, Game::Supertoto, &TForm1::Memo6, &TForm1::Label5}, // "Supertoto"
    {0, 35, Game::Lotto, &TForm1::Memo7, &TForm1::Label7},     // "Lotto"
    {0, 30, Game::Maltips, &TForm1::Memo8, &TForm1::Label9},   // "Måltips"
};

const TabEntry* tabEntryAt(int position)
{
    if (position < 0 || position >= int(std::size(TabEntries)))
        return nullptr;
    return &TabEntries[position];
}

} // namespace

TForm1::TForm1(QWidget* owner) : QMainWindow(owner), services_(std::make_unique<QtServices>(this))
{
    registerLayoutFonts();
    buildLayout();
    buildMenu();
    bindHandlers();
    chainTabOrder();
    setAcceptDrops(true); // a row file dropped anywhere opens into the tab shown

    // The window opens on "Stryk-/Europatips": match 14 and the numbers wait for a change of tab.
    RadioGroup14->hide();
    for (int number = 1; number <= 35; ++number)
        numberBox(number)->hide();
    showControl(Memo5);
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

template <class T> T* TForm1::control(const char* name) const
{
    return qobject_cast<T*>(controls_.at(QString::fromLatin1(name)));
}

void TForm1::buildLayout()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(MainWindowSpec.caption));
    setWindowIcon(QIcon(QStringLiteral(":/vexlo_resultat.png")));
    setFont(windowFont());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Form1Client"));
    QPalette windowColour = client->palette();
    windowColour.setColor(QPalette::Window, clActiveCaption);
    client->setPalette(windowColour);
    client->setAutoFillBackground(true);
    client->resize(MainWindowSpec.clientWidth, MainWindowSpec.clientHeight);
    setCentralWidget(client);
    controls_[QStringLiteral("Form1")] = client;

    for (const ControlSpec& spec : mainWindowLayout()) {
        QWidget* parent = controls_.at(QString::fromLatin1(spec.parent));
        const QString caption = QString::fromUtf8(spec.caption);
        QWidget* widget = nullptr;
        switch (spec.kind) {
        case Kind::Label: {
            auto* label = new Label(parent);
            label->setCaption(caption);
            widget = label;
            break;
        }
        case Kind::PageControl:
            widget = new PageControl(parent);
            break;
        case Kind::TabSheet:
            widget = qobject_cast<PageControl*>(parent)->addSheet(caption);
            break;
        case Kind::RadioGroup: {
            auto* group = new RadioGroup(parent);
            group->setCaption(caption);
            QStringList items;
            for (const char* item : MatchItems)
                items << QString::fromLatin1(item);
            group->setItems(items, MatchColumns);
            widget = group;
            break;
        }
        case Kind::CheckBox:
            widget = new QCheckBox(caption, parent);
            break;
        case Kind::ProgressBar:
            widget = new ProgressBar(parent);
            break;
        case Kind::Memo: {
            auto* memo = new Memo(parent);
            memo->setLines(splitCaption(spec.caption));
            widget = memo;
            break;
        }
        case Kind::Button:
            widget = new QPushButton(caption, parent);
            break;
        }
        widget->setObjectName(QString::fromLatin1(spec.name));
        if (spec.font != FontKind::Window)
            widget->setFont(fontOf(spec.font, devicePixelRatioF()));
        if (spec.kind == Kind::Label) // a label sizes itself to its caption
            widget->move(spec.left, spec.top);
        else if (spec.kind != Kind::TabSheet) // a sheet's place is its page control's affair
            widget->setGeometry(spec.left, spec.top, spec.width, spec.height);
        setAlign(widget, spec.align);
        controls_[QString::fromLatin1(spec.name)] = widget;
    }
    PageControl1 = control<PageControl>("PageControl1");
    PageControl1->setActivePage(MainWindowSpec.activeSheetInLayout);

#define VEXLO_BIND(member) member = control<std::remove_pointer_t<decltype(member)>>(#member)
    VEXLO_BIND(TabSheet1); VEXLO_BIND(TabSheet2); VEXLO_BIND(TabSheet3); VEXLO_BIND(TabSheet4);
    VEXLO_BIND(Memo1); VEXLO_BIND(Memo2); VEXLO_BIND(Memo3); VEXLO_BIND(Memo4);
    VEXLO_BIND(Memo5); VEXLO_BIND(Memo6); VEXLO_BIND(Memo7); VEXLO_BIND(Memo8);
    VEXLO_BIND(Label1); VEXLO_BIND(Label2); VEXLO_BIND(Label3); VEXLO_BIND(Label4);
    VEXLO_BIND(Label5); VEXLO_BIND(Label6); VEXLO_BIND(Label7); VEXLO_BIND(Label8); VEXLO_BIND(Label9);
    VEXLO_BIND(Button1); VEXLO_BIND(Button2); VEXLO_BIND(Button4); VEXLO_BIND(Button5);
    VEXLO_BIND(Button7); VEXLO_BIND(Button8); VEXLO_BIND(Button9); VEXLO_BIND(Button10);
    VEXLO_BIND(CheckBox1); VEXLO_BIND(CheckBox2);
    VEXLO_BIND(ProgressBar1);
    VEXLO_BIND(RadioGroup1); VEXLO_BIND(RadioGroup2); VEXLO_BIND(RadioGroup3); VEXLO_BIND(RadioGroup4);
    VEXLO_BIND(RadioGroup5); VEXLO_BIND(RadioGroup6); VEXLO_BIND(RadioGroup7); VEXLO_BIND(RadioGroup8);
    VEXLO_BIND(RadioGroup9); VEXLO_BIND(RadioGroup10); VEXLO_BIND(RadioGroup11); VEXLO_BIND(RadioGroup12);
    VEXLO_BIND(RadioGroup13); VEXLO_BIND(RadioGroup14);
    VEXLO_BIND(CheckBox3); VEXLO_BIND(CheckBox4); VEXLO_BIND(CheckBox5); VEXLO_BIND(CheckBox6);
    VEXLO_BIND(CheckBox7); VEXLO_BIND(CheckBox8); VEXLO_BIND(CheckBox9); VEXLO_BIND(CheckBox10);
    VEXLO_BIND(CheckBox11); VEXLO_BIND(CheckBox12); VEXLO_BIND(CheckBox13); VEXLO_BIND(CheckBox14);
    VEXLO_BIND(CheckBox15); VEXLO_BIND(CheckBox16); VEXLO_BIND(CheckBox17); VEXLO_BIND(CheckBox18);
    VEXLO_BIND(CheckBox19); VEXLO_BIND(CheckBox20); VEXLO_BIND(CheckBox21); VEXLO_BIND(CheckBox22);
    VEXLO_BIND(CheckBox23); VEXLO_BIND(CheckBox24); VEXLO_BIND(CheckBox25); VEXLO_BIND(CheckBox26);
    VEXLO_BIND(CheckBox27); VEXLO_BIND(CheckBox28); VEXLO_BIND(CheckBox29); VEXLO_BIND(CheckBox30);
    VEXLO_BIND(CheckBox31); VEXLO_BIND(CheckBox32); VEXLO_BIND(CheckBox33); VEXLO_BIND(CheckBox34);
    VEXLO_BIND(CheckBox35); VEXLO_BIND(CheckBox36); VEXLO_BIND(CheckBox37);
#undef VEXLO_BIND

    for (int match = 1; match <= 14; ++match)
        matchGroups_[match] = control<RadioGroup>(qPrintable(QStringLiteral("RadioGroup%1").arg(match)));
    // Box k carries the number k - 2.
    for (int number = 1; number <= 35; ++number)
        numberBoxes_[number] = control<QCheckBox>(qPrintable(QStringLiteral("CheckBox%1").arg(number + 2)));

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

    // The client area below the menu bar is what the layout measures.
    resize(MainWindowSpec.clientWidth, MainWindowSpec.clientHeight + MainMenu1->sizeHint().height());
}

void TForm1::bindHandlers()
{
    connect(PageControl1, &PageControl::changed, this, &TForm1::PageControl1Change);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
    using Handler = void (TForm1::*)();
    const Handler matchHandlers[] = {
        &TForm1::RadioGroup1Click,  &TForm1::RadioGroup2Click,  &TForm1::RadioGroup3Click,
        &TForm1::RadioGroup4Click,  &TForm1::RadioGroup5Click,  &TForm1::RadioGroup6Click,
        &TForm1::RadioGroup7Click,  &TForm1::RadioGroup8Click,  &TForm1::RadioGroup9Click,
        &TForm1::RadioGroup10Click, &TForm1::RadioGroup11Click, &TForm1::RadioGroup12Click,
        &TForm1::RadioGroup13Click, &TForm1::RadioGroup14Click,
    };
    for (int match = 1; match <= 14; ++match)
        connect(matchGroup(match), &RadioGroup::clicked, this, matchHandlers[match - 1]);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    connect(Button10, &QPushButton::clicked, this, &TForm1::Button10Click);
    connect(Skickaettmail1, &QAction::triggered, this, &TForm1::Kontakt1Click);
    connect(GtillVexlosidan1, &QAction::triggered, this, &TForm1::GtillVexlosidan1Click);
    connect(GtillVexloFORUM1, &QAction::triggered, this, &TForm1::GtillVexloFORUM1Click);
}

// Tab moves through each parent's controls in their tab order; a page control's sheets follow it.
void TForm1::chainTabOrder()
{
    std::map<QString, std::vector<const ControlSpec*>> byParent;
    for (const ControlSpec& spec : mainWindowLayout())
        if (spec.tabOrder != NoTabStop)
            byParent[QString::fromLatin1(spec.parent)].push_back(&spec);
    for (auto& [parent, specs] : byParent)
        std::stable_sort(specs.begin(), specs.end(),
                         [](const ControlSpec* a, const ControlSpec* b) { return a->tabOrder < b->tabOrder; });

    std::vector<QWidget*> chain;
    auto addParent = [&](auto&& self, const QString& parent) -> void {
        for (const ControlSpec* spec : byParent[parent]) {
            QWidget* widget = controls_.at(QString::fromLatin1(spec->name));
            if (auto* pages = qobject_cast<PageControl*>(widget)) {
                chain.push_back(pages->tabBar());
                for (int i = 0; i < pages->count(); ++i)
                    self(self, pages->sheet(i)->objectName());
            } else if (auto* group = qobject_cast<RadioGroup*>(widget)) {
                for (int i = 0; i < group->count(); ++i)
                    chain.push_back(group->item(i));
            } else if (widget->focusPolicy() != Qt::NoFocus) {
                chain.push_back(widget);
            }
        }
    };
    addParent(addParent, QStringLiteral("Form1"));
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// A face that cannot be drawn at every scale is chosen anew when the window moves to a screen of
// another scale.
void TForm1::fitFontsToScale()
{
    for (const ControlSpec& spec : mainWindowLayout())
        if (spec.font == FontKind::MsSansSerif)
            controls_.at(QString::fromLatin1(spec.name))->setFont(fontOf(spec.font, devicePixelRatioF()));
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
    const TabEntry* shown = tabEntryAt(PageControl1->activePageIndex());
    if (!shown)
        return;
    const TabEntry entry = *shown;
    for (int match = 1; match <= 14; ++match)
        matchGroup(match)->setVisible(match <= entry.matchGroupsShown);
    for (int number = 1; number <= 35; ++number)
        numberBox(number)->setVisible(number <= entry.numberBoxesShown);
}

// ---- Match entry ----

void TForm1::matchChosen(int match)
{
    RadioGroup* group = matchGroup(match);
    switch (CorrectRow.choose(match, group->itemIndex())) {
    case GroupColour::Gray:
        group->setColor(clGray);
        break;
    case GroupColour::WindowColour:
        group->setColor(clActiveCaption);
        break;
    case GroupColour::Unchanged:
        break;
    }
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

// ---- Opening rows ----

void TForm1::openRows(Game game, Memo* rowMemo, Label* countLabel)
{
    if (!services_->executeOpenDialog(*OpenDialog1))
        return;
    openRowsFile(game, rowMemo, countLabel, OpenDialog1->FileName);
}

void TForm1::openRowsFile(Game game, Memo* rowMemo, Label* countLabel, const QString& path)
{
    // Read first and replace only on success: a file that cannot be read, or that the memory
    // cannot hold, leaves everything as it was.
    OpenedRows file;
    {
        BusyCursor busy;
        file = readRowText(QFile::encodeName(path).toStdString());
    }
    if (!file.ok) {
        services_->showError(fromUtf8(file.error));
        return;
    }
    const auto rows = std::make_shared<const RowText>(std::move(file.rows));
    // A file whose first line is a row would lose that row without a word.
    const bool headerIsRow = rulesOf(game).header && rows->lineCount() > 0
                          && headerLooksLikeRow(rows->lineText(0), game);
    const QString count = QString::number(rowsShown(game, rows->lineCount()));
    const std::int64_t firstNumber = rulesOf(game).lineZeroNumber;

    const bool pool = game == Game::Stryk || game == Game::Supertoto;
    if (!pool) {
        rowMemo->setRowText(rows, firstNumber);
        countLabel->setCaption(count);
    } else {
        // The rows and their count show while the player answers whether to number them. Should
        // the question fail, the tab goes back to what it held, so that rows and flag never part.
        int& numbered = RowsNumbered[game == Game::Stryk ? 0 : 1];
        LineStore::Content before = rowMemo->store().content();
        const QString countBefore = countLabel->caption();
        const int numberedBefore = numbered;
        try {
            rowMemo->setRowText(rows);
            countLabel->setCaption(count);
            numbered = services_->askYesNo(QString::fromUtf8(NumberingQuestion)) ? 1 : 0;
            if (numbered)
                rowMemo->setRowText(rows, firstNumber);  // the prefixes are drawn, not copied
        } catch (...) {
            rowMemo->setContent(std::move(before));
            countLabel->setCaption(countBefore);
            numbered = numberedBefore;
            throw;
        }
    }
    if (headerIsRow)
        services_->messageBox(fromUtf8(headerRowWarning(headerExample(game))), QString::fromUtf8(WarningCaption));
}

void TForm1::Button1Click() { openRows(Game::Stryk, Memo5, Label3); }
void TForm1::Button4Click() { openRows(Game::Supertoto, Memo6, Label5); }
void TForm1::Button7Click() { openRows(Game::Lotto, Memo7, Label7); }
void TForm1::Button9Click() { openRows(Game::Maltips, Memo8, Label9); }

// ---- Dropping a row file ----

// The cursor shows a drop as taken for anything that names files while a tab is shown; what is
// no row file to open (several files, a folder, a web address) is then told in a message, which a
// refusing cursor could not bring, since a refused drag is never dropped.
void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void TForm1::dragMoveEvent(QDragMoveEvent* event)
{
    if (tabEntryAt(PageControl1->activePageIndex()) && event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

// A dropped file opens into the tab shown, as its open button does once the file is chosen. The
// work waits for the drop to end, so that the program the file came from is not held up while the
// numbering question is open.
void TForm1::dropEvent(QDropEvent* event)
{
    const TabEntry* tab = tabEntryAt(PageControl1->activePageIndex());
    if (!tab) {
        event->ignore();
        return;
    }
    const RowDrop drop = rowDropOf(*event->mimeData());
    if (drop.taken())
        event->acceptProposedAction();
    else
        event->ignore();
    QTimer::singleShot(0, this, [this, tab, drop] {
        if (!drop.taken())
            services_->messageBox(drop.refusal, rowDropCaption());
        else
            openRowsFile(tab->game, this->*tab->rowMemo, this->*tab->countLabel, drop.file);
    });
}

// ---- Grading ----

void TForm1::gradePool(Game game)
{
    const bool stryk = game == Game::Stryk;
    QCheckBox* incompleteAllowed = stryk ? CheckBox1 : CheckBox2;
    Memo* rows = stryk ? Memo5 : Memo6;
    Memo* result = stryk ? Memo1 : Memo3;
    if (!incompleteAllowed->isChecked()) {
        if (const int match = CorrectRow.firstMatchWithoutSign(poolMatches(game))) {
            services_->messageBox(QString::fromUtf8(IncompleteRowMessage),
                                  QString::fromUtf8(incompleteRowCaption(match)));
            return;
        }
    }
    Grades grades;
    {
        BusyCursor busy;
        BarProgress progress(ProgressBar1);
        grades = gradePoolRows(rows->lines(), CorrectRow, game, RowsNumbered[stryk ? 0 : 1] == 1, &progress);
    }
    // The report replaces the memo's text only once it is complete.
    result->setRowText(std::make_shared<const RowText>(poolReportText(grades, game)));
    warnOfIrregularRows(grades.irregular);
}

void TForm1::gradeNumbers(Game game)
{
    const bool lotto = game == Game::Lotto;
    const TickedNumbers ticks = readTicks(game, [this](int number) { return numberBox(number)->isChecked(); });
    if (const auto refusal = countCheckMessage(game, ticks)) {
        services_->messageBox(fromUtf8(*refusal), QString::fromUtf8(CountCheckCaption));
        return;
    }
    Grades grades;
    {
        BusyCursor busy;
        BarProgress progress(ProgressBar1);
        grades = gradeNumberRows((lotto ? Memo7 : Memo8)->lines(), ticks, game, &progress);
    }
    (lotto ? Memo2 : Memo4)->setRowText(std::make_shared<const RowText>(numberReportText(grades, game)));
    warnOfIrregularRows(grades.irregular);
    if (lotto)
        services_->messageBox(QString::fromUtf8(LottoReminder), QString::fromUtf8(LottoReminderCaption));
}

// Told after the report, never in its place.
void TForm1::warnOfIrregularRows(const IrregularRows& irregular)
{
    if (irregular.count > 0)
        services_->messageBox(fromUtf8(irregularRowsWarning(irregular)), QString::fromUtf8(WarningCaption));
}

void TForm1::Button2Click() { gradePool(Game::Stryk); }
void TForm1::Button5Click() { gradePool(Game::Supertoto); }
void TForm1::Button8Click() { gradeNumbers(Game::Lotto); }
void TForm1::Button10Click() { gradeNumbers(Game::Maltips); }

// ---- Links ----

void TForm1::Kontakt1Click() { services_->openLink(supportMailLink()); }
void TForm1::GtillVexlosidan1Click() { services_->openLink(webSiteLink()); }
void TForm1::GtillVexloFORUM1Click() { services_->openLink(forumLink()); }
