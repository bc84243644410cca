// The console game board of the PlayChoice-10 and the VS. System: an N2A03 with 2 KB of RAM seen
// four times below 0x2000, the 2C03's registers, the APU with a DAC on its 0x4011, the sprite DMA
// from a page of RAM, and the pads at 0x4016 and 0x4017, whose handlers are the board's own.
//
//     MappedRam<u8> work_ram;
//     constexpr auto& game_map = console_map<0, work_ram, pad1_r, pad_strobe_w, pad2_r>;
#pragma once

#include "audio/pcm/dac.h"
#include "audio/psg/nes_apu.h"
#include "drivers/driver.h"
#include "drivers/nintendo/ppu2c03.h"

namespace vesk {

template <MappedRam<u8>& Ram>
u8 console_ram_mirror_r(u32 offset) {
    return Ram[offset & 0x7ff];
}

template <MappedRam<u8>& Ram>
void console_ram_mirror_w(u32 offset, u8 data) {
    Ram[offset & 0x7ff] = data;
}

// The written byte picks one of the RAM's eight pages.
template <int Chip, MappedRam<u8>& Ram>
void console_sprite_dma_w(u32, u8 data) {
    ppu_spriteram_dma(Chip, Ram.span().subspan((data & 7u) * 0x100, 0x100));
}

// clang-format off
template <int Chip, MappedRam<u8>& Ram, auto Pad1, auto Strobe, auto Pad2>
constexpr MapRow<u8> console_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,                 {HANDLER_RAM, &Ram}},
    {0x0800, 0x1fff, console_ram_mirror_r<Ram>,   console_ram_mirror_w<Ram>},
    {0x2000, 0x3fff, ppu_chip_r<Chip>,            ppu_chip_w<Chip>},
    {0x4011, 0x4011, {},                          chip_data_w<DAC_level_w, Chip>},
    {0x4014, 0x4014, {},                          console_sprite_dma_w<Chip, Ram>},
    {0x4000, 0x4015, chip_offset_r<NESAPU_read, Chip>, chip_offset_w<NESAPU_write, Chip>},
    {0x4016, 0x4016, Pad1,                        Strobe},
    {0x4017, 0x4017, Pad2,                        HANDLER_NOP},
    {0x8000, 0xffff, HANDLER_ROM,                 HANDLER_ROM},
};

// The cartridge's program through four banks of 8 KB.
inline constexpr MapRow<u8> cartridge_banks[] = {
    {0x8000, 0x9fff, HANDLER_BANK1, HANDLER_ROM},
    {0xa000, 0xbfff, HANDLER_BANK2, HANDLER_ROM},
    {0xc000, 0xdfff, HANDLER_BANK3, HANDLER_ROM},
    {0xe000, 0xffff, HANDLER_BANK4, HANDLER_ROM},
};
// clang-format on

// For a light gun: whether the pixel aimed at shows one of the bright colours that it sees.
inline bool console_gun_sees_light(int x, int y) {
    const u32 pixel = ppu_get_pixel(0, x, y);
    const int base = ppu_get_colorbase(0);
    const std::span<const u32> pens = Machine->pens;
    for (const int color : {0x20, 0x30, 0x33, 0x34}) {
        const size_t pen = size_t(base + color);
        if (pen < pens.size() && pixel == (pens[pen] & 0xff)) return true;
    }
    return false;
}

}  // namespace vesk
