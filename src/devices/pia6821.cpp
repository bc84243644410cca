/*
 * Routes CPU accesses through a chip's address decoding to one of its two sides, each with a port,
 * a control register and two latched interrupt flags. The board's control lines arrive pushed in
 * as they change or polled when the CPU reads, and both ways pass the same edge detection. Outside
 * a reset, a change of flag or enable ends in recomputing the side's interrupt output, which
 * searches the whole table because sides may share a line.
 */
#include "devices/pia6821.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/save_state.h"

namespace vesk {
namespace {

// The control register. Bits 3 and 4 mean one thing while C2 is an input and another while it is
// an output.
constexpr u8 C1_IRQ_ENABLE = 0x01;
constexpr u8 C1_RISING = 0x02;
constexpr u8 SELECT_OUTPUT = 0x04;
constexpr u8 C2_IRQ_ENABLE = 0x08;
constexpr u8 C2_RISING = 0x10;
constexpr u8 C2_LEVEL_OR_PULSE = 0x08;
constexpr u8 C2_MANUAL = 0x10;
constexpr u8 C2_OUTPUT = 0x20;
constexpr u8 IRQ2_FLAG = 0x40;
constexpr u8 IRQ1_FLAG = 0x80;

struct SideWiring {
    InputPins in = nullptr;
    InputPins in_c1 = nullptr;
    InputPins in_c2 = nullptr;
    OutputPins out = nullptr;
    OutputPins out_c2 = nullptr;
    OutputLine irq = nullptr;
};

// Declared ahead because a side's interrupt update searches the table, which needs the complete
// class.
bool any_side_asserts(OutputLine irq);

// The two sides differ in one thing: A strobes C2 when it is read, B when it is written.
class PiaSide {
public:
    PiaSide(const SideWiring& wiring = {}) : wiring_(wiring) {}

    void connect(const SideWiring& wiring) { wiring_ = wiring; }
    // The wiring converts to a fresh side that is assigned over this one, so all but the
    // connections returns to its initial value. No output or interrupt line is driven.
    void reset() { *this = wiring_; }
    bool asserts(OutputLine irq) const { return irq_out_ && wiring_.irq == irq; }
    u8 get_input(PortInput input) const { return port_.get(input); }

    void save_state(int which, const std::string& side) {
        const std::string_view module = "pia6821";
        state_save_add(module, which, side + " input", port_.input);
        state_save_add(module, which, side + " output", port_.output);
        state_save_add(module, which, side + " direction", port_.direction);
        state_save_add(module, which, side + " c1", port_.c1);
        state_save_add(module, which, side + " c2 in", port_.c2_in);
        state_save_add(module, which, side + " c2 out", port_.c2_out);
        state_save_add(module, which, side + " control", control_);
        state_save_add(module, which, side + " irq1", irq1_);
        state_save_add(module, which, side + " irq2", irq2_);
        state_save_add(module, which, side + " irq out", irq_out_);
    }

    // With control bit 2 clear this returns the direction register and leaves the flags alone.
    // Otherwise the value is fixed before the interrupt and C2 callbacks run, so nothing they do
    // can alter it. With direction 0x0f, output 0xa5 and input 0x3c it is 0x05 | 0x30 = 0x35.
    u8 read_port(bool strobes) {
        if (!(control_ & SELECT_OUTPUT)) return port_.direction;
        port_.sample(wiring_.in);
        const u8 value = port_.value();
        irq1_ = irq2_ = false;
        update_irq();
        if (strobes) strobe();
        return value;
    }

    void write_port(u8 data, bool strobes) {
        if (!(control_ & SELECT_OUTPUT)) return port_.set_direction(data, wiring_.out);
        port_.output = data;
        port_.send(wiring_.out);
        if (strobes) strobe();
    }

    u8 read_control() {
        // Polled first, since an edge found here can set the flag that this same read returns.
        if (wiring_.in_c1) set_c1(wiring_.in_c1(0) != 0);
        if (wiring_.in_c2) set_c2(wiring_.in_c2(0) != 0);
        const bool shows_irq2 = irq2_ && !(control_ & C2_OUTPUT);
        return control_ | (irq1_ ? IRQ1_FLAG : 0) | (shows_irq2 ? IRQ2_FLAG : 0);
    }

    void write_control(u8 data) {
        // In manual mode bit 3 is the level itself: 0x38 takes C2 high, 0x30 low.
        if (data & C2_OUTPUT) change_line(port_.c2_out, data & C2_LEVEL_OR_PULSE, wiring_.out_c2);
        control_ = data & ~(IRQ1_FLAG | IRQ2_FLAG);
        update_irq();
    }

