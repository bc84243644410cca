// Seta's mahjong boards: the scanned key panel with its special-key mode, and Super Real Mahjong
// Part 3's program bank.
#include <gtest/gtest.h>

#include "core/input_port_list.h"
#include "core/regions.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

void press(const char* name) {
    for (InputPort& entry : input_port_entries()) {
        if (entry.name && std::string_view(entry.name) == name) entry.default_value = 0;
    }
}

constexpr u32 keys = 0xa00000;
constexpr u32 mode_a = 0xa00000;
constexpr u32 mode_b = 0xa00002;

// The first pressed key of rows 3 to 6 reads as row x 8 + bit; in mode 2 the port reads the
// special keys whatever else is held; a read of the high byte alone reads all ones.
TEST(Srmp2, TheKeyPortReadsTheFirstPressedKeyOrTheSpecialKeys) {
    BoardRig board("srmp2");
    EXPECT_EQ(board.read<u16>(keys), 0xffff) << "nothing pressed";
    press("P1 N");      // row 1, bit 2
    press("P1 D");      // row 3, bit 5
    press("P1 Small");  // the special keys' bit 0
    board.run_frames(1);
    board.write<u16>(mode_a, 0);
    EXPECT_EQ(board.read<u16>(keys), 10);
    EXPECT_EQ(board.read<u8>(keys), 0xff);

    board.write<u16>(mode_b, 0);  // a zero word selects the special keys
    EXPECT_EQ(board.read<u16>(keys) & 0xff, 0xfe);
    board.write<u16>(mode_a, 1);
    EXPECT_EQ(board.read<u16>(keys), 10);
}

// Bank values with low bits 0 show the region from 0x10000; others count 8 KB pages from 0x8000.
TEST(Srmp2, Srmp3BanksItsProgramIntoTheWindowAt8000) {
    BoardRig board("srmp3");
    const std::span<u8> program = region_bytes(REGION_TYPE_CPU1);
    const std::pair<u8, u32> cases[] = {
        {0x00, 0x10000}, {0x10, 0x8000}, {0x03, 0xe000}, {0xe0, 0x10000}};
    for (const auto& [value, start] : cases) {
        board.out(0x60, value);
        for (const u32 at : {0u, 0x1234u, 0x1fffu})
            EXPECT_EQ(board.read<u8>(0x8000 + at), program[start + at]) << int(value);
    }
}

}  // namespace
}  // namespace vesk
