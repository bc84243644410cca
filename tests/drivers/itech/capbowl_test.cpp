// The bowling boards: each row of video RAM brings its own colours, and Bowl-O-Rama's Turbo reader
// walks the graphics ROMs.
#include <gtest/gtest.h>

#include "core/cpu_interface.h"
#include "core/regions.h"
#include "core/rom_loader.h"
#include "core/scheduler.h"
#include "cpu/m6809/m6809.h"
#include "devices/tms34061.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "support/dac_steps.h"
#include "video/palette.h"

namespace vesk {
namespace {

// The TMS34061 at 0x5800: registers from 0x5800 (a high byte with bit 1 clear), direct accesses
// from 0x5b00 in the row that 0x4000 chose.
TEST(Capbowl, ARowsFirstBytesAreItsPalette) {
    BoardRig board("capbowl");
    board.write(0x5800 + 4 * 12, 0x26);  // display on
    board.write(0x4000, 5);              // row 5
    board.write(0x5b00 + 2, 0x0f);       // colour 1: red
    board.write(0x5b00 + 3, 0x0f);       //           and blue
    board.write(0x5b00 + 32, 0x01);      // pixels 0 and 1: colours 0 and 1
    board.draw();
    EXPECT_EQ(board.color_at(0, 5), 5u * 16);
    EXPECT_EQ(board.color_at(1, 5), 5u * 16 + 1);
    EXPECT_EQ(palette_get_color(5 * 16 + 1), (Rgb{0xff, 0x00, 0xff}));
}

// Functions 0 and 2 of the window (0x5800 and 0x5a00) both reach the registers, an address with
// bit 1 clear a register's high byte; the chip's interrupt drives the 6809's FIRQ, not its IRQ.
TEST(Capbowl, TheVideoChipsRegistersAnswerAtBothFunctionsAndItsInterruptIsTheFirq) {
    for (const u32 registers : {0x5800u, 0x5a00u}) {
        SCOPED_TRACE(testing::Message() << std::hex << registers);
        BoardRig board("capbowl");
        board.write(registers + 4 * 15, 0x21);
        board.write(registers + 4 * 15 + 2, 0x43);
        board.write(0x5900, 0x88);  // an XY write at the XY address
        Tms34061Display state;
        tms34061_read_display_state(state);
        EXPECT_EQ(state.vram[0x2143], 0x88);
        board.write(registers + 4 * 11, 0x74);  // the vertical interrupt on
        board.write(registers + 4 * 10 + 2, 40);
        board.run_frames(1);
        EXPECT_NE(cpunum_get_reg(0, M6809_REG_FIRQ_STATE), 0u);
        EXPECT_EQ(cpunum_get_reg(0, M6809_REG_IRQ_STATE), 0u);
    }
}

// The graphics ROMs count up, but their last byte is 0xaa.
void counting_graphics(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_GFX1) return;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i);
    bytes.back() = 0xaa;
}

TEST(Capbowl, TheTurboReaderWrapsAtEighteenBitsAndMarksClearNibbles) {
    BoardRig board("bowlrama", counting_graphics);
    board.write(0x0008, 0x03);
    board.write(0x0017, 0xff);
    board.write(0x0003, 0x55);  // no such register: the address stands
    board.write(0x0018, 0xff);
    EXPECT_EQ(board.read(0x0004), 0xaa);
    EXPECT_EQ(board.read(0x0000), 0xff) << "both nibbles of byte 0 are clear";
    EXPECT_EQ(board.read(0x0004), 0x00);
    EXPECT_EQ(board.read(0x0004), 0x01);
    EXPECT_EQ(board.read(0x0000), 0xf0);
}

