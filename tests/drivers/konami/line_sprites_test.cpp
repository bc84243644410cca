// Sprites drawn line by line from per-line copies of their list: a sprite that the program moves
// in the middle of a frame shows where it was above that line and where it went below it.
#include <gtest/gtest.h>

#include <vector>

#include "drivers/konami/konami8_video.h"

namespace vesk {
namespace {

struct Band {
    u8 y;  // the entry's byte that the copy held
    int first;
    int last;
    bool operator==(const Band&) const = default;
};

TEST(LineSprites, AnEntryMovedMidFrameIsDrawnInTwoBands) {
    static u8 copies[256][8] = {};
    for (int line = 0; line < 256; ++line) {
        copies[line][3] = line < 100 ? 0x40 : 0x80;  // the first entry moves at line 100
        copies[line][7] = 0x20;                      // the second stays
    }
    std::vector<Band> bands;
    konami8_draw_line_sprites<4>(copies, Rectangle{0, 255, 16, 239},
                                 [&](const u8* entry, Rectangle band) {
                                     EXPECT_EQ(band.min_x, 0);
                                     bands.push_back({entry[3], band.min_y, band.max_y});
                                 });
    const std::vector<Band> expected{{0x20, 16, 239}, {0x40, 16, 99}, {0x80, 100, 239}};
    EXPECT_EQ(bands, expected) << "the last entry first, each in the bands of its copies";
}

}  // namespace
}  // namespace vesk
