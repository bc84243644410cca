// The save-state registry, and the file image made from it:
//
//    0  "VESKSAVE"
//    8  version, 1
//    9  flags
//   10  the game's name, padded with zeros to 10 bytes
//   20  signature, little-endian: the CRC-32 of the registry's shape
//   24  every entry's items, ordered by module, instance and name
#include "core/save_state.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "base/bits.h"
#include "base/log.h"
#include "core/cpu_interface.h"
#include "core/hooks.h"
#include "core/machine.h"
#include "core/state_image.h"

namespace vesk {
namespace {

// Keeps a registry of the memory a machine wants saved, and turns it into one flat byte image and
// back. Registration stores pointers, so saving reads the owners' live memory and loading writes
// it. Both directions walk the registry in its sorted order, which alone decides where an entry
// lies in the image; the signature therefore has to match before a load. The walk is repeated for
// each tag, so that a CPU's entries are copied in that CPU's context, after its presave functions
// on a save and before its post-load functions on a load.
constexpr std::string_view magic = "VESKSAVE";
constexpr u8 version = 1;
constexpr size_t version_offset = 8;
constexpr size_t flags_offset = 9;
constexpr size_t name_offset = 10;
// One less than the field's 10 bytes, so that the byte at offset 19 stays zero and ends even a
// name of full length.
constexpr size_t name_length = 9;
constexpr size_t signature_offset = 20;
constexpr size_t header_size = 24;

constexpr u8 flag_sound_off = 0x01;
// Honoured when loading; `state_image_save` does not set it.
constexpr u8 flag_big_endian = 0x02;

constexpr int instance_count = 25;

struct SaveStateEntry {
    SaveStateType type;
    u8* data;
    size_t count;
    int tag;
    bool holds_flags = false;

    size_t item_size() const {
        // Indexed by `SaveStateType`, so the two must keep the same order: SS_TYPE_UINT16 is 3 and
        // gives 2 bytes, SS_TYPE_DOUBLE is 7 and gives 8.
        constexpr size_t sizes[] = {1, 1, 2, 2, 4, 4, 4, 8};
        return sizes[type];
    }
    size_t size() const { return item_size() * count; }
};

using SaveStateModule = std::array<std::map<std::string, SaveStateEntry>, instance_count>;

struct SaveStateFunc {
    void (*function)();
    int tag;

