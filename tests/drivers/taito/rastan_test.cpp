// Operation Wolf's sample channels: a sample that the registers place inside the ROM plays, and
// one that starts past its end or ends before it starts does not. Jumping's own sprites and its
// sound latch, and Rastan's idle word.
#include <gtest/gtest.h>

#include "audio/pcm/adpcm.h"
#include "core/regions.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

// Start and end in 16-byte steps, then the write to register 4 that plays it.
void play(BoardRig& board, u32 channel_base, u16 start, u16 end) {
    board.write(channel_base + 0, u8(start), sound_cpu);
    board.write(channel_base + 1, u8(start >> 8), sound_cpu);
    board.write(channel_base + 2, u8(end), sound_cpu);
    board.write(channel_base + 3, u8(end >> 8), sound_cpu);
    board.write(channel_base + 4, 0, sound_cpu);
}

TEST(OperationWolf, ASampleMustLieInsideTheSampleRom) {
    BoardRig board("opwolf");
    struct Case {
        u16 start;
        u16 end;
        bool plays;
    };
    constexpr Case cases[] = {
        {0x1000, 0x2000, true},  {0x7ff0, 0xffff, true},  // cut at the ROM's end
        {0xf000, 0xf100, false},                          // past the ROM's end of 0x80000 bytes
        {0x2000, 0x1000, false},                          // ends before it starts
        {0x2000, 0x2000, false},
    };
    for (const Case& c : cases) {
        for (const u32 channel : {0u, 1u}) {
            ADPCM_stop(int(channel));
            play(board, channel == 0 ? 0xb000 : 0xc000, c.start, c.end);
            EXPECT_EQ(ADPCM_playing(int(channel)), c.plays)
                << "channel " << channel << " from " << c.start << " to " << c.end;
        }
    }
}

// Eight words a sprite: the code, the y and the x in the bootleg's own offsets, the flips, and the
// colour within the bank that the sprite control's bits 5-7 choose. The list is drawn from its
// end, so the first entry is in front; a code past the last sprite draws nothing.
TEST(Jumping, SpritesOfItsOwnListLandWhereTheirWordsPutThem) {
    BoardRig board("jumping", graphics_of(0x00));  // inverted on load: every sprite pixel clear
    constexpr u32 sprites = 0x440000;
    fill_element(1, 0, 15);  // the foreground's tiles clear, above the sprites
    fill_element(0, 5, 1);
    fill_element(0, 6, 1);
    board.write<u16>(0x3a0000, 0x40);  // colour bank 2
    auto sprite = [&](u32 entry, std::initializer_list<u16> words) {
        u32 at = sprites + entry * 16;
        for (const u16 w : words) {
            board.write<u16>(at, w);
            at += 2;
        }
    };
    sprite(0, {5, 0x018d, 0x0060, 0, 3});  // x 40, y 100
    sprite(127, {6, 0x018d, 0x0060, 0, 4});
    sprite(1, {5120, 0x018d, 0x0060, 0, 5});
    EXPECT_EQ(corner_of({.set = 0, .code = 5, .color = 0x23}), pixel(40, 100));
    EXPECT_EQ(corner_of({.set = 0, .code = 6, .color = 0x24}), nowhere) << "behind the first";

    sprite(0,
           {5, 0x018d + 0x20, 0x0060 + 0x10, 0x00c0, 3});  // flipped both ways, 32 up and 16 right
    EXPECT_EQ(corner_of({.set = 0, .code = 5, .color = 0x23}), pixel(56 + 15, 100 - 32 + 15));
}

// A command written on the low byte interrupts the sound CPU, which reads it at 0xb800.
TEST(Jumping, ASoundCommandInterruptsTheSoundCpu) {
    const std::vector<u8> program = [] {
        std::vector<u8> bytes(0x40);
        const u8 start[] = {0xed, 0x56, 0xfb, 0x18, 0xfe};  // im 1; ei; jr $
        const u8 irq[] = {0x3a, 0x00, 0xb8, 0x32, 0x00, 0x80, 0xfb, 0xed, 0x4d};
        std::copy(std::begin(start), std::end(start), bytes.begin());
        bytes.resize(0x38);
        bytes.insert(bytes.end(), std::begin(irq), std::end(irq));
        return bytes;
    }();
    BoardRig board("jumping", patterned_rom_with({{"cpu2.bin", program}}));
    board.run_frames(1);
    EXPECT_EQ(board.read(0x8000, sound_cpu), 0);
    board.write<u16>(0x400006, 0x125a);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x8000, sound_cpu), 0x5a);
}

// Rastan's program polls a word of its RAM while it waits; what it reads there is what it wrote.
TEST(Rastan, TheIdleWordReadsAsRam) {
    BoardRig board("rastan");
    board.write<u16>(0x10dc10, 0x1234);
    EXPECT_EQ(board.read<u16>(0x10dc10), 0x1234);
}

