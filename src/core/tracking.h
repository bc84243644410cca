// Resource tracking. What a run allocates belongs to the level that is open at the time (the run,
// the machine, one machine reset) and goes when that level ends.
#pragma once

#include <span>
#include <type_traits>

#include "base/types.h"

namespace vesk {

// The current level; 0 before any is open.
extern int resource_tag;

void begin_tracking_level();
void end_tracking_level();

// Frees the current level's blocks, and leaves the level and its timers.
void tracked_free_level();

class TrackingLevel {
public:
    TrackingLevel() { begin_tracking_level(); }
    ~TrackingLevel() { end_tracking_level(); }
    TrackingLevel(const TrackingLevel&) = delete;
    TrackingLevel& operator=(const TrackingLevel&) = delete;
};

// A zeroed, guarded block, or null.
void* tracked_malloc(size_t size);

// `count` zeroed items; empty on failure.
template <typename T>
std::span<T> tracked_array(size_t count) {
    static_assert(std::is_trivially_destructible_v<T>);
    T* const items = static_cast<T*>(tracked_malloc(count * sizeof(T)));
    return {items, items ? count : 0};
}

}  // namespace vesk
