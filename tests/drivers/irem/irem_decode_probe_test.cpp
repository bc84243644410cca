// The Irem M72, M90, M92, M107 and Sichuan II handlers that choose by the bits of their offset,
// from the first address of each case to the last and the first address past it, each case holding
// a value of its own: the palette windows and the M92's two banks behind one window, Major Title
// 2's EEPROM (one byte in each word of its range), the sound status word and command latch between
// the two CPUs, Pound for Pound's trackball ports, the sample address registers, the M90's and
// M107's video control registers, and Sichuan II's and the M90's input, bank and coin ports.
#include <gtest/gtest.h>

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/cabinet.h"
#include "core/input_port.h"
#include "core/input_port_list.h"
#include "core/regions.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/window_steps.h"
#include "video/palette.h"

namespace vesk {
namespace {

// xBBBBBGGGGGRRRRR, little-endian; the guns here are all or nothing.
void write_color(BoardRig& b, u32 address, u16 word) {
    b.write(address, u8(word));
    b.write(address + 1, u8(word >> 8));
}

constexpr u16 red = 0x001f, green = 0x03e0, blue = 0x7c00, white = 0x7fff;

Rgb rgb(u16 word) {
    const auto gun = [&](int low) { return u8((word >> low & 0x1f) ? 0xff : 0); };
    return {gun(0), gun(5), gun(10)};
}

TEST(IremDecodeProbe, EachPaletteWindowFromItsFirstColourToItsLast) {
    struct Case {
        const char* what;
        u32 address;  // of a colour's low byte; 0 sets the M92's bank from `color`
        u16 word;
        u32 color;
        u16 expected;
    };
    struct Board {
        const char* game;
        std::vector<Case> cases;
    };
    const Board boards[] = {
        {"bmaster",
         {{"bank 0, colour 0", 0xf8800, red, 0, red},
          {"bank 0, colour 1023", 0xf8ffe, green, 1023, green},
          {"past the window", 0xf9000, white, 0, red},
          {"bank 1", 0, 0, 1, 0},
          {"bank 1, colour 1024", 0xf8800, blue, 1024, blue},
          {"bank 1, colour 2047", 0xf8ffe, white, 2047, white},
          {"bank 1 leaves bank 0 as it was", 0xf8802, white, 0, red}}},
        {"bombrman",
         {{"colour 0", 0xe0000, green, 0, green},
          {"colour 511", 0xe03fe, red, 511, red},
          {"past the window", 0xe0400, white, 0, green}}},
        {"firebarr",
         {{"colour 0", 0xf9000, red, 0, red},
          {"colour 2047", 0xf9ffe, blue, 2047, blue},
          {"past the window", 0xfa000, white, 0, red}}},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        for (const Case& c : b.cases) {
            if (c.address == 0) {
                board.write(0xf9800, u8(c.color << 1));
                continue;
            }
            write_color(board, c.address, c.word);
            EXPECT_EQ(palette_get_color(c.color), rgb(c.expected)) << c.what;
        }
    }
}

// The palettes of three planes of five-bit guns, each widened as (v << 3) | (v >> 2). The M72's
// two, each 0xc00 bytes of three planes (red, green, blue, 0x400 apart) with colour n at the even
// offset 2n of each and offsets 0x200-0x3ff of a plane mirroring 0x000-0x1ff: colours 0 and 255
// of each, the last byte's mirror, and the first address past each window. Sichuan II's: three
// planes of 256 bytes (red at 0xc800, green at 0xc900, blue at 0xca00), colour n at byte n of
// each: colours 0 and 255 and the first address past the planes.
TEST(IremDecodeProbe, ThePalettesOfThreePlanesFromTheirFirstColourToTheirLast) {
    const auto level = [](u8 v) { return u8(v << 3 | v >> 2); };
    struct Case {
        const char* what;
        std::vector<std::pair<u32, u8>> writes;
        u32 color;
        Rgb expected;
    };
    struct Board {
        const char* game;
        std::vector<Case> cases;
    };
    const Board boards[] = {
        {"rtype",
         {{"palette 1, colour 0",
           {{0xc8000, 0x1f}, {0xc8400, 0x00}, {0xc8800, 0x10}},
           0,
           {level(0x1f), 0, level(0x10)}},
          {"palette 1, colour 255",
           {{0xc81fe, 0x01}, {0xc85fe, 0x02}, {0xc89fe, 0x03}},
           255,
           {level(1), level(2), level(3)}},
          {"palette 1, the last byte: blue's mirror",
           {{0xc8bfe, 0x1f}},
           255,
           {level(1), level(2), level(0x1f)}},
          {"past palette 1", {{0xc8c00, 0x00}}, 0, {level(0x1f), 0, level(0x10)}},
          {"palette 2, colour 256",
           {{0xcc000, 0x04}, {0xcc400, 0x05}, {0xcc800, 0x06}},
           256,
           {level(4), level(5), level(6)}},
          {"palette 2, the last byte: colour 511's blue", {{0xccbfe, 0x07}}, 511, {0, 0, level(7)}},
          {"past palette 2", {{0xccc00, 0x00}}, 256, {level(4), level(5), level(6)}}}},
        {"sichuan2",
         {{"colour 0",
           {{0xc800, 0x01}, {0xc900, 0x02}, {0xca00, 0x03}},
           0,
           {level(1), level(2), level(3)}},
          {"colour 255",
           {{0xc8ff, 0x04}, {0xc9ff, 0x05}, {0xcaff, 0x06}},
           255,
           {level(4), level(5), level(6)}},
          {"past the planes", {{0xcb00, 0x1f}}, 0, {level(1), level(2), level(3)}}}},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        for (const Case& c : b.cases) {
            for (const auto& [address, value] : c.writes) board.write(address, value);
            EXPECT_EQ(palette_get_color(c.color), c.expected) << c.what;
        }
        if (std::string_view(b.game) == "rtype") {
            EXPECT_EQ(board.read(0xc8bfe), 0xff) << "five bits held, the upper three read as 1";
            EXPECT_EQ(board.read(0xc8bff), 0xff) << "odd bytes hold nothing";
        }
    }
}

// Byte offset / 2 of the EEPROM's image: the two bytes of a word are one EEPROM byte.
TEST(IremDecodeProbe, MajorTitle2sEepromFromItsFirstByteToItsLast) {
    BoardRig board("majtitl2");
    const std::span<const u8> eeprom = region_bytes(REGION_TYPE_USER1);
    struct Case {
        const char* what;
        u32 address;
        u8 value;
        u32 byte;  // of the image
        u8 expected;
    };
    const Case cases[] = {
        {"the first word's even byte", 0xf0000, 0x11, 0, 0x11},
        {"the first word's odd byte", 0xf0001, 0x22, 0, 0x22},
        {"the second word", 0xf0002, 0x33, 1, 0x33},
        {"the last word's even byte", 0xf3ffe, 0x44, 0x1fff, 0x44},
        {"the last word's odd byte", 0xf3fff, 0x55, 0x1fff, 0x55},
        {"past the range", 0xf4000, 0x66, 0, 0x22},
        {"past the range, the last byte", 0xf4000, 0x66, 0x1fff, 0x55},
    };
    for (const Case& c : cases) {
        board.write(c.address, c.value);
        EXPECT_EQ(eeprom[c.byte], c.expected) << c.what;
    }
    EXPECT_EQ(board.read(0xf3fff), 0x55);
    EXPECT_EQ(board.read(0xf0001), 0x22);
}

// The sound CPU's status word reaches the main CPU's ports 0x08 (low byte) and 0x09 (high byte);
// its command latch reads at 0xa8044, 0xa8045 reading 0xff.
TEST(IremDecodeProbe, TheSoundStatusWordAndTheCommandLatch) {
    BoardRig board("bmaster");
    constexpr int sound = 1;
    board.write(0xa8046, 0x34, sound);
    board.write(0xa8047, 0x12, sound);
    board.write(0xa8048, 0x99, sound);  // past the status word
    EXPECT_EQ(board.in(0x08), 0x34);
    EXPECT_EQ(board.in(0x09), 0x12);
    board.out(0x00, 0x5a);
    board.out(0x01, 0xa5);  // the latch's second port writes nothing
    board.run_frames(1);    // the latch is set at the scheduler's next timer point
    EXPECT_EQ(board.read(0xa8044, sound), 0x5a);
    EXPECT_EQ(board.read(0xa8045, sound), 0xff);
}

// Pound for Pound's trackball ports 0x08-0x0f: a read of the first takes each axis' movement
// since the last (input ports 6-9: player 1 x and y, player 2 x and y), which the eight ports then
// give a byte at a time: the low bytes of player 1 x, player 2 x, bits 8-12 of each with bits 5-7
// of input ports 0 and 1, then the same of the y axes.
TEST(IremDecodeProbe, PoundForPoundsTrackballPortsFromTheFirstToTheLast) {
    BoardRig board("poundfor");
    std::vector<InputPort*> axes;
    int port = -1;
    for (InputPort& entry : input_port_entries()) {
        if (entry.type == PORT_START) ++port;
        if (entry.type != PORT_START && input_is_analog(entry.type)) axes.push_back(&entry);
    }
    ASSERT_EQ(axes.size(), 4u);
    board.in(0x08);  // takes whatever moved at the start
    int before[4];
    for (int axis = 0; axis < 4; ++axis) before[axis] = input_port_read(6 + axis);
    const int moves[4] = {0x123, 0x456, 0x789, 0xabc};
    for (int axis = 0; axis < 4; ++axis) {
        axes[size_t(axis)]->default_value = u16(axes[size_t(axis)]->default_value + moves[axis]);
    }
    input_analog_restart();
    input_port_vblank_start();
    int delta[4];
    for (int axis = 0; axis < 4; ++axis) delta[axis] = input_port_read(6 + axis) - before[axis];
    const auto low = [&](int axis) { return u8(delta[axis]); };
    const auto high = [&](int axis) { return u8(delta[axis] >> 8 & 0x1f); };
    const u8 expected[8] = {low(0),
                            low(2),
                            u8(high(0) | (input_port_read(0) & 0xe0)),
                            u8(high(2) | (input_port_read(1) & 0xe0)),
                            low(1),
                            low(3),
                            high(1),
                            high(3)};
    for (u32 offset = 0; offset < 8; ++offset) {
        EXPECT_EQ(board.in(0x08 + offset), expected[offset]) << "port " << (0x08 + offset);
    }
    EXPECT_NE(high(0), 0) << "the moves reach bits 8-12";
}

// The sample address register of each wiring of the sound system: the sound CPU's ports 0x80 (low
// byte) and 0x81 (high byte) of a 16-bit register counting bytes (Vigilante), 4-byte units (Sichuan
// II) or 32-byte units (R-Type II, Bomber Man), read back through the sample port 0x84 and wrapped
// round the sample region; port 0x82 past them is the DAC, which steps the address by one.
TEST(IremDecodeProbe, EachSampleAddressRegisterFromItsLowByteToItsHigh) {
    const auto sample = [](u32 offset) { return u8(offset * 0x9e37u >> 8 ^ offset); };
    struct Board {
        const char* game;
        int shift;
    };
    for (const Board b :
         {Board{"vigilant", 0}, Board{"sichuan2", 2}, Board{"rtype2", 5}, Board{"bombrman", 5}}) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game, numbered_regions({REGION_TYPE_SOUND1}, sample));
        const u32 length = u32(region_bytes(REGION_TYPE_SOUND1).size());
        ASSERT_GT(length, 0u);
        constexpr int sound = 1;
        const auto at = [&](u32 units) { return sample((units << b.shift) % length); };
        board.out(0x80, 0x34, sound);
        board.out(0x81, 0x12, sound);
        EXPECT_EQ(board.in(0x84, sound), at(0x1234)) << "both bytes";
        board.out(0x81, 0xff, sound);
        EXPECT_EQ(board.in(0x84, sound), at(0xff34)) << "the high byte alone";
        board.out(0x80, 0x00, sound);
        EXPECT_EQ(board.in(0x84, sound), at(0xff00)) << "the low byte alone";
        board.out(0x82, 0x80, sound);
        EXPECT_EQ(board.in(0x84, sound), sample(((0xff00u << b.shift) + 1) % length))
            << "the DAC port past them steps the address";
    }
}

