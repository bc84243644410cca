// Atari Games' Batman board: the single-68000 relative of the ThunderJaws board, with the same
// video controller, two latched playfields, linked motion objects and text layer, and a JSA III
// sound board with banked samples. When the video controller enables row scrolling, the last 16
// words of each text row are scroll commands that take effect two to a line through the band
// below it.
#include "drivers/atari/atari_jsa.h"
#include "drivers/atari/atarigen.h"
#include "drivers/atari/thunderj.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Sets up a 68000 whose video is mostly handled by shared Atari code, with this board's own parts
// being a latch, the interrupt levels and the scroll bands. Writes to the latch control the sound
// processor's reset line and the text layer's bank. Every eight lines a callback reads scroll
// commands from text memory and passes them on for the lines below. Drawing goes from the two
// playfields to the objects and then the text. Video start has to initialise every layer before it
// rewires their lookup tables.
constexpr int main_clock = 14'318'180;

// Bit 4 releases the sound processor and bits 12 to 14 are the text bank. The whole word is kept
// because a byte write must leave the other half as it was.
struct {
    u16 latch = 0;
} board;

MappedRam<u16> replay_ram;

// Sound outranks the scanline interrupt: with both pending the level is 6, and it falls back to 4
// when only the scanline one remains.
void batman_update_interrupts() {
    int level = 0;
    if (atarisvc_scanline_int_state()) level = 4;
    if (atarisvc_sound_int_state()) level = 6;
    atarisvc_main_irq_level(level);
}

// Bits 4 and 5 are unused active-low inputs that rest at 1, so each exclusive-or pulls its bit to
// 0 while the matching latch is ready.
u16 batman_special_port2_r(u32, u16) {
    u16 value = u16(input_port_read(2));
    if (atarisvc_sound_to_cpu_ready()) value ^= 0x0010;
    if (atarisvc_cpu_to_sound_ready()) value ^= 0x0020;
    return value;
}

void batman_latch_w(u32, u16 data, u16 mem_mask) {
    // Taken before the merge, so that the test below can tell whether the bank bits really
    // changed.
    const u16 previous = board.latch;
    combine_data(board.latch, data, mem_mask);
    // Bit 4 is active low as a reset: 0 holds processor 1 in reset, 1 lets it run. It is applied
    // on every write, changed or not.
    cpu_drive_reset_line(1, bit(board.latch, 4) ? LINE_CLEAR : LINE_ASSERT);
    if ((previous ^ board.latch) & 0x7000) {
        // Latch bits 12-14 become tile bits 16-18, which the text layer's mask 0x707ff admits.
        // Going from 0x0010 to 0x3010 sets bank 0x30000, and a character with bit 10 set then
        // draws from codes 0xc00-0xfff. Characters without bit 10 ignore the bank.
        atarian_set_bank(0, int(bits(board.latch, 12, 3)) << 16);
    }
}

// The commands of the band from scanline s lie in words 48-63 of its text row, two to a line.
void batman_scanline_update(int scanline) {
    // Lines below the visible area have no band to scroll, and stopping here also keeps the row
    // index within the text RAM.
    if (scanline > Machine->visible_area.max_y) return;
    // The text RAM is read directly below, so its base is tested as well as the enable bit.
    if (!atarisvc_video_control_state().rowscroll_enable || !atarian_0_base.base) return;
    const u32 first = u32(scanline / 8) * 64 + 48;
    for (u32 i = 0; i < 16; ++i) {
        atarisvc_scroll_command(atarian_0_base[first + i], scanline + int(i / 2));
    }
}

// --- Video --------------------------------------------------------------------------------------

constexpr AtariAlphaDesc batman_alpha{.gfx_index = 2,
                                      .cols = 64,
                                      .rows = 32,
                                      .palette_base = 0,
                                      .max_colors = 0x100,
                                      .tile_mask = 0x707ff,
                                      .color_mask = 0x7800,
                                      .opaque_mask = 0x8000};

bool batman_video_start() {
    if (atarian_0_base.count() == 0x800) {
        replay_ram = {atarian_0_base.base + 0x780, 0x80};
        atarimo_0_slipram = {atarian_0_base.base + 0x7c0, 0x80};
    }
    // Evaluation stops at the first layer that fails, and the function gives up before the
    // rewiring below, which needs the lookup tables these calls set up.
    if (!ataripf_init(0, thunderj_playfield_0) || !ataripf_init(1, thunderj_playfield_1) ||
        !atarimo_init(0, thunderj_motion_objects) || !atarian_init(0, batman_alpha)) {
        return false;
    }
    thunderj_rewire_playfield_colors();
    // Bit 9 stays the code's own; a character with bit 10 set takes the bank as bits 10-12.
    thunderj_rewire_alpha_codes(
        [](u32 i) { return (i & 1) << 9 | (bit(i, 1) ? (i >> 7) << 10 : 0u); });
    return true;
}

