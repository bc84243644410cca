// The sound boards that Williams put behind its games from the early 1980s on, and that Midway's
// boards carried after them. A machine has at most one.
//
// - The CVSD board: a 6809, a 6821 PIA that takes the commands, a YM2151, a DAC and an HC55516.
// - The ADPCM board: a 6809, a YM2151, a DAC and an OKI M6295 with banked samples.
// - The twin-CPU board: two 6809s, one for music and one for speech, with a DAC each.
// - The DCS board: an ADSP-2105 that decodes compressed sound from banked ROM.
//
// A machine constructor adds a board with its `_add`; the game's init function wires it with its
// `_init`, giving the number of the board's (first) CPU. From then on the main CPU reaches the
// board only through the entry points below.
#pragma once

#include "core/machine_description.h"

namespace vesk {

enum WilliamsBoardType : u8 { WILLIAMS_CVSD, WILLIAMS_ADPCM, WILLIAMS_TWIN_CPU, WILLIAMS_DCS };

void williams_cvsd_board_add(MachineDescription& md);
void williams_adpcm_board_add(MachineDescription& md);
void williams_twin_cpu_board_add(MachineDescription& md);

void williams_cvsd_board_init(int cpu, int pia);
void williams_adpcm_board_init(int cpu);
void williams_twin_cpu_board_init(int cpu);

// Bits 0-7 are the command, bits 8 and 9 two more lines (which lines, the board tells).
void williams_cvsd_board_data_w(int data);
void williams_cvsd_board_reset_w(int state);
void williams_adpcm_board_data_w(int data);
void williams_adpcm_board_reset_w(int state);
void williams_twin_cpu_board_data_w(int data);
void williams_twin_cpu_board_reset_w(int state);

// --- DCS -----------------------------------------------------------------------------------------

// The second form is for boards that decode only one address of the latch block.
void williams_dcs_board_add(MachineDescription& md);
void williams_dcs_board_add_altmap(MachineDescription& md);

// Does nothing in a machine without a CPU tagged "dcs".
void williams_dcs_board_init();

void williams_dcs_board_data_w(int data);
int williams_dcs_board_data_r();
// Bit 11: the DSP has taken the last command. Bit 10: the main CPU has taken the last reply.
int williams_dcs_board_control_r();
void williams_dcs_board_reset_w(int state);

// Called with 1 when the DSP posts a reply, and with 0 when the main CPU takes it.
void williams_dcs_board_set_notify(void (*callback)(int state));

}  // namespace vesk
