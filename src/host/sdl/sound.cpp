// The sound ring, played by SDL's audio thread.
#include "host/sound.h"

#include <SDL.h>

#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

namespace vesk {
namespace {

constexpr int sample_size = sizeof(i16);

SDL_AudioDeviceID device = 0;

// The audio thread shares these.
std::mutex ring_mutex;
std::vector<i16> ring;
size_t play_index = 0;
float gain = 1;

// What has been played is wiped, so that a stalled emulation falls silent and does not stutter.
void play(void*, u8* stream, int size) {
    const std::lock_guard lock(ring_mutex);
    for (i16& sample : std::span(reinterpret_cast<i16*>(stream), size_t(size / sample_size))) {
        sample = i16(std::exchange(ring[play_index], 0) * gain);
        if (++play_index == ring.size()) play_index = 0;
    }
}

// About a hundredth of a second, since the play position moves in steps of this length.
u16 device_period(int sample_rate) {
    u16 period = 64;
    while (period < sample_rate / 100) period *= 2;
    return period;
}

}  // namespace

bool host_sound_open(int sample_rate, int channels, int ring_size) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    ring.assign(size_t(ring_size / sample_size), 0);
    play_index = 0;

    const SDL_AudioSpec format{.freq = sample_rate,
                               .format = AUDIO_S16SYS,
                               .channels = u8(channels),
                               .samples = device_period(sample_rate),
                               .callback = play};
    device = SDL_OpenAudioDevice(nullptr, false, &format, nullptr, 0);
    if (device == 0) return false;
    SDL_PauseAudioDevice(device, false);
    return true;
}

void host_sound_close() {
    SDL_CloseAudioDevice(std::exchange(device, 0));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int host_sound_play_position() {
    const std::lock_guard lock(ring_mutex);
    return int(play_index) * sample_size;
}

bool host_sound_write(int position, std::span<const i16> samples) {
    if (SDL_GetAudioDeviceStatus(device) != SDL_AUDIO_PLAYING) return false;  // unplugged

    const std::lock_guard lock(ring_mutex);
    size_t index = size_t(position / sample_size);
    for (const i16 sample : samples) {
        ring[index] = sample;
        if (++index == ring.size()) index = 0;
    }
    return true;
}

void host_sound_set_volume(int volume) {
    const std::lock_guard lock(ring_mutex);
    gain = volume <= HOST_VOLUME_SILENT ? 0 : std::pow(10.0f, float(volume) / 2000);
}

}  // namespace vesk
