/*
 * Loads a ROM list into memory regions. Each region is allocated, erased if its flags ask for it
 * and filled entry by entry; a ROM_LOAD shares one open file with the continuations and reloads
 * behind it. Missing or wrong files do not stop this: they collect in a report, which decides at
 * the end whether the game may run. Errors in the list itself and failed allocations end the load
 * at once. Inversion and byte order follow in a second pass over the regions, and any result but
 * `loaded` frees them all.
 */
#include "core/rom_loader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/bits.h"
#include "base/noise.h"
#include "base/text.h"
#include "core/files.h"
#include "core/input_code.h"
#include "core/machine.h"
#include "core/osd_input.h"

namespace vesk {
namespace {

// Always false, for the caller to return.
bool definition_error(const char* subject, const char* fault) {
    std::printf("Error in RomModule definition: %s %s\n", subject, fault);
    return false;
}

// Adds in 64 bits, so that two 32-bit values cannot wrap: 0xffffff00 + 0x200 gives 0x100000100 and
// is refused, where 32 bits would give 0x100.
bool fits(u64 offset, u64 length, std::span<const u8> region) {
    return offset + length <= region.size();
}

// --- Entries without a file ---------------------------------------------------------------------

bool rom_fill_data(const RomModule& entry, std::span<u8> region) {
    if (!fits(entry.offset, entry.length, region)) {
        return definition_error("FILL", "out of memory region space");
    }
    if (entry.length == 0) return definition_error("FILL", "has an invalid length");

    std::ranges::fill(region.subspan(entry.offset, entry.length), entry.fill_byte);
    return true;
}

bool rom_copy_data(const RomModule& entry, std::span<u8> region) {
    // Regions load in list order, so the source must stand earlier in the list or be this same
    // region. One that is not allocated yet has no data and is refused below.
    const std::span<const u8> source = region_bytes(entry.region);
    if (!fits(entry.offset, entry.length, region)) {
        return definition_error("COPY", "out of target memory region space");
    }
    if (entry.length == 0) return definition_error("COPY", "has an invalid length");
    if (!source.data()) return definition_error("COPY", "from an invalid region");
    if (!fits(entry.source_offset, entry.length, source)) {
        return definition_error("COPY", "out of source memory region space");
    }

    // Source and target may overlap when a region copies from itself, which memcpy does not allow.
    std::memmove(&region[entry.offset], &source[entry.source_offset], entry.length);
    return true;
}

// --- Files --------------------------------------------------------------------------------------

// A file far longer than its ROM is read only so far that its length shows as wrong.
FileHandle open_in_family(std::string_view name, u64 length, std::string& failure) {
    // The game's own name is tried first and then each ancestor's, so a clone's own file wins over
    // its parent's. A record with an empty name is passed over, but its parents are still tried.
    for (const GameRecord* game = Machine->game; game; game = game->parent()) {
        if (*game->name == '\0') continue;
        if (FileHandle file = osd_fopen_rom(game->name, name, length, failure)) return file;
    }
    return nullptr;
}

FileHandle rom_open_file(const RomFile& rom, std::string& failure) {
    const RomModule& entry = *rom.entry;
    osd_report_rom_loading(entry.name);
    FileHandle file = open_in_family(entry.name, rom.length, failure);
    if (!file && entry.checksum == Checksum::known) {
        // The second try uses the checksum as the file name, in eight digits: 0x1a2b becomes
        // "00001a2b". This finds a file that was stored under its CRC.
        file = open_in_family(string_printf("%08x", entry.crc), rom.length, failure);
    }
    return file;
}

// Writes groups of `group` bytes with `skip` untouched bytes between them. With group 1 and skip
// 1, bytes 0, 1 and 2 land at 0, 2 and 4; with group 2 and `reverse`, each pair is swapped. Only
// the bits under `mask` change, so two files can share a byte: 4 bits shifted by 4 turn 0x0a into
// 0xa0 and keep the low half. The caller has checked that `target` is long enough.
void spread(std::span<const u8> bytes, const RomLayout& layout, std::span<u8> target) {
    const u8 mask = u8(low_mask(layout.data_bits) << layout.data_shift);
    const size_t stride = layout.group + layout.skip;
    for (size_t start = 0, base = 0; start < bytes.size(); start += layout.group, base += stride) {
        for (size_t i = 0; i < layout.group && start + i < bytes.size(); ++i) {
            u8& byte = target[base + (layout.reverse ? layout.group - 1 - i : i)];
            byte = (byte & ~mask) | (bytes[start + i] << layout.data_shift & mask);
        }
    }
}

// Noise stands in for a file that is missing; a short file leaves the rest of its place alone.
bool rom_read_data(OsdFile* file, const char* name, const RomModule& chunk, const RomLayout& layout,
                   std::span<u8> region) {
    // The test for 0 must come first, as the group size is a divisor here and below.
    if (layout.group == 0 || chunk.length % layout.group != 0) {
        return definition_error(name, "length not an even multiple of group size");
    }
    // A length of 0 passes the test above, but would make `gaps` wrap around.
    if (chunk.length == 0) return definition_error(name, "has an invalid length");
    // No gap follows the last group. A length of 4 with group 1 and skip 1 has 3 gaps and covers 7
    // bytes, so data may end on the region's last byte.
    const u64 gaps = chunk.length / layout.group - 1;
    if (!fits(chunk.offset, chunk.length + gaps * layout.skip, region)) {
        return definition_error(name, "out of memory region space");
    }

    // Returns only the part that was filled, so `spread` does not write the unread rest of its
    // buffer into the region.
    const auto read = [&](std::span<u8> buffer) {
        if (file) return buffer.first(osd_fread(*file, buffer));
        machine_noise.fill(buffer);
        return buffer;
    };
    // The default layout puts bytes side by side and whole, so they go straight into the region
    // without a buffer.
    if (layout == RomLayout{}) {
        read(region.subspan(chunk.offset, chunk.length));
    } else {
        std::vector<u8> buffer(chunk.length);
        spread(read(buffer), layout, region.subspan(chunk.offset));
    }
    return true;
}

// --- Regions ------------------------------------------------------------------------------------

// Leaves words in the host's order. A CPU's region has the width and byte order of that CPU.
void region_finish_load(const RomModule& header) {
    // The two width bits are an exponent: REGIONFLAG_32BIT is 2, and 1 << 2 gives 4 bytes.
    size_t width = 1 << (header.region_flags & REGIONFLAG_WIDTH);
    bool big_endian = header.region_flags & REGIONFLAG_BIG_ENDIAN;
    const std::span<const CpuSlot> cpus = Machine->mdesc->used_cpus();
    // The index is unsigned, so a region below REGION_TYPE_CPU1 wraps to a huge number and one
    // comparison rules out both sides. For a CPU in use, its own bus width and byte order replace
    // those of the flags.
    if (const size_t cpu = header.region - REGION_TYPE_CPU1; cpu < cpus.size()) {
        width = cpus[cpu].entry().bus.data_bits / 8;
        big_endian = cpus[cpu].entry().endianess == CPU_BIG_ENDIAN;
    }

    const std::span<u8> bytes = region_bytes(header.region);
    if (header.region_flags & REGIONFLAG_INVERT) {
        for (u8& byte : bytes) byte = ~byte;
    }
    if (big_endian && width > 1) {
        // With a width of 2, the bytes 12 34 become 34 12. Bytes at the end that do not make a
        // whole word stay as they are.
        for (size_t word = 0; word + width <= bytes.size(); word += width) {
            std::ranges::reverse(bytes.subspan(word, width));
        }
    }
}

// Control-C gives up. With nobody there to ask, the game starts.
bool user_accepts_warnings() {
    std::printf("Press any key to continue\n");
    std::fflush(stdout);
    while (osd_await_key()) {
        const InputCode code = input_code_read_any();
        // Left control alone is no answer yet, since it may be the first half of Control-C. The
        // loop goes on until another key comes.
        if (code == INPUT_CODE_NONE || code == KEY_LEFT_CONTROL) continue;
        return !(input_code_pressed(KEY_LEFT_CONTROL) && input_code_pressed(KEY_C));
    }
    // The wait ends without a key for two reasons: no key can come, which counts as consent, or
    // the host asked to quit, which counts as refusal.
    return !osd_quit_requested();
}

// One object serves one load. The report and the flag for missing files only grow, and the current
// layout carries over from entry to entry.
class RomLoader {
public:
    RomLoadResult load(RomList list) {
        // An empty list is valid: it loads no regions and reports success.
        if (!list.empty() && list[0].kind != ROM_REGION) {
            std::printf("Error: missing ROM_REGION header\n");
            return RomLoadResult::failed;
        }

        std::vector<RomRegion> regions = romlist_regions(list);
        // Dropping these regions up front also keeps their files out of the report, so a missing
        // sound ROM cannot stop a game that runs without sound.
        std::erase_if(regions, [](const RomRegion& region) {
            return region.header->region_flags & REGIONFLAG_SOUND_ONLY &&
                   Machine->audio_sample_rate == 0;
        });
        for (const RomRegion& region : regions) {
            if (!load_region(*region.header, region.entries)) return RomLoadResult::failed;
        }
        // Only now, because a copy takes its bytes as the files have them.
        for (const RomRegion& region : regions) region_finish_load(*region.header);
        return rom_load_report();
    }

private:
    bool load_region(const RomModule& header, RomList entries) {
        if (!region_allocate(header.region, header.length, header.region_flags)) {
            std::printf("Error: unable to allocate memory for region %d\n", header.region);
            return false;
        }
        const std::span<u8> region = region_bytes(header.region);
        // This comes before the entries, so the bytes that no entry covers keep the erase value.
        // region_erased_to(0xff) is 0xff80, which fills with 0xff.
        if (header.region_flags & REGIONFLAG_ERASE) {
            std::ranges::fill(region, high_byte(header.region_flags));
        }
        return process_region_entries(entries, region);
    }

