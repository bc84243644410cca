// ThunderJaws: objects of the special form that mark the ends of a span on their line, which the
// board fills with one tile.
#include <gtest/gtest.h>

#include "drivers/atari/atari_mo.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 spriteram = 0x3f6000;

// The objects' element set: every pixel pen 0 but those of element 2, pen 1. The region is
// inverted, and its first quarter is the plane of bit 0.
BoardRig thunderj_board() {
    const char* const files[] = {"1037.2s",  "1041.2r",  "1045.34s", "1049.34r",
                                 "1038.6s",  "1042.6r",  "1046.7s",  "1050.7r",
                                 "1039.11s", "1043.11r", "1047.12s", "1051.12r",
                                 "1040.15s", "1044.15r", "1048.16s", "1052.16r"};
    std::map<std::string, std::vector<u8>> roms;
    for (const char* name : files) roms[name] = std::vector<u8>(0x10000, 0xff);
    std::fill_n(roms["1037.2s"].begin() + 16, 8, u8(0));
    return BoardRig("thunderj", patterned_rom_with(std::move(roms)));
}

// A special object on line 0: code 2 marks the left end, code 4 the right.
void place_marker(BoardRig& board, int entry, int link, int code, int x, int color) {
    const u32 address = spriteram + u32(entry) * 8;
    board.write<u16>(address, u16(link));
    board.write<u16>(address + 2, u16(code));
    board.write<u16>(address + 4, u16(x << 7 | 0x40 | color));
    board.write<u16>(address + 6, 0);
}

TEST(ThunderJawsBoard, ASpanIsFilledOnceBothEndsAreMarkedAndThenForgotten) {
    BoardRig board = thunderj_board();
    constexpr u32 span_color = 0x100 + 3 * 16 + 1;

    // A right end alone draws nothing: no line starts with an end already set.
    place_marker(board, 0, 0, 4, 40, 3);
    atarimo_force_update(0, 0);
    board.draw();
    EXPECT_TRUE(board.extent_of(span_color).empty());

    // Both ends on the line: tile 2 fills from the left end up to the right.
    place_marker(board, 0, 1, 4, 40, 3);
    place_marker(board, 1, 0, 2, 16, 3);
    atarimo_force_update(0, 0);
    board.draw();
    const Rectangle drawn = board.extent_of(span_color);
    EXPECT_EQ(drawn.min_x, 16);
    EXPECT_EQ(drawn.max_x, 39);
    EXPECT_EQ(drawn.min_y, 0);
    EXPECT_EQ(drawn.max_y, 7);

    // The line's ends were cleared after the fill: a right end alone again draws nothing.
    place_marker(board, 0, 0, 4, 40, 3);
    atarimo_force_update(0, 0);
    board.draw();
    EXPECT_TRUE(board.extent_of(span_color).empty());
}

TEST(ThunderJawsBoard, TheWordAt0x800000IsAReturnFromSubroutine) {
    BoardRig board("thunderj");
    EXPECT_EQ(board.read<u16>(0x800000), 0x4e75);
}

}  // namespace
}  // namespace vesk
