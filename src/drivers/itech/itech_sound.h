// What Incredible Technologies' 8-bit and 32-bit boards share: the 6809 sound board's output port
// and the VIA whose first timer paces the music, and battery RAM that starts as whatever the chips
// powered up with.
#pragma once

#include <span>

#include "base/noise.h"
#include "base/types.h"
#include "core/nvram.h"

namespace vesk::itech {

inline constexpr int SOUND_CPU = 1;

// Makes the sound board's state and the VIA's timer, once in a run.
void sound_board_start();
void sound_board_reset();

// What the sound board puts out: bit 5 counts coins and the ticket motor hangs on bit `motor`.
void output_port_w(u8 data, unsigned motor);
// The byte last put out; the 8-bit boards read its bit 0 back.
u8 output_port();

// The VIA's 16 registers, wherever a board puts them; its interrupt is the sound CPU's FIRQ.
u8 via_r(u32 offset);
void via_w(u32 offset, u8 data);

// Battery RAM published as `generic_nvram<T>`. Never saved, it holds noise from byte `First` on.
template <typename T, u32 First = 0>
void battery_ram_handler(OsdFile* file, bool write) {
    if (!generic_nvram<T>) return;
    const std::span<u8> bytes(reinterpret_cast<u8*>(generic_nvram<T>), generic_nvram_length);
    if (!write && !file) {
        if (First < bytes.size()) machine_noise.fill(bytes.subspan(First));
        return;
    }
    nvram_transfer(file, write, bytes, 0);
}

}  // namespace vesk::itech
