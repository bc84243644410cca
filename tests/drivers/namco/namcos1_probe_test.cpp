// The System 1 picture probed against the chip's description: where each layer and sprite lands
// with the screen flipped and not, which way it faces and which pens it shows, pixel by pixel,
// which of two things lies on top, what shows before the program writes a register, and what a
// loaded state brings back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "cpu/m6800/m6800.h"
#include "drivers/dataeast/port_values.h"
#include "drivers/namco/layout_probe.h"
#include "drivers/namco/namco_boards.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/fake_host.h"
#include "support/half_turn.h"
#include "support/sprite_edges.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Solid tile masks; tiles and sprites scrambled.
void probe_rom(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    for (u32 i = 0; i < bytes.size(); ++i) {
        if (region == REGION_TYPE_GFX1) bytes[i] = 0xff;
        if (region == REGION_TYPE_GFX2 || region == REGION_TYPE_GFX3)
            bytes[i] = scrambled(file.entry->offset + i);
    }
}

// A byte a pixel, rows of 64 bits; four bits a pixel, quarters of 16 x 16.
const Words tiles{run(0, 8), run(0, 8, 8), run(0, 8, 64), 512};
const Words sprites{run(0, 4), run(0, 16, 4) + run(1024, 16, 4), run(0, 16, 64) + run(2048, 16, 64),
                    4096};

constexpr u32 layer_pens = 2048;

// The element's pixel (x, y) shows at the screen place `place` gives.
using Place = std::function<std::pair<int, int>(int x, int y)>;

