/*
 * Runs the palette on small machines and reads the results back through palette_get_color, the pen
 * tables and the log. A test fills in machine.md first and then opens the screen or calls
 * palette_start, because the colour count, the flags and the init function come from there. The
 * later tests send bytes and words through the palette RAM handlers, which store them in arrays
 * the tests hang on global pointers and set a colour from what is stored. With n colours, the
 * shadows start at n and, where both are asked for, the highlights start at 2n.
 */
#include "video/palette.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

#include "core/state_image.h"
#include "support/log_capture.h"
#include "support/screen_machine.h"
#include "video/drawgfx.h"
#include "video/palette_ram.h"

namespace vesk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(Palette, RefusesTooManyColorsAndAColorTableOnADirectScreen) {
    ScreenMachine machine(8, 8, 16);
    LogCapture log;
    machine.md.video_flags = VIDEO_HAS_SHADOWS;
    // Shadows double the count, so 32769 colours need 65538 entries, two over the limit, while the
    // 32768 tried next need exactly 65536 and pass.
    machine.md.total_colors = 32769;
    EXPECT_FALSE(palette_start());
    EXPECT_THAT(log.text(), HasSubstr("Error: palette has more than 65536 colors.\n"));
    machine.md.total_colors = 32768;
    EXPECT_TRUE(palette_start());

    // Plain assignment drops the shadows flag as well, so the 32768 colours are well inside the
    // limit and the refusal comes from the table length alone.
    machine.md.video_flags = VIDEO_RGB_DIRECT;
    machine.md.color_table_len = 4;
    EXPECT_FALSE(palette_start());
}

TEST(Palette, KeepsShadowsAndHighlightsBehindTheColors) {
    ScreenMachine machine(8, 8, 16);
    machine.md.total_colors = 100;
    machine.md.video_flags = VIDEO_HAS_SHADOWS | VIDEO_HAS_HIGHLIGHTS;
    machine.open_screen();
    // Entry 107 is the shadow of colour 7, which no one has set yet: it starts out white, and 255
    // * 0.6 is 153.
    EXPECT_EQ(palette_get_color(107), (Rgb{153, 153, 153}));
    EXPECT_EQ(shadow_pen_table[5], 105);
    // A pen that is already a shadow maps to itself, so shading a pixel twice does not darken it
    // further.
    EXPECT_EQ(shadow_pen_table[105], 105);

    palette_set_color(5, 200, 100, 50);
    // The default shadow factor gives 200 * 0.6 = 120, 100 * 0.6 = 60 and 50 * 0.6 = 30.
    EXPECT_EQ(palette_get_color(105), (Rgb{120, 60, 30}));
    // Highlighting would take red past 255, so all three guns are scaled until red is just full:
    // 100 * 255 / 200 rounds to 128 and 50 * 255 / 200 to 64.
    EXPECT_EQ(palette_get_color(205), (Rgb{255, 128, 64}));

    palette_set_shadow_brightness(0.5);
    palette_set_highlight_brightness(2);
    // Brightness comes before shading: 200, 100, 50 at half is 100, 50, 25, whose shadow at 0.5 is
    // 50, 25, 12.5 rounded up to 13, and whose highlight at 2 is the set colour again.
    palette_set_color_brightness(5, 0.5);
    // Reading a base colour gives what was set, without its brightness; the shades, in contrast,
    // are read with it applied.
    EXPECT_EQ(palette_get_color(5), (Rgb{200, 100, 50}));
    EXPECT_EQ(palette_get_color(105), (Rgb{50, 25, 13}));
    EXPECT_EQ(palette_get_color(205), (Rgb{200, 100, 50}));

    LogCapture log;
    // Entries 0 to 299 exist, so 300 is the first number past the highlights.
    palette_set_color(300, 1, 2, 3);
    EXPECT_THAT(log.text(), HasSubstr("called with color 300, but only 300 allocated."));
}

