// The video of Data East's 6809 boards. Tile words are big-endian; a word's bit 15 puts the tile
// in the second category on the boards whose sprites go between the two.
#include "drivers/dataeast/dec8_video.h"

#include "drivers/common/sprites.h"
#include "drivers/dataeast/deco_layouts.h"
#include "drivers/driver.h"

namespace vesk {

// Holds the register bytes the screen updates read. The pf0_control and pf1_control arrays are
// filled by the two control handlers near the end, and scrolls are rebuilt from these bytes at
// each update, so a write needs no further action.
Dec8Video dec8_video;
MappedRam<u8> dec8_pf0_data;
MappedRam<u8> dec8_pf1_data;
// One big-endian word per playfield line. Only video_update_ghostb reads it, and only while bit 2
// of pf0_control[0] is set.
MappedRam<u8> dec8_row;

namespace {

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsLayout cobracom_charlayout = column_pair_layout(8, 1024, 2, {131072, 0});
constexpr GraphicsLayout dec8_charlayout = column_pair_layout(8, 1024, 3, {196608, 131072, 65536});
constexpr GraphicsLayout oscar_charlayout = column_pair_layout(8, 1024, 3, {98304, 65536, 32768});
constexpr GraphicsLayout srdarwin_charlayout = nibble_pair_layout(1024, 65536);
constexpr GraphicsLayout srdarwin_spritelayout =
    column_pair_layout(16, 2048, 3, {524288, 1048576, 0});
// Two planes start at bits 0 and 4 and two at 262144 and 262148, which is 0x8000 bytes further on.
// A set of 256 tiles therefore draws on both halves of a 0x10000-byte block, which is why the
// srdarwin table steps its start by 0x10000.
constexpr GraphicsLayout srdarwin_tilelayout =
    split_nibble_tile_layout(256, 4, {262144, 262148, 0, 4});
constexpr GraphicsLayout dec8_tilelayout =
    column_pair_layout(16, 4096, 4, {3145728, 2097152, 1048576, 0});
constexpr GraphicsLayout ghostb_tilelayout = [] {
    GraphicsLayout layout = column_pair_layout(16, 2048, 4, {1048576, 0, 1572864, 524288});
    // Replaces the horizontal order of the stock layout: the left eight pixels count down from bit
    // 7 and the right eight from bit 135, so the second half of a row lies 128 bits, or 16 bytes,
    // after the first.
    layout.x_offset = steps(7, 8, -1) + steps(135, 8, -1);
    return layout;
}();

}  // namespace

// The position in each of these tables is the set number used by the drawing code: 0 for text, 1
// for sprites, 2 for the first playfield and, here, 3 for the second. REGION_TYPE_GFX4 comes
// before REGION_TYPE_GFX3 on purpose of that numbering, so sorting the rows would swap the two
// playfields' graphics.
const GraphicsDecodeEntry cobracom_gfxdecodeinfo[4] = {
    {REGION_TYPE_GFX1, 0, &cobracom_charlayout, 0, 8},
    {REGION_TYPE_GFX2, 0, &dec8_tilelayout, 64, 4},
    {REGION_TYPE_GFX4, 0, &dec8_tilelayout, 128, 4},
    {REGION_TYPE_GFX3, 0, &dec8_tilelayout, 192, 4},
};

const GraphicsDecodeEntry ghostb_gfxdecodeinfo[3] = {
    {REGION_TYPE_GFX1, 0, &dec8_charlayout, 0, 4},
    {REGION_TYPE_GFX2, 0, &dec8_tilelayout, 256, 16},
    {REGION_TYPE_GFX3, 0, &ghostb_tilelayout, 512, 16},
};

// The playfield is spread over sets 2 to 5, 256 tiles each, and get_srdarwin_tile_info picks the
// set from the tile code. These four rows must stay together and in ascending order of start.
const GraphicsDecodeEntry srdarwin_gfxdecodeinfo[6] = {
    {REGION_TYPE_GFX1, 0, &srdarwin_charlayout, 128, 4},
    {REGION_TYPE_GFX2, 0, &srdarwin_spritelayout, 64, 8},
    {REGION_TYPE_GFX3, 0x00000, &srdarwin_tilelayout, 0, 8},
    {REGION_TYPE_GFX3, 0x10000, &srdarwin_tilelayout, 0, 8},
    {REGION_TYPE_GFX3, 0x20000, &srdarwin_tilelayout, 0, 8},
    {REGION_TYPE_GFX3, 0x30000, &srdarwin_tilelayout, 0, 8},
};

const GraphicsDecodeEntry gondo_gfxdecodeinfo[3] = {
    {REGION_TYPE_GFX1, 0, &dec8_charlayout, 0, 16},
    {REGION_TYPE_GFX2, 0, &dec8_tilelayout, 256, 32},
    {REGION_TYPE_GFX3, 0, &dec8_tilelayout, 768, 16},
};

// Eight colours for the playfield in set 2 go with the colour mask of 7 that video_start_oscar
// passes; the word's bit 15 is left for the category.
const GraphicsDecodeEntry oscar_gfxdecodeinfo[3] = {
    {REGION_TYPE_GFX1, 0, &oscar_charlayout, 256, 8},
    {REGION_TYPE_GFX2, 0, &dec8_tilelayout, 0, 16},
    {REGION_TYPE_GFX3, 0, &dec8_tilelayout, 384, 8},
};

const GraphicsDecodeEntry shackled_gfxdecodeinfo[3] = {
    {REGION_TYPE_GFX1, 0, &dec8_charlayout, 0, 4},
    {REGION_TYPE_GFX2, 0, &dec8_tilelayout, 256, 16},
    {REGION_TYPE_GFX3, 0, &dec8_tilelayout, 768, 16},
};

namespace {

// State of the running board, rebuilt by start(). The tile callbacks read the two settings, and
// the write handlers and screen updates use the tilemaps. Only video_start_cobracom fills pf1; on
// the other boards it stays null.
struct {
    Tilemap* pf0 = nullptr;
    Tilemap* pf1 = nullptr;
    Tilemap* fix = nullptr;
    bool game_uses_priority = false;
    u32 bac0_colour_mask = 0x0f;
} layers;

// Takes a word index, not a byte offset: index 3 reads bytes 6 and 7, the high byte first.
u16 word_at(const MappedRam<u8>& ram, u32 index) {
    return u16(ram[2 * index] << 8 | ram[2 * index + 1]);
}

// Each byte index is wrapped separately, so the 1024 text cells can be read from a smaller video
// RAM, whose contents then repeat. videoram_size must not be zero.
u16 text_word(u32 index) {
    return u16(videoram[(2 * index) % videoram_size] << 8 |
               videoram[(2 * index + 1) % videoram_size]);
}

// Writes 0 as well as 1, because tile_info is shared between tiles. Bit 15 counts only where the
// board asked for priority; elsewhere it may be a plain colour bit.
void set_category(u16 word) {
    tile_info.priority = layers.game_uses_priority && bit(word, 15) ? 1 : 0;
}

// --- Tiles --------------------------------------------------------------------------------------

void get_bac0_tile_info(u32 index) {
    // With oscar's mask of 7 and priority on, word 0xA123 gives code 0x123, colour 2 and category
    // 1. With cobracom's mask of 3 and priority off, the same word gives colour 2 and category 0.
    const u16 word = word_at(dec8_pf0_data, index);
    tile_info_set(2, word & 0xfff, (word >> 12) & layers.bac0_colour_mask);
    set_category(word);
}

void get_bac1_tile_info(u32 index) {
    const u16 word = word_at(dec8_pf1_data, index);
    // The mask of 3 matches the four colours of set 3 in cobracom_gfxdecodeinfo.
    tile_info_set(3, word & 0xfff, (word >> 12) & 3);
    set_category(word);
}

// The lastmisn, shackled, csilver, gondo and garyoret playfields.
void get_ls_tile_info(u32 index) {
    const u16 word = word_at(dec8_pf0_data, index);
    // All four top bits are colour here. Where priority is also on, bit 15 does double duty: tiles
    // of colours 8 to 15 are the ones in category 1.
    tile_info_set(2, word & 0xfff, word >> 12);
    set_category(word);
}

void get_srdarwin_tile_info(u32 index) {
    const u16 word = word_at(dec8_pf0_data, index);
    // Bits 8 to 11 of the code choose the graphics set and the top nibble the colour: word 0x2345
    // takes set 5 and colour 2.
    tile_info_set(2 + ((word & 0xfff) >> 8), word & 0xfff, word >> 12);
}

// The boards pack text words differently, so the fields are template arguments. With 0xfff, 13, 7
// the word 0xA041 is code 0x041 in colour 5; with 0xfff, 12, 7 it is the same code in colour 2.
template <u32 CodeMask, u32 ColorShift, u32 ColorMask>
void get_fix_tile_info(u32 index) {
    const u16 word = text_word(index);
    tile_info_set(0, word & CodeMask, (word >> ColorShift) & ColorMask);
}

// This text layer has one byte per cell and no colour bits, so it needs srdarwin_videoram_w, which
// does not halve the offset, as its write handler.
void get_srdarwin_fix_tile_info(u32 index) { tile_info_set(0, videoram[index % videoram_size], 0); }

// The map is four pages of 16 by 16 tiles, stored top left, bottom left, top right, bottom right.
// Column 17, row 2 is 1 + 32 + 512 = 545.
u32 bac0_scan_rows(u32 col, u32 row, u32, u32) {
    return (col & 15) + ((row & 31) << 4) + ((col & 16) << 5);
}

// The same four pages, but the right-hand page follows the left one before the lower pair begins:
// column 17, row 2 is 1 + 32 + 256 = 289.
u32 lastmisn_scan_rows(u32 col, u32 row, u32, u32) {
    return (col & 15) + ((row & 15) << 4) + ((col & 16) << 4) + ((row & 16) << 5);
}

// What differs between boards, passed to start() as a positional list by the video_start
// functions. Inserting or moving a field shifts the arguments of all of them.
struct Layout {
    tile_info_callback pf0_tile;
    tile_mapper_callback pf0_mapper;
    u32 pf0_type;
    tile_info_callback fix_tile;
    bool priority = false;
    u32 colour_mask = 0x0f;
    // One bit per pen of a 16-colour tile. The pairs in use are complements: 0x00ff with 0xff00
    // divides the pens at 8, and 0x000f with 0xfff0 at 4. Leaving both at zero means start() does
    // not set the masks at all.
    u32 front_mask = 0;  // of the split playfield's group 0
    u32 back_mask = 0;
    int pf0_rows = 32;
};

bool start(const Layout& layout) {
    start_state("dec8_video", dec8_video, dec8_video.pf0_control, dec8_video.pf1_control,
                dec8_video.scroll2);
    // Clears the whole struct first, so that no tilemap pointer or setting from an earlier start
    // survives, pf1 included. The settings then go in before the tilemaps whose callbacks read
    // them.
    layers = {};
    layers.game_uses_priority = layout.priority;
    layers.bac0_colour_mask = layout.colour_mask;
    layers.pf0 = tilemap_new(layout.pf0_tile, layout.pf0_mapper, layout.pf0_type, 16, 16, 32,
                             layout.pf0_rows);
    layers.fix = tilemap_new(layout.fix_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    if (!layers.pf0 || !layers.fix) return false;
    // Pen 0 of the text is see-through, since the text is drawn last over everything else.
    tilemap_set_clear_pen(layers.fix, 0);
    if (layout.pf0_type == TILEMAP_TYPE_SPLIT && (layout.front_mask || layout.back_mask)) {
        tilemap_set_split_masks(layers.pf0, 0, layout.front_mask, layout.back_mask);
    }
    return true;
}

// --- Scrolls ------------------------------------------------------------------------------------

int control_scroll(const std::array<u8, 32>& control, size_t high) {
    return control[high] << 8 | control[high + 1];
}

void scroll_from_control(Tilemap* layer, const std::array<u8, 32>& control) {
    tilemap_set_row_xscroll(layer, 0, control_scroll(control, 0x10));
    tilemap_set_col_yscroll(layer, 0, control_scroll(control, 0x12));
}

// For the boards that keep x in bytes 0 and 1 of scroll2 and y in bytes 2 and 3, each high byte
// first.
void scroll_from_scroll2(Tilemap* layer) {
    const auto& scroll = dec8_video.scroll2;
    tilemap_set_row_xscroll(layer, 0, scroll[0] << 8 | scroll[1]);
    tilemap_set_col_yscroll(layer, 0, scroll[2] << 8 | scroll[3]);
}

// --- Sprites ------------------------------------------------------------------------------------

// Which sprites a pass draws, by their colour.
struct ColourFilter {
    u32 mask = 0;
    u32 value = 0;
    bool except = false;  // draws the colours that do not match
    // With the default mask and value of 0 the comparison holds for every colour, so an empty
    // filter accepts all. With mask 7, value 0 and except set, colour 0 is refused and 1 to 7
    // pass.
    bool accepts(u32 colour) const { return ((colour & mask) == value) != except; }
};

// Sign-extends the low nine bits and ignores the rest: 0x0f0 stays 240, 0x1ff becomes -1 and 0x100
// becomes -256.
int signed9(u32 value) { return int(value & 0x1ff) - (bit(value, 8) ? 512 : 0); }

// Eight bytes, three big-endian words: enable, flips, height and y; the code; the colour, a
// flash bit and x. A sprite is a column of one to eight tiles.
void dec8_draw_sprites1(Bitmap* bitmap, const Rectangle* clip, ColourFilter filter) {
    const GraphicsElement* const gfx = Machine->gfx[1];
    const bool flip_screen = screen_flipped_x;
    const bool odd_frame = cpu_frame_number() & 1;
    walk_sprites<8>(std::span(buffered_spriteram, spriteram_size), [&](auto sprite) {
        const u16 w0 = u16(sprite[0] << 8 | sprite[1]);
        const u16 w1 = u16(sprite[2] << 8 | sprite[3]);
        const u16 w2 = u16(sprite[4] << 8 | sprite[5]);
        if (!bit(w0, 15)) return;
        const u32 colour = w2 >> 12;
        if (!filter.accepts(colour)) return;
        // A flashing sprite is skipped on odd frames and so shows on every other one.
        if (bit(w2, 11) && odd_frame) return;
        // The two height bits 0, 1, 2, 3 give m = 0, 1, 3, 7, that is 1, 2, 4 or 8 tiles. As m is
        // one less than a power of two, it also serves as the mask that rounds the code down: code
        // 0x125 with m = 3 starts at 0x124.
        const int m = (1 << bits(w0, 11, 2)) - 1;
        const u32 base = (w1 & 0xfffu) & ~u32(m);
        bool flip_x = bit(w0, 13);
        bool flip_y = bit(w0, 14);
        int sx = 240 - signed9(w2);
        int sy = 240 - signed9(w0);
        int step = 16;
        // The stored y belongs to the bottom tile and the column grows upwards. With sy = 100 and
        // m = 3 the tiles go at 52, 68, 84 and 100.
        int top = sy - 16 * m;
        if (flip_screen) {
            sx = signed9(w2);
            sy = signed9(w0);
            flip_x = !flip_x;
            flip_y = !flip_y;
            // On a flipped screen the column is laid out the other way, from sy + 16 * m back up
            // to sy.
            step = -16;
            top = sy + 16 * m;
        }
        for (int k = 0; k <= m; ++k) {
            // Tests the sprite's own flip bit, not flip_y. The negative step has already reversed
            // the column for a flipped screen, and using flip_y would reverse the tile order a
            // second time.
            const u32 code = base + u32(bit(w0, 14) ? m - k : k);
            drawgfx(bitmap, gfx, code, colour, flip_x, flip_y, sx, top + step * k, clip, DRAW_PEN,
                    0);
        }
    });
}

// Eight bytes: enable and y; flips, height and a second enable; x; colour and code.
void dec8_draw_sprites2(Bitmap* bitmap, const Rectangle* clip, ColourFilter filter) {
    const GraphicsElement* const gfx = Machine->gfx[1];
    const bool flip_screen = screen_flipped_x;
    walk_sprites<8>(std::span(buffered_spriteram, spriteram_size), [&](auto sprite) {
        // Both enable bits must be set for the sprite to be drawn.
        if (!bit(sprite[0], 7) || !bit(sprite[3], 0)) return;
        const u32 colour = sprite[6] >> 4;
        if (!filter.accepts(colour)) return;
        const bool tall = bit(sprite[3], 4);
        bool flip_x = bit(sprite[3], 2);
        bool flip_y = bit(sprite[3], 1);
        // Byte 6 is shared: its high nibble is the colour and its low nibble the code's top bits.
        // Bytes 0x5A and 0x3C mean colour 5, code 0xA3C.
        u32 code = (sprite[6] & 0x0fu) << 8 | sprite[7];
        int y = (sprite[0] & 1) << 8 | sprite[1];
        const int x = (sprite[4] & 1) << 8 | sprite[5];
        if (tall) {
            // Moves the top tile up by 16 so that the lower one lands where a single-tile sprite
            // with the same y would. For y = 0 the pair goes at 224 and 240. The pair's code is
            // forced even, so that code + 1 is its other half.
            y += 16;
            code &= ~1u;
        }
        // Positions run backwards and wrap at 512: x = 0 gives 240, 0x1f0 gives 256 and 0x1ff
        // gives 241.
        int sx = 256 - ((x + 16) & 0x1ff);
        int sy = 256 - ((y + 16) & 0x1ff);
        if (flip_screen) {
            sx = 240 - sx;
            // sy is the upper edge of the sprite, so the mirrored position depends on its height:
            // a pair at 224 moves to 0, with its second tile at 16.
            sy = (tall ? 224 : 240) - sy;
            flip_x = !flip_x;
            flip_y = !flip_y;
        }
        if (!tall) {
            drawgfx(bitmap, gfx, code, colour, flip_x, flip_y, sx, sy, clip, DRAW_PEN, 0);
            return;
        }
        // The upper tile is always drawn at sy, so the tile order follows flip_y after the screen
        // flip has been applied. This differs from dec8_draw_sprites1, which reverses the
        // positions instead.
        drawgfx(bitmap, gfx, flip_y ? code + 1 : code, colour, flip_x, flip_y, sx, sy, clip,
                DRAW_PEN, 0);
        drawgfx(bitmap, gfx, flip_y ? code : code + 1, colour, flip_x, flip_y, sx, sy + 16, clip,
                DRAW_PEN, 0);
    });
}

// Four bytes: y; colour, flip x, height and the code's top bits; x; the code's low byte.
void srdarwin_draw_sprites(Bitmap* bitmap, const Rectangle* clip, ColourFilter filter) {
    const GraphicsElement* const gfx = Machine->gfx[1];
    const bool flip_screen = screen_flipped_x;
    walk_sprites<4>(std::span(buffered_spriteram, spriteram_size), [&](auto sprite) {
        const u8 attributes = sprite[1];
        // Attribute bit 3 becomes colour bit 2, above bits 0 and 1. Attribute 0x2B gives colour 4
        // + 3 = 7, and with a last byte of 0x34 its top three bits give code 0x134.
        const u32 colour = ((attributes & 8u) >> 1) + (attributes & 3u);
        if (!filter.accepts(colour)) return;
        const u32 code = sprite[3] + ((attributes & 0xe0u) << 3);
        const bool tall = bit(attributes, 4);
        bool flip_x = bit(attributes, 2);
        int sx = 241 - sprite[2];
        int sy = sprite[0];
        int second = sy + 16;
        if (flip_screen) {
            sx = sprite[2] - 1;
            sy = 240 - sprite[0];
            // On a flipped screen the second tile of a tall sprite goes 16 lines above the first
            // instead of below it.
            second = 224 - sprite[0];
            flip_x = !flip_x;
        }
        // The eight-bit x counter runs on past column 255 to column 0: what a sprite puts past
        // one side shows at the other.
        for (const int x : {sx & 0xff, (sx & 0xff) - 256}) {
            drawgfx(bitmap, gfx, code, colour, flip_x, flip_screen, x, sy, clip, DRAW_PEN, 0);
            if (tall) {
                drawgfx(bitmap, gfx, code + 1, colour, flip_x, flip_screen, x, second, clip,
                        DRAW_PEN, 0);
            }
        }
    });
}

constexpr ColourFilter all_colours{};

void draw_text(Bitmap* bitmap, const Rectangle* clip) { tilemap_render(bitmap, clip, layers.fix); }

}  // namespace

// --- Colours ------------------------------------------------------------------------------------

void palette_init_ghostb(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    // Each colour takes a byte from the start of the PROM and another colors bytes later. Limiting
    // the count to half the PROM keeps the second read in range: a 2048-byte PROM yields at most
    // 1024 colours.
    const size_t colors = std::min<size_t>(palette_total_colors(), prom.size() / 2);
    for (size_t i = 0; i < colors; ++i) {
        palette_set_color(u32(i), color_from_nibbles(prom[i], prom[i] >> 4, prom[i + colors]));
    }
}

// --- Starts -------------------------------------------------------------------------------------

bool video_start_cobracom() {
    if (!start({get_bac0_tile_info, bac0_scan_rows, TILEMAP_TYPE_OPAQUE,
                get_fix_tile_info<0xfff, 13, 7>, false, 3})) {
        return false;
    }
    // The second playfield lies over the first and over some sprites, so unlike the opaque pf0 it
    // needs pen 0 to be see-through.
    layers.pf1 = tilemap_new(get_bac1_tile_info, bac0_scan_rows, TILEMAP_TYPE_PEN, 16, 16, 32, 32);
    if (!layers.pf1) return false;
    tilemap_set_clear_pen(layers.pf1, 0);
    return true;
}

bool video_start_ghostb() {
    // Text codes have ten bits here, with the colour in bits 10 and 11.
    return start({get_bac0_tile_info, bac0_scan_rows, TILEMAP_TYPE_OPAQUE,
                  get_fix_tile_info<0x3ff, 10, 3>, false, 15});
}

bool video_start_oscar() {
    return start({get_bac0_tile_info, bac0_scan_rows, TILEMAP_TYPE_SPLIT,
                  get_fix_tile_info<0xfff, 14, 3>, true, 7, 0x00ff, 0xff00});
}

bool video_start_lastmisn() {
    return start({get_ls_tile_info, lastmisn_scan_rows, TILEMAP_TYPE_OPAQUE,
                  get_fix_tile_info<0xfff, 14, 3>});
}

bool video_start_shackled() {
    return start({get_ls_tile_info, lastmisn_scan_rows, TILEMAP_TYPE_SPLIT,
                  get_fix_tile_info<0xfff, 14, 3>, true, 15, 0x000f, 0xfff0});
}

bool video_start_srdarwin() {
    // The map is 16 rows high, 256 lines, half the height of the other boards' playfields.
    return start({get_srdarwin_tile_info, tilemap_map_rows, TILEMAP_TYPE_SPLIT,
                  get_srdarwin_fix_tile_info, false, 15, 0x00ff, 0xff00, 16});
}

bool video_start_gondo() {
    return start({get_ls_tile_info, tilemap_map_rows, TILEMAP_TYPE_SPLIT,
                  get_fix_tile_info<0xfff, 12, 7>, false, 15, 0x00ff, 0xff00});
}

bool video_start_garyoret() {
    // No split masks are given. This board orders its tiles by category alone, with the sprites
    // between the two.
    return start({get_ls_tile_info, tilemap_map_rows, TILEMAP_TYPE_SPLIT,
                  get_fix_tile_info<0xfff, 12, 7>, true});
}

// --- Handlers -----------------------------------------------------------------------------------

void dec8_pf0_data_w(u32 offset, u8 data) {
    dec8_pf0_data[offset] = data;
    // Two bytes make one tile, so either half dirties the same one: offset 0x243 marks tile 0x121.
    // The number is a position in memory, the index the callbacks receive, not a screen position.
    tilemap_dirty_tile(layers.pf0, (offset % dec8_pf0_data.size) / 2);
}

void dec8_pf1_data_w(u32 offset, u8 data) {
    dec8_pf1_data[offset] = data;
    tilemap_dirty_tile(layers.pf1, (offset % dec8_pf1_data.size) / 2);
}

u8 dec8_pf0_data_r(u32 offset) { return dec8_pf0_data[offset]; }
u8 dec8_pf1_data_r(u32 offset) { return dec8_pf1_data[offset]; }

void dec8_videoram_w(u32 offset, u8 data) {
    offset %= videoram_size;
    videoram[offset] = data;
    // Each text cell takes two bytes, and the mask keeps the number within the 32 by 32 map.
    tilemap_dirty_tile(layers.fix, (offset / 2) & 0x3ff);
}

void srdarwin_videoram_w(u32 offset, u8 data) {
    offset %= videoram_size;
    videoram[offset] = data;
    tilemap_dirty_tile(layers.fix, offset & 0x3ff);
}

void dec8_pf0_control_w(u32 offset, u8 data) { wrapped(dec8_video.pf0_control, offset) = data; }
void dec8_pf1_control_w(u32 offset, u8 data) { wrapped(dec8_video.pf1_control, offset) = data; }

// --- Screen updates -----------------------------------------------------------------------------

void video_update_cobracom(Bitmap* bitmap, const Rectangle* clip) {
    // Must come before any sprites are drawn, since the sprite routines read screen_flipped_x to
    // place and flip them.
    screen_flip_set(bit(dec8_video.pf0_control[0], 7));
    scroll_from_control(layers.pf0, dec8_video.pf0_control);
    scroll_from_control(layers.pf1, dec8_video.pf1_control);
    tilemap_render(bitmap, clip, layers.pf0);
    // Sprites whose colour has bit 2 clear go under the second playfield. The pass after it draws
    // the others, such as colours 4 to 7, so each sprite is drawn in just one pass.
    dec8_draw_sprites1(bitmap, clip, {.mask = 4, .value = 0});
    tilemap_render(bitmap, clip, layers.pf1);
    dec8_draw_sprites1(bitmap, clip, {.mask = 4, .value = 4});
    draw_text(bitmap, clip);
}

// With row scroll on, every line of the playfield has a scroll of its own.
void video_update_ghostb(Bitmap* bitmap, const Rectangle* clip) {
    const int scroll_x = control_scroll(dec8_video.pf0_control, 0x10);
    if (bit(dec8_video.pf0_control[0], 2)) {
        // 32 rows of 16 lines make 512 scroll entries. The other branch sets the count back to 1,
        // so that line scrolls from an earlier frame do not linger once the bit is cleared.
        tilemap_set_scroll_row_count(layers.pf0, 512);
        for (u32 row = 0; row < 512; ++row) {
            tilemap_set_row_xscroll(layers.pf0, int(row), scroll_x + word_at(dec8_row, row));
        }
    } else {
        tilemap_set_scroll_row_count(layers.pf0, 1);
        tilemap_set_row_xscroll(layers.pf0, 0, scroll_x);
    }
    tilemap_set_col_yscroll(layers.pf0, 0, control_scroll(dec8_video.pf0_control, 0x12));
    tilemap_render(bitmap, clip, layers.pf0);
    dec8_draw_sprites2(bitmap, clip, all_colours);
    draw_text(bitmap, clip);
}

void video_update_oscar(Bitmap* bitmap, const Rectangle* clip) {
    // The flip bit is in the second control byte here, not in the first as on cobracom.
    screen_flip_set(bit(dec8_video.pf0_control[1], 7));
    scroll_from_control(layers.pf0, dec8_video.pf0_control);
    tilemap_render(bitmap, clip, layers.pf0, TILEMAP_BACK | 0);
    tilemap_render(bitmap, clip, layers.pf0, TILEMAP_BACK | 1);
    tilemap_render(bitmap, clip, layers.pf0, 0);
    dec8_draw_sprites1(bitmap, clip, all_colours);
    // Only the front half of the category 1 tiles is drawn after the sprites and can cover them.
    // The three passes before the sprites supply everything that lies behind.
    tilemap_render(bitmap, clip, layers.pf0, 1);
    draw_text(bitmap, clip);
}

void video_update_srdarwin(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_row_xscroll(layers.pf0, 0, dec8_video.scroll2[0] << 8 | dec8_video.scroll2[1]);
    tilemap_render(bitmap, clip, layers.pf0, TILEMAP_BACK | 1);
    tilemap_render(bitmap, clip, layers.pf0, TILEMAP_BACK | 0);
    tilemap_render(bitmap, clip, layers.pf0, 1);
    // Sprites of colour 0 are drawn before the last playfield pass, which can cover them; the
    // other colours come after it.
    srdarwin_draw_sprites(bitmap, clip, {.mask = 7, .value = 0});
    tilemap_render(bitmap, clip, layers.pf0, 0);
    // Colours 1 to 7 in one pass, so that among them the later entry stays on top.
    srdarwin_draw_sprites(bitmap, clip, {.mask = 7, .value = 0, .except = true});
    draw_text(bitmap, clip);
}

void video_update_gondo(Bitmap* bitmap, const Rectangle* clip) {
    scroll_from_scroll2(layers.pf0);
    tilemap_render(bitmap, clip, layers.pf0, TILEMAP_BACK | 0);
    // Sprites of colours 8 to 15 go between the back and front halves of the playfield, and
    // colours 0 to 7 over both.
    dec8_draw_sprites2(bitmap, clip, {.mask = 8, .value = 8});
    tilemap_render(bitmap, clip, layers.pf0, 0);
    dec8_draw_sprites2(bitmap, clip, {.mask = 8, .value = 0});
    draw_text(bitmap, clip);
}

void video_update_garyoret(Bitmap* bitmap, const Rectangle* clip) {
    scroll_from_scroll2(layers.pf0);
    tilemap_render(bitmap, clip, layers.pf0, 0);
    dec8_draw_sprites2(bitmap, clip, all_colours);
    tilemap_render(bitmap, clip, layers.pf0, 1);
    draw_text(bitmap, clip);
}

void video_update_lastmisn(Bitmap* bitmap, const Rectangle* clip) {
    scroll_from_scroll2(layers.pf0);
    tilemap_render(bitmap, clip, layers.pf0);
    dec8_draw_sprites2(bitmap, clip, all_colours);
    draw_text(bitmap, clip);
}

void video_update_shackled(Bitmap* bitmap, const Rectangle* clip) {
    scroll_from_scroll2(layers.pf0);
    tilemap_render(bitmap, clip, layers.pf0, TILEMAP_BACK | 0);
    tilemap_render(bitmap, clip, layers.pf0, TILEMAP_BACK | 1);
    tilemap_render(bitmap, clip, layers.pf0, 0);
    dec8_draw_sprites2(bitmap, clip, all_colours);
    tilemap_render(bitmap, clip, layers.pf0, 1);
    draw_text(bitmap, clip);
}

}  // namespace vesk
