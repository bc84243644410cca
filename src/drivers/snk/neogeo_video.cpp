// The Neo-Geo's video chip. There is no background layer: 384 sprites, each a vertical strip of up
// to 32 tiles of 16x16, draw everything, shrunk sideways by a table of 16 steps and vertically by a
// 64 KB table ROM, and chained side by side into wide objects. Over them lies the fix layer of
// 40x32 tiles of 8x8. The 68000 reaches the chip's 64K words only through an address register, a
// data register and a step. The frame may be drawn in bands, so that what the program changes
// between lines shows from the right line on.
#include "drivers/snk/neogeo.h"

namespace vesk {
namespace {

constexpr u32 VRAM_WORDS = 0x10000;
constexpr u32 PALETTE_WORDS = 0x1000;
constexpr u32 FIX_MAP = 0x7000;
constexpr u32 FIX_BANKS = 0x7500;
constexpr u32 SPRITE_SHRINK = 0x8000;
constexpr u32 SPRITE_Y = 0x8200;
constexpr u32 SPRITE_X = 0x8400;
constexpr int FIX_COLUMNS = 40;
constexpr int FIX_ROWS = 32;

enum Element { CARTRIDGE_FIX, BOARD_FIX, SPRITES };

struct {
    std::array<u16, VRAM_WORDS> vram{};
    std::array<std::array<u16, PALETTE_WORDS>, 2> palettes{};
    u16 vram_address = 0;
    u16 vram_modulo = 1;
    u8 palette_bank = 0;
    bool palette_dirty = false;
    u8 fix_source = CARTRIDGE_FIX;
} video;

// Taken from the set at the start: what the attribute's bank bits may reach.
struct {
    u32 sprite_tiles = 0;
    const GraphicsElement* sprites = nullptr;
    std::span<const u8> sprite_pixels;
    std::span<const u8> shrink_rom;
} rom;

// Row z draws z + 1 of a tile line's 16 pixels.
constexpr u16 horizontal_shrink[16] = {
    0b0000000010000000, 0b0000100010000000, 0b0000100010001000, 0b0010100010001000,
    0b0010100010001010, 0b0010101010001010, 0b0010101010101010, 0b1010101010101010,
    0b1010101011101010, 0b1011101011101010, 0b1011101011101011, 0b1011101111101011,
    0b1011101111101111, 0b1111101111101111, 0b1111101111111111, 0b1111111111111111,
};

constexpr bool shrink_takes(int z, int pixel) { return bit(horizontal_shrink[z], 15 - pixel); }

u16 vram_at(u32 address) { return wrapped(video.vram, address); }

// Five bits a gun: the fifth, the lowest, sits apart in the top nibble.
Rgb palette_color(u16 word) {
    const auto gun = [&](int high, int low) {
        const u32 c = bits(word, high, 4) << 1 | bit(word, low);
        return u8(c << 3 | c >> 2);
    };
    return {gun(8, 14), gun(4, 13), gun(0, 12)};
}

// The bank selected last is the one that the 68000 reaches and the one shown.
u16& palette_word(u32 offset) {
    return wrapped(wrapped(video.palettes, video.palette_bank), offset);
}

void refresh_palette() {
    const auto& bank = wrapped(video.palettes, video.palette_bank);
    for (u32 index = 0; index < PALETTE_WORDS; ++index) {
        palette_set_color(index, palette_color(bank[index]));
    }
}

void select_palette_bank(u8 bank) {
    if (video.palette_bank == bank) return;
    video.palette_bank = bank;
    video.palette_dirty = true;
}

// --- Sprites -------------------------------------------------------------------------------------

// Where a chain of strips stands: each strip of a chain sits right of the one before, as wide as
// that one was shrunk to.
struct Strip {
    int x = 0;
    int y = 0;
    int height = 0;
    int xshrink = 15;
    int yshrink = 255;
};

constexpr int wrap_x(int x) { return x > 495 ? x - 512 : x; }

Strip next_strip(const Strip& previous, int sprite) {
    const u16 shrink = vram_at(SPRITE_SHRINK + sprite);
    const u16 y_word = vram_at(SPRITE_Y + sprite);
    Strip strip = previous;
    strip.xshrink = int(bits(shrink, 8, 4));
    if (bit(y_word, 6)) {
        strip.x = wrap_x(previous.x + previous.xshrink + 1);
        return strip;
    }
    strip.yshrink = int(bits(shrink, 0, 8));
    strip.x = wrap_x(int(vram_at(SPRITE_X + sprite) >> 7));
    strip.height = std::min(int(bits(y_word, 0, 6)), 32);
    strip.y = 512 - int(y_word >> 7);
    return strip;
}

// The attribute's bank bits count only as far as the sprite ROM reaches.
u32 tile_number(u16 tile_word, u16 attribute) {
    u32 tile = tile_word;
    for (const int bank : {4, 5, 6}) {
        const u32 step = 0x10000u << (bank - 4);
        if (bit(attribute, bank) && rom.sprite_tiles > step) tile += step;
    }
    const u32 counter = neogeo_anim_counter();
    if (bit(attribute, 3)) return (tile & ~7u) + ((tile + counter) & 7);
    if (bit(attribute, 2)) return (tile & ~3u) + ((tile + counter) & 3);
    return tile;
}

// Each screen row of the band meets at most one line of the strip, whose 512 lines wrap round.
void draw_strip(Bitmap* bitmap, const Rectangle& clip, const Strip& strip, int sprite) {
    const int v = strip.yshrink;
    for (int row = std::max(clip.min_y, 0); row <= std::min(clip.max_y, 0x1ff); ++row) {
        const int j = (row - strip.y) & 0x1ff;
        if (j >= 16 * strip.height) continue;

        int l = j & 0xff;
        bool lower = bit(u32(j), 8);
        if (lower) l = 255 - l;
        if (strip.height == 32 && v != 0) {
            l %= 2 * v;
            if (l >= v) {
                l = 2 * v - 1 - l;
                lower = !lower;
            }
        }
        const u8 entry = rom.shrink_rom.empty() ? 0 : wrapped(rom.shrink_rom, u32(v * 256 + l));
        u32 slot = entry >> 4;
        int line = entry & 15;
        if (lower) {
            slot ^= 0x1f;
            line ^= 15;
        }
        const u32 pair = 64 * u32(sprite) + 2 * slot;
        const u16 attribute = vram_at(pair + 1);
        if (bit(attribute, 1)) line ^= 15;
        neogeo_draw_sprite_line(bitmap, tile_number(vram_at(pair), attribute), attribute >> 8,
                                bit(attribute, 0), strip.x, row, strip.xshrink, line, clip);
    }
}

void draw_sprites(Bitmap* bitmap, const Rectangle& clip) {
    Strip strip;
    for (int sprite = 0; sprite < NEOGEO_SPRITES; ++sprite) {
        strip = next_strip(strip, sprite);
        if (strip.height != 0 && strip.x <= 319) draw_strip(bitmap, clip, strip, sprite);
    }
}

template <typename Pixel>
void put_line(Bitmap* bitmap, std::span<const u8, 8> source, std::span<const u32> pens, bool flipx,
              int x, int y, int shrink, const Rectangle& clip) {
    const bool upright = Machine->orientation == ORIENT_ROT0;
    Pixel* const row = upright ? bitmap->row<Pixel>(y) : nullptr;
    int column = x;
    for (int taken = 0; taken < 16; ++taken) {
        if (!shrink_takes(shrink, taken)) continue;
        const int pixel = flipx ? 15 - taken : taken;
        const u32 pen = source[pixel / 2] >> (pixel % 2 * 4) & 15;
        if (pen != 0 && column >= clip.min_x && column <= clip.max_x) {
            if (upright) {
                row[column] = Pixel(pens[pen]);
            } else {
                bitmap->put_pixel(column, y, pens[pen]);
            }
        }
        ++column;
    }
}

// --- The fix layer ------------------------------------------------------------------------------

// Encrypted cartridges say which quarter of their fix ROM each row shows, in pairs of words.
std::array<u32, FIX_ROWS> row_banks() {
    std::array<u32, FIX_ROWS + 1> table{};
    u32 bank = 0;
    size_t i = 0;
    for (u32 p = 0; i < FIX_ROWS; p += 2) {
        const u16 marker = vram_at(FIX_BANKS + p);
        const u16 value = vram_at(FIX_BANKS + 0x80 + p);
        if (marker == 0x0200 && high_byte(value) == 0xff) {
            bank = value & 3;
            table[i++] = bank;
        }
        table[i++] = bank;
    }
    std::array<u32, FIX_ROWS> banks{};
    std::copy_n(table.begin(), FIX_ROWS, banks.begin());
    return banks;
}

// Six cells of a row share a word of two-bit banks.
u32 cell_bank(int column, int row) {
    const u16 word = vram_at(FIX_BANKS + u32(column / 6) * 32 + u32((row - 1) & 31));
    return (word >> ((5 - column % 6) * 2)) & 3;
}

void draw_fix(Bitmap* bitmap, const Rectangle& clip) {
    const GraphicsElement* const gfx = Machine->gfx[video.fix_source == BOARD_FIX];
    if (!gfx || gfx->element_count == 0) return;
    FixBankMode mode = neogeo_fix_bank_mode();
    if (video.fix_source != CARTRIDGE_FIX || gfx->element_count <= 4096) mode = FixBankMode::none;
    const std::array<u32, FIX_ROWS> banks =
        mode == FixBankMode::by_row ? row_banks() : decltype(banks){};

    for (int row = std::max(clip.min_y, 0) / 8; row <= std::min(clip.max_y / 8, FIX_ROWS - 1);
         ++row) {
        for (int column = 0; column < FIX_COLUMNS; ++column) {
            const u16 word = vram_at(FIX_MAP + u32(column) * 32 + u32(row));
            u32 tile = bits(word, 0, 12);
            if (mode == FixBankMode::by_row) tile += (banks[(row - 2) & 31] ^ 3) << 12;
            if (mode == FixBankMode::by_cell) tile += (cell_bank(column, row) ^ 3) << 12;
            tile %= gfx->element_count;
            if (!gfx->pens_used.empty() && (gfx->pens_used[tile] & ~1u) == 0) continue;
            drawgfx(bitmap, gfx, tile, word >> 12, false, false, 8 * column, 8 * row, &clip,
                    DRAW_PEN, 0);
        }
    }
}

}  // namespace

bool neogeo_video_start() {
    start_state("neogeo_video", video, video.vram, video.palettes[0], video.palettes[1],
                video.vram_address, video.vram_modulo, video.palette_bank, video.palette_dirty,
                video.fix_source);

    rom = {};
    rom.sprites = Machine->gfx[SPRITES];
    rom.sprite_tiles = rom.sprites ? rom.sprites->element_count : 0;
    rom.sprite_pixels = region_bytes(REGION_TYPE_GFX3);
    rom.sprite_tiles = std::min<u32>(rom.sprite_tiles, u32(rom.sprite_pixels.size() / 128));
    rom.shrink_rom = region_bytes(REGION_TYPE_GFX4);
    refresh_palette();  // the colours of the cleared palette RAM
    return true;
}

void neogeo_video_update(Bitmap* bitmap, const Rectangle* clip) {
    if (video.palette_dirty) {
        refresh_palette();
        video.palette_dirty = false;
    }
    bitmap_fill(bitmap, Machine->pens[NEOGEO_BACKDROP], clip);
    draw_sprites(bitmap, *clip);
    draw_fix(bitmap, *clip);
}

void neogeo_draw_sprite_line(Bitmap* bitmap, u32 tile, u32 color, bool flipx, int x, int y,
                             int shrink, int line, const Rectangle& clip) {
    if (x < -15 || rom.sprite_tiles == 0) return;
    tile %= rom.sprite_tiles;
    if (!rom.sprites->pens_used.empty() && (rom.sprites->pens_used[tile] & ~1u) == 0) return;
    const std::span<const u8, 8> source(
        &rom.sprite_pixels[128 * size_t{tile} + 8 * size_t(line & 15)], 8);
    const size_t first_pen = 16 * size_t{color & 0xff};
    if (rom.sprites->colortable.size() < first_pen + 16) return;
    const std::span<const u32> pens = rom.sprites->colortable.subspan(first_pen, 16);
    with_pixel_type(bitmap->depth, [&]<typename Pixel>(Pixel) {
        put_line<Pixel>(bitmap, source, pens, flipx, x, y, shrink & 15, clip);
    });
}

// --- The registers ------------------------------------------------------------------------------

u16 neogeo_vram_data_16_r(u32, u16) { return vram_at(video.vram_address); }

void neogeo_vram_address_16_w(u32, u16 data, u16 mem_mask) {
    combine_data(video.vram_address, data, mem_mask);
}

// The address steps within its half: bit 15 stays as it was.
void neogeo_vram_data_16_w(u32, u16 data, u16 mem_mask) {
    combine_data(wrapped(video.vram, video.vram_address), data, mem_mask);
    const u16 address = video.vram_address;
    video.vram_address = u16((address & 0x8000) | ((address + video.vram_modulo) & 0x7fff));
}

u16 neogeo_vram_modulo_16_r(u32, u16) { return video.vram_modulo; }

void neogeo_vram_modulo_16_w(u32, u16 data, u16 mem_mask) {
    combine_data(video.vram_modulo, data, mem_mask);
}

u16 neogeo_paletteram_16_r(u32 offset, u16) { return palette_word(offset); }

void neogeo_paletteram_16_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = palette_word(offset);
    const u16 old = word;
    combine_data(word, data, mem_mask);
    if (word != old) palette_set_color(offset % PALETTE_WORDS, palette_color(word));
}

void neogeo_palette_bank0_16_w(u32, u16, u16) { select_palette_bank(0); }
void neogeo_palette_bank1_16_w(u32, u16, u16) { select_palette_bank(1); }
void neogeo_board_fix_16_w(u32, u16, u16) { video.fix_source = BOARD_FIX; }
void neogeo_game_fix_16_w(u32, u16, u16) { video.fix_source = CARTRIDGE_FIX; }

}  // namespace vesk
