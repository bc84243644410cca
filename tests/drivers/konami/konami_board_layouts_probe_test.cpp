// The graphics layouts of Konami's 6809 boards of 1986-1988, pixel by pixel: each graphics region
// is filled, through its ROM files and their interleaving, with bytes that repeat in no short
// period, and every pixel of a few elements of each set as the board decoded them is compared
// with the pen that the set's bit offsets give (plane 0 the pen's highest bit; bit b of the data
// is bit 7 - b % 8 of byte b / 8), with the set's region, start, count and colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine_description.h"
#include "drivers/namco/layout_probe.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// Each graphics file holds the scrambled bytes of the region places that it loads to: a file of
// an interleaved group every other byte.
void region_bytes_by_place(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region < REGION_TYPE_GFX1 || region > REGION_TYPE_GFX8) return;
    const RomLayout& layout = file.entry->layout;
    const u32 step = layout.group + layout.skip;
    for (u32 i = 0; i < bytes.size(); ++i) {
        bytes[i] = scrambled(file.entry->offset + i / layout.group * step + i % layout.group);
    }
}

// The bootleg of Combat School inverts its graphics as it starts.
u8 inverted(u32 at) { return u8(~scrambled(at)); }

struct Set {
    int region;
    u32 start;
    u32 count;
    int first_color, colors;
    Words words;
};

struct Board {
    const char* game;
    std::vector<Set> sets;
    u8 (*byte_at)(u32) = scrambled;  // what the region holds once the game has started
};

constexpr int gfx1 = REGION_TYPE_GFX1, gfx2 = REGION_TYPE_GFX2;

// Every pixel of a few elements of each set, against the pens its bit offsets give.
void expect_sets(std::span<const Board> boards) {
    for (const Board& tested : boards) {
        SCOPED_TRACE(tested.game);
        BoardRig board(tested.game, region_bytes_by_place);
        for (size_t n = 0; n < tested.sets.size(); ++n) {
            SCOPED_TRACE("set " + std::to_string(n));
            const Set& s = tested.sets[n];
            const GraphicsDecodeEntry& entry = Machine->mdesc->gfx_decode_list[n];
            EXPECT_EQ(entry.region, s.region);
            EXPECT_EQ(entry.start, s.start);
            EXPECT_EQ(entry.first_color_code, s.first_color);
            EXPECT_EQ(entry.color_code_count, s.colors);
            const GraphicsElement& gfx = *Machine->gfx[n];
            ASSERT_EQ(gfx.element_count, s.count);
            Words words = s.words;
            words.region_byte = tested.byte_at;
            for (const u32 code : {0u, 1u, s.count / 2 + 5, s.count - 1}) {
                int wrong = 0;
                for (int y = 0; y < int(words.ys.size()); ++y) {
                    for (int x = 0; x < int(words.xs.size()); ++x) {
                        if (decoded_pen(int(n), code, x, y) != pen_by_hand(words, code, x, y))
                            ++wrong;
                    }
                }
                EXPECT_EQ(wrong, 0) << "element " << code;
            }
        }
    }
}

