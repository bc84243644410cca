// The HD63484 on Shanghai's ports against the values its description gives: what each drawing
// operation leaves in a byte, where the lines, rectangles, word transfers, fills and area
// transfers put their bytes and leave their pointers, the origin, and where the base and window
// screens start.
#include <gtest/gtest.h>

#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

#include "devices/hd63484.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr int org = 0x0400, wpr_color0 = 0x0800, wpr_compare = 0x0802, wpr_rwp_high = 0x080c,
              wpr_rwp_low = 0x080d, rd = 0x4400, wt = 0x4800, clr = 0x5800, cpy = 0x6000,
              amove = 0x8000, dot = 0xcc00, agcpy = 0xe000;

// Ports 0-1 the address and status, 2-3 the data, low byte first.
struct Chip {
    BoardRig board{"shanghai"};

    void select(u8 reg) {
        board.out(0x00, reg);
        board.out(0x01, 0x00);
    }
    void words(std::initializer_list<int> list) {
        for (const int word : list) {
            board.out(0x02, u8(word));
            board.out(0x03, u8(word >> 8));
        }
    }
    void command(std::initializer_list<int> list) {
        select(0);
        words(list);
        for (int access = 0; access < 1000 && board.in(0x00) != 0x26; ++access) {
        }
    }
    // The read/write pointer at word address r: bits 12-19 from the first register, 0-11 from
    // bits 4-15 of the second.
    void pointer(u32 r) {
        command({wpr_rwp_high, int(r >> 12), wpr_rwp_low, int(r << 4 & 0xfff0)});
    }
    u8 byte(u32 address) const { return hd63484_vram_byte(address); }
};

// Colour 0 on a byte that holds D, by each operation, the compare colour 0x20.
TEST(Hd63484Probe, EachOperationCombinesColourAndByteAsItsCodeSays) {
    struct Case {
        int operation;
        u8 destination, source, expected;
    };
    const Case cases[] = {
        {0, 0x35, 0x0c, 0x0c}, {1, 0x35, 0x0c, 0x3d}, {2, 0x35, 0x0c, 0x04}, {3, 0x35, 0x0c, 0x39},
        {4, 0x20, 0x0c, 0x0c}, {4, 0x35, 0x0c, 0x35}, {5, 0x20, 0x0c, 0x20}, {5, 0x35, 0x0c, 0x0c},
        {6, 0x05, 0x0c, 0x0c}, {6, 0x35, 0x0c, 0x35}, {7, 0x35, 0x0c, 0x0c}, {7, 0x05, 0x0c, 0x05},
    };
    for (const Case& c : cases) {
        Chip chip;
        chip.command({wpr_compare, 0x20, amove, 7, 0, wpr_color0, c.destination, dot});
        chip.command({wpr_color0, c.source, dot | c.operation});
        EXPECT_EQ(chip.byte(7), c.expected) << c.operation << " " << int(c.destination);
    }
}

// WT puts the word's low byte at twice the pointer, RD reads it back, each stepping the pointer.
TEST(Hd63484Probe, WordTransfersStepThePointerAWordAtATime) {
    Chip chip;
    chip.pointer(0x100);
    chip.command({wt, 0xbeef, wt, 0x1234});
    EXPECT_EQ(chip.byte(0x200), 0xef);
    EXPECT_EQ(chip.byte(0x201), 0xbe);
    EXPECT_EQ(chip.byte(0x202), 0x34);
    EXPECT_EQ(chip.byte(0x203), 0x12);
    chip.pointer(0x101);
    chip.command({rd});
    chip.select(0);
    EXPECT_EQ(chip.board.in(0x02), 0x34);
    EXPECT_EQ(chip.board.in(0x03), 0x12);
}

// CLR with widths 0 and 0 writes the word at the pointer: bytes 0x200 and 0x201. The row's end
// takes the address back by E = 1 and up a row: 0x201 - 1 - 384 = 0x80, the pointer 0x40.
TEST(Hd63484Probe, AFillWritesItsRowsAndLeavesThePointerARowOn) {
    Chip chip;
    chip.pointer(0x100);
    chip.command({clr, 0x11, 0, 0});
    EXPECT_EQ(chip.byte(0x1ff), 0x00);
    EXPECT_EQ(chip.byte(0x200), 0x11);
    EXPECT_EQ(chip.byte(0x201), 0x11);
    EXPECT_EQ(chip.byte(0x202), 0x00);
    chip.command({wt, 0x2233});
    EXPECT_EQ(chip.byte(0x80), 0x33);
    EXPECT_EQ(chip.byte(0x81), 0x22);
}

