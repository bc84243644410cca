/*
 * Makes the sound of two boards one sample at a time, with integer counters that lose a number of
 * events per second at each sample and gain the sample rate back when they run out. A start
 * function fills the shared decay table and rate, then creates a stream whose update function does
 * the mixing. A write that changes a board's latch first brings that stream up to date, so the
 * samples before it still use the old value. After a saved state is loaded, a hook bounds levels
 * and counters before they index tables or take part in sums.
 */
#include "drivers/atari/bzone_audio.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/mixer.h"
#include "audio/stream.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr int full_scale = 0x7fff;

// An envelope's level falls along an exponential: entry j is 32767 / e^((32767 - j) / 4096).
std::vector<i16> make_decay_table() {
    // Entry 32767 is 32767, and entry 28671, 4096 lower, is 12054, e times less. Entry 0 still
    // comes to 10, so a spent envelope whose flip-flop is high adds 2 or 3 rather than 0.
    std::vector<i16> table(full_scale + 1);
    for (int j = 0; j <= full_scale; ++j) {
        table[size_t(j)] = i16(std::trunc(full_scale / std::exp((full_scale - j) / 4096.0)));
    }
    return table;
}

// How far the divider of `resistances` lets a level through: 32767 x low / (low + high).
int divided_level(double high_conductance, double low_conductance) {
    // Neither conductance may be 0, as each is inverted; the callers start their sums from tiny
    // values for this. Conductances of 3 and 1 give three quarters of full scale, 24575.
    const double high = 1 / high_conductance, low = 1 / low_conductance;
    return int(std::trunc(full_scale * low / (low + high)));
}

// Counts down by `step` and gives how many times it passed 0, gaining `rate` each time.
int steps_of(int& counter, int step, int rate) {
    // This spreads `step` events a second over `rate` samples a second. At rate 44100 with step
    // 6000, a count of 100 goes to -5900, then back up to 38200, and one event is due.
    counter -= step;
    int count = 0;
    // Landing on 0 counts as a pass. Where step exceeds rate, several events can fall due in one
    // sample: 1000 less 12000 at rate 8000 goes -11000, -3000, 5000 and gives 2. The rate must be
    // above 0 or the loop would not end.
    while (counter <= 0) {
        counter += rate;
        ++count;
    }
    return count;
}

// An envelope's counter: when it has gone below 0, the steps that take it back above.
int steps_below_zero(int& counter, int rate) {
    // A counter at exactly 0 is left alone here, unlike in steps_of.
    if (counter >= 0) return 0;
    // One division does the work of a loop: -100000 at rate 44100 gives 100000 / 44100 + 1 = 3
    // steps and leaves 32300.
    const int n = -counter / rate + 1;
    counter += rate * n;
    return n;
}

i16 clamped(int sample) { return i16(std::clamp(sample, -full_scale, full_scale)); }

// A loaded state can hold any level or count: levels go back into the tables' range, and counts
// into one where counting down by a step cannot overflow.
constexpr int counter_limit = 1 << 24;

void bound_level(int& level) { level = std::clamp(level, 0, full_scale); }
// Two numbers of this size still add up far inside an int, so a bounded counter can lose a bounded
// step.
void bound_counter(int& counter) { counter = std::clamp(counter, -counter_limit, counter_limit); }

// --- Battle Zone --------------------------------------------------------------------------------

enum BzoneLatch : unsigned {
    SHELL = 0,
    SHELL_LOUD = 1,
    EXPLOSION = 2,
    EXPLOSION_LOUD = 3,
    MOTOR_FAST = 4,
    SOUND_ON = 5,
    MOTOR_ON = 7,
};

// In farads, so that multiplied by ohms it gives a time constant in seconds.
constexpr double motor_capacitance = 0.47e-6;

// A level that falls from 32767 to 0 and is heard only while flip_flop is high. The noise register
// clocks the flip-flop, so the output is an irregular square wave whose height follows the decay.
struct Envelope {
    bool flip_flop = false;
    bool last_clock = false;
    int amplitude = 0;
    int counter = 0;

    void clock(bool level) {
        // Only a rise of the clock toggles the flip-flop, which is why last_clock has to survive
        // between calls and be saved.
        if (level && !last_clock) flip_flop = !flip_flop;
        last_clock = level;
    }

    // What it adds to a sample, while its trigger holds it at full level.
    int level(const std::vector<i16>& decay, bool trigger, bool loud, int step, int rate) {
        if (trigger) amplitude = full_scale;
        // The amplitude stands still while the flip-flop is low, so only the time spent high uses
        // it up.
        if (!flip_flop) return 0;
        if (amplitude > 0) {
            // The amplitude loses `step` units per second of high time: the shell's 0x8b20, or
            // 35616, empties it in about 0.92 s and the explosion's 0x12803, or 75779, in about
            // 0.43 s.
            counter -= step;
            amplitude = std::max(amplitude - steps_below_zero(counter, rate), 0);
        }
        // At full level this is 10922 when loud and 8191 otherwise.
        return decay[size_t(amplitude)] / (loud ? 3 : 4);
    }
};

