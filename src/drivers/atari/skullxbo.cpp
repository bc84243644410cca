// Atari Games' Skull & Crossbones board: a 68000 with a JSA II sound board on a screen 672 pixels
// wide of tall pixels. The 64 x 64 playfield of 16 x 8 tiles takes its colour from a latch that
// the program writes before each tile; the motion objects have 5 bits a pixel in two banks; and
// the right-hand columns of the text layer hold commands for each band of 8 lines (a y scroll, a
// scanline interrupt) that are carried out as the beam passes.
#include <array>

#include "drivers/atari/atari_an.h"
#include "drivers/atari/atari_jsa.h"
#include "drivers/atari/atari_mo.h"
#include "drivers/atari/atarigen.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr int main_clock = 7'159'090;

// The pointer is null until skullxbo_start has run, which must therefore come before the first
// call of skullxbo_scanline_update.
struct {
    Timer* interrupt_timer = nullptr;
} board;

// Runs when the timer that skullxbo_scanline_update armed expires. The CPU level then follows from
// skullxbo_update_interrupts.
void skullxbo_interrupt_cb(int) { atarisvc_scanline_int_raise(); }

// The timer is obtained once here and armed again for each band that asks for an interrupt.
void skullxbo_start() {
    atarisvc_start();
    board.interrupt_timer = board_timer("skullxbo", "interrupt", skullxbo_interrupt_cb);
}

// The levels are not added up: each later test overwrites the earlier one, so the order of the
// lines is the priority. With scanline and video both pending the level is 2, and it drops to 1
// once the video interrupt is acknowledged. A pending sound interrupt wins over both.
void skullxbo_update_interrupts() {
    int level = 0;
    if (atarisvc_scanline_int_state()) level = 1;
    if (atarisvc_video_int_state()) level = 2;
    if (atarisvc_sound_int_state()) level = 4;
    atarisvc_main_irq_level(level);
}

// Bits 4 and 6 are unused active-low inputs and so rest at 1; the exclusive-or turns them to 0
// while their condition holds. With nothing pressed and outside the vertical blank the port reads
// 0xffdf, which becomes 0xff8f if both conditions are true. The vertical blank in bit 5 comes
// straight from the port.
u16 skullxbo_special_port1_r(u32, u16) {
    u16 value = u16(input_port_read(1));
    if (atarisvc_cpu_to_sound_ready()) value ^= 0x0040;
    if (atarisvc_get_hblank()) value ^= 0x0010;
    return value;
}

// --- Video registers ----------------------------------------------------------------------------

// Address bit 10 is the motion objects' bank.
void skullxbo_mobmsb_w(u32 offset, u16, u16) {
    // The offset counts words, so address bit 10 is offset bit 9: a write to 0xff0000-0xff03ff
    // selects bank 0 and one to 0xff0400-0xff07ff bank 1, whatever the data. The change is given
    // the line after the present one.
    atarimo_set_bank(0, int(bit(offset, 9)), cpu_current_scanline() + 1);
}

// The latch is 8 bits wide, so a write to the high byte alone leaves it as it was. Its low four
// bits end up as the tile's colour, through the playfield's color_mask of 0xf0000.
void skullxbo_playfield_latch_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) ataripf_set_latch(0, data & 0xff);
}

// The write is only logged; no state changes.
void skullxbo_mobwr_w(u32 offset, u16 data, u16) {
    error_log_printf("MOBWR[%02X] = %04X\n", offset, data);
}

// The register holds half the scroll, in bits 7-15.
void skullxbo_xscroll_w(u32, u16 data, u16 mem_mask) {
    // The register is rebuilt from the present scroll so that a byte write can be merged into it.
    // With a scroll of 100 the word is 50 << 7 = 0x1900; writing 0x80 to the low byte makes it
    // 0x1980, and 51 * 2 gives a scroll of 102.
    u16 word = u16((ataripf_get_xscroll(0) / 2) << 7);
    combine_data(word, data, mem_mask);
    const int xscroll = (word >> 7) * 2;
    const int scanline = cpu_current_scanline();
    // Both layers get the same scroll at the same line, or the objects would slide against the
    // playfield.
    ataripf_set_xscroll(0, xscroll, scanline);
    atarimo_set_xscroll(0, xscroll, scanline);
}