void expect_element(const BoardRig& board, const Words& w, u32 code, u32 first_pen,
                    const Place& place, int clear = -1, int from_x = 0, int to_x = -1) {
    if (to_x < 0) to_x = int(w.xs.size()) - 1;
    int wrong = 0;
    for (int y = 0; y < int(w.ys.size()); ++y) {
        for (int x = from_x; x <= to_x; ++x) {
            const u32 pen = pen_by_hand(w, code, x, y);
            if (int(pen) == clear) continue;
            const auto [sx, sy] = place(x, y);
            const u32 seen = board.color_at(sx, sy);
            if (seen != first_pen + pen && wrong++ < 4) {
                ADD_FAILURE() << "code " << code << " pixel (" << x << ", " << y << ") at (" << sx
                              << ", " << sy << "): pen " << first_pen + pen << ", shows " << seen;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "code " << code;
}

Place upright(int left, int top) {
    return [=](int x, int y) { return std::pair{left + x, top + y}; };
}
Place turned(int right, int bottom) {
    return [=](int x, int y) { return std::pair{right - x, bottom - y}; };
}

void select(BoardRig& board, int bank, u32 chip) {
    board.write(0xe000 + 0x200 * bank, u8(chip >> 8));
    board.write(0xe001 + 0x200 * bank, u8(chip));
}

// The sprite chip at 0x0000, the last video RAM page (layer 3 and the text layers) at 0x2000, the
// first (layer 0) at 0x4000, the second palette page at 0x6000.
struct Probe : BoardRig {
    explicit Probe(bool registers = true, const RomFiller& roms = probe_rom)
        : BoardRig("shadowld", roms) {
        select(*this, 0, 0x17e);
        select(*this, 1, 0x17b);
        select(*this, 2, 0x178);
        select(*this, 3, 0x171);
        if (!registers) return;
        write_bytes(0x0ff4, {0x00, 0x97});  // sprite x offset 0
        write(0x0ff7, 239);                 // sprite y offset 0
        upright_screen(true);
        for (u32 layer = 0; layer < 6; ++layer) hide(layer);
    }
    void upright_screen(bool upright) { write(0x0ff6, upright ? 1 : 0); }
    void hide(u32 layer) { write(0x1010 + layer, 8); }
    void show(u32 layer, u8 priority) { write(0x1010 + layer, priority); }
    void text(u32 layer, u32 index, u32 code) {
        const u32 at = (layer == 4 ? 0x3010 : 0x3810) + 2 * index;
        write_bytes(at, {u8(code >> 8), u8(code)});
    }
    // A 32 x 32 sprite, or a 16-pixel-wide one showing the cell's right half.
    void sprite(int n, u32 code, u8 color, int x, u8 y, u8 priority, bool half = false,
                bool flip_x = false) {
        const u8 size = half ? 0x10 : 0x80;
        write_bytes(0x0804 + 16 * n,
                    {u8(size | (flip_x ? 0x20 : 0) | (code >> 8 & 7)), u8(code),
                     u8(color << 1 | (x >> 8 & 1)), u8(x), u8(priority << 5 | 4), y});
    }
};

// The y byte that puts a 32-pixel sprite's top at `top` with the screen upright and offset 0:
// top = -byte - 32, taken into the screen by adding 256.
u8 sprite_y_for(int top) { return u8(256 - 32 - top); }

TEST(NamcoSystem1VideoProbe, TextLayersLandAndFaceAsTheFlipSays) {
    Probe board;
    board.show(4, 0);
    board.text(4, 36 + 2, 0x1234);  // row 1, column 2
    board.draw();
    expect_element(board, tiles, 0x1234, layer_pens + 4 * 256, upright(16, 8));

    // Flipped, the whole layer turns half round about the screen's middle.
    board.upright_screen(false);
    board.draw();
    expect_element(board, tiles, 0x1234, layer_pens + 4 * 256, turned(287 - 16, 223 - 8));

    // Layer 5 the same, on its own pens.
    board.upright_screen(true);
    board.hide(4);
    board.show(5, 0);
    board.text(5, 27 * 36 + 35, 0x0abc);  // the last cell
    board.draw();
    expect_element(board, tiles, 0x0abc, layer_pens + 5 * 256, upright(280, 216));
}

// Scroll registers equal to the origin put the map's first tile in the screen's corner.
TEST(NamcoSystem1VideoProbe, PlayfieldsScrollFromTheirOrigins) {
    Probe board;
    board.show(0, 0);
    board.write_bytes(0x4000 + 2 * (64 + 1), {0x01, 0x23});  // layer 0, row 1, column 1
    board.write_bytes(0x1000, {0x00, 176, 0x01, 0x08});      // x 176, y 264
    board.draw();
    expect_element(board, tiles, 0x0123, layer_pens, upright(8, 8));
    board.write_bytes(0x1000, {0x00, 176 + 16, 0x01, 0x00});  // 16 right, 8 up
    board.draw();
    expect_element(board, tiles, 0x0123, layer_pens, upright(24, 0));

    board.hide(0);
    board.show(3, 0);
    board.write_bytes(0x2000 + 2 * 1, {0x02, 0x34});  // layer 3, row 0, column 1
    board.write_bytes(0x100c, {0x00, 180, 0x00, 8});
    board.draw();
    expect_element(board, tiles, 0x0234, layer_pens + 3 * 256, upright(8, 0));
}

TEST(NamcoSystem1VideoProbe, SpritesLandAndFaceAsTheFlipSays) {
    Probe board;
    board.sprite(0, 0x345, 9, 50, sprite_y_for(100), 0);
    board.draw();
    expect_element(board, sprites, 0x345, 9 * 16, upright(50, 100), 15);

    // Flipped: x = 210 - 32 - 50, y = 222 - (0 - byte) less 256; the sprite turned half round.
    board.upright_screen(false);
    board.draw();
    const int y = 222 + sprite_y_for(100) - 256;
    expect_element(board, sprites, 0x345, 9 * 16, turned(128 + 31, y + 31), 15);

    // A 16-wide sprite with its part at 16 shows the cell's right half; flipped in x, that half
    // mirrored.
    board.upright_screen(true);
    board.sprite(0, 0x345, 9, 60, sprite_y_for(100), 0, true);
    board.draw();
    expect_element(board, sprites, 0x345, 9 * 16, upright(60 - 16, 100), 15, 16, 31);
    board.sprite(0, 0x345, 9, 60, sprite_y_for(100), 0, true, true);
    board.draw();
    const Place mirrored = [](int x, int y) { return std::pair{60 + 31 - x, 100 + y}; };
    expect_element(board, sprites, 0x345, 9 * 16, mirrored, 15, 16, 31);
}

TEST(NamcoSystem1VideoProbe, LaterEntriesAndHigherPassesLieOnTop) {
    Probe board;
    fill_element(2, 1, 3);
    fill_element(1, 7, 5);
    // Order, not colour: entry 1 over entry 0 whichever colour each has.
    for (const auto& [first, second] : {std::pair{2, 6}, std::pair{6, 2}}) {
        board.sprite(0, 1, u8(first), 40, sprite_y_for(40), 2);
        board.sprite(1, 1, u8(second), 50, sprite_y_for(50), 2);
        board.draw();
        EXPECT_EQ(board.color_at(55, 55), u32(second * 16 + 3)) << first;
        EXPECT_EQ(board.color_at(45, 45), u32(first * 16 + 3)) << first;
    }
    board.sprite(0, 1, 2, 40, sprite_y_for(40), 2);
    board.sprite(1, 1, 6, 300, 0, 7);  // away
    // A sprite of pass k lies over a layer of pass k and under one of pass k + 1.
    board.text(4, 5 * 36 + 5, 7);  // cell at (40, 40)
    const u32 layer_pixel = layer_pens + 4 * 256 + 5;
    for (const auto& [priority, on_top] : {std::pair{2, true}, std::pair{3, false}}) {
        board.show(4, u8(priority));
        board.draw();
        EXPECT_EQ(board.color_at(44, 44), on_top ? 2 * 16 + 3 : layer_pixel) << priority;
    }
    // Colour 127 draws nothing and shadows the layer beneath.
    board.show(4, 2);
    board.sprite(0, 1, 127, 40, sprite_y_for(40), 2);
    board.draw();
    EXPECT_EQ(board.color_at(44, 44), layer_pixel + 1536);
}

// The whole picture turned half round: a playfield of each size, both text layers and a sprite over
// all four, each on pens of its own, and sprites part off each edge. The playfields keep their
// scroll registers; the sprites land 210 - w - x and 222 - (offset - y) across, so the program
// moves them to the mirror through its own offset registers, x 78 less and y 2 less.
TEST(NamcoSystem1VideoProbe, AFlippedScreenTurnsEveryLayerAndSpriteTogether) {
    // Only these tiles drawn, each through a mask that tells its rows and columns apart.
    const auto masked = [](const RomFile& file, std::span<u8> bytes) {
        probe_rom(file, bytes);
        if (file.region->region != REGION_TYPE_GFX1) return;
        std::ranges::fill(bytes, 0);
        for (const u32 code : {0x123u, 0x234u, 0x345u, 0x456u}) {
            for (u32 row = 0; row < 8; ++row) bytes[8 * code + row] = u8(0xfe >> (row / 2));
        }
    };
    Probe board(true, masked);
    // Layer 0 scrolled 16 left and 8 down from its origin: row 4, column 7 at (40, 40).
    board.write_bytes(0x1000, {0x00, 176 - 16, 0x01, 0x08 + 8});
    board.write_bytes(0x100c, {0x00, 180, 0x00, 8});  // layer 3 at its origin
    board.write_bytes(0x4000 + 2 * (4 * 64 + 7), {0x01, 0x23});
    board.write_bytes(0x2000 + 2 * (5 * 64 + 6), {0x02, 0x34});
    board.text(4, 6 * 36 + 5, 0x0345);
    board.text(5, 6 * 36 + 6, 0x0456);
    for (const u32 layer : {0u, 3u, 4u, 5u}) board.show(layer, u8(layer == 0 ? 0 : layer - 2));
    board.sprite(0, 0x2a5, 9, 36, sprite_y_for(36), 4);
    board.sprite(1, 0x1c3, 11, 272, sprite_y_for(100), 4);  // half off the right
    board.sprite(2, 0x0e7, 13, 120, sprite_y_for(208), 4);  // half off the bottom
    board.sprite(3, 0x36b, 15, 496, sprite_y_for(-16), 4);  // half off the left and the top
    board.draw();
    expect_element(board, sprites, 0x2a5, 9 * 16, upright(36, 36), 15);
    expect_element(board, sprites, 0x1c3, 11 * 16, upright(272, 100), 15, 0, 15);
    // Its lower right quarter, in the screen's corner.
    for (int i = 16; i < 32; ++i) {
        const u32 pen = pen_by_hand(sprites, 0x36b, i, i);
        if (pen != 15) {
            EXPECT_EQ(board.color_at(i - 16, i - 16), 15 * 16 + pen) << i;
        }
    }
    const Picture upright_picture = picture_of(board);
    for (const u32 layer : {0u, 3u, 4u, 5u}) {
        EXPECT_TRUE(std::ranges::any_of(upright_picture.pens,
                                        [&](u32 pen) { return pen / 256 == 8 + layer; }))
            << "layer " << layer << " shows";
    }

    board.write_bytes(0x0ff4, {0x00, 0x97 - 78});
    board.write(0x0ff7, 239 + 2);
    board.upright_screen(false);
    board.draw();
    expect_half_turn(upright_picture, picture_of(board), "System 1 layers and sprites");
}

// Before the program writes a register: every layer at pass 0 on bank 0, the screen flipped (its
// bit low), the sprites far off. Layer 5, drawn last, covers the screen with tile 0 turned round.
TEST(NamcoSystem1VideoProbe, TheStartShowsEveryLayerFlipped) {
    Probe board(false);
    board.draw();
    expect_element(board, tiles, 0, layer_pens + 5 * 256, turned(287, 223));
    expect_element(board, tiles, 0, layer_pens + 5 * 256, turned(7, 7));
}

// A 16 x 16 sprite (width and height code 0, the cell's upper left quarter) partly off each edge of
// the 288 x 224 screen in each of its own flips (byte 4 bit 5, byte 8 bit 0), the offsets 0:
// x = the nine bits of byte 6 bit 0 and byte 7, 512 less past 480; y = -byte 9 - 16, 256 more
// below -32. Flipped (0xff6 bit 0 clear) with the program's offsets 78 less across (the word 73,
// taken to 434) and the y byte 2 more (offset -2), x = 210 - 16 - x and y = 222 - (offset - byte),
// each wrapped as the chip wraps them, put every part at the mirror of its upright place, turned:
// x 497 at 287 and y 255 at 223, x 287 at -15 and y 17 at -15.
TEST(NamcoSystem1VideoProbe, ASpritePartlyOffEachEdgeShowsItsPart) {
    const SpriteEdge edges[] = {
        {"left, x 497", 497, 140, 15, 5, 14, 5, 0, 105},
        {"left, x 511", 511, 140, 1, 5, 0, 5, 0, 105},
        {"right, x 287", 287, 140, 0, 5, 1, 5, 287, 105},
        {"right, x 280", 280, 140, 7, 5, 8, 5, 287, 105},
        {"top, y 255", 100, 255, 5, 15, 5, 14, 105, 0},
        {"top, y 241", 100, 241, 5, 1, 5, 0, 105, 0},
        {"bottom, y 17", 100, 17, 5, 0, 5, 1, 105, 223},
        {"bottom, y 30", 100, 30, 5, 13, 5, 14, 105, 223},
    };
    expect_sprite_edges(
        "shadowld", edges, {.set = 2, .code = 0x345, .color = 9, .clear_pen = 15},
        own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            select(b, 0, 0x17e);
            b.write_bytes(0x0ff4, {0x00, 0x97});  // sprite x offset 0
            b.write(0x0ff7, 239);                 // sprite y offset 0
            b.write(0x0ff6, 1);                   // upright
            for (u32 layer = 0; layer < 6; ++layer) b.write(0x1010 + layer, 8);
            for (int n = 1; n < 127; ++n) b.write(0x0809 + 16 * n, 0);  // just above the screen
            b.write_bytes(0x0804, {u8((flip_x ? 0x20 : 0) | 0x03), 0x45, u8(9 << 1 | e.x >> 8),
                                   u8(e.x), u8(flip_y), u8(e.y)});
        },
        probe_rom,
        [](BoardRig& b) {
            b.write_bytes(0x0ff4, {0x00, 0x97 - 78});
            b.write(0x0ff7, 239 + 2);
            b.write(0x0ff6, 0);
        });
}

// The 4-, 8- and 32-pixel sizes (width and height codes 3, 1 and 2), square and with width and
// height apart (4 x 32, 32 x 4), partly off each edge in their own flips, upright (offsets 0) and
// on the flipped screen with the offsets a program writes there (x -78, y -2), where the same bytes
// put the pixel at the mirror of its upright place. The visible part's place in the 32 x 32 cell
// is (byte 4 & 0x18) & -w across and (byte 8 & 0x18) & -h down: written 0x10 and 0x08, 16 and 8
// for the small sizes and 0 for 32; each flip turns the part in its place. x = byte 7 + 256 x
// (byte 6 bit 0), less 512 above 480; y = 256 - byte 9 - h (offset 0), and on the flipped screen
// byte 9 - 32.
TEST(NamcoSystem1VideoProbe, EverySpriteSizePartlyOffEachEdgeShowsItsPart) {
    struct Row {
        const char* what;
        int w, h, x, y;
        bool flip_x, flip_y;
        int own_x, own_y, screen_x, screen_y, past_x, past_y;
    };
    constexpr Row rows[] = {
        {"4, left", 4, 4, 509, 152, false, false, 19, 9, 0, 101, 18, 9},
        {"4, left, flip x", 4, 4, 509, 152, true, false, 16, 9, 0, 101, 17, 9},
        {"4, right", 4, 4, 287, 152, false, false, 16, 9, 287, 101, 17, 9},
        {"4, right, flip x", 4, 4, 287, 152, true, false, 19, 9, 287, 101, 18, 9},
        {"4, top", 4, 4, 100, 255, false, false, 17, 11, 101, 0, 17, 10},
        {"4, top, flip y", 4, 4, 100, 255, false, true, 17, 8, 101, 0, 17, 9},
        {"4, bottom", 4, 4, 100, 29, false, false, 17, 8, 101, 223, 17, 9},
        {"4, bottom, flip y", 4, 4, 100, 29, false, true, 17, 11, 101, 223, 17, 10},
        {"8, left", 8, 8, 505, 148, false, false, 23, 9, 0, 101, 22, 9},
        {"8, left, flip x", 8, 8, 505, 148, true, false, 16, 9, 0, 101, 17, 9},
        {"8, right", 8, 8, 287, 148, false, false, 16, 9, 287, 101, 17, 9},
        {"8, right, flip x", 8, 8, 287, 148, true, false, 23, 9, 287, 101, 22, 9},
        {"8, top", 8, 8, 100, 255, false, false, 17, 15, 101, 0, 17, 14},
        {"8, top, flip y", 8, 8, 100, 255, false, true, 17, 8, 101, 0, 17, 9},
        {"8, bottom", 8, 8, 100, 25, false, false, 17, 8, 101, 223, 17, 9},
        {"8, bottom, flip y", 8, 8, 100, 25, false, true, 17, 15, 101, 223, 17, 14},
        {"32, left", 32, 32, 481, 124, false, false, 31, 1, 0, 101, 30, 1},
        {"32, left, flip x", 32, 32, 481, 124, true, false, 0, 1, 0, 101, 1, 1},
        {"32, right", 32, 32, 287, 124, false, false, 0, 1, 287, 101, 1, 1},
        {"32, right, flip x", 32, 32, 287, 124, true, false, 31, 1, 287, 101, 30, 1},
        {"32, top", 32, 32, 100, 255, false, false, 1, 31, 101, 0, 1, 30},
        {"32, top, flip y", 32, 32, 100, 255, false, true, 1, 0, 101, 0, 1, 1},
        {"32, bottom", 32, 32, 100, 1, false, false, 1, 0, 101, 223, 1, 1},
        {"32, bottom, flip y", 32, 32, 100, 1, false, true, 1, 31, 101, 223, 1, 30},
        // Width and height apart: each axis takes its own size, part and wrap.
        {"4 x 32, left", 4, 32, 509, 124, false, false, 19, 1, 0, 101, 18, 1},
        {"4 x 32, left, flip x", 4, 32, 509, 124, true, false, 16, 1, 0, 101, 17, 1},
        {"4 x 32, right", 4, 32, 287, 124, false, false, 16, 1, 287, 101, 17, 1},
        {"4 x 32, right, flip x", 4, 32, 287, 124, true, false, 19, 1, 287, 101, 18, 1},
        {"4 x 32, top", 4, 32, 100, 255, false, false, 17, 31, 101, 0, 17, 30},
        {"4 x 32, top, flip y", 4, 32, 100, 255, false, true, 17, 0, 101, 0, 17, 1},
        {"4 x 32, bottom", 4, 32, 100, 1, false, false, 17, 0, 101, 223, 17, 1},
        {"4 x 32, bottom, flip y", 4, 32, 100, 1, false, true, 17, 31, 101, 223, 17, 30},
        {"32 x 4, left", 32, 4, 481, 152, false, false, 31, 9, 0, 101, 30, 9},
        {"32 x 4, left, flip x", 32, 4, 481, 152, true, false, 0, 9, 0, 101, 1, 9},
        {"32 x 4, right", 32, 4, 287, 152, false, false, 0, 9, 287, 101, 1, 9},
        {"32 x 4, right, flip x", 32, 4, 287, 152, true, false, 31, 9, 287, 101, 30, 9},
        {"32 x 4, top", 32, 4, 100, 255, false, false, 1, 11, 101, 0, 1, 10},
        {"32 x 4, top, flip y", 32, 4, 100, 255, false, true, 1, 8, 101, 0, 1, 9},
        {"32 x 4, bottom", 32, 4, 100, 29, false, false, 1, 8, 101, 223, 1, 9},
        {"32 x 4, bottom, flip y", 32, 4, 100, 29, false, true, 1, 11, 101, 223, 1, 10},
    };
    constexpr ElementUse use{.set = 2, .code = 0x345, .color = 9, .clear_pen = 15};
    const auto size_code = [](int size) { return size == 4 ? 3 : size == 8 ? 1 : 2; };
    for (const bool flipped : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.what << (flipped ? ", screen flipped" : ""));
            Probe board;
            for (int n = 1; n < 127; ++n) board.write(0x0809 + 16 * n, 0);  // above the screen
            board.write_bytes(0x0804, {u8(size_code(row.w) << 6 | row.flip_x << 5 | 0x10 | 0x03),
                                       0x45, u8(9 << 1 | row.x >> 8), u8(row.x),
                                       u8(0x08 | size_code(row.h) << 1 | row.flip_y), u8(row.y)});
            if (flipped) {
                board.write_bytes(0x0ff4, {0x00, 0x97 - 78});
                board.write(0x0ff7, 239 + 2);
                board.upright_screen(false);
            }
            const Rectangle seen = flipped ? pixel(287 - row.screen_x, 223 - row.screen_y)
                                           : pixel(row.screen_x, row.screen_y);
            EXPECT_EQ(own_pixel_of(use, row.own_x, row.own_y), seen);
            EXPECT_EQ(own_pixel_of(use, row.past_x, row.past_y), nowhere);
        }
    }
}

