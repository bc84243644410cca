// Mr. F. Lea: the handshake between its two CPUs, and the code bits that the address carries.
#include <gtest/gtest.h>

#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr int io_cpu = 1;

TEST(Mrflea, ACommandWaitsUntilTheIoCpuTakesIt) {
    BoardRig board("mrflea");
    board.out(0x40, 0x55);
    EXPECT_EQ(board.in(0x10, io_cpu), 0) << "busy while a command waits";
    EXPECT_EQ(board.in(0x20, io_cpu), 0x55);
    EXPECT_EQ(board.in(0x10, io_cpu), 1);
    EXPECT_TRUE(board.in(0x42) & 0x08) << "the main CPU sees the command taken";

    board.out(0x21, 0x66, io_cpu);
    EXPECT_TRUE(board.in(0x42) & 0x01) << "a reply waits";
    EXPECT_EQ(board.in(0x41), 0x66);
    EXPECT_FALSE(board.in(0x42) & 0x01);
}

TEST(Mrflea, TheAddressCarriesTheHighBitOfACode) {
    BoardRig board("mrflea", graphics_of(0x00));
    board.write(0xe405, 0x12);
    EXPECT_EQ(corner_of({.set = 1, .code = 0x112, .color = 0}), pixel(40, 0));
    board.out(0x60, 0x14);  // the bank adds 0x400 and 0x200
    EXPECT_EQ(corner_of({.set = 1, .code = 0x712, .color = 0}), pixel(40, 0));

    board.write_bytes(0xec00, {100, 80});  // y, x
    board.write(0xec03, 0x34);             // the code's low byte; address bit 0 its high byte
    EXPECT_EQ(corner_of({.set = 0, .code = 0x134, .color = 0}), pixel(80 - 3, 100 - 13));
}

}  // namespace
}  // namespace vesk
