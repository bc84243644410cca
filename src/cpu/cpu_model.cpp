/*
 * Carries out the operations that cores share, each driven by the constant `CpuModel` passed in.
 * Initialisation clears the core's one live state, notes which model the active CPU runs and
 * registers the named rows, so that the save-state hooks can later find the model by CPU number.
 * Register access, texts and context copies work on that live state, and only `info` swaps another
 * context in by itself.
 */
#include "cpu/cpu_model.h"

#include <cstring>
#include <vector>

#include "base/bits.h"
#include "core/cpu_interface.h"

namespace vesk {
namespace {

std::array<const CpuModel*, MAX_CPUS> model_of_cpu;

// The registry takes a function only once, so each CPU has its own.
template <void (*CpuModel::*Hook)(), int Cpu>
void run_hook() {
    (model_of_cpu[Cpu]->*Hook)();
}

// Needs an initialiser for each CPU number: an entry left out would be a null function pointer.
template <void (*CpuModel::*Hook)()>
constexpr std::array<void (*)(), MAX_CPUS> hook_of_cpu = {
    run_hook<Hook, 0>, run_hook<Hook, 1>, run_hook<Hook, 2>, run_hook<Hook, 3>,
    run_hook<Hook, 4>, run_hook<Hook, 5>, run_hook<Hook, 6>, run_hook<Hook, 7>,
};

std::string window_layout_text(const WindowLayout& layout) {
    std::string text;
    // Coordinates go in as raw bytes, so a 0 is part of the text and only its length of 20 marks
    // the end.
    for (const auto& window : layout) text.append(window.begin(), window.end());
    return text;
}

std::string live_info(const CpuModel& model, int code) {
    if (model.special_text) {
        if (std::string text = model.special_text(code); !text.empty()) return text;
    }
    switch (code) {
    case CPU_INFO_FLAGS:
        return flags_text(model.flag_letters, cpu_frame::get_reg(model, model.flags_register));
    case CPU_INFO_NAME: return model.name;
    case CPU_INFO_FAMILY: return model.family;
    case CPU_INFO_VERSION: return model.version;
    case CPU_INFO_FILE: return model.file;
    case CPU_INFO_CREDITS: return model.credits;
    case CPU_INFO_REG_LAYOUT: return {model.register_layout.begin(), model.register_layout.end()};
    case CPU_INFO_WIN_LAYOUT: return window_layout_text(model.window_layout);
    }
    const Register* const row = code > 0 ? find_register(model.registers, code) : nullptr;
    return row ? row->text() : "";
}

}  // namespace

std::string flags_text(std::string_view letters, u32 flags) {
    std::string text(letters);
    // The last letter stands for bit 0: with the letters "NVRBDIZC", flags of 0x81 give
    // "N......C".
    for (size_t n = 0; n < text.size(); ++n) {
        if (!bit(flags, unsigned(text.size() - 1 - n))) text[n] = '.';
    }
    return text;
}

namespace cpu_frame {

void init(const CpuModel& model) {
    model.state.clear();
    // The slot must be filled before a hook is registered, since `run_hook` reads the model from
    // it. `at` also checks the index that the hooks below use unchecked.
    model_of_cpu.at(active_cpu) = &model;
    for (const Register& row : model.registers) {
        if (row.save_name)
            row.add_to_state(model.save_module, active_cpu, row.save_name, row.storage);
    }
    if (model.before_save)
        ss_register_presave_func(hook_of_cpu<&CpuModel::before_save>[active_cpu]);
    if (model.after_load) ss_register_postload_func(hook_of_cpu<&CpuModel::after_load>[active_cpu]);
    if (model.init) model.init();
}

// A null destination copies nothing, which lets a caller ask for the size first.
u32 get_context(const CpuModel& model, void* destination) {
    if (destination) std::memcpy(destination, model.state.data, model.state.size);
    return model.state.size;
}

void set_context(const CpuModel& model, const void* source) {
    if (source) std::memcpy(model.state.data, source, model.state.size);
    if (model.after_set_context) model.after_set_context();
}

u32 get_reg(const CpuModel& model, int number) {
    // Numbers from REG_SP_CONTENTS downward mean stack words: REG_SP_CONTENTS - 2 is word 2.
    if (number <= REG_SP_CONTENTS) {
        return model.read_stack ? model.read_stack(REG_SP_CONTENTS - number) : 0;
    }
    const Register* const row = find_register(model.registers, number);
    return row ? row->get() : 0;
}

void set_reg(const CpuModel& model, int number, u32 value) {
    if (number <= REG_SP_CONTENTS) {
        if (model.write_stack) model.write_stack(REG_SP_CONTENTS - number, value);
    } else if (const Register* const row = find_register(model.registers, number)) {
        row->set(value);
    }
}

void set_irq_callback(const CpuModel& model, IrqAckCallback callback) {
    if (model.irq_callback) *model.irq_callback = callback;
}

// The register table knows only the live state, so another context stands in for it a moment.
std::string info(const CpuModel& model, const void* context, int code) {
    if (!context) return live_info(model, code);
    std::vector<u8> live(model.state.size);
    get_context(model, live.data());
    // A plain copy, not `set_context`, so `after_set_context` does not run for a visit this short.
    std::memcpy(model.state.data, context, model.state.size);
    std::string text = live_info(model, code);
    std::memcpy(model.state.data, live.data(), model.state.size);
    return text;
}

}  // namespace cpu_frame
}  // namespace vesk
