// Pacific Novelty's windows from their first address to their last, and the addresses just
// outside them: Mr. F. Lea's tile, sprite and colour windows and its I/O CPU's three PSGs; the
// bitplane board's planes, coprocessor registers, colour RAM banks, copied table and colour ports.
#include <gtest/gtest.h>

#include <set>

#include "audio/psg/ay8910.h"
#include "support/colors_changed.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// A tile write's offset picks the cell (its low ten bits) and the code's bit 8 (bit 10): code
// 0x12 or 0x112 in cell 0 at (0, 0), or in cell 0x3df (column 31, row 30) at (248, 240), the
// last the screen shows. The colour window just past takes no tile.
TEST(MrfleaDecodeProbe, EachTileWriteReachesTheCellAndCodeItsAddressNames) {
    struct Case {
        u32 address;
        u32 code;
        Rectangle shown;
    };
    const Case cases[] = {
        {0xe000, 0x012, pixel(0, 0)}, {0xe3df, 0x012, pixel(248, 240)},
        {0xe400, 0x112, pixel(0, 0)}, {0xe7df, 0x112, pixel(248, 240)},
        {0xe800, 0x012, nowhere},
    };
    for (const Case& c : cases) {
        BoardRig board("mrflea", graphics_of(0));
        board.write(c.address, 0x12);
        EXPECT_EQ(corner_of({.set = 1, .code = c.code}), c.shown) << std::hex << c.address;
        if (c.code == 0x012) {
            EXPECT_EQ(corner_of({.set = 1, .code = 0x112}), nowhere) << std::hex << c.address;
        }
    }
}

// The sprite list's first entry at 0xec00 and its last at 0xecfc; an entry's code written at
// byte 3 (address bit 0 set) takes bit 8. Each at (x - 3, y - 13).
TEST(MrfleaDecodeProbe, TheSpriteListsFirstAndLastEntries) {
    struct Case {
        u32 entry;
        u8 y, x;
        u32 code_at;
        u32 code;
        Rectangle shown;
    };
    const Case cases[] = {
        {0xec00, 50, 60, 0xec02, 0x035, pixel(57, 37)},
        {0xecfc, 100, 100, 0xecff, 0x134, pixel(97, 87)},
        {0xecfc, 100, 100, 0xecfe, 0x034, pixel(97, 87)},
    };
    for (const Case& c : cases) {
        BoardRig board("mrflea", graphics_of(0));
        board.write(c.entry, c.y);
        board.write(c.entry + 1, c.x);
        board.write(c.code_at, u8(c.code));
        EXPECT_EQ(corner_of({.set = 0, .code = c.code}), c.shown) << std::hex << c.code_at;
    }
}

// Two bytes a colour from 0xe800 to 0xe83f; the tile window before it and the byte past it hold
// no colour.
TEST(MrfleaDecodeProbe, ThePaletteWindowsFirstAndLastColour) {
    const std::pair<u32, std::set<u32>> cases[] = {
        {0xe7ff, {}}, {0xe800, {0}}, {0xe83f, {31}}, {0xe840, {}}};
    for (const auto& [address, changed] : cases) {
        BoardRig board("mrflea");
        EXPECT_EQ(colors_changed_by([&] { board.write(address, 0xff); }), changed)
            << std::hex << address;
    }
}

// The I/O CPU's PSG ports: each chip's select (0x41, 0x45, 0x47) and data (0x40, 0x44, 0x46)
// reach that chip alone; 0x42 and 0x43 reach none.
TEST(MrfleaDecodeProbe, EachPsgsSelectAndDataPorts) {
    constexpr int io_cpu = 1;
    struct Case {
        u8 select, data;
        int chip;  // -1: none
    };
    const Case cases[] = {{0x41, 0x40, 0}, {0x45, 0x44, 1}, {0x47, 0x46, 2}, {0x43, 0x42, -1}};
    for (const Case& c : cases) {
        BoardRig board("mrflea");
        board.out(c.select, 0x02, io_cpu);
        board.out(c.data, 0x5a, io_cpu);
        for (int chip = 0; chip < 3; ++chip) {
            AY8910_write(chip, 0, 0x02);
            EXPECT_EQ(AY8910_read(chip), chip == c.chip ? 0x5a : 0x00)
                << "chip " << chip << " by port " << std::hex << int(c.data);
        }
    }
}

