/*
 * Mixes up to eight voices, each playing a waveform or noise, into one or two mixer outputs. The
 * board's write handlers share one path: catch up the stream, store the byte in the board's
 * register memory, then let the layout's decoder set the voices again from all the registers. The
 * divider tone bypasses that memory and sets the first voice directly. Rendering adds the voices
 * as small signed sums and turns each sum into a sample through a table built at start. The
 * board's memory pointers must be set before the sound starts, and stopping clears them.
 */
#include "audio/psg/namco.h"

#include <vector>

#include "audio/chip.h"
#include "audio/sample_rom.h"

namespace vesk {

u8* namco_sound_registers;
u8* namco_wave_memory;

namespace {

constexpr int max_voices = 8;
constexpr u32 register_count = 64;
constexpr u32 wave_memory_size = 256;

// The fields down to noise_enabled are set by the layouts, and the others are the running state
// that rendering carries from one buffer to the next.
struct NamcoVoice {
    u32 frequency = 0;            // 2^20 of these make one wave
    std::array<int, 2> volume{};  // left or only, and right
    u32 waveform = 0;             // the address of its first byte
    bool noise_enabled = false;

    u32 counter = 0;
    u32 noise_counter = 0;
    u32 noise_seed = 1;
    bool noise_state = false;
};

class NamcoChip {
public:
    bool start(const NamcoInterface& interface, SampleRom waves) {
        if (interface.voices < 1 || interface.voices > max_voices) return false;
        voices_.resize(interface.voices);
        waves_ = waves;
        packed_waves_ = interface.region == NAMCO_WAVE_RAM;
        noise_rate_ = double(Machine->audio_sample_rate) / std::max(interface.samplerate, 1);
        // Holds 256 entries for each voice and one for zero. With eight voices a sum of 105
        // becomes 105 * 256 / 8 = 3360. A full positive sum gives 32768 for any number of voices,
        // which is why the entries are clipped.
        for (int sum = -loudest_sum(); sum <= loudest_sum(); ++sum)
            mixer_lookup_.push_back(clip_sample(sum * 256 / interface.voices));

        std::vector<MixerInput> outputs = {{"NAMCO sound", interface.volume}};
        if (interface.stereo) {
            outputs = {{"NAMCO sound left", mixer_level(interface.volume, MIXER_PAN_LEFT)},
                       {"NAMCO sound right", mixer_level(interface.volume, MIXER_PAN_RIGHT)}};
        }
        register_state();
        return stream_.create_multi<&NamcoChip::render>(this, outputs, interface.samplerate);
    }

    // Whatever serves as an index, or counts shifts, is brought back into range.
    void after_load() {
        constexpr int loudest = 15;
        for (NamcoVoice& voice : voices_) {
            for (int& volume : voice.volume) volume = std::clamp(volume, 0, loudest);
            voice.noise_counter &= 0xfff;
        }
    }

    void catch_up() const { stream_.catch_up(); }
    void set_enabled(bool enabled) { enabled_ = enabled; }

    // For a layout to set, once it has caught up.
    std::span<NamcoVoice> voices(size_t at_most = max_voices) {
        // The span is shorter than asked for when the machine has fewer voices, so a layout has to
        // go by its size.
        return std::span(voices_).first(std::min(voices_.size(), at_most));
    }
    u32 bytes_per_waveform() const { return packed_waves_ ? 16 : 32; }

    u8 tone_divisor = 0xff;

private:
    void register_state() {
        // Each voice is saved under its own number.
        const ChipState chip{"namco", 0};
        chip("enabled", enabled_);
        chip("divisor", tone_divisor);
        for (int v = 0; NamcoVoice & voice : voices_) {
            const ChipState save{"namco", v};
            save("frequency", voice.frequency);
            save("volume", voice.volume);
            save("waveform", voice.waveform);
            save("noise_enabled", voice.noise_enabled);
            save("counter", voice.counter);
            save("noise_counter", voice.noise_counter);
            save("noise_seed", voice.noise_seed);
            save("noise_state", voice.noise_state);
            ++v;
        }
    }

    // A wave adds at most 8 * 15 = 120 either way and noise 7 * 7 = 49, so 128 for each voice
    // bounds whatever index render can form. It depends on volumes staying within 0 to 15.
    int loudest_sum() const { return 128 * int(voices_.size()); }

    void render(StreamBuffers sides) {
        for (const StreamBuffer side : sides) std::ranges::fill(side, 0);
        // Returning before the loop leaves the counters untouched, so the voices go on from the
        // same place once enabled.
        if (!enabled_) return;

        for (NamcoVoice& voice : voices_) {
            // Each side hears the same stretch of the voice.
            const NamcoVoice before = voice;
            for (size_t side = 0; side < sides.size(); ++side) {
                // A side at volume 0 is skipped. If that goes for both sides, the voice's counters
                // do not move at all.
                if (before.volume[side] == 0) continue;
                // Winding back to the saved copy makes the second side start where the first did;
                // without it a stereo voice would advance twice for each buffer.
                voice = before;
                if (voice.noise_enabled) {
                    add_noise(voice, voice.volume[side], sides[side]);
                } else {
                    add_wave(voice, voice.volume[side], sides[side]);
                }
            }
        }
        // Points at the entry for 0, so that negative sums can index backwards from it.
        const i16* const scaled = &mixer_lookup_[loudest_sum()];
        for (const StreamBuffer side : sides) {
            for (i16& sum : side) sum = scaled[sum];
        }
    }

