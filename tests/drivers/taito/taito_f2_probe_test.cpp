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

// Each reader at the first and last word of its window and the first word past its ports, the
// ports holding values of their own: a word the reader gives no port answers 0xff (Yes/No's input
// reader and Camel Try's paddles 0), in the byte the reader fills. Growl's ports 5 and 6 fill their
// whole 16-byte windows; Drive Out's paddles are words 0 and 1 of theirs.
TEST(TaitoF2Probe, EachReaderAnswersAcrossItsWindowAsItsHandlerSays) {
    struct Case {
        const char* game;
        u32 address;
        int port;  // -1: the reader has none for this word
        u8 empty = 0xff;
    };
    const Case cases[] = {
        {"growl", 0x30000e, -1},       {"growl", 0x320004, 2},      {"growl", 0x320006, -1},
        {"growl", 0x32000e, -1},       {"growl", 0x508000, 5},      {"growl", 0x50800e, 5},
        {"growl", 0x50c000, 6},        {"growl", 0x50c00e, 6},      {"footchmp", 0x700008, -1},
        {"footchmp", 0x700010, 6},     {"footchmp", 0x700012, -1},  {"footchmp", 0x70001e, -1},
        {"mjnquest", 0x300002, 8},     {"mjnquest", 0x300004, -1},  {"mjnquest", 0x30000e, -1},
        {"quizhq", 0x50000e, -1},      {"quizhq", 0x58000e, -1},    {"yesnoj", 0xa00002, -1, 0},
        {"yesnoj", 0xa00006, -1, 0},   {"yesnoj", 0xa0000e, -1, 0}, {"cameltry", 0x30001a, -1, 0},
        {"cameltry", 0x30001e, -1, 0}, {"driftout", 0xb00018, 5},   {"driftout", 0xb0001a, 6},
        {"driftout", 0xb0001c, -1},    {"driftout", 0xb0001e, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << std::hex << c.address);
        BoardRig board(c.game);
        for (int port = 0; port < int(std::size(port_probe_values)); ++port)
            set_port(port, port_probe_values[port]);
        EXPECT_EQ(u8(board.read<u16>(c.address)),
                  c.port < 0 ? c.empty : u8(input_port_read(c.port)));
    }
}

}  // namespace
}  // namespace vesk