// A loaded state brings back the colour bank a layer showed, and its colours, though palette RAM
// stays as it was.
TEST(NamcoSystem1VideoProbe, AStateBringsBackTheLayersColourBank) {
    Probe board;
    board.show(4, 0);
    board.text(4, 0, 7);
    board.write_bytes(0x6000 + 0x305, {0x3f});  // bank 3 colour 5, red
    board.write(0x1018 + 4, 3);
    board.draw();
    const Rgb saved = palette_get_color(layer_pens + 4 * 256 + 5);
    const std::vector<u8> image = state_image_save();
    board.write(0x1018 + 4, 0);
    board.draw();
    ASSERT_NE(palette_get_color(layer_pens + 4 * 256 + 5), saved);
    ASSERT_TRUE(state_image_load(image));
    board.draw();
    EXPECT_EQ(palette_get_color(layer_pens + 4 * 256 + 5), saved);
    board.write(0x1018 + 4, 3);  // the same bank again
    board.draw();
    EXPECT_EQ(palette_get_color(layer_pens + 4 * 256 + 5), saved);
}

// A machine reset with every CPU running: banks 1-7 of both 6809s select no chip, the top banks
// chip 0x3ff, the sub CPU's too whatever the main CPU set, the other three CPUs are held, and the
// MCU's locked byte takes writes again.
TEST(NamcoSystem1BoardProbe, AResetLeavesTheBanksAndCpusAsTheyStart) {
    BoardRig board("shadowld");
    const u8 top = board.read(0xfffe), sub_top = board.read(0xfffe, 1);
    select(board, 0, 0x181);  // work RAM
    board.write(0x0123, 0x77);
    board.write(0xf000, 0x01);  // the sub CPUs run
    board.write(0xfc00, 0x42);  // the sub CPU's top bank
    board.write(0xc000, 0xa6, 3);
    board.run_frames(1);
    ASSERT_FALSE(cpu_is_suspended(1, SUSPEND_REASON_RESET));
    request_machine_reset();
    board.run_frames(1);
    for (const int cpu : {1, 2, 3}) EXPECT_TRUE(cpu_is_suspended(cpu, SUSPEND_REASON_RESET)) << cpu;
    EXPECT_EQ(board.read(0x0123), 0) << "no chip in bank 1";
    EXPECT_EQ(board.read(0xfffe), top);
    EXPECT_EQ(board.read(0xfffe, 1), sub_top);
    board.write(0xc000, 0x12, 3);
    EXPECT_EQ(board.read(0xc000, 3), 0x12);
}

