// Konami's 8-bit sound boards, the Time Pilot board and the Track & Field board in each of its
// forms: the interrupt that only a rise of the trigger from 0 raises, the command at the sound
// CPU, the timers that count the sound CPU's cycles, the speech chip's lines from address lines,
// the SN76496 behind its latch and the bootleg's ADPCM table; Time Pilot '84's filters by address
// lines, Jail Break's speech lines, Mega Zone's and Finalizer's 8039 ports, and Mega Zone's,
// Gyruss's and Iron Horse's filters by data bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/scheduler.h"
#include "core/state_image.h"
#include "core/timer.h"
#include "cpu/i8039/i8039.h"
#include "drivers/konami/sound_programs.h"
#include "support/board_rig.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

struct Board {
    const char* game;
    u32 trigger;  // on the main CPU
    u16 counter;  // a byte of the sound CPU's RAM
};

constexpr Board time_pilot{"timeplt", 0xc304, 0x2000};
constexpr Board track_field{"trackfld", 0x1081, 0x4000};
constexpr Board hyper_sports{"hyperspt", 0x1481, 0x4000};
constexpr Board hyper_olympic_bootleg{"hyprolyb", 0x1081, 0x4000};

TEST(Konami8SoundBoards, OnlyARiseOfTheTriggerFromZeroInterrupts) {
    struct Case {
        std::vector<u8> writes;
        int interrupts;
    };
    const Case cases[] = {{{1, 1, 1}, 1}, {{0, 1, 0, 1}, 2}, {{2, 5, 0, 0, 7}, 2}, {{0, 0}, 0}};
    for (const Board& tested : {time_pilot, track_field, hyper_sports, hyper_olympic_bootleg}) {
        for (const Case& c : cases) {
            BoardRig board(tested.game, z80_counting_program(tested.counter));
            for (const u8 data : c.writes) {
                board.write(tested.trigger, data);
                board.run_frames(1);
            }
            EXPECT_EQ(board.read(tested.counter, sound_cpu), c.interrupts)
                << tested.game << ", writes " << testing::PrintToString(c.writes);
        }
    }
}

// The command from the main CPU's latch: at the Time Pilot board's first AY port A, at 6000 on
// the Track & Field board.
TEST(Konami8SoundBoards, TheSoundCpuReadsTheCommandWhereItsBoardPutsIt) {
    {
        BoardRig board("timeplt", z80_idle_program());
        board.write(0xc000, 0x5a);
        board.run_frames(1);
        board.write(0x5000, 14, sound_cpu);  // AY #0 port A
        EXPECT_EQ(board.read(0x4000, sound_cpu), 0x5a) << "timeplt";
    }
    for (const char* game : {"trackfld", "hyperspt", "hyprolyb", "sbasketb"}) {
        BoardRig board(game, z80_idle_program());
        const u32 latch =
            std::string_view(game) == "trackfld" || std::string_view(game) == "hyprolyb" ? 0x1100
            : std::string_view(game) == "hyperspt"                                       ? 0x1500
                                                                                         : 0x3d00;
        board.write(latch, 0xa5);
        board.run_frames(1);
        EXPECT_EQ(board.read(0x6000, sound_cpu), 0xa5) << game;
    }
}

// Track & Field: (cycles / 1024) & 15 at 8000. Hyper Sports: (cycles / 1024) & 3, and the speech
// chip's busy line on bit 2.
TEST(Konami8SoundBoards, EachTimerCountsTheSoundCpusCyclesIn1024s) {
    struct Case {
        const char* game;
        u32 mask;
    };
    for (const Case c : {Case{"trackfld", 15}, Case{"hyperspt", 3}, Case{"sbasketb", 3}}) {
        BoardRig board(c.game, z80_idle_program());
        for (int frame = 0; frame < 12; ++frame) {
            board.run_frames(1);
            const CpuContextScope scope(sound_cpu);
            const u32 expected = u32(cpu_gettotalcycles() / 1024) & c.mask;
            EXPECT_EQ(board.read(0x8000, sound_cpu), expected) << c.game << " frame " << frame;
        }
    }
}

