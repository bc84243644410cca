// Red Alert's character RAMs: a byte written at the first and last byte of the characters' RAM
// (0x4800-0x4bff, codes 0-127) and of each plane (0x4400-0x47ff and 0x4c00-0x4fff, codes
// 128-255) redraws what it changes, as a board drawing once after the same writes shows it. Every
// RAM in noise.
#include <gtest/gtest.h>

#include "support/drawn_once.h"

namespace vesk {
namespace {

void noise(BoardRig&) {
    Noise n(5);
    stir_buses(n);
}

TEST(RedalertRamEdgesProbe, EachRamsFirstAndLastByteRedrawsWhatItChanges) {
    const AfterWrite cases[] = {
        {"the characters' first byte", "redalert", noise, byte_at(0x4800, 0x5a)},
        {"the characters' last byte", "redalert", noise, byte_at(0x4bff, 0x5a)},
        {"plane 0's first byte", "redalert", noise, byte_at(0x4400, 0x5a)},
        {"plane 0's last byte", "redalert", noise, byte_at(0x47ff, 0x5a)},
        {"plane 1's first byte", "redalert", noise, byte_at(0x4c00, 0x5a)},
        {"plane 1's last byte", "redalert", noise, byte_at(0x4fff, 0x5a)},
    };
    expect_drawn_as_once(cases);
}

}  // namespace
}  // namespace vesk
