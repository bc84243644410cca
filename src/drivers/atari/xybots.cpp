// Atari Games' Xybots board: a 68000 with a JSA I sound board whose YM2151 outputs cross over, a
// 64 x 32 playfield of 8 x 8 tiles, motion objects in a plain list with a priority of their own,
// and a text layer. A window of the program ROM is banked by a device that is not described; it
// shows the ROM as loaded.
#include "drivers/atari/atari_an.h"
#include "drivers/atari/atari_jsa.h"
#include "drivers/atari/atari_mo.h"
#include "drivers/atari/atarigen.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Runs a board whose video is set up by tables and drawn a whole frame at a time, with no work per
// scanline. The vertical blank raises the main interrupt, the program acknowledges it through the
// map, and the shared Atari code handles video RAM, EEPROM and sound traffic. Two places remap
// object and playfield colours with the same XOR, one when video starts and one in the priority
// callback, so they have to change together. The only state of its own is a bit that flips as an
// input port is read.
constexpr int main_clock = 7'159'090;

// Holds only the phase of bit 10, as 0 or 0x0400, so that it can be XORed straight into the port's
// value.
struct {
    u32 h256 = 0x0400;
} board;

void xybots_start() {
    // The shared start comes first, then the board's own field is registered under its name, so
    // that a saved state resumes with the same phase.
    atarisvc_start();
    start_state("xybots", board, board.h256);
}

void xybots_update_interrupts() {
    // Sound is tested last and so outranks video: with both pending the level is 2, and it falls
    // to 1 when sound has been served. With neither pending, level 0 drops the request.
    int level = 0;
    if (atarisvc_video_int_state()) level = 1;
    if (atarisvc_sound_int_state()) level = 2;
    atarisvc_main_irq_level(level);
}

// Bit 10 toggles with every read.
u16 xybots_special_port1_r(u32, u16) {
    u16 value = u16(input_port_read(1));
    // Bits 9 and 10 are declared active low and unused, so they idle at 1. A command still waiting
    // for the sound CPU pulls bit 9 to 0.
    if (atarisvc_cpu_to_sound_ready()) value ^= 0x0200;
    // The phase flips before it is used. From the initial 0x0400 the first read gives 0 and leaves
    // bit 10 at 1, the second gives 0x0400 and turns it to 0, and so on. A debugger or other extra
    // read of this port would shift the sequence.
    board.h256 ^= 0x0400;
    return u16(value ^ (board.h256 & 0x0400));
}

void xybots_machine_reset() {
    atarisvc_eeprom_reset();
    // The callback is what turns pending flags into a CPU level, so without it neither the
    // vertical blank nor the sound board could interrupt the program.
    atarisvc_interrupt_reset(xybots_update_interrupts);
    atarijsa_reset();
}

void init_xybots() {
    atarisvc_eeprom_default = {};
    // Port 2 holds the coin switches, and mask 0x0100 of port 1 is the service switch, as
    // xybots_ports lays them out. Reordering the ports means changing these numbers.
    atarijsa_init(1, 2, 1, 0x0100);
    atarisvc_init_6502_speedup(1, 0x4157, 0x416f);
}

// --- Video --------------------------------------------------------------------------------------

constexpr AtariPlayfieldDesc xybots_playfield{.gfx_index = 0,
                                              .cols = 64,
                                              .rows = 32,
                                              .xmult = 1,
                                              .ymult = 64,
                                              .palette_base = 0x200,
                                              .max_colors = 0x100,
                                              .tile_mask = 0x1fff,
                                              .color_mask = 0x7800,
                                              .hflip_mask = 0x8000};

// Link and code share word 0, which does no harm because the list is not linked. The link mask
// still gives the list's size: 64 entries of four words fill the 0x200 bytes of sprite RAM. The 14
// code bits reach 16,384 tiles, the whole of GFX2 at 32 bytes a tile. Priority has a word to
// itself.
constexpr AtariMotionObjectDesc xybots_motion_objects{.gfx_index = 1,
                                                      .banks = 1,
                                                      .linked = 0,
                                                      .update_interval = 8,
                                                      .palette_base = 0x100,
                                                      .max_colors = 0x300,
                                                      .link = mo_word(0, 0x003f),
                                                      .code = mo_word(0, 0x3fff),
                                                      .color = mo_word(3, 0x000f),
                                                      .x = mo_word(3, 0xff80),
                                                      .y = mo_word(2, 0xff80),
                                                      .height = mo_word(2, 0x0007),
                                                      .hflip = mo_word(0, 0x8000),
                                                      .priority = mo_word(1, 0x000f)};

// 64 x 32 words take all 0x1000 bytes of the text RAM. Bit 15 makes a character opaque, so that
// its background pen hides the layers below.
constexpr AtariAlphaDesc xybots_alpha{.gfx_index = 2,
                                      .cols = 64,
                                      .rows = 32,
                                      .palette_base = 0,
                                      .max_colors = 0x80,
                                      .tile_mask = 0x03ff,
                                      .color_mask = 0x7000,
                                      .opaque_mask = 0x8000};

