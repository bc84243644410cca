// Data East's Express Raider board: a 6502 with a background of 16 x 16 tiles read straight from a
// tile-map ROM through four page registers and two rows of scroll, sprites of 16 x 16 or 16 x 32
// and a layer of 8 x 8 text, and a 6809 with a YM2203 and a YM3526. Background tiles that an
// attribute bit marks are drawn again over the sprites.
#include "audio/fm/ym2203.h"
#include "audio/fm/ym3812.h"
#include "cpu/m6502/m6502.h"
#include "cpu/m6809/m6809.h"
#include "drivers/common/sprites.h"
#include "drivers/dataeast/deco_layouts.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Bytes 0-3 the pages of the four quadrants, 4 the y scroll, 5 and 6 the x scrolls of the upper
// and lower rows.
MappedRam<u8> exprraid_bgcontrol;

// The latch is set on the first blank that finds a coin switch closed and cleared once both read
// open, so a coin held down for many frames counts once.
struct {
    bool coin_latch = false;
} board;

void machine_start_exprraid() { start_state("exprraid", board, board.coin_latch); }

// --- Video --------------------------------------------------------------------------------------

constexpr GraphicsLayout exprraid_charlayout = nibble_pair_layout(1024, 0x10000);

// Plane offsets are in bits: 0x80000 bits are 0x10000 bytes, so each plane fills one 64 KB third
// of the 0x30000-byte region. That gives 32 bytes to each of 2048 sprites, matching the 11-bit
// codes that draw_sprites builds.
constexpr GraphicsLayout exprraid_spritelayout =
    column_pair_layout(16, 2048, 3, {0x100000, 0x80000, 0});
// Both tile layouts take their first plane from the same bytes, this one from bit 4 and the other
// from bit 0. The remaining two planes start 0x10000 bytes on here and 0x11000 bytes on in the
// second layout.
constexpr GraphicsLayout exprraid_tile1layout =
    split_nibble_tile_layout(128, 3, {4, 0x80000, 0x80004});
constexpr GraphicsLayout exprraid_tile2layout =
    split_nibble_tile_layout(128, 3, {0, 0x88000, 0x88004});

// A row's position is the set number the drawing code uses: 0 for text, 1 for sprites, 2 to 9 for
// the background. The background sets come in pairs, one pair for each 0x4000 bytes, and
// draw_background computes its number from that order, so rows can't be moved freely. The sprites'
// eight palettes of 8 pens take colours 64 to 127 and end just below the text's.
constexpr GraphicsDecodeEntry exprraid_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0x0000, &exprraid_charlayout, 128, 2},
    {REGION_TYPE_GFX2, 0x0000, &exprraid_spritelayout, 64, 8},
    {REGION_TYPE_GFX3, 0x0000, &exprraid_tile1layout, 0, 4},
    {REGION_TYPE_GFX3, 0x0000, &exprraid_tile2layout, 0, 4},
    {REGION_TYPE_GFX3, 0x4000, &exprraid_tile1layout, 0, 4},
    {REGION_TYPE_GFX3, 0x4000, &exprraid_tile2layout, 0, 4},
    {REGION_TYPE_GFX3, 0x8000, &exprraid_tile1layout, 0, 4},
    {REGION_TYPE_GFX3, 0x8000, &exprraid_tile2layout, 0, 4},
    {REGION_TYPE_GFX3, 0xc000, &exprraid_tile1layout, 0, 4},
    {REGION_TYPE_GFX3, 0xc000, &exprraid_tile2layout, 0, 4},
};

// Four quadrants of 256 x 256, each one page of 16 x 16 cells from the tile map.
void draw_background(Bitmap* bitmap, bool priority) {
    const std::span<const u8> map = region_bytes(REGION_TYPE_GFX4);
    // Codes fill the first 0x4000 bytes and attributes the next. The highest index is 63 * 256 +
    // 255 = 0x3fff, so the last attribute read is at 0x7fff, just inside the size checked here.
    if (map.size() < 0x8000) return;
    for (int n = 255; n >= 0; --n) {
        // The row is placed first, because the half it lands in decides which x scroll applies.
        // With a y scroll of 24, row 1 gives 16 - 24 = -8 and moves to 248 in the lower half,
        // while row 2 stays at 8. A tile at -8 covers lines -8 to 7, wholly above the visible
        // area, which starts at 8; at -7 its last line would still show.
        int sy = (n & 0xf0) - exprraid_bgcontrol[4];
        int sx = (n & 0x0f) * 16;
        u32 quadrant = 0;
        if (sy <= -8) {
            quadrant = 2;
            sy += 256;
            sx -= exprraid_bgcontrol[6];
        } else {
            sx -= exprraid_bgcontrol[5];
        }
        // Columns wrap by the same limit. Bit 0 of the quadrant now means the right page and bit 1
        // the lower one, which is the order of the four page registers.
        if (sx <= -8) {
            quadrant += 1;
            sx += 256;
        }
        const u32 index = u32(n) + (exprraid_bgcontrol[quadrant] & 0x3fu) * 256;
        const u8 code = map[index];
        const u8 attribute = map[0x4000 + index];
        // The second pass redraws just the marked tiles. They are opaque, so each hides the
        // sprites over its whole square, pen 0 included.
        if (priority && !bit(attribute, 7)) continue;
        // Attribute bits 0-1 choose the 0x4000-byte bank and the code's top bit the layout within
        // it. Attribute 0x02 with code 0x85 gives 2 + (4 | 1) = 7, the second layout at 0x8000,
        // and tile 5 in it.
        const u32 set = 2 + (((attribute & 3u) << 1) | (code >> 7));
        drawgfx(bitmap, Machine->gfx[set], code & 0x7f, (attribute >> 3) & 3, bit(attribute, 2),
                false, sx, sy, &Machine->visible_area, DRAW_OPAQUE);
    }
}

// Four bytes a sprite: y; colour, flip x, height and the code's top bits; x; the code.
void draw_sprites(Bitmap* bitmap) {
    walk_sprites<4>(std::span(spriteram, spriteram_size), [&](auto sprite) {
        const u8 attributes = sprite[1];
        // Attribute bits 5-7 become code bits 8-10: 0xa0 adds 0x500.
        const u32 code = sprite[3] + ((attributes & 0xe0u) << 3);
        // Bit 3 moves down to bit 2, beside bits 0-1, for a palette from 0 to 7.
        const u32 color = (attributes & 3u) | ((attributes & 8u) >> 1);
        // x counts from the right edge. The mask wraps the difference before 8 is taken off, so
        // the result stays within -8 to 247: 0 gives 240, 248 gives -8 and 249 gives 247.
        const int sx = ((248 - sprite[2]) & 0xff) - 8;
        const int sy = sprite[0];
        const bool flip_x = bit(attributes, 2);
        drawgfx(bitmap, Machine->gfx[1], code, color, flip_x, false, sx, sy, nullptr, DRAW_PEN, 0);
        // A tall sprite adds the next code 16 lines below. The base code is used as it stands, odd
        // or even.
        if (bit(attributes, 4)) {
            drawgfx(bitmap, Machine->gfx[1], code + 1, color, flip_x, false, sx, sy + 16, nullptr,
                    DRAW_PEN, 0);
        }
    });
}

void draw_text(Bitmap* bitmap) {
    // The index is unsigned, so it is tested before it is decremented; the loop then runs down to
    // cell 0 and stops there. Pen 0 is left out, which lets the picture beneath show through.
    for (u32 i = videoram_size; i-- > 0;) {
        drawgfx(bitmap, Machine->gfx[0], videoram[i] + ((colorram[i] & 7u) << 8),
                (colorram[i] >> 4) & 1, false, false, 8 * int(i % 32), 8 * int(i / 32),
                &Machine->visible_area, DRAW_PEN, 0);
    }
}

// The order makes the priorities: the whole background, the sprites, the marked tiles over them,
// then the text on top. The clip argument goes unused, as the tile and text drawing takes the
// machine's visible area.
void video_update_exprraid(Bitmap* bitmap, const Rectangle*) {
    draw_background(bitmap, false);
    draw_sprites(bitmap);
    draw_background(bitmap, true);
    draw_text(bitmap);
}

