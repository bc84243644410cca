/*
 * Appends chunks to one growing byte vector that starts with the signature and IHDR; the order and
 * content of later chunks are the caller's affair.
 */
#include "support/png_builder.h"

#include <zlib.h>

#include "base/bits.h"
#include "video/png.h"

namespace vesk {
namespace {

void append_u32(std::vector<u8>& bytes, size_t value) {
    bytes.resize(bytes.size() + 4);
    store_be(&bytes[bytes.size() - 4], u32(value));
}

}  // namespace

PngBuilder::PngBuilder(u32 width, u32 height, u8 bit_depth, u8 color_type, u8 interlace)
    : bytes_(PNG_SIGNATURE.begin(), PNG_SIGNATURE.end()) {
    // Bytes 10 and 11, the compression and filter methods, stay 0, the only values PNG defines.
    std::vector<u8> header(13);
    store_be(&header[0], width);
    store_be(&header[4], height);
    header[8] = bit_depth;
    header[9] = color_type;
    header[12] = interlace;
    chunk("IHDR", header);
}

PngBuilder& PngBuilder::chunk(std::string_view type, const std::vector<u8>& data) {
    append_u32(bytes_, data.size());
    // The CRC covers type and data but not the length, so its start is taken after the length is
    // in.
    const size_t start = bytes_.size();
    bytes_.insert(bytes_.end(), type.begin(), type.end());
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    append_u32(bytes_, crc32_z(0, &bytes_[start], bytes_.size() - start));
    return *this;
}

PngBuilder& PngBuilder::rows(const std::vector<u8>& filtered, size_t pieces) {
    uLongf size = compressBound(filtered.size());
    std::vector<u8> packed(size);
    // Takes the buffer's capacity in `size` and leaves the packed length there, which the cuts
    // below divide.
    compress(packed.data(), &size, filtered.data(), filtered.size());
    for (size_t i = 0; i < pieces; ++i) {
        // Each piece ends where the next begins, so no byte is lost to rounding: 10 bytes in 3
        // pieces give 3, 3 and 4.
        chunk("IDAT", {packed.data() + size * i / pieces, packed.data() + size * (i + 1) / pieces});
    }
    return *this;
}

// Returns a copy; the IEND stays in the builder, so a second call would add another.
std::vector<u8> PngBuilder::finish() { return chunk("IEND", {}).bytes_; }

}  // namespace vesk
