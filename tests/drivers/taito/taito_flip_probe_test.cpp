// The flipped screen of the TC0100SCN boards, whole: both backgrounds, the text layer and a
// sprite, overlapping, drawn upright and then flipped by the tilemap chip's control word 7 and the
// sprite chip's own flip (the F2 sprite list's control entry, the PC090OJ's control word 0xdff).
// Each must land at the mirror of its upright place, facing the other way in its own pens. The
// lines turn about the middle of the visible area (F2 lines 16-239, Asuka 16-255), the sprites as
// their formulas give (F2: Y' = 256 - height - Y; PC090OJ: 240 - y, its offset 8 added after)
// and the layers with them. Across the width a board's picture may stand a few pixels aside as a
// whole: the F2 sprites' hide offset and the tilemap chip's x offset both turn with the screen, so
// that a hide of h and a flip hide of fh move the sprites by -(h + fh), and a chip offset of h
// with a flip offset f moves the backgrounds by f - 2h; the boards' flip offsets keep the two
// together.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "base/noise.h"
#include "core/machine.h"
#include "core/regions.h"
#include "support/board_rig.h"
#include "support/flip_sweep.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

// Patterned graphics, save for the first 4 KB of each file: element 0 and its neighbours are
// blank, so that an empty layer shows nothing and only the elements the scene names are drawn.
void low_elements_blank(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region < REGION_TYPE_GFX1 || region > REGION_TYPE_GFX8) return;
    std::fill_n(bytes.begin(), std::min<size_t>(bytes.size(), 0x1000), u8(0));
}

// Text colour bits 8-13 = 3, which the chip makes colour code (entry >> 6) & 0xfc = 12 of the
// four-pen font: pen 1 of it.
constexpr u32 text_pen = 12 * 4 + 1;

// A bg0 tile at column 18, row 14 in colour 1, a bg1 tile at column 19, row 15 in colour 2, and
// text character 1 (a font of its own, no two rows alike) at column 19, row 14 in colour 3.
void write_layers(BoardRig& b, u32 scn) {
    const auto w = [&](u32 word, u16 v) { b.write<u16>(scn + 2 * word, v); };
    w(2 * (64 * 14 + 18), 0x0001);
    w(2 * (64 * 14 + 18) + 1, 0x0411);
    w(0x4000 + 2 * (64 * 15 + 19), 0x0002);
    w(0x4000 + 2 * (64 * 15 + 19) + 1, 0x0422);
    w(0x2000 + 64 * 14 + 19, 0x0301);
    const u16 font[8] = {0xc000, 0x6001, 0x3003, 0x1807, 0x0c00, 0x0600, 0x0300, 0x0100};
    for (u32 r = 0; r < 8; ++r) w(0x3000 + 8 + r, font[r]);
}

// The flipped picture is the upright one turned half round and moved `shift` pixels across: the
// flipped one moved back is compared with the half turn, the columns that the move brings in from
// outside taken as they should be.
void expect_turned(const Picture& upright, const Picture& flipped, int shift, const char* what) {
    Picture moved = flipped;
    for (int y = 0; y < upright.height; ++y) {
        for (int x = 0; x < upright.width; ++x) {
            const int from = x + shift;
            moved.pens[size_t(y) * size_t(upright.width) + size_t(x)] =
                from >= 0 && from < upright.width
                    ? flipped.at(from, y)
                    : upright.at(upright.width - 1 - x, upright.height - 1 - y);
        }
    }
    expect_half_turn(upright, moved, what);
}

// The lines the text character covers, upright and flipped.
std::pair<int, int> text_lines(BoardRig& b) {
    b.draw();
    const Rectangle found = b.extent_of(text_pen);
    return {found.min_y, found.max_y};
}

struct Board {
    const char* game;
    u32 scn, sprites;
    int shift;          // across the width, from the offsets above
    int text_down = 0;  // the board's text flip y offset moves the flipped text down
    bool pc090oj = false;
};

// F2: a control entry enables the list and carries the flip, then one 16 x 16 sprite at x 249,
// y 120 (screen x 150 less the hide offset) in colour 4.
void write_f2_sprites(BoardRig& b, u32 at, bool flip) {
    const auto w = [&](u32 entry, u32 word, u16 v) { b.write<u16>(at + 16 * entry + 2 * word, v); };
    w(0, 3, 0x8000);
    w(0, 5, flip ? 0x2000 : 0);
    w(1, 0, 0x0433);
    w(1, 2, 150 + 99);
    w(1, 3, 120);
    w(1, 4, 0x0004);
}

