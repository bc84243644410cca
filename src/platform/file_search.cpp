// Finds a file by its type: in each of the type's directories first loose, then in an archive.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "base/log.h"
#include "base/text.h"
#include "core/files.h"
#include "core/hooks.h"
#include "core/run_options.h"
#include "platform/osd_file.h"
#include "platform/zip.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// How the two names given to `osd_fopen` make a path below the directory.
enum class Naming { game_slash_file, game, game_dash_file, file };

// `osd_fopen` turns down access that goes against this. `always_update` sends even a request for
// reading through `search_for_writing`.
enum class Use { read_only, write_only, read_or_write, always_update };

struct FileTypeInfo {
    std::string RunOptions::*directory;  // null for the current directory
    std::string_view extension;
    Naming naming;
    Use use;
    WriteMode write_mode = WriteMode::replace;
};

// clang-format off
constexpr FileTypeInfo file_types[] = {
    {&RunOptions::rompath,            "",    Naming::game_slash_file, Use::read_only},
    {&RunOptions::rompath,            "",    Naming::game_slash_file, Use::read_only},
    {&RunOptions::rompath,            "chd", Naming::game_slash_file, Use::read_only},
    {&RunOptions::rompath,            "chd", Naming::game_slash_file, Use::always_update, WriteMode::update},
    {&RunOptions::diff_directory,     "dif", Naming::game_slash_file, Use::read_or_write, WriteMode::update},
    {&RunOptions::samplepath,         "wav", Naming::game_slash_file, Use::read_only},
    {&RunOptions::artwork_directory,  "png", Naming::game_slash_file, Use::read_only},
    {&RunOptions::nvram_directory,    "nv",  Naming::game,            Use::read_or_write},
    {&RunOptions::hiscore_directory,  "hi",  Naming::game,            Use::read_or_write},
    {nullptr,                         "",    Naming::file,            Use::read_only},
    {&RunOptions::cfg_directory,      "cfg", Naming::game,            Use::read_or_write},
    {&RunOptions::input_directory,    "inp", Naming::game,            Use::read_or_write, WriteMode::settled},
    {&RunOptions::state_directory,    "sta", Naming::game_dash_file,  Use::read_or_write},
    {&RunOptions::memcard_directory,  "mem", Naming::file,            Use::read_or_write},
    {&RunOptions::snapshot_directory, "png", Naming::file,            Use::write_only},
    {nullptr,                         "",    Naming::file,            Use::read_only},
    {nullptr,                         "",    Naming::file,            Use::read_or_write, WriteMode::update},
    {nullptr,                         "lng", Naming::file,            Use::read_only},
};
// clang-format on
static_assert(std::size(file_types) == FT_LANGUAGE);

// The rows of `file_types` stand in the order of the types, from `FT_ROM` on. The index is not
// checked here; `osd_fopen` tests the range before its call.
const FileTypeInfo& info_of(FileType type) { return file_types[type - FT_ROM]; }

// An empty directory adds no slash, so the path stays relative to the current directory instead of
// starting at the root.
std::string joined(std::string_view directory, std::string_view name) {
    const bool needs_slash = !directory.empty() && !name.empty() && !directory.ends_with('/');
    return std::string(directory) + (needs_slash ? "/" : "") + std::string(name);
}

// Any dot in the last part of the path counts as an extension: "disk.v2" stays as it is, while
// "a.b/disk" with "chd" becomes "a.b/disk.chd".
std::string with_default_extension(std::string name, std::string_view extension) {
    if (extension.empty() || osd_basename(name).find('.') != std::string_view::npos) return name;
    return name + "." + std::string(extension);
}

std::vector<std::string> filetype_search_path(FileType type) {
    const auto option = info_of(type).directory;
    // One empty folder stands for the current directory. An empty list would leave the search
    // nothing to look in.
    if (!option) return {""};
    if (option == &RunOptions::samplepath) return split_nonempty(run_options.samplepath, ';');
    if (option != &RunOptions::rompath) return {run_options.*option};

    std::vector<std::string> directories = split_nonempty(run_options.rompath, ';');
    if (!run_options.game_directory.empty())
        directories.insert(directories.begin(), run_options.game_directory);
    // The order decides which copy is found first. With a game directory g and a ROM path "a;b",
    // the others search g, a, b and this type b, a, g.
    if (type == FT_DISK_IMAGE_RW) std::ranges::reverse(directories);
    return directories;
}

