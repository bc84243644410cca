// The Sega 8-bit boards' flipped screens against their upright ones: the flip turns the whole
// picture half round, so that every layer's tiles and the sprites over them land at the mirrors of
// their upright places across the visible area and still overlap as they did. Each layer's RAM
// holds noise, so that its tiles or sprites reach every edge.
#include <gtest/gtest.h>

#include "support/half_turn.h"

namespace vesk {
namespace {

// System 1 turns its foreground and its sprites' columns about the 256 x 256 screen, but leaves it
// to the program to meet the background's flipped scroll (the board takes 275 - x) and the
// sprites' flipped lines (two lower, in the upright order): a program that writes its scroll 19
// pixels on, and each sprite two lines down with its rows from the last up, shows the upright
// picture turned half round.
struct System1Sprite {
    u8 top, bottom;
    u16 x;  // in half pixels
    u16 step, address;
};

constexpr System1Sprite system1_sprites[] = {
    {100, 120, 201, 0x0010, 0x0100},  // in the middle
    {210, 230, 21, 0x0020, 0x0400},   // across the bottom
    {2, 22, 451, 0x0018, 0x0800},     // across the top and off the right
    {60, 70, 1, 0xfff0, 0x8900},      // at the left, its rows backwards
};

bool system1_sprites_on = false;

void system1_flip(BoardRig& b, bool flipped) {
    b.out(0x15, flipped ? 0x80 : 0);
    b.write_bytes(0xeffc, {u8(flipped ? 0x20 + 38 : 0x20), 0});
    b.write(0xefbd, 0x35);
    for (u32 n = 0; system1_sprites_on && n < std::size(system1_sprites); ++n) {
        System1Sprite s = system1_sprites[n];
        if (flipped) {
            const int rows = s.bottom - s.top;
            s = {u8(s.top + 2), u8(s.bottom + 2), s.x, u16(-s.step),
                 u16(s.address + (rows + 1) * s.step)};
        }
        b.write_bytes(0xd000 + 16 * n, {s.top, s.bottom, u8(s.x), u8(s.x >> 8), u8(s.step),
                                        u8(s.step >> 8), u8(s.address), u8(s.address >> 8)});
    }
}

// The Wonder Boy in Monster Land board flips through the same video mode port. Its foreground
// and the background's page table and scrolls lie in bank 0 of the paged video RAM (port 0x16,
// bits 1-2): pages 2-5 (banks 1 and 2) stand in the background's four quadrants.
void wbml_flip(BoardRig& b, bool flipped) {
    b.out(0x16, 0);
    system1_flip(b, flipped);
}

void wbml_background(BoardRig& b) {
    b.out(0x16, 0);
    b.write_bytes(0xe740, {2, 0, 3, 0, 4, 0, 5, 0});
    b.write(0xe7ba, 0x35);
    b.write_bytes(0xe7c0, {0x6b, 0x01});
    through(0x16, 2, bytes(0xe000, 0x1000, 2))(b);
    through(0x16, 4, bytes(0xe000, 0x1000, 3))(b);
    b.out(0x16, 0);
}

// Space Odyssey: bit 0 of the video port (0xbf) turns the characters, bit 0 of port 0x08 the
// background picture, whose scene the port's bits 6-7 choose (bit 7: the wide picture). The
// program meets the flipped picture with the shift it counts at port 0x0a (cleared at 0x09): 256
// further round the wide picture and 224 further up the tall one, so that the same stretch of the
// scene shows, turned. Pen 0 of each character colour, written 0, lets the picture show through.
u8 spaceod_scene = 0;

std::function<void(BoardRig&, bool)> spaceod_flip(int shifts) {
    return [=](BoardRig& b, bool flipped) {
        b.out(0xbf, u8(0x06 | (flipped ? 1 : 0)));
        b.out(0x08, u8(spaceod_scene | (flipped ? 1 : 0)));
        const bool wide = (spaceod_scene & 0x80) != 0;
        b.out(0x09, 0);
        for (int n = 0; n < shifts + (flipped ? (wide ? 256 : 224) : 0); ++n) b.out(0x0a, 0);
    };
}

FlippedBoard spaceod_board(u8 scene) {
    return {"spaceod",
            {{"characters",
              [](BoardRig& b) {
                  bytes(0xe000, 0x400, 1)(b);
                  bytes(0xe800, 0x800, 2)(b);
                  bytes(0xf800, 0x800, 3)(b);
              }},
             {"background", [=](BoardRig&) { spaceod_scene = scene; }}},
            spaceod_flip(37),
            [](BoardRig& b) {
                spaceod_scene = 0x44;
                // pen 0 of every character colour clear, so that the picture shows through
                b.out(0xbf, 0x06);
                for (u32 entry = 0; entry < 64; ++entry) {
                    b.write(0xf000 + entry, u8(entry % 4 ? 0x40 + entry : 0));
                }
            },
            // every byte of the tiles and of the scenes' maps its own
            numbered_regions({REGION_TYPE_GFX1, REGION_TYPE_USER1},
                             [](u32 offset) { return u8((offset * 2654435761u) >> 24); })};
}

const FlippedBoard boards[] = {
    spaceod_board(0x04),  // the tall picture of scene 0
    spaceod_board(0x84),  // the wide picture of scene 2
    // The wbml records carry the no-cocktail flag, but the board flips all the same.
    {"wbmlb",
     {{"foreground", through(0x16, 0, bytes(0xe000, 0x700, 1))},
      {"background", wbml_background},
      {"sprites", [](BoardRig&) { system1_sprites_on = true; }}},
     wbml_flip,
     [](BoardRig&) { system1_sprites_on = false; },
     distinct_graphics()},
    {"flicky",
     {{"background", bytes(0xe000, 0x800, 1)},
      {"foreground", bytes(0xe800, 0x700, 2)},
      {"sprites", [](BoardRig&) { system1_sprites_on = true; }}},
     system1_flip,
     [](BoardRig&) { system1_sprites_on = false; },
     distinct_graphics()},
    // Choplifter's background scrolls by rows, from the scroll RAM at 0xe7c0.
    {"chplft",
     {{"foreground", bytes(0xe000, 0x7c0, 1)},
      {"background", bytes(0xe800, 0x700, 2)},
      {"row scroll", bytes(0xe7c0, 0x40, 3)},
      {"sprites", [](BoardRig&) { system1_sprites_on = true; }}},
     system1_flip,
     [](BoardRig&) { system1_sprites_on = false; },
     distinct_graphics()},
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
    // The G80 raster boards' flip (bit 0 of the video port) turns the characters and the
    // background scene together.
    {"pignewt",
     {{"characters", bytes(0xe000, 0x400, 1)},
      {"background", [](BoardRig& b) { b.out(0xb9, 0x81); }}},
     port_flip(0xbf, 0, 1)},
    {"sindbadm",
     {{"characters", bytes(0xe000, 0x400, 1)},
      {"background", [](BoardRig& b) { b.out(0x41, 0x85); }}},
     port_flip(0x43, 0, 1)},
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
    for (FlippedBoard board : boards) {
        board.same_frame = true;  // a flip written mid-frame turns every layer at once
        expect_half_turns(board);
    }
}

}  // namespace
}  // namespace vesk
