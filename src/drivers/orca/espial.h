// What Orca's Espial and Zodiack boards share: the main CPU's interrupts, and the sound board, a
// Z80 with an AY-3-8910 that answers through the latch that brings its commands.
#pragma once

#include <array>

#include "core/memory_map.h"

namespace vesk {

// Twice a frame: the NMI on the frame's last call, the maskable interrupt on the other.
void espial_interrupt();

// Writing 0 enables the main CPU's interrupts.
void espial_interrupt_enable_w(u32 offset, u8 data);

// The command goes to the latch, and the sound CPU takes its interrupt.
void espial_sound_command_w(u32 offset, u8 data);

extern const std::array<MapRow<u8>, 4> espial_sound_map;
extern const std::array<MapRow<u8>, 2> espial_sound_io;

}  // namespace vesk
