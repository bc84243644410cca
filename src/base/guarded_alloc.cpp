/*
 * Places each block at the end of its own mapped pages and records its size in a table that all
 * the functions share. Freeing needs that size to find the start of the pages again, and
 * reallocating needs it to know how much to copy.
 */
#include "base/guarded_alloc.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace vesk {
namespace {

constexpr size_t max_blocks = 65536;
constexpr size_t max_size = std::numeric_limits<std::ptrdiff_t>::max();

// The size of every live block. Never destroyed: static owners free their blocks during exit.
std::unordered_map<void*, size_t>& allocation_table() {
    static auto& table = *new std::unordered_map<void*, size_t>;
    return table;
}

size_t whole_pages(size_t size) {
    return (size + host_page_size - 1) / host_page_size * host_page_size;
}

}  // namespace

void* guarded_malloc(size_t size) {
    if (allocation_table().size() == max_blocks) {
        std::fputs("Out of allocation blocks!\n", stderr);
        std::exit(1);
    }
    if (size == 0 || size > max_size) return nullptr;

    u8* const pages = host_map_guarded_pages(whole_pages(size));
    if (!pages) return nullptr;
    // For 5000 bytes two pages are mapped, 8192 bytes, and the block starts 3192 bytes into them.
    u8* const block = pages + whole_pages(size) - size;
    allocation_table()[block] = size;
    return block;
}

void* guarded_calloc(size_t count, size_t size) {
    // Dividing finds out whether the product is too large without letting it overflow.
    if (size != 0 && count > max_size / size) return nullptr;
    return guarded_malloc(count * size);
}

void* guarded_realloc(void* block, size_t size) {
    if (size == 0) {
        guarded_free(block);
        return nullptr;
    }
    void* const moved = guarded_malloc(size);
    // When no new block can be had, the old one stays allocated and still belongs to the caller.
    if (!moved || !block) return moved;

    if (const auto row = allocation_table().find(block); row != allocation_table().end()) {
        std::memcpy(moved, block, std::min(row->second, size));
    } else {
        std::fputs("Error: realloc a non-existant block\n", stderr);
    }
    guarded_free(block);
    return moved;
}

void guarded_free(void* block) {
    if (!block) return;
    const auto row = allocation_table().find(block);
    if (row == allocation_table().end()) {
        std::fputs("Error: free a non-existant block\n", stderr);
        return;
    }
    const size_t size = row->second;
    host_unmap_guarded_pages(static_cast<u8*>(block) + size - whole_pages(size), whole_pages(size));
    allocation_table().erase(row);
}

}  // namespace vesk
