#include "drivers/nichibutsu/wiping_audio.h"

#include "audio/chip_state.h"
#include "audio/sample_rom.h"
#include "audio/stream.h"
#include "drivers/driver.h"

namespace vesk {

MappedRam<u8> wiping_soundregs;

namespace {

constexpr int voice_count = 8;
constexpr u32 registers_per_voice = 8;
constexpr int sample_rate = 48'000;
constexpr int gain = 96;
constexpr u8 end_of_sample = 0xff;

// A voice's registers are four bits wide. The frequency takes three, the lowest first.
enum Register : u32 { FREQUENCY = 0, WAVE = 3, SAMPLE = 5, VOLUME = 7 };

// A write up here starts a voice's sample. Its SAMPLE register is the rest of the sample's number.
constexpr u32 trigger_registers = 0x2000;

struct WipingVoice {
    u32 frequency = 0;
    u32 counter = 0;  // in nibbles, with 15 bits of fraction
    int volume = 0;
    // Where the wave or the sample begins, found at the last write to the voice registers: a
    // write that only names another sample starts the voice again in the one it was given.
    u32 wave_start = 0;
    SampleRom wave;
    bool one_shot = false;
    bool playing = false;

    int next_level() {
        if (volume == 0 || frequency == 0) return 0;
        counter += 16 * frequency;
        const u32 nibble = one_shot ? counter >> 15 : bits(counter, 15, 5);
        if (one_shot) {
            if (!wave.contains(nibble / 2) || wave.byte(nibble / 2) == end_of_sample)
                playing = false;
            if (!playing) return 0;
        }
        return (wave.nibble_high_first(nibble) - 8) * volume;
    }
};

struct {
    WipingVoice voices[voice_count];
    SampleRom rom;
    int channel = NO_CHANNEL;
} sound;

u32 voice_nibble(u32 number, u32 index) {
    return bits(wiping_soundregs[number * registers_per_voice + index], 0, 4);
}

// Pitch, volume and kind, which the voice registers alone give.
void read_voice_registers(u32 number) {
    const auto nibble = [number](u32 index) { return voice_nibble(number, index); };
    WipingVoice& voice = sound.voices[number];
    voice.frequency = nibble(FREQUENCY + 2) << 8 | nibble(FREQUENCY + 1) << 4 | nibble(FREQUENCY);
    voice.volume = int(nibble(VOLUME));
    voice.one_shot = nibble(SAMPLE) != 0;
}

void load_voice(u32 number) {
    read_voice_registers(number);
    const auto nibble = [number](u32 index) { return voice_nibble(number, index); };
    const u32 sample = nibble(SAMPLE) << 4 | nibble(trigger_registers + SAMPLE);
    WipingVoice& voice = sound.voices[number];
    voice.wave_start = voice.one_shot ? 128 * sample : 16 * nibble(WAVE);
    voice.wave = sound.rom.from(voice.wave_start);
}

void wiping_sound_update(int, StreamBuffer buffer) {
    for (i16& sample : buffer) {
        int sum = 0;
        for (WipingVoice& voice : sound.voices) sum += voice.next_level();
        sample = i16(std::clamp(sum * gain, -0x7fff, 0x7fff));
    }
}

// A voice's pitch and volume follow from the registers, which are saved with the memory; where
// its wave begins, where it is in it, and whether a one-shot sample still plays, are its own.
void wiping_sound_after_load() {
    for (u32 number = 0; number < voice_count; ++number) {
        read_voice_registers(number);
        sound.voices[number].wave = sound.rom.from(sound.voices[number].wave_start);
    }
}

void register_wiping_sound_state() {
    for (int number = 0; number < voice_count; ++number) {
        const ChipState save{"wiping sound", number};
        save("counter", sound.voices[number].counter);
        save("wave start", sound.voices[number].wave_start);
        save("playing", sound.voices[number].playing);
    }
    ss_register_postload_func(wiping_sound_after_load);
}

bool wiping_sh_start(const SoundSlot&) {
    sound = {};
    sound.rom = SampleRom::of_region(REGION_TYPE_SOUND1);
    sound.channel = stream_create("Wiping", 100, sample_rate, 0, wiping_sound_update);
    register_wiping_sound_state();
    return sound.channel != NO_CHANNEL;
}

}  // namespace

constexpr CustomSoundInterface wiping_sound{.start = wiping_sh_start};

void wiping_sound_w(u32 offset, u8 data) {
    stream_catch_up(sound.channel);
    wiping_soundregs[offset] = data;

    if (offset < voice_count * registers_per_voice) {
        for (u32 number = 0; number < voice_count; ++number) load_voice(number);
    } else if (offset >= trigger_registers) {
        WipingVoice& voice = sound.voices[offset / registers_per_voice % voice_count];
        if (!voice.one_shot) return;
        voice.counter = 0;
        voice.playing = true;
    }
}

}  // namespace vesk
