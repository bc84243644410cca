// The tilemap engine against a model that works out each pixel alone, in the game's coordinates.
#include "video/tilemap.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>

#include "base/bits.h"
#include "base/noise.h"
#include "core/state_image.h"
#include "support/screen_machine.h"
#include "video/drawgfx.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr int SCREEN_WIDTH = 28;
constexpr int SCREEN_HEIGHT = 14;
constexpr int TILE_WIDTH = 8;
constexpr int TILE_HEIGHT = 4;
constexpr int COLS = 4;
constexpr int ROWS = 4;
// The layer is 32 by 16 pixels, larger than the screen. Both sizes are powers of two, so the model
// can wrap a coordinate with `& (WIDTH - 1)`, which also works for negative values.
constexpr int WIDTH = COLS * TILE_WIDTH;
constexpr int HEIGHT = ROWS * TILE_HEIGHT;
// A value that no tile pixel gives: palettized pens in these scenes are far smaller, and direct
// ones have a different green or blue. A place left alone can thus be told from one drawn.
constexpr u32 BACKGROUND = 0x1234;
// Shares no bit with the priorities used here, 0 to 3, so the map shows that a priority is added
// with OR and does not replace what was there.
constexpr u8 OLD_PRIORITY = 0x10;
// The value is used in three ways: as the transparent pen, as the transparent colour and as the
// pen bit that parts front from back.
constexpr u32 CLEAR_PEN = 2;
// Each pair has a bit for each pen that is hidden, first in the front half and then in the back.
// With 0x5555 and 0x3333, pen 0 shows in neither half, pen 3 in both and pen 2 in the back alone.
constexpr u32 SPLIT_MASKS[4][2] = {{0x0f, 0xf0}, {0xffff, 0}, {0x5555, 0x3333}, {0, 0xffff}};

// A tile as the game sees it, before any flip, with its pens in rows from the top.
struct Tile {
    u8 pens[TILE_HEIGHT][TILE_WIDTH];
    u32 color;
    u32 flags;
    u32 category;
};

// Global because get_tile is a plain function that receives nothing but a memory index.
Tile tiles[COLS * ROWS];
int tiles_fetched = 0;

// Stores the tile as its flags say: turned like the screen unless swapped, perhaps packed.
void get_tile(u32 index) {
    // Static, since tile_info refers to the pixels and the mask after this function has returned.
    // The longest case, eight lines of four pixels with two skipped after each, needs 48 of the
    // 128 bytes.
    static std::array<u8, 128> pixels;
    static std::array<u8, 4> mask;
    const Tile& tile = tiles[index];
    // A swap by the screen and a swap by the tile cancel out, so the data is stored turned when
    // exactly one of them applies.
    const bool turned =
        bool(Machine->orientation & ORIENT_SWAP_XY) != bool(tile.flags & TILEINFO_SWAP_XY);
    const int length = turned ? TILE_HEIGHT : TILE_WIDTH;
    // Two unused pixels after each line, so a reader that took the lines as adjoining would go
    // wrong from the second line on.
    const int skip = 2;
    pixels = {};
    mask = {};
    for (int n = 0; n < TILE_WIDTH * TILE_HEIGHT; ++n) {
        const int line = n / length;
        const u8 pen = turned ? tile.pens[n % length][line] : tile.pens[line][n % length];
        const int at = n + line * skip;
        if (tile.flags & TILEINFO_PACKED) {
            // Two pens share a byte, the even one in the low nibble; the buffer has to be cleared
            // beforehand because the nibbles are joined with OR.
            pixels[at / 2] |= u8(pen << at % 2 * 4);
        } else {
            pixels[at] = pen;
        }
        // The mask counts pixels without the skipped ones, first pixel in the top bit. A pixel is
        // solid where its pen is odd, the same rule layer_pixel applies to the bitmask type.
        mask[n / 8] |= u8((pen & 1) << (7 - n % 8));
    }
    tile_info = {pixels, tile.color * 16, tile.flags, skip, 0, 0, tile.category, mask};
    ++tiles_fetched;
}

// What the model says about one pixel of the layer: the screen pen it would give, its category,
// and in which of the two halves it is visible. Both flags may be set, or neither.
struct LayerPixel {
    u32 pen;
    u32 category;
    bool front;
    bool back;
};

