// Data East's boards from Karate Champ to Act-Fancer, at the edges their descriptions name: the
// sprites that show only on some frames, the sprites past the screen's edges, the coin reads and
// interrupts, and what the inits do to the programs and characters before the start.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "core/machine.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "drivers/dataeast/port_values.h"
#include "support/element_probe.h"
#include "support/place_probe.h"
#include "support/state_entries.h"
#include "support/state_pictures.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// Shoot Out's flicker bit: drawn on the first frame drawn, and every second one after. Act-Fancer's
// flash bit: drawn on even frames only.
TEST(DecoEarlyEdges, FlickeringSpritesShowOnEverySecondFrame) {
    {
        BoardRig shootout("shootout", graphics_of(0));
        fill_element(1, 0x05, 1);
        shootout.write_bytes(0x1800, {0x60, 0x03, 0x50, 0x05});
        for (const bool shown : {true, false, true, false}) {
            shootout.draw();
            EXPECT_EQ(shootout.color_at(160, 144) == 64 + 1, shown) << "shootout";
        }
    }

    BoardRig fancer("actfancr", graphics_of(0));
    fancer.write_bytes(0x100000, {0x60, 0x80, 0x05, 0x00, 0x50, 0x28});
    fancer.write(0x110000, 0);
    for (int frame = 0; frame < 2; ++frame) {
        const bool even = cpu_frame_number() % 2 == 0;
        EXPECT_EQ(corner_of({1, 0x05, 2}), even ? pixel(160, 144) : nowhere) << "actfancr";
        fancer.run_frames(1);
    }
}

// Break Thru: an x byte of 248-255 places a sprite at 496 - x, 247 at -7; a sprite 10 lines
// above the top shows its first rows again 256 lines down. Side Pocket draws at x - 2: x byte
// 255 at 253, and 1 at -1, its copy 256 to the left wholly off the screen. Shoot Out's sprite
// across the right edge shows its rest at the left one. Each sprite is solid in pen 1 of its
// colour; the visible area's edges cut them.
TEST(DecoEarlyEdges, SpritesPastTheEdgesLandWhereTheirBoardsPutThem) {
    struct Case {
        const char* game;
        u32 entry;
        std::vector<u8> bytes;
        int set;
        u32 code, pen;
        Rectangle extent;
    };
    const Case cases[] = {
        {"brkthru", 0x1000, {0x21, 0x05, 0x60, 250}, 9, 0x05, 64 + 8 + 1, {246, 247, 144, 159}},
        {"brkthru", 0x1000, {0x21, 0x05, 0x60, 247}, 9, 0x05, 64 + 8 + 1, {8, 8, 144, 159}},
        {"brkthru", 0x1000, {0x21, 0x05, 250, 0x50}, 9, 0x05, 64 + 8 + 1, {160, 175, 246, 247}},
        {"sidepckt", 0x2000, {0x60, 0x10, 1, 0x05}, 1, 0x05, 8 + 1, {0, 14, 0x60, 0x6f}},
        // Shoot Out's x byte 250 puts a sprite at (240 - 250) & 0xff = 246, and the eight-bit x
        // counter runs its last six columns on at the left edge.
        {"shootout", 0x1800, {0x60, 0x01, 250, 0x05}, 1, 0x05, 64 + 1, {0, 255, 144, 159}},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game, graphics_of(0));
        fill_element(c.set, c.code, 1);
        for (u32 i = 0; i < c.bytes.size(); ++i) board.write(c.entry + i, c.bytes[i]);
        board.draw();
        EXPECT_EQ(board.extent_of(c.pen), c.extent)
            << c.game << " " << int(c.bytes[2]) << ", " << int(c.bytes[3]);
    }
    expect_places({"sidepckt",
                   [](BoardRig& b) {
                       b.write_bytes(0x2000, {0x60, 0x00, 255, 0x05});
                   },
                   {},
                   {{"x 255", {1, 0x05, 0}, pixel(253, 0x60), {}}}});
}