bool xybots_video_start() {
    // Each layer has to be set up before its tables exist, so the colour loop comes after the
    // three calls, and a failure in one of them ends the start.
    if (!ataripf_init(0, xybots_playfield) || !atarimo_init(0, xybots_motion_objects) ||
        !atarian_init(0, xybots_alpha)) {
        return false;
    }
    // Colours 0 to 7 stay as they are, while 8 to 15 become 39 down to 32: 8 ^ 0x2f = 0x27 and 15
    // ^ 0x2f = 0x20. In sets of 16 pens from entry 0x100, the upper half lands at 0x300-0x37f in
    // reverse order, clear of the playfield's 0x200-0x2ff.
    for (u8& color : atarimo_get_color_lookup(0)) {
        if (bit(color, 3)) color ^= 0x2f;
    }
    return true;
}

// A tile covers an object whose priority is above the tile's colour.
int xybots_overrender_cb(AtariPfOverrenderData& data, int stage) {
    // Each object goes on to the tile test, since nothing here depends on its pens. The mask has
    // only bit 0 set, which leaves the object's pen 0 out of the redraw, as the object shows
    // nothing there.
    if (stage == 0) {
        data.draw_mode = DRAW_OPAQUE;
        data.transparent = 0;
        data.priority_mask = 1;
        return 1;
    }
    if (stage != 1) return 0;
    // The XOR is its own inverse, so colours 0x20 to 0x27 fold back to 15 down to 8, the numbers
    // from before the remapping, and can be compared with a four-bit priority.
    int color = data.pf_color;
    if (bit(color, 5)) color ^= 0x2f;
    // XOR with 15 turns the raw priority p into 15 - p. Raw priority 4 gives 11, so tiles of
    // colour 0 to 10 cover the object; raw 15 gives 0 and no tile does. A larger raw value thus
    // keeps the object in front of more tiles.
    return color < (data.mo_priority ^ 15);
}

void xybots_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // Objects need the finished playfield beneath them, because their pass puts chosen tiles back
    // on top. The text is drawn last and lies over both.
    ataripf_render(0, bitmap, clip);
    atarimo_render(0, bitmap, clip, xybots_overrender_cb, nullptr);
    atarian_render(0, bitmap, clip);
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> xybots_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,            HANDLER_ROM},
    {0xff8000, 0xff8fff, HANDLER_RAM,            {atarian_0_vram_w, &atarian_0_base}},
    {0xff9000, 0xffadff, HANDLER_RAM,            HANDLER_RAM},
    {0xffae00, 0xffafff, HANDLER_RAM,            {atarimo_0_spriteram_w, &atarimo_0_spriteram}},
    {0xffb000, 0xffbfff, HANDLER_RAM,            {ataripf_0_simple_w, &ataripf_0_base}},
    {0xffc000, 0xffc7ff, HANDLER_RAM,            {paletteram16_IIIIRRRRGGGGBBBB_w, &paletteram16}},
    {0xffd000, 0xffdfff, atarisvc_eeprom_r,      {atarisvc_eeprom_w, &atarisvc_eeprom}},
    {0xffe000, 0xffe0ff, atarisvc_sound_r,       {}},
    {0xffe100, 0xffe1ff, in_port_0_word_r,       {}},
    {0xffe200, 0xffe2ff, xybots_special_port1_r, {}},
    {0xffe800, 0xffe8ff, {},                     atarisvc_eeprom_enable_w},
    {0xffe900, 0xffe9ff, {},                     atarisvc_sound_w},
    {0xffea00, 0xffeaff, {},                     watchdog_kick16_w},
    {0xffeb00, 0xffebff, {},                     atarisvc_video_int_ack_w},
    {0xffee00, 0xffeeff, {},                     atarisvc_sound_reset_w},
};
// clang-format on

constexpr GraphicsLayout xybots_tile_layout{.width = 8,
                                            .height = 8,
                                            .total = WHOLE_REGION,
                                            .planes = 4,
                                            .plane_offset = {0, 1, 2, 3},
                                            .x_offset = steps(0, 8, 4),
                                            .y_offset = steps(0, 8, 32),
                                            .element_increment = 256};

// A row is 16 bits: each byte carries four pixels, with one plane in the high nibble and the other
// in the low. A character takes 16 bytes.
constexpr GraphicsLayout xybots_alpha_layout{.width = 8,
                                             .height = 8,
                                             .total = WHOLE_REGION,
                                             .planes = 2,
                                             .plane_offset = {0, 4},
                                             .x_offset = {0, 1, 2, 3, 8, 9, 10, 11},
                                             .y_offset = steps(0, 8, 16),
                                             .element_increment = 128};