// Plane 0 alone written (port 0x50 = 0x01): the window's first byte is pixels 0-7 of row 0, its
// last pixels 248-255 of row 255; each byte's first pixel is its top bit. The coprocessor's
// register just past takes no pixel.
TEST(ThiefDecodeProbe, ThePlaneWindowsFirstAndLastByte) {
    struct Case {
        u32 address;
        u8 data;
        int x, y;  // the one pixel of pen 1
    };
    const Case cases[] = {{0xc000, 0x80, 0, 0}, {0xdfff, 0x01, 255, 255}, {0xe000, 0x80, -1, -1}};
    for (const Case& c : cases) {
        BoardRig board("thief");
        board.out(0x50, 0x01);
        board.write(c.address, c.data);
        board.draw();
        if (c.x < 0) {
            EXPECT_TRUE(board.extent_of(1).empty()) << std::hex << c.address;
            continue;
        }
        EXPECT_EQ(board.extent_of(1), pixel(c.x, c.y)) << std::hex << c.address;
        EXPECT_EQ(board.read(c.address), c.data) << std::hex << c.address;
    }
}

// R0 at 0xe000 and R8 at 0xe008, each read back as stored; a byte written just past (0xe009)
// leaves R8 and the x mask it orders as they were: the mask, read at R7 (0xe007), is the bit that
// the blit's x (R2) names by its low three bits, counted up from bit 0 while R8 bit 0 is set
// (down from bit 7 while it is clear), so R2 = 3 reads 1 << 3 = 0x08, not 0x10.
TEST(ThiefDecodeProbe, TheCoprocessorsFirstAndLastRegister) {
    BoardRig board("thief");
    board.write(0xe000, 0x34);
    board.write(0xe002, 0x03);
    board.write(0xe008, 0x11);
    board.write(0xe009, 0x00);
    EXPECT_EQ(board.read(0xe000), 0x34);
    EXPECT_EQ(board.read(0xe008), 0x11);
    EXPECT_EQ(board.read(0xe007), 0x08);
}

// The colour RAM: 64 bytes at 0xe080-0xe0bf in each of 16 banks, the bank from the low four bits
// of 0xe0c0; bank 0x10 is bank 0 again.
TEST(ThiefDecodeProbe, TheColourRamsBanksAtTheirFirstAndLastByte) {
    BoardRig board("thief");
    const auto bank = [&](u8 b) { board.write(0xe0c0, b); };
    bank(0x00);
    board.write(0xe080, 0x11);
    board.write(0xe0bf, 0x22);
    bank(0x0f);
    board.write(0xe080, 0x33);
    board.write(0xe0bf, 0x44);
    EXPECT_EQ(board.read(0xe080), 0x33);
    EXPECT_EQ(board.read(0xe0bf), 0x44);
    bank(0x10);
    EXPECT_EQ(board.read(0xe080), 0x11);
    EXPECT_EQ(board.read(0xe0bf), 0x22);
}

// The table copied from the PROMs' bytes 0x290-0x2af shows at 0xe010-0xe02f; past it, 0xe030 is
// no ROM (a byte written there is what reads back).
TEST(ThiefDecodeProbe, TheCopiedTablesFirstAndLastByte) {
    BoardRig board("thief", numbered_regions({REGION_TYPE_CPU2},
                                             [](u32 offset) { return u8(offset ^ 0xa5); }));
    EXPECT_EQ(board.read(0xe010), u8(0x290 ^ 0xa5));
    EXPECT_EQ(board.read(0xe02f), u8(0x2af ^ 0xa5));
    board.write(0xe030, 0x77);
    EXPECT_EQ(board.read(0xe030), 0x77);
}

// Ports 0x70-0x7f set colours 0-15; 0x6f and 0x80 none.
TEST(ThiefDecodeProbe, TheColourPortsFirstAndLast) {
    const std::pair<u8, std::set<u32>> cases[] = {
        {0x6f, {}}, {0x70, {0}}, {0x7f, {15}}, {0x80, {}}};
    for (const auto& [port, changed] : cases) {
        BoardRig board("thief");
        EXPECT_EQ(colors_changed_by([&] { board.out(port, 0x2d); }), changed)
            << std::hex << int(port);
    }
}

}  // namespace
}  // namespace vesk
