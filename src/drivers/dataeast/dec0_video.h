// The video of Data East's first 68000 boards: three playfield generators of one design (a text
// layer of 8 x 8 tiles and two layers of 16 x 16), each in one of three shapes and scrolling as a
// whole, by rows or by columns; 256 sprites of columns of one to eight tiles; and 1,024 colours.
// A priority register orders the two tile layers and the sprites between them; each game's frame
// drawer follows its own board's wiring. Stadium Hero's and Mad Motor's boards draw their sprites
// with the same list format.
#pragma once

#include <array>
#include <span>

#include "core/graphics_layout.h"
#include "drivers/common/guest.h"
#include "video/bitmap.h"

namespace vesk {

// The RAM of each playfield, published by the boards' maps: tile words, and the column and row
// scroll tables.
extern MappedRam<u16> dec0_pf1_data;  // 4,096 words
extern MappedRam<u16> dec0_pf2_data;  // 1,024 words each
extern MappedRam<u16> dec0_pf3_data;
extern MappedRam<u16> dec0_pf1_colscroll;  // 64 words each
extern MappedRam<u16> dec0_pf2_colscroll;
extern MappedRam<u16> dec0_pf3_colscroll;
extern MappedRam<u16> dec0_pf1_rowscroll;  // 512 words each
extern MappedRam<u16> dec0_pf2_rowscroll;
extern MappedRam<u16> dec0_pf3_rowscroll;
extern MappedRam<u16> dec0_spriteram;  // 1,024 words

extern const GraphicsDecodeEntry dec0_gfxdecodeinfo[4];
extern const GraphicsDecodeEntry midres_gfxdecodeinfo[4];

// --- The 68000's side ---------------------------------------------------------------------------

// Playfield N's two register files of four words.
template <int N>
void dec0_pf_control_0_w(u32 offset, u16 data, u16 mem_mask);
template <int N>
void dec0_pf_control_1_w(u32 offset, u16 data, u16 mem_mask);
template <int N>
void dec0_pf_data_w(u32 offset, u16 data, u16 mem_mask);

inline constexpr auto& dec0_pf1_control_0_w = dec0_pf_control_0_w<1>;
inline constexpr auto& dec0_pf1_control_1_w = dec0_pf_control_1_w<1>;
inline constexpr auto& dec0_pf2_control_0_w = dec0_pf_control_0_w<2>;
inline constexpr auto& dec0_pf2_control_1_w = dec0_pf_control_1_w<2>;
inline constexpr auto& dec0_pf3_control_0_w = dec0_pf_control_0_w<3>;
inline constexpr auto& dec0_pf3_control_1_w = dec0_pf_control_1_w<3>;
inline constexpr auto& dec0_pf1_data_w = dec0_pf_data_w<1>;
inline constexpr auto& dec0_pf2_data_w = dec0_pf_data_w<2>;
inline constexpr auto& dec0_pf3_data_w = dec0_pf_data_w<3>;

void dec0_priority_w(u32 offset, u16 data, u16 mem_mask);
void dec0_update_sprites_w(u32 = 0, u16 = 0, u16 = 0);  // the sprite DMA: what is written is not

// Hippodrome's HuC6280 reaches playfield 3 a byte at a time.
void dec0_pf3_control_8bit_w(u32 offset, u8 data);
void dec0_pf3_data_8bit_w(u32 offset, u8 data);
u8 dec0_pf3_data_8bit_r(u32 offset);

// --- Video callbacks ----------------------------------------------------------------------------

bool video_start_dec0_nodma();  // sprites straight from their RAM
bool video_start_dec0();        // sprites from what the last DMA copied

void video_update_hbarrel(Bitmap* bitmap, const Rectangle* clip);
void video_update_baddudes(Bitmap* bitmap, const Rectangle* clip);
void video_update_birdtry(Bitmap* bitmap, const Rectangle* clip);
void video_update_robocop(Bitmap* bitmap, const Rectangle* clip);
void video_update_hippodrm(Bitmap* bitmap, const Rectangle* clip);
void video_update_slyspy(Bitmap* bitmap, const Rectangle* clip);
void video_update_midres(Bitmap* bitmap, const Rectangle* clip);

// --- For the boards that share the page layout and the sprite list ------------------------------

// A playfield's RAM as a row of pages, `1 << ColBits` tiles across; `PageShift` is the log of a
// page's tiles, and the RAM holds `1 << TotalBits` of them.
template <u32 ColBits, u32 PageShift, u32 TotalBits>
u32 dec0_page_scan(u32 col, u32 row, u32, u32) {
    constexpr u32 page_mask = (1u << PageShift) - 1;
    constexpr u32 total_mask = (1u << TotalBits) - 1;
    return (col & ((1u << ColBits) - 1)) + ((row << ColBits) & page_mask) +
           (((col >> ColBits) << PageShift) & total_mask);
}

// Four words a sprite: the enable bit, flips, height and y; the code; the colour, a flash bit and
// x; one unused.
struct Dec0SpriteList {
    int gfx_set = 3;
    u16 code_mask = 0xfff;
    bool skip_offscreen = true;  // those whose x lies past 256 are not drawn
    bool flipped = false;        // the screen
};

// One entry, if it is enabled and not hidden by its flash on this frame.
void dec0_draw_sprite(Bitmap* bitmap, const Rectangle* clip, std::span<const u16, 4> entry,
                      const Dec0SpriteList& how);

// The entries whose colour code `accepts`, the first entry first.
template <typename Accepts>
void dec0_draw_sprite_list(Bitmap* bitmap, const Rectangle* clip, std::span<const u16> list,
                           const Dec0SpriteList& how, Accepts accepts) {
    for (size_t n = 0; n + 4 <= list.size(); n += 4) {
        const std::span<const u16, 4> entry{&list[n], 4};
        if (accepts(u32(entry[2] >> 12))) dec0_draw_sprite(bitmap, clip, entry, how);
    }
}

}  // namespace vesk
