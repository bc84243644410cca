// The edge cases that Data East's 16-bit and ARM boards' descriptions name: Crude Buster's second
// bank of sprite colours, Robocop 2's tile banks and its layers of 256-colour tiles, Lemmings'
// bitmap split at x = 160, Fighter's History's sprite columns, Captain America's black screen
// behind its second layer, the shares of the first generation's sub-CPUs, the ARM boards' vertical
// blank and unused reads, and the program patches of Caveman Ninja's and Locked 'N Loaded's starts.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Word 2 bits 9-12 of 3 with bit 13 set: colour code 3 + 64.
TEST(DecoEdges, CrudeBustersSpritesTakeTheSecondBankOfColoursWithBit13) {
    BoardRig board("cbuster", graphics_of(0x00));
    board.write<u16>(0x0b5000, 0x80);
    board.write<u16>(0x0b0000, 60);
    board.write<u16>(0x0b0002, 0x123);
    board.write<u16>(0x0b0004, 0x2000 | 3 << 9 | 100);
    board.write<u16>(0x0bc000, 0);
    EXPECT_EQ(corner_of({4, 0x123, 67}), pixel(140, 180));
}

// Block A's word 7 of 0x2911: pf3 from bank 0x1000, pf4 from 0x2000. With bit 2 of the priority
// register both take the 256-colour tiles of set 4 (4,096 of them) in its one colour code.
TEST(DecoEdges, RobocopTwosBanksAndItsTilesOf256Colours) {
    BoardRig board("robocop2", graphics_of(0x00));
    board.write<u16>(0x140000, 0x80);
    board.write<u16>(0x15000e, 0x2911);
    board.write<u16>(0x154000 + 2 * (2 + 32 * 3), 0x3123);
    board.write<u16>(0x156000 + 2 * (6 + 32 * 3), 0x3123);
    EXPECT_EQ(corner_of({1, 0x1123, 3}), pixel(32, 48));
    EXPECT_EQ(corner_of({1, 0x2123, 48 + 3}), pixel(96, 48));
    board.write<u16>(0x14000e, 0x0100);  // pf2 from bank 0x1000 while block B's high byte is set
    board.write<u16>(0x146000 + 2 * (10 + 32 * 3), 0x3123);
    EXPECT_EQ(corner_of({2, 0x1123, 3}), pixel(160, 48));
    board.write<u16>(0x1f0000, 4);
    // 0x1123 and 0x2123 are both element 0x123 of the 4,096: pf3's at (32, 48), pf4's at
    // (96, 48).
    EXPECT_EQ(corner_of({4, 0x123, 0}), (Rectangle{32, 96, 48, 48}));
}

// Hippodrome's HuC6280 writes playfield 3's tiles a byte at a time, the low byte at the even
// offset, and reads them back; Robocop's sees the 68000's low bytes in its RAM at 1f2000.
TEST(DecoEdges, TheSubCpusReachTheirShares) {
    constexpr int sub_cpu = 2;
    {
        BoardRig board("hippodrm", graphics_of(0x00));
        board.write(0x1a1000 + 100, 0x23, sub_cpu);
        board.write(0x1a1000 + 101, 0x31, sub_cpu);
        EXPECT_EQ(board.read(0x1a1000 + 101, sub_cpu), 0x31);
        EXPECT_EQ(corner_of({2, 0x123, 3}), pixel(32, 48));
    }
    {
        BoardRig board("robocop");
        board.write<u16>(0x180000 + 2 * 0x123, 0xab5a);
        EXPECT_EQ(board.read(0x1f2000 + 0x123, sub_cpu), 0x5a);
        board.write(0x1f2000 + 0x124, 0x77, sub_cpu);
        EXPECT_EQ(board.read<u16>(0x180000 + 2 * 0x124) & 0xff, 0x77);
    }
}

// Sly Spy's six windows at 240000-24ffff in each of the trap's four states (the reads of 244000
// since a write to 24a000): a tile word at word 50 of a window lands in playfield 2's tiles (cell
// (2, 3)), in playfield 1's (cell (18, 1)), or in neither (a register, a table, or nothing).
TEST(DecoEdges, SlySpysWindowsInEachStateOfTheTrap) {
    enum Target { none, pf1, pf2 };
    constexpr u32 windows[] = {0x240000, 0x242000, 0x246000, 0x248000, 0x24c000, 0x24e000};
    constexpr Target targets[6][4] = {
        {none, none, pf2, pf1}, {none, none, pf1, none}, {pf2, none, none, none},
        {none, pf1, none, pf2}, {none, pf2, none, none}, {pf1, none, pf1, none},
    };
    for (int window = 0; window < 6; ++window) {
        for (int state = 0; state < 4; ++state) {
            SCOPED_TRACE(std::to_string(window) + " in state " + std::to_string(state));
            BoardRig board("slyspy", graphics_of(0x00));
            board.write<u16>(0x24a000, 0);
            for (int read = 0; read < state; ++read) board.read<u16>(0x244000);
            board.write<u16>(windows[window] + 2 * 50, 0x3123);
            const Target target = targets[window][state];
            EXPECT_EQ(corner_of({1, 0x123, 3}), target == pf2 ? pixel(32, 48) : nowhere);
            EXPECT_EQ(corner_of({0, 0x123, 3}), target == pf1 ? pixel(144, 8) : nowhere);
        }
    }
}

