// Reads a recording, and plays it if it is one.
#include <algorithm>

#include "audio/sample_set.h"
#include "core/files.h"
#include "support/sound_machine.h"

using namespace vesk;

namespace {

void read_and_play(std::span<const u8> bytes) {
    const std::optional<GameSample> sample = wav_read_sample(*osd_fopen_memory(bytes));
    if (!sample) return;
    SoundMachine machine;
    machine.start();
    mixer_start_sample_16(mixer_alloc_channel(100), sample->data, sample->smpfreq, true);
    machine.skip_frames(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    // Once as it is, and once as changes to a good file, which gets it past the header.
    constexpr char good[] =
        "RIFF\x28\0\0\0WAVEfmt "
        "\x10\0\0\0\1\0\1\0\x40\x1f\0\0\x40\x1f\0\0\1\0\x08\0data\4\0\0\0wxyz";
    std::vector<u8> changed(good, good + sizeof good - 1);
    changed.resize(std::max(changed.size(), size));
    for (size_t i = 0; i < size; ++i) changed[i] ^= data[i];

    read_and_play({data, size});
    read_and_play(changed);
    return 0;
}
