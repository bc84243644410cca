// The sprite-map chunk painter against the shared zoomed drawing that it stands for: the same
// chunks over the same screen and priority map leave the same pixels and the same bytes, on an
// upright screen and on a mirrored one, and with the codes of a layer in front of all sprites
// closed from the start.
#include "drivers/taito/taito_sprite_map.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/machine.h"
#include "support/board_rig.h"
#include "video/bitmap.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

struct Screen {
    std::vector<u16> pixels;
    std::vector<u8> codes;
};

Screen take(const Bitmap& bitmap) {
    Screen screen;
    for (int y = 0; y < bitmap.height; ++y) {
        const u16* const row = bitmap.row<u16>(y);
        const u8* const codes = priority_map->row<u8>(y);
        screen.pixels.insert(screen.pixels.end(), row, row + bitmap.width);
        screen.codes.insert(screen.codes.end(), codes, codes + bitmap.width);
    }
    return screen;
}

void put(Bitmap& bitmap, const Screen& screen) {
    for (int y = 0; y < bitmap.height; ++y) {
        std::copy_n(&screen.pixels[size_t(y * bitmap.width)], bitmap.width, bitmap.row<u16>(y));
        std::copy_n(&screen.codes[size_t(y * bitmap.width)], bitmap.width,
                    priority_map->row<u8>(y));
    }
}

struct Chunk {
    u32 code, colour;
    bool flip_x, flip_y;
    ChunkSpan across, down;
    u32 primask;
};

// Sprites of a few chunks each, as a board's walk hands them over: some off the screen, some
// enlarged, most shrunk, some wholly under those before them.
void draws_as_the_shared_zoom(const char* game, u32 closed = 0) {
    BoardRig board(game);
    Bitmap& bitmap = *Machine->screen_bitmap;
    ASSERT_EQ(bitmap.depth, 16);
    const GraphicsElement* const gfx = Machine->gfx[0];
    const Rectangle clip{0, 319, 16, 239};
    Noise noise(7);
    // Layers' codes under the sprites, and a few pixels that sprites have drawn already.
    Screen start = take(bitmap);
    for (size_t i = 0; i < start.codes.size(); ++i) {
        start.pixels[i] = u16(noise.below(4096));
        start.codes[i] = noise.below(8) == 0 ? 31 : u8(1u << noise.below(4) >> 1);
    }
    std::vector<std::vector<Chunk>> sprites(300);
    for (auto& sprite : sprites) {
        const int x = int(noise.below(420)) - 60, y = int(noise.below(320)) - 40;
        const int width = 1 + int(noise.below(40)), height = 1 + int(noise.below(24));
        const bool flip_x = noise.below(2), flip_y = noise.below(2);
        const u32 colour = noise.below(300), primask = noise.below(2) ? 0xf0 : 0xfc;
        ASSERT_EQ(primask & closed, closed);
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column) {
                sprite.push_back({noise.next(), colour, flip_x, flip_y,
                                  chunk_span(x, width, column, 2), chunk_span(y, height, row, 2),
                                  primask});
            }
        }
    }
    const auto rectangle = [](const std::vector<Chunk>& sprite) {
        return Rectangle{sprite[0].across.start,
                         sprite[3].across.start + sprite[3].across.length - 1, sprite[0].down.start,
                         sprite[3].down.start + sprite[3].down.length - 1};
    };

    put(bitmap, start);
    {
        ChunkPainter painter(&bitmap, &clip, closed);
        for (const auto& sprite : sprites) {
            if (painter.hidden(rectangle(sprite))) continue;
            for (const Chunk& c : sprite) {
                painter.draw(gfx, c.code, c.colour, c.flip_x, c.flip_y, c.across, c.down,
                             c.primask);
            }
        }
    }
    const Screen painted = take(bitmap);

    put(bitmap, start);
    for (const auto& sprite : sprites) {
        for (const Chunk& c : sprite) {
            if (!chunk_reaches(&clip, c.across, c.down)) continue;
            pdrawgfxzoom(&bitmap, gfx, c.code, c.colour, c.flip_x, c.flip_y, c.across.start,
                         c.down.start, &clip, DRAW_PEN, 0, c.across.length << 12,
                         c.down.length << 13, c.primask);
        }
    }
    Screen shared = take(bitmap);
    // A closed pixel keeps its code where the shared drawing marks it as a sprite's.
    for (size_t i = 0; i < shared.codes.size(); ++i) {
        if (bit(closed, start.codes[i])) shared.codes[i] = start.codes[i];
    }
    EXPECT_TRUE(painted.pixels == shared.pixels) << game;
    EXPECT_TRUE(painted.codes == shared.codes) << game;
    EXPECT_FALSE(painted.pixels == start.pixels) << game;
}

TEST(TaitoSpriteMap, ThePainterDrawsAsTheSharedZoom) {
    draws_as_the_shared_zoom("contcirc");
    draws_as_the_shared_zoom("bshark");  // mirrored
}

TEST(TaitoSpriteMap, ThePainterLeavesTheCodesInFrontOfAllSpritesClosed) {
    draws_as_the_shared_zoom("contcirc", 0xf0);
    draws_as_the_shared_zoom("bshark", 0xf0);
}

}  // namespace
}  // namespace vesk
