// Seta's 68000 boards with one CPU against their descriptions: every port where each map's
// handler reads it (the switch words' bytes, Wit's extra players, Kiwame's key rows and Krazy
// Bowl's trackball bytes), each board's interrupts in their order, Kiwame's patched vector and
// Eight Forces' silent register word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input_port.h"
#include "core/machine.h"
#include "core/regions.h"
#include "support/board_rig.h"
#include "support/interrupt_log.h"
#include "support/port_reads.h"

namespace vesk {
namespace {

// The three control words at each map's inputs: ports 0-2.
TEST(SetaBoardsProbe, EachMapsControlWordsReadTheirPorts) {
    struct Case {
        const char* game;
        u32 inputs;
    };
    for (const Case& c :
         {Case{"atehate", 0xb00000}, Case{"blandia", 0x400000}, Case{"blockcar", 0x500000},
          Case{"drgnunit", 0xb00000}, Case{"qzkklgy2", 0xb00000}, Case{"extdwnhl", 0x400000},
          Case{"krzybowl", 0x500000}, Case{"msgundam", 0x400000}, Case{"oisipuzl", 0x400000},
          Case{"thunderl", 0xb00000}, Case{"umanclub", 0x400000}, Case{"zingzip", 0x400000}}) {
        expect_port_reads(c.game, {{c.inputs, 0}, {c.inputs + 2, 1}, {c.inputs + 4, 2}}, 16);
    }
    // Wit's players 3 and 4 at 0xb00008 and 0xb0000a.
    expect_port_reads("wits", {{0xb00008, 4}, {0xb0000a, 5}}, 16);
}

// The sixteen switches of port 3: word 0 of the switches reads their bits 8-15, word 1 bits 0-7.
TEST(SetaBoardsProbe, TheSwitchWordsReadEachHalfOfPort3) {
    struct Case {
        const char* game;
        u32 switches;
    };
    for (const Case& c :
         {Case{"atehate", 0x600000}, Case{"blandia", 0x600000}, Case{"blockcar", 0x300000},
          Case{"drgnunit", 0x600000}, Case{"extdwnhl", 0x400008}, Case{"krzybowl", 0x300000},
          Case{"msgundam", 0x600000}, Case{"oisipuzl", 0x300000}, Case{"kiwame", 0xe00000},
          Case{"thunderl", 0x600000}, Case{"umanclub", 0x600000}, Case{"calibr50", 0x600000},
          Case{"downtown", 0x600000}}) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        const u16 value = port_probe_values[3], mask = named_bits(3);
        set_port(3, value);
        EXPECT_EQ(board.read<u16>(c.switches) & (mask >> 8), (value & mask) >> 8);
        EXPECT_EQ(board.read<u16>(c.switches + 2) & (mask & 0xff), value & mask & 0xff);
    }
}

// Kiwame's key word: the row of the lowest set bit of byte-RAM word 0x85's bits 0-4 (port 4 +
// bit), port 4 for none; word 1 and word 4 all ones, word 2 port 2, others 0.
TEST(SetaBoardsProbe, KiwamesKeyWordReadsTheRowItsSelectNames) {
    struct Case {
        u16 select;
        u32 word;
        int port;  // -1: all ones; -2: 0
    };
    for (const Case& c : {Case{0x00, 0, 4}, Case{0x01, 0, 4}, Case{0x02, 0, 5}, Case{0x18, 0, 7},
                          Case{0x10, 0, 8}, Case{0x20, 0, 4}, Case{0x00, 1, -1}, Case{0x00, 4, -1},
                          Case{0x00, 2, 2}, Case{0x00, 3, -2}}) {
        SCOPED_TRACE("select " + std::to_string(c.select) + " word " + std::to_string(c.word));
        BoardRig board("kiwame");
        for (int port = 0; port < 9; ++port) set_port(port, port_probe_values[port]);
        board.write<u16>(0xfffc00 + 2 * 0x85, c.select);
        const u16 read = board.read<u16>(0xd00000 + 2 * c.word);
        if (c.port == -1) {
            EXPECT_EQ(read, 0xffff);
        } else if (c.port == -2) {
            EXPECT_EQ(read, 0);
        } else {
            const u16 mask = named_bits(c.port);
            EXPECT_EQ(read & mask, port_probe_values[c.port] & mask);
        }
    }
}

// Krazy Bowl's four 12-bit axes, ports 4-7 (each set apart), at words 0-7 of 0x600000: the low
// byte, then bits 8-11.
TEST(SetaBoardsProbe, KrazyBowlsTrackballBytes) {
    BoardRig board("krzybowl");
    for (int port = 4; port < 8; ++port) set_port(port, u16(0x0a51 + 0x111 * port));
    for (int port = 5; port < 8; ++port)
        ASSERT_NE(input_port_read(port), input_port_read(port - 1)) << "the axes set apart";
    for (u32 word = 0; word < 8; ++word) {
        const u16 axis = u16(input_port_read(4 + int(word / 2)));
        const u16 expected = word % 2 == 0 ? axis & 0xff : (axis >> 8) & 0x0f;
        EXPECT_EQ(board.read<u16>(0x600000 + 2 * word), expected) << word;
    }
}

// The interrupt index counts down to 0 at the vertical blank: two a frame give IRQ 2 then 1
// (`seta_irq_lines_1_2`) or 4 then 2 (`seta_irq_lines_2_4`); the others one level a frame.
TEST(SetaBoardsProbe, EachBoardTakesItsInterruptsInTheirOrder) {
    struct Case {
        const char* game;
        InterruptLog log;
        std::vector<u16> levels;
    };
    const Case cases[] = {
        {"atehate", {0x9ffff0, 0x900000}, {2, 1, 2, 1}},
        {"drgnunit", {0xf0fff0, 0xf00000}, {2, 1, 2, 1}},
        {"blandia", {0x21fff0, 0x200000}, {4, 2, 4, 2}},
        {"msgundam", {0x20fff0, 0x200000}, {4, 2, 4, 2}},
        {"rezon", {0x21fff0, 0x200000}, {2, 1, 2, 1}},
        {"blockcar", {0xf041f0, 0xf00000}, {3, 3, 3}},
        {"thunderl", {0xfffff0, 0xffc000}, {2, 2, 2}},
        {"umanclub", {0x20fff0, 0x200000}, {3, 3, 3}},
        {"zingzip", {0x21fff0, 0x200000}, {3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, c.log.split_program());
        board.run_frames(4);
        EXPECT_EQ(c.log.taken(board, c.levels.size()), c.levels);
    }
}

// Kiwame's init puts 0x00000dca in the level-1 vector at 0x64 of its program.
TEST(SetaBoardsProbe, KiwamesLevel1VectorIsPatched) {
    BoardRig board("kiwame");
    EXPECT_EQ(board.read<u16>(0x64), 0x0000);
    EXPECT_EQ(board.read<u16>(0x66), 0x0dca);
}

// Eight Forces' init leaves the video registers' third word undriven (it reads 0); Blandia's map,
// the same otherwise, reads back what was written there.
TEST(SetaBoardsProbe, EightForcesThirdRegisterWordReads0) {
    for (const auto& [game, expected] : {std::pair{"eightfrc", 0}, {"blandia", 0x1234}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        board.write<u16>(0x500004, 0x1234);
        EXPECT_EQ(board.read<u16>(0x500004), expected);
    }
}

}  // namespace
}  // namespace vesk
