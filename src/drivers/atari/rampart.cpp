// Atari Games' Rampart board and the Arcade Classics prototypes built on its design: a 68000 with
// an 8-bit bitmap of 512 x 256 pixels in 64K words of RAM, linked motion objects over it, the
// 6-6-6 palette of two words a colour, and an OKI M6295 that the 68000 plays itself; Rampart
// adds a YM2413. There is neither playfield nor text layer. Rampart's window of program ROM at
// 0x140000 is banked by a device that is not described; it shows the ROM as loaded.
#include <algorithm>
#include <vector>

#include "audio/fm/ym2413.h"
#include "audio/pcm/okim6295.h"
#include "drivers/atari/atari_mo.h"
#include "drivers/atari/atarigen.h"
#include "drivers/common/saved_bitmap.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// The width must stay even, as the renderer unpacks two pixels from each word. It is a little more
// than the screen shows: rampart_board makes columns 4 to 339 visible.
constexpr int width = 344;
constexpr int height = 240;
// 256 words are 512 pixels, so a row of RAM runs on past the 344 pixels that are drawn. The 64K
// words make 256 such rows, of which the first 240 are used.
constexpr u32 row_words = 256;

// The picture, redrawn row by row from the bitmap RAM as it changes.
struct {
    // Filled in by the memory maps, and null until then, so the code that uses it tests the base
    // first.
    MappedRam<u16> ram;
    std::vector<u8> dirty;  // a byte a row
    Bitmap* bitmap = nullptr;
    // Kept here because both boards share rampart_video_update. Each board's video start sets it.
    bool has_motion_objects = true;
} video;

// Used after a saved state is loaded: the RAM then changes without passing through
// rampart_bitmap_w, and no row would be marked.
void mark_all_dirty() { std::ranges::fill(video.dirty, u8{1}); }

// Merges the written byte lanes into the RAM and marks the row for redrawing if the word really
// changed. The renderer does the drawing later, so many writes to one row cost one redraw.
void rampart_bitmap_w(u32 offset, u16 data, u16 mem_mask) {
    if (!video.ram.base) return;
    u16& word = video.ram[offset];
    const u16 previous = word;
    combine_data(word, data, mem_mask);
    if (word == previous) return;
    // Word 0x1234 is row 0x12 = 18, word 0x34 = 52 of that row, or pixels 104 and 105. The
    // remainder keeps the row within the RAM.
    const u32 row = (offset % video.ram.count()) / row_words;
    // Rows 240 to 255 exist in RAM but have no flag, so the row has to be tested before it is used
    // as an index.
    if ((offset & (row_words - 1)) < u32(width) && row < u32(height)) video.dirty[row] = 1;
}

// Every row starts out marked, so that the first frame draws the whole picture. A false result
// means that the bitmap could not be made, and both video starts then give up.
bool rampart_bitmap_start() {
    video.dirty.assign(height, 1);
    video.bitmap = tracked_bitmap_create_depth(width, height, 8);
    if (!video.bitmap) return false;
    ss_register_postload_func(mark_all_dirty);
    return true;
}

// Each word holds two pixels, the left one in its high byte.
void rampart_bitmap_render(Bitmap* bitmap, const Rectangle* clip) {
    // With no RAM mapped yet the rows are skipped, but the picture is still copied out below.
    if (video.ram.base) {
        u8 pixels[width];
        for (int y = 0; y < height; ++y) {
            if (!video.dirty[size_t(y)]) continue;
            // 172 words make the 344 pixels. A word of 0x1234 at x = 5 puts 0x12 in pixel 10 and
            // 0x34 in pixel 11.
            for (u32 x = 0; x < u32(width) / 2; ++x) {
                const u16 word = video.ram[u32(y) * row_words + x];
                pixels[2 * x] = high_byte(word);
                pixels[2 * x + 1] = low_byte(word);
            }
            // A pixel is a whole byte looked up in the pens, so the bitmap uses colours 0 to 255
            // and leaves those from 0x100 to the motion objects.
            bitmap_draw_row8(video.bitmap, 0, y, pixels, Machine->pens);
            // Cleared only once the row is drawn; from here on it is skipped until a write changes
            // it again.
            video.dirty[size_t(y)] = 0;
        }
    }
    // The whole picture is copied even when no row was redrawn, because the objects are drawn on
    // the output and last frame's must be covered.
    copybitmap(bitmap, video.bitmap, false, false, 0, 0, clip, DRAW_OPAQUE);
}

