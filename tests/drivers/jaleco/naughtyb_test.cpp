/*
 * Places tiles through video RAM and registers to see where they land, then counts coin NMIs with
 * a small Z80 program.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/element_probe.h"
#include "support/fake_host.h"

namespace vesk {
namespace {

TEST(NaughtyBoy, ThePlayfieldScrollsBetweenFixedStrips) {
    // The register bytes differ by game, yet both must give code bit 8 and colours from 16 up.
    for (const auto& [game, registers] : {std::pair{"naughtyb", 0x04}, {"popflame", 0x0c}}) {
        SCOPED_TRACE(game);
        BoardRig board(game, graphics_of(0));
        board.write(0x9000, u8(registers));
        board.write(0x9800, 100);
        board.write(0x8800 + 4 * 64 + 20, 0x62);
        board.write(0x8000 + 1792 + 4 * 5 + 1, 0x49);
        board.write(0x8000 + 1792 + 4 * 6 + 3, 0x4a);
        // Column 20 lands at 16 - 100 + 8 * 20 = 76, and 0x62 >> 5 gives colour 3.
        EXPECT_EQ(corner_of({0, 0x162, 16 + 3}), pixel(76, 32));
        EXPECT_EQ(corner_of({1, 0x149, 16 + 2}), pixel(280, 40));
        EXPECT_EQ(corner_of({1, 0x14a, 16 + 2}), pixel(8, 48));
    }
}

TEST(NaughtyBoy, ACoinIsOneNmi) {
    BoardRig board("naughtyb", [](const RomFile& file, std::span<u8> bytes) {
        // The Z80 enters an NMI at 0x66, inside the ROM at offset 0.
        if (file.region->region != REGION_TYPE_CPU1 || file.entry->offset != 0) return;
        constexpr u8 wait[] = {0x31, 0x00, 0x50, 0x18, 0xfe};         // LD SP,5000; JR $
        constexpr u8 count[] = {0x21, 0x00, 0x40, 0x34, 0xed, 0x45};  // LD HL,4000; INC (HL); RETN
        std::ranges::copy(wait, bytes.begin());
        std::ranges::copy(count, bytes.begin() + 0x66);
    });
    board.run_frames(3);
    EXPECT_EQ(board.read(0x4000), 0);
    // The key stays held, so a count of 1 rules out an NMI every frame.
    fake_host.hold(KEY_5);
    board.run_frames(6);
    EXPECT_EQ(board.read(0x4000), 1);
}

}  // namespace
}  // namespace vesk
