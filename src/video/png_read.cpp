// The PNG reader. It trusts nothing in the file: lengths, sizes and indices are checked before use.
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "base/bits.h"
#include "base/log.h"
#include "core/files.h"
#include "video/png.h"

namespace vesk {
namespace {

// With sides held to this, `width * depth` in for_each_pixel stays far below the range of 32 bits:
// 0x4000 pixels of 8 bits make 131072.
constexpr u32 MAX_SIDE = 0x4000;
constexpr size_t MAX_PIXELS = 0x2000000;
constexpr size_t MAX_DEFLATE_RATIO = 1032;

// The values are the bytes that stand before each row in the file, so their order matters:
// png_unfilter refuses a byte above FILTER_PAETH.
enum Filter : u8 { FILTER_NONE, FILTER_SUB, FILTER_UP, FILTER_AVERAGE, FILTER_PAETH };

// `data` is a view into the bytes held by the ChunkReader. It ends with the reader, so a handler
// copies what it wants to keep.
struct Chunk {
    std::string type;
    std::span<const u8> data;
};

bool refuse(const char* reason) {
    error_log_printf("%s\n", reason);
    return false;
}

// A type or signature as the log may show it.
std::string printable(std::span<const u8> bytes) {
    std::string text;
    for (const u8 byte : bytes) text += byte >= ' ' && byte <= '~' ? char(byte) : '?';
    return text;
}

// Holds the whole file in memory and walks through it once. `position_` never passes the end of
// `bytes_`, as take() is the one place that moves it.
class ChunkReader {
public:
    explicit ChunkReader(OsdFile& file) : bytes_(osd_fread_all(file)) {}

    bool read_signature() {
        const auto found = take(PNG_SIGNATURE.size());
        if (!found) return refuse("Unable to read PNG signature (EOF)");
        if (std::equal(found->begin(), found->end(), PNG_SIGNATURE.begin())) return true;
        error_log_printf("PNG signature mismatch found: %s expected: %s\n",
                         printable(*found).c_str(), printable(PNG_SIGNATURE).c_str());
        return false;
    }

    // Reads length, type, data and CRC. `chunk` is already filled when the CRC turns out wrong, so
    // it counts only if the result is true.
    bool read_chunk(Chunk& chunk) {
        const auto length = take(4);
        if (!length) return refuse("Unexpected EOF in PNG");
        // The stored length covers the data alone. The four bytes of the type are taken along
        // because the CRC runs over type and data together.
        const auto body = take(size_t{4} + load_be<u32>(length->data()));
        if (!body) return refuse("Unexpected EOF in PNG file");
        const auto trailer = take(4);
        if (!trailer) return refuse("Unexpected EOF in PNG");

        chunk = {printable(body->first(4)), body->subspan(4)};
        const u32 computed = u32(crc32_z(0, body->data(), body->size()));
        const u32 stored = load_be<u32>(trailer->data());
        if (computed != stored) {
            error_log_printf("CRC check failed while reading PNG chunk %s\n", chunk.type.c_str());
            error_log_printf("Found: %08X  Expected: %08X\n", computed, stored);
            return false;
        }
        error_log_printf("Reading PNG chunk %s\n", chunk.type.c_str());
        return true;
    }

private:
    std::optional<std::span<const u8>> take(size_t count) {
        // Compares with what is left instead of adding to `position_`, so a huge length from the
        // file cannot overflow the sum. Nothing is consumed on failure.
        if (count > bytes_.size() - position_) return std::nullopt;
        position_ += count;
        return std::span<const u8>(bytes_).subspan(position_ - count, count);
    }

