#pragma once

#include "rows/Block.h"
#include "rows/Pieces.h"
#include "rows/RowFile.h"
#include "rows/RowText.h"
#include "rows/Utf8.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vexlo {

// Reads a text a piece at a time and hands each line on as it passes, never holding more than
// one piece and the line that runs over its end. Lines break as RowText breaks them.
class LineReader {
public:
    explicit LineReader(std::size_t pieceSize = std::size_t{1} << 20) : pieceSize_(pieceSize) {}

    // Reads the next piece while the last is handled (readPiecesAhead): for files, never for a
    // stream that may wait.
    void readAhead() { readAhead_ = true; }

    // Calls onLine(index, bytes) for every line in order. Returns false when reading failed
    // (error() is then the errno, or 0 when the text grew past MaxRowFileBytes).
    template <class OnLine> bool run(const ReadPiece& read, OnLine&& onLine)
    {
        return run(read, onLine, [](const char* p, const char*) { return LinesTaken{p, 0}; });
    }
    // The same, where takeLines(from, end) may take lines from the start of one (never the first),
    // as many as it likes, in place of onLine: it gives where it stopped, at the start of a line it
    // left, and how many it took. It must leave a line whose break is not found before `end`, or
    // that ends in a CR at `end` (its LF may come in the next piece).
    struct LinesTaken {
        const char* end;
        std::size_t lines;
    };
    template <class OnLine, class TakeLines> bool run(const ReadPiece& read, OnLine&& onLine, TakeLines&& takeLines);

    // Whether every byte read was valid UTF-8, so that the text is UTF-8 and not Windows-1252.
    bool validUtf8() const { return validUtf8_; }
    // Whether the first line began with a UTF-8 byte-order mark.
    bool byteOrderMark() const { return byteOrderMark_; }
    int error() const { return error_; }
    std::uint64_t bytesRead() const { return bytes_; }

private:
    void check(std::string_view bytes)
    {
        if (validUtf8_)
            validUtf8_ = utf8::valid(bytes);
    }

    std::size_t pieceSize_;
    bool readAhead_ = false;
    bool validUtf8_ = true;
    bool byteOrderMark_ = false;
    int error_ = 0;
    std::uint64_t bytes_ = 0;
};

template <class OnLine, class TakeLines>
bool LineReader::run(const ReadPiece& read, OnLine&& onLine, TakeLines&& takeLines)
{
    Block piece(readAhead_ ? 2 * pieceSize_ : pieceSize_);
    std::string carry;        // a line begun in an earlier piece
    bool carrying = false;
    bool lfBelongsToCr = false;  // the last piece ended in CR: an LF first in this one ends no line
    std::size_t index = 0;
    const auto emit = [&](std::string_view line) {
        if (index == 0)
            byteOrderMark_ = startsWithByteOrderMark(line);
        onLine(index++, line);
    };
    // Past the break at b; a CR at the very end of a piece may have its LF in the next.
    const auto afterBreak = [&](const char* b, const char* end) {
        if (*b == '\r') {
            if (b + 1 == end) {
                lfBelongsToCr = true;
                return end;
            }
            return b[1] == '\n' ? b + 2 : b + 1;
        }
        return b + 1;
    };
    const auto splitPiece = [&](std::string_view got) {
        const char* p = got.data();
        const char* const end = p + got.size();
        if (lfBelongsToCr) {
            lfBelongsToCr = false;
            if (*p == '\n')
                ++p;
        }
        if (carrying) {
            const char* b = findBreak(p, end);
            carry.append(p, b);
            if (b == end)
                return;
            check(carry);
            emit(carry);
            carry.clear();
            carrying = false;
            p = afterBreak(b, end);
        }
        const char* const whole = p;  // the lines that start in this piece
        while (p < end) {
            if (index > 0) {
                const LinesTaken taken = takeLines(p, end);
                index += taken.lines;
                p = taken.end;
                if (p == end)
                    break;
            }
            const char* b = findBreak(p, end);
            if (b == end) {
                carry.assign(p, end);
                carrying = true;
                break;
            }
            emit(std::string_view(p, static_cast<std::size_t>(b - p)));
            p = afterBreak(b, end);
        }
        check(std::string_view(whole, static_cast<std::size_t>((carrying ? end - carry.size() : end) - whole)));
    };
    const PiecesRead ended = readAhead_ ? readPiecesAhead(read, std::span<char>(piece.data(), pieceSize_),
                                                          std::span<char>(piece.data() + pieceSize_, pieceSize_), splitPiece)
                                        : readPieces(read, [&] { return std::span<char>(piece.data(), pieceSize_); }, splitPiece);
    bytes_ = ended.bytes;
    if (!ended.ok) {
        error_ = ended.error;
        return false;
    }
    if (carrying) {
        check(carry);
        // A UTF-8 byte-order mark with nothing after it is an empty text, not one line.
        if (index > 0 || carry.size() != 3 || !startsWithByteOrderMark(carry))
            emit(carry);
        else
            byteOrderMark_ = true;
    }
    return true;
}

} // namespace vexlo
