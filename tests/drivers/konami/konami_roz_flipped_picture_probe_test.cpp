// The K051316 boards' whole picture turned half round, with the sprites over and under the
// rotate/zoom layers: Over Drive's two chips under its K053247 sprites (the sprite CPU's own map),
// Rollergames' one chip under its K053245 sprites, Ultraman's three and Chequered Flag's two with
// their K051960 sprites between them, and the one of '88 Games, Bottom of the Ninth and Ajax among
// the K052109's layers. Every chip's
// RAM and the sprite list are written in noise, and every layer and sprite set in a colour range of
// its own. The screen flip is the program's on every board (the K051960 turns its sprites round the
// visible area itself, by register 0 bit 3):
// - A K051316 has no flip. The program turns its layer by negating the four increments and moving
//   the start points: the map x at screen x being S / 8 + (x - 89 - offset) inc / 2048, the start
//   S + inc (min x + max x - 2 (89 + offset)) / 256 with the increment -inc shows at each x the
//   point shown upright at min x + max x - x; the same down the screen, with 16 for 89.
// - The K053247 centres a sprite at x + dx - x offset and -(y + dy + y offset), and at -x and y
//   flipped (register 5 bits 0-1): the offsets 2 dx - (min x + max x + 1) and
//   -(min y + max y + 1) - 2 dy mirror it across the visible area. The K053245 centres it at
//   x + x offset + 0x5d and -(y + y offset + 7), and at 512 - (x + x offset) and y flipped: the
//   offsets 0xba and -((min y + max y + 1) + 14).
// - A mirrored sprite one tile wide (or high) keeps its entry's flip on a flipped screen: the
//   program inverts that entry's flip itself (konami_noise_sprites.h).
// One row a board, once a path through the rotate/zoom renderer: a map pixel a screen pixel, and
// a map pixel two screen pixels (half steps, which round down on both screens alike).
// Written in the middle of a frame, the program's flip turns every layer in that frame: the chips
// take their registers as they draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/bits.h"
#include "base/noise.h"
#include "drivers/konami/k053245.h"
#include "drivers/konami/k053247.h"
#include "drivers/konami/konami_noise_sprites.h"
#include "support/element_probe.h"
#include "support/flip_sweep.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

struct RozChip {
    std::function<void(BoardRig&, u32, u8)> ram, reg;
    int x_offset, y_offset;
};

struct Board {
    const char* game;
    Rectangle visible;
    std::vector<RozChip> chips;
    KonamiSprites sprites;
    int dx, dy;  // the K053247's, as the board starts it
    int sprite_cpu;
    u32 sprite_ram;
    std::function<void(BoardRig&, u32, u8)> sprite_reg;
    std::function<void(BoardRig&)> setup;
    u32 sprite_step = 2;  // the K051960's bytes: in the low bytes of words, or one a byte
    // A K052109's three layers beside the rotate/zoom chip, in noise, and its flip.
    std::function<void(BoardRig&)> tiles = {};
    std::function<void(BoardRig&, bool)> tiles_flip = {};
};

std::function<void(BoardRig&, u32, u8)> bytes_at(u32 base, int cpu = 0) {
    return [=](BoardRig& b, u32 at, u8 v) { b.write(base + at, v, cpu); };
}
std::function<void(BoardRig&, u32, u8)> low_bytes_at(u32 base) {
    return [=](BoardRig& b, u32 at, u8 v) { b.write<u16>(base + 2 * at, v); };
}
std::function<void(BoardRig&, u32, u8)> high_bytes_at(u32 base) {
    return [=](BoardRig& b, u32 at, u8 v) { b.write<u16>(base + 2 * at, u16(v << 8)); };
}

// A K052109's cells from `from` to `to` in noise: their colour bytes at `colors` + offset, their
// codes at `codes` + offset, none of the chip's registers; many of them tile 0, which the board's
// setup clears.
std::function<void(BoardRig&)> k052109_cells(u32 colors, u32 codes, u32 from, u32 to, int cpu,
                                             u64 seed) {
    return [=](BoardRig& b) {
        Noise noise(seed);
        for (u32 at = from; at < to; ++at) {
            const u8 code = u8(noise.next());
            b.write(colors + at, noise.next() & 1 ? u8(noise.next()) : 0, cpu);
            b.write(codes + at, noise.next() & 1 ? code : 0, cpu);
        }
    };
}

