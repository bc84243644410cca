// The CPS video's flipped screen against the upright one: bit 15 of the video control turns the
// whole picture half round, so that the three tile layers (scroll 2 on both its paths, with and
// without row scroll), the star fields and the objects all land at the mirrors of their upright
// places across the visible area, and still overlap as they did.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/machine.h"
#include "core/regions.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

constexpr u32 registers = 0x800100;
constexpr u32 video_control = registers + 0x22;
constexpr u32 scroll1_map = 0x900000;
constexpr u32 row_scroll = 0x910000;
constexpr u32 cps1_objects = 0x920000;
constexpr u32 cps2_objects = 0x700000;

// Objects of their own: a 2 x 2 block over the middle of the layers, turned across, and one
// partly off each edge of the visible area (x 64-447, y 16-239), each facing its own way.
const std::vector<u16> objects = {
    200, 100, 0x0300, 0x1124,  // a block in the middle
    56,  120, 0x0301, 0x0005,  // half off the left edge
    440, 60,  0x0302, 0x0046,  // half off the right edge, upside down
    300, 8,   0x0303, 0x0067,  // half off the top, turned both ways
    150, 232, 0x0304, 0x0008,  // half off the bottom
};

struct Case {
    const char* what;
    const char* game;
    u16 layer_control;  // its register and value: every layer on, the objects at the top
    u32 layer_control_at;
    u16 control;  // the video control's other bits
    bool cps2;
};

const Case cases[] = {
    {"CPS-1, every layer and the stars", "ffightu", 1 << 6 | 2 << 8 | 3 << 10 | 0x3e, 0x66, 0,
     false},
    {"CPS-1, scroll 2 in row scroll", "ffightu", 1 << 6 | 2 << 8 | 3 << 10 | 0x3e, 0x66, 1, false},
    {"CPS-2", "ssf2", 1 << 6 | 2 << 8 | 3 << 10 | 0x0e, 0x66, 0, true},
};

TEST(CpsHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        BoardRig board(test.game);
        // The three maps, the row-scroll table and the star ROM in noise.
        write_noise<u16>(board, scroll1_map, 3 * 0x2000, 1);
        write_noise<u16>(board, row_scroll, 0x400, 2);
        Noise stars(3);
        stars.fill(region_bytes(REGION_TYPE_GFX2));
        board.write<u16>(registers + 0x0c, 0x13);  // scroll 1 x and y
        board.write<u16>(registers + 0x0e, 0x25);
        board.write<u16>(registers + 0x10, 0x137);  // scroll 2
        board.write<u16>(registers + 0x12, 0x49);
        board.write<u16>(registers + 0x14, 0x2a1);  // scroll 3
        board.write<u16>(registers + 0x16, 0x0c3);
        board.write<u16>(registers + test.layer_control_at, test.layer_control);
        const u32 list = test.cps2 ? cps2_objects : cps1_objects;
        for (u32 i = 0; i < objects.size(); ++i) {
            // A CPS-2 entry's x is 64 to the left of the CPS-1 one; its priority index is 7.
            u16 word = objects[i];
            if (test.cps2 && i % 4 == 0) word = u16((word - 64) | 0xe000);
            board.write<u16>(list + 2 * i, word);
        }
        board.write<u16>(list + 2 * u32(objects.size()) + (test.cps2 ? 2 : 6),
                         test.cps2 ? 0x8000 : 0xff00);
        board.write<u16>(video_control, test.control);
        Machine->mdesc->video_eof_fn();  // the object list and the registers are taken then
        const Picture upright = picture_of(board);
        board.write<u16>(video_control, u16(test.control | 0x8000));
        Machine->mdesc->video_eof_fn();
        expect_half_turn(upright, picture_of(board), test.what);
    }
}

}  // namespace
}  // namespace vesk
