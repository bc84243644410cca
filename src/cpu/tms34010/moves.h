// The TMS34010's moves of registers, fields and bytes, and the instructions that define a field.
#pragma once

#include "cpu/tms34010/access.h"

namespace vesk::tms34010 {

inline void assign(u32& d, u32 value) { d = value; }

inline void load(u32& d, u32 value) {
    d = value;
    set_nz(value);
    cpu.v_flag = false;
}

// --- What is moved ---

template <int F>
struct Field {
    static u32 size() { return cpu.fields[F].size; }
    static u32 read(u32 address) { return cpu.fields[F].read(address); }
    static void write(u32 address, u32 value) { cpu.fields[F].write(address, value); }
};

struct Byte {
    static u32 size() { return 8; }
    static u32 read(u32 address) { return read_signed_field<8>(address); }
    static void write(u32 address, u32 value) { write_field<8>(address, value); }
};

// --- Where it lies ---

enum Mode {
    INDIRECT,       // *R
    POSTINCREMENT,  // *R+
    PREDECREMENT,   // -*R
    DISPLACED,      // *R(offset)
    ABSOLUTE,       // @address
};

// Making one takes its words from the instruction stream; the register is used at the access.
template <typename Item, Mode M>
class MemoryOperand {
public:
    explicit MemoryOperand(u32& pointer) : pointer_(pointer) {
        if (M == DISPLACED) extension_ = fetch_signed_word();
        if (M == ABSOLUTE) extension_ = fetch_long();
    }

    u32 read() const {
        const u32 value = Item::read(begin_access());
        end_access();
        return value;
    }

    // `value` may be the pointer itself, which is then stored as decremented.
    void write(const u32& value) const {
        const u32 address = begin_access();
        Item::write(address, value);
        end_access();
    }

private:
    u32 begin_access() const {
        if (M == PREDECREMENT) pointer_ -= Item::size();
        return M == ABSOLUTE ? extension_ : pointer_ + extension_;
    }

    void end_access() const {
        if (M == POSTINCREMENT) pointer_ += Item::size();
    }

    u32& pointer_;
    u32 extension_ = 0;
};

// With an absolute address, the one register sits in Rd's place.
template <File R, typename Item, Mode To, int Cycles>
void move_to_memory() {
    MemoryOperand<Item, To>(rd<R>()).write(To == ABSOLUTE ? rd<R>() : rs<R>());
    charge(Cycles);
}

template <File R, typename Item, Mode From, int Cycles>
void move_from_memory() {
    load(rd<R>(), MemoryOperand<Item, From>(rs<R>()).read());
    charge(Cycles);
}

template <File R, typename Item, Mode From, Mode To, int Cycles>
void move_in_memory() {
    const MemoryOperand<Item, From> source(rs<R>());
    const MemoryOperand<Item, To> destination(rd<R>());
    destination.write(source.read());
    charge(Cycles);
}

// --- Register lists. Bit 15 is register 0 for MMTM, and register 15 for MMFM. ---

template <File R>
void move_multiple_to_memory() {
    const u16 list = fetch_word();
    u32& pointer = rd<R>();
    cpu.n_flag = !bit(pointer, 31);
    charge(2);
    for (u32 n = 0; n < 16; ++n) {
        if (!bit(list, 15 - n)) continue;
        pointer -= 32;
        write_field<32>(pointer, file_register<R>(n));
        charge(4);
    }
}

template <File R>
void move_multiple_from_memory() {
    const u16 list = fetch_word();
    u32& pointer = rd<R>();
    charge(3);
    for (int n = 15; n >= 0; --n) {
        if (!bit(list, n)) continue;
        file_register<R>(n) = read_field<32>(pointer);
        pointer += 32;
        charge(4);
    }
}

// --- Field definitions ---

template <int F>
void set_field() {
    cpu.fields[F] = decode_field(cpu.opcode);
    charge(F == 0 ? 1 : 2);
}

template <int F>
void exchange_field(u32& d) {
    const u32 old = encode_field(cpu.fields[F]);
    cpu.fields[F] = decode_field(d);
    d = old;
}

}  // namespace vesk::tms34010
