// Xexex's background generator. Each entry of the line table is four words: two that give the
// line's ROM base and colour (both 0: the line is not drawn), the step, and the start. The
// position in the line's pixels starts at step x (start + offset) and grows by the step a pixel;
// its bits above the mode's index range say that it lies outside the line.
#include "drivers/konami/xexex_video.h"

#include <array>
#include <bit>
#include <span>
#include <vector>

#include "base/bits.h"
#include "base/log.h"
#include "core/machine.h"
#include "core/memory_map.h"
#include "core/regions.h"
#include "core/save_state.h"
#include "drivers/common/guest.h"
#include "video/bitmap.h"
#include "video/drawgfx.h"
#include "video/orientation.h"

namespace vesk {
namespace {

constexpr size_t table_lines = 512;

struct {
    std::array<u16, 2048> ram{};
    std::array<u8, 8> regs{};
    int region = 0;
} bg;

std::span<const u8> rom() { return region_bytes(bg.region); }

struct Mode {
    u32 outside = 0xffff0000;  // bits that put a position outside the line
    u32 index = 0xffff;
    bool wrap = false;
};

Mode mode_of(u8 control) {
    Mode mode;
    switch (control & 0xe0) {
    case 0x20: mode = {0xffff8000, 0x7fff}; break;
    case 0x80: mode = {0xffffc000, 0x3fff}; break;
    case 0xe0: mode = {0xffff0000, 0xffff, true}; break;
    case 0x60:
    case 0xa0:
    case 0xc0: error_log_printf("Unknown mode %02x\n", control & 0xe0); break;
    default: break;
    }
    if (bit(control, 2)) mode.outside = 0;  // nothing is clipped
    return mode;
}

i32 register_word(int first) {
    return i16(u16(bg.regs[size_t(first)] << 8 | bg.regs[size_t(first) + 1]));
}

}  // namespace

void xexexbg_start(int gfx_region) {
    bg = {};
    bg.region = gfx_region;
    state_save_add("xexexbg", 0, "memory", bg.ram);
    state_save_add("xexexbg", 0, "registers", bg.regs);
}

u16 xexexbg_ram_r(u32 offset, u16) { return bg.ram[offset % bg.ram.size()]; }

void xexexbg_ram_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(bg.ram[offset % bg.ram.size()], data, mem_mask);
}

u16 xexexbg_reg_r(u32 offset, u16) { return bg.regs[offset % bg.regs.size()]; }

void xexexbg_reg_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) bg.regs[offset % bg.regs.size()] = u8(data);
}

u16 xexexbg_rom_r(u32 offset, u16) {
    if (!bit(bg.regs[5], 0)) error_log_printf("Back: Reading rom memory with enable=0\n");
    const std::span<const u8> bytes = rom();
    if (bytes.empty()) return 0;
    return bytes[(offset / 2 + bg.regs[7] * 0x800u) % bytes.size()];
}

void xexexbg_draw(Bitmap* bitmap, const Rectangle* clip, int colorbase, u32 priority) {
    const std::span<const u8> bytes = rom();
    if (bytes.empty()) return;
    const Rectangle area = clip ? *clip : bitmap->bounds();
    const u8 control = bg.regs[4];
    const bool swapped = !bit(control, 0);
    u32 orientation = bits(control, 3, 2);  // flip x and flip y
    const i32 x_scroll = register_word(0), y_scroll = register_word(2);

    int lines, length, first_line, row_start;
    i32 offset, first_entry;
    if (swapped) {
        orientation |= ORIENT_SWAP_XY;
        lines = area.width();
        length = area.height();
        offset = y_scroll - 495;
        first_entry = x_scroll + area.min_x - 19;
        first_line = area.min_x;
        row_start = area.min_y;
    } else {
        lines = area.height();
        length = area.width();
        offset = x_scroll + 49;
        first_entry = y_scroll + area.min_y + 16;
        first_line = area.min_y;
        row_start = area.min_x;
    }
    if (lines <= 0 || length <= 0) return;

    const Mode mode = mode_of(control);
    const std::span<const u32> all_pens(Machine->pens);
    std::vector<u8> row(static_cast<size_t>(length));
    // The ROM's size is most often a power of two, where the wrap is a mask and not a division.
    const size_t size = bytes.size();
    const bool masked = std::has_single_bit(size);
    const auto wrap = [size, masked](size_t index) {
        return masked ? index & (size - 1) : index % size;
    };
    for (int line = 0; line < lines; ++line) {
        const size_t entry = u32(first_entry + line) % table_lines * 4;
        const u16 w0 = bg.ram[entry], w1 = bg.ram[entry + 1];
        const u32 step = bg.ram[entry + 2], start = bg.ram[entry + 3];
        if (w0 == 0 && w1 == 0) continue;
        const u32 base = u32{w1} << 7;
        const size_t color = (size_t(colorbase) | (w0 & 0x0f)) * 16;
        if (color + 16 > all_pens.size()) continue;

        u32 position = step * u32(i32(start) + offset);
        for (u8& pixel : row) {
            u32 at = position;
            position += step;
            if (mode.wrap && (at & mode.outside)) at += step << 9;
            if (at & mode.outside) {
                pixel = 0;
                continue;
            }
            const u8 byte = bytes[wrap(((at & mode.index) >> 7) + base)];
            pixel = bit(at, 6) ? byte & 0x0f : byte >> 4;
        }
        bitmap_draw_row8_pri(bitmap, row_start, first_line + line, row, all_pens.subspan(color, 16),
                             0, orientation, u8(priority));
    }
}

}  // namespace vesk