// --- Every chip number where its memory is -------------------------------------------------------

// Each 8 KB page of the program, sound and MCU ROMs starts with its own number, and its other bytes
// differ from the first.
const RomFiller numbered_pages = numbered_regions(
    {REGION_TYPE_USER1, REGION_TYPE_CPU3, REGION_TYPE_CPU4},
    [](u32 at) { return u8((at >> 13) ^ ((at & 0x1fff) != 0 ? 0x80 | (at & 0x7f) : 0)); });

// The chip-select table's rows, each at its first and last chip number and the first past it, put
// into the main CPU's bank 1 (0x2000-0x3fff): the RAM pages each hold their first and last byte
// apart from the other pages, the chips between rows read 0 and drop writes, and the ROM pages
// show the 128 KB slot of their group of 64, the page at the chip's low four bits.
TEST(NamcoSystem1BoardProbe, EachChipNumberSelectsItsOwnMemory) {
    BoardRig board("shadowld", numbered_pages);
    const std::vector<u32> rams = {0x170, 0x172, 0x173, 0x178, 0x17b, 0x17e, 0x180, 0x183};
    for (u32 i = 0; i < rams.size(); ++i) {
        select(board, 1, rams[i]);
        board.write(0x2000, u8(0x10 + i));
        board.write(0x3ffe, u8(0x40 + i));
    }
    for (u32 i = 0; i < rams.size(); ++i) {
        SCOPED_TRACE(rams[i]);
        select(board, 1, rams[i]);
        EXPECT_EQ(board.read(0x2000), 0x10 + i);
        EXPECT_EQ(board.read(0x3ffe), 0x40 + i);
    }
    for (const u32 chip : {0x000u, 0x16fu, 0x174u, 0x177u, 0x17cu, 0x184u, 0x1ffu}) {
        SCOPED_TRACE(chip);
        select(board, 1, chip);
        board.write(0x2000, 0x99);
        EXPECT_EQ(board.read(0x2000), 0);
        EXPECT_EQ(board.read(0x3fff), 0);
    }
    // The sound RAM window: the wave data below 0x100, RAM from 0x140, of which 0x1000-0x17ff is
    // the sound CPU's 0x7000 and the MCU's 0xc000 too.
    select(board, 1, 0x17f);
    struct Shared {
        u32 offset, sound_at;
        int mcu_at;
        u8 value;
    };
    for (const Shared& b : {Shared{0x00ff, 0x50ff, -1, 0x21}, Shared{0x0140, 0x5140, -1, 0x22},
                            Shared{0x0fff, 0x5fff, -1, 0x23}, Shared{0x1000, 0x7000, 0xc000, 0x24},
                            Shared{0x17ff, 0x77ff, 0xc7ff, 0x25}, Shared{0x1800, 0x6800, -1, 0x26},
                            Shared{0x1fff, 0x6fff, -1, 0x27}}) {
        board.write(0x2000 + b.offset, b.value);
        EXPECT_EQ(board.read(b.sound_at, 2), b.value) << std::hex << b.offset;
        if (b.mcu_at >= 0) {
            EXPECT_EQ(board.read(u32(b.mcu_at), 3), b.value) << std::hex << b.offset;
        }
    }
    EXPECT_EQ(board.read(0x2fff), 0x23);
    EXPECT_EQ(board.read(0x3000), 0x24);

    const std::span<const u8> program = region_bytes(REGION_TYPE_USER1);
    struct Rom {
        u32 chip, at;
    };
    for (const Rom& rom :
         {Rom{0x200, 0xe0000}, Rom{0x20f, 0xfe000}, Rom{0x210, 0xe0000}, Rom{0x23f, 0xfe000},
          Rom{0x240, 0xc0000}, Rom{0x2c5, 0x8a000}, Rom{0x3c0, 0x00000}, Rom{0x3ff, 0x1e000}}) {
        SCOPED_TRACE(rom.chip);
        ASSERT_NE(program[rom.at], program[rom.at ^ 0x20000]);
        select(board, 1, rom.chip);
        EXPECT_EQ(board.read(0x2000), program[rom.at]);
        EXPECT_EQ(board.read(0x2001), program[rom.at + 1]);
        EXPECT_EQ(board.read(0x3fff), program[rom.at + 0x1fff]);
        board.write(0x2001, u8(~program[rom.at + 1]));
        EXPECT_EQ(board.read(0x2001), program[rom.at + 1]) << "a ROM page drops writes";
    }
}

