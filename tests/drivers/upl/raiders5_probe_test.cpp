// The Raiders5 board against the values its description gives: where a foreground character, a
// background character and a sprite land with the screen flipped and not.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// Patterned graphics with foreground character 0 clear (its pixel pairs lie in both halves of
// the first 16 KB), so that the empty foreground shows what lies behind it.
void clear_first_character(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_GFX1) return;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const size_t at = i + file.entry->offset;
        if (at < 16 || (at >= 0x2000 && at < 0x2010)) bytes[i] = 0;
    }
}

// Cell (3, 5) is at (24, 40); the background is copied 7 - 0 pixels on unflipped. Flipped, the
// foreground goes to (248 - 24, 248 - 40), the background's cell to 0x3ff less its index, both
// turned round; a sprite at (100, 60) goes to (240 - 100, 240 - 60), turned round.
TEST(Raiders5Probe, EachLayerLandsWhereItsCellPutsIt) {
    struct Case {
        int set;
        bool flipped;
        Rectangle corner;
    };
    const Case cases[] = {
        {2, false, pixel(24, 40)},  {2, true, pixel(231, 215)}, {3, false, pixel(31, 40)},
        {3, true, pixel(231, 215)}, {0, false, pixel(100, 60)}, {0, true, pixel(155, 195)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " flipped " << c.flipped);
        BoardRig board("raiders5", clear_first_character);
        board.write(0xa002, c.flipped);
        const u32 cell = 5 * 32 + 3;
        switch (c.set) {
        case 2:
            board.write(0x8800 + cell, 9);
            board.write(0x8c00 + cell, 0x20);
            break;
        case 3:
            board.write(0x9000 + cell, 9);
            board.write(0x9400 + cell, 0x20);
            break;
        default: board.write_bytes(0x8000, {9 << 2, 100, 60, 0x20}); break;
        }
        EXPECT_EQ(corner_of({.set = c.set, .code = 9, .color = 2}), c.corner);
    }
}

}  // namespace
}  // namespace vesk
