// Universal boards' flipped screens against their upright ones: every register, list and video
// RAM full of noise, then the picture drawn upright and flipped and compared as one turned half
// round. Where the board leaves the sprites where the program puts them, the sprite list is
// cleared first and the program's own mirrored sprites are probed beside the layers.
#include <gtest/gtest.h>

#include "support/flip_sweep.h"

namespace vesk {
namespace {

// Mr. Do!: the flip at 0x9800; the scroll bytes written again after it, as the program would.
void mrdo_flip(BoardRig& b, bool flipped) {
    b.write(0x9800, flipped);
    b.write(0xf000, 0x35);
    b.write(0xf800, 0x5a);
}

// The sprites stay where the program puts them: its own mirror of a sprite at (40, 60) and of
// one half off the bottom edge, their own flip bits turned.
void mrdo_flip_with_sprites(BoardRig& b, bool flipped) {
    mrdo_flip(b, flipped);
    const auto sprite = [&](u32 n, u8 code, int x, int y, u8 color) {
        if (flipped) x = 240 - x, y = 240 - y;  // 256 less the sprite's 16
        b.write_bytes(0x9000 + 4 * n, {code, u8(256 - y), u8(color | (flipped ? 0x30 : 0)), u8(x)});
    };
    sprite(0, 0x21, 40, 60, 3);
    sprite(1, 0x33, 100, 248, 5);
}

// Clears a sprite list that the board leaves where the program puts it.
std::function<void(BoardRig&)> clear(u32 from, u32 count) {
    return [=](BoardRig& b) {
        for (u32 i = 0; i < count; ++i) b.write(from + i, 0);
    };
}

// Red Clash: the sprites stay where the program puts them, and each bullet keeps to its own column
// of eight dots, so the program mirrors a bullet by writing the other column's byte: bullets are
// left below the screen here.
void redclash_settle(BoardRig& b) {
    clear(0x6800, 0x400)(b);
    for (u32 i = 32; i < 64; ++i) b.write(0x4000 + i, 0);
}

// Universal's bitmap boards: the flip at bit 7; the sprites stay where the program puts them, so
// it writes each mirrored: one 16 x 16 at (40, 60) and one two dots from the right edge (x is
// 256 less a byte, so no sprite reaches past the left edge for a mirror of one past the right).
// Entries run byte 0 (code and control), 1 y, 2 256 - x, 3 colour and control.
std::function<void(BoardRig&, bool)> cosmic_flip(u32 sprites, u32 latch, u8 code, u8 color) {
    return [=](BoardRig& b, bool flipped) {
        b.write(latch, flipped ? 0x80 : 0);
        const auto sprite = [&](u32 n, int x, int y) {
            if (flipped) x = 240 - x, y = 240 - y;
            b.write_bytes(sprites + 4 * n, {u8(code + n), u8(y), u8(256 - x), color});
        };
        sprite(0, 40, 60);
        sprite(1, 238, 120);
    };
}

// Cheeky Mouse's sprite latch, program-placed: every entry's bit 3 of byte 3 clear, so none is
// drawn.
void cheekyms_no_sprites(BoardRig& b) {
    for (u32 i = 0; i < 0x20; ++i) b.out(0x20 + i, 0);
}

const FlipSweep sweeps[] = {
    {"panic", "panic", 1, clear(0x6000, 0x20), cosmic_flip(0x6000, 0x700f, 0x11, 0x8a)},
    {"cosmica", "cosmica", 1, clear(0x6000, 0x20), cosmic_flip(0x6000, 0x700f, 0x85, 0x8c)},
    {"docastle",
     "docastle",
     1,
     {},
     [](BoardRig& b, bool f) { b.write(f ? 0xc084 : 0xc004, 0, 1); }},
    {"ladybug", "ladybug", 1, clear(0x7000, 0x400), flip_byte(0xa000, 0x01)},
    {"cheekyms", "cheekyms", 1, cheekyms_no_sprites,
     [](BoardRig& b, bool flipped) { b.out(0x80, flipped ? 0x80 : 0); }},
    {"redclash", "redclash", 1, redclash_settle, flip_byte(0x5807, 0x01)},
    {"mrdo layers", "mrdo", 1, clear(0x9000, 0x100), mrdo_flip},
    {"mrdo layers and sprites", "mrdo", 2, clear(0x9000, 0x100), mrdo_flip_with_sprites},
};

TEST(UniversalHalfTurnProbe, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    for (const FlipSweep& sweep : sweeps) expect_flip_sweep(sweep);
}

}  // namespace
}  // namespace vesk
