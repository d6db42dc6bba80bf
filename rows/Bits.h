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

} // namespace vexlo
