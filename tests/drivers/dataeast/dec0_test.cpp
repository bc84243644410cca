// Data East's first 68000 boards: the scroll tables, which the count registers can ask for past
// their ends; Sly Spy's address trap; the sprite DMA; and Hippodrome's shared RAM, smaller than the
// 68000's window onto it.
#include <gtest/gtest.h>

#include "core/input_port.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 pf2_back = 512;  // the first colours of playfields 2 and 3
constexpr u32 pf3_back = 768;

// Graphics that are all pen 0 but for the 16 x 16 tile 1 of playfields 2 and 3 and of the sprites,
// which is all pen 1: the planes lie in the region's quarters, the lowest in the third.
void one_solid_tile(const RomFile& file, std::span<u8> bytes) {
    const int region = file.region->region;
    std::ranges::fill(bytes, 0);
    if (region < REGION_TYPE_GFX2 || region > REGION_TYPE_GFX4) return;
    const size_t lowest_plane = bytes.size() / 2;
    std::fill_n(bytes.begin() + lowest_plane + 32, 32, 0xff);
}

// Robocop's registers of playfield 3, which it draws at the back with every pixel.
constexpr u32 pf3_control_0 = 0x24c000;
constexpr u32 pf3_control_1 = 0x24c010;
constexpr u32 pf3_colscroll = 0x24c800;  // 64 words
constexpr u32 pf3_rowscroll = 0x24cc00;  // 512 words
constexpr u32 pf3_data = 0x24d000;

// The tall shape is 1,024 lines high with a row each, but its table holds 512: line 612 takes
// entry 100 again. The wide shape with count code 7 has 512 columns of two pixels, but its table
// holds 64: column 64, at pixel 128, takes entry 0.
TEST(Dec0, ScrollTablesRepeatPastTheirEnds) {
    {
        BoardRig board("robocop", one_solid_tile);
        board.write<u16>(pf3_control_0 + 6, 2);    // tall
        board.write<u16>(pf3_control_0, 0x04);     // row scroll
        board.write<u16>(pf3_control_1 + 2, 512);  // y scroll
        for (u32 row = 0; row < 64; ++row) board.write<u16>(pf3_data + 32 * row, 1);
        board.write<u16>(pf3_rowscroll + 2 * 100, 16);  // the first column moves off
        board.draw();
        EXPECT_EQ(board.color_at(0, 99), pf3_back + 1);
        EXPECT_EQ(board.color_at(0, 100), pf3_back);
    }
    {
        BoardRig board("robocop", one_solid_tile);
        board.write<u16>(pf3_control_0, 0x08);   // column scroll, wide by default
        board.write<u16>(pf3_control_1 + 4, 7);  // 128 columns a page
        board.write<u16>(pf3_control_1, 128);    // x scroll: the screen starts at column 64
        board.write<u16>(pf3_colscroll, 16);     // column 0, and so column 64, moves down
        board.write<u16>(pf3_data + 2 * 8, 1);   // tile column 8 of the top row
        board.draw();
        EXPECT_EQ(board.color_at(2, 8), pf3_back + 1);
        EXPECT_EQ(board.color_at(0, 8), pf3_back);
    }
}

// Each read of 244000 steps the trap's state; in state 2 the window at 240000 reaches playfield
// 2's tiles, in state 0 its registers. Four reads come round to where they began.
TEST(Dec0, SlySpysTrapStepsWithEachRead) {
    for (const auto& [reads, tile_written] :
         {std::pair{0, false}, {1, false}, {2, true}, {4, false}, {6, true}}) {
        BoardRig board("slyspy", one_solid_tile);
        board.write<u16>(0x24a000, 0);  // back to state 0
        for (int read = 0; read < reads; ++read) board.read<u16>(0x244000);
        board.write<u16>(0x240000, 1);
        board.draw();
        EXPECT_EQ(board.color_at(0, 8), tile_written ? pf2_back + 1 : pf3_back) << reads;
    }
}

// The pixels of sprite colour 0 in the 16 x 16 square at (128, 128).
int sprite_pixels(BoardRig& board) {
    board.draw();
    int count = 0;
    for (int y = 128; y < 144; ++y) {
        for (int x = 128; x < 144; ++x) count += board.color_at(x, y) == 256 + 1;
    }
    return count;
}

// Robocop draws its sprites from the copy that the DMA register makes.
TEST(Dec0, SpritesShowOnlyAfterTheirDma) {
    BoardRig board("robocop", one_solid_tile);
    const int before = sprite_pixels(board);
    board.write<u16>(0xffc000, 0x8000 | 112);  // enabled, y
    board.write<u16>(0xffc002, 1);             // the code
    board.write<u16>(0xffc004, 112);           // colour 0, x
    EXPECT_EQ(sprite_pixels(board), before);
    board.write<u16>(0x30c012, 0);
    EXPECT_EQ(sprite_pixels(board), 16 * 16);
}