// One random layer with its screen, colours, clip and drawing flags, together with the model that
// predicts the result. Random choices come from the seed, so a seed that fails can be run again
// with the same scene.
class Scene {
public:
    Scene(u32 seed, u32 orientation, int depth)
        : noise(seed), machine(SCREEN_WIDTH, SCREEN_HEIGHT, depth, orientation) {
        machine.md.total_colors = 64;
        // Colour tables are tried at 16 bits alone, as a direct screen refuses one.
        if (depth == 16 && noise.below(2)) {
            machine.md.color_table_len = 64;
            machine.md.palette_init_fn = [](auto, std::span<u16> table, auto) {
                // Squeezes 64 entries onto 11 colours, so many entries share a pen. Entries 5 and
                // 16 both give colour 2, for instance, which matters to the type that tests the
                // colour and not the pen number.
                for (size_t i = 0; i < table.size(); ++i) table[i] = u16(i * 7 % 11);
            };
        }
        machine.open_screen();
        // Runs after the screen is open, when the colours exist. Red rises by 4 a colour, so at 15
        // bits two neighbouring colours share one pen.
        for (u32 color = 0; color < 64; ++color) palette_set_color(color, u8(color * 4), 9, 200);
        for (Tile& tile : tiles) randomise(tile);

        constexpr u32 types[] = {TILEMAP_TYPE_OPAQUE, TILEMAP_TYPE_PEN,
                                 TILEMAP_TYPE_SPLIT,  TILEMAP_TYPE_BITMASK,
                                 TILEMAP_TYPE_COLOR,  TILEMAP_TYPE_PEN_BIT_SPLIT};
        // Six consecutive seeds go through all the types once.
        type = types[seed % std::size(types)];
        // The mapping runs down the columns, so the memory index is column * ROWS + row;
        // layer_pixel relies on the same order.
        layer = tilemap_new(get_tile, tilemap_map_cols, type, TILE_WIDTH, TILE_HEIGHT, COLS, ROWS);
        tilemap_set_clear_pen(layer, CLEAR_PEN);
        for (int group = 0; group < 4; ++group) {
            tilemap_set_split_masks(layer, group, SPLIT_MASKS[group][0], SPLIT_MASKS[group][1]);
        }
        // The low bits are the category to draw, 0 or 1, the same two values that randomise gives
        // to tiles.
        flags = noise.below(2) | noise.below(2) * TILEMAP_BACK;
        if (noise.below(4) == 0) flags |= TILEMAP_IGNORE_TRANSPARENCY;
        // Seeds of this kind fall on the pen and colour types, given the cycle of six above.
        if (seed % 3 == 1) flags |= TILEMAP_ALL_CATEGORIES;
        priority = noise.below(3);
        // Each edge may lie inside the screen or beyond it: the right one, for instance, goes up
        // to 31 where the last column is 27.
        clip = {between(-3, 8), between(18, 31), between(-3, 4), between(8, 17)};
        // Both bitmaps get known contents, because shows also checks the places where nothing
        // should have been drawn.
        bitmap_fill(machine.screen(), BACKGROUND, nullptr);
        bitmap_fill(priority_map, OLD_PRIORITY, nullptr);
    }

    // Both ends are included.
    int between(int low, int high) { return low + int(noise.below(u32(high - low + 1))); }

    void randomise(Tile& tile) {
        // About half the tiles have a single pen from 0 to 3, among them the clear one, so tiles
        // that are wholly solid or wholly empty turn up as well as mixed ones.
        const bool uniform = noise.below(2);
        const u8 fill = u8(noise.below(4));
        for (auto& line : tile.pens) {
            for (u8& pen : line) pen = uniform ? fill : u8(noise.below(16));
        }
        tile.color = noise.below(4);
        // Seven random bits cover flips, swap, packing, the opaque mark and the split group in any
        // combination.
        tile.flags = noise.below(0x80);
        tile.category = noise.below(2);
    }

    // Works out one pixel from the tile's own data, given a place inside the layer in the game's
    // coordinates. Screen orientation and the stored form of the tile do not enter into it, which
    // is what makes it a check on the engine.
    LayerPixel layer_pixel(int x, int y) const {
        // At x 17, y 5 the column is 2 and the row is 1, so the tile is 2 * 4 + 1 = 9.
        const Tile& tile = tiles[x / TILE_WIDTH * ROWS + y / TILE_HEIGHT];
        // A flip mirrors within the tile: x 17 is place 1 of its tile and reads place 6 when
        // flipped.
        x = tile.flags & TILEINFO_FLIP_X ? TILE_WIDTH - 1 - x % TILE_WIDTH : x % TILE_WIDTH;
        y = tile.flags & TILEINFO_FLIP_Y ? TILE_HEIGHT - 1 - y % TILE_HEIGHT : y % TILE_HEIGHT;
        const u8 pen = tile.pens[y][x];
        const u32 entry = tile.color * 16 + pen;
        const bool opaque = tile.flags & TILEINFO_OPAQUE;
        // Bits 5 and 6 of the tile's flags pick one of the four mask pairs.
        const u32* masks = SPLIT_MASKS[bits(tile.flags, 5, 2)];

        // Starts as a pixel seen in front and not behind; each type below changes only what
        // differs from that.
        LayerPixel pixel{Machine->colortable_pens[entry], tile.category, true, false};
        switch (type) {
        case TILEMAP_TYPE_OPAQUE: pixel.back = true; break;
        case TILEMAP_TYPE_PEN: pixel.front = opaque || pen != CLEAR_PEN; break;
        case TILEMAP_TYPE_BITMASK: pixel.front = opaque || (pen & 1); break;
        case TILEMAP_TYPE_COLOR:
            // With a colour table the comparison is with the colour the entry leads to, without
            // one it is with the entry number itself. The opaque mark has no say in this type.
            pixel.front = (machine.md.color_table_len ? pixel.pen : entry) != CLEAR_PEN;
            break;
        case TILEMAP_TYPE_SPLIT:
            pixel.front = !bit(masks[0], pen);
            pixel.back = !bit(masks[1], pen);
            break;
        // The pen-bit type: pens with bit 1 set are in front and the rest behind, so each pixel
        // belongs to exactly one half.
        default: pixel.front = pen & CLEAR_PEN; pixel.back = !pixel.front;
        }
        return pixel;
    }

