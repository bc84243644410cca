// The System 2 picture probed against its description: where a tile and a sprite land and which
// pens they show, pixel by pixel; a tile's shape mask, upright and on a turned board; the flip;
// the stacking of sprites and layers; a loaded state's scroll; the palette's fixed reads.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string_view>
#include <utility>

#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "drivers/dataeast/port_values.h"
#include "drivers/namco/layout_probe.h"
#include "drivers/namco/namco_boards.h"
#include "support/control_probe.h"
#include "support/element_probe.h"
#include "support/sprite_edges.h"

namespace vesk {
namespace {

constexpr u16 tile_word = 0xc9ab;  // code 0x1ab | 0x1800 | 0x2000
constexpr u32 tile_code = 0x39ab;

// Tiles and sprites scrambled; every shape clear but that of `tile_word`, whose row y is opaque
// from pixel y rightwards.
void probe_rom(const RomFile& file, std::span<u8> bytes) {
    scrambled_graphics()(file, bytes);
    if (file.region->region != REGION_TYPE_GFX4) return;
    for (u32 i = 0; i < bytes.size(); ++i) {
        const u32 at = file.entry->offset + i;
        bytes[i] = at / 8 == tile_word ? u8(0xff >> (at % 8)) : 0x00;
    }
}

// Each graphics ROM of 128 KB fills a slot of 512 KB four times over.
u8 slotted(u32 at) { return scrambled(at / 0x80000 * 0x80000 + at % 0x20000); }

const Words tiles{run(0, 8), run(0, 8, 8), run(0, 8, 64), 512, 0, slotted};
const Words sprites{{0xc00000, 0xc00004, 0x800000, 0x800004, 0x400000, 0x400004, 0, 4},
                    run(0, 4) + run(8, 4) + run(16, 4) + run(24, 4) + run(32, 4) + run(40, 4) +
                        run(48, 4) + run(56, 4),
                    run(0, 32, 64),
                    2048,
                    0,
                    slotted};

using Place = std::function<std::pair<int, int>(int x, int y)>;
Place upright(int left, int top) {
    return [=](int x, int y) { return std::pair{left + x, top + y}; };
}
Place turned(int right, int bottom) {
    return [=](int x, int y) { return std::pair{right - x, bottom - y}; };
}

// The pixels of the element; where `shaped`, those the shape clears show the backdrop, pen 0.
void expect_element(const BoardRig& board, const Words& w, u32 code, u32 first_pen,
                    const Place& place, int clear = -1, bool shaped = false) {
    int wrong = 0;
    for (int y = 0; y < int(w.ys.size()); ++y) {
        for (int x = 0; x < int(w.xs.size()); ++x) {
            const u32 pen = pen_by_hand(w, code, x, y);
            if (int(pen) == clear) continue;
            const u32 expected = shaped && x < y ? 0 : first_pen + pen;
            const auto [sx, sy] = place(x, y);
            const u32 seen = board.color_at(sx, sy);
            if (seen != expected && wrong++ < 4) {
                ADD_FAILURE() << "code " << code << " pixel (" << x << ", " << y << ") at (" << sx
                              << ", " << sy << "): pen " << expected << ", shows " << seen;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "code " << code;
}

struct Board : StoppedBoard {
    explicit Board(std::string_view game = "mirninja") : StoppedBoard(game, probe_rom) {}
    void control(u32 n, u16 value) { write<u16>(0x420000 + 2 * n, value); }
    void text(u32 layer, u32 index, u16 word) {
        write<u16>(0x400000 + 2 * ((layer == 4 ? 0x4008 : 0x4408) + index), word);
    }
    void tile(u32 layer, u32 column, u32 row, u16 word) {
        write<u16>(0x400000 + 2 * (layer * 0x1000 + row * 64 + column), word);
    }
    void sprite(u32 n, const std::array<u16, 4>& words) {
        u32 at = 0xc00000 + 8 * n;
        for (const u16 word : words) write<u16>(std::exchange(at, at + 2), word);
    }
};

// A 32 x 32 sprite's words: y = 433 - w0 bits 0-8, x = w2 bits 0-9 - 73.
std::array<u16, 4> big_sprite(u32 code, u32 color, int x, int y, u32 priority, u16 flips = 0) {
    return {u16(31 << 10 | 0x200 | (433 - y)), u16(flips | code << 2), u16(x + 73),
            u16(32 << 10 | color << 4 | priority)};
}

TEST(Namcos2VideoProbe, TextTilesLandShapedAndTurnWithTheFlip) {
    Board board;
    board.text(4, 2 * 36 + 3, tile_word);  // row 2, column 3
    board.draw();
    expect_element(board, tiles, tile_code, 0x1000 + 8 * 256, upright(24, 16), -1, true);
    board.control(1, 0x8000);
    board.draw();
    expect_element(board, tiles, tile_code, 0x1000 + 8 * 256, turned(287 - 24, 223 - 16), -1, true);
}

// On a board turned a quarter round, the shapes are turned with the tiles: in the game's own
// picture the mask lies as it does upright.
TEST(Namcos2VideoProbe, ShapesTurnWithTheTilesOnATurnedBoard) {
    Board board("phelios");
    board.text(5, 1 * 36 + 7, tile_word);
    board.draw();
    expect_element(board, tiles, tile_code, 0x1000 + 10 * 256, upright(56, 8), -1, true);
}

TEST(Namcos2VideoProbe, PlayfieldScrollsFromItsOffsetAndAStateBringsItBack) {
    Board board;
    board.tile(0, 1, 1, tile_word);
    board.control(1, 512 - 48);  // layer 0 x: the word + 48
    board.control(3, 512 - 24);  // y: the word + 24
    board.draw();
    expect_element(board, tiles, tile_code, 0x1000, upright(8, 8), -1, true);
    const std::vector<u8> image = state_image_save();
    board.control(1, 512 - 48 - 16);  // 16 to the right
    board.draw();
    expect_element(board, tiles, tile_code, 0x1000, upright(24, 8), -1, true);
    ASSERT_TRUE(state_image_load(image));
    board.draw();
    expect_element(board, tiles, tile_code, 0x1000, upright(8, 8), -1, true);
}

TEST(Namcos2VideoProbe, SpritesLandAndStackByTheirOrderAndPriority) {
    Board board;
    board.sprite(0, big_sprite(0x123, 3, 50, 100, 2));
    board.draw();
    expect_element(board, sprites, 0x123, 3 * 256, upright(50, 100), 0xff);
    board.sprite(0, big_sprite(0x123, 3, 50, 100, 2, 0x4000));  // flipped in x
    board.draw();
    expect_element(
        board, sprites, 0x123, 3 * 256,
        [](int x, int y) {
            return std::pair{81 - x, 100 + y};
        },
        0xff);
    // The second element set: the region's second half.
    Words upper = sprites;
    upper.region_from = 0x200000;
    board.sprite(0, big_sprite(0x123 | 0x800, 3, 50, 100, 2));
    board.draw();
    expect_element(board, upper, 0x123, 3 * 256, upright(50, 100), 0xff);

    // Entries visited from 0 up: the later one lies on top, whatever the colours.
    fill_element(0, 0x10, 7);
    for (const auto& [first, second] : {std::pair{4u, 9u}, std::pair{9u, 4u}}) {
        board.sprite(0, big_sprite(0x10, first, 40, 40, 2));
        board.sprite(1, big_sprite(0x10, second, 50, 50, 2));
        board.draw();
        EXPECT_EQ(board.color_at(55, 55), second * 256 + 7) << first;
        EXPECT_EQ(board.color_at(45, 45), first * 256 + 7) << first;
    }
}

// A 16 x 16 sprite (w0 bit 9 clear: the upper left quarter of a 32 x 32 cell, w1 bits 0-1 clear;
// height (w0 >> 10) + 1 = 16, width (w3 >> 10) / 2 = 16) partly off each edge of the 288 x 224
// screen, in each of its own flips (w1 bits 14 and 15: a turned quarter is drawn 16 left or up and
// shows the same 16 columns or rows), at x = w2 bits 0-9 - 73 and y = 433 - w0 bits 0-8; on Final
// Lap the same words at 0x800000, and with w0 bit 9 set its own place: y = w0 bits 0-7 + 168 (88
// less with bit 8), x = w2 bits 0-8 + 144 (368 less with bit 9). The program writes its places
// mirrored itself on a flipped screen, so only upright is tried.
TEST(Namcos2VideoProbe, ASpritePartlyOffEachEdgeShowsItsPart) {
    const SpriteEdge edges[] = {
        {"left", -15, 100, 15, 5, 14, 5, 0, 105},
        {"right", 287, 100, 0, 5, 1, 5, 287, 105},
        {"top", 100, -15, 5, 15, 5, 14, 105, 0},
        {"bottom", 100, 223, 5, 0, 5, 1, 105, 223},
        {"left, by 1", -1, 100, 1, 5, 0, 5, 0, 105},
        {"bottom, by 15", 100, 209, 5, 14, 5, 15, 105, 223},
    };
    struct Layout {
        const char* game;
        u32 sprites;
        bool own_place;  // Final Lap's w0 bit 9
    };
    for (const Layout l : {Layout{"mirninja", 0xc00000, false}, Layout{"finallap", 0x800000, false},
                           Layout{"finallap", 0x800000, true}}) {
        SCOPED_TRACE(l.own_place ? "w0 bit 9 set" : "w0 bit 9 clear");
        expect_sprite_edges(
            l.game, edges, {.set = 0, .code = 0x123, .color = 3, .clear_pen = 0xff},
            own_flip_x | own_flip_y,
            [l](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                for (int cpu = 0; cpu < cpu_count; ++cpu) {
                    cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
                }
                u16 w0 = u16(15 << 10 | ((433 - e.y) & 0x1ff)), w2 = u16(e.x + 73);
                if (l.own_place) {
                    w0 = u16(15 << 10 | 0x200 | (e.y < 168 ? 0x100 | (e.y + 88) : e.y - 168));
                    w2 = u16(e.x < 144 ? 0x200 | (e.x + 368) : e.x - 144);
                }
                const u16 words[] = {w0, u16(flip_y << 15 | flip_x << 14 | 0x123 << 2), w2,
                                     u16(32 << 10 | 3 << 4 | 2)};
                for (u32 i = 0; i < 4; ++i) b.write<u16>(l.sprites + 2 * i, words[i]);
            },
            probe_rom);
    }
}

// A 32 x 32 sprite (w0 bit 9 set), drawn whole and zoomed, and a 16 x 16 quarter zoomed, partly
// off each edge in its own flips. The zoom is (size << 16) >> 5 for a 32 x 32 source, >> 4 for a
// quarter (of a 32 x 32 cell, its window the sprite's place and size, the cell moved left or up by
// the size when w1 bits 0-1 differ from the flips); the element is drawn (scale x 32 + 0x8000) >>
// 16 pixels wide with a source step of (32 << 16) / that width, and where the sprite starts left
// of the screen the step is taken once for each column lost, so the screen's first column shows
// the source column that the step reaches there (flipped: counted back from (width - 1) x step).
// Each row: the source pixel, and the screen pixels it covers; the row's `past` pixel lies just
// off the edge and shows nowhere. On Mirai Ninja, and on Final Lap in both its places.
TEST(Namcos2VideoProbe, AZoomedOrLargeSpritePartlyOffEachEdgeShowsItsPart) {
    struct Row {
        const char* what;
        bool big;
        int width, height, x, y;
        bool flip_x, flip_y;
        int own_x, own_y;
        Rectangle seen;
        int past_x, past_y;
    };
    constexpr Row rows[] = {
        // 32 x 32, scale 1.
        {"large, left", true, 32, 32, -20, 100, false, false, 20, 6, {0, 0, 106, 106}, 19, 6},
        {"large, left, flip x",
         true,
         32,
         32,
         -20,
         100,
         true,
         false,
         11,
         6,
         {0, 0, 106, 106},
         12,
         6},
        {"large, right", true, 32, 32, 280, 100, false, false, 7, 6, {287, 287, 106, 106}, 8, 6},
        {"large, right, flip x",
         true,
         32,
         32,
         280,
         100,
         true,
         false,
         24,
         6,
         {287, 287, 106, 106},
         23,
         6},
        {"large, top", true, 32, 32, 100, -20, false, false, 6, 20, {106, 106, 0, 0}, 6, 19},
        {"large, top, flip y", true, 32, 32, 100, -20, false, true, 6, 11, {106, 106, 0, 0}, 6, 12},
        {"large, bottom", true, 32, 32, 100, 210, false, false, 6, 13, {106, 106, 223, 223}, 6, 14},
        {"large, bottom, flip y",
         true,
         32,
         32,
         100,
         210,
         false,
         true,
         6,
         18,
         {106, 106, 223, 223},
         6,
         17},
        // 32 x 32 halved (16 x 16, step 2): drawn column c shows source 2c, flipped 30 - 2c.
        {"halved, left", true, 16, 16, -5, 100, false, false, 10, 6, {0, 0, 103, 103}, 8, 6},
        {"halved, left, flip x",
         true,
         16,
         16,
         -5,
         100,
         true,
         false,
         20,
         6,
         {0, 0, 103, 103},
         22,
         6},
        {"halved, right", true, 16, 16, 280, 100, false, false, 14, 6, {287, 287, 103, 103}, 16, 6},
        {"halved, right, flip x",
         true,
         16,
         16,
         280,
         100,
         true,
         false,
         16,
         6,
         {287, 287, 103, 103},
         14,
         6},
        {"halved, top", true, 16, 16, 100, -5, false, false, 6, 10, {103, 103, 0, 0}, 6, 8},
        {"halved, top, flip y", true, 16, 16, 100, -5, false, true, 6, 20, {103, 103, 0, 0}, 6, 22},
        {"halved, bottom",
         true,
         16,
         16,
         100,
         216,
         false,
         false,
         6,
         14,
         {103, 103, 223, 223},
         6,
         16},
        {"halved, bottom, flip y",
         true,
         16,
         16,
         100,
         216,
         false,
         true,
         6,
         16,
         {103, 103, 223, 223},
         6,
         14},
        // 32 x 32 at 20 x 20: step 104857 (1.6 source columns a pixel), so drawn column 6 shows
        // source 9, 7 shows 11 and 8 shows 12; flipped, from 19 x 104857: 20, 19 and 17.
        {"to 20, left", true, 20, 20, -7, 100, false, false, 11, 3, {0, 0, 102, 102}, 9, 3},
        {"to 20, left, flip x", true, 20, 20, -7, 100, true, false, 19, 3, {0, 0, 102, 102}, 20, 3},
        {"to 20, right", true, 20, 20, 280, 100, false, false, 11, 3, {287, 287, 102, 102}, 12, 3},
        {"to 20, right, flip x",
         true,
         20,
         20,
         280,
         100,
         true,
         false,
         19,
         3,
         {287, 287, 102, 102},
         17,
         3},
        {"to 20, top", true, 20, 20, 100, -7, false, false, 3, 11, {102, 102, 0, 0}, 3, 9},
        {"to 20, top, flip y", true, 20, 20, 100, -7, false, true, 3, 19, {102, 102, 0, 0}, 3, 20},
        {"to 20, bottom", true, 20, 20, 100, 216, false, false, 3, 11, {102, 102, 223, 223}, 3, 12},
        {"to 20, bottom, flip y",
         true,
         20,
         20,
         100,
         216,
         false,
         true,
         3,
         19,
         {102, 102, 223, 223},
         3,
         17},
        // A quarter at 24 x 24 (scale 1.5: the cell drawn 48 wide, step 43690): drawn columns 5
        // and 6 show source 3, column 4 source 2, column 7 source 4; turned, the cell starts 24
        // further left and drawn columns 29 and 30 show source 11, column 28 source 12.
        {"quarter to 24, left", false, 24, 24, -5, 100, false, false, 3, 3, {0, 1, 105, 106}, 2, 3},
        {"quarter to 24, left, flip x",
         false,
         24,
         24,
         -5,
         100,
         true,
         false,
         11,
         3,
         {0, 1, 105, 106},
         12,
         3},
        {"quarter to 24, right",
         false,
         24,
         24,
         280,
         100,
         false,
         false,
         4,
         3,
         {287, 287, 105, 106},
         5,
         3},
        {"quarter to 24, top", false, 24, 24, 100, -5, false, false, 3, 3, {105, 106, 0, 1}, 3, 2},
        {"quarter to 24, top, flip y",
         false,
         24,
         24,
         100,
         -5,
         false,
         true,
         3,
         11,
         {105, 106, 0, 1},
         3,
         12},
    };
    constexpr ElementUse use{.set = 0, .code = 0x123, .color = 3, .clear_pen = 0xff};
    // Final Lap: the same words at 0x800000, the size flag in w1 bit 13; with w0 bit 9 clear the
    // place is as on the other boards, and with it set the place is Final Lap's own: y = w0 bits
    // 0-7 + 168 (88 less with bit 8), x = w2 bits 0-8 + 144 (368 less with bit 9).
    struct Layout {
        bool final_lap, own_place;
    };
    for (const Layout l : {Layout{false, false}, Layout{true, false}, Layout{true, true}}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << (l.final_lap ? "finallap, " : "")
                                            << (l.own_place ? "its own place, " : "") << row.what);
            Board board(l.final_lap ? "finallap" : "mirninja");
            // Height (w0 >> 10) + 1; width w3 >> 10, halved for a quarter; w1 bits 0-1 clear.
            u16 w0 = u16((row.height - 1) << 10 | (l.final_lap ? 0 : row.big << 9) | (433 - row.y));
            u16 w2 = u16(row.x + 73);
            if (l.own_place) {
                w0 = u16((row.height - 1) << 10 | 0x200 |
                         (row.y < 168 ? 0x100 | (row.y + 88) : row.y - 168));
                w2 = u16(row.x < 144 ? 0x200 | (row.x + 368) : row.x - 144);
            }
            const u16 words[] = {w0,
                                 u16(row.flip_y << 15 | row.flip_x << 14 |
                                     (l.final_lap ? row.big << 13 : 0) | 0x123 << 2),
                                 w2, u16((row.big ? row.width : 2 * row.width) << 10 | 3 << 4 | 2)};
            for (u32 i = 0; i < 4; ++i) {
                board.write<u16>((l.final_lap ? 0x800000 : 0xc00000) + 2 * i, words[i]);
            }
            EXPECT_EQ(own_pixel_of(use, row.own_x, row.own_y), row.seen);
            EXPECT_EQ(own_pixel_of(use, row.past_x, row.past_y), nowhere);
        }
    }
}

TEST(Namcos2VideoProbe, PaletteReadsTwoFixedWordsInItsFourthQuarter) {
    Board board;
    for (const u32 byte : {0x301au, 0x301eu, 0x101au}) board.write<u16>(0x440000 + byte, 0x0012);
    EXPECT_EQ(board.read<u16>(0x440000 + 0x301a), 0xff);
    EXPECT_EQ(board.read<u16>(0x440000 + 0x301e), 0xff);
    EXPECT_EQ(board.read<u16>(0x440000 + 0x101a), 0x12);
}

// A machine reset holds the slave, the 6809 and the MCU again, clears the control chip's
// registers 0-19 and leaves 20-31 and the dual-port RAM as they were.
TEST(Namcos2BoardProbe, AResetHoldsTheCpusAndKeepsTheSharedRam) {
    BoardRig board("mirninja");
    board.write<u16>(0x1c0000 + 18 * 0x2000, 1);  // the slave and the MCU run
    board.write<u16>(0x1c0000 + 17 * 0x2000, 1);  // and the 6809
    board.write<u16>(0x1c0000 + 19 * 0x2000, 6);  // registers hold three bits
    board.write<u16>(0x1c0000 + 20 * 0x2000, 5);
    board.write<u16>(0x460000 + 2 * 0x123, 0x77);
    board.run_frames(1);
    ASSERT_FALSE(cpu_is_suspended(1, SUSPEND_REASON_RESET));
    request_machine_reset();
    board.run_frames(1);
    for (const int cpu : {1, 2, 3}) EXPECT_TRUE(cpu_is_suspended(cpu, SUSPEND_REASON_RESET)) << cpu;
    EXPECT_EQ(board.read<u16>(0x1c0000 + 19 * 0x2000), 0) << "0-19 are cleared";
    EXPECT_EQ(board.read<u16>(0x1c0000 + 20 * 0x2000), 5) << "20-31 keep";
    EXPECT_EQ(board.read<u16>(0x460000 + 2 * 0x123) & 0xff, 0x77);
}

// Each control-chip register n at 0x1c0000 + n x 0x2000 to the last word of its 8 KB, three bits
// each, one file per 68000 (register 16 the master's status, 0xffff); the data ROM's first and last
// words; the dual-port RAM's first and last byte at both 68000 windows (the low byte only), the
// sound CPU's 0x7000 and its mirror at 0x7800, and the MCU's 0x5000; the serial control's words,
// the first with bit 2 set.
TEST(Namcos2BoardProbe, EachWindowAndRegisterDecodesItsAddress) {
    BoardRig board("mirninja",
                   numbered_regions({REGION_TYPE_USER1}, [](u32 at) { return u8(at ^ at >> 20); }));
    for (const int cpu : {0, 1, 2, 3}) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    const auto reg = [](u32 n) { return 0x1c0000 + n * 0x2000; };
    for (const u32 n : {0u, 5u, 12u, 19u, 20u, 31u}) board.write<u16>(reg(n), u16(0x18 | (n % 7)));
    board.write<u16>(reg(5) + 0x1ffe, 0x0f, 1);  // the slave's register 5
    for (const u32 n : {0u, 5u, 12u, 19u, 20u, 31u}) {
        EXPECT_EQ(board.read<u16>(reg(n)), n % 7) << n;
        EXPECT_EQ(board.read<u16>(reg(n) + 0x1ffe), n % 7) << n;
    }
    EXPECT_EQ(board.read<u16>(reg(1)), 0) << "past register 0";
    EXPECT_EQ(board.read<u16>(reg(6)), 0) << "past register 5";
    EXPECT_EQ(board.read<u16>(reg(16)), 0xffff);
    EXPECT_EQ(board.read<u16>(reg(5), 1), 7);
    EXPECT_EQ(board.read<u16>(reg(0), 1), 0) << "the slave's own file";
    EXPECT_EQ(board.read<u16>(reg(16), 1), 0) << "the slave has no status";

    const std::span<const u8> data = region_bytes(REGION_TYPE_USER1);
    EXPECT_EQ(board.read<u16>(0x200000), data[0] << 8 | data[1]);
    EXPECT_EQ(board.read<u16>(0x3ffffe, 1), data[0x1ffffe] << 8 | data[0x1fffff]);

    board.write<u16>(0x460000, 0x1234);
    board.write<u16>(0x468ffe, 0x5678);
    board.write(0x7001, 0x9a, 2);
    board.write(0x57fe, 0xbc, 3);
    board.write(0x460002, 0xff);  // the high byte alone: dropped
    struct Byte {
        u32 at;
        int cpu;
        u8 value;
    };
    for (const Byte& b : {Byte{0x7000, 2, 0x34}, Byte{0x77ff, 2, 0x78}, Byte{0x7800, 2, 0x34},
                          Byte{0x7fff, 2, 0x78}, Byte{0x5000, 3, 0x34}, Byte{0x57ff, 3, 0x78},
                          Byte{0x5001, 3, 0x9a}, Byte{0x77fe, 2, 0xbc}}) {
        EXPECT_EQ(board.read(b.at, b.cpu), b.value) << std::hex << b.at;
    }
    for (const u32 at : {0x460000u, 0x468000u}) EXPECT_EQ(board.read<u16>(at, 1) & 0xff, 0x34);
    EXPECT_EQ(board.read<u16>(0x460002) & 0xff, 0x9a);
    EXPECT_EQ(board.read<u16>(0x460ffc) & 0xff, 0xbc);
    EXPECT_EQ(board.read<u16>(0x460ffe) & 0xff, 0x78);

    board.write<u16>(0x4a0000, 0x0101);
    board.write<u16>(0x4a000e, 0x0202, 1);
    EXPECT_EQ(board.read<u16>(0x4a0000, 1), 0x0105);
    EXPECT_EQ(board.read<u16>(0x4a000e), 0x0202);

    // The MCU's port readers, each port with a value of its own.
    const std::vector<u16> p = ports_of_their_own(16);
    struct Port {
        u32 at;
        int port;
    };
    for (const Port& q : {Port{0x0001, 0}, Port{0x0002, 1}, Port{0x0007, 10}, Port{0x3000, 12},
                          Port{0x3001, 13}, Port{0x3002, 14}, Port{0x3003, 15}}) {
        EXPECT_EQ(board.read(q.at, 3), u8(p[q.port])) << std::hex << q.at;
    }
}

// The MCU reads the DIP bank, port 11 of the list, at 0x2000; bit 7 is the service toggle.
TEST(Namcos2BoardProbe, TheMcuReadsTheDipBankAtItsAddress) {
    Board board;
    for (const u16 dips : {u16(0x55), u16(0x2a), u16(0x01), u16(0x40)}) {
        set_switches(11, dips);
        EXPECT_EQ(board.read(0x2000, 3) & 0x7f, dips) << dips;
    }
}

// The converter's channel comes from bits 2-4 of its control byte alone: channel n reads input
// port 2 + n, each port with a value of its own; bits 0-1 and 7 beside it pick nothing. Bit n of
// 0x0003 says whether port 2 + n reads 0x80 or more.
TEST(Namcos2BoardProbe, TheConverterReadsTheChannelItsControlPicks) {
    Board board;
    constexpr u8 values[8] = {0x13, 0x9c, 0x7f, 0x80, 0x46, 0xe1, 0x2a, 0xff};
    u8 upper = 0;
    for (int channel = 0; channel < 8; ++channel) {
        set_port(2 + channel, values[channel]);
        if (values[channel] >= 0x80) upper |= u8(1 << channel);
    }
    for (int channel = 0; channel < 8; ++channel) {
        for (const u8 beside : {u8(0x00), u8(0x83)}) {
            board.write(0x10, u8(0x40 | beside | channel << 2), 3);
            EXPECT_EQ(board.read(0x10, 3), u8(0x80 | ((beside | channel << 2) & 0x3f)));
            EXPECT_EQ(board.read(0x11, 3), values[channel])
                << "channel " << channel << " beside " << int(beside);
        }
    }
    EXPECT_EQ(board.read(0x03, 3), upper);
}

// Assault's one joystick on port 15 presses the sticks' bits that each table row gives, the first
// row whose key is port 15 inverted; a key that no row of a port holds leaves that port as it
// reads, and another game's ports read as they stand whatever port 15 holds.
TEST(Namcos2BoardProbe, AssaultsRemapPressesEachRowsBitsAndNoOthers) {
    struct Row {
        u8 key;
        u8 port0, port10, port12;  // bits pressed
    };
    constexpr Row rows[] = {
        {0x05, 0x00, 0x08, 0x00}, {0x01, 0x20, 0x08, 0x00}, {0x09, 0x20, 0x00, 0x00},
        {0x08, 0x20, 0x02, 0x00}, {0x0a, 0x08, 0x00, 0x00}, {0x02, 0x08, 0x02, 0x00},
        {0x06, 0x00, 0x02, 0x00}, {0x04, 0x08, 0x08, 0x00}, {0x12, 0x02, 0x00, 0x02},
        {0x14, 0x02, 0x00, 0x08}, {0x1a, 0x00, 0x80, 0x00}, {0x18, 0x00, 0x80, 0x02},
        {0x11, 0x00, 0x00, 0x08}, {0x00, 0x00, 0x00, 0x00}, {0x03, 0x00, 0x00, 0x00},
        {0x10, 0x00, 0x00, 0x00}, {0x15, 0x00, 0x00, 0x00}};
    for (const char* game : {"assault", "assaultp", "mirninja"}) {
        Board board(game);
        const bool remapped = std::string_view(game) != "mirninja";
        for (const int port : {0, 10, 12}) set_port(port, 0xff);
        for (const Row& row : rows) {
            set_port(15, u8(~row.key));
            SCOPED_TRACE(testing::Message() << game << " key " << std::hex << int(row.key));
            EXPECT_EQ(board.read(0x0001, 3), u8(~(remapped ? row.port0 : 0)));
            EXPECT_EQ(board.read(0x0007, 3), u8(~(remapped ? row.port10 : 0)));
            EXPECT_EQ(board.read(0x3000, 3), u8(~(remapped ? row.port12 : 0)));
        }
    }
}

}  // namespace
}  // namespace vesk
