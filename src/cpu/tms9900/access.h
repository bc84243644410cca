// What the instructions stand on: the workspace, general operands, the context switch and the CRU.
#pragma once

#include "base/log.h"
#include "cpu/tms9900/peripherals.h"

namespace vesk::tms9900 {

// Workspace registers with a fixed use.
inline constexpr u32 LINK = 11;
// BLWP, XOP and RTWP rely on R13 to R15, while BL and XOP use R11 and CRU instructions R12.
inline constexpr u32 CRU_BASE = 12;
inline constexpr u32 OLD_WP = 13;
inline constexpr u32 OLD_PC = 14;
inline constexpr u32 OLD_ST = 15;

// Each vector is a WP and a PC.
inline constexpr u16 RESET_VECTOR = 0x0000;
inline constexpr u16 MACRO_INSTRUCTION_VECTOR = 0x0008;
inline constexpr u16 FIRST_XOP_VECTOR = 0x0040;
inline constexpr u16 LOAD_VECTOR = 0xfffc;
inline constexpr u16 VECTOR_SIZE = 4;

// The board is told bits 7-5 of IDLE, RSET, CKON, CKOF and LREX.
inline constexpr u32 IDLE_SIGNAL = 2;

constexpr u16 even(u16 address) { return address & ~1; }

// The sum wraps with the address space: with WP at 0xfff0, R15 lies at 0x000e.
inline u16 register_address(u32 n) { return u16(cpu.wp + 2 * n); }

template <typename Chip>
struct Access {
    static constexpr bool is_9995 = std::is_same_v<Chip, Tms9995>;

    // Memory accesses charge for themselves, on top of this.
    static void spend(int on_9980, int on_9995) {
        Chip::cycles_left -= is_9995 ? on_9995 : on_9980;
    }

    template <typename T = u16>
    [[gnu::always_inline]] static T read(u16 address) {
        return T(sizeof(T) == 1 ? Chip::read_byte(address) : Chip::read_word(address));
    }

    // The type of the value picks the width, so callers must pass an exact u8 or u16; a plain int
    // would be ambiguous between the two overloads.
    static void write(u16 address, u8 value) { Chip::write_byte(address, value); }
    static void write(u16 address, u16 value) { Chip::write_word(address, value); }

    static u16 read_register(u32 n) { return read(register_address(n)); }
    static void write_register(u32 n, u16 value) { write(register_address(n), value); }

    [[gnu::always_inline]] static u16 next_word() {
        const u16 word = read(cpu.pc);
        cpu.pc += 2;
        return word;
    }

    // The address that a six-bit operand field stands for, odd or even.
    [[gnu::always_inline]] static u16 effective_address(u32 field, u32 operand_size) {
        // Decoding has side effects: it may fetch an index word, step a register and charge
        // cycles. It must therefore run once per operand, source before destination. Only the low
        // six bits matter, so a whole opcode may be passed; 0x35 gives R5 with auto-increment.
        const u32 n = bits(field, 0, 4);
        const auto mode = Mode(bits(field, 4, 2));
        return mode == Mode::direct ? register_address(n) : memory_address(mode, n, operand_size);
    }

    template <typename T = u16>
    [[gnu::always_inline]] static u16 operand_address(u32 field) {
        const u16 address = effective_address(field, sizeof(T));
        return sizeof(T) == 1 ? address : even(address);
    }

    static void workspace_switch(u16 vector) {
        // The old values are stored through the new WP, so they are held before WP changes. The
        // status goes out unaltered: callers that change it do so afterwards, or RTWP would bring
        // back the wrong bits. Vector 0x0040 takes WP from 0x0040 and PC from 0x0042.
        const u16 old_wp = cpu.wp;
        const u16 old_pc = cpu.pc;
        cpu.wp = even(read(vector));
        cpu.pc = even(read(vector + 2));
        write_register(OLD_WP, old_wp);
        write_register(OLD_PC, old_pc);
        write_register(OLD_ST, cpu.st);
    }

    static int cru_base() { return read_register(CRU_BASE) >> 1; }

    static void cru_output(int address, int count, u16 value) {
        if (error_log_enabled()) {
            error_log_printf("PC %4.4x Write CRU %x for %x =%x\n", cpu.pc, address, count, value);
        }
        for (int n = 0; n < count; ++n) {
            Chip::write_cru_bit((address + n) & Chip::cru_mask, bit(value, n));
        }
    }

    static u16 cru_input(int address, int count) {
        if (error_log_enabled()) error_log_printf("Read CRU %x for %x\n", address, count);
        // Starting inside a port, up to 8 bits touch two ports and up to 16 touch three: 7 + 16 is
        // 23 of 24 bits. A negative address works too: -3 masks to 0x7ffd, which is port 0xfff,
        // and -3 & 7 gives its bit 5.
        const int ports = count > 8 ? 3 : 2;
        u32 value = 0;
        for (int n = 0; n < ports; ++n) {
            const u32 port = ((address + 8 * n) & Chip::cru_mask) / 8;
            value |= Chip::read_cru_port(port) << 8 * n;
        }
        return u16(bits(value, address & 7, count));
    }

private:
    // The order is the encoding of the two mode bits.
    enum class Mode { direct, indirect, indexed, auto_increment };

    static u16 memory_address(Mode mode, u32 n, u32 operand_size) {
        if (mode == Mode::indexed) {
            // R0 cannot index: its encoding is the symbolic mode.
            spend(8, n == 0 ? 4 : 12);
            const u16 base = next_word();
            return n == 0 ? base : u16(base + read_register(n));
        }
        const u16 address = read_register(n);
        if (mode == Mode::indirect) {
            spend(4, 4);
        } else {
            spend(operand_size == 1 ? 6 : 8, 12);
            // The register steps by the operand's size, but the caller gets the address from
            // before the step.
            write_register(n, u16(address + operand_size));
        }
        return address;
    }
};

}  // namespace vesk::tms9900
