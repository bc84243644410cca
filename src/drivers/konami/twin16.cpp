// Konami's twin 68000 board, 1987-1989: CPU A runs the game, with the inputs, the palette, the
// video registers and the sound command; CPU B prepares the graphics, copying tiles and sprites
// from the ROMs into graphics RAM. The board draws a fixed 8x8 text layer, two 64 x 64 layers of
// 8x8 tiles from that RAM and sprites of 16 to 128 pixels from ROM or RAM, from a list that the
// board builds out of the game's object records. Final Round has CPU A alone and takes its tiles
// from banked ROM. A Z80 plays a YM2151, a K007232 and a uPD7759.
#include <vector>

#include "audio/fm/ym2151.h"
#include "audio/speech/upd7759.h"
#include "core/nvram.h"
#include "cpu/m68000/m68000.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami_board.h"
#include "drivers/konami/tmnt_board.h"

namespace vesk {
namespace {

// The numbers follow the order in which construct_twin16 adds the CPUs: sound, sub, main. Final
// Round adds its main 68000 second, so CPU A is number 1 there and `cpu_a` does not fit it; its
// own register handler interrupts the sound CPU alone.
constexpr int sound_cpu = 0;
constexpr int cpu_b = 1;
constexpr int cpu_a = 2;

constexpr u32 shared_words = 0x2000;
constexpr u32 video_words = 0x2000;
constexpr u32 sprite_words = 0x2000;

// A record is 40 words, or 80 bytes. The division 0x1800 / 40 rounds down to 153, so the last 24
// words below the list are not read as a record.
constexpr u32 record_words = 40;
constexpr u32 records = 0x3000 / 2 / record_words;
// Counted in words, not bytes: the list begins at word 0x1800 and its 256 entries of four words
// end at 0x1c00, inside the 0x2000 words of sprite RAM.
constexpr u32 sprite_list = 0x3000 / 2;
constexpr u32 list_entries = 256;

struct {
    std::array<u16, shared_words> shared_ram{};
    std::array<u16, video_words> videoram{};  // the two scroll layers
    std::array<u16, sprite_words> spriteram{};
    u16 cpua_register = 0;
    u16 cpub_register = 0;
    u16 video_register = 0;  // bit 0 flip y, 1 flip x, 3 swaps the layers, 5 flips their tiles
    std::array<u16, 3> scrollx{};  // the sprites, then the two layers
    std::array<u16, 3> scrolly{};
    // Four nibbles, one for each value of a tile's bits 11 and 12; a nibble picks a 64 KB piece of
    // the ROM.
    u16 fround_gfx_bank = 0;
    u16 sound_command = 0;
    u8 upd_reset = 0;
    u8 sprite_status = 0;
    // Set at each video update and cleared by building the list, so if it is false when an update
    // begins, the game has already had its list built since the last one.
    bool sprite_list_dirty = false;
} board;

bool fround_video = false;  // set by the game's init
MappedRam<u16> fixram;
// CPU B's map is what backs this and `sprite_gfx_ram`. Final Round has no CPU B, so tile_row and
// fetch_tile_early test `fround_video` before they touch it.
MappedRam<u16> tile_gfx_ram;
MappedRam<u16> sprite_gfx_ram;

void machine_start_twin16() {
    // The fields are passed one by one, so a new field in `board` is not covered until it is named
    // here as well.
    start_state("twin16", board, board.shared_ram, board.videoram, board.spriteram,
                board.cpua_register, board.cpub_register, board.video_register, board.scrollx,
                board.scrolly, board.fround_gfx_bank, board.sound_command, board.upd_reset,
                board.sprite_status, board.sprite_list_dirty);
}

// --- The sprite list ----------------------------------------------------------------------------

// The game's object records become a list indexed by each one's own priority number.
void twin16_spriteram_process() {
    // Records and list share sprite RAM, so both 68000s can read the finished list, or write
    // entries into it themselves.
    u16* const list = &board.spriteram[sprite_list];
    // A zeroed entry has bit 15 of its last word clear, which twin16_draw_sprites takes as empty.
    // Without this, sprites of the previous list would stay on the screen.
    std::fill_n(list, 4 * list_entries, 0);
    for (u32 n = 0; n < records; ++n) {
        const u16* const record = &board.spriteram[n * record_words];
        if (!bit(record[0], 15)) continue;
        // The low byte can't run past the 256 entries. Two records with the same number share an
        // entry, and the later record replaces the earlier.
        u16* const entry = list + 4 * (record[0] & 0xff);
        entry[0] = record[3];
        // The place is held in 1/256ths of a pixel across two words, and the lowest byte is
        // dropped. With record[4] = 0x0001, record[5] = 0x2380 and a scroll of 0x20, x is 0x0123 -
        // 0x20 = 0x0103, or 259. A result below zero wraps, which is harmless because draw_sprite
        // keeps nine bits.
        entry[1] = u16((record[4] << 8 | record[5] >> 8) - board.scrollx[0]);
        entry[2] = u16((record[6] << 8 | record[7] >> 8) - board.scrolly[0]);
        // Bit 15 marks the entry as filled and bit 14 puts the sprite behind the front layer; the
        // low ten bits carry the colour, size and flips that draw_sprite unpacks.
        entry[3] = u16(0x8000 | bit(record[0], 9) << 14 | (record[2] & 0x3ff));
    }
    board.sprite_list_dirty = false;
}

// --- Drawing ------------------------------------------------------------------------------------

bool flipped_x() { return bit(board.video_register, 1); }
bool flipped_y() { return bit(board.video_register, 0); }

// A row of pens of one colour code, drawn from (x, y) to the right within the clip.
void draw_row(Bitmap* bitmap, const Rectangle& clip, int x, int y, std::span<const u8> row,
              u32 color, bool opaque) {
    if (y < clip.min_y || y > clip.max_y) return;
    const int left = std::max(x, clip.min_x), right = std::min(x + int(row.size()) - 1, clip.max_x);
    if (left > right) return;
    // A colour code owns 16 neighbouring pens: code 17 gives pens 272 to 287. The remainder brings
    // a code past the palette's end back to its start.
    const std::span<const u32> pens = Machine->pens.subspan(16 * color % Machine->pens.size(), 16);
    // Unless the row is opaque, pixels of pen 0 are left out and what was drawn before shows
    // through.
    bitmap_draw_row8(bitmap, left, y, row.subspan(size_t(left - x), size_t(right - left + 1)), pens,
                     opaque ? NO_TRANSPARENCY : 0);
}

// The graphics that the sprites and Final Round's tiles come from. Every read wraps round them.
struct Source {
    std::span<const u8> bytes;  // ROM, or sprite RAM with its words high byte first
    bool words = false;

