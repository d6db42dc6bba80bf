// Pool grading with the correct row taken from the input: byte 0 picks the game, the next 14
// bytes the signs, the rest is the row file.
#include "GradingProperties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 15)
        return 0;
    const bool supertoto = data[0] & 1;
    const int matches = supertoto ? 14 : 13;
    std::string correct;
    for (int match = 0; match < matches; ++match)
        correct += "1X2-"[data[1 + match] % 4];
    const std::string text(reinterpret_cast<const char*>(data) + 15, size - 15);
    fuzz::checkGrading({{"--ofullstandig", supertoto ? "supertoto" : "stryk", correct}, matches, !supertoto,
                        1},
                       text);
    return 0;
}
