#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 laserdisc_status = 0x5805;  // frame LSB, frame MSB, then status or audio data
constexpr u32 laserdisc_command = 0x5805;
constexpr u32 laserdisc_select = 0x5806;

// The player takes each command byte twice, and acts on the first of the pair.
void command(BoardRig& board, u8 data) {
    board.write(laserdisc_command, data);
    board.write(laserdisc_command, data);
}

TEST(GottliebLaserdisc, TakesCommandsAndFrameDigits) {
    BoardRig board("mach3");
    EXPECT_EQ(board.read(laserdisc_status + 2), 0x18);  // not ready, audio data, frame 1
    command(board, 0x34);                               // play
    EXPECT_EQ(board.read(laserdisc_status + 2), 0x38);

    // A search, then the digits 1, 2 and 3 with bit 0 set: the frame shifts them in.
    command(board, 0x3a);
    for (const u8 digit : {0x31, 0x29, 0x39}) command(board, digit);
    EXPECT_EQ(board.read(laserdisc_status), 0x23);
    EXPECT_EQ(board.read(laserdisc_status + 1), 0x11);
    EXPECT_EQ(board.read(laserdisc_status + 2) & 0x20, 0);  // searching
}

TEST(GottliebLaserdisc, AudioDataWithoutTheDiscReadsIdle) {
    BoardRig board("mach3");
    board.write(laserdisc_select, 0);
    for (int read = 0; read < 3; ++read) EXPECT_EQ(board.read(laserdisc_status + 2), 0xff);
}

// Krull's 128 characters are RAM. A cell whose code lies past them shows the character 128 places
// back, and a change to that character reaches it too.
TEST(GottliebCharacterRam, ACodePastTheSetRedrawsWithTheCharacterItShows) {
    BoardRig board("krull");
    constexpr u32 videoram = 0x3800;
    constexpr u32 character_2 = 0x4000 + 2 * 32;
    board.write_bytes(videoram, {130, 2});  // cells 0 and 1
    for (u32 i = 0; i < 32; ++i) board.write(character_2 + i, 0xff);
    board.draw();
    for (u32 i = 0; i < 32; ++i) board.write(character_2 + i, u8(i * 37));
    board.draw();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(board.color_at(x, y), board.color_at(8 + x, y)) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace vesk
