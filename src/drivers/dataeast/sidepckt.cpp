// Data East's Side Pocket board: a 6809 with one layer of 8 x 8 tiles, split into a part behind
// and a part in front of the 16 x 16 sprites, and a 6502 with a YM2203 and a YM3526. The layer is
// mirrored in x unless the flip register mirrors it in y.
#include "audio/fm/ym2203.h"
#include "audio/fm/ym3812.h"
#include "cpu/m6502/m6502.h"
#include "cpu/m6809/m6809.h"
#include "drivers/common/sprites.h"
#include "drivers/dataeast/deco_layouts.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Draws one tile layer in two passes with the sprites between them, and runs a sound CPU that
// takes its commands from a latch. Main CPU writes to videoram and colorram go through handlers
// tied to the tilemap, whose callback combines one byte of each into a tile. The split masks set
// at video start decide which pens belong to the rear pass and which to the front one, so the
// order in video_update_sidepckt is what puts sprites between them. construct_sidepckt joins the
// maps, video, sound and interrupts, with the main CPU first and the sound CPU as number 1.
Tilemap* sidepckt_bg_tilemap;

struct {
    // Holds the byte as written; any value but 0 counts as flipped.
    u8 flipscreen = 0;
} board;

// --- Video --------------------------------------------------------------------------------------

constexpr GraphicsLayout sidepckt_charlayout =
    column_pair_layout(8, 2048, 3, {0, 0x40000, 0x80000});
// A plane takes 1024 x 32 = 0x8000 bytes, or 0x40000 bits, the size and spacing of the three
// sprite ROMs.
constexpr GraphicsLayout sidepckt_spritelayout =
    column_pair_layout(16, 1024, 3, {0, 0x40000, 0x80000});

// Sprites use colours 0 to 127 (16 sets of 8) and tiles 128 to 159 (4 sets of 8), so the two do
// not overlap.
constexpr GraphicsDecodeEntry sidepckt_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &sidepckt_charlayout, 128, 4},
    {REGION_TYPE_GFX2, 0, &sidepckt_spritelayout, 0, 16},
};

// Green in the low nibble, red in the high one; blue from the second PROM.
void palette_init_sidepckt(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    for (u32 i = 0; i < 256; ++i) {
        // A first byte of 0xc3 gives red 12 and green 3. The blue byte lies 256 further on, where
        // the second PROM is loaded.
        palette_set_color(i, color_from_nibbles(prom[i] >> 4, prom[i], prom[i + 256]));
    }
}

void sidepckt_get_tile_info(u32 index) {
    const u8 attribute = colorram[index];
    // Three attribute bits extend the code to 2048 tiles. The two colour bits change places on the
    // way: 0x10 gives colour 2 and 0x20 gives colour 1. Bit 7 chooses the split group, and each
    // tile is flipped in x.
    tile_info_set(0, videoram[index] + ((attribute & 7u) << 8),
                  ((attribute & 0x10u) >> 3) | ((attribute >> 5) & 1u),
                  TILEINFO_FLIP_X | TILEINFO_SPLIT(attribute >> 7));
}

bool video_start_sidepckt() {
    sidepckt_bg_tilemap =
        tilemap_new(sidepckt_get_tile_info, tilemap_map_rows, TILEMAP_TYPE_SPLIT, 8, 8, 32, 32);
    // Tested first because the masks below are set on this tilemap.
    if (!sidepckt_bg_tilemap) return false;
    // The two masks list the pens left out of the front pass and of the rear pass, one bit for
    // each of the eight pens. In both groups they are exact complements (0xff with 0x00, 0x01 with
    // 0xfe), so each pixel is drawn in just one pass and no part of the picture is left unpainted.
    tilemap_set_split_masks(sidepckt_bg_tilemap, 0, 0xff, 0x00);  // all behind the sprites
    tilemap_set_split_masks(sidepckt_bg_tilemap, 1, 0x01, 0xfe);  // all but pen 0 in front
    return true;
}

// Code and attribute RAM are separate here, so an offset in either is the tile index itself and no
// mask is needed.
constexpr auto& sidepckt_videoram_w = tile_ram_w<videoram, sidepckt_bg_tilemap>;
constexpr auto& sidepckt_colorram_w = tile_ram_w<colorram, sidepckt_bg_tilemap>;

void sidepckt_flipscreen_w(u32, u8 data) { board.flipscreen = data; }

