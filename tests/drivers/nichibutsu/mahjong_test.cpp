// Nichibutsu's mahjong boards. The graphics ROM is 21h, 43h over and over, so that a blit of two
// bytes draws the nibbles 1, 2, 3 and 4.
#include <gmock/gmock.h>

#include "base/bits.h"
#include "core/regions.h"
#include "drivers/nichibutsu/mahjong/controller.h"
#include "support/board_rig.h"
#include "support/fake_host.h"

namespace vesk {
namespace {

using testing::ElementsAre;

struct BusWrite {
    u32 port;
    // An int, so that the cases can give a complemented value such as ~0b0110 as it stands; its
    // low byte is what the port needs.
    int data;
};

class Board : public BoardRig {
public:
    // The loader callback fills nothing in, so the graphics come from the pattern written here:
    // low nibble first, each pair of bytes gives 1, 2, 3, 4.
    explicit Board(const char* game) : BoardRig(game, [](const RomFile&, std::span<u8>) {}) {
        const std::span<u8> rom = region_bytes(REGION_TYPE_GFX1);
        for (size_t n = 0; n < rom.size(); ++n) rom[n] = n % 2 ? 0x43 : 0x21;
    }

    // To consecutive ports.
    void outs(u32 port, std::initializer_list<int> values) {
        for (const int value : values) out(port++, value);
    }

    // Four pixels of a row, from a pair's column, through the registers at `port`.
    void blit(u32 port, int column, int row) {
        // The blitter steps back from a complemented far corner, by size x pairs and size y + 1
        // lines. With sizes 1 and 0 (two bytes, one row), column 10 and row 50 go out as ~11 and
        // ~51 and the pixels start at (20, 50). The last write, size y, starts the blit.
        outs(port, {0, 0, ~(column + 1), ~(row + 1), 1, 0});
    }

