#include "rows/Block.h"

#include "rows/System.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <system_error>

namespace vexlo {

namespace {
constexpr std::size_t MapFrom = LargePageBytes;  // from one large page on
constexpr std::size_t PopulateFrom = 4 * LargePageBytes;
constexpr unsigned MostParts = 4;  // past four, the system's own locks gain little more
} // namespace

void* allocateBytes(std::size_t bytes)
{
    // malloc(0) may return null, which would read as out of memory here, so zero asks for one
    // byte.
    void* const p = bytes >= MapFrom ? allocatePages(bytes) : std::malloc(bytes == 0 ? 1 : bytes);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void freeBytes(void* bytes, std::size_t size)
{
    if (!bytes)
        return;
    if (size >= MapFrom)
        freePages(bytes, size);
    else
        std::free(bytes);
}

Block::Block(std::size_t bytes) : size_(bytes)
{
    if (bytes == 0)
        return;
    data_ = static_cast<char*>(allocateBytes(bytes));
}

Block::~Block()
{
    freeBytes(data_, size_);
}

PopulatingAhead::PopulatingAhead(const Block& block)
{
    const std::size_t size = block.size();
    const unsigned cores = std::thread::hardware_concurrency();
    if (size < PopulateFrom || cores < 2)
        return;
    const unsigned parts = std::min(cores, MostParts);
    // Parts of whole large pages, so that no two threads touch the same one; the first part is
    // the filler's own. A large block starts at a large page (allocatePages).
    const std::size_t part = (size / parts + LargePageBytes - 1) / LargePageBytes * LargePageBytes;
    try {
        for (std::size_t from = part; from < size; from += part) {
            char* const pages = block.data() + from;
            const std::size_t bytes = std::min(part, size - from);
            // A large page at a time: the system holds its map of the process's memory while it
            // makes pages, and a thread that maps memory meanwhile (a thread's stack, the heap)
            // waits for that, and the filler's own page faults behind it.
            threads_.emplace_back([pages, bytes] {
                for (std::size_t done = 0; done < bytes; done += LargePageBytes)
                    populatePages(pages + done, std::min(LargePageBytes, bytes - done));
            });
        }
    } catch (const std::system_error&) {
        // No more threads: the rest of the block is touched as it is filled.
    }
}

PopulatingAhead::~PopulatingAhead()
{
    for (std::thread& thread : threads_)
        thread.join();
}

} // namespace vexlo
