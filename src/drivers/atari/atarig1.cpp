// Atari Games' G1 board (Hydra, Pit Fighter): a 68000 with a JSA II sound board; a 64 x 64
// playfield of 5-bit tiles, whose fifth bit-plane is merged into a set of four; scaled run-length
// motion objects; and a text layer whose rows also carry, in their last 16 words, the playfield's
// scrolls and tile bank for each line. Hydra reads a stick and a pedal through a multiplexed
// converter, Pit Fighter three players' sticks. A window of the program ROM is banked by a device
// that is not described (Hydra's prototype has none); it shows the ROM as loaded.
#include "drivers/atari/atari_an.h"
#include "drivers/atari/atari_jsa.h"
#include "drivers/atari/atari_pf.h"
#include "drivers/atari/atari_rle.h"
#include "drivers/atari/atarigen.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// The driver's working state. pitfight is chosen by the init function and decides how the
// converter port reads, which object descriptor is used and the scroll offset. Of these fields
// only the converter selection changes while the program runs.
struct {
    // Holds 0 to 3, as atarig1_a2d_select_w keeps just the low two bits of the word offset.
    u8 selected_input = 0;
    // Set for the run by the init function and the video start.
    bool pitfight = false;
    // Added to each line's x scroll in atarig1_scanline_update: 2 for Pit Fighter, 0 for Hydra.
    int xscroll_offset = 0;
} board;

// Registers the shared services' state and timers first, then the board's own. Only the converter
// selection is saved, because the other two fields are worked out afresh at the start of each run
// and a loaded state must not override them.
void atarig1_start() {
    atarisvc_start();
    start_state("atarig1", board, board.selected_input);
}

// The reset hands this to atarisvc_interrupt_reset, and the services call it after each change of
// an interrupt state. The sound response overrides the video interrupt: with both pending the
// level is 2, once the response has been read it falls to 1, and after the video acknowledge it is
// 0, which clears the line.
void atarig1_update_interrupts() {
    int level = 0;
    if (atarisvc_video_int_state()) level = 1;
    if (atarisvc_sound_int_state()) level = 2;
    atarisvc_main_irq_level(level);
}

// Bits 12 and 13 are declared in system_bits as unused and active low, so they idle as ones and
// each XOR turns its bit to 0. Bit 12 therefore reads 0 while a command still waits for the 6502,
// and bit 13 reads 0 at each call.
u16 atarig1_special_port0_r(u32, u16) {
    u16 value = u16(input_port_read(0));
    if (atarisvc_cpu_to_sound_ready()) value ^= 0x1000;
    return u16(value ^ 0x2000);
}

// The word written to names the converter's input.
void atarig1_a2d_select_w(u32 offset, u16, u16) { board.selected_input = u8(offset & 3); }

// Pit Fighter's second and third players' sticks take the converter's place.
u16 atarig1_a2d_data_r(u32, u16) {
    // The whole word is returned unshifted, since pitfight_ports puts player 2 in the low byte of
    // port 1 and player 3 in the high byte.
    if (board.pitfight) return u16(input_port_read(1));
    // Selections 0, 1 and 2 map to ports 1, 2 and 3: stick x, stick y and pedal. Without this
    // check selection 3 would read port 4, which holds the coin inputs.
    if (board.selected_input > 2) return 0;
    // The converter's eight bits sit in the upper half of the data bus, so a centred stick, 0x80,
    // reads as 0x8000.
    return u16(input_port_read(board.selected_input + 1) << 8);
}

// The value is only logged along with the current scanline. Nothing is stored, so the write has no
// effect on how the objects are drawn.
void atarig1_mo_control_w(u32, u16 data, u16) {
    error_log_printf("MOCONT = %d (scan = %d)\n", data, cpu_current_scanline());
}

