// Warlords' cabinet switch. The upright cabinet shows the monitor through a mirror, so the board
// draws its picture mirrored left to right: the playfield's column c at 31 - c and a sprite's x
// byte at 248 - x, every character and sprite turned in x, and all of it in the grey half of the
// colours (pens 64 on). The program writes the same memory either way. Each player's quadrant
// takes its colour from where it lies on the screen, so the probe compares the pen within its
// colour (the low four bits: 0-3 a character's, 4, 8 and 12 a sprite's), not the colour itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/half_turn.h"

namespace vesk {
namespace {

constexpr u32 video_ram = 0x0400, sprite_ram = 0x07c0, cells = 32 * 30;
constexpr u16 cocktail = 0x00, upright = 0x80;

bool is_sprite_pen(u32 pen) { return (pen & 15) >= 4; }

Picture drawn_with(BoardRig& board, u16 cabinet) {
    set_switches(0, cabinet);
    return picture_of(board);
}

// How many pixels of the upright picture differ from the cocktail one mirrored left to right, or
// lie outside the half of the colours their cabinet uses.
int unlike_the_mirror(const Picture& table, const Picture& mirrored, bool sprites_only) {
    int wrong = 0;
    for (int y = 0; y < table.height; ++y) {
        for (int x = 0; x < table.width; ++x) {
            const u32 shown = mirrored.at(x, y), source = table.at(table.width - 1 - x, y);
            if (sprites_only && !is_sprite_pen(shown) && !is_sprite_pen(source)) continue;
            wrong += (shown & 15) != (source & 15) || shown < 64 || source >= 64;
        }
    }
    return wrong;
}

int sprite_pixels(const Picture& picture) {
    int count = 0;
    for (const u32 pen : picture.pens) count += is_sprite_pen(pen);
    return count;
}

TEST(WarlordsMirrorProbe, TheUprightCabinetShowsTheCocktailPictureMirroredLeftToRight) {
    BoardRig board("warlord", distinct_graphics());
    write_noise(board, video_ram, cells, 7);
    write_noise(board, sprite_ram, 0x30, 8);
    const Picture table = drawn_with(board, cocktail);
    ASSERT_GT(sprite_pixels(table), 0) << "no sprite shows";
    EXPECT_EQ(unlike_the_mirror(table, drawn_with(board, upright), false), 0)
        << "the playfield and the sprites together";
}

// One sprite at an edge: at 248 - Y, partly off the top when its Y byte is past 248, partly off the
// bottom near 0, and past the right edge on the cocktail screen, which is the left edge upright.
struct EdgeSprite {
    u8 x, y;
    const char* where;
};

TEST(WarlordsMirrorProbe, ASpritePartlyOffAnEdgeShowsItsPartThereOnEitherCabinet) {
    const EdgeSprite rows[] = {
        {250, 120, "partly off the right edge of the cocktail screen"},
        {3, 120, "near the left edge of the cocktail screen"},
        {120, 251, "partly off the top"},
        {120, 10, "partly off the bottom"},
        {252, 253, "partly off the right edge and the top"},
    };
    for (const EdgeSprite& row : rows) {
        BoardRig board("warlord", distinct_graphics());
        // Y byte 0 puts a sprite at line 248, below the screen.
        for (u32 n = 0; n < 0x30; ++n) board.write(sprite_ram + n, 0);
        ASSERT_EQ(sprite_pixels(drawn_with(board, cocktail)), 0) << row.where;
        board.write(sprite_ram, 0x05);
        board.write(sprite_ram + 0x10, row.y);
        board.write(sprite_ram + 0x20, row.x);
        const Picture table = drawn_with(board, cocktail);
        EXPECT_GT(sprite_pixels(table), 0) << row.where << ": nothing of it shows";
        EXPECT_EQ(unlike_the_mirror(table, drawn_with(board, upright), true), 0) << row.where;
    }
}

}  // namespace
}  // namespace vesk
