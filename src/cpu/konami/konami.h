// What a driver needs of the KONAMI CPU beyond what it shares with the 6809.
#pragma once

#include "cpu/m6809/m6809.h"

namespace vesk {

// Receives the byte of each LINES instruction, which boards use for banking. All KONAMI CPUs of a
// machine share it, and it is forgotten when the machine stops.
extern void (*konami_line_control_callback)(int lines);

}  // namespace vesk
