// Data East's ARM boards, from their video's description: where each layer's tiles and the
// sprites land (Captain America flipped and not), Captain America's second layer lowered by 96
// lines at the priority value 200, its sprites drawn from the last entry to the first with the
// priority drawing, which draws front to back (so that the last entry shows in front), above every
// layer with word 2 bit 5 and hidden by the top layer without it, and the order of its two tile
// layers by bit 0 of the priority register.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

struct Write {
    u32 address;
    u32 data;
};

void write_all(BoardRig& board, const std::vector<Write>& writes) {
    for (const Write& write : writes) board.write<u32>(write.address, write.data);
}

// Captain America's blocks of 32-bit registers, and its layers switched on: pf1 and pf2 by word 5
// of the first block, pf3 by word 5 of the second.
constexpr u32 pf12 = 0x180000, pf34 = 0x1c0000;
const std::vector<Write> layers_on = {{pf12 + 4 * 5, 0x8080}, {pf34 + 4 * 5, 0x80}};

// A sprite of one tile at x = 100, y = 60, unflipped (bits 14 and 15 set), above the layers.
std::vector<Write> captaven_sprite(u32 entry, u32 color, u32 above = 0x20, u32 code = 0x123) {
    const u32 at = 0x110000 + 16 * entry;
    return {{at, 0xc000 | 60},
            {at + 4, 100},
            {at + 8, 1 << 12 | 1 << 8 | above | color},
            {at + 12, code},
            {0x100000, 0}};
}

using Writes = std::vector<Write>;

