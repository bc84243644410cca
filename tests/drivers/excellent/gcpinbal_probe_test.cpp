// The pinball board against the values its description gives: each layer's tile and a sprite pixel
// by pixel from their layouts' bit offsets, where their cells and scrolls put them, with their
// flips; the tile banks; the sprites against each layer by the priority word, and against each
// other; the ports where the control block reads them.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/element_probe.h"
#include "support/half_turn.h"
#include "support/port_reads.h"
#include "support/reset_probe.h"

namespace vesk {
namespace {

// Row 0 of a tile whose pixel i has pen i % 15 + 1, laid out by the element's bit offsets: the
// planes (first the most significant) and the x offsets, each offset b being bit 7 - b % 8 of byte
// b / 8.
std::vector<u8> first_row(std::array<u32, 4> planes, std::vector<u32> x_offsets, u32 tile_bytes) {
    std::vector<u8> tile(tile_bytes, 0);
    for (u32 x = 0; x < x_offsets.size(); ++x) {
        const u32 pen = x % 15 + 1;
        for (u32 p = 0; p < 4; ++p) {
            if (!(pen >> (3 - p) & 1)) continue;
            const u32 b = planes[p] + x_offsets[x];
            tile[b / 8] |= u8(0x80 >> (b % 8));
        }
    }
    return tile;
}

const std::vector<u32> tile_x = {8, 12, 0, 4, 24, 28, 16, 20, 40, 44, 32, 36, 56, 60, 48, 52};
const std::vector<u32> sprite_x = {8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7};

constexpr u32 tiles = 0xc00000;
constexpr u32 sprites = 0xc80000;
constexpr u32 ioc = 0xd80000;

void write_sprite(BoardRig& board, u32 entry, int x, int y, u8 control, u32 tile, u8 colour) {
    const u16 words[8] = {u16(x & 0xff), u16((x >> 8) & 0xff), u16(y & 0xff),  u16((y >> 8) & 0xff),
                          control,       u16(tile & 0xff),     u16(tile >> 8), colour};
    for (u32 i = 0; i < 8; ++i) board.write<u16>(sprites + 16 * entry + 2 * i, words[i]);
}

// Background cells at column 3, row 2, the foreground's at column 6, row 4, a sprite at (48, 32):
// all with their first pixel at (48, 32) less the layer's scroll. Pens: colour code x 16 + pen.
TEST(GcpinbalProbe, EachLayerAndASpriteDrawPixelByPixelWithTheirFlips) {
    struct Case {
        const char* what;
        int region;
        u32 rom_tile;
        u32 tile_bytes;
        std::array<u32, 4> planes;
        const std::vector<u32>* x_offsets;
        int width;
        u32 colour;
        u16 scroll_word;  // the control block's x scroll word; the y's follows
        bool has_flips;
    } const cases[] = {
        {"background 0", REGION_TYPE_GFX1, 0x105, 128, {0, 1, 2, 3}, &tile_x, 16, 5, 0x0a, true},
        {"background 1",
         REGION_TYPE_GFX1,
         0x2105,
         128,
         {0, 1, 2, 3},
         &tile_x,
         16,
         0x35,
         0x0c,
         true},
        {"foreground", REGION_TYPE_GFX2, 0x105, 32, {0, 1, 2, 3}, &tile_x, 8, 0x73, 0x0e, false},
        {"sprite", REGION_TYPE_GFX3, 0x105, 128, {48, 16, 32, 0}, &sprite_x, 16, 0x65, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<u32> offsets(c.x_offsets->begin(), c.x_offsets->begin() + c.width);
        BoardRig board("gcpinbal", graphics_with({{c.region, c.rom_tile * c.tile_bytes,
                                                   first_row(c.planes, offsets, c.tile_bytes)}}));
        const auto place = [&](u16 flips) {
            switch (c.region) {
            case REGION_TYPE_GFX1: {
                const u32 cell = 2 * (2 * 32 + 3) + (c.colour >= 0x30 ? 0x800 : 0);
                board.write<u16>(tiles + 2 * cell, 0x105);
                board.write<u16>(tiles + 2 * cell + 2, u16(flips | (c.colour & 0x0f)));
                break;
            }
            case REGION_TYPE_GFX2:
                board.write<u16>(tiles + 2 * (0x1000 + 4 * 64 + 6), 0x3105);
                break;
            default: write_sprite(board, 0, 48, 32, flips ? 0x10 : 0, 0x105, 0x05); break;
            }
        };
        for (const int scroll : {0, 1}) {
            if (scroll && c.scroll_word) {
                board.write<u16>(ioc + 2 * c.scroll_word, 5);
                board.write<u16>(ioc + 2 * (c.scroll_word + 1), 3);
            }
            const int dx = scroll && c.scroll_word ? 5 : 0, dy = scroll && c.scroll_word ? 3 : 0;
            const std::vector<u16> flips = c.region == REGION_TYPE_GFX3 ? std::vector<u16>{0, 0x10}
                                           : c.has_flips ? std::vector<u16>{0, 0x100, 0x200, 0x300}
                                                         : std::vector<u16>{0};
            for (const u16 f : flips) {
                SCOPED_TRACE(testing::Message() << "flips " << f << " scroll " << scroll);
                place(c.region == REGION_TYPE_GFX3 ? u16(f ? 1 : 0) : f);
                board.draw();
                const bool mirrored = f & 0x100;
                const bool upside_down = (f & 0x200) || f == 0x10;
                for (int x = 0; x < c.width; ++x) {
                    const int at = 48 - dx + (mirrored ? c.width - 1 - x : x);
                    const int row = 32 - dy + (upside_down ? (c.width == 8 ? 7 : 15) : 0);
                    EXPECT_EQ(board.color_at(at, row), c.colour * 16 + u32(x % 15 + 1)) << x;
                }
            }
        }
    }
}

// Background 0 takes tiles from 0 and background 1 from 0x2000; bit 10 of control word 0x44 adds
// 0x1000 to background 0's, bit 11 to background 1's.
TEST(GcpinbalProbe, TheBankBitsMoveEachBackgroundWithinItsHalf) {
    struct Case {
        u16 control;
        u32 layer_base;  // the cell's first word
        u32 shown;       // the tile shown for tile word 7
    } const cases[] = {
        {0x0000, 0, 7},          {0x0400, 0, 0x1007},     {0x0800, 0, 7},
        {0x0000, 0x800, 0x2007}, {0x0800, 0x800, 0x3007}, {0x0400, 0x800, 0x2007},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.control << " " << c.layer_base);
        BoardRig board(
            "gcpinbal",
            graphics_with({{REGION_TYPE_GFX1, c.shown * 128, std::vector<u8>(128, 0x99)}}));
        board.write<u16>(ioc + 2 * 0x44, c.control);
        board.write<u16>(tiles + 2 * (c.layer_base + 2 * 67), 7);
        board.write<u16>(tiles + 2 * (c.layer_base + 2 * 67 + 1), 1);
        board.draw();
        EXPECT_EQ(board.color_at(50, 34), (c.layer_base ? 0x31u : 1u) * 16 + 9);
    }
}

// A sprite over an opaque pixel of each layer: always over background 0, over background 1 only
// when word 0x34 has bit 15 or 11, never over the foreground. Of two sprites the higher entry,
// drawn first, stays in front (each opaque pixel it leaves marks the priority map 31), either way
// round in colour.
TEST(GcpinbalProbe, SpritesStandByThePriorityWordAndTheirEntries) {
    BoardRig board("gcpinbal",
                   graphics_with({{REGION_TYPE_GFX1, 1 * 128, std::vector<u8>(128, 0x22)},
                                  {REGION_TYPE_GFX1, 0x2001 * 128, std::vector<u8>(128, 0x33)},
                                  {REGION_TYPE_GFX2, 1 * 32, std::vector<u8>(32, 0x44)},
                                  {REGION_TYPE_GFX3, 1 * 128, std::vector<u8>(128, 0xff)},
                                  {REGION_TYPE_GFX3, 2 * 128, std::vector<u8>(128, 0xff)}}));
    const auto cell = [&](u32 base, bool on) {
        board.write<u16>(tiles + 2 * (base + 2 * 67), on ? 1 : 0);
    };
    struct Case {
        bool bg1, fg;
        u16 priority;
        u32 seen;  // at (50, 34)
    } const cases[] = {
        {false, false, 0x0000, 0x61 * 16 + 15},  // over background 0
        {true, false, 0x0000, 0x30 * 16 + 3},    // behind background 1
        {true, false, 0x8000, 0x61 * 16 + 15},   // in front of it
        {true, false, 0x0800, 0x61 * 16 + 15},
        {false, true, 0x8800, 0x70 * 16 + 4},  // behind the foreground
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bg1 << c.fg << " " << std::hex << c.priority);
        cell(0, true);
        cell(0x800, c.bg1);
        board.write<u16>(tiles + 2 * (0x1000 + 4 * 64 + 6), c.fg ? 1 : 0);
        board.write<u16>(ioc + 2 * 0x34, c.priority);
        write_sprite(board, 0, 48, 32, 0, 1, 1);
        board.draw();
        EXPECT_EQ(board.color_at(50, 34), c.seen);
    }
    board.write<u16>(tiles + 2 * (0x800 + 2 * 67), 0);
    board.write<u16>(tiles + 2 * (0x1000 + 4 * 64 + 6), 0);
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped);
        write_sprite(board, 0, 48, 32, 0, swapped ? 2 : 1, swapped ? 2 : 1);
        write_sprite(board, 1, 52, 36, 0, swapped ? 1 : 2, swapped ? 1 : 2);
        board.draw();
        EXPECT_EQ(board.color_at(54, 38), swapped ? 0x61u * 16 + 15 : 0x62u * 16 + 15);
    }
}

