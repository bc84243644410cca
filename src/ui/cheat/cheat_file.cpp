/*
 * Turns cheat files into entries of cheat_list and writes entries back as lines of the same
 * format. Loading goes line by line: those with the running game's prefix are split into fields,
 * parse_patch makes a patch of them, and read_line either starts a cheat or adds the patch to the
 * open one. Saving builds the text in cheat_lines and appends it to the first file. Both
 * directions use link_offset to mark the second and later patches of a cheat.
 */
#include "ui/cheat/cheat_file.h"

#include <algorithm>
#include <cstdlib>

#include "base/text.h"
#include "core/cpu_interface.h"
#include "core/files.h"
#include "core/hooks.h"
#include "core/machine.h"
#include "core/run_options.h"
#include "ui/cheat/cheat_memory.h"
#include "ui/ui_text.h"

namespace vesk {
namespace {

constexpr int link_offset = 500;

enum Field {
    FIELD_GAME,
    FIELD_CPU,
    FIELD_ADDRESS,
    FIELD_DATA,
    FIELD_TYPE,
    FIELD_NAME,
    FIELD_COMMENT
};

std::vector<std::string> cheat_file_names() {
    std::vector<std::string> names = split_nonempty(run_options.cheat_file, ';');
    // With no name given the default file stands in, so the result is never empty and cheat_save
    // can take its front.
    if (names.empty()) names.push_back(RunOptions().cheat_file);
    return names;
}

// --- Reading ------------------------------------------------------------------------------------

// Whatever follows the digits is ignored.
std::optional<u32> parse_number(const std::string& field, int base) {
    char* end = nullptr;
    // A long long holds FFFFFFFF even where long has 32 bits. The text 12abc gives 12 in base 10,
    // and a field without digits gives nothing.
    const long long value = std::strtoll(field.c_str(), &end, base);
    return end != field.c_str() ? std::optional(u32(value)) : std::nullopt;
}

// Type 501 is a linked patch of type 1; parse_patch takes the 500 off again.
bool is_link(int type) {
    return (type >= link_offset && type < link_offset + 200) ||
           type == link_offset + CHEAT_TYPE_WATCH || type == link_offset + CHEAT_TYPE_COMMENT;
}

std::optional<SubCheat> parse_patch(std::span<const std::string> fields, int type) {
    const std::optional<u32> cpu = parse_number(fields[FIELD_CPU], 10);
    const std::optional<u32> address = parse_number(fields[FIELD_ADDRESS], 16);
    const std::optional<u32> data = parse_number(fields[FIELD_DATA], 16);
    if (!cpu || !address || !data || int(*cpu) < 0) return std::nullopt;

    // Two types are listed even for a CPU that is not there, though they do nothing then.
    const bool exists = cpu_exists(*cpu);
    if (!exists && type != 100 && type != 101) return std::nullopt;
    // An address mask of FFFF turns 12345 into 2345. The mask is asked for only when the CPU
    // exists.
    return make_subcheat(*cpu, exists ? *address & cpunum_address_mask(*cpu) : *address, u8(*data),
                         is_link(type) ? type - link_offset : type);
}

// Takes and gives the cheat that linked lines belong to: none, when its first line was dropped.
CheatEntry* read_line(std::span<const std::string> fields, CheatEntry* open_cheat) {
    if (fields.size() <= FIELD_TYPE) return open_cheat;
    const std::optional<u32> type = parse_number(fields[FIELD_TYPE], 10);
    if (!type) return open_cheat;
    const std::optional<SubCheat> patch = parse_patch(fields, int(*type));

    if (is_link(int(*type))) {
        if (patch && open_cheat && open_cheat->subcheats.size() < MAX_SUBCHEATS) {
            open_cheat->subcheats.push_back(*patch);
            open_cheat->kind = patch->type;
        }
        return open_cheat;
    }

    // A dropped first line closes the open cheat; otherwise the links after it would join the
    // cheat before.
    if (!patch || fields.size() <= FIELD_NAME) return nullptr;
    // Appending can move the list's entries, so the old open_cheat must not be used after this;
    // the caller goes on with the pointer returned.
    CheatEntry* const cheat = cheat_append(fields[FIELD_NAME], *patch);
    if (cheat && fields.size() > FIELD_COMMENT) cheat->comment = fields[FIELD_COMMENT];
    return cheat;
}

// --- Writing ------------------------------------------------------------------------------------

// The format has no way to escape its separators.
std::string as_field(std::string text) {
    std::ranges::replace(text, ':', ';');
    std::ranges::replace_if(
        text, [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

std::string cheat_lines(const CheatEntry& cheat) {
    std::string texts = as_field(cheat.name.empty() ? ui_string_lookup(UI_STR_NONE) : cheat.name);
    if (!cheat.comment.empty()) texts += ":" + as_field(cheat.comment);

    // The texts are added whole, as a file may have given them bytes that would end a C string.
    std::string lines;
    for (const SubCheat& patch : cheat.subcheats) {
        // The first patch keeps its type and the later ones get 500 more: types 0 and 1 come out
        // as 000 and 501.
        lines += string_printf("%s:%d:%s:%02X:%03u:", Machine->game->name, patch.cpu,
                               address_text(patch.cpu, patch.address).c_str(), patch.stated_value(),
                               u32(patch.type.number) + (lines.empty() ? 0 : link_offset));
        lines += texts + "\n";
    }
    return lines;
}

bool last_line_is_open(OsdFile& file) {
    if (osd_fsize(file) == 0 || !osd_fseek(file, -1, SeekFrom::end)) return false;
    const int last = osd_fgetc(file);
    return last != '\n' && last != '\r';
}

bool append_to_file(const std::string& name, std::string lines) {
    FileHandle file = osd_fopen("", name, FT_CHEAT, FOR_WRITING);
    if (!file) return false;
    if (last_line_is_open(*file)) lines.insert(0, "\n");
    // Looking at the last byte may have moved the file position, so the end is sought again before
    // writing.
    if (!osd_fseek(*file, 0, SeekFrom::end)) return false;
    osd_fwrite(*file, lines);
    return osd_fclose(std::move(file));
}

}  // namespace

void cheat_load_database() {
    cheat_delete_all();
    for (const std::string& name : cheat_file_names()) {
        if (const FileHandle file = osd_fopen("", name, FT_CHEAT)) cheat_load_file(*file);
    }
}

void cheat_load_file(OsdFile& file) {
    // The colon keeps a game called abc from taking the lines of abcd.
    const std::string prefix = std::string(Machine->game->name) + ":";
    // Starting from null for each file keeps a link at its head from joining a cheat of the file
    // before.
    CheatEntry* open_cheat = nullptr;
    while (const std::optional<std::string> line = osd_fgets(file)) {
        if (line->starts_with(prefix))
            open_cheat = read_line(split_nonempty(*line, ':'), open_cheat);
    }
}

bool cheat_save(const CheatEntry& cheat) {
    const std::string name = cheat_file_names().front();
    const bool saved = append_to_file(name, cheat_lines(cheat));
    if (!saved) ui_popup_message("Unable to write %s", name.c_str());
    return saved;
}

}  // namespace vesk
