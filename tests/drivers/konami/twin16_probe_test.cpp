// The twin 68000 board's picture: the back scroll layer, the sprites of priority 1, the front
// layer, the sprites of priority 0 and the text layer over them all; video register bit 3 trading
// the two pages' places; each layer's place and facing with the screen flipped each way.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "base/bits.h"
#include "core/regions.h"
#include "core/state_image.h"
#include "drivers/konami/sound_programs.h"
#include "support/element_probe.h"
#include "support/flip_sweep.h"
#include "support/half_turn.h"
#include "support/port_reads.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

constexpr int cpu_a = 2, cpu_b = 1;

// Tile 1 of the tile graphics RAM in pen 1 (its rows two words of four nibbles each); the
// sprite ROM's first sprite in pen 1; character 5 of the text layer in pen 1.
void opaque_graphics(BoardRig& board) {
    for (u32 word = 0; word < 16; ++word) board.write<u16>(0x500000 + 32 + 2 * word, 0x1111, cpu_b);
    const std::span<u8> rom = region_bytes(REGION_TYPE_GFX2);
    std::fill_n(rom.begin(), 128, 0x11);
    fill_element(0, 5, 1);
}

// Record 0 as list entry 0: a 16 x 16 sprite of code 0 and colour 0 at (96, 96), of priority 1
// when word 0 bit 9 is set.
void sprite_at_96(BoardRig& board, bool priority) {
    const u32 at = 0x140000;
    const u16 words[8] = {u16(priority ? 0x8200 : 0x8000), 0, 0, 0, 0, 96 << 8, 0, 96 << 8};
    for (u32 k = 0; k < 8; ++k) board.write<u16>(at + 2 * k, words[k], cpu_a);
}

// At (100, 100): the sprite in colour 16 (257), a tile of page 0 in colour 32 (513) or of page 1
// in colour 40 (641), both at column 12, row 12, or the text in colour 0 (1). With bit 3 clear
// page 1 is the back layer and page 0 the front; with it set, the other way round.
TEST(Twin16Probe, TheSpritesOfEachPriorityLieEitherSideOfTheFrontLayer) {
    struct Case {
        int page;  // of the tile, -1 none
        bool swapped;
        bool priority;
        bool text;
        u32 shows;
    };
    const Case cases[] = {
        {0, false, false, false, 257}, {0, false, true, false, 513}, {1, false, true, false, 257},
        {1, false, false, false, 257}, {0, true, true, false, 257},  {1, true, true, false, 641},
        {1, true, false, false, 257},  {-1, false, false, true, 1},  {-1, false, true, true, 1},
    };
    for (const Case& c : cases) {
        BoardRig board("vulcan", graphics_of(0x00));
        opaque_graphics(board);
        board.write<u16>(0x0c0000, c.swapped ? 0x0008 : 0x0000, cpu_a);
        const u32 cell = 12 * 64 + 12;
        if (c.page >= 0) board.write<u16>(0x120000 + 2 * (u32(c.page) * 0x1000 + cell), 1, cpu_a);
        if (c.text) board.write<u16>(0x100000 + 2 * cell, 5, cpu_a);
        sprite_at_96(board, c.priority);
        board.draw();  // the list is built from the second frame on
        board.draw();
        EXPECT_EQ(board.color_at(100, 100), c.shows)
            << c.page << " " << c.swapped << " " << c.priority << " " << c.text;
    }
}