// Everything here except channel goes into a saved state; a new field that affects the sound has
// to be added to register_bzone_state as well.
struct BzoneSound {
    u8 latch = 0;
    int channel = NO_CHANNEL;
    u16 poly = 0;
    int poly_counter = 0;
    Envelope shell;
    Envelope explosion;
    int motor_rate = 184;
    int rate_counter = 0;
    int motor_counter = 0;
    int counter_a = 0;
    int counter_b = 0;
    int level = 0;
    int target_level = 0;
    int step_rate = 0;
    int level_counter = 0;
    int previous = 0;
};

// The decay table and the rate serve both games, while Red Baron keeps the rest of its state in
// `redbaron`.
struct {
    std::vector<i16> decay;
    int rate = 0;
    BzoneSound bzone;
} sound;

void bzone_noise_step() {
    BzoneSound& s = sound.bzone;
    // Equal bits feed back a 1, so the register can start from 0: it goes 0, 1, 3, 7, 15, and then
    // bit 3 is set and 30 follows. All ones would feed back 1 for good.
    const u16 feedback = !(bit(s.poly, 3) ^ bit(s.poly, 14));
    s.poly = u16(s.poly << 1 | feedback);
    // The shell's clock rises when bits 12-14 stop being all ones, the explosion's when bit 15
    // becomes 1. Both look at the register after its shift.
    s.shell.clock((s.poly & 0x7000) != 0x7000);
    s.explosion.clock(bit(s.poly, 15));
}

// The engine's two counters drive a ladder of four 33 kilohm resistors into a capacitor.
void bzone_motor_step() {
    BzoneSound& s = sound.bzone;
    // Once they have reached 15, one counter runs through the 10 values 6-15 and the other through
    // the 12 values 4-15, so their joint pattern repeats every 60 steps.
    s.counter_a = s.counter_a == 15 ? 6 : s.counter_a + 1;
    s.counter_b = s.counter_b == 15 ? 4 : s.counter_b + 1;
    // The tiny start keeps both inverses finite when all four outputs are on the same side.
    double high = 1e-12, low = 1e-12;
    for (const bool on :
         {bit(s.counter_a, 3), s.counter_a == 15, bit(s.counter_b, 3), s.counter_b == 15}) {
        (on ? high : low) += 1 / 33000.0;
    }
    s.target_level = divided_level(high, low);
    // A rise charges through the resistors that are high, a fall discharges through those that are
    // low. From 0 with two of them high, the target is 16383 and 16500 ohms give 7.755 ms, so the
    // level moves at about 2.1 million units a second until the next motor step.
    const double resistance = s.level < s.target_level ? 1 / high : 1 / low;
    s.step_rate = int(std::abs(s.target_level - s.level) / (resistance * motor_capacitance));
}

int bzone_motor() {
    BzoneSound& s = sound.bzone;
    const int target_rate = bit(s.latch, MOTOR_FAST) ? 240 : 184;
    if (s.motor_rate != target_rate) {
        // At 224 changes a second the engine takes 56 / 224, a quarter of a second, to go between
        // 184 and 240.
        for (int n = steps_of(s.rate_counter, 224, sound.rate); n > 0; --n) {
            // The test is repeated for each step because several can fall due at once, and the
            // rate must stop on its target.
            if (s.motor_rate != target_rate) s.motor_rate += s.motor_rate < target_rate ? 1 : -1;
        }
    }
    for (int n = steps_of(s.motor_counter, s.motor_rate, sound.rate); n > 0; --n) {
        bzone_motor_step();
    }
    if (s.level != s.target_level) {
        s.level_counter -= s.step_rate;
        const int n = steps_below_zero(s.level_counter, sound.rate);
        s.level = s.level < s.target_level ? std::min(s.level + n, s.target_level)
                                           : std::max(s.level - n, s.target_level);
    }
    // The level is a place along the exponential, not a voltage. A rise reads the table mirrored,
    // so it starts fast and flattens: at level 4096 it gives (32767 - 12054) / 3 = 6904.
    return s.level < s.target_level ? (full_scale - sound.decay[size_t(full_scale - s.level)]) / 3
                                    : sound.decay[size_t(s.level)] / 3;
}