// The last colour of 100 with shadows and highlights has its shadow at 199 and its highlight at
// 299, the palette's last entry, on the palettized and the direct screens; a colour-table entry
// naming 299 takes its pen, one naming 300 keeps what it had.
TEST(Palette, TheLastColorsShadowsAndTableEntriesAreTheirOwn) {
    for (const int depth : {16, 32}) {
        SCOPED_TRACE(depth);
        ScreenMachine machine(8, 8, depth);
        machine.md.total_colors = 100;
        // The direct screen must have no colour table, or palette_start would refuse it, so the
        // flag and the table length change together.
        machine.md.video_flags =
            VIDEO_HAS_SHADOWS | VIDEO_HAS_HIGHLIGHTS | (depth == 32 ? VIDEO_RGB_DIRECT : 0);
        machine.md.color_table_len = depth == 32 ? 0 : 4;
        machine.md.palette_init_fn = [](auto, std::span<u16> table, auto) {
            // The init function runs on both depths, and on the direct screen it is handed an
            // empty table.
            if (table.size() < 4) return;
            table[0] = 0;
            table[2] = 300;  // past the last highlight
            table[3] = 299;
        };
        machine.open_screen();
        palette_set_color(0, 10, 20, 30);
        palette_set_color(99, 200, 100, 50);
        EXPECT_EQ(palette_get_color(99), (Rgb{200, 100, 50}));
        EXPECT_EQ(palette_get_color(199), (Rgb{120, 60, 30}));
        EXPECT_EQ(palette_get_color(299), (Rgb{255, 128, 64}));
        // Entries 100 and 200 are the shades of colour 0, right next to the last colour and the
        // last shadow. Their values, 10, 20, 30 times 0.6 and times 5/3, show that setting colour
        // 99 did not spill over into a neighbour.
        EXPECT_EQ(palette_get_color(100), (Rgb{6, 12, 18}));
        EXPECT_EQ(palette_get_color(200), (Rgb{17, 33, 50}));
        if (depth == 32) {
            // On the direct screen a pen is the colour itself, red in the top byte of the 24 bits:
            // 255, 128, 64 packs to 0xff8040.
            EXPECT_EQ(Machine->pens[299], 0xff8040u);
            EXPECT_EQ(Machine->pens[199], 0x783c1eu);
        } else {
            EXPECT_EQ(shadow_pen_table[99], 199);
            // Shadow and highlight pens both map to themselves; of the three looked up here, just
            // the base colour 99 moves.
            EXPECT_EQ(shadow_pen_table[199], 199);
            EXPECT_EQ(shadow_pen_table[299], 299);
            EXPECT_EQ(Machine->colortable_pens[3], Machine->pens[299]);
            EXPECT_EQ(Machine->colortable_pens[2], 0u);
        }
    }
}

TEST(Palette, TranslatesTheColorTableAndDecodesProms) {
    ScreenMachine machine(8, 8, 16);
    machine.md.total_colors = 2;
    machine.md.color_table_len = 5;
    // Two colours need six bytes, the reds, then the greens, then the blues, and there are five.
    // The last blue is therefore missing and reads as 0, and the high nibble of 0xf2 is ignored.
    machine.add_region(REGION_TYPE_PROMS, std::vector<u8>{0x0f, 0x01, 0xf2, 0x04, 0x08});
    machine.md.palette_init_fn = [](auto palette, std::span<u16> table, auto prom) {
        // The decoder is handed the table too, so the test's own entries are written after it and
        // cannot be overwritten by it.
        palette_init_rgb_proms(palette, table, prom);
        table[0] = 1;
        table[3] = 2;  // no such colour
    };
    machine.open_screen();
    // Entry 0 takes the pen of colour 1 as told, while entry 3, which names colour 2 of 2, ends as
    // 0.
    EXPECT_THAT(Machine->colortable_pens, ElementsAre(1, 1, 0, 0, 0));
    // The four bits of a nibble weigh 14, 31, 67 and 143, which add up to 255: red 0xf is 255,
    // green 2 is 31 and blue 8 is 143.
    EXPECT_EQ(palette_get_color(0), (Rgb{255, 31, 143}));
    EXPECT_EQ(palette_get_color(1), (Rgb{14, 67, 0}));
}

