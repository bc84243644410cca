/*
 * Keeps every AY-8910 in one set, whether it has a sound slot of its own or is the SSG part of an
 * FM chip, and passes the boards' calls on by number. Both kinds start through the same path,
 * which appends them to the set and registers their state. An FM chip reaches its part by adding
 * its own number to the base noted when its slot started.
 */
#include "audio/psg/ay8910.h"

#include "audio/chip.h"
#include "audio/psg/ay8910_chip.h"

namespace vesk {
namespace {

ChipSet<AY8910Chip, MAX_AY8910> chips;
int ssg_base = 0;  // the number of the first FM chip's SSG part

bool start_chips(const SoundSlot& slot, const AY8910Interface& interface) {
    // The slot's arrays are indexed by i, which starts again at 0 for each slot, while the chip's
    // number is its place in the whole set.
    return chips.add(interface.num, [&](AY8910Chip& chip, int i) {
        return chip.start({
            .type_name = sound_type_name(slot),
            .number = chips.number_of(chip),
            .clock = interface.baseclock,
            .mixing_level = first_level(interface.mixing_level[i]),
            .ports = {{{interface.portAread[i], interface.portAwrite[i]},
                       {interface.portBread[i], interface.portBwrite[i]}}},
        });
    });
}

// The SSG parts of FM chips save their state as the chips of their own do.
bool start_saved_chips(const SoundSlot& slot, const AY8910Interface& interface) {
    register_state_hooks<chips>();
    // Taken before the set grows, so that only this slot's chips are registered here.
    const int first = chips.size();
    if (!start_chips(slot, interface)) return false;
    for (int number = first; number < chips.size(); ++number) chips[number].register_state();
    return true;
}

bool AY8910_sh_start(const SoundSlot& slot) {
    return start_saved_chips(slot, sound_interface<AY8910Interface>(slot));
}

void AY8910_sh_reset() {
    for (AY8910Chip& chip : chips) chip.reset();
}

}  // namespace

extern const SoundTypeInfo sound_type_ay8910{
    .id = SOUND_AY8910,
    .name = "AY-8910",
    .chip_count = interface_field<&AY8910Interface::num>,
    .chip_clock = interface_field<&AY8910Interface::baseclock>,
    .start = AY8910_sh_start,
    .stop = [] { chips.clear(); },
    .reset = AY8910_sh_reset,
};

void AY8910_write(int chip, u32 offset, u8 data) {
    if (bit(offset, 0)) {
        chips[chip].write(data);
    } else {
        chips[chip].select(data);
    }
}

u8 AY8910_read(int chip) { return chips[chip].read(); }
void AY8910_reset_chip(int chip) { chips[chip].reset(); }
void AY8910_set_clock(int chip, int clock) { chips[chip].set_clock(clock); }
void AY8910_set_volume(int chip, int channel, int volume) {
    chips[chip].set_volume(channel, volume);
}

bool AY8910_fm_start(const SoundSlot& slot, const AY8910Interface& ssg) {
    // Must be read before the new chips are added: with two already in the set, FM chip 1 finds
    // its part at 2 + 1 = 3.
    ssg_base = chips.size();
    return start_saved_chips(slot, ssg);
}

AY8910Chip& AY8910_ssg(int fm_chip) { return chips[ssg_base + fm_chip]; }

void AY8910_fm_stop() { chips.clear(); }

}  // namespace vesk
