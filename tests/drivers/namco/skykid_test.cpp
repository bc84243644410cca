// The Sky Kid and Baraduke boards: the MCU's input multiplexer, and the Sky Kid scroll that is
// the address written.
#include <gtest/gtest.h>

#include "cpu/m6800/m6800.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr int mcu = 1;

TEST(BaradukeInputs, TheMultiplexerGathersFiveBitsOfTheSwitchesAtATime) {
    BoardRig board("baraduke");
    set_switches(0, 0xa0);
    set_switches(1, 0x02);
    struct Case {
        u8 select;
        u8 expected;
    };
    // Selection 0: switches A 0-4; 1: A 5-7 and B 0-1; 2: B 2-6; 3: B 7 and the third port.
    for (const Case c : {Case{0, 0xff}, Case{1, 0xea}, Case{2, 0xff}, Case{3, 0xff}}) {
        board.out(M6801_PORT1, u8(0x60 | c.select), mcu);
        EXPECT_EQ(board.in(M6801_PORT1, mcu), c.expected) << int(c.select);
    }
    set_switches(1, 0x84);
    board.out(M6801_PORT1, 0x62, mcu);
    EXPECT_EQ(board.in(M6801_PORT1, mcu), 0xef);  // B's bit 2 comes first, in bit 4
    board.out(M6801_PORT1, 0x63, mcu);
    EXPECT_EQ(board.in(M6801_PORT1, mcu), 0xef);  // and B's bit 7 likewise
    board.out(M6801_PORT1, 0x67, mcu);
    EXPECT_EQ(board.in(M6801_PORT1, mcu), 0xff);
}

// Clear text, and tiles of pen 0 but for tile 1, of pen 3; the look-up PROMs count up.
void tile_rom(const RomFile& file, std::span<u8> bytes) {
    const int region = file.region->region;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (region == REGION_TYPE_GFX2) {
            bytes[i] = i / 16 == 1 ? 0xff : 0x00;
        } else if (region == REGION_TYPE_GFX1) {
            bytes[i] = 0;
        }
    }
    if (region != REGION_TYPE_GFX1 && region != REGION_TYPE_GFX2) patterned_rom(file, bytes);
}

TEST(SkyKidVideo, TheScrollIsTheAddressWritten) {
    BoardRig board("skykid", tile_rom);
    board.write(0x2000 + 64 * 10 + 20, 0x01);  // tile 1 at column 20, row 10
    board.write(0x6205, 0x99);                 // x scroll 5 + 35
    board.write(0x6003, 0x99);                 // y scroll 3 + 27
    board.draw();
    // Tile 1's pixels are all pen 3: colour 0's entry 3 of the look-up PROM.
    const Rectangle tile = board.extent_of(3);
    EXPECT_EQ(tile, (Rectangle{160 - 40, 167 - 40, 80 - 30, 87 - 30}));
}

}  // namespace
}  // namespace vesk
