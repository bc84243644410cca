// What Atari's Centipede board passed on to Millipede and Qwak.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// A trackball axis as the program reads it: the low four bits of its counter, and in bit 7 the
// direction it last moved in, which stays while the counter stands still.
struct TrackballCounter {
    u8 last = 0;
    u8 direction = 0;  // 0x80 while the axis last counted down

    u8 read(u8 value) {
        if (value != last) {
            direction = u8(value - last) & 0x80;
            last = value;
        }
        return (last & 0x0f) | direction;
    }
};

}  // namespace vesk