// Hippodrome's and Stadium Hero's windows at ffc800 write the sprite RAM at ffc000.
TEST(DecoEdges, TheSpriteMirrorsWriteTheSpriteRam) {
    for (const char* game : {"hippodrm", "stadhero"}) {
        BoardRig board(game);
        board.write<u16>(0xffc800 + 2 * 0x123, 0xbeef);
        EXPECT_EQ(board.read<u16>(0xffc000 + 2 * 0x123), 0xbeef) << game;
    }
}

// Split mode scrolls the bitmap's left 160 pixels by word 2 and the rest by word 0; without it
// all by word 0. A pixel pair at (10, 20) and another at (200, 20).
TEST(DecoEdges, LemmingsBitmapSplitsAt160) {
    BoardRig board("lemmings", graphics_of(0x00));
    board.write<u16>(0x300000 + 2 * (20 * 1024 + 5), 0x0305);
    board.write<u16>(0x300000 + 2 * (20 * 1024 + 100), 0x0305);
    board.write<u16>(0x170000, 3);
    board.write<u16>(0x170004, 5);
    board.draw();
    EXPECT_EQ(board.color_at(7, 20), 0x103u);
    EXPECT_EQ(board.color_at(197, 20), 0x103u);
    board.write<u16>(0x17000c, 2);
    board.draw();
    EXPECT_EQ(board.color_at(5, 20), 0x103u);
    EXPECT_EQ(board.color_at(197, 20), 0x103u);
}

// The bitmap layer plots pens 0x100 and up, and the copy leaves out 0x100 itself: a pixel of pen 0
// shows the screen's black, as the layer did before any write.
TEST(DecoEdges, LemmingsBitmapsPenZeroIsClear) {
    BoardRig board("lemmings", graphics_of(0x00));
    board.draw();
    EXPECT_EQ(board.color_at(10, 20), palette_black_pen());
    board.write<u16>(0x300000 + 2 * (20 * 1024 + 5), 0x0100);
    board.draw();
    EXPECT_EQ(board.color_at(10, 20), 0x101u);
    EXPECT_EQ(board.color_at(11, 20), palette_black_pen());
}

// Height code 1 with word 0 bit 14 clear: the base code at y + 16 and base + 1 at y, both flipped
// in y, and in x while bit 13 is clear.
TEST(DecoEdges, FightersHistorysColumnRisesFromItsBase) {
    BoardRig board("fghthist", graphics_of(0x00));
    board.write<u32>(0x178000, 0x0200 | 60);
    board.write<u32>(0x178004, 0x125);
    board.write<u32>(0x178008, 3 << 9 | 100);
    EXPECT_EQ(corner_of({3, 0x124, 3}), pixel(115, 91));
    EXPECT_EQ(corner_of({3, 0x125, 3}), pixel(115, 75));
}

// With bit 0 of the priority register clear pf3 is the bottom layer; switched off, the screen
// behind pf2 is black.
TEST(DecoEdges, CaptainAmericaIsBlackBehindItsSecondLayerWithoutTheThird) {
    BoardRig board("captaven", graphics_of(0x00));
    board.write<u32>(0x180014, 0x8000);
    board.draw();
    EXPECT_EQ(board.color_at(100, 100), palette_black_pen());
    board.write<u32>(0x1c0014, 0x80);
    board.draw();
    EXPECT_EQ(board.color_at(100, 100), Machine->gfx[2]->colortable[0]);
}

