// The control words of the two-68000 boards, each bit at the lane its handler takes: Gradius III's
// first CPU's word in its high byte (bits 0-1 the coin counters, 3 the second CPU's reset line,
// 5 the first CPU's interrupt; 2, 4, 6 and 7 nothing that shows here), Over Drive's in its low
// byte (bit 0 the second CPU's reset line, 3 the lamp, 4-5 the coin counters), and Gradius III's
// second CPU's interrupt mask in its high byte (bit 2 lets the first CPU's trigger through); the
// OBJCHA bits of GI Joe and Over Drive; Chequered Flag's analog select and coin bits.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>

#include "base/bits.h"
#include "core/cabinet.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "drivers/dataeast/port_values.h"
#include "support/interrupt_log.h"
#include "support/log_capture.h"

namespace vesk {
namespace {

enum class Lane { word, high, low };

void write(BoardRig& board, u32 address, Lane lane, u16 data, int cpu = 0) {
    switch (lane) {
    case Lane::word: board.write<u16>(address, data, cpu); break;
    case Lane::high: board.write(address, u8(data >> 8), cpu); break;
    case Lane::low: board.write(address + 1, u8(data), cpu); break;
    }
}

TEST(KonamiControlWords, EachBitActsFromTheLaneItsHandlerTakes) {
    struct Case {
        const char* game;
        u32 address;
        Lane lane;
        u16 data;
        std::array<u32, 2> coins;
        bool released;  // the second CPU
        bool lamp;
        u16 level;  // the first interrupt the first CPU takes in two frames
    };
    const Case cases[] = {
        {"gradius3", 0x0c0000, Lane::word, 0x2b00, {1, 1}, true, false, 2},
        {"gradius3", 0x0c0000, Lane::word, 0x0800, {0, 0}, true, false, 0},
        {"gradius3", 0x0c0000, Lane::high, 0x2100, {1, 0}, false, false, 2},
        {"gradius3", 0x0c0000, Lane::high, 0x0200, {0, 1}, false, false, 0},
        {"gradius3", 0x0c0000, Lane::low, 0x00ff, {0, 0}, false, false, 0},
        {"gradius3", 0x0c0000, Lane::word, 0xd4ff, {0, 0}, false, false, 0},
        {"overdriv", 0x1f0000, Lane::word, 0x0039, {1, 1}, true, true, 5},
        {"overdriv", 0x1f0000, Lane::low, 0x0001, {0, 0}, true, false, 5},
        {"overdriv", 0x1f0000, Lane::low, 0x0020, {0, 1}, false, false, 5},
        {"overdriv", 0x1f0000, Lane::high, 0xff00, {0, 0}, false, false, 5},
        {"overdriv", 0x1f0000, Lane::word, 0xffc6, {0, 0}, false, false, 5},
    };
    const InterruptLog log{0x043ff0, 0x040000};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + std::to_string(c.data) + " lane " +
                     std::to_string(int(c.lane)));
        BoardRig board(c.game, log.split_program());
        write(board, c.address, c.lane, c.data);
        board.run_frames(2);
        EXPECT_EQ(coin_counts[0], c.coins[0]);
        EXPECT_EQ(coin_counts[1], c.coins[1]);
        EXPECT_EQ(!cpu_is_suspended(1, SUSPEND_REASON_RESET), c.released);
        EXPECT_EQ(bit(led_state, 0), c.lamp);
        EXPECT_EQ(log.entry(board, 0), c.level);
    }
}

// Gradius III's second CPU takes the first CPU's trigger only while bit 2 of its mask, written in
// the high byte of 0x140000, is set.
TEST(KonamiControlWords, GradiusIIIsTriggerPassesOnlyMaskBit2) {
    struct Case {
        Lane lane;
        u16 mask;
        bool passes;
    };
    const Case cases[] = {{Lane::word, 0x0300, false},
                          {Lane::word, 0x0700, true},
                          {Lane::high, 0x0400, true},
                          {Lane::low, 0x00ff, false},
                          {Lane::word, 0xf8ff, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mask) + " lane " + std::to_string(int(c.lane)));
        BoardRig board("gradius3");
        LogCapture captured;
        write(board, 0x140000, c.lane, c.mask, 1);
        board.write<u16>(0x0d8000, 0x0012);
        const std::string text = captured.text();
        EXPECT_EQ(text.find("trigger cpu B irq 4 12") != std::string::npos, c.passes);
        EXPECT_EQ(text.find("MISSED cpu B irq 4 12") != std::string::npos, !c.passes);
    }
}

