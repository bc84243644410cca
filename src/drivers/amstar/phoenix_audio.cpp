// Phoenix's sound: a tone that two slow oscillators sweep, a tone that a capacitor bends, and
// noise.
//
//   latch A   0-3 tone 1's pitch, 4-5 its sweep, 6 bright noise, 7 low noise
//   latch B   0-3 tone 2's pitch, 4 bends it down, 5 softens it, 6-7 the organ's tune
#include "drivers/amstar/phoenix_audio.h"

#include "audio/psg/tms36xx.h"
#include "audio/sample_math.h"
#include "audio/stream.h"
#include "drivers/amstar/circuits.h"

namespace vesk {
namespace {

using namespace circuit;

// A timer chip that swings its capacitor between one and two thirds of the supply.
class Astable {
public:
    // Returns true while the capacitor falls. Both moves stop exactly at their threshold, which is
    // what flips the direction for the next sample. A level outside the thresholds, such as the 0
    // at the start, also finds its way back in.
    bool run(int charge_speed, int discharge_speed) {
        if (discharging_) {
            capacitor_.lower(discharge_speed, lower_threshold);
            discharging_ = capacitor_.level > lower_threshold;
        } else {
            capacitor_.raise(charge_speed, upper_threshold);
            discharging_ = capacitor_.level >= upper_threshold;
        }
        return discharging_;
    }

    void register_state(const ChipState& save) {
        capacitor_.register_state(save);
        save("discharging", discharging_);
    }
    void after_load() { capacitor_.after_load(); }

private:
    static constexpr int lower_threshold = 0x2aaa;
    static constexpr int upper_threshold = 0x5554;

    Capacitor capacitor_;
    bool discharging_ = false;
};

class SweptTone {
public:
    int next(u8 latch) {
        // A swing is 0x5554 - 0x2aaa = 10922 steps, so a higher setting sweeps more slowly:
        // setting 0 rises in about 0.5 ms, setting 3 in 10922 / 144883 = 75 ms.
        constexpr int vco1_charge[] = {21442805, 446725, 212305, 144883};
        constexpr int vco1_discharge[] = {31520923, 656685, 312088, 212979};
        const u32 sweep = bits(latch, 4, 2);
        const bool vco1 = vco1_.run(vco1_charge[sweep], vco1_discharge[sweep]);
        // The slow one: it rises for 10922 / 2764, about 4 seconds, and falls for about 2.
        const bool vco2 = vco2_.run(2764, 5529);

        // At most one of these two acts, as the level lies on one side of the target and stops
        // there. They use the aim of the sample before; the new one is worked out afterwards from
        // the level they leave.
        control_.raise(speed_, target_);
        control_.lower(speed_, target_);
        aim_control(vco1, vco2);

        const int level = control_.level;
        // A divider weighs the control voltage by 10/61 and the first oscillator's output by
        // 51/61. At level 0 that gives 27395 or 0, and the next line turns the full range into
        // 8000 to 23999 steps a second.
        const int voltage = vco1 ? level + (SUPPLY - level) * 51 / 61 : level * 10 / 61;
        // A preset of p toggles the output every 16 - p steps, so at 8000 steps a second a preset
        // of 0 sounds at 8000 / 32 = 250 Hz.
        const bool high = divider_.run(voltage * 16000 / 32768 + 8000, bits(latch, 0, 4));
        // Bit 5 is also the upper bit of the sweep, so settings 2 and 3 sound at half the
        // amplitude.
        return square_wave(high, bit(latch, 5) ? 0x3fff : 0x7fff);
    }

    // The target and the speed are saved too, because the next sample moves the capacitor by them
    // before it works them out again.
    void register_state(const ChipState& save) {
        vco1_.register_state(save.part("vco 1."));
        vco2_.register_state(save.part("vco 2."));
        control_.register_state(save.part("control."));
        save("target", target_);
        save("speed", speed_);
        divider_.register_state(save.part("divider."));
    }
    void after_load() {
        vco1_.after_load();
        vco2_.after_load();
        control_.after_load();
        target_ = std::clamp(target_, 0, SUPPLY);
        speed_ = std::clamp(speed_, 0, SUPPLY);
        divider_.after_load();
    }

private:
    // Each oscillator pulls at the control capacitor through a resistor of its own.
    void aim_control(bool vco1, bool vco2) {
        // Shares of the remaining gap that are covered in a second. With both resistors pulling
        // the same way their rates add up: 0.164 + 0.196 = 0.36.
        constexpr double through_vco1 = 0.16393442622950818;
        constexpr double through_vco2 = 0.196078431372549;
        constexpr double through_both = 0.36001008028224785;
        constexpr int targets[2][2] = {{0, 0x3ae0}, {0x451e, SUPPLY}};

        target_ = targets[vco2][vco1];
        const bool rising = control_.level <= target_;
        // When the outputs differ, the rate is that of the oscillator pulling towards the target:
        // the high one on the way up, the low one on the way down. With `vco1` high, `vco2` low
        // and the level at 0, the target is 0x3ae0 = 15072 and the speed 15072 * 0.1639 = 2471.
        const double rate = vco1 == vco2     ? through_both
                            : vco1 == rising ? through_vco1
                                             : through_vco2;
        speed_ = rounded(std::abs(target_ - control_.level) * rate);
    }