    std::vector<u32> pixels(int x, int y) {
        draw();
        return {color_at(x, y), color_at(x + 1, y), color_at(x + 2, y), color_at(x + 3, y)};
    }
};

TEST(MahjongBlitter, DrawsForwardsBackwardsAndFlipped) {
    Board board("apparel");
    // The table starts at entry 1, as no nibble is 0, and takes its values complemented. Nibble 3
    // gets ffh, which isn't drawn, so the background's 0 shows there.
    board.outs(0xc1, {~11, ~12, ~0xff, ~14});
    board.blit(0x90, 10, 50);
    EXPECT_THAT(board.pixels(20, 50), ElementsAre(11, 12, 0, 14));

    board.out(0x96, 0x01);
    // Size 254 is 1 complemented, for a blit that runs leftwards. Stepping 254 pairs back from 11
    // + 254 gives pair 11, so nibble 1 lands at x 23 and nibble 4 at x 20.
    board.outs(0x90, {0, 0, ~(11 + 254), ~61, 254, 0});
    EXPECT_THAT(board.pixels(20, 60), ElementsAre(14, 0, 12, 11));

    board.out(0x96, 0x04);
    EXPECT_THAT(board.pixels(488, 205), ElementsAre(14, 0, 12, 11)) << "the old picture turns";
    board.blit(0x90, 10, 70);
    EXPECT_THAT(board.pixels(488, 183), ElementsAre(14, 0, 12, 11));

    // Bit 2 stays set, so the picture keeps its place and the zeros can only come from bit 3,
    // which blanks the screen.
    board.out(0x96, 0x0c);
    EXPECT_THAT(board.pixels(488, 183), ElementsAre(0, 0, 0, 0));
}

TEST(MahjongBlitter, ScrollMovesOldPicturesButNotNewOnes) {
    Board board("apparel");
    board.out(0xc1, ~11);
    board.blit(0x90, 10, 50);
    board.out(0xf0, 6);
    board.blit(0x90, 20, 50);
    EXPECT_EQ(board.pixels(20, 55)[0], 11u);
    EXPECT_EQ(board.pixels(40, 50)[0], 11u);
}

TEST(MahjongBlitter, IsBusyAfterTooMuchWorkUntilTheNextFrame) {
    Board board("apparel");
    // Bit 0 reads 1 while the blitter is free. This blit of 30 x 20 = 600 bytes leaves it so; the
    // single byte after it tips it over, so the work of successive blits must add up.
    board.outs(0x94, {29, 19});
    EXPECT_EQ(board.in(0x90) & 1, 1);
    board.outs(0x94, {0, 0});
    EXPECT_EQ(board.in(0x90) & 1, 0);
    board.run_frames(2);
    EXPECT_EQ(board.in(0x90) & 1, 1);
}

// Each pass makes its port writes and then repeats the same blit. The first byte holds the top
// bits of the three colour parts and the second the lower ones: 10, 011, 101 and 01, 1, 0 join as
// 1001, 0111, 1010, or 97ah. Iemoto's 16-bit parts are the same with zeros below. The last two
// boards set no table: their parts begin with 00, 100, 001, the bits of the graphics byte 21h.
TEST(MahjongBlitter, BuildsWideColours) {
    const struct {
        const char* game;
        u32 blitter;
        std::vector<std::vector<BusWrite>> passes;
        u32 pen;
    } cases[] = {
        {"mjsikaku", 0x60, {{{0x21, ~0b10'011'101}, {0x31, ~0b01'1'0}}}, 0x97a},
        {"secolove", 0x90, {{{0xc1, ~0b10'011'101}}, {{0xe0, 0x20}, {0xc1, ~0b01'1'0}}}, 0x97a},
        {"iemoto",
         0x40,
         {{{0xe0, 0x20}, {0x21, ~0b10'011'101}, {0x31, ~0b01'1'0}}},
         0b10010'01110'101000},
        {"bijokkoy", 0x90, {{{0xe0, 0x04}}, {{0xe0, 0x24}}}, 0b00001'10000'001001},
        {"hyhoo", 0x90, {{{0xe0, 0x04}}, {{0xe0, 0x24}}}, 0b00001'10000'001001},
    };
    for (const auto& c : cases) {
        Board board(c.game);
        for (const auto& pass : c.passes) {
            for (const BusWrite& write : pass) board.out(write.port, write.data);
            board.blit(c.blitter, 10, 50);
        }
        EXPECT_EQ(board.pixels(20, 50)[0], c.pen) << c.game;
    }
}

TEST(MahjongController, BanksTheSampleRomAndStaysInsideIt) {
    {
        Board board("mjsikaku");
        region_base(REGION_TYPE_SOUND1)[0x19234] = 7;
        board.out(0x10, 1);
        board.out(0xb0, 0x10);
        // This board swaps the halves of the port address: 3412h reads offset 1234h of the bank at
        // 18000h, hence 19234h. Scandal, below, takes it unswapped: 8000h + 3412h = b412h.
        EXPECT_EQ(board.in(0x3412), 7);
        board.out(0x10, 3);
        board.out(0xb0, 0x50);  // 48000h, which is 18000h again
        EXPECT_EQ(board.in(0x3412), 7);
    }
    Board board("scandal");
    region_base(REGION_TYPE_SOUND1)[0xb412] = 9;
    board.out(0xb0, 0x40);
    EXPECT_EQ(board.in(0x3412), 9);
}

TEST(MahjongController, ScansOneRowOfKeysAndDealsOutTheSwitches) {
    Board board("pstadium");
    fake_host.hold(KEY_F);
    board.run_frames(2);
    // Rows are selected by a low bit. F pulls bit 4 low in row 1 (fdh); with two rows selected at
    // once (fch) no key is seen.
    for (const auto& [select, keys] : {std::pair{0xfd, 0xef}, {0xfe, 0xff}, {0xfc, 0xff}}) {
        board.out(0xa0, select);
        EXPECT_EQ(board.in(0xa0), keys);
    }
    EXPECT_EQ(board.in(0xf8), 0xff);
    EXPECT_EQ(board.in(0x12), 0xff);
}

// While a hopper pays out, each write with bit 2 set turns its coin sensor over.
TEST(MahjongController, TheHopperSensorTurnsOverAtEachWrite) {
    {
        Board board("seiham");
        const auto sensor = [&board] { return bit(board.in(0x90), 1); };
        EXPECT_TRUE(sensor());
        board.out(0xb0, 0x04);
        EXPECT_FALSE(sensor());
        board.out(0xb0, 0x04);
        EXPECT_TRUE(sensor());
        board.out(0xb0, 0x04);
        // The third pulse left the sensor low, so reading it high now shows that clearing bit 2
        // sets it back to rest.
        board.out(0xb0, 0x00);
        EXPECT_TRUE(sensor());
    }
    // Maikobana reads the sensor but has no hopper to turn it; Gionbana has no sensor.
    for (const auto& [game, sensor_port] :
         {std::pair{"hanaoji", 0xfd}, {"maiko", 0xff}, {"gionbana", 0xff}}) {
        Board board(game);
        board.out(0xf0, 0x04);
        EXPECT_EQ(board.in(0xc0), sensor_port) << game;
    }
}

// The controller reads and writes by the wiring that it is given, whatever the game.
TEST(MahjongController, GoesByTheWiringItIsGiven) {
    Board board("gionbana");
    // Configured after the board is built, to replace Gionbana's own wiring. In this order the
    // high nibbles of both switch banks share a byte: a5h and 3ch would read a3h.
    nbctl_configure({.switches = SwitchOrder::nibbles, .hopper = true});
    const u8 first = input_port_read(0), second = input_port_read(1);
    EXPECT_EQ(board.in(0xf1), (first & 0xf0) | second >> 4);
    board.out(0xf0, 0x04);
    EXPECT_EQ(board.in(0xc0), 0x00);
}

TEST(Pastelgl, DrawsANibbleAPixel) {
    Board board("pastelgl");
    // These values aren't complemented. Entry 1 gives colour 9, and 10h in entry 2 lets the nibble
    // itself through; port b0h adds 16. So nibbles 1, 2, 3 give 25, 18, 16, and the second row
    // goes straight on with 4, 1, 2, without starting at a new byte.
    board.outs(0xc1, {9, 0x10});
    board.out(0xb0, 0x10);
    board.outs(0x90, {0, 0, ~22, ~51, 2, 1});
    EXPECT_THAT(board.pixels(20, 50), ElementsAre(25, 18, 16, 0));
    EXPECT_THAT(board.pixels(20, 51), ElementsAre(16, 25, 18, 0));
}

TEST(Gionbana, TheUpperLayerCoversAndIsErased) {
    Board board("gionbana");
    const auto set_clut = [&](std::initializer_list<u8> colors) {
        u32 address = 0xf001;
        for (const u8 color : colors) board.write(address++, color);
    };
    board.out(0x40, 0x85);  // bank 5, for the CPU as for the blitter
    set_clut({1, 2, 3, 4});
    EXPECT_EQ(board.read(0xf001), 0);
    board.out(0xe0, 1);
    board.blit(0x20, 10, 50);
    set_clut({5, 6, 7, 8});
    board.out(0xe0, 2);
    board.blit(0x20, 10, 50);
    EXPECT_THAT(board.pixels(20, 50), ElementsAre(5, 6, 7, 8));

    // The upper layer held 5, 6, 7, 8. Both ffh and 7fh clear its pixels instead of leaving them,
    // so the lower layer's 1, 2 and 4 show through.
    set_clut({0xff, 0x7f, 9, 0xff});
    board.blit(0x20, 10, 50);
    EXPECT_THAT(board.pixels(20, 50), ElementsAre(1, 2, 9, 4));
}

TEST(Pstadium, DrawsWithNineBitPositionsAndCommandsItsSoundCpu) {
    Board board("pstadium");
    board.write(0xf001, 11);
    board.out(0x10, ~11);
    board.out(0x20, ~301 & 0xff);
    board.out(0x30, 0xff);
    board.out(0x40, 15);
    board.out(0x50, 0b0101);
    board.outs(0x04, {1, 0});
    EXPECT_EQ(board.pixels(20, 300)[0], 11u);
    // Key select bit 5, now low, also switches the display off.
    board.out(0xa0, 0xdf);
    EXPECT_EQ(board.pixels(20, 300)[0], 0u);

    region_base(REGION_TYPE_CPU2)[0x18000] = 7;
    board.out(0x80, 0x55);
    board.run_frames(1);
    // The last argument picks the sound CPU's bus. 82h keeps the command and maps ROM 18000h at
    // 8000h; 03h clears the command and maps another bank.
    board.out(0x04, 0x82, 1);
    EXPECT_EQ(board.in(0x00, 1), 0x55);
    EXPECT_EQ(board.read(0x8000, 1), 7);
    board.out(0x04, 0x03, 1);
    EXPECT_EQ(board.in(0x00, 1), 0);
    EXPECT_EQ(board.read(0x8000, 1), 0);
}

// Flags, no scroll, address 0, two bytes by one row, and the place (20, 50).
constexpr int layer_blit[] = {0xd0, 0xb2, 1, 0xff, 1, 0, 0, 0, 1, 0, ~11, 3, ~51, 1};

TEST(Sailorws, BothLayersShareThePalette) {
    Board board("sailorws");
    const auto blit = [&](u32 port) {
        for (const int value : layer_blit) board.out(port++, value);
    };
    board.outs(0x71, {1, 2, 3, 4});
    // Only ffh is transparent here: the 0 covers the lower layer's 2.
    board.outs(0x91, {0xff, 0, 200, 0xff});
    blit(0x60);
    blit(0x80);
    EXPECT_THAT(board.pixels(20, 50), ElementsAre(1, 0, 200, 4));

    board.outs(0x65, {0xff, 0xff, 0xff});
    // The address is taken when its low byte is written, so that byte is written again after the
    // upper two.
    board.out(0x65, 0xff);
    EXPECT_EQ(board.in(0x61), 0x21) << "an address beyond the ROM";
}

TEST(Sailorws, ShiftsItsSwitchesOut) {
    Board board("sailorws");
    board.out(0xf6, ~0x10);
    u16 switches = 0;
    for (int n = 0; n < 16; ++n) {
        // The switches leave through bit 7, one for each write to port 52h, and the first read
        // becomes bit 0.
        switches |= (board.in(0x51) >> 7) << n;
        board.out(0x52, 0xc0);
    }
    EXPECT_EQ(switches, 0xffdf);
    board.out(0x55, 0x0f);
    EXPECT_EQ(board.in(0x51), 0xf0);
}

TEST(Sailorws, TwoPassesMakeEightBits) {
    Board board("mscoutm");
    std::ranges::copy(std::array<u8, 8>{1, 0, 0x21, 0x43, 1, 0, 0x65, 0x87},
                      region_base(REGION_TYPE_GFX1));
    board.out(0xf0, 1);
    board.outs(0xe0, {0xd4, 0xb2, 1, 0xff, 1});
    board.outs(0xea, {~11, 3, ~51, 1});
    board.out(0x40, 0x40);
    // The address isn't written again: the first picture's two size bytes and two data bytes leave
    // it at the second's. The passes supply the low and the high nibble, so pixel 0 is 51h, plus 1
    // from the table and 100h for the second layer.
    board.outs(0xea, {~11, 3, ~51, 1});
    EXPECT_THAT(board.pixels(20, 50), ElementsAre(0x152, 0x163, 0x174, 0x185));
}

TEST(Niyanpai, DrawsItsTopLayerAndCommandsItsSoundCpu) {
    Board board("niyanpai");
    board.write<u16>(0x240822, 5);
    u32 address = 0x2407fe;
    // The address steps before each write, so the first goes to 240800h. The third layer's pens
    // start at 200h, which makes colour 5 read 205h.
    for (const int value : layer_blit) board.write<u16>(address += 2, value & 0xff);
    EXPECT_EQ(board.pixels(20, 50)[0], 0x205u);

    board.write<u16>(0x200000, 0x0100);
    board.run_frames(1);
    EXPECT_EQ(board.in(0x30, 1), 1);
    board.out(0x40, 0, 1);
    EXPECT_EQ(board.in(0x30, 1), 0);
    EXPECT_EQ(board.read<u16>(0x280000), 0xf27f);
}

}  // namespace
}  // namespace vesk