// The bank register's address picks the bank by bits 9-11, the even byte only latches the high
// bits and the odd one keeps them; the sub CPU's top bank is a ROM page of the main CPU's choice;
// the sound CPU's ROM bank at 0x0000 is bits 4-6 of its latch, 16 KB apart from 0xc000; the MCU's
// voice ROM at 0x4000 is chosen by one low enable among the upper six bits and the low two, and
// falls to 0x4000 of its region for any other pattern.
TEST(NamcoSystem1BoardProbe, TheBankRegistersDecodeTheirAddressesAndData) {
    BoardRig board("shadowld", numbered_pages);
    const std::span<const u8> program = region_bytes(REGION_TYPE_USER1);
    const std::span<const u8> sound = region_bytes(REGION_TYPE_CPU3);
    const std::span<const u8> mcu = region_bytes(REGION_TYPE_CPU4);
    ASSERT_NE(program[0x1e000], program[0x0e000]);
    ASSERT_NE(sound[0xc000], sound[0x28000]);
    ASSERT_NE(mcu[0x18000], mcu[0x4000]);

    board.write(0xe1fe, 0x01);  // bank 0, the high bits
    board.write(0xe1ff, 0x81);  // work RAM page 1
    board.write(0x0005, 0x5e);
    board.write(0xe400, 0x01);  // bank 2: the same page
    board.write(0xe401, 0x81);
    EXPECT_EQ(board.read(0x4005), 0x5e);
    board.write(0xe000, 0x03);
    board.write(0xe001, 0xff);
    EXPECT_EQ(board.read(0x0000), program[0x1e000]);
    board.write(0xe001, 0x7f);  // chip 0x37f: the latch keeps its high bits
    EXPECT_EQ(board.read(0x0000), program[0x5e000]);
    board.write(0xeffe, 0x03);  // bank 7, page 7 of the last group
    board.write(0xefff, 0xc7);
    EXPECT_EQ(board.read(0xe000), program[0x0e000]);
    EXPECT_EQ(board.read(0x4005), 0x5e) << "bank 2 as it was";

    board.write(0xfc00, 0x05);  // the sub CPU's top bank: chip 0x305
    EXPECT_EQ(board.read(0xe000, 1), program[0x6a000]);
    board.write(0xfc01, 0x4e);  // chip 0x34e
    EXPECT_EQ(board.read(0xfffe, 1), program[0x5c000 + 0x1ffe]);

    struct SoundBank {
        u8 data;
        u32 at;
    };
    for (const SoundBank& b : {SoundBank{0x00, 0xc000}, SoundBank{0x1f, 0x10000},
                               SoundBank{0x70, 0x28000}, SoundBank{0x80, 0xc000}}) {
        board.write(0xc000, b.data, 2);
        EXPECT_EQ(board.read(0x0000, 2), sound[b.at]) << int(b.data);
        EXPECT_EQ(board.read(0x3fff, 2), sound[b.at + 0x3fff]) << int(b.data);
    }
    for (const SoundBank& b :
         {SoundBank{0xf8, 0x10000}, SoundBank{0xf9, 0x18000}, SoundBank{0xf7, 0x48000},
          SoundBank{0x7c, 0xb0000}, SoundBank{0x7f, 0xc8000}, SoundBank{0x00, 0x4000},
          SoundBank{0xfc, 0x4000}, SoundBank{0x3c, 0x4000}}) {
        board.write(0xd800, b.data, 3);
        EXPECT_EQ(board.read(0x4000, 3), mcu[b.at]) << std::hex << int(b.data);
        EXPECT_EQ(board.read(0xbfff, 3), mcu[b.at + 0x7fff]) << std::hex << int(b.data);
    }
}

