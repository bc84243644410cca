// Tecfri's Z80 board of Hole Land and Crazy Rally: one tile layer whose pixels are sorted by pen
// into a back and a front half, 2-bit sprites drawn between the halves, colours from three PROMs
// under a 2-bit palette offset, and two AY-8910 whose ports read the controls and switches.
// Hole Land doubles every pixel; Crazy Rally has 8x8 tiles, 16x16 sprites and a scrolling layer.
#include "audio/psg/ay8910.h"
#include "drivers/common/layouts.h"
#include "drivers/common/sprites.h"
#include "drivers/common/switches.h"
#include "drivers/driver.h"
#include "drivers/tecfri/tecfri.h"

namespace vesk {
namespace {

// Draws and describes two boards that share one Z80 set-up. Writes to the two tile RAMs and to the
// palette latches only mark tiles as changed; holeland_tile turns RAM into tile data when the
// layer asks for it. Sprites have no such cache and are worked out from sprite RAM at every screen
// draw. Each board function lays its own memory map, screen size, graphics and video functions
// over construct_board, and the game records at the end tie these to inputs and ROMs.
MappedRam<u8> codes;
MappedRam<u8> attributes;
// Null until video_open makes it. tile_w passes it on unchecked, so the video must be open before
// the first tile write.
Tilemap* layer;

struct {
    // The two latches from which palette_offset is derived; holeland_pal_offs_w changes them
    // together.
    u8 offset_bits[2] = {};
    u8 palette_offset = 0;  // in colour codes
    u8 scroll_x = 0;        // Crazy Rally's
} video;

void tile_w(MappedRam<u8>& ram, u32 offset, u8 data) {
    // An unchanged byte needs no redraw, so rewriting the same screen costs next to nothing.
    if (ram[offset] == data) return;
    ram[offset] = data;
    // Codes and attributes are parallel arrays of 0x400 bytes, so the same offset names the same
    // tile of the 32 by 32 layer in both.
    tilemap_dirty_tile(layer, offset & 0x3ff);
}

void holeland_videoram_w(u32 offset, u8 data) { tile_w(codes, offset, data); }
void holeland_colorram_w(u32 offset, u8 data) { tile_w(attributes, offset, data); }

void holeland_pal_offs_w(u32 offset, u8 data) {
    const u8 bit_value = data & 1;
    u8& latch = video.offset_bits[offset & 1];
    if (latch == bit_value) return;
    latch = bit_value;
    // Offset 1 holds the high bit and offset 0 the low one, giving 0, 16, 32 or 48. With 1 in the
    // high latch and 0 in the low, the result is (2 * 1 + 0) * 16 = 32.
    video.palette_offset = u8((2 * video.offset_bits[1] + video.offset_bits[0]) * 16);
    // The offset is baked into each tile's colour by holeland_tile, so all tiles must be fetched
    // again. Hole Land's sprites read it afresh at each draw.
    tilemap_dirty_all(ALL_TILEMAPS);
}

void holeland_flip_w(u32 offset, u8 data) {
    // The even address flips x and the odd one y; unlike the palette latches, which look at bit 0,
    // any non-zero byte counts as on.
    if ((offset & 1) == 0) {
        screen_flip_x_set(data != 0);
    } else {
        screen_flip_y_set(data != 0);
    }
}

void crzrally_scroll_w(u32, u8 data) { video.scroll_x = data; }

// Bit 4 of the attribute both picks the split group and is the low bit of the colour code.
void holeland_tile(u32 n) {
    const u8 a = attributes[n];
    // Attribute 0x96 gives code bits 8-9 = 2, so 0x200 is added to the code, a flip in x but not
    // in y, split group 1 and colour 9. The colour ends at 15 + 48 = 63, the last of the 64 codes
    // in the decode lists.
    tile_info_set(0, codes[n] | (a & 3u) << 8, (a >> 4) + video.palette_offset,
                  tile_flips(bit(a, 2), bit(a, 3)) | TILEINFO_SPLIT(bit(a, 4)));
}

bool video_open(u32 (*scan)(u32, u32, u32, u32), int tile_size) {
    start_state("holeland_video", video, video.offset_bits, video.palette_offset, video.scroll_x);
    layer = tilemap_new(holeland_tile, scan, TILEMAP_TYPE_SPLIT, tile_size, tile_size, 32, 32);
    return layer != nullptr;
}

bool holeland_video_open() {
    if (!video_open(tilemap_map_rows, 16)) return false;
    // A set bit marks a pen as transparent, first for the front half, then for the back. Group 0
    // therefore lies wholly behind the sprites.
    tilemap_set_split_masks(layer, 0, 0xff, 0x00);
    // Group 1 leaves pen 0 in the back half and puts pens 1-3 in front of the sprites. The masks
    // are complements, so a pixel is drawn in exactly one half.
    tilemap_set_split_masks(layer, 1, 0x01, 0xfe);
    return true;
}

// Scanned by columns: tile n stands in column n / 32, row n % 32.
bool crzrally_video_open() { return video_open(tilemap_map_cols, 8); }

// Entries of four bytes from byte 3 on: y, code, x, attributes. `scale` doubles Hole Land's.
template <typename Color>
void draw_sprites(Bitmap* bitmap, const Rectangle& area, int scale, Color color_of) {
    walk_sprites<4>(tecfri_sprite_entries(), [&](auto e) {
        const auto [code, color] = color_of(e[1], e[3]);
        bool flip_x = bit(e[3], 2);
        bool flip_y = bit(e[3], 3);
        int x = e[2];
        int y = 236 - e[0];
        if (screen_flipped_x) {
            flip_x = !flip_x;
            // 240 is 256 less the sprite's 16 columns. Mirroring comes before scaling, so it also
            // fits Hole Land, where 2 * 240 is 512 less 32.
            x = 240 - x;
        }
        if (screen_flipped_y) {
            flip_y = !flip_y;
            y = 240 - y;
        }
        drawgfx(bitmap, Machine->gfx[1], code, color, flip_x, flip_y, scale * x, scale * y, &area,
                DRAW_PEN, 0);
    });
}

void holeland_screen_draw(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle area = clip->intersect(Machine->visible_area);
    tilemap_render(bitmap, &area, layer, TILEMAP_BACK);
    // Only 128 sprites are decoded, so bit 7 of the code byte is dropped.
    draw_sprites(bitmap, area, 2, [](u8 code, u8 a) {
        return std::pair{code & 0x7fu, (a >> 4) + u32(video.palette_offset)};
    });
    // Must come after the sprites, since these pixels are meant to cover them.
    tilemap_render(bitmap, &area, layer, TILEMAP_FRONT);
}

// Bit 0 of the attribute is both code bit 8 and colour bit 4; the palette offset is not added.
void crzrally_screen_draw(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle area = clip->intersect(Machine->visible_area);
    // The latch is handed over at each draw, so the last value written before the draw moves the
    // whole layer.
    tilemap_set_row_xscroll(layer, 0, video.scroll_x);
    tilemap_render(bitmap, &area, layer);
    draw_sprites(bitmap, area, 1, [](u8 code, u8 a) {
        // Attribute 0x31 selects code + 256 and colour 16 + 3 = 19.
        return std::pair{code + 256u * bit(a, 0), 16u * bit(a, 0) + (a >> 4)};
    });
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> holeland_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM, HANDLER_RAM},
    {0xa000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xc001, {}, holeland_pal_offs_w},
    {0xc006, 0xc007, {}, holeland_flip_w},
    {0xe000, 0xe3ff, {}, {holeland_colorram_w, &attributes}},
    {0xe400, 0xe7ff, {}, {holeland_videoram_w, &codes}},
    {0xf000, 0xf3ff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
};

// The palette latches act on the tiles alone here, and no row leads to holeland_flip_w.
constexpr MapRow<u8> crzrally_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM, HANDLER_RAM},
    {0xe000, 0xe3ff, {}, {holeland_colorram_w, &attributes}},
    {0xe400, 0xe7ff, {}, {holeland_videoram_w, &codes}},
    {0xe800, 0xebff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xf000, 0xf000, {}, crzrally_scroll_w},
    {0xf800, 0xf801, {}, holeland_pal_offs_w},
};

