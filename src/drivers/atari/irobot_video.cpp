// I, Robot's video generator and display: two 256 x 256 frame buffers of 6-bit colours, one drawn
// by the generator from a list of points, lines and filled polygons while the other is shown, and
// a 32 x 32 overlay of characters on top whose pen 0 lets the picture through.
//
// In the command words a coordinate v stands for (v >> 7) - 128, with 0x4000 at 0; slopes are
// signed in the same fixed point, and a colour sits in a word's low six bits.
#include <algorithm>
#include <cstdlib>

#include "drivers/atari/irobot.h"
#include "drivers/driver.h"

namespace vesk {

MappedRam<u8> irobot_alpha_ram;

namespace {

constexpr int size = 256;
constexpr u32 last_command_word = 0x7ff;

struct {
    std::array<std::array<u8, size * size>, 2> frames{};
    Timer* busy_timer = nullptr;
} video;

std::array<u8, size * size>& drawing_buffer() { return video.frames[irobot.buffer_select ? 1 : 0]; }

u16 command_word(u32 index) { return irobot_word(irobot_cpu_commands(), index); }

int coordinate(u32 word) { return int(word >> 7) - 128; }

void plot(int x, int y, u8 color) {
    if (x >= 0 && x < size && y >= 0 && y < size) drawing_buffer()[size_t(y * size + x)] = color;
}

void draw_points(u32 p) {
    for (; p < last_command_word && command_word(p) != 0xffff; p += 2) {
        const u16 y = command_word(p + 1);
        plot(coordinate(command_word(p)), coordinate(y), u8(y & 0x3f));
    }
}

void draw_line(int sx, int sy, int ex, int ey, u8 color) {
    const int dx = std::abs(ex - sx);
    const int dy = std::abs(ey - sy);
    const int x_step = sx <= ex ? 1 : -1;
    const int y_step = sy <= ey ? 1 : -1;
    int x = sx, y = sy;
    if (dx < dy) {
        for (int err = dy / 2;; y += y_step) {
            plot(x, y, color);
            if (y == ey) break;
            err -= dx;
            if (err < 0) {
                x += x_step;
                err += dy;
            }
        }
    } else {
        for (int err = dx / 2;; x += x_step) {
            plot(x, y, color);
            if (x == ex) break;
            err -= dy;
            if (err < 0) {
                y += y_step;
                err += dx;
            }
        }
    }
}

// Four words a line: its end y, its start y and colour, its slope, its start x. A line whose
// words would run past the end of the command RAM is not drawn.
void draw_lines(u32 p) {
    for (; p + 3 <= last_command_word && command_word(p) != 0xffff; p += 4) {
        const u16 start = command_word(p + 1);
        const i32 slope = i16(command_word(p + 2));
        const u16 start_x = command_word(p + 3);
        const int ey = coordinate(command_word(p));
        const int sy = coordinate(start);
        const int ex = ((slope * (ey - sy + 1) + i32(start_x)) >> 7) - 128;
        draw_line(coordinate(start_x), sy, ex, ey, u8(start & 0x3f));
    }
}

// An edge list of (slope, end y) pairs; it ends at (0xffff, 0xffff), and also at the end of the
// command RAM.
struct Edge {
    u32 next = 0;
    i32 x = 0;
    i32 slope = 0;
    int end_y = 0;

