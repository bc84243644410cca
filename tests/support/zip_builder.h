// Makes zip archives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/types.h"

namespace vesk {

struct ZipMember {
    std::string name;
    std::string content;
    bool deflated = true;
    bool encrypted = false;  // flagged so, with a 12-byte header before the content, unscrambled
};

std::vector<u8> build_zip(const std::vector<ZipMember>& members, std::string_view comment = {});

u32 crc_of(std::string_view content);

}  // namespace vesk
