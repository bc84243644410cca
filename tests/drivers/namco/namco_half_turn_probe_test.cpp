// Namco boards' flipped screens against their upright ones: every layer and a sprite overlapping,
// each in pens of its own, with sprites part off the edges, and the whole picture turned half
// round. Where the board's sprite or layer offsets are the program's own, the flipped row writes
// the offsets that put them at their mirror.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "drivers/namco/layout_probe.h"
#include "support/board_rig.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

struct Turn {
    const char* game;
    std::function<void(BoardRig&)> scene;
    std::function<void(BoardRig&, bool flipped)> flip;
    // Pens, from and below, of which the upright picture must show one: a layer or a sprite each.
    std::vector<std::pair<u32, u32>> shown;
    RomFiller roms = scrambled_graphics();
};

void expect_turns(const Turn& turn) {
    SCOPED_TRACE(turn.game);
    BoardRig board(turn.game, turn.roms);
    turn.scene(board);
    turn.flip(board, false);
    const Picture upright = picture_of(board);
    for (const auto& [from, below] : turn.shown) {
        EXPECT_TRUE(
            std::ranges::any_of(upright.pens, [&](u32 pen) { return pen >= from && pen < below; }))
            << "pens " << from << "-" << below - 1 << " show upright";
    }
    turn.flip(board, true);
    expect_half_turn(upright, picture_of(board), turn.game);
}

// --- System 86 ---------------------------------------------------------------------------------

// Layer L's tiles in colour 20 + L, its tile at column 8, row 8 in colour 10 + L, the layers at
// priorities 0-3 so that each shows through the others' clear pen (the tile of the last on top); a
// 16 x 16 sprite between them at (40, 40) and a 32 x 32 one half off the screen's left edge.
// Upright the sprites scroll by (0, 10); flipped they land at 429 - x and 257 - y across, so the
// program scrolls them by (90, 8) there.
void system86_scene(BoardRig& b) {
    for (u32 layer = 0; layer < 4; ++layer) {
        const u32 base = (layer >= 2 ? 0x2000 : 0) + (layer & 1) * 0x1000;
        for (u32 i = 1; i < 0x1000; i += 2) b.write(base + i, u8(20 + layer));
        const u32 at = base + 2 * (64 * 8 + 8);
        b.write(at, u8(0x21 + layer));
        b.write(at + 1, u8(10 + layer));
        const u32 scroll = layer < 2 ? 0x9000 + 4 * layer : 0x9400 + 4 * (layer - 2);
        b.write(scroll, u8(2 * layer));  // priority L
        b.write(scroll + 1, u8(3 * layer));
        b.write(scroll + 2, u8(5 * layer));
    }
    // Entry: byte 4 size, flip x and bank; 5 code; 6 colour and x bit 8; 7 x; 8 priority, height
    // and flip y; 9 y.
    b.write_bytes(0x5804, {0x01, 0x12, 0x0a << 1, 67 + 40, 2 << 5, 225 - 10 - 40});
    b.write_bytes(0x5814, {0x82, 0x34, 0x0c << 1, 67 - 16, 2 << 5 | 4, 209 - 10 - 100});
}

void system86_flip(BoardRig& b, bool flipped) {
    b.write_bytes(0x5ff4, {0x00, u8(flipped ? 90 : 0), u8(flipped), u8(flipped ? 8 : 10)});
}

// The look-up PROMs give tile colour c's pen p colour 8c + p, sprite colour c's 16c + p.
std::vector<std::pair<u32, u8>> system86_lookups() {
    std::vector<std::pair<u32, u8>> proms;
    for (u32 i = 0; i < 0x800; ++i) {
        proms.emplace_back(0x400 + i, u8(i));
        proms.emplace_back(0xc00 + i, u8(i));
    }
    return proms;
}

const Turn turns[] = {
    {"rthunder",
     system86_scene,
     system86_flip,
     {{104, 112},
      {160, 168},
      {168, 176},
      {176, 184},
      {184, 192},
      {256 + 160, 256 + 176},
      {256 + 192, 256 + 208}},
     scrambled_graphics(~0u, system86_lookups())},
};

TEST(NamcoHalfTurnProbe, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    for (const Turn& turn : turns) expect_turns(turn);
}

}  // namespace
}  // namespace vesk