// A sprite partly off each edge in each of its own flips, upright and, where the screen flips,
// flipped: the drawn tile's corner is placed and the bytes worked back from it. Act-Fancer's
// (three little-endian words at 0x100000, copied by 0x110000: enable bit 15, flip y bit 14, flip x
// bit 13 and the nine-bit signed y; the code; the colour in bits 12-15 and the nine-bit signed x)
// lies at (240 - x, 240 - y), or at (x, y) with both flips inverted on the screen flipped by bit 7
// of 0x070000; its screen shows lines 8-247. Express Raider's (y; colour, flip x and the code's
// bits 8-10; x; the code at 0x0600) lies at (((248 - x) & 0xff) - 8, y) and does not flip; its
// screen shows columns and lines 8-247. Side Pocket's (y; the code's bits 8-9, flip y bit 2, flip
// x bit 3 and the colour; x; the code at 0x2000) at (x - 2, y) and again 256 to the left, the
// screen's flip leaving it; lines 16-239. Shoot Out's (y; enable bit 0, flip x bit 2 and the
// code's bits 8-10; x; the code at 0x1800) at ((240 - x) & 0xff, (240 - y) & 0xff) and again 256
// to the left; lines 8-247. Break Thru's (enable bit 0, the code's bits 8-9 in bits 1-2 and the
// colour in bits 5-7; the code; y; x at 0x1000), without flips of its own, at (240 - x, 240 - y)
// (496 - x from x 248 on) and again 256 lines lower; on the screen flipped by bit 6 of 0x1801 at
// 240 less that x and at y, again 256 lines higher, facing both ways; columns and lines 8-247.
// Fire Trap's (y; the code's bits 8-9 in bits 6-7, tall bit 4, colour bits 0 and 3, flip x bit 2,
// flip y bit 1; x; the code at 0xe800) at (x, y) and again 256 to the left; on the screen flipped
// by f003 at (240 - x, 240 - y), both flips inverted, again 256 to the right; lines 8-247.
TEST(DecoEarlyEdges, ASpritePartlyOffEachEdgeShowsItsPartThere) {
    struct Case {
        const char* what;
        bool flipped;
        int x, y;  // of the drawn tile's corner
        int column, row, past_column, past_row;
        Rectangle seen;
    };
    using Place = std::function<void(BoardRig&, const Case&, bool, bool)>;
    const Place actfancr = [](BoardRig& b, const Case& c, bool flip_x, bool flip_y) {
        const int x = c.flipped ? c.x : 240 - c.x, y = c.flipped ? c.y : 240 - c.y;
        const u16 words[3] = {
            u16(0x8000 | (flip_y ? 0x4000 : 0) | (flip_x ? 0x2000 : 0) | (y & 0x1ff)), 0x123,
            u16(0x3000 | (x & 0x1ff))};
        for (u32 i = 0; i < 3; ++i)
            b.write_bytes(0x100000 + 2 * i, {u8(words[i]), u8(words[i] >> 8)});
        b.write(0x110000, 0);
        if (c.flipped) b.write(0x070000, 0x80);
    };
    const Place exprraid = [](BoardRig& b, const Case& c, bool flip_x, bool) {
        b.write_bytes(0x0600, {u8(c.y), u8(0x21 | (flip_x ? 4 : 0)), u8(240 - c.x), 0x23});
    };
    const Place sidepckt = [](BoardRig& b, const Case& c, bool flip_x, bool flip_y) {
        b.write_bytes(0x2000,
                      {u8(c.y), u8(0x51 | (flip_y ? 4 : 0) | (flip_x ? 8 : 0)), u8(c.x + 2), 0x23});
    };
    const Place shootout = [](BoardRig& b, const Case& c, bool flip_x, bool) {
        b.write_bytes(0x1800, {u8(240 - c.y), u8(0x21 | (flip_x ? 4 : 0)), u8(240 - c.x), 0x23});
    };
    const Place brkthru = [](BoardRig& b, const Case& c, bool, bool) {
        const int x = c.flipped ? 240 - c.x : c.x;  // as upright
        // The x byte, 240 or 496 less the place: the same byte either way.
        b.write_bytes(0x1000, {0x23, 0x23, u8(c.flipped ? c.y : 240 - c.y), u8(240 - x)});
        if (c.flipped) b.write(0x1801, 0x40);
    };
    const Place firetrap = [](BoardRig& b, const Case& c, bool flip_x, bool flip_y) {
        b.write_bytes(0xe800, {u8(c.flipped ? 240 - c.y : c.y),
                               u8(0x41 | (flip_y ? 2 : 0) | (flip_x ? 4 : 0)),
                               u8(c.flipped ? 240 - c.x : c.x), 0x23});
        if (c.flipped) b.write(0xf003, 1);
    };
    const std::vector<Case> actfancr_cases = {
        {"left edge", false, -4, 100, 4, 0, 3, 0, pixel(0, 100)},
        {"right edge", false, 252, 100, 3, 0, 4, 0, pixel(255, 100)},
        {"top edge", false, 100, 4, 0, 4, 0, 3, pixel(100, 8)},
        {"bottom edge", false, 100, 240, 0, 7, 0, 8, pixel(100, 247)},
        {"flipped, left edge", true, -4, 100, 4, 0, 3, 0, pixel(0, 100)},
        {"flipped, right edge", true, 252, 100, 3, 0, 4, 0, pixel(255, 100)},
        {"flipped, top edge", true, 100, 4, 0, 4, 0, 3, pixel(100, 8)},
        {"flipped, bottom edge", true, 100, 240, 0, 7, 0, 8, pixel(100, 247)},
    };
    const std::vector<Case> exprraid_cases = {
        {"left edge", false, 4, 100, 4, 0, 3, 0, pixel(8, 100)},
        {"right edge", false, 240, 100, 7, 0, 8, 0, pixel(247, 100)},
        {"top edge", false, 100, 4, 0, 4, 0, 3, pixel(100, 8)},
        {"bottom edge", false, 100, 240, 0, 7, 0, 8, pixel(100, 247)},
    };
    const std::vector<Case> sidepckt_cases = {
        {"left edge", false, -1, 100, 1, 0, 0, 0, pixel(0, 100)},
        {"top and right edges", false, 250, 8, 5, 8, 5, 7, pixel(255, 16)},
        {"top edge, run on to the left edge", false, 250, 8, 6, 8, 6, 7, pixel(0, 16)},
        {"bottom edge", false, 100, 232, 0, 7, 0, 8, pixel(100, 239)},
    };
    const std::vector<Case> shootout_cases = {
        {"top and left edges", false, -4, 0, 4, 8, 4, 7, pixel(0, 8)},
        {"top edge, run on to the right edge", false, -4, 0, 3, 8, 3, 7, pixel(255, 8)},
        {"bottom edge", false, 100, 240, 0, 7, 0, 8, pixel(100, 247)},
    };
    const std::vector<Case> brkthru_cases = {
        {"left edge", false, -4, 100, 12, 0, 11, 0, pixel(8, 100)},
        {"right edge", false, 244, 100, 3, 0, 4, 0, pixel(247, 100)},
        {"top edge", false, 100, 4, 0, 4, 0, 3, pixel(100, 8)},
        {"bottom edge", false, 100, 240, 0, 7, 0, 8, pixel(100, 247)},
        {"bottom edge, its rows from the top", false, 100, 246, 0, 1, 0, 2, pixel(100, 247)},
        {"flipped, right edge", true, 244, 100, 3, 0, 4, 0, pixel(247, 100)},
        {"flipped, left edge", true, -4, 100, 12, 0, 11, 0, pixel(8, 100)},
        {"flipped, top edge", true, 100, 4, 0, 4, 0, 3, pixel(100, 8)},
        {"flipped, bottom edge", true, 100, 240, 0, 7, 0, 8, pixel(100, 247)},
    };
    const std::vector<Case> firetrap_cases = {
        {"top and right edges", false, 250, 4, 5, 4, 5, 3, pixel(255, 8)},
        {"top edge, run on to the left edge", false, 250, 4, 6, 4, 6, 3, pixel(0, 8)},
        {"top edge", false, 100, 4, 0, 4, 0, 3, pixel(100, 8)},
        {"bottom edge", false, 100, 240, 0, 7, 0, 8, pixel(100, 247)},
        {"flipped, top and left edges", true, -10, 4, 10, 4, 10, 3, pixel(0, 8)},
        {"flipped, top edge, run on from the right edge", true, -10, 4, 9, 4, 9, 3, pixel(255, 8)},
        {"flipped, top edge", true, 100, 4, 0, 4, 0, 3, pixel(100, 8)},
        {"flipped, bottom edge", true, 100, 240, 0, 7, 0, 8, pixel(100, 247)},
    };
    const struct {
        const char* game;
        Place place;
        ElementUse use;
        bool own_flip_x, own_flip_y;
        const std::vector<Case>& cases;
    } boards[] = {
        {"actfancr", actfancr, {.set = 1, .code = 0x123, .color = 3}, true, true, actfancr_cases},
        {"exprraid", exprraid, {.set = 1, .code = 0x123, .color = 1}, true, false, exprraid_cases},
        {"sidepckt", sidepckt, {.set = 1, .code = 0x123, .color = 5}, true, true, sidepckt_cases},
        {"shootout", shootout, {.set = 1, .code = 0x123, .color = 0}, true, false, shootout_cases},
        {"brkthru", brkthru, {.set = 9, .code = 0x123, .color = 1}, false, false, brkthru_cases},
        {"firetrap", firetrap, {.set = 3, .code = 0x123, .color = 1}, true, true, firetrap_cases},
    };
    for (const auto& board : boards) {
        for (const Case& c : board.cases) {
            for (u32 flips = 0; flips < 4; ++flips) {
                const bool flip_x = flips & 1, flip_y = flips & 2;
                if ((flip_x && !board.own_flip_x) || (flip_y && !board.own_flip_y)) continue;
                SCOPED_TRACE(testing::Message()
                             << board.game << ", " << c.what << (flip_x ? ", flip x" : "")
                             << (flip_y ? ", flip y" : ""));
                BoardRig rig(board.game, graphics_of(0));
                board.place(rig, c, flip_x, flip_y);
                const auto own = [&](int column, int row) {
                    return own_pixel_of(board.use, flip_x != c.flipped ? 15 - column : column,
                                        flip_y != c.flipped ? 15 - row : row);
                };
                EXPECT_EQ(own(c.column, c.row), c.seen);
                EXPECT_EQ(own(c.past_column, c.past_row), nowhere);
            }
        }
    }
}

