// The guarded allocator. Every block ends exactly at an inaccessible page, so that an overrun
// faults at the offending instruction instead of corrupting a neighbour. It serves ROM regions,
// bitmaps, CPU contexts, tracked blocks and zlib.
//
// A block starts out zeroed, and is aligned to the largest power of two that divides its size.
#pragma once

#include <span>
#include <utility>

#include "base/types.h"

namespace vesk {

// Each returns null for a size of 0 and when the host has no memory to give.
void* guarded_malloc(size_t size);
void* guarded_calloc(size_t count, size_t size);
void* guarded_realloc(void* block, size_t size);
void guarded_free(void* block);

// Owns one guarded block. It is empty when the allocation failed.
class GuardedBlock {
public:
    GuardedBlock() = default;
    explicit GuardedBlock(size_t size)
        : data_(static_cast<u8*>(guarded_malloc(size))), size_(data_ ? size : 0) {}
    GuardedBlock(GuardedBlock&& other) noexcept { *this = std::move(other); }
    ~GuardedBlock() { guarded_free(data_); }

    GuardedBlock& operator=(GuardedBlock&& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        return *this;
    }

    explicit operator bool() const { return data_ != nullptr; }
    u8* data() const { return data_; }
    size_t size() const { return size_; }
    std::span<u8> bytes() const { return {data_, size_}; }

private:
    u8* data_ = nullptr;
    size_t size_ = 0;
};

// Defined by the host: `size` zeroed bytes, a multiple of the page size, between two inaccessible
// pages; null on failure.
inline constexpr size_t host_page_size = 4096;
u8* host_map_guarded_pages(size_t size);
void host_unmap_guarded_pages(u8* pages, size_t size);

}  // namespace vesk