// A 2 x 2 transfer from byte 0x300 (word 0x180: parameters 0 and 0x1800), whose second line is
// the row above it at 0x180, to the pointer's byte 0x800, by the destination steps of bits 8-11.
TEST(Hd63484Probe, AnAreaTransferStepsItsDestinationAsItsFlagsSay) {
    struct Case {
        int flags;
        std::vector<std::pair<u32, u8>> bytes;
        u32 next;  // where a WT after it lands: the final destination
    };
    const Case cases[] = {
        // Rows first, +1 a byte, -384 a line: the final line start 0x680, less 384.
        {0x000, {{0x800, 0x4b}, {0x801, 0x5a}, {0x680, 0x6d}, {0x681, 0x7c}}, 0x500},
        {0x100, {{0x800, 0x4b}, {0x801, 0x5a}, {0x980, 0x6d}, {0x981, 0x7c}}, 0xb00},
        {0x200, {{0x800, 0x4b}, {0x7ff, 0x5a}, {0x680, 0x6d}, {0x67f, 0x7c}}, 0x500},
        // -384 a byte, +1 a line.
        {0x400, {{0x800, 0x4b}, {0x680, 0x5a}, {0x801, 0x6d}, {0x681, 0x7c}}, 0x802},
        // Columns first: a line is a source column, 0x300 then 0x180.
        {0x800, {{0x800, 0x4b}, {0x801, 0x6d}, {0x680, 0x5a}, {0x681, 0x7c}}, 0x500},
    };
    for (const Case& c : cases) {
        Chip chip;
        chip.pointer(0x180);
        chip.command({wt, 0x5a4b});
        chip.pointer(0xc0);
        chip.command({wt, 0x7c6d});
        chip.pointer(0x400);
        chip.command({cpy | c.flags, 0, 0x1800, 0, 1});
        for (const auto& [address, value] : c.bytes)
            EXPECT_EQ(chip.byte(address), value) << std::hex << c.flags << " " << address;
        chip.command({wt, 0x9988});
        EXPECT_EQ(chip.byte(c.next), 0x88) << std::hex << c.flags;
    }
}

// A point (X, Y) is byte 2 x origin + X - 384 Y. ORG 0, 0x0c00 is word 0xc0: byte 0x180.
// AGCPY from (0, -1) to (10, -2) of 2 x 1 bytes ends with the destination one line on, at byte
// 778 - 384 = 394: the current pointer (10, 1), whose byte is 10 - 384, wrapped.
TEST(Hd63484Probe, TheOriginAndTheCopyThatMovesTheCurrentPointer) {
    {
        Chip chip;
        chip.command({org, 0, 0x0c00, wpr_color0, 0x21, amove, 5, 0, dot});
        EXPECT_EQ(chip.byte(0x185), 0x21);
    }
    Chip copy;
    copy.command({wpr_color0, 0x31, amove, 0, -1, dot, amove, 1, -1, dot});
    copy.command({amove, 10, -2, agcpy, 0, -1, 1, 0});
    EXPECT_EQ(copy.byte(778), 0x31);
    EXPECT_EQ(copy.byte(779), 0x31);
    copy.command({wpr_color0, 0x32, dot});
    EXPECT_EQ(copy.byte(0x200000 - 374), 0x32);
}