struct Pins {
    u8 start, reset;
};

Pins speech_pins() {
    const std::vector<u8> image = state_image_save();
    return {state_entry<u8>(image, "VLM5030 0 start"), state_entry<u8>(image, "VLM5030 0 reset")};
}

// Each write's address; the pins it leaves, start and reset.
struct PinWrite {
    u32 address;
    Pins after;
};

TEST(Konami8SoundBoards, AddressLinesDriveTheSpeechChipsPinsWhenTheyChange) {
    struct Case {
        const char* game;
        std::vector<PinWrite> writes;
    };
    const Case cases[] = {
        // Only a write whose low three lines read 3 drives the pins, but every write is kept as
        // the last: line 8 seen low at e00c, or high at e10c, is no change at the next.
        {"trackfld",
         {{0xe103, {1, 0}},
          {0xe00c, {1, 0}},
          {0xe003, {1, 0}},
          {0xe303, {1, 1}},
          {0xe00b, {0, 0}},
          {0xe10c, {0, 0}},
          {0xe103, {0, 0}}}},
        // Lines 4 and 5, at c000-dfff.
        {"hyperspt", {{0xc010, {1, 0}}, {0xc030, {1, 1}}, {0xc020, {0, 1}}, {0xdfcf, {0, 0}}}},
        {"sbasketb", {{0xc010, {1, 0}}, {0xc020, {0, 1}}}},
    };
    for (const Case& c : cases) {
        BoardRig board(c.game, z80_idle_program());
        for (const PinWrite& w : c.writes) {
            board.write(w.address, 0, sound_cpu);
            const Pins pins = speech_pins();
            EXPECT_EQ(pins.start, w.after.start) << c.game << " after " << std::hex << w.address;
            EXPECT_EQ(pins.reset, w.after.reset) << c.game << " after " << std::hex << w.address;
        }
    }
}

// Hyper Sports hands the SN76496 the byte latched at e001 when the program writes e002.
TEST(Konami8SoundBoards, TheSn76496TakesTheLatchedByte) {
    BoardRig board("hyperspt", z80_idle_program());
    board.write(0xe001, 0xdf, sound_cpu);  // tone 2's volume, 0x0f
    EXPECT_EQ(state_entry<int>(state_image_save(), "SN76496 0 last_register"), 0) << "latched";
    board.write(0xe002, 0x00, sound_cpu);
    EXPECT_EQ(state_entry<int>(state_image_save(), "SN76496 0 last_register"), 5);
}

// The bootleg's sample table at fe00 of the sound program's region, indexed by the byte written:
// an entry's two big-endian words, start and end; nothing plays unless the end lies beyond the
// start.
void sample_table(const RomFile& file, std::span<u8> bytes) {
    z80_idle_program()(file, bytes);
    if (file.region->region != REGION_TYPE_CPU3) return;
    const auto put = [&](u32 at, std::initializer_list<u8> values) {
        for (const u8 v : values) {
            if (at >= file.entry->offset && at - file.entry->offset < bytes.size())
                bytes[at - file.entry->offset] = v;
            ++at;
        }
    };
    put(0xfe00, {0x92, 0x00, 0x92, 0x10});  // entries at 9200 and 9210
    put(0x9200, {0xa0, 0x00, 0xa8, 0x00});  // a000 to a800
    put(0x9210, {0xb0, 0x00, 0xb0, 0x00});  // b000 to b000
}

TEST(Konami8SoundBoards, TheBootlegPlaysASampleOnlyWhereItsEndLiesBeyondItsStart) {
    struct Case {
        u8 entry;
        u8 playing;
    };
    for (const Case c : {Case{0, 0x10}, Case{2, 0}}) {
        BoardRig board("hyprolyb", sample_table);
        board.write(0xe004, c.entry, sound_cpu);
        EXPECT_EQ(board.read(0xe002, sound_cpu), c.playing) << "entry " << int(c.entry);
    }
}

