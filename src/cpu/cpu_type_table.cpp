// The table of CPU types, and the row that stands for no CPU at all.
#include "core/cpu_type.h"

namespace vesk {

// Each is defined by its core.
extern const CpuTypeEntry cpu_z80_entry;
// A const object has internal linkage unless it is declared extern, so each core's definition
// needs the keyword as well. The declarations run in the order of the table below, which makes a
// missing row easy to spot.
extern const CpuTypeEntry cpu_z180_entry;
extern const CpuTypeEntry cpu_8080_entry;
extern const CpuTypeEntry cpu_8085a_entry;
extern const CpuTypeEntry cpu_m6502_entry;
extern const CpuTypeEntry cpu_m65c02_entry;
extern const CpuTypeEntry cpu_m6510_entry;
extern const CpuTypeEntry cpu_n2a03_entry;
extern const CpuTypeEntry cpu_h6280_entry;
extern const CpuTypeEntry cpu_i86_entry;
extern const CpuTypeEntry cpu_i186_entry;
extern const CpuTypeEntry cpu_v20_entry;
extern const CpuTypeEntry cpu_v30_entry;
extern const CpuTypeEntry cpu_v33_entry;
extern const CpuTypeEntry cpu_v60_entry;
extern const CpuTypeEntry cpu_i8035_entry;
extern const CpuTypeEntry cpu_i8039_entry;
extern const CpuTypeEntry cpu_i8048_entry;
extern const CpuTypeEntry cpu_n7751_entry;
extern const CpuTypeEntry cpu_i8x41_entry;
extern const CpuTypeEntry cpu_m6800_entry;
extern const CpuTypeEntry cpu_m6801_entry;
extern const CpuTypeEntry cpu_m6802_entry;
extern const CpuTypeEntry cpu_m6803_entry;
extern const CpuTypeEntry cpu_m6808_entry;
extern const CpuTypeEntry cpu_hd63701_entry;
extern const CpuTypeEntry cpu_nsc8105_entry;
extern const CpuTypeEntry cpu_m6805_entry;
extern const CpuTypeEntry cpu_m68705_entry;
extern const CpuTypeEntry cpu_hd63705_entry;
extern const CpuTypeEntry cpu_hd6309_entry;
extern const CpuTypeEntry cpu_m6809_entry;
extern const CpuTypeEntry cpu_konami_entry;
extern const CpuTypeEntry cpu_m68000_entry;
extern const CpuTypeEntry cpu_m68010_entry;
extern const CpuTypeEntry cpu_m68ec020_entry;
extern const CpuTypeEntry cpu_m68020_entry;
extern const CpuTypeEntry cpu_t11_entry;
extern const CpuTypeEntry cpu_s2650_entry;
extern const CpuTypeEntry cpu_tms34010_entry;
extern const CpuTypeEntry cpu_tms34020_entry;
extern const CpuTypeEntry cpu_tms9980_entry;
extern const CpuTypeEntry cpu_tms9995_entry;
extern const CpuTypeEntry cpu_z8000_entry;
extern const CpuTypeEntry cpu_tms320c10_entry;
extern const CpuTypeEntry cpu_ccpu_entry;
extern const CpuTypeEntry cpu_adsp2100_entry;
extern const CpuTypeEntry cpu_adsp2105_entry;
extern const CpuTypeEntry cpu_psxcpu_entry;
extern const CpuTypeEntry cpu_asap_entry;
extern const CpuTypeEntry cpu_upd7810_entry;
extern const CpuTypeEntry cpu_r3000be_entry;
extern const CpuTypeEntry cpu_r3000le_entry;
extern const CpuTypeEntry cpu_arm_entry;
extern const CpuTypeEntry cpu_sh2_entry;

namespace {

// Gives the dummy's `icount` a real address, so that code which follows the pointer finds an int.
// The dummy's own operations neither read nor change it.
int dummy_icount;

// The context is ignored because there is no state to describe. Codes without a case here, the
// name, the flags and the layouts among them, give an empty text.
std::string dummy_info(const void*, int code) {
    switch (code) {
    case CPU_INFO_FAMILY: return "no CPU";
    case CPU_INFO_VERSION: return "0.0";
    case CPU_INFO_FILE: return "src/cpuintrf";
    case CPU_INFO_CREDITS: return "Part of Vesk.";
    default: return "";
    }
}

// A length of 1 agrees with `max_inst_len` in the entry and lets a listing that adds the length to
// its address move on. The address itself plays no part.
u32 dummy_dasm(std::string& text, u32) {
    text = "???";
    return 1;
}

// Each operation is a stub that can be called, apart from those left out, such as `burn` and the
// cycle tables. `execute` reports the whole slice as used: asked for 100 cycles it returns 100, so
// time passes as if a CPU had run. A context size of 0 means there is nothing to save or switch.
// `address_bits` and `endianess` repeat what the bus layout says and should change together with
// it.
constexpr CpuTypeEntry cpu_dummy_entry = {
    .type_number = CPU_DUMMY,
    .init = [] {},
    .reset = [](const void*) {},
    .exit = [] {},
    .execute = [](int cycles) { return cycles; },
    .get_context = [](void*) { return 0u; },
    .set_context = [](const void*) {},
    .get_reg = [](int) { return 0u; },
    .set_reg = [](int, u32) {},
    .set_irq_line = [](int, int) {},
    .set_irq_ack_callback = [](IrqAckCallback) {},
    .info = dummy_info,
    .dasm = dummy_dasm,
    .irq_line_count = 1,
    .icount = &dummy_icount,
    .bus = {8, CPU_LITTLE_ENDIAN, 16},
    .address_bits = 16,
    .endianess = CPU_LITTLE_ENDIAN,
    .align_unit = 1,
    .max_inst_len = 1,
};

}  // namespace

// Holds only addresses, so `constinit` can demand that it is ready before any dynamic
// initialisation, whatever order the cores' own files are initialised in. The position counts: the
// dummy is at index 0, the Z80 at 1 and the HuC6280 at 9, so a new type must go where its number
// belongs, not just anywhere. More rows than CPU_TYPE_COUNT fail to compile, but too few would
// leave null pointers at the end.
constinit const std::array<const CpuTypeEntry*, CPU_TYPE_COUNT> cpu_type_table = {
    &cpu_dummy_entry,    &cpu_z80_entry,       &cpu_z180_entry,    &cpu_8080_entry,
    &cpu_8085a_entry,    &cpu_m6502_entry,     &cpu_m65c02_entry,  &cpu_m6510_entry,
    &cpu_n2a03_entry,    &cpu_h6280_entry,     &cpu_i86_entry,     &cpu_i186_entry,
    &cpu_v20_entry,      &cpu_v30_entry,       &cpu_v33_entry,     &cpu_v60_entry,
    &cpu_i8035_entry,    &cpu_i8039_entry,     &cpu_i8048_entry,   &cpu_n7751_entry,
    &cpu_i8x41_entry,    &cpu_m6800_entry,     &cpu_m6801_entry,   &cpu_m6802_entry,
    &cpu_m6803_entry,    &cpu_m6808_entry,     &cpu_hd63701_entry, &cpu_nsc8105_entry,
    &cpu_m6805_entry,    &cpu_m68705_entry,    &cpu_hd63705_entry, &cpu_hd6309_entry,
    &cpu_m6809_entry,    &cpu_konami_entry,    &cpu_m68000_entry,  &cpu_m68010_entry,
    &cpu_m68ec020_entry, &cpu_m68020_entry,    &cpu_t11_entry,     &cpu_s2650_entry,
    &cpu_tms34010_entry, &cpu_tms34020_entry,  &cpu_tms9980_entry, &cpu_tms9995_entry,
    &cpu_z8000_entry,    &cpu_tms320c10_entry, &cpu_ccpu_entry,    &cpu_adsp2100_entry,
    &cpu_adsp2105_entry, &cpu_psxcpu_entry,    &cpu_asap_entry,    &cpu_upd7810_entry,
    &cpu_r3000be_entry,  &cpu_r3000le_entry,   &cpu_arm_entry,     &cpu_sh2_entry,
};

}  // namespace vesk
