#pragma once

#include "rows/RowFile.h"

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string_view>
#include <system_error>
#include <thread>

namespace vexlo {

// Fills `into` with up to `room` bytes; returns how many, 0 at the end, -1 on an error (errno).
using ReadPiece = std::function<long(char* into, std::size_t room)>;

// How reading a text ended.
struct PiecesRead {
    bool ok = true;
    int error = 0;            // the errno, or 0 when the text grew past MaxRowFileBytes
    std::uint64_t bytes = 0;  // read in all
};

// One read, tried again where an interrupt broke it off.
inline long readAgainIfInterrupted(const ReadPiece& read, std::span<char> into)
{
    long got = 0;
    do
        got = read(into.data(), into.size());
    while (got < 0 && errno == EINTR);
    return got;
}

// Counts what a read gave (-1 with the errno `error`, 0 at the end): whether it is a piece to hand
// on; else `result` tells how the reading ended.
inline bool countPiece(long got, int error, PiecesRead& result)
{
    if (got <= 0) {
        result.ok = got == 0;
        result.error = got == 0 ? 0 : error;
        return false;
    }
    result.bytes += static_cast<std::uint64_t>(got);
    if (result.bytes > MaxRowFileBytes) {
        result.ok = false;
        result.error = 0;
        return false;
    }
    return true;
}

// Reads a text to its end a piece at a time, each into the place room() gives, then took(piece).
// A read an interrupt broke off is tried again; reading stops at an error, or as soon as the text
// passes MaxRowFileBytes. Every row file, the window's and vexlo-ratta's, is read by this loop.
template <class Room, class Took> PiecesRead readPieces(const ReadPiece& read, Room&& room, Took&& took)
{
    PiecesRead result;
    for (;;) {
        const std::span<char> into = room();
        const long got = readAgainIfInterrupted(read, into);
        if (!countPiece(got, errno, result))
            return result;
        took(std::string_view(into.data(), static_cast<std::size_t>(got)));
    }
}

// The same where the next piece is read on a thread of its own while took() handles the last, so
// that the system's copy of a file costs the caller no time: the pieces take turns between two
// places. For files only: a read that waits for more to come could keep the reading from ending.
template <class Took>
PiecesRead readPiecesAhead(const ReadPiece& read, std::span<char> first, std::span<char> second, Took&& took)
{
    struct Piece {
        std::span<char> into;
        long got = 0;
        int error = 0;
        bool full = false;  // read, and not yet handled
    };
    Piece pieces[2] = {{first}, {second}};
    std::mutex mutex;
    std::condition_variable changed;
    bool stop = false;
    // The reader: each piece in turn, once the last read into its place is handled.
    const auto readAll = [&] {
        for (int k = 0;; k ^= 1) {
            Piece& piece = pieces[k];
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stop || !piece.full; });
                if (stop)
                    return;
            }
            long got = -1;
            int error = EIO;
            try {
                got = readAgainIfInterrupted(read, piece.into);
                error = errno;
            } catch (...) {
                got = -1;
            }
            {
                const std::lock_guard lock(mutex);
                piece.got = got;
                piece.error = error;
                piece.full = true;
            }
            changed.notify_all();
            if (got <= 0)
                return;
        }
    };
    std::thread reader;
    try {
        reader = std::thread(readAll);
    } catch (const std::system_error&) {
        // No thread to be had: each piece is read in turn.
        return readPieces(read, [&] { return first; }, took);
    }
    // However the reading ends, the reader is told to stop and waited for.
    struct Stopping {
        std::mutex& mutex;
        std::condition_variable& changed;
        bool& stop;
        std::thread& reader;
        ~Stopping()
        {
            {
                const std::lock_guard lock(mutex);
                stop = true;
            }
            changed.notify_all();
            reader.join();
        }
    } stopping{mutex, changed, stop, reader};

    PiecesRead result;
    for (int k = 0;; k ^= 1) {
        Piece& piece = pieces[k];
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return piece.full; });
        }
        if (!countPiece(piece.got, piece.error, result))
            return result;
        took(std::string_view(piece.into.data(), static_cast<std::size_t>(piece.got)));
        {
            const std::lock_guard lock(mutex);
            piece.full = false;
        }
        changed.notify_all();
    }
}

} // namespace vexlo