// The filter parts (three resistors and the capacitor) of three of a board's outputs from the
// first, read from a state's image. Where each entry lies is found once: the image's layout is
// fixed.
class FilterParts {
public:
    explicit FilterParts(int first = 0) {
        const std::vector<u8> image = state_image_save();
        for (int output = 0; output < 3; ++output) {
            at_[output] = state_entry_offset(
                image, "stream " + std::to_string(first + output) + " filter parts");
        }
    }

    std::array<std::array<int, 4>, 3> now() const {
        const std::vector<u8> image = state_image_save();
        std::array<std::array<int, 4>, 3> parts{};
        for (int output = 0; output < 3; ++output) {
            if (at_[output] + sizeof parts[output] > image.size()) continue;
            std::memcpy(parts[output].data(), &image[at_[output]], sizeof parts[output]);
        }
        return parts;
    }

private:
    std::array<size_t, 3> at_{};
};

// Time Pilot '84's sound Z80 chooses each SN76496 output's capacitor by the address lines of its
// write to a000-a1ff, the data unused: output 0 takes 47,000 pF by line 3 and 470,000 pF by line
// 4, output 1 470,000 pF by line 7, output 2 by line 8, each behind 1000, 2200 and 1000 ohms.
// Each case after a write of a1ff, which switches every capacitor in; a write past the range
// (a200) keeps them.
TEST(Konami8SoundBoards, TimePilot84sAddressLinesChooseEachOutputsFilter) {
    struct Case {
        u32 address;
        std::array<int, 3> picofarads;
    };
    const Case cases[] = {
        {0xa000, {0, 0, 0}},
        {0xa008, {47000, 0, 0}},
        {0xa010, {470000, 0, 0}},
        {0xa018, {517000, 0, 0}},
        {0xa080, {0, 470000, 0}},
        {0xa100, {0, 0, 470000}},
        {0xa067, {0, 0, 0}},
        {0xa1ff, {517000, 470000, 470000}},
        {0xa200, {517000, 470000, 470000}},
    };
    constexpr int tp84_sound_cpu = 2;
    BoardRig board("tp84", z80_idle_program(REGION_TYPE_CPU3));
    const FilterParts filters;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.address);
        board.write(0xa1ff, 0x00, tp84_sound_cpu);
        board.write(c.address, 0xff, tp84_sound_cpu);
        const auto parts = filters.now();
        for (int output = 0; output < 3; ++output) {
            EXPECT_EQ(parts[output], (std::array<int, 4>{1000, 2200, 1000, c.picofarads[output]}))
                << "output " << output;
        }
    }
}

// Jail Break's 4000 drives the VLM5030's start line from bit 1 and its reset line from bit 2;
// 6000 reads 1 while the chip is busy, else 0. Each case after 4000 = 0x02 (start high, reset
// low), so that each line has a change to show; 4001 drives nothing.
TEST(Konami8SoundBoards, JailBreaksSpeechPortDrivesStartFromBit1AndResetFromBit2) {
    struct Case {
        u32 address;
        u8 data;
        u8 start, reset;
    };
    const Case cases[] = {
        {0x4000, 0x00, 0, 0}, {0x4000, 0x02, 1, 0}, {0x4000, 0x04, 0, 1}, {0x4000, 0x06, 1, 1},
        {0x4000, 0xf9, 0, 0}, {0x4000, 0xfb, 1, 0}, {0x4000, 0xfd, 0, 1}, {0x4001, 0x04, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.address << " = " << int(c.data));
        BoardRig board("jailbrek");
        board.write(0x4000, 0x02);
        board.write(c.address, c.data);
        const Pins pins = speech_pins();
        EXPECT_EQ(pins.start, c.start);
        EXPECT_EQ(pins.reset, c.reset);
    }
    for (const bool busy : {false, true}) {
        BoardRig board("jailbrek");
        std::vector<u8> image = state_image_save();
        set_state_entry(image, "VLM5030 0 busy", busy);
        ASSERT_TRUE(state_image_load(image));
        EXPECT_EQ(board.read(0x6000), busy ? 1 : 0) << (busy ? "busy" : "idle");
    }
}

