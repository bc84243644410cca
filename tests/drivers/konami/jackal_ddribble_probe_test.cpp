// The two boards that draw with their own logic, Jackal and Double Dribble: a character or tile
// of each layer and a sprite of each list and size where the board puts it, upright and turned by
// its flip, facing as the flips give; and which list lies over which.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "support/element_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

using Writes = std::vector<std::pair<u32, u8>>;

Writes bytes_at(u32 at, std::initializer_list<u8> bytes) {
    Writes writes;
    for (const u8 byte : bytes) writes.push_back({at++, byte});
    return writes;
}

Writes operator+(Writes a, const Writes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Placed {
    const char* game;
    const char* what;
    Writes writes;
    int set;
    u32 code, color;
    Rectangle upright, flipped;
};

void expect_placed(const Placed& p, u32 flip_address, u8 flip_data) {
    SCOPED_TRACE(std::string(p.game) + " " + p.what);
    BoardRig board(p.game, graphics_of(0x00));
    for (const auto& [address, data] : p.writes) board.write(address, data);
    EXPECT_EQ(corner_of({.set = p.set, .code = p.code, .color = p.color}), p.upright);
    board.write(flip_address, flip_data);
    EXPECT_EQ(corner_of({.set = p.set, .code = p.code, .color = p.color}), p.flipped) << "flipped";
}

// --- Jackal -------------------------------------------------------------------------------------

// A character at column 2, row 4 of the first page: its attribute at 0x2000 + cell, its code
// 0x400 on. Register 1 scrolls it left, register 0 up; with register 2's bits 1 and 3 each row of
// eight lines scrolls by its byte of the scroll RAM at 0x0020 instead. The screen's flip turns
// the sprites alone, to (240 - x, 240 - y) facing the other way, their pieces where they were.
TEST(JackalDoubleDribble, JackalsCharactersAndSpritesLandWhereTheBoardPutsThem) {
    const Writes cell = bytes_at(0x2000 + 130, {0x05}) + bytes_at(0x2400 + 130, {0x33});
    const Placed placed[] = {
        {"jackal", "a character", cell, 0, 0x33, 5, pixel(16, 32), pixel(16, 32)},
        {"jackal", "a character scrolled", cell + Writes{{0x0000, 16}, {0x0001, 8}}, 0, 0x33, 5,
         pixel(8, 16), pixel(8, 16)},
        {"jackal", "a character scrolled by its row",
         cell + Writes{{0x0002, 0x0a}, {0x0001, 100}, {0x0020 + 4, 8}}, 0, 0x33, 5, pixel(8, 32),
         pixel(8, 32)},
        {"jackal", "a character scrolled by its column",
         cell + Writes{{0x0002, 0x06}, {0x0000, 100}, {0x0020 + 2, 8}}, 0, 0x33, 5, pixel(16, 24),
         pixel(16, 24)},
        // The picture reads the first page alone: the scroll RAM and the characters that the
        // program writes with bit 4 of 0x001c set lie in the second.
        {"jackal", "the second page's scroll RAM",
         cell + Writes{{0x001c, 0x10}, {0x0002, 0x0a}, {0x0020 + 4, 8}}, 0, 0x33, 5, pixel(16, 32),
         pixel(16, 32)},
        {"jackal", "the second page's character", Writes{{0x001c, 0x10}} + cell, 0, 0x33, 5,
         nowhere, nowhere},
        // Attribute bits 4 and 5 flip it and add 0x400 and 0x800; bits 6-7 add 0x100 and 0x200.
        {"jackal", "a character flipped",
         bytes_at(0x2000 + 130, {0x75}) + bytes_at(0x2400 + 130, {0x33}), 0, 0xd33, 5,
         pixel(23, 39), pixel(23, 39)},
        // List A from 0x3000 in sets 1 and 2, in colour byte 1's high nibble.
        {"jackal", "16 x 16", bytes_at(0x3000, {0x21, 0x21, 100, 120, 0x00}), 1, 0x121, 2,
         pixel(120, 100), pixel(135, 155)},
        {"jackal", "32 x 32, its first", bytes_at(0x3000, {0x21, 0x20, 100, 120, 0x10}), 1, 0x21, 2,
         pixel(120, 100), pixel(151, 171)},
        {"jackal", "32 x 32, its last", bytes_at(0x3000, {0x21, 0x20, 100, 120, 0x10}), 1, 0x24, 2,
         pixel(136, 116), pixel(135, 155)},
        {"jackal", "x bit 8 and flipped across", bytes_at(0x3000, {0x21, 0x20, 100, 0xfc, 0x21}), 1,
         0x21, 2, pixel(-4 + 15, 100), pixel(244, 155)},
        // Small sprites: code 4 b0 + b1 bits 2-3 + b1 bits 0-1 times 0x400.
        {"jackal", "8 x 8", bytes_at(0x3000, {0x21, 0x25, 100, 120, 0x0c}), 2, 0x485, 2,
         pixel(120, 100), pixel(127, 147)},
        {"jackal", "8 x 16, its second", bytes_at(0x3000, {0x21, 0x24, 100, 120, 0x08}), 2, 0x83, 2,
         pixel(120, 108), pixel(127, 155)},
        {"jackal", "16 x 8, its second", bytes_at(0x3000, {0x21, 0x24, 100, 120, 0x04}), 2, 0x86, 2,
         pixel(128, 100), pixel(135, 147)},
        // Register 3's bit 3: the lists from 0x3800.
        {"jackal", "the other half",
         Writes{{0x0003, 0x08}} + bytes_at(0x3800, {0x21, 0x20, 100, 120, 0x00}), 1, 0x21, 2,
         pixel(120, 100), pixel(135, 155)},
        // List B from the second page, in sets 3 and 4.
        {"jackal", "list B",
         Writes{{0x001c, 0x08}} + bytes_at(0x3000, {0x21, 0x20, 100, 120, 0x00}), 3, 0x21, 2,
         pixel(120, 100), pixel(135, 155)},
    };
    for (const Placed& p : placed) expect_placed(p, 0x0004, 0x08);
}

// --- Double Dribble -----------------------------------------------------------------------------

// Tiles of a 64 x 32 map in two pages; the attribute at the index, the code 0x400 on. The first
// bank of registers (0x0000) steers the foreground at 0x2000 and the first list at 0x3000, the
// second (0x0800) the background at 0x6000 and the second list at 0x7000; register 4's bit 3
// turns both a layer and its list.
TEST(JackalDoubleDribble, DoubleDribblesTilesAndSpritesLandWhereTheirRegistersPutThem) {
    const Placed foreground[] = {
        {"ddribble", "a tile", bytes_at(0x2000 + 130, {0x00}) + bytes_at(0x2400 + 130, {0x33}), 0,
         0x33, 0, pixel(16, 32), pixel(239, 223)},
        // Attribute bits 6-7 add 0x100 and 0x200, bit 5 0x400 and flips it in y; bit 1 of the
        // character bank adds 0x800.
        {"ddribble", "a tile flipped in y, its banks",
         Writes{{0x0003, 0x02}} + bytes_at(0x2000 + 130, {0xe0}) + bytes_at(0x2400 + 130, {0x33}),
         0, 0xf33, 0, pixel(16, 39), pixel(239, 216)},
        {"ddribble", "column 40 scrolled 256 + 64",
         Writes{{0x0001, 0x40}, {0x0002, 0x01}} + bytes_at(0x2800 + 8 + 128, {0x10}) +
             bytes_at(0x2c00 + 8 + 128, {0x33}),
         0, 0x33, 0, pixel(7, 32), pixel(248, 223)},
        // The first list's set 2 has one colour.
        {"ddribble", "a sprite", bytes_at(0x3000, {0x21, 0x01, 100, 120, 0x00}), 2, 0x121, 0,
         pixel(120, 100), pixel(135, 155)},
        // A square of four moves a further 16 up and left when turned.
        {"ddribble", "a square, its first", bytes_at(0x3000, {0x21, 0x00, 100, 120, 0x10}), 2, 0x20,
         0, pixel(120, 100), pixel(135, 155)},
        {"ddribble", "a square, its last", bytes_at(0x3000, {0x21, 0x00, 100, 120, 0x10}), 2, 0x23,
         0, pixel(136, 116), pixel(119, 139)},
        {"ddribble", "a pair across, its second", bytes_at(0x3000, {0x21, 0x00, 100, 120, 0x04}), 2,
         0x21, 0, pixel(136, 100), pixel(135, 155)},
    };
    for (const Placed& p : foreground) expect_placed(p, 0x0004, 0x08);
    const Placed background[] = {
        // The character bank whole adds 0x800 times it.
        {"ddribble", "a background tile",
         Writes{{0x0803, 0x01}} + bytes_at(0x6000 + 130, {0x00}) + bytes_at(0x6400 + 130, {0x33}),
         1, 0x833, 0, pixel(16, 32), pixel(239, 223)},
        {"ddribble", "a second-list sprite", bytes_at(0x7000, {0x21, 0x51, 100, 120, 0x00}), 3,
         0x121, 5, pixel(120, 100), pixel(135, 155)},
    };
    for (const Placed& p : background) expect_placed(p, 0x0804, 0x08);
}

// Two 16 x 16 sprites at one place, one from each list and then both from one: the later list's
// on top, and in a list the later entry; the foreground over them, the background under.
TEST(JackalDoubleDribble, TheLaterListAndEntryLieOnTop) {
    struct Case {
        const char* game;
        Writes writes;
        int set;
        u32 color;
    };
    const Writes jackal_b = Writes{{0x001c, 0x08}} +
                            bytes_at(0x3000, {0x21, 0x30, 100, 120, 0x00}) + Writes{{0x001c, 0x00}};
    const Case cases[] = {
        {"jackal", jackal_b + bytes_at(0x3000, {0x21, 0x20, 100, 120, 0x00}), 1, 2},
        {"jackal", bytes_at(0x3000, {0x21, 0x20, 100, 120, 0x00, 0x22, 0x40, 100, 120, 0x00}), 1,
         4},
        {"ddribble",
         bytes_at(0x7000, {0x21, 0x30, 100, 120, 0x00}) +
             bytes_at(0x3000, {0x21, 0x00, 100, 120, 0x00}),
         3, 3},
        {"ddribble", bytes_at(0x7000, {0x21, 0x20, 100, 120, 0x00, 0x22, 0x40, 100, 120, 0x00}), 3,
         4},
        {"ddribble",
         bytes_at(0x7000, {0x21, 0x30, 100, 120, 0x00}) + bytes_at(0x2000 + 12 * 32 + 15, {0x00}) +
             bytes_at(0x2400 + 12 * 32 + 15, {0x10}),
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, graphics_of(0x00));
        for (int set = 0; set < 5 && Machine->gfx[set]; ++set) {
            fill_element(set, 0x10, 1);
            fill_element(set, 0x21, 1);
            fill_element(set, 0x22, 1);
        }
        for (const auto& [address, data] : c.writes) board.write(address, data);
        board.draw();
        const GraphicsElement& gfx = *Machine->gfx[c.set];
        EXPECT_EQ(board.color_at(120, 100), gfx.colortable[c.color * 16 + 1]);
    }
}

// A 16 x 16 sprite of the first list half off each side of the 256-pixel screen, upright and
// with its bank's flip (240 - x): its place is nine bits (byte 3 and byte 4's bit 0), running
// round 512 pixels, so that 0x1f8 lies 8 left of the screen and its other 8 columns show at the
// left edge; flipped, at the right edge.
TEST(JackalDoubleDribble, DoubleDribblesSpriteHalfOffASideShowsItsHalfThere) {
    struct Case {
        const char* what;
        u8 x, high;  // byte 3, byte 4's bit 0
        Rectangle upright, flipped;
    };
    const Case cases[] = {
        {"8 off the left", 0xf8, 0x01, {0, 7, 100, 115}, {248, 255, 140, 155}},
        {"8 off the right", 248, 0x00, {248, 255, 100, 115}, {0, 7, 140, 155}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("ddribble", graphics_of(0x00));
        fill_element(2, 0x121, 1);
        for (const auto& [address, data] : bytes_at(0x3000, {0x21, 0x01, 100, c.x, c.high})) {
            board.write(address, data);
        }
        board.draw();
        const u32 pen = board.color_at(c.upright.min_x, c.upright.min_y);
        EXPECT_EQ(board.extent_of(pen), c.upright);
        board.write(0x0004, 0x08);
        board.draw();
        EXPECT_EQ(board.extent_of(pen), c.flipped) << "flipped";
    }
}

}  // namespace
}  // namespace vesk
