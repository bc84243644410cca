// The Incredible Technologies 8-bit boards: the TMS34061's XY addressing, the blitter's walk into
// video RAM, the palette port and the sound board's VIA.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/game_record.h"
#include "core/regions.h"
#include "core/rom_loader.h"
#include "core/state_image.h"
#include "drivers/itech/tms34061_access.h"
#include "support/board_rig.h"
#include "support/headless_machine.h"
#include "video/palette.h"

namespace vesk {
namespace {

// On the low-map boards: the TMS34061 at 0x1000, the I/O block at 0x0100. A register's high byte
// is at 0x1000 + 4n, its low byte at 0x1002 + 4n; XY accesses are at 0x1200 + the XY code.
constexpr u32 TMS = 0x1000;
constexpr u32 IO = 0x0100;

void register_w(BoardRig& board, int reg, u16 value) {
    tms34061_register_w(board, TMS, reg, value);
}
u16 register_r(BoardRig& board, int reg) { return tms34061_register_r(board, TMS, reg); }

// The graphics ROMs hold 0x11, but their last byte 0xaa.
void marked_graphics(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_GFX1) return;
    std::fill(bytes.begin(), bytes.end(), u8{0x11});
    bytes.back() = 0xaa;
}

TEST(Itech8, XyAccessesMoveTheAddressWithinTheXFieldOrOnToTheNextRow) {
    BoardRig board("wfortune");
    register_w(board, 14, 0x0010);          // six bits of X
    register_w(board, 15, 0x003f);          // X at its last column
    board.write(TMS + 0x200 + 0x02, 0x5a);  // store, then address + 1: the carry goes into Y
    EXPECT_EQ(register_r(board, 15), 0x0040);
    register_w(board, 15, 0x007f);
    board.write(TMS + 0x200 + 0x0a, 0x33);  // store, then X + 1 wrapping, then the next row
    EXPECT_EQ(register_r(board, 15), 0x0080);

    register_w(board, 15, 0x003f);
    EXPECT_EQ(board.read(TMS + 0x200), 0x5a);
    register_w(board, 15, 0x007f);
    EXPECT_EQ(board.read(TMS + 0x200), 0x33);
}

TEST(Itech8, AnInvalidXyOffsetKeepsTheXField) {
    BoardRig board("wfortune");
    register_w(board, 14, 0x0004);  // four bits of X
    register_w(board, 14, 0x0003);  // two bits set: not a width
    register_w(board, 15, 0x000f);
    board.write(TMS + 0x200 + 0x1a, 0);  // (address + 1) & XY mask
    EXPECT_EQ(register_r(board, 15), 0x0000);
}

// An 8-bit blit of three bytes from the last byte of the graphics ROMs: the source wraps round
// them rather than running past their end.
TEST(Itech8, ABlitDrawsIntoVideoRamAndItsSourceWrapsRoundTheRoms) {
    BoardRig board("wfortune", marked_graphics);
    register_w(board, 12, 0x2600);  // display on
    register_w(board, 15, 0x0000);  // destination: row 0, column 0
    board.write(IO + 0x40, 0x07);   // source bank: 0x7ffff is the last byte
    const u8 regs[] = {0xff, 0xff, 0x00, 0x00, 3, 1, 0xff, 0x00, 0, 1, 0xff, 0};
    for (u32 reg = 0; reg < 12; ++reg) {
        if (reg != 3) board.write(IO + 0xc0 + 2 * reg, regs[reg]);
    }
    board.write(IO + 0xc6, 0x80);  // start
    EXPECT_EQ(board.read(IO + 0xc6), 0x00) << "never busy";

    board.draw();
    EXPECT_EQ(board.color_at(0, 0), 0xaau);
    EXPECT_EQ(board.color_at(1, 0), 0x11u);
    EXPECT_EQ(board.color_at(2, 0), 0x11u);
    EXPECT_EQ(board.color_at(3, 0), 0x00u);
    EXPECT_EQ(board.color_at(0, 1), 0x00u);
}

// The graphics ROMs begin 0x33, 0x50; the rest is 0.
void two_bytes(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_GFX1) return;
    std::fill(bytes.begin(), bytes.end(), u8{0});
    bytes[0] = 0x33;
    bytes[1] = 0x50;
}

