// Every input port of the Tecmo 8-bit and 68000 boards, Bomb Jack and Senjyo, read where the
// board's map reads it.
#include <gtest/gtest.h>

#include "support/port_reads.h"

namespace vesk {
namespace {

// Each pair is an address and the number of the input port expected there.
TEST(TehkanPorts, EveryPortReadsWhereItsHandlerReadsIt) {
    for (const char* game : {"rygar", "gemini", "silkworm"}) {
        // Ports 0 to 9 follow their addresses, but port 10 is at 0xf80f, not 0xf80a.
        expect_port_reads(game, {{0xf800, 0},
                                 {0xf801, 1},
                                 {0xf802, 2},
                                 {0xf803, 3},
                                 {0xf804, 4},
                                 {0xf805, 5},
                                 {0xf806, 6},
                                 {0xf807, 7},
                                 {0xf808, 8},
                                 {0xf809, 9},
                                 {0xf80f, 10}});
    }
    for (const char* game : {"gaiden", "tknight"}) {
        // The last argument asks for 16-bit reads, so the ports lie two bytes apart.
        expect_port_reads(game, {{0x07a000, 0}, {0x07a002, 1}, {0x07a004, 2}}, 16);
    }
    // Nothing is expected at 0xb003, so from there the port number is one less than the address
    // offset: 0xb004 reads port 3.
    expect_port_reads("bombjack",
                      {{0xb000, 0}, {0xb001, 1}, {0xb002, 2}, {0xb004, 3}, {0xb005, 4}});
    for (const char* game : {"senjyo", "starforc", "baluba"}) {
        expect_port_reads(game, {{0xd000, 0}, {0xd001, 1}, {0xd002, 2}, {0xd004, 3}, {0xd005, 4}});
    }
}

}  // namespace
}  // namespace vesk
