// Two of Texas Instruments' 9900 family, both 16-bit processors on an 8-bit bus: the TMS9980A (or
// TMS9981) and the TMS9995. Their general registers lie in memory, so that a call or an interrupt
// only moves the workspace pointer, and their I/O is the CRU, a space of single bits.
#include "cpu/tms9900/tms9900.h"

#include <utility>

#include "cpu/cpu_model.h"
#include "cpu/tms9900/dispatch.h"

namespace vesk {
namespace tms9900 {
namespace {

// Fourteen address lines, and no way to move less than a word.
struct Tms9980 {
    // Addresses fold into 16K: 0x4002 reaches the same byte as 0x0002.
    static constexpr u16 address_mask = 0x3fff;
    static constexpr u32 cru_mask = 0x7ff;
    // Charged for each word moved. A byte access goes through read_word or write_word, so it costs
    // as much.
    static constexpr int access_cycles = 2;

    // What remains of the budget that execute was given. The board reaches it through icount, and
    // it may end below zero.
    static inline int cycles_left;

    // The cycles go first, then the high byte from the lower address. Each byte's address is
    // masked by itself, so the byte after 0x3fff is the one at 0.
    [[gnu::always_inline]] static u16 read_word(u16 address) {
        cycles_left -= access_cycles;
        const u8 high = Memory::read_byte(address & address_mask);
        return make_word(high, Memory::read_byte((address + 1) & address_mask));
    }

    static void write_word(u16 address, u16 value) {
        cycles_left -= access_cycles;
        Memory::write_byte(address & address_mask, high_byte(value));
        Memory::write_byte((address + 1) & address_mask, low_byte(value));
    }

    // The whole word is read and half of it dropped: the byte at 0x1235 is the low half of the
    // word at 0x1234.
    static u8 read_byte(u16 address) {
        const u16 word = read_word(address & ~1);
        return bit(address, 0) ? low_byte(word) : high_byte(word);
    }

    // The bus takes only words, so the other byte of the pair is read and written back unchanged.
    // Writing to 0x2001 fetches its partner from 0x2000, then stores both from 0x2000 on. The
    // partner's read bypasses read_word and so costs no cycles.
    static void write_byte(u16 address, u8 value) {
        const u8 partner = Memory::read_byte((address ^ 1) & address_mask);
        write_word(address & ~1,
                   bit(address, 0) ? make_word(partner, value) : make_word(value, partner));
    }

    static u8 read_cru_port(u32 port) { return port_read<u8>(port); }
    static void write_cru_bit(u32 address, bool value) { port_write<u8>(address, value); }

    // Two bits of the code go out above the CRU address, and the third as the data.
    static void signal_external(u32 code) { port_write<u8>(bits(code, 0, 2) << 11, bit(code, 2)); }

    // Folds both kinds of request into the one flag that execute tests after each step. It has to
    // run again whenever load_requested, pending_level or the interrupt mask changes, or the flag
    // goes stale.
    static void update_pending() {
        cpu.interrupt_pending = cpu.load_requested || is_unmasked(cpu.pending_level);
    }
};

// The part common to both chips. All members are static and work on the one global cpu, while Chip
// supplies the bus, the CRU, the cycle counter and the interrupt sources.
template <typename Chip>
struct Processor : Access<Chip> {
    using Base = Access<Chip>;
    using Base::is_9995, Base::next_word, Base::spend, Base::workspace_switch;

    static void reset(const void* configuration) {
        workspace_switch(RESET_VECTOR);
        cpu.st &= ODD_PARITY;
        cpu.idle = false;
        // Drops an X whose target has not run yet. Otherwise step would execute that target before
        // fetching from the new program counter.
        cpu.chained_x = 0;
        if constexpr (is_9995) Chip::reset_peripherals(configuration);
        // Comes after the mask and the peripherals are reset, since the flag depends on them.
        Chip::update_pending();
        spend(26, 56);
    }

    static void enter_handler(u16 vector, u16 mask) {
        workspace_switch(vector);
        set_status(INTERRUPT_MASK, mask);
        // Without this, step would go on idling and never fetch the handler's first instruction.
        cpu.idle = false;
        spend(22, 56);
    }

