#pragma once

#include "app/NumberEntry.h"
#include "app/SummaryDialog.h"
#include "entry/CorrectRow.h"
#include "grading/Grading.h"
#include "platform/Label.h"
#include "platform/Memo.h"
#include "rows/Numbering.h"
#include "platform/PageControl.h"
#include "platform/ProgressBar.h"
#include "platform/RadioGroup.h"
#include "platform/Services.h"

#include <QCheckBox>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace vexlo {

struct ControlLayout;

// One game's tab: its controls by what they are for.
struct GameTab {
    const GameRules* game;
    QWidget* sheet;
    QPushButton* open;       // "Öppna rader"
    QPushButton* grade;      // "RÄTTA!"
    Memo* rows;              // the opened rows
    Memo* report;            // the result of the grading
    Label* count;            // how many rows were opened
    Label* countHeading;     // "Antal öppnade rader:"
    QCheckBox* incomplete;   // "Rätta ofullständig rad", pool tabs only; nullptr elsewhere
};

} // namespace vexlo

// The program's one window: the correct row is entered at the left, each game's rows are opened,
// graded and reported on its tab.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* owner = nullptr);
    ~TForm1() override;

    // Tests answer the dialogs through a service of their own.
    void setServices(std::unique_ptr<vexlo::Services> services);
    vexlo::Services& services() { return *services_; }

    // The window's controls, named as in its layout.
    vexlo::PageControl* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4;
    vexlo::Memo *Memo1, *Memo2, *Memo3, *Memo4;
    vexlo::RadioGroup* RadioGroup1;
    vexlo::Label* Label1;
    vexlo::RadioGroup *RadioGroup2, *RadioGroup3, *RadioGroup4, *RadioGroup5, *RadioGroup6, *RadioGroup7,
        *RadioGroup8, *RadioGroup9, *RadioGroup10, *RadioGroup11, *RadioGroup12, *RadioGroup13, *RadioGroup14;
    QPushButton *Button1, *Button2;
    QCheckBox* CheckBox1;
    QPushButton *Button4, *Button5;
    QCheckBox* CheckBox2;
    vexlo::Memo *Memo5, *Memo6, *Memo7;
    QPushButton *Button7, *Button8;
    vexlo::Memo* Memo8;
    QPushButton *Button9, *Button10;
    QCheckBox *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6, *CheckBox7, *CheckBox8, *CheckBox9, *CheckBox10,
        *CheckBox11, *CheckBox12, *CheckBox13, *CheckBox14, *CheckBox15, *CheckBox16, *CheckBox17, *CheckBox18,
        *CheckBox19, *CheckBox20, *CheckBox21, *CheckBox22, *CheckBox23, *CheckBox24, *CheckBox25, *CheckBox26,
        *CheckBox27, *CheckBox28, *CheckBox29, *CheckBox30, *CheckBox31, *CheckBox32, *CheckBox33, *CheckBox34,
        *CheckBox35, *CheckBox36, *CheckBox37;
    vexlo::OpenDialog* OpenDialog1;
    vexlo::Label *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9;
    vexlo::ProgressBar* ProgressBar1;
    QMenuBar* MainMenu1;
    QMenu* Kontakt1;
    QAction* Skickaettmail1;
    QMenu* Info1;
    QAction *GtillVexlosidan1, *GtillVexloFORUM1;

    // The correct row of the pool games.
    vexlo::CorrectRow CorrectRow;
    // Whether the rows opened on each tab were numbered, by game. One flag per tab, so a load on
    // one tab never changes how the other tab's rows are read; the number tabs always number theirs.
    std::array<int, vexlo::Games.size()> RowsNumbered{};

    // The panel a number game has of its own where the laid-out boxes cannot hold its numbers
    // (Eurojackpot's 50 and its euro numbers), or nullptr.
    vexlo::NumberEntry* entryOf(vexlo::Game game) const { return ownEntries_[std::size_t(game)]; }
    // "Klicka i den rätta raden" over the match groups and number boxes.
    vexlo::Label* entryHeading() const { return Label1; }
    // Match group n (1..14) and the box of number n (1..35).
    vexlo::RadioGroup* matchGroup(int match) const { return matchGroups_.at(match); }
    QCheckBox* numberBox(int number) const { return numberBoxes_.at(number); }
    // Each game's tab, in the order of the games and of the sheets.
    const std::array<vexlo::GameTab, vexlo::Games.size()>& tabs() const { return tabs_; }
    const vexlo::GameTab& tab(vexlo::Game game) const { return tabs_[static_cast<std::size_t>(game)]; }
    // The tab of the sheet at this place in the page control, or nullptr.
    const vexlo::GameTab* tabAt(int pageIndex) const;

    // Opens the first of the files given on the command line on the tab its content names.
    void openGivenFiles(const QStringList& files);

