#include <gtest/gtest.h>

#include "core/rom_loader.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 blitter = 0x350000;
constexpr u32 sysctl = 0x360000;
constexpr u32 intpend = 0x18000000 + 2 * 18;
constexpr u32 quarter = 0x300000;

enum : u32 { SKIPS, COMMAND, SOURCE_LO, SOURCE_HI, X, Y, WIDTH, HEIGHT, BANK, COLOR };

void set_reg(BoardRig& board, u32 reg, u16 value) { board.write<u16>(blitter + 2 * reg, value); }

// Graphics whose first bytes, once the four quarters are interleaved, are `image`.
RomFiller graphics_of(std::vector<u8> image) {
    return [image](const RomFile& file, std::span<u8> bytes) {
        if (file.region->region != REGION_TYPE_GFX1) return patterned_rom(file, bytes);
        std::fill(bytes.begin(), bytes.end(), 0);
        const u32 q = file.entry->offset / quarter;
        for (u32 i = q; i < image.size(); i += 4) bytes[i / 4] = image[i];
    };
}

u16 pixel(BoardRig& board, int x, int y) {
    const u32 address = u32(y * 512 + x) & ~1u;
    const int lane = (x & 1) * 8;
    board.write<u16>(sysctl, 0x20);
    const u32 value = (board.read<u16>(address) >> lane) & 0xff;
    board.write<u16>(sysctl, 0x00);
    const u32 bank = (board.read<u16>(address) >> lane) & 0xff;
    return u16(bank << 8 | value);
}

// A header of 0x21 leaves out one pixel before the row's stored ones and two after: of a row
// of 6, three 4-bit pixels land from one column right of X.
TEST(TunitBlitter, DrawsAHeaderRowOfPackedPixels) {
    BoardRig board("mk", graphics_of({0x21, 0x32, 0x04}));
    set_reg(board, X, 10);
    set_reg(board, Y, 20);
    set_reg(board, WIDTH, 6);
    set_reg(board, HEIGHT, 1);
    set_reg(board, BANK, 0x8500);  // bit 15 is dropped
    set_reg(board, COMMAND, 0x8000 | 0x4000 | 0x0080 | 3);
    EXPECT_EQ(pixel(board, 10, 20), 0);
    EXPECT_EQ(pixel(board, 11, 20), 0x0502);
    EXPECT_EQ(pixel(board, 12, 20), 0x0503);
    EXPECT_EQ(pixel(board, 13, 20), 0x0504);
    EXPECT_EQ(pixel(board, 14, 20), 0);
    EXPECT_NE(board.read<u16>(intpend) & 0x0002, 0);
}

// With bit 5 of the configuration clear, offset 12 reaches the left clip and leaves the top
// clip readable as it was.
TEST(TunitBlitter, ClipOffsetsReachTheHorizontalClipsUnlessConfigured) {
    BoardRig board("mk");
    set_reg(board, 12, 0x1234);
    EXPECT_EQ(board.read<u16>(blitter + 2 * 12), 0);
    set_reg(board, 15, 0x20);
    set_reg(board, 12, 0x1234);
    EXPECT_EQ(board.read<u16>(blitter + 2 * 12), 0x1234);
}

// A start with nothing else asked draws nothing, and interrupts only once its time is up.
TEST(TunitBlitter, DelayOnlyCommandInterruptsLater) {
    BoardRig board("mk");
    set_reg(board, WIDTH, 100);
    set_reg(board, HEIGHT, 10);
    set_reg(board, COMMAND, 0x8000);
    EXPECT_EQ(board.read<u16>(intpend) & 0x0002, 0);
    EXPECT_NE(board.read<u16>(blitter + 2 * COMMAND) & 0x8000, 0);
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(blitter + 2 * COMMAND) & 0x8000, 0);
}

}  // namespace
}  // namespace vesk