    // The category is tested first, so ignoring transparency fills the holes of the chosen
    // category without bringing in tiles of another.
    bool selected(const LayerPixel& pixel) const {
        if (!(flags & TILEMAP_ALL_CATEGORIES) && pixel.category != (flags & 15)) return false;
        if (flags & TILEMAP_IGNORE_TRANSPARENCY) return true;
        return flags & TILEMAP_BACK ? pixel.back : pixel.front;
    }

    // `source` says which pixel of the layer, if any, belongs at a place on the screen.
    template <typename Source>
    testing::AssertionResult shows(Source source) const {
        for (int y = 0; y < SCREEN_HEIGHT; ++y) {
            for (int x = 0; x < SCREEN_WIDTH; ++x) {
                const std::optional<LayerPixel> pixel = source(x, y);
                // The clip counts in screen coordinates. An empty answer from `source` means that
                // no layer pixel belongs here, as on a disabled band.
                const bool drawn = clip.contains(x, y) && pixel && selected(*pixel);
                // Both bitmaps must agree at each place: a drawn pixel has its pen and the
                // priority added, and an untouched one keeps the background and the old mark.
                if (machine.screen()->get_pixel(x, y) != (drawn ? pixel->pen : BACKGROUND) ||
                    priority_map->get_pixel(x, y) != (OLD_PRIORITY | (drawn ? priority : 0))) {
                    return testing::AssertionFailure() << "differs at " << x << ", " << y;
                }
            }
        }
        return testing::AssertionSuccess();
    }

    Noise noise;
    ScreenMachine machine;
    u32 type;
    Tilemap* layer;
    u32 flags;
    u32 priority;
    Rectangle clip;
};

// One axis of a scrolled layer.
struct Scroll {
    Scroll(Scene& scene, int bands) : values(size_t(bands)) {
        // Multiples of 23 from -46 to 46 go past the layer's width of 32 and its height of 16, and
        // are not aligned to tiles.
        for (int& value : values) value = scene.between(-2, 2) * 23;
        // One band is switched off whenever there are several, so scrolled and missing bands meet
        // side by side.
        if (bands > 1) values[1] = TILE_LINE_DISABLED;
        // The first offset applies to the upright layer and the second to the flipped one.
        offsets = {scene.between(-9, 9), scene.between(-9, 9)};
    }

    // The layer's coordinate at a place on the screen; -1 for a disabled band.
    int source(int at, int screen_size, int size, int band) const {
        if (band < 0 || values[size_t(band)] == TILE_LINE_DISABLED) return -1;
        // A flipped axis counts from the far end of the screen, not of the layer.
        if (flipped) at = screen_size - 1 - at;
        // The sum is made in 64 bits because a scroll near INT_MAX would overflow an int. With
        // place 5, scroll -46 and offset 0 the result is -41 & 31, which is 23.
        return int((i64{at} + values[size_t(band)] - offsets[flipped]) & (size - 1));
    }

    std::vector<int> values;
    std::array<int, 2> offsets;
    bool flipped = false;
};

// `choose`, if given, sets the scroll values and offsets in place of the random ones.
void check_scrolling(Scene& scene, int rows, int cols,
                     const std::function<void(Scroll&, Scroll&)>& choose = {}) {
    // Takes random scrolls for both axes, or those from `choose`, gives them to the engine and
    // compares the drawn screen with the model. One of the two band counts is 1 in the calls here,
    // as a layer banded both ways draws nothing.
    Scroll across(scene, rows);
    Scroll down(scene, cols);
    if (choose) choose(across, down);
    Tilemap* layer = scene.layer;
    // The counts go first, as they fix which band numbers the values below refer to.
    tilemap_set_scroll_row_count(layer, rows);
    tilemap_set_scroll_col_count(layer, cols);
    for (int n = 0; n < rows; ++n) tilemap_set_row_xscroll(layer, n, across.values[size_t(n)]);
    for (int n = 0; n < cols; ++n) tilemap_set_col_yscroll(layer, n, down.values[size_t(n)]);
    tilemap_set_xscroll_offset(layer, across.offsets[0], across.offsets[1]);
    tilemap_set_yscroll_offset(layer, down.offsets[0], down.offsets[1]);

    // Draws the layer upright before the flip is set. The second refresh must then replace pixels
    // already made, not just make them for the first time.
    tilemap_refresh(layer);
    across.flipped = scene.noise.below(2);
    down.flipped = scene.noise.below(2);
    tilemap_set_flip_flags(ALL_TILEMAPS, tile_flips(across.flipped, down.flipped));
    tilemap_refresh(layer);
    // A tile that changes is drawn anew, whether or not the layer was drawn before.
    for (const u32 changed : {6, 9}) {
        scene.randomise(tiles[changed]);
        // The engine learns of the new contents through this mark; tiles are otherwise not fetched
        // again.
        tilemap_dirty_tile(layer, changed);
        bitmap_fill(scene.machine.screen(), BACKGROUND, nullptr);
        bitmap_fill(priority_map, OLD_PRIORITY, nullptr);

        tilemap_render(scene.machine.screen(), &scene.clip, layer, scene.flags, scene.priority);
        ASSERT_TRUE(scene.shows([&](int x, int y) -> std::optional<LayerPixel> {
            const int row = down.source(y, SCREEN_HEIGHT, HEIGHT, 0) * rows / HEIGHT;
            const int source_x = across.source(x, SCREEN_WIDTH, WIDTH, row);
            if (source_x < 0) return std::nullopt;
            // The column band is found the same way from the layer's x, so the horizontal place
            // has to be known before the vertical one.
            const int source_y = down.source(y, SCREEN_HEIGHT, HEIGHT, source_x * cols / WIDTH);
            if (source_y < 0) return std::nullopt;
            return scene.layer_pixel(source_x, source_y);
        })) << "after tile "
            << changed << " changed";
    }
}

