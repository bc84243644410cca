#include <gtest/gtest.h>

#include <vector>

#include "core/regions.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// The region holds six banks of 16 KB from 0x10000; a value past them leaves the bank alone.
TEST(Mexico86, BanksStayInsideTheProgram) {
    BoardRig board("kicknrun");
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
    for (u32 bank = 0; bank < 6; ++bank) rom[0x10000 + bank * 0x4000] = u8(0x10 + bank);
    board.write(0xf000, 0x05);
    EXPECT_EQ(board.read(0x8000), 0x15);
    board.write(0xf000, 0x06);
    EXPECT_EQ(board.read(0x8000), 0x15);
    board.write(0xf000, 0x02);
    EXPECT_EQ(board.read(0x8000), 0x12);
}

// The 68705 moves a byte into its window of the main CPU's RAM: the address on port A as port B's
// bit 1 rises, the byte as bit 3 falls with bit 4 clear.
TEST(Mexico86, The68705WritesItsWindow) {
    constexpr int mcu = 2;
    BoardRig board("kicknrun");
    board.write(0x0005, 0xff, mcu);
    board.write(0x0001, 0xfd, mcu);
    board.write(0x0000, 0x42, mcu);
    board.write(0x0001, 0xef, mcu);  // bit 1 rises, bit 4 falls
    board.write(0x0000, 0x99, mcu);
    board.write(0x0001, 0xe7, mcu);  // bit 3 falls
    EXPECT_EQ(board.read(0xe842), 0x99);
}

// Port B's bit 5 rising pulses the main CPU's interrupt: taken while its interrupts are on, and
// missed while they are off.
TEST(Mexico86, The68705PulsesTheMainCpusInterrupt) {
    constexpr int mcu = 2;
    constexpr u8 program[] = {
        0xf3, 0xed, 0x56,              // di; im 1
        0x01, 0x00, 0x20,              // ld bc,0x2000: some two frames
        0x0b, 0x78, 0xb1, 0x20, 0xfb,  // dec bc; ld a,b; or c; jr nz
        0xfb, 0x18, 0xfe,              // ei; jr $
    };
    constexpr u8 irq[] = {0x3e, 0x01, 0x32, 0x00, 0xe9, 0xfb, 0xed, 0x4d};  // (0xe900) = 1
    std::vector<u8> rom(std::begin(program), std::end(program));
    rom.resize(0x38);
    rom.insert(rom.end(), std::begin(irq), std::end(irq));
    BoardRig board("kicknrun", patterned_rom_with({{"cpu1-1.bin", rom}}));
    const auto pulse = [&] {
        board.write(0x0005, 0xff, mcu);
        board.write(0x0001, 0x00, mcu);
        board.write(0x0001, 0x20, mcu);
    };

    board.run_frames(1);
    pulse();  // while the interrupts are off
    board.run_frames(4);
    EXPECT_EQ(board.read(0xe900), 0);
    pulse();
    board.run_frames(1);
    EXPECT_EQ(board.read(0xe900), 1);
}

// Row 0 of character 1 with pens 8, 4, 2, 1, 3, 12, 0, 14 from left to right: the pen's top two
// planes at bits 0 and 4 of each row in the region's second half, its low two in its first half,
// the pixels of each byte right to left, all inverted in the ROMs; all else is pen 15, clear.
RomFiller one_patterned_row() {
    constexpr u32 half = 0x20000;
    return graphics_with({{REGION_TYPE_GFX1, half + 16, {u8(~0x12), u8(~0xaa)}},
                          {REGION_TYPE_GFX1, 16, {u8(~0x48), u8(~0x91)}}});
}

// A short object (o1 0) takes its first column's tiles from video RAM 0x0c on, the first at
// ((0 - 0xd0 - 16) & 0xff) = 32 and x byte o2. Kick and Run's tile byte 1 gives colour bits 3-5
// and flip x in bit 6; KiKi KaiKai's its colour in bits 5-7 and no flip. The eight-bit x runs on
// past column 255: at x byte 252 pixels 4-7 show at columns 0-3 (mirrored, pixels 0-3).
TEST(Mexico86, AnObjectsTilePixelsPlanesAndPlace) {
    constexpr int pens[8] = {8, 4, 2, 1, 3, 12, 0, 14};
    struct Case {
        const char* game;
        u8 t1, x;
        int x0, dx;
    };
    for (const Case c : {Case{"kicknrun", 0x10, 0x40, 64, 1}, Case{"kicknrun", 0x50, 0x40, 71, -1},
                         Case{"kikikai", 0x40, 0x40, 64, 1}, Case{"kikikai", 0x40, 252, 252, 1},
                         Case{"kicknrun", 0x50, 252, 3, -1}}) {
        BoardRig board(c.game, one_patterned_row());
        board.write_bytes(0xc00c, {0x01, c.t1});
        board.write_bytes(0xd500, {0xd0, 0x00, c.x, 0x00});
        board.draw();
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(board.color_at((c.x0 + c.dx * i) & 0xff, 32), u32(32 + pens[i]))
                << c.game << " tile byte " << int(c.t1) << " pixel " << i;
        }
    }
}

}  // namespace
}  // namespace vesk
