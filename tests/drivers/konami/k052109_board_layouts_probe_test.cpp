// The graphics layouts of the Konami boards of 1986-1992 that decode sets of their own, pixel by
// pixel: Hexion's characters of two half-regions, WEC Le Mans 24's tiles and road lines, Hot
// Chase's road lines of doubled pixels, Over Drive's undrawn characters, Gradius III's sprites and
// the characters its program writes into graphics RAM. Each decoded pixel against the pen that the
// set's bit offsets give (plane 0 the pen's highest bit; bit b is bit 7 - b % 8 of byte b / 8),
// read from what the region or RAM holds once the game has started.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "core/machine_description.h"
#include "core/regions.h"
#include "drivers/namco/layout_probe.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

std::vector<u8> probed;  // the bytes the set is decoded from
u8 probed_byte(u32 at) { return at < probed.size() ? probed[at] : 0; }

void expect_decoded(int set, u32 count, Words words) {
    SCOPED_TRACE("set " + std::to_string(set));
    words.region_byte = probed_byte;
    ASSERT_EQ(Machine->gfx[set]->element_count, count);
    for (const u32 code : {0u, 1u, count / 2 + 5, count - 1}) {
        int wrong = 0;
        for (int y = 0; y < int(words.ys.size()); ++y) {
            for (int x = 0; x < int(words.xs.size()); ++x) {
                if (decoded_pen(set, code, x, y) != pen_by_hand(words, code, x, y)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "element " << code;
    }
}

void probe_region(int region) {
    const std::span<const u8> bytes = region_bytes(region);
    probed.assign(bytes.begin(), bytes.end());
}

void expect_entry(int set, int region, int first_color, int colors) {
    const GraphicsDecodeEntry& entry = Machine->mdesc->gfx_decode_list[size_t(set)];
    EXPECT_EQ(entry.region, region) << set;
    EXPECT_EQ(entry.first_color_code, first_color) << set;
    EXPECT_EQ(entry.color_code_count, colors) << set;
}

const std::vector<u32> nibbles = {0, 1, 2, 3};

TEST(K052109BoardLayouts, EverySetDecodesAsItsLayoutGivesIt) {
    {
        SCOPED_TRACE("hexion");
        BoardRig board("hexion", scrambled_graphics());
        // Pixel pairs from the region's second half, then its first.
        constexpr u32 h = 0x40000 * 8;
        expect_entry(0, REGION_TYPE_GFX1, 0, 16);
        probe_region(REGION_TYPE_GFX1);
        expect_decoded(0, 0x4000,
                       {nibbles, {h + 0, h + 4, 0, 4, h + 8, h + 12, 8, 12}, run(0, 8, 16), 128});
    }
    {
        SCOPED_TRACE("wecleman");
        BoardRig board("wecleman", scrambled_graphics());
        const std::vector<u32> reversed = {0, 7, 6, 5, 4, 3, 2, 1};
        expect_entry(0, REGION_TYPE_GFX2, 0, 256);
        probe_region(REGION_TYPE_GFX2);
        expect_decoded(0, 4096, {{0, 0x40000, 0x80000}, reversed, run(0, 8, 8), 64});
        std::vector<u32> line;
        for (u32 byte = 0; byte < 8; ++byte)
            for (const u32 x : reversed) line.push_back(8 * byte + x);
        expect_entry(1, REGION_TYPE_GFX3, 0, 256);
        probe_region(REGION_TYPE_GFX3);
        expect_decoded(1, 2048, {{0x40000, 0x20000, 0}, line, {0}, 64});
    }
    {
        SCOPED_TRACE("hotchase");
        BoardRig board("hotchase", scrambled_graphics());
        std::vector<u32> doubled;
        for (u32 x = 0; x < 128; x += 4) doubled.insert(doubled.end(), {x, x});
        expect_entry(0, 0x8c, 1792, 16);
        probe_region(0x8c);
        expect_decoded(0, 0x20000 * 8 / 128, {nibbles, doubled, {0}, 128});
    }
    {
        SCOPED_TRACE("overdriv");
        BoardRig board("overdriv", scrambled_graphics());
        const Words chars{nibbles, run(0, 8, 4), run(0, 8, 32), 256};
        expect_entry(0, 0x8c, 0, 128);
        probe_region(0x8c);
        expect_decoded(0, 0xc0000 / 32, chars);
        expect_entry(1, 0x8d, 0, 128);
        probe_region(0x8d);
        expect_decoded(1, 0x80000 / 32, chars);
    }
    {
        SCOPED_TRACE("gradius3");
        BoardRig board("gradius3", scrambled_graphics());
        probe_region(REGION_TYPE_GFX2);
        expect_decoded(1, 0x4000,
                       {nibbles,
                        {8, 12, 0, 4, 24, 28, 16, 20, 264, 268, 256, 260, 280, 284, 272, 276},
                        run(0, 8, 32) + run(512, 8, 32),
                        1024});
        // The graphics RAM's words, held in memory low byte first: a character's first pixel is
        // bits 8-11 of its bit offsets, the high nibble of the word's high byte.
        probed.assign(0x20000, 0);
        for (u32 i = 0; i < 0x10000; ++i) {
            const u16 word = u16(scrambled(2 * i) << 8 | scrambled(2 * i + 1));
            board.write<u16>(0x180000 + 2 * i, word);
            probed[2 * i] = u8(word);
            probed[2 * i + 1] = u8(word >> 8);
        }
        board.draw();
        expect_decoded(0, 0x1000, {nibbles, {8, 12, 0, 4, 24, 28, 16, 20}, run(0, 8, 32), 256});
    }
}

}  // namespace
}  // namespace vesk
