#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/machine.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

// A program that waits, and an NMI routine that counts in RAM 0x00 and keeps the PPU's status,
// as read in the vertical blank, in 0x01.
constexpr u8 waiting_program[] = {
    0x4c, 0x00, 0x80,  // 8000: JMP $8000
    0xe6, 0x00,        // 8003: INC $00
    0xad, 0x02, 0x20,  //       LDA $2002
    0x85, 0x01,        //       STA $01
    0x40,              //       RTI
};

void program_rom(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU1) return;
    std::ranges::fill(bytes, 0);
    std::ranges::copy(waiting_program, bytes.begin());
    const u8 vectors[] = {0x03, 0x80, 0x00, 0x80, 0x00, 0x80};  // NMI, reset, IRQ
    std::ranges::copy(vectors, bytes.end() - 6);
}

struct Ppu {
    BoardRig& board;

    void reg(int n, u8 data) { board.write(0x2000 + u32(n), data); }
    void address(u16 at) {
        board.read(0x2002);  // the toggle
        reg(6, u8(at >> 8));
        reg(6, u8(at));
    }
    void sprite(int n, u8 y, u8 tile, u8 attributes, u8 x) {
        reg(3, u8(n * 4));
        for (const u8 byte : {y, tile, attributes, x}) reg(4, byte);
    }
};

TEST(Ppu2C03, RaisesTheNmiInTheVerticalBlankOnlyWhenAsked) {
    BoardRig board("vsslalom", program_rom);
    board.run_frames(2);
    EXPECT_EQ(board.read(0x0000), 0);
    board.write(0x2000, 0x80);
    board.run_frames(2);
    EXPECT_GE(board.read(0x0000), 1);
    EXPECT_EQ(board.read(0x0001) & 0x80, 0x80);
}

// Sprite 0's opaque pixels over opaque background set the hit bit, which the vertical blank still
// shows; over the lines that draw no background they don't.
TEST(Ppu2C03, SpriteZeroHitsOpaqueBackground) {
    BoardRig board("vsslalom", program_rom);
    Ppu ppu{board};
    ppu.sprite(0, 40, 0, 0x00, 64);
    ppu.reg(1, 0x1e);
    ppu.reg(0, 0x80);
    board.run_frames(3);
    EXPECT_EQ(board.read(0x0001) & 0x40, 0x40);

    ppu.sprite(0, 0xf0, 0, 0x00, 64);  // below the last line
    board.run_frames(3);
    EXPECT_EQ(board.read(0x0001) & 0x40, 0);
}

// The name tables, the palette and one sprite, drawn: each pixel takes its pen, in the colours
// that Slalom's picture processor puts in the 2C03's order (0x0f is its 0x0b, 0x23 its 0x33, and
// 0x13, which has no entry, stays).
TEST(Ppu2C03, DrawsTheBackgroundAndASpriteInTheirColours) {
    BoardRig board("vsslalom", program_rom);
    Ppu ppu{board};
    ppu.address(0x3f00);
    for (const u8 color : {0x0f, 0x11, 0x12, 0x13}) ppu.reg(7, color);
    ppu.address(0x3f11);
    for (const u8 color : {0x21, 0x22, 0x23}) ppu.reg(7, color);
    ppu.sprite(0, 99, 0, 0x00, 120);
    ppu.reg(5, 0);
    ppu.reg(5, 0);
    ppu.reg(1, 0x1e);
    board.run_frames(2);
    board.draw();
    // Pattern rows are 0x80, 0xc0, ...: the leftmost pixel of each is set in both planes.
    EXPECT_EQ(board.color_at(0, 0), 0x13u);
    EXPECT_EQ(board.color_at(7, 0), 0x0bu);
    EXPECT_EQ(board.color_at(120, 100), 0x33u);
}

// A bank of program ROM whose bytes are all the bank's number.
void numbered_banks(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU1) return;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i / 0x2000);
}

TEST(VsSystem, TheCartridgeSwitchesItsProgramBanks) {
    BoardRig board("goonies", numbered_banks);
    EXPECT_EQ(board.read(0x8000), 4);  // the last 32 KB at power-on
    board.write(0x8000, 2);
    board.write(0xa000, 5);
    EXPECT_EQ(board.read(0x8000), 2);
    EXPECT_EQ(board.read(0xa000), 5);
    EXPECT_EQ(board.read(0xe000), 7);
}

