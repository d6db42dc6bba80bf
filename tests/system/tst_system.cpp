// The operating-system layer itself, without Qt, so that the Windows build runs it under Wine as
// the Linux build runs it natively: what vexlo-ratta's outputs do not reach (large blocks, the
// memory left, pages made resident ahead) and the bytes of a file read exactly as they are.

#include "rows/Block.h"
#include "rows/System.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

int failures = 0;

void check(bool ok, const char* what, int line)
{
    if (!ok) {
        std::fprintf(stderr, "tst_system.cpp:%d: %s\n", line, what);
        ++failures;
    }
}

#define CHECK(condition) check((condition), #condition, __LINE__)

std::string readWhole(int fd)
{
    std::string bytes;
    char piece[3];  // a few bytes at a time, so that pieces end inside CR LF
    for (long got; (got = vexlo::readPiece(fd, piece, sizeof piece)) > 0;)
        bytes.append(piece, static_cast<std::size_t>(got));
    return bytes;
}

} // namespace

int main()
{
    using namespace vexlo;

    // CR LF, a Ctrl-Z byte and a NUL byte come back exactly; text mode would end at the Ctrl-Z.
    const std::string bytes("Stryktipset\r\n\x1a\r\nE,1\0X\r\n\x1a", 23);
    const char* name = "tst_system_bytes.txt";
    std::ofstream(name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    RegularFile file = openRegularFile(name);
    CHECK(file.reason.empty());
    CHECK(file.file.isOpen());
    CHECK(file.size == bytes.size());
    CHECK(fileSize(file.file.get()) == bytes.size());
    std::string reason;
    CHECK(readableInput(file.file.get(), reason));
    CHECK(readWhole(file.file.get()) == bytes);
    std::remove(name);

    // A folder is told as a folder, a missing file as missing.
    CHECK(openRegularFile(".").reason == fileKindReason(FileKind::Folder));
    CHECK(openRegularFile("saknas.txt").reason == "Filen finns inte.");
    CHECK(!openRegularFile("saknas.txt").file.isOpen());

    // Large blocks: whole pages, written at both ends, given back.
    const std::size_t size = std::size_t{8} << 20;
    auto* pages = static_cast<unsigned char*>(allocatePages(size));
    CHECK(pages != nullptr);
    if (pages) {
        std::memset(pages, 0xA5, size);
        CHECK(pages[0] == 0xA5 && pages[size - 1] == 0xA5);
        freePages(pages, size);
    }

    // Pages made resident ahead keep what was written in them, and a block being filled while
    // its later parts are made resident on other threads ends up holding exactly what was written.
    {
        const std::size_t bytes = std::size_t{40} << 20;
        Block block(bytes);
        auto* const data = reinterpret_cast<unsigned char*>(block.data());
        for (std::size_t i = 0; i < bytes; i += 4096)
            data[i] = static_cast<unsigned char>(i >> 12);
        const bool populated = populatePages(data, bytes);
#ifdef __linux__
        CHECK(populated);
#else
        (void)populated;
#endif
        bool kept = true;
        for (std::size_t i = 0; i < bytes; i += 4096)
            kept = kept && data[i] == static_cast<unsigned char>(i >> 12) && data[i + 1] == 0;
        CHECK(kept);

        Block filled(bytes);
        {
            const PopulatingAhead ahead(filled);
            for (std::size_t i = 0; i < bytes; ++i)
                filled.data()[i] = static_cast<char>(i % 251);
        }
        bool whole = true;
        for (std::size_t i = 0; i < bytes; ++i)
            whole = whole && filled.data()[i] == static_cast<char>(i % 251);
        CHECK(whole);
    }

    // The memory left is told, and is more than a little.
    const std::uint64_t available = availableMemory();
    CHECK(available != UINT64_MAX);
    CHECK(available > (std::uint64_t{64} << 20));

    if (failures == 0)
        std::puts("tst_system: every check passed");
    return failures == 0 ? 0 : 1;
}