// The scroll counts from the present line.
void set_yscroll(int yscroll, int scanline) {
    ataripf_set_yscroll(0, yscroll, scanline);
    atarimo_set_yscroll(0, yscroll, scanline);
}

void skullxbo_yscroll_w(u32, u16 data, u16 mem_mask) {
    const int scanline = cpu_current_scanline();
    const int kept = (mem_mask >> 7) & ataripf_get_yscroll(0);
    const int written = (data >> 7) & ~(mem_mask >> 7) & 0x1ff;
    set_yscroll(((kept | written) - scanline) & 0x1ff, scanline);
}

// Column 42 of the band's text row asks for a scanline interrupt; any word of columns 42 to 63
// whose low four bits are 0xd sets the y scroll. The text RAM ends before row 31.
void skullxbo_scanline_update(int scanline) {
    // The text RAM holds 31 * 64 = 1984 words, up to 0xffcf7f, so row 30 is the last that can be
    // read here. The SLIP RAM starts right after it.
    const u32 row = u32(scanline) / 8;
    if (row >= 31 || !atarian_0_base.base) return;
    // The delay of 6.9 lines puts the interrupt near the end of the band, yet before the next call
    // 8 lines later.
    if (bit(atarian_0_base[row * 64 + 42], 15)) {
        timer_arm(board.interrupt_timer, cpu_scanline_period() * 6.9);
    }
    // Columns are 16 pixels wide and the screen is 672, so column 42 is the first beyond the right
    // edge and these words are not seen as text.
    for (u32 col = 42; col < 64; ++col) {
        const u16 word = atarian_0_base[row * 64 + col];
        if ((word & 0xf) == 0xd) set_yscroll(((word >> 7) - scanline) & 0x1ff, scanline);
    }
}

// With xmult 64 and ymult 1 the tile words run down the columns: column 3, row 5 is word 3 * 64 +
// 5 = 197. The colour lies above bit 15, in the half that the latch supplies, which leaves 15 bits
// of the word for the tile and one for the flip.
constexpr AtariPlayfieldDesc skullxbo_playfield{.gfx_index = 1,
                                                .cols = 64,
                                                .rows = 64,
                                                .xmult = 64,
                                                .ymult = 1,
                                                .palette_base = 0x200,
                                                .max_colors = 0x100,
                                                .latch_mask = 0xff,
                                                .tile_mask = 0x7fff,
                                                .color_mask = 0xf0000,
                                                .hflip_mask = 0x8000};

// Each bank is half of the 0x1000 bytes of sprite RAM, or 256 objects of 4 words, which is what
// the 8-bit link can reach. Word 2 packs three fields: 0x1925 is x 100, priority 2 and colour 5.
// The x field has 10 bits because 9 would not span the 672 pixels. The priority is the index into
// covering_colors.
constexpr AtariMotionObjectDesc skullxbo_motion_objects{.gfx_index = 0,
                                                        .banks = 2,
                                                        .linked = 1,
                                                        .slip_height = 8,
                                                        .update_interval = 1,
                                                        .palette_base = 0,
                                                        .max_colors = 0x200,
                                                        .link = mo_word(0, 0x00ff),
                                                        .code = mo_word(1, 0x7fff),
                                                        .color = mo_word(2, 0x000f),
                                                        .x = mo_word(2, 0xffc0),
                                                        .y = mo_word(3, 0xff80),
                                                        .width = mo_word(3, 0x0070),
                                                        .height = mo_word(3, 0x000f),
                                                        .hflip = mo_word(1, 0x8000),
                                                        .priority = mo_word(2, 0x0030)};

// The descriptor has 32 rows, but the addresses where the last one would lie belong to the SLIP
// RAM. Bit 15 makes a character opaque; in column 42 the same bit asks for the scanline interrupt.
constexpr AtariAlphaDesc skullxbo_alpha{.gfx_index = 2,
                                        .cols = 64,
                                        .rows = 32,
                                        .palette_base = 0x300,
                                        .max_colors = 0x100,
                                        .tile_mask = 0x07ff,
                                        .color_mask = 0x7800,
                                        .opaque_mask = 0x8000};

