// The Fast Freddie board's background, palette entry 0, which the program points at any colour
// of the PROMs.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

// All colours black but entry 5, which is red.
void one_red(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_PROMS) return;
    std::ranges::fill(bytes, 0);
    if (file.entry == file.region + 1) bytes[5] = 0x0f;
}

TEST(FastFreddie, TheBackgroundTakesAnyColourOfThePalette) {
    BoardRig board("fastfred", one_red);
    EXPECT_EQ(palette_get_color(5), (Rgb{255, 0, 0}));
    board.write(0xe000, 5);
    board.draw();
    EXPECT_EQ(palette_get_color(0), (Rgb{255, 0, 0}));
    EXPECT_EQ(palette_get_color(1), (Rgb{0, 0, 0})) << "only entry 0 changes";
}

}  // namespace
}  // namespace vesk
