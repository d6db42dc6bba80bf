#include "app/SummaryDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <variant>

namespace vexlo {

namespace {

enum Column { LevelColumn, RowsColumn, AmountColumn, WinningsColumn, Columns };

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QTableWidgetItem* fixedItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

SummaryDialog::SummaryDialog(const GradingSummary& summary, LevelAmounts& amounts, QWidget* parent)
    : QDialog(parent), summary_(summary), amounts_(amounts)
{
    setObjectName(QStringLiteral("SummaryDialog"));
    setWindowTitle(QStringLiteral("Sammanfattning och vinst"));
    auto* layout = new QVBoxLayout(this);

    const QFileInfo file(summary.file);
    auto* fileLabel = new QLabel(summary.file.isEmpty()
                                     ? QStringLiteral("Rader: inga öppnade från fil")
                                     : QStringLiteral("Fil: %1 (i %2)").arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath())),
                                 this);
    fileLabel->setObjectName(QStringLiteral("fileLabel"));
    fileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(fileLabel);
    auto* drawnLabel = new QLabel(QStringLiteral("Rättad mot: ") + summary.drawnRow, this);
    drawnLabel->setObjectName(QStringLiteral("drawnLabel"));
    layout->addWidget(drawnLabel);
    if (summary.stale) {
        auto* stale = new QLabel(QStringLiteral("Raderna har ändrats sedan rättningen: antalen är den senaste rättningens."), this);
        stale->setObjectName(QStringLiteral("staleNotice"));
        stale->setWordWrap(true);
        layout->addWidget(stale);
    }

    // One line per level, the most right first.
    const int levels = int(summary.counts.size());
    table_ = new QTableWidget(levels, Columns, this);
    table_->setObjectName(QStringLiteral("summaryTable"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Antal rätt"), QStringLiteral("Rader"),
                                       QStringLiteral("Utdelning per rad (kr)"), QStringLiteral("Vinst (kr)")});
    table_->verticalHeader()->setVisible(false);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    table_->setTabKeyNavigation(false);
    filling_ = true;
    for (int line = 0; line < levels; ++line) {
        const int hits = levels - 1 - line;
        table_->setItem(line, LevelColumn, fixedItem(QString::number(hits)));
        table_->setItem(line, RowsColumn, fixedItem(QString::number(summary.counts[std::size_t(hits)])));
        const auto amount = amounts_.find(hits);
        auto* amountItem = new QTableWidgetItem(amount == amounts_.end() ? QString() : fromUtf8(kronor(amount->second)));
        amountItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amountItem->setData(Qt::UserRole, hits);
        table_->setItem(line, AmountColumn, amountItem);
        table_->setItem(line, WinningsColumn, fixedItem(QString()));
    }
    filling_ = false;
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setCurrentCell(0, AmountColumn);
    connect(table_, &QTableWidget::itemChanged, this, &SummaryDialog::amountEdited);
    layout->addWidget(table_);

    auto* rows = new QLabel(QStringLiteral("Rader: %1").arg(summary.rows), this);
    rows->setObjectName(QStringLiteral("totalRows"));
    layout->addWidget(rows);
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("totalWinnings"));
    layout->addWidget(total_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* copy = new QPushButton(QStringLiteral("&Kopiera"), this);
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

    showWinnings();
    resize(520, sizeHint().height() + 40);
}

// An amount is taken once it reads as one; until then it is marked and left out.
void SummaryDialog::amountEdited(QTableWidgetItem* item)
{
    if (filling_ || item->column() != AmountColumn)
        return;
    const int hits = item->data(Qt::UserRole).toInt();
    const QString text = item->text().trimmed();
    filling_ = true;
    if (text.isEmpty()) {
        amounts_.erase(hits);
        item->setBackground(QBrush());
        item->setToolTip(QString());
    } else {
        const QByteArray utf8 = text.toUtf8();
        const auto amount = parseAmount(std::string_view(utf8.constData(), std::size_t(utf8.size())));
        if (const std::string* problem = std::get_if<std::string>(&amount)) {
            amounts_.erase(hits);
            item->setBackground(QColor(255, 200, 200));
            item->setToolTip(fromUtf8(*problem));
        } else {
            amounts_[hits] = std::get<std::int64_t>(amount);
            item->setBackground(QBrush());
            item->setToolTip(QString());
        }
    }
    filling_ = false;
    showWinnings();
}

Payouts SummaryDialog::payouts() const
{
    Payouts payouts;
    for (auto it = amounts_.rbegin(); it != amounts_.rend(); ++it)
        if (it->first < int(summary_.counts.size()))
            payouts.push_back({it->first, it->second});
    return payouts;
}

void SummaryDialog::showWinnings()
{
    filling_ = true;
    for (int line = 0; line < table_->rowCount(); ++line)
        table_->item(line, WinningsColumn)->setText(QString());
    try {
        const Payouts given = payouts();
        const Winnings winnings = winningsOf(given, summary_.counts);
        for (const Winnings::Line& level : winnings.lines)
            table_->item(table_->rowCount() - 1 - level.hits, WinningsColumn)->setText(fromUtf8(kronor(level.total)));
        total_->setText(QStringLiteral("Vinst: ") + fromUtf8(kronor(winnings.total)) + QStringLiteral(" kr"));
    } catch (const WinningsTooLarge&) {
        total_->setText(QStringLiteral("Vinsten blir för stor för att räknas ut."));
    }
    filling_ = false;
}

QString SummaryDialog::summaryText() const
{
    std::string text = vexlo::summaryText(summary_.counts, summary_.rows);
    const Payouts given = payouts();
    if (!given.empty()) {
        try {
            text += winningsText(winningsOf(given, summary_.counts));
        } catch (const WinningsTooLarge&) {
            text += "Vinsten blir för stor för att räknas ut.\n";
        }
    }
    return fromUtf8(text);
}

} // namespace vexlo
