// Sega's Super Locomotive: a Z80 with one layer of 8 x 8 tiles, each row scrolled on its own and
// each tile able to stand in front of the sprites, and sprites drawn a line at a time straight
// from the sprite ROM, two pixels a byte, each line ending at a pixel of 15. A second Z80 plays
// two SN76496 on the main CPU's commands.
#include "audio/psg/sn76496.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;
constexpr int screen_size = 256;

MappedRam<u8> suprloco_videoram;
MappedRam<u8> suprloco_scrollram;
Tilemap* suprloco_tilemap;

struct {
    u8 control = 0;
    int row_scroll[32]{};
} video;

// --- Video ---------------------------------------------------------------------------------------

// Two bytes a tile: the code's low byte, then its high bits, colour and category.
void suprloco_tile(u32 index) {
    const u8 attr = suprloco_videoram[2 * index + 1];
    tile_info_set(0, suprloco_videoram[2 * index] | (attr & 3u) << 8, attr >> 2 & 7);
    tile_info.priority = bit(attr, 5);
}

// The RAM holds 28 of the layer's 32 rows; the last four show its first four again, and are
// redrawn with them.
void suprloco_videoram_w(u32 offset, u8 data) {
    tile_ram_w<suprloco_videoram, suprloco_tilemap, 1>(offset, data);
    const u32 tiles_in_ram = suprloco_videoram.count() / 2;
    if (const u32 mirror = (offset >> 1) + tiles_in_ram; mirror < 32 * 32) {
        tilemap_dirty_tile(suprloco_tilemap, mirror);
    }
}

bool video_start_suprloco() {
    start_state("suprloco", video, video.control, video.row_scroll);
    suprloco_tilemap =
        tilemap_new(suprloco_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    if (!suprloco_tilemap) return false;
    tilemap_set_scroll_row_count(suprloco_tilemap, 32);
    return true;
}

// A row's scroll is eight pixels short of its byte; a flipped screen mirrors it with the row.
void suprloco_scrollram_w(u32 offset, u8 data) {
    suprloco_scrollram[offset] = data;
    wrapped(video.row_scroll, offset) = data - 8;
}

u8 suprloco_scrollram_r(u32 offset) { return suprloco_scrollram[offset]; }

// Bits 0 and 1 count coins, bit 5 moves the sprites to the second copy of their colours, bit 7
// turns the screen over.
void suprloco_control_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    // The flip mirrors the visible lines with the picture, so the layer needs no scroll of its
    // own to stay on them.
    screen_flip_set(bit(data, 7));
    video.control = data;
}

u8 suprloco_control_r(u32) { return video.control; }

// Each gun through three resistors (blue through two). The sprites' colours, 256 to 511, are
// copied above themselves with pen 9 of each palette made a bright blue.
void palette_init_suprloco(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    for (u32 color = 0; color < 512; ++color) {
        const Rgb rgb = color_from_BBGGGRRR(prom[color]);
        palette_set_color(color, rgb);
        if (color < 256) continue;
        palette_set_color(color + 256, (color & 15) == 9 ? Rgb{rgb.red, rgb.green, 0xff} : rgb);
    }
}

// Sixteen bytes: top and bottom line, x, palette, the signed step from one line's address to
// the next, and the address before the first line.
void draw_sprite(Bitmap* bitmap, const Rectangle& clip, std::span<const u8, 16> entry,
                 std::span<const u8> rom) {
    const int top = entry[0];
    const int bottom = entry[1];
    const int x = entry[2];
    // Sixteen palettes of 16 colours, in the upper copy while control bit 5 is set.
    const u32 pen_base = 256 + (entry[3] & 15u) * 16 + (bit(video.control, 5) ? 256 : 0);
    const u16 step = u16(entry[4] | entry[5] << 8);
    u16 address = u16(entry[6] | entry[7] << 8);
    const bool flip = screen_flipped_x != 0;
    for (int line = 0; line < bottom - top; ++line) {
        address = u16(address + step);
        const bool backward = bit(address, 15);
        // Flipped, the mirror of the screen's lines below makes the rows run upwards.
        const int y = top + 1 + line;
        u16 at = address;
        // A line ends at a pixel of 15; where the ROM holds none it still ends at the screen's
        // right edge, past which nothing is drawn.
        for (int sx = x; sx < screen_size; sx += 2) {
            const u8 byte = wrapped(rom, at & 0x7fffu);
            at = u16(backward ? at - 1 : at + 1);
            const u32 pixels[2] = {backward ? byte & 15u : byte >> 4u,
                                   backward ? byte >> 4u : byte & 15u};
            bool ended = false;
            for (int half = 0; half < 2 && !ended; ++half) {
                ended = pixels[half] == 15;
                if (ended || pixels[half] == 0) continue;
                const int px = flip ? screen_size - 1 - (sx + half) : sx + half;
                const int py = flip ? screen_size - 1 - y : y;
                if (clip.contains(px, py)) {
                    bitmap->put_pixel(px, py, Machine->pens[pen_base + pixels[half]]);
                }
            }
            if (ended) break;
        }
    }
}

