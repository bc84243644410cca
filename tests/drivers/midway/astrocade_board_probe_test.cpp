// The Astrocade boards' ports where their handlers read them, Sea Wolf II's Gray-coded
// periscopes, and the speech boards' status and I/O ports that travel on the upper half of the
// port's address.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/mixer.h"
#include "core/cabinet.h"
#include "core/input_port.h"
#include "support/board_rig.h"
#include "support/port_reads.h"
#include "support/sample_file.h"

namespace vesk {
namespace {

TEST(AstrocadeBoardProbe, EveryPortWhereItsHandlerReadsIt) {
    expect_port_reads("wow", {{.address = 0x10, .port = 0, .io = true},
                              {.address = 0x11, .port = 1, .io = true},
                              {.address = 0x13, .port = 3, .io = true}});
    expect_port_reads("spacezap", {{.address = 0x10, .port = 0, .io = true},
                                   {.address = 0x11, .port = 1, .io = true},
                                   {.address = 0x12, .port = 2, .io = true},
                                   {.address = 0x13, .port = 3, .io = true}});
}

// Sea Wolf II's two lamps at ports 0x42 and 0x43, lamp offset ^ 1 from data bit 4; the ports on
// either side (0x41, which the board ignores, and 0x44) light neither.
TEST(AstrocadeBoardProbe, SeaWolfsLampsFromTheirFirstPortToTheirLast) {
    BoardRig board("seawolf2");
    struct Case {
        const char* what;
        u32 port;
        u8 data;
        u32 lamps;  // led_state after the write
    };
    const Case cases[] = {
        {"the first port: lamp 1", 0x42, 0x10, 0x2}, {"the last port: lamp 0", 0x43, 0x10, 0x3},
        {"only bit 4 counts", 0x42, 0xef, 0x1},      {"before the ports", 0x41, 0x10, 0x1},
        {"past the ports", 0x44, 0x10, 0x1},         {"lamp 0 off", 0x43, 0x00, 0x0},
    };
    led_state = 0;
    for (const Case& c : cases) {
        board.out(c.port, c.data);
        EXPECT_EQ(led_state & 3, c.lamps) << c.what;
    }
}

// Each periscope reads the other player's port, its six low bits in Gray code (n ^ n >> 1), the
// two high ones as they stand. The periscope turns the port's low bits backwards, so the values
// are taken from the ports as they read.
TEST(AstrocadeBoardProbe, SeaWolfPeriscopesReadInGrayCode) {
    BoardRig board("seawolf2");
    const auto gray = [](u16 p) { return u8((p & 0xc0) + ((p & 0x3f) ^ ((p & 0x3f) >> 1))); };
    for (const auto& [port0, port1] : {std::pair{0x00, 0x61}, {0xbf, 0x21}, {0x15, 0x3f}}) {
        set_port(0, u16(port0));
        set_port(1, u16(port1));
        const u16 p0 = input_port_read(0);
        const u16 p1 = input_port_read(1);
        EXPECT_NE(p0 & 0x3f, p1 & 0x3f);
        EXPECT_EQ(board.in(0x10), gray(p1)) << p1;
        EXPECT_EQ(board.in(0x11), gray(p0)) << p0;
    }
}

// Sea Wolf II writes magic RAM over all of 0x0000-0x3fff, though ROM answers reads only below
// 0x2000; a plain write (magic control 0) lands at the same place of video RAM in either half.
TEST(AstrocadeBoardProbe, SeaWolfsMagicRamReachesAllOfVideoRam) {
    BoardRig board("seawolf2");
    board.out(0x0c, 0);
    board.write(0x4abc, 0);
    const std::pair<u32, u8> writes[] = {
        {0x0000, 0x11}, {0x1fff, 0x22}, {0x2000, 0x33}, {0x2abc, 0x44}, {0x3fff, 0x55}};
    for (const auto& [address, data] : writes) board.write(address, data);
    for (const auto& [address, data] : writes) {
        EXPECT_EQ(board.read(0x4000 + address), data) << std::hex << address;
    }
    EXPECT_EQ(board.read(0x4abc), 0x00);
}

// While the program's byte at 0xc1fb is set, player 1's sight is a cross round
// (497 - 10 p, 35), p the low six bits of port 0, held within 2-317; while it is 2, player 2's
// round (496 - 10 q, 33) within 1-316 too. The cross's centre is left as it was.
TEST(AstrocadeBoardProbe, SeaWolfsSightsWhereThePeriscopesPoint) {
    for (const u16 position : {0x00, 0x20, 0x3f}) {
        for (const u8 aiming : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << position << " " << int(aiming));
            BoardRig board("seawolf2");
            set_port(0, position);
            set_port(1, u16(0x3f - position));
            board.write(0xc1fb, 0);
            const std::vector<u32> plain = draw_picture();
            board.write(0xc1fb, aiming);
            const std::vector<u32> sighted = draw_picture();
            const auto changed = [&](int x, int y) {
                const size_t at = size_t(y) * 320 + size_t(x);
                return plain[at] != sighted[at];
            };
            const int x1 = std::clamp(497 - 10 * (input_port_read(0) & 0x3f), 2, 317);
            const int x2 = std::clamp(496 - 10 * (input_port_read(1) & 0x3f), 1, 316);
            int count = 0;
            for (size_t i = 0; i < plain.size(); ++i) count += plain[i] != sighted[i];
            for (int i = 1; i <= 5; ++i) {
                EXPECT_EQ(changed(x1, 35 - i) && changed(x1, 35 + i), aiming != 0) << i;
                EXPECT_EQ(changed(x2, 33 - i) && changed(x2, 33 + i), aiming == 2) << i;
            }
            EXPECT_EQ(count == 0, aiming == 0);
            EXPECT_LE(count, aiming * 20);
        }
    }
}

// Port 0x12 of the speaking boards is player 1's port with bit 7 high while no word plays.
TEST(AstrocadeBoardProbe, TheSpeechStatusPort) {
    for (const char* game : {"wow", "gorf"}) {
        BoardRig board(game);
        set_port(2, 0x35);
        EXPECT_EQ(board.in(0x12), 0xb5) << game;
        set_port(2, 0xca);
        EXPECT_EQ(board.in(0x12), 0xca) << game;
    }
}

// Port 0x15's address lines 9-11 choose a latch and line 8, inverted, is its value: 2 and 3 turn
// on the sparkle of colours 0 and 1 on the line the beam is on. Port 0x16 of Gorf reaches none.
TEST(AstrocadeBoardProbe, TheIoPortsSparkleALine) {
    struct Case {
        const char* game;
        std::vector<u32> ports;
        bool sparkles;
    };
    const Case cases[] = {{"wow", {0x0615}, true},
                          {"wow", {0x0615, 0x0715}, false},
                          {"gorf", {0x0615}, true},
                          {"gorf", {0x0616}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << std::hex << c.ports.back());
        BoardRig board(c.game);
        board.out(0x0a, 204);
        board.out(0x01, 0x0b);
        for (const u32 port : c.ports) board.in(port);
        for (u32 x = 0; x < 80; ++x) board.write(0x4000 + x, 0x55);  // colour 1 on line 0
        board.draw();
        int other = 0;
        for (int x = 0; x < 320; ++x) {
            const u32 pen = board.color_at(x, 0);
            EXPECT_EQ(pen & 0xf8, 0x08u) << x;
            if (pen != 0x0b) ++other;
        }
        EXPECT_EQ(other > 0, c.sparkles);
    }
}

// The same ports' latches 0 and 1 (and on Wizard of Wor 7) drive the coin counters: the address's
// low nibble above the line's value chooses the latch, its upper nibble nothing. A counter counts
// the latch turning on (line 8 falling). Gorf has no third counter, and its port 0x16 holds none.
TEST(AstrocadeBoardProbe, TheIoPortsLatchesDriveTheCoinCounters) {
    struct Case {
        const char* game;
        u32 off, on;  // the port read with the latch off, then on
        int counter;  // -1: none counts
    };
    const Case cases[] = {
        {"wow", 0x0115, 0x0015, 0},   {"wow", 0x0315, 0x0215, 1},   {"wow", 0x0f15, 0x0e15, 2},
        {"wow", 0x0d15, 0x0c15, -1},  {"wow", 0xf115, 0xf015, 0},   {"gorf", 0x0115, 0x0015, 0},
        {"gorf", 0x0315, 0x0215, 1},  {"gorf", 0x0f15, 0x0e15, -1}, {"gorf", 0x0116, 0x0016, -1},
        {"gorf", 0x0316, 0x0216, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << std::hex << c.on);
        BoardRig board(c.game);
        board.in(c.off);
        const auto before = coin_counts;
        board.in(c.on);
        board.in(c.on);
        for (int slot = 0; slot < COIN_SLOTS; ++slot) {
            EXPECT_EQ(coin_counts[size_t(slot)] - before[size_t(slot)], slot == c.counter ? 1u : 0u)
                << "counter " << slot;
        }
    }
}

// Each chip asks for level 255, which the mixer takes as 255 x 25 / 255. The chips' channels carry
// no names: they are the first two.
TEST(AstrocadeBoardProbe, TheSoundChipsAtTheirLevel) {
    BoardRig board("spacezap");
    for (const int channel : {0, 1}) EXPECT_EQ(mixer_get_default_channel_level(channel), 25);
    EXPECT_EQ(mixer_get_channel_name(2), nullptr);
}

// Only each game's first word, "a", is recorded: Wizard of Wor's AH1 I3 Y1 and Gorf's A2 AY Y1.
// Wizard of Wor starts a word afresh at a PA0, which is a word of its own; Gorf does not, and a
// STOP ends the word in both. Port 0x12's bit 7 clear says the word plays. The phoneme is the
// address's bits 8-13 alone: bits 14-15, the intonation, change none of it, and the read answers
// with the whole upper byte.
TEST(AstrocadeBoardProbe, TheWordsThePhonemesMake) {
    struct Case {
        const char* game;
        std::vector<u8> phonemes;
        bool plays;
    };
    const Case cases[] = {
        {"wow", {21, 9, 34}, true},
        {"wow", {21, 3, 21, 9, 34}, true},
        {"wow", {9, 34, 21, 9, 34}, false},
        {"wow", {21, 9, 63, 34}, false},
        {"wow", {9, 63, 21, 9, 34}, true},
        {"gorf", {6, 33, 34}, true},
        {"gorf", {6, 3, 6, 33, 34}, false},
        {"gorf", {6, 63, 6, 33, 34}, true},
        {"wow", {21 | 0x40, 9 | 0x80, 34 | 0xc0}, true},
        {"wow", {9, 63 | 0xc0, 21, 9, 34}, true},
        {"gorf", {6 | 0xc0, 33 | 0x40, 34 | 0x80}, true},
    };
    for (const Case& c : cases) {
        const std::string file = std::string("samples/") + c.game + "/a.wav";
        const RomFiller with_a = [&](const RomFile& rom, std::span<u8> bytes) {
            patterned_rom(rom, bytes);
            if (!std::filesystem::exists(file)) write_silent_sample(file);
        };
        BoardRig board(c.game, with_a);
        for (const u8 phoneme : c.phonemes) {
            EXPECT_EQ(board.in(u32(phoneme) << 8 | 0x17), phoneme) << c.game;
        }
        EXPECT_EQ(!(board.in(0x12) & 0x80), c.plays) << c.game << " " << c.phonemes.size();
    }
}

}  // namespace
}  // namespace vesk
