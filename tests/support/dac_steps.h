// What an unsigned 8-bit DAC plays at the output for 0x00, 0x80 and 0xff, each heard over two
// frames after one in which it settles: a probe of a board's DAC wiring compares the steps.
#pragma once

#include <array>
#include <functional>

#include "core/cpu_interface.h"
#include "core/scheduler.h"
#include "support/heard.h"

namespace vesk {

inline std::array<double, 3> dac_steps(BoardRig& board, const std::function<void(u8)>& write) {
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    }
    fake_host.keep_samples = true;
    std::array<double, 3> levels{};
    const u8 values[3] = {0x00, 0x80, 0xff};
    for (size_t n = 0; n < levels.size(); ++n) {
        write(values[n]);
        levels[n] = level_heard(board);
    }
    fake_host.keep_samples = false;
    return levels;
}

}  // namespace vesk
