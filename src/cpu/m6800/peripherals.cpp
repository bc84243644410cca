// The registers at the foot of a 6801's, 6803's or HD63701's address space: ports 1 and 2 and the
// timer. Ports 3 and 4 and the serial interface are not modelled.
#include "base/log.h"
#include "core/cpu_interface.h"
#include "cpu/m6800/state.h"

namespace vesk {
namespace {

using namespace m6800;

enum OnChipRegister : u32 {
    PORT1_DIRECTION = 0x00,
    PORT2_DIRECTION = 0x01,
    PORT1_DATA = 0x02,
    PORT2_DATA = 0x03,
    TCSR = 0x08,
    COUNTER_HIGH = 0x09,
    COUNTER_LOW = 0x0a,
    COMPARE_HIGH = 0x0b,
    COMPARE_LOW = 0x0c,
    CAPTURE_HIGH = 0x0d,
    CAPTURE_LOW = 0x0e,
    RAM_CONTROL = 0x14,
};

constexpr u8 port2_compare_output = 0x02;
constexpr u16 counter_preset = 0xfff8;

// The format begins with the CPU's number and program counter.
template <typename... Arguments>
void warn(const char* format, Arguments... arguments) {
    error_log_printf(format, active_cpu, cpu.pc, arguments...);
}

// Below the RAM control register lie the ports, timer and serial unit that are not modelled.
bool is_reserved(u32 offset) { return offset > RAM_CONTROL; }

// --- Ports, numbered from 0 ---------------------------------------------------------------------

// Outputs show the latch, inputs what the board puts on them.
u8 read_pins(int n) {
    const u8 inputs = port_read<u8>(M6801_PORT1 + n);
    const OnChipPort& port = cpu.ports[n];
    return (inputs & ~port.direction) | (port.data & port.direction);
}

void drive_pins(int n) {
    const OnChipPort& port = cpu.ports[n];
    port_write<u8>(M6801_PORT1 + n, port.direction == 0xff ? port.data : read_pins(n));
}

void write_direction(int n, u8 data) {
    if (cpu.ports[n].direction == data) return;
    cpu.ports[n].direction = data;
    drive_pins(n);
    if (n == 1 && (data & port2_compare_output)) {
        warn("CPU #%d PC %04x: warning - port 2 bit 1 set as output (OLVL) - not supported\n");
    }
}

void write_data(int n, u8 data) {
    cpu.ports[n].data = data;
    drive_pins(n);
}

// --- Timer --------------------------------------------------------------------------------------

// A program clears a flag by reading TCSR and then the flag's own register: it reads the counter
// or capture register, and reads or writes the compare register.
void clear_flag(u8 flag) {
    if (!(cpu.timer.tcsr_pending & flag)) cpu.timer.tcsr &= ~flag;
}

u8 read_clearing(u8 flag, u8 value) {
    clear_flag(flag);
    return value;
}

void write_tcsr(u8 data) {
    cpu.timer.tcsr = (cpu.timer.tcsr & TCSR_FLAGS) | (data & ~TCSR_FLAGS);
    check_timer_requests();
}

// The match falls when the counter next reaches the value.
void set_compare(u16 value) {
    OnChipTimer& timer = cpu.timer;
    timer.output_compare = timer.counter + u16(value - timer.counter);
    timer.schedule();
}

void write_compare_byte(unsigned low_bit, u8 data) {
    clear_flag(TCSR_OCF);
    const u16 compare = u16(cpu.timer.output_compare);
    if (bits(compare, low_bit, 8) != data) set_compare(with_bits(compare, low_bit, 8, data));
}

void set_counter(u16 value) {
    OnChipTimer& timer = cpu.timer;
    timer.counter = with_bits(timer.counter, 0, 16, value);
    timer.overflow_point = timer.counter | 0xffff;
    set_compare(u16(timer.output_compare));
}

}  // namespace

u8 m6801_io_register_r(u32 offset) {
    OnChipTimer& timer = cpu.timer;
    switch (offset) {
    case PORT1_DIRECTION: return cpu.ports[0].direction;
    case PORT2_DIRECTION: return cpu.ports[1].direction;
    case PORT1_DATA: return read_pins(0);
    case PORT2_DATA: return read_pins(1);
    case TCSR: timer.tcsr_pending = 0; return timer.tcsr;
    case COUNTER_HIGH: return read_clearing(TCSR_TOF, high_byte(timer.counter));
    case COUNTER_LOW: return low_byte(timer.counter);
    case COMPARE_HIGH: return read_clearing(TCSR_OCF, high_byte(timer.output_compare));
    case COMPARE_LOW: return read_clearing(TCSR_OCF, low_byte(timer.output_compare));
    case CAPTURE_HIGH: return read_clearing(TCSR_ICF, high_byte(timer.input_capture));
    case CAPTURE_LOW: return low_byte(timer.input_capture);
    case RAM_CONTROL: warn("CPU #%d PC %04x: read RAM control register\n"); return cpu.ram_ctrl;
    default:
        if (is_reserved(offset)) {
            warn("CPU #%d PC %04x: warning - read from reserved internal register %02x\n", offset);
        } else {
            warn("CPU #%d PC %04x: warning - read from unsupported internal register %02x\n",
                 offset);
        }
        return 0;
    }
}

void m6801_io_register_w(u32 offset, u8 data) {
    switch (offset) {
    case PORT1_DIRECTION: write_direction(0, data); break;
    case PORT2_DIRECTION: write_direction(1, data); break;
    case PORT1_DATA: write_data(0, data); break;
    case PORT2_DATA: write_data(1, data); break;
    case TCSR: write_tcsr(data); break;
    case COUNTER_HIGH:
        cpu.timer.counter_latch = data;
        set_counter(counter_preset);
        break;
    case COUNTER_LOW: set_counter(make_word(cpu.timer.counter_latch, data)); break;
    case COMPARE_HIGH: write_compare_byte(8, data); break;
    case COMPARE_LOW: write_compare_byte(0, data); break;
    case CAPTURE_HIGH:
    case CAPTURE_LOW:
        warn("CPU #%d PC %04x: warning - write %02x to read only internal register %02x\n", data,
             offset);
        break;
    case RAM_CONTROL:
        warn("CPU #%d PC %04x: write %02x to RAM control register\n", data);
        cpu.ram_ctrl = data;
        break;
    default:
        if (is_reserved(offset)) {
            warn("CPU #%d PC %04x: warning - write %02x to reserved internal register %02x\n", data,
                 offset);
        } else {
            warn("CPU #%d PC %04x: warning - write %02x to unsupported internal register %02x\n",
                 data, offset);
        }
        break;
    }
}

}  // namespace vesk