// A file's name, and the folders that may hold it. Each folder may also be an archive.
struct Search {
    std::vector<std::string> folders;
    std::string name;
};

// The game goes either into the folders or into the name. For game "foo" and file "1", a
// `game_slash_file` type looks for "1" in "dir/foo", `game_dash_file` makes "foo-1", and `game`
// makes "foo" and ignores the file. The extension comes last, so that it follows the whole name.
Search search_for(std::string_view game, std::string_view file, FileType type) {
    const FileTypeInfo& info = info_of(type);
    Search search{filetype_search_path(type), std::string(file)};
    switch (info.naming) {
    case Naming::game_slash_file:
        for (std::string& folder : search.folders) folder = joined(folder, game);
        break;
    case Naming::game: search.name = game; break;
    case Naming::game_dash_file: search.name = std::string(game) + "-" + search.name; break;
    case Naming::file: break;
    }
    search.name = with_default_extension(search.name, info.extension);
    return search;
}

// The path of a loose file, in the exact case if there is one. Of several spellings the first in
// byte order is taken, whatever order the directory has.
std::optional<std::string> find_loose(const std::string& folder, const std::string& name) {
    std::error_code error;
    const fs::path exact = joined(folder, name);
    if (fs::is_regular_file(exact, error)) return exact.string();

    // Only the last part of the path is compared without regard to case; the directories above it
    // must match as the file system has them. A directory that cannot be read sets `error`, which
    // ends the loop with nothing found.
    const std::string wanted = exact.filename().string();
    std::optional<std::string> best;
    fs::directory_iterator entry(exact.has_parent_path() ? exact.parent_path() : ".", error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        if (!equal_ignoring_case(entry->path().filename().string(), wanted)) continue;
        if (!best || entry->path().string() < *best) best = entry->path().string();
    }
    return best;
}

std::optional<std::string> find_archive(const std::string& folder) {
    // Without this an empty folder would turn into the path ".zip".
    if (folder.empty()) return std::nullopt;
    std::error_code error;
    std::string path = with_default_extension(folder, "zip");
    return fs::is_regular_file(path, error) ? std::optional(std::move(path)) : std::nullopt;
}

// A ROM is read only as far as `wanted`, where that is given.
struct Reading {
    FileType type;
    std::optional<u64> wanted;
    std::string* failure = nullptr;  // why a file that is there could not be read
};

FileHandle open_loose_file(const std::string& path, const Reading& reading) {
    // Cleared so that an error left by an earlier call is not taken for the reason of this one.
    // Only the first failure is kept, and only for a regular file, so a file that is merely absent
    // gives no reason.
    errno = 0;
    FileHandle file = reading.type == FT_ROM
                          ? open_checksummed_file(path, reading.wanted.value_or(UINT64_MAX))
                          : open_disk_file(path);
    std::error_code error;
    if (!file && reading.failure && reading.failure->empty() && errno != 0 &&
        fs::is_regular_file(path, error))
        *reading.failure = std::strerror(errno);
    return file;
}

// The order of the folders comes before the kind of storage: an archive for the first folder wins
// over a loose file in the second. A file that is found but cannot be opened does not end the
// search, which goes on to the archive and the later folders.
FileHandle search_for_reading(const Search& search, const Reading& reading) {
    for (const std::string& folder : search.folders) {
        if (const auto path = find_loose(folder, search.name)) {
            if (FileHandle file = open_loose_file(*path, reading)) return file;
        }
        if (const auto archive = find_archive(folder)) {
            if (FileHandle file =
                    load_zipped_file(*archive, search.name, reading.wanted, reading.failure))
                return file;
        }
    }
    return nullptr;
}

