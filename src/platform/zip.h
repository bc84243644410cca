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
    u16 flags = 0;  // bit 0: the member is encrypted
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

// No member that is read whole may unpack to more: archives hold ROMs, samples and pictures.
inline constexpr u64 largest_zip_member = 64 << 20;

std::optional<ZipArchive> zip_open(const std::string& path);

// The whole member; one whose recorded size is more than `largest_zip_member` is refused.
std::optional<std::vector<u8>> zip_read_member(const ZipArchive& archive, const ZipEntry& entry);

// At most `wanted` bytes and one more. Of a member that is longer, only so much is unpacked, and
// its checksum is not checked: the byte more tells its reader that the length is wrong.
std::optional<std::vector<u8>> zip_read_member(const ZipArchive& archive, const ZipEntry& entry,
                                               u64 wanted);

// These two keep the directories of the last five archives. A member goes by its name less its
// folders, in any case; `load_zipped_file` also takes its CRC in eight lower-case hexadecimal
// digits, and `zip_member_checksum` falls back on a nonzero `expected_crc`. With `wanted`, the
// member is read as `zip_read_member` reads so much of it, and the file has the member's recorded
// size; of a longer member, its CRC is that of the first `wanted` bytes.
// A member found that cannot be read (an encrypted one, another method of compression) is no
// file: `failure`, where given and still empty, then says why.
FileHandle load_zipped_file(const std::string& path, std::string_view name,
                            std::optional<u64> wanted = std::nullopt,
                            std::string* failure = nullptr);
std::optional<FileChecksum> zip_member_checksum(const std::string& path, std::string_view name,
                                                u32 expected_crc, std::string* failure = nullptr);
void zip_cache_clear();

}  // namespace vesk
