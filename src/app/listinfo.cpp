// A block opens with a keyword and " (". Each line in it holds a keyword and either a value or,
// in parentheses, pairs of a key and a value. Free text is quoted.
#include "app/listinfo.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "app/game_files.h"
#include "app/game_names.h"
#include "audio/sound_type.h"
#include "base/text.h"
#include "core/cpu_interface.h"
#include "ui/history.h"

namespace vesk {
namespace {

// For free text only. Names and numbers are written bare by the callers.
void write_text(std::FILE* out, const char* keyword, std::string_view text) {
    std::fprintf(out, "\t%s %s\n", keyword, listinfo_quoted(text).c_str());
}

void listinfo_write_identity(std::FILE* out, const GameRecord& game) {
    std::fprintf(out, "\tname %s\n", game.name);
    write_text(out, "description", game.description);
    // The year goes out unquoted, so a value with any character other than a digit is left out:
    // "1984" is written, "198?" is not.
    if (std::strspn(game.year, "0123456789") == std::strlen(game.year))
        std::fprintf(out, "\tyear %s\n", game.year);
    write_text(out, "manufacturer", game.manufacturer);
}

// --- ROMs and samples ----------------------------------------------------------------------------

// The parent's name for the same file; null when it has none.
const char* merge_name(const RomFile& file, std::span<const RomFile> inherited) {
    // Without a good dump there is nothing to compare, so no merge is claimed even if the parent
    // has a file of the same name.
    if (file.entry->checksum == Checksum::no_good_dump) return nullptr;
    const char* first = nullptr;
    for (const RomFile& other : inherited) {
        if (!same_dump(other, file)) continue;
        // A parent may hold the same data under several names. The file's own name wins wherever
        // it stands; otherwise the first match is used. With "a.1" and "b.1" alike in the parent,
        // a file "b.1" merges with "b.1", and a file "c.1" with "a.1".
        if (std::strcmp(other.entry->name, file.entry->name) == 0) return other.entry->name;
        if (!first) first = other.entry->name;
    }
    return first;
}

// Relies on the eight types of each group having consecutive values: REGION_TYPE_GFX1 + 2 gives
// "gfx3". A type outside the groups, other than the PROMs, appears as a hexadecimal number.
std::string region_name(int type) {
    constexpr int per_group = 8;
    constexpr std::pair<int, const char*> groups[] = {{REGION_TYPE_CPU1, "cpu"},
                                                      {REGION_TYPE_GFX1, "gfx"},
                                                      {REGION_TYPE_SOUND1, "sound"},
                                                      {REGION_TYPE_USER1, "user"}};
    for (const auto& [first, name] : groups) {
        if (type >= first && type < first + per_group)
            return name + std::to_string(type - first + 1);
    }
    return type == REGION_TYPE_PROMS ? "proms" : string_printf("0x%x", type);
}

std::string region_flags_name(u32 flags) {
    // Compares the whole value, not single bits, so a region with both flags is written as a
    // number rather than under one of the names.
    if (flags == REGIONFLAG_DISPOSE) return "dispose";
    return flags == REGIONFLAG_SOUND_ONLY ? "soundonly" : string_printf("0x%x", flags);
}

void listinfo_write_roms(std::FILE* out, const GameRecord& game) {
    if (game.rom_list.empty()) return;
    const GameRecord& parent = *game.parent();
    // A game at the top of its family has the root record as its parent, which is not worth
    // naming. Unlike "cloneof", "romof" is also written when the parent is not a game, since files
    // can be shared with it all the same.
    if (&parent != &root_game_record) std::fprintf(out, "\tromof %s\n", parent.name);

    // Fetched once, before the loop, since every file of the game is compared with the whole of
    // it.
    const std::vector<RomFile> inherited = rom_files(parent);
    for (const RomFile& file : rom_files(game)) {
        std::fputs("\trom (", out);
        // The key is dropped along with an empty name, because a key without a value would spoil
        // the pairs that follow.
        if (*file.entry->name) std::fprintf(out, " name %s", file.entry->name);
        if (const char* const name = merge_name(file, inherited))
            std::fprintf(out, " merge %s", name);
        std::fprintf(out, " size %u", file.length);
        // Only an unrecorded checksum leaves the key out. A file marked as having no good dump
        // still gets a "crc".
        if (file.entry->checksum != Checksum::unrecorded)
            std::fprintf(out, " crc %08x", file.entry->crc);
        std::fprintf(out, " region %s", region_name(file.region->region).c_str());
        if (const u32 flags = file.region->region_flags)
            std::fprintf(out, " flags %s", region_flags_name(flags).c_str());
        std::fprintf(out, " offs %x )\n", file.entry->offset);
    }
}

void listinfo_write_samples(std::FILE* out, const GameRecord& game) {
    for (const SampleList& list : sample_lists(game)) {
        // A shared set that is the game's own set adds nothing, so it is not written.
        if (list.shared_set && std::strcmp(list.shared_set, game.name) != 0)
            std::fprintf(out, "\tsampleof %s\n", list.shared_set);
        for (size_t i = 0; i < list.names.size(); ++i) {
            const std::string_view name = list.names[i];
            // Each name is written once per list: "hit", "", "hit" gives a single line. The search
            // covers only the names before this one, so the first occurrence is the one that
            // stays. `name` is a string_view, which makes the comparison one of characters, not of
            // pointers. Repeats in another list of the same game are not noticed.
            if (!name.empty() && std::ranges::count(list.names.first(i), name) == 0)
                std::fprintf(out, "\tsample %s\n", list.names[i]);
        }
    }
}

// --- The machine ---------------------------------------------------------------------------------

// As one word.
std::string chip_name(std::string name) {
    // The parameter is an unsigned char because std::isspace is undefined for negative values,
    // which a plain char may have.
    const auto breaks_words = [](unsigned char c) {
        return std::isspace(c) || c == '"' || c == '(' || c == ')';
    };
    // Blanks and parentheses would end the value or the whole group for a reader, so "Z80 (A)"
    // becomes "Z80__A_".
    std::ranges::replace_if(name, breaks_words, '_');
    return name;
}

bool is_audio_cpu(const CpuSlot& cpu) { return cpu.cpu_type & CPU_FLAG_AUDIO; }

// CPUs come first, then sound chips, each in slot order. Several chips in one sound slot get a
// line each, so that each can show its own clock.
void listinfo_write_chips(std::FILE* out, const MachineDescription& md) {
    for (const CpuSlot& cpu : md.used_cpus()) {
        std::fprintf(out, "\tchip ( type cpu%s name %s clock %d )\n",
                     is_audio_cpu(cpu) ? " flags audio" : "",
                     chip_name(cputype_name(cpu.cpu_type)).c_str(), cpu.clock);
    }
    for (const SoundSlot& sound : md.used_sounds()) {
        // A sound type that reports no chip count still gets one line, so the machine's use of it
        // is not lost.
        for (int chip = 0; chip < std::max(sound_chip_count(sound), 1); ++chip) {
            std::fprintf(out, "\tchip ( type audio name %s",
                         chip_name(sound_type_name(sound)).c_str());
            // Zero means that there is no clock to tell, and the key is then left out.
            if (const int clock = sound_chip_clock(sound, chip))
                std::fprintf(out, " clock %d", clock);
            std::fputs(" )\n", out);
        }
    }
}

void listinfo_write_video(std::FILE* out, const GameRecord& game, const MachineDescription& md) {
    std::pair size(md.initial_visible_area.width(), md.initial_visible_area.height());
    std::pair aspect(aspect_x(md.video_flags), aspect_y(md.video_flags));
    // Flags without an aspect ratio mean the usual 4:3. This has to be settled before the swap
    // below, so that a vertical game without a ratio of its own ends up with 3:4.
    if (aspect == std::pair(0, 0)) aspect = {4, 3};

    // The machine describes its picture before rotation, while the listing gives it as the player
    // sees it. An area of 256 by 224 in a vertical game is therefore written as "x 224 y 256".
    const bool vertical = game.flags & ORIENT_SWAP_XY;
    if (vertical) {
        std::swap(size.first, size.second);
        std::swap(aspect.first, aspect.second);
    }

    const bool vector = md.video_flags & VIDEO_VECTOR;
    std::fprintf(out, "\tvideo ( screen %s orientation %s", vector ? "vector" : "raster",
                 vertical ? "vertical" : "horizontal");
    // A vector screen has no pixel grid, so its size is left out; the aspect ratio and frequency
    // are still given.
    if (!vector) std::fprintf(out, " x %d y %d", size.first, size.second);
    std::fprintf(out, " aspectx %d aspecty %d freq %f )\n", aspect.first, aspect.second,
                 md.frame_rate);
}

void listinfo_write_sound(std::FILE* out, const MachineDescription& md) {
    // A CPU flagged for audio counts as sound even if the machine has no sound slot in use.
    // Without either, the listing says "channels 0", whatever the stereo flag says.
    const bool has_sound = !md.used_sounds().empty() || std::ranges::any_of(md.cpus, is_audio_cpu);
    const int channels = md.sound_flags & SOUNDFLAG_STEREO ? 2 : 1;
    std::fprintf(out, "\tsound ( channels %d )\n", has_sound ? channels : 0);
}

// The preliminary flags outrank the imperfect ones. Both parameters are masks, and one flag of a
// mask is enough. Passing 0 rules a level out, which is why the driver's status is never
// "imperfect".
const char* quality(const GameRecord& game, u32 preliminary, u32 imperfect) {
    if (game.flags & preliminary) return "preliminary";
    return game.flags & imperfect ? "imperfect" : "good";
}

// A game whose protection is not imitated cannot be played, as one not working cannot: its status
// says so rather than "good".
void listinfo_write_driver(std::FILE* out, const GameRecord& game, const MachineDescription& md) {
    std::fprintf(out, "\tdriver ( status %s color %s sound %s palettesize %d blit %s )\n",
                 quality(game, GAMEFLAG_NOT_WORKING | GAMEFLAG_PROTECTION, 0),
                 quality(game, GAMEFLAG_WRONG_COLORS, GAMEFLAG_IMPERFECT_COLORS),
                 quality(game, GAMEFLAG_NO_SOUND, GAMEFLAG_IMPERFECT_SOUND), md.total_colors,
                 md.video_flags & VIDEO_MARKS_DIRTY ? "dirty" : "plain");
}

// --- Controls and switches -----------------------------------------------------------------------

u32 kind_of(const InputPortDef& row) { return input_type(row.type); }

// Null for a row that is no stick or analog control.
const char* control_name(const InputPortDef& row) {
    const u32 kind = kind_of(row);
    const bool four_way = row.type & IPF_FOUR_WAY;
    // The range tests here rely on the order of the IPT_ values: the directions of a stick lie
    // together from up to right, and the right stick's come just before the left one's.
    if (kind >= IPT_STICK_UP && kind <= IPT_STICK_RIGHT) return four_way ? "joy4way" : "joy8way";
    if (kind >= IPT_RSTICK_UP && kind <= IPT_LSTICK_RIGHT)
        return four_way ? "doublejoy4way" : "doublejoy8way";
    if (kind == IPT_PADDLE) return "paddle";
    if (kind == IPT_DIAL) return "dial";
    if (kind == IPT_TRACK_X || kind == IPT_TRACK_Y) return "trackball";
    if (kind == IPT_AD_STICK_X || kind == IPT_AD_STICK_Y) return "stick";
    return nullptr;
}

// The highest number in use of the kinds `first` to `last`, counted from 1; else 0.
u32 highest_of(std::span<const InputPortDef> rows, u32 first, u32 last) {
    // Gives the highest number, not how many there are: rows for buttons 1 and 3 alone yield 3.
    // The values from `first` to `last` must be consecutive. Kinds below `first` are excluded
    // before the subtraction, which would otherwise wrap around, as the values are unsigned.
    u32 highest = 0;
    for (const InputPortDef& row : rows) {
        if (kind_of(row) >= first && kind_of(row) <= last)
            highest = std::max(highest, kind_of(row) - first + 1);
    }
    return highest;
}

void listinfo_write_input(std::FILE* out, std::span<const InputPortDef> rows) {
    // The number of players follows from the highest player index, so one row for index 1 is
    // enough to make it 2.
    int players = 0;
    const char* control = nullptr;
    for (const InputPortDef& row : rows) {
        // An analog control's settings lie where other rows have their player.
        if (kind_of(row) == IPT_EXTENSION) continue;
        players = std::max(players, input_player_index(row.type) + 1);
        // The last control found replaces earlier ones, so a game with both a joystick and a
        // paddle shows whichever has the later row.
        if (const char* const name = control_name(row)) control = name;
    }

    std::fprintf(out, "\tinput ( players %d", players);
    if (control) std::fprintf(out, " control %s", control);
    // Here as for the coins, a count of 0 leaves the key out altogether.
    if (const u32 buttons = highest_of(rows, IPT_BUTTON1, IPT_BUTTON8))
        std::fprintf(out, " buttons %u", buttons);
    if (const u32 coins = highest_of(rows, IPT_COIN1, IPT_COIN4))
        std::fprintf(out, " coins %u", coins);
    if (std::ranges::count(rows, IPT_SERVICE_SWITCH, kind_of)) std::fputs(" service yes", out);
    if (std::ranges::count(rows, IPT_TILT, kind_of)) std::fputs(" tilt yes", out);
    std::fputs(" )\n", out);
}

// A row may have no name. Null must not reach the string_view parameter, so an empty quoted text
// is written instead.
void write_named(std::FILE* out, const char* key, const InputPortDef& row) {
    std::fprintf(out, " %s %s", key, listinfo_quoted(row.name ? row.name : "").c_str());
}

void listinfo_write_dipswitches(std::FILE* out, std::span<const InputPortDef> rows) {
    // The rows are a flat list in which a switch owns the settings that follow it. The inner loop
    // only looks ahead; the outer one then passes over the same settings, as they are not of kind
    // IPT_DIP_NAME.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (kind_of(rows[i]) != IPT_DIP_NAME) continue;
        std::fputs("\tdipswitch (", out);
        write_named(out, "name", rows[i]);

        // A switch with keys of its own, such as a service mode, has their row before its settings.
        const InputPortDef* preset = nullptr;
        for (const InputPortDef& setting : rows.subspan(i + 1)) {
            if (kind_of(setting) == IPT_EXTENSION) continue;
            // The first row of any other kind ends the switch, including the name of the next one.
            // Without this, a switch would also collect the settings of those after it.
            if (kind_of(setting) != IPT_DIP_SETTING) break;
            write_named(out, "entry", setting);
            // The switch row holds the value in force by default, and the setting with the same
            // value supplies its text. For a default of 2 and settings 0 "Easy" and 2 "Hard", the
            // line ends in "default "Hard"". If several settings share the value, the last one is
            // named; if none has it, the key is left out.
            if (setting.default_value == rows[i].default_value) preset = &setting;
        }
        if (preset) write_named(out, "default", *preset);
        std::fputs(" )\n", out);
    }
}

// --- Blocks --------------------------------------------------------------------------------------

void listinfo_write_game(std::FILE* out, const GameRecord& game) {
    // Built once and handed to each writer that needs the machine, since it has to be constructed
    // anew for every game.
    const MachineDescription md = build_machine_description(game.construct_fn);
    std::fputs("game (\n", out);
    listinfo_write_identity(out, game);
    if (const auto history = history_text_load(game)) write_text(out, "history", *history);
    // Written only if the parent is a game too. Files taken from any other parent show up as
    // "romof" alone.
    if (is_clone(game)) std::fprintf(out, "\tcloneof %s\n", game.parent_name);
    listinfo_write_roms(out, game);
    listinfo_write_samples(out, game);
    listinfo_write_chips(out, md);
    listinfo_write_video(out, game, md);
    listinfo_write_sound(out, md);
    listinfo_write_input(out, game.input_port_list);
    listinfo_write_dipswitches(out, game.input_port_list);
    listinfo_write_driver(out, game, md);
    std::fputs(")\n\n", out);
}

// A resource is only a holder of files, so no machine is built for it and its block has no chips,
// video, input or driver lines.
void listinfo_write_resource(std::FILE* out, const GameRecord& resource) {
    std::fputs("resource (\n", out);
    listinfo_write_identity(out, resource);
    listinfo_write_roms(out, resource);
    listinfo_write_samples(out, resource);
    std::fputs(")\n\n", out);
}

std::vector<const GameRecord*> ordered_resources() {
    constexpr std::string_view order[] = {"neogeo", "cvs", "decocass", "playch10"};
    std::vector<const GameRecord*> resources(resource_list().begin(), resource_list().end());
    // Sorts by position in `order`. A name that is not there yields the end of the array, so it
    // comes after the listed ones, and the stable sort keeps such resources in the order of the
    // resource list.
    std::ranges::stable_sort(resources, {}, [&](const GameRecord* resource) {
        return std::ranges::find(order, resource->name);
    });
    return resources;
}

}  // namespace

void listinfo_write_all(std::FILE* out, std::span<const GameRecord* const> games) {
    for (const GameRecord* game : games) listinfo_write_game(out, *game);
    for (const GameRecord* resource : ordered_resources()) listinfo_write_resource(out, *resource);
}

std::string listinfo_quoted(std::string_view text) {
    // The two strings run in parallel: a character found at some index in the first is written as
    // a backslash and the letter at that index in the second. A tab, at index 2, becomes "\t". An
    // addition to one needs its partner at the same place in the other.
    constexpr std::string_view special = "\a\b\t\n\v\f\r\"\\";
    constexpr std::string_view letters = "abtnvfr\"\\";

    std::string quoted = "\"";
    for (const char character : text) {
        // Both bounds of the second test matter, because bytes from 0x80 up are negative where
        // char is signed and above '~' where it is not. The cast to u8 keeps the sign from
        // spreading: the byte 0xe9 is written as "\xe9".
        if (const size_t index = special.find(character); index != std::string_view::npos)
            quoted += {'\\', letters[index]};
        else if (character < ' ' || character > '~')
            quoted += string_printf("\\x%02x", u8(character));
        else
            quoted += character;
    }
    return quoted + '"';
}

}  // namespace vesk