FileHandle search_for_writing(const Search& search, WriteMode mode) {
    if (search.folders.empty()) return nullptr;
    // An update must reach the file that already exists, in whichever folder it is. The first one
    // found settles the result, even if opening it fails.
    if (mode == WriteMode::update) {
        for (const std::string& folder : search.folders) {
            if (const auto path = find_loose(folder, search.name))
                return open_for_writing(*path, mode);
        }
    }
    const auto existing = std::ranges::find_if(search.folders, [](const std::string& folder) {
        std::error_code error;
        return fs::is_directory(folder, error);
    });
    // A new file goes into the first folder that exists as a directory. If none does, the first in
    // the list is used, which for the current directory is the empty one and gives a bare name.
    const std::string& folder = existing != search.folders.end() ? *existing : search.folders[0];
    return open_for_writing(joined(folder, search.name), mode);
}

}  // namespace

FileHandle osd_fopen(std::string_view game, std::string_view file, FileType type,
                     FileAccess access) {
    if (type < FT_ROM || type > FT_LANGUAGE) {
        error_log_printf("osd_fopen(): unknown filetype %02x\n", type);
        return nullptr;
    }
    const FileTypeInfo& info = info_of(type);
    if (access == FOR_WRITING && info.use == Use::read_only) {
        error_log_printf("osd_fopen: type %02x write not supported\n", type);
        return nullptr;
    }
    if (access == FOR_READING && info.use == Use::write_only) {
        error_log_printf("osd_fopen: type %02x read not supported\n", type);
        return nullptr;
    }
    if (type == FT_HISCORE && !highscores_allowed()) return nullptr;

    const Search search = search_for(game, file, type);
    if (access == FOR_WRITING || info.use == Use::always_update)
        return search_for_writing(search, info.write_mode);
    return search_for_reading(search, {type});
}

FileHandle osd_fopen_rom(std::string_view game, std::string_view file, u64 length,
                         std::string& failure) {
    // `length` limits how much of a loose ROM is read. `failure` may be filled even when a file is
    // returned, since a later place can succeed after an earlier one failed.
    return search_for_reading(search_for(game, file, FT_ROM), {FT_ROM, length, &failure});
}

// Searches in the same order as `search_for_reading` and returns the first checksum it gets. A
// loose file's sum is not compared with `expected_crc`, so the caller must compare the result.
std::optional<FileChecksum> osd_file_checksum(std::string_view game, std::string_view file,
                                              u32 expected_crc, u64 expected_length,
                                              std::string* failure) {
    const Search search = search_for(game, file, FT_ROM);
    for (const std::string& folder : search.folders) {
        if (const auto path = find_loose(folder, search.name)) {
            if (const FileHandle loose = open_loose_file(*path, {FT_ROM, expected_length, failure}))
                return FileChecksum{osd_fsize(*loose), osd_file_crc(*loose)};
        }
        if (const auto archive = find_archive(folder)) {
            if (const auto sum = zip_member_checksum(*archive, search.name, expected_crc, failure))
                return sum;
        }
    }
    return std::nullopt;
}

bool osd_file_exists(std::string_view name, FileType type) {
    // Of samples it is a whole set that is asked for, and a set has no extension.
    const std::string_view extension = type == FT_SAMPLE ? "" : info_of(type).extension;
    // The name is cut at its first dot before the type's extension is added: "disk.old.img"
    // becomes "disk.chd" for a "chd" type. Types without an extension keep the name whole.
    const std::string wanted = with_default_extension(
        std::string(extension.empty() ? name : name.substr(0, name.find('.'))), extension);

    return std::ranges::any_of(filetype_search_path(type), [&](const std::string& directory) {
        std::error_code error;
        const std::string path = joined(directory, wanted);
        // A directory counts as well as a file, so a set may be a folder or an archive. Unlike
        // `find_loose`, this does not try other spellings.
        return fs::exists(path, error) || fs::exists(path + ".zip", error);
    });
}

// The carriage return lets each message overwrite the last. The 20 blanks cover "loading " and a
// name of up to 12 characters, 8 + 12 columns. Without a newline the text could stay in the
// buffer, hence the flush.
void osd_report_rom_loading(std::string_view name) {
    if (name.empty())
        std::printf("%20s\r", "");
    else
        std::printf("loading %-12s\r", std::string(name).c_str());
    std::fflush(stdout);
}

}  // namespace vesk
