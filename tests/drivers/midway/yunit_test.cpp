#include <gtest/gtest.h>

#include <tuple>

#include "core/input_port.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/rom_loader.h"
#include "cpu/tms34010/tms34010.h"
#include "drivers/midway/yunit_video.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 blitter = 0x340000;
constexpr u32 sysctl = 0x3e0000;
constexpr u32 graphics_view = 0x400000;
constexpr u32 intpend = 0x18000000 + 2 * 18;

struct BlitSetup {
    u16 control;
    int x;
    int y;
    u16 width;
    u16 height;
    u32 source_pixel;
    u16 bank = 0x05;
    u16 colour = 0x21;
    i16 row_skip = 0;
};

void blit(BoardRig& board, const BlitSetup& setup) {
    const u32 source = setup.source_pixel * 8;
    const u16 regs[] = {0,
                        u16(setup.row_skip),
                        u16(source),
                        u16(source >> 16),
                        u16(setup.x),
                        u16(setup.y),
                        setup.width,
                        setup.height,
                        setup.bank,
                        setup.colour};
    for (u32 reg = 1; reg < std::size(regs); ++reg) board.write<u16>(blitter + 2 * reg, regs[reg]);
    board.write<u16>(blitter, u16(0x8000 | setup.control));
}

// A pixel of video RAM, read through the CPU's window: its value, then its colour bank.
u16 pixel(BoardRig& board, int x, int y) {
    const u32 address = u32(y * 512 + x) & ~1u;
    const int lane = (x & 1) * 8;
    board.write<u16>(sysctl, 0x30);  // the values
    const u32 value = (board.read<u16>(address) >> lane) & 0xff;
    board.write<u16>(sysctl, 0x10);  // the banks
    const u32 bank = (board.read<u16>(address) >> lane) & 0xff;
    return u16(bank << 8 | value);
}

u8 source_pixel(BoardRig& board, u32 index) {
    return u8(board.read<u16>(graphics_view + (index & ~1u)) >> ((index & 1) * 8));
}

// An image half off the left edge and one row above the top: what is left lands at the corner,
// from the source rows and columns that were not cut away, each pixel in the colour bank.
TEST(YunitBlitter, CopiesTheClippedPartOfABlockInItsColourBank) {
    BoardRig board("smashtv");
    board.write<u16>(sysctl, 0x30);
    blit(board, {.control = 3, .x = -4, .y = -1, .width = 8, .height = 3, .source_pixel = 0x1000});
    EXPECT_NE(board.read<u16>(intpend) & 0x0002, 0);  // external interrupt 1

    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column) {
            const u8 source = source_pixel(board, 0x1000 + (row + 1) * 8 + column + 4);
            EXPECT_EQ(pixel(board, column, row), 0x0500 | source) << column << "," << row;
        }
    }
    EXPECT_EQ(pixel(board, 4, 0), 0);
    EXPECT_EQ(pixel(board, 0, 2), 0);
}

// Operation 6 paints zero pixels the constant colour and copies the others; mirrored, the first
// source pixel lands in the rightmost column.
TEST(YunitBlitter, PaintsZeroPixelsTheConstantColourMirrored) {
    BoardRig board("smashtv");
    board.write<u16>(sysctl, 0x30);
    constexpr u32 first = 0x2000;
    blit(board,
         {.control = 0x16, .x = 100, .y = 50, .width = 8, .height = 1, .source_pixel = first + 7});
    bool saw_zero = false;
    for (int j = 0; j < 8; ++j) {
        const u8 source = source_pixel(board, first + j);
        saw_zero |= source == 0;
        EXPECT_EQ(pixel(board, 107 - j, 50), 0x0500 | (source == 0 ? 0x21 : source)) << j;
    }
    EXPECT_TRUE(saw_zero);
}

// A source past the graphics ROM's window draws nothing, but the fill needs no source at all.
TEST(YunitBlitter, FillsWithoutASourceAndSkipsASourceOutOfRange) {
    BoardRig board("smashtv");
    board.write<u16>(sysctl, 0x30);
    blit(board,
         {.control = 13, .x = 10, .y = 10, .width = 2, .height = 2, .source_pixel = 0x6000000 / 8});
    EXPECT_EQ(pixel(board, 10, 10), 0);
    blit(board,
         {.control = 12, .x = 10, .y = 10, .width = 2, .height = 2, .source_pixel = 0x6000000 / 8});
    EXPECT_EQ(pixel(board, 11, 11), 0x0521);
    EXPECT_EQ(pixel(board, 12, 11), 0);
}

// Writing the control register without the start bit takes the interrupt back.
TEST(YunitBlitter, ControlWithoutStartClearsTheInterrupt) {
    BoardRig board("smashtv");
    blit(board, {.control = 0, .x = 0, .y = 0, .width = 1, .height = 1, .source_pixel = 0});
    EXPECT_NE(board.read<u16>(intpend) & 0x0002, 0);
    board.write<u16>(blitter, 0);
    EXPECT_EQ(board.read<u16>(intpend) & 0x0002, 0);
}

