// What the video files of the Williams bitmap boards share: the video state, and the blitter.
#pragma once

#include "drivers/williams/williams_video.h"

namespace vesk {

// The blitter's four families differ in where the video RAM ends for them, and in what they skip.
enum WilliamsBlitterFamily : u8 {
    BLITTER_STANDARD,
    BLITTER_CLIP,
    BLITTER_REMAP,
    BLITTER_WILLIAMS2
};

// Saved in states.
struct WilliamsVideo {
    u8 videoram[WILLIAMS_VIDEORAM_SIZE] = {};
    u8 blitter[8] = {};  // control, solid colour, source, destination, width, height
    bool clip_enabled = false;
    u8 remap_row = 0;
    u8 blaster_control = 0;  // bit 0: line colours; bit 1: erasing
    int blaster_background = 0;
    u8 paletteram[0x800] = {};
    u8 fg_bank = 0;
    u8 bg_bank = 0;
    u8 xscroll_low = 0;
    u8 xscroll_high = 0;
    u8 blit_inhibit = 0;
    u8 bank = 0;  // the second generation's: palette RAM is paged in while its low bits are 3
};

// Set by the game's init and its video start; not saved.
struct WilliamsVideoSetup {
    WilliamsBlitterConfig blitter;
    WilliamsBackgroundConfig background;
    WilliamsBlitterFamily family = BLITTER_STANDARD;
    bool blaster = false;
    bool busy = false;  // while a blit runs
    u8 remap[256][256] = {};
};

extern WilliamsVideo williams_video;
extern WilliamsVideoSetup williams_video_setup;

bool williams2_palette_paged();
void williams_blitter_start(WilliamsBlitterFamily family);

}  // namespace vesk
