// System 18: the sound CPU's sample bank is chosen by the top bits of its latch and read from the
// window's first byte to its last, and a line that the row-scroll words give to neither background
// shows the first pen.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

TEST(System18, TheBankLatchPicksARunOfBanksByItsTopBits) {
    BoardRig board("shdancer");
    const std::span<u8> sound = region_bytes(REGION_TYPE_CPU2);
    constexpr int sound_cpu = 1;
    struct Case {
        u8 latch;
        u32 bank;
    };
    for (const Case c : {Case{0x03, 0x03}, Case{0x45, 0x15}, Case{0x81, 0x31}, Case{0xdf, 0x6f}}) {
        board.out(0xa0, c.latch, sound_cpu);
        const u32 offset = 0x10000 + c.bank * 0x2000 + 0x123;
        sound[offset % sound.size()] = u8(c.bank ^ 0x5a);
        EXPECT_EQ(board.read(0xa123, sound_cpu), u8(c.bank ^ 0x5a)) << int(c.latch);
    }
}

// The bank window from its first byte (0xa000) to its last (0xbfff), at the first bank, at the
// last that Shadow Dancer's 0x90000-byte sound region holds (0x3f: 0x8e000-0x8ffff), with latch
// bit 5 dropped under the 0x40 run (0x60: bank 0x10) and in the 0x80 run (0x85: bank 0x35). Each
// byte of the region is numbered by its place; 0xc000 past the window does not read the bank.
TEST(System18, TheBankWindowFromItsFirstByteToItsLast) {
    const auto numbered = [](u32 offset) { return u8(offset >> 13 ^ offset * 3); };
    BoardRig board("shdancer", numbered_regions({REGION_TYPE_CPU2}, numbered));
    constexpr int sound_cpu = 1;
    struct Case {
        u8 latch;
        u32 base;  // of the bank in the region
    };
    for (const Case c :
         {Case{0x00, 0x10000}, Case{0x3f, 0x8e000}, Case{0x60, 0x30000}, Case{0x85, 0x7a000}}) {
        SCOPED_TRACE(int(c.latch));
        board.out(0xa0, c.latch, sound_cpu);
        EXPECT_EQ(board.read(0xa000, sound_cpu), numbered(c.base));
        EXPECT_EQ(board.read(0xa001, sound_cpu), numbered(c.base + 1));
        EXPECT_EQ(board.read(0xbfff, sound_cpu), numbered(c.base + 0x1fff));
    }
    board.out(0xa0, 0x00, sound_cpu);
    EXPECT_NE(board.read(0xc000, sound_cpu), numbered(0x12000));
}

constexpr u32 tileram = 0x400000;
constexpr u32 textram = 0x410000;

void fill_page(BoardRig& board, u32 page, u16 word) {
    for (u32 i = 0; i < 0x800; ++i) board.write<u16>(tileram + page * 0x1000 + 2 * i, word);
}

// Each background counts its rows from its own y scroll, so with the two four lines apart and
// the rows handed alternately to one and the other, four lines in sixteen fall to neither.
TEST(System18, ALineThatNeitherBackgroundShowsHasTheFirstPen) {
    BoardRig board("shdancer", graphics_of(0x00));
    fill_page(board, 1, 1 << 6);  // the second background's tiles, colour code 1
    fill_page(board, 2, 3 << 6);  // the first background's, colour code 3
    fill_page(board, 3, 2 << 6);
    board.write<u16>(textram + 0xe82, 0x2222);
    board.write<u16>(textram + 0xe86, 0x1111);
    board.write<u16>(textram + 0xe92, 0x100);
    board.write<u16>(textram + 0xe96, 0x100);
    constexpr u32 background_rows = textram + 2 * 0x7e0;
    for (u32 row = 0; row <= 28; ++row) board.write<u16>(background_rows + 2 * row, 0x8000);
    board.draw();
    EXPECT_EQ(board.extent_of(8), (Rectangle{0, 319, 0, 223}));

    board.write<u16>(textram + 0xe86, 0x3333);
    board.write<u16>(textram + 0xe92, 0x104);
    for (u32 row = 0; row <= 28; row += 2) board.write<u16>(background_rows + 2 * row, 0);
    board.draw();
    EXPECT_TRUE(board.extent_of(8).empty()) << "what the frame before left shows through";
    EXPECT_FALSE(board.extent_of(0).empty());
    EXPECT_FALSE(board.extent_of(16).empty());
    EXPECT_FALSE(board.extent_of(24).empty());
}

}  // namespace
}  // namespace vesk
