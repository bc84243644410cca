// The video of Sega's System 16 family. Tile RAM holds sixteen pages of 64 x 32 tiles; each of
// the two large planes (and, on System 18 and After Burner, a second pair) shows four of them in
// a 2 x 2 arrangement, and a fixed text plane lies on top. The sprites are scaled straight out of
// their ROM, tested against the priority that the planes leave behind, and drawn last. Each board
// tells this module how its game lays out pages, scrolls and sprite entries.
#pragma once

#include <array>

#include "drivers/common/guest.h"
#include "drivers/driver.h"

namespace vesk::system16 {

// How one sprite RAM entry reads on each board.
enum class SpriteFormat : u8 {
    system16a,
    system16b,
    aurail,
    fantzone,
    passshot,
    hangon,
    sharrier,
    outrun,
    aburner,
};

// The layer control block: what a board's reset chooses and what its update procedure sets from
// video RAM each frame.
struct Layers {
    std::array<u8, 4> bg_page{}, fg_page{}, bg2_page{}, fg2_page{};
    int bg_scrollx = 0, bg_scrolly = 0, fg_scrollx = 0, fg_scrolly = 0;
    int bg2_scrollx = 0, bg2_scrolly = 0, fg2_scrollx = 0, fg2_scrolly = 0;
    int bg_xoffset = 0, fg_xoffset = 0;
    u32 tile_bank0 = 0, tile_bank1 = 1, tilebank_switch = 0x1000;
    int textmode = 0;
    int bg_priority_mode = 0, fg_priority_mode = 0;
    u32 bg_priority_value = 0, fg_priority_value = 0;
    u32 textlayer_lo_min = 0, textlayer_lo_max = 127, textlayer_hi_min = 128,
        textlayer_hi_max = 255;
    bool second_layers = false;
    bool bg2_active = false, fg2_active = false;
    int palette_mode = 0;
    SpriteFormat sprite_format = SpriteFormat::system16b;
    int sprite_xoffset = -184;
    u32 sprite_list_end = 0xffff;
    std::array<u8, 16> obj_bank{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    u32 sprite_count = 256;
};

// Set by each reset.
struct Video {
    Layers layers;
    void (*update_proc)() = nullptr;
};

// The video's own state, started with the video.
struct Picture {
    bool refresh_enable = true;  // cleared, the picture stands still
};

// What a game's init chooses, before the video starts.
struct Setup {
    bool bg_transparent = false;
    // Row- and column-scroll tables: word offsets into text RAM, or -1 for none.
    int bg_rowscroll = -1, fg_rowscroll = -1, bg_colscroll = -1, fg_colscroll = -1;
    u32 rowscroll_scroll = 0;
};

extern Video video;
extern Picture picture;
extern Setup setup;

// The RAM that the maps publish.
extern MappedRam<u16> sys16_tileram;
extern MappedRam<u16> sys16_textram;
extern MappedRam<u16> sys16_spriteram;
extern MappedRam<u16> paletteram;

u16 sys16_tileram_r(u32 offset, u16 mem_mask);
void sys16_tileram_w(u32 offset, u16 data, u16 mem_mask);
u16 sys16_textram_r(u32 offset, u16 mem_mask);
void sys16_textram_w(u32 offset, u16 data, u16 mem_mask);
u16 sys16_paletteram_r(u32 offset, u16 mem_mask);
void sys16_paletteram_w(u32 offset, u16 data, u16 mem_mask);

// A quadrant's page from a nibble of a page word: `first` names the quadrant of bits 12-15.
void set_pages(std::array<u8, 4>& pages, u16 word, std::array<int, 4> quadrant_of_nibble);

// The tiles: 8 x 8, three planes in thirds of the first graphics region, 1024 colour codes.
extern const GraphicsDecodeEntry sys16_gfxdecodeinfo[1];

bool video_start_system16();
bool video_start_system18();
// System 18 and After Burner: a second background (opaque on System 18) and foreground.
bool video_start_with_second_planes(bool background2_transparent);
bool video_start_hangon();
void video_update_system16(Bitmap* bitmap, const Rectangle* clip);
void video_update_system18(Bitmap* bitmap, const Rectangle* clip);

// The parts that the road boards' updates interleave with their roads.
void prepare_frame(bool system18_scroll);
enum class Plane { background, foreground, text, background2, foreground2 };
void draw_plane(Bitmap* bitmap, const Rectangle* clip, Plane plane, u32 flags, u32 priority);

// --- Sprites ------------------------------------------------------------------------------------

struct Sys16SpriteAttributes {
    u32 priority = 0;
    u32 flags = 0;  // bit 0 flip x, 2 drawn, 3 x is the right edge, 7 y is the bottom edge
    u32 gfx = 0;    // byte offset into the sprite ROM
    u32 color = 0;
    u32 pitch = 0;  // bits 0-6 magnitude, bit 7 stored bottom row first
    u32 zoomx = 0;
    u32 zoomy = 0;
    int x = 0;
    int y = 0;
    u32 screen_height = 0;
};

inline constexpr u32 SPRITE_FLIPX = 0x01;
inline constexpr u32 SPRITE_VISIBLE = 0x04;
inline constexpr u32 SPRITE_RIGHT_EDGE = 0x08;
inline constexpr u32 SPRITE_BOTTOM_EDGE = 0x80;

// Fills `sprite` from one entry of eight words; true at the end of the list.
bool decode_sprite(SpriteFormat format, const Layers& layers, Sys16SpriteAttributes& sprite,
                   const std::array<u16, 8>& w);

// Normal mode for the System 16, System 18 and Hang-On updates, scaled for Out Run and After
// Burner.
void sys16_draw_sprites(Bitmap* bitmap, const Rectangle* clip, bool scaled_mode);

}  // namespace vesk::system16
