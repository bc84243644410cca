// Compressed hard-disk images. A base image is never changed: a difference image, which names it
// as its parent, takes the sectors that the machine writes.
#pragma once

#include <span>
#include <string_view>

#include "core/files.h"
#include "devices/md5.h"

namespace vesk {

inline constexpr u32 SECTOR_SIZE = 512;

enum HardDiskError {
    DISK_OK,
    DISK_ERR_NO_INTERFACE,
    DISK_ERR_NO_MEMORY,
    DISK_ERR_BAD_FILE,
    DISK_ERR_BAD_PARAMETER,
    DISK_ERR_BAD_MAGIC,
    DISK_ERR_NOT_FOUND,
    DISK_ERR_NOT_WRITEABLE = 8,
    DISK_ERR_READ,
    DISK_ERR_WRITE,
    DISK_ERR_CODEC_INIT,
    DISK_ERR_PARENT_MISMATCH,
    DISK_ERR_HUNK_RANGE,
    DISK_ERR_DECOMPRESS,
    DISK_ERR_COMPRESS,
    DISK_ERR_CREATE,
};

inline constexpr u32 DISK_HAS_PARENT = 0x01;
inline constexpr u32 DISK_IS_WRITEABLE = 0x02;

inline constexpr u32 DISK_COMPRESSION_NONE = 0;
inline constexpr u32 DISK_COMPRESSION_ZLIB = 1;

struct HardDiskHeader {
    u32 length = 0;
    u32 version = 0;
    u32 flags = 0;
    u32 compression = DISK_COMPRESSION_NONE;
    u32 hunksize = 0;  // in sectors, 1 to 2,048
    u32 totalhunks = 0;
    u32 cylinders = 0;
    u32 heads = 0;
    u32 sectors = 0;  // in a track
    Md5Digest md5{};
    Md5Digest parentmd5{};
};

enum class DiskAccess { read, update, create };

// How images reach their files. Reading and writing give the number of bytes moved.
struct HardDiskInterface {
    FileHandle (*open)(std::string_view name, DiskAccess access);
    bool (*close)(FileHandle file);
    size_t (*read)(OsdFile& file, u64 offset, std::span<u8> buffer);
    size_t (*write)(OsdFile& file, u64 offset, std::span<const u8> bytes);
};

// Base images along the running game's ROM path, and the rest in the difference directory.
extern const HardDiskInterface game_disk_files;

void hard_disk_set_interface(const HardDiskInterface* interface);

// Why the last operation failed; DISK_OK if it did not.
HardDiskError hard_disk_get_last_error();

// An image without any hunks. Its length, version and number of hunks are worked out here.
HardDiskError hard_disk_create(std::string_view name, HardDiskHeader header);

// An image of a raw dump, from `source_offset` on. Hunks that equal the parent's are left out.
HardDiskError hard_disk_compress(std::string_view source_name, u64 source_offset,
                                 std::string_view name, HardDiskHeader header,
                                 std::string_view parent_name = {},
                                 void (*progress)(std::string_view text) = nullptr);

// Open images belong to this module until they are closed. Closing one leaves its parent open.
class HardDisk;
HardDisk* hard_disk_open(std::string_view name, bool writeable, HardDisk* parent = nullptr);
void hard_disk_close(HardDisk* disk);
void hard_disk_close_all();

const HardDiskHeader* hard_disk_get_header(HardDisk* disk);

// Move as many whole sectors as the buffer holds, and give the number done before any error.
u32 hard_disk_read(HardDisk* disk, u32 first_sector, std::span<u8> buffer);
u32 hard_disk_write(HardDisk* disk, u32 first_sector, std::span<const u8> bytes);

}  // namespace vesk