const Board boards[] = {
    // Over Drive: the chips' bytes in the high halves of the main CPU's words, offsets (14, -1)
    // and (15, 0); the sprite chip on the sprite CPU, its registers a byte lane each. The K053251's
    // bases: sprites 96 (register 9), the upper chip 16 and the lower 32 (register 10).
    {"overdriv",
     {104, 407, 0, 255},
     {{high_bytes_at(0x210000), high_bytes_at(0x1c0000), 14, -1},
      {high_bytes_at(0x218000), high_bytes_at(0x1c8000), 15, 0}},
     KonamiSprites::k053247,
     77,
     22,
     1,
     0x118000,
     [](BoardRig& b, u32 r, u8 v) { b.write(0x130000 + r, v, 1); },
     [](BoardRig& b) {
         b.write<u16>(0x1d0000 + 2 * 9, 0x0300);
         b.write<u16>(0x1d0000 + 2 * 10, 0x1100);
     }},
    // Rollergames: the chip at 0x0200 and 0x0800, offsets (22, 1), its layer at colour 0 and the
    // sprites from 16; the sprite chip's registers at 0x0300, its list at 0x1000.
    {"rollerg",
     {112, 399, 16, 239},
     {{bytes_at(0x0800), bytes_at(0x0200), 22, 1}},
     KonamiSprites::k053245,
     0,
     0,
     0,
     0x1000,
     bytes_at(0x0300),
     [](BoardRig&) {}},
    // Ultraman: three chips in the low bytes, offsets (8, 0), the lowest opaque, colours 128, 64
    // and 0; the K051960's sprites (colours from 192) between the upper two by their colour's bit
    // 7. The K051960 turns a sprite round the visible area itself (register 0 bit 3).
    {"ultraman",
     {112, 399, 16, 239},
     {{low_bytes_at(0x204000), low_bytes_at(0x207f80), 8, 0},
      {low_bytes_at(0x205000), low_bytes_at(0x207fa0), 8, 0},
      {low_bytes_at(0x206000), low_bytes_at(0x207fc0), 8, 0}},
     KonamiSprites::k051960,
     0,
     0,
     0,
     0x304800,
     low_bytes_at(0x304000),
     [](BoardRig&) {}},
    // Chequered Flag (x 96-399): the first chip behind 0x3002 bit 5 with offsets (7, 0), the
    // second of eight bits a pixel whose pens split it round the sprites of priority 0; the
    // K051960's bytes at 0x2400, its registers at 0x2000.
    {"chqflag",
     {96, 399, 16, 239},
     {{bytes_at(0x1000), bytes_at(0x3500), 7, 0}, {bytes_at(0x2800), bytes_at(0x3600), 0, 0}},
     KonamiSprites::k051960,
     0,
     0,
     0,
     0x2400,
     bytes_at(0x2000),
     [](BoardRig& b) { b.write(0x3002, 0x20); },
     1},
    // '88 Games (x 104-407): the chip at 0x3800 (the video bank lines' bit 4 clear) and 0x5fc0,
    // no offsets, over the K052109's layer B and under its layers A and F, between the sprites
    // of each priority; the K052109 and the K051937/K051960 through the window at 0x4000.
    {"88games",
     {104, 407, 16, 239},
     {{bytes_at(0x3800), bytes_at(0x5fc0), 0, 0}},
     KonamiSprites::k051960,
     0,
     0,
     0,
     0x7c00,
     bytes_at(0x7800),
     [](BoardRig&) { fill_element(0, 0, 0); },  // the K052109's tile 0 clear
     1,
     k052109_cells(0x4000, 0x6000, 0, 0x1800, 0, 77),
     [](BoardRig& b, bool on) { b.write(0x4000 + 0x1e80, on ? 0x01 : 0x00); }},
    // Bottom of the Ninth (x 112-399): the chip's RAM at 0x0000 while 0x1f90 bit 5 is clear, its
    // registers at 0x1ff0, no offsets, between the sprites of priority 1 and 0, under the
    // K052109's layers B and A (it draws no layer F); with bit 5 set the K052109 and the
    // K051937/K051960 through the window at 0x0000.
    {"bottom9",
     {112, 399, 16, 239},
     {{[](BoardRig& b, u32 at, u8 v) {
           b.write(0x1f90, 0x00);
           b.write(at, v);
           b.write(0x1f90, 0x20);
       },
       bytes_at(0x1ff0), 0, 0}},
     KonamiSprites::k051960,
     0,
     0,
     0,
     0x3c00,
     bytes_at(0x3800),
     [](BoardRig& b) {
         b.write(0x1f90, 0x20);
         fill_element(0, 0, 0);  // the K052109's tile 0 clear
     },
     1,
     k052109_cells(0x0000, 0x2000, 0x0800, 0x1800, 0, 78),
     [](BoardRig& b, bool on) { b.write(0x1e80, on ? 0x01 : 0x00); }},
    // Ajax (x 112-399): the chip on the sub CPU at 0x0000 and 0x0800, no offsets, over or under
    // the K052109's layer A by the sub CPU's control and under layer F, the sprites against the
    // priorities the layers leave; the K052109 on the sub CPU at 0x4000 (its colours) and 0x6000
    // (its codes), the K051937 and K051960 on the main CPU at 0x0800 and 0x0c00.
    {"ajax",
     {112, 399, 16, 239},
     {{bytes_at(0x0000, 1), bytes_at(0x0800, 1), 0, 0}},
     KonamiSprites::k051960,
     0,
     0,
     0,
     0x0c00,
     bytes_at(0x0800),
     [](BoardRig&) { fill_element(0, 0, 0); },  // the K052109's tile 0 clear
     1,
     k052109_cells(0x4000, 0x6000, 0, 0x1800, 1, 79),
     [](BoardRig& b, bool on) { b.write(0x4000 + 0x1e80, on ? 0x01 : 0x00, 1); }},
};

