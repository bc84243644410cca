// The Incredible Technologies 8-bit boards: a TMS34061 owns the video RAM, a custom blitter fills
// it from the graphics ROMs, and a palette port takes 6-bit colours three bytes at a time.
#pragma once

#include "base/types.h"

namespace vesk {

struct Bitmap;
struct Rectangle;

namespace itech8 {

// What the board and its video share; the board's one struct.
struct Board {
    u8 blitter[16]{};
    u8 palette_index = 0;
    u8 palette_data[3]{};
    u8 palette_count = 0;
    u8 grom_bank = 0;     // the high byte of the blitter's source address
    u8 display_page = 0;  // bit 7 chooses the page shown in 4-bit mode
    bool periodic_int = false;
    bool tms34061_int = false;
    bool blitter_int = false;
    u8 sound_data = 0;
};

inline Board board;

// Each flag given drives its line; the others keep theirs.
void update_interrupts(int periodic, int tms34061, int blitter);
inline constexpr int UNCHANGED = -1;

void blitter_w(u32 offset, u8 data);
u8 blitter_r(u32 offset);
void palette_address_w(u32 offset, u8 data);
void palette_data_w(u32 offset, u8 data);

bool video_start();
bool slikshot_video_start();
void video_update(Bitmap* bitmap, const Rectangle* clip);

// The ball sensor of Slick Shot and Super Strike Bowling, which a Z80 reads (itech8_sensor.cpp).
void sensor_start();
u8 sensor_data_r(u32 offset);
u8 sensor_control_r(u32 offset);
void sensor_control_w(u32 offset, u8 data);
u8 sensor_z80_port_r(u32 offset);
void sensor_z80_port_w(u32 offset, u8 data);
void sensor_update(Bitmap* bitmap, const Rectangle* clip);

}  // namespace itech8
}  // namespace vesk
