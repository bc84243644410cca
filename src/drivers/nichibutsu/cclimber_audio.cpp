#include "drivers/nichibutsu/cclimber_audio.h"

#include "audio/mixer.h"
#include "audio/sample_rom.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr int counter_clock = 768'000;
constexpr int full_volume = 0x1f;
constexpr u32 sample_alignment = 32;
constexpr u8 end_of_sample = 0x70;

struct {
    u8 number = 0;
    u8 rate = 0;  // what the divider is loaded with; it counts up to 256
    u8 volume = 0;

    // What the last trigger started, which the registers may since have left.
    u8 sounding_number = 0;
    u8 sounding_volume = 0;

    int channel = NO_CHANNEL;
    SampleRom rom;
    std::span<i8> buffer;
} player;

std::span<const i8> decode_sample() {
    const SampleRom sample = player.rom.from(player.sounding_number * sample_alignment);
    const int volume = player.sounding_volume & full_volume;
    size_t length = 0;
    for (; sample.contains(length / 2) && sample.byte(length / 2) != end_of_sample; ++length) {
        const int level = sample.nibble_high_first(length) * 0x11 - 0x80;
        player.buffer[length] = i8(level * volume / full_volume);
    }
    return player.buffer.first(length);
}

// The mixer keeps where the sample had got to; the sample itself is decoded again.
void resume_after_load() {
    if (!player.buffer.empty()) mixer_resume_sample_8(player.channel, decode_sample());
}

bool cclimber_sh_start(const SoundSlot&) {
    start_state("cclimber_samples", player, player.number, player.rate, player.volume,
                player.sounding_number, player.sounding_volume);
    ss_register_postload_func(resume_after_load);
    player.channel = mixer_alloc_channel(50);
    mixer_set_channel_name(player.channel, "Samples");

    player.rom = SampleRom::of_region(REGION_TYPE_SOUND1);
    if (player.rom.size() == 0) return true;
    player.buffer = tracked_array<i8>(2 * player.rom.size());
    return !player.buffer.empty();
}

}  // namespace

constexpr CustomSoundInterface cclimber_sample_player{.start = cclimber_sh_start};

void cclimber_sample_select_w(u32, u8 data) { player.number = data; }
void cclimber_sample_rate_w(u32, u8 data) { player.rate = data; }
void cclimber_sample_volume_w(u32, u8 data) { player.volume = data; }

void cclimber_sample_trigger_w(u32, u8 data) {
    if (data == 0 || Machine->audio_sample_rate == 0 || player.buffer.empty()) return;

    // The last sample is played up to now before the next one takes its buffer.
    mixer_stop_channel(player.channel);
    player.sounding_number = player.number;
    player.sounding_volume = player.volume;
    mixer_start_sample_8(player.channel, decode_sample(), counter_clock / (256 - player.rate),
                         false);
}

}  // namespace vesk
