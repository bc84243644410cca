// SunA's Z80 boards against their description: every port where its handler reads it, what each
// latch and register sets (the program's page, the flip, the lockouts, the banks, the lamps), the
// sound latches between the three CPUs; and the sample DACs of these and the 68000 boards at the
// output.
#include <gtest/gtest.h>

#include <map>
#include <string_view>
#include <vector>

#include "core/cabinet.h"
#include "core/cpu_interface.h"
#include "core/scheduler.h"
#include "support/channel_levels.h"
#include "support/fake_host.h"
#include "support/heard.h"
#include "support/port_reads.h"
#include "video/generic.h"

namespace vesk {
namespace {

TEST(Suna8BoardsProbe, EveryPortWhereItsHandlerReadsIt) {
    expect_port_reads("rranger", {{0xc002, 0}, {0xc003, 1}, {0xc280, 2}, {0xc2c0, 3}});
    expect_port_reads("brickzn", {{0xc100, 0}, {0xc101, 1}, {0xc102, 2}, {0xc103, 3}});
    expect_port_reads("hardhea2", {{0xc000, 0}, {0xc001, 1}, {0xc002, 2}, {0xc003, 3}});
    expect_port_reads("starfigh", {{0xc000, 0}, {0xc001, 1}, {0xc002, 2}, {0xc003, 3}});

    // Hard Head reads the port its select byte names, and all ones past the fourth.
    BoardRig board("hardhead");
    set_switches(2, 0x5a);
    set_switches(3, 0xc3);
    for (const auto& [select, value] : {std::pair{2, 0x5a}, {3, 0xc3}, {4, 0xff}, {0x80, 0xff}}) {
        board.write(0xda00, u8(select));
        EXPECT_EQ(board.read(0xda00), value) << select;
    }
}

TEST(Suna8BoardsProbe, TheFixedReads) {
    const struct {
        const char* game;
        u32 address;
        u8 value;
    } cases[] = {{"rranger", 0xc000, 0xff},
                 {"rranger", 0xc004, 2},
                 {"rranger", 0xc200, 0},
                 {"brickzn", 0xc140, 0xff},
                 {"hardhea2", 0xc080, 0xff}};
    for (const auto& c : cases) {
        BoardRig board(c.game);
        EXPECT_EQ(board.read(c.address), c.value) << c.game << std::hex << " " << c.address;
    }
}

// Byte 0 of each 16 KB page of the banked program holds 0x40 and the page's number.
void marked_pages(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU1 || file.entry->offset != 0x10000) return;
    for (u32 at = 0; at < bytes.size(); at += 0x4000) bytes[at] = u8(0x40 | at / 0x4000);
}

// What one write to a control register leaves: the page at 0x8000 (-1 where the register leaves
// it), the flip and the two coin lockouts.
TEST(Suna8BoardsProbe, EachControlRegistersBits) {
    const struct {
        const char* game;
        u32 address;
        u8 data;
        int page;
        bool flip, lockout0, lockout1;
    } cases[] = {
        {"rranger", 0xc002, 0x03, 3, false, false, false},
        {"rranger", 0xc002, 0x04, 8, false, false, false},  // bit 2 adds four pages
        {"rranger", 0xc002, 0x07, 11, false, false, false},
        {"rranger", 0xc002, 0x14, 4, false, false, false},  // not with bit 4
        {"rranger", 0xc002, 0x2d, 9, true, false, false},
        {"rranger", 0xc002, 0x40, 0, false, true, false},
        {"rranger", 0xc002, 0x80, 0, false, false, true},
        // Hard Head's fourteen pages: the last, then the two past the ROM, which come round.
        {"hardhead", 0xda80, 0x0d, 13, false, false, false},
        {"hardhead", 0xda80, 0x0e, 0, false, false, false},
        {"hardhead", 0xda80, 0x0f, 1, false, false, false},
        {"hardhead", 0xdb80, 0x04, -1, true, false, false},
        {"hardhead", 0xdb80, 0x08, -1, false, true, false},
        {"hardhead", 0xdb80, 0x10, -1, false, false, true},
        {"hardhead", 0xdb80, 0xe3, -1, false, false, false},
        {"brickzn", 0xc040, 0x05, 5, false, false, false},
        {"brickzn", 0xc040, 0x1f, 15, false, false, false},  // the high bits only log
        {"brickzn", 0xc060, 0x01, -1, true, false, false},
        {"brickzn", 0xc060, 0x02, -1, false, false, false},
        {"hardhea2", 0xc280, 0x0c, 12, false, false, false},
        {"hardhea2", 0xc300, 0x01, -1, true, false, false},
        {"hardhea2", 0xc300, 0xfe, -1, false, false, false},
        {"starfigh", 0xc280, 0x09, 9, false, false, false},
        {"starfigh", 0xc300, 0x01, -1, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.game << " " << std::hex << c.address << " " << int(c.data));
        BoardRig board(c.game, marked_pages);
        board.write(c.address, c.data);
        if (c.page >= 0) {
            EXPECT_EQ(board.read(0x8000), 0x40 | c.page);
        }
        EXPECT_EQ(screen_flipped_x != 0, c.flip);
        EXPECT_EQ(coin_lockouts[0], c.lockout0);
        EXPECT_EQ(coin_lockouts[1], c.lockout1);
    }
}

// Each bank of the sprite RAM window holds its own first and last byte, 0xe000 and 0xffff.
TEST(Suna8BoardsProbe, EachSpriteBankHoldsTheWindowsEnds) {
    BoardRig board("hardhea2");
    for (const u8 bank : {0, 1}) {
        board.write(0xc200, u8(bank << 1));
        board.write(0xe000, u8(0x10 + bank));
        board.write(0xffff, u8(0x20 + bank));
    }
    for (const u8 bank : {0, 1}) {
        board.write(0xc200, u8(bank << 1));
        EXPECT_EQ(board.read(0xe000), 0x10 + bank) << int(bank);
        EXPECT_EQ(board.read(0xffff), 0x20 + bank) << int(bank);
    }
}

// The CPU's view of the banked sprite RAM at 0xe000: Hard Head 2 and Brick Zone choose the bank
// at once, Star Fighter only when its latch is taken; Brick Zone's palette bank byte also goes to
// the sound CPU.
TEST(Suna8BoardsProbe, TheBanksAndLatchesBetweenTheCpus) {
    const struct {
        const char* game;
        std::vector<std::pair<u32, u8>> writes;  // before the second byte
        bool second_bank;
    } banks[] = {
        {"hardhea2", {{0xc200, 0x02}}, true},
        {"hardhea2", {{0xc200, 0x01}}, false},
        {"brickzn", {{0xc060, 0x02}}, true},
        {"starfigh", {{0xc380, 0x04}}, false},
        {"starfigh", {{0xc3c0, 0x04}, {0xc200, 0x00}}, true},
        {"starfigh", {{0xc380, 0x04}, {0xc200, 0x00}, {0xc380, 0x00}}, true},
    };
    const std::map<std::string_view, std::vector<std::pair<u32, u8>>> back_to_first = {
        {"hardhea2", {{0xc200, 0x00}}},
        {"brickzn", {{0xc060, 0x00}}},
        {"starfigh", {{0xc380, 0x00}, {0xc200, 0x00}}}};
    for (const auto& b : banks) {
        BoardRig board(b.game);
        board.write(0xe123, 0x11);
        for (const auto& [address, data] : b.writes) board.write(address, data);
        board.write(0xe123, 0x22);
        EXPECT_EQ(board.read(0xe123), 0x22) << b.game;
        // The first bank still holds its byte only if the second took the later one.
        for (const auto& [address, data] : back_to_first.at(b.game)) board.write(address, data);
        EXPECT_EQ(board.read(0xe123), b.second_bank ? 0x11 : 0x22) << b.game;
    }

    {
        BoardRig brickzn("brickzn");
        brickzn.write(0xc0a0, 0x02);
        brickzn.run_frames(1);
        EXPECT_EQ(brickzn.read(0xf800, 1), 0x02);
        brickzn.write(0xf000, 0x5a, 1);
        brickzn.run_frames(1);
        EXPECT_EQ(brickzn.in(0x00, 2), 0x5a);
    }
    BoardRig hardhead("hardhead");
    hardhead.write(0xdb00, 0x3c);
    hardhead.run_frames(1);
    EXPECT_EQ(hardhead.read(0xd800, 1), 0x3c);
    hardhead.write(0xd000, 0xa5, 1);
    hardhead.run_frames(1);
    EXPECT_EQ(hardhead.read(0xda80), 0xa5);
}

TEST(Suna8BoardsProbe, TheLampsAndTheCoinCounter) {
    BoardRig board("hardhea2");
    const u32 counted = coin_counts[0];
    board.write(0xc400, 0x07);
    EXPECT_EQ(led_state & 3, 3u);
    EXPECT_EQ(coin_counts[0], counted + 1);
    board.write(0xc400, 0x02);
    EXPECT_EQ(led_state & 3, 2u);
}

void hold_cpus() {
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
}

// The mean of each side over two frames, after one in which the output settles.
std::pair<double, double> sides_heard(BoardRig& board) {
    heard(board, 1);
    fake_host.samples.clear();
    board.run_frames(2);
    double left = 0, right = 0;
    const size_t frames = fake_host.samples.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
        left += fake_host.samples[2 * i];
        right += fake_host.samples[2 * i + 1];
    }
    return {left / double(frames), right / double(frames)};
}

