#include <gtest/gtest.h>

#include <array>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Legend of Kage reaches the link at 0xf062 (data) and 0xf087 (status).
constexpr u32 data = 0xf062;
constexpr u32 status = 0xf087;
constexpr int mcu = 2;

constexpr u32 port_a = 0x000, port_b = 0x001, port_c = 0x002;
constexpr u32 ddr_a = 0x004, ddr_b = 0x005;

// The 68705 drives port B's strobes high, and port A as it is told.
void mcu_drives(BoardRig& board, u8 port_a_direction) {
    board.write(ddr_b, 0xff, mcu);
    board.write(port_b, 0x02, mcu);
    board.write(ddr_a, port_a_direction, mcu);
}

TEST(Taito68705, AByteCrossesEachWayWithItsFlags) {
    BoardRig board("lkage");
    mcu_drives(board, 0x00);
    EXPECT_EQ(board.read(status), 0x01);       // nothing waits either way
    EXPECT_EQ(board.read(port_c, mcu), 0x02);  // as the 68705 sees it

    board.write(data, 0x5a);
    EXPECT_EQ(board.read(status), 0x00);  // the 68705 has not taken it
    EXPECT_EQ(board.read(port_c, mcu), 0x03);
    board.write(port_b, 0x00, mcu);  // bit 1 falls: take it
    EXPECT_EQ(board.read(port_a, mcu), 0x5a);
    EXPECT_EQ(board.read(status), 0x01);
    EXPECT_EQ(board.read(port_c, mcu), 0x02);

    board.write(ddr_a, 0xff, mcu);
    board.write(port_a, 0xa7, mcu);
    board.write(port_b, 0x04, mcu);  // bit 2 rises: send it
    EXPECT_EQ(board.read(status), 0x03);
    EXPECT_EQ(board.read(port_c, mcu), 0x00);
    EXPECT_EQ(board.read(data), 0xa7);
    EXPECT_EQ(board.read(status), 0x01);
}

TEST(Taito68705, OnlyEdgesOfDrivenLinesStrobe) {
    BoardRig board("lkage");
    mcu_drives(board, 0xff);
    board.write(port_a, 0x11, mcu);
    board.write(port_b, 0x06, mcu);  // sends 0x11
    board.read(data);
    board.write(port_a, 0x22, mcu);
    board.write(port_b, 0x06, mcu);  // bit 2 stays high: nothing more is sent
    EXPECT_EQ(board.read(status) & 0x02, 0);

    board.write(data, 0x33);
    board.write(data, 0x44);  // the second byte takes the first one's place
    board.write(ddr_b, 0x00, mcu);
    board.write(port_b, 0x00, mcu);  // bit 1 falls, but the 68705 does not drive it
    EXPECT_EQ(board.read(status) & 0x01, 0);
    board.write(ddr_b, 0xff, mcu);
    board.write(port_b, 0x02, mcu);
    board.write(port_b, 0x00, mcu);
    board.write(ddr_a, 0x00, mcu);
    EXPECT_EQ(board.read(port_a, mcu), 0x44);
    EXPECT_EQ(board.read(status) & 0x01, 1);
}

// Return of the Invaders shows the flags in bits 4 and 5; Land Sea Air Squad in bits 0 and 1 of
// its coin port, both set while nothing waits, and Storming Party's cabinet inverts two coin bits.
struct StatusWiring {
    const char* game;
    u32 data_w;
    u32 status;
    u8 idle;
    u8 after_write;
};

TEST(Taito68705, BoardsShowTheFlagsInTheirOwnBits) {
    for (const StatusWiring& board_wiring : {
             StatusWiring{"retofinv", 0xe800, 0xc003, 0x10, 0x00},
             StatusWiring{"lsasquad", 0xee00, 0xe803, 0xff, 0xfe},
             StatusWiring{"storming", 0xee00, 0xe803, 0xf3, 0xf2},
         }) {
        SCOPED_TRACE(board_wiring.game);
        BoardRig board(board_wiring.game);
        EXPECT_EQ(board.read(board_wiring.status), board_wiring.idle);
        board.write(board_wiring.data_w, 0x12);
        EXPECT_EQ(board.read(board_wiring.status), board_wiring.after_write);
    }
}

// Each board's own addresses and status bits, through a whole exchange: idle, a byte from the main
// CPU waiting, taken by the 68705, a byte sent back waiting, read by the main CPU.
struct Member {
    const char* game;
    int cpu;
    u32 data_r;
    u32 data_w;
    u32 status;
    std::array<u8, 5> statuses;
};

TEST(Taito68705, EveryMemberTradesAByteAtItsOwnAddresses) {
    const Member members[] = {
        {"buggychl", 2, 0xd400, 0xd400, 0xd401, {0x01, 0x00, 0x01, 0x03, 0x01}},
        {"flstory", 2, 0xd000, 0xd000, 0xd805, {0x01, 0x00, 0x01, 0x03, 0x01}},
        {"lkage", 2, 0xf062, 0xf062, 0xf087, {0x01, 0x00, 0x01, 0x03, 0x01}},
        {"retofinv", 3, 0xe000, 0xe800, 0xc003, {0x10, 0x00, 0x10, 0x30, 0x10}},
        {"lsasquad", 2, 0xee00, 0xee00, 0xe803, {0xff, 0xfe, 0xff, 0xfd, 0xff}},
    };
    for (const Member& m : members) {
        SCOPED_TRACE(m.game);
        BoardRig board(m.game);
        board.write(ddr_b, 0xff, m.cpu);
        board.write(port_b, 0x02, m.cpu);
        EXPECT_EQ(board.read(m.status), m.statuses[0]);
        board.write(m.data_w, 0x6b);
        EXPECT_EQ(board.read(m.status), m.statuses[1]);
        board.write(port_b, 0x00, m.cpu);
        EXPECT_EQ(board.read(port_a, m.cpu), 0x6b);
        EXPECT_EQ(board.read(m.status), m.statuses[2]);
        board.write(ddr_a, 0xff, m.cpu);
        board.write(port_a, 0xd2, m.cpu);
        board.write(port_b, 0x04, m.cpu);
        EXPECT_EQ(board.read(m.status), m.statuses[3]);
        EXPECT_EQ(board.read(m.data_r), 0xd2);
        EXPECT_EQ(board.read(m.status), m.statuses[4]);
    }
}

}  // namespace
}  // namespace vesk
