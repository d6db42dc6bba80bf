// The report kept: its summary, the jump to a row, saving and printing.
#include "app/Unit1.h"

#include "app/SummaryDialog.h"
#include "app/Texts.h"
#include "rows/RowFile.h"

#include "platform/ReportPrint.h"
#include "platform/TextFile.h"
#include "rows/Utf8.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <algorithm>

using namespace vexlo;

namespace {

const QString SaveReportCaption = QStringLiteral("Spara rapport");

QString notInWindows1252Message(char32_t character)
{
    const QString code = QString::number(uint(character), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    const QString which = character == utf8::Invalid ? QStringLiteral("ett tecken som inte är UTF-8")
                                                     : QStringLiteral("tecknet \"%1\" (U+%2)")
                                                           .arg(QString::fromUcs4(&character, 1), code);
    return QStringLiteral("Rapporten har %1, som inte finns i Windows-1252.\n\nSpara den som UTF-8, "
                          "eller ta bort tecknet och spara igen.").arg(which);
}

} // namespace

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
                           last.outcomes, {}, last.systemsAtPrizeLevels, {}, last.header};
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
    const SummaryRound round = summaryRoundOf(*tab.game, last.header);
    block += summaryText(last.counts, last.rows, split, tab.game, round);
    const Payouts payouts = atStake(enteredPayouts(last.entries, last.counts, split), round.stake());
    const bool open = matchesOpen(*tab.game, last.drawn);
    if (!payouts.empty() && !open) {
        try {
            block += winningsText(winningsOf(payouts, last.counts, split), tab.game);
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
