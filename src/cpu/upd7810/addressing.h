// The operand fields of the uPD7810's opcodes, under their names in the manufacturer's tables. Each
// function takes the whole opcode byte that holds the field.
#pragma once

#include <utility>

#include "cpu/upd7810/peripherals.h"
#include "cpu/upd7810/state.h"

namespace vesk::upd7810 {

inline constexpr u16* pairs[] = {&cpu.va, &cpu.bc, &cpu.de, &cpu.hl, &cpu.ea};

// SP, BC, DE, HL, EA.
inline u16& rp(u8 opcode) { return opcode >> 4 == 0 ? cpu.sp : *pairs[opcode >> 4]; }

// VA, BC, DE, HL, EA.
inline u16& rp1(u8 opcode) { return *pairs[bits(opcode, 0, 3)]; }

// BC, DE, HL, from 1.
inline u16& rp3(u8 opcode) { return *pairs[bits(opcode, 0, 2)]; }

inline u8& half_of(u16& pair, u8 opcode) {
    return bit(opcode, 0) ? low_half(pair) : high_half(pair);
}

// V, A, B, C, D, E, H, L.
inline u8& r(u8 opcode) { return half_of(*pairs[bits(opcode, 1, 2)], opcode); }

// EAH, EAL, B, C, D, E, H, L.
inline u8& r1(u8 opcode) { return bits(opcode, 1, 2) == 0 ? half_of(cpu.ea, opcode) : r(opcode); }

// A, B, C, from 1.
inline u8& r2(u8 opcode) { return r(bits(opcode, 0, 2)); }

// An address in the working area, the page that V selects.
inline u16 wa() { return make_word(cpu.v(), fetch_operand()); }

// The address in a pair, which steps by the size of the transfer.
inline u16 rpa(u8 opcode, int size = 1) {
    switch (bits(opcode, 0, 3)) {
    case 1: return cpu.bc;
    case 2: return cpu.de;
    case 3: return cpu.hl;
    case 4: return std::exchange(cpu.de, cpu.de + size);
    case 5: return std::exchange(cpu.hl, cpu.hl + size);
    case 6: return std::exchange(cpu.de, cpu.de - size);
    default: return std::exchange(cpu.hl, cpu.hl - size);
    }
}

inline u16 indexed(u8 opcode) {
    switch (bits(opcode, 0, 3)) {
    case 3: return cpu.de + fetch_operand();
    case 4: return cpu.hl + cpu.a();
    case 5: return cpu.hl + cpu.b();
    case 6: return cpu.hl + cpu.ea;
    default: return cpu.hl + fetch_operand();
    }
}

// --- Special registers ---

// clang-format off
enum Special : u8 {
    PA = 0x00, PB, PC, PD, PF = 0x05, MKH, MKL,
    ANM = 0x08, SMH, SML, EOM, ETMM, TMM,
    MM = 0x10, MCC, MA, MB, MC, MF = 0x17,
    TXB = 0x18, RXB, TM0, TM1,
    CR0 = 0x20, CR1, CR2, CR3,
    ZCM = 0x28,
};

inline constexpr Special readable_specials[] = {
    PA, PB, PC, PD, PF, MKH, MKL, ANM, SMH, EOM, TMM, RXB, CR0, CR1, CR2, CR3};
inline constexpr Special writable_specials[] = {
    PA, PB, PC, PD, PF, MKH, MKL, ANM, SMH, SML, EOM, ETMM, TMM, MM, MCC, MA, MB, MC, MF,
    TXB, TM0, TM1, ZCM};
inline constexpr Special modifiable_specials[] = {PA, PB, PC, PD, PF, MKH, MKL, ANM, SMH, EOM, TMM};

inline constexpr u8* special_storage[] = {
    nullptr,    nullptr,    nullptr,    nullptr,    nullptr,   nullptr,  &cpu.mkh, &cpu.mkl,
    &cpu.anm,   &cpu.smh,   &cpu.sml,   &cpu.eom,   &cpu.etmm, &cpu.tmm, nullptr,  nullptr,
    &cpu.mm,    &cpu.mcc,   &cpu.ma,    &cpu.mb,    &cpu.mc,   nullptr,  nullptr,  &cpu.mf,
    &cpu.txb,   &cpu.rxb,   &cpu.tm[0], &cpu.tm[1], nullptr,   nullptr,  nullptr,  nullptr,
    &cpu.cr[0], &cpu.cr[1], &cpu.cr[2], &cpu.cr[3], nullptr,   nullptr,  nullptr,  nullptr,
    &cpu.zcm,
};
// clang-format on

inline Special sr(u8 opcode) { return Special(bits(opcode, 0, 6)); }

// The operation's field splits this one in two.
inline Special sr2(u8 opcode) { return Special(bit(opcode, 7) << 3 | bits(opcode, 0, 3)); }
constexpr u8 sr2_field(Special special) { return bit(special, 3) << 7 | bits(special, 0, 3); }

inline bool is_port(Special special) { return special <= PF; }

inline Upd7810Port port_of(Special special) {
    return special == PF ? UPD7810_PORT_F : Upd7810Port(special);
}

inline u8 read_special(Special special) {
    constexpr u8 readable_eom_bits = 0x22;
    if (is_port(special)) return upd7810_read_port(port_of(special));
    return special == EOM ? cpu.eom & readable_eom_bits : *special_storage[special];
}

inline void write_special(Special special, u8 value) {
    if (is_port(special)) {
        upd7810_write_port(port_of(special), value);
        return;
    }
    *special_storage[special] = value;
    if (special == EOM) upd7810_write_eom();
    if (special == TXB) cpu.tx_pending = true;
    if (special == TMM || special == ETMM || special == SMH) upd7810_clocks_changed();
}

}  // namespace vesk::upd7810
