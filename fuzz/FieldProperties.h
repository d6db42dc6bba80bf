#pragma once
// Lines read by their fields: the same row written in any layout a player's tool writes scores as
// it does in the operators' layout, and a system line stands for the rows it expands to.

#include "Properties.h"

#include "grading/Grading.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace fuzz {

// Grades lines after the game's header line, if it has one.
inline vexlo::Grades gradeLines(const vexlo::GameRules& game, const vexlo::DrawnRow& drawn,
                                const std::vector<std::string>& rows)
{
    std::string text = game.header ? std::string(game.headerExample) + "\n" : std::string();
    for (const std::string& row : rows)
        text += row + "\n";
    return vexlo::gradeRows(vexlo::RowText::copyOf(text), game, drawn);
}

// Every layout of one row gets the hits of its operators' layout, which is the first.
inline void requireLayoutsAlike(const vexlo::GameRules& game, const vexlo::DrawnRow& drawn,
                                const std::vector<std::string>& layouts)
{
    const vexlo::Grades grades = gradeLines(game, drawn, layouts);
    require(grades.irregular.count == 0, "every layout of the row is read", layouts[0]);
    require(grades.systems.count == 0, "no layout of a single row is a system", layouts[0]);
    for (std::size_t i = 1; i < layouts.size(); ++i)
        require(grades.hits[i] == grades.hits[0], "a row read by its fields scores as in the operators' layout",
                layouts[0] + " | " + layouts[i]);
}

// A system line of a pool game against the same rows written out one by one.
inline void requireSystemExpands(const vexlo::GameRules& game, const vexlo::DrawnRow& drawn,
                                 const std::vector<std::string>& choices, bool withCount)
{
    std::int64_t rows = 1;
    for (const std::string& choice : choices)
        rows *= static_cast<std::int64_t>(choice.size());
    std::string line = withCount ? "M" + std::to_string(rows) : "M";
    for (const std::string& choice : choices)
        line += "," + choice;
    const vexlo::Grades system = gradeLines(game, drawn, {line});
    require(system.rows() == rows, "a system line counts every row it stands for", line);
    const std::vector<std::int64_t> counts = system.rowCounts();
    // Read after a number prefix, or longer than a short line, it counts the same rows.
    std::string spaced = "M" + line.substr(1, line.find(',') - 1);
    for (const std::string& choice : choices)
        spaced += " ,  " + choice;
    for (const std::string& other : {"5: " + line, spaced})
        require(gradeLines(game, drawn, {other}).rowCounts() == counts, "a system line reads alike in any layout",
                other);
    require(std::accumulate(counts.begin(), counts.end(), std::int64_t{0}) == rows,
            "a system line's counts add up to its rows", line);
    if (rows > 729)
        return;
    std::vector<std::string> expanded{""};
    for (const std::string& choice : choices) {
        std::vector<std::string> longer;
        for (const std::string& row : expanded)
            for (const char sign : choice)
                longer.push_back(row + "," + sign);
        expanded = std::move(longer);
    }
    for (std::string& row : expanded)
        row = "E" + row;
    const vexlo::Grades single = gradeLines(game, drawn, expanded);
    require(single.rowCounts() == counts, "a system line's counts are those of its rows written out", line);
    int most = 0;
    for (std::size_t k = 0; k < counts.size(); ++k)
        if (counts[k] > 0)
            most = static_cast<int>(k);
    require(system.hits.at(0) == most, "a system line is listed under the most any row has", line);
}