    bool take_pair(bool ends_on_marker) {
        if (next + 1 > last_command_word) return false;
        const u16 slope_word = command_word(next);
        const u16 end_word = command_word(next + 1);
        if (ends_on_marker && slope_word == 0xffff && end_word == 0xffff) return false;
        slope = i16(slope_word);
        end_y = coordinate(end_word);
        next += 2;
        return true;
    }
};

void draw_polygon(u32 p) {
    if (p + 5 > last_command_word) return;
    Edge left{p + 4, command_word(p + 1)};
    Edge right{command_word(p) & 0x7ffu, command_word(p + 2)};
    const u16 start = command_word(p + 3);
    const u8 color = u8(start & 0x3f);
    int y = coordinate(start);
    if (!left.take_pair(true) || !right.take_pair(false)) return;

    // Every row moves y on, and every edge pair holds for at most the coordinates' range of rows.
    for (StepBudget rows{0x800 * 512}; rows.take();) {
        if (y >= 0 && y < size) {
            const int a = (left.x >> 7) - 128;
            const int b = (right.x >> 7) - 128;
            // A row fills from the pixel after its left end, so a left end off the screen's
            // left edge still fills column 0.
            const int lo = std::max(std::min(a, b), -1);
            const int hi = std::min(std::max(a, b), size - 1);
            if (lo < hi) {
                u8* const row = &drawing_buffer()[size_t(y * size)];
                std::fill(row + lo + 1, row + hi + 1, color);
            }
        }
        ++y;
        if (left.end_y < y) {
            if (!left.take_pair(true)) return;
        } else {
            left.x += left.slope;
        }
        if (right.end_y < y) {
            if (!right.take_pair(false)) return;
        } else {
            right.x += right.slope;
        }
    }
}

void irvg_done_callback(int) {
    irobot_log_pc("vg done. ");
    irobot.vg_busy = 0;
}

}  // namespace

void irobot_palette_init(std::span<u8> palette, std::span<u16> colortable,
                         std::span<const u8> color_prom) {
    for (u32 i = 0; i < 64; ++i) {
        palette[i * 3] = bit(i, 0) ? 0xff : 0;
        palette[i * 3 + 1] = bit(i, 1) ? 0xff : 0;
        palette[i * 3 + 2] = bit(i, 2) ? 0xff : 0;
    }
    for (u32 i = 0; i < 32 && i < color_prom.size(); ++i) {
        const u8 byte = color_prom[i];
        const int f = (byte & 3) * 28;
        palette[(64 + i) * 3] = u8((byte >> 6) * f);
        palette[(64 + i) * 3 + 1] = u8(((byte >> 4) & 3) * f);
        palette[(64 + i) * 3 + 2] = u8(((byte >> 2) & 3) * f);
    }
    for (u32 i = 0; i < 64; ++i) colortable[i] = u16(i);
    // A character's colour code gives the PROM's address bits 0-1 and 3-4, its pixel bit 2.
    for (u32 i = 0; i < 32; ++i) {
        colortable[64 + i] = u16(64 | (i & 0x18) | (i & 1) << 2 | ((i >> 1) & 3));
    }
}

// The nine colour bits are active low; the intensity's lowest bit is address bit 0.
void irobot_paletteram_w(u32 offset, u8 data) {
    const u32 v = ~(u32(data) << 1 | (offset & 1)) & 0x1ff;
    const int intensity = int(v & 7) * 12;
    palette_set_color((offset >> 1) & 63, u8(((v >> 7) & 3) * intensity),
                      u8(((v >> 5) & 3) * intensity), u8(((v >> 3) & 3) * intensity));
}

bool irobot_video_start() {
    start_state("irobot_video", video, video.frames[0], video.frames[1]);
    video.busy_timer = board_timer("irobot_video", "busy", irvg_done_callback);
    return true;
}

void irvg_clear_buffer() { drawing_buffer().fill(0); }

void irvg_run(bool clear) {
    error_log_printf("Starting Polygon Generator, Clear=%d\n", clear ? 1 : 0);
    for (u32 i = 0; i < last_command_word; ++i) {
        const u16 word = command_word(i);
        if (word == 0xffff) break;
        const u32 p = word & 0x7ff;
        switch (word >> 12) {
        case 4: draw_polygon(p); break;
        case 8: draw_points(p); break;
        case 12: draw_lines(p); break;
        default: break;
        }
    }
    irobot_log_pc(irobot.vg_busy ? "vg start [busy!] " : "vg start ");
    timer_arm(video.busy_timer, 0.01);
    irobot.vg_busy = 1;
}

void irobot_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const std::array<u8, size* size>& shown = video.frames[irobot.buffer_select ? 0 : 1];
    const Rectangle& visible = Machine->visible_area;
    for (int y = visible.min_y; y <= visible.max_y && y < size; ++y) {
        bitmap_draw_row8(bitmap, 0, y, std::span(shown).subspan(size_t(y * size), size),
                         Machine->pens);
    }
    if (!irobot_alpha_ram.base) return;
    // The byte's top bits and the map bit choose among eight of the characters' colour codes.
    const u32 map = irobot.alpha_map ? 4 : 0;
    for (u32 row = 0; row < 32; ++row) {
        for (u32 col = 0; col < 32; ++col) {
            const u8 code = irobot_alpha_ram[row * 32 + col];
            if (code == 0) continue;
            drawgfx(bitmap, Machine->gfx[0], code & 0x3f, u32(code >> 6) | map, false, false,
                    int(col * 8), int(row * 8), clip, DRAW_PEN, 0);
        }
    }
}

}  // namespace vesk