// Mega Zone's 8039 writes its port 2: bit 7 clear drops the IRQ that the Z80's write of 2000
// raised, bit 7 set leaves it held, and bits 4-6 are the status that the Z80 reads in bits 0-2 of
// the AY's port A. Both the Z80 and the 8039 wait in a loop of their own.
TEST(Konami8SoundBoards, MegaZones8039PortDropsItsIrqByBit7AndGivesItsStatusByBits4To6) {
    struct Case {
        u8 data;
        bool held;
        u8 status;
    };
    const Case cases[] = {
        {0x00, false, 0}, {0x10, false, 1}, {0x20, false, 2}, {0x40, false, 4}, {0x70, false, 7},
        {0x0f, false, 0}, {0x80, true, 0},  {0x8f, true, 0},  {0xf0, true, 7},
    };
    const RomFiller programs = [](const RomFile& file, std::span<u8> bytes) {
        z80_idle_program()(file, bytes);
        constexpr u8 wait[] = {0x04, 0x00};  // jmp 0, its interrupts off since the reset
        if (file.region->region == REGION_TYPE_CPU3 && file.entry->offset == 0)
            std::ranges::copy(wait, bytes.begin());
    };
    constexpr int z80 = 1, i8039 = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "port 2 = " << std::hex << int(c.data));
        BoardRig board("megazone", programs);
        board.write(0x2000, 0x00, z80);
        board.run_frames(1);
        board.out(MCS48_PORT_P2, c.data, i8039);
        board.run_frames(1);
        const std::vector<u8> image = state_image_save();
        EXPECT_EQ(image.at(state_entry_offset(image, "cpu 0 irqline state") + 2 * 16), c.held);
        EXPECT_EQ(state_entry<u8>(image, "i8039 2 IRQ State"), c.held);
        board.out(0x00, 14, z80);  // the AY's port A
        EXPECT_EQ(board.in(0x02, z80) & 7, c.status);
    }
}

// Finalizer's 6809 raises the 8039's IRQ by a write of 081c, and the 8039's port 2 drops it while
// bit 7 is clear; 081d (the sound latch) raises nothing. The line is looked at a microsecond after
// each write, so that the programs of the noise ROMs barely run.
TEST(Konami8SoundBoards, FinalizersPort2DropsTheIrqThatItsMainCpuRaisedByBit7) {
    struct Case {
        u32 raise;
        int port_2;  // none where negative
        bool held;
    };
    const Case cases[] = {{0x081c, -1, true},    {0x081d, -1, false},  {0x081c, 0x00, false},
                          {0x081c, 0x7f, false}, {0x081c, 0x80, true}, {0x081c, 0xff, true}};
    const auto settle = [] {
        static bool done;
        done = false;
        timer_fire_once(1e-6, 0, [](int) { done = true; });
        while (!done) scheduler_run_slice();
    };
    constexpr int i8039 = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.raise << ", port 2 = " << c.port_2);
        BoardRig board("finalizr");
        board.write(c.raise, 0x00);
        settle();
        if (c.port_2 >= 0) board.out(MCS48_PORT_P2, u8(c.port_2), i8039);
        settle();
        const std::vector<u8> image = state_image_save();
        EXPECT_EQ(image.at(state_entry_offset(image, "cpu 0 irqline state") + i8039 * 16), c.held);
    }
}

