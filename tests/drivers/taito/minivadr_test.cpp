#include <gtest/gtest.h>

#include "base/bits.h"
#include "support/board_rig.h"
#include "support/port_reads.h"
#include "support/state_probe.h"
#include "video/bitmap.h"
#include "video/generic.h"
#include "video/palette.h"

namespace vesk {
namespace {

TEST(Minivadr, AByteIsEightPixelsHighestBitLeftmost) {
    BoardRig board("minivadr");
    board.write(0xa000 + 16 * 32 + 1, 0x80);
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{8, 8, 16, 16}));
}

TEST(Minivadr, LinesOutsideTheVisibleOnesAreNeverPlotted) {
    BoardRig board("minivadr");
    board.write(0xa000 + 10 * 32, 0xff);
    board.write(0xa000 + 240 * 32 + 3, 0xff);
    EXPECT_EQ(board.read(0xa000 + 10 * 32), 0xff);
    vh_set_attribute(nullptr, 0);  // as a loaded state does: everything is plotted again
    board.draw();
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(generic_bitmap->get_pixel(x, 10), 0u);
        EXPECT_EQ(generic_bitmap->get_pixel(24 + x, 240), 0u);
    }
    EXPECT_EQ(board.extent_of(1), (Rectangle{256, -1, 240, -1}));
}

// Each bit of a byte at its own pixel, highest leftmost, pen 1 for a set bit: on the first and the
// last visible lines, and at the right edge.
TEST(Minivadr, EveryBitOfAByteAtItsOwnPixel) {
    BoardRig board("minivadr");
    const struct {
        u32 offset;
        u8 byte;
        int x, y;
    } cases[] = {
        {16 * 32 + 3, 0xa5, 24, 16}, {239 * 32 + 31, 0x3c, 248, 239}, {100 * 32, 0x81, 0, 100}};
    for (const auto& c : cases) board.write(0xa000 + c.offset, c.byte);
    board.draw();
    for (const auto& c : cases) {
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(board.color_at(c.x + k, c.y), u32(bit(c.byte, 7 - k)))
                << c.x + k << "," << c.y;
        }
    }
    EXPECT_EQ(palette_get_color(0), (Rgb{0x00, 0x00, 0x00}));
    EXPECT_EQ(palette_get_color(1), (Rgb{0xff, 0xff, 0xff}));
}

TEST(Minivadr, ThePortAndALoadedState) {
    expect_port_reads("minivadr", {{0xe008, 0}});
    BoardRig board("minivadr");
    expect_a_load_to_show_the_saved_writes(
        board, [&] { board.write(0xa000 + 50 * 32 + 4, 0x5a); },
        [&] { board.write(0xa000 + 50 * 32 + 4, 0x0f); }, [] { return draw_picture(); });
}

}  // namespace
}  // namespace vesk
