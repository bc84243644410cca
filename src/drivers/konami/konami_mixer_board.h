// What Konami's boards of the early 1990s that order their layers with the K053251 share: the
// EEPROM's lines and its set-up reads wherever the board puts them, the sound command that the
// board answers itself while the sound is off, the Z80's program banks, and the sound board of
// Xexex and Moo Mesa.
//
//     eeprom_lines(bit(data, 2), bit(data, 4), bit(data, 3));
//     {0x10804c, 0x10804d, {}, answered_command_w<2>},
//     {0xf800, 0xf800, {}, z80_program_bank_w<4>},
#pragma once

#include <array>

#include "audio/fm/ym2151.h"
#include "audio/pcm/k054539.h"
#include "audio/sound_latch.h"
#include "base/types.h"
#include "core/byte_lanes.h"
#include "core/input_port.h"
#include "core/machine.h"
#include "core/memory.h"
#include "core/regions.h"
#include "devices/eeprom.h"
#include "drivers/konami/k054157.h"
#include "drivers/konami/tmnt_board.h"

namespace vesk {

// The EEPROM's data in, chip select and clock, wherever the board's latch has them.
inline void eeprom_lines(bool data, bool select, bool clock) {
    tmnt_eeprom_lines_w(u8(data | select << 1 | clock << 2));
}

// A read of the port with the service switch: its bits clear while a blank EEPROM is set up.
inline u32 eeprom_service_masked(u32 value, u32 service_mask) {
    return tmnt_eeprom_setup_read() ? value & ~service_mask : value;
}

// The K054157 tiles of these boards: the flips in the attribute's low bits, and its colour field
// over the layer's palette bank.
inline void k054157_banked_tile(K054157Tile& tile, const std::array<int, 4>& layer_colorbase) {
    tile.flags = tile.color & 3;
    tile.color = u32(layer_colorbase[size_t(tile.layer) % 4]) | ((tile.color >> 4) & 0x0f);
}

// The command to latch 1. With the sound off nothing answers the two commands for which the game
// waits, so the board answers 0x7f in `AnswerLatch` itself.
template <int AnswerLatch>
void answered_command_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    const u8 command = u8(data);
    sound_latch_write(1, command);
    if (Machine->audio_sample_rate == 0 && (command == 0xfc || command == 0xfe)) {
        sound_latch_write(AnswerLatch, 0x7f);
    }
}

// Eight banks of 16 KB, the Z80's program again from 0x10000.
template <int Bank>
void z80_program_bank_w(u32, u8 data) {
    bank_select(Bank, REGION_TYPE_CPU2, 0x10000 + (data & 7) * 0x4000u);
}

// --- The board of Xexex and Moo Mesa -----------------------------------------------------------

// The EEPROM's data in bit 0 of the second port, whose bit 3 is the service switch.
inline u16 eeprom_and_port1_r(u32, u16) {
    return u16(eeprom_service_masked(eeprom_read_bit() | (input_port_read(1) & 0xff), 0x08));
}

// The Z80 takes two commands and answers in latch 3.
// clang-format off
inline constexpr MapRow<u8> k054539_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK2,     HANDLER_ROM},
    {0xc000, 0xdfff, HANDLER_RAM,       HANDLER_RAM},
    {0xe000, 0xe22f, K054539_0_r,       K054539_0_w},
    {0xec00, 0xec00, {},                YM2151_select_0_w},
    {0xec01, 0xec01, YM2151_status_0_r, YM2151_data_0_w},
    {0xf000, 0xf000, {},                sound_latch3_w},
    {0xf002, 0xf002, sound_latch_r,     {}},
    {0xf003, 0xf003, sound_latch2_r,    {}},
    {0xf800, 0xf800, {},                z80_program_bank_w<2>},
};
// clang-format on

}  // namespace vesk
