// The C2 board's decodes: the I/O chip's sixteen registers from 0x840000 to 0x84001e, the
// colour window at 0x8c0000, whose 0x200 words repeat through it and follow the bank register 7
// chooses, the FM chip's four ports at 0x840100, the coin counter's two words and the VDP's window
// at 0xc00000; and the VDP's sprites partly off each edge of the picture.
#include <gtest/gtest.h>

#include "core/cabinet.h"
#include "drivers/sega/segac2_rig.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 io_chip = 0x840000;
constexpr u32 palette_ram = 0x8c0000;
constexpr u32 fm_chip = 0x840100;
constexpr u32 vdp = 0xc00000;

// Registers 3, 7 and 12-15 read back the last byte written to them; the others read ports or
// the maker's name.
TEST(SegaC2DecodeProbe, EachIoRegisterKeepsItsOwnByteFromTheFirstToTheLast) {
    BoardRig board("columns");
    const auto value = [](u32 reg) { return u8(reg == 7 ? 0x10 : 0x31 + 7 * reg); };
    for (u32 reg = 0; reg < 16; ++reg)
        board.write<u16>(io_chip + 2 * reg, u16(0xa500 | value(reg)));
    // A byte to the high half alone, and words past the chip's last register, change nothing.
    board.write<u8>(io_chip + 2 * 3, 0x77);
    for (u32 past = 0x20; past < 0x40; past += 2) board.write<u16>(io_chip + past, 0x00ee);
    for (const u32 reg : {3u, 7u, 12u, 13u, 14u, 15u}) {
        EXPECT_EQ(board.read<u16>(io_chip + 2 * reg), 0xff00 | value(reg)) << "register " << reg;
    }
}

TEST(SegaC2DecodeProbe, TheColourWindowShowsTheBanksWordsFromItsFirstToItsLast) {
    BoardRig board("columns");
    const auto first = [](u32 bank) { return u16(0x0100 + bank); };
    const auto last = [](u32 bank) { return u16(0x0a00 + bank); };
    for (u32 bank = 0; bank < 4; ++bank) {
        board.write<u16>(io_chip + 2 * 7, u16(bank));
        board.write<u16>(palette_ram, first(bank));
        board.write<u16>(palette_ram + 0x3fe, last(bank));
    }
    for (u32 bank = 0; bank < 4; ++bank) {
        SCOPED_TRACE(bank);
        board.write<u16>(io_chip + 2 * 7, u16(bank | 0xfc));  // bits 2-7 choose no colours
        for (const u32 at : {0x000u, 0x400u, 0xc00u}) {
            EXPECT_EQ(board.read<u16>(palette_ram + at), first(bank)) << at;
        }
        for (const u32 at : {0x3feu, 0x7feu, 0xffeu}) {
            EXPECT_EQ(board.read<u16>(palette_ram + at), last(bank)) << at;
        }
        EXPECT_EQ(board.read<u16>(palette_ram + 2), 0);
        EXPECT_EQ(board.read<u16>(palette_ram + 0x3fc), 0);
        // The last word: red 0x10 x bank widened by its top bits, no green, blue 0xa0 widened.
        const Rgb colour = palette_get_color(bank * 0x200 + 0x1ff);
        const u8 red = u8(bank << 4 | bank << 4 >> 5);
        EXPECT_EQ(colour.red, red);
        EXPECT_EQ(colour.green, 0);
        EXPECT_EQ(colour.blue, 0xa5);
    }
}

