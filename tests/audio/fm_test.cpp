#include <gtest/gtest.h>

#include "audio/fm/ym2151.h"
#include "audio/fm/ym2203.h"
#include "audio/fm/ym2413.h"
#include "audio/fm/ym2608.h"
#include "audio/fm/ym2610.h"
#include "audio/fm/ym2612.h"
#include "audio/fm/ym3812.h"
#include "audio/register_noise.h"
#include "audio/sound_system.h"
#include "core/save_state.h"
#include "core/state_image.h"
#include "support/fm_notes.h"

namespace vesk {
namespace {

bool irq;
void watch_irq(int state) { irq = state; }

constexpr int ntsc = 3579545;
constexpr int rom = REGION_TYPE_SOUND1;
constexpr int stereo = stereo_levels(100, 100);

constexpr YM2151Interface ym2151{1, ntsc, {stereo}, {watch_irq}};
constexpr YM2413Interface ym2413{1, ntsc, {100}};
constexpr YM2203Interface ym2203{
    .baseclock = 4000000, .mixing_level = {level_pair(50, 100)}, .irq_handler = {watch_irq}};

template <typename Interface>
constexpr Interface opl{
    .baseclock = ntsc, .mixing_level = {100}, .irq_handler = {watch_irq}, .delta_t_region = {rom}};
template <typename Interface>
constexpr Interface opn2{1, 8000000, {100}, {watch_irq}};
template <typename Interface>
constexpr Interface opnb{.baseclock = 8000000,
                         .mixing_level = {50},
                         .irq_handler = {watch_irq},
                         .delta_t_region = {rom},
                         .adpcm_a_region = {rom},
                         .fm_mixing_level = {stereo}};
constexpr YM2608Interface ym2608{.baseclock = 8000000,
                                 .mixing_level = {50},
                                 .irq_handler = {watch_irq},
                                 .adpcm_region = {rom},
                                 .fm_mixing_level = {stereo}};

template <const auto& Interface>
void describe(SoundMachine& machine) {
    irq = false;
    machine.add_sound(Interface);
    machine.add_region(rom, 0x1000);
    machine.make_stereo();
}

// A register and what to write there.
struct Write {
    u32 reg;
    u8 data;
};

void write_all(FmWrite write, std::initializer_list<Write> writes) {
    for (const Write& one : writes) fm_register(write, one.reg, one.data);
}

struct Chip {
    const char* name;
    void (*describe)(SoundMachine&);
    FmWrite write;
    void (*play)(FmWrite);  // on the left only, where the chip has sides
    bool has_sides;
    double pitch;
    Write key_off;