void video_update_suprloco(Bitmap* bitmap, const Rectangle* clip) {
    for (int row = 0; row < 32; ++row) {
        tilemap_set_row_xscroll(suprloco_tilemap, row, video.row_scroll[row]);
    }
    tilemap_set_flip_flags(suprloco_tilemap, screen_flipped_x ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    tilemap_render(bitmap, clip, suprloco_tilemap, 0);
    const std::span<const u8> rom = region_bytes(REGION_TYPE_GFX2);
    walk_sprites<16>(std::span<const u8>(spriteram, spriteram_size),
                     [&](std::span<const u8, 16> entry) {
                         if (entry[2] != 0xff) draw_sprite(bitmap, *clip, entry, rom);
                     });
    tilemap_render(bitmap, clip, suprloco_tilemap, 1);
}

// The tiles are stored in three planes; a PROM turns each block of 8 tiles' 3-bit pixels into
// 4-bit ones, which the board writes out as four more planes from 0x6000 on.
void init_suprloco() {
    const std::span<u8> tiles = region_bytes(REGION_TYPE_GFX1);
    const std::span<const u8> prom = region_bytes(REGION_TYPE_PROMS);
    if (tiles.size() < 0xe000 || prom.size() < 0x600) {
        return machine_fail_start("suprloco: the tile ROMs or the PROMs are too short\n");
    }
    constexpr u32 plane = 0x2000;
    for (u32 offset = 0; offset < plane; ++offset) {
        const u8* const lookup = &prom[0x200 + offset / 64 * 8];
        u8 planes[4]{};
        for (int pixel = 0; pixel < 8; ++pixel) {
            const u32 value = bit(tiles[offset], pixel) << 2 |
                              bit(tiles[plane + offset], pixel) << 1 |
                              bit(tiles[2 * plane + offset], pixel);
            const u8 color = lookup[value];
            for (int p = 0; p < 4; ++p) planes[p] |= u8(bit(color, 3 - p) << pixel);
        }
        for (int p = 0; p < 4; ++p) tiles[0x6000 + p * plane + offset] = planes[p];
    }
}

// --- The board -----------------------------------------------------------------------------------

constexpr SoundCommand suprloco_command{.cpu = sound_cpu, .line = NMI_LINE, .state = LINE_PULSE};

// The main CPU gives the sound CPU 50 microseconds to take the command.
void suprloco_soundport_w(u32 offset, u8 data) {
    command_w<suprloco_command>(offset, data);
    cpu_spin_for_time(0.00005);
}

// clang-format off
constexpr MapRow<u8> suprloco_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM,          HANDLER_ROM},
    {0xc000, 0xc1ff, HANDLER_RAM,          {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xc800, 0xc800, in_port_0_r,          {}},
    {0xd000, 0xd000, in_port_1_r,          {}},
    {0xd800, 0xd800, in_port_2_r,          {}},
    {0xe000, 0xe000, in_port_3_r,          {}},
    {0xe001, 0xe001, in_port_4_r,          {}},
    {0xe800, 0xe800, {},                   suprloco_soundport_w},
    {0xe801, 0xe801, suprloco_control_r,   suprloco_control_w},
    {0xf000, 0xf6ff, HANDLER_RAM,          {suprloco_videoram_w, &suprloco_videoram}},
    {0xf7e0, 0xf7ff, suprloco_scrollram_r, {suprloco_scrollram_w, &suprloco_scrollram}},
    {0xf800, 0xffff, HANDLER_RAM,          HANDLER_RAM},
};

