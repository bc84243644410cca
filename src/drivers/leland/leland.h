// The Cinematronics/Leland boards of 1985-1991: a master Z80 that runs the game and a slave Z80
// that draws, sharing a 64 KB video RAM through auto-incrementing port pairs; a scrolled
// background of 8 x 8 tiles; the onboard DACs fed from the video RAM, or an 80186 sound board.
// What the board logic, the video and the sound share.
#pragma once

#include <span>

#include "base/types.h"
#include "drivers/common/inputs.h"

namespace vesk {

struct Bitmap;
struct Rectangle;
struct MachineDescription;
class OsdFile;
struct EepromInterface;

namespace leland {

constexpr int MASTER_CPU = 0;
constexpr int SLAVE_CPU = 1;
constexpr int SOUND_CPU = 2;

// --- The board (leland.cpp) ---------------------------------------------------------------------

// The scanline of the master's last timer interrupt, up to which a scroll change draws the screen.
int last_interrupt_scanline();

// True while the slave sits in HALT: the master reads it back on an input bit.
bool slave_halted();

// A dial or wheel read by steps: bit 7 the direction, bits 0-4 a counter of the distance moved.
struct Dial {
    u8 last = 0;   // the last raw reading
    u8 state = 0;  // direction and counter
    u8 step(u8 reading);
};

// The board's state, which the Ataxx boards share; its battery RAM, and the Ataxx boards' extra
// RAM behind it.
void board_start();
constexpr u32 BATTERY_SIZE = 0x4000;
constexpr u32 EXTRA_RAM_SIZE = 0x800;
std::span<u8> battery_ram();
void set_interrupt_scanline(int scanline);

// The serial EEPROM's lines and the NVRAM that holds it and the battery RAM.
void eeprom_lines_w(u8 data);
void nvram_handler(OsdFile* file, bool write);

// The default EEPROM image: `fill` everywhere, then the (word address, value) pairs, high byte
// first, and on the Ataxx boards a checksum in the last word.
struct EepromWord {
    u16 address;
    u16 value;
};
void set_eeprom_default(const EepromInterface& interface, u8 fill,
                        std::span<const EepromWord> words, bool checksum);

// Each 32 KB block of a CPU region from 0x10000 on, rotated left by 8 KB.
void rotate_rom_blocks(int region);

// --- The controls ------------------------------------------------------------------------------

// A trackball's axis, a dial or a wheel, read by the steps it turns.
constexpr auto track(u32 axis, int player) {
    return port(analog(0xff, axis | ipf_player(player), {.sensitivity = 100, .key_delta = 10}));
}

// A pedal, its travel over the whole byte.
constexpr auto pedal(int player) {
    return port(analog(0xff, IPT_PEDAL | ipf_player(player),
                       {.max = 0xff, .sensitivity = 100, .key_delta = 10}));
}

// --- The video (leland_video.cpp) ---------------------------------------------------------------

enum class PortOrder { leland, ataxx };

bool video_start();
bool ataxx_video_start();
void video_eof();
void video_update(Bitmap* bitmap, const Rectangle* clip);
void ataxx_video_update(Bitmap* bitmap, const Rectangle* clip);

template <int Cpu>
void video_address_w(u32 offset, u8 data);
template <int Cpu, PortOrder Order>
u8 video_port_r(u32 offset);
template <int Cpu, PortOrder Order>
void video_port_w(u32 offset, u8 data);

// Scroll X low and high, scroll Y low and high.
void scroll_w(u32 offset, u8 data);
void gfx_bank_w(u8 data);
// And'ed into the DAC enables, which a frame's end sets again.
void dac_enable_and(u8 bits);

u8 current_scanline_r(u32 offset);

// The Ataxx boards' tile map, which the master reaches through its bank 2.
u8* tile_ram();

// --- The sound (leland_audio.cpp) ---------------------------------------------------------------

// The early boards' two onboard DACs, fed one byte a scanline by the video.
void onboard_dac_w(int dac, u8 sample);

// The master's side of the 80186 board; harmless on the early boards.
void sound_command_low_w(u32 offset, u8 data);
void sound_command_high_w(u32 offset, u8 data);
u8 sound_response_r(u32 offset);
void sound_control_w(u8 data);
// Ataxx-type boards wire the control byte in another order.
void ataxx_sound_control_w(u32 offset, u8 data);
void sound_reset();

// The sound board's forms, and the speed-up offset into region CPU3 (0 for none).
enum class SoundBoard { onboard, i186, redline, i186_ym2151 };
void add_sound(MachineDescription& md, SoundBoard form);
void add_i186_cpu(MachineDescription& md, bool redline);
void add_ataxx_i186_cpu(MachineDescription& md);
void set_sound_speedup(u32 offset);

}  // namespace leland
}  // namespace vesk