    // Starts a timer that interrupts after `period`; `acknowledge` clears its flag.
    std::array<Write, 2> timer;
    double period;
    Write acknowledge;
};

void opn_first(FmWrite write) { opn_note(write, 1, 2); }
void opn_second(FmWrite write) { opn_note(write, 4, 2); }
void opl_last(FmWrite write) { opl_note(write, 8); }

template <const auto& Interface>
constexpr Chip opn_chip(const char* name, FmWrite write, bool six_channels, bool has_sides) {
    return {name,
            describe<Interface>,
            write,
            six_channels ? opn_second : opn_first,
            has_sides,
            8000000.0 / 144 * 8000 / (1 << 20),
            {0x28, u8(six_channels ? 5 : 1)},
            {{{0x24, 0xc0}, {0x27, 0x05}}},
            256 * 144 / 8e6,
            {0x27, 0x15}};
}

template <typename Interface>
constexpr Chip opl_chip(const char* name) {
    return {
        name,         describe<opl<Interface>>,       YM3812_write,      opl_last,    false, 440,
        {0xb8, 0x12}, {{{0x03, 0xf0}, {0x04, 0x42}}}, 256 * 72.0 / ntsc, {0x04, 0x80}};
}

const Chip chips[] = {
    {"YM2151",
     describe<ym2151>,
     YM2151_write,
     [](FmWrite write) { opm_note(write, 3, 1); },
     true,
     440,
     {0x08, 3},
     {{{0x12, 0xf0}, {0x14, 0x0a}}},
     16 * 1024.0 / ntsc,
     {0x14, 0x2a}},
    {"YM2413",
     describe<ym2413>,
     YM2413_write,
     [](FmWrite write) { opll_note(write, 2); },
     false,
     220,
     {0x22, 0x09}},
    opn_chip<ym2203>("YM2203", YM2203_write, false, false),
    opn_chip<ym2608>("YM2608", YM2608_write, true, true),
    opn_chip<opnb<YM2610Interface>>("YM2610", YM2610_write, true, true),
    opn_chip<opnb<YM2610BInterface>>("YM2610B", YM2610_write, false, true),
    opn_chip<opn2<YM2612Interface>>("YM2612", YM2612_write, true, false),
    opn_chip<opn2<YM3438Interface>>("YM3438", YM2612_write, false, false),
    opl_chip<YM3526Interface>("YM3526"),
    opl_chip<YM3812Interface>("YM3812"),
    opl_chip<Y8950Interface>("Y8950"),
};

class FmChip : public testing::TestWithParam<Chip> {};

TEST_P(FmChip, PlaysANoteAtItsPitchUntilItIsReleased) {
    const Chip& chip = GetParam();
    SoundMachine machine;
    chip.describe(machine);
    machine.start();
    EXPECT_TRUE(machine.record(0.05).left.is_silent());

    chip.play(chip.write);
    const Recording note = machine.record(0.3);
    EXPECT_NEAR(note.left.pitch(), chip.pitch, chip.pitch / 100);
    EXPECT_GT(note.left.between(0.25, 0.3).swing(), 4000);
    EXPECT_EQ(note.right.is_silent(), chip.has_sides);

    write_all(chip.write, {chip.key_off});
    EXPECT_EQ(machine.record(0.2).left.between(0.15, 0.2).swing(), 0);
}

TEST_P(FmChip, ItsTimerInterruptsOnTimeEvenWithSoundOff) {
    const Chip& chip = GetParam();
    if (chip.period == 0) return;
    SoundMachine machine(SoundMachine::sound_off);
    chip.describe(machine);
    machine.start();
    machine.run_for(2.5);

    write_all(chip.write, {chip.timer[0], chip.timer[1]});
    machine.run_for(chip.period * 0.001);
    for (int round = 0; round < 3; ++round) {
        machine.run_for(chip.period * 0.998);
        EXPECT_FALSE(irq);
        machine.run_for(chip.period * 0.002);
        EXPECT_TRUE(irq);
        write_all(chip.write, {chip.acknowledge});
    }
}

TEST_P(FmChip, ALoadedStateBringsBackItsNoteAndItsTimer) {
    const Chip& chip = GetParam();
    const bool has_timer = chip.period != 0;
    std::vector<u8> image;
    for (const bool saving : {true, false}) {
        SoundMachine machine;
        chip.describe(machine);
        machine.start();
        if (saving) {
            chip.play(chip.write);
            if (has_timer) write_all(chip.write, {chip.timer[0], chip.timer[1]});
            image = state_image_save();
            continue;
        }
        ASSERT_TRUE(state_image_load(image));
        EXPECT_NEAR(machine.record(0.3).left.pitch(), chip.pitch, chip.pitch / 100);
        EXPECT_EQ(irq, has_timer);
        write_all(chip.write, {chip.key_off});
        EXPECT_EQ(machine.record(0.2).left.between(0.15, 0.2).swing(), 0);
    }
}

// A machine reset returns each chip to its power-on state: every channel silent at once and both
// timers stopped. The OPL chips have no reset of their own; their programs write them afresh.
TEST_P(FmChip, AMachineResetSilencesItAndStopsItsTimers) {
    const Chip& chip = GetParam();
    if (chip.write == YM3812_write) return;
    SoundMachine machine;
    chip.describe(machine);
    machine.start();
    chip.play(chip.write);
    if (chip.period != 0) write_all(chip.write, {chip.timer[0], chip.timer[1]});
    EXPECT_GT(machine.record(0.2).left.between(0.15, 0.2).swing(), 4000);

    sound_system_reset();
    machine.skip_frames(2);  // the mixer hands a frame on a frame late
    irq = false;
    const Recording after = machine.record(chip.period != 0 ? std::max(0.1, 4 * chip.period) : 0.1);
    EXPECT_EQ(after.left.swing(), 0);
    EXPECT_FALSE(irq) << "a timer ran on";
}

INSTANTIATE_TEST_SUITE_P(All, FmChip, testing::ValuesIn(chips),
                         [](const auto& row) { return row.param.name; });

// Each timer at its value 0 and its largest, and a register's bits beyond the timer's width.
// YM2151: A lasts 64 x (1024 - A) clocks, B 1024 x (256 - B). OPN: A (1024 - A) units, B
// 16 x (256 - B), a unit 144 / 8 MHz at the power-on prescaler. OPL: timer 1 4 x (256 - v)
// units, timer 2 16 x (256 - v), a unit 72 clocks.
struct TimerEdge {
    const char* name;
    void (*describe)(SoundMachine&);
    FmWrite write;
    std::vector<Write> start;
    double period;
    Write acknowledge;
};

constexpr double opn_unit = 144 / 8e6;
constexpr double opl_unit = 72.0 / ntsc;

template <const auto& Interface>
std::vector<TimerEdge> opn_timer_edges(const char* a_largest, const char* a_zero,
                                       const char* a_low_bits, const char* b_largest,
                                       const char* b_zero, FmWrite write) {
    const Write start_a{0x27, 0x05}, start_b{0x27, 0x0a};
    return {
        {a_largest,
         describe<Interface>,
         write,
         {{0x24, 0xff}, {0x25, 0x03}, start_a},
         opn_unit,
         {0x27, 0x15}},
        {a_zero,
         describe<Interface>,
         write,
         {{0x24, 0}, {0x25, 0}, start_a},
         1024 * opn_unit,
         {0x27, 0x15}},
        {a_low_bits,
         describe<Interface>,
         write,
         {{0x24, 0}, {0x25, 0xff}, start_a},
         1021 * opn_unit,
         {0x27, 0x15}},
        {b_largest,
         describe<Interface>,
         write,
         {{0x26, 0xff}, start_b},
         16 * opn_unit,
         {0x27, 0x2a}},
        {b_zero, describe<Interface>, write, {{0x26, 0}, start_b}, 4096 * opn_unit, {0x27, 0x2a}}};
}

std::vector<TimerEdge> timer_edges() {
    std::vector<TimerEdge> rows = {
        {"YM2151_A_1023",
         describe<ym2151>,
         YM2151_write,
         {{0x10, 0xff}, {0x11, 0x03}, {0x14, 0x05}},
         64 / double(ntsc),
         {0x14, 0x15}},
        {"YM2151_A_0",
         describe<ym2151>,
         YM2151_write,
         {{0x10, 0}, {0x11, 0}, {0x14, 0x05}},
         65536 / double(ntsc),
         {0x14, 0x15}},
        {"YM2151_A_low_register_two_bits",
         describe<ym2151>,
         YM2151_write,
         {{0x10, 0}, {0x11, 0xff}, {0x14, 0x05}},
         64 * 1021 / double(ntsc),
         {0x14, 0x15}},
        {"YM2151_B_255",
         describe<ym2151>,
         YM2151_write,
         {{0x12, 0xff}, {0x14, 0x0a}},
         1024 / double(ntsc),
         {0x14, 0x2a}},
        {"YM2151_B_0",
         describe<ym2151>,
         YM2151_write,
         {{0x12, 0}, {0x14, 0x0a}},
         262144 / double(ntsc),
         {0x14, 0x2a}},
        {"YM3812_1_255",
         describe<opl<YM3812Interface>>,
         YM3812_write,
         {{0x02, 0xff}, {0x04, 0x21}},
         4 * opl_unit,
         {0x04, 0x80}},
        {"YM3812_1_0",
         describe<opl<YM3812Interface>>,
         YM3812_write,
         {{0x02, 0}, {0x04, 0x21}},
         1024 * opl_unit,
         {0x04, 0x80}},
        {"YM3812_2_255",
         describe<opl<YM3812Interface>>,
         YM3812_write,
         {{0x03, 0xff}, {0x04, 0x42}},
         16 * opl_unit,
         {0x04, 0x80}},
        {"YM3812_2_0",
         describe<opl<YM3812Interface>>,
         YM3812_write,
         {{0x03, 0}, {0x04, 0x42}},
         4096 * opl_unit,
         {0x04, 0x80}},
    };
    for (auto&& more :
         {opn_timer_edges<ym2203>("YM2203_A_1023", "YM2203_A_0", "YM2203_A_low_register_two_bits",
                                  "YM2203_B_255", "YM2203_B_0", YM2203_write),
          opn_timer_edges<opnb<YM2610Interface>>("YM2610_A_1023", "YM2610_A_0",
                                                 "YM2610_A_low_register_two_bits", "YM2610_B_255",
                                                 "YM2610_B_0", YM2610_write),
          opn_timer_edges<opn2<YM2612Interface>>("YM2612_A_1023", "YM2612_A_0",
                                                 "YM2612_A_low_register_two_bits", "YM2612_B_255",
                                                 "YM2612_B_0", YM2612_write)}) {
        rows.insert(rows.end(), more.begin(), more.end());
    }
    return rows;
}

class FmTimerEdge : public testing::TestWithParam<TimerEdge> {};

TEST_P(FmTimerEdge, InterruptsAfterThePeriodItsValueGives) {
    const TimerEdge& edge = GetParam();
    SoundMachine machine(SoundMachine::sound_off);
    edge.describe(machine);
    machine.start();
    machine.run_for(0.01);

    for (const Write& one : edge.start) fm_register(edge.write, one.reg, one.data);
    machine.run_for(edge.period * 0.001);
    for (int round = 0; round < 3; ++round) {
        machine.run_for(edge.period * 0.99);
        EXPECT_FALSE(irq) << round;
        machine.run_for(edge.period * 0.01);
        EXPECT_TRUE(irq) << round;
        fm_register(edge.write, edge.acknowledge.reg, edge.acknowledge.data);
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, FmTimerEdge, testing::ValuesIn(timer_edges()),
                         [](const auto& row) { return row.param.name; });

// What each OPN chip's read ports give, by its port bits and its address latch: the status, the
// SSG's register below 0x10 and 0 above, the chip's number at 0xff, status B (the YM2610's end
// flags, the YM2608's status with 0x20 while the last rhythm key value is not 0), and the YM2612's
// status at every offset.
TEST(OpnReads, EachPortReadsWhatItsAddressLatchSelects) {
    using Bus = std::vector<std::pair<int, u8>>;  // port and data
    const Bus timer_a_flag = {{0, 0x24}, {1, 0xff}, {0, 0x25}, {1, 0x03}, {0, 0x27}, {1, 0x05}};
    const Bus ssg_register_0 = {{0, 0x00}, {1, 0x5a}};
    const struct Case {
        const char* what;
        void (*describe)(SoundMachine&);
        FmWrite write;
        u8 (*read)(int chip, int port);
        Bus bus;
        int port;
        u8 expected;
    } cases[] = {
        {"YM2203: the SSG's register", describe<ym2203>, YM2203_write, YM2203_read, ssg_register_0,
         1, 0x5a},
        {"YM2203: an FM register", describe<ym2203>, YM2203_write, YM2203_read, {{0, 0x30}}, 1, 0},
        {"YM2203: the timer A flag", describe<ym2203>, YM2203_write, YM2203_read, timer_a_flag, 0,
         0x01},
        {"YM2610: the SSG's register", describe<opnb<YM2610Interface>>, YM2610_write, YM2610_read,
         ssg_register_0, 1, 0x5a},
        {"YM2610: register 0x10",
         describe<opnb<YM2610Interface>>,
         YM2610_write,
         YM2610_read,
         {{0, 0x10}},
         1,
         0},
        {"YM2610: its number at 0xff",
         describe<opnb<YM2610Interface>>,
         YM2610_write,
         YM2610_read,
         {{0, 0xff}},
         1,
         1},
        {"YM2610: status A", describe<opnb<YM2610Interface>>, YM2610_write, YM2610_read,
         timer_a_flag, 0, 0x01},
        {"YM2610: status B without an end", describe<opnb<YM2610Interface>>, YM2610_write,
         YM2610_read, timer_a_flag, 2, 0},
        {"YM2610: port 3", describe<opnb<YM2610Interface>>, YM2610_write, YM2610_read, timer_a_flag,
         3, 0},
        {"YM2608: status A at 0xff",
         describe<ym2608>,
         YM2608_write,
         YM2608_read,
         {{0, 0xff}},
         0,
         0},
        {"YM2608: data at 0xff", describe<ym2608>, YM2608_write, YM2608_read, {{0, 0xff}}, 1, 0},
        {"YM2608: status A", describe<ym2608>, YM2608_write, YM2608_read, timer_a_flag, 0, 0x01},
        {"YM2608: status B with a rhythm key value",
         describe<ym2608>,
         YM2608_write,
         YM2608_read,
         {{0, 0x10}, {1, 0x01}},
         2,
         0x20},
        {"YM2608: port 3", describe<ym2608>, YM2608_write, YM2608_read, timer_a_flag, 3, 0},
        {"YM2612: offset 1 gives the status", describe<opn2<YM2612Interface>>, YM2612_write,
         YM2612_read, timer_a_flag, 1, 0x01},
        {"YM2612: offset 3 gives the status", describe<opn2<YM2612Interface>>, YM2612_write,
         YM2612_read, timer_a_flag, 3, 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundMachine machine(SoundMachine::sound_off);
        c.describe(machine);
        machine.start();
        for (const auto& [port, data] : c.bus) c.write(0, port, data);
        machine.run_for(0.001);  // past the busy time, and past timer A's one unit
        EXPECT_EQ(c.read(0, c.port), c.expected);
    }
}

// A note keeps its pitch and level whatever the registers that are none of its channel's are
// written, and changes with its own. YM2413, a note on channel 2: 0x10-0x18, 0x20-0x28 and
// 0x30-0x38 are the nine channels', 0x19-0x1f, 0x29-0x2f and 0x0f are stored only, and those past
// 0x38 are none of the chip's. YM3812, a note on channel 8 (modulator at offset 0x12, carrier at
// 0x15): the slot registers come in three rows of eight offsets, each three modulators, their
// three carriers and two unused, so offsets 0x16-0x1f and the channel registers past 8 are none.
TEST(FmRegisters, OnlyAChannelsOwnRegistersChangeItsNote) {
    struct Row {
        Write write;
        double pitch;
        bool as_loud;
    };
    const struct {
        const char* name;
        void (*describe)(SoundMachine&);
        FmWrite write;
        void (*play)(FmWrite);
        std::vector<Write> release;
        std::vector<Row> rows;
    } chips[] = {
        {"YM2413",
         describe<ym2413>,
         YM2413_write,
         [](FmWrite write) { opll_note(write, 2); },
         {{0x22, 0x00}, {0x32, 0x00}},
         {{{0x19, 0x00}, 220, true},
          {{0x1f, 0xff}, 220, true},
          {{0x29, 0x00}, 220, true},
          {{0x2f, 0x1f}, 220, true},
          {{0x39, 0xff}, 220, true},
          {{0xff, 0xff}, 220, true},
          {{0x0f, 0xff}, 220, true},
          {{0x32, 0x0f}, 220, false},   // volume 15
          {{0x22, 0x17}, 110, true}}},  // block 4 down to 3, the same F-number
        {"YM3812",
         describe<opl<YM3812Interface>>,
         YM3812_write,
         [](FmWrite write) { opl_note(write, 8); },
         {{0xb8, 0x00}, {0x55, 0x00}},
         {{{0x36, 0x2f}, 440, true},
          {{0x37, 0x2f}, 440, true},
          {{0x3e, 0x2f}, 440, true},
          {{0x56, 0x3f}, 440, true},
          {{0x5f, 0x3f}, 440, true},
          {{0xa9, 0xff}, 440, true},
          {{0xb9, 0x3f}, 440, true},
          {{0xc9, 0x0e}, 440, true},
          {{0x55, 0x3f}, 440, false},                       // the carrier's total level
          {{0xb8, 0x20 | 3 << 2 | 580 >> 8}, 220, true}}},  // block 4 down to 3
    };
    for (const auto& chip : chips) {
        SoundMachine machine;
        chip.describe(machine);
        machine.start();
        for (const Row& row : chip.rows) {
            SCOPED_TRACE(testing::Message() << chip.name << " register " << row.write.reg);
            chip.play(chip.write);
            const Waveform before = machine.record(0.3).left.between(0.2, 0.3);
            fm_register(chip.write, row.write.reg, row.write.data);
            const Waveform after = machine.record(0.3).left.between(0.2, 0.3);
            EXPECT_NEAR(after.pitch(), row.pitch, row.pitch / 100);
            EXPECT_EQ(after.swing() > before.swing() / 2, row.as_loud);
            for (const Write& one : chip.release) fm_register(chip.write, one.reg, one.data);
            machine.record(0.5);
        }
    }
}

// Each chip's largest frequency number at its highest block, its top bits in the register beside
// the low byte, on the channel the note was keyed on: OPN 2047 at block 7, 8 MHz / 144 x 2047 x
// 2^6 / 2^20 Hz; OPL 1023 at block 7, 3.58 MHz / 72 x 1023 x 2^7 / 2^20; YM2413 511 at block 7,
// 3.58 MHz / 72 x 511 x 2^7 / 2^20.
TEST(FmPitch, TheLargestFrequencyNumberAtTheHighestBlockSoundsWhereItsPartPutsIt) {
    const struct {
        const char* name;
        void (*describe)(SoundMachine&);
        FmWrite write;
        void (*play)(FmWrite);
        std::vector<Write> highest;  // the high bits first: they take effect with the low byte
        double pitch;
    } cases[] = {
        {"YM2203",
         describe<ym2203>,
         YM2203_write,
         opn_first,
         {{0xa5, 0x3f}, {0xa1, 0xff}},
         8e6 / 144 * 2047 * 64 / (1 << 20)},
        {"YM3812",
         describe<opl<YM3812Interface>>,
         YM3812_write,
         [](FmWrite write) { opl_note(write, 0); },
         {{0xb0, 0x3f}, {0xa0, 0xff}},
         ntsc / 72.0 * 1023 * 128 / (1 << 20)},
        {"YM2413",
         describe<ym2413>,
         YM2413_write,
         [](FmWrite write) { opll_note(write, 2); },
         {{0x22, 0x1f}, {0x12, 0xff}},
         ntsc / 72.0 * 511 * 128 / (1 << 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SoundMachine machine;
        c.describe(machine);
        machine.start();
        c.play(c.write);
        for (const Write& one : c.highest) fm_register(c.write, one.reg, one.data);
        const Waveform note = machine.record(0.2).left.between(0.1, 0.2);
        EXPECT_NEAR(note.pitch(), c.pitch, c.pitch / 100);
        EXPECT_GT(note.swing(), 2000);
    }
}

template <const auto& Interface>
class Fm : public testing::Test {
protected:
    Fm() {
        describe<Interface>(machine);
        machine.start();
    }

    // Eight codes up, eight down, and so on.
    static void fill_rom_with_a_triangle() {
        const std::span<u8> bytes = region_bytes(rom);
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = i % 8 < 4 ? 0x33 : 0xbb;
    }

    SoundMachine machine;
};

using YM2151 = Fm<ym2151>;
using YM2203 = Fm<ym2203>;
using YM2413 = Fm<ym2413>;
using YM2608 = Fm<ym2608>;
using YM2610 = Fm<opnb<YM2610Interface>>;
using YM2612 = Fm<opn2<YM2612Interface>>;
using YM3812 = Fm<opl<YM3812Interface>>;
using Y8950 = Fm<opl<Y8950Interface>>;

TEST_F(YM2151, TheEnvelopeFallsToItsSustainLevelAndModulationAddsOvertones) {
    opm_note(YM2151_write, 0, 1);
    write_all(YM2151_write, {{0xb8, 14}, {0xf8, 0x4f}});  // down 12 dB
    const Waveform note = machine.record(0.5).left;
    EXPECT_NEAR(note.between(0, 0.005).highest(), 8168, 300);
    EXPECT_NEAR(note.between(0.4, 0.5).highest(), 8168 / 4, 50);
    EXPECT_LT(note.between(0.4, 0.5).amplitude_at(880), 20);

    write_all(YM2151_write, {{0x20, 0x44}, {0x68, 30}, {0x08, 0x60}});
    EXPECT_GT(machine.record(0.2).left.amplitude_at(880), 300);
}

// Both ends of the pitch table under the deepest vibrato: the lowest note, and the largest key
// code and fraction with the largest coarse detune and multiple.
TEST_F(YM2151, DeepVibratoOnTheLowestAndHighestNotesStaysInItsTable) {
    const struct {
        std::vector<Write> note;
        int loudest_at_least;
    } cases[] = {
        {{}, 8168 - 50},
        {{{0x28, 0x7f}, {0x30, 0xfc}, {0xd8, 0xc0}}, 4000},
    };
    for (const auto& c : cases) {
        write_all(YM2151_write, {{0x08, 0x00}});
        machine.record(0.1);
        for (const Write& one : c.note) fm_register(YM2151_write, one.reg, one.data);
        write_all(YM2151_write, {{0x20, 0x47},
                                 {0x38, 0x70},
                                 {0x19, 0xff},
                                 {0x1b, 1},
                                 {0x18, 0xff},
                                 {0x58, 15},
                                 {0x98, 31},
                                 {0x08, 0x40}});
        const int loudest = machine.record(0.1).left.highest();
        EXPECT_GE(loudest, c.loudest_at_least);
        EXPECT_LE(loudest, 8168 + 50);
    }
}

TEST_F(YM2203, ThePrescalerMovesBothPartsAndAWriteMakesItBusy) {
    write_all(YM2203_write, {{0x2f, 0}, {0x00, 250}, {0x07, 0x3e}, {0x08, 15}});
    EXPECT_EQ(YM2203_read(0, 0), 0x80);
    EXPECT_NEAR(machine.record(0.2).left.pitch(), 2000, 20);
    EXPECT_EQ(YM2203_read(0, 0), 0x00);
    EXPECT_EQ(YM2203_read(0, 1), 15);

    write_all(YM2203_write, {{0x08, 0}});
    opn_note(YM2203_write, 0, 0);
    EXPECT_NEAR(machine.record(0.2).left.pitch(), 3 * 423.9, 12);
}

TEST_F(YM2203, AnSsgEnvelopeRepeatsAndInvertsOnlyWhenEnabled) {
    write_all(YM2203_write, {{0xa4, 0x23}, {0xa0, 0}, {0x9c, 0x04}});
    EXPECT_EQ(machine.record(0.1).left.swing(), 0);

    opn_note(YM2203_write, 0, 0);
    write_all(YM2203_write, {{0x7c, 22}, {0x9c, 0x08}});
    EXPECT_GT(machine.record(1).left.between(0.8, 1).swing(), 8000);
    write_all(YM2203_write, {{0x9c, 0x00}});
    EXPECT_EQ(machine.record(1).left.between(0.8, 1).swing(), 0);
}

// The fourth operator of channel 1 is the only one that can be heard.
TEST_F(YM2203, AChannelAtRestIsHeardAsSoonAsAnOperatorCanBe) {
    write_all(YM2203_write, {{0xb0, 0x07}, {0xa4, 0x23}, {0xa0, 0}, {0x3c, 1}});
    EXPECT_EQ(machine.record(0.1).left.swing(), 0);

    // Turned upside down, the floor of an envelope that is off is its loudest level.
    write_all(YM2203_write, {{0x9c, 0x0c}});
    EXPECT_GT(machine.record(0.1).left.swing(), 8000);
    write_all(YM2203_write, {{0x9c, 0x00}});
    EXPECT_EQ(machine.record(0.1).left.between(0.05, 0.1).swing(), 0);

    // Keyed with an attack rate of 0, it stays silent until the rate is written.
    write_all(YM2203_write, {{0x28, 0x80}});
    EXPECT_EQ(machine.record(0.1).left.swing(), 0);
    write_all(YM2203_write, {{0x5c, 31}});
    EXPECT_GT(machine.record(0.1).left.swing(), 8000);
}

// Channel 3's special mode gives S1 the F-number of 0xa9/0xad, S2 of 0xaa/0xae, S3 of 0xa8/0xac,
// and leaves S4 the channel's own (0xa2/0xa6); the slots' registers lie S1, S3, S2, S4 at offsets
// 0, 4, 8 and 12. Bank B's 0xa8-0xae are none of channel 3's, nor is their high byte latched for
// bank A's next low byte (on the chips with a bank B: YM2612, YM2608, YM2610).
// F-number 1000 at block b sounds at 8 MHz / 144 x 1000 x 2^(b - 1) / 2^20 Hz.
TEST(OpnChannel3, EachSlotTakesTheFrequencyItsRegistersGive) {
    const auto hertz = [](int block) { return 8e6 / 144 * 1000 * (1 << (block - 1)) / (1 << 20); };
    // Each slot's pair written again: bank A's high byte, then bank B's pair at block 1, then bank
    // A's low byte, which must take bank A's high byte.
    const std::vector<Write> bank_b = {
        {0xad, 5 << 3 | 1000 >> 8},  {0x1ad, 1 << 3 | 1000 >> 8}, {0x1a9, 1000 & 0xff},
        {0xa9, 1000 & 0xff},         {0xae, 2 << 3 | 1000 >> 8},  {0x1ae, 1 << 3 | 1000 >> 8},
        {0x1aa, 1000 & 0xff},        {0xaa, 1000 & 0xff},         {0xac, 3 << 3 | 1000 >> 8},
        {0x1ac, 1 << 3 | 1000 >> 8}, {0x1a8, 1000 & 0xff},        {0xa8, 1000 & 0xff}};
    const struct {
        const char* what;
        void (*describe)(SoundMachine&);
        FmWrite write;
        u8 mode;
        u32 slot_offset;  // the one slot heard
        std::vector<Write> more;
        double pitch;
    } cases[] = {
        {"S1 from 0xa9", describe<ym2203>, YM2203_write, 0x40, 0, {}, hertz(5)},
        {"S2 from 0xaa", describe<ym2203>, YM2203_write, 0x40, 8, {}, hertz(2)},
        {"S3 from 0xa8", describe<ym2203>, YM2203_write, 0x40, 4, {}, hertz(3)},
        {"S4 the channel's", describe<ym2203>, YM2203_write, 0x40, 12, {}, hertz(4)},
        {"S1 in normal mode", describe<ym2203>, YM2203_write, 0x00, 0, {}, hertz(4)},
        {"the YM2612's S1 from 0xa9",
         describe<opn2<YM2612Interface>>,
         YM2612_write,
         0x40,
         0,
         {},
         hertz(5)},
        {"the YM2612's bank B 0xa9 and 0xad",
         describe<opn2<YM2612Interface>>,
         YM2612_write,
         0x40,
         0,
         {{0x1ad, 2 << 3 | 1000 >> 8}, {0x1a9, 1000 & 0xff}},
         hertz(5)},
        {"the YM2608's S1 from 0xa9", describe<ym2608>, YM2608_write, 0x40, 0, {}, hertz(5)},
        {"the YM2608's S1 past bank B", describe<ym2608>, YM2608_write, 0x40, 0, bank_b, hertz(5)},
        {"the YM2608's S2 past bank B", describe<ym2608>, YM2608_write, 0x40, 8, bank_b, hertz(2)},
        {"the YM2608's S3 past bank B", describe<ym2608>, YM2608_write, 0x40, 4, bank_b, hertz(3)},
        {"the YM2610's S1 from 0xa9",
         describe<opnb<YM2610Interface>>,
         YM2610_write,
         0x40,
         0,
         {},
         hertz(5)},
        {"the YM2610's S1 past bank B", describe<opnb<YM2610Interface>>, YM2610_write, 0x40, 0,
         bank_b, hertz(5)},
        {"the YM2610's S2 past bank B", describe<opnb<YM2610Interface>>, YM2610_write, 0x40, 8,
         bank_b, hertz(2)},
        {"the YM2610's S3 past bank B", describe<opnb<YM2610Interface>>, YM2610_write, 0x40, 4,
         bank_b, hertz(3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SoundMachine machine;
        c.describe(machine);
        machine.start();
        write_all(c.write, {{0x27, c.mode},
                            {0xb2, 0x07},
                            {0xb6, 0xc0},  // both sides, on the chips with a pan
                            {0xa6, 4 << 3 | 1000 >> 8},
                            {0xa2, 1000 & 0xff},
                            {0xac, 3 << 3 | 1000 >> 8},
                            {0xa8, 1000 & 0xff},
                            {0xad, 5 << 3 | 1000 >> 8},
                            {0xa9, 1000 & 0xff},
                            {0xae, 2 << 3 | 1000 >> 8},
                            {0xaa, 1000 & 0xff}});
        for (const Write& one : c.more) fm_register(c.write, one.reg, one.data);
        for (const u32 op : {0u, 4u, 8u, 12u}) {
            write_all(c.write, {{0x32 + op, 1},
                                {0x42 + op, u8(op == c.slot_offset ? 0 : 0x7f)},
                                {0x52 + op, 31},
                                {0x82 + op, 0x0f}});
        }
        write_all(c.write, {{0x28, 0xf2}});
        const Waveform note = machine.record(0.3).left.between(0.1, 0.3);
        EXPECT_NEAR(note.pitch(), c.pitch, c.pitch / 100);
        EXPECT_GT(note.swing(), 4000);
    }
}

// A state saved just after a write is busy for what was left of the 72 clocks in a new run too.
TEST(YM2203State, ALoadedStateIsBusyForWhatWasLeftOfTheWrite) {
    std::vector<u8> image;
    for (const bool saving : {true, false}) {
        SoundMachine machine;
        describe<ym2203>(machine);
        machine.start();
        machine.skip_frames(1);
        if (saving) {
            write_all(YM2203_write, {{0x08, 15}});
            machine.run_for(36 / 4e6);
            image = state_image_save();
            continue;
        }
        ASSERT_TRUE(state_image_load(image));
        EXPECT_EQ(YM2203_read(0, 0), 0x80);
        machine.run_for(35 / 4e6);
        EXPECT_EQ(YM2203_read(0, 0), 0x80);
        machine.run_for(2 / 4e6);
        EXPECT_EQ(YM2203_read(0, 0), 0x00);
    }
}

// Registers 0x22 and 0xb4-0xb6 are the LFO's and the pan's on the chips that have them. A state
// whose register image has them set, as a damaged one may, leaves the YM2203 as it was.
TEST_F(YM2203, HasNoLfoOrPanWhateverItsRegisterImageHolds) {
    opn_note(YM2203_write, 0, 0);
    machine.skip_frames(1);
    const std::vector<u8> state = state_image_save();
    ASSERT_TRUE(state_image_load(state));
    const Recording plain = machine.record_frames(3);

    std::vector<u8> damaged = state;
    size_t image = 0;
    while (image < damaged.size() && state_save_entry_at(image) != "YM2203 0 FM regs") ++image;
    ASSERT_LT(image + 0xb4, damaged.size());
    damaged[image + 0x22] = 0x0f;  // the fastest LFO
    damaged[image + 0xb4] = 0x37;  // heard on neither side, the deepest vibrato and tremolo
    ASSERT_TRUE(state_image_load(damaged));
    EXPECT_TRUE(machine.record_frames(3).left.samples == plain.left.samples);
}

TEST_F(YM2413, EveryDrumSounds) {
    write_all(YM2413_write,
              {{0x16, 0x20}, {0x17, 0x50}, {0x18, 0xc0}, {0x26, 5}, {0x27, 5}, {0x28, 1}});
    for (int drum = 0; drum < 5; ++drum) {
        write_all(YM2413_write, {{0x0e, 0x20}});
        EXPECT_EQ(machine.record(2).left.between(1.9, 2).swing(), 0);
        write_all(YM2413_write, {{0x0e, u8(0x20 | 1 << drum)}});
        EXPECT_GT(machine.record(0.05).left.swing(), 1000) << drum;
    }
}

TEST_F(YM2413, AWriteLeavesTheSamplesAlreadyDueAlone) {
    machine.run_for(0.01);
    opll_note(YM2413_write, 0);
    const Waveform frame = machine.record_frames(1).left;
    EXPECT_TRUE(frame.between(0, 0.009).is_silent());
    EXPECT_GT(frame.swing(), 1000);
}

// Two like notes, one on each side, the right one's operator at its total level's far end: that
// channel is silent and at rest until its level comes back, and then it must be in step with the
// left one, its phase having run on meanwhile, under the LFO's vibrato too.
TEST_F(YM2608, AChannelBroughtBackFromRestIsInStepWithOneThatSoundedThroughout) {
    for (const u8 vibrato : {0, 7}) {
        opn_note(YM2608_write, 0, 2);
        opn_note(YM2608_write, 1, 1);
        write_all(YM2608_write, {{0x22, u8(vibrato != 0 ? 0x0f : 0)},
                                 {0xb4, u8(0x80 | vibrato)},
                                 {0xb5, u8(0x40 | vibrato)},
                                 {0x4d, 0x7f}});
        EXPECT_TRUE(machine.record(0.3).right.between(0.01, 0.3).is_silent());

        write_all(YM2608_write, {{0x4d, 0}});
        const Recording both = machine.record(0.2);
        EXPECT_GT(both.right.swing(), 4000);
        // The mixer had the first sample before the level came back.
        EXPECT_TRUE(both.left.between(0.001, 0.2).samples == both.right.between(0.001, 0.2).samples)
            << int(vibrato);
    }
}

// The LFO runs off the prescaled clock: chosen before or after the prescaler, it has one speed.
TEST(YM2608Lfo, TakesItsSpeedFromThePrescalerWhicheverIsWrittenFirst) {
    std::vector<Recording> played;
    for (const bool lfo_first : {true, false}) {
        SoundMachine machine;
        describe<ym2608>(machine);
        machine.start();
        if (lfo_first) write_all(YM2608_write, {{0x22, 0x0f}});
        write_all(YM2608_write, {{0x2f, 0}});
        if (!lfo_first) write_all(YM2608_write, {{0x22, 0x0f}});
        opn_note(YM2608_write, 0, 2);
        write_all(YM2608_write, {{0xb4, 0x87}});
        played.push_back(machine.record(0.2));
    }
    EXPECT_GT(played[0].left.swing(), 4000);
    EXPECT_TRUE(played[0].left.samples == played[1].left.samples);
}

TEST_F(YM2608, TheEndOfASampleInterrupts) {
    fill_rom_with_a_triangle();
    write_all(YM2608_write,
              {{0x101, 0x40}, {0x104, 0x7f}, {0x10a, 0x40}, {0x10b, 0x10}, {0x100, 0x80}});
    const Recording played = machine.record(0.5);
    EXPECT_NEAR(played.right.amplitude_at(8e6 / 144 / 4 / 16), played.right.swing() * 0.4,
                played.right.swing() * 0.1);
    EXPECT_TRUE(played.left.is_silent());
    EXPECT_FALSE(irq);

    machine.record(0.15);  // 8,190 codes take 0.59 seconds
    EXPECT_TRUE(irq);
    EXPECT_EQ(YM2608_read(0, 2), 0x04);
    write_all(YM2608_write, {{0x110, 0x80}});
    EXPECT_FALSE(irq);
}

TEST_F(YM2610, AnAdpcmChannelDecodesItsCodesAndFlagsItsEnd) {
    region_bytes(rom)[0x100] = 0x77;
    write_all(YM2610_write, {{0x101, 0x3f}, {0x10a, 0x9f}, {0x112, 1}, {0x122, 1}, {0x100, 0x04}});
    const Recording played = machine.record(0.05);

    // Steps of 16 and 37 give 30 and 99, and the level is 15 / 2.
    std::vector<i16> levels = played.left.samples;
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    ASSERT_GT(levels.size(), 3u);
    EXPECT_EQ(levels[1], 224);
    EXPECT_EQ(levels[2], 740);
    EXPECT_TRUE(played.right.is_silent());

    EXPECT_EQ(YM2610_read(0, 2), 0x04);
    write_all(YM2610_write, {{0x1c, 0x04}});
    EXPECT_EQ(YM2610_read(0, 2), 0x00);

    opn_note(YM2610_write, 0, 3);  // only the YM2610B has this channel
    EXPECT_TRUE(machine.record(0.05).left.is_silent());
}

// Status B gathers the end flags that register 0x1c leaves unmasked: at power-on the Delta-T
// unit's (bit 7) is masked until 0x1c is first written, the ADPCM-A channels' are not; a bit set
// in 0x1c clears its flag and holds back later ends until it is cleared again.
TEST_F(YM2610, TheFlagMaskHoldsBackLaterEndsUntilItIsCleared) {
    region_bytes(rom)[0x100] = 0x77;
    const auto play_both = [&] {
        // ADPCM-A channel 2 over block 1; the Delta-T unit over bytes 0-0xff, fast.
        write_all(YM2610_write, {{0x101, 0x3f},
                                 {0x10a, 0xdf},
                                 {0x112, 1},
                                 {0x122, 1},
                                 {0x100, 0x04},
                                 {0x11, 0xc0},
                                 {0x14, 0x00},
                                 {0x19, 0xff},
                                 {0x1a, 0xff},
                                 {0x1b, 0xff},
                                 {0x10, 0x80}});
        machine.record(0.1);
    };
    play_both();
    EXPECT_EQ(YM2610_read(0, 2), 0x04) << "the Delta-T end is masked at power-on";
    write_all(YM2610_write, {{0x1c, 0x04}});
    EXPECT_EQ(YM2610_read(0, 2), 0x00);
    play_both();
    EXPECT_EQ(YM2610_read(0, 2), 0x80) << "channel 2's end held back";
    write_all(YM2610_write, {{0x1c, 0x00}});
    EXPECT_EQ(YM2610_read(0, 2), 0x80) << "unmasking clears nothing";
    play_both();
    EXPECT_EQ(YM2610_read(0, 2), 0x84);
}

// A timer that the program stops and starts again a while after it overflowed runs for its period
// less that while, so that the overflows keep their spacing. A state saved in between keeps the
// moment of the overflow: a new run that loads it restarts the timer as the saving run did.
TEST(YM2612State, ATimerRestartedAfterALoadKeepsItsSpacing) {
    constexpr double period = 256 * 144 / 8e6;
    constexpr double late = 200e-6;
    std::vector<u8> image;
    for (const bool saving : {true, false}) {
        SoundMachine machine;
        describe<opn2<YM2612Interface>>(machine);
        machine.start();
        if (saving) {
            machine.skip_frames(1);
            write_all(YM2612_write, {{0x24, 0xc0}, {0x27, 0x05}});
            machine.run_for(period + late);
            image = state_image_save();
        } else {
            ASSERT_TRUE(state_image_load(image));
        }
        write_all(YM2612_write, {{0x27, 0x14}, {0x27, 0x05}});
        machine.run_for(period - late - 20e-6);
        EXPECT_EQ(YM2612_read(0, 0) & 1, 0) << saving;
        machine.run_for(40e-6);
        EXPECT_EQ(YM2612_read(0, 0) & 1, 1) << saving;
    }
}

// A Delta-T sample saved in its middle ends in a new run that loads it on the same frame as in the
// saving run: its pitch, level and end come back from the registers with its position. The whole
// ROM (the YM2610's stop block 0x0f, the YM2608's 0x7f, both ending at byte 0xfff), about 0.63
// nibbles a sample; the end shows in status B (the YM2610's bit 7, the YM2608's status bit 2).
TEST(DeltaTState, ASampleLoadedInItsMiddleEndsWhereItWould) {
    const struct {
        const char* what;
        void (*describe)(SoundMachine&);
        FmWrite write;
        u8 (*read)(int chip, int port);
        u32 unit;  // where the unit's registers start
        u8 stop;
        std::vector<Write> before;
        u8 end_flag;
    } cases[] = {
        {"YM2610",
         describe<opnb<YM2610Interface>>,
         YM2610_write,
         YM2610_read,
         0x10,
         0x0f,
         {{0x1c, 0x00}},
         0x80},
        {"YM2608", describe<ym2608>, YM2608_write, YM2608_read, 0x100, 0x7f, {}, 0x04},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<u8> image;
        int saving_frames = 0;
        for (const bool saving : {true, false}) {
            SoundMachine machine;
            c.describe(machine);
            machine.start();
            const std::span<u8> bytes = region_bytes(rom);
            for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(0x3b * i + 0x17);
            if (saving) {
                for (const Write& one : c.before) fm_register(c.write, one.reg, one.data);
                for (const auto& [reg, data] : {std::pair{0x01, 0xc0},
                                                {0x02, 0x00},
                                                {0x03, 0x00},
                                                {0x04, int(c.stop)},
                                                {0x05, 0x00},
                                                {0x09, 0x00},
                                                {0x0a, 0x80},
                                                {0x0b, 0xff},
                                                {0x00, 0x80}}) {
                    fm_register(c.write, c.unit + reg, u8(data));
                }
                machine.skip_frames(6);
                image = state_image_save();
            } else {
                ASSERT_TRUE(state_image_load(image));
            }
            int frames = 0;
            while (frames < 60 && (c.read(0, 2) & c.end_flag) == 0) {
                machine.skip_frames(1);
                ++frames;
            }
            EXPECT_EQ(c.read(0, 2) & c.end_flag, c.end_flag);
            if (saving) {
                saving_frames = frames;
                EXPECT_GT(frames, 5) << "the sample ends well after the save";
            } else {
                EXPECT_EQ(frames, saving_frames);
            }
        }
    }
}

TEST_F(YM2612, TheDacTakesThePlaceOfChannel6) {
    opn_note(YM2612_write, 5, 2);
    write_all(YM2612_write, {{0x2b, 0x80}, {0x2a, 0x90}});
    const Waveform level = machine.record(0.1).left.between(0.05, 0.1);
    EXPECT_EQ(level.swing(), 0);
    EXPECT_NEAR(level.mean(), 0x1000, 2);
}

TEST_F(YM3812, WaveformsHaveToBeEnabled) {
    opl_note(YM3812_write, 0);
    write_all(YM3812_write, {{0xe3, 1}});
    EXPECT_NEAR(machine.record(0.1).left.lowest(), -8192, 50);
    write_all(YM3812_write, {{0x01, 0x20}, {0xe3, 1}});
    EXPECT_GE(machine.record(0.1).left.between(0.02, 0.1).lowest(), -1);
}

// A rich note that is still decaying, with vibrato and tremolo, on a waveform that must be enabled.
TEST(YM3812State, ALoadedStateGoesOnFromWhereTheNoteWas) {
    std::vector<i16> went_on;
    std::vector<u8> image;
    {
        SoundMachine machine;
        describe<opl<YM3812Interface>>(machine);
        machine.start();
        opl_note(YM3812_write, 4, true);
        write_all(YM3812_write,
                  {{0x01, 0x20}, {0xec, 2}, {0x6c, 0xf2}, {0x8c, 0xa5}, {0xbd, 0xc0}});
        machine.record(0.1);
        image = state_image_save();
        went_on = machine.record(0.2).left.samples;
    }
    SoundMachine machine;
    describe<opl<YM3812Interface>>(machine);
    machine.start();
    ASSERT_TRUE(state_image_load(image));
    const std::vector<i16> loaded = machine.record(0.2).left.samples;
    EXPECT_GT(Waveform{.samples = loaded}.swing(), 4000);

    // The mixer may have held a sample back when the state was saved.
    const auto tail = std::search(went_on.begin(), went_on.end(), loaded.begin(), loaded.end() - 2);
    EXPECT_LE(tail - went_on.begin(), 2);
}

TEST_F(Y8950, PlaysARepeatingSample) {
    fill_rom_with_a_triangle();
    write_all(YM3812_write, {{0x0b, 0x7f}, {0x11, 0x40}, {0x12, 0xff}, {0x07, 0x90}});
    const Waveform played = machine.record(1).left.between(0.8, 1);
    EXPECT_NEAR(played.pitch(), ntsc / 72.0 / 4 / 16, 8);
}

// The Y8950's registers 0x07-0x12 are the Delta-T unit's 0x00-0x0b (0x08 without its routing
// bits: the unit has the chip's one output). The whole ROM (stop 0x7f ends at byte 0xfff) at
// DELTA-N 0xffff, 1.127 nibbles a sample, is 8190 nibbles: 0.165 seconds.
TEST_F(Y8950, TheDeltaTRegistersEndAtItsLevelAndTheSampleAtTheRom) {
    fill_rom_with_a_triangle();
    const struct {
        const char* what;
        std::vector<Write> writes;  // over the whole-ROM sample
        bool heard;
    } cases[] = {
        {"the last block", {}, true},
        {"a stop past the ROM, held at its end", {{0x0b, 0x80}}, true},
        {"a start past the ROM", {{0x09, 0x00}, {0x0a, 0x01}}, false},
        {"the level register", {{0x12, 0x00}}, false},
        {"the register past the unit's", {{0x13, 0x00}}, true},
        {"no routing bits", {{0x08, 0x00}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_all(YM3812_write, {{0x07, 0x01},
                                 {0x08, 0xc0},
                                 {0x09, 0x00},
                                 {0x0a, 0x00},
                                 {0x0b, 0x7f},
                                 {0x0c, 0x00},
                                 {0x10, 0xff},
                                 {0x11, 0xff},
                                 {0x12, 0xff}});
        for (const Write& one : c.writes) fm_register(YM3812_write, one.reg, one.data);
        fm_register(YM3812_write, 0x07, 0x80);
        const Waveform played = machine.record(0.3).left;
        EXPECT_EQ(played.between(0.02, 0.15).swing() > 0, c.heard);
        EXPECT_EQ(played.between(0.2, 0.3).swing(), 0) << "ended";
    }
}

// Mostly a register and its data, on the second bank too where there is one.
template <const auto& Interface, FmWrite WriteChip>
constexpr NoiseRow noise_row{
    .describe = describe<Interface>,
    .poke =
        [](Noise& noise) {
            fm_register(WriteChip,
                        noise.below(noise.below(4) == 0 ? 0x40 : 0x100) | noise.below(2) << 8,
                        u8(noise.next()));
        },
    .saves_state = true,
};

INSTANTIATE_TEST_SUITE_P(Fm, RegisterNoise,
                         testing::Values(noise_row<ym2151, YM2151_write>,
                                         noise_row<ym2413, YM2413_write>,
                                         noise_row<ym2203, YM2203_write>,
                                         noise_row<ym2608, YM2608_write>,
                                         noise_row<opnb<YM2610Interface>, YM2610_write>,
                                         noise_row<opnb<YM2610BInterface>, YM2610_write>,
                                         noise_row<opn2<YM2612Interface>, YM2612_write>,
                                         noise_row<opl<YM3526Interface>, YM3812_write>,
                                         noise_row<opl<YM3812Interface>, YM3812_write>,
                                         noise_row<opl<Y8950Interface>, YM3812_write>));

}  // namespace
}  // namespace vesk
