// The frame that every CPU core shares. A core keeps its live state in one global struct, describes
// each of its types in a constant `CpuModel`, and gets that type's row of `cpu_type_table` from it:
//
//     extern const CpuTypeEntry cpu_z80_entry = cpu_type_entry<z80_model>();
//
// The frame supplies the context copy, register access, the texts and the save-state entries.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/text.h"
#include "core/cpu_type.h"
#include "cpu/register_table.h"

namespace vesk {

// A core's live state, as the frame sees it.
struct LiveState {
    void* data;
    u32 size;
    void (*clear)();
};

template <auto& State>
constexpr LiveState live_state() {
    static_assert(std::is_trivially_copyable_v<std::remove_reference_t<decltype(State)>>);
    return {&State, sizeof State, [] { State = {}; }};
}

// The line break of a register layout.
inline constexpr i8 NEXT_LINE = -1;

// Register window, disassembly, two memory windows and the command line: x, y, width, height.
using WindowLayout = std::array<std::array<i8, 4>, 5>;

struct CpuModel {
    CpuType type;

    // --- Texts ---
    const char* name;
    const char* family;
    const char* version;
    const char* file;  // equal for the types that share one live state, and only for them
    const char* credits = "Part of Vesk.";
    std::span<const i8> register_layout;  // register numbers and NEXT_LINE
    WindowLayout window_layout;

    // A letter for each bit of that register, highest first. A clear bit shows as a dot.
    int flags_register = 0;
    std::string_view flag_letters;

    // Asked first for every code, for texts that the tables cannot give; empty leaves it to them.
    std::string (*special_text)(int code) = nullptr;

    // --- State ---
    LiveState state;
    const char* save_module;
    std::span<const Register> registers;
    IrqAckCallback* irq_callback = nullptr;  // within the state
    int* icount;

    // The nth word on the stack, for REG_SP_CONTENTS - n.
    u32 (*read_stack)(u32 n) = nullptr;
    void (*write_stack)(u32 n, u32 value) = nullptr;

    // --- Operations. All but `reset`, `execute`, `set_irq_line` and `dasm` are optional. ---
    void (*init)() = nullptr;  // runs on a cleared state whose entries are registered
    void (*reset)(const void* param);
    void (*exit)() = nullptr;
    int (*execute)(int cycles);
    void (*burn)(int cycles) = nullptr;
    void (*set_irq_line)(int line, int state);
    u32 (*dasm)(std::string& text, u32 pc);
    const void* (*get_cycle_table)(int which) = nullptr;
    void (*set_cycle_table)(int which, const void* table) = nullptr;

    // Bring into step whatever the core keeps outside its state.
    void (*after_set_context)() = nullptr;

    // Run with the CPU active. `after_load` rebuilds what is derived, and brings back into range
    // whatever serves as an index.
    void (*before_save)() = nullptr;
    void (*after_load)() = nullptr;

    // --- Lines and bus, as in `CpuTypeEntry` ---
    int irq_line_count;
    int default_irq_vector = 0;
    int nmi_acknowledged_as = NMI_LINE;
    BusLayout bus;
    u32 (*onchip_read)(u32 offset, u32 mem_mask) = nullptr;
    void (*onchip_write)(u32 offset, u32 data, u32 mem_mask) = nullptr;
    u32 program_base = 0;
    int address_shift = 0;
    int address_bits;
    Endianess endianess;
    int align_unit = 1;
    int max_inst_len;
};

// One letter for each set bit of `flags` and a dot for each clear one, the last letter for bit 0.
std::string flags_text(std::string_view letters, u32 flags);

// A `dasm` that shows the opcode unit at `pc` as a number.
template <typename Memory, typename Unit>
u32 dasm_as_number(std::string& text, u32 pc) {
    const u32 opcode = Memory::template fetch_opcode<Unit>(pc);
    text = string_printf("$%0*X", int(2 * sizeof(Unit)), opcode);
    return sizeof(Unit);
}

namespace cpu_frame {

void init(const CpuModel& model);
u32 get_context(const CpuModel& model, void* destination);
void set_context(const CpuModel& model, const void* source);
u32 get_reg(const CpuModel& model, int number);
void set_reg(const CpuModel& model, int number, u32 value);
void set_irq_callback(const CpuModel& model, IrqAckCallback callback);
std::string info(const CpuModel& model, const void* context, int code);

// A frame function as an operation of one model.
template <const CpuModel& Model, auto Function, typename... Arguments>
auto bound(Arguments... arguments) {
    return Function(Model, arguments...);
}

}  // namespace cpu_frame

template <const CpuModel& Model>
constexpr CpuTypeEntry cpu_type_entry() {
    using namespace cpu_frame;
    return {
        .type_number = Model.type,
        .init = bound<Model, init>,
        .reset = Model.reset,
        .exit = Model.exit,
        .execute = Model.execute,
        .burn = Model.burn,
        .get_context = bound<Model, get_context, void*>,
        .set_context = bound<Model, set_context, const void*>,
        .get_cycle_table = Model.get_cycle_table,
        .set_cycle_table = Model.set_cycle_table,
        .get_reg = bound<Model, get_reg, int>,
        .set_reg = bound<Model, set_reg, int, u32>,
        .set_irq_line = Model.set_irq_line,
        .set_irq_ack_callback = bound<Model, set_irq_callback, IrqAckCallback>,
        .info = bound<Model, info, const void*, int>,
        .dasm = Model.dasm,
        .irq_line_count = Model.irq_line_count,
        .default_irq_vector = Model.default_irq_vector,
        .nmi_acknowledged_as = Model.nmi_acknowledged_as,
        .icount = Model.icount,
        .bus = Model.bus,
        .onchip_read = Model.onchip_read,
        .onchip_write = Model.onchip_write,
        .program_base = Model.program_base,
        .address_shift = Model.address_shift,
        .address_bits = Model.address_bits,
        .endianess = Model.endianess,
        .align_unit = Model.align_unit,
        .max_inst_len = Model.max_inst_len,
    };
}

}  // namespace vesk
