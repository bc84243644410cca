// Tells which games a user's files belong to, by their checksums.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/commands.h"
#include "app/game_files.h"
#include "base/text.h"
#include "platform/osd_file.h"
#include "platform/zip.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// Collects the checksums of all given games first, then compares each file it meets against that
// list. The flags gather over the whole run, so summary() and failed() mean something only after
// identify() has returned.
class Identifier {
public:
    Identifier(GameSpan games, bool silent) : silent_(silent) {
        for (const GameRecord* game : games) {
            for (const RomFile& file : rom_files(*game)) {
                // A file without a known checksum could never be matched by content, so it is left
                // out here.
                if (has_crc(file)) known_.push_back({file, game});
            }
        }
    }

    // `enter_directory` is true only for the path the user gave. A directory found inside it fits
    // none of the branches and is passed over without a message, which limits the search to one
    // level.
    void identify(const std::string& path, bool enter_directory) {
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        if (error)
            report(path, error);
        else if (fs::is_directory(status) && enter_directory)
            identify_directory(path);
        else if (fs::is_regular_file(status) && to_lower(path).ends_with(".zip"))
            identify_archive(path);
        else if (fs::is_regular_file(status))
            identify_file(path);
        else if (!fs::is_directory(status))
            report(path, "not a regular file");  // a device or a FIFO, which could be endless
    }

    // "ERROR" means that nothing counted either way: no file could be read, or the files were
    // empty or not of a ROM's size.
    const char* summary() const {
        if (any_known_) return any_unknown_ ? "PARTKNOWN" : "KNOWN";
        return any_unknown_ ? "UNKNOWN" : "ERROR";
    }

    bool failed() const { return failed_; }

private:
    struct KnownRom {
        RomFile file;
        const GameRecord* game;
    };

    // Prints even when silent, and the failure sticks for the rest of the run.
    void report(const std::string& path, const std::string& reason) {
        std::printf("%s: %s\n", path.c_str(), reason.c_str());
        failed_ = true;
    }

    void report(const std::string& path, std::error_code error) { report(path, error.message()); }

    void identify_directory(const std::string& path) {
        std::vector<std::string> names;
        std::error_code error;
        fs::directory_iterator entry(path, error);
        for (; !error && entry != fs::directory_iterator(); entry.increment(error))
            names.push_back(entry->path().filename().string());
        if (error) report(path, error);

        // Directory order is unspecified, so the names are sorted to make the output repeatable.
        // After a read error, the names collected so far are still identified.
        std::ranges::sort(names);
        for (const std::string& name : names) {
            if (!name.starts_with('.')) identify((path + "/").append(name), false);
        }
    }

    void identify_archive(const std::string& path) {
        const auto archive = zip_open(path);
        // A damaged archive marks the run as failed, yet the entries that were read are still
        // looked up. Their checksums come from the archive's own records.
        if (!archive || archive->is_damaged) failed_ = true;
        if (!archive) return;
        for (const ZipEntry& entry : archive->entries)
            identify_rom(entry.name, entry.crc, entry.uncompressed_size);
    }

    void identify_file(const std::string& path) {
        if (const FileHandle file = open_checksummed_file(path))
            identify_rom(path, osd_file_crc(*file), osd_fsize(*file));
        else
            report(path, {errno, std::generic_category()});
    }

    // A match counts as known whatever its length. Without one, only a length that is a power of
    // two suggests a ROM: 8192 bytes give "NO MATCH", 8000 give "NOT A ROM", and the latter does
    // not affect the summary. Empty files are ignored.
    void identify_rom(const std::string& path, u32 crc, u64 length) {
        if (length == 0) return;
        std::string verdict = matches_of(crc);
        if (!verdict.empty()) {
            any_known_ = true;
        } else if (std::has_single_bit(length)) {
            verdict = "NO MATCH\n";
            any_unknown_ = true;
        } else {
            verdict = "NOT A ROM\n";
        }
        if (!silent_) std::printf("%-12s %s", shown_name(path).c_str(), verdict.c_str());
    }

    // A line for each. A list holds the checksum of a known bad dump inverted.
    std::string matches_of(u32 crc) const {
        std::string lines;
        for (const auto& [file, game] : known_) {
            if (file.entry->crc != crc && file.entry->crc != ~crc) continue;
            // Thirteen spaces equal the name column of identify_rom, twelve characters and a
            // blank, so further matches line up under the first.
            if (!lines.empty()) lines.append(13, ' ');
            lines += string_printf("= %s%-12s  %s\n", file.entry->crc == crc ? "" : "(BAD) ",
                                   file.entry->name, game->description);
        }
        return lines;
    }

    static std::string shown_name(const std::string& path) {
        const size_t separator = path.find_last_of("/\\");
        return separator == std::string::npos ? path : path.substr(separator + 1);
    }

    std::vector<KnownRom> known_;
    bool silent_;
    bool any_known_ = false;
    bool any_unknown_ = false;
    bool failed_ = false;
};

}  // namespace

// The exit status reports only failures to read. Files that match no game still end in success.
int identify_path(GameSpan games, const std::string& path, IdentCommand how) {
    Identifier identifier(games, how == IDENT_SUMMARY);
    identifier.identify(path, true);
    if (how == IDENT_SUMMARY) std::printf("%-9s %s\n", identifier.summary(), path.c_str());
    return identifier.failed() ? EXIT_FAILURE : EXIT_SUCCESS;
}

}  // namespace vesk