struct Path {
    const char* what;
    int step;  // map pixels a screen pixel, in 256ths: less zooms in
};
const Path paths[] = {{"a map pixel a screen pixel", 0x100}, {"half steps", 0x80}};

// The start registers that show map point (20, 30) at the visible area's first pixel upright, and
// its mirror flipped; an increment register counts 2048ths of a map pixel.
void write_matrix(BoardRig& rig, const Board& b, const RozChip& c, const Path& p, bool flipped) {
    const int inc = 8 * p.step;
    const int sx = 8 * 20 + 8 * (89 + c.x_offset - b.visible.min_x) * p.step / 0x100;
    const int sy = 8 * 30 + 8 * (16 + c.y_offset - b.visible.min_y) * p.step / 0x100;
    const int fx = sx + inc * (b.visible.min_x + b.visible.max_x - 2 * (89 + c.x_offset)) / 256;
    const int fy = sy + inc * (b.visible.min_y + b.visible.max_y - 2 * (16 + c.y_offset)) / 256;
    const u16 start_x = u16(flipped ? fx : sx), start_y = u16(flipped ? fy : sy);
    const u16 step = u16(flipped ? -inc : inc);
    const u8 regs[12] = {u8(start_x >> 8),
                         u8(start_x),
                         u8(step >> 8),
                         u8(step),
                         0,
                         0,
                         u8(start_y >> 8),
                         u8(start_y),
                         0,
                         0,
                         u8(step >> 8),
                         u8(step)};
    for (u32 r = 0; r < 12; ++r) c.reg(rig, r, regs[r]);
}

// The sprite chip's flips and the offsets that mirror a sprite across the visible area, then the
// K053245's copy into the buffer it draws from.
void write_sprite_registers(BoardRig& rig, const Board& b, bool on) {
    if (b.sprites == KonamiSprites::k051960) {
        b.sprite_reg(rig, 0, on ? 0x08 : 0x00);
        return;
    }
    const int a_b_1 = b.visible.min_x + b.visible.max_x + 1;
    const int c_d_1 = b.visible.min_y + b.visible.max_y + 1;
    u16 x = 0, y = 0;
    if (on && b.sprites == KonamiSprites::k053247) {
        x = u16(2 * b.dx - a_b_1);
        y = u16(-c_d_1 - 2 * b.dy);
    } else if (on) {
        x = 0xba;
        y = u16(-c_d_1 - 14);
    }
    const u8 regs[6] = {u8(x >> 8), u8(x), u8(y >> 8), u8(y), 0, u8(on ? 0x03 : 0x00)};
    for (u32 r = 0; r < 6; ++r) b.sprite_reg(rig, r, regs[r]);
    if (b.sprites == KonamiSprites::k053245) b.sprite_reg(rig, 6, 0);
}

void write_entry(BoardRig& rig, const Board& b, u32 offset, const std::array<u16, 8>& words) {
    for (u32 w = 0; w < 8; ++w) {
        const u32 at = b.sprite_ram + offset + 2 * w;
        if (b.sprites == KonamiSprites::k053247) {
            rig.write<u16>(at, words[w], b.sprite_cpu);
        } else {
            rig.write(at, u8(words[w] >> 8));
            rig.write(at + 1, u8(words[w]));
        }
    }
}

