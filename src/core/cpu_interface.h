// Access to the machine's CPUs: `activecpu_` for the one that runs now, `cpunum_` for one by its
// number, `cputype_` for what is constant about a type. On misuse an accessor logs its name and
// gives 0 or an empty text.
#pragma once

#include <string>

#include "core/cpu_type.h"

namespace vesk {

struct CpuSlot;

extern int active_cpu;  // -1 while none is
extern int cpu_count;

// Logs the caller's name when no CPU is active.
bool has_active_cpu(const char* caller);

void cpu_interface_init();
[[nodiscard]] bool cpu_interface_add_cpu(int cpu, const CpuSlot& slot);
void cpu_interface_remove_cpu(int cpu);

// The row of one of the machine's CPUs.
const CpuTypeEntry& cpunum_entry(int cpu);

// Makes a CPU (or none, with -1) the active one, and returns to the one before.
void cpu_context_push(int cpu);
void cpu_context_pop();

class CpuContextScope {
public:
    explicit CpuContextScope(int cpu) { cpu_context_push(cpu); }
    ~CpuContextScope() { cpu_context_pop(); }
    CpuContextScope(const CpuContextScope&) = delete;
    CpuContextScope& operator=(const CpuContextScope&) = delete;
};

// Prints every CPU's state on standard output.
void cpu_dump_all_states();

// The only states that `activecpu_set_irq_line` takes: boards use `cpu_set_irq_line`.
inline constexpr int LINE_CLEAR_INTERNAL = 100;
inline constexpr int LINE_ASSERT_INTERNAL = 101;

void activecpu_adjust_icount(int delta);
int activecpu_get_icount();
void activecpu_reset_banking();
void activecpu_set_irq_line(int line, int state);
const void* activecpu_get_cycle_table(int which);
void activecpu_set_cycle_tbl(int which, const void* table);
u32 activecpu_get_reg(int regnum);
void activecpu_set_reg(int regnum, u32 value);
u32 activecpu_get_pc_byte();
void activecpu_set_op_base(u32 address);
u32 activecpu_dasm(std::string& text, u32 pc);
std::string activecpu_flags();
std::string activecpu_dump_reg(int regnum);
std::string activecpu_dump_state();

int cpunum_execute(int cpu, int cycles);
void cpunum_reset(int cpu, const void* param, IrqAckCallback irq_callback);
u8 cpunum_read_byte(int cpu, u32 address);
void cpunum_write_byte(int cpu, u32 address, u8 data);
const void* cpunum_get_cycle_table(int cpu, int which);
void cpunum_set_cycle_tbl(int cpu, int which, const void* table);
u32 cpunum_get_reg(int cpu, int regnum);
void cpunum_set_reg(int cpu, int regnum, u32 value);
u32 cpunum_get_pc_byte(int cpu);
void cpunum_set_op_base(int cpu, u32 address);
u32 cpunum_dasm(int cpu, std::string& text, u32 pc);
std::string cpunum_flags(int cpu);
std::string cpunum_dump_reg(int cpu, int regnum);
std::string cpunum_dump_state(int cpu);

// The CPU's saved registers; null while they are the live ones of its core.
void* cpunum_get_context_ptr(int cpu);

// --- A row's constants, each by all three roads. A type's flag bits are ignored. ----------------

int activecpu_default_irq_vector();
int activecpu_address_bits();
u32 activecpu_address_mask();
int activecpu_address_shift();
Endianess activecpu_endianess();
int activecpu_databus_width();
int activecpu_align_unit();
int activecpu_max_inst_len();
std::string activecpu_name();
std::string activecpu_core_family();
std::string activecpu_core_version();
std::string activecpu_core_file();
std::string activecpu_core_credits();
std::string activecpu_reg_layout();
std::string activecpu_win_layout();

int cpunum_default_irq_vector(int cpu);
int cpunum_address_bits(int cpu);
u32 cpunum_address_mask(int cpu);
int cpunum_address_shift(int cpu);
Endianess cpunum_endianess(int cpu);
int cpunum_databus_width(int cpu);
int cpunum_align_unit(int cpu);
int cpunum_max_inst_len(int cpu);
std::string cpunum_name(int cpu);
std::string cpunum_core_family(int cpu);
std::string cpunum_core_version(int cpu);
std::string cpunum_core_file(int cpu);
std::string cpunum_core_credits(int cpu);
std::string cpunum_reg_layout(int cpu);
std::string cpunum_win_layout(int cpu);

int cputype_default_irq_vector(u32 type);
int cputype_address_bits(u32 type);
u32 cputype_address_mask(u32 type);
int cputype_address_shift(u32 type);
Endianess cputype_endianess(u32 type);
int cputype_databus_width(u32 type);
int cputype_align_unit(u32 type);
int cputype_max_inst_len(u32 type);
std::string cputype_name(u32 type);
std::string cputype_core_family(u32 type);
std::string cputype_core_version(u32 type);
std::string cputype_core_file(u32 type);
std::string cputype_core_credits(u32 type);
std::string cputype_reg_layout(u32 type);
std::string cputype_win_layout(u32 type);

}  // namespace vesk
