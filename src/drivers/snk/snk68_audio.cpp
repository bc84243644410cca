// The Z80, YM3812 and uPD7759 that SNK's P.O.W. and Prehistoric Isle boards share.
#include "drivers/snk/snk68_audio.h"

#include "audio/fm/ym3812.h"
#include "cpu/z80/z80.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;
constexpr SoundCommand command{.cpu = sound_cpu, .line = NMI_LINE, .state = LINE_PULSE};

void snk68_ym_irq(int state) { cpu_set_irq_line(sound_cpu, 0, state ? LINE_ASSERT : LINE_CLEAR); }

// The byte is latched into the chip, and START pulsed low and high to play it.
void snk68_upd7759_w(u32, u8 data) {
    UPD7759_port_w(0, data);
    UPD7759_start_w(0, 0);
    UPD7759_start_w(0, 1);
}

// clang-format off
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0xefff, HANDLER_ROM,   HANDLER_ROM},
    {0xf000, 0xf7ff, HANDLER_RAM,   HANDLER_RAM},
    {0xf800, 0xf800, sound_latch_r, {}},
};

constexpr MapRow<u8> sound_io[] = {
    {0x00, 0x00, YM3812_status_0_r, YM3812_select_0_w},
    {0x20, 0x20, {},                YM3812_data_0_w},
    {0x40, 0x40, {},                snk68_upd7759_w},
    {0x80, 0x80, {},                UPD7759_reset_0_w},
};
// clang-format on

constexpr YM3812Interface snk68_ym3812{
    .num = 1, .baseclock = 4'000'000, .mixing_level = {50}, .irq_handler = {snk68_ym_irq}};

}  // namespace

void add_snk68_sound(MachineDescription& md, const UPD7759Interface& samples) {
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(sound_map)
        .ports(sound_io);
    mdesc_add_sound(md, "ym", snk68_ym3812);
    mdesc_add_sound(md, "upd", samples);
}

void snk68_sound_command(u8 data) { command_w<command>(0, data); }

}  // namespace vesk
