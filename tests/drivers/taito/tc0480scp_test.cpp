// The TC0480SCP's four backgrounds drawn in one pass give what four passes give, pixels and
// priorities alike, whether the layers are zoomed or some of them plain, whatever their places mark
// and whether the lowest is opaque, on an upright screen and on one mirrored left to right. A
// loaded state scrolls its layers as the board that saved it did. Its font draws, pixel by pixel,
// the pens its nibbles give.
#include "drivers/taito/tc0480scp.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/bits.h"
#include "core/machine.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "video/bitmap.h"
#include "video/drawgfx.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

constexpr u32 scp_control = 0x430000;  // Football Champ's map

struct Screen {
    std::vector<u32> pens;
    std::vector<u32> priorities;
    bool operator==(const Screen&) const = default;
};

Screen screen_now() {
    Screen screen;
    const Rectangle& area = Machine->visible_area;
    for (int y = area.min_y; y <= area.max_y; ++y) {
        for (int x = area.min_x; x <= area.max_x; ++x) {
            screen.pens.push_back(Machine->screen_bitmap->get_pixel(x, y));
            screen.priorities.push_back(priority_map->get_pixel(x, y));
        }
    }
    return screen;
}

Screen one_by_one(const Tc0480scpPlaces& places) {
    const u16 order = tc0480scp_layer_order();
    for (int i = 0; i < 4; ++i) {
        const bool opaque = i == 0 && places.opaque_bottom;
        tc0480scp_draw_layer(Machine->screen_bitmap, &Machine->visible_area,
                             bits(order, 12 - 4 * i, 2), opaque ? TILEMAP_IGNORE_TRANSPARENCY : 0,
                             places.priority[i]);
    }
    return screen_now();
}

Screen merged(const Tc0480scpPlaces& places) {
    tc0480scp_draw_backgrounds(Machine->screen_bitmap, &Machine->visible_area, places);
    return screen_now();
}

// What lies under the backgrounds, different at every pixel, so that a pixel left out shows.
void lay_under(u32 shift) {
    const Rectangle& area = Machine->visible_area;
    for (int y = area.min_y; y <= area.max_y; ++y) {
        for (int x = area.min_x; x <= area.max_x; ++x) {
            Machine->screen_bitmap->put_pixel(x, y, u32(x * 7 + y * 13) + shift);
            priority_map->put_pixel(x, y, u32(x + y) % 16);
        }
    }
}

void expect_one_pass_as_four(const Tc0480scpPlaces& places, const char* what) {
    tc0480scp_update();
    lay_under(0);
    const Screen expected = one_by_one(places);
    lay_under(places.opaque_bottom ? 1 : 0);
    EXPECT_EQ(merged(places), expected) << what;
}

TEST(Tc0480scp, TheBackgroundsInOnePassAreTheBackgroundsOneByOne) {
    BoardRig board("footchmp");
    Noise noise(7);
    for (const bool plain_first : {false, true}) {
        stir_buses(noise);
        if (plain_first) board.write<u16>(scp_control + 2 * 8, 0x007f);  // background 0 unzoomed
        expect_one_pass_as_four({}, plain_first ? "with a plain layer" : "all zoomed");
        expect_one_pass_as_four({.priority = {0, 1, 2, 4}}, "marking 0, 1, 2 and 4");
    }
}

// Under Fire lays its backgrounds over the TC0100SCN's, none of them opaque; Gunbuster's screen
// is mirrored left to right.
TEST(Tc0480scp, TheBackgroundsOverThePictureAndMirrored) {
    {
        BoardRig board("undrfire");
        Noise noise(7);
        stir_buses(noise);
        expect_one_pass_as_four({.opaque_bottom = false}, "the lowest transparent");
    }
    BoardRig board("gunbustr");
    Noise noise(7);
    stir_buses(noise);
    expect_one_pass_as_four({.priority = {0, 1, 2, 4}}, "mirrored");
    expect_one_pass_as_four({.opaque_bottom = false}, "mirrored, the lowest transparent");
}

// A scroll word counts from the side the screen was turned to when it was written, not from the
// side it is turned to now: a state saved after the screen turned brings back each layer's scroll
// as the board that saved it showed it, with the words written before the turn and after it, and
// the words still as they were at power-on.
TEST(Tc0480scp, ALoadedStateScrollsAsTheBoardThatSavedIt) {
    constexpr u32 scp_ram = 0x400000;
    constexpr u32 palette = 0x600000;
    const u32 scrolls[] = {0, 1, 2, 3, 4, 5, 6, 7, 12, 13};
    for (const bool written : {false, true}) {
        BoardRig board("footchmp");
        Noise noise(7);
        const auto write = [&](u32 w, u16 value) { board.write<u16>(scp_control + 2 * w, value); };
        if (written) {
            stir_buses(noise);
            write(15, 0x0000);  // upright
            for (const u32 w : scrolls) write(w, u16(0x31 * (w + 1)));
            write(8, 0x007f);   // background 0 plain, the others zoomed as the noise left them
            write(15, 0x0040);  // turned
            write(1, 0x0123);
            write(13, 0x0045);
        } else {
            // Tiles, scrolls, text and colours, but not one control word.
            for (u32 a = 0; a < 0x10000; a += 2) board.write<u16>(scp_ram + a, u16(noise.next()));
            for (u32 a = 0; a < 0x4000; a += 2) board.write<u16>(palette + a, u16(noise.next()));
        }
        const std::vector<u32> running = draw_picture();
        const std::vector<u8> saved = state_image_save();

        write(15, 0x0000);
        for (const u32 w : scrolls) write(w, 0x0010);
        write(15, 0x0040);
        ASSERT_TRUE(state_image_load(saved));
        EXPECT_EQ(draw_picture(), running) << (written ? "written" : "never written");
    }
}

