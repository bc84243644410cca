// Universal's Mr. Do! board: one Z80, a scrolling background and a fixed foreground of 8x8
// tiles, 64 sprites of 16x16 and two SN76496s. The colours come from two PROMs mixed through
// a resistor network.
#include "audio/psg/sn76496.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Attributes in the first kilobyte, codes in the second.
MappedRam<u8> background_ram;
MappedRam<u8> foreground_ram;

// The registers the program writes. A write here marks no tile as changed: video_update_mrdo reads
// all three afresh for each frame.
struct {
    u8 flipped = 0;
    u8 scroll_x = 0;
    u8 scroll_y = 0;
} video;

// Both stay null until video_start_mrdo fills them. Keeping them in one struct lets tile_ram_w
// take a pointer to member as a template argument and look the tilemap up when a byte changes, as
// no tilemap exists at compile time.
struct Layers {
    Tilemap* background = nullptr;
    Tilemap* foreground = nullptr;
};
Layers layers;

// Bit 6 makes the tile hide what lies below it, its pen 0 too; bit 7 is the code's ninth bit.
void tile_info_from(const MappedRam<u8>& ram, int set, u32 index) {
    const u8 attributes = ram[index];
    // Multiplying by 2 moves bit 7 to 0x100: attributes 0xc5 with code 0x12 give tile 0x112 in
    // colour 5, opaque. The index must stay below 0x400, or it would run from the attributes into
    // the codes.
    tile_info_set(set, ram[index + 0x400] + (attributes & 0x80u) * 2, attributes & 0x3f,
                  bit(attributes, 6) ? TILEINFO_OPAQUE : 0);
}

// The set numbers are positions in mrdo_graphics, so reordering that list would swap the layers'
// tiles.
void mrdo_get_bg_tile_info(u32 index) { tile_info_from(background_ram, 1, index); }
void mrdo_get_fg_tile_info(u32 index) { tile_info_from(foreground_ram, 0, index); }