    // In sprite RAM an even offset is the high byte of a word, so offset 5 is the low byte of word
    // 2. An empty ROM region reads as 0, which makes its sprites wholly transparent.
    u8 operator[](u32 offset) const {
        if (words) {
            const u16 word = sprite_gfx_ram[offset / 2];
            return u8(offset & 1 ? word : word >> 8);
        }
        return bytes.empty() ? 0 : wrapped(bytes, offset);
    }
};

Source sprite_rom() { return {region_bytes(REGION_TYPE_GFX2)}; }

// A row of packed pixels, high nibble first, turned round for a flipped draw.
void unpack_row(const Source& source, u32 offset, std::span<u8> pens, bool flip) {
    // Two pens are written for each byte, so the width has to be even; draw_sprite passes 16, 32,
    // 64 or 128.
    for (size_t p = 0; p < pens.size(); p += 2) {
        const u8 byte = source[offset + u32(p / 2)];
        pens[p] = byte >> 4;
        pens[p + 1] = byte & 0x0f;
    }
    // Turning round the unpacked pens, not the bytes, also swaps the two pixels within each byte.
    if (flip) std::ranges::reverse(pens);
}

// Where a tile's rows begin: in graphics RAM, four bytes a row, or in Final Round's banked ROM.
u32 tile_start(u16 tile) {
    // Bits 0 to 10 number a tile of 32 bytes, bits 11 and 12 choose one of four banks, and the
    // three bits above are the colour, which draw_cells reads. Tile 0x0803 is number 3 of bank 1.
    const u32 number = tile & 0x7ff;
    const u32 bank = bits(tile, 11, 2);
    // A byte offset into ROM. Tile 0x0803 with a bank register of 0x0050 takes nibble 1, which is
    // 5, and starts at 3 * 32 + 5 * 0x10000 = 0x50060.
    if (fround_video) return number * 32 + bits(board.fround_gfx_bank, 4 * bank, 4) * 0x10000;
    // Halved because `tile_gfx_ram` is indexed in words: tile 0x0803 starts at word 0x8030. Four
    // banks of 64 KB fill the 256 KB of tile RAM exactly, so no tile number reaches past it.
    return (number * 32 + bank * 0x10000) / 2;
}

// The tile's eight pens of a row, the first in the top nibble.
inline u32 tile_row(const Source& rom, u32 start, int row) {
    if (fround_video) {
        const u32 at = start + u32(row) * 4;
        return u32{rom[at]} << 24 | u32{rom[at + 1]} << 16 | u32{rom[at + 2]} << 8 | rom[at + 3];
    }
    // Two words a row here against four bytes a row in ROM; `start` is in the unit that tile_start
    // chose, so the two functions must agree on `fround_video`.
    const u32 at = start + u32(row) * 2;
    return u32{tile_gfx_ram[at]} << 16 | tile_gfx_ram[at + 1];
}

// Asks for a tile's rows ahead of drawing it; a tile's 32 bytes lie within one line of the cache.
void fetch_tile_early(const Source& rom, u32 start) {
    if (!fround_video) {
        __builtin_prefetch(&tile_gfx_ram[start]);
    } else if (!rom.bytes.empty()) {
        // The remainder makes the same wrap as the later read, and keeps the index inside the span
        // for a bank past the ROM's end.
        __builtin_prefetch(&rom.bytes[start % rom.bytes.size()]);
    }
}

// A layer is put together here, a colour a pixel, and then copied to the screen a line at a time.
constexpr int screen_width = 320;
constexpr int screen_height = 256;
// Can't be mistaken for a colour: the highest that a layer writes is 16 * 47 + 15 = 767.
constexpr u16 clear_pixel = 0xffff;
// Holds colour numbers, not screen pixels; the pens are applied when a line is copied out.
std::array<u16, screen_width * screen_height> layer_pixels;

// The eight nibbles of a word in the other order.
constexpr u32 reverse_nibbles(u32 value) {
    // Neighbouring nibbles are swapped, then neighbouring bytes, then the halves: 0x12345678
    // becomes 0x21436587, 0x43218765 and at last 0x87654321.
    value = (value >> 4 & 0x0f0f0f0f) | (value & 0x0f0f0f0f) << 4;
    value = (value >> 8 & 0x00ff00ff) | (value & 0x00ff00ff) << 8;
    return value >> 16 | value << 16;
}

// A tile that shows on the lines the clip reaches, and the rows of it that do.
struct Cell {
    // The screen place of the tile's top left corner; x may be as low as -7 for a tile cut by the
    // left edge.
    i16 x, y;
    u16 tile;
    // Counted in screen lines from `y`, not in rows of the tile's graphics, with `end_row` one
    // past the last.
    u8 first_row, end_row;
};
// One slot for each tile of a page, so a layer can't overflow it. Both layers use the same array,
// so a span of it holds good until the next draw_layer.
std::array<Cell, 64 * 64> cells;

// The cells' pixels within the columns `min_x` to `max_x`, through `ink`, into the rows that
// `row_at` gives.
template <bool Opaque, typename RowAt, typename Ink>
void draw_cells(std::span<const Cell> shown, int min_x, int max_x, u32 color_base, bool flip_x,
                bool rows_up, RowAt row_at, Ink ink) {
    const Source rom = sprite_rom();
    // A cell has one of eight colour codes, so the 16 pens of each are looked up once for all.
    std::array<std::array<decltype(ink(u16{})), 16>, 8> inks_of_code;
    for (u32 code = 0; code < inks_of_code.size(); ++code) {
        for (u32 pen = 0; pen < 16; ++pen) {
            // Maps a pen of a colour code to what is stored: code 5 over a base of 32 covers
            // colours 592 to 607.
            inks_of_code[code][pen] = ink(u16(16 * (color_base + code) + pen));
        }
    }
    for (const Cell& cell : shown) {
        const int x = cell.x;
        const auto& inks = inks_of_code[cell.tile >> 13];
        const u32 start = tile_start(cell.tile);
        // The tile's columns inside the clip, `last` being one past the end. A tile at x = -3 with
        // a clip from 0 to 319 gives 3 and 8, so its columns 3 to 7 land on screen columns 0 to 4.
        const int first = std::max(0, min_x - x), last = std::min(8, max_x + 1 - x);
        for (int r = cell.first_row; r < cell.end_row; ++r) {
            // The screen line stays `r` and the graphics row alone is turned round, so the
            // clipping done in draw_layer holds for either direction.
            const u32 pens = tile_row(rom, start, rows_up ? 7 - r : r);
            // Mirrored, the row's eight nibbles are read in the other order: the first pixel's
            // pen stays in the top nibble either way.
            const u32 ordered = flip_x ? reverse_nibbles(pens) : pens;
            auto* const line = row_at(cell.y + r) + x;
            const auto draw = [&](int p) {
                const u32 pen = ordered >> (28 - 4 * p) & 0x0f;
                // In the front layer pen 0 writes nothing: on the direct path the picture behind
                // stays, and in `layer_pixels` the clear mark stays. The back layer writes pen 0
                // like any other.
                if (Opaque || pen != 0) line[p] = inks[pen];
            };
            // Most cells lie wholly within the clip: their rows are drawn without a loop.
            if (first == 0 && last == 8) {
#pragma GCC unroll 8
                for (int p = 0; p < 8; ++p) draw(p);
            } else {
                for (int p = first; p < last; ++p) draw(p);
            }
        }
    }
}

// A screen in the game's own orientation takes the layer straight, through the pens as a row
// drawn with `bitmap_draw_row16` would; any other is given it a line at a time from
// `layer_pixels`. The tiles lie on a grid and never overlap, so the order is no matter.
template <bool Opaque>
void draw_cells(Bitmap* bitmap, const Rectangle& area, std::span<const Cell> shown, u32 color_base,
                bool flip_x, bool rows_up) {
    if (Machine->orientation == ORIENT_ROT0) {
        // The cells are written straight through row pointers, with no further check, so the clip
        // must first be cut down to the bitmap.
        const Rectangle within = area.intersect(bitmap->bounds());
        if (within.empty()) return;
        const std::span<const u32> pens(Machine->pens);
        return with_pixel_type(bitmap->depth, [&]<typename Pixel>(Pixel) {
            const auto ink = [pens](u16 value) {
                // With no pens the colour number itself is the pixel; a number past the end of the
                // pens gives 0.
                if (pens.empty()) return Pixel(value);
                return Pixel(value < pens.size() ? pens[value] : 0);
            };
            const auto row_at = [bitmap](int y) { return bitmap->row<Pixel>(y); };
            draw_cells<Opaque>(shown, within.min_x, within.max_x, color_base, flip_x, rows_up,
                               row_at, ink);
        });
    }
    // Whole lines are cleared, but just those of the clip. Without this, pixels that no tile
    // covers, or pen 0 of the front layer, would show what the previous layer left there.
    std::fill(&layer_pixels[size_t(area.min_y) * screen_width],
              &layer_pixels[size_t(area.max_y + 1) * screen_width], clear_pixel);
    const auto row_at = [](int y) { return &layer_pixels[size_t(y) * screen_width]; };
    // Here the colour number is stored as it is, since bitmap_draw_row16 looks up the pens and
    // skips the clear pixels.
    draw_cells<Opaque>(shown, area.min_x, area.max_x, color_base, flip_x, rows_up, row_at,
                       [](u16 value) { return value; });
    for (int y = area.min_y; y <= area.max_y; ++y) {
        const auto line = std::span(layer_pixels)
                              .subspan(size_t(y * screen_width + area.min_x), size_t(area.width()));
        bitmap_draw_row16(bitmap, area.min_x, y, line, Machine->pens, clear_pixel);
    }
}

// Only the lines that the clip reaches are put together. The tiles that show are found first, and
// their rows asked for, so that the reads of graphics memory overlap.
void draw_layer(Bitmap* bitmap, const Rectangle* clip, bool opaque) {
    const Rectangle area = clip->intersect({0, screen_width - 1, 0, screen_height - 1});
    if (area.empty()) return;
    // The back layer is the first page when bit 3 is set.
    const bool first_back = bit(board.video_register, 3);
    // Back layer and bit 3 set gives page 0, back layer and bit 3 clear gives page 1, and the
    // front layer takes the other page. The scroll and the colours belong to the page, so they
    // move with it.
    const u32 page = opaque == first_back ? 0 : 1;
    const u16 scrollx = board.scrollx[1 + page], scrolly = board.scrolly[1 + page];
    // Page 0 uses colour codes 32 to 39, pens 512 to 639; page 1 uses 40 to 47, pens 640 to 767.
    const u32 color_base = page == 0 ? 32 : 40;
    const bool flip_x = flipped_x(), flip_y = flipped_y();
    // Bit 5 and a flip of the screen each turn the tiles' rows upside down, so both together
    // cancel out.
    const bool rows_up = bit(board.video_register, 5) != flip_y;
    const Source rom = sprite_rom();
    size_t count = 0;
    for (u32 i = 0; i < 64 * 64; ++i) {
        const int column = int(i & 63), tile_row_number = int(i >> 6);
        const int cell_x = flip_x ? -8 - 8 * column : 8 * column;
        const int cell_y = flip_y ? 504 - 8 * tile_row_number : 8 * tile_row_number;
        // The flipped form is the exact mirror in a ring of 512. A tile at 8c - s belongs at 312 -
        // 8c + s when mirrored in 320 pixels, and -8 - 8c - (192 - s) is that same number less
        // 512. The 256 for y does the same for 256 lines.
        int x = (cell_x - (flip_x ? 192 - scrollx : scrollx)) & 0x1ff;
        // Places past the right edge stand for tiles that come in from the left: column 0 with a
        // scroll of 4 gives 508, which becomes -4, and its last four pixels show.
        if (x > 319) x -= 512;
        int y = (cell_y - (flip_y ? 256 - scrolly : scrolly)) & 0x1ff;
        if (y > 255) y -= 512;
        if (x <= -8 || y < 9 || y > 239) continue;
        const int first_row = std::max(0, area.min_y - y),
                  end_row = std::min(8, area.max_y + 1 - y);
        if (first_row >= end_row) continue;
        // A page is 0x1000 words, 64 rows of 64 tiles, with the second page straight after the
        // first.
        const u16 tile = board.videoram[page * 0x1000 + i];
        fetch_tile_early(rom, tile_start(tile));
        cells[count++] = {i16(x), i16(y), tile, u8(first_row), u8(end_row)};
    }
    const std::span<const Cell> shown(cells.data(), count);
    opaque ? draw_cells<true>(bitmap, area, shown, color_base, flip_x, rows_up)
           : draw_cells<false>(bitmap, area, shown, color_base, flip_x, rows_up);
}

// The sprite's pixels: from the ROM's quarters, or from sprite RAM.
std::pair<Source, u32> sprite_source(u32 code) {
    // A code counts blocks of 128 bytes, the size of a 16 x 16 sprite at four bits a pixel. Codes
    // here count from the ROM's second megabyte, and high ones wrap round to its start when read.
    if (fround_video) return {sprite_rom(), 0x100000 + code * 128};
    // Twelve bits of code times 128 bytes span 0x80000 bytes, one quarter of the ROM.
    const u32 within = (code & 0xfff) * 128;
    switch (bits(code, 12, 2)) {
    case 0: return {sprite_rom(), within};
    case 1: return {sprite_rom(), 0x80000 + within};
    // The last two quarters share this case and bit 14 tells them apart: code 0x6001 starts at
    // 0x180000 + 0x80. CPU B sees the same two quarters through twin16_gfx_rom_bank_r.
    case 2: return {sprite_rom(), (bit(code, 14) ? 0x180000 : 0x100000) + within};
    default: return {Source{.words = true}, within};
    }
}

void draw_sprite(Bitmap* bitmap, const Rectangle* clip, const u16* entry) {
    const u16 attributes = entry[3];
    // Width and height are chosen apart, each 16, 32, 64 or 128: attributes of 0x90 make a sprite
    // 32 wide and 64 high.
    const int width = 16 << bits(attributes, 4, 2), height = 16 << bits(attributes, 6, 2);
    bool flip_x = bit(attributes, 8), flip_y = bit(attributes, 9);
    // The place runs round 512 pixels each way, those past the picture's right and bottom edges
    // counting on from the left and the top; a flipped screen turns round the place so found.
    int x = entry[1] & 0x1ff, y = entry[2] & 0x1ff;
    if (x >= 320) x -= 512;
    if (y >= 256) y -= 512;
    if (flipped_x()) {
        // A sprite 32 wide at x = 10 covers columns 10 to 41 and moves to 278, covering 278 to
        // 309. Its own flip is turned over too, so that the picture inside is mirrored with it.
        x = 320 - width - x;
        flip_x = !flip_x;
    }
    if (flipped_y()) {
        y = 256 - height - y;
        flip_y = !flip_y;
    }
    // Drops sprites wholly off the picture before any graphics are read; those partly on it are
    // cut by row here and by column in draw_row.
    if (x + width < 0 || x >= 320 || y + height <= 16 || y >= 240) return;

    const Rectangle area = clip->intersect({0, 319, 16, 239});
    const auto [source, start] = sprite_source(entry[0]);
    // Sprites use colour codes 16 to 31, pens 256 to 511, between the text's pens and the layers'.
    const u32 color = 16 + (attributes & 0x0f);
    const u32 row_bytes = u32(width) / 2;
    std::array<u8, 128> pens{};
    const std::span<u8> row = std::span(pens).first(size_t(width));
    for (int r = 0; r < height; ++r) {
        // The graphics are read in their stored order and the flip changes which line a row lands
        // on, so the offset of a row does not depend on it.
        const int sy = y + (flip_y ? height - 1 - r : r);
        if (sy < area.min_y || sy > area.max_y) continue;
        unpack_row(source, start + u32(r) * row_bytes, row, flip_x);
        draw_row(bitmap, area, x, sy, row, color, false);
    }
}

void twin16_draw_sprites(Bitmap* bitmap, const Rectangle* clip, bool priority) {
    // Drawn from entry 0 upwards, so where sprites of one pass overlap, the higher priority number
    // ends on top.
    for (u32 n = 0; n < list_entries; ++n) {
        const u16* const entry = &board.spriteram[sprite_list + 4 * n];
        // The list is read as it lies in sprite RAM, so an entry that the game wrote itself is
        // held to the same tests. Bit 14 must match the pass: set for sprites behind the front
        // layer, clear for those over it.
        if (entry[0] == 0xffff || !bit(entry[3], 15) || bit(entry[3], 14) != priority) continue;
        draw_sprite(bitmap, clip, entry);
    }
}

void draw_text(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle visible = Machine->visible_area.intersect(*clip);
    for (u32 i = 0; i < 64 * 64; ++i) {
        int x = int(i & 63) * 8, y = int(i >> 6) * 8;
        // 312 is 320 less a character's 8 pixels, as 248 is 256 less 8. Columns from 40 up lie
        // right of the picture, or left of it when flipped, and the test below drops them.
        if (flipped_x()) x = 312 - x;
        if (flipped_y()) y = 248 - y;
        if (x > visible.max_x || x + 7 < visible.min_x || y > visible.max_y ||
            y + 7 < visible.min_y) {
            continue;
        }
        // Bits 0 to 8 are the character and bits 9 to 12 its colour: 0x0641 is character 0x41 in
        // colour 3.
        const u16 word = fixram[i];
        // Each character turns with the screen, as the layers' tiles and the sprites do.
        drawgfx(bitmap, Machine->gfx[0], word & 0x1ff, bits(word, 9, 4), flipped_x(), flipped_y(),
                x, y, &visible, DRAW_PEN, 0);
    }
}

void video_update_twin16(Bitmap* bitmap, const Rectangle* clip) {
    // While bit 6 is set the list is left alone, so that the game can control when it changes.
    // With the bit clear it is built here, unless the game's own drop of the bit has built it
    // since the last update; building it again would take in records changed after that moment.
    if (!bit(board.cpua_register, 6) && board.sprite_list_dirty) twin16_spriteram_process();
    // Has to follow the test above, or every update would rebuild the list.
    board.sprite_list_dirty = true;
    // Painted from back to front, so this order is what sets the depth: back layer, sprites with
    // bit 14, front layer, the other sprites, text.
    draw_layer(bitmap, clip, true);
    twin16_draw_sprites(bitmap, clip, true);
    draw_layer(bitmap, clip, false);
    twin16_draw_sprites(bitmap, clip, false);
    draw_text(bitmap, clip);
}

// Nothing to allocate, since the cells and the layer pixels are static arrays.
bool video_start_twin16() { return true; }

// --- CPU A's registers --------------------------------------------------------------------------

bool rose(u16 before, u16 now, int n) { return !bit(before, n) && bit(now, n); }

void sound_irq() { cpu_set_irq_line_with_vector(sound_cpu, 0, LINE_HOLD, 0xff); }

void twin16_CPUA_register_w(u32, u16 data, u16 mem_mask) {
    const u16 before = board.cpua_register;
    // A byte write changes half of the register. Comparing the whole merged value with the old one
    // keeps untouched bits from looking like edges.
    combine_data(board.cpua_register, data, mem_mask);
    const u16 now = board.cpua_register;
    if (now == before) return;
    // The sound interrupt and CPU B's below answer to a rising bit, so the game must clear the bit
    // before it can raise the same one again.
    if (rose(before, now, 3)) sound_irq();
    // The list is built inside this write, from the records as they stand now, and the next video
    // update then keeps it.
    if (bit(before, 6) && !bit(now, 6)) twin16_spriteram_process();
    if (rose(before, now, 4)) cpu_set_irq_line(cpu_b, 6, LINE_HOLD);
    coin_counter_update(0, bit(now, 0));
    coin_counter_update(1, bit(now, 1));
}

void twin16_CPUB_register_w(u32, u16 data, u16 mem_mask) {
    const u16 before = board.cpub_register;
    combine_data(board.cpub_register, data, mem_mask);
    // Bit 0 alone acts at once. Bits 1 and 2 are just stored, for twin16_CPUB_interrupt and
    // twin16_gfx_rom_bank_r to look at later.
    if (rose(before, board.cpub_register, 0)) cpu_set_irq_line(cpu_a, 6, LINE_HOLD);
}

// Keeps its value in the same field as CPU A's on the twin board, so twin16_CPUA_interrupt still
// finds bit 5 and video_update_twin16 bit 6. A fall of bit 6 builds nothing here; the list is
// built at the video update.
void fround_CPU_register_w(u32, u16 data, u16 mem_mask) {
    const u16 before = board.cpua_register;
    combine_data(board.cpua_register, data, mem_mask);
    if (rose(before, board.cpua_register, 3)) sound_irq();
}

void twin16_CPUA_interrupt() {
    // Tested at the moment of the interrupt: a frame with bit 5 clear raises nothing, and setting
    // the bit afterwards does not make up for it.
    if (bit(board.cpua_register, 5)) generate_interrupt(5, LINE_HOLD);
}

void twin16_CPUB_interrupt() {
    if (bit(board.cpub_register, 1)) generate_interrupt(5, LINE_HOLD);
}

void twin16_sound_command_w(u32, u16 data, u16 mem_mask) {
    // The merged word is kept, but its low byte alone goes to the latch, so a write to the high
    // byte sends the old command again. The Z80 is not interrupted from here; bit 3 of CPU A's
    // register does that.
    combine_data(board.sound_command, data, mem_mask);
    sound_latch_write(1, low_byte(board.sound_command));
}

// Each read turns the bit over, giving 1, 0, 1 and so on, so a program that waits for either value
// gets it within two reads.
u16 twin16_sprite_status_r(u32, u16) { return board.sprite_status ^= 1; }

void twin16_video_register_w(u32 offset, u16 data, u16 mem_mask) {
    // The offset counts words from 0x0c0000. Horizontal and vertical scroll alternate, first the
    // pair for the sprites, then one pair for each layer page.
    switch (offset) {
    case 0: combine_data(board.video_register, data, mem_mask); break;
    case 1: combine_data(board.scrollx[0], data, mem_mask); break;
    case 2: combine_data(board.scrolly[0], data, mem_mask); break;
    case 3: combine_data(board.scrollx[1], data, mem_mask); break;
    case 4: combine_data(board.scrolly[1], data, mem_mask); break;
    case 5: combine_data(board.scrollx[2], data, mem_mask); break;
    case 6: combine_data(board.scrolly[2], data, mem_mask); break;
    case 7: error_log_printf("unknown video_register write:%d\n", data); break;
    default: break;
    }
}

void fround_gfx_bank_w(u32, u16 data, u16 mem_mask) {
    combine_data(board.fround_gfx_bank, data, mem_mask);
}

u16 twin16_input_r(u32 offset, u16) {
    // The port number is the place in the games' input lists: system, three players, coinage, then
    // two more banks of switches. Offsets 8 and 9 read the last two in swapped order, so each list
    // needs its seven ports in that order.
    switch (offset) {
    case 0:
    case 1:
    case 2:
    case 3: return u16(input_port_read(int(offset)));
    case 8: return u16(input_port_read(5));
    case 9: return u16(input_port_read(4));
    case 12: return u16(input_port_read(6));
    default: return 0;
    }
}

// --- What both 68000s reach ---------------------------------------------------------------------

template <auto Member>
u16 board_ram_r(u32 offset, u16) {
    // The member is a template argument, so one body serves the three RAMs and each instance still
    // has the plain signature that the maps need.
    return wrapped(board.*Member, offset);
}

template <auto Member>
void board_ram_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(wrapped(board.*Member, offset), data, mem_mask);
}

// Both CPUs' maps use these same handlers, which is what makes the RAM shared, though not always
// at one address: the layers are at 0x120000 for CPU A and at 0x480000 for CPU B.
constexpr auto& shared_r = board_ram_r<&decltype(board)::shared_ram>;
constexpr auto& shared_w = board_ram_w<&decltype(board)::shared_ram>;
constexpr auto& videoram_r = board_ram_r<&decltype(board)::videoram>;
constexpr auto& videoram_w = board_ram_w<&decltype(board)::videoram>;
constexpr auto& spriteram_r = board_ram_r<&decltype(board)::spriteram>;
constexpr auto& spriteram_w = board_ram_w<&decltype(board)::spriteram>;

// The graphics ROMs as words, high byte first.
u16 rom_word(int region, u32 word) {
    // CPU B therefore reads the sprite ROM in the order that interleave_sprite_rom left it, the
    // same bytes that the sprites are drawn from.
    const std::span<const u8> rom = region_bytes(region);
    if (rom.empty()) return 0;
    return make_word(wrapped(rom, 2 * word), wrapped(rom, 2 * word + 1));
}

u16 twin16_gfx3_r(u32 offset, u16) { return rom_word(REGION_TYPE_GFX3, offset); }
u16 twin16_gfx_rom_r(u32 offset, u16) { return rom_word(REGION_TYPE_GFX2, offset); }

u16 twin16_gfx_rom_bank_r(u32 offset, u16) {
    // The banks are in words: 0x80000 and 0xc0000 are bytes 0x100000 and 0x180000, the third and
    // the fourth quarter of the sprite ROM.
    return rom_word(REGION_TYPE_GFX2, (bit(board.cpub_register, 2) ? 0xc0000 : 0x80000) + offset);
}

// --- The sound CPU ------------------------------------------------------------------------------

void twin16_upd_reset_w(u32, u8 data) {
    // Bit 1 alone reaches the chip, but the whole byte is kept so that the Z80 reads back what it
    // wrote.
    UPD7759_reset_w(0, bit(data, 1));
    board.upd_reset = data;
}

u8 twin16_upd_reset_r(u32) { return board.upd_reset; }

// The start line is the inverse of bit 0: writing 0 raises it and writing 1 lowers it.
void twin16_upd_start_w(u32, u8 data) { UPD7759_start_w(0, !bit(data, 0)); }

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> twin16_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,            HANDLER_ROM},
    {0x040000, 0x043fff, shared_r,               shared_w},
    {0x060000, 0x063fff, HANDLER_RAM,            HANDLER_RAM},
    {0x080000, 0x080fff, HANDLER_RAM,            {tmnt_paletteram_word_w, &paletteram16}},
    {0x081000, 0x081fff, {},                     HANDLER_NOP},
    {0x0a0000, 0x0a001b, twin16_input_r,         {}},
    {0x0a0000, 0x0a0001, {},                     twin16_CPUA_register_w},
    {0x0a0008, 0x0a0009, {},                     twin16_sound_command_w},
    {0x0a0010, 0x0a0011, {},                     HANDLER_NOP},
    {0x0b0000, 0x0b3fff, HANDLER_RAM,            {HANDLER_RAM, &generic_nvram16_base,
                                                  &generic_nvram_length}},
    {0x0c000e, 0x0c000f, twin16_sprite_status_r, {}},
    {0x0c0000, 0x0c000f, {},                     twin16_video_register_w},
    {0x100000, 0x103fff, HANDLER_RAM,            {HANDLER_RAM, &fixram}},
    {0x120000, 0x123fff, videoram_r,             videoram_w},
    {0x140000, 0x143fff, spriteram_r,            spriteram_w},
};