    // LOAD is entered again after every instruction, until the board withdraws it.
    [[gnu::noinline]] static void take_interrupt() {
        // An X and its target count as one instruction. The pending flag stays set, so execute
        // calls again once the target has run.
        if (cpu.chained_x) return;
        // Tested before the inhibit flag, so an inhibiting instruction does not hold LOAD back.
        // The pending flag is left set here.
        if (cpu.load_requested) return enter_handler(LOAD_VECTOR, 0);
        // The request is only put off: the flag stays set, and step clears the inhibition before
        // the next instruction.
        if (cpu.interrupt_inhibit) return;

        const u8 level = cpu.pending_level;
        cpu.interrupt_pending = false;
        if (!is_unmasked(level)) {
            return error_log_printf("tms9900 : the interrupt_pending flag was set incorrectly\n");
        }
        // On the TMS9980A, level 3 enters through the vector at 3 * VECTOR_SIZE with a mask of 2,
        // so that its own request, if still present, does not interrupt the handler.
        enter_handler(level * VECTOR_SIZE, (level - 1) & INTERRUPT_MASK);
        if constexpr (is_9995) {
            set_status(EXTENDED_STATUS | INTERRUPT_MASK, 0);
            Chip::acknowledge(level);
        }
    }

    // An overflow causes no entry by itself; it takes that of the next less urgent request.
    static void watch_overflow() {
        if (status(OVERFLOW_INTERRUPT_ENABLE) && status(OVERFLOWED)) [[unlikely]] {
            // The lower number is the more urgent, so the minimum never displaces a request that
            // goes before the overflow.
            cpu.pending_level = std::min(cpu.pending_level, Tms9995::overflow_level);
        }
    }

    static void step() {
        // The signal is repeated at every step while idle, and the cycles spent let execute come
        // to its end.
        if (cpu.idle) [[unlikely]] {
            Chip::signal_external(IDLE_SIGNAL);
            return spend(2, 8);
        }
        // Cleared before the instruction runs, so the inhibition lasts only if that instruction
        // sets it anew.
        cpu.interrupt_inhibit = false;
        if (cpu.chained_x) [[unlikely]] {
            // The field is emptied before the call, so that the target may itself be an X and fill
            // it again. cpu.ir is not reloaded here.
            OpcodeMap<Chip>::execute(std::exchange(cpu.chained_x, 0));
        } else {
            cpu.ir = next_word();
            OpcodeMap<Chip>::execute(cpu.ir);
        }
        if (is_9995) watch_overflow();
    }

    // At least one step runs, even on a budget of 0, and the last may overrun. With 100 cycles
    // asked and the counter left at -6, the result is 106. Interrupts are looked at after a step,
    // never before the first.
    static int execute(int cycles) {
        Chip::cycles_left = cycles;
        do {
            step();
            if (cpu.interrupt_pending) [[unlikely]]
                take_interrupt();
        } while (Chip::cycles_left > 0);
        return cycles - Chip::cycles_left;
    }

