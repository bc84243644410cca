// Toaplan's flipped screens, whole: one tile of each layer and sprites overlapping them, in
// colours of their own, drawn upright and then flipped, on each board's way of turning its
// picture. What showed at (x, y) of the visible area shows at its mirror across that area, facing
// the other way.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "base/noise.h"
#include "support/half_turn.h"
#include "support/place_probe.h"

namespace vesk {
namespace {

// The mirror of an element's first pixel across a visible area, as a place upright and flipped.
Place turned(const char* what, ElementUse element, int x, int y, const Rectangle& shown) {
    return {what, element, pixel(x, y),
            pixel(shown.min_x + shown.max_x - x, shown.min_y + shown.max_y - y)};
}

// The first-generation boards flip the BCU's layers and the FCU's sprites each by a register of
// its own, and the layers' flipped offsets (11-17 across where upright they are 501-495, 255 down
// where upright 257, or 271 on an upright screen whose visible area starts at line 16) are met by
// the program's scroll registers: flipped, layer n's x register is (upright offset - flipped
// offset) << 7 and its y register 2 more than upright. Cell (20, 20) of each layer, at (160, 160)
// in the layer, shows upright at 160 + 11 + 2 (n - 1) across and 160 + 21 down with the y registers
// at 234.
struct Toaplan1Board {
    const char* game;
    u32 bcu, fcu, tile_offsets;
    Rectangle shown;
};

TEST(Toaplan1FlipProbe, TheFourLayersAndTheSpritesTurnTogether) {
    const Toaplan1Board boards[] = {
        {"truxton", 0x100000, 0x0c0000, 0x1c0000, {0, 319, 0, 239}},
        {"hellfire", 0x100000, 0x140000, 0x180000, {0, 319, 16, 255}},
    };
    for (const Toaplan1Board& t : boards) {
        const auto draw = [t](BoardRig& b, bool on) {
            b.write<u16>(t.bcu, on);
            b.write<u16>(t.tile_offsets + 6, on ? 0x8000 : 0);
            for (int layer = 0; layer < 4; ++layer) {
                const u32 scroll = t.bcu + 0x10 + 4 * u32(layer);
                const int upright_x = 501 - 2 * layer;
                const int flipped_x = 11 + 2 * layer;
                b.write<u16>(scroll, on ? u16((upright_x - flipped_x) << 7) : 0);
                b.write<u16>(scroll + 2, u16((on ? 236 : 234) << 7));
                b.write<u16>(t.bcu + 2, u16(layer << 12 | (20 * 64 + 20)));
                b.write<u16>(t.bcu + 4, u16(0x3000 | (5 + layer)));
                b.write<u16>(t.bcu + 6, u16(0x123 + layer));
            }
            // A sprite of one tile over the layers, and one of 2 x 2 tiles whose first tile
            // ends at the far corner.
            b.write<u16>(t.fcu + 2, 0);
            for (const u16 word : {0x0040, 0x1000 | 1 << 6 | 2, 165 << 7, 175 << 7, 0x0050,
                                   0x1000 | 2 << 6 | 3, 200 << 7, 60 << 7}) {
                b.write<u16>(t.fcu + 4, word);
            }
            b.write<u16>(t.fcu + 2, 1);
            b.write<u16>(t.fcu + 6, 0x11);
            b.write<u16>(t.fcu + 6, 0x22);
            b.run_frames(1);  // what the end of the frame buffered
        };
        const Rectangle& s = t.shown;
        expect_places({t.game,
                       [](BoardRig&) {},
                       draw,
                       {turned("layer 1", {0, 0x123, 5}, 171, 181, s),
                        turned("layer 2", {0, 0x124, 6}, 173, 181, s),
                        turned("layer 3", {0, 0x125, 7}, 175, 181, s),
                        turned("layer 4", {0, 0x126, 8}, 177, 181, s),
                        turned("sprite", {1, 0x40, 2}, 165, 175, s),
                        turned("2 x 2 sprite", {1, 0x50, 3}, 200, 60, s)}});
    }
}

// The same boards with the four layers, the sprite list and its size table in noise, each alone
// and then together, against the upright picture turned half round.
TEST(Toaplan1FlipProbe, NoiseInEveryLayerTurnsHalfRound) {
    const Toaplan1Board boards[] = {
        {"truxton", 0x100000, 0x0c0000, 0x1c0000, {0, 319, 0, 239}},
        {"hellfire", 0x100000, 0x140000, 0x180000, {0, 319, 16, 255}},
    };
    for (const Toaplan1Board& t : boards) {
        FlippedBoard board{t.game, {}, [t](BoardRig& b, bool on) {
                               b.run_frames(1);  // the sprite list buffered
                               b.write<u16>(t.bcu, on);
                               b.write<u16>(t.tile_offsets + 6, on ? 0x8000 : 0);
                               for (int layer = 0; layer < 4; ++layer) {
                                   const u32 scroll = t.bcu + 0x10 + 4 * u32(layer);
                                   const int shift = (501 - 2 * layer) - (11 + 2 * layer);
                                   b.write<u16>(scroll, on ? u16(shift << 7) : 0);
                                   b.write<u16>(scroll + 2, u16((on ? 236 : 234) << 7));
                               }
                           }};
        board.same_frame = true;
        constexpr const char* names[] = {"layer 1", "layer 2", "layer 3", "layer 4"};
        for (int layer = 0; layer < 4; ++layer) {
            board.layers.push_back({names[layer], [t, layer](BoardRig& b) {
                                        Noise noise(u64(layer + 1));
                                        b.write<u16>(t.bcu + 2, u16(layer << 12));
                                        for (u32 pair = 0; pair < 0x1000; ++pair) {
                                            b.write<u16>(t.bcu + 2, u16(layer << 12 | pair));
                                            b.write<u16>(t.bcu + 4, u16(noise.next()));
                                            b.write<u16>(t.bcu + 6, u16(noise.next()));
                                        }
                                    }});
        }
        board.layers.push_back({"sprites", [t](BoardRig& b) {
                                    Noise noise(9);
                                    b.write<u16>(t.fcu + 2, 0);
                                    for (u32 i = 0; i < 0x400; ++i)
                                        b.write<u16>(t.fcu + 4, u16(noise.next()));
                                    b.write<u16>(t.fcu + 2, 0);
                                    for (u32 i = 0; i < 0x40; ++i)
                                        b.write<u16>(t.fcu + 6, u16(noise.next() & 0x33));
                                }});
        expect_half_turns(board);
    }
}

// Rally Bike flips its four layers by the BCU alone, with offsets of its own (122-128 across
// where upright 19-13, 504 down where upright 273), which the program's scrolls meet (x registers
// (upright - flipped offset) << 7, y 3 where upright 234); its sprites it places itself, mirrored
// with their own flips set (X' = 381 - X, Y' = 256 - Y). Cell (20, 20) of layer n shows upright
// at (141 + 2n, 165); a sprite at (X - 31, Y - 16).
TEST(Toaplan1FlipProbe, RallyBikesLayersAndTheProgramsMirroredSpriteTurnTogether) {
    const auto draw = [](BoardRig& b, bool on) {
        b.write<u16>(0x100000, on);
        for (int layer = 0; layer < 4; ++layer) {
            const u32 scroll = 0x100010 + 4 * u32(layer);
            const int upright_x = 19 - 2 * layer;
            const int flipped_x = 122 + 2 * layer;
            b.write<u16>(scroll, on ? u16(((upright_x - flipped_x) & 0x1ff) << 7) : 0);
            b.write<u16>(scroll + 2, u16((on ? 3 : 234) << 7));
            b.write<u16>(0x100002, u16(layer << 12 | (20 * 64 + 20)));
            b.write<u16>(0x100004, u16(0x3000 | (5 + layer)));
            b.write<u16>(0x100006, u16(0x123 + layer));
        }
        const u16 sprite[4] = {0x040, u16(0x400 | (on ? 0x300 : 0) | 2), u16((on ? 181 : 200) << 7),
                               u16((on ? 76 : 180) << 7)};
        for (u32 i = 0; i < 4; ++i) b.write<u16>(0x0c0000 + 2 * i, sprite[i]);
        b.run_frames(1);  // what the end of the frame buffered
    };
    const Rectangle shown{0, 319, 0, 239};
    expect_places({"rallybik",
                   [](BoardRig&) {},
                   draw,
                   {turned("layer 1", {0, 0x123, 5}, 141, 165, shown),
                    turned("layer 2", {0, 0x124, 6}, 143, 165, shown),
                    turned("layer 3", {0, 0x125, 7}, 145, 165, shown),
                    turned("layer 4", {0, 0x126, 8}, 147, 165, shown),
                    turned("sprite", {1, 0x40, 2}, 169, 164, shown)}});
}

// The second-generation controllers flip each layer and the sprites by the register's bit 7, with
// offsets of their own that the program's register values meet: the layers are 512 pixels square
// on a 512 x 512 screen that shows 320 x 240, so flipped they are mirrored across the 512 and the
// program moves them by 320 across and 240 down (layer x data 0x229, 0x227, 0x225 + 320, y data
// 0x210 + 240); the sprites land 8 short of the mirror, which sprite data 8 below 0x17b and 0x108
// meets. The text layer turns by its line select, its lines scrolled 362 (the clamp, 320 past its
// flipped offset of 42) where upright they are at 468. Cell (10, 10) of each layer and the text's
// cell (20, 20) show at (160, 160) upright.
struct Gp9001 {
    const char* game;
    int number;  // of the controller
    u32 pointer, data, select, control;
    u32 text;  // and its line select at + 0x2000, its line scrolls at + 0x3000; 0: none
};

// The eight scroll registers, upright or flipped (register bit 7), as the program writes them.
void set_registers(BoardRig& b, const Gp9001& vc, bool flipped) {
    constexpr u16 upright_data[8] = {0x1d6, 0x1ef, 0x1d8, 0x1ef, 0x1da, 0x1ef, 0x1cc, 0x1ef};
    constexpr u16 flipped_data[8] = {0x229 + 320, 0x210 + 240, 0x227 + 320, 0x210 + 240,
                                     0x225 + 320, 0x210 + 240, 0x17b - 8,   0x108 - 8};
    for (u16 reg = 0; reg < 8; ++reg) {
        b.write<u16>(vc.select, u16(reg | (flipped ? 0x80 : 0)));
        b.write<u16>(vc.control, flipped ? flipped_data[reg] : upright_data[reg]);
    }
}

TEST(Toaplan2FlipProbe, TheLayersTheTextAndTheSpritesTurnTogether) {
    const Gp9001 boards[] = {
        {"tekipaki", 0, 0x140000, 0x140004, 0x140008, 0x14000c, 0},
        {"dogyuun", 1, 0x500000, 0x500004, 0x500008, 0x50000c, 0},
        {"truxton2", 0, 0x200000, 0x200004, 0x200008, 0x20000c, 0x400000},
    };
    const Rectangle shown{0, 319, 0, 239};
    for (const Gp9001& vc : boards) {
        const auto draw = [vc](BoardRig& b, bool on) {
            set_registers(b, vc, on);
            const auto write_at = [&](u16 pointer, std::initializer_list<u16> words) {
                b.write<u16>(vc.pointer, pointer);
                for (const u16 word : words) b.write<u16>(vc.data, word);
            };
            constexpr u16 cell = 2 * (32 * 10 + 10);
            write_at(cell, {0x0305, 0x0012});
            write_at(0x800 + cell, {0x0307, 0x0034});
            write_at(0x1000 + cell, {0x0309, 0x0056});
            // A sprite of one tile over the layers, and one of 2 x 2 tiles.
            write_at(0x1800, {0x8408, 0x0040, 164 << 7, 166 << 7, 0x840c, 0x0048, 200 << 7 | 1,
                              60 << 7 | 1});
            if (vc.text) {
                b.write<u16>(vc.text + 0x2000, on ? 0x0000 : 0x8000);
                for (u32 line = 0; line < 0x100; ++line)
                    b.write<u16>(vc.text + 0x3000 + 2 * line, on ? 362 : 468);
                b.write<u16>(vc.text + 2 * (64 * 20 + 20), u16(4 << 10 | 0x21));
            }
            b.run_frames(2);  // sprites show two frames after they are written
        };
        const int tiles = 2 * vc.number;
        std::vector<Place> places = {turned("background", {tiles, 0x12, 5}, 160, 160, shown),
                                     turned("foreground", {tiles, 0x34, 7}, 160, 160, shown),
                                     turned("top layer", {tiles, 0x56, 9}, 160, 160, shown),
                                     turned("sprite", {tiles + 1, 0x40, 2}, 164, 166, shown),
                                     turned("2 x 2 sprite", {tiles + 1, 0x48, 3}, 200, 60, shown)};
        if (vc.text) places.push_back(turned("text", {2, 0x21, 64 + 4}, 160, 160, shown));
        expect_places({vc.game, [](BoardRig&) {}, draw, places});
    }
}

// The same controllers with every layer, the text and the sprite list in noise, each alone and
// then together, against the upright picture turned half round.
TEST(Toaplan2FlipProbe, NoiseInEveryLayerTurnsHalfRound) {
    struct Board {
        const char* game;
        std::vector<Gp9001> controllers;
        u32 characters;  // the text's character RAM; 0: none
    };
    const Board boards[] = {
        {"tekipaki", {{"tekipaki", 0, 0x140000, 0x140004, 0x140008, 0x14000c, 0}}, 0},
        {"truxton2", {{"truxton2", 0, 0x200000, 0x200004, 0x200008, 0x20000c, 0x400000}}, 0x500000},
        // Two controllers, each flipped by its own registers.
        {"dogyuun",
         {{"dogyuun", 0, 0x300000, 0x300004, 0x300008, 0x30000c, 0},
          {"dogyuun", 1, 0x500000, 0x500004, 0x500008, 0x50000c, 0}},
         0},
    };
    constexpr const char* names[2][4] = {
        {"background", "foreground", "top layer", "sprites"},
        {"second background", "second foreground", "second top layer", "second sprites"}};
    for (const Board& board : boards) {
        FlippedBoard flipped{board.game, {}, [board](BoardRig& b, bool on) {
                                 b.run_frames(2);  // sprites show two frames after they are written
                                 for (const Gp9001& vc : board.controllers) {
                                     set_registers(b, vc, on);
                                     if (!vc.text) continue;
                                     b.write<u16>(vc.text + 0x2000, on ? 0x0000 : 0x8000);
                                     for (u32 line = 0; line < 0x100; ++line)
                                         b.write<u16>(vc.text + 0x3000 + 2 * line, on ? 362 : 468);
                                 }
                             }};
        flipped.same_frame = true;
        for (const Gp9001& vc : board.controllers) {
            const auto words = [vc](u16 pointer, u32 count, u64 seed) {
                return [=](BoardRig& b) {
                    Noise noise(seed);
                    b.write<u16>(vc.pointer, pointer);
                    for (u32 i = 0; i < count; ++i) b.write<u16>(vc.data, u16(noise.next()));
                };
            };
            const u64 seed = 10 * u64(vc.number);
            const u16 pointers[4] = {0x0000, 0x0800, 0x1000, 0x1800};
            for (int part = 0; part < 4; ++part) {
                flipped.layers.push_back(
                    {names[vc.number][part],
                     words(pointers[part], part == 3 ? 0x400 : 0x800, seed + u64(part) + 1)});
            }
            if (vc.text) {
                const u32 characters = board.characters;
                flipped.layers.push_back({"text", [vc, characters](BoardRig& b) {
                                              write_noise<u16>(b, vc.text, 0x800, 5);
                                              write_noise<u16>(b, characters, 0x8000, 6);
                                          }});
            }
        }
        if (board.controllers.size() > 1) {
            // Sparse pixels, so that the second controller's layers show through the first's.
            flipped.roms = numbered_regions({REGION_TYPE_GFX1, REGION_TYPE_GFX2}, [](u32 at) {
                return u8(((at + 1) * 2654435761u) >> 24 & ((at + 7) * 40503u) >> 8);
            });
        }
        expect_half_turns(flipped);
    }
}

// Twin Cobra turns its three layers by its control register (7) with flip offsets of their own,
// which the program's scrolls meet (0x17a across where upright 0x1c9, as the board's Wardner
// sprite fix expects of a flipped screen; 0x0d and 0x10d down where upright 0xe2 and 0x1e2); the
// sprites it places itself, mirrored and with their own flips set. Cell (20, 20) of each layer
// shows upright at (160, 160); a sprite at (X - 32, Y - 16), flipped across 14 further left.
TEST(TwinCobrFlipProbe, TheLayersAndTheProgramsMirroredSpriteTurnTogether) {
    const auto draw = [](BoardRig& b, bool on) {
        b.write<u16>(0x07800c, 15);  // the display on
        b.write<u16>(0x07800c, on ? 7 : 6);
        struct Layer {
            u32 scroll, pointer, data;
            u16 y, flipped_y, word;
        };
        for (const Layer& l : {Layer{0x070000, 0x070004, 0x07e000, 0xe2, 0x0d, 3 << 11 | 0x123},
                               {0x074000, 0x074004, 0x07e004, 0x1e2, 0x10d, 5 << 12 | 0x456},
                               {0x072000, 0x072004, 0x07e002, 0xffe2, 0x10d, 6 << 12 | 0x789}}) {
            b.write<u16>(l.scroll, on ? 0x17a : 0x1c9);
            b.write<u16>(l.scroll + 2, on ? l.flipped_y : l.y);
            b.write<u16>(l.pointer, 64 * 20 + 20);
            b.write<u16>(l.data, l.word);
        }
        const u16 sprite[4] = {0x040, u16(2 << 10 | (on ? 0x300 : 0) | 4),
                               u16((on ? 186 : 196) << 7), u16((on ? 74 : 182) << 7)};
        for (u32 i = 0; i < 4; ++i) b.write<u16>(0x040000 + 2 * i, sprite[i]);
        b.run_frames(1);  // the sprites are buffered at the end of the frame
    };
    const Rectangle shown{0, 319, 0, 239};
    expect_places({"twincobr",
                   [](BoardRig&) {},
                   draw,
                   {turned("text", {0, 0x123, 3}, 160, 160, shown),
                    turned("foreground", {1, 0x456, 5}, 160, 160, shown),
                    turned("background", {2, 0x789, 6}, 160, 160, shown),
                    turned("sprite", {3, 0x40, 4}, 164, 166, shown)}});
}

// Snow Bros. and The Winter Bobble turn the whole screen (0x400000 bit 15 clear), and each sprite
// with it to 240 - x, 240 - y: the sprite list in noise, chained positions and all, against the
// upright picture turned half round.
TEST(SnowBrosFlipProbe, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    for (const char* game : {"snowbros", "wintbob"}) {
        expect_half_turns(
            {game,
             {{"sprites", [](BoardRig& b) { write_noise<u16>(b, 0x700000, 0xf00, 1); }}},
             [](BoardRig& b, bool on) { b.write<u16>(0x400000, on ? 0 : 0x8000); }});
    }
}

// Twin Cobra's three layers and its sprite list in noise, each alone and then together, against
// the upright picture turned half round: flipped, the program writes the scrolls above and
// mirrors each sprite itself, turning its flips and moving it to X' = 382 - X, Y' = 256 - Y (a
// sprite at X - 32, 14 further left when it faces left, and at Y - 16).
TEST(TwinCobrFlipProbe, NoiseInEveryLayerTurnsHalfRound) {
    struct Layer {
        const char* what;
        u32 scroll, pointer, data, words;
        u16 y, flipped_y;
    };
    const Layer layers[] = {{"text", 0x070000, 0x070004, 0x07e000, 0x800, 0xe2, 0x0d},
                            {"foreground", 0x074000, 0x074004, 0x07e004, 0x1000, 0x1e2, 0x10d},
                            {"background", 0x072000, 0x072004, 0x07e002, 0x1000, 0xffe2, 0x10d}};
    // The program mirrors its sprites only when it turns the screen; they are buffered at the end
    // of the frame, so it turns the screen in the next one, when the latch and the scrolls turn
    // every layer and sprite at once.
    const auto mirrored = std::make_shared<bool>(false);
    FlippedBoard board{"twincobr",
                       {},
                       [&layers, mirrored](BoardRig& b, bool on) {
                           if (on != *mirrored) {
                               for (u32 entry = 0; entry < 0x200; ++entry) {
                                   const u32 at = 0x040000 + 8 * entry;
                                   const u16 attributes = b.read<u16>(at + 2);
                                   const int x = b.read<u16>(at + 4) >> 7;
                                   const int y = b.read<u16>(at + 6) >> 7;
                                   b.write<u16>(at + 2, attributes ^ 0x300);
                                   b.write<u16>(at + 4, u16(((382 - x) & 0x1ff) << 7));
                                   b.write<u16>(at + 6, u16(((256 - y) & 0x1ff) << 7));
                               }
                               *mirrored = on;
                           }
                           b.run_frames(1);
                           b.write<u16>(0x07800c, on ? 7 : 6);
                           for (const Layer& l : layers) {
                               b.write<u16>(l.scroll, on ? 0x17a : 0x1c9);
                               b.write<u16>(l.scroll + 2, on ? l.flipped_y : l.y);
                           }
                       },
                       [mirrored](BoardRig& b) {
                           *mirrored = false;
                           b.write<u16>(0x07800c, 15);
                       },
                       patterned_rom,
                       true};
    for (const Layer& l : layers) {
        board.layers.push_back({l.what, [l](BoardRig& b) {
                                    Noise noise(l.words);
                                    b.write<u16>(l.pointer, 0);
                                    for (u32 i = 0; i < l.words; ++i) {
                                        b.write<u16>(l.pointer, u16(i));
                                        b.write<u16>(l.data, u16(noise.next()));
                                    }
                                }});
    }
    board.layers.push_back(
        {"sprites", [](BoardRig& b) { write_noise<u16>(b, 0x040000, 0x800, 3); }});
    // Sparse pixels, so that each layer shows through the ones over it.
    board.roms = numbered_regions(
        {REGION_TYPE_GFX1, REGION_TYPE_GFX2, REGION_TYPE_GFX3, REGION_TYPE_GFX4},
        [](u32 at) { return u8(((at + 1) * 2654435761u) >> 24 & ((at + 7) * 40503u) >> 8); });
    expect_half_turns(board);
}

}  // namespace
}  // namespace vesk
