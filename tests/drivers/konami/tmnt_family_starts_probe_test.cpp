// What the starts of Konami's later boards do to their ROMs: Golfing Greats' and Premier Soccer's
// byte shuffle of both graphics regions (the second quarter traded with the third, then the same
// in each half, which for a power-of-two length lays the first half's bytes on the even places
// and the second half's on the odd), and the six-player X-Men's three NOPs in its program.
#include <gtest/gtest.h>

#include <vector>

#include "core/regions.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

TEST(TmntFamilyStarts, GolfingGreatsShufflesEachGraphicsRegionByteByByte) {
    struct Case {
        const char* game;
        int region;
        u32 length;
    };
    const Case cases[] = {{"glfgreat", REGION_TYPE_GFX1, 0x100000},
                          {"glfgreat", REGION_TYPE_GFX2, 0x200000},
                          {"prmrsocr", REGION_TYPE_GFX1, 0x80000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        const std::vector<u32> offsets = {
            1, 0x12345, c.length / 2 - 1, c.length / 2, c.length / 2 + 0x777, c.length - 1};
        std::vector<GraphicsBytes> marks;
        for (size_t i = 0; i < offsets.size(); ++i)
            marks.push_back({c.region, offsets[i], {u8(0x11 * (i + 1))}});
        BoardRig board(c.game, graphics_with(marks));
        const std::span<const u8> rom = region_bytes(c.region);
        ASSERT_EQ(rom.size(), c.length);
        for (size_t i = 0; i < offsets.size(); ++i) {
            const u32 o = offsets[i], half = c.length / 2;
            const u32 to = o < half ? 2 * o : 2 * (o - half) + 1;
            EXPECT_EQ(rom[to], u8(0x11 * (i + 1))) << std::hex << o;
        }
    }
}

TEST(TmntFamilyStarts, TheSixPlayerXMenRunsThreeNopsAt0x21a6) {
    BoardRig board("xmen6p");
    const std::span<const u8> program = region_bytes(REGION_TYPE_CPU1);
    for (const u32 at : {0x21a6u, 0x21a8u, 0x21aau}) {
        EXPECT_EQ(program[at], 0x4e) << std::hex << at;
        EXPECT_EQ(program[at + 1], 0x71) << std::hex << at;
    }
}

}  // namespace
}  // namespace vesk
