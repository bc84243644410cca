// The M72 video against the values its description gives: each layout pixel by pixel, a tile and
// a sprite where they land with the screen flipped and not, two sprites' order, a sprite against
// each layer's priority groups, and the sample DAC's level at the output.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/element_probe.h"
#include "support/heard.h"
#include "support/sound_machine.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 foreground = 0xd0000;
constexpr u32 background = 0xd8000;
constexpr u32 sprites = 0xc0000;

// A byte for each place of a region that repeats in no short period.
u8 scrambled(u32 at) { return u8(((at + 1) * 2654435761u) >> 24); }

RomFiller scrambled_graphics() {
    return [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        const int region = file.region->region;
        if (region < REGION_TYPE_GFX1 || region > REGION_TYPE_GFX3) return;
        for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = scrambled(file.entry->offset + i);
    };
}

// The pen of pixel (x, y) of an element: four planes at the four quarters of the region, the
// highest quarter the pen's top bit; bit b of the region is bit 7 - b mod 8 of byte b / 8.
u32 pen_by_hand(u32 region_bytes, u32 code, int x, int y, bool sprite) {
    const u32 quarter = region_bytes * 8 / 4;
    const u32 x_bits = sprite ? (x < 8 ? u32(x) : 128 + u32(x - 8)) : u32(x);
    const u32 at_row = code * (sprite ? 256 : 64) + 8 * u32(y) + x_bits;
    u32 pen = 0;
    for (const u32 plane : {3 * quarter, 2 * quarter, quarter, 0u}) {
        const u32 at = plane + at_row;
        pen = pen << 1 | (scrambled(at / 8) >> (7 - at % 8) & 1);
    }
    return pen;
}

