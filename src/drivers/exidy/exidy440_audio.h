// The Exidy 440's sound board: a 6809 whose MC6844 DMA streams CVSD-coded data from the sound
// ROMs to four decoders, each with a left and a right volume.
#pragma once

#include "audio/sound_type.h"
#include "drivers/driver.h"

namespace vesk {

extern const AddressMap exidy440_sound_map;
extern const CustomSoundInterface exidy440_sound;

// From the main board: the command, and whether the sound CPU has read it.
void exidy440_sound_command_w(int data);
u8 exidy440_sound_command();
bool exidy440_sound_acknowledged();

}  // namespace vesk