    bool process_region_entries(RomList entries, std::span<u8> region) {
        // `next` is already past the current entry when the switch runs, and the ROM_LOAD case
        // moves it further. For ROM_LOAD, ROM_CONTINUE, ROM_RELOAD, ROM_FILL it goes from 1 to 3,
        // `load_file` gets three entries and the fill comes next. A ROM_CONTINUE or ROM_RELOAD
        // that reaches the switch therefore has no ROM_LOAD to belong to.
        for (size_t next = 0; next < entries.size();) {
            const size_t first = next++;
            switch (entries[first].kind) {
            case ROM_CONTINUE: return definition_error("ROM_CONTINUE", "not preceded by ROM_LOAD");
            case ROM_RELOAD: return definition_error("ROM_RELOAD", "not preceded by ROM_LOAD");
            case ROM_FILL:
                if (!rom_fill_data(entries[first], region)) return false;
                break;
            case ROM_COPY:
                if (!rom_copy_data(entries[first], region)) return false;
                break;
            case ROM_LOAD:
                while (next < entries.size() &&
                       (entries[next].kind == ROM_CONTINUE || entries[next].kind == ROM_RELOAD)) {
                    ++next;
                }
                if (!load_file(entries.subspan(first, next - first), region)) return false;
                break;
            default: break;
            }
        }
        return true;
    }

