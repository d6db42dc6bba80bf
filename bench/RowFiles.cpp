/*
 * Generates row files line by line, either as every combination of match signs or as random draws.
 * Each generator opens a buffered writer, looks up the game's rules for the row's shape, writes
 * the example header where one applies, and then reuses one string for row after row. What is
 * still buffered reaches the file when the writer goes out of scope. The random generators advance
 * the caller's engine, so a file's content depends on the seed and on what was drawn before it.
 */
#include "bench/RowFiles.h"

#include <array>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace vexlo {

namespace {

// Writes a row file with CR LF line ends: the header (when there is one), then the rows.
class RowWriter {
public:
    // Binary mode keeps the CR LF that line() appends from being translated again on platforms
    // with text-mode line ends.
    explicit RowWriter(const fs::path& path) : out_(path, std::ios::binary)
    {
        if (!out_)
            throw std::runtime_error("cannot write " + path.string());
        buffer_.reserve(1 << 20);
    }
    ~RowWriter()
    {
        flush();
        out_.close();
    }
    void line(std::string_view text)
    {
        buffer_.append(text);
        buffer_.append("\r\n");
        // Flushing 256 bytes short of the reserved size leaves room for the next line, so rows of
        // ordinary length never make the buffer reallocate.
        if (buffer_.size() > (1 << 20) - 256)
            flush();
    }

private:
    void flush()
    {
        out_.write(buffer_.data(), std::streamsize(buffer_.size()));
        buffer_.clear();
    }
    std::ofstream out_;
    std::string buffer_;
};

constexpr char Signs[] = {'1', 'X', '2'};

// What stands before match 1's sign: "E," where the game's rows have a lead.
std::string rowLead(const GameRules& rules)
{
    return rules.lead > 0 ? "E," : "";
}

} // namespace

void writeFullCover(const fs::path& path, Game k, std::size_t copies)
{
    RowWriter out(path);
    const GameRules& rules = rulesOf(k);
    const int matches = rules.matches;
    if (rules.header)
        out.line(rules.headerExample);
    // Each entry is an index into Signs, 0 to 2, and together they count in base 3.
    std::vector<int> digit(std::size_t(matches), 0);
    std::string row = rowLead(rules);
    const std::size_t lead = row.size();
    for (int m = 0; m < matches; ++m)
        row += m + 1 < matches ? "1," : "1";
    for (std::size_t copy = 0; copy < copies; ++copy) {
        for (;;) {
            // Signs and commas alternate, so match m, from 0, stands at lead + 2m: after "E," the
            // third sign is at 2 + 4 = 6.
            for (int m = 0; m < matches; ++m)
                row[lead + 2 * std::size_t(m)] = Signs[digit[std::size_t(m)]];
            out.line(row);
            // Counts up like an odometer, the last match fastest: 1,1,2 is followed by 1,X,1.
            // After the final row every digit has wrapped to 0 and m is -1, so the next copy
            // starts over without a reset.
            int m = matches - 1;
            while (m >= 0 && ++digit[std::size_t(m)] == 3)
                digit[std::size_t(m--)] = 0;
            if (m < 0)
                break;
        }
    }
}

void writePoolRows(const fs::path& path, Game k, std::size_t rows, std::mt19937& random)
{
    RowWriter out(path);
    const GameRules& rules = rulesOf(k);
    const int matches = rules.matches;
    if (rules.header)
        out.line(rules.headerExample);
    std::string row;
    for (std::size_t i = 0; i < rows; ++i) {
        row = rowLead(rules);
        for (int m = 0; m < matches; ++m) {
            if (m > 0)
                row += ',';
            row += Signs[random() % 3];
        }
        out.line(row);
    }
}

void writeNumberRows(const fs::path& path, Game k, std::size_t rows, std::mt19937& random, int numbers)
{
    RowWriter out(path);
    const GameRules& rules = rulesOf(k);
    const int count = numbers > 0 ? numbers : rules.required;
    out.line(rules.headerExample);
    std::vector<int> pool(std::size_t(rules.highest));
    std::string row;
    for (std::size_t i = 0; i < rows; ++i) {
        // Refilled for each row, because the euro draw below overwrites the front of the pool and
        // would leave duplicates.
        for (int n = 0; n < rules.highest; ++n)
            pool[std::size_t(n)] = n + 1;
        // A partial Fisher-Yates shuffle: place j swaps with a place from j onwards, so the first
        // count numbers are distinct. The count may not exceed rules.highest, or the modulus would
        // reach zero.
        for (int j = 0; j < count; ++j)
            std::swap(pool[std::size_t(j)], pool[std::size_t(j) + random() % std::size_t(rules.highest - j)]);
        std::sort(pool.begin(), pool.begin() + count);
        row.clear();
        row.push_back('A');
        for (int j = 0; j < count; ++j)
            row.append(",").append(std::to_string(pool[std::size_t(j)]));
        // Then the euro numbers, where the game draws them, ascending.
        if (rules.euroRequired > 0) {
            // The main numbers are already in the row, so the pool can be reused; this needs
            // euroHighest to be no larger than highest.
            for (int n = 0; n < rules.euroHighest; ++n)
                pool[std::size_t(n)] = n + 1;
            for (int j = 0; j < rules.euroRequired; ++j)
                std::swap(pool[std::size_t(j)], pool[std::size_t(j) + random() % std::size_t(rules.euroHighest - j)]);
            std::sort(pool.begin(), pool.begin() + rules.euroRequired);
            for (int j = 0; j < rules.euroRequired; ++j)
                row.append(",").append(std::to_string(pool[std::size_t(j)]));
        }
        out.line(row);
    }
}

void writeSystemRows(const fs::path& path, std::size_t lines, std::mt19937& random)
{
    RowWriter out(path);
    out.line(rulesOf(Game::Stryk).headerExample);
    // How many signs each match has: 3 · 3 · 3 · 2^6 = 1,728 rows.
    std::array<int, 13> widths{3, 3, 3, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1};
    // Indexed by width, 1 to 3; the full "1X2" is repeated so that one draw modulo 3 suits every
    // width.
    static const char* const choices[4][3] = {{}, {"1", "X", "2"}, {"1X", "X2", "12"}, {"1X2", "1X2", "1X2"}};
    std::string row;
    for (std::size_t i = 0; i < lines; ++i) {
        // Shuffling only moves the widths about, so the product stays 1,728 and agrees with the
        // "M1728" lead.
        std::shuffle(widths.begin(), widths.end(), random);
        row.assign("M1728");
        for (const int width : widths)
            row.append(",").append(choices[width][random() % 3]);
        out.line(row);
    }
}

} // namespace vexlo
