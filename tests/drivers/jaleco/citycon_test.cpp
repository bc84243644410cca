#include <gtest/gtest.h>

#include "support/element_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

// The status area, character rows 0 to 5, stays where it is while the rest scrolls.
TEST(CityConnection, TheTopSixCharacterRowsDoNotScroll) {
    BoardRig board("citycon", graphics_of(0x00));
    board.write(0x1000 + (2 << 5) + 3, 0x11);
    board.write(0x1000 + (10 << 5) + 3, 0x12);
    board.write(0x3005, 8);
    EXPECT_EQ(corner_of({0, 0x11, 2}), pixel(24, 16));
    EXPECT_EQ(corner_of({0, 0x12, 10}), pixel(16, 80));
}

// Each line's characters take four colours of palette RAM, chosen by the line's selector, of
// which only the low five bits reach the RAM.
TEST(CityConnection, ALineTakesTheColoursItsSelectorChooses) {
    BoardRig board("citycon");
    const u32 entry = 512 + 31 * 4 + 1;
    board.write(0x3800 + 2 * entry, 0xf0);
    board.write(0x3800 + 2 * entry + 1, 0x80);
    board.write(0x2000 + 100, 0xff);
    board.draw();
    EXPECT_EQ(palette_get_color(640 + 100 * 4 + 1), (Rgb{0xff, 0x00, 0x88}));
    EXPECT_EQ(palette_get_color(640 + 101 * 4 + 1), (Rgb{0, 0, 0}));
}

// The map ROM holds twelve pages, of the sixteen that the register can choose.
TEST(CityConnection, APageBeyondTheMapRomsIsOneOfThem) {
    BoardRig board("citycon", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (file.region->region == REGION_TYPE_GFX3) bytes[i] = u8(i >> 3);
            if (file.region->region == REGION_TYPE_GFX4) bytes[i] = i < 0xc000 ? u8(i >> 12) : 0;
        }
    });
    const auto page = [&](u8 number) {
        board.write(0x3000, u8(number << 4));
        return draw_picture();
    };
    const std::vector<u32> page3 = page(3);
    EXPECT_NE(page(4), page3);
    EXPECT_EQ(page(15), page3);
}

}  // namespace
}  // namespace vesk