// Fire Trap's coin read at f016: 0 while the three coin bits of port 2 read 1, else 0xff.
TEST(DecoEarlyEdges, FireTrapsCoinReadSaysWhetherACoinIsIn) {
    BoardRig board("firetrap");
    for (const auto& [coins, read] :
         {std::pair<u16, u8>{0x70, 0x00}, {0x60, 0xff}, {0x50, 0xff}, {0x30, 0xff}, {0x00, 0xff}}) {
        set_port(2, coins);
        EXPECT_EQ(board.read(0xf016), read) << std::hex << coins;
    }
}

// Express Raider's init turns each complete LSR-zero-page 0 then AND #2 (4b 00 29 02) into a
// load of 0x00ff (a5 ff 29 02), and nothing else; the US set first copies its vectors from
// fff7, fff6, fff1, fff0, fff3, fff2 to fffa-ffff.
TEST(DecoEarlyEdges, ExpressRaidersInitPatchesOnlyWholeWaits) {
    const std::map<u32, std::vector<u8>> pieces = {
        {0x8000, {0x4b, 0x00, 0x29, 0x02}},
        {0x8010, {0x4b, 0x00, 0x29, 0x03}},
        {0x8020, {0x4b, 0x4b, 0x00, 0x29, 0x02}},
        {0xfff0, {0x11, 0x22, 0x33, 0x44, 0, 0, 0x55, 0x66}},
    };
    struct Case {
        u32 address;
        std::vector<u8> bytes;
    };
    const Case cases[] = {
        {0x8000, {0xa5, 0xff, 0x29, 0x02}},
        {0x8010, {0x4b, 0x00, 0x29, 0x03}},
        {0x8020, {0x4b, 0xa5, 0xff, 0x29, 0x02}},
        {0xfffa, {0x66, 0x55, 0x22, 0x11, 0x44, 0x33}},
    };
    {
        BoardRig board("exprraid", region_with(REGION_TYPE_CPU1, pieces));
        for (const Case& c : cases) {
            for (u32 i = 0; i < c.bytes.size(); ++i)
                EXPECT_EQ(board.read(c.address + i), c.bytes[i]) << std::hex << c.address + i;
        }
    }
    BoardRig western("wexpress", region_with(REGION_TYPE_CPU1, pieces));
    EXPECT_EQ(western.read(0xfffa), 0x00) << "wexpress keeps its vectors";
    EXPECT_EQ(western.read(0x8000), 0xa5) << "wexpress";
}

