// The 2C03 picture processing unit of Nintendo's console-derived arcade boards, and its 2C04 and
// 2C05 relatives. It owns a 16 KB video address space (patterns, name tables, palette), 64 sprites
// and eight registers, and draws its 256 x 240 picture line by line from a timer of its own;
// the board copies that picture to its screen. It raises the game CPU's NMI four lines into the
// vertical blank, and offers each line to the cartridge's interrupt counter.
//
//     constexpr PpuInterface ppu{.num = 1, .vrom_region = {REGION_TYPE_GFX1},
//                                .nmi_handler = {board_nmi}};
//     {0x2000, 0x3fff, ppu_0_r, ppu_0_w},
#pragma once

#include <span>

#include "base/types.h"

namespace vesk {

struct Bitmap;

inline constexpr int MAX_PPU = 2;
inline constexpr int PPU_NO_PATTERN_ROM = 0x80;

// Which of the video RAM's four 1 KB name tables each of PPU 0x2000, 0x2400, 0x2800 and 0x2c00
// shows. A value past the last is four-screen.
enum PpuMirroring : int {
    PPU_MIRROR_FOUR_SCREEN,
    PPU_MIRROR_VERTICAL,
    PPU_MIRROR_HORIZONTAL,
    PPU_MIRROR_SINGLE_HIGH,
    PPU_MIRROR_SINGLE_LOW,
};

using PpuNmiHandler = void (*)(int chip);
// Once a line, before it is drawn: the cartridge's interrupt counters count these.
using PpuScanlineCallback = void (*)(int chip, int scanline, bool vblank, bool blanked);
// Sees each write through register 7 first, and gives what is to be stored.
using PpuVidaccessCallback = u8 (*)(int chip, u32 address, u8 data);

struct PpuInterface {
    int num = 1;
    int vrom_region[MAX_PPU] = {PPU_NO_PATTERN_ROM, PPU_NO_PATTERN_ROM};  // else pattern RAM
    int color_base[MAX_PPU] = {};  // the pen of the chip's colour 0
    int mirroring[MAX_PPU] = {};
    PpuNmiHandler nmi_handler[MAX_PPU] = {};
};

// From the board's video start; false when the chips can't be made.
[[nodiscard]] bool ppu_start(const PpuInterface& interface);

// Arms the chip's line timer: a PPU line spans `scan_scale` of the machine's scanlines.
void ppu_reset(int chip, int scan_scale);

u8 ppu_r(int chip, u32 offset);
void ppu_w(int chip, u32 offset, u8 data);

template <int Chip>
u8 ppu_chip_r(u32 offset) {
    return ppu_r(Chip, offset);
}
template <int Chip>
void ppu_chip_w(u32 offset, u8 data) {
    ppu_w(Chip, offset, data);
}
inline constexpr auto& ppu_0_r = ppu_chip_r<0>;
inline constexpr auto& ppu_1_r = ppu_chip_r<1>;
inline constexpr auto& ppu_0_w = ppu_chip_w<0>;
inline constexpr auto& ppu_1_w = ppu_chip_w<1>;

void ppu_set_mirroring(int chip, int mode);

// Maps `count` 1 KB pattern slots from `start_page` on to a bank of the pattern ROM, `size` being
// the bank's size in 16-byte patterns (512 is 8 KB). The bank wraps round the ROM.
void ppu_set_videorom_bank(int chip, int start_page, int count, int bank, int size);

void ppu_spriteram_dma(int chip, std::span<const u8> source);

void ppu_render(int chip, Bitmap* bitmap, bool flipx, bool flipy, int x, int y);

// The pen of the picture's pixel, for a light gun to compare.
u32 ppu_get_pixel(int chip, int x, int y);
int ppu_get_colorbase(int chip);

void ppu_set_irq_callback(int chip, PpuNmiHandler handler);
void ppu_set_scanline_callback(int chip, PpuScanlineCallback callback);
void ppu_set_vidaccess_callback(int chip, PpuVidaccessCallback callback);

// The chip's 64 colours, from `first` on.
void ppu_init_palette(u32 first);

}  // namespace vesk
