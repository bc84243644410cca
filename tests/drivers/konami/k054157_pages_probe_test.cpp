// The K054157's CPU pages: register 0x19's value v picks page ((v >> 3) AND 3) x 2 + (v AND 1) of
// the 8 KB window. GI Joe's chip has pages 0-3 (the first halves of layers 0-3) and no pages 4-7,
// which read 0 and store nothing; Xexex's has all eight, each 8 KB of its own. The window's first
// and last word under each page, each with a value of its own; the second write-only row of the
// window (0x2000 on) reaching the same page.
#include <gtest/gtest.h>

#include <string>

#include "support/board_rig.h"

namespace vesk {
namespace {

struct Board {
    const char* game;
    u32 window, registers;
    int pages;  // that the chip has
};

u16 select_of(int page) { return u16((page >> 1) << 3 | (page & 1)); }
u16 value_of(int page, bool last) { return u16(0x1111 * (page + 1) + (last ? 0x0808 : 0)); }

TEST(K054157Pages, EachSelectPicksAPageOfItsOwn) {
    const Board boards[] = {{"gijoe", 0x120000, 0x1b0000, 4}, {"xexex", 0x180000, 0x0c0000, 8}};
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        const auto select = [&](int page) {
            board.write<u16>(b.registers + 2 * 0x19, select_of(page));
        };
        for (int page = 0; page < 8; ++page) {
            select(page);
            board.write<u16>(b.window, value_of(page, false));
            board.write<u16>(b.window + 0x1ffe, value_of(page, true));
        }
        for (int page = 0; page < 8; ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            select(page);
            const bool there = page < b.pages;
            EXPECT_EQ(board.read<u16>(b.window), there ? value_of(page, false) : 0);
            EXPECT_EQ(board.read<u16>(b.window + 0x1ffe), there ? value_of(page, true) : 0);
        }
        select(1);
        board.write<u16>(b.window + 0x2000 + 2 * 5, 0x5a5a);
        EXPECT_EQ(board.read<u16>(b.window + 2 * 5), 0x5a5a) << "the write-only row";
    }
}

}  // namespace
}  // namespace vesk
