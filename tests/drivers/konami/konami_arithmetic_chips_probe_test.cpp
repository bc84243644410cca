// The K054000 and the K051733 through the boards that map them: Bucky O'Hare's K054000 in the low
// bytes of 0x0d2000-0x0d203f, Fast Lane's K051733 at 0x0f00-0x0f1f. Each answer worked out from
// the chips' formulas, at the edges where the comparisons turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Box A's centre x in registers 1-3 (plus 3 when register 4 is 0xff) and y in 9-11 (plus 3 when
// 0x0c is 0xff), its half-sizes registers 6 and 7 plus 1; box B's centre x in 0x15-0x17, y in
// 0x11-0x13, half-sizes 0x0e and 0x0f plus 1. Register 0x18 reads 1 when the boxes lie apart (one
// side beyond the other's far side), 0 when they overlap or touch.
TEST(KonamiArithmeticChips, TheK054000TellsBoxesApartFromBoxesThatTouch) {
    struct Row {
        const char* what;
        u32 acx, acy, bcx, bcy;
        u8 half_a, half_b;  // registers 6, 7 and 0x0e, 0x0f
        u8 reg4, reg0c;
        u8 apart;
    };
    // Half-sizes of 15 reach 16 pixels: A at x 0x100 reaches 0x110, B at 0x120 from 0x110.
    const Row rows[] = {
        {"touching in x", 0x000100, 0x80, 0x000120, 0x80, 15, 15, 0x00, 0x00, 0},
        {"one pixel apart in x", 0x000100, 0x80, 0x000121, 0x80, 15, 15, 0x00, 0x00, 1},
        {"B left of A, touching", 0x000121, 0x80, 0x000101, 0x80, 15, 15, 0x00, 0x00, 0},
        {"B left of A, apart", 0x000122, 0x80, 0x000101, 0x80, 15, 15, 0x00, 0x00, 1},
        {"register 4 moves A three on", 0x0000fe, 0x80, 0x000121, 0x80, 15, 15, 0xff, 0x00, 0},
        {"register 4 not 0xff", 0x0000fe, 0x80, 0x000121, 0x80, 15, 15, 0xfe, 0x00, 1},
        {"touching in y", 0x80, 0x000100, 0x80, 0x000120, 15, 15, 0x00, 0x00, 0},
        {"apart in y", 0x80, 0x000100, 0x80, 0x000121, 15, 15, 0x00, 0x00, 1},
        {"register 0x0c moves A three down", 0x80, 0x0000fe, 0x80, 0x000121, 15, 15, 0x00, 0xff, 0},
        {"24-bit centres far apart", 0xff0000, 0x80, 0x000010, 0x80, 0xff, 0xff, 0x00, 0x00, 1},
        {"24-bit centres together", 0xff0000, 0x80, 0xff0000, 0x80, 0, 0, 0x00, 0x00, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BoardRig board("bucky");
        const auto reg = [&](u32 r, u8 v) { board.write<u16>(0x0d2000 + 2 * r, v); };
        for (u32 i = 0; i < 3; ++i) {
            const u32 shift = 16 - 8 * i;
            reg(1 + i, u8(row.acx >> shift));
            reg(9 + i, u8(row.acy >> shift));
            reg(0x15 + i, u8(row.bcx >> shift));
            reg(0x11 + i, u8(row.bcy >> shift));
        }
        reg(6, row.half_a);
        reg(7, row.half_a);
        reg(0x0e, row.half_b);
        reg(0x0f, row.half_b);
        reg(4, row.reg4);
        reg(0x0c, row.reg0c);
        EXPECT_EQ(board.read<u16>(0x0d2000 + 2 * 0x18) & 0xff, row.apart);
        EXPECT_EQ(board.read<u16>(0x0d2000 + 2 * 0x17) & 0xff, 0) << "another register";
    }
}

// op1, op2, op3, rad, y1, x1, y2, x2: big-endian words at registers 0, 2, ... 14. Offsets 0-3 the
// quotient's and remainder's high and low bytes (0xff when op2 is 0), 4-5 the root of op3 << 16
// found by the chip's steps from 0x8000 (0x4000 down to 1, stopping where the square is exact),
// 7 0x80 when the two points lie more than 2 rad apart in x or y; other offsets the registers.
TEST(KonamiArithmeticChips, TheK051733DividesFindsRootsAndTellsPointsApart) {
    struct Row {
        const char* what;
        std::vector<u16> words;  // from register 0
        u32 offset;
        u8 value;
    };
    const Row rows[] = {
        {"quotient high", {0xfedc, 0x0003}, 0, 0x54},  // 0xfedc / 3 = 0x54f4
        {"quotient low", {0xfedc, 0x0003}, 1, 0xf4},
        {"remainder high", {0xfedc, 0x0100}, 2, 0x00},  // 0xfedc % 0x100 = 0xdc
        {"remainder low", {0xfedc, 0x0100}, 3, 0xdc},
        {"division by 0", {0x1234, 0x0000}, 0, 0xff},
        {"division by 0, remainder low", {0x1234, 0x0000}, 3, 0xff},
        {"root of 0x40000", {0, 0, 0x0004}, 4, 0x02},  // 0x200
        {"root of 0x40000, low byte", {0, 0, 0x0004}, 5, 0x00},
        {"root of 0x20000", {0, 0, 0x0002}, 4, 0x01},  // the steps end at 0x16b
        {"root of 0x20000, low byte", {0, 0, 0x0002}, 5, 0x6b},
        {"root of 0", {0, 0, 0x0000}, 5, 0x01},  // the steps cannot reach 0
        {"root of 0xffff0000", {0, 0, 0xffff}, 4, 0xff},
        {"points 2 rad apart in x", {0, 0, 0, 8, 100, 100, 100, 116}, 7, 0x00},
        {"points 2 rad + 1 apart in x", {0, 0, 0, 8, 100, 100, 100, 117}, 7, 0x80},
        {"points 2 rad + 1 apart in y", {0, 0, 0, 8, 100, 100, 117, 100}, 7, 0x80},
        {"the second point left and above", {0, 0, 0, 8, 117, 117, 100, 100}, 7, 0x80},
        {"offset 6 the register", {0, 0, 0, 0x1234}, 6, 0x12},
        {"offset 31 the register", {}, 31, 0x00},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BoardRig board("fastlane");
        for (u32 i = 0; i < row.words.size(); ++i) {
            board.write(0x0f00 + 2 * i, u8(row.words[i] >> 8));
            board.write(0x0f01 + 2 * i, u8(row.words[i]));
        }
        EXPECT_EQ(board.read(0x0f00 + row.offset), row.value);
    }
}

}  // namespace
}  // namespace vesk