// The 256 KB at 0x500000 hold the 8192 tiles that a tile word can name. The windows at 0x600000
// and 0x700000 show the first megabyte of sprite ROM and one banked quarter of the second.
constexpr MapRow<u16> twin16_sub_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,           HANDLER_ROM},
    {0x040000, 0x043fff, shared_r,              shared_w},
    {0x060000, 0x063fff, HANDLER_RAM,           HANDLER_RAM},
    {0x080000, 0x09ffff, twin16_gfx3_r,         {}},
    {0x0a0000, 0x0a0001, {},                    twin16_CPUB_register_w},
    {0x400000, 0x403fff, spriteram_r,           spriteram_w},
    {0x480000, 0x483fff, videoram_r,            videoram_w},
    {0x500000, 0x53ffff, HANDLER_RAM,           {HANDLER_RAM, &tile_gfx_ram}},
    {0x600000, 0x6fffff, twin16_gfx_rom_r,      {}},
    {0x700000, 0x77ffff, twin16_gfx_rom_bank_r, {}},
    {0x780000, 0x79ffff, HANDLER_RAM,           {HANDLER_RAM, &sprite_gfx_ram}},
};

// Final Round's 68000 sees all 2 MB of sprite ROM in one window from 0x500000, so it needs no bank
// bit for reading it; the register at 0x0e0000 banks the tiles for drawing alone.
constexpr auto fround_map = amend_map(twin16_map, {
    {0x0a0000, 0x0a0001, {},                    fround_CPU_register_w},
    {0x0b0000, 0x0b3fff, HANDLER_UNMAPPED,      HANDLER_UNMAPPED},
    {0x0e0000, 0x0e0001, {},                    fround_gfx_bank_w},
    {0x500000, 0x6fffff, twin16_gfx_rom_r,      {}},
});

