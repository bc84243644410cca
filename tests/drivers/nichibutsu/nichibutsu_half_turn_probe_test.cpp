// The Nichibutsu boards whose screens flip, with every map row full of noise: the flipped screen
// shows the upright picture turned half round, every layer and sprite together. Where the board
// leaves a sprite's mirror to the program, the flip also writes what the program would: the
// sprite's place moved to the mirror of its upright one.
#include <gtest/gtest.h>

#include <utility>

#include "support/flip_sweep.h"

namespace vesk {
namespace {

// Whether the program, turning the screen, now moves its sprites to their mirrors: once, when the
// screen goes from upright to flipped.
bool moved_to_mirror(bool flipped) {
    static bool moved = false;
    if (!flipped) return moved = false;
    return !std::exchange(moved, true);
}

// Crazy Climber's screen flips by two latches, one for each direction. Across, the big sprite
// stays as it is: the program turns it by its own flip bit (4 of byte 1) and moves it to
// 256 - 112 - x, so that its 128 columns cover the mirror of their upright ones.
std::function<void(BoardRig&, bool)> cclimber_flip(u32 big_sprite) {
    return [=](BoardRig& b, bool on) {
        b.write(0xa001, u8(on));
        b.write(0xa002, u8(on));
        b.write(big_sprite + 1, u8(on ? 0x13 : 0x03));
        b.write(big_sprite + 3, u8(on ? -0x5a - 112 : 0x5a));
    };
}

// Mag Max's sprites turn with the screen one line and one column short of the mirror (239 - x
// across, y down where upright it is 239 - y): the program writes x one less and y one more.
void magmax_flip(BoardRig& b, bool on) {
    b.write<u16>(0x30010, u16(on ? 4 : 0));
    if (!moved_to_mirror(on)) return;
    for (u32 entry = 0x28000; entry < 0x28200; entry += 8) {
        const u16 y = b.read<u16>(entry) & 0xff;
        b.write<u16>(entry, u16(y == 0 || y == 0xff ? 0 : y + 1));
        const u32 x = (b.read<u16>(entry + 4) & 1) << 8 | (b.read<u16>(entry + 6) & 0xff);
        const u32 moved = (x - 1) & 0x1ff;
        b.write<u16>(entry + 4, u16((b.read<u16>(entry + 4) & 0xfe) | moved >> 8));
        b.write<u16>(entry + 6, u16(moved & 0xff));
    }
}

// Wiping's sprites keep their x when the screen flips: the program writes 272 - x (x = the 9-bit
// place less 40) to put each at its mirror across the 288 columns.
void wiping_flip(BoardRig& b, bool on) {
    b.write(0xa002, u8(on));
    if (!moved_to_mirror(on)) return;
    for (u32 n = 0; n < 64; ++n) {
        const u32 low = 0x8901 + 2 * n, high = 0x8881 + 2 * n;
        const int x = ((b.read(high) & 1) << 8 | b.read(low)) - 40;
        const u32 place = u32(272 - x + 40) & 0x1ff;
        b.write(low, u8(place));
        b.write(high, u8((b.read(high) & 0xfe) | place >> 8));
    }
}

// Clash Road's sprites keep their 16-bit x (the place less 37) when the screen flips; the program
// writes 272 - x. The backgrounds' x offset is -48 upright and -181 flipped: the program writes
// its x scroll 133 less on the flipped screen. Before the flip each sprite's high x byte is
// cleared, so that its x (the low byte less 37, moved on by 20: -37 to 218) lies on the screen or
// partly off its left edge, and its mirror within the sixteen-bit place.
constexpr u16 clshroad_scroll = 0x0123;

void clshroad_sprites(BoardRig& b) {
    for (u32 entry = 0x9e00; entry < 0xa000; entry += 8) {
        b.write(entry + 6, 0);
        b.write(entry + 5, u8(b.read(entry + 5) + 20));
    }
}

void clshroad_flip(BoardRig& b, bool on) {
    b.write(0xa004, u8(on));
    const u16 scroll = u16(on ? clshroad_scroll - 133 : clshroad_scroll);
    b.write_bytes(0xb000, {u8(scroll), u8(scroll >> 8)});
    if (!moved_to_mirror(on)) return;
    for (u32 entry = 0x9e00; entry < 0xa000; entry += 8) {
        const int x = (b.read(entry + 6) << 8 | b.read(entry + 5)) - 37;
        const u16 place = u16(272 - x + 37);
        b.write(entry + 5, u8(place));
        b.write(entry + 6, u8(place >> 8));
    }
}

// Cop 01, Mighty Guy and Galivan flip by bit 2 of the video register at port 40h, Ninja Emaki by
// bit 2 of port 80h; Mag Max by bit 2 of its video register at 30010h.
const FlipSweep sweeps[] = {
    {"Cop 01: background halves, sprites, text", "cop01", 1, {}, port_flip(0x40, 0x00, 0x04)},
    {"Mighty Guy", "mightguy", 2, {}, port_flip(0x40, 0x00, 0x04)},
    {"Galivan: background, text in two passes, sprites",
     "galivan",
     3,
     {},
     port_flip(0x40, 0x00, 0x04)},
    {"Ninja Emaki", "ninjemak", 4, {}, port_flip(0x80, 0x00, 0x04)},
    {"Mag Max: the road, its front pixels, sprites, text", "magmax", 5, {}, magmax_flip},
    {"Crazy Climber: columns, sprites, the big sprite", "cclimber", 6, {}, cclimber_flip(0x98dc)},
    {"Swimmer", "swimmer", 7, {}, cclimber_flip(0x98fc)},
    {"Yamato", "yamato", 12, {}, cclimber_flip(0x98dc)},
    {"Wiping: characters, sprites, the characters over them", "wiping", 8, {}, wiping_flip},
    {"Clash Road: two backgrounds, sprites, the foreground", "clshroad", 9, clshroad_sprites,
     clshroad_flip},
    {"Fire Battle", "firebatl", 10, clshroad_sprites, clshroad_flip},
};

class NichibutsuHalfTurn : public testing::TestWithParam<FlipSweep> {};

TEST_P(NichibutsuHalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    expect_flip_sweep(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, NichibutsuHalfTurn, testing::ValuesIn(sweeps));

// Fire Battle's foreground is opaque by colour; with the colours of its lookup PROMs all 15, the
// clear colour, the backgrounds under it show whole: entry i is (PROM[300h + i] << 4) & ffh with
// PROM[400h + i] & 0fh below it, so 00h and 0fh give 15.
void clear_foreground(const RomFile& file, std::span<u8> bytes) {
    distinct_graphics()(file, bytes);
    if (file.region->region != REGION_TYPE_PROMS) return;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const u32 at = file.entry->offset + u32(i);
        if (at >= 0x300 && at < 0x500) bytes[i] = at < 0x400 ? 0x00 : 0x0f;
    }
}

void clshroad_sprite_noise(BoardRig& b) {
    write_noise(b, 0x9e00, 0x200, 11);
    clshroad_sprites(b);
}

// Crazy Climber's video on its two boards: the characters over the column scroll, their colours,
// the sprites and the big sprite, whose control bytes lie at `big_sprite`.
FlippedBoard climber_board(const char* game, u32 big_sprite, u64 seed) {
    return {game,
            {{"characters", bytes(0x9000, 0x400, seed)},
             {"colours", bytes(0x9c00, 0x400, seed + 1)},
             {"sprites", bytes(0x9880, 0x20, seed + 2)},
             {"the big sprite", bytes(0x8800, 0x100, seed + 3)}},
            cclimber_flip(big_sprite),
            [seed](BoardRig& b) { write_noise(b, 0x9800, 0x20, seed + 4); },
            distinct_graphics(),
            true};
}

// Each layer alone, then all of them, with the flip written in the middle of a frame: what is
// drawn before its end is upright or turned whole.
const FlippedBoard boards[] = {
    {"cop01",
     {{"background", bytes(0xd000, 0x1000, 1)},
      {"sprites", bytes(0xe000, 0x100, 2)},
      {"text", bytes(0xf000, 0x400, 3)}},
     port_flip(0x40, 0x00, 0x04),
     [](BoardRig& b) { b.out(0x41, 0x35); },  // the background's x scroll, low byte
     distinct_graphics(),
     true},
    {"galivan",
     {{"text", bytes(0xd800, 0x800, 4)}, {"sprites", bytes(0xe000, 0x100, 5)}},
     port_flip(0x40, 0x00, 0x04),
     [](BoardRig& b) { b.out(0x41, 0x35); },  // the background's x scroll, low byte
     distinct_graphics(),
     true},
    {"ninjemak",
     {{"text and its scroll window", bytes(0xd800, 0x800, 17)},
      {"sprites", bytes(0xe000, 0x200, 18)}},
     port_flip(0x80, 0x00, 0x04),
     {},
     distinct_graphics(),
     true},
    {"magmax",
     {{"text", words(0x20000, 0x800, 6)}, {"sprites", words(0x28000, 0x200, 7)}},
     magmax_flip,
     {},
     distinct_graphics(),
     true},
    climber_board("cclimber", 0x98dc, 8),
    climber_board("swimmer", 0x98fc, 19),
    {"wiping",
     {{"characters", bytes(0x8000, 0x800, 13)}, {"sprites", bytes(0x8800, 0x180, 14)}},
     wiping_flip,
     {},
     distinct_graphics(),
     true},
    {"clshroad",
     {{"backgrounds", bytes(0xc000, 0x800, 24)},
      {"sprites", clshroad_sprite_noise},
      {"foreground", bytes(0xa800, 0x800, 25)}},
     clshroad_flip,
     {},
     distinct_graphics(),
     true},
    {"firebatl",
     {{"backgrounds", bytes(0xc000, 0x800, 15)}, {"sprites", clshroad_sprite_noise}},
     clshroad_flip,
     {},
     clear_foreground,
     true},
};

TEST(NichibutsuHalfTurn, EachLayerAloneAndAllTogetherTurnInTheFrameTheFlipIsWritten) {
    for (const FlippedBoard& board : boards) expect_half_turns(board);
}

}  // namespace
}  // namespace vesk