// Pocket Gal's and Pocket Gal 2's init exchange the halves of every 32 bytes of characters: a
// first byte of all ones in the second plane's region (pen bit 2) lands in character 2's first
// row; the bootleg's, decoded in place, stays in character 0's (its third plane, pen bit 1).
TEST(DecoEarlyEdges, PocketGalsInitExchangesTheHalvesOfEachCharactersBlock) {
    const auto first_row = [](u32 code) {
        std::vector<u32> pens;
        const GraphicsElement& gfx = *Machine->gfx[0];
        const u8* const row = gfx.pixels_of(code).data();
        for (int x = 0; x < 8; ++x) pens.push_back(gfx.packed() ? packed_pixel(row, x) : row[x]);
        return pens;
    };
    const std::vector<u32> lit(8, 4), dark(8, 0);
    for (const auto& [game, swapped] : {std::pair{"pcktgal", true}, {"pcktgal2", true}}) {
        const BoardRig board(game, graphics_with({{REGION_TYPE_GFX1, 0, {0xff}}}));
        EXPECT_EQ(first_row(2), swapped ? lit : dark) << game;
        EXPECT_EQ(first_row(0), swapped ? dark : lit) << game;
    }
    const BoardRig bootleg("pcktgalb", graphics_with({{REGION_TYPE_GFX1, 0x10000, {0xff}}}));
    EXPECT_EQ(first_row(0), std::vector<u32>(8, 2)) << "pcktgalb";
}

