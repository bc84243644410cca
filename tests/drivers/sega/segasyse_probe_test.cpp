// System E's decodes: the window at 0x8000 reads the program bank port 0xf7 names and writes the
// hidden bank of the processor it names, from its first byte to its last; RAM begins past it. Each
// processor's port pair: data below, control and status above.
#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "core/regions.h"
#include "drivers/dataeast/port_values.h"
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

// Patterns 3 and 4, which a 16-line sprite of pattern 3 runs through: byte k of each row holds
// plane k, the left pixel in bit 7; the even rows hold pixels 0 ... 7 from the left, the odd rows
// 8 ... 15, and in pattern 4 (rows 8-15) plane 2 is turned over, so each half reads 4 5 6 7 0 1 2 3
// (+ 8 on the odd rows).
void sprite_pattern(BoardRig& board, int vdp) {
    board.out(control_port[vdp], 3 * 32);
    board.out(control_port[vdp], 0x40);
    for (int r = 0; r < 16; ++r) {
        for (const u8 plane :
             {u8(0x55), u8(0x33), u8(r < 8 ? 0x0f : 0xf0), u8(r % 2 ? 0xff : 0x00)}) {
            board.out(data_port[vdp], plane);
        }
    }
}

int sprite_pixel(int r, int px) { return (r < 8 ? px : px ^ 4) + (r % 2 ? 8 : 0); }

void vdp_register(BoardRig& board, int vdp, u8 reg, u8 value) {
    board.out(control_port[vdp], value);
    board.out(control_port[vdp], u8(0x80 | reg));
}

// One sprite of pattern 3 at (x, y) by its bytes: it covers lines y + 1 to y + height (8, or 16
// with register 1 bit 1; the eight-bit line counter running on past 255 to the top), its pixels
// from x on, and only what lies in the 256 x 192 picture shows; the picture's first 8 columns are
// always pen 0x30.
TEST(SystemEDecodeProbe, ASpritePartlyOffAnEdgeShowsItsPartThere) {
    struct Case {
        const char* edge;
        int vdp;
        u8 x, y;
        int height = 8;
    };
    for (const Case c :
         {Case{"right", 0, 250, 100}, Case{"right", 1, 252, 60}, Case{"left columns", 0, 4, 100},
          Case{"bottom", 0, 120, 186}, Case{"bottom", 1, 30, 189}, Case{"top", 0, 120, 0xfc},
          Case{"top", 1, 30, 0xf8}, Case{"right, 16 lines", 0, 250, 100, 16},
          Case{"right, 16 lines", 1, 253, 70, 16}, Case{"left columns, 16 lines", 1, 3, 40, 16},
          Case{"bottom, 16 lines", 0, 120, 180, 16}, Case{"bottom, 16 lines", 1, 60, 189, 16},
          Case{"top, 16 lines", 0, 120, 0xf4, 16}, Case{"top, 16 lines", 1, 30, 0xf0, 16},
          Case{"off the bottom, 16 lines", 0, 90, 0xef, 16}}) {
        SCOPED_TRACE(c.edge);
        SCOPED_TRACE(c.vdp);
        BoardRig board("transfrm");
        vdp_register(board, c.vdp, 1, c.height == 16 ? 0x42 : 0x40);  // display on, sprite height
        vdp_register(board, c.vdp, 2, 0x0e);  // name table at 0x3800, all blank
        vdp_register(board, c.vdp, 5, 0x7e);  // sprite table at 0x3f00
        sprite_pattern(board, c.vdp);
        for (const auto& [address, bytes] : {std::pair{u16(0x3f00), std::array<u8, 2>{c.y, 0xd0}},
                                             std::pair{u16(0x3f80), std::array<u8, 2>{c.x, 3}}}) {
            board.out(control_port[c.vdp], u8(address));
            board.out(control_port[c.vdp], u8(0x40 | address >> 8));
            for (const u8 byte : bytes) board.out(data_port[c.vdp], byte);
        }
        board.run_frames(1);
        board.draw();
        for (int r = 0; r < c.height; ++r) {
            const int line = (c.y + 1 + r) & 0xff;
            if (line >= 192) continue;
            for (int px = 0; px < 8; ++px) {
                const int x = c.x + px;
                if (x >= 256) continue;
                const int value = sprite_pixel(r, px);
                const int pen = x < 8 ? 0x30 : value == 0 ? 0 : 32 * c.vdp + 16 + value;
                EXPECT_EQ(board.color_at(x, line), pen) << "row " << r << " pixel " << px;
            }
        }
        // Nothing of it wraps round to the other side.
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(board.color_at(x, c.y + 1 < 192 ? c.y + 1 : 0), 0x30);
        }
        for (int x = 8; x < 16; ++x) {
            if (c.x + 8 > 256) {
                EXPECT_EQ(board.color_at(x, c.y + 1 < 192 ? c.y + 1 : 191), 0);
            }
        }
        if (c.y + c.height >= 192 && c.y + c.height < 256) {
            EXPECT_EQ(board.color_at(c.x + 1, 0), 0);
        }
    }
}

