#include "cli/Running.h"

#include "cli/Printing.h"
#include "rows/LineReader.h"
#include "rows/RowFile.h"
#include "rows/System.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <variant>

namespace vexlo {

namespace {

using Problem = std::string;  // a Swedish message for the user

std::string readFailure(const std::string& path, const LineReader& reader)
{
    if (path == "-")
        return "Standard input kunde inte läsas. "
             + (reader.error() == 0 ? "Raderna är för många. " + largestRowFileText()
                                    : reader.error() == EBADF ? std::string("Den är inte öppen för läsning.")
                                                              : errnoReason(reader.error()));
    return readFailureMessage(path, reader.error());
}

// Grades one file, or standard input for "-", a piece at a time; else a Swedish message.
std::variant<Grades, Problem> gradeFile(const std::string& path, const RunPlan& plan,
                                        const StandardInput& standardInput)
{
    ReadPiece read;
    FileDescriptor file;
    if (path == "-") {
        std::string reason;
        if (!standardInput.check(reason))
            return "Standard input kunde inte läsas. " + reason;
        read = standardInput.read;
    } else {
        std::string error;
        file = openRowFile(path, error);
        if (!file.isOpen())
            return error;
        const int fd = file.get();
        read = [fd](char* into, std::size_t room) { return readPiece(fd, into, room); };
    }

    // Numbering moves the signs but never changes a score, and a number row scores alike with or
    // without its number, so the rows are graded as they stand in the file.
    LineReader reader;
    RowGrader grader(plan.game, plan.drawn);
    grader.readUndecidedBytes();
    if (plan.outcomes)
        grader.countOutcomes();
    // A file's size bounds its rows: room for one byte per row of a usual length, made at once.
    // From a few megabytes on, at least a large page's room, which its first row faults in whole
    // where the system gives large pages, in place of hundreds of small pages one by one.
    if (file.isOpen()) {
        const auto size = static_cast<std::size_t>(fileSize(file.get()));
        grader.expectRows(size >= 4 * LargePageBytes ? std::max(size / 16, LargePageBytes) : size / 16);
        reader.readAhead();
    }
    const auto line = [&](std::size_t, std::string_view text) { grader.line({text}); };
    // Runs of plain rows are graded at once, without a call for each line.
    const auto plainLines = [&](const char* from, const char* end) {
        const auto [stopped, lines] = grader.plainLines(from, end);
        return LineReader::LinesTaken{stopped, lines};
    };
    if (!(grader.gradesPlainLines() ? reader.run(read, line, plainLines) : reader.run(read, line)))
        return readFailure(path, reader);
    return grader.finish(reader.validUtf8());
}

// The tilläggsnummer split the level below the top in the summary and the JSON report.
ExtraSplit splitOf(const RunPlan& plan, const Grades& grades)
{
    if (!plan.extraNumbers)
        return {};
    return {plan.game.extraLevel, rowsWithExtraNumbers(grades, *plan.extraNumbers),
            rowNumbersWithExtraNumbers(grades.atExtraLevel, *plan.extraNumbers)};
}

FileSums sumsOf(const RunPlan& plan, const Grades& grades)
{
    FileSums sums{grades.rowCounts(), splitOf(plan, grades), std::nullopt, summaryRoundOf(plan.game, grades.header, plan.stake)};
    if (plan.payouts)
        sums.winnings = winningsOf(atStake(*plan.payouts, stakeOf(plan.game, grades.header, plan.stake)), sums.counts, sums.split);
    return sums;
}

void addCounts(std::vector<std::int64_t>& totals, const std::vector<std::int64_t>& counts)
{
    if (totals.size() < counts.size())
        totals.resize(counts.size(), 0);
    for (std::size_t k = 0; k < counts.size(); ++k)
        totals[k] += counts[k];
}

void addFile(Totals& totals, const Grades& grades, const FileSums& sums, bool outcomes)
{
    addCounts(totals.counts, sums.counts);
    totals.rows += grades.rows();
    totals.split.withExtra += sums.split.withExtra;
    ++totals.graded;
    for (const int stake : sums.round.stakes)
        if (std::find(totals.stakes.begin(), totals.stakes.end(), stake) == totals.stakes.end())
            totals.stakes.insert(std::upper_bound(totals.stakes.begin(), totals.stakes.end(), stake), stake);
    // Files played at a stake win each at their own; the others' winnings are those of the sums.
    if (sums.winnings && !sums.round.stakes.empty()) {
        if (!totals.winnings)
            totals.winnings.emplace();
        addWinnings(*totals.winnings, *sums.winnings);
    }
    if (outcomes)
        totals.outcomes.add(grades.outcomes);
}

} // namespace

Totals gradeFiles(const RunPlan& plan, const StandardInput& standardInput, Printer& printer)
{
    Totals totals;
    totals.counts.assign(static_cast<std::size_t>(plan.game.maxHits) + 1, 0);
    totals.split = splitOf(plan, Grades{});
    // One file's rows at a time: a full cover's grades are megabytes.
    for (const std::string& path : plan.paths) {
        const auto result = gradeFile(path, plan, standardInput);
        if (const auto* problem = std::get_if<Problem>(&result)) {
            printer.failedFile(path, *problem);
            totals.anyFailed = true;
            continue;
        }
        const Grades& grades = std::get<Grades>(result);
        const FileSums sums = sumsOf(plan, grades);
        addFile(totals, grades, sums, plan.outcomes);
        printer.gradedFile(path, grades, sums);
    }
    if (plan.payouts && !totals.winnings)
        totals.winnings = winningsOf(atStake(*plan.payouts, stakeOf(plan.game, {}, plan.stake)), totals.counts, totals.split);
    return totals;
}

} // namespace vexlo
