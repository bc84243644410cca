// The Kaneko 16-bit boards' flipped screen, whole: every register, layer RAM and sprite list in
// noise, drawn upright and then flipped. The VIEW2 chips' layers have flip bits of their own and
// flipped offsets that leave the mirror to the program, as does the sprite chip's flipped place
// (W - position - 16 pixels, W the same 256 or 512 down as across) and The Berlin Wall's
// high-colour page. So each flip writes what the program writes for the flipped screen: the flip
// bits set, each layer's scrolls moved by the difference of its chip's flipped and upright offsets
// less what the visible area lacks of the screen, and each of the sprite chip's offset words moved
// so that a sprite's flipped place is the mirror of its upright one across the visible area. The
// sprite positions count 1/64 pixels; the flipped place rounds the other way, which the offset
// words take back by 63. Power Instinct's flip latch turns its layers and sprites by itself; Air
// Buster's leaves its layers' offsets to the program's scrolls.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "base/noise.h"
#include "core/machine.h"
#include "support/board_rig.h"
#include "support/flip_sweep.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

void end_of_frame(BoardRig&) {
    if (Machine->mdesc->video_eof_fn) Machine->mdesc->video_eof_fn();
}

// The list's first entry takes its own attributes: with the repeat bit (14) it would take those of
// no sprite before it, offsets of 0 that the offset words do not move, and the program would place
// such a sprite's mirror with its own x and y.
std::function<void(BoardRig&)> first_entry_own(u32 sprite_ram) {
    return [=](BoardRig& b) {
        b.write<u16>(sprite_ram, u16(b.read<u16>(sprite_ram) & ~0x4000));
        end_of_frame(b);
    };
}

// A word the program writes differently for the flipped screen: flipped, its upright value moved
// by `delta` with the bits of `flips` set; upright, those bits clear.
struct Word {
    u32 address;
    int delta;
    u16 flips = 0;
};

std::function<void(BoardRig&, bool)> writing(std::vector<Word> words) {
    auto upright = std::make_shared<std::vector<u16>>();
    return [=](BoardRig& b, bool flipped) {
        if (upright->empty())
            for (const Word& w : words) upright->push_back(b.read<u16>(w.address));
        for (size_t i = 0; i < words.size(); ++i) {
            const Word& w = words[i];
            const u16 value = (*upright)[i];
            b.write<u16>(w.address,
                         flipped ? u16((value + w.delta) | w.flips) : u16(value & ~w.flips));
        }
    };
}

// One VIEW2 chip at `regs`: layer A's scrolls at words 0 and 1, layer B's at 2 and 3, the flips
// in bits 8 (down) and 9 (across) of word 4. `across` and `down` are the offsets' differences for
// layer B (layer A's is 2 more across each way); pixels count 64 to a scroll unit.
void view2(std::vector<Word>& words, u32 regs, int across, int down) {
    words.push_back({regs + 0, 64 * (across + 4)});
    words.push_back({regs + 2, 64 * down});
    words.push_back({regs + 4, 64 * across});
    words.push_back({regs + 6, 64 * down});
    words.push_back({regs + 8, 0, 0x0300});
}

// The sprite chip at `ctl`: the flips in bits 0 and 1 of word 0, the four pairs of offsets in
// words 8-15. A flipped sprite lies at `side` - 16 - its place, across and down; the mirror across
// a visible area `width` by `height` is `width` - 16 - its place across and `height` - 16 - its
// place down from the area's top.
void sprite_chip(std::vector<Word>& words, u32 ctl, int side, int width, int height,
                 bool flip_bits = true) {
    if (flip_bits) words.push_back({ctl, 0, 0x0003});
    for (u32 pair = 0; pair < 4; ++pair) {
        words.push_back({ctl + 16 + 4 * pair, 64 * (side - width) - 63});
        words.push_back({ctl + 18 + 4 * pair, 64 * (side - height) - 63});
    }
}

std::function<void(BoardRig&, bool)> board(std::vector<Word> words,
                                           std::function<void(BoardRig&, bool)> also = {}) {
    auto write = writing(std::move(words));
    return [=](BoardRig& b, bool flipped) {
        if (also) also(b, flipped);
        write(b, flipped);
    };
}

// 256 by 256, visible 224 lines from 16: the layers' offsets differ by 437 across, 239 down.
std::vector<Word> berlwall_words() {
    std::vector<Word> w;
    view2(w, 0xd00000, 437, 239);
    sprite_chip(w, 0x600000, 256, 256, 224);
    w.push_back({0x580000, 0, 0x0020});  // the high-colour page's own flip
    return w;
}

