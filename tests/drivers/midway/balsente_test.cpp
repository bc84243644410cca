#include <gtest/gtest.h>

#include "core/regions.h"
#include "core/state_image.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

// A sprite's pixel picks its colour with the bitmap's pixel under it, in its line's bank.
TEST(BalsenteVideo, SpritePixelsMixWithTheBitmap) {
    BoardRig board("stocker");
    region_base(REGION_TYPE_GFX1)[0] = 0x30;          // image 0: its first pixel is 3
    board.write(0x98c0, 2);                           // palette bank 2
    board.write(0x0800 + 37 * 128 + 20, 0x50);        // pixel (40, 37) is 5
    board.write_bytes(0x00e0, {0x00, 0x00, 20, 40});  // entry 56 is drawn first
    board.draw();
    EXPECT_EQ(board.color_at(40, 37), 2u * 256 + 0x35);
}

TEST(BalsenteSound, BytesFromThe6809ArriveLateAndOverrun) {
    BoardRig board("stocker");
    board.write(0x9a04, 0x00);  // both ports out of master reset
    board.write(0x6000, 0x00, sound_cpu);
    board.write(0x9a05, 0x11);
    EXPECT_EQ(board.read(0xe000, sound_cpu) & 0x01, 0);
    board.run_frames(1);
    EXPECT_EQ(board.read(0xe000, sound_cpu) & 0x21, 0x01);
    board.write(0x9a05, 0x22);
    board.run_frames(1);
    EXPECT_EQ(board.read(0xe000, sound_cpu) & 0x21, 0x21);
    EXPECT_EQ(board.read(0xe001, sound_cpu), 0x22);
}

// The bytes on their way over the link go into a state, each to arrive at its own moment.
TEST(BalsenteSound, ALoadedStateStillHasTheBytesOnTheirWay) {
    BoardRig board("stocker");
    board.write(0x9a04, 0x00);
    board.write(0x6000, 0x00, sound_cpu);
    board.write(0x9a05, 0x11);
    board.write(0x9a05, 0x22);
    const std::vector<u8> state = state_image_save();
    board.run_frames(1);
    ASSERT_EQ(board.read(0xe001, sound_cpu), 0x22);
    ASSERT_TRUE(state_image_load(state));
    EXPECT_EQ(board.read(0xe000, sound_cpu) & 0x01, 0);
    board.run_frames(1);
    EXPECT_EQ(board.read(0xe000, sound_cpu) & 0x21, 0x21);
    EXPECT_EQ(board.read(0xe001, sound_cpu), 0x22);
}

// A count of 0 is 65536 clocks of 2 MHz, 33 ms: after a frame of at most 17 ms, more than half
// of it is left, where a count of 0 would have run out.
TEST(BalsenteSound, ACountOfZeroIs65536) {
    BoardRig board("stocker");
    board.out(0x03, 0x80, sound_cpu);  // counter 2, mode 0
    board.out(0x02, 0x00, sound_cpu);
    board.out(0x02, 0x00, sound_cpu);
    board.run_frames(1);
    board.in(0x02, sound_cpu);
    const u8 high = board.in(0x02, sound_cpu);
    EXPECT_GE(high, 0x78);
    EXPECT_LT(high, 0xc0);
}

// Counter 0's output gates counter 1, inverted: a control word that drops the output opens the
// gate, and counter 1 counts on.
TEST(BalsenteSound, AControlWordDropsTheOutputAsACountDoes) {
    BoardRig board("stocker");
    board.out(0x03, 0x40, sound_cpu);  // counter 1, mode 0, a long count
    board.out(0x01, 0x00, sound_cpu);
    board.out(0x01, 0x80, sound_cpu);
    board.out(0x03, 0x00, sound_cpu);  // counter 0, mode 0, a count of 1
    board.out(0x00, 0x01, sound_cpu);
    board.out(0x00, 0x00, sound_cpu);
    board.out(0x08, 0x02, sound_cpu);  // gate counter 0, set the flip-flop and clock it once
    ASSERT_EQ(board.in(0x08, sound_cpu) & 0x02, 0x02);  // its output is up: counter 1 waits
    const auto counter1 = [&] {
        const u8 low = board.in(0x01, sound_cpu);
        return u16(low | board.in(0x01, sound_cpu) << 8);
    };
    const u16 held = counter1();
    board.run_frames(1);
    EXPECT_EQ(counter1(), held);

    board.out(0x03, 0x00, sound_cpu);
    EXPECT_EQ(board.in(0x08, sound_cpu) & 0x02, 0x00);
    board.run_frames(1);
    EXPECT_LT(counter1(), held);
}

TEST(BalsenteSpiker, TheExpanderRotatesItsBitsAndClearsColourZero) {
    BoardRig board("spiker");
    board.write_bytes(0x9f80, {0x88, 0x12, 0x34});
    EXPECT_EQ(board.read(0x9f80), 0x34);
    EXPECT_EQ(board.read(0x9f80), 0x00);  // bits 0x11 now, and colour 0 gone
}

}  // namespace
}  // namespace vesk