// Each board's own layouts through its PC080SN and PC090OJ: tile 1 at row 4, column 4 of layer 0,
// (16, 32), in colour 2, its row 0 pens 1 to 8 from left to right; sprite 1 in colour 3, its row 0
// pens 1 to 15 and then 1. The bytes are placed as each layout gives its pixels: Rastan's pair
// across the halves of the region, two by two; Rainbow's and Operation Wolf's take each 16-bit
// word's bytes the other way round; the bootleg's are in plain order.
TEST(Rastan, EachBoardsTilesAndSpritesShowTheirPixelsInOrder) {
    constexpr u32 half = 0x40000;
    struct Case {
        const char* game;
        std::vector<GraphicsBytes> fills;
        bool pairs = false;  // the regions load from ROMs of even and odd bytes
    };
    const std::vector<GraphicsBytes> rainbow = {
        {REGION_TYPE_GFX1, 32, {0x34, 0x12, 0x78, 0x56}},
        {REGION_TYPE_GFX2, 128, {0x34, 0x12, 0x78, 0x56, 0xbc, 0x9a, 0xf1, 0xde}}};
    const Case cases[] = {
        {"rastan",
         {{REGION_TYPE_GFX1, 16, {0x12, 0x56}},
          {REGION_TYPE_GFX1, half + 16, {0x34, 0x78}},
          {REGION_TYPE_GFX2, 64, {0x12, 0x56, 0x9a, 0xde}},
          {REGION_TYPE_GFX2, half + 64, {0x34, 0x78, 0xbc, 0xf1}}}},
        {"rainbow", rainbow},
        {"opwolf", rainbow},
        {"opwolfb",
         {{REGION_TYPE_GFX1, 32, {0x12, 0x34, 0x56, 0x78}},
          {REGION_TYPE_GFX2, 128, {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde, 0xf1}}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, c.pairs ? paired_graphics_with(c.fills) : graphics_with(c.fills));
        board.write<u16>(0xc00000 + 4 * (64 * 4 + 4), 0x0002);
        board.write<u16>(0xc00000 + 4 * (64 * 4 + 4) + 2, 0x0001);
        board.write<u16>(0xd00000 + 2 * 0xdff, 1);  // upright
        board.write<u16>(0xd00000, 3);
        board.write<u16>(0xd00002, 120);
        board.write<u16>(0xd00004, 1);
        board.write<u16>(0xd00006, 120);
        board.draw();
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(board.color_at(16 + i, 32), u32(32 + 1 + i)) << "tile pixel " << i;
        }
        const Rectangle first = board.extent_of(48 + 2);  // pen 2 shows only in row 0
        ASSERT_FALSE(first.empty());
        const int x0 = first.min_x - 1;
        const int y = first.min_y;
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(board.color_at(x0 + i, y), u32(48 + (i == 15 ? 1 : 1 + i)))
                << "sprite pixel " << i;
        }
    }
}

// Jumping's tiles: pens 8, 4, 2, 1, 3, 12, 0, 14, the pen's top plane first in the region, the
// leftmost pixel in each byte's top bit. Tile 0 is pen 15, which the upper layer leaves clear.
TEST(Jumping, ATilesPlanesAndPixelsInOrder) {
    constexpr int pens[8] = {8, 4, 2, 1, 3, 12, 0, 14};
    constexpr u8 row0[4] = {0x85, 0x45, 0x29, 0x18};
    std::vector<GraphicsBytes> fills;
    for (u32 plane = 0; plane < 4; ++plane) {
        fills.push_back({REGION_TYPE_GFX1, plane * 0x20000, std::vector<u8>(8, 0xff)});
        fills.push_back({REGION_TYPE_GFX1, plane * 0x20000 + 8, {row0[plane]}});
    }
    BoardRig board("jumping", graphics_with(std::move(fills)));
    board.write<u16>(0xc00000 + 4 * (64 * 4 + 4), 0x0002);
    board.write<u16>(0xc00000 + 4 * (64 * 4 + 4) + 2, 0x0001);
    board.draw();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(board.color_at(16 + i, 32), u32(32 + pens[i])) << "tile pixel " << i;
    }
}

// The YM2151's port (register 0x1b) picks the sound CPU's bank at 0x4000 from the region's banks
// at 0x10000: Rastan's bank is (data ^ 1) & 1, Rainbow Islands' and Operation Wolf's (data - 1) &
// 3, Operation Wolf's data 0 wrapping round to its fourth bank.
TEST(Rastan, TheYm2151PortPicksEachBoardsSoundBank) {
    struct Case {
        const char* game;
        u8 data;
        u32 bank;
    };
    for (const Case c :
         {Case{"rastan", 0, 1}, Case{"rastan", 1, 0}, Case{"rastan", 3, 0}, Case{"rainbow", 1, 0},
          Case{"rainbow", 3, 2}, Case{"opwolf", 0, 3}, Case{"opwolf", 2, 1}}) {
        BoardRig board(c.game);
        board.write(0x9000, 0x1b, sound_cpu);
        board.write(0x9001, c.data, sound_cpu);
        const std::span<const u8> rom = region_bytes(REGION_TYPE_CPU2);
        for (const u32 at : {0x0000u, 0x1235u, 0x3fffu}) {
            EXPECT_EQ(board.read(0x4000 + at, sound_cpu), rom[0x10000 + c.bank * 0x4000 + at])
                << c.game << " data " << int(c.data) << " at " << at;
        }
    }
}

}  // namespace
}  // namespace vesk