// The M90's video control registers 0x80-0x8f: playfield 1's y scroll (0x80-0x81) and x scroll
// (0x82-0x83), playfield 2's (0x84-0x87), playfield 1's control at 0x8a and playfield 2's at 0x8c;
// the others are kept and unused, and 0x90 is past them. Cell (20, 20) of page 0 (tile 0x123) and
// of page 0x4000 (tile 0x124) lands at (160 - x - 2, 160 - y) on playfield 1 and at
// (160 - x + 2, 160 - y) on playfield 2, round the 512-pixel layer.
TEST(IremDecodeProbe, TheM90sControlRegistersFromTheFirstToTheLast) {
    BoardRig board("bombrman", graphics_of(0x00));
    board.write_bytes(0xd0000 + 4 * (20 * 64 + 20), {0x23, 0x01, 0x03, 0x00});
    board.write_bytes(0xd4000 + 4 * (20 * 64 + 20), {0x24, 0x01, 0x04, 0x00});
    board.out(0x8a, 0x00);  // playfield 1 from page 0
    board.out(0x8c, 0x01);  // playfield 2 from page 0x4000
    const ElementUse first{.set = 0, .code = 0x123, .color = 3};
    const ElementUse second{.set = 0, .code = 0x124, .color = 4};
    const auto place = [](int x, int y) { return pixel(x & 511, y & 511); };
    struct Case {
        const char* what;
        std::vector<std::pair<u32, u8>> outs;
        Rectangle first, second;  // where each tile's corner shows
    };
    const Case cases[] = {
        {"at rest", {}, place(158, 160), place(162, 160)},
        {"playfield 1's y, low byte", {{0x80, 0x08}}, place(158, 152), place(162, 160)},
        {"playfield 1's y, high byte",
         {{0x81, 0x01}, {0x80, 0xf0}},
         place(158, 160 - 0x1f0),
         place(162, 160)},
        {"playfield 1's x, low byte", {{0x82, 0x10}}, place(142, 160 - 0x1f0), place(162, 160)},
        {"playfield 1's x, high byte",
         {{0x83, 0x01}},
         place(160 - 0x110 - 2, 160 - 0x1f0),
         place(162, 160)},
        {"playfield 2's y",
         {{0x84, 0x08}, {0x85, 0x00}},
         place(160 - 0x110 - 2, 160 - 0x1f0),
         place(162, 152)},
        {"playfield 2's x, the last scroll byte",
         {{0x86, 0x20}, {0x87, 0x01}},
         place(160 - 0x110 - 2, 160 - 0x1f0),
         place(160 - 0x120 + 2, 152)},
        {"the unused registers",
         {{0x88, 0xff}, {0x89, 0xff}, {0x8b, 0xff}, {0x8d, 0xff}, {0x8e, 0xff}, {0x8f, 0xff}},
         place(160 - 0x110 - 2, 160 - 0x1f0),
         place(160 - 0x120 + 2, 152)},
        {"past the registers",
         {{0x90, 0x10}},
         place(160 - 0x110 - 2, 160 - 0x1f0),
         place(160 - 0x120 + 2, 152)},
    };
    for (const Case& c : cases) {
        for (const auto& [port, data] : c.outs) board.out(port, data);
        const auto shown = [](const Rectangle& r) {
            return r.min_x >= 80 && r.min_x <= 399 && r.min_y >= 136 && r.min_y <= 375 ? r
                                                                                       : nowhere;
        };
        EXPECT_EQ(corner_of(first), shown(c.first)) << c.what;
        EXPECT_EQ(corner_of(second), shown(c.second)) << c.what;
    }
    // Playfield 1's control, then playfield 2's: the pages trade places.
    board.out(0x8a, 0x01);
    board.out(0x8c, 0x00);
    EXPECT_EQ(corner_of(second), place(160 - 0x110 - 2, 160 - 0x1f0)) << "playfield 1 from 0x4000";
    EXPECT_EQ(corner_of(first), place(160 - 0x120 + 2, 152)) << "playfield 2 from page 0";
}