    // A ROM_LOAD entry with its continuations and reloads.
    bool load_file(RomList chunks, std::span<u8> region) {
        const RomModule& entry = chunks[0];
        // `chunks` starts with its ROM_LOAD, so there is at least one file to take. Its length
        // counts the continuations up to the first reload.
        const RomFile rom = romlist_files(RomRegion{.entries = chunks})[0];
        std::string failure;
        const FileHandle file = rom_open_file(rom, failure);
        if (file) {
            verify(*file, rom);
        } else {
            report_missing(entry, failure);
        }

        // The chunks are worked through even without a file, so that the noise lands where the
        // data would have been and errors in the entries still show.
        for (const RomModule& chunk : chunks) {
            // A reload starts again at the top of the file, while a continuation goes on where the
            // last read stopped.
            if (file && chunk.kind == ROM_RELOAD) osd_fseek(*file, 0);
            // An entry that inherits gets the last layout set, even one from an earlier file or
            // region.
            if (!chunk.inherits_layout) layout_ = chunk.layout;
            if (!rom_read_data(file.get(), entry.name, chunk, layout_, region)) return false;
        }
        return true;
    }

    // A file that is there but cannot be read is as good as missing, and the user is told why.
    void report_missing(const RomModule& entry, const std::string& failure) {
        // This test comes first, so a file that exists but cannot be read is required even when no
        // good dump is known. One that is simply absent is then excused.
        if (!failure.empty()) {
            report_ +=
                string_printf("%s%-12s CAN'T BE READ: %s\n", entry.is_optional ? "OPTIONAL " : "",
                              entry.name, failure.c_str());
            if (!entry.is_optional) required_file_missing_ = true;
        } else if (entry.is_optional) {
            report_ += string_printf("OPTIONAL %-12s NOT FOUND\n", entry.name);
        } else if (entry.checksum == Checksum::no_good_dump) {
            report_ += string_printf("%-12s NOT FOUND (NO GOOD DUMP KNOWN)\n", entry.name);
        } else {
            report_ += string_printf("%-12s NOT FOUND\n", entry.name);
            required_file_missing_ = true;
        }
    }

