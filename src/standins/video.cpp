/*
 * A weak screen_set_visible_area that only stores the bounds in Machine, which must exist.
 */
#include "core/machine.h"
#include "core/osd.h"
#include "core/screen.h"
#include "video/gfx.h"

namespace vesk {

[[gnu::weak]] void screen_set_visible_area(int min_x, int max_x, int min_y, int max_y) {
    Machine->visible_area = {min_x, max_x, min_y, max_y};
}

}  // namespace vesk