// Captain America's pf1 shows only with word 5 bit 7 of its block, in tiles of 16 x 16 unless
// word 6 bit 7 asks for 8 x 8; pf3 takes bank 0x4000 with word 7 bit 5 of the second block.
// Dragon Gun's banks: pf3 (word 7 & 0xe0) << 7, pf4 (word 7 >> 1) & 0x7000 and pf2 the first
// block's word 7 & 0x7000, each of its set's count.
TEST(DecoEdges, TheArmBoardsTextLayerAndBanks) {
    {
        BoardRig board("captaven", graphics_of(0x00));
        board.write<u32>(0x190000 + 4 * 98, 0x3123);
        EXPECT_EQ(corner_of({1, 0x123, 3}), nowhere);
        board.write<u32>(0x180014, 0x80);
        EXPECT_EQ(corner_of({1, 0x123, 3}), pixel(32, 48));
        board.write<u32>(0x180018, 0x80);
        EXPECT_EQ(corner_of({0, 0x123, 3}), pixel(272, 8));  // index 98 of 64 x 32
        board.write<u32>(0x1c0014, 0x80);
        board.write<u32>(0x1c001c, 0x20);
        board.write<u32>(0x1d0000 + 4 * 98, 0xc123);
        EXPECT_EQ(corner_of({2, 0x4123, 3}), pixel(32, 48));
    }
    {
        BoardRig board("dragngun", graphics_of(0x00));
        board.write<u32>(0x18001c, 0x3000);
        board.write<u32>(0x1c001c, 0x40a0);
        board.write<u32>(0x194000 + 4 * 98, 0x3123);
        board.write<u32>(0x1d0000 + 4 * 98, 0x3123);
        board.write<u32>(0x1d4000 + 4 * (98 + 4), 0x3123);
        EXPECT_EQ(corner_of({1, 0x1123, 3}), pixel(32, 48));       // 0x3123 of 8,192
        EXPECT_EQ(corner_of({2, 0x1123, 3}), pixel(32, 48));       // 0x5123 of 16,384
        EXPECT_EQ(corner_of({2, 0x2123, 3}), pixel(32 + 64, 48));  // 0x2123
    }
}

TEST(DecoEdges, TheArmBoardsReads) {
    {
        BoardRig board("dragngun");
        EXPECT_EQ(board.read<u32>(0x12800c), 0xffffff9eu | u32(cpu_in_vblank()));
        EXPECT_EQ(board.read<u32>(0x128004), 0xffffffffu);
    }
    {
        BoardRig board("captaven");
        EXPECT_EQ(board.read<u32>(0x14800c), 0xffffffdeu | u32(cpu_in_vblank()));
        EXPECT_EQ(board.read<u32>(0x148000), 0xffffffffu);
        EXPECT_EQ(board.read<u32>(0x128000 + 0x10), 0xffffffffu);
    }
    {
        BoardRig board("fghthist");
        EXPECT_EQ(board.read<u32>(0x12002c), 0xffffffffu);
    }
}

// Program bytes that give each place its own value, as the CPU reads them in order.
u8 program_byte(u32 at) { return u8(at * 7 + (at >> 8) * 13 + (at >> 16)); }

// Caveman Ninja's start writes 0x4e71 over a compare (0x0c39 or 0x0839) and the branch four
// words on (0x66ff or 0x67ff), and leaves a pair with another branch.
TEST(DecoEdges, CavemanNinjasStartPatchesItsCompareAndBranch) {
    const auto program = [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_CPU1) return;
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = program_byte(u32(i));
        const auto word = [&](size_t at, u16 value) {
            bytes[at] = u8(value >> 8);
            bytes[at + 1] = u8(value);
        };
        word(0x1000, 0x0c39), word(0x1008, 0x66ff);
        word(0x2000, 0x0839), word(0x2008, 0x67ff);
        word(0x3000, 0x0c39), word(0x3008, 0x66fe);
        word(0x7fff0, 0x0c39), word(0x7fff8, 0x67ff);
    };
    BoardRig board("cninja", program);
    for (const u32 at : {0x1000u, 0x1004u, 0x1008u, 0x2000u, 0x2008u, 0x7fff0u, 0x7fff8u})
        EXPECT_EQ(board.read<u16>(at), 0x4e71) << std::hex << at;
    EXPECT_EQ(board.read<u16>(0x3000), 0x0c39);
    EXPECT_EQ(board.read<u16>(0x3008), 0x66fe);
    EXPECT_EQ(board.read<u16>(0x0ffe), u16(program_byte(0x0ffe) << 8 | program_byte(0x0fff)));
}

// Locked 'N Loaded's start moves the program's second megabyte to 0x300000 and leaves zeros.
TEST(DecoEdges, LockedNLoadedsStartMovesItsSecondMegabyte) {
    // Four chips a byte of every word each, the chip at +k the byte k.
    const auto program = [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_CPU1) return;
        const u32 lane = file.entry->offset;
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = program_byte(lane + 4 * u32(i));
    };
    BoardRig board("lockload", program);
    const std::span<const u8> rom = region_bytes(REGION_TYPE_CPU1);
    ASSERT_GE(rom.size(), 0x400000u);
    for (const u32 at : {0u, 0x123u, 0xfffffu, 0x200000u})
        EXPECT_EQ(rom[at], at < 0x100000 ? program_byte(at) : 0) << std::hex << at;
    for (const u32 at : {0x100000u, 0x123457u, 0x1fffffu}) {
        EXPECT_EQ(rom[at], 0) << std::hex << at;
        EXPECT_EQ(rom[at + 0x200000], program_byte(at)) << std::hex << at;
    }
}

}  // namespace
}  // namespace vesk