// --- Interrupts ---------------------------------------------------------------------------------

// The video interrupt is raised each frame, but the board does not wire it.
void rampart_update_interrupts() { atarisvc_main_irq_level(atarisvc_scanline_int_state() ? 4 : 0); }

// At lines 0, 64, 128 and 192.
void rampart_scanline_update(int scanline) {
    // The timer calls at every 32nd line. Bit 5 is clear at 64 and set at 96, so every other call
    // raises the interrupt.
    if (!bit(scanline, 5)) atarisvc_scanline_int_raise();
}

// The interrupt code is given its level function before the scanline timer is set going, since the
// timer's callback raises interrupts through it. A raised one is taken back by the program's write
// to the acknowledge range in the maps.
void rampart_machine_reset() {
    atarisvc_eeprom_reset();
    atarisvc_interrupt_reset(rampart_update_interrupts);
    atarisvc_scanline_timer_reset(rampart_scanline_update, 32);
}

// --- Sound --------------------------------------------------------------------------------------

void rampart_ym2413_byte_w(u32 offset, u8 data) {
    // The chip has two write addresses: the first word, at 0x480000, selects a register, and the
    // second, at 0x480002, sends the data for it. The map passes the high byte of the bus.
    if (offset & 1) {
        YM2413_data_0_w(0, data);
    } else {
        YM2413_select_0_w(0, data);
    }
}

// The two byte lanes do separate jobs and are tested one by one, so a byte write to one half
// leaves the other half's settings alone.
void rampart_latch_w(u32, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask) && bit(data, 12)) error_log_printf("Color bank set to 1!\n");
    if (accessing_low_byte(mem_mask)) {
        // Three bits of volume are scaled to per cent: 7 gives 100, and 5 gives 500 / 7 = 71,
        // rounded down. The OKI chip has one bit, full or silent.
        atarisvc_set_ym2413_vol(bits(data, 1, 3) * 100 / 7);
        atarisvc_set_oki6295_vol(bit(data, 5) ? 100 : 0);
    }
}

// Bit 7 picks the upper half of the samples.
void arcadecl_latch_w(u32, u16 data, u16 mem_mask) {
    // The bank and the volume are both in the low byte, so a write to the high byte alone is
    // ignored and cannot switch the samples.
    if (!accessing_low_byte(mem_mask)) return;
    OKIM6295_set_rom_bank(0, bit(data, 7) ? 0x40000 : 0);
    // Five bits of volume this time: 31 gives 100 per cent and 16 gives 1600 / 31 = 51.
    atarisvc_set_oki6295_vol(bits(data, 0, 5) * 100 / 31);
}

// --- Video --------------------------------------------------------------------------------------

constexpr AtariMotionObjectDesc rampart_motion_objects{.gfx_index = 0,
                                                       .banks = 1,
                                                       .linked = 1,
                                                       .slip_height = 8,
                                                       .update_interval = 8,
                                                       .palette_base = 0x100,
                                                       .max_colors = 0x100,
                                                       .link = mo_word(0, 0x00ff),
                                                       .code = mo_word(1, 0x7fff),
                                                       .color = mo_word(2, 0x000f),
                                                       .x = mo_word(2, 0xff80),
                                                       .y = mo_word(3, 0xff80),
                                                       .width = mo_word(3, 0x0070),
                                                       .height = mo_word(3, 0x0007),
                                                       .hflip = mo_word(1, 0x8000)};

// Built by a function that runs at once, so that the copy can be altered and still be a constant.
// All but slip_height follows rampart_motion_objects, and a change there reaches both boards.
constexpr AtariMotionObjectDesc arcadecl_motion_objects = [] {
    AtariMotionObjectDesc desc = rampart_motion_objects;
    desc.slip_height = 0;
    return desc;
}();

// The bitmap comes first, and the objects are not set up if it fails. The scroll is set after
// atarimo_init has succeeded.
bool rampart_video_start() {
    if (!rampart_bitmap_start() || !atarimo_init(0, rampart_motion_objects)) return false;
    atarimo_set_xscroll(0, -4, 0);
    // Set even though it is the initial value: video is shared by all the games here, and
    // arcadecl_video_start may have left it false.
    video.has_motion_objects = true;
    return true;
}

