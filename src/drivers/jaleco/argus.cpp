// NMK's Z80 boards of 1986-1987 for Jaleco: Argus, Valtric and Butasan. A main Z80 with a 16 KB
// window into banked ROM and the video of argus_video.cpp, and a Z80 that plays one or two YM2203s
// from the command latch.
#include "audio/fm/ym2203.h"
#include "drivers/driver.h"
#include "drivers/jaleco/argus_video.h"
#include "drivers/jaleco/nmk_layouts.h"

namespace vesk {
namespace {

// --- The board ----------------------------------------------------------------------------------

struct {
    // The whole byte last written; select_bank uses only bits 0-2.
    u8 bank = 0;
} board;

constexpr u32 first_bank = 0x10000;
constexpr u32 bank_size = 0x4000;

// Bank 3 is at 0x10000 + 3 * 0x4000 = 0x1c000. The eight banks together end at 0x30000, the region
// size of Valtric and Butasan.
void select_bank() { bank_select(1, REGION_TYPE_CPU1, first_bank + (board.bank & 7u) * bank_size); }

// The held value starts at 0 and outlives a machine reset; the window shows its bank from the
// start.
void argus_machine_start() {
    start_state("argus", board, board.bank);
    // argus_bank_w ignores a write of the value already held, so without this call a program that
    // first writes 0 would never get its window set.
    select_bank();
}

void argus_bank_w(u32, u8 data) {
    if (board.bank == data) return;
    board.bank = data;
    select_bank();
}

// RST 10h, then RST 08h.
void argus_interrupt() {
    // The vector is the opcode a Z80 in interrupt mode 0 executes: 0xd7 is RST 10h and 0xcf RST
    // 08h. The loop count tells the two interrupts of a frame apart, so this relies on the 2 given
    // to vblank_irq.
    cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, cpu_getiloops() ? 0xd7 : 0xcf);
}

// Passes the chip's interrupt on as a level, so the line stays asserted until the chip lowers it.
void argus_sound_irq(int state) { cpu_set_irq_line(1, 0, state ? LINE_ASSERT : LINE_CLEAR); }

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> argus_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_ROM},
    {0xc000, 0xc000, in_port_0_r,   {}},
    {0xc001, 0xc001, in_port_1_r,   {}},
    {0xc002, 0xc002, in_port_2_r,   {}},
    {0xc003, 0xc003, in_port_3_r,   {}},
    {0xc004, 0xc004, in_port_4_r,   {}},
    {0xc200, 0xc200, {},            sound_latch_w},
    {0xc201, 0xc201, {},            argus_flip_w},
    {0xc202, 0xc202, {},            argus_bank_w},
    {0xc300, 0xc301, {},            argus_bg0_scrollx_w},
    {0xc302, 0xc303, {},            argus_bg0_scrolly_w},
    {0xc308, 0xc309, {},            argus_bg1_scrollx_w},
    {0xc30a, 0xc30b, {},            argus_bg1_scrolly_w},
    {0xc30c, 0xc30c, {},            argus_bg_status_w},
    {0xc400, 0xcfff, HANDLER_RAM,   {argus_palette_w, &argus_palette_ram}},
    {0xd000, 0xd7ff, HANDLER_RAM,   {argus_text_w, &argus_text_ram}},
    {0xd800, 0xdfff, HANDLER_RAM,   {argus_bg1_w, &argus_bg1_ram}},
    {0xe000, 0xf1ff, HANDLER_RAM,   HANDLER_RAM},
    {0xf200, 0xf7ff, HANDLER_RAM,   {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xf800, 0xffff, HANDLER_RAM,   HANDLER_RAM},
};

// Valtric has no first background, so that layer's scroll registers go nowhere. The status and
// palette handlers are replaced because they must work on Valtric's own palette layout; the text,
// second background and its scrolls stay as on Argus.
constexpr auto valtric_map = amend_map(argus_map, {
    {0xc300, 0xc303, {},          HANDLER_UNMAPPED},
    {0xc30c, 0xc30c, {},          valtric_bg_status_w},
    {0xc400, 0xcfff, HANDLER_RAM, {valtric_palette_w, &argus_palette_ram}},
});

