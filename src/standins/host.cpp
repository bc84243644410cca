/*
 * A weak screen_partial_update_count that always answers 0.
 */
#include "core/screen.h"

namespace vesk {

[[gnu::weak]] int screen_partial_update_count() { return 0; }

}  // namespace vesk
