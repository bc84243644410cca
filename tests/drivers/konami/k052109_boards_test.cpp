// The KONAMI CPU and 6809 boards with the K052109 and K051960: the program banks and palette
// windows that their line instructions and latches switch, and S.P.Y.'s co-processor window.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "cpu/konami/konami.h"
#include "support/board_rig.h"
#include "support/log_capture.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Reads the region's memory directly, not through the CPU's address space, so the answer doesn't
// depend on which bank is selected. The offset is not range-checked.
u8 rom_at(u32 offset) { return region_bytes(REGION_TYPE_CPU1)[offset]; }

// Of a bank's first byte: where it lies in the program's region.
void expect_bank(BoardRig& board, u32 window, u32 offset) {
    // The marker goes in after the bank is chosen, so the window has to read the region's live
    // bytes. The offset counts from the region's start, not the bank's.
    region_bytes(REGION_TYPE_CPU1)[offset] = 0x5a;
    EXPECT_EQ(board.read(window), 0x5a) << std::hex << offset;
}

TEST(K052109Boards, TheLinesChooseTheProgramBank) {
    struct Case {
        const char* game;
        int lines;
        u32 window, offset;
    };
    // Banks are 0x2000 bytes: 0x0b for crimfght gives 0x10000 + 0x0b * 0x2000 = 0x26000. For
    // blockhl, 0x83 counts as bank 3, giving 0x16000.
    const Case cases[] = {
        {"aliens", 0x13, 0x2000, 0x16000},  // bit 4: the banks from 0x10000
        {"aliens", 0x03, 0x2000, 0x1e000},  // else from 0x18000
        {"crimfght", 0x0b, 0x6000, 0x26000}, {"gbusters", 0x05, 0x6000, 0x1a000},
        {"blockhl", 0x83, 0x6000, 0x16000},  // two bits
    };
    for (const Case& c : cases) {
        BoardRig board(c.game);
        // The callback takes no board, so the rig has to be built first.
        konami_line_control_callback(c.lines);
        expect_bank(board, c.window, c.offset);
    }
}

TEST(K052109Boards, GangBustersCopiesItsFirstBankOverTheSecondAtReset) {
    BoardRig board("gbusters");
    // The first byte, one inside and the last of a 32 KB block.
    for (u32 offset : {0u, 0x1234u, 0x7fffu})
        EXPECT_EQ(rom_at(0x18000 + offset), rom_at(0x10000 + offset));
}

// Colour 8: the palette RAM's bytes 0x10 and 0x11, the high byte first.
void write_blue(BoardRig& board, u32 at) {
    // The word 0x7c00 sets just the top five of fifteen colour bits, full blue.
    board.write(at, 0x7c);
    board.write(at + 1, 0x00);
}

TEST(K052109Boards, CrimeFightersLinesLayThePaletteOverTheLowestRam) {
    BoardRig board("crimfght");
    konami_line_control_callback(0x20);
    write_blue(board, 0x0010);
    EXPECT_EQ(palette_get_color(8), (Rgb{0, 0, 255}));
    EXPECT_EQ(board.read(0x0010), 0x7c);
    // With bit 5 clear the RAM beneath shows through, still zero because the earlier write went to
    // the palette.
    konami_line_control_callback(0x00);
    EXPECT_EQ(board.read(0x0010), 0x00);
    // This lands in the RAM; the palette must still hold 0x7c when its window returns.
    board.write(0x0010, 0x33);
    konami_line_control_callback(0x20);
    EXPECT_EQ(board.read(0x0010), 0x7c);
}

TEST(K052109Boards, ALatchOrTheLinesSwitchThePaletteWindow) {
    struct Case {
        const char* game;
        u32 window;
        std::function<void(BoardRig&, bool)> select;
    };
    // Polarity differs: gbusters and blockhl show the palette while their bit is clear, the others
    // while it is set.
    const Case cases[] = {
        {"aliens", 0x0000, [](BoardRig& b, bool on) { b.write(0x5f88, on ? 0x20 : 0x00); }},
        {"gbusters", 0x5800, [](BoardRig& b, bool on) { b.write(0x1f80, on ? 0x00 : 0x01); }},
        {"blockhl", 0x5800,
         [](BoardRig&, bool on) { konami_line_control_callback(on ? 0x80 : 0xa0); }},
        {"spy", 0x0000, [](BoardRig& b, bool on) { b.write(0x3f90, on ? 0x30 : 0x00); }},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game);
        c.select(board, true);
        write_blue(board, c.window + 0x10);
        EXPECT_EQ(palette_get_color(8), (Rgb{0, 0, 255})) << c.game;
        c.select(board, false);
        EXPECT_EQ(board.read(c.window + 0x10), 0x00) << c.game;
    }
}

TEST(Spy, TheCoprocessorsRamAnswersOnlyWhileItIsEnabled) {
    BoardRig board("spy");
    board.write(0x3f90, 0x20);
    board.write(0x0005, 0x42);
    EXPECT_EQ(board.read(0x0005), 0x00);
    // Bit 7 joins bit 5 here. The byte is written again, so the test doesn't settle whether the
    // earlier write was dropped or merely hidden.
    board.write(0x3f90, 0xa0);
    board.write(0x0005, 0x42);
    EXPECT_EQ(board.read(0x0005), 0x42);
    // The co-processor's RAM is kept inside the program region, from 0x28800.
    EXPECT_EQ(rom_at(0x28800 + 5), 0x42);
}

TEST(Spy, OnlyARisingBit6StartsACollisionTest) {
    BoardRig board("spy");
    LogCapture log;
    // Bit 6 goes 0 to 1, stays 1, falls, then rises again: two rising edges, so two tests.
    board.write(0x3f90, 0x40);
    board.write(0x3f90, 0x40);
    board.write(0x3f90, 0x00);
    board.write(0x3f90, 0x40);
    const std::string text = log.text();
    size_t tests = 0;
    for (size_t at = text.find("collision test:"); at != std::string::npos;
         at = text.find("collision test:", at + 1)) {
        ++tests;
    }
    EXPECT_EQ(tests, 2u);
}

}  // namespace
}  // namespace vesk
