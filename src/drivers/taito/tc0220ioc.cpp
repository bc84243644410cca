// Taito's I/O chips. Each keeps the last byte written to each of its eight registers; register 4
// reads back as written, since the games read their coin control there.
#include "drivers/taito/tc0220ioc.h"

#include <string>

#include "base/bits.h"
#include "base/log.h"
#include "core/cabinet.h"
#include "core/cpu_interface.h"
#include "core/input_port.h"
#include "core/memory_map.h"
#include "core/scheduler.h"
#include "drivers/common/board.h"

namespace vesk {
namespace {

// Models the I/O chips as one register file each and fits it to 8-bit and 16-bit buses. A bus
// handler picks the byte lane that carries the data, then goes through its chip's single `IoChip`
// object, either at the bus offset or, in the two-address form, at the number an earlier select
// write left behind. Reads are answered from the input ports or from the stored coin byte, while
// writes are stored and act on the watchdog or the coin outputs at once. `taito_io_start` sets up
// the state of the three objects together.
class IoChip {
public:
    explicit constexpr IoChip(const char* name) : name_(name) {}

    void start() { start_state(name_, state_, state_.registers, state_.select); }

    // Only register 4 is answered from `state_`. What was written to 0-3 or 7 can't be read back,
    // as the input ports answer there.
    u8 read(u32 offset) {
        switch (offset) {
        case 0:
        case 1:
        case 2:
        case 3: return u8(input_port_read(int(offset)));
        case 4: return state_.registers[4];
        // Port 4 sits at register 7 because register 4 is taken by the coin byte.
        case 7: return u8(input_port_read(4));
        default:
            error_log_printf("PC %06x: warning - read %s address %02x\n", activecpu_get_pc_byte(),
                             name_, offset);
            // Offsets 5, 6 and anything from 8 up read as all ones.
            return 0xff;
        }
    }

    void write(u32 offset, u8 data) {
        // Stored ahead of the switch, so registers 1-3 and 5-7 keep their byte although the
        // default case logs them. The bound is needed because a select value can be as high as
        // 255.
        if (offset < 8) state_.registers[offset] = data;
        switch (offset) {
        case 0: watchdog_kick_w(0, data); break;
        case 4:
            // The lockout bits are active low and the counter bits active high. Writing 0x05
            // releases lockout 0, sets lockout 1, passes 1 to counter 0 and 0 to counter 1.
            coin_lockout_set(0, !bit(data, 0));
            coin_lockout_set(1, !bit(data, 1));
            coin_counter_update(0, bit(data, 2));
            coin_counter_update(1, bit(data, 3));
            break;
        default:
            error_log_printf("PC %06x: warning - write %02x to %s address %02x\n",
                             activecpu_get_pc_byte(), data, name_, offset);
        }
    }

    // The two-address form: a select value above 7 names no register, and the write is only
    // logged.
    u8 select() const { return state_.select; }
    void set_select(u8 value) { state_.select = value; }

