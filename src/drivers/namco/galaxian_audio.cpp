// The Galaxian sound board.
//
//   tone         a 4-bit counter through a resistor ladder, stepped by an 8-bit pitch counter
//   background   three square waves whose rates a 555 sweeps; four resistors set its speed
//   noise        a 17-bit shift register at 6.144 MHz, with a decaying volume
//   shot         a square wave whose pitch the noise bends, loud for a tenth of a second
#include "drivers/namco/galaxian_audio.h"

#include <cmath>

#include "audio/mixer.h"
#include "audio/sample_set.h"
#include "audio/stream.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// The program's writes change a small shared state, and audio is made from it in two ways. The
// tone is computed sample by sample in a stream callback, while noise, shot and background are
// waves built or loaded once at start and played on mixer channels, where later code changes only
// volume, frequency or the moment of starting. Two timers move the state between writes: one
// sweeps the background's count, which the update turns into three frequencies, and the other
// fades the noise. Start has to build the noise wave before the shot wave, which reads it. After a
// state load the mixer's volumes and one-shot sounds are set again from the restored state.
constexpr int tone_rate = 96000;
constexpr int noise_rate = 8000;
// Four seconds at noise_rate, after which the looped wave repeats.
constexpr size_t noise_length = 32000;
constexpr int background_rate = 1000;
constexpr u8 silent_pitch = 0xff;
constexpr int lfo_top = 185;
constexpr int lfo_bottom = 93;
constexpr double noise_decay_period = 0.02698542;

// Each volume row mixes the counter's bits through other resistors.
constexpr i8 tone_table[4][16] = {
    {-63, -12, -63, -12, 12, 63, 12, 63, -63, -12, -63, -12, 12, 63, 12, 63},
    {-63, -41, -63, -41, 41, 63, 41, 63, -63, -41, -63, -41, 41, 63, 41, 63},
    {-63, -36, -63, -36, -23, 4, -23, 4, -4, 23, -4, 23, 36, 63, 36, 63},
    {-11, 4, -11, 4, -39, -23, -39, -23, 23, 39, 23, 39, -4, 11, -4, 11},
};

// One cycle takes 32 samples, so a channel played at 11840 samples a second sounds at 370 Hz.
constexpr auto background_wave = [] {
    std::array<i16, 32> wave{};
    for (size_t i = 0; i < wave.size(); ++i) wave[i] = i < 16 ? 0x4000 : -0x4000;
    return wave;
}();

// Made once in a run.
struct {
    GameSamples samples;
    std::span<i16> noise_wave;
    std::span<i16> shot_wave;
    int noise_channel = NO_CHANNEL;
    int shoot_channel = NO_CHANNEL;
    int background_channel = NO_CHANNEL;
    int tone_channel = NO_CHANNEL;
    Timer* lfo_timer = nullptr;
    Timer* noise_timer = nullptr;
} board;

// What writes and timers change. These fields are registered for saved states at start, while
// board holds what each run makes anew.
struct {
    u8 pitch = 0;
    u8 volume = 0;  // two bits
    u8 position = 0;
    u32 counter = 0;

    std::array<u8, 4> lfo_bits{};
    int lfo = lfo_top;

    std::array<u8, 3> background_on{};
    // Exactly 100 means full and not yet fading; galaxian_noise_w tests for that value.
    int noise_volume = 0;
    u8 last_noise = 0;
    u8 last_shoot = 0;
} sound;

// The index counts the entries of sample_names after the first, so reordering that list would swap
// the two sounds. A null result selects the synthesised sound.
const GameSample* shot_sample() { return board.samples.find(0); }
const GameSample* death_sample() { return board.samples.find(1); }

// --- The waves ----------------------------------------------------------------------------------

void make_noise_wave() {
    u32 shift = 0;
    for (i16& sample : board.noise_wave) {
        // 768 clocks for each sample at 8000 samples a second make 6.144 million clocks a second.
        for (int clock = 0; clock < 768; ++clock) {
            shift <<= 1;
            // The inverted tap lets the register leave its all-zero start: with both taps 0, a 1
            // is shifted in. Bits above 17 are never read, so they need no mask.
            if (u32(!bit(shift, 17)) != bit(shift, 5)) shift |= 1;
        }
        sample = bit(shift, 17) ? 0x4600 : -0x4600;
    }
}

