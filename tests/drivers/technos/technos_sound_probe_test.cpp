// The Technos boards' sample outputs against their descriptions, heard at the output: each DAC
// through the level table its board names (unsigned: 0 silent and the swing upward; signed: 0x80
// the middle and the swing both ways), at its mixing level; and the ADPCM voices each playing
// from its own part of the sample ROMs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/regions.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/heard.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

void quiet_cpus(int count) {
    for (int cpu = 0; cpu < count; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
}

struct Listening {
    Listening() { fake_host.keep_samples = true; }
    ~Listening() { fake_host.keep_samples = false; }
};

// The mean of the two frames after the one in which the output changed.
double settled(BoardRig& board) {
    heard(board, 1);
    return heard(board, 2).mean();
}

// Unsigned, the byte twice over halved: 0x80 is 0x8080 / 2, 0xff 0x7fff. Signed, the byte twice
// over less 0x8000: 0x80 is 0x80, 0xff 0x7fff, 0x00 -0x8000. Tag Team's level of 255 is heard as
// a quarter (the mixer's reading of levels above 100); Syusse Oozumou's is 30, Mat Mania's and
// Mania Challenge's 40.
TEST(TechnosSoundProbe, EachDacThroughItsLevelTable) {
    struct Write {
        u8 data;
        double level;
    };
    struct Case {
        const char* game;
        u32 address;  // the sound CPU's
        int cpus;
        double scale;
        std::vector<Write> writes;
    } const cases[] = {
        {"bigprowr", 0x2004, 2, 0.25, {{0x80, 0x8080 / 2}, {0xff, 0x7fff}, {0x00, 0}}},
        {"ssozumo", 0x2004, 2, 0.30, {{0x80, 0x80}, {0xff, 0x7fff}, {0x00, -0x8000}}},
        {"matmania", 0x2004, 2, 0.40, {{0x80, 0x80}, {0xff, 0x7fff}, {0x00, -0x8000}}},
        {"maniach", 0x2002, 3, 0.40, {{0x80, 0x80}, {0xff, 0x7fff}, {0x00, -0x8000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        quiet_cpus(c.cpus);
        const Listening listening;
        EXPECT_NEAR(settled(board), 0, 40) << "silent at the start";
        for (const Write& w : c.writes) {
            board.write(c.address, w.data, 1);
            const double expected = w.level * c.scale;
            EXPECT_NEAR(settled(board), expected, 40 + 0.02 * std::abs(expected)) << int(w.data);
        }
    }
}

// Sample bytes of 0x77 step each ADPCM voice upward, of 0xff downward: where a voice reads
// tells which it is heard as.
void rising_then_falling(u32 split, const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_SOUND1) return;
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = i + file.entry->offset < split ? 0x77 : 0xff;
    }
}

// Double Dragon and Super Dodge Ball: voice 0 from the first 64 KB, voice 1 from the second,
// each started by a write to function 0 after its start (function 2) and end (function 1).
// Renegade: a code from 0x2c up starts the sample 0x2000 bytes a code on; 0x2b and below none.
TEST(TechnosSoundProbe, EachAdpcmVoicePlaysFromItsOwnSamples) {
    struct Write {
        u32 address;
        u8 data;
    };
    struct Case {
        const char* game;
        u32 split;
        int cpus;
        std::vector<Write> writes;
        int sign;  // of what is heard: rising, falling or silent
    } const cases[] = {
        {"ddragon", 0x10000, 3, {{0x3802, 0x10}, {0x3804, 0x00}, {0x3800, 0}}, 1},
        {"ddragon", 0x10000, 3, {{0x3803, 0x10}, {0x3805, 0x00}, {0x3801, 0}}, -1},
        {"spdodgeb", 0x10000, 2, {{0x3802, 0x10}, {0x3804, 0x00}, {0x3800, 0}}, 1},
        {"spdodgeb", 0x10000, 2, {{0x3803, 0x10}, {0x3805, 0x00}, {0x3801, 0}}, -1},
        {"renegade", 0x2000, 2, {{0x2000, 0x2c}}, 1},
        {"renegade", 0x2000, 2, {{0x2000, 0x2d}}, -1},
        {"renegade", 0x2000, 2, {{0x2000, 0x2b}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + std::to_string(c.writes.front().address));
        BoardRig board(c.game, [&c](const RomFile& file, std::span<u8> bytes) {
            rising_then_falling(c.split, file, bytes);
        });
        quiet_cpus(c.cpus);
        const Listening listening;
        const int sound_cpu = c.cpus - 1;
        for (const Write& w : c.writes) board.write(w.address, w.data, sound_cpu);
        const double mean = heard(board, 2).mean();
        if (c.sign > 0) {
            EXPECT_GT(mean, 500);
        } else if (c.sign < 0) {
            EXPECT_LT(mean, -500);
        } else {
            EXPECT_NEAR(mean, 0, 40);
        }
    }
}

// Each board's chips at the levels its sound records give. V'ball's OKIM6295 word of 20000 is
// level 32 in its low byte (with the right-side pan and the gain in the bits above).
TEST(TechnosSoundProbe, EachChipAtItsBoardsLevel) {
    expect_games_channel_levels({
        {"ddragon", {{"YM2151 #0 Ch", 60}, {"MSM5205", 40}}},
        {"ddragon2", {{"YM2151 #0 Ch", 60}, {"OKI6295", 15}}},
        {"ddragon3", {{"YM2151 #0 Ch", 45}, {"OKI6295", 47}}},
        {"ctribe", {{"YM2151 #0 Ch", 45}, {"OKI6295", 47}}},
        {"chinagat", {{"YM2151 #0 Ch", 80}, {"OKI6295", 45}}},
        {"saiyugb1", {{"YM2151 #0 Ch", 80}, {"MSM5205", 60}}},
        {"saiyugb2",
         {{"YM2203 #0 Ch", 50}, {"YM2203 #0 FM", 80}, {"YM2203 #1 Ch", 50}, {"YM2203 #1 FM", 80}}},
        {"scregg", {{"AY-8910", 23}}},
        {"bigprowr", {{"AY-8910", 25}, {"DAC", 25}}},
        {"ssozumo", {{"AY-8910", 30}, {"DAC", 30}}},
        {"mystston", {{"AY-8910", 30}}},
        {"bogeyman", {{"AY-8910", 30}}},
        {"matmania", {{"AY-8910", 30}, {"DAC", 40}}},
        {"maniach", {{"YM3526", 60}, {"DAC", 40}}},
        {"renegade", {{"YM3526", 50}, {"ADPCM", 100}}},
        {"xsleena",
         {{"YM2203 #0 Ch", 50}, {"YM2203 #0 FM", 40}, {"YM2203 #1 Ch", 50}, {"YM2203 #1 FM", 40}}},
        {"battlane", {{"YM3526", 100}}},
        {"spdodgeb", {{"YM3812", 60}, {"MSM5205", 50}}},
        {"wwfsstar", {{"YM2151 #0 Ch", 45}, {"OKI6295", 47}}},
        {"vball", {{"YM2151 #0 Ch", 60}, {"OKI6295", 32}}},
        {"vball2pj", {{"YM2151 #0 Ch", 60}, {"MSM5205", 40}}},
        {"blockout", {{"YM2151 #0 Ch", 60}, {"OKI6295", 50}}},
        {"wwfwfest", {{"YM2151 #0 Ch", 45}, {"OKI6295", 90}}},
    });
}

// Double Dragon's voices step at 384 kHz / 48, 8,000 nibbles a second, two a byte: one of 0x200
// bytes plays for 0.128 s, 7.68 frames, and its bit of 0x1800 reads 1 once it has stopped.
TEST(TechnosSoundProbe, AnAdpcmVoicePlaysItsBytesAtItsClock) {
    BoardRig board("ddragon");
    quiet_cpus(3);
    constexpr int sound_cpu = 2;
    board.write(0x3802, 0x01, sound_cpu);  // end 0x200
    board.write(0x3804, 0x00, sound_cpu);  // start 0
    board.write(0x3800, 0x00, sound_cpu);
    EXPECT_EQ(board.read(0x1800, sound_cpu) & 1, 0);
    board.run_frames(7);
    EXPECT_EQ(board.read(0x1800, sound_cpu) & 1, 0) << "still playing after 7 frames";
    board.run_frames(2);
    EXPECT_EQ(board.read(0x1800, sound_cpu) & 1, 1) << "stopped after 9";
}

// Each board's AY-8910s, reached through its own wiring: a select and a data address each
// (Scrambled Egg's and Dommy's select below data, the sound 6502s' data below select), or
// Mysterious Stones' and Bogey Manor's data latch handed on by a fall of strobe bit 5 (chip 0)
// or 7 (chip 1), as a select when bit 4 (or 6) was set before. Tone A at period 0x100 of the 1.5
// MHz clock sounds at 1,500,000 / (16 x 256) = 366 Hz.
TEST(TechnosSoundProbe, EachAy8910ThroughItsWiringAtItsClock) {
    enum class Wiring { select_then_data, data_then_select, strobe };
    struct Case {
        const char* game;
        int cpus, cpu;
        Wiring wiring;
        u32 first, second;  // the chip's two addresses, or the latch and the strobe
        int chip;
    } const cases[] = {
        {"scregg", 1, 0, Wiring::select_then_data, 0x2004, 0x2005, 0},
        {"scregg", 1, 0, Wiring::select_then_data, 0x2006, 0x2007, 1},
        {"dommy", 1, 0, Wiring::select_then_data, 0x4004, 0x4005, 0},
        {"bigprowr", 2, 1, Wiring::data_then_select, 0x2000, 0x2001, 0},
        {"bigprowr", 2, 1, Wiring::data_then_select, 0x2002, 0x2003, 1},
        {"ssozumo", 2, 1, Wiring::data_then_select, 0x2000, 0x2001, 0},
        {"matmania", 2, 1, Wiring::data_then_select, 0x2002, 0x2003, 1},
        {"mystston", 1, 0, Wiring::strobe, 0x2030, 0x2040, 0},
        {"mystston", 1, 0, Wiring::strobe, 0x2030, 0x2040, 1},
        {"bogeyman", 1, 0, Wiring::strobe, 0x3801, 0x3800, 0},
        {"bogeyman", 1, 0, Wiring::strobe, 0x3801, 0x3800, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " chip " + std::to_string(c.chip));
        BoardRig board(c.game);
        quiet_cpus(c.cpus);
        const Listening listening;
        const auto put = [&](u8 reg, u8 value) {
            switch (c.wiring) {
            case Wiring::select_then_data:
                board.write(c.first, reg, c.cpu);
                board.write(c.second, value, c.cpu);
                break;
            case Wiring::data_then_select:
                board.write(c.second, reg, c.cpu);
                board.write(c.first, value, c.cpu);
                break;
            case Wiring::strobe: {
                const u8 fall = c.chip == 0 ? 0x20 : 0x80, kind = c.chip == 0 ? 0x10 : 0x40;
                // Mysterious Stones' latch is the sound latch, which lands when time next moves on.
                board.write(c.first, reg, c.cpu);
                board.run_frames(1);
                board.write(c.second, u8(fall | kind), c.cpu);
                board.write(c.second, 0x00, c.cpu);
                board.write(c.first, value, c.cpu);
                board.run_frames(1);
                board.write(c.second, fall, c.cpu);
                board.write(c.second, 0x00, c.cpu);
                break;
            }
            }
        };
        for (const auto& [reg, value] : {std::pair{0, 0x00}, {1, 0x01}, {7, 0x3e}, {8, 0x0f}}) {
            put(u8(reg), u8(value));
        }
        heard(board, 1);
        EXPECT_NEAR(heard(board, 10).pitch(), 366.2, 8);
    }
}

}  // namespace
}  // namespace vesk
