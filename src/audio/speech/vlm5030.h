// Sanyo VLM5030: linear-predictive speech from a ROM that begins with a table of its phrases.
//
// The CPU latches a byte, and a pin says what it means. As RST falls it is the speed and pitch of
// the speech. As ST falls it is a phrase's number; or, with VCU high, the high byte of an address
// whose low byte comes with the next pulse of ST.
#pragma once

#include "audio/sample_rom.h"
#include "audio/sound_type.h"

namespace vesk {

struct VLM5030Interface {
    static constexpr SoundType sound_type = SOUND_VLM5030;

    int baseclock = 0;  // 440 to a sample
    int volume = 0;
    int memory_region = 0;
    u32 memory_size = 0;  // a power of two, or 0 for all of the region
};

void VLM5030_data_w(u32 offset, u8 data);
void VLM5030_reset_w(bool state);
void VLM5030_start_w(bool state);
void VLM5030_vcu_w(bool state);
bool VLM5030_busy_r();

// For boards that switch banks: SampleRom::of_region(region).from(offset).
void VLM5030_set_rom(SampleRom rom);

}  // namespace vesk
