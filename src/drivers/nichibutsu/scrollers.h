// What Nichibutsu's scrolling boards have in common from Mag Max on: Cop 01, Terra Cresta, Galivan
// and Armed Formation.
#pragma once

#include "audio/fm/ym3812.h"
#include "audio/pcm/dac.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk::scroller {

// --- Video --------------------------------------------------------------------------------------

inline constexpr GraphicsLayout character_layout = nibble_layout(8, 8, LeftNibble::low);
inline constexpr GraphicsLayout tile_layout = nibble_layout(16, 16, LeftNibble::low);

// Each half of the region supplies every other pair of pixels.
inline constexpr u32 second_half = REGION_FRACTION(1, 2);
inline constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = BitOffsets{4, 0, second_half + 4, second_half}.repeated(4, 8),
    .y_offset = steps(0, 16, 32),
    .element_increment = 512,
};

// The five PROMs: red, green, blue, and two for looking up.
inline constexpr u32 fourth_prom = 0x300;
inline constexpr u32 fifth_prom = 0x400;

// A sprite's four bytes, which on a 16-bit bus are the low halves of four words.
struct Sprite {
    u8 y;
    u8 code;
    u8 attributes;
    int x;
};

template <typename T, typename Draw>
void for_each_sprite(const T* ram, Draw draw) {
    walk_sprites<4>(std::span(ram, spriteram_size / sizeof(T)), [&](auto entry) {
        const int x = make_word(bit(entry[2], 0), u8(entry[3])) - 128;
        draw(Sprite{u8(entry[0]), u8(entry[1]), u8(entry[2]), x});
    });
}
// Codes from 0x80 on are banked by bits 4 and 5 of a control register.
constexpr u32 banked_sprite_code(u8 code, u32 control) {
    return bit(code, 7) ? code + 0x80 * bits(control, 4, 2) : code;
}

// Terra Cresta's and Galivan's colours: so many pens of text, then 16 colour codes of background
// and 256 of sprites. The two halves of an element's pens each pick one of four rows of colours.
template <u32 TextPens>
void banked_palette_init(std::span<u8> palette, std::span<u16> colortable,
                         std::span<const u8> prom) {
    const auto row_of = [](u32 pen, u32 bank) { return bits(bank, bit(pen, 3) ? 2 : 0, 2) << 4; };
    const std::span<u16> background = colortable.subspan(TextPens, 256);
    const std::span<u16> sprites = colortable.subspan(TextPens + 256);

    palette_init_rgb_proms(palette, colortable, prom);
    for (u32 pen = 0; pen < TextPens; ++pen) colortable[pen] = pen;
    for (u32 pen = 0; pen < background.size(); ++pen) {
        background[pen] = 0xc0 | row_of(pen, pen / 16) | pen % 16;
    }
    for (u32 pen = 0; pen < sprites.size(); ++pen) {
        sprites[pen] = 0x80 | row_of(pen, pen / 256) | bits(prom[fourth_prom + pen % 256], 0, 4);
    }
}

// The upper half of a sprite's colour code on those boards, which goes with what it shows.
inline u32 sprite_color_bank(u32 index) {
    return bits(wrapped(region_bytes(REGION_TYPE_PROMS), fifth_prom + index), 0, 4) << 4;
}

inline void add_screen(MachineDescription& md) {
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
}

// --- Sound commands -----------------------------------------------------------------------------

// The sound CPU polls, and finds the command shifted up over a bit that says that one is waiting.
inline constexpr SoundCommand sound_command{.flagged = true};

// The sound CPU's ports on the Terra Cresta and Armed Formation boards.
// clang-format off
inline constexpr MapRow<u8> audio_io[] = {
    {0x00, 0x00, {},                             YM3812_select_0_w},
    {0x01, 0x01, {},                             YM3812_data_0_w},
    {0x02, 0x02, {},                             DAC_signed_data_0_w},
    {0x03, 0x03, {},                             DAC_signed_data_1_w},
    {0x04, 0x04, clear_command_r<sound_command>, {}},
    {0x06, 0x06, sound_latch_r,                  {}},
};
// clang-format on

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto joystick(int player) { return joystick_8way(player, {0x01, 0x02, 0x04, 0x08}); }

inline constexpr auto two_button_players = join(
    port(joystick(1), buttons(1, {0x10, 0x20}), active_low(0xc0, IPT_UNKNOWN)),
    port(joystick(2), buttons(2, {0x10, 0x20}), active_low(0xc0, IPT_UNKNOWN)));

inline constexpr auto system_port = port(
    active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x04, IPT_COIN1),
    active_low(0x08, IPT_COIN2), active_low(0x10, IPT_SERVICE1), service_mode(0x20),
    active_low(0xc0, IPT_UNKNOWN));

inline constexpr auto unknown_bank = port(unknown_switches<0xff>());

inline constexpr DipSetting coin_a[] = {
    {1, "2 Coins/1 Credit"}, {3, "1 Coin/1 Credit", is_default}, {2, "1 Coin/2 Credits"},
    {0, "Free Play"}};

inline constexpr DipSetting coin_b[] = {
    {0, "3 Coins/1 Credit"}, {1, "2 Coins/3 Credits"}, {3, "1 Coin/3 Credits", is_default},
    {2, "1 Coin/6 Credits"}};

inline constexpr DipSetting easy_or_hard[] = {{1, "Easy", is_default}, {0, "Hard"}};

// Bits 4 and 5 of the first bank.
inline constexpr auto sounds_and_cabinet = join(
    on_when_high(0x10, "Demo Sounds", is_default), cabinet(0x20, 0x00));
// clang-format on

}  // namespace vesk::scroller
