// The recorded effects of Tank Battalion, Rally X and Pole Position: which recording each write
// starts, on which channel, once or looped, and when it stops. Each recording here is a square of
// its own pitch, so that what is heard tells which one plays.
#include <gtest/gtest.h>

#include "audio/pcm/samples.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/heard.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

// Half a second of a square of `period` samples at 44100 Hz.
GameSample square(int period, double seconds = 0.5) {
    GameSample sample{.smpfreq = 44100, .resolution = 16, .data = {}};
    for (int i = 0; i < int(seconds * 44100); ++i) {
        sample.data.push_back(i16(i % period < period / 2 ? 8000 : -8000));
    }
    return sample;
}

// The recordings in the order of the board's names: a pitch of 44100 / period each.
void recordings(std::initializer_list<int> periods) {
    GameSamples set;
    for (const int period : periods) set.samples.emplace_back(square(period));
    sample_set_recordings(std::move(set));
}

struct Heard {
    double pitch;
    int swing;
};

Heard listen(BoardRig& board, int frames) {
    const Waveform left = heard(board, frames);
    const Waveform start = left.between(0.0, 0.1);
    return {start.pitch(), left.between(0.0, 0.05).swing()};
}

constexpr int fire = 147, engine1 = 98, engine2 = 49, explode = 21;  // 300, 450, 900, 2100 Hz

// Sound follows 0c0a written 0; fire and explosion play once on channels 0 and 1, the engine
// (1 for data 0, 2 for any other) looped on channel 2, stopped at once by 0c0a written 1.
TEST(SamplesProbe, TankBattalionsWritesStartTheirRecordings) {
    BoardRig board("tankbatt");
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    recordings({fire, engine1, engine2, explode});
    fake_host.keep_samples = true;
    board.write(0x0c0c, 1);
    EXPECT_LT(listen(board, 6).swing, 100) << "the sound starts disabled";
    board.write(0x0c0a, 0);
    board.write(0x0c0c, 1);
    EXPECT_NEAR(listen(board, 6).pitch, 44100.0 / fire, 10);
    board.run_frames(40);
    EXPECT_LT(listen(board, 6).swing, 100) << "once";
    board.write(0x0c0d, 1);
    EXPECT_NEAR(listen(board, 6).pitch, 44100.0 / explode, 40);
    board.run_frames(40);
    board.write(0x0c0b, 0);
    EXPECT_NEAR(listen(board, 6).pitch, 44100.0 / engine1, 10);
    board.run_frames(40);
    EXPECT_NEAR(listen(board, 6).pitch, 44100.0 / engine1, 10) << "looped";
    board.write(0x0c0b, 7);
    EXPECT_NEAR(listen(board, 6).pitch, 44100.0 / engine2, 20);
    board.write(0x0c0a, 1);
    EXPECT_LT(listen(board, 6).swing, 100) << "0c0a with 1 stops the engine";
    board.write(0x0c0b, 7);
    EXPECT_LT(listen(board, 6).swing, 100);
    fake_host.keep_samples = false;
}

// The crash plays when the byte falls to 0 from another value.
TEST(SamplesProbe, RallyXsCrashPlaysOnAFallToZero) {
    BoardRig board("rallyx");
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    recordings({fire});
    fake_host.keep_samples = true;
    board.write(0xa180, 0);
    EXPECT_LT(listen(board, 6).swing, 100) << "0 after 0";
    board.write(0xa180, 5);
    EXPECT_LT(listen(board, 6).swing, 100);
    board.write(0xa180, 0);
    EXPECT_NEAR(listen(board, 6).pitch, 44100.0 / fire, 10);
    fake_host.keep_samples = false;
}

// Through the custom I/O's mode 0x88: 0x40 plays the first recording once; 0x71-0x7f loop the
// second at (command & 0xf) x 4410 Hz, 0x70 stops it.
TEST(SamplesProbe, PolePositionsCommandsStartTheirRecordings) {
    BoardRig board("polepos");
    for (int cpu = 0; cpu < 3; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    recordings({fire, engine1});
    fake_host.keep_samples = true;
    board.write(0xa001, 1);
    board.write(0x9100, 0x88);
    board.write(0x9000, 0x40);
    EXPECT_NEAR(listen(board, 6).pitch, 44100.0 / fire, 10);
    board.run_frames(40);
    for (const int n : {5, 10}) {
        board.write(0x9000, u8(0x70 | n));
        EXPECT_NEAR(listen(board, 6).pitch, n * 4410.0 / engine1, 10) << "command " << n;
    }
    board.run_frames(40);
    EXPECT_NEAR(listen(board, 6).pitch, 10 * 4410.0 / engine1, 10) << "looped";
    board.write(0x9000, 0x70);
    EXPECT_LT(listen(board, 6).swing, 100);
    fake_host.keep_samples = false;
}

}  // namespace
}  // namespace vesk
