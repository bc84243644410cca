// The picture of Midway's and Taito's 8080 bitmap boards, and of the boards that copied them: a
// frame buffer of 32 bytes by 224 lines, one bit a pixel, drawn into a bitmap as each byte is
// written. How a set bit is coloured is each game's own: colour PROMs, colour RAM, a red flash of
// the whole screen, clouds, or a coloured film over the monitor.
//
//     {0x2400, 0x3fff, HANDLER_RAM, {bw8080_videoram_w, &videoram, &videoram_size}},
//
// A game's init function chooses its look (`init_invaders` and the others below); the machine
// takes the palette, `video_start_8080bw` and `video_update_8080bw`.
#pragma once

#include <span>

#include "base/rectangle.h"
#include "base/types.h"

namespace vesk {

struct Bitmap;

void palette_init_8080bw(std::span<u8>, std::span<u16>, std::span<const u8>);
void palette_init_phantom2(std::span<u8>, std::span<u16>, std::span<const u8>);
void palette_init_invadpt2(std::span<u8>, std::span<u16>, std::span<const u8>);
void palette_init_helifire(std::span<u8>, std::span<u16>, std::span<const u8>);

bool video_start_8080bw();
void video_update_8080bw(Bitmap* bitmap, const Rectangle* clip);

void bw8080_videoram_w(u32 offset, u8 data);
u8 schaser_colorram_r(u32 offset);
void schaser_colorram_w(u32 offset, u8 data);
void helifire_colorram_w(u32 offset, u8 data);

// Picture controls that the boards wire to bits of their sound ports.
void bw8080_flip_screen_w(int value);
void bw8080_screen_red_w(int value);

// The cloud layers drift from the vertical blank interrupt.
void polaris_clouds_step();
void phantom2_clouds_step();

// The looks. Every one starts from that of `init_8080bw`.
void init_8080bw();
void init_invaders();
void init_invadpt2();
void init_sstrngr2();
void init_invaddlx();
void init_invrvnge();
void init_invad2ct();
void init_schaser();
void init_rollingc();
void init_polaris();
void init_lupin3();
void init_seawolf();
void init_blueshrk();
void init_desertgu();
void init_spcenctr();
void init_helifire();
void init_phantom2();
void init_boothill();
void init_gunfight();
void init_astinvad();
void init_spaceint();

}  // namespace vesk