// Sixteen sprites in noise, their centres on and about the screen.
// Sixteen K051960 entries in noise, unzoomed: order, size and code, colour, the corner's y as 256
// less nine bits and its x as nine bits, each with its flip bit. The chip turns them itself.
void write_k051960_sprites(BoardRig& rig, const Board& b) {
    Noise noise(9);
    for (u32 s = 0; s < 16; ++s) {
        const u32 x = u32(b.visible.min_x - 40 + int(noise.next() % 384)) & 0x1ff;
        const u32 y = u32(256 - (b.visible.min_y - 40 + int(noise.next() % 320))) & 0x1ff;
        const u8 bytes[8] = {u8(0x80 | (noise.next() & 0x7f)),
                             u8(noise.next()),
                             u8(noise.next()),
                             u8(noise.next()),
                             u8((noise.next() & 2) | y >> 8),
                             u8(y),
                             u8((noise.next() & 2) | x >> 8),
                             u8(x)};
        for (u32 i = 0; i < 8; ++i) {
            const u32 at = b.sprite_ram + b.sprite_step * (8 * s + i);
            if (b.sprite_step == 2) {
                rig.write<u16>(at, bytes[i]);
            } else {
                rig.write(at, bytes[i]);
            }
        }
    }
}

void write_sprites(BoardRig& rig, const Board& b, bool flipped) {
    if (b.sprites == KonamiSprites::k051960) return write_k051960_sprites(rig, b);
    const bool k053247 = b.sprites == KonamiSprites::k053247;
    Noise noise(9);
    for (u32 s = 0; s < 16; ++s) {
        const int cx = b.visible.min_x - 40 + int(noise.next() % 384);
        const int cy = b.visible.min_y - 40 + int(noise.next() % 320);
        const int x = k053247 ? cx - b.dx : cx - 0x5d;
        const int y = k053247 ? -cy - b.dy : -cy - 7;
        const auto words = noise_sprite_entry(noise, b.sprites, u16(y), u16(x), flipped);
        write_entry(rig, b, 16 * s, words);
    }
    if (!k053247) b.sprite_reg(rig, 6, 0);  // into the buffer the chip draws from
}

void expect_turn(const Board& b, const Path& path) {
    FlippedBoard flipped{b.game, {}, {}, b.setup, distinct_graphics(), true};
    const auto written = std::make_shared<bool>(false);
    for (size_t chip = 0; chip < b.chips.size(); ++chip) {
        flipped.layers.push_back({"a rotate/zoom layer", [&b, chip](BoardRig& rig) {
                                      Noise noise(100 + chip);
                                      for (u32 i = 0; i < 0x800; ++i) {
                                          b.chips[chip].ram(rig, i, u8(noise.next()));
                                      }
                                  }});
    }
    if (b.tiles) flipped.layers.push_back({"the K052109's layers", b.tiles});
    flipped.layers.push_back({"sprites", [&b, written](BoardRig& rig) {
                                  write_sprites(rig, b, false);
                                  *written = true;
                              }});
    flipped.flip = [&b, path, written](BoardRig& rig, bool on) {
        for (const RozChip& c : b.chips) write_matrix(rig, b, c, path, on);
        if (*written) write_sprites(rig, b, on);
        write_sprite_registers(rig, b, on);
        if (b.tiles_flip) b.tiles_flip(rig, on);
    };
    expect_half_turns(flipped);
}

void expect_turns(const Board& b) {
    for (const Path& path : paths) {
        SCOPED_TRACE(std::string(b.game) + ", " + path.what);
        expect_turn(b, path);
    }
}

TEST(KonamiRozFlippedPicture, TheLayersAndTheSpritesOverAndUnderThemTurnWithTheProgramsWrites) {
    for (const Board& b : boards) expect_turns(b);
}