// Word 0 selects a register of bank A and word 1 writes it, words 2 and 3 the same for bank B;
// words 0 and 2 read the status, word 1 the chip's data read, word 3 0xff. Only bank A holds the
// timers: timer A at 1023 and timer B at 255 overflow within a frame when register 0x27 loads
// them with their flags enabled. Bloxeed's board drops bit 3 of a write to register 0x27 (timer
// B's flag).
TEST(SegaC2DecodeProbe, TheFmChipsFourPortsSelectAndWriteTheirBanks) {
    struct Case {
        const char* what;
        const char* game;
        u32 select, data;  // the words that load the timers through register 0x27
        u8 control;        // written to register 0x27
        bool high_byte;    // the writes on the high half of the word alone
        u16 status;        // status bits 0-1 after a frame
    };
    for (const Case c : {Case{"bank A", "columns", 0, 2, 0x0f, false, 0x03},
                         Case{"bank A, timer A only", "columns", 0, 2, 0x05, false, 0x01},
                         Case{"bank B holds no timers", "columns", 4, 6, 0x0f, false, 0x00},
                         Case{"select A, data B", "columns", 0, 6, 0x0f, false, 0x00},
                         Case{"past the chip", "columns", 8, 10, 0x0f, false, 0x00},
                         Case{"high byte alone", "columns", 0, 2, 0x0f, true, 0x00},
                         Case{"bloxeed, bank A", "bloxeedc", 0, 2, 0x0f, false, 0x01}}) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game);
        const auto fm = [&](u32 word, u8 value) { board.write<u16>(fm_chip + word, value); };
        fm(0, 0x24), fm(2, 0xff), fm(0, 0x25), fm(2, 0x03), fm(0, 0x26), fm(2, 0xff);
        if (c.high_byte) {
            board.write<u8>(fm_chip + c.select, 0x27);
            board.write<u8>(fm_chip + c.data, c.control);
        } else {
            fm(c.select, 0x27);
            fm(c.data, c.control);
        }
        board.run_frames(1);
        EXPECT_EQ(board.read<u16>(fm_chip) & 3, c.status);
        EXPECT_EQ(board.read<u16>(fm_chip + 4) & 3, c.status);
        EXPECT_EQ(board.read<u16>(fm_chip + 6), 0xff);
    }
}

// Either word counts a coin for a low byte whose bits 1-4 are 0x10; bit 0 and bits 5-7 are not
// looked at, and a high byte alone, or the words beside them, count nothing.
TEST(SegaC2DecodeProbe, TheCoinCounterCountsAtItsTwoWords) {
    struct Case {
        u32 address;
        u16 data;
        bool byte_high;
        u32 counted;
    };
    for (const Case c : {Case{0x880134, 0x10, false, 1}, Case{0x880334, 0x10, false, 1},
                         Case{0x880134, 0xf1, false, 1}, Case{0x880334, 0x31, false, 1},
                         Case{0x880134, 0x12, false, 0}, Case{0x880134, 0x18, false, 0},
                         Case{0x880134, 0x00, false, 0}, Case{0x880134, 0x10, true, 0},
                         Case{0x880132, 0x10, false, 0}, Case{0x880136, 0x10, false, 0},
                         Case{0x880336, 0x10, false, 0}}) {
        SCOPED_TRACE(c.address);
        SCOPED_TRACE(c.data);
        BoardRig board("columns");
        const u32 before = coin_counts[0];
        if (c.byte_high) {
            board.write<u8>(c.address, u8(c.data));
        } else {
            board.write<u16>(c.address, c.data);
        }
        EXPECT_EQ(coin_counts[0] - before, c.counted);
        // The line is let go again: the next write counts once more.
        board.write<u16>(0x880134, 0x10);
        EXPECT_EQ(coin_counts[0] - before, c.counted + 1);
    }
}

// Words 0-1 are the data port and 2-3 the control port, 4-7 read the H/V counter, 8-15 read 0;
// writes past word 3 reach neither port. A byte stands in both halves of the word it is written
// to, and a status read lets go of a control word's first half.
TEST(SegaC2DecodeProbe, TheVdpWindowDecodesItsWords) {
    BoardRig board("columns");
    const auto control = [&](u32 word, u16 value) { board.write<u16>(vdp + 2 * word, value); };
    const auto at = [&](u32 word, u16 address, u32 code) {
        control(word, u16((code & 3) << 14 | (address & 0x3fff)));
        control(word, u16((code >> 2) << 4 | address >> 14));
    };
    control(2, 0x8f02);  // step 2
    at(2, 0x1000, 1);
    board.write<u16>(vdp, 0xa1b2);
    board.write<u16>(vdp + 2, 0xc3d4);
    // Words 4-7 are no port: as a register write 0x8f10 would make the step 16, as data it would
    // land at 0x1004.
    for (u32 word = 4; word < 8; ++word) board.write<u16>(vdp + 2 * word, 0x8f10);
    board.write<u16>(vdp, 0x5566);
    board.write<u16>(vdp + 2, 0x7788);
    board.write<u8>(vdp + 1, 0x3c);  // a low byte
    board.write<u8>(vdp, 0x4d);      // a high byte
    at(3, 0x1000, 0);
    for (const u16 word : {0xa1b2, 0xc3d4, 0x5566, 0x7788, 0x3c3c, 0x4d4d}) {
        EXPECT_EQ(board.read<u16>(vdp + (word & 1 ? 2 : 0)), word);
    }

    const u16 status = board.read<u16>(vdp + 4);
    EXPECT_EQ(status & 0xfff3, 0x3400);
    EXPECT_EQ(board.read<u16>(vdp + 6), status);
    const u16 counter = board.read<u16>(vdp + 8);
    for (u32 word = 5; word < 8; ++word) EXPECT_EQ(board.read<u16>(vdp + 2 * word), counter);
    for (u32 word = 8; word < 16; ++word) EXPECT_EQ(board.read<u16>(vdp + 2 * word), 0) << word;

    // The first half of an address, let go by a status read: 0x8f04 is a register write again.
    control(2, 0x5000);
    board.read<u16>(vdp + 6);
    control(3, 0x8f04);
    at(2, 0x1010, 1);
    board.write<u16>(vdp, 0x1111);
    board.write<u16>(vdp, 0x2222);
    control(2, 0x8f02);
    at(2, 0x1010, 0);
    for (const u16 word : {0x1111, 0x0000, 0x2222}) EXPECT_EQ(board.read<u16>(vdp), word);
}

