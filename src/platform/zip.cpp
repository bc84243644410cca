// No size in an archive is trusted: each is held against the length of the file, and a member's
// buffer grows only as its bytes come out of the decoder.
#include "platform/zip.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <list>

#include "base/bits.h"
#include "base/log.h"
#include "base/text.h"
#include "base/zlib_stream.h"
#include "platform/osd_file.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<u8>;

constexpr size_t end_record_size = 22;
constexpr size_t directory_header_size = 46;
constexpr size_t local_header_size = 30;
// The comment's length is a 16-bit field.
constexpr size_t longest_comment = 0xffff;
constexpr u8 end_signature[] = {'P', 'K', 5, 6};

constexpr u16 flag_encrypted = 0x0001;
constexpr u16 method_stored = 0;
constexpr u16 method_deflated = 8;
// Versions are written as ten times their number, so 20 is 2.0.
constexpr u8 newest_version = 20;

constexpr const char* bad_filesystem = "Your filesystem seems to be corrupt, please check it";
constexpr const char* corrupt = "The zipfile seems to be corrupt, please check it";
constexpr const char* unsupported =
    "The format of this zipfile is not supported, please recompress it";

// Gives the user the message and the log the step. The result converts to an empty optional, so
// callers can report and return in one statement.
std::nullopt_t zip_report_error(const char* step, const char* message, const std::string& path) {
    std::printf("Error in zipfile %s\n%s\n", path.c_str(), message);
    error_log_printf("Error in zipfile %s: %s\n", path.c_str(), step);
    return std::nullopt;
}

std::optional<Bytes> read_at(OsdFile& file, u64 offset, u64 count) {
    // Checked before the buffer is made, so a size beyond the file's end costs no memory. A short
    // read fails as a whole: the caller gets all `count` bytes or nothing.
    if (offset + count > osd_fsize(file) || !osd_fseek(file, i64(offset))) return std::nullopt;
    Bytes bytes(count);
    if (osd_fread(file, bytes) != count) return std::nullopt;
    return bytes;
}

// --- The directory -------------------------------------------------------------------------------

struct EndRecord {
    u16 disk;
    u16 directory_disk;
    u16 entries_on_disk;
    u16 total_entries;
    u32 directory_size;
    u32 directory_offset;
};

// Only a comment follows the record. It is seldom long, so the search starts with a short tail.
std::optional<EndRecord> zip_find_end_record(OsdFile& file) {
    const u64 length = osd_fsize(file);
    // The tail doubles from 1024 bytes until it covers the whole file or the longest possible
    // comment. 65536 is still under 22 + 65535, so 131072 is the last size tried.
    for (u64 wanted = 1024;; wanted *= 2) {
        const u64 size = std::min(wanted, length);
        const auto tail = read_at(file, length - size, size);
        if (!tail || size < end_record_size) return std::nullopt;

        // Runs backwards from the last place where a whole record fits, so the match nearest to
        // the file's end wins.
        for (size_t at = size - end_record_size + 1; at-- > 0;) {
            const u8* const record = &(*tail)[at];
            if (!std::equal(std::begin(end_signature), std::end(end_signature), record)) continue;
            return EndRecord{.disk = load_le<u16>(record + 4),
                             .directory_disk = load_le<u16>(record + 6),
                             .entries_on_disk = load_le<u16>(record + 8),
                             .total_entries = load_le<u16>(record + 10),
                             .directory_size = load_le<u32>(record + 12),
                             .directory_offset = load_le<u32>(record + 16)};
        }
        if (size == length || size >= end_record_size + longest_comment) return std::nullopt;
        error_log_printf("Retry reading of zip ecd for %d bytes\n", int(2 * wanted));
    }
}

