// The MD5 message digest (RFC 1321), which identifies a disk image's contents.
#pragma once

#include <array>
#include <span>

#include "base/types.h"

namespace vesk {

using Md5Digest = std::array<u8, 16>;

class Md5 {
public:
    void add(std::span<const u8> bytes);

    // Of everything added so far.
    Md5Digest digest() const;

private:
    void absorb_block();

    std::array<u32, 4> state_ = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    std::array<u8, 64> block_{};
    u64 length_ = 0;
};

}  // namespace vesk
