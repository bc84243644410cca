// The TC0150ROD. Each road is built into a line buffer of its own, right to left, and the two
// buffers are merged by the priorities that both roads' line entries choose between them.
#include "drivers/taito/tc0150rod.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "base/bits.h"
#include "core/machine.h"
#include "core/memory_map.h"
#include "core/regions.h"
#include "core/save_state.h"
#include "drivers/common/board.h"
#include "drivers/taito/taito_chips.h"
#include "video/bitmap.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

constexpr u32 ram_words = 0x1000;
constexpr u32 control_word = 0xfff;
constexpr int max_width = 1024;

// A cell of a line buffer: the colour in bits 0-11, a priority in bits 12-14, and bit 15 for a
// cell that nothing was drawn in.
constexpr u16 empty = 0x8000;
constexpr u16 hole = 0xf000;  // pen 0 of a see-through body: wins, and ends transparent

struct {
    u16 ram[ram_words] = {};
} chip;

using Line = std::array<u16, max_width>;

constexpr u32 line_bytes = 0x200;  // 2048 pixels of 2 bits

// The pixels of one road graphics line: two bits from the two bytes of a word, the high bit from
// the first, the pixel of shift s in bit 7 - s of each.
struct ArtLine {
    const u8* bytes;

    // The two bytes of the word that holds `position`.
    const u8* word(u32 position) const { return bytes + ((position & 0x7ff) >> 3 << 1); }
};

using Cells = std::array<u16, 4>;  // the cell of each pixel value

// Eight cells in a register of the host.
using CellLanes = u16 __attribute__((vector_size(16)));

// For each byte, lane n all ones where its bit n is set.
constexpr auto lanes_of_bits = [] {
    std::array<std::array<u16, 8>, 256> lanes{};
    for (u32 byte = 0; byte < 256; ++byte) {
        for (u32 n = 0; n < 8; ++n) lanes[byte][n] = bit(byte, n) ? 0xffff : 0;
    }
    return lanes;
}();

CellLanes lanes_of(u8 byte) {
    CellLanes lanes;
    std::memcpy(&lanes, lanes_of_bits[byte].data(), sizeof lanes);
    return lanes;
}

// Paints `count` pixels of a graphics line from `position` on by `Step`, wrapping round the line,
// pixel i into cell `first - Step * i` of `out`. The eight cells of a whole word lie side by side,
// from the far end where the line runs down the cells, so that cell n of them holds the pixel of
// bit n of the word's bytes: they are chosen all at once, each lane between the four cells by its
// two bits.
template <int Step>
void paint_art(const ArtLine& art, u32 position, int count, const Cells& cells, Line& out,
               int first) {
    const CellLanes zero{};
    const CellLanes value_0 = zero + cells[0], value_1 = zero + cells[1];
    const CellLanes value_2 = zero + cells[2], value_3 = zero + cells[3];
    const auto paint_word = [&](const u8* word, int i) {
        const CellLanes high = lanes_of(word[0]);
        const CellLanes low = lanes_of(word[1]);
        const CellLanes lower = (value_0 & ~low) | (value_1 & low);
        const CellLanes upper = (value_2 & ~low) | (value_3 & low);
        const CellLanes eight = (lower & ~high) | (upper & high);
        std::memcpy(&out[size_t(first - Step * i - (Step > 0 ? 7 : 0))], &eight, sizeof eight);
    };
    for (int i = 0; i < count;) {
        const u32 at = (position + u32(Step * i)) & 0x7ff;
        const u8* const word = art.word(at);
        const int offset = int(at & 7);
        const int in_word = std::min(Step > 0 ? 8 - offset : offset + 1, count - i);
        if (in_word == 8) {
            // From a word's edge on, whole words follow one another round the line.
            for (u32 index = at >> 3; count - i >= 8; i += 8, index = (index + Step) & 0xff) {
                paint_word(art.bytes + 2 * index, i);
            }
            continue;
        }
        for (int k = 0; k < in_word; ++k) {
            const int shift = 7 - (offset + Step * k);
            out[size_t(first - Step * (i + k))] =
                cells[u32(word[0] >> shift & 1) << 1 | u32(word[1] >> shift & 1)];
        }
        i += in_word;
    }
}

// The road ROM and what the board's wiring makes of its pixels.
struct Painter {
    std::span<const u8> rom;  // whole lines only
    const RoadDraw& road;
    int width;

    ArtLine line(u32 number) const {
        return {rom.data() + size_t(number) * line_bytes % rom.size()};
    }

    u16 cell(u32 colour, u32 pixel_value, u32 priority) const {
        const u32 pen = road.type == 0 ? 4 + pixel_value : 1 + ((pixel_value - 1) & 3);
        return u16(((colour * 16 + pen) & 0xfff) | priority << 12);
    }
};

// Where a road lies on one line, and the parts of its edges that fall off the screen.
struct Geometry {
    int centre, left, right, body_start, body_end, left_clip = 0, right_clip = 0;

