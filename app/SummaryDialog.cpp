/*
 * Shows a grading's counts per level in a table, takes the amounts and tilläggsnummer the player
 * types, and works out the winnings. What is typed goes straight into the caller's SummaryEntries,
 * so it outlives the dialog. The constructor builds the widgets and fills the table; after that an
 * edit goes through amountEdited or extraNumbersEdited to showWinnings, which passes on to
 * fillOutcomes. filling_ is up while code writes to the table, so that its changes are not taken
 * for typing. enteredPayouts and enteredSplit are free functions that read entries without a
 * dialog.
 */
#include "app/SummaryDialog.h"
#include "app/SummaryCells.h"
#include "app/Texts.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <variant>

namespace vexlo {

namespace {

// Columns comes last so that it equals the number of columns, 4, and sizes the table. The header
// labels in the constructor must keep the same order.
enum Column { LevelColumn, RowsColumn, AmountColumn, WinningsColumn, Columns };

} // namespace

// The summary is copied, but its game is a borrowed pointer that is read at once and must not be
// null. entries is kept by reference and must outlive the dialog. The order of building matters:
// split_ has to be set before fillTable, and the labels, the copy button and the outcomes' widgets
// must exist before showWinnings at the end.
SummaryDialog::SummaryDialog(const GradingSummary& summary, SummaryEntries& entries, QWidget* parent)
    : QDialog(parent), summary_(summary), round_(summaryRoundOf(*summary.game, summary.header)), entries_(entries)
{
    setObjectName(QStringLiteral("SummaryDialog"));
    if (parent)
        setFont(parent->font());  // a window does not take its owner's font by itself
    setWindowTitle(QStringLiteral("Sammanfattning och vinst"));
    auto* layout = new QVBoxLayout(this);

    const QFileInfo file(summary.file);
    // Both names go into one arg call, which fills %1 and %2 in a single pass, so a "%2" within a
    // file name stays as it is.
    auto* fileLabel = new QLabel(summary.file.isEmpty()
                                     ? QStringLiteral("Rader: inga öppnade från fil")
                                     : QStringLiteral("Fil: %1 (i %2)").arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath())),
                                 this);
    fileLabel->setObjectName(QStringLiteral("fileLabel"));
    fileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(fileLabel);
    if (!round_.heading.empty()) {
        auto* roundLabel = new QLabel(fromUtf8(round_.heading), this);
        roundLabel->setObjectName(QStringLiteral("roundLabel"));
        layout->addWidget(roundLabel);
    }
    auto* drawnLabel = new QLabel(QStringLiteral("Rättad mot: ") + summary.drawnRow, this);
    drawnLabel->setObjectName(QStringLiteral("drawnLabel"));
    layout->addWidget(drawnLabel);
    // The payouts are typed as published, per row at 1 kr; the rows win them times their stake.
    if (!round_.stakes.empty()) {
        auto* stakeLabel = new QLabel(QStringLiteral("Insats %1 kr per rad").arg(round_.stake()), this);
        stakeLabel->setObjectName(QStringLiteral("stakeLabel"));
        layout->addWidget(stakeLabel);
    }
    if (summary.stale) {
        auto* stale = new QLabel(QStringLiteral("Raderna har ändrats sedan rättningen: antalen är den senaste rättningens."), this);
        stale->setObjectName(QStringLiteral("staleNotice"));
        stale->setWordWrap(true);
        layout->addWidget(stale);
    }

    // Where the game draws tilläggsnummer, they split their level once given, and the rows with
    // one are named under the table.
    extraRows_ = new QLabel(this);
    extraRows_->setObjectName(QStringLiteral("extraRows"));
    extraRows_->setWordWrap(true);
    extraRows_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    extraRows_->hide();
    if (summary.game->extraNumbers > 0) {
        auto* line = new QHBoxLayout;
        auto* label = new QLabel(QStringLiteral("&Tilläggsnummer:"), this);
        auto* extra = new QLineEdit(entries_.extraNumbers, this);
        extra->setObjectName(QStringLiteral("extraNumbers"));
        extra->setPlaceholderText(QStringLiteral("t.ex. 4,9,17,28"));
        label->setBuddy(extra);
        line->addWidget(label);
        line->addWidget(extra);
        layout->addLayout(line);
        connect(extra, &QLineEdit::textChanged, this, &SummaryDialog::extraNumbersEdited);
        // The field got its text before the connect, so no signal has told of it; this call makes
        // split_ from the remembered text. table_ is still null here, so only the split and its
        // label are set.
        extraNumbersEdited(entries_.extraNumbers);
    }

    table_ = new QTableWidget(0, Columns, this);
    table_->setObjectName(QStringLiteral("summaryTable"));
    // During the round the counts are of the matches played so far, and win nothing yet.
    table_->setHorizontalHeaderLabels({summary.matchesOpen ? QStringLiteral("Rätt hittills") : QStringLiteral("Antal rätt"),
                                       QStringLiteral("Rader"), QStringLiteral("Utdelning per rad (kr)"),
                                       QStringLiteral("Vinst (kr)")});
    table_->verticalHeader()->setVisible(false);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // An amount is typed at once, into the cell where the click went: a click on the cell already
    // chosen waits for no double-click, so that no key typed meanwhile is lost.
    table_->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked
                            | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Tab leaves the table for the next widget instead of stepping through the cells.
    table_->setTabKeyNavigation(false);
    fillTable();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setCurrentCell(0, AmountColumn);
    // Connected after the first fill, so that remembered amounts put back into the cells are not
    // read as edits.
    connect(table_, &QTableWidget::itemChanged, this, &SummaryDialog::amountEdited);
    layout->addWidget(table_);
    // The field is a local of the block above and exists only for games with tilläggsnummer, so it
    // is looked up by its object name.
    if (QWidget* extra = findChild<QWidget*>(QStringLiteral("extraNumbers")))
        setTabOrder(extra, table_);
    layout->addWidget(extraRows_);
    amountProblem_ = new QLabel(this);
    amountProblem_->setObjectName(QStringLiteral("amountProblem"));
    amountProblem_->setWordWrap(true);
    amountProblem_->setStyleSheet(QStringLiteral("color: #a00000"));
    amountProblem_->hide();
    layout->addWidget(amountProblem_);

    // Where systems stand for more rows than the file has lines, the count says so.
    QString rowsText = QStringLiteral("Rader: %1").arg(grouped(summary.rows));
    // With 10 single rows and one system of 90, rows is 100 and rowLines 11, and the text reads
    // "Rader: 100 (11 rader i filen, varav 1 system)".
    if (summary.rows != summary.rowLines)
        rowsText += QStringLiteral(" (%1 %2 i filen, varav %3 %4)")
                        .arg(grouped(summary.rowLines), summary.rowLines == 1 ? QStringLiteral("rad") : QStringLiteral("rader"),
                             grouped(summary.systemLines), QStringLiteral("system"));
    auto* rows = new QLabel(rowsText, this);
    rows->setObjectName(QStringLiteral("totalRows"));
    layout->addWidget(rows);
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("totalWinnings"));
    total_->setWordWrap(true);
    layout->addWidget(total_);
    if (summary.systemsAtPrizeLevels.count > 0)
        addSystemsPart(layout);
    if (summary.matchesOpen)
        addOutcomesPart(layout);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Also kept in copy_, because showWinnings turns the button off while an amount is refused.
    auto* copy = copy_ = new QPushButton(QStringLiteral("&Kopiera"), this);
    copy->setObjectName(QStringLiteral("copyButton"));
    auto* close = new QPushButton(QStringLiteral("&Stäng"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    // Return finishes an amount being typed; it presses no button.
    for (QPushButton* button : {copy, close}) {
        button->setAutoDefault(false);
        button->setDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(summaryText()); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    setTabOrder(table_, copy);
    setTabOrder(copy, close);
    // The outcomes, where there are any, between the levels and the buttons.
    if (outcomesTable_) {
        // These calls replace the step from the table to the copy button set above.
        // cancelOutcomes_ needs no test of its own: addOutcomesPart makes it before
        // outcomesTable_, and makes neither when it returns early.
        setTabOrder(table_, cancelOutcomes_);
        setTabOrder(cancelOutcomes_, outcomesTable_);
        setTabOrder(outcomesTable_, copy);
    }

    // Comes last since it writes to the widgets made above. It also lists the outcomes if they
    // were counted before the dialog opened.
    showWinnings();
    resize(summary.matchesOpen ? 640 : 520, sizeHint().height() + 40);
}

// One line per level, the most right first; a level split by tilläggsnummer as "n + 1" and "n".
void SummaryDialog::fillTable()
{
    struct Level {
        int hits;
        bool withExtra;
    };
    std::vector<Level> levels;
    // The levels are the indexes of counts. The split level gets two lines, "n + 1" above "n"; a
    // negative split_.level matches none, and empty counts give no lines.
    for (int hits = int(summary_.counts.size()) - 1; hits >= 0; --hits) {
        if (hits == split_.level)
            levels.push_back({hits, true});
        levels.push_back({hits, false});
    }
    // New items fire itemChanged, which amountEdited must ignore when the table is filled again
    // after an edit of the tilläggsnummer.
    filling_ = true;
    table_->setRowCount(int(levels.size()));
    for (int line = 0; line < int(levels.size()); ++line) {
        const auto [hits, withExtra] = levels[std::size_t(line)];
        std::int64_t rows = summary_.counts[std::size_t(hits)];
        // The two lines share the level's count: with 10 rows at the level and 2 of them with a
        // tilläggsnummer, "n + 1" shows 2 and "n" shows 8.
        if (hits == split_.level)
            rows = withExtra ? split_.withExtra : rows - split_.withExtra;
        // A level by its count of right, or by the game's own name for it ("5+2", "Ingen vinst").
        const std::string name = levelName(*summary_.game, hits);
        table_->setItem(line, LevelColumn, fixedItem((name.empty() ? QStringLiteral("Ingen vinst") : fromUtf8(name))
                                                     + (withExtra ? QStringLiteral(" + 1") : QString())));
        table_->setItem(line, RowsColumn, fixedItem(grouped(rows)));
        // The key names a level apart from its line, which moves when a split adds one: 6 right
        // has key 6 and "6 + 1" has 106. It is stored in the amount's UserRole, where amountEdited
        // and showWinnings read it.
        const int key = hits + (withExtra ? SummaryEntries::WithExtra : 0);
        const auto amount = entries_.amounts.find(key);
        // A level the game pays nothing for takes no amount.
        auto* amountItem = hits < summary_.game->lowestPaidLevel()
                               ? fixedItem(QString())
                               : new QTableWidgetItem(amount == entries_.amounts.end() ? QString() : fromUtf8(kronor(amount->second)));
        amountItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amountItem->setData(Qt::UserRole, key);
        table_->setItem(line, AmountColumn, amountItem);
        // Left blank here: showWinnings writes the sums, so it has to run after each fill.
        table_->setItem(line, WinningsColumn, fixedItem(QString()));
    }
    filling_ = false;
}

// Four tilläggsnummer split their level; anything else leaves it whole and is marked.
void SummaryDialog::extraNumbersEdited(const QString& text)
{
    // Kept even when it cannot be read, so that a dialog opened later on the same entries shows it
    // again.
    entries_.extraNumbers = text;
    auto* field = findChild<QLineEdit*>(QStringLiteral("extraNumbers"));
    const QByteArray utf8 = text.toUtf8();
    // Parsed here for the message alone; enteredSplit reads the same text again for the split. The
    // view only borrows its bytes, so utf8 must live until the parse is done.
    const auto parsed = parseExtraNumbers(*summary_.game, summary_.drawn, std::string_view(utf8.constData(), std::size_t(utf8.size())));
    split_ = enteredSplit(*summary_.game, summary_.drawn, summary_.atExtraLevel, text);
    extraRows_->setText(split_.rows.empty() ? QString()
                                            : QStringLiteral("%1 + 1 rätt: ").arg(split_.level) + fromUtf8(namedRows(split_.rows)) + '.');
    extraRows_->setVisible(!split_.rows.empty());
    if (field) {
        // A blank field is no mistake, it just means no split. std::get throws if parsed holds
        // numbers, so the message is fetched only when the text is refused.
        const bool refused = !text.trimmed().isEmpty() && split_.level < 0;
        field->setStyleSheet(refused ? QStringLiteral("background: #ffc8c8") : QString());
        field->setToolTip(refused ? fromUtf8(std::get<std::string>(parsed)) : QString());
    }
    // The split changes the number of lines, so the table is filled anew, and then the winnings
    // that fillTable blanked. While the constructor runs there may be no table yet.
    if (table_) {
        fillTable();
        showWinnings();
    }
}

// An amount is taken once it reads as one; until then it is marked and left out.
void SummaryDialog::amountEdited(QTableWidgetItem* item)
{
    // itemChanged also comes for texts, colours and tooltips set by code, and for the other
    // columns.
    if (filling_ || item->column() != AmountColumn)
        return;
    const int key = item->data(Qt::UserRole).toInt();
    const QString text = item->text().trimmed();
    filling_ = true;
    // Forgotten first and put back only if the new text fails too, so a corrected amount brings
    // back the total and the copy button.
    refused_.erase(key);
    if (text.isEmpty()) {
        entries_.amounts.erase(key);
        item->setBackground(QBrush());
        item->setToolTip(QString());
    } else {
        const QByteArray utf8 = text.toUtf8();
        // The line's own label goes into the message, so on a split line the text passed on reads
        // " för 6 + 1 rätt".
        const QString level = table_->item(item->row(), LevelColumn)->text();
        const auto amount = parseAmount(std::string_view(utf8.constData(), std::size_t(utf8.size())),
                                        " för " + level.toStdString() + " rätt");
        if (const std::string* problem = std::get_if<std::string>(&amount)) {
            // An amount taken earlier for this level must go as well, or the winnings would still
            // count it.
            entries_.amounts.erase(key);
            refused_[key] = fromUtf8(*problem);
            item->setBackground(QColor(255, 200, 200));
            item->setToolTip(refused_[key]);
        } else {
            entries_.amounts[key] = std::get<std::int64_t>(amount);
            item->setBackground(QBrush());
            item->setToolTip(QString());
        }
    }
    // Lowered before showWinnings, which raises and lowers the flag itself and does not restore an
    // earlier value.
    filling_ = false;
    showWinnings();
}

// Turns the keys back into levels: 106 gives 6 hits with the extra, 6 gives 6 hits without. This
// holds only while the levels stay below WithExtra. An amount for a level outside counts, or for a
// split not in force, is passed over but stays in entries, so it counts again when its level
// returns.
Payouts enteredPayouts(const SummaryEntries& entries, const std::vector<std::int64_t>& counts, const ExtraSplit& split)
{
    Payouts payouts;
    for (const auto& [key, ore] : entries.amounts) {
        const bool withExtra = key >= SummaryEntries::WithExtra;
        const int hits = key % SummaryEntries::WithExtra;
        // "6 + 1" counts only while the tilläggsnummer split its level.
        if (hits < int(counts.size()) && (!withExtra || hits == split.level))
            payouts.push_back({hits, ore, withExtra});
    }
    // The map runs by key, which puts 106 after the plain levels, so the list has to be brought
    // into level order.
    sortByLevel(payouts);
    return payouts;
}

// When the text cannot be read the result is a default ExtraSplit and the parser's message is
// dropped; extraNumbersEdited parses for itself to show it.
ExtraSplit enteredSplit(const GameRules& game, const DrawnRow& drawn, const std::vector<ExtraLevelRows>& atExtraLevel,
                        const QString& extraNumbers)
{
    const QByteArray utf8 = extraNumbers.toUtf8();
    const auto parsed = parseExtraNumbers(game, drawn, std::string_view(utf8.constData(), std::size_t(utf8.size())));
    if (const std::uint64_t* numbers = std::get_if<std::uint64_t>(&parsed))
        return {game.extraLevel, rowsWithExtraNumbers(atExtraLevel, *numbers), rowNumbersWithExtraNumbers(atExtraLevel, *numbers)};
    return {};
}

// The entries hold the amounts as typed, at 1 kr. The stake comes in here, so the winnings, the
// outcomes and the copied text start from this and not from entries_.
Payouts SummaryDialog::payouts() const
{
    return atStake(enteredPayouts(entries_, summary_.counts, split_), round_.stake());
}

void SummaryDialog::showWinnings()
{
    // Each way out of this method lowers the flag again before fillOutcomes. A new return that
    // forgot it would make amountEdited ignore what the player types.
    filling_ = true;
    // Blanked first, since the loop further down writes only the levels that winningsOf returns
    // and old sums would otherwise stay.
    for (int line = 0; line < table_->rowCount(); ++line)
        table_->item(line, WinningsColumn)->setText(QString());
    // While an amount cannot be read there is no total to give, and none to copy.
    amountProblem_->setVisible(!refused_.empty());
    copy_->setEnabled(refused_.empty());
    if (summary_.matchesOpen) {
        total_->setText(QStringLiteral("Matcher återstår: vinsten räknas när alla matcher har ett tecken. Under "
                                       "\"Återstående matcher\" visas vad varje utfall ger."));
        filling_ = false;
        fillOutcomes();
        return;
    }
    if (!refused_.empty()) {
        amountProblem_->setText(refused_.rbegin()->second);  // the highest level's first
        total_->setText(QStringLiteral("Vinst: –"));
        filling_ = false;
        fillOutcomes();
        return;
    }
    try {
        const Payouts given = payouts();
        const Winnings winnings = winningsOf(given, summary_.counts, split_);
        // The table's line is found by its key, not by position: a level with 6 hits and the extra
        // looks for 106.
        for (const Winnings::Line& level : winnings.lines)
            for (int line = 0; line < table_->rowCount(); ++line)
                if (table_->item(line, AmountColumn)->data(Qt::UserRole).toInt()
                    == level.hits + (level.withExtra ? SummaryEntries::WithExtra : 0))
                    table_->item(line, WinningsColumn)->setText(fromUtf8(kronor(level.total)));
        total_->setText(QStringLiteral("Vinst: ") + fromUtf8(kronor(winnings.total)) + QStringLiteral(" kr"));
    } catch (const WinningsTooLarge&) {
        // The exception comes before a cell is written, so the winnings column stays blank beside
        // this message.
        total_->setText(QStringLiteral("Vinsten blir för stor för att räknas ut."));
    }
    filling_ = false;
    fillOutcomes();
}

QString SummaryDialog::summaryText() const
{
    // The qualifier is needed: inside the class the plain name means this member function, which
    // hides the free one.
    std::string text = vexlo::summaryText(summary_.counts, summary_.rows, split_, summary_.game, round_);
    const Payouts given = payouts();
    // During the round: the counts so far, then every outcome as vexlo-ratta --utfall lists them.
    if (summary_.matchesOpen) {
        // Until the outcomes are counted, or if the count was canceled, the text ends with the
        // counts so far.
        if (summary_.outcomes) {
            const OutcomeTable& table = *summary_.outcomes;
            text += outcomeTotals(table);
            try {
                // The order asked for covers all outcomes, where the dialog's own list may stop at
                // ListedOutcomes. Pieces written before an exception stay in text, and the message
                // follows them.
                writeOutcomes(table, *summary_.game, summary_.drawn, given, outcomeOrder(table, given, table.outcomes()),
                              [&](std::string_view piece) { text.append(piece); });
            } catch (const WinningsTooLarge&) {
                text += "Vinsten blir för stor för att räknas ut.\n";
            }
        }
        return fromUtf8(text);
    }
    // With no amounts there is no winnings part at all, rather than a total of 0.
    if (!given.empty()) {
        try {
            text += winningsText(winningsOf(given, summary_.counts, split_), summary_.game);
        } catch (const WinningsTooLarge&) {
            text += "Vinsten blir för stor för att räknas ut.\n";
        }
    }
    return fromUtf8(text);
}

} // namespace vexlo