// Sixteen bits appears twice, since those screens come in two kinds, with and without a colour
// table.
constexpr int DEPTHS[] = {15, 16, 16, 32};

TEST(Tilemap, ScrollsAndFlipsLikeTheModel) {
    // No bands, a band for each row of tiles, one for each line, one for each column of tiles and
    // one for each pixel column.
    constexpr int bands[][2] = {{1, 1}, {4, 1}, {HEIGHT, 1}, {1, 4}, {1, WIDTH}};
    Noise choice;
    // The loop tests HasFailure because an ASSERT inside check_scrolling leaves only that
    // function. Five band layouts against six types meet in all 30 pairs every 30 seeds.
    for (u32 seed = 0; seed < 600 && !HasFailure(); ++seed) {
        SCOPED_TRACE(seed);
        Scene scene(seed, choice.below(8), DEPTHS[choice.below(4)]);
        check_scrolling(scene, bands[seed % 5][0], bands[seed % 5][1]);
    }
}

// Scroll values at the ends of their range, and exact multiples of the layer's size, in the first
// and the last band, with offsets that carry them further still: the layer's pixel at a place is
// (place + scroll - offset) modulo the layer's size, as for any other value.
TEST(Tilemap, ExtremeScrollsWrapLikeAnyOther) {
    struct Case {
        int rows, cols;
        int first, last;  // the first and last band's scroll
        int offset;       // both offsets, upright and flipped
    };
    constexpr Case cases[] = {
        {1, 1, INT_MAX, INT_MAX, 9},
        {1, 1, INT_MIN + 1, INT_MIN + 1, -9},
        {1, 1, -WIDTH * HEIGHT, -WIDTH * HEIGHT, 0},
        {4, 1, INT_MAX, INT_MIN + 1, -9},
        {HEIGHT, 1, INT_MIN + 1, INT_MAX, 9},
        {1, 4, -WIDTH, INT_MAX, INT_MIN + 1},
        {1, WIDTH, INT_MAX, -HEIGHT, INT_MAX},
    };
    Noise choice;
    for (u32 seed = 0; seed < 240 && !HasFailure(); ++seed) {
        const Case& c = cases[seed % std::size(cases)];
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << c.rows << " x " << c.cols);
        // The orientation moves on after each full round of cases, so each case meets all eight
        // within 56 seeds.
        Scene scene(seed, seed / std::size(cases) % 8, DEPTHS[choice.below(4)]);
        check_scrolling(scene, c.rows, c.cols, [&](Scroll& across, Scroll& down) {
            // The axis with several bands gets the pair of extremes, and the other gets the first
            // value.
            Scroll& banded = c.cols > 1 ? down : across;
            Scroll& single = c.cols > 1 ? across : down;
            // Overwrites the disabled band that Scroll put in, so here all bands are visible.
            for (int& value : banded.values) value = choice.below(2) ? c.first : c.last;
            banded.values.front() = c.first;
            banded.values.back() = c.last;
            single.values[0] = c.first;
            across.offsets = {c.offset, c.offset};
            // The flipped offset is the negated one. INT_MIN + 1 can be negated to INT_MAX,
            // whereas INT_MIN itself would overflow.
            down.offsets = {c.offset, -c.offset};
        });
    }
}

TEST(Tilemap, RotatesAndZoomsLikeTheModel) {
    Noise choice;
    for (u32 seed = 0; seed < 300; ++seed) {
        Scene scene(seed, choice.below(8), DEPTHS[choice.below(4)]);
        // Steps in 16.16 fixed point, up to one and a half layer pixels for each screen pixel in
        // either direction.
        const auto step = [&] { return scene.between(-0x18000, 0x18000); };
        const int startx = scene.between(0, WIDTH << 16), starty = scene.between(0, HEIGHT << 16);
        const int xx = step(), xy = step(), yx = step(), yy = step();
        const bool wrap = choice.below(2);
        const bool clipped = choice.below(2);
        // A null clip draws over the whole visible area, so the model's clip has to be widened to
        // match.
        if (!clipped) scene.clip = Machine->visible_area;
        tilemap_render_roz(scene.machine.screen(), clipped ? &scene.clip : nullptr, scene.layer,
                           u32(startx), u32(starty), xx, xy, yx, yy, wrap, scene.flags,
                           scene.priority);
        ASSERT_TRUE(scene.shows([&](int x, int y) -> std::optional<LayerPixel> {
            const int source_x = (startx + x * xx + y * yx) >> 16;
            const int source_y = (starty + x * xy + y * yy) >> 16;
            // The cast to unsigned turns a negative place into a very large one, so one comparison
            // catches both sides of the layer.
            if (!wrap && (u32(source_x) >= WIDTH || u32(source_y) >= HEIGHT)) return std::nullopt;
            return scene.layer_pixel(source_x & (WIDTH - 1), source_y & (HEIGHT - 1));
        })) << seed;
    }
}

