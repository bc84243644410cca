/*
 * Keeps a picture of 16-bit pixels between frames and copies it to the screen, scrolled and
 * wrapped both ways.
 */
#include "drivers/nichibutsu/mahjong/frame.h"

namespace vesk {

bool BlitFrame::start(int number, int width, int height) {
    pixels_ = tracked_array<u16>(width * height);
    width_ = width;
    height_ = height;
    flipped_ = false;
    state_save_add_items("blit_frame", number, "pixels", pixels_.data(), pixels_.size());
    state_save_add("blit_frame", number, "flipped", flipped_);
    return !pixels_.empty();
}

void BlitFrame::set_flipped(bool flipped) {
    // Reversing the whole array turns the picture by 180 degrees, so what was drawn before the
    // change stays in step. Writing the same state again must not turn it back.
    if (flipped != flipped_) std::ranges::reverse(pixels_);
    flipped_ = flipped;
}

void BlitFrame::show(Bitmap* bitmap, const View& view) const {
    const Rectangle& area = Machine->visible_area;
    const int transparent = view.is_overlay ? blank : NO_TRANSPARENCY;
    for (int y = area.min_y; y <= area.max_y; ++y) {
        const u32 row = (u32(y) - view.down) % height_;
        const u32 right = view.right.empty() ? 0 : view.right[row % view.right.size()];
        const std::span<const u16> line = pixels_.subspan(row * width_, width_);
        for (int x = area.min_x; x <= area.max_x;) {
            const u32 column = (x - right) % width_;
            // A run ends at the frame's right edge or the area's. In a frame 512 wide, column 500
            // gives 12 pixels, and the next run starts at column 0.
            const int length = std::min<int>(width_ - column, area.max_x + 1 - x);
            bitmap_draw_row16(bitmap, x, y, line.subspan(column, length), view.pens, transparent);
            x += length;
        }
    }
}

}  // namespace vesk