// As masks with a bit per pen, 0xffff names all sixteen, 0xff01 pen 0 and pens 8 to 15, and 0x0001
// pen 0 alone. Both overrender callbacks share the table.
constexpr u16 batman_pen_masks[4] = {0xffff, 0xff01, 0xff01, 0x0001};

// The order of calls is the order of depth: playfield 1 lies over playfield 0, the objects come
// next with their two callbacks, and the text covers everything.
void batman_video_update(Bitmap* bitmap, const Rectangle* clip) {
    ataripf_render(0, bitmap, clip);
    ataripf_render(1, bitmap, clip);
    atarimo_render(0, bitmap, clip, thunderj_overrender<batman_pen_masks, false>,
                   thunderj_overrender<batman_pen_masks, true>);
    atarian_render(0, bitmap, clip);
}

// --- The machine --------------------------------------------------------------------------------

void batman_start() {
    // As on the other boards, the shared services start before the driver registers its own state.
    atarisvc_start();
    start_state("batman", board, board.latch);
}

void batman_machine_reset() {
    atarisvc_eeprom_reset();
    // Takes the address of the window object, not of the memory: batman_video_start is what points
    // it into the text RAM.
    atarisvc_video_control_reset(&replay_ram);
    atarisvc_interrupt_reset(batman_update_interrupts);
    // Eight lines is the height of a text row, and batman_scanline_update hands out exactly eight
    // lines of commands per call. A different interval would leave lines uncovered or serve them
    // twice.
    atarisvc_scanline_timer_reset(batman_scanline_update, 8);
    atarijsa_reset();
}

void init_batman() {
    // The factory contents are not known: the chip starts erased.
    atarisvc_eeprom_default = {};
    // These values have to agree with the rest of the driver: processor 1 is the one
    // batman_latch_w resets, port 3 has the coins, and bit 0x0040 of port 2 is the service switch.
    atarijsa_init(1, 3, 2, 0x0040);
    atarijsa3_init_adpcm(REGION_TYPE_SOUND1);
    atarisvc_init_6502_speedup(1, 0x4163, 0x417b);
}

// The text row covers the replay and SLIP RAM too: its handler only stores, so both are windows
// on the text RAM's last 128 words.
// clang-format off
constexpr MapRow<u16> batman_map[] = {
    {0x000000, 0x0bffff, HANDLER_ROM,              HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM,              HANDLER_RAM},
    {0x120000, 0x120fff, atarisvc_eeprom_r,        {atarisvc_eeprom_w, &atarisvc_eeprom}},
    {0x260000, 0x260001, in_port_0_word_r,         {}},
    {0x260002, 0x260003, in_port_1_word_r,         {}},
    {0x260010, 0x260011, batman_special_port2_r,   {}},
    {0x260030, 0x260031, atarisvc_sound_r,         {}},
    {0x260040, 0x260041, {},                       atarisvc_sound_w},
    {0x260050, 0x260051, {},                       batman_latch_w},
    {0x260060, 0x260061, {},                       atarisvc_eeprom_enable_w},
    {0x2a0000, 0x2a0001, {},                       watchdog_kick16_w},
    {0x3e0000, 0x3e0fff, HANDLER_RAM,              {atarisvc_666_paletteram_w, &paletteram16}},
    {0x3effc0, 0x3effff, vc_r,                     atarisvc_video_control_w},
    {0x3f0000, 0x3f1fff, HANDLER_RAM,              {ataripf_1_latched_w, &ataripf_1_base}},
    {0x3f2000, 0x3f3fff, HANDLER_RAM,              {ataripf_0_latched_w, &ataripf_0_base}},
    {0x3f4000, 0x3f5fff, HANDLER_RAM,              {ataripf_01_upper_lsb_msb_w, &ataripf_0_upper}},
    {0x3f6000, 0x3f7fff, HANDLER_RAM,              {atarimo_0_spriteram_w, &atarimo_0_spriteram}},
    {0x3f8000, 0x3f8fff, HANDLER_RAM,              {atarian_0_vram_w, &atarian_0_base}},
    {0x3f9000, 0x3fffff, HANDLER_RAM,              HANDLER_RAM},
};
// clang-format on

constexpr GraphicsLayout batman_tile_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {0, REGION_FRACTION(1, 4), REGION_FRACTION(1, 2), REGION_FRACTION(3, 4)},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 8, 8),
    .element_increment = 64};

