// Opens a disk image and reads its first and last sectors.
#include <algorithm>
#include <vector>

#include "base/bits.h"
#include "devices/hard_disk.h"

using namespace vesk;

namespace {

std::span<const u8> image;

void read_image(std::span<const u8> bytes) {
    image = bytes;
    if (HardDisk* const disk = hard_disk_open("image", false)) {
        const HardDiskHeader& header = *hard_disk_get_header(disk);
        std::vector<u8> sectors(4 * SECTOR_SIZE);
        hard_disk_read(disk, 0, sectors);
        hard_disk_read(disk, header.totalhunks * header.hunksize - 2, sectors);
    }
    hard_disk_close_all();
}

// A good header for two deflated hunks of one sector, which share `bytes` as their data.
std::vector<u8> image_around(std::span<const u8> bytes) {
    std::vector<u8> file(100);
    std::ranges::copy(std::string_view("VComprHD"), file.begin());
    const u32 numbers[] = {76, 1, 0, DISK_COMPRESSION_ZLIB, 1, 2, 1, 1, 2};
    for (size_t i = 0; i < std::size(numbers); ++i) store_be(&file[8 + 4 * i], numbers[i]);
    store_be(&file[76], u64{bytes.size() / 2} << 44 | file.size());
    store_be(&file[84], u64{bytes.size()} << 44 | file.size());
    std::ranges::copy(std::string_view("EndOfLis"), &file[92]);
    file.insert(file.end(), bytes.begin(), bytes.end());
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    HardDiskInterface files = game_disk_files;
    files.open = [](std::string_view, DiskAccess) { return osd_fopen_memory(image); };
    hard_disk_set_interface(&files);

    // As a whole file, as hunk data, and as changes to a good header and map.
    read_image({data, size});
    std::vector<u8> file = image_around({data, size});
    read_image(file);
    for (size_t i = 0; i < std::min<size_t>(size, 92); ++i) file[91 - i] ^= data[i];
    read_image(file);
    return 0;
}
