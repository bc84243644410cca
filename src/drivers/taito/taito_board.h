// What Taito's 68000 boards with a TC0140SYT have in common: the sound Z80's maps and bank, the
// second interrupt that follows VBLANK, the controls the I/O chips read, and the graphics layouts
// of the tile and sprite ROMs.
#pragma once

#include "audio/fm/ym2151.h"
#include "audio/fm/ym2610.h"
#include "audio/pcm/adpcm.h"
#include "devices/eeprom.h"
#include "drivers/driver.h"
#include "drivers/taito/tc0100scn.h"
#include "drivers/taito/tc0140syt.h"

namespace vesk {

// --- The board ----------------------------------------------------------------------------------

// The machine start of every such board: the TC0140SYT, the I/O chips and the timer of the second
// interrupt. Boards with more of their own call it first.
void taito_board_start();

// IRQ `first` at VBLANK, and IRQ `second` (on most boards the next line) so many cycles of the
// 68000 later.
void taito_two_interrupts(int first, int second, double cycles);
template <int First, int Cycles = 500, int Second = First + 1>
void taito_vblank_interrupts() {
    taito_two_interrupts(First, Second, Cycles);
}
inline constexpr auto& taito_irq5_then_irq6 = taito_vblank_interrupts<5>;
inline constexpr auto& taito_irq4_then_irq5 = taito_vblank_interrupts<4>;

// The control word by which the main CPU holds a second 68000 in reset while bit 0 is clear. A
// write of the high byte alone gives that byte. Drives the reset line and returns the new word.
u16 taito_cpu_control_w(int cpu, u16 data, u16 mem_mask);
// The form of Darius and Top Speed: a value whose high byte alone is set counts as that byte,
// whichever byte lanes were written.
u16 taito_cpu_control_value_w(int cpu, u16 data);
// The reset line that a control word gives: after a state is loaded, and at reset.
void taito_cpu_control_apply(int cpu, u16 control);

// --- The sound Z80 ------------------------------------------------------------------------------

// The sound CPU's ROM banks of 16 KB from 0x10000 of its region. A bank number that the region
// has no bank for wraps round those it has.
void taito_sound_bank_select(int bank, u32 number);

// Bank = (data - 1) & Mask: the program counts its banks from 1.
template <int Bank, u32 Mask>
void taito_sound_bank_w(u32, u8 data) {
    taito_sound_bank_select(Bank, u32(data - 1) & Mask);
}

// A sound chip's interrupt, on the sound CPU's IRQ 0.
void taito_sound_irq(int state);

// Rastan's sample player: the data is the start of a sample in 256-byte steps, and the sample runs
// to the next word of 0x08080808, or the region's end.
void rastan_adpcm_start_w(u32 offset, u8 data);

// The YM2610 of most boards, its samples in the first two sound regions.
template <IrqHandler Irq = taito_sound_irq>
inline constexpr YM2610Interface taito_ym2610{
    .num = 1,
    .baseclock = 8'000'000,
    .mixing_level = {25},
    .irq_handler = {Irq},
    .delta_t_region = {REGION_TYPE_SOUND2},
    .adpcm_a_region = {REGION_TYPE_SOUND1},
    .fm_mixing_level = {stereo_levels(100, 100)},
};

// The YM2610 boards' sound CPU, with its bank at `Bank` and the bank switch at 0xf200.
// clang-format off
template <HandlerValue Bank, WriteFunction<u8> BankSwitch>
inline constexpr MapRow<u8> taito_ym2610_sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,            HANDLER_ROM},
    {0x4000, 0x7fff, Bank,                   HANDLER_ROM},
    {0xc000, 0xdfff, HANDLER_RAM,            HANDLER_RAM},
    {0xe000, 0xe000, YM2610_status_a_0_r,    YM2610_select_a_0_w},
    {0xe001, 0xe001, YM2610_data_0_r,        YM2610_data_a_0_w},
    {0xe002, 0xe002, YM2610_status_b_0_r,    YM2610_select_b_0_w},
    {0xe003, 0xe003, {},                     YM2610_data_b_0_w},
    {0xe200, 0xe200, HANDLER_NOP,            tc0140syt_slave_port_w},
    {0xe201, 0xe201, tc0140syt_slave_comm_r, tc0140syt_slave_comm_w},
    {0xe400, 0xe403, {},                     HANDLER_NOP},
    {0xe600, 0xe600, {},                     HANDLER_NOP},
    {0xea00, 0xea00, HANDLER_NOP,            {}},
    {0xee00, 0xee00, {},                     HANDLER_NOP},
    {0xf000, 0xf000, {},                     HANDLER_NOP},
    {0xf200, 0xf200, {},                     BankSwitch},
};

// The YM2151 boards' sound CPU; the YM2151's port output selects the bank.
inline constexpr MapRow<u8> taito_ym2151_sound_rows[] = {
    {0x0000, 0x3fff, HANDLER_ROM,            HANDLER_ROM},
    {0x4000, 0x7fff, HANDLER_BANK1,          HANDLER_ROM},
    {0x8000, 0x8fff, HANDLER_RAM,            HANDLER_RAM},
    {0x9000, 0x9000, {},                     YM2151_select_0_w},
    {0x9001, 0x9001, YM2151_status_0_r,      YM2151_data_0_w},
    {0x9002, 0x9100, HANDLER_RAM,            {}},
    {0xa000, 0xa000, {},                     tc0140syt_slave_port_w},
    {0xa001, 0xa001, tc0140syt_slave_comm_r, tc0140syt_slave_comm_w},
};

