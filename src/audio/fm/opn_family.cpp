// The six sound types that are OPN chips: what each model has, and how its record wires it.
#include <vector>

#include "audio/chip.h"
#include "audio/fm/opn_chip.h"
#include "audio/fm/ym2203.h"
#include "audio/fm/ym2608.h"
#include "audio/fm/ym2610.h"
#include "audio/fm/ym2612.h"

namespace vesk {
namespace {

// clang-format off
//                           kind             name    divider prescaler busy  channels shifts  interval
constexpr OpnModel ym2203  {OpnKind::ym2203, "YM2203", 1,     true,  true,  0b000111, 0, 0,   0};
constexpr OpnModel ym2608  {OpnKind::ym2608, "YM2608", 2,     true,  false, 0b111111, 0, 8,   100};
constexpr OpnModel ym2610  {OpnKind::ym2610, "YM2610", 2,     false, false, 0b110110, 1, 9,   100};
// Differs from the YM2610 above only in the channels heard: all six, where 0b110110 leaves out
// those of bits 0 and 3. Both have the same kind, so they share one chip set, one timer callback,
// and one stop and reset.
constexpr OpnModel ym2610b {OpnKind::ym2610, "YM2610", 2,     false, false, 0b111111, 1, 9,   100};
constexpr OpnModel ym2612  {OpnKind::ym2612, "YM2612", 2,     false, false, 0b111111, 0, 0,   100};
// clang-format on

template <OpnKind Kind>
ChipSet<OpnChip, Kind == OpnKind::ym2203 ? MAX_YM2203 : 2> chips;

template <OpnKind Kind>
void timer_expired(int chip, FmTimer timer) {
    // The timers take a plain function at compile time, so the chip number has to lead back to the
    // object. This works because start_chip hands each chip's index in this set to its timers as
    // their number.
    chips<Kind>[chip].expire(timer);
}

template <const OpnModel& Model, typename Interface>
bool start_chip(OpnChip& chip, int n, const Interface& interface, const char* type_name) {
    constexpr OpnKind kind = Model.kind;
    OpnChip::Wiring wiring{n, interface.baseclock, interface.irq_handler[n]};
    if constexpr (kind != OpnKind::ym2612) wiring.ssg = &AY8910_ssg(n);
    if constexpr (kind == OpnKind::ym2608) {
        wiring.delta_t_rom = SampleRom::of_region(interface.adpcm_region[n]);
    } else if constexpr (kind == OpnKind::ym2610) {
        wiring.delta_t_rom = SampleRom::of_region(interface.delta_t_region[n]);
        wiring.adpcm_a_rom = SampleRom::of_region(interface.adpcm_a_region[n]);
    }

    std::vector<MixerInput> outputs;
    if constexpr (kind == OpnKind::ym2203) {
        // The first level of the pair is the SSG's, so the FM part takes the second.
        outputs = {
            {string_printf("%s #%d FM", type_name, n), second_level(interface.mixing_level[n])}};
    } else if constexpr (kind == OpnKind::ym2612) {
        // Both outputs get the same name and the same level as it stands, with no pair to split.
        // The YM3438 comes through here as well, and so carries the YM2612's name.
        outputs.assign(2, {string_printf("YM2612(%s) #%d", "FM", n), interface.mixing_level[n]});
    } else {
        const int levels = interface.fm_mixing_level[n];
        outputs = {{string_printf("%s #%d Ch%d", type_name, n, 1), first_level(levels)},
                   {string_printf("%s #%d Ch%d", type_name, n, 2), second_level(levels)}};
    }
    return chip.start<timer_expired<kind>>(Model, wiring, outputs);
}

template <const OpnModel& Model, typename Interface>
bool start(const SoundSlot& slot) {
    const auto& interface = sound_interface<Interface>(slot);
    // A set is filled by one record at most. As the sets go by kind, a YM2610 keeps a YM2610B from
    // starting, and a YM2612 a YM3438.
    if (chips<Model.kind>.size() != 0) return false;
    if constexpr (Model.kind != OpnKind::ym2612) {
        // The SSG parts have to be there before the chips, since start_chip stores a pointer to
        // each. If they fail, no chip is added.
        if (!AY8910_fm_start(slot, ssg_interface_of(interface))) return false;
    }
    register_state_hooks<chips<Model.kind>>();
    return chips<Model.kind>.add(interface.num, [&](OpnChip& chip, int n) {
        return start_chip<Model>(chip, n, interface, sound_type_name(slot));
    });
}

template <OpnKind Kind>
void stop() {
    // The chips go first because they hold pointers to the SSG parts stopped on the next line.
    chips<Kind>.clear();
    if (Kind != OpnKind::ym2612) AY8910_fm_stop();
}

template <OpnKind Kind>
void reset() {
    for (OpnChip& chip : chips<Kind>) chip.reset();
}

// The model is a template argument, so that start, stop and reset come out as functions with
// nothing left to pass but what the record's fields allow. The interface type supplies the id and
// the fields for the chip count and the clock.
template <const OpnModel& Model, typename Interface>
constexpr SoundTypeInfo opn_type(const char* name) {
    return {.id = Interface::sound_type,
            .name = name,
            .chip_count = interface_field<&Interface::num>,
            .chip_clock = interface_field<&Interface::baseclock>,
            .start = start<Model, Interface>,
            .stop = stop<Model.kind>,
            .reset = reset<Model.kind>};
}

}  // namespace

// A const at namespace scope is private to its file unless it is declared extern, which lets other
// files name these records.
extern const SoundTypeInfo sound_type_ym2203 = opn_type<ym2203, YM2203Interface>("YM2203");
extern const SoundTypeInfo sound_type_ym2608 = opn_type<ym2608, YM2608Interface>("YM2608");
extern const SoundTypeInfo sound_type_ym2610 = opn_type<ym2610, YM2610Interface>("YM2610");
extern const SoundTypeInfo sound_type_ym2610b = opn_type<ym2610b, YM2610BInterface>("YM2610B");
extern const SoundTypeInfo sound_type_ym2612 = opn_type<ym2612, YM2612Interface>("YM2612");
extern const SoundTypeInfo sound_type_ym3438 = opn_type<ym2612, YM3438Interface>("YM3438");

void YM2203_write(int chip, int port, u8 data) {
    // Two ports, so port 2 acts as port 0. The other chips keep two bits of the port and have
    // four.
    chips<OpnKind::ym2203>[chip].write(port & 1, data);
}
u8 YM2203_read(int chip, int port) { return chips<OpnKind::ym2203>[chip].read(port & 1); }

void YM2608_write(int chip, int port, u8 data) {
    chips<OpnKind::ym2608>[chip].write(port & 3, data);
}
u8 YM2608_read(int chip, int port) { return chips<OpnKind::ym2608>[chip].read(port & 3); }

void YM2610_write(int chip, int port, u8 data) {
    chips<OpnKind::ym2610>[chip].write(port & 3, data);
}
u8 YM2610_read(int chip, int port) { return chips<OpnKind::ym2610>[chip].read(port & 3); }

void YM2612_write(int chip, int port, u8 data) {
    chips<OpnKind::ym2612>[chip].write(port & 3, data);
}
u8 YM2612_read(int chip, int port) { return chips<OpnKind::ym2612>[chip].read(port & 3); }

}  // namespace vesk
