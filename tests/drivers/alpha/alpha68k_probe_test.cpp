// Alpha Denshi's 68000 boards against the values their description gives: every input word where
// its handler reads it (the rotary joysticks' twelve lines, the inverted boards), the II and V
// boards' fix layer pixel by pixel with its banks and flip, the sprite lists' places, flips and
// order, the palette word, the sound CPU's bank, the interrupts of each frame (with SNK's 68000
// boards'), and each sound chip's level.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/cpu_interface.h"
#include "core/input_port.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/fake_host.h"
#include "support/heard.h"
#include "support/interrupt_log.h"
#include "support/ram_windows.h"
#include "support/sprite_edges.h"
#include "video/palette.h"

namespace vesk {
namespace {

u32 own(int number, u32 mask = 0xff) { return own_port_value(number) & mask; }

// One of twelve lines low for a dial's position (value x 12) >> 8.
u32 rot(int port) { return ~(1u << (((input_port_read(port) & 0xff) * 12u) >> 8)); }

struct Read {
    const char* what;
    u32 address;
    std::function<u32()> expected;
};

struct Board {
    const char* game;
    std::vector<Read> reads;
};

constexpr u8 dial_1 = 0xc0;  // position 9: the high word's nibble
constexpr u8 dial_2 = 0x20;  // position 1: the low byte

TEST(Alpha68kProbe, EveryInputWordReadsWhereItsHandlerReadsIt) {
    const auto ii_reads = [](bool inverted) {
        const u32 flip = inverted ? 0xffff : 0;
        return std::vector<Read>{
            {"players", 0x080000, [=] { return (own(1) << 8 | own(0)) ^ flip; }},
            {"dial 1 and switches 1", 0x0c0000,
             [=] { return ((rot(5) << 8 | own(3)) & 0xffff) ^ flip; }},
            {"dial 2", 0x0c8000, [=] { return ((rot(6) << 8) & 0xffff) ^ flip; }},
            {"dials' lines 8-11", 0x0d0000,
             [=] { return ((rot(5) >> 8 & 0x0f) << 8 | (rot(6) >> 8 & 0x0f) << 12) ^ flip; }},
        };
    };
    const Board boards[] = {
        {"timesold", ii_reads(false)},
        {"timesol1", ii_reads(true)},
        {"btlfield", ii_reads(true)},
        {"goldmedl", {{"players", 0x080000, [] { return own(1) << 8 | own(0); }}}},
        {"gangwars",
         {{"players", 0x080000, [] { return own(1) << 8 | own(0); }},
          {"switches 1", 0x0c0000, [] { return own(3); }}}},
        {"kyros",
         {{"players", 0x0c0000, [] { return own(0, 0xffff); }},
          {"switches", 0x0e0000, [] { return own(1) << 8; }}}},
        {"paddlema",
         {{"players 1 and 2", 0x300000, [] { return own(0, 0xffff); }},
          {"coins and starts", 0x340000, [] { return own(1, 0xffff); }},
          {"players 3 and 4", 0x380000, [] { return own(2, 0xffff); }},
          {"switches 1", 0x180000, [] { return own(3); }},
          {"switches 2", 0x180008, [] { return own(4); }}}},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        set_every_port();
        if (b.game[0] == 't' || b.game[0] == 'b') {
            set_port(5, dial_1);
            set_port(6, dial_2);
        }
        board.run_frames(1);
        set_every_port();
        for (const Read& r : b.reads) {
            EXPECT_EQ(board.read<u16>(r.address), r.expected()) << r.what;
        }
    }
}

// A dial at 255 is at position 11: only line 11 low, in the high word's nibble.
TEST(Alpha68kProbe, ADialAtItsTopPullsLineEleven) {
    BoardRig board("timesold");
    set_port(5, 0xff);
    set_port(6, 0xff);
    ASSERT_EQ(input_port_read(5) & 0xff, 0xffu);
    EXPECT_EQ(board.read<u16>(0x0c0000) & 0xff00, 0xff00);
    EXPECT_EQ(board.read<u16>(0x0c8000), 0xff00);
    EXPECT_EQ(board.read<u16>(0x0d0000), 0x7700);
}

// Zeros but for the bytes given.
std::vector<u8> bytes_at(size_t length, std::initializer_list<std::pair<size_t, u8>> set) {
    std::vector<u8> rom(length, 0);
    for (const auto& [at, value] : set) rom.at(at) = value;
    return rom;
}

// The II board's characters: planes at bit offsets 0, 4, 0x40000 and 0x40004 (plane 0 the pen's
// high bit), pixel x at bit 67 - x (x < 4) or 7 - x, rows a byte apart, 16 bytes a character;
// tile n of the fix layer (words 2n, code, and 2n + 1, colour) in column order at
// (8 x (n / 32), 8 x (n % 32)), its pen 0 clear. Character 1, row 0: pens 8, 4, 2, 1 and 15.
TEST(Alpha68kProbe, TheFixLayersCharactersPixelByPixel) {
    BoardRig board("timesold",
                   patterned_rom_with({{"bf.5", bytes_at(0x8000, {{24, 0x12}, {16, 0x11}})},
                                       {"bf.6", bytes_at(0x8000, {{24, 0x48}, {16, 0x11}})}}));
    for (u32 word = 0; word < 0x800; ++word) board.write<u16>(0x100000 + 2 * word, 0);
    constexpr u32 tile = 5 * 32 + 3;  // at (40, 24)
    board.write<u16>(0x100000 + 4 * tile, 0x0001);
    board.write<u16>(0x100000 + 4 * tile + 2, 0x0005);
    board.draw();
    const u32 pens[] = {8, 4, 2, 1, 15};
    for (int x = 0; x < 5; ++x) EXPECT_EQ(board.color_at(40 + x, 24), 80 + pens[x]) << x;
    EXPECT_EQ(board.color_at(45, 24), 2047u) << "pen 0 shows the backdrop";
}

// The fix layer's bank: on the II board the second write of each latch group (word offsets 0x14
// then 0x18 after 0x30 gives bank 1; 0x34 then 0x38 banks 6 and 7, 0x14 then 0x38 banks 4 and 5,
// 0x34 then 0x18 banks 2 and 3, the second of each pair after 0x30); on the V board the sound
// command's high byte. The flip the board device passes (bit 0 of word 0x2d at 0x300000) turns the
// layer round its 256 pixels.
TEST(Alpha68kProbe, TheFixLayersBanksAndFlip) {
    struct Case {
        const char* game;
        std::vector<std::pair<u32, u16>> writes;
        ElementUse use;
        Rectangle corner;
    } const cases[] = {
        {"timesold",
         {{0x0c0000 + 2 * 0x30, 0}, {0x0c0000 + 2 * 0x14, 0}, {0x0c0000 + 2 * 0x18, 0}},
         {0, 0x112, 3},
         pixel(40, 24)},
        {"timesold",
         {{0x0c0000 + 2 * 0x14, 0}, {0x0c0000 + 2 * 0x18, 0}},
         {0, 0x012, 3},
         pixel(40, 24)},
        // Every bank from the latch groups; a latch a after c wins; the offsets that do nothing.
        {"timesold",
         {{0x0c0000 + 2 * 0x30, 0}, {0x0c0000 + 2 * 0x34, 0}, {0x0c0000 + 2 * 0x38, 0}},
         {0, 0x712, 3},
         pixel(40, 24)},
        {"timesold",
         {{0x0c0000 + 2 * 0x10, 0}, {0x0c0000 + 2 * 0x34, 0}, {0x0c0000 + 2 * 0x38, 0}},
         {0, 0x612, 3},
         pixel(40, 24)},
        {"timesold",
         {{0x0c0000 + 2 * 0x10, 0}, {0x0c0000 + 2 * 0x14, 0}, {0x0c0000 + 2 * 0x38, 0}},
         {0, 0x412, 3},
         pixel(40, 24)},
        {"timesold",
         {{0x0c0000 + 2 * 0x30, 0}, {0x0c0000 + 2 * 0x14, 0}, {0x0c0000 + 2 * 0x38, 0}},
         {0, 0x512, 3},
         pixel(40, 24)},
        {"timesold",
         {{0x0c0000 + 2 * 0x10, 0}, {0x0c0000 + 2 * 0x34, 0}, {0x0c0000 + 2 * 0x18, 0}},
         {0, 0x212, 3},
         pixel(40, 24)},
        {"timesold",
         {{0x0c0000 + 2 * 0x30, 0}, {0x0c0000 + 2 * 0x34, 0}, {0x0c0000 + 2 * 0x18, 0}},
         {0, 0x312, 3},
         pixel(40, 24)},
        {"timesold",
         {{0x0c0000 + 2 * 0x30, 0},
          {0x0c0000 + 2 * 0x34, 0},
          {0x0c0000 + 2 * 0x14, 0},
          {0x0c0000 + 2 * 0x38, 0}},
         {0, 0x512, 3},
         pixel(40, 24)},
        {"timesold",
         {{0x0c0000 + 2 * 0x30, 0},
          {0x0c0000 + 2 * 0x34, 0},
          {0x0c0000 + 2 * 0x38, 0},
          {0x0c0000 + 2 * 0x08, 0},
          {0x0c0000 + 2 * 0x0c, 0},
          {0x0c0000 + 2 * 0x28, 0},
          {0x0c0000 + 2 * 0x2c, 0}},
         {0, 0x712, 3},
         pixel(40, 24)},
        {"gangwars", {{0x080000, 0x0300}}, {0, 0x312, 3}, pixel(40, 24)},
        {"gangwars", {{0x300000 + 2 * 0x2d, 1}}, {0, 0x012, 3}, pixel(255 - 40, 255 - 24)},
        {"timesold", {{0x300000 + 2 * 0x2d, 1}}, {0, 0x012, 3}, pixel(255 - 40, 255 - 24)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << c.use.code << " " << c.corner.min_x);
        BoardRig board(c.game, graphics_of(0x00));
        for (const auto& [address, data] : c.writes) board.write<u16>(address, data);
        constexpr u32 tile = 5 * 32 + 3;
        board.write<u16>(0x100000 + 4 * tile, 0x12);
        board.write<u16>(0x100000 + 4 * tile + 2, 3);
        EXPECT_EQ(corner_of(c.use), c.corner);
    }
}

// The fix RAM's writer keeps a whole word as written and puts a byte written alone, on either
// lane, in the low byte over a cleared high one; The Koukouyakyuh's merges the byte into the word.
TEST(Alpha68kProbe, AByteWrittenAloneToTheFixRam) {
    struct Case {
        const char* game;
        u32 ram;
        std::vector<std::pair<u32, u8>> bytes;  // offsets from the tile's code word
        ElementUse use;
    } const cases[] = {
        {"timesold", 0x100000, {{0, 0x34}, {3, 0x05}}, {0, 0x34, 5}},
        {"timesold", 0x100000, {{1, 0x56}, {2, 0x05}}, {0, 0x56, 5}},
        {"kouyakyu", 0x080000, {{1, 0x56}, {0, 0x34}, {3, 0x05}}, {0, 0x56, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << c.use.code);
        BoardRig board(c.game, graphics_of(0x00));
        constexpr u32 tile = 5 * 32 + 3;  // at (40, 24)
        board.write<u16>(c.ram + 4 * tile, 0xffff);
        board.write<u16>(c.ram + 4 * tile + 2, 0xffff);
        for (const auto& [offset, data] : c.bytes) board.write<u8>(c.ram + 4 * tile + offset, data);
        EXPECT_EQ(corner_of(c.use), pixel(40, 24));
    }
}

// A sprite list entry i of list c: x the 9-bit value of word i + 2c + 2's low byte over bit 15
// of word i + 2c + 3, y = -(word i + 2c + 3) & 0x1ff; its tiles' colour and code words from
// 0x800 + 0x800c + i, 16 pixels down each. List 1, entry 0x40 at (100, 60): its first tile of
// colour 0 is skipped, the second drawn at y 76 (the II board); on the V board a first tile of
// code 0x5000 neither shows nor moves the next, and the flips follow each game's variant. With
// the screen flipped: at (240 - x, 240 - y), stepping up, each tile turned both ways.
TEST(Alpha68kProbe, ASpriteListsTilesLandWithTheirFlips) {
    struct Case {
        const char* game;
        bool flipped;
        u16 first_color, first_tile, tile;
        Rectangle corner;
    } const cases[] = {
        {"timesold", false, 0, 5, 0x0005, pixel(100, 76)},
        {"timesold", false, 0, 5, 0x4005, pixel(115, 76)},
        {"timesold", false, 0, 5, 0x8005, pixel(100, 91)},
        {"timesold", true, 0, 5, 0x0005, pixel(155, 179)},
        {"timesold", true, 0, 5, 0xc005, pixel(140, 164)},
        {"gangwars", false, 7, 0x5000, 0x0005, pixel(100, 60)},
        {"gangwars", false, 7, 0x5000, 0x8005, pixel(100, 75)},
        {"gangwars", true, 7, 0x5000, 0x0005, pixel(155, 195)},
        {"gangwars", true, 7, 0x5000, 0x8005, pixel(155, 180)},
        {"skyadvnt", false, 7, 0x5000, 0x8005, pixel(115, 60)},
        {"skyadvnt", true, 7, 0x5000, 0x0005, pixel(155, 195)},
        {"skyadvnj", false, 7, 0x5000, 0x8005, pixel(100, 75)},
        {"sbasebal", false, 7, 0x5000, 0x4005, pixel(115, 76)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.game << " flipped " << c.flipped << " tile " << std::hex << c.tile);
        BoardRig board(c.game, graphics_of(0x00));
        if (c.flipped) board.write<u16>(0x300000 + 2 * 0x2d, 1);
        constexpr u32 sprites = 0x200000;
        board.write<u16>(sprites + 2 * (0x40 + 4), 50);
        board.write<u16>(sprites + 2 * (0x40 + 5), u16(-60 & 0x1ff));
        const u16 words[] = {c.first_color, c.first_tile, 7, c.tile};
        for (u32 n = 0; n < 4; ++n) board.write<u16>(sprites + 2 * (0x1000 + 0x40 + n), words[n]);
        EXPECT_EQ(corner_of({.set = 1, .code = 5, .color = 7}), c.corner);
    }
}

// The lists are drawn 0 (its last entry), 1, 2, then 0 (the rest): of two sprites at one place
// the later list's is in front, whichever colours they have.
TEST(Alpha68kProbe, TheLaterListsSpriteIsInFront) {
    struct Case {
        u32 under_list, under_entry, over_list, over_entry;
    } const cases[] = {
        {1, 0x40, 2, 0x40},
        {0, 0x7c0, 1, 0x40},
        {2, 0x40, 0, 0x80},
    };
    for (const Case& c : cases) {
        for (const bool swapped : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.under_list << " under " << c.over_list
                                            << (swapped ? " colours swapped" : ""));
            BoardRig board("timesold", graphics_of(0x00));
            const auto place = [&](u32 list, u32 entry, u16 code, u16 color) {
                constexpr u32 sprites = 0x200000;
                board.write<u16>(sprites + 2 * (entry + 2 * list + 2), 50);
                board.write<u16>(sprites + 2 * (entry + 2 * list + 3), u16(-60 & 0x1ff));
                board.write<u16>(sprites + 2 * (0x800 + 0x800 * list + entry), color);
                board.write<u16>(sprites + 2 * (0x801 + 0x800 * list + entry), code);
            };
            const u16 under_color = swapped ? 9 : 7, over_color = swapped ? 7 : 9;
            place(c.under_list, c.under_entry, 5, under_color);
            place(c.over_list, c.over_entry, 6, over_color);
            fill_element(1, 5, 2);
            fill_element(1, 6, 4);
            EXPECT_EQ(corner_of({1, 6, over_color}), pixel(100, 60));
            EXPECT_EQ(corner_of({1, 5, under_color}), nowhere);
        }
    }
}

// The column boards: list k's column c has its attribute at word 32c + k (x in the low byte, the
// first tile at y = -(high byte)) and its 32 tiles from word 0x400k + 32c, 8 pixels apart. Kyros:
// set ((tile >> 13) & 4) | ((tile >> 10) & 3), code ((tile >> 3) & 0x400) | (tile & 0x3ff),
// colour from its colour ROM at ((tile >> 1) & 0x1000) | (tile & 0xffc) | (tile >> 14), bit 12 the
// y flip, tile 0x20 or colour 0xff not drawn; Super Stingray's colour from the tile's own bits,
// its x past 0xf8 taken 256 to the left. Lists are drawn 2, 3, 1: list 1's column in front.
TEST(Alpha68kProbe, AColumnsTilesStepDownItsStrip) {
    struct Case {
        const char* game;
        u32 list;
        u16 attribute, tile;
        u8 rom_color;
        ElementUse use;
        Rectangle corner;
    } const cases[] = {
        {"kyros", 1, 0xc464, 0x0405, 9, {1, 5, 9}, pixel(100, 68)},
        {"kyros", 1, 0xc464, 0x1405, 9, {1, 5, 9}, pixel(100, 75)},
        {"kyros", 3, 0xc4fc, 0xa405, 9, {5, 0x405, 9}, pixel(252, 68)},
        // Colour 0xff skips the tile, which would show in colour 31, the drawing taking the
        // colour modulo the set's 32.
        {"kyros", 1, 0xc464, 0x0405, 0xff, {1, 5, 31}, nowhere},
        {"sstingry", 2, 0xc4f8, 0x2485, 0, {1, 0x85, 9}, pixel(248, 68)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " tile " << std::hex << c.tile);
        std::vector<u8> colors(0x2000, 0);
        colors[(c.tile >> 1 & 0x1000u) | (c.tile & 0xffcu) | c.tile >> 14] = c.rom_color;
        BoardRig board(c.game, [&](const RomFile& file, std::span<u8> bytes) {
            graphics_of(0x00)(file, bytes);
            if (file.region->region == REGION_TYPE_USER1) std::ranges::copy(colors, bytes.begin());
        });
        for (u32 word = 0; word < 0x1000; ++word) board.write<u16>(0x040000 + 2 * word, 0);
        board.write<u16>(0x040000 + 2 * (32 * 2 + c.list), c.attribute);
        board.write<u16>(0x040000 + 2 * (0x400 * c.list + 32 * 2 + 1), c.tile);
        EXPECT_EQ(corner_of(c.use), c.corner);
    }
}

// A palette word: red from bits 8-11 over bit 14, green 4-7 over 13, blue 0-3 over 12, each five
// bits v as (v << 3) | (v >> 2). 0x6a53: red 21, green 11, blue 6.
TEST(Alpha68kProbe, APaletteWordsFiveBitGuns) {
    for (const char* game : {"timesold", "gangwars"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        board.write<u16>(0x400000 + 2 * 37, 0x6a53);
        EXPECT_EQ(palette_get_color(37), (Rgb{173, 90, 49}));
    }
}

// The II and V boards' sound CPU sees bank 0x10000 + value x 0x4000 of its ROM at 0xc000, and a
// loaded state brings it back.
TEST(Alpha68kProbe, TheSoundCpusBankAndAStateLoad) {
    BoardRig board("timesold",
                   patterned_rom_with({{"bf.8", bytes_at(0x10000, {{0, 0x5a}, {0x4000, 0xa5}})}}));
    constexpr int sound = 1;
    board.out(0x0e, 8, sound);
    EXPECT_EQ(board.read(0xc000, sound), 0x5a);
    const std::vector<u8> image = state_image_save();
    board.out(0x0e, 9, sound);
    EXPECT_EQ(board.read(0xc000, sound), 0xa5);
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(board.read(0xc000, sound), 0x5a);
}

// The interrupts each 68000 takes: the column boards' and Gold Medalist's calls of the frame give
// level 2 but the last, which gives level 1 (two calls a frame; Gold Medalist's four); the II and
// V boards one level 3 a frame, Paddle Mania one level 1; SNK's P.O.W. board one level 1 and
// Prehistoric Isle one level 4.
TEST(Alpha68kProbe, TheInterruptsOfEachFrame) {
    struct Case {
        const char* game;
        std::vector<u16> levels;
        InterruptLog log;
    } const cases[] = {
        {"kyros", {2, 1, 2, 1}, {0x020ff0, 0x020100}},
        {"goldmedl", {2, 2, 2, 1, 2, 2, 2, 1}, {0x040ff0, 0x040100}},
        {"timesold", {3, 3}, {0x040ff0, 0x040100}},
        {"gangwars", {3, 3}, {0x043ff0, 0x040400}},
        {"paddlema", {1, 1}, {0x083ff0, 0x080100}},
        {"pow", {1, 1}, {0x043ff0, 0x040100}},
        {"prehisle", {4, 4}, {0x073ff0, 0x070100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, c.log.split_program());
        board.run_frames(3);
        EXPECT_EQ(c.log.taken(board, c.levels.size()), c.levels);
    }
}

// Program regions whose every byte tells the 16 KB of its file it lies in, and PROMs whose bytes
// differ from their neighbours'.
void numbered_banks(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (region == REGION_TYPE_CPU2 || region == REGION_TYPE_USER1) bytes[i] = u8(i >> 14);
        if (region == REGION_TYPE_PROMS) bytes[i] = u8(i * 7 + (i >> 4));
    }
}

// A machine reset in mid-run leaves what no reset step names: the II board's sound bank, the V
// board's character bank, Search and Rescue's data bank at 0x300000, Marvin's Maze's colour banks.
TEST(Alpha68kProbe, AResetKeepsTheBanks) {
    struct Case {
        const char* game;
        std::function<void(BoardRig&)> set;
        std::function<std::vector<u32>(BoardRig&)> seen;
        std::vector<u32> expected;  // before the reset, where the probe knows it
    } const cases[] = {
        {"timesold", [](BoardRig& b) { b.out(0x0e, 9, 1); },
         [](BoardRig& b) {
             return std::vector<u32>{b.read(0xc000, 1), b.read(0xffff, 1)};
         }},
        {"gangwars",
         [](BoardRig& b) { b.write<u16>(0x080000, 0x0500); },
         [](BoardRig& b) {
             b.write<u16>(0x100000 + 4 * 163, 0x12);
             b.write<u16>(0x100000 + 4 * 163 + 2, 3);
             const Rectangle at = corner_of({0, 0x512, 3});
             return std::vector<u32>{u32(at.min_x), u32(at.min_y)};
         },
         {40, 24}},
        {"searchar", [](BoardRig&) {},
         [](BoardRig& b) {
             return std::vector<u32>{b.read<u16>(0x304000), b.read<u16>(0x33fffe)};
         }},
        {"marvins", [](BoardRig& b) { b.write(0x6000, 0x5b); },
         [](BoardRig& b) {
             b.draw();
             std::vector<u32> colors;
             for (const u32 i : {256u, 263u, 272u, 287u}) {
                 const Rgb rgb = palette_get_color(i);
                 colors.push_back(u32(rgb.red) << 16 | u32(rgb.green) << 8 | rgb.blue);
             }
             return colors;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, numbered_banks);
        board.run_frames(1);
        for (int cpu = 0; cpu < cpu_count; ++cpu)
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        c.set(board);
        const std::vector<u32> before = c.seen(board);
        if (!c.expected.empty()) {
            EXPECT_EQ(before, c.expected);
        }
        request_machine_reset();
        board.run_frames(1);
        for (int cpu = 0; cpu < cpu_count; ++cpu)
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        EXPECT_EQ(c.seen(board), before);
    }
}

// The sound CPU's DAC (the II and V boards' port 0x08, Kyros's 0xe004, Super Stingray's 0xc104)
// heard at its level of 100: the description names no level table, so the probe asks only what
// either of the two gives, a byte's steps even from 0x00 to 0xff and the whole swing at least
// 32767.
TEST(Alpha68kProbe, TheSoundCpusDacIsHeard) {
    struct Case {
        const char* game;
        bool port;
        u32 address;
    } const cases[] = {{"timesold", true, 0x08},
                       {"gangwars", true, 0x08},
                       {"kyros", false, 0xe004},
                       {"sstingry", false, 0xc104}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (int cpu = 0; cpu < 2; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        fake_host.keep_samples = true;
        std::vector<double> levels;
        for (const u8 data : {u8(0x00), u8(0x80), u8(0xff)}) {
            if (c.port) board.out(c.address, data, 1);
            if (!c.port) board.write(c.address, data, 1);
            heard(board, 1);
            levels.push_back(heard(board, 2).mean());
        }
        fake_host.keep_samples = false;
        EXPECT_GE(levels[2] - levels[0], 32767 * 0.99);
        EXPECT_NEAR((levels[1] - levels[0]) / (levels[2] - levels[0]), 128.0 / 255, 0.01);
    }
}

// Each machine's chips at the levels its sound records give.
TEST(Alpha68kProbe, EachSoundChipsLevel) {
    expect_games_channel_levels({
        {"timesold", {{"YM2203 #0", 65}, {"YM-2413", 50}, {"DAC #0", 100}}},
        {"kyros", {{"YM2203 #0", 35}, {"YM2203 #1", 35}, {"YM2203 #2", 90}, {"DAC #0", 100}}},
        {"sstingry", {{"YM2203 #0", 35}, {"YM2203 #1", 35}, {"YM2203 #2", 50}, {"DAC #0", 100}}},
        {"paddlema", {{"YM3812", 75}}},
        {"kouyakyu", {{"YM2203 #0", 65}}},
    });
}

// The II and V boards' list 1, entry 0, one tile, partly off each edge of the shown area (lines
// 16-239), in each of the tile's own flips (bits 14 and 15), upright and with the screen flipped
// (bit 0 of the board device's word 0x2d). x is the 9-bit signed (word 4 bits 0-7 over word 5 bit
// 15), y = -word 5 & 0x1ff; the colour word at 0x1000, the tile word after it.
TEST(Alpha68kProbe, AListTilePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", -4, 100, 4, 0, 3, 0, 0, 100},
        {"right", 252, 100, 3, 0, 4, 0, 255, 100},
        {"top", 100, 10, 0, 6, 0, 5, 100, 16},
        {"bottom", 100, 232, 0, 7, 0, 8, 100, 239},
    };
    // The V boards' tile words: Sky Adventure's bit 15 flips x, Gang Wars' flips y.
    struct Board {
        const char* game;
        u32 own_flips;
        u16 flip_x, flip_y;
    } const boards[] = {{"timesold", own_flip_x | own_flip_y, 0x4000, 0x8000},
                        {"skyadvnt", own_flip_x, 0x8000, 0},
                        {"gangwars", own_flip_y, 0, 0x8000}};
    for (const Board& board : boards) {
        expect_sprite_edges(
            board.game, edges, {.set = 1, .code = 0x123, .color = 5}, board.own_flips,
            [&](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                const u32 x = u32(e.x) & 0x1ff;
                b.write<u16>(0x200000 + 2 * 4, u16(x >> 1));
                b.write<u16>(0x200000 + 2 * 5, u16((x & 1) << 15 | (-e.y & 0x1ff)));
                b.write<u16>(0x200000 + 2 * 0x1000, 5);
                b.write<u16>(0x200000 + 2 * 0x1001, u16(0x123 | (flip_x ? board.flip_x : 0) |
                                                        (flip_y ? board.flip_y : 0)));
            },
            graphics_with({}), [](BoardRig& b) { b.write<u16>(0x300000 + 2 * 0x2d, 1); });
    }
}

// The column-sprite boards' first tile of a column partly off each edge of the 256 x 256 screen
// (lines 16-239 shown), in each of its own flips (tile bit 12, y; Paddle Mania has none). x is
// the attribute's low byte, less 256 above 0xf8 on Kouyou Kyuu and Super Stingray (-7..248); on
// Kyros and Paddle Mania 0-255. y = -(attribute >> 8) AND 0xff. List 1, column 0, drawn after the
// other lists; the colour of Kyros and Paddle Mania from the colour ROM, all of it 5 here. The
// side rows lie at y 12, rows 0-3 above the shown lines.
TEST(Alpha68kProbe, AColumnsTilePartlyOffEachEdgeShowsItsPartThere) {
    struct Edge {
        const char* what;
        int x, y, column, row, past_column, past_row, screen_x, screen_y;
    };
    struct Board {
        const char* game;
        u32 sprites;
        u16 tile;  // code 0x123 of set 1, tile bit 12 clear
        int size;
        u32 color;
        bool flips;
        std::vector<Edge> edges;
    };
    const Edge left{"left", -4, 12, 4, 4, 4, 3, 0, 16};
    const auto right = [](int size) {
        return Edge{"right", 256 - size + 4, 12, size - 5, 4, size - 5, 3, 255, 16};
    };
    const Edge top{"top", 100, 12, 0, 4, 0, 3, 100, 16};
    const Edge bottom{"bottom", 100, 236, 0, 3, 0, 4, 100, 239};
    // Kouyou Kyuu's colour ((tile >> 7) AND 0x18) | (tile >> 13): 8 for 0x0523.
    const Board boards[] = {
        {"kouyakyu", 0x0c0000, 0x0523, 16, 8, true, {left, right(16), top, bottom}},
        {"sstingry", 0x040000, 0x0523, 8, 8, true, {left, top, bottom}},
        {"kyros", 0x040000, 0x0523, 8, 5, true, {left, right(8), top, bottom}},
        {"paddlema", 0x100000, 0x0123, 8, 5, false, {left, right(8), top, bottom}},
    };
    for (const Board& board : boards) {
        const ElementUse use{.set = board.game == std::string("paddlema") ? 0 : 1,
                             .code = 0x123,
                             .color = board.color};
        const int last = board.size - 1;
        for (const Edge& e : board.edges) {
            for (const bool flip_y : {false, true}) {
                if (flip_y && !board.flips) continue;
                SCOPED_TRACE(testing::Message()
                             << board.game << ", " << e.what << (flip_y ? ", flip y" : ""));
                BoardRig rig(board.game, [](const RomFile& file, std::span<u8> bytes) {
                    graphics_with({})(file, bytes);
                    if (file.region->region == REGION_TYPE_USER1) std::ranges::fill(bytes, 5);
                });
                for (u32 word = 0; word < 0x1000; ++word)
                    rig.write<u16>(board.sprites + 2 * word, 0);
                rig.write<u16>(board.sprites + 2 * 1, u16(u8(-e.y) << 8 | u8(e.x)));
                rig.write<u16>(board.sprites + 2 * 0x400, u16(board.tile | flip_y << 12));
                const auto own = [&](int column, int row) {
                    return own_pixel_of(use, column, flip_y ? last - row : row);
                };
                EXPECT_EQ(own(e.column, e.row), pixel(e.screen_x, e.screen_y));
                EXPECT_EQ(own(e.past_column, e.past_row), nowhere);
            }
        }
    }
}

// Each RAM window of the boards' maps holds a word of its own at its first and its last address,
// and a word written at the first address past it reaches neither: work RAM, sprite RAM, the fix
// layer's RAM, the palette and the other RAMs, from the table of each board's areas.
TEST(Alpha68kProbe, EachWindowHoldsItsWordsFromItsFirstAddressToItsLast) {
    const RamWindowCase cases[] = {
        {"kouyakyu",
         {{0x040000, 0x040ffe},
          {0x080000, 0x080ffe},
          {0x0c0000, 0x0c0ffe},
          {0x100000, 0x1007fe},
          {0x140000, 0x1407fe}}},
        {"kyros", {{0x020000, 0x020ffe}, {0x040000, 0x041ffe}, {0x060000, 0x060000}}},
        {"sstingry", {{0x020000, 0x020ffe}, {0x040000, 0x041ffe}, {0x060000, 0x060000}}},
        {"paddlema", {{0x080000, 0x083ffe}, {0x100000, 0x103ffe}}},
        {"timesold",
         {{0x040000, 0x040ffe}, {0x100000, 0x100ffe}, {0x200000, 0x207ffe}, {0x400000, 0x400ffe}}},
        {"skyadvnt",
         {{0x040000, 0x043ffe}, {0x100000, 0x100ffe}, {0x200000, 0x207ffe}, {0x400000, 0x401ffe}}},
    };
    expect_ram_windows(cases);
}

// Kouyou Kyuu's sprite RAM is 0x800 words, while the second list keeps its tiles at words 0x800
// on: the board's address lines fold them onto the RAM, so tile 5 of list 2's column 0 is word 5.
// Word 2 (list 2's column 0) puts it at x 100, its tile 5 five tiles of 8 lines down, line 40.
TEST(Alpha68kProbe, KouyouKyuusSecondListFoldsOntoItsRam) {
    BoardRig board("kouyakyu", graphics_with({}));
    for (u32 word = 0; word < 0x800; ++word) board.write<u16>(0x0c0000 + 2 * word, 0x40);
    board.write<u16>(0x0c0000 + 2 * 1, 0x00f0);  // list 1 out of the way
    board.write<u16>(0x0c0000 + 2 * 3, 0x00f0);  // and list 3
    board.write<u16>(0x0c0000 + 2 * 2, 0x0064);
    board.write<u16>(0x0c0000 + 2 * 5, 0x0523);  // code 0x123 of set 1, colour 8
    EXPECT_EQ(corner_of({.set = 1, .code = 0x123, .color = 8}), pixel(100, 40));
}

}  // namespace
}  // namespace vesk
