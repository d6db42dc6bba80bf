#include "grading/GameGrading.h"
#include "rows/Numbering.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexlo {

namespace {

// Writes ascending row numbers as list entries "n,". The count of digits is carried from one
// number to the next, so that where an entry ends is known before its digits are worked out.
class EntryWriter {
public:
    // Writes the entry at `into`, which has room for 32 bytes, and gives where it ends.
    char* put(char* into, std::int64_t row)
    {
        if (row >= nextPower_)
            grow(row);
        if constexpr (std::endian::native == std::endian::little) {
            if (digits_ <= 8) {
                // Eight digits in one register, with no division: two halves of four digits, the
                // first first; each splits in two pairs, each pair in two digits.
                const auto n = static_cast<std::uint64_t>(row);
                std::uint64_t x = n / 10000 | n % 10000 << 32;
                // x * 10486 >> 20 is x / 100 for every x below 43,699; a half is at most 9,999.
                std::uint64_t q = (x * 10486 >> 20) & 0x0000007F0000007Full;  // a half divided by 100
                x = q | (x - q * 100) << 16;
                // x * 103 >> 10 is x / 10 for every x below 179; a pair is at most 99.
                q = (x * 103 >> 10) & 0x000F000F000F000Full;  // a pair divided by 10
                x = q | (x - q * 10) << 8;
                const std::uint64_t text = (x + 0x3030303030303030ull) >> (8 * (8 - digits_));
                std::memcpy(into, &text, 8);
                into[digits_] = ',';
                return into + digits_ + 1;
            }
        }
        char* const end = std::to_chars(into, into + 20, row).ptr;
        *end = ',';
        return end + 1;
    }

private:
    void grow(std::int64_t row)
    {
        digits_ = static_cast<int>(decimalDigits(row));
        nextPower_ = 1;
        for (int d = 0; d < digits_ && nextPower_ <= Largest / 10; ++d)
            nextPower_ *= 10;
        if (nextPower_ <= row)  // beyond the largest power of ten
            nextPower_ = Largest;
    }

    static constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();
    int digits_ = 1;
    std::int64_t nextPower_ = 10;
};

// Collects the report in a buffer of its own and hands it on a piece at a time; or writes it
// straight into memory with room for all of it and EntryWriter's 32 bytes more.
class ReportWriter {
public:
    explicit ReportWriter(const ReportSink& sink) : sink_(&sink), start_(buffer_), end_(buffer_ + sizeof buffer_) {}
    ReportWriter(char* into, std::size_t room) : start_(into), end_(into + room) {}
    ~ReportWriter() = default;

    void put(std::string_view text)
    {
        if (sink_ && used_ + text.size() > sizeof buffer_) {
            flush();
            if (text.size() > sizeof buffer_) {
                (*sink_)(text);
                return;
            }
        }
        std::memcpy(start_ + used_, text.data(), text.size());
        used_ += text.size();
    }
    // Where entries go, written in place: from at() up to end(), then told with wrote().
    char* at() { return start_ + used_; }
    char* end() { return end_; }
    void wrote(char* end) { used_ = static_cast<std::size_t>(end - start_); }
    void flush()
    {
        if (sink_ && used_)
            (*sink_)(std::string_view(start_, used_));
        if (sink_)
            used_ = 0;
    }
    std::size_t written() const { return used_; }  // written straight into memory

private:
    const ReportSink* sink_ = nullptr;
    char* start_;
    char* end_;
    std::size_t used_ = 0;
    char buffer_[1 << 16];
};

void writeList(const Grades& grades, const std::string& label, int hits, ReportWriter& out)
{
    out.put(label);
    const std::uint8_t* const all = grades.hits.data();
    const std::size_t count = grades.hits.size();
    const auto wanted = static_cast<std::uint8_t>(hits);
    // The entries are written through a cursor of their own, which no byte written can change.
    EntryWriter entries;
    char* at = out.at();
    char* const room = out.end() - 32;
    const auto put = [&](std::size_t index) {
        if (at > room) {
            out.wrote(at);
            out.flush();
            at = out.at();
        }
        at = entries.put(at, grades.firstRow + static_cast<std::int64_t>(index));
    };
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i level = _mm_set1_epi8(static_cast<char>(wanted));
    const auto matching = [&](std::size_t from) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(all + from)), level))));
    };
    // Sixty-four rows at a time: most lists hold few of them, and a full list's loop ends seldom.
    for (; i + 64 <= count; i += 64) {
        for (std::uint64_t bits = matching(i) | matching(i + 16) << 16 | matching(i + 32) << 32 | matching(i + 48) << 48;
             bits != 0; bits &= bits - 1)
            put(i + static_cast<std::size_t>(std::countr_zero(bits)));
    }