// The ADPCM board's two sample ROMs: each 128 KB quarter of them holds its own mark, which the
// game's init spreads over three banks of 256 KB whose upper halves are the first ROM's second.
TEST(AdpcmSoundRoms, EveryBankTakesItsOwnQuarterAndTheSharedOne) {
    const RomFiller marked = [](const RomFile& file, std::span<u8> bytes) {
        if (file.region->region != REGION_TYPE_SOUND1) return patterned_rom(file, bytes);
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = u8(0x10 * (file.entry->offset / 0x40000 + 1) + i / 0x20000);
    };
    for (const char* game : {"mkla1", "term2", "totcarn", "mk"}) {
        SCOPED_TRACE(game);
        BoardRig board(game, marked);
        const std::span<const u8> samples = region_bytes(REGION_TYPE_SOUND1);
        ASSERT_EQ(samples.size(), 0xc0000u);
        const u8 expected[] = {0x10, 0x11, 0x20, 0x11, 0x21, 0x11};
        for (u32 quarter = 0; quarter < std::size(expected); ++quarter)
            EXPECT_EQ(samples[quarter * 0x20000 + 0x1234], expected[quarter]) << quarter;
    }
}

// The CVSD board's few protected bytes, written by its CPU over its banked ROM, read back where
// they were written while the board's first bank is in.
TEST(CvsdSoundBoard, ProtectedWritesReadBackInTheFirstBank) {
    for (const auto& [game, first, last] : {std::tuple{"trog", 0x9eafu, 0x9ed9u},
                                            {"strkforc", 0x9f7du, 0x9fa7u},
                                            {"smashtv", 0x9cf6u, 0x9d21u}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        for (const u32 address : {first, last}) {
            board.write(address, 0x5a, 1);
            EXPECT_EQ(board.read(address, 1), 0x5a);
            board.write(address, 0xa5, 1);
            EXPECT_EQ(board.read(address, 1), 0xa5);
        }
    }
}

// Narc rev 3.20's four 64 KB program ROMs, one mark each, fill the first half of each 256 KB block
// in pairs; the board shows each half twice, up to the vectors at the top.
TEST(Narc3, EachProgramPairShowsInBothHalvesOfItsBlock) {
    const RomFiller marked = [](const RomFile& file, std::span<u8> bytes) {
        if (file.region->region != REGION_TYPE_USER1) return patterned_rom(file, bytes);
        const u32 offset = file.entry->offset;
        std::fill(bytes.begin(), bytes.end(),
                  u8(0x11 * ((offset >= 0xc0000) * 2 + (offset & 1) + 1)));
    };
    BoardRig board("narc3", marked);
    for (const auto& [address, word] : {std::pair{0x1ff80000u, 0x2211},
                                        {0x1ff9fffeu, 0x2211},
                                        {0x1ffa0000u, 0x2211},
                                        {0x1ffbfffeu, 0x2211},
                                        {0x1ffc0000u, 0x4433},
                                        {0x1ffe0000u, 0x4433},
                                        {0x1fffffe0u, 0x4433}})
        EXPECT_EQ(board.read<u16>(address), word) << std::hex << address;
}

// Each game's init narrows the screen, and holds it from the first frame on, whatever the video
// start clears.
TEST(YunitDisplay, TheGamesOwnAreaHoldsFromTheFirstFrame) {
    for (const auto& [game, max_x, max_y] : {std::tuple{"totcarn", 394, 281},
                                             {"smashtv", 394, 274},
                                             {"strkforc", 399, 274},
                                             {"mkla1", 398, 281},
                                             {"narc", 511, 426}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        board.run_frames(1);
        EXPECT_EQ(Machine->visible_area.max_x, max_x);
        EXPECT_EQ(Machine->visible_area.max_y, max_y);
    }
}

// Total Carnage's display interrupt leads the beam by 8 lines: the one at line 100 erases up to
// line 108 with the colour kept in row 510, and no further.
TEST(YunitDisplay, TotalCarnagesInterruptErasesEightLinesAhead) {
    BoardRig board("totcarn");
    board.run_frames(1);
    const auto fill_row_510 = [&](u8 value) {
        for (u32 x = 0; x < 512; x += 2) board.write<u16>(510 * 512 + x, u16(value * 0x101));
    };
    const auto value_at = [&](int line) {
        const u32 start = (~u32(tms34010_get_display_start(0)) & 0x1ff0) * 32;
        const u32 p = (start + u32(line - Machine->visible_area.min_y) * 512) % 0x40000;
        return u8(board.read<u16>(p & ~1u) >> ((p & 1) * 8));
    };
    board.write<u16>(sysctl, 0x20);  // the values, auto-erase on
    fill_row_510(0x77);
    wmsyunit_frame_end();
    fill_row_510(0x33);
    wmsyunit_scanline_irq(100);
    EXPECT_EQ(value_at(108), 0x33);
    EXPECT_EQ(value_at(109), 0x77);
}

// Each gun axis that Terminator 2's sound command puts on port 2 reads its axis in the low byte,
// and 1s in the unwired high byte.
TEST(Term2, GunAxesReadOnesInTheirHighByte) {
    BoardRig board("term2");
    for (const auto& [select, port] : {std::pair{0, 2}, {1, 6}, {2, 7}, {3, 8}}) {
        board.write<u16>(0x3c0000, u16(select << 12));
        const u16 value = board.read<u16>(0x380004);
        EXPECT_EQ(value, input_port_read(port)) << select;
        EXPECT_EQ(value & 0xff00, 0xff00) << select;
    }
}

}  // namespace
}  // namespace vesk
