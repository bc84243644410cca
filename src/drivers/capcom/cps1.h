// What the CPS-2 boards keep of the CPS-1's: the screen and video lines of a machine, and the
// QSound sound CPU with the shared RAM through which the 68000 talks to it.
#pragma once

#include "core/machine_description.h"
#include "devices/eeprom.h"
#include "drivers/common/inputs.h"

namespace vesk {

// What every CPS board has: the screen, the colours, the video callbacks (whose start names the
// generation) and the board's own state with the sound CPU's bank.
void construct_cps_board(MachineDescription& md, bool (*video_start)());

// A Z80 that drives a QSound chip, taking its work from the main CPU through two 4 KB RAMs.
void add_qsound_sound(MachineDescription& md, int z80_clock);

// The main CPU's view of the QSound RAM A: a byte in the low half of each word.
u16 cps_qsound_ram_a_r(u32 offset, u16 mem_mask);
void cps_qsound_ram_a_w(u32 offset, u16 data, u16 mem_mask);

// A player's stick and three buttons in one byte of an active-low word, right, left, down, up from
// bit 0.
constexpr auto cps_player_controls(int player, int shift) {
    const auto at = [shift](u16 mask) { return u16(mask << shift); };
    return join(
        joystick_8way(player,
                      {.up = at(0x08), .down = at(0x04), .left = at(0x02), .right = at(0x01)}),
        buttons(player, {at(0x10), at(0x20), at(0x40)}), active_low(at(0x80), IPT_UNUSED));
}

// The kick buttons of a six-button panel, which the boards read apart from the stick's byte:
// buttons 4 and on of one player.
template <size_t N>
constexpr InputRows<N> cps_kick_buttons(int player, const u16 (&masks)[N]) {
    InputRows<N> rows;
    u32 type = IPT_BUTTON4 | ipf_player(player);
    for (const u16 mask : masks) rows.append(active_low(mask, type++));
    return rows;
}

// The 64 x 16-bit EEPROM of pang3 and the CPS-2 boards.
inline constexpr EepromInterface cps_eeprom_64x16{6, 16, "0110", "0101", "0111"};

}  // namespace vesk
