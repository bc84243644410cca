// The TMS34061 as the chip: its XY address walk, the compare rule of its writes, its shift
// register, its vertical interrupt and the display state; and each wiring that reaches it (the
// 8-bit boards' 6809 maps, Ninja Clowns' 68000 words and the bowling boards' row byte).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/regions.h"
#include "core/scheduler.h"
#include "cpu/m6809/m6809.h"
#include "drivers/itech/tms34061_access.h"

namespace vesk {
namespace {

void clear_dirty() {
    const Tms34061Display state = tms34061_display();
    std::fill(state.dirty.begin(), state.dirty.end(), u8{0});
}

// Wheel Of Fortune's low map: the chip at 0x1000, function in address bits 9-11, the column in the
// low byte with bit 1 inverted for the registers (so 4n reaches register n's high byte), row 0xff.
constexpr u32 TMS = 0x1000;
constexpr u32 LATCH = 0x0180;

void reg_w(BoardRig& board, int reg, u16 value, u32 base = TMS) {
    tms34061_register_w(board, base, reg, value);
}
u16 reg_r(BoardRig& board, int reg) { return tms34061_register_r(board, TMS, reg); }

// Each code of an XY access, from the address before it to the address after it, with 6 bits of X
// (XY offset 0x0010: Y shift 6, steps of 0x40). The pixel goes where the address was, with the XY
// offset's bits 8-11 as address bits 16-19.
struct XyCase {
    u8 column;
    u16 before;
    u16 after;
};

constexpr XyCase xy_cases[] = {
    {0x00, 0x1234, 0x1234}, {0x01, 0x1234, 0x1234}, {0x02, 0x123f, 0x1240}, {0x23, 0x123f, 0x1240},
    {0x04, 0x1240, 0x123f}, {0x06, 0x1234, 0x1200}, {0x08, 0x1234, 0x1274}, {0x0a, 0x123f, 0x1240},
    {0x0c, 0x1200, 0x127f}, {0x0e, 0x1234, 0x1240}, {0x10, 0x1234, 0x11f4}, {0x12, 0x123f, 0x11c0},
    {0x14, 0x1200, 0x11ff}, {0x16, 0x1234, 0x11c0}, {0x18, 0x1234, 0x0034}, {0x1a, 0x123f, 0x0000},
    {0x1c, 0x1200, 0x003f}, {0x1e, 0x1234, 0x0000},
};

TEST(Tms34061, EveryXyCodeStoresWhereTheAddressWasAndMovesItAsItsTableSays) {
    BoardRig board("wfortune");
    for (const XyCase& c : xy_cases) {
        SCOPED_TRACE(c.column);
        reg_w(board, 14, 0x0210);
        reg_w(board, 15, c.before);
        board.write(TMS + 0x200 + c.column, 0x5a);
        EXPECT_EQ(reg_r(board, 15), c.after);
        EXPECT_EQ(tms34061_display().vram[0x20000u + c.before], 0x5a);
        tms34061_display().vram[0x20000u + c.before] = 0;

        // A read takes its byte from the same place and moves the address alike.
        tms34061_display().vram[0x20000u + c.before] = 0xc3;
        reg_w(board, 15, c.before);
        EXPECT_EQ(board.read(TMS + 0x200 + c.column), 0xc3);
        EXPECT_EQ(reg_r(board, 15), c.after);
        tms34061_display().vram[0x20000u + c.before] = 0;
    }
}

// Only a byte or a latch that changes stores and marks its row; a direct write lands at the row the
// board gives (0xff on these boards) and the column.
TEST(Tms34061, AWriteStoresAndMarksItsRowOnlyWhenTheByteOrTheLatchChanges) {
    BoardRig board("wfortune");
    const u32 direct = TMS + 0x600;
    board.write(LATCH, 0x21);
    board.write(direct + 0x12, 0x77);
    EXPECT_EQ(tms34061_display().vram[0xff12], 0x77);
    EXPECT_EQ(tms34061_display().latchram[0xff12], 0x21);
    EXPECT_EQ(board.read(direct + 0x12), 0x77);

    clear_dirty();
    board.write(direct + 0x12, 0x77);
    EXPECT_EQ(tms34061_display().dirty[0xff], 0) << "the same byte and latch";
    board.write(LATCH, 0x43);
    board.write(direct + 0x12, 0x77);
    EXPECT_EQ(tms34061_display().dirty[0xff], 1) << "only the latch changed";
    EXPECT_EQ(tms34061_display().latchram[0xff12], 0x43);
    EXPECT_EQ(std::count(tms34061_display().dirty.begin(), tms34061_display().dirty.end(), u8{1}),
              1);
}

// Function 5 points the shift register at the row its column names; function 4 copies that row to
// the row its column names, fills the latch RAM there with the latch and marks the row. With
// control 2 bit 6, control 2's bits 0-1 are address bits 16-17 of both.
TEST(Tms34061, TheShiftRegisterCopiesARowAndFillsItsLatches) {
    BoardRig board("wfortune");
    for (u32 x = 0; x < 256; ++x) tms34061_display().vram[0x10500 + x] = u8(x ^ 0x5a);
    reg_w(board, 12, 0x0641);
    board.write(LATCH, 0x9c);
    EXPECT_EQ(board.read(TMS + 0xa00 + 0x05), 0);  // memory to the shift register
    clear_dirty();
    board.write(TMS + 0x800 + 0x07, 0);  // the shift register to memory
    for (u32 x = 0; x < 256; x += 17) {
        EXPECT_EQ(tms34061_display().vram[0x10700 + x], u8(x ^ 0x5a)) << x;
        EXPECT_EQ(tms34061_display().latchram[0x10700 + x], 0x9c) << x;
    }
    EXPECT_EQ(tms34061_display().dirty[0x107], 1);
    EXPECT_EQ(tms34061_display().vram[0x00700], 0);
}

// A register's two bytes apart; the vertical counter is the beam's line; the status, once read,
// is clear and the interrupt line with it.
TEST(Tms34061, TheRegistersReadAndInterruptAsTheirTableSays) {
    BoardRig board("wfortune");
    const int start[] = {0x0010, 0x0020, 0x01f0, 0x0200, 0x0004, 0x0010, 0x00f0,
                         0x0100, 0,      0,      0,      0x7000, 0x0600, 0};
    for (int reg = 0; reg < 14; ++reg) EXPECT_EQ(reg_r(board, reg), start[reg]) << reg;

    reg_w(board, 9, 0x1234);
    board.write(TMS + 4 * 9, 0xab);  // the high byte alone
    EXPECT_EQ(reg_r(board, 9), 0xab34);

    board.run_frames(1);
    const u8 line = u8(cpu_current_scanline());
    EXPECT_EQ(board.read(TMS + 4 * 17 + 2), line);

    reg_w(board, 11, 0x7400);  // vertical interrupt enabled
    reg_w(board, 10, 100);
    board.run_frames(1);
    EXPECT_NE(cpunum_get_reg(0, M6809_REG_IRQ_STATE), 0u);
    EXPECT_EQ(board.read(TMS + 4 * 13 + 2), 1);
    EXPECT_EQ(reg_r(board, 13), 0) << "read once, the status is clear";
    // Disabled, the interrupt still sets the status each frame, but raises no line.
    reg_w(board, 11, 0x7000);
    board.run_frames(1);
    EXPECT_EQ(cpunum_get_reg(0, M6809_REG_IRQ_STATE), 0u);
    EXPECT_EQ(board.read(TMS + 4 * 13 + 2), 1);
}

// The vertical counter's high byte carries the lines past 255 of the board's 263: a 6809 program
// that reads it without end and keeps at 0x2000 the first nonzero byte it sees.
TEST(Tms34061, TheVerticalCountersHighByteCountsTheLinesPast255) {
    const std::vector<u8> program = {0x10, 0xce, 0x3f, 0x00,  // lds #$3f00
                                     0xb6, 0x10, 0x44,        // lda $1044 (register 17, high)
                                     0x27, 0xfb,              // beq to the lda
                                     0xb7, 0x20, 0x00,        // sta $2000
                                     0x20, 0xf6};             // bra to the lda
    // The VBLANK's NMI returns at once.
    BoardRig board("wfortune", region_with(REGION_TYPE_CPU1, {{0x8000, program},
                                                              {0x8020, {0x3b}},  // rti
                                                              {0xfffc, {0x80, 0x20, 0x80, 0x00}}}));
    board.write(0x2000, 0);
    board.run_frames(2);
    EXPECT_EQ(board.read(0x2000), 1);
}

// The display state: blanked while control 2 bit 13 is clear, the whole screen marked when it
// changes, the start from register 9 with control 2's bits 0-1 above it when its bit 6 is set.
TEST(Tms34061, TheDisplayStateFollowsControl2) {
    BoardRig board("wfortune");
    EXPECT_TRUE(tms34061_display().blanked);
    clear_dirty();
    reg_w(board, 12, 0x2600);
    EXPECT_FALSE(tms34061_display().blanked);
    EXPECT_EQ(std::count(tms34061_display().dirty.begin(), tms34061_display().dirty.end(), u8{0}),
              0);
    reg_w(board, 9, 0x8800);
    EXPECT_EQ(tms34061_display().dispstart, 0x8800u);
    reg_w(board, 12, 0x2643);
    EXPECT_EQ(tms34061_display().dispstart, 0x38800u);
}

// The XY offset's low byte names the X field's width by its one set bit (0x01-0x80: Y shifts 2-9);
// any other low byte keeps the width before it, and the high byte's bits 8-11 are the pixel's
// address bits 16-19. Each row sets the offsets in turn, then from the XY address 0xffff takes code
// 6 (X = 0), which clears the X field, and a write with code 2 (+ 1), which stores at 0xffff with
// the high bits (inside the VRAM's 0x40000 bytes) and wraps the 16-bit address to 0.
TEST(Tms34061, TheXyOffsetNamesTheXFieldByItsOneBitAndKeepsItOtherwise) {
    struct Case {
        std::vector<u16> offsets;  // written in turn
        int yshift;
    };
    const Case cases[] = {
        {{0x0001}, 2},         {{0x0002}, 3},         {{0x0004}, 4},         {{0x0008}, 5},
        {{0x0010}, 6},         {{0x0020}, 7},         {{0x0040}, 8},         {{0x0080}, 9},
        {{0x0010, 0x0003}, 6}, {{0x0010, 0x0000}, 6}, {{0x0020, 0x00ff}, 7}, {{0x0f04}, 4},
        {{0x0304, 0x0c06}, 4},
    };
    BoardRig board("wfortune");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.offsets.back());
        for (const u16 offset : c.offsets) reg_w(board, 14, offset);
        reg_w(board, 15, 0xffff);
        board.read(TMS + 0x200 + 0x06);
        EXPECT_EQ(reg_r(board, 15), u16(0xffff & ~((1u << c.yshift) - 1)));
        reg_w(board, 15, 0xffff);
        const u32 pixel = (0xffffu | u32(c.offsets.back() & 0x0f00) << 8) & 0x3ffff;
        tms34061_display().vram[pixel] = 0;
        board.write(TMS + 0x200 + 0x02, 0x6b);
        EXPECT_EQ(tms34061_display().vram[pixel], 0x6b);
        EXPECT_EQ(reg_r(board, 15), 0x0000);
        tms34061_display().vram[pixel] = 0;
    }
}

