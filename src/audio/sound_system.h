// The sound cycle: starts, resets, updates and stops the running machine's chips through the table
// of sound types, and with them the streams and the mixer.
#pragma once

#include <array>

#include "audio/mixer.h"
#include "audio/sound_type.h"

namespace vesk {

// What the cycle knows of one type. Only `start` is required.
struct SoundTypeInfo {
    SoundType id = SOUND_NONE;
    const char* name = "";
    int (*chip_count)(const SoundSlot& slot) = nullptr;
    int (*chip_clock)(const SoundSlot& slot, int chip) = nullptr;
    bool (*start)(const SoundSlot& slot) = nullptr;  // false on failure
    void (*stop)() = nullptr;                        // also after a start that failed half way
    void (*update)() = nullptr;                      // at the end of a frame, before the streams
    void (*reset)() = nullptr;
};

extern const std::array<const SoundTypeInfo*, SOUND_TYPE_COUNT> sound_type_table;

// A start that fails has stopped whatever it had started. Stopping twice does no harm.
[[nodiscard]] bool sound_system_start(const AudioOutput& output = platform_audio_output);
void sound_system_stop();
void sound_system_reset();
void sound_frame_update();

// The share of `value` that matches the share of the frame gone by, and never more than all of it.
int sound_frame_position(int value);

}  // namespace vesk