// The boards that keep their background drawn in a bitmap between frames, and Act-Fancer's
// registers: a loaded state shows the picture it was saved with, and a machine reset, which these
// boards do not see, keeps it. Break Thru's change of base colour and flip, and Pocket Gal's flip,
// redraw every cell.
TEST(DecoEarlyEdges, ALoadedStateShowsTheSavedPictureAndAResetKeepsIt) {
    const StatePicture cases[] = {
        {"kchamp", writes_at(0xe400 + 300, {0x08}), writes_at(0xe400 + 300, {0x10})},
        {"brkthru", writes_at(0x0c00 + 100, {0x05, 0x04}), writes_at(0x1801, {0x48})},
        {"brkthru", writes_at(0x1801, {0x08}), writes_at(0x0c00 + 100, {0x06, 0x04})},
        {"pcktgal", writes_at(0x0800 + 650, {0x12, 0x34}), writes_at(0x1801, {0x80})},
        {"pcktgal", writes_at(0x1801, {0x80}), writes_at(0x0800 + 650, {0x22, 0x34})},
        {"actfancr", writes_at(0x062000 + 100, {0x00, 0x30}),
         writes_at(0x060010, {0x20, 0x00, 0x04})},
    };
    for (const StatePicture& c : cases) {
        expect_loaded_state_shows_the_saved_picture(c);
        expect_reset_keeps_the_picture(c);
    }
}

// Each bank register moves its window to the page its description gives. Every program file's
// bytes here count its kilobytes, so a window shows which page of which file it looks at: Break
// Thru's banks of 8 KB from 0x10000 (its second file), Fire Trap's of 16 KB from 0x10000 (its
// second) and its sound CPU's two (0x10000 or 0x14000, the first file's); Pocket Gal's two main
// windows (0x4000 or 0x10000, 0x6000 or 0x12000: its one file, whose first 16 KB load at
// 0x10000) and its sound window (0x10000 or 0x14000, the file's first 32 KB).
TEST(DecoEarlyEdges, EachBankRegisterShowsItsPage) {
    const RomFiller kilobytes = [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        const int region = file.region->region;
        if (region != REGION_TYPE_CPU1 && region != REGION_TYPE_CPU2) return;
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i >> 10);
    };
    struct Case {
        const char* game;
        int cpu;
        u32 bank_register;
        u8 value;
        u32 window;
        u8 kilobyte;
    };
    const Case cases[] = {
        {"brkthru", 0, 0x1801, 0x00, 0x2000, 0},   {"brkthru", 0, 0x1801, 0x05, 0x2000, 40},
        {"brkthru", 0, 0x1801, 0x07, 0x3fff, 63},  {"darwin", 0, 0x0801, 0x03, 0x2000, 24},
        {"firetrap", 0, 0xf002, 0x00, 0x8000, 0},  {"firetrap", 0, 0xf002, 0x02, 0x8000, 32},
        {"firetrap", 0, 0xf002, 0x07, 0xbfff, 63}, {"firetrap", 1, 0x2800, 0x00, 0x4000, 0},
        {"firetrap", 1, 0x2800, 0x01, 0x4000, 16}, {"pcktgal", 0, 0x1c00, 0x00, 0x4000, 0},
        {"pcktgal", 0, 0x1c00, 0x00, 0x6000, 8},   {"pcktgal", 0, 0x1c00, 0x01, 0x4000, 16},
        {"pcktgal", 0, 0x1c00, 0x02, 0x6000, 24},  {"pcktgal", 0, 0x1c00, 0x02, 0x4000, 0},
        {"pcktgal", 1, 0x2000, 0x00, 0x4000, 0},   {"pcktgal", 1, 0x2000, 0x04, 0x4000, 16},
        {"pcktgal", 1, 0x2000, 0x03, 0x7fff, 15},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game, kilobytes);
        board.write(c.bank_register, c.value, c.cpu);
        EXPECT_EQ(board.read(c.window, c.cpu), c.kilobyte)
            << c.game << " " << std::hex << c.bank_register << " = " << int(c.value) << " at "
            << c.window;
    }
}

