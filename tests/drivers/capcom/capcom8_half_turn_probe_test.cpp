// The Capcom 8-bit and 68000 boards' flipped screens against their upright ones: the flip turns
// the whole picture half round, so that every layer's tiles and the sprites over them land at the
// mirrors of their upright places across the visible area and still overlap as they did. The
// layers' RAM and the sprite RAM hold noise, so that every layer lies under every other and
// sprites reach every edge.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/machine.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

struct Fill {
    u32 address, bytes;
};

struct Board {
    const char* game;
    std::vector<Fill> noise;                    // bytes, or words on a 68000 board
    std::function<void(BoardRig&)> setup;       // layers on, scrolls of their own
    std::function<void(BoardRig&, bool)> flip;  // the flip latch as the program writes it
    bool words = false;
};

void byte_at(BoardRig& b, u32 address, u8 data) { b.write(address, data); }

const Board boards[] = {
    // The flip bit 7 of 0xc804; scrolls low and high at 0xc802/0xc902.
    {"vulgus",
     {{0xcc00, 0x80}, {0xd000, 0x1000}},
     [](BoardRig& b) {
         b.write_bytes(0xc802, {0x35, 0x5a});
         b.write_bytes(0xc902, {0x01, 0x00});
     },
     [](BoardRig& b, bool on) { byte_at(b, 0xc804, on ? 0x80 : 0); }},
    {"1942",
     {{0xcc00, 0x80}, {0xd000, 0xc00}},
     [](BoardRig& b) {
         b.write_bytes(0xc802, {0x35, 0x01});
     },
     [](BoardRig& b, bool on) { byte_at(b, 0xc804, on ? 0x80 : 0); }},
    // Commando flips while bit 7 is clear.
    {"commando",
     {{0xd000, 0x1000}, {0xfe00, 0x180}},
     [](BoardRig& b) {
         b.write_bytes(0xc808, {0x35, 0x01, 0x5a, 0x00});
         Machine->mdesc->video_eof_fn();
     },
     [](BoardRig& b, bool on) { byte_at(b, 0xc804, on ? 0 : 0x80); }},
    // The characters on with bit 7 beside the flip bit 6; background and sprites on at 0xd806.
    {"gunsmoke",
     {{0xd000, 0x800}, {0xf000, 0x1000}},
     [](BoardRig& b) {
         b.write_bytes(0xd800, {0x35, 0x01, 0x5a});
         byte_at(b, 0xd806, 0x30);
     },
     [](BoardRig& b, bool on) { byte_at(b, 0xc804, on ? 0xc0 : 0x80); }},
    {"higemaru",
     {{0xd000, 0x800}, {0xd880, 0x180}},
     {},
     [](BoardRig& b, bool on) { byte_at(b, 0xc800, on ? 0x80 : 0); }},
};

TEST(CapcomHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    for (const Board& board : boards) {
        SCOPED_TRACE(board.game);
        BoardRig rig(board.game);
        u64 seed = 1;
        for (const Fill& fill : board.noise) {
            if (board.words) {
                write_noise<u16>(rig, fill.address, fill.bytes / 2, seed++);
            } else {
                write_noise<u8>(rig, fill.address, fill.bytes, seed++);
            }
        }
        if (board.setup) board.setup(rig);
        board.flip(rig, false);
        if (Machine->mdesc->video_eof_fn) Machine->mdesc->video_eof_fn();
        const Picture upright = picture_of(rig);
        board.flip(rig, true);
        if (Machine->mdesc->video_eof_fn) Machine->mdesc->video_eof_fn();
        expect_half_turn(upright, picture_of(rig), board.game);
    }
}

}  // namespace
}  // namespace vesk