// The sound chips' output ports choose the filters by data bits: Mega Zone's AY port B gives each
// of the AY's three outputs two bits in turn (bit 1 of the pair 220,000 pF, bit 0 10,000 pF,
// behind 1000, 2200 and 200 ohms), Gyruss's first two AYs' ports B the same for outputs 0-2 and
// 3-5 with 47,000 pF for bit 0, Iron Horse's YM2203 port A one bit each (output 0 bit 2, output 1
// bit 1, output 2 bit 0, 220,000 pF behind 1000, 2200 and 1000 ohms). Each case after a byte that
// switches every capacitor in, written through the chip's own registers as the sound program does.
TEST(Konami8SoundBoards, TheSoundChipsPortBitsChooseEachOutputsFilter) {
    struct Board {
        const char* game;
        std::array<int, 3> resistors;
        u8 all;
        std::function<void(BoardRig&, u8)> write;
        int first_output = 0;
        int sound_region = REGION_TYPE_CPU2;
    };
    const auto ay_port = [](u32 select, u32 data_port, u8 direction, u8 reg, int cpu) {
        return [=](BoardRig& b, u8 data) {
            b.out(select, 7, cpu);
            b.out(data_port, direction, cpu);
            b.out(select, reg, cpu);
            b.out(data_port, data, cpu);
        };
    };
    const Board megazone{"megazone", {1000, 2200, 200}, 0x3f, ay_port(0x00, 0x02, 0x80, 15, 1)};
    const Board ironhors{"ironhors", {1000, 2200, 1000}, 0x07, ay_port(0x00, 0x01, 0x40, 14, 1)};
    const Board gyruss_0{"gyruss", {1000, 2200, 200}, 0x3f, ay_port(0x00, 0x02, 0x80, 15, 2),
                         0,        REGION_TYPE_CPU3};
    const Board gyruss_1{"gyruss", {1000, 2200, 200}, 0x3f, ay_port(0x04, 0x06, 0x80, 15, 2),
                         3,        REGION_TYPE_CPU3};
    struct Case {
        const Board& board;
        u8 data;
        std::array<int, 3> picofarads;
    };
    const Case cases[] = {
        {megazone, 0x00, {0, 0, 0}},           {megazone, 0x01, {10000, 0, 0}},
        {megazone, 0x02, {220000, 0, 0}},      {megazone, 0x03, {230000, 0, 0}},
        {megazone, 0x04, {0, 10000, 0}},       {megazone, 0x08, {0, 220000, 0}},
        {megazone, 0x10, {0, 0, 10000}},       {megazone, 0x20, {0, 0, 220000}},
        {megazone, 0xc0, {0, 0, 0}},           {megazone, 0x3f, {230000, 230000, 230000}},
        {gyruss_0, 0x00, {0, 0, 0}},           {gyruss_0, 0x05, {47000, 47000, 0}},
        {gyruss_0, 0x0a, {220000, 220000, 0}}, {gyruss_0, 0x30, {0, 0, 267000}},
        {gyruss_0, 0xc0, {0, 0, 0}},           {gyruss_1, 0x00, {0, 0, 0}},
        {gyruss_1, 0x05, {47000, 47000, 0}},   {gyruss_1, 0x0a, {220000, 220000, 0}},
        {gyruss_1, 0x30, {0, 0, 267000}},      {gyruss_1, 0xc0, {0, 0, 0}},
        {ironhors, 0x00, {0, 0, 0}},           {ironhors, 0x04, {220000, 0, 0}},
        {ironhors, 0x02, {0, 220000, 0}},      {ironhors, 0x01, {0, 0, 220000}},
        {ironhors, 0xf8, {0, 0, 0}},           {ironhors, 0x07, {220000, 220000, 220000}},
    };
    for (const Board* tested : {&megazone, &gyruss_0, &gyruss_1, &ironhors}) {
        BoardRig board(tested->game, z80_idle_program(tested->sound_region));
        const FilterParts filters(tested->first_output);
        for (const Case& c : cases) {
            if (&c.board != tested) continue;
            SCOPED_TRACE(testing::Message() << tested->game << " output " << tested->first_output
                                            << " on, " << std::hex << int(c.data));
            tested->write(board, tested->all);
            tested->write(board, c.data);
            const auto parts = filters.now();
            for (int output = 0; output < 3; ++output) {
                const auto [r1, r2, r3] = tested->resistors;
                EXPECT_EQ(parts[output], (std::array<int, 4>{r1, r2, r3, c.picofarads[output]}))
                    << "output " << tested->first_output + output;
            }
        }
    }
}

}  // namespace
}  // namespace vesk
