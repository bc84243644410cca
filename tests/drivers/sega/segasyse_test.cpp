// System E: port 0xf7 chooses the processors' shown banks, the bank the window writes and the
// program bank; a control word in colour-RAM mode keeps five bits of address.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/regions.h"
#include "core/state_image.h"
#include "drivers/dataeast/port_values.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 vdp0_data = 0xba;
constexpr u32 vdp0_control = 0xbb;

TEST(SystemE, PortF7ChoosesTheShownTheWrittenAndTheProgramBanks) {
    BoardRig board("transfrm");
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
    rom[0x24000] = 0x5a;
    board.out(0xf7, 0xa5);
    EXPECT_EQ(board.read(0x8000), 0x5a);  // program bank 5
    board.write(0x8003, 0x77);            // into processor 0's bank 0, the one it does not show

    board.out(0xf7, 0x25);  // processor 0 now shows bank 0
    board.out(vdp0_control, 0x03);
    board.out(vdp0_control, 0x00);  // read from address 3
    EXPECT_EQ(board.in(vdp0_data), 0x77);
}

// A loaded state is untrusted: the window writes the processor that bit 5 of port 0xf7 could name.
TEST(SystemE, ALoadedStateKeepsOneBitOfTheWindowsProcessor) {
    BoardRig board("transfrm");
    std::vector<u8> image = state_image_save();
    constexpr size_t header = 32;
    std::fill(image.begin() + header, image.end(), 0xff);
    ASSERT_TRUE(state_image_load(image));
    board.write(0x8003, 0x77);  // processor 0, into bank 0, which it does not show

    board.out(0xf7, 0x20);  // processor 0 shows bank 0
    board.in(vdp0_data);    // ends a half-given command
    board.out(vdp0_control, 0x03);
    board.out(vdp0_control, 0x00);  // read from address 3
    EXPECT_EQ(board.in(vdp0_data), 0x77);
}

TEST(SystemE, ColourRamAddressesKeepFiveBits) {
    BoardRig board("transfrm");
    struct Case {
        u8 address;
        u8 data;
    };
    // 0xc005 and 0xc025 both name colour 5 of processor 0; each write steps to the next.
    for (const Case c : {Case{0x05, 0x03}, Case{0x25, 0x30}}) {
        board.out(vdp0_control, c.address);
        board.out(vdp0_control, 0xc0);
        board.out(vdp0_data, c.data);
        board.out(vdp0_data, 0x0c);
        const Rgb five = palette_get_color(5);
        EXPECT_EQ(five.red, (c.data & 0x03) << 6) << int(c.address);
        EXPECT_EQ(five.blue, (c.data & 0x30) << 2) << int(c.address);
        EXPECT_EQ(palette_get_color(6).green, 0xc0) << int(c.address);
    }
}

// Processor 0 through its ports: a register, or a run of bytes into the bank it shows.
void vdp0_register(BoardRig& board, u8 reg, u8 value) {
    board.out(vdp0_control, value);
    board.out(vdp0_control, u8(0x80 | reg));
}

void vdp0_bytes(BoardRig& board, u16 address, std::initializer_list<u8> bytes) {
    board.out(vdp0_control, u8(address));
    board.out(vdp0_control, u8(0x40 | address >> 8));
    for (const u8 byte : bytes) board.out(vdp0_data, byte);
}

// The list ends at its first line of 0xd0: a list without one draws only its first entry, but
// Riddle of Pythagoras's board draws all 64.
TEST(SystemE, TheSpriteListEndsAtTheFirstLineOf0xD0) {
    struct Case {
        const char* game;
        bool ended;
        int drawn;  // of the sprites at x = 16, 48, 80 and 112
    };
    for (const Case c :
         {Case{"transfrm", true, 3}, Case{"transfrm", false, 1}, Case{"ridleofp", false, 4}}) {
        BoardRig board(c.game);
        vdp0_register(board, 1, 0x40);             // display on
        vdp0_register(board, 5, 0x7e);             // sprite table at 0x3f00
        vdp0_bytes(board, 0x20, {0xff, 0, 0, 0});  // pattern 1, row 0: pixels of 1
        // Entries 0-2 and 4 cover lines 50-57; entry 3 ends the list, or lies out of the way.
        std::vector<u8> lines(64, 0x60);
        for (const size_t entry : {0, 1, 2, 4}) lines[entry] = 49;
        lines[3] = c.ended ? 0xd0 : 0x60;
        vdp0_bytes(board, 0x3f00, {});
        for (const u8 line : lines) board.out(vdp0_data, line);
        vdp0_bytes(board, 0x3f80, {16, 1, 48, 1, 80, 1, 200, 1, 112, 1});
        board.run_frames(1);
        board.draw();
        int drawn = 0;
        for (const int x : {16, 48, 80, 112}) drawn += board.color_at(x, 50) == 17;
        EXPECT_EQ(drawn, c.drawn) << c.game << (c.ended ? " ended" : "");
    }
}