// The M107's control registers 0x80-0x9f: playfield n's y scroll at 0x80 + 4(n - 1) and x scroll
// two further, then each playfield's pair of controls from 0x90 (bit 7 of the first turns it off,
// the second's low bits its base in 4 KB steps); 0xa0 is past them. Cell (20, 20) of each
// playfield (tile 0x120 + n from a base of its own) lands at (160 - x - a, 160 - y), with a = 3,
// 1, -1, -3 for playfields 1 to 4.
TEST(IremDecodeProbe, TheM107sControlRegistersFromTheFirstToTheLast) {
    BoardRig board("firebarr", graphics_of(0x00));
    for (u32 pf = 0; pf < 4; ++pf) {
        board.write_bytes(0xd0000 + 0x4000 * pf + 4 * (20 * 64 + 20),
                          {u8(0x21 + pf), 0x01, u8(pf + 1), 0x00});
        board.out(0x90 + 2 * pf, 0x00);
        board.out(0x91 + 2 * pf, u8(4 * pf));
    }
    const auto tile = [](int n) {
        return ElementUse{.set = 0, .code = u32(0x120 + n), .color = u32(n)};
    };
    constexpr int adjust[5] = {0, 3, 1, -1, -3};
    struct Case {
        const char* what;
        std::vector<std::pair<u32, u8>> outs;
        int playfield, x, y;  // the registers' values the playfield's tile then shows with
    };
    const Case cases[] = {
        {"the first register: playfield 1's y, low byte", {{0x80, 0x08}}, 1, 0, 8},
        {"playfield 1's x", {{0x82, 0x10}, {0x83, 0x00}}, 1, 0x10, 8},
        {"playfield 2's y and x", {{0x84, 0x04}, {0x86, 0x0c}}, 2, 0x0c, 4},
        {"playfield 4's y, high byte", {{0x8c, 0xf0}, {0x8d, 0x01}}, 4, 0, 0x1f0},
        {"playfield 4's x, the last scroll byte", {{0x8e, 0x20}, {0x8f, 0x01}}, 4, 0x120, 0x1f0},
        {"past the registers", {{0xa0, 0xff}, {0xa1, 0xff}}, 4, 0x120, 0x1f0},
        {"playfield 3 untouched", {}, 3, 0, 0},
    };
    for (const Case& c : cases) {
        for (const auto& [port, data] : c.outs) board.out(port, data);
        EXPECT_EQ(corner_of(tile(c.playfield)),
                  pixel((160 - c.x - adjust[c.playfield]) & 511, (160 - c.y) & 511))
            << c.what;
    }
    board.out(0x96, 0x80);  // playfield 4's first control byte, its off bit
    EXPECT_EQ(corner_of(tile(4)), nowhere) << "playfield 4 off";
    EXPECT_EQ(corner_of(tile(3)), pixel(160 + 1, 160)) << "playfield 3 still on";
}

