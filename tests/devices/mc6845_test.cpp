/*
 * Writes the CRT controller's registers through its select and data ports, and checks the bits
 * they keep, the addresses built from register pairs and the log line of a data write. The chip's
 * state is the global mc6845, which the fixture resets before each test, so expectations start
 * from zeroed registers. A data access goes to the register selected last, hence the fixture's
 * helpers select before each one.
 */
#include "devices/mc6845.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"

namespace vesk {
namespace {

class Mc6845 : public testing::Test {
protected:
    Mc6845() { mc6845 = {}; }

    static void write(u8 reg, u8 data) {
        mc6845_select_w(0, reg);
        mc6845_data_w(0, data);
    }
    static u8 read(u8 reg) {
        mc6845_select_w(0, reg);
        return mc6845_data_r(0);
    }
};

TEST_F(Mc6845, KeepsOnlyTheBitsEachRegisterHas) {
    struct Case {
        u8 reg;
        u8 stored;
    };
    // Writing 0xff leaves just the bits a register has, so the value read back is its width mask.
    constexpr Case cases[] = {{0, 0xff}, {1, 0xff}, {3, 0xff}, {4, 0x7f},  {5, 0x1f}, {6, 0x7f},
                              {7, 0x7f}, {8, 0xff}, {9, 0x1f}, {10, 0x7f}, {11, 0x1f}};
    for (const Case& c : cases) {
        write(c.reg, 0xff);
        EXPECT_EQ(read(c.reg), c.stored) << "R" << int(c.reg);
    }
    EXPECT_EQ(mc6845.vertical_total, 0x7f);
}

TEST_F(Mc6845, OnlyTheLowFiveBitsOfTheAddressRegisterCount) {
    // 0x2c & 0x1f is 12, and 0x21 below lands on register 1.
    mc6845_select_w(0, 0x2c);
    EXPECT_EQ(mc6845.selected, 12);
    mc6845_select_w(0, 0x21);
    mc6845_data_w(0, 40);
    EXPECT_EQ(mc6845.horizontal_displayed, 40);
}

TEST_F(Mc6845, BuildsTheStartAddressAndPageFromTwoRegisters) {
    write(12, 0xff);
    write(13, 0x34);
    EXPECT_EQ(mc6845.start_address, 0x3f34);
    // The page flag is bit 6 of register 12, which is not part of the address: 0xff gives the high
    // half 0x3f and the flag 0x40.
    EXPECT_EQ(mc6845.page_flag, 0x40);
    write(12, 0x05);
    // Writing the high half alone keeps the low byte 0x34.
    EXPECT_EQ(mc6845.start_address, 0x0534);
    EXPECT_EQ(mc6845.page_flag, 0);

    // The high halves read as 0, the low halves as written.
    EXPECT_EQ(read(12), 0);
    EXPECT_EQ(read(13), 0x34);
}

TEST_F(Mc6845, CursorAndLightPenAddressesAreFourteenBits) {
    write(14, 0xc1);
    write(15, 0x22);
    write(16, 0x7e);
    write(17, 0x99);
    // The top two bits of the high registers are dropped: 0xc1 gives 0x01, 0x7e gives 0x3e.
    EXPECT_EQ(mc6845.cursor_address, 0x0122);
    EXPECT_EQ(mc6845.light_pen_address, 0x3e99);
    EXPECT_EQ(read(14), 0);
    EXPECT_EQ(read(15), 0x22);
    EXPECT_EQ(read(16), 0);
    EXPECT_EQ(read(17), 0x99);
}

TEST_F(Mc6845, RegistersBeyondSeventeenHoldNothing) {
    write(13, 0x55);
    const Mc6845Registers before = mc6845;
    // Stops before 32, which the five-bit address would turn into register 0.
    for (u8 reg = 18; reg < 32; ++reg) {
        write(reg, 0xff);
        EXPECT_EQ(read(reg), 0) << "R" << int(reg);
    }
    EXPECT_EQ(mc6845.start_address, before.start_address);
    EXPECT_EQ(mc6845.horizontal_total, before.horizontal_total);
}

// Every data write leaves a line in the developer's log, with the register it was meant for, even
// where there is none; with no CPU running the program counter reads 0.
TEST_F(Mc6845, EachDataWriteIsLoggedWithItsRegister) {
    LogCapture log;
    // The log shows the byte as written, 0xff, though the register keeps 0x7f.
    write(4, 0xff);
    write(20, 0x5a);
    const std::string text = log.text();
    EXPECT_NE(text.find("CRT #0 PC 0000: WRITE reg 0x04 data 0xff\n"), std::string::npos) << text;
    EXPECT_NE(text.find("CRT #0 PC 0000: WRITE reg 0x14 data 0x5a\n"), std::string::npos) << text;
    EXPECT_EQ(read(4), 0x7f);
}

}  // namespace
}  // namespace vesk