// Platoon's 16 KB bank is a whole byte: it wraps round the cartridge's 128 KB.
TEST(VsSystem, ABankPastTheCartridgeWrapsRoundIt) {
    BoardRig board("platoon", numbered_banks);
    board.write(0xf000, 0xff);
    EXPECT_EQ(board.read(0x8000), 14);
    EXPECT_EQ(board.read(0xa000), 15);
    board.write(0xf000, 0x02);
    EXPECT_EQ(board.read(0x8000), 4);
}

// Each cartridge controller's registers by the address bits it decodes, and the 8 KB bank each
// window then shows at its first and last byte: Goonies' by address bits 12-14 (0, 2 and 4 the
// program's three windows, 6 and 7 the patterns, the rest nothing), Platoon's by bits 12-14 (0-3
// the patterns, 7 the 16 KB program bank), Castlevania's 16 KB bank at any address.
TEST(VsSystem, EachBankControllerDecodesItsRegistersByAddress) {
    struct Step {
        u32 address;
        int data;  // -1: read, expecting `bank`
        int bank = 0;
    };
    struct Case {
        const char* game;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"goonies",
         {{0x8000, -1, 4}, {0xbfff, -1, 5}, {0xc000, -1, 6}, {0xffff, -1, 7}, {0x9fff, 1},
          {0x8000, -1, 4}, {0x8fff, 1},     {0x8000, -1, 1}, {0x9fff, -1, 1}, {0xbfff, 3},
          {0xa000, -1, 5}, {0xa000, 0x0b},  {0xbfff, -1, 3}, {0xcfff, 2},     {0xc000, -1, 2},
          {0xdfff, -1, 2}, {0xd000, 6},     {0xc000, -1, 2}, {0xe000, 1},     {0xf000, 1},
          {0xe000, -1, 7}, {0xffff, -1, 7}}},
        {"platoon",
         {{0x8000, -1, 0},
          {0xc000, -1, 14},
          {0xefff, 1},
          {0x8000, -1, 0},
          {0xf000, 3},
          {0x8000, -1, 6},
          {0xbfff, -1, 7},
          {0xffff, 1},
          {0x8000, -1, 2},
          {0xbfff, 0},
          {0x8000, -1, 2},
          {0xc000, -1, 14},
          {0xffff, -1, 15}}},
        {"cstlevna",
         {{0xc000, -1, 14},
          {0x8000, 0x0b},
          {0x8000, -1, 6},
          {0xbfff, -1, 7},
          {0xffff, 1},
          {0x8000, -1, 2},
          {0xc000, -1, 14}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, numbered_banks);
        for (const Step& step : c.steps) {
            if (step.data >= 0) {
                board.write(step.address, u8(step.data));
            } else {
                EXPECT_EQ(board.read(step.address), step.bank) << std::hex << step.address;
            }
        }
    }
}

// The scanline counter that the program turned on counts on after a load in a new run, whose
// program has not turned it on yet.
TEST(VsSystem, TheScanlineCounterCountsOnAfterALoadInANewRun) {
    BoardRig board("rbibb", program_rom);
    board.run_frames(1);
    board.write(0x2001, 0x18);  // the background and the sprites drawn: the counter runs
    board.write(0xc000, 200);
    board.write(0xc001, 200);
    board.write(0xe001, 0);
    const std::vector<u8> state = state_image_save();
    board.run_frames(1);
    const std::vector<u8> expected = state_image_save();

    board.restart();
    ASSERT_TRUE(state_image_load(state));
    board.run_frames(1);
    EXPECT_EQ(state_image_save(), expected);
}

// The strobe latches the pads; the first two switches come back in bits 3-4 of 0x4016, the rest
// in bits 2-7 of 0x4017.
TEST(VsSystem, ThePadsShiftOutAfterTheStrobe) {
    BoardRig board("vsslalom");
    board.write(0x4016, 1);
    board.write(0x4016, 0);
    for (int n = 0; n < 8; ++n) EXPECT_EQ(board.read(0x4016) & 0xe7, 0) << n;
}

// Every pad button, start and coin reaches the bits that the program shifts out of 0x4016 and
// 0x4017 after a strobe; the gun games keep a start button beside the trigger.
TEST(VsSystem, EveryControlReachesThePadReads) {
    for (const char* game : {"suprmrio", "duckhunt", "hogalley"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        const auto reads = [&] {
            board.write(0x4016, 1);
            board.write(0x4016, 0);
            std::vector<u8> bits;
            for (int n = 0; n < 8; ++n) {
                bits.push_back(board.read(0x4016));
                bits.push_back(board.read(0x4017));
            }
            return bits;
        };
        EXPECT_EQ(controls_out_of_reach<u8>(board, reads), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk
