// I, Robot's math box: a 16-bit bit-slice processor of sixteen registers and a Q register, eight
// operand pairs, eight ALU functions and eight destinations, sequenced by 1024 words of microcode
// spread over thirteen 4-bit PROMs. The 6809 fills its RAM, starts it and is interrupted (FIRQ)
// when it is done. A whole microprogram is carried out at once when it starts; only the done
// signal waits for the time the program would have taken.
#include "core/regions.h"
#include "cpu/m6809/m6809.h"
#include "drivers/atari/irobot.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

enum MicroFlags : u8 {
    IRMB_FL_MULT = 0x01,
    IRMB_FL_NO_MEM = 0x04,
    IRMB_FL_HOLD_LATCH = 0x08,
    IRMB_FL_CARRY_CHAIN = 0x10,
    IRMB_FL_CARRY_BIT = 0x20,
    IRMB_FL_DIV_OFF = 0x40,
    IRMB_FL_READ = 0x80,
};

constexpr u8 end_of_program = IRMB_FL_CARRY_CHAIN | IRMB_FL_CARRY_BIT;

struct IrmbMicroOp {
    u16 next = 0;  // jump target, 0-1023
    u16 func = 0;  // bits 0-2 source, 3-5 function, 6-8 destination, 9 shift mode, 10-12 sequencing
    u8 diradd = 0;
    u16 latchmask = 0;
    u8 areg = 0, breg = 0;
    u8 cycles = 0;
    bool diren = false;
    u8 flags = 0;
    u8 ramsel = 0;
};

constexpr int microcode_words = 1024;
constexpr u32 mathbox_rom_words = 0x6000;

// A run that the program makes endless stops here; the game's own take some thousands of words.
constexpr u32 step_budget = 1u << 20;

// Kept from run to run.
struct {
    std::array<u16, 16> regs{};
    u16 latch = 0;
    std::array<u16, 16> stack{};
    Timer* done_timer = nullptr;
} mb;

std::array<IrmbMicroOp, microcode_words> microcode;
bool microcode_loaded = false;

u16 rom_word(u32 word) {
    const std::span<const u8> rom = region_bytes(REGION_TYPE_CPU2);
    if (rom.size() < mathbox_rom_words * 2) return 0;
    const u32 at = (word % mathbox_rom_words) * 2;
    return u16(rom[at] << 8 | rom[at + 1]);
}

void irmb_done_callback(int) {
    irobot_log_pc("mb done. ");
    irobot.mathbox_running = 0;
    cpu_set_irq_line(0, M6809_FIRQ_LINE, LINE_ASSERT);
}

struct Alu {
    u16 f = 0;
    bool carry = false;
    bool overflow = false;
};

// Functions 0-2 add on 17 bits, the overflow from the carries out of bits 14 and 15.
Alu alu(int function, u16 r, u16 s, u32 cin) {
    const auto add = [cin](u16 first, u16 second) {
        const u32 sum = u32(first) + second + cin;
        const bool carry = bit(sum, 16);
        const bool carry_15 = bit((first & 0x7fffu) + (second & 0x7fffu) + cin, 15);
        return Alu{u16(sum), carry, carry != carry_15};
    };
    switch (function & 7) {
    case 0: return add(r, s);
    case 1: return add(s, u16(~r));
    case 2: return add(r, u16(~s));
    case 3: return {u16(r | s)};
    case 4: return {u16(r & s)};
    case 5: return {u16(~r & s)};
    case 6: return {u16(r ^ s)};
    default: return {u16(~(r ^ s))};
    }
}

}  // namespace

bool irmb_load_microcode() {
    mb.regs = {};
    mb.latch = 0;
    mb.stack = {};
    microcode_loaded = false;
    const std::span<const u8> proms = region_bytes(REGION_TYPE_PROMS);
    if (proms.size() < 0x20 + 13 * 0x400) {
        machine_fail_start("irobot: the math box's microcode PROMs are missing\n");
        return false;
    }
    for (u32 n = 0; n < microcode_words; ++n) {
        u8 p[13];
        for (u32 k = 0; k < 13; ++k) p[k] = proms[0x20 + k * 0x400 + n] & 0x0f;
        // Every field comes from these PROMs alone, whatever an earlier start decoded.
        IrmbMicroOp& op = microcode[n];
        op = {};
        op.areg = p[0];
        op.breg = p[1];
        op.func = u16(bit(p[4], 3) | p[3] << 1 | p[2] << 5 | p[9] << 9);
        op.flags = u8(bit(p[4], 2) | bit(p[9], 0) << 1 | p[10] << 2 | bit(p[11], 0) << 6 |
                      bit(p[11], 3) << 7);
        op.ramsel = u8(bits(p[11], 1, 2));
        constexpr u8 cycles[4] = {3, 4, 5, 2};
        op.cycles = cycles[p[4] & 3];
        op.next = u16(bits(p[5], 2, 2) | p[7] << 2 | p[6] << 6);
        const u8 direct = u8((p[5] & 3) | p[8] << 2 | (p[12] & 3) << 6);
        switch (op.ramsel) {
        case 0:
            op.latchmask = 0x3000;
            op.diradd = direct;
            op.diren = true;
            break;
        case 1:
            op.latchmask = 0x3ffc;
            op.diradd = direct & 3;
            break;
        default: op.latchmask = 0x3fff; break;
        }
    }
    microcode_loaded = true;
    return true;
}

