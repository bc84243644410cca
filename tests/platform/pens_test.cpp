/*
 * Checks pens by writing pen numbers or raw colors into the bitmap, running a frame and reading
 * back the picture that the fake host was given.
 */
#include "platform/pens.h"

#include "platform/platform_fixture.h"

namespace vesk {
namespace {

using Pens = PlatformTest;

TEST_F(Pens, AreCorrectedAndDimmedExceptTheUserInterfacesWhite) {
    open();
    constexpr u16 ui_white = 4;
    u16* const row = screen->row<u16>(0);
    row[0] = gray_pen;
    row[1] = ui_white;
    row[2] = 0xffff;  // raw drawing can write any number
    const auto gray_level = [&] {
        run_frames(1);
        EXPECT_EQ(shown_pixel(1, 0), 0xffffffu);
        EXPECT_EQ(shown_pixel(2, 0), 0u);
        return int(u8(shown_pixel(0, 0)));
    };

    // Changing pen 5, the one after the white, must leave the three pixels alone. The pause then
    // dims gray 100 to 65 while the white stays full.
    osd_modify_pen(ui_white + 1, 9, 9, 9);
    osd_set_paused(true);
    EXPECT_EQ(gray_level(), 65);
    osd_set_paused(false);
    osd_set_brightness(95);
    EXPECT_EQ(osd_get_brightness(), 95);
    EXPECT_EQ(gray_level(), 95);
    osd_set_brightness(300);
    EXPECT_EQ(gray_level(), 255);
    osd_set_brightness(100);
    osd_set_gamma(2);
    // 255 * (100 / 255)^(1/2) rounds to 160.
    EXPECT_EQ(gray_level(), 160);
}

TEST_F(Pens, OfDirectScreensAreTheirColors) {
    open(256, 224, 15);
    screen->row<u16>(0)[0] = u16(component_pens[1] | 0x10);
    run_frames(1);
    // Five bits widen to eight by repeating the top ones: 0x10 becomes 0x80 | 0x04 = 0x84.
    EXPECT_EQ(shown_pixel(0, 0), 0x00ff84u);
    close();

    open(256, 224, 32);
    screen->row<u32>(5)[7] = component_pens[0] | 0x12;
    run_frames(1);
    EXPECT_EQ(shown_pixel(7, 5), 0xff0012u);
}

}  // namespace
}  // namespace vesk