// Compares an element drawn unflipped with its top left at (left, top) against the layout; pen 0
// shows what lies beneath and is skipped.
void expect_drawn(const BoardRig& board, int set, int region, u32 code, u32 color, int left,
                  int top, bool sprite) {
    const GraphicsElement* gfx = Machine->gfx[set];
    const u32 bytes = u32(region_length(region));
    const int size = sprite ? 16 : 8;
    int wrong = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const u32 pen = pen_by_hand(bytes, code, x, y, sprite);
            if (pen == 0) continue;
            const u32 expected = gfx->colortable[color * gfx->pens_per_color + pen];
            const u32 seen = board.color_at(left + x, top + y);
            if (seen != expected && wrong++ < 4) {
                ADD_FAILURE() << "set " << set << " pixel (" << x << ", " << y << "): pen " << pen
                              << " should show " << expected << ", shows " << seen;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "set " << set << " code " << code;
}

TEST(M72Probe, EveryLayoutPixelByPixel) {
    BoardRig board("rtype", scrambled_graphics());
    fill_element(1, 0, 0);  // the foreground's empty cells, clear over the background
    // Cell (8, 16) is the visible area's top left corner, (64, 128).
    board.write_bytes(foreground + 4 * (16 * 64 + 8), {0x45, 0x01, 0x03});
    board.write_bytes(background + 4 * (16 * 64 + 10), {0x67, 0x00, 0x05});
    // y 352, x 320: a one-tile sprite at (64, 144); code 0x21, colour 7.
    board.write_bytes(sprites, {352 & 0xff, 352 >> 8, 0x21, 0x00, 7, 0x00, 320 & 0xff, 320 >> 8});
    board.out(0x04, 0);
    board.draw();
    expect_drawn(board, 1, REGION_TYPE_GFX2, 0x145, 3, 64, 128, false);
    expect_drawn(board, 2, REGION_TYPE_GFX3, 0x67, 5, 80, 128, false);
    expect_drawn(board, 0, REGION_TYPE_GFX1, 0x21, 7, 64, 144, true);
}

// The screen flip turns the whole 512x512 screen half round: what lay at (x, y) lies at
// (511 - x, 511 - y), facing the other way, and the visible area maps onto itself.
TEST(M72Probe, TilesAndSpritesLandWithTheScreenFlippedAndNot) {
    struct Case {
        const char* what;
        u8 port02;
        u8 tile_flips;    // byte 1 bits 6-7 of the tile
        u8 sprite_flips;  // byte 5 bits 2-3 of the sprite
        Rectangle tile;
        Rectangle sprite;
    };
    const Case cases[] = {
        {"upright", 0x10, 0x00, 0x00, pixel(64, 128), pixel(96, 160)},
        {"upright, both flipped", 0x10, 0xc0, 0x0c, pixel(71, 135), pixel(96 + 15, 160 + 15)},
        {"screen flipped", 0x14, 0x00, 0x00, pixel(447, 383), pixel(511 - 96, 511 - 160)},
        {"screen flipped, both flipped", 0x14, 0xc0, 0x0c, pixel(440, 376),
         pixel(511 - 111, 511 - 175)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("rtype", graphics_of(0));
        board.write_bytes(foreground + 4 * (16 * 64 + 8), {0x23, u8(0x01 | c.tile_flips), 0x03});
        // y 336, x 352: sprite at (96, 160).
        board.write_bytes(
            sprites, {336 & 0xff, 336 >> 8, 0x30, 0x00, 6, c.sprite_flips, 352 & 0xff, 352 >> 8});
        board.out(0x04, 0);
        board.out(0x02, c.port02);
        EXPECT_EQ(corner_of({.set = 1, .code = 0x123, .color = 3}), c.tile);
        EXPECT_EQ(corner_of({.set = 0, .code = 0x30, .color = 6}), c.sprite);
    }
}

// Each video start's two layers, their tile formats and their x adjustment: a layer's x is its
// register plus the adjustment (0, -4 or -6), so that column 8 shows at 64, 68 or 70. Format A
// flips across with byte 1 bit 6, format B with byte 2 bit 5; Major Title's wide background is
// 256 pixels further on, its rows 256 tiles long.
TEST(M72Probe, EachBoardsLayersLandAtTheirPlace) {
    struct Case {
        const char* game;
        u32 ram;
        int set;
        bool format_b;
        u32 index;  // of the cell in row 16
        int x;
    };
    const Case cases[] = {
        {"rtype", 0xd0000, 1, false, 16 * 64 + 8, 64},
        {"rtype", 0xd8000, 2, false, 16 * 64 + 8, 64},
        {"rtype2", 0xd0000, 1, true, 16 * 64 + 8, 68},
        {"rtype2", 0xd4000, 1, true, 16 * 64 + 8, 68},
        {"hharry", 0xd0000, 1, false, 16 * 64 + 8, 68},
        {"hharry", 0xd8000, 1, false, 16 * 64 + 8, 68},
        {"hharryu", 0xd4000, 1, true, 16 * 64 + 8, 68},
        {"poundfor", 0xd0000, 1, true, 16 * 64 + 8, 70},
        {"poundfor", 0xd4000, 1, true, 16 * 64 + 8, 70},
        {"kengo", 0x80000, 1, true, 16 * 64 + 8, 70},
        {"kengo", 0x84000, 1, true, 16 * 64 + 8, 70},
        {"majtitle", 0xac000, 1, true, 16 * 64 + 8, 68},
        {"majtitle", 0xb0000, 1, true, 16 * 256 + 40, 68},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " at " << std::hex << c.ram);
        BoardRig board(c.game, graphics_of(0));
        const u32 at = c.ram + 4 * c.index;
        for (const bool flipped : {false, true}) {
            if (c.format_b) {
                board.write_bytes(at, {0x23, 0x01, u8(0x03 | (flipped ? 0x20 : 0))});
            } else {
                board.write_bytes(at, {0x23, u8(0x01 | (flipped ? 0x40 : 0)), 0x03});
            }
            EXPECT_EQ(corner_of({.set = c.set, .code = 0x123, .color = 3}),
                      pixel(c.x + (flipped ? 7 : 0), 128))
                << (flipped ? "flipped across" : "upright");
        }
    }
}

// The flip switch (port 5 bit 0, on at 0) turns the screen as the flip bit of port 0x02 does, and
// the two together cancel.
TEST(M72Probe, TheFlipSwitchAndTheFlipBitTogether) {
    for (const auto& [port02, switch_on, turned] : {std::tuple{0x10, false, false},
                                                    {0x14, false, true},
                                                    {0x10, true, true},
                                                    {0x14, true, false}}) {
        SCOPED_TRACE(testing::Message() << "port 02 " << port02 << " switch " << switch_on);
        BoardRig board("rtype", graphics_of(0));
        set_switches(5, switch_on ? 0xfe : 0xff);
        board.write_bytes(foreground + 4 * (16 * 64 + 8), {0x23, 0x01, 0x03});
        board.out(0x02, u8(port02));
        EXPECT_EQ(corner_of({.set = 1, .code = 0x123, .color = 3}),
                  turned ? pixel(447, 383) : pixel(64, 128));
    }
}

// Major Title's second list, read as it stands, one tile wide, from set 2, flipped with the
// screen to 496 - x; the buffered list is drawn after it, over it.
TEST(M72Probe, MajorTitlesSecondSpriteList) {
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "screen flipped" : "upright");
        BoardRig board("majtitle", graphics_of(0));
        fill_element(2, 0x30, 1);
        fill_element(0, 0x40, 2);
        // y 352, x 320: (64, 144); width bits set, which this list does not heed.
        board.write_bytes(0xc8000,
                          {352 & 0xff, 352 >> 8, 0x30, 0x00, 5, 0xc0, 320 & 0xff, 320 >> 8});
        board.write_bytes(sprites,
                          {344 & 0xff, 344 >> 8, 0x40, 0x00, 6, 0x00, 328 & 0xff, 328 >> 8});
        board.write(0xec000, 0);  // the DMA of the first list
        board.out(0x02, turned ? 0x04 : 0x00);
        board.draw();
        const auto at = [&](int x, int y) {
            return turned ? board.color_at(511 - x, 511 - y) : board.color_at(x, y);
        };
        EXPECT_EQ(at(66, 146), Machine->gfx[2]->colortable[16 * 5 + 1]);
        EXPECT_EQ(at(71, 159), Machine->gfx[2]->colortable[16 * 5 + 1]);
        EXPECT_NE(at(81, 146), Machine->gfx[2]->colortable[16 * 5 + 1]);  // one tile wide
        // The buffered sprite at (72, 152) lies over it.
        EXPECT_EQ(at(74, 155), Machine->gfx[0]->colortable[16 * 6 + 2]);
    }
}