public slots:
    void PageControl1Change();
    void Button1Click();
    void Button4Click();
    void Button7Click();
    void Button9Click();
    void RadioGroup1Click();
    void RadioGroup2Click();
    void RadioGroup3Click();
    void RadioGroup4Click();
    void RadioGroup5Click();
    void RadioGroup6Click();
    void RadioGroup7Click();
    void RadioGroup8Click();
    void RadioGroup9Click();
    void RadioGroup10Click();
    void RadioGroup11Click();
    void RadioGroup12Click();
    void RadioGroup13Click();
    void RadioGroup14Click();
    void Button2Click();
    void Button5Click();
    void Button8Click();
    void Button10Click();
    void Kontakt1Click();
    void GtillVexlosidan1Click();
    void GtillVexloFORUM1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildLayout();
    void buildMenu();
    void bindHandlers();
    void chainTabOrder();
    void fitFontsToScale();
    template <class T> T* control(const char* name) const;
    QWidget* makeControl(const vexlo::ControlLayout& entry, QWidget* parent, const QString& name);
    vexlo::GameTab makeTab(const vexlo::GameRules& game);

    void showEntryOf(const vexlo::GameRules& game);
    void matchChosen(int match);
    // The entry panel's "Klistra in rätt rad" (Ctrl+V) and "Kopiera rätt rad".
    void addEntryCommands();
    void pasteCorrectRow();
    void copyCorrectRow();
    void openRows(const vexlo::GameTab& tab);
    void openRowsFile(const vexlo::GameTab& tab, const QString& path);
    void grade(const vexlo::GameTab& tab);
    vexlo::DrawnRow drawnRow(const vexlo::GameTab& tab) const;
    int& rowsNumbered(const vexlo::GameTab& tab) { return RowsNumbered[std::size_t(tab.game->game)]; }
    int noticeGroup(const vexlo::GameTab& tab) const;
    void notice(const vexlo::GameTab& tab, const std::string& text);
    vexlo::SharedRowText readRows(const QString& path);
    void showRows(const vexlo::GameTab& tab, const vexlo::SharedRowText& rows, const QString& path);
    void openLink(const QString& link);
    void addReportCommands();
    void describeForAssistiveTools();
    void showSummary(const vexlo::GameTab& tab);
    void jumpFromReport(const vexlo::GameTab& tab);
    void goToRow(const vexlo::GameTab& tab);
    bool showRow(const vexlo::GameTab& tab, std::int64_t row);
    void saveReport(const vexlo::GameTab& tab);
    // What a kept report starts with: the file, the game, the correct row, the day, the counts per
    // level and, with amounts typed, the winnings; empty before the tab's first grading.
    std::string reportBlock(const vexlo::GameTab& tab) const;
    void printReport(const vexlo::GameTab& tab);

    std::unique_ptr<vexlo::Services> services_;
    std::map<QString, QWidget*> controls_;
    // Every control made from the layout, with its row there, in the order they were made.
    std::vector<std::pair<const vexlo::ControlLayout*, QWidget*>> laidOut_;
    std::array<vexlo::RadioGroup*, 15> matchGroups_{};
    std::array<QCheckBox*, 36> numberBoxes_{};
    // The panels of the number games the laid-out boxes cannot hold, by game; nullptr elsewhere.
    std::array<vexlo::NumberEntry*, vexlo::Games.size()> ownEntries_{};
    std::array<vexlo::GameTab, vexlo::Games.size()> tabs_{};
    bool shownOnce_ = false;
    // The row file last opened on each tab, by game; empty before the first.
    std::array<QString, vexlo::Games.size()> openedFiles_{};
    // What each tab's last grading left for its summary, and the amounts entered there.
    struct LastGrading {
        bool graded = false;
        bool stale = false;  // the rows changed after it
        std::vector<std::int64_t> counts;
        std::int64_t rows = 0;
        std::int64_t rowLines = 0;
        std::int64_t systemLines = 0;
        QString drawnRow;
        QString file;
        vexlo::DrawnRow drawn;
        std::vector<vexlo::ExtraLevelRows> atExtraLevel;
        vexlo::SystemLines::AtPrizeLevels systemsAtPrizeLevels;
        vexlo::SummaryEntries entries;
        bool numbered = false;  // the rows showed their numbers
        std::string told;       // the notice about the rows' lines, as last told for the opened file
        // What the open matches' outcomes give, once the summary has counted it.
        std::shared_ptr<const vexlo::OutcomeTable> outcomes;
        vexlo::RoundHeader header;  // what the file's header told of the round
    };
    std::array<LastGrading, vexlo::Games.size()> lastGradings_{};
};

// The one instance.
extern TForm1* Form1;
