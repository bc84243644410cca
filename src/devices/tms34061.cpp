/*
 * Models one video controller held in a single static state. The host read and write calls pick,
 * by function code, a register access, a pixel access at the XY address or at a row and column, or
 * a row transfer. Pixel writes go through one routine that also copies the latch value into the
 * parallel RAM and flags the chunk dirty. A timer aimed at a scanline sets the status bit, which
 * drives the board's interrupt callback when control 1 enables it. Initialisation must come first,
 * since it sizes the RAMs and makes the timer that register writes arm.
 */
#include "devices/tms34061.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "base/bits.h"
#include "base/log.h"
#include "core/cpu_interface.h"
#include "core/cpu_type.h"
#include "core/save_state.h"
#include "core/scheduler.h"
#include "core/timer.h"

namespace vesk {
namespace {

// The RAMs reach 256 bytes past each end, so that a driver may read a little before and after an
// address without leaving them.
constexpr u32 GUARD = 0x100;

// Indexed by register number. The XY offset entry, 0x0010, must keep exactly one bit set in its
// low byte, because init derives the Y shift from it without the check that register_w makes.
constexpr u16 start_values[TMS34061_REGISTERS] = {
    0x0010, 0x0020, 0x01f0, 0x0200, 0x0004, 0x0010, 0x00f0, 0x0100, 0,
    0,      0,      0x7000, 0x0600, 0,      0x0010, 0,      0,      0,
};

struct {
    Tms34061Interface interface;
    u16 regs[TMS34061_REGISTERS]{};
    // Has the low yshift bits set, so it must be recomputed whenever yshift changes.
    u16 xymask = 0;
    u8 yshift = 0;
    u32 vrammask = 0;
    u8 latchdata = 0;
    u32 shiftreg = 0;  // the offset into VRAM of the row the shift register holds
    // The log2 of the chunk size: for 0x100 it is 8, and address 0x1234 falls under flag 0x12.
    u32 dirtyshift = 0;
    std::vector<u8> vram;
    std::vector<u8> latchram;
    std::vector<u8> dirty;
    Timer* timer = nullptr;
} chip;

// Steps over the leading guard, so that offset 0 is the first usable byte.
u8* vram() { return chip.vram.data() + GUARD; }
u8* latchram() { return chip.latchram.data() + GUARD; }

u32 previous_pc() { return activecpu_get_reg(REG_PREVIOUSPC); }

// Works out the line's level from status bit 0 and control 1 bit 10, so it has to run after either
// one changes.
void update_interrupts() {
    if (!chip.interface.interrupt) return;
    const bool pending = bit(chip.regs[TMS34061_STATUS], 0);
    const bool enabled = bit(chip.regs[TMS34061_CONTROL1], 10);
    chip.interface.interrupt(pending && enabled ? 1 : 0);
}

void interrupt_cb(int) {
    // Again at the same line of the next frame.
    timer_arm(chip.timer, cpu_time_until_scanline(chip.regs[TMS34061_VERINT]));
    // Set even while the interrupt is disabled, so enabling it later in control 1 raises the line
    // at once.
    chip.regs[TMS34061_STATUS] |= 1;
    update_interrupts();
}

void mark_dirty(u32 address) {
    const u32 flag = address >> chip.dirtyshift;
    if (flag < chip.dirty.size()) chip.dirty[flag] = 1;
}

void all_dirty() { std::fill(chip.dirty.begin(), chip.dirty.end(), u8{1}); }

// Only a byte or a latch that changes marks its chunk.
void store(u32 address, u8 data) {
    u8& pixel = vram()[address];
    u8& latch = latchram()[address];
    if (pixel != data || latch != chip.latchdata) {
        pixel = data;
        latch = chip.latchdata;
        mark_dirty(address);
    }
}

// Column bits 2 and up number the register and bit 1 picks its high byte: column 0x3a is the high
// byte of register 14, the XY offset. A negative column becomes a huge number and is rejected.
void register_w(int col, u8 data) {
    const u32 regnum = u32(col) >> 2;
    if (regnum >= TMS34061_REGISTERS) return;  // no register: nothing changes
    u16& reg = chip.regs[regnum];
    // Taken before the write, since reg may be control 2 itself.
    const u16 previous_control2 = chip.regs[TMS34061_CONTROL2];
    reg = (col & 2) ? u16((reg & 0x00ff) | data << 8) : u16((reg & 0xff00) | data);

    switch (regnum) {
    // Rearmed after each byte, from the register as it then stands.
    case TMS34061_VERINT: timer_arm(chip.timer, cpu_time_until_scanline(reg)); return;
    case TMS34061_CONTROL1: update_interrupts(); return;
    case TMS34061_CONTROL2:
        // Bit 13 turns blanking on or off, which changes the whole picture.
        if (bit(previous_control2 ^ reg, 13)) all_dirty();
        return;
    case TMS34061_XYOFFSET: {
        const u8 code = u8(reg);
        // The low byte is a one-bit code: 0x01 gives a shift of 2, 0x10 gives 6 and 0x80 gives 9.
        // With any other code the previous shift stays in force.
        if (std::has_single_bit(code)) {
            chip.yshift = u8(std::countr_zero(code) + 2);
        } else {
            error_log_printf("Invalid value for XYOFFSET = %04x\n", reg);
        }
        chip.xymask = u16((1u << chip.yshift) - 1);
        return;
    }
    case TMS34061_XYADDRESS: return;
    default: break;
    }
    error_log_printf("Unsupported tms34061 write. Reg #%02X=%04X - PC: %04X\n", regnum, reg,
                     previous_pc());
}

u8 register_r(int col) {
    const u32 regnum = u32(col) >> 2;
    if (regnum >= TMS34061_REGISTERS) return 0;
    u16 result = chip.regs[regnum];
    switch (regnum) {
    case TMS34061_STATUS: {
        const u8 value = (col & 2) ? u8(result >> 8) : u8(result);
        // Reading either byte clears the whole register and drops the line, so the value is taken
        // out first.
        chip.regs[TMS34061_STATUS] = 0;
        if (chip.interface.interrupt) chip.interface.interrupt(0);
        return value;
    }
    // Comes from the current scanline, not from the stored register.
    case TMS34061_VERCOUNTER: result = u16(cpu_current_scanline()); break;
    default: break;
    }
    error_log_printf("Unsupported tms34061 read.  Reg #%02X      - PC: %04X\n", regnum,
                     previous_pc());
    return (col & 2) ? u8(result >> 8) : u8(result);
}

// The address moves in the X field (the low Y-shift bits), which wraps, and in Y above it.
void adjust_xyaddress(int offset) {
    u16& address = chip.regs[TMS34061_XYADDRESS];
    const u16 mask = chip.xymask;
    const u16 step = u16(1u << chip.yshift);
    const auto x_plus = [&] { address = u16((address & ~mask) | ((address + 1) & mask)); };
    const auto x_minus = [&] { address = u16((address & ~mask) | ((address - 1) & mask)); };
    const auto x_zero = [&] { address = u16(address & ~mask); };

    // Bits 1-2 choose the X step (none, +1, -1, zero) and bits 3-4 the Y step in the same order. X
    // alone steps the full 16 bits and carries into Y. Combined with a Y step it wraps first: with
    // a shift of 8, 0x12ff goes to 0x1300 under 0x02 and to 0x1100 under 0x12.
    switch (offset & 0x1e) {
    case 0x00: break;
    case 0x02: address = u16(address + 1); break;
    case 0x04: address = u16(address - 1); break;
    case 0x06: x_zero(); break;
    case 0x08: address = u16(address + step); break;
    case 0x0a:
        x_plus();
        address = u16(address + step);
        break;
    case 0x0c:
        x_minus();
        address = u16(address + step);
        break;
    case 0x0e:
        x_zero();
        address = u16(address + step);
        break;
    case 0x10: address = u16(address - step); break;
    case 0x12:
        x_plus();
        address = u16(address - step);
        break;
    case 0x14:
        x_minus();
        address = u16(address - step);
        break;
    case 0x16:
        x_zero();
        address = u16(address - step);
        break;
    case 0x18: address &= mask; break;
    case 0x1a: address = u16((address + 1) & mask); break;
    case 0x1c: address = u16((address - 1) & mask); break;
    case 0x1e: address = 0; break;
    }
}

// The pixel address is the XY address from before the access; the access then moves it.
u32 xy_pixel_address(int col) {
    // Bits 8-11 of the XY offset become address bits 16-19: offset 0x0210 with XY address 0x1234
    // gives 0x21234 before the VRAM mask.
    const u32 address =
        (chip.regs[TMS34061_XYADDRESS] | (chip.regs[TMS34061_XYOFFSET] & 0x0f00u) << 8) &
        chip.vrammask;
    if (col) adjust_xyaddress(col);
    return address;
}

// Functions 4 and 5 take the row from the column argument.
u32 transfer_row_address(int col) {
    u32 address = u32(col) << chip.interface.row_shift;
    const u16 control2 = chip.regs[TMS34061_CONTROL2];
    // Control 2 bit 6 lets its bits 0-1 supply address bits 16-17.
    if (bit(control2, 6)) address |= (control2 & 3u) << 16;
    return address & chip.vrammask;
}

u32 row_bytes() { return std::min(1u << chip.interface.row_shift, chip.interface.vram_size); }

// Copies from the row that shiftreg points at, as VRAM holds it now. Both lengths are cut so that
// neither source nor destination runs past the VRAM. The destination's latch bytes take the
// current latch value, not those of the source row.
void shift_register_to_memory(int col) {
    const u32 address = transfer_row_address(col);
    const u32 length = std::min(row_bytes(), chip.interface.vram_size - address);
    std::copy_n(vram() + chip.shiftreg, std::min(length, chip.interface.vram_size - chip.shiftreg),
                vram() + address);
    std::fill_n(latchram() + address, length, chip.latchdata);
    mark_dirty(address);
}

// Records only where the row is, so pixels written there afterwards show up in a later transfer.
void memory_to_shift_register(int col) { chip.shiftreg = transfer_row_address(col); }

u32 direct_address(int col, int row) {
    return ((u32(row) << chip.interface.row_shift) | u32(col)) & chip.vrammask;
}

}  // namespace

int tms34061_init(const Tms34061Interface& interface) {
    chip.interface = interface;
    chip.interface.row_shift &= 0xff;
    // The masks and shifts below need powers of two, so any other size, 0 included, returns 1
    // before anything is allocated.
    if (!std::has_single_bit(interface.vram_size) || !std::has_single_bit(interface.dirty_chunk)) {
        return 1;
    }
    chip.vrammask = interface.vram_size - 1;
    chip.dirtyshift = u32(std::countr_zero(interface.dirty_chunk));
    chip.vram.assign(interface.vram_size + 2 * GUARD, 0);
    chip.latchram.assign(interface.vram_size + 2 * GUARD, 0);
    // Enough flags for 1 MB of addresses, at least one, all set for the first draw: a chunk of
    // 0x100 gives 0x1000 flags.
    chip.dirty.assign(std::max(1u, (1u << 20) >> chip.dirtyshift), 1);
    std::copy_n(start_values, TMS34061_REGISTERS, chip.regs);
    chip.xymask = 0;
    chip.yshift = 0;
    chip.latchdata = 0;
    chip.shiftreg = 0;
    // The start value of the XY offset gives the Y shift.
    chip.yshift = u8(std::countr_zero(u8(chip.regs[TMS34061_XYOFFSET])) + 2);
    chip.xymask = u16((1u << chip.yshift) - 1);

    chip.timer = timer_new(interrupt_cb);
    timer_save_schedule(chip.timer, "tms34061", "interrupt");
    state_save_add_u16("tms34061", 0, "regs", chip.regs, TMS34061_REGISTERS);
    state_save_add("tms34061", 0, "xymask", chip.xymask);
    state_save_add("tms34061", 0, "yshift", chip.yshift);
    state_save_add("tms34061", 0, "latchdata", chip.latchdata);
    state_save_add("tms34061", 0, "shiftreg", chip.shiftreg);
    state_save_add_u8("tms34061", 0, "vram", vram(), interface.vram_size);
    state_save_add_u8("tms34061", 0, "latchram", latchram(), interface.vram_size);
    ss_register_postload_func([] {
        // A loaded state can hold any value.
        chip.yshift = u8(std::clamp<int>(chip.yshift, 2, 9));
        chip.xymask = u16((1u << chip.yshift) - 1);
        // Keeps the source row inside the VRAM, on which the length subtraction in
        // shift_register_to_memory relies.
        chip.shiftreg &= chip.vrammask;
        // The flags are not in the saved state, so everything is redrawn.
        all_dirty();
    });
    return 0;
}

void tms34061_host_w(int col, int row, int func, u8 data) {
    switch (func) {
    case 0:
    case 2: register_w(col, data); break;
    case 1: store(xy_pixel_address(col), data); break;
    case 3: store(direct_address(col, row), data); break;
    case 4: shift_register_to_memory(col); break;
    case 5: memory_to_shift_register(col); break;
    default:
        error_log_printf("Unsupported TMS34061 function %d - PC: %04X\n", func,
                         activecpu_get_reg(REG_PC));
        break;
    }
}

u8 tms34061_host_r(int col, int row, int func) {
    switch (func) {
    case 0:
    case 2: return register_r(col);
    // A read moves the XY address just as a write does.
    case 1: return vram()[xy_pixel_address(col)];
    case 3: return vram()[direct_address(col, row)];
    // The transfer codes act on reads too, and the value returned is always 0.
    case 4: shift_register_to_memory(col); return 0;
    case 5: memory_to_shift_register(col); return 0;
    default:
        error_log_printf("Unsupported TMS34061 function %d - PC: %04X\n", func,
                         activecpu_get_reg(REG_PC));
        return 0;
    }
}

u8 tms34061_latch_value_r(u32) { return chip.latchdata; }
void tms34061_latch_value_w(u32, u8 data) { chip.latchdata = data; }

void tms34061_mark_dirty(u32 address) { mark_dirty(address & chip.vrammask); }

// The spans and the register pointer refer to the chip's own storage, so the reader can clear
// dirty flags through them. The blanked flag and the start address are worked out at the call and
// go stale after later register writes.
void tms34061_read_display_state(Tms34061Display& state) {
    const u16 control2 = chip.regs[TMS34061_CONTROL2];
    state.blanked = !bit(control2, 13);
    state.vram = {vram(), chip.interface.vram_size};
    state.latchram = {latchram(), chip.interface.vram_size};
    state.dirty = chip.dirty;
    state.regs = chip.regs;
    u32 start = chip.regs[TMS34061_DISPSTART];
    if (bit(control2, 6)) start |= (control2 & 3u) << 16;
    state.dispstart = start & chip.vrammask;
}

}  // namespace vesk
