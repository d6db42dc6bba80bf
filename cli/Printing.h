#pragma once
// What vexlo-ratta writes: the report of each file (or its summary, winnings or outcomes), headed
// by its name where there are many, the totals, or the JSON document instead; then the warnings
// and reminders on standard error. Also the messages of a run that stops before any file.

#include "cli/Arguments.h"
#include "cli/JsonReport.h"
#include "cli/Running.h"
#include "grading/Grading.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo {

inline constexpr std::string_view ProgramName = "vexlo-ratta";

// Writes the help or the message of a run that stopped; returns the exit status.
int writeStop(const Stop& stop, std::ostream& out, std::ostream& err);

// Writes a run's reports to `out` as each file is graded, a piece at a time (a full cover's report
// is megabytes), and its messages to `err`.
class Printer {
public:
    Printer(const RunPlan& plan, std::ostream& out, std::ostream& err);
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    void failedFile(const std::string& path, const std::string& problem);
    void gradedFile(const std::string& path, const Grades& grades, const FileSums& sums);
    // After the last file: the totals, then the warnings and reminders. Returns the exit status.
    int finish(const Totals& totals);

private:
    void put(std::string_view piece) { out_.write(piece.data(), static_cast<std::streamsize>(piece.size())); }
    void writeFile(const Grades& grades, const FileSums& sums);
    void writeTotals(const Totals& totals);
    void writeSummary(const std::vector<std::int64_t>& counts, std::int64_t rows, const ExtraSplit& split,
                      const std::optional<Winnings>& winnings, const SummaryRound& round);
    // paid: the payouts at the stake the rows were played at.
    void writeOutcomeList(const OutcomeTable& table, const Payouts& paid);
    // The payouts at the stakes of these rows; none where the files' stakes differ.
    Payouts paidAt(const std::vector<int>& stakes) const;
    void writeWarnings(const Totals& totals);

    // A file's notice about its lines, told after every report.
    struct Warning {
        std::string path;
        std::string told;
    };

    const RunPlan& plan_;
    std::ostream& out_;
    std::ostream& err_;
    const Payouts paid_;  // the payouts, none where not given
    const bool many_;     // more than one file: each report under its name, and the totals
    const ReportSink sink_;
    std::optional<JsonReport> json_;
    std::vector<Warning> warnings_;
};

} // namespace vexlo