// Each byte holds four pixels, one plane in the high nibble and the other in the low, so a line of
// eight takes two bytes and a character 16. The 0x20000-byte region gives 0x2000 characters, the
// full range of a 13-bit code.
constexpr GraphicsLayout batman_alpha_layout{.width = 8,
                                             .height = 8,
                                             .total = WHOLE_REGION,
                                             .planes = 2,
                                             .plane_offset = {0, 4},
                                             .x_offset = {0, 1, 2, 3, 8, 9, 10, 11},
                                             .y_offset = steps(0, 8, 16),
                                             .element_increment = 128};

// The order matters: batman_alpha names index 2, the last entry. Its 64 colours have four pens
// each and fill palette entries 0 to 255, just below the objects' base of 256.
constexpr GraphicsDecodeEntry batman_graphics[] = {
    {REGION_TYPE_GFX3, 0, &batman_tile_layout, 512, 64},
    {REGION_TYPE_GFX2, 0, &batman_tile_layout, 256, 64},
    {REGION_TYPE_GFX1, 0, &batman_alpha_layout, 0, 64},
};

void batman_machine(MachineDescription& md) {
    // The main processor is added before jsa_iii_config runs, so it is number 0 and the sound
    // board's processor can be number 1, as batman_latch_w and init_batman expect.
    mdesc_add_cpu(md, "main", CPU_M68000, main_clock)->memory(batman_map);
    md.machine_start_fn = batman_start;
    md.machine_reset_fn = batman_machine_reset;
    md.nvram_fn = atarisvc_nvram_handler;
    mdesc_set_timing(md, 60, 2500);
    md.video_flags |= VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_screen(md, 336, 240, {0, 335, 0, 239});
    md.gfx_decode_list = batman_graphics;
    // One entry for each of the 2048 words of palette RAM at 0x3e0000.
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, batman_video_start, batman_video_update);
    jsa_iii_config(md);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto batman_ports = join(
    // Start doubles as the first button.
    port(active_low(0x01ff, IPT_UNUSED), active_low(0x0200, IPT_START1),
         buttons(1, {0x0200, 0x0400}), active_low(0x0800, IPT_UNUSED),
         joystick_8way(1, {.up = 0x8000, .down = 0x4000, .left = 0x2000, .right = 0x1000})),
    port(active_low(0xffff, IPT_UNUSED)),
    port(active_low(0x000f, IPT_UNUSED), active_low(0x0030, IPT_UNUSED), service_mode(0x0040),
         active_low(0x0080, IPT_VBLANK), active_low(0xff00, IPT_UNUSED)),
    port(active_high(0x01, IPT_COIN2), active_high(0x02, IPT_COIN1), active_high(0x04, IPT_TILT),
         active_high(0x08, IPT_SERVICE1), active_low(0xf0, IPT_UNUSED)));

// Each interleaved pair supplies the two byte halves of the 68000's words and fills 0x40000 bytes,
// so three pairs make up the 0xc0000 of program. The sound program is split into banks at 0x10000
// and fixed code from 0x4000. The four sample ROMs occupy the upper half of their region, from
// 0x80000.
constexpr auto batman_roms = join(
    rom_region(REGION_TYPE_CPU1, 0xc0000),
    rom_interleaved(0x00000, 0x20000, {"085-2030.10r", "085-2031.7r"}),
    rom_interleaved(0x40000, 0x20000, {"085-2032.91r", "085-2033.6r"}),
    rom_interleaved(0x80000, 0x20000, {"085-2034.9r", "085-2035.5r"}),
    rom_region(REGION_TYPE_CPU2, 0x14000),
    rom_load("085-1040.12c", 0x10000, 0x4000),
    rom_continue(0x04000, 0xc000),
    rom_image(REGION_TYPE_GFX1, "085-2009.10m", 0x20000, REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_GFX2, 0x100000,
                      {"085-1010.13r", "085-1014.14r", "085-1011.13m", "085-1015.14m",
                       "085-1012.13f", "085-1016.14f", "085-1013.13c", "085-1017.14c"},
                      REGIONFLAG_INVERT | REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_GFX3, 0x100000,
                      {"085-1018.15r", "085-1022.16r", "085-1019.15m", "085-1023.16m",
                       "085-1020.15f", "085-1024.16f", "085-1021.15c", "085-1025.16c"},
                      REGIONFLAG_INVERT | REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_SOUND1, 0x100000),
    rom_series(0x80000, 0x20000, {"085-1041.19e", "085-1042.17e", "085-1043.15e", "085-1044.12e"}));
// clang-format on

constexpr GameRecord games[] = {
    {"batman", "", "1991", "Batman", "Atari Games", batman_machine, batman_ports, batman_roms,
     ORIENT_ROT0, init_batman},
};

}  // namespace

// As a const object it needs extern to be seen by other files; the records themselves stay in the
// unnamed namespace.
extern const GameTable batman_games{games};

}  // namespace vesk
