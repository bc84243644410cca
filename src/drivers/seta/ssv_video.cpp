// The SSV sprite-list video (ssv_video.h). Colour codes 0-511 take 64 colours each, repeated over
// their 256 pens; codes 512-1023 take 256 colours each, for tiles of eight bits.
#include "drivers/seta/ssv_video.h"

namespace vesk {

MappedRam<u16> ssv_sprite_ram;
MappedRam<u16> ssv_scroll_regs;

namespace {

constexpr u32 list_words = 0x1000;
constexpr u32 colour_codes = 1024;
constexpr u32 eight_bit_colours = 0x200;
constexpr u16 rows_lowered = 0x4940;  // in scroll word 0x3d: rows of the list come 0x60 lower

struct {
    bool on = false;
} video;

// tile_banks is derived from setup.linear_banks, so both change together in ssv_video_configure.
SsvVideoSetup setup;
std::array<u32, 16> tile_banks{};

// Sign-extends the low ten bits: 0x1ff gives 511, 0x200 gives -512, 0x3ff gives -1. Higher bits
// fall away, so callers may pass whole words whose bits 10-15 hold sizes and flags.
int signed_10(u32 value) { return int(bits(value, 0, 10) ^ 0x200) - 0x200; }

bool odd_frame() { return cpu_frame_number() & 1; }

u32 banked(u16 code, u16 attr) { return code + tile_banks[bits(attr, 10, 4)]; }

// Two tiles stacked make a 16 x 16 cell, the lower first when flipped.
void draw_cell(Bitmap* bitmap, const Rectangle& clip, u16 code, u16 attr, u32 colour_base, int x,
               int y) {
    const u32 tile = banked(code, attr);
    const bool flip_x = bit(attr, 15), flip_y = bit(attr, 14);
    // The modulo also drops the bank and flip bits that share attr with the ten-bit colour code.
    const u32 colour = (attr + colour_base) % colour_codes;
    for (u32 half = 0; half < 2; ++half) {
        drawgfx(bitmap, Machine->gfx[0], tile + (flip_y ? 1 - half : half), colour, flip_x, flip_y,
                x, y + 8 * int(half), &clip, DRAW_PEN, 0);
    }
}

// A slice 64 pixels high, from `y` down, of the tile map that scroll set `set` shows.
void ssv_draw_tilemap_row(Bitmap* bitmap, const Rectangle& visible, u32 y, u32 set) {
    const int top = signed_10(y);
    const Rectangle clip = Rectangle{0, 511, top, top + 63}.intersect(visible);
    if (clip.empty()) return;
    const u32 regs = 4 * (set & 7);
    const u16 sx = ssv_scroll_regs[regs], sy = ssv_scroll_regs[regs + 1];
    const u16 mode = ssv_scroll_regs[regs + 3];
    // A set whose mode bits 8-10 are all clear draws nothing; bit 11 shows it on even frames only.
    if (bits(mode, 8, 3) == 0 || (bit(mode, 11) && odd_frame())) return;

    const u32 width = 1u << (bits(mode, 13, 3) + 8);
    const int x0 = sx + setup.row_dx;
    // The slice's own top is part of the map position, so slices of one set at different heights
    // continue one picture.
    const int y0 = sy + top + setup.row_dy;
    // A map column is 32 cells of two words, 64 words for 16 pixels, so a page takes 4 x width
    // words. With width 512 and sx 0x650 (1616), the page is 3 and starts at word 6144. The page
    // comes from sx alone, while columns wrap within it. Masking sx to 15 bits keeps the highest
    // index at 0x1ffff, the last word of sprite RAM.
    const u32 page = 4 * width * ((sx & 0x7fffu) / width);
    const u32 colour_base = bit(mode, 8) ? eight_bit_colours : 0;
    for (int i = 0, screen_x = -(x0 & 0xf); screen_x <= clip.max_x; ++i, screen_x += 16) {
        const u32 column = (u32(x0 + 16 * i) & (width - 1)) >> 4;
        for (int j = 0, screen_y = top - (y0 & 0xf); screen_y <= clip.max_y; ++j, screen_y += 16) {
            const u32 row = u32((y0 + 16 * j) >> 4) & 0x1f;
            const u32 at = page + 64 * column + 2 * row;
            draw_cell(bitmap, clip, ssv_sprite_ram[at], ssv_sprite_ram[at + 1], colour_base,
                      screen_x, screen_y);
        }
    }
}

// Four words of the list. Control bits 0-4 hold the record count less one and bits 5-7 the offset
// group. With bit 8 set, bit 9 decides for the whole entry whether its records are rows; otherwise
// each record's y word decides.
struct ListEntry {
    u16 control;  // count, group, kind, colour depth
    u16 first;    // the first record, and the end of the list
    u16 dx, dy;
};

void draw_sprite(Bitmap* bitmap, const Rectangle& clip, const ListEntry& entry, int group_dx,
                 int group_dy, u32 record) {
    const u16 code = ssv_sprite_ram[record], attr = ssv_sprite_ram[record + 1];
    const u16 x = ssv_sprite_ram[record + 2], y = ssv_sprite_ram[record + 3];
    // Bit 8 fixes the size at one tile by two and takes depth and frame skipping from the entry.
    // With setup.double_tile_mode set, the records keep their own, though bit 8 still governs the
    // choice of rows in ssv_draw_sprite_list.
    const bool double_tile = bit(entry.control, 8) && !setup.double_tile_mode;
    const bool eight_bit = double_tile ? bit(entry.control, 12) : bit(x, 12);
    if (bit(double_tile ? entry.control : x, 15) && odd_frame()) return;

    const int width = double_tile ? 1 : 1 << bits(x, 10, 2);
    const int height = double_tile ? 2 : 1 << bits(y, 10, 2);
    const int sx = signed_10(u32(x + entry.dx + group_dx)) + setup.sprite_dx;
    const int placed_y = signed_10(u32(y + entry.dy + group_dy));
    // With bit 15 clear, y counts upward and places the lowest tile: base 240, y 16 and two tiles
    // give 240 - 16 - 8 = 216, so the tiles lie at 216 and 224.
    const int sy = bit(ssv_scroll_regs[0x3a], 15)
                       ? placed_y + setup.sprite_y_base
                       : setup.sprite_y_base - placed_y - (8 * height - 8);

    const u32 colour = (attr + (eight_bit ? eight_bit_colours : 0)) % colour_codes;
    const bool flip_x = bit(attr, 15), flip_y = bit(attr, 14);
    u32 tile = banked(code, attr);
    for (int column = 0; column < width; ++column) {
        // Tile numbers run down each column, then on to the next. Flipping mirrors the places, not
        // the numbering, so each tile must be flipped as well.
        for (int row = 0; row < height; ++row, ++tile) {
            const int at_x = sx + 16 * (flip_x ? width - 1 - column : column);
            const int at_y = sy + 8 * (flip_y ? height - 1 - row : row);
            drawgfx(bitmap, Machine->gfx[0], tile, colour, flip_x, flip_y, at_x, at_y, &clip,
                    DRAW_PEN, 0);
        }
    }
}

void ssv_draw_sprite_list(Bitmap* bitmap, const Rectangle& clip) {
    for (u32 at = 0; at + 3 < list_words; at += 4) {
        const ListEntry entry{ssv_sprite_ram[at], ssv_sprite_ram[at + 1], ssv_sprite_ram[at + 2],
                              ssv_sprite_ram[at + 3]};
        const u32 group = bits(entry.control, 5, 3);
        const int group_dx = ssv_scroll_regs[0x20 + 2 * group];
        const int group_dy = ssv_scroll_regs[0x21 + 2 * group];
        const u32 count = bits(entry.control, 0, 5) + 1;
        for (u32 n = 0; n < count; ++n) {
            // Bit 15 of first is the end mark and must stay out of the index. An index near 0x7fff
            // plus n can pass the end of RAM; the check below then drops the rest of this entry
            // and the list goes on.
            const u32 record = 4 * (bits(entry.first, 0, 15) + n);
            if (record + 3 >= ssv_sprite_ram.count()) break;
            const u16 y = ssv_sprite_ram[record + 3];
            const bool row = bit(entry.control, 8) ? bit(entry.control, 9) : bits(y, 10, 2) == 3;
            if (row) {
                const u32 lowered = ssv_scroll_regs[0x3d] == rows_lowered ? 0x60 : 0;
                // Rows take neither the entry's nor the group's offsets. The size bits left in y
                // vanish in signed_10.
                ssv_draw_tilemap_row(bitmap, clip, y + lowered, ssv_sprite_ram[record] & 7u);
            } else {
                draw_sprite(bitmap, clip, entry, group_dx, group_dy, record);
            }
        }
        // Tested after the records are drawn, because the marked entry is itself shown.
        if (bit(entry.first, 15)) break;
    }
}

}  // namespace

// Eight planes, two in each quarter of the region; a row of 16 pixels is two words of each.
constexpr GraphicsLayout ssv_tile_layout{
    .width = 16,
    .height = 8,
    .total = REGION_FRACTION(1, 4),
    .planes = 8,
    .plane_offset = {REGION_FRACTION(3, 4) + 8, REGION_FRACTION(3, 4), REGION_FRACTION(2, 4) + 8,
                     REGION_FRACTION(2, 4), REGION_FRACTION(1, 4) + 8, REGION_FRACTION(1, 4), 8, 0},
    .x_offset = steps(0, 8) + steps(16, 8),
    .y_offset = steps(0, 8, 32),
    .element_increment = 256};

void ssv_video_machine_start() { start_state("ssv_video", video, video.on); }

void ssv_video_configure(const SsvVideoSetup& given) {
    setup = given;
    for (u32 n = 0; n < tile_banks.size(); ++n) {
        // The interleaved form reverses the four bits: bank 1 lies at 0x80000, bank 8 at 0x10000
        // and bank 5 at 0xa0000, where linear numbering gives 0x50000.
        tile_banks[n] = setup.linear_banks ? n * 0x10000
                                           : bit(n, 3) * 0x10000 + bit(n, 2) * 0x20000 +
                                                 bit(n, 1) * 0x40000 + bit(n, 0) * 0x80000;
    }
}

void ssv_video_enable(bool on) { video.on = on; }

// Colour n is two words: green and blue, then red.
void ssv_palette_w(u32 offset, u16 data, u16 mem_mask) {
    // Store first, then read both words back: a write changes one word at most, but the colour
    // needs the pair.
    combine_data(paletteram16[offset], data, mem_mask);
    const u32 colour = offset / 2 % 0x8000;
    const u16 green_blue = paletteram16[2 * colour], red = paletteram16[2 * colour + 1];
    palette_set_color(colour, low_byte(red), high_byte(green_blue), low_byte(green_blue));
    if (!(Machine->mdesc->video_flags & VIDEO_NEEDS_6BITS_PER_GUN)) {
        ui_popup_message("driver should use VIDEO_NEEDS_6BITS_PER_GUN flag");
    }
}

u16 ssv_vblank_status_r(u32, u16) { return cpu_in_vblank() ? 0x3000 : 0; }

void ssv_colortable_init(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    for (u32 code = 0; code < 512; ++code) {
        for (u32 pen = 0; pen < 256; ++pen) {
            colortable[256 * code + pen] = u16((64 * code + (pen & 0x3f)) & 0x7fff);
            // Codes n and n + 512 start at the same colour. Pen 71 of code 2 gives 128 + 7 = 135,
            // but of code 514 it gives 128 + 71 = 199. The mask wraps the last codes round to
            // colour 0 onward.
            colortable[0x20000 + 256 * code + pen] = u16((64 * code + pen) & 0x7fff);
        }
    }
}

void ssv_video_update(Bitmap* bitmap, const Rectangle* clip) {
    bitmap_fill(bitmap, Machine->pens[0], clip);
    if (!video.on) return;
    // Set 0 forms the backdrop in slices of 64 lines, drawn before the list so that sprites and
    // rows cover it.
    for (int y = 0; y <= clip->max_y; y += 64) ssv_draw_tilemap_row(bitmap, *clip, u32(y), 0);
    ssv_draw_sprite_list(bitmap, *clip);
}

}  // namespace vesk