// A line of more numbers than a row has against every row of the game's count of them, written out.
inline void requireNumberSystemExpands(const vexlo::GameRules& game, const vexlo::DrawnRow& drawn, std::vector<int> numbers)
{
    // Highest first, so that the first number is no row's own number.
    std::sort(numbers.begin(), numbers.end(), std::greater<>());
    std::string line = "A";
    for (const int number : numbers)
        line += "," + std::to_string(number);
    const vexlo::Grades system = gradeLines(game, drawn, {line});
    require(system.systems.count == 1, "a line of more numbers than a row has is a system", line);
    const std::vector<std::int64_t> counts = system.rowCounts();
    std::vector<std::string> expanded;
    const auto n = numbers.size();
    const auto k = static_cast<std::size_t>(game.required);
    std::vector<bool> pick(n, false);
    std::fill(pick.begin(), pick.begin() + static_cast<std::ptrdiff_t>(k), true);
    do {
        std::vector<int> row;
        for (std::size_t i = 0; i < n; ++i)
            if (pick[i])
                row.push_back(numbers[i]);
        std::sort(row.begin(), row.end());
        std::string written = "A";
        for (const int number : row)
            written += "," + std::to_string(number);
        expanded.push_back(written);
    } while (std::prev_permutation(pick.begin(), pick.end()));
    const vexlo::Grades single = gradeLines(game, drawn, expanded);
    require(single.systems.count == 0 && single.irregular.count == 0, "a system's rows are single rows", line);
    require(single.rowCounts() == counts, "a number system's counts are those of its rows written out", line);
    require(system.rows() == static_cast<std::int64_t>(expanded.size()), "a number system counts every row", line);
    int most = 0;
    for (std::size_t h = 0; h < counts.size(); ++h)
        if (counts[h] > 0)
            most = static_cast<int>(h);
    require(system.hits.at(0) == most, "a number system is listed under the most any row has", line);
}

// Every way to pick k of the values, each in the order they stand.
inline std::vector<std::vector<int>> picks(const std::vector<int>& values, std::size_t k)
{
    std::vector<std::vector<int>> all;
    std::vector<bool> pick(values.size(), false);
    std::fill(pick.begin(), pick.begin() + static_cast<std::ptrdiff_t>(k), true);
    do {
        std::vector<int> chosen;
        for (std::size_t i = 0; i < values.size(); ++i)
            if (pick[i])
                chosen.push_back(values[i]);
        all.push_back(chosen);
    } while (std::prev_permutation(pick.begin(), pick.end()));
    return all;
}

// A system of numbers and euro numbers, "A,n,…,n+e,…,e", against its rows written out one by one:
// every row of the game's count of its numbers with every pair of its euro numbers.
inline void requireEuroSystemExpands(const vexlo::GameRules& game, const vexlo::DrawnRow& drawn, std::vector<int> numbers,
                                     const std::vector<int>& euros)
{
    // Highest first, so that the first number is no row's own number.
    std::sort(numbers.begin(), numbers.end(), std::greater<>());
    std::string line = "A";
    for (const int number : numbers)
        line += "," + std::to_string(number);
    line += " +";
    for (const int euro : euros)
        line += " " + std::to_string(euro);
    const vexlo::Grades system = gradeLines(game, drawn, {line});
    require(system.systems.count == 1, "a line of more numbers or euro numbers than a row has is a system", line);
    const std::vector<std::int64_t> counts = system.rowCounts();
    std::vector<std::string> expanded;
    for (const std::vector<int>& row : picks(numbers, static_cast<std::size_t>(game.required)))
        for (const std::vector<int>& pair : picks(euros, static_cast<std::size_t>(game.euroRequired))) {
            std::string written = "A";
            for (const int number : row)
                written += "," + std::to_string(number);
            for (const int euro : pair)
                written += "," + std::to_string(euro);
            expanded.push_back(written);
        }
    const vexlo::Grades single = gradeLines(game, drawn, expanded);
    require(single.systems.count == 0 && single.irregular.count == 0, "a system's rows are single rows", line);
    require(single.rowCounts() == counts, "a system's counts are those of its rows written out", line);
    require(system.rows() == static_cast<std::int64_t>(expanded.size()), "a system counts every row", line);
    int most = 0;
    for (std::size_t h = 0; h < counts.size(); ++h)
        if (counts[h] > 0)
            most = static_cast<int>(h);
    require(system.hits.at(0) == most, "a system is listed under the best level any row has", line);
}

} // namespace fuzz
