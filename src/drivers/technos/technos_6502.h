// What the early Technos 6502 boards share: the coins, which reach the main CPU as one NMI for
// each coin; the sound 6502 of the boards that have one; and on the boards without, two AY-8910s
// that the main CPU feeds from one data latch on the falling edges of a strobe register.
#pragma once

#include <utility>

#include "audio/pcm/dac.h"
#include "audio/psg/ay8910.h"
#include "audio/sound_latch.h"
#include "cpu/m6502/m6502.h"
#include "drivers/driver.h"
#include "video/drawgfx.h"

namespace vesk {

// Coins 1 and 2 are bits 6 and 7 of port 0, active low. An inserted coin pulses the NMI and sets
// the latch, which only both coins released clear; true when the NMI was taken.
inline bool technos_coin_nmi(int& coin_nmi_latch) {
    if ((input_port_read(0) & 0xc0) == 0xc0) {
        coin_nmi_latch = 0;
        return false;
    }
    if (coin_nmi_latch) return false;
    coin_nmi_latch = 1;
    cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
    return true;
}

// For the boards whose frame interrupts are IRQs: the coin's NMI takes the place of one of them.
inline void technos_coin_nmi_or_irq(int& coin_nmi_latch) {
    if (!technos_coin_nmi(coin_nmi_latch)) cpu_set_irq_line(0, 0, LINE_HOLD);
}

// A fall of bit 5 hands chip 0 the latch, a fall of bit 7 chip 1, chip 0 first; bits 4 and 6 as
// they were before the write make it a register select rather than data.
inline void technos_ay_strobe_w(u8& ay_control, u8 data, u8 latch) {
    const u8 previous = std::exchange(ay_control, data);
    if (bit(previous, 5) && !bit(data, 5)) AY8910_write(0, bit(previous, 4) ? 0 : 1, latch);
    if (bit(previous, 7) && !bit(data, 7)) AY8910_write(1, bit(previous, 6) ? 0 : 1, latch);
}

// The sound 6502 of the boards that have one: two AY-8910s, a DAC, and the command latch. The
// boards differ in the size of its RAM and in how the DAC takes its bytes.
// clang-format off
template <u32 RamEnd, WriteFunction<u8> Dac>
inline constexpr MapRow<u8> technos_6502_sound_map[] = {
    {0x0000, RamEnd, HANDLER_RAM,   HANDLER_RAM},
    {0x2000, 0x2000, {},            AY8910_data_0_w},
    {0x2001, 0x2001, {},            AY8910_select_0_w},
    {0x2002, 0x2002, {},            AY8910_data_1_w},
    {0x2003, 0x2003, {},            AY8910_select_1_w},
    {0x2004, 0x2004, {},            Dac},
    {0x2005, 0x2005, {},            interrupt_enable_w},
    {0x2007, 0x2007, sound_latch_r, {}},
    {0x4000, 0xffff, HANDLER_ROM,   {}},
};
// clang-format on

// It runs at 975 kHz, with an NMI 16 times a frame that its program can mask.
template <u32 RamEnd, WriteFunction<u8> Dac>
void add_technos_sound_6502(MachineDescription& md) {
    mdesc_add_cpu(md, "sound", CPU_M6502 | CPU_FLAG_AUDIO, 975'000)
        ->memory(technos_6502_sound_map<RamEnd, Dac>)
        .vblank_irq(gen_nmi_pulse, 16);
}

// The sprites' lines and columns count round 256: a sprite whose place lies in the last 15 of
// either stands partly off the top or the left edge and shows that part there, as one across the
// bottom or the right edge shows the rest of it at the top or the left.
inline void technos_draw_sprite_tile(Bitmap* bitmap, const GraphicsElement* gfx, u32 code,
                                     u32 color, bool flip_x, bool flip_y, int x, int y,
                                     const Rectangle* clip) {
    const auto round = [](int at) { return at > 240 ? at - 256 : at + 256; };
    const bool across = x > 240 || x<0, down = y> 240 || y < 0;
    drawgfx(bitmap, gfx, code, color, flip_x, flip_y, x, y, clip, DRAW_PEN, 0);
    if (across) drawgfx(bitmap, gfx, code, color, flip_x, flip_y, round(x), y, clip, DRAW_PEN, 0);
    if (down) drawgfx(bitmap, gfx, code, color, flip_x, flip_y, x, round(y), clip, DRAW_PEN, 0);
    if (across && down) {
        drawgfx(bitmap, gfx, code, color, flip_x, flip_y, round(x), round(y), clip, DRAW_PEN, 0);
    }
}

// Hands the sound CPU a command on its IRQ.
inline constexpr SoundCommand technos_6502_command{.cpu = 1, .line = 0, .state = LINE_HOLD};

}  // namespace vesk
