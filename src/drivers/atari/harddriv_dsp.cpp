// The Hard Drivin' boards' 3-D arithmetic: an ADSP-2100 on the ADSP board, or an ADSP-2105 on
// the DS III board. The 68010 loads the signal processor's program and data memory through
// windows, starts and stops it through a control latch, and feeds it object data from a data ROM
// through an auto-incrementing port; the ADSP writes its results into the hidden half of a
// double-buffered RAM, raises its interrupt, and the 68010 flips the halves.
//
// Three loops of the ADSP-2100 program of Hard Drivin' and S.T.U.N. Runner are done here in
// native code.
#include <cstring>

#include "cpu/adsp2100/adsp2100.h"
#include "drivers/atari/harddriv.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// The sizes are in words, not bytes. A data or buffer word takes two bytes and a program word
// takes a four-byte cell, so the accessors below scale the word number before they index memory.
constexpr u32 data_words = 0x2000;
constexpr u32 program_words = 0x2000;
constexpr u32 buffer_bank_words = 0x2000;
constexpr int sync_trigger = 554433;

struct {
    u16 rom_address = 0;
    u32 rom_bank_offset = 0;
    u16 buffer_address = 0;
    u8 buffer_bank = 0;
    u8 halt_latch_a = 0;
    u8 halt_latch_b = 1;
    u8 xflag = 0;
    // The DS III's host flags, and its 19-bit ROM address.
    u8 ds3_gflag = 0;
    u8 ds3_host_mask = 0;
    u8 ds3_stored_bit = 0;
    u32 ds3_rom_address = 0;
} adsp;

// Set by hdadsp_install_speedups, which also installs the write handler that compares the PC with
// it.
u32 transform_pc = 0;

// --- The ADSP's memories, as its region and the board's hold them --------------------------------

std::span<u8> adsp_memory() {
    // With no ADSP the span is empty, and the size checks in the accessors below then make reads
    // give 0 and drop writes.
    return harddriv.adsp >= 0 ? region_backing(REGION_TYPE_CPU1 + harddriv.adsp) : std::span<u8>{};
}

// Word numbers wrap at 0x2000, so 0x2001 reads word 1. The copy goes through memcpy because the
// region is a plain byte array.
u16 data_word(u32 word) {
    u16 value = 0;
    const std::span<u8> memory = adsp_memory();
    const u32 at = 2 * (word % data_words);
    if (at + 2 <= memory.size()) std::memcpy(&value, &memory[at], 2);
    return value;
}

void set_data_word(u32 word, u16 value) {
    const std::span<u8> memory = adsp_memory();
    const u32 at = 2 * (word % data_words);
    if (at + 2 <= memory.size()) std::memcpy(&memory[at], &value, 2);
}

// A cell holds a 24-bit program word in the low bits of 32; merge_program_half keeps the top byte
// zero.
u32 program_cell(u32 word) {
    u32 value = 0;
    const std::span<u8> memory = adsp_memory();
    const u32 at = ADSP2100_PROGRAM_BASE + 4 * (word % program_words);
    if (at + 4 <= memory.size()) std::memcpy(&value, &memory[at], 4);
    return value;
}

void set_program_cell(u32 word, u32 value) {
    const std::span<u8> memory = adsp_memory();
    const u32 at = ADSP2100_PROGRAM_BASE + 4 * (word % program_words);
    if (at + 4 <= memory.size()) std::memcpy(&memory[at], &value, 4);
}

// The data ROM's 16-bit words; past its end reads 0.
u16 rom_word(u32 word) {
    const std::span<const u8> rom = region_bytes(REGION_TYPE_USER1);
    if (u64{word} * 2 + 2 > rom.size()) return 0;
    u16 value = 0;
    std::memcpy(&value, &rom[size_t(word) * 2], 2);
    return value;
}

