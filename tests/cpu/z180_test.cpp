// Where the Z180 is more than a Z80: its added instructions, MMU, DMA and vectored interrupts.
#include "cpu/z180/z180.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "core/cpu_interface.h"
#include "core/state_image.h"
#include "cpu/cpu_cases.h"

namespace vesk {
namespace {

using testing::ElementsAre;

constexpr int PC = Z180_REG_PC, AF = Z180_REG_AF, BC = Z180_REG_BC;
constexpr int HL = Z180_REG_HL, CBAR = Z180_REG_CBAR, BBR = Z180_REG_BBR, CBR = Z180_REG_CBR;
constexpr int DSTAT = Z180_REG_DSTAT, PINS = Z180_REG_PIN_STATES;

TEST(Z180, AddedInstructionsAndOwnFlags) {
    // clang-format off
    run_cases({CPU_Z180}, {
        {"MLT", {0xed, 0x4c}, {{BC, 0xffff}}, {{BC, 0xfe01}, {AF, 0x0040}}, 17},
        {"TST r", {0xed, 0x04}, {{AF, 0xf001}, {BC, 0x0f00}}, {{AF, 0xf054}}, 9},
        {"TST n", {0xed, 0x64, 0x81}, {{AF, 0xf001}}, {{AF, 0xf090}, {PC, 0x0103}}},
        {"TSTIO", {0xed, 0x74, 0x0f}, {{AF, 0x0001}, {BC, 0x1280}}, {{AF, 0x0054}}, 12, 1,
         {}, {}, {{0x80, 0xf0}}},
        {"IN0 sets flags", {0xed, 0x00, 0x80}, {{AF, 0x0041}}, {{BC, 0x8100}, {AF, 0x0085}}, 12, 1,
         {}, {}, {{0x80, 0x81}}},
        {"OUT0", {0xed, 0x39, 0x80}, {{AF, 0x5500}}, {}, 13, 1, {}, {}, {}, {{0x80, 0x55}}},
        {"OTDMR", {0xed, 0x9b}, {{BC, 0x0281}, {HL, 0x4001}}, {{BC, 0x007f}, {AF, 0x0042}}, 16, 2,
         {{0x4000, {1, 2}}}, {}, {}, {{0x81, 2}, {0x80, 1}}},
        {"CP copies the difference", {0xfe, 0x10}, {{AF, 0x3000}}, {{AF, 0x3022}}, 6},
        {"RRCA copies the old A", {0x0f}, {{AF, 0x2900}}, {{AF, 0x9429}}, 3},
        {"ADD HL copies nothing", {0x09}, {{HL, 0x27ff}, {BC, 0x0801}}, {{AF, 0x0050}}, 7},
        {"INI with C = FF always carries", {0xed, 0xa2}, {{BC, 0x01ff}}, {{AF, 0x0055}}, 12, 1,
         {}, {}, {{0x1ff, 0}}},
    });
    // clang-format on
}

TEST(Z180, MmuAndInternalRegisters) {
    // clang-format off
    run_cases({CPU_Z180}, {
        {"a word across two areas", {0x2a, 0xff, 0x7f}, {{CBAR, 0x84}, {BBR, 0x10}, {CBR, 0x20}},
         {{HL, 0x1234}}, 15, 1, {{0x17fff, {0x34}}, {0x28000, {0x12}}}},
        {"common area 0 stays", {0x3a, 0xff, 0x3f}, {{CBAR, 0x84}, {BBR, 0x10}},
         {{AF, 0x5540}}, 12, 1, {{0x3fff, {0x55}}}},
        {"no bank area", {0x3a, 0x00, 0x80}, {{CBAR, 0x48}, {BBR, 0x10}, {CBR, 0xf9}},
         {{AF, 0x5540}}, 12, 1, {{0x01000, {0x55}}}},
        {"the code moves at once", {0xed, 0x39, 0x39}, {{AF, 0x1000}}, {{BC, 1}}, 0, 2,
         {{0x10103, {0x03}}}, {}, {}, {{0x39, 0x10}}},
        {"masks", {0xed, 0x39, 0x1e, 0xed, 0x00, 0x1e}, {{AF, 0x8000}},
         {{BC, 0x8000}, {Z180_REG_CMR, 0xff}}, 0, 2},
        {"A is the upper half of a port", {0xdb, 0x30}, {{AF, 0x0100}}, {{AF, 0xff00}}},
        {"the block moves", {0xed, 0x39, 0x3f, 0xed, 0x00, 0x7a, 0xed, 0x08, 0x3a}, {{AF, 0x4000}},
         {{BC, 0xf0ff}}, 0, 3},
        {"the timer latch is read once", {0xed, 0x00, 0x0c, 0xed, 0x39, 0x0d, 0xed, 0x00, 0x0d,
                                          0xed, 0x08, 0x0d},
         {{Z180_REG_TMDR0H, 0x11}, {AF, 0x2200}}, {{BC, 0x1122}}, 0, 4},
        {"starting one channel spares the other", {0xed, 0x39, 0x30},
         {{AF, 0x9000}, {DSTAT, 0x70}}, {{DSTAT, 0xf1}}},
    });
    // clang-format on
}

class Z180Chip : public testing::Test {
protected:
    // The vector of source n leads to address n * 0x100 + 0x2000.
    Z180Chip() {
        rig.load(0x1240, {0x2000, 0x2100, 0x2200, 0x2300, 0x2400, 0x2500}, 2);
        rig.set(Z180_REG_I, 0x12);
        rig.set(Z180_REG_IL, 0x40);
    }