bool video_start_mrdo() {
    start_state("mrdo", video, video.flipped, video.scroll_x, video.scroll_y);
    layers.background =
        tilemap_new(mrdo_get_bg_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    layers.foreground =
        tilemap_new(mrdo_get_fg_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    if (!layers.background || !layers.foreground) return false;
    // Pen 0 is clear in both layers: through it the foreground shows the background, and the
    // background shows the colour the frame was filled with.
    tilemap_set_clear_pen(layers.background, 0);
    tilemap_set_clear_pen(layers.foreground, 0);
    return true;
}

template <MappedRam<u8>& Ram, Tilemap* Layers::*Layer>
void tile_ram_w(u32 offset, u8 data) {
    u8& stored = Ram[offset];
    // Rewriting the same byte changes nothing on the screen, so the tile need not be drawn again.
    if (stored == data) return;
    stored = data;
    // A tile's attributes and code lie 0x400 apart, and the mask brings both back to one index:
    // offsets 0x025 and 0x425 both mark tile 0x25.
    tilemap_dirty_tile(layers.*Layer, offset & 0x3ff);
}

inline constexpr auto& mrdo_bgvideoram_w = tile_ram_w<background_ram, &Layers::background>;
inline constexpr auto& mrdo_fgvideoram_w = tile_ram_w<foreground_ram, &Layers::foreground>;

// The offset is ignored, so any address from 0xf000 to 0xf7ff sets the same register.
void mrdo_scrollx_w(u32, u8 data) { video.scroll_x = data; }
// A flipped screen counts its lines backwards through the same background, and the flipped
// tilemap mirrors the scrolled layer across the screen itself: the byte means the same either way
// up.
void mrdo_scrolly_w(u32, u8 data) { video.scroll_y = data; }
void mrdo_flipscreen_w(u32, u8 data) { video.flipped = u8(bit(data, 0)); }

// --- Colours ------------------------------------------------------------------------------------

// Each gun mixes two bits of each PROM through resistors of 150, 120, 100 and 75 ohms into a
// 200 ohm load.
struct Levels {
    int level[16] = {};

    // The four bits of n switch in the resistors from 150 ohms at bit 0 to 75 at bit 3, and the
    // result is scaled against entry 15, where all four conduct. For n = 1 the divider gives 200 /
    // 350 - 0.2 = 0.371 against 0.685 for n = 15, so the level is 138.
    Levels() {
        float p[16] = {};
        for (int n = 15; n >= 0; --n) {
            const float g = float(bit(n, 0)) / 150 + float(bit(n, 1)) / 120 +
                            float(bit(n, 2)) / 100 + float(bit(n, 3)) / 75;
            // With no bit set, 1 / g would be infinite and the result -0.2, a negative level; the
            // test keeps it at 0.
            p[n] = g == 0 ? 0.0f : 200 / (1 / g + 200) - 0.2f;
        }
        for (int n = 0; n < 16; ++n) level[n] = int(p[n] * 255 / p[15]);
    }
};

void palette_init_mrdo(std::span<u8>, std::span<u16> table, std::span<const u8> prom) {
    // The colour PROMs start at 0 and 0x20 and the sprites' lookup at 0x40, 32 bytes each. Shorter
    // data leaves the palette and the table untouched.
    if (prom.size() < 0x60) return;
    const Levels levels;
    for (u32 i = 0; i < 256; ++i) {
        const u8 a = prom[i & 0x1f];
        // The pen and the low three bits of the tile colour address the first PROM, the pen and
        // the high three bits the second. Colour 57, pen 1 is i = 0xe5, which reads prom[0x05] and
        // prom[0x3d].
        const u8 b = prom[0x20 + ((i >> 3) & 0x1c) + (i & 3)];
        const auto gun = [&](int shift) {
            // The first PROM's pair drives the 100 and 75 ohm resistors, the second's the 150 and
            // 120.
            return u8(levels.level[((a >> shift) & 3) * 4 + ((b >> shift) & 3)]);
        };
        palette_set_color(i, gun(0), gun(2), gun(4));
    }
    // Sixteen sprite colours of four pens follow the 256 tile entries. The first eight take the
    // low nibbles, the other eight the high nibbles of the same 32 bytes.
    for (u32 i = 0; i < 64 && 256 + i < table.size(); ++i) {
        const u8 byte = prom[0x40 + (i & 0x1f)];
        const u8 v = i < 32 ? byte & 0x0f : byte >> 4;
        // Repeating bits 2-3 as bits 5-6 picks the palette entry that reads both PROMs at the same
        // place: v = 0x0d becomes 0x6d, mixed from prom[0x0d] and prom[0x2d].
        table[256 + i] = u16(((v & 0x0c) << 3) | v);
    }
}

// --- The frame ----------------------------------------------------------------------------------

void video_update_mrdo(Bitmap* bitmap, const Rectangle* clip) {
    const u32 flips = video.flipped ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0;
    tilemap_set_flip_flags(ALL_TILEMAPS, flips);
    tilemap_set_row_xscroll(layers.background, 0, video.scroll_x);
    tilemap_set_col_yscroll(layers.background, 0, video.scroll_y);

    // The fill must come first, as it is what shows where both layers are clear.
    bitmap_fill(bitmap, Machine->pens[0], clip);
    tilemap_render(bitmap, clip, layers.background);
    tilemap_render(bitmap, clip, layers.foreground);
    walk_sprites<4>(std::span(spriteram, spriteram_size),
                    [&](auto sprite) {
                        if (sprite[1] == 0) return;
                        drawgfx(bitmap, Machine->gfx[2], sprite[0], sprite[2] & 0x0f,
                                bit(sprite[2], 4), bit(sprite[2], 5), sprite[3], 256 - sprite[1],
                                clip, DRAW_PEN, 0);
                    },
                    {.backwards = true});
}

// --- The board ----------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> mrdo_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM, {mrdo_bgvideoram_w, &background_ram}},
    {0x8800, 0x8fff, HANDLER_RAM, {mrdo_fgvideoram_w, &foreground_ram}},
    {0x9000, 0x90ff, {},          {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x9800, 0x9800, {},          mrdo_flipscreen_w},
    {0x9801, 0x9801, {},          SN76496_command_0_w},
    {0x9802, 0x9802, {},          SN76496_command_1_w},
    {0xa000, 0xa000, in_port_0_r, {}},
    {0xa001, 0xa001, in_port_1_r, {}},
    {0xa002, 0xa002, in_port_2_r, {}},
    {0xa003, 0xa003, in_port_3_r, {}},
    {0xe000, 0xefff, HANDLER_RAM, HANDLER_RAM},
    {0xf000, 0xf7ff, {},          mrdo_scrollx_w},
    {0xf800, 0xffff, {},          mrdo_scrolly_w},
};
// clang-format on

// The tiles' columns are stored right to left.
constexpr GraphicsLayout tile_layout = mirrored(planar_layout(8, 2));

// Two bits a pixel, four pixels a byte with the planes in bits 4 and 0.
constexpr GraphicsLayout sprite_layout{.width = 16,
                                       .height = 16,
                                       .total = 128,
                                       .planes = 2,
                                       .plane_offset = {4, 0},
                                       .x_offset = steps(3, 4, -1).repeated(4, 8),
                                       .y_offset = steps(0, 16, 32),
                                       .element_increment = 512};

// The sprites' colours start at 256, where palette_init_mrdo writes their table.
constexpr GraphicsDecodeEntry mrdo_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &tile_layout, 0, 64},
    {REGION_TYPE_GFX3, 0, &sprite_layout, 256, 16},
};

