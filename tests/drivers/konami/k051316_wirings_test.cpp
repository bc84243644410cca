// The K051316 on an Ultraman board, where a 68000 reaches each chip's RAM and registers in the low
// byte of a word: map tile 0 of each chip where its start registers put it, one map pixel a screen
// pixel, with the board's x offset of 8.
#include <gtest/gtest.h>

#include "support/element_probe.h"

namespace vesk {
namespace {

// Map pixel x = (256 start x - (89 + 8) step + screen x . step) << 5 >> 16 with a step of 0x800:
// start x / 8 + screen x - 97, and likewise y = start y / 8 + screen y - 16. Start x -824 and
// start y -672 put map pixel (0, 0) at (200, 100), and each chip's tile 0 there, code 0x21,
// colour byte 0x08 (colour code the chip's base + 1).
TEST(K051316Wirings, EachChipsFirstTileLiesWhereItsStartPutsIt) {
    struct Chip {
        u32 ram, registers;
        int set;
        u32 color;  // the chip's colour base + 1
    };
    const Chip chips[] = {
        {0x204000, 0x207f80, 1, 0 + 1},
        {0x205000, 0x207fa0, 2, 64 + 1},
        {0x206000, 0x207fc0, 3, 128 + 1},
    };
    const u16 start_x = u16(-824), start_y = u16(-672);
    const u8 registers[12] = {u8(start_x >> 8), u8(start_x), 0x08, 0x00, 0x00, 0x00,
                              u8(start_y >> 8), u8(start_y), 0x00, 0x00, 0x08, 0x00};
    for (const Chip& chip : chips) {
        SCOPED_TRACE(chip.set);
        BoardRig board("ultraman", graphics_of(0x00));
        for (u32 r = 0; r < 12; ++r) board.write<u16>(chip.registers + 2 * r, registers[r]);
        board.write<u16>(chip.ram + 2 * 0x000, 0x21);
        board.write<u16>(chip.ram + 2 * 0x400, 0x08);
        EXPECT_EQ(corner_of({.set = chip.set, .code = 0x21, .color = chip.color}), pixel(200, 100));
    }
}

}  // namespace
}  // namespace vesk
