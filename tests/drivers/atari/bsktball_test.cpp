// Basketball: what the trackball multiplexer answers.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(Basketball, WithLd2LowTheMultiplexerGivesTheButtons) {
    BoardRig board("bsktball");
    board.write(0x1029, 0);  // LD1 = 1
    board.write(0x102a, 0);  // LD2 = 0
    // Start and button released: both AND terms high; no trackball has moved.
    EXPECT_EQ(board.read(0x0800), 0x03);
    board.write(0x102b, 0);  // LD2 = 1: player 1's position
    EXPECT_EQ(board.read(0x0800), 0x00);
}

// A program that enables the NMIs and counts the IRQs at 0x10 and the NMIs at 0x11.
void interrupt_counter(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU1 || file.entry->offset != 0x3800) return;
    constexpr u8 program[] = {
        0x8d, 0x2f, 0x10,  // f800: STA $102F (NMI enable)
        0x58,              //       CLI
        0x4c, 0x04, 0xf8,  //       JMP $f804
        0xe6, 0x10,        // f807: INC $10 (IRQ)
        0x40,              //       RTI
        0xe6, 0x11,        // f80a: INC $11 (NMI)
        0x40,              //       RTI
    };
    std::ranges::copy(program, bytes.begin());
    constexpr u8 vectors[] = {0x0a, 0xf8, 0x00, 0xf8, 0x07, 0xf8};  // NMI, reset, IRQ
    std::ranges::copy(vectors, bytes.begin() + 0x7fa);
}

TEST(Basketball, AFrameHasOneIrqAndSevenNmis) {
    BoardRig board("bsktball", interrupt_counter);
    board.run_frames(2);
    const u8 irqs = board.read(0x10);
    const u8 nmis = board.read(0x11);
    board.run_frames(5);
    EXPECT_EQ(u8(board.read(0x10) - irqs), 5);
    EXPECT_EQ(u8(board.read(0x11) - nmis), 35);
}

}  // namespace
}  // namespace vesk