// PC090OJ: one sprite at x 150, y 112 in colour 4; word 0xdff bit 0 clear flips the screen.
void write_pc090oj_sprites(BoardRig& b, u32 at, bool flip) {
    const auto w = [&](u32 word, u16 v) { b.write<u16>(at + 2 * word, v); };
    w(0, 0x0004);
    w(1, 112);
    w(2, 0x0433);
    w(3, 150);
    w(0xdff, flip ? 0 : 1);
}

TEST(TaitoFlipProbe, EveryLayerAndASpriteTurnTogether) {
    const Board boards[] = {
        {"liquidk", 0x800000, 0x900000, -6},   // hide 3, flip hide 3, no flip offsets
        {"megab", 0x600000, 0x800000, -6},     // the same, sprites unbuffered
        {"finalb", 0x800000, 0x900000, -2},    // hide 1, flip hide 1
        {"ninjak", 0x800000, 0x900000, 0, 2},  // no hide; text flip offsets 1, 2
        {"solfigtr", 0x800000, 0x900000, 0},   // hide 3, flip hide -3, flip offset 6
        {"koshien", 0x800000, 0x900000, 0},    // hide 1, flip hide -1, flip offset 2
        {"qzchikyu", 0x700000, 0x600000, -4},  // flip hide 4, flip offset -4
        {"asuka", 0xc00000, 0xd00000, 0, 0, true},
    };
    for (const Board& board : boards) {
        SCOPED_TRACE(board.game);
        BoardRig b(board.game, low_elements_blank);
        write_layers(b, board.scn);
        Picture pictures[2];
        std::pair<int, int> text[2];
        for (const bool flip : {false, true}) {
            b.write<u16>(board.scn + 0x20000 + 2 * 7, flip);
            b.write<u16>(board.scn + 0x20000 + 2 * 6, 0);
            text[flip] = text_lines(b);
            b.write<u16>(board.scn + 0x20000 + 2 * 6, 4);  // the text layer off
            if (board.pc090oj) {
                write_pc090oj_sprites(b, board.sprites, flip);
            } else {
                write_f2_sprites(b, board.sprites, flip);
            }
            for (int i = 0; i < 3; ++i) Machine->mdesc->video_eof_fn();
            pictures[flip] = picture_of(b);
        }
        expect_turned(pictures[0], pictures[1], board.shift, board.game);
        const Rectangle& shown = Machine->visible_area;
        const int mirror = shown.min_y + shown.max_y + board.text_down;
        EXPECT_EQ(text[1], std::pair(mirror - text[0].second, mirror - text[0].first)) << "text";
    }
}

// Don Doko Don's rotation layer (the TC0280GRD) has no flip of its own: the program turns it by
// its start and steps. Upright, steps of one pixel (word 2 0x800, doubled by the main face; word 7
// 0x1000) and a start of 0 show source (x + 16, y) at (x, y), the board's offset -16 across. The
// rest of the picture turns with the flip and stands 6 pixels aside (hide 3, flip hide 3), so
// the flipped screen shows at (X, Y) what the upright one shows at (313 - X, 255 - Y): source
// (329 - X, 255 - Y), which the steps negated and a start of (345, 255) pixels give. With these
// the rotation layer turns with the backgrounds, the text and the sprite.
TEST(TaitoFlipProbe, TheRotationLayerTurnsWithTheProgramsStartAndSteps) {
    constexpr u32 scn = 0x800000, sprites = 0x900000, rotation = 0xa00000;
    BoardRig b("dondokod", low_elements_blank);
    write_layers(b, scn);
    for (u32 cell = 0; cell < 64 * 64; ++cell) {
        b.write<u16>(rotation + 2 * cell, u16((cell & 3) << 14 | (0x80 + cell % 0x180)));
    }
    b.write<u16>(0xb00000 + 2 * 8, 0x0001);  // the rotation layer at priority 1
    const auto steps = [&](u16 start_x_high, u16 start_x, u16 start_y_high, u16 start_y, u16 x_step,
                           u16 y_step) {
        const u16 words[8] = {start_x_high, start_x, x_step, 0, start_y_high, start_y, 0, y_step};
        for (u32 w = 0; w < 8; ++w) b.write<u16>(rotation + 0x2000 + 2 * w, words[w]);
    };
    Picture pictures[2];
    for (const bool flip : {false, true}) {
        b.write<u16>(scn + 0x20000 + 2 * 7, flip);
        b.write<u16>(scn + 0x20000 + 2 * 6, 4);  // the text layer off
        write_f2_sprites(b, sprites, flip);
        if (flip) {
            steps(0x15, 0x9000, 0x0f, 0xf000, 0xf800, 0xf000);
        } else {
            steps(0, 0, 0, 0, 0x0800, 0x1000);
        }
        for (int i = 0; i < 3; ++i) Machine->mdesc->video_eof_fn();
        pictures[flip] = picture_of(b);
    }
    expect_turned(pictures[0], pictures[1], -6, "dondokod");
}

