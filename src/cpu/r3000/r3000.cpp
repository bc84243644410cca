// The R3000: a MIPS I of either byte order on a 32-bit bus with 29 address lines. It raises no
// address or overflow exceptions here. The coprocessors are registers without operations, and the
// caches exist only for boot code that isolates them to size, test or clear them.
#include "cpu/r3000/r3000.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/bus.h"
#include "core/cpu_interface.h"
#include "core/machine.h"
#include "cpu/cpu_model.h"
#include "cpu/mips/dispatch.h"
#include "cpu/r3000/state.h"

namespace vesk {
namespace mips {

R3000Context r3000;

namespace {

constexpr u32 EXCEPTION_VECTOR = 0x80000180;  // the data sheet has 80000080
constexpr u32 PHYSICAL_MASK = 0x1fffffff;
constexpr const char* SAVE_MODULE = "r3000";

int r3000_icount;

// --- Exceptions ---

// As `pc` has moved on, an instruction's own exception returns behind it.
void r3000_exception(ExceptionCode code) {
    r3000.cp0r[CAUSE] &= ~0xffu;
    r3000.enter_exception(code, r3000.next_pc != NO_BRANCH, EXCEPTION_VECTOR);
    r3000.next_pc = NO_BRANCH;
}

void r3000_check_irqs() {
    if (r3000.interrupt_due()) r3000_exception(EXC_INTERRUPT);
}

// The line is never acknowledged: the board must clear it.
void r3000_set_irq_line(int line, int state) {
    if (line < 0 || line >= LINE_COUNT) return;
    r3000.set_line(line, state != LINE_CLEAR);
    r3000_check_irqs();
}

// --- Coprocessors ---

u32& cop_register(unsigned z, unsigned n) {
    return z == 0 ? r3000.cp0r[n] : r3000.cop_regs[z - 1][n];
}

void set_cop0(unsigned n, u32 value) {
    if (n == SR) {
        const u32 changed = value ^ r3000.cp0r[SR];
        if (changed & SR_ISC) r3000.cache_isolated = value & SR_ISC;
        if (changed & SR_SWC) r3000.caches_swapped = value & SR_SWC;
    } else if (n == CAUSE) {
        value = (r3000.cp0r[CAUSE] & CAUSE_LINES) | (value & ~CAUSE_LINES);
    }
    r3000.cp0r[n] = value;
    if (n == SR || n == CAUSE) r3000_check_irqs();
}

void cop0_operation(Instruction in) {
    switch (bits(in.word, 0, 25)) {
    case TLBR:
    case TLBWI:
    case TLBWR:
    case TLBP: return;
    case RFE: r3000.restore_from_exception(); return r3000_check_irqs();
    default: return r3000_exception(EXC_RESERVED);
    }
}

// --- Data ---

template <Endianess Order>
struct Data {
    static constexpr bool big_endian = Order == CPU_BIG_ENDIAN;
    using Memory = std::conditional_t<big_endian, Bus32beA29, Bus32leA29>;

    // Every byte address of an isolated cache has a whole cell to itself. Null beyond the last.
    template <typename T>
    static u32* cache_cell(u32 address) {
        const std::span<u32> cache = r3000.caches_swapped ? r3000.icache : r3000.dcache;
        const u32 index = (address & PHYSICAL_MASK) ^ (big_endian ? 4 - sizeof(T) : 0);
        return index < cache.size() ? &cache[index] : nullptr;
    }

    template <typename T>
    static T read(u32 address) {
        if (!r3000.cache_isolated) [[likely]] {
            return Memory::template read<T>(address);
        }
        const u32* const cell = cache_cell<T>(address);
        return T(cell ? *cell : 0xffffffff);
    }

    template <typename T>
    static void write(u32 address, T value) {
        if (!r3000.cache_isolated) [[likely]] {
            Memory::write(address, value);
        } else if (u32* const cell = cache_cell<T>(address)) {
            *cell = sizeof(T) == 2 ? with_bits(*cell, 0, 16, value) : value;
        }
    }

    // How many bits of the aligned word a partial-word access leaves out.
    template <Side S>
    static unsigned bits_left_out(u32 address) {
        return 8 * ((S == Side::left) == big_endian ? address % 4 : 3 - address % 4);
    }
};

// `word` moved up or down by `distance`, with the bits that this frees taken from `rest`.
u32 merge(bool upward, u32 word, unsigned distance, u32 rest) {
    return upward ? with_bits(rest, distance, 32 - distance, word)
                  : with_bits(rest, 0, 32 - distance, word >> distance);
}

template <Endianess Order>
struct R3000 {
    using Access = Data<Order>;

    static constexpr auto& cpu = r3000;
    static constexpr bool traps_overflow = false;
    static constexpr bool checks_unused_fields = false;
    static constexpr bool links_first = false;

