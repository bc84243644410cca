// The tile layers of the Final Romance versus boards. Each side has layers 0 (opaque) to 3 (the
// last is missing on R and 4) of 8x8 tiles, 64 x 64 of them (Final Romance 4: 256 x 64), and a
// palette RAM whose word n sets colour (n & 0xff) + 256 x side + 512 x (n >> 8). A layer is
// scrolled by the negation of what its registers hold.
#include "drivers/vsystem/fromanc2_video.h"

namespace vesk {
namespace {

// Keeps tile RAM, palettes, scrolls and banks for both sides at all times and draws the layers of
// one. Writes from the board's handlers land in the video struct and mark the tiles they affect as
// dirty; the tile callbacks later turn the stored words into tile codes and colours, and
// fromanc2_vupdate applies the scrolls and draws. One of the vstart functions must run first,
// since it sets the layer size and creates the tilemaps. The games differ mostly in tables and
// template arguments, which route each register window to a side and layer.
constexpr int sides = 2;
constexpr int layer_count = 4;
// Enough for the largest layer, 256 x 64 tiles; the other games use the first 0x1000 words.
constexpr u32 max_tile_words = 0x4000;
constexpr u32 palette_words = 0x800;

// Indexed by side, then layer, and handed whole to start_state.
struct {
    u16 tile_ram[sides][layer_count][max_tile_words] = {};
    u16 palette_ram[sides][palette_words] = {};
    int scroll_x[sides][layer_count] = {};
    int scroll_y[sides][layer_count] = {};
    int tile_bank[sides][layer_count] = {};
    int shown_side = 0;  // the side whose layers are drawn
    int last_side = 0;   // the side last shown
} video;

// Words in one layer for the running game, set by start: 64 x 64 = 0x1000 or 256 x 64 = 0x4000.
// Indices are wrapped to it.
u32 tile_words = 0x1000;
// A null entry is a layer the game lacks, so users must test for it.
Tilemap* layers[sides][layer_count] = {};

// The top two bits of a word pick the colour and the other 14 the tile. On side 1 with bank 3,
// word 0x4123 gives tile 0xc123 and colour 1 + 16 = 17; 16 colours of 16 pens step over side 0's
// 256.
template <int Side, int Layer>
void fromanc2_tile_info(u32 index) {
    const u16 w = video.tile_ram[Side][Layer][index % tile_words];
    tile_info_set(Layer, u32(video.tile_bank[Side][Layer] & 15) * 0x4000 + (w & 0x3fff),
                  (w >> 14) + (Side ? 16u : 0u));
}

// The whole word is the tile number and the bank goes above it: bank 1 and word 0x2345 give
// 0x12345. A tile uses all 256 pens, so the colour is just the side.
template <int Side, int Layer>
void fromancr_tile_info(u32 index) {
    const u16 w = video.tile_ram[Side][Layer][index % tile_words];
    tile_info_set(Layer, w + u32(video.tile_bank[Side][Layer] & 15) * 0x10000, Side);
}

using LayerCallbacks = tile_info_callback[sides][layer_count];

// A callback receives only a tile index, so side and layer are fixed as template arguments.
constexpr LayerCallbacks fromanc2_infos = {{fromanc2_tile_info<0, 0>, fromanc2_tile_info<0, 1>,
                                            fromanc2_tile_info<0, 2>, fromanc2_tile_info<0, 3>},
                                           {fromanc2_tile_info<1, 0>, fromanc2_tile_info<1, 1>,
                                            fromanc2_tile_info<1, 2>, fromanc2_tile_info<1, 3>}};

constexpr LayerCallbacks fromancr_infos = {
    {fromancr_tile_info<0, 0>, fromancr_tile_info<0, 1>, fromancr_tile_info<0, 2>, nullptr},
    {fromancr_tile_info<1, 0>, fromancr_tile_info<1, 1>, fromancr_tile_info<1, 2>, nullptr}};

void dirty(int side, int layer) {
    if (Tilemap* tilemap = layers[side & 1][layer & 3]) tilemap_dirty_all(tilemap);
}

// Loading a state replaces tile RAM and banks without going through tile_w, so everything has to
// be redrawn.
void all_dirty() { tilemap_dirty_all(ALL_TILEMAPS); }

bool start(const LayerCallbacks& callbacks, int columns, u32 words, u32 clear_pen) {
    start_state("fromanc2_video", video, video.tile_ram, video.palette_ram, video.scroll_x,
                video.scroll_y, video.tile_bank, video.shown_side, video.last_side);
    ss_register_postload_func(all_dirty);
    // Set before any tilemap exists, because the callbacks wrap their index with it.
    tile_words = words;
    for (int side = 0; side < sides; ++side) {
        for (int layer = 0; layer < layer_count; ++layer) {
            Tilemap*& tilemap = layers[side][layer];
            // Cleared first, so that a layer the game lacks is null and not a leftover pointer.
            tilemap = nullptr;
            if (!callbacks[side][layer]) continue;
            tilemap =
                tilemap_new(callbacks[side][layer], tilemap_map_rows,
                            layer == 0 ? TILEMAP_TYPE_OPAQUE : TILEMAP_TYPE_PEN, 8, 8, columns, 64);
            if (!tilemap) return false;
            // The pen that lets lower layers show through: 255 on R, 0 on the other two.
            tilemap_set_clear_pen(tilemap, clear_pen);
        }
    }
    return true;
}

// --- Tile RAM -----------------------------------------------------------------------------------

void tile_w(int side, int layer, u32 index, u16 data, u16 mem_mask) {
    u16& word = video.tile_ram[side][layer][index % tile_words];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    Tilemap* const tilemap = layers[side][layer];
    // Only a word that really changed costs a redraw, and then of one tile.
    if (word != before && tilemap) tilemap_dirty_tile(tilemap, index % tile_words);
}

// A window whose first `Split` words are one layer's and the next `Split` another's.
template <u32 Split, int FirstSide, int FirstLayer, int SecondSide, int SecondLayer>
void split_tiles_w(u32 offset, u16 data, u16 mem_mask) {
    // Offsets count words. With a Split of 0x1000, offset 0x1005 reaches word 5 of the second
    // layer.
    const u32 at = offset % (2 * Split);
    if (at < Split) {
        tile_w(FirstSide, FirstLayer, at, data, mem_mask);
    } else {
        tile_w(SecondSide, SecondLayer, at - Split, data, mem_mask);
    }
}

// --- Scrolls ------------------------------------------------------------------------------------

enum Axis { x, y };

struct ScrollTarget {
    int side;
    int layer;
    Axis axis;
    int base;  // the register holds base minus the scroll
};

void set_scroll(const ScrollTarget& target, u16 data) {
    int(&scrolls)[sides][layer_count] = target.axis == x ? video.scroll_x : video.scroll_y;
    // The stored value is negated again when drawn, so the layer moves by data - base: base 0x1c0
    // and data 0x1d0 give -0x10 here and 0x10 on the tilemap.
    scrolls[target.side][target.layer] = target.base - data;
}

// clang-format off
constexpr ScrollTarget fromanc2_scrolls[4][4] = {
    {{0, 0, x, 0},     {0, 0, y, 0},     {0, 1, x, 4},     {0, 1, y, 0}},
    {{0, 2, x, 0x1c0}, {0, 2, y, 0x1ef}, {0, 3, x, 0x1c3}, {0, 3, y, 0x1ef}},
    {{1, 0, x, 0x1be}, {1, 0, y, 0x1ef}, {1, 1, x, 0x1c2}, {1, 1, y, 0x1ef}},
    {{1, 2, x, 0x1bf}, {1, 2, y, 0x1ef}, {1, 3, x, 0x1c3}, {1, 3, y, 0x1ef}},
};
// Each row covers one layer on both sides, where Final Romance 2's rows cover two layers of one
// side. Row 0 is layer 1 and row 1 is layer 0.
constexpr ScrollTarget fromancr_scrolls[2][4] = {
    {{0, 1, x, 0},     {0, 1, y, 0},     {1, 1, x, 4},     {1, 1, y, 0}},
    {{0, 0, x, 0x1bf}, {0, 0, y, 0x1ef}, {1, 0, x, 0x1c3}, {1, 0, y, 0x1ef}},
};
// clang-format on

template <size_t N, const ScrollTarget (&Targets)[N][4], int Set>
void scroll_w(u32 offset, u16 data, u16) {
    // The mapped windows are longer than four words; the rest is ignored, which also keeps the
    // index inside the table.
    if (offset < 4) set_scroll(Targets[Set][offset], data);
}

// Final Romance 4 keeps each layer's scrolls and banks together.
template <int Layer>
void fromanc4_ctrl_w(u32 offset, u16 data, u16) {
    constexpr int base_x = Layer == 1 ? 0xfba : 0xfbb;
    switch (offset) {
    case 0: set_scroll({0, Layer, x, base_x}, data); break;
    case 1: set_scroll({0, Layer, y, 0x1e4}, data); break;
    case 2: set_scroll({1, Layer, x, base_x}, data); break;
    case 3: set_scroll({1, Layer, y, 0x1e4}, data); break;
    case 5:
        // One register holds the banks of both sides: 0x0302 gives side 0 bank 2 and side 1 bank
        // 3. A bank changes every tile, so both layers are redrawn whole.
        video.tile_bank[0][Layer] = data & 15;
        video.tile_bank[1][Layer] = data >> 8 & 15;
        dirty(0, Layer);
        dirty(1, Layer);
        break;
    default: break;
    }
}

// --- Palette ------------------------------------------------------------------------------------

template <int Side, ColorLayout Layout>
void palette_w(u32 offset, u16 data, u16 mem_mask) {
    const u32 n = offset % palette_words;
    u16& word = video.palette_ram[Side][n];
    combine_data(word, data, mem_mask);
    // On side 1, word 0x234 sets colour 0x34 + 256 + 512 * 2 = 1332. The raw word is kept so that
    // the CPU can read it back.
    palette_set_packed((n & 0xff) + 256 * Side + 512 * (n >> 8), word, Layout);
}

template <int Side>
void bank_w(u16 data) {
    for (int layer = 0; layer < layer_count; ++layer) {
        // Four bits for each layer, lowest first: 0x4321 gives layer 0 bank 1 and layer 3 bank 4.
        video.tile_bank[Side][layer] = data >> (4 * layer) & 15;
        dirty(Side, layer);
    }
}

}  // namespace

bool fromanc2_vstart() { return start(fromanc2_infos, 64, 0x1000, 0); }
bool fromancr_vstart() { return start(fromancr_infos, 64, 0x1000, 255); }
bool fromanc4_vstart() { return start(fromancr_infos, 256, 0x4000, 0); }

void fromanc2_vupdate(Bitmap* bitmap, const Rectangle* clip) {
    const int side = video.shown_side & 1;
    // Layer 0 is opaque and must be drawn first; the others go over it in rising order.
    for (int layer = 0; layer < layer_count; ++layer) {
        Tilemap* const tilemap = layers[side][layer];
        if (!tilemap) continue;
        tilemap_set_row_xscroll(tilemap, 0, -video.scroll_x[side][layer]);
        tilemap_set_col_yscroll(tilemap, 0, -video.scroll_y[side][layer]);
        tilemap_render(bitmap, clip, tilemap, 0, 0);
    }
}

void fromanc2_show_side(int side) {
    // Reduced to 0 or 1, as it is used as an array index.
    video.shown_side = side != 0;
    if (video.shown_side == video.last_side) return;
    video.last_side = video.shown_side;
    // The tiles of the side coming into view are all rebuilt.
    for (int layer = 0; layer < layer_count; ++layer) dirty(video.shown_side, layer);
}

void fromanc2_tiles_0_w(u32 o, u16 d, u16 m) { split_tiles_w<0x1000, 0, 0, 0, 1>(o, d, m); }
void fromanc2_tiles_1_w(u32 o, u16 d, u16 m) { split_tiles_w<0x1000, 0, 2, 0, 3>(o, d, m); }
void fromanc2_tiles_2_w(u32 o, u16 d, u16 m) { split_tiles_w<0x1000, 1, 0, 1, 1>(o, d, m); }
void fromanc2_tiles_3_w(u32 o, u16 d, u16 m) { split_tiles_w<0x1000, 1, 2, 1, 3>(o, d, m); }
// On R and 4 a window holds the same layer for both sides, side 0 first; on Final Romance 2 it
// holds two layers of one side.
void fromancr_tiles_0_w(u32 o, u16 d, u16 m) { split_tiles_w<0x1000, 0, 1, 1, 1>(o, d, m); }
void fromancr_tiles_1_w(u32 o, u16 d, u16 m) { split_tiles_w<0x1000, 0, 0, 1, 0>(o, d, m); }
void fromancr_tiles_2_w(u32 o, u16 d, u16 m) { split_tiles_w<0x1000, 0, 2, 1, 2>(o, d, m); }
void fromanc4_layer0_ram_w(u32 o, u16 d, u16 m) { split_tiles_w<0x4000, 0, 0, 1, 0>(o, d, m); }
void fromanc4_layer1_ram_w(u32 o, u16 d, u16 m) { split_tiles_w<0x4000, 0, 1, 1, 1>(o, d, m); }
void fromanc4_layer2_ram_w(u32 o, u16 d, u16 m) { split_tiles_w<0x4000, 0, 2, 1, 2>(o, d, m); }

void fromanc2_scroll_0_w(u32 o, u16 d, u16 m) { scroll_w<4, fromanc2_scrolls, 0>(o, d, m); }
void fromanc2_scroll_1_w(u32 o, u16 d, u16 m) { scroll_w<4, fromanc2_scrolls, 1>(o, d, m); }
void fromanc2_scroll_2_w(u32 o, u16 d, u16 m) { scroll_w<4, fromanc2_scrolls, 2>(o, d, m); }
void fromanc2_scroll_3_w(u32 o, u16 d, u16 m) { scroll_w<4, fromanc2_scrolls, 3>(o, d, m); }
void fromancr_scroll_0_w(u32 o, u16 d, u16 m) { scroll_w<2, fromancr_scrolls, 0>(o, d, m); }
void fromancr_scroll_1_w(u32 o, u16 d, u16 m) { scroll_w<2, fromancr_scrolls, 1>(o, d, m); }
void fromanc4_layer0_ctrl_w(u32 o, u16 d, u16 m) { fromanc4_ctrl_w<0>(o, d, m); }
void fromanc4_layer1_ctrl_w(u32 o, u16 d, u16 m) { fromanc4_ctrl_w<1>(o, d, m); }
void fromanc4_layer2_ctrl_w(u32 o, u16 d, u16 m) { fromanc4_ctrl_w<2>(o, d, m); }

void fromanc2_bank_0_w(u32, u16 data, u16) { bank_w<0>(data); }
void fromanc2_bank_1_w(u32, u16 data, u16) { bank_w<1>(data); }

// Data 0x5310 sets side 0 to banks 1 (bit 4) and 5 (bits 12-15), and side 1 to banks 0 (bit 3) and
// 3 (bits 8-11), for layers 0 and 1. Layer 2 is left alone.
void fromancr_bank_w(u16 data) {
    video.tile_bank[0][0] = bit(data, 4);
    video.tile_bank[0][1] = data >> 12 & 15;
    video.tile_bank[1][0] = bit(data, 3);
    video.tile_bank[1][1] = data >> 8 & 15;
    for (int layer = 0; layer < 2; ++layer) {
        dirty(0, layer);
        dirty(1, layer);
    }
}

u16 fromanc2_palette_0_r(u32 offset, u16) { return video.palette_ram[0][offset % palette_words]; }
u16 fromanc2_palette_1_r(u32 offset, u16) { return video.palette_ram[1][offset % palette_words]; }

// The letters name the bits from the top down, and the games differ: full green is 0xf800 here and
// 0x7c00 on R, while 0x7c00 is full red on Final Romance 4.
void fromanc2_palette_0_w(u32 o, u16 d, u16 m) { palette_w<0, "GGGGGRRRRRBBBBBx">(o, d, m); }
void fromanc2_palette_1_w(u32 o, u16 d, u16 m) { palette_w<1, "GGGGGRRRRRBBBBBx">(o, d, m); }
void fromancr_palette_0_w(u32 o, u16 d, u16 m) { palette_w<0, "xGGGGGRRRRRBBBBB">(o, d, m); }
void fromancr_palette_1_w(u32 o, u16 d, u16 m) { palette_w<1, "xGGGGGRRRRRBBBBB">(o, d, m); }
void fromanc4_palette_0_w(u32 o, u16 d, u16 m) { palette_w<0, "xRRRRRGGGGGBBBBB">(o, d, m); }
void fromanc4_palette_1_w(u32 o, u16 d, u16 m) { palette_w<1, "xRRRRRGGGGGBBBBB">(o, d, m); }

}  // namespace vesk
