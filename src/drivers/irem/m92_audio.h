// The sound system of the M92 and M107 boards: a V30 with a YM2151 and a GA20, which takes the
// main CPU's commands through a latch and a two-source interrupt (vector 24 the YM2151, 25 a
// command, the YM2151 first), and answers through a status word. The sound CPU is CPU 1.
#pragma once

#include "audio/fm/ym2151.h"
#include "audio/pcm/ga20.h"
#include "core/memory_map.h"
#include "drivers/common/guest.h"

namespace vesk {

// Once in a run, at machine start; the status word then starts as the game's init sets it.
void m92_audio_start();
void m92_set_sound_status(u16 status);

void m92_ym2151_irq_handler(int irq);

// Main CPU: offset 0 hands over a command. The status word, a byte at a time.
void m92_soundlatch_w(u32 offset, u8 data);
u8 m92_sound_status_r(u32 offset);

// Sound CPU.
u8 m92_soundlatch_r(u32 offset);
void m92_sound_irq_ack_w(u32 offset, u8 data);

// Stores a byte of the status word (offset 1 the high byte).
void m92_store_sound_status(u32 offset, u8 data);

// The sound CPU's work RAM, where some programs wait for their interrupts.
extern MappedRam<u8> m92_sound_ram;

extern const YM2151Interface m92_ym2151;
extern const GA20Interface m92_ga20;

// The sound CPU's map; the boards differ in what a status write does.
template <WriteFunction<u8> StatusWrite>
constexpr MapRow<u8> m92_sound_map[] = {
    {0x00000, 0x1ffff, HANDLER_ROM, HANDLER_ROM},
    {0x9ff00, 0x9ffff, {}, HANDLER_NOP},
    {0xa0000, 0xa3fff, HANDLER_RAM, {HANDLER_RAM, &m92_sound_ram}},
    {0xa8000, 0xa803f, {}, GA20_w},
    {0xa8040, 0xa8041, {}, YM2151_select_0_w},
    {0xa8042, 0xa8043, YM2151_status_0_r, YM2151_data_0_w},
    {0xa8044, 0xa8045, m92_soundlatch_r, m92_sound_irq_ack_w},
    {0xa8046, 0xa8047, {}, StatusWrite},
    {0xffff0, 0xfffff, HANDLER_ROM, HANDLER_ROM},
};

}  // namespace vesk