    Geometry(const u16* words, int width) {
        centre = 0x5ff - int((0xa7 - (words[2] & 0x7ffu)) & 0x7ff);
        left = centre - int(words[1] & 0x3ff);
        right = centre + 1 + int(words[0] & 0x3ff);
        body_start = std::max(left + 1, 0);
        body_end = std::min(right, width);
        if (left >= width) {
            left_clip = left - width + 1;
            left = width - 1;
        }
        if (right < 0) {
            right_clip = -right;
            right = 0;
        }
    }
};

struct EdgePriorities {
    u32 body, left, right;
    bool second;  // road B's edges stop at the end of their art
};

// One road into its buffer. Road coordinate x lands in cell width - 1 - x.
void paint_road(const Painter& p, const u16* w, const EdgePriorities& pri, Line& out) {
    const int width = p.width;
    const Geometry g(w, width);
    const u32 line = w[3] & 0x3ff;
    const ArtLine art = p.line(line);
    const u32 bank = u32(p.road.palette_offset) + 4 * (w[3] >> 12);
    // The left edge, the body and the right edge lie apart, so that an edge's pixel of value 0,
    // which leaves its cell as it was, leaves it empty: it is written as `empty`.
    const int last = width - 1;  // the cell of road coordinate 0

    const u32 body_colour = bank + bits(w[2], 11, 2);
    const auto body_at = [&](int x) { return u32(x + 0xa7 - int(w[2] & 0x7ff)) & 0x7ff; };
    if (line != 0 && g.body_start < g.body_end && (!pri.second || body_at(g.body_start) >= 0x400)) {
        Cells cells;
        for (u32 v = 0; v < 4; ++v) {
            cells[v] = v == 0 && p.road.transparent ? hole : p.cell(body_colour, v, pri.body);
        }
        paint_art<1>(art, body_at(g.body_start), g.body_end - g.body_start, cells, out,
                     last - g.body_start);
    }

    // An edge's cells for each pixel value, `empty` where the cell is left as it is.
    const auto edge_cells = [&](u32 colour, u32 priority, bool solid) {
        Cells cells;
        cells[0] = solid ? p.cell(colour, 0, 0) : empty;
        for (u32 v = 1; v < 4; ++v) cells[v] = p.cell(colour, v, priority);
        return cells;
    };

    const u32 left_colour = bank + (bit(w[1], 12) ? 2 : 0);
    if (g.centre > width + 0x1fe) {
        if (bit(w[1], 15)) std::fill_n(out.begin(), width, p.cell(left_colour, 0, 0));
    } else if (g.left >= 0 && g.left < width) {
        // Road B's edge stops where its art does.
        const int position = 0x1ff - g.left_clip;
        const int count = pri.second ? std::clamp(position + 1, 0, g.left + 1) : g.left + 1;
        paint_art<-1>(art, u32(position), count, edge_cells(left_colour, pri.left, bit(w[1], 15)),
                      out, last - g.left);
    }

    const u32 right_colour = bank + (bit(w[0], 12) ? 2 : 0);
    if (g.right >= 0 && g.right < width) {
        const int position = 0x200 + g.right_clip;
        const int count =
            pri.second ? std::clamp(0x400 - position, 0, width - g.right) : width - g.right;
        paint_art<1>(art, u32(position), count, edge_cells(right_colour, pri.right, bit(w[0], 15)),
                     out, last - g.right);
    }
}

// Road A wins ties; a hole in road A's body wins against everything. An empty cell's priority
// bits are clear, so that it is never higher; priorities compare alike as signed numbers, which
// the host compares eight at a time.
u16 merged(u16 a, u16 b) {
    const u32 b_higher = u32(i16(b & 0x7000) > i16(a & 0x7000));
    const u16 take_b = u16(0u - (u32(a == empty) | b_higher));
    return u16(((a & ~take_b) | (b & take_b)) & 0x8fff);
}

// Empties the first `count` cells, four at a time.
void clear_cells(Line& line, int count) {
    constexpr u64 four_empty = 0x8000'8000'8000'8000;
    int i = 0;
    for (; i + 4 <= count; i += 4) std::memcpy(&line[size_t(i)], &four_empty, sizeof four_empty);
    for (; i < count; ++i) line[size_t(i)] = empty;
}

// Whether line y can go straight into the rows of the screen and the priority map: on an upright
// screen, or on one mirrored in x, whose own mirroring the road's undoes.
bool direct_line(const Bitmap* bitmap, const Rectangle& clip, int y, int width) {
    const u32 orientation = Machine->orientation;
    const bool marks_dirty = Machine->mdesc->video_flags & VIDEO_MARKS_DIRTY;
    return (orientation == 0 || (orientation == ORIENT_FLIP_X && !marks_dirty)) &&
           bitmap->depth == 16 && y >= 0 && y < bitmap->height && y < priority_map->height &&
           clip.min_x >= 0 && clip.min_x + width <= std::min(bitmap->width, priority_map->width);
}