// The sub-CPU's 256 bytes repeat through the 68000's 2,048-word window.
TEST(Dec0, HippodromesSharedRamRepeatsThroughTheWindow) {
    BoardRig board("hippodrm");
    board.write<u16>(0x180000 + 2 * 0x7ff, 0x5a);
    EXPECT_EQ(board.read(0x1800ff, 2), 0x5a);
    EXPECT_EQ(board.read<u16>(0x180000 + 2 * 0xff) & 0xff, 0x5a);
}

// --- Every port where its handler reads it -------------------------------------------------------

// A value of its own for each port, and the bits of each that the board's list names: players 1
// and 2, the system port, the two DIP banks, the two dials.
constexpr u16 port_value[7] = {0x35, 0x2a, 0x74, 0x5c, 0xa3, 0x40, 0xc9};

struct PortSet {
    u16 named[7];
    u8 vblank;  // the system port's vertical blank bit as it reads within the blank
};

constexpr PortSet early_ports{{0x3f, 0x3f, 0x7c, 0xff, 0xff, 0xff, 0xff}, 0x80};
constexpr PortSet later_ports{{0xbf, 0xbf, 0xf7, 0xff, 0xff, 0xff, 0xff}, 0x08};
constexpr PortSet bouldash_ports{{0xbf, 0xbf, 0xf7, 0xff, 0xff, 0, 0}, 0x00};

// A word the 68000 reads: the ports in its low and high bytes, or a dial's twelve-position code.
struct WordRead {
    u32 address;
    int low = -1;
    int high = -1;
    int dial = -1;
};

u16 expected_word(const PortSet& ports, const WordRead& read) {
    const auto byte = [&](int port) -> u16 {
        if (port < 0) return 0;
        return (port_value[port] & ports.named[port]) | (port == 2 ? ports.vblank : 0);
    };
    if (read.dial >= 0) return u16(~(1u << (port_value[read.dial] * 12 / 256)));
    return u16(byte(read.low) | byte(read.high) << 8);
}

u16 named_bits(const PortSet& ports, const WordRead& read) {
    if (read.dial >= 0) return 0xffff;
    const auto byte = [&](int port) -> u16 { return port < 0 ? 0xff : ports.named[port] | 0x88; };
    return u16(byte(read.low) | byte(read.high) << 8);
}

const std::vector<WordRead> dec0_reads = {{0x30c000, 0, 1},
                                          {0x30c002, 2},
                                          {0x30c004, 3, 4},
                                          {.address = 0x300000, .dial = 5},
                                          {.address = 0x300008, .dial = 6}};
const std::vector<WordRead> dec0_without_dials = {
    {0x30c000, 0, 1}, {0x30c002, 2}, {0x30c004, 3, 4}};
const std::vector<WordRead> slyspy_reads = {{0x314008, 3, 4}, {0x31400a, 0, 1}, {0x31400c, 2}};
const std::vector<WordRead> midres_reads = {{0x180000, 0, 1},
                                            {0x180002, 3, 4},
                                            {.address = 0x180004, .dial = 5},
                                            {.address = 0x180006, .dial = 6},
                                            {0x180008, 2},
                                            {0x18000c}};

// Each port set to its own value and read back at the address and byte of the board's handlers:
// the first DIP bank in the low byte of 30c004 (Sly Spy 314008, Midnight Resistance 180002), the
// second in its high byte, the dials through their twelve-position code. A list whose ports were
// numbered otherwise (one empty port among them) would move the banks and the dials one on.
TEST(Dec0, EveryPortReadsWhereItsHandlerReadsIt) {
    struct Case {
        const char* game;
        const PortSet& ports;
        const std::vector<WordRead>& reads;
    };
    for (const Case& game :
         {Case{"hbarrel", early_ports, dec0_reads}, Case{"birdtry", early_ports, dec0_reads},
          Case{"baddudes", early_ports, dec0_reads}, Case{"robocop", early_ports, dec0_reads},
          Case{"robocopb", early_ports, dec0_reads},
          Case{"hippodrm", early_ports, dec0_without_dials},
          Case{"slyspy", later_ports, slyspy_reads}, Case{"bouldash", bouldash_ports, slyspy_reads},
          Case{"midres", later_ports, midres_reads}}) {
        BoardRig board(game.game);
        for (int port = 0; port < 7; ++port) set_port(port, port_value[port]);
        for (const WordRead& read : game.reads) {
            const u16 mask = named_bits(game.ports, read);
            EXPECT_EQ(board.read<u16>(read.address) & mask, expected_word(game.ports, read) & mask)
                << game.game << " at " << std::hex << read.address;
        }
    }
}

// Hippodrome's sub-CPU reads the vertical blank on bit 0 of port 5, high within the blank; the
// second DIP bank, had it stood there, would read its bit 0 at 0.
TEST(Dec0, HippodromesSubCpuReadsTheVerticalBlankFromItsOwnPort) {
    BoardRig board("hippodrm");
    constexpr int sub_cpu = 2;
    set_port(4, 0xfe);
    EXPECT_EQ(board.read(0x1ff402, sub_cpu) & 1, 1);
    input_port_vblank_end();
    EXPECT_EQ(board.read(0x1ff402, sub_cpu) & 1, 0);
}

}  // namespace
}  // namespace vesk
