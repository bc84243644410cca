// Playmark boards: each layer's, the sprites' and Big Twin's bitmap's place, facing and pens, the
// colours and the switch banks, worked out from the boards' own description.
#include <gtest/gtest.h>

#include "support/channel_levels.h"
#include "support/dots.h"
#include "support/element_probe.h"
#include "support/reset_probe.h"
#include "support/sprite_edges.h"
#include "video/palette.h"

namespace vesk {
namespace {

struct Case {
    const char* name;
    std::vector<std::pair<u32, u16>> writes;
    std::vector<Dot> dots;
};

void expect_cases(const char* game, const RomFiller& fill, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig board(game, fill);
        for (const auto& [address, word] : c.writes) board.write<u16>(address, word);
        board.draw();
        expect_dots(board, c.dots);
    }
}

// Big Twin's tiles and text take their four planes from the quarters of gfx1, the highest pen bit
// from the last quarter; a row is a byte, a 16 x 16 tile's right half 16 bytes on, and text
// character n is the top left of tile n. Its sprites the same from gfx2's quarters, 32 x 32: the
// columns of 8 at 0, 16, 32 and 48 bytes, rows 16-31 from 64 bytes on.
RomFiller bigtwin_marks() {
    constexpr u32 tq = 0x100000 / 4;
    constexpr u32 sq = 0x80000 / 4;
    return graphics_with({
        // text character 1 (bytes 32 on)
        {REGION_TYPE_GFX1, 3 * tq + 32, {0x80}},
        {REGION_TYPE_GFX1, 2 * tq + 32, {0x40}},
        {REGION_TYPE_GFX1, 1 * tq + 32, {0x20}},
        {REGION_TYPE_GFX1, 32, {0x10, 0x01}},
        // tile 2 (bytes 64 on)
        {REGION_TYPE_GFX1, 3 * tq + 64, {0x80}},
        {REGION_TYPE_GFX1, 64 + 16, {0x80}},
        {REGION_TYPE_GFX1, 1 * tq + 65, {0x80}},
        // sprite 1 (bytes 128 on)
        {REGION_TYPE_GFX2, 3 * sq + 128, {0x80}},
        {REGION_TYPE_GFX2, 2 * sq + 128 + 16, {0x80}},
        {REGION_TYPE_GFX2, 1 * sq + 128 + 48, {0x80}},
        {REGION_TYPE_GFX2, 128 + 48, {0x01}},
        {REGION_TYPE_GFX2, 128 + 64, {0x80}},
    });
}

constexpr u32 bigtwin_sprite = 0x440000 + 2 * 3;

TEST(PlaymarkProbe, BigTwinsLayersSpritesAndBitmapLandWithTheirPens) {
    // Text colour c is entries 0x80 + 16c, its x scroll the register + 2: character (3, 3) at
    // (22, 24). The foreground's x scroll is the register + 6: tile (2, 1) at (26, 16). A sprite is
    // at x word - 23, y (0xf8 - word - 32) & 0xff, colour bits 9-15 (entries 0x200 + 16c). The
    // bitmap's x scroll is -(register + 4), its y scroll -register & 0x1ff, pens 0x100 + byte.
    const u32 sprite = bigtwin_sprite;
    const std::vector<Case> cases = {
        {"text",
         {{0x502000 + 4 * 195, 1}, {0x502002 + 4 * 195, 5}},
         {{22, 24, 0xd8}, {23, 24, 0xd4}, {24, 24, 0xd2}, {25, 24, 0xd1}, {29, 25, 0xd1}}},
        {"text colour masked to 8",
         {{0x502000 + 4 * 195, 1}, {0x502002 + 4 * 195, 0x0d}},
         {{22, 24, 0xd8}}},
        {"text scrolled",
         {{0x502000 + 4 * 195, 1}, {0x502002 + 4 * 195, 5}, {0x510000, 4}, {0x510002, 3}},
         {{18, 21, 0xd8}}},
        {"foreground",
         {{0x500000 + 4 * 34, 2}, {0x500002 + 4 * 34, 3}},
         {{26, 16, 0x38}, {34, 16, 0x31}, {26, 17, 0x32}}},
        {"a sprite",
         {{sprite, 0x9c}, {sprite + 4, 0x0a00 | 123}, {sprite + 6, 0x10}, {sprite + 8, 0x2000}},
         {{100, 60, 0x258},
          {108, 60, 0x254},
          {124, 60, 0x252},
          {131, 60, 0x251},
          {100, 76, 0x251}}},
        {"a sprite flipped",
         {{sprite, 0x4000 | 0x9c},
          {sprite + 4, 0x0a00 | 123},
          {sprite + 6, 0x10},
          {sprite + 8, 0x2000}},
         {{131, 60, 0x258}, {123, 60, 0x254}, {100, 60, 0x251}}},
        {"the bitmap", {{0x510004, 0}, {0x600000 + 2 * (512 * 20 + 10), 0x0305}}, {{6, 20, 0x105}}},
        {"the bitmap scrolled up",
         {{0x510004, 0}, {0x510006, 1}, {0x600000 + 2 * (512 * 20 + 10), 5}},
         {{6, 19, 0x105}}},
    };
    expect_cases("bigtwin", bigtwin_marks(), cases);
}

// Big Twin's 32-line sprites at the top and bottom of the shown lines 16-255: y (0xf8 - word -
// 32) & 0xff is 246 for word 0xe2, ten lines above the top, so its lines 26-31 show at the top
// as its first lines show at the bottom; word 0xe8 gives 240, its first sixteen lines at the
// bottom. Across, x word 10 gives -13: its columns 13-31 at the left edge.
TEST(PlaymarkProbe, BigTwinsSpritesAtTheEdgesShowTheirParts) {
    struct Case {
        u16 y_word, x_word;
        int column, row;  // of the sprite
        Rectangle shown;
    };
    const Case cases[] = {
        {0xe2, 123, 0, 31, pixel(100, 21)},  {0xe2, 123, 5, 26, pixel(105, 16)},
        {0xe2, 123, 0, 25, nowhere},         {0xe8, 123, 0, 0, pixel(100, 240)},
        {0xe8, 123, 3, 15, pixel(103, 255)}, {0x9c, 10, 13, 0, pixel(0, 60)},
        {0x9c, 10, 12, 0, nowhere},
    };
    for (const Case& c : cases) {
        BoardRig board("bigtwin", graphics_of(0));
        const u32 sprite = bigtwin_sprite;
        board.write<u16>(sprite, c.y_word);
        board.write<u16>(sprite + 4, u16(0x0a00 | c.x_word));
        board.write<u16>(sprite + 6, 0x10);
        board.write<u16>(sprite + 8, 0x2000);
        EXPECT_EQ(own_pixel_of({0, 1, 5}, c.column, c.row), c.shown)
            << std::hex << c.y_word << " " << c.x_word << std::dec << " (" << c.column << ", "
            << c.row << ")";
    }
}

// World Beach Volley's tiles take six planes from the sixths of gfx1, the highest pen bit from the
// last; its sprites five, from the fifth sixth down; its text six, 8 bytes a character.
RomFiller wbeachvl_marks() {
    constexpr u32 s = 0x600000 / 6;
    return graphics_with({
        {REGION_TYPE_GFX1, 5 * s + 96, {0x80, 0x80}},  // tile 3: pixel 0, and row 1's
        {REGION_TYPE_GFX1, 4 * s + 96, {0x40}},
        {REGION_TYPE_GFX1, 3 * s + 96, {0x20}},
        {REGION_TYPE_GFX1, 2 * s + 96, {0x10}},
        {REGION_TYPE_GFX1, 1 * s + 96, {0x08}},
        {REGION_TYPE_GFX1, 96, {0x04}},
        {REGION_TYPE_GFX1, 96 + 16, {0x80}},
        {REGION_TYPE_GFX1, 5 * s + 8, {0x80}},  // text character 1
        {REGION_TYPE_GFX1, 9, {0x40}},
    });
}

TEST(PlaymarkProbe, WorldBeachVolleysLayersAndSpritesLandWithTheirPens) {
    // Tile colour c is entries 64c; the foreground's colour is (word >> 2) + 8, its x scroll the
    // register + 4: tile (2, 1) at (28, 16); the background's x scroll + 6: at (26, 16). Bit 15 of
    // the code flips a tile across. Text colour c is 0x400 + 64c, (3, 3) at (22, 24). Sprite colour
    // bits 10-15 are entries 0x600 + 32c.
    const u32 sprite = 0x440000 + 2 * 3;
    const std::vector<Case> cases = {
        {"foreground",
         {{0x504000 + 4 * 66, 3}, {0x504002 + 4 * 66, 0x0c}},
         {{28, 16, 0x2e0},
          {29, 16, 0x2d0},
          {30, 16, 0x2c8},
          {31, 16, 0x2c4},
          {32, 16, 0x2c2},
          {33, 16, 0x2c1},
          {36, 16, 0x2c1},
          {28, 17, 0x2e0}}},
        {"foreground flipped across",
         {{0x504000 + 4 * 66, 0x8003}, {0x504002 + 4 * 66, 0x0c}},
         {{43, 16, 0x2e0}, {42, 16, 0x2d0}, {35, 16, 0x2c1}, {43, 17, 0x2e0}}},
        {"background",
         {{0x500000 + 4 * 66, 3}, {0x500002 + 4 * 66, 0x0c}},
         {{26, 16, 0xe0}, {34, 16, 0xc1}}},
        {"background flipped across",
         {{0x500000 + 4 * 66, 0x8003}, {0x500002 + 4 * 66, 0x0c}},
         {{41, 16, 0xe0}}},
        {"text",
         {{0x508000 + 4 * 195, 1}, {0x508002 + 4 * 195, 0x0c}},
         {{22, 24, 0x4e0}, {23, 25, 0x4c1}}},
        {"a sprite",
         {{sprite, 0xf8 - 16 - 100},
          {sprite + 4, 0x0c00 | (23 + 50)},
          {sprite + 6, 3},
          {sprite + 8, 0x2000}},
         {{51, 100, 0x670}, {52, 100, 0x668}, {55, 100, 0x661}, {58, 100, 0x661}}},
    };
    expect_cases("wbeachvl", wbeachvl_marks(), cases);
}

// RRRRGGGGBBBBRGBx: each gun's four high bits, then its low bit from bits 3, 2, 1, widened from 5.
TEST(PlaymarkProbe, BigTwinsColourWordsGiveTheirGuns) {
    BoardRig board("bigtwin");
    const std::pair<u16, Rgb> cases[] = {
        {0xf008, {0xff, 0, 0}}, {0x8000, {0x84, 0, 0}}, {0x0008, {0x08, 0, 0}},
        {0x0f00, {0, 0xf7, 0}}, {0x0002, {0, 0, 0x08}}, {0x0001, {0, 0, 0}},
    };
    for (const auto& [word, rgb] : cases) {
        board.write<u16>(0x780000 + 2 * 7, word);
        EXPECT_EQ(palette_get_color(7), rgb) << std::hex << word;
    }
}

// Big Twin's two DIP banks are ports 3 and 4, at 0x70001a and 0x70001c.
TEST(PlaymarkProbe, BigTwinsSwitchBanksReadWhereTheProgramLooks) {
    BoardRig board("bigtwin");
    const std::pair<int, u32> banks[] = {{3, 0x70001a}, {4, 0x70001c}};
    for (const auto& [port, address] : banks) {
        const u8 value = u8(0x5a ^ port);
        set_switches(port, value);
        EXPECT_EQ(board.read<u16>(address) & 0xff, value) << port;
    }
}

// The OKI M6295 that no handler plays stands at level 100 on both boards.
TEST(PlaymarkProbe, TheSilentOkiStandsAtItsLevel) {
    for (const char* game : {"bigtwin", "wbeachvl"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        expect_channel_levels(std::vector<ChannelLevel>{{"OKI6295", 100}});
    }
}

// After a machine reset over the layers, scrolls and sprite list in noise, the picture is the one
// the memory holds.
TEST(PlaymarkProbe, AfterAResetThePictureIsWhatTheMemoryHolds) {
    expect_reset_keeps_caches({"bigtwin", 1});
    expect_reset_keeps_caches({"wbeachvl", 2});
}

// World Beach Volley's sprites partly off each edge of the shown 0-319 x 16-255, in each of their
// own flips (bit 14 of the first word; no cocktail flip): x = word - 23, y = (0xf8 - word - 16) &
// 0xff. x word 18 gives -5, its column 5 at the left edge; 333 gives 310, column 9 at the right;
// y word 0xde gives 10, its row 6 on line 16; 0xee gives 250, row 5 on line 255.
TEST(PlaymarkProbe, WorldBeachVolleysSpritesPartlyOffEachEdgeShowTheirParts) {
    const SpriteEdge edges[] = {
        {"left", 18, 0x7a, 5, 0, 4, 0, 0, 110},
        {"right", 333, 0x7a, 9, 0, 10, 0, 319, 110},
        {"top", 123, 0xde, 0, 6, 0, 5, 100, 16},
        {"bottom", 123, 0xee, 0, 5, 0, 6, 100, 255},
    };
    expect_sprite_edges(
        "wbeachvl", edges, {.set = 0, .code = 3, .color = 3}, own_flip_x,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool) {
            const u32 sprite = 0x440000 + 2 * 3;
            b.write<u16>(sprite, u16(e.y | (flip_x ? 0x4000 : 0)));
            b.write<u16>(sprite + 4, u16(0x0c00 | e.x));
            b.write<u16>(sprite + 6, 3);
            b.write<u16>(sprite + 8, 0x2000);
        },
        graphics_of(0));
}

}  // namespace
}  // namespace vesk
