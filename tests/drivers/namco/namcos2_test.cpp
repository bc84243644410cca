// Namco System 2: the control chips, the dual-port RAM on its lanes, the MCU's analog converter
// and its interrupt, Assault's stick remap, and a sprite where its words put it.
#include <gtest/gtest.h>

#include <cstring>

#include "core/input_port_list.h"
#include "core/rom_loader.h"
#include "cpu/m6805/m6805.h"
#include "drivers/namco/namco_boards.h"

namespace vesk {
namespace {

constexpr int master = 0;
constexpr int slave = 1;
constexpr int sound = 2;
constexpr int mcu = 3;

constexpr u32 control(u32 n) { return 0x1c0000 + n * 0x2000; }

// Sets the bits of every entry of that type to a level.
void set_port_bits(u32 type, bool low) {
    for (InputPort& entry : input_port_entries()) {
        if (input_type(entry.type) == input_type(type)) entry.default_value = low ? 0 : entry.mask;
    }
}

TEST(Namcos2Control, RegistersHoldALevelAndOnlyTheMasterHasAStatus) {
    StoppedBoard board("mirninja");
    board.write<u16>(control(3), 0x0f, master);
    EXPECT_EQ(board.read<u16>(control(3), master), 7);
    EXPECT_EQ(board.read<u16>(control(16), master), 0xffff);
    board.write<u16>(control(16), 5, slave);
    EXPECT_EQ(board.read<u16>(control(16), slave), 5);
    EXPECT_EQ(board.read<u16>(control(3), slave), 0) << "each 68000 has its own chip";
}

TEST(Namcos2Control, RegisterEighteenRunsAndHoldsTheSlaveAndTheMcu) {
    BoardRig board("mirninja");
    board.run_frames(1);
    for (const int cpu : {slave, sound, mcu})
        EXPECT_TRUE(cpu_is_suspended(cpu, SUSPEND_REASON_RESET));
    board.write<u16>(control(18), 1, master);
    board.run_frames(1);
    EXPECT_FALSE(cpu_is_suspended(slave, SUSPEND_REASON_RESET));
    EXPECT_FALSE(cpu_is_suspended(mcu, SUSPEND_REASON_RESET));
    EXPECT_TRUE(cpu_is_suspended(sound, SUSPEND_REASON_RESET)) << "register 17 runs the 6809";
    board.write<u16>(control(18), 0, master);
    board.run_frames(1);
    EXPECT_TRUE(cpu_is_suspended(slave, SUSPEND_REASON_RESET));
    EXPECT_TRUE(cpu_is_suspended(mcu, SUSPEND_REASON_RESET));
}

TEST(Namcos2Memory, DualPortRamIsTheLowLaneOfTheWords) {
    StoppedBoard board("mirninja");
    board.write<u16>(0x460000 + 2 * 5, 0x1234, master);
    EXPECT_EQ(board.read(0x7005, sound), 0x34);
    EXPECT_EQ(board.read(0x7805, sound), 0x34) << "the mirror";
    EXPECT_EQ(board.read(0x5005, mcu), 0x34);
    EXPECT_EQ(board.read<u16>(0x468000 + 2 * 5, slave), 0x0034);
    board.write<u8>(0x460000 + 2 * 5, 0x99, master);  // the high byte of the word
    EXPECT_EQ(board.read(0x7005, sound), 0x34);
    board.write<u8>(0x460000 + 2 * 5 + 1, 0x99, master);
    EXPECT_EQ(board.read(0x5005, mcu), 0x99);
}

TEST(Namcos2Memory, BothCpusSeeOneVideoMemoryAndTheFourthPaletteQuarterHasHoles) {
    StoppedBoard board("mirninja");
    board.write<u16>(0x400010, 0xbeef, slave);
    EXPECT_EQ(board.read<u16>(0x400010, master), 0xbeef);
    board.write<u16>(0x44101a, 0x1234, master);
    EXPECT_EQ(board.read<u16>(0x44101a, slave), 0x1234);
    board.write<u16>(0x44301a, 0x1234, master);
    EXPECT_EQ(board.read<u16>(0x44301a, master), 0x00ff);
    EXPECT_EQ(board.read<u16>(0x44301e, slave), 0x00ff);
    EXPECT_EQ(board.read<u16>(0x4a0000, slave) & 0x04, 0x04) << "the serial link reads ready";
}

// --- The MCU ----------------------------------------------------------------------------------

// An MCU program that enables its interrupts and waits; each A/D interrupt counts in 0x40.
void mcu_program(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU4 || file.entry->offset != 0) return;
    std::memset(bytes.data(), 0, bytes.size());
    const u8 wait[] = {0x9a, 0x20, 0xfe};   // CLI; BRA *
    const u8 count[] = {0x3c, 0x40, 0x80};  // INC $40; RTI
    const u8 leave[] = {0x80};              // RTI
    std::memcpy(&bytes[0x200], wait, sizeof wait);
    std::memcpy(&bytes[0x300], count, sizeof count);
    std::memcpy(&bytes[0x310], leave, sizeof leave);
    for (u32 vector = 0x1fe0; vector < 0x2000; vector += 2) {
        bytes[vector] = 0x03;
        bytes[vector + 1] = 0x10;
    }
    bytes[0x1fea] = 0x03, bytes[0x1feb] = 0x00;  // the converter's
    bytes[0x1ffe] = 0x02, bytes[0x1fff] = 0x00;  // reset
}

TEST(Namcos2Mcu, AConversionReadsBusyUntilItsResultHasBeenRead) {
    StoppedBoard board("finallap");  // channel 5 is the steering, resting at 0x7f
    board.write(0x10, 0x40 | 5 << 2, mcu);
    EXPECT_EQ(board.read(0x10, mcu), 0x80 | 0x14);
    EXPECT_EQ(board.read(0x10, mcu), 0x80 | 0x14) << "busy until the result is read";
    EXPECT_EQ(board.read(0x11, mcu), 0x7f);
    EXPECT_EQ(board.read(0x10, mcu), 0x14);

    board.write(0x10, 0x00 | 2 << 2, mcu);  // no start
    EXPECT_EQ(board.read(0x10, mcu), 0x08);
    EXPECT_EQ(board.read(0x11, mcu), 0x7f) << "the last result stays";
    EXPECT_EQ(board.read(0x03, mcu) & 0x3f, 0x1f) << "the steering stands below half";
}

TEST(Namcos2Mcu, AConversionWithBitFiveInterruptsTheMcuOnce) {
    BoardRig board("finallap", mcu_program);
    board.write<u16>(control(18), 1, master);
    board.run_frames(1);
    ASSERT_FALSE(cpu_is_suspended(mcu, SUSPEND_REASON_RESET));
    EXPECT_EQ(board.read(0x40, mcu), 0);
    board.write(0x10, 0x60, mcu);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x40, mcu), 1);
    board.write(0x10, 0x40, mcu);  // a start without the interrupt
    board.run_frames(1);
    EXPECT_EQ(board.read(0x40, mcu), 1);
}

