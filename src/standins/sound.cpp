/*
 * Weak audio calls that play nothing; start and push return 0.
 */
#include "core/osd.h"

namespace vesk {

[[gnu::weak]] int osd_audio_start(bool) { return 0; }
[[gnu::weak]] int osd_audio_push_frame(std::span<const i16>) { return 0; }
[[gnu::weak]] void osd_audio_stop() {}

}  // namespace vesk