// The 8 lines from s on take their scrolls and bank from the last 16 words of text row s / 8,
// two words a line. A word without bit 15 leaves the line as the one before it.
void atarig1_scanline_update(int scanline) {
    if (scanline == 0) error_log_printf("-------\n");
    // A text row is 64 words and its control words begin at column 48. Scanline 16 is in row 2, so
    // its words start at 2 * 64 + 48 = 176.
    const u32 base = u32(scanline) / 8 * 64 + 48;
    // The chain of callbacks can run on through the blanked lines, past the end of the text RAM.
    // That RAM has 32 rows, or 2048 words: scanline 248 gives 2032, whose 16 words just fit, while
    // scanline 256 would give 2096 and is turned away. The first test covers a run in which the
    // RAM is not mapped.
    if (!atarian_0_base.base || base >= atarian_0_base.count()) return;
    for (int i = 0; i < 8; ++i) {
        const int line = scanline + i;
        const u16 x_word = atarian_0_base[base + u32(i) * 2];
        const u16 y_word = atarian_0_base[base + u32(i) * 2 + 1];
        if (bit(x_word, 15)) {
            // The scroll is in bits 6 to 14. After the shift the marker bit 15 lands on bit 9,
            // where the 9-bit mask drops it. The mask also wraps the sum at 512 pixels, the width
            // of 64 tiles.
            ataripf_set_xscroll(0, ((x_word >> 6) + board.xscroll_offset) & 0x1ff, line);
        }
        if (bit(y_word, 15)) {
            ataripf_set_yscroll(0, ((y_word >> 6) - line) & 0x1ff, line);
            // The three bank bits move to bits 16 to 18, where the playfield's tile_mask of
            // 0x70fff expects them above the 12 bits of the tile word. Changing one of the two
            // places means changing the other.
            ataripf_set_bank(0, int(y_word & 7) << 16, line);
        }
    }
}

// --- Video --------------------------------------------------------------------------------------

constexpr AtariPlayfieldDesc atarig1_playfield{.gfx_index = 0,
                                               .cols = 64,
                                               .rows = 64,
                                               .xmult = 1,
                                               .ymult = 64,
                                               .palette_base = 0x300,
                                               .max_colors = 0x100,
                                               .tile_mask = 0x70fff,
                                               .color_mask = 0x7000,
                                               .hflip_mask = 0x8000};

// The fields are picked out of each object's words by word number and mask. Word 0 is shared: bit
// 15 is the horizontal flip and the other 15 bits are the code. Positions use the upper ten bits
// of their words. The objects' 0x100 colours start at 0x200, between those of the text layer and
// the playfield.
constexpr AtariRleDesc hydra_objects{.region = REGION_TYPE_GFX3,
                                     .entries = 256,
                                     .left_clip = 0,
                                     .right_clip = 255,
                                     .palette_base = 0x200,
                                     .max_colors = 0x100,
                                     .code = rle_word(0, 0x7fff),
                                     .color = rle_word(1, 0x00f0),
                                     .x = rle_word(2, 0xffc0),
                                     .y = rle_word(3, 0xffc0),
                                     .scale = rle_word(4, 0xffff),
                                     .hflip = rle_word(0, 0x8000),
                                     .order = rle_word(5, 0x00ff)};

// Built at compile time from Hydra's descriptor, so a change there reaches Pit Fighter too, apart
// from the three fields set here. The clip window keeps its width of 256 pixels but moves 40 to
// the right, and the drawing order comes from word 6 instead of word 5.
constexpr AtariRleDesc pitfight_objects = [] {
    AtariRleDesc desc = hydra_objects;
    desc.left_clip = 40;
    desc.right_clip = 295;
    desc.order = rle_word(6, 0x00ff);
    return desc;
}();

// A row has 64 columns, but the 336-pixel screen shows only 336 / 8 = 42 of them, so the control
// words in columns 48 to 63 are not seen as text. Bit 15 belongs to both the colour and the opaque
// mask, so the upper eight colours are the opaque ones.
constexpr AtariAlphaDesc atarig1_alpha{.gfx_index = 1,
                                       .cols = 64,
                                       .rows = 32,
                                       .palette_base = 0x100,
                                       .max_colors = 0x100,
                                       .tile_mask = 0x0fff,
                                       .color_mask = 0xf000,
                                       .opaque_mask = 0x8000};