#endif
    for (; i < count; ++i)
        if (all[i] == wanted)
            put(i);
    out.wrote(at);
}

void writeLines(const Grades& grades, const GameRules& game, std::span<const ReportLine> lines, ReportWriter& out)
{
    for (const ReportLine& line : lines) {
        if (line.list >= 0)
            writeList(grades, listLabel(game, line.list), line.list, out);
        else
            out.put(line.text);
        out.put("\n");
    }
    out.flush();
}

void writeReport(const Grades& grades, const GameRules& game, const std::vector<ReportLine>& layout, const ReportSink& sink)
{
    ReportWriter out(sink);
    writeLines(grades, game, layout, out);
}

// How many of the bytes hold each value. Four tallies take turns, so that a run of one value
// never waits on its own last count.
std::array<std::int64_t, 256> tally(const std::uint8_t* bytes, std::size_t count)
{
    std::array<std::array<std::int64_t, 256>, 4> tallies{};
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        ++tallies[0][bytes[i]];
        ++tallies[1][bytes[i + 1]];
        ++tallies[2][bytes[i + 2]];
        ++tallies[3][bytes[i + 3]];
    }
    for (; i < count; ++i)
        ++tallies[0][bytes[i]];
    for (std::size_t v = 0; v < 256; ++v)
        tallies[0][v] += tallies[1][v] + tallies[2][v] + tallies[3][v];
    return tallies[0];
}

// Reports of fewer bytes are written on one thread: a second costs more than it saves.
constexpr std::size_t InTwoFrom = std::size_t{1} << 22;

