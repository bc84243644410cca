// The F2 boards' own input readers where a coin latch, a watchdog or an ignored write shares one of
// their words: the word is read at its own number among the reader's words, so one that the reader
// gives no port answers as its other empty words do, 0xff in the byte that the reader fills.
#include <gtest/gtest.h>

#include "support/port_reads.h"

namespace vesk {
namespace {

TEST(TaitoF2Probe, AReaderWordSharedWithAWriteKeepsItsNumber) {
    struct Case {
        const char* game;
        u32 address;
        int port;   // -1: the reader has none for this word
        bool high;  // the reader answers in bits 8-15
    };
    const Case cases[] = {
        {"growl", 0x300002, 4, false},    {"growl", 0x300004, -1, false},
        {"footchmp", 0x700004, 2, false}, {"footchmp", 0x700006, -1, false},
        {"quizhq", 0x500002, 0, false},   {"quizhq", 0x500004, -1, false},
        {"quizhq", 0x580004, 2, false},   {"quizhq", 0x580006, -1, false},
        {"ninjak", 0x30000c, 2, true},    {"ninjak", 0x30000e, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << std::hex << c.address);
        BoardRig board(c.game);
        for (int port = 0; port < int(std::size(port_probe_values)); ++port)
            set_port(port, port_probe_values[port]);
        const u16 word = board.read<u16>(c.address);
        const u8 byte = u8(c.high ? word >> 8 : word);
        EXPECT_EQ(byte, c.port < 0 ? 0xff : input_port_read(c.port) & 0xff);
    }
}

}  // namespace
}  // namespace vesk
