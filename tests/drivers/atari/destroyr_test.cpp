// Destroyer: the ships that enter from the edge, and the input ports that are not there.
#include <gtest/gtest.h>

#include "core/scheduler.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(Destroyer, AnInputPortThatIsNotThereReadsZero) {
    BoardRig board("destroyr");
    EXPECT_EQ(board.read(0x1002), 0);
    EXPECT_EQ(board.read(0x100f), 0);
}

TEST(Destroyer, AShipOnlyEntersFromTheEdgeWhenItsAttributeSaysSo) {
    BoardRig board("destroyr");
    for (u32 offset = 0; offset < 0x100; ++offset) board.write(0x3000 + offset, 0);
    board.write(0x4000, 0xfb);  // inverted: bit 2 set
    board.write(0x4001, 0x50);
    board.draw();
    const Rectangle hidden = board.extent_of(1).intersect({0, 255, 0, 15});
    board.write(0x4001, 0xd0);
    board.draw();
    const Rectangle shown = board.extent_of(1).intersect({0, 255, 0, 15});
    EXPECT_TRUE(hidden.empty());
    EXPECT_FALSE(shown.empty());
}

// A program that asks for the paddle and counts its NMIs at 0x10.
void nmi_counter(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU1 || file.entry->offset != 0x7800) return;
    constexpr u8 program[] = {
        0x8e, 0x00, 0xff,  // f800: LDS #$00FF
        0x86, 0x08,        //       LDAA #$08
        0xb7, 0x10, 0x08,  //       STAA $1008 (pot mask 0)
        0x20, 0xfe,        //       BRA *
        0x7c, 0x00, 0x10,  // f80a: INC $0010 (NMI)
        0x3b,              //       RTI
    };
    std::ranges::copy(program, bytes.begin());
    constexpr u8 vectors[] = {0xf8, 0x0a, 0xf8, 0x00};  // NMI and reset
    std::ranges::copy(vectors, bytes.begin() + 0x7fc);
}

// With the paddle at the top its line passes once a frame, however the machine was reset.
TEST(Destroyer, ThePaddlesLineComesOnceAFrame) {
    BoardRig board("destroyr", nmi_counter);
    for (int reset = 0; reset < 3; ++reset) {
        board.run_frames(2);
        const u8 before = board.read(0x10);
        board.run_frames(5);
        EXPECT_EQ(u8(board.read(0x10) - before), 5) << reset;
        request_machine_reset();
    }
}

}  // namespace
}  // namespace vesk
