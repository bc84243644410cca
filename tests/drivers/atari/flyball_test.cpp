// Flyball: the program ROMs as the inverted address lines see them, and page 1 as page 0.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "core/scheduler.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(Flyball, TheLowNineAddressLinesOfTheProgramAreInverted) {
    BoardRig board("flyball");
    const u8* const region = region_base(REGION_TYPE_CPU1);
    EXPECT_EQ(board.read(0x1000), region[0x101ff]);
    EXPECT_EQ(board.read(0xf000), region[0x101ff]);
    EXPECT_EQ(board.read(0x11ff), region[0x10000]);
    EXPECT_EQ(board.read(0x1200), region[0x103ff]);
}

TEST(Flyball, PageOneIsPageZero) {
    BoardRig board("flyball");
    board.write(0x0142, 0x5a);
    EXPECT_EQ(board.read(0x0042), 0x5a);
}

// A program that counts its interrupts at 0x10. The program ROMs are seen through inverted address
// lines: CPU byte 0xf000 + i is region byte 0x10000 + (i ^ 0x1ff).
void interrupt_counter(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU1) return;
    constexpr u8 program[] = {
        0x58,              // f000: CLI
        0x4c, 0x01, 0xf0,  //       JMP $f001
        0xe6, 0x10,        // f004: INC $10 (IRQ)
        0x40,              //       RTI
        0x40,              // f007: RTI (NMI)
    };
    constexpr u8 vectors[] = {0x07, 0xf0, 0x00, 0xf0, 0x04, 0xf0};  // from 0xfffa
    if (file.entry->offset == 0x10000) {
        for (size_t i = 0; i < std::size(program); ++i) bytes[i ^ 0x1ff] = program[i];
    }
    if (file.entry->offset == 0x10e00) {
        for (size_t i = 0; i < std::size(vectors); ++i)
            bytes[(0xffa + i) ^ 0x1ff ^ 0xe00] = vectors[i];
    }
}

// The four sticks rest at one place, so each quarter of the frame gives one interrupt; resets
// start the count again rather than adding a second set of timers.
TEST(Flyball, EachQuarterOfTheFrameGivesOneInterruptEvenAfterResets) {
    BoardRig board("flyball", interrupt_counter);
    for (int reset = 0; reset < 3; ++reset) {
        board.run_frames(2);
        const u8 before = board.read(0x10);
        board.run_frames(5);
        EXPECT_EQ(u8(board.read(0x10) - before), 20) << reset;
        request_machine_reset();
    }
}

}  // namespace
}  // namespace vesk
