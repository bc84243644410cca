// Seibu's Knuckle Joe board for Taito: a Z80 with a layer of 64 x 32 tiles whose upper three
// quarters scroll along x, 512 sprites of 16 x 16 in two banks, PROM colours, and Irem's sound
// board of an M6803 with two AY-8910s and two MSM5205s.
#include <algorithm>

#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/irem/irem_audio.h"

namespace vesk {
namespace {

constexpr u32 sprite_colors = 128;

MappedRam<u8> tiles;  // the low byte of each tile, then its high byte
Tilemap* layer;

struct {
    bool kncljoe_flipscreen = false;
    u8 kncljoe_tile_bank = 0;  // adds 0x400 to every tile
    u8 kncljoe_sprite_bank = 0;
    u8 scroll = 0;
} video;

void kncljoe_tile(u32 index) {
    const u8 low = tiles[2 * index], high = tiles[2 * index + 1];
    const u32 code = u32(video.kncljoe_tile_bank & 1) << 10 | u32(high >> 6) << 8 | low;
    tile_info_set(0, code, high & 0x0fu, tile_flips(bit(high, 5), bit(high, 4)));
}

constexpr auto& kncljoe_videoram_w = tile_ram_w<tiles, layer, 1>;

bool kncljoe_video_start() {
    start_state("kncljoe", video, video.kncljoe_flipscreen, video.kncljoe_tile_bank,
                video.kncljoe_sprite_bank, video.scroll);
    layer = tilemap_new(kncljoe_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 32);
    if (!layer) return false;
    tilemap_set_scroll_row_count(layer, 4);
    return true;
}

// --- Colours -------------------------------------------------------------------------------------

// The tiles' 128 colours from three PROMs of nibbles; the sprites' 16 from a PROM of bytes, whose
// colours a further PROM looks up.
void kncljoe_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    for (u32 i = 0; i < 128; ++i) {
        palette_set_color(i, color_from_nibbles(prom[i], prom[i + 0x100], prom[i + 0x200]));
    }
    for (u32 i = 0; i < 16; ++i) {
        const u8 byte = prom[0x300 + i];
        palette_set_color(sprite_colors + i, two_bit_gun(byte >> 6), three_bit_gun(byte >> 3),
                          three_bit_gun(byte));
    }
    colortable_from_nibbles(colortable.subspan(sprite_colors, 128), prom.subspan(0x320, 128),
                            sprite_colors);
}

// --- Video ---------------------------------------------------------------------------------------

// No sprite shows in the 64 lines nearest the status panel.
void kncljoe_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    Rectangle area = *clip;
    const Rectangle& visible = Machine->visible_area;
    if (video.kncljoe_flipscreen) {
        area.max_y = std::min(area.max_y, visible.max_y - 64);
    } else {
        area.min_y = std::max(area.min_y, visible.min_y + 64);
    }
    const GraphicsElement* const set = Machine->gfx[1 + (video.kncljoe_sprite_bank & 1)];
    const auto draw = [&](auto sprite) {
        const u8 attributes = sprite[1];
        const u32 code = sprite[2] | bit(attributes, 4) << 9 | bit(attributes, 5) << 8;
        bool flip_x = bit(attributes, 6), flip_y = !bit(attributes, 7);
        int x = sprite[3], y = sprite[0];
        if (video.kncljoe_flipscreen) {
            x = 240 - x;
            y = 240 - y;
            flip_x = !flip_x;
            flip_y = !flip_y;
        }
        drawgfx(bitmap, set, code, attributes & 0x0fu, flip_x, flip_y, x, y, &area, DRAW_PEN, 0);
    };
    walk_sprites<4>(std::span(spriteram, spriteram_size), draw, {.backwards = true});
}

void kncljoe_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // A flipped board turns the layer along x only; an unflipped one along y.
    tilemap_set_flip_flags(layer, video.kncljoe_flipscreen ? TILEMAP_FLIPX : TILEMAP_FLIPY);
    for (int row = 0; row < 3; ++row) tilemap_set_row_xscroll(layer, row, video.scroll);
    tilemap_set_row_xscroll(layer, 3, 0);
    tilemap_render(bitmap, clip, layer);
    kncljoe_draw_sprites(bitmap, clip);
}

