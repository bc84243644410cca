#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr int game_cpu = 1;

// Every byte of each 8 KB bank of the game's program is the bank's number.
void numbered_banks(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU2) return;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i / 0x2000);
}

struct Game {
    BoardRig board;

    u8 read(u32 address) { return board.read(address, game_cpu); }
    void write(u32 address, u8 data) { board.write(address, data, game_cpu); }

    // Five writes, low bit first, load the serial register that the address selects.
    void serial(u32 address, u8 value) {
        for (int n = 0; n < 5; ++n) write(address, u8(value >> n & 1));
    }
};

// In 32 KB mode register 3 maps 32 KB from a 16 KB boundary, the low bit included, and a bank
// that runs past the end of the 128 KB program wraps round to its start.
TEST(PlayChoice10, TheSerialControllersBanksStayInsideTheCartridge) {
    Game game{BoardRig("pc_mtoid", numbered_banks)};
    EXPECT_EQ(game.read(0x8000), 12);  // the last 32 KB at power-on
    game.write(0x8000, 0x80);
    game.serial(0x8000, 0x00);  // 32 KB mode
    game.serial(0xe000, 0x01);
    EXPECT_EQ(game.read(0x8000), 2);
    EXPECT_EQ(game.read(0xe000), 5);
    game.serial(0xe000, 0x07);
    EXPECT_EQ(game.read(0x8000), 14);
    EXPECT_EQ(game.read(0xc000), 0);
}

// The fixed bank is the second last of the cartridge's own program; command 6 moves the
// switched bank between 0x8000 and 0xc000.
TEST(PlayChoice10, TheIrqControllerSwitchesAroundItsFixedBank) {
    Game game{BoardRig("pc_smb2", numbered_banks)};
    EXPECT_EQ(game.read(0xc000), 30);
    EXPECT_EQ(game.read(0xe000), 31);
    game.write(0x8000, 0x06);
    game.write(0x8001, 0x05);
    EXPECT_EQ(game.read(0x8000), 5);
    game.write(0x8000, 0x46);
    EXPECT_EQ(game.read(0x8000), 30);
    EXPECT_EQ(game.read(0xc000), 5);
    game.write(0x8000, 0x07);
    game.write(0x8001, 0xff);
    EXPECT_EQ(game.read(0xa000), 31);
}

// The BIOS's video RAM takes writes only while its screen is blanked, and its 0x8800 window is
// one kilobyte twice until port 0x0f opens the second.
TEST(PlayChoice10, TheBiosWindowsFollowTheirPorts) {
    BoardRig board("pc_smb", numbered_banks);
    board.out(0x00, 0x01);  // the BIOS screen shown
    board.write(0x9000, 0x5a);
    EXPECT_EQ(board.read(0x9000), 0x00);
    board.out(0x00, 0x00);
    board.write(0x9000, 0x5a);
    EXPECT_EQ(board.read(0x9000), 0x5a);

    board.write(0x8800, 0x11);
    EXPECT_EQ(board.read(0x8c00), 0x11);
    board.out(0x0f, 0x01);
    board.write(0x8c00, 0x22);
    EXPECT_EQ(board.read(0x8800), 0x11);
    EXPECT_EQ(board.read(0x8c00), 0x22);
}

}  // namespace
}  // namespace vesk
