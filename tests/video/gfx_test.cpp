/*
 * Checks how graphics elements are made from ROM bytes. A layout's fractions are first resolved
 * against the length of the region; the element set is then either unpacked plane by plane into
 * its own pixels or, for a raw layout, read where it lies. The tests use two tiny ROMs whose
 * pixels can be worked out by hand, and compare both the pixels and `pens_used`, a mask with one
 * bit for each pen an element contains. `gfx_decode_all` does this for a whole list and fills the
 * slots in `Machine->gfx`, which the fixture frees afterwards.
 */
#include <gmock/gmock.h>

#include "video/drawing_fixture.h"

namespace vesk {
namespace {

using testing::ElementsAre;
using Gfx = DrawingTest;

// Four pixels by two, a byte a plane, with the planes in the two halves of the region.
constexpr GraphicsLayout split_layout{
    4, 2, REGION_FRACTION(1, 2), 2, {REGION_FRACTION(1, 2), 0}, {0, 1, 2, 3}, {0, 4}, 8};
// The first plane listed gives the high bit. Element 0 starts with 1100 from byte 2 over 1010 from
// byte 0, so its top row is 3, 2, 1, 0.
constexpr u8 split_rom[] = {0b1010'0001, 0x00, 0b1100'0000, 0x00};

// Six pixels by two, from the second byte on, in rows of four bytes.
constexpr GraphicsLayout packed_layout{6, 2, 2, 4, {GFX_RAW_LAYOUT}, {8}, {32}, 64};
// The low nibble comes first: 0x21, 0x00, 0x70 are the pixels 1, 2, 0, 0, 0, 7. The fourth byte of
// a row, 0xee or 0xdd, is padding.
constexpr u8 packed_rom[] = {0xff, 0x21, 0x00, 0x70, 0xee, 0x00, 0x00, 0x09, 0xdd, 0xcc, 0xcc};

TEST_F(Gfx, FractionsAreSharesOfTheRegion) {
    GraphicsLayout layout = split_layout;
    layout.element_increment = 128;
    layout.x_offset[63] = REGION_FRACTION(1, 2) + 4;
    layout.y_offset[1] = REGION_FRACTION(15, 15);
    const GraphicsLayout small = gfx_resolve_layout(layout, 0x10000);
    // 0x10000 bytes are 524288 bits; half of them, 262144, divided by 128 bits an element makes
    // 2048.
    EXPECT_EQ(small.total, 2048u);
    EXPECT_EQ(small.x_offset[63], 262148u);
    EXPECT_EQ(small.x_offset[3], 3u);
    // The region has 0x20000000 bits, and 15 times that no longer fits in 32 bits, so the product
    // has to be formed in a wider type.
    EXPECT_EQ(gfx_resolve_layout(layout, 0x4000000).y_offset[1], 0x20000000u);
}

TEST_F(Gfx, TheDecodeListFillsTheMachinesSlots) {
    const GraphicsDecodeEntry list[] = {{REGION_TYPE_GFX1, 0, &split_layout, 12, 3},
                                        {REGION_TYPE_GFX1, 2, &split_layout, 0, 1}};
    machine.md.gfx_decode_list = list;
    machine.add_region(REGION_TYPE_GFX1, split_rom);
    ASSERT_TRUE(gfx_decode_all());

    const GraphicsElement& gfx = *Machine->gfx[0];
    EXPECT_THAT(gfx.pixels_of(0), ElementsAre(3, 2, 1, 0, 0, 0, 0, 1));
    // Element 0 uses pens 0 to 3, hence 0xf; element 1 is all pen 0, hence 0x1.
    EXPECT_THAT(gfx.pens_used, ElementsAre(0xf, 0x1));
    EXPECT_EQ(gfx.pens_per_color, 4);
    EXPECT_EQ(gfx.total_colors, 3);
    EXPECT_EQ(gfx_first_color_code(gfx), 12u);

    // The second set's upper plane lies beyond the region.
    EXPECT_THAT(Machine->gfx[1]->pixels_of(0), ElementsAre(1, 1, 0, 0, 0, 0, 0, 0));

    EXPECT_EQ(gfx_first_free_slot(), 2);
    gfx_free_all();
    EXPECT_EQ(gfx_first_free_slot(), 0);
}

TEST_F(Gfx, ATurnedScreenGetsTransposedElements) {
    Machine->orientation = ORIENT_ROT90;
    const GfxPtr gfx = gfx_element_create(split_rom, gfx_resolve_layout(split_layout, 4));
    EXPECT_EQ(gfx->width, 2);
    EXPECT_EQ(gfx->height, 4);
    // The rows 3, 2, 1, 0 and 0, 0, 0, 1 become columns, with no mirroring in the stored pixels.
    EXPECT_THAT(gfx->pixels_of(0), ElementsAre(3, 0, 2, 0, 1, 0, 0, 1));
}

TEST_F(Gfx, DecodingAgainReplacesTheElement) {
    const GraphicsLayout layout = gfx_resolve_layout(split_layout, 4);
    const GfxPtr gfx = gfx_element_create(split_rom, layout);
    constexpr u8 rewritten[] = {0x00, 0xff, 0x01, 0xff};
    gfx_decode_element(gfx.get(), 0, rewritten, layout);
    // The set has elements 0 and 1, so number 2 must change nothing.
    gfx_decode_element(gfx.get(), 2, rewritten, layout);
    EXPECT_THAT(gfx->pixels_of(0), ElementsAre(0, 0, 0, 0, 0, 0, 0, 2));
    // Pens 0 and 2 give 0x5, with no trace of the earlier pens. Element 1 was not decoded again
    // and keeps 0x1.
    EXPECT_THAT(gfx->pens_used, ElementsAre(0x5, 0x1));
}

TEST_F(Gfx, ARawSetKnowsItsPensWhicheverWayTheScreenIsTurned) {
    for (const u32 orientation : {ORIENT_ROT0, ORIENT_ROT90}) {
        Machine->orientation = orientation;
        const GfxPtr gfx = gfx_element_create(packed_rom, packed_layout);
        gfx_decode_element(gfx.get(), 0, packed_rom, packed_layout);
        // The same address shows that the pixels are read in place and not copied.
        EXPECT_EQ(gfx->pixels_of(0).data(), &packed_rom[1]);
        // Pens 0, 1, 2, 7 and 9. Counting the padding would add bits 13 and 14.
        EXPECT_EQ(gfx->pens_used[0], 0b10'1000'0111u);
        // Element 1 starts at byte 9 and would need bytes up to 15, but the ROM has 11.
        EXPECT_TRUE(gfx->pixels_of(1).empty());
    }
}

TEST_F(Gfx, ARegionReadInPlaceIsNotDisposedOf) {
    const GraphicsDecodeEntry list[] = {{REGION_TYPE_GFX1, 0, &packed_layout, 0, 1},
                                        {REGION_TYPE_GFX2, 0, &split_layout, 0, 1}};
    machine.md.gfx_decode_list = list;
    ASSERT_TRUE(region_allocate(REGION_TYPE_GFX1, 32, REGIONFLAG_DISPOSE));
    ASSERT_TRUE(region_allocate(REGION_TYPE_GFX2, 32, REGIONFLAG_DISPOSE));
    ASSERT_TRUE(gfx_decode_all());
    // Decoding must come first, since it decides which marked regions are still needed: the raw
    // set points into its region, while the split set has pixels of its own.
    region_dispose_marked();
    EXPECT_NE(region_base(REGION_TYPE_GFX1), nullptr);
    EXPECT_EQ(region_base(REGION_TYPE_GFX2), nullptr);
}

TEST_F(Gfx, AnImpossibleLayoutFailsTheStart) {
    constexpr GraphicsLayout too_wide{MAX_GFX_SIZE + 1, 8, 1, 1};
    const GraphicsDecodeEntry list[] = {{REGION_TYPE_GFX1, 0, &split_layout, 0, 1},
                                        {REGION_TYPE_GFX1, 0, &too_wide, 0, 1}};
    machine.md.gfx_decode_list = list;
    machine.add_region(REGION_TYPE_GFX1, split_rom);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(gfx_decode_all());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Out of memory decoding gfx\n");
    // The first entry is valid by itself, yet a failure later in the list must leave its slot
    // empty too.
    EXPECT_EQ(Machine->gfx[0], nullptr);
}

}  // namespace
}  // namespace vesk
