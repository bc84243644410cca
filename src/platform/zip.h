// Reads zip archives of one disk, with stored and deflated members. Every failure is reported on
// the console and in the log.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files.h"

namespace vesk {

// One entry of the central directory.
struct ZipEntry {
    std::string name;
    u8 version_needed = 0;
    u8 system_needed = 0;
    u16 method = 0;
    u32 crc = 0;
    u32 compressed_size = 0;
    u32 uncompressed_size = 0;
    u16 disk = 0;
    u32 local_header_offset = 0;
};

// An archive's directory. It holds no file open.
struct ZipArchive {
    std::string path;
    u16 disk = 0;
    std::vector<ZipEntry> entries;
    bool is_damaged = false;  // the directory broke off after these entries
};

std::optional<ZipArchive> zip_open(const std::string& path);
std::optional<std::vector<u8>> zip_read_member(const ZipArchive& archive, const ZipEntry& entry);

// These two keep the directories of the last five archives. A member goes by its name less its
// folders, in any case; `load_zipped_file` also takes its CRC in eight lower-case hexadecimal
// digits, and `zip_member_checksum` falls back on a nonzero `expected_crc`.
FileHandle load_zipped_file(const std::string& path, std::string_view name);
std::optional<FileChecksum> zip_member_checksum(const std::string& path, std::string_view name,
                                                u32 expected_crc);
void zip_cache_clear();

}  // namespace vesk