// Each processor's pair: the data port reads a byte ahead and both directions step a 14-bit
// address within the shown bank; the control port takes a word low byte first (a data access
// drops a held first byte), a register only for 0x8000-0x8fff; the status, shared by the two
// processors, reads the pending flags once.
TEST(SystemEDecodeProbe, EachProcessorsPortPairDecodesItsAccesses) {
    for (int vdp = 0; vdp < 2; ++vdp) {
        SCOPED_TRACE(vdp);
        BoardRig board("transfrm");
        const auto address = [&](u16 at, u8 mode) {
            board.out(control_port[vdp], u8(at));
            board.out(control_port[vdp], u8(mode << 6 | at >> 8));
        };
        // Writes from the last byte of the shown bank step round to its first.
        address(0x3ffe, 1);
        for (const u8 byte : {u8(0x71), u8(0x72), u8(0x73), u8(0x74)}) {
            board.out(data_port[vdp], byte);
        }
        address(0x3ffe, 0);
        EXPECT_EQ(board.in(data_port[vdp]), 0x71);
        EXPECT_EQ(board.in(data_port[vdp]), 0x72);
        EXPECT_EQ(board.in(data_port[vdp]), 0x73);
        EXPECT_EQ(board.in(data_port[vdp]), 0x74);
        board.out(0xf7, vdp == 0 ? 0x80 : 0x40);  // the other bank took none of them
        EXPECT_EQ(vram_byte(board, vdp, 0x0000), 0x00);
        EXPECT_EQ(vram_byte(board, vdp, 0x3fff), 0x00);
        board.out(0xf7, 0x00);

        // 0x9234 is no register: mode 2 at 0x1234 writes there.
        address(0x0234, 2);  // 0x8234: register 2 = 0x34
        board.out(control_port[vdp], 0x34);
        board.out(control_port[vdp], 0x92);
        board.out(data_port[vdp], 0x5c);
        EXPECT_EQ(vram_byte(board, vdp, 0x1234), 0x5c);
        EXPECT_EQ(vram_byte(board, vdp, 0x0234), 0x00);

        // A data write between the two bytes of a control word drops the first byte.
        address(0x0100, 1);
        board.out(control_port[vdp], 0x55);  // held
        board.out(data_port[vdp], 0x66);     // at 0x0100, and the held byte is dropped
        board.out(control_port[vdp], 0x80);  // a first byte again, not 0x80 after 0x55
        board.out(control_port[vdp], 0x40);  // 0x4080: write at 0x0080
        board.out(data_port[vdp], 0x67);
        EXPECT_EQ(vram_byte(board, vdp, 0x0100), 0x66);
        EXPECT_EQ(vram_byte(board, vdp, 0x0080), 0x67);

        // After a frame both flags are pending (line 192's, and the line counter's at interval 0);
        // the first status read of either processor takes them, for both.
        board.run_frames(1);
        EXPECT_EQ(board.in(control_port[vdp]), 0xc0);
        EXPECT_EQ(board.in(control_port[vdp]), 0x00);
        EXPECT_EQ(board.in(control_port[1 - vdp]), 0x00);
    }
}

// Riddle of Pythagoras' dials: a write to port 0xfa with bit 0 (bit 1) set reads dial 1 (2),
// input port 4 (5), as its 12-bit turn since the last such read with the port's top four bits (its
// buttons) kept; bits 2-3 choose what port 0xf8 reads: dial 1's low and high byte, then dial 2's.
TEST(SystemEDecodeProbe, RiddleOfPythagorasDialsReadTheirTurnsByteByByte) {
    BoardRig board("ridleofp");
    struct Step {
        int port;  // input port set first, -1 for none
        u16 value;
        u8 fa;  // then written to port 0xfa
        u8 f8;  // and read at 0xf8
    };
    for (const Step step :
         {Step{4, 0x5123, 0x01, 0x23}, Step{-1, 0, 0x04, 0x51}, Step{4, 0x5100, 0x01, 0xdd},
          Step{-1, 0, 0x04, 0x5f}, Step{5, 0x1456, 0x0a, 0x56}, Step{-1, 0, 0x0c, 0x14},
          Step{-1, 0, 0x04, 0x5f}, Step{4, 0x1180, 0x00, 0xdd}, Step{5, 0x1460, 0x03, 0x80},
          Step{-1, 0, 0x04, 0x10}, Step{-1, 0, 0x08, 0x0a}, Step{-1, 0, 0x0c, 0x10},
          Step{-1, 0, 0x0a, 0x00}, Step{-1, 0, 0x0c, 0x10}}) {
        SCOPED_TRACE(testing::Message() << int(step.fa) << " after " << step.value);
        if (step.port >= 0) set_port(step.port, step.value);
        board.out(0xfa, step.fa);
        EXPECT_EQ(board.in(0xf8), step.f8);
    }
}

}  // namespace
}  // namespace vesk
