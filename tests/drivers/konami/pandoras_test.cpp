// Pandora's Palace: each CPU raises the other's FIRQ on a write that goes from 0 to nonzero.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// The second 6809 waits with its FIRQ open, and counts FIRQs in the RAM both CPUs share.
void counting_program(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU2) return;
    constexpr u8 wait[] = {0x1c, 0xbf, 0x20, 0xfe};   // andcc #$bf; bra *
    constexpr u8 count[] = {0x7c, 0xc0, 0x00, 0x3b};  // inc $c000; rti
    std::ranges::copy(wait, bytes.begin());
    std::ranges::copy(count, bytes.begin() + 0x100);
    std::ranges::copy(std::initializer_list<u8>{0xe1, 0x00}, bytes.begin() + 0x1ff6);  // FIRQ
    std::ranges::copy(std::initializer_list<u8>{0xe0, 0x00}, bytes.begin() + 0x1ffe);  // reset
}

TEST(PandorasPalace, TheFirqTriggerRaisesOnEachRiseFromZero) {
    BoardRig board("pandoras", counting_program);
    constexpr u32 trigger_b = 0x2000;
    constexpr u32 counted = 0x6000;  // the first CPU's view of the shared RAM
    for (const u8 data : {1, 1, 0, 2}) {
        board.write(trigger_b, data);
        board.run_frames(1);
    }
    EXPECT_EQ(board.read(counted), 2);
}

}  // namespace
}  // namespace vesk
