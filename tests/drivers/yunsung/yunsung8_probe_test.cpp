// Yun Sung 8-bit board: each layer's place, facing and pens, the colours, the switch banks and what
// a reset and a loaded state leave, worked out from the board's own description.
#include <gtest/gtest.h>

#include "base/bits.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/dots.h"
#include "support/element_probe.h"
#include "support/state_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 background_quarter = 0x100000 / 4;  // cannball's background ROMs
constexpr u32 foreground_half = 0x40000 / 2;

// Background tile 1: each pixel of row 0 a byte of its own quarter of the region (pixels 0-3 the
// first byte of each quarter, 4-7 the second), a byte a pen; row 1 two bytes further on.
// Foreground tile 2: pixels 0 and 1 the low and high nibbles of a byte in the upper half, 2 and 3
// those of the lower half, then 4-7 the same from the next bytes.
RomFiller marked_tiles() {
    std::vector<GraphicsBytes> fills;
    const u8 pens[8] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
    for (u32 x = 0; x < 8; ++x) {
        fills.push_back(
            {REGION_TYPE_GFX1, (x & 3) * background_quarter + 16 + (x >> 2), {pens[x]}});
    }
    fills.push_back({REGION_TYPE_GFX1, 16 + 2, {0xc3}});  // row 1, pixel 0
    fills.push_back({REGION_TYPE_GFX2, foreground_half + 32, {0x21, 0x53, 0x0c}});
    fills.push_back({REGION_TYPE_GFX2, 32, {0x84, 0x96}});
    return graphics_with(std::move(fills));
}

// Tile 137 (column 9, row 2) of the layer whose RAM the window's tile part reaches.
void place_tile(BoardRig& board, u8 bank, u16 code, u8 attribute) {
    board.out(0x00, bank);
    board.write(0xd000 + 2 * 137, u8(code));
    board.write(0xd001 + 2 * 137, u8(code >> 8));
    board.write(0xc800 + 137, attribute);
}

