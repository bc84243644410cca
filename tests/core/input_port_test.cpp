#include "core/input_port.h"

#include <gmock/gmock.h>

#include "core/cabinet.h"
#include "core/files.h"
#include "core/input_port_list.h"
#include "core/run_options.h"
#include "support/fake_host.h"
#include "support/input_machine.h"
#include "support/log_capture.h"
#include "support/sample_ports.h"
#include "support/scratch_directory.h"
#include "support/scripted_cpu.h"

namespace vesk {
namespace {

using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr InputPortDef port_start{0, 0, PORT_START};

TEST(InputPort, EntriesFindTheirKeysAndNames) {
    static constexpr InputPortDef ports[] = {
        port_start,
        {1, 0, IPT_BUTTON1 | ipf_player(2)},
        {2, 0, IPT_BUTTON2, "Fire"},
        {KEY_Q, JOY1_BUTTON3, IPT_EXTENSION},
        {4, 0, IPT_BUTTON3},
        {INPUT_CODE_SAME_AS_PREVIOUS, 0, IPT_EXTENSION},
        {0xf0, 0, IPT_DIAL | IPF_CHEAT_ONLY},
        {0, 0, analog_settings_type(100, 1)},
        {INPUT_CODE_NONE, JOY2_UP, IPT_EXTENSION},
    };
    InputMachine machine(ports);
    const std::span<const InputPort> entries = input_port_entries();
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_STREQ(input_port_name(entries[1]), "P2 Button 1");
    EXPECT_STREQ(input_port_name(entries[2]), "Fire");
    EXPECT_EQ(input_port_seq(entries[1]).first(), KEY_A);
    EXPECT_EQ(input_port_seq(entries[3]), (InputSeq{KEY_Q, INPUT_CODE_OR, JOY1_BUTTON3}));
    EXPECT_TRUE(input_port_seq(entries[5]).empty());

    run_options.cheat = true;
    EXPECT_EQ(input_port_seq(entries[4]), InputSeq{JOY2_UP});
    EXPECT_EQ(input_port_seq(entries[5]).first(), KEY_RIGHT);
}

TEST(InputPort, ButtonsPulsesAndToggles) {
    InputMachine machine(sample_ports);
    machine.start();
    EXPECT_EQ(machine.frame(), 0x13);
    EXPECT_EQ(machine.frame({KEY_LEFT_CONTROL}), 0x12);

    std::vector<u16> coin;
    for (int frame = 0; frame < 4; ++frame) coin.push_back(machine.frame({KEY_5}));
    coin.push_back(machine.frame());
    coin_lockout_set(0, true);
    coin.push_back(machine.frame({KEY_5}));
    EXPECT_THAT(coin, ElementsAre(0x11, 0x11, 0x13, 0x13, 0x13, 0x13));

    const u32 resets = scripted_registers(0).resets;
    const std::vector toggle{machine.frame({KEY_F2}), machine.frame({KEY_F2}), machine.frame(),
                             machine.frame({KEY_F2})};
    EXPECT_THAT(toggle, ElementsAre(0x17, 0x17, 0x17, 0x13));
    EXPECT_EQ(scripted_registers(0).resets, resets + 2);
    EXPECT_EQ(input_port_read(-1) | input_port_read(MAX_INPUT_PORTS), 0);
}

// A button wired to the line of a start reads pressed while either key is held, both included.
TEST(InputPort, SwitchesOnOneBitReadClosedWhileAnyIsHeld) {
    static constexpr InputPortDef ports[] = {
        port_start,
        {0x01, 0x01, IPT_START1},
        {0x01, 0x01, IPT_BUTTON1},
        {0x02, 0x02, IPT_BUTTON2},
    };
    InputMachine machine(ports);
    machine.start();
    const std::vector values{machine.frame(), machine.frame({KEY_1}),
                             machine.frame({KEY_LEFT_CONTROL}),
                             machine.frame({KEY_1, KEY_LEFT_CONTROL}),
                             machine.frame({KEY_1, KEY_LEFT_CONTROL, KEY_LEFT_ALT})};
    EXPECT_THAT(values, ElementsAre(0x03, 0x02, 0x02, 0x02, 0x00));
}

TEST(InputPort, SticksCloseOnlyPossibleSwitches) {
    static constexpr InputPortDef ports[] = {
        port_start,
        {0x01, 0, IPT_STICK_UP | IPF_FOUR_WAY},
        {0x02, 0, IPT_STICK_RIGHT | IPF_FOUR_WAY},
        {0x10, 0, IPT_STICK_UP},
        {0x20, 0, IPT_STICK_RIGHT},
        {0x40, 0, IPT_STICK_LEFT},
    };
    InputMachine machine(ports);
    machine.start();
    EXPECT_EQ(machine.frame({KEY_UP}), 0x11);
    EXPECT_EQ(machine.frame({KEY_UP, KEY_RIGHT}), 0x32);
    EXPECT_EQ(machine.frame({KEY_UP, KEY_RIGHT}), 0x32);
    EXPECT_EQ(machine.frame({KEY_LEFT, KEY_RIGHT}), 0x00);
    EXPECT_THAT(machine.frame({KEY_UP, KEY_RIGHT}), AnyOf(0x31, 0x32));
}

TEST(InputPort, VblankBitsAndBadLists) {
    static constexpr InputPortDef ports[] = {port_start, {0x80, 0x80, IPT_VBLANK}};
    {
        InputMachine machine(ports);
        input_port_vblank_start();
        EXPECT_EQ(in_port_0_r(0), 0x00);
        input_port_vblank_end();
        EXPECT_EQ(in_port_0_r(0), 0x80);
    }
    LogCapture log;
    InputMachine machine({sample_ports + 1, 2});
    input_port_vblank_start();
    EXPECT_EQ(input_port_read(0), 0);
    EXPECT_THAT(log.text(), HasSubstr("expecting PORT_START"));
}

TEST(InputPort, AnalogControlsFollowTheirKeys) {
    struct Case {
        InputPortDef control, settings;
        InputCode key;
        std::vector<u16> readings;  // three frames with the key, two without
    };
    const u32 plain = analog_settings_type(100, 10);
    const Case cases[] = {
        {{0xff, 0x80, IPT_PADDLE},
         {0x73, 0xe0, analog_settings_type(50, 10)},
         KEY_LEFT,
         {0x7b, 0x76, 0x73, 0x73, 0x73}},
        {{0xff, 0x00, IPT_PADDLE}, {0xf0, 0x10, plain}, KEY_LEFT, {0xf6, 0xf0, 0xf0, 0xf0, 0xf0}},
        {{0x0f, 0x00, IPT_DIAL_V | IPF_REVERSE}, {0, 0, plain}, KEY_UP, {10, 4, 14, 14, 14}},
        {{0xff, 0x00, IPT_TRACK_X | IPF_SELF_CENTER}, {0, 0, plain}, KEY_RIGHT, {10, 10, 10, 0, 0}},
        {{0xff, 50, IPT_AD_STICK_X | IPF_SELF_CENTER},
         {0, 75, plain},
         KEY_RIGHT,
         {60, 70, 75, 74, 73}},
        {{0xff, 0x00, IPT_PEDAL}, {0, 25, plain}, KEY_LEFT_CONTROL, {10, 20, 25, 15, 5}},
        // The top of the range stops it: 0xd8 + 5 = 0xdd, then 0xe2 held at 0xe0.
        {{0xff, 0xd8, IPT_PADDLE},
         {0x20, 0xe0, analog_settings_type(100, 5)},
         KEY_RIGHT,
         {0xdd, 0xe0, 0xe0, 0xe0, 0xe0}},
        // Reversed, the increase key moves it down: 0x30 - 10 = 0x26, then 0x1c held at 0x20.
        {{0xff, 0x30, IPT_PADDLE | IPF_REVERSE},
         {0x20, 0xe0, analog_settings_type(100, 10)},
         KEY_RIGHT,
         {0x26, 0x20, 0x20, 0x20, 0x20}},
        // A 16-bit port whose range runs through 0: its minimum 0xfff0 counts as -16.
        {{0xffff, 0x0000, IPT_PADDLE},
         {0xfff0, 0x0010, analog_settings_type(100, 10)},
         KEY_LEFT,
         {0xfff6, 0xfff0, 0xfff0, 0xfff0, 0xfff0}},
        // The key delta is a whole byte, and a dial runs on past 8 bits in a 16-bit port.
        {{0xffff, 0x0000, IPT_DIAL},
         {0, 0, analog_settings_type(100, 255)},
         KEY_RIGHT,
         {255, 510, 765, 765, 765}},
        // At half sensitivity -3, -6 and -9 steps are -1.5, -3 and -4.5 in the port: halves go
        // away from zero, to -2, -3 and -5.
        {{0xff, 0x00, IPT_DIAL},
         {0, 0, analog_settings_type(50, 3)},
         KEY_LEFT,
         {0xfe, 0xfd, 0xfb, 0xfb, 0xfb}},
    };
    for (const Case& test : cases) {
        const InputPortDef ports[] = {port_start, test.control, test.settings};
        InputMachine machine(ports);
        machine.start();
        std::vector<u16> readings;
        for (int frame = 0; frame < 5; ++frame) {
            readings.push_back(frame < 3 ? machine.frame({test.key}) : machine.frame());
        }
        EXPECT_EQ(readings, test.readings)
            << "type " << input_type(test.control.type) << ", mask " << test.control.mask;
    }
}

// A switch field at the top bits of a 16-bit port and of an 8-bit one reads its setting there,
// beside a bit of its own; a control below 0 in a 6-bit field leaves the bit above it alone.
TEST(InputPort, FieldsAtTheEdgesOfTheirPorts) {
    static constexpr InputPortDef ports[] = {
        port_start,
        {0xc000, 0x8000, IPT_DIP_NAME, "Lives"},
        {0, 0x0000, IPT_DIP_SETTING, "2"},
        {0, 0x4000, IPT_DIP_SETTING, "3"},
        {0, 0x8000, IPT_DIP_SETTING, "4"},
        {0, 0xc000, IPT_DIP_SETTING, "5"},
        {0x0001, 0x0001, IPT_BUTTON1},
        port_start,
        {0x80, 0x80, IPT_DIP_NAME, "Demo Sounds"},
        {0, 0x00, IPT_DIP_SETTING, "Off"},
        {0, 0x80, IPT_DIP_SETTING, "On"},
        {0x01, 0x00, IPT_BUTTON2},
        port_start,
        {0x40, 0x40, IPT_DIP_NAME, "Cabinet"},
        {0, 0x00, IPT_DIP_SETTING, "Upright"},
        {0, 0x40, IPT_DIP_SETTING, "Cocktail"},
        {0x3f, 0x00, IPT_DIAL},
        {0, 0, analog_settings_type(100, 10)},
    };
    InputMachine machine(ports);
    machine.start();
    EXPECT_EQ(machine.frame({}, 0), 0x8001);
    EXPECT_EQ(machine.frame({KEY_LEFT_CONTROL}, 0), 0x8000);
    EXPECT_EQ(machine.frame({KEY_LEFT_ALT}, 1), 0x81);
    EXPECT_EQ(in_port_0_word_r(0, 0xff00), 0x8001);  // whatever lanes the access takes
    EXPECT_EQ(in_port_1_r(0), 0x81);
    EXPECT_EQ(machine.frame({KEY_LEFT}, 2), 0x40 | (-10 & 0x3f));
}

TEST(InputPort, AJoystickReachesBothEndsOfAWidePort) {
    static constexpr InputPortDef ports[] = {
        port_start, {0xfff, 0x800, IPT_AD_STICK_X}, {0x100, 0xf00, analog_settings_type(100, 1)}};
    run_options.joystick = true;
    fake_host.joysticks = {{.axes = {{.name = "X", .minimum = -1000, .maximum = 1000}}}};
    InputMachine machine(ports);
    machine.start();
    std::vector<u16> readings;
    for (const int position : {1000, -500, -1000, 0}) {
        fake_host.joystick_states[0].axes[0] = position;
        readings.push_back(machine.frame());
    }
    EXPECT_THAT(readings, ElementsAre(0xf00, 0x480, 0x100, 0x800));
}

TEST(InputPort, ARecordingPlaysBackValuesAndResets) {
    ScratchDirectory scratch;
    const auto run = [](bool record) {
        const FileHandle file = osd_fopen("test", "", FT_INPUT_LOG, FileAccess(record));
        (record ? run_options.record_file : run_options.playback_file) = file.get();
        if (record) {
            EXPECT_TRUE(osd_fsettle(*file));  // as the game does when it starts
        }
        InputMachine machine(sample_ports);
        machine.start();
        std::vector<u32> seen;
        for (const InputCode key : {KEY_LEFT, KEY_5, KEY_F2, KEY_LEFT_CONTROL}) {
            seen.push_back(machine.frame({record ? key : KEY_RIGHT}, 1));
            seen.push_back(input_port_read(0));
            seen.push_back(scripted_registers(0).resets);
        }
        EXPECT_EQ(machine.frame({KEY_LEFT_CONTROL}) & 1, 0);
        if (!record) {
            EXPECT_EQ(machine.frame() & 1, 1) << "the keys take over at the end";
        }
        return seen;
    };
    const std::vector<u32> recorded = run(true);
    const std::vector<u8> bytes = read_file("inp/test.inp");
    ASSERT_EQ(bytes.size(), (5 * 20 + 4) * 2u);
    EXPECT_THAT(std::span(bytes).first(2), ElementsAre(0x00, 0x13));
    EXPECT_EQ(run(false), recorded);
}

// Frames of held keys, and what port 0 reads after each.
struct Frame {
    std::initializer_list<InputCode> keys;
    u16 value;
};

void expect_frames(InputMachine& machine, std::span<const Frame> frames) {
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(machine.frame(frames[i].keys), frames[i].value) << "frame " << i;
    }
}

// Pulses at their edges: a length of 1 and of 255 frames from the press, and a press in the frame
// after a release that came inside a pulse, which starts nothing (the pulse counts as held).
TEST(InputPort, PulsesAtTheirEdges) {
    static constexpr InputPortDef ports[] = {
        port_start,
        {0x01, 0x01, IPT_BUTTON1 | ipf_impulse(1)},
        {0x02, 0x02, IPT_BUTTON2 | ipf_impulse(2)},
        {0x04, 0x04, IPT_BUTTON3 | ipf_impulse(255)},
    };
    InputMachine machine(ports);
    machine.start();
    // Each frame's keys and the bits of the three pulses, active low.
    const Frame frames[] = {
        {{KEY_LEFT_CONTROL, KEY_LEFT_ALT}, 0x04},
        {{KEY_LEFT_CONTROL}, 0x05},
        {{KEY_LEFT_CONTROL, KEY_LEFT_ALT}, 0x07},  // pressed again as the pulse ends: nothing
        {{}, 0x07},
        {{KEY_LEFT_ALT}, 0x05},  // a new press after a frame released
        {{}, 0x05},
        {{}, 0x07},
    };
    expect_frames(machine, frames);

    std::vector<u16> long_pulse;
    for (int frame = 0; frame < 257; ++frame) long_pulse.push_back(machine.frame({KEY_SPACE}));
    EXPECT_EQ(std::ranges::count(long_pulse, 0x03), 255);
    EXPECT_EQ(long_pulse[254], 0x03);
    EXPECT_EQ(long_pulse[255], 0x07);
}

// A four-way stick between frames: the newer direction wins a diagonal, a released direction
// leaves the other, a direction whose opposite is added is the same set and keeps what it had.
TEST(InputPort, AFourWayStickBetweenItsFrames) {
    static constexpr InputPortDef ports[] = {
        port_start,
        {0x01, 0, IPT_STICK_UP | IPF_FOUR_WAY},
        {0x02, 0, IPT_STICK_DOWN | IPF_FOUR_WAY},
        {0x04, 0, IPT_STICK_LEFT | IPF_FOUR_WAY},
        {0x08, 0, IPT_STICK_RIGHT | IPF_FOUR_WAY},
    };
    InputMachine machine(ports);
    machine.start();
    const Frame frames[] = {
        {{KEY_RIGHT}, 0x08},
        {{KEY_RIGHT, KEY_UP}, 0x01},
        {{KEY_UP}, 0x01},
        {{KEY_UP, KEY_LEFT}, 0x04},
        {{KEY_UP, KEY_LEFT, KEY_RIGHT}, 0x01},  // left and right cancel: up alone
        {{KEY_UP, KEY_DOWN, KEY_RIGHT}, 0x08},
        {{KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT}, 0x00},
        {{KEY_DOWN}, 0x02},
        {{}, 0x00},
    };
    expect_frames(machine, frames);
}

// A recording that ends inside a frame: the ports it still holds come from it, the rest and a
// value cut to one byte are the keys' own (here 0x00, port 2 has no switches), and so is every
// frame after.
TEST(InputPort, APlaybackThatEndsInsideAFrame) {
    ScratchDirectory scratch;
    static constexpr InputPortDef ports[] = {
        port_start,
        {0xff, 0x01, IPT_BUTTON1},
        port_start,
        {0xff, 0x01, IPT_BUTTON2},
    };
    std::vector<u8> bytes;
    const auto put = [&](u16 value) { bytes.insert(bytes.end(), {u8(value >> 8), u8(value)}); };
    for (const auto& [first, second] : {std::pair{0xaa00, 0xbb00}, {0x5500, 0x6600}}) {
        put(first);
        put(second);
        for (int port = 2; port < 20; ++port) put(0);
    }
    put(0x7700);
    put(0x8800);
    bytes.push_back(0x99);
    write_file("inp/cut.inp", bytes);

    const FileHandle file = osd_fopen("cut", "", FT_INPUT_LOG, FOR_READING);
    ASSERT_TRUE(file);
    run_options.playback_file = file.get();
    InputMachine machine(ports);
    machine.start();
    const std::pair<u16, u16> read[] = {{0xaa00, 0xbb00}, {0x5500, 0x6600}, {0x7700, 0x8800}};
    for (const auto& [first, second] : read) {
        EXPECT_EQ(machine.frame({KEY_LEFT_ALT}, 1), second);
        EXPECT_EQ(input_port_read(0), first);
    }
    EXPECT_EQ(input_port_read(2), 0x00) << "ports 2-19 read nothing from a cut value";
    EXPECT_EQ(machine.frame({KEY_LEFT_ALT, KEY_LEFT_CONTROL}, 1), 0x00fe);
    EXPECT_EQ(input_port_read(0), 0x00fe);
}

}  // namespace
}  // namespace vesk
