// Atari's math box: the coprocessor that rotates points and divides them for perspective on the
// three-dimensional vector boards. The address written to selects the function.
#pragma once

#include "base/types.h"

namespace vesk {

void mathbox_reset();

// For a board that has one: its registers are part of the machine's state.
void mathbox_start();

void mathbox_go_w(u32 function, u8 data);

// Always 0: every function is finished at once.
u8 mathbox_status_r(u32 offset);

u8 mathbox_result_lo_r(u32 offset);
u8 mathbox_result_hi_r(u32 offset);

}  // namespace vesk
