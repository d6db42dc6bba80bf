// The summary's parts below its levels: the system lines with rows at the prize levels, and what
// every outcome of the open matches gives.
#include "app/SummaryCells.h"
#include "app/SummaryDialog.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace vexlo {

// Builds the list from the summary once; later edits do not touch it, so no member points to the
// table. The constructor calls this only when the count of systems is above 0.
void SummaryDialog::addSystemsPart(QBoxLayout* layout)
{
    const SystemLines::AtPrizeLevels& systems = summary_.systemsAtPrizeLevels;
    QString heading = QStringLiteral("System med rader på vinstnivåerna: %1").arg(grouped(systems.count));
    // The list may hold fewer systems than were found: with 500 found and 200 kept, the heading
    // gives both numbers.
    if (std::int64_t(systems.first.size()) < systems.count)
        heading += QStringLiteral(" (här visas de %1 första)").arg(grouped(std::int64_t(systems.first.size())));
    auto* label = new QLabel(heading + QStringLiteral(". Dubbelklicka för att visa raden."), this);
    label->setObjectName(QStringLiteral("systemsHeading"));
    label->setWordWrap(true);
    layout->addWidget(label);
    const int levels = summary_.game->prizeLevels;
    auto* table = new QTableWidget(int(systems.first.size()), 1 + levels, this);
    table->setObjectName(QStringLiteral("systemsTable"));
    table->setAccessibleName(QStringLiteral("System med rader på vinstnivåerna"));
    QStringList headers{QStringLiteral("Rad")};
    // Column 1 + m stands for the level maxHits - m: with maxHits 13 and four prize levels, the
    // columns run 13, 12, 11, 10. The cells below are filled by the same m.
    for (int m = 0; m < levels; ++m)
        headers << fromUtf8(levelHeading(*summary_.game, summary_.game->maxHits - m));
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setTabKeyNavigation(false);
    for (int line = 0; line < int(systems.first.size()); ++line) {
        const auto& [row, rows] = systems.first[std::size_t(line)];
        auto* number = fixedItem(QString::number(row));
        // The number is stored beside its text, so that a double-click reads it back without
        // parsing.
        number->setData(Qt::UserRole, qint64(row));
        table->setItem(line, 0, number);
        for (int m = 0; m < levels; ++m)
            table->setItem(line, 1 + m, fixedItem(grouped(rows[std::size_t(m)])));
    }
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    // Room for the header and six lines; a longer list scrolls instead of making the dialog
    // taller.
    table->setMaximumHeight(table->horizontalHeader()->sizeHint().height() + 6 * table->verticalHeader()->defaultSectionSize() + 4);
    layout->addWidget(table);
    // A double-click, or Return, on a line shows it in the rows, as a row number in the report does.
    connect(table, &QTableWidget::cellActivated, this, [this, table](int line, int) {
        // Without a showRow to call, the double-click does nothing and the dialog stays open.
        if (!summary_.showRow)
            return;
        // Read from column 0, the only one that carries the row number, whichever cell of the line
        // was activated.
        summary_.showRow(table->item(line, 0)->data(Qt::UserRole).toLongLong());
        accept();
    });
}


