// The Sega 8-bit boards' flipped screens against their upright ones: the flip turns the whole
// picture half round, so that every layer's tiles and the sprites over them land at the mirrors of
// their upright places across the visible area and still overlap as they did. Each layer's RAM
// holds noise, so that its tiles or sprites reach every edge.
#include <gtest/gtest.h>

#include "support/half_turn.h"

namespace vesk {
namespace {

const FlippedBoard boards[] = {
    // Super Locomotive takes a row's scroll as it is written, with the screen as it is then: the
    // program writes its scrolls again after the flip, as it does every frame.
    {"suprloco",
     {{"sprites", bytes(0xc000, 0x200, 1)}, {"tiles", bytes(0xf000, 0x700, 2)}},
     [](BoardRig& b, bool on) {
         b.write(0xe801, on ? 0x80 : 0);
         bytes(0xf7e0, 0x20, 3)(b);
     }},
    {"appoooh",
     {{"sprites", bytes(0xf000, 0x20, 1)},
      {"foreground", bytes(0xf020, 0x7e0, 2)},
      {"second sprites", bytes(0xf800, 0x20, 3)},
      {"background", bytes(0xf820, 0x7e0, 4)}},
     port_flip(0x04, 0, 0x02),
     [](BoardRig& b) { b.out(0x05, 0x35); }},
    {"bankp",
     {{"foreground", bytes(0xf000, 0x800, 1)}, {"background", bytes(0xf800, 0x800, 2)}},
     port_flip(0x07, 0, 0x20),
     [](BoardRig& b) { b.out(0x05, 0x35); }},
    {"monsterb",
     {{"characters", bytes(0xe000, 0x400, 1)},
      {"background", [](BoardRig& b) { b.out(0xbc, 0x91); }}},
     port_flip(0xbf, 0, 1)},
    {"zaxxon",
     {{"characters", bytes(0x8000, 0x400, 1)},
      {"sprites", bytes(0xa000, 0x100, 2)},
      {"background",
       [](BoardRig& b) {
           b.write_bytes(0xfff8, {0x35, 0x01});
           b.write(0xfffb, 1);
       }}},
     byte_flip(0xc006, 1, 0),
     {},
     distinct_graphics()},
    // Razzmatazz flips while bit 0 is set, and scrolls its background straight down.
    {"razmataz",
     {{"characters", bytes(0x8000, 0x400, 1)},
      {"sprites", bytes(0xa000, 0x100, 2)},
      {"background",
       [](BoardRig& b) {
           b.write_bytes(0xe0f8, {0x35, 0x01});
           b.write(0xe0fb, 1);
       }}},
     byte_flip(0xc006, 0, 1),
     {},
     distinct_graphics()},
};

TEST(Sega8HalfTurn, AFlippedScreenShowsTheUprightPictureTurnedHalfRound) {
    for (const FlippedBoard& board : boards) expect_half_turns(board);
}

}  // namespace
}  // namespace vesk
