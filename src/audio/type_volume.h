// For a board whose own circuit scales each kind of chip: the volume of every mixer channel that
// the chips of one sound type took, on both sides (100 = nominal).
#pragma once

#include "audio/sound_type.h"

namespace vesk {

void sound_type_set_volume(SoundType type, int volume);

}  // namespace vesk
