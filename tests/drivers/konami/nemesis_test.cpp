// The Nemesis family: interrupts at every other frame and their enables' byte lanes, characters
// read from the program's words, the sprites' sizes, zoom, emptiness and order, which layer lies
// on top, and the two palettes.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "drivers/konami/sound_programs.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

// --- Interrupts ---------------------------------------------------------------------------------

// A 68000 program that waits with interrupts open and counts, in words of RAM at 0x060000, the
// interrupts of levels 1, 2 and 4.
constexpr u32 counts = 0x060000;

void counting_68000_program(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU1 || file.entry->offset != 0) return;
    const auto put = [&](u32 address, std::initializer_list<u16> words) {
        put_68000_words(bytes, address, words);
    };
    std::fill_n(bytes.begin(), 0x600, 0);
    put(0x000, {0x0006, 0x8000, 0x0000, 0x0400});  // stack, start
    put(0x064, {0x0000, 0x0500});                  // level 1
    put(0x068, {0x0000, 0x0510});                  // level 2
    put(0x070, {0x0000, 0x0520});                  // level 4
    put(0x400, {0x46fc, 0x2000, 0x60fe});          // move #$2000,sr; bra *
    for (u32 level = 0; level < 3; ++level) {
        // addq.w #1,counts+2*level; rte
        put(0x500 + 0x10 * level, {0x5279, 0x0006, u16(2 * level), 0x4e73});
    }
}

u16 interrupts_taken(BoardRig& board, int level_index) {
    return board.read<u16>(counts + 2 * u32(level_index));
}

TEST(NemesisBoard, KonamiGtTakesLevel1AtEveryOtherFrameOnceTheLowByteEnablesIt) {
    BoardRig board("konamigt", counting_68000_program);
    board.write<u8>(0x05e002, 1);  // the high byte of the enable word
    board.run_frames(4);
    EXPECT_EQ(interrupts_taken(board, 0), 0);

    // Raised at the vertical blank, each is taken in the frame that follows.
    board.write<u16>(0x05e002, 1);
    board.run_frames(7);
    EXPECT_EQ(interrupts_taken(board, 0), 3);
    EXPECT_EQ(interrupts_taken(board, 1), 0);  // level 2 has its own enable

    board.write<u16>(0x05e000, 1);
    board.run_frames(2);
    EXPECT_EQ(interrupts_taken(board, 1), 2);
}

TEST(NemesisBoard, GradiusEnablesLevel4WithTheHighByte) {
    BoardRig board("gradius", counting_68000_program);
    board.write<u16>(0x05e00e, 0x0001);
    board.run_frames(3);
    EXPECT_EQ(interrupts_taken(board, 2), 0);
    board.write<u16>(0x05e00e, 0x0100);
    board.run_frames(3);
    EXPECT_EQ(interrupts_taken(board, 2), 3);
}

// --- Video --------------------------------------------------------------------------------------

// The Nemesis board's map; the Salamander board's differs.
constexpr u32 characters = 0x040000, sprites = 0x056000, palette = 0x05a000;
constexpr u32 videoram1 = 0x052000, videoram2 = 0x053000, colorram1 = 0x054000,
              colorram2 = 0x055000;

// Every pixel of an 8x8 character in one pen.
void fill_character(BoardRig& board, u32 base, u32 character, u8 pen) {
    for (u32 word = 0; word < 16; ++word) {
        board.write<u16>(base + 2 * (16 * character + word), u16(pen * 0x1111));
    }
}

// Tile 2 rows down: the first visible line.
constexpr u32 first_visible_tile = 2 * 64;

TEST(NemesisVideo, ACharactersLeftmostPixelIsInTheHighBitsOfItsWord) {
    BoardRig board("nemesis");
    board.write<u16>(characters + 2 * 16, 0x1234);  // character 1's first row, left half
    board.write<u16>(videoram2 + 2 * first_visible_tile, 1);
    board.write<u16>(colorram2 + 2 * first_visible_tile, 3);
    board.draw();
    for (u32 x = 0; x < 4; ++x) EXPECT_EQ(board.color_at(int(x), 16), 3 * 16 + 1 + x) << x;

    // A change to the character shows at the next frame.
    board.write<u16>(characters + 2 * 16, 0x5234);
    board.draw();
    EXPECT_EQ(board.color_at(0, 16), 3u * 16 + 5);
}

