/*
 * Keeps the CPU and sound slots of a board description packed at the front of their arrays. The
 * first free slot ends the used part, so adding writes there, finding searches up to it, and
 * removing closes the gap.
 */
#include "core/machine_description.h"

#include <algorithm>

#include "base/log.h"
#include "core/machine.h"

namespace vesk {

MachineRecord running_machine;

namespace {

// Only the slots in use are searched, so that the empty tag finds the first untagged slot a
// constructor added rather than a free one.
template <typename Slots>
auto* find_tagged(Slots& slots, size_t used, std::string_view tag, const char* complaint) {
    const auto end = slots.begin() + ptrdiff_t(used);
    const auto slot = std::ranges::find(slots.begin(), end, tag, &Slots::value_type::tag);
    const bool found = slot != end;
    if (!found) error_log_printf(complaint, std::string(tag).c_str());
    return found ? &*slot : nullptr;
}

// Moves the later slots down by one and frees the last: A, B, C without B becomes A, C, free.
// Pointers to the slots behind the removed one then see their neighbour's data.
template <typename Slot, size_t N>
void remove_slot(std::array<Slot, N>& slots, Slot* slot) {
    if (!slot) return;
    std::copy(slot + 1, slots.data() + N, slot);
    slots.back() = {};
}

}  // namespace

std::span<const CpuSlot> MachineDescription::used_cpus() const {
    // The search goes by `type()`, which masks the flag bits; with no free slot it ends at the
    // array's end.
    return {cpus.begin(), std::ranges::find(cpus, CPU_DUMMY, &CpuSlot::type)};
}

std::span<const SoundSlot> MachineDescription::used_sounds() const {
    return {sounds.begin(), std::ranges::find(sounds, 0, &SoundSlot::sound_type)};
}

MachineDescription build_machine_description(MachineConstructor construct) {
    MachineDescription md;
    // Without a constructor the description keeps its defaults.
    if (construct) construct(md);
    return md;
}

CpuSlot* mdesc_add_cpu(MachineDescription& md, std::string_view tag, u32 type, int clock) {
    const size_t used = md.used_cpus().size();
    if (used == md.cpus.size()) {
        error_log_printf("Out of CPU's!\n");
        return nullptr;
    }
    // The tag is a view, so its characters must outlive the description.
    md.cpus[used] = {.cpu_type = type, .clock = clock, .tag = tag};
    return &md.cpus[used];
}

CpuSlot* mdesc_find_cpu(MachineDescription& md, std::string_view tag) {
    return find_tagged(md.cpus, md.used_cpus().size(), tag, "Can't find CPU '%s'!\n");
}

void mdesc_remove_cpu(MachineDescription& md, std::string_view tag) {
    // An unknown tag has been logged by then, and the null is ignored.
    remove_slot(md.cpus, mdesc_find_cpu(md, tag));
}

SoundSlot* mdesc_add_sound(MachineDescription& md, std::string_view tag, int type,
                           const void* interface) {
    const size_t used = md.used_sounds().size();
    if (used == md.sounds.size()) {
        error_log_printf("Out of sounds!\n");
        return nullptr;
    }
    md.sounds[used] = {type, interface, tag};
    return &md.sounds[used];
}

SoundSlot* mdesc_find_sound(MachineDescription& md, std::string_view tag) {
    return find_tagged(md.sounds, md.used_sounds().size(), tag, "Can't find sound '%s'!\n");
}

void mdesc_remove_sound(MachineDescription& md, std::string_view tag) {
    remove_slot(md.sounds, mdesc_find_sound(md, tag));
}

}  // namespace vesk