// Four bytes a sprite: y; code bits 8-9, flips and colour; x; the code's low byte. Each is drawn
// again 256 pixels to the left.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const GraphicsElement* const gfx = Machine->gfx[1];
    walk_sprites<4>(std::span(spriteram, spriteram_size), [&](auto sprite) {
        const u8 attributes = sprite[1];
        const u32 code = sprite[3] + ((attributes & 3u) << 8);
        // Sprites sit two pixels left of their stored x. A stored 250 draws at 248 and -8, which
        // gives eight columns at each edge; for a stored x of 2 or more that leaves the screen at
        // neither side, the second copy is off screen.
        for (const int x : {sprite[2] - 2, sprite[2] - 258}) {
            drawgfx(bitmap, gfx, code, attributes >> 4, bit(attributes, 3), bit(attributes, 2), x,
                    sprite[0], clip, DRAW_PEN, 0);
        }
    });
}

void video_update_sidepckt(Bitmap* bitmap, const Rectangle* clip) {
    // Set on each frame from the register, so the handler only has to store the byte. The sprites
    // take no part in this: draw_sprites does not look at board.flipscreen.
    tilemap_set_flip_flags(ALL_TILEMAPS, board.flipscreen ? TILEMAP_FLIPY : TILEMAP_FLIPX);
    // Rear pass, sprites, front pass: group 0 tiles and pen 0 of group 1 end up under the sprites,
    // pens 1 to 7 of group 1 over them.
    tilemap_render(bitmap, clip, sidepckt_bg_tilemap, TILEMAP_BACK);
    draw_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, sidepckt_bg_tilemap, TILEMAP_FRONT);
}

// --- The board ----------------------------------------------------------------------------------

constexpr SoundCommand sound_command{.cpu = 1, .line = NMI_LINE, .state = LINE_PULSE};
// A command pulses the NMI of CPU 1, which fetches the byte from the latch at 0x3000 in its own
// map.
constexpr auto& sidepckt_sound_cpu_command_w = command_w<sound_command>;

// Follows the YM3526's interrupt output both ways, so the sound CPU's line is released when the
// chip drops it.
void sidepckt_irqhandler(int state) { cpu_set_irq_line(1, 0, line_state(state != 0)); }

void machine_start_sidepckt() { start_state("sidepckt", board, board.flipscreen); }