bool skullxbo_video_start() {
    // The first layer that fails ends the setup. The lookup below can be changed only after
    // atarian_init has succeeded.
    if (!ataripf_init(0, skullxbo_playfield) || !atarimo_init(0, skullxbo_motion_objects) ||
        !atarian_init(0, skullxbo_alpha)) {
        return false;
    }
    // The characters' two halves lie the other way round in the ROM.
    for (u32& entry : atarian_get_lookup(0)) entry ^= 2u << 9;
    return true;
}

// Which playfield colours cover an object of each priority.
constexpr std::array<u16, 4> covering_colors = {0xf000, 0xff00, 0x0ff0, 0x00f0};

// Stage 0 sets how tiles are drawn over an object and returns 1; stage 1 then decides by the
// tile's colour.
int skullxbo_overrender_cb(AtariPfOverrenderData& data, int stage) {
    if (stage == 0) {
        data.draw_mode = DRAW_PENS;
        // With DRAW_PENS this is a set of pens, one bit each: 0xff names pens 0 to 7, which leaves
        // pens 8 to 15 of a tile to cover the object.
        data.transparent = 0xff;
        data.priority_mask = 1;
        return 1;
    }
    if (stage != 1) return 0;
    // Bit n of the entry stands for tile colour n. Priority 0 is covered by colours 12 to 15,
    // priority 1 by 8 to 15, priority 2 by 4 to 11 and priority 3 by 4 to 7; so a tile of colour 9
    // covers an object of priority 2 and one of colour 12 does not.
    return bit(wrapped(covering_colors, u32(data.mo_priority)), data.pf_color & 15);
}

// Back to front: the text comes last and so lies over both the playfield and the objects.
void skullxbo_video_update(Bitmap* bitmap, const Rectangle* clip) {
    ataripf_render(0, bitmap, clip);
    atarimo_render(0, bitmap, clip, skullxbo_overrender_cb, nullptr);
    atarian_render(0, bitmap, clip);
}

// --- The machine --------------------------------------------------------------------------------

void skullxbo_machine_reset() {
    atarisvc_eeprom_reset();
    atarisvc_interrupt_reset(skullxbo_update_interrupts);
    // The step of 8 lines must match the bands in skullxbo_scanline_update, which divides the line
    // by 8 and reads one text row per call.
    atarisvc_scanline_timer_reset(skullxbo_scanline_update, 8);
    atarijsa_reset();
}

// The numbers given to atarijsa_init agree with the rest of the driver: the sound CPU is CPU 1,
// port 2 has the coins, and bit 7 of port 1 is the service switch.
void init_skullxbo() {
    atarisvc_eeprom_default = {};
    atarijsa_init(1, 2, 1, 0x0080);
    atarisvc_init_6502_speedup(1, 0x4159, 0x4171);
    // No ROM fills the end of the objects' region.
    const std::span<u8> gfx = region_bytes(REGION_TYPE_GFX1);
    // The 23 object ROMs of 0x10000 bytes end at 0x170000, while the region is 0x190000 long. The
    // gap lies in the last fifth, which holds one of the five planes, so zeros there clear that
    // plane's bit in the tiles concerned. The fill has to come before the graphics are decoded,
    // and the size test skips a region that is too short.
    if (gfx.size() >= 0x190000) std::fill(gfx.begin() + 0x170000, gfx.begin() + 0x190000, 0);
}