// Gives a reference so that callers can both read and merge into the word. With an empty region
// they share one dummy, which is zeroed at each call, so a write to it doesn't show in a later
// read.
u16& buffer_word(u32 word) {
    static u16 none = 0;
    const std::span<u8> buffer = region_bytes(REGION_TYPE_USER2);
    const u32 words = u32(buffer.size() / 2);
    if (words == 0) return none = 0;
    return reinterpret_cast<u16*>(buffer.data())[word % words];
}

u32 adsp_reg(int reg) { return activecpu_get_reg(reg); }

// --- The 68010's windows ------------------------------------------------------------------------

// Even word offsets are a cell's top 8 bits, odd ones its low 16.
u16 program_half(u32 cell, bool upper) { return upper ? u16(cell >> 16) : u16(cell); }

// Read, merge and write back, so that the other half of the cell, and the bits that mem_mask
// protects, survive. With cell 0x123456, a full write of 0xABCD to the upper half gives
// 0xABCD3456, which the last mask cuts to 0xCD3456.
void merge_program_half(u32 word, bool upper, u16 data, u16 mem_mask) {
    const u32 cell = program_cell(word);
    u16 half = program_half(cell, upper);
    combine_data(half, data, mem_mask);
    const u32 merged = upper ? (cell & 0x0000ffff) | u32(half) << 16 : (cell & 0xffff0000) | half;
    set_program_cell(word, merged & 0x00ffffff);
}

u16 hd68k_adsp_program_r(u32 offset, u16) {
    return program_half(program_cell(offset >> 1), !(offset & 1));
}

void hd68k_adsp_program_w(u32 offset, u16 data, u16 mem_mask) {
    merge_program_half(offset >> 1, !(offset & 1), data, mem_mask);
}

// The DS III window holds the halves in two blocks of 0x2000 words instead of interleaving them:
// offset 0x0005 is the top 8 bits of cell 5, and offset 0x2005 its low 16.
u16 hd68k_ds3_program_r(u32 offset, u16) {
    return program_half(program_cell(offset & 0x1fff), !bit(offset, 13));
}

void hd68k_ds3_program_w(u32 offset, u16 data, u16 mem_mask) {
    merge_program_half(offset & 0x1fff, !bit(offset, 13), data, mem_mask);
}

u16 hd68k_adsp_data_r(u32 offset, u16) { return data_word(offset); }

void hd68k_adsp_data_w(u32 offset, u16 data, u16 mem_mask) {
    u16 word = data_word(offset);
    combine_data(word, data, mem_mask);
    set_data_word(offset, word);
    // The ADSP waits on this word; every CPU catches up before it goes on.
    if (offset % data_words == 0x1fff) {
        error_log_printf("ADSP sync address written (%04X)\n", data);
        timer_fire_once(0, 0, nullptr);  // a zero-time timer
        // Wakes an ADSP that hdadsp_sync_speedup_r has put to sleep. The word is stored above,
        // before the trigger, so the woken loop reads the new value.
        cpu_fire_trigger(sync_trigger);
    }
}

// The 68010 sees the half that buffer_bank names, while hdadsp_special_w fills the other one.
u16 hd68k_adsp_buffer_r(u32 offset, u16) {
    return buffer_word(adsp.buffer_bank * buffer_bank_words + offset % buffer_bank_words);
}

void hd68k_adsp_buffer_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(buffer_word(adsp.buffer_bank * buffer_bank_words + offset % buffer_bank_words),
                 data, mem_mask);
}

// Runs from the zero-time timer that hd68k_adsp_control_w starts; the two halves trade places for
// both processors at once, since both derive their half from buffer_bank.
void hdadsp_bank_switch_callback(int bank) { adsp.buffer_bank = u8(bank & 1); }

