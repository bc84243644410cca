// One voice that plays OKI ADPCM from a ROM into a stream of its own: a quarter of an M6295, or
// what a board builds from a decoder and an address counter.
#pragma once

#include "audio/adpcm_decoder.h"
#include "audio/rate_converter.h"
#include "audio/sample_rom.h"
#include "audio/stream.h"

namespace vesk {

class ADPCMVoice {
public:
    static constexpr u32 full_volume = 256;

    // `instance` names the voice in saved states.
    [[nodiscard]] bool start(const MixerInput& output, SampleRom rom, int frequency, int instance);

    // With sound off nothing plays, since nothing would ever come to its end.
    void play(u32 address, int nibbles);
    void stop();
    bool is_playing() const;

    void set_volume(u32 volume);
    void set_frequency(int frequency);

    void after_load();

private:
    void register_state(int instance);
    void render(StreamBuffer buffer);
    i16 next_sample();

    SoundStream stream_;
    SampleRom rom_;
    OkiAdpcmDecoder decoder_;
    RateConverter<> converter_;

    bool playing_ = false;
    u32 base_offset_ = 0;  // the address of the first byte
    u32 sample_ = 0;       // nibbles played
    u32 count_ = 0;        // and how many there are
    u32 volume_ = full_volume - 1;
};

}  // namespace vesk