// Where both of TwinBee's layers are clear and no sprite lies, the picture shows pen 0, not what
// the frame before drew there.
TEST(NemesisVideo, TwinBeeShowsPen0WhereNothingIsDrawn) {
    constexpr u32 gradius_characters = 0x030000;
    BoardRig board("twinbee");
    fill_character(board, gradius_characters, 0, 3);  // every tile of both layers shows it
    board.draw();
    ASSERT_EQ(board.color_at(100, 100), 3u);
    fill_character(board, gradius_characters, 0, 0);
    board.draw();
    EXPECT_TRUE(board.extent_of(3).empty());
    EXPECT_EQ(board.color_at(100, 100), 0u);
}

struct SpriteWords {
    u16 priority = 0;
    u16 size = 0x20;  // 8x8
    u16 zoom = 0x80;  // full size; ten bits, the top two beside the size
    u16 code = 0;
    u16 color = 1;
    u16 x = 50;
    u16 y = 60;
};

void put_sprite(BoardRig& board, u32 entry, const SpriteWords& s) {
    const u16 words[] = {s.priority,
                         u16(s.size | (s.zoom >> 8) << 6),
                         u16(s.zoom & 0xff),
                         s.code,
                         u16(s.color << 1),
                         s.x,
                         s.y};
    for (u32 i = 0; i < std::size(words); ++i)
        board.write<u16>(sprites + 16 * entry + 2 * i, words[i]);
}

TEST(NemesisVideo, ASpritesSizeAndZoomGiveItsTileAndExtent) {
    struct Case {
        u16 size, code, zoom;
        u32 character;  // the 8x8 character at the tile's top left
        Rectangle extent;
    };
    const Case cases[] = {
        {0x20, 5, 0x80, 10, {50, 57, 60, 67}},   // 8x8: the code counts 64 bytes
        {0x20, 5, 0x40, 10, {50, 65, 60, 75}},   // twice the size
        {0x20, 5, 0x100, 10, {50, 53, 60, 63}},  // half
        {0x38, 6, 0x80, 12, {50, 65, 60, 75}},   // 16x16, tile 3
        {0x28, 3, 0x80, 6, {50, 65, 60, 67}},    // 16x8
        {0x30, 3, 0x80, 6, {50, 57, 60, 75}},    // 8x16
        {0x00, 8, 0x80, 16, {50, 81, 60, 91}},   // 32x32, tile 1
    };
    for (const Case& c : cases) {
        BoardRig board("nemesis");
        for (u32 n = 0; n < 64; ++n) fill_character(board, characters, c.character + n, 2);
        put_sprite(board, 0, {.size = c.size, .zoom = c.zoom, .code = c.code});
        board.draw();
        EXPECT_EQ(board.extent_of(16 + 2), c.extent) << c.size << " " << c.zoom;
    }
}

TEST(NemesisVideo, AnEmptyEntryOrAZoomOfZeroDrawsNothing) {
    BoardRig board("nemesis");
    fill_character(board, characters, 0, 2);
    put_sprite(board, 0, {.zoom = 0xff, .code = 0});
    board.draw();
    EXPECT_TRUE(board.extent_of(16 + 2).empty());
    put_sprite(board, 0, {.zoom = 0, .code = 0});
    board.draw();
    EXPECT_TRUE(board.extent_of(16 + 2).empty());
    put_sprite(board, 0, {.zoom = 0x80, .code = 0});
    board.draw();
    EXPECT_FALSE(board.extent_of(16 + 2).empty());
}

