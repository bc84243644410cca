// The Pit's and Intrepid's windows from their first address to their last, and their mirrors: the
// cells' codes and colours through each window a game's map gives them, the column scrolls at the
// ends of the attribute window (the odd bytes moving nothing), and the sprite list's first and
// last entries.
#include <gtest/gtest.h>

#include <vector>

#include "support/element_probe.h"

namespace vesk {
namespace {

// Cell i at ((i % 32) x 8, (i / 32) x 8): cell 64 (0, 16) and cell 0x3bf (248, 232) are the first
// and last the screen (lines 16-239) shows of the windows' ends. Code 0x21, colour 5.
TEST(ThepitDecodeProbe, EachCellWindowAndItsMirror) {
    struct Case {
        const char* game;
        const char* what;
        u32 code_at, color_at;
        Rectangle shown;
    };
    const Case cases[] = {
        {"thepit", "codes and colours", 0x9040, 0x8840, pixel(0, 16)},
        {"thepit", "the last cell shown", 0x93bf, 0x8bbf, pixel(248, 232)},
        {"thepit", "the codes' mirror", 0x9440, 0x8840, pixel(0, 16)},
        {"thepit", "the colours' mirror", 0x9040, 0x8c40, pixel(0, 16)},
        {"thepit", "both mirrors' last cell", 0x97bf, 0x8fbf, pixel(248, 232)},
        {"intrepid", "codes and colours", 0x9040, 0x9440, pixel(0, 16)},
        {"intrepid", "the last cell shown", 0x93bf, 0x97bf, pixel(248, 232)},
        {"intrepid", "no colours at 0x8800", 0x9040, 0x8840, nowhere},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game, graphics_of(0));
        board.write(c.code_at, 0x21);
        board.write(c.color_at, 0x05);
        EXPECT_EQ(corner_of({.set = 0, .code = 0x21, .color = 5}), c.shown)
            << c.game << ": " << c.what;
    }

    // Reads: the code window's mirror at 0x9400-0x97ff, the colour RAM's at 0x8c00-0x8fff.
    BoardRig board("thepit");
    board.write_bytes(0x9000, {0x11});
    board.write(0x93ff, 0x22);
    board.write(0x8800, 0x33);
    board.write(0x8bff, 0x44);
    const std::pair<u32, u8> reads[] = {
        {0x9400, 0x11}, {0x97ff, 0x22}, {0x8c00, 0x33}, {0x8fff, 0x44}};
    for (const auto& [address, value] : reads) {
        EXPECT_EQ(board.read(address), value) << std::hex << address;
    }
}

// Column c scrolls up by the even byte 2c of 0x9800-0x983f: column 0's cell at row 5 (0, 40) by
// 0x9800, column 31's (248, 40) by 0x983e; the odd bytes beside them move nothing.
TEST(ThepitDecodeProbe, TheAttributeWindowsEndsScrollTheirColumns) {
    struct Case {
        u32 cell, scroll_at;
        Rectangle shown;
    };
    const Case cases[] = {
        {5 * 32, 0x9800, pixel(0, 32)},
        {5 * 32, 0x9801, pixel(0, 40)},
        {5 * 32 + 31, 0x983e, pixel(248, 32)},
        {5 * 32 + 31, 0x983f, pixel(248, 40)},
    };
    for (const Case& c : cases) {
        BoardRig board("thepit", graphics_of(0));
        board.write(0x9000 + c.cell, 0x21);
        board.write(0x8800 + c.cell, 0x05);
        board.write(c.scroll_at, 8);
        EXPECT_EQ(corner_of({.set = 0, .code = 0x21, .color = 5}), c.shown)
            << std::hex << c.scroll_at;
    }
}

// The list's first entry (0x9840, one of the four a line lower) and its last (0x985c): y byte 100,
// code 5, colour 2, x byte 100, at (x + 1, 240 - y, plus 1 for the first four). The same bytes
// past the list (0x9860) draw nothing.
TEST(ThepitDecodeProbe, TheSpriteListsFirstAndLastEntries) {
    const std::pair<u32, Rectangle> cases[] = {
        {0x9840, pixel(101, 141)}, {0x985c, pixel(101, 140)}, {0x9860, nowhere}};
    for (const char* game : {"thepit", "intrepid"}) {
        for (const auto& [at, shown] : cases) {
            BoardRig board(game, graphics_of(0));
            board.write_bytes(at, {100, 0x05, 0x02, 100});
            EXPECT_EQ(corner_of({.set = 1, .code = 5, .color = 2}), shown)
                << game << " at " << std::hex << at;
        }
    }
}

}  // namespace
}  // namespace vesk
