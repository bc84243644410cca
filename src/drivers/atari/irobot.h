// What the parts of the I, Robot board share: the math box's RAM and the two command buffers that
// it and the video generator trade, and the control bits that choose between them.
#pragma once

#include <array>
#include <span>

#include "base/bits.h"
#include "drivers/common/guest.h"

namespace vesk {

struct Bitmap;
struct Rectangle;

struct IrobotShared {
    // The math box's words lie high byte first, as the 6809 sees them through its window.
    std::array<u8, 0x2000> mathbox_ram{};
    std::array<std::array<u8, 0x1000>, 2> command_ram{};  // 2048 words each
    u8 cpu_buffer = 0;     // the command buffer that the 6809 and the video generator see
    u8 buffer_select = 0;  // nonzero: the video generator draws into the second frame buffer
    u8 alpha_map = 0;      // 0 or 0x80
    u8 mathbox_running = 0;
    u8 vg_busy = 0;
};

extern IrobotShared irobot;

// The command buffer that the 6809 and the video generator see, and the one the math box writes.
// Only the choice's low bit counts, whatever a loaded state holds.
inline std::array<u8, 0x1000>& irobot_cpu_commands() {
    return irobot.command_ram[irobot.cpu_buffer & 1];
}
inline std::array<u8, 0x1000>& irobot_mathbox_commands() {
    return irobot.command_ram[~irobot.cpu_buffer & 1];
}

// A word of a buffer of big-endian words; the index wraps round it.
template <size_t N>
u16 irobot_word(const std::array<u8, N>& bytes, u32 word) {
    const u32 at = (word * 2) % N;
    return u16(bytes[at] << 8 | bytes[at + 1]);
}

template <size_t N>
void irobot_set_word(std::array<u8, N>& bytes, u32 word, u16 value) {
    const u32 at = (word * 2) % N;
    bytes[at] = u8(value >> 8);
    bytes[at + 1] = u8(value);
}

// "pc: %4x, scanline: %d\n" after a message of the board's.
void irobot_log_pc(const char* what);

// --- The math box -------------------------------------------------------------------------------

// Decodes the microcode from the PROMs; false (after failing the start) when they are missing.
bool irmb_load_microcode();
void irmb_start();  // once in a run: the done timer
void irmb_reset();
void irmb_run();

// --- The video generator and display ------------------------------------------------------------

extern MappedRam<u8> irobot_alpha_ram;  // 32 x 32 characters

void irobot_palette_init(std::span<u8> palette, std::span<u16> colortable,
                         std::span<const u8> color_prom);
bool irobot_video_start();  // and the generator's busy timer
void irobot_video_update(Bitmap* bitmap, const Rectangle* clip);
void irobot_paletteram_w(u32 offset, u8 data);
void irvg_clear_buffer();
void irvg_run(bool clear);

}  // namespace vesk
