// The M62 boards' banked programs, and their sprites' heights.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// Each 8 KB of the banked program reads its own number.
RomFiller numbered_banks() {
    return [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_CPU1 || file.entry->offset < 0x10000) return;
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i / 0x2000);
    };
}

// The Battle-Road's register names 16 banks of 8 KB, but its 0x1e000-byte region holds 7 past
// 0x10000: a number past them wraps round rather than reaching past the region.
TEST(M62, TheBattleRoadsBankRegisterWrapsRoundItsSevenBanks) {
    BoardRig board("battroad", numbered_banks());
    for (const auto& [select, shown] : {std::pair{3, 3}, {6, 6}, {7, 0}, {15, 1}, {0x1f, 1}}) {
        board.out(0x83, u8(select));
        EXPECT_EQ(board.read(0xa000), shown) << select;
    }
}

TEST(M62, LodeRunnerIIPicksItsBankByTableAndIgnoresOtherNumbers) {
    BoardRig board("ldrun2", numbered_banks());
    board.out(0x80, 6);  // the table's sixth entry is the second bank
    EXPECT_EQ(board.read(0x8000), 1);
    for (const u8 ignored : {0, 31, 255}) {
        board.out(0x80, ignored);
        EXPECT_EQ(board.read(0x8000), 1) << int(ignored);
    }
    board.out(0x80, 1);
    EXPECT_EQ(board.read(0x8000), 0);

    // The sequence 1, then 0x0d at the second port, brings in the second bank on the second read.
    board.out(0x81, 0x0d);
    board.in(0x80);
    EXPECT_EQ(board.read(0x8000), 0);
    board.in(0x80);
    EXPECT_EQ(board.read(0x8000), 1);
}

// Codes at 0xd000, attributes 0x800 further on, 64 tiles a row; column 16 is the picture's left.
TEST(M62, KungFuMastersStatusRowsNeverScroll) {
    BoardRig board("kungfum", graphics_of(0));
    const auto put = [&](int row, int column, u8 code) {
        board.write(0xd000 + 64 * row + column, code);
        board.write(0xd800 + 64 * row + column, 0x01);
    };
    put(2, 16, 0x21);
    put(10, 17, 0x22);
    board.write(0xa000, 8);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x21, .color = 1}), pixel(128, 16));
    EXPECT_EQ(corner_of({.set = 0, .code = 0x22, .color = 1}), pixel(128, 80));
}

}  // namespace
}  // namespace vesk
