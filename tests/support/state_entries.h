// The items of one entry of a state's image, for a test that loads a state the board's program
// could not have made. Entries are named as "module instance name".
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/types.h"
#include "core/save_state.h"

namespace vesk {

// Where the entry's items lie in the image: the image's end where there is no such entry. Each
// entry's items are one run of bytes, so the search steps from the start of one entry to the start
// of the next, finding each end by doubling and halving its step.
inline size_t state_entry_offset(const std::vector<u8>& image, std::string_view entry) {
    size_t offset = 0;
    while (offset < image.size()) {
        const std::string name = state_save_entry_at(offset);
        if (name == entry) return offset;
        size_t inside = offset, step = 1;
        while (inside + step < image.size() && state_save_entry_at(inside + step) == name) {
            inside += step;
            step *= 2;
        }
        for (; step > 1; step /= 2) {
            if (inside + step / 2 < image.size() && state_save_entry_at(inside + step / 2) == name)
                inside += step / 2;
        }
        offset = inside + 1;
    }
    return image.size();
}

// The entry's first item, as the image holds it.
template <typename T>
T state_entry(const std::vector<u8>& image, std::string_view entry) {
    T value{};
    std::memcpy(&value, &image.at(state_entry_offset(image, entry)), sizeof value);
    return value;
}

template <typename T>
void set_state_entry(std::vector<u8>& image, std::string_view entry, T value) {
    std::memcpy(&image.at(state_entry_offset(image, entry)), &value, sizeof value);
}

// The first few entries in which two images of one game differ, for a test's complaint.
inline std::string differing_state_entries(const std::vector<u8>& image,
                                           const std::vector<u8>& other) {
    if (image.size() != other.size()) return "its length";
    std::string entries;
    int listed = 0;
    std::string last;
    for (size_t offset = 0; offset < image.size() && listed < 8; ++offset) {
        if (image[offset] == other[offset]) continue;
        std::string entry = state_save_entry_at(offset);
        if (entry == last) continue;
        entries += (listed++ ? ", " : "") + entry;
        last = std::move(entry);
    }
    return entries;
}

}  // namespace vesk