    Astable vco1_;
    Astable vco2_;
    Capacitor control_;
    int target_ = 0;
    int speed_ = 0;
    Divider divider_;
};

class BentTone {
public:
    // The capacitor sets the divider's speed, and bit 4 pulls it down about five times as fast
    // (18.2 of the gap a second) as it recovers (3.5). At `floor` the speed is 16645 * 10212 /
    // 32768 = 5187 steps a second.
    int next(u8 latch) {
        constexpr int top = 0x8d0d;
        constexpr int floor = 0x4105;
        if (bit(latch, 4)) {
            // Below `floor`, as at the start, this speed is negative, but `lower` then leaves the
            // level and its pacer alone.
            c7_.lower(rounded((c7_.level - floor) * 12 * 1.5170087015619123), floor);
        } else {
            c7_.raise(rounded((top - c7_.level) * 12 * 0.29411764705882354), top);
        }
        const bool high = divider_.run(c7_.level * 10212 / 32768, bits(latch, 0, 4));
        return square_wave(high, bit(latch, 5) ? 0x745c : 0x7fff);
    }

    void register_state(const ChipState& save) {
        c7_.register_state(save.part("c7."));
        divider_.register_state(save.part("divider."));
    }
    void after_load() {
        c7_.after_load();
        divider_.after_load();
    }

private:
    Capacitor c7_;
    Divider divider_;
};

// Two envelopes gate the noise, one as it is and one through a low-pass. Their mean is its clock.
class Explosion {
public:
    int next(u8 latch) {
        // This capacitor works upside down: it charges while bit 6 is clear, and `bright` is what
        // it lacks. The bright noise therefore swells over some 0.14 s and is cut within about 9
        // ms, whereas the low noise starts fast and dies away over some 0.3 s.
        follow(c24_, !bit(latch, 6), 7.352941176470588);
        follow(c25_, bit(latch, 7), 3.128911138923655);
        const int bright = SUPPLY - c24_.level;
        const int low = c25_.level;

        // Louder noise is also higher: the clock runs from 588 steps a second in silence to 6912
        // with both envelopes full.
        noise_.run((bright + low) / 2 * 6325 / 32768 + 588);
        // The low-pass is a sample and hold that picks up the noise 400 times a second, so it has
        // to come after the noise has run.
        if (lowpass_clock_.steps(400) > 0) lowpassed_ = noise_.output;
        return (noise_.output ? 0 : bright) + (lowpassed_ ? 0 : low);
    }

    void register_state(const ChipState& save) {
        c24_.register_state(save.part("c24."));
        c25_.register_state(save.part("c25."));
        noise_.register_state(save.part("noise."));
        lowpass_clock_.register_state(save.part("lowpass."));
        save("lowpassed", lowpassed_);
    }
    void after_load() {
        c24_.after_load();
        c25_.after_load();
        noise_.after_load();
        lowpass_clock_.after_load();
    }

private:
    // The speed shrinks with the gap that is left, which makes both directions exponential.
    static void follow(Capacitor& capacitor, bool charging, double discharge_rate) {
        if (charging) {
            capacitor.raise(rounded((SUPPLY - capacitor.level) * 110.57054400707652));
        } else {
            capacitor.lower(rounded(capacitor.level * discharge_rate));
        }
    }

    Capacitor c24_;
    Capacitor c25_;
    NoiseSource noise_;
    Pacer lowpass_clock_;
    bool lowpassed_ = false;
};

struct {
    int channel = NO_CHANNEL;
    u8 latch_a = 0;
    u8 latch_b = 0;
    SweptTone tone1;
    BentTone tone2;
    Explosion noise;
} sound;

void phoenix_sound_update(int, StreamBuffer buffer) {
    for (i16& sample : buffer) {
        const int tones = sound.tone1.next(sound.latch_a) + sound.tone2.next(sound.latch_b);
        // The tones span -65534 to 65534 and the noise 0 to 65534, so the quarter lies between
        // -16383 and 32767.
        sample = clip_sample((tones + sound.noise.next(sound.latch_a)) / 4);
    }
}

void phoenix_sound_after_load() {
    sound.tone1.after_load();
    sound.tone2.after_load();
    sound.noise.after_load();
}

void register_phoenix_sound_state() {
    const ChipState save{"phoenix sound", 0};
    save("latch a", sound.latch_a);
    save("latch b", sound.latch_b);
    sound.tone1.register_state(save.part("tone 1."));
    sound.tone2.register_state(save.part("tone 2."));
    sound.noise.register_state(save.part("noise."));
    ss_register_postload_func(phoenix_sound_after_load);
}

bool phoenix_sh_start(const SoundSlot&) {
    // Clears what an earlier run left in the latches and capacitors, and has to come before the
    // channel is stored in the same struct.
    sound = {};
    sound.channel =
        stream_create("Custom", 50, Machine->audio_sample_rate, 0, phoenix_sound_update);
    register_phoenix_sound_state();
    return sound.channel != NO_CHANNEL;
}

void phoenix_sh_update() { stream_catch_up(sound.channel); }

}  // namespace

// The header's `extern` declaration gives this constant external linkage, which constexpr alone
// would not.
constexpr CustomSoundInterface phoenix_sound{.start = phoenix_sh_start,
                                             .update = phoenix_sh_update};

void phoenix_sound_control_a_w(u32, u8 data) {
    if (data == sound.latch_a) return;
    // The samples up to now have to be made with the old latch, so the stream catches up before
    // the value changes.
    stream_catch_up(sound.channel);
    sound.latch_a = data;
}

void phoenix_sound_control_b_w(u32, u8 data) {
    // A repeated value leaves the organ alone as well, so its tune is not selected again.
    if (data == sound.latch_b) return;
    stream_catch_up(sound.channel);
    sound.latch_b = data;
    TMS36XX_select_tune(0, data >> 6);
}

}  // namespace vesk
