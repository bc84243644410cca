// What the Twin Cobra and Wardner boards share between their logic and their video: the three
// tile layers' RAMs behind pointer registers, their scrolls, and the latches of the control
// register.
#pragma once

#include <array>

#include "drivers/driver.h"

namespace vesk::twincobr {

// Each layer's RAM is reached through a pointer and a data port; the pointer wraps within it.
enum Layer { TEXT, FOREGROUND, BACKGROUND };

struct Video {
    std::array<u16, 0x800> text_ram{};
    std::array<u16, 0x1000> foreground_ram{};
    std::array<u16, 0x2000> background_ram{};  // two banks
    std::array<u16, 3> pointer{};
    std::array<u16, 3> scroll_x{};
    std::array<u16, 3> scroll_y{};

    u16 background_bank = 0;      // 0 or 0x1000, in words
    u16 foreground_rom_bank = 0;  // 0 or 0x1000, added to foreground tile numbers
    bool flip = false;
    u16 flip_x_offset = 0x37;
    u16 flip_y_offset = 0x1e;
    bool display_on = true;
    bool wardner_sprite_fix = false;
};

extern Video video;

inline constexpr u16 pointer_range[] = {0x800, 0x1000, 0x1000};

// The latches of the control register that belong to the video.
void set_flip(bool on);
void set_background_bank(u16 bank);

// The doors of the three layers. Every value comes from the program, so each is brought into its
// layer's range here.
void pointer_w(Layer layer, u16 data, u16 mem_mask);
void scroll_w(Layer layer, int axis, u16 data, u16 mem_mask);
u16 data_r(Layer layer);
void data_w(Layer layer, u16 data, u16 mem_mask);

bool twincobr_video_start();
void twincobr_video_update(Bitmap* bitmap, const Rectangle* clip);

}  // namespace vesk::twincobr