// Every pixel of a row from byte 32 on, the high nibble first, through the row's own sixteen
// colours: red the low nibble of colour i's first byte, green and blue the nibbles of its second,
// each times 17.
TEST(Capbowl, EveryPixelOfARowTakesItsNibbleThroughItsRowsColours) {
    BoardRig board("capbowl");
    board.write(0x5800 + 4 * 12, 0x26);
    board.write(0x4000, 9);
    const u8 colours[] = {0x00, 0x00, 0xf1, 0x23, 0x0a, 0x5c, 0x07, 0x80, 0x01, 0x0f};
    for (u32 i = 0; i < std::size(colours); ++i) board.write(0x5b00 + i, colours[i]);
    board.write(0x5b00 + 32, 0x12);
    board.write(0x5b00 + 33, 0x34);
    board.write(0x5b00 + 32 + 179, 0x40);
    board.draw();
    const u32 pens[] = {1, 2, 3, 4, 0};
    for (int x = 0; x < 5; ++x) EXPECT_EQ(board.color_at(x, 9), 9u * 16 + pens[x]) << x;
    EXPECT_EQ(board.color_at(358, 9), 9u * 16 + 4);
    EXPECT_EQ(board.color_at(359, 9), 9u * 16);
    EXPECT_EQ(board.color_at(0, 8), 8u * 16);
    EXPECT_EQ(palette_get_color(9 * 16 + 1), (Rgb{0x11, 0x22, 0x33}));
    EXPECT_EQ(palette_get_color(9 * 16 + 2), (Rgb{0xaa, 0x55, 0xcc}));
    EXPECT_EQ(palette_get_color(9 * 16 + 3), (Rgb{0x77, 0x88, 0x00}));
    EXPECT_EQ(palette_get_color(9 * 16 + 4), (Rgb{0x11, 0x00, 0xff}));
}

// The trackball reads 4 bits of the distance from where the reset write found it, under the
// buttons' high nibble; 17 counts read as 1.
TEST(Capbowl, TheTrackballReadsFourBitsFromTheLastReset) {
    BoardRig board("capbowl");
    set_port(0, 0x50);
    set_port(1, 0xa0);
    set_port(2, 0x10);
    set_port(3, 0xf8);
    board.write(0x6800, 0);
    set_port(2, 0x21);
    set_port(3, 0x02);
    EXPECT_EQ(board.read(0x7000), 0x51);
    EXPECT_EQ(board.read(0x7800), 0xaa);
}

// 16 KB of the image ROMs at 0x0000: bits 2-3 the chip of 32 KB from 0x10000, bit 0 its half.
TEST(Capbowl, TheRomSelectPutsItsHalfChipAt0) {
    BoardRig board("capbowl", region_with(REGION_TYPE_CPU1, {{0x10000, {0x01}},
                                                             {0x14000, {0x02}},
                                                             {0x18000, {0x03}},
                                                             {0x1c000, {0x04}},
                                                             {0x20000, {0x05}},
                                                             {0x24000, {0x06}}}));
    const u8 selects[] = {0x00, 0x01, 0x04, 0x05, 0x08, 0x09, 0xf9};
    const u8 seen[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x06};
    for (size_t i = 0; i < std::size(selects); ++i) {
        board.write(0x4800, selects[i]);
        EXPECT_EQ(board.read(0x0000), seen[i]) << int(selects[i]);
    }
}

// The sound command waits in the latch with the IRQ held; the DAC plays its byte at full level.
TEST(Capbowl, TheSoundCpuTakesItsCommandAndPlaysItsDac) {
    BoardRig board("capbowl");
    board.write(0x6000, 0x5a);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x7000, 1), 0x5a);
    const auto levels = dac_steps(board, [&](u8 data) { board.write(0x6000, data, 1); });
    EXPECT_NEAR(levels[0], 0, 40);
    EXPECT_NEAR(levels[1], 0x8080 / 2, 40);
    EXPECT_NEAR(levels[2], 0xffff / 2, 40);
}

// The VBLANK NMI, which starts the self test, comes only while the service switch is held: a
// program that counts its NMIs at 0x5000.
TEST(Capbowl, TheVblankNmiComesOnlyWithTheServiceSwitch) {
    const std::vector<u8> program = {0x10, 0xce, 0x58, 0x00,   // lds #$5800
                                     0x7f, 0x50, 0x00,         // clr $5000
                                     0x20, 0xfe};              // bra *
    const std::vector<u8> handler = {0x7c, 0x50, 0x00, 0x3b};  // inc $5000; rti
    for (const bool held : {false, true}) {
        BoardRig board("capbowl",
                       region_with(REGION_TYPE_CPU1, {{0x8000, program},
                                                      {0x8010, handler},
                                                      {0xfffc, {0x80, 0x10, 0x80, 0x00}}}));
        set_port(4, held ? 0x01 : 0x00);
        board.run_frames(1);
        board.write(0x5000, 0);
        board.run_frames(3);
        EXPECT_EQ(board.read(0x5000), held ? 3 : 0) << held;
    }
}

}  // namespace
}  // namespace vesk
