// The instructions of the ADSP-2100 family. Each is one 24-bit word and takes one cycle, in which
// it may compute and move up to two words. Sources are read before any result is written.
#pragma once

#include "base/log.h"
#include "cpu/adsp2100/access.h"
#include "cpu/adsp2100/addressing.h"
#include "cpu/adsp2100/alu.h"

namespace vesk::adsp2100 {

// --- Conditions ---------------------------------------------------------------------------------

inline constexpr u32 COUNTER_NOT_EXPIRED = 14;

// For each value of ASTAT, a bit for each condition that holds.
inline constexpr auto adsp2100_condition_table = [] {
    std::array<u16, 256> table{};
    for (u32 astat = 0; astat < table.size(); ++astat) {
        // An overflow inverts the sign of a difference, so the two flags are compared. For 0x7fff
        // minus 0xffff (32767 minus -1) the result is 0x8000 with AN and AV both set, which counts
        // as not less.
        const bool less = bit(astat, AN) != bit(astat, AV);
        const bool greater = !less && !bit(astat, AZ);

        // EQ, GT, LT, AV, AC, NEG and MV, each followed by its opposite. Code 15 always holds.
        const bool even_codes[] = {bit(astat, AZ), greater,        less,           bit(astat, AV),
                                   bit(astat, AC), bit(astat, AS), bit(astat, MV), false};
        for (u32 pair = 0; pair < std::size(even_codes); ++pair) {
            // A true condition sets its even bit and a false one the odd bit above it, so exactly
            // one of each pair is set. ASTAT 0 gives 0xaaa6: GT is the one even code that holds.
            // The last pair is fixed at false, which sets bit 15.
            table[astat] |= 1 << (2 * pair + !even_codes[pair]);
        }
    }
    return table;
}();

// Testing the counter counts it down, and restores the outer count once it has expired.
inline bool adsp2100_condition_true(u32 code) {
    // Code 14 depends on the counter and not on ASTAT, so it can't come from the table.
    if (code != COUNTER_NOT_EXPIRED) return bit(adsp2100_condition_table[cpu.astat], code);
    // The count is lowered before the test: with CNTR at 3 the answers are true, true, false, so a
    // loop body runs three times.
    if (--cpu.cntr != 0) return true;
    adsp2100_cntr_pop();
    return false;
}

// A loop is decided as its last instruction is fetched, so a jump there has the last word.
inline u32 address_after(u32 pc) {
    if (pc == cpu.loop_end) {
        // The top of the PC stack is the loop's first instruction, pushed by do_until. It is read
        // without popping, as the next pass needs it again.
        if (adsp2100_condition_true(cpu.loop_condition)) return cpu.pc_stack.top();
        // Leaving the loop drops both entries that do_until pushed. Popping the loop stack also
        // makes the enclosing loop's end and condition current.
        adsp2100_loop_pop();
        adsp2100_pc_pop();
    }
    return (pc + 1) & ADDRESS_MASK;
}

// --- Instruction fields --------------------------------------------------------------------------

constexpr u32 address_field(u32 op) { return bits(op, 4, 14); }
constexpr u16 data_field(u32 op) { return bits(op, 4, 16); }
constexpr u32 dreg_field(u32 op) { return bits(op, 4, 4); }
constexpr u32 group_field(u32 op) { return bits(op, 18, 2); }
constexpr u32 index_field(u32 op) { return bits(op, 0, 4); }

// With code 14 this changes CNTR, so an instruction must ask once and keep the answer.
inline bool condition_holds(u32 op) { return adsp2100_condition_true(bits(op, 0, 4)); }

// --- Registers by group and index ---------------------------------------------------------------

enum RegisterGroup : u32 { DATA_GROUP, DAG1_GROUP, DAG2_GROUP, CONTROL_GROUP };

// A generator's group has four registers of each kind.
enum DagRegisterKind : u32 { INDEX, MODIFIER, LENGTH };

// clang-format off
enum ControlRegister : u32 {
    // The order gives the numbers that instructions use: IFC is 12 and OWRCNTR 13. Number 14 is
    // unassigned and ends in the default cases below.
    ASTAT, MSTAT, SSTAT, IMASK, ICNTL, CNTR, BLOCK_EXPONENT, PX,
    RX0, TX0, RX1, TX1, IFC, OWRCNTR, TOPPCSTACK = 15,
};
// clang-format on

inline void adsp2100_write_invalid() {
    error_log_printf("ADSP %04x: Writing to an invalid register!", cpu.ppc);
}

inline u32 adsp2100_read_invalid() {
    adsp2100_write_invalid();
    return 0;
}

inline void write_data_register(u32 index, u16 value) {
    // SE and MR2 hold eight bits, stored sign-extended: writing 0x0080 stores 0xff80.
    cpu.regs[index] = index == SE || index == MR2 ? i8(value) : value;
    // MR2 takes the sign of MR1, so 0x8000 in MR1 makes MR2 0xffff. To set both, write MR1 first.
    if (index == MR1) cpu.regs[MR2] = i16(value) >> 15;
}

// The upper two bits of the index choose the kind and the lower two the register. Index 6 on DAG2
// is kind 1, register 2, hence m[6].
inline u32 read_dag_register(Dag dag, u32 index) {
    const u32 n = dag + index % 4;
    switch (index / 4) {
    case INDEX: return cpu.i[n];
    case MODIFIER: return cpu.m[n];
    case LENGTH: return cpu.l[n];
    default: return adsp2100_read_invalid();
    }
}

inline void write_dag_register(Dag dag, u32 index, u32 value) {
    const u32 n = dag + index % 4;
    switch (index / 4) {
    case INDEX: return set_index(n, value);
    case MODIFIER: return set_modifier(n, value);
    case LENGTH: return set_length(n, value);
    default: return adsp2100_write_invalid();
    }
}

inline u32 read_control_register(u32 index) {
    switch (index) {
    case ASTAT: return cpu.astat;
    case MSTAT: return cpu.mstat;
    case SSTAT: return cpu.sstat;
    case IMASK: return cpu.imask;
    case ICNTL: return cpu.icntl;
    case CNTR: return cpu.cntr;
    case BLOCK_EXPONENT: return i16(cpu.regs[SB]);
    case PX: return cpu.px;
    case RX0:
    // The argument tells the second port from the first. Without a callback the port reads as 0.
    case RX1: return adsp2100_rx_callback ? adsp2100_rx_callback(index == RX1) : 0;
    // This read has a side effect: it takes the entry off the PC stack.
    case TOPPCSTACK: return adsp2100_pc_pop();
    default: return adsp2100_read_invalid();
    }
}

inline void write_control_register(u32 index, u32 value) {
    switch (index) {
    case ASTAT: cpu.astat = low_byte(value); break;
    // This has to go through the setter, which swaps the register banks when ALTERNATE_BANK
    // changes.
    case MSTAT: adsp2100_set_mstat(value); break;
    case IMASK:
        cpu.imask = value & 0x3f;
        // Unmasking may let a waiting interrupt in at once, which pushes the PC and redirects it.
        // The new mask must be stored before this call.
        adsp2100_check_irqs();
        break;
    case ICNTL:
        cpu.icntl = value & 0x1f;
        adsp2100_check_irqs();
        break;
    // A write to CNTR saves the outer count first, for the pop when the new one expires. OWRCNTR
    // replaces the count without saving it.
    case CNTR: adsp2100_cntr_push(); [[fallthrough]];
    case OWRCNTR: cpu.cntr = value & ADDRESS_MASK; break;
    // Five bits are kept as a signed number: 0x1f becomes -1.
    case BLOCK_EXPONENT: cpu.regs[SB] = sign_extend(value, 5); break;
    case PX: cpu.px = low_byte(value); break;
    case TX0:
    case TX1:
        if (adsp2100_tx_callback) adsp2100_tx_callback(index == TX1, value);
        break;
    case IFC: break;  // forcing and clearing interrupts is not modelled
    case TOPPCSTACK: adsp2100_pc_push(value & ADDRESS_MASK); break;
    default: adsp2100_write_invalid();
    }
}

inline u32 read_register(u32 group, u32 index) {
    switch (group) {
    // Data registers are widened with their sign, so 0x8000 reads as 0xffff8000. Each destination
    // cuts the value to its own width.
    case DATA_GROUP: return i16(cpu.regs[index]);
    case DAG1_GROUP: return read_dag_register(DAG1, index);
    case DAG2_GROUP: return read_dag_register(DAG2, index);
    default: return read_control_register(index);
    }
}

inline void write_register(u32 group, u32 index, u32 value) {
    switch (group) {
    case DATA_GROUP: return write_data_register(index, u16(value));
    case DAG1_GROUP: return write_dag_register(DAG1, index, value);
    case DAG2_GROUP: return write_dag_register(DAG2, index, value);
    default: return write_control_register(index, value);
    }
}

// --- Computations with moves --------------------------------------------------------------------

inline void compute_to_result(u32 op) {
    // Bit 17 chooses the ALU over the multiplier.
    bit(op, 17) ? adsp2100_alu_to_ar(op) : adsp2100_mac_to_mr(op);
}
inline void compute_to_feedback(u32 op) {
    bit(op, 17) ? adsp2100_alu_to_af(op) : adsp2100_mac_to_mf(op);
}
// Bit 18 sends the result to the feedback register, AF or MF, instead of AR or MR.
inline void adsp2100_compute(u32 op) {
    bit(op, 18) ? compute_to_feedback(op) : compute_to_result(op);
}

// The source is saved before the operation runs, so the move sees its old value even if the
// operation overwrites it. The move writes last and wins if both have the same destination.
template <void (*Operation)(u32)>
void with_register_move(u32 op) {
    const u16 value = cpu.regs[index_field(op)];
    Operation(op);
    write_data_register(dreg_field(op), value);
}

template <void (*Operation)(u32), typename Space>
void with_transfer(u32 op, bool is_write) {
    if (is_write) Space::store(op, cpu.regs[dreg_field(op)]);
    Operation(op);
    if (!is_write) write_data_register(dreg_field(op), Space::load(op));
}

template <typename Space>
void compute_with_transfer(u32 op) {
    with_transfer<adsp2100_compute, Space>(op, bit(op, 19));
}

template <typename Space>
void shift_with_transfer(u32 op) {
    with_transfer<adsp2100_shift, Space>(op, bit(op, 15));
}

// Bits 18 and 19 name a destination here, so bit 18 can't select feedback and the result goes to
// AR or MR. A field of 2 gives MX0 for the data read, or MY0 for the program read. The shift by 4
// brings DAG2's register fields to the low bits. None of these destinations needs sign extension,
// so they are written directly.
inline void compute_with_two_reads(u32 op) {
    compute_to_result(op);
    cpu.regs[AX0 + bits(op, 18, 2)] = DataMemory<DAG1>::load(op);
    cpu.regs[AY0 + bits(op, 20, 2)] = ProgramMemory::load(op >> 4);
}

// --- Program flow -------------------------------------------------------------------------------

inline void end_slice() { adsp2100_icount = 0; }

// The PC already points past the current instruction, so it is the return address. It must be
// pushed before the target replaces it.
inline void transfer_control(u32 target, bool is_call) {
    if (is_call) adsp2100_pc_push(cpu.pc);
    cpu.pc = target;
}

// Only an interrupt ends a jump to itself.
inline void jump(u32 op) {
    if (condition_holds(op)) cpu.pc = address_field(op);
    // PPC is the address of this instruction. Equality means it would just run again, so the rest
    // of the slice is given up.
    if (cpu.pc == cpu.ppc) end_slice();
}

inline void call(u32 op) {
    if (condition_holds(op)) transfer_control(address_field(op), true);
}

// The target comes from one of I4 to I7, which is not modified afterwards. Bit 4 makes it a call.
inline void jump_indirect(u32 op) {
    if (condition_holds(op)) transfer_control(cpu.i[DAG2 + bits(op, 6, 2)], bit(op, 4));
}

inline void jump_on_flag_in(u32 op) {
    // The address is split: bits 2-3 are its top two bits. With 3 there and 0x123 in bits 4-15,
    // the target is 0x3123.
    const u32 target = bits(op, 2, 2) << 12 | bits(op, 4, 12);
    if ((cpu.flag_in != 0) == bit(op, 1)) transfer_control(target, bit(op, 0));
}

inline void return_from(u32 op) {
    if (!condition_holds(op)) return;
    cpu.pc = adsp2100_pc_pop();
    // This must follow the PC pop. Restoring IMASK may admit an interrupt, which pushes the PC as
    // its return address.
    if (bit(op, 4)) adsp2100_status_pop();
}

inline void do_until(u32 op) {
    // The 18 bits are already in the loop stack's format: the end address above the 4-bit
    // condition.
    adsp2100_loop_push(bits(op, 0, 18));
    adsp2100_pc_push(cpu.pc);
}

// --- Control ------------------------------------------------------------------------------------

inline void control_stacks(u32 op) {
    if (bit(op, 4)) adsp2100_pc_pop();
    if (bit(op, 3)) adsp2100_loop_pop();
    if (bit(op, 2)) adsp2100_cntr_pop();
    // The status pop comes last because it may take an interrupt. Its return address would be lost
    // if the PC stack were popped afterwards.
    if (bit(op, 1)) bit(op, 0) ? adsp2100_status_pop() : adsp2100_status_push();
}

inline void control_flags_out(u32 op) {
    enum Action { KEEP, TOGGLE, CLEAR, SET };
    if (!condition_holds(op)) return;
    for (u32 n = 0; n < cpu.flag_out.size(); ++n) {
        // Each output has two bits, starting at bit 4 for FO: FL0 uses bits 6-7, and FL2 bits
        // 10-11.
        const u32 action = bits(op, 4 + 2 * n, 2);
        if (action != KEEP) cpu.flag_out[n] = action == TOGGLE ? !cpu.flag_out[n] : action == SET;
    }
}

inline void control_modes(u32 op) {
    static constexpr struct {
        unsigned enable_bit, value_bit;
        MstatBit mode;
    } fields[] = {{5, 4, ALTERNATE_BANK}, {7, 6, BIT_REVERSE},    {9, 8, AV_LATCH},
                  {11, 10, AR_SATURATE},  {13, 12, INTEGER_MODE}, {15, 14, TIMER_ENABLE},
                  {3, 1, GO_MODE}};

    // Changes are gathered in a copy and applied in one call, so the banks swap at most once. A
    // mode whose enable bit is clear keeps its value.
    u32 mstat = cpu.mstat;
    for (const auto& field : fields) {
        if (bit(op, field.enable_bit))
            mstat = with_bit(mstat, field.mode, bit(op, field.value_bit));
    }
    adsp2100_set_mstat(mstat);
}

inline void move_register(u32 op) {
    // The destination group is in bits 10-11 and the source group in bits 8-9. The read finishes
    // before the write starts, which matters when either one moves a stack.
    write_register(bits(op, 10, 2), dreg_field(op), read_register(bits(op, 8, 2), index_field(op)));
}

}  // namespace vesk::adsp2100