// A one-tile sprite zoomed: the chips subtract the half size rounded down, (scale x width) >> 13,
// from the centre, and draw the tile (scale x width + 2048) >> 12 pixels wide, alike upright and
// flipped. Where that width is not twice the half, the flipped sprite lies that many pixels
// (0, 1 or 2) past its mirror in each axis, and the program, which writes the centres, moves them
// back by as many: then it turns whole at every zoom. (Wider sprites draw their tiles at rounded
// places that keep their order on the flipped screen, so a zoomed tile there may be a pixel
// narrower or wider than its mirror; the program's writes do not reach that.)
TEST(KonamiRozFlippedPicture, AZoomedOneTileSpriteTurnsWithThePixelsItsProgramMovesIt) {
    for (const Board& b : boards) {
        if (b.sprites == KonamiSprites::k051960) continue;  // it centres nothing
        for (const u16 zoom : {0x30, 0x40, 0x44, 0x50, 0x5c, 0x3a, 0x24, 0x68}) {
            SCOPED_TRACE(std::string(b.game) + " zoom " + std::to_string(zoom));
            const u32 scale = (0x400000 + zoom / 2u) / zoom;
            const int past = int((scale + 2048) >> 12) - 2 * int(scale >> 13);
            const bool k053247 = b.sprites == KonamiSprites::k053247;
            const int cx = (b.visible.min_x + b.visible.max_x) / 2 - 37;
            const int cy = (b.visible.min_y + b.visible.max_y) / 2 - 23;
            const int x = k053247 ? cx - b.dx : cx - 0x5d;
            const int y = k053247 ? -cy - b.dy : -cy - 7;
            // Order 1, code 0x40, colour 0x10: in front of every layer on both boards.
            const auto entry = [&](int moved) {
                return std::array<u16, 8>{0x8001, 0x0040, u16(y - moved), u16(x + moved),
                                          zoom,   zoom,   0x0010,         0};
            };
            BoardRig rig(b.game, distinct_graphics());
            b.setup(rig);
            write_entry(rig, b, 0, entry(0));
            write_sprite_registers(rig, b, false);
            const Picture upright = picture_of(rig);
            write_sprite_registers(rig, b, true);
            EXPECT_EQ(unlike_the_turned(upright, picture_of(rig)) == 0, past == 0)
                << past << " pixels past the mirror";
            write_entry(rig, b, 0, entry(past));
            write_sprite_registers(rig, b, true);
            expect_half_turn(upright, picture_of(rig), "moved back by the program");
        }
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The same boards in noise: every register, list and RAM on their buses stirred, each chip's RAM
// given noise of its own (some lie behind bank bits the noise may leave closed), then for each
// screen the program's writes. A chip's start and steps: the upright ones chosen from noise, the
// flipped ones the four steps negated and the starts moved by (min x + max x - 2 (89 + x offset))
// times the pixel steps plus (min y + max y - 2 (16 + y offset)) times the line steps, over 256,
// which the map point at each screen point turns round the visible area. The start registers
// count eighths of a map pixel, so the program can move them exactly only where those sums are
// whole multiples of 256: the steps are taken in 256ths (eighths of a map pixel a screen pixel),
// from -0x7f00 to 0x7f00, as the negated steps must fit the registers too, and the starts so that
// both screens' fit. Each board's wrap is as the noise left its latch. The sprite chips' offsets
// and flips and the K052109's flip as in the probe above; the sprites' zoom fields set to a whole
// tile and, on the later chips, a one-tile entry's flip inverted in a mirrored axis.
struct Matrix {
    i32 start_x, start_y;  // eighths of a map pixel
    i32 xx, yx, xy, yy;    // 2048ths of a map pixel: across per pixel, across per line, ...
};

Matrix flipped_matrix(const Board& b, const RozChip& c, const Matrix& m) {
    const i32 across = b.visible.min_x + b.visible.max_x - 2 * (89 + c.x_offset);
    const i32 down = b.visible.min_y + b.visible.max_y - 2 * (16 + c.y_offset);
    return {m.start_x + (across * m.xx + down * m.yx) / 256,
            m.start_y + (across * m.xy + down * m.yy) / 256,
            -m.xx,
            -m.yx,
            -m.xy,
            -m.yy};
}

// A start from noise that the move keeps inside the register, or none where the move is wider
// than the register.
std::optional<i32> start_within(Noise& noise, i32 move) {
    const i32 low = std::max(-0x8000, -0x8000 - move), high = std::min(0x7fff, 0x7fff - move);
    if (low > high) return std::nullopt;
    return low + i32(noise.next() % u64(high - low + 1));
}

// Kind 0: steps from noise; 1: the largest steps, turned; 2: every step 0.
Matrix noise_matrix(Noise& noise, const Board& b, const RozChip& c, int kind) {
    for (;;) {
        const auto step = [&] { return (i32(noise.next() % 255) - 127) * 256; };
        Matrix m{0, 0, step(), step(), step(), step()};
        if (kind == 1) m = {0, 0, 0x7f00, -0x7f00, -0x7f00, 0x7f00};
        if (kind == 2) m = {0, 0, 0, 0, 0, 0};
        const Matrix moved = flipped_matrix(b, c, m);
        const std::optional<i32> x = start_within(noise, moved.start_x);
        const std::optional<i32> y = start_within(noise, moved.start_y);
        if (!x || !y) continue;
        m.start_x = *x;
        m.start_y = *y;
        return m;
    }
}

void write_registers(BoardRig& rig, const RozChip& c, const Matrix& m) {
    const i32 words[6] = {m.start_x, m.xx, m.yx, m.start_y, m.xy, m.yy};
    for (u32 w = 0; w < 6; ++w) {
        c.reg(rig, 2 * w, u8(u32(words[w]) >> 8));
        c.reg(rig, 2 * w + 1, u8(words[w]));
    }
}

FlipSweep roz_sweep(const Board& b, u64 seed, int kind) {
    std::vector<Matrix> matrices;
    Noise noise(seed + 300);
    for (const RozChip& c : b.chips) matrices.push_back(noise_matrix(noise, b, c, kind));
    const bool later = b.sprites != KonamiSprites::k051960;
    const bool k053247 = b.sprites == KonamiSprites::k053247;
    const u32 entries = k053247 ? 256 : 128;
    const auto read = [k053247](u32 w) {
        return k053247 ? K053247_word_r(w, 0) : K053245_word_r(w, 0);
    };
    const auto write = [k053247](u32 w, u16 v) {
        if (k053247) {
            K053247_word_w(w, v, 0);
        } else {
            K053245_word_w(w, v, 0);
        }
    };
    const auto settle = [&b, seed, later, entries, write](BoardRig& rig) {
        b.setup(rig);
        Noise own(seed + 400);
        for (const RozChip& c : b.chips) {
            for (u32 i = 0; i < 0x800; ++i) c.ram(rig, i, u8(own.next()));
        }
        if (later) {
            for (u32 w = 0; w < 8 * entries; ++w) write(w, u16(own.next()));
            return;
        }
        // The K051960's zooms, bytes 4 and 6 bits 2-7, cleared.
        for (u32 e = 0; e < 128; ++e) {
            for (const u32 byte : {4u, 6u}) {
                const u32 at = b.sprite_ram + b.sprite_step * (8 * e + byte);
                if (b.sprite_step == 2) {
                    rig.write<u16>(at, u16(rig.read<u16>(at, b.sprite_cpu) & 0x03), b.sprite_cpu);
                } else {
                    rig.write(at, u8(rig.read(at, b.sprite_cpu) & 0x03), b.sprite_cpu);
                }
            }
        }
    };
    const auto flip = [&b, matrices, later, k053247, entries, read, write](BoardRig& rig, bool on) {
        for (size_t i = 0; i < b.chips.size(); ++i) {
            const RozChip& c = b.chips[i];
            write_registers(rig, c, on ? flipped_matrix(b, c, matrices[i]) : matrices[i]);
        }
        if (later) {
            const int mirror_x = k053247 ? 14 : 8, mirror_y = k053247 ? 15 : 9;
            for (u32 e = 0; e < entries; ++e) {
                write(8 * e + 4, 0x40);
                write(8 * e + 5, 0x40);
                const u16 w0 = read(8 * e), w6 = read(8 * e + 6);
                // The upright flips are the noise's; the program inverts a one-tile entry's flip
                // in each axis it is mirrored in, on whichever screen it turns to.
                u16 flips = 0;
                if (bit(w6, mirror_x) && bits(w0, 8, 2) == 0) flips |= 0x1000;
                if (bit(w6, mirror_y) && bits(w0, 10, 2) == 0) flips |= 0x2000;
                if (flips && on) write(8 * e, u16(w0 ^ flips));
            }
        }
        write_sprite_registers(rig, b, on);
        if (b.tiles_flip) b.tiles_flip(rig, on);
    };
    return {b.game, b.game, seed, settle, flip};
}

TEST(KonamiRozFlippedPicture, ABoardInNoiseTurnsWithItsProgramsStartsStepsAndFlips) {
    const char* const kinds[] = {"steps from noise", "the largest steps, turned", "every step 0"};
    for (const Board& b : boards) {
        for (int kind = 0; kind < 3; ++kind) {
            for (const u64 seed : {1, 2, 3}) {
                if (kind != 0 && seed != 1) continue;
                SCOPED_TRACE(testing::Message() << b.game << ", " << kinds[kind]);
                expect_flip_sweep(roz_sweep(b, seed, kind));
            }
        }
    }
}

}  // namespace
}  // namespace vesk