// With port 0x02 bit 3 the picture is pen 0 throughout.
TEST(M72Probe, TheVideoOffBitBlanksThePicture) {
    BoardRig board("rtype");
    board.write_bytes(foreground + 4 * (16 * 64 + 8), {0x23, 0x01, 0x03});
    board.out(0x02, 0x18);
    board.draw();
    const Rectangle& area = Machine->visible_area;
    EXPECT_EQ(board.extent_of(Machine->pens[0]), area);
}

// Sprites are drawn from the buffer's start: a later entry lies over an earlier one.
TEST(M72Probe, TheLaterOfTwoSpritesLiesOnTop) {
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "list swapped" : "in order");
        BoardRig board("rtype", graphics_of(0));
        fill_element(0, 0x40, 1);
        fill_element(0, 0x41, 1);
        const u8 first_color = swapped ? 9 : 4;
        const u8 second_color = swapped ? 4 : 9;
        const u8 first_code = swapped ? 0x41 : 0x40;
        const u8 second_code = swapped ? 0x40 : 0x41;
        board.write_bytes(
            sprites, {336 & 0xff, 336 >> 8, first_code, 0, first_color, 0, 352 & 0xff, 352 >> 8});
        board.write_bytes(sprites + 8, {336 & 0xff, 336 >> 8, second_code, 0, second_color, 0,
                                        (352 + 8) & 0xff, (352 + 8) >> 8});
        board.out(0x04, 0);
        board.draw();
        EXPECT_EQ(board.color_at(100, 165), Machine->gfx[0]->colortable[16 * first_color + 1]);
        EXPECT_EQ(board.color_at(110, 165), Machine->gfx[0]->colortable[16 * second_color + 1]);
    }
}

