// Handlers for boards that keep their colours in RAM. Each writer stores its data and sets the
// colour from the guns that its name spells, most significant bit first. The driver's memory map
// points the RAM's pointer at the RAM.
#pragma once

#include "base/types.h"
#include "video/palette.h"

namespace vesk {

extern u8* paletteram;
extern u8* paletteram_2;  // the high bytes of a split layout
extern u16* paletteram16;
extern u16* paletteram16_2;
extern u32* paletteram32;

u8 paletteram_r(u32 offset);
u8 paletteram_2_r(u32 offset);
u16 paletteram16_r(u32 offset, u16 mem_mask);
u16 paletteram16_2_r(u32 offset, u16 mem_mask);
u32 paletteram32_r(u32 offset, u32 mem_mask);

// One byte a colour, through resistors or with two shared intensity bits.
void paletteram_RRRGGGBB_w(u32 offset, u8 data);
void paletteram_BBBGGGRR_w(u32 offset, u8 data);
void paletteram_BBGGGRRR_w(u32 offset, u8 data);
void paletteram_IIBBGGRR_w(u32 offset, u8 data);
void paletteram_BBGGRRII_w(u32 offset, u8 data);

// One word a colour: five-bit guns with their lowest bits apart, and guns scaled by an intensity.
void paletteram16_RRRRGGGGBBBBRGBx_w(u32 offset, u16 data, u16 mem_mask);
void paletteram16_xRGBRRRRGGGGBBBB_w(u32 offset, u16 data, u16 mem_mask);
void paletteram16_IIIIRRRRGGGGBBBB_w(u32 offset, u16 data, u16 mem_mask);
void paletteram16_RRRRGGGGBBBBIIII_w(u32 offset, u16 data, u16 mem_mask);

// Sets a colour from such a word, for boards that rewire it first.
void palette_set_RRRRGGGGBBBBIIII(u32 color, u16 word);

// Two words a colour, eight bits a gun.
void paletteram16_xrgb_pair_w(u32 offset, u16 data, u16 mem_mask);

// Where three linear guns lie in a value of up to 32 bits, spelt like "xBBBBBGGGGGRRRRR".
struct ColorLayout {
    struct Gun {
        u8 low = 0;
        u8 width = 0;
    };

    template <size_t N>
    consteval ColorLayout(const char (&letters)[N]) {
        for (size_t i = 0; i + 1 < N; ++i) {
            if (letters[i] == 'x') continue;
            Gun& gun = letters[i] == 'R' ? red : letters[i] == 'G' ? green : blue;
            gun.low = u8(N - 2 - i);
            ++gun.width;
        }
    }

    constexpr Rgb decode(u32 value) const {
        return {expand_gun(value >> red.low, red.width),
                expand_gun(value >> green.low, green.width),
                expand_gun(value >> blue.low, blue.width)};
    }