// Takes one entry off the front of `directory`; nothing when it does not fit.
std::optional<ZipEntry> zip_next_entry(std::span<const u8>& directory) {
    if (directory.size() < directory_header_size) return std::nullopt;
    const u8* const header = directory.data();
    const size_t name_end = directory_header_size + load_le<u16>(header + 28);
    if (name_end > directory.size()) return std::nullopt;

    const size_t extra_and_comment = load_le<u16>(header + 30) + load_le<u16>(header + 32);
    // A last entry whose extra field or comment runs past the end just empties the directory.
    // `header` stays usable, as the span only views the bytes.
    directory = directory.subspan(std::min(name_end + extra_and_comment, directory.size()));
    return ZipEntry{.name = std::string(header + directory_header_size, header + name_end),
                    .version_needed = header[6],
                    .system_needed = header[7],
                    .flags = load_le<u16>(header + 8),
                    .method = load_le<u16>(header + 10),
                    .crc = load_le<u32>(header + 16),
                    .compressed_size = load_le<u32>(header + 20),
                    .uncompressed_size = load_le<u32>(header + 24),
                    .disk = load_le<u16>(header + 34),
                    .local_header_offset = load_le<u32>(header + 42)};
}

// --- Members -------------------------------------------------------------------------------------

// The first `count` bytes of the member's data, which must lie whole within the file.
std::optional<Bytes> zip_read_raw_member(const ZipArchive& archive, const ZipEntry& entry,
                                         u64 count) {
    // The archive keeps only its path, so the file is opened again for each member.
    const FileHandle file = open_disk_file(archive.path);
    if (!file) return zip_report_error("Opening for reading", bad_filesystem, archive.path);

    const auto header = read_at(*file, entry.local_header_offset, local_header_size);
    if (!header) return zip_report_error("Reading header", corrupt, archive.path);

    // The local header has its own name and extra lengths, which may differ from the directory's,
    // so the start of the data has to be worked out from here.
    const u64 name_and_extra = load_le<u16>(&(*header)[26]) + load_le<u16>(&(*header)[28]);
    const u64 start = entry.local_header_offset + local_header_size + name_and_extra;
    // The whole compressed member must lie in the file, even when `count` asks for less.
    auto bytes = start + entry.compressed_size <= osd_fsize(*file) ? read_at(*file, start, count)
                                                                   : std::nullopt;
    if (!bytes) return zip_report_error("Reading compressed data", corrupt, archive.path);
    return bytes;
}

// A whole member of `declared` bytes, or the first `size` of a longer one.
std::optional<Bytes> zip_inflate(Bytes& packed, u32 declared, u64 size) {
    z_stream stream = guarded_z_stream();
    // Negative window bits select a raw deflate stream, which is what zip members hold, without a
    // zlib header and checksum.
    if (const int result = inflateInit2(&stream, -MAX_WBITS); result != Z_OK) {
        error_log_printf("inflateInit error: %d\n", result);
        return std::nullopt;
    }
    stream.next_in = packed.data();
    stream.avail_in = uInt(packed.size());

    // One byte of room beyond a whole member shows up a stream that is too long.
    const bool whole = size == declared;
    // For an empty member the extra byte also gives the decoder a buffer, so the loop runs once
    // and sees the stream's end.
    const u64 room = whole ? size + 1 : size;
    constexpr u64 first_step = 0x10000;
    Bytes bytes;
    int result = Z_OK;
    while (result == Z_OK && stream.total_out < room) {
        // The buffer grows with the output, to 65536 bytes, then 196608, then 458752, so a large
        // declared size does not reserve memory by itself.
        bytes.resize(std::min(room, first_step + 2 * stream.total_out));
        stream.next_out = &bytes[stream.total_out];
        stream.avail_out = uInt(bytes.size() - stream.total_out);
        // Input that runs out ends the loop with Z_BUF_ERROR, which a call that can make no
        // progress returns.
        result = inflate(&stream, Z_NO_FLUSH);
    }
    bytes.resize(stream.total_out);
    const uInt unread = stream.avail_in;
    inflateEnd(&stream);

    // A prefix is done once it is full; a whole member must also reach the stream's end with the
    // exact size and no input left over.
    if (!whole && bytes.size() == size) return bytes;
    if (result == Z_STREAM_END && bytes.size() == size && unread == 0) return bytes;
    if (result == Z_BUF_ERROR)
        error_log_printf("inflate error: compressed size too small\n");
    else if (result == Z_OK || result == Z_STREAM_END)
        error_log_printf("zip size mismatch. %i\n", int(unread));
    else
        error_log_printf("inflate error: %d\n", result);
    return std::nullopt;
}