    void log_lane(const char* lane, u32 offset) const {
        error_log_printf("CPU #0 PC %06x: warning - write to %s of %s address %02x\n",
                         activecpu_get_pc_byte(), lane, name_, offset);
    }

private:
    // Only the pointer is kept, so the text has to outlive the chip; the string literals below do.
    const char* name_;
    struct {
        u8 registers[8] = {};
        u8 select = 0;
    } state_;
};

IoChip tc0220ioc{"TC0220IOC"};
IoChip tc0510nio{"TC0510NIO"};
IoChip tc0640fio{"TC0640FIO"};

// For boards that wire the chip to the upper data lines: 0x3f reads as 0x3f00, the low byte as
// zero.
u16 on_msb(u8 value) { return u16(value << 8); }

}  // namespace

void taito_io_start() {
    tc0220ioc.start();
    tc0510nio.start();
    tc0640fio.start();
}

u8 tc0220ioc_reg_r(u32 offset) { return tc0220ioc.read(offset); }
void tc0220ioc_reg_w(u32 offset, u8 data) { tc0220ioc.write(offset, data); }
u8 tc0220ioc_select_r(u32) { return tc0220ioc.select(); }
void tc0220ioc_select_w(u32, u8 data) { tc0220ioc.set_select(data); }
// The select value goes through unchecked; `read` gives 0xff for one that names no readable
// register.
u8 tc0220ioc_data_r(u32) { return tc0220ioc.read(tc0220ioc.select()); }
void tc0220ioc_data_w(u32, u8 data) { tc0220ioc.write(tc0220ioc.select(), data); }
u8 tc0510nio_reg_r(u32 offset) { return tc0510nio.read(offset); }
void tc0510nio_reg_w(u32 offset, u8 data) { tc0510nio.write(offset, data); }
u8 tc0640fio_reg_r(u32 offset) { return tc0640fio.read(offset); }
void tc0640fio_reg_w(u32 offset, u8 data) { tc0640fio.write(offset, data); }

u16 tc0220ioc_reg16_r(u32 offset, u16) { return tc0220ioc.read(offset); }
// A full-word write uses the low byte alone: 0x1234 stores 0x34. A write to the high byte only
// still reaches the register, with that byte as its data.
void tc0220ioc_reg16_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) {
        tc0220ioc.write(offset, low_byte(data));
    } else {
        tc0220ioc.write(offset, high_byte(data));
        // Register 0 is left out of the lane warning; the write above has kicked the watchdog
        // whichever lane was used.
        if (offset != 0) tc0220ioc.log_lane("MSB", offset);
    }
}
u16 tc0220ioc_reg16_msb_r(u32 offset, u16) { return on_msb(tc0220ioc.read(offset)); }
void tc0220ioc_reg16_msb_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) {
        tc0220ioc.write(offset, high_byte(data));
    } else {
        tc0220ioc.write(offset, low_byte(data));
        tc0220ioc.log_lane("LSB", offset);
    }
}
u16 tc0220ioc_select16_r(u32, u16) { return tc0220ioc.select(); }
void tc0220ioc_select16_w(u32, u16 data, u16 mem_mask) {
    // Unlike the register handlers, the select and data ports drop a write that misses their lane,
    // so the selected register stays as it was.
    if (accessing_low_byte(mem_mask)) tc0220ioc.set_select(low_byte(data));
}
u16 tc0220ioc_select16_msb_r(u32, u16) { return on_msb(tc0220ioc.select()); }
void tc0220ioc_select16_msb_w(u32, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) tc0220ioc.set_select(high_byte(data));
}
// The offset is passed on but plays no part; the select value alone names the register.
u16 tc0220ioc_data16_r(u32 offset, u16) { return tc0220ioc_data_r(offset); }
void tc0220ioc_data16_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) tc0220ioc_data_w(offset, low_byte(data));
}
u16 tc0220ioc_data16_msb_r(u32 offset, u16) { return on_msb(tc0220ioc_data_r(offset)); }
void tc0220ioc_data16_msb_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) tc0220ioc_data_w(offset, high_byte(data));
}

u16 tc0510nio_reg16_r(u32 offset, u16) { return tc0510nio.read(offset); }
void tc0510nio_reg16_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) {
        tc0510nio.write(offset, low_byte(data));
    } else {
        tc0510nio.log_lane("MSB", offset);
        tc0510nio.write(offset, high_byte(data));
    }
}
// On a 32-bit bus whose word halves are exchanged.
u16 tc0510nio_swapped16_r(u32 offset, u16 mem_mask) {
    // Flipping bit 0 swaps neighbouring words: offset 2 reaches register 3, and 3 reaches 2. The
    // mask stays as it is, since the bytes within a word keep their places.
    return tc0510nio_reg16_r(offset ^ 1, mem_mask);
}
void tc0510nio_swapped16_w(u32 offset, u16 data, u16 mem_mask) {
    tc0510nio_reg16_w(offset ^ 1, data, mem_mask);
}

u16 tc0640fio_reg16_r(u32 offset, u16) { return tc0640fio.read(offset); }
void tc0640fio_reg16_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) {
        tc0640fio.write(offset, low_byte(data));
    } else {
        tc0640fio.write(offset, high_byte(data));
        tc0640fio.log_lane("MSB", offset);
    }
}
u16 tc0640fio_reg16_msb_r(u32 offset, u16) { return on_msb(tc0640fio.read(offset)); }
// The mirror of `tc0640fio_reg16_w`: the high byte wins on a full word, and a low-byte write is
// still carried out, then logged.
void tc0640fio_reg16_msb_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) {
        tc0640fio.write(offset, high_byte(data));
    } else {
        tc0640fio.write(offset, low_byte(data));
        tc0640fio.log_lane("LSB", offset);
    }
}

}  // namespace vesk
