// The Leland boards probed from their words: every port where each game's windows and extra reads
// put it, the analog controls' bytes, each bank family's banks, the master's interrupt lines, the
// background's tile and colour from its map, the DAC bytes of each row heard at the output.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/cpu_interface.h"
#include "core/input_port.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/rom_loader.h"
#include "core/scheduler.h"
#include "drivers/dataeast/port_values.h"
#include "drivers/leland/leland.h"
#include "drivers/leland/leland_access.h"
#include "support/board_rig.h"
#include "support/heard.h"
#include "support/port_reads.h"
#include "support/serial_eeprom_probe.h"
#include "support/state_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr int MASTER = 0;
constexpr int SLAVE = 1;

u8 probe(int port) { return u8(own_port_value(port)); }

void set_all_ports() {
    for (int port = 0; port < 16; ++port) set_port(port, own_port_value(port));
}

// A port read where the handler puts it: the named bits of `port`, but those in `skip`.
struct PortAt {
    u32 address;
    int port;
    u8 skip = 0;
};

void expect_reads(BoardRig& board, const std::vector<PortAt>& reads) {
    for (const PortAt& read : reads) {
        const u8 mask = u8(named_bits(read.port) & ~read.skip);
        EXPECT_EQ(board.in(read.address) & mask, probe(read.port) & mask)
            << "port " << read.port << " at " << std::hex << read.address;
    }
}

struct Windows {
    const char* game;
    std::vector<PortAt> reads;
};

// The I/O window's input offsets: 0 port 0, 1 port 1 (bit 0 the slave's halt), 0x10 port 2, 0x11
// port 3 (bit 0 the EEPROM's data); offsets that an extra read takes over are left out.
std::vector<PortAt> io_window(u32 base, bool first_and_third = true,
                              std::vector<PortAt> extra = {}) {
    std::vector<PortAt> reads = {{base + 1, 1, 0x01}, {base + 0x11, 3, 0x01}};
    if (first_and_third) {
        reads.push_back({base, 0});
        reads.push_back({base + 0x10, 2});
    }
    reads.insert(reads.end(), extra.begin(), extra.end());
    return reads;
}

const std::vector<PortAt> teamqb_extra = {{0x7c, 10}, {0x7f, 11}};

const Windows windows[] = {
    {"cerberus", io_window(0x80, false)},
    {"mayhem", io_window(0xc0)},
    {"powrplay", io_window(0x80)},
    {"wseries", io_window(0x80)},
    {"alleymas", io_window(0xc0)},
    {"dangerz", io_window(0x80)},
    {"basebal2", io_window(0xc0)},
    {"dblplay", io_window(0x40)},
    {"strkzone", io_window(0x40)},
    {"redlin2p", io_window(0xc0, false)},
    {"quarterb", io_window(0x80)},
    {"viper", io_window(0xc0)},
    {"teamqb", io_window(0x80, true, teamqb_extra)},
    {"aafb", io_window(0xc0, true, teamqb_extra)},
    {"aafbb", io_window(0x40, true, teamqb_extra)},
    {"aafbc", io_window(0x40, true, teamqb_extra)},
    {"aafbd2p", io_window(0x40, true, teamqb_extra)},
    {"offroad",
     [] {
         std::vector<PortAt> both = io_window(0xc0);
         for (const PortAt& read : io_window(0x80)) both.push_back(read);
         return both;
     }()},
    {"offroadt", io_window(0x40)},
    {"pigout", io_window(0x40, true, {{0x7f, 4}})},
};

TEST(LelandPorts, EveryPortReadsWhereItsGamesWindowsPutIt) {
    for (const Windows& w : windows) {
        SCOPED_TRACE(w.game);
        BoardRig board(w.game);
        set_all_ports();
        expect_reads(board, w.reads);
        // The analog select: port (data & 0x0F) + 4 through 0xFD.
        for (const int port : {4, 5}) {
            board.out(0xfe, u8(0x30 | (port - 4)));
            const u8 mask = u8(named_bits(port));
            EXPECT_EQ(board.in(0xfd) & mask, probe(port) & mask) << "analog port " << port;
        }
    }
}