// The TC0480SCP boards of the F2: a tile of each of the four backgrounds (1 and 2 side by side
// on rows 7-8 of columns 8-9, in colours 1-4), a text character in colour 5 over them and an F2
// sprite, each scene once per path through the chip's renderers: background 0 a plain tilemap,
// background 1 zoomed, and 2 and 3 drawn line by line; then with every background scrolled, and
// with background 2's row zoom. The hide offset 3 turns with the screen on the backgrounds as on
// the sprites: the whole picture stands 6 pixels aside.
struct ScpScene {
    const char* what;
    u16 zoom1;      // control word 9
    u16 scroll;     // control words 0-3
    bool row_zoom;  // background 2's, at 0x20 on every line
};

TEST(TaitoFlipProbe, TheTc0480scpBackgroundsTurnWithTheSprites) {
    const struct {
        const char* game;
        u32 scp, sprites;
    } boards[] = {{"footchmp", 0x400000, 0x200000},
                  {"deadconx", 0x400000, 0x200000},
                  {"metalb", 0x500000, 0x300000}};
    const ScpScene scenes[] = {{"unzoomed", 0x007f, 0, false},
                               {"background 1 zoomed", 0x207f, 0, false},
                               {"scrolled", 0x007f, 5, false},
                               {"row zoom", 0x007f, 0, true}};
    for (const auto& board : boards) {
        for (const ScpScene& scene : scenes) {
            SCOPED_TRACE(testing::Message() << board.game << ", " << scene.what);
            BoardRig b(board.game, low_elements_blank);
            const auto w = [&](u32 word, u16 v) { b.write<u16>(board.scp + 2 * word, v); };
            const auto c = [&](u32 word, u16 v) {
                b.write<u16>(board.scp + 0x30000 + 2 * word, v);
            };
            for (u32 n = 0; n < 4; ++n) {
                const u32 cell = 0x800 * n + 2 * (32 * (7 + (n & 1)) + 8 + n / 2);
                w(cell, u16(1 + n));
                w(cell + 1, u16(0x400 + n));
                c(8 + n, n == 1 ? scene.zoom1 : 0x007f);
                c(n, scene.scroll);
            }
            if (scene.row_zoom) {
                for (u32 line = 0; line < 512; ++line) w(0x3000 + line, 0x20);
            }
            w(0x6000 + 64 * 15 + 19, 0x0501);
            const u16 font[16] = {0xf000, 0,      0x0f00, 0,      0x00f0, 0,      0x000f, 0,
                                  0,      0xf000, 0,      0x0f00, 0,      0x00ff, 0,      0x000f};
            for (u32 r = 0; r < 16; ++r) w(0x7000 + 16 + r, font[r]);
            Picture pictures[2];
            for (const bool flip : {false, true}) {
                c(15, u16((flip ? 0x40 : 0) | (scene.row_zoom ? 1 : 0)));
                write_f2_sprites(b, board.sprites, flip);
                for (int i = 0; i < 3; ++i) Machine->mdesc->video_eof_fn();
                pictures[flip] = picture_of(b);
            }
            expect_turned(pictures[0], pictures[1], -6, board.game);
        }
    }
}

// Video, sprite and scroll RAM full of noise, every shape, scroll, zoom and sprite it picks, drawn
// upright and then with the board's flip: the whole picture turned half round. The boards whose
// layers and sprites turn about the middle of the visible area, each through its own flip: the
// PC080SN's control word 0 and the PC090OJ's word 0xdff (Rastan, Rainbow Islands, Operation Wolf;
// Volfied's sprites over its bitmap); the B system's video control bit 4; the H system's TC0080VCO,
// its layers and the sprites of its tables, unzoomed and zoomed; the TC0480SCP on the 32-bit
// boards, one with a mirrored monitor; the Taito L video; Bubble
// Bobble's and Tokio's bit 7; Land Sea Air Squad's bank latch bit 4; Samurai Nihon-ichi's latch;
// Fighting Roller's two; Arkanoid's two flip bits.
struct NoisyBoard {
    const char* game;
    std::vector<std::pair<u32, u32>> ranges;  // filled with noise, from and past the end
    int width;                                // of the bus: 8 or 16
    std::function<void(BoardRig&, bool)> flip;
    std::function<void(BoardRig&, Noise&)> fill = {};  // for memory behind windows of its own
};

