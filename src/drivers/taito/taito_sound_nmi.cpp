// The gated sound NMI of Taito's Z80 boards: see taito_sound_nmi.h.
#include "drivers/taito/taito_sound_nmi.h"

#include "drivers/driver.h"

namespace vesk {
namespace {

struct {
    bool enabled = false;
    // A flag, not a count: three commands delivered while the NMI is shut give one pulse on
    // opening.
    bool pending = false;
} nmi;

int sound = 1;

void deliver(int) {
    // Tested when the timer fires, not at the write, so an enable or disable in between decides.
    if (nmi.enabled) {
        cpu_set_irq_line(sound, NMI_LINE, LINE_PULSE);
    } else {
        nmi.pending = true;
    }
}

}  // namespace

void taito_sound_nmi_start(int sound_cpu) {
    sound = sound_cpu;
    start_state("taito_sound_nmi", nmi, nmi.enabled, nmi.pending);
}

void taito_sound_command_w(u32, u8 data) {
    sound_latch_write(1, data);
    timer_fire_once(0, 0, deliver);
}

void taito_sound_nmi_enable_w(u32, u8) {
    nmi.enabled = true;
    if (nmi.pending) {
        // Cleared so that a repeated enable gives no second pulse.
        nmi.pending = false;
        cpu_set_irq_line(sound, NMI_LINE, LINE_PULSE);
    }
}

void taito_sound_nmi_disable_w(u32, u8) { nmi.enabled = false; }

}  // namespace vesk
