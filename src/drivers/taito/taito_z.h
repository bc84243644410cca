// What the Z system's board and its video share.
#pragma once

#include "drivers/common/guest.h"
#include "drivers/driver.h"

namespace vesk {

extern MappedRam<u16> taitoz_shared_ram;
extern MappedRam<u16> taitoz_sprite_ram;

// Special Criminal Investigation's and Double Axle's choice of the half of sprite RAM shown, in
// the high byte.
u16 sci_spriteframe_r(u32 offset, u16 mem_mask);
void sci_spriteframe_w(u32 offset, u16 data, u16 mem_mask);

bool taitoz_video_start();
bool spacegun_video_start();

void contcirc_video_update(Bitmap* bitmap, const Rectangle* clip);
void chasehq_video_update(Bitmap* bitmap, const Rectangle* clip);
void bshark_video_update(Bitmap* bitmap, const Rectangle* clip);
void sci_video_update(Bitmap* bitmap, const Rectangle* clip);
void aquajack_video_update(Bitmap* bitmap, const Rectangle* clip);
void spacegun_video_update(Bitmap* bitmap, const Rectangle* clip);
void dblaxle_video_update(Bitmap* bitmap, const Rectangle* clip);

}  // namespace vesk