// The OBJCHA line that opens the K053246's sprite ROM read-back: GI Joe's bit 6 of 0x1e8000 and
// Over Drive's bit 0 of the sprite CPU's 0x128000, each from the low byte only. With registers 4,
// 6 and 7 at 0x12, 0x01 and 0x03 the read-back word holds ROM bytes 0x20625 (above) and 0x20624;
// with the line clear it reads 0.
TEST(KonamiControlWords, TheObjchaBitOpensTheSpriteRomReadBack) {
    struct Case {
        const char* game;
        int cpu;
        u32 control, registers, read_back;
        int rom;
        Lane lane;
        u16 data;
        bool open;
    };
    const Case cases[] = {
        {"gijoe", 0, 0x1e8000, 0x110000, 0x1f0000, REGION_TYPE_GFX2, Lane::word, 0x0040, true},
        {"gijoe", 0, 0x1e8000, 0x110000, 0x1f0000, REGION_TYPE_GFX2, Lane::low, 0x0040, true},
        {"gijoe", 0, 0x1e8000, 0x110000, 0x1f0000, REGION_TYPE_GFX2, Lane::high, 0x4000, false},
        {"gijoe", 0, 0x1e8000, 0x110000, 0x1f0000, REGION_TYPE_GFX2, Lane::word, 0xffbf, false},
        {"overdriv", 1, 0x128000, 0x130000, 0x120000, REGION_TYPE_GFX1, Lane::word, 0x0001, true},
        {"overdriv", 1, 0x128000, 0x130000, 0x120000, REGION_TYPE_GFX1, Lane::low, 0x0001, true},
        {"overdriv", 1, 0x128000, 0x130000, 0x120000, REGION_TYPE_GFX1, Lane::high, 0x0100, false},
        {"overdriv", 1, 0x128000, 0x130000, 0x120000, REGION_TYPE_GFX1, Lane::word, 0xfffe, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + std::to_string(c.data) + " lane " +
                     std::to_string(int(c.lane)));
        BoardRig board(c.game);
        board.write<u16>(c.registers + 4, 0x1200, c.cpu);  // registers 4 and 5
        board.write<u16>(c.registers + 6, 0x0103, c.cpu);  // registers 6 and 7
        write(board, c.control, c.lane, c.data, c.cpu);
        const std::span<const u8> rom = region_bytes(c.rom);
        const u16 expected = c.open ? u16(rom[0x20625] << 8 | rom[0x20624]) : 0;
        if (c.open) {
            ASSERT_NE(expected, 0) << "the ROM's bytes tell the read-back from nothing";
        }
        EXPECT_EQ(board.read<u16>(c.read_back, c.cpu), expected);
    }
}

// Chequered Flag's analog select (0x3700, or 0x3702 written) by its bits 0-1: 0 reads the pedal
// (port 5) and latches it, 1 the wheel (port 6) and latches it, 2 and 3 the latched values; the
// other bits choose nothing. Its video register's bits 0 and 1 drive coin counters 1 and 0.
TEST(KonamiControlWords, ChequeredFlagsAnalogSelectAndCoinBits) {
    BoardRig board("chqflag");
    const auto read_with = [&](u32 at, u8 select) {
        board.write(at, select);
        return board.read(0x3702);
    };
    set_port(5, 0x3a);
    set_port(6, 0xc5);
    EXPECT_EQ(read_with(0x3700, 0x00), 0x3a);
    EXPECT_EQ(read_with(0x3702, 0x01), 0xc5);
    set_port(5, 0x11);
    set_port(6, 0x22);
    EXPECT_EQ(read_with(0x3700, 0x02), 0x3a) << "the latched pedal";
    EXPECT_EQ(read_with(0x3700, 0xff), 0xc5) << "the latched wheel";
    EXPECT_EQ(read_with(0x3702, 0xfc), 0x11);
    EXPECT_EQ(read_with(0x3700, 0x05), 0x22);
    board.write(0x3003, 0x01);
    EXPECT_EQ(coin_counts[1], 1u);
    EXPECT_EQ(coin_counts[0], 0u);
    board.write(0x3003, 0x02);
    EXPECT_EQ(coin_counts[0], 1u);
}

}  // namespace
}  // namespace vesk
