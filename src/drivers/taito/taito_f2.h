// The F2 board's video, as its driver and the boards built on it use it: the sprite generator,
// the per-game offsets, the end-of-frame buffering and the screen compositions through the
// TC0360PRI.
#pragma once

#include "drivers/common/guest.h"
#include "drivers/taito/tc0100scn.h"
#include "drivers/taito/tc0480scp.h"

namespace vesk {

struct Bitmap;

// Sprite RAM (64 KB) and the sprite extension RAM of sprite types 1 to 3, as the maps publish
// them.
extern MappedRam<u16> f2_spriteram;
extern MappedRam<u16> f2_sprite_extension;

// How a game's board sets the video up.
struct F2Video {
    int sprite_type = 0;  // how tile numbers are made: banks, or the extension RAM's bits
    int hide_pixels = 0;  // of the left edge, upright and flipped
    int flip_hide_pixels = 0;
    int flip_xoffs = 0;  // the TC0100SCN's offsets when flipped
    int flip_yoffs = 0;
    int flip_text_xoffs = 0;
    int flip_text_yoffs = 0;
    int rotation_xoffs = 0;  // of the TC0280GRD's layer
    int rotation_yoffs = 0;
    int scp_xoffs = 0;  // of the TC0480SCP
    int scp_yoffs = 0;
    int scp_text_xoffs = 0;
    int scp_text_yoffs = 0;
    int scp_flip_xoffs = -1;
    int scp_flip_yoffs = 0;
    int scp_colour_base = 0;
    bool area_from_word3 = false;  // a control entry's sprite area is bit 0 of its word 3
    u32 tile_mask = 0xffff;        // of the TC0100SCN's background codes
    int chain_rounding = 12;       // added before a zoomed chain's tiles are placed
    int flip_width = 320;          // of the flipped screen, for the sprites
};

// Starts the chips the map has: TC0100SCNs or a TC0480SCP, TC0110PCR, TC0280GRD, TC0360PRI.
bool f2_video_start(const F2Video& video);
template <F2Video Video>
bool f2_video_start() {
    return f2_video_start(Video);
}

// Where each word of a sprite entry is taken from at the end of a frame, one bit a word: set for
// the RAM as it stands, clear for the copy of the frame before.
enum class F2Buffer : u8 {
    unbuffered,  // the next update draws the RAM as it then stands
    full,
    positions_late = 0x11,           // words 0 and 4 from the RAM
    positions_and_zoom_late = 0x13,  // words 0, 1 and 4
    only_positions_late = 0xf3,      // all but words 2 and 3
};
template <F2Buffer Buffer>
void f2_video_eof();

// Each layer, then the sprites over them, then the text.
void taitof2_video_update(Bitmap* bitmap, const Rectangle* clip);
void taitof2_video_update_sprites_under(Bitmap* bitmap, const Rectangle* clip);
void taitof2_video_update_sprites_only(Bitmap* bitmap, const Rectangle* clip);
// Ordered by the TC0360PRI.
void taitof2_video_update_pri(Bitmap* bitmap, const Rectangle* clip);
void taitof2_video_update_pri_rotation(Bitmap* bitmap, const Rectangle* clip);
void thundfox_video_update(Bitmap* bitmap, const Rectangle* clip);
void metalb_video_update(Bitmap* bitmap, const Rectangle* clip);
void deadconx_video_update(Bitmap* bitmap, const Rectangle* clip);

void taitof2_spritebank_w(u32 offset, u16 data, u16 mem_mask);
void koshien_spritebank_w(u32 offset, u16 data, u16 mem_mask);
void taitof2_sprite_extension_w(u32 offset, u16 data, u16 mem_mask);

// For boards that draw F2 sprites: `primasks` null draws them at once in RAM order, else four
// priority masks, by the colour's top two bits.
void taitof2_draw_sprites(Bitmap* bitmap, const Rectangle* clip, const u32* primasks);

}  // namespace vesk
