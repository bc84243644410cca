// The TMS32010 that Toaplan put beside a main CPU on Twin Cobra, Wardner and Demon's World. The
// main CPU starts it with an interrupt and halts itself; the DSP works on the main CPU's memory
// through its ports, and lets the main CPU go again once the program has armed the return by
// writing 0 to the first words of the main RAM.
#pragma once

#include "core/interrupts.h"
#include "core/scheduler.h"
#include "cpu/tms32010/tms32010.h"

namespace vesk::toaplan {

inline constexpr int dsp_main_cpu = 0;

inline void dsp_on_main_off(int dsp) {
    cpu_suspend_for_reason(dsp, false, SUSPEND_REASON_HALT);
    cpu_set_irq_line(dsp, TMS32010_INT_LINE, LINE_ASSERT);
    cpu_suspend_for_reason(dsp_main_cpu, true, SUSPEND_REASON_HALT);
}

inline void dsp_off(int dsp) {
    cpu_set_irq_line(dsp, TMS32010_INT_LINE, LINE_CLEAR);
    cpu_suspend_for_reason(dsp, true, SUSPEND_REASON_HALT);
}

// The DSP's port 3: its BIO line, and the hand-back of the bus once the return is armed.
inline void dsp_bio_w(int dsp, u16 data, bool& execute) {
    if (bit(data, 15)) cpu_set_irq_line(dsp, TMS32010_BIO_LINE, LINE_CLEAR);
    if (data != 0) return;
    if (execute) {
        cpu_suspend_for_reason(dsp_main_cpu, false, SUSPEND_REASON_HALT);
        execute = false;
    }
    cpu_set_irq_line(dsp, TMS32010_BIO_LINE, LINE_ASSERT);
}

}  // namespace vesk::toaplan
