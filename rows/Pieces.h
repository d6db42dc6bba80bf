#pragma once

#include "rows/RowFile.h"

#include <cerrno>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace vexlo {

// Fills `into` with up to `room` bytes; returns how many, 0 at the end, -1 on an error (errno).
using ReadPiece = std::function<long(char* into, std::size_t room)>;

// How reading a text ended.
struct PiecesRead {
    bool ok = true;
    int error = 0;            // the errno, or 0 when the text grew past MaxRowFileBytes
    std::uint64_t bytes = 0;  // read in all
};

// Reads a text to its end a piece at a time, each into the place room() gives, then took(piece).
// A read an interrupt broke off is tried again; reading stops at an error, or as soon as the text
// passes MaxRowFileBytes. Every row file, the window's and vexlo-ratta's, is read by this loop.
template <class Room, class Took> PiecesRead readPieces(const ReadPiece& read, Room&& room, Took&& took)
{
    PiecesRead result;
    for (;;) {
        const std::span<char> into = room();
        const long got = read(into.data(), into.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            result.ok = false;
            result.error = errno;
            return result;
        }
        if (got == 0)
            return result;
        result.bytes += static_cast<std::uint64_t>(got);
        if (result.bytes > MaxRowFileBytes) {
            result.ok = false;
            result.error = 0;
            return result;
        }
        took(std::string_view(into.data(), static_cast<std::size_t>(got)));
    }
}

} // namespace vexlo
