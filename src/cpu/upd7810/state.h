// The registers of the uPD7810, and how it reaches code, memory and the stack.
#pragma once

#include "cpu/arithmetic.h"
#include "cpu/byte_access.h"
#include "cpu/upd7810/upd7810.h"

namespace vesk::upd7810 {

// The program status word.
inline constexpr u8 CY = 0x01;
inline constexpr u8 L0 = 0x04;  // the last instruction was MVI L or LXI HL
inline constexpr u8 L1 = 0x08;  // the last instruction was MVI A
inline constexpr u8 HC = 0x10;
inline constexpr u8 SK = 0x20;  // the next instruction is passed over
inline constexpr u8 Z = 0x40;

// Bits of `irr`. The same bits of MKH:MKL mask the requests from the timers to the serial port.
inline constexpr u16 IRR_NMI = 0x0001;
inline constexpr u16 IRR_TIMER0 = 0x0002;
inline constexpr u16 IRR_TIMER1 = 0x0004;
inline constexpr u16 IRR_INT1 = 0x0008;
inline constexpr u16 IRR_INT2 = 0x0010;
inline constexpr u16 IRR_RECEIVED = 0x0200;
inline constexpr u16 IRR_SENT = 0x0400;
inline constexpr u16 IRR_RECEIVE_ERROR = 0x0800;
inline constexpr u16 IRR_COUNTER_OVERFLOW = 0x1000;
inline constexpr u16 IRR_MASKABLE = 0x07fe;

struct Upd7810Context {
    u16 ppc = 0, pc = 0, sp = 0;
    u8 op = 0, op2 = 0;  // the opcode, and the one after a prefix
    u8 iff = 0;
    u8 psw = 0;
    bool halted = false;  // `pc` stays on the HLT
    u16 ea = 0, va = 0, bc = 0, de = 0, hl = 0;
    u16 ea2 = 0, va2 = 0, bc2 = 0, de2 = 0, hl2 = 0;

    u8 mkl = 0, mkh = 0;
    u16 irr = 0;  // requests, which only SKIT and SKNIT clear
    u16 itf = 0;  // further flags for those two

    // Ports. In MA, MB, MC and MF a set bit makes an input; in MCC, it gives a bit of C to a pin.
    u8 ma = 0xff, mb = 0xff, mc = 0xff, mf = 0xff, mcc = 0, mm = 0;
    u8 port_in[UPD7810_PORT_COUNT]{};  // the pins as last read
    u8 port_out[UPD7810_PORT_COUNT]{};
    u8 txd = 0, rxd = 0, sck = 0, ti = 0, to = 0, ci = 0, co0 = 0, co1 = 0;

    // The two timers and the event counter.
    u8 tmm = 0xff, etmm = 0xff, eom = 0;
    u8 cnt[2]{}, tm[2]{};
    u16 ecnt = 0, ecpt = 0, etm[2]{};

    // The serial port.
    u8 sml = 0, smh = 0;
    u8 txb = 0, rxb = 0;
    u16 tx_shift = 0, rx_shift = 0;
    u8 tx_bits_left = 0, rx_bits_left = 0;
    bool tx_pending = false;
    bool edges = false;  // the serial clock's phase

    // The converter and the zero-cross detector are only their registers.
    u8 anm = 0, zcm = 0, cr[4]{};

    // Cycles towards the next step of each timer, the event counter, TO and the serial clock.
    i32 ovc[2]{}, ovc_ecnt = 0, ovcf = 0, ovcs = 0;

    // Whether TO's own clock, the event counter or the serial clock has anything to do, as TMM,
    // ETMM, SMH and CI have it. Kept by upd7810_clocks_changed, since these four change seldom
    // and the clocks would otherwise decode them before every instruction.
    bool other_clocks = false;

    Upd7810OutputCallback line_callback = nullptr;
    IrqAckCallback irq_callback = nullptr;

    u8& a() { return low_half(va); }
    u8& v() { return high_half(va); }
    u8& b() { return high_half(bc); }
    u8& c() { return low_half(bc); }

    bool flag(u8 mask) const { return psw & mask; }
    void set_flag(u8 mask, bool set) { psw = (psw & ~mask) | flag_if(set, mask); }
    void skip_if(bool condition) { psw |= flag_if(condition, SK); }
};

inline Upd7810Context cpu;
inline int upd7810_icount;

using namespace byte_access;
inline constexpr auto& fetch_operand = Through<cpu>::fetch_operand;
inline constexpr auto& fetch_operand16 = Through<cpu>::fetch_operand16;
inline constexpr auto& push = Through<cpu>::push;
inline constexpr auto& pop = Through<cpu>::pop;
inline constexpr auto& call = Through<cpu>::call;

inline u8 fetch_opcode() { return Memory::fetch_opcode<u8>(cpu.pc++); }

// A pending skip or string effect belongs to the interrupted program, and comes back with RETI.
inline void enter_interrupt(u16 vector) {
    write(--cpu.sp, cpu.psw);
    cpu.psw &= ~(SK | L0 | L1);
    call(vector);
}

}  // namespace vesk::upd7810
