// Syusse Oozumou: a coin's NMI in place of an IRQ, the background's upturned lower halves, the
// sprites' y taken round 256, and the colours of palette RAM.
#include <gtest/gtest.h>

#include "counting_6502.h"
#include "support/element_probe.h"
#include "support/fake_host.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 background = 0x3000, scroll = 0x4020, sprites = 0x0780, palette = 0x4050;

TEST(Ssozumo, AHeldCoinTakesOneFramesIrqForItsNmi) {
    BoardRig board("ssozumo", counting_6502_program);
    board.run_frames(2);
    const u8 irqs = board.read(irq_count);
    EXPECT_EQ(board.read(nmi_count), 0);
    fake_host.hold(KEY_5);
    board.run_frames(4);
    EXPECT_EQ(board.read(nmi_count), 1);
    EXPECT_EQ(board.read(irq_count), irqs + 3);
}

TEST(Ssozumo, TheLowerHalfOfEachBackgroundColumnIsUpsideDown) {
    BoardRig board("ssozumo", graphics_of(0x00));
    board.write(background + 2 * 32 + 5, 0x21);   // column 2, row 5
    board.write(background + 2 * 32 + 20, 0x22);  // column 2, row 20
    board.write(0x3200 + 2 * 32 + 20, 0x20);      // colour 2
    EXPECT_EQ(corner_of({.set = 1, .code = 0x21}), pixel(16 * 13, 16 * 5));
    // Scrolled 200 lines, row 20 comes up into view.
    board.write(scroll, 200);
    EXPECT_EQ(corner_of({.set = 1, .code = 0x22, .color = 2}), pixel(16 * 13, 16 * 20 - 200 + 15));
}

// 240 - 0xfc is -4, which the board sees as 252: below the screen, not at its top.
TEST(Ssozumo, ASpritesPlaceIsTakenRound256) {
    BoardRig board("ssozumo", graphics_of(0x00));
    board.write_bytes(sprites, {0x01 | 0x20 | 0x08, 0x10, 0x40, 0x39});
    EXPECT_EQ(corner_of({.set = 2, .code = 0x210, .color = 1}), pixel(239 - 0x39, 240 - 0x40));
    board.write_bytes(sprites, {0x01 | 0x02, 0x10, 0xfc, 0x39});  // upside down
    EXPECT_EQ(corner_of({.set = 2, .code = 0x010}), nowhere);
}

TEST(Ssozumo, PaletteRamColoursTakeAGunFromEachBank) {
    BoardRig board("ssozumo");
    board.write(palette + 0x03, 0x0f);
    board.write(palette + 0x13, 0x01);
    board.write(palette + 0x23, 0xf8);  // the high nibble counts for nothing
    EXPECT_EQ(palette_get_color(64 + 3), (Rgb{255, 14, 143}));
}

}  // namespace
}  // namespace vesk