TEST(Yunsung8Probe, EachLayerLandsAndFacesWithItsPens) {
    struct Case {
        const char* name;
        u8 bank;  // bit 0: the background's RAM A, else the foreground's RAM B
        u16 code;
        u8 attribute;
        u8 flip;
        std::vector<Dot> dots;
    };
    // Tile 137 lies at (72, 16); with both axes flipped over the 512 x 256 map its pixel (x, y)
    // is at (439 - x, 239 - y). Background colour c is entries 256c + pen, foreground 16c + pen.
    const Case cases[] = {
        {"background",
         0x01,
         1,
         0x03,
         0,
         {{72, 16, 0x301},
          {73, 16, 0x302},
          {74, 16, 0x304},
          {75, 16, 0x308},
          {76, 16, 0x310},
          {77, 16, 0x320},
          {78, 16, 0x340},
          {79, 16, 0x380},
          {72, 17, 0x3c3}}},
        {"background colour is attribute & 7, code wraps",
         0x01,
         0x4001,
         0xfd,
         0,
         {{72, 16, 0x501}, {79, 16, 0x580}}},
        {"background flipped",
         0x01,
         1,
         0x03,
         1,
         {{439, 239, 0x301}, {432, 239, 0x380}, {439, 238, 0x3c3}}},
        {"foreground",
         0x00,
         2,
         0x25,
         0,
         {{72, 16, 0x251},
          {73, 16, 0x252},
          {74, 16, 0x254},
          {75, 16, 0x258},
          {76, 16, 0x253},
          {77, 16, 0x255},
          {78, 16, 0x256},
          {79, 16, 0x259},
          {72, 17, 0x25c},
          {73, 17, 0}}},
        {"foreground colour is attribute & 0x3f", 0x00, 2, 0xc1, 0, {{72, 16, 0x011}}},
        {"foreground flipped",
         0x00,
         2,
         0x25,
         1,
         {{439, 239, 0x251}, {432, 239, 0x259}, {439, 238, 0x25c}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig board("cannball", marked_tiles());
        place_tile(board, c.bank, c.code, c.attribute);
        board.out(0x06, c.flip);
        board.draw();
        expect_dots(board, c.dots);
    }
}

// The foreground's pen 0 shows the background; bit 4 of the main bank hides the background (pen 0
// everywhere), bit 5 the foreground.
TEST(Yunsung8Probe, TheForegroundLiesOverTheBackgroundAndEachCanBeHidden) {
    BoardRig board("cannball", marked_tiles());
    place_tile(board, 0x01, 1, 0x03);
    place_tile(board, 0x00, 2, 0x25);
    const std::pair<u8, std::vector<Dot>> cases[] = {
        {0x00, {{72, 16, 0x251}, {73, 17, 0x300}}},
        {0x10, {{72, 16, 0x251}, {73, 17, 0}}},
        {0x20, {{72, 16, 0x301}, {73, 17, 0x300}}},
    };
    for (const auto& [bank, dots] : cases) {
        board.out(0x01, bank);
        board.draw();
        for (const Dot& dot : dots) {
            EXPECT_EQ(board.color_at(dot.x, dot.y), dot.color) << int(bank) << ": " << dot.x;
        }
    }
}

// Each colour a little-endian word, 5 bits a gun widened as (v << 3) | (v >> 2); RAM A's are
// entries 0x400-0x7ff, RAM B's 0-0x3ff.
TEST(Yunsung8Probe, EachColourWordGivesItsEntry) {
    BoardRig board("cannball");
    struct Case {
        u8 bank;
        u32 offset;
        u16 word;
        u32 entry;
        Rgb rgb;
    };
    const Case cases[] = {
        {0x00, 10, 0x7d51, 5, {0x8c, 0x52, 0xff}},
        {0x02, 10, 0x7d51, 0x405, {0x8c, 0x52, 0xff}},
        {0x02, 0x7fe, 0x001f, 0x7ff, {0xff, 0, 0}},
        {0x00, 0, 0x03e0, 0, {0, 0xff, 0}},
    };
    for (const Case& c : cases) {
        board.out(0x00, c.bank);
        board.write(0xc000 + c.offset, u8(c.word));
        board.write(0xc001 + c.offset, u8(c.word >> 8));
        EXPECT_EQ(palette_get_color(c.entry), c.rgb) << c.entry;
    }
}

// The two DIP banks are ports 3 and 4, read at 0x03 and 0x04.
TEST(Yunsung8Probe, EachPortReadsWhereTheProgramLooks) {
    for (const char* game : {"cannball", "magix"}) {
        BoardRig board(game);
        for (int port = 3; port < 5; ++port) {
            const u8 value = u8(0x11 * (port + 1) ^ 0x80);
            set_switches(port, value);
            EXPECT_EQ(board.in(u32(port)), value) << game << " port " << port;
        }
    }
}

// A reset puts the video bank at 0: the window reaches RAM B for both parts. A loaded state brings
// back the colours and the tiles the saved run wrote.
TEST(Yunsung8Probe, AResetAndALoadLeaveWhatThePartSays) {
    BoardRig board("cannball", marked_tiles());
    board.out(0x00, 0x03);
    board.write(0xc000, 0x5a);
    board.write(0xc800, 0xa5);
    request_machine_reset();
    board.run_frames(1);
    EXPECT_EQ(board.read(0xc000), 0x00);
    EXPECT_EQ(board.read(0xc800), 0x00);
    board.out(0x00, 0x03);
    EXPECT_EQ(board.read(0xc000), 0x5a);
    EXPECT_EQ(board.read(0xc800), 0xa5);

    expect_a_load_to_show_the_saved_writes(
        board,
        [&] {
            place_tile(board, 0x03, 1, 0x03);
            board.write(0xc000 + 2 * 0x301, 0x1f);
            board.write(0xc001 + 2 * 0x301, 0x00);
        },
        [&] {
            place_tile(board, 0x03, 1, 0x04);
            board.write(0xc000 + 2 * 0x301, 0x00);
            board.write(0xc001 + 2 * 0x301, 0x7c);
        },
        [&] {
            board.draw();
            const Rgb rgb = palette_get_color(0x701);
            return std::vector<u32>{board.color_at(72, 16), rgb.red, rgb.green, rgb.blue};
        });
}

// The video window: bit 1 of the video bank puts RAM A (set) or RAM B behind the palette part,
// 0xc000-0xc7ff, and bit 0 behind the tile part, 0xc800-0xdfff; RAM lies past it at 0xe000. Each
// RAM is written whole through the window with a byte of its own at each part's first and last
// address, then read through every bank value.
TEST(Yunsung8Probe, EachPartOfTheWindowReachesTheRamItsBankBitChooses) {
    BoardRig board("cannball");
    constexpr u32 ends[] = {0xc000, 0xc7ff, 0xc800, 0xdfff};
    const auto value = [](bool a, u32 i) { return u8((a ? 0xa0 : 0xb0) + i); };
    for (const bool a : {true, false}) {
        board.out(0x00, a ? 3 : 0);
        for (u32 i = 0; i < 4; ++i) board.write(ends[i], value(a, i));
    }
    board.write(0xe000, 0x5e);
    for (u8 bank = 0; bank < 4; ++bank) {
        board.out(0x00, bank);
        for (u32 i = 0; i < 4; ++i) {
            const bool a = i < 2 ? bit(bank, 1) : bit(bank, 0);
            EXPECT_EQ(board.read(ends[i]), value(a, i))
                << "bank " << int(bank) << ", " << std::hex << ends[i];
        }
        EXPECT_EQ(board.read(0xe000), 0x5e) << "bank " << int(bank);
    }
}

// Bank 1 of the main CPU: bank n reaches the region's 16 KB from n x 0x4000 for n 0-2 and from
// (n + 1) x 0x4000 for n 3-7, over its hole at 0xc000-0xffff; the program ROM, loaded round the
// hole, thus shows its own 16 KB from n x 0x4000 in every bank. Bits 4 and 5 beside the bank do
// not move it.
TEST(Yunsung8Probe, EachProgramBankReachesItsSixteenKilobytes) {
    const auto byte = [](u32 offset) { return u8(offset ^ offset >> 8 ^ offset >> 13); };
    BoardRig board("cannball", numbered_regions({REGION_TYPE_CPU1}, byte));
    for (u8 n = 0; n < 8; ++n) {
        const u32 start = n * 0x4000u;  // in the ROM file
        for (const u8 extra : {0x00, 0x30}) {
            board.out(0x01, u8(n | extra));
            EXPECT_EQ(board.read(0x8000), byte(start)) << "bank " << int(n);
            EXPECT_EQ(board.read(0xbfff), byte(start + 0x3fff)) << "bank " << int(n);
        }
    }
}

}  // namespace
}  // namespace vesk
