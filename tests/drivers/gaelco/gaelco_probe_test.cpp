// Gaelco's Splash! and Big Karnak boards against their hardware's description: where each layer's
// tile and each sprite lands and which way it faces, the four planes of the graphics ROM pixel by
// pixel, which layer or sprite stands in front, where each port is read and the sound chips'
// levels.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/cabinet.h"
#include "core/machine.h"
#include "core/regions.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/drawn_once.h"
#include "support/element_probe.h"
#include "support/half_turn.h"
#include "support/layout_probe.h"
#include "support/port_reads.h"
#include "support/sprite_edges.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// --- Splash! ------------------------------------------------------------------------------------

constexpr u32 splash_vram = 0x880000, splash_vregs = 0x881800, splash_sprites = 0x900000;

// Layer 0: 8x8 tiles, 64 a row, code | 0x2000 and colour bits 12-15, moved 4 pixels left and up by
// vreg 0. Layer 1: 16x16 tiles, 32 a row, code from bits 2-11 | 0xc00, bit 1 flip x, bit 0 flip y,
// moved up by vreg 1. Sprite n: code in words 4n and 4n + 3, y (240 - y) & 0xff, x (with bit 8
// from word 0x400 + 4n's bit 15) - 8, colour 16 + bits 8-11 of that word, bits 6 and 7 its flips.
TEST(SplashProbe, EachLayerAndSpriteLandsAndFacesAsItsWordsSay) {
    struct Case {
        const char* what;
        std::vector<std::pair<u32, u16>> words;
        ElementUse element;
        Rectangle corner;
    };
    const u32 layer1 = splash_vram + 2 * 0x800;
    const u32 sprite = splash_sprites + 2 * 4 * 7,
              sprite_high = splash_sprites + 2 * (0x400 + 4 * 7);
    const Case cases[] = {
        {"layer 0", {{splash_vram + 2 * (4 * 64 + 5), 0x3123}}, {0, 0x2123, 3}, pixel(36, 32)},
        {"layer 0 scrolled",
         {{splash_vram + 2 * (4 * 64 + 5), 0x3123}, {splash_vregs, 8}},
         {0, 0x2123, 3},
         pixel(36, 24)},
        {"layer 1",
         {{layer1 + 2 * (2 * 32 + 3), 0x5000 | 0x21 << 2}},
         {1, 0xc21, 5},
         pixel(48, 32)},
        {"layer 1 flipped in x",
         {{layer1 + 2 * (2 * 32 + 3), 0x5000 | 0x21 << 2 | 2}},
         {1, 0xc21, 5},
         pixel(63, 32)},
        {"layer 1 flipped in y",
         {{layer1 + 2 * (2 * 32 + 3), 0x5000 | 0x21 << 2 | 1}},
         {1, 0xc21, 5},
         pixel(48, 47)},
        {"layer 1 scrolled",
         {{layer1 + 2 * (2 * 32 + 3), 0x5000 | 0x21 << 2}, {splash_vregs + 2, 16}},
         {1, 0xc21, 5},
         pixel(48, 16)},
        {"sprite",
         {{sprite, 0x45},
          {sprite + 2, 100},
          {sprite + 4, 50},
          {sprite + 6, 0x03},
          {sprite_high, 0x0500}},
         {1, 0x345, 21},
         pixel(42, 140)},
        {"sprite flipped in x",
         {{sprite, 0x45},
          {sprite + 2, 100},
          {sprite + 4, 50},
          {sprite + 6, 0x43},
          {sprite_high, 0x0500}},
         {1, 0x345, 21},
         pixel(42 + 15, 140)},
        {"sprite flipped in y",
         {{sprite, 0x45},
          {sprite + 2, 100},
          {sprite + 4, 50},
          {sprite + 6, 0x83},
          {sprite_high, 0x0500}},
         {1, 0x345, 21},
         pixel(42, 140 + 15)},
        {"sprite, x bit 8 and both flips",
         {{sprite, 0x45},
          {sprite + 2, 100},
          {sprite + 4, 50},
          {sprite + 6, 0xc3},
          {sprite_high, 0x8500}},
         {1, 0x345, 21},
         pixel(298 + 15, 155)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("splash", graphics_of(0));
        for (const auto& [address, word] : c.words) board.write<u16>(address, word);
        EXPECT_EQ(corner_of(c.element), c.corner);
    }
}

// From the back: the painted bitmap, layer 1, the sprites in order 0 to 255, layer 0. Each case
// puts two things over (48, 32): layer 1's tile (3, 2) of code 0xc21, layer 0's tile (6, 4) of
// code 0x2011 (at 44 after its scroll of 4), sprites 7 and 9 of codes 0x345 and 0x346.
TEST(SplashProbe, TheLayersAndSpritesStandInTheirOrder) {
    struct Case {
        const char* what;
        bool layer0, layer1, sprite7, sprite9;
        u32 shown;
    };
    const auto put_sprite = [](BoardRig& board, int n, u16 code, u16 color) {
        const u32 at = splash_sprites + 2 * 4 * u32(n);
        board.write<u16>(at, code & 0xff);
        board.write<u16>(at + 2, 240 - 32);
        board.write<u16>(at + 4, 48 + 8);
        board.write<u16>(at + 6, code >> 8);
        board.write<u16>(splash_sprites + 2 * (0x400 + 4 * u32(n)), u16(color << 8));
    };
    for (const Case& c : {
             Case{"a sprite over layer 1", false, true, true, false, (16 + 2) * 16 + 1},
             Case{"layer 0 over a sprite", true, false, true, false, 7 * 16 + 1},
             Case{"the later sprite in front", false, false, true, true, (16 + 3) * 16 + 1},
         }) {
        SCOPED_TRACE(c.what);
        BoardRig board("splash", graphics_of(0));
        fill_element(0, 0x2011, 1);
        fill_element(1, 0xc21, 1);
        fill_element(1, 0x345, 1);
        fill_element(1, 0x346, 1);
        if (c.layer0) board.write<u16>(splash_vram + 2 * (4 * 64 + 6), 0x7011);
        if (c.layer1) board.write<u16>(splash_vram + 2 * (0x800 + 2 * 32 + 3), 0x5000 | 0x21 << 2);
        if (c.sprite7) put_sprite(board, 7, 0x345, 2);
        if (c.sprite9) put_sprite(board, 9, 0x346, 3);
        board.draw();
        EXPECT_EQ(board.color_at(48, 32), c.shown);
    }
}

// Four planes of 128 KB, the first the pens' top bit; 8x8 tiles of a byte a row, and 16x16 with
// the right half 16 bytes on.
TEST(SplashProbe, BothLayoutsPixelByPixel) {
    BoardRig board("splash");
    const std::vector<u32> planes{0, 0x20000 * 8, 0x40000 * 8, 0x60000 * 8};
    expect_layout(byte_rows(0, REGION_TYPE_GFX1, 0x80000, 16384, planes, 8, 0, 128));
    expect_layout({1, REGION_TYPE_GFX1, 0x80000, 0, 4096, planes, run(0, 8) + run(128, 8),
                   run(0, 16, 8), 256, 0, 128});
}

// --- Big Karnak, Biomechanical Toy, Maniac Square ------------------------------------------------

constexpr u32 gaelco_vram = 0x100000, gaelco_vregs = 0x108000, gaelco_sprites = 0x440000;

// Tile n of a layer is the word pair 2n, 2n + 1 of its half: code w0 >> 2 | 0x4000, w0 bit 0 flip
// x, bit 1 flip y, colour w1 & 0x3f. Layer 0 is moved by vregs 0 (y) and 1 + 4 (x), layer 1 by
// vregs 2 and 3. A sprite at word i: y (240 - w0) & 0xff, x w2's nine bits - 15, colour w2 bits
// 9-14; bit 11 one 8x8 tile w3, else four from w3 & ~3: the right column two codes on, the lower
// row one, the columns and rows exchanged by the flips (bits 14 and 15).
TEST(GaelcoProbe, EachLayerAndSpriteLandsAndFacesAsItsWordsSay) {
    struct Case {
        const char* what;
        std::vector<std::pair<u32, u16>> words;
        ElementUse element;
        Rectangle corner;
    };
    const u32 tile0 = gaelco_vram + 4 * (3 * 32 + 4), tile1 = tile0 + 2 * 0x800;
    const u32 entry = gaelco_sprites + 2 * (3 + 4 * 5);
    const auto sprite = [entry](u16 w0, u16 w2, u16 w3) {
        return std::vector<std::pair<u32, u16>>{{entry, w0}, {entry + 4, w2}, {entry + 6, w3}};
    };
    const Case cases[] = {
        {"layer 0", {{tile0, 0x123 << 2}, {tile0 + 2, 7}}, {1, 0x4123, 7}, pixel(60, 48)},
        {"layer 0 flipped in x, scrolled",
         {{tile0, 0x123 << 2 | 1}, {tile0 + 2, 7}, {gaelco_vregs, 8}, {gaelco_vregs + 2, 16}},
         {1, 0x4123, 7},
         pixel(60 - 16 + 15, 40)},
        {"layer 1 flipped in y, scrolled",
         {{tile1, 0x123 << 2 | 2}, {tile1 + 2, 9}, {gaelco_vregs + 4, 8}, {gaelco_vregs + 6, 16}},
         {1, 0x4123, 9},
         pixel(64 - 16, 40 + 15)},
        {"an 8x8 sprite",
         sprite(0x0800 | (240 - 100), 5 << 9 | 50, 0x1235),
         {0, 0x1235, 5},
         pixel(35, 100)},
        {"an 8x8 sprite with x bit 8",
         sprite(0x0800 | (240 - 100), 5 << 9 | 0x100 | 50, 0x1235),
         {0, 0x1235, 5},
         pixel(256 + 35, 100)},
        {"a 16x16 sprite's first tile",
         sprite(240 - 100, 5 << 9 | 50, 0x1235),
         {0, 0x1234, 5},
         pixel(35, 100)},
        {"its lower left tile",
         sprite(240 - 100, 5 << 9 | 50, 0x1235),
         {0, 0x1235, 5},
         pixel(35, 108)},
        {"flipped in x, the third tile top left",
         sprite(0x4000 | (240 - 100), 5 << 9 | 50, 0x1234),
         {0, 0x1236, 5},
         pixel(35 + 7, 100)},
        {"flipped in y, the second tile top left",
         sprite(0x8000 | (240 - 100), 5 << 9 | 50, 0x1234),
         {0, 0x1235, 5},
         pixel(35, 107)},
    };
    for (const char* game : {"bigkarnk", "maniacsq"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(game) + ": " + c.what);
            BoardRig board(game, graphics_of(0));
            for (const auto& [address, word] : c.words) board.write<u16>(address, word);
            EXPECT_EQ(corner_of(c.element), c.corner);
        }
    }
}