// Here the second background takes one byte a tile, so 0x400 bytes cover its 32 x 32 tiles. The
// text and first background have no fixed address: they are reached through the paged window at
// 0xd000. Sprite RAM is 0x680 bytes, 104 entries of 16, and an entry's position matters because it
// sets the sprite's size.
constexpr MapRow<u8> butasan_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,    HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1,  HANDLER_ROM},
    {0xc000, 0xc000, in_port_0_r,    {}},
    {0xc001, 0xc001, in_port_1_r,    {}},
    {0xc002, 0xc002, in_port_2_r,    {}},
    {0xc003, 0xc003, in_port_3_r,    {}},
    {0xc004, 0xc004, in_port_4_r,    {}},
    {0xc200, 0xc200, {},             sound_latch_w},
    {0xc201, 0xc201, {},             argus_flip_w},
    {0xc202, 0xc202, {},             argus_bank_w},
    {0xc203, 0xc203, {},             butasan_page_select_w},
    {0xc300, 0xc301, {},             butasan_bg0_scrollx_w},
    {0xc302, 0xc303, {},             argus_bg0_scrolly_w},
    {0xc304, 0xc304, {},             butasan_bg0_status_w},
    {0xc308, 0xc309, {},             argus_bg1_scrollx_w},
    {0xc30a, 0xc30b, {},             argus_bg1_scrolly_w},
    {0xc30c, 0xc30c, {},             butasan_bg1_status_w},
    {0xc400, 0xc7ff, HANDLER_RAM,    {butasan_bg1_w, &argus_bg1_ram}},
    {0xc800, 0xcfff, HANDLER_RAM,    {butasan_palette_w, &argus_palette_ram}},
    {0xd000, 0xdfff, butasan_page_r, butasan_page_w},
    {0xe000, 0xefff, HANDLER_RAM,    HANDLER_RAM},
    {0xf000, 0xf67f, HANDLER_RAM,    {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xf680, 0xffff, HANDLER_RAM,    HANDLER_RAM},
};

constexpr MapRow<u8> sound_map_a[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,   HANDLER_RAM},
    {0xc000, 0xc000, sound_latch_r, {}},
};

// ROM runs on to 0xbfff here, which moves the RAM up to 0xc000 and the latch to 0xe000. Butasan's
// 0xc000-byte sound program needs this map.
constexpr MapRow<u8> sound_map_b[] = {
    {0x0000, 0xbfff, HANDLER_ROM,   HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM,   HANDLER_RAM},
    {0xe000, 0xe000, sound_latch_r, {}},
};

constexpr MapRow<u8> sound_io_a[] = {
    {0x00, 0x00, YM2203_status_0_r, YM2203_select_0_w},
    {0x01, 0x01, YM2203_data_0_r,   YM2203_data_0_w},
};

// The second chip answers at 0x80 and 0x81; the first stays where sound_io_a has it.
constexpr MapRow<u8> sound_io_b[] = {
    {0x00, 0x00, YM2203_status_0_r, YM2203_select_0_w},
    {0x01, 0x01, YM2203_data_0_r,   YM2203_data_0_w},
    {0x80, 0x80, YM2203_status_1_r, YM2203_select_1_w},
    {0x81, 0x81, YM2203_data_1_r,   YM2203_data_1_w},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry argus_graphics[] = {
    {REGION_TYPE_GFX1, 0, &nmk_packed16_layout, 0, 8},
    {REGION_TYPE_GFX2, 0, &nmk_packed16_layout, 128, 16},
    {REGION_TYPE_GFX3, 0, &nmk_packed16_layout, 384, 16},
    {REGION_TYPE_GFX4, 0, &nmk_packed8_layout, 640, 16},
};

// The video code names these sets by position: 0 sprites, 1 background, 2 text. Each has 16
// palettes of 16 colours, so the bases 0, 256 and 512 match the blocks of the palette layout and
// end at 768.
constexpr GraphicsDecodeEntry valtric_graphics[] = {
    {REGION_TYPE_GFX1, 0, &nmk_packed16_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &nmk_packed16_layout, 256, 16},
    {REGION_TYPE_GFX3, 0, &nmk_packed8_layout, 512, 16},
};

// Set 2 starts at 192 and would run into set 1's colours at 256, but its tiles use only palettes 0
// and 1, colours 192-223.
constexpr GraphicsDecodeEntry butasan_graphics[] = {
    {REGION_TYPE_GFX1, 0, &nmk_packed16_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &nmk_packed16_layout, 256, 16},
    {REGION_TYPE_GFX3, 0, &nmk_packed16_layout, 192, 16},
    {REGION_TYPE_GFX4, 0, &nmk_packed8_layout, 512, 16},
};

// --- The machines -------------------------------------------------------------------------------

constexpr int cpu_clock = 5'000'000;
constexpr int ym_clock = 1'500'000;

constexpr YM2203Interface argus_ym2203{.num = 1,
                                       .baseclock = ym_clock,
                                       .mixing_level = {level_pair(15, 50)},
                                       .irq_handler = {argus_sound_irq}};

// One handler for each chip; both drive the sound CPU's single interrupt line.
constexpr YM2203Interface valtric_ym2203{.num = 2,
                                         .baseclock = ym_clock,
                                         .mixing_level = {level_pair(15, 50), level_pair(15, 50)},
                                         .irq_handler = {argus_sound_irq, argus_sound_irq}};

constexpr YM2203Interface butasan_ym2203{.num = 2,
                                         .baseclock = ym_clock,
                                         .mixing_level = {level_pair(30, 100), level_pair(30, 100)},
                                         .irq_handler = {argus_sound_irq, argus_sound_irq}};

// The Argus board; the others change what differs.
void construct_argus(MachineDescription& md) {
    // The names "main" and "sound" are the keys by which the other two constructors find these
    // CPUs again, as "ym" is for the sound chips.
    mdesc_add_cpu(md, "main", CPU_Z80, cpu_clock)->memory(argus_map).vblank_irq(argus_interrupt, 2);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, cpu_clock)
        ->memory(sound_map_a)
        .ports(sound_io_a);
    md.machine_start_fn = argus_machine_start;

    mdesc_set_timing(md, 54, 0);
    md.slices_per_frame = 10;
    mdesc_set_screen(md, 512, 512, {0, 255, 16, 239});
    md.gfx_decode_list = argus_graphics;
    // The text palettes start at 640 and take 16 * 16 colours, which ends the palette at 896.
    mdesc_set_palette(md, 896);
    mdesc_set_video(md, argus_video_start, argus_video_update);

    mdesc_add_sound(md, "ym", argus_ym2203);
}

