// Each later Konami board's palette RAM: colour 5 written as the board's program writes it, read
// back as the colour set. xBBBBBGGGGGRRRRR in one word (or in the low bytes of a pair of words,
// the even one's high, on MIA, TMNT and the twin 68000 board; or in two bytes, the high one
// first, on the KONAMI CPU boards), each gun of five bits widened as (v << 3) | (v >> 2); or a
// pair of words 0x00RR, 0xGGBB on Xexex, Moo Mesa and Bucky O'Hare.
#include <gtest/gtest.h>

#include <functional>

#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

TEST(TmntFamilyColours, EachPaletteRamTakesItsColoursInItsOwnForm) {
    // Guns 0x11, 0x0a, 0x1c of five bits: 0x7151, widened to 0x8c, 0x52, 0xe7.
    const Rgb five_bits{0x8c, 0x52, 0xe7};
    const auto pair_of_words = [](u32 base, int cpu = 0) {
        return [=](BoardRig& b) {
            b.write<u16>(base + 4 * 5, 0x0071, cpu);
            b.write<u16>(base + 4 * 5 + 2, 0x0051, cpu);
        };
    };
    const auto one_word = [](u32 base) {
        return [=](BoardRig& b) { b.write<u16>(base + 2 * 5, 0x7151); };
    };
    const auto two_bytes = [](u32 latch, u8 opens, u32 base) {
        return [=](BoardRig& b) {
            b.write<u8>(latch, opens);
            b.write<u8>(base + 2 * 5, 0x71);
            b.write<u8>(base + 2 * 5 + 1, 0x51);
        };
    };
    const auto xrgb_pair = [](u32 base) {
        return [=](BoardRig& b) {
            b.write<u16>(base + 4 * 5, 0x0034);
            b.write<u16>(base + 4 * 5 + 2, 0x5678);
        };
    };
    struct Case {
        const char* game;
        std::function<void(BoardRig&)> write;
        Rgb color;
    };
    const Case cases[] = {
        {"mia", pair_of_words(0x080000), five_bits},
        {"tmnt", pair_of_words(0x080000), five_bits},
        {"vulcan", pair_of_words(0x080000, 2), five_bits},
        {"punkshot", one_word(0x090000), five_bits},
        {"lgtnfght", one_word(0x080000), five_bits},
        {"blswhstl", one_word(0x400000), five_bits},
        {"glfgreat", one_word(0x108000), five_bits},
        {"tmnt2", one_word(0x140000), five_bits},
        {"thndrx2", one_word(0x200000), five_bits},
        {"prmrsocr", one_word(0x108000), five_bits},
        {"xmen", one_word(0x104000), five_bits},
        {"asterix", one_word(0x280000), five_bits},
        {"gijoe", one_word(0x190000), five_bits},
        // Bit 0 of the EEPROM latch or of the video bank lays the palette over a window.
        {"simpsons", two_bytes(0x1fc2, 0x01, 0x0000), five_bits},
        {"vendetta", two_bytes(0x5fe2, 0x01, 0x6000), five_bits},
        {"parodius", two_bytes(0x3fc4, 0x01, 0x0000), five_bits},
        {"surpratk", two_bytes(0x5fc4, 0x02, 0x0000), five_bits},
        {"rollerg", two_bytes(0x0010, 0x00, 0x1800), five_bits},
        {"xexex", xrgb_pair(0x1b0000), {0x34, 0x56, 0x78}},
        {"moo", xrgb_pair(0x1c0000), {0x34, 0x56, 0x78}},
        {"bucky", xrgb_pair(0x1b0000), {0x34, 0x56, 0x78}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        c.write(board);
        EXPECT_EQ(palette_get_color(5), c.color);
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// TMNT 2's dimming: level d = ((~1c0200 bits 3-4) & 0x10) >> 1 | 1c0300 bits 4-6 sets brightness
// 1 - 0.05 d on the 0x80 colours of the two back layers and the 0x200 of the sprites, the front
// layer kept whole, and the shadows at 0.6 while 1c0200 bit 4 is set. With the K053251's inputs
// 2, 4 and 3 at priorities 0x30, 0x20 and 0x10, layers 0 and 1 lie at the back, layer 2 in front;
// their banks 32, 48 and 112 (registers 9 and 10) and the sprites' 64. In white, d = 7 leaves the
// shadow copies of the back colours at 255 x 0.65 x 0.6 and of the front's at 255 x 0.6.
TEST(TmntFamilyColours, TurtlesInTimeDimsItsBackLayersAndSprites) {
    BoardRig board("tmnt2");
    const u8 priorities[5] = {0, 0, 0x30, 0x10, 0x20};
    for (u32 input = 0; input < 5; ++input)
        board.write<u16>(0x5c0700 + 2 * input, priorities[input]);
    board.write<u16>(0x5c0700 + 2 * 9, 0x18);
    board.write<u16>(0x5c0700 + 2 * 10, 0x1f);
    const u32 back = 512, middle = 768, front = 1792, sprites = 1024;
    for (const u32 color : {back, middle, front, sprites})
        board.write<u16>(0x140000 + 2 * color, 0x7fff);
    board.write<u16>(0x1c0200, 0x10);
    board.write<u16>(0x1c0300, 0x70);
    board.draw();
    const auto shadow_red = [](u32 color) { return int(palette_get_color(2048 + color).red); };
    EXPECT_NEAR(shadow_red(back), 255 * 0.65 * 0.6, 1);
    EXPECT_NEAR(shadow_red(middle), 255 * 0.65 * 0.6, 1);
    EXPECT_NEAR(shadow_red(sprites), 255 * 0.65 * 0.6, 1);
    EXPECT_NEAR(shadow_red(front), 255 * 0.6, 1);
}

}  // namespace
}  // namespace vesk
