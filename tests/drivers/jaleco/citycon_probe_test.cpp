// The City Connection board against the values its description gives: the characters as the
// init's expansion and the five-plane layout leave them (a pixel's row within its character above
// its two bits), the sprite and background layouts; a character's pixels in its line's own colours,
// upright and flipped, the palette RAM's colours each line's byte selects, the status rows left
// unscrolled; a background tile from its page's map and colour table under the halved
// scroll; a sprite's place by its bytes and the flip; the sprites' order; the ports, and the two
// command latches as the sound CPU reads them through the YM2203's ports.
#include <gtest/gtest.h>

#include <utility>

#include "base/bits.h"
#include "core/machine.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "video/palette.h"

namespace vesk {
namespace {

u8 char_byte(u32 at) { return u8(at * 97 + (at >> 3) * 11 + 1); }

// The character ROM's bytes numbered; the background map page 2 holds code 0x77 at index 394
// (column 10, row 12), in colour 5, and 0 elsewhere.
void citycon_roms(const RomFile& file, std::span<u8> bytes) {
    graphics_of(0)(file, bytes);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const u32 at = u32(file.entry->offset + i);
        if (file.region->region == REGION_TYPE_GFX1) bytes[i] = char_byte(at);
        if (file.region->region == REGION_TYPE_GFX4) {
            bytes[i] = at == 0x2000 + 394 ? 0x77 : at == 0xc000 + 0x200 + 0x77 ? 5 : 0;
        }
    }
}

// Pixel x of row r of character c: its two bits from the high and low nibble of the ROM's byte
// 8c + r (pixels 4-7 from the byte 0x800 on), and the row above them where they are not 0.
u32 char_pen(u32 c, int x, int r) {
    const u8 s = char_byte((x < 4 ? 0 : 0x800) + 8 * c + u32(r));
    const int n = 3 - x % 4;
    const u32 value = bit(s, n) * 2u + bit(s, n + 4);
    return value ? u32(r) * 4 + value : 0;
}

TEST(CityconProbe, TheLayoutsPixelByPixel) {
    BoardRig board("citycon", citycon_roms);
    for (const u32 c : {0u, 1u, 37u, 255u}) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                ASSERT_EQ(decoded_pen(0, c, x, y), char_pen(c, x, y))
                    << c << " at " << x << ", " << y;
            }
        }
    }
    const std::vector<u32> x = run(0, 4) + run(0x4000, 4);
    for (const u32 start : {0u, 0x1000u}) {
        expect_layout({start ? 2 : 1,
                       REGION_TYPE_GFX2,
                       0x4000,
                       start,
                       128,
                       {4, 0, 0x10004, 0x10000},
                       x,
                       run(0, 16, 8),
                       128,
                       0,
                       16});
    }
    for (const int set : {3, 9, 14}) {
        expect_layout({set,
                       REGION_TYPE_GFX3,
                       0x18000,
                       0x1000 * u32(set - 3),
                       256,
                       {4, 0, 0x60004, 0x60000},
                       x,
                       run(0, 8, 8),
                       64,
                       256,
                       16});
    }
}

// Character 0x41 at column 5, row 10: each pixel whose bits are not 0 in colour 640 + 4y + its
// bits, y its line; flipped, the picture turns about the 256 x 256 screen and each line keeps its
// colours.
TEST(CityconProbe, ACharactersPixelsTakeTheirLinesColours) {
    BoardRig board("citycon", citycon_roms);
    board.write(0x1000 + (10 << 5) + 5, 0x41);
    for (const bool flipped : {false, true}) {
        board.write(0x3000, flipped);
        board.draw();
        for (int r = 0; r < 8; ++r) {
            for (int x = 0; x < 8; ++x) {
                const u32 pen = char_pen(0x41, x, r);
                if (!pen) continue;
                const int sx = 40 + x, sy = 80 + r;
                EXPECT_EQ(board.color_at(flipped ? 255 - sx : sx, flipped ? 255 - sy : sy),
                          640 + 4 * u32(sy) + pen % 4)
                    << x << ", " << r << (flipped ? " flipped" : "");
            }
        }
    }
}

// Character 0x41 at column 5 of row 3 and of row 10 under a scroll of 0x0010: the status area's
// rows 0-5 stay put, row 10 moves 16 to the left.
TEST(CityconProbe, TheCharactersScrollBelowTheStatusArea) {
    BoardRig board("citycon", citycon_roms);
    board.write_bytes(0x3004, {0x00, 0x10});
    for (const auto& [row, shift] : {std::pair{3, 0}, {10, 16}}) {
        board.write(0x1000 + u32(row << 5) + 5, 0x41);
        board.draw();
        for (int r = 0; r < 8; ++r) {
            for (int x = 0; x < 8; ++x) {
                const u32 pen = char_pen(0x41, x, r);
                if (!pen) continue;
                const int sx = 40 + x - shift, sy = 8 * row + r;
                EXPECT_EQ(board.color_at(sx, sy), 640 + 4 * u32(sy) + pen % 4)
                    << "row " << row << ": " << x << ", " << r;
            }
        }
    }
}