// Sichuan II's and the M90's ports, each input port set to a value of its own (0xa53c ^ n x
// 0x1111, low byte: 0x3c, 0x2d, 0x1e, 0x0f, 0x78, 0x69, 0x5a for ports 0-6) and read where the
// board reads it, from the first port to the first past them, which nothing answers (0). Sichuan
// II's port 0x00 is DIP switch 1 with a coinage nibble above it: under Coin Mode 2 (port 4 bit 2
// clear, as 0x78 has it) bits 4-7 of the coinage port, under Mode 1 its low four bits shifted up.
// The M90's port 0x03 reads nothing.
TEST(IremDecodeProbe, SichuanIIsAndTheM90sInputPortsFromTheFirstToThePast) {
    struct Read {
        const char* what;
        u32 port;
        u8 expected;
    };
    struct Board {
        const char* game;
        std::vector<Read> reads;
    };
    const Board boards[] = {
        {"sichuan2",
         {{"switch 1 with the Mode 2 coin settings", 0x00, 0x0f | 0x60},
          {"switch 2", 0x01, 0x78},
          {"player 1", 0x02, 0x3c},
          {"player 2", 0x03, 0x2d},
          {"coins and starts, the last port", 0x04, 0x1e},
          {"past the ports", 0x05, 0x00}}},
        {"quizf1",
         {{"player 1", 0x00, 0x3c},
          {"player 2", 0x01, 0x2d},
          {"system", 0x02, 0x1e},
          {"the port that reads nothing", 0x03, 0x00},
          {"switch 1", 0x04, 0x0f},
          {"switch 2", 0x05, 0x78},
          {"port 5", 0x06, 0x69},
          {"players 3 and 4, the last port", 0x07, 0x5a},
          {"past the ports", 0x08, 0x00}}},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        set_every_port();
        for (const Read& r : b.reads) EXPECT_EQ(board.in(r.port), r.expected) << r.what;
    }
    BoardRig board("sichuan2");
    set_every_port();
    set_port(4, 0x7c);  // Coin Mode 1
    EXPECT_EQ(board.in(0x00), 0x0f | 0x90) << "switch 1 with the Mode 1 coinage";
}

