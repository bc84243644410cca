// Reads PNG files as the artwork loader does.
#include <algorithm>

#include "core/files.h"
#include "support/png_builder.h"
#include "video/png.h"

using namespace vesk;

namespace {

void read(std::span<const u8> bytes) {
    const FileHandle file = osd_fopen_memory(bytes);
    PngInfo info;
    if (png_read(*file, info) && info.color_type == PNG_INDEXED) {
        png_expand_pixels(info);
        png_delete_unused_pens(info);
        // at() throws for a pen beyond the palette, and nothing here catches it, so a pixel left
        // without its colour by the removal of unused pens ends the run.
        for (const u8 pen : info.image) (void)info.palette.at(pen);
    }
    (void)png_read_screen_location(*file, info);
}

// A file with good checksums and compression round the input, which gets the input past both.
std::vector<u8> wrap_in_png(std::span<const u8> input) {
    constexpr std::string_view types[] = {"IHDR", "PLTE", "tRNS", "gAMA", "pHYs",
                                          "tEXt", "tIME", "IDAT", "abcd"};
    // Cuts up to `count` bytes off the front of the input. Near the end it returns fewer, so
    // callers that index the result check the size first.
    const auto take = [&input](size_t count) {
        const std::span<const u8> taken = input.first(std::min(count, input.size()));
        input = input.subspan(taken.size());
        return std::vector<u8>(taken.begin(), taken.end());
    };
    const std::vector<u8> header = take(5);
    if (header.size() < 5) return {};
    // The width is held to 0 to 7, while the height may be anything up to 255.
    const PngInfo shape{header[0], header[1] % 8u, header[2], PngColorType(header[3])};
    PngBuilder png(shape.width, shape.height, shape.bit_depth, shape.color_type);
    // The low two bits of header[4] give up to three extra chunks, and the next bit asks for
    // full-size rows. With 6, two chunks are added and the rows are resized.
    for (int chunks = header[4] % 4; chunks > 0 && input.size() >= 2; --chunks) {
        const std::vector<u8> kind = take(2);
        png.chunk(types[kind[0] % std::size(types)], take(kind[1]));
    }
    std::vector<u8> rows = take(input.size());
    // The extra byte in each row is PNG's filter type.
    if (header[4] & 4) rows.resize((shape.row_bytes() + 1) * shape.height);
    return png.rows(rows).finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
    read({data, size});
    read(wrap_in_png({data, size}));
    return 0;
}
