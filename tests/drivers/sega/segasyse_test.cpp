// System E: port 0xf7 chooses the processors' shown banks, the bank the window writes and the
// program bank; a control word in colour-RAM mode keeps five bits of address.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/regions.h"
#include "core/state_image.h"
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

}  // namespace
}  // namespace vesk
