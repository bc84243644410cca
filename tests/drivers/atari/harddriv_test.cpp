// The Hard Drivin' boards: the sets' sound and DSK regions, the 68010's EEPROM gate and converters,
// the GSP's pixel-mask window and polygon fills, the ADSP's windows, and Race Drivin's maths chips.
#include <gtest/gtest.h>

#include "core/cpu_interface.h"
#include "core/game_record.h"
#include "core/rom_loader.h"
#include "cpu/tms34010/tms34010.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr int gsp = 1;
constexpr u32 wr0 = 0x604000;
constexpr u32 eeprom = 0xff4000;
constexpr u32 adc_control = 0xb80000;
constexpr u32 adc12 = 0xb80000;
constexpr u32 gsp_control_lo = 0x1e800000;
constexpr u32 gsp_mask_window = 0x00400000;
constexpr u32 gsp_vram = 0x1ff00000;

// The region's length, and each file's place and length, as the sets hold them.
struct RegionCase {
    const char* game;
    int region;
    u32 length;
    u32 file_length;  // each of the region's files, laid end to end from 0; 0 for none checked
};

TEST(HardDrivinSets, TheSoundAndDskRegionsHoldTheirFilesWhole) {
    constexpr RegionCase cases[] = {
        {"stunrun", REGION_TYPE_SOUND1, 0x100000, 0x10000},
        {"stunrnp", REGION_TYPE_SOUND1, 0x100000, 0x10000},
        {"racedriv", REGION_TYPE_USER3, 0x31000, 0},
        {"racedrvc", REGION_TYPE_USER3, 0x20000, 0},
    };
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(c.game);
        const GameRecord* game = find_game_record(c.game);
        ASSERT_NE(game, nullptr);
        bool found = false;
        for (const RomRegion& region : romlist_regions(game->rom_list)) {
            if (region.header->region != c.region) continue;
            found = true;
            EXPECT_EQ(region.header->length, c.length);
            if (c.file_length == 0) continue;
            u32 offset = 0;
            for (const RomFile& file : romlist_files(region)) {
                EXPECT_EQ(file.entry->offset, offset) << file.entry->name;
                EXPECT_EQ(file.length, c.file_length) << file.entry->name;
                offset += c.file_length;
            }
            EXPECT_EQ(offset, 4 * c.file_length);
        }
        EXPECT_TRUE(found);
    }
}

// A write-0 latch takes its value from bit 3 of the word offset.
void set_latch(BoardRig& board, u32 latch, bool value) {
    board.write<u16>(wr0 + 2 * (latch | (value ? 8 : 0)), 0);
}

TEST(HardDrivinBoard, TheEepromTakesWritesOnlyWithLatch4ClearAndLatch5Set) {
    BoardRig board("harddriv");
    const struct {
        bool latch4, latch5, written;
    } cases[] = {
        {false, true, true}, {false, false, false}, {true, true, false}, {true, false, false}};
    u16 value = 0x1000;
    for (const auto& c : cases) {
        set_latch(board, 4, c.latch4);
        set_latch(board, 5, c.latch5);
        const u16 before = board.read<u16>(eeprom + 0x20);
        board.write<u16>(eeprom + 0x20, ++value);
        EXPECT_EQ(board.read<u16>(eeprom + 0x20), c.written ? value : before)
            << c.latch4 << c.latch5;
    }
}

TEST(HardDrivinBoard, PortZeroInvertsBits3And4AndTheConverterReadsItsBytes) {
    BoardRig board("harddriv");
    EXPECT_EQ(board.read<u16>(0x600000) & 0x0018, 0x0018);
    // The paddle (12-bit input 0) rests at 0x80, which converts to 0x800.
    board.write<u16>(adc_control, 0x0040);
    EXPECT_EQ(board.read<u16>(adc12), 0x00);
    board.write<u16>(adc_control, 0x00c0);
    EXPECT_EQ(board.read<u16>(adc12), 0x08);
}

