// Toaplan's first 68000 boards: the BCU, which keeps four scrolling layers of 8x8 tiles, and the
// FCU, which keeps the sprites. The CPU reaches both only through pointer registers and data ports.
#pragma once

#include "drivers/driver.h"

namespace vesk::toaplan1 {

// The BCU's layers are each 0x2000 words, two for a tile.
inline constexpr u32 layer_words = 0x2000;
inline constexpr u32 sprite_words = 0x400;
inline constexpr u32 size_words = 0x40;
inline constexpr u32 bank_colors = 0x400;

struct Video {
    std::array<u16, 4 * layer_words> layers{};
    u16 layer_pointer = 0;
    std::array<u16, 8> scroll{};  // X then Y of each layer
    u16 tiles_offset_x = 0;
    u16 tiles_offset_y = 0;
    int bcu_flip = -1;  // -1 until the first write, so that it counts as a change
    // The layers turn with any nonzero write, which may leave bit 0, and so the flip above, clear.
    bool layers_flipped = false;
    u16 fcu_flip = 0;  // 0 or 0x8000
    u16 sprite_pointer = 0;
    std::array<u16, sprite_words> sprites{};
    std::array<u16, sprite_words> buffered_sprites{};
    std::array<u16, size_words> sizes{};
    std::array<u16, size_words> buffered_sizes{};
    std::array<u16, 2 * bank_colors>
        colors{};                // the board's copy, which reads return, and the palette RAM
    bool reset_pending = false;  // a tile offset was written since the sound was last reset
};

extern Video video;

// The BCU's doors.
u16 layer_pointer_r(u32 offset, u16 mem_mask);
void layer_pointer_w(u32 offset, u16 data, u16 mem_mask);
u16 layer_data_r(u32 offset, u16 mem_mask);
u16 rallybik_layer_data_r(u32 offset, u16 mem_mask);
void layer_data_w(u32 offset, u16 data, u16 mem_mask);
u16 scroll_r(u32 offset, u16 mem_mask);
void scroll_w(u32 offset, u16 data, u16 mem_mask);
void bcu_flip_w(u32 offset, u16 data, u16 mem_mask);
void tiles_offset_w(u32 offset, u16 data, u16 mem_mask);

// The FCU's doors.
u16 frame_done_r(u32 offset, u16 mem_mask);
void fcu_flip_w(u32 offset, u16 data, u16 mem_mask);
u16 sprite_pointer_r(u32 offset, u16 mem_mask);
void sprite_pointer_w(u32 offset, u16 data, u16 mem_mask);
u16 sprite_data_r(u32 offset, u16 mem_mask);
void sprite_data_w(u32 offset, u16 data, u16 mem_mask);
u16 sprite_size_r(u32 offset, u16 mem_mask);
void sprite_size_w(u32 offset, u16 data, u16 mem_mask);

// The two colour banks: tiles, then sprites.
template <int Bank>
u16 color_r(u32 offset, u16) {
    return video.colors[Bank * bank_colors + (offset & (bank_colors - 1))];
}
template <int Bank>
void color_w(u32 offset, u16 data, u16 mem_mask) {
    // The palette RAM is the board's copy.
    paletteram16_xBBBBBGGGGGRRRRR_w(Bank * bank_colors + (offset & (bank_colors - 1)), data,
                                    mem_mask);
}

bool toaplan1_video_start();
bool rallybik_video_start();
void toaplan1_video_update(Bitmap* bitmap, const Rectangle* clip);
void demonwld_video_update(Bitmap* bitmap, const Rectangle* clip);
void rallybik_video_update(Bitmap* bitmap, const Rectangle* clip);
void toaplan1_video_eof();
void samesame_video_eof();
void rallybik_video_eof();

}  // namespace vesk::toaplan1