// --- A probe of the two processors' layers and of the ports
// ---------------------------------------

// Either processor: its data port, and its control port one above.
void vdp_register(BoardRig& board, u32 data_port, u8 reg, u8 value) {
    board.out(data_port + 1, value);
    board.out(data_port + 1, u8(0x80 | reg));
}

void vdp_bytes(BoardRig& board, u32 data_port, u16 address, std::initializer_list<u8> bytes) {
    board.out(data_port + 1, u8(address));
    board.out(data_port + 1, u8(0x40 | address >> 8));
    for (const u8 byte : bytes) board.out(data_port, byte);
}

// Pattern 3: byte k of each row holds plane k, the left pixel in bit 7. The even rows hold
// pixels 0, 1 ... 7 from the left, the odd rows 8 ... 15.
u32 probe_pixel(int x, int r) { return u32(x + (r % 2 ? 8 : 0)); }

void probe_pattern(BoardRig& board, u32 data_port) {
    board.out(data_port + 1, 3 * 32);
    board.out(data_port + 1, 0x40);
    for (int r = 0; r < 8; ++r) {
        for (const u8 plane : {u8(0x55), u8(0x33), u8(0x0f), u8(r % 2 ? 0xff : 0x00)}) {
            board.out(data_port, plane);
        }
    }
}

// Pattern 3 at column 3 of row 2 of one processor's name table (register 2 = 0x0e: 0x3800),
// the entry's palette and flip bits given: pixel (x, y) lands at (24 + x, 16 + y), mirrored by
// bit 9. Processor 0's pens are the pixel + 16 x palette, drawn where that is not 0; processor
// 1's are 32 + 16 x palette + the pixel, drawn where the pixel is not 0.
TEST(SystemE, EachProcessorDrawsItsTilePixelByPixel) {
    struct Case {
        const char* name;
        u32 data_port;
        u16 bits;  // 0x200 mirrored, 0x800 palette 1
    };
    for (const Case c : {Case{"processor 0", 0xba, 0}, Case{"processor 0 mirrored", 0xba, 0x200},
                         Case{"processor 0 palette 1", 0xba, 0x800}, Case{"processor 1", 0xbe, 0},
                         Case{"processor 1 palette 1, mirrored", 0xbe, 0xa00}}) {
        SCOPED_TRACE(c.name);
        BoardRig board("transfrm");
        vdp_register(board, c.data_port, 1, 0x40);
        vdp_register(board, c.data_port, 2, 0x0e);
        probe_pattern(board, c.data_port);
        const u16 entry = u16(3 | c.bits);
        vdp_bytes(board, c.data_port, 0x3800 + (2 * 32 + 3) * 2, {u8(entry), u8(entry >> 8)});
        board.run_frames(1);
        board.draw();
        const bool vdp1 = c.data_port == 0xbe;
        const u32 palette = c.bits & 0x800 ? 1 : 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const u32 value = probe_pixel(c.bits & 0x200 ? 7 - x : x, y);
                u32 expected =
                    vdp1 ? (value ? 32 + 16 * palette + value : 0) : value + 16 * palette;
                EXPECT_EQ(board.color_at(24 + x, 16 + y), expected) << x << ", " << y;
            }
        }
    }
}

// Register 8 moves the layer right by its value and register 9 moves it up; a vertical scroll
// above 224 counts 32 more, so that 232 stands where 8 does.
TEST(SystemE, TheScrollRegistersMoveTheLayer) {
    struct Case {
        u8 hscroll, vscroll;
        int x0, y0;  // where the tile's pixel (0, 0) lands
    };
    for (const Case c : {Case{0, 0, 24, 16}, Case{3, 0, 27, 16}, Case{0, 8, 24, 8},
                         Case{0, 232, 24, 8}, Case{250, 0, 18, 16}}) {
        SCOPED_TRACE(testing::Message() << int(c.hscroll) << " " << int(c.vscroll));
        BoardRig board("transfrm");
        vdp_register(board, 0xba, 1, 0x40);
        vdp_register(board, 0xba, 2, 0x0e);
        vdp_register(board, 0xba, 8, c.hscroll);
        vdp_register(board, 0xba, 9, c.vscroll);
        probe_pattern(board, 0xba);
        vdp_bytes(board, 0xba, 0x3800 + (2 * 32 + 3) * 2, {3, 0});
        board.run_frames(1);
        board.draw();
        for (int x = 1; x < 8; ++x) {
            EXPECT_EQ(board.color_at(c.x0 + x, c.y0), probe_pixel(x, 0)) << x;
            EXPECT_EQ(board.color_at(c.x0 + x, c.y0 + 1), probe_pixel(x, 1)) << x;
        }
    }
}

