// The math box of Battle Zone, Red Baron and Tempest, driven through each board's own addresses:
// the sixteen registers are 16 bits wide and signed, the products 32 bits, and a sum that the
// hardware halves or compares is taken whole. Every value below is worked out by hand from each
// function's arithmetic, with operands whose products, sums and quotients pass 16 bits or go
// below 0.
#include <gtest/gtest.h>

#include <vector>

#include "support/board_rig.h"

namespace vesk {
namespace {

struct MathBoxBoard {
    const char* game;
    u32 go;  // function 0; functions 1-0x1f follow
    u32 status, result_low, result_high;
};

constexpr MathBoxBoard boards[] = {
    {"bzone", 0x1860, 0x1800, 0x1810, 0x1818},
    {"redbaron", 0x1860, 0x1800, 0x1804, 0x1806},
    {"tempest", 0x6080, 0x6040, 0x6060, 0x6070},
};

// A step either loads a whole register through its low and high functions, or runs one function
// with a byte.
struct Step {
    u8 function;
    u16 value;
    bool word = false;
};

constexpr Step load(u8 function, int value) { return {function, u16(value), true}; }
constexpr Step run(u8 function, u8 data = 0) { return {function, data}; }

// A register that a function then copies to the result (0x17 R7, 0x18 R9, 0x19 R8).
struct Then {
    u8 function;
    u16 value;
};

struct Program {
    const char* what;
    std::vector<Step> steps;
    u16 result;  // read after the last step
    std::vector<Then> then = {};
};

// Registers: R0 cos (0x00), R1 sin (0x02), R2/R3 the origin (0x04, 0x06), R4/R5 the point (0x08,
// 0x0a with its high byte the function that starts), R6 the steps (0x0c), RA/RB a dividend (0x0d,
// 0x0f), R7 (0x15), R8 (0x1a).
const Program programs[] = {
    // R4 = 0x7000 - 0x1000 = 0x6000, R5 = -0x7000 - 0. p = 0x7fff x 0x6000 = 0x2fffa000, q = -R1
    // x R5 = 32768 x -28672 = 0xc8000000: 0x2fff + 0xc800 = 0xf7ff, no carry from 0x5000 + 0.
    {"X step with the sine at -1.0",
     {load(0x00, 0x7fff), load(0x02, 0x8000), load(0x04, 0x1000), load(0x06, 0), load(0x08, 0x7000),
      run(0x0a, 0x00), run(0x0b, 0x90)},
     0xf7ff},
    // Then alone, RF negative: p = -32768 x 0x6000 = 0xd0000000, q = 0x7fff x -28672 = 0xc8007000:
    // R8 = 0xd000 + 0xc800 = 0x19800 kept to 16 bits; R9 = 0 + (0x7000 >> 1) = 0x3800, doubled.
    {"Y step after it: no origin added, no division",
     {load(0x00, 0x7fff), load(0x02, 0x8000), load(0x04, 0x1000), load(0x06, 0), load(0x08, 0x7000),
      run(0x0a, 0x00), run(0x0b, 0x90), run(0x12)},
     0x9800,
     {{0x18, 0x7000}}},
    // cos 0.5, sin -0.5, point (0x6000, 0x5000) whole, origin (-300, 500). X: 0x4000 x 0x6000 =
    // 0x18000000, 0x4000 x 0x5000 = 0x14000000: R7 = 0x1800 + 0x1400 - 300 = 10964. Y: -0x4000 x
    // 0x6000 = 0xe8000000, 0x4000 x 0x5000: R8 = 0xe800 + 0x1400 = -1024, + 500 = -524, R9 0.
    // Division of (-524, 0) by 10964 in 16 steps: NOT -524 = 523, 523 x 32768 / 10964 = 1563.
    {"a whole rotation divides by R7",
     {load(0x00, 0x4000), load(0x02, 0xc000), load(0x04, -300), load(0x06, 500), load(0x08, 0x6000),
      run(0x0c, 15), run(0x0a, 0x00), run(0x11, 0x50)},
     u16(-1563),
     {{0x17, 10964}, {0x19, u16(-524)}, {0x18, 0}}},
    // (RB, RA) = (-300, 0x1234): RA above 0, so RD = 300 and q = -0x1234 (0xedcc): (300 x 65536 +
    // 0xedcc) / 2 / 1000 = 9860, negated for the sign of R7 XOR RB.
    {"division of a negative dividend, its low word above 0",
     {run(0x0c, 15), load(0x15, 1000), load(0x0f, -300), load(0x0d, 0x1234), run(0x14)},
     u16(-9860)},
    // RA = 0: RD = NOT -300 = 299, q = 0: 299 x 32768 / 1000 = 9797.
    {"division of a negative dividend, its low word 0",
     {run(0x0c, 15), load(0x15, 1000), load(0x0f, -300), load(0x0d, 0), run(0x14)},
     u16(-9797)},
    {"division by a negative divisor",
     {run(0x0c, 15), load(0x15, -1000), load(0x0f, 300), load(0x0d, 0), run(0x14)},
     u16(-9830)},
    // |-32768| is 0x8000 in 16 bits: 0x2000 x 32768 / 32768, negative.
    {"division by -32768",
     {run(0x0c, 15), load(0x15, 0x8000), load(0x0f, 0x2000), load(0x0d, 0), run(0x14)},
     u16(-0x2000)},
    // RB = 0x7000 over 3 does not fit: RD is a 16-bit register, so its doublings wrap. Steps:
    // 0x6fff -> 0xdffe (bit 1); 0xdffe - 3 negative: restored, 0xbffc (0); and so on, the
    // quotient's bits 1001 0000 0000 0011.
    {"a quotient past 16 bits",
     {run(0x0c, 15), load(0x15, 3), load(0x0f, 0x7000), load(0x0d, 0), run(0x14)},
     0x9003},
    // Eight steps: 300 x 128 / 1000 = 38.
    {"a division of R6 + 1 = 8 steps",
     {run(0x0c, 7), load(0x15, 1000), load(0x0f, 300), load(0x0d, 0), run(0x14)},
     38},
    // (R8, R9) = (-500, 0): NOT -500 = 499, 499 x 32768 / 2000 = 8175.
    {"division of (R8, R9)",
     {run(0x0c, 15), load(0x15, 2000), load(0x1a, -500), run(0x13)},
     u16(-8175)},
    // R4 + R7 = 0xef00 and R5 + R8 = 0xb000 halved whole (0x7780, 0x5800), and 0x7780 + 0x5800
    // not below 0: inside, three times (R7 0x73c0 then 0x71e0, R8 0x5400 then 0x5200); the fourth
    // midpoint, 0x70f0, is not past RB = 0x7100.
    {"midpoint search: sums past 16 bits",
     {run(0x0c, 3), load(0x0f, 0x7100), load(0x08, 0x7000), load(0x15, 0x7f00), load(0x1a, 0x6000),
      run(0x0a, 0x00), run(0x1c, 0x50)},
     0x5200,
     {{0x17, 0x71e0}}},
    // One step: R5 + R8 = -0x7000 - 0x7400 = -0xe400, halved -0x7200; 0x7700 - 0x7200 not below 0.
    {"midpoint search: a sum below -32768",
     {run(0x0c, 0), load(0x0f, -0x7800), load(0x08, 0x7000), load(0x15, 0x7e00),
      load(0x1a, -0x7400), run(0x0a, 0x00), run(0x1c, 0x90)},
     u16(-0x7200)},
    // After a search R6 is -1: a division then takes no step, and gives RA as it stands.
    {"a division right after a search runs R6 + 1 = 0 steps",
     {run(0x0c, 0), load(0x0f, 0x100), load(0x08, 0), load(0x15, 0), load(0x1a, 0), run(0x0a, 0x00),
      run(0x1c, 0x00), load(0x15, 7), load(0x0f, 0x20), load(0x0d, 0x1234), run(0x14)},
     0x1234},
    // The first search halves once: (0x100 + 0x300) / 2 = 0x200, (0 + 0x100) / 2 = 0x80, inside;
    // the second, R6 at -1, halves nothing and gives R8 as it stands.
    {"a second search without a new count",
     {run(0x0c, 0), load(0x0f, -0x7000), load(0x08, 0x100), load(0x15, 0x300), load(0x1a, 0x100),
      run(0x0a, 0x00), run(0x1c, 0x00), run(0x1c, 0x00)},
     0x80},
    // 0x7000 + 0x6000 / 4 + 0x6000 / 8 = 0x9400, read as 16 bits.
    {"distance past 0x7fff", {load(0x04, 0x7000), load(0x06, 0x6000), run(0x1e)}, 0x9400},
    // RC = -800: 400 + (-800 >> 2) + (-800 >> 3) = 100.
    {"distance with the smaller side below 0", {load(0x04, -800), load(0x06, 400), run(0x1e)}, 100},
    // R2 = |100 - 300| = 200, R3 = |0x730 + 1000| = 2840: 2840 + 50 + 25.
    {"distance of two points",
     {load(0x00, 300), load(0x02, -1000), load(0x04, 100), run(0x06, 0x30), run(0x1d, 0x07)},
     2915},
    // R2 - R0 = 0x7000 + 0x7000 is taken in the 16-bit register, -0x2000, whose size is 0x2000:
    // the shorter way round. 0x2000 + 0x100 / 4 + 0x100 / 8.
    {"distance of two points farther apart than 0x7fff",
     {load(0x00, -0x7000), load(0x02, 0), load(0x04, 0x7000), run(0x06, 0x00), run(0x1d, 0x01)},
     0x2060},
    {"a step count loaded is the result", {run(0x0c, 0xa5)}, 0xa5},
};

TEST(MathBoxProbe, EachFunctionComputesAtItsRegistersWidths) {
    for (const MathBoxBoard& b : boards) {
        SCOPED_TRACE(b.game);
        for (const Program& p : programs) {
            SCOPED_TRACE(p.what);
            BoardRig board(b.game);
            for (const Step& s : p.steps) {
                board.write(b.go + s.function, u8(s.value));
                if (s.word) board.write(b.go + s.function + 1, u8(s.value >> 8));
            }
            EXPECT_EQ(board.read(b.status), 0);
            const auto result = [&] {
                return board.read(b.result_high) << 8 | board.read(b.result_low);
            };
            EXPECT_EQ(result(), p.result);
            for (const Then& t : p.then) {
                board.write(b.go + t.function, 0);
                EXPECT_EQ(result(), t.value) << "function " << int(t.function);
            }
        }
    }
}

}  // namespace
}  // namespace vesk
