// PNG files: read for artwork, written for snapshots. Failures are explained in the log only.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "base/rectangle.h"
#include "base/types.h"
#include "video/palette.h"

namespace vesk {

struct Bitmap;
class OsdFile;

inline constexpr std::array<u8, 8> PNG_SIGNATURE = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};

enum PngColorType : u8 {
    PNG_GREY = 0,
    PNG_RGB = 2,
    PNG_INDEXED = 3,
    PNG_GREY_ALPHA = 4,
    PNG_RGB_ALPHA = 6,
};

struct PngInfo {
    u32 width = 0;
    u32 height = 0;
    u8 bit_depth = 0;  // of one sample
    PngColorType color_type = PNG_GREY;
    u8 compression_method = 0;
    u8 filter_method = 0;
    u8 interlace_method = 0;

    u32 x_pixels_per_unit = 0;
    u32 y_pixels_per_unit = 0;
    u8 resolution_unit = 0;  // 1 for the metre
    double source_gamma = 0;
    std::array<int, 4> screen_location{};

    std::vector<Rgb> palette;
    std::vector<u8> transparency;  // the opacity of the first palette entries
    std::vector<u8> image;         // `height` unfiltered rows of `row_bytes`

    int samples_per_pixel() const;
    size_t bytes_per_pixel() const { return size_t(bit_depth * samples_per_pixel() + 7) / 8; }
    size_t row_bytes() const { return (size_t{width} * bit_depth * samples_per_pixel() + 7) / 8; }
};

// On success every row is there and every index is within the palette. Interlaced files are
// refused. A failure leaves `info` as it was.
[[nodiscard]] bool png_read(OsdFile& file, PngInfo& info);

// Looks through the file for a text chunk "Screen" of four numbers. It reads no image.
[[nodiscard]] bool png_read_screen_location(OsdFile& file, PngInfo& info);

// Turns pixels of 1, 2 or 4 bits into a byte each.
void png_expand_pixels(PngInfo& info);

// Drops the palette entries that an expanded, indexed image does not use.
void png_delete_unused_pens(PngInfo& info);

// Queues a text chunk for the next file written.
void png_add_text(std::string_view keyword, std::string_view text);

// The bitmap holds pens of the running machine's screen.
[[nodiscard]] bool png_save_bitmap(OsdFile& file, const Bitmap* bitmap);

// The same for part of a bitmap, with each pixel repeated across and down.
[[nodiscard]] bool png_save_area(OsdFile& file, const Bitmap* bitmap, const Rectangle& area,
                                 int scale_x, int scale_y);

}  // namespace vesk
