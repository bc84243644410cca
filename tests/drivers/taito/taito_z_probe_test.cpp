// The Z system as its programs see it: each game's sprite entry format and chunk grid, the first
// chunk of a sprite found at the place its fields and the game's y adjustment give, with the
// grid's flips, zoom and walk order; the sprite and tile layouts plane by plane; the wheels,
// sticks and guns where each board's handler reads them; the sound bank.
#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <tuple>

#include "core/machine.h"
#include "core/regions.h"
#include "drivers/dataeast/port_values.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

void set_chunk(u32 word, u16 code) {
    const std::span<u8> map = region_bytes(REGION_TYPE_USER1);
    map[2 * word] = u8(code >> 8);
    map[2 * word + 1] = u8(code);
}

void write_entry(BoardRig& board, u32 at, const std::array<u16, 4>& words) {
    for (u32 i = 0; i < 4; ++i) board.write<u16>(at + 2 * i, words[i]);
}

// Sprite 1 at x 100, y 60 in colour 3, its map word `chunk` naming code 5 of `set`. A stored zoom
// is one less than the size; y moves by the game's offset and, on the games whose y is the sprite's
// foot, less the height plus 128 or 64.
struct SpriteCase {
    const char* what;
    const char* game;
    u32 ram;
    std::array<u16, 4> entry;
    u32 chunk;
    int set;
    Rectangle found;
    u32 colour = 3;
};

constexpr u16 contcirc_y = 127 << 9 | 60, contcirc_colour = 3 << 8 | 127;
constexpr u16 small_y = 63 << 9 | 60;

const SpriteCase sprite_cases[] = {
    // 8 x 16 chunks of 16 x 8 from map word 1 << 7; y + 5 - 128 + 128.
    {"contcirc",
     "contcirc",
     0x400000,
     {contcirc_y, 1, 100, contcirc_colour},
     128,
     0,
     pixel(100, 65)},
    {"contcirc, the grid's last column mirrored",
     "contcirc",
     0x400000,
     {contcirc_y, 1, 0x4000 | 100, contcirc_colour},
     128,
     0,
     pixel(100 + 7 * 16 + 15, 65)},
    {"contcirc, the grid's last row flipped",
     "contcirc",
     0x400000,
     {contcirc_y, 1, 0x2000 | 100, contcirc_colour},
     128,
     0,
     pixel(100, 65 + 15 * 8 + 7)},
    // At half size each chunk is 8 x 4: y + 5 - 64 + 128, column 7 at 100 + 7 x 64 / 8.
    {"contcirc, half size, mirrored",
     "contcirc",
     0x400000,
     {small_y, 1, 0x4000 | 100, 3 << 8 | 63},
     128,
     0,
     pixel(100 + 56 + 7, 129)},
    // An x zoom with bit 5 but not 6: 4 x 8 chunks of 16 x 16 from the second ROM at n x 32 +
    // 0x20000; with neither, 2 x 8 at n x 16 + 0x30000. y + 7 - 128 + 128.
    {"chasehq, bit 5",
     "chasehq",
     0xd00000,
     {contcirc_y, 3 << 7 | 63, 100, 1},
     0x20020,
     2,
     pixel(100, 67)},
    {"chasehq, neither bit",
     "chasehq",
     0xd00000,
     {contcirc_y, 3 << 7 | 31, 100, 1},
     0x30010,
     2,
     pixel(100, 67)},
    // 4 x 8 chunks of 16 x 8 from map word 1 << 5: y + 8 - 64 + 64.
    {"bshark", "bshark", 0xc00000, {small_y, 3 << 7 | 63, 100, 1}, 32, 0, pixel(100, 68)},
    {"bshark, flipped both ways",
     "bshark",
     0xc00000,
     {small_y, 3 << 7 | 63, 0xc000 | 100, 1},
     32,
     0,
     pixel(100 + 3 * 16 + 15, 68 + 7 * 8 + 7)},
    // The upper half of its RAM while the frame bit is clear: y + 6.
    {"sci", "sci", 0xc02000, {small_y, 3 << 7 | 63, 100, 1}, 32, 0, pixel(100, 66)},
    {"sci, the lower half unseen", "sci", 0xc00000, {small_y, 3 << 7 | 63, 100, 1}, 32, 0, nowhere},
    // No adjustment for the height: y + 3 and y + 4.
    {"aquajack", "aquajack", 0xc40000, {small_y, 100, 3 << 8 | 63, 1}, 32, 0, pixel(100, 63)},
    {"aquajack, flipped both ways",
     "aquajack",
     0xc40000,
     {small_y, 0x4000 | 100, 3 << 8 | 63, 0x8000 | 1},
     32,
     0,
     pixel(100 + 3 * 16 + 15, 63 + 7 * 8 + 7)},
    {"spacegun", "spacegun", 0x500000, {small_y, 100, 3 << 8 | 63, 1}, 32, 0, pixel(100, 64)},
    // Each colour field whole: bits 8-15 of one word or 7-14 of another.
    {"contcirc, colour 0xa5",
     "contcirc",
     0x400000,
     {contcirc_y, 1, 100, 0xa5 << 8 | 127},
     128,
     0,
     pixel(100, 65),
     0xa5},
    {"chasehq, colour 0xa5",
     "chasehq",
     0xd00000,
     {contcirc_y, 0xa5 << 7 | 63, 100, 1},
     0x20020,
     2,
     pixel(100, 67),
     0xa5},
    {"bshark, colour 0xa5",
     "bshark",
     0xc00000,
     {small_y, 0xa5 << 7 | 63, 100, 1},
     32,
     0,
     pixel(100, 68),
     0xa5},
    {"aquajack, colour 0xa5",
     "aquajack",
     0xc40000,
     {small_y, 100, 0xa5 << 8 | 63, 1},
     32,
     0,
     pixel(100, 63),
     0xa5},
    {"spacegun, its RAM's last entry undrawn",
     "spacegun",
     0x500000 + 8 * 191,
     {small_y, 100, 3 << 8 | 63, 1},
     32,
     0,
     nowhere},
};