// Line y's four colours 640 + 4y + j are palette RAM's colours 512 + 4s + j, s the line's byte at
// 0x2000 + y, each gun times 17; a line takes its own, whatever its neighbours hold.
TEST(CityconProbe, EachLineTakesTheColoursItsByteSelects) {
    struct Case {
        int line;
        u8 selector;
        u32 j;
        u8 red_green, blue;
        Rgb shown;
    } const cases[] = {
        {83, 7, 2, 0x5a, 0x30, {85, 170, 51}},
        {84, 0, 1, 0x12, 0xf0, {17, 34, 255}},
        {200, 31, 3, 0xc3, 0x90, {204, 51, 153}},
        // The RAM's first and last bytes: lines 0 and 255, both off the screen, still take theirs.
        {0, 9, 0, 0x3c, 0x50, {51, 204, 85}},
        {255, 30, 3, 0x96, 0xa0, {153, 102, 170}},
    };
    BoardRig board("citycon", citycon_roms);
    for (const Case& c : cases) {
        board.write(0x2000 + u32(c.line), c.selector);
        const u32 entry = 512 + 4 * u32(c.selector) + c.j;
        board.write_bytes(0x3800 + 2 * entry, {c.red_green, c.blue});
    }
    board.draw();
    for (const Case& c : cases) {
        EXPECT_EQ(palette_get_color(640 + 4 * u32(c.line) + c.j), c.shown) << "line " << c.line;
    }
}

// Page 2's cell (10, 12) at (80 - 64 / 2, 96); a sprite of set 2 with byte 0 139 and byte 3 60.
TEST(CityconProbe, ABackgroundTileAndASpriteLandWhereTheirBytesPutThem) {
    const auto control = [](u8 other) {
        return [other](BoardRig& b, bool flipped) { b.write(0x3000, u8(other | flipped)); };
    };
    const PlacedBoard boards[] = {
        {"citycon",
         writes_at(0x3004, {0x00, 0x40}),
         control(0x20),
         {{"background", {3 + 2, 0x77, 5}, pixel(48, 96), pixel(207, 159)}},
         citycon_roms},
        // Bit 4 set: not mirrored upright, mirrored flipped (x 248 - 60, y 139 + 1, upside down):
        // each corner at the mirror of its upright place across the 256 x 256 screen.
        {"citycon",
         writes_at(0x2800, {139, 0x85, 0x13, 60}),
         control(0),
         {{"sprite", {2, 0x05, 3}, pixel(60, 100), pixel(195, 155)}}},
        {"citycon",
         writes_at(0x2800, {139, 0x85, 0x03, 60}),
         control(0),
         {{"sprite, bit 4 clear", {2, 0x05, 3}, pixel(67, 100), pixel(188, 155)}}},
    };
    for (const PlacedBoard& board : boards) expect_places(board);
}

// Two sprites at one place, all pen 1: the first entry is drawn last, on top.
TEST(CityconProbe, TheFirstSpriteLiesOnTop) {
    for (const auto& [first, second] : {std::pair{2u, 7u}, {7u, 2u}}) {
        BoardRig board("citycon", graphics_of(0));
        fill_element(1, 0x05, 1);
        fill_element(1, 0x06, 1);
        board.write_bytes(0x2800, {139, 0x05, u8(0x10 | first), 60});
        board.write_bytes(0x2804, {139, 0x06, u8(0x10 | second), 60});
        board.draw();
        EXPECT_EQ(board.color_at(62, 102), first * 16 + 1);
    }
}

// The player's port by the flip, the two switch banks; each command latch through the YM2203's
// port A and port B.
TEST(CityconProbe, EveryPortWhereItsHandlerReadsIt) {
    expect_port_reads("citycon", {{0x3000, 0}, {0x3001, 2}, {0x3002, 3}});
    expect_port_reads("citycon", {{0x3000, 1}}, 8, [](BoardRig& b) { b.write(0x3000, 1); });
    BoardRig board("citycon");
    board.write(0x3001, 0x5a);
    board.write(0x3002, 0xc3);
    board.run_frames(1);
    for (const auto& [reg, latch] : {std::pair{0x0e, 0x5a}, {0x0f, 0xc3}}) {
        board.write(0x6000, u8(reg), 1);
        EXPECT_EQ(board.read(0x6001, 1), latch) << "register " << reg;
    }
}

}  // namespace
}  // namespace vesk
