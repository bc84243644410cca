// The Gottlieb sound boards worked out from their rules: the command as each board's CPUs read it,
// the DACs heard at the output through their unsigned levels, the second board's AY latch and its
// NMI timer, the speech chip's ready line and the mixing levels.
#include <gtest/gtest.h>

#include "audio/pcm/samples.h"
#include "audio/psg/ay8910.h"
#include "core/scheduler.h"
#include "support/channel_levels.h"
#include "support/heard.h"
#include "support/sample_file.h"

namespace vesk {
namespace {

constexpr u32 sound_command = 0x5802;

// The first board's RIOT shows the command's six bits inverted on port A, at 0x0200 and again
// at 0x8200; its registers 2 and 5 read 0x40. A command whose low nibble is 0xf is not sent.
TEST(GottliebSoundProbe, TheCommandAsEachBoardReadsIt) {
    struct Case {
        std::vector<u8> commands;
        u8 riot;   // first board, register 0
        u8 latch;  // second board
    };
    const Case cases[] = {
        {{0x12}, 0xed, 0x12},       {{0xd2}, 0xed, 0x12},       {{0x3e}, 0xc1, 0x3e},
        {{0x12, 0x1f}, 0xed, 0x12}, {{0x12, 0x3f}, 0xed, 0x12}, {{0x12, 0x20}, 0xdf, 0x20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.commands.back()));
        {
            BoardRig board("qbert");
            for (const u8 command : c.commands) board.write(sound_command, command);
            board.run_frames(1);  // the latch takes the command at the next timer point
            for (const u32 riot : {0x0200u, 0x8200u, 0x0220u}) {
                EXPECT_EQ(board.read(riot, 1), c.riot) << std::hex << riot;
            }
            EXPECT_EQ(board.read(0x0202, 1), 0x40);
            EXPECT_EQ(board.read(0x8205, 1), 0x40);
        }
        BoardRig board("screwloo");
        for (const u8 command : c.commands) board.write(sound_command, command);
        board.run_frames(1);
        EXPECT_EQ(board.read(0x8000, 1), c.latch);
        EXPECT_EQ(board.read(0xa800, 2), c.latch);
        EXPECT_EQ(board.read(0x6000, 2), 0xc0);
    }
}

// Each DAC byte is unsigned: 0 silent, the swing upward, a byte in both halves of the word.
TEST(GottliebSoundProbe, TheDacsThroughTheirUnsignedLevels) {
    struct Case {
        const char* game;
        int cpu;
        u32 dac;
        int level;
    };
    for (const Case& c : {Case{"qbert", 1, 0x1000, 50}, Case{"qbert", 1, 0x9000, 50},
                          Case{"screwloo", 1, 0x4000, 25}, Case{"screwloo", 1, 0x4001, 25}}) {
        SCOPED_TRACE(testing::Message() << c.game << " " << std::hex << c.dac);
        BoardRig board(c.game);
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        fake_host.keep_samples = true;
        for (const u8 data : {u8(0x00), u8(0xff), u8(0x80), u8(0x00)}) {
            board.write(c.dac, data, c.cpu);
            EXPECT_NEAR(level_heard(board), (data * 0x101) / 2 * c.level / 100.0, 40) << int(data);
        }
        fake_host.keep_samples = false;
    }
}

TEST(GottliebSoundProbe, TheMixingLevels) {
    {
        BoardRig board("qbert");
        expect_channel_levels({{{"DAC #0", 50}, {"Sample #0", 100}}});
    }
    BoardRig board("screwloo");
    expect_channel_levels(
        {{{"DAC #0", 25}, {"DAC #1", 25}, {"AY-8910 #0", 25}, {"AY-8910 #1", 25}}});
}

// The second board's music CPU hands its latch to an AY chip on the falling edge of control bit
// 2: to chip 0 with bit 3 set, chip 1 with it clear; as a register number with bit 4 set.
TEST(GottliebSoundProbe, TheLatchReachesTheAyChipItsControlChooses) {
    BoardRig board("screwloo");
    const auto hand = [&](u8 data, u8 control) {
        board.write(0x8000, data, 2);
        board.write(0x4000, u8(control | 0x04), 2);
        board.write(0x4000, control, 2);
    };
    hand(0x02, 0x18);  // chip 0, register 2
    hand(0x2a, 0x08);
    hand(0x02, 0x10);  // chip 1, register 2
    hand(0x15, 0x00);
    EXPECT_EQ(AY8910_read(0), 0x2a);
    EXPECT_EQ(AY8910_read(1), 0x15);
    board.write(0x8000, 0x33, 2);
    board.write(0x4000, 0x0c, 2);  // bit 2 rising: nothing yet
    EXPECT_EQ(AY8910_read(0), 0x2a);
}

// A 6502 program that counts its NMIs at 0x0010 and otherwise loops.
std::map<u32, std::vector<u8>> nmi_counter(u16 base) {
    const u8 lo = u8(base);
    const u8 hi = u8(base >> 8);
    return {{base, {0x4c, lo, hi}},                          // jmp base
            {base + 0x10u, {0xe6, 0x10, 0x40}},              // inc $10; rti
            {0xfffa, {u8(lo + 0x10), hi, lo, hi, lo, hi}}};  // NMI, reset, IRQ
}

RomFiller counting_nmis(int region, u16 base, int second_region = 0, u16 second_base = 0) {
    const RomFiller first = region_with(region, nmi_counter(base));
    const RomFiller second =
        second_region ? region_with(second_region, nmi_counter(second_base)) : first;
    return [=](const RomFile& file, std::span<u8> bytes) {
        (file.region->region == second_region ? second : first)(file, bytes);
    };
}

// The timer's NMI comes every (256 - rate) / 976.5625 s, the first a period after it starts:
// 30 frames at 61 a second hold 48 periods of rate 0xf6, 3 of 0x80 and 1 of 0x00.
TEST(GottliebSoundProbe, TheNmiTimerAtItsRate) {
    for (const auto& [rate, count] : {std::pair{0xf6, 48}, {0x80, 3}, {0x00, 1}}) {
        BoardRig board("screwloo", counting_nmis(REGION_TYPE_CPU3, 0xc000));
        board.write(0xa000, u8(rate), 2);
        board.write(0x4000, 0x01, 2);
        board.run_frames(30);
        EXPECT_NEAR(board.read(0x0010, 2), count, 1) << rate;
        board.write(0x4000, 0x00, 2);  // stopped
        const u8 stopped = board.read(0x0010, 2);
        board.run_frames(30);
        EXPECT_EQ(board.read(0x0010, 2), stopped) << rate;
    }
}

// A 6502 program that counts its IRQs at 0x0011, with interrupts on, and otherwise loops; its NMIs
// return at once.
std::map<u32, std::vector<u8>> irq_counter(u16 base) {
    const u8 lo = u8(base);
    const u8 hi = u8(base >> 8);
    return {{base, {0x58, 0x4c, u8(lo + 1), hi}},                       // cli; jmp base + 1
            {base + 0x20u, {0xe6, 0x11, 0x40}},                         // inc $11; rti
            {base + 0x30u, {0x40}},                                     // rti
            {0xfffa, {u8(lo + 0x30), hi, lo, hi, u8(lo + 0x20), hi}}};  // NMI, reset, IRQ
}

// Each command the main CPU sends holds the IRQ of the sound CPU (the one of two CPUs in the
// machine), or of both sound CPUs on the second board; a command whose low nibble is 0xf is not
// sent and interrupts nothing.
TEST(GottliebSoundProbe, EachCommandInterruptsItsBoardsCpus) {
    const struct {
        const char* game;
        RomFiller roms;
        std::vector<int> cpus;
    } boards[] = {
        {"qbert", region_with(REGION_TYPE_CPU2, irq_counter(0xe000)), {1}},
        {"screwloo",
         [](const RomFile& file, std::span<u8> bytes) {
             (file.region->region == REGION_TYPE_CPU3
                  ? region_with(REGION_TYPE_CPU3, irq_counter(0xc000))
                  : region_with(REGION_TYPE_CPU2, irq_counter(0xe000)))(file, bytes);
         },
         {1, 2}},
    };
    for (const auto& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game, b.roms);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        for (const int cpu : b.cpus) board.write(0x0011, 0, cpu);
        const struct {
            u8 command;
            int count;
        } steps[] = {{0x12, 1}, {0x2f, 1}, {0x20, 2}, {0x3f, 2}};
        for (const auto& s : steps) {
            board.write(sound_command, s.command);
            board.run_frames(1);
            for (const int cpu : b.cpus) {
                EXPECT_EQ(board.read(0x0011, cpu), s.count)
                    << "command " << std::hex << int(s.command) << ", CPU " << cpu;
            }
        }
    }
}

