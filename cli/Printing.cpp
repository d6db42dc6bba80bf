/*
 * Writes either the message of a run that stopped early or everything a graded run has to say. The
 * printer is told of each file as it is done and writes its report at once, as text or through the
 * JSON report. Problems with a file go to `err` immediately, while notices about its lines are
 * held until finish, which must be called last: it writes the totals, checks that the output got
 * through, and only then writes the notices.
 */
#include "cli/Printing.h"

#include "cli/Grader.h"

namespace vexlo {

namespace {

// The window's messages break lines with CR LF; a terminal wants LF.
std::string terminalText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // Only a CR directly before an LF is dropped, so "a\r\nb" becomes "a\nb" while a lone CR
    // stays.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out.push_back(text[i]);
    }
    return out;
}

} // namespace

int writeStop(const Stop& stop, std::ostream& out, std::ostream& err)
{
    // Help that was asked for is the run's result and goes to `out`; the same text after a faulty
    // call goes to `err` with the status of wrong arguments.
    switch (stop.kind) {
    case Stop::Kind::Help:
        out << graderUsage();
        out.flush();
        // Tested after the flush, since a failed write may not show while the text is still
        // buffered.
        return out ? ExitDone : ExitRefused;
    case Stop::Kind::Usage:
        err << graderUsage();
        err.flush();
        return ExitWrongArguments;
    case Stop::Kind::WrongArguments:
        err << ProgramName << ": " << stop.message << '\n' << HelpPointer;
        err.flush();
        return ExitWrongArguments;
    case Stop::Kind::Refused:
        break;
    }
    err << terminalText(stop.message) << '\n';
    err.flush();
    return ExitRefused;
}

// The sink captures `this`, so a copied printer would write through the old one; that is why
// copying is deleted. The plan and both streams are held by reference and must outlive the
// printer.
Printer::Printer(const RunPlan& plan, std::ostream& out, std::ostream& err)
    : plan_(plan),
      out_(out),
      err_(err),
      paid_(plan.payouts.value_or(Payouts{})),
      many_(plan.paths.size() > 1),
      sink_([this](std::string_view piece) { put(piece); })
{
    if (!plan.asJson)
        return;
    // This already writes the start of the document, before any file is graded. The texts and
    // numbers passed may be temporaries, as only the game is kept by reference.
    json_.emplace(out, plan.game, correctRowText(plan.game, plan.drawn), drawnNumbers(plan.game, plan.drawn),
                  drawnEuroNumbers(plan.game, plan.drawn));
    if (plan.outcomes)
        json_->countsOutcomes(plan.game, plan.drawn, paid_);
}

void Printer::failedFile(const std::string& path, const std::string& problem)
{
    // Told at once and also put in the JSON document, so a reader of either one sees it. The exit
    // status comes from the totals and not from here.
    err_ << ProgramName << ": " << problem << '\n';
    err_.flush();
    if (json_)
        json_->failedFile(path, problem);
}

void Printer::gradedFile(const std::string& path, const Grades& grades, const FileSums& sums)
{
    // Stored even when the notice is empty; writeWarnings skips those.
    warnings_.push_back({path, gradingNotice(grades)});
    if (json_) {
        // Set anew for each file, as files may be played at different stakes and the winnings of
        // an outcome follow the stake.
        if (plan_.outcomes)
            json_->countsOutcomes(plan_.game, plan_.drawn, paidAt(sums.round.stakes));
        json_->file(path, grades, sums.counts, sums.winnings ? &*sums.winnings : nullptr, sums.split,
                    plan_.outcomes ? &grades.outcomes : nullptr, sums.round.stake());
        return;
    }
    if (many_)
        out_ << "==> " << path << " <==\n";
    writeFile(grades, sums);
    if (many_)
        out_ << '\n';
}

