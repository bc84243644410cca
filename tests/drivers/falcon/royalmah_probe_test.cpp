// The Royal Mahjong board against the values its description gives: the four pixels of a byte
// position from both planes, whichever is written last, and after a state load; the 16 colours from
// the PROM; each player's keys through the AY-3-8910's ports by the rows the select byte names;
// the other ports.
#include <gtest/gtest.h>

#include <vector>

#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/port_reads.h"
#include "support/prom_colors.h"

namespace vesk {
namespace {

// Offset 0x1234 of each plane: row 0x48, pixels 4 x 0x34 + i. Pixel i's pen takes bits i and i + 4
// of plane A as its bits 0 and 1, those of plane B as bits 2 and 3: A 0x65 and B 0xca give 1, 6,
// 11 and 12.
std::vector<u32> four_pixels(BoardRig& board) {
    board.draw();
    std::vector<u32> pens;
    for (int i = 0; i < 4; ++i) pens.push_back(board.color_at(208 + i, 0x48));
    return pens;
}

TEST(RoyalmahProbe, EachPixelTakesTwoBitsOfEachPlane) {
    const std::vector<u32> expected = {1, 6, 11, 12};
    for (const bool b_first : {false, true}) {
        BoardRig board("royalmah");
        if (b_first) board.write(0xc000 + 0x1234, 0xca);
        board.write(0x8000 + 0x1234, 0x65);
        if (!b_first) board.write(0xc000 + 0x1234, 0xca);
        EXPECT_EQ(four_pixels(board), expected) << "plane B first " << b_first;
    }

    // The bitmap is drawn as the bytes are written; a loaded state shows what was saved.
    BoardRig board("royalmah");
    board.write(0x8000 + 0x1234, 0x65);
    board.write(0xc000 + 0x1234, 0xca);
    const std::vector<u8> image = state_image_save();
    board.write(0x8000 + 0x1234, 0x00);
    board.write(0xc000 + 0x1234, 0xff);
    ASSERT_EQ(four_pixels(board), (std::vector<u32>{12, 12, 12, 12}));
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(four_pixels(board), expected);
}

// Each plane's first and last byte: plane A's 0x8000 and 0xbfff, plane B's 0xc000 and 0xffff,
// at row 0, pixels 0-3 and row 255, pixels 252-255. Bits i and i + 4 of a byte make pixel i's two
// bits of that plane: A's the pen's bits 0-1, B's bits 2-3.
TEST(RoyalmahProbe, EachPlanesFirstAndLastByteDrawsItsCorner) {
    const struct {
        u32 address;
        u8 data;
        int x, y;
        u32 pen;
    } cases[] = {
        {0x8000, 0x11, 0, 0, 3},
        {0xbfff, 0x88, 255, 255, 3},
        {0xc000, 0x22, 1, 0, 12},
        {0xffff, 0x44, 254, 255, 12},
    };
    for (const auto& c : cases) {
        BoardRig board("royalmah");
        board.write(c.address, c.data);
        board.draw();
        const int left = c.x & ~3;
        for (int x = left; x < left + 4; ++x) {
            EXPECT_EQ(board.color_at(x, c.y), x == c.x ? c.pen : 0u)
                << std::hex << c.address << std::dec << " at " << x;
        }
    }
}

TEST(RoyalmahProbe, SixteenColoursComeFromThePromsFirstBytes) {
    BoardRig board("royalmah");
    expect_prom_colors(16);
}

// Rows 1-4 leave their unused top bits high, as the keys are active low.
constexpr u8 rows[10] = {0x5a, 0xe9, 0xf6, 0xfb, 0xdd, 0x96, 0xf3, 0xed, 0xf5, 0xee};

u8 expected_keys(int first, u8 select) {
    u8 value = rows[first] | 0x3f;
    for (int n = 0; n < 5; ++n) {
        if (!(select >> n & 1)) value &= rows[first + n];
    }
    return value;
}

// Player 1 on port A (register 14), player 2 on port B (15): row 0 with bits 0-5 set, ANDed with
// each row whose select bit is 0; bits 6 and 7 from row 0 whatever the select.
TEST(RoyalmahProbe, EachPlayersKeysComeByTheRowsSelected) {
    BoardRig board("royalmah");
    for (int port = 0; port < 10; ++port) set_port(port, rows[port]);
    for (const u8 select : {0xff, 0xfe, 0xfd, 0xfb, 0xf7, 0xef, 0xfa, 0xe0, 0x00}) {
        board.out(0x11, select);
        for (const int player : {0, 1}) {
            board.out(0x03, u8(14 + player));
            EXPECT_EQ(board.in(0x01), expected_keys(5 * player, select))
                << "player " << player + 1 << " select " << std::hex << int(select);
        }
    }
}

// The stick and service switch (port 10) at 0x11, the switches (port 11) at 0x10.
TEST(RoyalmahProbe, TheSwitchesAndTheStickAtTheirPorts) {
    expect_port_reads("royalmah", {{0x11, 10, false, true}});
    BoardRig board("royalmah");
    for (const u8 value : {0xa5, 0x3c}) {
        set_port(11, value);
        EXPECT_EQ(board.in(0x10), value);
    }
}

}  // namespace
}  // namespace vesk
