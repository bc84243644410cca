// A saved state holds what the support chips held: a state loaded after the program has changed
// their registers gives back the registers, and the chip goes on as it would have from there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/state_image.h"
#include "core/timer.h"
#include "cpu/z80/daisy_chain.h"
#include "devices/pia6821.h"
#include "devices/ppi8255.h"
#include "devices/ttl7474.h"
#include "devices/via6522.h"
#include "devices/z80ctc.h"
#include "devices/z80pio.h"
#include "support/test_machine.h"

namespace vesk {
namespace {

// The last state a chip gave its interrupt output. It belongs to the test and not to the saved
// state, so loading an image does not itself put it back.
int line;

void watch_line(int state) { line = state; }

using Steps = std::function<void()>;
using Observe = std::function<std::vector<int>()>;

class ChipState : public testing::Test {
protected:
    ChipState() {
        line = 0;
        machine.start();
    }

    // What `observe` sees after `before` must come back when a state saved there is loaded
    // after `after`, which changes everything that `observe` shows.
    void expect_restored(const Steps& before, const Steps& after, const Observe& observe) {
        before();
        // The image is taken before the first look, because observing may disturb the chip: reads
        // clear flags, clocks rise and timers run on.
        const std::vector<u8> image = state_image_save();
        const std::vector<int> expected = observe();
        after();
        // Without this check a change that left the observed values alone would let the test pass
        // even if loading restored nothing.
        ASSERT_NE(observe(), expected) << "the change shows nothing";
        ASSERT_TRUE(state_image_load(image));
        EXPECT_EQ(observe(), expected);
    }