// Two 555s in the circuit, modelled as charging capacitors: one gates a square wave, the other
// sets its pitch from the noise.
void make_shot_wave(int rate) {
    const double r = rate;
    // The e values are the share of a voltage difference that remains after one sample, so they
    // follow the output rate. At rate 0 the wave is empty, and the tests only avoid dividing by
    // zero.
    const double decay = rate ? std::exp(-10 / r) : 0;
    const double e1 = rate ? std::exp(-0.9671179883945841 / r) : 0;
    const double e2 = rate ? std::exp(-4545.454545454545 / r) : 0;
    const double e3 = rate ? std::exp(-1000 / r) : 0;
    const double step = rate ? 2666.6666666666665 / r : 0;
    const double noise_step = rate ? 8000 / r : 0;

    double va = 4.1715277777777775, vb = 3.8430555555555554, counter = 0, noise_position = 0;
    double amplitude = 5.0, charge = 0.2;
    int countdown = int(0.1 * r);
    for (i16& sample : board.shot_wave) {
        // Noise is read at its own 8000 samples a second whatever the output rate; the modulo
        // keeps the index inside the wave.
        const size_t at = size_t(noise_position) % noise_length;
        const double vn = board.noise_wave[at] > 0 ? 4.5 : 0.2;
        noise_position += noise_step;
        counter += step;
        // The length of a cycle follows vb: at the initial 3.843 it is 0.922, and 2666.67 / 0.922
        // gives about 2890 Hz. The output is high for the first 59% of each cycle.
        const double t = 0.24000000000000005 * vb;
        if (counter >= t) counter -= t;
        if (counter < 0.5925925925925926 * t) {
            // The full amplitude of 5.0 gives 32767, the largest value an i16 holds.
            sample = i16(amplitude * 6553.400000000001);
            if (charge == 4.5) amplitude *= decay;
        } else {
            sample = 0;
        }
        va += (charge - va) * (1 - e1);
        va += (vb - va) * (1 - e1);
        vb += (va - vb) * (1 - e2);
        vb += (vn - vb) * (1 - e3);
        // charge only ever holds the literals 0.2 and 4.5, so comparing them exactly works. At
        // 48000 Hz the switch comes after 4800 samples, and from then on the amplitude decays.
        if (charge == 0.2 && --countdown <= 0) charge = 4.5;
    }
}

// --- The tone -----------------------------------------------------------------------------------

void galaxian_tone_render(int, StreamBuffer buffer) {
    const u8 pitch = sound.pitch;
    // Silence leaves counter and position alone, so the tone later resumes where it stopped.
    if (pitch == silent_pitch) {
        std::fill(buffer.begin(), buffer.end(), i16{0});
        return;
    }
    const i8* const wave = tone_table[sound.volume & 3];
    for (i16& out : buffer) {
        int sum = 0;
        // Sixteen counter steps are summed into each output sample, 1.536 million steps a second.
        // A position lasts 256 - pitch steps: pitch 0x80 gives 128 steps, or 8 samples.
        for (int step = 0; step < 16; ++step) {
            if (sound.counter > 255) {
                sound.position = (sound.position + 1) & 15;
                sound.counter = pitch;
            }
            ++sound.counter;
            sum += wave[sound.position & 15];
        }
        // The largest sum is 16 * 63 = 1008, so the output peaks at 16128 and fits an i16.
        out = i16(sum * 16);
    }
}

// --- The background's 555 ----------------------------------------------------------------------

double lfo_period() {
    // Each resistor joins one of two parallel groups, where conductances add. The tiny start value
    // of set keeps 1 / set finite when no bit is on.
    constexpr double conductance[] = {1 / 1000000.0, 1 / 470000.0, 1 / 220000.0, 1 / 100000.0};
    double set = 1e-12;
    double clear = 1 / 330000.0;
    for (size_t i = 0; i < 4; ++i) (sound.lfo_bits[i] ? set : clear) += conductance[i];
    const double r_set = 1 / set;
    const double r_clear = 1 / clear;
    // With all bits clear the period is about 0.69 ms, with all set about 12.6 ms. A full sweep
    // takes 93 such periods.
    return (100000 + 2000000 * r_clear / (r_set + r_clear)) * 6.9456521739130435e-9;
}

