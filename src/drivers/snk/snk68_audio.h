// The sound section of SNK's late-1980s 68000 boards: a Z80 with a YM3812 and a uPD7759, which
// takes its commands from a latch that the 68000 fills and raises the Z80's NMI with.
#pragma once

#include "audio/speech/upd7759.h"
#include "drivers/driver.h"

namespace vesk {

// The Z80 comes after the 68000: it is the board's second CPU. The uPD7759 plays SOUND1, at the
// board's own volume.
void add_snk68_sound(MachineDescription& md, const UPD7759Interface& samples);

// The 68000's side: the byte goes to the latch, and the Z80 is told.
void snk68_sound_command(u8 command);

}  // namespace vesk
