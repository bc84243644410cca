// The Astrocade's video. Its registers act on the line the beam is on: each line inherits the
// colours, split and sparkle of the line before, so a register written on line 100 holds from
// there on, and after the wrap from line 0 of the next frame until it is written again.
#include "drivers/midway/astrocde_video.h"

#include <cmath>

#include "core/bus.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr int lines = 256;
constexpr int shown_lines = 204;
constexpr int bytes_per_line = 80;
constexpr int width = 4 * bytes_per_line;
constexpr u32 noise_length = 0x1ffff;

// Magic control bits.
constexpr int flop_bit = 6;
constexpr int xor_bit = 5;
constexpr int or_bit = 4;
constexpr int expand_bit = 3;
constexpr int rotate_bit = 2;

struct {
    std::array<u8, lines * 8> colors{};   // eight a line: hue in bits 3-7, intensity in bits 0-2
    std::array<u8, lines> split{};        // in bytes
    std::array<u8, lines * 4> sparkle{};  // four a line
    u8 border = 0;
    u8 first_border_line = 0;
    u8 interrupt_vector = 0;
    u8 interrupt_mode = 0;
    bool interrupts_enabled = false;
    u8 screen_interrupt_line = 0;
    u8 late_interrupt_line = 0;
    u8 scanline = 0;
    u8 color_block = 0;
    u8 intercept = 0;
    u8 magic_control = 0;
    u8 expand_colors = 0;
    bool expand_low_nibble = false;
    u8 shift_carry = 0;
    // The pattern board.
    int source = 0;
    int destination = 0;
    u8 pattern_mode = 0;
    u8 skip = 0;
    u8 x_count = 0;
} video;

std::span<u8, 8> colors_of(size_t line) {
    return std::span(video.colors).subspan(line % lines * 8).first<8>();
}
std::span<u8, 4> sparkle_of(size_t line) {
    return std::span(video.sparkle).subspan(line % lines * 4).first<4>();
}

// Built once in the run, from the shift register that also makes the sparkle.
std::span<u32> noise;
std::span<u8> stars;  // one flag a pixel of the shown lines

bool video_start_common() {
    start_state("astrocade_video", video, video.colors, video.split, video.sparkle, video.border,
                video.first_border_line, video.interrupt_vector, video.interrupt_mode,
                video.interrupts_enabled, video.screen_interrupt_line, video.late_interrupt_line,
                video.scanline, video.color_block, video.intercept, video.magic_control,
                video.expand_colors, video.expand_low_nibble, video.shift_carry, video.source,
                video.destination, video.pattern_mode, video.skip, video.x_count);
    noise = tracked_array<u32>(noise_length);
    stars = tracked_array<u8>(size_t(shown_lines) * width);
    return !noise.empty() && !stars.empty();
}

void astrocade_init_stars() {
    u32 v = 0;
    for (u32& entry : noise) {
        v *= 2;
        if (bit(v, 17) == bit(v, 5)) v |= 1;
        v &= noise_length;
        entry = v;
    }
    u32 index = 0;
    for (int y = 0; y < shown_lines; ++y) {
        for (int x = -16; x < 439; ++x) {
            const u32 entry = noise[index];
            index = (index + 1) % noise_length;
            if (x >= 0 && x < width && (entry & 0x1fe00) == 0xfe00) {
                stars[size_t(y) * width + size_t(x)] = 1;
            }
        }
    }
    for (u32& entry : noise) {
        entry = u32(bit(entry, 12) << 3 | bit(entry, 8) << 2 | bit(entry, 4) << 1 | bit(entry, 0));
    }
}

// --- Drawing ------------------------------------------------------------------------------------

void astrocade_draw_line(Bitmap* bitmap, int y) {
    if (y >= shown_lines) return;
    const u64 frame = u64(cpu_frame_number()) % noise_length;
    const u32 r = u32(frame * 119210 / noise_length);
    const std::span<const u8, 8> colors = colors_of(size_t(y));
    const std::span<const u8, 4> sparkle = sparkle_of(size_t(y));
    std::array<u8, width> row{};
    for (int x = 0; x < bytes_per_line; ++x) {
        const u8 data =
            y < video.first_border_line ? videoram[y * bytes_per_line + x] : video.border;
        for (int n = 0; n < 4; ++n) {
            const int p = 4 * x + n;
            const int c = bits(data, 6 - 2 * n, 2);
            const u8 color = colors[size_t(x < video.split[size_t(y)] ? c + 4 : c)];
            u8 pen = color;
            if (sparkle[size_t(c)]) {
                const u32 sparkled =
                    (color & 0xf8) + (noise[(r + 455u * u32(y) + u32(p)) % noise_length] >> 1);
                pen = u8(c != 0 || stars[size_t(y) * width + size_t(p)] ? sparkled : 0);
            }
            row[size_t(p)] = pen;
        }
    }
    bitmap_draw_row8(bitmap, 0, y, row, Machine->pens);
}

// --- Magic RAM ----------------------------------------------------------------------------------