// Over (64, 48): layer 0's tile (4, 3) of category t, filled with one pen; a 16x16 sprite of group
// g. For p = 3 down to 0: Big Karnak draws the layers' back halves (pens 8-15) of category p, the
// sprites of group p, then the front halves (pens 1-7); its sprites of colours 56-63 again on top.
// Maniac Square draws each category whole before its group and the high colours once.
TEST(GaelcoProbe, SpritesStandBetweenTheTilesAsTheirGroupsSay) {
    struct Case {
        const char* game;
        int category;
        u8 pen;
        int group;
        u16 color;
        bool sprite_shown;
    };
    for (const Case& c : {
             Case{"bigkarnk", 0, 9, 0, 2, true},    // back half under its group
             Case{"bigkarnk", 0, 3, 0, 2, false},   // front half over it
             Case{"bigkarnk", 1, 3, 0, 2, true},    // a later group over an earlier category
             Case{"bigkarnk", 0, 9, 1, 2, false},   // an earlier group under a later category
             Case{"bigkarnk", 0, 3, 0, 60, true},   // colours 56-63 again on top
             Case{"bigkarnk", 0, 3, 3, 56, true},   // whatever their group
             Case{"bigkarnk", 0, 3, 3, 55, false},  // but not colour 55
             Case{"maniacsq", 0, 3, 0, 2, true},    // the whole tile under its group
             Case{"maniacsq", 0, 9, 1, 2, false},   // and over an earlier group
             Case{"maniacsq", 0, 3, 1, 60, false},  // the high colours only once
         }) {
        SCOPED_TRACE(std::string(c.game) + " category " + std::to_string(c.category) + " pen " +
                     std::to_string(c.pen) + " group " + std::to_string(c.group) + " colour " +
                     std::to_string(c.color));
        BoardRig board(c.game, graphics_of(0));
        fill_element(1, 0x4123, c.pen);
        for (u32 code = 0x200; code < 0x204; ++code) fill_element(0, code, 1);
        const u32 tile = gaelco_vram + 4 * (3 * 32 + 4);
        board.write<u16>(tile, 0x123 << 2);
        board.write<u16>(tile + 2, u16(c.category << 6 | 7));
        board.write<u16>(gaelco_vregs + 2, u16(-4 & 0x1ff));  // layer 0 unmoved
        const u32 entry = gaelco_sprites + 2 * 3;
        board.write<u16>(entry, u16(c.group << 12 | (240 - 48)));
        board.write<u16>(entry + 4, u16(c.color << 9 | (64 + 15)));
        board.write<u16>(entry + 6, 0x200);
        board.draw();
        EXPECT_EQ(board.color_at(64, 48), c.sprite_shown ? c.color * 16 + 1u : 7 * 16u + c.pen);
    }
}

