// The CPS boards' windows that pick their memory from address bits: object RAM B at 0x708000
// and its three mirrors, object RAM A behind the write window at 0x700000 and behind the other
// window once the bank bit is set, and QSound RAM A, each byte in the low byte of a 68000 word
// and at its own Z80 address. The first and last word of each, and the first past it, each
// holding a value of its own. And the register file: the board's identification and multiplier
// at the offsets its configuration gives, every other word as stored, on CPS-2 at both windows.
#include <gtest/gtest.h>

#include <vector>

#include "support/board_rig.h"

namespace vesk {
namespace {

struct Step {
    enum Kind { write, expect } kind;
    u32 address;
    u16 value;
    int cpu = 0;  // 1: the Z80, by bytes; 2: the 68000 writing the word's high byte alone
};

struct Case {
    const char* what;
    std::vector<Step> steps;
    const char* game = "ssf2";
};

constexpr u32 bank = 0x8040e0;

const Case cases[] = {
    {"object RAM B, first and last word, and their mirrors",
     {{Step::write, 0x708000, 0x1111},
      {Step::write, 0x709ffe, 0x2222},
      {Step::expect, 0x708000, 0x1111},
      {Step::expect, 0x709ffe, 0x2222},
      {Step::expect, 0x70a000, 0x1111},
      {Step::expect, 0x70c000, 0x1111},
      {Step::expect, 0x70fffe, 0x2222},
      {Step::expect, 0x708002, 0x0000}}},
    {"a write at a mirror lands in the RAM",
     {{Step::write, 0x70e002, 0x3333}, {Step::expect, 0x708002, 0x3333}}},
    {"object RAM A, first and last word, seen once the bank bit is set",
     {{Step::write, 0x700000, 0x4444},
      {Step::write, 0x701ffe, 0x5555},
      {Step::expect, 0x708000, 0x0000},
      {Step::write, bank, 0x0001},
      {Step::expect, 0x708000, 0x4444},
      {Step::expect, 0x709ffe, 0x5555},
      {Step::expect, 0x70a000, 0x4444}}},
    {"the word past object RAM A's window writes nothing into it",
     {{Step::write, 0x702000, 0x6666},
      {Step::write, 0x703ffe, 0x7777},
      {Step::write, bank, 0x0001},
      {Step::expect, 0x708000, 0x0000},
      {Step::expect, 0x709ffe, 0x0000}}},
    {"with the bank bit set, the write window fills RAM B",
     {{Step::write, bank, 0x0001},
      {Step::write, 0x700000, 0x0808},
      {Step::write, bank, 0x0000},
      {Step::expect, 0x708000, 0x0808}}},
    {"QSound RAM A, first and last byte, at the Z80's 0xc000-0xcfff",
     {{Step::write, 0x618000, 0x12ab},
      {Step::write, 0x619ffe, 0x34cd},
      {Step::expect, 0xc000, 0xab, 1},
      {Step::expect, 0xcfff, 0xcd, 1},
      {Step::expect, 0x618000, 0xffab},
      {Step::expect, 0x619ffe, 0xffcd},
      {Step::expect, 0xc001, 0x00, 1}}},
    {"the Z80's bytes in the 68000's low bytes",
     {{Step::write, 0xc002, 0x5a, 1},
      {Step::write, 0xcffe, 0xa5, 1},
      {Step::expect, 0x618004, 0xff5a},
      {Step::expect, 0x619ffc, 0xffa5}}},
    // The CPS-1 QSound board: RAM A at 0xf18000 and the Z80's 0xc000, RAM B at 0xf1e000 and its
    // 0xf000, a byte in each word's low half; a write of the high byte alone stores nothing.
    {"the CPS-1 QSound RAMs, first and last byte each",
     {{Step::write, 0xf18000, 0x12ab},
      {Step::write, 0xf19ffe, 0x34cd},
      {Step::write, 0xf1e000, 0x56ef},
      {Step::write, 0xf1fffe, 0x7801},
      {Step::expect, 0xc000, 0xab, 1},
      {Step::expect, 0xcfff, 0xcd, 1},
      {Step::expect, 0xf000, 0xef, 1},
      {Step::expect, 0xffff, 0x01, 1},
      {Step::write, 0xf000, 0x5a, 1},
      {Step::expect, 0xf1e000, 0xff5a},
      {Step::expect, 0xf18002, 0xff00}},
     "dino"},
    {"a high byte alone stores nothing",
     {{Step::write, 0xf18000, 0x0011},
      {Step::write, 0xf18000, 0x2200, 2},
      {Step::expect, 0xc000, 0x11, 1}},
     "dino"},
    // Three Wonders: the identification 0x0800 at 0x72; factors at 0x4e and 0x4c, the product's
    // low word at 0x4a and high word at 0x48: 0x1234 x 0x100 = 0x123400.
    {"Three Wonders' identification and multiplier",
     {{Step::expect, 0x800172, 0x0800},
      {Step::write, 0x80014e, 0x1234},
      {Step::write, 0x80014c, 0x0100},
      {Step::expect, 0x80014a, 0x3400},
      {Step::expect, 0x800148, 0x0012},
      {Step::expect, 0x80014e, 0x1234},
      {Step::write, 0x8001fe, 0x5a5a},
      {Step::expect, 0x8001fe, 0x5a5a},
      {Step::write, 0x80010c, 0x0123},
      {Step::expect, 0x80010c, 0x0123}},
     "3wonders"},
    // The "cps2" row: factors at 0x40 and 0x42, the unsigned product's low word at 0x44, its
    // high word at 0x46, at 0x800100 and at 0x804100 alike.
    {"CPS-2's multiplier at both windows",
     {{Step::write, 0x800140, 0xffff},
      {Step::write, 0x804142, 0xffff},
      {Step::expect, 0x800144, 0x0001},
      {Step::expect, 0x804146, 0xfffe},
      {Step::write, 0x8041fe, 0x1357},
      {Step::expect, 0x8001fe, 0x1357}}},
};

TEST(CpsDecodeProbe, EachWindowReachesItsOwnMemoryFromItsFirstWordToItsLast) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game);
        for (const Step& step : c.steps) {
            if (step.kind == Step::write) {
                if (step.cpu == 1) {
                    board.write(step.address, u8(step.value), 1);
                } else if (step.cpu == 2) {
                    board.write(step.address, u8(step.value >> 8));  // the even byte
                } else {
                    board.write<u16>(step.address, step.value);
                }
                continue;
            }
            const u16 read =
                step.cpu == 1 ? board.read(step.address, 1) : board.read<u16>(step.address);
            EXPECT_EQ(read, step.value) << std::hex << step.address;
        }
    }
}

}  // namespace
}  // namespace vesk