// Needs board.pitfight to be set already, as it chooses both the object descriptor and the scroll
// offset.
bool atarig1_video_start() {
    // Merges decoded set 2 into set 0: the low four pen bits stay as set 0 has them and bit 4 is
    // taken from set 2. A pen of 0x05 in set 0 whose fifth-plane bit is on becomes 0x15.
    ataripf_blend_gfx(0, 2, 0x0f, 0x10);
    // The tests run from left to right and stop at the first failure, so a layer that cannot be
    // set up keeps the later ones from being tried and makes the video start fail.
    if (!ataripf_init(0, atarig1_playfield) ||
        !atarirle_init(0, board.pitfight ? pitfight_objects : hydra_objects) ||
        !atarian_init(0, atarig1_alpha)) {
        return false;
    }
    board.xscroll_offset = board.pitfight ? 2 : 0;
    return true;
}

// The order of the calls is the priority: the playfield goes down first, the objects over it and
// the text on top.
void atarig1_video_update(Bitmap* bitmap, const Rectangle* clip) {
    ataripf_render(0, bitmap, clip);
    atarirle_render(0, bitmap, clip);
    atarian_render(0, bitmap, clip);
}

// --- The machine --------------------------------------------------------------------------------

void atarig1_machine_reset() {
    // Locks the EEPROM again, so that the program must write to the enable address before its next
    // store.
    atarisvc_eeprom_reset();
    // This must be installed for an interrupt state to reach the 68000, because
    // atarisvc_update_interrupts does nothing without a callback.
    atarisvc_interrupt_reset(atarig1_update_interrupts);
    // The interval of 8 has to match the loop in atarig1_scanline_update, which sets up 8 lines a
    // call. A larger interval would leave lines without an update of their own.
    atarisvc_scanline_timer_reset(atarig1_scanline_update, 8);
    atarijsa_reset();
}

// The part of the set-up that both games share. It reads the sound CPU's program through the
// speed-up, so the ROM regions must be loaded before it runs.
void init_common(bool pitfight) {
    // With an empty table a run that finds no saved file keeps the image as nvram_transfer left
    // it.
    atarisvc_eeprom_default = {};
    board.pitfight = pitfight;
    atarijsa_init(1, 4, 0, 0x8000);
    // The two addresses are instructions in the idle loop of the 6502's program, in the part of
    // the ROM loaded from 0x4000 up. They belong to this sound program, and another one would need
    // its own pair.
    atarisvc_init_6502_speedup(1, 0x4159, 0x4171);
}

void init_hydra() { init_common(false); }
void init_pitfight() { init_common(true); }

// clang-format off
constexpr MapRow<u16> atarig1_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,             HANDLER_ROM},
    {0xf80000, 0xf80001, {},                      watchdog_kick16_w},
    {0xf88000, 0xf8ffff, {},                      atarisvc_eeprom_enable_w},
    {0xf90000, 0xf90001, {},                      atarisvc_sound_upper_w},
    {0xf98000, 0xf98001, {},                      atarisvc_sound_reset_w},
    {0xfa0000, 0xfa0001, {},                      atarig1_mo_control_w},
    {0xfb0000, 0xfb0001, {},                      atarisvc_video_int_ack_w},
    {0xfc0000, 0xfc0001, atarig1_special_port0_r, {}},
    {0xfc8000, 0xfc8001, atarig1_a2d_data_r,      {}},
    {0xfc8000, 0xfc8007, {},                      atarig1_a2d_select_w},
    {0xfd0000, 0xfd0001, atarisvc_sound_upper_r,  {}},
    {0xfd8000, 0xfdffff, atarisvc_eeprom_r,       {atarisvc_eeprom_w, &atarisvc_eeprom}},
    {0xfe8000, 0xfe89ff, HANDLER_RAM,             {atarisvc_666_paletteram_w, &paletteram16}},
    {0xff0000, 0xff0fff, HANDLER_RAM,             {atarirle_0_spriteram_w, &atarirle_0_spriteram}},
    {0xff1000, 0xff3fff, HANDLER_RAM,             HANDLER_RAM},
    {0xff4000, 0xff5fff, HANDLER_RAM,             {ataripf_0_simple_w, &ataripf_0_base}},
    {0xff6000, 0xff6fff, HANDLER_RAM,             {atarian_0_vram_w, &atarian_0_base}},
    {0xff7000, 0xffffff, HANDLER_RAM,             HANDLER_RAM},
};
// clang-format on