constexpr MapRow<u8> twin16_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,        HANDLER_ROM},
    {0x8000, 0x8fff, HANDLER_RAM,        HANDLER_RAM},
    {0x9000, 0x9000, twin16_upd_reset_r, twin16_upd_reset_w},
    {0xa000, 0xa000, sound_latch_r,      {}},
    {0xb000, 0xb00d, K007232_read_0_r,   K007232_write_0_w},
    {0xc000, 0xc000, {},                 YM2151_select_0_w},
    {0xc001, 0xc001, YM2151_status_0_r,  YM2151_data_0_w},
    {0xd000, 0xd000, {},                 UPD7759_port_0_w},
    {0xe000, 0xe000, {},                 twin16_upd_start_w},
    {0xf000, 0xf000, UPD7759_busy_0_r,   {}},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr YM2151Interface twin16_ym2151_interface{
    .num = 1, .baseclock = 3'579'580, .mixing_level = {stereo_levels(100, 100)}};

constexpr K007232Interface twin16_k007232_interface{
    .num_chips = 1,
    .bank = {REGION_TYPE_SOUND1},
    .volume = {level_pair(20, 20)},
    .portwritehandler = {k007232_volume_callback<0>}};

// Standalone means that the chip fetches its samples from its own ROM region; the Z80 writes a
// sample number and works the start line.
constexpr UPD7759Interface twin16_upd7759_interface{
    .num = 1, .volume = {20}, .region = {REGION_TYPE_SOUND2}, .mode = UPD7759_MODE_STANDALONE};

