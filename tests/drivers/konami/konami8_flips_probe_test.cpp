// The flipped screen of Konami's 8-bit boards: with every register, video RAM and sprite list full
// of noise, the flipped screen shows the upright picture turned half round, whole: the characters
// or tiles at whatever scroll the noise chose, and each sprite, partly off an edge or not, at the
// mirror of its upright place across the visible area.
#include <gtest/gtest.h>

#include "support/flip_sweep.h"

namespace vesk {
namespace {

// Pooyan, Roc'n Rope, Track & Field, Hyper Sports, Road Fighter, Mikie, Yie Ar Kung-Fu, Mega Zone,
// Jail Break and Pandora's Palace leave their sprites' x (or the whole sprite, or the order of
// their scroll rows) to the program, which writes them mirrored itself on a flipped screen.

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

const FlipSweep sweeps[] = {
    {"Time Pilot", "timeplt", 1, {}, flip_byte(0xc302, 0x01, 0, false)},
    {"Time Pilot", "timeplt", 2, {}, flip_byte(0xc302, 0x01, 0, false)},
    {"Tutankham", "tutankhm", 5, {}, replotted(tutankhm_flip)},
    {"Juno First", "junofrst", 6, {}, replotted(flip_byte(0x8034, 0x01))},
    {"Super Basketball", "sbasketb", 11, {}, flip_byte(0x3c80, 0x01)},
    {"Circus Charlie", "circusc", 14, {}, flip_byte(0x0000, 0x01)},
    {"Circus Charlie", "circusc", 15, {}, flip_byte(0x0000, 0x01)},
    {"Green Beret", "gberet", 17, {}, flip_byte(0xe044, 0x08)},
    {"Mr. Goemon", "mrgoemon", 18, {}, flip_byte(0xe044, 0x08)},
    {"Gyruss", "gyruss", 20, {}, flip_byte(0xc185, 0x01)},
};

class Konami8Flip : public testing::TestWithParam<FlipSweep> {};

TEST_P(Konami8Flip, FlippedScreenIsTheUprightPictureTurnedHalfRound) {
    expect_flip_sweep(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, Konami8Flip, testing::ValuesIn(sweeps));

}  // namespace
}  // namespace vesk
