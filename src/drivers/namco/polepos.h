// What the Pole Position board's parts share: the four video RAMs that the two Z8002 build the
// picture in, and the sound.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// One block of 16-bit words: sprites, road, text, then the background view.
inline constexpr u32 POLEPOS_SPRITES = 0x0000;  // 0x800 words
inline constexpr u32 POLEPOS_ROAD = 0x0800;     // 0x400
inline constexpr u32 POLEPOS_TEXT = 0x0c00;     // 0x400
inline constexpr u32 POLEPOS_VIEW = 0x1000;     // 0x800
inline constexpr u32 POLEPOS_VIDEO_WORDS = 0x1800;

struct PoleposVideo {
    std::array<u16, POLEPOS_VIDEO_WORDS> ram{};
    u16 road_vscroll = 0;
    u16 view_hscroll = 0;
};

extern PoleposVideo polepos_video;

void palette_init_polepos(std::span<u8> palette, std::span<u16> colortable,
                          std::span<const u8> prom);
bool video_start_polepos();
void video_update_polepos(Bitmap* bitmap, const Rectangle* clip);

// The engine's pitch and the speech; the rest is the wave-table chip and two samples.
void polepos_engine_sound_lsb_w(u32 offset, u8 data);
void polepos_engine_sound_msb_w(u32 offset, u8 data);
void polepos_sample_play(u32 phrase);
void polepos_sound_add(MachineDescription& md);

}  // namespace vesk
