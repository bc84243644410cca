// The Video System mahjong, Pipe Dream and Hatris boards' flipped screen, whole: every register,
// page and sprite list in noise, drawn upright and then with the flip bit set. The tile boards
// take their scroll offsets from the flip when a scroll register is written, so the program
// writes its scrolls again after it flips. Flipped, the monitor shows the upright picture turned
// half round.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/board_rig.h"
#include "support/flip_sweep.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

void end_of_frame(BoardRig&) {
    if (Machine->mdesc->video_eof_fn) Machine->mdesc->video_eof_fn();
}

// The control byte (bit 0 the flip, bit 1 clear for the second page, bits 2-5 the scrolls' ninth
// bits) and then the four scrolls, from the CPU and ports that hold them. The offsets the board
// takes from the scrolls flipped (0x159 across, 0x10 down, where upright 0x1f7 and 0xfa) leave the
// layers to the program: mirrored about the mahjong boards' 512 x 256 screen, where 352 x 240 of
// it shows, the program's flipped scrolls are its upright ones less 318 across and 250 down; about
// the 352 x 240 screen of Pipe Dream and Hatris, less 158 and 234.
std::function<void(BoardRig&, bool)> tile_board_flip(u32 io, int cpu, u8 flip_bit, u8 rest,
                                                     bool wide = true) {
    return [=](BoardRig& b, bool flipped) {
        // Layer 1's x and y, then layer 0's, as the four ports take them.
        const int upright[] = {0x14b, 0x027, 0x091, 0x136};
        const int across = wide ? 318 : 158, down = wide ? 250 : 234;
        const int turn[] = {across, down, across, down};
        const int ninth_bits[] = {3, 2, 5, 4};
        int scrolls[4];
        u8 control = u8(rest | (flipped ? flip_bit : 0));
        for (int i = 0; i < 4; ++i) {
            scrolls[i] = (upright[i] - (flipped ? turn[i] : 0)) & 0x1ff;
            if (scrolls[i] & 0x100) control |= u8(1 << ninth_bits[i]);
        }
        b.out(io + 1, control, cpu);
        for (u32 i = 0; i < 4; ++i) b.out(io + 2 + i, u8(scrolls[i]), cpu);
    };
}

// Pipe Dream's sprites take no flip from the board: the program places them for a flipped screen
// itself. Each of the 128 entries is switched off (bit 7 of word 2) to leave the layers.
void no_sprites(BoardRig& b) {
    for (u32 entry = 0; entry < 128; ++entry) b.write(0xcc04 + 8 * entry, 0);
}

std::function<void(BoardRig&, bool)> port_flip(u32 port) {
    return [=](BoardRig& b, bool flipped) { b.out(port, flipped ? 1 : 0); };
}

class VsystemHalfTurn : public testing::TestWithParam<FlipSweep> {};

TEST_P(VsystemHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    expect_flip_sweep(GetParam());
}

const FlipSweep vsystem_sweeps[] = {
    {"Nekkyoku", "nekkyoku", 1, end_of_frame, tile_board_flip(0xe0, 1, 0x01, 0x00)},
    {"Idol-Mahjong Housoukyoku", "idolmj", 2, end_of_frame, tile_board_flip(0x20, 1, 0x01, 0x02)},
    {"Mahjong Fun Club", "mfunclub", 3, end_of_frame, tile_board_flip(0x20, 1, 0x01, 0x00)},
    {"Final Romance", "fromance", 4, end_of_frame, tile_board_flip(0x20, 1, 0x01, 0x02)},
    {"Hatris", "hatris", 5, end_of_frame, tile_board_flip(0x20, 0, 0x01, 0x02, false)},
    // Pipe Dream's bank register: bit 6 the flip, bit 3 the page.
    {"Pipe Dream", "pipedrm", 6, no_sprites, tile_board_flip(0x20, 0, 0x40, 0x08, false)},
    {"Pipe Dream", "pipedrm", 7, no_sprites, tile_board_flip(0x20, 0, 0x40, 0x00, false)},
    {"Ojanko High School", "ojankohs", 8, end_of_frame, port_flip(0x04)},
    {"Ojanko Yakata", "ojankoy", 9, end_of_frame, port_flip(0x04)},
    {"Ojanko Club", "ojanko2", 10, end_of_frame, port_flip(0x04)},
    {"Chinese Casino", "ccasino", 11, end_of_frame, port_flip(0x04)},
};

INSTANTIATE_TEST_SUITE_P(Boards, VsystemHalfTurn, testing::ValuesIn(vsystem_sweeps));

}  // namespace
}  // namespace vesk