TEST(TaitoFlipProbe, NoisyVideoMemoryTurnsWhole) {
    const auto pc080sn = [](u32 sprites) {
        return [sprites](BoardRig& b, bool flip) {
            b.write<u16>(0xc50000, flip);
            b.write<u16>(sprites + 2 * 0xdff, !flip);
        };
    };
    const auto taito_b = [](BoardRig& b, bool flip) {
        for (u32 w = 0; w < 7; ++w) b.write<u16>(0x418000 + 2 * w, 0);
        b.write<u16>(0x418000 + 2 * 7, flip ? 0x3000 : 0x2000);  // display on, and the flip
    };
    const auto taito_h = [](u16 bg0_zoom, u16 bg1_zoom) {
        return [=](BoardRig& b, bool flip) {
            constexpr u32 registers = 0x420800;
            b.write<u16>(registers, flip ? 0x0c00 : 0);
            for (u32 n = 1; n <= 4; ++n) b.write<u16>(registers + 2 * n, u16(37 * n));
            b.write<u16>(registers + 2 * 6, bg0_zoom);
            b.write<u16>(registers + 2 * 7, bg1_zoom);
        };
    };
    const auto scp32 = [](BoardRig& b, bool flip) {
        for (u32 n = 0; n < 4; ++n) b.write<u16>(0x830000 + 2 * (8 + n), n == 1 ? 0x207f : 0x007f);
        b.write<u16>(0x830000 + 2 * 15, flip ? 0x0040 : 0);
    };
    const NoisyBoard boards[] = {
        {"rastan", {{0xc00000, 0xc10000}, {0xd00000, 0xd007f8}}, 16, pc080sn(0xd00000)},
        {"rainbow", {{0xc00000, 0xc10000}, {0xd00000, 0xd007f8}}, 16, pc080sn(0xd00000)},
        {"opwolf", {{0xc00000, 0xc10000}, {0xd00000, 0xd007f8}}, 16, pc080sn(0xd00000)},
        {"volfied",
         {{0x200000, 0x2007f8}, {0x400000, 0x480000}},
         16,
         [](BoardRig& b, bool flip) { b.write<u16>(0x200000 + 2 * 0xdff, !flip); }},
        {"nastar", {{0x400000, 0x41197f}, {0x413800, 0x414000}}, 16, taito_b},
        {"crimec", {{0x400000, 0x41197f}, {0x413800, 0x414000}}, 16, taito_b},
        {"pbobble", {{0x400000, 0x41197f}, {0x413800, 0x414000}}, 16, taito_b},
        {"bublbobl",
         {{0xc000, 0xe000}},
         8,
         [](BoardRig& b, bool flip) { b.write(0xfb40, u8(0x40 | flip << 7)); }},
        {"tokio",
         {{0xc000, 0xe000}},
         8,
         [](BoardRig& b, bool flip) { b.write(0xfb00, u8(flip << 7)); }},
        {"lsasquad",
         {{0xc000, 0xe600}},
         8,
         [](BoardRig& b, bool flip) { b.write(0xea00, u8(flip << 4)); }},
        // H system: the TC0080VCO's RAM but its reserved area, its registers set after: scroll
        // register 0 bits 10-11 flip; unzoomed, then both backgrounds zoomed (the first line by
        // line, the second as one zoomed copy).
        {"syvalion", {{0x400000, 0x411000}, {0x412000, 0x420800}}, 16, taito_h(0x3f7f, 0x3f7f)},
        {"recordbr", {{0x400000, 0x411000}, {0x412000, 0x420800}}, 16, taito_h(0x3f7f, 0x3f7f)},
        {"dleague", {{0x400000, 0x411000}, {0x412000, 0x420800}}, 16, taito_h(0x207f, 0x3f60)},
        // Taito L: every page of the video chip's RAM through window 0, the backgrounds' scroll
        // registers then at 0 (a flipped scroll moves by groups of four pixels); control bit 5
        // shows the picture, bit 4 flips it.
        {"plotting",
         {},
         8,
         [](BoardRig& b, bool flip) { b.write(0xfe04, u8(0x20 | flip << 4)); },
         [](BoardRig& b, Noise& noise) {
             for (u8 page = 0x14; page <= 0x1f; ++page) {
                 b.write(0xff04, page);
                 for (u32 at = 0xc000; at < 0xd000; ++at) b.write(at, u8(noise.next()));
             }
             b.write(0xff04, 0x1b);
             for (const u32 at : {0x3f4u, 0x3f5u, 0x3f6u, 0x3fcu, 0x3fdu, 0x3feu})
                 b.write(0xc000 + at, 0);
             b.write(0xff04, 0x80);
         }},
        {"tsamurai",
         {{0xe000, 0xe440}, {0xe800, 0xf400}},
         8,
         [](BoardRig& b, bool flip) { b.write(0xfc00, u8(flip)); }},
        // Fighting Roller: a latch for each axis.
        {"fightrol",
         {{0xe000, 0xe480}, {0xf000, 0xf100}},
         8,
         [](BoardRig& b, bool flip) {
             b.write(0xf803, u8(flip));
             b.write(0xfc00, u8(flip));
         }},
        // The TC0480SCP alone on the 32-bit boards, Gunbuster's monitor mirrored: its backgrounds
        // and text, background 1 zoomed (their sprites have no screen flip).
        {"gunbustr", {{0x800000, 0x804000}, {0x80c000, 0x810000}}, 16, scp32},
        {"undrfire", {{0x800000, 0x804000}, {0x80c000, 0x810000}}, 16, scp32},
        {"arkanoid",
         {{0xe000, 0xe840}},
         8,
         [](BoardRig& b, bool flip) { b.write(0xd008, u8(flip ? 3 : 0)); }},
    };
    for (const NoisyBoard& board : boards) {
        SCOPED_TRACE(board.game);
        BoardRig b(board.game, low_elements_blank);
        Noise noise(0x7a170);
        if (board.fill) board.fill(b, noise);
        for (const auto& [from, to] : board.ranges) {
            for (u32 at = from; at < to; at += u32(board.width / 8)) {
                if (board.width == 16) {
                    b.write<u16>(at, u16(noise.next()));
                } else {
                    b.write(at, u8(noise.next()));
                }
            }
        }
        Picture pictures[2];
        for (const bool flip : {false, true}) {
            board.flip(b, flip);
            // Buffered sprite lists take their copy at the end of a frame.
            if (Machine->mdesc->video_eof_fn) {
                for (int i = 0; i < 2; ++i) Machine->mdesc->video_eof_fn();
            }
            pictures[flip] = picture_of(b);
        }
        expect_half_turn(pictures[0], pictures[1], board.game);
    }
}