TEST(KonamiBoardLayouts, EverySetDecodesAsItsLayoutGivesIt) {
    const std::vector<u32> nibbles = {0, 1, 2, 3};
    // Eight pixels of four bits, rows of 32 bits.
    const Words nibble_chars{nibbles, run(0, 8, 4), run(0, 8, 32), 256};
    // The same with the two bytes of each pixel pair exchanged.
    const Words paired_chars{nibbles, {8, 12, 0, 4, 24, 28, 16, 20}, run(0, 8, 32), 256};
    // 16 x 16 in quarters: the right half 256 bits on, the lower 512.
    const Words nibble_sprites{nibbles, run(0, 8, 4) + run(256, 8, 4),
                               run(0, 8, 32) + run(512, 8, 32), 1024};
    const auto from = [](Words w, u32 start) {
        w.region_from = start;
        return w;
    };
    const auto with_planes = [](Words w, std::vector<u32> planes) {
        w.planes = std::move(planes);
        return w;
    };
    constexpr u32 jackal_half = 0x40000 * 8;
    const Board boards[] = {
        {"contra",
         {{gfx1, 0, 16384, 0, 128, nibble_chars}, {gfx2, 0, 16384, 2048, 128, nibble_chars}}},
        {"combasc",
         {{gfx1, 0, 16384, 0, 128, nibble_chars}, {gfx2, 0, 16384, 0, 128, nibble_chars}}},
        // Four planes 0x10000 bytes apart; the sprites' in the other order, their right half
        // 16 bytes after the left.
        {"combascb",
         {{gfx1, 0, 8192, 0, 128,
           Words{{0, 0x80000, 0x100000, 0x180000}, run(0, 8), run(0, 8, 8), 64}},
          {gfx1, 0x40000, 8192, 0, 128,
           from(Words{{0, 0x80000, 0x100000, 0x180000}, run(0, 8), run(0, 8, 8), 64}, 0x40000)},
          {gfx2, 0, 2048, 0, 128,
           Words{{0x180000, 0x100000, 0x80000, 0}, run(0, 8) + run(128, 8), run(0, 16, 8), 256}},
          {gfx2, 0x40000, 2048, 0, 128,
           from(
               Words{{0x180000, 0x100000, 0x80000, 0}, run(0, 8) + run(128, 8), run(0, 16, 8), 256},
               0x40000)}},
         inverted},
        {"hcastle",
         {{gfx1, 0, 32768, 0, 128, paired_chars}, {gfx2, 0, 32768, 2048, 128, paired_chars}}},
        {"mx5000", {{gfx1, 0, 16384, 0, 32, paired_chars}}},
        {"fastlane", {{gfx1, 0, 16384, 0, 1024, paired_chars}}},
        {"labyrunr", {{gfx1, 0, 8192, 0, 128, paired_chars}}},
        // The characters' top four planes from the region's first half, the low four from its
        // second; sprites of 16 x 16 and 8 x 8 from 0x20000 and 0x60000.
        {"jackal",
         {{gfx1, 0, 4096, 0, 16,
           with_planes(nibble_chars, {0, 1, 2, 3, jackal_half, jackal_half + 1, jackal_half + 2,
                                      jackal_half + 3})},
          {gfx1, 0x20000, 1024, 4096, 16, from(nibble_sprites, 0x20000)},
          {gfx1, 0x20000, 4096, 4096, 16, from(nibble_chars, 0x20000)},
          {gfx1, 0x60000, 1024, 4352, 16, from(nibble_sprites, 0x60000)},
          {gfx1, 0x60000, 4096, 4352, 16, from(nibble_chars, 0x60000)}}},
        {"ddribble",
         {{gfx1, 0, 4096, 48, 1, nibble_chars},
          {gfx2, 0, 8192, 16, 1, nibble_chars},
          {gfx1, 0x20000, 1024, 32, 1, from(nibble_sprites, 0x20000)},
          {gfx2, 0x40000, 2048, 64, 16, from(nibble_sprites, 0x40000)}}},
        // Pixel pairs from the two halves of the region in turn, rows of 16 bits.
        {"rockrage",
         {{gfx1, 0, 8192, 64, 32,
           Words{
               nibbles, {0, 4, 0x100000, 0x100004, 8, 12, 0x100008, 0x10000c}, run(0, 8, 16), 128}},
          {gfx2, 0, 8192, 32, 1, nibble_chars}}},
        {"battlnts", {{gfx1, 0, 8192, 0, 1, paired_chars}, {gfx2, 0, 8192, 64, 1, nibble_chars}}},
        {"bladestl",
         {{gfx1, 0, 8192, 0, 2, paired_chars},
          {gfx1, 0x40000, 8192, 32, 16, from(nibble_chars, 0x40000)}}},
    };
    expect_sets(boards);
}