    static u32 dasm(std::string& text, u32 pc) {
        text = string_printf("$%04X", Chip::read_word(u16(pc)));
        return sizeof(u16);
    }
};

// The code on the pins is read as the line rises, not as the interrupt is taken.
void tms9980_set_irq_line(int, int state) {
    // A cleared line, or a board without a callback, counts as TMS9980_NO_REQUEST, which withdraws
    // both LOAD and any level.
    const bool has_code = state != LINE_CLEAR && cpu.acknowledge_callback;
    const int code = has_code ? cpu.acknowledge_callback(0) & 7 : TMS9980_NO_REQUEST;
    const bool maskable = code >= TMS9980_LEVEL_1 && code <= TMS9980_LEVEL_4;
    cpu.load_requested = code == TMS9980_LOAD;
    // Codes 3 to 6 become levels 1 to 4; code 4, for instance, gives 4 - 3 + 1 = 2.
    cpu.pending_level = maskable ? u8(code - TMS9980_LEVEL_1 + 1) : NO_LEVEL;
    // Codes 0 and 1 reset at once, without waiting for execute. The configuration is null because
    // only the TMS9995 reads one.
    if (code <= TMS9980_RESET) Processor<Tms9980>::reset(nullptr);
    Tms9980::update_pending();
}

// The first four are shown and saved, the rest only saved. chained_x has to be among them, since a
// state may be taken between an X and its target.
constexpr Register common_registers[] = {
    reg(TMS9900_REG_PC, "PC :%04X", cpu.pc).also(REG_PC).saved_as("PC"),
    reg(TMS9900_REG_WP, "WP :%04X", cpu.wp).also(REG_SP).saved_as("WP"),
    reg(TMS9900_REG_ST, "ST :%04X", cpu.st).saved_as("ST"),
    reg(TMS9900_REG_IR, "IR :%04X", cpu.ir).saved_as("IR"),
    saved("chained_x", cpu.chained_x),
    saved("idle", cpu.idle),
    saved("interrupt_pending", cpu.interrupt_pending),
    saved("interrupt_inhibit", cpu.interrupt_inhibit),
    saved("load_requested", cpu.load_requested),
    saved("pending_level", cpu.pending_level),
};

constexpr Register peripheral_registers[] = {
    saved("line_state", cpu.line_state),           saved("latched_requests", cpu.latched_requests),
    saved("internal_flags", cpu.internal_flags),   saved("mid_latched", cpu.mid_latched),
    saved("dec_start_value", cpu.dec_start_value), saved("dec_event_count", cpu.dec_event_count),
    saved("dec_time_left", cpu.dec_time_left),     saved("internal_ram", cpu.internal_ram),
};

constexpr auto tms9995_registers = join_registers(common_registers, peripheral_registers);

constexpr i8 register_layout[] = {TMS9900_REG_PC, TMS9900_REG_WP, TMS9900_REG_ST, TMS9900_REG_IR};

// Builds the description of either chip, choosing the chip's own hooks at compile time. The
// register tables differ in length, so both become spans to give the conditional a single type.
template <typename Chip>
constexpr CpuModel describe() {
    constexpr bool is_9995 = Access<Chip>::is_9995;
    using Registers = std::span<const Register>;
    // flag_letters has one letter for each of the 16 bits of ST. address_bits is 16 for both
    // chips, as Tms9980 itself cuts addresses to fourteen.
    return {
        .type = is_9995 ? CPU_TMS9995 : CPU_TMS9980,
        .name = is_9995 ? "TMS9995" : "TMS9980A/TMS9981",
        .family = "Texas Instruments 9900",
        .version = "2.0",
        .file = "src/cpu/tms9900/tms9900",
        .register_layout = register_layout,
        .window_layout =
            {{{0, 0, 80, 4}, {0, 5, 31, 17}, {32, 5, 48, 8}, {32, 14, 48, 8}, {0, 23, 80, 1}}},
        .flags_register = TMS9900_REG_ST,
        .flag_letters = "LAECVPX?????IIII",

        .state = live_state<cpu>(),
        .save_module = is_9995 ? "tms9995" : "tms9980",
        .registers = is_9995 ? Registers(tms9995_registers) : Registers(common_registers),
        .irq_callback = &cpu.acknowledge_callback,
        .icount = &Chip::cycles_left,

        .init = is_9995 ? Tms9995::init : nullptr,
        .reset = Processor<Chip>::reset,
        .execute = Processor<Chip>::execute,
        .set_irq_line = is_9995 ? Tms9995::set_irq_line : tms9980_set_irq_line,
        .dasm = Processor<Chip>::dasm,
        .before_save = is_9995 ? Tms9995::before_save : nullptr,
        .after_load = is_9995 ? Tms9995::after_load : nullptr,

        .irq_line_count = 1,
        .bus = Memory::layout,
        .address_bits = 16,
        .endianess = CPU_BIG_ENDIAN,
        .max_inst_len = 6,
    };
}

constexpr CpuModel tms9980_model = describe<Tms9980>();
constexpr CpuModel tms9995_model = describe<Tms9995>();

}  // namespace
}  // namespace tms9900

// A const at namespace scope is private to its source file unless declared extern.
extern const CpuTypeEntry cpu_tms9980_entry = cpu_type_entry<tms9900::tms9980_model>();
extern const CpuTypeEntry cpu_tms9995_entry = cpu_type_entry<tms9900::tms9995_model>();

}  // namespace vesk