constexpr u32 two_fifths = REGION_FRACTION(2, 5);
// As a fraction of the region: in 0xa0000 bytes the fifth plane starts at 0x80000, and two fifths
// is 0x40000.
constexpr u32 four_fifths = REGION_FRACTION(4, 5);

// Four planes of the playfield; the fifth, from the region's last fifth, is merged in at start.
constexpr GraphicsLayout atarig1_tile_layout{
    .width = 8,
    .height = 8,
    .total = two_fifths,
    .planes = 5,
    .plane_offset = {0, 0, 1, 2, 3},
    .x_offset = {two_fifths + 0, two_fifths + 4, 0, 4, two_fifths + 8, two_fifths + 12, 8, 12},
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

// Five planes that all read the same bit, so a pixel decodes as pen 0 or 31 and the merge can pick
// out bit 4. A tile takes 8 bytes here and 16 in the main layout, so one fifth of the region,
// 0x20000 bytes, and two fifths, 0x40000, both give 16384 tiles and the numbers line up.
constexpr GraphicsLayout atarig1_fifth_plane_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 5),
    .planes = 5,
    .plane_offset = {four_fifths, four_fifths, four_fifths, four_fifths, four_fifths},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 8, 8),
    .element_increment = 64};

// Four bits a pixel, packed, with 32 bytes a tile: the 0x20000-byte region holds 4096 tiles,
// exactly what the 12-bit tile_mask can name.
constexpr GraphicsLayout atarig1_alpha_layout{.width = 8,
                                              .height = 8,
                                              .total = WHOLE_REGION,
                                              .planes = 4,
                                              .plane_offset = {0, 1, 2, 3},
                                              .x_offset = steps(0, 8, 4),
                                              .y_offset = steps(0, 8, 32),
                                              .element_increment = 256};

// The positions in this list are used as numbers elsewhere: the playfield takes set 0, the text
// set 1, and the merge at video start reads set 2. Five planes make 32 pens a colour, so 8 colours
// from 768 fill 0x300 to 0x3ff.
constexpr GraphicsDecodeEntry atarig1_graphics[] = {
    {REGION_TYPE_GFX1, 0, &atarig1_tile_layout, 768, 8},
    {REGION_TYPE_GFX2, 0, &atarig1_alpha_layout, 256, 16},
    {REGION_TYPE_GFX1, 0, &atarig1_fifth_plane_layout, 768, 8},
};

void atarig1_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 14'318'180)
        ->memory(atarig1_map)
        .vblank_irq(atarisvc_video_int_raise);
    md.machine_start_fn = atarig1_start;
    md.machine_reset_fn = atarig1_machine_reset;
    md.nvram_fn = atarisvc_nvram_handler;
    // The second number is the vertical blank in microseconds. The scanline chain waits that long
    // after the bottom of the screen before it calls for scanline 0.
    mdesc_set_timing(md, 60, 2500);
    // Each gun has five bits of its own and shares bit 15 of the colour word as its lowest, which
    // makes six.
    md.video_flags |= VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_screen(md, 336, 240, {0, 335, 0, 239});
    md.gfx_decode_list = atarig1_graphics;
    // As many colours as the palette RAM has words: 0xfe8000 to 0xfe89ff is 0xa00 bytes, or 1280
    // words.
    mdesc_set_palette(md, 1280);
    mdesc_set_video(md, atarig1_video_start, atarig1_video_update);
    jsa_ii_config(md);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto system_bits = join(active_low(0x0f00, IPT_UNUSED), active_low(0x3000, IPT_UNUSED),
                                  service_mode(0x4000), active_high(0x8000, IPT_VBLANK));

// The coin inputs are active high, unlike the buttons, so they idle as zeros.
constexpr auto jsa_coins = port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2),
                                active_high(0x04, IPT_COIN3), active_low(0xf8, IPT_UNUSED));

