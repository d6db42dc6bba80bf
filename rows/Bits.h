#pragma once

#include <cstdint>

namespace vexlo {

// Set bits of a word, in a few plain instructions: the processors a package is built for need
// not have a popcount instruction, and the library call in its place costs more than the count.
inline int countBits(std::uint64_t x)
{
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

// Whether this processor gathers and scatters bits by a mask (BMI2's pext and pdep) in a few
// cycles, and counts bits in one instruction. Older AMD processors have the instructions but take
// hundreds of cycles over them, so they count as without.
bool fastBitGathering();

// The hot functions that count bits are built twice, where the platform chooses between builds as
// the program starts (GNU ifunc): for processors with popcnt, where GCC makes countBits one
// instruction, and for the plain x86-64 a package is built for.
// (Not under the address sanitizer, whose checks must not run in the chooser before it starts.)
#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define VEXLO_COUNTS_BITS __attribute__((target_clones("popcnt", "default")))
#else
#define VEXLO_COUNTS_BITS
#endif

} // namespace vexlo

#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstddef>
#include <cstring>

namespace vexlo {

// The 32 bytes from p, of which only the first n (at most 32) belong to the caller: the rest may
// hold anything and must be masked off. Where they stay within one memory page they are read in
// place, which no hardware can refuse; else from a copy. (A copy costs little but stalls the
// loads that follow it, which is most of what a short line costs.)
struct Bytes32 {
    __m128i low, high;
};

__attribute__((no_sanitize_address)) inline Bytes32 loadBytes32(const char* p, std::size_t n)
{
    constexpr std::uintptr_t Page = 4096;
    if ((reinterpret_cast<std::uintptr_t>(p) & (Page - 1)) <= Page - 32) {
        const auto* at = reinterpret_cast<const __m128i*>(p);
        return {_mm_loadu_si128(at), _mm_loadu_si128(at + 1)};
    }
    alignas(16) char copy[32] = {};
    std::memcpy(copy, p, n);
    const auto* at = reinterpret_cast<const __m128i*>(copy);
    return {_mm_load_si128(at), _mm_load_si128(at + 1)};
}

// The places of the line breaks, CR and LF, among 32 bytes.
inline std::uint32_t breakBits(const Bytes32& bytes)
{
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const auto breaks = [&](__m128i v) {
        return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))));
    };
    return breaks(bytes.low) | breaks(bytes.high) << 16;
}

// The first n (at most 32) of the 32 bytes; the rest read as 0, which is neither a sign, a digit
// nor a separator.
inline Bytes32 zeroedPast(const Bytes32& bytes, std::size_t n)
{
    const __m128i limit = _mm_set1_epi8(static_cast<char>(n));
    return {_mm_and_si128(bytes.low, _mm_cmplt_epi8(_mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15), limit)),
            _mm_and_si128(bytes.high,
                          _mm_cmplt_epi8(_mm_setr_epi8(16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31), limit))};
}

// The bits of the first n of 32 places.
inline std::uint32_t firstBits(std::size_t n)
{
    return n >= 32 ? 0xFFFFFFFFu : (std::uint32_t{1} << n) - 1;
}

} // namespace vexlo
#endif
