// The video RAM of Williams and Midway's TMS34010 boards as their CPU reaches it: one 16-bit word a
// pixel, the colour bank above and the pixel's value below. The CPU's window packs two pixels into
// each word it reads or writes, and shows either their values or their banks.
#pragma once

#include <algorithm>
#include <span>

#include "base/types.h"
#include "core/memory_map.h"
#include "video/palette.h"

namespace vesk {

// Pixels 2 x offset and the one after it; the window wraps round the video RAM.
inline u16 vram_pixels_read(std::span<const u16> vram, u32 offset, bool plane_select) {
    const u32 p = (offset * 2) % vram.size();
    const u16 a = vram[p];
    const u16 b = vram[p + 1];
    return plane_select ? u16((a & 0xff) | (b & 0xff) << 8) : u16((a >> 8) | (b & 0xff00));
}

// With the plane selected a written byte is a pixel's value, and takes its colour bank from
// `banks` (the low byte for the even pixel, the high byte for the odd one); otherwise it is the
// pixel's bank, and the value stays.
inline void vram_pixels_write(std::span<u16> vram, u32 offset, u16 data, u16 mem_mask,
                              bool plane_select, u16 banks) {
    const u32 p = (offset * 2) % vram.size();
    u16& even = vram[p];
    u16& odd = vram[p + 1];
    if (plane_select) {
        if (accessing_low_byte(mem_mask)) even = u16((data & 0xff) | banks << 8);
        if (accessing_high_byte(mem_mask)) odd = u16((data >> 8) | (banks & 0xff00));
    } else {
        if (accessing_low_byte(mem_mask)) even = u16((even & 0xff) | (data & 0xff) << 8);
        if (accessing_high_byte(mem_mask)) odd = u16((odd & 0xff) | (data & 0xff00));
    }
}

// The shift register takes a row of 1,024 words at the CPU's bit address, and gives it back.
inline constexpr size_t VRAM_SHIFTREG_WORDS = 1024;

inline void vram_to_shiftreg(std::span<const u16> vram, u32 address, std::span<u16> shiftreg) {
    const u32 first = address / 8;
    const size_t count = std::min(shiftreg.size(), VRAM_SHIFTREG_WORDS);
    for (size_t i = 0; i < count; ++i) shiftreg[i] = vram[(first + i) % vram.size()];
}

inline void vram_from_shiftreg(std::span<u16> vram, u32 address, std::span<const u16> shiftreg) {
    const u32 first = address / 8;
    const size_t count = std::min(shiftreg.size(), VRAM_SHIFTREG_WORDS);
    for (size_t i = 0; i < count; ++i) vram[(first + i) % vram.size()] = shiftreg[i];
}

// Palette RAM words are xRRRRRGGGGGBBBBB.
inline void palette_word_w(u16& entry, u32 colour, u16 data, u16 mem_mask) {
    combine_data(entry, data, mem_mask);
    palette_set_color(colour, expand_gun(entry >> 10, 5), expand_gun(entry >> 5, 5),
                      expand_gun(entry, 5));
}

}  // namespace vesk
