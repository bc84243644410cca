#include <gtest/gtest.h>

#include <initializer_list>

#include "devices/hd63484.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr int clr = 0x5800, wpr_rwp_high = 0x080c, wpr_rwp_low = 0x080d, wpr_color0 = 0x0800,
              amove = 0x8000, aline = 0x8800, arct = 0x9000, afrct = 0xc000;

// The HD63484 on Shanghai's ports: 0-1 the address and status, 2-3 the data.
struct Shanghai {
    BoardRig board{"shanghai"};

    // The frame memory starts as it powered up: the screen's rows are cleared, downward, and
    // the read/write pointer set back to 0.
    Shanghai() {
        command({clr, 0, 383 / 2, -279});
        for (int access = 0; access < 100 && status() != 0x26; ++access) {
        }
        command({wpr_rwp_high, 0, wpr_rwp_low, 0});
    }

    void command(std::initializer_list<int> words) {
        board.out(0x00, 0x00);
        board.out(0x01, 0x00);
        for (const int word : words) {
            board.out(0x02, u8(word));
            board.out(0x03, u8(word >> 8));
        }
    }
    u8 status() { return board.in(0x00); }
};

// Y grows upward from the origin: y = -n is the screen's row n.
TEST(Hd63484, DrawsALineAndAFilledRectangle) {
    Shanghai chip;
    chip.command({wpr_color0, 5, amove, 10, -5, aline, 20, -5});
    chip.command({wpr_color0, 7, amove, 30, -20, afrct, 40, -30});
    chip.command({wpr_color0, 9, amove, 100, -100, aline, 104, -120});
    chip.board.draw();
    EXPECT_EQ(chip.board.extent_of(5), (Rectangle{10, 19, 5, 5}));  // the end point is not drawn
    EXPECT_EQ(chip.board.extent_of(7), (Rectangle{30, 40, 20, 30}));
    EXPECT_EQ(chip.board.extent_of(9), (Rectangle{100, 103, 100, 119}));
    EXPECT_EQ(chip.board.color_at(100, 100), 9u);
    EXPECT_EQ(chip.board.color_at(104, 119), 0u);
    EXPECT_EQ(chip.status(), 0x26);
}

TEST(Hd63484, AnXorOutlineLeavesItsCornersAsTheyWere) {
    Shanghai chip;
    chip.command({wpr_color0, 3, amove, 50, -50, arct + 3, 60, -40});
    chip.board.draw();
    EXPECT_EQ(chip.board.extent_of(3), (Rectangle{50, 60, 40, 50}));
    for (const auto& [x, y] : {std::pair{50, 50}, {60, 50}, {50, 40}, {60, 40}}) {
        EXPECT_EQ(chip.board.color_at(x, y), 0u) << x << ", " << y;
    }
    EXPECT_EQ(chip.board.color_at(55, 50), 3u);
    EXPECT_EQ(chip.board.color_at(60, 45), 3u);
    EXPECT_EQ(chip.board.color_at(55, 45), 0u);
}

// A fill of 32768 x 32768 bytes is drawn a share at a time, the status showing the chip busy,
// while the words that follow wait in the FIFO.
TEST(Hd63484, ALongFillIsDrawnAShareAtATime) {
    Shanghai chip;
    chip.command({clr, 0x0c, 0x3fff, 0x7fff});
    EXPECT_EQ(chip.status(), 0x06);
    EXPECT_EQ(hd63484_vram_byte(0), 0x0c);
    EXPECT_EQ(hd63484_vram_byte(0x7fff), 0x00);
    chip.command({wpr_color0, 1});
    EXPECT_EQ(chip.status(), 0x06);
    for (int access = 0; access < 8; ++access) chip.status();
    EXPECT_EQ(hd63484_vram_byte(0x7fff), 0x0c);
    EXPECT_EQ(hd63484_vram_byte(0x8000), 0x00);  // past the row's end
}

// Behind a fill of 128 rows of 32768 bytes the FIFO fills up: the status then clears its
// write-ready bit, and sets it again once the chip has room.
TEST(Hd63484, AFullFifoClearsTheWriteReadyBit) {
    Shanghai chip;
    chip.command({clr, 0x0c, 0x3fff, 0x7f});
    for (int command = 0; command < 7; ++command) chip.command({wpr_color0, 1});
    chip.command({wpr_color0});
    EXPECT_EQ(chip.status(), 0x06);  // 15 words queued: room for one more
    chip.command({1});
    EXPECT_EQ(chip.status(), 0x02);
    int accesses = 0;
    while (chip.status() == 0x02 && accesses < 1000) ++accesses;
    EXPECT_EQ(chip.status() & 0x04, 0x04);
    EXPECT_GT(accesses, 0);
}

}  // namespace
}  // namespace vesk