// The start entries must agree with the layers' palette_base values: playfield at 512, objects at
// 256, text at 0. The objects' 48 sets of 16 run to entry 1023 and so span the playfield's range
// as well.
constexpr GraphicsDecodeEntry xybots_graphics[] = {
    {REGION_TYPE_GFX1, 0, &xybots_tile_layout, 512, 16},
    {REGION_TYPE_GFX2, 0, &xybots_tile_layout, 256, 48},
    {REGION_TYPE_GFX3, 0, &xybots_alpha_layout, 0, 64},
};

void xybots_machine(MachineDescription& md) {
    // The blank only marks the video interrupt as pending; xybots_update_interrupts chooses the
    // level, and a write to 0xffeb00 acknowledges it.
    mdesc_add_cpu(md, "main", CPU_M68000, main_clock)
        ->memory(xybots_map)
        .vblank_irq(atarisvc_video_int_raise);
    jsa_i_swapped_config(md);
    md.machine_start_fn = xybots_start;
    md.machine_reset_fn = xybots_machine_reset;
    md.nvram_fn = atarisvc_nvram_handler;
    mdesc_set_timing(md, 60, 2500);
    md.video_flags |= VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_screen(md, 336, 240, {0, 335, 0, 239});
    md.gfx_decode_list = xybots_graphics;
    // One entry for each word of the 0x800 bytes of palette RAM at 0xffc000.
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, xybots_video_start, xybots_video_update);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto player_controls(int player, u16 shift) {
    // The masks describe one byte, and shift moves them to the player's half of the port: player 2
    // uses 0 and player 1 uses 8, so up is 0x0080 for one and 0x8000 for the other. The casts are
    // needed because shifting promotes to int, which braces will not narrow to u16.
    return join(active_low(u16(0x0001 << shift), player == 1 ? IPT_START1 : IPT_START2),
                buttons(player, {u16(0x0002 << shift)}),
                with_key(active_low(u16(0x0004 << shift), IPT_BUTTON3 | ipf_player(player),
                                    player == 1 ? "P1 Twist Right" : "P2 Twist Right"),
                         player == 1 ? KEY_X : KEY_W),
                with_key(active_low(u16(0x0008 << shift), IPT_BUTTON2 | ipf_player(player),
                                    player == 1 ? "P1 Twist Left" : "P2 Twist Left"),
                         player == 1 ? KEY_Z : KEY_Q),
                joystick_8way(player, {.up = u16(0x0080 << shift),
                                       .down = u16(0x0040 << shift),
                                       .left = u16(0x0020 << shift),
                                       .right = u16(0x0010 << shift)}));
}

// clang-format off
constexpr auto xybots_ports = join(
    port(player_controls(2, 0), player_controls(1, 8)),
    port(active_low(0x00ff, IPT_UNUSED), service_mode(0x0100), active_low(0x0600, IPT_UNUSED),
         active_high(0x0800, IPT_VBLANK), active_low(0xf000, IPT_UNUSED)),
    port(active_high(0x01, IPT_COIN2), active_high(0x02, IPT_COIN1),
         active_high(0x04, IPT_COIN3), active_low(0xf8, IPT_UNUSED)));

// The sound ROM's first 0x4000 bytes go to 0x10000, above the 6502's address space, and the rest
// to 0x4000-0xffff. The first playfield chip is half the size of its slot, so it is loaded twice
// and tiles 1024 to 2047 repeat tiles 0 to 1023.
constexpr auto xybots_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x90000),
    rom_interleaved(0x00000, 0x10000, {"2112.c17", "2113.c19"}),
    rom_interleaved(0x20000, 0x08000, {"2114.b17", "2115.b19"}),
    rom_region(REGION_TYPE_CPU2, 0x14000),
    rom_load("xybots.snd", 0x10000, 0x4000),
    rom_continue(0x04000, 0xc000),
    rom_region(REGION_TYPE_GFX1, 0x40000, REGIONFLAG_DISPOSE),
    rom_load("2102.l13", 0x00000, 0x8000),
    rom_reload(0x08000, 0x8000),
    rom_load("2103.l11", 0x10000, 0x10000),
    rom_load("2117.l7", 0x30000, 0x10000),
    rom_region(REGION_TYPE_GFX2, 0x80000, REGIONFLAG_DISPOSE),
    rom_series(0x00000, 0x10000, {"1105.de1", "1106.e1", "1107.f1", "1108.fj1", "1109.j1",
                                  "1110.k1", "1111.kl1"}),
    rom_image(REGION_TYPE_GFX3, "1101.c4", 0x2000, REGIONFLAG_DISPOSE));
// clang-format on

constexpr GameRecord games[] = {
    {"xybots", "", "1987", "Xybots", "Atari Games", xybots_machine, xybots_ports, xybots_roms,
     ORIENT_ROT0 | GAMEFLAG_PROTECTION, init_xybots},
};

}  // namespace

// Stands outside the unnamed namespace so that it is visible to other files, while the records and
// handlers it leads to stay private to this one.
extern const GameTable xybots_games{games};

}  // namespace vesk
