// What the source file of a sound chip stands on. pcm/dac.* is the smallest whole example:
//
// - the header holds the interface record, the functions that take a chip's number, and the
//   numbered handlers as templates over that number (chip_port.h has them for chips reached
//   through ports);
// - the chip is a class that knows no board, owns its SoundStream and catches it up before every
//   change that can be heard;
// - a ChipSet holds the instances, also where a machine can carry only one, and the type's row of
//   the sound table starts and stops them;
// - what the chip needs to sound the same after a load is registered through a ChipState, and
//   brought back into range by an `after_load` that `register_after_load` calls (pcm/k053260.cpp).
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <type_traits>

#include "audio/sample_math.h"
#include "audio/sound_system.h"
#include "audio/stream.h"
#include "base/bits.h"
#include "base/log.h"
#include "base/text.h"
#include "core/machine.h"
#include "core/save_state.h"

namespace vesk {

// The running machine's chips of one type. They never move. A chip that has not been started must
// bear being read and written, since that is what stands in for one that the board does not have.
template <typename Chip, int Capacity>
class ChipSet {
public:
    // Adds `count` chips, calling `start(chip, i)` with i from 0 until one gives false.
    template <typename Start>
    [[nodiscard]] bool add(int count, Start start) {
        if (count < 0 || count > Capacity - size_) {
            error_log_printf("Too many sound chips (requested %d, available %d)\n", size_ + count,
                             Capacity);
            return false;
        }
        for (int i = 0; i < count; ++i) {
            if (!start(chips_[size_++], i)) return false;
        }
        return true;
    }

    // Leaves nothing of this machine for the next.
    void clear() {
        for (Chip& chip : *this) chip = Chip();
        size_ = 0;
    }

    Chip& operator[](int number) {
        if (has(number)) [[likely]]
            return chips_[number];
        return absent_ = Chip();
    }

    // For where a wrong number is worth a line in the log; null then.
    Chip* find(int number, const char* caller, const char* noun = "chip") {
        if (has(number)) return &chips_[number];
        error_log_printf("error: %s() called with %s = %d, but only %d %ss allocated\n", caller,
                         noun, number, size_, noun);
        return nullptr;
    }

    bool has(int number) const { return number >= 0 && number < size_; }
    int number_of(const Chip& chip) const { return int(&chip - chips_.data()); }
    int size() const { return size_; }
    Chip* begin() { return chips_.data(); }
    Chip* end() { return chips_.data() + size_; }

private:
    std::array<Chip, Capacity> chips_{};
    Chip absent_{};
    int size_ = 0;
};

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

    // A part of the chip, whose names begin with `prefix`.
    ChipState part(std::string_view prefix) const {
        return {module_, number_, prefix_ + std::string(prefix)};
    }

private:
    std::string module_;
    int number_;
    std::string prefix_;
};

// Has each chip of the set call its `after_load`, which brings back into range whatever a loaded
// state put there that serves as an index or a divisor.
template <auto& Chips>
void register_after_load() {
    ss_register_postload_func([] {
        for (auto& chip : Chips) chip.after_load();
    });
}

template <typename Interface, typename Field>
int read_interface_field(const SoundSlot& slot, Field Interface::*field) {
    if constexpr (std::is_arithmetic_v<Field>) {
        return int(sound_interface<Interface>(slot).*field);
    } else {
        return int((sound_interface<Interface>(slot).*field)[0]);
    }
}

// A row's `chip_count` or `chip_clock`: a field of the record, or the first entry of an array.
template <auto Field>
int interface_field(const SoundSlot& slot) {
    return read_interface_field(slot, Field);
}

}  // namespace vesk
