// The Gee Bee and Warp & Warp sound circuits.
//
// An 8 kHz clock steps a counter whose bits, or a 16-bit noise register, switch the voice on and
// off; each write starts its volume again at full, from where it falls a step each few
// microseconds along an exponential curve. The steps are counted along the samples rendered, so
// that the circuit needs no timer of its own.
#include "drivers/namco/geebee_audio.h"

#include <cmath>
#include <vector>

#include "audio/stream.h"

namespace vesk {
namespace {

constexpr int logic_clock = 8000;
constexpr int full_volume = 32767;

std::vector<i16> decay;  // by volume: the level, falling exponentially toward 0

void build_decay() {
    decay.resize(32768);
    for (int i = 0; i < 32768; ++i) decay[size_t(32767 - i)] = i16(32767 / std::exp(i / 4096.0));
}

// A volume that falls by one every `period` seconds.
struct Decay {
    int volume = 0;
    double period = 1;
    double owed = 0;  // steps not yet taken, in fractions

    void restart(double new_period) {
        volume = full_volume;
        period = new_period;
        owed = 0;
    }

    void step(int rate) {
        if (!(period > 1e-7)) period = 1e-7;  // a loaded state may hold anything
        owed += 1.0 / (rate * period);
        if (!(owed >= 0 && owed < 1e9)) owed = 0;
        const int steps = int(owed);
        owed -= steps;
        volume = std::max(std::clamp(volume, 0, full_volume) - steps, 0);
    }

    i16 level() const { return decay[size_t(std::clamp(volume, 0, full_volume))]; }
};

// The Gee Bee voice, which Warp & Warp has too.
struct Voice {
    u8 latch = 0;
    u16 noise = 0;
    u32 vcount = 0;
    int counter = 0;
    i16 value = 0;
    Decay volume;

    void write(u8 data, double long_period, double short_period) {
        latch = data;
        noise = 0;
        volume.restart(bit(data, 3) ? short_period : long_period);
    }

    bool on() const {
        switch (latch & 7) {
        case 0: return bit(vcount, 2);
        case 1: return bit(vcount, 3);
        case 2: return bit(vcount, 4);
        case 3: return bit(vcount, 5);
        case 4: return (vcount & 0x11) == 0;
        case 5: return (vcount & 0x22) == 0;
        case 6: return (vcount & 0x44) == 0;
        default: return bit(noise, 15);
        }
    }

    // One output sample, and the clocks of the logic that fall in it.
    i16 render(int rate) {
        const i16 out = value;
        counter = std::clamp(counter, -rate, rate) - logic_clock;
        while (counter < 0) {
            counter += rate;
            ++vcount;
            if ((vcount & 3) == 2) noise = u16(noise << 1 | (bit(noise, 0) == bit(noise, 10)));
            value = on() ? volume.level() : 0;
        }
        volume.step(rate);
        return out;
    }
};

struct Music {
    u8 frequency = 0;
    u8 control = 0;
    u32 mcount = 0;
    int counter = 0;
    Decay volume;

    i16 render(int rate, u16 noise) {
        counter = std::clamp(counter, -rate, rate) - 192000 / (4 * (64 - (frequency & 0x3f)));
        while (counter < 0) {
            counter += rate;
            ++mcount;
        }
        volume.step(rate);
        const bool on = (mcount & ~u32(control) & 0x0f) != 0 || (bit(control, 5) && bit(noise, 15));
        return on ? volume.level() : 0;
    }
};

struct {
    Voice voice;
    Music music;
    int channel = NO_CHANNEL;
} sound;

void register_state(std::string_view module) {
    Voice& v = sound.voice;
    Music& m = sound.music;
    start_state(module, v, v.latch, v.noise, v.vcount, v.counter, v.value, v.volume.volume,
                v.volume.period, v.volume.owed);
    start_state(std::string(module) + "_music", m, m.frequency, m.control, m.mcount, m.counter,
                m.volume.volume, m.volume.period, m.volume.owed);
}

int output_rate() { return std::max(Machine->audio_sample_rate, 1); }

void render_geebee(int, StreamBuffer buffer) {
    for (i16& out : buffer) out = sound.voice.render(output_rate());
}

void render_warpwarp(int, StreamBuffer buffer) {
    for (i16& out : buffer) {
        const int voice = sound.voice.render(output_rate());
        out = i16((sound.music.render(output_rate(), sound.voice.noise) + voice) / 2);
    }
}

bool geebee_sh_start(const SoundSlot&) {
    build_decay();
    register_state("geebee_sound");
    sound.channel = stream_create("GeeBee", 100, output_rate(), 0, render_geebee);
    return sound.channel != NO_CHANNEL;
}

bool warpwarp_sh_start(const SoundSlot&) {
    build_decay();
    register_state("warpwarp_sound");
    sound.channel = stream_create("WarpWarp", 100, output_rate(), 0, render_warpwarp);
    return sound.channel != NO_CHANNEL;
}

}  // namespace

const CustomSoundInterface geebee_custom_interface{.start = geebee_sh_start};
const CustomSoundInterface warpwarp_custom_interface{.start = warpwarp_sh_start};

void geebee_sound_w(u8 data) {
    stream_catch_up(sound.channel);
    sound.voice.write(data, 8.868408203125e-6, 4.2901611328125e-6);
}

void warpwarp_sound_w(u32, u8 data) {
    stream_catch_up(sound.channel);
    sound.voice.write(data, 5.8502197265625e-5, 2.92510986328125e-5);
}

void warpwarp_music1_w(u32, u8 data) {
    stream_catch_up(sound.channel);
    sound.music.frequency = data & 0x3f;
}

void warpwarp_music2_w(u32, u8 data) {
    stream_catch_up(sound.channel);
    sound.music.control = data;
    sound.music.volume.restart(bit(data, 4) ? 2.92510986328125e-5 : 9.165344238281248e-5);
}

}  // namespace vesk
