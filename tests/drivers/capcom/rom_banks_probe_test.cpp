// The Capcom 8-bit boards' program banks: each register's first and last bank, seen at the first
// and last byte of the window it fills, from the region offset its map line gives.
#include <gtest/gtest.h>

#include <functional>

#include "core/regions.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// Every byte of the program region from its offset, so that a bank shows where it starts.
u8 numbered(u32 offset) { return u8((offset >> 13) * 17 + (offset & 0xff) * 3); }

struct Case {
    const char* game;
    std::function<void(BoardRig&)> select;
    u32 window, size;  // the window's first byte and its length
    u32 offset;        // in the region, of the window's first byte
};

std::function<void(BoardRig&)> at(u32 address, u8 data) {
    return [=](BoardRig& b) { b.write(address, data); };
}
std::function<void(BoardRig&)> port(u32 number, u8 data) {
    return [=](BoardRig& b) { b.out(number, data); };
}

const Case cases[] = {
    // 1942: 0x10000 + (data & 3) x 0x4000 at 0x8000.
    {"1942", at(0xc806, 0), 0x8000, 0x4000, 0x10000},
    {"1942", at(0xc806, 3), 0x8000, 0x4000, 0x1c000},
    // Gun.Smoke: 0x10000 + (data & 0x0c) x 0x1000.
    {"gunsmoke", at(0xc804, 0x80), 0x8000, 0x4000, 0x10000},
    {"gunsmoke", at(0xc804, 0x8c), 0x8000, 0x4000, 0x1c000},
    // 1943: 0x10000 + (data & 0x1c) x 0x1000.
    {"1943", at(0xc804, 0x00), 0x8000, 0x4000, 0x10000},
    {"1943", at(0xc804, 0x1c), 0x8000, 0x4000, 0x2c000},
    // Ghosts'n Goblins: 4 maps 0x4000, other values 0x10000 + (data & 3) x 0x2000, at 0x4000.
    {"gng", at(0x3e00, 4), 0x4000, 0x2000, 0x4000},
    {"gng", at(0x3e00, 0), 0x4000, 0x2000, 0x10000},
    {"gng", at(0x3e00, 3), 0x4000, 0x2000, 0x16000},
    // Legendary Wings: 0x10000 + (data & 6) x 0x2000.
    {"lwings", at(0xf80e, 0x01), 0x8000, 0x4000, 0x10000},
    {"lwings", at(0xf80e, 0x07), 0x8000, 0x4000, 0x1c000},
    // Side Arms: 0x10000 + (data & 0x0f) x 0x4000.
    {"sidearms", at(0xc801, 0x00), 0x8000, 0x4000, 0x10000},
    {"sidearms", at(0xc801, 0x07), 0x8000, 0x4000, 0x2c000},
    // Black Tiger: port 1, 0x10000 + (data & 0x0f) x 0x4000.
    {"blktiger", port(0x01, 0x00), 0x8000, 0x4000, 0x10000},
    {"blktiger", port(0x01, 0x0f), 0x8000, 0x4000, 0x4c000},
    // The Mitchell boards: port 2, 0x10000 + (data & 0x0f) x 0x4000; the top nibble is no bank bit.
    {"pang", port(0x02, 0x00), 0x8000, 0x4000, 0x10000},
    {"pang", port(0x02, 0x0f), 0x8000, 0x4000, 0x4c000},
    {"pang", port(0x02, 0xf5), 0x8000, 0x4000, 0x24000},
    {"mgakuen", port(0x02, 0x0f), 0x8000, 0x4000, 0x4c000},
    {"mgakuen2", port(0x02, 0x0e), 0x8000, 0x4000, 0x48000},
    // The bootleg's data reads keep to the lower half of its region, which holds the same banks.
    {"pangb", port(0x02, 0x0f), 0x8000, 0x4000, 0x4c000},
    // Capcom Baseball: port 0, 0x10000 + (data & 0x1f) x 0x4000; bit 5 is no bank bit, and bits 6-7
    // pick the RAM window at 0xc000, not the bank.
    {"cbasebal", port(0x00, 0x00), 0x8000, 0x4000, 0x10000},
    {"cbasebal", port(0x00, 0x1f), 0x8000, 0x4000, 0x8c000},
    {"cbasebal", port(0x00, 0x21), 0x8000, 0x4000, 0x14000},
    {"cbasebal", port(0x00, 0xd0), 0x8000, 0x4000, 0x50000},
};

TEST(CapcomRomBanksProbe, EachBankFillsItsWindowFromTheOffsetItsLineGives) {
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " from " << std::hex << c.offset);
        BoardRig board(c.game);
        const std::span<u8> region = region_bytes(REGION_TYPE_CPU1);
        ASSERT_LE(c.offset + c.size, region.size());
        for (u32 i = 0; i < region.size(); ++i) region[i] = numbered(i);
        c.select(board);
        EXPECT_EQ(board.read(c.window), numbered(c.offset));
        EXPECT_EQ(board.read(c.window + c.size - 1), numbered(c.offset + c.size - 1));
        EXPECT_EQ(board.read(c.window + 1), numbered(c.offset + 1));
    }
}

}  // namespace
}  // namespace vesk
