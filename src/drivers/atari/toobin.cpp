// Atari Games' Toobin' board: a 68010 with a JSA I sound board and a POKEY; a 128 x 64 playfield
// of 8 x 8 tiles with flips and two priority bits, linked 16 x 16 motion objects from a SLIP RAM,
// a 64 x 64 text layer, and 5-5-5 colours dimmed by one intensity register unless their own bit
// 15 holds them bright. The main CPU's interrupts are the programmed scanline and the sound board.
#include "drivers/atari/atari_an.h"
#include "drivers/atari/atari_jsa.h"
#include "drivers/atari/atari_mo.h"
#include "drivers/atari/atarigen.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Emulates the board through write handlers that turn the program's register writes into palette,
// scroll and interrupt settings, and through descriptions of the layers that the shared Atari code
// draws. The board struct holds the two values that outlast a write: the last scanline word and
// the brightness for dimmed colours. Both scroll handlers move the playfield and the objects
// together. toobin_machine_reset registers toobin_update_interrupts, which works out the CPU's
// level from the pending sources. A frame is drawn as playfield, then objects, then text, with the
// playfield's priority bits deciding where it covers an object.
constexpr int main_clock = 8'000'000;
// Matches the 0x800 bytes of palette RAM in the map, one word a colour. It must stay a power of
// two, since toobin_paletteram_w uses color_count - 1 as a mask.
constexpr int color_count = 1024;

struct {
    // The whole word as last written, so that a byte write can be merged with the other half.
    u16 interrupt_scan = 0;
    // Applies to colours whose bit 15 is clear; full until the first intensity write.
    double brightness = 1.0;
} board;

void toobin_start() {
    atarisvc_start();
    start_state("toobin", board, board.interrupt_scan, board.brightness);
}

// The two sources are the bits of the level: scanline alone gives 1, sound alone 2, both 3, none
// 0. Since the level is rebuilt from both states at each call, acknowledging one source leaves the
// other pending.
void toobin_update_interrupts() {
    atarisvc_main_irq_level((atarisvc_scanline_int_state() ? 1 : 0) |
                            (atarisvc_sound_int_state() ? 2 : 0));
}

void toobin_interrupt_scan_w(u32, u16 data, u16 mem_mask) {
    u16 word = board.interrupt_scan;
    combine_data(word, data, mem_mask);
    // Rewriting the same word must not set the scanline interrupt up again.
    if (word == board.interrupt_scan) return;
    board.interrupt_scan = word;
    atarisvc_set_scanline_int(word & 0x1ff);
}

// Bits 15 and 13 are declared active low and unused, so they rest at 1 and the XOR pulls them to
// 0: bit 15 during horizontal blanking, bit 13 while cpu_to_sound_ready is set.
u16 toobin_special_port1_r(u32, u16) {
    u16 value = u16(input_port_read(1));
    if (atarisvc_get_hblank()) value ^= 0x8000;
    if (atarisvc_cpu_to_sound_ready()) value ^= 0x2000;
    return value;
}

// --- Colours ------------------------------------------------------------------------------------

u8 toobin_gun(u16 word, int low_bit) {
    // Maps 1-31 to 45-255 (1 * 7 + 38 and 31 * 7 + 38), while 0 stays fully black instead of
    // becoming 38.
    const u32 gun = bits(word, low_bit, 5) * 7;
    return u8(gun ? gun + 0x26 : 0);
}

void toobin_paletteram_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(paletteram16[offset], data, mem_mask);
    // The colour is taken from the merged word, as a byte write brings only half of it. For
    // example, 0x7c00 is full red that follows the intensity register, and 0xfc00 is the same red
    // held bright.
    const u16 word = paletteram16[offset];
    const u32 color = offset & (color_count - 1);
    palette_set_color(color, toobin_gun(word, 10), toobin_gun(word, 5), toobin_gun(word, 0));
    // Set on each write because the write may have changed bit 15 itself.
    palette_set_color_brightness(color, bit(word, 15) ? 1.0 : board.brightness);
}