// 512 characters of packed nibbles.
constexpr GraphicsLayout twin16_charlayout{.width = 8,
                                           .height = 8,
                                           .total = 512,
                                           .planes = 4,
                                           .plane_offset = {0, 1, 2, 3},
                                           .x_offset = steps(0, 8, 4),
                                           .y_offset = steps(0, 8, 32),
                                           .element_increment = 256};

// Sixteen colours from pen 0 give the text pens 0 to 255, below those of the sprites and the
// layers.
constexpr GraphicsDecodeEntry twin16_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &twin16_charlayout, 0, 16},
};

// Has to be called before a 68000 is added, so that the Z80 is CPU 0, the number that sound_irq
// uses.
void construct_sound(MachineDescription& md) {
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'579'545)->memory(twin16_sound_map);
}

void construct_video_and_sound(MachineDescription& md) {
    md.machine_start_fn = machine_start_twin16;
    mdesc_set_timing(md, 60, 2500);
    // The CPUs take turns 100 times a frame, which bounds how late one sees what another wrote to
    // shared RAM or a latch.
    md.slices_per_frame = 100;
    // Of the 256 lines, 16 to 239 are visible, the same limits that draw_layer and draw_sprite
    // test for.
    mdesc_set_screen(md, 320, 256, {0, 319, 16, 239});
    md.gfx_decode_list = twin16_gfxdecodeinfo;
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, video_start_twin16, video_update_twin16);

    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", twin16_ym2151_interface);
    mdesc_add_sound(md, "k007232", twin16_k007232_interface);
    mdesc_add_sound(md, "upd", twin16_upd7759_interface);
}