    // The tag counts too: one function may be registered under several tags, once under each.
    bool operator==(const SaveStateFunc&) const = default;
};

// The maps sort by name, so the image's layout does not depend on the order in which entries are
// registered.
struct Registry {
    std::map<std::string, SaveStateModule> modules;
    std::vector<SaveStateFunc> presave;
    std::vector<SaveStateFunc> postload;
    std::vector<SaveStateFunc> early_postload;  // in the order of registration
    int tag = 0;
    int generation = 0;
} registry;

void add(std::string_view module, int instance, std::string_view name,
         const SaveStateEntry& entry) {
    // An instance outside 0 to 24 makes `at` throw std::out_of_range.
    auto& entries = registry.modules[std::string(module)].at(instance);
    // On a duplicate `emplace` changes nothing: the first registration stays and the new one is
    // dropped with a log line.
    if (!entries.emplace(name, entry).second) {
        error_log_printf("Duplicate save state registration entry (%s, %d, %s)\n",
                         std::string(module).c_str(), instance, std::string(name).c_str());
    }
}

void add_function(std::vector<SaveStateFunc>& list, void (*function)()) {
    const SaveStateFunc entry{function, registry.tag};
    if (std::ranges::find(list, entry) != list.end()) {
        fatal_error("Duplicate save state function (%d, %p)\n", entry.tag,
                    reinterpret_cast<void*>(function));
    }
    // Putting the newest in front is what makes a plain walk run in reverse order of registration.
    list.insert(list.begin(), entry);
}

void call_functions(const std::vector<SaveStateFunc>& list, int tag) {
    for (const SaveStateFunc& entry : list) {
        if (entry.tag == tag) entry.function();
    }
}

// Calls `visit` with each entry and its place in the image. Gives the image's size.
template <typename Visitor>
size_t for_each_entry(Visitor visit) {
    // Entries are packed without padding: three 16-bit items that come first take offsets 24 to
    // 29, and the next entry starts at 30, whatever its type. Items may thus be misaligned in the
    // image and have to be copied as bytes.
    size_t offset = header_size;
    for (const auto& [module_name, module] : registry.modules) {
        for (const auto& instance : module) {
            for (const auto& [name, entry] : instance) {
                // An empty entry has no bytes to copy, and if it came last its offset would lie
                // past the image's end, where a visitor must not index.
                if (entry.count != 0) visit(entry, offset);
                offset += entry.size();
            }
        }
    }
    return offset;
}

size_t image_size() {
    return for_each_entry([](const SaveStateEntry&, size_t) {});
}

// A CPU's entries are copied while that CPU is active.
template <typename Visitor>
void for_each_tag(Visitor visit) {
    // Tag 0 is finished before any CPU's turn, so its post-load functions run while the CPUs' own
    // entries still hold their old values.
    visit(0);
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        const CpuContextScope context(cpu);
        activecpu_reset_banking();
        visit(cpu + 1);
    }
}

// Covers names, instances, types and counts, but neither values nor tags. Renaming an entry,
// resizing it or changing its type, even from signed to unsigned, makes earlier files
// incompatible. Empty entries count as well, though they take no room in the image.
u32 signature() {
    std::string shape;
    for (const auto& [module_name, module] : registry.modules) {
        shape += module_name + '\0';
        for (int instance = 0; instance < instance_count; ++instance) {
            shape += char(instance);
            for (const auto& [name, entry] : module[instance]) {
                u8 count[4];
                // A fixed byte order gives the same signature on every host: a count of 3 goes in
                // as 03 00 00 00.
                store_le(count, u32(entry.count));
                shape += name + '\0' + char(entry.type);
                shape.append(std::begin(count), std::end(count));
            }
        }
    }
    return u32(crc32_z(0, reinterpret_cast<const u8*>(shape.data()), shape.size()));
}

std::array<u8, name_length> padded_game_name() {
    std::array<u8, name_length> field{};
    // A name of twelve characters keeps its first nine; a shorter one is followed by zeros.
    std::ranges::copy(std::string_view(Machine->game->name).substr(0, name_length), field.begin());
    return field;
}

bool image_fits_machine(std::span<const u8> image) {
    // The length comes first, because the later checks read header fields without testing bounds.
    // The size is compared last, since `image_size` describes the file only once the signature has
    // shown that both have the same shape.
    if (image.size() < header_size || std::memcmp(image.data(), magic.data(), magic.size()) != 0) {
        ui_popup_message("Error: This is not a vesk save file");
    } else if (image[version_offset] != version) {
        ui_popup_message("Error: Wrong version in save file (%d, 1 expected)",
                         image[version_offset]);
    } else if (const u32 found = load_le<u32>(&image[signature_offset]); found != signature()) {
        ui_popup_message("Error: Incompatible save file (signature %08x, expected %08x)", found,
                         signature());
    } else if (!std::ranges::equal(image.subspan(name_offset, name_length), padded_game_name())) {
        ui_popup_message("Error: This save file belongs to another game");
    } else if (image.size() < image_size()) {
        ui_popup_message("Error: This save file is incomplete");
    } else if (image.size() > image_size()) {
        // What follows the entries is no part of this machine's state: a file of another
        // program, or one damaged by whatever wrote past its end.
        ui_popup_message("Error: This save file is too long");
    } else {
        return true;
    }
    return false;
}

// Only warns; the load goes ahead either way.
void warn_about_sound(bool saved_with_sound) {
    const bool has_sound = Machine->audio_sample_rate != 0;
    if (has_sound && !saved_with_sound) {
        ui_popup_message(
            "Warning: Game was saved with sound off, but sound is on.  Result may be interesting.");
    } else if (!has_sound && saved_with_sound) {
        ui_popup_message(
            "Warning: Game was saved with sound on, but sound is off.  Result may be interesting.");
    }
}

void load_entry(const SaveStateEntry& entry, const u8* source, bool big_endian) {
    if (entry.holds_flags) {
        // Any byte but 0 becomes 1, since a bool holding another value is undefined behaviour in
        // C++.
        std::transform(source, source + entry.count, entry.data, [](u8 byte) { return byte != 0; });
        return;
    }
    std::memcpy(entry.data, source, entry.size());
    // SS_TYPE_INT items keep the file's byte order even when the file is marked big-endian. For
    // the others each item is turned round on its own: 12 34 becomes 34 12, and single bytes stay
    // as they are.
    if (!big_endian || entry.type == SS_TYPE_INT) return;
    for (u8* item = entry.data; item != entry.data + entry.size(); item += entry.item_size()) {
        std::reverse(item, item + entry.item_size());
    }
}

}  // namespace

