// The clocks of the single boards' tone chips, heard at the output: an AY-3-8910's tone of period
// P sounds at clock / (16 P), an SN76496's at clock / (32 P), each chip programmed through the
// ports or addresses its board gives.
#include <gtest/gtest.h>

#include <functional>

#include "core/cpu_interface.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/fake_host.h"
#include "support/heard.h"

namespace vesk {
namespace {

using RegisterWrite = std::function<void(BoardRig&, u8 reg, u8 data)>;

RegisterWrite by_ports(u32 select, u32 data, int cpu = 0) {
    return [=](BoardRig& b, u8 reg, u8 value) {
        b.out(select, reg, cpu);
        b.out(data, value, cpu);
    };
}

RegisterWrite by_addresses(u32 select, u32 data, int cpu = 0) {
    return [=](BoardRig& b, u8 reg, u8 value) {
        b.write(select, reg, cpu);
        b.write(data, value, cpu);
    };
}

struct ToneChip {
    const char* game;
    RegisterWrite write;
    double clock;
    std::function<void(BoardRig&)> before = {};
};

// Channel A at period 100, alone and loudest.
TEST(SingleBoardsSound, EachAyPlaysAtItsBoardsClock) {
    const ToneChip chips[] = {
        {"ambush", by_ports(0x00, 0x01), 1'500'000},
        {"aztarac", by_addresses(0x8c01, 0x8c00, 1), 2'000'000},
        {"mole", by_addresses(0x8c01, 0x8c00), 2'000'000},
        {"royalmah", by_ports(0x03, 0x02), 1'500'000},
        {"mermaid", by_addresses(0xf807, 0xf806), 1'500'000,
         [](BoardRig& b) { b.write(0xe000, 1); }},
        {"chinhero", by_ports(0x00, 0x01, 1), 2'000'000},
        {"dynamski", by_ports(0x01, 0x00), 2'000'000},
    };
    for (const ToneChip& chip : chips) {
        SCOPED_TRACE(chip.game);
        BoardRig board(chip.game);
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        fake_host.keep_samples = true;
        if (chip.before) chip.before(board);
        chip.write(board, 0, 100);
        chip.write(board, 1, 0);
        chip.write(board, 7, 0x3e);
        chip.write(board, 8, 15);
        EXPECT_NEAR(heard(board, 6).pitch(), chip.clock / 1600, chip.clock / 1600 / 50);
        fake_host.keep_samples = false;
    }
}

// Mr. Jong's two chips at 2,578,000 Hz, each through its own port: tone 0 at period 100.
TEST(SingleBoardsSound, EachOfMrJongsChipsPlaysAtItsClock) {
    for (const u32 port : {1u, 2u}) {
        BoardRig board("mrjong");
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        fake_host.keep_samples = true;
        for (const u8 byte : {0x9f, 0xbf, 0xdf, 0xff}) board.out(port, byte);  // all silent
        board.out(port == 1 ? 2 : 1, 0x9f);
        board.out(port, 0x80 | (100 & 0x0f));
        board.out(port, 100 >> 4);
        board.out(port, 0x90);  // tone 0 at its loudest
        EXPECT_NEAR(heard(board, 6).pitch(), 2'578'000.0 / 3200, 10) << "port " << port;
        fake_host.keep_samples = false;
    }
}

}  // namespace
}  // namespace vesk
