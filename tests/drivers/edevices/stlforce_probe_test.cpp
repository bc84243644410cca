// The Steel Force board against the values its description gives: each layer's tile and a sprite
// pixel by pixel from their layouts' bit offsets (the sprites' planes a quarter of their region
// apart), where the cells, the scrolls (x moved on by 8) and the sprite's 512 - v put them; the
// order of the layers and the sprites; the ports.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/regions.h"
#include "core/scheduler.h"
#include "support/element_probe.h"
#include "support/heard.h"
#include "support/oki_phrases.h"
#include "support/port_reads.h"
#include "support/reset_probe.h"

namespace vesk {
namespace {

// The bits of row 0 of tile `tile` (`tile_bits` long) whose pixel i has pen i % 15 + 1: each plane
// offset (first the most significant) plus the pixel's x offset names bit 7 - b % 8 of byte b / 8.
std::vector<GraphicsBytes> numbered_row(int region, u32 tile, u32 tile_bits,
                                        std::vector<u32> planes, std::vector<u32> x_offsets) {
    std::vector<GraphicsBytes> set;
    for (u32 x = 0; x < x_offsets.size(); ++x) {
        for (u32 p = 0; p < planes.size(); ++p) {
            if (((x % 15 + 1) >> (planes.size() - 1 - p) & 1) == 0) continue;
            const u64 b = u64{tile} * tile_bits + planes[p] + x_offsets[x];
            set.push_back({region, u32(b / 8), {u8(0x80 >> (b % 8))}});
        }
    }
    // Bits in the same byte: merge them, since each piece replaces its byte.
    std::vector<GraphicsBytes> merged;
    for (const GraphicsBytes& piece : set) {
        const auto same = std::ranges::find_if(
            merged, [&](const GraphicsBytes& m) { return m.offset == piece.offset; });
        if (same == merged.end()) {
            merged.push_back(piece);
        } else {
            same->bytes[0] |= piece.bytes[0];
        }
    }
    return merged;
}

// The tiles' files hold even and odd bytes in pairs; the sprites' lie one after another.
RomFiller graphics(const std::vector<GraphicsBytes>& fills) {
    return [tiles = interleaved_graphics_with(2, fills), sprites = graphics_with(fills)](
               const RomFile& file, std::span<u8> bytes) {
        (file.region->region == REGION_TYPE_GFX1 ? tiles : sprites)(file, bytes);
    };
}

const std::vector<u32> tile_x = {12,  8,   4,   0,   28,  24,  20,  16,
                                 524, 520, 516, 512, 540, 536, 532, 528};
const std::vector<u32> sprite_x = {135, 134, 133, 132, 131, 130, 129, 128, 7, 6, 5, 4, 3, 2, 1, 0};
constexpr u32 quarter_bits = 0x40000 * 8;

// Each cell at column 3, row 2 of its layer (text: column 6, row 4; a sprite at x 48, v 480); the
// scrolled layers with x scroll 0 and 5 and y scroll 0 and 3 (the board adds 8 to x).
TEST(StlforceProbe, EachLayerAndASpriteDrawPixelByPixelWhereTheyArePut) {
    struct Case {
        const char* what;
        u32 cell_address;
        u16 cell;
        std::vector<GraphicsBytes> fill;
        int width;
        u32 colour;
        u32 scroll_x, y_register;  // 0: not scrolled
    } const cases[] = {
        {"background", 0x100000 + 2 * (2 + 3 * 16), 0x6105,
         numbered_row(REGION_TYPE_GFX1, 0x105, 1024, {0, 1, 2, 3}, tile_x), 16, 3, 0x103000, 1},
        {"middle-low", 0x100800 + 2 * (2 + 3 * 16), 0x6105,
         numbered_row(REGION_TYPE_GFX1, 0x1105, 1024, {0, 1, 2, 3}, tile_x), 16, 11, 0x103400, 2},
        {"middle-high", 0x101000 + 2 * (2 + 3 * 16), 0x7105,
         numbered_row(REGION_TYPE_GFX1, 0x2105, 1024, {0, 1, 2, 3}, tile_x), 16, 19, 0x103800, 3},
        {"text", 0x101800 + 2 * (4 * 64 + 6), 0x2105,
         numbered_row(REGION_TYPE_GFX1, 0xc105, 256, {0, 1, 2, 3},
                      std::vector<u32>(tile_x.begin(), tile_x.begin() + 8)),
         8, 25, 0, 0},
        {"sprite", 0, 0,
         numbered_row(REGION_TYPE_GFX2, 0x105, 256,
                      {3 * quarter_bits, 2 * quarter_bits, quarter_bits, 0}, sprite_x),
         16, 0x45, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("stlforce", graphics(c.fill));
        if (c.cell_address) {
            board.write<u16>(c.cell_address, c.cell);
        } else {
            // v 480 (bits 9-15 not its), colour 5, tile 0x105, x 48: the unused bits all set.
            const u16 sprite[4] = {0xfe00 | (512 - 32), 0xfff5, 0xe105, 0xfc00 | 48};
            for (u32 i = 0; i < 4; ++i) board.write<u16>(0x108000 + 2 * i, sprite[i]);
        }
        const int x0 = c.width == 16 && c.scroll_x ? 48 - 8 : 48;
        for (const int scroll : {0, 1}) {
            if (scroll && !c.scroll_x) continue;
            if (scroll) {
                board.write<u16>(c.scroll_x, 5);
                board.write<u16>(0x103c00 + 2 * c.y_register, 3);
            }
            board.draw();
            for (int x = 0; x < c.width; ++x) {
                EXPECT_EQ(board.color_at(x0 - 5 * scroll + x, 32 - 3 * scroll),
                          c.colour * 16 + u32(x % 15 + 1))
                    << x << " scroll " << scroll;
            }
        }
    }
}

// At one place: the background under middle-low under middle-high, the sprites over those with
// the later entry over the earlier, and the text over all.
TEST(StlforceProbe, TheLayersAndSpritesStandInTheirOrder) {
    BoardRig board("stlforce",
                   graphics({{REGION_TYPE_GFX1, 1 * 128, std::vector<u8>(128, 0x11)},
                             {REGION_TYPE_GFX1, 0x1001 * 128, std::vector<u8>(128, 0x22)},
                             {REGION_TYPE_GFX1, 0x2001 * 128, std::vector<u8>(128, 0x33)},
                             {REGION_TYPE_GFX1, 0xc001 * 32, std::vector<u8>(32, 0x44)},
                             {REGION_TYPE_GFX2, 1 * 32, std::vector<u8>(32, 0xff)},
                             {REGION_TYPE_GFX2, 0x40000 + 1 * 32, std::vector<u8>(32, 0xff)},
                             {REGION_TYPE_GFX2, 0x80000 + 1 * 32, std::vector<u8>(32, 0xff)},
                             {REGION_TYPE_GFX2, 0xc0000 + 1 * 32, std::vector<u8>(32, 0xff)}}));
    // The layers' cell at column 3, row 2 lies at (40, 32); the text's at column 5, row 4.
    struct Step {
        u32 address;
        u16 word;
        u32 seen;  // at (42, 34)
    } const steps[] = {
        {0x100000 + 2 * 50, 1, 0 * 16 + 1},
        {0x100800 + 2 * 50, 1, 8 * 16 + 2},
        {0x101000 + 2 * 50, 1, 16 * 16 + 3},
        {0x108000 + 8 * 7 + 6, 40, 16 * 16 + 3},  // entry 7's x; the rest below
        {0x101800 + 2 * (4 * 64 + 5), 1, 24 * 16 + 4},
    };
    const u16 earlier[4] = {512 - 32, 2, 1, 40};
    const u16 later[4] = {512 - 32, 3, 1, 40};
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << std::hex << s.address);
        u32 seen = s.seen;
        if (s.address == 0x108000 + 8 * 7 + 6) {
            for (u32 i = 0; i < 4; ++i) board.write<u16>(0x108000 + 8 * 7 + 2 * i, later[i]);
            for (u32 i = 0; i < 4; ++i) board.write<u16>(0x108000 + 8 * 3 + 2 * i, earlier[i]);
            seen = 0x43 * 16 + 15;
        } else {
            board.write<u16>(s.address, s.word);
        }
        board.draw();
        EXPECT_EQ(board.color_at(42, 34), seen);
    }
}

// Each tile RAM's first and last cells, one layer at a time (the others clear, the background's
// tile 0 pen 0 under them). The three 16x16 layers of 64 x 16 cells, column by column, take their
// x scroll plus 8 and their y scroll: scrolls of 0xfff0 and 0xfff8 (-8 down, round the layer's
// 1024 x 256) put cell 0 at (8, 8), the visible area's corner, and 0x3e0 and 232 put cell 1023
// there. The text layer is fixed over the 512 x 256 bitmap, of which x 8-375 and y 8-239 show, so
// its first and last cells (at (0, 0) and (504, 248)) never show; its first and last in sight are
// 65 at (8, 8) and 1902 at (368, 232). Each cell, tile 1 of its layer's range, fills its place in
// the layer's colours, and the cell beside it stays pen 0 of colour 0.
TEST(StlforceProbe, EachTileRamsFirstAndLastCellsShow) {
    struct Cell {
        const char* what;
        u32 address;
        u32 scroll_x, scroll_y;  // 0: not scrolled
        u16 x_word, y_word;
        int x, y, size;
        u32 seen;
    } const cells[] = {
        {"background cell 0", 0x100000, 0x103000, 0x103c02, 0xfff0, 0xfff8, 8, 8, 16, 0 * 16 + 1},
        {"background cell 1023", 0x1007fe, 0x103000, 0x103c02, 0x3e0, 232, 8, 8, 16, 0 * 16 + 1},
        {"middle-low cell 0", 0x100800, 0x103400, 0x103c04, 0xfff0, 0xfff8, 8, 8, 16, 8 * 16 + 2},
        {"middle-low cell 1023", 0x100ffe, 0x103400, 0x103c04, 0x3e0, 232, 8, 8, 16, 8 * 16 + 2},
        {"middle-high cell 0", 0x101000, 0x103800, 0x103c06, 0xfff0, 0xfff8, 8, 8, 16, 16 * 16 + 3},
        {"middle-high cell 1023", 0x1017fe, 0x103800, 0x103c06, 0x3e0, 232, 8, 8, 16, 16 * 16 + 3},
        {"text cell 65", 0x101800 + 2 * 65, 0, 0, 0, 0, 8, 8, 8, 24 * 16 + 4},
        {"text cell 1902", 0x101800 + 2 * 1902, 0, 0, 0, 0, 368, 232, 8, 24 * 16 + 4},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.what);
        BoardRig board("stlforce",
                       graphics({{REGION_TYPE_GFX1, 1 * 128, std::vector<u8>(128, 0x11)},
                                 {REGION_TYPE_GFX1, 0x1001 * 128, std::vector<u8>(128, 0x22)},
                                 {REGION_TYPE_GFX1, 0x2001 * 128, std::vector<u8>(128, 0x33)},
                                 {REGION_TYPE_GFX1, 0xc001 * 32, std::vector<u8>(32, 0x44)}}));
        if (c.scroll_x) {
            board.write<u16>(c.scroll_x, c.x_word);
            board.write<u16>(c.scroll_y, c.y_word);
        }
        board.write<u16>(c.address, 1);
        board.draw();
        EXPECT_EQ(board.color_at(c.x, c.y), c.seen);
        EXPECT_EQ(board.color_at(c.x + c.size - 1, c.y + c.size - 1), c.seen);
        EXPECT_EQ(board.color_at(c.x == 8 ? c.x + c.size : c.x - 1, c.y), 0u)
            << "the cell beside it";
    }
}

