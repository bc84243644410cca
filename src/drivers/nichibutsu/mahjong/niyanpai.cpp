// Niyanpai: a 68000 with three blitter layers, and Nichibutsu's TMPZ84C011 sound board.
#include "drivers/nichibutsu/mahjong/inputs.h"
#include "drivers/nichibutsu/mahjong/layered_video.h"
#include "drivers/nichibutsu/mahjong/tmpz84c011.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

// Each layer has 128 words of red, of green and of blue, with two colours to a word.
void niyanpai_palette_w(u32 offset, u16 data, u16 mem_mask) {
    // The merge has to come first, because set_color reads the colour back from paletteram16 and a
    // byte write changes just half of the word.
    combine_data(paletteram16[offset], data, mem_mask);
    // A layer takes 3 * 0x80 words. Offset 0x205 is in layer 1 with pair 5, in its green part, and
    // belongs to colours 266 and 267.
    const u32 layer = offset / 0x180, pair = offset % 0x80;
    const u16* const red = &paletteram16[layer * 0x180 + pair];
    // Whichever gun was written, the colour is rebuilt from all three, which lie 0x80 words apart.
    // `gun` picks the byte of the word, the high one for the even colour and the low one for the
    // odd.
    const auto set_color = [&](u32 second, u8 (*gun)(u32)) {
        palette_set_color(layer * 256 + 2 * pair + second, gun(red[0]), gun(red[0x80]),
                          gun(red[0x100]));
    };
    // A byte write updates one colour of the pair, a word write both.
    if (accessing_high_byte(mem_mask)) set_color(0, high_byte);
    if (accessing_low_byte(mem_mask)) set_color(1, low_byte);
}

template <int Layer>
u16 layer_r(u32 offset, u16) {
    // The layer's value is in the low byte. The high byte reads as 0xff at the first word and as 0
    // at the second.
    return make_word(offset == 0 ? 0xff : 0, layer_read(Layer, offset));
}

template <int Layer>
void layer_w(u32 offset, u16 data, u16) {
    // Registers lie one to a word, so the 0x20 bytes in the map give offsets 0 to 15.
    layer_write(Layer, offset, data);
}

template <int Layer>
void clut_w(u32 offset, u16 data, u16) {
    // The map gives this 0x20 bytes as well, which makes 16 entries, one for every value of a
    // nibble.
    layer_clut_write(Layer, offset, data);
}

template <int Layer>
void clut_bank_w(u32, u16 data, u16) {
    layer_select_clut(Layer, data);
}

// --- The board ----------------------------------------------------------------------------------

u16 switches_r(u32, u16) { return make_word(reversed_port_r<0>(0), reversed_port_r<1>(0)); }
// Player 1 is port 3 and goes in the high byte, player 2 is port 4 and goes in the low one.
u16 joysticks_r(u32, u16) { return make_word(input_port_read(3), input_port_read(4)); }
constexpr auto& coins_r = msb_r<in_port_2_r, 0xff>;

// clang-format off
constexpr MapRow<u16> niyanpai_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM, HANDLER_ROM},
    {0x040000, 0x040fff, HANDLER_RAM, {HANDLER_RAM, &generic_nvram16_base, &generic_nvram_length}},
    {0x0a0000, 0x0a08ff, HANDLER_RAM, {niyanpai_palette_w, &paletteram16}},
    {0x0a0900, 0x0a11ff, HANDLER_RAM, HANDLER_RAM},
    {0x0bf800, 0x0bffff, HANDLER_RAM, HANDLER_RAM},
    {0x200000, 0x200001, {},          msb_w<sound_latch_w>},
    {0x200200, 0x200201, {},          HANDLER_NOP},
    {0x240000, 0x240009, {},          HANDLER_NOP},
    {0x240200, 0x2403ff, {},          HANDLER_NOP},
    {0x240400, 0x240403, layer_r<0>,  {}},
    {0x240400, 0x24041f, {},          layer_w<0>},
    {0x240420, 0x24043f, {},          clut_w<0>},
    {0x240600, 0x240603, layer_r<1>,  {}},
    {0x240600, 0x24061f, {},          layer_w<1>},
    {0x240620, 0x24063f, {},          clut_w<1>},
    {0x240800, 0x240803, layer_r<2>,  {}},
    {0x240800, 0x24081f, {},          layer_w<2>},
    {0x240820, 0x24083f, {},          clut_w<2>},
    {0x240a00, 0x240a01, {},          clut_bank_w<0>},
    {0x240c00, 0x240c01, {},          clut_bank_w<1>},
    {0x240e00, 0x240e01, {},          clut_bank_w<2>},
    {0x280000, 0x280001, switches_r,  {}},
    {0x280200, 0x280201, joysticks_r, {}},
    {0x280400, 0x280401, coins_r,     {}},

    // The CPU's on-chip registers, which only hold what is written.
    {0xfffc00, 0xfffc0f, HANDLER_RAM, HANDLER_RAM},
    {0xfffc80, 0xfffc9f, HANDLER_RAM, HANDLER_RAM},
    {0xfffd00, 0xfffd0f, HANDLER_RAM, HANDLER_RAM},
    {0xfffd80, 0xfffdaf, HANDLER_RAM, HANDLER_RAM},
    {0xfffe00, 0xfffe4f, HANDLER_RAM, HANDLER_RAM},
};
// clang-format on