void construct_twin16(MachineDescription& md) {
    construct_sound(md);
    mdesc_add_cpu(md, "sub", CPU_M68000, 10'000'000)
        ->memory(AddressMap(twin16_sub_map, 24))
        .vblank_irq(twin16_CPUB_interrupt);
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)
        ->memory(AddressMap(twin16_map, 24))
        .vblank_irq(twin16_CPUA_interrupt);
    construct_video_and_sound(md);
}

void construct_devilw(MachineDescription& md) {
    construct_twin16(md);
    // Ten times as many turns as the other games for closer timing between the CPUs. It must come
    // after construct_twin16, which sets 100.
    md.slices_per_frame = 1000;
}

void construct_cuebrick(MachineDescription& md) {
    construct_twin16(md);
    // The RAM at 0x0b0000 is in the main map for each twin board, but Cuebrick is the one that
    // installs a handler to keep it.
    md.nvram_fn = generic_nvram16_handler_00;
}

void construct_fround(MachineDescription& md) {
    construct_sound(md);
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)
        ->memory(AddressMap(fround_map, 24))
        .vblank_irq(twin16_CPUA_interrupt);
    construct_video_and_sound(md);
}

// Each 32-bit unit of the sprite ROM joins a word of its upper half, then one of its lower half.
void interleave_sprite_rom() {
    const std::span<u8> rom = region_bytes(REGION_TYPE_GFX2);
    // A shorter region is left as it is, since the loop reads and writes a full 2 MB.
    if (rom.size() < 0x200000) return;
    // Taken from a copy because the loop writes over words that it still has to read from the
    // lower half.
    const std::vector<u8> copy(rom.begin(), rom.begin() + 0x200000);
    // Unit 0 gets bytes 0x100000 and 0x100001, then bytes 0 and 1; unit 1 gets 0x100002 and
    // 0x100003, then 2 and 3. A second run would shuffle the ROM again, so it belongs in the init
    // alone.
    for (u32 n = 0; n < 0x80000; ++n) {
        std::copy_n(copy.begin() + 2 * (0x80000 + n), 2, rom.begin() + 4 * n);
        std::copy_n(copy.begin() + 2 * n, 2, rom.begin() + 4 * n + 2);
    }
}

