// Atari's digital and analog vector generators: small processors that run a display list from
// `vectorram`. The list runs at once; the generator then stays busy for as long as it would take.
#pragma once

#include <span>

#include "base/types.h"
#include "video/vector.h"

namespace vesk {

enum class VgType {
    digital = 1,
    red_baron,
    battle_zone,
    gravitar,
    tempest,
    major_havoc,
    alpha_one,
    star_wars,
    quantum,
    plain_analog,
};

[[nodiscard]] bool vg_start(VgType type);

// Forgets the last machine's colours and state.
void vg_forget();

template <VgType Type>
bool vg_video_start() {
    return vg_start(Type);
}

inline constexpr auto& dvg_video_start = vg_video_start<VgType::digital>;
inline constexpr auto& avg_video_start_type2 = vg_video_start<VgType::red_baron>;
inline constexpr auto& avg_video_start_type3 = vg_video_start<VgType::battle_zone>;
inline constexpr auto& avg_video_start_type4 = vg_video_start<VgType::gravitar>;
inline constexpr auto& avg_video_start_type5 = vg_video_start<VgType::tempest>;
inline constexpr auto& avg_video_start_type6 = vg_video_start<VgType::major_havoc>;
inline constexpr auto& avg_video_start_type7 = vg_video_start<VgType::alpha_one>;
inline constexpr auto& avg_video_start_type8 = vg_video_start<VgType::star_wars>;
inline constexpr auto& avg_video_start_type9 = vg_video_start<VgType::quantum>;

void vg_go_w(u32 offset, u8 data);
void vg_go_word_w(u32 offset, u16 data, u16 mem_mask);
void vg_reset_w(u32 offset, u8 data);
void vg_reset_word_w(u32 offset, u16 data, u16 mem_mask);

// 1 while idle.
u8 vg_done_r(u32 offset = 0);

// Colour RAM, active low, in the wiring of Major Havoc, Tempest and Quantum.
void vg_colorram_w(u32 offset, u8 data);
void vg_colorram2_w(u32 offset, u8 data);
void vg_colorram16_w(u32 offset, u16 data, u16 mem_mask);

// Each of these is a `palette_init_fn`.
void vg_palette_white(std::span<u8>, std::span<u16>, std::span<const u8>);
void vg_palette_cyan(std::span<u8>, std::span<u16>, std::span<const u8>);
void vg_palette_rgb(std::span<u8>, std::span<u16>, std::span<const u8>);
void vg_palette_white_backdrop(std::span<u8>, std::span<u16>, std::span<const u8>);
void vg_palette_cyan_backdrop(std::span<u8>, std::span<u16>, std::span<const u8>);

}  // namespace vesk