// Selecting AY register 14 or 15 and reading the chip's first port back returns an input port: the
// players on chip 0, the switches on chip 1. A read of port 1 matters for its side effect, the
// watchdog.
constexpr MapRow<u8> board_io[] = {
    {0x01, 0x01, watchdog_kick_r, {}},
    {0x04, 0x04, AY8910_data_0_r, AY8910_select_0_w},
    {0x05, 0x05, {}, AY8910_data_0_w},
    {0x06, 0x06, AY8910_data_1_r, AY8910_select_1_w},
    {0x07, 0x07, {}, AY8910_data_1_w},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

// Each 8x8 source pixel becomes four.
constexpr GraphicsLayout holeland_tiles{
    .width = 16,
    .height = 16,
    .total = 1024,
    .planes = 2,
    .plane_offset = {4, 0},
    .x_offset = BitOffsets{0, 0, 1, 1, 2, 2, 3, 3}.repeated(2, 8),
    .y_offset = BitOffsets{0, 0}.repeated(8, 16),
    .element_increment = 128};

// Four pixels a byte, in the order 0, 2, 1, 3; the rows spread over the region's quarters.
constexpr GraphicsLayout holeland_sprites = [] {
    GraphicsLayout layout{.width = 32,
                          .height = 32,
                          .total = 128,
                          .planes = 2,
                          .plane_offset = {4, 0},
                          .x_offset = BitOffsets{0, 2, 1, 3}.repeated(8, 8),
                          .y_offset = {},
                          .element_increment = 512};
    for (u32 r = 0; r < 32; ++r) {
        const u32 g = r / 8;
        const u32 q = (r / 2) % 4;
        const u32 h = r % 2;
        // Row 13 has g = 1, q = 2 and h = 1, so it starts 64 + 256 = 320 bits into the sprite's
        // part of the third quarter. Each sprite takes 64 bytes from every quarter.
        layout.y_offset[r] = REGION_FRACTION(q, 4) + 64 * g + 256 * h;
    }
    return layout;
}();

// A row is two bytes of four pixels, one plane in each nibble; 1024 tiles of 16 bytes fill the
// 0x4000 region.
constexpr GraphicsLayout crzrally_tiles{.width = 8,
                                        .height = 8,
                                        .total = 1024,
                                        .planes = 2,
                                        .plane_offset = {4, 0},
                                        .x_offset = steps(0, 4) + steps(8, 4),
                                        .y_offset = steps(0, 8, 16),
                                        .element_increment = 128};

// Pixel pairs stand reversed in each byte; row 4g + k lies in quarter 3 - k.
constexpr GraphicsLayout crzrally_sprites = [] {
    GraphicsLayout layout{.width = 16,
                          .height = 16,
                          .total = 512,
                          .planes = 2,
                          .plane_offset = {0, 1},
                          .x_offset = BitOffsets{6, 4, 2, 0}.repeated(4, 8),
                          .y_offset = {},
                          .element_increment = 128};
    // Row 6 lies in quarter 3 - 2 = 1, 32 bits in, as a row takes four bytes.
    for (u32 r = 0; r < 16; ++r) layout.y_offset[r] = REGION_FRACTION(3 - r % 4, 4) + 32 * (r / 4);
    return layout;
}();

// 64 colours of four pens span the 256 palette entries.
constexpr GraphicsDecodeEntry holeland_graphics[] = {
    {REGION_TYPE_GFX1, 0, &holeland_tiles, 0, 64},
    {REGION_TYPE_GFX2, 0, &holeland_sprites, 0, 64},
};
constexpr GraphicsDecodeEntry crzrally_graphics[] = {
    {REGION_TYPE_GFX1, 0, &crzrally_tiles, 0, 64},
    {REGION_TYPE_GFX2, 0, &crzrally_sprites, 0, 64},
};

// --- Machines -----------------------------------------------------------------------------------

constexpr AY8910Interface board_ay8910{.num = 2,
                                       .baseclock = 1'818'182,
                                       .mixing_level = {25, 25},
                                       .portAread = {in_port_0_r, in_port_2_r},
                                       .portBread = {in_port_1_r, in_port_3_r}};

// Must run first in a board function, which then finds the CPU by the name "main" to add its
// memory map.
void construct_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)->ports(board_io).vblank_irq(gen_irq0_hold);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_palette(md, 256, 0, palette_init_rgb_proms);
    mdesc_add_sound(md, "", board_ay8910);
}

