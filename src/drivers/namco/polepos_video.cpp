// The Pole Position picture: a background view that scrolls sideways above the horizon, the road
// drawn line by line from road RAM and three road PROMs below it, 64 zoomed sprites, and text on
// top. The lower half of the screen takes colours 64 higher.
#include "drivers/namco/polepos.h"

namespace vesk {

// The frame is built back to front from one block of video RAM: view, road, sprites, text, so a
// later layer covers an earlier one. Start-up does the fixed work first, joining PROM nibbles into
// a table of road positions and making the bitmap that the view is redrawn into. The road finds
// its RAM line through that table and takes its pixels from the PROMs. Colours come from look-up
// tables written twice, the second copy 64 higher for what starts at row 128 or lower on the
// screen.
PoleposVideo polepos_video;

namespace {

constexpr u32 road_prom_1 = 0x2000;
constexpr u32 road_prom_2 = 0x4000;
constexpr u32 road_prom_3 = 0x6000;

struct {
    u16 vertical_position[256]{};  // twelve bits for each line, from the PROMs
    std::span<const u8> proms;
} tables;

Bitmap* view;  // 64 x 16 tiles

// A PROM value of 15 is the transparent colour.
u16 lookup(u8 entry, u16 add) { return (entry & 0x0f) == 15 ? 0 : u16((entry & 0x0f) + add); }

void polepos_draw_view(Bitmap* bitmap, const Rectangle* clip) {
    for (u32 n = 0; n < 1024; ++n) {
        const u16 word = polepos_video.ram[POLEPOS_VIEW + n];
        // Tiles run down the columns: word 17 goes to column 1, row 1, at (8, 8). Bit 14 of the
        // word is bit 8 of the code.
        const u32 code = (word & 0xff) | ((word >> 6) & 0x100);
        drawgfx(view, Machine->gfx[1], code, (word >> 8) & 0x3f, false, false, 8 * int(n / 16),
                8 * int(n % 16), nullptr, DRAW_OPAQUE);
    }
    Rectangle upper = *clip;
    upper.max_y = std::min(upper.max_y, 127);
    const int scroll = -int(polepos_video.view_hscroll);
    copybitmap_scroll(bitmap, view, {&scroll, 1}, {}, &upper, DRAW_OPAQUE);
}

void polepos_draw_road(Bitmap* bitmap, const Rectangle* clip) {
    const auto& ram = polepos_video.ram;
    const std::span<const u8> proms = tables.proms;
    const std::span<const u32> pens = Machine->colortable_pens;
    for (int y = std::max(128, clip->min_y); y <= std::min(255, clip->max_y); ++y) {
        const u32 line = (tables.vertical_position[y] + polepos_video.road_vscroll) >> 3;
        const u16 control = ram[POLEPOS_ROAD + (line & 0x1ff)];
        const u32 x = ram[POLEPOS_ROAD + 0x380 + (y & 0x7f)] & 0x3ff;
        u32 xs = x & ~7u;
        // A row starts up to 7 pixels into its first group, so 256 visible pixels need 33 groups.
        // With x = 13 the groups begin at 8 and the copy at pixel 5.
        u8 pixels[264];
        for (int group = 0; group < 33; ++group, xs += 8) {
            u8* out = pixels + 8 * group;
            // Positions with bit 9 set lie off the road's PROM data and take pen 0 of the line's
            // block.
            if (bit(xs, 9)) {
                std::fill(out, out + 8, u8(0));
                continue;
            }
            const u32 i = ((xs & 0x1ff) >> 3) + u32(y & 0x7f) * 64;
            const u8 r1 = proms[road_prom_1 + i];
            u8 r2 = proms[road_prom_2 + i];
            // Bits 11 and 12 of i are ORed into address bit 11, so i = 0x800, 0x1000 and 0x1800
            // read the same byte of this PROM.
            u8 r3 = proms[road_prom_3 + ((i & 0xfff) | ((i >> 1) & 0x800))];
            u32 color = r1 & 0x3f;
            for (int p = 0; p < 8; ++p) {
                u32 inc = ((r3 >> 6) & 2) + ((r2 >> 7) & 1);
                // The two bits step the pen by 0 to 3; with bit 7 of r1 clear the steps are 0, 2,
                // 3 and 4.
                if (!bit(r1, 7) && inc != 0) ++inc;
                out[p] = u8(color & 0x3f);
                color += inc;
                r2 = u8(r2 << 1);
                r3 = u8(r3 << 1);
            }
        }
        u32 row_pens[64];
        const u32 block = 4096 + (control & 0xf) * 64;
        for (u32 pen = 0; pen < 64; ++pen) row_pens[pen] = pens[block + pen];
        bitmap_draw_row8(bitmap, 0, y, std::span<const u8>(pixels + (x & 7), 256), row_pens);
    }
}

void polepos_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const auto& ram = polepos_video.ram;
    for (u32 n = 0; n < 64; ++n) {
        const u16 a = ram[POLEPOS_SPRITES + 0x780 + 2 * n];
        const u16 b = ram[POLEPOS_SPRITES + 0x781 + 2 * n];
        const u16 p = ram[POLEPOS_SPRITES + 0x380 + 2 * n];
        const u16 q = ram[POLEPOS_SPRITES + 0x381 + 2 * n];
        const int y = int(~p & 0x1ff) + 4;
        // The sprite's own y picks its colours, so one that starts above row 128 keeps the upper
        // set all the way down.
        const u32 color = (b & 0x3f) + (y >= 128 ? 64 : 0);
        // Taking off 64 lets a sprite slide in from beyond the left edge.
        const int x = int(q & 0x3ff) - 64;
        const int zoom_x = (((b >> 8) & 0x3f) + 1) * 0x800;
        const int zoom_y = (((a >> 8) & 0x3f) + 1) * 0x800;
        drawgfxzoom(bitmap, Machine->gfx[bit(a, 15) ? 3 : 2], a & 0x7f, color, bit(a, 7), false, x,
                    y, clip, DRAW_COLOR, 0, zoom_x, zoom_y);
    }
}

void polepos_draw_alpha(Bitmap* bitmap, const Rectangle* clip) {
    for (u32 n = 0; n < 1024; ++n) {
        const u16 word = polepos_video.ram[POLEPOS_TEXT + n];
        const u32 row = n / 32;
        const u32 code = (word & 0xff) | ((word >> 6) & 0x100);
        drawgfx(bitmap, Machine->gfx[0], code, ((word >> 8) & 0x3f) + (row >= 16 ? 64 : 0), false,
                false, 8 * int(n % 32), 8 * int(row), clip, DRAW_COLOR, 0);
    }
    // The gear: low or high, as the lever stands.
    const u8 controls = u8(input_port_read(0));
    if (!bit(controls, 3)) return;
    const bool high = bit(controls, 1);
    drawgfx(bitmap, Machine->gfx[0], high ? 0x11 : 0x15, 0, false, false, 239, 232, clip, DRAW_PEN,
            0);
    drawgfx(bitmap, Machine->gfx[0], high ? 0x12 : 0x18, 0, false, false, 247, 232, clip, DRAW_PEN,
            0);
}

}  // namespace

