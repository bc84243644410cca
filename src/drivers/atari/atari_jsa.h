// The JSA sound board of the later Atari Games games: a 6502 at 1.7895 MHz that takes its
// commands through the latches of atarigen.h and plays music on a YM2151 and, by the board's
// version, effects or speech on a POKEY, a TMS5220 or one or two OKI M6295s. The four versions
// (I, II, III and IIIs) share the memory map and differ in their chips and I/O registers.
//
// A board's constructor calls one of the configurations, its init function `atarijsa_init` (and
// `atarijsa3_init_adpcm` for III and IIIs), its machine reset `atarijsa_reset`.
#pragma once

#include "base/types.h"
#include "core/machine_description.h"

namespace vesk {

void jsa_i_config(MachineDescription& md);
void jsa_i_swapped_config(MachineDescription& md);  // the YM2151's outputs cross over
void jsa_i_pokey_config(MachineDescription& md);
void jsa_i_tms5220_config(MachineDescription& md);
void jsa_ii_config(MachineDescription& md);
void jsa_iii_config(MachineDescription& md);
void jsa_iii_noadpcm_config(MachineDescription& md);
void jsa_iiis_config(MachineDescription& md);

// The status byte reads the input port, with the self-test switch at `test_mask` of the test port.
void atarijsa_init(int cpu, int input_port, int test_port, u16 test_mask);
void atarijsa_reset();
// Lays the four 128 KB sample ROMs at 0x80000-0xfffff of the region out as four banks of 256 KB,
// each with the last ROM in its upper half.
void atarijsa3_init_adpcm(int region);

}  // namespace vesk