TEST(TaitoZProbe, EachGamesSpriteLandsWhereItsFieldsPutIt) {
    for (const SpriteCase& c : sprite_cases) {
        BoardRig board(c.game, graphics_of(0x00));
        set_chunk(c.chunk, 5);
        write_entry(board, c.ram, c.entry);
        EXPECT_EQ(corner_of({.set = c.set, .code = 5, .color = c.colour}), c.found) << c.what;
    }
}

// A chunk of code 0xffff is invalid, and counted for the log, but drawn all the same: the element
// that code names, as the drawing wraps codes round the set.
TEST(TaitoZProbe, AnInvalidChunkIsDrawnAllTheSame) {
    BoardRig board("contcirc", graphics_of(0x00));
    set_chunk(128, 0xffff);
    write_entry(board, 0x400000, {contcirc_y, 1, 100, contcirc_colour});
    const u32 code = 0xffff % Machine->gfx[0]->element_count;
    EXPECT_EQ(corner_of({.set = 0, .code = code, .color = 3}), pixel(100, 65));
}

// Where two sprites meet, the one drawn first stays in front: Continental Circus walks its RAM
// from the first entry, Chase H.Q. from the last.
TEST(TaitoZProbe, TheWalksOrderPutsTheFirstDrawnInFront) {
    for (const auto& [game, ram, front] :
         {std::tuple{"contcirc", 0x400000u, 3u}, {"chasehq", 0xd00000u, 4u}}) {
        BoardRig board(game, graphics_of(0x00));
        fill_element(0, 5, 1);
        for (u32 n = 0; n < 128; ++n)
            set_chunk((std::string_view(game) == "contcirc" ? 128 : 64) + n, 5);
        for (const u16 colour : {3, 4}) {
            const u32 at = ram + 8 * u32(colour - 3);
            if (std::string_view(game) == "contcirc") {
                write_entry(board, at, {contcirc_y, 1, 100, u16(colour << 8 | 127)});
            } else {
                write_entry(board, at, {contcirc_y, u16(colour << 7 | 127), 100, 1});
            }
        }
        board.draw();
        EXPECT_EQ(board.color_at(110, 100), front * 16 + 1) << game;
    }
}

// A sprite's priority bit puts it behind Chase H.Q.'s road, which lies at the road's low priority
// (2) of the priority map; without it the sprite lies over the road. The road line for screen
// line 100 (entry 99 of road A on the second 68000) has a body 10 pixels each side of road x 160,
// its graphics position at road x 160, drawn at 319 - road x in pens 0xc04 on.
TEST(TaitoZProbe, ASpritesPriorityBitPutsItBehindTheRoad) {
    for (const auto& [priority, shown] : {std::pair{0u, 3 * 16 + 1u}, {1u, 0xc04u}}) {
        BoardRig board("chasehq", graphics_of(0x00));
        fill_element(0, 5, 1);
        set_chunk(64, 5);  // sprite 1, column 0, row 0: at (150, 90 + 7)
        const u16 road[4] = {10, 10, 0x348, 1};
        for (u32 w = 0; w < 4; ++w) board.write<u16>(0x800000 + 2 * (4 * 99 + w), road[w], 2);
        write_entry(board, 0xd00000,
                    {u16(127 << 9 | 90), u16(priority << 15 | 3 << 7 | 127), 150, 1});
        board.draw();
        EXPECT_EQ(board.color_at(155, 100), shown) << "priority " << priority;
    }
}

