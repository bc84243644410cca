// The rotary joysticks of SNK's boards. The dial gives a raw position of 4 bits; the board turns
// it into one of twelve steps, moved one way or the other by the shortest way round from where the
// dial was last read. Half a turn (8 raw positions) is not taken as a turn either way.
#pragma once

#include "base/types.h"

namespace vesk {

inline constexpr u8 dial_last_step = 12;  // steps 0 to 12, where 12 and 0 are neighbours

struct DialState {
    u8 step = 0;  // 0-12
    u8 last = 0;  // the raw position last read, 0-15
};

// Any state, as a loaded file may hold it, and any raw value are brought into range first.
constexpr DialState turn_dial(DialState was, u32 raw) {
    const u8 position = u8(raw & 0x0f);
    u8 step = u8(was.step % (dial_last_step + 1));
    const u8 moved = u8((position - was.last) & 0x0f);
    if (moved >= 1 && moved <= 7) step = step == dial_last_step ? 0 : u8(step + 1);
    if (moved >= 9) step = step == 0 ? dial_last_step : u8(step - 1);
    return {step, position};
}

}  // namespace vesk
