// Boards whose program is handed the machine's noise (a random port, an MCU's random byte), and
// whose sound makes noise of its own at the output rate: an OPL's drums, the Exidy sound board's
// shift register. The host's buffer sets how many samples a frame that sound makes; what the
// program is handed must not follow it.
#include <gtest/gtest.h>

#include "audio/fm/ym3812.h"
#include "base/noise.h"
#include "core/game_record.h"
#include "support/fm_notes.h"
#include "support/headless_machine.h"

namespace vesk {
namespace {

struct Board {
    const char* name;
    void (*each_frame)();  // what the board's sound program might do, held there
};

// The drums all keyed, loud, on channels 7 to 9 of the first chip.
void drums() {
    for (const u32 channel : {6, 7, 8}) opl_note(YM3812_write, channel);
    fm_register(YM3812_write, 0xbd, 0x3f);
}

class HostSound : public testing::TestWithParam<Board> {};

// The machine's generator after an odd count of frames, over which uneven frames of sound add up to
// other counts of samples than even ones.
u32 next_noise(const Board& board, bool uneven_frames) {
    HeadlessMachine machine(*find_game_record(board.name));
    if (uneven_frames) machine.use_uneven_sound_frames();
    machine.write_noise_roms(1);
    machine.start();
    for (int frame = 0; frame < 61; ++frame) {
        if (board.each_frame) board.each_frame();
        machine.run_frames(1);
    }
    return machine_noise.next();
}

TEST_P(HostSound, LeavesWhatTheProgramIsHandedAlone) {
    EXPECT_EQ(next_noise(GetParam(), false), next_noise(GetParam(), true));
}

INSTANTIATE_TEST_SUITE_P(Boards, HostSound,
                         testing::Values(Board{"bublbobl", drums}, Board{"mtrap"}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vesk
