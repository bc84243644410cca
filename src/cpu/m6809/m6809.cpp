// The Motorola 6809.
#include "base/log.h"
#include "cpu/m6809/cycles.h"
#include "cpu/m6809/dispatch.h"
#include "cpu/m6809/frame.h"

namespace vesk {
namespace m6809 {
namespace {

class M6809Context : public OpcodeMap<M6809Context> {
public:
    void execute_opcode(u8 opcode) {
        if (!execute_page0(opcode)) execute_own(opcode);
        cycles_left -= cycles_page0[opcode];
        if (opcode == NEG_DIRECT) negate_while_repeated();
    }

    // The undefined forms all give address 0.
    static bool is_own_form(u8 post) {
        const u8 form = post & 0x0f;
        return form == 0x7 || form == 0xa || form == 0xe;
    }
    static u16 own_address(u8, u16&) { return 0; }
    static int index_cycles(u8 post) { return cycles_index[post & 0x1f]; }

    u16 transfer_source(u8 code, bool mixed) {
        if (mixed) return 0xff;
        if (const u16* word = word_register(code)) return *word;
        const u8* byte = byte_register(code);
        return byte ? *byte : 0xff;
    }

    void transfer_into(u8 code, bool, u16 value) {
        if (u16* word = word_register(code)) *word = value;
        if (u8* byte = byte_register(code)) *byte = value;
    }

private:
    static constexpr int undefined_cycles = 2;
    static constexpr u8 NEG_DIRECT = 0x00;

    // Code of zeros, as unloaded memory and the memory behind a handler's range hold, is NEG <$00
    // after NEG <$00. Those that follow one are done here as the loop would do them, each
    // instruction's read and write going through the bus in turn, without decoding each anew.
    // Nothing else happens between two instructions: an interrupt that a handler raises has moved
    // PC, and a slice that a handler ends has no cycles left, before the next opcode is looked at.
    void negate_while_repeated() {
        while (cycles_left > 0 && next_opcode_is(NEG_DIRECT)) {
            prev_pc = pc++;
            const u16 place = dp << 8 | fetch_byte();
            Memory::write_byte(place, Alu::negate(cc, Memory::read_byte(place)));
            cycles_left -= cycles_page0[NEG_DIRECT];
        }
    }

    void execute_own(u8 opcode) {
        switch (opcode) {
        case 0x10:
        case 0x11: execute_prefixed(opcode); break;
        case 0x87: store_over_operand(a()); break;
        case 0x8f: store_over_operand(x); break;
        case 0xc7: store_over_operand(b()); break;
        case 0xcd: store_over_operand(d); break;
        case 0xcf: store_over_operand(u); break;
        default: log_undefined();
        }
    }

    void execute_prefixed(u8 prefix) {
        const u8 opcode = fetch_opcode();
        if (prefix == 0x10 ? execute_page10(opcode) : execute_page11(opcode)) {
            // One cycle more than the unprefixed instruction in its place; a long branch two.
            cycles_left -= cycles_page0[opcode] + (opcode < 0x30 ? 2 : 1);
        } else if (prefix == 0x10 && (opcode == 0x8f || opcode == 0xcf)) {
            store_over_operand(opcode == 0x8f ? y : s);
            cycles_left -= 4;
        } else {
            log_undefined();
            cycles_left -= undefined_cycles;
        }
    }

    // The undocumented immediate stores write to where their operand would be.
    template <typename T>
    void store_over_operand(T value) {
        const u16 place = pc;
        pc += sizeof(T);
        write(place, Alu::logical(cc, value));
    }

    void log_undefined() const { error_log_printf("M6809: illegal opcode at %04x\n", pc); }
};

M6809Context cpu;

constexpr CpuModel m6809_model = describe<cpu>({
    .type = CPU_M6809,
    .name = "M6809",
    .family = "Motorola 6809",
    .version = "1.1",
    .file = "src/cpu/m6809/m6809",
    .save_module = "m6809",
});

}  // namespace
}  // namespace m6809

extern const CpuTypeEntry cpu_m6809_entry = cpu_type_entry<m6809::m6809_model>();

}  // namespace vesk
