// The host's sound output: a ring of 16-bit samples that is played round and round. Sizes and
// positions are in bytes.
#pragma once

#include <span>

#include "base/types.h"

namespace vesk {

inline constexpr int HOST_VOLUME_SILENT = -10000;

// Starts playing silence from position 0. On failure `host_error` says why.
[[nodiscard]] bool host_sound_open(int sample_rate, int channels, int ring_size);
void host_sound_close();

int host_sound_play_position();

// Wraps round the ring's end.
[[nodiscard]] bool host_sound_write(int position, std::span<const i16> samples);

// In hundredths of a decibel, from HOST_VOLUME_SILENT up to 0.
void host_sound_set_volume(int volume);

}  // namespace vesk
