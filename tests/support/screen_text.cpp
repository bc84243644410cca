/*
 * Draws the text in the UI font onto a scratch bitmap, then slides that pattern over the UI area,
 * row by row, until all its pixels agree. The background must match too, as the pattern is drawn
 * opaque. Places are counted from the area's corner.
 */
#include "support/screen_text.h"

#include "core/machine.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

bool shows_at(const Bitmap& bitmap, int left, int top, const Bitmap& pattern, UiSize size) {
    for (int x = 0; x < size.width; ++x) {
        for (int y = 0; y < size.height; ++y) {
            if (bitmap.get_pixel(left + x, top + y) != pattern.get_pixel(x, y)) return false;
        }
    }
    return true;
}

}  // namespace

std::optional<TextPlace> find_text(Bitmap* bitmap, std::string_view text, UiColor color) {
    const UiOrientation upright(bitmap);
    const UiSize size{int(text.size()) * Machine->ui_font_width, Machine->ui_font_height};
    const BitmapPtr pattern = bitmap_create_depth(size.width, size.height, bitmap->depth);
    for (int i = 0; i < int(text.size()); ++i) {
        drawgfx(pattern.get(), Machine->ui_font, u8(text[i]), color, false, false,
                i * Machine->ui_font_width, 0, nullptr, DRAW_OPAQUE);
    }

    const UiArea& area = Machine->ui_area;
    // Only whole fits are tried: in an area 256 wide, a pattern 48 wide starts at 208 at the
    // furthest.
    for (int y = 0; y + size.height <= area.height; ++y) {
        for (int x = 0; x + size.width <= area.width; ++x) {
            if (shows_at(*bitmap, area.x + x, area.y + y, *pattern, size)) return TextPlace{x, y};
        }
    }
    return std::nullopt;
}

}  // namespace vesk
