// The sprites of Data East's 6809 boards, from their three entry formats, placed by hand from the
// boards' descriptions, with the screen flipped and not; and the order of the passes in which the
// boards draw them, and of the sprites within a pass.
//
// The first format (Cobra-Command): three big-endian words, the sprite at (240 - x, 240 - y), a
// column of 2^h tiles whose top one lies 16 (2^h - 1) higher; flipped at (x, y), mirrored, the
// column running up from 16 (2^h - 1) lower. The second (Last Mission): at (256 - (x + 16),
// 256 - (y + 16)), a tall one 16 lower with its second tile below; flipped at (240 - sx,
// 240 - sy), or 224 - sy when tall. Super Real Darwin's: at (241 - x, y), flipped at (x - 1,
// 240 - y), its y flip that of the screen.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

struct Board {
    const char* game;
    u32 sprites;  // sprite RAM
    u32 buffer;   // the write that copies it to the buffer the video reads
    u32 flip;     // the write that flips the screen with bit 0 or bit 7
};

constexpr Board cobracom{"cobracom", 0x2800, 0x3c02, 0x3800};
constexpr Board lastmisn{"lastmisn", 0x2800, 0x1805, 0x1807};
constexpr Board srdarwin{"srdarwin", 0x0600, 0x1804, 0x2001};

// x 100, y 60, code 0x123 in colour 3 (the first format's flags in `w0_high`).
std::vector<u8> format1(u8 w0_high) { return {u8(0x80 | w0_high), 60, 0x01, 0x23, 0x30, 100}; }

std::vector<u8> format2(u8 flags) {
    return {0x80, 60, 0x00, u8(0x01 | flags), 0x00, 100, 0x31, 0x23};
}

TEST(Dec8Probe, EachSpriteFormatLandsWhereTheBoardPutsIt) {
    const struct {
        const char* what;
        const Board& board;
        std::vector<u8> entry;
        ElementUse element;
        Rectangle unflipped;
        Rectangle flipped;
    } cases[] = {
        {"first format", cobracom, format1(0x00), {1, 0x123, 3}, pixel(140, 180), pixel(115, 75)},
        {"first format, x flip",
         cobracom,
         format1(0x20),
         {1, 0x123, 3},
         pixel(155, 180),
         pixel(100, 75)},
        {"first format, two high: top tile",
         cobracom,
         format1(0x08),
         {1, 0x122, 3},
         pixel(140, 164),
         pixel(115, 91)},
        {"first format, two high: bottom tile",
         cobracom,
         format1(0x08),
         {1, 0x123, 3},
         pixel(140, 180),
         pixel(115, 75)},
        {"first format, two high, y flip: top tile",
         cobracom,
         format1(0x48),
         {1, 0x123, 3},
         pixel(140, 179),
         pixel(115, 76)},
        {"second format", lastmisn, format2(0x00), {1, 0x123, 3}, pixel(140, 180), pixel(115, 75)},
        {"second format, y flip",
         lastmisn,
         format2(0x02),
         {1, 0x123, 3},
         pixel(140, 195),
         pixel(115, 60)},
        {"second format, tall: upper tile",
         lastmisn,
         format2(0x10),
         {1, 0x122, 3},
         pixel(140, 164),
         pixel(115, 91)},
        {"second format, tall: lower tile",
         lastmisn,
         format2(0x10),
         {1, 0x123, 3},
         pixel(140, 180),
         pixel(115, 75)},
        {"darwin",
         srdarwin,
         {100, 0x23, 120, 0x45},
         {1, 0x145, 3},
         pixel(121, 100),
         pixel(134, 155)},
        {"darwin, colour 4 and x flip",
         srdarwin,
         {100, 0x2c, 120, 0x45},
         {1, 0x145, 4},
         pixel(136, 100),
         pixel(119, 155)},
        {"darwin, tall: second tile",
         srdarwin,
         {100, 0x33, 120, 0x45},
         {1, 0x146, 3},
         pixel(121, 116),
         pixel(134, 139)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig rig(c.board.game, graphics_of(0x00));
        for (const bool flipped : {false, true}) {
            rig.write(c.board.flip, flipped ? 0x81 : 0x00);
            for (size_t i = 0; i < c.entry.size(); ++i)
                rig.write(c.board.sprites + u32(i), c.entry[i]);
            rig.write(c.board.buffer, 0);
            EXPECT_EQ(corner_of(c.element), flipped ? c.flipped : c.unflipped)
                << (flipped ? "flipped" : "upright");
        }
    }
}

// Two sprites of the same pass at one place, their list order and their colours swapped: within a
// pass the later entry is drawn over the earlier. Super Real Darwin draws its colour 0 in one
// pass and colours 1 to 7 in a second, whatever their order; Cobra-Command its colours 0-3 below
// the second playfield and 4-15 above it, so between passes the later pass is on top.
TEST(Dec8Probe, WithinAPassTheLaterSpriteIsOnTopAndBetweenPassesTheLaterPass) {
    const struct {
        const char* what;
        const Board& board;
        u8 first_colour;  // of entry 0, entry 1 having the other
        u8 second_colour;
        u32 pens;   // of a colour
        u32 codes;  // colour codes of the sprites' set, which the colour is taken modulo
        u32 first_pen;
        bool later_on_top;
    } cases[] = {
        {"darwin, colours 3 and 5", srdarwin, 3, 5, 8, 8, 64, true},
        {"darwin, colours 5 and 3", srdarwin, 5, 3, 8, 8, 64, true},
        {"darwin, colours 1 and 7", srdarwin, 1, 7, 8, 8, 64, true},
        {"darwin, colours 7 and 1", srdarwin, 7, 1, 8, 8, 64, true},
        {"cobra, colours 5 and 6", cobracom, 5, 6, 16, 4, 64, true},
        {"cobra, colours 6 and 5", cobracom, 6, 5, 16, 4, 64, true},
        {"darwin, colour 3 before colour 0", srdarwin, 3, 0, 8, 8, 64, false},
        {"cobra, colour 4 before colour 1", cobracom, 4, 1, 16, 4, 64, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig rig(c.board.game, graphics_of(0x00));
        fill_element(1, 0x45, 1);
        for (const bool flipped : {false, true}) {
            rig.write(c.board.flip, flipped ? 0x81 : 0x00);
            for (const auto& [entry, colour] :
                 {std::pair{0u, c.first_colour}, {1u, c.second_colour}}) {
                if (&c.board == &srdarwin) {
                    // Colour bit 2 in attribute bit 3, bits 0-1 in bits 0-1.
                    const u8 attributes = u8((colour & 4) << 1 | (colour & 3));
                    rig.write_bytes(c.board.sprites + 4 * entry, {100, attributes, 120, 0x45});
                } else {
                    rig.write_bytes(c.board.sprites + 8 * entry,
                                    {0x80, 60, 0x00, 0x45, u8(colour << 4), 100});
                }
            }
            rig.write(c.board.buffer, 0);
            rig.draw();
            const int x = &c.board == &srdarwin ? (flipped ? 127 : 128) : (flipped ? 108 : 148);
            const int y = &c.board == &srdarwin ? (flipped ? 147 : 108) : (flipped ? 68 : 188);
            const u8 top = c.later_on_top ? c.second_colour : c.first_colour;
            EXPECT_EQ(rig.color_at(x, y), c.first_pen + c.pens * (top % c.codes) + 1)
                << (flipped ? "flipped" : "upright");
        }
    }
}

}  // namespace
}  // namespace vesk
