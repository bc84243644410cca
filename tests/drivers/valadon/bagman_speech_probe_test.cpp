// Bagman's speech latches: six bits at 0xa800-0xa805 that the program writes one at a time. Latch
// 3 starts and stops the TMS5110 and takes the ROM's address back to 0; latches 4 and 5, when low,
// let the ROM's first and second 4 KB half onto the bus (both low: the two ORed); latches 0-2
// choose which bit of the byte the chip takes (0, 0, 0 bit 7; 1, 1, 1 bit 0). The chip's bit
// source is read here as the chip reads it, one call a bit.
#include <gtest/gtest.h>

#include <string>

#include "audio/speech/tms5110.h"
#include "base/bits.h"
#include "core/machine.h"
#include "core/regions.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

u8 speech_byte(u32 at) { return u8(at * 0x9d + (at >> 8) * 0x33 + 0x1b); }

int next_speech_bit() {
    for (const SoundSlot& slot : Machine->mdesc->used_sounds()) {
        if (slot.tag == "speech")
            return static_cast<const TMS5110Interface*>(slot.interface)->M0_callback();
    }
    return -1;
}

struct SpeechCase {
    const char* what;
    u8 latches[6];  // the bytes written to 0xa800-0xa805 (latch 3's taken 0 and then this)
    int half_mask;  // 1: the first half on the bus, 2: the second, 3: both ORed
    int bit;        // the bit of the byte the chip takes
};

constexpr SpeechCase speech_cases[] = {
    {"first half, bit 7", {0x00, 0x00, 0x00, 0x01, 0x00, 0x01}, 1, 7},
    {"second half, bit 7", {0x00, 0x00, 0x00, 0x01, 0x01, 0x00}, 2, 7},
    {"both halves ORed", {0x00, 0x00, 0x00, 0x01, 0x00, 0x00}, 3, 7},
    {"neither half", {0x00, 0x00, 0x00, 0x01, 0x01, 0x01}, 0, 7},
    {"latches 0-2 all set: bit 0", {0x01, 0x01, 0x01, 0x01, 0x00, 0x01}, 1, 0},
    {"latch 0 alone: bit 3", {0x01, 0x00, 0x00, 0x01, 0x00, 0x01}, 1, 3},
    {"latch 1 alone: bit 5", {0x00, 0x01, 0x00, 0x01, 0x00, 0x01}, 1, 5},
    {"latch 2 alone: bit 6", {0x00, 0x00, 0x01, 0x01, 0x00, 0x01}, 1, 6},
    {"only data bit 0 counts", {0xff, 0xfe, 0xff, 0xff, 0xfe, 0xff}, 1, 2},
};

TEST(BagmanSpeechProbe, TheLatchesChooseTheHalvesAndTheBit) {
    for (const SpeechCase& c : speech_cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("bagman", numbered_regions({REGION_TYPE_SOUND1}, speech_byte));
        board.write(0xa803, 0);
        for (u32 n = 0; n < 6; ++n) board.write(0xa800 + n, c.latches[n]);
        std::string seen, expected;
        for (u32 at = 0; at < 48; ++at) {
            u8 byte = 0;
            if (c.half_mask & 1) byte |= speech_byte(at);
            if (c.half_mask & 2) byte |= speech_byte(at + 0x1000);
            expected += char('0' + bit(byte, c.bit));
            seen += char('0' + next_speech_bit());
        }
        EXPECT_EQ(seen, expected);
    }
}

// The address counts twelve bits and goes round to 0; latch 3, each time it changes (and only
// then), takes it back to 0; the other latches leave it where it is.
TEST(BagmanSpeechProbe, LatchThreeTakesTheAddressBackAndItGoesRoundInTwelveBits) {
    BoardRig board("bagman", numbered_regions({REGION_TYPE_SOUND1}, speech_byte));
    const auto bits_from = [](u32 at, int count) {
        std::string s;
        for (int n = 0; n < count; ++n) s += char('0' + bit(speech_byte((at + n) & 0xfff), 7));
        return s;
    };
    const auto read = [](int count) {
        std::string s;
        for (int n = 0; n < count; ++n) s += char('0' + next_speech_bit());
        return s;
    };
    board.write(0xa805, 1);  // the first half alone, bit 7
    board.write(0xa803, 1);
    EXPECT_EQ(read(16), bits_from(0, 16)) << "started";
    board.write(0xa803, 1);  // no change: the address stays
    board.write(0xa800, 0);
    board.write(0xa804, 0);
    EXPECT_EQ(read(16), bits_from(16, 16)) << "the same value again";
    board.write(0xa803, 0);
    EXPECT_EQ(read(16), bits_from(0, 16)) << "stopped";
    read(0xfe0 - 16);
    EXPECT_EQ(read(8), bits_from(0xfe0, 8)) << "the last bytes";
    EXPECT_EQ(read(40), bits_from(0xfe8, 40)) << "across the top";
    board.write(0xa806, 1);  // past the latches
    EXPECT_EQ(read(8), bits_from(0x10, 8)) << "0xa806 is no latch";
}

// Latch 3 rising tells the chip to speak, and it talks once it has read its first frame (a ROM of
// zeros is silent frames, on and on); latch 3 falling resets it, and it stops at once.
TEST(BagmanSpeechProbe, LatchThreeStartsTheChipAndStopsIt) {
    BoardRig board("bagman", numbered_regions({REGION_TYPE_SOUND1}, [](u32) { return u8{0}; }));
    board.run_frames(1);
    EXPECT_FALSE(tms5110_status_r()) << "before";
    board.write(0xa803, 1);
    board.run_frames(1);
    EXPECT_TRUE(tms5110_status_r()) << "latch 3 set";
    board.write(0xa800, 1);
    board.write(0xa804, 1);
    board.run_frames(1);
    EXPECT_TRUE(tms5110_status_r()) << "the other latches";
    board.write(0xa803, 0);
    EXPECT_FALSE(tms5110_status_r()) << "latch 3 cleared";
    board.run_frames(1);
    EXPECT_FALSE(tms5110_status_r()) << "a frame later";
}

}  // namespace
}  // namespace vesk
