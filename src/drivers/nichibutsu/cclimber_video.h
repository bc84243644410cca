// The video of the Crazy Climber, Swimmer and Yamato boards, and what Seicross's has of it.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// For the memory maps to fill in.
extern MappedRam<u8> cclimber_bsvideoram;     // the big sprite's 16 x 16 tiles
extern MappedRam<u8> cclimber_bigspriteram;   // its four control bytes
extern MappedRam<u8> cclimber_column_scroll;  // a byte for each of the 32 columns

void cclimber_colorram_w(u32 offset, u8 data);
void cclimber_flip_x_w(u32 offset, u8 data);
void cclimber_flip_y_w(u32 offset, u8 data);

void swimmer_bgcolor_w(u32 offset, u8 data);
void swimmer_palettebank_w(u32 offset, u8 data);
void swimmer_sidepanel_enable_w(u32 offset, u8 data);

// Each gives a machine its screen, graphics, colours and video functions.
void add_cclimber_video(MachineDescription& md);
void add_swimmer_video(MachineDescription& md);
void add_yamato_video(MachineDescription& md);

// Shows `generic_bitmap` with each column moved by its byte of `cclimber_column_scroll`.
void cclimber_copy_columns(Bitmap* bitmap, bool flip_x, bool flip_y);

// clang-format off
inline constexpr MapRow<u8> cclimber_video_map[] = {
    {0x8800, 0x88ff, HANDLER_RAM, {HANDLER_RAM, &cclimber_bsvideoram}},
    {0x8900, 0x8bff, HANDLER_RAM, HANDLER_RAM},
    {0x9000, 0x93ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x9800, 0x981f, {},          {HANDLER_RAM, &cclimber_column_scroll}},
    {0x9880, 0x989f, {},          {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x98dc, 0x98df, {},          {HANDLER_RAM, &cclimber_bigspriteram}},
    {0x9800, 0x9bff, HANDLER_RAM, HANDLER_RAM},
    {0x9c00, 0x9fff, HANDLER_RAM, {cclimber_colorram_w, &colorram}},
    {0xa001, 0xa001, {},          cclimber_flip_x_w},
    {0xa002, 0xa002, {},          cclimber_flip_y_w},
};
// clang-format on

}  // namespace vesk
