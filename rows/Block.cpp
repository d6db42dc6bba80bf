#include "rows/Block.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace vexlo {

namespace {
constexpr std::size_t MapFrom = std::size_t{1} << 21;  // one large page
}

Block::Block(std::size_t bytes) : size_(bytes)
{
    if (bytes == 0)
        return;
    if (bytes >= MapFrom) {
        const std::size_t rounded = (bytes + MapFrom - 1) & ~(MapFrom - 1);
        void* p = ::mmap(nullptr, rounded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        ::madvise(p, rounded, MADV_HUGEPAGE);
#endif
        data_ = static_cast<char*>(p);
        mapped_ = rounded;
        return;
    }
    data_ = static_cast<char*>(std::malloc(bytes));
    if (!data_)
        throw std::bad_alloc();
}

Block::~Block()
{
    if (mapped_)
        ::munmap(data_, mapped_);
    else
        std::free(data_);
}

} // namespace vexlo