void toobin_intensity_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    // The register is inverted: 0 gives full brightness, 0x0f gives 16/31, and 0x1f gives black.
    board.brightness = double(~data & 0x1f) / 31;
    // Brightness is stored per colour, so a new intensity has to be passed to each dimmed one;
    // those with bit 15 set keep the 1.0 given by toobin_paletteram_w.
    for (u32 color = 0; color < color_count; ++color) {
        if (!bit(paletteram16[color], 15)) palette_set_color_brightness(color, board.brightness);
    }
}

// --- Scrolls ------------------------------------------------------------------------------------

void toobin_xscroll_w(u32, u16 data, u16 mem_mask) {
    // The scroll sits in bits 6-15 of the register, so the current value is shifted back into
    // place before a byte write is merged. With a scroll of 0x155 the word is 0x5540; writing 0x80
    // to the upper byte gives 0x8040, a scroll of 0x201. The six low bits are lost, but the shift
    // below drops them anyway.
    u16 word = u16(ataripf_get_xscroll(0) << 6);
    combine_data(word, data, mem_mask);
    // The line being drawn keeps its old scroll; the new one counts from the next line.
    const int scanline = cpu_current_scanline() + 1;
    ataripf_set_xscroll(0, word >> 6, scanline);
    atarimo_set_xscroll(0, word >> 6, scanline);
}

// Works as toobin_xscroll_w does, but keeps nine bits, because the playfield is 64 * 8 = 512 lines
// high against 1024 pixels wide. A word of 0xffc0 thus gives 511.
void toobin_yscroll_w(u32, u16 data, u16 mem_mask) {
    u16 word = u16(ataripf_get_yscroll(0) << 6);
    combine_data(word, data, mem_mask);
    const int scanline = cpu_current_scanline() + 1;
    ataripf_set_yscroll(0, (word >> 6) & 0x1ff, scanline);
    atarimo_set_yscroll(0, (word >> 6) & 0x1ff, scanline);
}

// The interrupt reset is handed toobin_update_interrupts, which ties the shared interrupt states
// to this board's levels.
void toobin_machine_reset() {
    atarisvc_eeprom_reset();
    atarisvc_interrupt_reset(toobin_update_interrupts);
    atarijsa_reset();
}

void init_toobin() {
    // This default is shared with other drivers, so it is set explicitly here, to none.
    atarisvc_eeprom_default = {};
    // The arguments follow the order of the CPUs and ports: sound CPU 1, coins on port 2, and the
    // service switch on port 1 under mask 0x1000. Reordering toobin_ports means changing them too.
    atarijsa_init(1, 2, 1, 0x1000);
    atarisvc_init_6502_speedup(1, 0x414e, 0x4166);
}

// --- Video --------------------------------------------------------------------------------------

constexpr AtariPlayfieldDesc toobin_playfield{.gfx_index = 0,
                                              .cols = 128,
                                              .rows = 64,
                                              .xmult = 1,
                                              .ymult = 128,
                                              .palette_base = 0,
                                              .max_colors = 0x100,
                                              .tile_mask = 0x3fff,
                                              .color_mask = 0xf0000,
                                              .hflip_mask = 0x4000,
                                              .vflip_mask = 0x8000,
                                              .priority_mask = 0x300000};

// An object takes four words, so the 0x800 bytes of sprite RAM hold 256 of them, just what the
// 8-bit link can name. The slip height of 1024 exceeds the 512-line playfield, which is why the
// single slip word in the map serves the whole picture. No priority field is given; only the
// playfield's priority decides what covers what.
constexpr AtariMotionObjectDesc toobin_motion_objects{.gfx_index = 1,
                                                      .banks = 1,
                                                      .linked = 1,
                                                      .swapxy = 1,
                                                      .slip_height = 1024,
                                                      .update_interval = 8,
                                                      .palette_base = 0x100,
                                                      .max_colors = 0x100,
                                                      .link = mo_word(2, 0x00ff),
                                                      .code = mo_word(1, 0x3fff),
                                                      .color = mo_word(3, 0x000f),
                                                      .x = mo_word(3, 0xffc0),
                                                      .y = mo_word(0, 0x7fc0),
                                                      .width = mo_word(0, 0x0007),
                                                      .height = mo_word(0, 0x0038),
                                                      .hflip = mo_word(1, 0x4000),
                                                      .vflip = mo_word(1, 0x8000),
                                                      .absolute = mo_word(0, 0x8000)};

