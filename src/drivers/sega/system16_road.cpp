// The Hang-On and Out Run road generators. The road ROM holds 256 lines of 512 two-bit pixels in
// two planes; the expansion turns each into bytes that index the line's own four colours, and
// flips the first colour at every stripe so that the road's edge marks alternate. Out Run's
// generator draws two such roads at once and shows the larger byte of the two.
#include "drivers/sega/system16_road.h"

#include <vector>

namespace vesk::system16 {

RoadLayout sys16_road;
MappedRam<u16> sys16_roadram;
MappedRam<u16> aburner_roadram;

namespace {

u32 sys16_road_line_shift = 10;

// After Burner's ground texture: two banks of 256 lines of 512 pixels, made once in a run.
std::vector<u8> aburner_road_gfx;

std::span<u8> road_bytes() { return region_bytes(REGION_TYPE_GFX3); }

u32 pen_of(u32 color) {
    const std::span<const u32> pens = Machine->pens;
    return pens[color % pens.size()];
}

// The control word of one screen line: the first word is that of the clip's first line.
u16 line_word(const Rectangle& area, int y) { return sys16_roadram[u32(y - area.min_y)]; }

void fill_line(Bitmap* bitmap, const Rectangle& area, int y, u32 pen) {
    bitmap->put_box(area.min_x, y, area.width(), 1, pen);
}

// A line of the clip, made as indices into the line's few pens and then drawn at once.
std::span<u8> line_buffer(const Rectangle& area) {
    static std::vector<u8> line;
    line.resize(size_t(std::max(area.width(), 0)));
    return line;
}

void draw_line(Bitmap* bitmap, const Rectangle& area, int y, std::span<const u8> line,
               std::span<const u32> pens) {
    bitmap_draw_row8(bitmap, area.min_x, y, line, pens);
}

Rectangle area_of(const Rectangle* clip) { return clip ? *clip : Machine->visible_area; }

}  // namespace

void sys16_prepare_road(u32 src_width, u32 dst_width, u32 mirror, u32 base, u32 step,
                        u32 rom_bytes) {
    const std::span<u8> region = road_bytes();
    if (region.empty()) return;
    const std::vector<u8> rom(region.begin(),
                              region.begin() + std::min<size_t>(rom_bytes, region.size()));
    const size_t out_size = std::min<size_t>(size_t{dst_width} * 256, region.size());
    std::fill_n(region.begin(), out_size, u8{0});
    const u32 plane_bytes = rom_bytes / 2;
    const u32 margin = dst_width != src_width && mirror == 0 ? (dst_width - src_width) / 2 : 0;
    const auto rom_at = [&](u32 index) -> u8 { return index < rom.size() ? rom[index] : 0xff; };
    const auto put = [&](u32 index, u8 value) {
        if (index < out_size) region[index] = value;
    };

    for (u32 line = 0; line < 256; ++line) {
        std::array<u32, 4> c{base, base + 1, base + 2, base + 3};
        u32 last = ~0u;
        const u32 out = line * dst_width;
        for (u32 x = 0; x < src_width; ++x) {
            const u32 byte = line * (src_width / 8) + x / 8;
            const u32 mask = 0x80 >> (x & 7);
            const u32 pixel =
                ((rom_at(byte) & mask) ? 0 : 1) + ((rom_at(plane_bytes + byte) & mask) ? 0 : 2);
            if (pixel == 0 && last != 0 && line > 1) c[0] = c[0] > 0 ? c[0] - step : c[0] + step;
            last = pixel;
            put(out + margin + x, u8(c[pixel]));
        }
        if (dst_width != src_width && mirror > 0) {
            // The line again the other way round, then a few blank bytes.
            for (u32 k = 0; k + mirror < src_width; ++k) {
                const u32 from = out + src_width - mirror - 1 - k;
                put(out + src_width + k, from < out_size ? region[from] : 0);
            }
        }
    }
    u32 shift = 2;
    if (dst_width <= 2) {
        shift = 1;
    } else {
        while ((1u << shift) < dst_width) ++shift;
    }
    sys16_road_line_shift = shift;
}

void sys16_road_draw_hangon(Bitmap* bitmap, const Rectangle* clip, int pass) {
    const std::span<u8> rom = road_bytes();
    if (rom.empty() || !sys16_roadram.base) return;
    const Rectangle area = area_of(clip);
    const RoadLayout& r = sys16_road;
    for (int y = area.min_y; y <= area.max_y; ++y) {
        const u16 w = line_word(area, y);
        if ((w & 0x400) != u32(pass) * 0x400) continue;
        const u32 v = w & 0xff;
        const u32 solid = pen_of(r.solid_base + (sys16_roadram[r.colortable + v] & 0xff));
        if ((w & 0x500) == 0x100 || (w & 0x300) == 0x200) {
            fill_line(bitmap, area, y, solid);
            continue;
        }
        const u32 set = bit(sys16_roadram[r.settable + v], 3);
        std::array<u32, 5> pens{solid};
        for (u32 i = 0; i < 4; ++i) pens[i + 1] = pen_of(r.color_base + r.colors[set * 4 + i]);
        const u32 x = sys16_roadram[r.xtable + v];
        const u32 start = (x & 0xf000) == 0 ? x + 0x200 : 0x9f8 - ((x & 0x7ff) ^ 7);
        // The generator's place along the line is a ten-bit count, as the start is: on the
        // boards whose lines are 1024 bytes, a line started near its end runs on round its own
        // bytes, not into the next line's.
        const u32 line_start = v << sys16_road_line_shift;
        u32 place = 26 + start;
        const std::span<u8> line = line_buffer(area);
        for (u8& pen : line) pen = u8(wrapped(rom, line_start + (place++ & 0x3ff)) % pens.size());
        draw_line(bitmap, area, y, line, pens);
    }
}

void sys16_road_draw_outrun(Bitmap* bitmap, const Rectangle* clip, int pass) {
    const std::span<u8> rom = road_bytes();
    if (rom.empty() || !sys16_roadram.base) return;
    const Rectangle area = area_of(clip);
    const RoadLayout& r = sys16_road;
    const u16 control = sys16_roadram[r.control];
    for (int y = area.min_y; y <= area.max_y; ++y) {
        const u16 w = line_word(area, y);
        if ((w & 0x800) != u32(pass) * 0x800) continue;
        if (w & 0x800) {
            fill_line(bitmap, area, y, pen_of(r.solid_base + (w & 0x3f)));
            continue;
        }
        const u32 v = w & 0x1ff;
        const u16 a = sys16_roadram[r.settable + v];
        const u32 set = bit(a, 3);
        std::array<u32, 4> pens{pen_of(r.color_base + 32 + bits(a, 8, 5))};
        for (u32 i = 0; i < 3; ++i) pens[i + 1] = pen_of(r.color_base + r.colors[set * 4 + i]);
        const u32 line = v < 2 ? 0 : ((v >> 1) - 1) << sys16_road_line_shift;
        // Each road's place along the line is an eleven-bit count, as its x is: a road started
        // near the line's end runs on round the line's own bytes, not into the next line's.
        const u32 r0 = 0x308 + ((sys16_roadram[r.xtable + v] + 0x200u) & 0x7ff);
        const u32 r1 = 0x308 + ((sys16_roadram[r.xtable + v + 512] + 0x200u) & 0x7ff);
        const auto byte_at = [&](u32 place) { return wrapped(rom, line + (place & 0x7ff)); };
        // Which road is seen, and which of the two wins where both have a pixel.
        u32 front = control == 1 || control == 3 || control > 3 ? r1 : r0;
        u32 back = control == 2 || control == 3 ? r1 : r0;
        const std::span<u8> shown = line_buffer(area);
        for (u8& pen : shown) {
            ++front;
            pen = u8(std::max(byte_at(front), byte_at(back)) % pens.size());
            ++back;
        }
        draw_line(bitmap, area, y, shown, pens);
    }
}

void video_update_hangon(Bitmap* bitmap, const Rectangle* clip) {
    if (!picture.refresh_enable) return;
    prepare_frame(false);
    bitmap_fill(priority_map, 0, clip);
    sys16_road_draw_hangon(bitmap, clip, 0);
    draw_plane(bitmap, clip, Plane::background, 0, 0);
    draw_plane(bitmap, clip, Plane::foreground, 0, 0);
    sys16_road_draw_hangon(bitmap, clip, 1);
    draw_plane(bitmap, clip, Plane::text, 0, 15);
    sys16_draw_sprites(bitmap, clip, false);
}

void video_update_outrun(Bitmap* bitmap, const Rectangle* clip) {
    if (!picture.refresh_enable) return;
    prepare_frame(false);
    sys16_road_draw_outrun(bitmap, clip, 1);
    draw_plane(bitmap, clip, Plane::background, 0, 0);
    draw_plane(bitmap, clip, Plane::foreground, 0, 0);
    sys16_road_draw_outrun(bitmap, clip, 0);
    sys16_draw_sprites(bitmap, clip, true);
    draw_plane(bitmap, clip, Plane::text, 0, 0);
}

// --- After Burner
// ---------------------------------------------------------------------------------

namespace {

// Each line's edge runs of one pixel value become value 4, the sky beyond the ground's edge.
std::vector<u8> aburner_prepare_road(std::span<const u8> rom) {
    std::vector<u8> texture(2 * 256 * 512);
    const auto rom_at = [&](u32 index) -> u8 { return index < rom.size() ? rom[index] : 0; };
    for (u32 bank = 0; bank < 2; ++bank) {
        for (u32 line = 0; line < 256; ++line) {
            u8* const out = &texture[(bank * 256 + line) * 512];
            const u32 base = bank * 0x8000 + line * 64;
            for (u32 x = 0; x < 512; ++x) {
                const u32 mask = 0x80 >> (x & 7);
                out[x] = u8(((rom_at(base + x / 8) & mask) ? 1 : 0) +
                            ((rom_at(base + 0x4000 + x / 8) & mask) ? 2 : 0));
            }
            const u8 first = out[0];
            for (u32 x = 0; x < 512 && out[x] == first; ++x) out[x] = 4;
            const u8 last = out[511];
            for (u32 x = 512; x-- > 0 && out[x] == last;) out[x] = 4;
        }
    }
    return texture;
}

}  // namespace

void aburner_draw_road(Bitmap* bitmap, const Rectangle* clip) {
    if (!aburner_roadram.base || aburner_road_gfx.empty()) return;
    const Rectangle area = area_of(clip);
    const u16 control = aburner_roadram[0x1000];
    for (int y = area.min_y; y <= area.max_y; ++y) {
        const u32 line = u32(y) & 0xff;
        if (bit(control, 2)) {
            // The horizon: a band of 512 columns from the line's position.
            const int h = aburner_roadram[0x200 + line];
            const std::array<u32, 2> pens{pen_of(0x1700), pen_of(0x1720)};
            const std::span<u8> band = line_buffer(area);
            for (int x = area.min_x; x <= area.max_x; ++x) {
                const int along = h - 0x552 + x;
                band[size_t(x - area.min_x)] = along >= 0 && along <= 511 ? 0 : 1;
            }
            draw_line(bitmap, area, y, band, pens);
            continue;
        }
        const u16 u = aburner_roadram[0x100 + line];
        const u16 t = aburner_roadram[0x600 + line];
        const u32 sky = bit(t, 8) ? 0x1730 : 0x1731;
        if (bit(u, 11)) {
            fill_line(bitmap, area, y, pen_of(0x1780 + (u & 15)));
        } else if ((control & 0xc0) == 0) {
            fill_line(bitmap, area, y, pen_of(sky));
        } else {
            const u32 ground = 0x1708 + (t & 1);
            const std::array<u32, 5> pens{pen_of(ground), pen_of(ground + 2), pen_of(ground + 4),
                                          pen_of(ground + 6), pen_of(sky)};
            const u32 row = (control & 1) * 0x20000 + (u & 0xffu) * 512;
            const std::span<u8> ground_line = line_buffer(area);
            for (int x = area.min_x; x <= area.max_x; ++x) {
                const u8 pixel = aburner_road_gfx[row + (u32(x + 0x60) & 0x1ff)];
                ground_line[size_t(x - area.min_x)] = u8(pixel % pens.size());
            }
            draw_line(bitmap, area, y, ground_line, pens);
        }
    }
}

bool video_start_aburner() {
    aburner_road_gfx = aburner_prepare_road(road_bytes());
    return video_start_with_second_planes(true);
}

void aburner_update_layers() {
    Layers& l = video.layers;
    const auto text = [](u32 word) { return sys16_textram[word]; };
    constexpr std::array<int, 4> order{0, 1, 2, 3};
    set_pages(l.fg_page, text(0x740), order);
    set_pages(l.bg_page, text(0x741), order);
    set_pages(l.fg2_page, text(0x742), order);
    set_pages(l.bg2_page, text(0x743), order);
    l.fg_scrolly = text(0x748);
    l.bg_scrolly = text(0x749);
    l.fg2_scrolly = text(0x74a);
    l.bg2_scrolly = text(0x74b);
    l.fg_scrollx = text(0x74c);
    l.bg_scrollx = text(0x74d);
    l.fg2_scrollx = text(0x74e);
    l.bg2_scrollx = text(0x74f);
    setup.fg_rowscroll = 0x7c0;
    setup.bg_rowscroll = 0x7e0;
}

// The ground first, then every plane but the second background, all before the sprites.
void video_update_aburner(Bitmap* bitmap, const Rectangle* clip) {
    prepare_frame(true);
    bitmap_fill(priority_map, 0, clip);
    aburner_draw_road(bitmap, clip);
    for (const Plane plane : {Plane::background, Plane::foreground2, Plane::foreground}) {
        draw_plane(bitmap, clip, plane, 0, 7);
        draw_plane(bitmap, clip, plane, 1, 7);
    }
    draw_plane(bitmap, clip, Plane::text, 0, 7);
    sys16_draw_sprites(bitmap, clip, true);
}

void sys16_interleave_sprites(u32 length) {
    const std::span<u8> sprites = region_bytes(REGION_TYPE_GFX2);
    const u32 size = u32(std::min<size_t>(length, sprites.size())) & ~3u;
    const std::vector<u8> copy(sprites.begin(), sprites.begin() + size);
    const u32 quarter = size / 4;
    for (u32 i = 0; i < quarter; ++i) {
        for (u32 q = 0; q < 4; ++q) sprites[4 * i + q] = copy[(3 - q) * quarter + i];
    }
}

}  // namespace vesk::system16