    void add_wave(NamcoVoice& voice, int volume, StreamBuffer sums) const {
        // A stopped voice adds nothing, where it would otherwise hold a constant offset from its
        // current step.
        if (voice.frequency == 0) return;
        const SampleRom waveform = waves_.from(voice.waveform);
        for (i16& sum : sums) {
            voice.counter += voice.frequency;
            // Bits 15 to 19 of the counter are the step, so a frequency of 0x8000 moves one step a
            // sample and repeats the wave every 32 samples. The counter may overflow freely, since
            // 2^32 is a whole number of waves.
            const u32 step = bits(voice.counter, 15, 5);
            const int sample =
                packed_waves_ ? waveform.nibble_high_first(step) : waveform.byte(step) & 0x0f;
            // Subtracting 8 centres the four-bit sample, giving -8 to 7 before the volume is
            // applied.
            sum = i16(sum + (sample - 8) * volume);
        }
    }

    void add_noise(NamcoVoice& voice, int volume, StreamBuffer sums) const {
        constexpr u32 taps = 0x28000;
        constexpr u32 one_shift = 0x1000;
        const int pitch = low_byte(voice.frequency);
        if (pitch == 0) return;

        // One shift takes 0x1000 of the counter. With equal rates, pitch 16 adds 256 a sample and
        // so shifts once in 16 samples. The ratio of the rates scales this when the voices step at
        // another rate than the machine's output.
        const u32 increment = u32(noise_rate_ * (pitch * 16));
        // The halving drops the lowest bit of the volume: 15 gives a level of 49, and 1 gives
        // silence.
        const int level = 7 * (volume / 2);
        for (i16& sum : sums) {
            sum = i16(sum + (voice.noise_state ? level : -level));
            voice.noise_counter += increment;
            for (; voice.noise_counter >= one_shift; voice.noise_counter -= one_shift) {
                // The output flips when the two lowest bits differ, and they have to be read
                // before the seed is shifted. The seed starts at 1, as zero would never change.
                voice.noise_state ^= bit(voice.noise_seed, 0) != bit(voice.noise_seed, 1);
                voice.noise_seed = (voice.noise_seed ^ bit(voice.noise_seed, 0) * taps) >> 1;
            }
        }
    }

