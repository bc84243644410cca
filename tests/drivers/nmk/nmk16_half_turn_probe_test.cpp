// The NMK boards' flipped screens against their upright ones: with every layer's RAM, the sprite
// list and the palette full of noise and the layers scrolled, bit 0 of the flip register shows
// the upright picture turned half round across the visible area (256 or 384 pixels wide), on
// each path through the video: the plain background and text, Strahl's second layer, GunNail's
// scrolled rows, the Macross II board's taller map and the Bombjack Twin board's single layer.
#include <gtest/gtest.h>

#include <vector>

#include "core/machine.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

struct Words {
    u32 address, count;
};

struct Case {
    const char* what;
    const char* game;
    std::vector<Words> fills;  // every layer, the sprite RAM and the palette
    u32 flip;
    std::vector<std::pair<u32, u16>> writes;  // scrolls and banks
};

const Case cases[] = {
    {"256 pixels, background and text unscrolled",
     "mustang",
     {{0x090000, 0x2000}, {0x09c000, 0x400}, {0x0f8000, 0x800}, {0x088000, 0x400}},
     0x080014,
     {}},
    {"256 pixels, the background scrolled",
     "tdragon",
     {{0x0cc000, 0x2000}, {0x0d0000, 0x400}, {0x0b8000, 0x800}, {0x0c8000, 0x400}},
     0x0c0014,
     {{0x0c4000, 0x01}, {0x0c4002, 0x37}, {0x0c4004, 0x00}, {0x0c4006, 0x5b}}},
    {"256 pixels, Strahl's two layers scrolled apart",
     "strahl",
     {{0x090000, 0x2000},
      {0x094000, 0x2000},
      {0x09c000, 0x400},
      {0x0ff000, 0x800},
      {0x08c000, 0x400}},
     0x080014,
     {{0x084000, 0x00},
      {0x084002, 0x91},
      {0x084006, 0x23},
      {0x088000, 0x01},
      {0x088002, 0x0c},
      {0x088006, 0x71}}},
    {"256 pixels, Macross: background and text scrolled",
     "macross",
     {{0x090000, 0x2000}, {0x09c000, 0x400}, {0x0f8000, 0x800}, {0x088000, 0x400}},
     0x080014,
     {{0x08c000, 0x00}, {0x08c002, 0x45}, {0x08c006, 0x19}}},
    {"384 pixels, GunNail's rows each scrolled",
     "gunnail",
     {{0x090000, 0x2000},
      {0x09c000, 0x800},
      {0x0f8000, 0x800},
      {0x088000, 0x400},
      {0x08c000, 0x100}},
     0x080014,
     {{0x08c200, 0x0023}}},
    {"384 pixels, the Macross II board's taller map",
     "macross2",
     {{0x140000, 0x8000}, {0x170000, 0x800}, {0x1f8000, 0x800}, {0x120000, 0x400}},
     0x100014,
     {{0x130000, 0x00}, {0x130002, 0x62}, {0x130004, 0x01}, {0x130006, 0x0d}}},
    {"384 pixels, the Bombjack Twin board's one layer",
     "bjtwin",
     {{0x09c000, 0x800}, {0x0f8000, 0x800}, {0x088000, 0x400}},
     0x080014,
     {{0x094000, 0x01}}},
};

TEST(Nmk16HalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        BoardRig board(test.game);
        u64 seed = 1;
        for (const Words& w : test.fills) write_noise<u16>(board, w.address, w.count, seed++);
        for (const auto& [address, value] : test.writes) board.write<u16>(address, value);
        // The sprites drawn are those of two frames before.
        Machine->mdesc->video_eof_fn();
        Machine->mdesc->video_eof_fn();
        board.write<u16>(test.flip, 0);
        const Picture upright = picture_of(board);
        board.write<u16>(test.flip, 1);
        expect_half_turn(upright, picture_of(board), test.what);
    }
}

}  // namespace
}  // namespace vesk
