// The Psychic 5 board against the values its description gives: the three sets pixel by pixel;
// a background tile pixel by pixel at its cell under both scrolls with its flips; the text's cells
// and the empty attribute; a sprite's place, its large form's four elements and their flips, and
// none out of play; the background's colours plain, dimmed in play and grey; the clipping states'
// rectangles from the first and ninth sprites; the window's pages, the inputs it reads, the bank
// and page read back; the background after a state load; the command at the sound CPU's latch.
#include <gtest/gtest.h>

#include "base/bits.h"
#include "core/scheduler.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "support/state_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 window = 0xc000;
constexpr u32 text_ram = 0xd000;  // page 1
constexpr u32 io = 0xc000;        // page 1
constexpr u32 sprites = 0xf200;

void page(BoardRig& board, u8 value) { board.write(0xf003, value); }

// In play, the text RAM's byte 0x7c6 is 0x48; the background on; every text cell empty.
void in_play(BoardRig& board, bool on = true) {
    page(board, 1);
    for (u32 cell = 0; cell < 1024; ++cell) board.write(text_ram + 2 * cell + 1, 0xff);
    board.write(text_ram + 0x7c6, on ? 0x48 : 0);
    board.write(io + 0x30c, 0x01);
}

TEST(Psychic5Probe, TheThreeSetsPixelByPixel) {
    BoardRig board("psychic5");
    const std::vector<u32> x16 = run(0, 8, 4) + run(512, 8, 4);
    expect_layout(
        {0, REGION_TYPE_GFX1, 0x20000, 0, 1024, {0, 1, 2, 3}, x16, run(0, 16, 32), 1024, 0, 16});
    expect_layout(
        {1, REGION_TYPE_GFX2, 0x20000, 0, 1024, {0, 1, 2, 3}, x16, run(0, 16, 32), 1024, 256, 16});
    expect_layout({2,
                   REGION_TYPE_GFX3,
                   0x8000,
                   0,
                   1024,
                   {0, 1, 2, 3},
                   run(0, 8, 4),
                   run(0, 8, 32),
                   256,
                   512,
                   16});
}

u8 tile_byte(u32 at) { return u8(at * 131 + (at >> 7) * 3 + 1); }

// Cell (20, 18) of the background, at (320 - 261, 288 - 259) under the scrolls 0x105 and 0x103,
// each pixel of its pen in colour 5, mirrored by attribute bit 4 and upside down by bit 5.
TEST(Psychic5Probe, ABackgroundTilesPixelsLandWhereItsCellAndScrollsPutThem) {
    struct Case {
        const char* what;
        u8 scrolls[4];  // I/O 0x308-0x30b
        int column, row;
        int x, y;  // where the tile shows
    } const cases[] = {
        // x 0x105, y 0x103: cell (20, 18) at (320 - 261, 288 - 259).
        {"scroll bit 8", {0x05, 0x01, 0x03, 0x01}, 20, 18, 59, 29},
        // x 0x205 (0x309's bits 0-1 alone count), y 3 (0x30b's bit 0 alone): cell (35, 2) at
        // (560 - 517, 32 - 3).
        {"x scroll bit 9", {0x05, 0x06, 0x03, 0x02}, 35, 2, 43, 29},
    };
    for (const Case& c : cases) {
        for (const u8 flips : {0x00, 0x10, 0x20, 0x30}) {
            SCOPED_TRACE(testing::Message()
                         << c.what << ", attribute bits " << std::hex << int(flips));
            BoardRig board("psychic5", numbered_regions({REGION_TYPE_GFX2}, tile_byte));
            in_play(board);
            board.write_bytes(io + 0x308, {c.scrolls[0], c.scrolls[1], c.scrolls[2], c.scrolls[3]});
            page(board, 0);
            board.write_bytes(window + 2 * u32(c.column * 32 + c.row),
                              {0x23, u8(0x45 | flips)});  // code 0x123
            board.draw();
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    const int sx = bit(flips, 4) ? 15 - x : x, sy = bit(flips, 5) ? 15 - y : y;
                    ASSERT_EQ(board.color_at(c.x + sx, c.y + sy),
                              256 + 5 * 16 + decoded_pen(1, 0x123, x, y))
                        << x << ", " << y;
                }
            }
        }
    }
}

