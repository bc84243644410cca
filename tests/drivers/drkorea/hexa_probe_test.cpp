// The Hexa board against the values its description gives: the characters' three planes bit by
// bit, a cell where its place and the two flips put it with its code and colour bits and the
// character bank, the program window's two halves, the controls and switches through the
// AY-8910's ports, the PROM colours, and the latch's bits after a state load.
#include <gtest/gtest.h>

#include "drivers/dataeast/port_values.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/flip_sweep.h"
#include "support/hashed_rom.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/prom_colors.h"
#include "support/state_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

TEST(HexaProbe, TheCharactersDecodeFromTheirThirds) {
    BoardRig board("hexa");
    expect_layout({0,
                   REGION_TYPE_GFX1,
                   0x18000,
                   0,
                   4096,
                   {0x80000, 0x40000, 0},
                   run(0, 8),
                   run(0, 8, 8),
                   64,
                   0,
                   32});
}

// Cell (3, 2) at (24, 16): bytes 0x2d, 0x40 give code 0x540 in colour 5, or 0xd40 with the bank;
// flipped in x it lies at column 28 facing left, in y at row 29 facing up.
TEST(HexaProbe, ACellLandsWhereItsPlaceAndTheFlipsPutIt) {
    struct Case {
        const char* what;
        u8 latch;
        ElementUse element;
        Rectangle corner;
    } const cases[] = {
        {"upright", 0x00, {0, 0x540, 5}, pixel(24, 16)},
        {"character bank", 0x20, {0, 0xd40, 5}, pixel(24, 16)},
        {"flip x", 0x01, {0, 0x540, 5}, pixel(231, 16)},
        {"flip y", 0x02, {0, 0x540, 5}, pixel(24, 239)},
        {"both", 0x23, {0, 0xd40, 5}, pixel(231, 239)},
        {"bits 2, 3, 6 and 7 move nothing", 0xcc, {0, 0x540, 5}, pixel(24, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("hexa", graphics_of(0));
        board.write_bytes(0xe000 + 2 * (2 * 32 + 3), {0x2d, 0x40});
        board.write(0xd008, c.latch);
        EXPECT_EQ(corner_of(c.element), c.corner);
    }
}

// Bit 4 of 0xd008 puts region offset 0x14000 at 0x8000, its clearing 0x10000.
TEST(HexaProbe, TheLatchChoosesTheProgramWindow) {
    BoardRig board("hexa", hashed_regions({REGION_TYPE_CPU1}));
    EXPECT_EQ(board.read(0x8123), hashed_byte(0x10123 - 0x8000)) << "after a reset";
    board.write(0xd008, 0x10);
    EXPECT_EQ(board.read(0x8123), hashed_byte(0x14123 - 0x8000));
    board.write(0xd008, 0x00);
    EXPECT_EQ(board.read(0x8123), hashed_byte(0x10123 - 0x8000));
    board.write(0xd008, 0xef);
    EXPECT_EQ(board.read(0x8123), hashed_byte(0x10123 - 0x8000)) << "every bit but 4";
}

// The RAMs' first and last bytes read back; the video RAM's first and last cells lie on lines 0-15
// and 240-255 whichever way the flips turn the rows, so the first and last cells in sight (64 at
// (0, 16) and 959 at (248, 232)) show their words, two bytes a cell.
TEST(HexaProbe, EachRamAtItsEdges) {
    BoardRig board("hexa", graphics_of(0));
    for (const auto& [address, data] :
         {std::pair{0xc000u, 0x11}, {0xc7ffu, 0x12}, {0xe000u, 0x13}, {0xe7ffu, 0x14}}) {
        board.write(address, u8(data));
        EXPECT_EQ(board.read(address), data) << std::hex << address;
    }
    board.write_bytes(0xe000 + 2 * 64, {0x2d, 0x40});
    board.write_bytes(0xe000 + 2 * 959, {0x36, 0x7f});
    EXPECT_EQ(corner_of({0, 0x540, 5}), pixel(0, 16));
    EXPECT_EQ(corner_of({0, 0x67f, 6}), pixel(248, 232));
}

// The controls at the AY-8910's port A (register 14), the switches at port B (15); the chip at
// 50. Colours from three 4-bit PROMs through 0x0e, 0x1f, 0x43, 0x8f.
TEST(HexaProbe, ThePortsAndTheColours) {
    BoardRig board("hexa", hashed_regions({REGION_TYPE_PROMS}));
    expect_channel_levels({{{"AY-8910", 50}}});
    for (const u8 value : {0x5a, 0xc3}) {
        set_port(0, value);
        set_port(1, u8(~value));
        board.write(0xd000, 14);
        EXPECT_EQ(board.read(0xd001), value);
        board.write(0xd000, 15);
        EXPECT_EQ(board.read(0xd001), u8(~value));
    }
    for (const u32 i : {1u, 100u, 255u}) {
        EXPECT_EQ(palette_get_color(i), hashed_proms(i, {0x0e, 0x1f, 0x43, 0x8f})) << i;
    }
}

TEST(HexaProbe, AStateLoadBringsBackTheFlipsAndTheBank) {
    BoardRig board("hexa", hashed_regions({REGION_TYPE_GFX1}));
    for (u32 cell = 0; cell < 0x800; cell += 5) board.write(0xe000 + cell, u8(cell * 3));
    expect_a_load_to_show_the_saved_writes(
        board, [&] { board.write(0xd008, 0x21); }, [&] { board.write(0xd008, 0x02); },
        draw_picture);
}

// The characters in noise, drawn upright and then with bits 0 and 1 of 0xd008 set: the flipped
// screen shows the upright picture turned half round, in each character bank (bit 5).
TEST(HexaProbe, TheFlippedScreenTurnsTheWholePicture) {
    expect_flip_sweep({"Hexa", "hexa", 1, {}, flip_byte(0xd008, 0x03)});
    expect_flip_sweep({"Hexa, second bank", "hexa", 2, {}, flip_byte(0xd008, 0x03, 0x20)});
}

}  // namespace
}  // namespace vesk
