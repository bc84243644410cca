// Crazy Climber's sample player: a counter that reads 4-bit samples out of the first sound region.
#pragma once

#include "audio/sound_type.h"

namespace vesk {

extern const CustomSoundInterface cclimber_sample_player;

void cclimber_sample_select_w(u32 offset, u8 data);
void cclimber_sample_rate_w(u32 offset, u8 data);
void cclimber_sample_volume_w(u32 offset, u8 data);

// Anything but 0 plays the selected sample once, at the rate and the volume last written.
void cclimber_sample_trigger_w(u32 offset, u8 data);

}  // namespace vesk