// With Rastan's sample player at 0xb000.
inline constexpr MapRow<u8> rastan_adpcm_rows[] = {
    {0xb000, 0xb000, {},                     rastan_adpcm_start_w},
    {0xc000, 0xc000, {},                     HANDLER_NOP},
    {0xd000, 0xd000, {},                     HANDLER_NOP},
};
inline constexpr auto taito_ym2151_sound_map = join_maps(taito_ym2151_sound_rows, rastan_adpcm_rows);
// clang-format on

// --- The main CPU's rows -----------------------------------------------------------------------

// The TC0140SYT on the low or the high byte lane: the mode at the first word (read as 0), the data
// at the second.
template <u32 At>
inline constexpr MapRow<u16> tc0140syt_lsb_at[] = {
    {At, At + 1, HANDLER_NOP, tc0140syt_port16_lsb_w},
    {At + 2, At + 3, tc0140syt_comm16_lsb_r, tc0140syt_comm16_lsb_w},
};
template <u32 At>
inline constexpr MapRow<u16> tc0140syt_msb_at[] = {
    {At, At + 1, HANDLER_NOP, tc0140syt_port16_msb_w},
    {At + 2, At + 3, tc0140syt_comm16_msb_r, tc0140syt_comm16_msb_w},
};

// --- The EEPROM on the I/O chip ------------------------------------------------------------------

// The 93C46 of the light-gun boards, answering its own command bits.
inline constexpr EepromInterface taito_gun_eeprom{6,      16,           "0110",      "0101",
                                                  "0111", "0100000000", "0100111111"};

// A TC0220IOC on words whose register 3 is the EEPROM's: its data out in bit 7 of a read, and
// written the data in (bit 6), the clock (bit 5) and the chip select (bit 4).
u16 taito_ioc_eeprom_r(u32 offset, u16 mem_mask);
void taito_ioc_eeprom_w(u32 offset, u16 data, u16 mem_mask);

// --- Light guns ---------------------------------------------------------------------------------

// Where the game's program keeps one axis of a gun in its RAM: the raw reading, the reading at the
// screen's centre, the farthest reading counted, and the slopes (whole and fraction) beyond the
// centre and before it.
struct GunAxis {
    u32 raw, centre, limit, forward, forward_fraction, backward, backward_fraction;
};

// The axis's place on the screen, from `middle` (the screen's centre) up to `most`.
int taito_gun_position(const MappedRam<u16>& ram, const GunAxis& axis, int middle, int most);

// --- Controls -----------------------------------------------------------------------------------

// A joystick and three buttons, active low.
constexpr auto taito_player(int player) {
    return join(joystick_8way(player, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(player, {0x10, 0x20, 0x40}), active_low(0x80, IPT_UNKNOWN));
}

// Coins, starts, service and tilt, active low.
constexpr auto taito_system =
    port(active_low(0x01, IPT_SERVICE1), active_low(0x02, IPT_TILT), active_low(0x04, IPT_COIN1),
         active_low(0x08, IPT_COIN2), active_low(0x10, IPT_START1), active_low(0x20, IPT_START2),
         active_low(0x40, IPT_UNKNOWN), active_low(0x80, IPT_UNKNOWN));

// What an I/O chip reads: two banks of switches whose settings are not known, the two players and
// the system port.
constexpr auto taito_io_ports = join(port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
                                     port(taito_player(1)), port(taito_player(2)), taito_system);

// --- Graphics -----------------------------------------------------------------------------------

// 8x8 tiles of four bits a pixel, two pixels a byte, the byte's pixels the other way round.
inline constexpr GraphicsLayout taito_tile_layout{.width = 8,
                                                  .height = 8,
                                                  .total = WHOLE_REGION,
                                                  .planes = 4,
                                                  .plane_offset = {0, 1, 2, 3},
                                                  .x_offset = {8, 12, 0, 4, 24, 28, 16, 20},
                                                  .y_offset = steps(0, 8, 32),
                                                  .element_increment = 256};

// 16x16 sprites in the same order of pixels.
inline constexpr GraphicsLayout taito_sprite_layout{
    .width = 16,
    .height = 16,
    .total = WHOLE_REGION,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = {8, 12, 0, 4, 24, 28, 16, 20, 40, 44, 32, 36, 56, 60, 48, 52},
    .y_offset = steps(0, 16, 64),
    .element_increment = 1024};

// --- ROMs ---------------------------------------------------------------------------------------

// A 68000's program in pairs of even and odd ROMs of `pair` bytes.
constexpr auto taito_program(u32 length, u32 pair) {
    RomRows<32> rows;
    rows.append(rom_region(REGION_TYPE_CPU1, length));
    for (u32 at = 0; at < length; at += pair) {
        for (const RomModule& row : rom_interleaved(at, pair / 2, {"", ""})) rows.append(row);
    }
    return rows;
}

// The sound Z80's program: its first 16 KB, then the banks from 0x10000.
constexpr auto taito_sound_program(u32 banks) {
    return join(rom_region(REGION_TYPE_CPU2, 0x10000 + banks * 0x4000), rom_load("", 0, 0x4000),
                rom_continue(0x10000, banks * 0x4000));
}

}  // namespace vesk
