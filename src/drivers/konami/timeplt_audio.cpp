// The Time Pilot sound board.
#include "drivers/konami/timeplt_audio.h"

#include "audio/psg/ay8910.h"
#include "drivers/konami/konami_sound.h"

namespace vesk {
namespace {

// Adds a Z80 and two AY-3-8910 to a host machine, which calls timeplt_sound_add while it is being
// constructed and timeplt_sound_start at its machine start. The host's trigger writes become Z80
// interrupts, and the Z80 picks up latch and timer through the first AY's ports. `sound` keeps the
// last trigger byte and the timer's position between calls.
constexpr int sound_cpu = 1;
constexpr u8 timeplt_timer[10] = {0x00, 0x10, 0x20, 0x30, 0x40, 0x90, 0xa0, 0xb0, 0xa0, 0xd0};

struct {
    u8 trigger = 0;
    KonamiPhaseCounter<> timer;
} sound;

u8 timeplt_portB_r(u32) { return sound.timer.read(timeplt_timer); }

// Each output has its pair of address lines.
void timeplt_filter_w(u32 offset, u8) {
    constexpr int first_lines[6] = {6, 8, 10, 0, 2, 4};
    for (int channel = 0; channel < 6; ++channel) {
        konami_rc_filter(channel, offset, first_lines[channel]);
    }
}

// clang-format off
constexpr MapRow<u8> timeplt_sound_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,     HANDLER_ROM},
    {0x2000, 0x23ff, HANDLER_RAM,     HANDLER_RAM},
    {0x3000, 0x33ff, HANDLER_RAM,     HANDLER_RAM},
    {0x4000, 0x4000, AY8910_data_0_r, AY8910_data_0_w},
    {0x5000, 0x5000, {},              AY8910_select_0_w},
    {0x6000, 0x6000, AY8910_data_1_r, AY8910_data_1_w},
    {0x7000, 0x7000, {},              AY8910_select_1_w},
    {0x8000, 0x8fff, {},              timeplt_filter_w},
};
// clang-format on

constexpr AY8910Interface timeplt_ay8910_interface{
    .num = 2,
    .baseclock = TIMEPLT_SOUND_CLOCK,
    .mixing_level = {mixer_level(30, MIXER_PAN_BOTH, 1), mixer_level(30, MIXER_PAN_BOTH, 1)},
    .portAread = {numbered_latch_r<1>},
    .portBread = {timeplt_portB_r},
};

}  // namespace

void konami_sound_irq_trigger_w(u32, u8 data) {
    // Writes of 1, 1, 0, 2 interrupt twice: at the first 1 and at the 2.
    if (sound.trigger == 0 && data != 0) {
        cpu_set_irq_line_with_vector(sound_cpu, 0, LINE_HOLD, 0xff);
    }
    // Zero is stored too, or no later edge would be seen.
    sound.trigger = data;
}

void timeplt_sound_add(MachineDescription& md) {
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, TIMEPLT_SOUND_CLOCK)
        ->memory(timeplt_sound_map);
    mdesc_add_sound(md, "ay8910", timeplt_ay8910_interface);
}

void timeplt_sound_start() {
    start_state("timeplt_sound", sound, sound.trigger, sound.timer.last, sound.timer.count);
}

}  // namespace vesk