// A sprite of pen 5 over one tile of each layer, the tile of one pen, at each priority group.
TEST(M72Probe, ASpriteAgainstEachLayersPriorityGroups) {
    struct Case {
        bool on_foreground;
        u8 group_bits;  // byte 2 bits 6-7
        u8 tile_pen;
        bool tile_in_front;
    };
    const Case cases[] = {
        {true, 0x00, 9, false}, {true, 0x40, 9, true},   {true, 0x40, 3, false},
        {true, 0x80, 3, true},  {true, 0xc0, 1, true},   {false, 0x00, 9, false},
        {false, 0x40, 9, true}, {false, 0x40, 7, false}, {false, 0x80, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.on_foreground ? "foreground" : "background") << " group bits "
                     << int(c.group_bits) << " pen " << int(c.tile_pen));
        BoardRig board("rtype", graphics_of(0));
        const int set = c.on_foreground ? 1 : 2;
        fill_element(set, 0x50, c.tile_pen);
        fill_element(0, 0x40, 5);
        const u32 ram = c.on_foreground ? foreground : background;
        board.write_bytes(ram + 4 * (20 * 64 + 12), {0x50, 0x00, u8(0x02 | c.group_bits)});
        // Sprite at (96, 160): cell (12, 20) is screen (96, 160).
        board.write_bytes(sprites, {336 & 0xff, 336 >> 8, 0x40, 0, 6, 0, 352 & 0xff, 352 >> 8});
        board.out(0x04, 0);
        board.draw();
        const u32 tile = Machine->gfx[set]->colortable[16 * 2 + c.tile_pen];
        const u32 sprite = Machine->gfx[0]->colortable[16 * 6 + 5];
        EXPECT_EQ(board.color_at(98, 162), c.tile_in_front ? tile : sprite);
    }
}

// What the next frames play, on the left.
double mean_heard(BoardRig& board, int frames) { return heard(board, frames).mean(); }

