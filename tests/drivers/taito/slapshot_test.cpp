// Slap Shot's sprite ROMs: the two extra planes of the last quarter spread over the second half.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "core/rom_loader.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// Every source byte gives its two bytes, the first of the quarter as well as the last: none is
// overwritten before it is read.
TEST(Slapshot, EachByteOfTheExtraPlanesGivesTwoBytesOfTheSecondHalf) {
    const auto source = [](u32 i) { return u8(i * 7 + (i >> 8)); };
    BoardRig board("slapshot", [&](const RomFile& file, std::span<u8> bytes) {
        if (file.region->region == REGION_TYPE_GFX2 && file.entry->offset == 0x300000) {
            for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = source(i);
        } else {
            patterned_rom(file, bytes);
        }
    });
    const std::span<const u8> gfx = region_bytes(REGION_TYPE_GFX2);
    for (const u32 i : {0u, 1u, 0x12345u, 0x55555u, 0xffffeu, 0xfffffu}) {
        const u8 b = source(i);
        EXPECT_EQ(gfx[0x200000 + 2 * i], u8((b & 3) << 2 | ((b >> 2) & 3) << 6)) << i;
        EXPECT_EQ(gfx[0x200000 + 2 * i + 1], u8(((b >> 4) & 3) << 2 | (b & 0xc0))) << i;
    }
}

}  // namespace
}  // namespace vesk
