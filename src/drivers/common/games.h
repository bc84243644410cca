// The rows of a driver's table of games. A clone names its parent and states what it changes; it
// shares the rest of its parent's record: the constructor, the ports, the ROMs and the flags.
//
//     constexpr GameRecord example{"example", "", "1983", "Example", "Acme",
//                                  construct_example, example_ports, example_roms, ORIENT_ROT90};
//
//     constexpr GameRecord games[] = {
//         example,
//         clone_of(example, "examplej", "Example (Japan)", {.rom_list = examplej_roms}),
//         clone_of(example, "examplea", "Example (earlier)", {.year = "1982"}),
//     };
//
// A clone whose parent lies in another file, or runs on other hardware, is a whole row of its own
// that names its parent in `parent_name`.
#pragma once

#include <optional>

#include "core/game_record.h"

namespace vesk {

// What a clone has of its own besides its name and description. The fields are those of GameRecord,
// in its order; a field left out is the parent's.
struct CloneChanges {
    const char* year = nullptr;
    const char* manufacturer = nullptr;
    std::optional<MachineConstructor> construct_fn;
    std::optional<std::span<const InputPortDef>> input_port_list;
    std::optional<RomList> rom_list;
    std::optional<u32> flags;
    std::optional<void (*)()> init_fn;  // `.init_fn = nullptr` for a clone that needs none
};

// `compiled_from` is the file of the clone's row, which need not be its parent's.
constexpr GameRecord clone_of(const GameRecord& parent, const char* name, const char* description,
                              const CloneChanges& changes = {},
                              const char* compiled_from = __builtin_FILE()) {
    GameRecord clone = parent;
    clone.name = name;
    clone.parent_name = parent.name;
    clone.description = description;
    if (changes.year) clone.year = changes.year;
    if (changes.manufacturer) clone.manufacturer = changes.manufacturer;
    clone.construct_fn = changes.construct_fn.value_or(parent.construct_fn);
    clone.input_port_list = changes.input_port_list.value_or(parent.input_port_list);
    clone.rom_list = changes.rom_list.value_or(parent.rom_list);
    clone.flags = changes.flags.value_or(parent.flags);
    clone.init_fn = changes.init_fn.value_or(parent.init_fn);
    clone.compiled_from = compiled_from;
    return clone;
}

}  // namespace vesk
