/*
 * An empty weak osd_mark_dirty_area, which a strong definition elsewhere replaces at link time.
 */
#include "core/osd.h"

namespace vesk {

[[gnu::weak]] void osd_mark_dirty_area(int, int, int, int) {}

}  // namespace vesk
