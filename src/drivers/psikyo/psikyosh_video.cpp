// The video of Psikyo's SH-2 boards. Nothing is kept from frame to frame: a black background,
// then the two tile grids, which wrap round a plane of 512 x 512 pixels, then the sprites, which
// wrap round one of 1024 x 1024, each drawn over those before it. There is no zoom, blend or
// priority here.
#include "drivers/psikyo/psikyosh_video.h"

namespace vesk {

MappedRam<u32> psikyosh_sprite_ram;
MappedRam<u32> psikyosh_bg_ram;
MappedRam<u32> psikyosh_vregs;

namespace {

bool psikyosh_bg_enable = false;

constexpr u32 list_byte = 0x3800;  // in the sprite RAM
constexpr u32 list_words = 1024;
constexpr int last_word_bit = 14;

// Both sets read the whole ROM: four bits a pixel, the left one in the high nibble; or a byte.
constexpr GraphicsLayout psikyosh_layout_4bpp = nibble_layout(16, 16, LeftNibble::high);

constexpr GraphicsLayout psikyosh_layout_8bpp{.width = 16,
                                              .height = 16,
                                              .total = WHOLE_REGION,
                                              .planes = 8,
                                              .plane_offset = {0, 1, 2, 3, 4, 5, 6, 7},
                                              .x_offset = steps(0, 16, 8),
                                              .y_offset = steps(0, 16, 128),
                                              .element_increment = 2048};

u32 bg_long(u32 byte_offset) { return psikyosh_bg_ram[byte_offset / 4]; }

// Draws an element at (x, y) and where a plane of `size` pixels wraps it to the left and above.
void draw_wrapped(Bitmap* bitmap, const Rectangle* clip, int set, u32 code, u32 color, bool flip_x,
                  bool flip_y, int x, int y, int size) {
    for (const auto& [dx, dy] : {std::pair{0, 0}, {0, size}, {size, 0}, {size, size}}) {
        drawgfx(bitmap, Machine->gfx[set], code, color, flip_x, flip_y, x - dx, y - dy, clip,
                DRAW_PEN, 0);
    }
}

// --- The tile grids -----------------------------------------------------------------------------

struct Grid {
    int nibble_shift;  // of register word 7: nonzero shows the grid, 8 picks the 4-bit set
    int bank_shift;    // of register word 6: 0x0b picks the second place of the grid's words
    u32 scroll;        // byte of the scroll word, and of the tile words, in the first place
    u32 tiles;
};

constexpr Grid grids[] = {{12, 24, 0x13f0, 0x2000}, {8, 16, 0x13f4, 0x3000}};
constexpr u32 bank_step = 0x800;

void psikyosh_draw_bg(Bitmap* bitmap, const Rectangle* clip) {
    for (const Grid& grid : grids) {
        const u32 nibble = bits(psikyosh_vregs[7], grid.nibble_shift, 4);
        if (nibble == 0) continue;
        const int set = nibble == 8 ? 0 : 1;
        const u32 bank = bits(psikyosh_vregs[6], grid.bank_shift, 8) == 0x0b ? bank_step : 0;
        const u32 scroll = bg_long(grid.scroll + bank);
        for (u32 i = 0; i < 1024; ++i) {
            const u32 tile = bg_long(grid.tiles + bank + 4 * i);
            const int x = int((bits(scroll, 0, 9) + 16 * (i % 32)) & 0x1ff);
            const int y = int((bits(scroll, 16, 9) + 16 * (i / 32)) & 0x1ff);
            draw_wrapped(bitmap, clip, set, bits(tile, 0, 19), bits(tile, 24, 8), false, false, x,
                         y, 512);
        }
    }
}

// --- Sprites ------------------------------------------------------------------------------------

u16 list_word(u32 i) {
    const u32 both = psikyosh_sprite_ram[(list_byte + 2 * i) / 4];
    return i & 1 ? u16(both) : u16(both >> 16);
}

void draw_sprite(Bitmap* bitmap, const Rectangle* clip, u32 entry) {
    const u32 w0 = psikyosh_sprite_ram[4 * entry];
    const u32 w1 = psikyosh_sprite_ram[4 * entry + 1];
    const u32 w2 = psikyosh_sprite_ram[4 * entry + 2];
    const int x = int(bits(w0, 0, 10));
    const int y = int(bits(w0, 16, 10));
    const int width = int(bits(w1, 8, 4)) + 1;
    const int height = int(bits(w1, 24, 4)) + 1;
    const bool flip_x = bit(w1, 15);
    const bool flip_y = bit(w1, 31);
    const int set = bit(w2, 23);
    const u32 color = bits(w2, 24, 8);

    u32 code = bits(w2, 0, 19);
    for (int row = 0; row < height; ++row) {
        const int sy = y + 16 * (flip_y ? height - 1 - row : row);
        for (int column = 0; column < width; ++column) {
            const int sx = x + 16 * (flip_x ? width - 1 - column : column);
            draw_wrapped(bitmap, clip, set, code++, color, flip_x, flip_y, sx, sy, 1024);
        }
    }
}

void psikyosh_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    for (u32 i = 0; i < list_words; ++i) {
        const u16 word = list_word(i);
        draw_sprite(bitmap, clip, word & 0x3ffu);
        if (bit(word, last_word_bit)) break;
    }
}

}  // namespace

// Both sets have 255 colour codes, so that colour byte 255 is code 0.
constexpr std::array<GraphicsDecodeEntry, 2> psikyosh_graphics{{
    {REGION_TYPE_GFX1, 0, &psikyosh_layout_4bpp, 0, 255},
    {REGION_TYPE_GFX1, 0, &psikyosh_layout_8bpp, 0, 255},
}};

void psikyosh_set_bg_enable(bool on) { psikyosh_bg_enable = on; }

// An 8-bit tile's colour code steps through the palette sixteen colours at a time.
bool psikyosh_vstart() {
    if (Machine->gfx[1]) Machine->gfx[1]->pens_per_color = 16;
    return true;
}

void psikyosh_vupdate(Bitmap* bitmap, const Rectangle* clip) {
    bitmap_fill(bitmap, palette_black_pen(), &Machine->visible_area);
    if (psikyosh_bg_enable) psikyosh_draw_bg(bitmap, clip);
    psikyosh_draw_sprites(bitmap, clip);
}

}  // namespace vesk
