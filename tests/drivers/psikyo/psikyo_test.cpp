#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "base/bits.h"
#include "core/machine.h"
#include "drivers/psikyo/psikyo_video.h"
#include "support/board_rig.h"
#include "support/control_probe.h"
#include "video/bitmap.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

// Every pixel of every tile and sprite is pen 1.
void pen_1_tiles(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region == REGION_TYPE_GFX1 || region == REGION_TYPE_GFX2 || region == REGION_TYPE_GFX3) {
        std::ranges::fill(bytes, 0x11);
    }
}

constexpr u32 sprite_attr = 0x400000;
constexpr u32 sprite_list = 0x401800;
constexpr u32 layer_0 = 0x800000;
constexpr u32 vregs = 0x804000;
constexpr u32 layer_0_pens = 2048;

// Layer 0 in its tall shape, layer 1 off and no sprites; every tile of layer 0 is code 0 in colour
// 0 but the top left one, in colour 1.
BoardRig& show_layer_0(BoardRig& board) {
    board.write<u32>(sprite_list, 0xffff'0000);
    board.write<u32>(vregs + 0x410, 0x000);
    board.write<u32>(vregs + 0x414, 0x001);
    board.write<u32>(layer_0, 0x2000'0000);
    return board;
}

// Each line of the screen takes the x scroll of its own word: line 5 alone moves.
TEST(Psikyo, TheLineScrollMovesOneLine) {
    BoardRig board("sngkace", pen_1_tiles);
    show_layer_0(board);
    board.write<u32>(vregs + 4 * 2, 0x0000'0010);  // word 5: 16 pixels
    board.draw();
    EXPECT_EQ(board.color_at(0, 4), layer_0_pens + 16 + 1);
    EXPECT_EQ(board.color_at(0, 5), layer_0_pens + 1);
    EXPECT_EQ(board.color_at(0, 6), layer_0_pens + 16 + 1);
    EXPECT_EQ(board.color_at(15, 5), layer_0_pens + 1);

    // The y scroll picks which layer line a screen line shows, and its word moves with it: the
    // screen's line 5 still takes word 5.
    board.write<u32>(vregs + 0x400, 8);
    board.draw();
    EXPECT_EQ(board.color_at(0, 4), layer_0_pens + 16 + 1);
    EXPECT_EQ(board.color_at(0, 5), layer_0_pens + 1);
    EXPECT_EQ(board.color_at(0, 8), layer_0_pens + 1);  // layer line 16: the row below
}

// The square shape reads the same RAM as 64 tiles a row.
TEST(Psikyo, TheSquareShapeHasSixtyFourTilesARow) {
    BoardRig board("sngkace", pen_1_tiles);
    show_layer_0(board);
    board.write<u32>(layer_0 + 4 * 16, 0x2000'0000);  // tile 32
    board.draw();
    EXPECT_EQ(board.color_at(0, 16), layer_0_pens + 16 + 1);
    board.write<u32>(vregs + 0x410, 0x100);
    board.draw();
    EXPECT_EQ(board.color_at(0, 16), layer_0_pens + 1);
    EXPECT_EQ(board.color_at(32 * 16, 0), 0u) << "outside the screen";
    EXPECT_EQ(board.color_at(0, 0), layer_0_pens + 16 + 1);
}

u32 sprite_word_pair(u16 high, u16 low) { return u32(high) << 16 | low; }

// An entry: its place, its size in tiles, its zoom steps and its colour.
void put_sprite(BoardRig& board, u32 entry, int x, int y, int tiles, u32 zoom, u32 color) {
    const u16 size = u16((tiles - 1) << 9 | zoom << 12);
    board.write<u32>(sprite_attr + 8 * entry,
                     sprite_word_pair(u16((y & 0x1ff) | size), u16((x & 0x1ff) | size)));
    board.write<u32>(sprite_attr + 8 * entry + 4, sprite_word_pair(u16(color << 8), 0));
}

TEST(Psikyo, TheLastSpriteOfTheListLiesInFront) {
    BoardRig board("sngkace", pen_1_tiles);
    show_layer_0(board);
    put_sprite(board, 0, 40, 50, 1, 0, 2);
    put_sprite(board, 1, 48, 50, 1, 0, 3);
    put_sprite(board, 2, 0x181, 100, 8, 0, 4);  // 8 x 8 tiles from x = -127
    board.write<u32>(sprite_list, 0x0000'0001);
    board.write<u32>(sprite_list + 4, 0x0002'ffff);
    board.draw();
    EXPECT_EQ(board.extent_of(2 * 16 + 1), (Rectangle{40, 47, 50, 65}));
    EXPECT_EQ(board.extent_of(3 * 16 + 1), (Rectangle{48, 63, 50, 65}));
    EXPECT_EQ(board.extent_of(4 * 16 + 1), (Rectangle{0, 0, 100, 223}));

    // A shrunk sprite's tiles overlap: step 4 gives a pitch of 12.875 pixels and tiles of 13.875,
    // so its second row starts on line 62 and ends on line 75.
    put_sprite(board, 0, 40, 50, 2, 4, 2);
    board.draw();
    EXPECT_EQ(board.extent_of(2 * 16 + 1), (Rectangle{40, 65, 50, 75}));
    EXPECT_EQ(board.color_at(64, 62), 2 * 16 + 1);
    EXPECT_EQ(board.color_at(40, 75), 2 * 16 + 1);
    EXPECT_EQ(board.color_at(40, 76), layer_0_pens + 1);

    // Bit 0 of the list's last long turns all sprites off.
    board.write<u32>(sprite_list + 0x7fc, 1);
    board.draw();
    EXPECT_TRUE(board.extent_of(3 * 16 + 1).empty());
}

// Layer 1's tiles are clear in their upper eight rows and pen 1 below, layer 0's are pen 2, and
// the sprites' pen 1. The later boards keep layer 1's tiles in the second megabyte of layer 0's.
void half_clear_front(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const bool front = region == REGION_TYPE_GFX3 || i >= 0x100000;
        if (region == REGION_TYPE_GFX1) bytes[i] = 0x11;
        if (region == REGION_TYPE_GFX2 || region == REGION_TYPE_GFX3)
            bytes[i] = !front ? 0x22 : i % 128 < 64 ? 0xff : 0x11;  // 8 bytes a row
    }
}

// The back layer shows where the front layer's pen is clear, and a sprite behind the front layer
// only there, on a monitor on its side and on an upright one, to the screen's edges.
TEST(Psikyo, TheBackLayerAndSpritesBehindShowWhereTheFrontLayerIsClear) {
    constexpr u32 layer_1_pens = 3072;
    for (const char* game : {"sngkace", "btlkrodj"}) {
        BoardRig board(game, half_clear_front);
        board.write<u32>(vregs + 0x410, 0x000);
        board.write<u32>(vregs + 0x414, 0x000);
        put_sprite(board, 0, 40, 50, 1, 0, 2);
        board.write<u32>(sprite_attr + 4, sprite_word_pair(2 << 8 | 0x40, 0));  // behind
        put_sprite(board, 1, 100, 50, 1, 0, 3);
        board.write<u32>(sprite_list, 0x0000'0001);
        board.write<u32>(sprite_list + 4, 0xffff'0000);
        board.draw();
        for (const int y : {0, 7, 8, 15, 50, 55, 56, 63, 64, 65, 216, 223}) {
            const bool clear = y % 16 < 8;
            for (const int x : {0, 39, 40, 55, 100, 115, 319}) {
                const bool behind = x >= 40 && x <= 55 && y >= 50 && y <= 65;
                const bool in_front = x >= 100 && x <= 115 && y >= 50 && y <= 65;
                const u32 expected = in_front          ? 3 * 16 + 1
                                     : behind && clear ? 2 * 16 + 1
                                     : clear           ? layer_0_pens + 2
                                                       : layer_1_pens + 1;
                EXPECT_EQ(board.color_at(x, y), expected) << game << " at " << x << ", " << y;
            }
        }
    }
}

// Layer tiles of noise, so that clear pixels lie anywhere in them.
void noise_layer_tiles(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX2 || file.region->region == REGION_TYPE_GFX3) {
        Noise(bytes.size()).fill(bytes);
    }
}

// Both layers of noise, each line scrolled its own way, and a sprite behind the front layer: a
// monitor mirrored either way or both, as the user may turn it, shows the same picture, whether the
// game's lines lie along the bitmap's rows or side by side down its columns.
TEST(Psikyo, TheLayersAndASpriteBehindShowTheSamePictureOnAMirroredMonitor) {
    for (const char* game : {"sngkace", "btlkrodj"}) {
        std::vector<u32> upright;
        for (const u32 mirror : {0u, ORIENT_FLIP_X, ORIENT_FLIP_Y, ORIENT_FLIP_X | ORIENT_FLIP_Y}) {
            BoardRig board(game, noise_layer_tiles);
            // The elements are decoded for the axes alone, so the mirrors can be turned on after,
            // for a bitmap made then.
            Machine->orientation ^= mirror;
            const Rectangle& area = Machine->visible_area;
            const BitmapPtr screen =
                bitmap_create(Machine->mdesc->screen_width, Machine->mdesc->screen_height);
            ASSERT_NE(screen, nullptr);
            Noise noise(3);
            for (u32 at = layer_0; at < vregs + 0x410; at += 4)
                board.write<u32>(at, u32(noise.next()));
            board.write<u32>(vregs + 0x410, 0x000);
            board.write<u32>(vregs + 0x414, 0x100);
            // 8 x 8 tiles, from a place on no multiple of 8 either way.
            put_sprite(board, 0, 101, 37, 8, 0, 2);
            board.write<u32>(sprite_attr + 4, sprite_word_pair(2 << 8 | 0x40, 0));  // behind
            board.write<u32>(sprite_list, 0x0000'ffff);
            psikyo_vupdate(screen.get(), &area);
            std::vector<u32> picture;
            for (int y = area.min_y; y <= area.max_y; ++y) {
                for (int x = area.min_x; x <= area.max_x; ++x)
                    picture.push_back(screen->get_pixel(x, y));
            }
            if (mirror == 0) {
                // Each layer shows through somewhere.
                constexpr u32 layer_1_pens = 3072;
                EXPECT_TRUE(std::ranges::any_of(
                    picture, [](u32 pen) { return pen >= layer_0_pens && pen < layer_1_pens; }));
                EXPECT_TRUE(
                    std::ranges::any_of(picture, [](u32 pen) { return pen >= layer_1_pens; }));
                // And the sprite, where the front layer is clear.
                EXPECT_TRUE(std::ranges::any_of(picture, [](u32 pen) { return pen < 2048; }));
                upright = std::move(picture);
            } else {
                EXPECT_TRUE(picture == upright) << game << " mirrored " << mirror;
            }
        }
    }
}

// Layer and sprite tiles of noise, with pen 15, the clear one, in a third of their bytes.
void noise_tiles(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region != REGION_TYPE_GFX1 && region != REGION_TYPE_GFX2 && region != REGION_TYPE_GFX3)
        return;
    Noise(bytes.size()).fill(bytes);
    for (size_t i = 0; i < bytes.size(); i += 3) bytes[i] |= 0xf0;
}

// A draw of part of the screen, as a partial update makes one, shows there what a draw of the
// whole screen shows: both layers and a list of sprites of noise, some behind the front layer,
// through clips of every shape.
TEST(Psikyo, APartOfTheScreenDrawnAloneShowsWhatTheWholeShowsThere) {
    for (const char* game : {"sngkace", "btlkrodj"}) {
        BoardRig board(game, noise_tiles);
        Noise noise(5);
        for (u32 at = sprite_attr; at < sprite_list; at += 4) board.write<u32>(at, noise.next());
        for (u32 at = sprite_list; at < sprite_list + 0x7fc; at += 4)
            board.write<u32>(at, noise.next() & 0x03ff'03ffu);  // entries, none ending the list
        board.write<u32>(sprite_list + 0x7fc, 0);
        for (u32 at = layer_0; at < vregs + 0x410; at += 4) board.write<u32>(at, noise.next());
        board.write<u32>(vregs + 0x410, 0x000);
        board.write<u32>(vregs + 0x414, 0x100);
        const Rectangle area = Machine->visible_area;
        const auto screen = [] {
            BitmapPtr bitmap =
                bitmap_create(Machine->mdesc->screen_width, Machine->mdesc->screen_height);
            bitmap_fill(bitmap.get(), 0xffff);
            return bitmap;
        };
        const BitmapPtr whole = screen();
        psikyo_vupdate(whole.get(), &area);
        int sprite_pixels = 0;
        for (int y = area.min_y; y <= area.max_y; ++y) {
            for (int x = area.min_x; x <= area.max_x; ++x)
                sprite_pixels += whole->get_pixel(x, y) < layer_0_pens;
        }
        ASSERT_GT(sprite_pixels, 1000) << game << ": sprites show";
        for (int n = 0; n < 8; ++n) {
            const auto span = [&](int low, int high) {
                const int a = low + int(noise.below(u32(high - low + 1)));
                const int b = low + int(noise.below(u32(high - low + 1)));
                return std::pair{std::min(a, b), std::max(a, b)};
            };
            const auto [min_x, max_x] = span(area.min_x, area.max_x);
            const auto [min_y, max_y] = span(area.min_y, area.max_y);
            // Bands of lines across the whole width, as a raster split draws them, and others.
            const Rectangle clip = n < 4 ? Rectangle{area.min_x, area.max_x, min_y, max_y}
                                         : Rectangle{min_x, max_x, min_y, max_y};
            const BitmapPtr part = screen();
            psikyo_vupdate(part.get(), &clip);
            for (int y = clip.min_y; y <= clip.max_y; ++y) {
                for (int x = clip.min_x; x <= clip.max_x; ++x) {
                    ASSERT_EQ(part->get_pixel(x, y), whole->get_pixel(x, y))
                        << game << " at " << x << ", " << y << " in " << clip.min_x << "-"
                        << clip.max_x << " x " << clip.min_y << "-" << clip.max_y;
                }
            }
        }
    }
}

// Sprite tiles whose pixels differ along both their rows and their columns.
void uneven_sprite_tiles(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_GFX1) return;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i * 37 + i / 8 * 11);
}

// Moved, a sprite's picture moves with it, and each edge of the screen cuts off what lies beyond:
// so the tiles of a sprite across an edge show what they showed whole, flipped and shrunk or not.
TEST(Psikyo, ASpriteAcrossTheScreensEdgesShowsTheRestOfItself) {
    BoardRig board("sngkace", uneven_sprite_tiles);  // every tile index reads tile 0
    board.write<u32>(vregs + 0x410, 1);              // both layers off
    board.write<u32>(vregs + 0x414, 1);
    board.write<u32>(sprite_list, 0x0000'ffff);
    constexpr int size = 34, from_x = 20, from_y = 30;
    const std::pair<int, int> across_edges[] = {{-7, -9}, {300, 205}};
    for (const u32 zoom : {0u, 4u}) {
        for (u32 flips = 0; flips < 4; ++flips) {
            const u32 color = 5 | flips << 6;  // the flips are the colour's top bits
            put_sprite(board, 0, from_x, from_y, 2, zoom, color);
            board.draw();
            std::vector<u32> whole;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x)
                    whole.push_back(board.color_at(from_x + x, from_y + y));
            }
            for (const auto& [to_x, to_y] : across_edges) {
                put_sprite(board, 0, to_x, to_y, 2, zoom, color);
                board.draw();
                for (int y = std::max(0, -to_y); y < std::min(size, 224 - to_y); ++y) {
                    for (int x = std::max(0, -to_x); x < std::min(size, 320 - to_x); ++x) {
                        ASSERT_EQ(board.color_at(to_x + x, to_y + y), whole[size_t(y * size + x)])
                            << "zoom " << zoom << ", flips " << flips << ", at " << to_x + x << ", "
                            << to_y + y;
                    }
                }
            }
        }
    }
}

// The layers of `half_clear_front` under sprite tiles whose pixels differ along both their rows
// and their columns, some of them clear.
void uneven_sprites_over_half_clear_front(const RomFile& file, std::span<u8> bytes) {
    half_clear_front(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) uneven_sprite_tiles(file, bytes);
}

// A sprite behind the front layer takes each pixel where its tile's pen is not clear, shown or
// hidden by the layer, and leaves the rest to the sprites behind it: so a sprite further down the
// list, in front of the layer, shows exactly through the nearer one's clear pixels, and nowhere
// where the nearer one is hidden. Each sprite's pixels are those that drawing it alone over
// nothing gives, mirrored and shrunk or not.
TEST(Psikyo, ASpriteShowsThroughTheClearPixelsOfOneBehindTheFrontLayer) {
    constexpr u32 layer_1_pens = 3072;
    constexpr u32 none = 0xffff;
    // Zoom steps 0, 4 and 15 draw a tile 128, 111 and 75 128ths of its size.
    const std::pair<u32, int> zooms[] = {{0, SCALE_ONE}, {4, 111 * 512}, {15, 75 * 512}};
    for (const char* game : {"sngkace", "btlkrodj"}) {
        BoardRig board(game, uneven_sprites_over_half_clear_front);
        board.write<u32>(vregs + 0x410, 0x000);
        board.write<u32>(vregs + 0x414, 0x000);
        board.write<u32>(sprite_list, 0x0001'0000);
        board.write<u32>(sprite_list + 4, 0xffff'0000);
        const Rectangle& area = Machine->visible_area;
        const auto alone = [&](u32 color, bool flip_x, bool flip_y, int x, int y, int scale) {
            BitmapPtr picture =
                bitmap_create(Machine->mdesc->screen_width, Machine->mdesc->screen_height);
            bitmap_fill(picture.get(), none);
            drawgfxzoom(picture.get(), Machine->gfx[0], 0, color, flip_x, flip_y, x, y, &area,
                        DRAW_PEN, 15, scale, scale);
            return picture;
        };
        const BitmapPtr farther = alone(3, false, false, 64, 44, SCALE_ONE);
        for (const auto& [zoom, scale] : zooms) {
            for (u32 flips = 0; flips < 4; ++flips) {
                const u32 color = 2 | flips << 6;  // the flips are the colour's top bits
                put_sprite(board, 0, 60, 40, 1, zoom, color);
                board.write<u32>(sprite_attr + 4, sprite_word_pair(u16(color << 8 | 0x40), 0));
                put_sprite(board, 1, 64, 44, 1, 0, 3);
                board.draw();
                const BitmapPtr nearer = alone(color, flips & 1, flips & 2, 60, 40, scale);
                for (int y = 36; y < 64; ++y) {
                    for (int x = 56; x < 84; ++x) {
                        const u32 layer = y % 16 < 8 ? layer_0_pens + 2 : layer_1_pens + 1;
                        const u32 near = nearer->get_pixel(x, y), far = farther->get_pixel(x, y);
                        const u32 expected = near != none  ? (y % 16 < 8 ? near : layer)
                                             : far != none ? far
                                                           : layer;
                        ASSERT_EQ(board.color_at(x, y), expected)
                            << game << ", zoom " << zoom << ", flips " << flips << ", at " << x
                            << ", " << y;
                    }
                }
            }
        }
    }
}

// A command raises the busy bit until the Z80 acknowledges it; with sound off none is taken.
TEST(Psikyo, TheBusyBitStandsUntilTheZ80Acknowledges) {
    BoardRig board("gunbird");
    const auto busy = [&] { return bit(board.read<u32>(0xc00000), 7); };
    ASSERT_NE(Machine->audio_sample_rate, 0);
    EXPECT_FALSE(busy());
    board.write<u32>(0xc00010, 0x12);
    EXPECT_TRUE(busy());
    board.out(0x0c, 0, 1);
    EXPECT_FALSE(busy());

    const int sample_rate = std::exchange(Machine->audio_sample_rate, 0);
    board.write<u32>(0xc00010, 0x34);
    EXPECT_FALSE(busy());
    Machine->audio_sample_rate = sample_rate;
}

// Battle K-Road's players have six buttons: the second port carries buttons 4 to 6 of each, each
// on a bit of its own.
TEST(Psikyo, BattleKRoadsSecondPortCarriesButtonsFourToSix) {
    BoardRig board("btlkrodj");
    const u32 idle = board.read<u32>(0xc00000);
    struct Button {
        int player;
        u32 type;
        int bit;
    };
    for (const Button button :
         {Button{2, IPT_BUTTON4, 9}, Button{2, IPT_BUTTON5, 10}, Button{2, IPT_BUTTON6, 11},
          Button{1, IPT_BUTTON4, 13}, Button{1, IPT_BUTTON5, 14}, Button{1, IPT_BUTTON6, 15}}) {
        hold_active_low(button.type, button.player, true);
        board.run_frames(1);
        const u32 held = board.read<u32>(0xc00000);
        hold_active_low(button.type, button.player, false);
        board.run_frames(1);
        EXPECT_EQ(idle ^ held, 1u << button.bit)
            << "player " << button.player << ", button type " << button.type;
    }
}

}  // namespace
}  // namespace vesk
