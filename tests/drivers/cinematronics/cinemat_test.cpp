// The Cinematronics boards: Demon's queue of sound commands, whose halves come from two places of
// the program, the lines that reach the screen, and games that take no coin.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "core/bus.h"
#include "core/machine.h"
#include "core/rom_loader.h"
#include "cpu/ccpu/ccpu.h"
#include "support/board_rig.h"
#include "support/control_probe.h"
#include "video/bitmap.h"

namespace vesk {
namespace {

// A write of the output latch from that place of the program.
void write_sound_port(u32 pc, u16 data) {
    const CpuContextScope scope(0);
    activecpu_set_reg(REG_PC, pc);
    port_write<u16>(CCPU_PORT_OUTPUTS, data);
}

// Through the first AY-8910's port A.
u8 read_queue(BoardRig& board) {
    board.write(0x4003, 14, 1);
    return board.read(0x4001, 1);
}

void send(u32 high_pc, u32 low_pc, u8 command) {
    constexpr u16 idle = 0x1f;  // between the halves, so that each is a change
    write_sound_port(high_pc, command >> 3);
    write_sound_port(0, idle);
    write_sound_port(low_pc, command & 7);
    write_sound_port(0, idle);
}

TEST(Cinemat, DemonsQueueHoldsTenCommands) {
    BoardRig board("demon");
    EXPECT_EQ(read_queue(board), 0x80);  // empty
    send(0x0fbc, 0x0fc8, 0x2b);
    send(0x1fed, 0x1ff9, 0x11);
    EXPECT_EQ(read_queue(board), 0x2b);
    EXPECT_EQ(read_queue(board), 0x11);
    EXPECT_EQ(read_queue(board), 0x80);
}

// An eleventh command goes where the first was, and all but it are lost.
TEST(Cinemat, DemonsEleventhCommandOverwritesTheFirst) {
    BoardRig board("demon");
    for (u8 n = 1; n <= 11; ++n) send(0x2ff1, 0x2ffd, n);
    EXPECT_EQ(read_queue(board), 11);
    EXPECT_EQ(read_queue(board), 0x80);
}

// Only writes from the two places of the program count.
TEST(Cinemat, DemonIgnoresWritesFromElsewhere) {
    BoardRig board("demon");
    send(0x0fbd, 0x0fc9, 0x2b);
    EXPECT_EQ(read_queue(board), 0x80);
}

// Bits 5 and 6 of the port reach no decoder: a write that changes only them is not a half.
TEST(Cinemat, OnlyBitsZeroToFourAndSevenReachTheDecoder) {
    BoardRig board("demon");
    write_sound_port(0, 0x1f);
    write_sound_port(0x0fbc, 0x3f);  // bit 5 alone: no high half
    write_sound_port(0x0fc8, 0x1e);
    EXPECT_EQ(read_queue(board), 0x06);
}

// A program that draws one line, and then runs on through empty ROM.
void draw_a_line(const RomFile& file, std::span<u8> bytes) {
    // clang-format off
    constexpr u8 program[] = {
        0x21, 0x96,              // full intensity
        0x00, 0x32, 0x57, 0x25,  // start at (-2, 5)
        0xf0,
        0x01, 0x57, 0x00,        // aim at (0x100, 5)
        0x57, 0x25,
        0xe4, 0xe0,              // doubled to (0x200, 10), of which half is drawn
    };
    // clang-format on
    std::ranges::fill(bytes, 0);
    if (file.entry->name == std::string_view("cpu1.bin")) std::ranges::copy(program, bytes.begin());
}

// The frame's lines stay on the screen until the next frame is drawn.
TEST(Cinemat, TheProgramsLinesReachTheScreen) {
    for (const char* game : {"starcas", "tailg"}) {
        BoardRig board(game, draw_a_line);
        board.run_frames(1);
        const Bitmap& screen = *Machine->screen_bitmap;
        int lit = 0;
        for (int y = 0; y < screen.height; ++y) {
            for (int x = 0; x < screen.width; ++x) lit += screen.get_pixel(x, y) != 0;
        }
        EXPECT_GT(lit, 20) << game;
    }
}

// No bit of these games' coins or controls is known, so none can be played, and every record
// says so.
TEST(Cinemat, GamesThatTakeNoCoinAreMarkedNotWorking) {
    for (const char* name :
         {"spacewar", "barrier", "starhawk", "starcas", "starcas1", "tailg", "ripoff", "speedfrk",
          "sundance", "warrior", "armora", "solarq", "demon", "wotw", "boxingb"}) {
        const GameRecord* game = find_game_record(name);
        ASSERT_NE(game, nullptr) << name;
        EXPECT_FALSE(ports_take_coin_and_start(*game)) << name;
        EXPECT_TRUE(game->flags & GAMEFLAG_NOT_WORKING) << name;
    }
}

}  // namespace
}  // namespace vesk