void lfo_tick(int) { sound.lfo = sound.lfo > lfo_bottom ? sound.lfo - 1 : lfo_top; }

void noise_tick(int) {
    sound.noise_volume = std::clamp(sound.noise_volume, 0, 100);
    if (sound.noise_volume <= 0) return;
    // The extra 1 makes small volumes reach zero too: 100, 89, 80, 71 and so on, then 1, 0.
    sound.noise_volume -= sound.noise_volume / 10 + 1;
    mixer_set_channel_volume(board.noise_channel, sound.noise_volume);
}

// Mixer volumes are derived from the state, so they are set again here. The clamps bound loaded
// values before they are used.
void restore_after_load() {
    sound.lfo = std::clamp(sound.lfo, 0, lfo_top);
    sound.noise_volume = std::clamp(sound.noise_volume, 0, 100);
    for (int i = 0; i < 3; ++i) {
        mixer_set_channel_volume(board.background_channel + i, sound.background_on[i] ? 100 : 0);
    }
    // With a recorded death the channel carries that recording, and the noise volume does not
    // apply.
    if (!death_sample()) mixer_set_channel_volume(board.noise_channel, sound.noise_volume);
    // A shot, and a recorded death, play from the moment the program sets them off: a run that
    // loads the state mid-sound may not have started them yet.
    const GameSample* const shot = shot_sample();
    mixer_resume_sample_16(board.shoot_channel, shot ? std::span<const i16>(shot->data)
                                                     : std::span<const i16>(board.shot_wave));
    if (const GameSample* death = death_sample())
        mixer_resume_sample_16(board.noise_channel, death->data);
}

// --- The board ----------------------------------------------------------------------------------

constexpr const char* sample_names[] = {"*galaxian", "shot.wav", "death.wav"};

bool galaxian_sh_start(const SoundSlot&) {
    start_state("galaxian_sound", sound, sound.pitch, sound.volume, sound.position, sound.counter,
                sound.lfo_bits, sound.lfo, sound.background_on, sound.noise_volume,
                sound.last_noise, sound.last_shoot);
    ss_register_postload_func(restore_after_load);

    board.samples = load_sample_set(sample_names, Machine->game->name);
    board.noise_channel = mixer_alloc_channel(50);
    board.shoot_channel = mixer_alloc_channel(50);
    constexpr int background_levels[] = {6, 6, 6};
    board.background_channel = mixer_alloc_channels(background_levels);
    if (board.noise_channel == NO_CHANNEL || board.shoot_channel == NO_CHANNEL ||
        board.background_channel == NO_CHANNEL) {
        return false;
    }
    mixer_set_channel_name(board.noise_channel, "Noise");
    mixer_set_channel_name(board.shoot_channel, "Shoot");
    constexpr const char* background_names[] = {"Background #0", "Background #1", "Background #2"};
    for (int i = 0; i < 3; ++i)
        mixer_set_channel_name(board.background_channel + i, background_names[i]);

    const int rate = Machine->audio_sample_rate;
    board.noise_wave = tracked_array<i16>(noise_length);
    board.shot_wave = tracked_array<i16>(2 * size_t(rate));
    // A rate of 0 makes an empty shot wave, which is accepted here and skipped in
    // galaxian_shoot_w.
    if (board.noise_wave.empty() || (rate > 0 && board.shot_wave.empty())) return false;
    make_noise_wave();
    make_shot_wave(rate);

    board.tone_channel = stream_create("Tone", 36, tone_rate, 0, galaxian_tone_render);
    if (board.tone_channel == NO_CHANNEL) return false;

    if (!death_sample()) {
        // The noise loops from the start at volume 0; writes then only raise or fade it.
        mixer_set_channel_volume(board.noise_channel, 0);
        mixer_start_sample_16(board.noise_channel, board.noise_wave, noise_rate, true);
    }
    for (int i = 0; i < 3; ++i) {
        mixer_set_channel_volume(board.background_channel + i, 0);
        mixer_start_sample_16(board.background_channel + i, background_wave, background_rate, true);
    }
    // Neither timer is armed here: the register writes do that.
    board.noise_timer = board_timer("galaxian_sound", "noise", noise_tick);
    board.lfo_timer = board_timer("galaxian_sound", "lfo", lfo_tick);
    return true;
}