std::vector<Word> two_chips_256(u32 chip1, u32 chip2, u32 ctl) {
    std::vector<Word> w;
    view2(w, chip1, 437, 239);
    view2(w, chip2, 437, 239);
    sprite_chip(w, ctl, 256, 256, 224);
    return w;
}

// Blaze On, 320 by 240 with 232 lines visible from the top: the layers' offsets differ by 421
// across and 255 down, less the 8 lines the visible area lacks of the screen.
std::vector<Word> blazeon_words() {
    std::vector<Word> w;
    view2(w, 0x800000, 421, 247);
    sprite_chip(w, 0x900000, 512, 320, 232);
    return w;
}

// Sand Scorpion: 256 by 256 with the layers' offsets 255 apart down, the flip latch beside the
// interrupt acknowledge.
std::vector<Word> sandscrp_words() {
    std::vector<Word> w;
    view2(w, 0x300000, 437, 255);
    return w;
}

// Great 1000 Miles Rally (two chips) and Shogun Warriors, 320 by 240, every line visible: the
// layers' offsets differ by 421 across and 239 down.
std::vector<Word> wide_words(std::vector<u32> chips, u32 ctl) {
    std::vector<Word> w;
    for (const u32 chip : chips) view2(w, chip, 421, 239);
    sprite_chip(w, ctl, 512, 320, 240);
    return w;
}

// Air Buster: bit 4 of the video CPU's bank port flips both layers and the sprites. Its layers'
// offsets are -148 across and -256 down upright, -106 and -511 flipped, which the program meets
// with each layer's 9-bit scrolls 42 fewer across and 255 more down: ports 0x04, 0x06, 0x08 and
// 0x0a hold the foreground's y and x and the background's y and x, port 0x0c the ninth bits
// inverted (foreground x, y, background x, y in bits 0-3).
std::function<void(BoardRig&, bool)> airbustr_flip(u64 seed) {
    return [=](BoardRig& b, bool flipped) {
        constexpr int video_cpu = 1;
        Noise noise(seed);
        u32 scroll[4];  // foreground y, x, background y, x
        for (u32& s : scroll) s = u32(noise.next()) & 0x1ff;
        u8 ninth = 0;
        for (u32 i = 0; i < 4; ++i) {
            const bool across = i % 2 == 1;
            const u32 s = flipped ? (scroll[i] + (across ? 512 - 42 : 255)) & 0x1ff : scroll[i];
            b.out(u8(0x04 + 2 * i), u8(s), video_cpu);
            ninth |= u8((s >> 8) << (i / 2 * 2 + (across ? 0 : 1)));
        }
        b.out(0x0c, u8(~ninth), video_cpu);
        b.out(0x00, flipped ? 0x12 : 0x02, video_cpu);
    };
}

class KanekoHalfTurn : public testing::TestWithParam<FlipSweep> {};

TEST_P(KanekoHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    expect_flip_sweep(GetParam());
}

const FlipSweep kaneko_sweeps[] = {
    {"The Berlin Wall", "berlwall", 1, end_of_frame, board(berlwall_words())},
    {"Bakuretsu Breaker", "bakubrkr", 2, end_of_frame,
     board(two_chips_256(0xb00000, 0x800000, 0x900000))},
    {"Magical Crystals", "mgcrystl", 3, end_of_frame,
     board(two_chips_256(0x800000, 0xb00000, 0x900000))},
    {"Blaze On", "blazeon", 4, end_of_frame, board(blazeon_words())},
    {"Sand Scorpion", "sandscrp", 5, end_of_frame,
     board(sandscrp_words(), flip_word(0x100000, 0x01))},
    {"Power Instinct", "powerins", 10, end_of_frame, flip_word(0x100014, 0x01)},
    {"Air Buster", "airbustr", 11, end_of_frame, airbustr_flip(11)},
    {"Air Buster", "airbustr", 12, end_of_frame, airbustr_flip(12)},
    {"Great 1000 Miles Rally", "gtmr", 32, first_entry_own(0x400000),
     board(wide_words({0x600000, 0x680000}, 0x700000))},
    {"Great 1000 Miles Rally 2", "gtmr2", 7, first_entry_own(0x400000),
     board(wide_words({0x600000, 0x680000}, 0x700000))},
    {"Shogun Warriors", "shogwarr", 110, first_entry_own(0x580000),
     board(wide_words({0x800000}, 0x900000))},
    {"Shogun Warriors", "shogwarr", 133, first_entry_own(0x580000),
     board(wide_words({0x800000}, 0x900000))},
};

INSTANTIATE_TEST_SUITE_P(Boards, KanekoHalfTurn, testing::ValuesIn(kaneko_sweeps));

}  // namespace
}  // namespace vesk