// Starts and steps that run off the layer: the source position is kept in 32 bits of 16.16 and
// compared unsigned, so what lies before the layer lies past it, and with wraparound the pixel is
// the position's whole part masked to the layer's size.
TEST(Tilemap, RotationsThatRunOffTheLayerWrapOrStopAtItsEdge) {
    struct Case {
        u32 startx, starty;
        int xx, xy, yx, yy;
    };
    constexpr int one = 0x10000;
    constexpr Case cases[] = {
        {0xffff0000, 0xfffe8000, one, 0, 0, one},  // a pixel left, 1.5 rows above
        {u32(WIDTH * one - 1), u32(HEIGHT * one - 1), -one, 0, 0, -one},  // from the last pixel
        {u32(WIDTH * one), 0, one, 0, 0, one},                  // just past the right edge
        {0, 0, INT_MAX, 0, 0, INT_MAX},                         // the largest steps
        {0, 0, INT_MIN, INT_MAX, INT_MAX, INT_MIN},             // the largest, turned
        {0x80000000, 0x7fffffff, one / 3, -one, one, one / 3},  // from half the range away
        {u32(-3 * one), u32(5 * one), 0, one, -one, 0},         // a quarter turn from outside
    };
    Noise choice(5);
    // The count is eight orientations times two wrap settings times the cases, so each combination
    // runs once. Seed 20, for example, is case 6 without wrap at orientation 1.
    for (u32 seed = 0; seed < 8 * 2 * std::size(cases) && !HasFailure(); ++seed) {
        const Case& c = cases[seed % std::size(cases)];
        const bool wrap = seed / std::size(cases) % 2;
        const u32 orientation = seed / std::size(cases) / 2 % 8;
        SCOPED_TRACE(testing::Message() << "case " << seed % std::size(cases) << ", wrap " << wrap
                                        << ", orientation " << orientation);
        Scene scene(seed, orientation, DEPTHS[choice.below(4)]);
        const bool clipped = choice.below(2);
        if (!clipped) scene.clip = Machine->visible_area;
        tilemap_render_roz(scene.machine.screen(), clipped ? &scene.clip : nullptr, scene.layer,
                           c.startx, c.starty, c.xx, c.xy, c.yx, c.yy, wrap, scene.flags,
                           scene.priority);
        ASSERT_TRUE(scene.shows([&](int x, int y) -> std::optional<LayerPixel> {
            // Unsigned arithmetic, because the largest steps overflow 32 bits and only unsigned
            // overflow has a defined result, the wrapped position.
            const u32 u = c.startx + u32(x) * u32(c.xx) + u32(y) * u32(c.yx);
            const u32 v = c.starty + u32(x) * u32(c.xy) + u32(y) * u32(c.yy);
            // The start 0xffff0000 is one pixel to the left of the layer; as an unsigned number it
            // exceeds 32 << 16 and so counts as outside.
            if (!wrap && (u >= u32(WIDTH) << 16 || v >= u32(HEIGHT) << 16)) return std::nullopt;
            return scene.layer_pixel(int(u >> 16 & (WIDTH - 1)), int(v >> 16 & (HEIGHT - 1)));
        }));
    }
}

