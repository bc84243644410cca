// Every row is defined beside its chip.
#include "audio/sound_system.h"

namespace vesk {

// A const object at namespace scope has internal linkage unless it is declared extern, so a row's
// definition needs the word too before the linker can join it to its declaration here. This row
// leaves its hooks null, and a slot of this type therefore fails to start.
extern const SoundTypeInfo sound_type_none;
extern const SoundTypeInfo sound_type_custom;
extern const SoundTypeInfo sound_type_samples;
extern const SoundTypeInfo sound_type_dac;
extern const SoundTypeInfo sound_type_discrete;
extern const SoundTypeInfo sound_type_ay8910;
extern const SoundTypeInfo sound_type_ym2203;
extern const SoundTypeInfo sound_type_ym2151;
extern const SoundTypeInfo sound_type_ym2608;
// Variants have rows and type numbers of their own. sound_type_set_volume() compares the number
// exactly, so a volume set for SOUND_YM2610 leaves SOUND_YM2610B as it was.
extern const SoundTypeInfo sound_type_ym2610;
extern const SoundTypeInfo sound_type_ym2610b;
extern const SoundTypeInfo sound_type_ym2612;
extern const SoundTypeInfo sound_type_ym3438;
extern const SoundTypeInfo sound_type_ym2413;
extern const SoundTypeInfo sound_type_ym3812;
extern const SoundTypeInfo sound_type_ym3526;
extern const SoundTypeInfo sound_type_ymz280b;
extern const SoundTypeInfo sound_type_y8950;
extern const SoundTypeInfo sound_type_sn76477;
extern const SoundTypeInfo sound_type_sn76496;
extern const SoundTypeInfo sound_type_pokey;
extern const SoundTypeInfo sound_type_nintendo;
extern const SoundTypeInfo sound_type_astrocade;
extern const SoundTypeInfo sound_type_namco;
extern const SoundTypeInfo sound_type_tms36xx;
extern const SoundTypeInfo sound_type_tms5110;
extern const SoundTypeInfo sound_type_tms5220;
extern const SoundTypeInfo sound_type_vlm5030;
extern const SoundTypeInfo sound_type_adpcm;
extern const SoundTypeInfo sound_type_oki6295;
extern const SoundTypeInfo sound_type_msm5205;
extern const SoundTypeInfo sound_type_msm5232;
extern const SoundTypeInfo sound_type_upd7759;
// A row may leave hooks out: this one has no update, reset or clock query, so the frame loop
// passes it by and its clock reads as 0.
extern const SoundTypeInfo sound_type_hc55516;
extern const SoundTypeInfo sound_type_005289;
extern const SoundTypeInfo sound_type_007232;
extern const SoundTypeInfo sound_type_051649;
extern const SoundTypeInfo sound_type_053260;
extern const SoundTypeInfo sound_type_054539;
extern const SoundTypeInfo sound_type_sega_pcm;
extern const SoundTypeInfo sound_type_rf5c68;
extern const SoundTypeInfo sound_type_cem3394;
extern const SoundTypeInfo sound_type_c140;
extern const SoundTypeInfo sound_type_qsound;
extern const SoundTypeInfo sound_type_saa1099;
extern const SoundTypeInfo sound_type_ga20;
extern const SoundTypeInfo sound_type_es5505;
extern const SoundTypeInfo sound_type_es5506;
extern const SoundTypeInfo sound_type_bsmt2000;
// The last type before SOUND_TYPE_COUNT, which sizes the table; a new type goes above that count
// in the enum.
extern const SoundTypeInfo sound_type_x1010;

// The position of a row is its SoundType number: SOUND_DAC is 3, so its row is the fourth. Adding
// a type takes an enum value, a declaration and a row at the same place in the order. A row out of
// place makes sound_system_start() fail, as its `id` differs from its index. A row left out at the
// end would be a null pointer, which that check would follow.
const std::array<const SoundTypeInfo*, SOUND_TYPE_COUNT> sound_type_table = {
    &sound_type_none,     &sound_type_custom,   &sound_type_samples,   &sound_type_dac,
    &sound_type_discrete, &sound_type_ay8910,   &sound_type_ym2203,    &sound_type_ym2151,
    &sound_type_ym2608,   &sound_type_ym2610,   &sound_type_ym2610b,   &sound_type_ym2612,
    &sound_type_ym3438,   &sound_type_ym2413,   &sound_type_ym3812,    &sound_type_ym3526,
    &sound_type_ymz280b,  &sound_type_y8950,    &sound_type_sn76477,   &sound_type_sn76496,
    &sound_type_pokey,    &sound_type_nintendo, &sound_type_astrocade, &sound_type_namco,
    &sound_type_tms36xx,  &sound_type_tms5110,  &sound_type_tms5220,   &sound_type_vlm5030,
    &sound_type_adpcm,    &sound_type_oki6295,  &sound_type_msm5205,   &sound_type_msm5232,
    &sound_type_upd7759,  &sound_type_hc55516,  &sound_type_005289,    &sound_type_007232,
    &sound_type_051649,   &sound_type_053260,   &sound_type_054539,    &sound_type_sega_pcm,
    &sound_type_rf5c68,   &sound_type_cem3394,  &sound_type_c140,      &sound_type_qsound,
    &sound_type_saa1099,  &sound_type_ga20,     &sound_type_es5505,    &sound_type_es5506,
    &sound_type_bsmt2000, &sound_type_x1010,
};

}  // namespace vesk
