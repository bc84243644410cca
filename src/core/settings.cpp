// Both files pair what Vesk had built in with what the user chose, so that a choice lapses when the
// built-in setting that it replaced is no longer there.
#include "core/settings.h"

#include <algorithm>
#include <vector>

#include "core/cabinet.h"
#include "core/hooks.h"
#include "core/input_defaults.h"
#include "core/input_port.h"
#include "core/machine.h"
#include "core/osd_input.h"
#include "core/settings_file.h"

namespace vesk {
namespace {

constexpr SettingsKind defaults_kind{"VESKDEF", 7};
constexpr SettingsKind game_kind{"VESKCFG", 8};
constexpr std::string_view defaults_name = "default";

// The table of default keys as the platform left it.
std::vector<InputPortDefault> input_defaults_backup;

// Files that could not be read whole are left for the user to look at, not written over.
bool defaults_file_kept = false;
bool game_file_kept = false;

void tell_kept(const OsdFile& file) { osd_report_kept(file, "is damaged"); }

// --- The keys of all games: records of a type, its built-in keys and its chosen keys
// --------------

void settings_load_defaults() {
    input_defaults_reset();
    osd_customize_input_defaults(input_defaults());
    input_defaults_backup.assign(input_defaults().begin(), input_defaults().end());

    defaults_file_kept = false;
    const FileHandle file = osd_fopen(defaults_name, "", FT_CONFIG);
    if (!file) return;

    // The file ends where a record would begin; anything else is damage.
    SettingsReader reader(*file, defaults_kind);
    while (reader.ok() && !osd_feof(*file)) {
        const u32 type = reader.read_u32();
        const InputSeq built_in = reader.read_seq();
        const InputSeq chosen = reader.read_seq();
        if (!reader.ok()) break;
        for (InputPortDefault& row : input_defaults()) {
            if (row.type == type && row.seq == built_in) row.seq = chosen;
        }
    }
    if (!reader.ok()) {
        defaults_file_kept = true;
        tell_kept(*file);
    }
}

bool settings_save_defaults() {
    if (defaults_file_kept) return true;
    FileHandle file = osd_fopen(defaults_name, "", FT_CONFIG, FOR_WRITING);
    if (!file) return false;

    SettingsWriter writer(*file, defaults_kind);
    for (size_t row = 0; row < input_defaults_backup.size(); ++row) {
        const InputPortDefault& chosen = input_defaults()[row];
        if (chosen.type == IPT_OS_SPARE) continue;
        writer.write_u32(chosen.type);
        writer.write_seq(input_defaults_backup[row].seq);
        writer.write_seq(chosen.seq);
    }
    return osd_fclose(std::move(file));
}

// --- One game: its entries as defined and as chosen, coins, tickets and sound levels
// --------------

bool same_definition(const InputPort& a, const InputPort& b) {
    return a.type == b.type && a.mask == b.mask && a.default_value == b.default_value &&
           a.seq == b.seq;
}

// Whether the menus could have made `chosen` of `defined`.
bool is_valid_choice(const InputPort& chosen, const InputPort& defined) {
    u32 adjustable = 0;
    if (input_is_analog(defined.type)) adjustable = IPF_REVERSE;
    if (input_type(defined.type) == IPT_EXTENSION) {
        adjustable = analog_settings_type(0xff, 0xff) ^ IPT_EXTENSION;
        if (analog_sensitivity(chosen.type) == 0 && chosen.type != defined.type) return false;
    }
    return chosen.mask == defined.mask && ((chosen.type ^ defined.type) & ~adjustable) == 0;
}

// A file written for other ports is no damage: its choices lapse, and the next save replaces it.
std::optional<std::vector<InputPort>> read_chosen_entries(SettingsReader& reader,
                                                          bool& for_other_ports) {
    const std::span<const InputPort> defined = input_port_default_entries();
    for_other_ports = false;
    if (reader.read_u32() != defined.size()) {
        for_other_ports = reader.ok();
        return std::nullopt;
    }
    for (const InputPort& entry : defined) {
        if (!same_definition(reader.read_port(), entry)) {
            for_other_ports = reader.ok();
            return std::nullopt;
        }
    }

    std::vector<InputPort> chosen;
    for (const InputPort& entry : defined) {
        chosen.push_back(reader.read_port());
        chosen.back().name = entry.name;
        if (!is_valid_choice(chosen.back(), entry)) return std::nullopt;
    }
    const bool looks_before_first =
        !chosen.empty() && chosen[0].seq.first() == INPUT_CODE_SAME_AS_PREVIOUS;
    if (!reader.ok() || looks_before_first) return std::nullopt;
    return chosen;
}

void load_game(OsdFile& file) {
    SettingsReader reader(file, game_kind);
    bool for_other_ports = false;
    const std::optional<std::vector<InputPort>> chosen =
        read_chosen_entries(reader, for_other_ports);
    if (!chosen) {
        game_file_kept = !for_other_ports;
        if (game_file_kept) tell_kept(file);
        return;
    }
    std::ranges::copy(*chosen, input_port_entries().begin());

    // The file may end anywhere from here on.
    const auto read_count = [&] {
        const u32 count = reader.read_u32();
        return reader.ok() ? count : 0;
    };
    coin_lockouts = coin_last_state = {};
    for (u32& count : coin_counts) count = read_count();
    dispensed_tickets = read_count();
    if (reader.ok()) mixer_load_levels(file);
    game_file_kept = !osd_feof(file);
    if (game_file_kept) tell_kept(file);
}

bool save_game() {
    if (game_file_kept) return true;
    FileHandle file = osd_fopen(Machine->game->name, "", FT_CONFIG, FOR_WRITING);
    if (!file) return false;

    SettingsWriter writer(*file, game_kind);
    writer.write_u32(u32(input_port_default_entries().size()));
    for (const InputPort& entry : input_port_default_entries()) writer.write_port(entry);
    for (const InputPort& entry : input_port_entries()) writer.write_port(entry);
    for (const u32 count : coin_counts) writer.write_u32(count);
    writer.write_u32(dispensed_tickets);
    mixer_save_levels(*file);
    return osd_fclose(std::move(file));
}

}  // namespace

bool settings_load() {
    settings_load_defaults();
    game_file_kept = false;
    const FileHandle file = osd_fopen(Machine->game->name, "", FT_CONFIG);
    if (file) load_game(*file);

    // A game's init function may already read its switches.
    input_analog_restart();
    input_port_vblank_start();
    return file != nullptr;
}

bool settings_save() {
    const bool defaults_saved = settings_save_defaults();
    std::ranges::copy(input_defaults_backup, input_defaults().begin());
    return save_game() && defaults_saved;
}

}  // namespace vesk
