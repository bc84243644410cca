// The Jaleco boards' flipped screen, whole: every register, layer RAM and sprite list in noise, any
// buffered list copied as the frame's end would, drawn upright and then with the board's flip bit
// set. Flipped, the monitor shows the upright picture turned half round: each layer at the mirror
// of its place across the visible area, facing the other way, the sprites over the same places of
// the layers as before. The Mega System 1 video is one chip on five boards, a row for each.
// Where a board leaves the mirror of a layer or of the sprites to the program (Tetris Plus 2's
// rotation layer, Sky Fox's sprites, Momoko 120%'s background and foreground), the flip writes what
// the program writes for the flipped screen: each such value upright as the noise left it, flipped
// that value moved by what the board's flipped place lacks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/machine.h"
#include "support/board_rig.h"
#include "support/flip_sweep.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

void end_of_frame(BoardRig&) {
    if (Machine->mdesc->video_eof_fn) Machine->mdesc->video_eof_fn();
}

// A value the program writes differently for the flipped screen: `size` bytes from `address`,
// little-endian (`big_endian` for a word on a 16-bit bus), moved by `delta` when flipped.
struct Moved {
    u32 address;
    int delta;
    int size = 1;
};

std::function<void(BoardRig&, bool)> moving(std::function<void(BoardRig&, bool)> flip,
                                            std::vector<Moved> moved) {
    auto upright = std::make_shared<std::vector<u32>>();
    return [=](BoardRig& b, bool flipped) {
        flip(b, flipped);
        if (upright->empty()) {
            for (const Moved& m : moved) {
                upright->push_back(m.size == 2 && m.address >= 0x100000 ? b.read<u16>(m.address)
                                   : m.size == 2
                                       ? u32(b.read(m.address) | b.read(m.address + 1) << 8)
                                       : b.read(m.address));
            }
        }
        for (size_t i = 0; i < moved.size(); ++i) {
            const Moved& m = moved[i];
            const u32 value = (*upright)[i] + u32(flipped ? m.delta : 0);
            if (m.size == 2 && m.address >= 0x100000) {
                b.write<u16>(m.address, u16(value));
            } else {
                b.write(m.address, u8(value));
                if (m.size == 2) b.write(m.address + 1, u8(value >> 8));
            }
        }
    };
}

// Each sprite entry of `count` from `list`, `stride` bytes apart, its bytes at `x` and `y` moved.
std::vector<Moved> sprites_moved(u32 list, u32 count, u32 stride, u32 x, int dx, u32 y, int dy) {
    std::vector<Moved> moved;
    for (u32 i = 0; i < count; ++i) {
        moved.push_back({list + stride * i + x, dx});
        moved.push_back({list + stride * i + y, dy});
    }
    return moved;
}

// Tetris Plus 2: the rotation layer's flipped offsets (0x53f and 0x4df where upright 0x400) leave
// its mirror to the program, whose flipped scrolls are 0x13f and 0xdf more.
const auto tetrisp2_flip =
    moving(flip_word(0xba0000, 0x02), {{0xb60000, 0x13f, 2}, {0xb60004, 0xdf, 2}});

// Sky Fox: a flipped sprite of n pieces at 512 - x - (8n - 8), 256 - y - (8n - 8), so the program
// writes x 8 more (its byte counts two pixels) and y 8 more.
const auto skyfox_flip = moving(flip_byte(0xe008, 0x01), sprites_moved(0xd000, 256, 4, 1, 4, 0, 8));

// Momoko 120%: the flipped background and foreground at 256 - x, so the program scrolls both 2
// pixels less.
const auto momoko_flip = moving(flip_byte(0xd402, 0x01), {{0xf002, -2, 2}, {0xdc01, -2}});

class JalecoHalfTurn : public testing::TestWithParam<FlipSweep> {};

TEST_P(JalecoHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    expect_flip_sweep(GetParam());
}

const FlipSweep jaleco_sweeps[] = {
    // Mega System 1: bit 0 of the screen register, in the block where each board puts it.
    {"Mega System 1, Legend of Makai", "lomakai", 1, end_of_frame, flip_word(0x084300, 0x01)},
    {"Mega System 1 A, P-47", "p47", 2, end_of_frame, flip_word(0x084300, 0x01)},
    {"Mega System 1 A, Rod-Land", "rodland", 3, end_of_frame, flip_word(0x084300, 0x01)},
    {"Mega System 1 B, Avenging Spirit", "avspirit", 4, end_of_frame, flip_word(0x044300, 0x01)},
    {"Mega System 1 C, 64th. Street", "64street", 5, end_of_frame, flip_word(0x0c2308, 0x01)},
    {"Mega System 1 C, Cybattler", "cybattlr", 6, end_of_frame, flip_word(0x0c2308, 0x01)},
    {"Mega System 1 D, Peek-a-Boo!", "peekaboo", 7, end_of_frame, flip_word(0x0c2308, 0x01)},
    // Tetris Plus 2: bit 1 of the first system register.
    {"Tetris Plus 2", "tetrisp2", 8, end_of_frame, tetrisp2_flip},
    {"Rock'n Tread", "rockn1", 9, end_of_frame, tetrisp2_flip},
    // Ginga NinkyouDen: bit 0 of the flip register, the screen flipped while it is clear.
    {"Ginga NinkyouDen", "ginganin", 10, end_of_frame, flip_word(0x06000c, 0x01, 0x0000, false)},
    {"Argus", "argus", 11, end_of_frame, flip_byte(0xc201, 0x80)},
    {"Valtric", "valtric", 12, end_of_frame, flip_byte(0xc201, 0x80)},
    {"Butasan", "butasan", 13, end_of_frame, flip_byte(0xc201, 0x80)},
    {"Exerion", "exerion", 14, end_of_frame, flip_byte(0xc000, 0x01)},
    {"City Connection", "citycon", 15, end_of_frame, flip_byte(0x3000, 0x01)},
    {"Momoko 120%", "momoko", 16, end_of_frame, momoko_flip},
    {"Sky Fox", "skyfox", 17, end_of_frame, skyfox_flip},
};

INSTANTIATE_TEST_SUITE_P(Boards, JalecoHalfTurn, testing::ValuesIn(jaleco_sweeps));

}  // namespace
}  // namespace vesk
