// Poly-Play's character RAM: three planes of 1 KB at 0xec00, 0xf000 and 0xf400, eight bytes a
// character for codes 128-255 in each. A byte written at the first and last byte of each plane
// redraws the cells that show its character (128 first, 255 last), as a board drawing once after
// the same writes shows it. Every RAM in noise.
#include <gtest/gtest.h>

#include "support/drawn_once.h"

namespace vesk {
namespace {

void noise(BoardRig&) {
    Noise n(7);
    stir_buses(n);
}

TEST(PolyplayCharacterRamProbe, EachPlanesFirstAndLastByteRedrawsItsCharacter) {
    const AfterWrite cases[] = {
        {"plane 0's first byte", "polyplay", noise, byte_at(0xec00, 0x5a)},
        {"plane 0's last byte", "polyplay", noise, byte_at(0xefff, 0x5a)},
        {"plane 1's first byte", "polyplay", noise, byte_at(0xf000, 0x5a)},
        {"plane 1's last byte", "polyplay", noise, byte_at(0xf3ff, 0x5a)},
        {"plane 2's first byte", "polyplay", noise, byte_at(0xf400, 0x5a)},
        {"plane 2's last byte", "polyplay", noise, byte_at(0xf7ff, 0x5a)},
    };
    expect_drawn_as_once(cases);
}

}  // namespace
}  // namespace vesk
