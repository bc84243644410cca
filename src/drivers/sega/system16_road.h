// The road generators of the System 16 driving and flying boards. A second 68000 writes one
// control word a screen line into road RAM; the generator turns each into a line of road, sky or
// solid colour from a 2-bit road ROM, expanded once at start-up into bytes of colour offsets.
#pragma once

#include "drivers/sega/system16_video.h"

namespace vesk::system16 {

// Where a board's tables lie in its road RAM, in words, and which palette entries they use.
struct RoadLayout {
    u32 xtable = 0;
    u32 colortable = 0;
    u32 settable = 0;
    u32 control = 0;  // Out Run: the word that chooses and orders the two roads
    u32 solid_base = 0;
    u32 color_base = 0;
    std::array<u8, 8> colors{};  // two sets of four offsets from `color_base`
};

extern RoadLayout sys16_road;
extern MappedRam<u16> sys16_roadram;

// Expands the 2-bit road ROM (the third graphics region) into lines of `dst_width` bytes.
void sys16_prepare_road(u32 src_width, u32 dst_width, u32 mirror, u32 base, u32 step,
                        u32 rom_bytes);

void sys16_road_draw_hangon(Bitmap* bitmap, const Rectangle* clip, int pass);
void sys16_road_draw_outrun(Bitmap* bitmap, const Rectangle* clip, int pass);

// After Burner: road RAM words 0x100-0x1ff are the line words, 0x200-0x2ff the horizon's
// positions, 0x600-0x6ff the lines' attributes and 0x1000 the control word.
extern MappedRam<u16> aburner_roadram;
void aburner_draw_road(Bitmap* bitmap, const Rectangle* clip);
bool video_start_aburner();
void video_update_aburner(Bitmap* bitmap, const Rectangle* clip);
// Reads the four planes' pages, scrolls and row-scroll tables from text RAM.
void aburner_update_layers();

void video_update_hangon(Bitmap* bitmap, const Rectangle* clip);
void video_update_outrun(Bitmap* bitmap, const Rectangle* clip);

// Rewrites the sprite ROM so that each group of four bytes takes one byte of each quarter.
void sys16_interleave_sprites(u32 length);

}  // namespace vesk::system16
