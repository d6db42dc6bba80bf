#pragma once

#include "entry/Games.h"
#include "grading/Grading.h"
#include "grading/Payouts.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace vexlo {

// What a tab's last grading leaves for its summary.
struct GradingSummary {
    const GameRules* game = nullptr;
    std::vector<std::int64_t> counts;  // single rows by their hits
    std::int64_t rows = 0;
    std::int64_t rowLines = 0;     // the lines graded as rows, a system line as one
    std::int64_t systemLines = 0;  // of them, the systems
    QString file;       // the file the rows came from, or empty
    QString drawnRow;   // "1X21X21X21X21" or "1, 5, 12, 20, 27, 30, 33"
    bool stale = false; // the rows changed after the grading
    DrawnRow drawn;
    std::vector<ExtraLevelRows> atExtraLevel;  // the rows tilläggsnummer split, by their numbers
    // Where matches were open: what every outcome of them gives, once counted, and how to count
    // it (nothing once the rows changed). The count ends early, with nothing, when the progress
    // is canceled.
    bool matchesOpen = false;
    std::shared_ptr<const OutcomeTable> outcomes;
    std::function<std::shared_ptr<const OutcomeTable>(GradingProgress&)> countOutcomes;
    // The system lines with rows at the prize levels, and where a double-click on one of them goes
    // (the dialog closes first).
    SystemLines::AtPrizeLevels systemsAtPrizeLevels;
    std::function<void(std::int64_t row)> showRow;
    RoundHeader header;  // what the file's header told of the round and its stake
};

// What the player enters in the dialog; it stays with the tab. Amounts per row in öre by level,
// "6 + 1" under WithExtra + 6.
struct SummaryEntries {
    static constexpr int WithExtra = 100;
    std::map<int, std::int64_t> amounts;
    QString extraNumbers;
};

// The payouts entered for a grading's counts, "6 + 1" only while the tilläggsnummer split its level.
Payouts enteredPayouts(const SummaryEntries& entries, const std::vector<std::int64_t>& counts, const ExtraSplit& split);
// The split the typed tilläggsnummer make, or none while they cannot be read.
ExtraSplit enteredSplit(const GameRules& game, const DrawnRow& drawn, const std::vector<ExtraLevelRows>& atExtraLevel,
                        const QString& extraNumbers);

// "Sammanfattning och vinst": how many rows have each count of right, and what they win at the
// amounts the player enters. "Kopiera" gives exactly what vexlo-ratta --utdelning prints.
class SummaryDialog : public QDialog {
    Q_OBJECT
public:
    SummaryDialog(const GradingSummary& summary, SummaryEntries& entries, QWidget* parent = nullptr);

    // The summary as text: the counts per level and the rows, then the winnings where amounts are given.
    QString summaryText() const;

private:
    void amountEdited(QTableWidgetItem* item);
    void extraNumbersEdited(const QString& text);
    void fillTable();
    void showWinnings();
    Payouts payouts() const;
    // "Återstående matcher": every outcome of the open matches, counted once the dialog shows.
    void addOutcomesPart(QLayout* layout);
    // The system lines with rows at the prize levels, with their rows per level.
    void addSystemsPart(QBoxLayout* layout);
    void countOutcomes();
    void fillOutcomes();

    GradingSummary summary_;
    SummaryRound round_;  // the round and the stake its rows were played at
    SummaryEntries& entries_;
    ExtraSplit split_;
    QTableWidget* table_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* amountProblem_ = nullptr;  // why an amount cannot be read
    QLabel* extraRows_ = nullptr;      // the rows with a tilläggsnummer
    QPushButton* copy_ = nullptr;
    std::map<int, QString> refused_;   // the amounts that cannot be read, by level, and why
    bool filling_ = false;
    QLabel* outcomeTotals_ = nullptr;
    QLabel* outcomesNote_ = nullptr;
    QProgressBar* outcomesProgress_ = nullptr;
    QPushButton* cancelOutcomes_ = nullptr;
    QTableWidget* outcomesTable_ = nullptr;
    bool outcomesCanceled_ = false;
};

} // namespace vexlo
