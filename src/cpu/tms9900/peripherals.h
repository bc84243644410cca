// What the TMS9995 holds beside the CPU, and how it reaches memory and the CRU through it: 256
// bytes of RAM, a decrementer, a flag register and interrupt latches. Like the TMS9980A, it moves a
// word as two bytes, the high one first, and fetches opcodes like any other data.
#pragma once

#include "cpu/tms9900/state.h"

namespace vesk::tms9900 {

// 256 bytes of RAM, a decrementer and a flag register on the chip, all reached without waiting.
struct Tms9995 {
    static constexpr u32 cru_mask = 0x7fff;
    static constexpr u8 overflow_level = 2;

    static inline int cycles_left;

    // The RAM's last four bytes lie at the top of memory, where they are the LOAD vector.
    static bool is_internal_ram(u16 address) {
        return (address >= 0xf000 && address < 0xf0fc) || address >= 0xfffc;
    }
    static bool is_decrementer(u16 address) { return (address & ~1) == 0xfffa; }

    [[gnu::always_inline]] static u16 read_word(u16 address) {
        if (is_internal_ram(address)) return load_be<u16>(&cpu.internal_ram[address & 0xfe]);
        if (is_decrementer(address)) return read_decrementer();
        cycles_left -= cpu.word_wait_cycles;
        const u8 high = Memory::read_byte(address);
        return make_word(high, Memory::read_byte(address + 1));
    }

    static void write_word(u16 address, u16 value) {
        if (is_internal_ram(address)) return store_be(&cpu.internal_ram[address & 0xfe], value);
        if (is_decrementer(address)) return write_decrementer(value);
        cycles_left -= cpu.word_wait_cycles;
        Memory::write_byte(address, high_byte(value));
        Memory::write_byte(address + 1, low_byte(value));
    }

    static u8 read_byte(u16 address) {
        if (is_internal_ram(address)) return cpu.internal_ram[low_byte(address)];
        if (is_decrementer(address)) return u8(read_decrementer() >> (bit(address, 0) ? 0 : 8));
        cycles_left -= cpu.byte_wait_cycles;
        return Memory::read_byte(address);
    }

    static void write_byte(u16 address, u8 value) {
        if (is_internal_ram(address)) {
            cpu.internal_ram[low_byte(address)] = value;
        } else if (is_decrementer(address)) {
            write_decrementer(make_word(value, value));
        } else {
            cycles_left -= cpu.byte_wait_cycles;
            Memory::write_byte(address, value);
        }
    }

    static u8 read_cru_port(u32 port);
    static void write_cru_bit(u32 address, bool value);
    static void signal_external(u32 code) { port_write<u8>(code << 15, 0); }

    static void set_irq_line(int line, int state);
    static void update_pending();
    static void acknowledge(u8 level);

    static u16 read_decrementer();
    static void write_decrementer(u16 value);

    static void init();
    static void reset_peripherals(const void* configuration);
    static void before_save();
    static void after_load();
};

}  // namespace vesk::tms9900
