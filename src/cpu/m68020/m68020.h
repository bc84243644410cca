// The Motorola 68EC020 and 68020, as boards see them: the 68000's register numbers, lines and
// callbacks. MSP, CACR, CAAR and the prefetch registers are theirs alone.
#pragma once

#include "cpu/m68000/m68000.h"