constexpr auto hydra_buttons = port(active_low(0x0001, IPT_BUTTON5 | ipf_player(1)),
                                    active_low(0x0002, IPT_BUTTON2 | ipf_player(1)),
                                    active_low(0x0004, IPT_BUTTON6 | ipf_player(1)),
                                    active_low(0x0008, IPT_BUTTON3 | ipf_player(1)),
                                    active_low(0x0010, IPT_BUTTON4 | ipf_player(1)),
                                    active_low(0x00e0, IPT_UNUSED), system_bits);

// clang-format off
constexpr auto hydra_ports = join(
    hydra_buttons,
    port(analog(0x00ff, IPT_AD_STICK_X | ipf_player(1),
                {.rest = 0x80, .min = 0x00, .max = 0xff, .sensitivity = 50})),
    port(analog(0x00ff, IPT_AD_STICK_Y | ipf_player(1),
                {.rest = 0x80, .min = 0x00, .max = 0xff, .sensitivity = 70})),
    port(analog(0x00ff, IPT_PEDAL | ipf_player(1),
                {.rest = 0x00, .min = 0x00, .max = 0xff, .sensitivity = 100, .key_delta = 16})),
    jsa_coins);
// clang-format on

// Down, up, right, left, three buttons; the third is also start.
constexpr auto pitfight_player(int player, int shift) {
    // The start input has its own type for each player, yet shares bit 0x40 with the third button,
    // so either control pulls the same bit low.
    const u32 start = player == 1 ? IPT_START1 : player == 2 ? IPT_START2 : IPT_START3;
    return join(joystick_8way(player, {.up = u16(0x02 << shift),
                                       .down = u16(0x01 << shift),
                                       .left = u16(0x08 << shift),
                                       .right = u16(0x04 << shift)}),
                active_low(u16(0x40 << shift), start),
                buttons(player, {u16(0x10 << shift), u16(0x20 << shift), u16(0x40 << shift)}),
                active_low(u16(0x80 << shift), IPT_UNUSED));
}

// The two unused ports are placeholders that keep jsa_coins at index 4, as in hydra_ports. Leaving
// them out would shift the coins to index 2.
constexpr auto pitfight_ports = join(
    port(pitfight_player(1, 0), system_bits), port(pitfight_player(2, 0), pitfight_player(3, 8)),
    port(active_low(0xffff, IPT_UNUSED)), port(active_low(0xffff, IPT_UNUSED)), jsa_coins);

// clang-format off
constexpr auto hydra_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x80000),
    rom_interleaved(0x00000, 0x10000, {"hydr3028.bin", "hydr3029.bin"}),
    rom_interleaved(0x20000, 0x10000, {"hydr3034.bin", "hydr3035.bin"}),
    rom_interleaved(0x40000, 0x10000, {"hydr1032.bin", "hydr1033.bin"}),
    rom_interleaved(0x60000, 0x10000, {"hydr1030.bin", "hydr1031.bin"}),
    rom_region(REGION_TYPE_CPU2, 0x14000),
    rom_load("hydraa0.bin", 0x10000, 0x4000),
    rom_continue(0x04000, 0xc000),
    rom_region_series(REGION_TYPE_GFX1, 0xa0000,
                      {"hydr1017.bin", "hydr1018.bin", "hydr1019.bin", "hydr1020.bin",
                       "hydr1021.bin", "hydr1022.bin", "hydr1023.bin", "hydr1024.bin",
                       "hydr1025.bin", "hydr1026.bin"},
                      REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "hydr1027.bin", 0x20000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_GFX3, 0x100000, REGIONFLAG_16BIT | REGIONFLAG_BIG_ENDIAN),
    rom_interleaved(0x00000, 0x10000, {"hydr1002.bin", "hydr1001.bin"}),
    rom_interleaved(0x20000, 0x10000, {"hydr1004.bin", "hydr1003.bin"}),
    rom_interleaved(0x40000, 0x10000, {"hydr1006.bin", "hydr1005.bin"}),
    rom_interleaved(0x60000, 0x10000, {"hydr1008.bin", "hydr1007.bin"}),
    rom_interleaved(0x80000, 0x10000, {"hydr1010.bin", "hydr1009.bin"}),
    rom_interleaved(0xa0000, 0x10000, {"hydr1012.bin", "hydr1011.bin"}),
    rom_interleaved(0xc0000, 0x10000, {"hydr1014.bin", "hydr1013.bin"}),
    rom_interleaved(0xe0000, 0x10000, {"hydr1016.bin", "hydr1015.bin"}),
    rom_region_series(REGION_TYPE_SOUND1, 0x30000,
                      {"hydr1037.bin", "hydr1038.bin", "hydr1039.bin"}));

