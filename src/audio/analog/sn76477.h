// Texas Instruments SN76477 complex sound generator: a slow oscillator (SLF), a voltage-controlled
// one (VCO) and filtered noise, gated together under an attack and decay envelope. It has no
// registers: resistors and capacitors time it, and logic levels on its pins choose what is heard.
// It starts inhibited, and has no reset.
#pragma once

#include "audio/sound_type.h"

namespace vesk {

inline constexpr int MAX_SN76477 = 4;

// Each array has an entry for each chip, in ohms, farads or volts; 0 is a part not fitted.
struct SN76477Interface {
    static constexpr SoundType sound_type = SOUND_SN76477;

    int num = 0;
    int mixing_level[MAX_SN76477]{};
    double noise_res[MAX_SN76477]{};
    double filter_res[MAX_SN76477]{};
    double filter_cap[MAX_SN76477]{};
    double decay_res[MAX_SN76477]{};
    double attack_decay_cap[MAX_SN76477]{};
    double attack_res[MAX_SN76477]{};
    double amplitude_res[MAX_SN76477]{};
    double feedback_res[MAX_SN76477]{};
    double vco_voltage[MAX_SN76477]{};
    double vco_cap[MAX_SN76477]{};
    double vco_res[MAX_SN76477]{};
    double pitch_voltage[MAX_SN76477]{};
    double slf_res[MAX_SN76477]{};
    double slf_cap[MAX_SN76477]{};
    double oneshot_cap[MAX_SN76477]{};
    double oneshot_res[MAX_SN76477]{};
};

// The pin is active low: true silences the chip.
void SN76477_enable_w(int chip, bool inhibit);

// Pins C, B and A as a number: 0 VCO, 1 SLF, 2 noise, 3 VCO and noise, 4 SLF and noise, 5 all
// three, 6 SLF and VCO, 7 nothing.
void SN76477_mixer_w(int chip, int mode);
void SN76477_mixer_a_w(int chip, bool level);
void SN76477_mixer_b_w(int chip, bool level);
void SN76477_mixer_c_w(int chip, bool level);

// Pins 2 and 1 as a number: 0 paced by the VCO, 1 one-shot, 2 none, 3 by every other VCO cycle.
void SN76477_envelope_w(int chip, int mode);
void SN76477_envelope_1_w(int chip, bool level);
void SN76477_envelope_2_w(int chip, bool level);

// Whether the SLF steers the VCO, in place of the external voltage.
void SN76477_vco_w(int chip, bool from_slf);

// For boards that clock the noise themselves, and fit no `noise_res`.
void SN76477_noise_clock_w(int chip, bool level);

// For boards that switch parts in and out.
void SN76477_noise_res_w(int chip, double ohms);
void SN76477_filter_res_w(int chip, double ohms);
void SN76477_filter_cap_w(int chip, double farads);
void SN76477_decay_res_w(int chip, double ohms);
void SN76477_attack_decay_cap_w(int chip, double farads);
void SN76477_attack_res_w(int chip, double ohms);
void SN76477_amplitude_res_w(int chip, double ohms);
void SN76477_feedback_res_w(int chip, double ohms);
void SN76477_vco_voltage_w(int chip, double volts);
void SN76477_vco_cap_w(int chip, double farads);
void SN76477_vco_res_w(int chip, double ohms);
void SN76477_pitch_voltage_w(int chip, double volts);
void SN76477_slf_res_w(int chip, double ohms);
void SN76477_slf_cap_w(int chip, double farads);
void SN76477_oneshot_cap_w(int chip, double farads);
void SN76477_oneshot_res_w(int chip, double ohms);

}  // namespace vesk