// Why a member's format cannot be read; null when it can.
const char* refusal_of(const ZipArchive& archive, const ZipEntry& entry) {
    if (entry.flags & flag_encrypted) return "Encrypted member";
    // Stored members leave here, so the version, system and disk are checked for deflated ones
    // only.
    if (entry.method == method_stored) return nullptr;
    if (entry.method != method_deflated) return "Compression method unsupported";
    if (entry.version_needed > newest_version) return "Version too new";
    if (entry.system_needed != 0) return "OS not supported";
    if (entry.disk != archive.disk) return "Cannot span disks";
    return nullptr;
}

// --- The cache -----------------------------------------------------------------------------------

// Tells an archive from another of the same name, and from what it was before it changed.
struct Identity {
    // Absolute, so that a change of working directory does not make two archives look alike.
    fs::path path;
    std::uintmax_t size;
    fs::file_time_type changed;

    bool operator==(const Identity&) const = default;
};

struct CachedArchive {
    Identity identity;
    std::optional<ZipArchive> archive;  // a broken one is remembered too, and so reported once
};

constexpr size_t cache_slots = 5;
std::list<CachedArchive> cache;  // the most recently used first

const std::optional<ZipArchive>& zip_cache_open(const std::string& path) {
    std::error_code error;
    // The error is not looked at: for a missing file these calls give fixed values, so its failure
    // is cached like any other, until the file appears and its size and time change.
    const Identity identity{fs::absolute(path, error), fs::file_size(path, error),
                            fs::last_write_time(path, error)};
    const auto slot = std::ranges::find(cache, identity, &CachedArchive::identity);
    if (slot != cache.end())
        cache.splice(cache.begin(), cache, slot);
    else
        cache.push_front({identity, zip_open(path)});
    // The archive in use is at the front by now, so only the least recently used one is dropped.
    // The returned reference holds until its slot leaves the cache.
    if (cache.size() > cache_slots) cache.pop_back();
    return cache.front().archive;
}

// What an audit or a ROM's loading says of a member that is there but is refused.
void note_refusal(const ZipArchive& archive, const ZipEntry& entry, std::string* failure) {
    const char* const refusal = refusal_of(archive, entry);
    // The first reason found is kept, and a null `failure` means that the caller does not want
    // one.
    if (!refusal || !failure || !failure->empty()) return;
    *failure = entry.flags & flag_encrypted
                   ? "the zip archive's member is encrypted"
                   : "the zip archive's member is in a format not supported: " + to_lower(refusal);
}

bool has_name(const ZipEntry& entry, std::string_view name) {
    // Folders and letter case are ignored: `set/ABC.BIN` answers to `abc.bin`.
    const size_t slash = entry.name.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    return equal_ignoring_case(std::string_view(entry.name).substr(start), name);
}

bool has_crc_named(const ZipEntry& entry, std::string_view name) {
    // A member can be asked for by its checksum in eight lower-case digits, 0x1a2b3c being
    // `001a2b3c`. A checksum of 0 never matches.
    return entry.crc != 0 && name.size() == 8 && name == string_printf("%08x", entry.crc);
}

}  // namespace

std::optional<ZipArchive> zip_open(const std::string& path) {
    const FileHandle file = open_disk_file(path);
    if (!file) return zip_report_error("Opening for reading", bad_filesystem, path);
    if (osd_fsize(*file) == 0) return zip_report_error("Empty file", corrupt, path);

    const auto end = zip_find_end_record(*file);
    if (!end) return zip_report_error("Reading ECD (end of central directory)", corrupt, path);
    // An archive split over several disks, or one without entries, ends here.
    if (end->disk != end->directory_disk || end->entries_on_disk != end->total_entries ||
        end->total_entries == 0)
        return zip_report_error("Cannot span disks", unsupported, path);

    const auto directory = read_at(*file, end->directory_offset, end->directory_size);
    if (!directory) return zip_report_error("Reading central directory", corrupt, path);

    ZipArchive archive{.path = path, .disk = end->disk};
    // Each call shortens `rest`, so the loop ends with the directory's bytes. At a broken entry,
    // those read before it are kept and the archive is marked as damaged.
    for (std::span<const u8> rest = *directory; !rest.empty();) {
        auto entry = zip_next_entry(rest);
        if (!entry) {
            zip_report_error("Invalid filename length in directory", corrupt, path);
            archive.is_damaged = true;
            break;
        }
        archive.entries.push_back(std::move(*entry));
    }
    return archive;
}

