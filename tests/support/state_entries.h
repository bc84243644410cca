// The items of one entry of a state's image, for a test that loads a state the board's program
// could not have made. Entries are named as "module instance name".
#pragma once

#include <cstring>
#include <string_view>
#include <vector>

#include "base/types.h"
#include "core/save_state.h"

namespace vesk {

// Where the entry's items lie in the image: the image's end where there is no such entry.
inline size_t state_entry_offset(const std::vector<u8>& image, std::string_view entry) {
    size_t offset = 0;
    while (offset < image.size() && state_save_entry_at(offset) != entry) ++offset;
    return offset;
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

}  // namespace vesk