// A layer drawn along one walk that wraps round it, its back half and then its front, is drawn the
// second time from what the first read, until a tile of it changes or the walk moves.
TEST(Tilemap, RotatesTwiceAlongOneWalkLikeTheModel) {
    Noise choice(3);
    for (u32 seed = 0; seed < 100 && !HasFailure(); ++seed) {
        SCOPED_TRACE(seed);
        Scene scene(seed, choice.below(8), DEPTHS[choice.below(4)]);
        const auto step = [&] { return scene.between(-0x18000, 0x18000); };
        int startx = scene.between(0, WIDTH << 16);
        const int starty = scene.between(0, HEIGHT << 16);
        const int xx = step(), xy = step(), yx = step(), yy = step();
        // The same flags apart from the half, so the walk is identical and just the choice of
        // pixels differs.
        const u32 halves[2] = {scene.flags & ~TILEMAP_BACK, scene.flags | TILEMAP_BACK};
        // Rounds 0 and 1 repeat an unchanged walk, round 2 changes a tile after the layer has been
        // read, and round 3 moves the start by one pixel. In the last two, pixels kept from
        // earlier draws would be wrong.
        for (int round = 0; round < 4; ++round) {
            if (round == 2) {
                scene.randomise(tiles[6]);
                tilemap_dirty_tile(scene.layer, 6);
            }
            if (round == 3) startx += 0x10000;
            for (int draw = 0; draw < 4; ++draw) {
                SCOPED_TRACE(round * 4 + draw);
                scene.flags = halves[draw % 2];
                // Cleared before each draw, so what the other half left behind cannot hide a
                // missing pixel.
                bitmap_fill(scene.machine.screen(), BACKGROUND, nullptr);
                bitmap_fill(priority_map, OLD_PRIORITY, nullptr);
                tilemap_render_roz(scene.machine.screen(), &scene.clip, scene.layer, u32(startx),
                                   u32(starty), xx, xy, yx, yy, true, scene.flags, scene.priority);
                ASSERT_TRUE(scene.shows([&](int x, int y) -> std::optional<LayerPixel> {
                    const int source_x = (startx + x * xx + y * yx) >> 16;
                    const int source_y = (starty + x * xy + y * yy) >> 16;
                    return scene.layer_pixel(source_x & (WIDTH - 1), source_y & (HEIGHT - 1));
                }));
            }
        }
    }
}

// A turned walk takes a row in stretches, and chooses the pixels of a stretch without a branch when
// the last one's holes fell raggedly. Rows far longer than a stretch cross tiles that are half
// holes and tiles that have none: every pixel is still the layer's own, wrapped or not.
TEST(Tilemap, RotatesLongRowsPixelByPixel) {
    constexpr int width = 300;
    constexpr int height = 6;
    ScreenMachine machine(width, height, 16);
    machine.md.total_colors = 64;
    machine.open_screen();
    Noise noise(5);
    for (int n = 0; n < COLS * ROWS; ++n) {
        // n / ROWS is the tile's column: even columns mix pen 5 with clear pixels about half and
        // half, odd ones are solid.
        const bool ragged = n / ROWS % 2 == 0;
        tiles[n] = {.color = noise.below(4)};
        for (auto& line : tiles[n].pens) {
            for (u8& pen : line) pen = ragged && noise.below(2) ? u8(CLEAR_PEN) : u8(5);
        }
    }
    Tilemap* layer = tilemap_new(get_tile, tilemap_map_cols, TILEMAP_TYPE_PEN, TILE_WIDTH,
                                 TILE_HEIGHT, COLS, ROWS);
    tilemap_set_clear_pen(layer, CLEAR_PEN);
    // The layer's own pixel and flag maps serve as the reference here, so this test is about the
    // walk, not about how tiles are decoded. The refresh fills both maps before they are read.
    const Bitmap* pixmap = tilemap_refresh(layer);
    const Bitmap* flagmap = tilemap_flagmap(layer);
    // A step of 0x5800 is about a third of a pixel, so 300 screen pixels cover the 32-pixel layer
    // three times over. Without wrap the first row leaves the layer at x 85.
    constexpr int startx = 0x30000, starty = 0x8000, xx = 0x5800, xy = 0x0900, yx = -0x2000,
                  yy = 0x10000;
    for (const bool wrap : {false, true}) {
        SCOPED_TRACE(wrap);
        bitmap_fill(machine.screen(), BACKGROUND, nullptr);
        bitmap_fill(priority_map, 0, nullptr);
        tilemap_render_roz(machine.screen(), nullptr, layer, u32(startx), u32(starty), xx, xy, yx,
                           yy, wrap, 0, 1);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                int source_x = (startx + x * xx + y * yx) >> 16;
                int source_y = (starty + x * xy + y * yy) >> 16;
                // Decided before the masking below, which brings any position back inside the
                // layer.
                const bool inside = u32(source_x) < WIDTH && u32(source_y) < HEIGHT;
                source_x &= WIDTH - 1;
                source_y &= HEIGHT - 1;
                const bool drawn =
                    (wrap || inside) && flagmap->get_pixel(source_x, source_y) == TILE_PIXEL_FRONT;
                ASSERT_EQ(machine.screen()->get_pixel(x, y),
                          drawn ? pixmap->get_pixel(source_x, source_y) : BACKGROUND)
                    << x << ", " << y;
                ASSERT_EQ(priority_map->get_pixel(x, y), drawn ? 1u : 0u) << x << ", " << y;
            }
        }
    }
}

TEST(Tilemap, FetchesOnlyDirtyTilesThatAreSeen) {
    Scene scene(0, ORIENT_ROT0, 16);
    const auto fetches = [&] {
        // The right edge is included, so x runs from 0 to 8 and touches two tiles.
        const Rectangle corner{0, TILE_WIDTH, 0, 0};
        tiles_fetched = 0;
        tilemap_render(scene.machine.screen(), &corner, scene.layer);
        return tiles_fetched;
    };
    EXPECT_EQ(fetches(), 2);
    // The layer has 16 tiles, so index 1000 marks nothing. The two calls after it set values that
    // are already in force, which must not cause any fetching.
    tilemap_dirty_tile(scene.layer, 1000);
    tilemap_set_flip_flags(scene.layer, 0);
    tilemap_set_split_masks(scene.layer, 0, SPLIT_MASKS[0][0], SPLIT_MASKS[0][1]);
    EXPECT_EQ(fetches(), 0);
    tilemap_dirty_tile(scene.layer, 0);
    EXPECT_EQ(fetches(), 1);
    ASSERT_TRUE(state_image_load(state_image_save()));
    // After a load both visible tiles are fetched again, since what they show may depend on the
    // restored state.
    EXPECT_EQ(fetches(), 2);
}

