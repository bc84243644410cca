// The speech chips' control lines on the sound CPUs of Rock 'n Rage and Blades of Steel: Rock 'n
// Rage's 0x4000 drives the VLM5030's reset line from bit 1 and its start line from bit 0; Blades
// of Steel's 0x3000 resets the uPD7759 while bit 0 is clear and drives its start line from bit 1.
// Each port is a single address: the next one drives nothing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

TEST(K007342BoardsSpeech, RockNRagesPortDrivesTheVlm5030sResetFromBit1AndStartFromBit0) {
    struct Case {
        u32 address;
        u8 data;
        bool reset, start;
    };
    // Each after 0x4000 = 0x01 (reset low, start high), so that every line has a change to show.
    const Case cases[] = {
        {0x4000, 0x00, false, false}, {0x4000, 0x01, false, true}, {0x4000, 0x02, true, false},
        {0x4000, 0x03, true, true},   {0x4000, 0xfe, true, false}, {0x4000, 0xfc, false, false},
        {0x4001, 0x02, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.address) + " = " + std::to_string(c.data));
        BoardRig board("rockrage");
        board.write(0x4000, 0x01, sound_cpu);
        board.write(c.address, c.data, sound_cpu);
        const std::vector<u8> image = state_image_save();
        EXPECT_EQ(state_entry<bool>(image, "VLM5030 0 reset"), c.reset);
        EXPECT_EQ(state_entry<bool>(image, "VLM5030 0 start"), c.start);
    }
}

// From a state in which the chip plays, with its start line low: bit 0 clear stops it, bit 1 is
// the start line (its rise starts nothing while the chip plays).
TEST(K007342BoardsSpeech, BladesOfSteelsPortResetsTheUpd7759OnBit0ClearAndStartsItFromBit1) {
    struct Case {
        u32 address;
        u8 data;
        bool playing, start;
    };
    const Case cases[] = {
        {0x3000, 0x00, false, false}, {0x3000, 0x01, true, false}, {0x3000, 0x02, false, true},
        {0x3000, 0x03, true, true},   {0x3000, 0xfd, true, false}, {0x3000, 0xfe, false, true},
        {0x3001, 0x02, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.address) + " = " + std::to_string(c.data));
        BoardRig board("bladestl");
        std::vector<u8> playing = state_image_save();
        set_state_entry(playing, "uPD7759 0 playing", true);
        set_state_entry(playing, "uPD7759 0 start line", false);
        ASSERT_TRUE(state_image_load(playing));
        board.write(c.address, c.data, sound_cpu);
        const std::vector<u8> image = state_image_save();
        EXPECT_EQ(state_entry<bool>(image, "uPD7759 0 playing"), c.playing);
        EXPECT_EQ(state_entry<bool>(image, "uPD7759 0 start line"), c.start);
    }
}

}  // namespace
}  // namespace vesk