// Text cell (5, 10) by columns; a sprite at (60, 100), its large form two by two, counted down
// each column first; x and y bit 8 taking 256 off.
TEST(Psychic5Probe, TheTextAndTheSpritesLandWhereTheirBytesPutThem) {
    const auto playing = [](BoardRig& b) { in_play(b); };
    const PlacedBoard boards[] = {
        {"psychic5",
         writes({playing, writes_at(text_ram + 2 * (5 * 32 + 10), {0x23, 0x55}),
                 writes_at(text_ram + 2 * (6 * 32 + 10), {0x24, 0xff})}),
         {},
         {{"text", {2, 0x123, 5}, pixel(47, 80), {}},
          {"an empty cell", {2, 0x24, 15}, nowhere, {}}},
         graphics_of(0xff)},
        {"psychic5",
         writes({playing, writes_at(sprites + 11, {100, 60, 0x40, 0x23, 0x03})}),
         {},
         {{"sprite", {0, 0x123, 3}, pixel(60, 100), {}}},
         graphics_of(0xff)},
        {"psychic5",
         writes({playing, writes_at(sprites + 11, {100, 60, 0x08, 0x40, 0x03})}),
         {},
         {{"large, 0", {0, 0x40, 3}, pixel(60, 100), {}},
          {"large, 1", {0, 0x41, 3}, pixel(60, 116), {}},
          {"large, 2", {0, 0x42, 3}, pixel(76, 100), {}},
          {"large, 3", {0, 0x43, 3}, pixel(76, 116), {}}},
         graphics_of(0xff)},
        {"psychic5",
         writes({playing, writes_at(sprites + 11, {100, 60, 0x18, 0x40, 0x03})}),
         {},
         {{"large mirrored, 0", {0, 0x40, 3}, pixel(91, 100), {}},
          {"large mirrored, 2", {0, 0x42, 3}, pixel(75, 100), {}}},
         graphics_of(0xff)},
        {"psychic5",
         writes({playing, writes_at(sprites + 11, {100, 60, 0x28, 0x40, 0x03})}),
         {},
         {{"large upside down, 0", {0, 0x40, 3}, pixel(60, 131), {}},
          {"large upside down, 1", {0, 0x41, 3}, pixel(60, 115), {}}},
         graphics_of(0xff)},
        {"psychic5",
         writes({playing, writes_at(sprites + 11, {0x10, 0x08, 0x0d, 0x40, 0x03})}),
         {},
         {{"large at (8 - 256, 16 - 256)", {0, 0x43, 3}, nowhere, {}}},
         graphics_of(0xff)},
        // The list's last entry (95, bytes 0xf7fb-0xf7ff) is drawn; an entry's place past it
        // (0xf80b, work RAM) is not. An entry is empty only with y 0xf0 and colour 0 together.
        {"psychic5",
         writes({playing, writes_at(sprites + 95 * 16 + 11, {100, 60, 0x40, 0x23, 0x03}),
                 writes_at(sprites + 0x600 + 11, {120, 80, 0x40, 0x24, 0x04})}),
         {},
         {{"the last entry", {0, 0x123, 3}, pixel(60, 100), {}},
          {"past the last entry", {0, 0x124, 4}, nowhere, {}}},
         graphics_of(0xff)},
        {"psychic5",
         writes({playing, writes_at(sprites + 16 + 11, {0xf0, 60, 0x40, 0x23, 0x00}),
                 writes_at(sprites + 32 + 11, {100, 80, 0x40, 0x24, 0x00})}),
         {},
         {{"empty: y 0xf0, colour 0", {0, 0x123, 0}, nowhere, {}},
          {"colour 0 at another y", {0, 0x124, 0}, pixel(80, 100), {}}},
         graphics_of(0xff)},
        {"psychic5",
         writes({[](BoardRig& b) { in_play(b, false); },
                 writes_at(sprites + 11, {100, 60, 0x00, 0x23, 0x03})}),
         {},
         {{"out of play", {0, 0x23, 3}, nowhere, {}}},
         graphics_of(0xff)},
    };
    for (const PlacedBoard& board : boards) expect_places(board);
}

// Colour 256 + 7 from the pair at 0x80e: red 12, green 9, blue 6 through the weights 14, 31, 67
// and 143.
u8 weighted(u32 nibble) {
    const u8 weights[] = {14, 31, 67, 143};
    u32 level = 0;
    for (int n = 0; n < 4; ++n) level += bit(nibble, n) ? weights[n] : 0;
    return u8(level);
}

