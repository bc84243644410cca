// Where the Z180 is more than a Z80: its added instructions, MMU, DMA and vectored interrupts.
#include "cpu/z180/z180.h"

#include <gmock/gmock.h>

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

}  // namespace
}  // namespace vesk
