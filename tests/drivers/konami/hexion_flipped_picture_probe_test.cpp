// Hexion's whole picture turned half round: both tile layers' video RAM in noise through the window
// at 0xc000 (the layer chosen by a write of 0 or 1 under bank control 3), drawn upright and then
// with bit 5 of 0xf4c0, which flips the whole screen, every tilemap with it. The screen shows the
// 512 x 256 maps whole, so each layer turns round its own middle.
#include <gtest/gtest.h>

#include <functional>

#include "base/noise.h"
#include "support/flip_sweep.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

std::function<void(BoardRig&)> layer_noise(u8 layer) {
    return [layer](BoardRig& b) {
        b.write(0xdfff, 0x03);
        b.write(0xc000, layer);
        b.write(0xdfff, 0x00);
        Noise noise(40 + layer);
        for (u32 at = 0xc000; at < 0xdfff; ++at) b.write(at, u8(noise.next()));
    };
}

// Bit 4 set with bit 5, so that the program's usual value shows no message.
TEST(HexionFlippedPicture, BothLayersTurnWithTheScreensFlip) {
    expect_half_turns({"hexion",
                       {{"layer 0", layer_noise(0)}, {"layer 1", layer_noise(1)}},
                       byte_flip(0xf4c0, 0x10, 0x30),
                       [](BoardRig& b) { b.write(0xf480, 0x80); },  // video RAM writes on
                       distinct_graphics(),
                       true});
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Every register and video RAM of the board in noise, then the flip written as the program does:
// whatever the noise chose, the flipped screen is the upright one turned half round.
TEST(HexionFlippedPicture, ABoardInNoiseTurnsWithTheScreensFlip) {
    for (const u64 seed : {1, 2, 3}) {
        expect_flip_sweep({"Hexion", "hexion", seed, {}, byte_flip(0xf4c0, 0x10, 0x30)});
    }
}

}  // namespace
}  // namespace vesk