// Konami's 8-bit boards of 1982-1986 and Kaneko's Fast Freddie. The 8-bit packing: four pixels
// of two planes a byte at bit offsets 4 + k and k, a row's second four pixels 8 bytes on, rows a
// byte apart; a 16 x 16 sprite's columns of four 8 bytes apart and its lower rows 32 bytes on.
// A four-plane set takes its top two planes from the region's second half.
TEST(KonamiBoardLayouts, EveryEightBitBoardsSetDecodesAsItsLayoutGivesIt) {
    const std::vector<u32> nibbles = {0, 1, 2, 3};
    const Words nibble_chars{nibbles, run(0, 8, 4), run(0, 8, 32), 256};
    const Words nibble_sprites{nibbles, run(0, 16, 4), run(0, 16, 64), 1024};
    const Words packed_sprites{nibbles, run(0, 8, 4) + run(256, 8, 4),
                               run(0, 8, 32) + run(512, 8, 32), 1024};
    const std::vector<u32> char_x = run(0, 4) + run(64, 4);
    const std::vector<u32> sprite_x = run(0, 4) + run(64, 4) + run(128, 4) + run(192, 4);
    const std::vector<u32> sprite_y = run(0, 8, 8) + run(256, 8, 8);
    const auto two_planes = [&](bool sprite) {
        return sprite ? Words{{4, 0}, sprite_x, sprite_y, 512}
                      : Words{{4, 0}, char_x, run(0, 8, 8), 128};
    };
    // Planes from the second half (its bit offset) above those of the first.
    const auto four_planes = [&](bool sprite, u32 half) {
        Words w = two_planes(sprite);
        w.planes = {half + 4, half, 4, 0};
        return w;
    };
    const auto from = [](Words w, u32 start) {
        w.region_from = start;
        return w;
    };
    // Three planes, a byte a row.
    const auto three_planes = [](bool sprite, u32 high, u32 middle) {
        return sprite ? Words{{high, middle, 0},
                              run(0, 8) + run(64, 8),
                              run(0, 8, 8) + run(128, 8, 8),
                              256}
                      : Words{{high, middle, 0}, run(0, 8), run(0, 8, 8), 64};
    };
    const Words bootleg_sprites{
        {0, 0x20000, 0x40000, 0x60000}, run(0, 8) + run(128, 8), run(0, 16, 8), 256};
    const Board boards[] = {
        {"timeplt",
         {{gfx1, 0, 512, 0, 32, two_planes(false)}, {gfx2, 0, 256, 128, 64, two_planes(true)}}},
        {"pooyan",
         {{gfx1, 0, 256, 0, 16, four_planes(false, 0x8000)},
          {gfx2, 0, 64, 256, 16, four_planes(true, 0x8000)}}},
        {"rocnrope",
         {{gfx1, 0, 512, 0, 16, four_planes(false, 0x10000)},
          {gfx2, 0, 256, 256, 16, four_planes(true, 0x20000)}}},
        {"trackfld",
         {{gfx1, 0, 768, 0, 16, nibble_chars},
          {gfx2, 0, 256, 256, 16, four_planes(true, 0x20000)}}},
        {"hyperspt",
         {{gfx1, 0, 1024, 0, 16, four_planes(false, 0x20000)},
          {gfx2, 0, 512, 256, 16, four_planes(true, 0x40000)}}},
        {"roadf",
         {{gfx1, 0, 1536, 0, 16, four_planes(false, 0x30000)},
          {gfx2, 0, 256, 256, 16, four_planes(true, 0x20000)}}},
        {"sbasketb",
         {{gfx1, 0, 512, 0, 16, nibble_chars}, {gfx2, 0, 384, 256, 256, nibble_sprites}}},
        // Mikie's sprites: planes 0, 4 and those of the second half; the second set a byte on.
        {"mikie",
         {{gfx1, 0, 512, 0, 128, nibble_chars},
          {gfx2, 0, 256, 2048, 128,
           Words{{0, 4, 0x40000, 0x40004},
                 run(256, 4) + run(128, 4) + run(0, 4) + run(384, 4),
                 run(0, 8, 16) + run(512, 8, 16),
                 1024}},
          {gfx2, 1, 256, 2048, 128,
           from(Words{{0, 4, 0x40000, 0x40004},
                      run(256, 4) + run(128, 4) + run(0, 4) + run(384, 4),
                      run(0, 8, 16) + run(512, 8, 16),
                      1024},
                1)}}},
        // Yie Ar Kung-Fu: the first half's planes on top.
        {"yiear",
         {{gfx1, 0, 512, 16, 1, Words{{4, 0, 0x10004, 0x10000}, char_x, run(0, 8, 8), 128}},
          {gfx2, 0, 512, 0, 1, Words{{4, 0, 0x40004, 0x40000}, sprite_x, sprite_y, 512}}}},
        {"circusc", {{gfx1, 0, 512, 0, 16, nibble_chars}, {gfx2, 0, 384, 256, 16, nibble_sprites}}},
        {"tp84",
         {{gfx1, 0, 1024, 0, 512, two_planes(false)},
          {gfx2, 0, 256, 2048, 128, four_planes(true, 0x20000)}}},
        {"megazone",
         {{gfx1, 0, 512, 0, 16, nibble_chars},
          {gfx2, 0, 256, 256, 16, four_planes(true, 0x20000)}}},
        {"gberet", {{gfx1, 0, 512, 0, 16, nibble_chars}, {gfx2, 0, 512, 256, 16, packed_sprites}}},
        {"mrgoemon",
         {{gfx1, 0, 512, 0, 16, nibble_chars}, {gfx2, 0, 512, 256, 16, packed_sprites}}},
        {"gberetb",
         {{gfx1, 0, 512, 0, 16, Words{nibbles, {24, 28, 0, 4, 8, 12, 16, 20}, run(0, 8, 32), 256}},
          {gfx2, 0, 512, 256, 16, bootleg_sprites}}},
        {"jailbrek",
         {{gfx1, 0, 1024, 0, 16, nibble_chars}, {gfx2, 0, 512, 256, 16, packed_sprites}}},
        {"finalizr",
         {{gfx1, 0, 4096, 0, 16, nibble_chars},
          {gfx1, 0, 1024, 256, 16, packed_sprites},
          {gfx1, 0, 4096, 256, 16, nibble_chars}}},
        {"ironhors",
         {{gfx1, 0, 4096, 0, 128, nibble_chars},
          {gfx1, 0, 1024, 2048, 128, packed_sprites},
          {gfx1, 0, 4096, 2048, 128, nibble_chars}}},
        {"farwest",
         {{gfx1, 0, 2048, 0, 128,
           Words{{0, 2, 4, 6}, {25, 24, 1, 0, 9, 8, 17, 16}, run(0, 8, 32), 256}},
          {gfx2, 0, 512, 2048, 128, bootleg_sprites},
          {gfx2, 0, 2048, 2048, 128,
           Words{{0, 0x20000, 0x40000, 0x60000}, run(0, 8), run(0, 8, 8), 64}}}},
        // Ping Pong: each group of four pixels from its highest offset down.
        {"pingpong",
         {{gfx1, 0, 512, 0, 64, Words{{4, 0}, {3, 2, 1, 0, 67, 66, 65, 64}, run(0, 8, 8), 128}},
          {gfx2, 0, 128, 256, 64,
           Words{{4, 0},
                 {195, 194, 193, 192, 131, 130, 129, 128, 67, 66, 65, 64, 3, 2, 1, 0},
                 run(0, 8, 8) + run(256, 8, 8),
                 512}}}},
        {"shaolins",
         {{gfx1, 0, 512, 0, 128, four_planes(false, 0x10000)},
          {gfx2, 0, 256, 2048, 128, four_planes(true, 0x20000)}}},
        // Gyruss: each 16 x 16 sprite's left half in set 1 and its right half, 16 bytes on, in
        // set 2.
        {"gyruss",
         {{gfx1, 0, 512, 0, 16, two_planes(false)},
          {gfx2, 0, 256, 64, 16,
           Words{{0x20004, 0x20000, 4, 0}, run(0, 4) + run(64, 4), sprite_y, 512}},
          {gfx2, 0x10, 256, 64, 16,
           from(Words{{0x20004, 0x20000, 4, 0}, run(0, 4) + run(64, 4), sprite_y, 512}, 0x10)}}},
        // Pandora's Palace: the sprites stored turned by half a circle.
        {"pandoras",
         {{gfx1, 0, 512, 0, 16, nibble_chars},
          {gfx2, 0, 192, 256, 16,
           Words{nibbles, run(60, 16, u32(-4)), run(960, 16, u32(-64)), 1024}}}},
        {"fastfred",
         {{gfx1, 0, 1024, 0, 32, three_planes(false, 0x20000, 0x10000)},
          {gfx2, 0, 128, 0, 32, three_planes(true, 0x10000, 0x8000)}}},
        {"jumpcoas",
         {{gfx1, 0, 256, 0, 32, three_planes(false, 0x10000, 0x8000)},
          {gfx1, 0x800, 64, 0, 32, from(three_planes(true, 0x10000, 0x8000), 0x800)}}},
    };
    expect_sets(boards);
}

}  // namespace
}  // namespace vesk
