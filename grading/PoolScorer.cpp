// The pool scorer: a line's hits from the signs at the places of the matches, sixteen characters
// at a time where SSE2 is there, and the plain twins that read one sign place at a time.

#include "grading/Scorers.h"

#include "rows/Bits.h"
#include "rows/Utf8.h"

#include <algorithm>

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
    for (int m = 1; m <= matches; ++m) {
        if (const char s = correct.sign(m))
            wanted_[wantedCount_++] = {static_cast<std::size_t>(2 * (m - 1)), s};
        else
            open_[openCount_++] = m - 1;
    }
    for (int w = 0; w < wantedCount_; ++w) {
        pattern_[wanted_[w].distance] = wanted_[w].sign;
        patternBits_ |= std::uint32_t{1} << wanted_[w].distance;
    }
    lineReach_ = reach(lead_);
    if (lineReach_ <= 32) {
        std::copy(std::begin(pattern_), std::end(pattern_), linePattern_ + lead_);
        linePatternBits_ = patternBits_ << lead_;
        linePlaces_ = placesBits_ << lead_;
    }
}

namespace {

bool isSign(char c) { return c == '1' || c == 'X' || c == '2'; }

} // namespace

PoolScorer::Score PoolScorer::assess(std::string_view line, std::size_t firstSign, bool utf8,
                                     std::uint64_t* openSigns) const
{
#if defined(__SSE2__)
    const std::size_t length = line.size();
    // Where no letter beyond ASCII stands before the last sign, characters are bytes.
    const bool bytesAreCharacters = !utf8 || utf8::isAscii(line.substr(0, reach(firstSign)));
    if (bytesAreCharacters && firstSign <= length) {
        // The line's characters beside the pattern, sixteen at a time; past its end, no sign.
        const std::size_t inLine = std::min<std::size_t>(length - firstSign, 32);
        const Bytes32 row = loadBytes32(line.data() + firstSign, inLine);
        const auto* want = reinterpret_cast<const __m128i*>(pattern_);
        const auto same = [](__m128i a, __m128i b) { return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b))); };
        const unsigned hits = same(row.low, _mm_loadu_si128(want)) | (same(row.high, _mm_loadu_si128(want + 1)) << 16);
        const auto signs = [&](char c) {
            const __m128i sign = _mm_set1_epi8(c);
            return (same(row.low, sign) | (same(row.high, sign) << 16)) & firstBits(inLine);
        };
        const unsigned one = signs('1');
        const unsigned ex = signs('X');
        const unsigned two = signs('2');
        if (openSigns) {
            std::uint64_t open = 0;
            for (int j = 0; j < openCount_; ++j) {
                const int at = 2 * open_[j];
                const unsigned bits = (one >> at & 1) | (ex >> at & 1) << 1 | (two >> at & 1) << 2;
                open |= std::uint64_t{bits} << (3 * open_[j]);
            }
            *openSigns = open;
        }
        return {countBits(hits & patternBits_ & firstBits(inLine)), ((one | ex | two) & placesBits_) == placesBits_};
    }
#endif
    if (openSigns)
        *openSigns = signsByPlaces(line, firstSign, utf8);
    return assessByPlaces(line, firstSign, utf8);
}

PoolScorer::Score PoolScorer::assessByPlaces(std::string_view line, std::size_t firstSign, bool utf8) const
{
    const std::size_t length = line.size();
    const std::size_t lastPlace = reach(firstSign) - 1;
    // Where no letter beyond ASCII stands before the last sign, characters are bytes.
    const bool bytesAreCharacters = !utf8 || utf8::isAscii(line.substr(0, reach(firstSign)));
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

namespace {

// "1", "X" and "2" as the bits 1, 2 and 4 of a sign place; 0 for anything else.
unsigned placeBit(char c)
{
    return c == '1' ? 1 : c == 'X' ? 2 : c == '2' ? 4 : 0;
}

} // namespace

std::uint64_t PoolScorer::signsByPlaces(std::string_view line, std::size_t firstSign, bool utf8) const
{
    const std::size_t length = line.size();
    const bool bytesAreCharacters = !utf8 || utf8::isAscii(line.substr(0, reach(firstSign)));
    std::uint64_t signs = 0;
    std::size_t byte = 0;
    std::size_t character = 0;
    for (int m = 0; m < matches_; ++m) {
        const std::size_t target = firstSign + 2 * static_cast<std::size_t>(m);
        if (bytesAreCharacters) {
            byte = target;
        } else {
            // Letters like å before the place: positions count characters, not bytes.
            while (byte < length && character < target) {
                ++byte;
                while (byte < length && isContinuation(static_cast<unsigned char>(line[byte])))
                    ++byte;
                ++character;
            }
        }
        if (byte >= length)
            break;  // past the end of the line: no sign there
        const bool singleByte = byte + 1 >= length || !isContinuation(static_cast<unsigned char>(line[byte + 1]));
        if (singleByte || bytesAreCharacters)
            signs |= std::uint64_t{placeBit(line[byte])} << (3 * m);
    }
    // Only the matches without a correct sign.
    std::uint64_t open = 0;
    for (int j = 0; j < openCount_; ++j)
        open |= std::uint64_t{7} << (3 * open_[j]);
    return signs & open;
}

} // namespace vexlo