void blit_one_byte(BoardRig& board, u8 source, u8 flags) {
    register_w(board, 15, 0x0000);
    const u8 regs[] = {0x00, source, flags, 0x00, 1, 1, 0xff, 0x40, 0, 1, 0xff, 0};
    for (u32 reg = 0; reg < 12; ++reg) {
        if (reg != 3) board.write(IO + 0xc0 + 2 * reg, regs[reg]);
    }
    board.write(IO + 0xc6, 0x80);
}

// In 4-bit mode a transparent byte whose low nibble is 0 stores only its high nibble, in video RAM
// and in latch RAM alike; the picture shows each nibble with its latch nibble as the colour bank.
TEST(Itech8, ATransparentFourBitBlitKeepsTheClearNibble) {
    BoardRig board("wfortune", two_bytes);
    register_w(board, 12, 0x2600);
    board.write(IO + 0x60, 0x80);  // show the page at 0
    board.write(IO + 0x80, 0x12);  // latch
    blit_one_byte(board, 0, 0x00);
    board.write(IO + 0x80, 0xab);
    blit_one_byte(board, 1, 0x10);
    register_w(board, 15, 0x0000);
    EXPECT_EQ(board.read(TMS + 0x200), 0x53);
    board.draw();
    EXPECT_EQ(board.color_at(0, 0), 0xa5u);
    EXPECT_EQ(board.color_at(1, 0), 0x23u);
}

TEST(Itech8, ThePaletteTakesThreeSixBitComponentsAndMovesOn) {
    BoardRig board("wfortune");
    board.write(IO + 0xe0, 5);
    for (const u8 data : {0x3f, 0x00, 0x10, 0x01}) board.write(IO + 0xe2, data);
    EXPECT_EQ(palette_get_color(5), (Rgb{0xfc, 0x00, 0x40}));
    board.write(IO + 0xe2, 0x02);
    board.write(IO + 0xe2, 0x03);
    EXPECT_EQ(palette_get_color(6), (Rgb{0x04, 0x08, 0x0c}));
}

// Loaded with 0, the VIA's first timer still runs, and raises its flag.
TEST(Itech8, AViaTimerLoadedWithZeroStillExpires) {
    BoardRig board("gtg2");
    constexpr int sound = 1;
    board.write(0x500e, 0xc0, sound);  // enable the timer's interrupt
    board.write(0x5004, 0x00, sound);
    board.write(0x5005, 0x00, sound);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x500d, sound) & 0xc0, 0xc0);
}

// The sensor CPU reads 3 while no sensor counts, with bit 7 set once the 6809 has read its answer;
// a 6809 write reaches the Z80's answer to the main CPU.
TEST(Itech8, TheSensorLinkSaysWhoMaySend) {
    BoardRig board("slikshot");
    constexpr int z80 = 2;
    EXPECT_EQ(board.in(0x00, z80), 0x03);
    board.out(0x00, 0x5c, z80);
    EXPECT_EQ(board.read(IO + 0x80), 0x5c);
    EXPECT_EQ(board.in(0x00, z80), 0x83);
    board.out(0x00, 0x00, z80);
    EXPECT_EQ(board.in(0x00, z80), 0x03);
}

// The dispenser is set up at each reset, after the sound board's PIA has put out its first byte,
// which starts the motor: that must not reach the timer of an earlier game's dispenser, which
// another chip may now hold.
TEST(Itech8, TheSoundBoardsFirstByteReachesNoTimerOfAnEarlierGame) {
    BoardRig("timekill").run_frames(2);
    HeadlessMachine machine(*find_game_record("sstrike"));
    machine.write_noise_roms(1);
    std::vector<u8> openings[2];
    for (std::vector<u8>& opening : openings) {
        std::filesystem::remove_all("nvram");
        ASSERT_TRUE(machine.try_start());
        machine.run_frames(3);
        opening = state_image_save();
        machine.stop();
    }
    EXPECT_EQ(openings[0], openings[1]);
}

}  // namespace
}  // namespace vesk