constexpr MapRow<u8> suprloco_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,         HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,         HANDLER_RAM},
    {0xa000, 0xa003, {},                  SN76496_command_0_w},
    {0xc000, 0xc003, {},                  SN76496_command_1_w},
    {0xe000, 0xe000, numbered_latch_r<1>, {}},
};
// clang-format on

// Four planes a quarter of the expanded tiles apart.
constexpr GraphicsLayout suprloco_charlayout{.width = 8,
                                             .height = 8,
                                             .total = 1024,
                                             .planes = 4,
                                             .plane_offset = {0, 65536, 131072, 196608},
                                             .x_offset = steps(0, 8),
                                             .y_offset = steps(0, 8, 8),
                                             .element_increment = 64};

constexpr GraphicsDecodeEntry suprloco_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0x6000, &suprloco_charlayout, 0, 16},
};

constexpr SN76496Interface suprloco_sn76496{
    .num = 2, .baseclock = {4'000'000, 2'000'000}, .mixing_level = {100, 100}};

void construct_suprloco(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80, 4'000'000)->memory(suprloco_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(suprloco_sound_map)
        .vblank_irq(gen_irq0_hold, 4);
    mdesc_set_timing(md, 60, 5000);
    mdesc_set_screen(md, 256, 256, {8, 247, 0, 223});
    md.gfx_decode_list = suprloco_gfxdecodeinfo;
    mdesc_set_palette(md, 768, 0, palette_init_suprloco);
    mdesc_set_video(md, video_start_suprloco, video_update_suprloco);
    mdesc_add_sound(md, "", suprloco_sn76496);
}

// --- Inputs --------------------------------------------------------------------------------------

constexpr auto suprloco_player(int player) {
    return port(joystick_8way(player, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01}),
                buttons(player, {0x10, 0x20}), active_low(0xc0, IPT_UNKNOWN));
}

constexpr DipSetting suprloco_coinage[] = {
    {7, "5 Coins/1 Credit"},
    {6, "4 Coins/1 Credit"},
    {5, "3 Coins/1 Credit"},
    {4, "2 Coins/1 Credit"},
    {0, "1 Coin/1 Credit", is_default},
    {1, "1 Coin/2 Credits"},
    {2, "1 Coin/3 Credits"},
    {3, "1 Coin/6 Credits"},
};

// clang-format off
constexpr auto suprloco_ports = join(
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), service_switch(0x04),
         active_low(0x08, IPT_COIN3), active_low(0x10, IPT_START1), active_low(0x20, IPT_START2),
         active_low(0xc0, IPT_UNKNOWN)),
    suprloco_player(1),
    suprloco_player(2),
    port(dip_field(0x07, "Coin A", suprloco_coinage), dip_field(0x38, "Coin B", suprloco_coinage),
         dip(0xc0, "Lives", {{0x00, "2"}, {0x40, "3", is_default}, {0x80, "4"}, {0xc0, "5"}})),
    port(dip(0x03, "Bonus Life", {{0x00, "20000", is_default}, {0x01, "30000"}, {0x02, "40000"},
                                  {0x03, "50000"}}),
         on_when_low(0x04, "Unused"),
         on_when_low(0x08, "Free Play"),
         dip(0x10, "Difficulty", {{0x10, "Easy", is_default}, {0x00, "Hard"}}),
         with_flags(on_when_low(0x20, "Infinite Lives"), IPF_CHEAT_ONLY),
         dip(0x40, "Initial Entry", {{0x00, "Off"}, {0x40, "On", is_default}}),
         cabinet(0x80, 0x00)));

// The file names are not known. The tile ROMs fill the first three planes of their region.
constexpr auto suprloco_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("cpu1.bin", 0, 0xc000),
    rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0, 0x8000),
    rom_region(REGION_TYPE_GFX1, 0xe000, REGIONFLAG_DISPOSE), rom_load("gfx1.bin", 0, 0x6000),
    unnamed_image(REGION_TYPE_GFX2, 0x8000),
    unnamed_image(REGION_TYPE_PROMS, 0x620));

constexpr GameRecord games[] = {
    {"suprloco", "", "1982", "Super Locomotive", "Sega",
     construct_suprloco, suprloco_ports, suprloco_roms, ORIENT_ROT0, init_suprloco},
};
// clang-format on

}  // namespace

extern const GameTable suprloco_games{games};

}  // namespace vesk
