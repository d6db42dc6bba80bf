/*
 * Picks heap or system pages by size alone, so freeBytes must be given the size that was
 * allocated.
 */
#include "rows/Block.h"

#include "rows/System.h"

#include <cstdlib>
#include <new>

namespace vexlo {

namespace {
constexpr std::size_t MapFrom = LargePageBytes;  // from one large page on
}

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

} // namespace vexlo