// The four colour bits choose among 16 sets of four pens, hence 0x40 colours from 0x200 on.
constexpr AtariAlphaDesc toobin_alpha{.gfx_index = 2,
                                      .cols = 64,
                                      .rows = 64,
                                      .palette_base = 0x200,
                                      .max_colors = 0x40,
                                      .tile_mask = 0x03ff,
                                      .color_mask = 0xf000,
                                      .hflip_mask = 0x0400};

// The layers are set up in order and the first failure ends the chain, so later ones are not
// tried.
bool toobin_video_start() {
    return ataripf_init(0, toobin_playfield) && atarimo_init(0, toobin_motion_objects) &&
           atarian_init(0, toobin_alpha);
}

// Tiles of any priority above 0 cover the objects.
int toobin_overrender_cb(AtariPfOverrenderData& data, int stage) {
    if (stage == 0) {
        data.draw_mode = DRAW_PENS;
        // Pens 0-7 of the 16 are masked out, so only pens 8-15 of a covering tile are drawn over
        // an object.
        data.transparent = 0xff;
        data.priority_mask = 1;
        return 1;
    }
    // Stage 1 is the decision for a tile; other stages ask for nothing.
    return stage == 1 && data.pf_priority != 0;
}

// The order matters: objects need the playfield beneath them, and the text drawn last lies over
// both. The empty second callback is the slot for a second playfield, which this board does not
// have.
void toobin_video_update(Bitmap* bitmap, const Rectangle* clip) {
    ataripf_render(0, bitmap, clip);
    atarimo_render(0, bitmap, clip, toobin_overrender_cb, nullptr);
    atarian_render(0, bitmap, clip);
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> toobin_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,            HANDLER_ROM},
    {0xc00000, 0xc07fff, HANDLER_RAM,            {ataripf_0_interleaved_w, &ataripf_0_base}},
    {0xc08000, 0xc097ff, HANDLER_RAM,            {atarian_0_vram_w, &atarian_0_base}},
    {0xc09800, 0xc09fff, HANDLER_RAM,            {atarimo_0_spriteram_w, &atarimo_0_spriteram}},
    {0xc10000, 0xc107ff, HANDLER_RAM,            {toobin_paletteram_w, &paletteram16}},
    {0xff6000, 0xff6001, HANDLER_NOP,            {}},
    {0xff8000, 0xff8001, {},                     watchdog_kick16_w},
    {0xff8100, 0xff8101, {},                     atarisvc_sound_w},
    {0xff8300, 0xff8301, {},                     toobin_intensity_w},
    {0xff8340, 0xff8341, {},                     toobin_interrupt_scan_w},
    {0xff8380, 0xff8381, {},                     {atarimo_0_slipram_w, &atarimo_0_slipram}},
    {0xff83c0, 0xff83c1, {},                     atarisvc_scanline_int_ack_w},
    {0xff8400, 0xff8401, {},                     atarisvc_sound_reset_w},
    {0xff8500, 0xff8501, {},                     atarisvc_eeprom_enable_w},
    {0xff8600, 0xff8601, {},                     toobin_xscroll_w},
    {0xff8700, 0xff8701, {},                     toobin_yscroll_w},
    {0xff8800, 0xff8801, in_port_0_word_r,       {}},
    {0xff9000, 0xff9001, toobin_special_port1_r, {}},
    {0xff9800, 0xff9801, atarisvc_sound_r,       {}},
    {0xffa000, 0xffafff, atarisvc_eeprom_r,      {atarisvc_eeprom_w, &atarisvc_eeprom}},
    {0xffc000, 0xffffff, HANDLER_RAM,            HANDLER_RAM},
};
// clang-format on