// A chain of control bits 0-2 more tiles, t on, to the right or (bit 3) down; a vertical chain
// flipped (bit 4) starts 16 x n lower and runs up, every tile upside down. x and y are signed 16
// bits; the colour code is 0x60 | its low four bits.
TEST(GcpinbalProbe, ASpritesChainRunsWhereItsControlSays) {
    struct Case {
        int x, y;
        u8 control, colour;
        u32 tile;
        Rectangle corner;
    } const cases[] = {
        {48, 32, 0x02, 5, 0x105, pixel(48, 32)},    {48, 32, 0x02, 5, 0x106, pixel(64, 32)},
        {48, 32, 0x02, 5, 0x107, pixel(80, 32)},    {48, 32, 0x02, 5, 0x108, nowhere},
        {48, 32, 0x0a, 5, 0x106, pixel(48, 48)},    {48, 32, 0x0a, 5, 0x107, pixel(48, 64)},
        {48, 32, 0x0c, 5, 0x109, pixel(48, 96)},  // four more
        {48, 32, 0x0c, 5, 0x10a, nowhere},          {48, 32, 0x1b, 5, 0x105, pixel(48, 95)},
        {48, 32, 0x1b, 5, 0x106, pixel(48, 79)},    {48, 32, 0x1b, 5, 0x108, pixel(48, 47)},
        {48, 32, 0x12, 5, 0x106, pixel(64, 47)},  // a row flipped tile by tile
        {48, 32, 0x82, 5, 0x105, nowhere},        // off
        {0xfff0, 32, 0x01, 5, 0x106, pixel(0, 32)}, {48, 0xfff0, 0x0a, 5, 0x107, pixel(48, 16)},
        {48, 32, 0x00, 0x1a, 0x105, pixel(48, 32)},
    };
    for (const Case& c : cases) {
        BoardRig board("gcpinbal", graphics_of(0));
        write_sprite(board, 0, c.x, c.y, c.control, 0x105, c.colour);
        EXPECT_EQ(corner_of({0, c.tile, 0x60u | (c.colour & 0x0fu)}), c.corner)
            << std::hex << c.x << " " << c.y << " " << int(c.control) << " " << c.tile;
    }
}