// Columns past register 17 (registers 18-63) and functions 6 and 7 name nothing: written, they
// change no register and no byte of video or latch RAM; functions 6 and 7 read 0.
TEST(Tms34061, ColumnsPastTheLastRegisterAndTheUnnamedFunctionsChangeNothing) {
    BoardRig board("wfortune");
    for (u32 x = 0; x < 0x40000; x += 0x111) tms34061_display().vram[x] = u8(x);
    const auto registers = [&] {
        std::vector<u16> values;
        for (int reg = 0; reg < 17; ++reg) {
            if (reg != 13) values.push_back(reg_r(board, reg));
        }
        return values;
    };
    const std::vector<u16> before = registers();
    const Tms34061Display state = tms34061_display();
    const std::vector<u8> vram(state.vram.begin(), state.vram.end());
    const std::vector<u8> latches(state.latchram.begin(), state.latchram.end());
    for (u32 column = 4 * 18; column < 0x100; ++column) board.write(TMS + column, 0xa5);
    for (const u32 function : {6u, 7u}) {
        for (const u32 column : {0x00u, 0x12u, 0xffu}) {
            board.write(TMS + function * 0x200 + column, 0x77);
            EXPECT_EQ(board.read(TMS + function * 0x200 + column), 0) << function << " " << column;
        }
    }
    EXPECT_EQ(registers(), before);
    EXPECT_TRUE(std::ranges::equal(tms34061_display().vram, vram));
    EXPECT_TRUE(std::ranges::equal(tms34061_display().latchram, latches));
}

