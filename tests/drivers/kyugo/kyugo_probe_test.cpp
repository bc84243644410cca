// The Kyugo video, probed from its data sheet: the text's layout pixel by pixel, and the tiles, a
// sprite and the text where the screen's flip puts them, with their pens.
#include <gtest/gtest.h>

#include <memory>

#include "core/machine.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/drawn_once.h"
#include "support/element_probe.h"
#include "support/half_off_edges.h"
#include "support/half_turn.h"
#include "support/state_entries.h"
#include "video/gfx.h"

namespace vesk {
namespace {

constexpr u32 flip_port = 0x09;  // Airwolf's ports start at 0x08

u32 pen(u32 color) { return Machine->pens[color]; }

// Text character 1: two planes at bits 0 and 4 of each byte, pixels 0-3 from its first byte of the
// row and 4-7 from the byte 8 on; its colour from PROM byte 0x300 (code / 8) times 2.
TEST(KyugoProbe, TheTextsPixelsComeFromTheirPlanesAndLandWhereTheFlipPutsThem) {
    const RomFiller fill = [](const RomFile& file, std::span<u8> bytes) {
        graphics_with({{REGION_TYPE_GFX1, 16, {0xca}}, {REGION_TYPE_GFX1, 24, {0x5a}}})(file,
                                                                                        bytes);
        if (file.region->region == REGION_TYPE_PROMS) {
            std::ranges::fill(bytes, 0);
            bytes[0x300] = 3;
        }
    };
    BoardRig board("airwolf", fill);
    board.write(0x9000 + 4 * 64 + 5, 0x01);
    constexpr u32 pens[8] = {3, 2, 1, 0, 1, 2, 1, 2};
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "upright");
        board.out(flip_port, flipped);
        board.draw();
        for (int i = 0; i < 8; ++i) {
            if (pens[i] == 0) continue;  // clear, showing the tiles
            // Flipped, cell (x, y) is drawn at ((35 - x) * 8, (31 - y) * 8), turned both ways.
            const int x = flipped ? 30 * 8 + 7 - i : 40 + i;
            const int y = flipped ? 27 * 8 + 7 : 32;
            EXPECT_EQ(board.color_at(x, y), pen(6 * 4 + pens[i])) << "pixel " << i;
        }
    }
}

// A tile at cell (10, 5) in the picture, copied with x scroll -(scroll) - 32; flipped, the cell is
// (63 - x, 31 - y), turned both ways, and both scrolls go the other way, so that the tile lands at
// the mirror of its upright place across the 288 columns shown: 287 - (80 - 32 - 8). Its three
// planes lie a third of the region apart.
TEST(KyugoProbe, ATilesPixelsLandWhereTheScrollAndFlipPutThem) {
    constexpr u32 code = 0x123;
    BoardRig board("airwolf", graphics_with({{REGION_TYPE_GFX3, code * 8, {0x80}},
                                             {REGION_TYPE_GFX3, 0x2000 + code * 8, {0x40}},
                                             {REGION_TYPE_GFX3, 0x4000 + code * 8, {0x20}}}));
    board.write(0x8000 + 5 * 64 + 10, 0x23);
    board.write(0x8800 + 5 * 64 + 10, 0x31);  // code 0x123, colour 3
    struct Case {
        bool flipped;
        u8 scroll_x, scroll_y;
        int x, y, step;  // pixel 0's place, and which way pixels 1 and 2 follow
    };
    const Case cases[] = {
        {false, 0, 0, 80 - 32, 40, 1},
        {false, 8, 16, 80 - 32 - 8, 40 - 16, 1},
        {true, 8, 0, 287 - (80 - 32 - 8), 26 * 8 + 7, -1},
        {true, 8, 4, 287 - (80 - 32 - 8), 26 * 8 + 7 + 4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flipped " << c.flipped << " scroll " << int(c.scroll_x)
                                        << ", " << int(c.scroll_y));
        board.out(flip_port, c.flipped);
        board.write(0xa800, c.scroll_x);
        board.write(0xb800, c.scroll_y);
        board.draw();
        EXPECT_EQ(board.color_at(c.x, c.y), pen(3 * 8 + 4));
        EXPECT_EQ(board.color_at(c.x + c.step, c.y), pen(3 * 8 + 2));
        EXPECT_EQ(board.color_at(c.x + 2 * c.step, c.y), pen(3 * 8 + 1));
    }
}