void bzone_sound_update(int, StreamBuffer buffer) {
    BzoneSound& s = sound.bzone;
    for (i16& out : buffer) {
        for (int n = steps_of(s.poly_counter, 6000, sound.rate); n > 0; --n) bzone_noise_step();
        int sample = s.shell.level(sound.decay, bit(s.latch, SHELL), bit(s.latch, SHELL_LOUD),
                                   0x8b20, sound.rate);
        sample += s.explosion.level(sound.decay, bit(s.latch, EXPLOSION),
                                    bit(s.latch, EXPLOSION_LOUD), 0x12803, sound.rate);
        if (bit(s.latch, MOTOR_ON)) sample += bzone_motor();
        // The output is the mean of the new sample and a running average, which softens the edges.
        // For a sample held at 8000 from silence, it goes 4000, 5000, 5750 while the average goes
        // 2000, 3500, 4625.
        out = clamped((sample + s.previous) / 2);
        s.previous = (3 * s.previous + sample) / 4;
    }
}

void bzone_sound_after_load() {
    BzoneSound& s = sound.bzone;
    // Both amplitudes and the motor's level index the decay table, so a value outside 0-32767
    // would read beyond it.
    for (int* level : {&s.shell.amplitude, &s.explosion.amplitude, &s.level, &s.target_level}) {
        bound_level(*level);
    }
    for (int* counter : {&s.poly_counter, &s.shell.counter, &s.explosion.counter, &s.rate_counter,
                         &s.motor_counter, &s.level_counter, &s.previous}) {
        bound_counter(*counter);
    }
    // The capacitor's current runs one way at a time: the level's counter only counts down.
    s.step_rate = std::clamp(s.step_rate, 0, counter_limit);
    // The rate moves by one unit at a time, so a value far outside this range would take long to
    // come back.
    s.motor_rate = std::clamp(s.motor_rate, 184, 240);
    // A value under the wrap point, such as the 0 at the start, counts up to 15 and then joins the
    // loop.
    s.counter_a = s.counter_a & 15;
    s.counter_b = s.counter_b & 15;
}

void register_bzone_state() {
    BzoneSound& s = sound.bzone;
    start_state("bzone_sound", s, s.latch, s.poly, s.poly_counter, s.shell.flip_flop,
                s.shell.last_clock, s.shell.amplitude, s.shell.counter, s.explosion.flip_flop,
                s.explosion.last_clock, s.explosion.amplitude, s.explosion.counter, s.motor_rate,
                s.rate_counter, s.motor_counter, s.counter_a, s.counter_b, s.level, s.target_level,
                s.step_rate, s.level_counter, s.previous);
    ss_register_postload_func(bzone_sound_after_load);
}

bool bzone_sh_start(const SoundSlot&) {
    register_bzone_state();
    sound.decay = make_decay_table();
    // A rate of 0 would make steps_of loop without end and steps_below_zero divide by 0. The rate
    // and the table are set before the stream is created because its update function reads both.
    sound.rate = std::max(Machine->audio_sample_rate, 1);  // 0 while sound is off
    sound.bzone.channel = stream_create("Custom", 50, sound.rate, 0, bzone_sound_update);
    return sound.bzone.channel != NO_CHANNEL;
}

void bzone_sh_update() { stream_catch_up(sound.bzone.channel); }

// --- Red Baron ----------------------------------------------------------------------------------

enum RedbaronLatch : unsigned { JOYSTICK_SELECT = 0, SQUEAL_ON = 1, SHOT_ON = 2 };

constexpr int squeal_step = 1134;

struct RedbaronSound {
    u8 latch = 0;
    int channel = NO_CHANNEL;
    u16 poly = 0;
    int poly_counter = 0;
    u8 crash = 0;
    int crash_counter = 0;
    int shot = 0;
    int shot_counter = 0;
    int squeal = 0;
    int squeal_counter = 0;
    bool squeal_out = false;
    int squeal_on_counter = 0;
    int squeal_off_counter = 0;
};

RedbaronSound redbaron;
std::array<int, 16> crash_volume{};

// Four resistors of the latch's high nibble against 6.28 kilohms.
void make_crash_volume() {
    constexpr double ladder[] = {8200, 3900, 2200, 1000};
    for (u32 i = 0; i < crash_volume.size(); ++i) {
        // The huge resistance stands in for an open path, so that index 0 has a conductance to
        // invert and comes to level 0. Index 15 gives 30147.
        double high = 1 / 6e12, low = 1 / 6280.0;
        for (u32 n = 0; n < 4; ++n) (bit(i, n) ? high : low) += 1 / ladder[n];
        crash_volume[i] = divided_level(high, low);
    }
}