// The ADSP runs only while both halt latches are clear.
void update_halt(bool both_latches) {
    // With no ADSP there is no line to drive, though the latches have already been updated by the
    // caller.
    if (harddriv.adsp < 0) return;
    // The DS III passes false because its control port has no case for latch B, which reset leaves
    // at 1; testing it there would hold the ADSP halted for good.
    const bool run = adsp.halt_latch_a == 0 && (!both_latches || adsp.halt_latch_b == 0);
    cpu_drive_halt_line(harddriv.adsp, run ? LINE_CLEAR : LINE_ASSERT);
    if (run) cpu_spin_until_timeslice();
}

// A value of 1 releases the reset line and 0 asserts it. The 68010 then gives up the rest of its
// slice, so that the ADSP can act on the change.
void drive_adsp_reset(bool value) {
    if (harddriv.adsp >= 0) cpu_drive_reset_line(harddriv.adsp, value ? LINE_CLEAR : LINE_ASSERT);
    cpu_yield_until_timeslice();
}

// The offset's bits 0-2 choose a latch and bit 3 is its value.
void hd68k_adsp_control_w(u32 offset, u16 data, u16) {
    // The address carries the whole command and the data is merely logged. Offset 13 is latch 5
    // with value 1, which clears halt latch A; offset 5 sets it.
    const bool value = bit(offset, 3);
    switch (offset & 7) {
    // The flip waits for a zero-time timer, so the ADSP has caught up to this moment and its
    // earlier writes land in the half that was hidden when it made them.
    case 3: timer_fire_once(0, value, hdadsp_bank_switch_callback); break;
    case 5:
        adsp.halt_latch_a = !value;
        update_halt(true);
        break;
    case 6:
        adsp.halt_latch_b = !value;
        update_halt(true);
        break;
    case 7: drive_adsp_reset(value); break;
    case 2:
    case 4: error_log_printf("ADSP control %02X = %04X\n", offset, data); break;
    default: break;
    }
}

void hd68k_adsp_irq_clear_w(u32, u16, u16) { hd68k_set_adsp_irq(0); }

// Bit 0 is low while the ADSP's interrupt is pending, bit 1 is the X flag.
u16 hd68k_adsp_irq_state_r(u32, u16) {
    // The unused bits read 1. With the X flag set and an interrupt pending the result is 0xfffe;
    // with neither it is 0xfffd.
    u16 result = 0xfffd;
    if (adsp.xflag) result |= 0x0002;
    if (hd68k_adsp_irq_state()) result &= ~0x0001;
    return result;
}

void hd68k_ds3_control_w(u32 offset, u16 data, u16) {
    const bool value = bit(offset, 3);
    switch (offset & 7) {
    case 2:
        adsp.halt_latch_a = !value;
        update_halt(false);
        break;
    case 3: drive_adsp_reset(value); break;
    case 7: break;
    default: error_log_printf("DS III control %02X = %04X\n", offset, data); break;
    }
}

u16 hd68k_ds3_girq_state_r(u32, u16) {
    // The low 12 bits read 1 and bit 15 reads 0. Bit 12 is inverted, so it is 1 while no interrupt
    // is pending: with the G flag set, the host mask clear and nothing pending, the result is
    // 0x5fff.
    u16 result = 0x0fff;
    if (adsp.ds3_gflag) result |= 0x4000;
    if (adsp.ds3_host_mask) result |= 0x2000;
    if (!hd68k_adsp_irq_state()) result |= 0x1000;
    return result;
}

u16 hd68k_ds3_unknown_r(u32, u16) { return 0xffff; }

// --- The ADSP's special registers ---------------------------------------------------------------

u32 previous_pc() { return activecpu_get_reg(REG_PREVIOUSPC); }

u16 hdadsp_special_r(u32 offset, u16) {
    switch (offset & 15) {
    // The address moves on after the read. It is 16 bits wide and doesn't carry into the bank
    // offset: after word 0xffff of a bank, the next read takes word 0 of the same bank.
    case 0: return rom_word(adsp.rom_address++ + adsp.rom_bank_offset);
    case 1:
    case 2:
    case 3: return 0;
    default:
        error_log_printf("%04X:hdadsp_special_r(%04X)\n", previous_pc(), offset & 15);
        return 0;
    }
}