// The analog controls' bytes after one read, each from its state at a reset: trackball positions
// from 512, dials and wheels counting from 0, Redline's pedals through the encoder.
TEST(LelandPorts, EachAnalogControlReadsTheByteItsRuleGives) {
    struct Read {
        u32 address;
        u8 expected;
    };
    struct Case {
        const char* game;
        std::vector<std::pair<int, u8>> ports;
        std::vector<Read> reads;
    };
    const Case cases[] = {
        // X 512 + 16 = 0x210, Y 512 - 16 = 0x1f0.
        {"dangerz", {{4, 0x10}, {5, 0xf0}}, {{0xf8, 0x10}, {0xfc, 0xf0}, {0xf4, 0x81}}},
        {"viper", {{4, 0x10}, {5, 0xf0}}, {{0xa4, 0x81}, {0xb8, 0x10}, {0xbc, 0xf0}}},
        // The dials keep bits 6-7 of ports 0 and 2, bit 5 the direction, the count below it.
        {"cerberus", {{0, 0x40}, {2, 0x80}, {4, 0x05}, {5, 0xfb}}, {{0x80, 0x45}, {0x90, 0xa5}}},
        {"redlin2p",
         {{0, 0xa0}, {2, 0x40}, {4, 0x10}, {5, 0xf0}},
         {{0xc0, 0xbf}, {0xd0, 0xcf}, {0xfb, 0x10}, {0xf8, 0x90}}},
        {"offroad", {{7, 0x03}, {8, 0xfe}, {9, 0x22}}, {{0xf9, 0x03}, {0xfb, 0x82}, {0xf8, 0x1f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (const auto& [port, value] : c.ports) set_port(port, value);
        for (const Read& read : c.reads) {
            EXPECT_EQ(board.in(read.address), read.expected) << std::hex << read.address;
        }
    }
}

// Danger Zone's trackball positions stop at 0 and 1023: X moved by 120 a read five times from
// 512 stays at 1023, then comes back 120 from there; Y moved by -120 a read stays at 0.
TEST(LelandPorts, TheTrackballsPositionsStopAt0And1023) {
    BoardRig board("dangerz");
    for (int n = 1; n <= 5; ++n) {
        set_port(4, u16((n * 120) & 0xff));
        set_port(5, u16((-n * 120) & 0xff));
        board.in(0xf4);
    }
    EXPECT_EQ(board.in(0xf8), 0xff) << "X 1023";
    EXPECT_EQ(board.in(0xfc), 0x00) << "Y 0";
    EXPECT_EQ(board.in(0xf4), 0xc0) << "X's bits 8-9, Y's";
    set_port(4, u16((4 * 120) & 0xff));
    EXPECT_EQ(board.in(0xf8), u8(1023 - 120)) << "back from the edge";
}

// --- Banks --------------------------------------------------------------------------------------

// Region CPU1 with the byte offset >> 12 at each offset a bank may start at, placed so that the
// games that rotate their master's ROM see it there after the rotation.
RomFiller bank_marks(bool rotated) {
    std::map<u32, std::vector<u8>> marks;
    for (const u32 offset : {0x02000u, 0x0a000u, 0x10000u, 0x12000u, 0x18000u, 0x1a000u, 0x1c000u,
                             0x20000u, 0x24000u, 0x28000u, 0x30000u, 0x38000u}) {
        const u32 block = offset & ~0x7fffu;
        const u32 at =
            rotated && offset >= 0x10000 ? block + ((offset - block + 0x2000) & 0x7fff) : offset;
        marks[at] = {u8(offset >> 12)};
    }
    return region_with(REGION_TYPE_CPU1, marks);
}

struct BankCase {
    u8 master = 0;     // port 0xF0
    u8 top = 0;        // bits 6-7 of port 0xFE
    u8 port_a = 0xff;  // the AY-8910's port A: bits 2 and 5 the alternate bank
    u8 bank1;          // the mark at 0x2000
    u8 bank2;          // the mark at 0xA000, or 0 for the battery RAM
};

struct Family {
    const char* game;
    bool rotated;
    u32 io;
    std::vector<BankCase> cases;
};

const Family families[] = {
    {"mayhem",
     false,
     0xc0,
     {{.port_a = 0x00, .bank1 = 0x10, .bank2 = 0},
      {.port_a = 0x04, .bank1 = 0x1c, .bank2 = 0x24},
      {.port_a = 0x20, .bank1 = 0x10, .bank2 = 0x18}}},
    {"dangerz",
     false,
     0x80,
     {{.master = 0, .bank1 = 0x02, .bank2 = 0x0a},
      {.master = 1, .bank1 = 0x12, .bank2 = 0x1a},
      {.master = 1, .top = 0x80, .bank1 = 0x12, .bank2 = 0}}},
    {"basebal2",
     false,
     0xc0,
     {{.top = 0xc0, .bank1 = 0x30, .bank2 = 0},
      {.top = 0x80, .bank1 = 0x28, .bank2 = 0},
      {.top = 0x00, .port_a = 0x04, .bank1 = 0x1c, .bank2 = 0x24},
      {.top = 0x00, .port_a = 0x00, .bank1 = 0x10, .bank2 = 0x18}}},
    {"redlin2p",
     true,
     0xc0,
     {{.master = 0, .bank1 = 0x10, .bank2 = 0x0a},
      {.master = 1, .bank1 = 0x18, .bank2 = 0},
      {.master = 2, .bank1 = 0x02, .bank2 = 0x0a}}},
    {"viper",
     true,
     0xc0,
     {{.master = 1, .bank1 = 0x10, .bank2 = 0x0a},
      {.master = 6, .bank1 = 0x18, .bank2 = 0},
      {.master = 3, .bank1 = 0x02, .bank2 = 0x0a}}},
    {"offroad",
     true,
     0xc0,
     {{.master = 5, .bank1 = 0x28, .bank2 = 0x0a},
      {.master = 7, .bank1 = 0x38, .bank2 = 0x0a},
      {.master = 4, .bank1 = 0x20, .bank2 = 0x0a},
      {.master = 1, .bank1 = 0x02, .bank2 = 0}}},
};

TEST(LelandBanks, EachFamilysRegistersPutTheBanksItsTableGives) {
    for (const Family& family : families) {
        BoardRig board(family.game, bank_marks(family.rotated));
        for (const BankCase& c : family.cases) {
            SCOPED_TRACE(testing::Message() << family.game << " master " << int(c.master) << " top "
                                            << int(c.top) << " port A " << int(c.port_a));
            board.out(family.io + 0x0a, 7);  // port A an output
            board.out(family.io + 0x0b, 0x40);
            board.out(family.io + 0x0a, 14);
            board.out(family.io + 0x0b, c.port_a);
            board.out(0xfe, c.top);
            board.out(0xf0, c.master);
            EXPECT_EQ(board.read(0x2000), c.bank1);
            board.write(0xa000, 0xe7);
            if (c.bank2) {
                EXPECT_EQ(board.read(0xa000), c.bank2) << "the ROM, which takes no write";
            } else {
                EXPECT_EQ(board.read(0xa000), 0xe7) << "the battery RAM";
            }
        }
    }
}

// --- Video --------------------------------------------------------------------------------------

// The palette window, once I/O offset 9's bit 1 opens it, takes colours as BBGGGRRR (each gun's
// bits weighted 33, 71, 151, blue's two 71 and 151).
TEST(LelandVideo, ThePaletteWindowTakesEachGunFromItsBits) {
    BoardRig board("mayhem");
    board.out(0xc9, 0x0f);
    board.write(0xf000 + 1, 0x07);
    board.write(0xf000 + 2, 0x38);
    board.write(0xf000 + 3, 0xc0);
    EXPECT_EQ(palette_get_color(1), (Rgb{0xff, 0x00, 0x00}));
    EXPECT_EQ(palette_get_color(2), (Rgb{0x00, 0xff, 0x00}));
    EXPECT_EQ(palette_get_color(3), (Rgb{0x00, 0x00, 71 + 151}));
    EXPECT_EQ(board.read(0xf002), 0x38);
    board.out(0xc9, 0x0d);
    board.write(0xf000 + 2, 0x07);
    EXPECT_EQ(palette_get_color(2), (Rgb{0x00, 0xff, 0x00})) << "closed, the window takes nothing";
    EXPECT_EQ(board.read(0xf002), 0xff);
}

// A master program: `start` at 0 and, for interrupt mode 1, `handler` at 0x38.
std::vector<u8> master_program(const std::vector<u8>& start, const std::vector<u8>& handler) {
    std::vector<u8> program(0x38 + handler.size(), 0);
    std::ranges::copy(start, program.begin());
    std::ranges::copy(handler, program.begin() + 0x38);
    return program;
}

// Tile row 69, column 3 with graphics bank 0x18: its map byte at 0xA503 of region USER1, code
// 0xC5 | 0x100 (row bits) | 0x400 (bank bits 4-5), colour (code >> 2) & 0x38 = 0x30; every plane
// of its first pixel set.
RomFiller one_tile() {
    return [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region == REGION_TYPE_USER1) {
            std::fill(bytes.begin(), bytes.end(), u8{0});
            bytes[0xa503] = 0xc5;
        } else if (file.region->region == REGION_TYPE_GFX1) {
            std::fill(bytes.begin(), bytes.end(), u8{0});
            for (u32 plane = 0; plane < 3; ++plane) bytes[plane * 0x8000 + 0x5c5 * 8] = 0x80;
        }
    };
}

TEST(LelandVideo, ABackgroundTileComesFromTheMapAddressItsRowColumnAndBankGive) {
    BoardRig board("mayhem", one_tile());
    board.out(0xca, 7);
    board.out(0xcb, 0x40);
    board.out(0xca, 14);
    board.out(0xcb, 0x18);  // graphics bank 0x18
    board.out(0xcc, 24);    // scroll X: column 3 at x = 0
    board.out(0xcd, 0);
    board.out(0xce, u8(69 * 8));  // scroll Y: row 69 at y = 0
    board.out(0xcf, u8((69 * 8) >> 8));
    board.draw();
    EXPECT_EQ(board.color_at(0, 0), 0x37u);
    EXPECT_EQ(board.color_at(1, 0), 0x30u);
    EXPECT_EQ(board.color_at(0, 1), 0x30u);
    EXPECT_EQ(board.color_at(8, 0), 0x00u) << "the next column's tile 0";
    board.out(0xcc, 26);  // two pixels further: the pixel leaves the screen
    board.draw();
    EXPECT_EQ(board.color_at(0, 0), 0x30u);
    board.out(0xcc, 22);
    board.draw();
    EXPECT_EQ(board.color_at(2, 0), 0x37u);
}

// Each function of the port pairs (bit 3 the step): 1 the even latch and the data, 2 the data and
// the odd latch, 5 and 6 a byte and its latch, 3 a byte; read back the same ways.
TEST(LelandVideo, EachPortFunctionWritesAndReadsTheBytesItNames) {
    BoardRig board("mayhem");
    video_address(board, 0x2000, SLAVE);
    board.out(0x06, 0x11, SLAVE);  // even byte and latch
    board.out(0x05, 0x22, SLAVE);  // odd byte and latch
    video_address(board, 0x2002, SLAVE);
    board.out(0x09, 0x33, SLAVE);  // even latch 0x11, odd 0x33, then + 2
    board.out(0x0a, 0x44, SLAVE);  // 0x44, odd latch 0x22, then + 2
    board.out(0x0e, 0x55, SLAVE);  // even 0x55, then + 2
    board.out(0x0b, 0x66, SLAVE);  // the byte at 0x2008, then 0x2009
    board.out(0x0b, 0x77, SLAVE);
    video_address(board, 0x2000, SLAVE);
    const u8 bytes[] = {0x11, 0x22, 0x11, 0x33, 0x44, 0x22, 0x55, 0x00, 0x66, 0x77};
    for (const u8 byte : bytes) EXPECT_EQ(board.in(0x0b, SLAVE), byte);
    video_address(board, 0x2002, SLAVE);
    EXPECT_EQ(board.in(0x0d, SLAVE), 0x33) << "the odd byte, then + 2";
    EXPECT_EQ(board.in(0x0e, SLAVE), 0x44) << "the even byte";
    EXPECT_EQ(board.in(0x06, SLAVE), 0x55) << "without the step";
}

// The Ataxx boards' port windows in their own order: the function in offset bits 1-3, the step in
// bit 0, and on the slave bit 4 the transparent write; the slave's window at 0x60, the master's at
// 0xd0 (its address at 0xfff8-0xfff9, the slave's at 0xfffc-0xfffd).
TEST(LelandVideo, AtaxxsPortsTakeTheFunctionFromBits1To3AndTheStepFromBit0) {
    struct Cpu {
        int cpu;
        u32 window, address;
    };
    for (const Cpu c : {Cpu{SLAVE, 0x60, 0xfffc}, Cpu{MASTER, 0xd0, 0xfff8}}) {
        SCOPED_TRACE(c.cpu);
        BoardRig board("ataxx");
        const auto at = [&](u16 address) {
            board.write(c.address, u8(address >> 1), c.cpu);
            board.write(c.address + 1, u8(address >> 9), c.cpu);
        };
        const auto out = [&](u32 offset, u8 data) { board.out(c.window + offset, data, c.cpu); };
        const auto in = [&](u32 offset) { return board.in(c.window + offset, c.cpu); };
        at(0x2000);
        out(0x0c, 0x11);  // function 6: the even byte and its latch
        out(0x0a, 0x22);  // function 5: the odd byte and its latch
        at(0x2002);
        out(0x03, 0x33);  // function 1, stepping: even latch 0x11, odd 0x33
        out(0x05, 0x44);  // function 2, stepping: 0x44, odd latch 0x22
        out(0x0d, 0x55);  // function 6, stepping
        out(0x07, 0x66);  // function 3, stepping: the byte at 0x2008, then 0x2009
        out(0x07, 0x77);
        at(0x2000);
        for (const u8 byte : {0x11, 0x22, 0x11, 0x33, 0x44, 0x22, 0x55, 0x00, 0x66, 0x77}) {
            EXPECT_EQ(in(0x07), byte);
        }
        at(0x2002);
        EXPECT_EQ(in(0x0b), 0x33) << "the odd byte, then + 2";
        EXPECT_EQ(in(0x0d), 0x44) << "the even byte, then + 2";
        EXPECT_EQ(in(0x0c), 0x55) << "without the step";
        EXPECT_EQ(in(0x0c), 0x55);
        if (c.cpu == SLAVE) {
            at(0x2010);
            out(0x0c, 0xab);
            out(0x1c, 0x50);  // transparent: the low nibble written as 0 keeps 0xb
            EXPECT_EQ(in(0x0c), 0x5b);
        }
    }
}

// Each row's byte 160 plays on DAC 0 while the master keeps its enable bit clear; the stream stays
// silent until more than 300 bytes wait, then plays (byte - 128) << 6 at half volume.
TEST(LelandVideo, EachRowsDacByteIsHeardOnceEnoughWait) {
    // ld a,7; out (0xca),a; ld a,0x40; out (0xcb),a; ld a,14; out (0xca),a; xor a;
    // loop: out (0xcb),a; jr loop
    const std::vector<u8> program = {0x3e, 0x07, 0xd3, 0xca, 0x3e, 0x40, 0xd3, 0xcb, 0x3e,
                                     0x0e, 0xd3, 0xca, 0xaf, 0xd3, 0xcb, 0x18, 0xfc};
    BoardRig board("mayhem", region_with(REGION_TYPE_CPU1, {{0, program}}));
    for (u32 row = 0; row < 256; ++row) {
        video_address(board, u16(row * 256 + 160), SLAVE);
        board.out(0x06, 0xc0, SLAVE);
        board.out(0x05, 0x80, SLAVE);
    }
    fake_host.keep_samples = true;
    EXPECT_NEAR(heard(board, 1).mean(), 0, 1) << "256 bytes wait";
    heard(board, 2);
    EXPECT_NEAR(heard(board, 2).mean(), (0xc0 - 128) << 6 >> 1, 40);
    fake_host.keep_samples = false;
}

// A scroll change at the master's eighth interrupt of the frame (scanline 120) leaves the rows
// above it as the old scroll drew them: the patterned tiles light their first pixel in their first
// row, at x = 0 unscrolled and x = 5 scrolled by 3. The handler puts the scroll back at 0 at the
// sixteenth, below the screen.
TEST(LelandVideo, AScrollChangeMidFrameLeavesTheRowsAboveAsTheyWere) {
    const std::vector<u8> start = {0x31, 0x00, 0xf0, 0x21, 0x00, 0xe0, 0x36,
                                   0x00, 0xed, 0x56, 0xfb, 0x76, 0x18, 0xfd};
    const std::vector<u8> handler = {0x34,               // inc (hl)
                                     0x7e,               // ld a,(hl)
                                     0xe6, 0x0f,         // and 0x0f
                                     0x20, 0x03,         // jr nz,+3
                                     0xd3, 0xcc, 0x00,   // out (0xcc),a: scroll 0
                                     0xfe, 0x08,         // cp 8
                                     0x20, 0x04,         // jr nz,+4
                                     0x3e, 0x03,         // ld a,3
                                     0xd3, 0xcc,         // out (0xcc),a: scroll 3
                                     0xfb, 0xed, 0x4d};  // ei; reti
    const std::vector<u8> program = master_program(start, handler);
    BoardRig board("mayhem", [&](const RomFile& file, std::span<u8> bytes) {
        region_with(REGION_TYPE_CPU1, {{0, program}})(file, bytes);
        if (file.region->region == REGION_TYPE_GFX1) patterned_rom(file, bytes);
    });
    board.run_frames(3);
    EXPECT_EQ(board.color_at(0, 104), 7u) << "above: unscrolled";
    EXPECT_EQ(board.color_at(5, 104), 0u);
    EXPECT_EQ(board.color_at(5, 144), 7u) << "below: scrolled";
    EXPECT_EQ(board.color_at(0, 144), 0u);
}

// A write to row 100 at the master's tenth interrupt (scanline 152) shows from the next frame on:
// the handler turns the row's first byte over once a frame, and the picture holds the byte before.
TEST(LelandVideo, AWriteToARowTheBeamHasPassedShowsTheNextFrame) {
    const std::vector<u8> start = {0x31, 0x00, 0xf0,              // ld sp,0xf000
                                   0x3e, 0x00, 0x32, 0x00, 0xf8,  // the video address 0x6400
                                   0x3e, 0x32, 0x32, 0x01, 0xf8, 0x21,
                                   0x00, 0xe0, 0x36, 0x00,  // the count at 0xE000
                                   0xed, 0x56, 0xfb, 0x76, 0x18, 0xfd};
    const std::vector<u8> handler = {0x34,               // inc (hl)
                                     0x7e,               // ld a,(hl)
                                     0xe6, 0x0f,         // and 0x0f
                                     0xfe, 0x0a,         // cp 10
                                     0x20, 0x0a,         // jr nz,+10
                                     0x3a, 0x01, 0xe0,   // ld a,(0xe001)
                                     0xee, 0xff,         // xor 0xff
                                     0x32, 0x01, 0xe0,   // ld (0xe001),a
                                     0xd3, 0x06,         // out (0x06),a: the even byte
                                     0xfb, 0xed, 0x4d};  // ei; reti
    const std::vector<u8> program = master_program(start, handler);
    BoardRig board("mayhem", region_with(REGION_TYPE_CPU1, {{0, program}}));
    for (int frame = 0; frame < 4; ++frame) {
        board.run_frames(1);
        const u8 now = board.in(0x06);
        EXPECT_EQ(board.color_at(0, 100) >> 6, u32(~now >> 4 & 0x0f)) << frame;
    }
}

// What the foreground shows after a load is what the saved run's video RAM held, on either board.
TEST(LelandVideo, ALoadedStateShowsTheSavedForeground) {
    for (const char* game : {"mayhem", "ataxx"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        const bool ataxx = std::string_view(game) == "ataxx";
        const auto write_pixels = [&](u8 data) {
            if (ataxx) {
                board.write(0xfffc, u8(0x0a00 >> 1), SLAVE);
                board.write(0xfffd, u8(0x0a00 >> 9), SLAVE);
                board.out(0x6c, data, SLAVE);  // function 6, the even byte
            } else {
                video_address(board, 0x0a00, SLAVE);
                board.out(0x06, data, SLAVE);
            }
        };
        expect_a_load_to_show_the_saved_writes(
            board, [&] { write_pixels(0xa3); }, [&] { write_pixels(0x5c); },
            [&] {
                board.draw();
                return std::vector<u32>{board.color_at(0, 10) >> 6, board.color_at(1, 10) >> 6};
            });
    }
}

// The banks after a load: the page or the RAM that bank 2 showed, on the master of either board.
TEST(LelandBanks, ALoadedStateShowsTheSavedBanks) {
    {
        SCOPED_TRACE("Super Off-Road");
        BoardRig board("offroad", bank_marks(true));
        expect_a_load_to_show_the_saved_writes(
            board,
            [&] {
                board.out(0xf0, 1);
                board.write(0xa000, 0x3d);
            },
            [&] { board.out(0xf0, 5); },
            [&] {
                return std::vector<u32>{board.read(0x2000), board.read(0xa000)};
            });
    }
    {
        SCOPED_TRACE("Ataxx");
        BoardRig board("ataxx", bank_marks(true));
        expect_a_load_to_show_the_saved_writes(
            board,
            [&] {
                board.out(0xf4, 0x61);  // tile RAM page 1, bank 1 from 0x18000
                board.write(0xa000, 0x3d);
            },
            [&] {
                board.out(0xf4, 0x12);
                board.write(0xa000, 0x4e);
            },
            [&] {
                return std::vector<u32>{board.read(0x2000), board.read(0xa000)};
            });
    }
}

// The slave's banks: the small one at 0xF803 (bit 0: 0x1C000, else 0x10000), the large one at
// 0xC000 (0x10000 + 0x8000 a step, four bits of it), the Ataxx one at 0xFFFF.
TEST(LelandBanks, EachSlaveBankRegisterPicksItsPage) {
    const auto marks = [](u32 step, u32 count) {
        std::map<u32, std::vector<u8>> pieces;
        for (u32 n = 0; n < count; ++n) pieces[0x10000 + n * step] = {u8(0x40 + n)};
        pieces[0x2000] = {0x3f};
        return pieces;
    };
    {
        BoardRig board("mayhem", region_with(REGION_TYPE_CPU2, marks(0xc000, 2)));
        board.write(0xf803, 0x01, SLAVE);
        EXPECT_EQ(board.read(0x2000, SLAVE), 0x41);
        board.write(0xf803, 0xfe, SLAVE);
        EXPECT_EQ(board.read(0x2000, SLAVE), 0x40);
    }
    {
        // Viper's slave ROM is rotated twice: each mark sits 16 KB on in its block.
        std::map<u32, std::vector<u8>> pieces;
        for (u32 n = 0; n < 16; ++n) pieces[0x10000 + n * 0x8000 + 0x4000] = {u8(0x40 + n)};
        BoardRig board("viper", region_with(REGION_TYPE_CPU2, pieces));
        for (const auto& [data, seen] :
             {std::pair{0x00, 0x40}, {0x05, 0x45}, {0xf7, 0x47}, {0x0f, 0x4f}}) {
            board.write(0xc000, u8(data), SLAVE);
            EXPECT_EQ(board.read(0x4000, SLAVE), seen) << data;
        }
    }
    {
        BoardRig board("ataxx");
        board.write(0xffff, 0x00, SLAVE);
        const u8 first = board.read(0x2000, SLAVE);
        board.write(0xffff, 0x01, SLAVE);
        board.write(0xffff, 0x00, SLAVE);
        EXPECT_EQ(board.read(0x2000, SLAVE), first) << "0 shows the region from 0x2000";
    }
}

// The EEPROM through the master's lines: data in bit 4, clock bit 5 and select bit 6 of one port
// (I/O offset 9 on the Leland boards, with the slave and its lines left running; port 0x20 on the
// Ataxx boards), data out in bit 0 of another (I/O offset 0x11; port 0x20).
class LelandEeprom {
public:
    LelandEeprom(BoardRig& board, u32 lines, u32 data, u8 others)
        : board_(board), lines_(lines), data_(data), others_(others) {}
    void deselect() { put(0); }
    void select() { put(0x40); }
    void send(const std::string& bits) {
        for (const char b : bits) {
            const u8 level = u8(0x40 | (b == '1' ? 0x10 : 0));
            put(level);
            put(level | 0x20);
            put(level);
        }
    }
    u32 out() { return board_.in(data_)&1; }
    u32 clock_out() {
        put(0x60);
        const u32 value = out();
        put(0x40);
        return value;
    }

private:
    void put(u8 lines) { board_.out(lines_, u8(others_ | lines)); }
    BoardRig& board_;
    u32 lines_;
    u32 data_;
    u8 others_;
};

TEST(LelandPorts, TheEepromAnswersThroughTheMastersLines) {
    for (const auto& [game, io] : {std::pair{"mayhem", 0xc0u}, {"dblplay", 0x40u}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        LelandEeprom chip(board, io + 0x09, io + 0x11, 0x0d);
        expect_a_written_word_to_read_back(chip);
    }
}

// The Ataxx boards' larger EEPROM: unlocked, a word written at address 5 of 7 bits reads back
// after the read command's leading zero.
TEST(AtaxxBoard, TheEepromAnswersThroughPort0x20) {
    BoardRig board("ataxx");
    LelandEeprom chip(board, 0x20, 0x20, 0x00);
    for (const char* command : {"0000010011000000",  // unlock
                                "000001010"
                                "0000101"
                                "0001001000110100",  // word 5 = 0x1234
                                "000001100"
                                "0000101"}) {
        chip.deselect();
        chip.select();
        chip.send(command);
    }
    EXPECT_EQ(chip.out(), 0u);
    u32 word = 0;
    for (int n = 0; n < 16; ++n) word = word << 1 | chip.clock_out();
    EXPECT_EQ(word, 0x1234u);
}

void reset(BoardRig& board) {
    request_machine_reset();
    board.run_frames(2);
}

// A reset in the middle of a run: the palette window closed, the analog result 0xFF, the
// trackball back at 512; on the Ataxx boards the master bank 0.
TEST(LelandBanks, AResetLeavesWhatItsStepsGive) {
    {
        BoardRig board("dangerz");
        set_port(4, 0x40);
        board.out(0x89, 0x03);  // the palette window open
        EXPECT_NE(board.read(0xf000), 0xff);
        board.out(0xfe, 0x00);
        EXPECT_EQ(board.in(0xf8), 0x40);
        reset(board);
        EXPECT_EQ(board.read(0xf000), 0xff);
        EXPECT_EQ(board.in(0xfd), 0xff);
        EXPECT_EQ(board.in(0xf8), 0x00) << "512, the port not moved since";
        EXPECT_EQ(board.in(0xf4) & 0xc0, 0x80);
    }
    {
        BoardRig board("wsf", bank_marks(true));
        board.out(0xf4, 0x13);
        reset(board);
        EXPECT_EQ(board.read(0x2000), 0x02);
        board.write(0xa000, 0xe7);
        EXPECT_EQ(board.read(0xa000), 0x0a) << "the ROM again, not the battery RAM";
    }
}

// A master program that counts its IRQs at 0xE000: im 1, ei, halt in a loop; the handler at 0x38
// adds one and returns. Port `scanline_port`, when given, is written `scanline` first.
std::vector<u8> counting_program(u8 scanline_port, u8 scanline) {
    const std::vector<u8> start = {0x31, 0x00,          0xf0,  // ld sp,0xf000
                                   0x21, 0x00,          0xe0,  // ld hl,0xe000
                                   0x3e, scanline,             // ld a,scanline
                                   0xd3, scanline_port,        // out (port),a
                                   0xed, 0x56,                 // im 1
                                   0xfb,                       // ei
                                   0x76,                       // halt
                                   0x18, 0xfd};                // jr to the halt
    return master_program(start, {0x34, 0xfb, 0xed, 0x4d});    // inc (hl); ei; reti
}

// The early boards' master takes an IRQ at scanline 8 and every 16 after, 16 a frame; the Ataxx
// boards' one a frame, at the scanline it chose.
TEST(LelandBanks, TheMastersTimerInterruptsAsOftenAsItsBoardSays) {
    struct Case {
        const char* game;
        u8 port;
        u8 per_frame;
    };
    for (const Case c : {Case{"mayhem", 0x00, 16}, Case{"ataxx", 0xf8, 1}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, region_with(REGION_TYPE_CPU1, {{0, counting_program(c.port, 100)}}));
        board.run_frames(2);
        board.write(0xe000, 0);
        board.run_frames(3);
        EXPECT_EQ(board.read(0xe000), 3 * c.per_frame);
    }
}

// At VBLANK the master takes an NMI while any of port 1's bits 1-3 (the service switch and the
// coins) is low, and only then: a program that counts its NMIs at 0xE000, each handler dropping
// the line through I/O offset 2, under a DI that the NMI ignores.
TEST(LelandBanks, TheMastersNmiComesWithTheServiceAndCoinBits) {
    const std::vector<u8> start = {0x31, 0x00, 0xf0,  // ld sp,0xf000
                                   0x21, 0x00, 0xe0,  // ld hl,0xe000
                                   0xf3,              // di
                                   0x76,              // halt
                                   0x18, 0xfd};       // jr to the halt
    std::vector<u8> program(0x66 + 5, 0);
    std::ranges::copy(start, program.begin());
    const u8 handler[] = {0x34, 0xdb, 0xc2, 0xed, 0x45};  // inc (hl); in a,(0xc2); retn
    std::ranges::copy(handler, program.begin() + 0x66);
    for (const auto& [port_1, per_frame] :
         {std::pair{0xff, 0}, {0xfe, 0}, {0xfd, 1}, {0xfb, 1}, {0xf7, 1}, {0xef, 0}}) {
        SCOPED_TRACE(testing::Message() << "port 1 " << std::hex << port_1);
        BoardRig board("mayhem", region_with(REGION_TYPE_CPU1, {{0, program}}));
        set_port(1, u16(port_1));
        board.run_frames(2);
        board.write(0xe000, 0);
        board.run_frames(3);
        EXPECT_EQ(board.read(0xe000), 3 * per_frame);
    }
}

// --- The 80186 board's DACs at the output -------------------------------------------------------

void hold_cpus() {
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
}

// What a DAC plays at the output, a sample a step: (byte - 128) times its 6-bit volume, through
// the manually driven stream (DACs 2-6; Redline's 0-7 addressed by the port's bits 9-11, each
// byte with the volume the last write left) and the externally driven one (DAC 7's volume over
// the sample ROM between two addresses).
TEST(LelandSound, EachDacPlaysItsByteTimesItsVolume) {
    struct Case {
        const char* game;
        u8 byte;
        u8 volume;  // 0-63
    };
    for (const Case c :
         {Case{"quarterb", 0xc0, 63}, Case{"quarterb", 0x20, 40}, Case{"quarterb", 0x80, 63},
          Case{"redlin2p", 0xc0, 63}, Case{"redlin2p", 0x30, 21}, Case{"wsf", 0xff, 63},
          Case{"wsf", 0x00, 17}}) {
        SCOPED_TRACE(testing::Message() << c.game << " " << int(c.byte) << " " << int(c.volume));
        const bool external = std::string_view(c.game) == "wsf";
        BoardRig board(c.game, [&](const RomFile& file, std::span<u8> bytes) {
            patterned_rom(file, bytes);
            if (file.region->region == REGION_TYPE_SOUND1) std::ranges::fill(bytes, c.byte);
        });
        hold_cpus();
        const int rate = Machine->audio_sample_rate;
        sound_out16(board, 0xffa4, 0x2000 >> 10 << 6);  // the peripherals at 0x2000, in I/O
        sound_out16(board, 0xffa8, 0x0000);
        if (external) {
            sound_out16(board, 0xff5a,
                        u16(1'000'000 / rate));  // timer 1: DAC 7 at about the output's rate
            board.out(0x2000 + 0x280 + 0x43, u8(c.volume << 2), 2);
            board.out(0x2000 + 0x280 + 0x0e, 0x00, 2);  // stop at 0x10000
            board.out(0x2000 + 0x280 + 0x0f, 0x10, 2);
            board.out(0x2000 + 0x280 + 0x08, 0, 2);  // start
        } else if (std::string_view(c.game) == "redlin2p") {
            const u32 count = u32(7'000'000 / rate);
            board.out(0x2000 + 0x104, u8(count), 2);  // counter 2: DAC 2
            board.out(0x2000 + 0x104, u8(count >> 8), 2);
            const u32 port = 0x6000 + (2u << 9) + (u32(c.volume) << 3);
            for (int n = 0; n < 600; ++n) board.out(port, c.byte, 2);
        } else {
            const u32 count = u32(4'000'000 / rate);
            board.out(0x2000 + 0x104, u8(count), 2);  // counter 2: DAC 2
            board.out(0x2000 + 0x104, u8(count >> 8), 2);
            board.out(0x05, u8(c.volume << 2), 2);
            for (int n = 0; n < 600; ++n) board.out(0x04, c.byte, 2);
        }
        fake_host.keep_samples = true;
        const Waveform played = heard(board, 1);
        fake_host.keep_samples = false;
        ASSERT_GT(played.samples.size(), 400u);
        const int expected = (int(c.byte) - 128) * c.volume;
        for (size_t i = 20; i < 400; i += 19) EXPECT_NEAR(played.samples[i], expected, 2) << i;
    }
}

// The two other ways into the manual stream, heard at the output: block 5's register 4 writes DAC
// 2's value and register 6 its volume from bits 6-7 (times 85, over 4); block 4's pair makes a
// 10-bit sample, the odd byte over the even, played on DAC 6 as (value - 0x200) x 31, at the rate
// timer 0's maximum count gives it (2 MHz over the count).
TEST(LelandSound, Block5sVolumesAndThe10BitDacPlayAtTheirLevels) {
    struct Case {
        const char* what;
        bool ten_bit;
        u8 first, second;  // volume byte and value; or the even and odd bytes
        int expected;
    };
    for (const Case c : {Case{"block 5, volume bits 1", false, 0x40, 0xc0, 64 * 21},
                         Case{"block 5, volume bits 2", false, 0x80, 0x20, -96 * 42},
                         Case{"block 5, volume bits 3", false, 0xc0, 0x90, 16 * 63},
                         Case{"10 bits, 0x300", true, 0x00, 0x03, 0x100 * 31},
                         Case{"10 bits, 0x1f0", true, 0xf0, 0x01, -0x10 * 31}}) {
        SCOPED_TRACE(c.what);
        BoardRig board("quarterb");
        hold_cpus();
        const int rate = Machine->audio_sample_rate;
        sound_out16(board, 0xffa4, 0x2000 >> 10 << 6);  // the peripherals at 0x2000, in I/O
        sound_out16(board, 0xffa8, 0x0000);
        if (c.ten_bit) {
            sound_out16(board, 0xff52, u16(2'000'000 / rate));  // timer 0: DAC 6
            for (int n = 0; n < 600; ++n) {
                board.out(0x2000 + 0x200, c.first, 2);
                board.out(0x2000 + 0x201, c.second, 2);
            }
        } else {
            const u32 count = u32(4'000'000 / rate);
            board.out(0x2000 + 0x104, u8(count), 2);  // counter 2: DAC 2
            board.out(0x2000 + 0x104, u8(count >> 8), 2);
            board.out(0x2000 + 0x280 + 0x06, c.first, 2);
            for (int n = 0; n < 600; ++n) board.out(0x2000 + 0x280 + 0x04, c.second, 2);
        }
        fake_host.keep_samples = true;
        const Waveform played = heard(board, 1);
        fake_host.keep_samples = false;
        ASSERT_GT(played.samples.size(), 400u);
        for (size_t i = 20; i < 400; i += 19) EXPECT_NEAR(played.samples[i], c.expected, 2) << i;
    }
}

// --- The Ataxx boards ---------------------------------------------------------------------------

// Bits 0-3 pick bank 1 from the table (past the region's end, 0x2000); bits 4-5 what bank 2 shows:
// the ROM's 0xA000 (no writes), the battery RAM, or the tile RAM's page of bits 6-7.
TEST(AtaxxBoard, TheMasterBankPicksBank1AndWhatBank2Shows) {
    BoardRig board("ataxx", bank_marks(true));
    struct Case {
        u8 bank;
        u8 bank1;
    };
    for (const Case c : {Case{0x00, 0x02}, Case{0x01, 0x18}, Case{0x02, 0x20}, Case{0x03, 0x28},
                         Case{0x04, 0x02}, Case{0x0f, 0x02}}) {
        board.out(0xf4, c.bank);
        EXPECT_EQ(board.read(0x2000), c.bank1) << int(c.bank);
        board.write(0xa000, 0xe7);
        EXPECT_EQ(board.read(0xa000), 0x0a) << "the ROM";
    }
    board.out(0xf4, 0x10);
    board.write(0xa123, 0x5b);
    EXPECT_EQ(board.read(0xa123), 0x5b);
    EXPECT_EQ(leland::battery_ram()[0x123], 0x5b);
    board.out(0xf4, 0xe0);  // tile RAM page 3
    board.write(0xa123, 0x6c);
    EXPECT_EQ(leland::tile_ram()[0xc123], 0x6c);
    EXPECT_EQ(board.read(0xa123), 0x6c);
    EXPECT_EQ(leland::battery_ram()[0x123], 0x5b);
}

// Without the palette, 0xFFFC-0xFFFF walk the auxiliary ROM: address 1 (or 2, 0x20000 on), with
// the address's bit 0 as bit 16; with it, the window is the palette, 4 bits a component.
TEST(AtaxxBoard, TheUpperWindowIsTheAuxiliaryRomOrThePalette) {
    BoardRig board("wsf", numbered_regions({REGION_TYPE_USER1},
                                           [](u32 offset) { return u8(offset >> 16 ^ offset); }));
    board.write(0xfffc, 0x34);
    board.write(0xfffd, 0x12);
    board.write(0xfffe, 0x42);
    board.write(0xffff, 0x00);
    EXPECT_EQ(board.read(0xfffc), u8(0x01234 ^ 0x0));
    EXPECT_EQ(board.read(0xfffd), u8(0x11234 ^ 0x1));
    EXPECT_EQ(board.read(0xfffe), u8(0x20042 ^ 0x2));
    EXPECT_EQ(board.read(0xffff), u8(0x30042 ^ 0x3));
    board.write(0xf900, 0x66);
    EXPECT_EQ(board.read(0xf900), 0x66) << "the extra RAM";
    EXPECT_EQ(leland::battery_ram()[0x4000 + 0x100], 0x66);

    board.out(0xf4, 0x30);
    board.write(0xf80a, 0x9c);
    board.write(0xf80b, 0x03);
    EXPECT_EQ(palette_get_color(5), (Rgb{0x33, 0x99, 0xcc}));
}

TEST(AtaxxBoard, EveryPortReadsWhereItsHandlerReadsIt) {
    const auto check = [](const char* game, std::vector<PortAt> reads) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        set_all_ports();
        expect_reads(board, reads);
        return true;
    };
    const std::vector<PortAt> common = {{0xf6, 0}, {0xf7, 1, 0x01}, {0x20, 2, 0x01}};
    check("ataxx", common);
    std::vector<PortAt> wsf = common;
    wsf.insert(wsf.end(), {{0x0d, 3}, {0x0e, 4}, {0x0f, 5}});
    check("wsf", wsf);
    check("brutforc", wsf);
    std::vector<PortAt> indyheat = common;
    indyheat.insert(indyheat.end(), {{0x0d, 9}, {0x0e, 10}, {0x0f, 11}});
    check("indyheat", indyheat);

    // Indy Heat's analog select: a write of n at 0x0B makes port n + 6 the result at 0x09.
    BoardRig board("indyheat");
    set_all_ports();
    board.out(0x0b, 1);
    EXPECT_EQ(board.in(0x09) & named_bits(7), own_port_value(7) & named_bits(7));
    EXPECT_EQ(board.in(0x08), 0);
    EXPECT_EQ(board.in(0x0a), 0);
    EXPECT_EQ(board.in(0x0b), 0xff);
}

// The tile RAM's two bytes make the code, 15 bits: row 0x45, column 3 at 0x8503 and 0xC503.
TEST(AtaxxBoard, ABackgroundTileTakesItsCodeFromTheTileRamsTwoPages) {
    const auto tile = [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_GFX1) return;
        std::fill(bytes.begin(), bytes.end(), u8{0});
        for (u32 plane = 0; plane < 6; ++plane) bytes[plane * 0x10000 + 0x134 * 8] = 0x80;
    };
    BoardRig board("ataxx", tile);
    leland::tile_ram()[0x8503] = 0x34;
    leland::tile_ram()[0xc503] = 0x81;
    board.out(0xf0, 24);
    board.out(0xf1, 0);
    board.out(0xf2, u8(69 * 8));
    board.out(0xf3, u8((69 * 8) >> 8));
    board.draw();
    EXPECT_EQ(board.color_at(0, 0), 63u);
    EXPECT_EQ(board.color_at(1, 0), 0u);
}

// Each plane of a tile, a third (sixth) of region GFX1 apart, the first the pens' top bit: plane
// p's first row byte 0x80 >> p lights pixel p alone, with pen bit planes - 1 - p. Mayhem's tile
// 0x5C5 at row 69, column 3 in colours 0x30 on; Ataxx's 0x134 in colour 0.
TEST(LelandVideo, EachPlaneOfATileGivesItsOwnPenBit) {
    struct Case {
        const char* game;
        u32 planes, plane_bytes, code, colour;
    };
    for (const Case& c :
         {Case{"mayhem", 3, 0x8000, 0x5c5, 0x30}, Case{"ataxx", 6, 0x10000, 0x134, 0}}) {
        SCOPED_TRACE(c.game);
        const auto tile = [c](const RomFile& file, std::span<u8> bytes) {
            patterned_rom(file, bytes);
            if (file.region->region == REGION_TYPE_USER1 && c.planes == 3) {
                std::fill(bytes.begin(), bytes.end(), u8{0});
                bytes[0xa503] = 0xc5;
            } else if (file.region->region == REGION_TYPE_GFX1) {
                std::fill(bytes.begin(), bytes.end(), u8{0});
                for (u32 plane = 0; plane < c.planes; ++plane)
                    bytes[plane * c.plane_bytes + c.code * 8] = u8(0x80 >> plane);
            }
        };
        BoardRig board(c.game, tile);
        const u8 scroll = c.planes == 3 ? 0xcc : 0xf0;
        if (c.planes == 3) {
            board.out(0xca, 7);
            board.out(0xcb, 0x40);
            board.out(0xca, 14);
            board.out(0xcb, 0x18);  // graphics bank 0x18
        } else {
            leland::tile_ram()[0x8503] = 0x34;
            leland::tile_ram()[0xc503] = 0x81;
        }
        board.out(scroll, 24);
        board.out(scroll + 1, 0);
        board.out(scroll + 2, u8(69 * 8));
        board.out(scroll + 3, u8((69 * 8) >> 8));
        board.draw();
        for (u32 p = 0; p < c.planes; ++p) {
            EXPECT_EQ(board.color_at(int(p), 0), c.colour | 1u << (c.planes - 1 - p))
                << "plane " << p;
        }
        EXPECT_EQ(board.color_at(int(c.planes), 0), c.colour);
    }
}

}  // namespace
}  // namespace vesk