    // Adds lines to the report and changes nothing else, so a wrong length or checksum leads to a
    // question and not to a refusal. One file can get a line for each.
    void verify(OsdFile& file, const RomFile& expected) {
        const RomModule& entry = *expected.entry;
        if (const u64 found = osd_fsize(file); found != expected.length) {
            report_ +=
                string_printf("%-12s WRONG LENGTH (expected: %08x found: %08llx)\n", entry.name,
                              expected.length, static_cast<unsigned long long>(found));
        }

        const u32 crc = osd_file_crc(file);
        if (entry.checksum == Checksum::no_good_dump) {
            report_ += string_printf("%-12s NO GOOD DUMP KNOWN\n", entry.name);
        } else if (entry.checksum == Checksum::known && entry.crc == ~crc) {
            report_ += string_printf("%-12s ROM NEEDS REDUMP\n", entry.name);
        } else if (entry.checksum == Checksum::known && entry.crc != crc) {
            report_ += string_printf("%-12s WRONG CRC (expected: %08x found: %08x)\n", entry.name,
                                     entry.crc, crc);
        }
    }

    RomLoadResult rom_load_report() const {
        osd_report_rom_loading("");
        if (report_.empty()) return RomLoadResult::loaded;

        std::fputs(report_.c_str(), stdout);
        // A missing required file ends the matter without a question. Anything else in the report
        // is only a warning, and the user may go on.
        if (required_file_missing_) {
            std::printf("ERROR: required files are missing, the game cannot be run.\n");
            return RomLoadResult::files_missing;
        }
        std::printf("WARNING: the game might not run correctly.\n");
        return user_accepts_warnings() ? RomLoadResult::loaded : RomLoadResult::failed;
    }

    RomLayout layout_;  // of the last entry that had one of its own
    std::string report_;
    bool required_file_missing_ = false;
};

}  // namespace

RomLoadResult load_rom_list(RomList list) {
    const RomLoadResult result = RomLoader().load(list);
    // This also covers a user who declines after the warnings, when every region is already
    // loaded.
    if (result != RomLoadResult::loaded) region_free_all();
    return result;
}

RomLoadResult readroms() { return load_rom_list(Machine->game->rom_list); }

}  // namespace vesk
