// Combat School: its program banks, the multiplier, and the video bank register that redraws only
// the layers whose banks it changed.
#include <gtest/gtest.h>

#include "core/game_record.h"
#include "drivers/konami/marked_roms.h"
#include "support/board_rig.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

// Program bytes that name their 16 KB bank; the tiles of both circuits clear but for tile 0x101,
// all pen 1.
void marked_rom(const RomFile& file, std::span<u8> bytes) {
    mark_roms(
        file, bytes, 14,
        {{REGION_TYPE_GFX1, 0x101 * 32, 0x102 * 32}, {REGION_TYPE_GFX2, 0x101 * 32, 0x102 * 32}});
}

constexpr u32 bank_select = 0x0410;
constexpr u32 video_bank = 0x040c;

TEST(CombatSchool, BankSelectPicksTheProgramBank) {
    BoardRig board("combasc", marked_rom);
    EXPECT_EQ(board.read(0x4000), 0x30000 >> 14) << "at reset";
    for (const auto& [data, bank] : {std::pair{0x1e, 0x2c000}, {0x01, 0x34000}, {0x00, 0x30000}}) {
        board.write(bank_select, u8(data));
        EXPECT_EQ(board.read(0x4000), bank >> 14) << data;
    }
}

TEST(CombatSchool, TheMultiplierReadsBackItsProduct) {
    BoardRig board("combasc");
    board.write_bytes(0x0200, {0x12, 0x34});
    EXPECT_EQ(board.read(0x0200), 0xa8);
    EXPECT_EQ(board.read(0x0201), 0x03);
}

// Nibble 2 of the video bank gives tile bank 4 to attributes with bit 7, 4 or 5 set: attribute
// 0x80 adds 1, for tile 0x500 + code. Tile 0x101 is bank 1 of nibble 1.
TEST(CombatSchool, TheVideoBankRedrawsTheLayersWhoseNibbleChanged) {
    BoardRig board("combasc", marked_rom);
    const auto drawn_at_origin = [&] {
        board.draw();
        return board.color_at(0, 16) != board.color_at(8, 16);
    };
    board.write(video_bank, 0x11);
    for (const u8 circuit : {0x00, 0x40}) {
        board.write(bank_select, circuit);
        board.write(0x2000 + 64, 0x80);       // row 2, column 0: bank 1
        board.write(0x2000 + 0x400 + 64, 1);  // code 1
    }
    board.write(bank_select, 0x00);
    EXPECT_TRUE(drawn_at_origin());
    board.write(video_bank, 0x21);  // circuit 1's nibble: its tile moves to another bank
    EXPECT_TRUE(drawn_at_origin()) << "circuit 0's tile stays";
    board.write(video_bank, 0x22);
    EXPECT_FALSE(drawn_at_origin());
}

// The bootleg's bank window is ROM to the program's writes from the reset on, as after a state is
// loaded, until it chooses the I/O page.
TEST(CombatSchoolBootleg, ItsBankIsRomToWritesFromTheReset) {
    BoardRig board("combascb", marked_rom);
    const u8 before = board.read(0x4000);
    board.write(0x4000, u8(~before));
    EXPECT_EQ(board.read(0x4000), before);
}

// The bootleg reads its inputs in the I/O page of its bank window, the first four ports alone: its
// players' sticks reach nothing that its program reads, and the set is not listed as working.
TEST(CombatSchoolBootleg, ItsSticksReachNoPortItsProgramReads) {
    BoardRig board("combascb");
    board.write(0x0500, 0x1f);  // bank 31, the I/O page
    const auto reads = [&] {
        std::vector<u8> values;
        for (u32 address = 0x4400; address <= 0x4403; ++address) {
            values.push_back(board.read(address));
        }
        return values;
    };
    EXPECT_EQ(controls_out_of_reach<u8>(board, reads).size(), 8u) << "four directions a player";
    EXPECT_TRUE(find_game_record("combascb")->flags & GAMEFLAG_NOT_WORKING);
}

}  // namespace
}  // namespace vesk