// Express Raider's init spreads the background's first 32 KB over 64 KB, each 4 KB block twice in
// a row, so the tile layouts' partner bytes 0x2000 on come from the next block: a low nibble of
// ones at 0x0000 and at 0x1000 lights pixels 0-3 and 4-7 of set 2's first element in its top
// plane (pen 4), its second layout (the high nibbles) none.
TEST(DecoEarlyEdges, ExpressRaidersInitSpreadsEachBlockOfTilesTwice) {
    const BoardRig board("exprraid", graphics_with({{REGION_TYPE_GFX3, 0x0000, {0x0f}},
                                                    {REGION_TYPE_GFX3, 0x1000, {0x0f}}}));
    for (const auto& [set, pen] : {std::pair{2, 4u}, {3, 0u}}) {
        const GraphicsElement& gfx = *Machine->gfx[set];
        const u8* const row = gfx.pixels_of(0).data();
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(gfx.packed() ? packed_pixel(row, x) : row[x], pen)
                << "set " << set << " x " << x;
        }
    }
}

// Fire Trap's scrolls, each a word of a low and a high byte: background 1's x moves it left by the
// value, its y down by it (the layer takes minus the value). Cell (3, 2) of the text probe's
// board, x 0x10, y 8.
TEST(DecoEarlyEdges, FireTrapsScrollsMoveItsBackgrounds) {
    expect_places({"firetrap",
                   [](BoardRig& b) {
                       const u32 tile = (3 << 4) + 15 - 2;
                       b.write(0xd000 + tile, 0x22);
                       b.write(0xd100 + tile, 0x12);
                       b.write(0xd800 + tile + 16, 0x23);
                       b.write(0xd900 + tile + 16, 0x21);
                       b.write_bytes(0xf008, {0x10, 0x00, 0x08, 0x00, 0x20, 0x00, 0x04, 0x00});
                   },
                   {},
                   {{"background 1", {1, 0x222, 1}, pixel(48 - 0x10, 32 + 8), {}},
                    {"background 2", {2, 0x123, 2}, pixel(64 - 0x20, 32 + 4), {}}}});
}

// Karate Champ VS's MSM5205 takes a byte's low nibble first: each tick sends the low nibble while
// the board's flag says so, else the high one, and turns the flag over. So whatever the number of
// ticks since the byte 0xab was written, the chip holds 0xa where the flag now says low, 0xb where
// it says high.
TEST(DecoEarlyEdges, KarateChampVsPlaysEachBytesLowNibbleFirst) {
    BoardRig board("kchampvs");
    constexpr int sound_cpu = 1;
    board.out(0x05, 0x01, sound_cpu);  // out of reset, no NMI
    board.out(0x04, 0xab, sound_cpu);
    for (int frame = 0; frame < 3; ++frame) {
        board.run_frames(1);
        const std::vector<u8> image = state_image_save();
        const bool low_next = state_entry<bool>(image, "kchamp 0 3");
        EXPECT_EQ(state_entry<u32>(image, "MSM5205 0 data"), low_next ? 0xau : 0xbu);
    }
}

}  // namespace
}  // namespace vesk
