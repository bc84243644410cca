// The flipped screen of Data East's 8-bit boards: with every register, video RAM and sprite list
// full of noise, the flipped screen shows the upright picture turned half round, whole: the
// characters, the background at whatever scroll the noise chose, and each sprite, partly off an
// edge or not, at the mirror of its upright place across the visible area.
#include <gtest/gtest.h>

#include "support/flip_sweep.h"
#include "video/generic.h"

namespace vesk {
namespace {

// The board obeys its flip write only in a cocktail cabinet (bit 6 of the first switch bank).
void cocktail(BoardRig&) { set_switches(3, 0x40); }

// Burger Time and Cook Race draw a flipped sprite two lines higher than the mirror of its upright
// place (its own line adjustment is 1 upright and 0 flipped, where Lock'n'Chase's is 2): a program
// that writes its sprites' y two more when it flips the screen puts them back over the
// characters. Those y are written so here, for the eight sprites interleaved in video RAM.
std::function<void(BoardRig&, bool)> sprites_lowered(u32 videoram, u32 flip, u8 mask) {
    return [=](BoardRig& b, bool flipped) {
        b.write(flip, flipped ? mask : 0);
        if (!flipped) return;
        for (u32 n = 0; n < 8; ++n) {
            const u32 y = videoram + 0x80 * n + 0x40;
            b.write(y, u8(b.read(y) + 2));
        }
    };
}

// Bump 'n' Jump's background, flipped, lies one pixel left of the mirror of its upright place
// (its scroll is 767 less the flipped one, where 766 would mirror it): a program that writes its
// scroll one less when it flips the screen puts it back under the characters and sprites.
void bnj_flip(BoardRig& b, bool flipped) {
    b.write(0x1001, flipped ? 1 : 0);
    b.write(0x5800, flipped ? 0x34 : 0x35);
}

// The 6809 boards draw their sprites from the copy that the frame's end leaves.
void copy_sprites(BoardRig&) { spriteram_buffer_w(); }

void copy_sprites16(BoardRig&) { spriteram16_buffer_w(); }

// Astro Fighter plots its bitmap at the time of each write, turned by the flip of that moment:
// the program writes its picture again after flipping (in a cocktail cabinet, bit 1 of port 2).
void astrof_flip(BoardRig& b, bool flipped) {
    set_switches(2, 0x02);
    b.write(0x8004, flipped ? 1 : 0);
    for (u32 i = 0; i < 0x2000; ++i) b.write(0x4000 + i, u8(i * 37 + (i >> 8)));
}

// One sprite alone in its list, over the noise of the other layers.
std::function<void(BoardRig&)> one_sprite(u32 list, u32 size, std::vector<u8> entry) {
    return [=](BoardRig& b) {
        for (u32 i = 0; i < size; ++i) b.write(list + i, 0);
        b.write_bytes(list, {entry[0], entry[1], entry[2], entry[3]});
    };
}

// Side Pocket's sprites do not follow the flip, which turns only its tile layer: the program
// writes each sprite at the mirror of its place, x' = 244 - x and y' = 240 - y (bytes, so that the
// copy 256 pixels to the left still carries what crosses the left edge), facing the other way.
// Sprites at x 0 and 1 are moved first, and those at 243 and 244 whose mirrors lie there: at x 0
// and 1 the copy lies wholly off the left, while at 243 and 244 it reaches a pixel or two onto it,
// so that neither pair mirrors the other.
void sidepckt_flip(BoardRig& b, bool flipped) {
    b.write(0x300c, flipped ? 1 : 0);
    for (u32 at = 0x2000; at < 0x2100; at += 4) {
        const u8 x = b.read(at + 2);
        if (x < 2 || x == 243 || x == 244) b.write(at + 2, 2);
    }
    if (!flipped) return;
    for (u32 at = 0x2000; at < 0x2100; at += 4) {
        b.write(at, u8(240 - b.read(at)));
        b.write(at + 1, u8(b.read(at + 1) ^ 0x0c));
        b.write(at + 2, u8(244 - b.read(at + 2)));
    }
}

const FlipSweep sweeps[] = {
    {"Burger Time", "btime", 1, {}, sprites_lowered(0x1000, 0x4002, 0x01)},
    {"Burger Time", "btime", 2, {}, sprites_lowered(0x1000, 0x4002, 0x01)},
    {"Cook Race", "cookrace", 3, cocktail, sprites_lowered(0xc000, 0xe000, 0x01)},
    {"Lock'n'Chase", "lnc", 4, cocktail, flip_byte(0x8001, 0x01)},
    {"Minky Monkey", "mmonkey", 9, cocktail, flip_byte(0x8001, 0x01)},
    {"Tennis", "wtennis", 10, cocktail, flip_byte(0x8001, 0x01)},
    {"Bump 'n' Jump", "bnj", 5, cocktail, bnj_flip},
    {"Bump 'n' Jump", "bnj", 6, cocktail, bnj_flip},
    {"Zoar", "zoar", 7, {}, flip_byte(0x9000, 0x80)},
    {"Disco No.1", "disco", 8, {}, flip_byte(0x9c00, 0x01)},
    {"Cobra-Command", "cobracom", 11, copy_sprites, flip_byte(0x3800, 0x80)},
    {"Cobra-Command", "cobracom", 12, copy_sprites, flip_byte(0x3800, 0x80)},
    {"The Real Ghostbusters", "ghostb", 13, copy_sprites, flip_byte(0x3840, 0x08)},
    {"The Real Ghostbusters", "ghostb", 14, copy_sprites, flip_byte(0x3840, 0x08)},
    {"Super Real Darwin", "srdarwin", 15, copy_sprites, flip_byte(0x2001, 0x01)},
    {"Super Real Darwin", "srdarwin", 16, copy_sprites, flip_byte(0x2001, 0x01)},
    {"Gondomania", "gondo", 17, copy_sprites, flip_byte(0x3830, 0x08)},
    {"Garyo Retsuden", "garyoret", 18, copy_sprites, flip_byte(0x3830, 0x08)},
    {"Psycho-Nics Oscar", "oscar", 19, copy_sprites, flip_byte(0x3c01, 0x80)},
    {"Psycho-Nics Oscar", "oscar", 20, copy_sprites, flip_byte(0x3c01, 0x80)},
    {"Last Mission", "lastmisn", 21, copy_sprites, flip_byte(0x1807, 0x01)},
    {"Shackled", "shackled", 22, copy_sprites, flip_byte(0x1807, 0x01)},
    {"Captain Silver", "csilver", 23, copy_sprites, flip_byte(0x1807, 0x01)},
    {"Karnov", "karnov", 24, copy_sprites16, flip_word(0x0c0008, 0x8000, 0x0123)},
    {"Karnov", "karnov", 25, copy_sprites16, flip_word(0x0c0008, 0x8000, 0x0045)},
    {"Chelnov", "chelnov", 26, copy_sprites16, flip_word(0x0c0008, 0x8000, 0x0067)},
    {"Wonder Planet", "wndrplnt", 27, copy_sprites16, flip_word(0x0c0008, 0x8000, 0x0089)},
    {"Astro Fighter", "astrof", 28, {}, astrof_flip},
    {"Fire Trap", "firetrap", 29, {}, flip_byte(0xf003, 0x01)},
    {"Fire Trap", "firetrap", 30, {}, flip_byte(0xf003, 0x01)},
    // Upright, a sprite at x = 250 shows its left part at the right edge and the rest, through its
    // copy 256 pixels to the left, at the left edge; flipped, the same at the other edges.
    {"Fire Trap, a sprite across the side edges", "firetrap", 42,
     one_sprite(0xe800, 0x180, {100, 0x00, 250, 0x12}), flip_byte(0xf003, 0x01)},
    {"Break Thru", "brkthru", 31, {}, flip_byte(0x1801, 0x40)},
    {"Break Thru", "brkthru", 32, {}, flip_byte(0x1801, 0x40, 0x80)},
    {"Darwin 4078", "darwin", 33, {}, flip_byte(0x0801, 0x40)},
    {"Side Pocket", "sidepckt", 34, {}, sidepckt_flip},
    {"Side Pocket", "sidepckt", 45, {}, sidepckt_flip},
    {"Pocket Gal", "pcktgal", 35, {}, flip_byte(0x1801, 0x80)},
    {"Act-Fancer", "actfancr", 36, copy_sprites, flip_byte(0x070000, 0x80)},
    {"Act-Fancer", "actfancr", 37, copy_sprites, flip_byte(0x070000, 0x80)},
    {"Trio The Punch", "triothep", 38, copy_sprites, flip_byte(0x040000, 0x80)},
    {"Stadium Hero", "stadhero", 39, {}, flip_word(0x240000, 0x80)},
    {"Mad Motor", "madmotor", 40, {}, flip_word(0x180000, 0x80)},
    {"Mad Motor", "madmotor", 41, {}, flip_word(0x180000, 0x80)},
};

class DecoEarlyFlip : public testing::TestWithParam<FlipSweep> {};

TEST_P(DecoEarlyFlip, FlippedScreenIsTheUprightPictureTurnedHalfRound) {
    expect_flip_sweep(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, DecoEarlyFlip, testing::ValuesIn(sweeps));

}  // namespace
}  // namespace vesk