    // Sets consecutive internal registers.
    void program(int first, std::initializer_list<u8> values) {
        for (const u8 value : values) rig.set(first++, value);
    }

    CpuRig rig{CPU_Z180, {.memory = CpuRig::Memory::plain}};
};

TEST_F(Z180Chip, VectoredLinesWaitForEiInTheirOrder) {
    rig.load(0, {0xfb, 0x00});
    rig.load(0x2000, {0xfb, 0x00});
    rig.set_line(2, LINE_ASSERT);
    rig.set_line(1, LINE_ASSERT);
    EXPECT_EQ(rig.step(), 3 + 3 + 16);
    EXPECT_EQ(rig.get(PC), 0x2000);

    rig.set_line(1, LINE_CLEAR);
    rig.step();
    EXPECT_EQ(rig.get(PC), 0x2100);
}

TEST_F(Z180Chip, SleepsUntilAnInterrupt) {
    rig.load(0, {0xed, 0x76, 0x03});  // SLP, INC BC
    rig.set(Z180_REG_IFF1, 1);
    EXPECT_EQ(rig.run(100), 100);
    EXPECT_EQ(rig.run(100), 100);
    EXPECT_EQ(rig.get(BC), 0);

    rig.set_line(1, LINE_ASSERT);
    EXPECT_EQ(rig.get(Z180_REG_HALT), 0);
    EXPECT_EQ(rig.get(REG_SP_CONTENTS), 2);
}

TEST_F(Z180Chip, AMaskedLineEndsTheSleepWithoutAnInterrupt) {
    rig.load(0, {0xed, 0x76, 0x03, 0x76});  // SLP, INC BC, HALT
    rig.run(100);
    rig.set_line(2, LINE_ASSERT);
    EXPECT_EQ(rig.get(Z180_REG_HALT), 2);

    rig.run(100);
    EXPECT_EQ(rig.get(BC), 1);
    EXPECT_EQ(rig.get(Z180_REG_HALT), 1);
    EXPECT_EQ(rig.get(Z180_REG_SP), 0);
}

TEST_F(Z180Chip, ABurstRunsBeforeTheNextInstructionAndInterrupts) {
    rig.byte(0x30000 + 299) = 0x55;
    program(Z180_REG_SAR0L, {0x00, 0x00, 3, 0xff, 0xff, 4, 300 % 256, 300 / 256});
    program(DSTAT, {0x45, 0x12});  // counting the target down
    rig.set(Z180_REG_IFF1, 1);

    EXPECT_EQ(rig.run(1800), 1800 + 16);
    EXPECT_EQ(rig.byte(0x4ffff - 299), 0x55);
    EXPECT_EQ(rig.get(DSTAT), 0x05);
    EXPECT_EQ(rig.get(PC), 0x2400);
    EXPECT_EQ(rig.get(REG_SP_CONTENTS), 0);
}

// A reserved mode of channel 0 (a port or a fixed address at both ends) reads and writes nothing,
// waits for no request and still counts its bytes down, 6 cycles each, to the end of the
// transfer and its interrupt.
TEST_F(Z180Chip, AReservedModeCountsDownWithoutARequestAndEnds) {
    for (const u8 mode : {0x28, 0x2c, 0x38, 0x3c}) {
        SCOPED_TRACE(testing::Message() << "DMODE " << std::hex << int(mode));
        rig.reset();
        rig.set(Z180_REG_I, 0x12);
        rig.set(Z180_REG_IL, 0x40);
        rig.byte(0x30000) = 0x77;
        program(Z180_REG_SAR0L, {0x00, 0x00, 3, 0x00, 0x00, 4, 3, 0});
        program(DSTAT, {0x45, u8(mode | 0x02)});  // DE0, DIE0, DME; a burst
        rig.set(Z180_REG_IFF1, 1);

        EXPECT_EQ(rig.run(18), 18 + 16);
        EXPECT_EQ(rig.get(Z180_REG_BCR0L), 0);
        EXPECT_EQ(rig.get(DSTAT), 0x05);
        EXPECT_EQ(rig.get(PC), 0x2400);
        EXPECT_EQ(rig.byte(0x40000), 0x00);
        EXPECT_THAT(rig.port_reads, ElementsAre());
        EXPECT_THAT(rig.port_writes, ElementsAre());
    }

    // One byte a step after each instruction, without a burst.
    rig.reset();
    program(Z180_REG_BCR0L, {3, 0});
    program(DSTAT, {0x41, 0x3c});
    for (const int left : {2, 1, 0}) {
        EXPECT_EQ(rig.step(), 3 + 6);  // a NOP, then the channel's step
        EXPECT_EQ(rig.get(Z180_REG_BCR0L), left);
    }
    EXPECT_EQ(rig.get(DSTAT), 0x01);
}

TEST_F(Z180Chip, ChannelsMoveAndCountOnlyWhenEnabledAndRequested) {
    rig.load(0x30000, {1, 2, 3});
    program(Z180_REG_SAR0L, {0, 0, 3, 0x80, 0, 0, 3, 0});  // to port 80h
    program(Z180_REG_MAR1L, {0, 0, 3, 0x90, 0, 0, 2, 0});  // to port 90h
    program(DSTAT, {0x01, 0x30, 0x00});
    rig.set(PINS, Z180_DREQ0 | Z180_DREQ1);
    rig.run(100);

    rig.set(DSTAT, 0xc9);
    rig.set(PINS, 0);
    rig.run(100);
    EXPECT_THAT(rig.port_writes, ElementsAre());
    EXPECT_EQ(rig.get(Z180_REG_BCR0L), 3);

    rig.set(Z180_REG_IFF1, 1);
    rig.set(PINS, Z180_DREQ0 | Z180_DREQ1);
    EXPECT_EQ(rig.step(), 3 + 6 + 6);
    rig.step();
    EXPECT_EQ(rig.get(PC), 0x2500);

    rig.set_line(NMI_LINE, LINE_ASSERT);
    rig.run(100);
    EXPECT_THAT(rig.port_writes, ElementsAre(BusByte{0x80, 1}, BusByte{0x90, 1}, BusByte{0x80, 2},
                                             BusByte{0x90, 2}));
}

TEST_F(Z180Chip, AStateHoldsTheMapping) {
    rig.byte(0x10000) = 0x55;
    rig.set(BBR, 0x10);
    const std::vector<u8> image = state_image_save();
    rig.reset();
    ASSERT_TRUE(state_image_load(image));

    const CpuContextScope context(0);
    EXPECT_EQ(z180_internal_r(0x39), 0x10);
    EXPECT_EQ(z180_read_logical(0), 0x55);
}

// Each internal register at its own port: what reset leaves, and what reads back after 0xff and
// then 0x00 is written, through the write and read masks of the register block.
TEST(Z180, EachInternalRegisterAtItsPortWithItsMasks) {
    struct Row {
        u8 address;
        u8 at_reset, after_ones, after_zeros;
    };
    std::vector<Row> rows = {
        {0x00, 0x10, 0xff, 0x00}, {0x01, 0x10, 0xff, 0x00}, {0x02, 0x07, 0xff, 0x00},
        {0x03, 0x07, 0xff, 0x00}, {0x04, 0x00, 0x09, 0x00}, {0x05, 0x00, 0x0d, 0x00},
        {0x0a, 0x07, 0x7f, 0x00}, {0x0c, 0x00, 0xff, 0x00}, {0x0d, 0x00, 0xff, 0x00},
        {0x0e, 0xff, 0xff, 0x00}, {0x0f, 0xff, 0xff, 0x00}, {0x12, 0x00, 0xfd, 0x00},
        {0x13, 0x00, 0xfd, 0x00}, {0x14, 0x00, 0xff, 0x00}, {0x15, 0x00, 0xff, 0x00},
        {0x16, 0x00, 0xff, 0x00}, {0x17, 0x00, 0xff, 0x00}, {0x1e, 0x00, 0x80, 0x00},
        {0x22, 0x00, 0x0f, 0x00}, {0x25, 0x00, 0x0f, 0x00}, {0x2a, 0x00, 0x0f, 0x00},
        {0x2d, 0x00, 0x0f, 0x00}, {0x31, 0x00, 0x3e, 0x00}, {0x33, 0x00, 0xe0, 0x00},
        {0x34, 0x01, 0x87, 0x00}, {0x36, 0xc0, 0xc3, 0x00}, {0x38, 0x00, 0xff, 0x00},
        {0x39, 0x00, 0xff, 0x00}, {0x3a, 0xf0, 0xff, 0x00},
    };
    // The plain bytes, without a mask or a reset value of their own.
    for (const u8 address : {0x06, 0x07, 0x08, 0x09, 0x0b, 0x10, 0x11, 0x18, 0x19, 0x1a, 0x1b,
                             0x1c, 0x1d, 0x1f, 0x20, 0x21, 0x23, 0x24, 0x26, 0x27, 0x28, 0x29,
                             0x2b, 0x2c, 0x2e, 0x2f, 0x32, 0x35, 0x37, 0x3b, 0x3c, 0x3d, 0x3e}) {
        rows.push_back({address, 0x00, 0xff, 0x00});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "register " << std::hex << int(row.address));
        CpuRig rig{CPU_Z180, {.memory = CpuRig::Memory::plain}};
        rig.port_values[row.address] = 0x5a;  // the board's own port, seen only outside the block
        // IN0 B,(a); LD A,FF; OUT0 (a),A; IN0 C,(a); XOR A; OUT0 (a),A; IN0 D,(a). BBR = FF moves
        // the bank area that holds the code to FF000h, so a copy waits there.
        const std::vector<u32> code = {
            0xed,        0x00, row.address, 0x3e, 0xff,        0xed, 0x39, row.address, 0xed, 0x08,
            row.address, 0xaf, 0xed,        0x39, row.address, 0xed, 0x10, row.address};
        rig.load(0, code);
        rig.load(0xff000, code);
        for (int step = 0; step < 7; ++step) rig.step();
        EXPECT_EQ(rig.get(BC) >> 8, row.at_reset);
        EXPECT_EQ(rig.get(BC) & 0xff, row.after_ones);
        EXPECT_EQ(rig.get(Z180_REG_DE) >> 8, row.after_zeros);
        EXPECT_EQ(rig.get(PC), code.size());
        // The board sees every access to the block as well.
        EXPECT_EQ(std::ranges::count(rig.port_reads, row.address, &BusByte::address), 3);
        EXPECT_EQ(std::ranges::count(rig.port_writes, row.address, &BusByte::address), 2);
    }
}

// Ports whose upper byte is 0 and whose bits 7-6 are IOCR's reach the block, which IOCR moves.
TEST(Z180, TheRegisterBlockEndsAtItsPortsAndMovesWithIocr) {
    struct Row {
        const char* name;
        u8 iocr;
        u16 port;
        u8 value;  // the board's ports read 0x5a; CNTLA0 0x10, CNTLB1 0x07
    };
    const Row rows[] = {
        {"the first port", 0x00, 0x0000, 0x10},
        {"the last port, IOCR itself", 0x00, 0x003f, 0x00},
        {"the first past it", 0x00, 0x0040, 0x5a},
        {"an upper byte", 0x00, 0x0100, 0x5a},
        {"the upper byte of the last", 0x00, 0xff03, 0x5a},
        {"moved: the first port", 0x40, 0x0040, 0x10},
        {"moved: the last port", 0x40, 0x007f, 0x40},
        {"moved: the one below", 0x40, 0x003f, 0x5a},
        {"moved: the old first port", 0x40, 0x0000, 0x5a},
        {"moved: the first past it", 0x40, 0x0080, 0x5a},
        {"moved with low bits set", 0x7f, 0x0043, 0x07},
        {"moved to the top", 0xc0, 0x00ff, 0xc0},
        {"moved to the top: the one below", 0xc0, 0x00bf, 0x5a},
        {"moved to the top: an upper byte", 0xc0, 0x01c0, 0x5a},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CpuRig rig{CPU_Z180, {.memory = CpuRig::Memory::plain}};
        for (const u32 port : {0x0000, 0x0003, 0x003f, 0x0040, 0x0043, 0x007f, 0x0080, 0x00bf,
                               0x00ff, 0x0100, 0x01c0, 0xff03}) {
            rig.port_values[port] = 0x5a;
        }
        // OUT0 (3Fh),A with A = IOCR; LD BC,port; IN A,(C).
        rig.load(0,
                 {0xed, 0x39, 0x3f, 0x01, u32{row.port} & 0xffu, u32{row.port} >> 8u, 0xed, 0x78});
        rig.set(AF, row.iocr << 8);
        for (int step = 0; step < 3; ++step) rig.step();
        EXPECT_EQ(rig.get(AF) >> 8, row.value);
        EXPECT_EQ(rig.get(Z180_REG_IOCR), row.iocr);
    }
}

// DMA status: DE0 and DE1 are written only beside a clear write-enable bit, a start sets DME, and
// an empty channel clears its DE bit at its next step (the channels take their turns after the
// instructions that begin with DME set); a write never clears DME.
TEST(Z180, DmaStatusReadsThroughItsRules) {
    struct Row {
        const char* name;
        std::vector<u8> writes;
        u8 read;
    };
    const Row rows[] = {
        {"at reset", {}, 0x30},
        {"the interrupt enables", {0x0c}, 0x3c},
        {"a start of an empty channel 0", {0x60}, 0x31},
        {"then 00 leaves DME", {0x60, 0x00}, 0x31},
        {"the enables taken, DME kept", {0x60, 0x0c}, 0x3d},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CpuRig rig{CPU_Z180, {.memory = CpuRig::Memory::plain}};
        std::vector<u32> code;
        for (const u8 value : row.writes) code.insert(code.end(), {0x3e, value, 0xed, 0x39, 0x30});
        code.insert(code.end(), {0x00, 0x00, 0xed, 0x38, 0x30});  // NOP, NOP, IN0 A,(30h)
        rig.load(0, code);
        for (size_t step = 0; step < 2 * row.writes.size() + 3; ++step) rig.step();
        EXPECT_EQ(rig.get(AF) >> 8, row.read);
    }
}

// Channel 0's burst of two bytes in each mode of DMODE bits 5-2 (destination, source): memory up,
// down or fixed, or a port of the board, and the four reserved modes that move nothing.
TEST(Z180, DmaChannel0MovesByEachModeOfDmode) {
    enum Mode : u8 { UP, DOWN, FIXED, IO };
    struct Row {
        Mode target, source;
        std::vector<u8> stored;  // at 0x40000 - 1, 0x40000, 0x40001
        u32 source_after, target_after;
        std::vector<BusByte> port_writes;
    };
    const Row rows[] = {
        {UP, UP, {0x00, 0x11, 0x22}, 0x30002, 0x40002, {}},
        {UP, DOWN, {0x00, 0x11, 0x33}, 0x2fffe, 0x40002, {}},
        {UP, FIXED, {0x00, 0x11, 0x11}, 0x30000, 0x40002, {}},
        {DOWN, UP, {0x22, 0x11, 0x00}, 0x30002, 0x3fffe, {}},
        {DOWN, DOWN, {0x33, 0x11, 0x00}, 0x2fffe, 0x3fffe, {}},
        {DOWN, FIXED, {0x11, 0x11, 0x00}, 0x30000, 0x3fffe, {}},
        {FIXED, UP, {0x00, 0x22, 0x00}, 0x30002, 0x40000, {}},
        {FIXED, DOWN, {0x00, 0x33, 0x00}, 0x2fffe, 0x40000, {}},
        {UP, IO, {0x00, 0x5a, 0x5a}, 0x00080, 0x40002, {}},
        {DOWN, IO, {0x5a, 0x5a, 0x00}, 0x00080, 0x3fffe, {}},
        {IO, UP, {0x00, 0x00, 0x00}, 0x30002, 0x00090, {{0x90, 0x11}, {0x90, 0x22}}},
        {IO, DOWN, {0x00, 0x00, 0x00}, 0x2fffe, 0x00090, {{0x90, 0x11}, {0x90, 0x33}}},
        {FIXED, FIXED, {0x00, 0x00, 0x00}, 0x30000, 0x40000, {}},
        {FIXED, IO, {0x00, 0x00, 0x00}, 0x00080, 0x40000, {}},
        {IO, FIXED, {0x00, 0x00, 0x00}, 0x30000, 0x00090, {}},
        {IO, IO, {0x00, 0x00, 0x00}, 0x00080, 0x00090, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "DMODE " << std::hex << (row.target << 4 | row.source << 2));
        CpuRig rig{CPU_Z180, {.memory = CpuRig::Memory::plain}};
        rig.load(0x2ffff, {0x33, 0x11, 0x22});
        rig.port_values[0x80] = 0x5a;
        const u32 source = row.source == IO ? 0x00080 : 0x30000;
        const u32 target = row.target == IO ? 0x00090 : 0x40000;
        int number = Z180_REG_SAR0L;
        for (const u32 address : {source, target}) {
            for (const int shift : {0, 8, 16}) rig.set(number++, (address >> shift) & 0xff);
        }
        rig.set(Z180_REG_BCR0L, 2);
        rig.set(Z180_REG_DMODE, row.target << 4 | row.source << 2 | 0x02);  // a burst
        rig.set(PINS, Z180_DREQ0);
        rig.set(DSTAT, 0x71);  // DE0 and DME
        rig.run(20);           // the burst, 6 cycles a byte, then NOPs
        EXPECT_EQ(rig.byte(0x3ffff), row.stored[0]);
        EXPECT_EQ(rig.byte(0x40000), row.stored[1]);
        EXPECT_EQ(rig.byte(0x40001), row.stored[2]);
        const auto address = [&](int low) {
            return rig.get(low) | rig.get(low + 1) << 8 | rig.get(low + 2) << 16;
        };
        EXPECT_EQ(address(Z180_REG_SAR0L), row.source_after);
        EXPECT_EQ(address(Z180_REG_DAR0L), row.target_after);
        EXPECT_EQ(rig.get(Z180_REG_BCR0L), 0);
        EXPECT_EQ(rig.get(DSTAT), 0x31);
        EXPECT_EQ(rig.port_writes, row.port_writes);
    }
}

// Channel 0's port reaches the register block wherever IOCR puts it, as an instruction's would,
// the board's map seeing the access too; channel 1's port is always the board's. Each row moves
// one byte: from the port into memory at 40000h, or from memory (40h at 30000h) to the port.
TEST(Z180, DmaReachesTheRegisterBlockWhereIocrPutsIt) {
    struct Row {
        const char* name;
        int channel;
        u8 iocr;
        bool to_port;
        u32 port;     // SAR0, DAR0 or IAR1
        u8 expected;  // the byte stored at 40000h, or the register (port & 3Fh) after a write
    };
    // The board's ports read 5Ah; CBAR (3Ah) reads F0h from reset, IOCR (3Fh) itself.
    const Row rows[] = {
        {"CBAR at 003Ah", 0, 0x00, false, 0x00003a, 0xf0},
        {"moved: CBAR at 007Ah", 0, 0x40, false, 0x00007a, 0xf0},
        {"moved: 003Ah is the board's", 0, 0x40, false, 0x00003a, 0x5a},
        {"moved: 0080h, the first past", 0, 0x40, false, 0x000080, 0x5a},
        {"moved: an upper byte", 0, 0x40, false, 0x00017a, 0x5a},
        {"moved: the bank byte is no part of a port", 0, 0x40, false, 0x01007a, 0xf0},
        {"moved to the top: IOCR at 00FFh", 0, 0xc0, false, 0x0000ff, 0xc0},
        {"into 3Bh at 003Bh", 0, 0x00, true, 0x00003b, 0x40},
        {"moved: into 3Bh at 007Bh", 0, 0x40, true, 0x00007b, 0x40},
        {"moved: 003Bh is the board's", 0, 0x40, true, 0x00003b, 0x00},
        {"into IOCR, moving the block", 0, 0x00, true, 0x00003f, 0x40},
        {"channel 1: 003Ah is the board's", 1, 0x00, false, 0x00003a, 0x5a},
        {"channel 1: 003Bh is the board's", 1, 0x00, true, 0x00003b, 0x00},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CpuRig rig{CPU_Z180, {.memory = CpuRig::Memory::plain}};
        rig.idle_port_value = 0x5a;
        rig.byte(0x30000) = 0x40;
        rig.set(Z180_REG_IOCR, row.iocr);
        const u32 memory = row.to_port ? 0x30000 : 0x40000;
        const auto set_address = [&](int number, u32 address) {
            for (const int shift : {0, 8, 16}) rig.set(number++, (address >> shift) & 0xff);
        };
        if (row.channel == 0) {
            set_address(Z180_REG_SAR0L, row.to_port ? memory : row.port);
            set_address(Z180_REG_DAR0L, row.to_port ? row.port : memory);
            rig.set(Z180_REG_BCR0L, 1);
            rig.set(Z180_REG_DMODE, row.to_port ? 0x32 : 0x0e);  // memory up, a port; a burst
            rig.set(PINS, Z180_DREQ0);
            rig.set(DSTAT, 0x71);
        } else {
            set_address(Z180_REG_MAR1L, memory);
            rig.set(Z180_REG_IAR1L, row.port & 0xff);
            rig.set(Z180_REG_IAR1H, row.port >> 8);
            rig.set(Z180_REG_BCR1L, 1);
            rig.set(Z180_REG_DCNTL, row.to_port ? 0 : 2);
            rig.set(PINS, Z180_DREQ1);
            rig.set(DSTAT, 0xb1);
        }
        rig.step();
        const BusByte seen = {row.port & 0xffff, row.to_port ? u8(0x40) : u8(0x5a)};
        if (row.to_port) {
            EXPECT_EQ(rig.get(Z180_REG_CNTLA0 + int(row.port & 0x3f)), row.expected);
            EXPECT_THAT(rig.port_writes, ElementsAre(seen));
        } else {
            EXPECT_EQ(rig.byte(0x40000), row.expected);
            EXPECT_THAT(rig.port_reads, ElementsAre(seen));
        }
        EXPECT_EQ(rig.get(DSTAT), 0x31);
    }
}

// Channel 1 moves a byte a request between memory and port IAR1, by DCNTL bits 1-0; the modes into
// memory take the request up with each byte.
TEST(Z180, DmaChannel1MovesByEachModeOfDcntl) {
    struct Row {
        u8 mode;
        u16 count_after_one_request;
        std::vector<u8> memory;  // 2FFFFh-30001h at the end
        u32 address_after;
        std::vector<BusByte> port_writes;
    };
    const Row rows[] = {
        {0, 0, {0x33, 0x11, 0x22}, 0x30002, {{0x90, 0x11}, {0x90, 0x22}}},
        {1, 0, {0x33, 0x11, 0x22}, 0x2fffe, {{0x90, 0x11}, {0x90, 0x33}}},
        {2, 1, {0x33, 0x5a, 0x5a}, 0x30002, {}},
        {3, 1, {0x5a, 0x5a, 0x22}, 0x2fffe, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.mode));
        CpuRig rig{CPU_Z180, {.memory = CpuRig::Memory::plain}};
        rig.load(0x2ffff, {0x33, 0x11, 0x22});
        rig.port_values[0x90] = 0x5a;
        int number = Z180_REG_MAR1L;
        for (const u8 value : {0x00, 0x00, 0x03, 0x90, 0x00, 0x00, 0x02, 0x00}) {
            rig.set(number++, value);  // MAR1 30000h, IAR1 0090h, BCR1 2
        }
        rig.set(Z180_REG_DCNTL, row.mode);
        rig.set(DSTAT, 0xb1);  // DE1 and DME
        for (int request = 0; request < 2; ++request) {
            rig.set(PINS, Z180_DREQ1);
            rig.step();
            rig.step();
            if (request == 0) {
                EXPECT_EQ(rig.get(Z180_REG_BCR1L), row.count_after_one_request);
            }
        }
        EXPECT_EQ(rig.byte(0x2ffff), row.memory[0]);
        EXPECT_EQ(rig.byte(0x30000), row.memory[1]);
        EXPECT_EQ(rig.byte(0x30001), row.memory[2]);
        EXPECT_EQ(
            rig.get(Z180_REG_MAR1L) | rig.get(Z180_REG_MAR1H) << 8 | rig.get(Z180_REG_MAR1B) << 16,
            row.address_after);
        EXPECT_EQ(rig.get(Z180_REG_BCR1L), 0);
        EXPECT_EQ(rig.get(DSTAT), 0x31);
        EXPECT_EQ(rig.port_writes, row.port_writes);
    }
}

}  // namespace
}  // namespace vesk