// Off, it keeps its last level.
void redbaron_squeal() {
    RedbaronSound& s = redbaron;
    if (!bit(s.latch, SQUEAL_ON)) {
        // The next squeal then starts again from its lowest pitch.
        s.squeal = 0;
        return;
    }
    if (s.squeal < full_scale) {
        // The charge grows by 0x7dd2, or 32210, a second and so is full after about 1.02 s.
        const int n = steps_of(s.squeal_counter, 0x7dd2, sound.rate);
        s.squeal = std::min(s.squeal + n, full_scale);
    }
    if (s.squeal_out) {
        // The high half shortens as the charge grows: the counter loses 378 a sample at charge 0
        // and 756 at full charge, against a constant 1134 in the low half. The pitch thus climbs
        // from about 284 Hz to about 454 Hz.
        s.squeal_on_counter -= (s.squeal * squeal_step / full_scale + squeal_step) / 3;
        if (s.squeal_on_counter <= 0) {
            s.squeal_on_counter += sound.rate;
            s.squeal_out = false;
        }
    } else {
        s.squeal_off_counter -= squeal_step;
        if (s.squeal_off_counter <= 0) {
            s.squeal_off_counter += sound.rate;
            s.squeal_out = true;
        }
    }
}

void redbaron_sound_update(int, StreamBuffer buffer) {
    RedbaronSound& s = redbaron;
    for (i16& out : buffer) {
        for (int n = steps_of(s.poly_counter, 12000, sound.rate); n > 0; --n) {
            s.poly = u16(s.poly << 1 | !(bit(s.poly, 0) ^ bit(s.poly, 14)));
        }
        // The crash takes a new noise bit 330 times a second and holds it in between, so a change
        // of its volume in the latch waits for the next of these steps.
        if (steps_of(s.crash_counter, 330, sound.rate) > 0) {
            s.crash = bit(s.poly, 0) ? u8(s.latch >> 4) : 0;
        }
        // The remainder keeps a crash value from a loaded state inside the 16 entries.
        int sample = crash_volume[s.crash % 16] * 35 / 100;

        // While the latch bit is clear the shot is kept charged; setting the bit lets it run down
        // once. It falls and sounds only on samples where noise bit 15 is 0, so the noise both
        // chops the sound and stretches its decay.
        if (!bit(s.latch, SHOT_ON)) {
            s.shot = full_scale;
        } else if (!bit(s.poly, 15) && s.shot > 0) {
            const int n = steps_of(s.shot_counter, 0xf5172, sound.rate);
            s.shot = std::max(s.shot - n, 0);
            sample += sound.decay[size_t(s.shot)] * 35 / 100;
        }

        redbaron_squeal();
        if (s.squeal_out) sample += 0x3332;
        // The largest parts, 10551 for the crash, 11468 for the shot and 13106 for the squeal, add
        // up to 35125, so the limit is needed.
        out = clamped(sample);
    }
}

void redbaron_sound_after_load() {
    RedbaronSound& s = redbaron;
    // The shot's level indexes the decay table, and the squeal's is multiplied by squeal_step,
    // which has to fit an int.
    bound_level(s.shot);
    bound_level(s.squeal);
    for (int* counter : {&s.poly_counter, &s.crash_counter, &s.shot_counter, &s.squeal_counter,
                         &s.squeal_on_counter, &s.squeal_off_counter}) {
        bound_counter(*counter);
    }
}

bool redbaron_sh_start(const SoundSlot&) {
    RedbaronSound& s = redbaron;
    start_state("redbaron_sound", s, s.latch, s.poly, s.poly_counter, s.crash, s.crash_counter,
                s.shot, s.shot_counter, s.squeal, s.squeal_counter, s.squeal_out,
                s.squeal_on_counter, s.squeal_off_counter);
    ss_register_postload_func(redbaron_sound_after_load);
    sound.decay = make_decay_table();
    sound.rate = std::max(Machine->audio_sample_rate, 1);  // 0 while sound is off
    // The update function reads this table too, so it is filled before the stream is created.
    make_crash_volume();
    s.channel = stream_create("Custom", 50, sound.rate, 0, redbaron_sound_update);
    return s.channel != NO_CHANNEL;
}

void redbaron_sh_update() { stream_catch_up(redbaron.channel); }

}  // namespace

const CustomSoundInterface bzone_custom{.start = bzone_sh_start, .update = bzone_sh_update};
const CustomSoundInterface redbaron_custom{.start = redbaron_sh_start,
                                           .update = redbaron_sh_update};

// Bit 5 switches all the board's sound, the POKEY's with it.
void bzone_sounds_w(u32, u8 data) {
    BzoneSound& s = sound.bzone;
    if (data == s.latch) return;
    // The samples up to this moment must be made with the old latch, so the stream catches up
    // before the new value is stored.
    stream_catch_up(s.channel);
    s.latch = data;
    mixer_set_sound_enable(bit(data, SOUND_ON));
}

void redbaron_sounds_w(u32, u8 data) {
    if (data == redbaron.latch) return;
    // As on the other board, the old latch must shape the samples up to now.
    stream_catch_up(redbaron.channel);
    redbaron.latch = data;
}

u8 redbaron_joy_r(u32) { return u8(input_port_read(bit(redbaron.latch, JOYSTICK_SELECT) ? 5 : 6)); }

}  // namespace vesk