// Sprites over a tile of each priority, two sprites of one processor, and processor 1 over 0.
// Pattern 1 is all pixels of 1, pattern 2 all of 2; the sprites' line 49 puts them on lines 50 on,
// x 40; the tile at column 5 of row 6 covers (40, 50).
TEST(SystemE, SpritesStandByTheirEntryAndTheTilesPriority) {
    struct Case {
        const char* name;
        u16 tile;          // the name entry at column 5 of row 6 of processor 0, 0 for none
        bool second;       // entry 1 overlaps entry 0 with pattern 2
        bool vdp1_sprite;  // processor 1 shows a sprite of pattern 2 there too
        u32 expected;
    };
    for (const Case c : {Case{"over a low tile", 2, false, false, 16 + 1},
                         Case{"under a high tile", 0x1002, false, false, 2},
                         Case{"entry 0 in front of entry 1", 0, true, false, 16 + 1},
                         Case{"processor 1 over processor 0", 0, false, true, 32 + 16 + 2}}) {
        SCOPED_TRACE(c.name);
        BoardRig board("transfrm");
        for (const u32 port : {0xbau, 0xbeu}) {
            vdp_register(board, port, 1, 0x40);
            vdp_register(board, port, 2, 0x0e);
            vdp_register(board, port, 5, 0x7e);
            vdp_bytes(board, port, 0x20, {});
            for (int row = 0; row < 8; ++row) {
                for (const u8 plane : {u8(0xff), u8(0), u8(0), u8(0)}) board.out(port, plane);
            }
            for (int row = 0; row < 8; ++row) {
                for (const u8 plane : {u8(0), u8(0xff), u8(0), u8(0)}) board.out(port, plane);
            }
            vdp_bytes(board, port, 0x3f00, {0xd0});  // no sprites
        }
        if (c.tile)
            vdp_bytes(board, 0xba, 0x3800 + (6 * 32 + 5) * 2, {u8(c.tile), u8(c.tile >> 8)});
        if (c.second) {
            vdp_bytes(board, 0xba, 0x3f00, {49, 49, 0xd0});
            vdp_bytes(board, 0xba, 0x3f80, {40, 1, 40, 2});
        } else {
            vdp_bytes(board, 0xba, 0x3f00, {49, 0xd0});
            vdp_bytes(board, 0xba, 0x3f80, {40, 1});
        }
        if (c.vdp1_sprite) {
            vdp_bytes(board, 0xbe, 0x3f00, {49, 0xd0});
            vdp_bytes(board, 0xbe, 0x3f80, {40, 2});
        }
        board.run_frames(1);
        board.draw();
        EXPECT_EQ(board.color_at(40, 50), c.expected);
    }
}

// Each port of each game's list where the board reads it: ports 0-3 at 0xf2, 0xf3, 0xe0 and
// 0xe1; Hang-On Jr.'s 4 and 5 at 0xf8 after 8 or 9 at 0xfa, and 0 after any other value. The bits
// that a game's list leaves undefined are not compared.
TEST(SystemE, EveryPortReadsWhereItsHandlerReadsIt) {
    constexpr u16 value[6] = {0x5a, 0x63, 0x74, 0x5c, 0xa3, 0x6d};
    struct Case {
        const char* game;
        u8 defined[4];
    };
    for (const Case c :
         {Case{"hangonjr", {0xff, 0xff, 0xff, 0xff}}, Case{"transfrm", {0xff, 0xff, 0xcf, 0x3f}},
          Case{"ridleofp", {0xff, 0xff, 0x4b, 0x00}}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (int port = 0; port < 6; ++port) set_port(port, value[port]);
        const u8 addresses[4] = {0xf2, 0xf3, 0xe0, 0xe1};
        for (int port = 0; port < 4; ++port) {
            EXPECT_EQ(board.in(addresses[port]) & c.defined[port], value[port] & c.defined[port])
                << port;
        }
        if (std::string_view(c.game) == "hangonjr") {
            board.out(0xfa, 8);
            EXPECT_EQ(board.in(0xf8), value[4]);
            board.out(0xfa, 9);
            EXPECT_EQ(board.in(0xf8), value[5]);
            for (const u8 select : {u8(0x07), u8(0x0a), u8(0x88), u8(0x09 | 0x10)}) {
                board.out(0xfa, select);  // any other value reads 0
                EXPECT_EQ(board.in(0xf8), 0) << int(select);
            }
        }
    }
}

}  // namespace
}  // namespace vesk
