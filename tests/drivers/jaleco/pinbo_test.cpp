#include <gtest/gtest.h>

#include <algorithm>

#include "support/element_probe.h"
#include "support/fake_host.h"

namespace vesk {
namespace {

// Colour RAM bits 4-6 reach the character's code bits 9-11, past the 2048 characters there are.
TEST(Pinbo, TheColourByteGivesTheCodesHighBits) {
    BoardRig board("pinbo", graphics_of(0x00));
    const u32 cell = 6 * 32 + 5;
    board.write(0x0400 + cell, 0x23);
    board.write(0x0800 + cell, 0x22);
    EXPECT_EQ(corner_of({0, 0x423, 2}), pixel(40, 48));
    board.write(0x0800 + cell, 0x42);
    EXPECT_EQ(corner_of({0, 0x023, 2}), pixel(40, 48));
}

// The program counts its NMIs at 0x0010.
void counting_nmis(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU1 || file.entry->offset != 0xa000) return;
    constexpr u8 wait[] = {0x78, 0x4c, 0x01, 0xe0};     // SEI; JMP $E001
    constexpr u8 count[] = {0xee, 0x10, 0x00, 0x40};    // INC $0010; RTI
    constexpr u8 vectors[] = {0x10, 0xe0, 0x00, 0xe0};  // NMI, reset
    std::ranges::copy(wait, bytes.begin());
    std::ranges::copy(count, bytes.begin() + 0x10);
    std::ranges::copy(vectors, bytes.begin() + 0x1ffa);
}

TEST(Pinbo, TwoCoinsInOneFrameAreOneNmi) {
    BoardRig board("pinbo", counting_nmis);
    board.run_frames(3);
    EXPECT_EQ(board.read(0x0010), 0);
    fake_host.hold(KEY_5);
    fake_host.hold(KEY_6);
    board.run_frames(6);
    EXPECT_EQ(board.read(0x0010), 1);
}

}  // namespace
}  // namespace vesk