std::optional<Bytes> zip_read_member(const ZipArchive& archive, const ZipEntry& entry) {
    // This limit is for whole members; the overload below is bounded by what its caller asks for.
    if (entry.uncompressed_size > largest_zip_member)
        return zip_report_error("Member too large", unsupported, archive.path);
    return zip_read_member(archive, entry, entry.uncompressed_size);
}

std::optional<Bytes> zip_read_member(const ZipArchive& archive, const ZipEntry& entry, u64 wanted) {
    const std::string& path = archive.path;
    if (const char* const refusal = refusal_of(archive, entry))
        return zip_report_error(refusal, unsupported, path);
    if (entry.method == method_stored && entry.compressed_size != entry.uncompressed_size)
        return zip_report_error("Wrong uncompressed size in store compression", corrupt, path);

    // The recorded size says how much to unpack before anything is.
    const bool whole = entry.uncompressed_size <= wanted;
    const u64 size = whole ? entry.uncompressed_size : wanted + 1;
    const bool stored = entry.method == method_stored;
    // A stored member can be cut short while reading; a deflated one is read in full, as nothing
    // tells how much compressed data a prefix needs.
    auto bytes = zip_read_raw_member(archive, entry, stored ? size : entry.compressed_size);
    if (!bytes) return std::nullopt;
    if (!stored) {
        bytes = zip_inflate(*bytes, entry.uncompressed_size, size);
        if (!bytes) return zip_report_error("Inflating compressed data", corrupt, path);
    }

    // Most ROM lists record no checksums, so nothing later would notice a damaged member.
    if (whole && crc32_z(0, bytes->data(), bytes->size()) != entry.crc)
        return zip_report_error("Wrong checksum", corrupt, path);
    return bytes;
}

FileHandle load_zipped_file(const std::string& path, std::string_view name,
                            std::optional<u64> wanted, std::string* failure) {
    const auto& archive = zip_cache_open(path);
    if (!archive) return nullptr;

    const auto entry = std::ranges::find_if(archive->entries, [&](const ZipEntry& candidate) {
        return has_name(candidate, name) || has_crc_named(candidate, name);
    });
    if (entry == archive->entries.end()) return nullptr;
    // Noted before the read, which fails for the same reason but does not fill in `failure`.
    note_refusal(*archive, *entry, failure);

    auto bytes =
        wanted ? zip_read_member(*archive, *entry, *wanted) : zip_read_member(*archive, *entry);
    if (!bytes) {
        // `zip_cache_open` has put this archive at the front. Dropping it ends the lives of
        // `archive` and `entry`, so neither may be used after this, and the next request opens the
        // file anew.
        cache.pop_front();  // the directory itself may be what is wrong
        return nullptr;
    }
    const u64 size = entry->uncompressed_size;
    const bool whole = !wanted || size <= *wanted;
    // The buffer of a prefix holds one byte more than `wanted`, which the checksum leaves out.
    const u32 crc = whole ? entry->crc : u32(crc32_z(0, bytes->data(), *wanted));
    return open_loaded_file(std::move(*bytes), crc, size);
}

std::optional<FileChecksum> zip_member_checksum(const std::string& path, std::string_view name,
                                                u32 expected_crc, std::string* failure) {
    const auto& archive = zip_cache_open(path);
    if (!archive) return std::nullopt;

    const std::vector<ZipEntry>& entries = archive->entries;
    auto entry = std::ranges::find_if(
        entries, [&](const ZipEntry& candidate) { return has_name(candidate, name); });
    // The name is preferred; the checksum finds a renamed member, and an expected value of 0 turns
    // that search off.
    if (entry == entries.end() && expected_crc != 0)
        entry = std::ranges::find(entries, expected_crc, &ZipEntry::crc);
    if (entry == entries.end()) return std::nullopt;
    // The directory alone would pass a member that the ROM's loading then cannot read.
    if (refusal_of(*archive, *entry)) {
        note_refusal(*archive, *entry, failure);
        return std::nullopt;
    }
    // Taken from the directory alone; no member data is unpacked or compared.
    return FileChecksum{entry->uncompressed_size, entry->crc};
}

void zip_cache_clear() { cache.clear(); }

}  // namespace vesk