// The background RAM's first cell (0x8000, attribute 0x8800) and its last (0x87ff, 0x8fff), cell
// i at (8 (i & 63), 8 (i >> 6)) of the 512 x 256 bitmap, brought onto the screen by the scrolls:
// the x scroll is nine bits (its ninth the video control's bit 0), the bitmap copied at -(scroll)
// - 32 across and -(scroll y) down, each counted round the bitmap. The first cell with scroll 480
// and 240 lands at (0, 16); the last with 472 (0x1d8) and 232 at (0, 16), and with the ninth bit
// clear (0xd8) at 504 - 216 - 32 = 256. The tile of the test above: code 0x123, colour 3.
TEST(KyugoProbe, TheBackgroundsFirstAndLastCellsThroughTheNinthScrollBit) {
    constexpr u32 code = 0x123;
    const RomFiller tiles = graphics_with({{REGION_TYPE_GFX3, code * 8, {0x80}},
                                           {REGION_TYPE_GFX3, 0x2000 + code * 8, {0x40}},
                                           {REGION_TYPE_GFX3, 0x4000 + code * 8, {0x20}}});
    struct Case {
        const char* what;
        u32 cell;
        u16 scroll_x;
        u8 scroll_y;
        int x, y;
    };
    const Case cases[] = {
        {"the first cell", 0x000, 480, 240, 0, 16},
        {"the last cell", 0x7ff, 0x1d8, 232, 0, 16},
        {"the last cell, the ninth bit clear", 0x7ff, 0x0d8, 232, 256, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("airwolf", tiles);
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        for (u32 cell = 0; cell < 0x800; ++cell) {
            board.write(0x8000 + cell, 0);
            board.write(0x8800 + cell, 0);
        }
        board.write(0x8000 + c.cell, 0x23);
        board.write(0x8800 + c.cell, 0x31);
        board.write(0xa800, u8(c.scroll_x));
        board.write(0xb000, u8(c.scroll_x >> 8));
        board.write(0xb800, c.scroll_y);
        board.draw();
        EXPECT_EQ(board.color_at(c.x, c.y), pen(3 * 8 + 4));
        EXPECT_EQ(board.color_at(c.x + 1, c.y), pen(3 * 8 + 2));
    }
}

// Sprite column 0: its code and x in text RAM at 0x28 and 0x29, its y (255 - byte) and colour in
// the first sprite RAM. Flipped, y becomes 240 - y and the sprite turns both ways; x stays.
TEST(KyugoProbe, ASpritesPixelsLandWhereTheFlipPutsThem) {
    constexpr u32 code = 5;
    BoardRig board("airwolf", graphics_with({{REGION_TYPE_GFX2, code * 32, {0x80}},
                                             {REGION_TYPE_GFX2, 0x8000 + code * 32, {0x40}},
                                             {REGION_TYPE_GFX2, 0x10000 + code * 32, {0x20}}}));
    board.write(0x9000 + 0x28, code);
    board.write(0x9000 + 0x29, 100);
    board.write(0xa000 + 0x28, 255 - 60);
    board.write(0xa000 + 0x29, 2);
    board.write(0x9800 + 0x28, 0);
    board.write(0x9800 + 0x29, 0);
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "upright");
        board.out(flip_port, flipped);
        board.draw();
        const int x = flipped ? 115 : 100;
        const int y = flipped ? 180 + 15 : 60;
        const int step = flipped ? -1 : 1;
        EXPECT_EQ(board.color_at(x, y), pen(2 * 8 + 4));
        EXPECT_EQ(board.color_at(x + step, y), pen(2 * 8 + 2));
        EXPECT_EQ(board.color_at(x + 2 * step, y), pen(2 * 8 + 1));
    }
}