// The mean level heard over a few frames.
double heard_level(BoardRig& board) {
    board.run_frames(2);
    fake_host.samples.clear();
    board.run_frames(3);
    double sum = 0;
    for (const i16 sample : fake_host.samples) sum += sample;
    return fake_host.samples.empty() ? 0 : sum / double(fake_host.samples.size());
}

// The DAC takes each channel's byte less 128, times its gain: 32, 64, 96 or 128 from the MCU's
// port 2 (bits 0 and 2 for channel 0, bits 3-4 for channel 1), about the middle.
TEST(NamcoSystem1BoardProbe, TheDacsLevelsFollowTheBytesAndGains) {
    StoppedBoard board("shadowld");
    fake_host.keep_samples = true;
    const auto level = [&](u8 gain, u8 first, u8 second) {
        board.out(M6801_PORT2, gain, 3);
        board.write(0xd000, first, 3);
        board.write(0xd400, second, 3);
        return heard_level(board);
    };
    const double middle = level(0x1d, 0x80, 0x80);
    const double full = level(0x05, 0xff, 0x80) - middle;  // 127 x 128
    ASSERT_GT(std::abs(full), 1000.0);
    struct Row {
        u8 gain, first, second;
        double times_full;
    };
    for (const Row& row : {Row{0x05, 0x00, 0x80, -128.0 / 127}, Row{0x01, 0xff, 0x80, 64.0 / 128},
                           Row{0x04, 0xff, 0x80, 96.0 / 128}, Row{0x00, 0xff, 0x80, 32.0 / 128},
                           Row{0x18, 0x80, 0xff, 128.0 / 128}, Row{0x08, 0x80, 0xff, 64.0 / 128},
                           Row{0x1d, 0xc0, 0xc0, 2 * 64.0 / 127}}) {
        const double heard = level(row.gain, row.first, row.second) - middle;
        EXPECT_NEAR(heard / full, row.times_full, 0.03) << int(row.gain) << " " << int(row.first);
    }
    fake_host.keep_samples = false;
}