    Gun red;
    Gun green;
    Gun blue;
};

// For a driver's own handlers: `palette_set_packed(offset, word, "xGGGGGBBBBBRRRRR")`.
inline void palette_set_packed(u32 color, u32 value, ColorLayout layout) {
    palette_set_color(color, layout.decode(value));
}

// Two neighbouring bytes a colour, the low or the high byte first.
template <ColorLayout Layout>
void paletteram_le_w(u32 offset, u8 data) {
    paletteram[offset] = data;
    palette_set_packed(offset / 2, paletteram[offset | 1] << 8 | paletteram[offset & ~1u], Layout);
}

template <ColorLayout Layout>
void paletteram_be_w(u32 offset, u8 data) {
    paletteram[offset] = data;
    palette_set_packed(offset / 2, paletteram[offset & ~1u] << 8 | paletteram[offset | 1], Layout);
}

// The low and the high byte in a RAM each.
template <ColorLayout Layout>
void paletteram_split_lo_w(u32 offset, u8 data) {
    paletteram[offset] = data;
    palette_set_packed(offset, paletteram_2[offset] << 8 | data, Layout);
}

template <ColorLayout Layout>
void paletteram_split_hi_w(u32 offset, u8 data) {
    paletteram_2[offset] = data;
    palette_set_packed(offset, data << 8 | paletteram[offset], Layout);
}

// Merges a write into `paletteram16`, and gives the word that results.
u16 paletteram16_merge(u32 offset, u16 data, u16 mem_mask);

template <ColorLayout Layout>
void paletteram16_w(u32 offset, u16 data, u16 mem_mask) {
    palette_set_packed(offset, paletteram16_merge(offset, data, mem_mask), Layout);
}

inline constexpr auto& paletteram_xxxxBBBBGGGGRRRR_le_w = paletteram_le_w<"xxxxBBBBGGGGRRRR">;
inline constexpr auto& paletteram_xxxxBBBBRRRRGGGG_le_w = paletteram_le_w<"xxxxBBBBRRRRGGGG">;
inline constexpr auto& paletteram_xxxxRRRRGGGGBBBB_le_w = paletteram_le_w<"xxxxRRRRGGGGBBBB">;
inline constexpr auto& paletteram_RRRRxxxxBBBBGGGG_le_w = paletteram_le_w<"RRRRxxxxBBBBGGGG">;
inline constexpr auto& paletteram_xBBBBBGGGGGRRRRR_le_w = paletteram_le_w<"xBBBBBGGGGGRRRRR">;
inline constexpr auto& paletteram_xRRRRRGGGGGBBBBB_le_w = paletteram_le_w<"xRRRRRGGGGGBBBBB">;
inline constexpr auto& paletteram_RRRRRGGGGGBBBBBx_le_w = paletteram_le_w<"RRRRRGGGGGBBBBBx">;

inline constexpr auto& paletteram_xxxxBBBBGGGGRRRR_be_w = paletteram_be_w<"xxxxBBBBGGGGRRRR">;
inline constexpr auto& paletteram_xxxxBBBBRRRRGGGG_be_w = paletteram_be_w<"xxxxBBBBRRRRGGGG">;
inline constexpr auto& paletteram_xxxxRRRRGGGGBBBB_be_w = paletteram_be_w<"xxxxRRRRGGGGBBBB">;
inline constexpr auto& paletteram_RRRRGGGGBBBBxxxx_be_w = paletteram_be_w<"RRRRGGGGBBBBxxxx">;
inline constexpr auto& paletteram_xBBBBBGGGGGRRRRR_be_w = paletteram_be_w<"xBBBBBGGGGGRRRRR">;

inline constexpr auto& paletteram_xxxxBBBBGGGGRRRR_split_lo_w =
    paletteram_split_lo_w<"xxxxBBBBGGGGRRRR">;
inline constexpr auto& paletteram_xxxxBBBBRRRRGGGG_split_lo_w =
    paletteram_split_lo_w<"xxxxBBBBRRRRGGGG">;
inline constexpr auto& paletteram_xxxxRRRRBBBBGGGG_split_lo_w =
    paletteram_split_lo_w<"xxxxRRRRBBBBGGGG">;
inline constexpr auto& paletteram_RRRRGGGGBBBBxxxx_split_lo_w =
    paletteram_split_lo_w<"RRRRGGGGBBBBxxxx">;
inline constexpr auto& paletteram_BBBBGGGGRRRRxxxx_split_lo_w =
    paletteram_split_lo_w<"BBBBGGGGRRRRxxxx">;

inline constexpr auto& paletteram_xxxxBBBBGGGGRRRR_split_hi_w =
    paletteram_split_hi_w<"xxxxBBBBGGGGRRRR">;
inline constexpr auto& paletteram_xxxxBBBBRRRRGGGG_split_hi_w =
    paletteram_split_hi_w<"xxxxBBBBRRRRGGGG">;
inline constexpr auto& paletteram_xxxxRRRRBBBBGGGG_split_hi_w =
    paletteram_split_hi_w<"xxxxRRRRBBBBGGGG">;
inline constexpr auto& paletteram_RRRRGGGGBBBBxxxx_split_hi_w =
    paletteram_split_hi_w<"RRRRGGGGBBBBxxxx">;
inline constexpr auto& paletteram_BBBBGGGGRRRRxxxx_split_hi_w =
    paletteram_split_hi_w<"BBBBGGGGRRRRxxxx">;

inline constexpr auto& paletteram16_xxxxBBBBGGGGRRRR_w = paletteram16_w<"xxxxBBBBGGGGRRRR">;
inline constexpr auto& paletteram16_xxxxRRRRGGGGBBBB_w = paletteram16_w<"xxxxRRRRGGGGBBBB">;
inline constexpr auto& paletteram16_RRRRGGGGBBBBxxxx_w = paletteram16_w<"RRRRGGGGBBBBxxxx">;
inline constexpr auto& paletteram16_BBBBGGGGRRRRxxxx_w = paletteram16_w<"BBBBGGGGRRRRxxxx">;
inline constexpr auto& paletteram16_xBBBBBGGGGGRRRRR_w = paletteram16_w<"xBBBBBGGGGGRRRRR">;
inline constexpr auto& paletteram16_xRRRRRGGGGGBBBBB_w = paletteram16_w<"xRRRRRGGGGGBBBBB">;
inline constexpr auto& paletteram16_xGGGGGRRRRRBBBBB_w = paletteram16_w<"xGGGGGRRRRRBBBBB">;
inline constexpr auto& paletteram16_RRRRRGGGGGBBBBBx_w = paletteram16_w<"RRRRRGGGGGBBBBBx">;

}  // namespace vesk
