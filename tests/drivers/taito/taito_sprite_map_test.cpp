// The sprite-map chunk painter against the shared zoomed drawing that it stands for: the same
// chunks over the same screen and priority map leave the same pixels and the same bytes, on an
// upright screen and on a mirrored one, with the codes of a layer in front of all sprites
// closed from the start, and with some sprites of a set that the painter leaves to the shared
// drawing.
#include "drivers/taito/taito_sprite_map.h"

#include <gtest/gtest.h>

#include <array>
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

struct Sprite {
    ChunkGrid grid;
    std::array<u32, 4> codes;  // some `no_chunk`
    u32 colour;
    bool flip_x, flip_y;
    u32 primask;
    bool turned;  // of the set stored turned round
};

// Sprites of four chunks each, as a board's walk hands them over: some off the screen, some
// enlarged, most shrunk, some wholly under those before them. The painter draws them a chunk at a
// time, or a whole grid at a time.
void draws_as_the_shared_zoom(const char* game, bool whole_grids, u32 closed = 0,
                              bool some_turned = false) {
    BoardRig board(game);
    Bitmap& bitmap = *Machine->screen_bitmap;
    ASSERT_EQ(bitmap.depth, 16);
    const GraphicsElement* const gfx = Machine->gfx[0];
    // The same elements stored turned round, which the painter hands to the shared drawing: the
    // marks that it leaves are the priority map's alone.
    GraphicsElement turned;
    turned.width = gfx->height;
    turned.height = gfx->width;
    turned.element_count = gfx->element_count;
    turned.pens_per_color = gfx->pens_per_color;
    turned.colortable = gfx->colortable;
    turned.total_colors = gfx->total_colors;
    turned.pen_limit = gfx->pen_limit;
    turned.pens_used = gfx->pens_used;
    turned.element_pixels = gfx->element_pixels;
    turned.row_stride = gfx->row_stride;
    turned.element_stride = gfx->element_stride;
    turned.flags = gfx->flags | GFX_FLAG_SWAPPED;
    const Rectangle clip{0, 319, 16, 239};
    Noise noise(7);
    // Layers' codes under the sprites, and a few pixels that sprites have drawn already.
    Screen start = take(bitmap);
    for (size_t i = 0; i < start.codes.size(); ++i) {
        start.pixels[i] = u16(noise.below(4096));
        start.codes[i] = noise.below(8) == 0 ? 31 : u8(1u << noise.below(4) >> 1);
    }
    std::vector<Sprite> sprites;
    for (int n = 0; n < 300; ++n) {
        const int x = int(noise.below(420)) - 60, y = int(noise.below(320)) - 40;
        const int width = 1 + int(noise.below(40)), height = 1 + int(noise.below(24));
        std::array<u32, 4> codes{};
        for (u32& code : codes) code = noise.below(8) == 0 ? ChunkPainter::no_chunk : noise.next();
        const bool flip_x = noise.below(2), flip_y = noise.below(2);
        const u32 colour = noise.below(300), primask = noise.below(2) ? 0xf0 : 0xfc;
        ASSERT_EQ(primask & closed, closed);
        const bool of_turned = some_turned && noise.below(4) == 0;
        sprites.push_back({ChunkGrid(x, y, width, height, 2, 2), codes, colour, flip_x, flip_y,
                           primask, of_turned});
    }
    const auto set_of = [&](const Sprite& sprite) { return sprite.turned ? &turned : gfx; };
    const auto each_chunk = [](const Sprite& sprite, auto draw) {
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column) {
                const u32 code = sprite.codes[size_t(row * 2 + column)];
                if (code != ChunkPainter::no_chunk) {
                    draw(code, sprite.grid.columns[column], sprite.grid.rows[row]);
                }
            }
        }
    };

    put(bitmap, start);
    {
        ChunkPainter painter(&bitmap, &clip, closed);
        for (const Sprite& s : sprites) {
            const ChunkGrid& grid = s.grid;
            if (painter.hidden({grid.x, grid.x + grid.width - 1, grid.y, grid.y + grid.height - 1}))
                continue;
            if (whole_grids) {
                painter.draw_grid(set_of(s), s.codes, grid, s.colour, s.flip_x, s.flip_y,
                                  s.primask);
                continue;
            }
            each_chunk(s, [&](u32 code, ChunkSpan across, ChunkSpan down) {
                painter.draw(set_of(s), code, s.colour, s.flip_x, s.flip_y, across, down,
                             s.primask);
            });
        }
    }
    Screen painted = take(bitmap);

    put(bitmap, start);
    for (const Sprite& s : sprites) {
        each_chunk(s, [&](u32 code, ChunkSpan across, ChunkSpan down) {
            if (!chunk_reaches(&clip, across, down)) return;
            const GraphicsElement* const set = set_of(s);
            pdrawgfxzoom(&bitmap, set, code, s.colour, s.flip_x, s.flip_y, across.start, down.start,
                         &clip, DRAW_PEN, 0, across.length * SCALE_ONE / set->width,
                         down.length * SCALE_ONE / set->height, s.primask);
        });
    }
    Screen shared = take(bitmap);
    // A closed pixel keeps its code where the shared drawing marks it as a sprite's, unless the
    // painter too left it to the shared drawing.
    for (size_t i = 0; i < shared.codes.size(); ++i) {
        if (!bit(closed, start.codes[i])) continue;
        shared.codes[i] = start.codes[i];
        if (some_turned) painted.codes[i] = start.codes[i];
    }
    EXPECT_TRUE(painted.pixels == shared.pixels) << game;
    EXPECT_TRUE(painted.codes == shared.codes) << game;
    EXPECT_FALSE(painted.pixels == start.pixels) << game;
}

TEST(TaitoSpriteMap, ThePainterDrawsAsTheSharedZoom) {
    for (const bool whole_grids : {false, true}) {
        draws_as_the_shared_zoom("contcirc", whole_grids);
        draws_as_the_shared_zoom("bshark", whole_grids);  // mirrored
    }
}

TEST(TaitoSpriteMap, ThePainterLeavesTheCodesInFrontOfAllSpritesClosed) {
    draws_as_the_shared_zoom("contcirc", true, 0xf0);
    draws_as_the_shared_zoom("bshark", true, 0xf0);
}

TEST(TaitoSpriteMap, ThePainterDrawsOverWhatTheSharedDrawingDrewAmongItsSprites) {
    draws_as_the_shared_zoom("contcirc", true, 0xf0, true);
    draws_as_the_shared_zoom("bshark", false, 0xf0, true);
}

}  // namespace
}  // namespace vesk
