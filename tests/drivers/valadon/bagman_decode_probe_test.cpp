// Bagman's and Pickin's windows from their first address to their last: the cells' codes and
// colours through each board's windows, and the sprite list in the colour RAM's first 32 bytes.
#include <gtest/gtest.h>

#include "support/element_probe.h"

namespace vesk {
namespace {

// Cell i at ((i % 32) x 8, (i / 32) x 8): cell 64 (0, 16) and cell 0x3bf (248, 232) are the first
// and last the screen (lines 16-239) shows of the windows' ends. Code 0x21, colour 5; the screen
// enabled at 0xa003.
TEST(BagmanDecodeProbe, EachCellWindowFromItsFirstShownCellToItsLast) {
    struct Case {
        const char* game;
        u32 code_at, color_at;
        Rectangle shown;
    };
    const Case cases[] = {
        {"bagman", 0x9040, 0x9840, pixel(0, 16)},
        {"bagman", 0x93bf, 0x9bbf, pixel(248, 232)},
        {"pickin", 0x8840, 0x9840, pixel(0, 16)},
        {"pickin", 0x8bbf, 0x9bbf, pixel(248, 232)},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game, graphics_of(0));
        board.write(0xa003, 1);
        board.write(c.code_at, 0x21);
        board.write(c.color_at, 0x05);
        EXPECT_EQ(corner_of({.set = 0, .code = 0x21, .color = 5}), c.shown)
            << c.game << " at " << std::hex << c.code_at;
    }
}

// The list's first entry (0x9800) and its last (0x981c): code 5, colour 2, y byte 100, x byte 100,
// at (x, 240 - y + 1). The same bytes at 0x9820, the colours of row 1, draw no sprite.
TEST(BagmanDecodeProbe, TheSpriteListsFirstAndLastEntries) {
    const std::pair<u32, Rectangle> cases[] = {
        {0x9800, pixel(100, 141)}, {0x981c, pixel(100, 141)}, {0x9820, nowhere}};
    for (const char* game : {"bagman", "pickin"}) {
        for (const auto& [at, shown] : cases) {
            BoardRig board(game, graphics_of(0));
            board.write(0xa003, 1);
            board.write_bytes(at, {0x05, 0x02, 100, 100});
            EXPECT_EQ(corner_of({.set = 1, .code = 5, .color = 2}), shown)
                << game << " at " << std::hex << at;
        }
    }
}

}  // namespace
}  // namespace vesk
