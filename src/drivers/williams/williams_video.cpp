// The bitmap, the palettes and the tile layer of williams_video.h. The blitter is in
// williams_blitter.cpp.
#include "drivers/williams/williams_video.h"

#include "drivers/driver.h"
#include "drivers/williams/williams_blitter.h"

namespace vesk {

// Keeps a bitmap of two pixels a byte, turns palette writes into pens, and draws the result, with
// a tile layer behind it in the second generation. Register writes land in williams_video, which
// goes into saved states, while williams_video_setup holds the game's configuration and the remap
// table. williams_configure_video must run before a start function, because that function reads
// the setup to choose the blitter. The update functions then draw whatever the registers and RAM
// hold at that moment.
MappedRam<u8> williams2_tilemap;
MappedRam<u8> blaster_line_control;
MappedRam<u8> blaster_line_colors;

WilliamsVideo williams_video;
WilliamsVideoSetup williams_video_setup;

namespace {

WilliamsVideo& video = williams_video;
WilliamsVideoSetup& setup = williams_video_setup;

// The bitmap is stored by columns: a step of one byte is one line down, and a step of 256 is two
// pixels to the right. Pixel x = 10, y = 20 lies in byte 5 * 256 + 20 = 1300, in the high nibble.
constexpr int column_bytes = 256;

void start_video_state() {
    // blaster_background is left out, as draw_blaster builds it up again from the first visible
    // line.
    start_state("williams_video", video, video.videoram, video.blitter, video.clip_enabled,
                video.remap_row, video.blaster_control, video.paletteram, video.fg_bank,
                video.bg_bank, video.xscroll_low, video.xscroll_high, video.blit_inhibit,
                video.bank);
}

// --- The bitmap ----------------------------------------------------------------------------------

// One line of the bitmap's pens from `left` to `right`, two pixels a byte.
void unpack_line(int y, int left, int right, u8* pens, bool erase) {
    for (int x = left; x <= right; ++x) {
        u8& byte = wrapped(video.videoram, u32(x) / 2 * column_bytes + u32(y));
        *pens++ = x & 1 ? byte & 0x0f : byte >> 4;
        // The byte is cleared only at its odd pixel, when both halves have been read; clearing it
        // at the even one would lose the second.
        if (erase && (x & 1)) byte = 0;
    }
}

void draw_bitmap(Bitmap* bitmap, const Rectangle* clip, int transparent) {
    u8 pens[512];
    // Limits the line to the buffer, so a wider clip is drawn only in its first 512 pixels.
    const int width = std::min(clip->max_x - clip->min_x + 1, int(std::size(pens)));
    for (int y = clip->min_y; y <= clip->max_y; ++y) {
        unpack_line(y, clip->min_x, clip->min_x + width - 1, pens, false);
        bitmap_draw_row8(bitmap, clip->min_x, y, {pens, size_t(width)}, Machine->pens, transparent);
    }
}

// --- Blaster: a colour of its own behind each line, and lines erased once shown ------------------

int first_visible_line() { return Machine->visible_area.min_y; }

void draw_blaster(Bitmap* bitmap, const Rectangle* clip) {
    // The background colour carries over from line to line and from one partial update to the
    // next, so lines have to be drawn from the top down. It starts again only at the top of the
    // screen.
    if (clip->min_y == first_visible_line()) video.blaster_background = 0;
    u8 pens[512];
    u32 line_pens[16];
    const int width = std::min(clip->max_x - clip->min_x + 1, int(std::size(pens)));
    for (int y = clip->min_y; y <= clip->max_y; ++y) {
        const u8 control = blaster_line_control.base ? blaster_line_control[u32(y)] : 0;
        if (!bit(video.blaster_control, 0)) {
            video.blaster_background = 0;
        } else if (bit(control, 0)) {
            // Switches to the line's own pen, the one blaster_palette_0_w sets: 10 lines below the
            // first visible one it is pen 26. Lines without the bit keep the last colour.
            video.blaster_background = std::clamp(y - first_visible_line() + 16, 0, 255);
        }
        const bool erase = bit(video.blaster_control, 1) && bit(control, 1);
        unpack_line(y, clip->min_x, clip->min_x + width - 1, pens, erase);
        // Works on a copy, so replacing pen 0 for this line leaves the machine's pens as they are.
        for (u32 pen = 0; pen < 16; ++pen) line_pens[pen] = Machine->pens[pen];
        line_pens[0] = Machine->pens[video.blaster_background];
        bitmap_draw_row8(bitmap, clip->min_x, y, {pens, size_t(width)}, line_pens);
    }
}

// The line's colour byte, inverted, as BBGGGRRR.
Rgb blaster_color(u8 data) {
    const u8 v = u8(~data);
    // Repeats the three bits to fill eight, so 0 gives 0, 7 gives 255 and 5 gives 0xb6.
    const auto gun3 = [](u32 g) { return u8(g << 5 | g << 2 | g >> 1); };
    return {gun3(bits(v, 0, 3)), gun3(bits(v, 3, 3)), u8(bits(v, 6, 2) * 85)};
}

// --- The second generation's palette -------------------------------------------------------------

constexpr u8 intensity[16] = {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};

// The low byte holds green over red, the high byte intensity over blue. Bytes 0x4f and 0xf8 give a
// factor of 17 and the colour 255, 68, 136. The largest product, 17 * 15, is exactly 255.
Rgb williams2_color(u32 entry) {
    const u8 lo = wrapped(video.paletteram, 2 * entry);
    const u8 hi = wrapped(video.paletteram, 2 * entry + 1);
    const u32 m = intensity[hi >> 4];
    return {u8(m * (lo & 0x0f)), u8(m * (lo >> 4)), u8(m * (hi & 0x0f))};
}

// The palette entry that a pen shows.
u32 williams2_entry(u32 pen) {
    if (pen < 16) return video.fg_bank * 16 + pen;
    // Makes a difference only when the bank is odd. With bank 5, pen 35 shows entry 83, where the
    // line below would give 99; with bank 4 both give 83.
    if (setup.background.two_palette_banks && pen >= 32) return (video.bg_bank | 1) * 16 + pen - 32;
    return video.bg_bank * 16 + (pen - 16);
}

// 16 foreground pens and 128 for the background.
constexpr u32 williams2_pens = 144;

void refresh_pens(u32 first, u32 count) {
    for (u32 pen = first; pen < first + count && pen < williams2_pens; ++pen)
        palette_set_color(pen, williams2_color(williams2_entry(pen)));
}

void refresh_background_pens() { refresh_pens(16, williams2_pens - 16); }

// --- The second generation's tiles ---------------------------------------------------------------

void draw_tiles(Bitmap* bitmap, const Rectangle* clip) {
    const WilliamsBackgroundConfig& config = setup.background;
    const u32 scroll = video.xscroll_high >> 1;
    // A tile column is 24 pixels wide. Bit 0 of the high register moves by 12, bit 7 of the low
    // one by 6, and its bits 0 to 2 by single pixels: high 3 and low 0x82 skip one column and 12 +
    // 6 + 2 = 20 pixels.
    const int x0 = -((video.xscroll_high & 1) * 12 + (video.xscroll_low >> 7) * 6 +
                     (video.xscroll_low & 7) + i8(config.x_offset));
    for (int row = clip->min_y / 16; row <= clip->max_y / 16; ++row) {
        // The colour belongs to the row on the screen, not to the tile.
        const u32 color = wrapped(config.colors, u32(row));
        for (u32 k = 0; k < 13; ++k) {
            // The map is stored by columns of 16 tiles.
            const u8 tile =
                williams2_tilemap.base ? williams2_tilemap[(scroll + k) * 16 + u32(row)] : 0;
            drawgfx(bitmap, Machine->gfx[0], tile & config.tile_mask, color,
                    (tile & config.flip_mask) != 0, false, x0 + int(k) * 24, row * 16, clip,
                    DRAW_OPAQUE);
        }
    }
}

}  // namespace

// 24 x 16, with the three bytes of each group of 8 pixels in the three thirds of the region.
constexpr GraphicsLayout williams2_tile_layout{
    .width = 24,
    .height = 16,
    .total = 256,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = (BitOffsets{0, 4, REGION_FRACTION(1, 3), REGION_FRACTION(1, 3) + 4,
                            REGION_FRACTION(2, 3), REGION_FRACTION(2, 3) + 4})
                    .repeated(4, 8),
    .y_offset = steps(0, 16, 32),
    .element_increment = 512};

void williams_configure_video(const WilliamsBlitterConfig& blitter,
                              const WilliamsBackgroundConfig& background) {
    setup.blitter = blitter;
    setup.background = background;
}

u8* williams_videoram() { return video.videoram; }

bool williams_video_start() {
    start_video_state();
    // Cleared here and set again by blaster_video_start, which therefore calls this function
    // first.
    setup.blaster = false;
    // Clipping wins if both options are set.
    williams_blitter_start(setup.blitter.clip    ? BLITTER_CLIP
                           : setup.blitter.remap ? BLITTER_REMAP
                                                 : BLITTER_STANDARD);
    return true;
}

// The remap table comes from a PROM: each row maps both pixels of a byte through 16 entries.
bool blaster_video_start() {
    if (!williams_video_start()) return false;
    const std::span<const u8> prom = region_bytes(REGION_TYPE_PROMS);
    for (u32 row = 0; row < 256; ++row) {
        for (u32 byte = 0; byte < 256; ++byte) {
            const auto entry = [&](u32 index) {
                // Only 128 rows are distinct, so rows 128 to 255 repeat them. Without a PROM each
                // pixel maps to itself.
                const u32 at = (row & 0x7f) * 16 + index;
                return prom.empty() ? u8(index) : u8(prom[at % prom.size()] & 0x0f);
            };
            setup.remap[row][byte] = u8(entry(byte >> 4) << 4 | entry(byte & 0x0f));
        }
    }
    setup.blaster = true;
    return true;
}

bool williams2_video_start() {
    start_video_state();
    williams_blitter_start(BLITTER_WILLIAMS2);
    return true;
}

void williams_video_update(Bitmap* bitmap, const Rectangle* clip) {
    if (setup.blaster) {
        draw_blaster(bitmap, clip);
    } else {
        draw_bitmap(bitmap, clip, NO_TRANSPARENCY);
    }
}

void williams2_video_update(Bitmap* bitmap, const Rectangle* clip) {
    draw_tiles(bitmap, clip);
    // Pen 0 is transparent, so the opaque tiles drawn before it show through.
    draw_bitmap(bitmap, clip, 0);
}

u8 williams_video_counter_r(u32) { return u8(cpu_current_scanline() & 0xfc); }

void williams_videoram_w(u32 offset, u8 data) { wrapped(video.videoram, offset) = data; }

void williams_set_blitter_clip(bool enabled) { video.clip_enabled = enabled; }

void blaster_remap_select_w(u32, u8 data) { video.remap_row = data; }

void blaster_palette_0_w(u32 offset, u8 data) {
    const int y = int(offset & 0xff);
    if (blaster_line_colors.base) blaster_line_colors[u32(y)] = data;
    const Rectangle& visible = Machine->visible_area;
    // The byte is stored for any line, but only visible lines own a pen.
    if (y < visible.min_y || y > visible.max_y) return;
    palette_set_color(u32(y - visible.min_y + 16) & 0xff, blaster_color(data));
}

void blaster_video_control_w(u32, u8 data) { video.blaster_control = data; }

void williams2_set_bank(u8 bank) { video.bank = bank & 7; }

// True for banks 3 and 7.
bool williams2_palette_paged() { return (video.bank & 3) == 3; }

void williams2_videoram_w(u32 offset, u8 data) {
    if (!williams2_palette_paged()) {
        wrapped(video.videoram, offset) = data;
    } else if (offset >= 0x8000 && offset < 0x8800) {
        williams2_paletteram_w(offset - 0x8000, data);
    }
}

void williams2_paletteram_w(u32 offset, u8 data) {
    offset %= std::size(video.paletteram);
    video.paletteram[offset] = data;
    const u32 entry = offset / 2;
    // Several pens can show the same entry, for example when both banks are equal, so all of them
    // are checked.
    for (u32 pen = 0; pen < williams2_pens; ++pen) {
        if (williams2_entry(pen) == entry) palette_set_color(pen, williams2_color(entry));
    }
}

void williams2_fg_select_w(u32, u8 data) {
    // An unchanged bank needs no work; otherwise the 16 foreground pens are recomputed.
    if (video.fg_bank == (data & 0x3f)) return;
    video.fg_bank = data & 0x3f;
    refresh_pens(0, 16);
}

void williams2_bg_select_w(u32, u8 data) {
    if (video.bg_bank == (data & 0x3f)) return;
    video.bg_bank = data & 0x3f;
    refresh_background_pens();
}

void williams2_xscroll_low_w(u32, u8 data) { video.xscroll_low = data; }
void williams2_xscroll_high_w(u32, u8 data) { video.xscroll_high = data; }
void williams2_blit_inhibit_w(u32, u8 data) { video.blit_inhibit = data; }
u8* williams2_paletteram() { return video.paletteram; }

}  // namespace vesk
