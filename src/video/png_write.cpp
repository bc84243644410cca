// The PNG writer: indexed where the screen's pens allow it, and RGB otherwise.
#include <zlib.h>

#include <algorithm>
#include <string>
#include <utility>

#include "base/bits.h"
#include "base/log.h"
#include "base/text.h"
#include "base/version.h"
#include "core/files.h"
#include "core/machine.h"
#include "video/bitmap.h"
#include "video/png.h"

namespace vesk {
namespace {

constexpr size_t MAX_PALETTE_ENTRIES = 256;

// Each entry is the finished data of a tEXt chunk. png_save_area empties the queue into the file
// it writes.
std::vector<std::vector<u8>> queued_texts;

// Lays out length, type, data and CRC, and writes them in one go. The length counts the data alone
// and the CRC covers type and data: for the 13 bytes of IHDR, 25 bytes in all and a CRC over 17.
bool write_chunk(OsdFile& file, std::string_view type, std::span<const u8> data) {
    std::vector<u8> chunk(4 + type.size() + data.size() + 4);
    store_be(chunk.data(), u32(data.size()));
    std::copy(data.begin(), data.end(), std::copy(type.begin(), type.end(), chunk.begin() + 4));
    store_be(&chunk[chunk.size() - 4], u32(crc32_z(0, &chunk[4], chunk.size() - 8)));
    if (osd_fwrite(file, chunk) == chunk.size()) return true;
    error_log_printf("Chunk write failed\n");
    return false;
}

// Empty on failure.
std::vector<u8> deflate_image(const PngInfo& info) {
    const size_t row_bytes = info.row_bytes();
    std::vector<u8> filtered((row_bytes + 1) * info.height);
    for (size_t y = 0; y < info.height; ++y) {
        // The byte before each row stays 0, the filter type that leaves the row as it is.
        std::copy_n(&info.image[y * row_bytes], row_bytes, &filtered[y * (row_bytes + 1) + 1]);
    }
    uLongf size = compressBound(filtered.size());
    std::vector<u8> compressed(size);
    if (compress(compressed.data(), &size, filtered.data(), filtered.size()) != Z_OK) {
        error_log_printf("Error while deflating image\n");
        return {};
    }
    compressed.resize(size);
    return compressed;
}

void append_color(std::vector<u8>& bytes, Rgb color) {
    for (const u8 gun : {color.red, color.green, color.blue}) bytes.push_back(gun);
}

bool png_write_chunks(OsdFile& file, const PngInfo& info, std::span<const std::vector<u8>> texts) {
    const std::vector<u8> compressed = deflate_image(info);
    if (compressed.empty()) return false;
    error_log_printf("Type(%d) Color Depth(%d)\n", info.color_type, info.bit_depth);

    std::array<u8, 13> header{};
    store_be(&header[0], info.width);
    store_be(&header[4], info.height);
    header[8] = info.bit_depth;
    header[9] = info.color_type;
    std::vector<u8> palette;
    for (const Rgb color : info.palette) append_color(palette, color);

    const auto write_text = [&](const std::vector<u8>& text) {
        return write_chunk(file, "tEXt", text);
    };
    // The chain stops at the first chunk that fails. PLTE has to precede IDAT and IEND has to be
    // last; the texts go out in reverse, the latest queued first.
    return write_chunk(file, "IHDR", header) &&
           (palette.empty() || write_chunk(file, "PLTE", palette)) &&
           write_chunk(file, "IDAT", compressed) &&
           std::all_of(texts.rbegin(), texts.rend(), write_text) && write_chunk(file, "IEND", {});
}

// `used` must be sorted and contain every pen, as its positions are the palette's indices. The
// first pixel takes a byte's highest bits: at depth 2 the shifts are 6, 4, 2, 0. The image starts
// as zeros because the indices are or-ed in.
void png_pack_pixels(PngInfo& info, std::span<const u32> pens, std::span<const u32> used) {
    const size_t row_bytes = info.row_bytes();
    const unsigned depth = info.bit_depth;
    info.image.assign(row_bytes * info.height, 0);
    auto pen = pens.begin();
    for (size_t y = 0; y < info.height; ++y) {
        for (unsigned at = 0; at < info.width * depth; at += depth) {
            const auto index = std::lower_bound(used.begin(), used.end(), *pen++) - used.begin();
            info.image[y * row_bytes + at / 8] |= u8(index << (8 - depth - at % 8));
        }
    }
}

// The palette gets the pens in use, shadows and the user interface's included. False when they are
// too many.
bool store_indexed(PngInfo& info, std::span<const u32> pens) {
    std::vector<u32> used(pens.begin(), pens.end());
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    // Fails before `info` is touched, so that store_rgb can still fill it from the start.
    if (used.size() > MAX_PALETTE_ENTRIES) return false;

    for (const u32 pen : used) info.palette.push_back(palette_get_color(pen));
    info.color_type = PNG_INDEXED;
    // Doubling gives the smallest of the depths 1, 2, 4 and 8 that holds the indices: 5 pens pass
    // over 1 and 2 and take 4.
    info.bit_depth = 1;
    while (used.size() > size_t{1} << info.bit_depth) info.bit_depth *= 2;
    png_pack_pixels(info, pens, used);
    return true;
}

Rgb color_of_pen(u32 pen, int depth) {
    if (depth == 16) return palette_get_color(pen);
    const int width = depth == 15 ? 5 : 8;
    const auto gun = [=](u32 full) {
        // Dividing by the mask's lowest bit moves the gun down: 0x7c00 / 0x1f is 0x400, and a pen
        // of 0x7c00 gives 31 before it is expanded. The 1 prevents a division by zero.
        return expand_gun((pen & full) / std::max(full / low_mask(width), 1u), width);
    };
    return {gun(direct_rgb_components[0]), gun(direct_rgb_components[1]),
            gun(direct_rgb_components[2])};
}

void store_rgb(PngInfo& info, std::span<const u32> pens, int depth) {
    info.color_type = PNG_RGB;
    info.bit_depth = 8;
    for (const u32 pen : pens) append_color(info.image, color_of_pen(pen, depth));
}

// Fills `info` and writes nothing yet. `area` must lie within the bitmap, which png_save_area sees
// to by clipping.
bool png_write_bitmap(PngInfo& info, const Bitmap& bitmap, const Rectangle& area, int scale_x,
                      int scale_y) {
    if (bitmap.depth != 15 && bitmap.depth != 16 && bitmap.depth != 32) {
        error_log_printf("Unknown color depth\n");
        return false;
    }
    info.width = u32(area.width() * scale_x);
    info.height = u32(area.height() * scale_y);
    std::vector<u32> pens;
    for (int line = 0; line < int(info.height); ++line) {
        const int y = area.min_y + line / scale_y;
        for (int column = 0; column < int(info.width); ++column) {
            const int x = area.min_x + column / scale_x;
            pens.push_back(bitmap.depth == 32 ? bitmap.row<u32>(y)[x] : bitmap.row<u16>(y)[x]);
        }
    }
    // Few colours in the machine do not settle it, since shadows and the user interface add pens;
    // store_indexed may still decline, and the image becomes RGB.
    const bool few_colors =
        bitmap.depth == 16 && size_t(Machine->mdesc->total_colors) <= MAX_PALETTE_ENTRIES;
    if (!few_colors || !store_indexed(info, pens)) store_rgb(info, pens, bitmap.depth);
    return true;
}

}  // namespace

void png_add_text(std::string_view keyword, std::string_view text) {
    const std::string data = std::string(keyword) + '\0' + std::string(text);
    queued_texts.emplace_back(data.begin(), data.end());
}

bool png_save_bitmap(OsdFile& file, const Bitmap* bitmap) {
    return png_save_area(file, bitmap, bitmap->bounds(), 1, 1);
}

bool png_save_area(OsdFile& file, const Bitmap* bitmap, const Rectangle& area, int scale_x,
                   int scale_y) {
    const GameRecord& game = *Machine->game;
    png_add_text("Software", string_printf("VESK %s", build_version));
    png_add_text("System", string_printf("%s %s", game.manufacturer, game.description));
    // The queue is emptied before the checks below can fail, so texts meant for this file do not
    // end up in the next.
    const auto texts = std::exchange(queued_texts, {});

    const Rectangle inside = area.intersect(bitmap->bounds());
    PngInfo info;
    // Nothing has been written when the area is empty or the depth unknown: the signature follows
    // only afterwards.
    if (inside.empty() || !png_write_bitmap(info, *bitmap, inside, scale_x, scale_y)) return false;
    if (osd_fwrite(file, PNG_SIGNATURE) != PNG_SIGNATURE.size()) {
        error_log_printf("PNG sig write failed\n");
        return false;
    }
    return png_write_chunks(file, info, texts);
}

}  // namespace vesk
