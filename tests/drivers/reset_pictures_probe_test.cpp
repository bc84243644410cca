// After a machine reset in the middle of a run, a board whose reset leaves its video RAM as it was
// shows what that RAM holds: the same picture as before the reset, and the same again once every
// byte has been written anew, so that no bitmap, dirty mark or decoded character drawn from the
// RAM before the reset stands in for it. The boards with caches of their own: System 1's
// background bitmap, the G80 raster board's character bitmap, and tilemap and bitmap boards of
// the Capcom and Sega families.
#include <gtest/gtest.h>

#include "core/scheduler.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

struct Case {
    const char* game;
    u32 address, bytes;
    bool words = false;
};

const Case cases[] = {
    {"flicky", 0xe000, 0xf00},            // background and foreground
    {"monsterb", 0xe000, 0x400},          // characters
    {"suprloco", 0xf000, 0x700},          // the tile layer
    {"zaxxon", 0x8000, 0x400},            // characters
    {"bankp", 0xf000, 0x1000},            // both layers
    {"gng", 0x2000, 0x1000},              // text and background
    {"ffightu", 0x900000, 0xc000, true},  // the three tile maps
};

TEST(ResetPicturesProbe, AResetShowsWhatTheVideoRamHolds) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, distinct_graphics());
        if (c.words) {
            write_noise<u16>(board, c.address, c.bytes / 2, 1);
        } else {
            write_noise<u8>(board, c.address, c.bytes, 1);
        }
        board.run_frames(1);
        const Picture before = picture_of(board);
        request_machine_reset();
        board.run_frames(1);
        const Picture after = picture_of(board);
        EXPECT_EQ(after.pens, before.pens)
            << "the reset leaves the RAM, and the picture, as it was";
        for (u32 i = 0; i < c.bytes; i += c.words ? 2 : 1) {
            if (c.words) {
                const u16 value = board.read<u16>(c.address + i);
                board.write<u16>(c.address + i, u16(~value));
                board.write<u16>(c.address + i, value);
            } else {
                const u8 value = board.read(c.address + i);
                board.write(c.address + i, u8(~value));
                board.write(c.address + i, value);
            }
        }
        EXPECT_EQ(picture_of(board).pens, after.pens) << "every byte written anew";
    }
}

}  // namespace
}  // namespace vesk
