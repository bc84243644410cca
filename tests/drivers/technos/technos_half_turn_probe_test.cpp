// The Technos boards' flipped screens against their upright ones: with every layer's RAM, the
// sprite list and the palette full of noise and the layers scrolled, a flipped screen shows the
// upright picture turned half round across the visible area, each layer and sprite facing the
// other way and overlapping as it did.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/machine.h"
#include "support/half_turn.h"

namespace vesk {
namespace {

struct Fill {
    u32 address, count;
    bool words = false;
};

struct Case {
    const char* what;
    const char* game;
    std::vector<Fill> fills;                         // every layer, the sprites and the palette
    std::function<void(BoardRig&)> setup;            // scrolls and the other latches
    std::function<void(BoardRig&, bool)> flip;       // the program's flip, set or clear
    std::function<void(BoardRig&)> frame = nullptr;  // what the end of a frame takes in
};

void fill(BoardRig& board, const std::vector<Fill>& fills) {
    u64 seed = 1;
    for (const Fill& f : fills) {
        if (f.words) {
            write_noise<u16>(board, f.address, f.count, seed++);
        } else {
            write_noise<u8>(board, f.address, f.count, seed++);
        }
    }
}

// Bit 2 of 0x3808 clear flips the Double Dragon screen; bit 4 keeps the sub CPU asleep, bits 0
// and 1 are the scrolls' bit 8.
void ddragon_flip(BoardRig& b, bool on) { b.write(0x3808, u8(0x10 | (on ? 0 : 4) | 1)); }

// WrestleFest's priority register picks one of three orders of its layers; the sprite list is
// taken at the end of a frame.
Case wrestlefest(const char* what, u16 priority) {
    return {what,
            "wwfwfest",
            {{0x080000, 0x800, true},
             {0x082000, 0x800, true},
             {0x0c0000, 0x1000, true},
             {0x0c2000, 0x1000, true},
             {0x180000, 0x8000, true}},
            [priority](BoardRig& b) {
                b.write<u16>(0x140010, priority);
                b.write<u16>(0x100000, 0x0131);
                b.write<u16>(0x100002, 0x0027);
                b.write<u16>(0x100004, 0x0058);
                b.write<u16>(0x100006, 0x0103);
            },
            [](BoardRig& b, bool on) { b.write<u16>(0x10000a, u16(on)); },
            [](BoardRig&) { Machine->mdesc->video_eof_fn(); }};
}

const Case cases[] = {
    {"Double Dragon: background, text and sprites",
     "ddragon",
     {{0x3000, 0x800}, {0x1800, 0x800}, {0x2800, 0x800}, {0x1000, 0x400}},
     [](BoardRig& b) {
         b.write_bytes(0x3809, {0x37, 0x5a});
     },
     ddragon_flip},
    {"Double Dragon II",
     "ddragon2",
     {{0x3000, 0x800}, {0x1800, 0x800}, {0x2800, 0x800}, {0x3c00, 0x400}},
     [](BoardRig& b) {
         b.write_bytes(0x3809, {0x91, 0x0c});
     },
     ddragon_flip},
    {"China Gate",
     "chinagat",
     {{0x2000, 0x800}, {0x2800, 0x800}, {0x3800, 0x180}, {0x3000, 0x180}, {0x3400, 0x180}},
     [](BoardRig& b) {
         b.write(0x3e06, 0x21);
         b.write(0x3e07, 0x6b);
     },
     [](BoardRig& b, bool on) { b.write(0x3f00, u8((on ? 0 : 4) | 2)); }},
    {"Xain'd Sleena: two backgrounds, text and sprites",
     "xsleena",
     {{0x2000, 0x800}, {0x2800, 0x800}, {0x3000, 0x800}, {0x3800, 0x180}, {0x3c00, 0x400}},
     [](BoardRig& b) {
         b.write_bytes(0x3a00, {0x35, 0x01, 0x47, 0x00, 0x12, 0x00, 0x9c, 0x01});
     },
     [](BoardRig& b, bool on) { b.write(0x3a0d, u8(on)); }},
    {"WWF Superstars: background, text and sprites",
     "wwfsstar",
     {{0x080000, 0x800, true},
      {0x0c0000, 0x800, true},
      {0x100000, 0x200, true},
      {0x140000, 0x800, true}},
     [](BoardRig& b) {
         b.write<u16>(0x180004, 0x0123);
         b.write<u16>(0x180006, 0x0045);
     },
     [](BoardRig& b, bool on) { b.write<u16>(0x18000a, u16(on)); }},
    wrestlefest("WWF WrestleFest: bg0 under bg1 under sprites, then text", 0x7b),
    wrestlefest("WWF WrestleFest: sprites between bg0 and bg1", 0x7c),
    wrestlefest("WWF WrestleFest: bg1 under bg0, the scrolls traded", 0x78),
    {"Super Dodge Ball: the row-scrolled court and sprites",
     "spdodgeb",
     {{0x2000, 0x1000}, {0x1000, 0x100}},
     [](BoardRig& b) { b.write(0x3004, 0x57); },
     [](BoardRig& b, bool on) { b.write(0x3006, u8(on | 4)); }},
    {"Renegade: the scrolled background, text and sprites",
     "renegade",
     {{0x2800, 0x800}, {0x1800, 0x800}, {0x2000, 0x180}, {0x3000, 0x200}},
     [](BoardRig&) {},
     // The background's scroll offset is 256 upright and 0 flipped: the program, which chooses
     // the flip itself, takes the 256 up in the scroll it writes.
     [](BoardRig& b, bool on) {
         b.write(0x3803, u8(on ? 0 : 1));
         b.write_bytes(0x3800, {0x4d, u8(on ? 0x00 : 0x01)});
     }},
    {"Mysterious Stones: background, text and sprites",
     "mystston",
     {{0x1000, 0x800}, {0x1800, 0x400}, {0x0780, 0x60}, {0x2060, 0x18}},
     [](BoardRig& b) { b.write(0x2020, 0x63); },
     [](BoardRig& b, bool on) { b.write(0x2000, u8(on ? 0x80 : 0)); }},
};

TEST(TechnosHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        BoardRig board(test.game);
        fill(board, test.fills);
        test.setup(board);
        test.flip(board, false);
        if (test.frame) test.frame(board);
        const Picture upright = picture_of(board);
        test.flip(board, true);
        if (test.frame) test.frame(board);
        expect_half_turn(upright, picture_of(board), test.what);
    }
}

}  // namespace
}  // namespace vesk
