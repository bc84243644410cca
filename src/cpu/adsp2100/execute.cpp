// The instructions of the ADSP-2100 family. Each is one 24-bit word and takes one cycle, in which
// it may compute and move up to two words. Sources are read before any result is written.
#include "cpu/adsp2100/transfers.h"
#include "cpu/adsp2100/units.h"

namespace vesk::adsp2100 {
namespace {

constexpr u32 address_field(u32 op) { return bits(op, 4, 14); }
constexpr u16 data_field(u32 op) { return bits(op, 4, 16); }
constexpr u32 dreg_field(u32 op) { return bits(op, 4, 4); }
constexpr u32 group_field(u32 op) { return bits(op, 18, 2); }
constexpr u32 index_field(u32 op) { return bits(op, 0, 4); }

bool condition_holds(u32 op) { return adsp2100_condition_true(bits(op, 0, 4)); }

// --- Computations with moves --------------------------------------------------------------------

void compute_to_result(u32 op) { bit(op, 17) ? adsp2100_alu_to_ar(op) : adsp2100_mac_to_mr(op); }
void compute_to_feedback(u32 op) { bit(op, 17) ? adsp2100_alu_to_af(op) : adsp2100_mac_to_mf(op); }
void adsp2100_compute(u32 op) { bit(op, 18) ? compute_to_feedback(op) : compute_to_result(op); }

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

void compute_with_two_reads(u32 op) {
    compute_to_result(op);
    cpu.regs[AX0 + bits(op, 18, 2)] = DataMemory<DAG1>::load(op);
    cpu.regs[AY0 + bits(op, 20, 2)] = ProgramMemory::load(op >> 4);
}

// --- Program flow -------------------------------------------------------------------------------

void end_slice() { adsp2100_icount = 0; }

void transfer_control(u32 target, bool is_call) {
    if (is_call) adsp2100_pc_push(cpu.pc);
    cpu.pc = target;
}

// Only an interrupt ends a jump to itself.
void jump(u32 op) {
    if (condition_holds(op)) cpu.pc = address_field(op);
    if (cpu.pc == cpu.ppc) end_slice();
}

void call(u32 op) {
    if (condition_holds(op)) transfer_control(address_field(op), true);
}

void jump_indirect(u32 op) {
    if (condition_holds(op)) transfer_control(cpu.i[DAG2 + bits(op, 6, 2)], bit(op, 4));
}

void jump_on_flag_in(u32 op) {
    const u32 target = bits(op, 2, 2) << 12 | bits(op, 4, 12);
    if ((cpu.flag_in != 0) == bit(op, 1)) transfer_control(target, bit(op, 0));
}

void return_from(u32 op) {
    if (!condition_holds(op)) return;
    cpu.pc = adsp2100_pc_pop();
    if (bit(op, 4)) adsp2100_status_pop();
}

void do_until(u32 op) {
    adsp2100_loop_push(bits(op, 0, 18));
    adsp2100_pc_push(cpu.pc);
}

// --- Control ------------------------------------------------------------------------------------

void control_stacks(u32 op) {
    if (bit(op, 4)) adsp2100_pc_pop();
    if (bit(op, 3)) adsp2100_loop_pop();
    if (bit(op, 2)) adsp2100_cntr_pop();
    if (bit(op, 1)) bit(op, 0) ? adsp2100_status_pop() : adsp2100_status_push();
}

void control_flags_out(u32 op) {
    enum Action { KEEP, TOGGLE, CLEAR, SET };
    if (!condition_holds(op)) return;
    for (u32 n = 0; n < cpu.flag_out.size(); ++n) {
        const u32 action = bits(op, 4 + 2 * n, 2);
        if (action != KEEP) cpu.flag_out[n] = action == TOGGLE ? !cpu.flag_out[n] : action == SET;
    }
}

void control_modes(u32 op) {
    static constexpr struct {
        unsigned enable_bit, value_bit;
        MstatBit mode;
    } fields[] = {{5, 4, ALTERNATE_BANK}, {7, 6, BIT_REVERSE},    {9, 8, AV_LATCH},
                  {11, 10, AR_SATURATE},  {13, 12, INTEGER_MODE}, {15, 14, TIMER_ENABLE},
                  {3, 1, GO_MODE}};

    u32 mstat = cpu.mstat;
    for (const auto& field : fields) {
        if (bit(op, field.enable_bit))
            mstat = with_bit(mstat, field.mode, bit(op, field.value_bit));
    }
    adsp2100_set_mstat(mstat);
}

void move_register(u32 op) {
    write_register(bits(op, 10, 2), dreg_field(op), read_register(bits(op, 8, 2), index_field(op)));
}

// --- Decoding -----------------------------------------------------------------------------------

void run_class_0(u32 op) {
    switch (bits(op, 16, 4)) {
    case 0x2: return bit(op, 15) ? end_slice() : control_flags_out(op);  // IDLE
    case 0x3: return jump_on_flag_in(op);
    case 0x4: return control_stacks(op);
    case 0x5: return saturate_mr();
    case 0x6: return divide_sign(op);
    case 0x7: return divide_quotient(op);
    case 0x9: return adsp2100_post_modify(bit(op, 4) ? DAG2 : DAG1, op);
    case 0xa: return return_from(op);
    case 0xb: return jump_indirect(op);
    case 0xc: return control_modes(op);
    case 0xd: return move_register(op);
    case 0xe:
        if (condition_holds(op)) adsp2100_shift(op);
        return;
    case 0xf: return adsp2100_shift_immediate(op);
    default: return;  // NOP, and two reserved classes
    }
}

void run_class_1(u32 op) {
    switch (bits(op, 18, 2)) {
    case 1: return do_until(op);
    case 2: return jump(op);
    case 3: return call(op);
    }
    switch (bits(op, 16, 2)) {
    case 0: return with_register_move<adsp2100_shift>(op);
    case 1: return shift_with_transfer<ProgramMemory>(op);
    case 2: return shift_with_transfer<DataMemory<DAG1>>(op);
    case 3: return shift_with_transfer<DataMemory<DAG2>>(op);
    }
}

void run_class_2(u32 op) {
    if (bit(op, 19)) return with_register_move<adsp2100_compute>(op);
    if (condition_holds(op)) adsp2100_compute(op);
}

void run(u32 op) {
    const u32 group = group_field(op);
    const u32 index = index_field(op);
    switch (op >> 20) {
    case 0x0: return run_class_0(op);
    case 0x1: return run_class_1(op);
    case 0x2: return run_class_2(op);
    case 0x3: return write_register(group, index, sign_extend(address_field(op), 14));
    case 0x4: return write_data_register(index, data_field(op));
    case 0x5: return compute_with_transfer<ProgramMemory>(op);
    case 0x6: return compute_with_transfer<DataMemory<DAG1>>(op);
    case 0x7: return compute_with_transfer<DataMemory<DAG2>>(op);
    case 0x8: return write_register(group, index, read_data(address_field(op)));
    case 0x9: return write_data(address_field(op), u16(read_register(group, index)));
    case 0xa: return DataMemory<DAG1>::store(op, data_field(op));
    case 0xb: return DataMemory<DAG2>::store(op, data_field(op));
    case 0xc:
    case 0xd:
    case 0xe:
    case 0xf: return compute_with_two_reads(op);
    default: return;  // more than 24 bits
    }
}

}  // namespace

int adsp2100_execute(int cycles) {
    adsp2100_icount = cycles;
    do {
        cpu.ppc = cpu.pc;
        const u32 op = read_program(cpu.ppc);
        cpu.pc = address_after(cpu.ppc);
        run(op);
    } while (--adsp2100_icount > 0);
    return cycles - adsp2100_icount;
}

}  // namespace vesk::adsp2100