TEST(Palette, DirectPensFollowTheColorsFromTheStart) {
    ScreenMachine machine(8, 8, 15);
    machine.md.total_colors = 8;
    machine.md.video_flags = VIDEO_RGB_DIRECT | VIDEO_HAS_SHADOWS;
    machine.md.palette_init_fn = [](std::span<u8> palette, auto, auto) {
        // Just the first three bytes, colour 0, are filled in; the pens must reflect them without
        // any palette_set_color.
        std::ranges::copy(std::array{255, 128, 8}, palette.begin());
    };
    machine.open_screen();
    // Each gun keeps its top five bits: 255, 128, 8 become 31, 16, 1, and 31 << 10 | 16 << 5 | 1
    // is 0x7e01.
    EXPECT_EQ(Machine->pens[0], 0x7e01u);
    // Pen 8 is the shadow of colour 0 of 8: 153, 77, 5 shorten to 19, 9, 0, which pack to 0x4d20.
    EXPECT_EQ(Machine->pens[8], 0x4d20u);
    EXPECT_EQ(palette_get_color(0), (Rgb{255, 128, 8}));

    // Black is also what colour 0 was before the init function ran.
    palette_set_color(0, 0, 0, 0);
    // No table length was asked for, yet colortable_pens still follows the colours one to one.
    EXPECT_EQ(Machine->colortable_pens[0], 0u);
}

TEST(Palette, BrightnessSaturatesAndSurvivesAStateLoad) {
    ScreenMachine machine(8, 8, 32);
    machine.open_screen();
    palette_set_color(3, 200, 100, 10);
    palette_set_color_brightness(3, 2);
    // Brightness clips each gun by itself, unlike a highlight, which keeps the hue: 400, 200, 20
    // becomes 255, 200, 20, or 0xffc814.
    EXPECT_EQ(Machine->pens[3], 0xffc814u);

    const std::vector<u8> state = state_image_save();
    // Changes the pen after the save, so that the old value can come back only through the load,
    // with the brightness of 2 still applied.
    palette_set_color(3, 1, 1, 1);
    ASSERT_TRUE(state_image_load(state));
    EXPECT_EQ(Machine->pens[3], 0xffc814u);
}

// A board that changes its shadows' factor as it runs: a colour set after a load is shaded by the
// factors that were in force at the save.
TEST(Palette, TheShadeFactorsSurviveAStateLoad) {
    ScreenMachine machine(8, 8, 16);
    machine.md.total_colors = 100;
    machine.md.video_flags = VIDEO_HAS_SHADOWS | VIDEO_HAS_HIGHLIGHTS;
    machine.open_screen();
    palette_set_shadow_brightness(0.5);
    palette_set_highlight_brightness(1.2);

    const std::vector<u8> state = state_image_save();
    // Moves both factors away from the saved ones. Had the load left them, colour 5 would get a
    // shadow of 160, 80, 40 instead of 100, 50, 25.
    palette_set_shadow_brightness(0.8);
    palette_set_highlight_brightness(1.5);
    ASSERT_TRUE(state_image_load(state));
    // Set after the load on purpose: the shades are worked out afresh here, so they show the
    // factors themselves and not shades kept in the state.
    palette_set_color(5, 200, 100, 50);
    EXPECT_EQ(palette_get_color(105), (Rgb{100, 50, 25}));
    EXPECT_EQ(palette_get_color(205), (Rgb{240, 120, 60}));
}

