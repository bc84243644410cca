/*
 * Plays a run of ADPCM nibbles from ROM, drawn one at a time by a rate converter that fills the
 * voice's stream. Playing, stopping and the setters first bring the stream up to date, so the time
 * already past is made with the old settings. The run ends by count, when the last nibble clears
 * the playing flag.
 */
#include "audio/pcm/adpcm_voice.h"

#include "audio/chip_state.h"
#include "core/machine.h"
#include "core/save_state.h"

namespace vesk {

bool ADPCMVoice::start(const MixerInput& output, SampleRom rom, int frequency, int instance) {
    rom_ = rom;
    set_frequency(frequency);
    register_state(instance);
    return stream_.create<&ADPCMVoice::render>(this, output, Machine->audio_sample_rate);
}

void ADPCMVoice::play(u32 address, int nibbles) {
    stream_.catch_up();
    // An empty run must not start, because next_sample plays a nibble before it compares the
    // count.
    playing_ = nibbles > 0 && Machine->audio_sample_rate != 0;
    base_offset_ = address;
    sample_ = 0;
    count_ = u32(nibbles);
    decoder_ = {.signal = -2};
}

void ADPCMVoice::stop() {
    stream_.catch_up();
    playing_ = false;
}

bool ADPCMVoice::is_playing() const {
    // The flag falls only as samples are drawn, so the stream has to reach the present before the
    // answer is right.
    stream_.catch_up();
    return playing_;
}

void ADPCMVoice::set_volume(u32 volume) {
    stream_.catch_up();
    volume_ = volume;
}

void ADPCMVoice::set_frequency(int frequency) {
    stream_.catch_up();
    converter_.set_rates(frequency, Machine->audio_sample_rate);
}

// A voice that has stopped makes only 0s; once the converter's last two are 0 as well, so is
// everything it draws.
void ADPCMVoice::render(StreamBuffer buffer) {
    if (!playing_ && converter_.last_sample == 0 && converter_.curr_sample == 0)
        return converter_.pass_over_silence(buffer);
    converter_.render(buffer, [this] { return next_sample(); });
}

i16 ADPCMVoice::next_sample() {
    if (!playing_) return 0;
    // Byte address 0x100 begins at nibble 0x200; 64 bits keep the doubling from overflowing.
    const i64 signal = decoder_.decode(rom_.nibble_high_first(2 * u64{base_offset_} + sample_));
    playing_ = ++sample_ < count_;
    // The signal is signed and 64 bits wide, so the unsigned volume can't spoil its sign. At
    // volume 255, 2047 becomes 32624.
    return i16(signal * volume_ >> 4);
}

void ADPCMVoice::register_state(int instance) {
    constexpr const char* module = "ADPCM";
    const ChipState save{module, instance};
    save("playing", playing_);
    save("base_offset", base_offset_);
    save("sample", sample_);
    save("count", count_);
    // States have always held the decoder's two numbers as unsigned.
    state_save_add_entry(module, instance, "signal", SS_TYPE_UINT32, &decoder_.signal, 1);
    state_save_add_entry(module, instance, "step", SS_TYPE_UINT32, &decoder_.step, 1);
    save("volume", volume_);
    save("last_sample", converter_.last_sample);
    save("curr_sample", converter_.curr_sample);
    save("source_step", converter_.source_step);
    save("source_pos", converter_.source_pos);
}

void ADPCMVoice::after_load() {
    decoder_.keep_in_range();
    converter_.keep_in_range();
    if (Machine->audio_sample_rate == 0) playing_ = false;
}

}  // namespace vesk
