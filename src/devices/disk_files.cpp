/*
 * Backs hard disk images with the running game's files: reads take the game's own image first and
 * fall back to the difference file, while updates and creations touch only the difference file.
 */
#include "core/machine.h"
#include "devices/hard_disk.h"

namespace vesk {
namespace {

FileHandle hdi_open(std::string_view name, DiskAccess access) {
    if (access == DiskAccess::read) {
        FileHandle base = osd_fopen(Machine->game->name, name, FT_DISK_IMAGE);
        return base ? std::move(base) : osd_fopen("", name, FT_DISK_DIFF);
    }
    // Opening for writing makes the file, which only creating an image may do.
    if (access == DiskAccess::update && !osd_fopen("", name, FT_DISK_DIFF)) return nullptr;
    return osd_fopen("", name, FT_DISK_DIFF, FOR_WRITING);
}

size_t hdi_read(OsdFile& file, u64 offset, std::span<u8> buffer) {
    // A failed seek counts as zero bytes moved, which the caller sees as a short transfer.
    return osd_fseek(file, i64(offset)) ? osd_fread(file, buffer) : 0;
}

size_t hdi_write(OsdFile& file, u64 offset, std::span<const u8> bytes) {
    return osd_fseek(file, i64(offset)) ? osd_fwrite(file, bytes) : 0;
}

}  // namespace

const HardDiskInterface game_disk_files = {hdi_open, osd_fclose, hdi_read, hdi_write};

}  // namespace vesk
