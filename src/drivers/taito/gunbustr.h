// What Taito's 68EC020 gun and driving boards share with Gunbuster: the sprites built from a
// sprite-map ROM, the EEPROM and coin words of the input ports, and the NVRAM.
#pragma once

#include <span>

#include "devices/eeprom.h"
#include "drivers/driver.h"

namespace vesk {

// A board's twist on the sprite format.
struct Ec020SpriteFormat {
    bool under_fire = false;  // its colour takes the priority, and its y axis is turned round
    u32 colour_bits = 0x80;   // ORed into the colour
};

// The entries of `sprite_ram`, last to first, into a list drawn at the end from its last record
// to its first, so that the first entry ends on top. `primasks` by the entry's priority.
void ec020_draw_sprites(Bitmap* bitmap, const Rectangle* clip, std::span<const u32> sprite_ram,
                        const u32 (&primasks)[4], int x_offset, int y_offset,
                        const Ec020SpriteFormat& format);

inline constexpr EepromInterface ec020_eeprom{6,      16,           "0110",      "0101",
                                              "0111", "0100000000", "0100110000"};

// The NVRAM function: the EEPROM, or the game's default image when there is no file.
template <const u8 (&Image)[128]>
void ec020_eeprom_nvram(OsdFile* file, bool write) {
    if (write) {
        if (file) eeprom_save(*file);
        return;
    }
    eeprom_init(ec020_eeprom);
    if (file) {
        eeprom_load(*file);
    } else {
        eeprom_set_data(Image);
    }
}

// Input dword 0: ports 0 and 1 with the EEPROM's data in bit 7.
u32 ec020_input_word0();

// Writes of the input ports: the watchdog and the EEPROM's lines in dword 0, the coin lockouts
// and counters in dword 1's top byte, whose upper half the program reads back. `locks_when_set`
// says which way the lockouts work.
void ec020_input_w(u32 offset, u32 data, u32 mem_mask, bool locks_when_set, u16& coin_word);

// The TC0480SCP's four backgrounds in its layer order, the lowest opaque, at priorities 0, 1, 2
// and 4, and its text at 8: Gunbuster's and Super Chase's screens under their sprites.
void ec020_draw_backgrounds(Bitmap* bitmap, const Rectangle* clip);

// A palette of 24-bit colours, one a dword: red in bits 16-23, green 8-15, blue 0-7.
template <MappedRam<u32>& Ram, u32 Colours>
void ec020_palette_rgb_w(u32 offset, u32 data, u32 mem_mask) {
    combine_data(Ram[offset], data, mem_mask);
    const u32 c = Ram[offset];
    palette_set_color(offset % Colours, u8(c >> 16), u8(c >> 8), u8(c));
}

}  // namespace vesk