void holeland_board(MachineDescription& md) {
    construct_board(md);
    mdesc_find_cpu(md, "main")->memory(holeland_map);
    // Twice Crazy Rally's size in both directions, to match the doubled pixels: 448 visible lines
    // against 224.
    mdesc_set_screen(md, 512, 512, {0, 511, 32, 479});
    md.gfx_decode_list = holeland_graphics;
    mdesc_set_video(md, holeland_video_open, holeland_screen_draw);
}

void crzrally_board(MachineDescription& md) {
    construct_board(md);
    mdesc_find_cpu(md, "main")->memory(crzrally_map);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = crzrally_graphics;
    mdesc_set_video(md, crzrally_video_open, crzrally_screen_draw);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
// Hole Land has button 2 at bit 0 and button 1 at bit 1; Crazy Rally the reverse.
constexpr auto player(int n, bool button_2_first) {
    // Bits 2 and 3 differ by player: port 1 carries both coins, port 2 both start buttons.
    const u32 low = button_2_first ? IPT_BUTTON2 : IPT_BUTTON1;
    const u32 high = button_2_first ? IPT_BUTTON1 : IPT_BUTTON2;
    return port(active_low(0x01, low | ipf_player(n)), active_low(0x02, high | ipf_player(n)),
                n == 1 ? active_low(0x04, IPT_COIN1) : active_low(0x04, IPT_START1),
                n == 1 ? active_low(0x08, IPT_COIN2) : active_low(0x08, IPT_START2),
                active_low(0x10, IPT_STICK_LEFT | ipf_player(n)),
                active_low(0x20, IPT_STICK_RIGHT | ipf_player(n)),
                active_low(0xc0, IPT_UNKNOWN));
}

// The switches are known by name and width, in bit order, but not their values.
constexpr auto holeland_ports = join(
    player(1, true), player(2, true),
    port(unknown_settings<0x01>("Service Mode"), unknown_settings<0x02>("Demo Sounds"),
         unknown_settings<0x04>("Language"), unknown_settings<0x08>("Cabinet"),
         unknown_settings<0x10>("Free Play"), unknown_settings<0x20>("Bonus Life"),
         unknown_settings<0x40>("Fase 3 Difficulty"), unknown_settings<0x80>("Coin Mode")),
    port(unknown_settings<0x03>("Coin Case"), unknown_settings<0x0c>("Lives"),
         unknown_settings<0x30>("Difficulty"), unknown_settings<0x40>("Monsters"),
         unknown_settings<0x80>("Mode")));

// The order is fixed by the AY-8910 interface, which reads ports 0 and 1 as players and 2 and 3 as
// switches.
constexpr auto crzrally_ports = join(
    player(1, false), player(2, false),
    port(unknown_settings<0x01>("Service Mode"), unknown_settings<0x02>("Demo Sounds"),
         unknown_settings<0x0c>("Drive"), unknown_settings<0x10>("Free Play"),
         unknown_settings<0x60>("Extra Time"), unknown_settings<0x80>("Coin Mode")),
    port(unknown_settings<0x03>("Coin A"), unknown_settings<0x0c>("Coin B"),
         unknown_switches<0x10>(), unknown_settings<0x20>("Difficulty"),
         unknown_settings<0x40>("Controller"), unknown_settings<0x80>("Mode")));
// clang-format on

template <u32 ProgramTop>
constexpr auto board_roms() {
    // A program that stops at 0x8000 continues at 0xa000, leaving room for the work RAM at 0x8000
    // in holeland_map.
    constexpr bool split = ProgramTop == 0x8000;
    const auto program = [] {
        if constexpr (split) {
            return join(rom_load("", 0x0000, 0x8000), rom_load("", 0xa000, 0x2000));
        } else {
            return rom_load("", 0x0000, ProgramTop);
        }
    }();
    // The tile ROM is complemented on loading, the sprite ROM is not. The three PROMs hold 0x100
    // bytes each, one for every palette entry.
    return unnamed(
        join(rom_region(REGION_TYPE_CPU1, 0x10000), program,
             rom_image(REGION_TYPE_GFX1, "", 0x4000, REGIONFLAG_DISPOSE | REGIONFLAG_INVERT),
             rom_image(REGION_TYPE_GFX2, "", 0x8000, REGIONFLAG_DISPOSE),
             rom_region(REGION_TYPE_PROMS, 0x300), rom_series(0, 0x100, {"", "", ""})));
}

constexpr auto holeland_roms = board_roms<0x8000>();
constexpr auto crzrally_roms = board_roms<0xc000>();

// clang-format off
constexpr GameRecord games[] = {
    {"holeland", "", "1984", "Hole Land", "Tecfri", holeland_board, holeland_ports,
     holeland_roms, ORIENT_ROT0 | GAMEFLAG_IMPERFECT_VIDEO},
    {"crzrally", "", "1985", "Crazy Rally", "Tecfri", crzrally_board, crzrally_ports,
     crzrally_roms, ORIENT_ROT270 | GAMEFLAG_IMPERFECT_VIDEO},
};
// clang-format on

}  // namespace

// A const object at namespace scope is local to its file by default; extern lets other files link
// to the table.
extern const GameTable holeland_games{games};

}  // namespace vesk
