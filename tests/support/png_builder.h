// Puts PNG files together chunk by chunk, well-formed or not.
#pragma once

#include <string_view>
#include <vector>

#include "base/types.h"

namespace vesk {

class PngBuilder {
public:
    // The signature and the header.
    PngBuilder(u32 width, u32 height, u8 bit_depth, u8 color_type, u8 interlace = 0);

    PngBuilder& chunk(std::string_view type, const std::vector<u8>& data);

    // Each row begins with its filter type. The compressed data is cut into `pieces` chunks.
    PngBuilder& rows(const std::vector<u8>& filtered, size_t pieces = 1);

    std::vector<u8> finish();

private:
    std::vector<u8> bytes_;
};

}  // namespace vesk
