#include "video/mathbox.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/bits.h"
#include "base/log.h"
#include "core/save_state.h"

namespace vesk {
namespace {

// The sixteen registers, named for the part they play in a rotation. The other functions borrow
// them. Three more (RC to RE) hold only scratch that no function reads back.
// clang-format off
enum Register {
    COSINE, SINE,        // R0, R1
    ORIGIN_X, ORIGIN_Y,  // R2, R3
    POINT_X, POINT_Y,    // R4, R5
    STEPS,               // R6: one less than the steps of a division or a search
    ROTATED_X,           // R7: also the divisor
    ROTATED_Y, ROTATED_Y_LOW,     // R8, R9
    DIVIDEND_LOW, DIVIDEND_HIGH,  // RA, RB
    MODE = 0xf,          // RF: negative to stop after each half of a rotation
};
// clang-format on

class MathBox {
public:
    void run(u32 function, u8 data);
    u16 result() const { return u16(result_); }

    void register_state() {
        state_save_add("mathbox", 0, "registers", r_);
        state_save_add("mathbox", 0, "result", result_);
    }

    // The step count is a byte that the program wrote, or -1 after a search used it up; a loaded
    // one could be any number, and every step of a division or a search counts it.
    void after_load() { r_[STEPS] = std::clamp<i16>(r_[STEPS], -1, 0xff); }

private:
    void load_low(Register n, u8 data) { result_ = r_[n] = with_bits(r_[n], 0, 8, data); }
    void load_high(Register n, u8 data) { result_ = r_[n] = with_bits(r_[n], 8, 8, data); }
    bool stepwise() const { return r_[MODE] < 0; }

    void rotate_x();
    void rotate_y();
    void divide(i16 high, i16 low);
    void find_midpoint();
    void measure_distance();