void palette_init_polepos(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    for (u32 i = 0; i < 128; ++i) {
        palette_set_color(i, color_from_nibbles(prom[i], prom[0x100 + i], prom[0x200 + i]));
    }
    // PROM value 15 becomes 0 in both copies, so sprites and text can leave it out by that one
    // colour number.
    for (u32 i = 0; i < 256; ++i) {
        colortable[i] = lookup(prom[0x300 + i], 32);
        colortable[256 + i] = lookup(prom[0x300 + i], 96);
        colortable[512 + i] = prom[0x400 + i] & 0x0f;
        colortable[768 + i] = u16((prom[0x400 + i] & 0x0f) + 64);
    }
    for (u32 i = 0; i < 1024; ++i) {
        colortable[1024 + i] = lookup(prom[0xc00 + i], 16);
        colortable[2048 + i] = lookup(prom[0xc00 + i], 80);
        colortable[3072 + i] = prom[0x800 + i] & 0x0f;
        colortable[4096 + i] = u16((prom[0x800 + i] & 0x0f) + 64);
    }
}

bool video_start_polepos() {
    start_state("polepos_video", polepos_video, polepos_video.ram, polepos_video.road_vscroll,
                polepos_video.view_hscroll);
    tables.proms = region_bytes(REGION_TYPE_PROMS);
    for (u32 i = 0; i < 256; ++i) {
        // Nibbles 1, 2 and 3 from the three PROMs join to 0x321.
        tables.vertical_position[i] =
            u16((tables.proms[0x500 + i] & 0x0f) + 16 * (tables.proms[0x600 + i] & 0x0f) +
                256 * (tables.proms[0x700 + i] & 0x0f));
    }
    view = tracked_bitmap_create(512, 128);
    return view != nullptr;
}

void video_update_polepos(Bitmap* bitmap, const Rectangle* clip) {
    polepos_draw_view(bitmap, clip);
    polepos_draw_road(bitmap, clip);
    polepos_draw_sprites(bitmap, clip);
    polepos_draw_alpha(bitmap, clip);
}

}  // namespace vesk
