// Dooyong's windows from their first address to their last, and the addresses just outside them:
// each scroll set moves its own layer and no other, each palette window reaches its first and last
// colour and none past it, and each sprite list its last entry.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "core/machine.h"
#include "core/state_image.h"
#include "support/colors_changed.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

constexpr int all_graphics[] = {REGION_TYPE_GFX1, REGION_TYPE_GFX2, REGION_TYPE_GFX3,
                                REGION_TYPE_GFX4, REGION_TYPE_GFX5, REGION_TYPE_GFX6};

// Every graphics byte 0xff (pen 15: clear on every layer but the first, and a plain colour
// there), but for these bytes.
RomFiller clear_but(int region, u32 offset, std::vector<u8> bytes) {
    for (u8& byte : bytes) byte = u8(~byte);
    return inverted_graphics_with({std::begin(all_graphics), std::end(all_graphics)},
                                  {{region, offset, bytes}});
}

std::function<void(BoardRig&, bool)> flip_by(u32 at, u8 on) {
    return [=](BoardRig& b, bool flipped) { b.write(at, flipped ? on : 0); };
}

// A Z80 board's scroll set written byte by byte: x 0x145, y 0x0c. The layer's map is read from
// (0x140 & ~0x1f) / 2 = 0xa0 on, so its tile at column 4, row 3 (map offset 0xa0 + 2 x (8 x 4 + 3)
// = 0xe6) lands at (128 - 5, 96 - 12), and flipped at (480 - 123, 224 - 84) turned. The bytes just
// before and just past the set are then written 0x1f: were either part of it, the x or the map
// column would move. Code 0x123, colour 5: form 1's attribute 0x29, form 2's 0x15, form 3's 0x29.
TEST(DooyongDecodeProbe, EachScrollSetMovesItsOwnLayer) {
    struct Case {
        const char* game;
        const char* layer;
        u32 set;
        u8 state_entry;  // the set's number among the board's saved fields
        u32 flip_at;
        u8 flip_on;
        int gfx;
        int region;
        u32 map;
        u8 attribute;
    };
    const Case cases[] = {
        {"lastday", "background", 0xc000, 0, 0xc010, 0x40, 2, REGION_TYPE_GFX5, 0, 0x29},
        {"lastday", "foreground", 0xc008, 1, 0xc010, 0x40, 3, REGION_TYPE_GFX6, 0, 0x29},
        {"gulfstrm", "background", 0xf018, 0, 0xf008, 0x01, 2, REGION_TYPE_GFX5, 0, 0x29},
        {"gulfstrm", "foreground", 0xf020, 1, 0xf008, 0x01, 3, REGION_TYPE_GFX6, 0, 0x29},
        {"pollux", "background", 0xf018, 0, 0xf008, 0x01, 2, REGION_TYPE_GFX5, 0, 0x29},
        {"pollux", "foreground", 0xf020, 1, 0xf008, 0x01, 3, REGION_TYPE_GFX6, 0, 0x29},
        {"bluehawk", "background", 0xc040, 0, 0xc000, 0x01, 2, REGION_TYPE_GFX3, 0x78000, 0x15},
        {"bluehawk", "foreground", 0xc048, 1, 0xc000, 0x01, 3, REGION_TYPE_GFX4, 0x78000, 0x15},
        {"bluehawk", "third layer", 0xc018, 2, 0xc000, 0x01, 4, REGION_TYPE_GFX5, 0x38000, 0x29},
        {"primella", "background", 0xfc00, 0, 0xf800, 0x10, 1, REGION_TYPE_GFX2, 0x38000, 0x15},
        {"primella", "foreground", 0xfc08, 1, 0xf800, 0x10, 2, REGION_TYPE_GFX3, 0x38000, 0x15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        expect_places({c.game,
                       writes({writes_at(c.set, {0x45, 0x01, 0x00, 0x0c, 0x00}),
                               writes_at(c.set - 1, {0x1f}), writes_at(c.set + 5, {0x1f})}),
                       flip_by(c.flip_at, c.flip_on),
                       {{c.layer,
                         {.set = c.gfx, .code = 0x123, .color = 5},
                         pixel(123, 84),
                         pixel(388, 171)}},
                       clear_but(c.region, c.map + 0xe6, {c.attribute, 0x23})});

        // Bytes 2 and 4 show nothing on the screen (byte 2 is not read, and the y is taken
        // round 256 lines): the set as the board keeps it holds all five, and nothing of the
        // writes beside it.
        BoardRig board(c.game);
        board.write(c.set - 1, 0x77);
        board.write_bytes(c.set, {0x11, 0x12, 0x13, 0x14, 0x15});
        board.write(c.set + 5, 0x66);
        const std::vector<u8> image = state_image_save();
        EXPECT_EQ((state_entry<std::array<u8, 5>>(
                      image, "dooyong 0 " + std::to_string(int(c.state_entry)))),
                  (std::array<u8, 5>{0x11, 0x12, 0x13, 0x14, 0x15}));
    }
}

// R-Shark's four sets of five words: x 0x145 (words 0 and 1), y 0x10c (words 3 and 4). The map is
// read from 4 x 0x140 = 0x500 on; its tile at column 10, row 20 (offset 0x500 + 64 x 10 + 2 x 20
// = 0x7a8, its colour at half that past the layer's colour map) lands at (160 - 5, (320 - 268) &
// 0x1ff) = (155, 52), and flipped at (496 - 155, 240 - 52) turned. The words just before and just
// past each set are then written 0x1f.
TEST(DooyongDecodeProbe, EachOfRSharksScrollSetsMovesItsOwnLayer) {
    struct Case {
        const char* layer;
        u32 set;
        int gfx;
        int region;
        u32 colors;
    };
    const Case cases[] = {
        {"layer 1", 0x3c4000, 4, REGION_TYPE_GFX5, 0x60000},
        {"layer 2", 0x3c4010, 3, REGION_TYPE_GFX4, 0x40000},
        {"layer 3", 0x3cc000, 2, REGION_TYPE_GFX3, 0x20000},
        {"layer 4", 0x3cc010, 1, REGION_TYPE_GFX2, 0x00000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        expect_places(
            {"rshark",
             [&](BoardRig& b) {
                 const u16 words[] = {0x45, 0x01, 0x00, 0x0c, 0x01};
                 for (u32 i = 0; i < 5; ++i) b.write<u16>(c.set + 2 * i, words[i]);
                 b.write<u16>(c.set - 2, 0x1f);
                 b.write<u16>(c.set + 10, 0x1f);
             },
             [](BoardRig& b, bool flipped) { b.write<u16>(0x3c0014, flipped ? 1 : 0); },
             {{c.layer,
               {.set = c.gfx, .code = 0x122, .color = 7},
               pixel(155, 52),
               pixel(356, 203)}},
             inverted_graphics_with({std::begin(all_graphics), std::end(all_graphics)},
                                    {{c.region, 0x7a8, {u8(~0x01), u8(~0x22)}},
                                     {REGION_TYPE_GFX6, c.colors + 0x7a8 / 2, {u8(~0x07)}}})});
    }
}

// A byte written at each end of a palette window, and just before and past it, changes the colour
// its place names and no other: two bytes a colour, low byte first (R-Shark's a word a colour).
TEST(DooyongDecodeProbe, EachPaletteWindowReachesItsFirstAndLastColour) {
    struct Case {
        const char* game;
        u32 address;
        std::set<u32> changed;
    };
    const Case cases[] = {
        {"lastday", 0xc7ff, {}},      {"lastday", 0xc800, {0}},     {"lastday", 0xcfff, {1023}},
        {"lastday", 0xd000, {}},      {"gulfstrm", 0xf7ff, {}},     {"gulfstrm", 0xf800, {0}},
        {"gulfstrm", 0xffff, {1023}}, {"pollux", 0xf7ff, {}},       {"pollux", 0xf800, {0}},
        {"pollux", 0xffff, {1023}},   {"bluehawk", 0xc7ff, {}},     {"bluehawk", 0xc800, {0}},
        {"bluehawk", 0xcfff, {1023}}, {"bluehawk", 0xd000, {}},     {"primella", 0xefff, {}},
        {"primella", 0xf000, {0}},    {"primella", 0xf7ff, {1023}}, {"primella", 0xf800, {}},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game);
        EXPECT_EQ(colors_changed_by([&] { board.write(c.address, 0xff); }), c.changed)
            << c.game << " at " << std::hex << c.address;
    }
    const std::pair<u32, std::set<u32>> rshark[] = {
        {0x3c7ffe, {}}, {0x3c8000, {0}}, {0x3c8ffe, {2047}}, {0x3c9000, {}}};
    for (const auto& [address, changed] : rshark) {
        BoardRig board("rshark");
        EXPECT_EQ(colors_changed_by([&] { board.write<u16>(address, 0x1234); }), changed)
            << "rshark at " << std::hex << address;
    }
}

// The last entry of each Z80 board's sprite list (32 bytes before the window's end) is drawn: code
// 0x47 with bits 8-10 = 3, colour 5, x 0x120, y 100; its place upright and flipped (498 - x,
// 240 - y). The same bytes an entry past the window's end draw no sprite.
TEST(DooyongDecodeProbe, EachSpriteListEndsAtItsWindowsLastEntry) {
    struct Case {
        const char* game;
        u32 window;
        u32 flip_at;
        u8 flip_on;
        Rectangle upright, flipped;
    };
    const Case cases[] = {
        {"lastday", 0xf000, 0xc010, 0x40, pixel(288, 100), pixel(225, 155)},
        {"gulfstrm", 0xd000, 0xf008, 0x01, pixel(288, 100), pixel(225, 155)},
        {"pollux", 0xd000, 0xf008, 0x01, pixel(288, 100), pixel(225, 155)},
        {"bluehawk", 0xe000, 0xc000, 0x01, pixel(288, 106), pixel(225, 149)},
    };
    for (const Case& c : cases) {
        // Blue Hawk's byte 28 bit 1 keeps its y on the screen.
        const auto entry = [&](u32 at) {
            return writes({writes_at(at, {0x47, 0x75, 100, 0x20}), writes_at(at + 28, {0x02})});
        };
        const auto eof = [](BoardRig&) { Machine->mdesc->video_eof_fn(); };
        expect_places(
            {c.game,
             writes({entry(c.window + 0xfe0), eof}),
             flip_by(c.flip_at, c.flip_on),
             {{"last entry", {.set = 1, .code = 0x347, .color = 5}, c.upright, c.flipped}},
             graphics_of(0xff)});
        if (c.window + 0x1000 > 0xffff) continue;
        expect_places({c.game,
                       writes({entry(c.window + 0x1000), eof}),
                       flip_by(c.flip_at, c.flip_on),
                       {{"past the list", {.set = 1, .code = 0x347, .color = 5}, nowhere, nowhere}},
                       graphics_of(0xff)});
    }
}

// The addresses beside each board's five ports read no port: with every port set to a value of its
// own, a byte written there is what reads back, as from any address no row maps.
TEST(DooyongDecodeProbe, NoPortAnswersBesideItsWindow) {
    const std::pair<const char*, std::vector<u32>> cases[] = {
        {"lastday", {0xc00f, 0xc015}},
        {"gulfstrm", {0xf005}},
        {"pollux", {0xf005}},
        {"bluehawk", {0xc005}},
        {"primella", {0xf801, 0xf80f, 0xf841, 0xf850}},
    };
    for (const auto& [game, addresses] : cases) {
        BoardRig board(game);
        for (int port = 0; port < 5; ++port) set_port(port, port_probe_values[port]);
        for (const u32 address : addresses) {
            board.write(address, 0xa5);
            EXPECT_EQ(board.read(address), 0xa5) << game << " at " << std::hex << address;
        }
    }
}

}  // namespace
}  // namespace vesk