// The font, pixel by pixel: a row of a character is two words, each pixel a nibble, the leftmost
// in the low nibble of the first word's low byte, then its high nibble, then the high byte's low
// and high nibbles, and the second word likewise. Probed on a 16-bit board (Dead Connection) and
// on a 32-bit one (Gunbuster), upright, with the entry's flips, and with the screen turned.
TEST(Tc0480scp, EveryFontRowDrawsThePensItsNibblesGive) {
    struct Wiring {
        const char* game;
        u32 ram;
        u32 control;
        bool wide_bus;
        Rectangle upright;  // the character's left and top edges, as a pixel
        Rectangle flipped;
    };
    struct Row {
        u16 words[2];
        std::array<u8, 8> pens;
    };
    constexpr Row rows[] = {
        {{0x4321, 0x8765}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {{0xcba9, 0x00ed}, {9, 10, 11, 12, 13, 14, 0, 0}},
        {{0x0001, 0x0000}, {1, 0, 0, 0, 0, 0, 0, 0}},
        {{0x0008, 0x0000}, {8, 0, 0, 0, 0, 0, 0, 0}},
        {{0x0000, 0x2000}, {0, 0, 0, 0, 0, 0, 0, 2}},
    };
    constexpr u32 colour = 2;
    constexpr u32 marker = colour * 16 + 15;
    struct Facing {
        const char* name;
        u16 entry_flips;
        bool screen_flipped;
    };
    // Upright at row 6, column 8, with the text offsets (-X - 3, Y) less the scrolls that text
    // offsets of -1 give (1 across; Gunbuster's 1 down as well), X = 33 and Y = 8 on Dead
    // Connection, 32 and 7 on Gunbuster. Flipped, the upright picture turned half round about
    // the middle of the visible area (Dead Connection's lines 16-239, Gunbuster's 16-255), Dead
    // Connection's three hidden pixels turned to the right with it: 6 further left.
    for (const Wiring& wiring :
         {Wiring{"deadconx", 0x400000, 0x430000, false, pixel(64 - 36 + 1, 48 + 8),
                 pixel(319 - 6 - (64 - 36 + 1) - 7, 16 + 239 - (48 + 8) - 7)},
          Wiring{"gunbustr", 0x800000, 0x830000, true, pixel(64 - 35 + 1, 48 + 7 + 1),
                 pixel(319 - (64 - 35 + 1) - 7, 16 + 255 - (48 + 7 + 1) - 7)}}) {
        for (const auto& [name, entry_flips, screen_flipped] :
             {Facing{"upright", 0, false}, Facing{"flip x", 0x4000, false},
              Facing{"flip y", 0x8000, false}, Facing{"screen flipped", 0, true}}) {
            SCOPED_TRACE(std::string(wiring.game) + ", " + name);
            BoardRig board(wiring.game, graphics_of(0x00));
            // Two words at an even word offset of the chip's RAM or control words.
            const auto pair = [&](u32 base, u32 word, u16 first, u16 second) {
                if (wiring.wide_bus) {
                    board.write<u32>(base + 2 * word, u32(first) << 16 | second);
                } else {
                    board.write<u16>(base + 2 * word, first);
                    board.write<u16>(base + 2 * word + 2, second);
                }
            };
            // Character 1: a row of pen 15 that shows where it landed, then the table's rows.
            pair(wiring.ram, 0x7000 + 16, 0xffff, 0xffff);
            for (u32 r = 0; r < std::size(rows); ++r) {
                pair(wiring.ram, 0x7000 + 16 + 2 * (r + 1), rows[r].words[0], rows[r].words[1]);
            }
            pair(wiring.control, 14, 0, screen_flipped ? 0x0040 : 0x0000);
            // The text at row 6, column 8: an even word.
            pair(wiring.ram, 0x6000u + 64 * 6 + 8, u16(entry_flips | colour << 8 | 1), 0);
            board.draw();
            const Rectangle found = board.extent_of(marker);
            ASSERT_EQ(found.max_x - found.min_x, 7) << "the marker row is one row of 8 pixels";
            ASSERT_EQ(found.max_y, found.min_y);
            const bool mirrored = entry_flips == 0x4000 || screen_flipped;
            const bool upside_down = entry_flips == 0x8000 || screen_flipped;
            EXPECT_EQ(pixel(found.min_x, upside_down ? found.min_y - 7 : found.min_y),
                      screen_flipped ? wiring.flipped : wiring.upright);
            for (int r = 0; r < int(std::size(rows)); ++r) {
                const int y = upside_down ? found.min_y - 1 - r : found.min_y + 1 + r;
                for (int x = 0; x < 8; ++x) {
                    const u8 pen = rows[r].pens[size_t(x)];
                    const u32 drawn = board.color_at(found.min_x + (mirrored ? 7 - x : x), y);
                    if (pen) {
                        EXPECT_EQ(drawn, colour * 16 + pen) << "row " << r << ", pixel " << x;
                    } else {
                        EXPECT_FALSE(drawn / 16 == colour && drawn % 16 != 0)
                            << "row " << r << ", pixel " << x;
                    }
                }
            }
        }
    }
}

// Each background's tile where the chip's offsets put it, unzoomed: layers 0 and 1 as plain
// tilemaps, 2 and 3 through the line renderer, which must land them alike. Layer n's x counts 4n
// further (x value -v - 4n), so on Dead Connection (X = 33, Y = 8) the tile at row 2, column 3
// of layer n lands at (48 - 33 + 4n, 32 + 8). Flipped, the upright picture turned half round
// about the middle of lines 16-239 and of the width, 6 further left for the three hidden pixels
// that turn with it: the tile's own first pixel at (319 - 6 - (48 - 33 + 4n), 255 - 40).
TEST(Tc0480scp, EachBackgroundsTileLandsWhereItsOffsetsPutIt) {
    constexpr u32 scp = 0x400000;
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "upright");
        BoardRig board("deadconx", graphics_of(0x00));
        const u32 row = 2;
        const u32 column = 3;
        for (u32 n = 0; n < 4; ++n) {
            board.write<u16>(scp_control + 2 * (8 + n), 0x007f);
            const u32 tile = scp + 2 * (0x800 * n + 2 * (32 * row + column));
            board.write<u16>(tile, u16(1 + n));
            board.write<u16>(tile + 2, u16(0x45 + n));
        }
        if (flipped) board.write<u16>(scp_control + 2 * 15, 0x0040);
        for (u32 n = 0; n < 4; ++n) {
            const Rectangle corner = flipped ? pixel(319 - 6 - (48 - 33 + 4 * int(n)), 255 - 40)
                                             : pixel(48 - 33 + 4 * int(n), 40);
            EXPECT_EQ(corner_of({.set = 1, .code = 0x45 + n, .color = 1 + n}), corner)
                << "layer " << n;
        }
    }

    // The tile's own flips (attribute bits 14 and 15) and every bit of its colour byte, on layer 0
    // upright, whose tile at row 2, column 3 has its corner at (15, 40).
    struct Attribute {
        u16 word;
        Rectangle corner;
    };
    for (const auto& [word, corner] :
         {Attribute{0x40a5, pixel(15 + 15, 40)}, Attribute{0x805a, pixel(15, 40 + 15)},
          Attribute{0xc0c3, pixel(15 + 15, 40 + 15)}, Attribute{0x00e1, pixel(15, 40)}}) {
        SCOPED_TRACE(testing::Message() << "attribute " << std::hex << word);
        BoardRig board("deadconx", graphics_of(0x00));
        board.write<u16>(scp_control + 2 * 8, 0x007f);
        const u32 tile = scp + 2 * (2 * (32 * 2 + 3));
        board.write<u16>(tile, word);
        board.write<u16>(tile + 2, 0x45);
        EXPECT_EQ(corner_of({.set = 1, .code = 0x45, .color = word & 0xffu}), corner);
    }
}
// A background's line scroll, unzoomed: word j of layer n's area (0x2000 + 0x200n) moves the row
// the line shows right by its value, on the plain layers and through the line renderer alike.
// The tile at row 2, column 3 of layer n (rows 32-47) lies at (15 + 4n, 40).
TEST(Tc0480scp, EachLineScrollWordMovesTheLayerRowItNames) {
    constexpr u32 scp = 0x400000;
    for (const u32 n : {0u, 2u}) {
        for (const auto& [first_word, moved] : {std::pair{32u, true}, std::pair{16u, false}}) {
            SCOPED_TRACE(testing::Message() << "layer " << n << ", words from " << first_word);
            BoardRig board("deadconx", graphics_of(0x00));
            for (u32 m = 0; m < 4; ++m) board.write<u16>(scp_control + 2 * (8 + m), 0x007f);
            const u32 tile = scp + 2 * (0x800 * n + 2 * (32 * 2 + 3));
            board.write<u16>(tile, u16(1 + n));
            board.write<u16>(tile + 2, u16(0x45 + n));
            for (u32 j = first_word; j < first_word + 16; ++j) {
                board.write<u16>(scp + 2 * (0x2000 + 0x200 * n + j), 8);
            }
            EXPECT_EQ(corner_of({.set = 1, .code = 0x45 + n, .color = 1 + n}),
                      pixel(15 + 4 * int(n) + (moved ? 8 : 0), 40));
        }
    }
}

}  // namespace
}  // namespace vesk