void hdadsp_special_w(u32 offset, u16 data, u16) {
    switch (offset & 15) {
    case 1: adsp.rom_address = data; break;
    case 2:
        // The exclusive-or picks the half hidden from the 68010, and the mask keeps the write
        // inside it. With buffer_bank 1 and buffer_address 0x2005, the data goes to word 5 of the
        // RAM.
        buffer_word((adsp.buffer_bank ^ 1u) * buffer_bank_words +
                    (adsp.buffer_address & (buffer_bank_words - 1))) = data;
        ++adsp.buffer_address;
        break;
    case 3: adsp.buffer_address = data; break;
    case 5: adsp.xflag = data & 1; break;
    case 6:
        error_log_printf("%04X:ADSP signals interrupt\n", previous_pc());
        // The interrupt stays up until the 68010 writes to its clear port, which calls the same
        // function with 0.
        hd68k_set_adsp_irq(1);
        break;
    // A bank is 0x10000 words, so data 2 makes the port read from ROM word 0x20000 plus
    // rom_address.
    case 7: adsp.rom_bank_offset = u32(data) << 16; break;
    default:
        error_log_printf("%04X:hdadsp_special_w(%04X)=%04X\n", previous_pc(), offset & 15, data);
        break;
    }
}

void set_ds3_irq2(bool on) {
    if (harddriv.adsp >= 0)
        cpu_set_irq_line(harddriv.adsp, ADSP2100_IRQ2, on ? LINE_ASSERT : LINE_CLEAR);
}

u16 hdds3_special_r(u32 offset, u16) {
    switch (offset & 15) {
    // The read matters for its side effect: it drives IRQ2, asserted when both the host mask and
    // the G flag are 0. The value read is 0.
    case 0: set_ds3_irq2(!adsp.ds3_host_mask && !adsp.ds3_gflag); return 0;
    case 1: return adsp.ds3_gflag ? 0x2fff : 0x0fff;
    // Unlike the other board's port, this one doesn't advance; the program sets the address
    // through registers 4 and 5.
    case 6: return rom_word(adsp.ds3_rom_address);
    default: return 0;
    }
}

void hdds3_special_w(u32 offset, u16 data, u16) {
    switch (offset & 15) {
    case 0:
        adsp.ds3_gflag = 1;
        set_ds3_irq2(false);
        break;
    // Bit 9 is a level: 1 raises the 68010's interrupt and 0 withdraws it.
    case 1: hd68k_set_adsp_irq(bits(data, 9, 1)); break;
    case 2: adsp.ds3_stored_bit = u8(bit(data, 8)); break;
    case 3: adsp.ds3_host_mask = !bit(data, 9); break;
    // The 19-bit address arrives in two writes, in either order, and each keeps the other's bits:
    // 0x1234 here and 5 to register 5 give 0x51234.
    case 4: adsp.ds3_rom_address = (adsp.ds3_rom_address & 0x70000) | data; break;
    case 5: adsp.ds3_rom_address = (adsp.ds3_rom_address & 0xffff) | u32(data & 7) << 16; break;
    default: break;
    }
}

// --- The ADSP-2100 program's loops --------------------------------------------------------------

bool adsp_running() { return harddriv.adsp >= 0 && active_cpu == harddriv.adsp; }

// The ADSP waits for the 68010 to write its sync word.
u16 hdadsp_sync_speedup_r(u32, u16) {
    const u16 value = data_word(0x1fff);
    // 0xffff means that the word is still unwritten. The PC test limits the sleep to the waiting
    // loop at the start of the program; a read from elsewhere just gets the value.
    if (value == 0xffff && adsp_running() && adsp_reg(ADSP2100_REG_PC) < 0x15) {
        cpu_spinuntil_trigger(sync_trigger);
    }
    return value;
}