// The bank registers: Sichuan II's port 0x02 shows 16 KB at 0x8000 from 0x10000 + 0x4000 x (bits
// 0-2) of the program region; the M90's port 0x04 (Quiz F-1's, the one board with banked ROM) 64
// KB at 0x80000 from 0x10000 x (bits 0-3) of its banked ROM, and its port 0x05 writes nothing.
// The first and last byte of each window, the first and last bank, and a value whose bits past
// the bank's fall away. Each byte of a region is numbered by its place in its ROM, so that no two
// banks read alike.
TEST(IremDecodeProbe, SichuanIIsAndTheM90sBanksFromTheFirstToTheLast) {
    const auto numbered = [](u32 offset) { return u8(offset >> 14 ^ offset * 7); };
    const WindowCase cases[] = {
        {"sichuan2",
         "bank 0",
         {{WindowStep::out, 0x02, 0x00},
          {WindowStep::expect_rom, 0x8000, 0x10000},
          {WindowStep::expect_rom, 0xbfff, 0x13fff}}},
        {"sichuan2",
         "bank 7, the last",
         {{WindowStep::out, 0x02, 0x07},
          {WindowStep::expect_rom, 0x8000, 0x2c000},
          {WindowStep::expect_rom, 0xbfff, 0x2ffff}}},
        {"sichuan2",
         "bits 3-7 are not the program's bank",
         {{WindowStep::out, 0x02, 0xf9},
          {WindowStep::expect_rom, 0x8000, 0x14000},
          {WindowStep::expect_rom, 0xbfff, 0x17fff}}},
        {"quizf1",
         "bank 0",
         {{WindowStep::out, 0x04, 0x00},
          {WindowStep::expect_rom, 0x80000, 0x00000},
          {WindowStep::expect_rom, 0x8ffff, 0x0ffff}}},
        {"quizf1",
         "bank 15, the last",
         {{WindowStep::out, 0x04, 0x0f},
          {WindowStep::expect_rom, 0x80000, 0xf0000},
          {WindowStep::expect_rom, 0x8ffff, 0xfffff}}},
        {"quizf1",
         "bits 4-7 are not the bank's",
         {{WindowStep::out, 0x04, 0xf3},
          {WindowStep::expect_rom, 0x80000, 0x30000},
          {WindowStep::expect_rom, 0x8ffff, 0x3ffff}}},
        {"quizf1",
         "the register's second port",
         {{WindowStep::out, 0x04, 0x02},
          {WindowStep::out, 0x05, 0x05},
          {WindowStep::expect_rom, 0x80000, 0x20000}}},
    };
    for (const WindowCase& c : cases) {
        const bool m90 = std::string_view(c.game) == "quizf1";
        BoardRig board(c.game,
                       numbered_regions({m90 ? REGION_TYPE_USER1 : REGION_TYPE_CPU1}, numbered));
        run_window_steps(board, c, m90 ? REGION_TYPE_USER1 : REGION_TYPE_CPU1);
    }
}

