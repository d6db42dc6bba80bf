#pragma once
// What the fuzz targets share: a failed property aborts (libFuzzer keeps the input), and the
// report is read back the way a user reads it.

#include "cli/Grader.h"
#include "grading/Grading.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

[[noreturn]] inline void fail(const char* property, const std::string& detail = {})
{
    std::fprintf(stderr, "Property failed: %s\n%s\n", property, detail.c_str());
    std::abort();
}

inline void require(bool holds, const char* property, const std::string& detail = {})
{
    if (!holds)
        fail(property, detail);
}

// Lines split at CR LF, LF and CR, written here again so that the program's own splitting is
// checked rather than trusted. The empty line after a final break is no line.
inline std::vector<std::string> linesOf(std::string_view text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.push_back(line);
            line.clear();
        } else {
            line += text[i];
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

inline std::string joined(const std::vector<std::string>& lines, std::string_view lineEnd)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += lineEnd;
    }
    return text;
}

struct Run {
    int status = -1;
    std::string out;
    std::string err;
};

// vexlo-ratta in process, with "-" read from `input`.
inline Run grade(const std::vector<std::string>& args, const std::string& input)
{
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    Run run;
    run.status = vexlo::runGrader(args, in, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// The hit lists of a report, by hit count, in the order the rows stand in each list; the
// closing block of the pool games repeats lists and is checked against the first ones.
struct Report {
    std::map<int, std::vector<std::int64_t>> rowsByHits;
};

inline const char* const Labels[] = {
    "Noll", "Ett", "Tva", "Tre", "Fyra", "Fem", "Sex", "Sju", "Atta", "Nio", "Tio", "Elva", "Tolv", "Tretton", "Fjorton",
};

// With `game`, a game that names its levels: its lists are labelled by their names ("5+2 ratt pa
// rader: ", "Ingen vinst pa rader: ").
inline Report readReport(const std::string& text, const vexlo::GameRules* game = nullptr)
{
    const bool named = game && vexlo::namesLevels(*game);
    Report report;
    std::map<int, std::string> seen;
    for (const std::string& line : linesOf(text)) {
        const std::size_t labelEnd = line.find(named ? " pa rader: " : " ratt pa rader: ");
        if (labelEnd == std::string::npos)
            continue;
        int hits = -1;
        for (int k = 0; k < 15; ++k)
            if (named ? line.starts_with(vexlo::listLabel(*game, k)) : line.compare(0, labelEnd, Labels[k]) == 0)
                hits = k;
        require(hits >= 0, "every hit list has a known label", line);
        if (const auto earlier = seen.find(hits); earlier != seen.end()) {
            require(earlier->second == line, "the closing block repeats the hit lists", line);
            continue;
        }
        seen[hits] = line;
        std::vector<std::int64_t>& rows = report.rowsByHits[hits];
        std::string_view numbers = std::string_view(line).substr(line.find(" pa rader: ") + 11);
        while (!numbers.empty()) {
            const std::size_t comma = numbers.find(',');
            require(comma != std::string_view::npos && comma > 0, "every row number ends with a comma", line);
            std::int64_t value = 0;
            for (const char c : numbers.substr(0, comma)) {
                require(c >= '0' && c <= '9', "row numbers are decimal", line);
                value = value * 10 + (c - '0');
            }
            rows.push_back(value);
            numbers.remove_prefix(comma + 1);
        }
    }
    return report;
}

// A line of nothing but blanks and tabs, after any number prefix "n: " or "n:", is no row.
inline bool blankLine(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9')
        ++i;
    if (i > 0 && i < line.size() && line[i] == ':')
        i += i + 1 < line.size() && line[i + 1] == ' ' ? 2 : 1;
    else
        i = 0;
    return line.find_first_not_of(" \t", i) == std::string_view::npos;
}

// Every one of the rows stands in exactly one hit list, and nothing else does.
inline void requireEachRowOnce(const Report& report, const std::vector<std::int64_t>& expected)
{
    std::map<std::int64_t, int> times;
    for (const auto& [hits, rows] : report.rowsByHits)
        for (const std::int64_t row : rows)
            ++times[row];
    require(times.size() == expected.size(), "the report names as many rows as there are", std::to_string(times.size()));
    for (const std::int64_t row : expected) {
        const auto found = times.find(row);
        require(found != times.end(), "every row is named", std::to_string(row));
        require(found->second == 1, "every row stands in exactly one hit list", std::to_string(row));
    }
}

// The summary counts each hit list and adds up to the rows.
inline void requireSummaryMatches(const std::string& summary, const Report& report, int maxHits,
                                  std::int64_t rows, const vexlo::GameRules* game = nullptr)
{
    std::string expected;
    for (int k = maxHits; k >= 0; --k) {
        const auto list = report.rowsByHits.find(k);
        const std::size_t count = list == report.rowsByHits.end() ? 0 : list->second.size();
        expected += (game ? vexlo::levelHeading(*game, k) : std::to_string(k) + " rätt") + ": " + std::to_string(count) + "\n";
    }
    expected += "Rader: " + std::to_string(rows) + "\n";
    // A game played at a stake names the round first (where its header does) and the stake last.
    std::string counts = summary;
    if (!counts.empty() && (counts[0] < '0' || counts[0] > '9'))
        counts.erase(0, counts.find('\n') + 1);
    if (const std::size_t stake = counts.find("\nInsats "); stake != std::string::npos)
        counts.erase(stake + 1);
    require(counts == expected, "the summary counts the hit lists and the rows", summary + "\n--\n" + expected);
}

} // namespace fuzz
