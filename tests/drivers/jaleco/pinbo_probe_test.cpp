// The Pinbo board against the values its description gives: both layouts pixel by pixel over the
// three bit planes; a character's code from its video and colour bytes (colour bits 4-6 as code
// bits 9-11, wrapping at the set's size); a sprite's code with bit 6 always set, its flips and
// place; the first sprite on top; the characters after a state load; the four ports; the sound
// command at the Z80's port, with its IRQ.
#include <gtest/gtest.h>

#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "support/state_probe.h"
#include "support/z80_counters.h"

namespace vesk {
namespace {

TEST(PinboProbe, BothLayoutsPixelByPixel) {
    BoardRig board("pinbo");
    const std::vector<u32> planes = {0, 0x20000, 0x40000};
    expect_layout(
        {0, REGION_TYPE_GFX1, 0x10000, 0, 2048, planes, run(0, 8), run(0, 8, 8), 64, 0, 16});
    expect_layout({1, REGION_TYPE_GFX1, 0x10000, 0, 512, planes, run(0, 8) + run(64, 8),
                   run(0, 8, 8) + run(128, 8, 8), 256, 0, 16});
}

TEST(PinboProbe, CharactersAndSpritesLandWhereTheirBytesPutThem) {
    const PlacedBoard boards[] = {
        // Column 5, row 10: video byte 0x21 with colour bytes 0x23 (code 0x421) and 0x43 (0x821,
        // which wraps to 0x21).
        {"pinbo",
         writes({writes_at(0x0400 + 10 * 32 + 5, {0x21}), writes_at(0x0800 + 10 * 32 + 5, {0x23}),
                 writes_at(0x0400 + 12 * 32 + 6, {0x22}), writes_at(0x0800 + 12 * 32 + 6, {0x44})}),
         {},
         {{"character", {0, 0x421, 3}, pixel(40, 80), {}},
          {"wrapped", {0, 0x22, 4}, pixel(48, 96), {}}}},
        // Colour bit 3 too: colour byte 0x3b is code 0x630 in colour 11 at column 7, row 14.
        {"pinbo",
         writes({writes_at(0x0400 + 14 * 32 + 7, {0x30}), writes_at(0x0800 + 14 * 32 + 7, {0x3b})}),
         {},
         {{"character, colour 11", {0, 0x630, 11}, pixel(56, 112), {}}}},
        // Code bits 0-5 from byte 1, bit 6 set, bits 7-8 from byte 2's bits 4-5.
        {"pinbo",
         writes_at(0x1000, {140, 0x05, 0x27, 60}),
         {},
         {{"sprite", {1, 0x145, 7}, pixel(60, 100), {}}}},
        {"pinbo",
         writes_at(0x1000, {140, 0x05, 0x2d, 60}),
         {},
         {{"sprite, colour 13", {1, 0x145, 13}, pixel(60, 100), {}}}},
        {"pinbo",
         writes_at(0x1000, {140, 0x45, 0x07, 60}),
         {},
         {{"mirrored", {1, 0x45, 7}, pixel(75, 100), {}}}},
        {"pinbo",
         writes_at(0x1000, {140, 0x85, 0x07, 60}),
         {},
         {{"upside down", {1, 0x45, 7}, pixel(60, 115), {}}}},
    };
    for (const PlacedBoard& board : boards) expect_places(board);
}

TEST(PinboProbe, TheFirstSpriteLiesOnTop) {
    for (const auto& [first, second] : {std::pair{2u, 7u}, {7u, 2u}}) {
        BoardRig board("pinbo", graphics_of(0));
        fill_element(1, 0x45, 1);
        fill_element(1, 0x46, 1);
        board.write_bytes(0x1000, {140, 0x05, u8(first), 60});
        board.write_bytes(0x1004, {140, 0x06, u8(second), 60});
        board.draw();
        EXPECT_EQ(board.color_at(62, 102), first * 8 + 1);
    }
}

// The characters are kept drawn off screen and drawn again where they change: a loaded state
// shows the characters it holds.
TEST(PinboProbe, ALoadedStateShowsItsCharacters) {
    BoardRig board("pinbo");
    expect_a_load_to_show_the_saved_writes(
        board,
        [&] {
            board.write_bytes(0x0800 + 10 * 32 + 5, {0x01, 0x02, 0x03});
        },
        [&] {
            board.write_bytes(0x0800 + 10 * 32 + 5, {0x04, 0x05, 0x06});
        },
        draw_picture);
}

// Each command reaches the Z80's port 0x08 with one IRQ, counted by a program of the probe's own
// in the sound CPU's RAM.
TEST(PinboProbe, EveryPortWhereItsHandlerReadsItAndTheSoundCommand) {
    expect_port_reads("pinbo", {{0x1804, 0}, {0x1805, 1}, {0x1806, 2}, {0x1807, 3}});
    const Z80Counters counters{.stack = 0x0000, .nmi = 0xf000, .irq = 0xf001};
    BoardRig board("pinbo", counters.program(REGION_TYPE_CPU2));
    board.run_frames(2);
    const Z80Taken before = counters.taken(board, 1);
    EXPECT_EQ(before, Z80Taken{}) << "no IRQ before a command";
    for (const u8 command : {0x5a, 0xa5}) {
        board.write(0x1800, command);
        board.run_frames(1);
        EXPECT_EQ(board.in(0x08, 1), command);
    }
    EXPECT_EQ(counters.since(before, board, 1), (Z80Taken{.irqs = 2})) << "an IRQ a command";
}

}  // namespace
}  // namespace vesk
