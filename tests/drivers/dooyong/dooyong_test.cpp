#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/board_rig.h"
#include "support/interrupt_log.h"

namespace vesk {
namespace {

// Byte 0 of each 16 KB page of the banked program holds the page's number. The sprites are solid
// pen 0; the text and the third layer clear.
void test_roms(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region == REGION_TYPE_GFX2) std::ranges::fill(bytes, 0x00);
    if (region == REGION_TYPE_GFX1 || region == REGION_TYPE_GFX5) std::ranges::fill(bytes, 0xff);
    if (region != REGION_TYPE_CPU1 || file.entry->offset != 0x10000) return;
    for (u32 page = 0; page * 0x4000 < bytes.size(); ++page) bytes[page * 0x4000] = u8(page);
}

// Bits 3-7 only bring up a message: the page is the low three.
TEST(Dooyong, TheBankIsTheLowThreeBits) {
    BoardRig board("lastday", test_roms);
    for (const u8 data : {0x00, 0x05, 0x07, 0x0b, 0xff}) {
        board.write(0xc011, data);
        EXPECT_EQ(board.read(0x8000), data & 7) << int(data);
    }
}

// Blue Hawk's byte 28: a column of height + 1 tiles, 6 lines lower, or 256 higher with bit 1
// clear.
TEST(Dooyong, BlueHawksSpritesAreColumnsOfTiles) {
    BoardRig board("bluehawk", test_roms);
    board.write_bytes(0xe000, {0x07, 0x22, 50, 100});
    board.write(0xe000 + 28, 0x32);
    Machine->mdesc->video_eof_fn();
    board.draw();
    EXPECT_EQ(board.extent_of(256 + 2 * 16), (Rectangle{100, 115, 56, 119}));

    board.write(0xe000 + 2, 250);
    board.write(0xe000 + 28, 0x10);
    Machine->mdesc->video_eof_fn();
    board.draw();
    EXPECT_EQ(board.extent_of(256 + 2 * 16), (Rectangle{100, 115, 8, 31}));
}

// Blue Hawk's background map is the last 32 KB of its ROM, and a scroll far to the right reads past
// the end: the map's address comes round to the start of the ROM, here tiles of code 0x100 in
// colour 15 (all pen 0), where the rest of the ROM is code 0.
void background_at_rom_start(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    switch (file.region->region) {
    case REGION_TYPE_GFX3:
        std::ranges::fill(bytes, 0x00);
        for (u32 i = 0; i < 0x100; i += 2) bytes[i] = 0x3d;
        break;
    case REGION_TYPE_GFX1:
    case REGION_TYPE_GFX2:
    case REGION_TYPE_GFX4:
    case REGION_TYPE_GFX5: std::ranges::fill(bytes, 0xff); break;
    default: break;
    }
}

TEST(Dooyong, AMapReadPastItsRomComesRoundToTheStart) {
    BoardRig board("bluehawk", background_at_rom_start);
    board.write_bytes(0xc040, {0xe0, 0xff, 0, 0, 0});
    board.draw();
    EXPECT_EQ(board.extent_of(768 + 15 * 16), (Rectangle{64, 447, 8, 247}));
}

// R-Shark's two interrupts a frame: IRQ 5 first, then IRQ 6 on the vertical blank.
TEST(Dooyong, RSharkTakesLevel5BeforeTheFramesLevel6) {
    constexpr InterruptLog log{.stack = 0x34c000, .log = 0x340100};
    BoardRig board("rshark", log.program());
    board.run_frames(3);
    for (u32 n = 0; n < 4; ++n) EXPECT_EQ(log.entry(board, n), n % 2 ? 6 : 5) << n;
}

}  // namespace
}  // namespace vesk