// Sprite column 0 of pen 1 throughout, its first block half off each edge of the screen, in each
// of its own flips (the block's attribute bits 3 and 2) and on the flipped screen: x is nine bits
// (values above 320 less 512), y 255 less its byte. Flipped, the board turns y and the program
// mirrors x itself (272 - x), so the part shows at its mirror, at the other edge.
TEST(KyugoProbe, ASpritePartlyOffEachEdgeShowsItsPart) {
    const auto set_x = [](BoardRig& b, int x) {
        b.write(0x9000 + 0x29, u8(x & 0xff));
        b.write(0x9800 + 0x29, u8(x < 0 ? 1 : (x >> 8) & 1));
    };
    for (const bool flipped : {false, true}) {
        for (u8 flips = 0; flips < 4; ++flips) {
            SCOPED_TRACE(testing::Message()
                         << "flips " << int(flips) << (flipped ? ", flipped" : ""));
            BoardRig board("airwolf", graphics_of(0x00));
            fill_element(1, 5, 1);
            const u32 sprite_pen = pen_of_set(1, 2);
            const Rectangle& shown = Machine->visible_area;
            for (const HalfOffEdge& e : half_off_edges(shown)) {
                SCOPED_TRACE(e.edge);
                board.write(0x9000 + 0x28, 5);
                board.write(0x9800 + 0x28, u8(flips << 2));
                board.write(0xa000 + 0x28, u8(255 - e.y));
                board.write(0xa000 + 0x29, 2);
                set_x(board, flipped ? 272 - e.x : e.x);
                board.out(flip_port, flipped);
                board.draw();
                EXPECT_EQ(board.extent_of(sprite_pen), part_shown(e, shown, flipped));
            }
        }
    }
}

// A column's 16 blocks fill the 256 lines of the line counter: a block whose y + 16k passes line
// 255 comes in at the top, so a column whose first block sits low shows its lower blocks there.
// Only one block of column 0 holds pen 1; x 100 (172 written on the flipped screen, where the
// board turns y: 240 - y, blocks stacked upwards, and the part lands at the mirror, 255 - line).
TEST(KyugoProbe, AColumnsBlocksPastTheLastLineComeInAtTheTop) {
    struct Case {
        int y, block;     // the column's y (255 less its byte) and the block that holds pen 1
        int top, bottom;  // the lines that block shows on, upright
    };
    const Case cases[] = {
        {250, 1, 16, 25},    // block 1 at 266: lines 10-25, the first six above the picture
        {200, 4, 16, 23},    // block 4 at 264: lines 8-23
        {200, 2, 232, 239},  // block 2 at 232: half off the bottom, as it stands
        {200, 3, 0, -1},     // block 3 at 248: lines 248-255 and 0-7, none in the picture
        {60, 15, 44, 59},    // block 15 at 300: lines 44-59
    };
    for (const bool flipped : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "y " << c.y << " block " << c.block << (flipped ? ", flipped" : ""));
            BoardRig board("airwolf", graphics_of(0x00));
            fill_element(1, 5, 1);
            const u32 sprite_pen = pen_of_set(1, 2);
            board.write(0x9000 + 0x28 + 128 * c.block, 5);
            board.write(0x9000 + 0x29, u8(flipped ? 172 : 100));
            board.write(0xa000 + 0x28, u8(255 - c.y));
            board.write(0xa000 + 0x29, 2);
            board.out(flip_port, flipped);
            board.draw();
            const Rectangle& extent = board.extent_of(sprite_pen);
            if (c.bottom < c.top) {
                EXPECT_GT(extent.min_x, extent.max_x) << "shown nowhere";
                continue;
            }
            const Rectangle part = flipped ? Rectangle{172, 187, 255 - c.bottom, 255 - c.top}
                                           : Rectangle{100, 115, c.top, c.bottom};
            EXPECT_EQ(extent, part);
        }
    }
}

