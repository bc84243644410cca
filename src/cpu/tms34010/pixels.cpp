/*
 * Draws and reads single pixels through two routine pointers in the CPU context, chosen ahead of
 * time from PSIZE, CONTROL and DPYCTL. A change to any field they depend on takes effect only when
 * tms34010_select_pixel_functions runs again. The XY instructions first turn a point into a bit
 * address with OFFSET and a pitch, and some of them clip against the window. Lines are drawn one
 * pixel per execution, with their progress kept in the B registers and the PBX flag.
 */
#include "cpu/tms34010/pixels.h"

#include <algorithm>

#include "base/log.h"
#include "cpu/arithmetic.h"
#include "cpu/tms34010/peripherals.h"

namespace vesk::tms34010 {
namespace {

// Expects operands already cut to the mask. Complements, carries and borrows may set bits above
// it, which raster_op trims: in 4 bits, 9 + 9 gives 18 and ends as 2, while the saturated sum
// stops at 15.
u32 unmasked_raster_op(u32 operation, u32 s, u32 d, u32 largest) {
    switch (operation) {
    case 1: return s & d;
    case 2: return s & ~d;
    case 3: return 0;
    case 4: return s | ~d;
    case 5: return ~(s ^ d);
    case 6: return ~d;
    case 7: return ~(s | d);
    case 8: return s | d;
    case 9: return d;
    case 10: return s ^ d;
    case 11: return ~s & d;
    case 12: return largest;
    case 13: return ~s | d;
    case 14: return ~(s & d);
    case 15: return ~s;
    case PPOP_ADD: return d + s;
    case PPOP_ADD_SATURATED: return std::min(d + s, largest);
    case PPOP_SUBTRACT: return d - s;
    case PPOP_SUBTRACT_SATURATED: return d > s ? d - s : 0;
    case PPOP_MAXIMUM: return std::max(d, s);
    case PPOP_MINIMUM: return std::min(d, s);
    default: return s;
    }
}

// --- One pixel in memory. The address bits below its size are ignored. ---

template <u32 Size>
u32 position_in_word(u32 address) {
    // Works because the size is a power of two: for 4 bits the mask is 12, so an address ending in
    // 7 gives position 4.
    return address & (16 - Size);
}

template <u32 Size>
u32 read_pixel(u32 address) {
    return bits(read_word(address), position_in_word<Size>(address), Size);
}

template <u32 Size, bool Combines, bool Transparent>
void write_pixel(u32 address, u32 value) {
    const u32 position = position_in_word<Size>(address);
    u32 pixel = bits(value, 0, Size);
    // With plain replacement the source alone decides transparency, so a zero pixel costs no
    // memory access. With a raster operation the result decides, and the test has to wait until
    // after the read.
    if (Transparent && !Combines && pixel == 0) return;
    if (Size == 16 && !Combines) return write_word(address, u16(pixel));

    const u16 word = read_word(address);
    // The shifted word still holds the higher neighbours, which raster_op masks off: 0xABCD at
    // position 4 becomes 0xABC, then 0xC.
    if (Combines) pixel = raster_op(pixel_operation(), pixel, word >> position, low_mask(Size));
    if (!Transparent || pixel != 0) write_word(address, with_bits(word, position, Size, pixel));
}

template <u32 Size>
void select_pixel_size() {
    constexpr WriteRoutine writers[2][2] = {
        {write_pixel<Size, false, false>, write_pixel<Size, false, true>},
        {write_pixel<Size, true, false>, write_pixel<Size, true, true>},
    };
    // Undefined operations above PPOP_MINIMUM replace too, so they share the writers that skip
    // raster_op.
    const bool combines = pixel_operation() != PPOP_REPLACE && pixel_operation() <= PPOP_MINIMUM;
    cpu.read_pixel = read_pixel<Size>;
    cpu.write_pixel = writers[combines][transparency()];
    cpu.pixel_size_shift = std::countr_zero(Size);
}

// --- The window ---

// A bit for each edge that the point lies beyond.
u32 outcode(u32 point) {
    // Both corners belong to the window: a point whose x equals that of WEND is still inside.
    return flag_if(x_of(point) < x_of(WSTART), 0x020) | flag_if(x_of(point) > x_of(WEND), 0x040) |
           flag_if(y_of(point) < y_of(WSTART), 0x080) | flag_if(y_of(point) > y_of(WEND), 0x100);
}

void report_window_mode(const char* instruction) {
    // Only logs. In the unsupported modes draw_point goes on to draw without clipping.
    if (window_checking() == WINDOW_OFF || window_checking() == WINDOW_CLIP) return;
    error_log_printf("%s  %08X - Window Checking Mode %d not supported\n", instruction, cpu.pc,
                     window_checking());
}

void draw_point(u32 point, u32 value) {
    if (window_checking() == WINDOW_CLIP && outcode(point) != 0) return;
    cpu.write_pixel(destination_address(point), value);
}

}  // namespace

u32 raster_op(u32 operation, u32 source, u32 destination, u32 mask) {
    // Masking first keeps neighbouring bits out of the comparisons and saturation.
    return unmasked_raster_op(operation, source & mask, destination & mask, mask) & mask;
}

void tms34010_select_pixel_functions() {
    switch (cpu.io_regs[PSIZE]) {
    case 2: select_pixel_size<2>(); break;
    case 4: select_pixel_size<4>(); break;
    case 8: select_pixel_size<8>(); break;
    case 16: select_pixel_size<16>(); break;
    // Takes size 1 and every value not listed, 0 included.
    default: select_pixel_size<1>(); break;
    }
    // Has to follow the size selection, which would overwrite these pointers and still supplies
    // pixel_size_shift.
    if (cpu.io_regs[DPYCTL] & DPYCTL_SRT) {
        cpu.read_pixel = tms34010_read_pixel_shiftreg;
        cpu.write_pixel = tms34010_write_pixel_shiftreg;
    }
}

void put_pixel(u32& address, u32 value) { cpu.write_pixel(address, value); }

void get_pixel(u32& d, u32 address) {
    d = cpu.read_pixel(address);
    cpu.v_flag = d != 0;
}

void copy_pixel(u32& to, u32 from) { cpu.write_pixel(to, cpu.read_pixel(from)); }

void put_pixel_xy(u32& point, u32 value) {
    report_window_mode("PIXT R,XY");
    draw_point(point, value);
}

void get_pixel_xy(u32& d, u32 point) { get_pixel(d, source_address(point)); }

void copy_pixel_xy(u32& to, u32 from) {
    cpu.write_pixel(destination_address(to), cpu.read_pixel(source_address(from)));
}

void draw_and_advance(u32& point, u32 step) {
    report_window_mode("DRAV");
    draw_point(point, COLOR1);
    // The point moves on even when the pixel was clipped.
    point = add_xy(point, step);
}

void compare_with_window(u32& d, u32 point) {
    d = outcode(point);
    cpu.v_flag = d != 0;
}

void convert_to_linear(u32& d, u32 point) { d = destination_address(point); }

// One pixel of Bresenham's line, with SADDR as the decision variable. LINE 0 steps diagonally when
// that is zero, and LINE 1 does not.
void draw_line_step() {
    // PBX is clear only on the first pass. An interrupt saves it with the status word, so a line
    // resumed afterwards does not start anew.
    if (!cpu.pbx_flag) {
        report_window_mode("LINE XY");
        cpu.pbx_flag = true;
        LINE_THRESHOLD = bit(cpu.opcode, 7);
    }
    // A zero or negative count draws nothing. PC is not moved back here, so the next instruction
    // follows.
    if (i32(COUNT) <= 0) {
        cpu.pbx_flag = false;
        return charge(1);
    }
    --COUNT;
    draw_point(DADDR, COLOR1);

    const bool diagonal = i32(SADDR) >= i32(LINE_THRESHOLD);
    // With dy = 2 and dx = 5, a decision value of -1 steps by INC2 and becomes 3, then steps by
    // INC1 and becomes -3.
    SADDR += 2 * (diagonal ? y_of(DYDX) - x_of(DYDX) : y_of(DYDX));
    DADDR = add_xy(DADDR, diagonal ? INC1 : INC2);
    charge(2);
    repeat_instruction();
}

}  // namespace vesk::tms34010
