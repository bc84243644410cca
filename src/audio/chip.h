// What the source file of a sound chip stands on. pcm/dac.* is the smallest whole example:
//
// - the header holds the interface record, the functions that take a chip's number, and the
//   numbered handlers as templates over that number (chip_port.h has them for chips reached
//   through ports);
// - the chip is a class that knows no board, owns its SoundStream and catches it up before every
//   change that can be heard;
// - a ChipSet holds the instances, also where a machine can carry only one, and the type's row of
//   the sound table starts and stops them;
// - what the chip needs to sound the same after a load is registered while it starts, through a
//   ChipState (audio/chip_state.h, light enough for the headers of its parts), which names it by
//   module, number and prefix, and hands a part of the chip `save.part(prefix)`. The names are part
//   of the file format. Where a loaded value can be one that the chip could not hold, its start
//   calls `register_state_hooks<chips>()` before adding the chips: each chip's `after_load` then
//   brings back into range whatever serves as an index, a divisor or a time (integers with
//   std::clamp or a mask, doubles with `loaded_within`) and works out afresh what follows from
//   the saved fields, and its `before_save`, where it has one, puts into them what only the
//   timers know (pcm/k053260.cpp; psg/pokey.cpp for the timers). The chip's row in the
//   register-noise test is marked `saves_state`.
#pragma once

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "audio/chip_state.h"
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
        hooked_ = false;
    }

    // True the first time in a machine: a type's hooks are registered once, however many of its
    // slots start.
    bool hook_once() { return !std::exchange(hooked_, true); }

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
    bool hooked_ = false;
};

// Has each chip of the set call its `after_load` once a state is loaded, and its `before_save`, if
// it has one, before a state is saved. Each slot of the type may call it; it registers once.
template <auto& Chips>
void register_state_hooks() {
    if (!Chips.hook_once()) return;
    ss_register_postload_func([] {
        for (auto& chip : Chips) chip.after_load();
    });
    if constexpr (requires { Chips.begin()->before_save(); }) {
        ss_register_presave_func([] {
            for (auto& chip : Chips) chip.before_save();
        });
    }
}

// A field of the record, or the entry of an array of one value a chip; a chip past the array's
// end, which only a faulty record names, reads its last entry.
template <typename Interface, typename Field>
int read_interface_field(const SoundSlot& slot, Field Interface::*field, int chip) {
    const auto& value = sound_interface<Interface>(slot).*field;
    if constexpr (std::is_arithmetic_v<Field>) {
        return int(value);
    } else {
        return int(value[std::clamp<std::size_t>(chip, 0, std::size(value) - 1)]);
    }
}

// A row's `chip_count` (a field of the record, or the first entry of an array) or `chip_clock`
// (a field that all chips share, or an array of one entry each).
template <auto Field>
int interface_field(const SoundSlot& slot) {
    return read_interface_field(slot, Field, 0);
}
template <auto Field>
int interface_field(const SoundSlot& slot, int chip) {
    return read_interface_field(slot, Field, chip);
}

}  // namespace vesk