// The whole picture, every layer in noise: the background, the text and the 24 sprite columns,
// drawn upright and flipped. The board turns the background, the text and each sprite's y; a
// sprite's x it leaves to the program, which writes it mirrored (272 - x) on a flipped screen.
TEST(KyugoProbe, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    const auto mirror_sprites = [](BoardRig& b) {
        for (u32 n = 0; n < 24; ++n) {
            const u32 offs = 2 * (n % 12) + 64 * (n / 12) + 0x28 + 1;
            int x = b.read(0x9000 + offs) + 256 * (b.read(0x9800 + offs) & 1);
            if (x > 320) x -= 512;
            const int mirrored = (272 - x) & 0x1ff;
            b.write(0x9000 + offs, u8(mirrored));
            b.write(0x9800 + offs, u8(mirrored >> 8));
        }
    };
    // The program mirrors its sprites only when it turns the screen: a second write of the same
    // flip leaves them where they are.
    const auto mirrored = std::make_shared<bool>(false);
    for (const auto& [game, base] : {std::pair{"airwolf", 0x08u}, {"sonofphx", 0x00u}}) {
        expect_half_turns({game,
                           {{"background",
                             [](BoardRig& b) {
                                 write_noise(b, 0x8000, 0x800, 1);
                                 write_noise(b, 0x8800, 0x800, 2);
                             }},
                            {"text", [](BoardRig& b) { write_noise(b, 0x9000, 0x800, 3); }},
                            {"sprites",
                             [](BoardRig& b) {
                                 write_noise(b, 0x9800, 0x800, 4);
                                 write_noise(b, 0xa000, 0x800, 5);
                             }}},
                           [base, mirror_sprites, mirrored](BoardRig& b, bool on) {
                               b.out(base + 1, on);
                               if (on != *mirrored) mirror_sprites(b);
                               *mirrored = on;
                           },
                           [mirrored](BoardRig& b) {
                               *mirrored = false;
                               b.write(0xa800, 0x37);  // a scroll of its own
                               b.write(0xb000, 0x01);
                               b.write(0xb800, 0x15);
                           },
                           patterned_rom,
                           true});
    }
}

// What a write fills: the background's cells drawn into its bitmap, by code and by attribute, and
// its palette bank. After a picture, a write and another picture, the screen is the one a board
// drawing once after the same writes shows.
TEST(KyugoProbe, WhatAWriteFillsShowsAsTheMemoryHoldsIt) {
    const auto scene = [](BoardRig& b) {
        write_noise(b, 0x8000, 0x800, 1);
        write_noise(b, 0x8800, 0x800, 2);
    };
    const RomFiller roms = numbered_graphics();
    const AfterWrite cases[] = {
        {"a cell's code", "airwolf", scene, byte_at(0x8000 + 5 * 64 + 10, 0x23), roms},
        {"a cell's attribute", "airwolf", scene, byte_at(0x8800 + 5 * 64 + 10, 0x5c), roms},
        {"the palette bank", "airwolf", scene, byte_at(0xb000, 0x40), roms},
        {"the flip", "airwolf", scene, [](BoardRig& b) { b.out(flip_port, 1); }, roms},
    };
    expect_drawn_as_once(cases);
}