// The first board's speech chip pulses its CPU's NMI once for each phoneme, at 0x2000 and at its
// mirror 0xa000; the no-op rows (0x3000, 0xb000) and the address past the chip (0x2001) pulse
// nothing. The second board's music CPU pulses the DAC CPU's through 0xb000.
TEST(GottliebSoundProbe, EachNmiReachesItsCpu) {
    {
        BoardRig board("qbert", counting_nmis(REGION_TYPE_CPU2, 0xe000));
        const struct {
            u32 address;
            int count;
        } writes[] = {{0x2000, 1}, {0x2000, 2}, {0xa000, 3}, {0x3000, 3}, {0xb000, 3}, {0x2001, 3}};
        for (const auto& w : writes) {
            board.write(w.address, 0x3f, 1);
            board.run_frames(1);
            EXPECT_EQ(board.read(0x0010, 1), w.count) << std::hex << w.address;
        }
    }
    BoardRig board("screwloo", counting_nmis(REGION_TYPE_CPU2, 0xe000, REGION_TYPE_CPU3, 0xc000));
    board.write(0xb000, 0, 2);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x0010, 1), 1);
    EXPECT_EQ(board.read(0x0010, 2), 0);
}

// A command v (sent as v XOR 0x3f) plays a recording: Q*bert's 17-21 take the next of eight
// takes in turn, and the knocker plays on a falling edge of the video outputs' bit 5; Reactor's 31
// plays fx_31 and starts a series that each 39 climbs, fx_39a to fx_39l, then nothing. Only one
// recording of each case is there, so that the channel plays exactly when it is chosen.
TEST(GottliebSoundProbe, TheCommandsRecordings) {
    struct Step {
        u32 address;  // 0 for the game's sound command
        u8 data;
        bool plays;
    };
    struct Case {
        const char* game;
        u32 command_at;
        const char* recording;
        std::vector<Step> steps;
    };
    const auto command = [](u8 v, bool plays) { return Step{0, u8(v ^ 0x3f), plays}; };
    std::vector<Step> reactor = {command(31, false)};
    for (int n = 0; n < 12; ++n) reactor.push_back(command(39, n == 11));
    reactor.push_back(command(39, false));
    const Case cases[] = {
        {"qbert",
         sound_command,
         "fx_17c.wav",
         {command(17, false), command(17, false), command(17, true)}},
        {"qbert",
         sound_command,
         "fx_18b.wav",
         {command(18, false), command(18, true), command(19, false)}},
        {"qbert", sound_command, "fx_28.wav", {command(28, true)}},
        {"qbert", sound_command, "knocker.wav", {{0x5803, 0x20, false}, {0x5803, 0x00, true}}},
        {"reactor", 0x7002, "fx_39l.wav", reactor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recording);
        const std::string file = std::string("samples/") + c.game + "/" + c.recording;
        BoardRig board(c.game, [&](const RomFile& rom, std::span<u8> bytes) {
            patterned_rom(rom, bytes);
            if (!std::filesystem::exists(file)) write_silent_sample(file);
        });
        for (const u32 address : {0x5803u, 0x7003u}) board.write(address, 0);  // the knocker off
        for (const Step& step : c.steps) {
            sample_stop(0);
            board.write(step.address ? step.address : c.command_at, step.data);
            EXPECT_EQ(sample_playing(0), step.plays) << int(step.data);
        }
    }
}

