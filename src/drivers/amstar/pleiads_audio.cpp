// The sound of Pleiads, Naughty Boy and Pop Flamer: three tones and noise.
//
//   latch A   0-3 tone 1's pitch, 4 fast noise, 5 tone 3's slow envelope, 6 the noise's envelope,
//             7 steady noise
//   latch B   0-3 the organ's note, 4 bends tone 2 down, 5 tone 2 on, 6-7 the organ's octave
//   latch C   4 bends tone 3 up, 5 its fast envelope
#include "audio/psg/tms36xx.h"
#include "audio/sample_math.h"
#include "audio/stream.h"
#include "base/log.h"
#include "drivers/amstar/circuits.h"
#include "drivers/amstar/phoenix_audio.h"

namespace vesk {
namespace {

using namespace circuit;

// In seconds.
struct TimeConstants {
    double charge;
    double discharge;
};

// Two resistors that mix or divide.
struct Ratio {
    int first;
    int second;

    // Multiplying before dividing keeps the loss to the rounding of one division: {47, 20} splits
    // 6700 into 4700 and 2000.
    constexpr int first_share(int level) const { return level * first / (first + second); }
    constexpr int second_share(int level) const { return level * second / (first + second); }
};

// What differs between the boards. The sound state points at one of the three constants below for
// as long as the game runs.
struct Components {
    const char* name;
    int tone2_speed_a;
    int tone2_speed_b;
    TimeConstants tone2_bend;
    TimeConstants tone3_bend;
    Ratio tone3_divider;
    TimeConstants fast_envelope;
    Ratio envelope_mix;  // the fast one, then the slow one
    // A third of this drives the noise, or two thirds with latch A's bit 4 set: 1412 gives 470 or
    // 941.
    int noise_clock;
};

// clang-format off
constexpr Components pleiads_components{
    .name = "Custom (Pleiads)",
    .tone2_speed_a = 351, .tone2_speed_b = 582, .tone2_bend = {0.1, 0.1},
    .tone3_bend = {0.066, 0.022}, .tone3_divider = {47, 20},
    .fast_envelope = {0.0033, 0.1}, .envelope_mix = {33, 47}, .noise_clock = 1412};

constexpr Components naughtyb_components{
    .name = "Custom (Naughty Boy)",
    .tone2_speed_a = 351, .tone2_speed_b = 322, .tone2_bend = {0.1, 0.1},
    .tone3_bend = {0.5, 0.2}, .tone3_divider = {47, 20},
    .fast_envelope = {0.0033, 0.1}, .envelope_mix = {100, 78}, .noise_clock = 713};

constexpr Components popflame_components{
    .name = "Custom (Pop Flamer)",
    .tone2_speed_a = 1309, .tone2_speed_b = 1108, .tone2_bend = {0.02, 0.02},
    .tone3_bend = {0.000242, 0.00022}, .tone3_divider = {20, 20},
    .fast_envelope = {0.22, 0.1}, .envelope_mix = {33, 47}, .noise_clock = 713};
// clang-format on

// The same on all three boards.
constexpr int tone1_clock = 8000;
constexpr int tone3_speed = 1315;
// Tone 3's bend capacitor starts here and discharges no lower, so the tone keeps a pitch with no
// bend: 4587 through {47, 20} is 3217 while the noise is low, and 1315 * 3217 / 32768 gives a
// speed of 129.
constexpr int tone3_floor = 0x11eb;
constexpr TimeConstants slow_envelope_times{3.3, 2.2};
constexpr double noise_attack = 0.000726;

// Moves the capacitor one step per call, so it has to be called once per sample for the times to
// hold.
void follow(Capacitor& capacitor, bool charging, TimeConstants times, int floor = 0) {
    if (charging) {
        capacitor.charge(times.charge);
    } else {
        capacitor.discharge(times.discharge, floor);
    }
}

struct {
    const Components* components = nullptr;
    int channel = NO_CHANNEL;
    u8 latch_a = 0;
    u8 latch_b = 0;
    u8 latch_c = 0;

    Divider tone1;

    Capacitor tone2_bend;
    Oscillator tone2_a;
    Oscillator tone2_b;

    Capacitor tone3_bend{.level = tone3_floor};
    Capacitor fast_envelope;
    Capacitor slow_envelope;
    Oscillator tone3;