// The on-chip interrupt controller would give the vector at 100h; the autovector stands in for it.
void niyanpai_start() {
    u8* const rom = region_base(REGION_TYPE_CPU1);
    // 0x64 is the autovector of level 1, vector 25 at four bytes each, and it matches
    // gen_irq1_hold in construct_niyanpai. The loaded ROM image itself is changed, so this has to
    // happen before the first interrupt is taken.
    std::copy_n(rom + 0x100, 4, rom + 0x64);

    sound_board_start<0>();
    // The timer runs from the clock of CPU 1, which is the sound CPU because construct_niyanpai
    // adds the main one first. The output of channel 0 drives the trigger of channel 3, so the two
    // count as a chain.
    z80ctc_config({.clock = {Machine->mdesc->cpus[1].clock},
                   .intr = {ctc_interrupt<1>},
                   .zc0 = {z80ctc_trg_w<0, 3>}});
}

void construct_niyanpai(MachineDescription& md) {
    // The main CPU has to be added before the sound board, since niyanpai_start and the ROM
    // regions count on this order.
    mdesc_add_cpu(md, "main", CPU_M68000, 6'144'000)
        ->memory(niyanpai_map)
        .vblank_irq(gen_irq1_hold);
    mdesc_add_sound_board<0>(md);
    md.machine_start_fn = niyanpai_start;
    md.nvram_fn = generic_nvram16_handler_00;
    // The 768 colours are 256 for each of the three layers, the same split that niyanpai_palette_w
    // uses to number them.
    mdesc_set_layered_video(md, Layers::three, 768);
}

// --- The game -----------------------------------------------------------------------------------

// clang-format off
constexpr auto player_port(int player) {
    // The masks together cover all eight bits: two buttons in 0x03, the stick in 0x3c and the
    // unused pair in 0xc0.
    return port(buttons(player, {0x02, 0x01}), active_low(0xc0, IPT_UNUSED),
                joystick_8way(player, {.up = 0x20, .down = 0x10, .left = 0x08, .right = 0x04}));
}

// The order is the port number that the read handlers use: two banks of switches, the coin and
// start inputs, then the two players. A port added in the middle would shift the ones after it.
constexpr auto niyanpai_ports = join(
    port(dip(0x03, "Difficulty", {{3, "1", is_default}, {2, "2"}, {1, "3"}, {0, "4"}}),
         dip(0x0c, "Coinage", {{0x00, "2 Coins/1 Credit"}, {0x0c, "1 Coin/1 Credit", is_default},
                               {0x08, "1 Coin/2 Credits"}, {0x04, "1 Coin/3 Credits"}}),
         on_when_low(0x10, "Demo Sounds", is_default), on_when_low(0x20, "Game Sounds", is_default),
         on_when_low(0x40, "Flip Screen"), cabinet(0x80, 0x00)),
    port(on_when_low(0x01, "Nudity", is_default), active_low(0x7e, IPT_UNUSED),
         on_when_low(0x80, "Graphic ROM Test")),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_START3),
         active_low(0x08, IPT_START2), active_low(0x10, IPT_SERVICE2), active_low(0x20, IPT_START1),
         active_low(0x40, IPT_UNUSED), service_mode(0x80)),
    player_port(1), player_port(2));

// The two program ROMs hold alternate bytes and together fill the 0x40000 bytes that the map gives
// to ROM. Eight graphics ROMs of 0x80000 fill 0x400000.
constexpr auto niyanpai_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x40000), rom_interleaved(0, 0x20000, {"npai_01.bin", "npai_02.bin"}),
    rom_image(REGION_TYPE_CPU2, "npai_03.bin", 0x20000),
    rom_region(REGION_TYPE_GFX1, 0x400000),
    rom_series(0, 0x80000, {
        "npai_04.bin", "npai_05.bin", "npai_06.bin", "npai_07.bin", "npai_08.bin", "npai_09.bin",
        "npai_10.bin", "npai_11.bin"}));

constexpr GameRecord games[] = {
    {"niyanpai", "", "1996", "Niyanpai (Japan)", "Nichibutsu",
     construct_niyanpai, niyanpai_ports, niyanpai_roms},
};
// clang-format on

}  // namespace

// A const object at namespace scope is private to its source file by default, so `extern` is
// needed for the game list to be reachable from elsewhere.
extern const GameTable niyanpai_games{games};

}  // namespace vesk
