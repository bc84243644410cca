// The 8-bit boards' wiring: every port where its handler reads it, the sound data on each board
// (Golden Tee Golf II's crossed lines), the output port read back on bit 0, the interrupt lines,
// the program banks through a reset, and Ninja Clowns' inverted display page.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/scheduler.h"
#include "cpu/m6809/m6809.h"
#include "drivers/itech/tms34061_access.h"
#include "support/board_rig.h"
#include "support/port_reads.h"

namespace vesk {
namespace {

constexpr int SOUND = 1;

TEST(Itech8Board, EveryPortReadsWhereItsHandlerReadsIt) {
    const auto io_block = [](const char* game, u32 io) {
        expect_port_reads(game, {{io + 0x40, 0},
                                 {io + 0x60, 1},
                                 {io + 0x80, 2},
                                 {io + 0xd8, 3},
                                 {io + 0xd9, 3},
                                 {io + 0xda, 4},
                                 {io + 0xdb, 4},
                                 {io + 0xdc, 5},
                                 {io + 0xdd, 5},
                                 {io + 0xde, 6},
                                 {io + 0xdf, 6}});
    };
    io_block("wfortune", 0x0100);
    io_block("gtg2j", 0x1100);
    io_block("neckneck", 0x1100);
    expect_port_reads("gtg2", {{0x0100, 0},
                               {0x0120, 1},
                               {0x0140, 2},
                               {0x0198, 3},
                               {0x0199, 3},
                               {0x019a, 4},
                               {0x019b, 4},
                               {0x019c, 5},
                               {0x019d, 5},
                               {0x019e, 6},
                               {0x019f, 6}});
    expect_port_reads(
        "rimrockn", {{0x0140, 0}, {0x0161, 3}, {0x0162, 4}, {0x0163, 5}, {0x0164, 6}, {0x0165, 7}});
}

// The byte reaches the sound CPU at 0x1000 with its IRQ, which the read drops. Golden Tee Golf
// II's board crosses the lines: bit 0 to 1, 1 to 6, 2 to 3, 3 to 4, 4 to 5, 5 to 2, 6 to 7, 7 to 0.
TEST(Itech8Board, EachBoardsSoundDataReachesTheSoundCpuAsItsLinesCarryIt) {
    struct Case {
        const char* game;
        u32 address;
        u8 data;
        u8 heard;
    };
    const Case cases[] = {
        {"wfortune", 0x0120, 0xa5, 0xa5}, {"peggle", 0x1120, 0x3c, 0x3c},
        {"gtg2", 0x01c0, 0x01, 0x02},     {"gtg2", 0x01c0, 0x02, 0x40},
        {"gtg2", 0x01c0, 0x04, 0x08},     {"gtg2", 0x01c0, 0x08, 0x10},
        {"gtg2", 0x01c0, 0x10, 0x20},     {"gtg2", 0x01c0, 0x20, 0x04},
        {"gtg2", 0x01c0, 0x40, 0x80},     {"gtg2", 0x01c0, 0x80, 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game + std::string(" ") + std::to_string(c.data));
        BoardRig board(c.game);
        board.write(c.address, c.data);
        board.run_frames(1);
        EXPECT_NE(cpunum_get_reg(SOUND, M6809_REG_IRQ_STATE), 0u);
        EXPECT_EQ(board.read(0x1000, SOUND), c.heard);
        board.run_frames(1);
        EXPECT_EQ(cpunum_get_reg(SOUND, M6809_REG_IRQ_STATE), 0u);
    }
}

// Port 0's bit 0 is the sound board's output port's: the YM2203's port B, the PIA's port B or the
// VIA's register 0.
TEST(Itech8Board, Port0Bit0IsTheLastOutputOfTheSoundBoard) {
    {
        SCOPED_TRACE("YM2203");
        BoardRig board("wfortune");
        const u8 before = board.read(0x0140);
        board.write(0x2000, 0x07, SOUND);
        board.write(0x2001, 0xc0, SOUND);  // both ports out
        board.write(0x2000, 0x0f, SOUND);
        board.write(0x2001, 0x21, SOUND);
        EXPECT_EQ(board.read(0x0140), u8((before & 0xfe) | 1));
        board.write(0x2001, 0x20, SOUND);
        EXPECT_EQ(board.read(0x0140), u8(before & 0xfe));
    }
    {
        SCOPED_TRACE("PIA");
        BoardRig board("hstennis");
        const u8 before = board.read(0x0140);
        board.write(0x5003, 0x00, SOUND);  // the direction register
        board.write(0x5002, 0xff, SOUND);
        board.write(0x5003, 0x04, SOUND);
        board.write(0x5002, 0x01, SOUND);
        EXPECT_EQ(board.read(0x0140), u8((before & 0xfe) | 1));
    }
    {
        SCOPED_TRACE("VIA");
        BoardRig board("rimrockn");
        const u8 before = board.read(0x0140);
        board.write(0x5000, 0x01, SOUND);
        EXPECT_EQ(board.read(0x0140), u8((before & 0xfe) | 1));
    }
}

// A blit raises the 6809's FIRQ, which reading register 3 drops; the TMS34061 drives its IRQ.
TEST(Itech8Board, TheBlitterAndTheVideoChipDriveTheirOwnLines) {
    BoardRig board("wfortune");
    board.write(0x01c6, 0);
    board.run_frames(1);
    EXPECT_NE(cpunum_get_reg(0, M6809_REG_FIRQ_STATE), 0u);
    EXPECT_EQ(cpunum_get_reg(0, M6809_REG_IRQ_STATE), 0u);
    EXPECT_EQ(board.read(0x01c6), 0x00);
    board.write(0x1000 + 4 * 11, 0x74);  // the TMS34061's vertical interrupt on
    board.write(0x1000 + 4 * 10 + 2, 40);
    board.run_frames(1);
    EXPECT_EQ(cpunum_get_reg(0, M6809_REG_FIRQ_STATE), 0u);
    EXPECT_NE(cpunum_get_reg(0, M6809_REG_IRQ_STATE), 0u);
}

void request_reset(BoardRig& board) {
    request_machine_reset();
    board.run_frames(2);
}

// Bank 1 at 0x4000: the 16 KB of each bank, with register 7's bit 5 (or Rim Rockin'
// Basketball's register) choosing it; a reset puts the first back.
TEST(Itech8Board, EachBankRegisterPutsItsBankAt0x4000UntilAReset) {
    {
        BoardRig board("wfortune",
                       region_with(REGION_TYPE_CPU1, {{0x4000, {0xa1}}, {0x10000, {0xb2}}}));
        EXPECT_EQ(board.read(0x4000), 0xa1);
        board.write(0x01ce, 0x20);
        EXPECT_EQ(board.read(0x4000), 0xb2);
        board.write(0x01ce, 0x40);
        EXPECT_EQ(board.read(0x4000), 0xa1);
        board.write(0x01cf, 0x20);  // register 7's second byte
        EXPECT_EQ(board.read(0x4000), 0xb2);
        board.write(0x01cc, 0x00);  // register 6 selects nothing
        board.write(0x01d0, 0x00);  // nor does register 8
        EXPECT_EQ(board.read(0x4000), 0xb2);
        request_reset(board);
        EXPECT_EQ(board.read(0x4000), 0xa1);
    }
    {
        BoardRig board("rimrockn", region_with(REGION_TYPE_CPU1, {{0x4000, {0xa1}},
                                                                  {0x10000, {0xb2}},
                                                                  {0x1c000, {0xc3}},
                                                                  {0x28000, {0xd4}}}));
        const u8 banks[] = {0xa1, 0xb2, 0xc3, 0xd4};
        for (u8 n = 0; n < 4; ++n) {
            board.write(0x01a0, u8(0xfc | n));
            EXPECT_EQ(board.read(0x4000), banks[n]) << int(n);
        }
        board.write(0x01ce, 0x00);  // register 7 without the bank select
        EXPECT_EQ(board.read(0x4000), 0xd4);
    }
}

// Ninja Clowns' display page is the inverse of the byte its 68000 writes.
TEST(Itech8Board, NinjaClownsShowsThePageItsInvertedByteChooses) {
    BoardRig board("ninclown");
    board.write<u16>(0x110000 + 4 * 12, 0x2600);  // display on
    board.write<u8>(0x100300 + 2 * 7, 0x40);      // 4-bit mode
    const Tms34061Display vram = tms34061_display();
    vram.vram[32] = 0x12;
    vram.vram[0x20000 + 32] = 0x34;
    board.write<u16>(0x100180, 0x7f00);  // page byte 0x80: the page at 0
    board.draw();
    EXPECT_EQ(board.color_at(64, 0), 0x01u);
    board.write<u16>(0x100180, 0xff00);
    board.draw();
    EXPECT_EQ(board.color_at(64, 0), 0x03u);
}

// Ninja Clowns' 68000: the VBLANK pulse at level 3, a blit's flag at level 2, the TMS34061's
// interrupt not at all. A program in ROM at 0x4000 opens every level and waits; level n's
// autovector writes n to the next word of a log at 0x3000.
RomFiller ninclown_levels() {
    return [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_CPU1) return;
        std::vector<u8> image(0x4200, 0);
        const auto put = [&](u32 at, std::initializer_list<u8> data) {
            std::ranges::copy(data, image.begin() + at);
        };
        put(0, {0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x40, 0x00});
        for (u8 level = 1; level < 8; ++level) {
            const u32 handler = 0x4100 + 0x10u * level;
            put(0x60 + 4u * level, {0x00, 0x00, u8(handler >> 8), u8(handler)});
            put(handler, {0x30, 0xfc, 0x00, level, 0x4e, 0x73});
        }
        put(0x4000, {0x41, 0xf9, 0x00, 0x00, 0x30, 0x00, 0x46, 0xfc, 0x20, 0x00, 0x60, 0xfe});
        // The program's bytes are interleaved between the two files.
        const u32 step = file.entry->layout.group + file.entry->layout.skip;
        for (u32 i = 0; i * step + file.entry->offset < image.size() && i < bytes.size(); ++i)
            bytes[i] = image[i * step + file.entry->offset];
    };
}

TEST(Itech8Board, NinjaClownsTakesVblankAtLevel3AndTheBlitterAt2) {
    {
        BoardRig board("ninclown", ninclown_levels());
        board.write<u16>(0x110000 + 4 * 11, 0x7400);  // the TMS34061's vertical interrupt on
        board.write<u16>(0x110000 + 4 * 10 + 2, 0x1000);
        board.run_frames(4);
        const std::vector<u16> levels = {board.read<u16>(0x3000), board.read<u16>(0x3002),
                                         board.read<u16>(0x3004)};
        EXPECT_EQ(levels, (std::vector<u16>{3, 3, 3}));
    }
    BoardRig board("ninclown", ninclown_levels());
    board.run_frames(1);
    board.write<u8>(0x100306, 0);  // a blit
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(0x3002), 2) << "after the first frame's VBLANK";
}

