// Slap Shot's sprites and Under Fire's TC0100SCN tiles: six planes, of which the two high ones
// come from a ROM in the last quarter of the region, spread over its second half at the start.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "core/rom_loader.h"
#include "support/board_rig.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// With the four low planes clear and the ROM of the high planes all ones, every pixel of every
// element is 0x30. A byte overwritten before it is spread, or a ROM that does not fill the last
// quarter, leaves other values.
TEST(TaitoSixBitGraphics, TheHighPlanesComeFromTheLastQuarter) {
    struct Case {
        const char* game;
        int region;
        int element;
    };
    for (const auto& [game, region, element] :
         {Case{"slapshot", REGION_TYPE_GFX2, 0}, Case{"undrfire", REGION_TYPE_GFX3, 2}}) {
        SCOPED_TRACE(game);
        BoardRig board(game, [&](const RomFile& file, std::span<u8> bytes) {
            if (file.region->region != region) return patterned_rom(file, bytes);
            std::ranges::fill(bytes, file.entry->offset == 0x300000 ? 0xff : 0x00);
        });
        const GraphicsElement& gfx = *Machine->gfx[size_t(element)];
        for (const u32 code : {0u, 1u, gfx.element_count / 2, gfx.element_count - 1}) {
            const std::span<const u8> pixels = gfx.pixels_of(code);
            int others = 0;
            for (int y = 0; y < gfx.stored_height(); ++y) {
                for (int x = 0; x < gfx.stored_width(); ++x) {
                    others += pixels[size_t(y * gfx.row_stride + x)] != 0x30;
                }
            }
            EXPECT_EQ(others, 0) << code;
        }
    }
}

}  // namespace
}  // namespace vesk
