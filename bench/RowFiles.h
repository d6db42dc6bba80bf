#pragma once

#include "entry/Games.h"

#include <cstddef>
#include <filesystem>
#include <random>

namespace vexlo {

// Large row files for the benchmark, as the game operators' upload format writes them, with CR LF
// line ends. Each throws std::runtime_error when the file cannot be written.

// Every combination of 1/X/2 over the game's matches, `copies` times over: Stryk-/Europatips 13
// matches under a header with the lead "E,", Supertoto 14 without either, Topptipset 8 as Stryk.
void writeFullCover(const std::filesystem::path& path, Game game, std::size_t copies = 1);
// Random pool rows: Stryk-/Europatips with the header and the lead "E,", Supertoto with neither.
void writePoolRows(const std::filesystem::path& path, Game game, std::size_t rows, std::mt19937& random);
// Random number rows "A,3,11,17,20,25,30,33", ascending, under a header line, and where the game
// draws euro numbers, its euro numbers last ("A,3,11,17,20,25,4,9"); with `numbers` more than a row
// has, number systems of that many.
void writeNumberRows(const std::filesystem::path& path, Game game, std::size_t rows, std::mt19937& random,
                     int numbers = 0);

// Stryk-/Europatips mathematical systems of 1,728 rows a line under a header: "M1728", then for
// each match three signs (three matches), two (six matches) or one (four), in random places.
void writeSystemRows(const std::filesystem::path& path, std::size_t lines, std::mt19937& random);

} // namespace vexlo