TEST(Psychic5Probe, TheBackgroundsColoursPlainDimmedAndGrey) {
    const u8 r = weighted(12), g = weighted(9), b = weighted(6);
    const u8 u = u8(int(0.299 * r + 0.587 * g + 0.114 * b));
    struct Case {
        const char* what;
        bool play;
        u8 mode;     // I/O 0x30c
        u8 dims[2];  // 0x5fe, 0x5ff
        Rgb shown;
    } const cases[] = {
        {"plain", false, 0x01, {0x21, 0x30}, {r, g, b}},
        {"dimmed in play",
         true,
         0x01,
         {0x21, 0x30},
         {u8(r / 16 * 13), u8(g / 16 * 14), u8(b / 16 * 12)}},
        {"grey", true, 0x03, {0x21, 0x30}, {u, u, u}},
        {"grey, mode 2", false, 0x03, {0x21, 0x32}, {u8(int(0.6 * u)), 0, u8(int(0.8 * u))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("psychic5");
        in_play(board, c.play);
        board.write(io + 0x30c, c.mode);
        board.write_bytes(window + 0x80e, {0xc9, 0x60});
        board.write_bytes(window + 0x5fe, {c.dims[0], c.dims[1]});
        board.draw();
        EXPECT_EQ(palette_get_color(256 + 7), c.shown);
    }
    BoardRig board("psychic5");
    page(board, 1);
    board.write_bytes(window + 0x40e, {0xc9, 0x60});
    board.write_bytes(window + 0xa0e, {0xc9, 0x60});
    EXPECT_EQ(palette_get_color(7), (Rgb{r, g, b})) << "a sprite colour";
    EXPECT_EQ(palette_get_color(512 + 7), (Rgb{r, g, b})) << "a text colour";
}

// Out of play the background shows within the state's rectangle: from a first sprite at y 0x90
// (state 1) down; up to one at y 0x40 (state 2); from the ninth's y 0x40 (state 4); from a first
// sprite's x 0x30 with code 0x3c (state 6) leftwards; nothing at the reset's state -10.
TEST(Psychic5Probe, OutOfPlayTheBackgroundShowsWithinTheClippingRectangle) {
    struct Case {
        const char* what;
        u32 at;  // in sprite RAM
        std::vector<u8> bytes;
        Rectangle shown;
    } const cases[] = {
        {"state 1", 11, {0x90}, {0, 255, 0x90, 239}},
        {"state 2", 11, {0x40}, {0, 255, 16, 0x40}},
        {"state 4", 139, {0x40}, {0, 255, 0x40, 239}},
        {"state 6", 11, {0xf0, 0x30, 0x00, 0x3c}, {0, 0x30, 16, 239}},
        {"state -10", 11, {0x00}, nowhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("psychic5", graphics_of(0x11));
        in_play(board, false);
        for (size_t i = 0; i < c.bytes.size(); ++i)
            board.write(sprites + c.at + u32(i), c.bytes[i]);
        board.draw();
        const Rectangle extent = board.extent_of(256 + 1);
        EXPECT_EQ(extent.empty() ? nowhere : extent, c.shown);
    }
}

// A machine reset sets the clipping state to -10: after state 1, a first sprite at y 0xf0 opens
// the whole screen (state 0), but after a reset it leaves the background hidden.
TEST(Psychic5Probe, AResetHidesTheBackgroundOutOfPlay) {
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "no reset");
        BoardRig board("psychic5", graphics_of(0x11));
        in_play(board, false);
        board.write(sprites + 11, 0x90);
        board.draw();
        board.write(sprites + 11, 0xf0);
        if (reset) {
            request_machine_reset();
            board.run_frames(1);
            in_play(board, false);
            board.write(sprites + 11, 0xf0);
        }
        board.draw();
        const Rectangle extent = board.extent_of(256 + 1);
        const Rectangle whole{0, 255, 16, 239};
        EXPECT_EQ(extent.empty() ? nowhere : extent, reset ? nowhere : whole);
    }
}

// Page 0: the background RAM and a second block; page 1: the inputs at 0-4 for reads, I/O RAM
// for writes, then the palette and the text; the bank and page read back; the window at 0x8000.
TEST(Psychic5Probe, TheWindowsPagesTheInputsAndTheBank) {
    BoardRig board("psychic5", numbered_regions({REGION_TYPE_CPU1}, [](u32 at) {
                       return u8(at * 7 + (at >> 14) * 41);
                   }));
    for (const u8 p : {0, 1}) {
        page(board, p);
        board.write(window + 0x123, u8(0x10 + p));
        board.write(window + 0x1123, u8(0x20 + p));
        board.write(window + 2, 0x77);
    }
    for (const u8 p : {0, 1}) {
        page(board, p);
        EXPECT_EQ(board.read(window + 0x123), 0x10 + p);
        EXPECT_EQ(board.read(window + 0x1123), 0x20 + p);
        EXPECT_EQ(board.read(0xf003), p);
    }
    for (int port = 0; port < 5; ++port) set_port(port, port_probe_values[port]);
    for (int port = 0; port < 5; ++port) {
        EXPECT_EQ(board.read(window + u32(port)) & named_bits(port),
                  port_probe_values[port] & named_bits(port))
            << "port " << port;
    }
    page(board, 0);
    EXPECT_EQ(board.read(window + 2), 0x77) << "the background RAM on page 0";
    for (const u8 value : {2, 7}) {
        board.write(0xf002, value);
        const u32 at = 0x10000 + (value & 3u) * 0x4000 + 0x123;
        EXPECT_EQ(board.read(0x8123), u8(at * 7 + (at >> 14) * 41)) << "bank " << int(value);
        EXPECT_EQ(board.read(0xf002), value);
    }
}

TEST(Psychic5Probe, ALoadedStateShowsTheBackgroundAndTheCommandReachesTheSoundCpu) {
    {
        BoardRig board("psychic5");
        in_play(board);
        const auto tiles = [&](u8 attributes) {
            return [&board, attributes] {
                page(board, 0);
                board.write_bytes(window + 2 * (3 * 32 + 2), {0x23, attributes});
                page(board, 1);
            };
        };
        expect_a_load_to_show_the_saved_writes(board, tiles(0x05), tiles(0x3a), draw_picture);
    }
    BoardRig board("psychic5");
    board.write(0xf000, 0x5a);
    board.run_frames(1);
    EXPECT_EQ(board.read(0xe000, 1), 0x5a);
}

}  // namespace
}  // namespace vesk
