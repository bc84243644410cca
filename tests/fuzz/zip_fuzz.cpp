// Reads the input as an archive, and as damage done to a sound one, which gets past the end record
// without any seed.
#include "base/bits.h"
#include "platform/zip.h"
#include "support/scratch_directory.h"
#include "support/zip_builder.h"

namespace vesk {
namespace {

void read_every_member(std::span<const u8> bytes) {
    const ScratchDirectory scratch;
    write_file("a.zip", bytes);
    const auto archive = zip_open("a.zip");
    if (!archive) return;
    for (const ZipEntry& entry : archive->entries) {
        const auto member = zip_read_member(*archive, entry);
        if (member && member->size() != entry.uncompressed_size) __builtin_trap();
    }
}

// Each three bytes are a place and its new value.
std::vector<u8> damaged_archive(std::span<const u8> damage) {
    std::vector<u8> archive =
        build_zip({{"set/a", std::string(300, 'a') + "text"}, {"b", "stored", false}}, "comment");
    for (; damage.size() >= 3; damage = damage.subspan(3))
        archive[load_le<u16>(damage.data()) % archive.size()] = damage[2];
    return archive;
}

}  // namespace
}  // namespace vesk

extern "C" int LLVMFuzzerTestOneInput(const vesk::u8* data, size_t size) {
    vesk::read_every_member({data, size});
    vesk::read_every_member(vesk::damaged_archive({data, size}));
    return 0;
}
