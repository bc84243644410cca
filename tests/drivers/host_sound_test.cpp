// The machine's sound goes by its emulated time alone. The output keeps the host's buffer between
// its marks by playing a frame a few samples longer or shorter, but no chip, no mixer channel and
// nothing the board's program is handed follows that: with the buffer low and then high, every
// entry of the machine's state stands after some frames as it does with the buffer between its
// marks. A state saved with the sound on and throttled then goes on as the saved run did.
#include <gtest/gtest.h>

#include "audio/fm/ym3812.h"
#include "base/noise.h"
#include "core/game_record.h"
#include "core/run_options.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/fake_host.h"
#include "support/fm_notes.h"
#include "support/headless_machine.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

struct Board {
    const char* name;
    bool demo = false;  // Vesk's own program, which plays its own sound, in place of noise
    void (*each_frame)() = nullptr;  // what the board's sound program might do, held there
};

// The drums all keyed, loud, on channels 7 to 9 of the first chip: the OPL's noise.
void drums() {
    for (const u32 channel : {6, 7, 8}) opl_note(YM3812_write, channel);
    fm_register(YM3812_write, 0xbd, 0x3f);
}

enum class Buffer { between_the_marks, low_then_high };

// How much the ring holds ahead of the play position in a frame, in tenths of it: its marks stand
// at a fifth and two fifths.
int tenths_held(Buffer buffer, int frame, int frames) {
    if (buffer == Buffer::between_the_marks) return 3;
    return frame < frames / 2 ? 1 : 5;
}

struct Outcome {
    std::vector<u8> state;
    u32 next_noise = 0;
    std::string differs_in;  // from the state it was set beside
};

// An odd count of frames, over which frames played longer or shorter add up to other counts of
// samples than even ones. The entries that differ are named while the machine still runs.
Outcome run_with(const Board& board, Buffer buffer, const std::vector<u8>& beside = {}) {
    constexpr int frames = 61;
    HeadlessMachine machine(*find_game_record(board.name));
    run_options.throttle = true;
    if (board.demo) {
        HeadlessMachine::use_demo_roms();
    } else {
        machine.write_noise_roms(1);
    }
    machine.start();
    Noise noise(2);
    for (int frame = 0; frame < frames; ++frame) {
        fake_host.queued_bytes = fake_host.ring_size * tenths_held(buffer, frame, frames) / 10;
        if (!board.demo) stir_buses(noise);
        if (board.each_frame) board.each_frame();
        machine.run_frames(1);
    }
    Outcome outcome{state_image_save(), machine_noise.next()};
    if (!beside.empty()) outcome.differs_in = differing_state_entries(outcome.state, beside);
    return outcome;
}

void PrintTo(const Board& board, std::ostream* out) { *out << board.name; }

class HostSound : public testing::TestWithParam<Board> {};

TEST_P(HostSound, LeavesTheMachineAsAnEvenBufferDoes) {
    const Outcome even = run_with(GetParam(), Buffer::between_the_marks);
    const Outcome uneven = run_with(GetParam(), Buffer::low_then_high, even.state);
    EXPECT_TRUE(even.state == uneven.state) << "it differs in " << uneven.differs_in;
    EXPECT_EQ(even.next_noise, uneven.next_noise);
}

// A board a sound chip or family, and two whose program is handed the machine's noise while a chip
// makes noise of its own at the output rate (an OPL's drums, the Exidy board's shift register).
INSTANTIATE_TEST_SUITE_P(Boards, HostSound,
                         testing::Values(Board{"pacman", true},  // Namco wave table
                                         Board{"galaxian"},      // Galaxian's own sound
                                         Board{"galaga3a"},      // Namco, samples
                                         Board{"amidar"},        // AY-3-8910
                                         Board{"ddragon"},       // YM2151, MSM5205
                                         Board{"sf2jc"},         // YM2151, OKIM6295
                                         Board{"robocopb"},      // YM2203, YM3812, OKIM6295
                                         Board{"bublbobl", false, drums},  // YM2203, YM3526
                                         Board{"88games"},  // YM2151, uPD7759, K007232
                                         Board{"mtrap"}),   // Exidy sound board
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vesk