// Makes the widgets and leaves the listing to fillOutcomes. The outcomes are either counted
// already, counted once the event loop runs, or out of reach, when only a note is shown.
void SummaryDialog::addOutcomesPart(QLayout* layout)
{
    auto* heading = new QLabel(QStringLiteral("<b>Återstående matcher</b>"), this);
    heading->setObjectName(QStringLiteral("outcomesHeading"));
    layout->addWidget(heading);
    outcomeTotals_ = new QLabel(this);
    outcomeTotals_->setObjectName(QStringLiteral("outcomeTotals"));
    outcomeTotals_->setWordWrap(true);
    layout->addWidget(outcomeTotals_);
    outcomesNote_ = new QLabel(this);
    outcomesNote_->setObjectName(QStringLiteral("outcomesNote"));
    outcomesNote_->setWordWrap(true);
    outcomesNote_->hide();
    layout->addWidget(outcomesNote_);
    // Returning here leaves outcomesTable_ and cancelOutcomes_ null, which the constructor's tab
    // order and fillOutcomes both test for through outcomesTable_.
    if (!summary_.outcomes && !summary_.countOutcomes) {
        outcomesNote_->setText(QStringLiteral("Raderna har ändrats sedan rättningen: rätta igen för att se vad de "
                                              "återstående matcherna kan ge."));
        outcomesNote_->show();
        return;
    }
    auto* progressLine = new QHBoxLayout;
    outcomesProgress_ = new QProgressBar(this);
    outcomesProgress_->setObjectName(QStringLiteral("outcomesProgress"));
    // The bar counts in thousandths, the unit OutcomeProgress::at works out.
    outcomesProgress_->setRange(0, 1000);
    outcomesProgress_->setAccessibleName(QStringLiteral("Räknar utfallen"));
    cancelOutcomes_ = new QPushButton(QStringLiteral("&Avbryt"), this);
    cancelOutcomes_->setObjectName(QStringLiteral("cancelOutcomes"));
    cancelOutcomes_->setAutoDefault(false);
    progressLine->addWidget(outcomesProgress_);
    progressLine->addWidget(cancelOutcomes_);
    layout->addItem(progressLine);
    connect(cancelOutcomes_, &QPushButton::clicked, this, [this] { outcomesCanceled_ = true; });
    // Closing the dialog has to stop the count as well, since the count runs inside one of the
    // dialog's own methods. The flag is not lowered again, so a canceled count is not restarted in
    // this dialog.
    connect(this, &QDialog::finished, this, [this] { outcomesCanceled_ = true; });

    const int levels = summary_.game->prizeLevels;
    outcomesTable_ = new QTableWidget(0, 2 + levels, this);
    outcomesTable_->setObjectName(QStringLiteral("outcomesTable"));
    outcomesTable_->setAccessibleName(QStringLiteral("Återstående matcher"));
    QStringList headers{QStringLiteral("Utfall")};
    for (int m = 0; m < levels; ++m)
        headers << fromUtf8(levelHeading(*summary_.game, summary_.game->maxHits - m));
    headers << QStringLiteral("Vinst (kr)");
    outcomesTable_->setHorizontalHeaderLabels(headers);
    outcomesTable_->verticalHeader()->setVisible(false);
    outcomesTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    outcomesTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    outcomesTable_->setTabKeyNavigation(false);
    outcomesTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    outcomesTable_->horizontalHeader()->setStretchLastSection(true);
    outcomesTable_->hide();
    layout->addWidget(outcomesTable_);
    // Outcomes counted earlier need no bar; showWinnings at the end of the constructor lists them.
    if (summary_.outcomes) {
        outcomesProgress_->hide();
        cancelOutcomes_->hide();
    } else {
        outcomeTotals_->setText(QStringLiteral("Räknar vad varje utfall av de återstående matcherna ger…"));
        // Counted once the dialog shows, so that its progress can be seen and canceled.
        QTimer::singleShot(0, this, &SummaryDialog::countOutcomes);
    }
}

namespace {

// The count's progress on the dialog's bar; the dialog stays live while it runs.
class OutcomeProgress : public GradingProgress {
public:
    // The flag is held by reference, not copied, so that a click on the cancel button during the
    // count is seen by canceled().
    OutcomeProgress(QProgressBar* bar, const bool& canceled) : bar_(bar), canceled_(canceled) {}
    // At least 1, so that the division in at() is never by zero.
    void begin(std::int64_t lineCount) override { lines_ = std::max<std::int64_t>(lineCount, 1); }
    void at(std::int64_t line) override
    {
        // Handling events for every line would slow the count, so the bar moves and clicks are
        // taken once per 8192 lines.
        if (line % 8192 != 0)
            return;
        bar_->setValue(int(line * 1000 / lines_));
        // Slots of the dialog can run inside this call, among them the cancel button's and
        // amountEdited, while countOutcomes is still waiting for its result.
        QCoreApplication::processEvents();
    }
    bool canceled() const override { return canceled_; }

private:
    QProgressBar* bar_;
    const bool& canceled_;
    std::int64_t lines_ = 1;
};

} // namespace