// clang-format off
constexpr MapRow<u16> skullxbo_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,              HANDLER_ROM},
    {0xff0000, 0xff07ff, {},                       skullxbo_mobmsb_w},
    {0xff0800, 0xff0bff, {},                       atarisvc_halt_until_hblank_0_w},
    {0xff0c00, 0xff0fff, {},                       atarisvc_eeprom_enable_w},
    {0xff1000, 0xff13ff, {},                       atarisvc_video_int_ack_w},
    {0xff1400, 0xff17ff, {},                       atarisvc_sound_w},
    {0xff1800, 0xff1bff, {},                       atarisvc_sound_reset_w},
    {0xff1c00, 0xff1c7f, {},                       skullxbo_playfield_latch_w},
    {0xff1c80, 0xff1cff, {},                       skullxbo_xscroll_w},
    {0xff1d00, 0xff1d7f, {},                       atarisvc_scanline_int_ack_w},
    {0xff1d80, 0xff1dff, {},                       watchdog_kick16_w},
    {0xff1e00, 0xff1e7f, {},                       skullxbo_playfield_latch_w},
    {0xff1e80, 0xff1eff, {},                       skullxbo_xscroll_w},
    {0xff1f00, 0xff1f7f, {},                       atarisvc_scanline_int_ack_w},
    {0xff1f80, 0xff1fff, {},                       watchdog_kick16_w},
    {0xff2000, 0xff2fff, HANDLER_RAM,              {atarisvc_666_paletteram_w, &paletteram16}},
    {0xff4000, 0xff47ff, {},                       skullxbo_yscroll_w},
    {0xff4800, 0xff4fff, {},                       skullxbo_mobwr_w},
    {0xff5000, 0xff5001, atarisvc_sound_r,         {}},
    {0xff5800, 0xff5801, in_port_0_word_r,         {}},
    {0xff5802, 0xff5803, skullxbo_special_port1_r, {}},
    {0xff6000, 0xff6fff, atarisvc_eeprom_r,        {atarisvc_eeprom_w, &atarisvc_eeprom}},
    {0xff8000, 0xff9fff, HANDLER_RAM,              {ataripf_0_latched_w, &ataripf_0_base}},
    {0xffa000, 0xffbfff, HANDLER_RAM,              {ataripf_0_upper_lsb_w, &ataripf_0_upper}},
    {0xffc000, 0xffcf7f, HANDLER_RAM,              {atarian_0_vram_w, &atarian_0_base}},
    {0xffcf80, 0xffcfff, HANDLER_RAM,              {atarimo_0_slipram_w, &atarimo_0_slipram}},
    {0xffd000, 0xffdfff, HANDLER_RAM,              {atarimo_0_spriteram_w, &atarimo_0_spriteram}},
    {0xffe000, 0xffffff, HANDLER_RAM,              HANDLER_RAM},
};
// clang-format on

constexpr GraphicsLayout skullxbo_object_layout{
    .width = 16,
    .height = 8,
    .total = REGION_FRACTION(1, 5),
    .planes = 5,
    .plane_offset = {REGION_FRACTION(4, 5), REGION_FRACTION(3, 5), REGION_FRACTION(2, 5),
                     REGION_FRACTION(1, 5), 0},
    .x_offset = steps(0, 16),
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

// Each pixel of the ROM is drawn twice across.
constexpr u32 half = REGION_FRACTION(1, 2);
// A nibble holds all four planes of a pixel, and pixels alternate between the halves two at a
// time: the first two come from the second half, the next two from the first. With each offset
// listed twice, 8 stored pixels become 16.
constexpr GraphicsLayout skullxbo_tile_layout{
    .width = 16,
    .height = 8,
    .total = half,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = {half + 0, half + 0, half + 4, half + 4, 0, 0, 4, 4, half + 8, half + 8, half + 12,
                 half + 12, 8, 8, 12, 12},
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

// Each row is 8 pixels of 2 bits, again doubled to 16. At 16 bytes a character the 0x8000 bytes of
// GFX3 give 2048 characters, the range of the text layer's tile mask 0x07ff.
constexpr GraphicsLayout skullxbo_alpha_layout{
    .width = 16,
    .height = 8,
    .total = WHOLE_REGION,
    .planes = 2,
    .plane_offset = {0, 1},
    .x_offset = {0, 0, 2, 2, 4, 4, 6, 6, 8, 8, 10, 10, 12, 12, 14, 14},
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

// The order is what the descriptors' gfx_index counts on: objects 0, playfield 1, text 2. The
// first colours 512 and 768 are the palette bases 0x200 and 0x300.
constexpr GraphicsDecodeEntry skullxbo_graphics[] = {
    {REGION_TYPE_GFX1, 0, &skullxbo_object_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &skullxbo_tile_layout, 512, 16},
    {REGION_TYPE_GFX3, 0, &skullxbo_alpha_layout, 768, 16},
};

// The main CPU is added before jsa_ii_config so that it is CPU 0 and the sound CPU is CPU 1, as
// init_skullxbo assumes. The vertical blank raises the video interrupt, which gives level 2. The
// 2048 colours match the 0x1000 bytes of palette RAM.
void skullxbo_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, main_clock)
        ->memory(skullxbo_map)
        .vblank_irq(atarisvc_video_int_raise);
    jsa_ii_config(md);
    md.machine_start_fn = skullxbo_start;
    md.machine_reset_fn = skullxbo_machine_reset;
    md.nvram_fn = atarisvc_nvram_handler;
    mdesc_set_timing(md, 60, 2500);
    md.video_flags |= VIDEO_NEEDS_6BITS_PER_GUN | VIDEO_PIXEL_SHAPE_1_2;
    mdesc_set_screen(md, 672, 240, {0, 671, 0, 239});
    md.gfx_decode_list = skullxbo_graphics;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, skullxbo_video_start, skullxbo_video_update);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto skullxbo_controls(int player) {
    // Describes only the upper byte of a port, bits 8-15; the caller has to describe the lower
    // one.
    return join(
        buttons(player, {0x0100, 0x0200}), active_low(0x0c00, IPT_UNUSED),
        joystick_8way(player, {.up = 0x8000, .down = 0x4000, .left = 0x2000, .right = 0x1000}));
}

// clang-format off
constexpr auto skullxbo_ports = join(
    port(active_low(0x00ff, IPT_UNUSED), skullxbo_controls(1)),
    port(active_low(0x001f, IPT_UNUSED), active_high(0x0020, IPT_VBLANK),
         active_low(0x0040, IPT_UNUSED), service_mode(0x0080), skullxbo_controls(2)),
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2),
         active_high(0x04, IPT_COIN3), active_low(0xf8, IPT_UNUSED)));