TEST(Namcos2Mcu, AssaultsJoystickPressesBothSticks) {
    StoppedBoard assault("assault");
    const u8 port0 = assault.read(0x0001, mcu), port10 = assault.read(0x0007, mcu);
    const u8 port12 = assault.read(0x3000, mcu);
    set_port_bits(IPT_STICK_UP, true);  // port 15 reads 0xfe
    assault.run_frames(1);
    EXPECT_EQ(assault.read(0x3003, mcu), 0xfe);
    EXPECT_EQ(assault.read(0x0001, mcu), port0 & ~0x20);
    EXPECT_EQ(assault.read(0x0007, mcu), port10 & ~0x08);
    EXPECT_EQ(assault.read(0x3000, mcu), port12) << "port 12 has no row for up";

    set_port_bits(IPT_STICK_UP, false);
    assault.run_frames(1);
    EXPECT_EQ(assault.read(0x0001, mcu), port0);
    EXPECT_EQ(assault.read(0x0007, mcu), port10);
}

// --- Video --------------------------------------------------------------------------------------

TEST(Namcos2Video, ASpriteLiesWhereItsWordsPutIt) {
    StoppedBoard board("mirninja");
    // 32 x 32 at (50, 100), colour 3, priority 7: in front of the layers, which are all at 0.
    const u16 words[] = {31 << 10 | 0x200 | (433 - 100), 1 << 2, 50 + 73, 32 << 10 | 3 << 4 | 7};
    for (u32 i = 0; i < 4; ++i) board.write<u16>(0xc00000 + 2 * i, words[i]);
    board.draw();
    const Rectangle drawn = extent_of_bank(board, 3);
    ASSERT_FALSE(drawn.empty());
    EXPECT_GE(drawn.min_x, 50);
    EXPECT_LE(drawn.max_x, 81);
    EXPECT_GE(drawn.min_y, 100);
    EXPECT_LE(drawn.max_y, 131);

    board.write<u16>(0xc00000, 0x200 | (433 - 100));  // height 1: never drawn
    board.draw();
    EXPECT_TRUE(extent_of_bank(board, 3).empty());
}

// Each tile of the rotating layer shows its own number as its pen.
void numbered_roz_tiles(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_GFX3) return;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i / 64);
}

// Unzoomed and unturned, with the layer's pixel (0, 0) at the corner of the screen, in front of
// the tile layers. A word of the map or of the controls that the program changes shows at the
// next frame, though the layer stood still before it.
TEST(Namcos2Video, TheRotatingLayerFollowsItsMapAndItsControls) {
    StoppedBoard board("mirninja", numbered_roz_tiles);
    constexpr u32 roz_pens = 28 * 256;
    const u16 controls[] = {0x100, 0, 0, 0x100, u16(-38 * 16), 0};
    for (u32 n = 0; n < 6; ++n) board.write<u16>(0xcc0000 + 2 * n, controls[n]);
    for (u32 cell = 0; cell < 0x10000; ++cell) board.write<u16>(0xc80000 + 2 * cell, 1);
    board.write<u16>(0xc40000, 7 << 12);

    board.draw();
    EXPECT_EQ(board.color_at(20, 10), roz_pens + 1);
    board.draw();
    EXPECT_EQ(board.color_at(20, 10), roz_pens + 1);

    board.write<u16>(0xc80000 + 2 * (1 * 256 + 2), 5);  // the cell of (16-23, 8-15)
    board.draw();
    EXPECT_EQ(board.color_at(20, 10), roz_pens + 5);
    EXPECT_EQ(board.color_at(24, 10), roz_pens + 1);

    board.write<u16>(0xcc0000 + 2 * 4, u16(-38 * 16 + 16 * 8));  // eight pixels to the left
    board.draw();
    EXPECT_EQ(board.color_at(12, 10), roz_pens + 5);
    EXPECT_EQ(board.color_at(20, 10), roz_pens + 1);
}

}  // namespace
}  // namespace vesk
