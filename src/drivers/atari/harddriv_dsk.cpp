// Race Drivin's DSK board: a ROM, two RAMs and two maths chips, all on the 68010's bus. The
// ASIC65 takes a command and a stream of parameter words and gives back result words; the ASIC61
// reaches three areas of memory through an auto-incrementing address register. Both chips'
// traffic goes to the debug log.
#include <array>
#include <cstring>

#include "drivers/atari/harddriv.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Bounds both the parameter and the result queue of the ASIC65; the port handlers test their
// indices against it before touching either array.
constexpr u32 asic65_slots = 32;

struct {
    std::array<u16, 0x8000> ram{};
    std::array<u16, 0x800> zram{};
    // The ASIC65.
    u16 command = 0;
    std::array<u16, asic65_slots> parameters{};
    // Parameters taken since the last finish_command, never above 32, as asic65_data_w drops the
    // excess.
    u8 parameter_count = 0;
    std::array<u16, asic65_slots> results{};
    // The next result word to be read. It stops at 32, so it can't run off the array or wrap round
    // to old results.
    u8 result_index = 0;
    // The ASIC61's word address and its three areas.
    u32 address = 0;
    std::array<u16, 0x1000> low{};
    std::array<u16, 0x20000> middle{};
    std::array<u16, 0x800> high{};
} dsk;

u32 main_pc() { return activecpu_get_reg(REG_PREVIOUSPC); }

// --- Memory -------------------------------------------------------------------------------------

u16 hddsk_ram_r(u32 offset, u16) { return wrapped(dsk.ram, offset); }
void hddsk_ram_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(wrapped(dsk.ram, offset), data, mem_mask);
}

u16 hddsk_zram_r(u32 offset, u16) { return wrapped(dsk.zram, offset); }
void hddsk_zram_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(wrapped(dsk.zram, offset), data, mem_mask);
}

// The ROM's words lie in region user3; past its end reads 0.
u16 hddsk_rom_r(u32 offset, u16) {
    // Offsets count words, and the product is widened to 64 bits so that it can't overflow. With a
    // region of 0x100 bytes, offset 0x7f reads the last word and 0x80 gives 0.
    const std::span<const u8> rom = region_bytes(REGION_TYPE_USER3);
    if (u64{offset} * 2 + 2 > rom.size()) return 0;
    u16 word = 0;
    std::memcpy(&word, &rom[size_t(offset) * 2], 2);
    return word;
}

// --- The ASIC65 ---------------------------------------------------------------------------------

void finish_command() { dsk.parameter_count = dsk.result_index = 0; }

i16 parameter(u32 n) { return i16(dsk.parameters[n]); }

// Runs after each whole-word write, whether command or parameter, so a command's results are in
// place before the 68010 can read them. Commands without parameters answer on the command write
// itself; the others fall through until enough parameters have come.
void asic65_evaluate() {
    switch (dsk.command) {
    case 0x01:
    case 0x14:
    case 0x15:
        // Each parameter is echoed.
        if (dsk.parameter_count >= 1) {
            dsk.results[0] = dsk.parameters[0];
            // Setting the count back to 0 puts the next parameter in slot 0 again, so a stream of
            // any length is echoed word by word.
            finish_command();
        }
        break;
    case 0x02:
        dsk.results[0] = 0x27;
        finish_command();
        break;
    case 0x03:
        dsk.results[0] = 0x13;
        finish_command();
        break;
    case 0x04:
        dsk.results[0] = 0;
        finish_command();
        break;
    case 0x10:
        if (dsk.parameter_count < 15) break;
        for (u32 k = 0; k < 3; ++k) {
            // Three signed parameters are added and the sum is scaled by a signed 32-bit factor,
            // sent high word first, with 14 fraction bits. For 1, 2, 3 and the factor words
            // 0x0000, 0x4000, the value is 6 * 0x4000 >> 14 = 6, stored as 0x0000, 0x0006. The sum
            // is 64 bits wide because the product can exceed 32.
            const i64 sum = i64{parameter(3 * k)} + parameter(3 * k + 1) + parameter(3 * k + 2);
            const i32 factor =
                i32(u32(dsk.parameters[9 + 2 * k]) << 16 | dsk.parameters[10 + 2 * k]);
            const i64 value = (sum * factor) >> 14;
            dsk.results[2 * k] = u16(u64(value) >> 16);
            dsk.results[2 * k + 1] = u16(value);
        }
        break;
    default: break;
    }
}

