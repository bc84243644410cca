/*
 * Runs the sound of one machine at a time, with `cycle` holding the state its functions share.
 * Starting checks the type table, resets that state, brings up the mixer, the streams and the
 * latches, then starts the slots through their types' rows and notes the mixer channels each one
 * took. In a frame the chips update first, then the streams, then the mixer, and re-arming the
 * frame timer begins the next frame. Stopping walks the slots begun so far and clears the state,
 * so a failed start ends through it too.
 */
#include "audio/sound_system.h"

#include <algorithm>
#include <vector>

#include "audio/sound_latch.h"
#include "audio/stream.h"
#include "audio/type_volume.h"
#include "base/log.h"
#include "core/machine.h"
#include "core/timer.h"

namespace vesk {
namespace {

struct SoundCycle {
    bool running = false;
    std::span<const SoundSlot> started_slots;
    Timer* frame_timer = nullptr;  // never fires; it counts from the start of the frame
    double frames_per_second = 0;
    CustomSoundInterface custom;
    struct Channels {
        SoundType type = SOUND_NONE;
        int first = 0, end = 0;
    };
    std::vector<Channels> slot_channels;  // what each started slot's chips took of the mixer
} cycle;

bool custom_sound_start(const SoundSlot& slot) {
    cycle.custom = sound_interface<CustomSoundInterface>(slot);
    // A board without a start of its own counts as started.
    return !cycle.custom.start || cycle.custom.start(slot);
}

void custom_sound_stop() {
    if (cycle.custom.stop) cycle.custom.stop();
}

void custom_sound_update() {
    if (cycle.custom.update) cycle.custom.update();
}

const SoundTypeInfo& type_info(int type) {
    const bool known = type >= 0 && type < SOUND_TYPE_COUNT;
    // An unknown number gets the empty row, whose null hooks let callers skip it without a check
    // of their own.
    return *sound_type_table[known ? type : SOUND_NONE];
}

bool type_table_is_in_order() {
    for (int type = 0; type < SOUND_TYPE_COUNT; ++type) {
        if (sound_type_table[type]->id == type) continue;
        error_log_printf("Sound #%d wrong ID %d: check enum SOUND_... in src/sndintrf!\n", type,
                         sound_type_table[type]->id);
        for (int row = 0; row < type; ++row)
            error_log_printf("ID %2d: %s\n", row, type_info(row).name);
        return false;
    }
    return true;
}

// Channels are allocated in turn, and only an allocated one has a name.
int channels_used() {
    int used = 0;
    while (used < MIXER_MAX_CHANNELS && mixer_get_channel_name(used)) ++used;
    return used;
}

bool start_slots(std::span<const SoundSlot> slots) {
    for (size_t i = 0; i < slots.size(); ++i) {
        // The slot is counted before its start runs, so that the stop after a failure reaches it
        // as well.
        cycle.started_slots = slots.first(i + 1);
        const auto start = type_info(slots[i].sound_type).start;
        const int first = channels_used();
        if (!start || !start(slots[i]) || mixer_ran_out_of_channels()) return false;
        // `end` is one past the last channel: a slot that finds 2 channels in use and leaves 5
        // owns 2, 3 and 4.
        cycle.slot_channels.push_back({SoundType(slots[i].sound_type), first, channels_used()});
    }
    return true;
}

void run_for_each_slot(void (*SoundTypeInfo::*operation)()) {
    for (const SoundSlot& slot : cycle.started_slots) {
        if (const auto run = type_info(slot.sound_type).*operation) run();
    }
}

}  // namespace

// Without `extern` a const object here would be local to this file, and the type table could not
// link to it.
extern const SoundTypeInfo sound_type_none{};

extern const SoundTypeInfo sound_type_custom{
    .id = SOUND_CUSTOM,
    .name = "Custom",
    .start = custom_sound_start,
    .stop = custom_sound_stop,
    .update = custom_sound_update,
};

const char* sound_type_name(const SoundSlot& slot) { return type_info(slot.sound_type).name; }

int sound_chip_count(const SoundSlot& slot) {
    const auto query = type_info(slot.sound_type).chip_count;
    return query ? query(slot) : 0;
}

int sound_chip_clock(const SoundSlot& slot, int chip) {
    const auto query = type_info(slot.sound_type).chip_clock;
    return query ? query(slot, chip) : 0;
}

bool sound_system_start(const AudioOutput& output) {
    if (!type_table_is_in_order()) return false;
    Machine->loaded_samples = nullptr;
    // Members not named here go back to their defaults. `running` is set before the mixer starts,
    // since a stop takes the mixer and streams down only when it is set.
    cycle = {.running = true,
             .frame_timer = timer_new(nullptr),
             .frames_per_second = Machine->mdesc->frame_rate};
    // Where the frame's sound stands is where the streams and the mixer stand.
    timer_save_phase(cycle.frame_timer, "sound", "frame");
    mixer_start(output);
    streams_start();
    sound_latches_register_state();
    if (cycle.frame_timer && start_slots(Machine->mdesc->used_sounds())) return true;
    sound_system_stop();
    return false;
}

void sound_system_stop() {
    if (cycle.running) {
        run_for_each_slot(&SoundTypeInfo::stop);
        streams_stop();
        mixer_stop();
    }
    sound_latches_forget();
    Machine->loaded_samples = nullptr;
    cycle = {};
}

void sound_system_reset() { run_for_each_slot(&SoundTypeInfo::reset); }

void sound_frame_update() {
    if (!cycle.running) return;
    run_for_each_slot(&SoundTypeInfo::update);
    streams_frame_update();
    mixer_frame_update();
    // Arming restarts the elapsed time that sound_frame_position() measures, so it comes after the
    // frame's sound is finished.
    timer_arm(cycle.frame_timer, TIMER_NEVER);
}

void sound_type_set_volume(SoundType type, int volume) {
    for (const SoundCycle::Channels& slot : cycle.slot_channels) {
        if (slot.type != type) continue;
        for (int channel = slot.first; channel < slot.end; ++channel) {
            mixer_set_channel_volume(channel, volume);
        }
    }
}

int sound_frame_position(int value) {
    const double position = timer_elapsed(cycle.frame_timer) * value * cycle.frames_per_second;
    // At 60 frames a second, 1/120 s into the frame, a value of 800 gives 400. A late frame is
    // held at 800, and a negative value runs from 0 down to itself.
    return int(std::clamp<double>(position, std::min(value, 0), std::max(value, 0)));
}

}  // namespace vesk
