#pragma once

#include <cstddef>
#include <utility>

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
        std::swap(mapped_, other.mapped_);
    }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t mapped_ = 0;  // bytes mapped from the system, 0 when from the heap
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

} // namespace vexlo
