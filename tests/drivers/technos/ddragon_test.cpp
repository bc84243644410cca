// Double Dragon: the ADPCM voices, the sub CPU's handshake, the bank register, the sprites and
// the lives switch.
#include <gtest/gtest.h>

#include <string_view>

#include "drivers/technos/ddragon_audio.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr int sub = 1, sound = 2;

// The sound CPU's ADPCM registers: the voice is bit 0, the function bits 1-2.
constexpr u32 adpcm_start = 0x3800, adpcm_end = 0x3802, adpcm_from = 0x3804;
constexpr u32 adpcm_status = 0x1800;

TEST(DdragonAdpcm, AVoicePlaysFromItsStartToItsEndAndStopsThere) {
    BoardRig board("ddragon");
    board.write(adpcm_from + 1, 0x01, sound);  // voice 1 from 0x200
    board.write(adpcm_end + 1, 0x03, sound);   // to 0x600
    board.write(adpcm_start + 1, 0, sound);
    EXPECT_EQ(board.read(adpcm_status, sound), 0x01);  // voice 0 still stopped

    // Two nibbles a byte, the voice stopping on the tick after its last.
    for (int tick = 0; tick < 0x100; ++tick) ddragon_adpcm_vclk(1);
    EXPECT_EQ(board.read(adpcm_status, sound), 0x01);
    EXPECT_GT(ddragon_adpcm.pos[1], 0x200);
    EXPECT_LT(ddragon_adpcm.pos[1], 0x600);
    int ticks = 0x100;
    while (board.read(adpcm_status, sound) == 0x01 && ticks < 0x1000) {
        ddragon_adpcm_vclk(1);
        ++ticks;
    }
    EXPECT_LE(ticks, 0x801);
    EXPECT_GE(ticks, 0x7f0);
    EXPECT_EQ(ddragon_adpcm.pos[1], 0x600);
    for (int tick = 0; tick < 16; ++tick) ddragon_adpcm_vclk(1);
    EXPECT_EQ(ddragon_adpcm.pos[1], 0x600);
    EXPECT_EQ(board.read(adpcm_status, sound), 0x03);
    EXPECT_EQ(ddragon_adpcm.pos[0], 0);
}

TEST(DdragonAdpcm, AVoiceWhoseStartIsNotBelowItsEndStopsAtOnce) {
    BoardRig board("ddragon");
    board.write(adpcm_from, 0x7f, sound);
    board.write(adpcm_end, 0x7f, sound);
    board.write(adpcm_start, 0, sound);
    EXPECT_EQ(board.read(adpcm_status, sound), 0x02);
    ddragon_adpcm_vclk(0);
    EXPECT_EQ(board.read(adpcm_status, sound), 0x03);
    EXPECT_EQ(ddragon_adpcm.pos[0], 0xfe00);
}

// A loaded state may hold any position; the voice stops rather than read past its half.
TEST(DdragonAdpcm, APositionPastTheVoicesHalfStopsIt) {
    BoardRig board("ddragon");
    board.write(adpcm_start, 0, sound);
    ddragon_adpcm.pos[0] = 0x10000;
    ddragon_adpcm.end[0] = 0x7fffffff;
    ddragon_adpcm_vclk(0);
    EXPECT_EQ(board.read(adpcm_status, sound) & 1, 1);
}

constexpr u32 control = 0x3808, port4 = 0x3802;
constexpr u8 keep_busy_clear = 0x10, screen_upright = 0x04;

TEST(DdragonBoard, TheSubCpusFirstSharedByteIsItsAnswer) {
    BoardRig board("ddragon");
    EXPECT_EQ(board.read(port4) & 0x10, 0x10);  // busy since the reset
    board.write(control, keep_busy_clear | screen_upright);
    EXPECT_EQ(board.read(port4) & 0x10, 0);
    board.write(0x2000, 0x55);  // the main CPU's write is no answer
    board.write(0x8001, 0x55, sub);
    EXPECT_EQ(board.read(port4) & 0x10, 0);
    board.write(0x8000, 0x55, sub);
    EXPECT_EQ(board.read(port4) & 0x10, 0x10);
    EXPECT_EQ(board.read(0x2000), 0x55);
}

// Pages 6 and 7 fold back onto 0 and 1: the region holds six.
TEST(DdragonBoard, TheBankRegisterStaysInsideTheProgram) {
    BoardRig board("ddragon");
    board.write(control, screen_upright | keep_busy_clear | (0 << 5));
    const u8 page0 = board.read(0x4123);
    board.write(control, screen_upright | keep_busy_clear | (1 << 5));
    const u8 page1 = board.read(0x4123);
    board.write(control, screen_upright | keep_busy_clear | (6 << 5));
    EXPECT_EQ(board.read(0x4123), page0);
    board.write(control, screen_upright | keep_busy_clear | (7 << 5));
    EXPECT_EQ(board.read(0x4123), page1);
}

// A size-3 sprite is four tiles, the last given at (x, y) and the first 16 pixels up and left.
TEST(DdragonVideo, AFourTileSpriteCoversItsSquare) {
    BoardRig board("ddragon", graphics_of(0x00));
    board.write(control, screen_upright | keep_busy_clear);
    board.write_bytes(0x2800, {u8(240 - 100), 0x80 | 0x30, 0x15, 0x40, u8(240 - 120)});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x540, .color = 1}), pixel(104, 84));
    EXPECT_EQ(corner_of({.set = 1, .code = 0x541, .color = 1}), pixel(104, 100));
    EXPECT_EQ(corner_of({.set = 1, .code = 0x542, .color = 1}), pixel(120, 84));
    EXPECT_EQ(corner_of({.set = 1, .code = 0x543, .color = 1}), pixel(120, 100));
}

// Infinite lives are a cheat: the setting is offered only while cheats are on.
TEST(DdragonSwitches, InfiniteLivesAreOfferedOnlyWithCheats) {
    const GameRecord* game = find_game_record("ddragon");
    ASSERT_NE(game, nullptr);
    bool in_lives = false;
    int settings = 0;
    for (const InputPortDef& row : game->input_port_list) {
        const u32 kind = input_type(row.type);
        if (kind == IPT_DIP_NAME) in_lives = std::string_view(row.name) == "Lives";
        if (kind != IPT_DIP_SETTING || !in_lives) continue;
        ++settings;
        EXPECT_EQ((row.type & IPF_CHEAT_ONLY) != 0, row.default_value == 0x00) << row.name;
    }
    EXPECT_EQ(settings, 4);
}

}  // namespace
}  // namespace vesk