// Each variant's windows at their edges: the shared RAM from the main CPU's side, at its first and
// last byte and in its mirror at 0xf800-0xffff, seen from the sub CPU's side at its first and last,
// and the bytes either side reaching neither; sprite area 2's four missing bits reading as ones;
// the main CPU's three ports from the variant's base and the sub CPU's two AY-3-8910s at theirs.
TEST(KyugoProbe, EachVariantsWindowsAndPortsAtTheirEdges) {
    constexpr int main_cpu = 0, sub_cpu = 1;
    const struct Variant {
        const char* game;
        u32 shared, sub_shared;  // where each CPU sees the shared RAM
        u32 port_base, ay_0, ay_1;
    } variants[] = {
        {"gyrodine", 0xf000, 0x4000, 0x00, 0x00, 0xc0},
        {"sonofphx", 0xf000, 0xa000, 0x00, 0x00, 0x40},
        {"flashgal", 0xf000, 0xa000, 0x40, 0x00, 0x40},
        {"airwolf", 0xe000, 0x8000, 0x08, 0x80, 0x84},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.game);
        BoardRig board(v.game);
        for (const int cpu : {main_cpu, sub_cpu})
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        const struct {
            int cpu;
            u32 address;
            u32 seen;  // the offset in the shared RAM that takes it, or none
        } writes[] = {
            {main_cpu, v.shared, 0},
            {main_cpu, v.shared + 0x7ff, 0x7ff},
            {main_cpu, 0xf800, 0},
            {main_cpu, 0xffff, 0x7ff},
            {main_cpu, v.shared - 1, 0x800},
            {sub_cpu, v.sub_shared, 0},
            {sub_cpu, v.sub_shared + 0x7ff, 0x7ff},
            {sub_cpu, v.sub_shared - 1, 0x800},
            {sub_cpu, v.sub_shared + 0x800, 0x800},
        };
        u8 value = 0x40;
        for (const auto& w : writes) {
            SCOPED_TRACE(testing::Message()
                         << "CPU " << w.cpu << " at 0x" << std::hex << w.address);
            const u8 first = board.read(v.sub_shared, sub_cpu);
            const u8 last = board.read(v.sub_shared + 0x7ff, sub_cpu);
            board.write(w.address, ++value, w.cpu);
            EXPECT_EQ(board.read(v.sub_shared, sub_cpu), w.seen == 0 ? value : first);
            EXPECT_EQ(board.read(v.sub_shared + 0x7ff, sub_cpu), w.seen == 0x7ff ? value : last);
            if (w.seen == 0) {
                EXPECT_EQ(board.read(v.shared, main_cpu), value);
                EXPECT_EQ(board.read(0xf800, main_cpu), value);
            }
        }
        for (const u32 address : {0x9800u, 0x9fffu}) {
            board.write(address, 0x05);
            EXPECT_EQ(board.read(address), 0xf5) << std::hex << address;
        }
        board.write(0xa000, 0x05);
        EXPECT_EQ(board.read(0xa000), 0x05);

        const auto entry = [](const std::string& name, size_t index = 0) {
            const std::vector<u8> image = state_image_save();
            return image.at(state_entry_offset(image, name) + index);
        };
        board.out(v.port_base + 3, 1);
        board.out(v.port_base - 1, 1);
        EXPECT_EQ(entry("kyugo 0 6"), 0) << "the flip";
        EXPECT_EQ(entry("kyugo 0 7"), 0) << "the NMI enable";
        board.out(v.port_base + 1, 1);
        EXPECT_EQ(entry("kyugo 0 6"), 1) << "the flip";
        board.out(v.port_base, 1);
        EXPECT_EQ(entry("kyugo 0 7"), 1) << "the NMI enable";

        board.out(v.ay_0, 2, sub_cpu);
        board.out(v.ay_0 + 1, 0x5a, sub_cpu);
        board.out(v.ay_1, 2, sub_cpu);
        board.out(v.ay_1 + 1, 0x3c, sub_cpu);
        board.out(v.ay_1 + 2, 0x77, sub_cpu);  // past the second chip's ports
        EXPECT_EQ(entry("AY8910 0 registers", 2), 0x5a);
        EXPECT_EQ(entry("AY8910 1 registers", 2), 0x3c);
        board.out(v.ay_0, 2, sub_cpu);
        EXPECT_EQ(board.in(v.ay_0 + 2, sub_cpu), 0x5a);
    }
}

}  // namespace
}  // namespace vesk