// Pixel (column, row) of pattern p: 1-15, a place of its own along each row, shifted by the row
// and by the pattern.
u32 sprite_pixel(u32 p, u32 column, u32 row) { return (column + 2 * row + 3 * p) % 15 + 1; }

// A sprite of w x h cells at (x, y) by its words: its top line is y - 128, its first column at
// picture x - 128 (bitmap x - 120); columns of cells take patterns down each column, its own flips
// mirror the cells and the pixels; only what lies on the 320 x 224 picture shows, and nothing
// wraps round to the other side.
TEST(SegaC2DecodeProbe, ASpritePartlyOffAnEdgeShowsItsPartThere) {
    constexpr u32 first_pattern = 5, sprite_table = 0xd800;  // register 5 = 0x6c, as at start
    struct Case {
        const char* edge;
        int x, y, w, h;
    };
    for (const Case c :
         {Case{"left", 125, 228, 1, 1}, Case{"right", 445, 228, 1, 1}, Case{"top", 228, 125, 1, 1},
          Case{"bottom", 228, 348, 1, 1}, Case{"left, four cells wide", 100, 228, 4, 1},
          Case{"right, two cells wide", 442, 228, 2, 1},
          Case{"top, two cells high", 228, 116, 1, 2},
          Case{"bottom, two cells high", 228, 344, 1, 2},
          Case{"top left corner", 124, 124, 2, 2}}) {
        for (int flips = 0; flips < 4; ++flips) {
            const bool flip_x = flips & 1, flip_y = flips & 2;
            SCOPED_TRACE(testing::Message()
                         << c.edge << (flip_x ? ", flip x" : "") << (flip_y ? ", flip y" : ""));
            C2 chip;
            BoardRig& board = chip.board;
            for (u32 p = first_pattern; p < first_pattern + 4; ++p) {
                for (u32 row = 0; row < 8; ++row) {
                    u32 bits = 0;
                    for (u32 column = 0; column < 8; ++column) {
                        bits |= sprite_pixel(p, column, row) << (28 - 4 * column);
                    }
                    chip.vram(p * 32 + row * 4, {u16(bits >> 16), u16(bits)});
                }
            }
            const u16 name = u16(first_pattern | flip_x << 11 | flip_y << 12 | 1 << 13);
            chip.vram(sprite_table,
                      {u16(c.y), u16((c.w - 1) << 10 | (c.h - 1) << 8), name, u16(c.x)});
            board.draw();
            int wrong = 0;
            for (int line = 0; line < 224; ++line) {
                for (int at = 8; at < 328; ++at) {
                    const int dx = at - (c.x - 120), dy = line - (c.y - 128);
                    u32 expected = 0;
                    if (dx >= 0 && dx < 8 * c.w && dy >= 0 && dy < 8 * c.h) {
                        const int cell = dx / 8, row = flip_y ? 8 * c.h - 1 - dy : dy;
                        const int column = flip_x ? c.w - 1 - cell : cell;
                        const u32 p = u32(int(first_pattern) + column * c.h + row / 8);
                        const int px = flip_x ? 7 - dx % 8 : dx % 8;
                        expected = 0x110 + sprite_pixel(p, u32(px), u32(row % 8));
                    }
                    if (board.color_at(at, line) != expected && wrong++ == 0) {
                        ADD_FAILURE() << "at " << at << ", " << line << ": "
                                      << board.color_at(at, line) << " for " << expected;
                    }
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

}  // namespace
}  // namespace vesk
