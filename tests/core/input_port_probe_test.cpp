// Analog controls and switch fields at the edges of their ranges and of their ports.
#include <gmock/gmock.h>

#include "core/input_port.h"
#include "support/input_machine.h"

namespace vesk {
namespace {

using testing::ElementsAre;

constexpr InputPortDef port_start{0, 0, PORT_START};

// Each control is driven three frames by its key and left two, and its port read after each.
TEST(InputPortProbe, AnalogControlsAtTheEndsOfTheirRangesAndPorts) {
    struct Case {
        const char* what;
        InputPortDef control, settings;
        InputCode key;
        u16 readings[5];
    };
    static constexpr Case cases[] = {
        // The top of the range stops it: 0xd8 + 5 = 0xdd, then 0xe2 held at 0xe0.
        {"a paddle at its maximum",
         {0xff, 0xd8, IPT_PADDLE},
         {0x20, 0xe0, analog_settings_type(100, 5)},
         KEY_RIGHT,
         {0xdd, 0xe0, 0xe0, 0xe0, 0xe0}},
        // Reversed, its increase key moves it down: 0x30 - 10 = 0x26, then 0x1c held at 0x20.
        {"a reversed paddle at its minimum",
         {0xff, 0x30, IPT_PADDLE | IPF_REVERSE},
         {0x20, 0xe0, analog_settings_type(100, 10)},
         KEY_RIGHT,
         {0x26, 0x20, 0x20, 0x20, 0x20}},
        // A 16-bit port whose range runs through 0: its minimum 0xfff0 counts as -16.
        {"a wide paddle wrapping through 0",
         {0xffff, 0x0000, IPT_PADDLE},
         {0xfff0, 0x0010, analog_settings_type(100, 10)},
         KEY_LEFT,
         {0xfff6, 0xfff0, 0xfff0, 0xfff0, 0xfff0}},
        // The key delta is a whole byte, and a dial runs on past 8 bits in a 16-bit port.
        {"a dial moved by the largest key delta",
         {0xffff, 0x0000, IPT_DIAL},
         {0, 0, analog_settings_type(100, 255)},
         KEY_RIGHT,
         {255, 510, 765, 765, 765}},
        // At half sensitivity -3, -6 and -9 steps are -1.5, -3 and -4.5 in the port: halves go
        // away from zero, to -2, -3 and -5.
        {"a dial below 0 at half sensitivity",
         {0xff, 0x00, IPT_DIAL},
         {0, 0, analog_settings_type(50, 3)},
         KEY_LEFT,
         {0xfe, 0xfd, 0xfb, 0xfb, 0xfb}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const InputPortDef ports[] = {port_start, test.control, test.settings};
        InputMachine machine(ports);
        machine.start();
        std::vector<u16> readings;
        for (int frame = 0; frame < 5; ++frame) {
            readings.push_back(frame < 3 ? machine.frame({test.key}) : machine.frame());
        }
        EXPECT_THAT(readings, testing::ElementsAreArray(test.readings));
    }
}

// A switch field at the top bits of a 16-bit port and of an 8-bit one reads its setting there,
// beside a bit of its own.
TEST(InputPortProbe, SwitchFieldsAtTheTopBitOfTheirPorts) {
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
    };
    InputMachine machine(ports);
    machine.start();
    EXPECT_EQ(machine.frame({}, 0), 0x8001);
    EXPECT_EQ(machine.frame({KEY_LEFT_CONTROL}, 0), 0x8000);
    EXPECT_EQ(machine.frame({KEY_LEFT_ALT}, 1), 0x81);
    EXPECT_EQ(in_port_0_word_r(0, 0), 0x8001);
    EXPECT_EQ(in_port_1_r(0), 0x81);
}

}  // namespace
}  // namespace vesk
