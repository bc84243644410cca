// Dooyong's flipped screens, whole: every scroll register, tile page, text page and sprite list in
// noise, drawn upright and then with the board's flip bit set. Whatever the noise chose, the
// flipped screen shows the upright picture turned half round: the scrolled layers, the text and
// the sprites each at the mirror of its upright place, overlapping as before.
#include <gtest/gtest.h>

#include <functional>

#include "base/bits.h"
#include "core/machine.h"
#include "support/flip_sweep.h"
#include "support/reset_probe.h"

namespace vesk {
namespace {

// The sprite list is copied to its buffer at the end of a frame.
void end_of_frame(BoardRig&) { Machine->mdesc->video_eof_fn(); }

// The sprites of a flipped screen land two pixels left of their mirror, as the boards' own offset
// (498 - x, where the visible area's mirror is 496 - x): the program meets it by writing each
// sprite's 9-bit x two more, in the frame before it turns the screen, since the sprites drawn are
// the list buffered at the end of the last frame; the flip then turns everything at once, before
// the frame ends. The Z80 boards' entries are 32 bytes, x in byte 3 and bit 4 of byte
// 1; R-Shark's eight words, x in the low 9 bits of word 4.
std::function<void(BoardRig&, bool)> with_z80_sprites(std::function<void(BoardRig&, bool)> flip,
                                                      u32 sprites) {
    return [=](BoardRig& b, bool on) {
        if (on) {
            for (u32 entry = sprites; entry < sprites + 0x1000; entry += 32) {
                const u8 high = b.read(entry + 1);
                const u32 x = (b.read(entry + 3) | u32(bit(high, 4)) << 8) + 2;
                b.write(entry + 3, u8(x));
                b.write(entry + 1, u8((high & ~0x10) | (x >> 4 & 0x10)));
            }
            Machine->mdesc->video_eof_fn();
        }
        flip(b, on);
    };
}

std::function<void(BoardRig&, bool)> with_rshark_sprites(
    std::function<void(BoardRig&, bool)> flip) {
    return [=](BoardRig& b, bool on) {
        if (on) {
            for (u32 entry = 0x34d000; entry < 0x34e000; entry += 16) {
                const u16 word = b.read<u16>(entry + 8);
                b.write<u16>(entry + 8, u16((word & ~0x1ff) | ((word + 2) & 0x1ff)));
            }
            Machine->mdesc->video_eof_fn();
        }
        flip(b, on);
    };
}

class DooyongFlip : public testing::TestWithParam<FlipSweep> {};

TEST_P(DooyongFlip, TheFlippedScreenIsTheUprightPictureTurnedHalfRound) {
    expect_flip_sweep(GetParam());
}

// The Last Day: bit 6 of its control port beside the coin counters; Gulf Storm and Pollux bit 0;
// Blue Hawk any value but 0; Sadari, Gun Dealer '94 and Primella bit 4 beside the bank and the
// text's priority (the seed's bit 3); R-Shark bit 0 of the low byte of its word.
INSTANTIATE_TEST_SUITE_P(
    Boards, DooyongFlip,
    testing::Values(FlipSweep{"The Last Day", "lastday", 1, end_of_frame,
                              with_z80_sprites(flip_byte(0xc010, 0x40), 0xf000)},
                    FlipSweep{"Gulf Storm", "gulfstrm", 2, end_of_frame,
                              with_z80_sprites(flip_byte(0xf008, 0x01), 0xd000)},
                    FlipSweep{"Pollux", "pollux", 3, end_of_frame,
                              with_z80_sprites(flip_byte(0xf008, 0x01), 0xd000)},
                    FlipSweep{"Blue Hawk", "bluehawk", 4, end_of_frame,
                              with_z80_sprites(flip_byte(0xc000, 0x80), 0xe000)},
                    FlipSweep{"Sadari", "sadari", 5, {}, flip_byte(0xf800, 0x10)},
                    FlipSweep{"Primella", "primella", 6, {}, flip_byte(0xf800, 0x10, 0x08)},
                    FlipSweep{"R-Shark", "rshark", 7, end_of_frame,
                              with_rshark_sprites(flip_word(0x3c0014, 0x01))},
                    FlipSweep{"Gun Dealer", "gundealr", 8, {}, flip_byte(0xc014, 0x01)},
                    FlipSweep{"Yam! Yam!", "yamyam", 9, {}, flip_byte(0xc014, 0x01)}));

class DooyongReset : public testing::TestWithParam<ResetSweep> {};

TEST_P(DooyongReset, ThePictureAfterAResetIsWhatTheMemoryHolds) {
    expect_reset_keeps_caches(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, DooyongReset,
                         testing::Values(ResetSweep{"lastday", 1}, ResetSweep{"bluehawk", 2},
                                         ResetSweep{"primella", 3}, ResetSweep{"rshark", 4},
                                         ResetSweep{"gundealr", 5}, ResetSweep{"gulfstrm", 6},
                                         ResetSweep{"pollux", 7}, ResetSweep{"sadari", 8}));

}  // namespace
}  // namespace vesk