void SummaryDialog::countOutcomes()
{
    OutcomeProgress progress(outcomesProgress_, outcomesCanceled_);
    // Set only when the count has returned. An amount typed meanwhile finds no outcomes in
    // fillOutcomes, which returns at once; the call at the end then lists them by the amounts as
    // they stand.
    summary_.outcomes = summary_.countOutcomes(progress);
    outcomesProgress_->hide();
    cancelOutcomes_->hide();
    if (!summary_.outcomes) {
        outcomeTotals_->setText(QStringLiteral("Räkningen avbröts. Öppna sammanfattningen igen för att räkna om."));
        return;
    }
    fillOutcomes();
}

// The outcomes best first: by winnings where amounts are given, else by the rows from the top.
void SummaryDialog::fillOutcomes()
{
    // The notice below spells out "1 000", so changing the constant stops the build until the text
    // is changed with it.
    static_assert(ListedOutcomes == 1000);
    // Called after each change of the winnings, also when no matches are open, the rows have
    // changed or the count is still running; then there is nothing to list.
    if (!outcomesTable_ || !summary_.outcomes)
        return;
    const OutcomeTable& table = *summary_.outcomes;
    const bool all = table.openMatches.size() <= AllListedUpTo;
    QString totals = fromUtf8(outcomeTotals(table)).trimmed();
    if (!all)
        totals += QStringLiteral(" Här visas de 1 000 bästa.");  // ListedOutcomes
    outcomeTotals_->setText(totals);
    Payouts given = payouts();
    QString note;
    std::vector<std::uint32_t> order;
    try {
        order = outcomeOrder(table, given, all ? table.outcomes() : ListedOutcomes);
        if (const auto uncounted = payoutBelowOutcomeLevels(table, given))
            note = fromUtf8(*uncounted);
    } catch (const WinningsTooLarge&) {
        // Without amounts the order falls back to the rows from the top, and the winnings column
        // stays blank because given is empty.
        given.clear();
        order = outcomeOrder(table, given, all ? table.outcomes() : ListedOutcomes);
        note = QStringLiteral("Vinsten blir för stor för att räknas ut.");
    }
    outcomesNote_->setText(note);
    outcomesNote_->setVisible(!note.isEmpty());
    // Held back until the table is filled, so that it is not repainted for each of up to a
    // thousand or more lines.
    outcomesTable_->setUpdatesEnabled(false);
    outcomesTable_->setRowCount(int(order.size()));
    for (int line = 0; line < int(order.size()); ++line) {
        // The outcome's own number, not the line, is the index into table.rows and what the
        // outcome functions take.
        const std::uint32_t outcome = order[std::size_t(line)];
        // The whole row as vexlo-ratta --utfall writes it; the open matches' signs in its tooltip.
        auto* signs = new QTableWidgetItem(fromUtf8(outcomeRow(table, *summary_.game, summary_.drawn, outcome)));
        signs->setToolTip(fromUtf8(outcomeSigns(table, outcome)));
        outcomesTable_->setItem(line, 0, signs);
        for (int m = 0; m < table.levels; ++m)
            outcomesTable_->setItem(line, 1 + m, fixedItem(grouped(table.rows[outcome][std::size_t(m)])));
        // The last column: with four levels the outcome is in column 0, the levels in 1 to 4 and
        // the winnings in 5. The columns were made from the game's prizeLevels, so table.levels
        // must equal it.
        outcomesTable_->setItem(line, 1 + table.levels,
                                fixedItem(given.empty() ? QString() : fromUtf8(kronor(outcomeWinnings(table, outcome, given)))));
    }
    outcomesTable_->setUpdatesEnabled(true);
    outcomesTable_->show();
}


} // namespace vexlo