// Bits 8-23 of a program word: the 16 bits that the program reads as data.
u16 program_data(u32 word) { return u16(program_cell(word & 0x3fff) >> 8); }

// An entry keeps its 32-bit signed key low word first, then the high word, with its links after
// them.
i32 key_at(u32 word) { return i32(u32(program_data(word + 1)) << 16 | program_data(word)); }

// A search along a linked list in program memory, for the first entry past a limit.
u16 hdadsp_speedup_r(u32, u16) {
    u16 count = 0;
    const u32 pc = adsp_running() ? adsp_reg(ADSP2100_REG_PC) : 0;
    // The handler sits on data word 0x958 and so sees its other reads too; outside this PC range
    // count stays 0 and the read is a plain one.
    if (pc >= 0x7c7 && pc <= 0x7d5) {
        const u32 i4 = adsp_reg(ADSP2100_REG_I0 + 4);
        // On entry I4 points at the high word of the first key, and the program already holds the
        // low word in AY1. The limit is the 32-bit pair SR1:SR0.
        i32 key = i32(u32(program_data(i4)) << 16 | (adsp_reg(ADSP2100_REG_AY1) & 0xffff));
        const i32 limit = i32((adsp_reg(ADSP2100_REG_SR1) & 0xffff) << 16 |
                              (adsp_reg(ADSP2100_REG_SR0) & 0xffff));
        // Ends the walk if the links form a circle.
        StepBudget budget{program_words};
        if (key < limit) {
            // Upward, the link is the word after the key. The test looks at the key read in the
            // previous round, so the walk goes one link beyond the first larger key. With limit 10
            // and keys 5, 8 and 12, count ends at 3 and I4 at two words past the address that the
            // third entry links to.
            u32 p = i4 + 1;
            for (;;) {
                const u32 a = program_data(p);
                ++count;
                p = a + 2;
                if (!(key <= limit) || !budget.take()) break;
                key = key_at(a);
            }
            activecpu_set_reg(ADSP2100_REG_I0 + 4, p & 0x3fff);
            // Skips the loop that was just done here; the other branch leaves it at a different
            // point, hence its own step of 0x25.
            activecpu_set_reg(ADSP2100_REG_PC, pc + 9);
        } else {
            // Downward, the walk uses a second link, one word further on, and runs until the key
            // falls below the limit; equal keys go on in both directions.
            u32 p = i4 + 2;
            u32 a = 0;
            activecpu_set_reg(ADSP2100_REG_PC, pc + 0x25);
            for (;;) {
                a = program_data(p);
                ++count;
                p = a + 3;
                if (!(limit <= key) || !budget.take()) break;
                key = key_at(a);
            }
            // The program's downward path goes on from these registers: the last link in AR, the
            // address three words past it in I4, and 2 in M4.
            activecpu_set_reg(ADSP2100_REG_I0 + 4, p & 0x3fff);
            activecpu_set_reg(ADSP2100_REG_AR, a);
            activecpu_set_reg(ADSP2100_REG_M0 + 4, 2);
        }
    }
    // The program gets its stored counter plus the entries walked; the word in memory isn't
    // changed here.
    return u16(data_word(0x958) + count);
}

i16 sext16(i32 value) { return i16(u16(value)); }