void galaxian_sh_stop() {
    // Channels stop before the recordings they may be playing are released.
    mixer_stop_channel(board.noise_channel);
    mixer_stop_channel(board.shoot_channel);
    for (int i = 0; i < 3; ++i) mixer_stop_channel(board.background_channel + i);
    board.samples = {};
}

// The three tones run at 64, about 47 and about 33 times the oscillator's count.
void galaxian_sh_update() {
    const int lfo = sound.lfo;
    mixer_set_channel_frequency(board.background_channel, lfo * 64);
    // Multiplying before dividing keeps the fraction of the ratio: 185 gives 8652, where a ratio
    // truncated to 46 would give 8510.
    mixer_set_channel_frequency(board.background_channel + 1, lfo * 48640 / 1040);
    mixer_set_channel_frequency(board.background_channel + 2, lfo * 34560 / 1040);
}

// Call this on every write, since it also records the level; a skipped write would make a later
// edge be missed or invented.
bool rising(u8& last, u8 data) {
    const bool edge = !bit(last, 0) && bit(data, 0);
    last = data;
    return edge;
}

void start_recording(int channel, const GameSample& sample) {
    mixer_start_sample_16(channel, sample.data, sample.smpfreq, false);
}

}  // namespace

constexpr CustomSoundInterface galaxian_custom_sound{
    .start = galaxian_sh_start, .stop = galaxian_sh_stop, .update = galaxian_sh_update};

void galaxian_tone_pitch_w(u32, u8 data) {
    // Samples due before the write must still be rendered with the old pitch, so the stream
    // catches up first.
    stream_catch_up(board.tone_channel);
    sound.pitch = data;
}

void galaxian_tone_volume_w(u32 offset, u8 data) {
    stream_catch_up(board.tone_channel);
    // Each offset sets one bit of the volume: with volume 2, writing 1 to offset 0 gives 3.
    const u8 mask = u8(1 << (offset & 1));
    sound.volume = u8(bit(data, 0) ? sound.volume | mask : sound.volume & ~mask);
}

void galaxian_bg_tone_enable_w(u32 offset, u8 data) {
    const u32 tone = offset % 3;
    sound.background_on[tone] = bit(data, 0);
    // The loop keeps running and is only muted, so switching a tone on needs no restart.
    mixer_set_channel_volume(board.background_channel + int(tone), bit(data, 0) ? 100 : 0);
}

// A change of a resistor re-arms the oscillator, which has not run until then.
void galaxian_lfo_bits_w(u32 offset, u8 data) {
    u8& resistor = sound.lfo_bits[offset & 3];
    // Rewriting the same value must not restart the running period.
    if (resistor == bit(data, 0)) return;
    resistor = bit(data, 0);
    const double period = lfo_period();
    timer_arm(board.lfo_timer, period, 0, period);
}

void galaxian_noise_w(u32, u8 data) {
    const bool edge = rising(sound.last_noise, data);
    if (const GameSample* recording = death_sample()) {
        if (edge) start_recording(board.noise_channel, *recording);
        return;
    }
    if (bit(data, 0)) {
        // While the bit is held, the volume stays full; the fade begins when it is cleared.
        timer_set_enabled(board.noise_timer, false);
        sound.noise_volume = 100;
        mixer_set_channel_volume(board.noise_channel, 100);
    } else if (sound.noise_volume == 100) {
        timer_arm(board.noise_timer, noise_decay_period, 0, noise_decay_period);
    }
}

void galaxian_shoot_w(u32, u8 data) {
    if (!rising(sound.last_shoot, data)) return;
    if (const GameSample* recording = shot_sample()) {
        start_recording(board.shoot_channel, *recording);
    } else if (!board.shot_wave.empty()) {
        // The wave was computed for this sample rate and has to be played at it to keep its pitch
        // and two-second length.
        mixer_start_sample_16(board.shoot_channel, board.shot_wave, Machine->audio_sample_rate,
                              false);
        mixer_set_channel_volume(board.shoot_channel, 50);
    }
}

}  // namespace vesk
