// The TMS34010's data operations. Each takes the destination register and an operand, or the
// register alone, so that one serves every form of its instruction.
#pragma once

#include <bit>
#include <limits>

#include "cpu/arithmetic.h"
#include "cpu/tms34010/instructions.h"

namespace vesk::tms34010 {

// --- Sums and differences ---

inline u32 with_flags(AluResult<u32> result) {
    set_nz(result.value);
    cpu.c_flag = result.carry;
    cpu.v_flag = result.overflow;
    return result.value;
}

inline void add(u32& d, u32 s) { d = with_flags(alu_add(d, s)); }
inline void add_with_carry(u32& d, u32 s) { d = with_flags(alu_add(d, s, cpu.c_flag)); }
inline void subtract(u32& d, u32 s) { d = with_flags(alu_subtract(d, s)); }
inline void subtract_with_borrow(u32& d, u32 s) { d = with_flags(alu_subtract(d, s, cpu.c_flag)); }
inline void compare(u32& d, u32 s) { with_flags(alu_subtract(d, s)); }
inline void negate(u32& d) { d = with_flags(alu_subtract(0u, d)); }
inline void negate_with_borrow(u32& d) { d = with_flags(alu_subtract(0u, d, cpu.c_flag)); }

// The flags are those of the negation, whether or not it is kept.
inline void absolute_value(u32& d) {
    const AluResult<u32> negated = alu_subtract(0u, d);
    set_nz(negated.value);
    cpu.v_flag = negated.overflow;
    if (!negated.negative()) d = negated.value;
}

// --- Logic ---

inline u32 with_z(u32 result) {
    cpu.z_flag = result == 0;
    return result;
}

inline void bitwise_and(u32& d, u32 s) { d = with_z(d & s); }
inline void bitwise_and_not(u32& d, u32 s) { d = with_z(d & ~s); }
inline void bitwise_or(u32& d, u32 s) { d = with_z(d | s); }
inline void exclusive_or(u32& d, u32 s) { d = with_z(d ^ s); }
inline void complement(u32& d) { d = with_z(~d); }
inline void test_bit(u32& d, u32 n) { cpu.z_flag = !bit(d, n % 32); }
inline void leftmost_one(u32& d, u32 s) { d = with_z(s) ? std::countl_zero(s) : 0; }
inline void rightmost_one(u32& d, u32 s) { d = with_z(s) ? std::countr_zero(s) : 0; }

template <int F>
void extend_sign(u32& d) {
    d = sign_extend(d, cpu.fields[F].size);
    set_nz(d);
}

template <int F>
void extend_with_zeros(u32& d) {
    d = with_z(bits(d, 0, cpu.fields[F].size));
}

// --- Shifts. C is the last bit out, and a count to the right is given negated. ---

inline void shift_left(u32& d, u32 count) {
    const u64 shifted = u64{d} << count % 32;
    cpu.c_flag = bit(shifted, 32);
    d = with_z(u32(shifted));
}

inline void shift_left_arithmetic(u32& d, u32 count) {
    const i32 old = d;
    shift_left(d, count);
    cpu.n_flag = is_negative(d);
    cpu.v_flag = i32(d) >> count % 32 != old;
}

inline void rotate_left(u32& d, u32 count) {
    d = with_z(std::rotl(d, count % 32));
    cpu.c_flag = count % 32 != 0 && bit(d, 0);
}

template <typename T>
void shift_right(u32& d, u32 negated_count) {
    const u32 count = -negated_count % 32;
    cpu.c_flag = bit(u64{d} << 1, count);
    d = T(d) >> count;
    set_nz(d);
}

// --- Products and quotients. T is i32 or u32. An even Rd has its low half in the next register.
// ---

template <typename T>
using Wide = std::conditional_t<std::is_signed_v<T>, i64, u64>;

// The multiplier has the size of field 1.
template <File R, typename T, int Cycles>
void multiply() {
    const u32 unused_bits = 32 - cpu.fields[1].size;
    const T multiplier = T(rs<R>() << unused_bits) >> unused_bits;
    const u64 product = Wide<T>{multiplier} * T(rd<R>());
    if (rd_number() % 2 == 0) rd<R>() = u32(product >> 32);
    file_register<R>(rd_number() | 1) = u32(product);
    if (std::is_signed_v<T>) cpu.n_flag = bit(product, 63);
    cpu.z_flag = product == 0;
    charge(Cycles);
}

template <typename T>
bool quotient_fits(Wide<T> dividend, T divisor) {
    if (divisor == 0) return false;
    if (std::is_signed_v<T> && dividend == std::numeric_limits<Wide<T>>::min()) return false;
    const Wide<T> quotient = dividend / divisor;
    return quotient == T(quotient);
}

template <File R, typename T, int OddCycles, int EvenCycles>
void divide() {
    const bool pair = rd_number() % 2 == 0;
    u32& low = file_register<R>(rd_number() | 1);
    const Wide<T> dividend = pair ? Wide<T>(u64{rd<R>()} << 32 | low) : T(low);
    const T divisor = rs<R>();
    charge(pair ? EvenCycles : OddCycles);

    if (std::is_signed_v<T>) cpu.n_flag = false;
    cpu.z_flag = false;
    cpu.v_flag = !quotient_fits(dividend, divisor);
    if (cpu.v_flag) return;

    rd<R>() = with_z(u32(dividend / divisor));
    if (pair) low = u32(dividend % divisor);
    if (std::is_signed_v<T>) cpu.n_flag = is_negative(rd<R>());
}

template <typename T>
void modulo(u32& d, u32 s) {
    cpu.v_flag = !quotient_fits<T>(T(d), T(s));
    if (!cpu.v_flag) d = with_z(T(d) % T(s));
}

// --- Points. N and V speak of X, Z and C of Y. ---

inline u32 with_xy_flags(u32 point) {
    cpu.n_flag = x_of(point) == 0;
    cpu.v_flag = x_of(point) < 0;
    cpu.z_flag = y_of(point) == 0;
    cpu.c_flag = y_of(point) < 0;
    return point;
}

inline u32 xy_difference(u32 d, u32 s) { return make_xy(x_of(d) - x_of(s), y_of(d) - y_of(s)); }

inline void add_points(u32& d, u32 s) { d = with_xy_flags(add_xy(d, s)); }
inline void compare_points(u32& d, u32 s) { with_xy_flags(xy_difference(d, s)); }

// Unlike CMPXY, this compares the halves before they can wrap.
inline void subtract_points(u32& d, u32 s) {
    const u32 difference = with_xy_flags(xy_difference(d, s));
    cpu.v_flag = x_of(s) > x_of(d);
    cpu.c_flag = y_of(s) > y_of(d);
    d = difference;
}

inline void move_x(u32& d, u32 s) { d = make_xy(x_of(s), y_of(d)); }
inline void move_y(u32& d, u32 s) { d = make_xy(x_of(d), y_of(s)); }

}  // namespace vesk::tms34010