std::vector<Write> operator+(std::vector<Write> a, const std::vector<Write>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(Deco32Probe, CaptainAmericasLayersAndSpritesLandWhereTheBoardPutsThem) {
    struct Case {
        const char* what;
        ElementUse element;
        std::vector<Write> writes;
        Rectangle unflipped, flipped;
    };
    // The cell (2, 3) of the 32 x 32 layers of 16 x 16 tiles, in rows; pf2's colours are 16
    // codes on, pf3's code is the word's low 14 bits and its colour the top two.
    const Case cases[] = {
        {"pf1", {1, 0x123, 3}, {{0x190000 + 4 * 98, 0x3123}}, pixel(32, 48), pixel(287, 207)},
        {"pf2", {1, 0x123, 19}, {{0x194000 + 4 * 98, 0x3123}}, pixel(32, 48), pixel(287, 207)},
        {"pf3", {2, 0x123, 3}, {{0x1d0000 + 4 * 98, 0xc123}}, pixel(32, 48), pixel(287, 207)},
        {"pf2 at priority 200",
         {1, 0x123, 19},
         {{0x148000, 200}, {0x194000 + 4 * 98, 0x3123}},
         pixel(32, 48 + 96),
         pixel(287, 255 - 48 - 96)},
        {"sprite", {3, 0x123, 3}, captaven_sprite(255, 3), pixel(100, 60), pixel(219, 195)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("captaven", graphics_of(0x00));
        write_all(board, layers_on + c.writes);
        EXPECT_EQ(corner_of(c.element), c.unflipped);
        board.write<u32>(pf12, 0x80);
        EXPECT_EQ(corner_of(c.element), c.flipped);
    }
}

TEST(Deco32Probe, CaptainAmericasPrioritiesAndSpriteOrder) {
    struct Case {
        const char* what;
        std::vector<Write> writes;
        int set;
        u32 color;
    };
    // Tile 0x11 of pf2 and pf3 and sprite 0x21 are all pen 1, over (104, 64).
    const u32 pf2_cell = 0x194000 + 4 * (6 + 32 * 4), pf3_cell = 0x1d0000 + 4 * (6 + 32 * 4);
    const Case cases[] = {
        {"bit 0 clear: pf2 over pf3", {{pf2_cell, 0x1011}, {pf3_cell, 0x4011}}, 1, 17},
        {"bit 0 set: pf3 over pf2", {{0x178000, 1}, {pf2_cell, 0x1011}, {pf3_cell, 0x4011}}, 2, 1},
        {"a sprite without bit 5 hidden by the top layer",
         Writes{{pf2_cell, 0x1011}} + captaven_sprite(0, 2, 0, 0x21), 1, 17},
        {"but not by the bottom one", Writes{{pf3_cell, 0x4011}} + captaven_sprite(0, 2, 0, 0x21),
         3, 2},
        {"with bit 5 above the top layer",
         Writes{{pf2_cell, 0x1011}} + captaven_sprite(0, 2, 0x20, 0x21), 3, 2},
        {"the later entry, drawn first, in front",
         captaven_sprite(0, 1, 0x20, 0x21) + captaven_sprite(1, 2, 0x20, 0x21), 3, 2},
        {"whatever the colours",
         captaven_sprite(0, 2, 0x20, 0x21) + captaven_sprite(1, 1, 0x20, 0x21), 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("captaven", graphics_of(0x00));
        fill_element(1, 0x11, 1);
        fill_element(2, 0x11, 1);
        fill_element(3, 0x21, 1);
        write_all(board, layers_on + c.writes);
        board.draw();
        const GraphicsElement& gfx = *Machine->gfx[c.set];
        EXPECT_EQ(board.color_at(104, 64), gfx.colortable[c.color * u32(gfx.pens_per_color) + 1]);
    }
}

// Fighter's History and Dragon Gun draw no flip of the screen. Fighter's History's pf2 takes its
// tiles from bank 0x1000; its sprites face the other way in x while word 0 bit 13 is clear, and
// are flipped in y while bit 14 is. Dragon Gun's entry of four words takes its code from the low
// bytes of the two words after it, its colour from the low five bits of its x.
TEST(Deco32Probe, FightersHistoryAndDragonGunPlaces) {
    struct Case {
        const char* game;
        const char* what;
        ElementUse element;
        std::vector<Write> writes;
        Rectangle place;
    };
    const Case cases[] = {
        {"fghthist", "pf1", {0, 0x123, 3}, {{0x182000 + 4 * 388, 0x3123}}, pixel(32, 48)},
        {"fghthist", "pf2", {1, 0x1123, 3}, {{0x184000 + 4 * 98, 0x3123}}, pixel(32, 48)},
        {"fghthist", "pf3", {2, 0x123, 3}, {{0x1c2000 + 4 * 98, 0x3123}}, pixel(32, 48)},
        {"fghthist", "pf4", {2, 0x123, 3}, {{0x1c4000 + 4 * 98, 0x3123}}, pixel(32, 48)},
        {"fghthist",
         "a sprite",
         {3, 0x123, 3},
         {{0x178000, 0x6000 | 60}, {0x178004, 0x123}, {0x178008, 3 << 9 | 100}},
         pixel(100, 60)},
        {"fghthist",
         "a sprite facing back",
         {3, 0x123, 3},
         {{0x178000, 60}, {0x178004, 0x123}, {0x178008, 3 << 9 | 100}},
         pixel(115, 75)},
        {"dragngun", "pf1", {0, 0x123, 3}, {{0x190000 + 4 * 388, 0x3123}}, pixel(32, 48)},
        {"dragngun", "pf2", {1, 0x123, 3}, {{0x194000 + 4 * 98, 0x3123}}, pixel(32, 48)},
        {"dragngun", "pf3", {2, 0x123, 3}, {{0x1d0000 + 4 * 98, 0x3123}}, pixel(32, 48)},
        {"dragngun", "pf4", {2, 0x123, 3}, {{0x1d4000 + 4 * 98, 0x3123}}, pixel(32, 48)},
        {"dragngun",
         "a sprite",
         {3, 0x123, 100 & 31},
         {{0x220010, 0x4000}, {0x220018, 100}, {0x22001c, 60}, {0x220020, 0x01}, {0x220024, 0x23}},
         pixel(100, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + c.what);
        BoardRig board(c.game, graphics_of(0x00));
        write_all(board, c.writes);
        EXPECT_EQ(corner_of(c.element), c.place);
    }
}

}  // namespace
}  // namespace vesk