constexpr u32 half = REGION_FRACTION(1, 2);
// Each byte holds two planes of four pixels, the other two planes lying half a region away. Pixel
// 5 of row 2 starts at bit 32 + 9 = 41, so its planes are bits 41 and 45 in each half. At 16 bytes
// a half, the 0x80000-byte region yields 0x4000 tiles, the full range of the playfield's tile
// mask.
constexpr GraphicsLayout toobin_tile_layout{.width = 8,
                                            .height = 8,
                                            .total = half,
                                            .planes = 4,
                                            .plane_offset = {half + 0, half + 4, 0, 4},
                                            .x_offset = {0, 1, 2, 3, 8, 9, 10, 11},
                                            .y_offset = steps(0, 8, 16),
                                            .element_increment = 128};

// Packed like the tiles but four bytes to a row, so x skips every second group of four bits: 0-3,
// 8-11, 16-19, 24-27.
constexpr GraphicsLayout toobin_object_layout{
    .width = 16,
    .height = 16,
    .total = half,
    .planes = 4,
    .plane_offset = {half + 0, half + 4, 0, 4},
    .x_offset = steps(0, 4) + steps(8, 4) + steps(16, 4) + steps(24, 4),
    .y_offset = steps(0, 16, 32),
    .element_increment = 512};

// With only two planes, both fit in one byte and the region is not split in halves.
constexpr GraphicsLayout toobin_alpha_layout{.width = 8,
                                             .height = 8,
                                             .total = WHOLE_REGION,
                                             .planes = 2,
                                             .plane_offset = {0, 4},
                                             .x_offset = {0, 1, 2, 3, 8, 9, 10, 11},
                                             .y_offset = steps(0, 8, 16),
                                             .element_increment = 128};

// The order here is what the layers' gfx_index refers to. Tiles use colours 0-255, objects 256-511
// and text sets 512-767, in step with the palette bases above.
constexpr GraphicsDecodeEntry toobin_graphics[] = {
    {REGION_TYPE_GFX1, 0, &toobin_tile_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &toobin_object_layout, 256, 16},
    {REGION_TYPE_GFX3, 0, &toobin_alpha_layout, 512, 64},
};

void toobin_machine(MachineDescription& md) {
    // The main CPU must be added first: init_toobin addresses the sound CPU as number 1.
    mdesc_add_cpu(md, "main", CPU_M68010, main_clock)->memory(toobin_map);
    jsa_i_pokey_config(md);
    md.machine_start_fn = toobin_start;
    md.machine_reset_fn = toobin_machine_reset;
    md.nvram_fn = atarisvc_nvram_handler;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 512, 384, {0, 511, 0, 383});
    md.gfx_decode_list = toobin_graphics;
    mdesc_set_palette(md, color_count);
    mdesc_set_video(md, toobin_video_start, toobin_video_update);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto paddles(int player, u16 shift) {
    // The shift places the four paddle bits: player 2 uses shift 0 for bits 0-3, player 1 shift 4
    // for bits 4-7.
    const bool first = player == 1;
    return join(active_low(u16(0x01 << shift), IPT_BUTTON1 | ipf_player(player),
                           first ? "P1 R Paddle Forward" : "P2 R Paddle Forward"),
                active_low(u16(0x02 << shift), IPT_BUTTON2 | ipf_player(player),
                           first ? "P1 L Paddle Forward" : "P2 L Paddle Forward"),
                active_low(u16(0x04 << shift), IPT_BUTTON3 | ipf_player(player),
                           first ? "P1 L Paddle Backward" : "P2 L Paddle Backward"),
                active_low(u16(0x08 << shift), IPT_BUTTON4 | ipf_player(player),
                           first ? "P1 R Paddle Backward" : "P2 R Paddle Backward"));
}