    static u32 slot_address() { return cpu.pc; }
    static void branch(u32 target) { cpu.next_pc = target; }
    // An instruction that traps, outside a delay slot, into a vector that holds itself, with SR,
    // Cause and EPC left as they were, changes nothing else: it traps the same way again and again
    // until the slice ends, so the slice ends at once. A program that runs into an unused opcode
    // with nothing at the vector spends its time here.
    static void exception(ExceptionCode code) {
        const u32 sr = cpu.cp0r[SR];
        const u32 cause = cpu.cp0r[CAUSE];
        const u32 epc = cpu.cp0r[EPC];
        const bool in_sequence = cpu.pc == cpu.prev_pc + 4 && cpu.next_pc == NO_BRANCH;
        r3000_exception(code);
        if (in_sequence && cpu.pc == cpu.prev_pc && cpu.cp0r[SR] == sr &&
            cpu.cp0r[CAUSE] == cause && cpu.cp0r[EPC] == epc) [[unlikely]] {
            r3000_icount = std::min(r3000_icount, 1);
        }
    }

    template <typename T>
    static void load(unsigned rt, u32 address) {
        cpu.set_r(rt, T(Access::template read<std::make_unsigned_t<T>>(address)));
    }

    template <typename T>
    static void store(u32 address, T value) {
        Access::write(address, value);
    }

    template <Side S>
    static void load_part(unsigned rt, u32 address) {
        const unsigned distance = Access::template bits_left_out<S>(address);
        const u32 word = Access::template read<u32>(address & ~3u);
        cpu.set_r(rt, merge(S == Side::left, word, distance, cpu.r[rt]));
    }

    template <Side S>
    static void store_part(u32 address, u32 value) {
        const unsigned distance = Access::template bits_left_out<S>(address);
        const u32 word = distance == 0 ? 0 : Access::template read<u32>(address & ~3u);
        Access::write(address & ~3u, merge(S == Side::right, value, distance, word));
    }

    static void coprocessor(Instruction in) {
        const unsigned z = in.coprocessor();
        if (!cpu.may_use_coprocessor(z)) return exception(EXC_COP_UNUSABLE);
        if (z == 1 && !cpu.has_fpu) return;
        if (z == 0 && in.is_cop_operation()) return cop0_operation(in);
        if (z == 0 && in.rs() == MTC) return set_cop0(in.rd(), cpu.r[in.rt()]);

        switch (in.rs()) {
        case MFC: cpu.set_r(in.rt(), cop_register(z, in.rd())); break;
        case CFC: cpu.set_r(in.rt(), cpu.cop_ctrl[z][in.rd()]); break;
        case MTC: cop_register(z, in.rd()) = cpu.r[in.rt()]; break;
        case CTC: cpu.cop_ctrl[z][in.rd()] = cpu.r[in.rt()]; break;
        case BC:  // nothing drives the condition inputs, so they are false
            if (in.rt() > BCT) return exception(EXC_RESERVED);
            return Interpreter<R3000>::branch_if(in.rt() == BCF, in);
        default: exception(EXC_RESERVED);
        }
    }

