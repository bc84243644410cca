// The SH-2's registers, and its view of the address space.
#pragma once

#include "base/bits.h"
#include "core/bus.h"

namespace vesk::sh2 {

inline constexpr unsigned SR_T = 0;  // bit numbers: test and carry
inline constexpr unsigned SR_S = 1;  // multiply-accumulate saturates
inline constexpr unsigned SR_I = 4;  // four bits: the interrupt mask level
inline constexpr unsigned SR_Q = 8;  // the state of a division
inline constexpr unsigned SR_M = 9;
inline constexpr u32 SR_MASK = 0x3f3;

struct SH2Context {
    u32 prev_pc;  // `pc` as it was right after the fetch
    u32 pc;       // past the running instruction; in a delay slot, already the branch's target
    u32 pr;
    u32 sr;
    u32 gbr;
    u32 vbr;
    u32 mach;
    u32 macl;
    u32 r[16];
    u32 ea;           // the last operand address or branch target
    u32 delay;        // the address of a delay slot that is yet to run, or 0
    u32 pending_irq;  // a bit for each asserted line
    bool check_irq;   // test the interrupts after this instruction and its slot
    bool sleeping;    // with `pc` on the SLEEP
    IrqAckCallback ack_callback;
    u8 fregs[512];  // the on-chip registers
};

inline SH2Context cpu;
inline int sh2_icount;

// A byte of the on-chip registers.
u8 sh2_internal_r(u32 address);
void sh2_internal_w(u32 address, u8 data);

using Memory = Bus32beA32;

// The top bits of an address choose its class. Below the first of these lies external memory, seen
// with and without the cache.
inline constexpr u32 CACHE_CONTROL_SPACE = 0x40000000;  // nothing answers
inline constexpr u32 CACHE_DATA_SPACE = 0xc0000000;     // left to the board's map
inline constexpr u32 ONCHIP_SPACE = 0xe0000000;
inline constexpr u32 EXTERNAL_MASK = 0x07ffffff;

template <typename T>
[[gnu::noinline]] T read_upper_space(u32 address) {
    if (address < CACHE_DATA_SPACE) return T(0xa5a5a5a5);
    if (address < ONCHIP_SPACE) return Memory::read<T>(address);
    u8 bytes[sizeof(T)];
    for (u8& byte : bytes) byte = sh2_internal_r(address++);
    return load_be<T>(bytes);
}

template <typename T>
[[gnu::noinline]] void write_upper_space(u32 address, T value) {
    if (address < CACHE_DATA_SPACE) return;
    if (address < ONCHIP_SPACE) return Memory::write(address, value);
    u8 bytes[sizeof(T)];
    store_be(bytes, value);
    for (const u8 byte : bytes) sh2_internal_w(address++, byte);
}

template <typename T>
[[gnu::always_inline]] inline T read(u32 address) {
    return address < CACHE_CONTROL_SPACE ? Memory::read<T>(address & EXTERNAL_MASK)
                                         : read_upper_space<T>(address);
}

template <typename T>
[[gnu::always_inline]] inline void write(u32 address, T value) {
    if (address >= CACHE_CONTROL_SPACE) return write_upper_space(address, value);
    Memory::write(address & EXTERNAL_MASK, value);
}

// Instructions come the same way as data.
[[gnu::always_inline]] inline u16 sh2_fetch(u32 address) { return read<u16>(address); }

}  // namespace vesk::sh2