    SoundStream stream_;
    std::vector<NamcoVoice> voices_;
    SampleRom waves_;
    bool packed_waves_ = false;
    bool enabled_ = true;
    double noise_rate_ = 0;
    std::vector<i16> mixer_lookup_;  // from the voices' sum, with 0 in the middle, to a sample
};

ChipSet<NamcoChip, 1> chips;

bool namco_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<NamcoInterface>(slot);
    // With no memory named, the ROM is given a length of 0. It is used only when the interface
    // asks for wave RAM.
    const SampleRom wave_memory({namco_wave_memory, namco_wave_memory ? wave_memory_size : 0});
    register_state_hooks<chips>();
    return chips.add(1, [&](NamcoChip& chip, int) {
        return chip.start(interface, interface.region == NAMCO_WAVE_RAM
                                         ? wave_memory
                                         : SampleRom::of_region(interface.region));
    });
}

void namco_sh_stop() {
    chips.clear();
    // The handlers test these pointers, so register and waveform writes are ignored once the sound
    // has stopped.
    namco_sound_registers = namco_wave_memory = nullptr;
}

// --- The layouts: each sets the voices from the registers ---------------------------------------

void decode_nibbles(NamcoChip& chip, const u8* registers) {
    for (int v = 0; NamcoVoice & voice : chip.voices(3)) {
        const u8* const own = registers + 5 * v;
        voice.waveform = 32 * bits(own[0x05], 0, 3);
        voice.volume[0] = own[0x15] & 0x0f;

        // Only the first voice has the lowest nibble.
        voice.frequency = 0;
        // Voice 1 starts five registers on, where its nibble 0 would be 0x15, the volume of voice
        // 0. The later voices therefore begin at nibble 1 and have frequencies in multiples of 16.
        for (int nibble = v == 0 ? 0 : 1; nibble < 5; ++nibble)
            voice.frequency = with_bits(voice.frequency, 4 * nibble, 4, own[0x10 + nibble]);
        ++v;
    }
}

void decode_eight_bytes(NamcoChip& chip, const u8* registers) {
    for (NamcoVoice& voice : chip.voices()) {
        voice.volume[0] = registers[3] & 0x0f;
        // Twenty bits, the top four from the low half of byte 6. A byte 6 of 0x52 gives 2 as the
        // top nibble and wave 5, at address 160.
        voice.frequency = bits(registers[6], 0, 4) << 16 | load_le<u16>(&registers[4]);
        voice.waveform = 32 * bits(registers[6], 4, 3);
        registers += 8;
    }
}

// The cabinet's four speakers are folded into two sides.
void decode_pole_position(NamcoChip& chip, const u8* registers) {
    for (NamcoVoice& voice : chip.voices(6)) {
        const u8 volumes = registers[10] | registers[11];
        voice.frequency = load_le<u16>(&registers[8]);
        // The nibbles are joined with OR rather than added, so each side stays within 15: 0x40 and
        // 0x80 give the left side 12.
        voice.volume = {volumes >> 4, (volumes & 0x0f) | registers[0x2b] >> 4};
        // Six voices at four bytes each bring this register to 0x2b + 20 = 63, the last one there
        // is.
        voice.waveform = 32 * bits(registers[0x2b], 0, 3);
        registers += 4;
    }
}

void decode_system_1(NamcoChip& chip, const u8* registers) {
    const std::span<NamcoVoice> voices = chip.voices();
    for (size_t v = 0; v < voices.size(); ++v, registers += 8) {
        voices[v].volume = {registers[0] & 0x0f, registers[4] & 0x0f};
        voices[v].frequency = bits(registers[1], 0, 4) << 16 | load_be<u16>(&registers[2]);
        // Sixteen waveforms of 16 packed bytes exactly fill the 256 bytes of wave memory.
        voices[v].waveform = chip.bytes_per_waveform() * bits(registers[1], 4, 4);

        // A voice holds the noise switch of the next.
        voices[(v + 1) % voices.size()].noise_enabled = bit(registers[4], 7);
    }
}

// The decoder runs over all the registers at every write, so a frequency spread over several bytes
// passes through partly updated values. Catching up has to come before the store and the decode,
// or samples already due would play with the new settings.
void write_register(u32 offset, u8 data, void (*decode)(NamcoChip& chip, const u8* registers)) {
    if (!namco_sound_registers || offset >= register_count) return;
    NamcoChip& chip = chips[0];
    chip.catch_up();
    namco_sound_registers[offset] = data;
    decode(chip, namco_sound_registers);
}

}  // namespace

extern const SoundTypeInfo sound_type_namco{
    .id = SOUND_NAMCO,
    .name = "Namco",
    .start = namco_sh_start,
    .stop = namco_sh_stop,
};

void namco_nibble_sound_w(u32 offset, u8 data) {
    write_register(offset, data & 0x0f, decode_nibbles);
}

void namco_8byte_sound_w(u32 offset, u8 data) { write_register(offset, data, decode_eight_bytes); }

void namco_polepos_sound_w(u32 offset, u8 data) {
    write_register(offset, data, decode_pole_position);
}

void namcos1_sound_w(u32 offset, u8 data) {
    if (offset >= register_count)
        error_log_printf("NAMCOS1 sound: Attempting to write past the 64 registers segment\n");
    // An offset past the registers is logged but still passed on, and write_register drops it.
    write_register(offset, data, decode_system_1);
}

void namco_divider_tone_w(u32 offset, u8 data) {
    NamcoChip& chip = chips[0];
    // A new divisor is only stored; the pitch follows at the next write to offset 1.
    if (offset == 0) chip.tone_divisor = data;
    if (offset != 1 || chip.voices().empty()) return;

    chip.catch_up();
    NamcoVoice& voice = chip.voices().front();
    // A dividend of 0xff means silence, and so does a divisor of 0, which also keeps the division
    // below from dividing by zero.
    const bool sounds = data != 0xff && chip.tone_divisor != 0;
    voice.volume[0] = sounds ? 8 : 0;
    // A dividend of 0x40 over a divisor of 0x80 gives 0x8000, one step of the wave for each
    // sample.
    if (sounds) voice.frequency = (u32{data} << 16) / chip.tone_divisor;
}

u8 namco_sound_r(u32 offset) {
    return namco_sound_registers && offset < register_count ? namco_sound_registers[offset] : 0;
}

void namco_wavedata_w(u32 offset, u8 data) {
    if (!namco_wave_memory || offset >= wave_memory_size) return;
    // Samples already due are rendered before the byte changes, so a waveform rewritten while it
    // plays changes at the right moment.
    chips[0].catch_up();
    namco_wave_memory[offset] = data;
}

u8 namco_wavedata_r(u32 offset) {
    return namco_wave_memory && offset < wave_memory_size ? namco_wave_memory[offset] : 0;
}

void namco_sound_enable(bool enable) { chips[0].set_enabled(enable); }
void namco_sound_enable_w(u32, u8 data) { namco_sound_enable(data != 0); }
void namco_sound_enable_by_address_w(u32 offset, u8) { namco_sound_enable(offset != 0); }

}  // namespace vesk