    Capacitor noise_envelope;
    NoiseSource noise;
} sound;

int next_tone1() {
    return square_wave(sound.tone1.run(tone1_clock, bits(sound.latch_a, 0, 4)), SUPPLY);
}

int next_tone2(const Components& components) {
    // The bend moves on while tone 2 is off, so the tone comes back at the pitch the elapsed time
    // gives it.
    follow(sound.tone2_bend, bit(sound.latch_b, 4), components.tone2_bend);
    if (!bit(sound.latch_b, 5)) return 0;

    const int voltage = SUPPLY - sound.tone2_bend.level;
    if (voltage < SUPPLY) {
        const int speed_b = components.tone2_speed_b;
        // At a voltage of 16384 the first oscillator gets 351 * 16384 / 32768 = 175 on Pleiads.
        // The second keeps a fixed third of its speed, 194 there, however low the voltage falls.
        sound.tone2_a.run(components.tone2_speed_a * voltage / 32768);
        sound.tone2_b.run(2 * speed_b / 3 * voltage / 33768 + speed_b / 3);
    }
    return (square_wave(sound.tone2_a.output, SUPPLY) + square_wave(sound.tone2_b.output, SUPPLY)) /
           2;
}

// The noise pulls the pitch up and down.
int next_tone3(const Components& components) {
    follow(sound.tone3_bend, bit(sound.latch_c, 4), components.tone3_bend, tone3_floor);
    follow(sound.fast_envelope, bit(sound.latch_c, 5), components.fast_envelope);
    follow(sound.slow_envelope, bit(sound.latch_a, 5), slow_envelope_times);

    const int bend = sound.tone3_bend.level;
    // High noise lifts the voltage by the second share of what remains up to SUPPLY; low noise
    // cuts the bend to its first share, 47/67 of it on Pleiads.
    const int voltage = sound.noise.output
                            ? bend + components.tone3_divider.second_share(SUPPLY - bend)
                            : components.tone3_divider.first_share(bend);
    sound.tone3.run(tone3_speed * voltage / 32768);

    // The two shares add up to one, so the mix stays within the envelopes' own range: 33/80 of the
    // fast one and 47/80 of the slow one on Pleiads.
    const int amplitude = components.envelope_mix.first_share(sound.fast_envelope.level) +
                          components.envelope_mix.second_share(sound.slow_envelope.level);
    return square_wave(sound.tone3.output, amplitude);
}

int next_noise(const Components& components) {
    Capacitor& envelope = sound.noise_envelope;
    if (bit(sound.latch_a, 6)) {
        envelope.charge(noise_attack);
    } else if (sound.noise.output) {
        // The amount taken is in proportion to the level, so the fall slows as the envelope
        // empties. While the noise is low the level holds.
        envelope.lower(envelope.level * 10);
    }
    sound.noise.run((bit(sound.latch_a, 4) ? 2 : 1) * components.noise_clock / 3);
    return square_wave(sound.noise.output, envelope.level + (bit(sound.latch_a, 7) ? SUPPLY : 0));
}

void pleiads_sound_update(int, StreamBuffer buffer) {
    const Components& components = *sound.components;
    for (i16& sample : buffer) {
        // The tones change no piece in common, so their order in this sum is free. The noise has
        // to wait for the next statement, because tone 3 reads the output that the previous sample
        // left.
        const int tones = next_tone1() / 2 + next_tone2(components) / 2 + next_tone3(components);
        sample = clip_sample(tones + next_noise(components) / 2);
    }
}

// Every capacitor, oscillator and counter of the circuit, by name.
template <typename Visit>
void visit_circuit(Visit visit) {
    // Saving and loading both walk this list, so a new piece of the circuit has to be added here
    // to take part in either. The names become parts of the saved state's names.
    visit("tone 1.", sound.tone1);
    visit("tone 2 bend.", sound.tone2_bend);
    visit("tone 2 a.", sound.tone2_a);
    visit("tone 2 b.", sound.tone2_b);
    visit("tone 3 bend.", sound.tone3_bend);
    visit("fast envelope.", sound.fast_envelope);
    visit("slow envelope.", sound.slow_envelope);
    visit("tone 3.", sound.tone3);
    visit("noise envelope.", sound.noise_envelope);
    visit("noise.", sound.noise);
}

void pleiads_sound_after_load() {
    visit_circuit([](std::string_view, auto& piece) { piece.after_load(); });
}

void register_pleiads_sound_state() {
    // The components and the channel stay out of the state, since the start function sets them for
    // the run.
    const ChipState save{"pleiads sound", 0};
    save("latch a", sound.latch_a);
    save("latch b", sound.latch_b);
    save("latch c", sound.latch_c);
    visit_circuit(
        [&](std::string_view name, auto& piece) { piece.register_state(save.part(name)); });
    ss_register_postload_func(pleiads_sound_after_load);
}

template <const Components& Board>
bool pleiads_sh_start(const SoundSlot&) {
    // The reset also puts tone 3's bend back on its floor. The components have to be in place
    // before the stream exists, because the update function dereferences them.
    sound = {};
    sound.components = &Board;
    sound.channel =
        stream_create(Board.name, 40, Machine->audio_sample_rate, 0, pleiads_sound_update);
    register_pleiads_sound_state();
    return sound.channel != NO_CHANNEL;
}

void pleiads_sh_update() { stream_catch_up(sound.channel); }

// The samples up to this moment are made with the old value first, so a write is heard from the
// time it happens and not from the start of the buffer.
void load_latch(u8& latch, u8 data) {
    stream_catch_up(sound.channel);
    latch = data;
}

}  // namespace

constexpr CustomSoundInterface pleiads_sound{.start = pleiads_sh_start<pleiads_components>,
                                             .update = pleiads_sh_update};
constexpr CustomSoundInterface naughtyb_sound{.start = pleiads_sh_start<naughtyb_components>,
                                              .update = pleiads_sh_update};
constexpr CustomSoundInterface popflame_sound{.start = pleiads_sh_start<popflame_components>,
                                              .update = pleiads_sh_update};

void pleiads_sound_control_a_w(u32, u8 data) {
    if (data != sound.latch_a) load_latch(sound.latch_a, data);
}

void pleiads_sound_control_b_w(u32, u8 data) {
    if (data == sound.latch_b) return;
    error_log_printf("pleiads_sound_control_b_w $%02x\n", data);
    // The organ has octaves 0 to 2 here, so a 3 in the top bits counts as 2: $c5 plays note 5 in
    // octave 2. The whole byte is latched afterwards, as bits 4 and 5 belong to tone 2.
    TMS36XX_note_w(0, std::min(data >> 6, 2), data & 0x0f);
    load_latch(sound.latch_b, data);
}

void pleiads_sound_control_c_w(u32, u8 data) {
    if (data == sound.latch_c) return;
    error_log_printf("pleiads_sound_control_c_w $%02x\n", data);
    load_latch(sound.latch_c, data);
}

}  // namespace vesk