void construct_valtric(MachineDescription& md) {
    // This must come first: the calls below look up entries it adds. Clocks, interrupts, the
    // bank's start and the sound CPU's memory map are kept from Argus.
    construct_argus(md);
    mdesc_find_cpu(md, "main")->memory(valtric_map);
    mdesc_find_cpu(md, "sound")->ports(sound_io_b);
    md.gfx_decode_list = valtric_graphics;
    mdesc_set_palette(md, 768);
    mdesc_set_video(md, valtric_video_start, valtric_video_update);
    mdesc_replace_sound(md, "ym", valtric_ym2203);
}

void construct_butasan(MachineDescription& md) {
    // Builds on Valtric and so on Argus too. The ports for two YM2203s and the 768 colours are
    // inherited, so a change to either constructor above reaches this board as well.
    construct_valtric(md);
    mdesc_find_cpu(md, "main")->memory(butasan_map);
    mdesc_find_cpu(md, "sound")->memory(sound_map_b);
    md.initial_visible_area = {0, 255, 8, 247};
    md.gfx_decode_list = butasan_graphics;
    mdesc_set_video(md, butasan_video_start, butasan_video_update);
    mdesc_replace_sound(md, "ym", butasan_ym2203);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto player_port(int player) {
    // One byte for each player: directions in bits 0-3, two buttons in bits 4-5, and the top two
    // bits unused.
    return port(joystick_8way(player, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
                buttons(player, {0x10, 0x20}), active_low(0xc0, IPT_UNUSED));
}

constexpr auto system_port =
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x3c, IPT_UNUSED),
         active_low(0x40, IPT_COIN2), active_low(0x80, IPT_COIN1));

// The six masks cover the byte once over, with no bit shared or left out. Argus and Valtric have
// this bank of switches in common.
constexpr auto argus_switches =
    port(unknown_settings<0x01>("Flip Screen"), unknown_settings<0x06>("Difficulty"),
         unknown_settings<0x08>("Free Play"), unknown_settings<0x10>("Cabinet"),
         unknown_settings<0x20>("Demo Sounds"), unknown_settings<0xc0>("Lives"));

// The order of the ports is the order of the addresses: the five become in_port_0 to in_port_4 at
// 0xc000-0xc004. Moving one would hand the program the wrong byte.
constexpr auto argus_ports =
    join(system_port, player_port(1), player_port(2), argus_switches,
         port(unknown_settings<0x01>("Unused"), unknown_settings<0x02>("Unused"),
              unknown_settings<0x1c>("Coin B"), unknown_settings<0xe0>("Coin A")));

// Differs from Argus in the last port only, where bit 0 has a setting of its own and the two coin
// fields change places.
constexpr auto valtric_ports =
    join(system_port, player_port(1), player_port(2), argus_switches,
         port(unknown_settings<0x01>("Invulnerability"), unknown_settings<0x02>("Unused"),
              unknown_settings<0x1c>("Coin A"), unknown_settings<0xe0>("Coin B")));

// The system port's unused field 0x3c is split, 0x1c staying unused and 0x20 becoming the service
// switch. Flip Screen is in the fifth port here, not the fourth.
constexpr auto butasan_ports =
    join(amend_port(system_port, 0, active_low(0x1c, IPT_UNUSED), service_mode(0x20)),
         player_port(1), player_port(2),
         port(unknown_settings<0x01>("Free Play"), unknown_settings<0x02>("Invulnerability"),
              unknown_settings<0x0c>("Lives"), unknown_settings<0x30>("Difficulty"),
              unknown_settings<0x40>("Unused"), unknown_settings<0x80>("Unused")),
         port(unknown_settings<0x01>("Flip Screen"), unknown_settings<0x02>("Unused"),
              unknown_settings<0x1c>("Coin A"), unknown_settings<0xe0>("Coin B")));

// --- ROMs ---------------------------------------------------------------------------------------

// The fixed program, then the pages of the window from 0x10000 on.
constexpr auto main_program(u32 region_size) {
    // The second image fills whatever lies past 0x10000: a region of 0x28000 gives 0x18000 bytes,
    // six banks, and one of 0x30000 gives eight. The gap from 0x8000 to 0xffff is left unloaded,
    // since the CPU sees the window at those addresses.
    return join(rom_region(REGION_TYPE_CPU1, region_size), rom_load("cpu1-1.bin", 0, 0x8000),
                rom_load("cpu1-2.bin", first_bank, region_size - first_bank));
}

constexpr auto sound_program(u32 length) {
    // The length must fit the ROM range of the sound map in use: up to 0x8000 for sound_map_a,
    // 0xc000 for sound_map_b.
    return join(rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0, length));
}

constexpr auto graphics(int region, u32 length) {
    // The flag lets the region go once its graphics are decoded, so it suits only data that
    // nothing reads while the game runs.
    return unnamed_image(region, length, REGIONFLAG_DISPOSE);
}

// The two USER regions are loaded without the dispose flag because fill_bg0_column reads them
// during play: USER1 names the blocks of each column, USER2 holds the tiles of those blocks.
constexpr auto argus_roms =
    join(main_program(0x28000), sound_program(0x4000), graphics(REGION_TYPE_GFX1, 0x20000),
         graphics(REGION_TYPE_GFX2, 0x20000), graphics(REGION_TYPE_GFX3, 0x8000),
         graphics(REGION_TYPE_GFX4, 0x8000), unnamed_image(REGION_TYPE_USER1, 0x8000),
         unnamed_image(REGION_TYPE_USER2, 0x8000));

// Three graphics regions, one for each entry of valtric_graphics; the text tiles are in GFX3 and
// not in GFX4.
constexpr auto valtric_roms =
    join(main_program(0x30000), sound_program(0x8000), graphics(REGION_TYPE_GFX1, 0x20000),
         graphics(REGION_TYPE_GFX2, 0x40000), graphics(REGION_TYPE_GFX3, 0x8000));

// Nothing reads the two PROMs.
constexpr auto butasan_roms =
    join(main_program(0x30000), sound_program(0xc000), graphics(REGION_TYPE_GFX1, 0x80000),
         graphics(REGION_TYPE_GFX2, 0x20000), graphics(REGION_TYPE_GFX3, 0x10000),
         graphics(REGION_TYPE_GFX4, 0x8000), rom_region(REGION_TYPE_PROMS, 0x200),
         unnamed_series<2>(REGION_TYPE_PROMS, 0, 0x100));

// --- Games --------------------------------------------------------------------------------------

constexpr auto nmk = "[NMK] (Jaleco license)";

// Each record's constructor, ports and ROMs belong together: the constructor's maps and graphics
// list assume the region sizes and port order given beside it.
constexpr GameRecord games[] = {
    {"argus", "", "1986", "Argus", nmk, construct_argus, argus_ports, argus_roms, ORIENT_ROT270},
    {"valtric", "", "1986", "Valtric", nmk, construct_valtric, valtric_ports, valtric_roms,
     ORIENT_ROT270},
    {"butasan", "", "1987", "Butasan (Japan)", nmk, construct_butasan, butasan_ports, butasan_roms,
     ORIENT_ROT0},
};

}  // namespace

// A const object at namespace scope is private to its source file by default; `extern` makes the
// table visible to the rest of the program.
extern const GameTable argus_games{games};

}  // namespace vesk
