/*
 * Keeps tracked blocks on one stack, each marked with the level it was allocated at. Ending a
 * level frees its blocks, then removes its timers, and lowers the level number last, because both
 * steps compare against it.
 */
#include "core/tracking.h"

#include <cstdio>
#include <vector>

#include "base/guarded_alloc.h"
#include "core/timer.h"

namespace vesk {

int resource_tag = 0;

namespace {

constexpr size_t max_tracked_blocks = 1024;

struct TrackedBlock {
    int level;
    void* block;
};

std::vector<TrackedBlock> tracked_blocks;

}  // namespace

void begin_tracking_level() { ++resource_tag; }

void end_tracking_level() {
    tracked_free_level();
    timer_remove_tagged();
    --resource_tag;
}

void tracked_free_level() {
    // Blocks of outer levels lie beneath, so the first one met ends the loop.
    while (!tracked_blocks.empty() && tracked_blocks.back().level >= resource_tag) {
        guarded_free(tracked_blocks.back().block);
        tracked_blocks.pop_back();
    }
}

void* tracked_malloc(size_t size) {
    void* const block = guarded_malloc(size);
    if (block && tracked_blocks.size() < max_tracked_blocks) {
        tracked_blocks.push_back({resource_tag, block});
    } else if (block) {
        std::fputs("Out of malloc tracking slots!\n", stderr);
    }
    return block;
}

}  // namespace vesk
