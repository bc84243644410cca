// System E's decodes: the window at 0x8000 reads the program bank port 0xf7 names and writes the
// hidden bank of the processor it names, from its first byte to its last; RAM begins past it.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 data_port[2] = {0xba, 0xbe};
constexpr u32 control_port[2] = {0xbb, 0xbf};

// Sets the processor's read address (mode 0) and returns the byte found there.
u8 vram_byte(BoardRig& board, int vdp, u16 address) {
    board.out(control_port[vdp], u8(address));
    board.out(control_port[vdp], u8((address >> 8) & 0x3f));
    return board.in(data_port[vdp]);
}

TEST(SystemEDecodeProbe, TheWindowWritesTheHiddenBankOfTheProcessorBit5Names) {
    struct Case {
        u8 f7;     // port 0xf7 while the window is written
        int vdp;   // 1 - bit 5
        int bank;  // the bank that processor does not show
        u8 show;   // port 0xf7 that shows that bank on that processor
    };
    for (const Case c : {Case{0x00, 1, 1, 0x40}, Case{0x40, 1, 0, 0x00}, Case{0x20, 0, 1, 0x80},
                         Case{0xa0, 0, 0, 0x00}, Case{0xe0, 0, 0, 0x40}, Case{0x80, 1, 1, 0xc0}}) {
        SCOPED_TRACE(c.f7);
        BoardRig board("transfrm");
        board.out(0xf7, c.f7);
        board.write(0x8000, 0x5a);  // first byte of the window
        board.write(0x8001, 0x6b);
        board.write(0xbfff, 0xa7);  // last byte
        board.write(0xc000, 0x3c);  // first byte past it: RAM
        EXPECT_EQ(board.read(0xc000), 0x3c);

        board.out(0xf7, c.show);
        EXPECT_EQ(vram_byte(board, c.vdp, 0x0000), 0x5a);
        EXPECT_EQ(vram_byte(board, c.vdp, 0x0001), 0x6b);
        EXPECT_EQ(vram_byte(board, c.vdp, 0x3fff), 0xa7);
        // The bank shown while the window was written, and the other processor, are untouched.
        board.out(0xf7, u8(c.show ^ (c.vdp == 0 ? 0x80 : 0x40)));
        EXPECT_EQ(vram_byte(board, c.vdp, 0x0000), 0x00);
        EXPECT_EQ(vram_byte(board, c.vdp, 0x3fff), 0x00);
        for (const u8 other_show : {u8(0x00), u8(0xc0)}) {
            board.out(0xf7, other_show);
            EXPECT_EQ(vram_byte(board, 1 - c.vdp, 0x0000), 0x00);
            EXPECT_EQ(vram_byte(board, 1 - c.vdp, 0x3fff), 0x00);
        }
    }
}

TEST(SystemEDecodeProbe, TheProgramBankFillsTheWindowFromItsFirstByteToItsLast) {
    BoardRig board("transfrm");
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
    for (u32 bank = 0; bank < 8; ++bank) {
        rom[0x10000 + bank * 0x4000] = u8(0x10 + bank);
        rom[0x10000 + bank * 0x4000 + 1] = u8(0x20 + bank);
        rom[0x10000 + bank * 0x4000 + 0x3fff] = u8(0x30 + bank);
    }
    rom[0x7fff] = 0x9e;  // the fixed program's last byte
    board.write(0xc000, 0x4d);
    struct Case {
        u8 f7;
        u32 bank;
    };
    // Bits 3-7 choose the processors' banks and leave the program bank alone.
    for (const Case c : {Case{0x00, 0}, Case{0x07, 7}, Case{0x01, 1}, Case{0xf8, 0}, Case{0xfe, 6},
                         Case{0x0b, 3}}) {
        SCOPED_TRACE(c.f7);
        board.out(0xf7, c.f7);
        EXPECT_EQ(board.read(0x7fff), 0x9e);
        EXPECT_EQ(board.read(0x8000), 0x10 + c.bank);
        EXPECT_EQ(board.read(0x8001), 0x20 + c.bank);
        EXPECT_EQ(board.read(0xbfff), 0x30 + c.bank);
        EXPECT_EQ(board.read(0xc000), 0x4d);
    }
}

}  // namespace
}  // namespace vesk
