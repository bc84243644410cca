#include "drivers/irem/irem_audio.h"

#include "audio/pcm/msm5205.h"
#include "audio/psg/ay8910.h"
#include "audio/sound_latch.h"
#include "cpu/m6800/m6800.h"
#include "drivers/driver.h"

namespace vesk {

namespace {

constexpr int sound_clock = 3'579'545 / 4;
constexpr int sound_cpu = 1;

// What the M6803 last put on its two ports: port 1 is the AY bus's data, port 2 its control.
struct {
    u8 port1 = 0;
    u8 port2 = 0;
} board;

u8 irem_port1_r(u32) {
    if (bit(board.port2, 3)) return AY8910_read(0);
    if (bit(board.port2, 4)) return AY8910_read(1);
    return 0xff;
}

void irem_port1_w(u32, u8 data) { board.port1 = data; }

u8 irem_port2_r(u32) { return 0; }

// The bus cycle happens on the falling edge of bit 0, with the control bits that stood before it:
// bit 2 an address cycle, bits 3 and 4 the chips selected (both may be).
void irem_port2_w(u32, u8 data) {
    const u8 old = board.port2;
    if (bit(old, 0) && !bit(data, 0)) {
        const u32 offset = bit(old, 2) ? 0 : 1;
        if (bit(old, 3)) AY8910_write(0, offset, board.port1);
        if (bit(old, 4)) AY8910_write(1, offset, board.port1);
    }
    board.port2 = data;
}

void irem_msm5205_ctrl_w(u32, u8 data) {
    MSM5205_mode_w(0, (data >> 2) & 7);
    MSM5205_mode_w(1, bit(data, 4) ? MSM5205_SELECT_SLAVE_4BIT : MSM5205_SELECT_SLAVE_3BIT);
    MSM5205_reset_w(0, bit(data, 0));
    MSM5205_reset_w(1, bit(data, 1));
}

void irem_adpcm_w(u32 offset, u8 data) { MSM5205_nibble_w(int(offset & 1), data); }

// The first decoder's clock interrupts the sound CPU for the next nibbles, and clocks the second
// in step with it.
void irem_adpcm_int(int) {
    cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE);
    MSM5205_vclk_w(1, true);
    MSM5205_vclk_w(1, false);
}

void ignore_w(u32, u8) {}

constexpr AY8910Interface irem_ay8910_interface{
    .num = 2,
    .baseclock = sound_clock,
    .mixing_level = {20, 20},
    .portAread = {sound_latch_r},
    .portAwrite = {nullptr, ignore_w},
    .portBwrite = {irem_msm5205_ctrl_w},
};

constexpr MSM5205Interface irem_msm5205_interface{
    .num = 2,
    .baseclock = 384'000,
    .vclk_callback = {irem_adpcm_int},
    .select = {MSM5205_SELECT_96_4BIT, MSM5205_SELECT_SLAVE_4BIT},
    .mixing_level = {100, 100},
};

constexpr MapRow<u8> irem_sound_map[] = {
    {0x0000, 0x001f, m6803_onchip_r, m6803_onchip_w},
    {0x0080, 0x00ff, HANDLER_RAM, HANDLER_RAM},
    {0x0800, 0x0800, {}, HANDLER_NOP},
    {0x0801, 0x0802, {}, irem_adpcm_w},
    {0x9000, 0x9000, {}, HANDLER_NOP},
    {0x4000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

constexpr MapRow<u8> irem_sound_ports[] = {
    {M6801_PORT1, M6801_PORT1, irem_port1_r, irem_port1_w},
    {M6801_PORT2, M6801_PORT2, irem_port2_r, irem_port2_w},
};

}  // namespace

void irem_audio_add(MachineDescription& md) {
    mdesc_add_cpu(md, "irem_audio", CPU_M6803 | CPU_FLAG_AUDIO, sound_clock)
        ->memory(irem_sound_map)
        .ports(irem_sound_ports);
    mdesc_add_sound(md, "irem_ay", irem_ay8910_interface);
    mdesc_add_sound(md, "irem_msm", irem_msm5205_interface);
}

void irem_audio_start() { start_state("irem_audio", board, board.port1, board.port2); }

void irem_sound_cmd_w(u32, u8 data) {
    if (bit(data, 7)) {
        cpu_set_irq_line(sound_cpu, 0, LINE_HOLD);
    } else {
        sound_latch_w(0, data & 0x7f);
    }
}

}  // namespace vesk