    std::vector<u8> bytes_;
    size_t position_ = 0;
};

// Hands over every chunk before the last, until the file or `handle` fails.
template <typename Handler>
bool for_each_chunk(OsdFile& file, Handler handle) {
    ChunkReader reader(file);
    if (!reader.read_signature()) return false;
    for (Chunk chunk; reader.read_chunk(chunk);) {
        // Reaching IEND is the one way to succeed; whatever follows it is ignored. A file that
        // stops earlier fails in read_chunk and falls to the `false` below.
        if (chunk.type == "IEND") return true;
        if (!handle(chunk)) return false;
    }
    return false;
}

// Depths below 8 go with one sample only: RGB at 4 bits has 3 samples and is refused. An unknown
// colour type has 0 samples and so suits no depth.
bool depth_suits_color_type(const PngInfo& info) {
    const bool packed = info.bit_depth == 1 || info.bit_depth == 2 || info.bit_depth == 4;
    if (packed) return info.samples_per_pixel() == 1;
    if (info.bit_depth == 16 && info.color_type == PNG_INDEXED) return false;
    return (info.bit_depth == 8 || info.bit_depth == 16) && info.samples_per_pixel() != 0;
}

// Only the size of the chunk is checked here; check_header judges the values once the file has
// been read. Without an IHDR the width stays 0, which it refuses.
bool read_header(std::span<const u8> data, PngInfo& info) {
    if (data.size() != 13) return refuse("Invalid PNG header");
    info.width = load_be<u32>(&data[0]);
    info.height = load_be<u32>(&data[4]);
    info.bit_depth = data[8];
    info.color_type = PngColorType(data[9]);
    info.compression_method = data[10];
    info.filter_method = data[11];
    info.interlace_method = data[12];
    error_log_printf("PNG IHDR information:\n");
    error_log_printf("Width: %i, Height: %i\n", int(info.width), int(info.height));
    error_log_printf("Bit depth %i, color type: %i\n", info.bit_depth, info.color_type);
    error_log_printf("Compression method: %i, filter: %i, interlace: %i\n", info.compression_method,
                     info.filter_method, info.interlace_method);
    return true;
}

bool check_header(const PngInfo& info) {
    if (info.width == 0 || info.height == 0 || !depth_suits_color_type(info) ||
        info.compression_method != 0 || info.filter_method != 0) {
        return refuse("Invalid PNG header");
    }
    if (std::max(info.width, info.height) > MAX_SIDE ||
        size_t{info.width} * info.height > MAX_PIXELS) {
        return refuse("PNG image too large");
    }
    return info.interlace_method == 0 || refuse("Interlace unsupported");
}

// A later PLTE replaces an earlier one. An empty palette is accepted here, but check_indices then
// refuses an indexed image, since even index 0 lies outside it.
bool read_palette(std::span<const u8> data, PngInfo& info) {
    if (data.size() % 3 != 0 || data.size() > 3 * 256) return refuse("Invalid PNG palette");
    info.palette.clear();
    for (size_t i = 0; i < data.size(); i += 3) {
        info.palette.push_back({data[i], data[i + 1], data[i + 2]});
    }
    error_log_printf("%i palette entries\n", int(info.palette.size()));
    return true;
}

struct TextChunk {
    std::string keyword;
    std::string text;
};

TextChunk split_text(std::span<const u8> data) {
    const auto separator = std::find(data.begin(), data.end(), 0);
    // The comparison adds 1 to step over the zero byte, or 0 when there is none; then everything
    // is keyword and the text is empty.
    return {{data.begin(), separator}, {separator + (separator != data.end()), data.end()}};
}

// The chunks that the picture can do without. One of the wrong length is passed over.
void read_description(const Chunk& chunk, PngInfo& info) {
    const std::span<const u8> data = chunk.data;
    if (chunk.type == "tRNS" && data.size() <= 256) {
        info.transparency.assign(data.begin(), data.end());
        error_log_printf("%i transparent palette entries\n", int(data.size()));
    } else if (chunk.type == "gAMA" && data.size() == 4) {
        info.source_gamma = load_be<u32>(&data[0]) * 0.00001;
        error_log_printf("Source gamma: %f\n", info.source_gamma);
    } else if (chunk.type == "pHYs" && data.size() == 9) {
        info.x_pixels_per_unit = load_be<u32>(&data[0]);
        info.y_pixels_per_unit = load_be<u32>(&data[4]);
        info.resolution_unit = data[8];
        error_log_printf("Pixel per unit, X axis: %i\n", int(info.x_pixels_per_unit));
        error_log_printf("Pixel per unit, Y axis: %i\n", int(info.y_pixels_per_unit));
        error_log_printf(info.resolution_unit ? "Unit is meter\n" : "Unit is unknown\n");
    } else if (chunk.type == "tEXt") {
        const TextChunk entry = split_text(data);
        error_log_printf("Keyword: %s\n", entry.keyword.c_str());
        error_log_printf("Text: %s\n", entry.text.c_str());
    } else if (chunk.type == "tIME" && data.size() == 7) {
        error_log_printf("Image last-modification time: %i/%i/%i (%i:%i:%i) GMT\n",
                         load_be<u16>(&data[0]), data[2], data[3], data[4], data[5], data[6]);
    } else if (bit(u8(chunk.type[0]), 5)) {
        error_log_printf("Ignoring ancillary chunk %s\n", chunk.type.c_str());
    } else {
        error_log_printf("Ignoring critical chunk %s!\n", chunk.type.c_str());
    }
}

// Picks the neighbour closest to left + above - corner; ties go to left, then above. With 10, 20
// and 12 the estimate is 18, the distances are 8, 2 and 6, and 20 is chosen.
int paeth(int left, int above, int corner) {
    const int from_left = std::abs(above - corner);
    const int from_above = std::abs(left - corner);
    const int from_corner = std::abs(left + above - 2 * corner);
    if (from_left <= from_above && from_left <= from_corner) return left;
    return from_above <= from_corner ? above : corner;
}

int predict(Filter filter, int left, int above, int corner) {
    switch (filter) {
    case FILTER_SUB: return left;
    case FILTER_UP: return above;
    case FILTER_AVERAGE: return (left + above) / 2;
    case FILTER_PAETH: return paeth(left, above, corner);
    default: return 0;
    }
}

// Expects `filtered` to hold `height` rows of one filter byte and `row_bytes` bytes. Rows are
// decoded from the top and from the left, because the prediction uses bytes already restored in
// `info.image`.
bool png_unfilter(std::span<const u8> filtered, PngInfo& info) {
    const size_t row_bytes = info.row_bytes();
    const size_t step = info.bytes_per_pixel();
    const std::vector<u8> blank(row_bytes);
    info.image.resize(row_bytes * info.height);
    const u8* above = blank.data();
    for (size_t y = 0; y < info.height; ++y) {
        const u8* source = &filtered[y * (row_bytes + 1)];
        const Filter filter = Filter(*source++);
        if (filter > FILTER_PAETH) {
            error_log_printf("Unknown filter type %i\n", filter);
            return false;
        }
        u8* row = &info.image[y * row_bytes];
        for (size_t i = 0; i < row_bytes; ++i) {
            const int left = i >= step ? row[i - step] : 0;
            const int corner = i >= step ? above[i - step] : 0;
            // The sum wraps at 256, as the filters require: 250 plus a prediction of 10 gives 4.
            row[i] = u8(source[i] + predict(filter, left, above[i], corner));
        }
        above = row;
    }
    return true;
}

bool inflate_image(std::span<const u8> compressed, PngInfo& info) {
    // Each row has its filter byte in front. For 320 by 240 at 4 bits that is 161 * 240 = 38640
    // bytes, and fewer than 37 compressed bytes are refused without inflating.
    const size_t size = (info.row_bytes() + 1) * info.height;
    // No room is made for more than the data could possibly hold.
    if (size / MAX_DEFLATE_RATIO > compressed.size()) return refuse("Error while inflating image");
    std::vector<u8> filtered(size);
    uLongf inflated = size;
    if (uncompress(filtered.data(), &inflated, compressed.data(), compressed.size()) != Z_OK ||
        inflated != size) {
        return refuse("Error while inflating image");
    }
    return png_unfilter(filtered, info);
}

// For images of one sample of up to 8 bits.
template <typename Visitor>
void for_each_pixel(const PngInfo& info, Visitor visit) {
    const size_t row_bytes = info.row_bytes();
    const unsigned depth = info.bit_depth;
    for (size_t y = 0; y < info.height; ++y) {
        const u8* row = &info.image[y * row_bytes];
        // The first pixel sits in a byte's highest bits: at depth 2 the second pixel has `at` 2
        // and is taken from bit 4 up. The spare bits at a row's end are not visited.
        for (unsigned at = 0; at < info.width * depth; at += depth) {
            visit(u8(bits(row[at / 8], 8 - depth - at % 8, depth)));
        }
    }
}

bool check_indices(const PngInfo& info) {
    if (info.color_type != PNG_INDEXED) return true;
    u8 highest = 0;
    for_each_pixel(info, [&](u8 index) { highest = std::max(highest, index); });
    return highest < info.palette.size() || refuse("PNG pixel outside its palette");
}

// Four numbers, written as in C.
std::optional<std::array<int, 4>> parse_location(const std::string& text) {
    std::array<int, 4> location{};
    const char* rest = text.c_str();
    for (int& number : location) {
        char* end = nullptr;
        // Base 0 accepts 16, 0x10 and 020 alike. `end` equals `rest` when no number was found, and
        // the comparison with int(value) turns away numbers that do not fit.
        const long long value = std::strtoll(rest, &end, 0);
        if (end == rest || value != int(value)) return std::nullopt;
        number = int(value);
        rest = end;
    }
    return location;
}

}  // namespace

int PngInfo::samples_per_pixel() const {
    switch (color_type) {
    case PNG_GREY:
    case PNG_INDEXED: return 1;
    case PNG_GREY_ALPHA: return 2;
    case PNG_RGB: return 3;
    case PNG_RGB_ALPHA: return 4;
    }
    return 0;
}

bool png_read(OsdFile& file, PngInfo& info) {
    PngInfo read;
    std::vector<u8> compressed;
    const bool whole = for_each_chunk(file, [&](const Chunk& chunk) {
        if (chunk.type == "IHDR") return read_header(chunk.data, read);
        if (chunk.type == "PLTE") return read_palette(chunk.data, read);
        if (chunk.type == "IDAT") {
            // The IDAT chunks together form one zlib stream that may be cut anywhere, so they are
            // joined before inflating.
            compressed.insert(compressed.end(), chunk.data.begin(), chunk.data.end());
        } else {
            read_description(chunk, read);
        }
        return true;
    });
    // The order matters: the checked header bounds the sizes for inflating, and the indices can be
    // examined only in the finished image.
    if (!whole || !check_header(read) || !inflate_image(compressed, read) || !check_indices(read)) {
        return false;
    }
    info = std::move(read);
    return true;
}

bool png_read_screen_location(OsdFile& file, PngInfo& info) {
    if (!osd_fseek(file, 0)) return false;
    PngInfo read;
    bool found = false;
    const bool whole = for_each_chunk(file, [&](const Chunk& chunk) {
        if (chunk.type == "IHDR") return read_header(chunk.data, read);
        if (chunk.type != "tEXt") return true;
        const TextChunk entry = split_text(chunk.data);
        if (entry.keyword != "Screen") return true;
        if (const auto at = parse_location(entry.text)) {
            error_log_printf("Screen location found at %i, %i, %i, %i\n", (*at)[0], (*at)[1],
                             (*at)[2], (*at)[3]);
            read.screen_location = *at;
            found = true;
        } else {
            error_log_printf("Invalid %s value %s\n", entry.keyword.c_str(), entry.text.c_str());
        }
        return true;
    });
    if (!whole || !found) return false;
    // On success this replaces all of `info`: it then has the header's fields and the location,
    // but an empty palette and image.
    info = std::move(read);
    return true;
}

// Values are not scaled: a grey pixel of 1 bit stays 0 or 1. for_each_pixel reads `image` and
// `bit_depth`, so both are replaced only after it is done.
void png_expand_pixels(PngInfo& info) {
    if (info.bit_depth >= 8) return;
    std::vector<u8> expanded;
    expanded.reserve(size_t{info.width} * info.height);
    for_each_pixel(info, [&](u8 pixel) { expanded.push_back(pixel); });
    info.image = std::move(expanded);
    info.bit_depth = 8;
}

// Needs one byte per pixel, each below the palette's size. Pens keep their order: if only 1 and 3
// are used, 1 becomes 0 and 3 becomes 1.
void png_delete_unused_pens(PngInfo& info) {
    std::array<bool, 256> used{};
    for (const u8 pixel : info.image) used[pixel] = true;

    std::array<u8, 256> new_number{};
    std::vector<Rgb> palette;
    std::vector<u8> transparency;
    for (size_t pen = 0; pen < info.palette.size(); ++pen) {
        if (!used[pen]) continue;
        new_number[pen] = u8(palette.size());
        palette.push_back(info.palette[pen]);
        // Pens are visited in rising order, so the kept opacities still belong to the first
        // entries of the new palette.
        if (pen < info.transparency.size()) transparency.push_back(info.transparency[pen]);
    }
    for (u8& pixel : info.image) pixel = new_number[pixel];

    if (const size_t deleted = info.palette.size() - palette.size()) {
        error_log_printf("%i unused pen(s) deleted\n", int(deleted));
    }
    info.palette = std::move(palette);
    info.transparency = std::move(transparency);
}

}  // namespace vesk