// Four planes of 1 MB, the first the pens' top bit; 8x8 tiles a byte a row, 16x16 with the right
// half 16 bytes on.
TEST(GaelcoProbe, BothLayoutsPixelByPixel) {
    BoardRig board("bigkarnk");
    const std::vector<u32> planes{0, 0x100000 * 8, 0x200000 * 8, 0x300000 * 8};
    expect_layout(byte_rows(0, REGION_TYPE_GFX1, 0x400000, 131072, planes, 8, 0, 64));
    expect_layout({1, REGION_TYPE_GFX1, 0x400000, 0, 32768, planes, run(0, 8) + run(128, 8),
                   run(0, 16, 8), 256, 0, 64});
}

TEST(GaelcoProbe, EachPortIsReadWhereItsMapSays) {
    expect_port_reads("splash", {{0x840000, 0}, {0x840002, 1}, {0x840004, 2}, {0x840006, 3}}, 16);
    expect_port_reads("bigkarnk",
                      {{0x700000, 0}, {0x700002, 1}, {0x700004, 2}, {0x700006, 3}, {0x700008, 4}},
                      16);
    expect_port_reads("maniacsq", {{0x700000, 0}, {0x700002, 1}, {0x700004, 2}, {0x700006, 3}}, 16);
}

TEST(GaelcoProbe, EachChipPlaysAtItsLevel) {
    {
        BoardRig board("splash");
        expect_channel_levels({{{"YM3812 #0", 40}, {"MSM5205 #0", 80}}});
    }
    {
        BoardRig board("bigkarnk");
        expect_channel_levels({{{"YM3812 #0", 60}, {"OKI6295 #0", 100}}});
    }
    {
        BoardRig board("maniacsq");
        expect_channel_levels({{{"OKI6295 #0", 100}}});
    }
}

