#include "grading/Grading.h"
#include "grading/GradeLines.h"

#include "rows/Bits.h"

#include "rows/Utf8.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexlo {

using utf8::isContinuation;

PoolScorer::PoolScorer(const CorrectRow& correct, Game game)
    : lead_(static_cast<std::size_t>(rulesOf(game).lead)),
      matches_(rulesOf(game).matches)
{
    // Only matches with a sign can score; Stryk-/Europatips never looks at match 14.
    const int matches = matches_;
    for (int m = 1; m <= matches; ++m)
        placesBits_ |= std::uint32_t{1} << (2 * (m - 1));
    for (int m = 1; m <= matches; ++m)
        if (const char s = correct.sign(m))
            wanted_[wantedCount_++] = {static_cast<std::size_t>(2 * (m - 1)), s};
    for (int w = 0; w < wantedCount_; ++w) {
        pattern_[wanted_[w].distance] = wanted_[w].sign;
        patternBits_ |= std::uint32_t{1} << wanted_[w].distance;
    }
}

std::size_t PoolScorer::firstSign(std::int64_t rowNumber, bool numbered) const
{
    // A numbered line starts with its number and ": ".
    return lead_ + (numbered ? decimalDigits(rowNumber) + 2 : 0);
}

namespace {

bool isSign(char c) { return c == '1' || c == 'X' || c == '2'; }

} // namespace

PoolScorer::Score PoolScorer::assess(std::string_view line, std::size_t firstSign, bool utf8) const
{
    const std::size_t length = line.size();
    const std::size_t lastPlace = reach(firstSign) - 1;
    // Where no letter beyond ASCII stands before the last sign, characters are bytes.
    const bool bytesAreCharacters = !utf8 || utf8::isAscii(line.substr(0, reach(firstSign)));
#if defined(__SSE2__)
    if (bytesAreCharacters && firstSign <= length) {
        // The line's characters beside the pattern, sixteen at a time; past its end, no sign.
        const std::size_t inLine = std::min<std::size_t>(length - firstSign, 32);
        const Bytes32 row = loadBytes32(line.data() + firstSign, inLine);
        const auto* want = reinterpret_cast<const __m128i*>(pattern_);
        const auto same = [](__m128i a, __m128i b) { return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b))); };
        const unsigned hits = same(row.low, _mm_loadu_si128(want)) | (same(row.high, _mm_loadu_si128(want + 1)) << 16);
        const auto signs = [&](char c) {
            const __m128i sign = _mm_set1_epi8(c);
            return same(row.low, sign) | (same(row.high, sign) << 16);
        };
        const unsigned anySign = (signs('1') | signs('X') | signs('2')) & firstBits(inLine);
        return {countBits(hits & patternBits_ & firstBits(inLine)), (anySign & placesBits_) == placesBits_};
    }
#endif
    int hits = 0;
    bool regular = true;
    if (bytesAreCharacters) {
        for (int w = 0; w < wantedCount_; ++w) {
            const std::size_t at = firstSign + wanted_[w].distance;
            if (at < length && line[at] == wanted_[w].sign)
                ++hits;
        }
        for (std::size_t at = firstSign; at <= lastPlace && regular; at += 2)
            regular = at < length && isSign(line[at]);
        return {hits, regular};
    }
    // Letters like å before the last sign: positions count characters, not bytes.
    std::size_t byte = 0;
    std::size_t character = 0;
    int w = 0;
    for (int m = 0; m < matches_; ++m) {
        const std::size_t target = firstSign + 2 * static_cast<std::size_t>(m);
        while (byte < length && character < target) {
            ++byte;
            while (byte < length && isContinuation(static_cast<unsigned char>(line[byte])))
                ++byte;
            ++character;
        }
        if (byte >= length) {
            regular = false;  // past the end of the line: no sign there
            break;
        }
        const bool singleByte = byte + 1 >= length || !isContinuation(static_cast<unsigned char>(line[byte + 1]));
        regular = regular && singleByte && isSign(line[byte]);
        if (w < wantedCount_ && wanted_[w].distance == 2 * static_cast<std::size_t>(m)) {
            if (line[byte] == wanted_[w].sign && singleByte)
                ++hits;
            ++w;
        }
    }
    return {hits, regular};
}

PoolScorer::Score PoolScorer::assess(const LineView& line, std::size_t firstSign) const
{
    if (line.number < 0)
        return assess(line.text, firstSign);
    char prefix[24];
    const std::size_t hidden = writeNumberPrefix(prefix, line.number);
    if (firstSign >= hidden)  // the prefix is plain ASCII, one byte per character
        return assess(line.text, firstSign - hidden);
    // A line moved by edits above it can show a longer number than its row's: read it as shown.
    std::string shown(prefix, hidden);
    shown.append(line.text.substr(0, 4 * (firstSign + 2 * static_cast<std::size_t>(matches_))));
    return assess(shown, firstSign);
}

Grades gradePoolRows(const LineSource& lines, const CorrectRow& correct, Game game, bool numbered,
                     GradingProgress* progress)
{
    const PoolScorer scorer(correct, game);
    const std::int64_t firstRow = rulesOf(game).firstRow();
    // The prefix "n: " grows by one character at every power of ten.
    std::size_t firstSign = scorer.firstSign(firstRow, numbered);
    std::int64_t nextPower = 10;
    while (nextPower <= firstRow)
        nextPower *= 10;
    const auto assess = [&](std::int64_t rowNumber, const LineView& line) {
        if (numbered && rowNumber >= nextPower) {
            ++firstSign;
            nextPower *= 10;
        }
        return scorer.assess(line, firstSign);
    };
    return gradeRowLines(lines, game, rulesOf(game).maxHits, progress, assess);
}

} // namespace vexlo
