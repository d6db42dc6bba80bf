#include "rows/Block.h"

#include "rows/System.h"

#include <cstdlib>
#include <new>

namespace vexlo {

namespace {
constexpr std::size_t MapFrom = std::size_t{1} << 21;  // one large page
}

Block::Block(std::size_t bytes) : size_(bytes)
{
    if (bytes == 0)
        return;
    if (bytes >= MapFrom) {
        void* p = allocatePages(bytes);
        if (!p)
            throw std::bad_alloc();
        data_ = static_cast<char*>(p);
        mapped_ = bytes;
        return;
    }
    data_ = static_cast<char*>(std::malloc(bytes));
    if (!data_)
        throw std::bad_alloc();
}

Block::~Block()
{
    if (mapped_)
        freePages(data_, mapped_);
    else
        std::free(data_);
}

} // namespace vexlo