TEST(HardDrivinVideo, TheMaskWindowColoursTheSelectedPixelsOfItsGroup) {
    BoardRig board("harddriv");
    board.write<u16>(gsp_control_lo, 0x0055, gsp);
    for (u32 i = 0; i < 32; ++i) board.write<u8>(gsp_vram + i, 0x11, gsp);
    board.write<u16>(gsp_mask_window + 2, 0x0000, gsp);
    for (u32 i = 16; i < 32; ++i) EXPECT_EQ(board.read<u8>(gsp_vram + i, gsp), 0x11);
    board.write<u16>(gsp_mask_window, 0x8001, gsp);
    for (u32 i = 0; i < 16; ++i) {
        EXPECT_EQ(board.read<u8>(gsp_vram + i, gsp), i == 0 || i == 15 ? 0x55 : 0x11) << i;
    }
}

// The compact board's fill loop: B0 and A6 give the first span, A5 the record of its row, B3
// the pitch, B4 the start of the picture, B5 and B6 the window, B9 the pattern.
struct FillSetup {
    u32 record;  // a VRAM byte
    u32 pitch;
    int right;
};

void run_compact_fill(BoardRig& board, const FillSetup& fill) {
    const CpuContextScope scope(gsp);
    activecpu_set_reg(TMS34010_REG_B0 + 0, 0);
    activecpu_set_reg(TMS34010_REG_A0 + 6, u32(fill.right - 1));
    activecpu_set_reg(TMS34010_REG_A0 + 5, 0xff800000 + fill.record * 8);
    activecpu_set_reg(TMS34010_REG_B0 + 3, fill.pitch);
    activecpu_set_reg(TMS34010_REG_B0 + 4, 0x02000000);
    activecpu_set_reg(TMS34010_REG_B0 + 5, 0x00000000);
    activecpu_set_reg(TMS34010_REG_B0 + 6, 0xffff7fff);
    activecpu_set_reg(TMS34010_REG_B0 + 9, 0xffffffff);
    activecpu_set_reg(REG_PC, 0xfff45360);
    board.write<u16>(gsp_control_lo, 0x00ff, gsp);
}

TEST(HardDrivinVideo, AFillNearTheEndOfTheVideoRamWrapsRoundIt) {
    BoardRig board("harddrvc");
    const u32 vram = 0x1ff80000;
    // Row 1, 512 KB less 256 bytes in: the span of 4096 pixels runs past the end.
    board.write<u16>(vram + 0x100, 0x0000, gsp);
    board.write<u16>(vram + 0x102, 0xffff, gsp);
    board.write<u16>(vram + 0x104, 0xffff, gsp);
    run_compact_fill(board, {.record = 0x100, .pitch = 2 * 0x7ff00, .right = 0x1000});
    EXPECT_EQ(board.read<u8>(vram + 0x7ff00, gsp), 0xff);
    EXPECT_EQ(board.read<u8>(vram + 0x7ffff, gsp), 0xff);
    EXPECT_EQ(board.read<u8>(vram + 0x00eff, gsp), 0xff);
    EXPECT_NE(board.read<u8>(vram + 0x01000, gsp), 0xff);
    EXPECT_EQ(cpunum_get_reg(gsp, REG_PC), 0xfff45360u + 0x2d0);
}

TEST(HardDrivinVideo, AnEdgeListWithoutItsEndStops) {
    BoardRig board("harddrvc");
    const u32 vram = 0x1ff80000;
    for (u32 i = 0; i < 0x80000; i += 2) board.write<u16>(vram + i, 0x0001, gsp);
    run_compact_fill(board, {.record = 0x100, .pitch = 0x400, .right = 8});
    EXPECT_EQ(cpunum_get_reg(gsp, REG_PC), 0xfff45360u + 0x2d0);
}

constexpr int adsp = 3;
constexpr u32 adsp_program_window = 0x800000;
constexpr u32 adsp_buffer_window = 0x810000;
constexpr u32 adsp_control = 0x818000;
constexpr u32 adsp_special = 0x4000;