u8 flopped(u8 v) {
    return u8((v & 0x03) << 6 | (v & 0x0c) << 2 | (v & 0x30) >> 2 | (v & 0xc0) >> 6);
}

void astrocade_magic_store(u32 address, u8 data) {
    const int shift = 2 * (video.magic_control & 3);
    u32 value = data;
    if (bit(video.magic_control, flop_bit)) {
        value = flopped(data);
        const u32 carry = value >> (8 - shift);
        value = (value << shift) | video.shift_carry;
        video.shift_carry = u8(shift ? carry : 0);
    } else {
        const u32 carry = (value << (8 - shift)) & 0xff;
        value = (value >> shift) | video.shift_carry;
        video.shift_carry = u8(shift ? carry : 0);
    }
    const u8 below = videoram[address];
    if (bit(video.magic_control, or_bit) || bit(video.magic_control, xor_bit)) {
        if (value != 0 && below != 0) {
            video.intercept = 0xff;
        } else {
            video.intercept &= 0x0f;
        }
    }
    if (bit(video.magic_control, xor_bit)) {
        value ^= below;
    } else if (bit(video.magic_control, or_bit)) {
        value |= below;
    }
    if (u8(value) != below) videoram[address] = u8(value);
}

}  // namespace

// --- Palette and start --------------------------------------------------------------------------

void palette_init_astrocade(std::span<u8>, std::span<u16>, std::span<const u8>) {
    const auto level = [](float value) {
        return u8(std::floor(std::clamp(value, 0.0f, 255.0f) + 0.5f));
    };
    for (int hue = 0; hue < 32; ++hue) {
        const float angle = float(2 * hue) * 0.0981746875f;
        for (int intensity = 0; intensity < 8; ++intensity) {
            const float y = float(intensity) * 0.14285714285714285f;
            const float r = y + 0.75f * std::sin(angle);
            const float b = hue == 0 ? y : y + 0.75f * std::cos(angle);
            const float g = (y - 0.299f * r - 0.114f * b) * 434.412265758092f;
            palette_set_color(u32(8 * hue + intensity), level(r * 255), level(g), level(b * 255));
        }
    }
}

bool video_start_astrocade() { return video_start_common(); }

bool video_start_astrocade_stars() {
    if (!video_start_common()) return false;
    sparkle_of(0)[0] = 1;
    astrocade_init_stars();
    return true;
}

void video_update_astrocade(Bitmap* bitmap, const Rectangle*) {
    for (int y = 0; y < shown_lines; ++y) astrocade_draw_line(bitmap, y);
}

// The periscopes' sights, while the program says a player is aiming.
void video_update_seawolf2(Bitmap* bitmap, const Rectangle* clip) {
    video_update_astrocade(bitmap, clip);
    const u8 aiming = region_base(REGION_TYPE_CPU1)[0xc1fb];
    if (!aiming) return;
    const int x1 = std::clamp(497 - 10 * (input_port_read(0) & 0x3f), 2, 317);
    bitmap_draw_crosshair(bitmap, x1, 35, &Machine->visible_area);
    if (aiming != 2) return;
    const int x2 = std::clamp(496 - 10 * (input_port_read(1) & 0x3f), 1, 316);
    bitmap_draw_crosshair(bitmap, x2, 33, &Machine->visible_area);
}

// --- The line interrupt -------------------------------------------------------------------------

namespace {

// The state of the line just passed carries on to the next.
void astrocade_copy_line_state() {
    const size_t now = video.scanline;
    const size_t next = (now + 1) % lines;
    std::ranges::copy(colors_of(now), colors_of(next).begin());
    video.split[next] = video.split[now];
    std::ranges::copy(sparkle_of(now), sparkle_of(next).begin());
    video.scanline = u8(next);
}

}  // namespace

void astrocade_interrupt() {
    astrocade_copy_line_state();
    if (video.interrupts_enabled && bit(video.interrupt_mode, 3) &&
        video.scanline == video.screen_interrupt_line) {
        cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, video.interrupt_vector);
    }
}

// Gorf also asks for an interrupt a few lines after it sets the mode.
void gorf_interrupt() {
    astrocade_copy_line_state();
    cpu_set_irq_line(0, 0, LINE_CLEAR);
    if (!video.interrupts_enabled) return;
    if (bit(video.interrupt_mode, 4) && video.scanline == video.late_interrupt_line) {
        cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, video.interrupt_vector & 0xf0);
    } else if (bit(video.interrupt_mode, 3) && video.scanline == video.screen_interrupt_line) {
        cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, video.interrupt_vector);
    }
}

// --- Memory -------------------------------------------------------------------------------------

void astrocade_videoram_w(u32 offset, u8 data) {
    if (videoram[offset] != data) videoram[offset] = data;
}

void astrocade_magicram_w(u32 offset, u8 data) {
    if (!bit(video.magic_control, expand_bit)) {
        astrocade_magic_store(offset, data);
        return;
    }
    const u8 nibble = video.expand_low_nibble ? data & 0x0f : data >> 4;
    u8 pixels = 0;
    for (int n = 3; n >= 0; --n) {
        const u8 pixel = bit(nibble, n) ? (video.expand_colors >> 2) & 3 : video.expand_colors & 3;
        pixels = u8(pixels << 2 | pixel);
    }
    astrocade_magic_store(offset, pixels);
    video.expand_low_nibble = !video.expand_low_nibble;
}

