#pragma once

#include <cstddef>
#include <new>
#include <thread>
#include <utility>
#include <vector>

namespace vexlo {

// One allocation of bytes that is never moved or grown in place. Large blocks come straight from
// the system, on large pages where it offers them, since first touches of small pages are what a
// big text costs most on a virtual machine. Throws std::bad_alloc when the memory is not there.
class Block {
public:
    Block() = default;
    explicit Block(std::size_t bytes);
    ~Block();
    Block(Block&& other) noexcept { swap(other); }
    Block& operator=(Block&& other) noexcept
    {
        Block(std::move(other)).swap(*this);
        return *this;
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    char* data() const { return data_; }
    std::size_t size() const { return size_; }
    void swap(Block& other) noexcept
    {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
    }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
};

// While a large block is filled from its start, has its later parts made resident on threads of
// their own: on a virtual machine the first touch of fresh memory can cost many times the bytes
// written into it, and this spreads those touches over the cores. Waits for its threads when it
// goes, so the block must outlive it. Does nothing for a block of a few megabytes or on one core.
class PopulatingAhead {
public:
    explicit PopulatingAhead(const Block& block);
    ~PopulatingAhead();
    PopulatingAhead(const PopulatingAhead&) = delete;
    PopulatingAhead& operator=(const PopulatingAhead&) = delete;

private:
    std::vector<std::thread> threads_;
};

// A fixed-capacity array of trivially copyable values in one Block.
template <class T> class BlockArray {
public:
    BlockArray() = default;
    explicit BlockArray(std::size_t capacity) : block_(capacity * sizeof(T)), capacity_(capacity) {}
    T* data() const { return reinterpret_cast<T*>(block_.data()); }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    T operator[](std::size_t i) const { return data()[i]; }
    T& operator[](std::size_t i) { return data()[i]; }
    void push_back(T value) { data()[size_++] = value; }  // within capacity
    void resize(std::size_t size) { size_ = size; }        // within capacity

private:
    Block block_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

// An allocator with Block's choice: arrays of a large page or more straight from the system, on
// large pages where it offers them; smaller ones from the heap. For vectors that grow to millions
// of entries, one a row, whose first touches would otherwise fault page by small page.
void* allocateBytes(std::size_t bytes);
void freeBytes(void* bytes, std::size_t size);

template <class T> struct PageAllocator {
    using value_type = T;
    PageAllocator() = default;
    template <class U> PageAllocator(const PageAllocator<U>&) noexcept {}
    T* allocate(std::size_t n)
    {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        return static_cast<T*>(allocateBytes(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { freeBytes(p, n * sizeof(T)); }
    template <class U> bool operator==(const PageAllocator<U>&) const noexcept { return true; }
};

} // namespace vexlo