// The players at 0x400000, the coins and service switch at 0x400002.
TEST(StlforceProbe, EachPortIsReadAtItsWord) {
    expect_port_reads("stlforce", {{0x400000, 0}, {0x400002, 1}}, 16);
}

// The OKI M6295 that the 68000 drives at 0x410001: its nibbles at 8,500 Hz, so that a phrase of
// codes 7 and 15 in turn is heard at 4,250 Hz, and its level 47, a volume of 47 x 256 / 100 = 120
// parts in 256 of the chip's swing.
TEST(StlforceProbe, TheOkiPlaysAtItsClockAndLevel) {
    BoardRig board("stlforce",
                   region_with(REGION_TYPE_SOUND1,
                               {{8, oki_phrase_entry(0x400, 0x3fff)}, {0x400, oki_swing(0x3c00)}}));
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    board.write<u16>(0x410000, 0x81);
    board.write<u16>(0x410000, 0x10);
    fake_host.keep_samples = true;
    heard(board, 1);
    const Waveform played = heard(board, 2);
    fake_host.keep_samples = false;
    EXPECT_NEAR(played.pitch(), 4250, 40);
    EXPECT_NEAR(played.swing(), oki_swing_heard * 120 / 256, 300);
}

// After a machine reset over the board's video RAM, registers and sprites in noise, the picture is
// the one its memory holds.
TEST(StlforceProbe, AfterAResetThePictureIsWhatTheMemoryHolds) {
    expect_reset_keeps_caches({"stlforce", 1});
}

}  // namespace
}  // namespace vesk