// Blitter register n answers at the I/O block's 0xc0 + 2n and 0xc1 + 2n, registers 0-11 for reads
// (0xd8-0xdf read the analog ports); on Ninja Clowns word n holds register n in both bytes, and
// either written byte stores it.
TEST(Itech8Board, EachBlitterRegisterAnswersAtItsTwoBytes) {
    {
        BoardRig board("wfortune");
        for (u32 reg = 0; reg < 12; ++reg) {
            if (reg == 3) continue;  // the start register blits
            const u8 value = u8(0x11 * reg + 3) & (reg == 7 ? 0xdf : 0xff);  // the first bank
            board.write(0x01c0 + 2 * reg + (reg % 2), value);
            EXPECT_EQ(board.read(0x01c0 + 2 * reg), value) << reg;
            EXPECT_EQ(board.read(0x01c1 + 2 * reg), value) << reg;
        }
    }
    BoardRig clowns("ninclown");
    for (const u32 reg : {0u, 5u, 15u}) {
        clowns.write<u8>(0x100301 + 2 * reg, u8(0x40 + reg));  // the low byte alone
        EXPECT_EQ(clowns.read<u16>(0x100300 + 2 * reg), (0x40 + reg) * 0x101) << reg;
        clowns.write<u8>(0x100300 + 2 * reg, u8(0x60 + reg));  // the high byte alone
        EXPECT_EQ(clowns.read<u16>(0x100300 + 2 * reg), (0x60 + reg) * 0x101) << reg;
    }
}