void state_save_add_entry(std::string_view module, int instance, std::string_view name,
                          SaveStateType type, void* data, size_t count) {
    // The tag in force now is stored with the entry; a later `state_save_set_tag` does not move
    // it.
    add(module, instance, name, {type, static_cast<u8*>(data), count, registry.tag});
}

void state_save_add_flags(std::string_view module, int instance, std::string_view name, bool* data,
                          size_t count) {
    add(module, instance, name,
        {SS_TYPE_UINT8, reinterpret_cast<u8*>(data), count, registry.tag, true});
}

void ss_register_presave_func(void (*function)()) { add_function(registry.presave, function); }
void ss_register_postload_func(void (*function)()) { add_function(registry.postload, function); }

void ss_register_early_postload_func(void (*function)()) {
    add_function(registry.early_postload, function);
}
void state_save_set_tag(int tag) { registry.tag = tag; }
int state_save_get_tag() { return registry.tag; }
void state_save_reset() {
    const int generation = registry.generation;
    // The assignment also returns the tag to 0; only the generation is carried over, one higher.
    registry = {.generation = generation + 1};
}

int state_save_generation() { return registry.generation; }

std::vector<std::span<const u8>> state_save_held_memory() {
    std::vector<std::span<const u8>> memory;
    // The spans view the live memory rather than a copy, and entries with a count of 0 are left
    // out.
    for_each_entry([&](const SaveStateEntry& entry, size_t) {
        memory.emplace_back(entry.data, entry.size());
    });
    return memory;
}

std::string state_save_entry_at(size_t offset) {
    if (offset < header_size) return "header";
    size_t start = header_size;
    for (const auto& [module_name, module] : registry.modules) {
        for (int instance = 0; instance < instance_count; ++instance) {
            for (const auto& [name, entry] : module[instance]) {
                // This walk must keep to the order of `for_each_entry`. If the first entry has 6
                // bytes, offsets 24 to 29 name it and 30 names the next; an empty entry can't
                // match, as `offset` is never below `start` here.
                if (offset < start + entry.size()) {
                    return module_name + ' ' + std::to_string(instance) + ' ' + name;
                }
                start += entry.size();
            }
        }
    }
    return {};
}

std::vector<u8> state_image_save() {
    // The vector starts zeroed, which supplies the padding after the game's name.
    std::vector<u8> image(image_size());
    std::ranges::copy(magic, image.begin());
    image[version_offset] = version;
    image[flags_offset] = Machine->audio_sample_rate == 0 ? flag_sound_off : 0;
    std::ranges::copy(padded_game_name(), &image[name_offset]);
    store_le(&image[signature_offset], signature());

    for_each_tag([&](int tag) {
        // Presave functions bring registered variables up to date, as the scheduler's does with
        // its `saved_` fields, so they must run before the copy.
        call_functions(registry.presave, tag);
        for_each_entry([&](const SaveStateEntry& entry, size_t offset) {
            if (entry.tag == tag) std::memcpy(&image[offset], entry.data, entry.size());
        });
    });
    return image;
}

bool state_image_load(std::span<const u8> image) {
    // A refused image leaves the machine as it was, for nothing has been written yet.
    if (!image_fits_machine(image)) return false;
    const u8 flags = image[flags_offset];
    warn_about_sound(!(flags & flag_sound_off));

    for_each_tag([&](int tag) {
        for_each_entry([&](const SaveStateEntry& entry, size_t offset) {
            if (entry.tag == tag) load_entry(entry, &image[offset], flags & flag_big_endian);
        });
        // `add_function` puts the newest in front here too, so walking backwards gives the order
        // of registration.
        for (auto early = registry.early_postload.rbegin(); early != registry.early_postload.rend();
             ++early) {
            if (early->tag == tag) early->function();
        }
        // Runs once all entries of this tag are restored and the early functions are done, so
        // these functions can rely on both.
        call_functions(registry.postload, tag);
    });
    return true;
}

}  // namespace vesk
