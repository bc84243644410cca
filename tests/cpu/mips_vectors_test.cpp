// The cases come from a little-endian processor with a load delay slot, 32 address lines and loose
// decoding. The adapters bridge those differences; what a core does not model is set aside.
#include <gtest/gtest.h>

#include <utility>

#include "base/text.h"
#include "core/cpu_interface.h"
#include "cpu/mips/mips.h"
#include "cpu/mips/state.h"
#include "cpu/r3000/state.h"
#include "cpu/vector_runner.h"

namespace vesk {
namespace {

using namespace mips;

u32 before(const VectorCase& test, const char* name) { return test.before.registers.at(name); }
u32 after(const VectorCase& test, const char* name) { return test.after.registers.at(name); }
std::string name_of(unsigned n) { return string_printf("r%u", n); }
// The value from before the instruction, and from before a load still in flight has landed.
u32 operand(const VectorCase& test, unsigned n) { return before(test, name_of(n).c_str()); }

Instruction instruction(const VectorCase& test) {
    u8 bytes[4];
    // The vectors store the word lowest byte first, and it is put together that way for the
    // big-endian core too.
    for (u32 n = 0; n < 4; ++n) bytes[n] = test.before.memory.at(before(test, "pc") + n);
    return {load_le<u32>(bytes)};
}

// The same instruction as an assembler would write it.
u32 tidied(Instruction in) {
    // These take no rd, and the cores decode strictly: a JR with rd set is a reserved instruction
    // to the PSX core. So 0x00201008 becomes 0x00200008. The funct tests mean something under
    // SPECIAL only, which is checked along with them.
    const bool moves_hi_lo = in.funct() == MTHI || in.funct() == MTLO;
    const bool multiplies = in.funct() >= MULT && in.funct() <= DIVU;
    if (in.op() == SPECIAL && (in.funct() == JR || moves_hi_lo || multiplies)) {
        return with_bits(in.word, 11, 5, 0);
    }
    if (in.op() == BLEZ || in.op() == BGTZ) return with_bits(in.word, 16, 5, 0);
    // Bit 16 stays, as it alone tells BLTZ from BGEZ once the linking forms are excluded: an rt of
    // 3 becomes 1, BGEZ.
    if (in.op() == REGIMM && in.rt() != BLTZAL && in.rt() != BGEZAL) {
        return with_bits(in.word, 17, 4, 0);
    }
    return in.word;
}

// Taken from the vector's expected end and not from what our core did.
bool traps(const VectorCase& test) { return after(test, "pc") == 0x80000080; }
bool divides_by_zero(const VectorCase& test) { return operand(test, instruction(test).rt()) == 0; }

int run_instruction(CpuRig& rig, const VectorCase& test, MipsRegisters& cpu) {
    const Instruction in = instruction(test);
    const u32 pc = before(test, "pc");
    {
        // The scope closes before the step, so the registers are filled in while CPU 0's context
        // is current and the rig then runs as usual.
        const CpuContextScope context(0);
        for (unsigned n = 0; n < 32; ++n) cpu.r[n] = operand(test, n);
        // LWL and LWR merge into the value still in flight for their own register. These cores
        // have no load in flight, so that value is put in place first.
        if ((in.op() == LWL || in.op() == LWR) && before(test, "ldreg") == in.rt()) {
            cpu.set_r(in.rt(), before(test, "ldval"));
        }
        cpu.pc = pc;
        cpu.hi = before(test, "hi");
        cpu.lo = before(test, "lo");
        // Kernel mode, with interrupts off: request bits that come with Cause cannot set off a
        // trap.
        cpu.cp0r[SR] = 0;
        cpu.cp0r[CAUSE] = before(test, "cause");
        cpu.cp0r[EPC] = before(test, "epc");
    }
    rig.load(pc, {tidied(in)}, 4);
    const int cycles = rig.step();
    // The tidied word was only for the fetch; the vector's own bytes go back so that memory ends
    // as the case describes it.
    for (u32 n = 0; n < 4; ++n) rig.byte(pc + n) = test.before.memory.at(pc + n);

    // The recorded bus addresses lack the segment, which is taken again from the effective
    // address: a write at 0x1000 made through 0xa0001000 is reported as 0xa0001000.
    constexpr u32 segment = 0xe0000000;
    const u32 address = operand(test, in.rs()) + in.immediate();
    for (BusByte& write : rig.memory_writes) write.address |= address & segment;
    return cycles;
}

// Our loads land at once: hold this one back, and let the one that was in flight arrive.
void report_registers(const VectorCase& test, const MipsRegisters& cpu, NamedValues& values) {
    RegisterFile r = cpu.r;
    const Instruction in = instruction(test);
    // Zero stands for no load, which is also right for a load into R0, where nothing can land.
    const unsigned loaded = in.op() >= LB && in.op() <= LWR && !traps(test) ? in.rt() : 0;
    // The new value is reported as in flight, and the register goes back to what it held before.
    if (loaded != 0) values["ldval"] = std::exchange(r[loaded], operand(test, loaded));

    const unsigned arriving = before(test, "ldreg");
    // The instruction's own write wins over the load that was in flight, and so does a new load to
    // the same register. A changed value is the sign of a write.
    const bool overwritten = arriving == loaded || r[arriving] != operand(test, arriving);
    if (arriving != 0 && !overwritten) r[arriving] = before(test, "ldval");

    for (unsigned n = 0; n < 32; ++n) values[name_of(n)] = r[n];
    values["hi"] = cpu.hi;
    values["lo"] = cpu.lo;
    values["cause"] = cpu.cp0r[CAUSE];
    values["epc"] = cpu.cp0r[EPC];
}

void report_flow(NamedValues& values, u32 pc, bool taken, u32 target) {
    values["pc"] = pc;
    values["take"] = taken;
    if (taken) values["target"] = target;
}

// With a register and a mask, only those bits are left out of the comparison, here the whole of
// HI; a departure that names no register covers the whole case.
constexpr Departure zero_hi = {"DIV DIVU", "a zero divisor changes nothing", "hi", ~0u,
                               divides_by_zero};
constexpr Departure zero_lo = {"DIV DIVU", "a zero divisor changes nothing", "lo", ~0u,
                               divides_by_zero};

// --- PSX CPU ---

constexpr Departure psx_departures[] = {
    zero_hi,
    zero_lo,
    {"*", "CE is for coprocessor exceptions only, and bit 30 is unused", "cause", 0x70000000,
     traps},
    {.groups = "*",
     .reason = "only a taken branch has a slot",
     .rule = [](auto& test) { return traps(test) && before(test, "slot") > before(test, "take"); }},
    {.groups = "BCondZ BEQ BNE BLEZ BGTZ J JAL JALR JR",
     .reason = "a branch in a slot drops the first target",
     .rule = [](auto& test) { return before(test, "take") != 0; }},
    {.groups = "JR JALR",
     .reason = "a misaligned target traps at the jump",
     .rule = [](auto& test) { return after(test, "target") % 4 != 0; }},
    {.groups = "JALR",
     .reason = "the link is written first",
     .rule = [](auto& test) { return instruction(test).rs() == instruction(test).rd(); }},
    {.groups = "BCondZ",
     .reason = "the link is written first",
     .rule = [](auto& test) { return instruction(test).rs() == LINK_REGISTER; }},
};

// A pending branch turns the instruction into one in a slot. A branch that was not taken leaves
// DELAY at zero, so the core sees no slot there, and the table sets aside the traps in which that
// would show.
int run_psx(CpuRig& rig, const VectorCase& test) {
    rig.set(PSXCPU_REG_DELAY, before(test, "take"));
    rig.set(PSXCPU_REG_DELAY_PC, before(test, "target"));
    return run_instruction(rig, test, psxcpu);
}

void report_psx(CpuRig&, const VectorCase& test, NamedValues& values) {
    const CpuContextScope context(0);
    report_registers(test, psxcpu, values);
    // A nonzero delay after the step means that the instruction itself was a taken branch, with
    // its target in delay_pc.
    report_flow(values, psxcpu.pc, psxcpu.delay, psxcpu.delay_pc);
}

TEST(Vectors, PsxCpu) {
    run_vectors({.type = CPU_PSXCPU,
                 .file = "r3000",
                 .departures = psx_departures,
                 .execute = run_psx,
                 .translate = report_psx});
}

// --- R3000 ---

constexpr Departure r3000_departures[] = {
    zero_hi,
    zero_lo,
    {.groups = "*", .reason = "exceptions are fewer and enter otherwise", .rule = traps},
    {"L[BHW]* S[BHW] SW[LR]", "the data is little-endian"},
};

// A taken branch outside a slot goes on through its own, which is empty memory: a NOP.
bool ran_slot;

int run_r3000(CpuRig& rig, const VectorCase& test) {
    // next_pc is written just for a taken branch; otherwise it keeps its resting value. This must
    // come before run_instruction, which makes the step.
    if (before(test, "take")) {
        const CpuContextScope context(0);
        r3000.next_pc = before(test, "target");
    }
    const int cycles = run_instruction(rig, test, r3000);
    // Two cycles mean that the branch and its slot ran in one step. The report function is not
    // given the cycle count, so it is kept in ran_slot.
    ran_slot = cycles == 2;

    // SWL and SWR write the rest of their word back as it was.
    const unsigned op = instruction(test).op();
    // The bytes put back come from empty memory and are zero, while the vector lists just the
    // bytes the instruction stores.
    std::erase_if(rig.memory_writes, [&](const BusByte& write) {
        return (op == SWL || op == SWR) && write.value == 0;
    });
    return cycles;
}

void report_r3000(CpuRig&, const VectorCase& test, NamedValues& values) {
    const CpuContextScope context(0);
    report_registers(test, r3000, values);
    // The core is already at the target. Reported is the moment before the slot: prev_pc is the
    // slot's address, and the pc reached is the target.
    if (ran_slot) return report_flow(values, r3000.prev_pc, true, r3000.pc);
    report_flow(values, r3000.pc, r3000.next_pc != NO_BRANCH, r3000.next_pc);
}

void run_r3000_vectors(CpuType type, std::span<const Departure> departures) {
    run_vectors({.type = type,
                 .file = "r3000",
                 .departures = departures,
                 .execute = run_r3000,
                 .translate = report_r3000});
}

// first(3) leaves off the last row, which sets data accesses aside for byte order. That row must
// stay last, and the count must follow any row added before it.
TEST(Vectors, R3000LE) { run_r3000_vectors(CPU_R3000LE, std::span(r3000_departures).first(3)); }
TEST(Vectors, R3000BE) { run_r3000_vectors(CPU_R3000BE, r3000_departures); }

}  // namespace
}  // namespace vesk