// The 6502's file is split: its first 0x4000 bytes go to 0x10000, above the CPU's 64K address
// space, and the other 0xc000 to 0x4000. The playfield ROMs fill the first half of each part that
// the layouts address, at 0, 0x40000 and 0x80000, so 8192 of the 16384 tiles have data.
constexpr auto pitfight_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x80000),
    rom_interleaved(0x00000, 0x10000, {"4028", "4029"}),
    rom_interleaved(0x20000, 0x10000, {"3030", "3031"}),
    rom_region(REGION_TYPE_CPU2, 0x14000),
    rom_load("1060", 0x10000, 0x4000),
    rom_continue(0x04000, 0xc000),
    rom_region(REGION_TYPE_GFX1, 0xa0000, REGIONFLAG_DISPOSE),
    rom_load("1017", 0x00000, 0x10000),
    rom_load("1018", 0x10000, 0x10000),
    rom_load("1021", 0x40000, 0x10000),
    rom_load("1022", 0x50000, 0x10000),
    rom_load("1025", 0x80000, 0x10000),
    rom_image(REGION_TYPE_GFX2, "1027", 0x20000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_GFX3, 0x200000, REGIONFLAG_16BIT | REGIONFLAG_BIG_ENDIAN),
    rom_interleaved(0x000000, 0x20000, {"1002", "1001"}),
    rom_interleaved(0x040000, 0x20000, {"1004", "1003"}),
    rom_interleaved(0x080000, 0x20000, {"1006", "1005"}),
    rom_interleaved(0x0c0000, 0x20000, {"1008", "1007"}),
    rom_interleaved(0x100000, 0x20000, {"1010", "1009"}),
    rom_interleaved(0x140000, 0x20000, {"1012", "1011"}),
    rom_interleaved(0x180000, 0x20000, {"1014", "1013"}),
    rom_interleaved(0x1c0000, 0x20000, {"1016", "1015"}),
    rom_region_series(REGION_TYPE_SOUND1, 0x40000, {"1061", "1062", "1063", "1064"}));
// clang-format on

constexpr auto hydrap_roms = unnamed(hydra_roms);
constexpr auto pitfight_set_roms = unnamed(pitfight_roms);

constexpr u32 protected_flags = ORIENT_ROT0 | GAMEFLAG_PROTECTION;

constexpr GameRecord hydra{"hydra",         "",          "1990",     "Hydra",         "Atari Games",
                           atarig1_machine, hydra_ports, hydra_roms, protected_flags, init_hydra};

constexpr GameRecord pitfight{"pitfight",      "",
                              "1990",          "Pit Fighter (version 4)",
                              "Atari Games",   atarig1_machine,
                              pitfight_ports,  pitfight_roms,
                              protected_flags, init_pitfight};

// The prototype gives flags of its own so as to leave out GAMEFLAG_PROTECTION, in keeping with its
// unbanked ROM. The two Pit Fighter clones override only the ROM list.
constexpr GameRecord games[] = {
    hydra,
    clone_of(hydra, "hydrap", "Hydra (prototype)", {.rom_list = hydrap_roms, .flags = ORIENT_ROT0}),
    pitfight,
    clone_of(pitfight, "pitfigh3", "Pit Fighter (version 3)", {.rom_list = pitfight_set_roms}),
    clone_of(pitfight, "pitfighb", "Pit Fighter (bootleg)", {.rom_list = pitfight_set_roms}),
};

}  // namespace

// A const object at namespace scope has internal linkage by default; extern makes the table
// visible to other source files.
extern const GameTable atarig1_games{games};

}  // namespace vesk
