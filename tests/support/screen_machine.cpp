/*
 * Gives a test a machine with a screen but no game: the constructor resets the shared video state
 * and options and fills in the description, open_screen builds the bitmap, palette and tilemaps
 * from it, and the destructor closes them and resets again for the next test.
 */
#include "support/screen_machine.h"

#include "base/log.h"
#include "core/run_options.h"
#include "video/generic.h"
#include "video/palette.h"
#include "video/tilemap.h"

namespace vesk {

ScreenMachine::ScreenMachine(int width, int height, int depth, u32 orientation) {
    run_options = {};
    video_services_reset();
    md.screen_width = width;
    md.screen_height = height;
    // Bounds are inclusive: a width of 256 gives columns 0 to 255.
    md.initial_visible_area = {0, width - 1, 0, height - 1};
    md.total_colors = 256;
    Machine->screen_depth = depth;
    Machine->orientation = orientation;
}

ScreenMachine::~ScreenMachine() {
    tilemap_close();
    palette_stop();
    video_services_reset();
    run_options = {};
}

void ScreenMachine::open_screen() {
    screen_ = bitmap_create_depth(md.screen_width, md.screen_height, Machine->screen_depth);
    Machine->screen_bitmap = screen();
    Machine->visible_area = md.initial_visible_area;
    Machine->physical_visible_area = {0, screen_->width - 1, 0, screen_->height - 1};
    // Runs in this order and stops at the first that fails.
    if (!palette_start() || !palette_init() || !tilemap_init()) {
        fatal_error("the test machine's screen did not open\n");
    }
}

}  // namespace vesk