// The switches at control word 0x40, the buttons at 0x42, the coins at 0x43; a write there is
// stored but the read still gives the port.
TEST(GcpinbalProbe, EachPortIsReadAtItsControlWord) {
    expect_port_reads("gcpinbal", {{ioc + 0x80, 0}, {ioc + 0x84, 1}, {ioc + 0x86, 2}}, 16);
    BoardRig board("gcpinbal");
    const u16 buttons = board.read<u16>(ioc + 0x84);
    board.write<u16>(ioc + 0x84, u16(~buttons));
    EXPECT_EQ(board.read<u16>(ioc + 0x84), buttons);
    board.write<u16>(ioc + 0x20, 0x1234);
    EXPECT_EQ(board.read<u16>(ioc + 0x20), 0x1234);
}

// Every other word of the control block reads back what was written to it, at the block's first
// and last words and beside the ports; of the words round the scrolls (0x0a-0x0f), only those move
// the picture, and the words beside the layer control (0x44), whose bank bits move the backgrounds'
// tiles, change nothing. The layers and sprites are in noise.
TEST(GcpinbalProbe, EachControlWordAtItsEdges) {
    BoardRig board("gcpinbal", distinct_graphics());
    write_noise<u16>(board, tiles, 0x2000, 1);
    write_noise<u16>(board, sprites, 0x800, 2);
    write_noise<u16>(board, 0xd00000, 0x800, 3);
    for (const u32 word : {0x00u, 0x3fu, 0x41u, 0x44u, 0x45u, 0x7fu}) {
        board.write<u16>(ioc + 2 * word, u16(0x1357 + word));
        EXPECT_EQ(board.read<u16>(ioc + 2 * word), u16(0x1357 + word)) << std::hex << word;
        board.write<u16>(ioc + 2 * word, 0);
    }
    const Picture plain = picture_of(board);
    const struct {
        u32 word;
        u16 value;
        bool moves;
    } cases[] = {{0x09, 0x0035, false}, {0x0a, 0x0035, true}, {0x0b, 0x0035, true},
                 {0x0e, 0x0035, true},  {0x0f, 0x0035, true}, {0x10, 0x0035, false},
                 {0x43, 0x0c00, false}, {0x44, 0x0c00, true}, {0x45, 0x0c00, false}};
    for (const auto& c : cases) {
        board.write<u16>(ioc + 2 * c.word, c.value);
        EXPECT_EQ(picture_of(board).pens != plain.pens, c.moves) << std::hex << c.word;
        board.write<u16>(ioc + 2 * c.word, 0);
    }
}

// After a machine reset over the board's video RAM, registers and sprites in noise, the picture is
// the one its memory holds.
TEST(GcpinbalProbe, AfterAResetThePictureIsWhatTheMemoryHolds) {
    expect_reset_keeps_caches({"gcpinbal", 1});
}

}  // namespace
}  // namespace vesk