    static void coprocessor_transfer(Instruction in, u32 address) {
        u32& value = cop_register(in.coprocessor(), in.rt());
        if (in.op() < SWC1) {
            value = Access::template read<u32>(address);
        } else {
            Access::write(address, value);
        }
    }
};

// --- Operations ---

struct Caches {
    std::vector<u32> instructions;
    std::vector<u32> data;
};

std::array<Caches, MAX_CPUS> caches_of_cpu;

R3000Config configuration(const void* param) {
    return param ? *static_cast<const R3000Config*>(param) : R3000Config{};
}

std::span<u32> make_cache(std::vector<u32>& cells, u32 size, const char* save_name) {
    cells.assign(size / sizeof(u32), 0);
    if (!cells.empty()) {
        state_save_add_u32(SAVE_MODULE, active_cpu, save_name, cells.data(), cells.size());
    }
    return cells;
}

// The caches are part of the saved state, so they are made once and last over resets.
void r3000_init() {
    const R3000Config config = configuration(Machine->mdesc->cpus[active_cpu].reset_arg);
    Caches& caches = caches_of_cpu[active_cpu];
    r3000.icache = make_cache(caches.instructions, config.icache_size, "icache");
    r3000.dcache = make_cache(caches.data, config.dcache_size, "dcache");
}

void r3000_reset(const void* param) {
    r3000.has_fpu = configuration(param).has_fpu;
    r3000.cache_isolated = false;
    r3000.caches_swapped = false;
    r3000.pc = RESET_VECTOR;
    r3000.next_pc = NO_BRANCH;
    r3000.cp0r[PRID] = PROCESSOR_ID;
    r3000.cp0r[SR] = 0;
}

// A slice runs over to take in a delay slot, but only one: branches in slots could go on for ever.
template <Endianess Order>
int r3000_execute(int cycles) {
    r3000_icount = cycles;
    while (true) {
        r3000.prev_pc = r3000.pc;
        const u32 word = Data<Order>::Memory::template fetch_opcode<u32>(r3000.pc);
        const bool in_slot = r3000.next_pc != NO_BRANCH;
        r3000.pc = in_slot ? std::exchange(r3000.next_pc, NO_BRANCH) : r3000.pc + 4;
        Interpreter<R3000<Order>>::run({word});
        if (--r3000_icount <= 0 && (in_slot || r3000.next_pc == NO_BRANCH)) break;
    }
    return cycles - r3000_icount;
}

template <Endianess Order>
u32 r3000_dasm(std::string& text, u32 pc) {
    text = string_printf("$%04X", Data<Order>::Memory::template fetch_opcode<u32>(pc));
    return 4;
}

// --- Registers ---

std::string special_text(int code) {
    constexpr int blank_text = 10000;
    const int n = code - R3000_REG_R0;
    if (n >= 0 && n < 32) return string_printf(n < 10 ? "R%d: %08X" : "R%d:%08X", n, r3000.r[n]);
    return code == blank_text ? "         " : "";
}

constexpr Register own_registers[] = {
    reg(R3000_REG_PC, "PC: %08X", r3000.pc).saved_as("pc"),
    reg(R3000_REG_SR, "SR: %08X", r3000.cp0r[SR]),
    reg(REG_PC, nullptr, r3000.pc).read_by([] { return r3000.pc & PHYSICAL_MASK; }),
    reg(REG_SP, nullptr, r3000.r[LINK_REGISTER]).read_by([] {
        return r3000.r[LINK_REGISTER] & PHYSICAL_MASK;
    }),
    reg(REG_PREVIOUSPC, nullptr, r3000.prev_pc).read_only().saved_as("prev_pc"),
    saved("next_pc", r3000.next_pc),
    saved("hi", r3000.hi),
    saved("lo", r3000.lo),
    saved("r", r3000.r),
    saved("cp0r", r3000.cp0r),
    saved("cop_regs", r3000.cop_regs),
    saved("cop_ctrl", r3000.cop_ctrl),
    saved("cache_isolated", r3000.cache_isolated),
    saved("caches_swapped", r3000.caches_swapped),
};

constexpr auto general_registers =
    register_file<32>([](int n) { return reg(R3000_REG_R0 + n, nullptr, r3000.r[n]); });

constexpr auto registers = join_registers(own_registers, general_registers);

// PC beside SR, then the general registers in two columns.
constexpr auto r3000_register_layout = [] {
    std::array<i8, 2 + 3 * 16> layout = {R3000_REG_PC, R3000_REG_SR};
    size_t next = 2;
    for (int n = 0; n < 16; ++n) {
        layout[next++] = NEXT_LINE;
        layout[next++] = i8(R3000_REG_R0 + n);
        layout[next++] = i8(R3000_REG_R0 + 16 + n);
    }
    return layout;
}();

constexpr WindowLayout r3000_window_layout = {
    {{0, 0, 30, 20}, {31, 0, 48, 14}, {0, 21, 30, 1}, {31, 15, 48, 7}, {0, 23, 80, 1}}};

template <Endianess Order>
constexpr CpuModel r3000_model = {
    .type = Order == CPU_BIG_ENDIAN ? CPU_R3000BE : CPU_R3000LE,
    .name = "R3000",
    .family = Order == CPU_BIG_ENDIAN ? "MIPS R3000 (big-endian)" : "MIPS R3000 (little-endian)",
    .version = "1.0",
    .file = "src/cpu/r3000/r3000",
    .register_layout = r3000_register_layout,
    .window_layout = r3000_window_layout,
    .special_text = special_text,

    .state = live_state<r3000>(),
    .save_module = SAVE_MODULE,
    .registers = registers,
    .irq_callback = &r3000.ack_callback,
    .icount = &r3000_icount,

    .init = r3000_init,
    .reset = r3000_reset,
    .execute = r3000_execute<Order>,
    .set_irq_line = r3000_set_irq_line,
    .dasm = r3000_dasm<Order>,
    .after_set_context = r3000_check_irqs,

    .irq_line_count = 1,
    .bus = Data<Order>::Memory::layout,
    .address_bits = 29,
    .endianess = Order,
    .align_unit = 4,
    .max_inst_len = 4,
};

}  // namespace
}  // namespace mips

extern const CpuTypeEntry cpu_r3000be_entry = cpu_type_entry<mips::r3000_model<CPU_BIG_ENDIAN>>();
extern const CpuTypeEntry cpu_r3000le_entry =
    cpu_type_entry<mips::r3000_model<CPU_LITTLE_ENDIAN>>();

}  // namespace vesk
