#include "core/machine.h"
#include "core/osd.h"
#include "core/screen.h"
#include "video/gfx.h"

namespace vesk {

[[gnu::weak]] void osd_allocate_pens(std::span<const u8> colors, std::array<u32, 3>& pens) {
    if (Machine->screen_depth == 15) pens = {0x7c00, 0x03e0, 0x001f};
    if (Machine->screen_depth == 32) pens = {0xff0000, 0x00ff00, 0x0000ff};
    if (Machine->ui_font) {
        Machine->ui_font->colortable[0] = u32(colors.size() / 3);
        Machine->ui_font->colortable[1] = u32(colors.size() / 3 + 1);
    }
}
[[gnu::weak]] void osd_modify_pen(u32, u8, u8, u8) {}
[[gnu::weak]] void screen_set_visible_area(int min_x, int max_x, int min_y, int max_y) {
    Machine->visible_area = {min_x, max_x, min_y, max_y};
}

}  // namespace vesk