void Printer::writeFile(const Grades& grades, const FileSums& sums)
{
    // Outcomes take precedence over the summary when the plan asks for both.
    if (plan_.outcomes)
        writeOutcomeList(grades.outcomes, paidAt(sums.round.stakes));
    else if (plan_.summary)
        writeSummary(sums.counts, grades.rows(), sums.split, sums.winnings, sums.round);
    else
        writeReport(grades, plan_.game, sink_);
}

void Printer::writeSummary(const std::vector<std::int64_t>& counts, std::int64_t rows, const ExtraSplit& split,
                           const std::optional<Winnings>& winnings, const SummaryRound& round)
{
    put(summaryText(counts, rows, split, &plan_.game, round));
    if (winnings)
        put(winningsText(*winnings, &plan_.game));
}

// The outcomes one line each, the best first, after how many there are.
void Printer::writeOutcomeList(const OutcomeTable& table, const Payouts& paid)
{
    put(outcomeTotals(table));
    writeOutcomes(table, plan_.game, plan_.drawn, paid, outcomeOrder(table, paid, table.outcomes()), sink_);
}

Payouts Printer::paidAt(const std::vector<int>& stakes) const
{
    // Files at 1 and 5 kronor have no common amount for an outcome, so no payouts are returned and
    // the list is written without winnings. A single stake of 5 is passed on as 5, and no stake as
    // 0.
    if (stakes.size() > 1)
        return {};
    return atStake(paid_, stakes.empty() ? 0 : stakes.front());
}

void Printer::writeTotals(const Totals& totals)
{
    // The JSON document needs its total even for a single file or when all failed, or it would be
    // left unclosed. In text a total is written only for several files, and only with outcomes or
    // the summary.
    if (json_) {
        if (plan_.outcomes)
            json_->countsOutcomes(plan_.game, plan_.drawn, paidAt(totals.stakes));
        // With no file graded there are no outcomes to show, so null leaves them out.
        json_->finish(totals.graded, totals.counts, totals.rows, totals.winnings ? &*totals.winnings : nullptr,
                      totals.split, plan_.outcomes && totals.graded > 0 ? &totals.outcomes : nullptr);
    } else if (many_ && plan_.outcomes) {
        if (totals.graded > 0) {
            out_ << "==> totalt <==\n";
            writeOutcomeList(totals.outcomes, paidAt(totals.stakes));
        }
    } else if (many_ && plan_.summary) {
        // Unlike the outcomes, this is written even if every file failed, with zero rows.
        out_ << "==> totalt <==\n";
        writeSummary(totals.counts, totals.rows, totals.split, totals.winnings, {{}, totals.stakes});
    }
}

// Warnings follow the reports and never stand in their place.
void Printer::writeWarnings(const Totals& totals)
{
    for (const Warning& file : warnings_) {
        // With a single file the name would say nothing new, so it is left out.
        const std::string name = many_ ? file.path + ": " : std::string();
        if (!file.told.empty())
            err_ << name << terminalText(file.told) << '\n';
    }
    if (plan_.outcomes && totals.graded > 0)
        if (const auto uncounted = payoutBelowOutcomeLevels(totals.outcomes, paid_))
            err_ << *uncounted << '\n';
    err_.flush();
    // With the tilläggsnummer given there is nothing to be reminded of.
    if (plan_.game.afterGrading && totals.graded > 0 && !plan_.extraNumbers) {
        err_ << plan_.game.afterGrading << '\n';
        err_.flush();
    }
}

int Printer::finish(const Totals& totals)
{
    // The order matters: the totals complete the output, the flush brings out a late write error,
    // and the test then sees it. If writing failed, that message replaces the warnings.
    writeTotals(totals);
    out_.flush();
    if (!out_) {
        err_ << ProgramName << ": Rapporten kunde inte skrivas.\n";
        err_.flush();
        return ExitRefused;
    }
    writeWarnings(totals);
    // One failed file is enough for ExitRefused, even though the reports of the others were
    // written.
    return totals.anyFailed ? ExitRefused : ExitDone;
}

} // namespace vexlo