// Double Axle: the TC0480SCP's fourth background lies over the road and the sprites, its third
// under both. A tile of layer n at row 2, column 10 lies at (160 - 33 + 4n, 32 + 8); the road line
// for screen line 40 has its body at 319 - (160 + 10) to 319 - (160 - 10); a sprite's chunk at
// (144, 33).
TEST(TaitoZProbe, DoubleAxlesFourthBackgroundLiesOverTheRoadAndSprites) {
    struct Case {
        const char* what;
        u32 layer;
        bool sprite;
        u32 shown;  // at (151, 40)
    };
    for (const Case& c : {Case{"layer 3 over the road", 3, false, 4 * 16 + 2},
                          Case{"the road over layer 2", 2, false, 0xc04},
                          Case{"layer 3 over a sprite", 3, true, 4 * 16 + 2},
                          Case{"a sprite over layer 2", 2, true, 3 * 16 + 1}}) {
        BoardRig board("dblaxle", graphics_of(0x00));
        fill_element(1, 0x50, 2);
        fill_element(0, 5, 1);
        for (u32 n = 0; n < 4; ++n) board.write<u16>(0xa30000 + 2 * (8 + n), 0x007f);
        const u32 tile = 0xa00000 + 2 * (0x800 * c.layer + 2 * (32 * 2 + 10));
        board.write<u16>(tile, u16(1 + c.layer));
        board.write<u16>(tile + 2, 0x50);
        const u16 road[4] = {10, 10, 0x348, 1};
        for (u32 w = 0; w < 4; ++w) board.write<u16>(0x300000 + 2 * (4 * 39 + w), road[w], 2);
        if (c.sprite) {
            set_chunk(32, 5);  // sprite 1's first chunk
            write_entry(board, 0xc00000, {u16(63 << 9 | 26), u16(3 << 7 | 63), 144, 1});
        }
        board.draw();
        EXPECT_EQ(board.color_at(151, 40), c.shown) << c.what;
    }
}

// Space Gun's sights, with port 9's bit 0 set, at (X - 1, Y + 15) from the calibration in shared
// RAM: player 1's x from its gun value 100 past the centre 50 (limit 80) by 30 x 2 + 30 x 0x8000 /
// 65536 from 160, 235; its y from a gun value 10 below the centre by 10 x 1 + 10 x 0x4000 /
// 65536 from 120, 108. Player 2's words are 0: 160 and 120. Each sight's arms reach 5 pixels.
TEST(TaitoZProbe, SpaceGunsSightsLandWhereTheCalibrationPutsThem) {
    BoardRig board("spacegun", graphics_of(0x00));
    set_port(9, 1);
    const std::pair<u32, u16> words[] = {{1738, 100}, {19, 50}, {4, 80}, {27, 2},     {28, 0x8000},
                                         {1739, 0},   {20, 10}, {25, 1}, {26, 0x4000}};
    for (const auto& [index, value] : words) board.write<u16>(0x310000 + 2 * index, value);
    board.draw();
    const u32 white = Machine->ui_font->colortable[1];
    EXPECT_EQ(board.extent_of(white), (Rectangle{159 - 5, 234 + 5, 108 + 15 - 5, 120 + 15 + 5}));
    set_port(9, 0);
    board.draw();
    EXPECT_TRUE(board.extent_of(white).empty()) << "hidden";
}

