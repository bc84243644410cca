// The single-K007121 boards: their ROM banks and Fast Lane's interrupts.
#include <gtest/gtest.h>

#include "drivers/konami/marked_roms.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// Program bytes that name their 8 KB bank.
void marked_rom(const RomFile& file, std::span<u8> bytes) { mark_roms(file, bytes, 13, {}); }

TEST(Mx5000, BankNumber3LeavesTheBankAsItWas) {
    BoardRig board("mx5000", marked_rom);
    constexpr u32 bank_register = 0x0410;  // the LS138's output 4
    board.write(bank_register, 0x02);
    EXPECT_EQ(board.read(0x4000), 0x0a);
    board.write(bank_register, 0x03);
    EXPECT_EQ(board.read(0x4000), 0x0a);
}

// The banks are ROM: a program that writes there changes nothing.
TEST(Mx5000, TheBankedRomIgnoresWrites) {
    BoardRig board("mx5000", marked_rom);
    board.write(0x0410, 0x01);
    board.write(0x4000, 0x55);
    EXPECT_EQ(board.read(0x4000), 0x09);
}

TEST(LabyrinthRunner, BanksPastTheRomsWrapRoundThem) {
    BoardRig board("labyrunr", marked_rom);
    for (const auto& [data, bank] : {std::pair{0x25, 0x24000}, {0x06, 0x10000}, {0x07, 0x14000}}) {
        board.write(0x0c00, u8(data));
        EXPECT_EQ(board.read(0x4000), bank >> 13) << data;
    }
}

// The HD6309 counts its NMIs at 1000 and its IRQs at 1001; an IRQ that finds 1002 at 0xff leaves
// there the NMIs counted so far.
void counting_program(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU1 || file.entry->offset != 0x8000) return;
    const auto put = [&](u32 address, std::initializer_list<u8> code) {
        std::ranges::copy(code, bytes.begin() + (address - 0x8000));
    };
    put(0x8000, {0x10, 0xce, 0x1f, 0x00, 0x1c, 0xef, 0x20, 0xfe});  // lds; andcc #$ef; bra *
    put(0x8100, {0x7c, 0x10, 0x00, 0x3b});                          // inc $1000; rti
    put(0x8200, {0x7c, 0x10, 0x01, 0xb6, 0x10, 0x02, 0x81, 0xff,  // inc $1001; lda $1002; cmpa #$ff
                 0x26, 0x06, 0xb6, 0x10, 0x00, 0xb7, 0x10, 0x02,  // bne +6; lda $1000; sta $1002
                 0x3b});                                          // rti
    put(0xfff8, {0x82, 0x00});                                    // IRQ
    put(0xfffc, {0x81, 0x00, 0x80, 0x00});                        // NMI, reset
}

TEST(FastLane, Register7ChoosesTheIrqAndTheEightNmisOfAFrame) {
    BoardRig board("fastlane", counting_program);
    board.run_frames(1);
    // An interrupt of a frame's end is taken in the next frame: one frame settles each change.
    const auto counted = [&](u8 control) {
        board.write(0x0007, control);
        board.run_frames(1);
        board.write_bytes(0x1000, {0, 0});
        board.run_frames(2);
        return std::pair{board.read(0x1000), board.read(0x1001)};
    };
    EXPECT_EQ(counted(0x00), (std::pair<u8, u8>{0, 0}));
    EXPECT_EQ(counted(0x02), (std::pair<u8, u8>{0, 2}));
    EXPECT_EQ(counted(0x01), (std::pair<u8, u8>{16, 0}));
}

// The IRQ comes at the first of the frame's sixteen calls: after the NMI of the last call of the
// frame before, which is taken as the frame begins, and before the NMI of the second call.
TEST(FastLane, TheIrqComesAtTheFirstCallOfAFrame) {
    BoardRig board("fastlane", counting_program);
    board.run_frames(1);
    board.write(0x0007, 0x03);
    board.run_frames(2);
    board.write_bytes(0x1000, {0, 0, 0xff});
    board.run_frames(1);
    EXPECT_EQ(board.read(0x1001), 1);
    EXPECT_EQ(board.read(0x1002), 1) << "NMIs before the IRQ";
}

}  // namespace
}  // namespace vesk