// --- The board ----------------------------------------------------------------------------------

constexpr SoundCommand sound_command{.cpu = 1, .line = NMI_LINE, .state = LINE_PULSE};
// A command pulses the NMI of CPU 1, whose program reads the latch at 0x6000. The IRQ line stays
// free for the YM3526.
constexpr auto& exprraid_sound_cpu_command_w = command_w<sound_command>;

// Follows the YM3526's interrupt output, so the line is released as well as raised. It is
// installed through the chip's interface below.
void exprraid_irqhandler(int state) {
    cpu_set_irq_line_with_vector(1, 0, line_state(state != 0), 0xff);
}

// The program polls the blank; while it lasts the CPU has nothing more to do in its slice.
u8 exprraid_vblank_r(u32) {
    const u8 value = u8(input_port_read(0));
    // Bit 1 of port 0 is the blank, active high. The value has been read by now, so the program
    // still sees the bit set even though the rest of its slice is given up.
    if (bit(value, 1)) cpu_spin_until_timeslice();
    return value;
}

// One NMI for each coin.
void exprraid_interrupt() {
    // Called once for each blank. The two coin bits are active low, so 0xc0 means that neither
    // switch is closed. Successive readings of 0xc0, 0x80, 0x80, 0xc0 and 0x40 raise an NMI on the
    // second and the fifth; a second coin that closes while the first is still held raises none.
    const u8 coins = u8(input_port_read(3)) & 0xc0;
    if (coins == 0xc0) {
        board.coin_latch = false;
    } else if (!std::exchange(board.coin_latch, true)) {
        cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
    }
}

// The first 32 KB of background tiles stand twice each, block by block of 4 KB, so that the two
// tile layouts read the two nibbles of each.
void expand_background() {
    const std::span<u8> tiles = region_bytes(REGION_TYPE_GFX3);
    if (tiles.size() < 0x10000) return;
    // The blocks are spread within the same memory, so the last must go first: block 7 moves from
    // 0x7000 to 0xe000 and 0xf000, and block 1 from 0x1000 to 0x2000 and 0x3000. Going upwards,
    // block 0's copy at 0x1000 would destroy block 1 before it was read. The planes from 0x10000
    // on are untouched.
    for (int block = 7; block >= 0; --block) {
        const auto from = tiles.begin() + 0x1000 * block;
        std::copy(from, from + 0x1000, tiles.begin() + 0x2000 * block + 0x1000);
        std::copy(from, from + 0x1000, tiles.begin() + 0x2000 * block);
    }
}

// Every LSR-and-AND sequence that waits on the blank becomes a load of the vblank port at 0x00ff.
void patch_vblank_waits() {
    const std::span<u8> program = region_bytes(REGION_TYPE_CPU1).first(0x10000);
    for (size_t i = 0; i + 3 < program.size(); ++i) {
        if (program[i] == 0x4b && program[i + 1] == 0x00 && program[i + 2] == 0x29 &&
            program[i + 3] == 0x02) {
            // 0xa5 0xff is LDA 0xff from the zero page. It is as long as the two bytes it
            // replaces, so no address in the program shifts, and the AND with 0x02 that follows
            // stays and tests the blank bit of the value loaded.
            program[i] = 0xa5;
            program[i + 1] = 0xff;
            ++i;
        }
    }
}

// The vectors lie elsewhere in this set's program.
void init_exprraid() {
    u8* const memory = region_base(REGION_TYPE_CPU1);
    constexpr std::pair<u32, u32> vectors[] = {{0xfff7, 0xfffa}, {0xfff6, 0xfffb},
                                               {0xfff1, 0xfffc}, {0xfff0, 0xfffd},
                                               {0xfff3, 0xfffe}, {0xfff2, 0xffff}};
    // The source holds each vector high byte first, while the 6502 wants the low byte first, so
    // the bytes of a pair cross over: reset comes from 0xfff0-0xfff1, IRQ from 0xfff2-0xfff3 and
    // NMI from 0xfff6-0xfff7.
    for (const auto& [from, to] : vectors) memory[to] = memory[from];
    expand_background();
    patch_vblank_waits();
}