// The sample port's byte is offset binary: 0x80 the middle, 257 x data - 32768 the level, heard at
// the DAC's mixing level of 40. Both M72 sound maps.
TEST(M72Probe, TheSampleDacIsOffsetBinaryAroundItsMiddle) {
    struct Case {
        const char* game;
        u32 port;
        int level;
    };
    for (const Case& c : {Case{"bchopper", 0x82, 40}, {"rtype2", 0x82, 40}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (int cpu = 0; cpu < 2; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        fake_host.keep_samples = true;
        for (const u8 data : {u8(0x80), u8(0xff), u8(0x00), u8(0xc0), u8(0x80)}) {
            board.out(c.port, data, 1);
            mean_heard(board, 1);
            const double expected = (257 * data - 32768) * c.level / 100.0;
            // The mixer holds a level in 256ths: 40% is 102/256.
            EXPECT_NEAR(mean_heard(board, 2), expected, 40 + 0.005 * std::abs(expected))
                << int(data);
        }
        fake_host.keep_samples = false;
    }
}

// The sound CPU's interrupt in mode 0 executes the vector byte as a restart: 0xef (the YM2151
// alone) lands at 0x28, 0xdf (a command alone) at 0x18, 0xcf (both) at 0x08. The program waits with
// its interrupts off until the YM2151's timer A has run out, then takes the interrupt; each
// restart stores its own address at 0x8000.
TEST(M72Probe, TheSoundInterruptsVectorByWhatIsPending) {
    struct Case {
        bool command;
        bool timer;
        u8 landed;
    };
    for (const Case& c : {Case{true, true, 0x08}, {false, true, 0x28}, {true, false, 0x18}}) {
        SCOPED_TRACE(testing::Message() << "command " << c.command << " timer " << c.timer);
        BoardRig board("bchopper");
        const auto at = [&](u32 address, std::initializer_list<u8> code) {
            for (const u8 byte : code) board.write(0xe0000 + address++, byte);
        };
        for (const u8 restart : {0x08, 0x18, 0x28, 0x38}) {
            at(restart, {0x3e, restart, 0x32, 0x00, 0x80, 0x18, 0xfe});  // LD (8000),restart; JR $
        }
        at(0x0000, {0xc3, 0x00, 0x01});  // JP 0100
        at(0x0066, {0xed, 0x45});        // RETN
        if (c.timer) {
            at(0x0100, {0xed, 0x46,                                      // IM 0
                        0x3e, 0x10, 0xd3, 0x00, 0x3e, 0xff, 0xd3, 0x01,  // timer A 0x3ff
                        0x3e, 0x11, 0xd3, 0x00, 0x3e, 0x03, 0xd3, 0x01,  //
                        0x3e, 0x14, 0xd3, 0x00, 0x3e, 0x05, 0xd3, 0x01,  // load, IRQ on
                        0xdb, 0x01, 0xe6, 0x01, 0x28, 0xfa,              // until it runs out
                        0xfb, 0x18, 0xfe});                              // EI; JR $
        } else {
            at(0x0100, {0xed, 0x46, 0xfb, 0x18, 0xfe});
        }
        if (c.command) board.out(0x00, 0x5a);
        board.run_frames(2);
        EXPECT_EQ(board.read(0x8000, 1), c.landed);
    }
}

// The sample address register after a state load shows what the saved run had, and a machine
// reset keeps it. Each sample byte is the low byte of its own address.
TEST(M72Probe, TheSampleAddressThroughALoadAndAReset) {
    BoardRig board("bchopper", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_SOUND1) return;
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(file.entry->offset + i);
    });
    board.out(0xc0, 2);  // 0x2510
    for (int i = 0; i < 3; ++i) board.out(0x82, 0x80, 1);
    ASSERT_EQ(board.in(0x84, 1), 0x13);
    const std::vector<u8> image = state_image_save();
    board.out(0x82, 0x80, 1);
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(board.in(0x84, 1), 0x13);
    request_machine_reset();
    board.run_frames(1);
    EXPECT_EQ(board.in(0x84, 1), 0x13);
}

// A colour's three bytes, red, green and blue planes 0x400 apart, each hold five bits, as their
// read-back shows (the upper three read as 1): each is widened as (v << 3) | (v >> 2), and bits
// that the RAM does not hold must not reach the level.
TEST(M72Probe, EachPaletteByteWidensItsFiveBits) {
    struct Row {
        u8 written;
        u8 level;
    };
    constexpr Row rows[] = {{0x00, 0x00}, {0x01, 0x08}, {0x10, 0x84}, {0x1f, 0xff},
                            {0x20, 0x00}, {0xe1, 0x08}, {0xf5, 0xad}};
    BoardRig board("rtype");
    constexpr u32 palette1 = 0xc8000, color = 5;
    for (const Row& row : rows) {
        board.write(palette1 + 2 * color, row.written);
        board.write(palette1 + 0x400 + 2 * color, u8(row.written ^ 0x1f));
        board.write(palette1 + 0x800 + 2 * color, 0x0e);
        const u8 inverse =
            u8(((row.written ^ 0x1f) & 0x1f) << 3 | ((row.written ^ 0x1f) & 0x1f) >> 2);
        EXPECT_EQ(palette_get_color(color), (Rgb{row.level, inverse, 0x73}))
            << "byte " << int(row.written);
    }
}

}  // namespace
}  // namespace vesk