// Sparkz's objects' region is all but empty: it has none.
bool arcadecl_video_start() {
    if (!rampart_bitmap_start() || !atarimo_init(0, arcadecl_motion_objects)) return false;
    atarimo_set_xscroll(0, -4, 0);
    atarimo_set_yscroll(0, 272, 0);
    // Sparkz's region of 0x20 bytes holds a single object tile of 32 bytes, so the flag becomes
    // false. Arcade Classics has 0x80000 / 32 = 16384 tiles. The empty test must come first, as it
    // guards the access to gfx[0].
    video.has_motion_objects = !Machine->gfx.empty() && Machine->gfx[0]->element_count > 10;
    return true;
}

// The bitmap is opaque and would cover the objects if it were drawn after them.
void rampart_video_update(Bitmap* bitmap, const Rectangle* clip) {
    rampart_bitmap_render(bitmap, clip);
    if (video.has_motion_objects) atarimo_render(0, bitmap, clip, nullptr, nullptr);
}

// --- The machines -------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> rampart_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,                        HANDLER_ROM},
    {0x140000, 0x147fff, HANDLER_ROM,                        HANDLER_ROM},
    {0x200000, 0x21ffff, HANDLER_RAM,                        {rampart_bitmap_w, &video.ram}},
    {0x220000, 0x3bffff, {},                                 HANDLER_NOP},
    {0x3c0000, 0x3c07ff, HANDLER_RAM,                        {atarisvc_expanded_666_paletteram_w, &paletteram16}},
    {0x3c0800, 0x3dffff, {},                                 HANDLER_NOP},
    {0x3e0000, 0x3e07ff, HANDLER_RAM,                        {atarimo_0_spriteram_w, &atarimo_0_spriteram}},
    {0x3e0800, 0x3e3f3f, HANDLER_RAM,                        HANDLER_RAM},
    {0x3e3f40, 0x3e3f7f, HANDLER_RAM,                        {atarimo_0_slipram_w, &atarimo_0_slipram}},
    {0x3e3f80, 0x3effff, HANDLER_RAM,                        HANDLER_RAM},
    {0x460000, 0x460001, msb_r<OKIM6295_status_0_r, 0xff>,   OKIM6295_data_0_msb_w},
    {0x480000, 0x480003, {},                                 msb_w<rampart_ym2413_byte_w>},
    {0x500000, 0x500fff, atarisvc_eeprom_r,                  {atarisvc_eeprom_w, &atarisvc_eeprom}},
    {0x5a0000, 0x5affff, {},                                 atarisvc_eeprom_enable_w},
    {0x640000, 0x640001, in_port_0_word_r,                   rampart_latch_w},
    {0x640002, 0x640003, in_port_1_word_r,                   {}},
    {0x6c0000, 0x6c0001, in_port_2_word_r,                   {}},
    {0x6c0002, 0x6c0003, in_port_3_word_r,                   {}},
    {0x6c0004, 0x6c0005, in_port_4_word_r,                   {}},
    {0x6c0006, 0x6c0007, in_port_5_word_r,                   {}},
    {0x6c0008, 0x6c0009, in_port_6_word_r,                   {}},
    {0x6c000a, 0x6c000b, in_port_7_word_r,                   {}},
    {0x720000, 0x72ffff, {},                                 watchdog_kick16_w},
    {0x7e0000, 0x7effff, {},                                 atarisvc_scanline_int_ack_w},
};

