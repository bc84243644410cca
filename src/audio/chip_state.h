// The names under which a sound chip's state is saved: its module, its number and, for a part of
// it, a prefix. Light enough for the headers of a chip's parts.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/save_state.h"

namespace vesk {

// Registers the state of one chip, or of one of its parts, under the chip's module and number:
//
//     const ChipState save{"K053260", number, "ch0."};
//     save("position", channel.position);
class ChipState {
public:
    ChipState(std::string_view module, int number, std::string_view prefix = {})
        : module_(module), number_(number), prefix_(prefix) {}

    template <typename T>
    void operator()(std::string_view name, T& item) const {
        state_save_add(module_, number_, prefix_ + std::string(name), item);
    }

    // A block of the chip's memory, or any run of numbers.
    template <typename T>
    void operator()(std::string_view name, std::span<T> items) const {
        state_save_add_items(module_, number_, prefix_ + std::string(name), items.data(),
                             items.size());
    }

    // A part of the chip, whose names begin with `prefix`.
    ChipState part(std::string_view prefix) const {
        return {module_, number_, prefix_ + std::string(prefix)};
    }

private:
    std::string module_;
    int number_;
    std::string prefix_;
};

}  // namespace vesk
