// The NEC uPD7810: an 8-bit processor with a 16-bit accumulator beside A, two sets of registers,
// and a skip flag in place of conditional jumps.
#include <bit>
#include <utility>

#include "base/log.h"
#include "cpu/cpu_model.h"
#include "cpu/upd7810/dispatch.h"
#include "cpu/upd7810/peripherals.h"

namespace vesk {
namespace upd7810 {
namespace {

// Runs the processor in slices of cycles and describes it to the rest of the emulator.
// upd7810_execute fetches an opcode, finds its row in the main table, then either runs the row's
// handler or, with SK set, steps over the instruction; after each one it looks for an interrupt.
// Handlers, peripherals and interrupt entry work on the same global `cpu` and `upd7810_icount`, so
// their order within one turn of the loop matters. The tables at the end expose that state for
// display, saving and loading, and the model ties it together with the entry points.
constexpr u16 NMI_VECTOR = 0x0004;
constexpr int halt_length = 2;

// It costs no cycles, and leaves the request for the program to clear.
void take_interrupt(u16 vector) {
    // HLT leaves `pc` on itself, so the address has to move past its two bytes before
    // enter_interrupt stores it. Without this, RETI would come back to the HLT and halt again.
    if (std::exchange(cpu.halted, false)) cpu.pc += halt_length;
    // RETI restores PC and PSW but not this flag, so maskable interrupts stay off after the return
    // until the program enables them.
    cpu.iff = 0;
    enter_interrupt(vector);
}

// The lowest request goes first, and each two share a vector, from 0x0008 on.
void upd7810_check_irq() {
    // A set bit in MKH:MKL blocks the request in the same place of `irr`. NMI, receive errors and
    // counter overflow lie outside IRR_MASKABLE and cause no interrupt here, though SKIT can still
    // test them.
    const u16 requests = cpu.irr & ~make_word(cpu.mkh, cpu.mkl) & IRR_MASKABLE;
    if (cpu.iff == 0 || requests == 0) return;
    // The test above guarantees a set bit, and the mask limits the result to 1 to 10.
    const int first = std::countr_zero(requests);
    // Only a request that is really being taken is acknowledged: with INT1 and INT2 both pending,
    // INT1 wins and the callback is not called.
    if (1 << first == IRR_INT2 && cpu.irq_callback) cpu.irq_callback(UPD7810_LINE_INT2);
    // Integer division pairs the bits: timers 0 and 1 (bits 1 and 2) give 0x08, INT1 and INT2 (3
    // and 4) give 0x10, received and sent (9 and 10) give 0x28.
    take_interrupt((first + 1) / 2 * 8);
}

// Latches a request in `irr`. Releasing the line does not withdraw it, and INT1 and INT2 wait
// there for upd7810_check_irq.
void upd7810_set_irq_line(int line, int state) {
    if (state == LINE_CLEAR) return;
    switch (line) {
    case UPD7810_LINE_INT1: cpu.irr |= IRR_INT1; break;
    case UPD7810_LINE_INT2: cpu.irr |= IRR_INT2; break;
    case NMI_LINE:
        // An NMI is taken at once, whatever IFF and the masks say, but not while an earlier
        // request is still latched.
        if (cpu.irr & IRR_NMI) break;
        cpu.irr |= IRR_NMI;
        take_interrupt(NMI_VECTOR);
        break;
    default: error_log_printf("upd7810_set_irq_line invalid irq line #%d\n", line);
    }
}

// Steps over the instruction whose opcode was just fetched, without calling its handler. After a
// prefix, the length and cycles come from the second table, so the second opcode must be read
// first.
void pass_over() {
    const Upd7810Opcode* row = &upd7810_op_main[cpu.op];
    if (const OpcodeTable* const table = table_after(cpu.op)) {
        cpu.op2 = fetch_opcode();
        row = &(*table)[cpu.op2];
    }
    // Counted from the start of the instruction, because one or two bytes are already fetched. A
    // three-byte instruction with a prefix at 0x1000 has `pc` at 0x1002 here and ends at 0x1003.
    cpu.pc = cpu.ppc + row->length;
    // One SK passes over one instruction; left set, it would swallow the next as well.
    cpu.psw &= ~SK;
    upd7810_timers(row->skip_cycles);
    upd7810_icount -= row->skip_cycles;
}

// The peripherals see an instruction's cycles before it runs.
int upd7810_execute(int cycles) {
    // The budget is global because halt() also draws on it.
    upd7810_icount = cycles;
    while (upd7810_icount > 0) {
        // A halted processor runs its HLT again in each slice, which sets this anew. The flag thus
        // holds only from an HLT to the next instruction or interrupt.
        cpu.halted = false;
        cpu.ppc = cpu.pc;
        cpu.op = fetch_opcode();
        const Upd7810Opcode& row = upd7810_op_main[cpu.op];
        // Done before the skip test, so a skipped instruction can end a string of loads too. A
        // load that belongs to such a string needs a mask that spares its own marker, or
        // load_first_of_string would never find it set.
        cpu.psw &= ~row.clear_mask;
        // SOFTI is carried out even with a skip pending, and its handler finds SK still set.
        if (cpu.flag(SK) && cpu.op != OP_SOFTI) {
            pass_over();
        } else {
            upd7810_timers(row.cycles);
            row.handler();
            // Subtracted from what the handler left: halt() with 50 cycles remaining uses up 48
            // itself and leaves 2.
            upd7810_icount -= row.cycles;
        }
        upd7810_check_irq();
    }
    // Can exceed `cycles`, since the last instruction is always finished: a count that ends at -7
    // returns 7 more than was asked for.
    return cycles - upd7810_icount;
}

// Rebuilds the whole context from its defaults, so execution starts at address 0 and
// `irq_callback` becomes null too. `param` may be null, which leaves the board without a line
// callback.
void upd7810_reset(const void* param) {
    const auto* const configuration = static_cast<const Upd7810Configuration*>(param);
    cpu = {.line_callback = configuration ? configuration->line_callback : nullptr};
    // With TMM and ETMM at 0xff and SMH at 0, `other_clocks` comes out false, so only the two
    // timers are looked at until one of the registers changes.
    upd7810_clocks_changed();
}

// Texts for what is no plain register: the halves of VA, and the flags, where "--" stands for a
// clear one.
std::string special_text(int code) {
    const auto name = [](u8 flag, const char* text) { return cpu.flag(flag) ? text : "--"; };
    switch (code) {
    case UPD7810_REG_V: return string_printf("V   :%02X", high_byte(cpu.va));
    case UPD7810_REG_A: return string_printf("A   :%02X", low_byte(cpu.va));
    case UPD7810_REG_V2: return string_printf("V'  :%02X", high_byte(cpu.va2));
    case UPD7810_REG_A2: return string_printf("A'  :%02X", low_byte(cpu.va2));
    // Only bit 0 is the pin; bit 1 holds the level for the next toggle.
    case UPD7810_REG_CO0: return string_printf("CO0 :%d", bit(cpu.co0, 0));
    case UPD7810_REG_CO1: return string_printf("CO1 :%d", bit(cpu.co1, 0));
    case CPU_INFO_FLAGS:
        return string_printf("%s:%s:%s:%s:%s:%s", name(Z, "ZF"), name(SK, "SK"), name(HC, "HC"),
                             name(L1, "L1"), name(L0, "L0"), name(CY, "CY"));
    default: return "";
    }
}

// Setting PC clears `halted`, or the next interrupt would add the length of an HLT to the new
// address. TMM, ETMM, SMH and CI call upd7810_clocks_changed because `other_clocks` is derived
// from them; it is not saved itself, and upd7810_after_load works it out again. CNT, TM and ETM
// are displayed one by one but saved as whole arrays further down.
constexpr Register registers[] = {
    reg(REG_PREVIOUSPC, nullptr, cpu.ppc).read_only().saved_as("ppc"),
    reg(UPD7810_REG_PC, "PC  :%04X", cpu.pc)
        .also(REG_PC)
        .then([] { cpu.halted = false; })
        .saved_as("pc"),
    reg(UPD7810_REG_SP, "SP  :%04X", cpu.sp).also(REG_SP).saved_as("sp"),
    reg(UPD7810_REG_PSW, "PSW :%02X", cpu.psw).saved_as("psw"),
    reg(UPD7810_REG_EA, "EA  :%04X", cpu.ea).saved_as("ea"),
    reg(UPD7810_REG_VA, nullptr, cpu.va).saved_as("va"),
    reg(UPD7810_REG_BC, "BC  :%04X", cpu.bc).saved_as("bc"),
    reg(UPD7810_REG_DE, "DE  :%04X", cpu.de).saved_as("de"),
    reg(UPD7810_REG_HL, "HL  :%04X", cpu.hl).saved_as("hl"),
    reg(UPD7810_REG_EA2, "EA' :%04X", cpu.ea2).saved_as("ea2"),
    reg(UPD7810_REG_VA2, nullptr, cpu.va2).saved_as("va2"),
    reg(UPD7810_REG_BC2, "BC' :%04X", cpu.bc2).saved_as("bc2"),
    reg(UPD7810_REG_DE2, "DE' :%04X", cpu.de2).saved_as("de2"),
    reg(UPD7810_REG_HL2, "HL' :%04X", cpu.hl2).saved_as("hl2"),
    reg(UPD7810_REG_CNT0, "CNT0:%02X", cpu.cnt[0]),
    reg(UPD7810_REG_CNT1, "CNT1:%02X", cpu.cnt[1]),
    reg(UPD7810_REG_TM0, "TM0 :%02X", cpu.tm[0]),
    reg(UPD7810_REG_TM1, "TM1 :%02X", cpu.tm[1]),
    reg(UPD7810_REG_ECNT, "ECNT:%04X", cpu.ecnt).saved_as("ecnt"),
    reg(UPD7810_REG_ECPT, "ECPT:%04X", cpu.ecpt).saved_as("ecpt"),
    reg(UPD7810_REG_ETM0, "ETM0:%04X", cpu.etm[0]),
    reg(UPD7810_REG_ETM1, "ETM1:%04X", cpu.etm[1]),
    reg(UPD7810_REG_MA, "MA  :%02X", cpu.ma).saved_as("ma"),
    reg(UPD7810_REG_MB, "MB  :%02X", cpu.mb).saved_as("mb"),
    reg(UPD7810_REG_MCC, "MCC :%02X", cpu.mcc).saved_as("mcc"),
    reg(UPD7810_REG_MC, "MC  :%02X", cpu.mc).saved_as("mc"),
    reg(UPD7810_REG_MM, "MM  :%02X", cpu.mm).saved_as("mm"),
    reg(UPD7810_REG_MF, "MF  :%02X", cpu.mf).saved_as("mf"),
    reg(UPD7810_REG_TMM, "TMM :%02X", cpu.tmm).then(upd7810_clocks_changed).saved_as("tmm"),
    reg(UPD7810_REG_ETMM, "ETMM:%02X", cpu.etmm).then(upd7810_clocks_changed).saved_as("etmm"),
    reg(UPD7810_REG_EOM, "EOM :%02X", cpu.eom).saved_as("eom"),
    reg(UPD7810_REG_SML, "SML :%02X", cpu.sml).saved_as("sml"),
    reg(UPD7810_REG_SMH, "SMH :%02X", cpu.smh).then(upd7810_clocks_changed).saved_as("smh"),
    reg(UPD7810_REG_ANM, "ANM :%02X", cpu.anm).saved_as("anm"),
    reg(UPD7810_REG_MKL, "MKL :%02X", cpu.mkl).saved_as("mkl"),
    reg(UPD7810_REG_MKH, "MKH :%02X", cpu.mkh).saved_as("mkh"),
    reg(UPD7810_REG_ZCM, "ZCM :%02X", cpu.zcm).saved_as("zcm"),
    reg(UPD7810_REG_TXB, "TXB :%02X", cpu.txb).saved_as("txb"),
    reg(UPD7810_REG_RXB, "RXB :%02X", cpu.rxb).saved_as("rxb"),
    reg(UPD7810_REG_CR0, "CR0 :%02X", cpu.cr[0]).saved_as("cr0"),
    reg(UPD7810_REG_CR1, "CR1 :%02X", cpu.cr[1]).saved_as("cr1"),
    reg(UPD7810_REG_CR2, "CR2 :%02X", cpu.cr[2]).saved_as("cr2"),
    reg(UPD7810_REG_CR3, "CR3 :%02X", cpu.cr[3]).saved_as("cr3"),
    reg(UPD7810_REG_TXD, "TXD :%d", cpu.txd).saved_as("txd"),
    reg(UPD7810_REG_RXD, "RXD :%d", cpu.rxd).saved_as("rxd"),
    reg(UPD7810_REG_SCK, "SCK :%d", cpu.sck).saved_as("sck"),
    reg(UPD7810_REG_TI, "TI  :%d", cpu.ti).saved_as("ti"),
    reg(UPD7810_REG_TO, "TO  :%d", cpu.to).saved_as("to"),
    reg(UPD7810_REG_CI, "CI  :%d", cpu.ci).then(upd7810_clocks_changed).saved_as("ci"),
    reg(UPD7810_REG_CO0, nullptr, cpu.co0).saved_as("co0"),
    reg(UPD7810_REG_CO1, nullptr, cpu.co1).saved_as("co1"),
    saved("op", cpu.op),
    saved("op2", cpu.op2),
    saved("iff", cpu.iff),
    saved("halted", cpu.halted),
    saved("cnt", cpu.cnt),
    saved("tm", cpu.tm),
    saved("etm", cpu.etm),
    saved("irr", cpu.irr),
    saved("itf", cpu.itf),
    saved("pa_out", cpu.port_out[UPD7810_PORT_A]),
    saved("pb_out", cpu.port_out[UPD7810_PORT_B]),
    saved("pc_out", cpu.port_out[UPD7810_PORT_C]),
    saved("pd_out", cpu.port_out[UPD7810_PORT_D]),
    saved("pf_out", cpu.port_out[UPD7810_PORT_F]),
    saved("port_in", cpu.port_in),
    saved("tx_shift", cpu.tx_shift),
    saved("rx_shift", cpu.rx_shift),
    saved("tx_bits_left", cpu.tx_bits_left),
    saved("rx_bits_left", cpu.rx_bits_left),
    saved("tx_pending", cpu.tx_pending),
    saved("edges", cpu.edges),
    saved("ovc0", cpu.ovc[0]),
    saved("ovc1", cpu.ovc[1]),
    saved("ovc_ecnt", cpu.ovc_ecnt),
    saved("ovcf", cpu.ovcf),
    saved("ovcs", cpu.ovcs),
};

// clang-format off
constexpr i8 register_layout[] = {
    UPD7810_REG_PC, UPD7810_REG_PSW, UPD7810_REG_A, UPD7810_REG_V,
    UPD7810_REG_EA, UPD7810_REG_BC, UPD7810_REG_DE, UPD7810_REG_HL, NEXT_LINE,
    UPD7810_REG_SP, UPD7810_REG_MM, UPD7810_REG_A2, UPD7810_REG_V2,
    UPD7810_REG_EA2, UPD7810_REG_BC2, UPD7810_REG_DE2, UPD7810_REG_HL2, NEXT_LINE,
    UPD7810_REG_TMM, UPD7810_REG_CNT0, UPD7810_REG_TM0, UPD7810_REG_CNT1, UPD7810_REG_TM1, NEXT_LINE,
    UPD7810_REG_ETMM, UPD7810_REG_ECNT, UPD7810_REG_ECPT,
    UPD7810_REG_ETM0, UPD7810_REG_ETM1, NEXT_LINE,
    UPD7810_REG_TXB, UPD7810_REG_RXB,
    UPD7810_REG_CR0, UPD7810_REG_CR1, UPD7810_REG_CR2, UPD7810_REG_CR3, NEXT_LINE,
    UPD7810_REG_TXD, UPD7810_REG_RXD, UPD7810_REG_SCK, UPD7810_REG_TI,
    UPD7810_REG_TO, UPD7810_REG_CI, UPD7810_REG_CO0, UPD7810_REG_CO1,
};
// clang-format on

constexpr CpuModel upd7810_model = {
    .type = CPU_UPD7810,
    .name = "uPD7810",
    .family = "NEC uPD7810",
    .version = "0.2",
    .file = "src/cpu/upd7810/upd7810.cpp",
    .register_layout = register_layout,
    .window_layout =
        {{{0, 0, 80, 6}, {0, 7, 24, 15}, {25, 7, 55, 7}, {25, 15, 55, 7}, {0, 23, 80, 1}}},
    .special_text = special_text,

    .state = live_state<cpu>(),
    .save_module = "upd7810",
    .registers = registers,
    .irq_callback = &cpu.irq_callback,
    .icount = &upd7810_icount,
    .read_stack = [](u32 n) -> u32 { return read16(cpu.sp + 2 * n); },
    .write_stack = [](u32 n, u32 value) { write16(cpu.sp + 2 * n, u16(value)); },

    .reset = upd7810_reset,
    .execute = upd7810_execute,
    .set_irq_line = upd7810_set_irq_line,
    .dasm = dasm_as_number<Memory, u8>,
    .after_load = upd7810_after_load,

    .irq_line_count = 2,
    .bus = Memory::layout,
    .address_bits = 16,
    .endianess = CPU_LITTLE_ENDIAN,
    .max_inst_len = 4,
};

}  // namespace
}  // namespace upd7810

// A const at namespace scope has internal linkage unless declared extern, and the model itself is
// hidden in an unnamed namespace, so this is the name by which other sources can reach the
// processor.
extern const CpuTypeEntry cpu_upd7810_entry = cpu_type_entry<upd7810::upd7810_model>();

}  // namespace vesk
