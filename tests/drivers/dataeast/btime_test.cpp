// The Burger Time family: the transposed views of video RAM, Lock'n'Chase's colour RAM and the
// writes its decoder leaves unclaimed, and Disco No.1's characters, decoded again from RAM when the
// program writes them.
#include <gtest/gtest.h>

#include "core/bus.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

TEST(Btime, TheTransposedViewSwapsRowsAndColumns) {
    BoardRig board("btime");
    board.write(0x1805, 0x42);  // row 0, column 5 of the swapped view
    EXPECT_EQ(board.read(0x1000 + 5 * 32), 0x42);
    board.write(0x1400 + 3 * 32 + 7, 0x02);
    EXPECT_EQ(board.read(0x1c00 + 7 * 32 + 3), 0x02);
}

// Cell 33 lies in column 1 and row 1: x 240, y 8 on the unturned screen.
TEST(Btime, DiscoRedecodesACharacterThatIsWritten) {
    BoardRig board("disco");
    board.write(0x8000 + 33, 5);
    board.draw();
    EXPECT_EQ(board.color_at(240, 8), 0u);
    board.write(0x2000 + 5 * 8, 0xff);  // the lowest plane of character 5's first row
    board.draw();
    EXPECT_EQ(board.color_at(240, 8), 1u);
    EXPECT_EQ(board.color_at(247, 8), 1u);
    EXPECT_EQ(board.color_at(240, 9), 0u);
}

// Lock'n'Chase's colour RAM holds the two high bits of each character's code; the video RAM's
// handler writes the character bank there, and the program may write it apart.
TEST(Btime, LockNChaseRedrawsACharacterWhoseColourRamIsWritten) {
    BoardRig board("lnc", graphics_of(0));
    fill_element(0, 0x101, 1);
    board.write(0x3c00 + 33, 0x01);  // the bank is 1 after a reset
    board.draw();
    EXPECT_EQ(board.color_at(240, 8), 1u);
    board.write(0x7800 + 33, 0x00);
    board.draw();
    EXPECT_EQ(board.color_at(240, 8), 0u);
}

// A write that the decoder leaves unclaimed reads back from the CPU's memory, but the program ROM
// stays as it was, and so does the memory behind an input port's address, which only an opcode
// fetch from there would see: a state holds neither.
TEST(Btime, LockNChaseUnclaimedWritesLandOnlyInMemoryThatReadsBack) {
    for (const auto& [game, port] : {std::pair{"lnc", 0x9001u}, {"mmonkey", 0x8000u}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        board.write(0x0000, 0x11);
        board.write(0xb800, 0x5a);
        EXPECT_EQ(board.read(0xb800), 0x5a);
        for (const u32 address : {0xc000u, 0xd123u, 0xffffu}) {
            const u8 rom = board.read(address);
            board.write(address, u8(~rom));
            EXPECT_EQ(board.read(address), rom) << std::hex << address;
        }

        const CpuContextScope scope(0);
        const u8 behind_port = Bus8A16::fetch_opcode<u8>(port);
        board.write(port, u8(~behind_port));
        EXPECT_EQ(Bus8A16::fetch_opcode<u8>(port), behind_port);
        EXPECT_EQ(board.read(0x0000), 0x11);
    }
}

}  // namespace
}  // namespace vesk
