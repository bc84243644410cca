// The flipped screen of Konami's 8-bit boards: with every register, video RAM and sprite list full
// of noise, the flipped screen shows the upright picture turned half round, whole: the characters
// or tiles at whatever scroll the noise chose, and each sprite, partly off an edge or not, at the
// mirror of its upright place across the visible area.
#include <gtest/gtest.h>

#include "support/flip_sweep.h"

namespace vesk {
namespace {

// Pooyan and Roc'n Rope turn their characters only: the program writes each sprite at its mirror
// itself, its x byte (drawn at 240 - x) as 240 less it, its y as 240 less it, both flips inverted.
// Sprites partly off the left edge are moved first: a sprite is drawn at 240 - x, no further right
// than 240, so no byte puts their mirror partly off the right edge.
std::function<void(BoardRig&, bool)> sprites_mirrored(u32 flip, u8 sets_upright, u32 sprites,
                                                      u32 sprites_2, u32 bytes) {
    return [=](BoardRig& b, bool flipped) {
        b.write(flip, flipped ? u8(sets_upright ^ 1) : sets_upright);
        for (u32 i = 0; i < bytes; i += 2) {
            if (b.read(sprites + i) > 240) b.write(sprites + i, 100);
        }
        if (!flipped) return;
        for (u32 i = 0; i < bytes; i += 2) {
            b.write(sprites + i, u8(240 - b.read(sprites + i)));
            b.write(sprites_2 + i, u8(b.read(sprites_2 + i) ^ 0xc0));
            b.write(sprites_2 + i + 1, u8(240 - b.read(sprites_2 + i + 1)));
        }
    };
}

// Track & Field and Hyper Sports turn their characters, and their sprites' y and flip y, but not
// the sprites' x, and a flipped sprite lies two lines below its mirror; flipped, row 31 - r
// scrolls by 256 less row r's scroll, the opposite way to the mirror of its upright scroll. The
// program writes each sprite's x mirrored (Track & Field draws at x - 1) with its flip x inverted,
// its y two less, and the rows' scrolls negated, and the picture comes back together.
struct RunningBoard {
    u32 flip;
    u32 sprites;     // Track & Field: x and code in one list, attribute and y in the second
    u32 sprites_2;   // 0: Hyper Sports' entries of attribute, y, code and x
    u32 count;       // entries
    u32 scroll_low;  // the rows' scrolls: low bytes and, in bit 0, their ninth bits
    u32 scroll_high;
    u32 step;  // between one row's bytes
};

void run_mirrored(BoardRig& b, const RunningBoard& r) {
    for (u32 n = 0; n < r.count; ++n) {
        const u32 x = r.sprites_2 ? r.sprites + 2 * n : r.sprites + 4 * n + 3;
        const u32 attribute = r.sprites_2 ? r.sprites_2 + 2 * n : r.sprites + 4 * n;
        const u32 y = r.sprites_2 ? r.sprites_2 + 2 * n + 1 : r.sprites + 4 * n + 1;
        b.write(x, u8((r.sprites_2 ? 242 : 240) - b.read(x)));
        b.write(attribute, u8(b.read(attribute) ^ 0x40));
        b.write(y, u8(b.read(y) - 2));
    }
    for (u32 row = 0; row < 32; ++row) {
        const u32 low = r.scroll_low + r.step * row, high = r.scroll_high + r.step * row;
        const u32 scroll = (512 - (b.read(low) | (b.read(high) & 1) << 8)) & 0x1ff;
        b.write(low, u8(scroll));
        b.write(high, u8((b.read(high) & ~1) | scroll >> 8));
    }
}

std::function<void(BoardRig&, bool)> running(RunningBoard board) {
    return [=](BoardRig& b, bool flipped) {
        b.write(board.flip, flipped ? 1 : 0);
        if (flipped) run_mirrored(b, board);
    };
}

constexpr RunningBoard trackfld{0x1080, 0x1c00, 0x1800, 32, 0x1840, 0x1c40, 1};
constexpr RunningBoard hyperspt{0x1480, 0x1000, 0, 48, 0x10c0, 0x10c1, 2};

// Yie Ar Kung-Fu turns its characters and its sprites' y and flip y, not their x, and draws its
// first 19 sprites a line lower either way up, so that flipped they lie two lines below their
// mirror: the program writes x mirrored (240 less it) with flip x inverted, and those sprites' y
// two less. Sprites partly off the right edge are moved first: drawn at x, never left of 0, their
// mirror partly off the left edge is a place no byte reaches.
void yiear_flip(BoardRig& b, bool flipped) {
    b.write(0x4000, flipped ? 1 : 0);
    for (u32 i = 0; i < 0x30; i += 2) {
        if (b.read(0x5400 + i) > 240) b.write(0x5400 + i, 100);
    }
    if (!flipped) return;
    for (u32 i = 0; i < 0x30; i += 2) {
        b.write(0x5000 + i, u8(b.read(0x5000 + i) ^ 0x40));
        if (i < 38) b.write(0x5000 + i + 1, u8(b.read(0x5000 + i + 1) - 2));
        b.write(0x5400 + i, u8(240 - b.read(0x5400 + i)));
    }
}

// Mikie turns its sprites' y and flip y, a flipped sprite two lines below its mirror, not their x:
// the program writes x mirrored (240 less it) with flip x (bit 4) inverted and y two less.
// Pandora's Palace leaves its sprites where they are: the program writes x and y 240 less and
// both flips inverted. On both, a sprite drawn at x is never partly off the left edge, and those
// partly off the right edge are moved first.
void four_byte_sprites(BoardRig& b, u32 list, u32 count, u32 x_byte,
                       const std::function<void(u32)>& each) {
    for (u32 at = list; at < list + 4 * count; at += 4) {
        if (b.read(at + x_byte) > 240) b.write(at + x_byte, 100);
        each(at);
    }
}

void mikie_flip(BoardRig& b, bool flipped) {
    b.write(0x2006, flipped ? 1 : 0);
    four_byte_sprites(b, 0x2800, 36, 3, [&](u32 at) {
        if (!flipped) return;
        b.write(at, u8(b.read(at) ^ 0x10));
        b.write(at + 1, u8(b.read(at + 1) - 2));
        b.write(at + 3, u8(240 - b.read(at + 3)));
    });
}

void pandoras_flip(BoardRig& b, bool flipped) {
    b.write(0x1805, flipped ? 1 : 0);
    four_byte_sprites(b, 0x0800, 64, 1, [&](u32 at) {
        if (!flipped) return;
        b.write(at, u8(240 - b.read(at)));
        b.write(at + 1, u8(240 - b.read(at + 1)));
        b.write(at + 3, u8(b.read(at + 3) ^ 0xc0));
    });
}

// Jail Break keeps its 32 row (or column) scrolls in their order on a flipped screen, so that each
// applies to the mirrored row: the program writes the table reversed.
void jailbrek_flip(BoardRig& b, bool flipped) {
    b.write(0x2044, flipped ? 0x08 : 0);
    if (!flipped) return;
    for (const u32 half : {0x2000u, 0x2020u}) {
        for (u32 i = 0; i < 16; ++i) {
            const u8 low = b.read(half + i), high = b.read(half + 31 - i);
            b.write(half + i, high);
            b.write(half + 31 - i, low);
        }
    }
}

// Mega Zone draws a flipped sprite at x - 11 and two lines lower, keeping its flips: on its screen
// 288 wide the program writes x as 251 less it, y so that the sprite lands at 238 less its
// upright line, and both flips inverted (sprites past where a byte reaches are moved first).
void megazone_flip(BoardRig& b, bool flipped) {
    b.write(0x0005, flipped ? 1 : 0);
    for (u32 at = 0x3000; at < 0x3400; at += 4) {
        const int line = (-b.read(at + 1) - 17) & 0xff;
        if (b.read(at + 3) > 251 || line > 238) {
            b.write(at + 3, 100);
            b.write(at + 1, 0x80);
        }
        if (!flipped) continue;
        const int mirrored = 238 - ((-b.read(at + 1) - 17) & 0xff);
        b.write(at, u8(b.read(at) ^ 0xc0));
        b.write(at + 1, u8(-mirrored - 17));
        b.write(at + 3, u8(251 - b.read(at + 3)));
    }
}

// Tutankham and Juno First plot their bitmap at the time of each write, turned by the flip of that
// moment in each axis: the program writes its picture again after flipping.
std::function<void(BoardRig&, bool)> replotted(std::function<void(BoardRig&, bool)> flip) {
    return [=](BoardRig& b, bool flipped) {
        flip(b, flipped);
        for (u32 i = 0; i < 0x8000; ++i) b.write(i, u8(i * 37 + (i >> 7)));
    };
}

void tutankhm_flip(BoardRig& b, bool flipped) {
    b.write(0x8206, flipped ? 1 : 0);
    b.write(0x8207, flipped ? 1 : 0);
}

// The Scramble-family boards draw with the Galaxian video and flip each axis by a latch of its
// own (Hot Shocker both by one). As on the Galaxian boards, the first three sprites are read a line
// late either way up and the bullets are placed by the program, mirrored itself: the three are put
// below the screen (Frogger keeps its y bytes nibble-swapped, so 0xaf is its line 250) and the
// bullets cleared; the stars, where the board has them, are switched on.
std::function<void(BoardRig&)> scramble_settle(u32 objects, u32 stars = 0, u8 below = 250) {
    return [=](BoardRig& b) {
        for (u32 n = 0; n < 3; ++n) b.write(objects + 0x40 + 4 * n, below);
        for (u32 i = 0x60; i < 0x80; ++i) b.write(objects + i, 0);
        if (stars) b.write(stars, 1);
    };
}

std::function<void(BoardRig&, bool)> axis_latches(u32 x, u32 y) {
    return [=](BoardRig& b, bool flipped) {
        b.write(x, flipped ? 1 : 0);
        b.write(y, flipped ? 1 : 0);
    };
}

const FlipSweep sweeps[] = {
    {"Time Pilot", "timeplt", 1, {}, flip_byte(0xc302, 0x01, 0, false)},
    {"Time Pilot", "timeplt", 2, {}, flip_byte(0xc302, 0x01, 0, false)},
    {"Pooyan", "pooyan", 3, {}, sprites_mirrored(0xa187, 0, 0x9010, 0x9410, 0x30)},
    {"Roc'n Rope", "rocnrope", 4, {}, sprites_mirrored(0x8080, 1, 0x4400, 0x4000, 0x40)},
    {"Track & Field", "trackfld", 7, {}, running(trackfld)},
    {"Track & Field", "trackfld", 8, {}, running(trackfld)},
    {"Hyper Sports", "hyperspt", 9, {}, running(hyperspt)},
    {"Yie Ar Kung-Fu", "yiear", 13, {}, yiear_flip},
    {"Mikie", "mikie", 22, {}, mikie_flip},
    {"Pandora's Palace", "pandoras", 23, {}, pandoras_flip},
    {"Jail Break", "jailbrek", 24, {}, jailbrek_flip},
    {"Mega Zone", "megazone", 25, {}, megazone_flip},
    {"Tutankham", "tutankhm", 5, {}, replotted(tutankhm_flip)},
    {"Juno First", "junofrst", 6, {}, replotted(flip_byte(0x8034, 0x01))},
    {"Super Basketball", "sbasketb", 11, {}, flip_byte(0x3c80, 0x01)},
    {"Circus Charlie", "circusc", 14, {}, flip_byte(0x0000, 0x01)},
    {"Circus Charlie", "circusc", 15, {}, flip_byte(0x0000, 0x01)},
    {"Green Beret", "gberet", 17, {}, flip_byte(0xe044, 0x08)},
    {"Mr. Goemon", "mrgoemon", 18, {}, flip_byte(0xe044, 0x08)},
    {"Gyruss", "gyruss", 20, {}, flip_byte(0xc185, 0x01)},
    {"Scramble", "scramble", 26, scramble_settle(0x5000, 0x6804), axis_latches(0x6806, 0x6807)},
    {"Crazy Kong (Scramble hardware)", "ckongs", 27, scramble_settle(0x9800),
     axis_latches(0xa806, 0xa807)},
    {"Mars", "mars", 28, scramble_settle(0x5000, 0x6801), axis_latches(0x6809, 0x680b)},
    // Its sprite clips exchanged: columns 0-238 upright, 17-255 flipped in x.
    {"New Sinbad 7", "newsin7", 36, scramble_settle(0x5000, 0x6801), axis_latches(0x6809, 0x680b)},
    {"Hot Shocker", "hotshock", 29, scramble_settle(0x5000), flip_byte(0x6004, 0x01)},
    {"Hunchback (Scramble hardware)", "hunchbks", 30, scramble_settle(0x1400),
     axis_latches(0x1606, 0x1607)},
    {"Super Cobra", "scobra", 31, scramble_settle(0x9000, 0xa804), axis_latches(0xa806, 0xa807)},
    {"Strategy X", "stratgyx", 32, scramble_settle(0x8800, 0xb000), axis_latches(0xb00e, 0xb00c)},
    {"Video Hustler", "hustler", 33, scramble_settle(0x9000), axis_latches(0xa802, 0xa806)},
    {"Frogger", "frogger", 34, scramble_settle(0xb000, 0, 0xaf), axis_latches(0xb810, 0xb80c)},
    {"Amidar", "amidar", 35, scramble_settle(0x9800), axis_latches(0xa010, 0xa018)},
};

class Konami8Flip : public testing::TestWithParam<FlipSweep> {};

TEST_P(Konami8Flip, FlippedScreenIsTheUprightPictureTurnedHalfRound) {
    expect_flip_sweep(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, Konami8Flip, testing::ValuesIn(sweeps));

}  // namespace
}  // namespace vesk
