// Yie Ar Kung-Fu's NMI, which a bit of the control register lets through 500 times a second.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// The 6809 sets its stack, which arms its NMI, and waits; the NMI counts at 5030.
void counting_program(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU1) return;
    std::ranges::fill(bytes, 0x12);                              // nop
    constexpr u8 wait[] = {0x10, 0xce, 0x54, 0x00, 0x20, 0xfe};  // lds #$5400; bra *
    constexpr u8 count[] = {0x7c, 0x50, 0x30, 0x3b};             // inc $5030; rti
    std::ranges::copy(wait, bytes.begin());
    std::ranges::copy(count, bytes.begin() + 0x100);
    constexpr u32 vectors = 0x7ffc;  // of the ROM at 8000
    std::ranges::copy(std::initializer_list<u8>{0x81, 0x00, 0x80, 0x00}, bytes.begin() + vectors);
}

TEST(YieArKungFu, TheNmiComesOnlyWhileAllowed) {
    BoardRig board("yiear", counting_program);
    constexpr u32 control = 0x4000;
    constexpr u32 counter = 0x5030;
    board.run_frames(6);
    EXPECT_EQ(board.read(counter), 0);

    board.write(control, 0x02);
    board.run_frames(6);
    EXPECT_NEAR(board.read(counter), 50, 1) << "500 a second for a tenth of one";
}

}  // namespace
}  // namespace vesk