TEST(HardDrivinDsp, AProgramCellKeeps24Bits) {
    BoardRig board("harddriv");
    board.write<u16>(adsp_program_window + 4 * 5, 0xffff);
    board.write<u16>(adsp_program_window + 4 * 5 + 2, 0x1234);
    EXPECT_EQ(board.read<u16>(0x10000 + 4 * 5 + 2, adsp), 0x00ff);
    EXPECT_EQ(board.read<u16>(0x10000 + 4 * 5, adsp), 0x1234);
    EXPECT_EQ(board.read<u16>(adsp_program_window + 4 * 5), 0x00ff);
}

TEST(HardDrivinDsp, TheAdspWritesTheHiddenBufferUntilTheBanksFlip) {
    BoardRig board("harddriv");
    board.write<u16>(adsp_buffer_window + 0x20, 0x1111);
    board.write<u16>(adsp_special + 2 * 3, 0x0010, adsp);  // the buffer address
    board.write<u16>(adsp_special + 2 * 2, 0xbeef, adsp);
    EXPECT_EQ(board.read<u16>(adsp_buffer_window + 0x20), 0x1111);
    board.write<u16>(adsp_control + 2 * (3 | 8), 0);  // latch 3 = 1
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(adsp_buffer_window + 0x20), 0xbeef);
}

TEST(HardDrivinDsp, TheStatusShowsTheAdspsInterruptUntilTheHostClearsIt) {
    BoardRig board("harddriv");
    constexpr u32 status = 0x838000;
    EXPECT_EQ(board.read<u16>(status), 0xfffd);
    board.write<u16>(adsp_special + 2 * 5, 1, adsp);  // the X flag
    board.write<u16>(adsp_special + 2 * 6, 0, adsp);  // the interrupt
    EXPECT_EQ(board.read<u16>(status), 0xfffe);
    board.write<u16>(0x818060, 0);
    EXPECT_EQ(board.read<u16>(status), 0xffff);
}

constexpr u32 asic65 = 0x914000;
constexpr u32 asic61 = 0x85c000;

TEST(RaceDrivinDsk, TheAsic65AnswersItsCommands) {
    BoardRig board("racedriv");
    const auto command = [&](u16 c) { board.write<u16>(asic65 + 2, c); };
    const auto parameter = [&](u16 p) { board.write<u16>(asic65, p); };
    const auto result = [&] { return board.read<u16>(asic65); };

    command(2);
    EXPECT_EQ(result(), 0x27);
    EXPECT_EQ(result(), 0x00) << "the next slot";

    command(1);
    for (const u16 p : {5, 6, 7}) {
        parameter(p);
        EXPECT_EQ(result(), p);
    }

    // Three sums of three, each scaled by a 32-bit factor over 2^14.
    command(0x10);
    for (int i = 0; i < 14; ++i) parameter(1);
    EXPECT_EQ(result(), 7) << "fewer than 15 parameters leave the last results";
    command(0x10);
    for (const u16 p : {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0x4000, 0, 0, 0, 0}) parameter(p);
    EXPECT_EQ(result(), 0x0000);
    EXPECT_EQ(result(), 0x0003);

    command(3);
    board.write<u8>(asic65, 0x99);  // a byte write changes nothing
    EXPECT_EQ(result(), 0x13);
}

TEST(RaceDrivinDsk, TheAsic61AddressCountsWithinSixteenBits) {
    BoardRig board("racedrvc");
    board.write<u16>(asic61, 0x0012);
    EXPECT_EQ(board.read<u16>(asic61), 0x0013);

    board.write<u16>(asic61 + 2 * 11, 0x60);
    board.write<u16>(asic61, 0xffff);
    board.write<u16>(asic61 + 2 * 2, 0xaaaa);  // at 0x60fffe
    board.write<u16>(asic61 + 2 * 2, 0xbbbb);  // at 0x60ffff
    board.write<u16>(asic61 + 2 * 2, 0xcccc);  // at 0x600000
    board.write<u16>(asic61, 0xfffe);
    EXPECT_EQ(board.read<u16>(asic61 + 2 * 2), 0xaaaa);
    EXPECT_EQ(board.read<u16>(asic61 + 2 * 2), 0xbbbb);
    EXPECT_EQ(board.read<u16>(asic61 + 2 * 2), 0xcccc);
}

}  // namespace
}  // namespace vesk
