// The kinds of sound hardware, and how a board names the ones it carries. Each kind has an
// interface record that knows its own type:
//
//     constexpr DACInterface dac_interface{.num = 1, .mixing_level = {50}};
//     mdesc_add_sound(md, "dac", dac_interface);
#pragma once

#include "audio/mixing_level.h"
#include "core/machine_description.h"

namespace vesk {

enum SoundType : int {
    SOUND_NONE,
    SOUND_CUSTOM,
    SOUND_SAMPLES,
    SOUND_DAC,
    SOUND_DISCRETE,
    SOUND_AY8910,
    SOUND_YM2203,
    SOUND_YM2151,
    SOUND_YM2608,
    SOUND_YM2610,
    SOUND_YM2610B,
    SOUND_YM2612,
    SOUND_YM3438,
    SOUND_YM2413,
    SOUND_YM3812,
    SOUND_YM3526,
    SOUND_YMZ280B,
    SOUND_Y8950,
    SOUND_SN76477,
    SOUND_SN76496,
    SOUND_POKEY,
    SOUND_NINTENDO,
    SOUND_ASTROCADE,
    SOUND_NAMCO,
    SOUND_TMS36XX,
    SOUND_TMS5110,
    SOUND_TMS5220,
    SOUND_VLM5030,
    SOUND_ADPCM,
    SOUND_OKI6295,
    SOUND_MSM5205,
    SOUND_MSM5232,
    SOUND_UPD7759,
    SOUND_HC55516,
    SOUND_005289,
    SOUND_007232,
    SOUND_051649,
    SOUND_053260,
    SOUND_054539,
    SOUND_SEGA_PCM,
    SOUND_RF5C68,
    SOUND_CEM3394,
    SOUND_C140,
    SOUND_QSOUND,
    SOUND_SAA1099,
    SOUND_GA20,
    SOUND_ES5505,
    SOUND_ES5506,
    SOUND_BSMT2000,
    SOUND_X1010,
    SOUND_TYPE_COUNT,
};

// The slot keeps the record's address, so a temporary is refused.
template <typename Interface>
SoundSlot* mdesc_add_sound(MachineDescription& md, std::string_view tag,
                           const Interface& interface) {
    return mdesc_add_sound(md, tag, Interface::sound_type, &interface);
}
template <typename Interface>
void mdesc_add_sound(MachineDescription&, std::string_view, const Interface&&) = delete;

// For a variant: puts another record, of any type, into the slot with that tag.
template <typename Interface>
void mdesc_replace_sound(MachineDescription& md, std::string_view tag, const Interface& interface) {
    if (SoundSlot* slot = mdesc_find_sound(md, tag))
        *slot = {Interface::sound_type, &interface, tag};
}
template <typename Interface>
void mdesc_replace_sound(MachineDescription&, std::string_view, const Interface&&) = delete;

template <typename Interface>
const Interface& sound_interface(const SoundSlot& slot) {
    return *static_cast<const Interface*>(slot.interface);
}

// "" and 0 where the type is unknown or has no such thing. The clock is that of the slot's chip
// numbered `chip` (the first unless said), in Hz: the chips of one slot may run at clocks of their
// own.
const char* sound_type_name(const SoundSlot& slot);
int sound_chip_count(const SoundSlot& slot);
int sound_chip_clock(const SoundSlot& slot, int chip = 0);

// A board's own sound code. Any of the three may be left out; `update` runs at the end of every
// frame, before the streams are finished.
struct CustomSoundInterface {
    static constexpr SoundType sound_type = SOUND_CUSTOM;

    bool (*start)(const SoundSlot& slot) = nullptr;  // false on failure
    void (*stop)() = nullptr;
    void (*update)() = nullptr;
};

}  // namespace vesk