// The MCU reads the DIP bank's low nibble at 0x1000-0x1001 and its high nibble at 0x1002-0x1003,
// the upper four bits high. Only the named switches are compared: bits 3, 6 and 7 of the bank.
TEST(NamcoSystem1BoardProbe, TheMcuReadsTheDipBankWhereItsHandlerDoes) {
    Probe board;
    struct Row {
        u16 bank;
        u8 low, high;  // bit 3 of the low nibble; bits 2-3 of the high one
    };
    for (const Row& row : {Row{0x08, 0x08, 0x00}, Row{0x40, 0x00, 0x04}, Row{0x80, 0x00, 0x08},
                           Row{0xc8, 0x08, 0x0c}}) {
        set_switches(2, row.bank);
        for (const u32 address : {0x1000u, 0x1001u})
            EXPECT_EQ(board.read(address, 3) & 0xf8, 0xf0 | row.low) << row.bank << " " << address;
        for (const u32 address : {0x1002u, 0x1003u})
            EXPECT_EQ(board.read(address, 3) & 0xfc, 0xf0 | row.high) << row.bank << " " << address;
    }
}

// Quester's and Face Off's MCU reads at 0x1400 and 0x1401 step through their multiplexer, each
// port with a value of its own. Quester: 0x1400 gives (port 0 & 0x90) | strobe | the dial's low
// nibble and toggles the strobe; 0x1401 gives (port 1 & 0x90) | select | the dial's high nibble and
// toggles the select (bit 5) while the strobe is 0; the dial is port 4 at select 0, else port 5.
// Face Off: 0x1400 gives (port 0 & 0x80) | port 4, 5 or 6 (select 0, 3, else) & 0x1f; 0x1401 at
// strobe 0 steps the select 0, 3, 4, 0 and gives it, at strobe 0x40 gives 0x40 | port 7's buttons
// ((port 7 & 7) << 3 at select 0, else port 7 & 0x18); then toggles the strobe.
TEST(NamcoSystem1BoardProbe, QuesterAndFaceOffStepThroughTheirMultiplexer) {
    struct Read {
        u32 address;
        u8 value;  // by hand, from the steps above
    };
    struct Case {
        const char* game;
        std::vector<std::pair<int, u8>> ports;
        std::vector<Read> reads;
    };
    const Case cases[] = {
        {"quester",
         {{0, 0x10}, {1, 0x80}, {4, 0x5a}, {5, 0xc3}},
         {{0x1400, 0x1a},
          {0x1400, 0x5a},
          {0x1401, 0x85},
          {0x1400, 0x13},
          {0x1401, 0xac},
          {0x1401, 0xac},
          {0x1400, 0x53},
          {0x1401, 0xac},
          {0x1400, 0x1a}}},
        {"faceoff",
         {{0, 0x80}, {1, 0x00}, {4, 0x11}, {5, 0x0a}, {6, 0x1c}, {7, 0x15}},
         {{0x1400, 0x91},
          {0x1401, 0x03},
          {0x1400, 0x8a},
          {0x1401, 0x50},
          {0x1401, 0x04},
          {0x1400, 0x9c},
          {0x1401, 0x50},
          {0x1401, 0x00},
          {0x1401, 0x68},
          {0x1400, 0x91}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        StoppedBoard board(c.game);
        for (const auto& [port, value] : c.ports) set_port(port, value);
        int n = 0;
        for (const Read& read : c.reads) {
            EXPECT_EQ(board.read(read.address, 3), read.value)
                << "read " << n++ << " at " << std::hex << read.address;
        }
    }
}

}  // namespace
}  // namespace vesk
