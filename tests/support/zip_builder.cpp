/*
 * Builds the archive in memory in one pass over the members. Each member's local header, name and
 * packed bytes go straight to the archive, while its central entry collects in a second buffer
 * that can only follow once the last member is written. Both headers take their shared fields from
 * one helper, so they cannot disagree, and the end record closes the file with the directory's
 * size and offset.
 */
#include "support/zip_builder.h"

#include <zlib.h>

namespace vesk {
namespace {

using Bytes = std::vector<u8>;

// Lowest byte first, as zip stores its numbers: width 2 and value 0x1234 append 34 12. Bits above
// the width are dropped.
void put(Bytes& out, size_t width, u64 value) {
    for (size_t i = 0; i < width; ++i) out.push_back(u8(value >> (8 * i)));
}

template <typename Range>
void append(Bytes& out, const Range& bytes) {
    for (const auto byte : bytes) out.push_back(u8(byte));
}

Bytes packed_content(const ZipMember& member) {
    const Bytes plain(member.content.begin(), member.content.end());
    Bytes packed(member.encrypted ? 12 : 0, 0x5a);
    if (!member.deflated) {
        append(packed, plain);
        return packed;
    }
    // A raw deflate stream is zlib's own, less its header and its checksum.
    uLongf size = compressBound(plain.size());
    Bytes wrapped(size);
    compress(wrapped.data(), &size, plain.data(), plain.size());
    // `compress` has set `size` from the buffer's capacity to the length used, so the end is
    // counted from there: two bytes of header go in front, four of checksum behind.
    packed.insert(packed.end(), wrapped.data() + 2, wrapped.data() + size - 4);
    return packed;
}

// The fields that the local and the central header have in common.
void put_description(Bytes& out, const ZipMember& member, size_t packed_size) {
    put(out, 2, 20);                        // version needed
    put(out, 2, member.encrypted ? 1 : 0);  // flags
    put(out, 2, member.deflated ? 8 : 0);
    put(out, 4, 0);  // time and date
    put(out, 4, crc_of(member.content));
    // Counts the 12 bytes before encrypted content, which the plain size after it does not.
    put(out, 4, packed_size);
    put(out, 4, member.content.size());
    put(out, 2, member.name.size());
    put(out, 2, 0);  // extra field
}

}  // namespace

Bytes build_zip(const std::vector<ZipMember>& members, std::string_view comment) {
    Bytes archive;
    Bytes directory;
    for (const ZipMember& member : members) {
        const Bytes packed = packed_content(member);

        put(directory, 4, 0x02014b50);
        put(directory, 2, 20);  // version made by
        put_description(directory, member, packed.size());
        put(directory, 4, 0);  // comment and disk
        put(directory, 6, 0);  // attributes
        // Where the local header will start, so it must be read before anything of this member is
        // appended.
        put(directory, 4, archive.size());
        append(directory, member.name);

        put(archive, 4, 0x04034b50);
        put_description(archive, member, packed.size());
        append(archive, member.name);
        append(archive, packed);
    }

    const size_t directory_offset = archive.size();
    append(archive, directory);
    put(archive, 4, 0x06054b50);
    put(archive, 4, 0);  // disks
    put(archive, 2, members.size());
    put(archive, 2, members.size());
    put(archive, 4, directory.size());
    put(archive, 4, directory_offset);
    put(archive, 2, comment.size());
    append(archive, comment);
    return archive;
}

u32 crc_of(std::string_view content) {
    return u32(crc32_z(0, reinterpret_cast<const u8*>(content.data()), content.size()));
}

}  // namespace vesk