// Sprite chunks: planes at bits 0, 8, 16 and 24 of 32-bit groups, pixels 0-7 from bit 32 and 8-15
// from bit 0, rows 64 bits apart; the TC0100SCN's tiles: planes 0-3, pixels at 8, 12, 0, 4, 24,
// 28, 16, 20, rows of 32 bits; Double Axle's TC0480SCP tiles, rows of 64 bits.
TEST(TaitoZProbe, EachLayoutGivesEachPlaneAndPixel) {
    const std::vector<u32> chunk_x = run(32, 8) + run(0, 8);
    const std::vector<u32> tile_x = {8, 12, 0, 4, 24, 28, 16, 20};
    {
        BoardRig board("contcirc");
        expect_layout({0,
                       REGION_TYPE_GFX2,
                       0x200000,
                       0,
                       0x200000 * 8 / 512,
                       {0, 8, 16, 24},
                       chunk_x,
                       run(0, 8, 64),
                       512,
                       0,
                       256});
        expect_layout({1,
                       REGION_TYPE_GFX1,
                       0x80000,
                       0,
                       0x80000 * 8 / 256,
                       {0, 1, 2, 3},
                       tile_x,
                       run(0, 8, 32),
                       256,
                       0,
                       256});
    }
    {
        BoardRig board("chasehq");
        expect_layout({0,
                       REGION_TYPE_GFX2,
                       0x200000,
                       0,
                       0x200000 * 8 / 1024,
                       {0, 8, 16, 24},
                       chunk_x,
                       run(0, 16, 64),
                       1024,
                       0,
                       256});
        expect_layout({2,
                       REGION_TYPE_GFX4,
                       0x200000,
                       0,
                       0x200000 * 8 / 1024,
                       {0, 8, 16, 24},
                       chunk_x,
                       run(0, 16, 64),
                       1024,
                       0,
                       256});
    }
    {
        BoardRig board("dblaxle");
        expect_layout({1,
                       REGION_TYPE_GFX1,
                       0x200000,
                       0,
                       0x200000 * 8 / 1024,
                       {0, 1, 2, 3},
                       {4, 0, 20, 16, 12, 8, 28, 24, 36, 32, 52, 48, 44, 40, 60, 56},
                       run(0, 16, 64),
                       1024,
                       0,
                       256});
    }
}

// A wheel, stick or gun value where each handler puts it. The wheels: an analog port centred at
// 128, scaled, or a digital one's bit 2 or 3 while its bit 4 is set.
struct ControlRead {
    const char* what;
    u32 select;  // the TC0220IOC register chosen first at address `select`, if any
    u8 reg;
    u32 address;
    std::initializer_list<std::pair<int, u16>> ports;
    u16 value;
    int cpu = 0;
};

