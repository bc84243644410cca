/*
 * Emulates the two ports of a Z80 PIO in one static chip object, behind free functions that pick
 * the port by number. Control bytes set a port's mode and interrupt rules; CPU reads and writes of
 * data raise a ready line and the peripheral's transfers drop it, which in the handshake modes is
 * what asks for an interrupt. report() merges both ports into one daisy-chain state with A ahead
 * of B, and the CPU's acknowledge and return calls move a port into and out of service.
 * z80pio_config must come first, as it connects the output lines.
 */
#include "devices/z80pio.h"

#include <string>

#include "base/bits.h"
#include "base/log.h"
#include "core/save_state.h"
#include "cpu/z80/daisy_chain.h"

namespace vesk {
namespace {

// The first four values are the top two bits of a mode word. The last lies outside that range, so
// no word can select it: it marks a port whose next control byte is the direction mask of bitwise
// mode.
enum Mode : u8 { OUTPUT, INPUT, BIDIRECTIONAL, BITWISE, AWAITS_DIRECTION = 0x13 };

// The interrupt control word.
constexpr u8 MASK_FOLLOWS = 0x10;
constexpr u8 ACTIVE_HIGH = 0x20;
constexpr u8 ALL_LINES = 0x40;
constexpr u8 INTERRUPT_ENABLE = 0x80;

struct Port {
    char name = 'A';
    OutputLine ready_line = nullptr;

    Mode mode = INPUT;
    u8 vector = 0;
    u8 control = 0;
    u8 unmonitored = 0xff;
    u8 inputs = 0x01;  // which lines are inputs in bitwise mode
    u8 input = 0;
    u8 output = 0;
    bool ready = false;
    bool strobe = false;
    // Z80_INT_REQ while the port asks for an interrupt, Z80_INT_IEO while it is under service;
    // both can be set together.
    int int_state = 0;

    void set_ready(bool level) {
        ready = level;
        drive(ready_line, level);
    }

    // With inputs 0xf0, pins at 0xa5 and an output latch of 0x3c this gives 0xa0 | 0x0c = 0xac.
    u8 lines() const { return (input & inputs) | (output & ~inputs); }

    bool pattern_matches() const {
        const u8 monitored = inputs & ~unmonitored;
        const u8 active = (control & ACTIVE_HIGH ? input : ~input) & monitored;
        return control & ALL_LINES ? active == monitored : active != 0;
    }
};

// In bidirectional mode port A's input uses port B's handshake lines.
class Z80Pio {
public:
    Z80Pio(const Z80PioInterface& interface = {})
        : intr_(interface.intr), a_{'A', interface.rdyA}, b_{'B', interface.rdyB} {}

    Port& port(int number) { return number == 0 ? a_ : b_; }

    void save_state() {
        for (Port* port : {&a_, &b_}) {
            const std::string name = std::string(1, port->name) + " ";
            state_save_add("z80pio", 0, name + "mode", port->mode);
            state_save_add("z80pio", 0, name + "vector", port->vector);
            state_save_add("z80pio", 0, name + "control", port->control);
            state_save_add("z80pio", 0, name + "unmonitored", port->unmonitored);
            state_save_add("z80pio", 0, name + "inputs", port->inputs);
            state_save_add("z80pio", 0, name + "input", port->input);
            state_save_add("z80pio", 0, name + "output", port->output);
            state_save_add("z80pio", 0, name + "ready", port->ready);
            state_save_add("z80pio", 0, name + "strobe", port->strobe);
            state_save_add("z80pio", 0, name + "int state", port->int_state);
        }
    }

    void reset() {
        // The port is rebuilt from its field defaults, apart from the members named here: wiring,
        // vector and pin levels outlast a reset. Ready is then driven low explicitly, since the
        // assignment alone tells the line nothing.
        for (Port* port : {&a_, &b_}) {
            *port = {.name = port->name,
                     .ready_line = port->ready_line,
                     .vector = port->vector,
                     .input = port->input};
            port->set_ready(false);
        }
        report();
    }

    void write_control(Port& port, u8 data) {
        // The two data bytes are tested for before the command, because their values are
        // arbitrary: a direction byte of 0x0f would otherwise be taken for a mode word.
        if (port.mode == AWAITS_DIRECTION) {
            port.inputs = data;
            port.mode = BITWISE;
        } else if (port.control & MASK_FOLLOWS) {
            port.unmonitored = data;
            port.control &= ~MASK_FOLLOWS;
            error_log_printf("PIO-%c interrupt mask %02x\n", port.name, data);
        } else {
            obey(port, data);
            update_request(port);
        }
    }

    u8 read_data(Port& port) {
        switch (port.mode) {
        case OUTPUT: return port.output;
        // Taking the byte raises ready, so the peripheral may send the next one, and withdraws the
        // request that write_pins made when it arrived.
        case INPUT: handshake(port, true); return port.input;
        case BIDIRECTIONAL:
            if (&port == &b_) error_log_printf("PIO-B mode 2 \n");
            b_.set_ready(true);
            update_request(port);
            return port.input;
        case BITWISE: return port.lines();
        default: error_log_printf("PIO-%c data read,bad mode\n", port.name); return 0;
        }
    }

    void write_data(Port& port, u8 data) {
        port.output = data;
        if (port.mode == OUTPUT || port.mode == BIDIRECTIONAL) handshake(port, true);
        if (port.mode == AWAITS_DIRECTION)
            error_log_printf("PIO-%c data write,bad mode\n", port.name);
    }

    u8 read_pins(Port& port) {
        if (port.mode == OUTPUT || port.mode == BIDIRECTIONAL) handshake(port, false);
        if (port.mode == INPUT) error_log_printf("PIO-%c INPUT mode and data read\n", port.name);
        return port.mode == BITWISE ? port.lines() : port.output;
    }