// Pixel 0 of each element marked in pen 2: tile 1's first row word 0x2111, the sprite's first
// byte 0x21 (high nibble first), character 5's first pixel. Unflipped, each lies at (96, 96).
// Flipped across (video register bit 1), the layer's cell goes to (-8 - 96 - (192 - 0)) & 0x1ff =
// 216 and its row runs right to left; the sprite to 320 - 16 - 96 = 208, facing the other way; the
// text to 312 - 96 = 216, mirrored. Flipped over (bit 0), the layer's row to 504 - 96 - 256 = 152,
// its rows bottom up; the sprite to 256 - 16 - 96 = 144, upside down; the text to 248 - 96 = 152,
// upside down with the rest of the picture.
TEST(Twin16Probe, EachLayerLandsAndFacesAsTheFlipsGive) {
    struct Case {
        u16 flips;
        int layer_x, layer_y, sprite_x, sprite_y, text_x, text_y;
    };
    const Case cases[] = {
        {0x0, 96, 96, 96, 96, 96, 96},
        {0x2, 223, 96, 223, 96, 223, 96},
        {0x1, 96, 159, 96, 159, 96, 159},
        {0x3, 223, 159, 223, 159, 223, 159},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flips);
        BoardRig board("vulcan", graphics_of(0x00));
        opaque_graphics(board);
        board.write<u16>(0x500000 + 32, 0x2111, cpu_b);
        region_bytes(REGION_TYPE_GFX2)[0] = 0x21;
        board.write<u16>(0x0c0000, c.flips, cpu_a);
        const u32 cell = 12 * 64 + 12;
        board.write<u16>(0x120000 + 2 * cell, 1, cpu_a);
        board.draw();
        EXPECT_EQ(board.extent_of(32 * 16 + 2), pixel(c.layer_x, c.layer_y));
        board.write<u16>(0x120000 + 2 * cell, 0, cpu_a);
        sprite_at_96(board, false);
        board.draw();  // the list is built from the second frame on
        board.draw();
        EXPECT_EQ(board.extent_of(16 * 16 + 2), pixel(c.sprite_x, c.sprite_y));
        board.write<u16>(0x100000 + 2 * cell, 6, cpu_a);  // clear but for the pixel it marks
        EXPECT_EQ(corner_of({.set = 0, .code = 6, .color = 0}), pixel(c.text_x, c.text_y));
    }
}

