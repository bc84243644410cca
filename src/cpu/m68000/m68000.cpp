// What all four CPUs share.
#include "cpu/m68000/m68000.h"

#include "base/log.h"
#include "core/cpu_interface.h"
#include "cpu/m68000/models.h"

namespace vesk {

int m68k::m68k_cycle_counter;

void set_m68k_reset_callback(int cpu, void (*callback)()) {
    const CpuType type = cpu >= 0 && cpu < cpu_count ? cpunum_entry(cpu).type_number : CPU_DUMMY;
    if (type < CPU_M68000 || type > CPU_M68020) {
        constexpr const char* complaint = "Trying to set m68k reset vector on non-68k cpu\n";
        error_log_printf("%s", complaint);
        fatal_error("%s", complaint);
    }
    const CpuContextScope context(cpu);
    if (type == CPU_M68000 || type == CPU_M68010) {
        m68k::M68000::state.reset_out_hook = callback;
    } else {
        m68k::M68020::state.reset_out_hook = callback;
    }
}

}  // namespace vesk
