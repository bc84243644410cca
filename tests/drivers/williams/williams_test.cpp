// The Williams bitmap boards: the blitter, the banks, the 49-way stick and the tile layer.
#include <gtest/gtest.h>

#include <vector>

#include "core/machine.h"
#include "devices/pia6821.h"
#include "support/board_rig.h"
#include "support/control_probe.h"
#include "support/element_probe.h"
#include "support/fake_host.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 source = 0x9800;  // RAM
constexpr u32 destination = 0x1000;

// Robotron's blitter takes its sizes XOR 4.
void blit(BoardRig& board, u8 control, u32 from, u32 to, int width, int height, u8 color = 0) {
    board.write_bytes(0xca01, {color, u8(from >> 8), u8(from), u8(to >> 8), u8(to), u8(width ^ 4),
                               u8(height ^ 4)});
    board.write(0xca00, control);
}

std::vector<u8> bytes_at(BoardRig& board, u32 address, int count) {
    std::vector<u8> bytes;
    for (int i = 0; i < count; ++i) bytes.push_back(board.read(address + i));
    return bytes;
}

TEST(WilliamsBlitter, CopiesARowByEachRule) {
    const struct {
        const char* rule;
        u8 control;
        std::vector<u8> expected;
    } cases[] = {
        {"opaque", 0x00, {0x12, 0x30, 0xab}},
        {"transparent: pixels of 0 are left", 0x08, {0x12, 0x3b, 0xab}},
        {"solid", 0x10, {0x77, 0x77, 0xab}},
        {"solid and transparent", 0x18, {0x77, 0x7b, 0xab}},
        {"keeping the even pixels", 0x80, {0xa2, 0xa0, 0xab}},
        {"keeping both pixels writes nothing", 0xc0, {0xab, 0xab, 0xab}},
        {"shifted right by a pixel", 0x20, {0xa1, 0x23, 0x0b}},
        {"shifted and transparent", 0x28, {0xa1, 0x23, 0xab}},
    };
    BoardRig board("robotron");
    for (const auto& c : cases) {
        board.write_bytes(source, {0x12, 0x30});
        board.write_bytes(destination, {0xab, 0xab, 0xab});
        blit(board, c.control, source, destination, 2, 1, 0x77);
        EXPECT_EQ(bytes_at(board, destination, 3), c.expected) << c.rule;
    }
}

TEST(WilliamsBlitter, CopiesABlockWithItsTransparency) {
    BoardRig board("robotron");
    board.write_bytes(source, {0x12, 0x03, 0x40, 0x00});
    for (u32 i = 0; i < 4; ++i) board.write(destination + i, 0xff);
    blit(board, 0x08, source, destination, 2, 2);
    EXPECT_EQ(bytes_at(board, destination, 4), (std::vector<u8>{0x12, 0xf3, 0x4f, 0xff}));

    // A destination in columns steps a line down for each row, within its page of 256 bytes.
    board.write_bytes(source, {0x56, 0x78});
    blit(board, 0x03, source, 0x20ff, 1, 2);
    EXPECT_EQ(board.read(0x20ff), 0x56);
    EXPECT_EQ(board.read(0x2000), 0x78);
}

TEST(WilliamsBlitter, ASizeEqualToTheXorValueIsOnePixel) {
    BoardRig board("robotron");
    board.write_bytes(source, {0x11, 0x22});
    board.write_bytes(destination, {0, 0});
    board.write_bytes(0xca02,
                      {u8(source >> 8), u8(source), u8(destination >> 8), u8(destination), 4, 4});
    board.write(0xca00, 0);
    EXPECT_EQ(bytes_at(board, destination, 2), (std::vector<u8>{0x11, 0x00}));
}

// A blit over the blitter's own registers only stores there; it starts no blit of its own.
TEST(WilliamsBlitter, ABlitOverItsOwnRegistersStartsNoOther) {
    BoardRig board("robotron");
    board.write_bytes(source, {0x00, 0x00, 0x98, 0x00, 0x10, 0x00, 0x04, 0x04});
    board.write(destination, 0xee);
    blit(board, 0x00, source, 0xca00, 8, 1);
    EXPECT_EQ(board.read(destination), 0xee);
}

TEST(WilliamsBoards, VideoSelectPutsRomOverTheBitmap) {
    BoardRig board("robotron");
    region_bytes(REGION_TYPE_CPU1)[0x1234] = 0x5a;
    board.write(0x1234, 0x21);
    board.write(0xc900, 1);
    EXPECT_EQ(board.read(0x1234), 0x5a);
    board.write(0xc900, 0);
    EXPECT_EQ(board.read(0x1234), 0x21);
}

TEST(WilliamsBoards, DefenderPagesTheIoPageOverRom) {
    BoardRig board("defender");
    region_bytes(REGION_TYPE_CPU1)[0x11000 + 0x123] = 0x66;
    const struct {
        u8 bank;
        bool io_page;
    } cases[] = {{0, true}, {2, false}, {5, true}};
    for (const auto& c : cases) {
        board.write(0xd000, c.bank);
        board.write(0xc123, 0x99);
        if (c.io_page) {
            EXPECT_EQ(board.read(0xc123), 0x99) << int(c.bank);
        } else {
            EXPECT_EQ(board.read(0xc123), 0x66) << int(c.bank);
        }
    }
}