// --- Ports --------------------------------------------------------------------------------------

void astrocade_colour_register_w(u32 offset, u8 data) {
    colors_of(video.scanline)[offset & 7] = data;
}

void astrocade_mode_w(u32, u8) {}

void astrocade_colour_split_w(u32, u8 data) {
    video.split[video.scanline] = u8((data & 0x3f) * 2);
    video.border = u8(((data >> 6) & 3) * 0x55);
}

void astrocade_vertical_blank_w(u32, u8 data) { video.first_border_line = data; }

// Registers 0, 7, 6, 5 ... in turn.
void astrocade_colour_block_w(u32, u8 data) {
    colors_of(video.scanline)[video.color_block & 7] = data;
    video.color_block = u8((video.color_block - 1) & 7);
}

void astrocade_magic_control_w(u32, u8 data) {
    video.magic_control = data;
    video.expand_low_nibble = false;
    video.shift_carry = 0;
    if (bit(data, rotate_bit)) ui_popup_message("unsupported MAGIC ROTATE mode");
}

void astrocade_interrupt_vector_w(u32, u8 data) { video.interrupt_vector = data; }

void astrocade_interrupt_enable_w(u32, u8 data) {
    video.interrupt_mode = data;
    video.interrupts_enabled = !bit(data, 0);
    if (!bit(data, 4)) return;
    const int now = video.scanline;
    int late = (now + 7) & 0xff;
    if (now < video.screen_interrupt_line && video.screen_interrupt_line < late) {
        late = video.screen_interrupt_line - 1;
    }
    video.late_interrupt_line = u8(late);
}

void astrocade_interrupt_w(u32, u8 data) { video.screen_interrupt_line = data; }

void astrocade_magic_expand_color_w(u32, u8 data) { video.expand_colors = data; }

u8 astrocade_intercept_r(u32) {
    const u8 value = video.intercept;
    video.intercept = 0;
    return value;
}

u8 astrocade_video_retrace_r(u32) { return video.scanline; }

void astrocade_sparkle_set(int color, bool on) {
    sparkle_of(video.scanline)[size_t(color & 3)] = on;
}

// --- The pattern board --------------------------------------------------------------------------

namespace {

// The source is a 16-bit address. The destination's sign says whether it has run off the screen,
// so it is only held far from where its arithmetic would overflow: a move steps it by less than
// 2^18.
constexpr int destination_limit = 1 << 30;

// It copies a rectangle of bytes from the program's memory through the Z80's map, so that the
// magic RAM acts on it, or (mode bit 0) back from the destination to the source. Its counts are
// bytes, so a move is at most 256 x 256 steps.
void pattern_move(u8 y_count) {
    const int x_count = video.x_count;
    const u8 mode = video.pattern_mode;
    activecpu_adjust_icount(-(x_count + 1) * (4 * y_count + 4));
    u8* const memory = region_base(REGION_TYPE_CPU1);
    int source = video.source & 0xffff;
    int destination = std::clamp(video.destination, -destination_limit, destination_limit);
    for (int row = 0; row <= y_count; ++row) {
        for (int j = 0; j <= x_count; ++j) {
            const bool last = j == x_count;
            if (!bit(mode, 3) || !last) {
                if (bit(mode, 0)) {
                    // The byte read back goes out on the bus like any other write: into RAM
                    // or the magic RAM, and nowhere where the program's ROM lies.
                    mem_write<u8>(u32(source) & 0xffff, memory[u32(destination) & 0xffff]);
                } else if (destination >= 0) {
                    mem_write<u8>(u32(destination) & 0xffff, memory[u32(source) & 0xffff]);
                }
            } else if (destination >= 0) {
                mem_write<u8>(u32(destination) & 0xffff, 0);
            }
            if (bit(mode, 2) && (bit(j, 0) || !bit(mode, 1))) ++source;
            destination += bit(mode, 5) ? 1 : -1;
        }
        if (bit(x_count + 1, 0) && bit(mode, 1) && bit(mode, 2)) ++source;
        if (bit(mode, 2) && bit(mode, 3)) --source;
        destination += bit(mode, 5) ? -1 : 1;
        destination += i8(video.skip);
    }
    video.source = source & 0xffff;
    video.destination = std::clamp(destination, -destination_limit, destination_limit);
}

}  // namespace

void astrocade_pattern_board_w(u32 offset, u8 data) {
    switch (offset) {
    case 0: video.source = data; break;
    case 1: video.source = (video.source + data * 256) & 0xffff; break;
    case 2: video.pattern_mode = data & 0x3f; break;
    case 3: video.skip = data; break;
    case 4: video.destination = data * 256 + video.skip; break;
    case 5: video.x_count = data; break;
    case 6: pattern_move(data); break;
    default: break;
    }
}

}  // namespace vesk
