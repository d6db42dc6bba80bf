// A tab's rows graded: "RÄTTA!", its progress on the bar, the report and what the player is told.
#include "app/Unit1.h"

#include "app/Texts.h"

#include "platform/BusyCursor.h"
#include "entry/TickedNumbers.h"

#include <QElapsedTimer>

#include <algorithm>

using namespace vexlo;

namespace {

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
    std::int64_t step() const override { return step_; }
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

// ---- Grading ----

// What the entry panel holds: the signs of the match groups and the ticked number boxes. Each
// game reads its own part.
DrawnRow TForm1::drawnRow(const GameTab& tab) const
{
    if (const NumberEntry* own = entryOf(tab.game->game))
        return {CorrectRow, own->numbers(), own->euroNumbers()};
    return {CorrectRow, readTicks(tab.game->game, [this](int number) { return numberBox(number)->isChecked(); }), {}};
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
    last.header = grades.header;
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