// The report written straight into a block of its exact size.
RowText reportText(const Grades& grades, const GameRules& game, const std::vector<ReportLine>& layout)
{
    // Bytes of each list's entries: the row numbers' digits and a comma each, counted over the
    // rows of each count of digits at once.
    std::vector<std::size_t> entryBytes(static_cast<std::size_t>(std::max(grades.maxHits, 0)) + 1, 0);
    const std::size_t rows = grades.hits.size();
    std::size_t digits = decimalDigits(grades.firstRow);
    for (std::size_t i = 0; i < rows; ++digits) {
        // The rows up to the first with one digit more.
        std::int64_t nextPower = 1;
        for (std::size_t d = 0; d < digits && nextPower <= std::numeric_limits<std::int64_t>::max() / 10; ++d)
            nextPower *= 10;
        auto upTo = static_cast<std::size_t>(std::min<std::int64_t>(nextPower - grades.firstRow, static_cast<std::int64_t>(rows)));
        if (upTo <= i)  // past the largest power of ten: the rest
            upTo = rows;
        const std::array<std::int64_t, 256> counts = tally(grades.hits.data() + i, upTo - i);
        for (std::size_t level = 0; level < 256; ++level) {
            if (level == Grades::NoRow || counts[level] == 0)
                continue;
            if (level >= entryBytes.size())
                entryBytes.resize(level + 1, 0);
            entryBytes[level] += static_cast<std::size_t>(counts[level]) * (digits + 1);
        }
        i = upTo;
    }
    // Where each line starts, and the end.
    std::vector<std::size_t> starts(layout.size() + 1, 0);
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const ReportLine& line = layout[i];
        std::size_t bytes = line.text.size();
        if (line.list >= 0)
            bytes = listLabel(game, line.list).size()
                  + (static_cast<std::size_t>(line.list) < entryBytes.size() ? entryBytes[static_cast<std::size_t>(line.list)] : 0);
        starts[i + 1] = starts[i] + bytes + 1;
    }
    const std::size_t size = starts.back();
    // Room for the entries' writer to run past the end.
    constexpr std::size_t Slack = 32;
    Block block(size + Slack);
    const PopulatingAhead ahead(block);  // its pages made while its first part is written
    // A large report is written in two parts at once, split between lines near its middle: the
    // later straight into its place, the earlier through the writer's buffer, so that it never
    // runs past its end into the later part.
    const auto split = static_cast<std::size_t>(
        std::upper_bound(starts.begin(), starts.end() - 1, size / 2) - starts.begin());
    const std::span<const ReportLine> lines(layout);
    std::jthread later;  // waited for however the writing here ends
    if (size >= InTwoFrom && split > 0 && split < layout.size() && std::thread::hardware_concurrency() > 1) {
        try {
            later = std::jthread([&] {
                ReportWriter out(block.data() + starts[split], size - starts[split] + Slack);
                writeLines(grades, game, lines.subspan(split), out);
            });
        } catch (const std::system_error&) {
            // No thread to be had: the report is written on this one.
        }
    }
    if (later.joinable()) {
        char* into = block.data();
        const ReportSink copy = [&into](std::string_view piece) {
            std::memcpy(into, piece.data(), piece.size());
            into += piece.size();
        };
        {
            ReportWriter out(copy);
            writeLines(grades, game, lines.first(split), out);
        }
        later.join();
        return RowText::adopt(std::move(block), 0, size, layout.size());
    }
    ReportWriter out(block.data(), size + Slack);
    writeLines(grades, game, layout, out);
    return RowText::adopt(std::move(block), 0, out.written(), layout.size());
}

} // namespace

std::vector<std::int64_t> Grades::rowCounts() const
{
    std::vector<std::int64_t> counts(static_cast<std::size_t>(std::max(maxHits, 0)) + 1, 0);
    const std::array<std::int64_t, 256> byValue = tally(hits.data(), hits.size());
    for (std::size_t h = 0; h < byValue.size(); ++h) {
        if (h == NoRow || byValue[h] == 0)
            continue;
        if (h >= counts.size())
            counts.resize(h + 1, 0);
        counts[h] += byValue[h];
    }
    if (counts.size() < systemCounts.size())
        counts.resize(systemCounts.size(), 0);
    for (std::size_t k = 0; k < systemCounts.size(); ++k)
        counts[k] += systemCounts[k];
    return counts;
}

void writeReport(const Grades& grades, const GameRules& game, const ReportSink& sink)
{
    writeReport(grades, game, gradingOf(game).layout(game, grades.maxHits), sink);
}

RowText reportText(const Grades& grades, const GameRules& game)
{
    return reportText(grades, game, gradingOf(game).layout(game, grades.maxHits));
}

// Every line in order, every entry of a list by std::to_string: no digit counts carried, no
// buffer, nothing written in place. What writeList and EntryWriter must write, byte for byte.
std::string plainReportText(const Grades& grades, const GameRules& game)
{
    std::string text;
    for (const ReportLine& line : gradingOf(game).layout(game, grades.maxHits)) {
        if (line.list < 0) {
            text.append(line.text);
        } else {
            text.append(listLabel(game, line.list));
            for (std::size_t i = 0; i < grades.hits.size(); ++i) {
                if (grades.hits[i] == line.list) {
                    text.append(std::to_string(grades.firstRow + static_cast<std::int64_t>(i)));
                    text.push_back(',');
                }
            }
        }
        text.push_back('\n');
    }
    return text;
}

} // namespace vexlo