const ControlRead control_reads[] = {
    // Continental Circus, on its second 68000: (port 5 - 128) x 192 / 256, or 96 and -97.
    {"contcirc low byte", 0x100002, 8, 0x100000, {{5, 0x10}, {6, 0}}, 0xac, 2},
    {"contcirc high byte", 0x100002, 9, 0x100000, {{5, 0x10}, {6, 0}}, 0xff, 2},
    {"contcirc right", 0x100002, 8, 0x100000, {{5, 0xf0}, {6, 0}}, 84, 2},
    {"contcirc digital left", 0x100002, 8, 0x100000, {{5, 0xf0}, {6, 0x14}}, 96, 2},
    {"contcirc digital right", 0x100002, 8, 0x100000, {{6, 0x18}}, 0x9f, 2},
    {"contcirc digital right, high", 0x100002, 9, 0x100000, {{6, 0x18}}, 0xff, 2},
    // Chase H.Q.: registers 8-11 ports 5-8, 12 and 13 the wheel: port 9 - 128, or -128 and 127.
    {"chasehq register 8", 0x400002, 8, 0x400000, {{5, 0x5a}}, 0x5a},
    {"chasehq register 11", 0x400002, 11, 0x400000, {{8, 0xa5}}, 0xa5},
    {"chasehq wheel", 0x400002, 12, 0x400000, {{9, 0x30}, {10, 0}}, 0xb0},
    {"chasehq wheel, high", 0x400002, 13, 0x400000, {{9, 0x30}, {10, 0}}, 0xff},
    {"chasehq digital left", 0x400002, 12, 0x400000, {{10, 0x14}}, 0x80},
    {"chasehq digital right", 0x400002, 12, 0x400000, {{10, 0x18}}, 0x7f},
    // S.C.I.: word 4 low, word 5 high; digital -96 and 95.
    {"sci low", 0, 0, 0x200018, {{5, 0xf0}, {6, 0}}, 84},
    {"sci high", 0, 0, 0x20001a, {{5, 0x10}, {6, 0}}, 0xff},
    {"sci digital left", 0, 0, 0x200018, {{6, 0x14}}, 0xa0},
    {"sci digital right", 0, 0, 0x200018, {{6, 0x18}}, 95},
    // Double Axle: word 4 the high byte, word 5 the low; (port 5 - 128) / 2, or -64 and 63.
    {"dblaxle low", 0, 0, 0x40001a, {{5, 0x11}, {6, 0}}, 0xc9},
    {"dblaxle high", 0, 0, 0x400018, {{5, 0x11}, {6, 0}}, 0xff},
    {"dblaxle digital left", 0, 0, 0x40001a, {{6, 0x14}}, 0xc0},
    {"dblaxle digital right", 0, 0, 0x40001a, {{6, 0x18}}, 63},
    // Night Striker's stick through its table at port x 100 >> 8, and ports 7 and 8.
    {"nightstr centre", 0, 0, 0xe40000, {{5, 0x80}}, 24},
    {"nightstr dead centre", 0, 0, 0xe40002, {{6, 0x7f}}, 0},
    {"nightstr left", 0, 0, 0xe40000, {{5, 0x00}}, 184},
    {"nightstr right", 0, 0, 0xe40002, {{6, 0xff}}, 73},
    {"nightstr port 7", 0, 0, 0xe40004, {{7, 0x3c}}, 0x3c},
    {"nightstr port 8", 0, 0, 0xe40006, {{8, 0xc3}}, 0xc3},
    // Battle Shark's sticks and Space Gun's guns: ports 5 to 8.
    {"bshark port 5", 0, 0, 0x800000, {{5, 0x21}}, 0x21},
    {"bshark port 6", 0, 0, 0x800002, {{6, 0x43}}, 0x43},
    {"spacegun port 7", 0, 0, 0xf00004, {{7, 0x65}}, 0x65, 1},
    {"spacegun port 8", 0, 0, 0xf00006, {{8, 0x87}}, 0x87, 1},
    // The first and last word of each window and the words beside the readers' own: S.C.I.'s
    // steering window answers 0xff, Double Axle's 0, Chase H.Q.'s motor CPU 0 but at word 0x101.
    {"bshark port 8, the last word", 0, 0, 0x800006, {{8, 0x65}}, 0x65},
    {"spacegun port 5, the first word", 0, 0, 0xf00000, {{5, 0x21}}, 0x21, 1},
    {"sci first word", 0, 0, 0x200010, {{5, 0xf0}, {6, 0}}, 0xff},
    {"sci word 3", 0, 0, 0x200016, {{5, 0xf0}, {6, 0}}, 0xff},
    {"sci word 6", 0, 0, 0x20001c, {{5, 0xf0}, {6, 0}}, 0xff},
    {"sci last word", 0, 0, 0x20001e, {{5, 0xf0}, {6, 0}}, 0xff},
    {"dblaxle first word", 0, 0, 0x400010, {{5, 0x11}, {6, 0}}, 0},
    {"dblaxle word 3", 0, 0, 0x400016, {{5, 0x11}, {6, 0}}, 0},
    {"dblaxle word 6", 0, 0, 0x40001c, {{5, 0x11}, {6, 0}}, 0},
    {"dblaxle last word", 0, 0, 0x40001e, {{5, 0x11}, {6, 0}}, 0},
    {"chasehq motor word 0x100", 0, 0, 0xe00200, {}, 0},
    {"chasehq motor word 0x101", 0, 0, 0xe00202, {}, 0x55},
    {"chasehq motor word 0x102", 0, 0, 0xe00204, {}, 0},
    {"chasehq motor's last word", 0, 0, 0xe003fe, {}, 0},
};

const char* game_of(const char* what) {
    for (const char* game :
         {"contcirc", "chasehq", "sci", "dblaxle", "nightstr", "bshark", "spacegun"}) {
        if (std::string_view(what).starts_with(game)) return game;
    }
    return "";
}

TEST(TaitoZProbe, EachControlReadsWhereItsHandlerPutsIt) {
    for (const ControlRead& c : control_reads) {
        BoardRig board(game_of(c.what));
        for (const auto& [port, value] : c.ports) set_port(port, value);
        if (c.select) board.write<u16>(c.select, c.reg, c.cpu);
        EXPECT_EQ(board.read<u16>(c.address, c.cpu) & 0xff, c.value) << c.what;
    }
}

// The bank byte less one, in its low three bits; the program file's 16 KB pages hold their
// numbers, the banks being pages 1 on.
TEST(TaitoZProbe, TheSoundBankIsTheByteLessOne) {
    BoardRig board("chasehq", numbered_regions({REGION_TYPE_CPU2},
                                               [](u32 offset) { return u8(offset >> 14); }));
    constexpr int z80 = 1;
    for (const auto& [written, bank] : {std::pair{1, 0}, {2, 1}, {3, 2}, {0x41, 0}}) {
        board.write(0xf200, u8(written), z80);
        EXPECT_EQ(board.read(0x4000, z80), u8(1 + bank)) << written;
    }
}

}  // namespace
}  // namespace vesk