// The program leaves 0x60000-0x6ffff without a ROM, as the last pair starts at 0x70000. The sound
// ROM is split: its first 0x4000 bytes go to 0x10000, beyond the 64K a 6502 can address directly,
// and the remaining 0xc000 fill 0x4000-0xffff.
constexpr auto skullxbo_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x80000),
    rom_interleaved(0x00000, 0x10000, {"5150", "5151"}),
    rom_interleaved(0x20000, 0x10000, {"5152", "5153"}),
    rom_interleaved(0x40000, 0x10000, {"5154", "5155"}),
    rom_interleaved(0x70000, 0x08000, {"5156", "5157"}),
    rom_region(REGION_TYPE_CPU2, 0x14000),
    rom_load("1149", 0x10000, 0x4000),
    rom_continue(0x04000, 0xc000),
    rom_region(REGION_TYPE_GFX1, 0x190000, REGIONFLAG_DISPOSE),
    rom_series(0x000000, 0x10000, {"1102", "1104", "1106", "1101", "1103", "1108", "1110", "1112",
                                   "1107", "1109", "1114", "1116", "1118", "1113", "1115", "1120",
                                   "1122", "1124", "1119", "1121", "1125", "1126", "1128"}),
    rom_region_series(REGION_TYPE_GFX2, 0xa0000,
                      {"2129", "2131", "2133", "2135", "2137", "2130", "2132", "2134", "2136",
                       "2138"},
                      REGIONFLAG_INVERT | REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX3, "2141", 0x8000, REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_SOUND1, 0x40000, {"1145", "1146", "1147", "1148"}));
// clang-format on

constexpr auto skullxb2_roms = unnamed(skullxbo_roms);

constexpr GameRecord skullxbo{"skullxbo",     "",
                              "1989",         "Skull & Crossbones (set 1)",
                              "Atari Games",  skullxbo_machine,
                              skullxbo_ports, skullxbo_roms,
                              ORIENT_ROT0,    init_skullxbo};

// The second set differs in its ROM list alone and shares the machine, inputs and init function of
// the first.
constexpr GameRecord games[] = {
    skullxbo,
    clone_of(skullxbo, "skullxb2", "Skull & Crossbones (set 2)", {.rom_list = skullxb2_roms}),
};

}  // namespace

// The extern gives this const table external linkage, which it would not have by default.
extern const GameTable skullxbo_games{games};

}  // namespace vesk
