#include "video/drawgfx.h"

#include "core/machine.h"

namespace vesk {

std::array<u8, 256> pen_drawmode_table;
u16* shadow_pen_table = nullptr;
Bitmap* priority_map = nullptr;
bool shadow_priority_unmark = false;

void drawgfx_reset() {
    pen_drawmode_table.fill(PENMODE_SKIP);
    shadow_priority_unmark = false;
    alpha_active = Machine->screen_depth == 15 || Machine->screen_depth == 32;
    alpha_init();
}

}  // namespace vesk
