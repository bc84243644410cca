// The System 16A and 16B boards: a 68000 with the family's tile, text and sprite video, and a Z80
// sound board with a YM2151 and, on 16A, an N7751 playing samples through a DAC or, on 16B, a
// uPD7759 fed from banked ROM. The games differ in where their devices lie, how their program
// lays out pages and scrolls in RAM, and a few custom parts; each names that in a Wiring and a
// reset of its own.
#pragma once

#include <span>

#include "audio/fm/ym2151.h"
#include "drivers/sega/system16_video.h"

namespace vesk::system16 {

inline constexpr int main_cpu = 0;
inline constexpr int sound_cpu = 1;
inline constexpr int n7751_cpu = 2;
inline constexpr int sub_cpu = 2;  // the road boards' second 68000

struct Board {
    u16 control = 0;  // the last value written to the control latch
    // The N7751 sample CPU.
    u32 rom_offset = 0;
    u32 sample_address = 0;
    u8 command_7751 = 0;
    u8 status_7751 = 0;
    // Custom parts of single games.
    u8 tile_bank_latch = 0;
    std::array<u8, 3> analog_counter{};
    bool analog_phase = false;
    std::array<u16, 4> four_player_words{};
    std::array<u16, 2> multiplier{};
    std::array<u16, 3> comparator{};
    u16 comparator_mask = 1;
    u16 comparator_result = 0;
    Timer* start_7751_timer = nullptr;
};

extern Board board;
extern MappedRam<u16> sys16_workram;
extern void (*sys16_vblank_hook)();

// --- The main CPU's doors ----------------------------------------------------------------------

// The control latch: bits 0, 2 and 3 drive the coin counter and two lamps, and one bit (5 on
// 16B, 4 on 16A and the road boards) lets the picture change. Only the low byte is wired.
void write_control_latch(u16& latch, u16 data, u16 mem_mask, int refresh_bit);
void sys16_control_w(u32 offset, u16 data, u16 mem_mask);
void sys16a_control_w(u32 offset, u16 data, u16 mem_mask);
u16 sys16_control_r(u32 offset, u16 mem_mask);
void sys16_soundcmd_w(u32 offset, u16 data, u16 mem_mask);
void sys16_7751_soundcmd_w(u32 offset, u16 data, u16 mem_mask);
void sys16_interrupt();
u16 sys16_sub_rom_r(u32 offset, u16 mem_mask);
u16 sys16_sub_reset_r(u32 offset, u16 mem_mask);

// A word of work RAM that the program polls while it waits for the next frame: once the CPU is
// seen polling it there, it sleeps until the interrupt.
template <u32 WordIndex, u32 Pc, u16 Value>
u16 idle_skip_r(u32, u16) {
    if ((activecpu_get_reg(REG_PREVIOUSPC) & 0xffffff) == Pc) {
        cpu_spinuntil_int();
        return Value;
    }
    return sys16_workram[WordIndex];
}

// The idle-skip row of a work RAM word, from its address.
template <u32 Address, u32 Pc, u16 Value, u32 WorkRamStart = 0xffc000>
constexpr MapRow<u16> idle_skip() {
    return {Address, Address + 1, idle_skip_r<(Address - WorkRamStart) / 2, Pc, Value>, {}};
}

// --- What the variants share -------------------------------------------------------------------

// Where a game's devices lie in the main CPU's map: the standard layout, which most move little.
struct Wiring {
    u32 rom_end = 0x3ffff;
    u32 tileram = 0x400000;
    u32 textram = 0x410000;
    u32 textram_end = 0x410fff;
    u32 spriteram = 0x440000;
    u32 spriteram_end = 0x440fff;
    u32 paletteram = 0x840000;
    u32 io = 0xc40000;         // the control latch; the inputs lie 0x1000 and 0x2000 above
    bool order_16a = false;    // the coinage switches first, and the 16A latches
    bool player_ports = true;  // player 1 at io + 0x1002 and player 2 at io + 0x1006
    u32 workram = 0xffc000;    // 0 for none
};

u16 player1_r(u32, u16);

template <Wiring W>
constexpr auto standard_map() {
    constexpr u32 in = W.io + 0x1000;
    constexpr u32 dips = W.io + 0x2000;
    constexpr auto in_dip_first = W.order_16a ? in_port_word_r<3> : in_port_word_r<4>;
    constexpr auto in_dip_second = W.order_16a ? in_port_word_r<4> : in_port_word_r<3>;
    // clang-format off
    const MapRow<u16> rows[] = {
        {0x000000, W.rom_end, HANDLER_ROM, HANDLER_ROM},
        {W.tileram, W.tileram + 0xffff, sys16_tileram_r, {sys16_tileram_w, &sys16_tileram}},
        {W.textram, W.textram_end, sys16_textram_r, {sys16_textram_w, &sys16_textram}},
        {W.spriteram, W.spriteram_end, HANDLER_RAM, {HANDLER_RAM, &sys16_spriteram}},
        {W.paletteram, W.paletteram + 0xfff, HANDLER_RAM, {sys16_paletteram_w, &paletteram}},
        {in, in + 1, in_port_word_r<2>, {}},
        {in + 2, in + 3, W.player_ports ? in_port_word_r<0> : ReadFunction<u16>{}, {}},
        {in + 6, in + 7, W.player_ports ? in_port_word_r<1> : ReadFunction<u16>{}, {}},
        {dips, dips + 1, in_dip_first, {}},
        {dips + 2, dips + 3, in_dip_second, {}},
        {W.io, W.io + 1, {}, W.order_16a ? sys16_7751_soundcmd_w : sys16_control_w},
        {W.io + 2, W.io + 3, {}, W.order_16a ? sys16a_control_w : WriteFunction<u16>{}},
        {W.workram ? W.workram : 0xffffff, W.workram ? 0xffffff : 0xffffff,
         W.workram ? ReadHandler<u16>{HANDLER_RAM} : ReadHandler<u16>{},
         W.workram ? WriteHandler<u16>{HANDLER_RAM, &sys16_workram} : WriteHandler<u16>{}},
    };
    // clang-format on
    std::array<MapRow<u16>, std::size(rows)> table{};
    for (size_t i = 0; i < table.size(); ++i) table[i] = rows[i];
    return table;
}

// The sound board's YM2151, which the road boards share, and its Z80's ports.
inline constexpr YM2151Interface sys16_ym2151{
    .num = 1, .baseclock = 4'096'000, .mixing_level = {stereo_levels(40, 40)}};

// clang-format off
inline constexpr MapRow<u8> sys16_sound_io[] = {
    {0x00, 0x00, {},                YM2151_select_0_w},
    {0x01, 0x01, YM2151_status_0_r, YM2151_data_0_w},
    {0xc0, 0xc0, sound_latch_r,     {}},
};
// clang-format on

// The sound boards.
enum class Sound { ym2151_only, n7751, upd7759, ym2413 };

void construct_base(MachineDescription& md, AddressMap main_map, Sound sound);

template <const auto& MainMap, Sound S, void (*Reset)()>
void construct(MachineDescription& md) {
    construct_base(md, MainMap, S);
    md.machine_reset_fn = Reset;
}

// Writes program bytes over the main CPU's ROM: where the board's protection would have answered.
struct Patch {
    u32 address;
    u8 value;
};
void apply_patches(std::span<const Patch> patches);

// The game's init: what every game starts with.
void sys16_common_init();

// Inverts the first bytes of the tile ROM, as the bootleg boards store them.
void invert_tiles(u32 length);

}  // namespace vesk::system16