// The first-generation board's RIOT holds 128 bytes of RAM, which the sound CPU sees four times
// over 0x0000-0x01ff and again at 0x8000-0x81ff: a byte written at one of its eight places reads
// back at every other, its first and last bytes each their own.
TEST(GottliebSoundProbe, TheRiotRamAtEachOfItsPlaces) {
    constexpr int sound = 1;
    BoardRig board("qbert");
    board.write(0x0000, 0x11, sound);
    board.write(0x01ff, 0x22, sound);
    for (const u32 base : {0x0000u, 0x0080u, 0x0100u, 0x0180u, 0x8000u, 0x8180u}) {
        EXPECT_EQ(board.read(base, sound), 0x11) << std::hex << base;
        EXPECT_EQ(board.read(base + 0x7f, sound), 0x22) << std::hex << base + 0x7f;
    }
}

// Its registers take the address's low five bits over 0x0200-0x03ff and again at 0x8200-0x83ff:
// a register that only stores (1, 0x1f) reads back at each of its places, the window's last
// address (0x03ff, 0x83ff) being register 0x1f.
// The second board's two CPUs each have their own RAM at 0x0000-0x03ff: its first and last bytes
// written from each CPU read back only there.
TEST(GottliebSoundProbe, EachSecondBoardCpuHasItsOwnRam) {
    BoardRig board("screwloo");
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    }
    for (const u32 address : {0x0000u, 0x03ffu}) {
        board.write(address, 0x11, 1);
        board.write(address, 0x22, 2);
        EXPECT_EQ(board.read(address, 1), 0x11) << std::hex << address;
        EXPECT_EQ(board.read(address, 2), 0x22) << std::hex << address;
    }
}

TEST(GottliebSoundProbe, TheRiotRegistersAtEachOfTheirPlaces) {
    constexpr int sound = 1;
    BoardRig board("qbert");
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    }
    board.write(0x0201, 0x5a, sound);
    board.write(0x83ff, 0xa5, sound);
    for (const u32 base : {0x0200u, 0x0220u, 0x03e0u, 0x8200u, 0x83e0u}) {
        EXPECT_EQ(board.read(base + 0x01, sound), 0x5a) << std::hex << base + 0x01;
        EXPECT_EQ(board.read(base + 0x1f, sound), 0xa5) << std::hex << base + 0x1f;
    }
}

}  // namespace
}  // namespace vesk