// The coin words: the first sixteen from 0x84000a (0x70000a) lock slots 0 and 1 out, eight words a
// slot, the next sixteen count. Splash! takes the high byte: bit 10 locks while set, bit 8 counts;
// Big Karnak the low byte: bit 0 locks while clear, and counts.
TEST(GaelcoProbe, TheCoinWordsLockAndCount) {
    struct Case {
        const char* game;
        u32 base;
        u16 lock, unlock, count;
    };
    for (const Case& c : {Case{"splash", 0x84000a, 0x0400, 0x0000, 0x0100},
                          Case{"bigkarnk", 0x70000a, 0x0000, 0x0001, 0x0001}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (u32 slot = 0; slot < 2; ++slot) {
            board.write<u16>(c.base + 16 * slot, c.lock);
            EXPECT_TRUE(coin_lockouts[slot]) << slot;
            board.write<u16>(c.base + 16 * slot + 2, c.unlock);
            EXPECT_FALSE(coin_lockouts[slot]) << slot;
            const u32 before = coin_counts[slot];
            board.write<u16>(c.base + 32 + 16 * slot, c.count);
            board.write<u16>(c.base + 32 + 16 * slot, 0);
            EXPECT_EQ(coin_counts[slot], before + 1) << slot;
        }
    }
}

// Every word of the coin range, and the first past it: word o from the base (0x84000a, 0x70000a)
// locks slot (o >> 3) & 1 out for o >> 3 of 0 or 1 and counts it for 2 or 3 (o = 24, the range's
// last word, counts slot 1); the command's word (o = 2) and o = 25 past the range touch neither.
// A write of the byte lane the board does not take changes nothing.
TEST(GaelcoProbe, EachCoinWordReachesTheSlotItsOffsetPicks) {
    struct Case {
        const char* game;
        u32 base;
        u16 lock, unlock, count;
        u32 other_lane;  // the byte the handler leaves, from a word's address
    };
    for (const Case& c : {Case{"splash", 0x84000a, 0x0400, 0x0000, 0x0100, 1},
                          Case{"bigkarnk", 0x70000a, 0x0000, 0x0001, 0x0001, 0}}) {
        BoardRig board(c.game);
        const auto unlock_both = [&] {
            board.write<u16>(c.base, c.unlock);
            board.write<u16>(c.base + 16, c.unlock);
        };
        for (u32 o = 0; o <= 25; ++o) {
            if (o == 2) continue;
            SCOPED_TRACE(testing::Message() << c.game << " word " << o);
            const u32 at = c.base + 2 * o;
            const int group = o <= 24 ? int(o >> 3) : -1;
            const int slot = int(o >> 3) & 1;
            unlock_both();
            board.write<u16>(at, c.lock);
            for (int s = 0; s < 2; ++s) {
                EXPECT_EQ(coin_lockouts[s], group >= 0 && group <= 1 && s == slot) << "slot " << s;
            }
            unlock_both();
            const u32 before[2] = {coin_counts[0], coin_counts[1]};
            board.write<u16>(at, c.count);
            board.write<u16>(at, 0);
            unlock_both();
            for (int s = 0; s < 2; ++s) {
                EXPECT_EQ(coin_counts[s] - before[s], u32(group >= 2 && s == slot)) << "slot " << s;
            }
            board.write<u8>(at + c.other_lane, 0xff);
            board.write<u8>(at + c.other_lane, 0x00);
            EXPECT_FALSE(coin_lockouts[0] || coin_lockouts[1]) << "the other byte";
            EXPECT_EQ(coin_counts[0] + coin_counts[1], before[0] + before[1] + (group >= 2))
                << "the other byte";
        }
    }
}

// A tile word written after a picture is drawn redraws the tile it belongs to, at each end of each
// layer's half of the video RAM: Splash!'s word w is tile w & 0x7ff of layer w >> 11 (layer 0's
// 64 x 32 from word 0, layer 1's 32 x 32 from word 2048), Big Karnak's and Maniac Square's words
// 2n and 2n + 1 tile (n & 0x3ff) of layer n >> 10, here in the front category (0). The scroll
// registers bring the tile into view
// (Splash!'s layers scroll down only, and its layer 0 stands 4 to the left: columns 3 to 49 and 1
// to 23 are on the screen).
TEST(GaelcoProbe, ATileWordAtEachEndOfALayerRedrawsItsTile) {
    struct Tile {
        const char* game;
        u32 word;                // from the video RAM's start
        std::vector<u16> vregs;  // the scroll registers that show it
    };
    const Tile tiles[] = {
        {"splash", 3, {240, 0}},
        {"splash", 31 * 64 + 49, {0, 0}},
        {"splash", 2048 + 1, {0, 496}},
        {"splash", 2048 + 31 * 32 + 23, {0, 256}},
        {"bigkarnk", 0, {496, 0, 0, 0}},
        {"bigkarnk", 1, {496, 0, 0, 0}},
        {"bigkarnk", 2046, {396, 396, 0, 0}},
        {"bigkarnk", 2047, {396, 396, 0, 0}},
        {"bigkarnk", 2048, {0, 0, 496, 0}},
        {"bigkarnk", 2049, {0, 0, 496, 0}},
        {"bigkarnk", 4094, {0, 0, 396, 396}},
        {"bigkarnk", 4095, {0, 0, 396, 396}},
        {"maniacsq", 0, {496, 0, 0, 0}},
        {"maniacsq", 4095, {0, 0, 396, 396}},
    };
    std::vector<AfterWrite> cases;
    std::vector<std::string> names;
    names.reserve(std::size(tiles));
    for (const Tile& t : tiles) {
        names.push_back("tile word " + std::to_string(t.word));
        const bool splash = std::string_view(t.game) == "splash";
        const u32 vram = splash ? 0x880000 : 0x100000;
        const u32 vregs = splash ? 0x881800 : 0x108000;
        const u32 words = splash ? 0xc00 : 0x1000;
        const u32 palette = splash ? 0x8c0000 : 0x200000;
        cases.push_back({names.back().c_str(), t.game,
                         [=](BoardRig& b) {
                             write_noise<u16>(b, palette, splash ? 0x800 : 0x400, 1);
                             write_noise<u16>(b, vram, words, 2);
                             for (u32 i = 0; i < t.vregs.size(); ++i)
                                 b.write<u16>(vregs + 2 * i, t.vregs[i]);
                             if (!splash) {  // the tile in the front category, 0
                                 const u32 colour = vram + 2 * (t.word | 1);
                                 b.write<u16>(colour, u16(b.read<u16>(colour) & ~0xc0));
                             }
                         },
                         [=](BoardRig& b) {
                             const u32 at = vram + 2 * t.word;
                             b.write<u16>(at, u16(~b.read<u16>(at)));
                         },
                         numbered_graphics({REGION_TYPE_GFX1})});
    }
    expect_drawn_as_once(cases);
}

// The command latch: Splash!'s low byte at 0x84000e reaches the Z80 at 0xe800, Big Karnak's at
// 0x70000e the 6809 at 0x0b00.
TEST(GaelcoProbe, TheSoundCommandReachesTheSoundCpu) {
    struct Case {
        const char* game;
        u32 command, latch;
    };
    for (const Case& c : {Case{"splash", 0x84000e, 0xe800}, Case{"bigkarnk", 0x70000e, 0x0b00}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        board.write<u16>(c.command, 0x125a);
        board.run_frames(1);
        EXPECT_EQ(board.read(c.latch, 1), 0x5a);
    }
}

// Two 8x8 sprites of one group at one place, each colour both ways: the later entry stands in
// front.
TEST(GaelcoProbe, TheLaterEntryOfAGroupIsInFront) {
    for (const char* game : {"bigkarnk", "maniacsq"}) {
        for (const auto& [front, back] : {std::pair{u16(2), u16(3)}, {u16(3), u16(2)}}) {
            SCOPED_TRACE(std::string(game) + " " + std::to_string(front));
            BoardRig board(game, graphics_of(0));
            fill_element(0, 0x200, 1);
            for (const auto& [entry, color] : {std::pair{3u, back}, {7u, front}}) {
                const u32 at = gaelco_sprites + 2 * entry;
                board.write<u16>(at, u16(0x0800 | (240 - 48)));
                board.write<u16>(at + 4, u16(color << 9 | (64 + 15)));
                board.write<u16>(at + 6, 0x200);
            }
            board.draw();
            EXPECT_EQ(board.color_at(66, 50), Machine->gfx[0]->colortable[16 * front + 1]);
        }
    }
}

// The ends of a pixel RAM row, which lie outside the visible columns 16-391: with the shown area
// widened by hand to the whole 512 x 256 bitmap, word 9 of row 50 (its first plotted) lands at
// x 0, word 511 (its last) at x 502; word 8, and word 0 of row 51 (x -9), are plotted nowhere,
// not at the far end of either row. The first and the last row (0 and 255) the same. Colours
// 0x300 + the word's low byte, the layers clear.
TEST(SplashProbe, APixelRamRowsFirstAndLastWords) {
    BoardRig board("splash", graphics_of(0));
    const Rectangle shown = Machine->visible_area;
    Machine->visible_area = {0, 511, 0, 255};
    struct Case {
        u32 word;
        u16 value;
        Rectangle lands;
    };
    const Case cases[] = {
        {50 * 512 + 9, 0x11, pixel(0, 50)}, {50 * 512 + 511, 0x12, pixel(502, 50)},
        {50 * 512 + 8, 0x13, nowhere},      {51 * 512 + 0, 0x14, nowhere},
        {0 * 512 + 9, 0x15, pixel(0, 0)},   {255 * 512 + 511, 0x16, pixel(502, 255)},
    };
    for (const Case& c : cases) board.write<u16>(0x800000 + 2 * c.word, c.value);
    board.draw();
    for (const Case& c : cases) {
        const Rectangle extent = board.extent_of(0x300 + c.value);
        if (c.lands.empty()) {
            EXPECT_TRUE(extent.empty()) << "word " << c.word;
        } else {
            EXPECT_EQ(extent, c.lands) << "word " << c.word;
        }
    }
    Machine->visible_area = shown;
}

// Splash!'s sprites partly off each edge of the shown 16-391 x 16-255, in each of their own flips
// (no screen flip): x = (nine bits) - 8, y = (240 - byte) & 0xff. x 18 puts column 6 on the left
// edge, x 0x184 (380) column 11 on the right; y byte 230 (10) row 6 on line 16, y byte 251 (245)
// row 10 on line 255. Code 0x123, colour 16 + 2.
TEST(SplashProbe, ASpritePartlyOffEachEdgeShowsItsPart) {
    const SpriteEdge edges[] = {
        {"left", 18, 140, 6, 0, 5, 0, 16, 100},
        {"right", 0x184, 140, 11, 0, 12, 0, 391, 100},
        {"top", 200, 230, 0, 6, 0, 5, 192, 16},
        {"bottom", 200, 251, 0, 10, 0, 11, 192, 255},
    };
    expect_sprite_edges(
        "splash", edges, {.set = 1, .code = 0x123, .color = 18}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            const u32 sprites = 0x900000;
            b.write<u16>(sprites, 0x23);
            b.write<u16>(sprites + 2, u16(e.y));
            b.write<u16>(sprites + 4, u16(e.x & 0xff));
            b.write<u16>(sprites + 6, u16(0x01 | (flip_x ? 0x40 : 0) | (flip_y ? 0x80 : 0)));
            b.write<u16>(sprites + 2 * 0x400, u16(0x0200 | (e.x & 0x100) << 7));
        },
        graphics_of(0));
}

}  // namespace
}  // namespace vesk
