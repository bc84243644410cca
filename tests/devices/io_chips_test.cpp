/*
 * Drives emulated peripheral chips through their registers and input pins, and checks what they
 * read back, put on their pins and request as interrupts. A test configures a chip with callbacks,
 * writes its control bytes in the order the chip expects, and where timing matters lets emulated
 * time pass on a TestMachine. The callbacks watch_line and watch_pins leave what they see in two
 * globals, which the IoChips fixture clears before each of its tests. Chips also feed one another
 * here: one timer channel clocks another, and two interrupt outputs share one line.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/noise.h"
#include "core/cabinet.h"
#include "core/cpu_interface.h"
#include "core/interrupts.h"
#include "core/timer.h"
#include "cpu/z80/daisy_chain.h"
#include "cpu/z80/z80.h"
#include "devices/mb87078.h"
#include "devices/pia6821.h"
#include "devices/ppi8255.h"
#include "devices/ticket_dispenser.h"
#include "devices/ttl7474.h"
#include "devices/via6522.h"
#include "devices/z80ctc.h"
#include "devices/z80pio.h"
#include "support/test_machine.h"

namespace vesk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// What the board has seen on an interrupt line, and on some output pins.
int line;
// Keeps the levels in the order they came, so a pulse shows as two entries; line holds just the
// latest state.
std::vector<int> pins;

void watch_line(int state) { line = state; }
void watch_pins(u32, u8 data) { pins.push_back(data); }
// Empties the list as it returns it, so the next check sees just what came after this one.
std::vector<int> take_pins() { return std::exchange(pins, {}); }

// The constructor starts a machine without a CPU, so timers run only while a test calls run_for.
class IoChips : public testing::Test {
protected:
    IoChips() {
        line = 0;
        pins.clear();
        machine.start();
    }

    // Sends the bytes to one offset in order. The order matters: a control word can make the chip
    // take the next byte as its parameter, such as a time constant, a direction mask or an
    // interrupt mask.
    static void write_all(WriteFunction<u8> chip, u32 offset, std::initializer_list<u8> bytes) {
        for (const u8 byte : bytes) chip(offset, byte);
    }

    TestMachine machine;
};

TEST_F(IoChips, CtcChannelsChainAndInterruptByPriority) {
    z80ctc_config({.clock = {4000000}, .intr = {watch_line}, .zc0 = {z80ctc_trg_w<0, 3>}});
    write_all(z80ctc_chip0_w, 0, {0x20, 0x05, 0});  // vector; 256 x 16 clocks, no interrupt
    // 0xc5 is counter mode, clocked here by the zero-count output of channel 0. Three periods of
    // 1.024 ms end at 3.072 ms, so at 3.07 ms two have passed and the counter reads 1.
    write_all(z80ctc_chip0_w, 3, {0xc5, 3});        // interrupt on every third of those
    EXPECT_DOUBLE_EQ(z80ctc_get_period(0, 0), 1.024e-3);

    machine.run_for(3.07e-3);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(z80ctc_chip0_r(3), 1);
    // One step of 16 clocks at 4 MHz is 4 us, so the next 5 us bring both this channel's request
    // and the one channel 3 raises at 3.072 ms.
    write_all(z80ctc_chip0_w, 1, {0x85, 1});
    machine.run_for(5e-6);
    EXPECT_EQ(line, Z80_INT_REQ);

    // The vector is the base 0x20 plus twice the channel number. Channel 1 goes first although
    // channel 3 asked earlier, and channel 3 (0x26) shows again only after the RETI.
    EXPECT_EQ(z80ctc_interrupt(0), 0x22);
    EXPECT_EQ(line, Z80_INT_IEO);
    z80ctc_reti(0);
    EXPECT_EQ(line, Z80_INT_REQ);
    EXPECT_EQ(z80ctc_interrupt(0), 0x26);
}

TEST(CtcOnAZ80, InterruptsThroughTheDaisyChainAgainAfterEachReti) {
    // clang-format off
    constexpr u8 program[] = {
        0x18, 0x02, 0x13, 0x00,  //          JR start; the vector of channel 1
        0xed, 0x5e,              // start:   IM 2
        0xaf, 0xd3, 0x00,        //          vectors from 0000h on
        0x3e, 0x85, 0xd3, 0x01,  //          channel 1 interrupts...
        0xd3, 0x01,              //          ...every 85h x 16 clocks
        0xfb, 0x76,              // wait:    EI; HALT
        0x18, 0xfc,              //          JR wait
        0x04, 0xed, 0x4d,        // handler: INC B; RETI
    };
    // clang-format on
    static constexpr MapRow<u8> map[] = {{0x0000, 0xffff, HANDLER_RAM, HANDLER_RAM}};
    static constexpr MapRow<u8> ports[] = {{0x00, 0x03, z80ctc_chip0_r, z80ctc_chip0_w}};
    // Ties the CPU's acknowledge and RETI to CTC 0. Without the RETI reaching it, the channel
    // would stay in service and the handler would run once.
    static constexpr Z80DaisyList chain = {{{z80ctc_reset, z80ctc_interrupt, z80ctc_reti, 0}}};

    TestMachine machine;
    machine.add_cpu(CPU_Z80, 1'000'000).memory(map).ports(ports).reset_arg = &chain;
    std::ranges::copy(program, machine.add_region(REGION_TYPE_CPU1, 0x10000).begin());
    machine.start();
    // Hands each change of the CTC's state to the CPU with a vector from the daisy chain. Vector
    // base 0 plus 2 for channel 1 picks the word at 0002h, which holds the handler's address,
    // 0013h.
    z80ctc_config({.clock = {1'000'000}, .intr = {[](int state) {
                                             cpu_set_irq_line_with_vector(
                                                 0, 0, LINE_HOLD, z80_daisy_vector(0, state));
                                         }}});
    // A period is 133 x 16 us = 2.128 ms. Stopping half a period after the tenth interrupt keeps
    // the count clear of the boundary; the handler counts in B, the high byte of BC.
    machine.run_for(10.5 * 0x85 * 16e-6);
    EXPECT_EQ(cpunum_get_reg(0, Z80_REG_BC) >> 8, 10u);
}

TEST_F(IoChips, CtcTimerWaitsForItsTriggerAndHeedsTheNoTimerMask) {
    z80ctc_config(
        {.clock = {16000}, .no_timer_mask = {0x02}, .zc0 = {watch_pins}, .zc1 = {watch_pins}});
    // Bit 3 of 0x1d makes the timer wait for a trigger, bit 4 picks the rising edge. Its period is
    // 10 x 16 clocks at 16 kHz, or 10 ms.
    write_all(z80ctc_chip0_w, 0, {0x1d, 10});
    // Would time out every 1 ms, but bit 1 of the mask bars channel 1 from running as a timer.
    write_all(z80ctc_chip0_w, 1, {0x05, 1});
    machine.run_for(0.1);
    EXPECT_THAT(pins, IsEmpty());
    z80ctc_trigger(0, 0, true);
    // One timeout at 10 ms gives the pulse 1, 0. The remaining 3.5 ms take three steps of 1 ms off
    // the reloaded 10, which leaves 7.
    machine.run_for(0.0135);
    EXPECT_THAT(pins, ElementsAre(1, 0));
    EXPECT_EQ(z80ctc_chip0_r(0), 7);
}

TEST_F(IoChips, PioRequestsUntilTheCpuHasDoneTheHandshake) {
    z80pio_config({.intr = watch_line});
    write_all(z80pio_0_w, 1, {0x40, 0x4f});
    // This read raises RDY before interrupts are enabled, so that enabling them raises no request
    // yet.
    z80pio_0_r(0);
    z80pio_0_w(1, 0x87);
    EXPECT_EQ(line, 0);

    z80pio_0_porta_w(0, 0x5a);
    EXPECT_EQ(line, Z80_INT_REQ);
    EXPECT_EQ(z80pio_interrupt(0), 0x40);
    EXPECT_EQ(line, Z80_INT_IEO);
    // Reading the data completes the handshake and withdraws the request, so the RETI finds
    // nothing left to ask for.
    EXPECT_EQ(z80pio_0_r(0), 0x5a);
    z80pio_reti(0);
    EXPECT_EQ(line, 0);
}

TEST_F(IoChips, PioMatchesAPatternOnItsMonitoredInputs) {
    z80pio_config({.intr = watch_line});
    write_all(z80pio_0_w, 3, {0x42, 0xcf, 0x0f, 0xf7, 0xfc});  // bits 0 and 1, both high
    z80pio_0_w(2, 0xa0);
    z80pio_0_portb_w(0, 0xfd);
    EXPECT_EQ(line, 0);
    z80pio_0_portb_w(0, 0x03);
    EXPECT_EQ(z80pio_0_r(2), 0xa3);
    EXPECT_EQ(z80pio_interrupt(0), 0x42);
}

TEST_F(IoChips, PiaInterruptOutputsAreWiredTogether) {
    pia6821_clear_all();
    pia6821_configure(0, PIA_STANDARD_ORDERING, {.irq_a = watch_line});
    pia6821_configure(1, PIA_ALTERNATE_ORDERING, {.irq_b = watch_line});
    pia6821_write(0, 0, 0xf0);
    pia6821_write(0, 1, 0x07);
    pia6821_write(0, 0, 0xa5);
    pia6821_set_input_a(0, 0x3c);
    pia6821_write(1, 3, 0x1c);

    pia6821_set_ca1(0, true);
    pia6821_set_cb2(1, true);
    EXPECT_EQ(pia6821_read(0, 1), 0x87);
    EXPECT_EQ(pia6821_read(1, 3), 0x5c);
    // 0xac joins the output nibble a to the input nibble c. The read also clears the CA1 flag of
    // chip 0, yet the line stays high because chip 1 still requests.
    EXPECT_EQ(pia6821_read(0, 0), 0xac);
    EXPECT_EQ(line, 1);
    // In the alternate ordering offset 1 is port B; reading it clears the CB2 flag, the last one
    // holding the line.
    pia6821_read(1, 1);
    EXPECT_EQ(line, 0);
}

TEST_F(IoChips, PiaStrobesOnReadingAAndOnWritingB) {
    pia6821_clear_all();
    pia6821_configure(0, PIA_STANDARD_ORDERING, {.out_ca2 = watch_pins, .out_cb2 = watch_pins});
    // 0x2c makes CA2 an output that pulses low when port A is read. The write to port A before the
    // read adds no pulse.
    pia6821_write(0, 1, 0x2c);
    pia6821_write(0, 0, 0);
    pia6821_read(0, 0);
    EXPECT_THAT(take_pins(), ElementsAre(1, 0, 1));

    // 0x26 makes CB2 a handshake output: reading port B leaves it alone, writing port B drops it,
    // and it stays low.
    pia6821_write(0, 3, 0x26);
    pia6821_set_cb1(0, true);
    pia6821_read(0, 2);
    EXPECT_THAT(take_pins(), ElementsAre(1));
    pia6821_write(0, 2, 0);
    EXPECT_THAT(take_pins(), ElementsAre(0));
}

TEST_F(IoChips, ViaTimersInterruptOnTimeAndDrivePb7) {
    via6522_configure(0, {.out_b = watch_pins, .irq = watch_line});
    via6522_reset();
    via6522_set_clock(0, 1000000);
    // Register 4 must come before 5, since writing the high byte loads and starts timer 1, here
    // with 0x0100. Register 11 puts the timer in free-running mode with its output on PB7.
    for (const auto& [reg, data] : {std::pair{2, 0x80}, {14, 0xc0}, {11, 0xc0}, {4, 0}, {5, 1}}) {
        via6522_write(0, reg, u8(data));
    }
    // Drops the levels from the setup, leaving those of the timeouts.
    take_pins();
    machine.run_for(258.5e-6);
    EXPECT_EQ(line, 0);
    // By 518.5 us the timer has run out twice, so PB7 has gone high and then low.
    machine.run_for(260e-6);
    EXPECT_EQ(via6522_read(0, 13), 0xc0);
    EXPECT_THAT(pins, ElementsAre(0x80, 0x00));
    // Reading the low counter byte also clears the timer 1 flag, which releases the line.
    EXPECT_EQ(via6522_read(0, 4), 0x02);
    EXPECT_EQ(line, 0);

    write_all(via6522_w<0>, 8, {7});
    write_all(via6522_w<0>, 9, {0});
    // Timer 2 runs out here without a request, as its enable bit is clear. Its flag is kept, so
    // setting the bit with 0xa0 raises the line at once.
    machine.run_for(12.5e-6);
    EXPECT_EQ(line, 0);
    via6522_write(0, 14, 0xa0);
    EXPECT_EQ(line, 1);
    // The counter goes on past zero: 0xfd is 7 - 10 in eight bits.
    EXPECT_EQ(via6522_read(0, 8), 0xfd);
}

TEST_F(IoChips, ViaLatchesAndHandshakesOnCa1) {
    // Static, so that the captureless lambda can read it.
    static u8 input;
    via6522_configure(0, {.in_a = [](u32) { return input; }, .out_ca2 = watch_pins});
    via6522_reset();
    via6522_write(0, 11, 0x01);
    via6522_write(0, 12, 0x09);
    input = 0x12;
    via6522_set_ca1(0, true);
    input = 0x34;
    // Register 15 reads port A without the handshake, so the CA1 flag is still set afterwards.
    // Register 1 gives the same latched byte but clears the flag and pulls CA2 low.
    EXPECT_EQ(via6522_read(0, 15), 0x12);
    EXPECT_EQ(via6522_read(0, 13), 0x02);
    EXPECT_EQ(via6522_read(0, 1), 0x12);
    EXPECT_EQ(via6522_read(0, 13), 0x00);
    EXPECT_THAT(pins, ElementsAre(1, 0));
}

TEST_F(IoChips, PpiPortsFollowTheirMode) {
    ppi8255_config({.port_c_read = {[](u32) -> u8 { return 0x5a; }}, .port_c_write = {watch_pins}});
    EXPECT_EQ(ppi8255_chip0_r(2), 0x5a);
    write_all(ppi8255_chip0_w, 3, {0x81, 0x0f, 0xa0});  // the last, a strobed mode, is refused
    EXPECT_THAT(pins, ElementsAre(0x0f, 0x8f));
    // The upper half comes from the latch (8), the lower from the read callback (a).
    EXPECT_EQ(ppi8255_chip0_r(2), 0x8a);
    EXPECT_EQ(ppi8255_chip1_r(2), 0xff);
}

// Each register at the offsets its chip's select lines give, each holding a value of its own: the
// 6821 in both orderings (its two low address bits, wrapping at 4), the Z80 CTC (its two low
// bits), the 6522 (its low four bits) and the 8255 (registers 0-3, nothing from 4 on).
TEST_F(IoChips, EachRegisterIsReachedAtItsOwnOffsets) {
    struct Pia {
        PiaOrdering ordering;
        u32 port_a, port_b, control_a, control_b;
    };
    for (const Pia& pia :
         {Pia{PIA_STANDARD_ORDERING, 0, 2, 1, 3}, Pia{PIA_ALTERNATE_ORDERING, 0, 1, 2, 3}}) {
        SCOPED_TRACE(int(pia.ordering));
        pia6821_clear_all();
        pia6821_configure(0, pia.ordering, {});
        // Clears bit 2 of both controls, so that the two port writes below reach the direction
        // registers.
        for (const u32 control : {pia.control_a, pia.control_b}) pia6821_write(0, control, 0x00);
        pia6821_write(0, pia.port_a, 0xff);  // every line an output
        pia6821_write(0, pia.port_b, 0xff);
        pia6821_write(0, pia.control_a, 0x05);  // the output register, CA1 enabled
        pia6821_write(0, pia.control_b, 0x06);  // the output register, CB1 on its rising edge
        pia6821_write(0, pia.port_a, 0x11);
        pia6821_write(0, pia.port_b, 0x22);
        // What each offset should read back, indexed by the offsets of the ordering under test.
        // With no edges on the control lines, the control registers show no flag bits.
        std::array<u8, 4> held{};
        held[pia.port_a] = 0x11;
        held[pia.port_b] = 0x22;
        held[pia.control_a] = 0x05;
        held[pia.control_b] = 0x06;
        for (u32 offset = 0; offset < 8; ++offset) {
            EXPECT_EQ(pia6821_read(0, offset), held[offset % 4]) << offset;
        }
    }

    // The CTC's four channels by the two low bits: each in counter mode with a constant of its
    // own, which its down counter reads until a trigger comes.
    z80ctc_config({.clock = {4000000}});
    for (u32 channel = 0; channel < 4; ++channel) {
        write_all(z80ctc_chip0_w, channel, {0x45, u8(0x11 * (channel + 1))});
    }
    for (u32 offset = 0; offset < 8; ++offset) {
        EXPECT_EQ(z80ctc_chip0_r(offset), 0x11 * (offset % 4 + 1)) << "channel at " << offset;
    }

    // The 6522's sixteen registers by the low four bits: the direction registers, the shift
    // register and the two control registers, each with a value of its own, and again 16 on.
    via6522_configure(0, {});
    via6522_reset();
    const std::pair<u32, u8> via_writes[] = {
        {2, 0x12}, {3, 0x34}, {10, 0x56}, {11, 0x01}, {12, 0x9a}};
    for (const auto& [reg, value] : via_writes) via6522_write(0, reg, value);
    for (const u32 base : {0u, 16u}) {
        for (const auto& [reg, value] : via_writes) {
            EXPECT_EQ(via6522_read(0, base + reg), value) << "register " << base + reg;
        }
    }

    ppi8255_config({});
    ppi8255_chip0_w(3, 0x80);  // every port an output
    const u8 written[] = {0x11, 0x22, 0x33};
    for (u32 port = 0; port < 3; ++port) ppi8255_chip0_w(port, written[port]);
    ppi8255_chip0_w(4, 0x44);  // no register
    const std::pair<u32, u8> reads[] = {{0, 0x11}, {1, 0x22}, {2, 0x33}, {3, 0xff}, {4, 0xff}};
    for (const auto& [offset, value] : reads) EXPECT_EQ(ppi8255_chip0_r(offset), value) << offset;
}

TEST_F(IoChips, FlipFlopLatchesOnARisingEdgeUnlessHeld) {
    // Packs Q into bit 1 and its complement into bit 0. The callback adds an entry when the
    // outputs change, so six input steps leave three.
    ttl7474_config(0, {[] { pins.push_back(2 * ttl7474_output(0) + ttl7474_output_comp(0)); }});
    // The first clock edge sets Q, then clear resets it. A clock edge during clear and the release
    // of clear change nothing, and clear with preset drives both outputs high.
    constexpr int clear_preset_clock[][3] = {{0, 0, 0}, {0, 0, 1},  {1, 0, 0},
                                             {1, 0, 1}, {0, 0, -1}, {1, 1, -1}};
    for (const auto& in : clear_preset_clock)
        ttl7474_set_inputs(0, in[0], in[1], in[2], TTL_UNCHANGED);
    EXPECT_THAT(pins, ElementsAre(0b10, 0b01, 0b11));
}

// Each of the four flip-flops keeps its own inputs; Q takes D as it was given, and a fifth does
// not exist.
TEST_F(IoChips, EachFlipFlopLatchesItsOwnD) {
    constexpr int d_inputs[] = {0, 1, 2, 0x80};
    for (int which = 0; which < 4; ++which) ttl7474_config(which, {[] {}});
    // A callback from the index past the last flip-flop would leave -1 in pins.
    ttl7474_config(4, {[] { pins.push_back(-1); }});
    for (int which = 0; which < 4; ++which) ttl7474_set_inputs(which, 0, 0, 0, d_inputs[which]);
    // The clocks started at 0, so 1 is a rising edge for each. Going in reverse order after D was
    // set in ascending order shows a flip-flop that shares another's inputs.
    for (int which = 3; which >= 0; --which)
        ttl7474_set_inputs(which, TTL_UNCHANGED, TTL_UNCHANGED, 1, TTL_UNCHANGED);
    for (int which = 0; which < 4; ++which) {
        EXPECT_EQ(ttl7474_output(which), d_inputs[which]) << which;
        EXPECT_EQ(ttl7474_output_comp(which), d_inputs[which] == 0 ? 1 : 0) << which;
    }
    EXPECT_THAT(pins, IsEmpty());
}

// Only bit 7 of the motor byte counts, in either sense; a ticket reaches the sensor one period
// after the motor starts, and a second start while it runs does not put that off.
TEST_F(IoChips, TheTicketMotorHeedsBit7Alone) {
    struct Row {
        bool motor_high;
        bool status_high;
        std::initializer_list<u8> writes;  // 0.1 s apart
        u8 status;                         // 0.25 s after the first write
        u32 tickets;
    };
    const Row rows[] = {
        {true, true, {0x7f}, 0x00, 0},       {true, true, {0xff}, 0x80, 1},
        {true, true, {0x80, 0x80}, 0x80, 1}, {true, true, {0x80, 0x7f}, 0x00, 0},
        {false, true, {0x7f}, 0x80, 1},      {false, true, {0x80}, 0x00, 0},
        {true, false, {0x80}, 0x00, 1},      {true, false, {0x00}, 0x80, 0},
    };
    for (const Row& row : rows) {
        ticket_dispenser_setup(200, row.motor_high, row.status_high);
        // The count runs on from row to row, so each row checks the difference.
        const u32 before = dispensed_tickets;
        double elapsed = 0;
        for (const u8 data : row.writes) {
            ticket_dispenser_motor_w(0, data);
            machine.run_for(0.1);
            elapsed += 0.1;
        }
        // Fills up to 0.25 s from the first write. With a period of 200 ms a ticket started at 0
        // is there by then, while one put off by a second start at 0.1 s would come at 0.3 s.
        machine.run_for(0.25 - elapsed);
        EXPECT_EQ(ticket_dispenser_status_r(0), row.status) << int(*row.writes.begin());
        EXPECT_EQ(dispensed_tickets - before, row.tickets) << int(*row.writes.begin());
        EXPECT_EQ(led_state, row.tickets ? 0x04u : 0u) << "the sensor lamp";
    }

    // A reset with a ticket at the sensor leaves the sensor empty and its lamp out.
    ticket_dispenser_setup(200, true, true);
    ticket_dispenser_motor_w(0, 0x80);
    machine.run_for(0.25);
    ASSERT_EQ(led_state, 0x04u);
    ticket_dispenser_setup(200, true, true);
    EXPECT_EQ(ticket_dispenser_status_r(0), 0x00);
    EXPECT_EQ(led_state, 0u);
}

TEST_F(IoChips, TicketsAddToTheCountThatWasLoaded) {
    dispensed_tickets = 40;
    ticket_dispenser_setup(200, true, false);
    EXPECT_EQ(ticket_dispenser_status_r(0), 0x80);
    ticket_dispenser_motor_w(0, 0x80);
    // Tickets and gaps take turns, one period each: arrivals at 0.2 s and 0.6 s raise the count to
    // 42, and at 0.7 s the second is still at the sensor, which reads 0 for a ticket here.
    machine.run_for(0.7);
    EXPECT_EQ(ticket_dispenser_status_r(0), 0x00);
    EXPECT_EQ(led_state, 0x04u);
    ticket_dispenser_motor_w(0, 0x00);
    // With the motor off the count stands still, but the ticket at the sensor still moves on and
    // its lamp goes out.
    machine.run_for(1);
    EXPECT_EQ(dispensed_tickets, 42u);
    EXPECT_EQ(led_state, 0u);
}

TEST_F(IoChips, VolumeControlReportsEachChangeOfGain) {
    mb87078_start(0, {[](int channel, int percent) { pins.push_back(1000 * channel + percent); }});
    // The flag true marks a control word. For channel 1 these give 0%, then 2% (-32 dB), then
    // 100%.
    for (const u8 control : {0x01, 0x15, 0x05}) mb87078_write(0, control, true);
    // Data 0x3d is two steps of 0.5 dB below the full 0x3f: -1 dB, or 89%.
    mb87078_write(0, 0x3d, false);
    EXPECT_EQ(mb87078_get_decibels(0, 1), -1.0f);
    // Reset returns channel 1 to 100%. While it is held, the control word that gave 0% at first
    // reports nothing.
    mb87078_reset_comp_w(0, false);
    mb87078_write(0, 0x01, true);
    EXPECT_THAT(pins, ElementsAre(1000, 1002, 1100, 1089, 1100));
}

TEST_F(IoChips, NoiseInEveryRegisterLetsTimePass) {
    // Channels 0 and 1 trigger each other, a loop that must not keep emulated time from advancing.
    z80ctc_config({.clock = {4000000}, .zc0 = {z80ctc_trg_w<0, 1>}, .zc1 = {z80ctc_trg_w<0, 0>}});
    z80pio_config({});
    ppi8255_config({});
    pia6821_clear_all();
    via6522_configure(0, {});
    via6522_reset();
    via6522_set_clock(0, 1000000);

    constexpr MapRow<u8> chips[] = {{0, 3, z80ctc_chip0_r, z80ctc_chip0_w},
                                    {0, 3, z80pio_0_r, z80pio_0_w},
                                    {0, 7, ppi8255_chip0_r, ppi8255_chip0_w},
                                    {0, 3, pia6821_r<0>, pia6821_w<0>},
                                    {0, 15, via6522_r<0>, via6522_w<0>}};
    Noise noise(1);
    for (int i = 0; i < 5000; ++i) {
        for (const MapRow<u8>& chip : chips) {
            // The ends are 3, 7 or 15, so they also serve as masks that keep the random offset in
            // the chip's range.
            chip.write.function(noise.next() & chip.end, u8(noise.next()));
            chip.read.function(noise.next() & chip.end);
        }
        machine.run_for(1e-4);
    }
    // 5000 rounds of 0.1 ms make 0.5 s.
    EXPECT_NEAR(timer_current_time(), 0.5, 1e-6);
}

}  // namespace
}  // namespace vesk