// Legend of Kage's layers take x offsets of their own upright and flipped (text -9 and 15,
// foreground -15 and 13, background -13 and 19), which leave them on the flipped screen 24, 28
// and 32 pixels left of their mirrors; its sprites, at x - 23 upright and 234 - x flipped, stand
// 29 pixels left of theirs, and two lines above (at y - 1 + 16 i against 256 - y - 16 h + 16 i -
// 1). A program that writes each layer's x scroll that much more, and each sprite's x 29 less and y
// 2 more, when it flips brings the whole picture back together, sprites across the edges included.
void lkage_flip(BoardRig& b, bool flipped) {
    b.write(0xf002, flipped ? 0xf0 : 0xf3);
    if (!flipped) return;
    const u8 shifts[] = {24, 28, 32};
    for (u32 layer = 0; layer < 3; ++layer) {
        const u32 at = 0xf0c0 + 2 * layer;
        b.write(at, u8(b.read(at) + shifts[layer]));
    }
    for (u32 at = 0xf100; at < 0xf160; at += 4) {
        b.write(at, u8(b.read(at) - 29));
        b.write(at + 1, u8(b.read(at + 1) + 2));
    }
}

// Besides the noise, sprite 0 at x byte 15, at -8 and (as the counter wraps) 248 upright: the
// flipped byte 242 must put it at both again.
void lkage_sprite_at_the_edges(BoardRig& b) { b.write_bytes(0xf100, {15, 0x60, 0x30, 0x21}); }

TEST(TaitoFlipProbe, LegendOfKageTurnsWholeWithItsProgramsCorrections) {
    for (const u64 seed : {1, 2, 3})
        expect_flip_sweep({"Legend of Kage", "lkage", seed, lkage_sprite_at_the_edges, lkage_flip});
}

}  // namespace
}  // namespace vesk