// --- The board -----------------------------------------------------------------------------------

void kncljoe_scroll_w(u32, u8 data) { video.scroll = data; }

void kncljoe_control_w(u32, u8 data) {
    video.kncljoe_flipscreen = bit(data, 0);
    coin_counter_update(0, bit(data, 1));
    video.kncljoe_sprite_bank = bit(data, 2);
    if (video.kncljoe_tile_bank != bit(data, 4)) {
        video.kncljoe_tile_bank = bit(data, 4);
        tilemap_dirty_all(layer);
    }
    coin_counter_update(1, bit(data, 5));
}

// clang-format off
constexpr MapRow<u8> kncljoe_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xcfff, HANDLER_RAM, {kncljoe_videoram_w, &tiles}},
    {0xd000, 0xd000, {},          kncljoe_scroll_w},
    {0xd800, 0xd800, in_port_0_r, irem_sound_cmd_w},
    {0xd801, 0xd801, in_port_1_r, kncljoe_control_w},
    {0xd802, 0xd802, in_port_2_r, {}},
    {0xd803, 0xd803, in_port_3_r, {}},
    {0xd804, 0xd804, in_port_4_r, {}},
    {0xe800, 0xefff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xf000, 0xffff, HANDLER_RAM, HANDLER_RAM},
};
// clang-format on

// --- The machine ---------------------------------------------------------------------------------

constexpr GraphicsLayout tile_layout = planar_layout(8, 3, TopPlane::last);
constexpr GraphicsLayout sprite_layout = planar_layout(16, 3, TopPlane::last);

constexpr GraphicsDecodeEntry kncljoe_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &sprite_layout, sprite_colors, 16},
    {REGION_TYPE_GFX3, 0, &sprite_layout, sprite_colors, 16},
};

void kncljoe_machine_start() { irem_audio_start(); }

void construct_kncljoe(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 6'000'000)->memory(kncljoe_map).vblank_irq(gen_irq0_hold);
    md.machine_start_fn = kncljoe_machine_start;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {8, 247, 0, 255});
    md.gfx_decode_list = kncljoe_graphics;
    mdesc_set_palette(md, 144, 256, kncljoe_palette_init);
    mdesc_set_video(md, kncljoe_video_start, kncljoe_video_update);
    irem_audio_add(md);
}

// --- Inputs and ROMs -----------------------------------------------------------------------------

constexpr auto player(int n) {
    return join(joystick_8way(n, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
                buttons(n, {0x10, 0x20}));
}

// The switches' names are known, but not their bits: Coin A, Coin B, Infinite Energy, Free Play,
// Service Mode; Unused SW B-0, Cabinet, Lives, Bonus Life, Difficulty?, Demo Sounds.
// clang-format off
constexpr auto kncljoe_ports = join(
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2),
         active_low(0x04, IPT_COIN1 | ipf_impulse(4)), active_low(0x08, IPT_COIN2 | ipf_impulse(4))),
    port(player(1)),
    port(player(2)),
    port(unknown_switches<0xff>()),
    port(unknown_switches<0xff>()));
// clang-format on

constexpr auto kncljoe_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1.bin", 0x0000, 0xc000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0x8000, 0x8000),
         unnamed_image(REGION_TYPE_GFX1, 0xc000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x18000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX3, 0x18000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_PROMS, 0x3a0), unnamed_series<3>(REGION_TYPE_PROMS, 0x000, 0x100),
         rom_load(unknown_file_name(REGION_TYPE_PROMS, 4), 0x300, 0x020),
         rom_load(unknown_file_name(REGION_TYPE_PROMS, 5), 0x320, 0x080));

constexpr GameRecord kncljoe{"kncljoe",
                             "",
                             "1985",
                             "Knuckle Joe (set 1)",
                             "[Seibu Kaihatsu] (Taito license)",
                             construct_kncljoe,
                             kncljoe_ports,
                             kncljoe_roms,
                             ORIENT_ROT0};

constexpr GameRecord games[] = {
    kncljoe,
    clone_of(kncljoe, "kncljoea", "Knuckle Joe (set 2)"),
};

}  // namespace

extern const GameTable kncljoe_games{games};

}  // namespace vesk
