// Canyon Bomber: the objects' bytes at the end of video RAM leave the characters alone, and the
// prototype's program below 0x3800 is in reach.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/board_rig.h"
#include "video/generic.h"

namespace vesk {
namespace {

TEST(CanyonBomber, AnObjectWriteLeavesTheCharactersClean) {
    BoardRig board("canyon");
    board.draw();
    board.write(0x0bd5, 0x42);
    EXPECT_EQ(spriteram[5], 0x42);
    EXPECT_EQ(videoram_dirty[0x3d5], 0);
    board.write(0x0bc5, 0x42);
    EXPECT_EQ(videoram_dirty[0x3c5], 1);
}

TEST(CanyonBomber, TheSwitchesComeTwoAtATimeFromTheTop) {
    BoardRig board("canyon");
    EXPECT_EQ(board.read(0x1800), 0x02);  // "Game Cost": 1 coin a player
    EXPECT_EQ(board.read(0x1803), 0x00);  // "Language": English
}

// Each program byte is its address's low byte, whole once both nibbles are in.
void addressed_program(const RomFile& file, std::span<u8> bytes) {
    if (file.region->region != REGION_TYPE_CPU1) return patterned_rom(file, bytes);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i * 0x11);
}

TEST(CanyonBomber, ThePrototypeReadsItsProgramAt0x3000) {
    BoardRig board("canbprot", addressed_program);
    const std::span<const u8> rom = region_bytes(REGION_TYPE_CPU1);
    bool any = false;
    for (u32 address = 0x3000; address < 0x3800; address += 0x101) {
        EXPECT_EQ(board.read(address), rom[address]) << std::hex << address;
        any |= rom[address] != 0;
    }
    EXPECT_TRUE(any);
    EXPECT_EQ(board.read(0x3800), rom[0x3800]);
    EXPECT_EQ(board.read(0x2000), 0);  // still nothing there
}

}  // namespace
}  // namespace vesk