// The VIA's sixteen registers at 0x5000-0x500f of the sound CPU: register 4 reads 0 and clears
// the timer's flag, register 13 reads the flags with bit 7 for an enabled one, and a write there
// clears the flags it names; every other register reads 0, whatever was written.
TEST(Itech8Board, TheViaAnswersAtItsSixteenRegisters) {
    BoardRig board("gtg2");
    board.write(0x500e, 0xc0, SOUND);  // the timer's interrupt enabled
    board.write(0x5004, 0x10, SOUND);
    board.write(0x5005, 0x00, SOUND);
    struct Step {
        int frames;  // run first
        int clear;   // written to register 13 first, -1 for none
        u32 read;    // then read
        u8 value;
    };
    for (const Step step :
         {Step{1, -1, 0x500d, 0xc0}, Step{0, 0x40, 0x500d, 0x00}, Step{1, -1, 0x500d, 0xc0},
          Step{0, -1, 0x5004, 0x00}, Step{0, -1, 0x500d, 0x00}}) {
        board.run_frames(step.frames);
        if (step.clear >= 0) board.write(0x500d, u8(step.clear), SOUND);
        EXPECT_EQ(board.read(step.read, SOUND), step.value) << step.read;
    }
    for (u32 reg = 0; reg < 16; ++reg) {
        if (reg == 4 || reg == 5 || reg == 13 || reg == 14) continue;
        board.write(0x5000 + reg, u8(0x21 + reg), SOUND);
        EXPECT_EQ(board.read(0x5000 + reg, SOUND), 0) << reg;
    }
    EXPECT_EQ(board.read(0x500e, SOUND), 0);
    EXPECT_EQ(board.read(0x500f, SOUND), 0);
}

}  // namespace
}  // namespace vesk