// Only whole-word writes count: offset 0 takes a parameter, any other a command.
void asic65_data_w(u32 offset, u16 data, u16 mem_mask) {
    if (mem_mask != 0) return;
    if (offset == 0) {
        if (error_log_enabled()) error_log_printf(" W=%04X", data);
        if (dsk.parameter_count < asic65_slots) dsk.parameters[dsk.parameter_count++] = data;
    } else {
        if (error_log_enabled()) error_log_printf("\n(%06X) %04X:", main_pc(), data);
        // Drops parameters left from the previous command and rewinds the results. The old result
        // words themselves stay in the array.
        finish_command();
        dsk.command = data;
    }
    asic65_evaluate();
}

// Each read consumes one result; after the 32nd, reads give 0 until finish_command rewinds the
// index.
u16 asic65_r(u32, u16) {
    const u16 result = dsk.result_index < asic65_slots ? dsk.results[dsk.result_index] : 0;
    if (error_log_enabled()) error_log_printf(" (R=%04X)", result);
    if (dsk.result_index < asic65_slots) ++dsk.result_index;
    return result;
}

// A constant is enough here, since asic65_evaluate finishes its work within the write.
u16 asic65_status_r(u32, u16) { return 0x4000; }

// --- The ASIC61 ---------------------------------------------------------------------------------

// The word at the address, in whichever area holds it; null outside the three.
u16* asic61_word(u32 address) {
    if (address < 0x1000) return &dsk.low[address];
    if (address >= 0x600000 && address < 0x620000) return &dsk.middle[address - 0x600000];
    if (address >= 0xfff800 && address <= 0xffffff) return &dsk.high[address - 0xfff800];
    return nullptr;
}

// Only the low 16 bits count up, and the top byte stays: 0x60ffff is followed by 0x600000, not
// 0x610000.
void step_address() { dsk.address = (dsk.address & 0xff0000) | ((dsk.address + 1) & 0xffff); }

void asic61_w(u32 offset, u16 data, u16) {
    switch (offset) {
    case 0: dsk.address = (dsk.address & 0xff0000) | (data & 0xfffe); break;
    case 2:
        if (u16* word = asic61_word(dsk.address)) {
            *word = data;
        } else {
            error_log_printf("Unexpected ASIC61 write to %06X\n", dsk.address);
        }
        step_address();
        break;
    // Sets the top byte and keeps the rest, apart from bit 0, which is cleared. With the address
    // at 0x001234, writing 0x60 gives 0x601234.
    case 11: dsk.address = (u32(data & 0xff) << 16 | (dsk.address & 0xffff)) & ~1u; break;
    default: error_log_printf("%06X:W@%02X = %04X\n", main_pc(), offset, data); break;
    }
}

u16 asic61_r(u32 offset, u16) {
    switch (offset) {
    case 0: return u16((dsk.address & 0xffff) | 1);
    case 2: {
        const u16* word = asic61_word(dsk.address);
        u16 value = 0;
        if (!word) {
            error_log_printf("Unexpected ASIC61 read from %06X\n", dsk.address);
        } else if (dsk.address != 0x613e08 || *word != 1) {
            value = *word;
        }
        // The address moves on even when no area holds it, so a block transfer keeps its place.
        step_address();
        return value;
    }
    default: return 0;
    }
}

}  // namespace

void hddsk_install() {
    start_state("harddriv_dsk", dsk, dsk.ram, dsk.zram, dsk.command, dsk.parameters,
                dsk.parameter_count, dsk.results, dsk.result_index, dsk.address, dsk.low,
                dsk.middle, dsk.high);
    // The windows are byte addresses, but the handlers get word offsets: 0x8000 words of RAM fill
    // 0x10000 bytes, and the ASIC61's offset 11 lies at 0x85c016.
    install_mem_read16_handler(0, 0x900000, 0x90ffff, hddsk_ram_r);
    install_mem_write16_handler(0, 0x900000, 0x90ffff, hddsk_ram_w);
    install_mem_read16_handler(0, 0x910000, 0x910fff, hddsk_zram_r);
    install_mem_write16_handler(0, 0x910000, 0x910fff, hddsk_zram_w);
    install_mem_read16_handler(0, 0x940000, 0x95ffff, hddsk_rom_r);
    install_mem_read16_handler(0, 0x914000, 0x917fff, asic65_r);
    install_mem_write16_handler(0, 0x914000, 0x917fff, asic65_data_w);
    install_mem_read16_handler(0, 0x918000, 0x91bfff, asic65_status_r);
    install_mem_read16_handler(0, 0x85c000, 0x85c7ff, asic61_r);
    install_mem_write16_handler(0, 0x85c000, 0x85c7ff, asic61_w);
}

}  // namespace vesk
