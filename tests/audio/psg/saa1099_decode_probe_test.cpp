// The SAA1099's registers by their address: each channel's amplitude (0x00-0x05), frequency
// (0x08-0x0d), octave (0x10-0x12, two channels a register) and enable bit (0x14), each with a
// value of its own; the addresses between and after the blocks change nothing; the address port
// keeps five bits, so 0x25 is 0x05 again.
#include <gtest/gtest.h>

#include "audio/psg/saa1099.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

constexpr SAA1099Interface one_chip{.numchips = 1, .volume = {{100, 100}}};

void send(u8 reg, u8 data) {
    SAA1099_select_0_w(0, reg);
    SAA1099_data_0_w(0, data);
}

// A channel's square wave is half its edge rate (31250 << octave) / (511 - frequency); high, it
// adds amplitude x envelope / 16 on each side, the envelope at 16 while its generator is off, and
// the sum of six channels is divided by 6.
double pitch_of(int octave, int frequency) { return (15625 << octave) / (511.0 - frequency); }
int swing_of(int nibble) { return nibble ? (nibble * 2048 - 1) / 6 : 0; }

constexpr int octave = 3;
int frequency_of(int channel) { return 136 + 20 * channel; }

// Channel n: left amplitude n + 1, right 15 - n.
void play(int channel, u8 amplitude_address) {
    send(amplitude_address, u8((15 - channel) << 4 | (channel + 1)));
    send(u8(0x08 + channel), u8(frequency_of(channel)));
    send(u8(0x10 + channel / 2), u8(octave << (channel % 2 ? 4 : 0)));
    send(0x14, u8(1 << channel));
    send(0x1c, 0x01);
}

TEST(Saa1099DecodeProbe, EachChannelsRegistersAtTheirAddresses) {
    constexpr u8 between_and_after[] = {0x06, 0x07, 0x0e, 0x0f, 0x13, 0x17,
                                        0x1a, 0x1b, 0x1d, 0x1e, 0x1f};
    for (int channel = 0; channel < 6; ++channel) {
        for (const bool stray : {false, true}) {
            SCOPED_TRACE(testing::Message() << "channel " << channel << (stray ? ", stray" : ""));
            SoundMachine machine(one_chip);
            machine.make_stereo();
            machine.start();
            play(channel, u8(channel));
            if (stray) {
                for (const u8 reg : between_and_after) send(reg, 0xff);
            }
            machine.skip_frames(2);
            const Recording tone = machine.record(0.3);
            EXPECT_NEAR(tone.left.pitch(), pitch_of(octave, frequency_of(channel)), 3);
            EXPECT_EQ(tone.left.swing(), swing_of(channel + 1));
            EXPECT_EQ(tone.right.swing(), swing_of(15 - channel));
        }
    }
}

TEST(Saa1099DecodeProbe, TheAddressPortKeepsFiveBits) {
    SoundMachine machine(one_chip);
    machine.make_stereo();
    machine.start();
    play(5, 0x25);
    machine.skip_frames(2);
    const Recording tone = machine.record(0.3);
    EXPECT_EQ(tone.left.swing(), swing_of(6));
    EXPECT_EQ(tone.right.swing(), swing_of(10));
}

}  // namespace
}  // namespace vesk
