/*
 * Reaches a CPU core through its row, for the active CPU, for a CPU by number, or for a bare type.
 * cpu_interface_init clears the state, then CPUs are added in ascending order from 0. After that,
 * a numbered call that needs the live core pushes its CPU, runs the active-CPU code and pops. CPUs
 * on one core share its single register set, so switch_to copies registers out and in when the
 * owner changes. The row lookups give null on misuse, which the accessors turn into a default such
 * as zero or empty text.
 */
#include "core/cpu_interface.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "base/bits.h"
#include "base/guarded_alloc.h"
#include "base/log.h"
#include "base/text.h"
#include "core/bus.h"
#include "core/machine_description.h"

namespace vesk {

int active_cpu = -1;
int cpu_count = 0;

namespace {

// CPUs that run on one core are a family. The core holds the registers of one of them at a time;
// the others wait in their context buffers.
struct CpuRuntime {
    CpuTypeEntry entry{};
    int family = 0;  // the number of its first CPU
    // Out of date while this CPU's registers are live in the core; refreshed when another CPU of
    // the family takes over.
    GuardedBlock context;
};

std::array<CpuRuntime, MAX_CPUS> cpu_runtime;
// Indexed by family number, not by CPU. Holds the CPU whose registers are in the core, or -1 when
// the next switch must load them from a buffer without saving first.
std::array<int, MAX_CPUS> family_live_cpu;
// The CPUs to return to, innermost last. An entry of -1 means that none was active.
std::vector<int> context_stack;

// Copies registers only when the family's owner changes. With CPUs 0 and 1 in one family and 2 in
// another, going from 0 to 1 saves 0 and loads 1, but going from 1 to 2 and back to 1 leaves the
// registers of 1 where they are.
void switch_to(int cpu) {
    if (cpu != active_cpu && cpu >= 0) {
        const CpuRuntime& runtime = cpu_runtime[cpu];
        const int owner = std::exchange(family_live_cpu[runtime.family], cpu);
        // The old owner must be saved before set_context below overwrites the core's registers. An
        // owner of -1 has nothing to save.
        if (owner != cpu && owner >= 0) {
            cpu_runtime[owner].entry.get_context(cpu_runtime[owner].context.data());
        }
        // The new CPU is active and its memory selected before its registers are loaded, so
        // whatever set_context calls finds the right CPU.
        active_cpu = cpu;
        memory_switch_cpu(cpu);
        if (owner != cpu) runtime.entry.set_context(runtime.context.data());
    }
    // This also covers -1: no CPU is active then, but the core keeps its registers and the family
    // its owner.
    active_cpu = cpu;
}

// Finds the lowest-numbered CPU with the same file text. The search ends at `cpu` itself at the
// latest, but it calls `info` on the rows before it, so those must already be filled in. If CPUs 0
// and 2 share a text, both get family 0.
int family_of(int cpu) {
    const auto file = [](int n) { return cpu_runtime[n].entry.info(nullptr, CPU_INFO_FILE); };
    int first = 0;
    while (file(first) != file(cpu)) ++first;
    return first;
}

// The three roads to a row. Each gives null after logging a misuse.
const CpuTypeEntry* active_entry(const char* caller) {
    return has_active_cpu(caller) ? &cpu_runtime[active_cpu].entry : nullptr;
}

// The limit is cpu_count, not MAX_CPUS, so a CPU is out of reach here until cpu_interface_add_cpu
// has finished with it.
const CpuTypeEntry* numbered_entry(int cpu, const char* caller) {
    if (cpu >= 0 && cpu < cpu_count) return &cpu_runtime[cpu].entry;
    error_log_printf("%s() called for invalid cpu num!\n", caller);
    return nullptr;
}

const CpuTypeEntry* type_entry(u32 type, const char* caller) {
    // The flags go first, since they lie above the table's range: 0x8001 is CPU_FLAG_AUDIO plus
    // type 1, and becomes CPU_Z80.
    type &= ~CPU_FLAGS_MASK;
    if (type < CPU_TYPE_COUNT) return cpu_type_table[type];
    error_log_printf("%s() called with invalid cpu type!\n", caller);
    return nullptr;
}

// Calls `function` with the CPU active.
template <typename Function, typename... Arguments>
auto with_cpu(int cpu, const char* caller, Function function, Arguments&&... arguments) {
    using Result = decltype(function(arguments...));
    // An invalid number runs nothing and gives the result type's empty value; for a void function
    // this is simply a return.
    if (!numbered_entry(cpu, caller)) return Result();
    const CpuContextScope context(cpu);
    // The arguments are passed on as named variables, so a reference parameter, such as the text
    // of a disassembly, fills the caller's own object. The scope switches back after the result
    // has been made.
    return function(arguments...);
}

// Reads one member of a row, or gives a zero value for a null row. For the byte order that zero is
// CPU_LITTLE_ENDIAN.
template <typename T>
T field(const CpuTypeEntry* entry, T CpuTypeEntry::*member) {
    return entry ? entry->*member : T();
}

// Uses the program counter's width, not that of the bus in `bus.address_bits`, which may be
// larger.
u32 address_mask(const CpuTypeEntry* entry) { return entry ? low_mask(entry->address_bits) : 0; }
int databus_width(const CpuTypeEntry* entry) { return entry ? entry->bus.data_bits : 0; }

std::string info(const CpuTypeEntry* entry, int code) {
    return entry ? entry->info(nullptr, code) : "";
}

// Lays out the register texts in the order the core's layout gives, wrapping before an item that
// would pass the line width.
std::string register_lines() {
    constexpr size_t line_width = 79;
    std::string text;
    size_t column = 0;
    for (const char regnum : activecpu_reg_layout()) {
        const bool line_break = i8(regnum) == -1;
        const std::string item = line_break ? "" : activecpu_dump_reg(regnum);
        // The 1 is the space after the item. At column 70 an item of 8 characters fits, as 70 + 8
        // + 1 is 79, while one of 9 moves to the next line.
        if (line_break || (!item.empty() && column + item.size() + 1 > line_width)) {
            text += '\n';
            column = 0;
        }
        // Skips registers without text, and the layout's line breaks, whose newline has been added
        // above.
        if (item.empty()) continue;
        text += item + ' ';
        column += item.size() + 1;
    }
    return text;
}

}  // namespace

bool has_active_cpu(const char* caller) {
    if (active_cpu < 0) error_log_printf("%s() called with no active cpu!\n", caller);
    return active_cpu >= 0;
}

void cpu_interface_init() {
    // Types index the table directly, so a row in the wrong place would give a machine another
    // CPU's core. A mismatch stops the program here.
    for (u32 type = 0; type < CPU_TYPE_COUNT; ++type) {
        const CpuTypeEntry* const entry = cpu_type_table[type];
        if (entry->type_number != type) {
            fatal_error("CPU #%d [%s] wrong ID %d: check enum CPU_... in src/cpuintrf!\n", type,
                        cputype_name(type).c_str(), entry->type_number);
        }
    }
    cpu_runtime = {};
    family_live_cpu.fill(-1);
    context_stack.clear();
    active_cpu = -1;
    cpu_count = 0;
}

// Gives false without raising cpu_count when the context buffer cannot be had. The row and family
// are set by then, but init has not run.
bool cpu_interface_add_cpu(int cpu, const CpuSlot& slot) {
    CpuRuntime& runtime = cpu_runtime[cpu];
    runtime.entry = slot.entry();
    runtime.family = family_of(cpu);

    // A null destination asks the core for the size alone.
    const u32 size = runtime.entry.get_context(nullptr);
    if (size == 0) {
        error_log_printf("CPU #%d claims to need no context buffer!\n", cpu);
        return false;
    }
    runtime.context = GuardedBlock(size);
    if (!runtime.context) {
        error_log_printf("CPU #%d failed to allocate context buffer (%d bytes)!\n", cpu, size);
        return false;
    }

    // The count of cycles left is the core's own, shared by its CPUs and kept from one run to the
    // next; a CPU's state holds it. A run starts it at 0 as the program's start does, so that a CPU
    // that never runs (a sound CPU with sound off) saves no count left by an earlier run.
    *runtime.entry.icount = 0;
    // Set directly rather than through switch_to, which would load the still unfilled buffer into
    // the core. Init needs an active CPU, and its result is then copied out as the CPU's starting
    // state.
    active_cpu = cpu;
    runtime.entry.init();
    runtime.entry.get_context(runtime.context.data());
    active_cpu = -1;
    // The next CPU of the family will run its own init on the same core, so nobody owns the
    // registers now. The first switch to this CPU loads them from its buffer.
    family_live_cpu[runtime.family] = -1;
    cpu_count = cpu + 1;
    return true;
}

void cpu_interface_remove_cpu(int cpu) {
    CpuRuntime& runtime = cpu_runtime[cpu];
    // The exit function is optional in a row, and a null one is skipped.
    if (runtime.entry.exit) runtime.entry.exit();
    runtime.context = {};
}

// Checked against the array's size only: a number below MAX_CPUS that was not added gives an empty
// row, and one outside it throws.
const CpuTypeEntry& cpunum_entry(int cpu) { return cpu_runtime.at(cpu).entry; }

void cpu_context_push(int cpu) {
    context_stack.push_back(active_cpu);
    switch_to(cpu);
}

// Needs a matching push, as the stack is not checked for being empty. CpuContextScope keeps the
// two paired.
void cpu_context_pop() {
    const int previous = context_stack.back();
    context_stack.pop_back();
    switch_to(previous);
}

void cpu_dump_all_states() {
    // Each dump makes its CPU active for a moment and then restores the one before.
    for (int cpu = 0; cpu < cpu_count; ++cpu) std::puts(cpunum_dump_state(cpu).c_str());
    std::fflush(stdout);
}

// --- The active CPU -----------------------------------------------------------------------------

void activecpu_adjust_icount(int delta) {
    if (const auto* entry = active_entry(__func__)) *entry->icount += delta;
}

int activecpu_get_icount() {
    const auto* entry = active_entry(__func__);
    return entry ? *entry->icount : 0;
}

void activecpu_reset_banking() {
    // Points opcode fetching at the byte address of the current program counter.
    if (has_active_cpu(__func__)) mem_set_opbase(activecpu_get_pc_byte());
}

void activecpu_set_irq_line(int line, int state) {
    const auto* entry = active_entry(__func__);
    if (!entry) return;
    if (state == LINE_CLEAR_INTERNAL || state == LINE_ASSERT_INTERNAL) {
        // Taking off 100 maps the two internal states to what the core expects: 100 becomes
        // LINE_CLEAR (0) and 101 becomes LINE_ASSERT (1).
        entry->set_irq_line(line, state - LINE_CLEAR_INTERNAL);
    } else {
        error_log_printf(
            "activecpu_set_irq_line called when cpu_set_irq_line should have been used!\n");
    }
}

const void* activecpu_get_cycle_table(int which) {
    const auto* entry = active_entry(__func__);
    // Cycle tables are optional: a core without them gives null here, and setting one does
    // nothing.
    return entry && entry->get_cycle_table ? entry->get_cycle_table(which) : nullptr;
}

void activecpu_set_cycle_tbl(int which, const void* table) {
    const auto* entry = active_entry(__func__);
    if (entry && entry->set_cycle_table) entry->set_cycle_table(which, table);
}

u32 activecpu_get_reg(int regnum) {
    const auto* entry = active_entry(__func__);
    return entry ? entry->get_reg(regnum) : 0;
}

void activecpu_set_reg(int regnum, u32 value) {
    if (const auto* entry = active_entry(__func__)) entry->set_reg(regnum, value);
}

u32 activecpu_get_pc_byte() {
    const auto* entry = active_entry(__func__);
    if (!entry) return 0;
    const u32 pc = entry->get_reg(REG_PC);
    const int shift = entry->address_shift;
    // A negative count cannot be used in a C++ shift, so the sign picks the direction. A shift of
    // -1 turns counter 0x100 into byte 0x200, and a shift of 3 turns 0x1000 into 0x200, before the
    // base is added.
    return entry->program_base + (shift < 0 ? pc << -shift : pc >> shift);
}

void activecpu_set_op_base(u32 address) {
    if (has_active_cpu(__func__)) mem_set_opbase(address);
}

u32 activecpu_dasm(std::string& text, u32 pc) {
    const auto* entry = active_entry(__func__);
    // Without an active CPU the length is 1, not 0, so a caller stepping through code still moves
    // on.
    return entry ? entry->dasm(text, pc) : 1;
}

std::string activecpu_flags() { return info(active_entry(__func__), CPU_INFO_FLAGS); }
std::string activecpu_dump_reg(int regnum) { return info(active_entry(__func__), regnum); }

std::string activecpu_dump_state() {
    if (!has_active_cpu(__func__)) return "";
    const u32 pc = activecpu_get_reg(REG_PC);
    std::string instruction;
    activecpu_dasm(instruction, pc);
    // The counter is padded to its width in hex digits, rounded up: 16 bits give 4 digits and 17
    // give 5.
    return string_printf("CPU #%d [%s]\n", active_cpu, activecpu_name().c_str()) +
           register_lines() + string_printf("\n%0*X: ", (activecpu_address_bits() + 3) / 4, pc) +
           instruction + "\n\n";
}

// --- A CPU by its number ------------------------------------------------------------------------

int cpunum_execute(int cpu, int cycles) {
    return with_cpu(cpu, __func__, [&] {
        // Done with the CPU already switched in, since the opcode base is worked out from its live
        // program counter.
        if (opcodes_sought_each_slice()) activecpu_reset_banking();
        return cpu_runtime[cpu].entry.execute(cycles);
    });
}

void cpunum_reset(int cpu, const void* param, IrqAckCallback irq_callback) {
    with_cpu(cpu, __func__, [&] {
        // The base is set before the reset, so a base the core chooses while resetting is not
        // overwritten.
        mem_set_opbase(0);
        cpu_runtime[cpu].entry.reset(param);
        // Installed after the reset, which may clear the core's callback. A null argument leaves
        // the core's own setting alone.
        if (irq_callback) cpu_runtime[cpu].entry.set_irq_ack_callback(irq_callback);
    });
}

u8 cpunum_read_byte(int cpu, u32 address) { return with_cpu(cpu, __func__, mem_read<u8>, address); }

void cpunum_write_byte(int cpu, u32 address, u8 data) {
    with_cpu(cpu, __func__, mem_write<u8>, address, data);
}

const void* cpunum_get_cycle_table(int cpu, int which) {
    return with_cpu(cpu, __func__, activecpu_get_cycle_table, which);
}

void cpunum_set_cycle_tbl(int cpu, int which, const void* table) {
    with_cpu(cpu, __func__, activecpu_set_cycle_tbl, which, table);
}

u32 cpunum_get_reg(int cpu, int regnum) {
    return with_cpu(cpu, __func__, activecpu_get_reg, regnum);
}

void cpunum_set_reg(int cpu, int regnum, u32 value) {
    with_cpu(cpu, __func__, activecpu_set_reg, regnum, value);
}

u32 cpunum_get_pc_byte(int cpu) { return with_cpu(cpu, __func__, activecpu_get_pc_byte); }

void cpunum_set_op_base(int cpu, u32 address) {
    with_cpu(cpu, __func__, activecpu_set_op_base, address);
}

u32 cpunum_dasm(int cpu, std::string& text, u32 pc) {
    // Raises a length of 0 to 1, both for an invalid CPU and for a core that reports 0.
    return std::max(with_cpu(cpu, __func__, activecpu_dasm, text, pc), 1u);
}

std::string cpunum_flags(int cpu) { return with_cpu(cpu, __func__, activecpu_flags); }

std::string cpunum_dump_reg(int cpu, int regnum) {
    return with_cpu(cpu, __func__, activecpu_dump_reg, regnum);
}

std::string cpunum_dump_state(int cpu) { return with_cpu(cpu, __func__, activecpu_dump_state); }

// Being live is not the same as being active: the last CPU to use a core stays its owner while a
// CPU of another family runs. An invalid number also gives null, after a log entry.
void* cpunum_get_context_ptr(int cpu) {
    if (!numbered_entry(cpu, __func__)) return nullptr;
    const CpuRuntime& runtime = cpu_runtime[cpu];
    return family_live_cpu[runtime.family] == cpu ? nullptr : runtime.context.data();
}

// --- A row's constants --------------------------------------------------------------------------

int activecpu_default_irq_vector() {
    return field(active_entry(__func__), &CpuTypeEntry::default_irq_vector);
}
int activecpu_address_bits() { return field(active_entry(__func__), &CpuTypeEntry::address_bits); }
u32 activecpu_address_mask() { return address_mask(active_entry(__func__)); }
int activecpu_address_shift() {
    return field(active_entry(__func__), &CpuTypeEntry::address_shift);
}
Endianess activecpu_endianess() { return field(active_entry(__func__), &CpuTypeEntry::endianess); }
int activecpu_databus_width() { return databus_width(active_entry(__func__)); }
int activecpu_align_unit() { return field(active_entry(__func__), &CpuTypeEntry::align_unit); }
int activecpu_max_inst_len() { return field(active_entry(__func__), &CpuTypeEntry::max_inst_len); }
std::string activecpu_name() { return info(active_entry(__func__), CPU_INFO_NAME); }
std::string activecpu_core_family() { return info(active_entry(__func__), CPU_INFO_FAMILY); }
std::string activecpu_core_version() { return info(active_entry(__func__), CPU_INFO_VERSION); }
std::string activecpu_core_file() { return info(active_entry(__func__), CPU_INFO_FILE); }
std::string activecpu_core_credits() { return info(active_entry(__func__), CPU_INFO_CREDITS); }
std::string activecpu_reg_layout() { return info(active_entry(__func__), CPU_INFO_REG_LAYOUT); }
std::string activecpu_win_layout() { return info(active_entry(__func__), CPU_INFO_WIN_LAYOUT); }

// The constants by number come straight from the CPU's row, so no registers are copied and the
// active CPU stays as it is.
int cpunum_default_irq_vector(int cpu) {
    return field(numbered_entry(cpu, __func__), &CpuTypeEntry::default_irq_vector);
}
int cpunum_address_bits(int cpu) {
    return field(numbered_entry(cpu, __func__), &CpuTypeEntry::address_bits);
}
u32 cpunum_address_mask(int cpu) { return address_mask(numbered_entry(cpu, __func__)); }
int cpunum_address_shift(int cpu) {
    return field(numbered_entry(cpu, __func__), &CpuTypeEntry::address_shift);
}
Endianess cpunum_endianess(int cpu) {
    return field(numbered_entry(cpu, __func__), &CpuTypeEntry::endianess);
}
int cpunum_databus_width(int cpu) { return databus_width(numbered_entry(cpu, __func__)); }
int cpunum_align_unit(int cpu) {
    return field(numbered_entry(cpu, __func__), &CpuTypeEntry::align_unit);
}
int cpunum_max_inst_len(int cpu) {
    return field(numbered_entry(cpu, __func__), &CpuTypeEntry::max_inst_len);
}
std::string cpunum_name(int cpu) { return info(numbered_entry(cpu, __func__), CPU_INFO_NAME); }
std::string cpunum_core_family(int cpu) {
    return info(numbered_entry(cpu, __func__), CPU_INFO_FAMILY);
}
std::string cpunum_core_version(int cpu) {
    return info(numbered_entry(cpu, __func__), CPU_INFO_VERSION);
}
std::string cpunum_core_file(int cpu) { return info(numbered_entry(cpu, __func__), CPU_INFO_FILE); }
std::string cpunum_core_credits(int cpu) {
    return info(numbered_entry(cpu, __func__), CPU_INFO_CREDITS);
}
std::string cpunum_reg_layout(int cpu) {
    return info(numbered_entry(cpu, __func__), CPU_INFO_REG_LAYOUT);
}
std::string cpunum_win_layout(int cpu) {
    return info(numbered_entry(cpu, __func__), CPU_INFO_WIN_LAYOUT);
}

// The constants by type come from the shared table and need neither an active CPU nor an added
// one.
int cputype_default_irq_vector(u32 type) {
    return field(type_entry(type, __func__), &CpuTypeEntry::default_irq_vector);
}
int cputype_address_bits(u32 type) {
    return field(type_entry(type, __func__), &CpuTypeEntry::address_bits);
}
u32 cputype_address_mask(u32 type) { return address_mask(type_entry(type, __func__)); }
int cputype_address_shift(u32 type) {
    return field(type_entry(type, __func__), &CpuTypeEntry::address_shift);
}
Endianess cputype_endianess(u32 type) {
    return field(type_entry(type, __func__), &CpuTypeEntry::endianess);
}
int cputype_databus_width(u32 type) { return databus_width(type_entry(type, __func__)); }
int cputype_align_unit(u32 type) {
    return field(type_entry(type, __func__), &CpuTypeEntry::align_unit);
}
int cputype_max_inst_len(u32 type) {
    return field(type_entry(type, __func__), &CpuTypeEntry::max_inst_len);
}
std::string cputype_name(u32 type) { return info(type_entry(type, __func__), CPU_INFO_NAME); }
std::string cputype_core_family(u32 type) {
    return info(type_entry(type, __func__), CPU_INFO_FAMILY);
}
std::string cputype_core_version(u32 type) {
    return info(type_entry(type, __func__), CPU_INFO_VERSION);
}
std::string cputype_core_file(u32 type) { return info(type_entry(type, __func__), CPU_INFO_FILE); }
std::string cputype_core_credits(u32 type) {
    return info(type_entry(type, __func__), CPU_INFO_CREDITS);
}
std::string cputype_reg_layout(u32 type) {
    return info(type_entry(type, __func__), CPU_INFO_REG_LAYOUT);
}
std::string cputype_win_layout(u32 type) {
    return info(type_entry(type, __func__), CPU_INFO_WIN_LAYOUT);
}

}  // namespace vesk