TEST(NemesisVideo, SpritesDrawByPriorityThenInTheOrderOfTheirRam) {
    BoardRig board("nemesis");
    fill_character(board, characters, 2, 2);
    fill_character(board, characters, 4, 3);
    put_sprite(board, 0, {.priority = 1, .code = 1, .color = 1});  // character 2
    put_sprite(board, 1, {.priority = 0, .code = 2, .color = 2});  // character 4
    board.draw();
    EXPECT_EQ(board.color_at(50, 60), 16u + 2);
    put_sprite(board, 0, {.priority = 0, .code = 1, .color = 1});
    board.draw();
    EXPECT_EQ(board.color_at(50, 60), 2u * 16 + 3);
}

// Sprites enlarged to cover the screen several times over hide those below them only where they
// have pixels: the first entry shows through a hole that the three above it share.
TEST(NemesisVideo, EverySpriteOfTheListIsDrawnHoweverMuchTheyCover) {
    BoardRig board("nemesis");
    fill_character(board, characters, 2, 2);
    board.write<u16>(characters + 2 * 16 * 2, 0x0222);  // pixel (0, 0) of character 2 clear
    fill_character(board, characters, 4, 3);
    put_sprite(board, 0, {.code = 2, .color = 2, .x = 10, .y = 20});  // character 4
    for (u32 entry = 1; entry < 4; ++entry) {
        put_sprite(board, entry, {.zoom = 1, .code = 1, .color = 1, .x = 0, .y = 16});
    }
    board.draw();
    EXPECT_EQ(board.color_at(10, 20), 2u * 16 + 3);
    EXPECT_EQ(board.color_at(200, 100), 16u + 2);
}

// Layer A with colour 1 and layer B with colour 2 at the same place, and a sprite of colour 3.
void stack_layers(BoardRig& board, u32 chars, u32 codes_a, u32 colors_a, u32 codes_b, u32 colors_b,
                  u16 category) {
    fill_character(board, chars, 1, 1);
    board.write<u16>(codes_a + 2 * first_visible_tile, u16(1 | category << 12));
    board.write<u16>(colors_a + 2 * first_visible_tile, 1);
    board.write<u16>(codes_b + 2 * first_visible_tile, u16(1 | category << 12));
    board.write<u16>(colors_b + 2 * first_visible_tile, 2);
}

TEST(NemesisVideo, TheNemesisTypeDrawsLayerBOverLayerAAndCategory1OverSprites) {
    BoardRig board("nemesis");
    stack_layers(board, characters, videoram2, colorram2, videoram1, colorram1, 0);
    fill_character(board, characters, 2, 1);
    put_sprite(board, 0, {.code = 1, .color = 3, .x = 0, .y = 16});  // character 2
    board.draw();
    EXPECT_EQ(board.color_at(0, 16), 3u * 16 + 1);  // the sprite
    stack_layers(board, characters, videoram2, colorram2, videoram1, colorram1, 1);
    board.draw();
    EXPECT_EQ(board.color_at(0, 16), 2u * 16 + 1);  // layer B
}

TEST(NemesisVideo, TheSalamanderTypeDrawsLayerAOverLayerB) {
    BoardRig board("salamand");
    stack_layers(board, 0x120000, 0x101000, 0x103000, 0x100000, 0x102000, 0);
    board.draw();
    EXPECT_EQ(board.color_at(0, 16), 1u * 16 + 1);
}

TEST(NemesisVideo, TheNemesisPaletteSquaresItsGuns) {
    BoardRig board("nemesis");
    board.write<u16>(palette + 2 * 5, 0x7c00 | 0x0010);  // blue full, red's heaviest bit
    EXPECT_EQ(palette_get_color(5), (Rgb{130 * 130 / 255, 0, 255}));
}

TEST(NemesisVideo, TheSalamanderPaletteTakesTwoWordsAColour) {
    BoardRig board("salamand");
    constexpr u32 colors = 0x090000;
    board.write<u16>(colors + 4 * 3, 0xff7c);  // the high byte of colour 3, in a low byte
    board.write<u16>(colors + 4 * 3 + 2, 0x001f);
    EXPECT_EQ(palette_get_color(3), (Rgb{255, 0, 255}));
}

}  // namespace
}  // namespace vesk
