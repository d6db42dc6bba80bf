#pragma once
// Random lines that end anywhere around a memory page's end, for testing a fast path that reads
// past a line against its plain twin: the bytes after a line are `filler`, so that any byte the
// fast path takes in would change its result.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// Calls check(line, random) for `rounds` lines that make(random) writes; stops early when check
// returns false.
template <class Make, class Check>
void forMadeLinesAtAPageEnd(Make&& make, const std::string& filler, unsigned seed, Check&& check, int rounds = 20000)
{
    constexpr std::size_t Page = 4096;
    std::vector<char> memory(3 * Page);
    char* const page = memory.data() + (Page - reinterpret_cast<std::uintptr_t>(memory.data()) % Page);
    std::mt19937 random(seed);
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < 2 * Page; ++i)
            page[i] = filler[i % filler.size()];
        const std::string made = make(random);
        const std::size_t length = made.size();
        // Ending anywhere from a little before the page's end to past it.
        char* const line = page + Page - length + static_cast<std::ptrdiff_t>(random() % 40) - 20;
        for (std::size_t i = 0; i < length; ++i)
            line[i] = made[i];
        if (!check(std::string_view(line, length), random))
            return;
    }
}

// The same for lines of up to maxLength bytes drawn from `alphabet`.
template <class Check>
void forLinesAtAPageEnd(std::string_view alphabet, const std::string& filler, std::size_t maxLength, unsigned seed,
                        Check&& check, int rounds = 20000)
{
    forMadeLinesAtAPageEnd(
        [&](std::mt19937& random) {
            std::string line(random() % (maxLength + 1), ' ');
            for (char& c : line)
                c = alphabet[random() % alphabet.size()];
            return line;
        },
        filler, seed, check, rounds);
}