    TestMachine machine;
};

TEST_F(ChipState, PiaKeepsItsDirectionsOutputsControlAndInterruptFlags) {
    pia6821_clear_all();
    pia6821_configure(0, PIA_STANDARD_ORDERING, {.irq_a = watch_line, .irq_b = watch_line});
    struct Case {
        const char* what;
        std::vector<std::pair<u32, u8>> writes;  // register, value
        bool ca1_falls;
    };
    // Bit 2 of a 6821 control register chooses what the port address reaches: the direction
    // register when clear, the output register when set. So in the first case 0xf0 makes A's upper
    // four lines outputs, and 0xa5 goes to the latch after control 0x05.
    const Case cases[] = {
        {"A's outputs, and an interrupt on a falling CA1",
         {{1, 0x00}, {0, 0xf0}, {1, 0x05}, {0, 0xa5}, {3, 0x3c}},
         true},
        {"B's outputs, CA1 awaiting a rising edge",
         {{3, 0x00}, {2, 0x0f}, {3, 0x05}, {1, 0x07}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto set = [&c] {
            pia6821_reset_all();
            for (const auto& [offset, data] : c.writes) pia6821_write(0, offset, data);
            // CA1 goes up first so that the fall after it is a real edge. For the second case, the
            // rise is itself the active edge.
            pia6821_set_ca1(0, true);
            if (c.ca1_falls) pia6821_set_ca1(0, false);
        };
        // Both control values have bit 2 set, so 0x11 lands in B's output register and not in its
        // direction register.
        const auto change = [] {
            pia6821_reset_all();
            pia6821_write(0, 1, 0x1e);
            pia6821_write(0, 3, 0x26);
            pia6821_write(0, 2, 0x11);
        };
        // The controls first, since reading a port clears its flags; then whether CA1's next
        // fall interrupts.
        expect_restored(set, change, [] {
            std::vector<int> seen;
            for (const u32 offset : {1, 3, 0, 2}) seen.push_back(pia6821_read(0, offset));
            seen.push_back(line);
            pia6821_set_ca1(0, true);
            pia6821_set_ca1(0, false);
            seen.push_back(line);
            return seen;
        });
    }
}

TEST_F(ChipState, PpiKeepsItsModeAndLatches) {
    ppi8255_config({.port_b_read = {[](u32) -> u8 { return 0x5a; }}});
    struct Case {
        u8 mode;
        u8 a, b, c;
    };
    // Mode 0x82 makes A and C outputs and B an input, which reads 0x5a from the callback. Mode
    // 0x99 is the reverse, with B the one output. Between them the two cases cover a latch on each
    // port.
    for (const Case& c : {Case{0x82, 0x3c, 0x00, 0x81}, Case{0x99, 0x00, 0x42, 0x07}}) {
        SCOPED_TRACE(c.mode);
        expect_restored(
            [&c] {
                // The mode goes first, since a mode word clears the output latches of an 8255.
                ppi8255_write(0, 3, c.mode);
                ppi8255_write(0, 0, c.a);
                ppi8255_write(0, 1, c.b);
                ppi8255_write(0, 2, c.c);
            },
            [] {
                // Mode 0x80 turns the three ports into outputs, so they read back 0xe7, a value
                // found in neither case.
                ppi8255_write(0, 3, 0x80);
                for (u32 port = 0; port < 3; ++port) ppi8255_write(0, port, 0xe7);
            },
            [] {
                std::vector<int> seen;
                for (u32 port = 0; port < 3; ++port) seen.push_back(ppi8255_read(0, port));
                return seen;
            });
    }
}

TEST_F(ChipState, FlipFlopKeepsItsInputsAndOutputs) {
    ttl7474_config(0, {nullptr});
    // clear, preset, clock, d; the observer then raises the clock.
    constexpr int inputs[][4] = {{0, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 1, 1}};
    for (const auto& in : inputs) {
        expect_restored(
            [&in] {
                // Clocks in the opposite of the case's d, so that the output shows whether a later
                // clock edge has taken d. With {0, 0, 0, 1} the output goes from 0 to 1 when the
                // observer raises the clock. With {0, 0, 1, 1} the clock is already high, there is
                // no edge and the output stays 0.
                ttl7474_set_inputs(0, 0, 0, 0, in[3] ^ 1);
                ttl7474_set_inputs(0, 0, 0, 1, TTL_UNCHANGED);
                ttl7474_set_inputs(0, in[0], in[1], in[2], in[3]);
            },
            [&in] {
                // Leaves the output, d and the clock such that a load that missed one of them
                // could be noticed: the output is now d, and the input its opposite.
                ttl7474_set_inputs(0, 0, 0, 0, in[3]);
                ttl7474_set_inputs(0, 0, 0, 1, TTL_UNCHANGED);
                ttl7474_set_inputs(0, 0, 0, 1, in[3] ^ 1);
            },
            [] {
                std::vector<int> seen = {ttl7474_output(0), ttl7474_output_comp(0)};
                ttl7474_set_inputs(0, TTL_UNCHANGED, TTL_UNCHANGED, 1, TTL_UNCHANGED);
                seen.push_back(ttl7474_output(0));
                return seen;
            });
    }
}

TEST_F(ChipState, CtcKeepsItsModesCountsAndRunningTimers) {
    z80ctc_config({.clock = {1'000'000}, .intr = {watch_line}});
    struct Case {
        const char* what;
        int channel;
        u8 control;
        u8 constant;
        int steps_before;  // edges in counter mode, otherwise steps of 10 microseconds
    };
    // Bit 6 of the control selects counting, bit 5 a prescaler of 256 instead of 16, and a
    // constant of 0 means 256. At 1 MHz the first timer lasts 16 x 100 = 1600 microseconds, of
    // which 700 have passed, so about 90 steps remain. The second lasts 65,536, with about 4,554
    // steps left after 20,000. The counter has two of its five edges to go.
    const Case cases[] = {
        {"a timer part way through its period", 1, 0x85, 100, 70},
        {"a timer of 256 x 256 clocks", 3, 0xa5, 0, 2'000},
        {"a counter of rising edges", 2, 0xd5, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool counts = c.control & 0x40;
        const auto pulse = [&c] {
            z80ctc_trigger(0, c.channel, true);
            z80ctc_trigger(0, c.channel, false);
        };
        const auto step = [&] { counts ? pulse() : machine.run_for(1e-5); };
        expect_restored(
            [&] {
                z80ctc_reset(0);
                // Bit 0 is clear, so channel 0 takes this as the interrupt vector and not as a
                // control word. The CTC adds the channel number in bits 1 and 2: channel 3 answers
                // with 0x26.
                z80ctc_write(0, 0, 0x20);
                z80ctc_write(0, u32(c.channel), c.control);
                z80ctc_write(0, u32(c.channel), c.constant);
                for (int i = 0; i < c.steps_before; ++i) step();
            },
            [&c] {
                z80ctc_reset(0);
                z80ctc_write(0, 0, 0x48);
                z80ctc_write(0, u32(c.channel), 0x05);
                z80ctc_write(0, u32(c.channel), 7);
                // A request left here would end the next observation's loop at zero steps.
                line = 0;
            },
            // The steps until the channel interrupts, a counter's count, and the vector.
            [&] {
                int steps = 0;
                // The limit stops the wait if the channel never interrupts, and is well above the
                // longest case.
                while (line != Z80_INT_REQ && steps < 10'000) {
                    step();
                    ++steps;
                }
                // A timer's count is read between its clocks, and may round either way.
                const std::vector<int> seen = {steps, counts ? z80ctc_read(0, u32(c.channel)) : 0,
                                               z80ctc_interrupt(0)};
                z80ctc_reti(0);
                return seen;
            });
    }
}

TEST_F(ChipState, PioAndViaKeepTheirPortsAndControlRegisters) {
    z80pio_config({});
    via6522_configure(0, {});
    via6522_reset();
    struct Case {
        const char* what;
        Steps set;
        Steps change;
        Observe observe;
    };
    const Case cases[] = {
        {"a PIO port in output mode",
         [] {
             // The first word has bit 0 clear and sets the PIO's vector. The second, ending in
             // 0xf, sets the mode from its top two bits: 0 is output, so the port then reads back
             // its latch. The 0x4f written later selects input.
             for (const u8 word : {0x40, 0x0f}) z80pio_0_w(1, word);
             z80pio_0_w(0, 0x5a);
         },
         [] { z80pio_0_w(1, 0x4f); }, [] { return std::vector<int>{z80pio_0_r(0)}; }},
        {"a VIA's ports and control registers",
         [] {
             for (const auto& [offset, data] :
                  {std::pair{3, 0xf0}, {1, 0xa5}, {11, 0x01}, {12, 0x0e}, {14, 0x82}})
                 via6522_write(0, u32(offset), u8(data));
         },
         [] {
             for (const u32 offset : {3u, 1u, 11u, 12u}) via6522_write(0, offset, 0x22);
             // Bit 7 of the VIA's interrupt enable register tells whether the other bits set or
             // clear: 0x82 enabled one source, and 0x7f disables all seven.
             via6522_write(0, 14, 0x7f);
         },
         [] {
             std::vector<int> seen;
             // Register 15 reads port A without the handshake that register 1 has, so looking at
             // the port does not touch its interrupt flags.
             for (const u32 offset : {3u, 15u, 11u, 12u, 14u})
                 seen.push_back(via6522_read(0, offset));
             return seen;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expect_restored(c.set, c.change, c.observe);
    }
}

}  // namespace
}  // namespace vesk
