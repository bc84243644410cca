// What Konami's 68000 boards of the TMNT family share, and the later Konami boards with them: the
// 68000's word windows onto the K052109, the tile callback of most of them, the colour bases and
// the layer order that the K053251 gives, the sound CPU's NMI that the Z80 arms for itself, the
// K053260 answer registers the main CPU reads back, and the serial EEPROM in place of switches.
//
//     K052109_vh_start(REGION_TYPE_GFX1, 0, 1, 2, 3, tmnt_tile_callback);  // video start
//     {0x100000, 0x107fff, tmnt_K052109_word_r, tmnt_K052109_word_w},
//     {0xfa00, 0xfa00, {}, tmnt_sound_arm_nmi_w},  // the Z80's, after tmnt_board_start()
//     tmnt_k053251_layers(tmnt_usual_inputs);      // each frame
//     tmnt_draw_sorted_layers(bitmap, clip, TILEMAP_IGNORE_TRANSPARENCY);
#pragma once

#include <array>

#include "audio/fm/ym2151.h"
#include "audio/mixing_level.h"
#include "audio/pcm/k053260.h"
#include "base/rectangle.h"
#include "core/regions.h"
#include "devices/eeprom.h"
#include "drivers/common/inputs.h"
#include "drivers/konami/k052109.h"
#include "drivers/konami/k053251.h"

namespace vesk {

struct Bitmap;

// --- The K052109 on the 68000's bus -------------------------------------------------------------

// Of each 0x1000 words only the first 0x800 reach the chip: word n is the byte at the folded
// offset above and the byte 0x2000 further below.
u16 tmnt_K052109_word_r(u32 offset, u16 mem_mask);
void tmnt_K052109_word_w(u32 offset, u16 data, u16 mem_mask);

// Punk Shot's wiring: a write with both bytes enabled stores only the high one.
inline constexpr auto& punkshot_K052109_word_r = tmnt_K052109_word_r;
void punkshot_K052109_word_w(u32 offset, u16 data, u16 mem_mask);

// --- Colours and the order of the layers -----------------------------------------------------

struct TmntVideo {
    std::array<int, 3> layer_colorbase{};
    int sprite_colorbase = 0;
    int bg_colorbase = 0;
    K053251Layers<3> layers{.order = {0, 1, 2}};  // the order of this frame
};

// Set by the video start or, on the boards with a K053251, by each frame.
extern TmntVideo tmnt_video;

// Code bits from the colour byte's bits 0-1, 4 and 2-3, and the bank above them; the colour from
// bits 5-7.
void tmnt_tile_callback(K052109Tile& tile);

// Which of the K053251's colour inputs feed the sprites and the three layers, for their palette
// banks and priorities.
struct TmntLayerInputs {
    std::array<int, 3> colors{2, 4, 3};
    std::array<int, 3> priorities{2, 4, 3};
    int layer1_offset = 0;  // added to layer 1's bank
};
inline constexpr TmntLayerInputs tmnt_usual_inputs{};

// The colour bases and the sorted order from the K053251's registers, as a frame begins.
void tmnt_k053251_layers(const TmntLayerInputs& inputs);

// The three layers in sorted order with priorities 1, 2 and 4 over a cleared priority map, the
// back one with `back_flags`.
void tmnt_draw_sorted_layers(Bitmap* bitmap, const Rectangle* clip, u32 back_flags);

// The sprite masks of the K053251 boards: hidden by the layers that lie before the sprite's class.
u32 tmnt_sprite_priority_mask(u32 color);

// One word a colour from the low bytes of a pair of words, the even one high: xBBBBBGGGGGRRRRR.
void tmnt_paletteram_word_w(u32 offset, u16 data, u16 mem_mask);

// --- Sound ---------------------------------------------------------------------------------------

inline constexpr YM2151Interface tmnt_ym2151_interface{
    .num = 1, .baseclock = 3'579'545, .mixing_level = {stereo_levels(100, 100)}};

inline constexpr K053260Interface punkshot_k053260_interface{
    .num = 1,
    .clock = {3'579'545},
    .region = {REGION_TYPE_SOUND1},
    .mixing_level = {{mixer_level(70, MIXER_PAN_LEFT), mixer_level(70, MIXER_PAN_RIGHT)}}};

// From the machine start of every board that takes the sound NMI or the EEPROM below: the timer
// of the NMI that the sound CPU arms for itself, and the count of set-up reads, in saved states.
void tmnt_board_start(int sound_cpu = 1);

// Lowers the sound CPU's NMI at once and raises it 50 microseconds later.
void tmnt_sound_arm_nmi_w(u32 offset, u8 data);

// The K053260's answer registers, 2 and 3; with sound off 0x80, so that the game does not wait.
u16 punkshot_sound_r(u32 offset, u16 mem_mask);

// Once a frame: the main CPU's IRQ 4 (or 5), while the K052109 lets it through.
void punkshot_interrupt();
void lgtnfght_interrupt();

// Both graphics regions, their ROM pairs interleaved word by word.
void init_gfx_deinterleave();

// --- Inputs -------------------------------------------------------------------------------------

// A player's stick on the low four bits of a byte of the port (left, right, up, down), and the
// buttons above it; `shift` 8 puts it in the high byte.
template <size_t N>
constexpr auto tmnt_player(int player, const u16 (&button_bits)[N], int shift = 0) {
    const auto at = [shift](u16 mask) { return u16(mask << shift); };
    u16 shifted[N]{};
    for (size_t i = 0; i < N; ++i) shifted[i] = at(button_bits[i]);
    return join(
        joystick_8way(player,
                      {.up = at(0x04), .down = at(0x08), .left = at(0x01), .right = at(0x02)}),
        buttons(player, shifted));
}

// --- The serial EEPROM ----------------------------------------------------------------------

inline constexpr EepromInterface tmnt_eeprom_interface{
    7, 8, "011000", "011100", "", "0100000000000", "0100110000000"};
inline constexpr EepromInterface thndrx2_eeprom_interface{
    7, 8, "011000", "010100", "", "0100000000000", "0100110000000"};

// A board without a stored image reports its service switch pressed for its first `Reads` reads,
// so that the game sets the EEPROM up.
void tmnt_eeprom_start(const EepromInterface& interface, OsdFile* file, int reads);

template <const EepromInterface& Interface, int Reads = 10>
void tmnt_eeprom_nvram_handler(OsdFile* file, bool write) {
    if (write) {
        if (file) eeprom_save(*file);
    } else {
        tmnt_eeprom_start(Interface, file, Reads);
    }
}

inline constexpr auto& nvram_handler_eeprom = tmnt_eeprom_nvram_handler<tmnt_eeprom_interface>;
inline constexpr auto& nvram_handler_thndrx2 = tmnt_eeprom_nvram_handler<thndrx2_eeprom_interface>;

// One read of the port with the service switch: true while it is to read pressed.
bool tmnt_eeprom_setup_read();

// Bit 0 the data in, bit 1 chip select, bit 2 the clock.
void tmnt_eeprom_lines_w(u8 data);

}  // namespace vesk
