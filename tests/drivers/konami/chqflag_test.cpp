// Chequered Flag and Hexion: the program bank that wraps round the ROM, the palette window over
// RAM and the latched pedal; Hexion's window shared by tile ROM, video RAM and work RAM.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/board_rig.h"
#include "support/log_capture.h"

namespace vesk {
namespace {

// Bytes that vary with the address, so that a read through the wrong bank is unlikely to match by
// chance.
void noise_roms(const RomFile&, std::span<u8> bytes) { Noise(3).fill(bytes); }

TEST(Chqflag, ProgramBanksPastTheRomWrapRoundItsEighteen) {
    BoardRig board("chqflag", noise_roms);
    const std::span<const u8> program = region_bytes(REGION_TYPE_CPU1);
    // Bank numbers count modulo 18: 0x11 is the last bank, 0x12 (18) comes back to 0, and 0x1f
    // (31) to 31 - 18 = 13.
    for (const auto& [data, bank] : {std::pair{0x05, 5u}, {0x11, 17u}, {0x12, 0u}, {0x1f, 13u}}) {
        board.write(0x3002, u8(data));
        EXPECT_EQ(board.read(0x4000), program[0x10000 + bank * 0x4000]) << data;
        // The last byte of the 16 KB window, after its first, shows that the whole bank is mapped.
        EXPECT_EQ(board.read(0x7fff), program[0x13fff + bank * 0x4000]) << data;
    }
}

TEST(Chqflag, BitFiveOfTheBankRegisterLaysThePaletteOverRam) {
    BoardRig board("chqflag");
    board.write(0x3002, 0x00);
    board.write(0x1800, 0x5a);
    board.write(0x3002, 0x20);
    board.write(0x1800, 0x7c);
    EXPECT_EQ(board.read(0x1800), 0x7c);
    // With bit 5 clear again, 0x5a shows that the 0x7c went to the palette and left the RAM
    // beneath alone.
    board.write(0x3002, 0x00);
    EXPECT_EQ(board.read(0x1800), 0x5a);
}

TEST(Chqflag, ThePedalReadsAsLatchedByTheLastDirectRead) {
    BoardRig board("chqflag");
    board.write(0x3700, 0x00);
    const u8 pedal = board.read(0x3702);
    // Selector 2 must repeat what the read under selector 0 returned; selectors 3 and 1 pair
    // likewise below.
    board.write(0x3700, 0x02);
    EXPECT_EQ(board.read(0x3702), pedal);
    board.write(0x3700, 0x03);
    board.write(0x3700, 0x01);
    const u8 wheel = board.read(0x3702);
    board.write(0x3700, 0x03);
    EXPECT_EQ(board.read(0x3702), wheel);
}

TEST(Hexion, TheWindowShowsTileRomBelowC000PlusA1000WhileItIsSelected) {
    BoardRig board("hexion", noise_roms);
    const std::span<const u8> tiles = region_bytes(REGION_TYPE_GFX1);
    board.write(0xf480, 0x80);  // video RAM writes enabled
    board.write(0xdfff, 0x00);
    board.write(0xd000, 0x42);
    board.write(0xf500, 0x03);
    // Page 3 of 0x1000 bytes: 3 * 0x1000 + 0x10 = 0x3010.
    EXPECT_EQ(board.read(0xc010), tiles[0x3010]);
    // 0xd000 is 0x1000 into the window, just past the ROM page, so video RAM still answers.
    EXPECT_EQ(board.read(0xd000), 0x42);
    board.write(0xf500, 0x00);
    board.write(0xf480, 0x00);
    board.write(0xd000, 0x17);  // logged and dropped
    EXPECT_EQ(board.read(0xd000), 0x42);
}

TEST(Hexion, AWriteOfZeroOrOneSelectsTheLayerInTheWindow) {
    BoardRig board("hexion");
    board.write(0xf480, 0x80);
    board.write(0xdfff, 0x00);
    board.write(0xc000, 0x11);
    // While 0xdfff holds 3, a write to 0xc000 is a layer number, not data; 0 must go back there
    // before bytes can be stored.
    board.write(0xdfff, 0x03);
    board.write(0xc000, 0x01);
    board.write(0xdfff, 0x00);
    board.write(0xc000, 0x22);
    EXPECT_EQ(board.read(0xc000), 0x22);
    board.write(0xdfff, 0x03);
    LogCapture log;
    board.write(0xc000, 0x02);  // neither layer: logged
    EXPECT_NE(log.text().find("bankedram_w offset"), std::string::npos);
    board.write(0xc000, 0x00);
    board.write(0xdfff, 0x00);
    // Layer 0 kept its 0x11 although 0x22 was written at the same address in layer 1.
    EXPECT_EQ(board.read(0xc000), 0x11);
}

}  // namespace
}  // namespace vesk