// Each sample player's port sets the DAC of its number (on Back Street Soccer's second player,
// 2 more) to the low nibble times 17, unsigned: the first and third DAC are heard on the left, the
// second and fourth on the right, at the board's level.
TEST(Suna8BoardsProbe, TheDacsAtTheirSides) {
    for (const auto& [game, levels] :
         {std::pair{"brickzn",
                    std::vector<ChannelLevel>{{"YM3812", 33}, {"AY-8910", 33}, {"DAC", 17}}},
          {"bssoccer", {{"YM2151 #0 Ch", 20}, {"DAC", 40}}},
          {"uballoon", {{"YM2151 #0 Ch", 50}, {"DAC", 50}}}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        expect_channel_levels(levels);
    }
    const struct {
        const char* game;
        int cpu, level;
        u32 port;
        u8 data;
        double left, right;  // above the silent output
    } cases[] = {
        {"brickzn", 2, 17, 0x00, 0x0f, 255, 0},  {"brickzn", 2, 17, 0x00, 0xf5, 85, 0},
        {"brickzn", 2, 17, 0x01, 0x0f, 0, 255},  {"brickzn", 2, 17, 0x02, 0x0a, 170, 0},
        {"brickzn", 2, 17, 0x03, 0x81, 0, 17},   {"bssoccer", 2, 40, 0x00, 0x0f, 255, 0},
        {"bssoccer", 2, 40, 0x01, 0x3c, 0, 204}, {"bssoccer", 3, 40, 0x00, 0x05, 85, 0},
        {"bssoccer", 3, 40, 0x01, 0x0f, 0, 255}, {"uballoon", 2, 50, 0x00, 0x0f, 255, 0},
        {"uballoon", 2, 50, 0x01, 0x0f, 0, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.game << " " << c.cpu << " " << c.port << " " << int(c.data));
        BoardRig board(c.game);
        hold_cpus();
        fake_host.keep_samples = true;
        const auto [left0, right0] = sides_heard(board);
        board.out(c.port, c.data, c.cpu);
        const auto [left, right] = sides_heard(board);
        // Unsigned data fills the upper half of the range, of which the level takes its share
        // (within the mixer's rounding of the level).
        const double full = 32767.0 * c.level / 100;
        EXPECT_NEAR(left - left0, full * c.left / 255, full / 50 + 8);
        EXPECT_NEAR(right - right0, full * c.right / 255, full / 50 + 8);
        fake_host.keep_samples = false;
    }
}

}  // namespace
}  // namespace vesk