// Each wiring's register, XY and direct windows, by the bytes they reach.
TEST(Tms34061, EachWiringReachesTheChipWhereItsDecodingSays) {
    {
        SCOPED_TRACE("the high map");
        BoardRig board("peggle");
        reg_w(board, 15, 0x0123, 0x0000);
        board.write(0x0200, 0x44);
        EXPECT_EQ(tms34061_display().vram[0x0123], 0x44);
        board.write(0x0600 + 0x34, 0x55);
        EXPECT_EQ(tms34061_display().vram[0xff34], 0x55);
    }
    {
        SCOPED_TRACE("Golden Tee Golf II");
        BoardRig board("gtg2");
        reg_w(board, 15, 0x0456);
        board.write(0x1200, 0x66);
        EXPECT_EQ(tms34061_display().vram[0x0456], 0x66);
        board.write(0x01e0, 0x3c);
        board.write(0x1600 + 0x01, 0x11);
        EXPECT_EQ(tms34061_display().latchram[0xff01], 0x3c);
    }
    {
        // Word n is bytes 2n and 2n + 1; a word written whole writes only its upper byte.
        SCOPED_TRACE("Ninja Clowns");
        BoardRig board("ninclown");
        constexpr u32 WINDOW = 0x110000;
        board.write<u16>(WINDOW + 2 * 0x300 + 0x20, 0xa1b2);
        EXPECT_EQ(tms34061_display().vram[0xff20], 0xa1);
        EXPECT_EQ(tms34061_display().vram[0xff21], 0x00);
        board.write<u8>(WINDOW + 2 * 0x300 + 0x21, 0xc4);
        EXPECT_EQ(tms34061_display().vram[0xff21], 0xc4);
        EXPECT_EQ(board.read<u16>(WINDOW + 2 * 0x300 + 0x20), 0xa1c4);
        // Register 15 is at byte offset 60 (its high byte) and 62: words 30 and 31.
        board.write<u16>(WINDOW + 60, 0x0700);
        board.write<u16>(WINDOW + 62, 0x0800);
        tms34061_display().vram[0x0708] = 0xe5;
        EXPECT_EQ(board.read<u16>(WINDOW + 2 * 0x100 + 2), 0xe5e5) << "one XY read, both halves";
        EXPECT_EQ(tms34061_display().regs[TMS34061_XYADDRESS], 0x0709);
    }
    {
        // The bowling boards: function in bits 8-9, the row from the byte at 0x4000.
        SCOPED_TRACE("Capcom Bowling");
        BoardRig board("capbowl");
        board.write(0x4000, 0x37);
        board.write(0x5b00 + 0x48, 0x99);
        EXPECT_EQ(tms34061_display().vram[0x3748], 0x99);
        EXPECT_EQ(board.read(0x5b48), 0x99);
        board.write(0x5800 + 4 * 15, 0x21);
        board.write(0x5800 + 4 * 15 + 2, 0x43);
        board.write(0x5900, 0x88);
        EXPECT_EQ(tms34061_display().vram[0x2143], 0x88);
    }
}

}  // namespace
}  // namespace vesk