// clang-format off
constexpr auto toobin_ports = join(
    port(paddles(2, 0), paddles(1, 4), active_low(0x0100, IPT_START1, "P1 Throw"),
         active_low(0x0200, IPT_START2, "P2 Throw"), active_low(0xfc00, IPT_UNUSED)),
    port(active_low(0x0fff, IPT_UNUSED), service_mode(0x1000), active_low(0x2000, IPT_UNUSED),
         active_low(0x4000, IPT_VBLANK), active_low(0x8000, IPT_UNUSED)),
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2),
         active_high(0x04, IPT_COIN3), active_low(0xf8, IPT_UNUSED)));

// Interleaved pairs supply the even and odd bytes of the 16-bit program. The sound file is split:
// its first 0x4000 bytes go to 0x10000, the remaining 0xc000 to 0x4000-0xffff. In each half of the
// object region, the four 0x10000-byte files are loaded twice, 0x40000 apart, and a reload has to
// follow its own file. At 64 bytes an object per half, code 0x3005 therefore shows the same
// picture as 0x2005.
constexpr auto toobin_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x80000),
    rom_interleaved(0x00000, 0x10000, {"061-3133", "061-3137"}),
    rom_interleaved(0x20000, 0x10000, {"061-3134", "061-3138"}),
    rom_interleaved(0x40000, 0x10000, {"061-3135", "061-3139"}),
    rom_interleaved(0x60000, 0x10000, {"061-1136", "061-1140"}),
    rom_region(REGION_TYPE_CPU2, 0x14000),
    rom_load("061-1114", 0x10000, 0x4000),
    rom_continue(0x04000, 0xc000),
    rom_region_series(REGION_TYPE_GFX1, 0x80000,
                      {"061-1101", "061-1102", "061-1103", "061-1104", "061-1105", "061-1106",
                       "061-1107", "061-1108"},
                      REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_GFX2, 0x200000, REGIONFLAG_DISPOSE),
    rom_series(0x000000, 0x20000, {"061-1143", "061-1144", "061-1145", "061-1146"}),
    rom_load("061-1125", 0x080000, 0x10000), rom_reload(0x0c0000, 0x10000),
    rom_load("061-1126", 0x090000, 0x10000), rom_reload(0x0d0000, 0x10000),
    rom_load("061-1127", 0x0a0000, 0x10000), rom_reload(0x0e0000, 0x10000),
    rom_load("061-1128", 0x0b0000, 0x10000), rom_reload(0x0f0000, 0x10000),
    rom_series(0x100000, 0x20000, {"061-1147", "061-1148", "061-1149", "061-1150"}),
    rom_load("061-1129", 0x180000, 0x10000), rom_reload(0x1c0000, 0x10000),
    rom_load("061-1130", 0x190000, 0x10000), rom_reload(0x1d0000, 0x10000),
    rom_load("061-1131", 0x1a0000, 0x10000), rom_reload(0x1e0000, 0x10000),
    rom_load("061-1132", 0x1b0000, 0x10000), rom_reload(0x1f0000, 0x10000),
    rom_image(REGION_TYPE_GFX3, "061-1142", 0x4000, REGIONFLAG_DISPOSE));
// clang-format on

constexpr auto toobin_set_roms = unnamed(toobin_roms);

constexpr GameRecord toobin{
    "toobin",       "",           "1988",      "Toobin' (version 3)", "Atari Games",
    toobin_machine, toobin_ports, toobin_roms, ORIENT_ROT270,         init_toobin};

// The clones take the machine, inputs and orientation from the parent and replace only the ROM
// list, which they share.
constexpr GameRecord games[] = {
    toobin,
    clone_of(toobin, "toobin2", "Toobin' (version 2)", {.rom_list = toobin_set_roms}),
    clone_of(toobin, "toobinp", "Toobin' (prototype)", {.rom_list = toobin_set_roms}),
};

}  // namespace

// Without extern the const table would be invisible to other sources, like everything in the
// unnamed namespace above.
extern const GameTable toobin_games{games};

}  // namespace vesk
