/*
 * Glue shared by the boards: it raises interrupts, turns control words into reset lines and ROM
 * banks, routes register 3 of the I/O chip to the EEPROM, and scales gun readings. The start must
 * run before the first interrupt pair, which arms the timer created there. That timer is the only
 * state kept here.
 */
#include "drivers/taito/taito_board.h"

#include "drivers/taito/tc0220ioc.h"

namespace vesk {
namespace {

constexpr int main_cpu = 0;
constexpr u32 first_bank = 0x10000;
constexpr u32 bank_length = 0x4000;

struct {
    Timer* second_interrupt = nullptr;
} board;

void second_interrupt(int line) { cpu_set_irq_line(main_cpu, line, LINE_HOLD); }

}  // namespace

void taito_board_start() {
    tc0140syt_start();
    taito_io_start();
    board = {};
    board.second_interrupt = board_timer("taito_board", "second interrupt", second_interrupt);
}

void taito_two_interrupts(int first, int second, double cycles) {
    generate_interrupt(first, LINE_HOLD);
    // Cycles become seconds: 500 at 8 MHz is 62.5 microseconds. `second` reaches the callback as
    // its line.
    timer_arm(board.second_interrupt, cycles / cpu_cycles_per_second(main_cpu), second);
}

u16 taito_cpu_control_w(int cpu, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) data >>= 8;
    taito_cpu_control_apply(cpu, data);
    error_log_printf("CPU #0 PC %06x: write %04x to cpu control\n", activecpu_get_pc_byte(), data);
    return data;
}

u16 taito_cpu_control_value_w(int cpu, u16 data) {
    // A set mask bit marks a lane not written, so 0x0100 is taken as 0x0001 and releases the
    // reset.
    return taito_cpu_control_w(cpu, data, (data & 0xff00) && !(data & 0xff) ? 0x00ff : 0);
}

void taito_cpu_control_apply(int cpu, u16 control) {
    cpu_drive_reset_line(cpu, bit(control, 0) ? LINE_CLEAR : LINE_ASSERT);
}

u16 taito_ioc_eeprom_r(u32 offset, u16) {
    if (offset == 3) return u16(eeprom_read_bit() << 7);
    return tc0220ioc_reg_r(offset);
}

void taito_ioc_eeprom_w(u32 offset, u16 data, u16 mem_mask) {
    if (offset != 3) {
        if (accessing_low_byte(mem_mask)) tc0220ioc_reg_w(offset, low_byte(data));
        return;
    }
    // The data bit goes out before the clock, so that a rising edge takes the new bit.
    eeprom_write_bit(bit(data, 6));
    eeprom_set_clock_line(bit(data, 5) ? LINE_ASSERT : LINE_CLEAR);
    eeprom_set_reset_line(!bit(data, 4));
}

int taito_gun_position(const MappedRam<u16>& ram, const GunAxis& axis, int middle, int most) {
    if (!ram.base) return middle;
    const i64 raw = ram[axis.raw], centre = ram[axis.centre];
    if (centre < raw) {
        const i64 d = std::min<i64>(ram[axis.limit], raw) - centre;
        // The slope is 16.16 fixed point: middle 160, d 10, forward 1 and fraction 0x8000 give 160
        // + 10 + 5 = 175.
        const i64 at = middle + i64(ram[axis.forward]) * d + (d * ram[axis.forward_fraction] >> 16);
        return int(std::min<i64>(at, most));
    }
    const i64 d = centre - raw;
    const i64 at = middle - i64(ram[axis.backward]) * d - d * ram[axis.backward_fraction] / 0x10000;
    return int(std::max<i64>(at, 0));
}

void taito_sound_bank_select(int bank, u32 number) {
    const u32 length = region_length(REGION_TYPE_CPU2);
    // At least 1, to keep the modulo from dividing by zero. A length of 0x1c000 gives 3 banks, so
    // number 4 selects bank 1, at 0x14000.
    const u32 banks = length > first_bank ? std::max(1u, (length - first_bank) / bank_length) : 1;
    bank_select(bank, REGION_TYPE_CPU2, first_bank + number % banks * bank_length);
}

void taito_sound_irq(int state) {
    cpu_set_irq_line(tc0140syt_sound_cpu, 0, line_state(state != 0));
}

void rastan_adpcm_start_w(u32, u8 data) {
    const std::span<const u8> samples = region_bytes(REGION_TYPE_SOUND1);
    const u32 start = u32(data) * 256;
    if (start >= samples.size()) return;
    u32 end = start;
    while (end + 4 <= samples.size() && !(samples[end] == 0x08 && samples[end + 1] == 0x08 &&
                                          samples[end + 2] == 0x08 && samples[end + 3] == 0x08)) {
        end += 4;
    }
    // Two 4-bit samples a byte: 0x100 bytes play 512.
    ADPCM_trigger(0, start, int(2 * (end - start)));
}

}  // namespace vesk
