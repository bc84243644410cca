// The platform on the fake host, around a machine that does nothing.
#pragma once

#include <gtest/gtest.h>

#include "core/input_defaults.h"
#include "core/osd.h"
#include "core/osd_input.h"
#include "core/run_options.h"
#include "support/fake_host.h"
#include "support/scripted_cpu.h"
#include "support/test_machine.h"
#include "video/bitmap.h"

namespace vesk {

class PlatformTest : public testing::Test {
protected:
    static constexpr u32 red_pen = 1;
    static constexpr u32 gray_pen = 2;

    PlatformTest() {
        fake_host = {};
        run_options = {};
        run_options.window = true;
        machine.game.description = "A Test";
        make_scripted(machine.add_cpu(CPU_Z80));
    }

    ~PlatformTest() override {
        close();
        code_close();
        fake_host = {};
        run_options = {};
    }

    // The bitmap is larger than the area that is shown at first.
    void open(int width = 256, int height = 224, int depth = 16, u32 video_flags = 0,
              u32 orientation = 0) {
        ASSERT_TRUE(osd_init());
        code_init();
        input_defaults_reset();
        osd_customize_input_defaults(input_defaults());

        Machine->screen_depth = depth;
        ASSERT_TRUE(osd_open_display(width, height, depth, video_flags, orientation));
        screen = bitmap_create_physical(width + 64, height + 64, depth);
        osd_set_display_area(0, width - 1, 0, height - 1);

        const u8 palette[] = {0, 0, 0, 255, 0, 0, 100, 100, 100};
        const u8 guns[] = {255, 0, 0, 0, 255, 0, 0, 0, 255};
        osd_allocate_pens(depth == 16 ? palette : guns, component_pens);
    }

    void close() {
        osd_shutdown_display();
        osd_exit();
    }

    // Each takes the host that long to emulate.
    void run_frames(int count, i64 ticks_each = 0) {
        for (int frame = 0; frame < count; ++frame) {
            fake_host.now += ticks_each;
            osd_update_frame(screen.get(), 0);
        }
    }

    // A key is read at the end of one frame, acted on in the next and seen released in a third.
    void tap(InputCode key) {
        fake_host.tap(key, fake_host.frame + 1);
        run_frames(3);
    }

    // Of the visible area, in a stretched picture.
    static u32 shown_pixel(int x, int y) { return fake_host.screen.pixel(x + 1, y + 1); }

    TestMachine machine;
    BitmapPtr screen;
    std::array<u32, 3> component_pens{};
};

}  // namespace vesk