// This set's vectors are used where they stand; the rest is as in init_exprraid.
void init_wexpress() {
    expand_background();
    patch_vblank_waits();
}

// These sets keep their program bytes unchanged and get the blank at an address of their own
// instead, through a read handler put on that single address of CPU 0.
template <u32 Port>
void init_bootleg() {
    install_mem_read_handler(0, Port, Port, exprraid_vblank_r);
    expand_background();
}

constexpr auto& init_wexpresb = init_bootleg<0x3800>;
// 0xffc0 lies in the range the map gives to program ROM, so this handler takes the place of one
// ROM byte for reads.
constexpr auto& init_wexpresc = init_bootleg<0xffc0>;

// clang-format off
constexpr MapRow<u8> exprraid_map[] = {
    {0x00ff, 0x00ff, exprraid_vblank_r, {}},
    {0x0000, 0x05ff, HANDLER_RAM,       HANDLER_RAM},
    {0x0600, 0x07ff, HANDLER_RAM,       {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x0800, 0x0bff, HANDLER_RAM,       {generic_videoram_w, &videoram, &videoram_size}},
    {0x0c00, 0x0fff, HANDLER_RAM,       {generic_colorram_w, &colorram}},
    {0x1800, 0x1800, in_port_1_r,       {}},
    {0x1801, 0x1801, in_port_2_r,       {}},
    {0x1802, 0x1802, in_port_3_r,       {}},
    {0x1803, 0x1803, in_port_4_r,       {}},
    {0x2001, 0x2001, {},                exprraid_sound_cpu_command_w},
    {0x2800, 0x2807, {},                {HANDLER_RAM, &exprraid_bgcontrol}},
    {0x4000, 0xffff, HANDLER_ROM,       HANDLER_ROM},
};

// The YM3526 is driven through the YM3812 handlers.
constexpr MapRow<u8> exprraid_sound_map[] = {
    {0x0000, 0x1fff, HANDLER_RAM,       HANDLER_RAM},
    {0x2000, 0x2000, YM2203_status_0_r, YM2203_select_0_w},
    {0x2001, 0x2001, YM2203_data_0_r,   YM2203_data_0_w},
    {0x4000, 0x4000, YM3812_status_0_r, YM3812_select_0_w},
    {0x4001, 0x4001, {},                YM3812_data_0_w},
    {0x6000, 0x6000, sound_latch_r,     {}},
    {0x8000, 0xffff, HANDLER_ROM,       HANDLER_ROM},
};
// clang-format on

constexpr YM2203Interface exprraid_ym2203_interface{
    .num = 1, .baseclock = 1'500'000, .mixing_level = {level_pair(30, 30)}};
constexpr YM3526Interface exprraid_ym3526_interface{
    .num = 1, .baseclock = 3'600'000, .mixing_level = {30}, .irq_handler = {exprraid_irqhandler}};

// The order in which CPUs are added gives their numbers: 0 for main and 1 for sound. The interrupt
// calls, the sound command and the installed read handlers all rely on them.
void construct_exprraid(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 4'000'000)
        ->memory(exprraid_map)
        .vblank_irq(exprraid_interrupt);
    mdesc_add_cpu(md, "sound", CPU_M6809, 2'000'000)->memory(exprraid_sound_map);
    md.machine_start_fn = machine_start_exprraid;
    mdesc_set_timing(md, 60, 2500);
    // The wrap limits in draw_background depend on this area starting at 8 both ways.
    mdesc_set_screen(md, 256, 256, {8, 247, 8, 247});
    md.gfx_decode_list = exprraid_gfxdecodeinfo;
    mdesc_set_palette(md, 256, 0, palette_init_rgb_proms);
    mdesc_set_video(md, video_start_generic, video_update_exprraid);
    mdesc_add_sound(md, "", exprraid_ym2203_interface);
    mdesc_add_sound(md, "opl", exprraid_ym3526_interface);
}

// --- Inputs -------------------------------------------------------------------------------------