void irmb_start() {
    start_state("irobot_mathbox", mb, mb.regs, mb.latch, mb.stack);
    mb.done_timer = board_timer("irobot_mathbox", "done", irmb_done_callback);
}

void irmb_reset() { irobot.mathbox_running = 0; }

void irmb_run() {
    if (!microcode_loaded) return;
    u16 q = 0;
    bool cy = false, n = false;
    u32 sp = 0;
    u32 cycles = 0;
    u32 current = 0, previous = 0;
    for (StepBudget budget{step_budget};
         (microcode[previous].flags & end_of_program) != end_of_program && budget.take();) {
        const IrmbMicroOp& op = microcode[current];
        const IrmbMicroOp& prev = microcode[previous];
        cycles += op.cycles;

        // The previous word may turn this one into a multiply or divide step.
        u32 fu = op.func;
        if (!(prev.flags & IRMB_FL_MULT) || (q & 1)) {
            fu ^= 0x02;
        } else {
            fu |= 0x02;
        }
        if (!(prev.flags & IRMB_FL_DIV_OFF) || n) {
            fu ^= 0x08;
        } else {
            fu |= 0x08;
        }
        u32 cin;
        if (op.flags & IRMB_FL_CARRY_CHAIN) {
            cin = cy;
        } else {
            cin = (op.flags & IRMB_FL_CARRY_BIT) ? 1 : 0;
            if (!(prev.flags & IRMB_FL_DIV_OFF) && !n) cin = 1;
        }

        // Memory: the latch's bits 13 and 14 send reads to the ROM unless the address is direct.
        const u16 latch = mb.latch;
        const u32 index = (latch & op.latchmask) | op.diradd;
        const bool to_rom = !op.diren && (latch & 0x6000);
        u16 d = 0;
        if ((op.flags & IRMB_FL_READ) && !(op.flags & IRMB_FL_NO_MEM)) {
            if (to_rom) {
                d = bit(latch, 14) ? rom_word(0x2000 + index) : rom_word(index & 0x1fff);
            } else {
                d = irobot_word(irobot.mathbox_ram, index & 0xfff);
            }
        }

        const u16 a = mb.regs[op.areg & 15];
        const u16 b = mb.regs[op.breg & 15];
        u16 r = 0, s = 0;
        switch (fu & 7) {
        case 0: r = a, s = q; break;
        case 1: r = a, s = b; break;
        case 2: s = q; break;
        case 3: s = b; break;
        case 4: s = a; break;
        case 5: r = d, s = a; break;
        case 6: r = d, s = q; break;
        default: r = d; break;
        }
        const Alu result = alu(int(bits(fu, 3, 3)), r, s, cin);
        const u16 f = result.f;
        cy = result.carry;
        n = bit(f, 15);
        const bool z = f == 0;

        // Destinations 4-7 shift; the shift mode chooses what comes in.
        const bool m = bit(fu, 9);
        const u16 k = (op.flags & IRMB_FL_CARRY_BIT) ? 0x8000 : 0;
        const u16 sign = (n != result.overflow) ? 0x8000 : 0;
        u16& dest = mb.regs[op.breg & 15];
        u16 y = f;
        switch (bits(fu, 6, 3)) {
        case 0: q = f; break;
        case 1: break;
        case 2:
            dest = f;
            y = a;
            break;
        case 3: dest = f; break;
        case 4:
            dest = u16(f >> 1 | (m ? sign : k));
            q = u16(q >> 1 | (m ? (f & 1) << 15 : k));
            break;
        case 5: dest = u16(f >> 1 | (m ? sign : k)); break;
        case 6:
            dest = u16(f << 1 | (m ? q >> 15 : 0));
            q = u16(q << 1 | (m ? 0 : !n));
            break;
        default: dest = u16(f << 1 | (m ? q >> 15 : 0)); break;
        }

        u32 successor = (current + 1) % microcode_words;
        switch (bits(fu, 10, 3)) {
        case 0: break;
        case 1:
            if (cy) successor = op.next;
            break;
        case 2:
            if (z) successor = op.next;
            break;
        case 3:
            if (!n) successor = op.next;
            break;
        case 4:
            if (n) successor = op.next;
            break;
        case 5: successor = op.next; break;
        case 6:
            mb.stack[sp] = u16(successor);
            sp = (sp + 1) & 15;
            successor = op.next;
            break;
        default:
            sp = (sp - 1) & 15;
            successor = mb.stack[sp] % microcode_words;
            break;
        }

        if (!(op.flags & IRMB_FL_READ)) {
            if (op.ramsel == 3) irobot_set_word(irobot_mathbox_commands(), latch & 0x7ff, y);
            if (!(op.flags & IRMB_FL_NO_MEM) && !to_rom) {
                irobot_set_word(irobot.mathbox_ram, index & 0xfff, y);
            }
        }
        if (!(op.flags & IRMB_FL_HOLD_LATCH)) mb.latch = (op.flags & IRMB_FL_READ) ? d : y;

        previous = current;
        current = successor;
    }

    error_log_printf("%d instructions for Mathbox \n", int(cycles));
    if (irobot.mathbox_running) {
        irobot_log_pc("mb start [busy!] ");
        timer_arm(mb.done_timer, cycles / 5'000'000.0);
    } else {
        irobot_log_pc("mb start ");
        timer_arm(mb.done_timer, cycles / 12'000'000.0);
    }
    irobot.mathbox_running = 1;
}

}  // namespace vesk
