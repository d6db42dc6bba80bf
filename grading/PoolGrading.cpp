#include "Grading.h"
#include "HitListBuilder.h"

#include <algorithm>
#include <array>

namespace vexlo {

namespace {

// A sign of the correct row and where it stands, counted from the row's first sign.
struct WantedSign {
    std::size_t distance;
    char sign;
};

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Lines with letters like å before the last sign: positions count characters, not bytes.
int hitsByCharacters(const std::string& line, std::size_t offset, const WantedSign* wanted, int wantedCount)
{
    int hits = 0;
    std::size_t byte = 0;
    std::size_t character = 0;
    const std::size_t length = line.size();
    for (int w = 0; w < wantedCount; ++w) {
        const std::size_t target = offset + wanted[w].distance;
        while (byte < length && character < target) {
            ++byte;
            while (byte < length && isContinuation(static_cast<unsigned char>(line[byte])))
                ++byte;
            ++character;
        }
        if (byte >= length)
            break;  // past the end of the line: no sign there
        const bool singleByte = byte + 1 >= length || !isContinuation(static_cast<unsigned char>(line[byte + 1]));
        if (line[byte] == wanted[w].sign && singleByte)
            ++hits;
    }
    return hits;
}

} // namespace

int poolMatches(PoolGame game)
{
    return game == PoolGame::Supertoto ? 14 : 13;
}

HitLists gradePoolRows(std::span<const std::string> lines, const CorrectRow& correct, PoolGame game,
                       bool numbered, GradingProgress* progress)
{
    const int matches = poolMatches(game);
    HitLists hits = detail::emptyHitLists(matches);

    // Only matches with a sign can score; Stryk-/Europatips never looks at match 14.
    std::array<WantedSign, CorrectRow::Matches> wanted{};
    int wantedCount = 0;
    for (int m = 1; m <= matches; ++m)
        if (const char s = correct.sign(m))
            wanted[static_cast<std::size_t>(wantedCount++)] = {static_cast<std::size_t>(2 * (m - 1)), s};
    const std::size_t lastDistance = wantedCount > 0 ? wanted[static_cast<std::size_t>(wantedCount - 1)].distance : 0;

    const bool stryk = game == PoolGame::Stryk;
    const std::size_t firstLine = stryk ? 1 : 0;        // Stryk-/Europatips line 0 is a header
    const std::int64_t numberShift = stryk ? 0 : 1;     // Supertoto rows count from 1
    const std::size_t lead = stryk ? 2 : 0;

    const std::size_t lineCount = lines.size();
    if (progress)
        progress->begin(static_cast<std::int64_t>(lineCount));

    // The prefix "n: " grows by one character at every power of ten.
    std::size_t digits = 1;
    std::int64_t nextPower = 10;

    for (std::size_t i = firstLine; i < lineCount; ++i) {
        if (progress)
            progress->at(static_cast<std::int64_t>(i));
        const std::int64_t rowNumber = static_cast<std::int64_t>(i) + numberShift;
        std::size_t offset = lead;
        if (numbered) {
            while (rowNumber >= nextPower) {
                ++digits;
                nextPower *= 10;
            }
            offset += digits + 2;
        }

        const std::string& line = lines[i];
        const std::size_t length = line.size();
        int h = 0;
        if (wantedCount > 0) {
            const std::size_t scanned = std::min(length, offset + lastDistance + 1);
            bool ascii = true;
            for (std::size_t k = 0; k < scanned; ++k) {
                if (static_cast<unsigned char>(line[k]) >= 0x80) {
                    ascii = false;
                    break;
                }
            }
            if (ascii) {
                for (int w = 0; w < wantedCount; ++w) {
                    const std::size_t at = offset + wanted[static_cast<std::size_t>(w)].distance;
                    if (at < length && line[at] == wanted[static_cast<std::size_t>(w)].sign)
                        ++h;
                }
            } else {
                h = hitsByCharacters(line, offset, wanted.data(), wantedCount);
            }
        }
        detail::addRow(hits, h, rowNumber);
    }
    return hits;
}

std::vector<std::string> poolReport(const HitLists& hits, PoolGame game)
{
    const int matches = poolMatches(game);
    const auto list = [&](int k) -> const std::string& {
        return k < static_cast<int>(hits.lists.size()) ? hits.lists[static_cast<std::size_t>(k)] : hitLabel(k);
    };
    std::vector<std::string> report;
    report.reserve(static_cast<std::size_t>(2 * (matches + 1) + 8));
    for (int k = 0; k <= matches; ++k) {
        report.push_back(list(k));
        report.emplace_back(RuleLine);
    }
    report.emplace_back(RuleLine);
    report.emplace_back(ClosingHeading);
    report.emplace_back(RuleLine);
    // The closing block repeats the four highest counts, the possible winners.
    for (int k = matches - 3; k <= matches; ++k)
        report.push_back(list(k));
    report.emplace_back(RuleLine);
    return report;
}

} // namespace vexlo