// clang-format off
constexpr MapRow<u8> sidepckt_map[] = {
    {0x0000, 0x0fff, HANDLER_RAM, HANDLER_RAM},
    {0x1000, 0x13ff, HANDLER_RAM, {sidepckt_videoram_w, &videoram, &videoram_size}},
    {0x1400, 0x17ff, HANDLER_RAM, {}},
    {0x1800, 0x1bff, HANDLER_RAM, {sidepckt_colorram_w, &colorram}},
    {0x1c00, 0x1fff, HANDLER_RAM, {}},
    {0x2000, 0x20ff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x3000, 0x3000, in_port_0_r, {}},
    {0x3001, 0x3001, in_port_1_r, {}},
    {0x3002, 0x3002, in_port_2_r, {}},
    {0x3003, 0x3003, in_port_3_r, {}},
    {0x3004, 0x3004, {},          sidepckt_sound_cpu_command_w},
    {0x300c, 0x300c, {},          sidepckt_flipscreen_w},
    {0x4000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

// The YM3526 at 0x2000 and 0x2001 is reached through the YM3812 handlers; both chips share the
// same scheme of a select and a data register.
constexpr MapRow<u8> sidepckt_sound_map[] = {
    {0x0000, 0x0fff, HANDLER_RAM,   HANDLER_RAM},
    {0x1000, 0x1000, {},            YM2203_select_0_w},
    {0x1001, 0x1001, {},            YM2203_data_0_w},
    {0x2000, 0x2000, {},            YM3812_select_0_w},
    {0x2001, 0x2001, {},            YM3812_data_0_w},
    {0x3000, 0x3000, sound_latch_r, {}},
    {0x8000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};
// clang-format on

constexpr YM2203Interface sidepckt_ym2203_interface{
    .num = 1, .baseclock = 1'500'000, .mixing_level = {level_pair(25, 25)}};
// This chip alone interrupts the sound CPU; the YM2203 interface above sets no handler.
constexpr YM3526Interface sidepckt_ym3526_interface{
    .num = 1, .baseclock = 3'000'000, .mixing_level = {25}, .irq_handler = {sidepckt_irqhandler}};

void construct_sidepckt(MachineDescription& md) {
    // Must stay the first CPU added, as the sound callbacks count on the audio CPU being number 1.
    // Its NMI comes with each vblank.
    mdesc_add_cpu(md, "main", CPU_M6809, 2'000'000)->memory(sidepckt_map).vblank_irq(gen_nmi_pulse);
    mdesc_add_cpu(md, "audio", CPU_M6502 | CPU_FLAG_AUDIO, 1'500'000)->memory(sidepckt_sound_map);
    md.machine_start_fn = machine_start_sidepckt;
    mdesc_set_timing(md, 58, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = sidepckt_gfxdecodeinfo;
    mdesc_set_palette(md, 256, 0, palette_init_sidepckt);
    mdesc_set_video(md, video_start_sidepckt, video_update_sidepckt);
    mdesc_add_sound(md, "", sidepckt_ym2203_interface);
    mdesc_add_sound(md, "opl", sidepckt_ym3526_interface);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto stick(int number) {
    // Both players' sticks and buttons fill bits 0 to 5; the ports below add start and coin
    // switches in bits 6 and 7.
    return join(joystick_8way(number, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01}),
                buttons(number, {0x10, 0x20}));
}

// The four ports are read in this order at 0x3000 to 0x3003. A third coin switch shares the last
// port with the option switches, and value 0 of its first two options is the one tied to cheats.
constexpr auto input_ports_sidepckt = join(
    port(stick(1), active_low(0x40, IPT_START1), active_low(0x80, IPT_START2)),
    port(stick(2), active_low(0x40, IPT_COIN2), active_low(0x80, IPT_COIN1)),
    port(dip(0x03, "Coin B",
             {{0x03, "1 Coin/2 Credits", is_default},
              {0x02, "1 Coin/3 Credits"},
              {0x01, "1 Coin/4 Credits"},
              {0x00, "1 Coin/6 Credits"}}),
         dip(0x0c, "Coin A",
             {{0x00, "4 Coins/1 Credit"},
              {0x04, "3 Coins/1 Credit"},
              {0x08, "2 Coins/1 Credit"},
              {0x0c, "1 Coin/1 Credit", is_default}}),
         on_when_low(0x10, "Unused?"), on_when_low(0x20, "Unused?"),
         dip(0x40, "Demo Sounds", {{0x00, "Off"}, {0x40, "On", is_default}}),
         on_when_low(0x80, "Unused?")),
    port(with_cheat_setting(
             dip(0x03, "Timer Speed",
                 {{0x00, "Stopped"}, {0x03, "Slow"}, {0x02, "Medium", is_default}, {0x01, "Fast"}}),
             0),
         with_cheat_setting(
             dip(0x0c, "Lives",
                 {{0x04, "2"}, {0x08, "3", is_default}, {0x0c, "6"}, {0x00, "Infinite"}}),
             0x00),
         dip(0x30, "Unknown", {{0x00, "0"}, {0x10, "1"}, {0x20, "2"}, {0x30, "3", is_default}}),
         active_low(0x40, IPT_COIN3), on_when_low(0x80, "Unused?")));

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto graphics_and_colors =
    join(rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0x8000, 0x8000),
         rom_region(REGION_TYPE_GFX1, 0x18000, REGIONFLAG_DISPOSE), rom_load("", 0x00000, 0x8000),
         rom_load("", 0x08000, 0x8000), rom_load("", 0x10000, 0x8000),
         rom_region(REGION_TYPE_GFX2, 0x18000, REGIONFLAG_DISPOSE), rom_load("", 0x00000, 0x8000),
         rom_load("", 0x08000, 0x8000), rom_load("", 0x10000, 0x8000),
         rom_region(REGION_TYPE_PROMS, 0x200), rom_load("", 0, 0x100), rom_load("", 0x100, 0x100));

// The main program's one image fills the space; the ROM rows leave its first 16 KB unseen.
constexpr auto sidepckt_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0, 0x10000), graphics_and_colors));

// Two ROMs cover 0x4000-0xffff, just the range that the main CPU's ROM row exposes.
constexpr auto sidepctb_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0x4000, 0x4000),
                 rom_load("", 0x8000, 0x8000), graphics_and_colors));

constexpr GameRecord sidepckt{"sidepckt",
                              "",
                              "1986",
                              "Side Pocket (World)",
                              "Data East Corporation",
                              construct_sidepckt,
                              input_ports_sidepckt,
                              sidepckt_roms,
                              ORIENT_ROT0};

// The Japanese set names no differences, so it uses the same constructor, inputs and ROM layout as
// its parent; the bootleg replaces only the maker and the ROM list.
constexpr GameRecord games[] = {
    sidepckt,
    clone_of(sidepckt, "sidepctj", "Side Pocket (Japan)"),
    clone_of(sidepckt, "sidepctb", "Side Pocket (bootleg)",
             {.manufacturer = "bootleg", .rom_list = sidepctb_roms}),
};

}  // namespace

extern const GameTable sidepckt_games{games};

}  // namespace vesk
