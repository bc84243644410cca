// The flipped screen of the Tehkan and Tecmo boards: with every register, video RAM and sprite
// list full of noise, the flipped screen shows the upright picture turned half round, whole: each
// layer at whatever scroll the noise chose, and each sprite, of whatever size and partly off an
// edge or not, at the mirror of its upright place across the visible area.
#include <gtest/gtest.h>

#include <vector>

#include "support/flip_sweep.h"

namespace vesk {
namespace {

// Rygar's two scrolling layers take an x offset of -48 upright and 304 flipped, so that on the
// flipped screen they lie 352 pixels (160, as their maps are 512 wide) beside their mirror: a
// program that writes its x scrolls 352 more when it flips brings them back under the text and the
// sprites. Both layers' scrolls are written here, 0x123 upright and 0x283 flipped.
void rygar_flip(BoardRig& b, bool flipped) {
    b.write(0xf807, flipped ? 1 : 0);
    for (const u32 layer : {0xf800u, 0xf803u}) {
        b.write_bytes(layer, {u8(flipped ? 0x83 : 0x23), u8(flipped ? 0x02 : 0x01), 0x45});
    }
}

// Senjyo negates its backgrounds' x scrolls and inverts the stripes' width when it flips, and
// draws a flipped sprite two lines below its mirror: a program that writes the negated scrolls,
// the inverted width and each sprite's y two less when it flips brings the picture back.
void senjyo_flip(BoardRig& b, bool flipped) {
    b.write(0xd000, flipped ? 1 : 0);
    if (!flipped) return;
    for (const u32 scroll : {0x9e25u, 0x9e2du, 0x9e35u}) b.write(scroll, u8(-b.read(scroll)));
    b.write(0x9e27, u8(~b.read(0x9e27)));
    for (u32 at = 0x9800; at < 0x9880; at += 4) b.write(at + 2, u8(b.read(at + 2) - 2));
}

// Pinball Action moves its layers and sprites by its scroll the same way either way up, and draws
// a flipped sprite a line below its mirror: a program that writes the opposite scroll (6 less the
// value, the scroll being 3 less it) and each sprite's y one less when it flips brings it back.
void pbaction_flip(BoardRig& b, bool flipped) {
    b.write(0xe604, flipped ? 1 : 0);
    b.write(0xe606, flipped ? 5 : 1);
    if (!flipped) return;
    for (u32 at = 0xe000; at < 0xe080; at += 4) b.write(at + 2, u8(b.read(at + 2) - 1));
}

// Bomb Jack sizes a sprite by byte 0 bit 7 upright and by byte 1 bit 5 when the screen is
// flipped: the program sets both alike, and so the rows do.
void bombjack_sizes(BoardRig& b) {
    for (u32 at = 0x9820; at < 0x9880; at += 4) {
        const u8 attributes = b.read(at + 1);
        b.write(at + 1, u8((attributes & ~0x20) | (b.read(at) & 0x80) >> 2));
    }
}

// Tehkan World Cup's flip registers mirror only its visible area, which is symmetric: its drawers
// take no flip, and every character, background tile and sprite has flips and a place of its own.
// The program writes the mirrored picture itself: each character and background tile in the
// mirrored cell with both flips inverted, the background's scroll mirrored (x as 256 less it, y
// negated, on its bitmap of 512 x 256), each sprite at 496 less its 9-bit x (drawn at x - 128)
// and 240 less its y with both flips inverted. The score lamps stay dark.
void mirrored_cells(BoardRig& b, u32 first, u32 count, u32 step, u32 attribute_at) {
    std::vector<u8> bytes(count * step), attributes(count);
    for (u32 n = 0; n < count; ++n) {
        for (u32 k = 0; k < step; ++k) bytes[n * step + k] = b.read(first + n * step + k);
        attributes[n] = b.read(attribute_at + n * (step == 1 ? 1 : step));
    }
    for (u32 n = 0; n < count; ++n) {
        const u32 to = count - 1 - n;
        for (u32 k = 0; k < step; ++k) b.write(first + to * step + k, bytes[n * step + k]);
        b.write(attribute_at + to * (step == 1 ? 1 : step), u8(attributes[n] ^ 0xc0));
    }
}

void tehkanwc_flip(BoardRig& b, bool flipped) {
    b.write(0xf802, 0);
    b.write(0xf812, 0);
    b.write(0xf860, flipped ? 0x40 : 0);
    b.write(0xf870, flipped ? 0x40 : 0);
    if (!flipped) return;
    mirrored_cells(b, 0xd000, 0x400, 1, 0xd400);  // characters, their attributes 0x400 on
    mirrored_cells(b, 0xe000, 0x400, 2, 0xe001);  // background tiles: code, then attribute
    const u32 x = (256 - (b.read(0xec00) | b.read(0xec01) << 8)) & 0x1ff;
    b.write(0xec00, u8(x));
    b.write(0xec01, u8(x >> 8));
    b.write(0xec02, u8(-b.read(0xec02)));
    for (u32 at = 0xe800; at < 0xec00; at += 4) {
        const u8 attribute = b.read(at + 1);
        const u32 sx = (496 - (b.read(at + 2) + ((attribute & 0x20) << 3))) & 0x1ff;
        b.write(at + 1, u8(((attribute ^ 0xc0) & ~0x20) | (sx >> 8) << 5));
        b.write(at + 2, u8(sx));
        b.write(at + 3, u8(240 - b.read(at + 3)));
    }
}

const FlipSweep sweeps[] = {
    {"Rygar", "rygar", 1, {}, rygar_flip},
    {"Rygar", "rygar", 2, {}, rygar_flip},
    {"Silkworm", "silkworm", 3, {}, rygar_flip},
    {"Gemini Wing", "gemini", 4, {}, rygar_flip},
    {"Ninja Gaiden", "gaiden", 5, {}, flip_word(0x07a808, 0x01)},
    {"Ninja Gaiden", "gaiden", 6, {}, flip_word(0x07a808, 0x01)},
    {"Tecmo Knight", "tknight", 7, {}, flip_word(0x07a808, 0x01)},
    {"Bomb Jack", "bombjack", 8, bombjack_sizes, flip_byte(0xb004, 0x01)},
    {"Bomb Jack", "bombjack", 9, bombjack_sizes, flip_byte(0xb004, 0x01)},
    {"Senjyo", "senjyo", 10, {}, senjyo_flip},
    {"Star Force", "starforc", 11, {}, senjyo_flip},
    {"Star Force", "starforc", 12, {}, senjyo_flip},
    {"Tehkan World Cup", "tehkanwc", 13, {}, tehkanwc_flip},
    {"Gridiron Fight", "gridiron", 14, {}, tehkanwc_flip},
    {"Solomon's Key", "solomon", 16, {}, flip_byte(0xe604, 0x01)},
    {"Pinball Action", "pbaction", 17, {}, pbaction_flip},
    {"Pinball Action", "pbaction", 18, {}, pbaction_flip},
};

class TehkanFlip : public testing::TestWithParam<FlipSweep> {};

TEST_P(TehkanFlip, FlippedScreenIsTheUprightPictureTurnedHalfRound) {
    expect_flip_sweep(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, TehkanFlip, testing::ValuesIn(sweeps));

}  // namespace
}  // namespace vesk