// The bitmap, palette and object RAM sit where Rampart has them, but the SLIP RAM moves to the
// last 64 bytes before 0x3f0000. The input, sound and control registers are gathered from 0x640000
// to 0x647fff. There is no row for a YM2413, nor for a ROM window at 0x140000.
constexpr MapRow<u16> arcadecl_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,                        HANDLER_ROM},
    {0x200000, 0x21ffff, HANDLER_RAM,                        {rampart_bitmap_w, &video.ram}},
    {0x3c0000, 0x3c07ff, HANDLER_RAM,                        {atarisvc_expanded_666_paletteram_w, &paletteram16}},
    {0x3e0000, 0x3e07ff, HANDLER_RAM,                        {atarimo_0_spriteram_w, &atarimo_0_spriteram}},
    {0x3e0800, 0x3effbf, HANDLER_RAM,                        HANDLER_RAM},
    {0x3effc0, 0x3effff, HANDLER_RAM,                        {atarimo_0_slipram_w, &atarimo_0_slipram}},
    {0x640000, 0x640001, in_port_0_word_r,                   {}},
    {0x640002, 0x640003, in_port_1_word_r,                   {}},
    {0x640010, 0x640011, in_port_2_word_r,                   {}},
    {0x640012, 0x640013, in_port_3_word_r,                   {}},
    {0x640020, 0x640021, in_port_4_word_r,                   {}},
    {0x640022, 0x640023, in_port_5_word_r,                   {}},
    {0x640024, 0x640025, in_port_6_word_r,                   {}},
    {0x640026, 0x640027, in_port_7_word_r,                   {}},
    {0x640040, 0x64004f, {},                                 arcadecl_latch_w},
    {0x640060, 0x64006f, {},                                 atarisvc_eeprom_enable_w},
    {0x641000, 0x641fff, atarisvc_eeprom_r,                  {atarisvc_eeprom_w, &atarisvc_eeprom}},
    {0x642000, 0x642001, msb_r<OKIM6295_status_0_r, 0xff>,   OKIM6295_data_0_msb_w},
    {0x646000, 0x646fff, {},                                 atarisvc_scanline_int_ack_w},
    {0x647000, 0x647fff, {},                                 watchdog_kick16_w},
};
// clang-format on

constexpr GraphicsLayout rampart_object_layout{.width = 8,
                                               .height = 8,
                                               .total = WHOLE_REGION,
                                               .planes = 4,
                                               .plane_offset = {0, 1, 2, 3},
                                               .x_offset = steps(0, 8, 4),
                                               .y_offset = steps(0, 8, 32),
                                               .element_increment = 256};

// 16 colours of 16 pens from 256 on fill the upper half of the 512-colour palette, in line with
// palette_base in the object description.
constexpr GraphicsDecodeEntry rampart_graphics[] = {
    {REGION_TYPE_GFX1, 0, &rampart_object_layout, 256, 16},
};

