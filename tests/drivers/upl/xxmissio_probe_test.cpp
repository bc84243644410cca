// The XX Mission board against the values its description gives: where a foreground character,
// a background character and a sprite land with the screen flipped and not, the background from
// the scroll bytes that the sound chip's reset leaves.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "core/regions.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// Patterned graphics with foreground character 0 (the first 64 bytes) clear, so that the empty
// foreground shows what lies behind it.
void clear_first_character(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_GFX1) return;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i + file.entry->offset < 64) bytes[i] = 0;
    }
}

// Cells are 16 x 8: cell (3, 5) is at (48, 40), flipped at (496 - 48, 248 - 40) and turned round.
// A sprite of byte 1 = 50, Y 60 is at (2 x 50 - 8, 60), flipped at its mirror (488 - 100,
// 240 - 60), turned round: 32 x 16.
TEST(XxmissioProbe, TheForegroundAndTheSpritesLandWhereTheyShould) {
    struct Case {
        int set;
        bool flipped;
        Rectangle corner;
    };
    const Case cases[] = {
        {0, false, pixel(48, 40)},
        {0, true, pixel(448 + 15, 208 + 7)},
        {1, false, pixel(92, 60)},
        {1, true, pixel(388 + 31, 180 + 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " flipped " << c.flipped);
        BoardRig board("xxmissio", clear_first_character);
        board.write(0xa003, c.flipped);
        switch (c.set) {
        case 0:
            board.write(0xc000 + 5 * 32 + 3, 9);
            board.write(0xc400 + 5 * 32 + 3, 2);
            break;
        default: board.write_bytes(0xd000, {9, 50, 60, 2}); break;
        }
        EXPECT_EQ(corner_of({.set = c.set, .code = 9, .color = 2}), c.corner);
    }
}

// The YM2203's reset calls its port handlers with 0xff, so both scroll bytes start at 0xff: the
// background window's offset 5 x 32 + 4 is then tile (3, 5), at (48, 40) of the bitmap, which is
// copied 12 - 2 x 255 on and 255 up (round 512 x 256); flipped, the tile is drawn at the cell of
// 0x3ff less its index, (448, 208) turned round, and copied 2 x 255 + 2 on and 255 on. Character
// 9's first pixel alone is pen 1: the region's byte 9 x 64 is the even file's byte 9 x 32.
TEST(XxmissioProbe, TheBackgroundLandsFromTheScrollsStartValues) {
    for (const auto& [flipped, corner] :
         {std::pair{false, pixel(48 + 12 - 510 + 512, 40 - 255 + 256)},
          {true, pixel(463 + 512 - 512, 215 + 255 - 256)}}) {
        BoardRig board("xxmissio", graphics_with({{REGION_TYPE_GFX2, 9 * 64 / 2, {0x10}}}));
        board.write(0xa003, flipped);
        board.write(0xc800 + 5 * 32 + 4, 9);
        board.write(0xcc00 + 5 * 32 + 4, 2);
        board.draw();
        EXPECT_EQ(board.extent_of(Machine->gfx[2]->colortable[2 * 16 + 1]), corner) << flipped;
    }
}

}  // namespace
}  // namespace vesk