// Cells with bit 15 set, and pixels of the layers in front, are left as they were. Most boards
// have no layer in front of the road, `Behind` false.
template <bool Behind, typename Cell>
void write_cells(u16* target, u8* priorities, int width, u8 priority, u8 behind, Cell cell) {
    for (int i = 0; i < width; ++i) {
        const u16 value = cell(i);
        const u32 in_front = Behind ? u32((priorities[i] & behind) != 0) : 0;
        const u16 kept = u16(0u - (u32(value >> 15) | in_front));
        target[i] = u16((target[i] & kept) | (value & ~kept));
        priorities[i] = u8((priorities[i] & kept) | (priority & ~kept));
    }
}

// The merged cell of each place from left to right of the screen, `cell(i)` being that of cell
// i of the line buffers, mirrored where the screen is.
template <typename Cell>
void write_line(Bitmap* bitmap, const Rectangle& clip, int y, int width, const RoadDraw& road,
                bool mirrored, Cell cell) {
    const u8 priority = road.low_priority;
    if (direct_line(bitmap, clip, y, width)) {
        const auto first = [&](const Bitmap& target) {
            return mirrored ? target.width - clip.min_x - width : clip.min_x;
        };
        u16* const target = bitmap->row<u16>(y) + first(*bitmap);
        u8* const priorities = priority_map->row<u8>(y) + first(*priority_map);
        if (road.behind) {
            return write_cells<true>(target, priorities, width, priority, road.behind, cell);
        }
        return write_cells<false>(target, priorities, width, priority, road.behind, cell);
    }
    for (int i = 0; i < width; ++i) {
        const u16 value = cell(mirrored ? width - 1 - i : i);
        if (value & 0x8000) continue;
        if (priority_map->get_pixel(clip.min_x + i, y) & road.behind) continue;
        bitmap->put_pixel(clip.min_x + i, y, taito_layer_pen(*bitmap, value));
        priority_map->put_pixel(clip.min_x + i, y, priority);
    }
}

bool in_use(const u16* words) { return words[0] != 0 || words[1] != 0; }

}  // namespace

bool tc0150rod_start() {
    start_state("TC0150ROD", chip, chip.ram);
    return true;
}

u16 tc0150rod_ram_r(u32 offset, u16) { return chip.ram[offset % ram_words]; }

void tc0150rod_ram_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(chip.ram[offset % ram_words], data, mem_mask);
}

void tc0150rod_draw(Bitmap* bitmap, const Rectangle* clip, const RoadDraw& road) {
    std::span<const u8> rom = region_bytes(REGION_TYPE_GFX3);
    rom = rom.first(rom.size() - rom.size() % line_bytes);
    if (rom.empty() || !clip || clip->empty()) return;
    const int width = std::min(clip->max_x - clip->min_x + 1, max_width);
    const Painter painter{rom, road, width};
    const u16 control = chip.ram[control_word];
    const u32 base_a = 4 * u32(road.y_offset) + (bit(control, 8) ? 0x400 : 0);
    const u32 base_b =
        4 * u32(road.y_offset) + (road.type != 2 ? 0x800 : 0) + (bit(control, 10) ? 0x400 : 0);
    const bool b_shown = bit(control, 11) || road.type == 2;
    const bool mirrored = Machine->orientation & ORIENT_FLIP_X;

    for (int y = clip->min_y; y <= clip->max_y; ++y) {
        u16 a[4], b[4];
        for (u32 i = 0; i < 4; ++i) {
            a[i] = chip.ram[(base_a + 4 * u32(y) + i) % ram_words];
            b[i] = chip.ram[(base_b + 4 * u32(y) + i) % ram_words];
        }
        const bool a_used = in_use(a), b_used = in_use(b) && b_shown;
        if (!a_used && !b_used) continue;
        Line line_a, line_b;
        if (a_used) {
            clear_cells(line_a, width);
            const u32 body = (bit(a[2], 13) ? 4 : 2) + (bit(b[2], 13) ? 1 : 0);
            paint_road(painter, a, {body, 1, 1, false}, line_a);
        }
        if (b_used) {
            clear_cells(line_b, width);
            const u32 left = (bit(a[1], 13) ? 2 : 3) - (bit(b[1], 13) ? 2 : 0);
            u32 right = (bit(a[0], 13) ? 2 : 3) - (bit(b[0], 13) ? 2 : 0);
            if (right == 0) right = 1;
            paint_road(painter, b, {4, left, right, true}, line_b);
        }
        // A road alone wins wherever it has a cell.
        const auto write = [&](auto cell) {
            write_line(bitmap, *clip, y, width, road, mirrored, cell);
        };
        if (!b_used) {
            write([&](int i) { return u16(line_a[size_t(i)] & 0x8fff); });
        } else if (!a_used) {
            write([&](int i) { return u16(line_b[size_t(i)] & 0x8fff); });
        } else {
            write([&](int i) { return merged(line_a[size_t(i)], line_b[size_t(i)]); });
        }
    }
}

bool tc0150rod_present() {
    return taito_map_writes_through(0, {tc0150rod_ram_w}) ||
           taito_map_writes_through(1, {tc0150rod_ram_w}) ||
           taito_map_writes_through(2, {tc0150rod_ram_w});
}

}  // namespace vesk
