#include "app/Unit1.h"

#include "app/SummaryDialog.h"
#include "app/Texts.h"

#include "platform/BusyCursor.h"
#include "platform/Colours.h"
#include "platform/Fonts.h"
#include "platform/ReportPrint.h"
#include "platform/TextFile.h"
#include "app/Links.h"
#include "app/RowDrop.h"
#include "rows/RowFile.h"
#include "rows/Utf8.h"
#include "entry/TickedNumbers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

using namespace vexlo;

TForm1* Form1 = nullptr;

namespace {

const QString SaveReportCaption = QStringLiteral("Spara rapport");

// The question the pool tabs ask before numbering.
const char* const NumberingQuestion =
    "Vill du numrera dina öppnade rader?\r\n"
    "Detta för att lätt hitta eventuella\r\n"
    "vinstrader och andra intressanta rader!\r\n"
    "Observera att ju fler rader desto längre tid tar det\r\n"
    "att numrera raderna!";

QString notInWindows1252Message(char32_t character)
{
    const QString code = QString::number(uint(character), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    const QString which = character == utf8::Invalid ? QStringLiteral("ett tecken som inte är UTF-8")
                                                     : QStringLiteral("tecknet \"%1\" (U+%2)")
                                                           .arg(QString::fromUcs4(&character, 1), code);
    return QStringLiteral("Rapporten har %1, som inte finns i Windows-1252.\n\nSpara den som UTF-8, "
                          "eller ta bort tecknet och spara igen.").arg(which);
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

} // namespace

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

    // The window opens on "Stryk-/Europatips": match 14 and the numbers wait for a change of tab.
    const GameTab& first = tab(Game::Stryk);
    showEntryOf(*first.game);
    showControl(first.rows);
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
void TForm1::showEntryOf(const GameRules& game)
{
    for (int match = 1; match <= CorrectRow::Matches; ++match)
        matchGroup(match)->setVisible(match <= game.matches);
    for (int number = 1; number < int(numberBoxes_.size()); ++number)
        numberBox(number)->setVisible(number <= game.highest);
    // "Klicka i den rätta raden" labels what is shown under it, for assistive tools.
    entryHeading()->setBuddy(game.matches > 0 ? static_cast<QWidget*>(matchGroup(1)) : numberBox(1));
}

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
    for (int number = 1; number <= game.highest; ++number)
        numberBox(number)->setChecked(drawn.numbers.ticked[std::size_t(number)]);
}

void TForm1::copyCorrectRow()
{
    const GameTab* shown = tabAt(PageControl1->activePageIndex());
    if (!shown)
        return;
    const GameRules& game = *shown->game;
    const DrawnRow drawn = drawnRow(*shown);
    std::string text = correctRowText(game, drawn);
    for (const int number : drawnNumbers(game, drawn)) {
        if (!text.empty())
            text.push_back(',');
        text.append(std::to_string(number));
    }
    QApplication::clipboard()->setText(fromUtf8(text));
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

void TForm1::openRows(const GameTab& tab)
{
    if (!services_->executeOpenDialog(*OpenDialog1))
        return;
    openRowsFile(tab, OpenDialog1->FileName);
}

void TForm1::openRowsFile(const GameTab& tab, const QString& path)
{
    if (const SharedRowText rows = readRows(path))
        showRows(tab, rows, path);
}

// Read first and replace only on success: a file that cannot be read, or that the memory cannot
// hold, is told and leaves everything as it was.
SharedRowText TForm1::readRows(const QString& path)
{
    OpenedRows file;
    {
        BusyCursor busy;
        file = readRowText(QFile::encodeName(path).toStdString());
    }
    if (!file.ok) {
        services_->showError(fromUtf8(file.error));
        return nullptr;
    }
    return std::make_shared<const RowText>(std::move(file.rows));
}

void TForm1::showRows(const GameTab& tab, const SharedRowText& rows, const QString& path)
{
    const Game game = tab.game->game;
    Memo* rowMemo = tab.rows;
    Label* countLabel = tab.count;
    // The rows the file holds: no blank line, and no header line unless it reads as a row.
    const QString count = QString::number(rowLineCount(*rows, *tab.game));
    const std::int64_t firstNumber = tab.game->lineZeroNumber;

    if (!tab.game->asksNumbering) {
        rowMemo->setRowText(rows, firstNumber);
        countLabel->setCaption(count);
        rowsNumbered(tab) = 1;
    } else {
        // The rows and their count show while the player answers whether to number them. Should
        // the question fail, the tab goes back to what it held, so that rows and flag never part.
        int& numbered = rowsNumbered(tab);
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
    openedFiles_[std::size_t(game)] = path; // names the report when it is saved or printed
    countLabel->setToolTip(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    lastGradings_[std::size_t(game)].stale = true;
    lastGradings_[std::size_t(game)].told.clear();
    // What was told of the tab's earlier rows no longer holds.
    services_->closeNotices(noticeGroup(tab));
}

// ---- A file given on the command line ----

// The file opens on the tab its content names, as if dropped there; a file that names no game opens
// on the tab shown, and the player is told so.
void TForm1::openGivenFiles(const QStringList& files)
{
    if (files.isEmpty())
        return;
    if (files.size() > 1)
        services_->messageBox(oneFileAtATimeMessage(), rowDropCaption());
    const SharedRowText rows = readRows(files.constFirst());
    if (!rows)
        return;
    const GameTab* target = tabAt(PageControl1->activePageIndex());
    if (const GameRules* named = gameNamedBy(*rows)) {
        target = &tab(named->game);
        PageControl1->setActivePage(PageControl1->indexOf(target->sheet));
        PageControl1Change();
    } else if (target) {
        services_->messageBox(fromUtf8(noGameNamedMessage(target->game->caption)), rowDropCaption());
    }
    if (target)
        showRows(*target, rows, files.constFirst());
}

void TForm1::Button1Click() { openRows(tab(Game::Stryk)); }
void TForm1::Button4Click() { openRows(tab(Game::Supertoto)); }
void TForm1::Button7Click() { openRows(tab(Game::Lotto)); }
void TForm1::Button9Click() { openRows(tab(Game::Maltips)); }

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
    if (tabAt(PageControl1->activePageIndex()) && event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

// A dropped file opens into the tab shown, as its open button does once the file is chosen. The
// work waits for the drop to end, so that the program the file came from is not held up while the
// numbering question is open.
void TForm1::dropEvent(QDropEvent* event)
{
    const GameTab* tab = tabAt(PageControl1->activePageIndex());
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
            openRowsFile(*tab, drop.file);
    });
}

// ---- Grading ----

// What the entry panel holds: the signs of the match groups and the ticked number boxes. Each
// game reads its own part.
DrawnRow TForm1::drawnRow(const GameTab& tab) const
{
    return {CorrectRow, readTicks(tab.game->game, [this](int number) { return numberBox(number)->isChecked(); })};
}

void TForm1::grade(const GameTab& tab)
{
    const DrawnRow drawn = drawnRow(tab);
    if (const auto refusal = refusalOf(*tab.game, drawn, tab.incomplete && tab.incomplete->isChecked())) {
        services_->messageBox(fromUtf8(refusal->text), fromUtf8(refusal->caption));
        return;
    }
    Grades grades;
    {
        BusyCursor busy;
        BarProgress progress(ProgressBar1);
        grades = gradeRows(tab.rows->lines(), *tab.game, drawn, rowsNumbered(tab) == 1, &progress);
    }
    // The report replaces the memo's text only once it is complete.
    tab.report->setRowText(std::make_shared<const RowText>(reportText(grades, *tab.game)));
    // The grades stay with the report, for its summary.
    LastGrading& last = lastGradings_[std::size_t(tab.game->game)];
    last.counts = grades.rowCounts();
    last.rows = grades.rows();
    last.rowLines = grades.rowLines();
    last.systemLines = grades.systems.count;
    last.drawnRow = fromUtf8(drawnRowDescription(*tab.game, drawn));
    last.drawn = drawn;
    last.atExtraLevel = grades.atExtraLevel;
    last.systemsAtPrizeLevels = grades.systems.atPrizeLevels;
    last.file = openedFiles_[std::size_t(tab.game->game)];
    last.numbered = rowsNumbered(tab) == 1;
    last.outcomes.reset();
    last.graded = true;
    last.stale = false;
    // How the lines were read is told once for the opened rows; again only when it has changed.
    if (std::string told = gradingNotice(grades); told != last.told) {
        services_->closeNotices(noticeGroup(tab));
        if (!told.empty())
            notice(tab, told);
        last.told = std::move(told);
    }
    if (tab.game->afterGrading)
        services_->messageBox(QString::fromUtf8(tab.game->afterGrading), QString::fromUtf8(LottoReminderCaption));
}

// The program's notices about a tab's rows, told after what they are about, never in its place;
// they close when the tab opens other rows, or when a grading has something else to tell.
int TForm1::noticeGroup(const GameTab& tab) const
{
    return int(&tab - tabs_.data());
}

void TForm1::notice(const GameTab& tab, const std::string& text)
{
    services_->notice(fromUtf8(text), QString::fromUtf8(WarningCaption), noticeGroup(tab));
}

void TForm1::Button2Click() { grade(tab(Game::Stryk)); }
void TForm1::Button5Click() { grade(tab(Game::Supertoto)); }
void TForm1::Button8Click() { grade(tab(Game::Lotto)); }
void TForm1::Button10Click() { grade(tab(Game::Maltips)); }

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

// ---- Keeping the report ----

// The result memos' menus open the summary of the grading first, and offer to save and to print
// the report after the editing entries.
void TForm1::addReportCommands()
{
    for (const GameTab& tab : tabs_) {
        const auto graded = [this, &tab] { return lastGradings_[std::size_t(tab.game->game)].graded; };
        tab.report->addMenuCommand(QStringLiteral("Sammanfattning och vinst…"), [this, &tab] { showSummary(tab); },
                                   {true, QKeySequence(Qt::CTRL | Qt::Key_R), graded});
        // From a row number in the report to its row; or to a row by its number.
        connect(tab.report, &Memo::wordDoubleClicked, this, [this, &tab] { jumpFromReport(tab); });
        tab.rows->addMenuCommand(QStringLiteral("Gå till rad…"), [this, &tab] { goToRow(tab); },
                                 {false, QKeySequence(Qt::CTRL | Qt::Key_G), {}});
        // Edits after the grading leave its counts standing, as those of the last grading.
        connect(tab.rows, &Memo::textChanged, this, [this, &tab] { lastGradings_[std::size_t(tab.game->game)].stale = true; });
    }
    struct Command {
        const char* text;
        void (TForm1::*act)(const GameTab&);
    };
    static constexpr Command Commands[] = {
        {"Spara rapport…", &TForm1::saveReport},
        {"Skriv ut…", &TForm1::printReport},
    };
    for (const GameTab& tab : tabs_)
        for (const Command& command : Commands)
            tab.report->addMenuCommand(QString::fromUtf8(command.text), [this, &tab, act = command.act] { (this->*act)(tab); });
}

void TForm1::showSummary(const GameTab& tab)
{
    LastGrading& last = lastGradings_[std::size_t(tab.game->game)];
    if (!last.graded)
        return;
    GradingSummary summary{tab.game, last.counts, last.rows, last.rowLines, last.systemLines, last.file, last.drawnRow,
                           last.stale, last.drawn, last.atExtraLevel,
                           matchesOpen(*tab.game, last.drawn),
                           last.outcomes, {}, last.systemsAtPrizeLevels, {}};
    // The rows are graded once more, as they were, counting the outcomes besides.
    if (summary.matchesOpen && !last.stale)
        summary.countOutcomes = [this, &tab](GradingProgress& progress) -> std::shared_ptr<const OutcomeTable> {
            LastGrading& last = lastGradings_[std::size_t(tab.game->game)];
            Grades grades = gradeRows(tab.rows->lines(), *tab.game, last.drawn, last.numbered, &progress, true);
            if (progress.canceled())
                return nullptr;
            last.outcomes = std::make_shared<const OutcomeTable>(std::move(grades.outcomes));
            return last.outcomes;
        };
    // A system line double-clicked in the summary: the summary closes on its line.
    std::optional<std::int64_t> shownRow;
    summary.showRow = [&shownRow](std::int64_t row) { shownRow = row; };
    SummaryDialog dialog(summary, last.entries, this);
    dialog.exec();
    if (shownRow)
        showRow(tab, *shownRow);
}

// A row number double-clicked in a hit list: its row is selected and shown in the row memo.
void TForm1::jumpFromReport(const GameTab& tab)
{
    const std::string word = tab.report->selectedText();
    if (word.empty() || word.size() > 18 || word.find_first_not_of("0123456789") != std::string::npos)
        return;
    const LineStore::Pos at = std::min(tab.report->anchorPosition(), tab.report->caretPosition());
    if (at.line >= tab.report->lines().lineCount())
        return;
    // Only what a hit list names after its label is a row number.
    const std::string_view line = tab.report->lines().line(at.line).text;
    if (line.substr(0, at.offset).find(" ratt pa rader: ") == std::string_view::npos)
        return;
    showRow(tab, std::stoll(word));
}

void TForm1::goToRow(const GameTab& tab)
{
    const QString caption = QStringLiteral("Gå till rad");
    const std::optional<QString> answer = services_->askText(caption, QStringLiteral("Radnummer:"));
    if (!answer)
        return;
    bool number = false;
    const qlonglong row = answer->trimmed().toLongLong(&number);
    if (!number || !showRow(tab, row))
        services_->messageBox(QStringLiteral("Rad \"%1\" finns inte bland raderna under fliken \"%2\".")
                                  .arg(answer->trimmed(), fromUtf8(tab.game->caption)),
                              caption);
}

// The line of the row is selected and shown; false when the tab has no such row.
bool TForm1::showRow(const GameTab& tab, std::int64_t row)
{
    Memo* rows = tab.rows;
    const std::int64_t index = row - tab.game->lineZeroNumber;
    if (index < 0 || index >= std::int64_t(rows->lines().lineCount()))
        return false;
    // Where a header belongs, line 0 is a row only when it reads as one.
    if (index < std::int64_t(tab.game->firstRowLine()) && !readsAsRow(rows->lines().line(0).text, *tab.game, row))
        return false;
    const auto line = std::size_t(index);
    rows->select({line, 0}, {line, rows->line(int(line)).size()});
    rows->scrollToPlace({line, 0});
    rows->setFocus();
    return true;
}

std::string TForm1::reportBlock(const GameTab& tab) const
{
    const LastGrading& last = lastGradings_[std::size_t(tab.game->game)];
    if (!last.graded)
        return {};
    const auto utf8 = [](const QString& text) { return text.toUtf8().toStdString(); };
    std::string block = "Fil: " + (last.file.isEmpty() ? std::string("(ingen fil öppnad)") : utf8(QFileInfo(last.file).fileName()))
                      + "\nSpel: " + std::string(tab.game->caption) + "\n"
                      + std::string(drawnRowLabel(*tab.game)) + ": " + utf8(last.drawnRow) + "\n"
                      + "Datum: " + utf8(QDate::currentDate().toString(Qt::ISODate)) + "\n\n";
    const ExtraSplit split = enteredSplit(*tab.game, last.drawn, last.atExtraLevel, last.entries.extraNumbers);
    block += summaryText(last.counts, last.rows, split);
    const Payouts payouts = enteredPayouts(last.entries, last.counts, split);
    const bool open = matchesOpen(*tab.game, last.drawn);
    if (!payouts.empty() && !open) {
        try {
            block += winningsText(winningsOf(payouts, last.counts, split));
        } catch (const WinningsTooLarge&) {
            block += "Vinsten blir för stor för att räknas ut.\n";
        }
    }
    return block + "\n";
}

void TForm1::saveReport(const GameTab& tab)
{
    const QString opened = openedFiles_[std::size_t(tab.game->game)];
    SaveChoice choice;
    choice.FileName = opened.isEmpty() ? QStringLiteral("rapport-%1.txt").arg(fromUtf8(tab.game->name))
                                       : QFileInfo(opened).completeBaseName() + QStringLiteral("-rapport.txt");
    if (!services_->executeSaveDialog(choice))
        return;
    std::string text = reportBlock(tab) + tab.report->text();
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    QByteArray bytes;
    if (choice.Encoding == TextEncoding::Windows1252) {
        char32_t unmappable = 0;
        const std::optional<std::string> encoded = toWindows1252(text, true, &unmappable);
        if (!encoded) {
            services_->messageBox(notInWindows1252Message(unmappable), SaveReportCaption);
            return;
        }
        bytes = QByteArray(encoded->data(), qsizetype(encoded->size()));
    } else {
        bytes = QByteArray(text.data(), qsizetype(text.size()));
    }
    const QString failure = saveFileWhole(choice.FileName, bytes);
    if (!failure.isEmpty())
        services_->messageBox(failure, SaveReportCaption);
}

// The report on paper, headed by the file its rows came from, the game and the day.
void TForm1::printReport(const GameTab& tab)
{
    QPrinter printer(QPrinter::HighResolution);
    const QString opened = openedFiles_[std::size_t(tab.game->game)];
    const QString file = opened.isEmpty() ? QStringLiteral("(ingen fil öppnad)") : QFileInfo(opened).fileName();
    // The name a PDF file gets: no character a file name cannot hold ("Stryk-/Europatips").
    QString name = QStringLiteral("Rapport %1").arg(fromUtf8(tab.game->caption));
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]+")), QStringLiteral("-"));
    name.replace(QStringLiteral("--"), QStringLiteral("-"));
    printer.setDocName(name);
    // Without a printer the report goes to a PDF file, beside the row file where there is one.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        const QString folder = opened.isEmpty() ? QDir::homePath() : QFileInfo(opened).absolutePath();
        printer.setOutputFileName(QDir(folder).filePath(name + QStringLiteral(".pdf")));
    }
    if (!services_->executePrintDialog(printer))
        return;
    const QString heading = QStringLiteral("%1   %2   %3")
                                .arg(file, fromUtf8(tab.game->caption), QDate::currentDate().toString(Qt::ISODate));
    if (!printText(printer, reportBlock(tab) + tab.report->text(), heading))
        services_->messageBox(QStringLiteral("Utskriften kunde inte startas. Välj en annan skrivare och försök igen."),
                              QStringLiteral("Skriv ut"));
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