void init_twin16() {
    interleave_sprite_rom();
    // Set here as well as in init_fround, because the flag is a global and would otherwise keep
    // the value of a game run before.
    fround_video = false;
}

void init_fround() {
    interleave_sprite_rom();
    fround_video = true;
}

// --- Inputs: active low -------------------------------------------------------------------------

constexpr auto system_port =
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x08, IPT_START1),
         active_low(0x10, IPT_START2), service_switch(0x40), active_low(0xa4, IPT_UNKNOWN));

template <size_t N>
constexpr auto stick_player(int player, const u16 (&button_bits)[N]) {
    // The button bits are given by the caller, from bit 4 up, since the games wire the same three
    // buttons in different orders.
    return port(joystick_8way(player, konami_stick), buttons(player, button_bits),
                active_low(0x80, IPT_UNKNOWN));
}

constexpr u16 plain_buttons[] = {0x10, 0x20, 0x40};
constexpr u16 vulcan_buttons[] = {0x20, 0x40, 0x10};  // button 3, 1, 2 from bit 4

constexpr auto difficulty = dip(
    0x60, "Difficulty",
    {{0x60, "Easy"}, {0x40, "Normal", is_default}, {0x20, "Difficult"}, {0x00, "Very Difficult"}});

constexpr auto demo_sounds = on_when_low(0x80, "Demo Sounds", is_default);

// Fills bits 0 to 2 of the last switch bank; each port that joins it has to account for bits 3 to
// 7.
constexpr auto flip_controls_service =
    join(on_when_low(0x01, "Flip Screen"),
         dip(0x02, "Controls", {{0x02, "Single"}, {0x00, "Dual", is_default}}), service_mode(0x04));

constexpr auto vulcan_dip3 =
    port(flip_controls_service, unknown_settings<0x08>("Reserved"), active_low(0xf0, IPT_UNUSED));

// A function because the bonus texts differ between Vulcan Venture and Gradius II while the switch
// values stay the same.
constexpr auto vulcan_dip2(const char* first_bonus, const char* second_bonus) {
    return port(
        dip(0x03, "Lives", {{0x03, "2"}, {0x02, "3", is_default}, {0x01, "4"}, {0x00, "7"}}),
        cabinet(0x04, 0x04),
        dip(0x18, "Bonus Life",
            {{0x18, first_bonus, is_default},
             {0x10, second_bonus},
             {0x08, "20K only"},
             {0x00, "70K only"}}),
        difficulty, demo_sounds);
}

// Stands in the third player's place in two-player games, so that the coinage stays port 4 for
// twin16_input_r.
constexpr auto unused_port = port(active_low(0xff, IPT_UNUSED));

constexpr auto vulcan_ports =
    join(system_port, stick_player(1, vulcan_buttons), stick_player(2, vulcan_buttons), unused_port,
         konami_coinage_known_port("Free Play"),
         vulcan_dip2("20K and every 70K", "30K and every 80K"), vulcan_dip3);

constexpr auto gradius2_ports =
    join(system_port, stick_player(1, vulcan_buttons), stick_player(2, vulcan_buttons), unused_port,
         konami_coinage_known_port("Free Play"),
         vulcan_dip2("20K and every 150K", "30K and every 200K"), vulcan_dip3);

// Start on bit 4 and three buttons above it; where the extra buttons of port 0 lie is not known.
constexpr auto devilw_player(int player) {
    return port(joystick_8way(player, konami_stick),
                active_low(0x10, player == 1   ? IPT_START1
                                 : player == 2 ? IPT_START2
                                               : IPT_START3),
                buttons(player, {0x20, 0x40, 0x80}));
}

// Two ports, not one: they become numbers 5 and 6 of the list they are joined to.
constexpr auto devilw_dips =
    join(port(dip(0x03, "Lives", {{0x03, "2"}, {0x02, "3", is_default}, {0x01, "5"}, {0x00, "7"}}),
              unknown_switches<0x04>(), unknown_settings<0x08>("Special"), unknown_switches<0x10>(),
              difficulty, demo_sounds),
         port(flip_controls_service, unknown_settings<0x08>("Reserved"), unknown_switches<0xf0>()));

constexpr auto devilw_ports = join(port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2),
                                        service_switch(0x40), active_low(0xbc, IPT_UNKNOWN)),
                                   devilw_player(1), devilw_player(2), devilw_player(3),
                                   konami_coinage_known_port("Free Play"), devilw_dips);