// Brightness and the shade factors at their ends: nothing at 0, the strongest gun just full or
// just past it under a brightening factor (the hue kept), a black colour under a huge one, and a
// shadow taken from the dimmed colour. Colour 5 of 100, its shadow 105 and highlight 205.
TEST(Palette, BrightnessAndShadesAtTheirEnds) {
    ScreenMachine machine(8, 8, 32);
    machine.md.total_colors = 100;
    machine.md.video_flags = VIDEO_HAS_SHADOWS | VIDEO_HAS_HIGHLIGHTS;
    machine.open_screen();
    // The colour is what palette_get_color gives back for entry 5; `actual` is that colour after
    // its brightness, as the pen shows it, and both shades are taken from `actual`.
    struct Row {
        const char* what;
        Rgb color;
        double brightness, shadow, highlight;
        Rgb actual, shadowed, highlighted;
    };
    constexpr double dim = 0.6, bright = 5.0 / 3.0;
    // For the half row, 100, 50, 25 times 5/3 rounds to 167, 83, 42. For the gun just past full,
    // 154 * 5/3 is 256.7, so green is 100 * 255 / 154 = 166 and not the 167 that the bare factor
    // gives. The dim red of 1 still rounds up to 1 in its shadow, from 0.6.
    const Row rows[] = {
        {"no brightness", {200, 100, 50}, 0, dim, bright, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"half, then shaded",
         {200, 100, 50},
         0.5,
         dim,
         bright,
         {100, 50, 25},
         {60, 30, 15},
         {167, 83, 42}},
        {"no shade at all",
         {200, 100, 50},
         1,
         0,
         bright,
         {200, 100, 50},
         {0, 0, 0},
         {255, 128, 64}},
        {"a brightening shadow, the strongest gun just full",
         {153, 51, 0},
         1,
         bright,
         1,
         {153, 51, 0},
         {255, 85, 0},
         {153, 51, 0}},
        {"a brightening shadow, just past",
         {154, 100, 0},
         1,
         bright,
         1,
         {154, 100, 0},
         {255, 166, 0},
         {154, 100, 0}},
        {"black under a huge factor", {0, 0, 0}, 1, dim, 100, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"a dim colour under a huge factor",
         {1, 0, 0},
         1,
         dim,
         100,
         {1, 0, 0},
         {1, 0, 0},
         {100, 0, 0}},
        {"white under both",
         {255, 255, 255},
         1,
         dim,
         bright,
         {255, 255, 255},
         {153, 153, 153},
         {255, 255, 255}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        palette_set_shadow_brightness(row.shadow);
        palette_set_highlight_brightness(row.highlight);
        // The first three rows share one colour, so there the new pens and shades come from the
        // changed brightness and factors alone.
        palette_set_color_brightness(5, row.brightness);
        palette_set_color(5, row.color.red, row.color.green, row.color.blue);
        EXPECT_EQ(palette_get_color(5), row.color);
        EXPECT_EQ(palette_get_color(105), row.shadowed);
        EXPECT_EQ(palette_get_color(205), row.highlighted);
        const u32 pen = Machine->pens[5];
        // The dimmed colour cannot be read through palette_get_color for a base entry, so it is
        // checked in the pen, which packs the guns directly at this depth.
        EXPECT_EQ(pen, u32{row.actual.red} << 16 | u32{row.actual.green} << 8 | row.actual.blue);
    }
}

class PaletteRam : public testing::Test {
protected:
    PaletteRam() {
        machine.open_screen();
        // The handlers write through these globals and take no buffer, so the pointers have to be
        // set before the first write and the arrays have to outlive the last.
        paletteram = low.data();
        paletteram_2 = high.data();
        paletteram16 = words.data();
    }

    ScreenMachine machine{8, 8, 16};
    // Eight bytes hold colours 0 to 7 at a byte each, or 0 to 3 at two bytes each.
    std::array<u8, 8> low{};
    std::array<u8, 8> high{};
    std::array<u16, 8> words{};
};

TEST_F(PaletteRam, DecodesAByteAColor) {
    // Three-bit guns add up weights of 33, 71 and 151, and two-bit blues use the upper two of
    // them. The red of BBBGGGRR goes in steps of 85. In the intensity forms a gun is its two bits
    // with the intensity below them, times 17: 1 with 3 is 7, or 0x77. A zero gun stays 0 in the
    // form with the intensity on top but takes the intensity, 0x33, in the other.
    const struct {
        WriteFunction<u8> write;
        u8 data;
        Rgb color;
    } cases[] = {
        {paletteram_RRRGGGBB_w, 0b001'010'10, {33, 71, 151}},
        {paletteram_BBBGGGRR_w, 0b110'011'10, {170, 104, 222}},
        {paletteram_BBGGGRRR_w, 0b01'100'111, {255, 151, 71}},
        {paletteram_IIBBGGRR_w, 0b11'00'10'01, {0x77, 0xbb, 0}},
        {paletteram_BBGGRRII_w, 0b00'10'01'11, {0x77, 0xbb, 0x33}},
    };
    for (const auto& c : cases) {
        c.write(5, c.data);
        EXPECT_EQ(palette_get_color(5), c.color) << int(c.data);
        EXPECT_EQ(paletteram_r(5), c.data);
    }
}

TEST_F(PaletteRam, JoinsTwoBytesEachWay) {
    paletteram_xxxxBBBBGGGGRRRR_le_w(2, 0x5a);
    // The pair at bytes 2 and 3 is colour 1, and its second byte completes the word 0x0c5a.
    paletteram_xxxxBBBBGGGGRRRR_le_w(3, 0x0c);
    EXPECT_EQ(palette_get_color(1), (Rgb{0xaa, 0x55, 0xcc}));
    // Byte 3 still holds 0x0c from above. With the high byte first the pair now reads 0x5a0c, so
    // red is 0xc, green 0 and blue 0xa.
    paletteram_xxxxBBBBGGGGRRRR_be_w(2, 0x5a);
    EXPECT_EQ(palette_get_color(1), (Rgb{0xcc, 0x00, 0xaa}));

    paletteram_RRRRGGGGBBBBxxxx_split_hi_w(6, 0x12);
    // The two RAMs join to 0x123f, whose low nibble is not part of any gun.
    paletteram_RRRRGGGGBBBBxxxx_split_lo_w(6, 0x3f);
    EXPECT_EQ(palette_get_color(6), (Rgb{0x11, 0x22, 0x33}));
    // A write to one RAM uses the byte stored in the other, so blue stays 0x33.
    paletteram_RRRRGGGGBBBBxxxx_split_hi_w(6, 0x45);
    EXPECT_EQ(palette_get_color(6), (Rgb{0x44, 0x55, 0x33}));
}

TEST_F(PaletteRam, DecodesWordsUnderTheirMask) {
    const struct {
        WriteFunction<u16> write;
        u16 data;
        Rgb color;
    } cases[] = {
        {paletteram16_xBBBBBGGGGGRRRRR_w, 0b1'11111'00001'10000, {0x84, 0x08, 0xff}},
        {paletteram16_RRRRRGGGGGBBBBBx_w, 0b11111'00001'10000'1, {0xff, 0x08, 0x84}},
        {paletteram16_RRRRGGGGBBBBRGBx_w, 0xf08c, {0xff, 0x08, 0x84}},
        {paletteram16_IIIIRRRRGGGGBBBB_w, 0xff21, {255, 34, 17}},
        {paletteram16_IIIIRRRRGGGGBBBB_w, 0x0fff, {0, 0, 0}},
        {paletteram16_RRRRGGGGBBBBIIII_w, 0xf211, {45, 6, 3}},
    };
    for (const auto& c : cases) {
        // Bits set in the mask are kept as they were. The first write lands in the high byte and
        // the second in the low one, and the ones filled into the masked half must not reach the
        // RAM.
        c.write(4, c.data | 0x00ff, 0x00ff);
        c.write(4, c.data | 0xff00, 0xff00);
        EXPECT_EQ(palette_get_color(4), c.color) << c.data;
    }
    // Words 6 and 7 form colour 3 as 0xff123456; the top byte is ignored, and the second write
    // completes the colour.
    paletteram16_xrgb_pair_w(7, 0x3456, 0);
    paletteram16_xrgb_pair_w(6, 0xff12, 0);
    EXPECT_EQ(palette_get_color(3), (Rgb{0x12, 0x34, 0x56}));
}

// Each form at the palette's last entry and the first past it: the entry from its offset (two
// bytes or two words a colour from offset / 2; one byte, the split RAMs and a word from the
// offset), each byte on its own lane, and past the palette nothing set but the palette's message.
TEST(PaletteRamEdges, EachFormReachesTheLastEntryAndNoFurther) {
    ScreenMachine machine(8, 8, 16);
    machine.md.total_colors = 16;
    machine.open_screen();
    // Forty elements leave room for entry 16 at two elements a colour, which is offsets 32 and 33,
    // so the write past the palette still stays inside the arrays.
    std::array<u8, 40> low{};
    std::array<u8, 40> high{};
    std::array<u16, 40> words{};
    paletteram = low.data();
    paletteram_2 = high.data();
    paletteram16 = words.data();

    // The word 0x0c5a as xxxxBBBBGGGGRRRR: red 0xa, green 5, blue 0xc, each nibble times 17.
    constexpr Rgb nibbles{0xaa, 0x55, 0xcc};
    // `write` sends one colour in the form's own offsets and `stored` puts the same RAM together
    // again, so one loop can serve forms with different layouts.
    const struct Form {
        const char* name;
        std::function<void(u32 entry)> write;
        std::function<u32(u32 entry)> stored;
        u32 value;  // what `stored` gives after the write
        Rgb color;
    } forms[] = {
        {"one byte",
         [](u32 n) { paletteram_RRRGGGBB_w(n, 0b001'010'10); },
         [&](u32 n) { return u32{low[n]}; },
         0b001'010'10,
         {33, 71, 151}},
        {"low byte first",
         [](u32 n) {
             paletteram_xxxxBBBBGGGGRRRR_le_w(2 * n + 1, 0x0c);
             paletteram_xxxxBBBBGGGGRRRR_le_w(2 * n, 0x5a);
         },
         [&](u32 n) { return u32(low[2 * n + 1] << 8 | low[2 * n]); }, 0x0c5a, nibbles},
        {"high byte first",
         [](u32 n) {
             paletteram_xxxxBBBBGGGGRRRR_be_w(2 * n, 0x0c);
             paletteram_xxxxBBBBGGGGRRRR_be_w(2 * n + 1, 0x5a);
         },
         [&](u32 n) { return u32(low[2 * n] << 8 | low[2 * n + 1]); }, 0x0c5a, nibbles},
        {"split RAMs",
         [](u32 n) {
             paletteram_xxxxBBBBGGGGRRRR_split_hi_w(n, 0x0c);
             paletteram_xxxxBBBBGGGGRRRR_split_lo_w(n, 0x5a);
         },
         [&](u32 n) { return u32(high[n] << 8 | low[n]); }, 0x0c5a, nibbles},
        {"words, a lane at a time",
         [](u32 n) {
             // The 0xff in each word lies under the mask; if it got through, the stored word would
             // not be 0x0c5a.
             paletteram16_xxxxBBBBGGGGRRRR_w(n, 0x0cff, 0x00ff);
             paletteram16_xxxxBBBBGGGGRRRR_w(n, 0xff5a, 0xff00);
         },
         [&](u32 n) { return u32{words[n]}; }, 0x0c5a, nibbles},
        {"two words a colour",
         [](u32 n) {
             paletteram16_xrgb_pair_w(2 * n + 1, 0x3456, 0);
             paletteram16_xrgb_pair_w(2 * n, 0xff12, 0);
         },
         [&](u32 n) { return u32(words[2 * n] << 16 | words[2 * n + 1]); },
         0xff123456,
         {0x12, 0x34, 0x56}},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        low.fill(0);
        high.fill(0);
        words.fill(0);
        for (u32 n = 0; n < 16; ++n) palette_set_color(n, 0, 0, 0);

        form.write(15);
        EXPECT_EQ(form.stored(15), form.value);
        EXPECT_EQ(palette_get_color(15), form.color);
        EXPECT_EQ(palette_get_color(14), (Rgb{0, 0, 0}));
        // Entry 7 is 15 / 2, where a form that wrongly halved its offset would land.
        EXPECT_EQ(palette_get_color(7), (Rgb{0, 0, 0}));

        // Back to black, so that the loop below would notice a write past the palette that fell on
        // this entry.
        palette_set_color(15, 0, 0, 0);
        // The capture starts after the valid write, so the message has to come from entry 16.
        LogCapture log;
        form.write(16);
        EXPECT_EQ(form.stored(16), form.value) << "the RAM past the palette keeps what is written";
        EXPECT_THAT(log.text(), HasSubstr("called with color 16, but only 16 allocated"));
        for (u32 n = 0; n < 16; ++n) EXPECT_EQ(palette_get_color(n), (Rgb{0, 0, 0})) << n;
    }
}

// Every gun layout of a word and of a byte at the palette's last entry, each gun a value of its own
// (nibbles 0xa, 5, 0xc; five-bit guns 0x11, 0x06, 0x1c, which widen to 0x8c, 0x31, 0xe7), the
// intensity forms at their lowest, first and top intensity; and past the palette nothing set.
TEST(PaletteRamEdges, EveryGunLayoutAtTheLastEntry) {
    ScreenMachine machine(8, 8, 16);
    machine.md.total_colors = 16;
    machine.md.video_flags = VIDEO_NEEDS_6BITS_PER_GUN;
    machine.open_screen();
    std::array<u8, 20> bytes{};
    std::array<u16, 20> words{};
    paletteram = bytes.data();
    paletteram16 = words.data();

    constexpr Rgb nibbles{0xaa, 0x55, 0xcc};
    constexpr Rgb five_bits{0x8c, 0x31, 0xe7};
    using Word = void (*)(u32, u16, u16);
    // As an example, 0x83e8 in the RGBx form gives each gun a nibble plus one low bit: 8 with 1 is
    // 0x11, 3 with 0 is 0x06 and 0xe with 0 is 0x1c. An intensity of 1 multiplies a nibble by 3,
    // so 0xa, 5, 0xc becomes 30, 15, 36, while the top one multiplies by 17.
    const struct WordForm {
        const char* name;
        Word write;
        u16 value;
        Rgb color;
    } word_forms[] = {
        {"xxxxBBBBGGGGRRRR", paletteram16_xxxxBBBBGGGGRRRR_w, 0x0c5a, nibbles},
        {"xxxxRRRRGGGGBBBB", paletteram16_xxxxRRRRGGGGBBBB_w, 0x0a5c, nibbles},
        {"RRRRGGGGBBBBxxxx", paletteram16_RRRRGGGGBBBBxxxx_w, 0xa5c0, nibbles},
        {"BBBBGGGGRRRRxxxx", paletteram16_BBBBGGGGRRRRxxxx_w, 0xc5a0, nibbles},
        {"xBBBBBGGGGGRRRRR", paletteram16_xBBBBBGGGGGRRRRR_w, 0x70d1, five_bits},
        {"xRRRRRGGGGGBBBBB", paletteram16_xRRRRRGGGGGBBBBB_w, 0x44dc, five_bits},
        {"xGGGGGRRRRRBBBBB", paletteram16_xGGGGGRRRRRBBBBB_w, 0x1a3c, five_bits},
        {"RRRRRGGGGGBBBBBx", paletteram16_RRRRRGGGGGBBBBBx_w, 0x89b8, five_bits},
        {"RRRRGGGGBBBBRGBx", paletteram16_RRRRGGGGBBBBRGBx_w, 0x83e8, five_bits},
        {"IIIIRRRRGGGGBBBB at the top intensity", paletteram16_IIIIRRRRGGGGBBBB_w, 0xfa5c, nibbles},
        {"IIIIRRRRGGGGBBBB at the first", paletteram16_IIIIRRRRGGGGBBBB_w, 0x1fff, {45, 45, 45}},
        {"IIIIRRRRGGGGBBBB at none", paletteram16_IIIIRRRRGGGGBBBB_w, 0x0fff, {0, 0, 0}},
        {"RRRRGGGGBBBBIIII at the top intensity", paletteram16_RRRRGGGGBBBBIIII_w, 0xa5cf, nibbles},
        {"RRRRGGGGBBBBIIII at the first", paletteram16_RRRRGGGGBBBBIIII_w, 0xa5c1, {30, 15, 36}},
        {"RRRRGGGGBBBBIIII at none", paletteram16_RRRRGGGGBBBBIIII_w, 0xfff0, {0, 0, 0}},
    };
    // Each form at entry 15, then at 16, past the palette: only entry 15 ever changes.
    const auto probe = [](const char* name, auto write, u32 value, auto stored, Rgb color) {
        SCOPED_TRACE(name);
        // The entries start as 1, 2, 3 and not black, because some forms are expected to give
        // black and would then look the same as no write at all.
        for (u32 n = 0; n < 16; ++n) palette_set_color(n, 1, 2, 3);
        for (const u32 entry : {15u, 16u}) {
            write(entry);
            EXPECT_EQ(stored(entry), value);
            EXPECT_EQ(palette_get_color(15), (entry == 15 ? color : Rgb{1, 2, 3}));
            for (u32 n = 0; n < 15; ++n) EXPECT_EQ(palette_get_color(n), (Rgb{1, 2, 3})) << n;
            // Restores entry 15 before the pass for entry 16, which must leave it alone.
            palette_set_color(15, 1, 2, 3);
        }
    };
    for (const WordForm& form : word_forms) {
        // A mask of 0 keeps nothing back, so the whole word is written at once.
        probe(
            form.name, [&](u32 entry) { form.write(entry, form.value, 0); }, form.value,
            [&](u32 entry) { return u32{words[entry]}; }, form.color);
    }

    // Bytes: 0b101'010'01 has three-bit guns 5 and 2 and a two-bit gun 1 in the RRRGGGBB forms.
    const struct ByteForm {
        const char* name;
        void (*write)(u32, u8);
        u8 value;
        Rgb color;
    } byte_forms[] = {
        {"RRRGGGBB", paletteram_RRRGGGBB_w, 0b101'010'01, {33 + 151, 71, 71}},
        {"BBBGGGRR", paletteram_BBBGGGRR_w, 0b101'010'01, {85, 71, 33 + 151}},
        {"BBGGGRRR", paletteram_BBGGGRRR_w, 0b01'010'101, {33 + 151, 71, 71}},
        {"IIBBGGRR", paletteram_IIBBGGRR_w, 0b10'00'11'01, {0x66, 0xee, 0}},
        {"BBGGRRII", paletteram_BBGGRRII_w, 0b00'11'01'10, {0x66, 0xee, 0x22}},
    };
    for (const ByteForm& form : byte_forms) {
        probe(
            form.name, [&](u32 entry) { form.write(entry, form.value); }, form.value,
            [&](u32 entry) { return u32{bytes[entry]}; }, form.color);
    }
}

}  // namespace
}  // namespace vesk