// The last setting is offered only with cheats on.
constexpr auto lives = with_cheat_setting(
    dip(0x03, "Lives", {{0x01, "1"}, {0x03, "3", is_default}, {0x02, "5"}, {0x00, "Infinite"}}),
    0x00);

// The order of the ports is their number: 0 the blank, 1 and 4 the switches, 2 the controls, 3 the
// coins. The map, exprraid_vblank_r and exprraid_interrupt all read by number.
constexpr auto input_ports_exprraid = join(
    port(active_high(0x02, IPT_VBLANK)),
    port(dip(0x03, "Coin A",
             {{0x00, "2 Coins/1 Credit"},
              {0x03, "1 Coin/1 Credit", is_default},
              {0x02, "1 Coin/2 Credits"},
              {0x01, "1 Coin/3 Credits"}}),
         dip(0x0c, "Coin B",
             {{0x00, "2 Coins/1 Credit"},
              {0x0c, "1 Coin/1 Credit", is_default},
              {0x08, "1 Coin/2 Credits"},
              {0x04, "1 Coin/3 Credits"}}),
         unknown_switches<0x10>(),
         dip(0x20, "Flip Screen", {{0x20, "Off", is_default}, {0x00, "On"}}), cabinet(0x40, 0x00),
         unknown_switches<0x80>()),
    port(joystick_8way(1, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01}),
         buttons(1, {0x10, 0x20}), active_low(0x40, IPT_START1), active_low(0x80, IPT_START2)),
    port(active_low(0x40, IPT_COIN1), active_low(0x80, IPT_COIN2)),
    port(lives, dip(0x04, "Bonus Life", {{0x04, "Every 50000", is_default}, {0x00, "50000 80000"}}),
         dip(0x18, "Difficulty",
             {{0x10, "Easy"}, {0x18, "Normal", is_default}, {0x08, "Hard"}, {0x00, "Hardest"}}),
         dip(0x20, "Demo Sounds", {{0x00, "Off"}, {0x20, "On", is_default}}),
         unknown_switches<0xc0>()));

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto exprraid_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0x4000, 0x4000),
         rom_load("", 0x8000, 0x8000), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("", 0x8000, 0x8000), rom_region(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE),
         rom_load("", 0, 0x4000), rom_region(REGION_TYPE_GFX2, 0x30000, REGIONFLAG_DISPOSE),
         unnamed_series<6>(REGION_TYPE_GFX2, 0, 0x8000),
         rom_region(REGION_TYPE_GFX3, 0x20000, REGIONFLAG_DISPOSE), rom_load("", 0x00000, 0x8000),
         rom_load("", 0x10000, 0x8000), rom_load("", 0x18000, 0x8000),
         rom_region(REGION_TYPE_GFX4, 0x8000), rom_load("", 0, 0x8000),
         rom_region(REGION_TYPE_PROMS, 0x400), rom_load("", 0x000, 0x100),
         rom_load("", 0x100, 0x100), rom_load("", 0x200, 0x100), rom_load("", 0x300, 0x100)));

constexpr u32 flags = ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL;

constexpr GameRecord exprraid{"exprraid",
                              "",
                              "1986",
                              "Express Raider (US)",
                              "Data East USA",
                              construct_exprraid,
                              input_ports_exprraid,
                              exprraid_roms,
                              flags,
                              init_exprraid};

// The clones differ from the parent in their init function, which must suit the way each program
// finds its vectors and waits for the blank.
constexpr GameRecord games[] = {
    exprraid,
    clone_of(exprraid, "wexpress", "Western Express (World?)",
             {.manufacturer = "Data East Corporation", .init_fn = init_wexpress}),
    clone_of(exprraid, "wexpresb", "Western Express (bootleg set 1)",
             {.manufacturer = "bootleg", .init_fn = init_wexpresb}),
    clone_of(exprraid, "wexpresc", "Western Express (bootleg set 2)",
             {.manufacturer = "bootleg", .init_fn = init_wexpresc}),
};

}  // namespace

// A const at namespace scope has internal linkage unless it is declared extern, and other source
// files could not link to the table without it.
extern const GameTable exprraid_games{games};

}  // namespace vesk