// Object vertices from the data ROM through a 3 x 3 matrix into data memory.
void transform_vertices() {
    i32 c[9];
    // The matrix lies in program memory by rows, as signed 16-bit numbers.
    for (u32 k = 0; k < 9; ++k) c[k] = i16(program_data(0x1010 + k));
    const i32 t[3] = {i16(data_word(0x0c)), i16(data_word(0x0d)), i16(data_word(0x0e))};
    const int shift = i8(adsp_reg(ADSP2100_REG_SE));
    // Starts where the program left the auto-incrementing ROM port.
    u32 source = adsp.rom_address + adsp.rom_bank_offset;
    u32 destination = 0x10d;

    // Fetches one coordinate and, if asked, shifts it by SE, left when positive. The result wraps
    // to 16 bits and doesn't saturate: 0x3000 shifted by 2 becomes 0xC000, or -16384.
    const auto next = [&](bool shifted) {
        i32 v = i16(rom_word(source++));
        // Shifted out of 16 bits altogether beyond 15 places either way.
        if (shifted)
            v = shift >= 0 ? (shift < 16 ? i32(u32(v) << shift) : 0) : v >> std::min(-shift, 15);
        return i32(sext16(v));
    };
    // Three products of 16-bit numbers can exceed 32 bits when added, so the sum is 64 bits wide.
    const auto product = [&](int row, i32 x, i32 y, i32 z) {
        return i64{x} * c[3 * row] + i64{y} * c[3 * row + 1] + i64{z} * c[3 * row + 2];
    };

    const u32 n = data_word(0x32);
    // Charges the ADSP for the cycles of the replaced loop: 10 vertices cost 278.
    adsp2100_icount -= int(8 + 27 * n);
    for (u32 v = 0; v < n; ++v) {
        // Separate declarators are evaluated from left to right, which keeps the ROM order x, y,
        // z; calls to next passed as function arguments would have no fixed order.
        const i32 x = next(true), y = next(true), z = next(true);
        for (int row = 0; row < 3; ++row) {
            set_data_word(destination++, u16(t[row] + i32(product(row, x, y, z) >> 15)));
        }
    }
    // The second group follows the first in both ROM and data memory, but is neither shifted nor
    // translated, and is scaled differently and rounded. For x = 1000 and a lone coefficient of
    // 0x4000, the first group gives 500 plus the translation, this one 1000.
    const u32 m = data_word(0x8da);
    adsp2100_icount -= int(36 * m);
    for (u32 v = 0; v < m; ++v) {
        const i32 x = next(false), y = next(false), z = next(false);
        for (int row = 0; row < 3; ++row) {
            set_data_word(destination++, u16((product(row, x, y, z) * 2 + 0x4000) >> 15));
        }
    }
    // The word after the last vertex goes to SI, as the program would have read it. It must be
    // fetched before the port's address is put back below, so that the port resumes after it.
    activecpu_set_reg(ADSP2100_REG_SI, rom_word(source++));
    adsp.rom_address = u16(source - adsp.rom_bank_offset);
    activecpu_set_reg(ADSP2100_REG_PC, adsp_reg(ADSP2100_REG_PC) + 0x2c);
}

void hdadsp_speedup2_w(u32, u16 data, u16 mem_mask) {
    // This handler replaces the RAM at word 0x33, so it must do the store itself, whichever CPU or
    // PC the write comes from.
    u16 word = data_word(0x33);
    combine_data(word, data, mem_mask);
    set_data_word(0x33, word);
    if (adsp_running() && adsp_reg(ADSP2100_REG_PC) == transform_pc) transform_vertices();
}

// clang-format off
constexpr MapRow<u16> adsp_rows[] = {
    {0x00000, 0x03fff, HANDLER_RAM,      HANDLER_RAM},
    {0x04000, 0x0401f, hdadsp_special_r, hdadsp_special_w},
    {0x10000, 0x17fff, HANDLER_RAM,      HANDLER_RAM},
};

// This differs from the map above in its special registers. Their 32 bytes are sixteen words,
// which is why the handlers mask the offset with 15.
constexpr MapRow<u16> ds3_rows[] = {
    {0x00000, 0x03fff, HANDLER_RAM,     HANDLER_RAM},
    {0x04000, 0x0401f, hdds3_special_r, hdds3_special_w},
    {0x10000, 0x17fff, HANDLER_RAM,     HANDLER_RAM},
};
// clang-format on

}  // namespace