// The coin counters: Sichuan II's port 0x00 (counter 0 bit 1, counter 1 bit 2), the M90's port
// 0x02 (counter 0 bit 0, counter 1 bit 1), its port 0x03 driving neither. A counter counts a rising
// edge of its bit.
TEST(IremDecodeProbe, SichuanIIsAndTheM90sCoinCounters) {
    struct Case {
        const char* what;
        u32 port;
        u8 data;
        u32 first, second;  // the counts after the write
    };
    struct Board {
        const char* game;
        std::vector<Case> cases;
    };
    const Board boards[] = {
        {"sichuan2",
         {{"bit 0 alone", 0x00, 0x01, 0, 0},
          {"bit 1: counter 0", 0x00, 0x02, 1, 0},
          {"bit 2: counter 1", 0x00, 0x04, 1, 1},
          {"both, from counter 1 held", 0x00, 0x07, 2, 1},
          {"the bits above", 0x00, 0xf8, 2, 1},
          {"bit 1 again", 0x00, 0x02, 3, 1}}},
        {"quizf1",
         {{"bit 0: counter 0", 0x02, 0x01, 1, 0},
          {"bit 1: counter 1", 0x02, 0x02, 1, 1},
          {"the bits above", 0x02, 0xfc, 1, 1},
          {"the register's second port", 0x03, 0x03, 1, 1},
          {"both", 0x02, 0x03, 2, 2}}},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        const u32 first = coin_counts[0], second = coin_counts[1];
        for (const Case& c : b.cases) {
            board.out(c.port, c.data);
            EXPECT_EQ(coin_counts[0] - first, c.first) << c.what;
            EXPECT_EQ(coin_counts[1] - second, c.second) << c.what;
        }
    }
}

// Sichuan II's sound command at port 0x01, the M90's at 0x00 with 0x01 writing nothing, read by
// the sound CPU at its port 0x80.
TEST(IremDecodeProbe, SichuanIIsAndTheM90sSoundCommandPorts) {
    constexpr int sound = 1;
    {
        BoardRig board("sichuan2");
        board.out(0x01, 0x5a);
        board.out(0x02, 0x00);  // the bank register beside it
        board.run_frames(1);
        EXPECT_EQ(board.in(0x80, sound), 0x5a);
    }
    {
        BoardRig board("quizf1");
        board.out(0x00, 0xa5);
        board.out(0x01, 0x3c);
        board.run_frames(1);
        EXPECT_EQ(board.in(0x80, sound), 0xa5);
    }
}

}  // namespace
}  // namespace vesk
