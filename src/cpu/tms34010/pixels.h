// The TMS34010's pixels of 1 to 16 bits: their addresses, the window, the raster operations, and
// the instructions that handle one pixel at a time. There is no plane mask.
#pragma once

#include "cpu/tms34010/state.h"

namespace vesk::tms34010 {

// The implied operands of the graphics instructions.
inline constexpr u32& SADDR = file_register<FILE_B>(0);
inline constexpr u32& SPTCH = file_register<FILE_B>(1);
inline constexpr u32& DADDR = file_register<FILE_B>(2);
inline constexpr u32& DPTCH = file_register<FILE_B>(3);
inline constexpr u32& OFFSET = file_register<FILE_B>(4);
inline constexpr u32& WSTART = file_register<FILE_B>(5);
inline constexpr u32& WEND = file_register<FILE_B>(6);
inline constexpr u32& DYDX = file_register<FILE_B>(7);
inline constexpr u32& COLOR0 = file_register<FILE_B>(8);
inline constexpr u32& COLOR1 = file_register<FILE_B>(9);
inline constexpr u32& COUNT = file_register<FILE_B>(10);
inline constexpr u32& INC1 = file_register<FILE_B>(11);
inline constexpr u32& INC2 = file_register<FILE_B>(12);
inline constexpr u32& LINE_THRESHOLD = file_register<FILE_B>(14);

// The fields of CONTROL.
inline bool transparency() { return bit(cpu.io_regs[CONTROL], 5); }
inline int window_checking() { return bits(cpu.io_regs[CONTROL], 6, 2); }
inline bool blocks_go_left() { return bit(cpu.io_regs[CONTROL], 8); }
inline bool blocks_go_up() { return bit(cpu.io_regs[CONTROL], 9); }
inline u32 pixel_operation() { return bits(cpu.io_regs[CONTROL], 10, 5); }

// The two modes between these raise an interrupt on the chip, and are not supported.
inline constexpr int WINDOW_OFF = 0;
inline constexpr int WINDOW_CLIP = 3;

// Operations 1 to 15 are Boolean. Those from 22 on are undefined, and replace.
enum PixelOperation : u32 {
    PPOP_REPLACE = 0,
    PPOP_ADD = 16,
    PPOP_ADD_SATURATED,
    PPOP_SUBTRACT,
    PPOP_SUBTRACT_SATURATED,
    PPOP_MAXIMUM,
    PPOP_MINIMUM,
};

// Combines the source and destination bits under `mask`, which for a Boolean operation may cover
// many pixels. The other bits of the result are 0.
u32 raster_op(u32 operation, u32 source, u32 destination, u32 mask);

void tms34010_select_pixel_functions();

inline u32 linear_address(u32 point, u32 pitch) {
    return y_of(point) * pitch + (u32(x_of(point)) << cpu.pixel_size_shift) + OFFSET;
}
inline u32 source_address(u32 point) { return linear_address(point, cpu.src_pitch); }
inline u32 destination_address(u32 point) { return linear_address(point, cpu.dst_pitch); }

// --- Instructions, on Rd and the value of Rs ---

void put_pixel(u32& address, u32 value);
void get_pixel(u32& d, u32 address);
void copy_pixel(u32& to, u32 from);
void put_pixel_xy(u32& point, u32 value);
void get_pixel_xy(u32& d, u32 point);
void copy_pixel_xy(u32& to, u32 from);
void draw_and_advance(u32& point, u32 step);
void compare_with_window(u32& d, u32 point);
void convert_to_linear(u32& d, u32 point);
void draw_line_step();

template <File R>
void replicate_pixel() {
    const u32 size = cpu.io_regs[PSIZE];
    if (size > 32 || !std::has_single_bit(size)) return charge(1);
    rd<R>() = bits(rd<R>(), 0, size) * (0xffffffff / low_mask(size));
    charge(size == 32 ? 2 : 8 - std::countr_zero(size));
}

}  // namespace vesk::tms34010