// The drawing commands from an origin at byte 0x10000 (ORG 0x08, 0: word 0x8000), so that a point
// (X, Y) is byte 0x10000 + X - 384 Y. Lines plot their start and not their end, the other
// coordinate truncated towards zero, and leave the current pointer at the end (a DOT after shows
// it); an XOR outline writes its corners twice; a filled rectangle runs from the pointer to its
// corner either way. Fills, transfers and word writes with negative or wrapping sizes, from the
// read/write pointer: a fill of E = -1 (parameter 0xffff) covers the byte and the one before it,
// its rows going down for a height of -1.
TEST(Hd63484Probe, TheDrawingCommandsPlotTheirPointsAndLeaveThePointers) {
    constexpr u32 b = 0x10000;
    constexpr int aline = 0x8800, arct = 0x9000, afrct = 0xc000, sclr = 0x5c00;
    const auto at = [](int x, int y) { return u32(int(b) + x - 384 * y); };
    const auto rwp = [](u32 r) {
        return std::vector<int>{wpr_rwp_high, int(r >> 12), wpr_rwp_low, int(r << 4 & 0xfff0)};
    };
    struct Case {
        const char* what;
        std::vector<std::vector<int>> commands;
        std::vector<std::pair<u32, u8>> bytes;
    };
    // clang-format off
    const Case cases[] = {
        {"a line mostly across",
         {{amove, 0, 0, wpr_color0, 0x11, aline, 4, -2}, {wpr_color0, 0x22, dot}},
         {{at(0, 0), 0x11}, {at(1, 0), 0x11}, {at(1, -1), 0}, {at(2, -1), 0x11}, {at(3, -1), 0x11},
          {at(3, -2), 0}, {at(4, -2), 0x22}}},
        {"a line mostly along",
         {{amove, 20, 0, wpr_color0, 0x11, aline, 22, -5}, {wpr_color0, 0x22, dot}},
         {{at(20, 0), 0x11}, {at(20, -1), 0x11}, {at(20, -2), 0x11}, {at(21, -2), 0},
          {at(21, -3), 0x11}, {at(21, -4), 0x11}, {at(22, -5), 0x22}, {at(21, -5), 0}}},
        {"a diagonal steps across",
         {{amove, 40, 0, wpr_color0, 0x11, aline, 43, 3}},
         {{at(40, 0), 0x11}, {at(41, 1), 0x11}, {at(42, 2), 0x11}, {at(43, 3), 0}}},
        {"an outline in XOR",
         {{amove, 100, 0, wpr_color0, 0x0f, arct | 3, 103, -2}},
         {{at(100, 0), 0}, {at(101, 0), 0x0f}, {at(102, 0), 0x0f}, {at(103, 0), 0},
          {at(103, -1), 0x0f}, {at(103, -2), 0}, {at(101, -2), 0x0f}, {at(100, -2), 0},
          {at(100, -1), 0x0f}, {at(101, -1), 0}, {at(104, 0), 0}, {at(100, -3), 0}}},
        {"a filled rectangle to the left and up, the pointer kept",
         {{amove, 200, 0, wpr_color0, 0x33, afrct, 198, 1}, {wpr_color0, 0x44, dot}},
         {{at(200, 0), 0x44}, {at(199, 0), 0x33}, {at(198, 0), 0x33}, {at(198, 1), 0x33},
          {at(200, 1), 0x33}, {at(197, 0), 0}, {at(201, 0), 0}, {at(200, 2), 0},
          {at(200, -1), 0}}},
        {"a fill of width and height -1",
         {rwp(0x9000), {clr, 0x55, 0xffff, 0xffff}, {wt, 0x6677}},
         {{0x12000, 0x55}, {0x11fff, 0x55}, {0x12180, 0x55}, {0x1217f, 0x55}, {0x12001, 0},
          {0x11ffe, 0}, {0x11e80, 0}, {0x12181, 0}, {0x12300, 0x77}, {0x12301, 0x66}}},
        {"a fill in XOR",
         {rwp(0x9000), {wt, 0x0055}, rwp(0x9000), {sclr | 3, 0x0f, 0, 0}},
         {{0x12000, 0x5a}, {0x12001, 0x0f}, {0x11fff, 0}, {0x12002, 0}}},
        {"a transfer of four bytes a line, its second line the row below",
         {rwp(0x180), {wt, 0x5a4b, wt, 0x7c6d}, rwp(0x240), {wt, 0x2c1d, wt, 0x3e2f}, rwp(0x400),
          {cpy, 0, 0x1800, 1, 0xffff}},
         {{0x800, 0x4b}, {0x801, 0x5a}, {0x802, 0x6d}, {0x803, 0x7c}, {0x804, 0},
          {0x680, 0x1d}, {0x683, 0x3e}, {0x684, 0}}},
        {"word writes round the top of memory",
         {rwp(0xfffff), {wt, 0xabcd, wt, 0x1234}},
         {{0x1ffffe, 0xcd}, {0x1fffff, 0xab}, {0, 0x34}, {1, 0x12}}},
        {"each half of the pointer alone",
         {rwp(0x12345), {wpr_rwp_high, 0x07, wt, 0x0099}, {wpr_rwp_low, 0xfff0, wt, 0x0088}},
         {{0xe68a, 0x99}, {0xfffe, 0x88}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        Chip chip;
        chip.command({org, 0x08, 0});
        for (const std::vector<int>& list : c.commands) {
            chip.select(0);
            for (const int word : list) chip.words({word});
            for (int access = 0; access < 1000 && chip.board.in(0x00) != 0x26; ++access) {
            }
        }
        for (const auto& [address, value] : c.bytes)
            EXPECT_EQ(chip.byte(address), value) << c.what << " at " << std::hex << address;
    }
}

// A word command whose bits 10-15 name no command is complete at once: the next word starts a
// command of its own.
TEST(Hd63484Probe, AnUndefinedCommandIsOneWordLong) {
    Chip chip;
    chip.command({0x1000, wpr_color0, 0x41, amove, 3, 0, dot});
    EXPECT_EQ(chip.byte(3), 0x41);
}

// The base screen from word ((reg 0xcc & 0x1f) << 16) + reg 0xce, registers from 0x80 on
// stepping by 2 on each word. The window from reg 0xdc/0xde, when reg 0x06 has bits 8 and 9: its
// first row (reg 0x94 & 0xfff) - (reg 0x88 >> 8) = 20 - 5, one row (reg 0x96 = 0), from column
// ((reg 0x92 >> 8) - (reg 0x84 >> 8)) x 4 = 12, columns 0 to (reg 0x92 & 0xff) x 4 = 8 of it.
TEST(Hd63484Probe, TheBaseAndWindowScreensStartWhereTheirRegistersSay) {
    Chip chip;
    // Memory row 1 column 7, and row 128 columns 0 and 9.
    chip.command({wpr_color0, 0x51, amove, 7, -1, dot, wpr_color0, 0x44, amove, 0, -128, dot, amove,
                  9, -128, dot});
    chip.select(0xcc);
    chip.words({0, 0xc0});  // word 0xc0 is byte 0x180: memory row 1 on the screen's row 0
    chip.board.draw();
    EXPECT_EQ(chip.board.color_at(7, 0), 0x51u);
    EXPECT_EQ(chip.board.color_at(0, 127), 0x44u);

    chip.select(0xcc);
    chip.words({0, 0});
    for (const auto& [reg, value] : std::initializer_list<std::pair<u8, int>>{{0x06, 0x0300},
                                                                              {0xdc, 0},
                                                                              {0xde, 0x6000},
                                                                              {0x94, 20},
                                                                              {0x88, 0x0500},
                                                                              {0x96, 0},
                                                                              {0x92, 0x0502},
                                                                              {0x84, 0x0200}}) {
        chip.select(reg);
        chip.words({value});
    }
    chip.board.draw();
    EXPECT_EQ(chip.board.color_at(12, 15), 0x44u);
    EXPECT_EQ(chip.board.color_at(21, 15), 0u);  // column 9 lies past the width
    EXPECT_EQ(chip.board.color_at(0, 128), 0x44u);
    EXPECT_EQ(chip.board.color_at(12, 16), 0u);
}

// Only register numbers from 0x80 on step by 2 after each word: two words written at register
// 0x06 both land there, the second deciding whether the window shows (bits 8 and 9).
TEST(Hd63484Probe, RegistersBelow0x80TakeEveryWordThemselves) {
    for (const auto& [first, second, shown] :
         {std::tuple{0x0300, 0x0000, false}, std::tuple{0x0000, 0x0300, true}}) {
        Chip chip;
        chip.command({wpr_color0, 0x44, amove, 0, -128, dot});
        for (const auto& [reg, value] : std::initializer_list<std::pair<u8, int>>{
                 {0xde, 0x6000}, {0x94, 20}, {0x88, 0x0500}, {0x92, 0x0502}, {0x84, 0x0200}}) {
            chip.select(reg);
            chip.words({value});
        }
        chip.select(0x06);
        chip.words({first, second});
        chip.board.draw();
        EXPECT_EQ(chip.board.color_at(12, 15), shown ? 0x44u : 0u) << std::hex << second;
    }
}

}  // namespace
}  // namespace vesk
