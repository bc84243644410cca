// The sound output, as the mixer sees it. The platform defines these.
#pragma once

#include <span>

#include "base/types.h"

namespace vesk {

// Opens the output at the machine's sample rate, unless that is 0. Gives the number of samples
// that the first frame is to have on each side.
int osd_audio_start(bool stereo);

// Plays one frame, as left and right pairs in stereo, and gives the length of the next.
int osd_audio_push_frame(std::span<const i16> samples);

void osd_audio_stop();

}  // namespace vesk