constexpr SN76496Interface mrdo_sn76496{
    .num = 2, .baseclock = {4'000'000, 4'000'000}, .mixing_level = {50, 50}};

void construct_mrdo(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)->memory(mrdo_map).vblank_irq(gen_irq0_hold);
    mdesc_set_timing(md, 61.166568756103516f, 4368);
    mdesc_set_screen(md, 256, 256, {8, 247, 32, 223});
    md.gfx_decode_list = mrdo_graphics;
    // 320 is 256 tile entries plus 16 sprite colours of 4 pens.
    mdesc_set_palette(md, 256, 320, palette_init_mrdo);
    mdesc_set_video(md, video_start_mrdo, video_update_mrdo);
    mdesc_add_sound(md, "sn76496", mrdo_sn76496);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr StickBits mrdo_stick{.up = 0x08, .down = 0x02, .left = 0x01, .right = 0x04};

// clang-format off
constexpr auto mrdo_ports = join(
    port(joystick_4way(1, mrdo_stick), buttons(1, {0x10}), active_low(0x20, IPT_START1),
         active_low(0x40, IPT_START2), active_low(0x80, IPT_TILT)),
    port(joystick_4way(2, mrdo_stick), buttons(2, {0x10}), active_low(0x20, IPT_UNKNOWN),
         active_low(0x40, IPT_COIN1), active_low(0x80, IPT_COIN2)),
    port(unknown_settings<0x03>("Difficulty"), rack_test(0x04),
         dip(0x08, "Special", {{0x08, "Easy", is_default}, {0x00, "Hard"}}),
         dip(0x10, "Extra", {{0x10, "Easy", is_default}, {0x00, "Hard"}}),
         cabinet(0x20, 0x00),
         dip(0xc0, "Lives", {{0x00, "2"}, {0xc0, "3", is_default}, {0x80, "4"}, {0x40, "5"}})),
    port(unknown_settings<0x0f>("Coin B"), unknown_settings<0xf0>("Coin A")));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// The chips' names are not known: one file for each region.
constexpr auto mrdo_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0x8000),
                                unnamed_image(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
                                unnamed_image(REGION_TYPE_GFX2, 0x2000, REGIONFLAG_DISPOSE),
                                unnamed_image(REGION_TYPE_GFX3, 0x2000, REGIONFLAG_DISPOSE),
                                unnamed_image(REGION_TYPE_PROMS, 0x80));

// The visible 240x192 area is turned on its side, giving an upright picture of 192x240.
constexpr GameRecord mrdo{"mrdo",         "",         "1982",    "Mr. Do!",    "Universal",
                          construct_mrdo, mrdo_ports, mrdo_roms, ORIENT_ROT270};

constexpr const char* taito_license = "Universal (Taito license)";

constexpr GameRecord games[] = {
    mrdo,
    clone_of(mrdo, "mrdoy", "Mr. Do! (prototype)"),
    clone_of(mrdo, "mrdot", "Mr. Do! (Taito)", {.manufacturer = taito_license}),
    clone_of(mrdo, "mrdofix", "Mr. Do! (bugfixed)", {.manufacturer = taito_license}),
    clone_of(mrdo, "mrlo", "Mr. Lo!", {.manufacturer = "bootleg"}),
    clone_of(mrdo, "mrdu", "Mr. Du!", {.manufacturer = "bootleg"}),
    clone_of(mrdo, "yankeedo", "Yankee DO!", {.manufacturer = "hack"}),
};

}  // namespace

// A const at namespace scope is local to its source file by default; extern makes this table
// visible to others.
extern const GameTable mrdo_games{games};

}  // namespace vesk