// The last category, 15, drawn by itself in every layer type, orientation and choice of half,
// with tiles that give a category of 15 in the bits above it too: only bits 0-3 are the category,
// so such a tile is category 15 and its transparent pixels stay transparent.
TEST(Tilemap, TheLastCategoryKeepsToItsFourBits) {
    Noise choice(7);
    for (u32 seed = 0; seed < 96 && !HasFailure(); ++seed) {
        SCOPED_TRACE(seed);
        // Dividing by the number of types lets each type meet each orientation, twice in 96 seeds.
        Scene scene(seed, seed / 6 % 8, DEPTHS[choice.below(4)]);
        for (Tile& tile : tiles) tile.category = choice.below(2) ? 15 : 0xff;
        // One tile of another category, which must stay undrawn unless the category is ignored by
        // mistake.
        tiles[0].category = 14;
        tilemap_dirty_all(scene.layer);
        // Leaves out TILEMAP_ALL_CATEGORIES, which some seeds set and which would make the
        // category meaningless.
        scene.flags = 15 | (scene.flags & (TILEMAP_BACK | TILEMAP_IGNORE_TRANSPARENCY));
        tilemap_render(scene.machine.screen(), &scene.clip, scene.layer, scene.flags,
                       scene.priority);
        ASSERT_TRUE(scene.shows([&](int x, int y) -> std::optional<LayerPixel> {
            LayerPixel pixel = scene.layer_pixel(x, y);
            // `selected` compares the whole category, so the model trims 0xff to 15 here.
            pixel.category &= 15;
            return pixel;
        }));
    }
}

// A dirty mark at the first and the last memory index fetches that tile again, once it is seen;
// one at the first index past the layer's memory, or at the largest index, fetches none.
TEST(Tilemap, DirtyMarksReachTheFirstAndLastTileAndNoFurther) {
    struct Row {
        u32 index;
        int fetched;
    };
    constexpr Row rows[] = {{0, 1}, {COLS * ROWS - 1, 1}, {COLS * ROWS, 0}, {0xffffffff, 0}};
    for (const u32 orientation : {ORIENT_ROT0, ORIENT_ROT90, ORIENT_ROT180, ORIENT_ROT270}) {
        Scene scene(0, orientation, 16);
        // The first render fetches the whole layer, so later counts come from the marks alone.
        // Tile 15 begins at x 24, y 12 and is still partly visible on the 28 by 14 screen.
        tilemap_render(scene.machine.screen(), nullptr, scene.layer);
        for (const Row& row : rows) {
            tilemap_dirty_tile(scene.layer, row.index);
            tiles_fetched = 0;
            tilemap_render(scene.machine.screen(), nullptr, scene.layer);
            EXPECT_EQ(tiles_fetched, row.fetched)
                << "index " << row.index << ", orientation " << orientation;
        }
    }
}

TEST(Tilemap, DrawsNothingWhenDisabledOrScrolledBothWays) {
    Scene scene(0, ORIENT_ROT0, 16);
    tilemap_enable(scene.layer, false);
    // The priority of 1 makes a wrongly drawn pixel show in the priority map too.
    tilemap_render(scene.machine.screen(), nullptr, scene.layer, 0, 1);
    tilemap_enable(scene.layer, true);
    tilemap_set_scroll_row_count(scene.layer, 2);
    // A count and a row number far beyond the layer are given on purpose; they have to be
    // tolerated, and with bands on both axes nothing is drawn.
    tilemap_set_scroll_col_count(scene.layer, 100000);
    tilemap_set_row_xscroll(scene.layer, 100000, 1);
    tilemap_render(scene.machine.screen(), nullptr, scene.layer, 0, 1);
    EXPECT_TRUE(scene.shows([](int, int) { return std::optional<LayerPixel>(); }));
}

TEST(Tilemap, BlendsAndMarksPriorityWithoutABitmap) {
    Scene scene(0, ORIENT_ROT0, 32);
    // Tile 0 becomes pen 0 of colour 0 throughout. No dirty mark is needed, because the layer has
    // not been drawn yet.
    tiles[0] = {};
    palette_set_color(0, 200, 100, 0);
    alpha_init();
    alpha_level_select(127);
    // Without a bitmap the render still marks the priority map, 0x10 with 3 added.
    tilemap_render(nullptr, nullptr, scene.layer, 0, 3);
    EXPECT_EQ(priority_map->get_pixel(0, 0), OLD_PRIORITY | 3u);
    tilemap_render(scene.machine.screen(), nullptr, scene.layer, TILEMAP_ALPHA);
    // Level 127 takes half of each side: 200, 100, 0 becomes 0x64, 0x32, 0, and half the
    // background is added to it.
    EXPECT_EQ(scene.machine.screen()->get_pixel(0, 0), 0x643200u + BACKGROUND / 2);
}

