/*
 * Fills one set of voices when the sound starts and empties it when the sound stops. In between,
 * the board's calls look a voice up by number and pass the request on, or do nothing where the
 * lookup gives null.
 */
#include "audio/pcm/adpcm.h"

#include "audio/chip.h"
#include "audio/pcm/adpcm_voice.h"

namespace vesk {
namespace {

ChipSet<ADPCMVoice, MAX_ADPCM> voices;

bool ADPCM_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<ADPCMInterface>(slot);
    register_state_hooks<voices>();
    return voices.add(interface.num, [&](ADPCMVoice& voice, int i) {
        const std::string name = string_printf("%s #%d", sound_type_name(slot), i);
        // The level array has MAX_ADPCM entries, so i must stay below 8.
        return voice.start({name, interface.mixing_level[i]},
                           SampleRom::of_region(interface.region), interface.frequency,
                           voices.number_of(voice));
    });
}

ADPCMVoice* find_voice(int channel, const char* caller) {
    // At a rate of 0 the set is not searched: triggers do nothing and ADPCM_playing gives false.
    return Machine->audio_sample_rate == 0 ? nullptr : voices.find(channel, caller, "channel");
}

}  // namespace

extern const SoundTypeInfo sound_type_adpcm{
    .id = SOUND_ADPCM,
    .name = "ADPCM",
    .chip_count = interface_field<&ADPCMInterface::num>,
    .start = ADPCM_sh_start,
    .stop = [] { voices.clear(); },
};

// A count of 256 spans 128 bytes and, at 8000 nibbles a second, lasts 32 ms.
void ADPCM_trigger(int channel, u32 offset, int count) {
    if (ADPCMVoice* const voice = find_voice(channel, __func__)) voice->play(offset, count);
}

void ADPCM_stop(int channel) {
    if (ADPCMVoice* const voice = find_voice(channel, __func__)) voice->stop();
}

bool ADPCM_playing(int channel) {
    const ADPCMVoice* const voice = find_voice(channel, __func__);
    return voice && voice->is_playing();
}

void ADPCM_setvol(int channel, int volume) {
    if (ADPCMVoice* const voice = find_voice(channel, __func__)) voice->set_volume(u32(volume));
}

}  // namespace vesk