// A 16 x 16 sprite of pen 1 partly off each edge of the 320 x 224 picture, upright and with the
// screen flipped both ways (320 - 16 - x, 256 - 16 - y). Its place is the record's position less
// the sprite scroll, a 16-bit difference: 8 left of the screen is 0xfff8, or 0x1f8 in nine bits,
// either way 8 columns off the left edge, whose other 8 show there; flipped, at the right edge.
TEST(Twin16Probe, ASpritePartlyOffAnEdgeShowsItsPartThereAndFlippedAtTheOther) {
    struct Case {
        const char* what;
        u16 x, y;
        Rectangle upright, flipped;
    };
    const Case cases[] = {
        {"8 off the left", 0xfff8, 96, {0, 7, 96, 111}, {312, 319, 144, 159}},
        {"8 off the left, in nine bits", 0x01f8, 96, {0, 7, 96, 111}, {312, 319, 144, 159}},
        {"8 off the right", 312, 96, {312, 319, 96, 111}, {0, 7, 144, 159}},
        {"8 above the top", 96, 8, {96, 111, 16, 23}, {208, 223, 232, 239}},
        {"8 below the bottom", 96, 232, {96, 111, 232, 239}, {208, 223, 16, 23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("vulcan", graphics_of(0x00));
        opaque_graphics(board);
        const u16 words[8] = {0x8000,       0, 0, 0, u16(c.x >> 8), u16(c.x << 8), u16(c.y >> 8),
                              u16(c.y << 8)};
        for (u32 k = 0; k < 8; ++k) board.write<u16>(0x140000 + 2 * k, words[k], cpu_a);
        board.draw();  // the list is built from the second frame on
        board.draw();
        EXPECT_EQ(board.extent_of(16 * 16 + 1), c.upright);
        board.write<u16>(0x0c0000, 0x0003, cpu_a);
        board.draw();
        EXPECT_EQ(board.extent_of(16 * 16 + 1), c.flipped) << "flipped";
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The text layer's characters: 8 x 8, four bits a pixel packed in nibbles, the plane of bit
// offset 0 the pen's top bit, so that each nibble is its pixel's pen, the high one first; 32
// bytes a character. Character 1's first two rows hold pens 1-8 and 9-15, 0.
TEST(Twin16Probe, TheTextCharactersArePackedNibblesHighFirst) {
    BoardRig board(
        "vulcan",
        graphics_with({{REGION_TYPE_GFX1, 32, {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde, 0xf0}}}));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(decoded_pen(0, 1, x, y), u32(8 * y + x + 1) % 16) << x << " " << y;
        }
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The start interleaves the sprite ROM a word at a time: word 2n takes the word n of the upper
// half, word 2n + 1 the word n of the lower, so that each 32-bit unit joins the two.
TEST(Twin16Probe, TheStartJoinsAWordOfEachHalfOfTheSpriteRom) {
    BoardRig board("vulcan",
                   graphics_with({{REGION_TYPE_GFX2, 0x100000, {0x12, 0x34, 0x9a, 0xbc}},
                                  {REGION_TYPE_GFX2, 0x000000, {0x56, 0x78, 0xde, 0xf0}}}));
    const std::span<const u8> rom = region_bytes(REGION_TYPE_GFX2);
    const std::vector<u8> first(rom.begin(), rom.begin() + 8);
    EXPECT_EQ(first, (std::vector<u8>{0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde, 0xf0}));
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Both 68000s run a program that opens every level and logs each level it is given to its RAM
// from 0x060000: CPU B's in region cpu2, CPU A's in cpu3.
void log_levels(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if ((region != REGION_TYPE_CPU2 && region != REGION_TYPE_CPU3) || file.entry->offset != 0)
        return;
    std::fill_n(bytes.begin(), 0x600, 0);
    put_68000_words(bytes, 0x000, {0x0006, 0x4000, 0x0000, 0x0400});  // stack, start
    // lea $60000,a0; move #$2000,sr; bra *
    put_68000_words(bytes, 0x400, {0x41f9, 0x0006, 0x0000, 0x46fc, 0x2000, 0x60fe});
    for (u16 level = 1; level < 8; ++level) {
        put_68000_words(bytes, 0x60 + 4 * level, {0x0000, u16(0x500 + 0x10 * level)});
        put_68000_words(bytes, 0x500 + 0x10 * level, {0x30fc, level, 0x4e73});  // log; rte
    }
}

// Level 5 at each vertical blank for CPU A while its register's bit 5 is set, for CPU B while
// its bit 1 is; level 6 of CPU B once as CPU A's bit 4 rises, of CPU A once as CPU B's bit 0
// rises.
TEST(Twin16Probe, EachCpuTakesItsLevelsFromItsRegistersAndTheOthers) {
    struct Case {
        const char* what;
        int writer;  // whose register is written
        u16 value;
        std::vector<u16> cpu_a, cpu_b;  // the first levels each logs
    };
    const Case cases[] = {
        {"no enable", cpu_a, 0x0000, {0}, {0}},
        {"CPU A's bit 5", cpu_a, 0x0020, {5, 5}, {0}},
        {"CPU B's bit 1", cpu_b, 0x0002, {0}, {5, 5}},
        {"CPU A's bit 4 rising", cpu_a, 0x0010, {0}, {6, 0}},
        {"CPU B's bit 0 rising", cpu_b, 0x0001, {6, 0}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("vulcan", log_levels);
        board.write<u16>(0x0a0000, c.value, c.writer);
        board.run_frames(3);
        const auto taken = [&](int cpu, size_t count) {
            std::vector<u16> levels;
            for (u32 n = 0; n < count; ++n)
                levels.push_back(board.read<u16>(0x060000 + 2 * n, cpu));
            return levels;
        };
        EXPECT_EQ(taken(cpu_a, c.cpu_a.size()), c.cpu_a);
        EXPECT_EQ(taken(cpu_b, c.cpu_b.size()), c.cpu_b);
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The sprite list is drawn in its order, each entry over those before it, and the list is
// indexed by each record's own number (word 0's low byte): of two sprites at one place the one of
// the larger number lies on top, whichever record holds it and whatever their colours.
TEST(Twin16Probe, OfTwoSpritesAtOnePlaceTheLargerListNumberLiesOnTop) {
    struct Case {
        u16 first_index, first_color, second_index, second_color;
    };
    const Case cases[] = {{3, 1, 7, 2}, {7, 1, 3, 2}, {3, 2, 7, 1}, {7, 2, 3, 1}};
    for (const Case& c : cases) {
        BoardRig board("vulcan", graphics_of(0x00));
        opaque_graphics(board);
        const auto record = [&](u32 n, u16 index, u16 color) {
            const u16 words[8] = {u16(0x8000 | index), 0, color, 0, 0, 96 << 8, 0, 96 << 8};
            for (u32 k = 0; k < 8; ++k)
                board.write<u16>(0x140000 + 80 * n + 2 * k, words[k], cpu_a);
        };
        record(0, c.first_index, c.first_color);
        record(1, c.second_index, c.second_color);
        board.draw();
        board.draw();
        const u16 top = c.first_index > c.second_index ? c.first_color : c.second_color;
        EXPECT_EQ(board.color_at(100, 100), 16u * (16 + top) + 1) << c.first_index;
    }
}

// The input window's word offsets 0-3 read ports 0-3, 8 port 5, 9 port 4 and 12 port 6 (the
// ports' own probe reads those); its other words, 4-7, 10, 11 and 13, read 0 whatever the ports
// hold.
TEST(Twin16Probe, TheInputWindowsOtherWordsReadZero) {
    BoardRig board("vulcan");
    for (int port = 0; port < int(std::size(port_probe_values)); ++port)
        set_port(port, port_probe_values[port]);
    for (const u32 word : {4u, 5u, 6u, 7u, 10u, 11u, 13u}) {
        EXPECT_EQ(board.read<u16>(0x0a0000 + 2 * word, cpu_a), 0) << word;
    }
    EXPECT_NE(board.read<u16>(0x0a0000 + 2 * 12, cpu_a), 0) << "port 6 at word 12";
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The video registers by word offset at 0x0c0000: 0 the video register, 1-6 the x and y scrolls
// of the sprites and of the two layers in turn, each merged under its lanes; word 7 takes nothing
// and is its sprite status read, 0 and 1 in turn.
TEST(Twin16Probe, EachVideoRegisterWordTakesItsOwnValue) {
    BoardRig board("vulcan");
    for (u32 word = 0; word < 8; ++word) {
        board.write<u16>(0x0c0000 + 2 * word, u16(0x1021 + 0x1111 * word), cpu_a);
    }
    board.write(0x0c0003, 0xee, cpu_a);  // the low byte alone of the sprites' x scroll
    const std::vector<u8> image = state_image_save();
    EXPECT_EQ(state_entry<u16>(image, "twin16 0 5"), 0x1021) << "the video register";
    EXPECT_EQ((state_entry<std::array<u16, 3>>(image, "twin16 0 6")),
              (std::array<u16, 3>{0x21ee, 0x4354, 0x6576}))
        << "the x scrolls";
    EXPECT_EQ((state_entry<std::array<u16, 3>>(image, "twin16 0 7")),
              (std::array<u16, 3>{0x3243, 0x5465, 0x7687}))
        << "the y scrolls";
    const u16 first = board.read<u16>(0x0c000e, cpu_a);
    EXPECT_EQ(board.read<u16>(0x0c000e, cpu_a), first ^ 1);
    EXPECT_LE(first, 1);
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// CPU B's ROM windows, word by word as the start left the regions (the high byte first): the
// sprite ROM's words 0-0x7ffff at 0x600000-0x6fffff; at 0x700000-0x77ffff its words 0x80000 on,
// or 0xc0000 on with bit 2 of CPU B's register; region gfx3's words at 0x080000-0x09ffff.
TEST(Twin16Probe, CpuBsRomWindowsShowTheWordsTheirBankBitPicks) {
    struct Case {
        u32 address;
        int region;
        u32 word;  // of the region
        bool upper = false;
    };
    const Case cases[] = {
        {0x600000, REGION_TYPE_GFX2, 0x00000},       {0x6ffffe, REGION_TYPE_GFX2, 0x7ffff},
        {0x700000, REGION_TYPE_GFX2, 0x80000},       {0x77fffe, REGION_TYPE_GFX2, 0xbffff},
        {0x700000, REGION_TYPE_GFX2, 0xc0000, true}, {0x77fffe, REGION_TYPE_GFX2, 0xfffff, true},
        {0x080000, REGION_TYPE_GFX3, 0x0000},        {0x09fffe, REGION_TYPE_GFX3, 0xffff},
    };
    BoardRig board("devilw", distinct_graphics());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.address) + (c.upper ? ", bit 2" : ""));
        board.write<u16>(0x0a0000, c.upper ? 0x0004 : 0x0000, cpu_b);
        const std::span<const u8> rom = region_bytes(c.region);
        ASSERT_GE(rom.size(), 2 * c.word + 2);
        EXPECT_EQ(board.read<u16>(c.address, cpu_b),
                  u16(rom[2 * c.word] << 8 | rom[2 * c.word + 1]));
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Every register, list and video RAM of the board in noise, then CPU A's register with its sprite
// bit clear (so that the frame lists the sprites) and the video register's flips written as the
// program does: the flipped screen is the upright one turned half round.
TEST(Twin16Probe, ABoardInNoiseTurnsWithTheVideoRegistersFlips) {
    for (const u64 seed : {1, 2, 3}) {
        expect_flip_sweep(
            {"Vulcan Venture", "vulcan", seed,
             [](BoardRig& b) { b.write<u16>(0x0a0000, 0x0000, cpu_a); },
             [](BoardRig& b, bool on) { b.write<u16>(0x0c0000, on ? 0x0003 : 0x0000, cpu_a); }});
    }
}

}  // namespace
}  // namespace vesk