    void set_input(PortInput input, u8 data) {
        // Relies on the order of PortInput: both ports, then both C1 lines, then both C2 lines.
        if (input <= INPUT_PORT_B) {
            port_.input = data;
        } else if (input <= INPUT_CB1) {
            set_c1(data != 0);
        } else {
            set_c2(data != 0);
        }
    }

private:
    bool c2_strobes() const { return (control_ & (C2_OUTPUT | C2_MANUAL)) == C2_OUTPUT; }

    // C2 goes low, and comes back either at once or with the next active edge of C1.
    void strobe() {
        if (!c2_strobes()) return;
        change_line(port_.c2_out, false, wiring_.out_c2);
        if (control_ & C2_LEVEL_OR_PULSE) change_line(port_.c2_out, true, wiring_.out_c2);
    }

    void set_c1(bool level) {
        if (!active_edge(port_.c1, level, control_ & C1_RISING)) return;
        // Latched even while the interrupt is disabled, so enabling it later in the control
        // register asserts the output at once.
        irq1_ = true;
        update_irq();
        if (c2_strobes() && !(control_ & C2_LEVEL_OR_PULSE)) {
            change_line(port_.c2_out, true, wiring_.out_c2);
        }
    }

    void set_c2(bool level) {
        // The edge test comes first because it also records the level, which must be followed even
        // while C2 is an output and the edge is ignored.
        if (!active_edge(port_.c2_in, level, control_ & C2_RISING) || (control_ & C2_OUTPUT))
            return;
        irq2_ = true;
        update_irq();
    }

    void update_irq() {
        const bool level =
            (irq1_ && (control_ & C1_IRQ_ENABLE)) || (irq2_ && (control_ & C2_IRQ_ENABLE));
        if (level == irq_out_) return;
        // Stored before the search, which reads this member. When one of two sides sharing a line
        // lets go, the line is driven high again for the other.
        irq_out_ = level;
        drive(wiring_.irq, any_side_asserts(wiring_.irq));
    }

    SideWiring wiring_;
    ParallelPort port_;
    u8 control_ = 0;
    bool irq1_ = false;
    bool irq2_ = false;
    bool irq_out_ = false;
};

struct Pia6821 {
    struct Register {
        PiaSide& side;
        bool is_b;
        bool is_control;
    };

    // Only the low two address bits count. Offset 2 is port B in the standard order (bit 1 picks
    // the side, bit 0 control) and control A in the alternate one, where the bits swap roles.
    Register select(u32 offset) {
        const bool alternate = ordering == PIA_ALTERNATE_ORDERING;
        const bool is_b = bit(offset, alternate ? 0 : 1);
        return {sides[is_b], is_b, bit(offset, alternate ? 1 : 0)};
    }

    PiaOrdering ordering = PIA_STANDARD_ORDERING;
    std::array<PiaSide, 2> sides;
};

std::array<Pia6821, MAX_PIAS> chips;

bool any_side_asserts(OutputLine irq) {
    return std::ranges::any_of(chips, [irq](const Pia6821& chip) {
        return chip.sides[0].asserts(irq) || chip.sides[1].asserts(irq);
    });
}

}  // namespace

void pia6821_clear_all() { chips.fill(Pia6821()); }

// A chip wired into a machine starts as at power-on, whatever an earlier machine of the run left
// in its registers and on its lines: a line left high would cost the new board its first edge.
void pia6821_configure(int which, PiaOrdering ordering, const Pia6821Interface& interface) {
    if (which < 0 || which >= MAX_PIAS) return;
    const Pia6821Interface& i = interface;
    chips[which].ordering = ordering;
    chips[which].sides[0].connect({i.in_a, i.in_ca1, i.in_ca2, i.out_a, i.out_ca2, i.irq_a});
    chips[which].sides[1].connect({i.in_b, i.in_cb1, i.in_cb2, i.out_b, i.out_cb2, i.irq_b});
    for (PiaSide& side : chips[which].sides) side.reset();
    chips[which].sides[0].save_state(which, "a");
    chips[which].sides[1].save_state(which, "b");
}

void pia6821_reset_all() {
    for (Pia6821& chip : chips) {
        for (PiaSide& side : chip.sides) side.reset();
    }
}

u8 pia6821_read(int which, u32 offset) {
    const auto [side, is_b, is_control] = chips.at(which).select(offset);
    return is_control ? side.read_control() : side.read_port(!is_b);
}

void pia6821_write(int which, u32 offset, u8 data) {
    const auto [side, is_b, is_control] = chips.at(which).select(offset);
    is_control ? side.write_control(data) : side.write_port(data, is_b);
}

void pia6821_set_input(int which, PortInput input, u8 data) {
    chips.at(which).sides[side_of(input)].set_input(input, data);
}

u8 pia6821_get_input(int which, PortInput input) {
    return chips.at(which).sides[side_of(input)].get_input(input);
}

}  // namespace vesk