// The third coin slot takes bit 2 of the system port, which is why the unknown mask is 0xb8 here
// and 0xbc on Devil World.
constexpr auto darkadv_ports =
    join(port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
              service_switch(0x40), active_low(0xb8, IPT_UNKNOWN)),
         devilw_player(1), devilw_player(2), devilw_player(3),
         port(konami_coinage_known(0x0f, "Coinage", "5 Coins/1 Credit"), unknown_switches<0xf0>()),
         devilw_dips);

constexpr auto cuebrick_ports =
    join(system_port, stick_player(1, plain_buttons), stick_player(2, plain_buttons),
         stick_player(3, plain_buttons), konami_coinage_known_port("Free Play"),
         port(unknown_switches<0x03>(), cabinet(0x04, 0x04), unknown_switches<0x78>(), demo_sounds),
         port(unknown_switches<0x0f>(), active_low(0xf0, IPT_UNUSED)));

// Has its own difficulty setting because the default is Easy, where the shared one defaults to
// Normal.
constexpr auto fround_ports =
    join(system_port, stick_player(1, plain_buttons), stick_player(2, plain_buttons), unused_port,
         konami_coinage_known_port("Free Play"),
         port(dip(0x03, "Player's Basic Power",
                  {{0x03, "18", is_default}, {0x02, "20"}, {0x01, "22"}, {0x00, "24"}}),
              cabinet(0x04, 0x04), unknown_switches<0x18>(),
              dip(0x60, "Difficulty",
                  {{0x60, "Easy", is_default},
                   {0x40, "Normal"},
                   {0x20, "Difficult"},
                   {0x00, "Very Difficult"}}),
              demo_sounds),
         vulcan_dip3);

// The cabinet switch is bit 3 of the last bank here, not bit 2 of the one before, which is left
// unknown.
constexpr auto miaj_ports =
    join(system_port, stick_player(1, plain_buttons), stick_player(2, plain_buttons), unused_port,
         konami_coinage_known_port("Free Play"),
         port(dip(0x03, "Lives", {{0x03, "2"}, {0x02, "3", is_default}, {0x01, "5"}, {0x00, "7"}}),
              unknown_switches<0x04>(),
              dip(0x18, "Bonus Life",
                  {{0x18, "30K and every 80K"},
                   {0x10, "50K and every 100K"},
                   {0x08, "50K only", is_default},
                   {0x00, "100K only"}}),
              difficulty, demo_sounds),
         port(flip_controls_service, cabinet(0x08, 0x08), active_low(0xf0, IPT_UNUSED)));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto sound_program = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                    rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0x8000));

constexpr auto samples =
    join(unnamed_image(REGION_TYPE_SOUND1, 0x20000), unnamed_image(REGION_TYPE_SOUND2, 0x20000));

// The program regions follow the CPU numbers: CPU2 is the sub 68000 and CPU3 the main one. On
// Final Round, CPU2 holds the main program.
constexpr auto programs =
    join(sound_program, unnamed_image(REGION_TYPE_CPU2, 0x40000),
         unnamed_image(REGION_TYPE_CPU3, 0x40000), unnamed_image(REGION_TYPE_GFX1, 0x4000));

// The sprite ROM is four chips of 512 KB.
constexpr auto sprite_roms =
    join(rom_region(REGION_TYPE_GFX2, 0x200000), unnamed_series<4>(REGION_TYPE_GFX2, 0, 0x80000));

// The ROM that CPU B reads is empty on Vulcan Venture's board; Cuebrick has no sprite ROM.
constexpr auto vulcan_roms =
    join(programs, sprite_roms, rom_region(REGION_TYPE_GFX3, 0x20000), samples);
constexpr auto devilw_roms =
    join(programs, sprite_roms, unnamed_image(REGION_TYPE_GFX3, 0x20000), samples);
// The sprite region is still made at its full 2 MB though no file fills it, so code that reads or
// interleaves it works as on the other boards.
constexpr auto cuebrick_roms = join(programs, rom_region(REGION_TYPE_GFX2, 0x200000),
                                    unnamed_image(REGION_TYPE_GFX3, 0x20000), samples);

constexpr auto fround_roms = join(sound_program, unnamed_image(REGION_TYPE_CPU2, 0x40000),
                                  unnamed_image(REGION_TYPE_GFX1, 0x4000), sprite_roms, samples);

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord devilw{
    "devilw",         "",           "1987",      "Devil World", "Konami",
    construct_devilw, devilw_ports, devilw_roms, ORIENT_ROT0,   init_twin16};
constexpr GameRecord vulcan{
    "vulcan",         "",           "1988",      "Vulcan Venture", "Konami",
    construct_twin16, vulcan_ports, vulcan_roms, ORIENT_ROT0,      init_twin16};
constexpr GameRecord fround{"fround",     "",
                            "1988",       "Final Round (version M)",
                            "Konami",     construct_fround,
                            fround_ports, fround_roms,
                            ORIENT_ROT0,  init_fround};

// A clone takes from its parent whatever it does not override. Hard Puncher belongs to Final Round
// but runs on the twin board, so its machine, ROM list and init have to change together: with
// init_fround its tiles would be looked for in ROM and not in CPU B's RAM.
constexpr GameRecord games[] = {
    devilw,
    clone_of(devilw, "majuu", "Majuu no Ohkoku"),
    clone_of(devilw, "darkadv", "Dark Adventure", {.input_port_list = darkadv_ports}),
    vulcan,
    clone_of(vulcan, "gradius2", "Gradius II - Gofer no Yabou (Japan New Ver.)",
             {.input_port_list = gradius2_ports}),
    clone_of(vulcan, "grdius2a", "Gradius II - Gofer no Yabou (Japan Old Ver.)"),
    clone_of(vulcan, "grdius2b", "Gradius II - Gofer no Yabou (Japan Older Ver.)"),
    {"cuebrick", "", "1989", "Cuebrick", "Konami", construct_cuebrick, cuebrick_ports,
     cuebrick_roms, ORIENT_ROT0, init_twin16},
    fround,
    clone_of(fround, "froundl", "Final Round (version L)"),
    clone_of(fround, "hpuncher", "Hard Puncher (Japan)",
             {.construct_fn = construct_twin16, .rom_list = vulcan_roms, .init_fn = init_twin16}),
    {"miaj", "mia", "1989", "Missing in Action (Japan)", "Konami", construct_twin16, miaj_ports,
     vulcan_roms, ORIENT_ROT0, init_twin16},
};

}  // namespace

// A const at namespace scope is private to its own file by default; `extern` makes the table
// visible to the rest of the program.
extern const GameTable twin16_games{games};

}  // namespace vesk
