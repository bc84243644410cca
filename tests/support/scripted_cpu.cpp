/*
 * Runs a CPU core whose registers are one shared struct, copied in and out by the context calls,
 * so that several CPUs can use it in turn. An instruction costs a fixed number of cycles and hands
 * the loaded registers to the one shared script. Slots are pointed at a table of these functions.
 */
#include "support/scripted_cpu.h"

#include <deque>

#include "base/text.h"
#include "core/cpu_interface.h"
#include "core/save_state.h"

namespace vesk {

std::function<void(ScriptedRegisters&)> cpu_script;

namespace {

ScriptedRegisters live;
int icount;

void init() {
    // This clears the acknowledge callback too, so it has to be installed after init and before an
    // interrupt is taken.
    live = {};
    state_save_add("scripted", active_cpu, "pc", live.pc);
    state_save_add("scripted", active_cpu, "interrupts", live.interrupts);
    state_save_add("scripted", active_cpu, "irq line", live.irq_line);
}

int execute(int cycles) {
    icount = cycles;
    while (icount > 0) {
        if (live.irq_line) {
            // Taking the interrupt does not itself drop the line: while it stays asserted, another
            // is taken before each instruction.
            live.last_vector = live.acknowledge(0);
            ++live.interrupts;
        }
        icount -= scripted_cycles_per_instruction;
        ++live.pc;
        if (cpu_script) cpu_script(live);
    }
    // The last instruction may overrun: with icount otherwise left alone, 25 cycles run three
    // instructions and return 30.
    return cycles - icount;
}

u32 get_context(void* destination) {
    // A null destination asks for the size alone.
    if (destination) *static_cast<ScriptedRegisters*>(destination) = live;
    return sizeof live;
}

std::string info(const void*, int code) {
    switch (code) {
    case 1: return string_printf("PC:%04X", live.pc);
    case CPU_INFO_NAME: return "Scripted";
    case CPU_INFO_FILE: return "scripted";
    case CPU_INFO_REG_LAYOUT: return "\x01";
    default: return "";
    }
}

u32 dasm(std::string& text, u32) {
    text = "step";
    return 1;
}

}  // namespace

CpuSlot& make_scripted(CpuSlot& slot, BusLayout bus) {
    // An entry depends only on the CPU type and the bus, so machines that share both share one.
    // The table then stops growing, and a process that builds machine after machine holds the same
    // memory from one to the next.
    static std::deque<CpuTypeEntry> entries;
    for (const CpuTypeEntry& entry : entries) {
        if (entry.type_number == slot.type() && entry.bus == bus) {
            slot.custom_core = &entry;
            return slot;
        }
    }
    // Slots keep pointers to these entries. A deque leaves them in place as it grows at the end,
    // where a vector could move them.
    slot.custom_core = &entries.emplace_back(CpuTypeEntry{
        .type_number = slot.type(),
        .init = init,
        .reset = [](const void*) { ++live.resets; },
        .execute = execute,
        .get_context = get_context,
        .set_context =
            [](const void* from) { live = *static_cast<const ScriptedRegisters*>(from); },
        .get_reg = [](int) { return live.pc; },
        .set_reg = [](int, u32 value) { live.pc = value; },
        .set_irq_line = [](int line,
                           int state) { live.irq_line = line == 0 ? state : live.irq_line; },
        .set_irq_ack_callback = [](IrqAckCallback callback) { live.acknowledge = callback; },
        .info = info,
        .dasm = dasm,
        .irq_line_count = 1,
        .default_irq_vector = 0xff,
        .icount = &icount,
        .bus = bus,
        .address_bits = bus.address_bits,
        .endianess = bus.byte_order,
        .align_unit = 1,
        .max_inst_len = 1});
    return slot;
}

ScriptedRegisters scripted_registers(int cpu) {
    // The return value is copied before the scope ends, while live still holds this CPU's
    // registers.
    const CpuContextScope context(cpu);
    return live;
}

}  // namespace vesk