const AddressMap hdadsp_map{adsp_rows};
const AddressMap hdds3_map{ds3_rows};

// The list names every field of adsp; a field added to the struct has to be added here as well.
void hdadsp_start() {
    start_state("harddriv_adsp", adsp, adsp.rom_address, adsp.rom_bank_offset, adsp.buffer_address,
                adsp.buffer_bank, adsp.halt_latch_a, adsp.halt_latch_b, adsp.xflag, adsp.ds3_gflag,
                adsp.ds3_host_mask, adsp.ds3_stored_bit, adsp.ds3_rom_address);
}

// The ADSP starts halted, and latch B at 1 keeps it so on the ADSP board until the 68010 releases
// that latch. The ROM and buffer addresses keep their values.
void hdadsp_reset() {
    if (harddriv.adsp >= 0) cpu_drive_halt_line(harddriv.adsp, LINE_ASSERT);
    adsp.halt_latch_a = 0;
    adsp.halt_latch_b = 1;
    adsp.xflag = 0;
    adsp.buffer_bank = 0;
    adsp.ds3_gflag = adsp.ds3_host_mask = 0;
}

void hdadsp_install_windows() {
    install_mem_read16_handler(0, 0x800000, 0x807fff, hd68k_adsp_program_r);
    install_mem_write16_handler(0, 0x800000, 0x807fff, hd68k_adsp_program_w);
    install_mem_read16_handler(0, 0x808000, 0x80bfff, hd68k_adsp_data_r);
    install_mem_write16_handler(0, 0x808000, 0x80bfff, hd68k_adsp_data_w);
    install_mem_read16_handler(0, 0x810000, 0x813fff, hd68k_adsp_buffer_r);
    install_mem_write16_handler(0, 0x810000, 0x813fff, hd68k_adsp_buffer_w);
    install_mem_write16_handler(0, 0x818000, 0x81801f, hd68k_adsp_control_w);
    install_mem_write16_handler(0, 0x818060, 0x81807f, hd68k_adsp_irq_clear_w);
    install_mem_read16_handler(0, 0x838000, 0x83ffff, hd68k_adsp_irq_state_r);
}

// The DS III shares the data window and interrupt clear with the ADSP board, but has its own
// program layout and control port, and no window on the buffer RAM.
void hdds3_install_windows() {
    install_mem_read16_handler(0, 0x800000, 0x807fff, hd68k_ds3_program_r);
    install_mem_write16_handler(0, 0x800000, 0x807fff, hd68k_ds3_program_w);
    install_mem_read16_handler(0, 0x808000, 0x80bfff, hd68k_adsp_data_r);
    install_mem_write16_handler(0, 0x808000, 0x80bfff, hd68k_adsp_data_w);
    install_mem_read16_handler(0, 0x820800, 0x820801, hd68k_ds3_girq_state_r);
    install_mem_write16_handler(0, 0x821000, 0x821001, hd68k_adsp_irq_clear_w);
    install_mem_write16_handler(0, 0x823800, 0x82381f, hd68k_ds3_control_w);
    install_mem_read16_handler(0, 0x908000, 0x908001, hd68k_ds3_unknown_r);
}

// The ranges are byte addresses: 0x3ffe is data word 0x1fff, 0x12b0 is word 0x958 and 0x66 is word
// 0x33. harddriv.adsp must already hold the CPU's number.
void hdadsp_install_speedups(u32 pc) {
    transform_pc = pc;
    install_mem_read16_handler(harddriv.adsp, 0x3ffe, 0x3fff, hdadsp_sync_speedup_r);
    install_mem_read16_handler(harddriv.adsp, 0x12b0, 0x12b1, hdadsp_speedup_r);
    install_mem_write16_handler(harddriv.adsp, 0x66, 0x67, hdadsp_speedup2_w);
}

}  // namespace vesk
