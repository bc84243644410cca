// Irem 8-bit boards' flipped screens against their upright ones: every register, list and video
// RAM full of noise, then the picture drawn upright and flipped and compared as one turned half
// round. The flip is bit 0 of the cabinet latch, which the "Flip Screen" switch inverts.
#include <gtest/gtest.h>

#include "support/flip_sweep.h"

namespace vesk {
namespace {

std::function<void(BoardRig&, bool)> flip_port(u32 port) {
    return [=](BoardRig& b, bool flipped) { b.out(port, flipped); };
}

// The M62 sprites land two lines below their mirror on a flipped screen, which the program's own
// sprite places cover; the list is cleared, so that the layers are probed whole.
void no_sprites(BoardRig& b) {
    for (u32 i = 0; i < 0x100; ++i) b.write(0xc000 + i, 0);
}

// Moon Patrol's flipped sprites land two lines below their mirror too; every entry is drawn, so
// each is put above the screen, where neither way up shows it. Both backgrounds shown, the far one
// from line 100 and the near one from 150, with its ground below it down to the screen's edge.
void mpatrol_no_sprites(BoardRig& b) {
    for (u32 i = 0; i < 0x60; i += 4) b.write(0xc820 + i, 250), b.write(0xc8a0 + i, 250);
    b.out(0xc0, 4);
    b.out(0xa0, 100);
    b.out(0x60, 150);
}

const FlipSweep sweeps[] = {
    {"mpatrol", "mpatrol", 1, mpatrol_no_sprites, flip_byte(0xd001, 0x01)},
    {"troangel", "troangel", 1, {}, flip_byte(0xd001, 0x01)},
    {"yard", "yard", 1, {}, flip_byte(0xd001, 0x01)},
    {"travrusa", "travrusa", 1, {}, flip_byte(0xd001, 0x01)},
    {"kungfum", "kungfum", 1, no_sprites, flip_port(0x01)},
    {"battroad", "battroad", 1, no_sprites, flip_port(0x01)},
    {"ldrun", "ldrun", 1, no_sprites, flip_port(0x01)},
    {"ldrun2", "ldrun2", 1, no_sprites, flip_port(0x01)},
    {"ldrun3", "ldrun3", 1, no_sprites, flip_port(0x01)},
    {"ldrun4", "ldrun4", 1, no_sprites, flip_port(0x01)},
    {"lotlot", "lotlot", 1, no_sprites, flip_port(0x01)},
    {"kidniki", "kidniki", 1, no_sprites, flip_port(0x01)},
    {"spelunkr", "spelunkr", 1, no_sprites, flip_port(0x01)},
    {"spelunk2", "spelunk2", 1, no_sprites, flip_port(0x01)},
    {"youjyudn", "youjyudn", 1, no_sprites, flip_port(0x01)},
};

TEST(IremHalfTurnProbe, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    for (const FlipSweep& sweep : sweeps) expect_flip_sweep(sweep);
}

}  // namespace
}  // namespace vesk