constexpr OKIM6295Interface rampart_oki{
    .num = 1, .frequency = {7'231}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {100}};
constexpr YM2413Interface rampart_ym2413{.num = 1, .baseclock = 3'579'545, .mixing_level = {75}};

// The set-up common to both boards. It leaves the video functions to the caller, which must add
// them, because the two boards start their motion objects differently.
void rampart_board(MachineDescription& md, int clock, const AddressMap& map) {
    mdesc_add_cpu(md, "main", CPU_M68000, clock)->memory(map).vblank_irq(atarisvc_video_int_raise);
    md.machine_start_fn = atarisvc_start;
    md.machine_reset_fn = rampart_machine_reset;
    md.nvram_fn = atarisvc_nvram_handler;
    mdesc_set_timing(md, 60, 2500);
    md.video_flags |= VIDEO_NEEDS_6BITS_PER_GUN;
    // The bitmap is 344 wide, but columns 4 to 339 are shown, a picture of 336.
    mdesc_set_screen(md, width, height, {4, 339, 0, 239});
    md.gfx_decode_list = rampart_graphics;
    // The palette RAM is 0x800 bytes, or 1024 words, and at two words a colour that makes 512.
    mdesc_set_palette(md, 512);
    mdesc_add_sound(md, "", rampart_oki);
}

// Rampart adds the YM2413 on top of the shared OKI chip, which is why rampart_latch_w sets two
// volumes.
void rampart_machine(MachineDescription& md) {
    rampart_board(md, 7'159'090, rampart_map);
    mdesc_set_video(md, rampart_video_start, rampart_video_update);
    mdesc_add_sound(md, "", rampart_ym2413);
}

// The same board at twice Rampart's clock, with its own map and without the YM2413.
void arcadecl_machine(MachineDescription& md) {
    rampart_board(md, 14'318'180, arcadecl_map);
    mdesc_set_video(md, arcadecl_video_start, rampart_video_update);
}

void init_rampart() {
    atarisvc_eeprom_default = {};
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
    // The copy ends at exactly 0x148000, so a smaller region is left alone rather than written
    // past its end.
    if (rom.size() >= 0x148000) {
        // This fills the window at 0x140000 with the 32 KB that were loaded at 0x40000. No ROM is
        // loaded to the window's own address, so without the copy the program would not find its
        // code or data there.
        std::copy(rom.begin() + 0x40000, rom.begin() + 0x48000, rom.begin() + 0x140000);
    }
}

void init_arcadecl() { atarisvc_eeprom_default = {}; }

// No file is loaded into Sparkz's object region, so it is filled with zeros to give its one tile
// known contents. That tile is also why arcadecl_video_start turns the objects off.
void init_sparkz() {
    atarisvc_eeprom_default = {};
    std::ranges::fill(region_bytes(REGION_TYPE_GFX1), u8{0});
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto trackball(int player, u32 axis, u32 reverse, u8 sensitivity, u8 key_delta) {
    // The reverse argument is either 0 or IPF_REVERSE and is simply merged into the type. The
    // counter uses the low byte of the port.
    return port(analog(0x00ff, axis | reverse | ipf_player(player),
                       {.sensitivity = sensitivity, .key_delta = key_delta}));
}

// Fixes the sensitivity and key step that all three of Rampart's trackballs share.
constexpr auto rampart_trackball(int player, u32 axis, u32 reverse) {
    return trackball(player, axis, reverse, 100, 30);
}

// The argument is tested for zero only, and it chooses which setting of the player switch is the
// default: 0 for two players, anything else for three. It does not add or remove any input.
constexpr auto rampart_switches(u16 players) {
    return join(
        port(active_low(0x0001, IPT_UNUSED), active_low(0x0002, IPT_BUTTON2 | ipf_player(3)),
             dip(0x0004, "Number of Players",
                 {{0x0000, "2-player Version", players == 0},
                  {0x0004, "3-player Version", players != 0}}),
             active_low(0x00f8, IPT_UNUSED), buttons(2, {0x0100, 0x0200}), buttons(3, {0x0400}),
             active_high(0x0800, IPT_VBLANK), active_low(0xf000, IPT_UNUSED)),
        port(service_switch(0x0001), active_low(0x0002, IPT_COIN2), active_low(0x0004, IPT_COIN1),
             active_low(0x00f8, IPT_UNUSED), buttons(1, {0x0100, 0x0200}),
             active_low(0x0400, IPT_UNUSED), service_mode(0x0800), active_low(0xf000, IPT_UNUSED)));
}

// The order of the ports is the order of the map's words from 0x6c0000: player 2, then 1, then 3,
// vertical before horizontal. The two switch ports come first, as ports 0 and 1.
constexpr auto rampart_ports =
    join(rampart_switches(0x0004), rampart_trackball(2, IPT_TRACK_Y, 0),
         rampart_trackball(2, IPT_TRACK_X, IPF_REVERSE), rampart_trackball(1, IPT_TRACK_Y, 0),
         rampart_trackball(1, IPT_TRACK_X, IPF_REVERSE), rampart_trackball(3, IPT_TRACK_Y, 0),
         rampart_trackball(3, IPT_TRACK_X, IPF_REVERSE));

// A stick takes four bits, left lowest, and reads 1 when pushed, unlike the active-low buttons.
// With shift 4, up is 0x04 << 4 = 0x40.
constexpr auto stick_4way(int player, int shift) {
    return joystick_4way(player,
                         {.up = u16(0x04 << shift),
                          .down = u16(0x08 << shift),
                          .left = u16(0x01 << shift),
                          .right = u16(0x02 << shift)},
                         Active::high);
}

// The three sticks share port 2, where the trackball version has its first axis. The five empty
// ports bring the total to eight, because the map goes on reading ports 3 to 7.
constexpr auto ramprt2p_ports = join(
    rampart_switches(0),
    port(stick_4way(2, 0), stick_4way(1, 4), stick_4way(3, 8), active_high(0xf000, IPT_UNUSED)),
    port(), port(), port(), port(), port());

// Start stands before the three buttons, the last first.
constexpr auto arcadecl_player(int player) {
    // The top four bits are left for the caller to describe: Arcade Classics marks them unused,
    // and Sparkz puts its stick there.
    return join(active_low(0x00ff, IPT_UNUSED),
                active_low(0x0100, player == 1 ? IPT_START1 : IPT_START2),
                buttons(player, {0x0800, 0x0400, 0x0200}));
}

// This makes two ports, not one. Following the two players' ports they become 2 and 3, which the
// map reads at 0x640010 and 0x640012.
constexpr auto arcadecl_system =
    join(port(active_low(0x003f, IPT_UNUSED), service_mode(0x0040), active_high(0x0080, IPT_VBLANK),
              active_low(0xff00, IPT_UNUSED)),
         port(active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2),
              active_low(0x000c, IPT_UNUSED), service_switch(0x0010), service_switch(0x0020),
              active_low(0xffc0, IPT_UNUSED)));

// Horizontal comes before vertical here, the reverse of Rampart's order, and player 2 again before
// player 1. These are ports 4 to 7, read from 0x640020 on.
constexpr auto arcadecl_ports =
    join(port(arcadecl_player(1), active_low(0xf000, IPT_UNUSED)),
         port(arcadecl_player(2), active_low(0xf000, IPT_UNUSED)), arcadecl_system,
         trackball(2, IPT_TRACK_X, IPF_REVERSE, 50, 32), trackball(2, IPT_TRACK_Y, 0, 50, 32),
         trackball(1, IPT_TRACK_X, IPF_REVERSE, 50, 32), trackball(1, IPT_TRACK_Y, 0, 50, 32));

// The stick fills bits 12 to 15, the ones arcadecl_player leaves free.
constexpr auto sparkz_player(int player) {
    return port(
        arcadecl_player(player),
        joystick_4way(player, {.up = 0x8000, .down = 0x4000, .left = 0x2000, .right = 0x1000}));
}

// Sparkz has no trackballs, but the map it shares with Arcade Classics reads ports 4 to 7, so
// empty ones stand in their places.
constexpr auto sparkz_ports =
    join(sparkz_player(1), sparkz_player(2), arcadecl_system, port(), port(), port(), port());

// --- ROMs and games -----------------------------------------------------------------------------

// clang-format off
constexpr auto rampart_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x148000),
    rom_interleaved(0x00000, 0x80000, {"082-1033.13l", "082-1032.13j"}),
    rom_interleaved(0x00000, 0x10000, {"082-2031.13l", "082-2030.13h"}),
    rom_image(REGION_TYPE_GFX1, "082-1009.2n", 0x20000, REGIONFLAG_INVERT | REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_SOUND1, 0x40000, {"082-1007.2d", "082-1008.1d"}));

