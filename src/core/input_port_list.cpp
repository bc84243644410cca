/*
 * Turns a driver's rows into live entries, then finds the keys and name in force for each.
 * Allocation stores a placeholder code where the type's usual keys apply. The lookups resolve it
 * against the defaults table at each call, so a change to that table needs no new allocation. Both
 * rely on the order of entries, with a settings row directly behind its control.
 */
#include "core/input_port_list.h"

#include "base/log.h"
#include "core/input_defaults.h"
#include "core/run_options.h"

namespace vesk {
namespace {

constexpr InputSeq no_keys;

bool is_extension(u32 type) { return input_type(type) == IPT_EXTENSION; }

InputSeq initial_keys(u32 type) {
    const bool has_keys = type != PORT_START && input_type(type) != IPT_DIP_NAME &&
                          input_type(type) != IPT_DIP_SETTING;
    return has_keys ? InputSeq{INPUT_CODE_DEFAULT} : no_keys;
}

InputSeq overriding_keys(InputCode key, InputCode joystick) {
    if (key == INPUT_CODE_NONE) return {joystick};
    // One of the two is no plain key or button, so they cannot be joined as alternatives and `key`
    // stands alone.
    if (key >= STANDARD_CODE_COUNT || joystick >= STANDARD_CODE_COUNT) return {key};
    return {key, INPUT_CODE_OR, joystick};
}

// A settings row takes its flags and its place among the defaults from the control before it.
const InputPort& control_of(const InputPort& entry) {
    return is_extension(entry.type) ? (&entry)[-1] : entry;
}

const InputPortDefault& default_of(const InputPort& entry) {
    const u32 type = control_of(entry).type;
    // Other flags are dropped, because the table is searched by type and player only.
    return input_type_default(input_type(type) | (type & IPF_PLAYER_MASK),
                              is_extension(entry.type));
}

}  // namespace

std::vector<InputPort> input_port_allocate(std::span<const InputPortDef> definitions) {
    std::vector<InputPort> entries;
    size_t next = 0;
    const auto peek_type = [&] {
        return next < definitions.size() ? definitions[next].type : IPT_END;
    };
    const auto take_entry = [&] {
        const InputPortDef& row = definitions[next++];
        entries.push_back(
            {row.mask, row.default_value, row.type, row.name, initial_keys(row.type)});
    };

    while (peek_type() != IPT_END) {
        if (is_extension(peek_type())) {
            ++next;  // it belongs to nothing
            continue;
        }

        const size_t group = entries.size();
        take_entry();
        if (input_is_analog(entries[group].type)) {
            if (!is_extension(peek_type())) fatal_error("An analog input has no settings row\n");
            take_entry();
        }
        // For a control, the first row of keys goes to the control and the second to its settings
        // row. A bit takes one, and any further row is skipped by the loop above.
        for (size_t entry = group; entry < entries.size() && peek_type() == IPT_EXTENSION;
             ++entry) {
            const InputPortDef& keys = definitions[next++];
            entries[entry].seq = overriding_keys(keys.mask, keys.default_value);
        }
    }

    entries.push_back({.type = IPT_END});
    // `input_port_seq` steps back without a bounds check, so the first entry must not refer to one
    // before it.
    if (entries[0].seq.first() == INPUT_CODE_SAME_AS_PREVIOUS) entries[0].seq = no_keys;
    return entries;
}

const InputSeq& input_port_seq(const InputPort& entry) {
    const InputPort* owner = &entry;
    while (owner->seq.first() == INPUT_CODE_SAME_AS_PREVIOUS) --owner;

    // The flags come from the entry that owns the keys, so entries sharing them are disabled
    // together with it.
    const u32 flags = control_of(*owner).type;
    if (flags & IPF_UNUSED_BITS || (flags & IPF_CHEAT_ONLY && !run_options.cheat)) return no_keys;
    return owner->seq.first() == INPUT_CODE_DEFAULT ? default_of(*owner).seq : owner->seq;
}

const char* input_port_name(const InputPort& entry) {
    return entry.name ? entry.name : default_of(entry).name;
}

}  // namespace vesk