    void write_pins(Port& port, u8 data) {
        port.input = data;
        switch (port.mode) {
        case OUTPUT: error_log_printf("PIO-%c OUTPUT mode and data write\n", port.name); break;
        case INPUT: handshake(port, false); break;
        // Port A's pins changed, but it is B's ready that falls and B that requests, if its
        // interrupts are enabled, so the CPU gets B's vector for input.
        case BIDIRECTIONAL: handshake(b_, false); break;
        case BITWISE: update_request(port); break;
        default: break;
        }
    }

    void strobe(Port& port, bool level) {
        if (port.mode != OUTPUT) return;
        if (active_edge(port.strobe, level, true)) {
            error_log_printf("PIO-%c positive strobe\n", port.name);
            port.set_ready(false);
            if (port.control & INTERRUPT_ENABLE) port.int_state |= Z80_INT_REQ;
        }
        report();
    }

    // The request stays set under service, until the CPU has done the handshake.
    int acknowledge() {
        // B is chosen only while A's state is zero, so A wins when both ask.
        Port& taken = a_.int_state == 0 && b_.int_state == Z80_INT_REQ ? b_ : a_;
        if (taken.int_state == 0) error_log_printf("PIO entry INT : non IRQ\n");
        if (taken.int_state == Z80_INT_REQ) taken.int_state |= Z80_INT_IEO;
        report();
        return taken.vector;
    }

    // A is released first if both are under service, as it can interrupt B's routine but not the
    // other way round. A request still set shows again through report().
    void return_from_interrupt() {
        (a_.int_state & Z80_INT_IEO ? a_ : b_).int_state &= ~Z80_INT_IEO;
        report();
    }

private:
    static void obey(Port& port, u8 word) {
        // 0x4f gives mode 1, input; 0xcf gives mode 3, which first waits for its direction byte.
        if (bits(word, 0, 4) == 0x0f) {
            port.mode = word >> 6 == BITWISE ? AWAITS_DIRECTION : Mode(word >> 6);
            error_log_printf("PIO-%c Mode %x\n", port.name, port.mode);
        } else if (bits(word, 0, 4) == 0x07) {
            port.control = word & 0xf0;
            // Every line is monitored until a mask byte arrives, if bit 4 of the word announces
            // one.
            port.unmonitored = 0;
            error_log_printf("PIO-%c Controll %02x\n", port.name, word);
        } else if (bits(word, 0, 4) == 0x03) {
            port.control = with_bit(port.control, 7, bit(word, 7));
            error_log_printf("PIO-%c enable %02x\n", port.name, word & INTERRUPT_ENABLE);
        } else if (!bit(word, 0)) {
            port.vector = word;
            error_log_printf("PIO-%c vector %02x\n", port.name, word);
        } else {
            error_log_printf("PIO-%c illegal command %02x\n", port.name, word);
        }
    }

    void handshake(Port& port, bool ready) {
        port.set_ready(ready);
        update_request(port);
    }

    // In the handshake modes a port asks while it is not ready, that is, once the peripheral has
    // done its part. In bitwise mode the pattern decides, though port B also asks for A's
    // bidirectional input.
    bool requests(const Port& port) const {
        if (!(port.control & INTERRUPT_ENABLE)) return false;
        if (port.mode != BITWISE) return !port.ready;
        return port.pattern_matches() || (&port == &b_ && a_.mode == BIDIRECTIONAL && !b_.ready);
    }

    void update_request(Port& port) {
        const int state = (port.int_state & ~Z80_INT_REQ) | (requests(port) ? Z80_INT_REQ : 0);
        if (state == port.int_state) return;
        port.int_state = state;
        report();
    }

    // A port under service shows no request of its own, and port A hides port B.
    void report() const {
        const int from_b = b_.int_state & Z80_INT_IEO ? Z80_INT_IEO : b_.int_state;
        drive(intr_, a_.int_state & Z80_INT_IEO ? Z80_INT_IEO : a_.int_state | from_b);
    }

    OutputLine intr_;
    Port a_;
    Port b_;
} pio;

}  // namespace

void z80pio_config(const Z80PioInterface& interface) {
    // The assignment builds a fresh chip with the new lines; reset() then drives them to their
    // idle state.
    pio = interface;
    pio.reset();
    pio.save_state();
}

void z80pio_control_write(int, int port, u8 data) { pio.write_control(pio.port(port), data); }

u8 z80pio_control_read(int, int port) {
    error_log_printf("PIO-%c controll read\n", pio.port(port).name);
    return 0;
}

void z80pio_data_write(int, int port, u8 data) { pio.write_data(pio.port(port), data); }
u8 z80pio_data_read(int, int port) { return pio.read_data(pio.port(port)); }
void z80pio_port_write(int, int port, u8 data) { pio.write_pins(pio.port(port), data); }
u8 z80pio_port_read(int, int port) { return pio.read_pins(pio.port(port)); }
void z80pio_strobe(int, int port, bool level) { pio.strobe(pio.port(port), level); }
void z80pio_reset(int) { pio.reset(); }
int z80pio_interrupt(int) { return pio.acknowledge(); }
void z80pio_reti(int) { pio.return_from_interrupt(); }

void z80pio_0_w(u32 offset, u8 data) {
    (bit(offset, 0) ? z80pio_control_write : z80pio_data_write)(0, bit(offset, 1), data);
}

u8 z80pio_0_r(u32 offset) {
    return (bit(offset, 0) ? z80pio_control_read : z80pio_data_read)(0, bit(offset, 1));
}

}  // namespace vesk