// The samples take 0x80000 bytes, two halves of 0x40000, and arcadecl_latch_w switches between
// them.
constexpr auto arcadecl_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x100000),
    rom_interleaved(0x00000, 0x80000, {"pgm0", "prog1"}),
    rom_image(REGION_TYPE_GFX1, "atcl_mob", 0x80000, REGIONFLAG_INVERT | REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_SOUND1, "adpcm", 0x80000));

// The object region is just large enough for one 32-byte tile and names no file; init_sparkz fills
// it.
constexpr auto sparkz_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x100000),
    rom_interleaved(0x00000, 0x80000, {"sparkzpg.0", "sparkzpg.1"}),
    rom_region(REGION_TYPE_GFX1, 0x20),
    rom_image(REGION_TYPE_SOUND1, "sparkzsn", 0x80000));
// clang-format on

constexpr auto rampart_set_roms = unnamed(rampart_roms);

constexpr u32 protected_flags = ORIENT_ROT0 | GAMEFLAG_PROTECTION;

constexpr GameRecord rampart{"rampart",       "",
                             "1990",          "Rampart (3-player Trackball)",
                             "Atari Games",   rampart_machine,
                             rampart_ports,   rampart_roms,
                             protected_flags, init_rampart};

// The two joystick versions are clones of Rampart that replace its inputs and ROM list. Arcade
// Classics and Sparkz are entries of their own, which share a machine but differ in inputs, ROMs
// and init function.
constexpr GameRecord games[] = {
    rampart,
    clone_of(rampart, "ramprt2p", "Rampart (2-player Joystick)",
             {.input_port_list = ramprt2p_ports, .rom_list = rampart_set_roms}),
    clone_of(rampart, "rampartj", "Rampart (Japan, 2-player Joystick)",
             {.input_port_list = ramprt2p_ports, .rom_list = rampart_set_roms}),
    {"arcadecl", "", "1992", "Arcade Classics (prototype)", "Atari Games", arcadecl_machine,
     arcadecl_ports, arcadecl_roms, ORIENT_ROT0, init_arcadecl},
    {"sparkz", "", "1992", "Sparkz (prototype)", "Atari Games", arcadecl_machine, sparkz_ports,
     sparkz_roms, ORIENT_ROT0, init_sparkz},
};

}  // namespace

// Declared extern so that the table can be reached from outside; the records it refers to stay
// private to this file.
extern const GameTable rampart_games{games};

}  // namespace vesk
