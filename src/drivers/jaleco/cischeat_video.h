// The video of Jaleco's Cisco Heat family: the three tile layers of the Mega System 1, two road
// layers drawn line by line from what the sub CPUs compute, and zoomed sprites of many tiles, some
// of them shadows; each board has its own order of all these, and its own way of laying its
// colours in the palette RAM.
#pragma once

#include <array>

#include "drivers/driver.h"

namespace vesk {

extern std::array<MappedRam<u16>, 2> cischeat_road_ram;  // 256 lines of 4 words

bool cischeat_open_video();
bool f1gpstar_open_video();
bool bigrun_open_video();

void bigrun_colour_ram_w(u32 offset, u16 data, u16 mem_mask);
void cischeat_colour_ram_w(u32 offset, u16 data, u16 mem_mask);
void f1gpstar_colour_ram_w(u32 offset, u16 data, u16 mem_mask);
void scudhamm_colour_ram_w(u32 offset, u16 data, u16 mem_mask);

void bigrun_draw_screen(Bitmap* bitmap, const Rectangle* clip);
void cischeat_draw_screen(Bitmap* bitmap, const Rectangle* clip);
void f1gpstar_draw_screen(Bitmap* bitmap, const Rectangle* clip);
void scudhamm_draw_screen(Bitmap* bitmap, const Rectangle* clip);

}  // namespace vesk
