// The System 16 family's arithmetic units, each at the address its map gives. After Burner's: set
// A at the main CPU's 0x0e0000, set B at its 0x2e0000 and at the sub CPU's 0x0e0000; in each
// window of 0x20 bytes the registers repeat every four words (every eight for the divider's
// results); the first and last word of each window reach the unit, the two sets hold values of
// their own, and the word past a window reaches nothing of it. Golden Axe's (version 2): the
// multiplier's operands at 0x1f0000-0x1f0003 and its results above them, read only; its
// comparator at 0x1e0000 and at 0x1f1000, one device.
#include <gtest/gtest.h>

#include <vector>

#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr int main_cpu = 0;
constexpr int sub_cpu = 2;

struct Access {
    bool write;
    int cpu;
    u32 address;
    u16 value;
};

struct Case {
    const char* what;
    std::vector<Access> accesses;
    const char* game = "aburner2";
};

const Case cases[] = {
    // 3 x -5 = -15: the high word 0xffff, the low 0xfff1.
    {"set A's multiplier, first and last words",
     {{true, main_cpu, 0x0e0000, 3},
      {true, main_cpu, 0x0e0002, 0xfffb},
      {false, main_cpu, 0x0e0000, 3},
      {false, main_cpu, 0x0e0004, 0xffff},
      {false, main_cpu, 0x0e0006, 0xfff1},
      {false, main_cpu, 0x0e001e, 0xfff1},
      {false, main_cpu, 0x0e0018, 3}}},
    {"a write near the window's end reaches register 1",
     {{true, main_cpu, 0x0e001a, 0x1234}, {false, main_cpu, 0x0e0002, 0x1234}}},
    // 0x10000 / 7 = 9362 (0x2492), remainder 2; words 6 and 7 of each eight read 0.
    {"set A's divider",
     {{true, main_cpu, 0x0e4000, 0x0001},
      {true, main_cpu, 0x0e4002, 0x0000},
      {true, main_cpu, 0x0e4004, 7},
      {false, main_cpu, 0x0e4008, 0x2492},
      {false, main_cpu, 0x0e400a, 2},
      {false, main_cpu, 0x0e4004, 7},
      {false, main_cpu, 0x0e4018, 0x2492},
      {false, main_cpu, 0x0e401e, 0}}},
    // Bounds 10 and 20: 15 lies between (0), 25 above (1), 5 below (-1).
    {"set A's comparator",
     {{true, main_cpu, 0x0e8000, 10},
      {true, main_cpu, 0x0e8002, 20},
      {true, main_cpu, 0x0e8004, 15},
      {false, main_cpu, 0x0e8006, 0},
      {true, main_cpu, 0x0e8004, 25},
      {false, main_cpu, 0x0e801e, 1},
      {true, main_cpu, 0x0e8014, 5},
      {false, main_cpu, 0x0e8006, 0xffff}}},
    {"set B: the main CPU's 0x2e0000 and the sub CPU's 0x0e0000, apart from set A",
     {{true, main_cpu, 0x0e0000, 0x1111},
      {true, main_cpu, 0x2e0000, 0x2222},
      {false, sub_cpu, 0x0e0000, 0x2222},
      {true, sub_cpu, 0x0e001a, 0x3333},
      {false, main_cpu, 0x2e0002, 0x3333},
      {false, main_cpu, 0x0e0000, 0x1111},
      {true, sub_cpu, 0x0e8004, 0x4444},
      {false, main_cpu, 0x2e8004, 0x4444}}},
    {"the words past a window reach nothing of its unit",
     {{true, main_cpu, 0x0e0000, 0x0101},
      {true, main_cpu, 0x0e0020, 0x5555},
      {true, main_cpu, 0x0e3ffe, 0x5555},
      {false, main_cpu, 0x0e0000, 0x0101},
      {true, main_cpu, 0x0e4000, 0x0202},
      {true, main_cpu, 0x0e4020, 0x5555},
      {false, main_cpu, 0x0e4000, 0x0202}}},
    // 3 x 0x1001 = 0x3003; word 2 is never written and reads 0; 0x8000 x 4 keeps its low 16 bits.
    {"Golden Axe's multiplier: the operands, then word 2 and the product's low word",
     {{true, main_cpu, 0x1f0000, 3},
      {true, main_cpu, 0x1f0002, 0x1001},
      {false, main_cpu, 0x1f0000, 3},
      {false, main_cpu, 0x1f0002, 0x1001},
      {false, main_cpu, 0x1f0004, 0},
      {false, main_cpu, 0x1f0006, 0x3003},
      {true, main_cpu, 0x1f0000, 0x8000},
      {true, main_cpu, 0x1f0002, 4},
      {false, main_cpu, 0x1f0006, 0}},
     "goldnaxa"},
    {"Golden Axe's results take no writes",
     {{true, main_cpu, 0x1f0000, 3},
      {true, main_cpu, 0x1f0002, 5},
      {true, main_cpu, 0x1f0004, 7},
      {true, main_cpu, 0x1f0006, 9},
      {false, main_cpu, 0x1f0000, 3},
      {false, main_cpu, 0x1f0002, 5},
      {false, main_cpu, 0x1f0004, 0},
      {false, main_cpu, 0x1f0006, 15}},
     "goldnaxa"},
    // The comparator answers at 0x1e0000 and 0x1f1000 alike: word 0 the upper bound, word 1 the
    // lower, each value written to word 2 tested against them (bounds inside) into the result's
    // next bit, read at word 4; a write to word 4 starts the bits again at bit 0, the result
    // keeping what it has. Values 50, 101, 100, 49, 75 against 50-100: bits 0, 2 and 4.
    {"Golden Axe's comparator, one device at its two windows",
     {
         {true, main_cpu, 0x1e0000, 0x0064},
         {true, main_cpu, 0x1f1002, 0x0032},
         {true, main_cpu, 0x1e0004, 0x0032},
         {true, main_cpu, 0x1f1004, 0x0065},
         {true, main_cpu, 0x1e0004, 0x0064},
         {true, main_cpu, 0x1f1004, 0x0031},
         {true, main_cpu, 0x1e0004, 0x004b},
         {false, main_cpu, 0x1e0008, 0x0015},
         {false, main_cpu, 0x1f1008, 0x0015},
         {false, main_cpu, 0x1f1000, 0x0064},
         {false, main_cpu, 0x1e0002, 0x0032},
         {false, main_cpu, 0x1f1004, 0x004b},
         {true, main_cpu, 0x1f1008, 0x0000},
         {true, main_cpu, 0x1e0004, 0x0065},
         {true, main_cpu, 0x1e0004, 0x0065},
         {true, main_cpu, 0x1e0004, 0x0065},
         {true, main_cpu, 0x1e0004, 0x003c},
         {false, main_cpu, 0x1e0008, 0x001d},
     },
     "goldnaxa"},
    // Sixteen values take the mask through bit 15 and out of the result: the seventeenth, inside,
    // adds nothing. The bounds are unsigned: 0x9000 lies inside 0x8000-0xfff0.
    {"Golden Axe's comparator past its sixteenth value, unsigned",
     {
         {true, main_cpu, 0x1e0000, 0xfff0}, {true, main_cpu, 0x1e0002, 0x8000},
         {true, main_cpu, 0x1e0004, 0x0010}, {true, main_cpu, 0x1e0004, 0x0010},
         {true, main_cpu, 0x1e0004, 0x0010}, {true, main_cpu, 0x1e0004, 0x0010},
         {true, main_cpu, 0x1e0004, 0x0010}, {true, main_cpu, 0x1e0004, 0x0010},
         {true, main_cpu, 0x1e0004, 0x0010}, {true, main_cpu, 0x1e0004, 0x0010},
         {true, main_cpu, 0x1e0004, 0x0010}, {true, main_cpu, 0x1e0004, 0x0010},
         {true, main_cpu, 0x1e0004, 0x0010}, {true, main_cpu, 0x1e0004, 0x0010},
         {true, main_cpu, 0x1e0004, 0x0010}, {true, main_cpu, 0x1e0004, 0x0010},
         {true, main_cpu, 0x1e0004, 0x0010}, {true, main_cpu, 0x1e0004, 0x9000},
         {true, main_cpu, 0x1e0004, 0x9000}, {false, main_cpu, 0x1e0008, 0x8000},
     },
     "goldnaxa"},
};

TEST(ArithmeticUnitsProbe, EachUnitAnswersAtItsOwnWindowFromItsFirstWordToItsLast) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game);
        for (const Access& a : c.accesses) {
            if (a.write) {
                board.write<u16>(a.address, a.value, a.cpu);
            } else {
                EXPECT_EQ(board.read<u16>(a.address, a.cpu), a.value)
                    << std::hex << "cpu " << a.cpu << " at " << a.address;
            }
        }
    }
}

}  // namespace
}  // namespace vesk
