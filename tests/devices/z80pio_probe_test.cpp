// The Z80 PIO as a board's CPU sees it: address bit 0 picks control rather than data and bit 1
// port B, each mode's words and handshakes, and what a reset leaves of what the program set.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "cpu/z80/daisy_chain.h"
#include "devices/z80pio.h"
#include "support/test_machine.h"

namespace vesk {
namespace {

int line;
std::vector<int> ready_a;
std::vector<int> ready_b;

struct PioCase {
    const char* what;
    std::function<std::vector<int>()> run;
    std::vector<int> expected;
};

void writes(u32 offset, std::initializer_list<u8> bytes) {
    for (const u8 byte : bytes) z80pio_0_w(offset, byte);
}

// The control words below, by their low bits: xxxx1111 a mode word, bits 6-7 the mode (0x0f
// output, 0x4f input, 0x8f bidirectional, 0xcf bit mode, whose next word is the lines' directions,
// a set bit an input); xxxx0111 an interrupt word, bit 7 enable (0x87 on, 0x07 off), and in bit
// mode bit 6 AND rather than OR, bit 5 active high, bit 4 a mask word to follow (0x97, 0xf7);
// xxxx0011 sets the enable bit alone (0x83, 0x03); a word with bit 0 clear is the port's vector
// (0x40, 0x62).
const PioCase pio_cases[] = {
    {"data and control of A and B at offsets 0-3, and offset 4 is A's data again",
     [] {
         z80pio_0_porta_w(0, 0x5a);
         z80pio_0_portb_w(0, 0xa5);
         return std::vector<int>{z80pio_0_r(0), z80pio_0_r(1), z80pio_0_r(2), z80pio_0_r(3),
                                 z80pio_0_r(4)};
     },
     {0x5a, 0x00, 0xa5, 0x00, 0x5a}},
    {"writes: a mode word at 1 and 3, then data at 0 and 2 reach each port's own pins",
     [] {
         z80pio_0_w(1, 0x0f);
         z80pio_0_w(3, 0x0f);
         z80pio_0_w(0, 0x11);
         z80pio_0_w(2, 0x22);
         z80pio_0_w(6, 0x33);  // bit 1 set: port B's data
         return std::vector<int>{z80pio_0_porta_r(0), z80pio_0_portb_r(0)};
     },
     {0x11, 0x33}},
    {"each port's vector word, taken at the acknowledge",
     [] {
         // Each data register read first, so that RDY is high when interrupts are enabled.
         writes(1, {0x40, 0x4f});
         z80pio_0_r(0);
         z80pio_0_w(1, 0x87);
         writes(3, {0x62, 0x4f});
         z80pio_0_r(2);
         z80pio_0_w(3, 0x87);
         z80pio_0_portb_w(0, 1);
         const int b = z80pio_interrupt(0);
         z80pio_reti(0);
         z80pio_0_r(2);  // B's handshake done
         z80pio_0_porta_w(0, 1);
         return std::vector<int>{b, z80pio_interrupt(0)};
     },
     {0x62, 0x40}},
    {"an odd word that is no command leaves the vector",
     [] {
         writes(1, {0x40, 0x41, 0x4f});
         z80pio_0_r(0);
         z80pio_0_w(1, 0x87);
         z80pio_0_porta_w(0, 1);
         return std::vector<int>{z80pio_interrupt(0)};
     },
     {0x40}},
    {"output mode: the CPU's write raises RDY, the peripheral's read drops it",
     [] {
         z80pio_0_w(1, 0x0f);
         ready_a.clear();
         z80pio_0_w(0, 0x3c);
         const int pins = z80pio_0_porta_r(0);
         ready_a.push_back(pins);
         ready_a.push_back(z80pio_0_r(0));  // the CPU reads back its own output
         return ready_a;
     },
     {1, 0, 0x3c, 0x3c}},
    {"input mode: the peripheral's write drops RDY and requests, the CPU's read raises it",
     [] {
         z80pio_0_w(1, 0x4f);
         z80pio_0_r(0);
         z80pio_0_w(1, 0x87);
         const int before = line;
         ready_a.clear();
         z80pio_0_porta_w(0, 0x96);
         const int requested = line;
         const int data = z80pio_0_r(0);
         return std::vector<int>{before, ready_a[0], requested, data, ready_a[1], line};
     },
     {0, 0, Z80_INT_REQ, 0x96, 1, 0}},
    {"bidirectional mode: A's input handshake runs on B's RDY",
     [] {
         z80pio_0_w(1, 0x8f);
         ready_a.clear();
         ready_b.clear();
         z80pio_0_porta_w(0, 0x69);
         const int data = z80pio_0_r(0);
         z80pio_0_w(0, 0x44);  // A's own output handshake
         return std::vector<int>{ready_b[0], ready_b[1], data, ready_a[0], z80pio_0_porta_r(0)};
     },
     {0, 1, 0x69, 1, 0x44}},
    {"bit mode: a mode word takes the next byte as directions, even one that reads as a mode",
     [] {
         writes(1, {0xcf, 0x0f});  // lines 0-3 inputs, 4-7 outputs
         z80pio_0_w(0, 0xa5);
         z80pio_0_porta_w(0, 0x3c);
         return std::vector<int>{z80pio_0_r(0), z80pio_0_porta_r(0)};
     },
     {0xac, 0xac}},
    {"bit mode, OR of active-low lines: the mask word comes after 0x97 and re-evaluates nothing",
     [] {
         z80pio_0_porta_w(0, 0x01);
         writes(1, {0xcf, 0xff, 0x97});  // every line watched until the mask: lines 1-7 low
         const int all_watched = line;
         z80pio_0_w(1, 0xfe);  // only line 0 watched, which is high
         const int after_mask = line;
         z80pio_0_porta_w(0, 0x01);
         const int line0_high = line;
         z80pio_0_porta_w(0, 0xfe);
         return std::vector<int>{all_watched, after_mask, line0_high, line};
     },
     {Z80_INT_REQ, Z80_INT_REQ, 0, Z80_INT_REQ}},
    {"bit mode, AND of active-high lines: all watched lines high, then one low",
     [] {
         writes(1, {0xcf, 0xff, 0xf7, 0xf9});  // lines 1 and 2 watched
         z80pio_0_porta_w(0, 0x06);
         const int both = line;
         z80pio_0_porta_w(0, 0x04);
         return std::vector<int>{both, line};
     },
     {Z80_INT_REQ, 0}},
    {"the enable word sets and clears bit 7 alone, each re-evaluating",
     [] {
         writes(1, {0x4f, 0x07});  // interrupts off, OR, active low
         z80pio_0_porta_w(0, 0);
         const int off = line;
         z80pio_0_w(1, 0x83);
         const int on = line;
         z80pio_0_w(1, 0x03);
         return std::vector<int>{off, on, line};
     },
     {0, Z80_INT_REQ, 0}},
    {"a strobe counts once per rising edge, and only in output mode",
     [] {
         writes(1, {0x0f, 0x87});
         z80pio_0_w(0, 1);
         z80pio_strobe_a_w(0, true);
         const int first = line;
         z80pio_0_w(0, 2);  // RDY again
         z80pio_strobe_a_w(0, true);
         const int held = line;
         z80pio_strobe_a_w(0, false);
         writes(3, {0x4f, 0x87});
         z80pio_0_r(2);
         ready_b.clear();
         z80pio_strobe_b_w(0, true);
         return std::vector<int>{first, held, int(ready_b.size())};
     },
     {Z80_INT_REQ, 0, 0}},
    {"both requesting: A is taken, and hides B until its return",
     [] {
         writes(1, {0x10, 0x4f, 0x87});
         writes(3, {0x20, 0x4f, 0x87});
         z80pio_0_portb_w(0, 1);
         z80pio_0_porta_w(0, 1);
         const int vector = z80pio_interrupt(0);
         const int served = line;
         z80pio_0_r(0);
         z80pio_reti(0);
         return std::vector<int>{vector, served, line};
     },
     {0x10, Z80_INT_IEO, Z80_INT_REQ}},
    {"a reset keeps the vector and the input, and nothing else the program set",
     [] {
         writes(1, {0x48, 0x0f, 0x97, 0x00});  // output mode, every line watched
         z80pio_0_w(0, 0x77);
         z80pio_0_porta_w(0, 0xc3);
         z80pio_strobe_a_w(0, true);
         ready_a.clear();
         z80pio_reset(0);
         const int ready_after_reset = ready_a.at(0);
         const int pins = z80pio_0_porta_r(0);  // input mode: the output, cleared
         const int data = z80pio_0_r(0);        // the input, kept
         // The mask is all lines again: bit mode enabled with no mask word watches nothing.
         writes(1, {0xcf, 0xff, 0x83});
         z80pio_0_porta_w(0, 0x00);
         const int nothing_watched = line;
         // The strobe is low again: the next rising edge counts; the vector is kept.
         writes(1, {0x0f, 0x87});
         z80pio_0_w(0, 0);
         z80pio_strobe_a_w(0, true);
         return std::vector<int>{ready_after_reset, pins, data,
                                 nothing_watched,   line, z80pio_interrupt(0)};
     },
     {0, 0x00, 0xc3, 0, Z80_INT_REQ, 0x48}},
};

void PrintTo(const PioCase& c, std::ostream* os) { *os << c.what; }

class Z80PioProbe : public testing::TestWithParam<PioCase> {};

TEST_P(Z80PioProbe, AsTheDataSheetHasIt) {
    TestMachine machine;
    machine.start();
    line = 0;
    ready_a.clear();
    ready_b.clear();
    z80pio_config({.intr = [](int state) { line = state; },
                   .rdyA = [](int level) { ready_a.push_back(level); },
                   .rdyB = [](int level) { ready_b.push_back(level); }});
    ready_a.clear();
    ready_b.clear();
    EXPECT_EQ(GetParam().run(), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Rows, Z80PioProbe, testing::ValuesIn(pio_cases),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

}  // namespace
}  // namespace vesk
