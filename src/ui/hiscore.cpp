// Keeps the high scores of games that hold them in RAM. "hiscore.dat" says where:
//
//     name1:
//     name2:
//     cpu:address:length:first byte:last byte
//
// A game builds its table afresh after every reset, so the saved one has to wait until it is done:
// both ends of each range are spoilt at the reset, and watched until they hold the stated bytes.
#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/log.h"
#include "base/text.h"
#include "core/cpu_interface.h"
#include "core/files.h"
#include "core/hooks.h"
#include "core/machine.h"

namespace vesk {
namespace {

// Far more than any game's table.
constexpr u64 most_bytes = 1 << 20;

struct HiscoreRange {
    u32 cpu;
    u32 address;
    u32 length;
    u32 start_value;
    u32 end_value;

    u32 last_address() const { return address + length - 1; }
};

std::vector<HiscoreRange> ranges;
bool load_tried = false;
bool may_save = false;  // the file was loaded, or there was none: nothing is written over

// Takes the digits and the character after them. A number that is too big comes out as the biggest.
u32 take_hex_field(std::string_view& line) {
    u32 value = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value, 16);
    line.remove_prefix(std::min<size_t>(end - line.data() + 1, line.size()));
    return error == std::errc::result_out_of_range ? UINT32_MAX : value;
}

std::optional<HiscoreRange> parse_range(std::string_view line) {
    const size_t colon = line.find(':');
    if (colon == line.npos || colon + 1 == line.size() || !std::isxdigit(u8(line[colon + 1]))) {
        return std::nullopt;
    }
    const auto field = [&] { return take_hex_field(line); };
    return HiscoreRange{field(), field(), field(), field(), field()};
}

std::vector<HiscoreRange> read_entry(OsdFile& database, const std::string& heading) {
    std::vector<HiscoreRange> entry;
    bool named = false;
    while (const std::optional<std::string> line = osd_fgets(database)) {
        if (!named) {
            named = line->starts_with(heading);
        } else if (const std::optional<HiscoreRange> range = parse_range(*line)) {
            entry.push_back(*range);
        } else if (!entry.empty()) {
            break;
        }
    }
    return entry;
}

u64 total_length() {
    u64 total = 0;
    for (const HiscoreRange& range : ranges) total += range.length;
    return total;
}

bool fits_the_machine(const HiscoreRange& range) {
    return range.cpu < u32(cpu_count) && range.length != 0 &&
           range.length - 1 <= cpunum_address_mask(range.cpu);
}

bool is_initialised(const HiscoreRange& range) {
    return cpunum_read_byte(range.cpu, range.address) == range.start_value &&
           cpunum_read_byte(range.cpu, range.last_address()) == range.end_value;
}

void hiscore_load() {
    load_tried = true;
    const FileHandle file = osd_fopen(Machine->game->name, "", FT_HISCORE);
    may_save = !file;
    if (!file) return;

    // A file of another length was kept under other ranges, and may yet be wanted under them.
    std::vector<u8> bytes(total_length());
    osd_fread(*file, bytes);
    if (!osd_fread_as_it_stands(*file)) {
        return osd_report_kept(
            *file, string_printf("holds %llu bytes, where hiscore.dat's ranges "
                                 "take %zu: it was not loaded",
                                 static_cast<unsigned long long>(osd_fsize(*file)), bytes.size()));
    }
    may_save = true;
    auto next = bytes.begin();
    for (const HiscoreRange& range : ranges) {
        for (u32 i = 0; i < range.length; ++i)
            cpunum_write_byte(range.cpu, range.address + i, *next++);
    }
}

bool write_hiscore_file() {
    FileHandle file = osd_fopen(Machine->game->name, "", FT_HISCORE, FOR_WRITING);
    if (!file) return !highscores_allowed();

    std::vector<u8> bytes;
    for (const HiscoreRange& range : ranges) {
        for (u32 i = 0; i < range.length; ++i) {
            bytes.push_back(cpunum_read_byte(range.cpu, range.address + i));
        }
    }
    osd_fwrite(*file, bytes);
    return osd_fclose(std::move(file));
}

}  // namespace

void hiscore_init(const char* game_name) {
    ranges.clear();
    if (const FileHandle database = osd_fopen("", "hiscore.dat", FT_HISCORE_DB)) {
        ranges = read_entry(*database, std::string(game_name) + ":");
    }
    if (!std::ranges::all_of(ranges, fits_the_machine) || total_length() > most_bytes) {
        error_log_printf("hiscore.dat: the ranges for %s do not fit the machine\n", game_name);
        ranges.clear();
    }
}

void hiscore_arm() {
    load_tried = may_save = false;
    for (const HiscoreRange& range : ranges) {
        cpunum_write_byte(range.cpu, range.address, u8(~range.start_value));
        cpunum_write_byte(range.cpu, range.last_address(), u8(~range.end_value));
    }
}

void hiscore_poll_load() {
    if (load_tried || ranges.empty()) return;
    if (std::ranges::all_of(ranges, is_initialised)) hiscore_load();
}

bool hiscore_save() {
    const bool saved = !may_save || write_hiscore_file();
    load_tried = may_save = false;
    ranges.clear();
    return saved;
}

}  // namespace vesk
