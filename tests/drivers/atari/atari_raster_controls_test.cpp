// The controls of Atari's small 6502 and 6800 boards from Ultra Tank to Return of the Jedi: every
// coin, start, stick direction and button, and every trackball, paddle, dial and analog stick,
// reaches an address that the program reads, with the multiplexers set as the program sets them.
// (Ultra Tank's treads share bits, which the probe cannot hold apart; its own test holds them.)
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/control_probe.h"

namespace vesk {
namespace {

// Reads from..to-1; or, with `write`, stores it at `from`; or, with `frames`, lets them run, for
// a POKEY to scan its paddle inputs.
struct Step {
    u32 from, to;
    std::optional<u16> write = std::nullopt;
    int frames = 0;
};

struct ControlReads {
    const char* game;
    std::vector<Step> steps;
    bool words = false;
    RomFiller fill = patterned_rom;
};

std::vector<u32> take(BoardRig& board, const ControlReads& reads_of) {
    std::vector<u32> values;
    for (const Step& step : reads_of.steps) {
        if (step.frames) {
            board.run_frames(step.frames);
        } else if (step.write && reads_of.words) {
            board.write<u16>(step.from, *step.write);
        } else if (step.write) {
            board.write(step.from, u8(*step.write));
        } else {
            for (u32 address = step.from; address < step.to; address += reads_of.words ? 2 : 1) {
                values.push_back(reads_of.words ? board.read<u16>(address)
                                                : board.read<u8>(address));
            }
        }
    }
    return values;
}

const ControlReads control_reads[] = {
    {"avalnche", {{0x2000, 0x2003}}},
    {"skydiver", {{0x1800, 0x180c}, {0x1810, 0x1812}}},
    // The control byte's bit 5 clear: the switches rather than a trackball.
    {"atarifb", {{0x2001, 0x2002, 0}, {0x4000, 0x4001}, {0x4002, 0x4003}}},
    {"abaseb", {{0x2001, 0x2002, 0}, {0x4000, 0x4001}, {0x4002, 0x4003}}},
    {"atarifb4", {{0x2001, 0x2002, 0}, {0x4000, 0x4003}}},
    {"soccer", {{0x1001, 0x1002, 0}, {0x1800, 0x1804}}},
    {"subs", {{0x0020, 0x0028}}},
    // LD2 low: the starts and buttons.
    {"bsktball", {{0x102a, 0x102b, 0}, {0x0800, 0x0801}, {0x0802, 0x0804}}},
    {"centiped", {{0x0c00, 0x0c04}}},
    {"centipdb", {{0x0c00, 0x0c04}}},
    {"warlord", {{0x0c00, 0x0c02}}},
    {"milliped", {{0x2000, 0x2002}, {0x2010, 0x2012}}},
    {"qwakprot", {{0x3000, 0x3008}}},
    {"foodf", {{0x948000, 0x948002}}, true},
    {"tunhunt", {{0x2000, 0x2008}}},
    // The control flag clear: the coin switches rather than the trackball.
    {"liberatr", {{0x6c04, 0x6c05, 0}, {0x5000, 0x5002}}},
    // The start buttons come through the second POKEY's paddle inputs.
    {"ccastles", {{0x9600, 0x9601}, {0x9a08, 0x9a09}}},
    {"cloak", {{0x2000, 0x2001}, {0x2200, 0x2201}, {0x2400, 0x2401}, {0x1008, 0x1009}}},
    {"cloud9", {{0x5800, 0x5802}}},
    {"jedi", {{0x0c00, 0x0c02}}},
};

TEST(AtariRasterBoards, EveryControlReachesWhatTheProgramReads) {
    for (const ControlReads& reads_of : control_reads) {
        SCOPED_TRACE(reads_of.game);
        BoardRig board(reads_of.game);
        const std::function<std::vector<u32>()> reads = [&] { return take(board, reads_of); };
        EXPECT_EQ(controls_out_of_reach<u32>(board, reads), std::vector<std::string>{});
    }
}

// Missile Command's program waits, so that no read is taken for the single-pixel path.
std::vector<u8> missile_waits() {
    std::vector<u8> rom(0x800, 0xea);
    rom[0] = 0x4c;  // JMP 0x7800
    rom[1] = 0x00;
    rom[2] = 0x78;
    rom[0x7fc] = 0x00;
    rom[0x7fd] = 0x78;
    return rom;
}

// The trackballs, paddles, dials and sticks, each read where its handler reads it, with the
// multiplexers set to it.
const ControlReads analog_reads[] = {
    {"avalnche", {{0x2002, 0x2003}}},
    {"sbrkout", {{0x001f, 0x0020}}},
    {"atarifb", {{0x2001, 0x2002, 0x20}, {0x4000, 0x4001}, {0x4002, 0x4003}}},
    {"abaseb", {{0x2001, 0x2002, 0x20}, {0x4000, 0x4001}, {0x4002, 0x4003}}},
    {"atarifb4",
     {{0x2001, 0x2002, 0x60},
      {0x4000, 0x4001},
      {0x4002, 0x4003},
      {0x2001, 0x2002, 0x40},
      {0x4000, 0x4001},
      {0x4002, 0x4003}}},
    {"soccer",
     {{0x1001, 0x1002, 0x60},
      {0x1800, 0x1801},
      {0x1802, 0x1803},
      {0x1001, 0x1002, 0x40},
      {0x1800, 0x1801},
      {0x1802, 0x1803}}},
    {"subs", {{0x0004, 0x0008}}},
    // LD1 and LD2 high: player 1; LD1 low: player 2.
    {"bsktball",
     {{0x1029, 0x102a, 0},
      {0x102b, 0x102c, 0},
      {0x0800, 0x0801},
      {0x1028, 0x1029, 0},
      {0x0800, 0x0801}}},
    {"centiped", {{0x0c00, 0x0c01}, {0x0c02, 0x0c03}}},
    // The paddles on the POKEY's inputs, scanned after a write to its POTGO.
    {"warlord", {{0x100b, 0x100c, 0}, {0, 0, std::nullopt, 2}, {0x1000, 0x1004}}},
    {"milliped", {{0x2505, 0x2506, 1}, {0x2000, 0x2002}}},
    {"missile",
     {{0x4800, 0x4801, 0x41}, {0x4800, 0x4801}, {0x4800, 0x4801, 0x01}, {0x4800, 0x4801}},
     false,
     patterned_rom_with({{"035825.02", missile_waits()}})},
    {"foodf",
     {{0x944000, 0x944001, 0},
      {0x940000, 0x940002},
      {0x944002, 0x944003, 0},
      {0x940000, 0x940002},
      {0x944004, 0x944005, 0},
      {0x940000, 0x940002},
      {0x944006, 0x944007, 0},
      {0x940000, 0x940002}},
     true},
    {"tunhunt", {{0x400b, 0x400c, 0}, {0, 0, std::nullopt, 2}, {0x4000, 0x4002}}},
    {"liberatr", {{0x6c04, 0x6c05, 1}, {0x5000, 0x5001}}},
    {"ccastles", {{0x9400, 0x9402}}},
    {"cloud9", {{0x5900, 0x5902}}},
    {"jedi", {{0x1c80, 0x1c81, 0}, {0x1800, 0x1801}, {0x1c82, 0x1c83, 0}, {0x1800, 0x1801}}},
};

// An analog control moved far from where it rests, or back.
void move_far(InputPort& entry) {
    entry.default_value ^= entry.mask & 0x55;
    input_analog_restart();
    input_port_vblank_start();
}

TEST(AtariRasterBoards, EveryAnalogControlReachesWhatTheProgramReads) {
    for (const ControlReads& reads_of : analog_reads) {
        SCOPED_TRACE(reads_of.game);
        BoardRig board(reads_of.game, reads_of.fill);
        board.run_frames(1);
        const std::vector<u32> idle = take(board, reads_of);
        int analog = 0;
        for (InputPort& entry : input_port_entries()) {
            if (entry.type == PORT_START || !input_is_analog(entry.type)) continue;
            ++analog;
            SCOPED_TRACE("type " + std::to_string(input_type(entry.type)) + " player " +
                         std::to_string(input_player_index(entry.type) + 1));
            move_far(entry);
            EXPECT_NE(take(board, reads_of), idle);
            move_far(entry);
            take(board, reads_of);  // the trackballs' counters settle again
        }
        EXPECT_GT(analog, 0);
    }
}

}  // namespace
}  // namespace vesk
