// The Cinematronics vector games against the values their description gives: each decoder's
// channels for the sound port's bits, the serial register's clock, data and latches with Rip
// Off's background and Solar Quest's patterns by their recordings' pitch; the port's start and
// what a reset keeps; the ports where the handlers read them; Speed Freak's wheel and shifter and
// Boxing Bugs' dial; Demon's patched sound program; the machines' rates, screens and levels.
#include <gtest/gtest.h>

#include <numeric>

#include "base/bits.h"
#include "core/bus.h"
#include "core/cinemat_monitor.h"
#include "core/game_record.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "cpu/ccpu/ccpu.h"
#include "support/element_probe.h"
#include "support/port_reads.h"
#include "support/recording_probe.h"
#include "support/state_entries.h"
#include "video/bitmap.h"

namespace vesk {
namespace {

void port_w(u16 data) {
    const CpuContextScope scope(0);
    port_write<u16>(CCPU_PORT_OUTPUTS, data);
}

u16 port_r(u32 port) {
    const CpuContextScope scope(0);
    return port_read<u16>(port);
}

// A period for each recording (in samples at 44100 Hz), told apart by pitch.
constexpr int period(int n) { return 20 + 6 * n; }

void load_recordings(int count) {
    GameSamples set;
    for (int n = 0; n < count; ++n) {
        GameSample tone{.smpfreq = 44100, .resolution = 16, .data = {}};
        for (int i = 0; i < 22050; ++i)
            tone.data.push_back(i16(i % period(n) < period(n) / 2 ? 9000 : -9000));
        set.samples.push_back(std::move(tone));
    }
    sample_set_recordings(std::move(set));
}

// Port writes that clock bits into the serial register: the clock bit rises, then falls with the
// data bit as given; every other bit as in `rest`.
std::vector<u16> shifted(std::initializer_list<int> bits, int clock, int data, u16 rest) {
    std::vector<u16> writes;
    for (const int b : bits) {
        const u16 with_data = u16((rest & ~(1u << data)) | u32(b) << data);
        writes.push_back(u16(with_data | 1u << clock));
        writes.push_back(u16(with_data & ~(1u << clock)));
    }
    return writes;
}

std::vector<u16> operator+(std::vector<u16> a, const std::vector<u16>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<int> bits_of(u32 value) {
    std::vector<int> bits;
    for (int n = 15; n >= 0; --n) bits.push_back(int(bit(value, n)));
    return bits;
}

// Star Castle's and Solar Quest's clock is bit 4, their data bit 7; Rip Off's clock bit 1, its data
// bit 0. The port starts at 0xff.
const std::vector<u16> castle_zeros = shifted({0, 0, 0, 0, 0}, 4, 7, 0x0f);
const std::vector<u16> castle_ones =
    shifted({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 4, 7, 0x0f);

struct DecoderCase {
    const char* what;
    const char* game;
    std::vector<u16> writes;
    std::vector<int> playing;  // every other channel silent
    int recording = -1;        // that of the one channel playing, by its pitch
};

TEST(CinematProbe, EachDecoderPlaysTheChannelsItsBitsName) {
    const DecoderCase cases[] = {
        {"Space Wars: bit 0 rises", "spacewar", {0xfe, 0xff}, {0}},
        {"Space Wars: bits 2 and 3 clear loop the thrusts", "spacewar", {0xf2, 0xf3}, {0, 3, 4}},
        {"Space Wars: bit 4 clear loops the idle", "spacewar", {0xf2, 0xf3, 0xe3}, {0, 2, 3, 4}},
        {"Space Wars: bit 4 set stops all for the pop",
         "spacewar",
         {0xf2, 0xf3, 0xe3, 0xf3},
         {2},
         5},
        {"Space Wars: bit 2 set stops its thrust", "spacewar", {0xfb, 0xff}, {}},
        {"Space Wars: bits 5 and 6 reach no decoder", "spacewar", {0xdf, 0xbf, 0x9f}, {}},
        {"Star Castle: bit 1 falls", "starcas", {0xfd}, {0}},
        {"Star Castle: bit 2 falls", "starcas", {0xfb}, {1}},
        {"Star Castle: bit 3 falls", "starcas", {0xf7}, {3}},
        {"Star Castle: a latched 0 in bit 0",
         "starcas",
         shifted({0}, 4, 7, 0x0f) + std::vector<u16>{0x0e},
         {2}},
        {"Star Castle: five latched 0s",
         "starcas",
         castle_zeros + std::vector<u16>{0x0e},
         {2, 4, 5, 7}},
        {"Star Castle: sixteen 1s latched after them",
         "starcas",
         castle_zeros + std::vector<u16>{0x0e, 0x0f} + castle_ones + std::vector<u16>{0x8e},
         {2, 5, 6}},
        {"Rip Off: bit 3 falls", "ripoff", {0xf7}, {4}},
        {"Rip Off: bit 4 falls", "ripoff", {0xef}, {0}},
        {"Rip Off: bit 7 falls", "ripoff", {0x7f}, {3}},
        // Shifted in 0, 1, 0, 0: register bits 3-0 are 0100, the background (bits 0 and 2
        // exchanged) 1: recording 6 on channel 5.
        {"Rip Off: the background",
         "ripoff",
         shifted({0, 1, 0, 0}, 1, 0, 0xfc) + std::vector<u16>{0xf8},
         {5},
         6},
        {"Rip Off: background 7",
         "ripoff",
         shifted({0, 1, 1, 1}, 1, 0, 0xfc) + std::vector<u16>{0xf9},
         {5},
         12},
        // Six 0s latched: bit 3 changed to 0 loops 5 + background (0) on 5, bit 4 changed to 0
        // starts 2, bit 5 changed to 0 loops 1. Six 1s after them: the background 7 differs, so
        // bit 3 counts as changed and, now 1, stops 5; bit 5 stops 1; bit 4 at 1 starts nothing.
        {"Rip Off: 0s latched in bits 3 to 5",
         "ripoff",
         shifted({0, 0, 0, 0, 0, 0}, 1, 0, 0xfc) + std::vector<u16>{0xf8},
         {1, 2, 5}},
        {"Rip Off: then 1s",
         "ripoff",
         shifted({0, 0, 0, 0, 0, 0}, 1, 0, 0xfc) + std::vector<u16>{0xf8} +
             shifted({1, 1, 1, 1, 1, 1}, 1, 0, 0xfc) + std::vector<u16>{0xf8},
         {2}},
        {"Warrior: bit 4 falls", "warrior", {0xef}, {0}},
        {"Warrior: bit 3 falls", "warrior", {0xf7}, {3}},
        {"Warrior: bit 2 falls", "warrior", {0xfb}, {4}},
        {"Warrior: bit 1 clear", "warrior", {0xfd}, {2}},
        {"Warrior: bit 0 clear", "warrior", {0xfe}, {1}},
        {"Warrior: both set again", "warrior", {0xfc, 0xff}, {}},
        {"Solar Quest: a 0 at the second latch",
         "solarq",
         shifted({0}, 4, 7, 0x0f) + std::vector<u16>{0x0d},
         {0}},
    };
    for (const DecoderCase& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game);
        load_recordings(13);
        fake_host.keep_samples = true;
        for (const u16 value : c.writes) port_w(value);
        for (int channel = 0; channel < 8; ++channel) {
            const bool expected = std::ranges::find(c.playing, channel) != c.playing.end();
            EXPECT_EQ(sample_playing(channel), expected) << "channel " << channel;
        }
        if (c.recording >= 0) {
            EXPECT_NEAR(listen(board, 6).pitch, 44100.0 / period(c.recording), 20);
        }
    }
}

// Solar Quest's first latch starts a recording on channel 7 by the whole register's pattern.
TEST(CinematProbe, SolarQuestsPatternsChooseChannelSevensRecording) {
    for (const auto& [pattern, recording] :
         {std::pair{0x7bf3u, 10}, {0x13f3u, 8}, {0xceb3u, 7}, {0xfdf3u, 9}}) {
        SCOPED_TRACE(pattern);
        BoardRig board("solarq");
        load_recordings(11);
        fake_host.keep_samples = true;
        // Bit 0 of the first latch changes to 1: a 0 latched first, then the pattern.
        std::vector<u16> writes = shifted({0}, 4, 7, 0x0f) + std::vector<u16>{0x0e, 0x0f};
        const std::vector<int> bits = bits_of(pattern);
        for (const int b : bits) writes = writes + shifted({b}, 4, 7, 0x0f);
        writes.push_back(u16(writes.back() & ~1u));
        for (const u16 value : writes) port_w(value);
        EXPECT_TRUE(sample_playing(7));
        EXPECT_NEAR(listen(board, 6).pitch, 44100.0 / period(recording), 20);
    }
}

// What the decoders move a step at a time, at most once a frame and only as the port changes: Star
// Castle's drone toward ((bits 5-6 << 2) | bit 6 << 1 | bit 7) x 4096 + 0x10000 of the register,
// 300 down while above it and then 200 up while below, from 0x20000; Solar Quest's thrust by 20 a
// frame up to its target of 0xff, and down to 0, where the channel stops. Expected values follow
// the description's steps, worked out here frame by frame.
TEST(CinematProbe, TheGradualSoundsStepOnceAFrame) {
    const auto entry = [](const char* name) {
        const std::vector<u8> image = state_image_save();
        return state_entry<int>(image, name);
    };
    {
        SCOPED_TRACE("Star Castle's drone");
        BoardRig board("starcas");
        load_recordings(8);
        // Register bits 7-5 of 0, 1, 0: the target (2 << 2 | 1 << 1 | 0) x 4096 + 0x10000, 0x1a000,
        // which the drone reaches from 0x20000 in some 80 frames and then stays about.
        for (const u16 value : shifted({0, 1, 0, 1, 1, 1, 1, 1}, 4, 7, 0x0f)) port_w(value);
        const int target = (2 << 2 | 1 << 1 | 0) * 4096 + 0x10000;
        int freq = 0x20000;
        for (int frame = 0; frame < 100; ++frame) {
            board.run_frames(1);
            port_w(0x0e);  // the latch: a step
            port_w(0x0f);
            port_w(0x0e);  // again in the same frame: none
            port_w(0x0f);
            if (target < freq) freq -= 300;
            if (freq < target) freq += 200;
            EXPECT_EQ(entry("cinemat 0 4"), freq) << "frame " << frame;
        }
    }
    {
        SCOPED_TRACE("Solar Quest's thrust");
        BoardRig board("solarq");
        load_recordings(11);
        // Three 0s shifted in, then the second latch: bit 2 changed to 0 starts the thrust.
        for (const u16 value : shifted({0, 0, 0}, 4, 7, 0x0f) + std::vector<u16>{0x0d, 0x0f})
            port_w(value);
        ASSERT_TRUE(sample_playing(2));
        EXPECT_EQ(entry("cinemat 0 7"), 0xff);
        int volume = 0;
        for (int frame = 0; frame < 15; ++frame) {
            board.run_frames(1);
            port_w(frame % 2 ? 0x0f : 0x07);  // bit 3, which no decoder takes, changes the port
            volume = std::min(volume + 20, 0xff);
            EXPECT_EQ(entry("cinemat 0 8"), volume) << "frame " << frame;
        }
        // Three 1s, then the second latch again: bit 2 changed to 1 fades it out.
        for (const u16 value : shifted({1, 1, 1}, 4, 7, 0x0f) + std::vector<u16>{0x0d, 0x0f})
            port_w(value);
        EXPECT_EQ(entry("cinemat 0 7"), 0);
        for (int frame = 0; frame < 15; ++frame) {
            board.run_frames(1);
            port_w(frame % 2 ? 0x0f : 0x07);
            volume = std::max(volume - 20, 0);
            EXPECT_EQ(entry("cinemat 0 8"), volume) << "frame " << frame;
            EXPECT_EQ(sample_playing(2), volume >= 1) << "frame " << frame;
        }
    }
}

// The port reads 0xff before the program writes it; a reset keeps it.
TEST(CinematProbe, TheSoundPortStartsAt0xffAndAResetKeepsIt) {
    BoardRig board("starcas");
    EXPECT_EQ(port_r(CCPU_PORT_OUTPUTS), 0xff);
    port_w(0x12);
    request_machine_reset();
    board.run_frames(1);
    EXPECT_EQ(port_r(CCPU_PORT_OUTPUTS) & 0xff, 0x12);
}

// Ports 0 to 3 at words 0, 2, 6 and 8.
TEST(CinematProbe, ThePortsAreReadWhereTheHandlersReadThem) {
    for (const char* game : {"starcas", "ripoff", "solarq", "tailg", "warrior", "demon"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        for (int port = 0; port < 4; ++port) set_port(port, port_probe_values[port]);
        const u32 words[] = {CCPU_PORT_SWITCHES, CCPU_PORT_INPUTS, CCPU_PORT_ANALOG_SET,
                             CCPU_PORT_ANALOG_CLEAR};
        for (int port = 0; port < 4; ++port) {
            const u16 mask = named_bits(port);
            EXPECT_EQ(port_r(words[port]) & mask, port_probe_values[port] & mask) << port;
        }
    }
}

// Speed Freak's word 2: port 1's high byte and bit 7, the gear in bits 4-6 (port 5's high nibble
// unless it is 0xf, 0xe0 at the start) and the code of the wheel's steps since the last frame,
// clamped to 3 each way.
TEST(CinematProbe, SpeedFreaksWheelAndShifter) {
    BoardRig board("speedfrk");
    set_port(1, 0x1280);
    set_port(5, 0xf0);
    set_port(4, 10);
    board.run_frames(1);
    set_port(1, 0x1280);
    set_port(5, 0xf0);
    set_port(4, 10);
    const auto read = [] { return port_r(CCPU_PORT_INPUTS); };
    const u16 first = read();
    EXPECT_EQ(first & 0xff70, 0x1260);
    EXPECT_EQ(first & 0x0f, 0x0f) << "10 steps, clamped to 3";
    EXPECT_TRUE(bit(first, 7));
    set_port(5, 0x30);
    EXPECT_EQ(read() & 0x70, 0x30) << "a gear";
    set_port(5, 0xf0);
    EXPECT_EQ(read() & 0x70, 0x30) << "kept";
}

// Boxing Bugs' word 2: port 1 plus the dial, its whole byte at the top while the sound port's bit
// 7 is set, else its high nibble there.
TEST(CinematProbe, BoxingBugsDialTakesItsHalfByTheSoundPort) {
    BoardRig board("boxingb");
    set_port(1, 0x0012);
    set_port(4, 0x35);
    EXPECT_EQ(port_r(CCPU_PORT_INPUTS), u16(0x0012 + 0x5000));
    port_w(0x7f);
    EXPECT_EQ(port_r(CCPU_PORT_INPUTS), u16(0x0012 + 0x3000));
}

// Demon's sound board: each AY-8910 at its own three addresses (its register selected at 0xN003,
// written at 0xN002 and read at 0xN001, N = 4, 5, 6), the same register of each holding a value of
// its own; the first chip's port A reads the command queue, 0x80 while it is empty; the RAM from
// 0x3000 to 0x33ff.
TEST(CinematProbe, DemonsSoundBoardReachesEachChipAtItsOwnAddresses) {
    BoardRig board("demon");
    constexpr int z80 = 1;
    for (u32 chip = 0; chip < 3; ++chip) {
        board.write(0x4003 + 0x1000 * chip, 2, z80);
        board.write(0x4002 + 0x1000 * chip, u8(0x11 * (chip + 1)), z80);
    }
    for (u32 chip = 0; chip < 3; ++chip) {
        board.write(0x4003 + 0x1000 * chip, 2, z80);
        EXPECT_EQ(board.read(0x4001 + 0x1000 * chip, z80), 0x11 * (chip + 1)) << chip;
    }
    board.write(0x4003, 14, z80);
    EXPECT_EQ(board.read(0x4001, z80), 0x80);
    board.write(0x3000, 0x5a, z80);
    board.write(0x33ff, 0xa5, z80);
    EXPECT_EQ(board.read(0x3000, z80), 0x5a);
    EXPECT_EQ(board.read(0x33ff, z80), 0xa5);
}

TEST(CinematProbe, DemonsSoundProgramIsPatched) {
    BoardRig board("demon");
    const std::span<const u8> program = region_bytes(REGION_TYPE_CPU2);
    const std::vector<u8> patch(program.begin() + 0x91, program.begin() + 0x99);
    EXPECT_EQ(patch, (std::vector<u8>{0xcb, 0x7f, 0xc2, 0x88, 0x00, 0xc3, 0xfd, 0x00}));
}

TEST(CinematProbe, EachMachinesRateScreenAndLevels) {
    for (const auto& [game, bottom] : {std::pair{"spacewar", 768},
                                       {"barrier", 768},
                                       {"starcas", 768},
                                       {"ripoff", 768},
                                       {"warrior", 780},
                                       {"armora", 772},
                                       {"solarq", 768},
                                       {"demon", 800}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        EXPECT_EQ(Machine->mdesc->frame_rate, 38.0f);
        EXPECT_EQ(Machine->mdesc->initial_visible_area, (Rectangle{0, 1024, 0, bottom}));
    }
    expect_games_channel_levels(
        {{"starcas", {{"Sample #", 25}}},
         {"demon", {{"AY-8910 #0", 25}, {"AY-8910 #1", 25}, {"AY-8910 #2", 25}}}});
}

// The box of what two lines light, in the game's own coordinates, and the screen bitmap's size.
struct LitBox {
    Rectangle box = nowhere;
    int width = 0, height = 0;
};

LitBox lines_drawn(const GameRecord& record) {
    BoardRig board(record);
    cinemat_draw_vector(100, 200, 400, 250, 15);
    cinemat_draw_vector(400, 250, 420, 600, 9);
    board.draw();
    LitBox lit{nowhere, Machine->screen_bitmap->width, Machine->screen_bitmap->height};
    const bool turned = Machine->orientation & ORIENT_SWAP_XY;
    const int width = turned ? lit.height : lit.width, height = turned ? lit.width : lit.height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (board.color_at(x, y) == 0) continue;
            lit.box = lit.box.empty()
                          ? pixel(x, y)
                          : Rectangle{std::min(lit.box.min_x, x), std::max(lit.box.max_x, x),
                                      std::min(lit.box.min_y, y), y};
        }
    }
    return lit;
}

// A fixed orientation is the monitor's, not the program's: Solar Quest's mirror in x and Barrier's
// and Sundance's quarter turn turn the whole vector list, so that in the game's own coordinates
// the lines stand where they stand on an upright monitor of the same shape, scaled to the turned
// screen (480 lines across where the upright one has 640). The mirror is exact to within the
// pixel that a position between pixels rounds to.
TEST(CinematProbe, AFixedOrientationTurnsTheWholeVectorList) {
    for (const char* name : {"solarq", "barrier", "sundance"}) {
        SCOPED_TRACE(name);
        const GameRecord& record = *find_game_record(name);
        GameRecord upright = record;
        upright.flags &= ~ORIENT_MASK;
        const LitBox plain = lines_drawn(upright);
        const LitBox turned = lines_drawn(record);
        ASSERT_FALSE(plain.box.empty());
        const bool swap = record.flags & ORIENT_SWAP_XY;
        const double scale = double(swap ? turned.height : turned.width) / plain.width;
        EXPECT_NEAR(turned.box.min_x, plain.box.min_x * scale, 1.0);
        EXPECT_NEAR(turned.box.max_x, plain.box.max_x * scale, 1.0);
        EXPECT_NEAR(turned.box.min_y, plain.box.min_y * scale, 1.0);
        EXPECT_NEAR(turned.box.max_y, plain.box.max_y * scale, 1.0);
    }
}

}  // namespace
}  // namespace vesk
