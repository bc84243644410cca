// Nichibutsu's blitter mahjong boards at the edges of what the program can set: a source address
// that runs past the end of the graphics ROM goes on from its start, a bank that begins beyond it
// selects the first, a rectangle across a side of its frame goes on at the other side of that
// frame and nowhere else, and each port range ends where its map line does. After a machine
// reset, the controller's latches are as its reset leaves them and each frame and bank pointer
// agrees with the memory.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/bits.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/control_probe.h"
#include "support/reset_probe.h"

namespace vesk {
namespace {

// Every ROM empty (a program of NOPs), so that only the test writes the ports.
class Board : public BoardRig {
public:
    explicit Board(const char* game) : BoardRig(game, [](const RomFile&, std::span<u8>) {}) {}

    void outs(u32 port, std::initializer_list<int> values) {
        for (const int value : values) out(port++, u8(value));
    }

    std::vector<u32> row(int x, int y, int count) {
        draw();
        std::vector<u32> pens;
        for (int n = 0; n < count; ++n) pens.push_back(color_at(x + n, y));
        return pens;
    }
};

std::span<u8> gfx() { return region_bytes(REGION_TYPE_GFX1); }

// The last two bytes of the graphics ROM and its first two: the nibbles 1 to 8, low first.
void mark_the_ends() {
    const std::span<u8> rom = gfx();
    rom[rom.size() - 2] = 0x21;
    rom[rom.size() - 1] = 0x43;
    rom[0] = 0x65;
    rom[1] = 0x87;
}

const std::vector<u32> one_to_eight{1, 2, 3, 4, 5, 6, 7, 8};

TEST(MahjongEdges, ASourcePastTheEndOfTheGraphicsRomGoesOnFromItsStart) {
    {
        // Eight-bit pens, the look-up table entry n = n (written complemented); a bank of
        // 20000h bytes from bits 7, 6, 1 and 0 of port E0h, then a word address. Ports 90h-95h
        // are the source's low and high bytes, the far corner's x and y (complemented), and the
        // size across and down less one, the last write drawing: the near corner is the far one
        // less the size, and one line less again, so the four bytes across lie at x 13 - 3 = 10 to
        // 13 (two dots each: dots 20-27) on line 51 - 1 = 50.
        Board board("apparel");
        mark_the_ends();
        for (int n = 0; n < 16; ++n) board.out(0xc0 + n, u8(~n));
        const u32 last_pair = u32(gfx().size()) - 2;
        const u32 bank = last_pair / 0x20000, word = last_pair % 0x20000 / 2;
        board.out(0xe0, u8((bank & 3) | (bank & 0x0c) << 4));
        board.outs(0x90, {int(word & 0xff), int(word >> 8), ~(10 + 3), ~(50 + 1), 3, 0});
        EXPECT_EQ(board.row(20, 50, 8), one_to_eight) << "apparel";
    }
    {
        // A pixel a nibble; bank 3 of 10000h bytes in bits 7-6 of port B0h, then a byte address.
        // The same six registers at 90h, without the extra line: x 27 - 7 = 20 to 27, a dot each,
        // on line 50.
        Board board("pastelgl");
        mark_the_ends();
        for (int n = 0; n < 16; ++n) board.out(0xc0 + n, u8(n));
        const u32 last_pair = u32(gfx().size()) - 2;
        ASSERT_EQ(last_pair / 0x10000, 3u);
        board.out(0xb0, 0xc0);
        const u32 address = last_pair % 0x10000;
        board.outs(0x90, {int(address & 0xff), int(address >> 8), ~(20 + 7), ~50, 7, 0});
        EXPECT_EQ(board.row(20, 50, 8), one_to_eight) << "pastelgl";
    }
    {
        // The layered frame reads from its 24-bit address plus 2; the table as written. Ports
        // 0x60-0x6d are the layer's registers in order: the flags (0xd0: shown, upright, clear
        // pens left alone), scroll x and scroll y (low byte, then high: x 0x1b2 is -2 x 0x1b2 - 156
        // = -1024 dots, a whole frame, so frame x 0 is the screen's left), the source address
        // (0x65-0x67), the size across and down less one, and the far corner's x and y, each
        // complemented, low byte then high. Each byte across is two dots: x 10-13 are dots 20-27,
        // the eight nibbles.
        Board board("sailorws");
        mark_the_ends();
        for (int n = 0; n < 16; ++n) board.out(0x70 + n, u8(n));
        const u32 address = u32(gfx().size()) - 4;
        board.outs(0x60, {0xd0, 0xb2, 1, 0xff, 1});
        board.out(0x67, u8(address >> 16));
        board.out(0x66, u8(address >> 8));
        board.out(0x65, u8(address));
        board.outs(0x68, {3, 0, ~(10 + 3) & 0xff, 3, ~51 & 0xff, 1});
        EXPECT_EQ(board.row(20, 50, 8), one_to_eight) << "sailorws";
    }
}

TEST(MahjongEdges, ABankThatBeginsBeyondTheGraphicsRomSelectsTheFirst) {
    // Panic Stadium's bank is the whole byte at port 60h, 20000h bytes a bank. Each rectangle
    // starts at word 1 of its bank: in the first bank that is byte 2, not the ROM's first byte.
    Board board("pstadium");
    board.out(0x06, 0x04);  // upright
    for (int n = 0; n < 16; ++n) board.write(0xf000 + n, u8(n));
    const u32 banks = (u32(gfx().size()) + 0x1ffff) / 0x20000;
    gfx()[0] = 0x87;
    gfx()[2] = 0x21;
    gfx()[(banks - 1) * 0x20000 + 2] = 0x43;
    // Ports 0x10, 0x20, 0x30 and 0x40 hold the low bytes of the far corner's x and y
    // (complemented) and of scroll x and y, and 0x50 their ninth bits (bits 0-3 in that order);
    // 0x00-0x01 the source word, 0x04-0x05 the size across and down less one (one byte here), the
    // write to 0x05 drawing. So each rectangle is the one byte at word 1, its far corner at x
    // ~(511 - 10) and y ~(510 - y), under scroll x 0x1ff and scroll y 15.
    const auto blit_at_row = [&](int bank, int y) {
        board.out(0x60, u8(bank));
        board.out(0x10, u8(511 - 10));
        board.out(0x20, u8(510 - y));
        board.out(0x40, 15);
        board.out(0x30, 0xff);
        board.out(0x50, 0x01 | ((510 - y) >> 8) << 1 | 0x04);
        board.outs(0x00, {1, 0});
        board.outs(0x04, {0, 0});
    };
    blit_at_row(int(banks - 1), 300);
    blit_at_row(int(banks), 302);
    blit_at_row(0xff, 304);
    EXPECT_EQ(board.row(20, 300, 2), (std::vector<u32>{3, 4})) << "the last bank";
    EXPECT_EQ(board.row(20, 302, 2), (std::vector<u32>{1, 2})) << "the first bank past it";
    EXPECT_EQ(board.row(20, 304, 2), (std::vector<u32>{1, 2})) << "bank ffh";
}

TEST(MahjongEdges, ARectangleAcrossASideOfItsFrameGoesOnAtTheOtherSide) {
    {
        // 512 pixels across: pair columns 255 and 256 are pixels 510-511 and 0-1. Every ROM byte
        // 21h gives pen 1 to the left pixel and 2 to the right, through table entries 10h + n
        // (written complemented). The far pair column 256 and line 51 go in complemented, size x 1
        // and y 0; the blitter starts size y + 1 lines above the far line: line 50.
        Board board("apparel");
        std::ranges::fill(gfx(), 0x21);
        for (int n = 0; n < 16; ++n) board.out(0xc0 + n, u8(~(0x10 + n)));
        board.outs(0x90, {0, 0, ~(255 + 1), ~(50 + 1), 1, 0});
        EXPECT_EQ(board.row(510, 50, 2), (std::vector<u32>{0x11, 0x12})) << "apparel, right";
        EXPECT_EQ(board.row(0, 50, 2), (std::vector<u32>{0x11, 0x12})) << "apparel, left";
        EXPECT_EQ(board.row(2, 50, 2), (std::vector<u32>{0, 0})) << "apparel, past it";
    }
    {
        // 1,024 pixels across, 640 shown: scroll x 17fh (-2 x 17fh - 156 = -922) shows frame
        // pixels 1020-1023 at 98-101 and 0-3 at 102-105. Ports 60h-69h: flags d0h (shown,
        // upright, transparent), scroll x 17fh, scroll y 1ffh (line l at l), source 0, size x 3 and
        // y 0; then the far corner complemented, ten bits across and nine down (line 51 draws line
        // 50), its last byte drawing.
        Board board("sailorws");
        std::ranges::fill(gfx(), 0x21);
        for (int n = 0; n < 16; ++n) board.out(0x70 + n, u8(0x10 + n));
        board.outs(0x60, {0xd0, 0x7f, 1, 0xff, 1, 0, 0, 0, 3, 0});
        const int far = 511 + 2;  // the rectangle's far pair column, past the frame's 512
        board.outs(0x6a, {~far & 0xff, (~far >> 8) & 3, ~51 & 0xff, 1});
        EXPECT_EQ(board.row(98, 50, 8),
                  (std::vector<u32>{0x11, 0x12, 0x11, 0x12, 0x11, 0x12, 0x11, 0x12}))
            << "sailorws, across the side";
        EXPECT_EQ(board.row(106, 50, 2), (std::vector<u32>{0, 0})) << "sailorws, past it";
    }
    {
        // 512 lines down: scroll y 13dh shows frame line l at (l + 13dh - 15) mod 512, so that
        // lines 510, 511, 0 and 1 show at 300-303. Scroll x ffh with its ninth bit shows column c
        // at c. The destination registers hold 511 - the far pair column (10: pixels 20-21) and
        // 510 - the far line (top + 3, past 511); port 50h holds their ninth bits (bits 0, 1) and
        // the scrolls' (bits 2, 3).
        Board board("pstadium");
        board.out(0x06, 0x04);  // upright
        std::ranges::fill(gfx(), 0x21);
        for (int n = 0; n < 16; ++n) board.write(0xf000 + n, u8(0x10 + n));
        const int top = 510;  // the rectangle's first line
        board.out(0x40, 0x3d);
        board.out(0x30, 0xff);
        board.out(0x10, u8(511 - 10));
        board.out(0x20, u8(510 - 3 - top));
        board.out(0x50, 0x01 | 0x04 | 0x08 | (((510 - 3 - top) & 0x1ff) >> 8) << 1);
        board.outs(0x00, {0, 0});
        board.outs(0x04, {0, 3});
        for (const int line : {510, 511, 0, 1}) {
            EXPECT_EQ(board.row(20, (line + 302) % 512, 2), (std::vector<u32>{0x11, 0x12}))
                << "pstadium, frame line " << line;
        }
        EXPECT_EQ(board.row(20, 304, 2), (std::vector<u32>{0, 0})) << "pstadium, past it";
    }
}

TEST(MahjongDecodes, EachPortRangeFromItsFirstAddressToItsLastAndTheFirstPastIt) {
    {
        // Below 80h a read is of the sample ROM, at (low byte << 8) | high byte.
        Board board("mjsikaku");
        const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
        samples[0x0012] = 0x5a;
        samples[0x7f34] = 0xa5;
        EXPECT_EQ(board.in(0x1200), 0x5a) << "port 00h";
        EXPECT_EQ(board.in(0x347f), 0xa5) << "port 7fh";
        EXPECT_EQ(board.in(0x3480), 0xff) << "port 80h: no sample";
    }
    {
        // The 32-byte table at 20h-3fh: 20h-2fh the first bytes of pens 0-15, 30h-3fh their
        // second, each kept complemented. Every ROM byte f0h draws pen 0 on the left and 15 on
        // the right.
        Board board("mjsikaku");
        std::ranges::fill(gfx(), 0xf0);
        board.out(0x20, u8(~0x01));
        board.out(0x2f, u8(~0x01));
        board.out(0x3f, u8(~0x03));
        board.out(0x40, 0x00);  // past the table: nothing
        board.outs(0x60, {0, 0, ~(10 + 0), ~(50 + 1), 0, 0});
        // Red is the first byte's bits 0-2 << 1 with the second's bit 0, green's low bit the
        // second's bit 1: pen 0 red 2; pen 15 red 3, green 1.
        EXPECT_EQ(board.row(20, 50, 2), (std::vector<u32>{0x002, 0x013}));
    }
    {
        // A layer's block: 0 status, 1 the ROM byte at its address, then 16 table entries.
        Board board("sailorws");
        gfx()[0x1234] = 0x77;
        board.outs(0x65, {0x34, 0x12, 0});
        board.out(0x65, 0x34);
        EXPECT_EQ(board.in(0x60), 0xfe) << "port 60h";
        EXPECT_EQ(board.in(0x61), 0x77) << "port 61h";
        std::ranges::fill(gfx(), 0xff);
        board.out(0x70, 0x21);
        board.out(0x7f, 0x22);
        board.outs(0x60, {0xd0, 0xb2, 1, 0xff, 1, 0, 0, 0, 0, 0, ~10 & 0xff, 3, ~51 & 0xff});
        board.out(0x6e, 0x00);  // past the registers: nothing
        board.out(0x6f, 0x00);
        board.out(0x6d, 1);
        EXPECT_EQ(board.row(20, 50, 2), (std::vector<u32>{0x22, 0x22})) << "entry 15 at 7fh";
        board.out(0x80, 0x00);  // the next layer's flags and its last register, not layer 0's table
        board.out(0x8f, 0x33);
        board.out(0x6d, 1);
        EXPECT_EQ(board.row(20, 50, 2), (std::vector<u32>{0x22, 0x22})) << "80h-8fh";
    }
    {
        // Scandal Mahjong's table at ports 40h-4fh, written as it stands into the selected bank;
        // 3fh is nothing and 50h the scroll (data 1: scroll 0, so the picture stays).
        Board board("scandal");
        std::ranges::fill(gfx(), 0xf0);
        board.out(0x06, 0x04);  // upright
        board.out(0x20, 3);
        board.out(0x40, 0x21);
        board.out(0x4f, 0x22);
        board.out(0x3f, 0x33);
        board.out(0x50, 0x01);
        board.outs(0x00, {0, 0, ~10, ~51, 0, 0});
        EXPECT_EQ(board.row(20, 50, 2), (std::vector<u32>{0x21, 0x22})) << "scandal";
    }
    {
        // Niyanpai's layer 0 at 240400h: the status word, the ROM byte in the word at +2,
        // fourteen registers of a word each (+1ch and +1eh nothing), and the table from +20h
        // to +3eh; 240440h is past it.
        Board board("niyanpai");
        const auto reg = [&](int n, int value) { board.write<u16>(0x240400 + 2 * n, u16(value)); };
        gfx()[0x1234] = 0x77;
        reg(7, 0);
        reg(6, 0x12);
        reg(5, 0x34);
        EXPECT_EQ(board.read<u16>(0x240400), 0xfffe) << "240400h";
        EXPECT_EQ(board.read<u16>(0x240402) & 0xff, 0x77) << "240402h";
        std::ranges::fill(gfx(), 0xf0);
        board.write<u16>(0x240420, 0x21);
        board.write<u16>(0x24043e, 0x22);
        board.write<u16>(0x240440, 0x33);
        const int values[] = {0xd0, 0xb2, 1, 0xff, 1, 0, 0, 0, 0, 0, ~10 & 0xff, 3, ~51 & 0xff};
        for (int n = 0; n < 13; ++n) reg(n, values[n]);
        reg(14, 0);
        reg(15, 0);
        reg(13, 1);
        EXPECT_EQ(board.row(20, 50, 2), (std::vector<u32>{0x21, 0x22})) << "niyanpai";
    }
}

TEST(MahjongResets, TheControllerTakesItsResetValuesAndTheOldestBoardKeepsItsOwn) {
    const auto reset = [](BoardRig& board) {
        request_machine_reset();
        board.run_frames(1);
    };
    {
        Board board("mjsikaku");
        const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
        samples[0x0012] = 0x11;
        samples[0x8012] = 0x22;
        hold_active_low(IPT_START1, 1, true);  // bit 0 of the first row
        board.run_frames(1);
        board.out(0xb0, 0x10);  // data bit 4 is the bank's bit 0: bank 1, from 8000h
        board.out(0xa0, 0xfe);  // the first row
        EXPECT_EQ(board.in(0x1200), 0x22);
        EXPECT_EQ(board.in(0xa0) & 1, 0);
        reset(board);
        EXPECT_EQ(board.in(0x1200), 0x11) << "sound bank 0";
        EXPECT_EQ(board.in(0xa0), 0xff) << "key select ffh: no row";
    }
    {
        // The medal board's hopper sensor reads in bit 1 of the status; its reset value is 1. A
        // write to B0h with bit 2 set turns it over, to 0.
        Board board("seiham");
        board.out(0xb0, 0x04);
        EXPECT_EQ(board.in(0x90) & 2, 0);
        reset(board);
        EXPECT_EQ(board.in(0x90) & 2, 2);
    }
    {
        Board board("pastelgl");
        hold_active_low(IPT_START1, 1, true);
        board.run_frames(1);
        board.out(0xa0, 0xfe);
        EXPECT_EQ(board.in(0xa0) & 1, 0);
        reset(board);
        EXPECT_EQ(board.in(0xa0) & 1, 0) << "no reset: the row stays selected";
    }
}

TEST(MahjongResets, TheSoundCpusBankStaysWhereItsLatchPutItAndInsideItsRom) {
    const struct {
        const char* game;
        u32 port;
    } cases[] = {{"niyanpai", 0x50}, {"sailorws", 0x50}, {"pstadium", 0x04}};
    for (const auto& c : cases) {
        Board board(c.game);
        // Bank 2 (data bits 0-1) begins at 8000h + 2 x 8000h.
        region_base(REGION_TYPE_CPU2)[0x18000] = 0x5c;
        board.out(c.port, 0x82, 1);
        EXPECT_EQ(board.read(0x8000, 1), 0x5c) << c.game;
        request_machine_reset();
        board.run_frames(1);
        EXPECT_EQ(board.read(0x8000, 1), 0x5c) << c.game << ", after the reset";
        // Bank 3 would begin at 20000h, the end of the 128 KB ROM: it goes round to its start.
        region_base(REGION_TYPE_CPU2)[0] = 0xc5;
        board.out(c.port, 0x83, 1);
        EXPECT_EQ(board.read(0x8000, 1), 0xc5) << c.game << ", bank 3";
    }
}

TEST(MahjongResets, AResetLeavesEveryFrameAgreeingWithTheMemory) {
    for (const char* game :
         {"mjsikaku", "hyhoo", "apparel", "gionbana", "hanamomo", "pstadium", "galkoku", "pastelgl",
          "sailorws", "mjgottsu", "mscoutm", "niyanpai"}) {
        expect_reset_keeps_caches({game, 1});
    }
}

}  // namespace
}  // namespace vesk