TEST(WilliamsBoards, TheFortyNineWayStickReadsAThermometerCode) {
    BoardRig board("sinistar");
    board.run_frames(2);
    board.write(0xc805, 0x04);  // port A, not its direction register
    EXPECT_EQ(board.read(0xc804), 0x77) << "both axes at rest, in the middle";
    fake_host.hold(KEY_RIGHT);
    fake_host.hold(KEY_UP);
    board.run_frames(40);
    board.write(0xc805, 0x04);
    EXPECT_EQ(board.read(0xc804), 0x80) << "right at position 6, up at position 0";
}

TEST(WilliamsBoards, SecondGenerationTilesScrollAndFlip) {
    BoardRig board("mysticm", graphics_of(0));
    board.write(0xc000 + 1 * 16 + 2, 0x05);
    board.write(0xc000 + 3 * 16 + 2, 0x86);
    EXPECT_EQ(corner_of({0, 0x05, 1}), pixel(24, 32));
    EXPECT_EQ(corner_of({0, 0x06, 1}), pixel(72 + 23, 32));

    board.write(0xcb40, 0x03);
    EXPECT_EQ(corner_of({0, 0x05, 1}), pixel(21, 32));
    board.write(0xcb60, 0x02);
    EXPECT_EQ(corner_of({0, 0x06, 1}), pixel(48 + 23 - 3, 32));
}

// Palette RAM is paged in over 0x8000 while the bank's low bits are 3. An entry's high nibble is
// an intensity that scales its three 4-bit guns.
TEST(WilliamsBoards, SecondGenerationPaletteEntriesAndBanks) {
    BoardRig board("tshoot");
    board.write(0xc800, 3);
    board.write_bytes(0x8002, {0x21, 0xf3});  // entry 1: intensity 17
    board.write_bytes(0x8022, {0x12, 0x13});  // entry 17: intensity 3
    EXPECT_EQ(palette_get_color(1), (Rgb{17, 34, 51}));
    EXPECT_EQ(palette_get_color(17), (Rgb{17, 34, 51})) << "the background's pens from entry 0";

    board.write(0xcb20, 1);  // the background's pens show entries 16 on
    EXPECT_EQ(palette_get_color(17), (Rgb{6, 3, 9}));
    board.write(0xcb00, 1);  // and so do the bitmap's
    EXPECT_EQ(palette_get_color(1), (Rgb{6, 3, 9}));

    // Back to video RAM, the same addresses are the bitmap's.
    board.write(0xc800, 0);
    board.write(0x8002, 0x77);
    EXPECT_EQ(palette_get_color(1), (Rgb{6, 3, 9}));
}

// The first generation's sound command reaches PIA 2 with its top bits set, and raises CB1
// unless it is 0xff.
TEST(WilliamsBoards, TheSoundCommandReachesTheSoundPia) {
    BoardRig board("robotron");
    board.write(0xc80f, 0x00);  // PIA 1 port B: all outputs
    board.write(0xc80e, 0xff);
    board.write(0xc80f, 0x04);
    board.write(0x0402, 0x00, 1);
    board.write(0x0403, 0x06, 1);  // port B, CB1 active as it rises

    board.write(0xc80e, 0x12);
    board.run_frames(1);
    EXPECT_TRUE(board.read(0x0403, 1) & 0x80) << "CB1 rose";
    EXPECT_EQ(board.read(0x0402, 1), 0xd2) << "reading the port clears the flag";

    board.write(0xc80e, 0xff);
    board.run_frames(1);
    EXPECT_FALSE(board.read(0x0403, 1) & 0x80) << "0xff leaves CB1 low";
}

// What the main CPU's two PIAs show on their four ports, with the line that selects a second set
// of inputs (CA2 and CB2 as outputs) low and then high.
std::vector<u8> pia_inputs() {
    std::vector<u8> values;
    for (const u8 select : {0x34, 0x3c}) {
        for (const int pia : {0, 1}) {
            pia6821_write(pia, 1, select);
            pia6821_write(pia, 3, select);
            values.push_back(pia6821_read(pia, 0));
            values.push_back(pia6821_read(pia, 2));
        }
    }
    return values;
}

TEST(WilliamsBoards, EveryControlReachesThePias) {
    for (const char* game : {"defender", "mayday", "colony7", "stargate", "robotron", "joust",
                             "bubbles", "splat", "lottofun", "sinistar", "playball", "blaster",
                             "blastkit", "mysticm", "tshoot", "inferno", "joust2"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        const std::function<std::vector<u8>()> reads = pia_inputs;
        EXPECT_EQ(controls_out_of_reach<u8>(board, reads), std::vector<std::string>{});
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
    }
}

}  // namespace
}  // namespace vesk