    std::array<i16, 16> r_{};
    i16 result_ = 0;
};

struct ProductSum {
    i16 high;
    i16 low;
};

// The adder sees only the upper 15 bits of each product's low half.
ProductSum add_products(i32 a, i32 b) {
    const u32 low = bits(a, 1, 15) + bits(b, 1, 15);
    return {i16((a >> 16) + (b >> 16) + bit(low, 15)), i16(low << 1)};
}

void MathBox::rotate_x() {
    result_ = add_products(r_[COSINE] * r_[POINT_X], -r_[SINE] * r_[POINT_Y]).high;
    r_[ROTATED_X] = stepwise() ? result_ : i16(result_ + r_[ORIGIN_X]);
}

// Goes on to the perspective division, unless the rotation is done half by half.
void MathBox::rotate_y() {
    const ProductSum sum = add_products(r_[SINE] * r_[POINT_X], r_[COSINE] * r_[POINT_Y]);
    result_ = r_[ROTATED_Y] = sum.high;
    r_[ROTATED_Y_LOW] = sum.low;
    if (stepwise()) return;
    r_[ROTATED_Y] = i16(sum.high + r_[ORIGIN_Y]);
    r_[ROTATED_Y_LOW] = i16(sum.low & 0xff00);
    divide(r_[ROTATED_Y], r_[ROTATED_Y_LOW]);
}

// A restoring division on magnitudes, one bit of the quotient a step.
void MathBox::divide(i16 high, i16 low) {
    const bool negative = (r_[ROTATED_X] ^ high) < 0;
    const i16 divisor = i16(std::abs(r_[ROTATED_X]));
    i16 remainder = high;
    i16 quotient = low;
    if (high < 0) {
        remainder = i16(low > 0 ? -high : ~high);
        quotient = i16(-low);
    }
    // R6 + 1 steps, counted down in RF: none when a search has left R6 at -1.
    for (r_[MODE] = r_[STEPS]; r_[MODE] >= 0; --r_[MODE]) {
        const bool shifted_out = quotient < 0;
        const bool fits = i16(remainder - divisor) >= 0;
        if (fits) remainder = i16(remainder - divisor);
        quotient = i16(quotient * 2 + fits);
        remainder = i16(remainder * 2 + shifted_out);
    }
    result_ = negative ? i16(-quotient) : quotient;
}

// Halves the line between two points until it finds where it leaves the field of view.
void MathBox::find_midpoint() {
    // R6 + 1 halvings, R6 counting down to -1: a second search without a new count halves nothing.
    for (; r_[STEPS] >= 0; --r_[STEPS]) {
        const i16 x = i16((r_[POINT_X] + r_[ROTATED_X]) >> 1);
        const i16 y = i16((r_[POINT_Y] + r_[ROTATED_Y]) >> 1);
        const bool inside = r_[DIVIDEND_HIGH] < x && y < x && x + y >= 0;
        r_[inside ? ROTATED_X : POINT_X] = x;
        r_[inside ? ROTATED_Y : POINT_Y] = y;
        r_[MODE] = y;
    }
    result_ = r_[ROTATED_Y];
}

// The longer side plus three eighths of the shorter.
void MathBox::measure_distance() {
    const auto [shorter, longer] = std::minmax(r_[ORIGIN_X], r_[ORIGIN_Y]);
    result_ = i16(longer + (shorter >> 2) + (shorter >> 3));
}

void MathBox::run(u32 function, u8 data) {
    switch (function) {
    case 0x00: return load_low(COSINE, data);
    case 0x01: return load_high(COSINE, data);
    case 0x02: return load_low(SINE, data);
    case 0x03: return load_high(SINE, data);
    case 0x04: return load_low(ORIGIN_X, data);
    case 0x05: return load_high(ORIGIN_X, data);
    case 0x06: return load_low(ORIGIN_Y, data);
    case 0x07: return load_high(ORIGIN_Y, data);
    case 0x08: return load_low(POINT_X, data);
    case 0x09: return load_high(POINT_X, data);
    case 0x0a: return load_low(POINT_Y, data);
    case 0x0b:
        load_high(POINT_Y, data);
        r_[MODE] = -1;
        r_[POINT_X] = i16(r_[POINT_X] - r_[ORIGIN_X]);
        r_[POINT_Y] = i16(r_[POINT_Y] - r_[ORIGIN_Y]);
        return rotate_x();
    case 0x0c: result_ = r_[STEPS] = data; return;
    case 0x0d: return load_low(DIVIDEND_LOW, data);
    case 0x0e: return load_high(DIVIDEND_LOW, data);
    case 0x0f: return load_low(DIVIDEND_HIGH, data);
    case 0x10: return load_high(DIVIDEND_HIGH, data);
    case 0x11:
        load_high(POINT_Y, data);
        r_[MODE] = 0;
        rotate_x();
        return rotate_y();
    case 0x12: return rotate_y();
    case 0x13: return divide(r_[ROTATED_Y], r_[ROTATED_Y_LOW]);
    case 0x14: return divide(r_[DIVIDEND_HIGH], r_[DIVIDEND_LOW]);
    case 0x15: return load_low(ROTATED_X, data);
    case 0x16: return load_high(ROTATED_X, data);
    case 0x17: result_ = r_[ROTATED_X]; return;
    case 0x18: result_ = r_[ROTATED_Y_LOW]; return;
    case 0x19: result_ = r_[ROTATED_Y]; return;
    case 0x1a: return load_low(ROTATED_Y, data);
    case 0x1b: return load_high(ROTATED_Y, data);
    case 0x1c: load_high(POINT_Y, data); return find_midpoint();
    case 0x1d:
        load_high(ORIGIN_Y, data);
        r_[ORIGIN_X] = i16(std::abs(i16(r_[ORIGIN_X] - r_[COSINE])));
        r_[ORIGIN_Y] = i16(std::abs(i16(r_[ORIGIN_Y] - r_[SINE])));
        return measure_distance();
    case 0x1e: return measure_distance();
    case 0x1f: return error_log_printf("math box function 0x1f\n");
    }
}

MathBox mathbox;

}  // namespace

void mathbox_reset() { mathbox = {}; }

void mathbox_start() {
    mathbox.register_state();
    ss_register_postload_func([] { mathbox.after_load(); });
}

void mathbox_go_w(u32 function, u8 data) { mathbox.run(function, data); }
u8 mathbox_status_r(u32) { return 0; }
u8 mathbox_result_lo_r(u32) { return low_byte(mathbox.result()); }
u8 mathbox_result_hi_r(u32) { return high_byte(mathbox.result()); }

}  // namespace vesk
