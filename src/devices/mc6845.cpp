/*
 * Keeps the register file of a CRT controller behind a select port and a data port. A select write
 * stores a register number, and later data accesses go to that register until another is chosen.
 * Registers 0 to 11 pass through a table of fields and masks, while the address pairs above them
 * are joined into 16-bit values. The result is one global structure that a board's video code can
 * read directly.
 */
#include "devices/mc6845.h"

#include <iterator>

#include "base/log.h"
#include "core/cpu_interface.h"
#include "core/cpu_type.h"
#include "core/save_state.h"

namespace vesk {
namespace {

// R12, R14 and R16 are the top six bits of a 14-bit address, R13, R15 and R17 its low byte.
void set_high(u16& address, u8 data) { address = u16((address & 0x00ff) | (data & 0x3f) << 8); }
// Each half leaves the other untouched, so the two may be written in either order: 0x12 high and
// 0x34 low give 0x1234.
void set_low(u16& address, u8 data) { address = u16((address & 0xff00) | data); }

// The registers 0 to 11 that hold a plain value, and how many of its bits the chip keeps.
struct PlainRegister {
    u8 Mc6845Registers::*field;
    u8 mask;
};

// The index is the register number, so the order must not change.
constexpr PlainRegister plain_registers[] = {
    {&Mc6845Registers::horizontal_total, 0xff},
    {&Mc6845Registers::horizontal_displayed, 0xff},
    {&Mc6845Registers::horizontal_sync_position, 0xff},
    {&Mc6845Registers::sync_width, 0xff},
    {&Mc6845Registers::vertical_total, 0x7f},
    {&Mc6845Registers::vertical_total_adjust, 0x1f},
    {&Mc6845Registers::vertical_displayed, 0x7f},
    {&Mc6845Registers::vertical_sync_position, 0x7f},
    {&Mc6845Registers::interlace_and_skew, 0xff},
    {&Mc6845Registers::max_scan_line, 0x1f},
    {&Mc6845Registers::cursor_start, 0x7f},
    {&Mc6845Registers::cursor_end, 0x1f},
};

constexpr u8 plain_count = u8(std::size(plain_registers));

}  // namespace

Mc6845Registers mc6845;

void mc6845_start() {
    mc6845 = {};
    constexpr const char* names[] = {"r0", "r1", "r2", "r3", "r4",  "r5",
                                     "r6", "r7", "r8", "r9", "r10", "r11"};
    // The names run parallel to the table, so a register added to one and not the other stops the
    // build.
    static_assert(std::size(names) == plain_count);
    for (u8 n = 0; n < plain_count; ++n) {
        state_save_add_u8("mc6845", 0, names[n], &(mc6845.*plain_registers[n].field), 1);
    }
    state_save_add_u8("mc6845", 0, "selected", &mc6845.selected, 1);
    state_save_add_u16("mc6845", 0, "start_address", &mc6845.start_address, 1);
    state_save_add_u16("mc6845", 0, "cursor_address", &mc6845.cursor_address, 1);
    state_save_add_u16("mc6845", 0, "light_pen_address", &mc6845.light_pen_address, 1);
    state_save_add_u8("mc6845", 0, "page_flag", &mc6845.page_flag, 1);
}

// Five bits allow 0 to 31; numbers above 17 select nothing, so writes there are ignored and reads
// give 0.
void mc6845_select_w(u32, u8 data) { mc6845.selected = data & 0x1f; }

void mc6845_data_w(u32, u8 data) {
    const u8 reg = mc6845.selected;
    error_log_printf("CRT #0 PC %04x: WRITE reg 0x%02x data 0x%02x\n", activecpu_get_reg(REG_PC),
                     reg, data);
    if (reg < plain_count) {
        const PlainRegister& plain = plain_registers[reg];
        // Bits are dropped on the way in, so a read returns what was kept: 0xff written to
        // register 9 reads back as 0x1f.
        mc6845.*plain.field = data & plain.mask;
        return;
    }
    switch (reg) {
    case 12:
        set_high(mc6845.start_address, data);
        // Taken from the raw byte, as `set_high` discards bit 6: 0x52 gives a high byte of 0x12
        // and a flag of 0x40.
        mc6845.page_flag = data & 0x40;
        break;
    case 13: set_low(mc6845.start_address, data); break;
    case 14: set_high(mc6845.cursor_address, data); break;
    case 15: set_low(mc6845.cursor_address, data); break;
    case 16: set_high(mc6845.light_pen_address, data); break;
    case 17: set_low(mc6845.light_pen_address, data); break;
    default: break;  // no register there
    }
}

// The high halves of the addresses read as 0; the low halves of all three can be read.
u8 mc6845_data_r(u32) {
    const u8 reg = mc6845.selected;
    if (reg < plain_count) return mc6845.*plain_registers[reg].field;
    switch (reg) {
    case 13: return u8(mc6845.start_address);
    case 15: return u8(mc6845.cursor_address);
    case 17: return u8(mc6845.light_pen_address);
    default: return 0;
    }
}

}  // namespace vesk