TEST(Tilemap, TheViewerShowsTheNewestLayerWhole) {
    Scene scene(1, ORIENT_ROT0, 15);
    Tilemap* newer = tilemap_new(get_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 4, 1, 2);
    // The newest layer is number 0 in the list: two rows of four lines, so 8 high, and not the
    // scene's 16.
    EXPECT_EQ(tilemap_get_size(0).height, 8);
    tilemap_free(newer);
    ASSERT_EQ(tilemap_list_length(), 1);
    // A scroll of -1 puts the layer's last line at the top. The pens are compared without asking
    // `selected`, as the viewer shows transparent pixels too.
    tilemap_viewer_draw(scene.machine.screen(), 0, 30, -1);
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
        EXPECT_EQ(scene.machine.screen()->get_pixel(x, 0),
                  scene.layer_pixel((x + 30) % WIDTH, HEIGHT - 1).pen);
    }
    // The smallest int is a multiple of the width; the largest leaves 15 of the height's 16.
    tilemap_viewer_draw(scene.machine.screen(), 0, INT_MIN, INT_MAX);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            ASSERT_EQ(scene.machine.screen()->get_pixel(x, y),
                      scene.layer_pixel(x, (y + 15) % HEIGHT).pen)
                << x << ", " << y;
        }
    }
}

// Decoded and raw sets, which are stored differently on a turned screen.
TEST(Tilemap, ShowsAnElementAsDrawgfxDoes) {
    constexpr GraphicsLayout decoded{
        8, 4, 3, 4, {0, 1, 2, 3}, {0, 4, 8, 12, 16, 20, 24, 28}, {0, 32, 64, 96}, 128};
    // A raw tile takes a byte a pixel, 32 bytes, so three of them fill the 96 bytes of the ROM
    // exactly; the decoded set needs half of it.
    constexpr GraphicsLayout raw{8, 4, 3, 4, {GFX_RAW_LAYOUT}, {0}, {64}, 256};
    std::array<u8, 96> rom;
    Noise().fill(rom);
    // Eight orientations with the decoded set, then the same eight with the raw one.
    for (u32 n = 0; n < 16; ++n) {
        ScreenMachine machine(8, 4, 16, n % 8);
        machine.open_screen();
        const auto gfx = gfx_element_create(rom, n < 8 ? decoded : raw);
        gfx_set_colors(*gfx, 32, 4);
        Machine->gfx[0] = gfx.get();
        // Code 5 in a set of three elements wraps to 5 % 3 = 2, the element that drawgfx is asked
        // for below, with the same colour and flip.
        const auto flipped_tile = [](u32) { tile_info_set(0, 5, 3, TILEINFO_FLIP_X); };
        Tilemap* layer =
            tilemap_new(flipped_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 4, 1, 1);
        tilemap_render(machine.screen(), nullptr, layer);

        const auto expected = bitmap_create(8, 4);
        drawgfx(expected.get(), gfx.get(), 2, 3, true, false, 0, 0, nullptr, DRAW_OPAQUE, 0);
        for (int i = 0; i < 32; ++i) {
            ASSERT_EQ(machine.screen()->get_pixel(i % 8, i / 8), expected->get_pixel(i % 8, i / 8))
                << n;
        }
    }
}

// Global because the tile callback is a lambda without captures and can reach no local variable.
bool first_tile_has_element = false;

// A code whose set has no element is blank, whatever tile was rendered before it.
TEST(Tilemap, ShowsACodeWithoutAnElementAsBlank) {
    constexpr GraphicsLayout layout{
        8, 4, 3, 4, {0, 1, 2, 3}, {0, 4, 8, 12, 16, 20, 24, 28}, {0, 32, 64, 96}, 128};
    std::array<u8, 96> rom;
    Noise().fill(rom);
    std::vector<u32> blank_tiles[2];
    for (const bool first_has_element : {false, true}) {
        ScreenMachine machine(16, 4, 16, 0);
        machine.open_screen();
        const auto gfx = gfx_element_create(rom, layout);
        gfx_set_colors(*gfx, 32, 4);
        Machine->gfx[0] = gfx.get();
        first_tile_has_element = first_has_element;
        const auto get = [](u32 index) {
            // Set 5 has no element, unlike set 0. Tile 1 is blank in both runs, while tile 0
            // leaves real pixels behind in the second one.
            tile_info_set(index == 0 && first_tile_has_element ? 0 : 5, 5, 3);
        };
        Tilemap* layer = tilemap_new(get, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 4, 2, 1);
        tilemap_render(machine.screen(), nullptr, layer);
        for (int i = 0; i < 32; ++i) {
            // Reads the right-hand tile, x 8 to 15, which is the blank one.
            blank_tiles[first_has_element].push_back(machine.screen()->get_pixel(8 + i % 8, i / 8));
        }
    }
    // Equal pixels in both runs mean that nothing of the first tile leaked into the blank one.
    EXPECT_EQ(blank_tiles[true], blank_tiles[false]);
}

}  // namespace
}  // namespace vesk
