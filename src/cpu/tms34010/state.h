// The live registers of the TMS34010 core, and the ways in which all its parts reach memory.
// Every address here is a bit address.
#pragma once

#include "base/bits.h"
#include "core/bus.h"
#include "cpu/tms34010/tms34010.h"

namespace vesk::tms34010 {

using Memory = Bus16leA29;

// A field or a pixel, by routines chosen when its size or treatment was last set.
using ReadRoutine = u32 (*)(u32 address);
using WriteRoutine = void (*)(u32 address, u32 value);

struct FieldDefinition {
    u32 size = 32;  // 1 to 32
    bool sign_extends = false;
    ReadRoutine read = nullptr;
    WriteRoutine write = nullptr;
};

inline constexpr Tms34010Config no_config;

struct Tms34010Context {
    // A0 to A14, SP, then B14 down to B0: register 15 of both files is the same word.
    std::array<u32, 31> regs{};
    u32 pc = 0;
    u32 opcode = 0;

    // The status word, taken apart. `st` holds it whole only for a saved state.
    bool n_flag = false;
    bool c_flag = false;
    bool z_flag = false;
    bool v_flag = false;
    bool pbx_flag = false;  // a block or a line is under way
    bool ie_flag = false;
    FieldDefinition fields[2];
    u32 st = 0;

    std::array<u16, 64> io_regs{};

    // What the I/O registers say about pixels.
    ReadRoutine read_pixel = nullptr;
    WriteRoutine write_pixel = nullptr;
    u32 pixel_size_shift = 0;
    u32 src_pitch = 0;
    u32 dst_pitch = 0;
    u32 mask_pitch = 0;

    // What the block under way has yet to pay and, if it is a huge one, to draw.
    i64 gfx_cycles = 0;
    u16 gfx_rows_left = 0;

    i32 last_update_vcount = 0;
    bool reset_deferred = false;
    bool is_34020 = false;
    const Tms34010Config* config = &no_config;
    IrqAckCallback irq_callback = nullptr;
};

inline Tms34010Context cpu;

// The CPU whose program is running, or -1. It tells the program's writes from the host's.
inline int executing_cpu = -1;

// --- Registers ---

enum File { FILE_A, FILE_B };

template <File R>
constexpr u32& file_register(u32 n) {
    return cpu.regs[R == FILE_A ? n : 30 - n];
}

inline constexpr u32& SP = file_register<FILE_A>(15);

inline u32 rd_number() { return bits(cpu.opcode, 0, 4); }

template <File R>
u32& rd() {
    return file_register<R>(rd_number());
}

template <File R>
u32& rs() {
    return file_register<R>(bits(cpu.opcode, 5, 4));
}

// A register as a point: two signed halves, with no carry between them.
constexpr i16 x_of(u32 point) { return i16(point); }
constexpr i16 y_of(u32 point) { return i16(point >> 16); }
constexpr u32 make_xy(int x, int y) { return make_dword(u16(y), u16(x)); }
constexpr u32 add_xy(u32 a, u32 b) { return make_xy(x_of(a) + x_of(b), y_of(a) + y_of(b)); }

inline void set_nz(u32 result) {
    cpu.n_flag = bit(result, 31);
    cpu.z_flag = result == 0;
}

u32 tms34010_get_st();
void tms34010_set_st(u32 st);
void tms34010_reset_st();

// --- Memory ---

inline u16 read_word(u32 address) { return Memory::read_word(address >> 3); }
inline void write_word(u32 address, u16 value) { Memory::write_word(address >> 3, value); }

inline u32 read_long(u32 address) {
    const u16 low = read_word(address);
    return make_dword(read_word(address + 16), low);
}

inline void write_long(u32 address, u32 value) {
    write_word(address, u16(value));
    write_word(address + 16, u16(value >> 16));
}

inline void tms34010_push32(u32 value) { write_long(SP -= 32, value); }

inline u32 tms34010_pop32() {
    const u32 value = read_long(SP);
    SP += 32;
    return value;
}

// --- The instruction stream ---

inline u16 opcode_at(u32 address) { return Memory::fetch_opcode<u16>(address >> 3); }

inline u16 fetch_word() {
    const u16 word = Memory::fetch_argument<u16>(cpu.pc >> 3);
    cpu.pc += 16;
    return word;
}

inline u32 fetch_signed_word() { return u32(i16(fetch_word())); }

inline u32 fetch_long() {
    const u16 low = fetch_word();
    return make_dword(fetch_word(), low);
}

inline void charge(int cycles) { tms34010_icount -= cycles; }

// A long instruction runs again and again, so that interrupts can come between.
inline void repeat_instruction() { cpu.pc -= 16; }

// --- Interrupts ---

// Bits of INTPEND and INTENB.
inline constexpr u16 INT_X1 = 0x0002;
inline constexpr u16 INT_X2 = 0x0004;
inline constexpr u16 INT_NMI = 0x0100;
inline constexpr u16 INT_HOST = 0x0200;
inline constexpr u16 INT_DISPLAY = 0x0400;
inline constexpr u16 INT_WINDOW = 0x0800;

inline constexpr u32 TRAP_RESET = 0;
inline constexpr u32 TRAP_ILLEGAL_OPCODE = 30;

// Goes through a trap's vector with a fresh status word.
void enter_trap(u32 number, bool saves_context);

// Nothing polls for interrupts: whatever may let one in calls this.
void tms34010_check_interrupt();

}  // namespace vesk::tms34010
